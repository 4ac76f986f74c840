// Article lines from a terminal file or the clipboard: the first part of
// the input is the terminal's settings file (empty: the clipboard's), the
// rest the lines.
#include "fuzz/fuzz_target.h"

#include "lib/anagrafiche/articoli_terminale.h"

#include <QStringList>

VORN_FUZZ_TARGET(terminal)
{
    namespace fs = std::filesystem;
    const fs::path folder = vorn::fuzz::workFolder() / "terminal";
    fs::create_directories(folder);
    const auto [settings, lines] = vorn::fuzz::splitInput(data, size);
    vorn::Impostazioni_terminale imp = vorn::Impostazioni_appunti();
    if (!settings.empty()) {
        vorn::fuzz::writeFile(folder / "T01_IMPORT.INI", settings);
        imp = vorn::Leggi_impostazioni_terminale(QString::fromStdString((folder / "T01_IMPORT.INI").string()));
        (void)vorn::Controlla_impostazioni_terminale(imp);
    }
    const QString text = QString::fromLatin1(lines.data(), qsizetype(lines.size()));
    for (const QString &line : text.split(QLatin1Char('\n')))
        (void)vorn::Dividi_riga_terminale(imp, line);
    return 0;
}
