#pragma once
// The demo company's working area of a year as the session's current one.

#include "lib/archivi/sessione.h"
#include "lib/schema/installation.h"

#include <QString>

#include <filesystem>
#include <string>

namespace vorn::test {

// home: the demo's program folder. The area's folder back.
inline std::filesystem::path Sessione_demo(const std::filesystem::path &home, int anno)
{
    auto testo = [](const std::filesystem::path &x) { return QString::fromStdString(x.string()); };
    const InstallAreas areas = readInstallAreas(home);
    const std::filesystem::path ditta = areas.data / "BELLINI", cartella = ditta / std::to_string(anno);
    Sessione_corrente().Cartella_programma = testo(home);
    Aree_lavoro a;
    a.dati = testo(areas.data);
    a.comune1 = testo(areas.common1);
    a.comune2 = testo(areas.common2);
    a.modelli = testo(areas.models);
    Sessione_corrente().Imposta_aree_lavoro(a);
    Sessione_corrente().Imposta_area_corrente(testo(cartella), testo(ditta));
    Sessione_corrente().Anno_lavoro = anno;
    return cartella;
}

} // namespace vorn::test
