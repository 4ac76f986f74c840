/*
 * Selects production sheets by number, date, mark, product and state, then shows or prints them
 * one by one or summed per product. TB_ELABORAClick builds the SQL and leaves the result in
 * m->righe, which then feeds the grids, Esegui_stampa and the detail opened by DBG_LISDblClick. A
 * stacked widget holds the three grids and takes the place of the panel; Torna_alla_lista goes
 * from the detail to the list, and Pulizia brings back the panel. The PRODUMOV table is shared by
 * detail and print, each of which limits it to one sheet's key and has to lift that limit
 * afterwards.
 */
#include "production/u_ssscpxnum.h"

#include "production/ditta_stampa.h"

#include "production/schede_numero.h"

#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche.h"
#include "lib/sql/condizioni_sql.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_model.h"
#include "platform/report/report_rule.h"
#include "platform/table/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_hook.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/long_operation.h"

#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace vorn {

namespace {

// Stands in when the template for the list by number cannot be loaded. Its field names must match
// the columns of the detailed SELECT, where DESCART and QTADIF are aliases.
QByteArray layoutListaProduzione()
{
    const QString kg = QStringLiteral("#0.000");
    return Layout_stampa_xml(
        {.titolo = QStringLiteral("LISTA SCHEDE PRODUZIONE per numero"),
         .colonne = {{QStringLiteral("Numero"), QStringLiteral("NUMERO"), 15, QStringLiteral("#0"), true},
                     {QStringLiteral("Data"), QStringLiteral("DATA"), 22},
                     {QStringLiteral("Sigla"), QStringLiteral("SIGLA"), 10},
                     {QStringLiteral("Prodotto"), QStringLiteral("PRODOTTO"), 30},
                     {QStringLiteral("Descrizione"), QStringLiteral("DESCART"), 60},
                     {QStringLiteral("Qta'"), QStringLiteral("QTA"), 25, kg, true, true},
                     {QStringLiteral("Fattore"), QStringLiteral("FATTORE"), 18, kg, true, true},
                     {QStringLiteral("Totale Costo"), QStringLiteral("TOTALE"), 25, QStringLiteral("#,0.00"), true,
                      true},
                     {QStringLiteral("Qtà confezionata"), QStringLiteral("QTAUTI"), 25, kg, true, true},
                     {QStringLiteral("Qtà disponibile"), QStringLiteral("QTADIF"), 25, kg, true, true}},
         .orizzontale = true,
         .totale = QStringLiteral("QTA")});
}

// Stands in for the template of the sums per product. TOTPRO is the count that the summary SELECT
// makes with SUM(1).
QByteArray layoutRiepilogoProduzione()
{
    return Layout_stampa_xml(
        {.titolo = QStringLiteral("RIEPILOGO SCHEDE - LISTA SCHEDE PRODUZIONE riepilogo per prodotto"),
         .colonne = {{QStringLiteral("n° schede"), QStringLiteral("TOTPRO"), 18, QStringLiteral("#0"), true},
                     {QStringLiteral("Codice"), QStringLiteral("PRODOTTO"), 30},
                     {QStringLiteral("Descrizione"), QStringLiteral("DESCART"), 70},
                     {QStringLiteral("Totale Qta'"), QStringLiteral("QTA"), 28, QStringLiteral("#,0.000"), true, true},
                     {QStringLiteral("Totale Costo"), QStringLiteral("TOTALE"), 28, QStringLiteral("#,0.00"), true,
                      true}},
         .totale = QStringLiteral("TOTALE")});
}

// "@ZE" pictures: blank for 0, thousands with dots, decimal comma.
QString testoListaSchede(const QVariant &v, int decimali, bool migliaia)
{
    const double x = v.toDouble();
    // A value that would round to zero gives an empty text: with 3 decimals 0.0004 is blank, while
    // 0.002 shows as 0,002. A null value converts to 0 and is blank as well.
    if (std::abs(x) < 0.5 * std::pow(10.0, -decimali))
        return {};
    // The locale is fixed, so the text does not change with the settings of the workstation.
    static const QLocale it(QLocale::Italian, QLocale::Italy);
    QString t = it.toString(x, 'f', decimali);
    // With 2 decimals 12345.5 reads 12.345,50; without the thousands it reads 12345,50. Numbers
    // that identify something, such as a sheet number, are shown this second way.
    if (!migliaia)
        t.remove(it.groupSeparator());
    return t;
}

} // namespace

// Builds one read-only column whose name joins grid and field, as in DBG_LISNUMERO. A negative
// decimali leaves it a text column; 0 or more makes it a right-aligned number with that many
// decimals, so 0 still means a number.
ui::GridColumn Colonna_lista_schede(const QString &griglia, const char *campo, const char *titolo, int larghezza,
                                    int banda, int decimali, bool migliaia)
{
    ui::GridColumn c;
    c.name = griglia + QString::fromLatin1(campo);
    c.field = QString::fromLatin1(campo);
    c.caption = QString::fromUtf8(titolo);
    c.width = larghezza;
    c.band = banda;
    c.readOnly = true;
    if (decimali >= 0) {
        c.type = 'N';
        c.decimals = decimali;
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        // Cells and summaries go through the same function, so a total looks like the values above
        // it.
        c.getText = [decimali, migliaia](const QVariant &v) { return testoListaSchede(v, decimali, migliaia); };
        c.summaryText = [decimali, migliaia](double v) { return testoListaSchede(v, decimali, migliaia); };
    }
    return c;
}

// Adds a pencil label to the form layout and runs the given function on a double click. A single
// click does nothing here.
QLabel *Icona_disegno_lista(QWidget *pannello, QFormLayout *f, std::function<void()> disegna)
{
    auto *l = new QLabel(QStringLiteral("\u270E"), pannello);
    l->setObjectName(QStringLiteral("IM_DISEGNO"));
    l->setToolTip(QStringLiteral("Doppio Click per modificare la stampa"));
    f->addRow(QString(), l);
    ui::onEvent(l, QEvent::MouseButtonDblClick, std::move(disegna));
    return l;
}

// Copies the result set into memory, one vector a row, with the values in the order of the grid's
// columns and not in that of the SELECT. It moves the cursor of the set it is given, so the caller
// must not count on its position.
std::vector<std::vector<QVariant>> Valori_risultato_schede(SqlRowSet &righe, const std::vector<ui::GridColumn> &colonne)
{
    std::vector<std::vector<QVariant>> out;
    for (int i = 0; i < righe.recordCount(); ++i) {
        righe.go(i);
        std::vector<QVariant> r;
        for (const ui::GridColumn &c : colonne) {
            const std::string f = c.field.toStdString();
            // A column the query lacks gets an empty value instead of being skipped, or the values
            // after it would slip one column to the left.
            if (righe.columnIndex(f) < 0)
                r.emplace_back();
            else if (c.type == 'N')
                r.emplace_back(righe.getDouble(f));
            else if (c.type == 'D')
                r.emplace_back(righe.getDateString(f));
            else
                r.emplace_back(righe.getString(f).trimmed());
        }
        out.push_back(std::move(r));
    }
    // The loop leaves the cursor on the last row; it goes back to the first for whoever reads the
    // set next.
    righe.first();
    return out;
}

// What the form keeps between one command and the next: the models behind the grids, the last
// result, the second report and the open tables.
struct TFM_SSSCPXNUM::Stato
{
    QStackedWidget *pagine = nullptr;
    std::unique_ptr<ui::RowsetModel> schede, prodotti, materie;
    // Works on top of the schede model by reference. Declared after it, it is destroyed before it;
    // keep that order.
    std::unique_ptr<ui::GroupModel> gruppi;
    // The last result read. The grid's record numbers are positions in this set, so rows and set
    // must be replaced together.
    SqlRowSet righe;
    // The kind of the result held in righe. The combo box may be changed later, so print and
    // double click go by this flag.
    bool riepilogo = false;
    report::Report per_prodotto;
    // True when per_prodotto comes from a template file and not from the built-in layout; the
    // designer opens on a file alone.
    bool modello_prodotto = false;
    Tabella articoli{QStringLiteral("ARTICOLI")}, artvar{QStringLiteral("ARTVAR")}, ditta{QStringLiteral("DITTA")},
        produmov{QStringLiteral("PRODUMOV")}, produzio{QStringLiteral("PRODUZIO")}, catalogo{QStringLiteral("TABM2")};
};

// Completes the panel of the base class with article, choices and designer icon, then builds the
// three grids with their models. The tables are not open yet, so nothing here may read them; that
// starts in formShow.
TFM_SSSCPXNUM::TFM_SSSCPXNUM(QWidget *owner)
    : Lista_schede_numero(owner, QStringLiteral("FM_SSSCPXNUM"),
                          QStringLiteral(" Schede Produzione - Lista per Numero"),
                          QStringLiteral(" F10 - Conferma la Visualizzazione"),
                          QStringLiteral(" F9 - Conferma la stampa"), QStringLiteral(" Esegue la stampa")),
      m(std::make_unique<Stato>())
{
    QFormLayout *f = Campi_pannello();
    ED_ARTICOLO = new ui::CodeEdit(Pannello_schede(), QStringLiteral("ED_ARTICOLO"), 20);
    f->addRow(QStringLiteral("Articolo"), ED_ARTICOLO);
    auto *cerca = new ui::LookupButton(Pannello_schede(), QStringLiteral("BTR_ARTICOLO"));
    cerca->setText(QStringLiteral("..."));
    cerca->setToolTip(QStringLiteral("Ricerca l'articolo"));
    // A click on the button leaves the focus where it is, so the article field is not left just by
    // asking for the search.
    cerca->setFocusPolicy(Qt::NoFocus);
    ui::placeBeside(ED_ARTICOLO, cerca);
    BTR_ARTICOLO = cerca;
    QObject::connect(cerca, &QToolButton::clicked, this, [this] { BTR_ARTICOLOClick(); });
    LB_D_ARTICOLO = new QLabel(Pannello_schede());
    LB_D_ARTICOLO->setObjectName(QStringLiteral("LB_D_ARTICOLO"));
    f->addRow(QString(), LB_D_ARTICOLO);
    // Adds a labelled combo box to the panel. The code below tests the choices by index, so
    // reordering the items of a list changes what it does.
    auto scelta = [this, f](const char *nome, const char *titolo, const QStringList &voci) {
        auto *c = new ui::ComboBox(Pannello_schede(), QString::fromLatin1(nome));
        c->addItems(voci);
        f->addRow(QString::fromUtf8(titolo), c);
        return c;
    };
    // Matters for the print of the single sheets: index 1 expands the raw materials under each
    // sheet.
    CB_TIPOLISTA =
        scelta("CB_TIPOLISTA", "Tipo lista", {QStringLiteral("Riepilogativa"), QStringLiteral("Dettagliata")});
    CB_RAGGRUPPA =
        scelta("CB_RAGGRUPPA", "Tipo riepilogo", {QStringLiteral("Normale"), QStringLiteral("Per Prodotto")});
    // The items run in the same order as the SQL conditions in TB_ELABORAClick; a new state has to
    // be added in both places at the same position.
    CB_SELEZIONE = scelta("CB_SELEZIONE", "Selezione",
                          {QStringLiteral("Tutte"), QStringLiteral("Aperte"), QStringLiteral("Chiuse"),
                           QStringLiteral("da Confezionare"), QStringLiteral("da Confezionare e parz. Confezionate"),
                           QStringLiteral("parzialmente Confezionate"), QStringLiteral("Confezionate")});
    CB_ORDINE =
        scelta("CB_ORDINE", "Ordina per",
               {QStringLiteral("Numero"), QStringLiteral("Codice prodotto"), QStringLiteral("Descrizione prodotto")});

    // The designer of the template of the chosen summary kind.
    Icona_disegno_lista(Pannello_schede(), f, [this] {
        report::Report &r = CB_RAGGRUPPA->currentIndex() == 1 ? m->per_prodotto : Report();
        // For the list by number the file name of the template tells whether one was loaded.
        // Without a template the double click does nothing.
        const bool modello = CB_RAGGRUPPA->currentIndex() == 1 ? m->modello_prodotto : !r.templateFileName.isEmpty();
        if (!modello)
            return;
        // DITTA, ARTICOLI and PRODUMOV bound while it is open.
        const Ditta_in_stampa azienda(r);
        auto materie = report::tablePipeline(QStringLiteral("PP_PRODUMOV"), m->produmov);
        auto articolo = report::tablePipeline(QStringLiteral("PP_ARTICOLI"), m->articoli, true);
        // The report gets plain pointers to pipelines that end with this function, so both must be
        // detached before it returns.
        r.attach(materie.get());
        r.attach(articolo.get());
        r.showDesigner(true);
        r.detach(materie.get());
        r.detach(articolo.get());
    });
    // The grids, shown in place of the panel.
    m->pagine = new QStackedWidget(this);
    Corpo()->addWidget(m->pagine, 1);
    const QString lis = QStringLiteral("DBG_LIS"), art = QStringLiteral("DBG_ART"), ord = QStringLiteral("DBG_ORD");
    // The positions in this list count: the lines below address columns by index, and
    // Valori_risultato_schede fills the rows in this order.
    std::vector<ui::GridColumn> c_lis = {Colonna_lista_schede(lis, "NUMERO", "Numero", 60, 0, 0, false),
                                         Colonna_lista_schede(lis, "SIGLA", "Sigla", 40, 0),
                                         Colonna_lista_schede(lis, "DATA", "Data", 80, 0),
                                         Colonna_lista_schede(lis, "PRODOTTO", "Prodotto", 120, 0),
                                         Colonna_lista_schede(lis, "DESCART", "Descrizione", 220, 0),
                                         Colonna_lista_schede(lis, "QTA", "Qtà prodotta", 100, 0, 3),
                                         Colonna_lista_schede(lis, "FATTORE", "Fattore", 70, 0, 3, false),
                                         Colonna_lista_schede(lis, "TOTALE", "Totale Costo", 100, 0, 2),
                                         Colonna_lista_schede(lis, "QTAUTI", "Qtà confezionata", 100, 0, 3),
                                         Colonna_lista_schede(lis, "QTADIF", "Qtà disponibile", 100, 0, 3)};
    // Index 2 is DATA. The type makes Valori_risultato_schede read it with getDateString and not
    // as plain text.
    c_lis[2].type = 'D';
    // Shuts out NUMERO, SIGLA, DESCART, QTA, FATTORE and TOTALE from grouping; the other columns
    // keep the default.
    for (const int i : {0, 1, 4, 5, 6, 7})
        c_lis[size_t(i)].canGroup = false;
    // A group shows how many sheets it holds, in the column of the number.
    c_lis[0].groupSummary = ui::Summary::Count;
    m->schede = std::make_unique<ui::RowsetModel>(c_lis);
    // The grid sees the sheets through this model. It starts with no group columns, so the rows
    // are flat until some are chosen.
    m->gruppi = std::make_unique<ui::GroupModel>(*m->schede, std::vector<int>{});
    DBG_LIS = new ui::DataGrid(m->pagine, lis);
    DBG_LIS->setGridModel(m->gruppi.get());
    DBG_LIS->setBands(
        {{QStringLiteral(" Schede Produzioni -  [Enter) o [Doppio Click del Mouse] = Visualizza il dettaglio")}});
    DBG_LIS->setGroupPanelVisible(true);
    m->pagine->addWidget(DBG_LIS);

    std::vector<ui::GridColumn> c_art = {Colonna_lista_schede(art, "PRODOTTO", "Codice", 120, 0),
                                         Colonna_lista_schede(art, "DESCART", "Descrizione", 240, 0),
                                         Colonna_lista_schede(art, "TOTPRO", "Numero", 60, 1, 0, false),
                                         Colonna_lista_schede(art, "QTA", "Totale Qtà", 110, 1, 3),
                                         Colonna_lista_schede(art, "TOTALE", "Totale Costo", 110, 1, 2),
                                         Colonna_lista_schede(art, "QTAUTI", "Qtà confezionata", 110, 1, 3),
                                         Colonna_lista_schede(art, "QTADIF", "Qtà disponibile", 110, 1, 3)};
    // Totals start at index 2, after code and description, and cover the whole second band.
    for (size_t i = 2; i < c_art.size(); ++i) {
        c_art[i].footerSummary = ui::Summary::Sum;
        // The footer's quantities show as many decimals as they have, up to 3.
        if (c_art[i].decimals == 3)
            c_art[i].summaryText = [](double v) { return report::formatDisplay(v, QStringLiteral("#,0.###")); };
    }
    m->prodotti = std::make_unique<ui::RowsetModel>(c_art);
    DBG_ART = new ui::DataGrid(m->pagine, art);
    DBG_ART->setGridModel(m->prodotti.get());
    DBG_ART->setBands({{QStringLiteral("Prodotti")}, {QStringLiteral("Riepilogo da Schede Produzione")}});
    DBG_ART->setFooterVisible(true);
    m->pagine->addWidget(DBG_ART);

    // These rows do not come from Valori_risultato_schede: DBG_LISDblClick fills them by hand, so
    // its list of values must keep this order of columns.
    m->materie = std::make_unique<ui::RowsetModel>(std::vector<ui::GridColumn>{
        Colonna_lista_schede(ord, "PRODOTTO", "Materia Prima", 120, 0),
        Colonna_lista_schede(ord, "DESC", "Descrizione", 260, 1), Colonna_lista_schede(ord, "QTAOCC", "Qtà", 100, 1, 3),
        Colonna_lista_schede(ord, "PESO", "Peso", 70, 1, 3, false),
        Colonna_lista_schede(ord, "TOTCOS", "Totale", 100, 1, 2)});
    DBG_ORD = new ui::DataGrid(m->pagine, ord);
    DBG_ORD->setGridModel(m->materie.get());
    DBG_ORD->setBands({{QStringLiteral(" Materie Prime")},
                       {QStringLiteral(" [Premere qui] o [Enter] per ritornare alla lista delle Schede")}});
    // The band's index is ignored, so a click on either header returns to the list.
    DBG_ORD->onBandClick = [this](int) { Torna_alla_lista(); };
    m->pagine->addWidget(DBG_ORD);
    // Both lists share one handler, which itself ignores the double click on the sums per product.
    for (ui::DataGrid *g : {DBG_LIS, DBG_ART})
        QObject::connect(g, &QAbstractItemView::doubleClicked, this, [this] { DBG_LISDblClick(); });
    m->pagine->hide();
    Chiudi_corpo();
}

// Clears the global pointer just when it still names this form, so that closing an older instance
// does not wipe the pointer to another one.
TFM_SSSCPXNUM::~TFM_SSSCPXNUM()
{
    if (FM_SSSCPXNUM == this)
        FM_SSSCPXNUM = nullptr;
}

// Opens the tables first, then loads the two templates and last calls Pulizia, which reads the
// tables for its proposed values. If the tables do not open, it returns false before anything else
// is set up.
bool TFM_SSSCPXNUM::formShow()
{
    if (!Apri_archivi(false, {&m->articoli, &m->artvar, &m->ditta, &m->produmov, &m->produzio}, {}, m->catalogo, true))
        return false;
    // Registered as soon as the tables are open, so the later steps need no closing of their own.
    onClose([st = m.get()] {
        for (Tabella *t : {&st->articoli, &st->artvar, &st->ditta, &st->produmov, &st->produzio})
            t->Close();
    });
    QString errore;
    bool manca = false;
    // A template that cannot be loaded is no reason to stop: the built-in layout takes its place,
    // and errore is not shown.
    if (!Carica_modello(QStringLiteral("Schede produzione - Lista per numero.RTM"), false, errore, manca))
        Report().loadFromXml(layoutListaProduzione());
    const QString f = File_modello_stampa(QStringLiteral("Schede produzione - Lista per articolo.rtm"), false);
    // Loading is tried just when a file name was found; either failure leaves the flag false and
    // the built-in layout is used.
    m->modello_prodotto = !f.isEmpty() && m->per_prodotto.loadFromFile(f);
    if (!m->modello_prodotto)
        m->per_prodotto.loadFromXml(layoutRiepilogoProduzione());
    Pulizia();
    return true;
}

// Brings the form back to its starting state: panel in view, grids and result empty, choices on
// their first item, and the ranges proposed anew from the tables.
void TFM_SSSCPXNUM::Pulizia()
{
    m->pagine->hide();
    Pannello_schede()->show();
    Pannello_schede()->setEnabled(true);
    m->schede->setRows({});
    // Drops the grouping too, whereas a new selection made in TB_ELABORAClick keeps it.
    m->gruppi->regroup({});
    m->prodotti->setRows({});
    m->materie->setRows({});
    m->righe.clear();
    // A detail left open may still have PRODUMOV limited to its sheet.
    if (m->produmov.IsOpen())
        m->produmov.ClearScope();
    for (QLineEdit *e :
         {static_cast<QLineEdit *>(AE_NUMEROINI), static_cast<QLineEdit *>(AE_NUMEROFIN), ED_ARTICOLO, ED_SIGLA})
        e->clear();
    LB_D_ARTICOLO->clear();
    for (ui::ComboBox *cb : {CB_TIPOLISTA, CB_RAGGRUPPA, CB_SELEZIONE, CB_ORDINE})
        cb->setCurrentIndex(0);
    ME_DATAELAB->setDate(Oggi());
    Tabella &schede = m->produzio, &ditta = m->ditta;
    if (schede.IsOpen() && ditta.IsOpen()) {
        // The first and last sheets in order 1 give the proposed range: with 3 and 120 at the
        // ends, the fields show 3 and 120. An empty table or a number of 0 leaves them blank, as
        // cleared above.
        schede.SetOrder(1);
        schede.GoTop();
        if (!schede.Eof() && schede.GetInteger("NUMERO") > 0)
            AE_NUMEROINI->setValue(schede.GetInteger("NUMERO"));
        schede.GoBottom();
        if (!schede.Eof() && schede.GetInteger("NUMERO") > 0)
            AE_NUMEROFIN->setValue(schede.GetInteger("NUMERO"));
        ditta.GoTop();
        // Without a DITTA record both dates are emptied, so none remains from an earlier use.
        ME_DATAINI->setDate(ditta.Eof() ? QDate() : ditta.GetDate("DI_DATAILA"));
        ME_DATAFIN->setDate(ditta.Eof() ? QDate() : ditta.GetDate("DI_DATAFLA"));
    }
    Pulsanti_pannello();
    if (SB_INFO)
        SB_INFO->setSimpleText({});
    ME_DATAELAB->setFocus();
}

// Checks the article when its field is left after a change. A known code shows its description, an
// unknown one opens the search list, and an empty one just clears the description.
void TFM_SSSCPXNUM::Campo_lasciato(QWidget *w)
{
    if (w != ED_ARTICOLO || !ED_ARTICOLO->isModified())
        return;
    // Reset before the lookup, so leaving the field again without typing does not repeat the
    // search.
    ED_ARTICOLO->setModified(false);
    const QString codice = ED_ARTICOLO->text().trimmed().toUpper();
    if (codice.isEmpty()) {
        LB_D_ARTICOLO->clear();
        return;
    }
    // On success the table stands on the article found, and the description is read from there.
    if (Trova_articolo(codice, m->articoli) > 0)
        LB_D_ARTICOLO->setText(m->articoli.GetTrimString("DESC"));
    else
        BTR_ARTICOLOClick();
}

// Opens the article list on the code typed so far. A choice fills code and description; no choice
// empties both, so an unknown code does not stay in the field.
void TFM_SSSCPXNUM::BTR_ARTICOLOClick()
{
    const int r = Apri_lista_articoli(m->articoli, {.codice = ED_ARTICOLO->text().trimmed().toUpper()});
    if (r != 0) {
        // The list may answer with a negative number; its absolute value is the record, so 12 and
        // -12 both lead to record 12. Zero was ruled out above.
        m->articoli.Go(uint32_t(std::abs(r)));
        ED_ARTICOLO->setText(m->articoli.GetTrimString("CODICE").toUpper());
        LB_D_ARTICOLO->setText(m->articoli.GetTrimString("DESC"));
    } else {
        ED_ARTICOLO->clear();
        LB_D_ARTICOLO->clear();
    }
    ED_ARTICOLO->setModified(false);
    ED_ARTICOLO->setFocus();
}

// Gives Enter its meaning in the grids: it opens the detail from a list and returns from the
// detail. Other keys go to the base class.
bool TFM_SSSCPXNUM::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // The Enter key of the numeric pad carries the keypad modifier, so that one has to be let
    // through.
    if (e->modifiers() != Qt::NoModifier && e->modifiers() != Qt::KeypadModifier)
        return false;
    const bool invio = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // The key may arrive from a widget inside the grid, so its descendants count as the grid
    // itself.
    const auto in = [w](ui::DataGrid *g) { return w == g || g->isAncestorOf(w); };
    if (invio && (in(DBG_LIS) || in(DBG_ART))) {
        DBG_LISDblClick();
        return true;
    }
    if (invio && in(DBG_ORD)) {
        Torna_alla_lista();
        return true;
    }
    return Lista_schede_numero::inputKeyDown(w, e);
}

// Reads the selection, writes it into the report headings, builds the SELECT and runs it through
// Leggi_schede. That call may end the work with a result of its own; otherwise the rows go into
// the grid that suits the kind of list.
bool TFM_SSSCPXNUM::TB_ELABORAClick(bool stampa)
{
    Selezione_schede s;
    if (!Leggi_selezione(s))
        return false;
    const QString &sigla = s.sigla;
    const QString articolo = ED_ARTICOLO->text().trimmed().toUpper();
    const bool riepilogo = CB_RAGGRUPPA->currentIndex() == 1;
    SB_INFO->setSimpleText(QStringLiteral(" Selezione Schede Produzioni in corso ..."));
    const QString inte1 = QStringLiteral("Da Data : ") + ME_DATAINI->dateText() + QStringLiteral(" a Data : ") +
                          ME_DATAFIN->dateText() + QStringLiteral("  Da Numero : ") + AE_NUMEROINI->text() +
                          QStringLiteral(" a Numero : ") + AE_NUMEROFIN->text();
    const QString inte2 = (sigla.isEmpty() ? QString() : QStringLiteral("Sigla : ") + sigla + QStringLiteral("    ")) +
                          QStringLiteral("Selezione Schede : ") + CB_SELEZIONE->currentText();
    // Both reports get the texts, whichever is used now. A template may carry some of these
    // labels, several with the same name, or none; each one found is filled.
    for (report::Report *r : {&Report(), &m->per_prodotto})
        for (const auto &[nome, testo] :
             {std::pair{"LBS_INTE1", inte1}, std::pair{"LBS_INTE11", inte1}, std::pair{"LBS_INTE2", inte2},
              std::pair{"LBS_INTE22", inte2}, std::pair{"LBS_DATAELAB", ME_DATAELAB->dateText()},
              std::pair{"LBS_DATAELAB1", ME_DATAELAB->dateText()}})
            for (report::Element *e : r->elements(QString::fromLatin1(nome), report::ElementKind::Label))
                e->text = testo;
    Parametri_sql p;
    // The summary counts the sheets of a product with SUM(1). Two sheets of 100 and 50, with 40
    // and 50 packed, give TOTPRO 2, QTA 150, QTAUTI 90 and QTADIF 60.
    QString sql = riepilogo ? QStringLiteral("SELECT PRODUZIO.PRODOTTO, ARTICOLI.DESC AS DESCART, SUM(PRODUZIO.QTA) "
                                             "AS QTA, SUM(PRODUZIO.TOTALE) AS TOTALE, SUM(1) AS TOTPRO, "
                                             "SUM(PRODUZIO.QTAUTI) AS QTAUTI, SUM(PRODUZIO.QTA-PRODUZIO.QTAUTI) AS "
                                             "QTADIF ")
                            : QStringLiteral("SELECT PRODUZIO.*, ARTICOLI.DESC AS DESCART, "
                                             "(PRODUZIO.QTA-PRODUZIO.QTAUTI) AS QTADIF ");
    // The outer join keeps a sheet whose product is not in ARTICOLI; it appears without a
    // description.
    sql += QStringLiteral("FROM PRODUZIO PRODUZIO LEFT OUTER JOIN ARTICOLI ARTICOLI ON "
                          "(PRODUZIO.PRODOTTO=ARTICOLI.CODICE) ");
    // Without a start date the undated sheets are taken too.
    Condizioni_sql condizioni(p);
    condizioni.Intervallo_interi(QStringLiteral("PRODUZIO.NUMERO"), s.n1, s.n2)
        .Intervallo_date(QStringLiteral("PRODUZIO.DATA"), s.da, s.fine)
        .Uguale_testo(QStringLiteral("PRODUZIO.SIGLA"), sigla, true)
        .Uguale_testo(QStringLiteral("PRODUZIO.PRODOTTO"), articolo, true);
    sql += condizioni.Where() + QLatin1Char(' ');
    // One condition for each item of CB_SELEZIONE, added to the WHERE text above. A null QTAUTI
    // means nothing packed yet. For a QTA of 100, a null is taken by items 3 and 4, a QTAUTI of 40
    // by 4 and 5, and one of 100 by 6, counting from 0.
    static const char *const stati[] = {"",
                                        "AND (PRODUZIO.CHIUSA IS NULL) ",
                                        "AND (PRODUZIO.CHIUSA=1) ",
                                        "AND (PRODUZIO.QTAUTI IS NULL) ",
                                        "AND ((PRODUZIO.QTAUTI IS NULL) OR (PRODUZIO.QTA>PRODUZIO.QTAUTI)) ",
                                        "AND ((PRODUZIO.QTAUTI IS NOT NULL) AND (PRODUZIO.QTA>PRODUZIO.QTAUTI)) ",
                                        "AND ((PRODUZIO.QTAUTI IS NOT NULL) AND (PRODUZIO.QTA=PRODUZIO.QTAUTI)) "};
    // A combo box with nothing selected gives -1, which the clamp turns into 0, no condition; the
    // array is never read outside its bounds.
    sql += QString::fromLatin1(stati[std::clamp(CB_SELEZIONE->currentIndex(), 0, 6)]);
    const int ordine = std::clamp(CB_ORDINE->currentIndex(), 0, 2);
    // A summed row has no sheet number, so "Numero" and "Codice prodotto" both sort by product
    // here, which is column 1 of the SELECT.
    if (riepilogo)
        sql += ordine == 2 ? QStringLiteral("GROUP BY 1,2 ORDER BY UPPER(ARTICOLI.DESC)")
                           : QStringLiteral("GROUP BY 1,2 ORDER BY 1");
    else
        sql += ordine == 1   ? QStringLiteral("ORDER BY UPPER(PRODUZIO.PRODOTTO),PRODUZIO.NUMERO,PRODUZIO.DATA")
               : ordine == 2 ? QStringLiteral("ORDER BY UPPER(ARTICOLI.DESC),PRODUZIO.NUMERO,PRODUZIO.DATA")
                             : QStringLiteral("ORDER BY PRODUZIO.NUMERO,PRODUZIO.DATA");
    // Set together with the rows about to be read, since print and double click rely on the two
    // matching.
    m->riepilogo = riepilogo;
    // A value means the work ends here with that outcome; an empty optional means the rows are to
    // be shown in the grid.
    if (const std::optional<bool> fatto = Leggi_schede(sql, p, m->righe, stampa))
        return *fatto;
    // The grid in place of the panel, on its first row.
    ui::RowsetModel &modello = riepilogo ? *m->prodotti : *m->schede;
    std::vector<ui::RowsetModel::Row> righe;
    // Records are numbered from 1 in the order of m->righe, so record 1 is row 0 of the set.
    // DBG_LISDblClick relies on this to find the sheet again.
    uint32_t n = 0;
    for (std::vector<QVariant> &v : Valori_risultato_schede(m->righe, modello.columns()))
        righe.push_back({++n, std::move(v)});
    modello.setRows(std::move(righe));
    if (!riepilogo)
        m->gruppi->regroup(m->gruppi->groupColumns());
    Pulsanti_griglia();
    m->pagine->show();
    ui::DataGrid *g = riepilogo ? DBG_ART : DBG_LIS;
    m->pagine->setCurrentWidget(g);
    g->setEnabled(true);
    if (g->model()->rowCount() > 0)
        g->setCurrentIndex(g->model()->index(0, 0));
    g->setFocus();
    return true;
}

// Prints the result held in m->righe without running the query again, as sums or as single sheets
// according to m->riepilogo. Returns false when the print did not succeed.
bool TFM_SSSCPXNUM::Esegui_stampa()
{
    QString errore;
    bool ok = false;
    m->righe.first();
    if (m->riepilogo) {
        // The sums per product: their own report, by the same frame.
        report::Report &r = m->per_prodotto;
        const Ditta_in_stampa azienda(r);
        auto sorgente = report::rowsetPipeline(QStringLiteral("PP_STAMPA"), m->righe);
        r.attach(sorgente.get());
        Margini_postazione(r);
        // The chosen order travels with the layout as its tag; the other branch hands the same
        // index to Stampa_righe.
        r.layout().tag = CB_ORDINE->currentIndex();
        r.documentName = windowTitle().trimmed();
        ok = r.print(&errore);
        r.detach(sorgente.get());
    } else {
        // Each sheet's raw materials under it, expanded for "Dettagliata".
        report::Report &r = Report();
        // The subreports are found by name, so a template without them prints the sheets alone.
        // The flag is set both ways because the report object lives on from one print to the next.
        for (report::Element *e : r.elements(QStringLiteral("PSR_PRODUMOV"), report::ElementKind::Subreport))
            e->expanded = CB_TIPOLISTA->currentIndex() == 1;
        auto sorgente = report::rowsetPipeline(QStringLiteral("PP_STAMPA"), m->righe);
        auto materie = report::tablePipeline(QStringLiteral("PP_PRODUMOV"), m->produmov);
        auto articolo = report::tablePipeline(QStringLiteral("PP_ARTICOLI"), m->articoli, true);
        Tabella &pm = m->produmov;
        Tabella &ar = m->articoli;
        SqlRowSet &rs = m->righe;
        report::Pipeline *pa = articolo.get();
        // For each sheet printed, limits PRODUMOV to the rows with its key, the number followed by
        // the date with the year first. The same number on another date is thus a different sheet.
        sorgente->traversal = [&pm, &rs](report::Pipeline &) {
            pm.SetOrder(1);
            const QString k =
                Numero_con_spazi(rs.getInteger("NUMERO"), 6) + rs.getDate("DATA").toString(QStringLiteral("yyyyMMdd"));
            pm.SetScope(k, k);
            pm.GoTop();
        };
        // For each raw material, places ARTICOLI on its article.
        materie->traversal = [&pm, &ar, pa](report::Pipeline &) {
            const QString c = pm.GetTrimString("PRODOTTO").toUpper();
            // The code found is compared with the one wanted, because a search can end on another
            // article. If they differ, or the code is empty, the pipeline is turned off and no
            // other article's data is printed.
            pa->enabled = !c.isEmpty() && Trova_articolo(c, ar) > 0 && ar.GetTrimString("CODICE").toUpper() == c;
        };
        r.attach(materie.get());
        r.attach(articolo.get());
        // The pipeline of the sheets is handed over here, which is why just the other two are
        // attached and detached by this method.
        ok = Stampa_righe(*sorgente, CB_ORDINE->currentIndex(), errore);
        r.detach(materie.get());
        r.detach(articolo.get());
        // Otherwise PRODUMOV would stay limited to the last sheet printed.
        pm.ClearScope();
    }
    // A print that fails without an error text ends without a message.
    if (!ok && !errore.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nStampa non eseguita.\n\n") + errore);
    return ok;
}

void TFM_SSSCPXNUM::TB_PRINTClick()
{
    // Works just with a grid in view and rows in the result; on the panel or after an empty
    // selection it does nothing.
    if (!m->pagine->isVisible() || m->righe.recordCount() == 0)
        return;
    Esegui_stampa();
    // Printing does not change which grid is shown; the selection goes back to its first row, and
    // the focus to the grid.
    ui::DataGrid *g = m->riepilogo ? DBG_ART : DBG_LIS;
    if (g->model()->rowCount() > 0)
        g->setCurrentIndex(g->model()->index(0, 0));
    g->setFocus();
}

// Opens the raw materials of the current sheet in the third grid. The mouse and the Enter key both
// lead here.
void TFM_SSSCPXNUM::DBG_LISDblClick()
{
    // The sums per product carry no sheet: nothing to open there.
    if (m->riepilogo || m->pagine->currentWidget() != DBG_LIS)
        return;
    const QModelIndex i = DBG_LIS->currentIndex();
    // The heading of a group is a row of the grid but not a sheet.
    if (!i.isValid() || m->gruppi->isGroup(i))
        return;
    const uint32_t r = m->gruppi->recNoAt(i);
    // The record number is used and not the row on screen, since groups shift the rows. Record 5
    // is row 4 of the set, whatever its place in the grid.
    if (r == 0 || !m->righe.go(int(r) - 1))
        return;
    const int numero = int(m->righe.getInteger("NUMERO"));
    const QDate data = m->righe.getDate("DATA");
    Tabella &pm = m->produmov;
    pm.SetOrder(1);
    // Number and date are joined exactly as in the print, so the detail shows the same raw
    // materials.
    const QString k = Numero_con_spazi(numero, 6) + data.toString(QStringLiteral("yyyyMMdd"));
    pm.SetScope(k, k);
    std::vector<ui::RowsetModel::Row> righe;
    uint32_t n = 0;
    for (pm.GoTop(); !pm.Eof(); pm.Skip(1))
        righe.push_back({++n,
                         {pm.GetTrimString("PRODOTTO"), pm.GetTrimString("DESC"), pm.GetDouble("QTAOCC"),
                          pm.GetDouble("PESO"), pm.GetDouble("TOTCOS")}});
    // A sheet without raw materials opens no empty grid: the limit on the table is lifted, a
    // message appears and the list stays in view.
    if (righe.empty()) {
        pm.ClearScope();
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Scheda senza dettagli"));
        return;
    }
    m->materie->setRows(std::move(righe));
    SB_INFO->setSimpleText(QStringLiteral(" Scheda N° ") + QString::number(numero) + QStringLiteral(" del ") +
                           data.toString(QStringLiteral("dd.MM.yyyy")));
    // The print command is withdrawn while the detail is shown; Torna_alla_lista gives it back.
    Mostra_print(false);
    m->pagine->setCurrentWidget(DBG_ORD);
    DBG_ORD->setCurrentIndex(m->materie->index(0, 0));
    DBG_ORD->setFocus();
}

// Undoes what opening the detail set up: status text, print command, rows and the limit on
// PRODUMOV. The list was not touched meanwhile, so it reappears with the same current row.
void TFM_SSSCPXNUM::Torna_alla_lista()
{
    // Called while another grid is shown it does nothing, so a repeated call is harmless.
    if (m->pagine->currentWidget() != DBG_ORD)
        return;
    SB_INFO->setSimpleText({});
    Mostra_print(true);
    m->materie->setRows({});
    m->produmov.ClearScope();
    m->pagine->setCurrentWidget(DBG_LIS);
    DBG_LIS->setFocus();
}

} // namespace vorn
