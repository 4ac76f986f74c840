// The line grid of the stock-movement form: where Enter moves on each kind
// of line, which empty cells Enter turns into their check, the focused-cell
// colour, and the article commands of the line menu (catalogue, price
// lists, alternatives, article form, price and cost history, the lines of
// one order).

#include "documents/comune/griglia_righe.h"
#include "documents/comune/strumenti_righe.h"
#include "documents/comune/tasti_righe.h"
#include "documents/magazzino/u_gesmov.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/listini_articolo.h"
#include "lib/documenti/base/mezzi.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/magazzino/controlli_riga_movimento.h"
#include "lib/registrazioni/base/ordini_movimento.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "lib/registrazioni/prelievo_ordini.h"
#include "lib/statistiche/analisi/statistica_articolo.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/long_operation.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <optional>

namespace vorn {

namespace {

// The columns of the line grid in their order.
enum Colonna {
    TIPO,
    ARTICOLO,
    DESC,
    TELAIO,
    UM,
    IVA,
    QTA,
    PREZZO,
    PREIVA,
    IMPORTO,
    IMPIVA,
    GARANZIA,
    SCONTO1,
    SCONTO2,
    SCONTOLIST,
    MMCC_MERCI,
    SSSS_MERCI,
    NOTE,
    SSSSCOMMES,
    FATTURATA,
    COLORE,
    TAGLIA,
    NLOTTO,
    FINE
};
constexpr const char *kCampi[FINE] = {"TIPO",       "ARTICOLO",  "DESC",       "TELAIO",     "UM",         "IVA",
                                      "QTA",        "PREZZO",    "PREIVA",     "IMPORTO",    "IMPIVA",     "GARANZIA",
                                      "SCONTO1",    "SCONTO2",   "SCONTOLIST", "MMCC_MERCI", "SSSS_MERCI", "NOTE",
                                      "SSSSCOMMES", "FATTURATA", "COLORE",     "TAGLIA",     "NLOTTO"};
constexpr int Resta = -1;

// The VAT codes a load and an outgoing movement offer, as xBase filters.
const QString kIvaCarico =
    QStringLiteral("(UPPER(ACC4)=\"A\" .OR. EMPTY(ACC4)) .AND. UPPER(VENTILA)<>\"N\" .AND. .NOT. EMPTY(CODICE) .AND. "
                   "(ALIQUOTA<>0 .OR. .NOT. EMPTY(ESENZIONE)) .AND. UPPER(ACC5)<>\"S\"");
const QString kIvaUscita = QStringLiteral(
    "(UPPER(ACC4)=\"V\" .OR. EMPTY(ACC4)) .AND. UPPER(RIGA1)<>\"RIT.\" .AND. UPPER(VENTILA)<>\"N\" .AND. "
    ".NOT. EMPTY(CODICE) .AND. (ALIQUOTA<>0 .OR. .NOT. EMPTY(ESENZIONE)) .AND. UPPER(ACC5)<>\"S\" .AND. "
    "INDETRA=0");

int Posizione(const QString &campo)
{
    for (int i = 0; i < FINE; ++i)
        if (campo == QLatin1String(kCampi[i]))
            return i;
    return FINE;
}

struct Riga_invio
{
    QString tipo, speciale;
    int tipocodice = 0, tipoinp = 0;
    bool iva_vuota = true, con_telaio = false;
};

// Where Enter goes from column c of a line (FINE: past the last column,
// Resta: nowhere). The price column is PREIVA on a retail causal, the
// amount column IMPIVA.
int Destinazione(int c, const Riga_invio &r, bool vendita)
{
    const int p = vendita ? PREIVA : PREZZO, i = vendita ? IMPIVA : IMPORTO;
    const auto tra = [c](int a, int b) { return c >= a && c <= b; };
    const int dopo = c + 1;
    const QString &s = r.speciale;
    if (s == u".1" || s == u".5") {
        if (tra(DESC, UM))
            return IVA;
        if (tra(IVA, p))
            return i;
        if (tra(i, SCONTOLIST))
            return MMCC_MERCI;
        return c >= NOTE ? TIPO : dopo;
    }
    if (s == u".2") {
        if (c == DESC)
            return UM;
        if (tra(p, GARANZIA))
            return SCONTO1;
        return c >= FATTURATA ? TIPO : dopo;
    }
    if (s == u".3")
        return c >= DESC ? TIPO : dopo;
    if (!s.isEmpty())
        return dopo;
    // Code, description and unit lead to the VAT code while it is missing,
    // else to the quantity.
    const auto testa = [&](int ultima_con_iva, int verso_con_iva) -> int {
        if (tra(ARTICOLO, UM) && r.iva_vuota)
            return IVA;
        if (tra(ARTICOLO, ultima_con_iva) && !r.iva_vuota)
            return verso_con_iva;
        return Resta;
    };
    if (r.tipo == u"A") {
        if (const int d = testa(IVA, QTA); d != Resta)
            return d;
        if (c == QTA && vendita)
            return PREIVA;
        if (tra(p, GARANZIA) && vendita)
            return SCONTO1;
        if (c == p)
            return SCONTO1;
        if (c == SCONTOLIST && vendita)
            return TIPO;
        return dopo;
    }
    if (r.tipo == u"M") {
        if (tra(ARTICOLO, DESC) && !r.con_telaio)
            return TELAIO;
        if (const int d = testa(IVA, QTA); d != Resta)
            return d;
        if (c == QTA && vendita)
            return PREIVA;
        if (tra(p, GARANZIA))
            return SCONTO1;
        return c >= NOTE ? TIPO : dopo;
    }
    if (r.tipo == u"V") {
        if (r.tipocodice == 1 && r.tipoinp == 1) {
            if (const int d = testa(p, i); d != Resta)
                return d;
            if (tra(i, SCONTOLIST))
                return MMCC_MERCI;
            return c >= NOTE ? TIPO : dopo;
        }
        if (r.tipocodice != 0 && r.tipocodice != 1)
            return Resta;
        if (const int d = testa(IVA, QTA); d != Resta)
            return d;
        if (c == QTA && vendita)
            return PREIVA;
        if (r.tipocodice == 1 && tra(p, SCONTOLIST))
            return MMCC_MERCI;
        if (r.tipocodice == 0 && tra(p, GARANZIA))
            return SCONTO1;
        return c >= NOTE ? TIPO : dopo;
    }
    return dopo;
}
// A numeric cell as the movement's grids show it: zero shows nothing;
// quantities, prices and discounts without their trailing decimal zeros;
// the amount of a line that moves no value says why (its warranty read
// where the grid has it).
std::optional<QString> Testo_cella_movimento(const QString &campo,
                                             const std::function<QVariant(const QString &)> &valore, bool garanzia)
{
    const double v = valore(campo).toDouble();
    const auto cifre = [v](const char *picture, int decimali, bool senza_zeri) {
        return Formatta_picture(v,
                                {.picture = QString::fromLatin1(picture), .decimali = decimali, .strip = senza_zeri});
    };
    static const QStringList quantita{"QTA", "QTAORD", "QTACONS", "QD1",    "QD2",      "QD3",      "QD4",      "QD5",
                                      "QD6", "QD7",    "RESIDUO", "GIADEP", "GIACENZA", "ORDINATO", "IMPEGNATO"};
    if (campo == u"IMPORTO" || campo == u"IMPIVA") {
        const QString um = valore(QStringLiteral("UM")).toString().trimmed().toUpper();
        if ((garanzia || campo == u"IMPIVA") &&
            valore(QStringLiteral("GARANZIA")).toString().trimmed().toUpper() == u"S")
            return QStringLiteral("Garanzia");
        if (um == u"SM")
            return QStringLiteral("Sconto merce");
        if (um == u"OM")
            return QStringLiteral("Omaggio solo IVA");
        return cifre("@ZE 999.999.999.999,99", 2, false);
    }
    if (quantita.contains(campo))
        return cifre("@ZE 999.999.999,999", 3, true);
    if (campo == u"PREZZO")
        return cifre("@ZE 999.999.999,9999", 4, true);
    if (campo == u"PREIVA")
        return cifre("@ZE 999.999.999.999,99", 2, false);
    if (campo == u"SCONTO1" || campo == u"SCONTO2" || campo == u"SCONTOLIST")
        return cifre("@ZE 99,99", 2, true);
    if (campo == u"MMCC_MERCI" || campo == u"SSSS_MERCI" || campo == u"SSSSCOMMES")
        return cifre("@ZE 9999", 0, false);
    if (campo == u"COLORE" || campo == u"TAGLIA")
        return cifre("@ZE 99", 0, false);
    return std::nullopt;
}

} // namespace

void TFM_GESMOV::Prepara_griglia()
{
    // The focused cell money green, over every row colour.
    DBG_MOV->Colore_cella_corrente(QColor(192, 220, 192));
    DBG_MOV->nextColumn = [this](uint32_t recno, int colonna) { return Colonna_invio(recno, colonna); };
    // Numeric cells take only what their field holds.
    for (ui::WorkGrid *g : std::initializer_list<ui::WorkGrid *>{DBG_MOV, DBG_ORD, DBG_ART})
        g->onEditorKey = [g](QChar &tasto) { return Filtro_tasti_decimali(g, tasto); };
    // The numeric cells of the lines, orders and articles-in-order grids.
    for (ui::WorkGrid *g : std::initializer_list<ui::WorkGrid *>{DBG_MOV, DBG_ORD, DBG_ART})
        g->cellText = [garanzia = g == DBG_MOV](const QString &campo,
                                                const std::function<QVariant(const QString &)> &valore) {
            return Testo_cella_movimento(campo, valore, garanzia);
        };
    // A click on the code heading finds a line by code or description.
    QObject::connect(DBG_MOV->header(), &QHeaderView::sectionClicked, this, [this](int c) {
        const int articolo = DBG_MOV->columnByName(QStringLiteral("DBG_MOVARTICOLO"));
        if (c != articolo || !m_mov->Aperto() || DBG_MOV->editorOpen())
            return;
        Trova_riga_dettaglio(*DBG_MOV, m_mov->Buffer(), QStringLiteral("_MOVDET"), articolo, SB_INFO);
        Informazioni_riga(Riga_corrente());
    });
    // The line menu: each item sends its key to the grid.
    Voci_elimina_riga(false, true);
    Voci_menu({{"MENU_05", "F5 - Attiva la Pagina Ordini", Qt::Key_F5}});
    Voci_listini_catalogo();
    Voci_articolo_righe();
    Voce_annulla();
    // The order of the current line counts only where the causal takes
    // order lines: a customer's unload or a supplier's load, no workshop.
    QObject::connect(MENU_RIGHE, &QMenu::aboutToShow, this, [this] {
        Movimento_magazzino &m = *m_mov;
        const Dati_causale_movimento &c = m.causale;
        int ordine = 0;
        if (m.Aperto() && !DBG_MOV->editorOpen() && c.officina.isEmpty() &&
            ((c.cli_for == u"C" && Contesto_movimento(m).segno == u"-") ||
             (c.cli_for == u"F" && Contesto_movimento(m).segno == u"+")) &&
            Riga_corrente() > 0)
            ordine = m.Buffer().GetInteger("ORDINE");
        Prepara_menu_righe(MENU_RIGHE, c.tipi_riga.contains(u'A'), ordine);
    });
    // A retail sale is priced VAT included.
    DBG_MOV->Campo_prezzo = [this](uint32_t) {
        return m_mov->Vendita_dettaglio() ? QStringLiteral("PREIVA") : QStringLiteral("PREZZO");
    };
    // The empty cells Enter turns into their check; the others move on.
    DBG_MOV->Controllo_su_invio = [this](uint32_t recno, const QString &campo) {
        Movimento_magazzino &m = *m_mov;
        Tabella &b = m.Buffer();
        if (recno == 0 || recno > b.RecCount())
            return false;
        b.Go(recno);
        return Ricerca_su_invio_riga(b, campo, m.causale.cli_for != u"F");
    };
}

int TFM_GESMOV::Colonna_invio(uint32_t recno, int colonna)
{
    Movimento_magazzino &m = *m_mov;
    Tabella &b = m.Buffer();
    const auto &colonne = DBG_MOV->gridModel()->columns();
    const int inizio = DBG_MOV->columnByName(QStringLiteral("DBG_MOVTIPO"));
    if (colonna < 0 || size_t(colonna) >= colonne.size() || recno == 0 || recno > b.RecCount())
        return inizio;
    b.Go(recno);
    Riga_invio r;
    r.tipo = b.GetTrimString("TIPO").toUpper();
    r.speciale = Codice_riga_speciale(b.GetTrimString("ARTICOLO"));
    r.tipocodice = b.GetInteger("TIPOCODICE");
    r.tipoinp = b.GetInteger("TIPOINP");
    r.iva_vuota = b.GetTrimString("IVA").isEmpty();
    r.con_telaio = !b.GetTrimString("TELAIO").isEmpty();
    const int d = Destinazione(Posizione(colonne[size_t(colonna)].field), r, m.Vendita_dettaglio());
    if (d == Resta)
        return colonna;
    // A target that is hidden (or past the last column) ends the line.
    const int k = d >= FINE ? -1 : DBG_MOV->columnByName(QStringLiteral("DBG_MOV") + QLatin1String(kCampi[d]));
    if (d == TIPO || k < 0 || !DBG_MOV->columnVisible(k))
        return inizio;
    return k;
}

bool TFM_GESMOV::Controlla_telaio_unita_iva(uint32_t recno, const QString &campo, QString &testo)
{
    Movimento_magazzino &m = *m_mov;
    Tabella &b = m.Buffer();
    if (recno == 0 || recno > b.RecCount())
        return false;
    b.Go(recno);
    const Contesto_riga_movimento c = Contesto_movimento(m);
    b.Go(recno);
    const QString tipo = b.GetTrimString("TIPO").toUpper();
    Tabella &tab_iva = m.Tabella_di(QStringLiteral("TAB_IVA"));
    if (campo == u"UM") {
        QString unita, iva = b.GetTrimString("IVA");
        if (!Controlla_unita_riga(c, tipo, testo, unita, iva))
            return false;
        testo = unita;
        return true;
    }
    if (campo == u"IVA") {
        const QString filtro = c.uscita() ? kIvaUscita : kIvaCarico;
        const QString sql = Condizione_iva_movimento(c);
        Codice_cercato iva{.codice = testo, .tabella = &tab_iva, .filtro_xbase = filtro, .filtro_sql = sql};
        int r = testo.trimmed().isEmpty() ? 0 : Cerca_codice_iva(iva);
        if (r > 0 && !Codice_iva_offerto(c, tab_iva))
            r = 0;
        if (r <= 0) {
            iva.lista = true;
            r = Cerca_codice_iva(iva);
        }
        const QString &trovato = iva.codice_trovato;
        if (r <= 0 || !Controlla_codice_iva_riga(c, tipo, trovato, Aliquota_iva(tab_iva, trovato)))
            return false;
        testo = trovato.trimmed().toUpper();
        return true;
    }
    // The frame of a vehicle line: typed, generated on a load, or chosen
    // from the available ones.
    // A new frame is written under the hourglass, then the status text is given back.
    std::optional<ui::BusyCursor> attesa;
    QString stato;
    const auto in_attesa = [&](bool on) {
        if (on) {
            attesa.emplace();
            stato = SB_INFO->panelText(0);
            SB_INFO->setPanelText(0, QStringLiteral(" Verifica inserimento in corso ..."));
        } else {
            attesa.reset();
            SB_INFO->setPanelText(0, stato);
        }
    };
    const bool preso = Scegli_telaio_buffer(c, b,
                                            {.mezzitel = m.Tabella_di(QStringLiteral("MEZZITEL")),
                                             .mezzi = m.Tabella_di(QStringLiteral("MEZZI")),
                                             .tab_iva = tab_iva,
                                             .tab_dep = m.Tabella_di(QStringLiteral("TAB_DEP")),
                                             .tab_mag = m.Tabella_di(QStringLiteral("TAB_MAG"))},
                                            testo, *m_telaio_riga, in_attesa);
    b.Go(recno);
    if (!preso && m_telaio_riga->svuota) {
        // No frame from the list: the line is left without one (the grid
        // keeps it out of the totals meanwhile).
        b.ReplaceString("TELAIO", QString());
        for (const char *campo : {"QTA", "PREZZO", "PREIVA", "RECTEL"})
            b.ReplaceDouble(campo, 0);
        b.Commit();
        *m_telaio_riga = {};
        // The refused edit is cancelled: the row is painted again from the line.
        QTimer::singleShot(0, DBG_MOV, [g = DBG_MOV] { g->reload(); });
    }
    if (!preso)
        return false;
    testo = m_telaio_riga->telaio;
    return true;
}

void TFM_GESMOV::Scrivi_telaio_unita_iva(const QString &campo)
{
    Movimento_magazzino &m = *m_mov;
    Tabella &b = m.Buffer();
    if (campo == u"UM") {
        if (b.GetTrimString("UM").toUpper() != u"SM")
            return;
        b.ReplaceString("IVA", Contesto_movimento(m).iva_sconto_merce);
        if (m.Vendita_dettaglio())
            b.ReplaceDouble("PREIVA", b.GetDouble("PREZZO"));
        b.Commit();
        return;
    }
    if (campo == u"IVA") {
        // An amount line takes its VAT-inclusive amount from the amount.
        const bool a_importo = !Codice_riga_speciale(b.GetTrimString("ARTICOLO")).isEmpty() ||
                               (b.GetInteger("TIPOCODICE") == 1 && b.GetInteger("TIPOINP") == 1);
        if (a_importo)
            m.Imposta_importo(b.GetDouble("IMPORTO"), false);
        return;
    }
    const Telaio_scelto &t = *m_telaio_riga;
    if (t.record == 0)
        return;
    Scrivi_telaio_riga(b, t);
    *m_telaio_riga = {};
}

uint32_t TFM_GESMOV::Riga_corrente()
{
    Tabella &b = m_mov->Buffer();
    const uint32_t r = DBG_MOV->currentRecNo();
    if (r == 0 || r > b.RecCount())
        return 0;
    b.Go(r);
    return r;
}

void TFM_GESMOV::Codice_in_cella(const QString &codice)
{
    // Through the description, as every move to the start of a line.
    DBG_MOV->Codice_in_cella(QStringLiteral("DBG_MOVARTICOLO"), codice, QStringLiteral("DBG_MOVDESC"));
}

bool TFM_GESMOV::Tasti_articolo(QKeyEvent *e)
{
    Movimento_magazzino &m = *m_mov;
    if (!m.Aperto() || DBG_MOV->editorOpen())
        return false;
    Tabella &b = m.Buffer();
    const int tasto = e->key();
    const uint32_t r = DBG_MOV->currentRecNo();
    const bool valida = r >= 1 && r <= b.RecCount();
    // Enter on an empty code cell opens its editor for the code.
    if ((tasto == Qt::Key_Return || tasto == Qt::Key_Enter) && (e->modifiers() & ~Qt::KeypadModifier) == 0) {
        const QModelIndex i = DBG_MOV->currentIndex();
        if (!valida || i.column() != DBG_MOV->columnByName(QStringLiteral("DBG_MOVARTICOLO")))
            return false;
        b.Go(r);
        if (!b.GetTrimString("ARTICOLO").isEmpty() || !(i.flags() & Qt::ItemIsEditable))
            return false;
        DBG_MOV->edit(i);
        return true;
    }
    if (e->modifiers() == Qt::NoModifier && tasto == Qt::Key_F4) {
        if (TB_TASTI->isEnabled() && Ok_Uscita())
            Azzera_variabili(true);
        return true;
    }
    if (e->modifiers() == Qt::NoModifier && tasto == Qt::Key_Escape)
        return true;
    if (e->modifiers() == Qt::NoModifier && tasto == Qt::Key_F7) {
        if (!TB_TELAIO->isHidden())
            TB_TELAIOClick();
        return true;
    }
    if (e->modifiers() != Qt::ControlModifier)
        return false;
    switch (tasto) {
    case Qt::Key_L:
        if (b.RecCount() > 0)
            Prezzo_da_listini();
        return true;
    case Qt::Key_K: {
        if (!m.causale.tipi_riga.contains(u'A'))
            return true;
        Tabella &articoli = m.Tabella_di(QStringLiteral("ARTICOLI"));
        const int scelto = Cerca_articolo_catalogo(articoli, {.tab_mag = &m.Tabella_di(QStringLiteral("TAB_MAG"))});
        DBG_MOV->setFocus();
        if (scelto > 0) {
            articoli.Go(uint32_t(scelto));
            Codice_in_cella(articoli.GetTrimString("CODICE"));
        }
        return true;
    }
    case Qt::Key_O:
        if (valida)
            EliminaRigheOrdine();
        return true;
    case Qt::Key_B:
    case Qt::Key_A:
    case Qt::Key_P:
    case Qt::Key_R:
        break;
    default:
        return false;
    }
    if (!valida)
        return true;
    b.Go(r);
    if (b.GetInteger("ELIMINATO") == 1 || b.GetTrimString("TIPO").toUpper() != u"A")
        return true;
    const QString codice = b.GetTrimString("ARTICOLO");
    const uint32_t recart = uint32_t(std::max(0, b.GetInteger("RECART")));
    if (tasto == Qt::Key_B) {
        RicercaAlternativo();
    } else if (tasto == Qt::Key_A) {
        if (!m_novalori && recart > 0 && Apri_articolo)
            Apri_articolo(recart);
    } else {
        // Sale prices (Ctrl+P) with the customer of a customer causal, or
        // average costs (Ctrl+R) with the supplier of a supplier causal.
        const bool costi = tasto == Qt::Key_R;
        const bool partner = m.causale.cli_for == (costi ? u"F" : u"C");
        Storico_articolo(costi, m_atinptot, codice, b.GetTrimString("DESC"), SB_INFO, partner ? m.testata.mmcc : 0,
                         partner ? m.testata.ssss : 0, partner ? ED_CLIFOR->text().trimmed() : QString());
    }
    return true;
}

void TFM_GESMOV::RicercaAlternativo()
{
    if (const QString codice = Alternativo_riga(*m_mov, m_mov->testata.listino, true); !codice.isEmpty())
        Codice_in_cella(codice);
    else
        DBG_MOV->setFocus();
}

void TFM_GESMOV::Prezzo_da_listini()
{
    Movimento_magazzino &m = *m_mov;
    Tabella &b = m.Buffer();
    const uint32_t r = Riga_corrente();
    if (r == 0)
        return;
    const QString &k = m.causale.tipo;
    const bool vendita = m.Vendita_dettaglio();
    if (b.IsDeleted() || b.GetInteger("ELIMINATO") == 1 || !(m.causale.cli_for == u"C" || vendita || k == u"S"))
        return;
    Listini_riga_documento l;
    l.buffer = &b;
    l.tabella = [&m](const QString &nome) -> Tabella & { return m.Tabella_di(nome); };
    l.agenti = false;
    l.mmcc = m.testata.mmcc;
    l.ssss = m.testata.ssss;
    // The price being typed (its thousands dots as the cell shows them), else the line's.
    l.prezzo = DBG_MOV->editorOpen() ? Stringa_in_numero(DBG_MOV->editorText().remove(u'.')) : b.GetDouble("PREZZO");
    l.maggiorazione = m.Maggiorazione_pagamento();
    l.prezzi_ivati = vendita;
    l.applica = !(m_nolistino && (k == u"S" || vendita));
    l.provvigione = false;
    l.scrivi_prezzo = [&m, vendita](double prezzo) { m.Imposta_prezzo(prezzo, vendita); };
    l.importo_dettaglio = [&m](char segno) { m.Importo_dettaglio(segno); };
    if (!Prezzo_da_listini_riga(l)) {
        if (!DBG_MOV->editorOpen())
            DBG_MOV->setFocus();
        return;
    }
    // An open price cell closes on the values just written, not its text.
    DBG_MOV->cancelEditor();
    DBG_MOV->setFocus();
    Corpo_lasciabile = true;
    DBG_MOV->reload();
    Aggiorna_totali();
}

void TFM_GESMOV::EliminaRigheOrdine()
{
    Movimento_magazzino &m = *m_mov;
    if (Riga_corrente() == 0)
        return;
    // The lines stay on screen marked, so that the save reverses what the
    // stored ones took from the order.
    if (!Togli_righe_ordine(*Prelievo_movimento(m), m.ordini_presi, Caricato, false))
        return;
    DBG_MOV->reload();
    DBG_MOV->goToRow(0, DBG_MOV->currentIndex().column());
    Aggiorna_totali();
}

} // namespace vorn
