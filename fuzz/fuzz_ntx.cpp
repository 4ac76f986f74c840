// An NTX index over a sound table: attach, seek, walk both ways, verify.
#include "fuzz/fuzz_target.h"

#include "platform/table/table.h"
#include "platform/table/table_error.h"

// Puts the input in place of an index file, attaches it to a good table and drives ordered
// movement, seeks, a scope and the verifier. What they return is ignored, since arbitrary bytes
// rarely index this table; a TableError ends the sequence early.
VORN_FUZZ_TARGET(ntx)
{
    namespace fs = std::filesystem;
    const fs::path folder = vorn::fuzz::workFolder() / "ntx";
    static const bool made = [&] {
        fs::create_directories(folder);
        vorn::fuzz::makeSampleTable(folder);
        return true;
    }();
    (void)made;
    const fs::path ntx = folder / "FUZZ.NTX";
    vorn::fuzz::writeFile(ntx, std::string_view(reinterpret_cast<const char *>(data), size));
    try {
        vorn::Table t;
        t.Open(folder / "ARTICOLI.DBF", {ntx}, vorn::fuzz::readOnly());
        t.SetOrder(1);
        int steps = 0;
        // Damaged page links could lead round in a circle, so this walk and the two below stop
        // after 100 steps.
        for (t.GoTop(); !t.Eof() && steps < 100; t.Skip(), ++steps)
            (void)t.CurrentKey();
        t.GoBottom();
        for (steps = 0; !t.Bof() && steps < 100; t.Skip(-1), ++steps)
            (void)t.OrdKeyNo();
        for (const char *key : {"A", "B200", "C", "Z999", "zz", ""})
            (void)t.Seek(QString::fromLatin1(key));
        t.SetSoftSeek(true);
        (void)t.Seek(QStringLiteral("B"));
        t.SetScope(QStringLiteral("B"), QStringLiteral("C"));
        for (t.GoTop(), steps = 0; !t.Eof() && steps < 100; t.Skip(), ++steps)
            (void)t.RecNo();
        t.ClearScope();
        // Collected but not judged: a verifier that finds errors here is doing its work.
        std::vector<std::string> errors;
        (void)t.verifyIndexes(errors);
    } catch (const vorn::TableError &) {
    }
    return 0;
}
