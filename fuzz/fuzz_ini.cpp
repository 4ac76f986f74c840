// Ini files: read, and what is written reads back the same.
#include "fuzz/fuzz_target.h"

#include "platform/ini/ini_file.h"

// Loads the input as an ini file, adds one known entry, saves a copy and demands that the copy
// match the object in memory in sections, keys and values. Input that does not load ends the run
// quietly; after that, each failure or difference is reported.
VORN_FUZZ_TARGET(ini)
{
    namespace fs = std::filesystem;
    const fs::path folder = vorn::fuzz::workFolder() / "ini";
    fs::create_directories(folder);
    vorn::fuzz::writeFile(folder / "PROVA.INI", std::string_view(reinterpret_cast<const char *>(data), size));
    vorn::IniFile ini;
    if (!ini.load(folder / "PROVA.INI"))
        return 0;
    ini.writeString(QStringLiteral("VORN"), QStringLiteral("CHIAVE"), QStringLiteral("valore"));
    if (!ini.saveAs(folder / "COPIA.INI"))
        vorn::fuzz::fail("saveAs");
    vorn::IniFile copy;
    if (!copy.load(folder / "COPIA.INI"))
        vorn::fuzz::fail("reload");
    if (copy.sections() != ini.sections())
        vorn::fuzz::fail("sections differ after a round trip");
    // Names are compared before values, so a lost or reordered key is reported as such and not as
    // a wrong value.
    for (const QString &section : ini.sections()) {
        if (copy.keys(section) != ini.keys(section))
            vorn::fuzz::fail("keys differ after a round trip");
        for (const QString &key : ini.keys(section))
            if (copy.readString(section, key) != ini.readString(section, key))
                vorn::fuzz::fail("a value differs after a round trip");
    }
    // Written in capitals and looked up in lower case: names must match whatever their case.
    if (copy.readString(QStringLiteral("vorn"), QStringLiteral("chiave")) != QStringLiteral("valore"))
        vorn::fuzz::fail("a written value does not read back");
    return 0;
}
