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

// The opener behind Apri_browser: closes a browser form left open, creates
// a fresh one beside the main menu's side bar and shows the address; with
// the e-invoice styles the style panels show and the Norvel style is
// applied to the file.
void Mostra_browser(const QString &indirizzo, bool stili_fattura);

} // namespace vorn
