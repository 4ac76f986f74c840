/*
 * Lists, by customer and article, what is still to be delivered on customers' orders for the
 * articles loaded into the warehouse in a period under the marked causals. formShow creates and
 * opens the work table, and Controlli checks the choices, keeps the dates and empties that table.
 * Interroga then sums the loads into a temporary SQL table, joins the open order lines to it and
 * has Riempi write the result to the work table. Only after that does the base class run
 * Istruzione's statement, which reads the work table back in print order. The grid, the printed
 * labels and the designer's pipeline all draw on this one result.
 */
#include "reports/ordini/u_ssordcxcar.h"

#include "lib/controlli/senza_zeri.h"
#include "selezioni/griglia_causali.h"
#include "selezioni/lista_selezione.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/liste/ricerche.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/ordini/residui_righe.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/report/pipeline.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace vorn {

TFM_SSORDCXCAR *FM_SSORDCXCAR = nullptr;

namespace {

// The columns and the Lista_selezione are all built under this one name, so it is kept in a single
// place.
const QString kGriglia_car = QStringLiteral("DBG_ART");
// The result's work table (lib/ordini/residui_righe.h, Tabella_carichi_residui).
const QString kLavoro_car = QStringLiteral("_ARTXCAR");

// "@ZE 999.999.999,999" without the decimals' trailing zeros.
QString Quantita_car(double x)
{
    // The text is trimmed first because the picture pads it to its full width. For example 1234.5
    // is formatted as 1.234,500 and ends up as 1.234,5.
    return Senza_zeri_decimali(
        Formatta_picture(x, Formato_picture{.picture = QStringLiteral("@ZE 999.999.999,999"), .decimali = 3})
            .trimmed());
}

ui::GridColumn Colonna_car(const char *campo, const QString &titolo, int banda)
{
    ui::GridColumn c = Colonna_lista(kGriglia_car, campo, titolo, banda, 'N', 85);
    // The lambda keeps its own QString of the field name, so the cell text does not depend on the
    // pointer passed in. It replaces the column's text with the same three-decimal form for every
    // quantity.
    c.rowText = [f = QString::fromLatin1(campo)](const ui::GridRow &r) { return Quantita_car(r.value(f).toDouble()); };
    return c;
}

// The position in this array ties together the grid columns, the work table's fields and Riempi's
// seven sums. The first six are single deposits, the last gathers all the others, so the order
// must not change.
const char *const kDepositi_car[] = {"QD1", "QD2", "QD3", "QD4", "QD5", "QD6", "QD7"};

} // namespace

// The tables are only named here; formShow opens them. Layout_interno is handed over as a
// function, to supply the built-in layout.
TFM_SSORDCXCAR::TFM_SSORDCXCAR(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SSORDCXCAR"),
                    .titolo = QStringLiteral(" Ordini Clienti - Residuo Articoli da Carico Fatture Fornitori"),
                    .esegui = QStringLiteral(" F10 - Conferma")},
                   {.modello = QStringLiteral("Ordini Clienti - Residuo articoli da carico fornitore.RTM"),
                    .personale = true,
                    .nome_stampa = QStringLiteral("TB_STAMPA"),
                    .attesa = QStringLiteral(" Selezione dati in corso. Attendere ..."),
                    .vuoto = QStringLiteral("ATTENZIONE ! Dati inesistenti."),
                    .titolo_excel = QStringLiteral("Ordini Clienti Residuo articoli da carico fornitore"),
                    .interno = &TFM_SSORDCXCAR::Layout_interno}),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_articoli(std::make_unique<Tabella>(QStringLiteral("ARTICOLI"))),
      m_causamag(std::make_unique<Tabella>(QStringLiteral("CAUSAMAG"))),
      m_clienti(std::make_unique<Tabella>(QStringLiteral("CLIENTI"))),
      m_depositi(std::make_unique<Tabella>(QStringLiteral("DEPOSITI"))),
      m_tab_dep(std::make_unique<Tabella>(QStringLiteral("TAB_DEP"))),
      m_tab_mag(std::make_unique<Tabella>(QStringLiteral("TAB_MAG"))), m_lavoro(std::make_unique<Tabella>(kLavoro_car))
{
    TB_PRINT->setText(QStringLiteral(" Lista"));
    TB_EXCEL->setText(QStringLiteral(" Excel"));
    Riga(QStringLiteral("Modello"), {Image4});
    Campi_cliente(m_clienti.get());
    Mastro_senza_controllo(true);
    ME_DATAINI = Data("ME_DATAINI");
    Riga(QStringLiteral("Data inizio carico"), {ME_DATAINI});
    ME_DATAFIN = Data("ME_DATAFIN");
    Riga(QStringLiteral("Data fine carico"), {ME_DATAFIN});
    // The causals and their marks live in the grid's model (no work table
    // of them is written): the same list, nothing left in the common area.
    Causali = std::make_unique<Griglia_causali>(
        dxTS_DATI, Griglia_causali::Didascalie{.banda = QStringLiteral("Selezione Causali da Considerare"),
                                               .seleziona = QStringLiteral("Sel."),
                                               .numero = QStringLiteral("N°"),
                                               .descrizione = QStringLiteral("Descrizione")});
    Causali->DBG_CAU->setMinimumSize(340, 220);
    Riga(QString(), {Causali->DBG_CAU});

    // The number after the caption is the position of the column's band in the list given to
    // Lista_selezione below: 0 the article, 1 loaded, 2 residual, 3 stock figures, 4 deposits.
    // Adding or moving a band means renumbering here and in Carica_griglia.
    std::vector<ui::GridColumn> c;
    c.push_back(Colonna_lista(kGriglia_car, "CODICE", QStringLiteral("codice"), 0, 'C', 140));
    c.push_back(Colonna_lista(kGriglia_car, "DESCART", QStringLiteral("descrizione"), 0, 'C', 260));
    c.push_back(Colonna_car("QTACAR", QStringLiteral("caricata"), 1));
    c.push_back(Colonna_car("RESIDUO", QStringLiteral("da ordini"), 2));
    c.push_back(Colonna_car("GIACENZA", QStringLiteral("giacenza"), 3));
    c.push_back(Colonna_car("ORDINATO", QStringLiteral("ordinata"), 3));
    c.push_back(Colonna_car("IMPEGNATO", QStringLiteral("impegnata"), 3));
    // The field names serve as captions only until Carica_griglia puts the deposits' names on the
    // first six.
    for (const char *d : kDepositi_car)
        c.push_back(Colonna_car(d, QString::fromLatin1(d), 4));
    // The last column is QD7 at this point. This has to come before GRUPPO is added, or the
    // caption would land on that column.
    c.back().caption = QStringLiteral("altri");
    // Hidden as a column because its text appears as the group heading: Carica_griglia groups the
    // rows on it.
    ui::GridColumn gruppo = Colonna_lista(kGriglia_car, "GRUPPO", QStringLiteral("Cliente"), 0, 'C', 200);
    gruppo.visible = false;
    gruppo.canGroup = true;
    c.push_back(gruppo);
    QVBoxLayout *v = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    auto griglia = std::make_unique<Lista_selezione>(v->parentWidget(), kGriglia_car, std::move(c),
                                                     std::vector<ui::GridBand>{{QStringLiteral(" ARTICOLI"), true},
                                                                               {QStringLiteral("QTA'")},
                                                                               {QStringLiteral("QTA' RESIDUA")},
                                                                               {QString()},
                                                                               {QStringLiteral("QTA' DEPOSITI")}});
    // The widget goes into the page's layout before the next line moves the Lista_selezione away,
    // since the local pointer is null after that.
    v->addWidget(griglia->griglia);
    Imposta_griglia(std::move(griglia), v->parentWidget());
    resize(1000, 640);
}

TFM_SSORDCXCAR::~TFM_SSORDCXCAR() = default;

bool TFM_SSORDCXCAR::formShow()
{
    // The work table has to exist before it can be opened further down. A failure here ends the
    // method with no archive opened.
    if (!Crea_tabella_lavoro(*m_lavoro, Tabella_carichi_residui(Sessione_corrente().Area_comune_2)))
        return false;
    const std::vector<Tabella *> tabelle = {m_articoli.get(), m_causamag.get(), m_clienti.get(), m_depositi.get(),
                                            &Ditta(),         m_tab_dep.get(),  m_tab_mag.get()};
    // The work table is tried only if the archives have opened; either failure makes the form's
    // opening fail.
    if (!Apri_archivi(false, tabelle, {}, *m_catalogo, true) || !Apri_tabella(*m_lavoro, true))
        return false;
    // The test accepts the causals whose CLI_FOR is F, in upper or lower case.
    Causali->Carica(*m_causamag, QStringLiteral("C"),
                    [](Tabella &c) { return c.GetTrimString("CLI_FOR").toUpper() == u"F"; });
    m_tab_mag->GoTop();
    // Deposits count as in use only if TAB_MAG has a first record with DEPOSITI equal to S. An
    // empty table therefore means no deposits, and the flag later governs the lookups, the columns
    // and the printed names.
    m_con_depositi = !m_tab_mag->Eof() && m_tab_mag->GetTrimString("DEPOSITI").toUpper() == u"S";
    m_tab_mag->Close();
    m_tab_dep->GoTop();
    // Fields DESC1 to DESC6 become entries 0 to 5 of the list. With no record in TAB_DEP six empty
    // names are added, so the positions still match the deposit columns.
    for (int k = 1; k <= 6; ++k)
        m_nomi_depositi << (m_tab_dep->Eof() ? QString()
                                             : m_tab_dep->GetTrimString(("DESC" + std::to_string(k)).c_str()));
    for (Tabella *t : {m_articoli.get(), m_clienti.get(), m_depositi.get()})
        t->Imposta_modo_veloce(true);
    Azzera_variabili();
    return true;
}

void TFM_SSORDCXCAR::Azzera_variabili()
{
    // The causal marks stay as they are; the last result stays in the work
    // table for the designer (a run empties it first).
    Lista_stampa::Azzera_variabili();
    if (ME_DATAELAB)
        ME_DATAELAB->setFocus();
}

// Runs before the queries and leaves what they need: at least one marked causal, the period in
// m_da and m_a, and an open, empty work table. The failures put the form back to its starting
// state before returning false.
bool TFM_SSORDCXCAR::Controlli()
{
    std::vector<Causale_griglia> righe = Causali->Righe();
    if (Codici_causali_selezionate(righe).empty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare almeno una Causale."));
        Azzera_variabili();
        return false;
    }
    // The dates are copied so that the query and the printed period use the same values, even if
    // the fields are edited after the run.
    m_da = ME_DATAINI->date();
    m_a = ME_DATAFIN->date();
    // Interroga closes this table and reopens it around its final read. If it is still closed, it
    // is opened again here, because it cannot be emptied otherwise.
    if (!m_lavoro->IsOpen() && !Apri_tabella(*m_lavoro, true)) {
        Azzera_variabili();
        return false;
    }
    // Riempi only appends, so without this the rows of the previous run would be listed again next
    // to the new ones.
    m_lavoro->Zap();
    return true;
}

void TFM_SSORDCXCAR::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    // The order of a GRUPPO + CODICE index, given by the query: no index
    // file is left behind.
    sql = QStringLiteral("SELECT * FROM _ARTXCAR ORDER BY GRUPPO, CODICE");
    // There is nothing to bind: the customer, period and causal filters have already been applied
    // while the work table was being filled.
    valori.clear();
}

// Works in two stages, first from the archives to the work table, then from the work table to the
// list through the base class. It returns false on an SQL error, when the user gives up and when
// there are no rows; only giving up shows no message here.
bool TFM_SSORDCXCAR::Interroga()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SB_INFO->setPanelText(0, Impostazioni_stampa().attesa);
    SqlConnection c;
    // Both statements must run on this one connection, because the temporary table made by the
    // first belongs to it and would not be visible from another.
    Prepara_connessione_archivi(c);
    // The loads per article of the marked causals in the period.
    Parametri_sql p1;
    Condizioni_sql c1(p1);
    c1.Fissa(QStringLiteral("TIPO = 'A'"));
    c1.Fissa(QStringLiteral("QTA > 0"));
    Causali->Condizione(c1, QStringLiteral("CAUSALE"));
    // Dates as typed: a reversed range loads nothing.
    c1.Date_come_scritte().Intervallo_date(QStringLiteral("DATA_REG"), m_da, m_a);
    // Grouping leaves one row per article, which the join below depends on. Loads of 10 and 5
    // become a single 15; joined as two rows, an order line with 8 still to deliver would be
    // summed twice and give 16.
    const QString sql1 = QStringLiteral("SELECT ARTICOLO, SUM(QTA) AS QTACAR INTO #_ORDXCAR FROM MOVDET ") +
                         c1.Where() + QStringLiteral(" GROUP BY ARTICOLO ORDER BY ARTICOLO");
    // The customers' open article lines of the loaded articles.
    Parametri_sql p2;
    Condizioni_sql c2(p2);
    c2.Fissa(QStringLiteral("O.TIPO = 'A'"));
    // A line with 10 ordered and 4 delivered counts for 6. One with 10 ordered and 12 delivered is
    // left out, so an excess on one line does not lower what is missing on another.
    c2.Fissa(QStringLiteral("(O.QTAORD > O.QTACONS) AND (O.QTAORD > 0)"));
    // The customer filter needs both parts of the code. If either is zero, the orders of all
    // customers are taken.
    if (Mmcc() > 0 && Ssss() > 0) {
        c2.Uguale_intero(QStringLiteral("O.MMCC"), Mmcc());
        c2.Uguale_intero(QStringLiteral("O.SSSS"), Ssss());
    }
    // QTACAR is in the grouping only to be carried along, as it has one value per article. It is
    // the whole load, not a share: if 15 pieces came in and two customers wait for 6 and 12, both
    // rows show 15. The order by customer matters to Riempi, which looks a customer up only when
    // the code changes.
    const QString sql2 = QStringLiteral("SELECT O.MMCC, O.SSSS, O.ARTICOLO, M.QTACAR, SUM(O.QTAORD-O.QTACONS) AS "
                                        "RESIDUO FROM ORDMOVC O INNER JOIN #_ORDXCAR M ON M.ARTICOLO = O.ARTICOLO ") +
                         c2.Where() + QStringLiteral(" GROUP BY 1,2,3,4 ORDER BY O.MMCC, O.SSSS, O.ARTICOLO");
    SqlRowSet carichi, residui;
    // Puts back the cursor and the status panel before the message appears. It always returns
    // false, so a caller can return its result directly.
    auto errore = [&](int n, const QString &sql) {
        QApplication::restoreOverrideCursor();
        SB_INFO->setPanelText(0, QString());
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL ") + QString::number(n) +
                         QStringLiteral(".\nFine Lavoro.\n\n") + sql + QStringLiteral("\n\n") + c.lastError());
        return false;
    };
    // A failed connection is reported as error 1 too. The first statement only fills the temporary
    // table; carichi is not read afterwards.
    if (!c.connect() || !c.open(sql1, carichi, p1.Valori()))
        return errore(1, sql1);
    if (!c.open(sql2, residui, p2.Valori()))
        return errore(2, sql2);
    // Riempi goes through residui after this point, so it relies on the rows having been fetched
    // already, not on the connection.
    c.disconnect();
    // The normal cursor comes back before Riempi, which shows its own progress and may ask whether
    // to give up.
    QApplication::restoreOverrideCursor();
    // Tells a run the user stopped from one without rows, since Riempi returns false for both.
    bool abbandonato = false;
    const bool scritte = Riempi(residui, abbandonato);
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    if (abbandonato)
        return false;
    if (!scritte) {
        Mostra_messaggio(Testo_vuoto());
        return false;
    }
    // The rows by customer heading and article, the work table closed
    // while the statement reads it.
    m_lavoro->Close();
    const bool ok = Lista_stampa::Interroga();
    // Reopened whether or not the read succeeded, because the designer's pipeline and the next run
    // expect the table open.
    Apri_tabella(*m_lavoro, true);
    return ok;
}

// Writes one work table row for each customer and article, adding the article's description, stock
// figures and deposits. It returns true if at least one row was written. If the user gives up, the
// rows already committed stay in the table until the next run empties it.
bool TFM_SSORDCXCAR::Riempi(SqlRowSet &r, bool &abbandonato)
{
    if (r.recordCount() == 0)
        return false;
    Operazione_lunga op(Barra(), QStringLiteral(" Selezione dati "));
    op.domanda(QStringLiteral("Si vuole abbandonare ?"));
    op.mostra(QStringLiteral(" Riepilogo dati in corso. Attendere ..."), 1);
    Tabella &w = *m_lavoro, &a = *m_articoli, &d = *m_depositi;
    for (Tabella *t : {m_articoli.get(), m_clienti.get(), m_depositi.get()})
        t->Refresh();
    // n counts the rows read, for the progress bar, and scritte those written; they differ when an
    // article is not found. Starting the codes at -1 makes the first row look its customer up.
    int scritte = 0, n = 0, mmcc = -1, ssss = -1;
    QString gruppo;
    const int totale = r.recordCount();
    for (bool su = r.first(); su; su = r.next()) {
        if (op.abbandonato()) {
            abbandonato = true;
            return false;
        }
        op.progresso(++n, totale);
        const int m = int(r.getInteger("MMCC")), s = int(r.getInteger("SSSS"));
        // A customer's rows are adjacent thanks to the second statement's order, so one lookup
        // serves them all.
        if (m != mmcc || s != ssss) {
            mmcc = m;
            ssss = s;
            Conto_cercato conto{.clienti = m_clienti.get(), .mmcc = m, .ssss = s, .tipo = QStringLiteral("C")};
            // Cleared before the lookup, so that a customer who is not found gets an empty heading
            // and not the previous one's.
            gruppo.clear();
            // The heading is the name in capitals followed by the code, so codes 12 and 345 end it
            // with 00120345. The code keeps customers with the same name apart when the rows are
            // sorted and grouped on this text.
            if (Trova_conto(conto) > 0)
                gruppo = (m_clienti->GetTrimString("RAG_SOC") + m_clienti->GetTrimString("DE_AGG1").trimmed() +
                          m_clienti->GetTrimString("DE_AGG2").trimmed())
                             .toUpper() +
                         QStringLiteral(" - ") + Numero_con_zeri(m, 4) + Numero_con_zeri(s, 4);
        }
        const QString codice = r.getString("ARTICOLO").trimmed();
        // An order line whose article is not in the archive is dropped, because the description
        // and stock figures come from there.
        if (Trova_articolo(codice, a) <= 0)
            continue;
        double qd[7] = {};
        if (m_con_depositi && Trova_deposito(QStringLiteral("A"), codice, &d) > 0) {
            for (int k = 1; k <= 32; ++k) {
                const double q = d.GetDouble(("QTA" + std::to_string(k)).c_str());
                // Deposits 1 to 6 keep their own place and 7 to 32 add up in the last one: for
                // deposit 9, min(9, 7) - 1 gives index 6, which is QD7.
                double &x = qd[std::min(k, 7) - 1];
                // Rounding to three decimals at each addition keeps binary fractions from building
                // up over the many deposits.
                x = Arrotonda(3, x + q);
            }
        }
        w.AppendBlank();
        w.ReplaceString("CODICE", codice);
        w.ReplaceString("DESCART", a.GetTrimString("DESC"));
        for (const char *campo : {"GIACENZA", "IMPEGNATO", "ORDINATO", "IMPE_PROD"})
            w.ReplaceDouble(campo, a.GetDouble(campo));
        // Without deposits the seven fields stay as the blank record left them.
        if (m_con_depositi)
            for (int k = 0; k < 7; ++k)
                w.ReplaceDouble(kDepositi_car[k], qd[k]);
        w.ReplaceDouble("RESIDUO", r.getDouble("RESIDUO"));
        w.ReplaceDouble("QTACAR", r.getDouble("QTACAR"));
        w.ReplaceString("GRUPPO", gruppo);
        w.Commit();
        ++scritte;
    }
    op.progresso(0, totale);
    return scritte > 0;
}

void TFM_SSORDCXCAR::Carica_griglia()
{
    Lista_selezione *l = Lista();
    // Only six names exist; the seventh column keeps the caption given in the constructor.
    for (int k = 0; k < 6; ++k)
        l->Modifica_colonna(l->Colonna(QLatin1String(kDepositi_car[k])),
                            [t = m_nomi_depositi.value(k)](ui::GridColumn &c) { c.caption = t; });
    l->Carica(Righe_esecuzione(), {l->Colonna(QStringLiteral("GRUPPO"))});
    ui::DataGrid *g = l->griglia;
    // The deposit columns and their band are hidden together. The bands are listed again in full
    // and in the same order, because the columns refer to them by position.
    for (const char *d : kDepositi_car)
        g->setColumnVisible(l->Colonna(QLatin1String(d)), m_con_depositi);
    g->setBands({{QStringLiteral(" ARTICOLI"), true},
                 {QStringLiteral("QTA'")},
                 {QStringLiteral("QTA' RESIDUA")},
                 {QString()},
                 {QStringLiteral("QTA' DEPOSITI"), false, m_con_depositi}});
    g->expandAll();
}

std::vector<std::pair<QString, QString>> TFM_SSORDCXCAR::Etichette() const
{
    QString periodo;
    // With one valid date the text names only that limit, and with none it is just the space added
    // below, so the label's text is never empty.
    if (m_da.isValid() && m_a.isValid())
        periodo =
            QStringLiteral("Periodo di carico dal ") + Data_testo(m_da) + QStringLiteral(" al ") + Data_testo(m_a);
    else if (m_a.isValid())
        periodo = QStringLiteral("Periodo di carico fino al ") + Data_testo(m_a);
    else if (m_da.isValid())
        periodo = QStringLiteral("Periodo di carico dal ") + Data_testo(m_da);
    std::vector<std::pair<QString, QString>> e{{QStringLiteral("LBS_PERIODO"), periodo + u' '}};
    // The numbers start from 1 to match the label names in the layout. Without deposits the texts
    // are sent empty, so no heading stands over the blank columns.
    for (int k = 0; k < 6; ++k)
        e.emplace_back(QStringLiteral("LBS_DEP") + QString::number(k + 1),
                       m_con_depositi ? m_nomi_depositi.value(k).toLower() : QString());
    return e;
}

// Gives the designer the rows of the last run under the name the layout uses, PP_STAMPA. It
// returns null if the work table is closed.
std::unique_ptr<report::Pipeline> TFM_SSORDCXCAR::Pipeline_designer()
{
    if (!m_lavoro->IsOpen())
        return {};
    // Appending leaves the table on its last record, so it is taken back to the first.
    m_lavoro->GoTop();
    return report::tablePipeline(QStringLiteral("PP_STAMPA"), *m_lavoro);
}

bool TFM_SSORDCXCAR::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // F10 is caught before the grid's own key handling, so a run can be started from the list of
    // causals. Keys the grid does not use fall through to the base class.
    if (w == Causali->DBG_CAU) {
        if (e->key() == Qt::Key_F10) {
            Esegui();
            return true;
        }
        if (Causali->DBG_CAUKeyDown(e))
            return true;
    }
    // Enter on the end date, from the main keys or the keypad, goes straight to the processing
    // date and passes over the causals' grid.
    if (w == ME_DATAFIN && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        ME_DATAELAB->setFocus();
        return true;
    }
    return Lista_stampa::inputKeyDown(w, e);
}

// The columns fill the 277 left by a 297 wide page with two margins of 10. The group breaks
// whenever GRUPPO changes, which is why the rows must come sorted on it. Only the first five
// deposits are printed; QD6, QD7 and IMPE_PROD are still declared in the pipeline.
QByteArray TFM_SSORDCXCAR::Layout_interno()
{
    // The delimiter is needed because the address expression contains a closing bracket followed
    // by a quote, which would end a plain raw string.
    return QByteArrayLiteral(R"~(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Ordini Clienti - Residuo articoli da carico fornitore" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="landscape" left="10" top="8" right="10" bottom="8"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="CODICE,DESCART,GIACENZA,IMPEGNATO,ORDINATO,IMPE_PROD,QD1,QD2,QD3,QD4,QD5,QD6,QD7,QTACAR,RESIDUO,GRUPPO"/>
 <group name="GR_CLIENTE" breakOn="PP_STAMPA.GRUPPO"/>
 <band kind="pageHeader" height="30">
  <field name="DB_DI_RAGIONE" x="0" y="0" w="150" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZZO" x="0" y="6" w="150" h="4.5" expression="TRIM(PP_DITTA.DI_INDIRIZ) + &quot; &quot; + TRIM(PP_DITTA.DI_CAPCITT) + IIF(EMPTY(PP_DITTA.DI_PARTITA), &quot;&quot;, &quot;  P.IVA &quot; + TRIM(PP_DITTA.DI_PARTITA))"/>
  <label name="LBS_LISTA" x="130" y="0" w="110" h="7" size="12" bold="1" align="center">
   <text>RESIDUO ARTICOLI DA CARICO FORNITORE</text>
  </label>
  <label name="LBS_PERIODO" x="130" y="7" w="110" h="5" align="center">
   <text></text>
  </label>
  <sysvar name="SV_PAGINA" x="240" y="5" w="37" h="5" align="right">
   <text>pageofpages</text>
  </sysvar>
  <label name="LBS_QTA" x="111" y="16" w="39" h="4.5" bold="1" align="center">
   <text>QUANTITA'</text>
  </label>
  <label name="LBS_DEPOSITI" x="209" y="16" w="68" h="4.5" bold="1" align="center">
   <text>DEPOSITI</text>
  </label>
  <label name="LBS_CODICE" x="0" y="21" w="30" h="4.5" bold="1">
   <text>codice</text>
  </label>
  <label name="LBS_DESCART" x="31" y="21" w="79" h="4.5" bold="1">
   <text>descrizione</text>
  </label>
  <label name="LBS_QTACAR" x="111" y="21" w="19" h="4.5" bold="1" align="right">
   <text>caricata</text>
  </label>
  <label name="LBS_RESIDUO" x="131" y="21" w="19" h="4.5" bold="1" align="right">
   <text>da ordini</text>
  </label>
  <label name="LBS_GIACENZA" x="151" y="21" w="18" h="4.5" bold="1" align="right">
   <text>giacenza</text>
  </label>
  <label name="LBS_ORDINATO" x="170" y="21" w="18" h="4.5" bold="1" align="right">
   <text>ordinata</text>
  </label>
  <label name="LBS_IMPEGNATO" x="189" y="21" w="18" h="4.5" bold="1" align="right">
   <text>impegnata</text>
  </label>
  <label name="LBS_DEP1" x="209" y="21" w="12" h="4.5" size="7" align="right">
   <text></text>
  </label>
  <label name="LBS_DEP2" x="223" y="21" w="12" h="4.5" size="7" align="right">
   <text></text>
  </label>
  <label name="LBS_DEP3" x="237" y="21" w="12" h="4.5" size="7" align="right">
   <text></text>
  </label>
  <label name="LBS_DEP4" x="251" y="21" w="12" h="4.5" size="7" align="right">
   <text></text>
  </label>
  <label name="LBS_DEP5" x="265" y="21" w="12" h="4.5" size="7" align="right">
   <text></text>
  </label>
  <line name="LN_TESTA" x="0" y="26" w="277" h="0.3"/>
 </band>
 <band kind="groupHeader" group="GR_CLIENTE" height="6">
  <field name="DB_GRUPPO" x="0" y="0.5" w="277" h="5" bold="1" expression="&quot; Cliente : &quot; + TRIM(PP_STAMPA.GRUPPO)"/>
 </band>
 <band kind="detail" height="5">
  <field name="DB_CODICE" x="0" y="0.3" w="30" h="4.5" pipeline="PP_STAMPA" field="CODICE"/>
  <field name="DB_DESCART" x="31" y="0.3" w="79" h="4.5" expression="LOWER(TRIM(PP_STAMPA.DESCART))"/>
  <field name="DB_QTACAR" x="111" y="0.3" w="19" h="4.5" align="right" pipeline="PP_STAMPA" field="QTACAR" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_RESIDUO" x="131" y="0.3" w="19" h="4.5" align="right" pipeline="PP_STAMPA" field="RESIDUO" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_GIACENZA" x="151" y="0.3" w="18" h="4.5" align="right" pipeline="PP_STAMPA" field="GIACENZA" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_ORDINATO" x="170" y="0.3" w="18" h="4.5" align="right" pipeline="PP_STAMPA" field="ORDINATO" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_IMPEGNATO" x="189" y="0.3" w="18" h="4.5" align="right" pipeline="PP_STAMPA" field="IMPEGNATO" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_QD1" x="209" y="0.3" w="12" h="4.5" align="right" pipeline="PP_STAMPA" field="QD1" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_QD2" x="223" y="0.3" w="12" h="4.5" align="right" pipeline="PP_STAMPA" field="QD2" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_QD3" x="237" y="0.3" w="12" h="4.5" align="right" pipeline="PP_STAMPA" field="QD3" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_QD4" x="251" y="0.3" w="12" h="4.5" align="right" pipeline="PP_STAMPA" field="QD4" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_QD5" x="265" y="0.3" w="12" h="4.5" align="right" pipeline="PP_STAMPA" field="QD5" format="#,0.###" blankWhenZero="1"/>
 </band>
 <band kind="groupFooter" group="GR_CLIENTE" height="2">
  <line name="LN_CLIENTE" x="0" y="0.8" w="277" h="0"/>
 </band>
 <band kind="pageFooter" height="6">
  <label name="LBS_DATAELAB" x="240" y="1" w="37" h="5" align="right">
   <text></text>
  </label>
 </band>
</report>
)~");
}

} // namespace vorn
