// Posting of document lines: each line is appended to MOVDET and posted to
// the article progressives with its deposit, the lot and the customer's
// turnover, through the routines the document forms use, documents of 20
// lines each inside one journaled posting bracket.
//
//   bench_registrazione [lines] [folder]
//
// The area is generated from schema/ in a temporary folder (or the folder
// given, emptied first). One line:
//   registrazione_righe: ours=<s> ref=- ratio=- peak_mb=<MB> lines_per_s=<n>

#include "area_bench.h"
#include "lib/archivi.h"
#include "lib/giacenze.h"
#include "lib/globali.h"
#include "lib/progressivi_clienti.h"
#include "lib/registrazione.h"
#include "lib/schema/catalogue.h"
#include "lib/schema/installation.h"
#include "lib/schema/schema.h"
#include "misure.h"
#include "platform/table/table_error.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

using vorn::bench::peakMb;

#ifndef VORN_SCHEMA_DIR
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;

namespace {

constexpr int kArticoli = 5000;
constexpr int kClienti = 300;
constexpr int kRigheDocumento = 20;

struct Tavolo
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella art{QStringLiteral("ARTICOLI")}, cau{QStringLiteral("CAUSAMAG")}, dep{QStringLiteral("DEPOSITI")},
        fat{QStringLiteral("CLSTOFAT")}, lot{QStringLiteral("ARTLOT")}, righe{QStringLiteral("MOVDET")};
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const long linee = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
    if (linee <= 0) {
        std::fprintf(stderr, "uso: bench_registrazione [righe] [cartella]\n");
        return 2;
    }
    QTemporaryDir temporanea;
    fs::path radice = argc > 2 ? fs::path(argv[2]) : fs::path(temporanea.path().toStdString());
    if (argc > 2) {
        std::error_code ec;
        fs::remove_all(radice, ec);
        fs::create_directories(radice, ec);
    }
    std::vector<fs::path> anni;
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
        return 1;

    Tavolo t;
    try {
        if (!Apri_archivi(false, {&t.art, &t.cau, &t.dep, &t.fat, &t.lot, &t.righe}, {}, t.catalogo, true))
            return 1;
        t.cau.AppendBlank();
        for (auto [campo, segno] : {std::pair{"TIPO", "F"},
                                    {"GIACENZA", "-"},
                                    {"SCA_QTA", "+"},
                                    {"SCA_VALORE", "+"},
                                    {"ROTAZIONE", "+"},
                                    {"AGG_PRE3", "+"}})
            t.cau.ReplaceString(campo, QString::fromLatin1(segno));
        t.cau.Commit();
        t.cau.Unlock(0);
        const uint32_t causale = t.cau.RecNo();
        for (int i = 0; i < kArticoli; ++i) {
            t.art.AppendBlank();
            t.art.ReplaceString("CODICE", QStringLiteral("ART-%1").arg(i * 7 + 11, 6, 10, QLatin1Char('0')));
            t.art.ReplaceDouble("GIACENZA", 1000);
            t.art.Commit();
        }
        t.art.Unlock(0);
        t.cau.Go(causale);
        std::vector<QString> codici(kArticoli);
        for (int i = 0; i < kArticoli; ++i) {
            t.art.Go(uint32_t(i + 1));
            codici[size_t(i)] = t.art.GetTrimString("CODICE");
        }
        const QString lotti[4] = {QStringLiteral("L2025A"), QStringLiteral("L2025B"), QStringLiteral("L2025C"),
                                  QStringLiteral("L2025D")};

        const auto inizio = std::chrono::steady_clock::now();
        Registrazione reg;
        uint64_t seme = 12345;
        for (long n = 0; n < linee; ++n) {
            const long documento = n / kRigheDocumento;
            if (n % kRigheDocumento == 0 &&
                !reg.Inizia(QStringLiteral("Fattura n° %1 del 10.03.2025").arg(documento + 1)))
                return 1;
            seme = seme * 6364136223846793005ULL + 1442695040888963407ULL;
            const uint32_t articolo = uint32_t((seme >> 33) % kArticoli) + 1;
            const int cliente = int(documento % kClienti) + 1;
            const double qta = double(1 + (seme >> 20) % 9);
            const double valore = qta * double(5 + (seme >> 40) % 50);

            reg.Accoda(t.righe);
            t.righe.ReplaceDouble("N_REGISTRA", double(documento + 1));
            t.righe.ReplaceString("ARTICOLO", codici[articolo - 1]);
            t.righe.ReplaceDouble("QTA", qta);
            t.righe.Commit();
            t.righe.Unlock(0);

            Riga_magazzino r;
            r.record_articolo = articolo;
            r.quantita = qta;
            r.valore = valore;
            r.data_movimento = QStringLiteral("10.03.2025");
            r.depositi = true;
            r.deposito_uscita = 1 + int(n % 3);
            r.tabella_depositi = &t.dep;
            if (!Aggiorna_progressivi(true, t.cau, t.art, r) ||
                !Aggiorna_giacenza_lotto(true, t.cau, t.lot, codici[articolo - 1], lotti[n % 4], true, 0,
                                         r.deposito_uscita, qta) ||
                !Aggiorna_fatturato_cliente(t.fat, true, 1, cliente, QStringLiteral("10.03.2025"), QStringLiteral("F"),
                                            1, valore, 0, valore, 0, {}))
                return 1;
            if ((n + 1) % kRigheDocumento == 0 || n + 1 == linee)
                reg.Termina();
        }
        const double secondi = std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
        std::printf("registrazione_righe: ours=%.3f ref=- ratio=- peak_mb=%.1f lines_per_s=%.0f\n", secondi, peakMb(),
                    double(linee) / secondi);
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
