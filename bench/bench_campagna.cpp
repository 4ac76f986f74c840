// The campaign article sheet over the whole catalogue and over a chosen
// list of 500 articles: the article scan with its lookups and the sheet's
// 50-field appends, then the order, campaign and invoice phases by SQL and
// the final pass; against the walk of the same articles reading the fields
// the sheet copies, with no lookups and no writes (the floor of the scan).
//
//   bench_campagna [articles]   (default 100000; 200000 order lines,
//                                20000 campaign lines, 200000 invoice lines)
// Output:
//   campagna_catalogo: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> rows=<n> calls...
//   campagna_lista: ...

#include "area_bench.h"
#include "misure.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/sessione.h"
#include "lib/statistiche/campagna_articoli.h"
#include "lib/statistiche/tabelle_analisi.h"
#include "platform/sql/sql_connection.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace vorn;
using namespace vorn::bench;

namespace {

// Seven digits with leading zeros make the text order equal to the numeric one, so the range from
// the first to the last code covers the whole catalogue: 42 gives C0000042. The equality holds up
// to 9999999.
QString codiceCampagna(uint32_t i)
{
    return QStringLiteral("C%1").arg(i, 7, 10, QLatin1Char('0'));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const uint32_t articoli = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 100000u;
    Sessione sessione;
    // The session must be in use before the area is created, because the folders read further down
    // through Sessione_corrente() come from it.
    Sessione_in_uso in_uso(sessione);
    QTemporaryDir dir;
    std::vector<std::filesystem::path> anni;
    if (!creaAreaBench(VORN_SCHEMA_DIR, dir.path().toStdString(), {2025}, anni))
        return 1;
    const QDate inizio(2025, 1, 1);
    // Chained with &&: the first table that fails stops the generation. The single causal must
    // exist because the invoice lines below refer to it as CODCAUSA 1.
    const bool ok = generaTabella(QStringLiteral("CAUSAMAG"), 1,
                                  [](Tabella &t, uint32_t) {
                                      t.ReplaceString("TIPO", QStringLiteral("F"));
                                      t.ReplaceString("FATTURATO1", QStringLiteral("S"));
                                  }) &&
                    generaTabella(QStringLiteral("ARTICOLI"), articoli,
                                  [](Tabella &t, uint32_t i) {
                                      t.ReplaceString("CODICE", codiceCampagna(i));
                                      t.ReplaceString("DESC", QStringLiteral("ARTICOLO ") + QString::number(i));
                                      t.ReplaceDouble("GIACENZA", i % 200);
                                      t.ReplaceDouble("PREZZO_1", 10 + i % 90);
                                      t.ReplaceDouble("PREZZO_4", 9 + i % 80);
                                      t.ReplaceDouble("PREZZO_7", 8 + i % 70);
                                      // Groups G0 to G19, the same twenty codes generated in
                                      // GRUPPI next, so the group lookup of each article finds its
                                      // record.
                                      t.ReplaceString("GRUPPO", QStringLiteral("G%1").arg(i % 20));
                                  }) &&
                    generaTabella(QStringLiteral("GRUPPI"), 20,
                                  [](Tabella &t, uint32_t i) {
                                      t.ReplaceString("CODICE", QStringLiteral("G%1").arg(i));
                                      t.ReplaceString("DESC", QStringLiteral("Gruppo %1").arg(i));
                                  }) &&
                    generaTabella(QStringLiteral("ORDMOVC"), articoli * 2,
                                  [&](Tabella &t, uint32_t i) {
                                      t.ReplaceDouble("NUMERO", 1 + i / 5);
                                      t.ReplaceDate("DATA", inizio.addDays(int(i % 360)));
                                      t.ReplaceString("TIPO", QStringLiteral("A"));
                                      t.ReplaceString("ARTICOLO", codiceCampagna((i * 7919u) % articoli));
                                      t.ReplaceDouble("QTAORD", 1 + i % 9);
                                  }) &&
                    generaTabella(QStringLiteral("CAMPADET"), articoli / 5,
                                  [&](Tabella &t, uint32_t i) {
                                      t.ReplaceDouble("NUMERO", 1 + i / 50);
                                      // Same scattering with another factor. The 20000 default
                                      // lines fall on 20000 different articles, so one article in
                                      // five is in a campaign.
                                      t.ReplaceString("ARTICOLO", codiceCampagna((i * 104729u) % articoli));
                                  }) &&
                    generaTabella(QStringLiteral("FATMOV"), articoli * 2, [&](Tabella &t, uint32_t i) {
                        t.ReplaceDouble("NUMERO", 1 + i / 5);
                        t.ReplaceDate("DATA", inizio.addDays(int(i % 360)));
                        t.ReplaceDouble("CODCAUSA", 1);
                        t.ReplaceDouble("MMCC", 1);
                        // Customers 1 to 50 in turn. The selection below asks for customer 7, who
                        // therefore has one line in fifty, 4000 of the default 200000.
                        t.ReplaceDouble("SSSS", 1 + i % 50);
                        t.ReplaceString("TIPO", QStringLiteral("A"));
                        t.ReplaceString("ARTICOLO", codiceCampagna((i * 15485863u) % articoli));
                        t.ReplaceDouble("QTA", 1 + i % 9);
                    });
    if (!ok)
        return 1;
    Tabelle_bench b;
    // LISTINI, ARTTRA, ARTNOTE and ARTCOM get no rows from this bench: their lookups are paid for
    // but have nothing to return.
    b.Apri({"ARTICOLI", "LISTINI", "GRUPPI", "ARTTRA", "ARTNOTE", "ARTCOM"});
    std::vector<std::unique_ptr<Tabella>> lavoro;
    // Creates the work table that receives the sheet, in the same common folder the SQL connection
    // uses below. One definition is passed, so the result is reached through lavoro.front().
    if (!Crea_tabelle_analisi({Tabella_campagna_articoli()}, Sessione_corrente().Area_comune_2, lavoro))
        return 1;
    const QString area = Sessione_corrente().Area_1;
    Tabelle_campagna_articoli t;
    t.ordmovc = Percorso_tabella_sql(area, QStringLiteral("ORDMOVC"));
    t.campadet = Percorso_tabella_sql(area, QStringLiteral("CAMPADET"));
    // Invoices are a list of pairs, lines with their own causals; a single year is enough here.
    t.fatture.emplace_back(Percorso_tabella_sql(area, QStringLiteral("FATMOV")),
                           Percorso_tabella_sql(area, QStringLiteral("CAUSAMAG")));
    // Holds addresses of the tables owned by `b`, which must stay open as long as this structure
    // is used. The initialisers are positional and have to follow the order of its fields.
    const Archivi_campagna_articoli a{&b.t("ARTICOLI"), &b.t("LISTINI"), &b.t("GRUPPI"),
                                      &b.t("ARTTRA"),   &b.t("ARTNOTE"), &b.t("ARTCOM")};
    Selezione_campagna_articoli s;
    s.articoli.da = codiceCampagna(0);
    s.articoli.a = codiceCampagna(articoli - 1);
    s.mmcc = 1;
    s.ssss = 7;
    s.listino_cliente = 4;
    s.inizio_campagna = QDate(2025, 9, 1);
    s.fine_campagna = QDate(2025, 12, 31);
    // A fixed day instead of the current one, so that runs on different dates do the same work. It
    // falls before the campaign, which opens in September.
    s.oggi = QDate(2025, 6, 1);

    // An empty set means every article. With a chosen list the walk still visits the whole
    // catalogue and skips by record number, so the floor of the short list includes a complete
    // scan. The sum exists to make use of the values read; the caller ignores it.
    const auto pavimento = [&](const QSet<uint32_t> &scelti) {
        Tabella &art = b.t("ARTICOLI");
        art.SetOrder(1);
        double somma = 0;
        for (art.GoTop(); !art.Eof(); art.Skip()) {
            if (!scelti.isEmpty() && !scelti.contains(art.RecNo()))
                continue;
            for (const char *c : {"CODICE", "DESC", "CODICEBAR", "GRUPPO", "UBICAZIONE"})
                somma += art.GetTrimString(c).size();
            for (const char *c : {"GIACENZA", "LOTTO_ECON", "PREZZO_1", "PREZZO_4", "PREZZO_7"})
                somma += art.GetDouble(c);
        }
        return somma;
    };
    int rc = 0;
    for (const bool lista : {false, true}) {
        // Cleared on each pass: the first leaves it empty for the whole catalogue, the second
        // fills it with the chosen records.
        s.record.clear();
        if (lista)
            for (uint32_t i = 0; i < 500; ++i)
                s.record.insert(1 + (i * 197u) % articoli);
        const FileCallCounts c0 = fileCallCounts();
        const auto r0 = Orologio::now();
        pavimento(s.record);
        const double ref = secondi(r0);
        const FileCallCounts c_ref = chiamateDa(c0);
        // A new connection for each pass, prepared and opened before the clock starts, so
        // connecting is not part of the measured time.
        SqlConnection sql;
        sql.setConnectPath(Sessione_corrente().Area_comune_2.toStdString());
        Prepara_connessione_archivi(sql);
        if (!sql.connect())
            return 1;
        // Empties the work table so the rows of the catalogue pass do not remain under those of
        // the list. It comes before the counters are read, so its calls are not charged to the
        // calculation.
        lavoro.front()->Zap();
        const FileCallCounts c1 = fileCallCounts();
        const auto o0 = Orologio::now();
        const Esito_campagna_articoli e = Calcola_campagna_articoli(a, t, sql, s, *lavoro.front(), nullptr);
        const double ours = secondi(o0);
        const FileCallCounts c_ours = chiamateDa(c1);
        // An error leaves the loop with exit code 1; a line already printed for the first pass
        // remains valid.
        if (!e.errore.isEmpty()) {
            std::fprintf(stderr, "bench_campagna: %s\n", qPrintable(e.errore));
            rc = 1;
            break;
        }
        std::printf("%s: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f rows=%d%s\n",
                    lista ? "campagna_lista" : "campagna_catalogo", ours, ref, ref > 0 ? ours / ref : 0.0, peakMb(),
                    e.righe, campiChiamate(c_ours, c_ref, double(lista ? 500 : articoli)).c_str());
    }
    return rc;
}
