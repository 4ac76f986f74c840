/*
 * Shows an address in a viewer window and makes an electronic invoice readable through a style
 * sheet. Mostra_browser is the way in: it replaces a form still open, stores the address in ED_URL
 * and File_xml, then either applies the Norvel style or calls Naviga. The style buttons share
 * Applica_stile, which transforms File_xml, writes the page beside it and loads that page, so
 * File_xml must be set before a style is clicked. Naviga keeps local files in the viewer and hands
 * web addresses to the desktop.
 */
#include "app/u_webbro.h"

#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/services.h"
#include "platform/xml/xslt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <optional>

namespace vorn {

TFM_WEBBRO *FM_WEBBRO = nullptr;

TFM_WEBBRO::TFM_WEBBRO(QWidget *owner) : ui::FunctionForm(owner, QStringLiteral("FM_WEBBRO"))
{
    setWindowTitle(QStringLiteral(" Browse Norvel"));
    setStayOnTop(true);
    auto *v = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    ED_URL = new QLineEdit(this);
    ED_URL->setObjectName(QStringLiteral("ED_URL"));
    ED_URL->setReadOnly(true);
    ED_URL->setMaxLength(300);
    top->addWidget(ED_URL, 1);
    struct Pannello
    {
        // Object name, caption and click method of a style button. The object name matters:
        // Mostra_browser finds PN_SDI and PN_NV by it to show or hide them.
        const char *nome, *testo;
        void (TFM_WEBBRO::*azione)();
    } pannelli[] = {{"PN_SDI", "Stile SDI", &TFM_WEBBRO::PN_SDIClick},
                    {"PN_NV", "Stile Norvel", &TFM_WEBBRO::PN_NVClick},
                    {"PN_NV_PLUS", "Stile Norvel +", &TFM_WEBBRO::PN_NV_PLUSClick}};
    for (const Pannello &p : pannelli) {
        auto *b = new QPushButton(QLatin1String(p.testo), this);
        b->setObjectName(QLatin1String(p.nome));
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
        top->addWidget(b);
        // The method pointer is copied into the lambda, since p refers to an array local to this
        // constructor, gone by the time of a click.
        connect(b, &QPushButton::clicked, this, [this, f = p.azione] { (this->*f)(); });
    }
    v->addLayout(top);
    // Shows local HTML; outside links go to the system's browser.
    WebBrowser1 = new QTextBrowser(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setOpenExternalLinks(true);
    v->addWidget(WebBrowser1, 1);
    v->addWidget(new ui::StatusBar(this));
    resize(900, 700);
}

void TFM_WEBBRO::Naviga(const QString &indirizzo)
{
    // fromUserInput completes the text: an absolute path such as /doc/a.html becomes a file URL, a
    // bare host name gets a web scheme. The branches below choose by that result.
    const QUrl url = QUrl::fromUserInput(indirizzo);
    if (url.isLocalFile() || url.scheme().isEmpty()) {
        ui::BusyCursor busy;
        WebBrowser1->setSource(QUrl::fromLocalFile(url.toLocalFile()));
    } else if (!indirizzo.trimmed().isEmpty()) {
        // The viewer shows local files only; a web page opens in the
        // system's browser.
        ui::desktop().openUrl(url.toString());
    } else {
        WebBrowser1->clear();
    }
}

// The early returns all come before the viewer is touched, so after a missing sheet, a failed
// transformation or a failed write the earlier page stays in view.
void TFM_WEBBRO::Applica_stile(const QString &file, const QString &messaggio)
{
    const QString foglio =
        QDir(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI"))).filePath(file);
    if (!QFile::exists(foglio)) {
        Mostra_messaggio(messaggio);
        return;
    }
    const QString cartella = QFileInfo(File_xml.trimmed()).absolutePath();
    ui::BusyCursor busy;
    QString html, errore;
    if (!xml::transformFile(File_xml.trimmed().toStdString(), foglio.toStdString(), html, &errore)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di visualizzazione.\n\n") + errore);
        return;
    }
    // The page goes in the invoice's own folder under a fixed name: /doc/a.xml gives
    // /doc/fattura.html. Each style overwrites that file, and the folder has to be writable.
    const QString uscita = QDir(cartella).filePath(QStringLiteral("fattura.html"));
    QFile out(uscita);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(html.toUtf8()) < 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di visualizzazione.\n\n") + out.errorString());
        return;
    }
    out.close();
    // The path is the same for each style, and QTextBrowser does not load again a source it
    // already has; emptying the source first brings the new content in.
    WebBrowser1->setSource(QUrl());
    WebBrowser1->setSource(QUrl::fromLocalFile(uscita));
    WebBrowser1->reload();
}

void TFM_WEBBRO::PN_SDIClick()
{
    Applica_stile(QStringLiteral("fatturapa_v1.2.1.xsl"),
                  QStringLiteral("ATTENZIONE ! Foglio di Stile SDI non installato."));
}

void TFM_WEBBRO::PN_NVClick()
{
    Applica_stile(QStringLiteral("FatturaNV.xsl"),
                  QStringLiteral("ATTENZIONE ! Foglio di Stile Norvel non installato."));
}

void TFM_WEBBRO::PN_NV_PLUSClick()
{
    Applica_stile(QStringLiteral("FatturaNVP.xsl"),
                  QStringLiteral("ATTENZIONE ! Foglio di Stile Norvel Plus non installato."));
}

bool TFM_WEBBRO::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (w == ED_URL && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        if (!ED_URL->text().trimmed().isEmpty())
            Naviga(ED_URL->text().trimmed());
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return false;
}

void TFM_WEBBRO::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape)
        close();
    else
        ui::FunctionForm::keyPressEvent(e);
}

void Mostra_browser(const QString &indirizzo, bool stili_fattura)
{
    try {
        if (FM_WEBBRO)
            ui::freeForm(FM_WEBBRO);
        TFM_WEBBRO *f = nullptr;
        std::optional<QPoint> posto;
        {
            ui::BusyCursor busy;
            f = ui::openUncounted(FM_WEBBRO);
            // The bar's right edge, 20 pixels below its top: a bar 200 wide at global (0, 50) puts
            // the window at (200, 70). Without a parent or a PANEL_BAR, posto stays empty and the
            // window is not moved.
            if (QWidget *barra =
                    f->parentWidget() ? f->parentWidget()->findChild<QWidget *>(QStringLiteral("PANEL_BAR")) : nullptr)
                posto = barra->mapToGlobal(QPoint(barra->width(), 20));
        }
        f->ED_URL->setText(indirizzo);
        f->File_xml = indirizzo;
        for (const char *nome : {"PN_SDI", "PN_NV"})
            if (QWidget *w = f->findChild<QWidget *>(QLatin1String(nome)))
                w->setVisible(stili_fattura);
        f->show();
        // Placed once shown: the first show centres a form on the main window.
        if (posto)
            f->move(*posto);
        if (stili_fattura) {
            f->PN_NVClick();
        } else {
            f->WebBrowser1->setSource(QUrl());
            f->Naviga(indirizzo);
        }
        f->update();
    } catch (...) {
        // The browser's errors are not reported.
    }
}

} // namespace vorn
