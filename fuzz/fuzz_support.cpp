/*
 * Gives the fuzz targets their common ground: a list of targets by name, one temporary folder per
 * process, small file helpers, and a sample table. Targets add themselves through registerTarget
 * while static objects are built, and targets() reads the list later. The work folder is made at
 * the first call of workFolder() and removed by an exit handler. A broken rule ends in fail(),
 * which aborts, so that handler does not run then.
 */
#include "fuzz/fuzz_target.h"

#include "platform/table/table.h"

#include <QApplication>
#include <QDate>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vorn::fuzz {

namespace {
std::vector<Target> &registry()
{
    // Built at first use, so a registration from another source file works whatever order the
    // static objects are initialised in.
    static std::vector<Target> r;
    return r;
}
} // namespace

bool registerTarget(const char *name, TargetFn run)
{
    registry().push_back({name, run});
    return true;
}

const std::vector<Target> &targets()
{
    return registry();
}

namespace {
fs::path &madeWorkFolder()
{
    static fs::path made;
    return made;
}

void removeWorkFolder()
{
    if (madeWorkFolder().empty())
        return;
    // The error code overload keeps a failed removal from throwing inside an exit handler.
    std::error_code ec;
    fs::remove_all(madeWorkFolder(), ec);
}
} // namespace

const fs::path &workFolder()
{
    static const fs::path folder = [] {
        // A crash, a timeout or a sanitizer report ends the process without
        // its atexit handlers: scripts/fuzz gives a folder of its own run and
        // removes it on every way out.
        const char *scratch = std::getenv("VORN_FUZZ_SCRATCH");
        const fs::path base = scratch && *scratch      ? fs::path(scratch)
                              : fs::exists("/dev/shm") ? fs::path("/dev/shm")
                                                       : fs::temp_directory_path();
        std::string tmpl = (base / "vorn-fuzz-XXXXXX").string();
        // mkdtemp replaces the six X in place, so tmpl holds the real name afterwards.
        if (!::mkdtemp(tmpl.data()))
            fail("cannot create the work folder");
        madeWorkFolder() = tmpl;
        // Registered after the static path in madeWorkFolder() is built, so at exit the handler
        // runs before that path is destroyed. The copy kept in workFolder() is finished later and
        // is already gone by then.
        std::atexit(removeWorkFolder);
        return madeWorkFolder();
    }();
    return folder;
}

void writeFile(const fs::path &file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out)
        fail("cannot write a work file");
}

std::string readFile(const fs::path &file)
{
    // A file that is missing or cannot be opened reads as an empty string, with no error.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void emptyFolder(const fs::path &folder)
{
    std::error_code ec;
    for (const auto &e : fs::directory_iterator(folder, ec))
        fs::remove_all(e.path(), ec);
}

std::pair<std::string_view, std::string_view> splitInput(const uint8_t *data, size_t size)
{
    const std::string_view all(reinterpret_cast<const char *>(data), size);
    if (size < 2)
        return {all, {}};
    // The declared length is cut to what follows the prefix: bytes 05 00 and then three more give
    // n = 3 and an empty second part.
    const size_t n = std::min<size_t>(size_t(data[0]) | size_t(data[1]) << 8, size - 2);
    return {all.substr(2, n), all.substr(2 + n)};
}

std::string joinInput(std::string_view first, std::string_view second)
{
    // The prefix holds 16 bits: splitInput gives the same parts back only when first is at most
    // 65535 bytes.
    std::string s;
    s += char(first.size() & 0xFF);
    s += char(first.size() >> 8 & 0xFF);
    s += first;
    s += second;
    return s;
}

void fail(const char *what)
{
    std::fprintf(stderr, "fuzz target: %s\n", what);
    std::abort();
}

TableOpenOptions readOnly()
{
    TableOpenOptions o;
    o.readOnly = true;
    return o;
}

void makeSampleTable(const fs::path &folder)
{
    const fs::path dbf = folder / "ARTICOLI.DBF";
    Table t;
    t.CreateNew(dbf);
    t.CreateField("CODICE", 'C', 10);
    t.CreateField("DESCRI", 'C', 30);
    t.CreateField("PREZZO", 'N', 12, 2);
    t.CreateField("DATA", 'D', 8);
    t.CreateField("ATTIVO", 'L', 1);
    t.CreateField("NOTE", 'M', 10);
    t.CreateExec();
    TableOpenOptions exclusive;
    exclusive.exclusive = true;
    t.Open(dbf, {}, exclusive);
    const char *codici[] = {"A100", "B200", "C300", "àèì", "Z999"};
    for (int i = 0; i < 5; ++i) {
        t.AppendBlank();
        t.ReplaceString("CODICE", QString::fromUtf8(codici[i]));
        t.ReplaceString("DESCRI", QStringLiteral("Articolo %1").arg(i));
        t.ReplaceDouble("PREZZO", 10.5 * i);
        t.ReplaceDate("DATA", QDate(2024, 1 + i, 10));
        t.ReplaceLogical("ATTIVO", i % 2 == 0);
        // Records 2 and 4 get a memo, the others keep an empty one.
        if (i % 2)
            t.ReplaceMemo("NOTE", QStringLiteral("nota %1").arg(i));
        t.Commit();
    }
    t.Index(folder / "ARTCOD.NTX", QStringLiteral("CODICE"));
    t.Close();
}

} // namespace vorn::fuzz

#ifdef VORN_FUZZ_MAIN
int vornFuzzInit()
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "vorn-fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return 0;
}
#endif
