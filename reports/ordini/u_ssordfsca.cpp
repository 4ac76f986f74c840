/*
 * Lists what is due on supplier orders, instalment by instalment, in a grid and in a printed
 * report. Istruzione selects order headers from the filters, Genera_scadenze splits each one
 * through Rate_ordine_fornitore and writes the instalments to the work table _SCADANA, and
 * Interroga reads that table back filtered by due date and sorted. Carica_griglia and the report
 * then use those sorted rows. The chosen ordering must mean the same in the sort, the grid groups
 * and the layout, since all of them work from the index of CB_ORDINAMENTO. formShow has to create
 * and open the tables before any of this can run.
 */
#include "reports/ordini/u_ssordfsca.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_documenti.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/scadenze.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace vorn {

TFM_SSORDFSCA *FM_SSORDFSCA = nullptr;

// The tables of the form, held behind m_t. The constructor creates them in its initialiser list
// because its body already hands the address of fornitor to the supplier fields.
struct TFM_SSORDFSCA::Tabelle
{
    Tabella condpag{QStringLiteral("CONDPAG")}, desccom{QStringLiteral("DESCCOM")},
        fornitor{QStringLiteral("FORNITOR")}, ordfor{QStringLiteral("ORDFOR")}, tab_agg{QStringLiteral("TAB_AGG")},
        lavoro{QStringLiteral("_SCADANA")}, catalogo{QStringLiteral("TABM2")};
};

namespace {

// Names both the .DBF file that formShow creates and the table that Interroga selects from, and
// has to agree with the name given to lavoro in Tabelle.
const QString kLavoro = QStringLiteral("_SCADANA");

// Trimmed so that padding left by the picture does not shift the text in the grid cell.
QString numeroScadenze(const QVariant &v, const char *picture)
{
    return Formatta_picture(v.toDouble(), {.picture = QString::fromLatin1(picture)}).trimmed();
}

// A valid date of a field, else none (an empty field is no date).
QDate dataValida(const ui::DateEdit *e)
{
    return e->date().isValid() ? e->date() : QDate();
}

// The "yyyymmdd" key of a field's text: blanks sort before any date.
QString chiaveData(const ui::DateEdit *e)
{
    // Both forms are eight characters long, so comparing them as text compares them as dates: 31
    // December 2023 gives 20231231, which sorts before 20240101.
    return e->date().isValid() ? e->date().toString(QStringLiteral("yyyyMMdd")) : QString(8, QLatin1Char(' '));
}

} // namespace

// Splits what is still to be paid on one order into dated amounts. condpag must already stand on
// the record of the payment terms, or be null when the order has none. The result is empty when
// the deposit covers the total, one Generico entry on the order date when no instalments can be
// worked out, and otherwise one entry for each instalment with a positive amount.
std::vector<Rata_scadenza> Rate_ordine_fornitore(Tabella *condpag, Tabella &tab_agg, const QDate &data, double totale,
                                                 double iva, double acconto_pagato)
{
    std::vector<Rata_scadenza> rate;
    // Rounded to cents before the test, so a tiny floating-point remainder of a fully paid order
    // does not become an instalment. A total of 1220 with 500 paid leaves 720.
    const double residuo = Arrotonda(2, totale - acconto_pagato);
    if (residuo <= 0)
        return rate;
    // Null terms count as zero instalments, which sends them to the fallback below.
    const int n = condpag ? Conta_rate_effetti(*condpag, true) : 0;
    QString date[8];
    // The order of the tests matters: n is 0 when condpag is null, so the pointer is not
    // dereferenced. Dates travel as dd.MM.yyyy text here and are parsed back with the same format
    // in the loop at the end.
    if (n < 1 || !Calcola_scadenze(data.toString(QStringLiteral("dd.MM.yyyy")), date, *condpag)) {
        rate.push_back({QStringLiteral("Generico"), data, residuo});
        return rate;
    }
    // Zeroed because an amount left unwritten must fail the test for positive amounts below.
    double importi[8] = {}, spese[8] = {};
    QString etichette[8];
    // The deposit is already out of residuo, so gia_pagato is 0; passing it again would subtract
    // it twice. The VAT stays whole and the deposit reduces the taxable part: with total 1220, VAT
    // 220 and 500 paid, residuo is 720, imponibile 500 and iva 220.
    Calcola_rate(*condpag, tab_agg,
                 {.numero_rate = n,
                  .imponibile = Arrotonda(2, residuo - iva),
                  .gia_pagato = 0,
                  .iva = iva,
                  .importi = importi,
                  .spese = spese,
                  .etichette = etichette});
    // The bound of 8 is the size of the arrays and holds even if n is larger. The label loses its
    // first two characters and keeps at most fifteen of the rest. A date that cannot be parsed
    // becomes an invalid QDate, which ss_ecgene accepts.
    for (int i = 0; i < n && i < 8; ++i)
        if (importi[i] > 0)
            rate.push_back(
                {etichette[i].mid(2, 15), QDate::fromString(date[i], QStringLiteral("dd.MM.yyyy")), importi[i]});
    return rate;
}

// Builds the filter page first and the grid page after it. Several combo boxes are read later by
// index and not by text, so the order of their items is part of the logic.
TFM_SSORDFSCA::TFM_SSORDFSCA(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SSORDFSCA"),
                    .titolo = QStringLiteral(" Ordini Fornitori - Analisi Scadenze"),
                    .esegui = QStringLiteral(" F10 - Visualizza")},
                   {.modello = QStringLiteral("Ordini Fornitori - Analisi scadenze.RTM"),
                    .personale = false,
                    .stampa = QStringLiteral(" F9 - Stampa"),
                    .attesa = QStringLiteral(" Selezione Ordini in corso ..."),
                    .titolo_excel = QStringLiteral("Ordini Fornitori - Analisi Scadenze"),
                    .margini = true,
                    .interno = &TFM_SSORDFSCA::Layout_interno,
                    // The designer left open, the form as it was.
                    .designer_aperto = true,
                    .designer_azzera = false}),
      m_t(std::make_unique<Tabelle>())
{
    TB_PRINT->setText(QStringLiteral(" Esegue la stampa"));
    TB_EXCEL->setText(QStringLiteral(" Esporta in Excel"));
    Riga(QString(), {Image4});
    Righe_intervalli(ME_DATAINI, ME_DATAFIN, AE_NUMEROINI, AE_NUMEROFIN);
    ED_SIGLA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_SIGLA"), 3);
    CB_STATO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_STATO"));
    CB_STATO->addItems({QStringLiteral("Inseriti e Parz. evasi"), QStringLiteral("Inserito"),
                        QStringLiteral("Parzialmente evaso"), QStringLiteral("Chiusi"), QStringLiteral("Tutti")});
    Riga(QStringLiteral("Sigla"), {ED_SIGLA, new QLabel(QStringLiteral("Stato"), dxTS_DATI), CB_STATO});
    ME_DATASCAINI = Data("ME_DATASCAINI");
    ME_DATASCAFIN = Data("ME_DATASCAFIN");
    Riga(QStringLiteral("Data scadenza iniziale"),
         {ME_DATASCAINI, new QLabel(QStringLiteral("Data scadenza finale"), dxTS_DATI), ME_DATASCAFIN});
    Campi_cliente_fornitore(&m_t->fornitor);
    Riga_commessa(AE_COMMESSA, BTR_COMMESSA, LB_D_COMMESSA);
    CB_ORDINAMENTO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_ORDINAMENTO"));
    Tag_da(CB_ORDINAMENTO);
    // The position picks the ORDER BY in Interroga and the grouping in Carica_griglia, and the
    // layout tests REPORT.TAG for the same 1 and 2.
    CB_ORDINAMENTO->addItems({QStringLiteral("Mese + Scadenza"), QStringLiteral("Mese + Commessa + Scadenza"),
                              QStringLiteral("Mese + Fornitore + Scadenza")});
    Riga(QStringLiteral("Tipo ordinamento"), {CB_ORDINAMENTO});
    CB_SALTOPAGINA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_SALTOPAGINA"));
    CB_SALTOPAGINA->addItems({QStringLiteral("Normale"), QStringLiteral("Salto pagina fra periodi")});
    Riga(QStringLiteral("Tipo lista"), {CB_SALTOPAGINA});

    const QString g = QStringLiteral("DBG_LIS");
    auto col = [&g](const char *campo, const char *titolo, char tipo, int larghezza, const char *picture = "") {
        return Colonna_lista(g, campo, QString::fromUtf8(titolo), 0, tipo, larghezza, QString::fromLatin1(picture));
    };
    // GRUPPO holds the sortable month key and MESE its readable name. GRUFOR joins supplier name
    // and codes, so that one column can stand for a supplier when grouping.
    std::vector<ui::GridColumn> c{col("GRUPPO", "Periodo", 'C', 140),
                                  col("DATA_SCAD", "Scadenza", 'D', 80),
                                  col("COMMESSA", "Commessa", 'N', 70),
                                  col("MMCC", "mmcc", 'N', 45),
                                  col("SSSS", "ssss", 'N', 45),
                                  col("DESCFOR", "Fornitore", 'C', 220),
                                  col("CAUSALE", "Tipo pagamento", 'C', 120),
                                  col("IMPORTO", "Importo", 'N', 110),
                                  col("NUM_DOC", "Numero", 'N', 60),
                                  col("DATA_DOC", "Data", 'D', 80),
                                  col("MESE", "Mese", 'C', 140),
                                  col("GRUFOR", "Fornitore", 'C', 260)};
    // Adjusts the columns by field name, so their order above can change freely. It must run
    // before the vector is moved into the list.
    for (ui::GridColumn &x : c) {
        const QString f = x.field;
        // Amounts and order numbers are kept out of grouping.
        x.canGroup = f != u"IMPORTO" && f != u"NUM_DOC";
        if (f == u"GRUPPO" || f == u"MESE" || f == u"GRUFOR")
            x.visible = false;
        // The group is formed on the yyyyMM key but shows the month name, taken from a row of the
        // group: key 202403 appears as the text of MESE.
        if (f == u"GRUPPO")
            x.groupRowText = [](const QVariant &, const ui::GridRow &prima) {
                return prima.value(QStringLiteral("MESE")).toString().trimmed();
            };
        // The digits in these pictures match the field widths of the work table: six for NUM_DOC,
        // seven for COMMESSA, four for MMCC and SSSS.
        if (f == u"NUM_DOC")
            x.getText = [](const QVariant &v) { return numeroScadenze(v, "@ZE 999999"); };
        if (f == u"COMMESSA")
            x.getText = [](const QVariant &v) { return numeroScadenze(v, "@ZE 9999999"); };
        if (f == u"MMCC" || f == u"SSSS")
            x.getText = [](const QVariant &v) { return numeroScadenze(v, "@ZE 9999"); };
        if (f == u"IMPORTO") {
            x.getText = [](const QVariant &v) {
                return Formatta_picture(v.toDouble(),
                                        {.picture = QStringLiteral("@ZE 9.999.999.999,99"), .decimali = 2})
                    .trimmed();
            };
            Piede_somma(x);
        }
    }
    QVBoxLayout *v = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    auto griglia = std::make_unique<Lista_selezione>(
        v->parentWidget(), g, std::move(c),
        std::vector<ui::GridBand>{{QStringLiteral(" Ordini Fornitori - Analisi Scadenze")}});
    // The widget has to go into the page before the next statement, because moving the pointer
    // leaves griglia null.
    v->addWidget(griglia->griglia);
    Imposta_griglia(std::move(griglia), v->parentWidget());
    resize(760, 520);
}

TFM_SSORDFSCA::~TFM_SSORDFSCA()
{
    // Cleared only when it still points here, so destroying one form does not drop the pointer to
    // another one shown later.
    if (FM_SSORDFSCA == this)
        FM_SSORDFSCA = nullptr;
}

// Publishes the form in the global pointer, prepares the tables and resets the fields. False means
// that a table could not be created or opened, and the fields are then not reset.
bool TFM_SSORDFSCA::formShow()
{
    FM_SSORDFSCA = this;
    // The tests run left to right and stop at the first failure: the work table is created before
    // it is opened. The four lists are matched by position, thirteen entries each, so a new field
    // needs an entry in all of them. GRUFOR is 40 wide to hold a name of 30, a space and codes
    // such as 1234/5678.
    if (!Crea_tabella_lavoro(m_t->lavoro,
                             {.cartella = Sessione_corrente().Area_comune_2,
                              .file = kLavoro + QStringLiteral(".DBF"),
                              .nomi = {"CAUSALE", "NUM_DOC", "DATA_DOC", "DATA_SCAD", "IMPORTO", "MMCC", "SSSS",
                                       "PAGAMENTO", "COMMESSA", "DESCFOR", "GRUPPO", "MESE", "GRUFOR"},
                              .tipi = {'C', 'N', 'D', 'D', 'N', 'N', 'N', 'N', 'N', 'C', 'C', 'C', 'C'},
                              .larghezze = {30, 6, 8, 8, 15, 4, 4, 3, 7, 30, 6, 20, 40},
                              .decimali = {0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}}) ||
        !Apri_archivi(false, {&m_t->condpag, &m_t->desccom, &Ditta(), &m_t->fornitor, &m_t->ordfor, &m_t->tab_agg}, {},
                      m_t->catalogo, true) ||
        !Apri_tabella(m_t->lavoro, true))
        return false;
    // Comes after the opening because it empties the work table and reads the first and last
    // orders.
    Azzera_variabili();
    return true;
}

// Returns the form to its starting state: work table empty, and number and date ranges stretched
// over the existing orders.
void TFM_SSORDFSCA::Azzera_variabili()
{
    Lista_stampa::Azzera_variabili();
    // Reopens the work table if it was closed. The second test is still needed because that
    // opening can fail.
    if (!m_t->lavoro.IsOpen())
        Apri_tabella(m_t->lavoro, true);
    if (m_t->lavoro.IsOpen())
        m_t->lavoro.Zap();
    Tabella &o = m_t->ordfor;
    if (o.IsOpen()) {
        Estremi(o, 1, "NUMERO", AE_NUMEROINI, AE_NUMEROFIN, true);
        // The first and last records in this index order give the two ends of the date range, so
        // index 3 has to run by date. With no orders both ends stay empty.
        o.SetOrder(3);
        o.GoTop();
        ME_DATAINI->setDate(o.Eof() ? QDate() : o.GetDate("DATA"));
        o.GoBottom();
        ME_DATAFIN->setDate(o.Eof() ? QDate() : o.GetDate("DATA"));
    }
    ME_DATAELAB->setDate(Oggi());
    ME_DATAELAB->setFocus();
}

void TFM_SSORDFSCA::Uscita_campo(QWidget *w, bool)
{
    if (w == AE_COMMESSA)
        Cerca_commessa_campo(AE_COMMESSA, LB_D_COMMESSA, false);
}

int TFM_SSORDFSCA::Lista_clienti(Tabella &t)
{
    return Apri_lista_conti(t, Mmcc(), Ssss(), QStringLiteral("Fornitori"), QStringLiteral("Fornitore"));
}

// Checks the ranges in turn, stopping at the first bad one; for dates, the focus goes back to the
// starting field.
bool TFM_SSORDFSCA::Controlli()
{
    // An empty date counts as eight blanks. An empty start therefore passes with any end, while a
    // start of 1 January 2024 with an empty end compares as greater and is refused. The due dates
    // below follow the same rule.
    if (chiaveData(ME_DATAINI) > chiaveData(ME_DATAFIN)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione date errata."));
        ME_DATAINI->setFocus();
        return false;
    }
    if (chiaveData(ME_DATASCAINI) > chiaveData(ME_DATASCAFIN)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione date di scadenza errata."));
        ME_DATASCAINI->setFocus();
        return false;
    }
    return Selezione_documenti::Numeri_crescenti(AE_NUMEROINI, AE_NUMEROFIN);
}

// Writes the header query from the filters. Due dates are left out because they do not exist until
// the orders have been split, so Interroga applies them later. The conditions collect their values
// in p, which is why valori is taken after the last one has been added.
void TFM_SSORDFSCA::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    Parametri_sql p;
    Condizioni_sql c(p);
    const int da = Stringa_in_intero(AE_NUMEROINI->text()), a = Stringa_in_intero(AE_NUMEROFIN->text());
    // An empty or zero number opens that end of the range, from 1 up to 999999, the largest that
    // fits the six digits of NUM_DOC.
    c.Intervallo_interi(QStringLiteral("ORDFOR.NUMERO"), da == 0 ? 1 : da, a == 0 ? 999999 : a);
    c.Intervallo_date(QStringLiteral("ORDFOR.DATA"), dataValida(ME_DATAINI), dataValida(ME_DATAFIN));
    c.Uguale_testo(QStringLiteral("ORDFOR.SIGLA_ORD"), ED_SIGLA->text().trimmed(), true);
    // Cases follow the items of CB_STATO. The last item, and no selection at all, fall to the
    // default and leave the state free.
    switch (CB_STATO->currentIndex()) {
    case 0:
        c.Fissa(QStringLiteral("UPPER(ORDFOR.STATO)='I' OR UPPER(ORDFOR.STATO)='P'"));
        break;
    case 1:
        c.Fissa(QStringLiteral("UPPER(ORDFOR.STATO)='I'"));
        break;
    case 2:
        c.Fissa(QStringLiteral("UPPER(ORDFOR.STATO)='P'"));
        break;
    case 3:
        c.Fissa(QStringLiteral("UPPER(ORDFOR.STATO)='E'"));
        break;
    default:
        break;
    }
    // Both codes are needed to identify a supplier; with just one of them filled in, no supplier
    // condition is added.
    if (Mmcc() > 0 && Ssss() > 0) {
        c.Uguale_intero(QStringLiteral("ORDFOR.MMCC"), Mmcc());
        c.Uguale_intero(QStringLiteral("ORDFOR.SSSS"), Ssss());
    }
    const int commessa = Stringa_in_intero(AE_COMMESSA->text());
    if (commessa > 0)
        c.Uguale_intero(QStringLiteral("ORDFOR.COMMESSA"), commessa);
    // The columns are those that Genera_scadenze reads by name, so one dropped here would be
    // missed there. No order is given because the rows are sorted after the split.
    sql = QStringLiteral("SELECT ORDFOR.NUMERO,ORDFOR.DATA,ORDFOR.MMCC,ORDFOR.SSSS,ORDFOR.PAGAMENTO,ORDFOR.COMMESSA,"
                         "ORDFOR.ACCONTO,ORDFOR.PAGATO,ORDFOR.TGEN,ORDFOR.TIVA FROM ORDFOR ORDFOR ") +
          c.Where();
    valori = p.Valori();
}

// Runs in two stages: the order query of the base class, whose rows feed Genera_scadenze, and then
// a query on the instalments it wrote. False means failure or nothing to show.
bool TFM_SSORDFSCA::Interroga()
{
    if (!Lista_stampa::Interroga())
        return false;
    // A failure midway leaves part of the instalments written, so the table is emptied and no
    // partial list can be shown.
    if (!Genera_scadenze()) {
        m_t->lavoro.Zap();
        return false;
    }
    Parametri_sql p;
    Condizioni_sql c(p);
    // The due date filter works on single instalments. An order with payments on 15 February and
    // 15 March, asked for March alone, shows just the second.
    c.Intervallo_date(QStringLiteral("DATA_SCAD"), dataValida(ME_DATASCAINI), dataValida(ME_DATASCAFIN));
    // The numbers are positions in the SELECT below: 1 GRUPPO, 2 DATA_SCAD, 5 DESCFOR, 6 COMMESSA.
    // Reordering its columns would silently change the sort.
    static const char *const ordini[] = {" ORDER BY 1,2", " ORDER BY 1,6,2", " ORDER BY 1,5,2"};
    // With nothing selected the index is -1, which the clamp turns into the first ordering instead
    // of reading before the array.
    const int o = std::clamp(CB_ORDINAMENTO->currentIndex(), 0, 2);
    if (!Righe_da_lavoro(m_t->lavoro, kLavoro,
                         QStringLiteral("SELECT GRUPPO,DATA_SCAD,MMCC,SSSS,DESCFOR,COMMESSA,CAUSALE,NUM_DOC,DATA_DOC,"
                                        "IMPORTO,MESE,GRUFOR"),
                         c.Where() + QString::fromLatin1(ordini[o]), p.Valori()))
        return false;
    // Orders may have been found and split and still leave no row, when no instalment falls within
    // the due dates.
    if (Righe().recordCount() == 0) {
        Mostra_messaggio(Testo_vuoto());
        return false;
    }
    return true;
}

// Appends one instalment to the work table. Mind the argument order: ssss comes before mmcc, and
// five of the arguments are plain integers, so a swap compiles without complaint.
void TFM_SSORDFSCA::ss_ecgene(const QString &causale, const QDate &scadenza, int commessa, int pagamento, int ssss,
                              int mmcc, int numero, double importo, const QString &fornitore, const QDate &data)
{
    Tabella &w = m_t->lavoro;
    w.AppendBlank();
    w.ReplaceString("CAUSALE", causale);
    w.ReplaceDouble("NUM_DOC", numero);
    w.ReplaceDate("DATA_DOC", data);
    w.ReplaceDate("DATA_SCAD", scadenza);
    w.ReplaceDouble("IMPORTO", importo);
    w.ReplaceDouble("MMCC", mmcc);
    w.ReplaceDouble("SSSS", ssss);
    w.ReplaceDouble("PAGAMENTO", pagamento);
    w.ReplaceDouble("COMMESSA", commessa);
    w.ReplaceString("DESCFOR", fornitore);
    // The year comes first in GRUPPO so that text order is time order: 202412 sorts before 202501,
    // which month names would not do. Without a valid date both fields are left unset and such
    // rows share one group.
    if (scadenza.isValid()) {
        w.ReplaceString("GRUPPO", scadenza.toString(QStringLiteral("yyyyMM")));
        w.ReplaceString("MESE",
                        Nome_mese(scadenza.month()).trimmed() + QLatin1Char(' ') + QString::number(scadenza.year()));
    }
    // The codes keep apart two suppliers with the same name, as in NOME 12/345 and NOME 12/346.
    w.ReplaceString("GRUFOR",
                    fornitore + QLatin1Char(' ') + QString::number(mmcc) + QLatin1Char('/') + QString::number(ssss));
    w.Commit();
}

// One row per instalment of every order of the statement into _SCADANA
// (the walk is not interruptible); false after a write failure (the table
// is then emptied).
bool TFM_SSORDFSCA::Genera_scadenze()
{
    SqlRowSet &r = Righe_esecuzione();
    Tabelle &t = *m_t;
    for (Tabella *x : {&t.fornitor, &t.condpag, &t.tab_agg})
        x->Refresh();
    // The supplier Seek in the loop relies on this index, whose key is mmcc followed by ssss.
    t.fornitor.SetOrder(1);
    // Paired with the restore near the end. A TableError is caught inside the function so that the
    // restore is still reached.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SB_INFO->setPanelText(0, QStringLiteral(" Generazione scadenze in corso ..."));
    // Starts from an empty table, otherwise a second run would add its instalments to those of the
    // first.
    t.lavoro.Zap();
    const int n = r.recordCount();
    bool ok = true;
    try {
        for (int i = 0; i < n && ok; ++i) {
            r.go(i);
            Togli_messaggio_in_coda();
            const QDate data = r.getDate("DATA");
            const int numero = int(r.getInteger("NUMERO")), mmcc = int(r.getInteger("MMCC")),
                      ssss = int(r.getInteger("SSSS")), commessa = int(r.getInteger("COMMESSA"));
            int pagamento = int(r.getInteger("PAGAMENTO"));
            SB_INFO->setPanelText(1, QStringLiteral("Ordine n. ") + QString::number(numero) + QStringLiteral(" del ") +
                                         data.toString(QStringLiteral("dd.MM.yyyy")));
            // The deposit counts only when PAGATO is S. With a total of 1220 and a deposit of 200,
            // a paid one leaves 1020 to split and an unpaid one the full 1220.
            const double acconto = r.getString("PAGATO").trimmed().toUpper() == u"S" ? r.getDouble("ACCONTO") : 0.0;
            QString nome;
            // Each code is padded to four places to build the key. The codes are compared again
            // after the Seek, and deleted records are ignored, so another supplier's name is not
            // picked up. Without a match the name stays empty and the instalments are still
            // written.
            if (t.fornitor.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) && !t.fornitor.IsDeleted() &&
                t.fornitor.GetLong("MMCC") == mmcc && t.fornitor.GetLong("SSSS") == ssss)
                nome = t.fornitor.GetTrimString("RAG_SOC").toUpper();
            Tabella *termini = nullptr;
            // PAGAMENTO is a record number in CONDPAG and not a search key, so it is checked
            // against the record count before the jump. Inserting or packing records there would
            // change the terms that an order points to.
            if (pagamento > 0 && uint32_t(pagamento) <= t.condpag.RecCount()) {
                t.condpag.Go(uint32_t(pagamento));
                if (!t.condpag.Eof() && !t.condpag.IsDeleted())
                    termini = &t.condpag;
            }
            // Unusable terms are stored as 0, and the null pointer makes the next call return a
            // single Generico instalment.
            if (!termini)
                pagamento = 0;
            // condpag must stay on its current record until the call returns, since the terms are
            // read from there. An order already covered by its deposit yields no entries and
            // therefore no row.
            for (const Rata_scadenza &x :
                 Rate_ordine_fornitore(termini, t.tab_agg, data, r.getDouble("TGEN"), r.getDouble("TIVA"), acconto))
                ss_ecgene(x.causale, x.scadenza, commessa, pagamento, ssss, mmcc, numero, x.importo, nome, data);
        }
    } catch (const TableError &e) {
        // The error is shown here and ends the walk; the caller learns of it through the false
        // result.
        Mostra_errore_tabella(e);
        ok = false;
    }
    SB_INFO->setPanelText(0, QStringLiteral(" Fase finale in corso ..."));
    SB_INFO->setPanelText(1, QString());
    QApplication::restoreOverrideCursor();
    return ok;
}

// Fits the columns and groups to the chosen ordering and then loads the rows. The groups have to
// match the sort made in Interroga, or the same group would appear in several pieces.
void TFM_SSORDFSCA::Carica_griglia()
{
    Lista_selezione &l = *Lista();
    const int o = CB_ORDINAMENTO->currentIndex();
    // When grouping by supplier, the group row already shows name and codes through GRUFOR, so the
    // three separate columns are hidden.
    for (const char *campo : {"MMCC", "SSSS", "DESCFOR"})
        l.Modifica_colonna(l.Colonna(QString::fromLatin1(campo)), [o](ui::GridColumn &c) { c.visible = o != 2; });
    l.Modifica_colonna(l.Colonna(QStringLiteral("GRUFOR")), [o](ui::GridColumn &c) { c.visible = o == 2; });
    // The month is the outer group in all three orderings; job or supplier is nested inside it.
    std::vector<int> gruppi{l.Colonna(QStringLiteral("GRUPPO"))};
    if (o == 1)
        gruppi.push_back(l.Colonna(QStringLiteral("COMMESSA")));
    else if (o == 2)
        gruppi.push_back(l.Colonna(QStringLiteral("GRUFOR")));
    l.Carica(Righe(), gruppi);
}

// Describes the active filters in three lines of the page header. The names must match the labels
// LBS_INTE1 to LBS_INTE3, which the built-in layout leaves empty.
std::vector<std::pair<QString, QString>> TFM_SSORDFSCA::Etichette() const
{
    QString due = ED_SIGLA->text().trimmed().isEmpty()
                      ? QString()
                      : QStringLiteral("Sigla : ") + ED_SIGLA->text().trimmed() + QStringLiteral("    ");
    if (Stringa_in_intero(AE_COMMESSA->text()) > 0)
        due += QStringLiteral("Commessa : ") + AE_COMMESSA->text().trimmed() + QLatin1Char(' ');
    due += QStringLiteral("Stato : ") + CB_STATO->currentText() + QStringLiteral("   ");
    QString tre;
    // Follows the test in Istruzione, so a supplier is named only when it really limits the query.
    if (Mmcc() > 0 && Ssss() > 0)
        tre = QStringLiteral("Fornitore : ") + LB_D_CLIENTE->text() + QStringLiteral("  ");
    if (ME_DATASCAINI->date().isValid() || ME_DATASCAFIN->date().isValid())
        tre += QStringLiteral("Da Data Scadenza : ") + ME_DATASCAINI->text() + QStringLiteral(" a Data Scadenza : ") +
               ME_DATASCAFIN->text();
    return {{QStringLiteral("LBS_INTE1"), QStringLiteral("Da Data : ") + ME_DATAINI->text() +
                                              QStringLiteral(" a Data : ") + ME_DATAFIN->text() + QString(6, u' ') +
                                              QStringLiteral("Da Numero : ") + AE_NUMEROINI->text() +
                                              QStringLiteral(" a Numero : ") + AE_NUMEROFIN->text()},
            {QStringLiteral("LBS_INTE2"), due},
            {QStringLiteral("LBS_INTE3"), tre}};
}

void TFM_SSORDFSCA::Prepara_stampa(report::Report &r)
{
    // A page per period, numbered from 1, without the closing total.
    const bool salto = CB_SALTOPAGINA->currentIndex() == 1;
    report::ReportTemplate &t = r.layout();
    for (report::Group &g : t.groups)
        if (g.name.compare(QStringLiteral("GR_GRUPPO"), Qt::CaseInsensitive) == 0) {
            // Set in both cases, so the normal list also switches off page breaks that the loaded
            // model may carry. A model without a group of this name is left as it is.
            g.newPage = salto;
            g.resetPageNo = salto;
        }
    // The rule is never true and so hides the grand total, while the period totals still print.
    if (salto)
        for (report::Band &b : t.bands)
            if (b.kind == report::BandKind::Summary)
                b.visibleRule = QStringLiteral("1 == 0");
}

// Puts the page choice in the tag of the pipeline. This is separate from REPORT.TAG, which the
// layout tests for the ordering.
std::unique_ptr<report::Pipeline> TFM_SSORDFSCA::Pipeline_righe()
{
    std::unique_ptr<report::Pipeline> p = Lista_stampa::Pipeline_righe();
    p->tag = CB_SALTOPAGINA->currentIndex();
    return p;
}

// The layout built into the program, passed to the base class by the constructor. Its field names
// are those of the second SELECT in Interroga and must change together with them.
QByteArray TFM_SSORDFSCA::Layout_interno()
{
    // GR_SECONDO breaks on the job for tag 1 and on GRUFOR for tag 2; otherwise its key is
    // constant and its footer is hidden. The invisible CN_SECONDO counts rows within that group,
    // so a value of 1 marks the first: with tag 2, three rows of one supplier print codes and name
    // once. The three sums differ in their reset: second group, period, whole report. Amounts and
    // totals end at the same right edge, 172 plus 22 and 168 plus 26 both giving 194, the page
    // width less its margins.
    return QByteArrayLiteral(R"X(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="ORDINI FORNITORI - ANALISI SCADENZE" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="portrait" left="8" top="8" right="8" bottom="8"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="GRUPPO,DATA_SCAD,MMCC,SSSS,DESCFOR,COMMESSA,CAUSALE,NUM_DOC,DATA_DOC,IMPORTO,MESE,GRUFOR"/>
 <group name="GR_GRUPPO" breakOn="PP_STAMPA.GRUPPO"/>
 <group name="GR_SECONDO" breakOn="IIF(REPORT.TAG == 1, STR(PP_STAMPA.COMMESSA, 7), IIF(REPORT.TAG == 2, PP_STAMPA.GRUFOR, &quot;&quot;))"/>
 <band kind="pageHeader" height="30">
  <field name="DB_RAGIONE" x="0" y="0" w="120" h="5" bold="1" italic="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_INDIRIZZO" x="0" y="5" w="120" h="4" expression="LTRIM(TRIM(PP_DITTA.DI_INDIRIZ)) + &quot; &quot; + LTRIM(TRIM(PP_DITTA.DI_CAPCITT)) + &quot; P.IVA &quot; + TRIM(PP_DITTA.DI_PARTITA)"/>
  <label name="LBS_TITOLO" x="100" y="0" w="94" h="6" size="11" bold="1" align="right"><text>ORDINI FORNITORI - ANALISI SCADENZE</text></label>
  <field name="LBS_INTESTA" x="100" y="6" w="94" h="4" bold="1" align="right" expression="IIF(REPORT.TAG == 1, &quot;per Mese + Commessa + Scadenza&quot;, IIF(REPORT.TAG == 2, &quot;per Mese + Fornitore + Scadenza&quot;, &quot;per Mese + Scadenza&quot;))"/>
  <label name="LBS_INTE1" x="0" y="11" w="194" h="4"><text></text></label>
  <label name="LBS_INTE2" x="0" y="15" w="194" h="4"><text></text></label>
  <label name="LBS_INTE3" x="0" y="19" w="194" h="4"><text></text></label>
  <label name="LB_DATA" x="0" y="23" w="18" h="3.5" bold="1"><text>Data</text></label>
  <label name="LB_FORN" x="36" y="23" w="70" h="3.5" bold="1"><text>Fornitore</text></label>
  <label name="LB_RIF" x="140" y="23" w="30" h="3.5" bold="1" align="center"><text>Rif. Ordine</text></label>
  <label name="LB_SCAD" x="0" y="26.5" w="18" h="3.5"><text>Scadenza</text></label>
  <label name="LB_COMM" x="19" y="26.5" w="16" h="3.5" align="right"><text>Commessa</text></label>
  <label name="LB_MMCC" x="36" y="26.5" w="9" h="3.5" align="right"><text>mmcc</text></label>
  <label name="LB_SSSS" x="46" y="26.5" w="9" h="3.5" align="right"><text>ssss</text></label>
  <label name="LB_RAG" x="57" y="26.5" w="50" h="3.5"><text>ragione sociale</text></label>
  <label name="LB_TIPO" x="108" y="26.5" w="31" h="3.5"><text>Tipo Pagamento</text></label>
  <label name="LB_NUM" x="140" y="26.5" w="12" h="3.5" align="right"><text>numero</text></label>
  <label name="LB_DDOC" x="154" y="26.5" w="17" h="3.5"><text>data</text></label>
  <label name="LB_IMP" x="172" y="26.5" w="22" h="3.5" align="right"><text>Importo</text></label>
 </band>
 <band kind="groupHeader" group="GR_GRUPPO" height="6">
  <field name="DB_MESE" x="0" y="1" w="100" h="4.5" bold="1" pipeline="PP_STAMPA" field="MESE"/>
 </band>
 <band kind="detail" height="4.5">
  <calc name="CN_SECONDO" x="0" y="0" w="1" h="4" visibleRule="1 == 0" pipeline="PP_STAMPA" field="IMPORTO" calc="count" reset="GR_SECONDO"/>
  <field name="DB_DATA_SCAD" x="0" y="0" w="18" h="4" pipeline="PP_STAMPA" field="DATA_SCAD"/>
  <field name="DB_COMMESSA" x="19" y="0" w="16" h="4" align="right" visibleRule="REPORT.TAG &lt;&gt; 1 .OR. CN_SECONDO.VALUE == 1" boldRule="REPORT.TAG == 1" pipeline="PP_STAMPA" field="COMMESSA" format="#0" blankWhenZero="1"/>
  <field name="DB_MMCC" x="36" y="0" w="9" h="4" align="right" visibleRule="REPORT.TAG &lt;&gt; 2 .OR. CN_SECONDO.VALUE == 1" boldRule="REPORT.TAG == 2" pipeline="PP_STAMPA" field="MMCC" format="#0" blankWhenZero="1"/>
  <field name="DB_SSSS" x="46" y="0" w="9" h="4" align="right" visibleRule="REPORT.TAG &lt;&gt; 2 .OR. CN_SECONDO.VALUE == 1" boldRule="REPORT.TAG == 2" pipeline="PP_STAMPA" field="SSSS" format="#0" blankWhenZero="1"/>
  <field name="DB_DESCFOR" x="57" y="0" w="50" h="4" visibleRule="REPORT.TAG &lt;&gt; 2 .OR. CN_SECONDO.VALUE == 1" boldRule="REPORT.TAG == 2" pipeline="PP_STAMPA" field="DESCFOR"/>
  <field name="DB_CAUSALE" x="108" y="0" w="31" h="4" pipeline="PP_STAMPA" field="CAUSALE"/>
  <field name="DB_NUM_DOC" x="140" y="0" w="12" h="4" align="right" pipeline="PP_STAMPA" field="NUM_DOC" format="#0" blankWhenZero="1"/>
  <field name="DB_DATA_DOC" x="154" y="0" w="17" h="4" pipeline="PP_STAMPA" field="DATA_DOC"/>
  <field name="DB_IMPORTO" x="172" y="0" w="22" h="4" align="right" pipeline="PP_STAMPA" field="IMPORTO" format="#,0.00"/>
 </band>
 <band kind="groupFooter" group="GR_SECONDO" height="6" visibleRule="REPORT.TAG &gt; 0">
  <field name="DB_TOTSECONDO" x="108" y="1" w="60" h="4.5" bold="1" expression="IIF(REPORT.TAG == 1, &quot;Totale Commessa&quot;, &quot;Totale Fornitore&quot;)"/>
  <calc name="CS_IMPORTO" x="168" y="1" w="26" h="4.5" align="right" bold="1" pipeline="PP_STAMPA" field="IMPORTO" calc="sum" format="#,0.00" reset="GR_SECONDO"/>
 </band>
 <band kind="groupFooter" group="GR_GRUPPO" height="7">
  <label name="LBS_TOTPERIODO" x="108" y="1" w="60" h="4.5" bold="1"><text>Totale periodo</text></label>
  <calc name="CG_IMPORTO" x="168" y="1" w="26" h="4.5" align="right" bold="1" pipeline="PP_STAMPA" field="IMPORTO" calc="sum" format="#,0.00" reset="GR_GRUPPO"/>
 </band>
 <band kind="summary" height="8">
  <label name="LBS_TOTALI" x="108" y="1" w="60" h="4.5" bold="1"><text>Totale generale</text></label>
  <calc name="CT_IMPORTO" x="168" y="1" w="26" h="4.5" align="right" bold="1" pipeline="PP_STAMPA" field="IMPORTO" calc="sum" format="#,0.00" reset="report"/>
 </band>
 <band kind="pageFooter" height="6">
  <label name="LBS_DATAELAB" x="0" y="1" w="40" h="4"><text></text></label>
  <sysvar name="SV_PAGINA" x="150" y="1" w="44" h="4" align="right" format="Pagina %1 di %2"><text>pageofpages</text></sysvar>
 </band>
</report>
)X");
}

} // namespace vorn
