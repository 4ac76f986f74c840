#pragma once
// The report designer. DesignerModel holds the edited layout and every
// operation the window offers (bands, elements, properties, field list,
// preview, save, save as personal copy); the window only shows it, so
// tests drive the model.

#include "platform/report/report_model.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QListWidget;
class QTableWidget;
class QTreeWidget;

namespace vorn::report {

class Report;
struct PageList;

class DesignerModel
{
public:
    explicit DesignerModel(Report &report); // edits a copy of the report's layout
    ReportTemplate &layout() { return t_; }
    bool modified() const { return modified_; }

    int addBand(BandKind kind, const QString &group = {}, double height = 6);
    bool removeBand(int band);
    int addElement(int band, ElementKind kind, const QString &name);
    bool removeElement(int band, int element);
    Element *element(int band, int element);

    // Properties by name: name, x, y, w, h, text, pipeline, field, expression,
    // format, font, size, bold, italic, colour, align, visibleRule, textRule,
    // colourRule, blankWhenZero, stretch, wordWrap; band: height, visibleRule.
    static QStringList propertyNames();
    QString property(int band, int element, const QString &name) const;
    bool setProperty(int band, int element, const QString &name, const QString &value, QString *error = nullptr);

    // "PIPE.FIELD" of every attached or declared pipeline.
    QStringList fieldList() const;
    // Adds a data field for PIPE.FIELD in a band at (x, y).
    int dropField(int band, const QString &pipeField, double x, double y);

    bool preview(PageList &pages, QString *error);
    // Applies the layout to the report and writes it to the report's file.
    bool save(QString *error = nullptr);
    // "PER_" + the file name beside the standard one.
    bool savePersonal(QString *error = nullptr);
    QString personalFileName() const;
    // Puts the edited layout back into the report without writing it.
    void apply();

private:
    Report &report_;
    ReportTemplate t_;
    bool modified_ = false;
    bool saveTo(const QString &file, QString *error);
};

class DesignerWindow : public QDialog
{
public:
    DesignerWindow(Report &report, QWidget *parent = nullptr);
    DesignerModel &model() { return model_; }
    // The edited layout laid out and shown in the preview (titled title
    // when one is given); false with the error when it cannot be laid out.
    bool showPreview(const QString &title = {}, QString *error = nullptr);

private:
    Report &report_;
    DesignerModel model_;
    QTreeWidget *tree_ = nullptr;
    QTableWidget *props_ = nullptr;
    QListWidget *fields_ = nullptr;
    bool filling_ = false;
    void refresh();
    void showProperties();
};

} // namespace vorn::report
