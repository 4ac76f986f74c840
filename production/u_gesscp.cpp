/*
 * Runs the production sheet form: a header page, a page of component lines, and the saving,
 * deletion and printing of the sheet. The data live in a Scheda_produzione; the work table is a
 * copy that Righe_in_buffer rewrites after each change, and the grid and prints read that copy.
 * Choosing a product marks the lines as not exploded, and entering the lines page explodes them;
 * loading a stored sheet brings its own lines, locked until enabled. Leaving the lines checks the
 * formula and brings the total back to the header. After a save, the prints work on a copy taken
 * beforehand.
 */
#include "production/u_gesscp.h"

#include "production/ditta_stampa.h"
#include "production/u_gesscp_movimenti.h"

#include "documents/comune/griglia_righe.h"
#include "documents/comune/tasti_righe.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/documenti/stampa_documenti.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/liste/liste_documenti.h"
#include "lib/liste/ricerche.h"
#include "lib/produzione/scheda_produzione.h"
#include "lib/stampa/modelli_report.h"
#include "platform/ini/ini_file.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/table.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_hook.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <cmath>

namespace vorn {

TFM_GESSCP *FM_GESSCP = nullptr;

namespace {

// A step over the lines: its text in the first panel and the hourglass while
// it runs, the panel's text put back after.
class Passo_righe_scheda
{
public:
    // The old text is read before the new one is set, so steps may be nested. The object must be a
    // named local: its lifetime is that of the text and the hourglass, and a temporary would end
    // both at once.
    Passo_righe_scheda(ui::StatusBar *barra, const QString &testo) : m_barra(barra), m_prima(barra->panelText(0))
    {
        m_barra->setPanelText(0, testo);
    }
    ~Passo_righe_scheda() { m_barra->setPanelText(0, m_prima); }
    Passo_righe_scheda(const Passo_righe_scheda &) = delete;
    Passo_righe_scheda &operator=(const Passo_righe_scheda &) = delete;

private:
    ui::StatusBar *m_barra;
    QString m_prima;
    ui::BusyCursor m_attesa;
};

// The product's factor as "@ZE 9999,999": blank for 0.
QString testoFattoreScheda(double fattore)
{
    return Formatta_picture(fattore, {.picture = QStringLiteral("@ZE 9999,999"), .decimali = 3});
}

// Quantities, weights and unit costs without the trailing zeros of their
// decimals; money with its two.
QString testoSchedaNumero(double v, int decimali)
{
    // What would round to zero gives an empty text: with 3 decimals this is below 0.0005.
    // Otherwise 12.5 goes through 12.500 and 12.5 to 12,5, and 100 through 100.000 and 100. to
    // 100. Zeros are cut only when there are decimals, so that a whole 100 is not shortened to 1.
    if (std::abs(v) < 0.5 * std::pow(10.0, -decimali))
        return {};
    QString t = QString::number(v, 'f', decimali);
    if (decimali > 0) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t.replace(u'.', u',');
}

QString testoSchedaImporto(double v)
{
    // Below half a cent the text is empty; 1234.5 gives 1234,50, both decimals kept.
    return std::abs(v) < 0.005 ? QString() : QString::number(v, 'f', 2).replace(u'.', u',');
}

// Stock figures of the information group: green above 0, else red.
void coloreGiacenzaScheda(QLabel *l, double v)
{
    // A label paints its palette's window colour only with the automatic background on. Zero takes
    // the same colour as a negative figure.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, ui::bgrColor(v > 0 ? 0xDFEEDF : 0xCECEFF));
    l->setPalette(p);
}

// A small picture beside a field that opens a report's designer.
QLabel *iconaDisegnoScheda(QWidget *campo, const char *nome)
{
    auto *l = new QLabel(QStringLiteral("\u270E"), campo->parentWidget());
    l->setObjectName(QString::fromLatin1(nome));
    l->setToolTip(QStringLiteral("Doppio Click per modificare la stampa"));
    ui::placeBeside(campo, l);
    return l;
}

const QStringList &mezziSchedaDefault()
{
    // Twelve entries, one for each ED_MEZZO field; the empty ones at the end keep the loops over
    // twelve fields within the list.
    static const QStringList m = {QStringLiteral("COPRICAPO"),
                                  QStringLiteral("GUANTI"),
                                  QStringLiteral("MASCHERA SEMIFACCIALE"),
                                  QStringLiteral("MASCHERA LEGGERA"),
                                  QStringLiteral("GREMBIULE"),
                                  QStringLiteral("STIVALI"),
                                  QStringLiteral("TUTA IN TYVEK"),
                                  QStringLiteral("OCCHIALI"),
                                  QString(),
                                  QString(),
                                  QString(),
                                  QString()};
    return m;
}

} // namespace

// State of the form kept apart from its header. The sheet is the source of the lines, and buffer
// is rewritten from it. The reports live as long as the form, while the data attached to them for
// a print or a designer are local to that call and must be detached before it ends.
struct TFM_GESSCP::Stato
{
    Scheda_produzione scheda;
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella articoli{QStringLiteral("ARTICOLI")}, produzio{QStringLiteral("PRODUZIO")},
        tab_mag{QStringLiteral("TAB_MAG")}, depositi{QStringLiteral("TAB_DEP")};
    Tabella buffer;
    report::Report scheda_stampa, lista_stampa, movimenti_stampa;
    bool modello_scheda = false, modello_lista = false, modello_movimenti = false;
    ui::RowsetModel *anteprima = nullptr;
    int riga_info = -1;  // the line the information group shows
    int tipo_stampa = 1; // "Solo Qtà", "Qtà e Costi", "No Stampa"; 0 closed
    QFormLayout *modulo = nullptr;
    bool aperte = false;
    // True while the sheet holds lines that belong to the chosen product. A reset or a new product
    // clears it, an explosion or a load sets it, and leaving the lines page sets it from whether
    // an active line is left. While it is false, a change of quantity or cost basis is only noted
    // for the explosion to come.
    bool sviluppate = false;
    bool pulizia = false; // F4 from the lines: no formula check // the lines are those of the current product
};

TFM_GESSCP::TFM_GESSCP(QWidget *owner)
    : DocumentForm(owner, QStringLiteral("FM_GESSCP"), QStringLiteral(" Distinta Base - Scheda Produzione")),
      m(std::make_unique<Stato>())
{
    // Previews and designers of the sheet's prints belong to the sheet.
    for (report::Report *r : {&m->scheda_stampa, &m->lista_stampa, &m->movimenti_stampa})
        r->parentWidget = this;
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Closing and clearing ask nothing.
    Domanda_uscita_attiva = false;
    TB_EXIT->setText(QStringLiteral(" Uscita"));
    Ordina_pulsanti({QStringLiteral("TB_EXIT"), QStringLiteral("TB_PULIZIA"), QStringLiteral("TB_CONF"),
                     QStringLiteral("TB_ELIMINA"), QStringLiteral("TB_ATTIVASTAMPA"), QStringLiteral("TB_LISTA"),
                     QStringLiteral("TB_ABILITA")});
    TB_PULIZIA->setText(QStringLiteral(" F4 - Nuovo"));
    TB_PULIZIA->setToolTip(QStringLiteral("F4 - Pulizia video"));
    TB_CONF->setText(QStringLiteral(" F10 - Salva"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la scheda"));
    TB_ELIMINA->setText(QStringLiteral(" Elimina"));
    TB_ELIMINA->setToolTip(QStringLiteral("F3 - Elimina la scheda"));
    TB_PREV->setVisible(false);
    TB_NEXT->setVisible(false);
    TB_TOTALE->setVisible(false);
    TB_ATTIVASTAMPA = Aggiungi_pulsante(QStringLiteral(" Tipo stampa"), QStringLiteral("TB_ATTIVASTAMPA"));
    QObject::connect(TB_ATTIVASTAMPA, &QAbstractButton::clicked, this, [this] { TB_ATTIVASTAMPAClick(); });
    TB_LISTA = Aggiungi_pulsante(QStringLiteral(" Lista"), QStringLiteral("TB_LISTA"));
    TB_LISTA->setToolTip(QStringLiteral("Stampa Sviluppo Produzione"));
    QObject::connect(TB_LISTA, &QAbstractButton::clicked, this, [this] { TB_LISTAClick(); });
    TB_ABILITA = Aggiungi_pulsante(QStringLiteral(" Abilita"), QStringLiteral("TB_ABILITA"));
    TB_ABILITA->setToolTip(QStringLiteral("Permette la modifica dei dati della scheda"));
    QObject::connect(TB_ABILITA, &QAbstractButton::clicked, this, [this] { TB_ABILITAClick(); });
    PC_DOCUMENTO->setObjectName(QStringLiteral("DX_DOCUMENTO"));
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(TS_DATI), QStringLiteral("Dati Scheda"));
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(TS_CORPO), QStringLiteral("Dettaglio Scheda"));

    // Leaving the lines (F9 or a click on a tab) runs the formula check,
    // except for the clearing.
    PC_DOCUMENTO->onChanging = [this, prima = PC_DOCUMENTO->onChanging](QWidget *da, QWidget *a) {
        // The handler installed before this one is asked first, and its refusal stands without the
        // formula check being run.
        if (!prima(da, a))
            return false;
        // Evaluated from left to right: the formula check, which may open a question, runs only
        // when the lines page is the one being left and no clearing is under way.
        return da != TS_CORPO || m->pulizia || Lascia_corpo();
    };
    // Back on the header by any way (F9, a click on its tab): its tool bar
    // and hint, the lines shown in the preview.
    PC_DOCUMENTO->onChanged = [this, dopo = PC_DOCUMENTO->onChanged](QWidget *pagina) {
        if (dopo)
            dopo(pagina);
        // A table still attached to the grid marks a real return from the lines. Without one there
        // is nothing to restore, for instance when a clearing has already detached it.
        if (pagina == TS_CORPO || !DBG_ORD->table())
            return;
        DBG_ORD->attachTable(nullptr);
        Stato_pulsanti();
        ED_SIGLA->setFocus();
    };
    auto [dati, f] = Pagina_interna("TS_SCHEDA", "Dati Scheda");
    // Kept for Apri_tabelle, which looks up the labels of the two deposit rows to hide them with
    // their fields.
    m->modulo = f;
    AE_NUMERO = Riga_numero(f, dati, "AE_NUMERO", "Numero");
    AE_NUMERO->setMaxLength(6);
    BTR_NUMERO = Pulsante_ricerca(AE_NUMERO, "BTR_NUMERO", "Ricerca le schede", [this] { BTR_NUMEROClick(); });
    ME_DATA = Riga_data(f, dati, "ME_DATA", "Data");
    ED_SIGLA = Riga_testo(f, dati, "ED_SIGLA", "Sigla", 3, true);
    AE_COMMESSA = Riga_numero(f, dati, "AE_COMMESSA", "Commessa");
    AE_COMMESSA->setMaxLength(7);
    BTR_COMMESSA =
        Pulsante_ricerca(AE_COMMESSA, "BTR_COMMESSA", "Ricerca la commessa", [this] { BTR_COMMESSAClick(); });
    CB_DEPENTRATA = Riga_scelta(f, dati, "CB_DEPENTRATA", "Deposito di Carico", {});
    CB_DEPUSCITA = Riga_scelta(f, dati, "CB_DEPUSCITA", "Deposito di Scarico", {});
    RB_ANNCHI = new QCheckBox(QStringLiteral("Scheda Chiusa"), dati);
    RB_ANNCHI->setObjectName(QStringLiteral("RB_ANNCHI"));
    f->addRow(QString(), RB_ANNCHI);
    LB_D_QTAUTI = Riga_etichetta(f, dati, "LB_D_QTAUTI", " Qtà Confezionata ");
    AE_QTAUTI = Riga_numero(f, dati, "AE_QTAUTI", "", 3);
    AE_QTAUTI->setMaxLength(13);
    AE_QTA = Riga_numero(f, dati, "AE_QTA", " Qtà Produzione ", 3);
    AE_QTA->setMaxLength(13);
    LB_D_FATTORE = Riga_etichetta(f, dati, "LB_D_FATTORE", "Fattore di\nConversione");
    ED_CODICE = Riga_testo(f, dati, "ED_CODICE", " Codice Prodotto ", 20);
    BTR_CODICE = Pulsante_ricerca(ED_CODICE, "BTR_CODICE", "Ricerca il codice", [this] { BTR_CODICEClick(); });
    LB_D_DESCPRO = Riga_etichetta(f, dati, "LB_D_DESCPRO");
    CB_COSTO =
        Riga_scelta(f, dati, "CB_COSTO", " Valorizzazione ",
                    {QStringLiteral("Costo ultimo"), QStringLiteral("Costo medio"), QStringLiteral("Costo vecchio"),
                     QStringLiteral("Costo ordinato"), QStringLiteral("Costo distinta")});
    LB_D_QTADIF = Riga_etichetta(f, dati, "LB_D_QTADIF", " Rimanenza ");
    LB_D_NUMCAR = Riga_etichetta(f, dati, "LB_D_NUMCAR", " N° Registrazione Carico");
    LB_D_NUMSCA = Riga_etichetta(f, dati, "LB_D_NUMSCA", " N° Registrazione Scarico");
    {
        // The first eleven active lines; a click opens the detail page.
        auto *g = new ui::DataGrid(dati, QStringLiteral("DTL_DETTAGLIO"));
        DTL_DETTAGLIO = g;
        // The lines' fields: a number shown with its decimals (-1: as an
        // amount).
        auto colonna = [](const char *campo, const char *titolo, int larghezza, int banda, char tipo, int campo_l,
                          int dec = 0, int mostrati = 0) {
            ui::GridColumn c;
            c.name = QStringLiteral("DTL_DETTAGLIO") + QString::fromLatin1(campo);
            c.field = QString::fromLatin1(campo);
            c.caption = QString::fromUtf8(titolo);
            c.width = larghezza;
            c.band = banda;
            c.readOnly = true;
            c.type = tipo;
            c.fieldWidth = campo_l;
            c.decimals = dec;
            // Numbers are aligned right and turned into text here. The lambda copies mostrati
            // because it is kept in the column after this call has ended; a negative value selects
            // the amount format with two decimals.
            if (tipo == 'N') {
                c.alignment = Qt::AlignRight | Qt::AlignVCenter;
                c.getText = [mostrati](const QVariant &v) {
                    return mostrati < 0 ? testoSchedaImporto(v.toDouble()) : testoSchedaNumero(v.toDouble(), mostrati);
                };
            }
            return c;
        };
        // Mostra_anteprima fills the rows by position, so this order of columns and the order of
        // the values there must change together: code, description, total quantity, total cost,
        // weight, unit quantity, unit cost.
        m->anteprima = new ui::RowsetModel(
            {colonna("PRODOTTO", "Codice", 110, 0, 'C', 20), colonna("DESC", "Descrizione", 220, 0, 'C', 90),
             colonna("QTAOCC", "Qtà", 80, 1, 'N', 15, 3, 3), colonna("TOTCOS", "Costo", 80, 1, 'N', 15, 2, -1),
             colonna("PESO", "Peso", 60, 1, 'N', 9, 4, 3), colonna("QTA", "Qtà", 80, 2, 'N', 15, 6, 4),
             colonna("COSTO", "Costo", 80, 2, 'N', 15, 4, 4)},
            g);
        g->setGridModel(m->anteprima);
        g->setBands(
            {{QStringLiteral("Dettaglio Documento")}, {QStringLiteral("TOTALE")}, {QStringLiteral("Valore unitario")}});
        g->setMinimumHeight(150);
        g->setMaximumHeight(200);
        // The preview takes no keyboard focus, so it stays out of the way of moving from field to
        // field; it answers to the mouse alone.
        g->setFocusPolicy(Qt::NoFocus);
        QObject::connect(g, &QAbstractItemView::clicked, this, [this] {
            if (!Nel_corpo())
                Vai_al_corpo(true);
        });
        f->addRow(g);
    }
    // Runs on each change of the selected cost basis, also one made by code. Carica_scheda
    // therefore blocks the signals while it shows the basis of a stored sheet.
    QObject::connect(CB_COSTO, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0)
            return;
        // Before the explosion there are no lines to value, so only the basis is stored, held
        // within the range of known ones.
        if (!m->sviluppate) {
            // Kept for the explosion to come.
            m->scheda.base = std::clamp(i, int(Costo_ultimo), int(Costo_distinta));
            return;
        }
        const Passo_righe_scheda passo(SB_INFO, QStringLiteral(" Calcolo costo in corso ..."));
        // With lines present the new basis is applied to the sheet, and the buffer is then
        // rewritten so that grid, totals and preview show the new costs.
        m->scheda.Applica_base(i);
        Righe_in_buffer();
    });

    auto [altri, fa] = Pagina_interna("TS_ALTRI", "Altri Dati");
    for (int i = 0; i < 3; ++i)
        ED_NOTE[i] = Riga_testo(fa, altri, ("ED_NOTE" + std::to_string(i + 1)).c_str(), i == 0 ? " Note " : "", 40);
    for (int i = 0; i < 12; ++i)
        ED_MEZZO[i] = Riga_testo(fa, altri, ("ED_MEZZO" + std::to_string(i + 1)).c_str(),
                                 i == 0 ? " Mezzi di Protezione " : "", 25);
    ED_ADDCON = Riga_testo(fa, altri, "ED_ADDCON", " Addetto al Controllo ", 30);
    ED_ADDPRO = Riga_testo(fa, altri, "ED_ADDPRO", " Addetto alla Produzione ", 30);
    auto *mezzi = new ui::ToolButton(QStringLiteral(" F5 - Carica Mezzi di Protezione di default"), altri,
                                     QStringLiteral("BTR_MEZZIPRO"));
    auto *pulizia = new ui::ToolButton(QStringLiteral(" F6 - Pulizia"), altri, QStringLiteral("BTR_PULIZIA"));
    fa->addRow(mezzi, pulizia);
    QObject::connect(mezzi, &QAbstractButton::clicked, this, [this] { BTR_MEZZIPROClick(); });
    QObject::connect(pulizia, &QAbstractButton::clicked, this, [this] { BTR_PULIZIAClick(); });
    Pagina_dati()->addWidget(dxTE_DOCUMENTO, 1);

    DBG_ORD = new DocumentLineGrid(TS_CORPO, QStringLiteral("DBG_ORD"));
    auto numero = [g = DBG_ORD](const char *campo, const char *titolo, int larghezza, int dec, int banda,
                                bool denaro = false) {
        ui::GridColumn c = g->Colonna(campo, titolo, larghezza, 'N', dec);
        c.band = banda;
        // The value is read through its text, trimmed, so an empty cell counts as 0 and is shown
        // blank. The settings are captured by value because the column outlives this helper.
        c.getText = [dec, denaro](const QVariant &v) {
            const double x = v.toString().trimmed().toDouble();
            return denaro ? testoSchedaImporto(x) : testoSchedaNumero(x, dec);
        };
        return c;
    };
    auto testo = [g = DBG_ORD](const char *campo, const char *titolo, int larghezza, int banda) {
        ui::GridColumn c = g->Colonna(campo, titolo, larghezza);
        c.band = banda;
        return c;
    };
    // These two columns are never shown. The cell colours ask for ELIMINATO by name to mark a
    // deleted line.
    ui::GridColumn punta = numero("PUNTA", "PUNTA", 40, 0, 6), eliminato = numero("ELIMINATO", "ELIMINATO", 20, 0, 6);
    punta.visible = eliminato.visible = false;
    // The positions matter: nextColumn relies on the code being column 0, the description 1 and
    // the stock mark 5. A column inserted among the first six means changing those numbers too.
    DBG_ORD->setColumns({testo("PRODOTTO", "Prodotto", 120, 0),
                         testo("DESC", "Descrizione", 240, 1),
                         numero("QTA", "unitaria", 80, 3, 2),
                         numero("QTAOCC", "totale", 80, 3, 2),
                         numero("QTADIS", "giacenza", 80, 3, 2),
                         testo("CHECK", "C", 24, 2),
                         numero("PESO", "Peso", 60, 3, 3),
                         numero("COSTO", "unitario", 80, 4, 4),
                         numero("TOTCOS", "totale", 80, 2, 4, true),
                         numero("TCULT", "Ultimo", 80, 2, 5, true),
                         numero("TCMED", "Medio", 80, 2, 5, true),
                         numero("TCORD", "Ordinato", 80, 2, 5, true),
                         numero("TCOLD", "Precedente", 80, 2, 5, true),
                         numero("TCCOM", "Componente", 80, 2, 5, true),
                         numero("COSTO_ULT", "Ultimo", 80, 4, 6),
                         numero("COS_MED_PO", "Medio", 80, 4, 6),
                         numero("COSTO_ORD", "Ordinato", 80, 4, 6),
                         numero("COSTO_OLD", "Precedente", 80, 4, 6),
                         numero("COSTOCOM", "Componente", 80, 4, 6),
                         punta,
                         eliminato});
    DBG_ORD->setBands({{QStringLiteral("Codici di Magazzino"), true},
                       {QString()},
                       {QStringLiteral("QUANTITA'")},
                       {QStringLiteral("%")},
                       {QStringLiteral("COSTO")},
                       {QStringLiteral(" Totale per Costo")},
                       {QStringLiteral(" Costo Unitario")}});
    DBG_ORD->removable = false;
    DBG_ORD->currentCellColor = ui::bgrColor(0xC0DCC0);
    DBG_ORD->onEditorKey = [this](QChar &tasto) {
        // A text column takes the key as it is; a numeric one goes through the decimal filter. The
        // index is tested first because the grid may have no current cell, which gives column -1.
        const int c = DBG_ORD->currentIndex().column();
        const auto &colonne = DBG_ORD->gridModel()->columns();
        if (c >= 0 && size_t(c) < colonne.size() && colonne[size_t(c)].type != 'N')
            return true;
        return Filtro_tasti_decimali(DBG_ORD, tasto);
    };
    // Record numbers start at 1 and the lines at 0: record r of the buffer is righe[r - 1]. This
    // holds because Righe_in_buffer writes one record for each line in the same order, deleted
    // lines included. The other handlers of the grid rest on the same rule.
    DBG_ORD->canEdit = [this](uint32_t r, const QString &campo) {
        const auto &righe = m->scheda.righe;
        if (!m->scheda.Abilitata() || r == 0 || r > righe.size())
            return false;
        const Riga_scheda_produzione &riga = righe[r - 1];
        if (riga.eliminato)
            return false;
        // A descriptive or blank line: its code and description only.
        if (campo == u"PRODOTTO" || campo == u"DESC")
            return true;
        // The quantities and the cost are open only on a line that has an article. Columns such as
        // stock, weight and the totals are results, so they stay closed on every line.
        if (riga.Descrittiva() || riga.Vuota())
            return false;
        return campo == u"QTA" || campo == u"QTAOCC" || campo == u"COSTO";
    };
    DBG_ORD->Controlla = [this](uint32_t r, const QString &campo, QString &testo) {
        return Controlla_cella(r, campo, testo);
    };
    // Enter on an empty code, or an empty description of a line without
    // code, opens the articles list.
    DBG_ORD->Controllo_su_invio = [this](uint32_t r, const QString &campo) {
        const auto &righe = m->scheda.righe;
        if (r == 0 || r > righe.size() || !m->scheda.Abilitata() || righe[r - 1].eliminato)
            return false;
        return campo == u"PRODOTTO" || (campo == u"DESC" && righe[r - 1].codice.isEmpty());
    };
    // After the stock mark, or the description of a descriptive line: the
    // code of the next line.
    DBG_ORD->nextColumn = [this](uint32_t r, int colonna) {
        const auto &righe = m->scheda.righe;
        // Tested against the range first: the grid may ask about a record that has no line behind
        // it yet.
        const bool descrittiva = r >= 1 && r <= righe.size() && righe[r - 1].Descrittiva();
        if (colonna >= 5 || (descrittiva && colonna >= 1))
            return 0;
        return -1;
    };
    // A line appended by Enter past the last one is a blank line of the sheet.
    DBG_ORD->newRow = [this](Table &) { m->scheda.righe.emplace_back(); };
    // The order of the tests sets the priority. A deleted line has its colour in all its cells;
    // otherwise only the stock cell is coloured, a negative stock coming before the mark in CHECK.
    // An invalid QColor means no colour of its own.
    DBG_ORD->cellColor = [](const QString &campo, const std::function<QVariant(const QString &)> &v) {
        if (v(QStringLiteral("ELIMINATO")).toString().trimmed().toInt() == 1)
            return ui::bgrColor(0xCAD5FB);
        if (campo == u"QTADIS") {
            if (v(QStringLiteral("QTADIS")).toString().trimmed().toDouble() < 0)
                return ui::bgrColor(0xA4A4FF);
            const QString c = v(QStringLiteral("CHECK")).toString().trimmed();
            if (c == u"*")
                return ui::bgrColor(0xA6FFFF);
            if (c == u"S")
                return ui::bgrColor(0xD8E9D8);
        }
        return QColor();
    };
    DBG_ORD->onRecordChanged = [this](uint32_t) { Mostra_info(); };

    // The information group beside the grid.
    auto *corpo = new QHBoxLayout();
    corpo->addWidget(DBG_ORD, 1);
    auto *info = new QGroupBox(TS_CORPO);
    info->setObjectName(QStringLiteral("LMDGB_INFO"));
    LMDGB_INFO = info;
    auto *gi = new QGridLayout(info);
    // Name and caption of each figure. The names are how Etichetta_info finds the labels again, so
    // a name changed here must be changed in Mostra_info too.
    const std::pair<const char *, const char *> voci[] = {{"LB_I_DESC", ""},
                                                          {"LB_I_ELIMINATO", ""},
                                                          {"LB_I_ALTCODICE", "Alternativo"},
                                                          {"LB_I_ALTDESC", ""},
                                                          {"LB_I_ALTGIAC", "Giacenza alternativo"},
                                                          {"LB_I_ALTSCORTA", "Scorta alternativo"},
                                                          {"LB_I_QTA", "Qtà unitaria"},
                                                          {"LB_I_QTAOCC", "Qtà totale"},
                                                          {"LB_I_GIACENZA", "Giacenza"},
                                                          {"LB_I_DIFFERENZA", "Differenza"},
                                                          {"LB_I_SCORTA", "Scorta Minima"},
                                                          {"LB_I_DIFFERENZA2", "Differenza"},
                                                          {"LB_I_TOTQTA", "Quantità"},
                                                          {"LB_I_COSTOUNI", "Costo unitario"},
                                                          {"LB_I_COSTOTOT", "Costo totale"},
                                                          {"LB_I_RIGA", "Numero riga"}};
    int riga_info = 0;
    for (const auto &[nome, titolo] : voci) {
        auto *l = new QLabel(info);
        l->setObjectName(QString::fromLatin1(nome));
        l->setMinimumWidth(110);
        // With a caption the figure stands to its right in the second column. Without one it is
        // free text, such as a description, and takes both columns and wraps.
        if (*titolo) {
            gi->addWidget(new QLabel(QString::fromUtf8(titolo), info), riga_info, 0);
            gi->addWidget(l, riga_info, 1);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        } else {
            gi->addWidget(l, riga_info, 0, 1, 2);
            l->setWordWrap(true);
        }
        ++riga_info;
    }
    // The stretch goes to the empty row after the last figure, which keeps the figures together at
    // the top.
    gi->setRowStretch(riga_info, 1);
    info->setMaximumWidth(300);
    corpo->addWidget(info);
    Pagina_corpo()->addLayout(corpo, 1);
    LB_D_TOTALE = new QLabel(TS_CORPO);
    LB_D_TOTALE->setObjectName(QStringLiteral("LB_D_TOTALE"));
    Pagina_corpo()->addWidget(LB_D_TOTALE);
    // The entries of the base form are dropped, and the menu is filled with the keys this sheet
    // handles in Tasto_righe and Tasto_ctrl_righe_scheda.
    MENU_RIGHE->clear();
    Voce_menu(QStringLiteral("MENU_01"), QStringLiteral("CTRL+INS - Inserimento Riga"), Qt::Key_Insert,
              Qt::ControlModifier);
    Voce_menu(QStringLiteral("MENU_02"), QStringLiteral("DEL/CANCEL - Elimina Riga"), Qt::Key_Delete);
    Voce_menu(QStringLiteral("MENU_03"), QStringLiteral("CTRL+DEL/CANCEL - Elimina fisicamente la Riga"),
              Qt::Key_Delete, Qt::ControlModifier);
    Voce_menu(QStringLiteral("MENU_04"), QStringLiteral("F9 - Ritorna nella Pagina Principale"), Qt::Key_F9);
    Voce_menu(QStringLiteral("MENU_05"), QStringLiteral("CTRL+A - Ricerca gli Articoli Alternativi"), Qt::Key_A,
              Qt::ControlModifier);
    Voce_menu(QStringLiteral("MENU_06"), QStringLiteral("CTRL + R - Storico dei Costi Medi"), Qt::Key_R,
              Qt::ControlModifier);
    MENU_RIGHE->addAction(QStringLiteral("ESC - Annulla"))->setObjectName(QStringLiteral("ESCAnnulla1"));
    ui::onDoubleClick(
        SB_INFO, [this] { SB_INFODblClick(); }, false);
    // On a loaded sheet the packaged quantity is revealed by a click.
    ui::onEvent(LB_D_QTAUTI, QEvent::MouseButtonPress, [this] {
        // A new sheet has nothing packaged, so the click has no effect there. Visibility counts
        // later: Testata_in_scheda takes the packaged quantity from the field only when it is
        // visible.
        if (m->scheda.Caricata()) {
            AE_QTAUTI->setVisible(true);
            AE_QTAUTI->setFocus();
        }
    });
    ui::onDoubleClick(
        iconaDisegnoScheda(AE_NUMERO, "IM_SCHEDA"), [this] { Disegna(false); }, false);
    ui::onDoubleClick(
        iconaDisegnoScheda(ME_DATA, "IM_MOVIMENTI"), [this] { Disegna(true); }, false);
}

void TFM_GESSCP::Disegna(bool movimenti)
{
    // Only a template loaded from the models area; the form is cleared after.
    Stato &s = *m;
    // The flag is true only after a template was loaded by Apri_tabelle. A disabled tool bar means
    // that a save is running, and the designer must not start in the middle of it.
    if (!(movimenti ? s.modello_movimenti : s.modello_scheda) || !TB_TASTI->isEnabled())
        return;
    if (movimenti) {
        Disegna_movimenti_scheda(s.movimenti_stampa, this);
        Azzera_variabili(true);
        return;
    }
    // The sheet's data as its print has them: the company, the lines, the
    // sheet's record (the loaded one, else the first) and each line's
    // article.
    Scheda_produzione &sc = s.scheda;
    report::Report &r = s.scheda_stampa;
    // Opened for this call alone and declared before the pipelines that read them, so they are
    // destroyed after those. If the company cannot be opened, azienda stays null and the designer
    // opens without it.
    Tabella ditta(QStringLiteral("DITTA")), catalogo(QStringLiteral("TABM2"));
    std::unique_ptr<report::Pipeline> azienda;
    if (Apri_archivi(false, {&ditta}, {}, catalogo, false)) {
        ditta.GoTop();
        azienda = report::tablePipeline(QStringLiteral("PP_DITTA"), ditta, true);
    }
    // The grid is detached first so that it does not follow the record pointer while the buffer is
    // rewritten and read by the designer.
    DBG_ORD->attachTable(nullptr);
    Righe_in_buffer();
    s.buffer.GoTop();
    auto righe = report::tablePipeline(QStringLiteral("PP_STAMPA"), s.buffer);
    s.produzio.Refresh();
    // The seek needs the index by number and date. Its key is the number in six places followed by
    // the date as year, month and day, and both parts must match.
    s.produzio.SetOrder(1);
    if (!sc.Caricata() ||
        !s.produzio.Seek(Numero_con_spazi(sc.numero, 6) + sc.data.toString(QStringLiteral("yyyyMMdd"))))
        s.produzio.GoTop();
    auto testata = report::tablePipeline(QStringLiteral("PP_PRODUZIO"), s.produzio, true);
    auto articolo = report::tablePipeline(QStringLiteral("PP_ARTICOLI"), s.articoli, true);
    Tabella &b = s.buffer, &a = s.articoli;
    report::Pipeline *pa = articolo.get();
    // Called as the rows advance: it moves the article table to the record noted in the line, so
    // that article fields printed beside a line are its own. Lines without a usable record or
    // code, and descriptive ones (code .3), switch the article source off; otherwise they would
    // show the article of an earlier line.
    righe->traversal = [&b, &a, pa](report::Pipeline &) {
        const uint32_t rec = uint32_t(std::max(0, b.GetInteger("RECART")));
        const QString codice = b.GetTrimString("PRODOTTO");
        pa->enabled = rec > 0 && rec <= a.RecCount() && !codice.isEmpty() && codice != u".3";
        if (pa->enabled)
            a.Go(rec);
    };
    const std::vector<report::Pipeline *> dati{azienda.get(), righe.get(), testata.get(), articolo.get()};
    // The company may be missing, so null entries are skipped here and at the detaching.
    for (report::Pipeline *p : dati)
        if (p)
            r.attach(p);
    r.layout().tag = s.tipo_stampa == 1 ? 0 : 1;
    r.showDesigner(true);
    // The pipelines are local and the report is not: they must be off it before this function
    // returns, or it would keep pointers to destroyed objects.
    for (report::Pipeline *p : dati)
        if (p)
            r.detach(p);
    Azzera_variabili(true);
}

TFM_GESSCP::~TFM_GESSCP()
{
    // The global pointer is cleared only if it still names this form, so a newer form that has
    // taken its place stays reachable.
    if (FM_GESSCP == this)
        FM_GESSCP = nullptr;
}

Scheda_produzione &TFM_GESSCP::Scheda()
{
    return m->scheda;
}

Tabella &TFM_GESSCP::Buffer()
{
    return m->buffer;
}

ui::WorkGrid *TFM_GESSCP::Griglia() const
{
    return DBG_ORD;
}

bool TFM_GESSCP::Crea_tabelle_lavoro()
{
    // These names are shared with the writes in Righe_in_buffer, with the columns of DBG_ORD and
    // with the fields of the print layouts. A new figure needs its field here, its write there and
    // then its column.
    return Apri_tabella_lavoro(
        m->buffer, QStringLiteral("_PRODUMO.DBF"),
        {{"PRODOTTO", 'C', 20, 0},  {"DESC", 'C', 60, 0},      {"QTA", 'N', 16, 6},       {"QTAOCC", 'N', 16, 3},
         {"QTADIS", 'N', 16, 3},    {"CHECK", 'C', 1, 0},      {"PESO", 'N', 10, 3},      {"COSTO", 'N', 16, 4},
         {"TOTCOS", 'N', 16, 2},    {"TCULT", 'N', 16, 2},     {"TCMED", 'N', 16, 2},     {"TCORD", 'N', 16, 2},
         {"TCOLD", 'N', 16, 2},     {"TCCOM", 'N', 16, 2},     {"COSTO_ULT", 'N', 16, 4}, {"COS_MED_PO", 'N', 16, 4},
         {"COSTO_ORD", 'N', 16, 4}, {"COSTO_OLD", 'N', 16, 4}, {"COSTOCOM", 'N', 16, 4},  {"QTADIF", 'N', 16, 3},
         {"SCORTA", 'N', 16, 3},    {"RECART", 'N', 10, 0},    {"PUNTA", 'N', 10, 0},     {"ELIMINATO", 'N', 1, 0}});
}

bool TFM_GESSCP::Apri_tabelle()
{
    Stato &s = *m;
    // The sheet opens its own tables first; the form's tables follow, and a failure of either
    // leaves the form unopened.
    if (!s.scheda.Apri(true))
        return false;
    if (!Apri_archivi(false, {&s.articoli, &s.produzio, &s.tab_mag, &s.depositi}, {}, s.catalogo, true))
        return false;
    s.aperte = true;
    // The closing also covers the work buffer. The lambda holds a plain pointer to the state,
    // which has to be alive when the closing runs.
    Alla_chiusura(DBG_ORD, [st = m.get()] {
        for (Tabella *t : {&st->articoli, &st->produzio, &st->tab_mag, &st->depositi, &st->buffer})
            t->Close();
        st->aperte = false;
    });
    // The position in these lists is what the sheet stores: Testata_in_scheda takes the current
    // index as the deposit, and Carica_scheda sets it back as the index.
    Elenco_depositi(s.depositi, {CB_DEPENTRATA, CB_DEPUSCITA});
    // The templates that exist replace the built-in layouts.
    if (const QString t = File_modello_stampa(QStringLiteral("Scheda produzione.RTM"), false); !t.isEmpty())
        s.modello_scheda = s.scheda_stampa.loadFromFile(t);
    if (const QString t = File_modello_stampa(QStringLiteral("Scheda produzione lista.RTM"), false); !t.isEmpty())
        s.modello_lista = s.lista_stampa.loadFromFile(t);
    s.modello_movimenti =
        Carica_modello_movimenti_scheda(s.movimenti_stampa, QStringLiteral("Scheda produzione movimenti.RTM"));
    s.tipo_stampa = 1;
    // The deposits only when they are on.
    for (QWidget *w : {static_cast<QWidget *>(CB_DEPENTRATA), static_cast<QWidget *>(CB_DEPUSCITA)}) {
        // Field and label are hidden together; the label is found through the form layout, which
        // may have none for the row.
        w->setVisible(s.scheda.depositi);
        if (QWidget *l = s.modulo ? s.modulo->labelForField(w) : nullptr)
            l->setVisible(s.scheda.depositi);
    }
    return true;
}

// Brings the form back to a new, empty sheet; the argument is not used. It follows saves,
// deletions, F4, a closed designer and a failed load, so whatever a loaded sheet locks or hides
// has to be undone here.
void TFM_GESSCP::Azzera_variabili(bool)
{
    Stato &s = *m;
    // The grid lets go of the table before the lines and the buffer are emptied under it.
    DBG_ORD->attachTable(nullptr);
    s.scheda.Nuova();
    s.sviluppate = false;
    // The reset may come while the work table is not open.
    if (s.buffer.IsOpen())
        s.buffer.Zap();
    Pulisci_campi(ME_DATA, true, true);
    RB_ANNCHI->setChecked(false);
    LB_D_TOTALE->clear();
    Mostra_anteprima();
    // The same fields that Carica_scheda locks. A field added to one of the lists belongs in the
    // other, or it would stay locked on the next new sheet.
    for (QWidget *w : std::initializer_list<QWidget *>{AE_NUMERO, ME_DATA, ED_CODICE, AE_QTA, CB_COSTO, CB_DEPENTRATA,
                                                       CB_DEPUSCITA, BTR_NUMERO, BTR_CODICE, AE_COMMESSA, BTR_COMMESSA})
        w->setEnabled(true);
    AE_QTAUTI->setVisible(false);
    s.tab_mag.Refresh();
    s.tab_mag.Go(1);
    // The first record of the table holds the last number used: 41 there shows 42 as available,
    // and a table without records shows 1. It is only shown here; the sheet's own confirmation
    // reports the number it stores.
    const int prossimo = s.tab_mag.Eof() ? 1 : s.tab_mag.GetInteger("N_PRODUZ") + 1;
    Stato_nuovo(DBG_ORD, s.buffer,
                QStringLiteral(" Inserimento. N° Scheda disponibile : ") + QString::number(prossimo));
    // Stato_nuovo is given the grid and its buffer, so the grid is detached once more: on the
    // header page an attached table would be taken for a return from the lines.
    DBG_ORD->attachTable(nullptr);
    TB_ABILITA->setVisible(false);
    TB_LISTA->setVisible(false);
    TB_ATTIVASTAMPA->setVisible(true);
    ED_CODICE->setFocus();
}

bool TFM_GESSCP::Righe_presenti()
{
    return !m->scheda.righe.empty();
}

// Rewrites the whole work table from the lines. Without an argument every line is written, deleted
// ones too, which keeps record r equal to righe[r - 1]. With da_stampare only active lines are
// written; that equality is then lost, so the grid must not be used again until the buffer has
// been rewritten.
void TFM_GESSCP::Righe_in_buffer(const std::vector<Riga_scheda_produzione> *da_stampare)
{
    Stato &s = *m;
    // Remembered so that the grid is attached again only if it was before. Detaching it also
    // spares it a reaction to each appended record.
    const bool attaccata = DBG_ORD->table() != nullptr;
    const bool solo_attive = da_stampare != nullptr;
    DBG_ORD->attachTable(nullptr);
    s.buffer.Zap();
    for (const Riga_scheda_produzione &r : da_stampare ? *da_stampare : s.scheda.righe) {
        if (solo_attive && !r.Attiva())
            continue;
        s.buffer.AppendBlank();
        s.buffer.ReplaceString("PRODOTTO", r.codice);
        s.buffer.ReplaceString("DESC", r.descrizione);
        s.buffer.ReplaceDouble("QTA", r.qta);
        s.buffer.ReplaceDouble("QTAOCC", r.qtaocc);
        s.buffer.ReplaceDouble("QTADIS", r.qtadis);
        s.buffer.ReplaceString("CHECK", r.check);
        s.buffer.ReplaceDouble("PESO", r.peso);
        s.buffer.ReplaceDouble("COSTO", r.costo);
        s.buffer.ReplaceDouble("TOTCOS", r.totcos);
        // Pairs of field and value for the five bases of the cost, first the line totals and then
        // the unit costs, written in one loop.
        for (auto [campo, v] :
             {std::pair{"TCULT", r.tcult}, std::pair{"TCMED", r.tcmed}, std::pair{"TCORD", r.tcord},
              std::pair{"TCOLD", r.tcold}, std::pair{"TCCOM", r.tccom}, std::pair{"COSTO_ULT", r.costo_ult},
              std::pair{"COS_MED_PO", r.cos_med_po}, std::pair{"COSTO_ORD", r.costo_ord},
              std::pair{"COSTO_OLD", r.costo_old}, std::pair{"COSTOCOM", r.costocom}})
            s.buffer.ReplaceDouble(campo, v);
        s.buffer.ReplaceLong("PUNTA", r.punta);
        s.buffer.ReplaceLong("ELIMINATO", r.eliminato ? 1 : 0);
        s.buffer.ReplaceDouble("QTADIF", r.qtadif);
        s.buffer.ReplaceDouble("SCORTA", r.scorta);
        s.buffer.ReplaceLong("RECART", r.recart);
        s.buffer.Commit();
    }
    if (attaccata)
        DBG_ORD->attachTable(&s.buffer);
    // The totals come from the sheet, not from the buffer, so they hold for a partial buffer as
    // well.
    Mostra_totali();
    // With the grid on, the information group follows its current line. With it off, the header
    // page is showing and the preview is refreshed, except for a print, whose lines are a copy and
    // not those of the sheet.
    if (attaccata)
        Mostra_info();
    else if (!solo_attive)
        Mostra_anteprima();
}

QLabel *TFM_GESSCP::Etichetta_info(const QString &nome) const
{
    return LMDGB_INFO->findChild<QLabel *>(nome);
}

void TFM_GESSCP::Mostra_info()
{
    const Scheda_produzione &sc = m->scheda;
    if (!DBG_ORD->table())
        return;
    // An empty grid has no current row, hence -1.
    const int riga = DBG_ORD->rowCount() > 0 ? DBG_ORD->currentIndex().row() : -1;
    const uint32_t r = DBG_ORD->currentRecNo();
    const auto metti = [this](const char *nome, const QString &t) {
        if (QLabel *l = Etichetta_info(QString::fromLatin1(nome)))
            l->setText(t);
    };
    const auto numero = [](double v) { return testoSchedaNumero(v, 3); };
    // Emptied first, because the figures below are filled only in part: a line without an
    // alternative, or no line at all, must not keep the texts of the one shown before.
    for (const char *n :
         {"LB_I_DESC", "LB_I_ELIMINATO", "LB_I_ALTCODICE", "LB_I_ALTDESC", "LB_I_ALTGIAC", "LB_I_ALTSCORTA", "LB_I_QTA",
          "LB_I_QTAOCC", "LB_I_GIACENZA", "LB_I_DIFFERENZA", "LB_I_SCORTA", "LB_I_DIFFERENZA2", "LB_I_RIGA"})
        metti(n, QString());
    // The totals belong to the sheet and are shown even when there is no line. The quantity is the
    // one of the header in condisfor mode, else the sum over the lines.
    metti("LB_I_TOTQTA", numero(sc.condisfor ? sc.quantita : sc.totale_quantita));
    metti("LB_I_COSTOUNI", testoSchedaNumero(sc.Costo_unitario(), 4));
    metti("LB_I_COSTOTOT", testoSchedaImporto(sc.totale_costo));
    m->riga_info = riga;
    if (r == 0 || r > sc.righe.size())
        return;
    const Riga_scheda_produzione &l = sc.righe[r - 1];
    metti("LB_I_DESC", l.descrizione);
    if (l.eliminato)
        metti("LB_I_ELIMINATO", QStringLiteral("**** ELIMINATO ****"));
    Scheda_produzione::Alternativo alt;
    if (m->scheda.Primo_alternativo(l.codice, alt)) {
        metti("LB_I_ALTCODICE", alt.codice);
        metti("LB_I_ALTDESC", alt.descrizione);
        metti("LB_I_ALTGIAC", numero(alt.giacenza));
        metti("LB_I_ALTSCORTA", numero(alt.scorta));
    }
    coloreGiacenzaScheda(Etichetta_info(QStringLiteral("LB_I_ALTGIAC")), alt.giacenza);
    metti("LB_I_QTA", numero(l.qta));
    metti("LB_I_QTAOCC", numero(l.qtaocc));
    metti("LB_I_GIACENZA", numero(l.qtadis));
    // With 100 in stock, 80 needed and a minimum of 30, this difference is 20 and the one after
    // the minimum stock is -10, so the two figures get different colours.
    metti("LB_I_DIFFERENZA", numero(l.qtadis - l.qtaocc));
    metti("LB_I_SCORTA", numero(l.scorta));
    metti("LB_I_DIFFERENZA2", numero(l.qtadis - l.qtaocc - l.scorta));
    coloreGiacenzaScheda(Etichetta_info(QStringLiteral("LB_I_GIACENZA")), l.qtadis);
    coloreGiacenzaScheda(Etichetta_info(QStringLiteral("LB_I_DIFFERENZA")), l.qtadis - l.qtaocc);
    coloreGiacenzaScheda(Etichetta_info(QStringLiteral("LB_I_DIFFERENZA2")), l.qtadis - l.qtaocc - l.scorta);
    // A blank line without a reference is a new one; for the others the row is counted from 1,
    // each number in a width of four.
    metti("LB_I_RIGA", l.Vuota() && l.punta == 0
                           ? QStringLiteral("Nuovo")
                           : QStringLiteral("%1 di %2").arg(riga + 1, 4).arg(DBG_ORD->rowCount(), 4));
}

void TFM_GESSCP::Mostra_anteprima()
{
    std::vector<ui::RowsetModel::Row> righe;
    for (const Riga_scheda_produzione &r : m->scheda.righe) {
        // Deleted and blank lines are passed over and do not count towards the eleven. The limit
        // is tested before adding, so a twelfth line ends the loop.
        if (!r.Attiva() || r.Vuota())
            continue;
        if (righe.size() == 11)
            break;
        righe.push_back(
            {uint32_t(righe.size() + 1), {r.codice, r.descrizione, r.qtaocc, r.totcos, r.peso, r.qta, r.costo}});
    }
    m->anteprima->setRows(std::move(righe));
}

void TFM_GESSCP::Mostra_totali()
{
    const Scheda_produzione &sc = m->scheda;
    LB_D_TOTALE->setText(QStringLiteral("Quantità : ") + testoSchedaNumero(sc.totale_quantita, 3) +
                         QStringLiteral("   Costo unitario : ") + testoSchedaNumero(sc.Costo_unitario(), 4) +
                         QStringLiteral("   Costo totale : ") + testoSchedaImporto(sc.totale_costo));
}

void TFM_GESSCP::Testata_in_scheda()
{
    Scheda_produzione &sc = m->scheda;
    // A stored sheet keeps its number whatever the field says; for a new one the typed number is
    // taken, 0 when empty.
    if (!sc.Caricata())
        sc.numero = int(AE_NUMERO->value());
    sc.data = ME_DATA->date();
    sc.sigla = ED_SIGLA->text().trimmed().toUpper();
    sc.chiusa = RB_ANNCHI->isChecked();
    // Hidden, the field was not offered for input, so the quantity already in the sheet stays as
    // it is.
    if (AE_QTAUTI->isVisible())
        sc.qtauti = AE_QTAUTI->value();
    // A list without a choice has index -1, which is stored as 0.
    sc.deposito_carico = std::max(0, CB_DEPENTRATA->currentIndex());
    sc.deposito_scarico = std::max(0, CB_DEPUSCITA->currentIndex());
    for (int i = 0; i < 3; ++i)
        sc.note[size_t(i)] = ED_NOTE[i]->text().trimmed();
    for (int i = 0; i < 12; ++i)
        sc.mezzi[size_t(i)] = ED_MEZZO[i]->text().trimmed();
    sc.addcon = ED_ADDCON->text().trimmed();
    sc.addpro = ED_ADDPRO->text().trimmed();
    if (sc.Abilitata())
        sc.commessa = std::max(0, int(AE_COMMESSA->value()));
    // With the lines present a new quantity has to reach each of them, so the sheet recalculates.
    // Before the explosion the quantity is only noted. On a locked sheet neither the job nor the
    // quantity is touched.
    if (sc.Abilitata() && m->sviluppate) {
        const Passo_righe_scheda passo(SB_INFO, QStringLiteral(" Calcolo quantità in corso ..."));
        sc.Ricalcola_quantita(AE_QTA->value());
    } else if (sc.Abilitata())
        sc.quantita = AE_QTA->value();
}

bool TFM_GESSCP::Dati_Prodotto(uint32_t rec)
{
    Scheda_produzione &sc = m->scheda;
    DBG_ORD->attachTable(nullptr);
    // Cleared before the choice, so that the new product is exploded on the next entry into the
    // lines, whether or not this call succeeds.
    m->sviluppate = false;
    const bool ok = sc.Scegli_prodotto(rec);
    Righe_in_buffer();
    // The fields are filled from the sheet even when the choice failed, so the page shows the
    // product the sheet really holds. The protective equipment comes with the product and replaces
    // what was typed.
    LB_D_DESCPRO->setText(sc.descrizione_prodotto);
    LB_D_FATTORE->setText(testoFattoreScheda(sc.fattore));
    ED_CODICE->setText(sc.prodotto);
    for (int i = 0; i < 12; ++i)
        ED_MEZZO[i]->setText(sc.mezzi[size_t(i)]);
    return ok;
}

void TFM_GESSCP::BTR_CODICEClick()
{
    Tabella &a = m->articoli;
    const int r = Apri_lista_articoli(a, {.codice = ED_CODICE->text().trimmed().toUpper()});
    // With nothing chosen, r is not above 0 and a product already set is left alone. With none
    // set, Dati_Prodotto runs all the same, so that the fields are brought in line with the sheet.
    if (r > 0 || m->scheda.prodotto.isEmpty())
        Dati_Prodotto(uint32_t(std::abs(r)));
    ED_CODICE->setFocus();
}

void TFM_GESSCP::BTR_NUMEROClick()
{
    // A loaded sheet must be cleared before another is looked up.
    if (m->scheda.Caricata())
        return;
    Tabella &t = m->produzio;
    if (Apri_lista_schede_produzione(t, &m->articoli, 1, true, {}, {}) > 0) {
        // The list leaves the table on the chosen record, and number and date are read from there;
        // together they identify the sheet.
        Carica_scheda(t.GetInteger("NUMERO"), t.GetDate("DATA"));
        return;
    }
    ED_CODICE->setFocus();
}

void TFM_GESSCP::BTR_MEZZIPROClick()
{
    const QString file = QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("MezziProtezione.ini"));
    const std::filesystem::path percorso = file.toStdString();
    // An existing file wins, so equipment changed in it is what F5 loads. Otherwise the built-in
    // list is shown and written to the file, which the next F5 then reads.
    if (QFile::exists(file)) {
        IniFile ini(percorso);
        for (int i = 0; i < 12; ++i)
            ED_MEZZO[i]->setText(ini.readString(QStringLiteral("Protezioni"), QString::number(i + 1)));
        return;
    }
    IniFile ini;
    ini.load(percorso);
    for (int i = 0; i < 12; ++i) {
        ED_MEZZO[i]->setText(mezziSchedaDefault()[i]);
        ini.writeString(QStringLiteral("Protezioni"), QString::number(i + 1), mezziSchedaDefault()[i]);
    }
    QString errore;
    if (!ini.save(&errore))
        Mostra_messaggio(errore);
}

void TFM_GESSCP::BTR_PULIZIAClick()
{
    for (QLineEdit *e : ED_MEZZO)
        e->clear();
}

void TFM_GESSCP::BTR_COMMESSAClick()
{
    QString descrizione;
    int trovata = 0;
    // The field and the sheet's job are set or emptied together. Uscita_campo compares the two to
    // tell whether a new number was typed, so a difference would start the search again.
    if (Cerca_commessa(std::max(0, int(AE_COMMESSA->value())), descrizione, trovata, true, nullptr) > 0 &&
        trovata > 0) {
        AE_COMMESSA->setValue(trovata);
        m->scheda.commessa = trovata;
    } else {
        AE_COMMESSA->clear();
        m->scheda.commessa = 0;
    }
    AE_COMMESSA->setFocus();
}

void TFM_GESSCP::SB_INFODblClick()
{
    // Cost mode and quantity mode in turn: the weights follow.
    Scheda_produzione &sc = m->scheda;
    // The mode also decides whether Lascia_corpo checks the formula and takes the quantity from
    // the lines, and which quantity Mostra_info and the list show.
    sc.condisfor = !sc.condisfor;
    sc.Calcola_pesi();
    Righe_in_buffer();
}

void TFM_GESSCP::TB_ABILITAClick()
{
    Scheda_produzione &sc = m->scheda;
    if (!sc.Caricata() || sc.Abilitata())
        return;
    // An administrator is not asked; anyone else needs the password. The test on Amministratore
    // comes first, so the question does not open for nothing.
    if (!Sessione_corrente().Amministratore &&
        !Richiesta_password_amministratore(
            QString(),
            QStringLiteral("ATTENZIONE !\n\nPer modificare i dati della scheda\nbisogna inputare la password."),
            PSW_AMMINISTRATORE, QString()))
        return;
    sc.Abilita();
    // Number, date and product stay locked: the first two are the key under which the sheet is
    // stored, and the lines belong to the third.
    for (QWidget *w :
         std::initializer_list<QWidget *>{AE_QTA, CB_COSTO, CB_DEPENTRATA, CB_DEPUSCITA, AE_COMMESSA, BTR_COMMESSA})
        w->setEnabled(true);
    TB_ABILITA->setVisible(false);
}

bool TFM_GESSCP::Carica_scheda(int numero, const QDate &data)
{
    Stato &s = *m;
    Scheda_produzione &sc = s.scheda;
    DBG_ORD->attachTable(nullptr);
    bool caricata = false;
    {
        // The block ends the step before the panel is written below. Its destructor puts the
        // earlier text back, which would otherwise cover the one that names the loaded sheet.
        const Passo_righe_scheda passo(SB_INFO, QStringLiteral(" Caricamento scheda in corso ..."));
        caricata = sc.Carica(numero, data);
    }
    if (!caricata) {
        Azzera_variabili(true);
        return false;
    }
    Caricato = true;
    // The stored lines count as exploded: entering the lines page shows them as saved instead of
    // building them again from the product.
    s.sviluppate = true;
    AE_NUMERO->setValue(sc.numero);
    ME_DATA->setDate(sc.data);
    ED_SIGLA->setText(sc.sigla);
    ED_CODICE->setText(sc.prodotto);
    LB_D_DESCPRO->setText(sc.descrizione_prodotto);
    LB_D_FATTORE->setText(testoFattoreScheda(sc.fattore));
    AE_QTA->setValue(sc.quantita);
    // Blocked because the handler of the list would apply the basis anew and replace the stored
    // costs with recalculated ones.
    CB_COSTO->blockSignals(true);
    CB_COSTO->setCurrentIndex(sc.base);
    CB_COSTO->blockSignals(false);
    CB_DEPENTRATA->setCurrentIndex(sc.deposito_carico);
    CB_DEPUSCITA->setCurrentIndex(sc.deposito_scarico);
    RB_ANNCHI->setChecked(sc.chiusa);
    if (sc.commessa > 0)
        AE_COMMESSA->setValue(sc.commessa);
    LB_D_QTAUTI->setText(testoSchedaNumero(sc.qtauti, 3));
    AE_QTAUTI->setValue(sc.qtauti);
    // What remains to be packaged: 100 produced and 60 packaged give 40, and nothing left gives an
    // empty label.
    LB_D_QTADIF->setText(testoSchedaNumero(sc.quantita - sc.qtauti, 3));
    LB_D_NUMCAR->setText(sc.movimento_carico ? QString::number(sc.movimento_carico) : QString());
    LB_D_NUMSCA->setText(sc.movimento_scarico ? QString::number(sc.movimento_scarico) : QString());
    for (int i = 0; i < 3; ++i)
        ED_NOTE[i]->setText(sc.note[size_t(i)]);
    for (int i = 0; i < 12; ++i)
        ED_MEZZO[i]->setText(sc.mezzi[size_t(i)]);
    ED_ADDCON->setText(sc.addcon);
    ED_ADDPRO->setText(sc.addpro);
    // A stored sheet opens locked. TB_ABILITAClick frees the quantity, the cost basis, the
    // deposits and the job; the others stay locked until the form is reset.
    for (QWidget *w : std::initializer_list<QWidget *>{AE_NUMERO, ME_DATA, ED_CODICE, AE_QTA, CB_COSTO, CB_DEPENTRATA,
                                                       CB_DEPUSCITA, BTR_NUMERO, BTR_CODICE, AE_COMMESSA, BTR_COMMESSA})
        w->setEnabled(false);
    Righe_in_buffer();
    Stato_pulsanti();
    SB_INFO->setPanelText(0, QStringLiteral(" Modifica Scheda n° ") + QString::number(sc.numero) +
                                 QStringLiteral(" del ") + sc.data.toString(QStringLiteral("dd.MM.yyyy")));
    ED_SIGLA->setFocus();
    return true;
}

void TFM_GESSCP::Stato_pulsanti()
{
    const Scheda_produzione &sc = m->scheda;
    const bool corpo = Nel_corpo();
    if (!corpo)
        Mostra_anteprima();
    TB_CONF->setVisible(!corpo);
    TB_PULIZIA->setVisible(!corpo);
    // A sheet can be deleted only when it is stored and nothing of it has been packaged. The
    // buttons follow the page and the state of the sheet, so this must run after either changes.
    TB_ELIMINA->setVisible(!corpo && sc.Caricata() && sc.qtauti == 0);
    TB_ABILITA->setVisible(!corpo && sc.Caricata() && !sc.Abilitata());
    TB_ATTIVASTAMPA->setVisible(!corpo);
    // The development list belongs to the lines of a sheet not yet stored.
    TB_LISTA->setVisible(corpo && !sc.Caricata());
    if (!corpo)
        SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
}

bool TFM_GESSCP::Puo_entrare_corpo()
{
    Stato &s = *m;
    Scheda_produzione &sc = s.scheda;
    // The header goes into the sheet first, since the explosion uses its quantity, cost basis and
    // deposits.
    Testata_in_scheda();
    // Lines already there are kept with the changes made to them; only a new product, or a sheet
    // whose lines are gone, is exploded.
    if (!s.sviluppate || sc.righe.empty()) {
        // The code in the field was changed without the product being chosen again. The old
        // product is dropped, so that its lines are not developed under the new code.
        if (ED_CODICE->text().trimmed().toUpper() != sc.prodotto)
            sc.prodotto.clear();
        bool sviluppata = false;
        {
            const Passo_righe_scheda passo(SB_INFO, QStringLiteral(" Sviluppo dettagli in corso ..."));
            sviluppata = sc.Esplodi();
        }
        if (!sviluppata) {
            // The sheet names the field at fault; without a name the product code gets the focus.
            // The page does not change.
            Focus(sc.campo_errore.isEmpty() ? QStringLiteral("ED_CODICE") : sc.campo_errore);
            return false;
        }
        s.sviluppate = true;
    }
    Righe_in_buffer();
    // Attached only once the buffer is complete; from here on the attached table also marks that
    // the lines are in use.
    DBG_ORD->attachTable(&s.buffer);
    TB_CONF->setVisible(false);
    TB_PULIZIA->setVisible(false);
    TB_ELIMINA->setVisible(false);
    TB_ABILITA->setVisible(false);
    TB_ATTIVASTAMPA->setVisible(false);
    TB_LISTA->setVisible(!sc.Caricata());
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
    DBG_ORD->goToRow(0, 0);
    return true;
}

bool TFM_GESSCP::Lascia_corpo()
{
    Scheda_produzione &sc = m->scheda;
    // A cell still being typed has not reached the sheet, so the page cannot be left yet.
    if (DBG_ORD->editorOpen())
        return false;
    int64_t somma = 0;
    double totale = 0;
    bool attive = false;
    for (const Riga_scheda_produzione &r : sc.righe)
        if (r.Attiva()) {
            attive = true;
            // The unit quantities are added as whole thousandths, which makes the comparison below
            // exact. The small addition keeps a product that falls just under its integer, such as
            // 249.9999999999999, from being cut to 249.
            somma += int64_t(r.qta * 1000 + 1e-9);
            totale += r.qtaocc;
        }
    // When no active line is left, the next entry into the lines develops the product again.
    m->sviluppate = attive;
    if (!sc.condisfor) {
        // A formula is right when its unit quantities add up to a power of ten, counted in
        // thousandths: 0.6 and 0.4 give 600 + 400 = 1000, which is in the list, while 0.6 and 0.3
        // give 900 and raise the question. Nothing at all, 0, passes too.
        static const int64_t buone[] = {0, 1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
        if (std::find(std::begin(buone), std::end(buone), somma) == std::end(buone) &&
            Chiedi_conferma(
                QStringLiteral("Attenzione ! La qtà della formula è errata. Si vuole confermare lo stesso ?"),
                QStringLiteral(" Componenti "), 292) != Si)
            return false;
        if (sc.Abilitata()) {
            // The lines decide the quantity produced: their total, rounded to three decimals, goes
            // into the header field and the sheet is told the same total. On a locked sheet both
            // stay as stored.
            AE_QTA->setValue(Arrotonda(3, totale));
            sc.Quantita_da_righe(totale);
        }
    }
    return true;
}

bool TFM_GESSCP::Tasto_ctrl_righe_scheda(QKeyEvent *e)
{
    Scheda_produzione &sc = m->scheda;
    const int riga = DBG_ORD->rowCount() > 0 ? std::max(0, DBG_ORD->currentIndex().row()) : 0;
    const uint32_t r = DBG_ORD->rowCount() > 0 ? DBG_ORD->currentRecNo() : 0;
    // True when the cursor stands on a line of the sheet. Each key below that touches righe[r - 1]
    // depends on it.
    const bool linea = r >= 1 && r <= sc.righe.size();
    switch (e->key()) {
    // The 0 of the numeric keypad shares its key with Ins, so with CTRL it inserts a line as well;
    // the 0 of the main row is left to others.
    case Qt::Key_0:
        if (!(e->modifiers() & Qt::KeypadModifier))
            return false;
        [[fallthrough]];
    case Qt::Key_Insert:
        // A blank line before the current one.
        if (sc.Abilitata()) {
            // The index r - 1 is the current line itself, which moves down by one. Without a
            // current line the new one is added at the end.
            sc.Inserisci_riga(linea ? r - 1 : sc.righe.size());
            Righe_in_buffer();
            DBG_ORD->goToRow(linea ? riga : DBG_ORD->rowCount() - 1, 0);
        }
        return true;
    case Qt::Key_Delete:
        // The line removed for good.
        if (sc.Abilitata() && linea) {
            sc.Rimuovi_riga(r - 1);
            Righe_in_buffer();
            // The cursor stays on the same row, now the following line, or goes to the last: with
            // the fifth of five lines removed, row 4 becomes min(4, 3) = 3.
            if (DBG_ORD->rowCount() > 0)
                DBG_ORD->goToRow(std::min(riga, DBG_ORD->rowCount() - 1), 0);
        }
        return true;
    case Qt::Key_A: {
        // An alternative of the line's article, taken as a typed code.
        if (!sc.Abilitata() || !linea || !sc.righe[r - 1].Attiva() || sc.righe[r - 1].Descrittiva())
            return true;
        // A copy, because the list writes its choice into it and the check may rewrite it; the
        // line changes only through Controlla_cella, with the same rules as for typing.
        QString codice = sc.righe[r - 1].codice;
        if (Apri_lista_alternativi({.articoli = &m->articoli}, codice) > 0 && !codice.isEmpty())
            Controlla_cella(r, QStringLiteral("PRODOTTO"), codice);
        DBG_ORD->setFocus();
        return true;
    }
    case Qt::Key_R: {
        // The article's history of average costs.
        if (!linea || !sc.righe[r - 1].Attiva() || sc.righe[r - 1].Descrittiva())
            return true;
        m->tab_mag.Refresh();
        m->tab_mag.Go(1);
        const bool aperti = !m->tab_mag.Eof() && m->tab_mag.GetTrimString("ATINPTOT").toUpper() == u"S";
        Storico_articolo(true, aperti, sc.righe[r - 1].codice, sc.righe[r - 1].descrizione, SB_INFO, 0, 0, {});
        return true;
    }
    default:
        return false;
    }
}

bool TFM_GESSCP::Tasto_righe(QKeyEvent *e)
{
    Scheda_produzione &sc = m->scheda;
    // The keypad flag is taken off so that CTRL with a key of the numeric keypad counts as plain
    // CTRL. With an editor open these combinations are left to the cell.
    const Qt::KeyboardModifiers mod = e->modifiers() & ~Qt::KeypadModifier;
    if (mod == Qt::ControlModifier && !DBG_ORD->editorOpen())
        return Tasto_ctrl_righe_scheda(e);
    if (e->modifiers() != Qt::NoModifier)
        return false;
    switch (e->key()) {
    case Qt::Key_Down:
        // From the last line the cursor goes to its code.
        if (!DBG_ORD->editorOpen() && DBG_ORD->rowCount() > 0 &&
            DBG_ORD->currentIndex().row() == DBG_ORD->rowCount() - 1) {
            DBG_ORD->goToRow(DBG_ORD->currentIndex().row(), 0);
            return true;
        }
        return false;
    case Qt::Key_F9:
        // Leaving can be refused by the formula check or by an open editor; the lines then stay
        // attached and on screen, and the key is taken all the same.
        if (Vai_al_corpo(false)) {
            DBG_ORD->attachTable(nullptr);
            Stato_pulsanti();
            ED_SIGLA->setFocus();
        }
        return true;
    case Qt::Key_F4:
        if (DBG_ORD->editorOpen())
            return true;
        // Raised only around the change of page, which would otherwise ask about the formula of
        // lines about to be thrown away. It is lowered at once, so that the next normal exit is
        // checked again.
        m->pulizia = true;
        Vai_al_corpo(false);
        m->pulizia = false;
        DBG_ORD->attachTable(nullptr);
        Azzera_variabili(true);
        return true;
    case Qt::Key_Escape:
        // With an editor open the key is passed on, so that the cell can cancel its input;
        // otherwise it is taken here and the form does not see it.
        return !DBG_ORD->editorOpen();
    case Qt::Key_Delete: {
        // Out of the totals and back in, the weights with them.
        if (DBG_ORD->editorOpen())
            return false;
        const uint32_t r = DBG_ORD->currentRecNo();
        if (sc.Abilitata() && r >= 1 && r <= sc.righe.size()) {
            const int riga = DBG_ORD->currentIndex().row(), colonna = DBG_ORD->currentIndex().column();
            // The line stays in the sheet and in the grid, only marked, so a second press brings
            // it back. CTRL with the same key removes it instead.
            sc.righe[r - 1].eliminato = !sc.righe[r - 1].eliminato;
            sc.Ricalcola_totali();
            Righe_in_buffer();
            // The rewriting of the buffer loses the cursor, so row and column noted before are set
            // again.
            DBG_ORD->goToRow(riga, colonna);
        }
        return true;
    }
    default:
        return false;
    }
}

void TFM_GESSCP::Aggiorna_righe_dopo()
{
    // The grid writes the typed text first; the other cells follow, the
    // cursor staying where the grid's own move left it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Tested when the call runs, not when it is queued: in the meantime the page may have
            // been left and the grid detached.
            if (DBG_ORD->table()) {
                const QModelIndex i = DBG_ORD->currentIndex();
                const int riga = std::max(0, i.row()), colonna = std::max(0, i.column());
                Righe_in_buffer();
                DBG_ORD->goToRow(riga, colonna);
            }
        },
        Qt::QueuedConnection);
}

bool TFM_GESSCP::Controlla_cella(uint32_t recno, const QString &campo, QString &testo)
{
    Scheda_produzione &sc = m->scheda;
    // There must be a line behind the record; false refuses the input.
    if (recno == 0 || recno > sc.righe.size())
        return false;
    const size_t i = recno - 1;
    Riga_scheda_produzione &r = sc.righe[i];
    if (campo == u"PRODOTTO" || campo == u"DESC") {
        const QString t = testo.trimmed();
        const bool descrizione = campo == u"DESC";
        // The code .3 makes the line a descriptive one, with free text and no article. It is
        // accepted in the code column and refused as a description.
        if (t == u".3") {
            if (descrizione)
                return false;
            sc.Riga_descrittiva(i);
            testo = r.codice;
            Aggiorna_righe_dopo();
            return true;
        }
        // The description of a descriptive line, or of a line with its
        // article, is free text.
        if (descrizione && !r.codice.isEmpty()) {
            r.descrizione = t;
            testo = t;
            Aggiorna_righe_dopo();
            return true;
        }
        // The typed text opens the article search: codes upper-cased and in order of code (1),
        // descriptions as typed and in order of description (2).
        Parametri_lista_articoli p{.codice = descrizione ? t : t.toUpper(), .ordine = descrizione ? 2 : 1};
        const int rec = Apri_lista_articoli(m->articoli, p);
        // With no article chosen, or one the sheet does not take, the input is refused and the
        // cell keeps its value. Otherwise the sheet fills the line, and testo becomes the code or
        // description found.
        if (rec == 0 || !sc.Articolo_riga(i, uint32_t(std::abs(rec))))
            return false;
        testo = descrizione ? r.descrizione : r.codice;
        Aggiorna_righe_dopo();
        return true;
    }
    const double v = Stringa_in_numero(testo);
    if (v < 0) {
        Mostra_messaggio(campo == u"COSTO"
                             ? QStringLiteral("ATTENZIONE ! Impossibile inserire un importo minore di zero")
                             : QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà minore di zero"));
        return false;
    }
    // The product's factor is the base of the unit quantity. With factor 100 and 200 to produce, a
    // unit quantity of 50 needs 200 * (50 / 100) = 100, and 100 typed as total gives back 100 *
    // 100 / 200 = 50. Without a factor the unit quantity is multiplied directly: 0.5 * 200 = 100.
    const double f = sc.fattore, p = sc.quantita;
    if (campo == u"QTA") {
        r.qta = v;
        r.qtaocc = f > 0 ? p * (v / f) : v * p;
    } else if (campo == u"QTAOCC") {
        r.qtaocc = v;
        // Nothing to produce would mean a division by zero, so the unit quantity becomes 0.
        r.qta = p == 0 ? 0 : (f > 0 ? v * f / p : v / p);
    } else if (campo == u"COSTO") {
        r.costo = v;
    }
    if (campo != u"COSTO") {
        // The quantity missing from stock: 100 needed with 70 in stock leaves 30, with 120 it is
        // 0. The mark depends on the same figures and is set with it; a new cost changes neither.
        r.qtadif = std::max(0.0, r.qtaocc - r.qtadis);
        r.check = Segno_giacenza(r.qtadis, r.scorta, r.qtaocc);
    }
    sc.Ricalcola_totali();
    Aggiorna_righe_dopo();
    // The grid stores this text, so the value goes back with a decimal point and six decimals,
    // whatever was typed: 12,5 as unit quantity becomes 12.500000.
    testo = QString::number(campo == u"QTAOCC" ? r.qtaocc : (campo == u"QTA" ? r.qta : r.costo), 'f', 6);
    return true;
}

void TFM_GESSCP::Uscita_campo(QWidget *w)
{
    Scheda_produzione &sc = m->scheda;
    if (w == ME_DATA) {
        // A short date is completed first. A wrong one is replaced by the empty mask, while an
        // empty one passes without the check.
        const QString c = Completa_data(ME_DATA->dateText());
        if (!ME_DATA->isEmptyDate() && !Controllo_data(c, false, false))
            ME_DATA->setDateText(QStringLiteral("  .  .    "));
        else
            ME_DATA->setDateText(c);
    }
    // Done on leaving whichever field, so that the lines follow the quantity before the page or
    // the focus goes on.
    if (sc.Abilitata() && m->sviluppate) {
        const Passo_righe_scheda passo(SB_INFO, QStringLiteral(" Calcolo quantità in corso ..."));
        sc.Ricalcola_quantita(AE_QTA->value());
    }
    // What is left to package of a stored sheet.
    LB_D_QTADIF->setText(sc.Caricata() ? testoSchedaNumero(AE_QTA->value() - AE_QTAUTI->value(), 3) : QString());
    if ((w == AE_NUMERO || w == ME_DATA) && !sc.Caricata()) {
        const int n = int(AE_NUMERO->value());
        // Number and date typed by hand recall a stored sheet. The key has the number aligned
        // right in six places and then the date: sheet 42 of 5 March 2024 is sought as 42 after
        // four spaces, followed by 20240305. Without a match the sheet stays new.
        if (n > 0 && ME_DATA->date().isValid() &&
            m->produzio.Seek(QStringLiteral("%1").arg(n, 6) + ME_DATA->date().toString(QStringLiteral("yyyyMMdd"))))
            Carica_scheda(n, ME_DATA->date());
        return;
    }
    if (w == AE_COMMESSA) {
        // A job typed: looked up, its list opened when not found.
        const int n = std::max(0, int(AE_COMMESSA->value()));
        // An unchanged number is not looked up again.
        if (n == sc.commessa)
            return;
        QString descrizione;
        int trovata = 0;
        // An emptied field, n = 0, skips the search and takes the job off the sheet.
        if (n > 0 && Cerca_commessa(n, descrizione, trovata, false, nullptr) <= 0) {
            BTR_COMMESSAClick();
            return;
        }
        sc.commessa = n;
        return;
    }
    if (w == ED_CODICE) {
        const QString codice = ED_CODICE->text().trimmed().toUpper();
        // The same code again leaves the lines alone; choosing the product anew would discard the
        // changes made to them. An empty code goes on and opens the list.
        if (codice == sc.prodotto && !codice.isEmpty())
            return;
        const int r = codice.isEmpty() ? 0 : Trova_articolo(codice, m->articoli);
        if (r <= 0 || !Dati_Prodotto(uint32_t(r))) {
            // Dati_Prodotto may have put the sheet's product into the field, so the typed code is
            // written back: the list opens at the text found there.
            ED_CODICE->setText(codice);
            BTR_CODICEClick();
        }
    }
}

bool TFM_GESSCP::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (w == DBG_ORD || DBG_ORD->isAncestorOf(w)) {
        // F4 clears from the lines too, without the formula question.
        if (e->key() == Qt::Key_F4 && e->modifiers() == Qt::NoModifier)
            return Tasto_righe(e);
        return DocumentForm::inputKeyDown(w, e);
    }
    const bool invio = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Tab) &&
                       (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (invio) {
        // Past the fields that are hidden or locked: the load deposit, else
        // the initials; from the last attendant to the first equipment.
        QWidget *dopo = nullptr;
        QWidget *deposito = m->scheda.depositi ? static_cast<QWidget *>(CB_DEPENTRATA) : ED_SIGLA;
        // Three ways to the end of the quantity fields: from the packaged quantity, from the cost
        // basis when the packaged quantity is hidden, and from the quantity when the cost basis is
        // locked as well.
        if (w == AE_QTAUTI || (w == CB_COSTO && !AE_QTAUTI->isVisible()) ||
            (w == AE_QTA && !CB_COSTO->isEnabled() && !AE_QTAUTI->isVisible()))
            dopo = deposito;
        else if (w == ED_ADDPRO)
            dopo = ED_MEZZO[0];
        if (dopo) {
            // The base class first handles the key in its usual way; the focus it chose is then
            // replaced.
            DocumentForm::inputKeyDown(w, e);
            dopo->setFocus();
            return true;
        }
    }
    // The tool bar is disabled while a save runs, and these keys are then left alone.
    if (e->modifiers() == Qt::NoModifier && TB_TASTI->isEnabled()) {
        if (e->key() == Qt::Key_F5) {
            BTR_MEZZIPROClick();
            return true;
        }
        if (e->key() == Qt::Key_F6) {
            BTR_PULIZIAClick();
            return true;
        }
        if (e->key() == Qt::Key_F3) {
            // F3 is taken even when no deletion is possible, so the base class does not act on it.
            if (TB_ELIMINA->isVisible())
                Elimina();
            return true;
        }
    }
    return DocumentForm::inputKeyDown(w, e);
}

void TFM_GESSCP::Salva()
{
    Scheda_produzione &sc = m->scheda;
    // F10 can arrive with its button hidden, so the button's state decides here; saving starts
    // from the header page only.
    if (!TB_CONF->isVisible() || !TB_CONF->isEnabled() || Nel_corpo())
        return;
    Testata_in_scheda();
    // A new sheet saved straight from the header has no lines yet. Going to the lines develops
    // them, and coming back runs the formula check and sets the quantity; when the development
    // fails, its field has the focus and nothing is saved.
    if (!m->sviluppate && !sc.Caricata()) {
        if (!Vai_al_corpo(true))
            return;
        Vai_al_corpo(false);
    }
    // Disabled until the confirmation is over, so that a second command cannot start on the same
    // sheet.
    TB_TASTI->setEnabled(false);
    const QString stato = SB_INFO->panelText(0);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica Scheda in corso ..."));
    // Both facts are noted before the confirmation, after which the sheet no longer tells whether
    // it was new or enabled.
    const bool caricata = sc.Caricata();
    const bool movimenti = (sc.causale_carico > 0 || sc.causale_scarico > 0) && sc.Abilitata();
    // The confirmation clears the sheet: what the print shows is kept.
    const Copia_stampa copia{sc.prodotto + QStringLiteral(" / ") + sc.descrizione_prodotto,
                             sc.data,
                             sc.mezzi,
                             sc.addcon,
                             sc.addpro,
                             sc.righe,
                             sc.note};
    // The sheet calls back with the number it is about to store, which for a new sheet is not
    // known earlier. The date comes from the copy.
    const bool ok = sc.Conferma([this, giorno = copia.data](int numero) {
        SB_INFO->setPanelText(0, QStringLiteral(" Aggiornamento Scheda n° ") + QString::number(numero) +
                                     QStringLiteral(" del ") + Data_testo(giorno) + QStringLiteral(" in corso..."));
    });
    TB_TASTI->setEnabled(true);
    if (!ok) {
        // Nothing is cleared after a failure: the status text returns and the focus goes to the
        // field the sheet names, so the input can be corrected.
        SB_INFO->setPanelText(0, stato);
        if (!sc.campo_errore.isEmpty())
            Focus(sc.campo_errore);
        return;
    }
    // The status bar names the sheet just stored, over the clearing.
    Registrato(QStringLiteral("Scheda Produzione"), sc.numero_salvato, copia.data, true);
    // A new sheet is printed without a question; for a changed one the print is offered.
    if (!caricata ||
        Chiedi_conferma(QStringLiteral("Si vuole ristampare la Scheda ?"), QStringLiteral(" Stampa "), 292) == Si)
        Stampa_documento(copia);
    if (movimenti && (sc.movimento_carico > 0 || sc.movimento_scarico > 0) &&
        Chiedi_conferma(QStringLiteral("Si vuole effettuare la stampa dei Movimenti generati ?"),
                        QStringLiteral(" Sviluppo "), 292) == Si)
        Stampa_movimenti(sc.movimento_carico, sc.movimento_scarico, copia.data);
    // Last, because the prints above still read the stored number and the movement numbers from
    // the sheet and reuse the work buffer.
    Azzera_variabili(true);
}

void TFM_GESSCP::Stampa_movimenti(int64_t carico, int64_t scarico, const QDate &data)
{
    DBG_ORD->attachTable(nullptr);
    Stampa_movimenti_scheda(m->movimenti_stampa, {carico, scarico}, data,
                            QStringLiteral("Scheda produzione movimenti"));
}

void TFM_GESSCP::Elimina()
{
    Scheda_produzione &sc = m->scheda;
    if (!sc.Caricata() || !TB_ELIMINA->isVisible())
        return;
    // The question is the sheet's own; after its Yes the buttons go while
    // the locks are taken, and come back when the deletion fails.
    bool chiesta = false;
    if (sc.Elimina([&] {
            chiesta = true;
            TB_CONF->setVisible(false);
            TB_ELIMINA->setVisible(false);
            SB_INFO->setPanelText(0, QStringLiteral(" Verifica Lock File in corso ..."));
        })) {
        Azzera_variabili(true);
        return;
    }
    // The question was not reached or not confirmed, so buttons and status text were not changed
    // and there is nothing to restore.
    if (!chiesta)
        return;
    TB_CONF->setVisible(true);
    TB_ELIMINA->setVisible(sc.qtauti == 0);
    SB_INFO->setPanelText(0, QString());
    ED_SIGLA->setFocus();
}

void TFM_GESSCP::TB_ATTIVASTAMPAClick()
{
    m->tipo_stampa =
        Messaggio_pulsanti(QStringLiteral("Selezionare il tipo di lista"), QStringLiteral("Stampa"),
                           {QStringLiteral("Solo Qtà"), QStringLiteral("Qtà e Costi"), QStringLiteral("No Stampa")});
}

namespace {

void etichettaScheda(report::Report &r, const char *nome, const QString &testo)
{
    // Acts on each label with this name; a layout without one is left as it is, so callers may
    // name labels that only some layouts have.
    for (report::Element *e : r.elements(QString::fromLatin1(nome), report::ElementKind::Label))
        e->text = testo;
}

// The company (first record) and the rows, with the other sources of a
// template; margins of the workstation.
bool stampaScheda(report::Report &r, Tabella &righe, const QString &documento,
                  const std::vector<report::Pipeline *> &altre = {}, std::function<void(report::Pipeline &)> passo = {})
{
    // Named local, so that the company stays with the report until the print is over.
    const Ditta_in_stampa azienda(r);
    Margini_postazione(r);
    righe.GoTop();
    auto dati = report::tablePipeline(QStringLiteral("PP_STAMPA"), righe);
    // The optional step runs as the rows advance; the sheet uses it to keep the article table on
    // the line's own article.
    dati->traversal = std::move(passo);
    r.attach(dati.get());
    for (report::Pipeline *p : altre)
        r.attach(p);
    r.documentName = documento;
    QString errore;
    const bool ok = r.print(&errore);
    // The report outlives this call and the sources do not, so they are detached whether or not
    // the print succeeded.
    for (report::Pipeline *p : altre)
        r.detach(p);
    r.detach(dati.get());
    // A print that fails without a text ends silently, with false as its only sign.
    if (!ok && !errore.isEmpty())
        Mostra_messaggio(errore);
    return ok;
}

} // namespace

// Prints from the copy, since the confirmation has emptied the sheet; of the sheet itself only the
// stored number is read.
void TFM_GESSCP::Stampa_documento(const Copia_stampa &c)
{
    Stato &s = *m;
    Scheda_produzione &sc = s.scheda;
    const int tag = s.tipo_stampa == 1 ? 0 : 1;
    const QString &prodotto = c.prodotto;
    report::Report &r = s.scheda_stampa;
    if (!s.modello_scheda) {
        // The last column depends on the kind of print: unit quantities for tag 0, costs for tag
        // 1. Its field is also the third one totalled below.
        Colonna_layout ultima = tag == 0 ? Colonna_layout{QStringLiteral("Qta' Unitaria"), QStringLiteral("QTA"), 25,
                                                          QStringLiteral("#0.000"), true}
                                         : Colonna_layout{QStringLiteral("COSTO"), QStringLiteral("TOTCOS"), 25,
                                                          QStringLiteral("#,0.00"), true};
        r.loadFromXml(Layout_stampa_xml(
            {.titolo = QStringLiteral("SCHEDA DI PRODUZIONE"),
             .colonne = {{QStringLiteral("NOME DELLA MATERIA PRIMA"), QStringLiteral("DESC"), 80},
                         {QStringLiteral("QUANTITA' DA USARE: Kg"), QStringLiteral("QTAOCC"), 35,
                          QStringLiteral("#0.000"), true},
                         {QStringLiteral("Spunta"), QString(), 15},
                         {QStringLiteral("Qta' in %"), QStringLiteral("PESO"), 20, QStringLiteral("#0.00"), true},
                         ultima},
             .somme_colonne = {QStringLiteral("QTAOCC"), QStringLiteral("PESO"), ultima.campo},
             .titolo_somme = QStringLiteral("Totale"),
             .piede = {{QStringLiteral("LBS_MEZZI"),
                        QStringLiteral("MEZZI DI PROTEZIONE INDIVIDUALI CHE L'OPERATORE DEVE OBBLIGATORIAMENTE "
                                       "INDOSSARE")},
                       {QStringLiteral("LBS_MEZZO1"), QString()},
                       {QStringLiteral("LBS_MEZZO2"), QString()},
                       {QStringLiteral("LBS_ADDCON"), QString()},
                       {QStringLiteral("LBS_ADDPRO"), QString()},
                       {QStringLiteral("LBS_NOTE1"), QString()},
                       {QStringLiteral("LBS_NOTE2"), QString()},
                       {QStringLiteral("LBS_NOTE3"), QString()}},
             .contatore = true,
             .senza_etichette = {QStringLiteral("LBS_INTE2"), QStringLiteral("LBS_INTE3")}}));
        // The twelve means on two lines of six.
        QStringList mezzi[2];
        // The position decides the line: entries 0 to 5 go to the first, 6 to 11 to the second.
        // Empty entries are left out without moving the others, so a second line may be filled
        // while the first is short.
        for (size_t i = 0; i < c.mezzi.size(); ++i)
            if (!c.mezzi[i].isEmpty())
                mezzi[i / 6] << c.mezzi[i];
        etichettaScheda(r, "LBS_INTESTAZIONE", QStringLiteral("NOME DEL PRODOTTO ") + prodotto);
        etichettaScheda(r, "LBS_INTE1",
                        QStringLiteral("Lavorazione n.   ") + QString::number(sc.numero_salvato) +
                            QStringLiteral(" del ") + c.data.toString(QStringLiteral("dd.MM.yyyy")));
        etichettaScheda(r, "LBS_MEZZO1", mezzi[0].join(QStringLiteral(", ")));
        etichettaScheda(r, "LBS_MEZZO2", mezzi[1].join(QStringLiteral(", ")));
        etichettaScheda(r, "LBS_ADDCON", QStringLiteral("ADDETTO AL CONTROLLO ") + c.addcon);
        etichettaScheda(r, "LBS_ADDPRO", QStringLiteral("ADDETTO ALLA PRODUZIONE ") + c.addpro);
        const char *const note[] = {"LBS_NOTE1", "LBS_NOTE2", "LBS_NOTE3"};
        for (size_t i = 0; i < c.note.size(); ++i)
            etichettaScheda(r, note[i], c.note[i]);
    }
    // Set for both kinds of layout; the tag, too, reaches a template this way.
    etichettaScheda(r, "LBS_PRODOTTO", prodotto);
    r.layout().tag = tag;
    DBG_ORD->attachTable(nullptr);
    // Only the active lines of the copy are written, so the buffer no longer matches the sheet's
    // lines. The grid was detached for this, and Salva resets the form afterwards.
    Righe_in_buffer(&c.righe);
    // A template also reads the sheet's record and the article of each line
    // (none for a descriptive line or one without code).
    std::unique_ptr<report::Pipeline> testata, articolo;
    std::vector<report::Pipeline *> altre;
    s.produzio.Refresh();
    s.produzio.SetOrder(1);
    // If the record is not found, the print goes on without the sheet's own source.
    if (s.produzio.Seek(Numero_con_spazi(sc.numero_salvato, 6) + c.data.toString(QStringLiteral("yyyyMMdd")))) {
        testata = report::tablePipeline(QStringLiteral("PP_PRODUZIO"), s.produzio, true);
        altre.push_back(testata.get());
    }
    articolo = report::tablePipeline(QStringLiteral("PP_ARTICOLI"), s.articoli, true);
    altre.push_back(articolo.get());
    Tabella &b = s.buffer, &a = s.articoli;
    report::Pipeline *pa = articolo.get();
    stampaScheda(r, s.buffer, QStringLiteral("Scheda produzione"), altre, [&b, &a, pa](report::Pipeline &) {
        const uint32_t rec = uint32_t(std::max(0, b.GetInteger("RECART")));
        const QString codice = b.GetTrimString("PRODOTTO");
        // The record number must lie within the table before the move. Without an article the
        // source is switched off, so the line does not show the data of the one before.
        pa->enabled = rec > 0 && rec <= a.RecCount() && !codice.isEmpty() && codice != u".3";
        if (pa->enabled)
            a.Go(rec);
    });
}

void TFM_GESSCP::TB_LISTAClick()
{
    Stato &s = *m;
    Scheda_produzione &sc = s.scheda;
    // The list shows the figures in the grid, so a cell still open must be closed first.
    if (DBG_ORD->editorOpen() || !Nel_corpo() || sc.Caricata())
        return;
    report::Report &r = s.lista_stampa;
    const QString prodotto = sc.prodotto + QStringLiteral(" / ") + sc.descrizione_prodotto;
    // The same choice of quantity as in the information group.
    const QString qta = testoSchedaNumero(sc.condisfor ? sc.quantita : sc.totale_quantita, 3);
    // Built anew at each print, because the heading labels below are written into it with the
    // figures of the moment.
    if (!s.modello_lista) {
        const QString q = QStringLiteral("#0.000");
        r.loadFromXml(Layout_stampa_xml(
            {.titolo = QStringLiteral("SVILUPPO SCHEDA PRODUZIONE"),
             .colonne = {{QStringLiteral("CODICE"), QStringLiteral("PRODOTTO"), 30},
                         {QStringLiteral("DESCRIZIONE"), QStringLiteral("DESC"), 60},
                         {QStringLiteral("Unitaria"), QStringLiteral("QTA"), 20, q, true},
                         {QStringLiteral("Totale"), QStringLiteral("QTAOCC"), 22, q, true},
                         {QStringLiteral("Giacenza"), QStringLiteral("QTADIS"), 22, q, true},
                         {QStringLiteral("Differenza"), QStringLiteral("QTADIF"), 22, q, true},
                         {QStringLiteral("Scorta Minima"), QStringLiteral("SCORTA"), 22, q, true},
                         {QStringLiteral("Costo"), QStringLiteral("COSTO"), 24, QStringLiteral("#,0.0000"), true},
                         {QStringLiteral("Totale"), QStringLiteral("TOTCOS"), 24, QStringLiteral("#,0.00"), true},
                         {QStringLiteral("C"), QStringLiteral("CHECK"), 6}},
             .orizzontale = true,
             .somme_colonne = {QStringLiteral("QTA"), QStringLiteral("QTAOCC"), QStringLiteral("TOTCOS")},
             .titolo_somme = QStringLiteral("Totale")}));
        etichettaScheda(r, "LBS_INTESTAZIONE", QStringLiteral("ARTICOLO ") + prodotto);
        etichettaScheda(r, "LBS_INTE1",
                        QStringLiteral("QUANTITA' ") + qta + QStringLiteral("   TIPO VALORIZZAZIONE ") +
                            CB_COSTO->currentText());
        etichettaScheda(r, "LBS_INTE2",
                        QStringLiteral("FATTORE DI CONVERSIONE ") + LB_D_FATTORE->text() +
                            QStringLiteral("   COSTO UNITARIO ") + testoSchedaNumero(sc.Costo_unitario(), 4) +
                            QStringLiteral("   COSTO TOTALE ") + testoSchedaImporto(sc.totale_costo));
    }
    // A template's labels; the built-in layout has these in its heading lines
    // (and its captions of QTA and COSTO bear two of the names).
    if (s.modello_lista) {
        etichettaScheda(r, "LBS_DATA", sc.data.toString(QStringLiteral("dd.MM.yyyy")));
        etichettaScheda(r, "LBS_ARTICOLO", prodotto);
        etichettaScheda(r, "LBS_QTA", qta);
        etichettaScheda(r, "LBS_VALORIZZAZIONE", CB_COSTO->currentText());
        etichettaScheda(r, "LBS_FATTORE", LB_D_FATTORE->text());
        etichettaScheda(r, "LBS_COSTO", testoSchedaNumero(sc.Costo_unitario(), 4));
        etichettaScheda(r, "LBS_TOTALE", testoSchedaImporto(sc.totale_costo));
    }
    // The print moves through the same table the grid shows. The grid is off meanwhile and is
    // attached again afterwards, with the cursor back on the first line.
    DBG_ORD->attachTable(nullptr);
    stampaScheda(r, s.buffer, QStringLiteral("Sviluppo scheda produzione"));
    DBG_ORD->attachTable(&s.buffer);
    DBG_ORD->goToRow(0, 0);
}

} // namespace vorn
