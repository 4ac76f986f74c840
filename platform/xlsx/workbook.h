#pragma once
// Workbook object model: sheets of cells with interned styles, merges,
// column and row sizes, pictures and page setup, built in memory and written
// at save time as .xlsx (libxlsxwriter) or .xls (our BIFF8 writer). Formats
// may be applied after the values: nothing reaches a file before Save.
//
// Rows and columns are 1-based, as the callers count them. Colours are
// 0xRRGGBB; -1 means "none". Number formats are stored in file notation
// ("#,##0.00", "dd/mm/yyyy"); italianFormat() translates the notation the
// callers write ("#.##0,00", "GG/MM/AAAA").

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QVariant;

namespace vorn::xlsx {

struct Style
{
    QString fontName;    // empty = Calibri
    double fontSize = 0; // 0 = 11
    bool bold = false, italic = false, underline = false;
    int32_t fontColor = -1;
    int32_t fill = -1;
    bool border = false;      // thin, on all four sides
    int32_t borderColor = -1; // -1 = automatic
    enum HAlign : uint8_t { General, Left, Center, Right } hAlign = General;
    enum VAlign : uint8_t { Bottom, Top, VCenter } vAlign = Bottom;
    bool wrap = false;
    QString numFormat; // file notation; empty = General
    bool operator==(const Style &o) const;
};

struct RichRun
{
    QString text;
    bool bold = false;
};

struct Cell
{
    enum Type : uint8_t { Empty, Number, Text, Bool, Date, Formula };
    Type type = Empty;
    uint16_t style = 0; // index into Workbook::styles(); 0 = default
    double number = 0;  // Number, Bool (0/1), Date (serial), Formula (cached result)
    QString text;       // Text, Formula ("=SUM(A1:A3)")
    QString hyperlink;
    std::shared_ptr<std::vector<RichRun>> rich; // Text with partly bold runs
};

struct Merge
{
    int row1, col1, row2, col2;
};

struct Picture
{
    QString file;
    int row = 1, col = 1;
    double xOffset = 0, yOffset = 0; // points from the cell's corner
    double width = 0, height = 0;    // points; 0 = natural size
};

struct PageSetup
{
    bool landscape = false;
    int paper = 9;                                                                     // 9 = A4
    double marginLeft = 0.7, marginRight = 0.7, marginTop = 0.75, marginBottom = 0.75; // inches
    double marginHeader = 0.3, marginFooter = 0.3;                                     // inches
    int fitWide = 0, fitTall = 0;                                                      // 0 = not set
    // Print scale in percent (10 to 400); 0 = Excel's Zoom false: the page
    // is fitted by fitWide / fitTall instead.
    int zoom = 100;
    bool centerHorizontally = false;
    QString header, footer; // "&P", "&N" codes as Excel writes them
    int repeatFirstRow = 0, repeatLastRow = 0;
    std::vector<int> pageBreaks; // rows that start a new page
};

class Workbook;

class Sheet
{
public:
    explicit Sheet(Workbook *book, const QString &name);

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    Workbook &book() const { return *m_book; }

    // Values. A QVariant maps by type: numbers, bool, QDate/QDateTime, text
    // (a text starting with "=" is a formula), null = empty.
    void setValue(int row, int col, const QVariant &v);
    void setNumber(int row, int col, double v);
    void setText(int row, int col, const QString &v);
    void setDate(int row, int col, const QDate &d);
    void setFormula(int row, int col, const QString &formula);
    // Partly bold text; empty runs are dropped, and a text of one weight
    // becomes a plain cell in that weight.
    void setRichText(int row, int col, std::vector<RichRun> runs);
    void setHyperlink(int row, int col, const QString &url);
    void clear(int row, int col);
    // One row of values from col on, in one call.
    void setRow(int row, int col, const std::vector<QVariant> &values);
    const Cell *cell(int row, int col) const; // null when never written
    Cell &at(int row, int col);

    // Styles: the function edits a copy of each cell's style in the range.
    void style(int row1, int col1, int row2, int col2, const std::function<void(Style &)> &edit);
    // Whole columns (their default style; cells written later take it).
    void columnStyle(int col1, int col2, const std::function<void(Style &)> &edit);
    void merge(int row1, int col1, int row2, int col2);
    const std::vector<Merge> &merges() const { return m_merges; }

    // Sizes: widths in Excel character units, heights in points; 0 = default.
    void setColumnWidth(int col1, int col2, double width);
    void setColumnHidden(int col, bool hidden);
    void setRowHeight(int row, double height);
    void setAllRowsHeight(double height) { m_defaultRowHeight = height; }
    double columnWidth(int col) const;
    bool columnHidden(int col) const;
    double rowHeight(int row) const;
    double defaultRowHeight() const { return m_defaultRowHeight; }
    // Our own auto-fit, from the fonts' metrics (merged cells are left out).
    void autoFitColumns(int col1, int col2);
    void autoFitRows(int row1, int row2);

    void addPicture(const Picture &p) { m_pictures.push_back(p); }
    const std::vector<Picture> &pictures() const { return m_pictures; }
    PageSetup &pageSetup() { return m_page; }
    const PageSetup &pageSetup() const { return m_page; }

    // Inserts count blank rows before row (cells, merges, heights move down).
    void insertRows(int row, int count);

    int lastRow() const { return int(m_rows.size()); }
    int lastCol() const { return m_lastCol; }
    struct ColumnInfo
    {
        double width = 0;
        bool hidden = false;
        uint16_t style = 0;
    };
    const std::vector<ColumnInfo> &columns() const { return m_cols; } // index 0 = column 1
    const std::vector<std::vector<Cell>> &rows() const { return m_rows; }
    const std::vector<double> &rowHeights() const { return m_heights; }

private:
    ColumnInfo &colInfo(int col);
    Workbook *m_book;
    QString m_name;
    std::vector<std::vector<Cell>> m_rows; // m_rows[row-1][col-1]
    std::vector<ColumnInfo> m_cols;
    std::vector<double> m_heights;
    std::vector<Merge> m_merges;
    std::vector<Picture> m_pictures;
    PageSetup m_page;
    double m_defaultRowHeight = 0;
    int m_lastCol = 0;
};

class Workbook
{
public:
    Workbook();
    ~Workbook();
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    Sheet &addSheet(const QString &name);
    // Copy of a sheet placed right after it.
    Sheet &copySheet(int index, const QString &name);
    // Copy of a sheet placed after the last one.
    Sheet &copySheetToEnd(int index, const QString &name);
    void deleteSheet(int index);
    int sheetCount() const { return int(m_sheets.size()); }
    Sheet &sheet(int index) { return *m_sheets.at(size_t(index)); }
    const Sheet &sheet(int index) const { return *m_sheets.at(size_t(index)); }
    Sheet *sheet(const QString &name);

    uint16_t intern(const Style &s);
    const Style &style(uint16_t id) const { return m_styles.at(id); }
    const std::vector<Style> &styles() const { return m_styles; }

    // Cached results of the formulas we know (SUM of a range, sums of
    // references, products of two cells), so readers that do not
    // recalculate see the values.
    void computeFormulas();

    // Both return false with an Italian error text naming the file.
    bool saveXlsx(const QString &path, QString *error = nullptr);
    bool saveXls(const QString &path, QString *error = nullptr);
    // By extension: ".xls" = BIFF8, anything else .xlsx.
    bool save(const QString &path, QString *error = nullptr);

private:
    std::vector<std::unique_ptr<Sheet>> m_sheets;
    std::vector<Style> m_styles;
    struct StyleIndex;
    std::unique_ptr<StyleIndex> m_index;
};

// Default Excel palette: ColorIndex 1..56 to 0xRRGGBB (-1 outside).
int32_t paletteColor(int colorIndex);
int32_t rgb(int r, int g, int b);
// "#.##0,00;-#.##0,00;#" -> "#,##0.00;-#,##0.00;#", "GG/MM/AAAA" -> "dd/mm/yyyy".
QString italianFormat(const QString &format);
// Excel serial number of a date (1900 system) and back.
double dateSerial(const QDate &d);
QDate serialDate(double serial);
// True for a number format that shows a date.
bool isDateFormat(const QString &format);

} // namespace vorn::xlsx
