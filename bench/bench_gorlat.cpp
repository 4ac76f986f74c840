// The GORLAT files of March: an area made from schema/ with N invoices a
// month (default 5,000) from January to March, five lines each, over
// 100,000 articles of which one in a hundred is the producer's liquids (half of them
// in a category) and 1,000 customers, half taking part; the export's
// engine (the month's documents, their lines, the stock of the producer's
// articles from the year's movements) against the bare reads it cannot do
// without: the month's invoices, their lines in one statement, the liquid
// articles and the goods lines up to the month's end. Prints the time, the
// peak memory and the file-layer calls per invoice of the month.
//
//   bench_gorlat [invoices a month] [articles]
// Output:
//   bench_gorlat: ours=<s> ref=<s> ratio=<x> peak_mb=<MB> calls_ours=.. calls_ref=..
#include "area_bench.h"
#include "chiamate.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "misure.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/osfile.h"
#include "reports/riepiloghi/file_gorlat.h"
#include "support/ganci_prova.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

using namespace vorn;
namespace fs = std::filesystem;

// Builds one area, reads it first with four plain SQL statements and then through Righe_gorlat,
// and compares time and file calls. Both sides work on the same files, which neither of them is
// given to change, so a second area is not needed. A failure in generation, in a query or in the
// results returns 1 without printing a measure.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    const uint32_t al_mese = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 5000u;
    // The minimum of 100 keeps kProduttore at 1 or more; it is a divisor in articolo_riga and in
    // the generation of the articles.
    const uint32_t kArticoli = argc > 2 ? std::max(100u, uint32_t(std::strtoul(argv[2], nullptr, 10))) : 100000u;
    const uint32_t kProduttore = kArticoli / 100;
    constexpr uint32_t kMesi = 3, kRighe = 5, kClienti = 1000;
    const uint32_t fatture = al_mese * kMesi;
    // The process number in the name keeps runs started at the same time apart, and the removal
    // clears what an earlier process with the same number may have left.
    const fs::path base = fs::temp_directory_path() / ("vorn_bench_gorlat_" + std::to_string(::getpid()));
    fs::remove_all(base);
    std::vector<fs::path> anni;
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, base, {2025}, anni))
        return 1;
    Sessione_corrente().Codice_utente = QStringLiteral("BENCH");
    Sessione_corrente().Anno_lavoro = 2025;
    vorn::test::Installa_ganci_collegati();

    // Articles: every hundredth one the producer's (the ones spread over
    // the index), every other of them in the category GIN.
    auto codice = [](uint32_t i) { return QStringLiteral("A%1").arg(i, 6, 10, QLatin1Char('0')); };
    auto articolo_riga = [&](uint32_t riga) {
        // Two lines in five on the producer's articles.
        const uint32_t k =
            riga % kRighe < 2 ? (riga * 7919u % kProduttore) * (kArticoli / kProduttore) : riga * 104729u % kArticoli;
        return k;
    };
    const QDate inizio(2025, 1, 1);
    // Spreads the invoices of a month evenly over its days, in rising order. With 5,000 a month,
    // invoice 12500 is number 2500 of March: 2500 * 31 / 5000 gives 15, so 16 March. The last one
    // gets 30, the 31st, and none slips into the next month. The product is made in 64 bits and
    // divided last, to keep the precision.
    auto data_fattura = [&](uint32_t f) {
        const uint32_t mese = f / al_mese;
        const QDate primo = inizio.addMonths(int(mese));
        return primo.addDays(int((f % al_mese) * uint64_t(primo.daysInMonth()) / al_mese));
    };
    // The tables are generated in a chain of conditions: the first that fails stops the others and
    // leaves ok false.
    const bool ok =
        vorn::bench::generaTabella(QStringLiteral("CAUSAMAG"), 2,
                                   [](Tabella &t, uint32_t i) {
                                       // Codes 1 and 2 are the ones that invoices and lines cite
                                       // in CODCAUSA. The first lowers the stock, the second, the
                                       // credit note, raises it.
                                       t.ReplaceDouble("CODICE", i + 1);
                                       t.ReplaceString("DESC", i == 0 ? QStringLiteral("FATTURA")
                                                                      : QStringLiteral("NOTA DI CREDITO RESO"));
                                       t.ReplaceString("TIPO", i == 0 ? QStringLiteral("F") : QStringLiteral("N"));
                                       t.ReplaceString("GIACENZA", i == 0 ? QStringLiteral("-") : QStringLiteral("+"));
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("TIPOSTMA"), 1,
                                   [](Tabella &t, uint32_t) {
                                       t.ReplaceString("CODICE", QStringLiteral("GIN"));
                                       t.ReplaceString("DESC", QStringLiteral("Gin distillato"));
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("CLIENTI"), kClienti,
                                   [](Tabella &t, uint32_t i) {
                                       t.ReplaceDouble("MMCC", 4101);
                                       t.ReplaceDouble("SSSS", i + 1);
                                       t.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE DI PROVA %1").arg(i + 1));
                                       t.ReplaceString("LOCALITA", QStringLiteral("Torino"));
                                       t.ReplaceString("CAP", QStringLiteral("10100"));
                                       // The even positions, half of the customers, carry the
                                       // mark. Credit notes fall on invoices whose position is a
                                       // multiple of 20, and with 1,000 customers these belong to
                                       // marked ones.
                                       if (i % 2 == 0)
                                           t.ReplaceString("SWIFT", QStringLiteral("GORLAT"));
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("ARTICOLI"), kArticoli,
                                   [&](Tabella &t, uint32_t i) {
                                       t.ReplaceString("CODICE", codice(i));
                                       t.ReplaceString("DESC", QStringLiteral("Articolo %1").arg(i));
                                       t.ReplaceString("UNITA_MISU", QStringLiteral("BT"));
                                       if (i % (kArticoli / kProduttore) == 0) {
                                           t.ReplaceString("TIPO_PROD", QStringLiteral("L"));
                                           t.ReplaceString("STATUSC", QStringLiteral("GOR"));
                                           t.ReplaceDouble("IMPPUNTO", 0.7);
                                           t.ReplaceDouble("GIACENZA_I", 500);
                                           if (i % 2 == 0)
                                               t.ReplaceString("STATUSB", QStringLiteral("GIN"));
                                       }
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("FATTURE"), fatture,
                                   [&](Tabella &t, uint32_t i) {
                                       t.ReplaceDouble("NUMERO", i + 1);
                                       t.ReplaceDate("DATA", data_fattura(i));
                                       t.ReplaceDouble("CODCAUSA", i % 20 == 0 ? 2 : 1);
                                       t.ReplaceDouble("MMCC", 4101);
                                       t.ReplaceDouble("SSSS", i % kClienti + 1);
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("FATMOV"), fatture * kRighe, [&](Tabella &t, uint32_t i) {
            const uint32_t f = i / kRighe;
            t.ReplaceDouble("NUMERO", f + 1);
            t.ReplaceDate("DATA", data_fattura(f));
            t.ReplaceDouble("CODCAUSA", f % 20 == 0 ? 2 : 1);
            t.ReplaceDouble("MMCC", 4101);
            t.ReplaceDouble("SSSS", f % kClienti + 1);
            t.ReplaceString("TIPO", QStringLiteral("A"));
            t.ReplaceString("ARTICOLO", codice(articolo_riga(i)));
            t.ReplaceString("DESC", QStringLiteral("Articolo %1").arg(articolo_riga(i)));
            t.ReplaceDouble("QTA", 1 + i % 6);
            t.ReplaceDouble("IMPORTO", 10.0 + i % 90);
        });
    if (!ok) {
        std::fprintf(stderr, "Archivi di prova non creati\n");
        return 1;
    }
    constexpr int kMese = 3;
    // The last day is written out for March; a different kMese needs its own last day here, or the
    // date is wrong or not valid.
    const QDate primo(2025, kMese, 1), ultimo(2025, kMese, 31);
    const QString area = Sessione_corrente().Area_1;
    // The same function names the tables for the plain statements and for the engine, so both read
    // the same files.
    auto tabella = [&area](const QString &t) { return Tabella_anno_sql(t, area); };

    // The bare reads.
    const FileCallCounts prima_ref = fileCallCounts();
    auto t0 = vorn::bench::Orologio::now();
    int letti = 0;
    {
        SqlConnection c;
        Prepara_connessione_archivi(c);
        const std::vector<SqlValue> mese{SqlValue::date(primo), SqlValue::date(ultimo)};
        // Each statement travels with the values for its question marks, in order. The last has no
        // first date because the stock needs the movements from the start of the year. With the
        // defaults the four cover 5,000 invoices, 25,000 lines, 1,000 articles and 75,000 lines.
        const std::pair<QString, std::vector<SqlValue>> letture[] = {
            {QStringLiteral("SELECT NUMERO,SEZIONALE,DATA,CODCAUSA,MMCC,SSSS FROM ") +
                 tabella(QStringLiteral("FATTURE")) +
                 QStringLiteral(" WHERE NUMERO IS NOT NULL AND DATA BETWEEN ? AND ?"),
             mese},
            {QStringLiteral("SELECT NUMERO,DATA,CODCAUSA,TIPO,ARTICOLO,[DESC],QTA,IMPORTO FROM ") +
                 tabella(QStringLiteral("FATMOV")) + QStringLiteral(" WHERE DATA BETWEEN ? AND ?"),
             mese},
            {QStringLiteral("SELECT CODICE,UNITA_MISU,IMPPUNTO,STATUSB,STATUSC,STATUSD,GIACENZA_I FROM ") +
                 tabella(QStringLiteral("ARTICOLI")) + QStringLiteral(" WHERE UPPER(TIPO_PROD)='L'"),
             {}},
            {QStringLiteral("SELECT ARTICOLO,DATA,CODCAUSA,QTA FROM ") + tabella(QStringLiteral("FATMOV")) +
                 QStringLiteral(" WHERE UPPER(TIPO)='A' AND DATA<=?"),
             {SqlValue::date(ultimo)}}};
        if (!c.connect()) {
            std::fprintf(stderr, "%s\n", qPrintable(c.lastError()));
            return 1;
        }
        for (const auto &[sql, valori] : letture) {
            SqlRowSet r;
            if (!c.open(sql, r, valori)) {
                std::fprintf(stderr, "%s\n", qPrintable(c.lastError()));
                return 1;
            }
            letti += r.recordCount();
        }
    }
    const double ref = vorn::bench::secondi(t0);
    const FileCallCounts chiamate_ref = vorn::bench::chiamateDa(prima_ref);

    const FileCallCounts prima = fileCallCounts();
    t0 = vorn::bench::Orologio::now();
    const Esito_gorlat e = Righe_gorlat({.tabella = tabella, .anno = 2025, .mese = kMese});
    const double ours = vorn::bench::secondi(t0);
    const FileCallCounts chiamate = vorn::bench::chiamateDa(prima);
    // The generated data has sales, consumption and stock for the month, so an empty list means
    // that the time measured is not that of the full work.
    if (!e.errore.isEmpty() || e.vendite.isEmpty() || e.consumi.isEmpty() || e.stock.isEmpty() || letti == 0) {
        std::fprintf(stderr, "Esito: %s, %lld vendite, %lld consumi, %lld stock\n", qPrintable(e.errore),
                     qlonglong(e.vendite.size()), qlonglong(e.consumi.size()), qlonglong(e.stock.size()));
        return 1;
    }
    // Calls are divided by the invoices of one month, not by all those generated, since only March
    // is exported. A reference time of zero prints a ratio of 0 instead of dividing by it.
    std::printf("bench_gorlat: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f%s\n", ours, ref, ref > 0 ? ours / ref : 0.0,
                vorn::bench::peakMb(),
                vorn::bench::callFields(vorn::bench::PerOp(chiamate, double(al_mese)),
                                        vorn::bench::PerOp(chiamate_ref, double(al_mese)))
                    .c_str());
    fs::remove_all(base);
    return 0;
}
