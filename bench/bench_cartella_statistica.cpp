// Statistics workbook by column plan: N result rows in two levels (20
// regions, customers with their contact block), six yearly amounts and a
// deviation, pages of 60,000 rows, group headings with subtotals; against
// the same rows written flat on one sheet per 60,000 through the workbook
// model (no groups, no frames). Both saved as .xlsx.
// Usage: bench_cartella_statistica [rows]   (default 500000)

#include "lib/interfaccia/avanzamento.h"
#include "lib/statistiche/piattaforma/cartella_statistica.h"
#include "misure.h"
#include "platform/sql/sql_connection.h"
#include "platform/xlsx/workbook.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QVariant>

#include <cstdio>
#include <cstdlib>

using namespace vorn;

namespace {

// Progress indicator that shows nothing and never asks to stop, so the writer runs to the end and
// no drawing enters the measured time.
class Senza_barra : public Avanzamento
{
public:
    int pannelli() const override { return 2; }
    QString testo(int) const override { return {}; }
    void mostra(const QString &, int) override {}
    void inizia(const QString &, bool) override {}
    void termina() override {}
    void domanda(const QString &) override {}
    bool abbandonato() override { return false; }
};

// Builds the result set in memory, identical for a given n, so both writers receive the same data
// without any database.
SqlRowSet righe(int n)
{
    SqlRowSet rs;
    // The values of each row are appended by position, so this order and that of the vector `v`
    // below must stay the same; the six amounts follow the text columns in both.
    std::vector<SqlColumn> c{{"GR1", 'C', 30, 0},   {"GR2", 'C', 60, 0},   {"C_RAG", 'C', 60, 0}, {"C_IND", 'C', 40, 0},
                             {"C_CAP", 'C', 5, 0},  {"C_LOC", 'C', 30, 0}, {"C_PRO", 'C', 2, 0},  {"C_TEL", 'C', 15, 0},
                             {"C_UFF", 'C', 15, 0}, {"C_FAX", 'C', 15, 0}, {"C_CEL", 'C', 15, 0}};
    for (int k = 1; k <= 6; ++k)
        c.push_back({"IMPFAT" + std::to_string(k), 'N', 15, 2});
    rs.setColumns(c);
    for (int r = 0; r < n; ++r) {
        // Regions grow with the row and form twenty contiguous blocks, so each group heading
        // appears once: with 500000 rows, row 24999 is still in region 0 and row 25000 opens
        // region 1. The product is made in 64 bits so a large n does not overflow it.
        const int regione = int(int64_t(r) * 20 / n);
        std::vector<SqlValue> v{SqlValue::text("REGIONE " + std::to_string(regione)),
                                SqlValue::text("CLIENTE " + std::to_string(r)),
                                SqlValue::text("Cliente di prova numero " + std::to_string(r)),
                                SqlValue::text("Via Roma " + std::to_string(r % 200)),
                                SqlValue::text(std::string("20100")),
                                SqlValue::text(std::string("Milano")),
                                SqlValue::text(std::string("MI")),
                                SqlValue::text("02 " + std::to_string(r)),
                                SqlValue::text(std::string()),
                                SqlValue::text(std::string()),
                                SqlValue::text(r % 3 ? "333 " + std::to_string(r) : std::string())};
        for (int k = 1; k <= 6; ++k)
            v.push_back(SqlValue::real(double((r * 7 + k * 13) % 100000) / 100));
        rs.appendRow(std::move(v));
    }
    return rs;
}

// Describes the sheet without touching data: the field names given here must exist among the
// columns built by righe().
Piano_statistica piano()
{
    Piano_statistica p;
    p.titolo = QStringLiteral("FATTURATO CLIENTI AL 30.12.2026");
    p.livelli = {{QStringLiteral("GR1"), QStringLiteral("Regione")},
                 {QStringLiteral("GR2"), QStringLiteral("Cliente"), true}};
    for (int k = 1; k <= 6; ++k) {
        Colonna_statistica c;
        // Newest year first: IMPFAT1 is headed 2026 and IMPFAT6 is headed 2021.
        c.titolo = QString::number(2027 - k);
        c.campo = QStringLiteral("IMPFAT%1").arg(k);
        p.colonne.push_back(c);
    }
    // This column has no field of its own; its percentage is calculated from two other columns,
    // named by their number.
    Colonna_statistica scarto;
    scarto.titolo = QStringLiteral("%");
    scarto.formato = QStringLiteral("0,00");
    scarto.calcolo = Calcolo_colonna::Percentuale;
    scarto.colonna_a = 1;
    scarto.colonna_b = 2;
    p.colonne.push_back(scarto);
    return p;
}

// The reference time covers filling the sheets and saving the file, like the measurement of the
// real writer. Grouping and subtotals are left out.
double piatta(SqlRowSet &rs, const QString &file)
{
    const auto t0 = bench::Orologio::now();
    xlsx::Workbook wb;
    xlsx::Sheet *sh = nullptr;
    // One buffer reused for all rows: the cells used are overwritten each time, while 3, 4, 11 and
    // 12 are never assigned and stay empty.
    std::vector<QVariant> riga(13);
    int r = 0;
    for (bool ok = rs.first(); ok && !rs.eof(); ok = rs.next(), ++r) {
        // Row 0 satisfies the test, so `sh` is set before its first use. Row 60000 opens the
        // second sheet; 500000 rows need nine.
        if (r % 60000 == 0)
            sh = &wb.addSheet(QStringLiteral("Pagina %1").arg(r / 60000 + 1));
        riga[0] = rs.getString("GR1");
        riga[1] = rs.getString("C_RAG");
        riga[2] = rs.getString("C_IND");
        for (int k = 1; k <= 6; ++k)
            riga[size_t(4 + k)] = rs.getDouble(("IMPFAT" + std::to_string(k)).c_str());
        // The modulo restarts the position on each sheet: data occupy rows 6 to 60005.
        sh->setRow(r % 60000 + 6, 1, riga);
    }
    QString errore;
    if (!wb.save(file, &errore))
        std::fprintf(stderr, "%s\n", qPrintable(errore));
    return bench::secondi(t0);
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before the application object is created, because the platform plugin is chosen
    // in its constructor; it lets the bench run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the auto-fit measures fonts
    const int n = argc > 1 ? std::atoi(argv[1]) : 500000;
    QTemporaryDir dir;
    // Generated once, outside both timings, and then passed to the two writers in turn. The flat
    // one leaves the set positioned after its last row.
    SqlRowSet rs = righe(n);
    const double ref = piatta(rs, dir.filePath(QStringLiteral("piatta.xlsx")));
    Senza_barra barra;
    QString errore;
    const auto t0 = bench::Orologio::now();
    const Esito_cartella esito =
        Scrivi_cartella_statistica(piano(), rs, dir.filePath(QStringLiteral("statistica.xlsx")), &barra, &errore);
    const double ours = bench::secondi(t0);
    // Any outcome other than a saved file, an abandoned run included, gives exit code 1 and no
    // result line.
    if (esito != Esito_cartella::Salvata) {
        std::fprintf(stderr, "errore: %s\n", qPrintable(errore));
        return 1;
    }
    std::printf("cartella_statistica_%d: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.0f\n", n, ours, ref, ours / ref,
                bench::peakMb());
    return 0;
}
