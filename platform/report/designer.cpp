/*
 * Edits a report's layout, through a model without widgets and a dialog on top of it.
 * DesignerModel changes its own template, addressing bands and elements by index and properties by
 * name as text; the report gets that template for the length of a preview, or for good through
 * apply and saving. DesignerWindow stores those indexes in its tree items, shows the selected
 * item's properties in a table and sends each edit back to the model. Any change in the number of
 * bands or elements makes the indexes stale, so the tree is rebuilt after it. The Report methods
 * at the end open the window in its modal and non-modal forms.
 */
#include "platform/report/designer.h"

#include "platform/report/page_list.h"
#include "platform/report/pipeline.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/report/report_rule.h"
#include "platform/ui/services.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vorn::report {

DesignerModel::DesignerModel(Report &report) : report_(report), t_(report.layout()) {}

// Returns the index of the new band. Indexes of the bands after it grow by one.
int DesignerModel::addBand(BandKind kind, const QString &group, double height)
{
    Band b;
    b.kind = kind;
    b.group = group;
    b.height = height;
    // Keep the printing order of kinds.
    auto pos = std::find_if(t_.bands.begin(), t_.bands.end(), [&](const Band &x) { return int(x.kind) > int(kind); });
    // Taken before the insertion, which invalidates the iterator.
    const int at = int(pos - t_.bands.begin());
    t_.bands.insert(pos, b);
    // A group band needs its group declared in the template. The first band to name a group adds
    // it; names differing only in case are the same group.
    if ((kind == BandKind::GroupHeader || kind == BandKind::GroupFooter) && !group.isEmpty()) {
        bool known = false;
        for (const Group &g : t_.groups)
            known = known || g.name.compare(group, Qt::CaseInsensitive) == 0;
        if (!known)
            t_.groups.push_back(Group{group, {}, 0, false});
    }
    modified_ = true;
    return at;
}

// The band goes with its elements, and later bands move down by one; a group it named stays
// declared.
bool DesignerModel::removeBand(int band)
{
    if (band < 0 || band >= int(t_.bands.size()))
        return false;
    t_.bands.erase(t_.bands.begin() + band);
    modified_ = true;
    return true;
}

// Returns the element's index within the band, or -1 when there is no such band.
int DesignerModel::addElement(int band, ElementKind kind, const QString &name)
{
    if (band < 0 || band >= int(t_.bands.size()))
        return -1;
    Element e;
    e.kind = kind;
    e.name = name;
    // A subreport starts with an empty template of its own. It is held by a shared pointer, so
    // copies of the element refer to the same one.
    if (kind == ElementKind::Subreport)
        e.sub = std::make_shared<ReportTemplate>();
    // This may move the band's elements in memory, so pointers obtained from element() earlier are
    // no longer valid.
    t_.bands[size_t(band)].elements.push_back(e);
    modified_ = true;
    return int(t_.bands[size_t(band)].elements.size()) - 1;
}

bool DesignerModel::removeElement(int band, int element)
{
    // The explicit this is needed because the parameter hides the method of the same name. The
    // call checks both indexes at once.
    if (!this->element(band, element))
        return false;
    auto &els = t_.bands[size_t(band)].elements;
    els.erase(els.begin() + element);
    modified_ = true;
    return true;
}

// Gives nullptr for any index out of range, -1 included. The pointer holds until bands or elements
// are added or removed, and writing through it does not mark the model as modified.
Element *DesignerModel::element(int band, int element)
{
    if (band < 0 || band >= int(t_.bands.size()))
        return nullptr;
    auto &els = t_.bands[size_t(band)].elements;
    return element >= 0 && element < int(els.size()) ? &els[size_t(element)] : nullptr;
}

// These are the keys that property and setProperty compare against, in the order the window shows
// them. A new one has to be handled in both, or its row stays empty and refuses edits.
QStringList DesignerModel::propertyNames()
{
    return {QStringLiteral("name"),
            QStringLiteral("x"),
            QStringLiteral("y"),
            QStringLiteral("w"),
            QStringLiteral("h"),
            QStringLiteral("text"),
            QStringLiteral("pipeline"),
            QStringLiteral("field"),
            QStringLiteral("expression"),
            QStringLiteral("format"),
            QStringLiteral("font"),
            QStringLiteral("size"),
            QStringLiteral("bold"),
            QStringLiteral("italic"),
            QStringLiteral("colour"),
            QStringLiteral("align"),
            QStringLiteral("visibleRule"),
            QStringLiteral("textRule"),
            QStringLiteral("colourRule"),
            QStringLiteral("boldRule"),
            QStringLiteral("italicRule"),
            QStringLiteral("sizeRule"),
            QStringLiteral("blankWhenZero"),
            QStringLiteral("stretch"),
            QStringLiteral("wordWrap"),
            QStringLiteral("section"),
            QStringLiteral("sectionNewPage")};
}

namespace {
// Always a point and three decimals, whatever the locale: 12.5 reads "12.500".
QString mmText(double v)
{
    return QString::number(v, 'f', 3);
}
QString flagText(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}
// Indexed by the Align value when reading, and by position cast back to Align when writing, so the
// order must follow that enum.
const char *const kAligns[] = {"left", "center", "right"};
} // namespace

// An element below 0 addresses the band itself, which has only a height and a visibility rule. An
// unknown name or index gives an empty text, not to be told apart from an empty value.
QString DesignerModel::property(int band, int element, const QString &n) const
{
    if (band < 0 || band >= int(t_.bands.size()))
        return {};
    const Band &b = t_.bands[size_t(band)];
    if (element < 0) {
        if (n == QLatin1String("height"))
            return mmText(b.height);
        if (n == QLatin1String("visibleRule"))
            return b.visibleRule;
        return {};
    }
    if (element >= int(b.elements.size()))
        return {};
    const Element &e = b.elements[size_t(element)];
    if (n == QLatin1String("name"))
        return e.name;
    if (n == QLatin1String("x"))
        return mmText(e.x);
    if (n == QLatin1String("y"))
        return mmText(e.y);
    if (n == QLatin1String("w"))
        return mmText(e.w);
    if (n == QLatin1String("h"))
        return mmText(e.h);
    if (n == QLatin1String("text"))
        return e.text;
    if (n == QLatin1String("pipeline"))
        return e.pipeline;
    if (n == QLatin1String("field"))
        return e.field;
    if (n == QLatin1String("expression"))
        return e.expression;
    if (n == QLatin1String("format"))
        return e.format;
    if (n == QLatin1String("font"))
        return e.font.family;
    if (n == QLatin1String("size"))
        return QString::number(e.font.size);
    if (n == QLatin1String("bold"))
        return flagText(e.font.bold);
    if (n == QLatin1String("italic"))
        return flagText(e.font.italic);
    if (n == QLatin1String("colour"))
        return e.colour;
    if (n == QLatin1String("align"))
        return QLatin1String(kAligns[int(e.align)]);
    if (n == QLatin1String("visibleRule"))
        return e.visibleRule;
    if (n == QLatin1String("textRule"))
        return e.textRule;
    if (n == QLatin1String("colourRule"))
        return e.colourRule;
    if (n == QLatin1String("boldRule"))
        return e.boldRule;
    if (n == QLatin1String("italicRule"))
        return e.italicRule;
    if (n == QLatin1String("sizeRule"))
        return e.sizeRule;
    if (n == QLatin1String("blankWhenZero"))
        return flagText(e.blankWhenZero);
    if (n == QLatin1String("stretch"))
        return flagText(e.stretch);
    if (n == QLatin1String("wordWrap"))
        return flagText(e.wordWrap);
    if (n == QLatin1String("section"))
        return flagText(e.section);
    if (n == QLatin1String("sectionNewPage"))
        return flagText(e.sectionNewPage);
    return {};
}

// Takes every value as text, as it was typed in the table. Changes modified_ only when the value
// was accepted.
bool DesignerModel::setProperty(int band, int element, const QString &n, const QString &value, QString *error)
{
    auto fail = [&](const QString &m) {
        if (error)
            *error = m;
        return false;
    };
    if (band < 0 || band >= int(t_.bands.size()))
        return fail(QStringLiteral("Banda inesistente"));
    bool ok = true;
    auto number = [&](double &out) {
        // A comma is accepted as decimal sign: "12,5" stores 12.5. "1.234,5" turns into "1.234.5"
        // and is refused, like an empty text or a negative number; out then keeps its value.
        const double v = QString(value).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (ok && v >= 0)
            out = v;
        return ok && v >= 0;
    };
    auto rule = [&](QString &out) {
        // The rule is compiled only to check it; what is stored is the text. A compile error goes
        // to the caller through fail.
        Rule r;
        QString why;
        if (!r.compile(value, &why))
            return fail(why);
        out = value;
        return true;
    };
    Band &b = t_.bands[size_t(band)];
    bool done = false;
    if (element < 0) {
        if (n == QLatin1String("height"))
            done = number(b.height);
        else if (n == QLatin1String("visibleRule"))
            done = rule(b.visibleRule);
    } else {
        Element *e = this->element(band, element);
        if (!e)
            return fail(QStringLiteral("Elemento inesistente"));
        // Anything other than "1" or "true" counts as false, so flags are never refused for their
        // value.
        const bool flag = value == QLatin1String("1") || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        if (n == QLatin1String("name"))
            e->name = value, done = true;
        else if (n == QLatin1String("x"))
            done = number(e->x);
        else if (n == QLatin1String("y"))
            done = number(e->y);
        else if (n == QLatin1String("w"))
            done = number(e->w);
        else if (n == QLatin1String("h"))
            done = number(e->h);
        else if (n == QLatin1String("text"))
            e->text = value, done = true;
        else if (n == QLatin1String("pipeline"))
            e->pipeline = value, done = true;
        else if (n == QLatin1String("field"))
            e->field = value, done = true;
        else if (n == QLatin1String("expression"))
            done = rule(e->expression);
        else if (n == QLatin1String("format"))
            e->format = value, done = true;
        else if (n == QLatin1String("font"))
            e->font.family = value, done = !value.isEmpty();
        else if (n == QLatin1String("size"))
            done = number(e->font.size) && e->font.size > 0;
        else if (n == QLatin1String("bold"))
            e->font.bold = flag, done = true;
        else if (n == QLatin1String("italic"))
            e->font.italic = flag, done = true;
        else if (n == QLatin1String("colour"))
            done = QColor(value).isValid(), e->colour = done ? value : e->colour;
        else if (n == QLatin1String("align")) {
            // "Center" matches position 1 whatever its case; a word that matches none leaves done
            // false and is refused below.
            for (int i = 0; i < 3; ++i)
                if (value.compare(QLatin1String(kAligns[i]), Qt::CaseInsensitive) == 0)
                    e->align = Align(i), done = true;
        } else if (n == QLatin1String("visibleRule"))
            done = rule(e->visibleRule);
        else if (n == QLatin1String("textRule"))
            done = rule(e->textRule);
        else if (n == QLatin1String("colourRule"))
            done = rule(e->colourRule);
        else if (n == QLatin1String("boldRule"))
            done = rule(e->boldRule);
        else if (n == QLatin1String("italicRule"))
            done = rule(e->italicRule);
        else if (n == QLatin1String("sizeRule"))
            done = rule(e->sizeRule);
        else if (n == QLatin1String("blankWhenZero"))
            e->blankWhenZero = flag, done = true;
        else if (n == QLatin1String("stretch"))
            e->stretch = flag, done = true;
        else if (n == QLatin1String("wordWrap"))
            e->wordWrap = flag, done = true;
        else if (n == QLatin1String("section") && e->kind == ElementKind::Subreport)
            e->section = flag, done = true;
        else if (n == QLatin1String("sectionNewPage") && e->kind == ElementKind::Subreport)
            e->sectionNewPage = flag, done = true;
    }
    // A rule that did not compile has already put its own reason in error, and that text is kept.
    // The other refusals get the general message, among them unknown names and the section flags
    // on an element that is not a subreport.
    if (!done)
        return error && !error->isEmpty() ? false
                                          : fail(QStringLiteral("Valore \"%1\" non valido per %2").arg(value, n));
    modified_ = true;
    return true;
}

// Lists the fields as "pipeline.field", the form dropField takes apart.
QStringList DesignerModel::fieldList() const
{
    QStringList out;
    QStringList seen;
    for (Pipeline *p : report_.pipelines()) {
        // Upper case makes the comparison below ignore case.
        seen << p->name().toUpper();
        for (const QString &f : p->fieldNames())
            out << p->name() + QLatin1Char('.') + f;
    }
    // Pipelines that the template declares but the report does not have at the moment still offer
    // their fields; one present in both is listed once, from the report.
    for (const PipelineDecl &d : t_.pipelines)
        if (!seen.contains(d.name.toUpper()))
            for (const QString &f : d.fields)
                out << d.name + QLatin1Char('.') + f;
    return out;
}

int DesignerModel::dropField(int band, const QString &pipeField, double x, double y)
{
    const int dot = int(pipeField.indexOf(QLatin1Char('.')));
    // Refuses a text without a dot (-1) as well as one with nothing before it (0).
    if (dot <= 0)
        return -1;
    // "Clienti.Nome" has its dot at 7: pipeline "Clienti", field "Nome", which is also the
    // element's name. Only the first dot splits, so later ones stay in the field.
    const int el = addElement(band, ElementKind::Field, pipeField.mid(dot + 1));
    // With a band that does not exist addElement gave -1; element() then finds nothing, and -1 is
    // returned.
    if (Element *e = element(band, el)) {
        e->pipeline = pipeField.left(dot);
        e->field = pipeField.mid(dot + 1);
        e->x = x;
        e->y = y;
    }
    return el;
}

bool DesignerModel::preview(PageList &pages, QString *error)
{
    // Kept as a copy, since the next line replaces the report's layout. It is put back whether the
    // run succeeds or not, so a preview never applies the edits.
    ReportTemplate keep = report_.layout();
    report_.setLayout(t_);
    const bool ok = report_.run(pages, error);
    report_.setLayout(keep);
    return ok;
}

void DesignerModel::apply()
{
    report_.setLayout(t_);
}

bool DesignerModel::saveTo(const QString &file, QString *error)
{
    if (file.trimmed().isEmpty()) {
        if (error)
            *error = QStringLiteral("Nome del modello mancante");
        return false;
    }
    // The file comes first: if it cannot be written, the report keeps its layout and the model
    // stays modified.
    if (!saveTemplate(file, t_, error))
        return false;
    apply();
    modified_ = false;
    return true;
}

// Writes over the template file the report names; an empty name is refused by saveTo.
bool DesignerModel::save(QString *error)
{
    return saveTo(report_.templateFileName, error);
}

// The personal copy sits in the same folder with PER_ before the name: "moduli/ordine.x" gives
// "moduli/PER_ordine.x". A name that already has the prefix, in any case, is kept, so prefixes do
// not pile up.
QString DesignerModel::personalFileName() const
{
    const QFileInfo fi(report_.templateFileName);
    if (report_.templateFileName.isEmpty())
        return {};
    if (fi.fileName().startsWith(QLatin1String("PER_"), Qt::CaseInsensitive))
        return fi.filePath();
    return fi.dir().filePath(QStringLiteral("PER_") + fi.fileName());
}

// The report's templateFileName does not change here, so a later plain save still writes to the
// file it names. Without a name the empty path reaches saveTo, which refuses it.
bool DesignerModel::savePersonal(QString *error)
{
    return saveTo(personalFileName(), error);
}

// --- window ---------------------------------------------------------------

DesignerWindow::DesignerWindow(Report &report, QWidget *parent) : QDialog(parent), report_(report), model_(report)
{
    setWindowTitle(report.designerCaption.isEmpty()
                       ? QStringLiteral("Progettazione report - %1").arg(report.templateFileName)
                       : report.designerCaption);
    auto *top = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    auto *kinds = new QComboBox(this);
    // The position in the list is the ElementKind value, which the add button casts back; the loop
    // relies on Subreport being the last kind.
    for (int k = 0; k <= int(ElementKind::Subreport); ++k)
        kinds->addItem(elementKindName(ElementKind(k)));
    auto *add = new QPushButton(QStringLiteral("Aggiungi"), this);
    auto *del = new QPushButton(QStringLiteral("Elimina"), this);
    auto *prev = new QPushButton(QStringLiteral("Anteprima"), this);
    auto *save = new QPushButton(QStringLiteral("Salva"), this);
    auto *savePer = new QPushButton(QStringLiteral("Salva come copia personale"), this);
    auto *close = new QPushButton(QStringLiteral("Chiudi"), this);
    for (QWidget *w : std::initializer_list<QWidget *>{kinds, add, del, prev, save, savePer})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(close);
    top->addLayout(bar);
    auto *split = new QSplitter(this);
    tree_ = new QTreeWidget(split);
    tree_->setHeaderLabels({QStringLiteral("Bande ed elementi")});
    props_ = new QTableWidget(0, 2, split);
    props_->setHorizontalHeaderLabels({QStringLiteral("Proprietà"), QStringLiteral("Valore")});
    props_->horizontalHeader()->setStretchLastSection(true);
    fields_ = new QListWidget(split);
    top->addWidget(split);

    // Both come out as -1 without a selection; on a band's row only el is -1.
    auto selected = [this](int &band, int &el) {
        band = el = -1;
        if (auto *it = tree_->currentItem()) {
            band = it->data(0, Qt::UserRole).toInt();
            el = it->data(0, Qt::UserRole + 1).toInt();
        }
    };
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { showProperties(); });
    connect(props_, &QTableWidget::cellChanged, this, [this, selected](int row, int) {
        // The table also sends this signal while showProperties fills it; without the flag,
        // filling would write values back to the model.
        if (filling_)
            return;
        int band, el;
        selected(band, el);
        QString err;
        if (!model_.setProperty(band, el, props_->item(row, 0)->text(), props_->item(row, 1)->text(), &err))
            ui::prompts().messageBox(err, QStringLiteral("Progettazione"), ui::MB_OK | ui::MB_ICONEXCLAMATION);
        // Read back from the model in either case: a refused value gives way to the stored one,
        // and an accepted "12,5" shows as "12.500".
        showProperties();
    });
    connect(add, &QPushButton::clicked, this, [this, kinds, selected] {
        int band, el;
        selected(band, el);
        if (band >= 0)
            model_.addElement(band, ElementKind(kinds->currentIndex()), QString());
        refresh();
    });
    connect(del, &QPushButton::clicked, this, [this, selected] {
        int band, el;
        selected(band, el);
        // A selected band has el at -1, so this button removes elements only.
        if (el >= 0)
            model_.removeElement(band, el);
        refresh();
    });
    connect(fields_, &QListWidget::itemDoubleClicked, this, [this, selected](QListWidgetItem *it) {
        int band, el;
        selected(band, el);
        // A double click puts the field at the top left corner of the selected band.
        if (band >= 0)
            model_.dropField(band, it->text(), 0, 0);
        refresh();
    });
    connect(prev, &QPushButton::clicked, this, [this] {
        QString err;
        if (!showPreview({}, &err))
            ui::prompts().messageBox(err, QStringLiteral("Anteprima"), ui::MB_OK | ui::MB_ICONEXCLAMATION);
    });
    auto doSave = [this](bool personal) {
        QString err;
        if (!(personal ? model_.savePersonal(&err) : model_.save(&err)))
            ui::prompts().messageBox(err, QStringLiteral("Salva"), ui::MB_OK | ui::MB_ICONEXCLAMATION);
    };
    // The lambda is captured by copy, because the local one is gone when the constructor returns.
    connect(save, &QPushButton::clicked, this, [doSave] { doSave(false); });
    connect(savePer, &QPushButton::clicked, this, [doSave] { doSave(true); });
    connect(close, &QPushButton::clicked, this, [this] { accept(); });
    // The field list is filled once, and refresh does not renew it.
    fields_->addItems(model_.fieldList());
    refresh();
    resize(1000, 650);
}

// Rebuilds the whole tree from the model, so the current selection is lost.
void DesignerWindow::refresh()
{
    tree_->clear();
    const ReportTemplate &t = model_.layout();
    for (int b = 0; b < int(t.bands.size()); ++b) {
        const Band &band = t.bands[size_t(b)];
        auto *bi = new QTreeWidgetItem(
            tree_, {bandKindName(band.kind) + (band.group.isEmpty() ? QString() : QLatin1Char(' ') + band.group)});
        // Each item carries its band index in the first role and its element index in the next,
        // with -1 for the band itself; selected and showProperties rely on this pair.
        bi->setData(0, Qt::UserRole, b);
        bi->setData(0, Qt::UserRole + 1, -1);
        for (int e = 0; e < int(band.elements.size()); ++e) {
            const Element &el = band.elements[size_t(e)];
            auto *ei = new QTreeWidgetItem(bi, {elementKindName(el.kind) + QLatin1Char(' ') + el.name});
            ei->setData(0, Qt::UserRole, b);
            ei->setData(0, Qt::UserRole + 1, e);
        }
    }
    tree_->expandAll();
}

void DesignerWindow::showProperties()
{
    filling_ = true;
    props_->setRowCount(0);
    if (auto *it = tree_->currentItem()) {
        const int band = it->data(0, Qt::UserRole).toInt(), el = it->data(0, Qt::UserRole + 1).toInt();
        const QStringList names = el < 0 ? QStringList{QStringLiteral("height"), QStringLiteral("visibleRule")}
                                         : DesignerModel::propertyNames();
        for (const QString &n : names) {
            const int r = props_->rowCount();
            props_->insertRow(r);
            auto *k = new QTableWidgetItem(n);
            // The name is the key the change handler reads from this column, so it must not be
            // edited.
            k->setFlags(k->flags() & ~Qt::ItemIsEditable);
            props_->setItem(r, 0, k);
            props_->setItem(r, 1, new QTableWidgetItem(model_.property(band, el, n)));
        }
    }
    // Cleared last, once every cell is in place, so that edits by the user are taken again.
    filling_ = false;
}

// Runs the layout as edited, saved or not. A failed run leaves its reason in error and opens no
// preview.
bool DesignerWindow::showPreview(const QString &title, QString *error)
{
    PageList pages;
    if (!model_.preview(pages, error))
        return false;
    return report_.previewPages(std::move(pages), error, title, this);
}

bool Report::showDesignerOnPreview(const QString &title, QString *error)
{
    QWidget *owner = dialogOwner();
    DesignerWindow w(*this, owner);
    ui::keepAboveParent(&w, owner);
    w.setWindowModality(Qt::ApplicationModal);
    // Shown before the preview, which takes this window as its parent.
    w.show();
    const bool ok = w.showPreview(title, error);
    // If the user closed the designer while the preview was up, exec would open it again. The
    // value returned is the preview's outcome, not the designer's.
    if (w.isVisible())
        w.exec();
    return ok;
}

bool Report::showDesigner(bool modal)
{
    QWidget *owner = dialogOwner();
    auto *w = new DesignerWindow(*this, owner);
    ui::keepAboveParent(w, owner);
    if (modal) {
        // exec returns once the window is closed, so it can be deleted here. The other branch
        // returns at once and leaves the deletion to the window's closing; the report, which the
        // window refers to, has to outlive it.
        w->exec();
        delete w;
    } else {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
    }
    return true;
}

void Report::openDesigner(std::function<void()> closed)
{
    // A window opened here earlier is brought to the front instead of opening a second one; closed
    // is then not connected.
    if (QWidget *open = openDesignerWindow()) {
        open->raise();
        open->activateWindow();
        return;
    }
    QWidget *owner = dialogOwner();
    auto *w = new DesignerWindow(*this, owner);
    ui::keepAboveParent(w, owner);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // Runs when the window is being destroyed, so closed must not use the window any more.
    if (closed)
        QObject::connect(w, &QObject::destroyed, [closed = std::move(closed)] { closed(); });
    designer_ = w;
    w->show();
}

QWidget *Report::openDesignerWindow() const
{
    // Gives nullptr when nothing is open. Windows made by showDesigner are not recorded in
    // designer_ and are not found here.
    return qobject_cast<QWidget *>(designer_.data());
}

} // namespace vorn::report
