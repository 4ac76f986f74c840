// TFM_GESORC: the line grid DBG_ORD (columns, which cells open on which
// kind of line, row colours, where Enter goes, the Ctrl commands and the
// popup menu) and the row panel under it with the article side views.
#include "documents/comune/griglia_righe.h"
#include "documents/comune/lingua_righe.h"
#include "documents/comune/pannello_riga.h"
#include "documents/comune/strumenti_righe.h"
#include "documents/comune/tasti_righe.h"
#include "documents/ordini/righe_ordine.h"
#include "documents/ordini/u_gesorc.h"
#include "lib/anagrafiche/articoli_terminale.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/lavagna.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/listini_articolo.h"
#include "lib/documenti/base/prezzi.h"
#include "lib/documenti/base/trova_riga.h"
#include "lib/documenti/ordini_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/finestre_condivise.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/liste.h"
#include "lib/liste/ricerche.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/registrazioni/base/disponibilita.h"
#include "lib/statistiche/analisi/statistica_articolo.h"
#include "platform/table/table_error.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/page_control.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

namespace vorn {

namespace {

// A stock figure of the panel: a click opens its side view.
class Cifra_cliccabile : public QLabel
{
public:
    Cifra_cliccabile(QWidget *parent, const QString &nome, std::function<void()> clic)
        : QLabel(parent), m_clic(std::move(clic))
    {
        setObjectName(nome);
        setCursor(Qt::PointingHandCursor);
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setMinimumWidth(70);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        QLabel::mouseReleaseEvent(e);
        if (e->button() == Qt::LeftButton && m_clic)
            m_clic();
    }

private:
    std::function<void()> m_clic;
};

} // namespace

// Columns in the order their positions are counted by the grid's rules.
void TFM_GESORC::Imposta_griglia()
{
    const auto colonna = [this](auto... a) { return DBG_ORD->Colonna_banda(a...); };
    const auto nascosta = [this](const char *campo) { return DBG_ORD->Colonna_nascosta(campo, 5); };
    auto tipo = colonna("TIPO", "T", 25, 0);
    tipo.alignment = Qt::AlignCenter;
    auto articolo = colonna("ARTICOLO", "articolo", 110, 0);
    auto desc = colonna("DESC", "descrizione", 315, 1);
    desc.upperCase = false;
    auto qtaord = colonna("QTAORD", "quantità", 70, 2, 'N', 3);
    qtaord.maxLength = 13;
    auto qtacons = colonna("QTACONS", "quantità", 70, 4, 'N', 3);
    qtacons.maxLength = 13;
    auto importo = colonna("IMPORTO", "importo", 90, 3, 'N', 2);
    auto sconto = [&](const char *campo, const char *titolo) {
        auto c = colonna(campo, titolo, 45, 5, 'N', 2);
        c.maxLength = 5;
        return c;
    };
    auto note = colonna("NOTE", "descrizione", 120, 7);
    note.upperCase = false;
    note.type = 'M';
    auto lotto = colonna("LOTTO", "lotto ordine", 60, 8, 'N');
    auto colore = colonna("COLORE", "colore", 50, 8, 'N');
    auto taglia = colonna("TAGLIA", "taglia", 50, 8, 'N');
    DBG_ORD->setColumns({tipo,
                         articolo,
                         desc,
                         colonna("TELAIO", "telaio", 120, 1),
                         colonna("UM", "um", 31, 1),
                         colonna("IVA", "% iva", 42, 1),
                         qtaord,
                         colonna("PREZZO", "prezzo", 80, 3, 'N', 4),
                         importo,
                         qtacons,
                         sconto("SCONTO1", "1"),
                         sconto("SCONTO2", "2"),
                         sconto("SCONTOLIST", "listino"),
                         colonna("PROVV", "provvigione", 60, 6, 'N', 2),
                         note,
                         colonna("NLOTTO", "n° lotto", 70, 8),
                         lotto,
                         colonna("ARRIVATO", "A", 20, 8),
                         colore,
                         taglia,
                         nascosta("PUNTA"),
                         nascosta("ELIMINATO"),
                         nascosta("TIPOCODICE"),
                         nascosta("SELEZIONA"),
                         nascosta("QTACONPRE")});
    DBG_ORD->setBands({{QStringLiteral("Codici di magazzino"), true, true},
                       {QString(), false, true},
                       {QStringLiteral("Ordinato"), false, true},
                       {QString(), false, true},
                       {QStringLiteral("Consegnato"), false, true},
                       {QStringLiteral("% Sconti"), false, true},
                       {QStringLiteral("%"), false, true},
                       {QStringLiteral("NOTE"), false, true},
                       {QString(), false, true}});
    DBG_ORD->currentRowColor = ui::bgrColor(0xC0DCC0);
    DBG_ORD->cellText = [](const QString &campo, const std::function<QVariant(const QString &)> &valore) {
        return Testo_cella_riga_ordine(campo, valore(campo), valore(QStringLiteral("UM")).toString());
    };
    DBG_ORD->rowColor = [this](const std::function<QVariant(const QString &)> &valore) {
        return Colore_riga_ordine([&](const char *campo) { return valore(QString::fromLatin1(campo)); }, Caricato);
    };
    DBG_ORD->canEdit = [this](uint32_t r, const QString &campo) { return Cella_modificabile(r, campo); };
    DBG_ORD->nextColumn = [this](uint32_t r, int c) { return Colonna_successiva(r, c); };
    DBG_ORD->onRecordChanged = [this](uint32_t) { Pannello_riga(); };
    DBG_ORD->onBandClick = [this](int banda) { Banda_codici_articolo(banda); };
    DBG_ORD->header()->setSectionsClickable(true);
    QObject::connect(DBG_ORD->header(), &QHeaderView::sectionClicked, this, [this](int c) { DBG_ORDColumnClick(c); });

    // The row panel.
    auto *pannello = new QGridLayout;
    auto etichetta = [&](const char *nome, const char *didascalia, int riga, int col) {
        auto *l = new QLabel(TS_CORPO);
        l->setObjectName(QString::fromLatin1(nome));
        if (didascalia)
            pannello->addWidget(new QLabel(QString::fromUtf8(didascalia), TS_CORPO), riga, col);
        pannello->addWidget(l, riga, col + 1);
        return l;
    };
    LB_D_DESCRIZIONE = etichetta("LB_D_DESCRIZIONE", "DESCRIZIONE :", 0, 0);
    LB_D_ELIMINATO = etichetta("LB_D_ELIMINATO", nullptr, 0, 2);
    LB_D_CLASCONTI = etichetta("LB_D_CLASCONTI", "Classe Sconto :", 1, 0);
    LB_D_SCONTOMEDIO = etichetta("LB_D_SCONTOMEDIO", "% Sconto Medio :", 1, 2);
    LB_D_SCONTI = etichetta("LB_D_SCONTI", nullptr, 1, 4);
    LB_D_PROVV = etichetta("LB_D_PROVV", "% Provv.  :", 2, 0);
    LB_D_NLOTTO = etichetta("LB_D_NLOTTO", "LOTTO :", 2, 2);
    LB_D_RIGA = etichetta("LB_D_RIGA", "N° riga", 2, 4);
    LB_D_NOTEART = etichetta("LB_D_NOTEART", "Note Articolo :", 3, 0);
    auto cifra = [&](const char *nome, const char *didascalia, int col, void (TFM_GESORC::*clic)()) {
        auto *t = new Cifra_cliccabile(TS_CORPO, QString(), [this, clic] { (this->*clic)(); });
        t->setText(QString::fromUtf8(didascalia));
        t->setObjectName(QString::fromLatin1(nome).replace(QStringLiteral("LB_D_"), QStringLiteral("LB_T_")));
        auto *l = new Cifra_cliccabile(TS_CORPO, QString::fromLatin1(nome), [this, clic] { (this->*clic)(); });
        pannello->addWidget(t, 4, col);
        pannello->addWidget(l, 5, col);
        return l;
    };
    LB_D_IMPEGNATO = cifra("LB_D_IMPEGNATO", "Impegnato", 0, &TFM_GESORC::IMPARTClick);
    LB_D_ORDINATO = cifra("LB_D_ORDINATO", "Ordinato", 1, &TFM_GESORC::ORDARTClick);
    LB_D_GIACENZA = cifra("LB_D_GIACENZA", "Giacenza", 2, &TFM_GESORC::ARTSTAMOVClick);
    LB_D_QTACAM = cifra("LB_D_QTACAM", "Campagne", 3, &TFM_GESORC::CAMARTClick);
    PN_QTADIS = new QWidget(TS_CORPO);
    PN_QTADIS->setObjectName(QStringLiteral("PN_QTADIS"));
    PN_QTADIS->setAutoFillBackground(true);
    auto *disp = new QVBoxLayout(PN_QTADIS);
    disp->setContentsMargins(2, 0, 2, 0);
    disp->addWidget(new Cifra_cliccabile(PN_QTADIS, QStringLiteral("LB_T_QTADIS"), [this] { CLIARTSTAMOV(); }));
    static_cast<QLabel *>(disp->itemAt(0)->widget())->setText(QStringLiteral("Disponibilità"));
    LB_D_QTADIS = new Cifra_cliccabile(PN_QTADIS, QStringLiteral("LB_D_QTADIS"), [this] { CLIARTSTAMOV(); });
    disp->addWidget(LB_D_QTADIS);
    pannello->addWidget(PN_QTADIS, 4, 4, 2, 1);
    Pagina_corpo()->addLayout(pannello);
    Crea_menu_righe(true, [this] { Sblocca_riga(); });
}

// Colour and size columns, with their pick lists, as the warehouse keeps them.
void TFM_GESORC::Imposta_colori_taglie()
{
    Tabella &mag = m_ord->Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    const bool colori = !mag.Eof() && Campo_maiuscolo(mag, "COLORI") == u"S";
    const bool taglie = !mag.Eof() && Campo_maiuscolo(mag, "TAGLIE") == u"S";
    ui::GridModel *g = DBG_ORD->gridModel();
    Tabella &dep = m_ord->Tabella_di(QStringLiteral("TAB_DEP"));
    g->columns()[COL_ORD_COLORE].pickItems = colori ? Voci_colori_taglie(dep, "DESCOL") : QStringList();
    g->columns()[COL_ORD_TAGLIA].pickItems = taglie ? Voci_colori_taglie(dep, "DESTAG") : QStringList();
    DBG_ORD->setColumnVisible(COL_ORD_COLORE, colori);
    DBG_ORD->setColumnVisible(COL_ORD_TAGLIA, taglie);
}

QString TFM_GESORC::Sigla_documento() const
{
    return ED_SIGLA_ORD->text().trimmed().toUpper();
}

QString TFM_GESORC::Tipi_riga_griglia() const
{
    return m_ord->causale.tipi_riga;
}

// Which cell may open its editor on the current line.
bool TFM_GESORC::Cella_modificabile(uint32_t r, const QString &campo)
{
    Tabella &b = m_ord->Buffer();
    if (r == 0 || r > b.RecCount())
        return false;
    b.Go(r);
    const int c = DBG_ORD->columnByName(QStringLiteral("DBG_ORD") + campo);
    Stato_riga_ordine s;
    s.eliminato = b.GetInteger("ELIMINATO") == 1;
    s.tipo = b.GetTrimString("TIPO").toUpper();
    s.articolo = b.GetTrimString("ARTICOLO").toUpper();
    s.desc = b.GetTrimString("DESC");
    s.telaio = b.GetTrimString("TELAIO");
    s.consegnata = Caricato && b.GetDouble("QTACONPRE") != 0 && b.GetDouble("PUNTA") > 0;
    s.recart = b.GetDouble("RECART");
    s.tipocodice = b.GetInteger("TIPOCODICE");
    s.tipoinp = b.GetInteger("TIPOINP");
    s.novalori = m_novalori;
    Tabella &mag = m_ord->Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    s.prezzi_bloccati = !mag.Eof() && Campo_maiuscolo(mag, "MODPREZZI") == u"N";
    return Cella_riga_ordine_modificabile(s, c);
}

int TFM_GESORC::Colonna_successiva(uint32_t r, int c)
{
    Tabella &b = m_ord->Buffer();
    if (r == 0 || r > b.RecCount())
        return -1;
    b.Go(r);
    Stato_riga_ordine s = Stato_colonna_riga(b);
    s.telaio = b.GetTrimString("TELAIO");
    int n = Colonna_successiva_riga_ordine(s, c);
    // Columns the causal hides are passed over; past the last, the line ends.
    while (n > 0 && n < COL_ORD_PUNTA && !DBG_ORD->columnVisible(n))
        ++n;
    return n >= COL_ORD_PUNTA ? 0 : n;
}

bool TFM_GESORC::Tasto_righe(QKeyEvent *e)
{
    if (!m_ord->Aperto())
        return false;
    Tabella &b = m_ord->Buffer();
    const bool riposo = Griglia_non_in_modifica();
    const int tasto = e->key();
    const bool nessuno = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // A delivered line of a stored order is neither marked nor removed.
    if (tasto == Qt::Key_Delete && riposo) {
        if (Riga_valida(true) && Caricato && b.GetDouble("QTACONPRE") != 0 && b.GetInteger("ELIMINATO") == 0)
            return true;
        return false;
    }
    if (Tasto_ctrl_documento(e))
        return true;
    if (tasto == Qt::Key_Down && riposo && nessuno)
        return Nuova_riga_in_fondo();
    if ((tasto == Qt::Key_Return || tasto == Qt::Key_Enter) && nessuno && riposo) {
        // An empty code waits for one.
        const QModelIndex i = DBG_ORD->currentIndex();
        if (i.isValid() && i.column() == COL_ORD_ARTICOLO && i.data(Qt::DisplayRole).toString().trimmed().isEmpty())
            return true;
        return false;
    }
    if (!nessuno)
        return false;
    switch (tasto) {
    case Qt::Key_Escape:
        return riposo;
    case Qt::Key_F4:
        Azzera_variabili(true);
        return true;
    case Qt::Key_F5:
    case Qt::Key_F6:
    case Qt::Key_F7:
    case Qt::Key_F8:
    case Qt::Key_F12:
        return riposo;
    default:
        return false;
    }
}

// Item 89: a delivered line becomes editable again with the password.
void TFM_GESORC::Sblocca_riga()
{
    if (!Riga_valida(true))
        return;
    Tabella &b = m_ord->Buffer();
    const uint32_t r = b.RecNo();
    if (b.GetDouble("QTACONPRE") == 0)
        return;
    if (!Richiesta_password_amministratore(QString(),
                                           QStringLiteral("ATTENZIONE !\n\nPer attivare la variazione su un codice già "
                                                          "movimentato\nbisogna inputare la password."),
                                           PSW_AMMINISTRATORE, QString()))
        return;
    b.Go(r);
    b.ReplaceDouble("QTACONPRE", 0);
    b.Commit();
    DBG_ORD->reload();
}

// The panel of the current line.
void TFM_GESORC::Pannello_riga()
{
    if (!Visualizza_riga || !LB_D_RIGA)
        return;
    const Etichette_pannello_riga e = Etichette_pannello_riga_di(this);
    Ordine_cliente &o = *m_ord;
    if (!o.Aperto()) {
        Pulisci_pannello_riga(e);
        return;
    }
    Riga_pannello r;
    r.buffer = &o.Buffer();
    const uint32_t riga = DBG_ORD->currentRecNo();
    r.record = DBG_ORD->rowCount() > 0 ? riga : 0;
    r.articoli = &o.Tabella_di(QStringLiteral("ARTICOLI"));
    r.mezzi = &o.Tabella_di(QStringLiteral("MEZZI"));
    r.note = &o.Tabella_di(QStringLiteral("ARTNOTE"));
    r.campagna = m_qta_campagna;
    r.data = ME_DATA->text();
    Mostra_pannello_riga(e, r);
    Aggiorna_totali();
}

// Side views of the stock figures: a posted line, no editor open.
void TFM_GESORC::Vista_impegnato(int genere)
{
    if (!Griglia_non_in_modifica() || !Riga_valida(true) || !Apri_riepilogo)
        return;
    Tabella &b = m_ord->Buffer();
    const QString data = genere == 3 ? ME_DATA->text() : QString();
    Apri_riepilogo(b.GetTrimString("ARTICOLO"), b.GetTrimString("TIPO").toUpper(), data, genere);
}

void TFM_GESORC::IMPARTClick()
{
    Vista_impegnato(1);
}

void TFM_GESORC::ORDARTClick()
{
    Vista_impegnato(2);
}

void TFM_GESORC::CAMARTClick()
{
    Vista_impegnato(3);
}

void TFM_GESORC::Vista_scheda(bool cliente)
{
    if (!Griglia_non_in_modifica() || !Riga_valida(true) || !Apri_scheda_articolo)
        return;
    Tabella &b = m_ord->Buffer();
    if (b.GetTrimString("TIPO").toUpper() != u"A")
        return;
    Apri_scheda_articolo(b.GetTrimString("ARTICOLO"), cliente ? m_ord->testata.mmcc : 0,
                         cliente ? m_ord->testata.ssss : 0);
}

void TFM_GESORC::ARTSTAMOVClick()
{
    Vista_scheda(false);
}

void TFM_GESORC::CLIARTSTAMOV()
{
    Vista_scheda(true);
}

void TFM_GESORC::DBG_ORDColumnClick(int colonna)
{
    if (colonna == COL_ORD_ARTICOLO && Griglia_non_in_modifica())
        Trova_riga();
    else if (colonna == COL_ORD_DESC)
        Scegli_lingua();
}

// A click on the article heading: a line found by code or description.
void TFM_GESORC::Trova_riga()
{
    Ordine_cliente &o = *m_ord;
    if (!o.Aperto())
        return;
    Visualizza_riga = false;
    Trova_riga_dettaglio(*DBG_ORD, o.Buffer(), QStringLiteral("_ORDMOVC"), COL_ORD_ARTICOLO, SB_INFO);
    Visualizza_riga = true;
    SB_INFO->setPanelText(0, Testo_documento);
    Pannello_riga();
}

// A click on the description heading: the language of the descriptions.
void TFM_GESORC::Scegli_lingua()
{
    Ordine_cliente &o = *m_ord;
    const bool ripristina = Scegli_lingua_righe(DBG_ORD, COL_ORD_DESC, o.Aperto() && DBG_ORD->rowCount() > 0,
                                                Lingua_descrizioni, Nome_lingua);
    o.lingua = Lingua_descrizioni;
    if (!ripristina)
        return;
    Tabella &b = o.Buffer();
    DBG_ORD->attachTable(nullptr);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    o.Ripristina_descrizioni();
    QApplication::restoreOverrideCursor();
    DBG_ORD->attachTable(&b);
    DBG_ORD->goToRow(0, DBG_ORD->startColumn());
    Pannello_riga();
}

// The components of a composite article follow its line.
void TFM_GESORC::Componenti_riga(double q)
{
    Ordine_cliente &o = *m_ord;
    Tabella &b = o.Buffer();
    const uint32_t r = b.RecNo();
    const QString codice = b.GetTrimString("ARTICOLO").toUpper();
    Tabella &artcom = o.Tabella_di(QStringLiteral("ARTCOM"));
    artcom.Refresh();
    artcom.SetOrder(1);
    const QString chiave = codice.leftJustified(20, u' ', true);
    if (!artcom.Seek(chiave) || artcom.GetTrimString("CODICEPRO").toUpper() != codice)
        return;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nArticolo Composto.\n\nSi vogliono considerare anche i "
                                       "componenti ?"),
                        QStringLiteral(" Selezione Componenti "), m_componenti_msg ? 36 : 292) != Si)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica Componenti in corso ..."));
    Tabella &articoli = o.Tabella_di(QStringLiteral("ARTICOLI"));
    struct Componente
    {
        QString codice;
        double quantita;
    };
    std::vector<Componente> componenti;
    for (; !artcom.Eof() && artcom.GetTrimString("CODICEPRO").toUpper() == codice; artcom.Skip(1)) {
        const double qc = artcom.GetDouble("QTACOM");
        componenti.push_back({artcom.GetTrimString("CODICECOM").toUpper(), (qc == 0 ? 1 : qc) * q});
    }
    articoli.Refresh();
    articoli.SetOrder(1);
    for (const Componente &c : componenti) {
        if (!articoli.Seek(c.codice.leftJustified(20, u' ', true)) ||
            articoli.GetTrimString("CODICE").toUpper() != c.codice)
            continue;
        b.AppendBlank();
        b.ReplaceString("TIPO", QStringLiteral("A"));
        b.ReplaceString("ARTICOLO", c.codice);
        b.Commit();
        if (!o.dati_articolo(false, false)) {
            b.Delete();
            b.Commit();
            continue;
        }
        o.Importo_dettaglio('-');
        b.ReplaceDouble("QTAORD", c.quantita);
        b.Commit();
        o.Importo_dettaglio('+');
    }
    b.Go(r);
    QApplication::restoreOverrideCursor();
    SB_INFO->setPanelText(0, Testo_documento);
}

} // namespace vorn
