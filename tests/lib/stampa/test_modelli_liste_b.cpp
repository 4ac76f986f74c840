// List templates shipped in models/ for the forms that refuse to print
// without them: each loads, prints a few rows to PDF and its text is read
// back.
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_model.h"
#include "platform/table/expr.h"
#include "tests/support/stampe_pdf.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace vorn;
using namespace vorn::report;

namespace {

// The folder of the templates in the source tree, joined at compile time from a string macro. A
// case names a template in it and a function that fills a Dati with rows; Prepara hands rows and
// settings to a Report, which is then either printed to PDF by Stampa and read back as text, or
// run into pages by Elementi to check the position, font and page of single items.
const QString kModelli = QStringLiteral(VORN_SOURCE_DIR "/models");

XValue T(const char *s)
{
    return XValue::text(QString::fromUtf8(s));
}
XValue N(double n)
{
    return XValue::number(n);
}
XValue D(int y, int m, int d)
{
    return XValue::date(QDate(y, m, d));
}
XValue D0()
{
    return XValue::date(QDate());
}

// The pipelines of one print and the settings the form gives the report.
struct Dati
{
    // Held by pointer so that the pipelines stay where they are when the vector grows. The
    // functions below keep the reference from aggiungi while adding further pipelines, and the
    // traversal set in Agenti keeps one until the print is over.
    std::vector<std::unique_ptr<MemoryPipeline>> pipeline;
    int tag_report = 0;
    int tag_stampa = 0; // tag of PP_STAMPA
    int salta_etichette = 0;
    std::vector<std::pair<QString, QString>> etichette; // labels the form fills by name
    // The order of colonne fixes the order of the values given to addRow, so a column added in the
    // middle needs a value at the same place in each row.
    MemoryPipeline &aggiungi(const char *nome, QStringList colonne)
    {
        pipeline.push_back(std::make_unique<MemoryPipeline>(QString::fromLatin1(nome), std::move(colonne)));
        return *pipeline.back();
    }
};

void Ditta(Dati &d)
{
    d.aggiungi("PP_DITTA", {"DI_RAGIONE", "DI_INDIRIZ", "DI_CAPCITT", "DI_PARTITA"})
        .addRow({T("Rossi Forniture S.r.l."), T("Via Roma 1"), T("20100 Milano MI"), T("01234567890")});
}

void Situazione_riepilogo(Dati &d)
{
    Ditta(d);
    auto &p = d.aggiungi("PP_LISTA", {"MMCC", "SSSS", "RAG_SOC", "DE_AGG1", "DE_AGG2", "SALDOCLI", "IMPORD", "IMPACD",
                                      "IMPACS", "IMPORDNET", "IMPDDT", "IMPFAT", "IMPTOT"});
    // The figures agree with each other: 732 less the 100 of IMPACD is 632, and 250 + 632 +
    // 1500.50 is 2382.50.
    p.addRow({N(102), N(34), T("BIANCHI MARIO"), T("Ferramenta"), T(""), N(250), N(732), N(100), N(0), N(632),
              N(1500.50), N(0), N(2382.50)});
    // Here -80 + 1220 is 1140. With the row above, the totals become 170.00 for SALDOCLI and
    // 3522.50 for IMPTOT, which the test looks for.
    p.addRow({N(7), N(1), T("VERDI SRL"), T(""), T(""), N(-80), N(0), N(0), N(0), N(0), N(0), N(1220), N(1140)});
}

void Situazione(Dati &d)
{
    Ditta(d);
    auto &p = d.aggiungi("PP_LISTA", {"TIPO",    "NUMERO",  "DATA",      "TOTALE",    "RESIDUO",    "MMCC",
                                      "SSSS",    "RAG_SOC", "DATAINC",   "NOTE",      "IMPACCCON",  "IMPACCDAC",
                                      "GRUPPO",  "NUMFAT",  "DATAFAT",   "TOTALEFAT", "RESIDUOFAT", "CAUSALE",
                                      "STADDT",  "IMPFACC", "IMPUACC",   "IMPDACC",   "SALDOCLI",   "IMPFATSTO",
                                      "DE_AGG1", "DE_AGG2", "INDIRIZZO", "CAP",       "LOCALITA",   "PROV"});
    // Appends the last eight columns, from SALDOCLI to PROV, which repeat on each row of a
    // customer; the caller gives the first 22, and together they fill the 30 columns. The balance
    // thus stands on both BIANCHI rows yet must be counted once: 250 + 732 - 100 + 1500.50 + 610
    // is the expected customer total of 2992.50. For VERDI it is -80 - 200 = -280.
    const auto cliente = [](std::vector<XValue> r, bool bianchi) {
        const std::vector<XValue> c = bianchi
                                          ? std::vector<XValue>{N(250),        N(48000),   T("Ferramenta"), T(""),
                                                                T("Via Po 3"), T("10100"), T("Torino"),     T("TO")}
                                          : std::vector<XValue>{N(-80),           N(1200),    T(""),        T(""),
                                                                T("Via Dante 8"), T("40100"), T("Bologna"), T("BO")};
        r.insert(r.end(), c.begin(), c.end());
        return r;
    };
    // Order of 900.00 with 732.00 still to deliver and a down payment of 100.00 to post.
    p.addRow(cliente({T("1"),
                      N(15),
                      D(2026, 2, 10),
                      N(900),
                      N(732),
                      N(102),
                      N(34),
                      T("BIANCHI MARIO 0102-0034"),
                      D(2026, 2, 12),
                      T("Acconto bonifico"),
                      N(0),
                      N(100),
                      T("20260210000015"),
                      N(0),
                      D0(),
                      N(0),
                      N(0),
                      T(""),
                      T(""),
                      N(0),
                      N(0),
                      N(0)},
                     true));
    // DDT to invoice with a deferred invoice still to post beside it.
    p.addRow(cliente({T("2"),
                      N(40),
                      D(2026, 3, 1),
                      N(1500.50),
                      N(1500.50),
                      N(102),
                      N(34),
                      T("BIANCHI MARIO 0102-0034"),
                      D0(),
                      T(""),
                      N(0),
                      N(0),
                      T("20260301000040"),
                      N(88),
                      D(2026, 3, 5),
                      N(610),
                      N(610),
                      T("Fattura differita"),
                      T("E"),
                      N(0),
                      N(0),
                      N(0)},
                     true));
    // A credit note alone.
    p.addRow(cliente(
        {T("2"), N(0), D0(),      N(0),  N(0),          N(7),    N(1),    T("VERDI SRL 0007-0001"), D0(),  T(""),
         N(0),   N(0), T("ZZZZ"), N(90), D(2026, 3, 7), N(-200), N(-200), T("Nota di credito"),     T(""), N(0),
         N(0),   N(0)},
        false));
}

// The analysis rows of two agents; the customer of each row is read
// through PP_CLIENTI, positioned on RECCLI as the form does.
void Agenti(Dati &d, bool solo_contatti)
{
    Ditta(d);
    d.etichette = {{QStringLiteral("LBS_INTE"), QStringLiteral("Anno Corrente - Fino a data 15.03.2026")},
                   {QStringLiteral("LBS_INTEPRE"), QStringLiteral("Anno Precedente - Fino a data 15.03.2025")}};
    auto &p =
        d.aggiungi("PP_STAMPA", {"CODAGE",    "NOMINATIVO", "MMCC",     "SSSS",    "RAG_SOC",   "RECCLI",  "RESIDUO",
                                 "FATTURATO", "CAP",        "LOCALITA", "FATPRE",  "FATPER",    "TIPOCLI", "CHECK",
                                 "ORDINATO",  "ORDPER",     "STATUS",   "DATAULT", "ORDLIM",    "DATAUFA", "IMPUFA",
                                 "INDIRIZZO", "PROVINCIA",  "TELEFONO", "TELUFF",  "CELLULARE", "TELEFAX", "EMAIL"});
    // Starts empty: its rows come from the traversal below, which puts in the one customer that
    // belongs to the current row. The reference p is still good after this call, as the pipelines
    // do not move.
    auto &c = d.aggiungi("PP_CLIENTI", {"INDIRIZZO", "PROVINCIA", "TELUFF", "TELEFONO"});
    p.addRow({N(1),
              T("0001 - ROSSI PAOLO"),
              N(102),
              N(34),
              T("BIANCHI MARIO"),
              N(1),
              N(250),
              N(1000),
              T("10100"),
              T("Torino"),
              N(2000),
              N(1500),
              T(""),
              T("S"),
              N(400),
              N(300),
              T("01"),
              D(2026, 3, 1),
              N(400),
              D(2026, 2, 20),
              N(122),
              T("Via Po 3"),
              T("TO"),
              T("011 666"),
              T("011 555"),
              T(""),
              T(""),
              T("")});
    // This customer has an empty CHECK and a RECCLI of 0, so it is printed without bold and has no
    // record in PP_CLIENTI. Leaving it out for the contacts list also lowers the agent's turnover
    // there from 1500.50 to 1000.00.
    if (!solo_contatti)
        p.addRow({N(1),           T("0001 - ROSSI PAOLO"),
                  N(7),           N(1),
                  T("VERDI SRL"), N(0),
                  N(0),           N(500.50),
                  T("40100"),     T("Bologna"),
                  N(100),         N(0),
                  T(""),          T(""),
                  N(0),           N(0),
                  T(""),          D0(),
                  N(0),           D0(),
                  N(0),           T(""),
                  T(""),          T(""),
                  T(""),          T(""),
                  T(""),          T("")});
    p.addRow({N(2),          T("0002 - NERI LUCA"),
              N(9),          N(9),
              T("NERI SNC"), N(2),
              N(5),          N(80),
              T("20100"),    T("Milano"),
              N(0),          N(0),
              T("P"),        T("S"),
              N(20),         N(0),
              T(""),         D(2026, 1, 9),
              N(20),         D0(),
              N(0),          T("Via Larga 2"),
              T("MI"),       T("02 123"),
              T(""),         T("333 1"),
              T(""),         T("neri@example.it")});
    // Rebuilds PP_CLIENTI with the one customer that RECCLI of the given row points to. Clearing
    // first keeps the customer before from showing on this row; with RECCLI 0 nothing is added and
    // the pipeline is disabled. The two phone columns stand in the opposite order to PP_STAMPA,
    // hence the swapped values.
    p.traversal = [&c](Pipeline &riga) {
        const int rec = int(riga.value(QStringLiteral("RECCLI")).n);
        c.clear();
        if (rec == 1)
            c.addRow({T("Via Po 3"), T("TO"), T("011 555"), T("011 666")});
        else if (rec == 2)
            c.addRow({T("Via Larga 2"), T("MI"), T(""), T("02 123")});
        c.enabled = rec != 0;
        c.first();
    };
}

void Classificazione_riepilogo(Dati &d)
{
    Ditta(d);
    d.etichette = {{QStringLiteral("LBS_DESCRIZIONE"), QStringLiteral("Regione")},
                   {QStringLiteral("LBS_CAT1"), QStringLiteral("grossisti")},
                   {QStringLiteral("LBS_CAT2"), QStringLiteral("dettaglianti")}};
    // Names are made of CLA, the category from 1 to 6, then 1, 2, 3 or T, which gives 24 count
    // columns between GR1 and CLATOT, 26 in all.
    QStringList colonne{QStringLiteral("GR1")};
    for (int c = 1; c <= 6; ++c)
        for (const char *s : {"1", "2", "3", "T"})
            colonne << QStringLiteral("CLA%1%2").arg(c).arg(QLatin1String(s));
    colonne << QStringLiteral("CLATOT");
    auto &p = d.aggiungi("PP_STAMPA", colonne);
    // Counts by category (1..6) and state (1, 2, 3, totali), then the group's total.
    const auto riga = [&p](const char *gruppo, std::vector<std::pair<const char *, double>> conte, double totale) {
        // Starts with every count at zero: index 0 is the group, 1 to 24 are the counts and 25 is
        // the total. The named counts are then put in their place, so a row states just the ones
        // that differ from zero.
        std::vector<XValue> r{T(gruppo)};
        for (int i = 1; i < 25; ++i)
            r.push_back(N(0));
        r.push_back(N(totale));
        // The name must be one of the columns: indexOf gives -1 for an unknown one, which as
        // size_t is far outside r.
        for (const auto &[campo, n] : conte)
            r[size_t(p.fieldNames().indexOf(QString::fromLatin1(campo)))] = N(n);
        p.addRow(r);
    };
    // CLA1T is 3 + 1 = 4, and with the 2 of CLA6T the group has 6. Together with PIEMONTE, 1 + 2 =
    // 3, the totals line reads 4 1 5 2 2 2 2 9; zero counts leave no text in the print.
    riga("LOMBARDIA", {{"CLA11", 3}, {"CLA12", 1}, {"CLA1T", 4}, {"CLA61", 2}, {"CLA6T", 2}}, 6);
    riga("PIEMONTE", {{"CLA11", 1}, {"CLA1T", 1}, {"CLA23", 2}, {"CLA2T", 2}}, 3);
}

// Three customers in two towns; the town is the grouping when the list is grouped.
void Classificazione_clienti(Dati &d, bool raggruppata)
{
    auto &p =
        d.aggiungi("PP_STAMPA", {"MMCC",  "SSSS",  "C_RAG",   "C_IND", "C_CAP", "C_LOC", "C_PRO", "C_TEL", "C_UFF",
                                 "C_FAX", "C_CEL", "C_EMA",   "C_AGE", "C_REG", "C_STA", "C_ZON", "C_GRU", "C_CAT",
                                 "C_DA1", "C_DA2", "ANNOSEL", "C_ST1", "C_ST2", "C_ST3", "D_CAT", "GR1"});
    // A stato from 1 to 3 sets exactly one of C_ST1, C_ST2 and C_ST3 to 1, so each of the three
    // customers falls in a different column and the grand total reads 1 1 1. When the list is not
    // grouped GR1 is the constant 1, so it never changes from row to row.
    const auto riga = [&](double mc, double ss, const char *rag, const char *ind, const char *cap, const char *loc,
                          const char *pro, const char *da1, int stato) {
        p.addRow({N(mc),
                  N(ss),
                  T(rag),
                  T(ind),
                  T(cap),
                  T(loc),
                  T(pro),
                  T("02 111"),
                  T(""),
                  T(""),
                  T(""),
                  T(""),
                  N(1),
                  N(3),
                  T("01"),
                  N(0),
                  T(""),
                  T("GR"),
                  T(da1),
                  T(""),
                  N(stato == 3 ? 2 : 1),
                  N(stato == 1),
                  N(stato == 2),
                  N(stato == 3),
                  T("GROSSISTI"),
                  raggruppata ? T(loc) : N(1)});
    };
    riga(102, 34, "BIANCHI MARIO", "Via Po 3", "20100", "MILANO", "MI", "Ferramenta", 1);
    riga(7, 1, "VERDI SRL", "Via Dante 8", "20121", "MILANO", "MI", "", 2);
    riga(9, 9, "NERI SNC", "Via Larga 2", "10100", "TORINO", "TO", "", 3);
}

void Classificazione_lista(Dati &d, bool raggruppata)
{
    Ditta(d);
    d.etichette = {{QStringLiteral("LBS_INTE1"), QStringLiteral("Categoria : GR/grossisti  ")}};
    Classificazione_clienti(d, raggruppata);
    // Prepara puts the first tag on the report layout and the second on PP_STAMPA. The grouped
    // print, with its two towns, is expected on two pages, the plain one on a single page.
    d.tag_report = raggruppata ? 1 : 0;
    d.tag_stampa = raggruppata ? 1 : 0;
}

// Two price lists compared, net and with VAT at 22%.
void Aumenti_differenze(Dati &d)
{
    Ditta(d);
    d.etichette = {{QStringLiteral("LBS_LISTINO"), QStringLiteral("LISTINO - Listino 1")}};
    auto &p = d.aggiungi(
        "PP_STAMPA", {"CODICE", "DESCART", "CODIVA", "PREZZO_N", "PREZZO_P", "PREZZO_NI", "PREZZO_PI", "PREZZO_DI"});
    // The prices with VAT come ready in the row: 10.50 x 1.22 = 12.81 and 10 x 1.22 = 12.20, with
    // a difference of 0.61.
    p.addRow({T("ART001"), T("vite 4x20"), T("22"), N(10.50), N(10), N(12.81), N(12.20), N(0.61)});
    // 4.1234 x 1.22 is 5.030548, rounded to 5.03; less 4.88 it leaves 0.15. The print has to show
    // 4,1234 with all four decimals and the plain 4 as 4,00.
    p.addRow({T("ART002"), T("dado m6"), T("22"), N(4.1234), N(4), N(5.03), N(4.88), N(0.15)});
}

struct Caso
{
    const char *modello;
    std::function<void(Dati &)> prepara;
    // Each text is looked for by itself, so the order in the list carries no meaning, and a text
    // listed twice, such as 2.100,00, is not proved to be printed twice.
    QStringList attesi;
};

// Call it after loadFromFile, since the labels are looked up among the elements of the loaded
// template. The report gets plain pointers to the pipelines, so d has to live until the print or
// run is over.
void Prepara(Report &r, Dati &d)
{
    for (auto &p : d.pipeline) {
        if (p->name() == QLatin1String("PP_STAMPA"))
            p->tag = d.tag_stampa;
        r.attach(p.get());
    }
    r.layout().tag = d.tag_report;
    r.layout().skipLabels = d.salta_etichette;
    d.etichette.emplace_back(QStringLiteral("LBS_DATAELAB"), QStringLiteral("15.03.2026"));
    // A name with no label in the template changes nothing and gives no error here; a missing text
    // shows up when the test looks for it.
    for (const auto &[nome, testo] : d.etichette)
        for (Element *e : r.elements(nome, ElementKind::Label))
            e->text = testo;
}

// Returns an empty text when loading or printing fails and leaves the reason to errore, so the
// caller must look at errore first.
QString Stampa(const Caso &c, const QString &cartella, QString *errore)
{
    Report r;
    if (!r.loadFromFile(kModelli + QLatin1Char('/') + QString::fromUtf8(c.modello), errore))
        return {};
    Dati d;
    c.prepara(d);
    Prepara(r, d);
    const QString pdf = QDir(cartella).filePath(QStringLiteral("stampa.pdf"));
    if (!r.writePdf(pdf, errore))
        return {};
    return Testo_pdf(pdf);
}

} // namespace

TEST(Modelli_liste_b, OgniModelloStampaTitoloIntestazioniRigheETotali)
{
    // Totals worked out by hand from the rows of each case.
    const Caso casi[] = {
        {"Clienti - Situazione Riepilogo.RTM",
         Situazione_riepilogo,
         {"Rossi Forniture S.r.l.",
          "P.IVA 01234567890",
          "SITUAZIONE CLIENTI",
          "riepilogativa",
          "15.03.2026",
          "Pag. 1 di 1",
          "ragione sociale",
          "PREVISIONE",
          "da scalare",
          "BIANCHI MARIO",
          "Ferramenta",
          "2.382,50",
          "1.140,00",
          "-80,00",
          "Totale",
          "3.522,50",
          "1.500,50",
          "1.220,00",
          "170,00",
          "632,00"}},
        {"Clienti - Situazione.RTM",
         Situazione,
         {"SITUAZIONE CLIENTI", "dettagliata", "ORDINE", "FATTURA", "da fatturare", "BIANCHI MARIO 0102-0034",
          "Via Po 3 10100 Torino (TO)", "Acconto bonifico", "Fattura differita", "Nota di credito", "Totale cliente",
          "2.992,50", "-280,00", "Totale generale", "410,00", "732,00", "Pag. 1 di 1"}},
        {"Agenti - Analisi fatturato ordinato.RTM",
         [](Dati &d) { Agenti(d, false); },
         {"LISTA ANALISI FATTURATO ORDINATO AGENTI",
          "Anno Corrente - Fino a data 15.03.2026",
          "Anno Precedente - Fino a data 15.03.2025",
          "0001 - ROSSI PAOLO",
          "0002 - NERI LUCA",
          "ANNO CORRENTE",
          "ANNO PRECEDENTE",
          "Merce da",
          "Globale",
          "Importo ultima fattura",
          "BIANCHI MARIO",
          "Via Po 3",
          "10100 Torino TO",
          "011 555 011 666",
          "20.02.2026",
          "122,00",
          "Via Larga 2",
          "20100 Milano MI",
          "Totale Agente",
          "1.500,50",
          "2.100,00",
          "400,00",
          "300,00",
          "Totale Generale",
          "1.580,50",
          "2.100,00"}},
        {"Agenti - Analisi fatturato ordinato INFO.RTM",
         [](Dati &d) { Agenti(d, true); },
         {"AGENTI - CLIENTI DA CONTATTARE", "Anno Corrente - Fino a data 15.03.2026", "0001 - ROSSI PAOLO",
          "0002 - NERI LUCA", "CONTATTO", "ESITO CONTATTO", "telefonato", "non ordina", "C.a.p. 10100", "BIANCHI MARIO",
          "Via Po 3 10100 Torino (TO)", "333 1", "neri@example.it", "09.01.2026", "Clienti da contattare", "1.000,00",
          "80,00"}},
        {"Clienti - Classificazione Riepilogo.rtm",
         Classificazione_riepilogo,
         {"Classificazione Clienti Riepilogativa", "1) Clienti che fatturano", "Regione", "grossisti", "dettaglianti",
          "clienti vari", "totali", "1 LOMBARDIA 3 1 4 2 2 6", "2 PIEMONTE 1 1 2 2 3", "Totali 4 1 5 2 2 2 2 9", "Note",
          "Pag. 1 di 1", "Rossi Forniture S.r.l.", "15.03.2026"}},
        {"Clienti - Classificazione Lista.rtm",
         [](Dati &d) { Classificazione_lista(d, false); },
         {"CLASSIFICAZIONE CLIENTI - LISTA", "Categoria : GR/grossisti", "Ragione Sociale", "Località", "STATUS",
          "BIANCHI MARIO 102 34 Via Po 3 20100 MILANO MI GROSSISTI X 02 111", "NERI SNC",
          "Totale generale 3 clienti 1 1 1", "Pag. 1 di 1"}},
        {"Clienti - Classificazione Lista.rtm",
         [](Dati &d) { Classificazione_lista(d, true); },
         {"Pag. 1 di 2", "Pag. 2 di 2", "Totale raggruppamento 2 clienti 1 1", "TORINO",
          "Totale raggruppamento 1 clienti 1", "Totale generale 3 clienti 1 1 1"}},
        {"Articoli - Aumenti Differenze tra listini.RTM",
         Aumenti_differenze,
         {"DIFFERENZE TRA LISTINI", "LISTINO - Listino 1", "IMPONIBILE", "IVA COMPRESA", "precedente", "differenza",
          "ART001 vite 4x20 10,50 10,00 22 12,81 12,20 0,61", "ART002 dado m6 4,1234 4,00 22 5,03 4,88 0,15",
          "Totale articoli 2", "Pag. 1 di 1"}},
        {"Clienti - Classificazione Etichette.rtm",
         [](Dati &d) { Classificazione_clienti(d, false); },
         {"BIANCHI MARIO", "Ferramenta", "Via Po 3", "20100 MILANO (MI)", "VERDI SRL", "10100 TORINO (TO)"}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.modello);
        QTemporaryDir dir;
        QString errore;
        const QString testo = Stampa(c, dir.path(), &errore);
        ASSERT_TRUE(errore.isEmpty()) << errore.toStdString();
        // Setting this variable prints the text read back from each PDF, useful when an expected
        // string has to be adjusted.
        if (qEnvironmentVariableIsSet("VORN_MOSTRA_PDF"))
            std::printf("%s\n", qPrintable(testo));
        // Turns line breaks and runs of blanks into one blank, so an expected text can span
        // columns, as "ART002 dado m6 4,1234 4,00 22 5,03 4,88 0,15" does, whatever the spacing in
        // the PDF text.
        const QString semplice = testo.simplified();
        for (const QString &atteso : c.attesi)
            EXPECT_TRUE(semplice.contains(atteso)) << atteso.toStdString() << "\n" << testo.toStdString();
    }
}

// The items of one element (or of its bold twin "_G") on the pages of a
// print, with their page.
std::vector<std::pair<int, PageItem>> Elementi(const char *modello, const std::function<void(Dati &)> &prepara,
                                               const QString &nome)
{
    // The same steps as Stampa up to the printing, but the report is run into a PageList, which
    // keeps the name, font and rectangle of each item that the PDF text loses. EXPECT lets it go
    // on after a failure, so the callers check the size of the result before they index it.
    Report r;
    QString errore;
    EXPECT_TRUE(r.loadFromFile(kModelli + QLatin1Char('/') + QString::fromUtf8(modello), &errore))
        << errore.toStdString();
    Dati d;
    prepara(d);
    Prepara(r, d);
    PageList pagine;
    EXPECT_TRUE(r.run(pagine, &errore)) << errore.toStdString();
    std::vector<std::pair<int, PageItem>> out;
    for (size_t n = 0; n < pagine.pages.size(); ++n)
        for (const PageItem &i : pagine.pages[n].items)
            if (i.name.compare(nome, Qt::CaseInsensitive) == 0 ||
                i.name.compare(nome + QLatin1String("_G"), Qt::CaseInsensitive) == 0)
                out.emplace_back(int(n), i);
    return out;
}

TEST(Modelli_liste_b, AgentiInGrassettoDaContattareEPagineNumeratePerAgente)
{
    // Bold marks the customers whose CHECK is S: BIANCHI and NERI, but not VERDI. Elementi gathers
    // the plain item and its "_G" twin in one list, so three results in row order show that one of
    // the two is printed for each customer, not both.
    const auto nomi = Elementi(
        "Agenti - Analisi fatturato ordinato.RTM", [](Dati &d) { Agenti(d, false); }, QStringLiteral("DB_RAG_SOC"));
    ASSERT_EQ(nomi.size(), 3u);
    const std::pair<const char *, bool> attesi[] = {{"BIANCHI MARIO", true}, {"VERDI SRL", false}, {"NERI SNC", true}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(nomi[i].second.text.trimmed(), QString::fromLatin1(attesi[i].first));
        EXPECT_EQ(nomi[i].second.font.bold, attesi[i].second) << attesi[i].first;
    }
    // Each agent starts a page of its own, numbered from 1.
    EXPECT_EQ(nomi[1].first, 0);
    EXPECT_EQ(nomi[2].first, 1);
    const auto pagine = Elementi(
        "Agenti - Analisi fatturato ordinato.RTM", [](Dati &d) { Agenti(d, false); }, QStringLiteral("SV_PAGINA"));
    // Two pages, both "1 di 1": the number and the total start again with each agent, unlike the
    // grouped customer list, whose pages read 1 di 2 and 2 di 2.
    ASSERT_EQ(pagine.size(), 2u);
    for (const auto &[n, i] : pagine)
        EXPECT_EQ(i.text, QStringLiteral("Pag. 1 di 1")) << n;
}

TEST(Modelli_liste_b, EtichetteDallaPosizioneIndicata)
{
    // The first four positions of the sheet are used: the first label goes
    // to the fifth, second row and second column of 70 x 37.125 mm labels.
    const auto nomi = Elementi(
        "Clienti - Classificazione Etichette.rtm",
        [](Dati &d) {
            Classificazione_clienti(d, false);
            d.salta_etichette = 4;
        },
        QStringLiteral("DB_C_RAG"));
    ASSERT_EQ(nomi.size(), 3u);
    // There are three labels in a row, and the name begins 6 mm from the left and 8 mm from the
    // top in the first position. The fifth gives 6 + 70 = 76 and 8 + 37.125 = 45.125, the sixth 6
    // + 140 = 146 on the same row, and the seventh opens the next row at 6 and 8 + 2 x 37.125 =
    // 82.25.
    const double attesi[][2] = {{76, 45.125}, {146, 45.125}, {6, 82.25}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(nomi[i].second.r.left(), attesi[i][0], 0.01) << i;
        EXPECT_NEAR(nomi[i].second.r.top(), attesi[i][1], 0.01) << i;
        EXPECT_EQ(nomi[i].first, 0);
    }
}
