#pragma once
// Reading a worksheet (.xlsx/.xlsm, .xls, .csv) into one block of typed
// cells, A1 to the last used cell, as the import forms take it. Only the
// cells holding a value are stored, so a file naming a far cell costs no
// memory; the parts of an .xlsx are parsed as they are inflated, so the
// reading holds what it keeps (cells, shared strings), never the XML; the
// .xls library reads in a short-lived child process, so a hostile file
// ends in a message, never in the program's own crash.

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
    struct Cell
    {
        int row, col;
        Value value;
    };
    int rows = 0, cols = 0;    // the last used row and column
    std::vector<Cell> cells;   // the cells with a value, by row then column
    QStringList sheetNames;    // of the workbook
    QString sheetName;         // the one read
    bool workbookRead = false; // its list of sheets was read (sheetNames holds it even when reading fails)

    const Value &at(int row, int col) const; // 1-based; an empty value outside
};

// Excel's largest sheet: the .xlsx reader refuses references beyond it.
constexpr int kMaxSheetRows = 1048576;
constexpr int kMaxSheetCols = 16384;

// Column letters to a number ("A" = 1, "XFD" = 16384); 0 when text is no
// column of a sheet (empty, other characters, beyond XFD).
int columnNumber(QStringView letters);

// By extension (.xls, .csv, else .xlsx). sheet: name, empty = the first.
// False with an Italian error naming the file.
bool readSheet(const QString &path, SheetBlock &out, QString *error = nullptr, const QString &sheet = {});
bool readXlsx(const QString &path, SheetBlock &out, QString *error = nullptr, const QString &sheet = {});
bool readXls(const QString &path, SheetBlock &out, QString *error = nullptr, const QString &sheet = {});
// Separator ";" unless the first line has none: then "," or TAB.
bool readCsv(const QString &path, SheetBlock &out, QString *error = nullptr);
void parseCsv(const QString &text, SheetBlock &out);

} // namespace vorn::xlsx
