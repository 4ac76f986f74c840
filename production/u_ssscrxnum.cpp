/*
 * Runs the search over the filling sheets and keeps its result for the grid and the printer alike.
 * TB_ELABORAClick turns the panel's fields into one SELECT, reads it into the state's row set and,
 * when Leggi_schede leaves the run open, copies the rows into a flat model that a grouping model
 * presents to the grid. Esegui_stampa prints from that same row set, so a list on screen is
 * printed without a new query. Pulizia empties everything and proposes the ranges again; formShow
 * calls it once the tables are open, because the proposals are read from them.
 */
#include "production/u_ssscrxnum.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/long_operation.h"
#include "production/schede_numero.h"
#include "production/u_ssscpxnum.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

namespace vorn {

namespace {

// The layout formShow falls back on when Carica_modello doesn't load the template. The second item
// of each column is a field of the SELECT, so DESCART here depends on the alias given there;
// TOTALEKG is also the field named as the total.
QByteArray layoutListaRiempimento()
{
    const QString kg = QStringLiteral("#0.000");
    return Layout_stampa_xml(
        {.titolo = QStringLiteral("SCHEDE RIEMPIMENTO - Lista per Numero"),
         .colonne = {{QStringLiteral("Numero"), QStringLiteral("NUMERO"), 15, QStringLiteral("#0"), true},
                     {QStringLiteral("Sigla"), QStringLiteral("SIGLA"), 10},
                     {QStringLiteral("Data"), QStringLiteral("DATA"), 22},
                     {QStringLiteral("N° Partita"), QStringLiteral("NUMPAR"), 18, QStringLiteral("#0"), true, true},
                     {QStringLiteral("Prodotto"), QStringLiteral("PRODOTTO"), 30},
                     {QStringLiteral("Descrizione"), QStringLiteral("DESCART"), 60},
                     {QStringLiteral("Tot. Confezioni"), QStringLiteral("TOTALECONF"), 25, QStringLiteral("#0"), true,
                      true},
                     {QStringLiteral("Totale Kg."), QStringLiteral("TOTALEKG"), 25, kg, true, true}},
         .orizzontale = true,
         .totale = QStringLiteral("TOTALEKG")});
}

// Dates and numbers go into the statement as literals; the one typed
// text, the sigla, quoted with its apostrophes doubled.
QString isoRiempimento(const QDate &d)
{
    // Gives a quoted year-month-day literal. An invalid date would give two bare quotes, which is
    // why the start date is tested before it gets here.
    return QStringLiteral("'") + d.toString(Qt::ISODate) + QStringLiteral("'");
}

// Builds 44 columns: nine fixed ones, five sets of five and five sets of two.
// Valori_risultato_schede fills the rows by these same columns, so a field name has to exist in
// the SELECT's result.
std::vector<ui::GridColumn> colonneRiempimento()
{
    const QString g = QStringLiteral("DBG_LIS");
    std::vector<ui::GridColumn> c = {Colonna_lista_schede(g, "NUMERO", "Numero", 60, 0, 0, false),
                                     Colonna_lista_schede(g, "SIGLA", "Sigla", 40),
                                     Colonna_lista_schede(g, "DATA", "Data", 80),
                                     Colonna_lista_schede(g, "NUMPAR", "N° Partita", 60, 0, 0, false),
                                     Colonna_lista_schede(g, "DATAPAR", "Data Partita", 80),
                                     Colonna_lista_schede(g, "PRODOTTO", "Prodotto", 110),
                                     Colonna_lista_schede(g, "DESCART", "Descrizione", 200),
                                     Colonna_lista_schede(g, "TOTALECONF", "Tot. Confezioni", 80, 0, 0, false),
                                     Colonna_lista_schede(g, "TOTALEKG", "Totale Kg.", 90, 0, 3, false)};
    // Positions 2 and 4 are DATA and DATAPAR. These indexes and the ones below count from the list
    // above, so a column inserted there shifts them all.
    c[2].type = c[4].type = 'D';
    // Takes grouping away from NUMERO, SIGLA, DATAPAR, DESCART and the two totals, leaving DATA,
    // NUMPAR and PRODOTTO as they were made. The numbered columns are appended later and aren't
    // touched.
    for (const int i : {0, 1, 4, 6, 7, 8})
        c[size_t(i)].canGroup = false;
    // A group's summary on the number column is its count of sheets, since adding up sheet numbers
    // would mean nothing.
    c[0].groupSummary = ui::Summary::Count;
    // The digit ends the field name: for n = 2 the fields are CODICE2, IMBALLO2, TOTCON2,
    // QTAXCONF2 and TOTKG2.
    for (int n = 1; n <= 5; ++n) {
        const std::string k = std::to_string(n);
        c.push_back(Colonna_lista_schede(g, ("CODICE" + k).c_str(), ("Codice " + k).c_str(), 100));
        c.push_back(Colonna_lista_schede(g, ("IMBALLO" + k).c_str(), ("Imballo " + k).c_str(), 100));
        c.push_back(Colonna_lista_schede(g, ("TOTCON" + k).c_str(), ("Conf. " + k).c_str(), 60, 0, 0, false));
        c.push_back(Colonna_lista_schede(g, ("QTAXCONF" + k).c_str(), ("Qtà x conf. " + k).c_str(), 70, 0, 3, false));
        c.push_back(Colonna_lista_schede(g, ("TOTKG" + k).c_str(), ("Kg. " + k).c_str(), 80, 0, 3, false));
    }
    // Here a fixed 1 follows the digit, so n = 2 reads IMBALLO21 and TOTIMB2; IMBALLO2 belongs to
    // the loop above.
    for (int n = 1; n <= 5; ++n) {
        const std::string k = std::to_string(n);
        c.push_back(Colonna_lista_schede(g, ("IMBALLO" + k + "1").c_str(), ("Imballo altro " + k).c_str(), 100));
        c.push_back(Colonna_lista_schede(g, ("TOTIMB" + k).c_str(), ("Qtà " + k).c_str(), 50, 0, 0, false));
    }
    return c;
}

} // namespace

// The order of the members matters: gruppi is built over *schede, and members are destroyed in
// reverse, so the grouping goes before the rows it refers to.
struct TFM_SSSCRXNUM::Stato
{
    std::unique_ptr<ui::RowsetModel> schede;
    std::unique_ptr<ui::GroupModel> gruppi;
    // Outlives the run that filled it, because TB_PRINTClick prints from it later.
    SqlRowSet righe;
    Tabella ditta{QStringLiteral("DITTA")}, riempime{QStringLiteral("RIEMPIME")}, catalogo{QStringLiteral("TABM2")};
};

TFM_SSSCRXNUM::TFM_SSSCRXNUM(QWidget *owner)
    : Lista_schede_numero(owner, QStringLiteral("FM_SSSCRXNUM"),
                          QStringLiteral(" Schede Riempimento - Lista per Numero"), QStringLiteral(" F10 Visualizza"),
                          QStringLiteral(" F9 Stampa"), QStringLiteral(" Esegue la lista")),
      m(std::make_unique<Stato>())
{
    TB_PULIZIA->setText(QStringLiteral(" F4 Pulizia"));
    // The base has already made the range fields with their captions; only the label texts change
    // here. A field without a QLabel beside it is passed over.
    QFormLayout *f = Campi_pannello();
    // This list's own captions of the two ranges.
    for (auto [campo, didascalia] : {std::pair<QWidget *, const char *>{ME_DATAINI, "Data iniziale"},
                                     {ME_DATAFIN, "Data finale"},
                                     {AE_NUMEROINI, "Numero iniziale"},
                                     {AE_NUMEROFIN, "Numero finale"}})
        if (auto *l = qobject_cast<QLabel *>(f->labelForField(campo)))
            l->setText(QString::fromLatin1(didascalia));
    AE_NUMPAR = Numero_schede(Pannello_schede(), f, "AE_NUMPAR", "Numero partita");
    CB_TIPOLISTA = new ui::ComboBox(Pannello_schede(), QStringLiteral("CB_TIPOLISTA"));
    CB_TIPOLISTA->addItems({QStringLiteral("Riepilogativa"), QStringLiteral("Dettagliata")});
    f->addRow(QStringLiteral("Tipo lista"), CB_TIPOLISTA);
    // The designer opens only when the report has a template file name; otherwise a click does
    // nothing.
    Icona_disegno_lista(Pannello_schede(), f, [this] {
        if (!Report().templateFileName.isEmpty())
            Report().showDesigner(false);
    });
    // The chain is rows, then groups, then grid. The empty list means that no column is grouped at
    // the start.
    m->schede = std::make_unique<ui::RowsetModel>(colonneRiempimento());
    m->gruppi = std::make_unique<ui::GroupModel>(*m->schede, std::vector<int>{});
    DBG_LIS = new ui::DataGrid(this, QStringLiteral("DBG_LIS"));
    DBG_LIS->setGridModel(m->gruppi.get());
    DBG_LIS->setBands({{QStringLiteral(" Schede Riempimento")}});
    DBG_LIS->setGroupPanelVisible(true);
    DBG_LIS->hide();
    Corpo()->addWidget(DBG_LIS, 1);
    Chiudi_corpo();
}

// Clears the global only when it points to this form, so destroying another instance leaves it
// alone.
TFM_SSSCRXNUM::~TFM_SSSCRXNUM()
{
    if (FM_SSSCRXNUM == this)
        FM_SSSCRXNUM = nullptr;
}

bool TFM_SSSCRXNUM::formShow()
{
    if (!Apri_archivi(false, {&m->ditta, &m->riempime}, {}, m->catalogo, true))
        return false;
    onClose([st = m.get()] {
        st->ditta.Close();
        st->riempime.Close();
    });
    QString errore;
    bool manca = false;
    if (!Carica_modello(QStringLiteral("Schede riempimento - Lista per numero.RTM"), false, errore, manca))
        Report().loadFromXml(layoutListaRiempimento());
    Pulizia();
    return true;
}

// Goes back to the panel with no rows, no grouping and fresh proposals. It works with closed
// tables too, leaving the number and date ranges without a proposal.
void TFM_SSSCRXNUM::Pulizia()
{
    DBG_LIS->hide();
    Pannello_schede()->show();
    // The rows go first, so that the regrouping runs over an empty model.
    m->schede->setRows({});
    m->gruppi->regroup({});
    m->righe.clear();
    Pulsanti_pannello();
    for (QLineEdit *e : {static_cast<QLineEdit *>(AE_NUMEROINI), static_cast<QLineEdit *>(AE_NUMEROFIN),
                         static_cast<QLineEdit *>(AE_NUMPAR), ED_SIGLA})
        e->clear();
    CB_TIPOLISTA->setCurrentIndex(0);
    ME_DATAELAB->setDate(Oggi());
    Tabella &riempime = m->riempime, &ditta = m->ditta;
    if (riempime.IsOpen() && ditta.IsOpen()) {
        // The first and last records in order 1 supply the number range: with 12 at the top and
        // 480 at the bottom the fields get 12 and 480. An empty table, or a number not above 0,
        // leaves the field blank.
        riempime.SetOrder(1);
        riempime.GoTop();
        if (!riempime.Eof() && riempime.GetInteger("NUMERO") > 0)
            AE_NUMEROINI->setValue(riempime.GetInteger("NUMERO"));
        riempime.GoBottom();
        if (!riempime.Eof() && riempime.GetInteger("NUMERO") > 0)
            AE_NUMEROFIN->setValue(riempime.GetInteger("NUMERO"));
        ditta.GoTop();
        // The date range comes from the first record of DITTA; without one both dates are emptied.
        ME_DATAINI->setDate(ditta.Eof() ? QDate() : ditta.GetDate("DI_DATAILA"));
        ME_DATAFIN->setDate(ditta.Eof() ? QDate() : ditta.GetDate("DI_DATAFLA"));
    }
    if (SB_INFO)
        SB_INFO->setSimpleText({});
    ME_DATAELAB->setFocus();
}

// A key pressed with a modifier is left unhandled, so Shift+F9 doesn't start what F9 alone does.
bool TFM_SSSCRXNUM::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (e->modifiers() != Qt::NoModifier)
        return false;
    return Lista_schede_numero::inputKeyDown(w, e);
}

// Prints the rows of the last run. The list type's index goes on as the report's tag: 0 for
// "Riepilogativa", 1 for "Dettagliata". A failure that brings no text is returned without a
// message.
bool TFM_SSSCRXNUM::Esegui_stampa()
{
    QString errore;
    // Reading the rows for the grid, or an earlier print, may have moved the cursor, so it is put
    // back on the first row.
    m->righe.first();
    std::unique_ptr<report::Pipeline> sorgente = report::rowsetPipeline(QStringLiteral("PP_STAMPA"), m->righe);
    const bool ok = Stampa_righe(*sorgente, CB_TIPOLISTA->currentIndex(), errore);
    if (!ok && !errore.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nStampa non eseguita.\n\n") + errore);
    return ok;
}

// Needs a list on screen with at least one row. Afterwards the focus returns to the grid's first
// row, whether or not the print succeeded.
void TFM_SSSCRXNUM::TB_PRINTClick()
{
    if (!DBG_LIS->isVisible() || m->righe.recordCount() == 0)
        return;
    Esegui_stampa();
    if (DBG_LIS->model()->rowCount() > 0)
        DBG_LIS->setCurrentIndex(DBG_LIS->model()->index(0, 0));
    DBG_LIS->setFocus();
}

bool TFM_SSSCRXNUM::TB_ELABORAClick(bool stampa)
{
    Selezione_schede s;
    if (!Leggi_selezione(s))
        return false;
    const QString &sigla = s.sigla;
    // Zero means no batch was asked for: both the heading and the condition below test for a value
    // above 0.
    const int partita = int(AE_NUMPAR->value());
    SB_INFO->setSimpleText(QStringLiteral(" Selezione Schede Riempimento in corso ..."));
    Metti_etichetta("LBS_INTE1", QStringLiteral("Da Data : ") + ME_DATAINI->dateText() + QStringLiteral(" a Data : ") +
                                     ME_DATAFIN->dateText() + QStringLiteral("      Da Numero : ") +
                                     AE_NUMEROINI->text() + QStringLiteral(" a Numero : ") + AE_NUMEROFIN->text());
    // With sigla A and batch 12 the line reads "Sigla : A    Partita n. : 12"; with neither it is
    // set to an empty text, which replaces that of an earlier run.
    Metti_etichetta("LBS_INTE2",
                    (sigla.isEmpty() ? QString() : QStringLiteral("Sigla : ") + sigla + QStringLiteral("    ")) +
                        (partita > 0 ? QStringLiteral("Partita n. : ") + AE_NUMPAR->text() : QString()));
    Metti_etichetta("LBS_DATAELAB", ME_DATAELAB->dateText());
    Parametri_sql p;
    // The outer join keeps sheets whose product isn't in ARTICOLI; their DESCART is null. An inner
    // join would drop them from the list.
    QString sql = QStringLiteral("SELECT RIEMPIME.*, ARTICOLI.DESC AS DESCART FROM RIEMPIME RIEMPIME LEFT OUTER JOIN "
                                 "ARTICOLI ARTICOLI ON (RIEMPIME.PRODOTTO=ARTICOLI.CODICE) WHERE (RIEMPIME.NUMERO>=") +
                  QString::number(s.n1) + QStringLiteral(") AND (RIEMPIME.NUMERO<=") + QString::number(s.n2) +
                  QStringLiteral(") ");
    // With a start date, sheets without a date drop out, since BETWEEN is never true for NULL.
    // Without one the range is open at the bottom and undated sheets are let in explicitly.
    if (s.da.isValid())
        sql += QStringLiteral("AND (RIEMPIME.DATA BETWEEN ") + isoRiempimento(s.da) + QStringLiteral(" AND ") +
               isoRiempimento(s.fine) + QStringLiteral(") ");
    else
        sql += QStringLiteral("AND ((RIEMPIME.DATA<=") + isoRiempimento(s.fine) +
               QStringLiteral(") OR (RIEMPIME.DATA IS NULL)) ");
    if (!sigla.isEmpty())
        sql += QStringLiteral("AND (UPPER(RIEMPIME.SIGLA)=") + p.Testo(sigla) + QStringLiteral(") ");
    if (partita > 0)
        sql += QStringLiteral("AND (RIEMPIME.NUMPAR=") + QString::number(partita) + QStringLiteral(") ");
    // The date decides between sheets that bear the same number.
    sql += QStringLiteral("ORDER BY RIEMPIME.NUMERO,RIEMPIME.DATA");
    SqlRowSet &righe = m->righe;
    // A value from Leggi_schede ends the run with that result; only an empty optional goes on to
    // fill the grid.
    if (const std::optional<bool> fatto = Leggi_schede(sql, p, righe, stampa))
        return *fatto;
    std::vector<ui::RowsetModel::Row> r;
    // Row identifiers count from 1 in the statement's order: three sheets get 1, 2 and 3.
    uint32_t n = 0;
    for (std::vector<QVariant> &v : Valori_risultato_schede(righe, m->schede->columns()))
        r.push_back({++n, std::move(v)});
    m->schede->setRows(std::move(r));
    // Regrouping by the columns already in use rebuilds the groups over the new rows and keeps the
    // grouping chosen by the user.
    m->gruppi->regroup(m->gruppi->groupColumns());
    Pulsanti_griglia();
    DBG_LIS->show();
    if (DBG_LIS->model()->rowCount() > 0)
        DBG_LIS->setCurrentIndex(DBG_LIS->model()->index(0, 0));
    DBG_LIS->setFocus();
    return true;
}

} // namespace vorn
