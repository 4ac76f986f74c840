// The customer points statistic (Somma_punti_periodo) over a year of invoice
// lines by agent and customer, the returns statistic's spread of sales
// over 20 defects x 8 causes, and the whole returns statistic
// (Somma_resi_anno) by article, defect and cause over the same year with one
// return per 100 invoice lines. The area is generated from schema/ in a
// temporary folder: invoices over the year, 2,000 customers of 30 agents,
// 2,000 articles. The points' reference is the floor: the same header walk
// on the date index and the same line seeks with no lookups and no rows. The
// spread's reference is the spread by line (each line over every defect and
// cause at once), against the sums kept per key and spread once.
//   punti_clienti: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> lines=<n> rows=<n> + calls per line
//   distribuzione_resi: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> lines=<n> rows=<n>
//   statistica_resi: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> lines=<n> rows=<n> + calls per line
// The whole statistic's reference is its floor too: the returns and the
// invoices on their date indexes, the lines by seek, no lookups, no rows.
//
//   bench_statistiche_clienti [lines] [lines per invoice]
//
// Lines with calls end with ours_peak_mb= and ref_peak_mb= (the memory each side added
// at its peak over what was resident before it) and ours_calls_per_line= and ref_calls_per_line=
// (file-layer calls per line read).

#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/statistiche/analisi/distribuzione_resi.h"
#include "lib/statistiche/analisi/statistica_resi.h"
#include "lib/statistiche/fatturati/punti_clienti.h"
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

constexpr int kArticoli = 2000, kClienti = 2000, kAgenti = 30;

const char *kNomi[] = {"AGENTI",   "ARTICOLI", "CAUSAMAG", "CLASSI",   "CLIENTI", "FATMOV",  "FATTURE",
                       "FORNITOR", "GRUPPI",   "RESICAU",  "RESIDIF",  "RESIMOV", "TAB_ISO", "TAB_PRV",
                       "TAB_REG",  "TIPOPROD", "TIPOSTAT", "TIPOSTMA", "VETTORI", "ZONE"};

QString codice(long n)
{
    return QStringLiteral("ART%1").arg(n % kArticoli, 5, 10, QLatin1Char('0'));
}

struct Area : Tabelle_bench
{
    Area(const fs::path &radice, long righe, long per_fattura)
    {
        std::vector<fs::path> anni;
        if (!creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
            std::exit(1);
        Apri({std::begin(kNomi), std::end(kNomi)});
        Tabella &agenti = t("AGENTI");
        for (int a = 0; a < kAgenti; ++a) {
            agenti.AppendBlank();
            agenti.ReplaceString("NOMINATIVO", QStringLiteral("AGENTE %1").arg(a));
            agenti.Commit();
        }
        Tabella &cli = t("CLIENTI");
        for (int c = 0; c < kClienti; ++c) {
            cli.AppendBlank();
            cli.ReplaceDouble("MMCC", 401);
            cli.ReplaceDouble("SSSS", double(c + 1));
            cli.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE %1").arg(c));
            cli.ReplaceDouble("COD_AGE", double(c % kAgenti + 1));
            cli.Commit();
        }
        Tabella &art = t("ARTICOLI");
        for (long k = 0; k < kArticoli; ++k) {
            art.AppendBlank();
            art.ReplaceString("CODICE", codice(k));
            art.ReplaceString("DESC", QStringLiteral("ARTICOLO %1").arg(k));
            art.Commit();
        }
        Tabella &cau = t("CAUSAMAG");
        cau.AppendBlank();
        cau.ReplaceString("DESC", QStringLiteral("VENDITA"));
        cau.Commit();
        for (int d = 0; d < 20; ++d) {
            t("RESIDIF").AppendBlank();
            t("RESIDIF").ReplaceString("CODICE", QStringLiteral("D%1").arg(d));
            t("RESIDIF").ReplaceString("DIFETTO", QStringLiteral("DIFETTO %1").arg(d));
            t("RESIDIF").Commit();
        }
        for (int c = 0; c < 8; ++c) {
            t("RESICAU").AppendBlank();
            t("RESICAU").ReplaceString("CODICE", QStringLiteral("C%1").arg(c));
            t("RESICAU").ReplaceString("CAUSA", QStringLiteral("CAUSA %1").arg(c));
            t("RESICAU").Commit();
        }
        Tabella &res = t("RESIMOV");
        for (long n = 0; n < righe / 100; ++n) {
            res.AppendBlank();
            res.ReplaceDouble("NUMERO", double(n + 1));
            res.ReplaceDate("DATA", QDate(2025, 1, 1).addDays(int(n * 364 / std::max(1L, righe / 100))));
            res.ReplaceDouble("MMCC", 401);
            res.ReplaceDouble("SSSS", double(n % kClienti + 1));
            res.ReplaceString("ARTICOLO", codice(n * 13));
            res.ReplaceDouble("QTA", double(n % 3 + 1));
            res.ReplaceString("TIPODIF", QStringLiteral("D%1").arg(n % 20));
            res.ReplaceString("TIPOCAU", QStringLiteral("C%1").arg((n / 20) % 8));
            res.Commit();
        }
        Tabella &fat = t("FATTURE"), &mov = t("FATMOV");
        const long fatture = righe / per_fattura;
        for (long n = 0; n < fatture; ++n) {
            const QDate data = QDate(2025, 1, 1).addDays(int(n * 364 / fatture));
            fat.AppendBlank();
            fat.ReplaceDouble("NUMERO", double(n + 1));
            fat.ReplaceDate("DATA", data);
            fat.ReplaceDouble("CODCAUSA", 1);
            fat.ReplaceString("TIPO_CAUSA", n % 10 == 0 ? QStringLiteral("N") : QStringLiteral("F"));
            fat.ReplaceDouble("MMCC", 401);
            fat.ReplaceDouble("SSSS", double(n % kClienti + 1));
            fat.Commit();
            for (long r = 0; r < per_fattura; ++r) {
                mov.AppendBlank();
                mov.ReplaceDouble("NUMERO", double(n + 1));
                mov.ReplaceDate("DATA", data);
                mov.ReplaceDouble("CODCAUSA", 1);
                mov.ReplaceString("TIPO", QStringLiteral("A"));
                mov.ReplaceString("ARTICOLO", codice(n * 7 + r));
                mov.ReplaceDouble("PUNTI", double(r % 3));
                mov.ReplaceDouble("IMPORTO", 12.5 * double(r % 4 + 1));
                mov.ReplaceDouble("QTA", double(r % 4 + 1));
                mov.ReplaceDouble("IMPXFAT", 12.5 * double(r % 4 + 1));
                mov.Commit();
            }
        }
        for (const auto &x : tabelle)
            x->Unlock(0);
    }
};

// The floor: the headers on the date index, their customer, their lines by
// seek, the fields the statistic reads.
long giroDiretto(Area &a)
{
    Tabella &h = a.t("FATTURE"), &l = a.t("FATMOV"), &c = a.t("CLIENTI");
    h.SetOrder(3);
    l.SetOrder(1);
    c.SetOrder(1);
    h.GoTop();
    long righe = 0;
    double somma = 0;
    for (; !h.Eof(); h.Skip()) {
        const QDate data = h.GetDate("DATA");
        const int numero = h.GetInteger("NUMERO");
        c.Seek(QStringLiteral(" 401") + QString::number(h.GetInteger("SSSS")).rightJustified(4));
        if (!l.Seek(QString::number(numero).rightJustified(6) + data.toString(QStringLiteral("yyyyMMdd")) +
                    QStringLiteral("  1")))
            continue;
        for (; !l.Eof() && l.GetInteger("NUMERO") == numero && l.GetDate("DATA") == data; l.Skip()) {
            somma += l.GetDouble("PUNTI") + l.GetDouble("IMPORTO") + l.GetTrimString("ARTICOLO").size();
            ++righe;
        }
    }
    return somma > 0 ? righe : 0;
}

// The returns statistic's floor: the returns on their date index, the
// invoices on theirs with their lines by seek, the fields it reads.
long giroResi(Area &a)
{
    Tabella &r = a.t("RESIMOV"), &h = a.t("FATTURE"), &l = a.t("FATMOV");
    r.SetOrder(2);
    h.SetOrder(3);
    l.SetOrder(1);
    long righe = 0;
    double somma = 0;
    for (r.GoTop(); !r.Eof(); r.Skip(), ++righe)
        somma += r.GetDouble("QTA") + r.GetTrimString("ARTICOLO").size() + r.GetTrimString("TIPODIF").size();
    for (h.GoTop(); !h.Eof(); h.Skip()) {
        const QDate data = h.GetDate("DATA");
        const int numero = h.GetInteger("NUMERO");
        if (!l.Seek(QString::number(numero).rightJustified(6) + data.toString(QStringLiteral("yyyyMMdd")) +
                    QStringLiteral("  1")))
            continue;
        for (; !l.Eof() && l.GetInteger("NUMERO") == numero && l.GetDate("DATA") == data; l.Skip()) {
            somma += l.GetDouble("QTA") + l.GetDouble("IMPXFAT") + l.GetTrimString("ARTICOLO").size();
            ++righe;
        }
    }
    return somma > 0 ? righe : 0;
}

// The rows of 20 defects x 8 causes (levels "Difetto", "Causa Difetto")
// and the lists, as the returns leave them.
void Resi(Livelli_raggruppamento &righe, Liste_difetti &liste)
{
    for (int d = 0; d < 20; ++d)
        for (int c = 0; c < 8; ++c) {
            const Valore_livello vd = Valore_livello::Da(QStringLiteral("DIFETTO %1").arg(d));
            const Valore_livello vc = Valore_livello::Da(QStringLiteral("CAUSA %1").arg(c));
            liste.Aggiungi_difetto(QStringLiteral("D%1").arg(d), vd.chiave);
            liste.Aggiungi_causa(QStringLiteral("C%1").arg(c), vc.chiave);
            righe.Righe({vd, vc, {}, {}});
        }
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
    if (righe <= 0 || per_fattura <= 0 || per_fattura > 500 || righe / per_fattura < 1) {
        std::fprintf(stderr, "uso: bench_statistiche_clienti [righe] [righe per fattura]\n");
        return 2;
    }
    QTemporaryDir temporanea;
    try {
        Area a(fs::path(temporanea.path().toStdString()) / "area", righe, per_fattura);
        const Tabelle_punti tp{&a.t("FATTURE"), &a.t("FATMOV"),   &a.t("CLIENTI"),  &a.t("ARTICOLI"), &a.t("FORNITOR"),
                               &a.t("AGENTI"),  &a.t("TIPOSTMA"), &a.t("TIPOPROD"), &a.t("GRUPPI"),   &a.t("CLASSI")};
        const Tabelle_comuni_punti tc{&a.t("TAB_PRV"), &a.t("TAB_REG"), &a.t("ZONE"), &a.t("TIPOSTAT")};
        Richiesta_punti r;
        r.scelte = {int(Scelta_punti::Agente), int(Scelta_punti::Cliente), 0, 0};
        Livelli_raggruppamento livelli(2, Campi_somme_punti());
        Tratto misura_ours;
        if (!Somma_punti_periodo(tp, tc, r, QDate(2025, 1, 1), QDate(2025, 12, 31), true, livelli, nullptr))
            return 1;
        misura_ours.ferma();
        const double ours = misura_ours.secondiTratto();
        const FileCallCounts c_ours = misura_ours.chiamate();
        Tratto misura_ref;
        const long lette = giroDiretto(a);
        misura_ref.ferma();
        const double ref = misura_ref.secondiTratto();
        const FileCallCounts c_ref = misura_ref.chiamate();
        std::printf("punti_clienti: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f lines=%ld rows=%zu%s\n", ours, ref,
                    ref > 0 ? ours / ref : 0, peakMb(), lette, livelli.Tutte().size(),
                    (campiChiamate(c_ours, c_ref, double(lette)) + campiTratti(misura_ours, misura_ref, double(lette)))
                        .c_str());

        // The spread: every line of the year over the 160 defect-cause rows.
        const QString d = Segnaposto_difetto(), c = Segnaposto_causa();
        Livelli_raggruppamento resi(2, {"QTAFAT", "QTAFATRES", "IMPFAT", "IMPFATRES"}), per_riga = resi;
        Liste_difetti liste;
        Resi(resi, liste);
        per_riga = resi;
        auto t = Orologio::now();
        Vendite_resi somme;
        for (long i = 0; i < righe; ++i) {
            somme.Aggiungi(d, double(i % 4 + 1), 12.5);
            somme.Aggiungi(d + c, double(i % 4 + 1), 12.5);
        }
        somme.Distribuisci(liste, resi, 0, 2);
        const double ours_d = secondi(t);
        t = Orologio::now();
        for (long i = 0; i < righe; ++i) {
            Vendite_resi una;
            una.Aggiungi(d, double(i % 4 + 1), 12.5);
            una.Aggiungi(d + c, double(i % 4 + 1), 12.5);
            una.Distribuisci(liste, per_riga, 0, 2);
        }
        const double ref_d = secondi(t);
        const double a1 = resi.Tutte().begin()->second.somme[0], a2 = per_riga.Tutte().begin()->second.somme[0];
        if (a1 != a2)
            return 1;
        std::printf("distribuzione_resi: ours=%.3f ref=%.3f ratio=%.3f peak_mb=%.1f lines=%ld rows=%zu\n", ours_d,
                    ref_d, ref_d > 0 ? ours_d / ref_d : 0, peakMb(), righe, resi.Tutte().size());

        // The whole returns statistic by article, defect and cause.
        const Tabelle_resi tr{&a.t("CLIENTI"),  &a.t("ARTICOLI"), &a.t("FORNITOR"), &a.t("AGENTI"),  &a.t("VETTORI"),
                              &a.t("ZONE"),     &a.t("TAB_REG"),  &a.t("TAB_PRV"),  &a.t("TAB_ISO"), &a.t("TIPOSTAT"),
                              &a.t("TIPOSTMA"), &a.t("TIPOPROD"), &a.t("GRUPPI"),   &a.t("CLASSI"),  &a.t("RESIDIF"),
                              &a.t("RESICAU"),  &a.t("CAUSAMAG")};
        for (Tabella *x : {tr.clienti, tr.articoli, tr.residif, tr.resicau})
            x->SetOrder(1);
        Richiesta_resi rr;
        rr.scelte = {int(Scelta_resi::Prodotto), int(Scelta_resi::Difetto), int(Scelta_resi::Causa), 0};
        Stato_resi stato(3);
        Tratto misura_ours_r;
        if (!Somma_resi_anno({&a.t("RESIMOV"), &a.t("FATTURE"), &a.t("FATMOV")}, tr, rr, QDate(2025, 1, 1),
                             QDate(2025, 12, 31), stato, nullptr))
            return 1;
        misura_ours_r.ferma();
        const double ours_r = misura_ours_r.secondiTratto();
        const FileCallCounts c_ours_r = misura_ours_r.chiamate();
        Tratto misura_ref_r;
        const long lette_r = giroResi(a);
        misura_ref_r.ferma();
        const double ref_r = misura_ref_r.secondiTratto();
        const FileCallCounts c_ref_r = misura_ref_r.chiamate();
        std::printf("statistica_resi: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f lines=%ld rows=%zu%s\n", ours_r, ref_r,
                    ref_r > 0 ? ours_r / ref_r : 0, peakMb(), lette_r, stato.righe.Tutte().size(),
                    (campiChiamate(c_ours_r, c_ref_r, double(lette_r)) +
                     campiTratti(misura_ours_r, misura_ref_r, double(lette_r)))
                        .c_str());
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
