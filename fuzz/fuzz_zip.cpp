// Restore of an archive over an area: all or nothing, never outside it.
#include "fuzz/fuzz_target.h"

#include "platform/zip/zip_archive.h"

#include <map>

namespace {

namespace fs = std::filesystem;

// Maps each path below folder to its bytes, and each entry that is not a regular file to a fixed
// marker. Comparing two maps thus shows files added, removed or changed, and empty folders as
// well.
std::map<std::string, std::string> snapshot(const fs::path &folder)
{
    std::map<std::string, std::string> files;
    for (const auto &e : fs::recursive_directory_iterator(folder))
        files[fs::relative(e.path(), folder).string()] =
            e.is_regular_file() ? vorn::fuzz::readFile(e.path()) : std::string("<cartella>");
    return files;
}

} // namespace

VORN_FUZZ_TARGET(zip)
{
    const fs::path root = vorn::fuzz::workFolder() / "zip", area = root / "area", archive = root / "copia.zip";
    // A successful restore leaves its files behind, so the whole tree is built again for each
    // input.
    fs::remove_all(root);
    fs::create_directories(area / "SOTTO");
    vorn::fuzz::writeFile(area / "ARTICOLI.DBF", "vecchio");
    vorn::fuzz::writeFile(area / "SOTTO" / "DENTRO.DBF", "dentro");
    vorn::fuzz::writeFile(archive, std::string_view(reinterpret_cast<const char *>(data), size));
    const auto before = snapshot(area);
    QString error;
    if (!vorn::zip::extractFlat(archive, area, {}, nullptr, &error)) {
        if (error.isEmpty())
            vorn::fuzz::fail("a failed restore without a message");
        if (snapshot(area) != before)
            vorn::fuzz::fail("a failed restore changed the area");
    } else {
        // ARTICOLI.DBF may rightly be replaced by a restore, so only the file in the subfolder is
        // checked: an entry named SOTTO must not take the folder's place.
        if (vorn::fuzz::readFile(area / "SOTTO" / "DENTRO.DBF") != "dentro")
            vorn::fuzz::fail("a restore replaced a folder");
        for (const auto &e : fs::directory_iterator(area))
            if (e.path().filename().string().rfind(".ripristino", 0) == 0)
                vorn::fuzz::fail("a staging folder was left");
    }
    // Root held just the area and the archive, so any other entry came from the restore.
    for (const auto &e : fs::directory_iterator(root))
        if (e.path() != area && e.path() != archive)
            vorn::fuzz::fail("a restore wrote outside the area");
    return 0;
}
