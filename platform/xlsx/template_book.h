#pragma once
// Fills an existing workbook (.xlsx/.xlsm) kept as a template: cell values
// and formulas are set and rows inserted in the sheet XML itself, so the
// template's styles, merges, pictures and macros stay as they are. The
// result is saved as a new package; the template is never written.

#include <QString>

#include <memory>
#include <optional>

namespace vorn::xlsx {

class TemplateBook
{
public:
    TemplateBook();
    ~TemplateBook();
    TemplateBook(const TemplateBook &) = delete;
    TemplateBook &operator=(const TemplateBook &) = delete;

    // False with an Italian message naming the file.
    bool open(const QString &path, QString *error = nullptr);
    // Index of the sheet by name (case-insensitive), -1 when missing.
    int sheet(const QString &name) const;
    // Whether the sheet holds no cell; no value when its data cannot be read.
    std::optional<bool> empty(int sheet) const;

    // Rows and columns from 1. The cell keeps its style.
    bool setNumber(int sheet, int row, int col, double value);
    bool setText(int sheet, int row, int col, const QString &value);
    // Without "="; the value is stored as the formula's last result, for
    // readers that do not recalculate.
    bool setFormula(int sheet, int row, int col, const QString &formula, std::optional<double> value = {});
    bool clearCell(int sheet, int row, int col);

    // Inserts count empty rows before row; rows below move down with their
    // cells, merges and the references that point at them. The new rows take
    // the style of the row above.
    bool insertRows(int sheet, int row, int count);
    // Row height in points.
    bool setRowHeight(int sheet, int row, double points);
    // Every row of the sheet (hidden ones aside) to the height its cells
    // need: the tallest font of the row, times the lines a wrapped text
    // takes in its column (merged cells over one row take the merge's
    // width, over several rows they are left out). Line heights scale the
    // sheet's default row height by the font size over the default font's;
    // a character counts as one digit width of its font.
    bool autoFitRows(int sheet);

    bool saveAs(const QString &path, QString *error = nullptr);

    // "A1" style reference.
    static QString cellRef(int row, int col);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace vorn::xlsx
