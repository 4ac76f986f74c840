// The daily summary (Calcola_riepilogo_giornaliero) over a year of invoice
// lines: one day, one month and the whole year. The area is generated from
// schema/ in a temporary folder: invoices spread over the year's working
// days, each with the same number of article lines over 2,000 articles in
// 20 groups, and 5 carriers. The reference is the floor: the same header
// walk on the date index and the same line seeks, reading the fields the
// summary reads, with no lookups and no work-table rows. One line per window:
//   riepilogo_<giorno|mese|anno>: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> lines=<n> rows=<n>
// followed by the calls per line of ours and of the floor.
//
//   bench_riepilogo [lines] [lines per invoice]
//
// Lines with a reference end with ours_peak_mb= and ref_peak_mb= (the memory each side added
// at its peak over what was resident before it) and ours_calls_per_line= and ref_calls_per_line=
// (file-layer calls per line read).

#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/statistiche/analisi/riepilogo_giornaliero.h"
#include "misure.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#ifndef VORN_SCHEMA_DIR
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using namespace vorn::bench;

namespace {

constexpr int kArticoli = 2000;
constexpr int kGiorni = 250;

const char *kNomi[] = {"ARTICOLI", "BOLLE",  "BOLMOV",   "CAUSAMAG", "CLASSI", "CLIENTI", "FATMOV",
                       "FATTURE",  "GRUPPI", "MEZZI",    "MOVDET",   "MOVMAG", "ORDCLI",  "ORDMOVC",
                       "RICEVUTE", "RICMOV", "TIPOPROD", "TIPOSTMA", "VETTORI"};

QString codice(long n)
{
    return QStringLiteral("ART%1").arg(n % kArticoli, 5, 10, QLatin1Char('0'));
}

// The working days of 2025 (Monday to Friday), the first kGiorni.
std::vector<QDate> giorni()
{
    std::vector<QDate> v;
    for (QDate d(2025, 1, 2); int(v.size()) < kGiorni; d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            v.push_back(d);
    return v;
}

struct Area : Tabelle_bench
{
    std::vector<std::unique_ptr<Tabella>> lavoro;

    Area(const fs::path &radice, long righe, long per_fattura)
    {
        std::vector<fs::path> anni;
        if (!creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
            std::exit(1);
        Apri({std::begin(kNomi), std::end(kNomi)});
        Tabella &causali = t("CAUSAMAG");
        causali.AppendBlank();
        causali.ReplaceString("DESC", QStringLiteral("FATTURA"));
        causali.ReplaceString("GIACENZA", QStringLiteral("-"));
        causali.Commit();
        Tabella &gruppi = t("GRUPPI");
        for (int g = 0; g < 20; ++g) {
            gruppi.AppendBlank();
            gruppi.ReplaceString("CODICE", QStringLiteral("G%1").arg(g, 2, 10, QLatin1Char('0')));
            gruppi.ReplaceString("DESC", QStringLiteral("GRUPPO %1").arg(g));
            gruppi.Commit();
        }
        Tabella &vettori = t("VETTORI");
        for (int v = 0; v < 5; ++v) {
            vettori.AppendBlank();
            vettori.ReplaceString("NOMINATIVO", QStringLiteral("VETTORE %1").arg(v));
            vettori.Commit();
        }
        Tabella &art = t("ARTICOLI");
        for (long k = 0; k < kArticoli; ++k) {
            art.AppendBlank();
            art.ReplaceString("CODICE", codice(k));
            art.ReplaceString("GRUPPO", QStringLiteral("G%1").arg(k % 20, 2, 10, QLatin1Char('0')));
            art.ReplaceDouble("COSTO_ULT", double(k % 50 + 1));
            art.Commit();
        }
        Tabella &fat = t("FATTURE"), &mov = t("FATMOV");
        const std::vector<QDate> date = giorni();
        const long fatture = righe / per_fattura;
        for (long n = 0; n < fatture; ++n) {
            const QDate data = date[size_t(n * kGiorni / fatture)];
            fat.AppendBlank();
            fat.ReplaceDouble("NUMERO", double(n + 1));
            fat.ReplaceDate("DATA", data);
            fat.ReplaceDouble("CODCAUSA", 1);
            fat.ReplaceDouble("MMCC", 1);
            fat.ReplaceDouble("SSSS", double(n % 100 + 1));
            fat.ReplaceDouble("CODVET", double(n % 5 + 1));
            fat.ReplaceDouble("TNET", 100);
            fat.Commit();
            for (long r = 0; r < per_fattura; ++r) {
                mov.AppendBlank();
                mov.ReplaceDouble("NUMERO", double(n + 1));
                mov.ReplaceDate("DATA", data);
                mov.ReplaceDouble("CODCAUSA", 1);
                mov.ReplaceString("TIPO", QStringLiteral("A"));
                mov.ReplaceString("ARTICOLO", codice(n * 7 + r));
                mov.ReplaceString("UM", QStringLiteral("PZ"));
                mov.ReplaceDouble("QTA", double(r % 4 + 1));
                mov.ReplaceDouble("PREZZO", 12.5);
                mov.Commit();
            }
        }
        for (const auto &x : tabelle)
            x->Unlock(0);
        if (!Crea_tabelle_analisi(Tabelle_riepilogo_giornaliero(), Sessione_corrente().Area_comune_2, lavoro))
            std::exit(1);
    }

    Archivi_riepilogo archivi()
    {
        return {&t("ARTICOLI"), &t("BOLLE"),    &t("BOLMOV"),   &t("CAUSAMAG"), &t("CLASSI"),
                &t("CLIENTI"),  &t("FATMOV"),   &t("FATTURE"),  &t("GRUPPI"),   &t("MEZZI"),
                &t("MOVDET"),   &t("MOVMAG"),   &t("ORDCLI"),   &t("ORDMOVC"),  &t("RICEVUTE"),
                &t("RICMOV"),   &t("TIPOPROD"), &t("TIPOSTMA"), &t("VETTORI")};
    }
};

// The floor: headers of the window on the date index, their lines by seek,
// the fields read.
long giroDiretto(Area &a, const QDate &da, const QDate &al)
{
    Tabella &h = a.t("FATTURE"), &l = a.t("FATMOV");
    h.SetOrder(3);
    l.SetOrder(1);
    h.SetSoftSeek(true);
    h.Seek(da.toString(QStringLiteral("yyyyMMdd")));
    h.SetSoftSeek(false);
    const QString fine = al.toString(QStringLiteral("yyyyMMdd"));
    long righe = 0;
    double somma = 0;
    for (; !h.Eof(); h.Skip()) {
        const QDate data = h.GetDate("DATA");
        if (data.toString(QStringLiteral("yyyyMMdd")) > fine)
            break;
        const int numero = h.GetInteger("NUMERO");
        const QString chiave = QString::number(numero).rightJustified(6) + data.toString(QStringLiteral("yyyyMMdd")) +
                               QStringLiteral("  1");
        somma += h.GetDouble("TNET");
        if (!l.Seek(chiave))
            continue;
        for (; !l.Eof() && l.GetInteger("NUMERO") == numero && l.GetDate("DATA") == data; l.Skip()) {
            somma += l.GetDouble("QTA") * l.GetDouble("PREZZO") + l.GetTrimString("ARTICOLO").size() +
                     l.GetTrimString("UM").size() + l.GetDouble("SCONTO1");
            ++righe;
        }
    }
    return somma > 0 ? righe : 0;
}

long righe_lavoro(const Area &a)
{
    long n = 0;
    for (const auto &t : a.lavoro)
        n += long(t->RecCount());
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    ui::ScriptedServices servizi;
    const long righe = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000000;
    const long per_fattura = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 5;
    if (righe <= 0 || per_fattura <= 0 || per_fattura > 500 || righe / per_fattura < kGiorni) {
        std::fprintf(stderr, "uso: bench_riepilogo [righe] [righe per fattura]\n");
        return 2;
    }
    QTemporaryDir temporanea;
    try {
        Area a(fs::path(temporanea.path().toStdString()) / "area", righe, per_fattura);
        const std::vector<QDate> date = giorni();
        struct Finestra
        {
            const char *nome;
            QDate da, al;
        } finestre[] = {{"giorno", date[100], date[100]},
                        {"mese", QDate(2025, 5, 1), QDate(2025, 5, 31)},
                        {"anno", QDate(2025, 1, 1), QDate(2025, 12, 31)}};
        for (const Finestra &f : finestre) {
            Tratto misura_ours;
            const Esito_riepilogo e = Calcola_riepilogo_giornaliero(a.archivi(), a.lavoro, f.da, f.al, nullptr);
            misura_ours.ferma();
            const double ours = misura_ours.secondiTratto();
            const FileCallCounts c_ours = misura_ours.chiamate();
            if (!e.trovati)
                return 1;
            const long prodotte = righe_lavoro(a);
            Tratto misura_ref;
            const long lette = giroDiretto(a, f.da, f.al);
            misura_ref.ferma();
            const double ref = misura_ref.secondiTratto();
            const FileCallCounts c_ref = misura_ref.chiamate();
            std::printf(
                "riepilogo_%s: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f lines=%ld rows=%ld%s\n", f.nome, ours, ref,
                ref > 0 ? ours / ref : 0, peakMb(), lette, prodotte,
                (campiChiamate(c_ours, c_ref, double(lette)) + campiTratti(misura_ours, misura_ref, double(lette)))
                    .c_str());
        }
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
