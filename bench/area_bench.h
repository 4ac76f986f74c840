#pragma once
// The installation and company "BENCH" the table benchmarks work in.

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/schema/installation.h"
#include "lib/schema/schema.h"

#include <cstdint>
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

// A table of a year's folder, opened by its name; the benchmark ends when it cannot.
inline Tabella &apertaBench(Tabella &t, const std::filesystem::path &cartella)
{
    if (!Apri_file_tabella(t, false, t.Nome() + QStringLiteral(".DBF"), {}, QString::fromStdString(cartella.string()),
                           true))
        std::exit(1);
    return t;
}

// Numbers of a linear congruential sequence: the same from the same seed,
// so that every run writes the same data.
class Caso_bench
{
public:
    explicit Caso_bench(uint64_t seme) : m_seme(seme) {}
    uint64_t operator()()
    {
        m_seme = m_seme * 6364136223846793005ULL + 1442695040888963407ULL;
        return m_seme >> 33;
    }

private:
    uint64_t m_seme;
};

// The causals 1 invoice ("F") and 2 credit note ("N") that count in the
// turnover; with giacenza their stock signs ("-", "+") too.
inline void causaliFatturatoBench(Tabella &cau, bool giacenza = false)
{
    for (const char *tipo : {"F", "N"}) {
        cau.AppendBlank();
        cau.ReplaceString("TIPO", QLatin1String(tipo));
        cau.ReplaceString("FATTURATO1", QStringLiteral("S"));
        if (giacenza)
            cau.ReplaceString("GIACENZA", QLatin1String(*tipo == 'F' ? "-" : "+"));
        cau.ReplaceDouble("CODICE", double(cau.RecNo()));
        cau.Commit();
    }
}

} // namespace vorn::bench
