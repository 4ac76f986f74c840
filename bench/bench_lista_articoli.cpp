// Article list benchmark: an area made from schema/ with N generated
// articles; the article list opened by its opener over the caller's table
// (offscreen) and 1,000 random article codes sought as a user types them
// into the code column. Prints the records the grid read to open, per seek
// (rows whose fields it read, and records the table read from its file),
// and the time per seek.
//
//   bench_lista_articoli [articles] [seeks]   (default 100000 and 1000)
// Output, one line per measure:
//   NAME: ours=<value> ref=- ratio=- peak_mb=<MB>
#include "area_bench.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/schema/installation.h"
#include "lib/schema/schema.h"
#include "lists/u_listaarticoli.h"
#include "misure.h"
#include "platform/table/dbf.h"
#include "platform/table/table.h"
#include "platform/ui/browse_model.h"
#include "platform/ui/grid.h"
#include "support/ganci_prova.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>

#include <sys/resource.h>
#include <unistd.h>

using vorn::bench::peakMb;

using namespace vorn;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// There is no floor in this bench, so ref and ratio are printed as dashes.
void riga(const char *nome, double valore)
{
    std::printf("%s: ours=%.6f ref=- ratio=- peak_mb=%.1f\n", nome, valore, peakMb());
    std::fflush(stdout);
}

// Scatters the codes so that record order is not code order: 1 gives A0007919 and 127 gives
// A0005710 (1005713 less 1000003). Both factors are prime, so codes do not repeat while the
// product fits in 32 bits, up to 542363 articles.
QString Codice(uint32_t i)
{
    return QStringLiteral("A%1").arg(i * 7919u % 1000003u, 7, 10, QLatin1Char('0'));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The benchmark's session: creaAreaBench points it at the area.
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    const uint32_t articoli = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 100000u;
    const int ricerche = argc > 2 ? std::atoi(argv[2]) : 1000;
    // The process number keeps runs side by side apart; a folder left by an earlier process with
    // the same number is cleared first.
    const fs::path base = fs::temp_directory_path() / ("vorn_bench_lista_" + std::to_string(::getpid()));
    fs::remove_all(base);

    std::vector<fs::path> anni;
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, base, {2025}, anni))
        return 1;
    Sessione_corrente().Codice_utente = QStringLiteral("BENCH");
    vorn::test::Installa_ganci_collegati();

    // The articles, written without indexes and indexed once.
    {
        Tabella t(QStringLiteral("ARTICOLI"));
        Tabella tabm2(QStringLiteral("TABM2"));
        if (!Apri_archivi(true, {&t}, {}, tabm2, false)) {
            std::fprintf(stderr, "ARTICOLI non aperto\n");
            return 1;
        }
        for (uint32_t i = 0; i < articoli; ++i) {
            t.AppendBlank();
            t.ReplaceString("CODICE", Codice(i));
            // Descriptions and COD_ART_FO are scattered against the record order too, while
            // CODICEBAR rises with it.
            t.ReplaceString("DESC", QStringLiteral("Articolo di prova %1").arg(i * 31u % articoli));
            t.ReplaceString("COD_ART_FO", QStringLiteral("F%1").arg(i * 13u % articoli, 9, 10, QLatin1Char('0')));
            t.ReplaceString("CODICEBAR", QStringLiteral("80%1").arg(i, 11, 10, QLatin1Char('0')));
            t.ReplaceDouble("GIACENZA", double(i % 50));
        }
        t.Close();
        Tabella x(QStringLiteral("ARTICOLI"));
        if (!Apri_archivi(true, {&x}, {}, tabm2, true)) {
            std::fprintf(stderr, "Indici ARTICOLI non aperti\n");
            return 1;
        }
        // Records appended with the indexes closed are not in them, so the rebuild must come
        // before the list is opened and sought.
        x.Reindex();
        x.Close();
        tabm2.Close();
    }

    Tabella art(QStringLiteral("ARTICOLI"));
    Tabella tabm2(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&art}, {}, tabm2, true))
        return 1;
    tabm2.Close();
    art.SetOrder(1);
    art.GoTop();

    // The fixed seed repeats the same sequence of codes at each run. They are drawn from the
    // generated articles, so every seek has a record to find; the range needs at least one
    // article.
    std::mt19937 gen(42);
    std::uniform_int_distribution<uint32_t> caso(0, articoli - 1);
    double apertura = 0, tempo = 0;
    uint64_t letti_apertura = 0, letti = 0, letti_file = 0;
    int trovati = 0;
    const auto t0 = Clock::now();
    // Declared before it is assigned, so that the lambda can schedule itself again by name. It
    // holds main's variables by reference, which is sound because it runs while main waits in
    // Apri_lista_articoli.
    std::function<void()> passo;
    passo = [&] {
        // The seeks run once the list is up.
        TFM_LISTAARTICOLI *f = FM_LISTAARTICOLI;
        if (!f || QApplication::activeModalWidget() != f) {
            // The list is not up yet: try again in a millisecond. The opening time can therefore
            // include a short wait.
            QTimer::singleShot(1, passo);
            return;
        }
        apertura = std::chrono::duration<double>(Clock::now() - t0).count();
        ui::DataGrid *g = f->DBG_LIS;
        // With another kind of model this is null and the grid's counts stay 0, while the file's
        // are still taken.
        auto *modello = dynamic_cast<ui::BrowseModel *>(g->gridModel());
        letti_apertura = modello ? modello->recordsRead() : 0;
        const int colonna = g->columnByName(QStringLiteral("DBG_LISCODICE"));
        for (int n = 0; n < ricerche; ++n) {
            const QString codice = Codice(caso(gen));
            // The seek works on the current column, so the code column is selected each time; max
            // covers a grid with no current row, whose index is -1.
            g->setCurrentIndex(g->model()->index(std::max(0, g->currentIndex().row()), colonna));
            const uint64_t prima = modello ? modello->recordsRead() : 0;
            const uint64_t prima_file = art.File().recordsRead();
            const auto s0 = Clock::now();
            g->openInputBox(ui::DataGrid::InputMode::Seek, codice, -1);
            if (QLineEdit *box = g->inputBox()) {
                // Enter is sent straight to the box, and sendEvent returns once it has been
                // handled, so the time below covers the seek itself.
                QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(box, &invio);
            }
            tempo += std::chrono::duration<double>(Clock::now() - s0).count();
            letti += (modello ? modello->recordsRead() : 0) - prima;
            letti_file += art.File().recordsRead() - prima_file;
            // The list moves the caller's own table, so the record art stands on tells whether the
            // seek arrived.
            if (art.GetTrimString("CODICE") == codice)
                ++trovati;
        }
        // Closing the list lets Apri_lista_articoli return; without it main would wait forever.
        f->TB_ESCClick();
    };
    // Queued before the list opens and fired by the event loop that runs while it is shown.
    QTimer::singleShot(0, passo);
    Apri_lista_articoli(art, {.mostra_sempre = true});
    art.Close();
    Libera_lista_articoli();

    riga("lista_articoli_open_s", apertura);
    riga("lista_articoli_open_records_read", double(letti_apertura));
    // Averages per seek, with 0 printed when no seeks were asked for, to avoid a division by zero.
    riga("lista_articoli_seek_s", ricerche ? tempo / ricerche : 0);
    riga("lista_articoli_seek_records_read", ricerche ? double(letti) / ricerche : 0);
    riga("lista_articoli_seek_table_records_read", ricerche ? double(letti_file) / ricerche : 0);
    if (trovati != ricerche)
        std::fprintf(stderr, "trovati %d su %d\n", trovati, ricerche);
    fs::remove_all(base);
    // One missed code is enough for exit status 1, as the averages would then include failed
    // seeks.
    return trovati == ricerche ? 0 : 1;
}
