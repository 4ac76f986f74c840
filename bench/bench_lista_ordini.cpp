// Customer orders list benchmark: an area made from schema/ with N generated
// order headers (one in fifty deleted, as a working archive has them); the
// orders list opened by its opener over the caller's table (offscreen), then
// Ctrl+End, Ctrl+Home, the scroll bar dragged to the middle and a typed
// order number. Prints the header records read from ORDCLI for each action
// against a screenful of the grid's rows, the floor any list must read.
//
//   bench_lista_ordini [headers]   (default 150000)
// Output, one line per action:
//   NAME: ours=<records read> ref=<rows on screen> ratio=<ours/ref> peak_mb=<MB>
#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/liste/liste_documenti.h"
#include "lists/u_listadocordcli.h"
#include "misure.h"
#include "platform/table/dbf.h"
#include "platform/table/table.h"
#include "platform/ui/grid.h"
#include "support/ganci_prova.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <unistd.h>

using vorn::bench::peakMb;

using namespace vorn;
namespace fs = std::filesystem;

namespace {

void riga_ordini(const char *nome, uint64_t letti, int schermo)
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
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    const uint32_t testate = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 150000u;
    const fs::path base = fs::temp_directory_path() / ("vorn_bench_ordini_lista_" + std::to_string(::getpid()));
    fs::remove_all(base);
    std::vector<fs::path> anni;
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, base, {2025}, anni))
        return 1;
    Sessione_corrente().Codice_utente = QStringLiteral("BENCH");
    vorn::test::Installa_ganci_collegati();

    // The headers without indexes, then the indexes built once.
    const QDate inizio(2025, 1, 1);
    {
        Tabella tabm2(QStringLiteral("TABM2"));
        Tabella t(QStringLiteral("ORDCLI"));
        if (!Apri_archivi(true, {&t}, {}, tabm2, false))
            return 1;
        for (uint32_t i = 0; i < testate; ++i) {
            t.AppendBlank();
            t.ReplaceDouble("NUMERO", i + 1);
            t.ReplaceDate("DATA", inizio.addDays(int(i * 365ull / testate)));
            t.ReplaceDouble("MMCC", 4101);
            t.ReplaceDouble("SSSS", i % 1000 + 1);
            t.ReplaceString("STATO", QStringLiteral("I"));
            if (i % 50 == 49)
                t.Delete();
        }
        t.Close();
        Tabella x(QStringLiteral("ORDCLI"));
        if (!Apri_archivi(true, {&x}, {}, tabm2, true))
            return 1;
        x.Reindex();
        x.Close();
    }

    Tabella ordcli(QStringLiteral("ORDCLI")), tabm2(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&ordcli}, {}, tabm2, true))
        return 1;
    tabm2.Close();
    ordcli.SetOrder(1);
    ordcli.GoTop();

    int schermo = 0;
    bool ok = true;
    std::function<void()> passo;
    passo = [&] {
        TFM_LISTADOCORDCLI *f = FM_LISTADOCORDCLI;
        if (!f || QApplication::activeModalWidget() != f) {
            QTimer::singleShot(1, passo);
            return;
        }
        ui::DataGrid *g = f->DBG_LIS;
        const int alto = g->sizeHintForRow(0);
        schermo = alto > 0 ? g->viewport()->height() / alto : 0;
        auto misura = [&](const char *nome, const std::function<void()> &azione) {
            const uint64_t prima = ordcli.File().recordsRead();
            azione();
            QApplication::processEvents();
            g->viewport()->repaint(); // the rows on screen are read now
            QApplication::processEvents();
            riga_ordini(nome, ordcli.File().recordsRead() - prima, schermo);
        };
        auto tasto = [&](int k, Qt::KeyboardModifiers m) {
            QKeyEvent e(QEvent::KeyPress, k, m);
            QApplication::sendEvent(g, &e);
        };
        misura("lista_ordini_ctrl_end_records_read", [&] { tasto(Qt::Key_End, Qt::ControlModifier); });
        ok = ok && ordcli.GetInteger("NUMERO") == int(testate - (testate % 50 == 0 ? 1 : 0));
        misura("lista_ordini_ctrl_home_records_read", [&] { tasto(Qt::Key_Home, Qt::ControlModifier); });
        ok = ok && ordcli.GetInteger("NUMERO") == 1;
        misura("lista_ordini_scroll_middle_records_read", [&] {
            QScrollBar *b = g->verticalScrollBar();
            b->setValue(b->maximum() / 2);
        });
        const int numero = int(testate / 2 + 7);
        misura("lista_ordini_typed_number_records_read", [&] {
            g->setCurrentIndex(g->model()->index(std::max(0, g->currentIndex().row()),
                                                 g->columnByName(QStringLiteral("DBG_LISNUMERO"))));
            g->openInputBox(ui::DataGrid::InputMode::Seek, QString::number(numero), -1);
            if (QLineEdit *box = g->inputBox()) {
                QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(box, &invio);
            }
        });
        ok = ok && ordcli.GetInteger("NUMERO") == numero;
        f->TB_ESCClick();
    };
    QTimer::singleShot(0, passo);
    Apri_lista_ordini_clienti(ordcli, nullptr, 1, true, {}, {});
    ordcli.Close();
    fs::remove_all(base);
    if (!ok)
        std::fprintf(stderr, "posizioni errate\n");
    return ok ? 0 : 1;
}
