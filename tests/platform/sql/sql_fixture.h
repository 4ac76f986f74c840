#pragma once
// Helpers of the SQL tests: a temporary folder and small DBF files.

#include "platform/sql/sql_connection.h"
#include "platform/table/dbf.h"
#include "platform/table/dbf_fixture.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace vorn::sqltest {

using TempDir = test::TempFolder;

// Row values as text: C as is (UTF-8), N "12.5" ("" = blank), D "yyyymmdd"
// ("" = blank), L "T"/"F" ("" = blank). A row whose first value is "*" is
// written with the delete mark (the value itself is then the next one).
using Rows = std::vector<std::vector<std::string>>;

inline void makeDbf(const std::filesystem::path &path, const std::vector<DbfFieldDef> &fields, const Rows &rows)
{
    DbfFile::create(path, fields);
    DbfFile f;
    DbfFile::OpenOptions o;
    o.exclusive = true;
    f.open(path, o);
    std::vector<char> buf(f.recordLength());
    for (const auto &row : rows) {
        std::fill(buf.begin(), buf.end(), ' ');
        size_t k = 0;
        if (!row.empty() && row[0] == "*") {
            buf[0] = '*';
            k = 1;
        }
        for (size_t i = 0; i < f.fields().size() && k + i < row.size(); ++i) {
            const DbfField &fd = f.fields()[i];
            const std::string &v = row[k + i];
            if (v.empty()) {
                putBlank(buf.data(), fd);
                continue;
            }
            switch (fd.type) {
            case 'N':
                putNumber(buf.data(), fd, std::stod(v));
                break;
            case 'D':
                putDate(buf.data(), fd, QDate::fromString(QString::fromStdString(v), QStringLiteral("yyyyMMdd")));
                break;
            case 'L':
                putLogical(buf.data(), fd, v == "T");
                break;
            default:
                putText(buf.data(), fd, QString::fromUtf8(v.c_str()));
            }
        }
        f.appendRecord(buf.data());
    }
    f.close();
}

// Every value of a one-column result, as text.
inline std::vector<std::string> column(SqlConnection &c, const QString &sql)
{
    SqlRowSet rs;
    EXPECT_TRUE(c.open(sql, rs)) << sql.toStdString() << "\n" << c.lastError().toStdString();
    std::vector<std::string> out;
    for (rs.first(); !rs.eof(); rs.next())
        out.push_back(rs.getString(rs.column(0).name).toStdString());
    return out;
}

// The single value of a query, as text ("<error>" when it fails).
inline std::string scalar(SqlConnection &c, const QString &sql)
{
    SqlRowSet rs;
    if (!c.open(sql, rs)) {
        ADD_FAILURE() << sql.toStdString() << "\n" << c.lastError().toStdString();
        return "<error>";
    }
    if (rs.recordCount() != 1 || rs.columnCount() < 1)
        return "<rows:" + std::to_string(rs.recordCount()) + ">";
    if (rs.value(0).type == SqlValue::Null)
        return "NULL";
    return rs.getString(rs.column(0).name).toStdString();
}

} // namespace vorn::sqltest
