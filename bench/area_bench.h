#pragma once
// The installation and company "BENCH" the table benchmarks work in.

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/schema/installation.h"
#include "lib/schema/schema.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace vorn::bench {

// Creates an installation in radice/vorn from the schema folder and the
// company's years (folders in anni, in the order given), and makes the last
// year the current area. False, with the reason on stderr, on failure.
inline bool creaAreaBench(const std::filesystem::path &schema, const std::filesystem::path &radice,
                          const std::vector<int> &anni_ditta, std::vector<std::filesystem::path> &anni,
                          std::vector<TableSchema> *tabelle_lette = nullptr)
{
    auto q = [](const std::filesystem::path &p) { return QString::fromStdString(p.string()); };
    std::vector<TableSchema> tabelle;
    QString errore;
    const std::filesystem::path home = radice / "vorn";
    if (!readSchemaFolder(schema, tabelle, &errore) || !createInstallation(tabelle, home, {}, &errore)) {
        std::fprintf(stderr, "%s\n", qPrintable(errore));
        return false;
    }
    const InstallAreas aree = readInstallAreas(home);
    if (!createCompany(tabelle, aree, QStringLiteral("BENCH"), anni_ditta, &anni, &errore) || anni.empty()) {
        std::fprintf(stderr, "%s\n", qPrintable(errore));
        return false;
    }
    Sessione_corrente().Cartella_programma = q(home);
    Aree_lavoro a;
    a.dati = q(aree.data);
    a.comune1 = q(aree.common1);
    a.comune2 = q(aree.common2);
    Sessione_corrente().Imposta_aree_lavoro(a);
    Sessione_corrente().Imposta_area_corrente(q(anni.back()), q(anni.back().parent_path()));
    if (tabelle_lette)
        *tabelle_lette = std::move(tabelle);
    return true;
}

// Fills a table of the current area: the records written without indexes,
// then the table's indexes built once.
inline bool generaTabella(const QString &nome, uint32_t quanti, const std::function<void(Tabella &, uint32_t)> &scrivi)
{
    Tabella tabm2(QStringLiteral("TABM2"));
    {
        Tabella t(nome);
        if (!Apri_archivi(true, {&t}, {}, tabm2, false))
            return false;
        for (uint32_t i = 0; i < quanti; ++i) {
            t.AppendBlank();
            scrivi(t, i);
        }
        t.Close();
    }
    Tabella x(nome);
    if (!Apri_archivi(true, {&x}, {}, tabm2, true))
        return false;
    x.Reindex();
    x.Close();
    return true;
}

// Tables of the current area opened shared through the catalogue, found by
// name; a table that does not open ends the benchmark.
struct Tabelle_bench
{
    Tabella catalogo{QStringLiteral("TABM2")};
    std::vector<std::unique_ptr<Tabella>> tabelle;

    void Apri(const std::vector<const char *> &nomi)
    {
        std::vector<Tabella *> da_aprire;
        for (const char *n : nomi) {
            tabelle.push_back(std::make_unique<Tabella>(QString::fromLatin1(n)));
            da_aprire.push_back(tabelle.back().get());
        }
        if (!Apri_archivi(false, da_aprire, {}, catalogo, true))
            std::exit(1);
    }
    Tabella &t(const char *nome)
    {
        for (const auto &x : tabelle)
            if (x->Nome() == QLatin1String(nome))
                return *x;
        std::exit(1);
    }
};

} // namespace vorn::bench
