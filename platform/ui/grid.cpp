#include "platform/ui/grid.h"

#include "platform/ini/ini_file.h"
#include "platform/ui/browse_model.h"
#include "platform/ui/message_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace vorn::ui {

// Header with a row of band captions above the column captions.
class BandHeader : public QHeaderView {
public:
    explicit BandHeader(DataGrid *grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid)
    {
        setSectionsMovable(true);
        setSectionsClickable(true);
        setHighlightSections(false);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    int bandHeight() const { return hasBands() ? fontMetrics().height() + 6 : 0; }
    bool hasBands() const
    {
        const auto &b = m_grid->bands();
        return b.size() > 1 || (b.size() == 1 && !b[0].caption.isEmpty());
    }
    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        s.setHeight(s.height() + bandHeight());
        return s;
    }

protected:
    void paintSection(QPainter *p, const QRect &rect, int logical) const override
    {
        QHeaderView::paintSection(p, rect.adjusted(0, bandHeight(), 0, 0), logical);
    }
    void paintEvent(QPaintEvent *e) override
    {
        QHeaderView::paintEvent(e);
        const int bh = bandHeight();
        if (!bh || !m_grid->gridModel())
            return;
        QPainter p(viewport());
        const auto &cols = m_grid->gridModel()->columns();
        // Consecutive visible sections of one band make one caption cell.
        int start = -1;
        int band = -1;
        int right = 0;
        auto flush = [&] {
            if (start < 0 || band < 0 || band >= int(m_grid->bands().size()))
                return;
            const QRect r(start, 0, right - start, bh);
            QStyleOptionHeader opt;
            initStyleOption(&opt);
            opt.rect = r;
            opt.section = 0;
            opt.text = m_grid->bands()[size_t(band)].caption;
            opt.textAlignment = Qt::AlignCenter;
            style()->drawControl(QStyle::CE_Header, &opt, &p, this);
        };
        for (int v = 0; v < count(); ++v) {
            const int logical = logicalIndex(v);
            if (isSectionHidden(logical))
                continue;
            const int b = logical < int(cols.size()) ? cols[size_t(logical)].band : 0;
            const int x = sectionViewportPosition(logical);
            if (b != band) {
                flush();
                band = b;
                start = x;
            }
            right = x + sectionSize(logical);
        }
        flush();
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        if (e->position().y() < bandHeight()) {
            const int logical = logicalIndexAt(e->position().toPoint());
            if (logical >= 0 && m_grid->onBandClick && m_grid->gridModel())
                m_grid->onBandClick(m_grid->gridModel()->columns()[size_t(logical)].band);
            return;
        }
        QHeaderView::mousePressEvent(e);
    }

private:
    DataGrid *m_grid;
};

namespace {

// Cell editor: maximum length, upper case, and the grid's key filter.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(DataGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *e = new QLineEdit(parent);
        e->setFrame(false);
        if (GridModel *m = m_grid->gridModel()) {
            const GridColumn &c = m->columns()[size_t(index.column())];
            if (c.maxLength > 0)
                e->setMaxLength(c.maxLength);
            e->setAlignment(c.alignment);
        }
        e->installEventFilter(const_cast<CellDelegate *>(this));
        return e;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QLineEdit *>(editor)->setText(index.data(Qt::DisplayRole).toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        const QString text = static_cast<QLineEdit *>(editor)->text();
        const GridColumn &c = m_grid->gridModel()->columns()[size_t(index.column())];
        QVariant v = text;
        if (c.type == 'N') {
            QString t = text.trimmed();
            t.replace(QLatin1Char('.'), QString()).replace(QLatin1Char(','), QLatin1Char('.'));
            v = t.toDouble();
        } else if (c.type == 'D') {
            v = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
        }
        model->setData(index, v, Qt::EditRole);
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto *ke = static_cast<QKeyEvent *>(e);
            const GridColumn *c = nullptr;
            if (GridModel *m = m_grid->gridModel(); m && m_grid->focusedColumn() >= 0)
                c = &m->columns()[size_t(m_grid->focusedColumn())];
            QString t = ke->text();
            if (t.size() == 1 && t[0].isPrint()) {
                QChar ch = t[0];
                if (c && c->upperCase)
                    ch = ch.toUpper();
                if (m_grid->onEditorKey && !m_grid->onEditorKey(ch))
                    return true;
                if (ch != t[0]) {
                    QKeyEvent changed(QEvent::KeyPress, ke->key(), ke->modifiers(), QString(ch));
                    QApplication::sendEvent(o, &changed);
                    return true;
                }
            }
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }

private:
    DataGrid *m_grid;
};

} // namespace

DataGrid::DataGrid(QWidget *parent, const QString &name) : QTreeView(parent)
{
    setObjectName(name);
    m_bandHeader = new BandHeader(this);
    setHeader(m_bandHeader);
    setItemDelegate(new CellDelegate(this));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(false);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                    QAbstractItemView::DoubleClicked);
    setAlternatingRowColors(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Highlight, QColor(227, 240, 227)); // focused row
    pal.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(pal);
}

DataGrid::~DataGrid() = default;

void DataGrid::setGridModel(GridModel *model)
{
    m_model = model;
    setModel(model);
    setRootIsDecorated(dynamic_cast<GroupModel *>(model) != nullptr);
    applyColumns();
}

void DataGrid::setBands(std::vector<GridBand> bands)
{
    m_bands = std::move(bands);
    m_bandHeader->updateGeometry();
    m_bandHeader->viewport()->update();
    updateGeometries();
}

void DataGrid::applyColumns()
{
    if (!m_model)
        return;
    const auto &cols = m_model->columns();
    for (size_t i = 0; i < cols.size(); ++i) {
        header()->resizeSection(int(i), cols[i].width);
        header()->setSectionHidden(int(i), !cols[i].visible);
    }
}

int DataGrid::columnByName(const QString &name) const
{
    return m_model ? m_model->columnIndex(name) : -1;
}

void DataGrid::setColumnVisible(int column, bool visible)
{
    if (!m_model || column < 0 || column >= m_model->columnCount())
        return;
    GridColumn &c = m_model->columns()[size_t(column)];
    if (!visible && !c.canHide)
        return;
    c.visible = visible;
    header()->setSectionHidden(column, !visible);
}

bool DataGrid::columnVisible(int column) const
{
    return !header()->isSectionHidden(column);
}

void DataGrid::moveColumn(int column, int visualPosition)
{
    header()->moveSection(header()->visualIndex(column), visualPosition);
}

std::vector<int> DataGrid::visibleColumnsInOrder() const
{
    std::vector<int> out;
    for (int v = 0; v < header()->count(); ++v) {
        const int logical = header()->logicalIndex(v);
        if (!header()->isSectionHidden(logical))
            out.push_back(logical);
    }
    return out;
}

int DataGrid::focusedColumn() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : -1;
}

QString DataGrid::editorText() const
{
    auto *e = qobject_cast<QLineEdit *>(indexWidget(currentIndex()));
    if (!e)
        e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    return e && e->parentWidget() == viewport() ? e->text() : QString();
}

int DataGrid::editorCaret() const
{
    auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!e || e->parentWidget() != viewport())
        return 0;
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTreeView::currentChanged(current, previous);
    if (!current.isValid() || (previous.isValid() && previous.row() == current.row() &&
                               previous.parent() == current.parent()))
        return;
    if (auto *browse = dynamic_cast<BrowseModel *>(m_model))
        browse->moveTo(current.row());
    if (onRecordChanged && m_model)
        onRecordChanged(m_model->recNoAt(current));
}

void DataGrid::keyPressEvent(QKeyEvent *e)
{
    if (onKeyDown && onKeyDown(e))
        return;
    QTreeView::keyPressEvent(e);
}

// ---------------------------------------------------------------------------

bool DataGrid::saveLayout(const std::filesystem::path &ini, QWidget *window, QString *error) const
{
    if (!m_model)
        return false;
    IniFile f(ini);
    const QString g = QStringLiteral("GRIGLIA");
    if (window) {
        const QRect r = window->geometry();
        f.writeInteger(g, QStringLiteral("Top"), r.top());
        f.writeInteger(g, QStringLiteral("Left"), r.left());
        f.writeInteger(g, QStringLiteral("Width"), r.width());
        f.writeInteger(g, QStringLiteral("Height"), r.height());
    }
    const auto &cols = m_model->columns();
    for (int v = 0; v < header()->count(); ++v) {
        const int logical = header()->logicalIndex(v);
        const GridColumn &c = cols[size_t(logical)];
        const QString s = c.name;
        const QFont font = c.font.value_or(this->font());
        f.writeInteger(s, QStringLiteral("ColIndex"), v);
        f.writeInteger(s, QStringLiteral("Color"),
                       c.color.isValid() ? int(c.color.red() | c.color.green() << 8 | c.color.blue() << 16) : -1);
        f.writeInteger(s, QStringLiteral("Width"), header()->sectionSize(logical));
        f.writeInteger(s, QStringLiteral("Visible"), header()->isSectionHidden(logical) ? 0 : 1);
        f.writeString(s, QStringLiteral("FontName"), font.family());
        const QColor fc = c.fontColor.isValid() ? c.fontColor : QColor(Qt::black);
        f.writeInteger(s, QStringLiteral("FontColor"), fc.red() | fc.green() << 8 | fc.blue() << 16);
        f.writeInteger(s, QStringLiteral("FontHeight"), font.pixelSize() > 0 ? -font.pixelSize() : -1);
        f.writeInteger(s, QStringLiteral("FontSize"), font.pointSize());
        f.writeInteger(s, QStringLiteral("FontPitch"), font.fixedPitch() ? 2 : 1);
        f.writeInteger(s, QStringLiteral("FontBold"), font.bold() ? 1 : 0);
        f.writeInteger(s, QStringLiteral("FontItalic"), font.italic() ? 1 : 0);
        f.writeInteger(s, QStringLiteral("FontUnderline"), font.underline() ? 1 : 0);
        f.writeInteger(s, QStringLiteral("FontStrikeout"), font.strikeOut() ? 1 : 0);
    }
    return f.save(error);
}

void DataGrid::loadLayout(const std::filesystem::path &ini, QWidget *window)
{
    std::error_code ec;
    if (!m_model || !std::filesystem::exists(ini, ec))
        return;
    IniFile f;
    if (!f.load(ini))
        return;
    const QString g = QStringLiteral("GRIGLIA");
    const int top = f.readInteger(g, QStringLiteral("Top"), -1);
    const int left = f.readInteger(g, QStringLiteral("Left"), -1);
    const int width = f.readInteger(g, QStringLiteral("Width"), -1);
    const int height = f.readInteger(g, QStringLiteral("Height"), -1);
    if (window && top != -1 && left != -1 && width != -1 && height != -1)
        window->setGeometry(left, top, width, height);

    auto &cols = m_model->columns();
    constexpr int kPositions = 51;
    std::vector<int> at(kPositions, -1);
    auto colour = [](int v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); };
    for (size_t i = 0; i < cols.size(); ++i) {
        GridColumn &c = cols[i];
        const QString s = c.name;
        if (!f.hasSection(s))
            continue;
        QFont font = c.font.value_or(this->font());
        bool fontSet = false;
        const QString name = f.readString(s, QStringLiteral("FontName"));
        if (!name.isEmpty()) {
            font.setFamily(name);
            fontSet = true;
        }
        if (int v = f.readInteger(s, QStringLiteral("FontColor"), -1); v != -1)
            c.fontColor = colour(v);
        if (int v = f.readInteger(s, QStringLiteral("FontHeight"), -1); v != -1 && v != 0) {
            font.setPixelSize(std::abs(v));
            fontSet = true;
        }
        if (int v = f.readInteger(s, QStringLiteral("FontSize"), -1); v > 0) {
            font.setPointSize(v);
            fontSet = true;
        }
        if (int v = f.readInteger(s, QStringLiteral("FontPitch"), -1); v == 2 || v == 3) {
            font.setFixedPitch(v == 2);
            fontSet = true;
        }
        auto style = [&](const char *key, auto setter) {
            const int v = f.readInteger(s, QString::fromLatin1(key), -1);
            if (v == 0 || v == 1) {
                (font.*setter)(v == 1);
                fontSet = true;
            }
        };
        style("FontBold", &QFont::setBold);
        style("FontItalic", &QFont::setItalic);
        style("FontUnderline", &QFont::setUnderline);
        style("FontStrikeout", &QFont::setStrikeOut);
        if (fontSet)
            c.font = font;
        if (int v = f.readInteger(s, QStringLiteral("Color"), -1); v != -1)
            c.color = colour(v);
        if (int v = f.readInteger(s, QStringLiteral("Width"), -1); v != -1) {
            c.width = v;
            header()->resizeSection(int(i), v);
        }
        const int pos = f.readInteger(s, QStringLiteral("ColIndex"), -1);
        if (pos >= 0 && pos < kPositions)
            at[size_t(pos)] = int(i);
    }
    for (int pos = 0; pos < kPositions; ++pos)
        if (at[size_t(pos)] >= 0 && pos < header()->count())
            moveColumn(at[size_t(pos)], pos);
    for (size_t i = 0; i < cols.size(); ++i) {
        const int v = f.readInteger(cols[i].name, QStringLiteral("Visible"), -1);
        if (v == 0 || v == 1)
            setColumnVisible(int(i), v == 1);
    }
    viewport()->update();
}

void DataGrid::showColumnChooser()
{
    if (!m_model)
        return;
    QDialog dlg(this);
    dlg.setObjectName(QStringLiteral("TTLC_GRIGLIA"));
    dlg.setWindowTitle(QStringLiteral(" Colonne"));
    auto *list = new QListWidget(&dlg);
    list->setObjectName(QStringLiteral("TTLC_COLONNA"));
    list->setDragDropMode(QAbstractItemView::InternalMove);
    const auto &cols = m_model->columns();
    for (int v = 0; v < header()->count(); ++v) {
        const int logical = header()->logicalIndex(v);
        const GridColumn &c = cols[size_t(logical)];
        if (c.tag == 4)
            continue;
        auto *item = new QListWidgetItem(c.caption.trimmed(), list);
        item->setData(Qt::UserRole, logical);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
        item->setCheckState(columnVisible(logical) ? Qt::Checked : Qt::Unchecked);
    }
    QObject::connect(list, &QListWidget::itemChanged, &dlg, [this](QListWidgetItem *item) {
        const int logical = item->data(Qt::UserRole).toInt();
        const bool want = item->checkState() == Qt::Checked;
        setColumnVisible(logical, want);
        if (columnVisible(logical) != want)
            item->setCheckState(columnVisible(logical) ? Qt::Checked : Qt::Unchecked);
    });
    QObject::connect(list->model(), &QAbstractItemModel::rowsMoved, &dlg, [this, list] {
        for (int r = 0; r < list->count(); ++r)
            moveColumn(list->item(r)->data(Qt::UserRole).toInt(), r);
    });
    auto *box = new QDialogButtonBox(QDialogButtonBox::Close, &dlg);
    QObject::connect(box, &QDialogButtonBox::rejected, &dlg, &QDialog::accept);
    auto *layout = new QVBoxLayout(&dlg);
    layout->addWidget(list);
    layout->addWidget(box);
    dlg.resize(280, 400);
    dlg.exec();
}

namespace {
void walkRows(const GridModel *m, const QModelIndex &parent, int level, const std::vector<int> &cols,
              std::vector<GridExport::Row> &out)
{
    const int n = m->rowCount(parent);
    for (int r = 0; r < n; ++r) {
        const QModelIndex first = m->index(r, 0, parent);
        GridExport::Row row;
        const bool group = first.data(GroupRowRole).toBool();
        row.kind = group ? GridExport::Row::Group : GridExport::Row::Data;
        row.level = level;
        if (group)
            row.groupText = first.data(Qt::DisplayRole).toString();
        for (int c : cols) {
            const QModelIndex i = m->index(r, c, parent);
            if (group && c == 0)
                row.cells << QString();
            else if (m->columns()[size_t(c)].checkColumn && !group)
                row.cells << (i.data(ValueRole).toBool() ? QStringLiteral("X") : QString());
            else
                row.cells << i.data(Qt::DisplayRole).toString();
        }
        out.push_back(std::move(row));
        if (group)
            walkRows(m, first, level + 1, cols, out);
    }
}
} // namespace

GridExport DataGrid::exportSource() const
{
    GridExport x;
    if (!m_model)
        return x;
    const std::vector<int> cols = visibleColumnsInOrder();
    const auto &desc = m_model->columns();
    for (int c : cols) {
        const GridColumn &d = desc[size_t(c)];
        GridExport::Column col{d.name, d.caption, header()->sectionSize(c), d.band, d.alignment, d.color,
                               d.font.value_or(font()), d.tag == 1000};
        if (!x.bands.empty() && x.bands.back().columnCount > 0 &&
            desc[size_t(cols[size_t(x.bands.back().firstColumn)])].band == d.band) {
            ++x.bands.back().columnCount;
        } else if (d.band >= 0 && d.band < int(m_bands.size()) && m_bands[size_t(d.band)].visible) {
            x.bands.push_back({m_bands[size_t(d.band)].caption, int(x.columns.size()), 1});
        }
        x.columns.push_back(col);
    }
    if (dynamic_cast<BrowseModel *>(m_model) == nullptr)
        walkRows(m_model, {}, 0, cols, x.rows);
    bool anyFooter = false;
    GridExport::Row footer;
    footer.kind = GridExport::Row::Footer;
    for (int c : cols) {
        const QVariant v = m_model->footerValue(c);
        anyFooter |= v.isValid();
        const GridColumn &d = desc[size_t(c)];
        footer.cells << (v.isValid() ? (d.summaryText ? d.summaryText(v.toDouble()) : defaultCellText(d, v))
                                     : QString());
    }
    if (anyFooter)
        x.rows.push_back(std::move(footer));
    return x;
}

QString DataGrid::copyAllRows() const
{
    const GridExport x = exportSource();
    QStringList lines;
    QStringList captions;
    for (const GridExport::Column &c : x.columns)
        captions << c.caption.trimmed();
    lines << captions.join(QLatin1Char('\t'));
    for (const GridExport::Row &r : x.rows) {
        if (r.kind == GridExport::Row::Group)
            lines << r.groupText;
        else
            lines << r.cells.join(QLatin1Char('\t'));
    }
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    if (QClipboard *cb = QApplication::clipboard())
        cb->setText(text);
    return text;
}

} // namespace vorn::ui
