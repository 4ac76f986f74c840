// Invoices list benchmark: an area made from schema/ with N generated
// invoice headers of ten lines each; the invoices list opened by its opener
// over the caller's table (offscreen) with the detail grid shown, and 1,000
// random invoice numbers sought as a user types them into the number
// column. Prints the time per seek and the records read per seek: rows of
// the grid, records of FATTURE read from its file, and lines of FATMOV read
// for the detail; then the records read by Ctrl+End, Ctrl+Home and the
// scroll bar dragged to the middle, against a screenful of rows.
//
//   bench_lista_fatture [headers] [seeks]   (default 100000 and 1000)
// Output, one line per measure:
//   NAME: ours=<value> ref=- ratio=- peak_mb=<MB>
#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/liste/liste_documenti.h"
#include "lists/u_listadocfatture.h"
#include "misure.h"
#include "platform/table/dbf.h"
#include "platform/table/table.h"
#include "platform/ui/browse_model.h"
#include "platform/ui/grid.h"
#include "support/ganci_prova.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>

#include <unistd.h>

using vorn::bench::peakMb;

using namespace vorn;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

void riga(const char *nome, double valore)
{
    std::printf("%s: ours=%.6f ref=- ratio=- peak_mb=%.1f\n", nome, valore, peakMb());
    std::fflush(stdout);
}

// Records read by one action against a screenful of rows, the floor.
void riga_schermo(const char *nome, uint64_t letti, int schermo)
{
    std::printf("%s: ours=%llu ref=%d ratio=%.2f peak_mb=%.1f\n", nome, static_cast<unsigned long long>(letti), schermo,
                schermo > 0 ? double(letti) / schermo : 0.0, peakMb());
    std::fflush(stdout);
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
    const uint32_t testate = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 100000u;
    const int ricerche = argc > 2 ? std::atoi(argv[2]) : 1000;
    constexpr uint32_t kRighe = 10;
    constexpr uint32_t kClienti = 1000;
    const fs::path base = fs::temp_directory_path() / ("vorn_bench_fatture_" + std::to_string(::getpid()));
    fs::remove_all(base);

    std::vector<fs::path> anni;
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, base, {2025}, anni))
        return 1;
    Sessione_corrente().Codice_utente = QStringLiteral("BENCH");
    vorn::test::Installa_ganci_collegati();

    const QDate inizio(2025, 1, 1);
    const bool ok =
        vorn::bench::generaTabella(QStringLiteral("CLIENTI"), kClienti,
                                   [](Tabella &t, uint32_t i) {
                                       t.ReplaceDouble("MMCC", 4101);
                                       t.ReplaceDouble("SSSS", i + 1);
                                       t.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE DI PROVA %1").arg(i + 1));
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("FATTURE"), testate,
                                   [&](Tabella &t, uint32_t i) {
                                       t.ReplaceDouble("NUMERO", i + 1);
                                       t.ReplaceDate("DATA", inizio.addDays(int(i * 365ull / testate)));
                                       t.ReplaceDouble("CODCAUSA", 1);
                                       t.ReplaceDouble("MMCC", 4101);
                                       t.ReplaceDouble("SSSS", i % kClienti + 1);
                                       t.ReplaceDouble("TGEN", 100.0 + i % 977);
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("FATMOV"), testate * kRighe, [&](Tabella &t, uint32_t j) {
            const uint32_t i = j / kRighe;
            t.ReplaceDouble("NUMERO", i + 1);
            t.ReplaceDate("DATA", inizio.addDays(int(i * 365ull / testate)));
            t.ReplaceDouble("CODCAUSA", 1);
            t.ReplaceString("TIPO", QStringLiteral("A"));
            t.ReplaceString("ARTICOLO", QStringLiteral("A%1").arg(j % 5000, 7, 10, QLatin1Char('0')));
            t.ReplaceString("DESC", QStringLiteral("Riga %1").arg(j % kRighe + 1));
            t.ReplaceDouble("QTA", 1 + j % 7);
            t.ReplaceDouble("PREZZO", 9.5);
            t.ReplaceDouble("IMPORTO", 9.5 * (1 + j % 7));
        });
    if (!ok) {
        std::fprintf(stderr, "Archivi di prova non creati\n");
        return 1;
    }

    Tabella fatture(QStringLiteral("FATTURE")), clienti(QStringLiteral("CLIENTI"));
    Tabella tabm2(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&fatture, &clienti}, {}, tabm2, true))
        return 1;
    tabm2.Close();

    std::mt19937 gen(42);
    std::uniform_int_distribution<uint32_t> caso(1, testate);
    double apertura = 0, tempo = 0;
    uint64_t letti_apertura = 0, letti = 0, letti_file = 0, letti_righe = 0;
    int trovati = 0;
    bool posizioni = false;
    const auto t0 = Clock::now();
    std::function<void()> passo;
    passo = [&] {
        TFM_LISTADOCFATTURE *f = FM_LISTADOCFATTURE;
        if (!f || QApplication::activeModalWidget() != f) {
            QTimer::singleShot(1, passo);
            return;
        }
        apertura = std::chrono::duration<double>(Clock::now() - t0).count();
        ui::DataGrid *g = f->DBG_LIS;
        auto *modello = dynamic_cast<ui::BrowseModel *>(g->gridModel());
        letti_apertura = modello ? modello->recordsRead() : 0;
        f->TB_DETClick(); // the lines of the current invoice follow every seek
        Tabella *righe = f->Tabella_righe();
        const int colonna = g->columnByName(QStringLiteral("DBG_LISNUMERO"));
        for (int n = 0; n < ricerche; ++n) {
            const int numero = int(caso(gen));
            g->setCurrentIndex(g->model()->index(std::max(0, g->currentIndex().row()), colonna));
            const uint64_t prima = modello ? modello->recordsRead() : 0;
            const uint64_t prima_file = fatture.File().recordsRead();
            const uint64_t prima_righe = righe ? righe->File().recordsRead() : 0;
            const auto s0 = Clock::now();
            g->openInputBox(ui::DataGrid::InputMode::Seek, QString::number(numero), -1);
            if (QLineEdit *box = g->inputBox()) {
                QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(box, &invio);
            }
            tempo += std::chrono::duration<double>(Clock::now() - s0).count();
            letti += (modello ? modello->recordsRead() : 0) - prima;
            letti_file += fatture.File().recordsRead() - prima_file;
            letti_righe += (righe ? righe->File().recordsRead() : 0) - prima_righe;
            if (fatture.GetInteger("NUMERO") == numero)
                ++trovati;
        }
        // Ctrl+End, Ctrl+Home and the scroll bar to the middle: the header
        // records read from FATTURE for each, the rows on screen painted.
        const int alto = g->sizeHintForRow(0);
        const int schermo = alto > 0 ? g->viewport()->height() / alto : 0;
        auto misura = [&](const char *nome, const std::function<void()> &azione) {
            const uint64_t prima = fatture.File().recordsRead();
            azione();
            QApplication::processEvents();
            g->viewport()->repaint();
            QApplication::processEvents();
            riga_schermo(nome, fatture.File().recordsRead() - prima, schermo);
        };
        auto tasto = [&](int k) {
            QKeyEvent e(QEvent::KeyPress, k, Qt::ControlModifier);
            QApplication::sendEvent(g, &e);
        };
        misura("lista_fatture_ctrl_end_records_read", [&] { tasto(Qt::Key_End); });
        posizioni = fatture.GetInteger("NUMERO") == int(testate);
        misura("lista_fatture_ctrl_home_records_read", [&] { tasto(Qt::Key_Home); });
        posizioni = posizioni && fatture.GetInteger("NUMERO") == 1;
        misura("lista_fatture_scroll_middle_records_read", [&] {
            QScrollBar *b = g->verticalScrollBar();
            b->setValue(b->maximum() / 2);
        });
        f->TB_ESCClick();
    };
    QTimer::singleShot(0, passo);
    Apri_lista_fatture(fatture, &clienti, nullptr, nullptr, nullptr, 1);
    fatture.Close();
    clienti.Close();

    riga("lista_fatture_open_s", apertura);
    riga("lista_fatture_open_records_read", double(letti_apertura));
    riga("lista_fatture_seek_s", ricerche ? tempo / ricerche : 0);
    riga("lista_fatture_seek_records_read", ricerche ? double(letti) / ricerche : 0);
    riga("lista_fatture_seek_table_records_read", ricerche ? double(letti_file) / ricerche : 0);
    riga("lista_fatture_seek_detail_records_read", ricerche ? double(letti_righe) / ricerche : 0);
    if (trovati != ricerche)
        std::fprintf(stderr, "trovati %d su %d\n", trovati, ricerche);
    if (!posizioni)
        std::fprintf(stderr, "posizioni errate\n");
    fs::remove_all(base);
    return trovati == ricerche && posizioni ? 0 : 1;
}
