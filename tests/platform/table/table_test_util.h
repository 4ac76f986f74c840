#pragma once
// Helpers of the Table tests: a temporary folder, the small fixture table and
// record walks.

#include "platform/table/table.h"
#include "platform/table/table_error.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vorn::tabletest {

class Folder
{
public:
    Folder()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vorn-table-XXXXXX").string();
        char *p = ::mkdtemp(tmpl.data());
        path_ = p ? std::filesystem::path(p) : std::filesystem::path();
    }
    ~Folder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path operator/(const std::string &name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string fileBytes(const std::filesystem::path &p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// ART.DBF: CODICE C6, DESC C10, QTA N6.2, DATA D, OK L.
//   1 B01 Bulloni 10    2024-01-05 T
//   2 A02 Anelli   5    2024-02-10 F
//   3 C03 Chiodi   0    (blank)    T   deleted
//   4 A01 Ago      7.5  2024-03-01 F
//   5 D04 Dadi     3    2024-01-15 T
//   6 C01 Cavi    12    2024-01-20 F
// Orders: 1 ARTCOD.NTX CODICE, 2 ARTDAT.NTX DTOS(DATA)+CODICE, 3 ARTDES.NTX UPPER(DESC).
struct Fixture
{
    std::filesystem::path dbf;
    std::vector<std::filesystem::path> ntx;
};

inline Fixture makeFixture(const Folder &dir)
{
    Fixture fx;
    fx.dbf = dir / "ART.DBF";
    Table t;
    t.CreateNew(fx.dbf, 5);
    t.CreateField("CODICE", 'C', 6);
    t.CreateField("DESC", 'C', 10);
    t.CreateField("QTA", 'N', 6, 2);
    t.CreateField("DATA", 'D', 8);
    t.CreateField("OK", 'L', 1);
    t.CreateExec();
    Table::OpenOptions o;
    o.exclusive = true;
    t.Open(fx.dbf, {}, o);
    struct Row
    {
        const char *code, *desc;
        double qta;
        const char *date;
        bool ok, deleted;
    };
    const Row rows[] = {
        {"B01", "Bulloni", 10, "05.01.2024", true, false}, {"A02", "Anelli", 5, "10.02.2024", false, false},
        {"C03", "Chiodi", 0, "  .  .    ", true, true},    {"A01", "Ago", 7.5, "01.03.2024", false, false},
        {"D04", "Dadi", 3, "15.01.2024", true, false},     {"C01", "Cavi", 12, "20.01.2024", false, false},
    };
    for (const Row &r : rows) {
        t.AppendBlank();
        t.Replace("CODICE", R_CHAR, QString::fromLatin1(r.code));
        t.Replace("DESC", R_CHAR, QString::fromLatin1(r.desc));
        t.Replace("QTA", R_DOUBLE, r.qta);
        t.Replace("DATA", R_DATESTR, QString::fromLatin1(r.date));
        t.Replace("OK", R_LOGICAL, r.ok ? QStringLiteral("T") : QStringLiteral("F"));
        t.Commit();
        if (r.deleted)
            t.Delete();
    }
    fx.ntx = {dir / "ARTCOD.NTX", dir / "ARTDAT.NTX", dir / "ARTDES.NTX"};
    t.Index(fx.ntx[0], "CODICE");
    t.Index(fx.ntx[1], "DTOS(DATA)+CODICE");
    t.Index(fx.ntx[2], "UPPER(DESC)");
    t.Close();
    return fx;
}

inline Table::OpenOptions shared()
{
    return {};
}
inline Table::OpenOptions exclusive()
{
    Table::OpenOptions o;
    o.exclusive = true;
    return o;
}

// Record numbers from GoTop to Eof.
inline std::vector<uint32_t> walkForward(Table &t)
{
    std::vector<uint32_t> out;
    for (t.GoTop(); !t.Eof() && out.size() < 1000; t.Skip(1))
        out.push_back(t.RecNo());
    return out;
}

// Record numbers from GoBottom back to Bof, reported in forward order.
inline std::vector<uint32_t> walkBackward(Table &t)
{
    std::vector<uint32_t> out;
    t.GoBottom();
    if (t.Eof())
        return out;
    for (; !t.Bof() && out.size() < 1000; t.Skip(-1))
        out.insert(out.begin(), t.RecNo());
    return out;
}

inline std::vector<std::string> verify(Table &t)
{
    std::vector<std::string> errors;
    t.verifyIndexes(errors);
    return errors;
}

} // namespace vorn::tabletest
