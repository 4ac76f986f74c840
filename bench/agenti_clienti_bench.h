#pragma once
// The agents ("AGENTE 0001" ..., code = record number) and customers
// ("CLIENTE 00000" ..., accounts 1/1 on, a thousand a ledger) of the
// commission benchmarks, and the root folder of a benchmark's area: the
// folder given at argument pos (emptied first) or the temporary one.

#include "lib/archivi/archivi.h"

#include <QTemporaryDir>

#include <filesystem>

namespace vorn::bench {

inline void riempiAgentiClienti(Tabella &age, Tabella &cli, int agenti, long clienti)
{
    for (int a = 1; a <= agenti; ++a) {
        age.AppendBlank();
        age.ReplaceString("NOMINATIVO", QStringLiteral("AGENTE %1").arg(a, 4, 10, QLatin1Char('0')));
        age.ReplaceDouble("CODICE", a);
        age.Commit();
    }
    for (long k = 0; k < clienti; ++k) {
        cli.AppendBlank();
        cli.ReplaceDouble("MMCC", 1 + double(k / 1000));
        cli.ReplaceDouble("SSSS", 1 + double(k % 1000));
        cli.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE %1").arg(k, 5, 10, QLatin1Char('0')));
        cli.Commit();
    }
}

inline std::filesystem::path radiceBench(int argc, char **argv, int pos, const QTemporaryDir &temporanea)
{
    if (argc <= pos)
        return temporanea.path().toStdString();
    const std::filesystem::path radice(argv[pos]);
    std::error_code ec;
    std::filesystem::remove_all(radice, ec);
    std::filesystem::create_directories(radice, ec);
    return radice;
}

} // namespace vorn::bench
