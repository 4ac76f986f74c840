// A DBF and its DBT memo file: open, walk, read every field.
#include "fuzz/fuzz_target.h"

#include "platform/table/codepage.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"

// Splits the input into a table and its memo, writes both to the work folder, then opens the pair
// read-only and reads records by field type. Values are discarded: a TableError is an accepted
// answer to damaged bytes, while another exception or a crash ends the run.
VORN_FUZZ_TARGET(dbf)
{
    namespace fs = std::filesystem;
    const fs::path folder = vorn::fuzz::workFolder() / "dbf";
    fs::create_directories(folder);
    const auto [dbf, dbt] = vorn::fuzz::splitInput(data, size);
    vorn::fuzz::writeFile(folder / "PROVA.DBF", dbf);
    vorn::fuzz::writeFile(folder / "PROVA.DBT", dbt);
    try {
        vorn::Table t;
        t.Open(folder / "PROVA.DBF", {}, vorn::fuzz::readOnly());
        // Deleted records stay in the walk, so their fields and their mark are read too.
        t.SetDeleted(false);
        const uint32_t count = t.RecCount();
        int steps = 0;
        // The record count comes from the input's own header, so the cap of 200 keeps a huge
        // claimed count from stalling a run.
        for (t.GoTop(); !t.Eof() && steps < 200; t.Skip(), ++steps) {
            for (int f = 1; f <= t.FieldCount(); ++f) {
                const std::string name = vorn::toOem(t.FieldName(f));
                switch (t.FieldType(f)) {
                case 'N':
                    (void)t.GetDouble(name);
                    break;
                case 'D':
                    (void)t.GetDate(name);
                    break;
                case 'L':
                    (void)t.GetLogical(name);
                    break;
                case 'M':
                    (void)t.GetMemo(name);
                    break;
                default:
                    (void)t.GetString(name);
                }
                (void)t.IsBlank(name);
            }
            (void)t.IsDeleted();
        }
        t.Go(count);
        t.GoBottom();
        t.Skip(-3);
    } catch (const vorn::TableError &) {
    }
    return 0;
}
