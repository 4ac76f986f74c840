#pragma once
// Browser window: a page or local file, and an electronic invoice made
// readable by a style sheet of the program folder's CONTROLLI.

#include "platform/ui/form.h"

class QLineEdit;
class QTextBrowser;

namespace vorn {

class TFM_WEBBRO : public ui::FunctionForm
{
public:
    explicit TFM_WEBBRO(QWidget *owner = nullptr);

    QString File_xml; // the e-invoice shown by the styles
    QLineEdit *ED_URL;
    QTextBrowser *WebBrowser1;

    void PN_SDIClick();
    void PN_NVClick();
    void PN_NV_PLUSClick();
    void Naviga(const QString &indirizzo);

protected:
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Applica_stile(const QString &file, const QString &messaggio);
};

extern TFM_WEBBRO *FM_WEBBRO;

} // namespace vorn
