/*
 * Edits the eleven folder settings of the program, kept in section Vornwin of a Vorn.ini file.
 * Azzera_variabili decides whether the local file or the common one is in use and fills the
 * fields; Passa_a_comune switches the form to the common values, and Salva writes the file and,
 * unless that switch was made, applies the folders to the session. The table from Chiavi_aree and
 * m_campi run in parallel, so index i means the same area in both. m_locale and m_comuneForzato
 * carry the mode from loading to saving.
 */
#include "app/u_inizializza.h"

#include "app/avvio.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vorn {

TFM_INIZIALIZZA *FM_INIZIALIZZA = nullptr;

namespace {
const QString kVornwin_inizializza = QStringLiteral("Vornwin");
QString iniComune()
{
    // The common settings file lies in the program folder, the local one below in Area_comune_2.
    return QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("Vorn.ini"));
}
QString iniLocale()
{
    return QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("Vorn.ini"));
}
} // namespace

TFM_INIZIALIZZA::TFM_INIZIALIZZA(QWidget *owner) : ui::FunctionForm(owner, QStringLiteral("FM_INIZIALIZZA"))
{
    setWindowTitle(QStringLiteral(" Inizializza aree della procedura"));
    auto *l = new QVBoxLayout(this);
    auto *tb = new QWidget(this);
    auto *tbl = new QHBoxLayout(tb);
    tbl->setContentsMargins(0, 0, 0, 0);
    auto *esci = new ui::ToolButton(QStringLiteral(" Uscita"), tb, QStringLiteral("TB_EXIT"));
    auto *conf = new ui::ToolButton(QStringLiteral(" F10 - Salva i dati"), tb, QStringLiteral("TB_CONF"));
    conf->setToolTip(QStringLiteral("F10 - Conferma i dati"));
    auto *locale =
        new ui::ToolButton(QStringLiteral(" Modifica dell'impostazione COMUNE"), tb, QStringLiteral("TB_LOCALE"));
    for (auto *b : {esci, conf, locale})
        tbl->addWidget(b);
    tbl->addStretch();
    l->addWidget(tb);
    auto *g = new QGridLayout;
    const Chiave_area *k = Chiavi_aree();
    // Builds one row per area: label, field and browse button. Row numbers matter later, as 0 and
    // 1 are the data folders and 2 is treated apart in local mode.
    for (int i = 0; i < 11; ++i) {
        g->addWidget(new QLabel(QString::fromUtf8(k[i].etichetta), this), i, 0);
        m_campi[i] = new QLineEdit(this);
        m_campi[i]->setObjectName(QLatin1String(k[i].campo));
        m_campi[i]->setMinimumWidth(360);
        // Shown as typed, not lower-cased: folder names are case-sensitive
        // here, and a lower-cased path would name another folder.
        g->addWidget(m_campi[i], i, 1);
        // The button's name is BTR_ followed by the field's name without its first four
        // characters.
        auto *sfoglia = new ui::LookupButton(this, QStringLiteral("BTR_") + QLatin1String(k[i].campo).mid(4));
        g->addWidget(sfoglia, i, 2);
        QLineEdit *campo = m_campi[i];
        // The data folders are chosen among existing ones; the others may
        // name a new folder, created once confirmed.
        const bool crea = i >= 2;
        // Both captures are copies, since campo and crea end with each pass of the loop while the
        // button lives on.
        connect(sfoglia, &QToolButton::clicked, this, [campo, crea] {
            const QString c = ui::fileDialogs().folder(QStringLiteral("Cartella"), campo->text());
            // An empty result leaves the field as it was.
            if (c.isEmpty())
                return;
            if (crea && !QFileInfo(c).isDir()) {
                if (Chiedi_conferma(QStringLiteral("La cartella ") + c + QStringLiteral(" non esiste.\n\nCrearla ?"),
                                    QStringLiteral(" VornWin "), 292) != Si)
                    return;
                if (!QDir().mkpath(c)) {
                    // The path reaches the field only after the folder exists, so a failed
                    // creation keeps the old text.
                    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile creare l'area ") + c);
                    return;
                }
            }
            campo->setText(c);
        });
    }
    l->addLayout(g);
    l->addWidget(new ui::StatusBar(this));
    connect(esci, &QToolButton::clicked, this, &QWidget::close);
    connect(conf, &QToolButton::clicked, this, [this] { Salva(); });
    connect(locale, &QToolButton::clicked, this, [this] { Passa_a_comune(); });
}

// Reloads on every show, so edits left unsaved from an earlier showing are dropped.
bool TFM_INIZIALIZZA::formShow()
{
    Azzera_variabili();
    return true;
}

// Loads the fields from disk and resets the mode. Salva also ends with it, so the form then shows
// what was stored, in normalised form.
void TFM_INIZIALIZZA::Azzera_variabili()
{
    const Chiave_area *k = Chiavi_aree();
    const IniFile comune(iniComune().toStdString());
    // Row 2 is read from the common file in either mode, which is why the loop below skips it.
    m_campi[2]->setText(Normalizza_cartella(comune.readString(kVornwin_inizializza, QLatin1String(k[2].chiave))));
    // Local mode needs a folder in Area_comune_2 and a Vorn.ini inside it. The blank check comes
    // first because an empty folder would give a path relative to the working directory.
    m_locale = !Sessione_corrente().Area_comune_2.trimmed().isEmpty() && QFileInfo(iniLocale()).isFile();
    m_comuneForzato = false;
    const IniFile sorgente((m_locale ? iniLocale() : iniComune()).toStdString());
    for (int i = 0; i < 11; ++i)
        if (i != 2)
            m_campi[i]->setText(
                Normalizza_cartella(sorgente.readString(kVornwin_inizializza, QLatin1String(k[i].chiave))));
    auto *tbLocale = findChild<QToolButton *>(QStringLiteral("TB_LOCALE"));
    // In local mode this area is shown but can't be edited, and Salva doesn't write it.
    m_campi[2]->setEnabled(!m_locale);
    tbLocale->setVisible(m_locale);
    tbLocale->setEnabled(m_locale);
    statusBar()->setSimpleText(m_locale ? QStringLiteral(" Impostazione LOCALE") : QStringLiteral(" Impostazione"));
    m_campi[0]->setFocus();
}

// Replaces all eleven fields with the common values and unlocks row 2. Nothing is written until
// Salva runs, and reopening the form goes back to local mode if the local file is still there.
void TFM_INIZIALIZZA::Passa_a_comune()
{
    const Chiave_area *k = Chiavi_aree();
    const IniFile comune(iniComune().toStdString());
    for (int i = 0; i < 11; ++i)
        m_campi[i]->setText(Normalizza_cartella(comune.readString(kVornwin_inizializza, QLatin1String(k[i].chiave))));
    m_locale = false;
    // Tells Salva to write the common file but leave the running session alone.
    m_comuneForzato = true;
    m_campi[2]->setEnabled(true);
    findChild<QToolButton *>(QStringLiteral("TB_LOCALE"))->setEnabled(false);
    statusBar()->setSimpleText(QStringLiteral(" Impostazione COMUNE"));
}

bool TFM_INIZIALIZZA::Salva()
{
    const Chiave_area *k = Chiavi_aree();
    // Compared now, because the session's folders are overwritten further down and the difference
    // would be lost.
    const bool cambiate =
        Sessione_corrente().Area_dati.trimmed().toUpper() != m_campi[0]->text().trimmed().toUpper() ||
        Sessione_corrente().Area_comune_1.trimmed().toUpper() != m_campi[1]->text().trimmed().toUpper();
    IniFile ini((m_locale ? iniLocale() : iniComune()).toStdString());
    // Writes the text as typed; normalising happens when it is read back or copied to the session.
    // In local mode row 2 is left out, as it belongs to the common file.
    for (int i = 0; i < 11; ++i)
        if (i != 2 || !m_locale)
            ini.writeString(kVornwin_inizializza, QLatin1String(k[i].chiave), m_campi[i]->text());
    QString errore;
    // Nothing in the session has been touched yet, so a failed save leaves the running program on
    // its old folders.
    if (!ini.save(&errore)) {
        Mostra_messaggio(errore);
        return false;
    }
    if (!m_comuneForzato) {
        // cartella is a pointer to a member of the session, so each row fills its own folder
        // there. The subscript and the dot bind tighter than .*, and no brackets are needed.
        for (int i = 0; i < 11; ++i)
            Sessione_corrente().*k[i].cartella = Normalizza_cartella(m_campi[i]->text());
        // Runs after the new folders are in the session and before anything is cleared; on failure
        // the fields are not reloaded.
        if (!Applica_area_locale(&errore)) {
            Mostra_messaggio(errore);
            return false;
        }
        // With other data folders the selected Area_1 and Area_2 no longer apply, so they are
        // cleared, the two .MAG files are removed and the menu title drops the company.
        if (cambiate && QFileInfo(Sessione_corrente().Area_comune_2).isDir()) {
            Scrivi_area_corrente({}, {});
            Sessione_corrente().Area_1.clear();
            Sessione_corrente().Area_2.clear();
            QFile::remove(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("DITTE.MAG")));
            QFile::remove(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("LISTADIT.MAG")));
            if (FM_MENU)
                FM_MENU->Titolo_senza_ditta();
        }
    }
    Mostra_messaggio(QStringLiteral("DATI SALVATI."));
    Azzera_variabili();
    return true;
}

bool TFM_INIZIALIZZA::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter on the last field wraps round to the first; on the others it is left unhandled
        // here.
        if (w == m_campi[10]) {
            m_campi[0]->setFocus();
            return true;
        }
        return false;
    }
    if (e->key() == Qt::Key_F10) {
        Salva();
        return true;
    }
    // F4 is swallowed without effect, and other keys are passed on.
    return e->key() == Qt::Key_F4;
}

void TFM_INIZIALIZZA::enterEdit(QWidget *w)
{
    Colora_campo(w, false);
}

void TFM_INIZIALIZZA::exitEdit(QWidget *w)
{
    Colora_campo(w, true);
}

} // namespace vorn
