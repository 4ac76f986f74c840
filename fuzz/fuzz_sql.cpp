// The SQL adapter and the free-SQL guard: any statement over a folder with
// one table may fail, but never reaches a file outside the folder.
#include "fuzz/fuzz_target.h"

#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_internal.h"

#include <QByteArray>

VORN_FUZZ_TARGET(sql)
{
    namespace fs = std::filesystem;
    const fs::path root = vorn::fuzz::workFolder() / "sql", area = root / "area", outside = root / "fuori";
    static const std::vector<std::pair<fs::path, std::string>> original = [&] {
        fs::create_directories(area);
        fs::create_directories(outside);
        vorn::fuzz::makeSampleTable(area);
        vorn::fuzz::makeSampleTable(outside);
        std::vector<std::pair<fs::path, std::string>> files;
        for (const char *name : {"ARTICOLI.DBF", "ARTICOLI.DBT", "ARTCOD.NTX"})
            files.emplace_back(area / name, vorn::fuzz::readFile(area / name));
        return files;
    }();
    const std::string text(reinterpret_cast<const char *>(data), size);
    vorn::sqlint::Adapted adapted;
    std::string error;
    (void)vorn::sqlint::adaptSql(text, adapted, error);
    // The plain-read parser over any text (it meets only prepared SQL, but
    // must not trip on any).
    static const vorn::sqlint::VtabHost host = [] {
        vorn::sqlint::VtabHost h;
        vorn::SqlTableFunction f;
        f.name = "F";
        f.columns = {{"A", 'C', 4, 0}, {"B", 'N', 4, 0}};
        f.order = {0, 1};
        h.tableFunctions.push_back(std::make_shared<const vorn::SqlTableFunction>(std::move(f)));
        return h;
    }();
    vorn::sqlint::DirectFunctionRead plan;
    (void)vorn::sqlint::planDirectRead(text, {vorn::SqlValue::integer(1)}, host, plan);

    // Statements that run without end or build huge values are not faults.
    const QByteArray upper = QByteArray::fromStdString(text).toUpper();
    for (const char *slow : {"RECURSIVE", "RANDOMBLOB", "ZEROBLOB", "REPLICATE", "SPACE", "PADR", "PRINTF", "FORMAT"})
        if (upper.contains(slow))
            return 0;
    const std::string before = vorn::fuzz::readFile(outside / "ARTICOLI.DBF");
    {
        vorn::SqlConnection c;
        c.setConnectPath(area);
        c.setFreeSqlGuard(true);
        c.setAllowedFolders({area});
        if (!c.connect())
            vorn::fuzz::fail("connect");
        vorn::SqlRowSet rows;
        (void)c.open(QString::fromStdString(text), rows);
        (void)c.exec(QString::fromStdString(text));
    }
    if (vorn::fuzz::readFile(outside / "ARTICOLI.DBF") != before)
        vorn::fuzz::fail("a statement changed a table outside the allowed folder");
    for (const auto &e : fs::directory_iterator(outside))
        if (e.path().filename() != "ARTICOLI.DBF" && e.path().filename() != "ARTICOLI.DBT" &&
            e.path().filename() != "ARTCOD.NTX")
            vorn::fuzz::fail("a statement wrote a file outside the allowed folder");
    // The area as it was, for the next input.
    vorn::fuzz::emptyFolder(area);
    for (const auto &[file, bytes] : original)
        vorn::fuzz::writeFile(file, bytes);
    return 0;
}
