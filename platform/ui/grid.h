#pragma once
// DataGrid: the one grid of the program, over one of three models (live
// table, row set, grouped tree), with band headers, per-user layout files,
// a column chooser, "copy all rows" and an export view for workbooks.

#include "platform/ui/grid_model.h"

#include <QTreeView>

#include <filesystem>
#include <functional>
#include <vector>

namespace vorn::ui {

class BandHeader;

// The grid as the user sees it, for the workbook export.
struct GridExport {
    struct Column {
        QString name;
        QString caption;
        int width = 0;
        int band = 0;
        Qt::Alignment alignment;
        QColor color;
        QFont font;
        bool hyperlink = false;
    };
    struct Band {
        QString caption;
        int firstColumn = 0; // in the exported columns
        int columnCount = 0;
    };
    struct Row {
        enum Kind { Data, Group, Footer } kind = Data;
        int level = 0;     // nesting of group rows
        QString groupText; // "Caption : value"
        QStringList cells; // one per exported column (group rows: their summaries)
    };
    std::vector<Band> bands;
    std::vector<Column> columns;
    std::vector<Row> rows;
};

class DataGrid : public QTreeView {
public:
    explicit DataGrid(QWidget *parent = nullptr, const QString &name = {});
    ~DataGrid() override;

    // The grid does not own the model unless it is parented to it.
    void setGridModel(GridModel *model);
    GridModel *gridModel() const { return m_model; }

    void setBands(std::vector<GridBand> bands);
    const std::vector<GridBand> &bands() const { return m_bands; }

    // Column state (logical index = model column).
    int columnByName(const QString &name) const;
    void setColumnVisible(int column, bool visible);
    bool columnVisible(int column) const;
    void moveColumn(int column, int visualPosition);
    std::vector<int> visibleColumnsInOrder() const;
    int focusedColumn() const; // model column of the current cell, -1 none

    // Per-user layout file ([GRIGLIA] geometry of window, one section per
    // column). Errors while reading leave the design layout.
    bool saveLayout(const std::filesystem::path &ini, QWidget *window, QString *error = nullptr) const;
    void loadLayout(const std::filesystem::path &ini, QWidget *window);

    // Column chooser: tick to show, drag to reorder; columns that cannot be
    // hidden keep their tick.
    void showColumnChooser();
    // Visible columns in grid order, one line per row, tab-separated, with
    // the captions first; put on the clipboard too.
    QString copyAllRows() const;
    GridExport exportSource() const;

    // Hooks.
    std::function<void(uint32_t recno)> onRecordChanged; // the current row moved
    std::function<bool(QChar &key)> onEditorKey;         // key typed in a cell editor; false refuses
    std::function<void(int band)> onBandClick;
    std::function<bool(QKeyEvent *)> onKeyDown;         // true = consumed

    // The open cell editor's text and caret (for key filters).
    QString editorText() const;
    int editorCaret() const;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void applyColumns();
    BandHeader *m_bandHeader;
    GridModel *m_model = nullptr;
    std::vector<GridBand> m_bands;
};

} // namespace vorn::ui
