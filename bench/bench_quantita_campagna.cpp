// The quantities of the last two years (every article in code order, its
// invoice, movement and receipt lines of both years sought by line kind
// and article, its components' products the same way, the rows written
// into _ARTXSOF) against the same seeks and line reads with neither causals
// nor components nor writes; and the campaign sheet (the article scan with
// its list, group, translation and note seeks into _ACAMANA, the components
// pass, the order, campaign and two-year invoice lines summed while read,
// the final pass), over the whole catalogue and over a chosen list of 500 records,
// against the plain article walk writing the article's own fields of the
// same rows into a work table of the same layout, plus one SUM pass over
// the tables the SQL phases read.
//
//   bench_quantita_campagna [articles] [lines per table and year]
//                           (default 100000, 200000)
// Output (calls: file-layer calls per article):
//   NAME: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> articles=<n> rows=<n> calls...

#include "area_bench.h"
#include "misure.h"

#include "lib/archivi/sessione.h"
#include "lib/statistiche/analisi/campagna_articoli.h"
#include "lib/statistiche/fatturati/quantita_due_anni.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "lib/statistiche/piattaforma/tabelle_analisi.h"
#include "platform/sql/sql_connection.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace vorn;
using namespace vorn::bench;

namespace {

// The working year. The year before is derived from it, and the dates of the selection further
// down are built on it, so the data and the periods asked for move together.
constexpr int kAnno_quantita = 2026;

QString codiceQuantita(uint32_t i)
{
    // Seven digits with leading zeros make the order by code the same as the order by number: 42
    // becomes A0000042. Each code also falls between the A and Z limits of the selection in main.
    return QStringLiteral("A%1").arg(i, 7, 10, QLatin1Char('0'));
}

// Causals by record number: 1 invoice, 2 credit note, 3 retail sale, 4
// load, 5 invoice outside turnover.
bool causaliQuantita()
{
    // Indexed by the zero-based row number, so entry 0 belongs to causal 1.
    static const char *const tipi[] = {"F", "N", "V", "C", "F"};
    return generaTabella(QStringLiteral("CAUSAMAG"), 5, [](Tabella &t, uint32_t i) {
        t.ReplaceDouble("CODICE", i + 1);
        t.ReplaceString("TIPO", QLatin1String(tipi[i]));
        // Causals 1 and 2 count as turnover. Causal 5 has the same type F as causal 1 but no
        // turnover mark, so the type alone does not tell the two apart.
        t.ReplaceString("FATTURATO1", QLatin1String(i < 2 ? "S" : ""));
        t.ReplaceString("GIACENZA", QLatin1String(i == 3 ? "+" : "-"));
        t.ReplaceString("DATA_CAR", QLatin1String(i == 3 ? "S" : ""));
    });
}

// A year's three line tables: each line an article's, the invoice lines
// of customer 1/1 one in seven.
bool righeQuantita(int anno, uint32_t righe, uint32_t articoli)
{
    // Both years have 365 days, so the remainder keeps each date within its own year.
    const auto data = [anno](uint32_t i) { return QDate(anno, 1, 1).addDays(int(i % 365)); };
    const auto articolo = [articoli, anno](uint32_t i, uint32_t passo) {
        return codiceQuantita((i * passo + uint32_t(anno)) % articoli);
    };
    // The tables are built one after another and the chain stops at the first that fails. With the
    // default sizes the invoice stride shares no factor with 100000, so 200000 lines give each
    // article exactly two a year.
    return generaTabella(QStringLiteral("FATMOV"), righe,
                         [&](Tabella &t, uint32_t i) {
                             t.ReplaceString("TIPO", QStringLiteral("A"));
                             t.ReplaceString("ARTICOLO", articolo(i, 7919u));
                             t.ReplaceDouble("CODCAUSA", i % 11 == 0 ? 2 : i % 13 == 0 ? 5 : 1);
                             t.ReplaceDouble("QTA", 1 + i % 9);
                             t.ReplaceDate("DATA", data(i));
                             t.ReplaceDouble("MMCC", 1);
                             // The other lines go to customers 2 to 51 under the same MMCC, so the
                             // campaign's choice of customer 1/1 has to tell them apart by SSSS.
                             t.ReplaceDouble("SSSS", i % 7 == 0 ? 1 : 2 + i % 50);
                         }) &&
           generaTabella(QStringLiteral("MOVDET"), righe,
                         [&](Tabella &t, uint32_t i) {
                             t.ReplaceString("TIPO", QStringLiteral("A"));
                             t.ReplaceString("ARTICOLO", articolo(i, 104729u));
                             // One line in three is a load and the others are retail sales;
                             // TIPOMOV on the next line follows the same test, so the two fields
                             // agree.
                             t.ReplaceDouble("CAUSALE", i % 3 == 0 ? 4 : 3);
                             t.ReplaceString("TIPOMOV", QLatin1String(i % 3 == 0 ? "C" : "S"));
                             t.ReplaceDouble("QTA", 1 + i % 5);
                             t.ReplaceDate("DATA_REG", data(i));
                             t.ReplaceDate("DATACOS", data(i));
                         }) &&
           generaTabella(QStringLiteral("RICMOV"), righe, [&](Tabella &t, uint32_t i) {
               t.ReplaceString("TIPO", QStringLiteral("A"));
               t.ReplaceString("ARTICOLO", articolo(i, 15485863u));
               t.ReplaceDouble("CODCAUSA", 1);
               t.ReplaceDouble("QTA", 1 + i % 4);
               t.ReplaceDate("DATA", data(i));
           });
}

// One timed run. For a reference run righe holds only 0 or 1, telling whether its sum was
// positive, and it is not printed.
struct Misura_quantita
{
    double secondi = 0;
    FileCallCounts chiamate;
    int righe = 0;
};

// The rows printed are those of ours. A reference time of zero prints a ratio of 0 instead of
// dividing by it, and the file calls are divided by the number of articles.
void stampaQuantita(const char *nome, const Misura_quantita &ours, const Misura_quantita &ref, uint32_t articoli)
{
    std::printf("%s: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f articles=%u rows=%d%s\n", nome, ours.secondi,
                ref.secondi, ref.secondi > 0 ? ours.secondi / ref.secondi : 0.0, peakMb(), articoli, ours.righe,
                campiChiamate(ours.chiamate, ref.chiamate, double(articoli)).c_str());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const uint32_t articoli = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 100000u;
    const uint32_t righe = argc > 2 ? uint32_t(std::strtoul(argv[2], nullptr, 10)) : 200000u;
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    QTemporaryDir dir;
    std::vector<std::filesystem::path> anni; // the year before, the working year
    // The folders come back in the order of the years given, so front is the year before and back
    // the working year.
    if (!creaAreaBench(VORN_SCHEMA_DIR, dir.path().toStdString(), {kAnno_quantita - 1, kAnno_quantita}, anni))
        return 1;
    Sessione_corrente().Anno_lavoro = kAnno_quantita;
    // Makes a year's folder the current area, with its parent as the second folder. The generated
    // tables go into the current area, so this has to run before each year's tables are made.
    const auto area = [](const std::filesystem::path &p) {
        Sessione_corrente().Imposta_area_corrente(QString::fromStdString(p.string()),
                                                  QString::fromStdString(p.parent_path().string()));
    };
    // The year before first, then the working year's tables.
    area(anni.front());
    bool ok = causaliQuantita() && righeQuantita(kAnno_quantita - 1, righe, articoli);
    // The working year comes second so that it is still the current area when the tables are
    // opened below.
    area(anni.back());
    // One product for every fifty articles and at least one: 100000 articles give 2000 products
    // and 4000 component rows.
    const uint32_t prodotti = std::max(1u, articoli / 50);
    ok = ok && causaliQuantita() && righeQuantita(kAnno_quantita, righe, articoli) &&
         generaTabella(QStringLiteral("ARTICOLI"), articoli,
                       [](Tabella &t, uint32_t i) {
                           t.ReplaceString("CODICE", codiceQuantita(i));
                           t.ReplaceString("DESC", QStringLiteral("ARTICOLO ") + QString::number(i));
                           t.ReplaceString("GRUPPO", QStringLiteral("G%1").arg(i % 20, 2, 10, QLatin1Char('0')));
                           t.ReplaceDouble("GIACENZA", double(i % 60));
                           t.ReplaceDouble("IMPEGNATO", double(i % 4));
                           t.ReplaceDouble("ORDINATO", double(i % 6));
                           t.ReplaceDouble("LOTTO_ECON", 5);
                           t.ReplaceDouble("PREZZO_1", 10 + i % 90);
                           t.ReplaceDouble("SCONTOL_1", i % 3 == 0 ? 10 : 0);
                           t.ReplaceDouble("PREZZO_7", 8 + i % 70);
                           t.ReplaceDouble("PREZZO_4", 9 + i % 80);
                       }) &&
         // Every fiftieth article a product of the two after it.
         generaTabella(QStringLiteral("ARTCOM"), prodotti * 2,
                       [](Tabella &t, uint32_t i) {
                           // Rows come in pairs. Rows 0 and 1 give product 0 the components 1 and
                           // 2, rows 2 and 3 give product 50 the components 51 and 52, with
                           // quantities 1 and 2.
                           const uint32_t p = (i / 2) * 50;
                           t.ReplaceString("CODICEPRO", codiceQuantita(p));
                           t.ReplaceString("CODICECOM", codiceQuantita(p + 1 + i % 2));
                           t.ReplaceDouble("QTACOM", 1 + i % 2);
                       }) &&
         generaTabella(QStringLiteral("GRUPPI"), 20,
                       [](Tabella &t, uint32_t i) {
                           t.ReplaceString("CODICE", QStringLiteral("G%1").arg(i, 2, 10, QLatin1Char('0')));
                           t.ReplaceString("DESC", QStringLiteral("GRUPPO ") + QString::number(i));
                       }) &&
         generaTabella(QStringLiteral("LISTINI"), articoli / 10,
                       [](Tabella &t, uint32_t i) {
                           // Only every tenth article has a row here, so the seeks for the
                           // customer's list find nothing for the other nine. The translations and
                           // notes below are sparse in the same way, at one in four and one in
                           // five.
                           t.ReplaceString("CODICE", codiceQuantita(i * 10));
                           t.ReplaceDouble("PREZZO_8", 30);
                       }) &&
         generaTabella(QStringLiteral("ARTTRA"), articoli / 4,
                       [](Tabella &t, uint32_t i) {
                           t.ReplaceString("ARTICOLO", codiceQuantita(i * 4));
                           t.ReplaceString("CODLIN", QStringLiteral("EN"));
                           t.ReplaceString("DESC1", QStringLiteral("ITEM ") + QString::number(i));
                       }) &&
         generaTabella(QStringLiteral("ARTNOTE"), articoli / 5,
                       [](Tabella &t, uint32_t i) {
                           t.ReplaceString("CODICE", codiceQuantita(i * 5));
                           t.ReplaceString("NOTE_C", QStringLiteral("NOTA"));
                       }) &&
         generaTabella(QStringLiteral("ORDMOVC"), righe,
                       [&](Tabella &t, uint32_t i) {
                           t.ReplaceString("TIPO", QStringLiteral("A"));
                           t.ReplaceString("ARTICOLO", codiceQuantita((i * 7919u) % articoli));
                           // The dates run from 1 January of the year before to 24 June of the
                           // working year, so orders fall on both sides of the 1 March and 15 June
                           // dates in the selection.
                           t.ReplaceDate("DATA", QDate(kAnno_quantita - 1, 1, 1).addDays(int(i % 540)));
                           t.ReplaceDouble("QTAORD", 1 + i % 12);
                           // The delivered quantity is always below the ordered one, because i % 4
                           // never exceeds i % 12. Row 3 has 4 ordered and 3 delivered, so each
                           // order line keeps at least one piece open.
                           t.ReplaceDouble("QTACONS", i % 4);
                       }) &&
         generaTabella(QStringLiteral("CAMPADET"), articoli / 2, [&](Tabella &t, uint32_t i) {
             // Periods of 30 days that start over the first 300 days of the year, so some fall
             // inside the campaign of July to September and others outside it.
             const QDate d = QDate(kAnno_quantita, 1, 1).addDays(int(i % 300));
             t.ReplaceString("ARTICOLO", codiceQuantita((i * 31u) % articoli));
             t.ReplaceDouble("QTA", 1 + i % 6);
             t.ReplaceDate("DATAINI", d);
             t.ReplaceDate("DATAFIN", d.addDays(30));
         });
    if (!ok)
        return 1;

    Tabelle_bench b;
    b.Apri({"ARTICOLI", "ARTCOM", "FATMOV", "MOVDET", "RICMOV", "CAUSAMAG", "LISTINI", "GRUPPI", "ARTTRA", "ARTNOTE"});
    Anni_precedenti ap;
    // The working year is listed first, and the code below relies on that when it takes entry 1 as
    // the year before.
    ap.Carica({.anno = kAnno_quantita,
               .anni = {kAnno_quantita, kAnno_quantita - 1},
               .tabelle = {QStringLiteral("FATMOV"), QStringLiteral("MOVDET"), QStringLiteral("RICMOV"),
                           QStringLiteral("CAUSAMAG"), QStringLiteral("ORDMOVC"), QStringLiteral("CAMPADET")}});
    // Both years must be there before entry 1 is used, here and in the SUM pass.
    if (ap.Anni().size() != 2) {
        std::fprintf(stderr, "bench_quantita_campagna: the year before is not found\n");
        return 1;
    }
    // These four own the year before's open tables. The structures built next hold only pointers
    // to them and to the tables in b, so both must live as long as quantita.
    Tabella pre[4] = {Tabella(QStringLiteral("FATMOV")), Tabella(QStringLiteral("MOVDET")),
                      Tabella(QStringLiteral("RICMOV")), Tabella(QStringLiteral("CAUSAMAG"))};
    const Anno_area &precedente = ap.Anni()[1];
    if (!Apri_tabella_anno(pre[0], precedente, QStringLiteral("FATMOV")) ||
        !Apri_tabella_anno(pre[1], precedente, QStringLiteral("MOVDET")) ||
        !Apri_tabella_anno(pre[2], precedente, QStringLiteral("RICMOV")) ||
        !Apri_tabella_anno(pre[3], precedente, QStringLiteral("CAUSAMAG"), false))
        return 1;
    std::vector<Anno_quantita> quantita{{&b.t("FATMOV"), &b.t("MOVDET"), &b.t("RICMOV"), &b.t("CAUSAMAG")},
                                        {&pre[0], &pre[1], &pre[2], &pre[3]}};
    // Selects in each line table the index that starts with the line kind and the article. The
    // floor's key is built for it, and Quantita_due_anni receives the tables in the same order.
    for (Anno_quantita &a : quantita) {
        a.fatmov->SetOrder(2);
        a.movdet->SetOrder(4);
        a.ricmov->SetOrder(2);
    }
    std::vector<std::unique_ptr<Tabella>> lavoro;
    // The tables come back in the order of the list: lavoro[0] takes the quantities and lavoro[1]
    // the campaign sheet. They are created in the folder to which the SQL connection is opened
    // later.
    if (!Crea_tabelle_analisi({Tabella_quantita_due_anni(), Tabella_campagna_articoli()},
                              Sessione_corrente().Area_comune_2, lavoro))
        return 1;
    Valori_selezione_articoli v;
    v.da = QStringLiteral("A");
    v.a = QStringLiteral("Z");
    Tabella &art = b.t("ARTICOLI");

    // 38.115: the floor, the same seeks and line reads alone.
    Misura_quantita ref, ours;
    {
        const FileCallCounts c0 = fileCallCounts();
        const auto t0 = Orologio::now();
        double somma = 0;
        art.SetOrder(1);
        for (art.GoTop(); !art.Eof(); art.Skip()) {
            const QString codice = art.GetTrimString("CODICE").toUpper();
            // The line kind followed by the code padded to 20 places: the eight characters of
            // A0009945 are followed by twelve spaces.
            const QString chiave = QStringLiteral("A") + codice.leftJustified(20, QLatin1Char(' '));
            for (const Anno_quantita &a : quantita)
                for (Tabella *t : {a.fatmov, a.movdet, a.ricmov}) {
                    // With soft seek an article without lines leaves the table on the next key,
                    // and the loop's comparison then ends at once. It is switched off again
                    // because the measured run uses these same tables.
                    t->SetSoftSeek(true);
                    t->Seek(chiave);
                    t->SetSoftSeek(false);
                    // Equal keys stand together in the index, so the first different article ends
                    // the lines. The kind is not tested, since the generator writes only kind A.
                    for (; !t->Eof() && t->GetTrimString("ARTICOLO").toUpper() == codice; t->Skip())
                        somma += t->GetDouble("QTA");
                }
        }
        ref.secondi = secondi(t0);
        ref.chiamate = chiamateDa(c0);
        ref.righe = int(somma > 0);
    }
    {
        const FileCallCounts c0 = fileCallCounts();
        const auto t0 = Orologio::now();
        // Emptying the work table is inside the clock, as it is for the campaign and its floor.
        lavoro[0]->Zap();
        const Esito_quantita_due_anni e =
            Quantita_due_anni(art, b.t("ARTCOM"), v, quantita, *lavoro[0], nullptr, QStringLiteral("Quantita"));
        ours.secondi = secondi(t0);
        ours.chiamate = chiamateDa(c0);
        ours.righe = e.righe;
        // The generated data always has articles to report, so an empty result is treated as a
        // failed run and not as a fast one.
        if (e.abbandonato || e.righe == 0) {
            std::fprintf(stderr, "bench_quantita_campagna: no quantities\n");
            return 1;
        }
    }
    stampaQuantita("quantita_due_anni", ours, ref, articoli);

    // 38.116: the sheet over the whole catalogue and over 500 records.
    Tabelle_campagna_articoli tc;
    // Orders and campaigns are read from the working year only, while the invoice lines and their
    // causals are needed from both. Each pair keeps a year's lines with that year's own causals.
    for (const Anno_area &y : ap.Anni()) {
        if (y.corrente) {
            tc.ordmovc = y.Sql(QStringLiteral("ORDMOVC"));
            tc.campadet = y.Sql(QStringLiteral("CAMPADET"));
        }
        tc.fatture.emplace_back(y.Sql(QStringLiteral("FATMOV")), y.Sql(QStringLiteral("CAUSAMAG")));
    }
    SqlConnection c;
    c.setConnectPath(Sessione_corrente().Area_comune_2.toStdString());
    if (!c.connect())
        return 1;
    Selezione_campagna_articoli s;
    s.articoli = v;
    s.oggi = QDate(kAnno_quantita, 6, 15);
    // The customer to whom the generator gives one invoice line in seven.
    s.mmcc = s.ssss = 1;
    s.lingua = QStringLiteral("EN");
    s.link = QStringLiteral("http://foto/");
    // These three lists are the ones whose prices and discounts the floor copies into PRE_1 to
    // PRE_3 and SCO_1 to SCO_3, in the same order: 1, 7, 4.
    s.listini = {1, 7, 4};
    // Matches PREZZO_8, the price that the generator fills in LISTINI.
    s.listino_cliente = 8;
    s.impegno = QDate(kAnno_quantita, 3, 1);
    s.inizio_campagna = QDate(kAnno_quantita, 7, 1);
    s.fine_campagna = QDate(kAnno_quantita, 9, 30);
    // Holds pointers to open tables, so b has to outlive both campaign runs.
    const Archivi_campagna_articoli ac{&art,           &b.t("LISTINI"), &b.t("GRUPPI"),
                                       &b.t("ARTTRA"), &b.t("ARTNOTE"), &b.t("ARTCOM")};
    Misura_quantita ref_campagna;
    // The floor writes the article's own fields of the same rows into a work
    // table of the sheet's layout, through the engine.
    Tabella_analisi forma = Tabella_campagna_articoli();
    // The layout is copied and given its own name, file and index, so the floor's table does not
    // collide with the sheet's, which is already open.
    forma.nome = QStringLiteral("_ACAMREF");
    forma.file = QStringLiteral("_ACAMREF.DBF");
    forma.indici = {{QStringLiteral("_ACAMREF.NTX"), QStringLiteral("CODICE")}};
    std::vector<std::unique_ptr<Tabella>> lavoro_ref;
    if (!Crea_tabelle_analisi({forma}, Sessione_corrente().Area_comune_2, lavoro_ref))
        return 1;
    {
        const FileCallCounts c0 = fileCallCounts();
        const auto t0 = Orologio::now();
        double somma = 0;
        Tabella &w = *lavoro_ref[0];
        w.Zap();
        w.SetOrder(0);
        art.SetOrder(1);
        for (art.GoTop(); !art.Eof(); art.Skip()) {
            w.AppendBlank();
            for (const char *f : {"CODICE", "DESC", "CODICEBAR", "GRUPPO", "UBICAZIONE"})
                w.ReplaceString(f, art.GetTrimString(f));
            // Pairs of work field and article field, for the values stored under different names
            // in the two tables. The fields copied just above have the same name in both.
            for (const auto &[campo, f] :
                 std::initializer_list<std::pair<const char *, const char *>>{{"DSTA", "STATUS"},
                                                                              {"DSTA_A", "STATUSA"},
                                                                              {"DSTA_B", "STATUSB"},
                                                                              {"DSTA_C", "STATUSC"},
                                                                              {"DSTA_D", "STATUSD"},
                                                                              {"DCAT", "CATEGORIA"},
                                                                              {"DTPR", "TIPO_PROD"}})
                w.ReplaceString(campo, art.GetTrimString(f));
            for (const char *f :
                 {"GIACENZA", "LOTTO_ECON", "LUNGHEZZA", "ALTEZZA", "LARGHEZZA", "PESONETTO", "PESOLORDO"})
                w.ReplaceDouble(f, art.GetDouble(f));
            for (const auto &[campo, f] :
                 std::initializer_list<std::pair<const char *, const char *>>{{"PRE_1", "PREZZO_1"},
                                                                              {"SCO_1", "SCONTOL_1"},
                                                                              {"PRE_2", "PREZZO_7"},
                                                                              {"SCO_2", "SCONTOL_7"},
                                                                              {"PRE_3", "PREZZO_4"},
                                                                              {"SCO_3", "SCONTOL_4"}}) {
                w.ReplaceDouble(campo, art.GetDouble(f));
                somma += art.GetDouble(f);
            }
            const double g = art.GetDouble("GIACENZA");
            // Columns that need a seek or a calculation are written as zero or as the plain stock,
            // so the floor pays for writing them but not for working them out.
            for (const char *f : {"PRE_C", "SCO_C", "PRE_S"})
                w.ReplaceDouble(f, 0);
            for (const char *f : {"IPOTESI", "IPOESP", "IPOPRU", "IPONOR"})
                w.ReplaceDouble(f, g);
            w.ReplaceString("LINKFOTO", s.link + art.GetTrimString("CODICE") + QStringLiteral(".jpg"));
            w.Commit();
            somma += g;
        }
        // One full read of each table that the sheet queries. The orders keep their quantity in
        // QTAORD and the others in QTA, so only for ORDMOVC does the text become SUM(QTAORD). The
        // sum itself is not used; running the query is what is measured.
        for (const QString &t : {tc.ordmovc, tc.campadet, tc.fatture[0].first, tc.fatture[1].first}) {
            SqlRowSet rs;
            if (!c.open(QStringLiteral("SELECT SUM(QTA") + (t == tc.ordmovc ? QStringLiteral("ORD") : QString()) +
                            QStringLiteral(") AS S FROM ") + t,
                        rs))
                return 1;
        }
        ref_campagna.secondi = secondi(t0);
        ref_campagna.chiamate = chiamateDa(c0);
        ref_campagna.righe = int(somma > 0);
    }
    // Runs the sheet once for a selection and fills m. Both runs share lavoro[1], so it is emptied
    // first and the second does not start with the first one's rows. Returns false when the run
    // fails, is abandoned or gives no rows.
    const auto campagna = [&](const Selezione_campagna_articoli &sel, Misura_quantita &m) {
        const FileCallCounts c0 = fileCallCounts();
        const auto t0 = Orologio::now();
        lavoro[1]->Zap();
        const Esito_campagna_articoli e = Calcola_campagna_articoli(ac, tc, c, sel, *lavoro[1], nullptr);
        m.secondi = secondi(t0);
        m.chiamate = chiamateDa(c0);
        m.righe = e.righe;
        if (!e.errore.isEmpty() || e.abbandonato || e.righe == 0) {
            std::fprintf(stderr, "bench_quantita_campagna: %s\n", qPrintable(e.errore));
            return false;
        }
        return true;
    };
    Misura_quantita tutta, lista;
    if (!campagna(s, tutta))
        return 1;
    stampaQuantita("campagna_articoli", tutta, ref_campagna, articoli);
    Selezione_campagna_articoli s500 = s;
    // Spreads the chosen records evenly over the catalogue: 100000 articles give a step of 200 and
    // the records 1, 201 and so on up to 99801. Under 500 articles the step is 1 and all are
    // taken; with 999 the size test stops at 500.
    for (uint32_t r = 1; r <= articoli && s500.record.size() < 500; r += std::max(1u, articoli / 500))
        s500.record.insert(r);
    if (!campagna(s500, lista))
        return 1;
    // The short list is set against the same floor over the whole catalogue, and its file calls
    // are still divided by all the articles, so its figures compare directly with the line above.
    stampaQuantita("campagna_articoli_500", lista, ref_campagna, articoli);
    return 0;
}
