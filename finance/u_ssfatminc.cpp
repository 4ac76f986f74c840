/*
 * Turns the criteria typed into the form into two work tables, through
 * Seleziona_movimenti_incasso, and copies their rows into two grid pages: the movements and the
 * totals per payment kind. Esegui runs the whole path; Ordina joins it at Carica_lista, indexing
 * the movements table anew and reloading the list without a new selection. Print, export and
 * designer take their rows from the grids. The order's tag and text are shared state: they choose
 * the coloured column, fill the second status panel and go onto the printout. Azzera_variabili
 * closes both work tables, after which Ordina refuses until Esegui has filled them again.
 */
#include "finance/u_ssfatminc.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/incassi/movimenti_incasso.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "selezioni/lista_selezione.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vorn {

TFM_SSFATMINC *FM_SSFATMINC = nullptr;

namespace {

const QString kModello_movimenti = QStringLiteral("Documenti - Lista Movimenti di Incasso.RTM");
const QString kModello_riepilogo = QStringLiteral("Documenti - Lista Movimenti di Incasso RIEPILOGO.RTM");
// One condition in two dialects, xBase here and SQL below, so a change to one has to be made in
// the other. A payment kind passes with TIPO "+", an F anywhere in GESTOK in either case, and both
// MMCC and SSSS above zero.
const QString kFiltro_tipi_lista = QStringLiteral("TIPO=\"+\" .AND. \"F\" $ UPPER(GESTOK) .AND. MMCC>0 .AND. SSSS>0");
const QString kFiltro_tipi_lista_sql = QStringLiteral("TIPO='+' AND (UPPER(GESTOK) LIKE '%F%') AND MMCC>0 AND SSSS>0");

// Ties a grid column to an index key and to the text shown and printed for that order. The
// constructor finds the column by campo, so it must equal the column's field name exactly.
struct Ordine_lista
{
    int tag;
    const char *campo;
    const char *chiave; // "" the rows' own order
    const char *testo;
};
// The first entry is the default: Azzera_variabili, Esegui and the fallback in Ordina read
// kOrdini[0] together with a literal tag 1, so it has to stay first. In the composed keys dates go
// through DTOS, whose year-month-day text sorts by time, and STR(NUMERO,6) pads on the left, so
// that 9 comes before 10 as text too.
const Ordine_lista kOrdini[] = {
    {1, "DATAREG", "", " Ordine per Data e Numero Incasso "},
    {2, "TIPOINC", "UPPER(TIPOINC)+DTOS(DATAREG)", " Ordine per Tipo e Data Incasso "},
    {3, "DINC", "UPPER(DINC)+DTOS(DATAREG)", " Ordine per Descrizione Tipo e Data Incasso "},
    {4, "NUMOPE", "NUMOPE", " Ordine per Numero Incasso "},
    {5, "RAG_SOC", "UPPER(RAG_SOC)+DTOS(DATAREG)", " Ordine per Cliente e Data Incasso "},
    {6, "NUMERO", "NUMERO", " Ordine per Numero Documento "},
    {7, "DATA", "DTOS(DATA)+STR(NUMERO,6)", " Ordine per Data e Numero Documento "},
};

const Ordine_lista *ordineDi(int tag)
{
    for (const Ordine_lista &o : kOrdini)
        if (o.tag == tag)
            return &o;
    // Also the answer for tag 0, which Carica_lista treats as a column without an order.
    return nullptr;
}

// Reads the table from the top in its active order, so an index set by Ordina decides the order of
// the rows returned. The values follow m.columns() by position, one for each column, and the table
// is left at its end.
std::vector<ui::RowsetModel::Row> righeTabella(Tabella &t, const ui::RowsetModel &m)
{
    std::vector<ui::RowsetModel::Row> out;
    for (t.GoTop(); !t.Eof(); t.Skip(1)) {
        // The record number goes with the row; it stays the same whichever index the table is read
        // through.
        ui::RowsetModel::Row r{t.RecNo(), {}};
        for (const ui::GridColumn &c : m.columns()) {
            const QByteArray campo = c.field.toLatin1();
            if (c.type == 'N')
                r.values.emplace_back(t.GetDouble(campo.constData()));
            else if (c.type == 'D')
                r.values.push_back(t.GetDate(campo.constData()).isValid() ? QVariant(t.GetDate(campo.constData()))
                                                                          : QVariant());
            else
                r.values.emplace_back(t.GetTrimString(campo.constData()));
        }
        out.push_back(std::move(r));
    }
    return out;
}

QByteArray layoutMovimenti(bool riepilogo)
{
    // Three sections, for positive, negative and zero amounts: the last is a blank, so a zero
    // amount prints as nothing.
    const QString importo = QStringLiteral("#,0.00;-#,0.00; ");
    if (riepilogo)
        return Layout_stampa_xml({.titolo = QStringLiteral("DOCUMENTI - MOVIMENTI DI INCASSO "),
                                  .colonne = {{QStringLiteral("cod."), QStringLiteral("TIPOINC"), 15},
                                              {QStringLiteral("descrizione"), QStringLiteral("DINC"), 80},
                                              {QStringLiteral("totale"), QStringLiteral("INCASSO"), 30, importo, true}},
                                  .totale = QStringLiteral("INCASSO")});
    // The band numbers count columns and must add up to the list above: 4 + 2 + 3 + 4 + 1 = 14. A
    // column added or removed needs its band adjusted, or the headings after it shift. The widths
    // add up to 280, against 125 in the summary, and only this layout is set to landscape.
    return Layout_stampa_xml({.titolo = QStringLiteral("DOCUMENTI - MOVIMENTI DI INCASSO "),
                              .colonne = {{QStringLiteral("Numero"), QStringLiteral("NUMOPE"), 14, {}, true, true},
                                          {QStringLiteral("data"), QStringLiteral("DATAREG"), 18},
                                          {QStringLiteral("importo"), QStringLiteral("INCASSO"), 24, importo, true},
                                          {QStringLiteral("descrizione"), QStringLiteral("DESCMOV"), 50},
                                          {QStringLiteral("cod."), QStringLiteral("TIPOINC"), 8},
                                          {QStringLiteral("descrizione"), QStringLiteral("DINC"), 30},
                                          {QStringLiteral("mc"), QStringLiteral("MMCC"), 9, {}, true, true},
                                          {QStringLiteral("ss"), QStringLiteral("SSSS"), 9, {}, true, true},
                                          {QStringLiteral("ragione sociale"), QStringLiteral("RAG_SOC"), 50},
                                          {QStringLiteral("numero"), QStringLiteral("NUMERO"), 12, {}, true, true},
                                          {QStringLiteral("data"), QStringLiteral("DATA"), 18},
                                          {QStringLiteral("T"), QStringLiteral("TIPOFN"), 4},
                                          {QStringLiteral("totale"), QStringLiteral("TGEN"), 22, importo, true},
                                          {QStringLiteral("prima nota"), QStringLiteral("NUMREG"), 12, {}, true, true}},
                              .orizzontale = true,
                              .totale = QStringLiteral("INCASSO"),
                              .etichette = {QStringLiteral("LBS_INTE1"), QStringLiteral("LBS_INTE2"),
                                            QStringLiteral("LBS_ORDINE"), QStringLiteral("LBS_DATAELAB")},
                              .bande = {{QStringLiteral("INCASSO"), 4},
                                        {QStringLiteral("TIPO INCASSO"), 2},
                                        {QStringLiteral("CLIENTE"), 3},
                                        {QStringLiteral("DOCUMENTO"), 4},
                                        {QString(), 1}}});
}

} // namespace

namespace {

// The personal copy first, else the shipped template; without either the
// built-in layout (da_file false). False when a template file is there but
// does not load: the message is shown and nothing prints.
bool caricaModelloMovimenti(report::Report &r, bool riepilogo, bool &da_file)
{
    const QString nome = riepilogo ? kModello_riepilogo : kModello_movimenti;
    // The report object is reused from one print to the next, so the file name of an earlier
    // template would otherwise remain beside the built-in layout.
    r.templateFileName.clear();
    da_file = !File_modello_stampa(nome, true).isEmpty();
    if (!da_file) {
        r.loadFromXml(layoutMovimenti(riepilogo));
        return true;
    }
    // da_file is already true here even if the loading fails, so callers have to test the returned
    // value before relying on it.
    return Carica_modello_report(r, nome, true);
}

} // namespace

// fnminc and riminc hold the current selection, movements and totals, and are closed whenever the
// form is cleared. The other three tables stay through a clearing and are closed with the form.
// The one report object serves both pages and the designer, which is why its template is loaded
// again before each use.
struct TFM_SSFATMINC::Impl
{
    Tabella clienti{QStringLiteral("CLIENTI")}, ditta{QStringLiteral("DITTA")}, catalogo{QStringLiteral("TABM2")};
    Tabella fnminc, riminc;
    std::unique_ptr<Lista_selezione> lista, riepilogo;
    report::Report stampa;
};

TFM_SSFATMINC::TFM_SSFATMINC(QWidget *owner)
    : Form_selezione(owner, {.nome = QStringLiteral("FM_SSFATMINC"),
                             .titolo = QStringLiteral(" Documenti - Lista Movimenti di Incasso"),
                             .esegui = QStringLiteral(" F10 - Conferma")}),
      d(std::make_unique<Impl>())
{
    // Each first and last bound on one row.
    auto etichetta = [this](const char *testo) { return new QLabel(QString::fromLatin1(testo), dxTS_DATI); };
    ME_DATAREGINI = Data("ME_DATAREGINI");
    ME_DATAREGFIN = Data("ME_DATAREGFIN");
    Riga(QStringLiteral("Data iniziale"), {ME_DATAREGINI, etichetta("Data finale"), ME_DATAREGFIN});
    AE_NUMOPEINI = Numero("AE_NUMOPEINI", 6);
    AE_NUMOPEFIN = Numero("AE_NUMOPEFIN", 6);
    Riga(QStringLiteral("Numero iniziale"), {AE_NUMOPEINI, etichetta("Numero finale"), AE_NUMOPEFIN});
    CB_STATO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_STATO"));
    // The position is the value: Esegui passes currentIndex as the state, so 0 is all, 1 still to
    // be posted and 2 posted. Reordering the items would change what is selected.
    CB_STATO->addItems(
        {QStringLiteral("tutti"), QStringLiteral("da contabilizzare"), QStringLiteral("contabilizzati")});
    Riga(QStringLiteral("Stato"), {CB_STATO});
    Campi_cliente(&d->clienti);
    Liste_conti_per_nome(true);
    ED_TIPOINC = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_TIPOINC"), 2);
    BTR_TIPOINC = new ui::LookupButton(dxTS_DATI, QStringLiteral("BTR_TIPOINC"));
    // The button takes no focus, so a click on it leaves the cursor in the code field.
    BTR_TIPOINC->setFocusPolicy(Qt::NoFocus);
    QObject::connect(BTR_TIPOINC, &QToolButton::clicked, this, [this] { BTR_TIPOINCClick(); });
    LB_D_TIPOINC = Descrizione("LB_D_TIPOINC");
    Riga(QStringLiteral("Tipo incasso"), {ED_TIPOINC, BTR_TIPOINC, LB_D_TIPOINC});
    // Each name is paired with the address of the member that receives the control, so both amount
    // fields get the same limits: 12 characters, two decimals, no negative values.
    for (auto [campo, destinazione] : {std::pair{"AE_IMPINI", &AE_IMPINI}, std::pair{"AE_IMPFIN", &AE_IMPFIN}}) {
        auto *e = new ui::AlignEdit(dxTS_DATI, QString::fromLatin1(campo));
        e->setMaxLength(12);
        e->setNumDec(2);
        e->setNegativo(false);
        *destinazione = e;
    }
    Riga(QStringLiteral("Importo iniziale"), {AE_IMPINI, etichetta("Importo finale"), AE_IMPFIN});
    ME_DATAINI = Data("ME_DATAINI");
    ME_DATAFIN = Data("ME_DATAFIN");
    Riga(QStringLiteral("Data documento iniziale"), {ME_DATAINI, etichetta("Data documento finale"), ME_DATAFIN});
    AE_NUMEROINI = Numero("AE_NUMEROINI", 6);
    AE_NUMEROFIN = Numero("AE_NUMEROFIN", 6);
    Riga(QStringLiteral("Numero documento iniziale"),
         {AE_NUMEROINI, etichetta("Numero documento finale"), AE_NUMEROFIN});

    JvImageSquare1 = Pulsante_modello(dxTS_DATI, "JvImageSquare1", QStringLiteral("Modello della lista"));
    JvImageSquare4 = Pulsante_modello(dxTS_DATI, "JvImageSquare4", QStringLiteral("Modello del riepilogo"));
    Riga(QStringLiteral("Modelli di stampa"),
         {JvImageSquare1, etichetta("lista"), JvImageSquare4, etichetta("riepilogo")});
    QObject::connect(JvImageSquare1, &QToolButton::clicked, this, [this] { Image4DblClick(false); });
    QObject::connect(JvImageSquare4, &QToolButton::clicked, this, [this] { Image4DblClick(true); });

    TB_PRINT = Comando("TB_PRINT", QStringLiteral(" Stampa"), QStringLiteral("Stampa"));
    TB_EXCEL = Comando("TB_EXCEL", QStringLiteral(" Excel"), QStringLiteral("Excel"));
    // The page on show at the moment of the click decides what is printed; any page other than the
    // summary counts as the list. The Excel button below works the same way.
    QObject::connect(TB_PRINT, &QToolButton::clicked, this,
                     [this] { TB_PRINTClick(DX_DOCUMENTO->currentWidget() == dxTS_RIEPILOGO); });
    QObject::connect(TB_EXCEL, &QToolButton::clicked, this,
                     [this] { TB_EXCELClick(DX_DOCUMENTO->currentWidget() == dxTS_RIEPILOGO); });

    QVBoxLayout *pl = Pagina("dxTS_LISTA", QStringLiteral("Lista Movimenti"));
    // The layout's parent widget is the page itself, kept because the handlers compare it with the
    // current widget of DX_DOCUMENTO.
    dxTS_LISTA = pl->parentWidget();
    const QString g = QStringLiteral("DBG_LIS");
    // Z is the xBase picture function that leaves a zero blank, so a movement with document number
    // 0 shows an empty cell.
    const QString numero = QStringLiteral("@ZE 999999"), conto = QStringLiteral("@ZE 9999");
    const QString importo = QStringLiteral("@ZE 99.999.999,99");
    // The number after each title is the column's band, 0 to 4, counted in the order of the
    // GridBand list given to Lista_selezione below. Inserting a band means renumbering the columns
    // after it.
    std::vector<ui::GridColumn> c;
    c.push_back(Colonna_lista(g, "NUMOPE", QStringLiteral("numero"), 0, 'N', 60, numero));
    c.back().footerSummary = ui::Summary::Count;
    c.push_back(Colonna_lista(g, "DATAREG", QStringLiteral("data"), 0, 'D', 80));
    c.push_back(Colonna_lista(g, "INCASSO", QStringLiteral("importo"), 0, 'N', 90, importo));
    Piede_somma_con_zero(c.back());
    c.back().footerColor = QColor::fromRgb(213, 255, 213);
    c.push_back(Colonna_lista(g, "DESCMOV", QStringLiteral("descrizione"), 0, 'C', 140));
    c.push_back(Colonna_lista(g, "TIPOINC", QStringLiteral("cod."), 1, 'C', 40));
    c.push_back(Colonna_lista(g, "DINC", QStringLiteral("descrizione"), 1, 'C', 110));
    c.push_back(Colonna_lista(g, "MMCC", QStringLiteral("mc"), 2, 'N', 45, conto));
    c.push_back(Colonna_lista(g, "SSSS", QStringLiteral("ss"), 2, 'N', 45, conto));
    c.push_back(Colonna_lista(g, "RAG_SOC", QStringLiteral("ragioine sociale"), 2, 'C', 170));
    c.push_back(Colonna_lista(g, "NUMERO", QStringLiteral("numero"), 3, 'N', 60, numero));
    c.push_back(Colonna_lista(g, "DATA", QStringLiteral("data"), 3, 'D', 80));
    c.push_back(Colonna_lista(g, "TIPOFN", QStringLiteral("T"), 3, 'C', 25));
    c.push_back(Colonna_lista(g, "TGEN", QStringLiteral("totale"), 3, 'N', 90, importo));
    c.push_back(Colonna_lista(g, "NUMREG", QStringLiteral("prima nota"), 4, 'N', 70, numero));
    // The sortable columns: their tag and their titles' colour.
    for (ui::GridColumn &x : c)
        for (const Ordine_lista &o : kOrdini)
            if (x.field == QLatin1String(o.campo)) {
                // A click on the heading passes this tag to Ordina, and Carica_lista looks for it
                // to colour the column. The whole field name is compared, so DATA and DATAREG keep
                // separate tags, 7 and 1.
                x.tag = o.tag;
                x.headerColor = QColor::fromRgb(187, 211, 219);
            }
    d->lista = std::make_unique<Lista_selezione>(dxTS_LISTA, g, std::move(c),
                                                 std::vector<ui::GridBand>{{QStringLiteral("INCASSO")},
                                                                           {QStringLiteral("TIPO INCASSO")},
                                                                           {QStringLiteral("CLIENTE")},
                                                                           {QStringLiteral("DOCUMENTO")},
                                                                           {QStringLiteral("NUMERO")}});
    pl->addWidget(d->lista->griglia);
    d->lista->griglia->setCurrentRowColors(QColor::fromRgb(255, 223, 239), QColor::fromRgb(255, 223, 239));
    // sectionClicked gives the logical index, which stays with a column when its heading is
    // dragged elsewhere, so it can be used on the column vector. Headings without an order reach
    // Ordina too, which ignores their tag.
    QObject::connect(d->lista->griglia->header(), &QHeaderView::sectionClicked, this, [this](int colonna) {
        const auto &cols = d->lista->Righe().columns();
        if (colonna >= 0 && colonna < int(cols.size()))
            Ordina(cols[size_t(colonna)].tag);
    });

    QVBoxLayout *pr = Pagina("dxTS_RIEPILOGO", QStringLiteral("Riepilogo per Tipo Incasso"));
    dxTS_RIEPILOGO = pr->parentWidget();
    const QString gr = QStringLiteral("DBG_RIE");
    std::vector<ui::GridColumn> r;
    r.push_back(Colonna_lista(gr, "TIPOINC", QStringLiteral("codice"), 0, 'C', 60));
    r.push_back(Colonna_lista(gr, "DINC", QStringLiteral("descrizione"), 0, 'C', 260));
    r.push_back(Colonna_lista(gr, "INCASSO", QStringLiteral("totale"), 0, 'N', 120, importo));
    Piede_somma_con_zero(r.back());
    r.back().footerColor = QColor::fromRgb(213, 255, 213);
    d->riepilogo = std::make_unique<Lista_selezione>(dxTS_RIEPILOGO, gr, std::move(r),
                                                     std::vector<ui::GridBand>{{QStringLiteral("TIPO INCASSO")}});
    pr->addWidget(d->riepilogo->griglia);
    // Does nothing until there is a result and a second status panel. The order text concerns the
    // list alone, so it is blanked on every other page. The focus then goes to the grid of the
    // page shown, where F4 is handled.
    QObject::connect(DX_DOCUMENTO, &QTabWidget::currentChanged, this, [this](int) {
        if (!Risultato() || SB_INFO->panelCount() < 2)
            return;
        QWidget *w = DX_DOCUMENTO->currentWidget();
        SB_INFO->setPanelText(1, w == dxTS_LISTA ? m_testo_ordine : QString());
        if (w == dxTS_LISTA)
            d->lista->griglia->setFocus();
        else if (w == dxTS_RIEPILOGO)
            d->riepilogo->griglia->setFocus();
    });
    // Leaving the list page's area for another control of the form, the page
    // staying, puts the focus back on the list (once the move has settled: a
    // page switch or a new selection moves it on its own).
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        const auto in_lista = [this](const QWidget *w) {
            return w && (w == dxTS_LISTA || dxTS_LISTA->isAncestorOf(w));
        };
        // Only a move from the list page to another control of the same window goes on. A null now
        // means that the application has lost the focus, and another window() is a dialog or a
        // message; pulling the focus back from either would disturb the user.
        if (!in_lista(old) || !now || in_lista(now) || now->window() != window() ||
            DX_DOCUMENTO->currentWidget() != dxTS_LISTA)
            return;
        // A zero timer runs when control returns to the event loop. With the form as its context
        // it is dropped if the form is destroyed in the meantime.
        QTimer::singleShot(0, this, [this, in_lista] {
            QWidget *f = QApplication::focusWidget();
            // The conditions are tested again because a clearing or a page switch may have
            // happened since the timer was set. The tab bar is exempt, so the tabs can still be
            // worked from the keyboard.
            if (Risultato() && DX_DOCUMENTO->currentWidget() == dxTS_LISTA && f && !in_lista(f) &&
                f->window() == window() && !DX_DOCUMENTO->tabBar()->isAncestorOf(f) && f != DX_DOCUMENTO->tabBar())
                d->lista->griglia->setFocus(Qt::OtherFocusReason);
        });
    });
    // Both grids answer F4 by clearing the form; true reports the key as handled, while other keys
    // return false and keep their usual effect.
    for (ui::DataGrid *gr2 : {d->lista->griglia, d->riepilogo->griglia})
        gr2->onKeyDown = [this](QKeyEvent *e) {
            if (e->key() == Qt::Key_F4) {
                Azzera_variabili();
                return true;
            }
            return false;
        };
    // The grids are emptied before the tables behind them are closed. The work tables may never
    // have been opened, or may already be closed by a clearing, hence the IsOpen test.
    onClose([this] {
        d->lista->Svuota();
        d->riepilogo->Svuota();
        for (Tabella *t : {&d->fnminc, &d->riminc, &d->clienti, &d->ditta, &d->catalogo})
            if (t->IsOpen())
                t->Close();
    });
    Archivi_mostra({&d->clienti, &d->ditta}, d->catalogo);
}

TFM_SSFATMINC::~TFM_SSFATMINC()
{
    // Has to be called here, while d is still alive: the handler given to onClose reads it, and
    // the members of this class are destroyed before the base class destructor runs.
    finishClose();
}

Lista_selezione &TFM_SSFATMINC::Lista()
{
    return *d->lista;
}

Lista_selezione &TFM_SSFATMINC::Riepilogo()
{
    return *d->riepilogo;
}

// Brings the form back to its state before a selection: the grids first, then the work tables,
// then the base class's own clearing, and last the order. It also serves as the way out of Esegui
// when nothing was found, and runs after the designer.
void TFM_SSFATMINC::Azzera_variabili()
{
    d->lista->Svuota();
    d->riepilogo->Svuota();
    for (Tabella *t : {&d->fnminc, &d->riminc})
        if (t->IsOpen())
            t->Close();
    Form_selezione::Azzera_variabili();
    m_ordine = 1;
    m_testo_ordine = QString::fromLatin1(kOrdini[0].testo);
    // With the old code still remembered, typing it again could pass for unchanged in Uscita_campo
    // and leave the description blank.
    m_tipo_ricordato.clear();
}

// Checks the payment kind when its field is left. The remembered code spares a second search:
// leaving the field again with the same code does nothing unless cambiato reports an edit. An
// emptied field clears the description too, and a code that is not found opens the list to choose
// from.
void TFM_SSFATMINC::Uscita_campo(QWidget *w, bool cambiato)
{
    if (w != ED_TIPOINC)
        return;
    const QString codice = ED_TIPOINC->text().trimmed().toUpper();
    if (codice == m_tipo_ricordato && !cambiato)
        return;
    if (codice.isEmpty()) {
        LB_D_TIPOINC->clear();
        m_tipo_ricordato.clear();
        return;
    }
    // With lista false this looks up the typed code alone. The filters are those of the button's
    // list, so a code of a kind not offered there is not accepted when typed either.
    Codice_cercato c{
        .codice = codice, .lista = false, .filtro_xbase = kFiltro_tipi_lista, .filtro_sql = kFiltro_tipi_lista_sql};
    if (Cerca_tipo_pagamento_cassa(c) > 0 && !c.codice_trovato.trimmed().isEmpty()) {
        m_tipo_ricordato = c.codice_trovato.trimmed();
        ED_TIPOINC->setText(m_tipo_ricordato);
        LB_D_TIPOINC->setText(c.descrizione.trimmed());
    } else {
        // The unknown code does not stay in the field: whatever the list returns replaces it, even
        // an empty code.
        BTR_TIPOINCClick();
    }
}

void TFM_SSFATMINC::BTR_TIPOINCClick()
{
    Codice_cercato c{.codice = ED_TIPOINC->text().trimmed().toUpper(),
                     .lista = true,
                     .filtro_xbase = kFiltro_tipi_lista,
                     .filtro_sql = kFiltro_tipi_lista_sql};
    Cerca_tipo_pagamento_cassa(c);
    // Remembered before the field gets the focus back, so that leaving it afterwards with the
    // chosen code does not start another search. An empty result clears both code and description.
    m_tipo_ricordato = c.codice_trovato.trimmed();
    ED_TIPOINC->setText(m_tipo_ricordato);
    LB_D_TIPOINC->setText(m_tipo_ricordato.isEmpty() ? QString() : c.descrizione.trimmed());
    ED_TIPOINC->setFocus();
}

// Gathers the criteria, fills the work tables and shows them. The count decides the ending: a
// negative one clears the form with no message from here, zero gives a message and then clears,
// and a positive one loads both pages.
void TFM_SSFATMINC::Esegui()
{
    Criteri_movimenti c;
    c.reg_dal = ME_DATAREGINI->date();
    c.reg_al = ME_DATAREGFIN->date();
    c.ope_da = Stringa_in_intero(AE_NUMOPEINI->text());
    c.ope_a = Stringa_in_intero(AE_NUMOPEFIN->text());
    c.num_da = Stringa_in_intero(AE_NUMEROINI->text());
    c.num_a = Stringa_in_intero(AE_NUMEROFIN->text());
    c.doc_dal = ME_DATAINI->date();
    c.doc_al = ME_DATAFIN->date();
    c.stato = CB_STATO->currentIndex();
    // A customer is the pair of numbers; with only one of them above zero no customer criterion is
    // set.
    if (Mmcc() > 0 && Ssss() > 0) {
        c.mmcc = Mmcc();
        c.ssss = Ssss();
    }
    c.tipoinc = ED_TIPOINC->text().trimmed().toUpper();
    // Rounded to the field's two decimals and held at zero or above, so -3,50 would count as 0.
    c.imp_da = std::max(0.0, Arrotonda(2, Stringa_in_numero(AE_IMPINI->text())));
    c.imp_a = std::max(0.0, Arrotonda(2, Stringa_in_numero(AE_IMPFIN->text())));
    // A new selection arrives in the rows' own order. If the tag of an earlier sort remained, the
    // list would be labelled with an order it does not have, and a click on that heading would be
    // refused as no change.
    m_ordine = 1;
    m_testo_ordine = QString::fromLatin1(kOrdini[0].testo);
    int n = 0;
    {
        // The wait cursor lasts only for this block, so it has ended before the message below is
        // shown.
        Clessidra clessidra;
        SB_INFO->setPanelText(0, QStringLiteral(" Selezione movimenti in corso ..."));
        n = Seleziona_movimenti_incasso(c, d->fnminc, d->riminc);
    }
    SB_INFO->setPanelText(0, QString());
    if (n < 0) {
        Azzera_variabili();
        return;
    }
    if (n == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
        Azzera_variabili();
        return;
    }
    Mostra_risultato(dxTS_LISTA);
    // The totals are loaded only here; sorting the movements does not change them, so Ordina
    // leaves this page alone.
    d->riepilogo->Carica(righeTabella(d->riminc, d->riepilogo->Righe()));
    Carica_lista();
    ui::DataGrid::setGroupPanelHint(
        QStringLiteral("Trascinare quì le colonne con la freccia per raggruppare i Movimenti"));
    if (SB_INFO->panelCount() > 1)
        SB_INFO->setPanelText(1, m_testo_ordine);
    d->lista->griglia->setFocus();
}

// Fills the list from the movements table as it is now ordered; Esegui and Ordina both end up
// here.
void TFM_SSFATMINC::Carica_lista()
{
    // The column giving the order in its own colour.
    int ordinata = -1;
    const auto &colonne = d->lista->Righe().columns();
    // If no column carries the current tag the index stays at -1, which stands for no coloured
    // column.
    for (size_t i = 0; i < colonne.size(); ++i)
        if (colonne[i].tag != 0 && colonne[i].tag == m_ordine)
            ordinata = int(i);
    d->lista->Colora_colonna(ordinata, QColor::fromRgb(255, 255, 204));
    // The grid's own group columns are handed back with the new rows, so a grouping made by
    // dragging headings is carried over a sort.
    d->lista->Carica(righeTabella(d->fnminc, d->lista->Righe()), d->lista->griglia->groupColumns());
}

// Sorts through an index on the work table and then reads the rows again. A click on RAG_SOC, for
// example, brings tag 5, whose key puts the rows by customer and, within a customer, by date. A
// second click on the same heading changes nothing: the order is not reversed.
bool TFM_SSFATMINC::Ordina(int tag)
{
    const Ordine_lista *o = ordineDi(tag);
    if (!o || tag == m_ordine || !d->fnminc.IsOpen())
        return false;
    Clessidra clessidra;
    SB_INFO->setPanelText(0, QStringLiteral(" Ordinamento in corso. Attendere ..."));
    m_ordine = tag;
    m_testo_ordine = QString::fromLatin1(o->testo);
    try {
        // The old index is closed first because each order with a key writes the same file,
        // _FNMINC.NTX. Tag 1 has an empty key, so it stops here and the rows come in record order.
        d->fnminc.CloseIndexes();
        if (*o->chiave)
            d->fnminc.Index((Sessione_corrente().Area_comune_2 + QStringLiteral("/_FNMINC.NTX")).toStdString(),
                            QString::fromLatin1(o->chiave));
    } catch (const TableError &) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile eseguire l'ordinamento."));
        // Drops whatever the failed attempt left open and falls back to order 1. The list is still
        // reloaded below, so rows, coloured column and text agree, and the result is true although
        // the requested order was not obtained.
        d->fnminc.CloseIndexes();
        m_ordine = 1;
        m_testo_ordine = QString::fromLatin1(kOrdini[0].testo);
    }
    Carica_lista();
    SB_INFO->setPanelText(0, QString());
    if (SB_INFO->panelCount() > 1)
        SB_INFO->setPanelText(1, m_testo_ordine);
    return true;
}

// Loads the template of the chosen page, puts the criteria into captions and prints the rows of
// that page's grid. False without a result, when the template does not load or when the print
// itself reports failure.
bool TFM_SSFATMINC::TB_PRINTClick(bool riepilogo)
{
    if (!Risultato())
        return false;
    report::Report &r = d->stampa;
    bool da_file = false;
    if (!caricaModelloMovimenti(r, riepilogo, da_file))
        return false;
    // An interval without text stays empty, with no dash after it, so unused criteria leave no
    // stray separators in the caption.
    auto pezzo = [](const QString &parola, const QString &da, const QString &a) {
        const QString t = Testo_intervallo(parola, da, a);
        return t.isEmpty() ? t : t + QStringLiteral(" -  ");
    };
    auto data = [](ui::DateEdit *e) { return e->date().isValid() ? Data_testo(e->date()) : QString(); };
    // Zero or less counts as no bound and gives an empty text; 12 gives "12".
    auto numero = [](ui::AlignEdit *e) {
        const int n = Stringa_in_intero(e->text());
        return n > 0 ? QString::number(n) : QString();
    };
    const QString inte1 = pezzo(QStringLiteral("Periodo"), data(ME_DATAREGINI), data(ME_DATAREGFIN)) +
                          pezzo(QStringLiteral("Numero"), numero(AE_NUMOPEINI), numero(AE_NUMOPEFIN)) +
                          pezzo(QStringLiteral("Documenti"), data(ME_DATAINI), data(ME_DATAFIN)) +
                          pezzo(QStringLiteral("Documenti N°"), numero(AE_NUMEROINI), numero(AE_NUMEROFIN)) +
                          QStringLiteral("Stato : ") + CB_STATO->currentText() + QStringLiteral("   ");
    QString inte2;
    // The same test as in Esegui, so the customer is named only when both numbers are filled.
    if (Mmcc() > 0 && Ssss() > 0)
        inte2 += QStringLiteral("Cliente : ") + LB_D_CLIENTE->text() + QStringLiteral("  ");
    if (!ED_TIPOINC->text().trimmed().isEmpty())
        inte2 += QStringLiteral("Tipo Incasso : ") + ED_TIPOINC->text().trimmed() + u'/' + LB_D_TIPOINC->text() +
                 QStringLiteral("  ");
    Lista_selezione &l = riepilogo ? *d->riepilogo : *d->lista;
    auto righe = l.Pipeline(QStringLiteral("PP_STAMPA"));
    const bool ok = Stampa_lista(r, *righe, d->ditta,
                                 {{QStringLiteral("LBS_INTE1"), inte1},
                                  {QStringLiteral("LBS_INTE2"), inte2},
                                  {QStringLiteral("LBS_ORDINE"), m_testo_ordine},
                                  {QStringLiteral("LBS_DATAELAB"), ME_DATAELAB->dateText()},
                                  {QStringLiteral("LBS_INTETIPO"), QString()}},
                                 false);
    // Done whether or not the print succeeded, before its result is returned.
    Ripristino_griglia(l.griglia);
    return ok;
}

// Needs a template file: with only the built-in layout there is nothing to edit and the answer is
// false. Unlike the print it does not ask for a result, so a template can be edited before any
// selection.
bool TFM_SSFATMINC::Image4DblClick(bool riepilogo)
{
    report::Report &r = d->stampa;
    bool da_file = false;
    if (!caricaModelloMovimenti(r, riepilogo, da_file) || !da_file)
        return false;
    Lista_selezione &l = riepilogo ? *d->riepilogo : *d->lista;
    auto righe = l.Pipeline(QStringLiteral("PP_STAMPA"));
    Disegna_lista(r, righe.get(), d->ditta);
    Azzera_variabili();
    return true;
}

// Exports the page's grid, not the work table behind it, and does nothing until a selection has
// given a result.
void TFM_SSFATMINC::TB_EXCELClick(bool riepilogo)
{
    if (!Risultato())
        return;
    if (riepilogo)
        Esporta_griglia_excel(QStringLiteral("Documenti - Lista Movimenti di Incasso RIEPILOGO"),
                              *d->riepilogo->griglia, SB_INFO);
    else
        Esporta_griglia_excel(QStringLiteral("Documenti - Lista Movimenti di Incasso"), *d->lista->griglia, SB_INFO);
}

} // namespace vorn
