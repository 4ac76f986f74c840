// Collections through their posting (Registra_incassi) and the balances
// rebuild (Ripristina_saldi).
//
//   bench_incassi [documents] [years] [invoices per year] [folder]
//
// The areas are generated from schema/ in a temporary folder (or the folder
// given, emptied first). The references are the floor: for the posting, the
// same field writes (FATTURE INCASSO, DATAINCEC and CODAGE, the FATEST row,
// the CLSTOFAT TOTINC) made directly through the engine without checks,
// locks and the posting journal, over documents spread on 3 year folders;
// for the rebuild, the same rows read from every year's FATTURE through the
// engine and appended into a new table. Lines:
//   incassi_registra: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> documents=<n>
//   saldi_ripristino: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> years=<n> invoices=<n>
//   incassi_data: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> years=<n> invoices=<n> rows=<n>
// each followed by calls_ours=<n> calls_ref=<n> calls_ratio=<r> kinds_ours=<r/w/l/s/o/y> kinds_ref=<...>
// (file-layer system calls per document, per rebuilt row, per listed row).
// incassi_data is the list of documents by collection date grouped by agent
// with its footers (sums and the commission ratio) over the rebuild's years,
// half of the invoices collected, against the floor of an engine walk of
// every year's FATTURE with the same figures and a sort.

#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/incassi/incassi.h"
#include "lib/incassi/incassi_per_data.h"
#include "lib/incassi/ripristino_saldi.h"
#include "misure.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <tuple>
#include <vector>

#ifndef VORN_SCHEMA_DIR
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using namespace vorn::bench;

namespace {

constexpr int kUltimo = 2025;

struct Anno_area
{
    Tabella catalogo{QStringLiteral("TABM2")}, fatture{QStringLiteral("FATTURE")}, clienti{QStringLiteral("CLIENTI")},
        causamag{QStringLiteral("CAUSAMAG")}, agenti{QStringLiteral("AGENTI")};
};

// The company of the given years with customer 1/7, a causal on turnover
// series 1 and n invoices of 100,00 + k cents in every year folder; the
// turnover rows of each year. With incassate every second invoice is
// collected whole 30 days later, with agent 1, merchandise and commission.
// The session on the last year.
bool creaArea(const fs::path &radice, int anni, long fatture, bool incassate = false)
{
    std::vector<int> elenco;
    for (int a = kUltimo - anni + 1; a <= kUltimo; ++a)
        elenco.push_back(a);
    std::vector<fs::path> cartelle;
    if (!creaAreaBench(VORN_SCHEMA_DIR, radice, elenco, cartelle))
        return false;
    Sessione &s = Sessione_corrente();
    s.Anno_lavoro = kUltimo;
    s.Data_inizio_esercizio = QStringLiteral("01.01.%1").arg(kUltimo);
    s.Data_fine_esercizio = QStringLiteral("31.12.%1").arg(kUltimo);
    Tabella cat(QStringLiteral("TABM2")), clstofat(QStringLiteral("CLSTOFAT"));
    if (!Apri_archivi(false, {&clstofat}, {}, cat, true))
        return false;
    for (size_t i = 0; i < cartelle.size(); ++i) {
        Anno_area a;
        if (!Apri_archivi(false, {&a.fatture, &a.clienti, &a.causamag, &a.agenti}, {}, a.catalogo, true,
                          QString::fromStdString(cartelle[i].string())))
            return false;
        const int anno = elenco[i];
        a.clienti.AppendBlank();
        a.clienti.ReplaceDouble("MMCC", 1);
        a.clienti.ReplaceDouble("SSSS", 7);
        a.clienti.ReplaceString("RAG_SOC", QStringLiteral("ROSSI SPA"));
        a.clienti.Commit();
        a.agenti.AppendBlank();
        a.agenti.ReplaceDouble("CODICE", 1);
        a.agenti.ReplaceString("NOMINATIVO", QStringLiteral("VERDI MARIO"));
        a.agenti.Commit();
        a.causamag.AppendBlank();
        a.causamag.ReplaceString("DESC", QStringLiteral("FATTURA"));
        a.causamag.ReplaceString("TIPO", QStringLiteral("F"));
        a.causamag.ReplaceString("FATTURATO1", QStringLiteral("S"));
        a.causamag.Commit();
        clstofat.AppendBlank();
        clstofat.ReplaceDouble("MMCC", 1);
        clstofat.ReplaceDouble("SSSS", 7);
        clstofat.ReplaceDouble("ANNO", anno);
        clstofat.Commit();
        for (long n = 1; n <= fatture; ++n) {
            a.fatture.AppendBlank();
            a.fatture.ReplaceDouble("NUMERO", double(n));
            a.fatture.ReplaceDate("DATA", QDate(anno, 1, 1).addDays(int(n % 360)));
            a.fatture.ReplaceDouble("CODCAUSA", 1);
            a.fatture.ReplaceString("TIPO_CAUSA", QStringLiteral("F"));
            a.fatture.ReplaceDouble("MMCC", 1);
            a.fatture.ReplaceDouble("SSSS", 7);
            a.fatture.ReplaceString("SIGLA", QStringLiteral("AB"));
            const double tgen = 100 + double(n % 100) / 100;
            a.fatture.ReplaceDouble("TGEN", tgen);
            if (incassate && n % 2 == 0) {
                a.fatture.ReplaceDouble("INCASSO", tgen);
                a.fatture.ReplaceDate("DATAINCEC", QDate(anno, 1, 1).addDays(int(n % 360) + 30));
                a.fatture.ReplaceDouble("CODAGE", 1);
                a.fatture.ReplaceDouble("TMERA", 80);
                a.fatture.ReplaceDouble("TPROV", double(n % 7));
            }
            a.fatture.Commit();
        }
        for (Tabella *t : {&a.fatture, &a.clienti, &a.causamag, &a.agenti})
            t->Unlock(0);
    }
    clstofat.Unlock(0);
    return true;
}

// The floor of the posting: every selected document's fields written
// straight through the engine.
void registraDiretto(long documenti)
{
    Tabella cat(QStringLiteral("TABM2")), fatest(QStringLiteral("FATEST")), clstofat(QStringLiteral("CLSTOFAT"));
    Apri_archivi(false, {&fatest, &clstofat}, {}, cat, true);
    std::vector<std::unique_ptr<Anno_area>> anni;
    for (const int anno : {kUltimo - 2, kUltimo - 1, kUltimo}) {
        auto a = std::make_unique<Anno_area>();
        QString cartella;
        Area_anno(anno, cartella, nullptr, false);
        Apri_archivi(false, {&a->fatture}, {}, a->catalogo, true, cartella);
        anni.push_back(std::move(a));
    }
    for (long i = 0; i < documenti; ++i) {
        Anno_area &a = *anni[size_t(i % 3)];
        Tabella &f = a.fatture;
        f.Rlock(uint32_t(i / 3 + 1));
        f.Go(uint32_t(i / 3 + 1));
        const double totale = f.GetDouble("TGEN");
        f.ReplaceDouble("INCASSO", totale);
        f.ReplaceDate("DATAINCEC", f.GetDate("DATA"));
        f.ReplaceDouble("CODAGE", 0);
        f.Commit();
        f.Unlock(0);
        fatest.AppendBlank();
        for (const char *c : {"NUMERO", "CODCAUSA", "MMCC", "SSSS", "TGEN"})
            fatest.ReplaceDouble(c, f.GetDouble(c));
        fatest.ReplaceDate("DATA", f.GetDate("DATA"));
        fatest.ReplaceDouble("TINC", totale);
        fatest.ReplaceString("TIPO", QStringLiteral("F"));
        fatest.Commit();
        fatest.Unlock(0);
        clstofat.SetOrder(1);
        clstofat.Seek(QStringLiteral("   1   7") + QString::number(f.GetDate("DATA").year()));
        clstofat.Rlock(clstofat.RecNo());
        clstofat.ReplaceDouble("TOTINC", clstofat.GetDouble("TOTINC") + totale);
        clstofat.Commit();
        clstofat.Unlock(0);
    }
}

// The floor of the rebuild: the headers read from every year and appended
// into a new table of FATEST's fields.
long ripristinoDiretto(int anni)
{
    Tabella nuova;
    const QString file = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("_RIFEST.DBF"));
    nuova.CreateNew(file.toStdString());
    for (const auto &[n, t, w, d] : std::vector<std::tuple<const char *, char, int, int>>{{"NUMERO", 'N', 6, 0},
                                                                                          {"DATA", 'D', 8, 0},
                                                                                          {"CODCAUSA", 'N', 3, 0},
                                                                                          {"TIPO", 'C', 1, 0},
                                                                                          {"MMCC", 'N', 4, 0},
                                                                                          {"SSSS", 'N', 4, 0},
                                                                                          {"TGEN", 'N', 15, 2},
                                                                                          {"TACC", 'N', 15, 2},
                                                                                          {"TINC", 'N', 15, 2},
                                                                                          {"DATAINC", 'D', 8, 0},
                                                                                          {"CODAGE", 'N', 4, 0},
                                                                                          {"SIGLA", 'C', 3, 0}})
        nuova.CreateField(QString::fromLatin1(n), t, w, d);
    nuova.CreateExec();
    TableOpenOptions esclusiva;
    esclusiva.exclusive = true;
    nuova.Open(file.toStdString(), {}, esclusiva);
    long righe = 0;
    for (int anno = kUltimo - anni + 1; anno <= kUltimo; ++anno) {
        Anno_area a;
        QString cartella;
        Area_anno(anno, cartella, nullptr, false);
        Apri_archivi(false, {&a.fatture}, {}, a.catalogo, true, cartella);
        a.fatture.SetOrder(0);
        for (a.fatture.GoTop(); !a.fatture.Eof(); a.fatture.Skip(1)) {
            nuova.AppendBlank();
            for (const char *c : {"NUMERO", "CODCAUSA", "MMCC", "SSSS", "TGEN", "CODAGE"})
                nuova.ReplaceDouble(c, a.fatture.GetDouble(c));
            nuova.ReplaceDouble("TACC", a.fatture.GetDouble("ACCONTO"));
            nuova.ReplaceDouble("TINC", a.fatture.GetDouble("INCASSO"));
            nuova.ReplaceDate("DATA", a.fatture.GetDate("DATA"));
            nuova.ReplaceDate("DATAINC", a.fatture.GetDate("DATAINCEC"));
            nuova.ReplaceString("TIPO", a.fatture.GetTrimString("TIPO_CAUSA"));
            nuova.ReplaceString("SIGLA", a.fatture.GetTrimString("SIGLA"));
            nuova.Commit();
            ++righe;
        }
    }
    nuova.Close();
    return righe;
}

// The floor of the list by collection date: every year's FATTURE walked
// through the engine, the collected ones with their figures, sorted by
// collection date; the sums and the ratio over them.
long perDataDiretto(int anni, double &tgen)
{
    struct Riga
    {
        qint64 incasso, data;
        int numero;
        double tgen, tmera, tprov, media;
        int giorni;
    };
    std::vector<Riga> righe;
    for (int anno = kUltimo - anni + 1; anno <= kUltimo; ++anno) {
        Anno_area a;
        QString cartella;
        Area_anno(anno, cartella, nullptr, false);
        Apri_archivi(false, {&a.fatture}, {}, a.catalogo, true, cartella);
        a.fatture.SetOrder(0);
        for (a.fatture.GoTop(); !a.fatture.Eof(); a.fatture.Skip(1)) {
            const double t = a.fatture.GetDouble("TGEN");
            if (t <= 0 || t != std::abs(a.fatture.GetDouble("INCASSO")))
                continue;
            const QDate d = a.fatture.GetDate("DATA"), i = a.fatture.GetDate("DATAINCEC");
            const double tmera = a.fatture.GetDouble("TMERA"), tprov = a.fatture.GetDouble("TPROV");
            righe.push_back({i.isValid() ? i.toJulianDay() : 0, d.toJulianDay(), int(a.fatture.GetLong("NUMERO")), t,
                             tmera, tprov, Provvigione_media_documento(tprov, tmera, false), Giorni_incasso(d, i)});
        }
    }
    std::sort(righe.begin(), righe.end(), [](const Riga &x, const Riga &y) {
        return std::tie(x.incasso, x.data, x.numero) < std::tie(y.incasso, y.data, y.numero);
    });
    double tmera = 0, tprov = 0;
    tgen = 0;
    for (const Riga &r : righe) {
        tgen += r.tgen;
        tmera += r.tmera;
        tprov += r.tprov;
    }
    (void)Provvigione_media_somme(tprov, tmera);
    return long(righe.size());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    ui::ScriptedServices servizi;
    const long documenti = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 500;
    const int anni = argc > 2 ? int(std::strtol(argv[2], nullptr, 10)) : 8;
    const long fatture = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 20000;
    if (documenti <= 0 || anni < 3 || anni > 20 || fatture * 3 < documenti || fatture > 999999) {
        std::fprintf(stderr, "uso: bench_incassi [documenti] [anni, da 3] [fatture per anno] [cartella]\n");
        return 2;
    }
    QTemporaryDir temporanea;
    fs::path radice = argc > 4 ? fs::path(argv[4]) : fs::path(temporanea.path().toStdString());
    if (argc > 4) {
        std::error_code ec;
        fs::remove_all(radice, ec);
        fs::create_directories(radice, ec);
    }
    try {
        // The posting: documents of the last three years, each collected whole.
        const long per_anno = (documenti + 2) / 3;
        double registra = 0, registra_rif = 0;
        FileCallCounts c_registra, c_registra_rif;
        {
            if (!creaArea(radice / "incassi", 3, per_anno))
                return 1;
            Archivi_incassi archivi;
            Tabella lavoro;
            if (!archivi.Apri() || !Apri_lavoro_incassi(lavoro))
                return 1;
            Totali_incassi totali;
            if (Seleziona_incassi(archivi, lavoro, {.fatest = true}, totali, nullptr) < documenti)
                return 1;
            long presi = 0;
            for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1)) {
                lavoro.ReplaceDouble("IMPORTO", presi++ < documenti ? lavoro.GetDouble("SALDO") : 0.0);
                lavoro.Commit();
            }
            const auto t = Orologio::now();
            const auto c = fileCallCounts();
            if (!Registra_incassi(archivi, lavoro, Tipo_incassi::Da_incassare, true, {}, nullptr)) {
                std::fprintf(stderr, "%s\n", qPrintable(servizi.prompts.texts().join(u'|')));
                return 1;
            }
            registra = secondi(t);
            c_registra = chiamateDa(c);
        }
        {
            if (!creaArea(radice / "incassi_motore", 3, per_anno))
                return 1;
            const auto t = Orologio::now();
            const auto c = fileCallCounts();
            registraDiretto(documenti);
            registra_rif = secondi(t);
            c_registra_rif = chiamateDa(c);
        }
        std::printf("incassi_registra: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f documents=%ld%s\n", registra,
                    registra_rif, registra / registra_rif, peakMb(), documenti,
                    campiChiamate(c_registra, c_registra_rif, double(documenti)).c_str());
        std::fflush(stdout);

        // The rebuild of every year, against the same rows appended directly.
        if (!creaArea(radice / "saldi", anni, fatture, true))
            return 1;
        auto t = Orologio::now();
        auto c = fileCallCounts();
        const int scritte = Ripristina_saldi(0, nullptr);
        const double ripristino = secondi(t);
        const FileCallCounts c_ripristino = chiamateDa(c);
        if (scritte != anni * fatture) {
            std::fprintf(stderr, "%d %s\n", scritte, qPrintable(servizi.prompts.texts().join(u'|')));
            return 1;
        }
        t = Orologio::now();
        c = fileCallCounts();
        if (ripristinoDiretto(anni) != scritte)
            return 1;
        const double ripristino_rif = secondi(t);
        const FileCallCounts c_ripristino_rif = chiamateDa(c);
        std::printf("saldi_ripristino: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f years=%d invoices=%ld%s\n",
                    ripristino, ripristino_rif, ripristino / ripristino_rif, peakMb(), anni, fatture,
                    campiChiamate(c_ripristino, c_ripristino_rif, double(scritte)).c_str());
        std::fflush(stdout);

        // The list by collection date over the same years, grouped by agent.
        t = Orologio::now();
        c = fileCallCounts();
        std::vector<Riga_incasso_data> elenco;
        if (Seleziona_incassi_per_data({.tipo_lista = 1}, kUltimo, elenco).stato != Esito_incassi_data::Fatto) {
            std::fprintf(stderr, "%s\n", qPrintable(servizi.prompts.texts().join(u'|')));
            return 1;
        }
        double somma = 0, merce = 0, provvigioni = 0;
        for (const Riga_incasso_data &r : elenco) {
            somma += r.tgen;
            merce += r.tmera;
            provvigioni += r.tprov;
        }
        (void)Provvigione_media_somme(provvigioni, merce);
        const double per_data = secondi(t);
        const FileCallCounts c_per_data = chiamateDa(c);
        t = Orologio::now();
        c = fileCallCounts();
        double somma_rif = 0;
        const long righe_rif = perDataDiretto(anni, somma_rif);
        const double per_data_rif = secondi(t);
        const FileCallCounts c_per_data_rif = chiamateDa(c);
        if (righe_rif != long(elenco.size()) || std::abs(somma - somma_rif) > 0.005) {
            std::fprintf(stderr, "incassi_data: %ld/%zu righe, %.2f/%.2f\n", righe_rif, elenco.size(), somma_rif,
                         somma);
            return 1;
        }
        std::printf("incassi_data: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f years=%d invoices=%ld rows=%zu%s\n",
                    per_data, per_data_rif, per_data / per_data_rif, peakMb(), anni, fatture, elenco.size(),
                    campiChiamate(c_per_data, c_per_data_rif, double(elenco.size())).c_str());
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
