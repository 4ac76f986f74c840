// The sell-out extract's statements (Catena_sellout: the brewery's and the
// competing articles, the counted causals, the customers, the invoice lines
// grouped by day, customer and article) over a year of invoice lines, run
// as the form runs them (the lines summed while read); against native
// SQLite running the grouped statements on the same rows, loaded
// beforehand and not timed. The area is generated
// from schema/ in a temporary folder: 2,000 articles, a third of them the
// brewery's and a third competing, 500 customers, one line in ten of a
// credit note.
//
//   bench_estratto_sellout [invoice lines]
//
// Line:
//   estratto_sellout: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> rows=<n> lines=<n>
//     ours_peak_mb=<MB> ours_calls_per_line=<n> ref_peak_mb=<MB> ref_calls_per_line=<n>

#include "area_bench.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/sql/catena_sql.h"
#include "lib/statistiche/fatturati/estratto_sellout.h"
#include "misure.h"
#include "nativo_bench.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/scripted_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#ifndef VORN_SCHEMA_DIR
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;

namespace {

constexpr int kArticoli = 2000, kClienti = 500;

QString codice(long n)
{
    return QStringLiteral("ART%1").arg(n % kArticoli, 5, 10, QLatin1Char('0'));
}

void dati(long righe)
{
    const auto genera = [](const char *nome, uint32_t quanti, const std::function<void(Tabella &, uint32_t)> &f) {
        if (!bench::generaTabella(QString::fromLatin1(nome), quanti, f))
            std::exit(1);
    };
    // 1 invoice, 2 credit note, 3 not counted.
    genera("CAUSAMAG", 3, [](Tabella &c, uint32_t i) {
        c.ReplaceString("TIPO", QLatin1String(i == 1 ? "N" : "F"));
        c.ReplaceString("FATTURATO1", QLatin1String(i == 2 ? "" : "S"));
        c.ReplaceDouble("CODICE", double(i + 1));
        c.Commit();
    });
    genera("ARTICOLI", kArticoli, [](Tabella &a, uint32_t i) {
        a.ReplaceString("CODICE", codice(i));
        a.ReplaceString("DESC", QStringLiteral("ARTICOLO %1").arg(i));
        a.ReplaceString("STATUSC", QLatin1String(i % 3 == 0 ? "BIR" : (i % 3 == 1 ? "CON" : "ALT")));
        a.ReplaceString("UNITA_MISU", QLatin1String(i % 2 ? "pz" : "FU"));
        a.ReplaceDouble("IMPPUNTO", i % 5 == 0 ? 0.0 : double(i % 30 + 1) / 3);
        a.Commit();
    });
    genera("CLIENTI", kClienti, [](Tabella &c, uint32_t i) {
        c.ReplaceDouble("MMCC", 1201);
        c.ReplaceDouble("SSSS", double(i + 1));
        c.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE %1").arg(i + 1));
        c.ReplaceString("COD_PARTIV", QStringLiteral("%1").arg(10000000000LL + i));
        c.ReplaceString("COD_FISCAL", QStringLiteral("CF%1").arg(i, 6, 10, QLatin1Char('0')));
        c.Commit();
    });
    bench::Caso_bench caso(7349);
    genera("FATMOV", uint32_t(righe), [&caso](Tabella &m, uint32_t n) {
        m.ReplaceDouble("NUMERO", double(n / 5 + 1));
        m.ReplaceDate("DATA", QDate(2025, 1, 2).addDays(int(caso() % 360)));
        m.ReplaceDouble("CODCAUSA", n % 10 == 9 ? 2 : (n % 10 == 8 ? 3 : 1));
        m.ReplaceString("TIPO", QLatin1String(n % 50 == 49 ? "V" : "A"));
        m.ReplaceString("ARTICOLO", codice(long(caso() % kArticoli)));
        m.ReplaceDouble("MMCC", 1201);
        m.ReplaceDouble("SSSS", double(1 + caso() % kClienti));
        m.ReplaceDouble("QTA", double(1 + caso() % 12));
        m.ReplaceDouble("IMPXFAT", double(10 + caso() % 5000) / 4);
        m.Commit();
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    ui::ScriptedServices servizi;
    const long righe = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000000;
    if (righe <= 0) {
        std::fprintf(stderr, "uso: bench_estratto_sellout [righe di fattura]\n");
        return 2;
    }
    QTemporaryDir temporanea;
    std::vector<fs::path> anni;
    if (!bench::creaAreaBench(VORN_SCHEMA_DIR, fs::path(temporanea.path().toStdString()), {2025}, anni))
        return 1;
    dati(righe);

    // Every table by its path, and its native name.
    std::map<QString, std::string> nomi;
    Tabelle_sellout t;
    const auto percorso = [&nomi](const char *n) {
        const QString nome = QString::fromLatin1(n);
        const QString p = Percorso_tabella_sql(Cerca_cartella_file(nome + QStringLiteral(".DBF")), nome);
        nomi.emplace(p, std::string("N_") + n);
        return p;
    };
    t.articoli = percorso("ARTICOLI");
    t.causali = percorso("CAUSAMAG");
    t.clienti = percorso("CLIENTI");
    t.fatture = percorso("FATMOV");
    t.cartella_lavoro = Sessione_corrente().Area_comune_2;
    std::map<QString, std::string> lavoro;
    for (const char *w : {"_ARTBIR", "_CAUBIR", "_CLIBIR", "_FATBIR"})
        lavoro.emplace(QLatin1Char('[') + QDir::cleanPath(t.cartella_lavoro) + QLatin1Char('/') + QLatin1String(w) +
                           QLatin1Char(']'),
                       std::string("W_") + w);
    Opzioni_sellout o;
    o.attivo = true;
    o.status_per = QStringLiteral("BIR");
    o.status_con = QStringLiteral("CON");
    const QDate da(2025, 1, 1), a(2025, 12, 31);

    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    {
        SqlConnection c;
        Prepara_connessione_archivi(c);
        if (!c.connect())
            return 1;
        for (const auto &[p, nome] : nomi)
            bench::copiaNativa(db, c, p, nome);
    }

    bench::Tratto nostro;
    Elimina_tabelle_sellout(t.cartella_lavoro);
    SqlConnection sql;
    Prepara_connessione_archivi(sql);
    Catena_sql k(sql);
    Catena_sellout(k, t, o, da, a);
    SqlRowSet rs;
    rs.setCompact(true); // as the form reads them
    if (k.Connetti_ed_esegui(rs) != Catena_sql::Esito::Fatto) {
        std::fprintf(stderr, "%s\n", qPrintable(k.Messaggio()));
        return 1;
    }
    nostro.ferma();
    double importo = 0;
    for (rs.first(); !rs.eof(); rs.next())
        importo += rs.getDouble("IMPPER");

    // Native SQLite runs the grouped statements (the lines not summed while read).
    Opzioni_sellout raggruppate = o;
    raggruppate.somme_in_lettura = false;
    Catena_sql kr(sql);
    Catena_sellout(kr, t, raggruppate, da, a);
    std::vector<std::pair<QString, std::vector<SqlValue>>> passi;
    for (int i = 0; i < kr.Numero(); ++i)
        if (!kr.Istruzione(i).isEmpty()) // the blank litres are mended in code
            passi.emplace_back(kr.Istruzione(i), kr.Valori(i));
    // The last one writes its rows into _FATBIR; they are read back from it.
    passi.emplace_back(QStringLiteral("SELECT * FROM ") + lavoro.rbegin()->first, std::vector<SqlValue>{});
    nomi.insert(lavoro.begin(), lavoro.end());
    bench::Tratto riferimento;
    bench::Esito_nativo nativo;
    if (!bench::eseguiNativi(db, passi, nomi, nativo))
        return 1;
    riferimento.ferma();
    const double importo_rif = nativo.totali.size() > 10 ? nativo.totali[10] : 0;
    if (nativo.righe != rs.recordCount() || std::fabs(importo_rif - importo) > 0.005 * double(nativo.righe + 1)) {
        std::fprintf(stderr, "risultati diversi: %ld/%d righe, %.2f/%.2f\n", nativo.righe, rs.recordCount(),
                     importo_rif, importo);
        return 1;
    }
    const double ours = nostro.secondiTratto(), ref = riferimento.secondiTratto();
    std::printf("estratto_sellout: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f rows=%d lines=%ld%s\n", ours, ref,
                ref > 0 ? ours / ref : 0, bench::peakMb(), rs.recordCount(), righe,
                bench::campiTratti(nostro, riferimento, double(righe)).c_str());
    sqlite3_close(db);
    Elimina_tabelle_sellout(t.cartella_lavoro);
    return 0;
}
