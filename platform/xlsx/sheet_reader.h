#pragma once
// Reading a worksheet (.xlsx/.xlsm, .xls, .csv) into one block of typed
// cells, A1 to the last used cell, as the import forms take it.

#include <QString>
#include <QStringList>

#include <vector>

namespace vorn::xlsx {

struct Value
{
    enum Type : uint8_t { Empty, Number, Text, Bool, Date };
    Type type = Empty;
    double number = 0; // Number, Bool, Date (serial)
    QString text;      // Text; for CSV the raw field of every cell

    // Integers without decimals, others with a decimal comma, dates
    // "dd.mm.yyyy"; CSV cells give their raw text (leading zeros kept).
    QString asText() const;
    // Numbers and dates as they are; texts read in Italian notation, 0 when not a number.
    double asNumber() const;
};

struct SheetBlock
{
    int rows = 0, cols = 0;
    std::vector<Value> cells; // row-major
    QStringList sheetNames;   // of the workbook
    QString sheetName;        // the one read

    const Value &at(int row, int col) const; // 1-based; an empty value outside
};

// By extension (.xls, .csv, else .xlsx). sheet: name, empty = the first.
// False with an Italian error naming the file.
bool readSheet(const QString &path, SheetBlock &out, QString *error = nullptr, const QString &sheet = {});
bool readXlsx(const QString &path, SheetBlock &out, QString *error = nullptr, const QString &sheet = {});
bool readXls(const QString &path, SheetBlock &out, QString *error = nullptr, const QString &sheet = {});
// Separator ";" unless the first line has none: then "," or TAB.
bool readCsv(const QString &path, SheetBlock &out, QString *error = nullptr);
void parseCsv(const QString &text, SheetBlock &out);

} // namespace vorn::xlsx
