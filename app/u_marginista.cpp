/*
 * Edits the four print margins and keeps them in Margini.ini and in the session. One table drives
 * everything: it names each field, its ini key, its default and the session member it fills, and
 * the constructor, the loading and the saving all loop over it. Showing the form reloads the
 * fields; the save button checks all four before it writes any. Without a shared work folder
 * nothing can be saved.
 */
#include "app/u_marginista.h"

#include "lib/archivi/sessione.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_keys.h"

#include <QDir>
#include <QFormLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorn {

TFM_MARGINISTA *FM_MARGINISTA = nullptr;

namespace {
// One row ties a margin's edit field to its ini key, default, caption, error message and session
// member. The pointer to member lets the save loop fill the right session text without a case for
// each margin.
struct Margine
{
    const char *campo, *chiave, *predefinito, *didascalia, *messaggio;
    QString Sessione::*margine;
};
// The row order is the order of the fields on the form and of the checks on saving. Defaults use
// the decimal comma, as the user would type them.
const Margine kMargini[] = {
    {"AE_MSU", "TOP", "6,35", "Margine sopra", "ATTENZIONE ! Specificare il margine superiore",
     &Sessione::Margine_alto},
    {"AE_MDE", "RIGHT", "3", "Margine destro", "ATTENZIONE ! Specificare il margine destro", &Sessione::Margine_destro},
    {"AE_MSI", "LEFT", "3", "Margine sinistro", "ATTENZIONE ! Specificare il margine sinistro",
     &Sessione::Margine_sinistro},
    {"AE_MSO", "BOTTOM", "11,35", "Margine sotto", "ATTENZIONE ! Specificare il margine inferiore",
     &Sessione::Margine_basso},
};
// Callers check first that the shared folder is not blank; with a blank one the path would no
// longer point into a shared folder.
std::filesystem::path File_margini()
{
    return std::filesystem::path(
        QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("Margini.ini")).toStdString());
}
} // namespace

TFM_MARGINISTA::TFM_MARGINISTA(QWidget *owner) : ui::FunctionForm(owner, QStringLiteral("FM_MARGINISTA"))
{
    setWindowTitle(QStringLiteral("Margini di stampa"));
    auto *v = new QVBoxLayout(this);
    auto *bar = new QWidget(this);
    auto *hb = new QHBoxLayout(bar);
    auto *exit = new ui::ToolButton(QStringLiteral("Uscita"), bar, QStringLiteral("TB_EXIT"));
    exit->setToolTip(QStringLiteral("Uscita"));
    auto *conf = new ui::ToolButton(QStringLiteral("Salva"), bar, QStringLiteral("TB_CONF"));
    conf->setToolTip(QStringLiteral("Abilita"));
    hb->addWidget(exit);
    hb->addWidget(conf);
    hb->addStretch();
    v->addWidget(bar);
    connect(exit, &QToolButton::clicked, this, [this] { close(); });
    connect(conf, &QToolButton::clicked, this, [this] { TB_CONFClick(); });
    auto *f = new QFormLayout;
    for (const Margine &m : kMargini) {
        // The object name is the only link to the field later on: loading and saving find it by
        // this name and use the result without a null check.
        auto *e = new ui::AlignEdit(this, QLatin1String(m.campo));
        e->setNumDec(2);
        e->setNegativo(false);
        // Five characters are just enough for a value such as "11,35", the longest default.
        e->setMaxLength(5);
        e->setTextass(false);
        f->addRow(QLatin1String(m.didascalia), e);
    }
    v->addLayout(f);
}

bool TFM_MARGINISTA::formShow()
{
    Azzera_variabili();
    if (Sessione_corrente().Area_comune_2.trimmed().isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Inizializzare le aree di lavoro"));
        findChild<QWidget *>(QStringLiteral("TB_CONF"))->hide();
    }
    return true;
}

void TFM_MARGINISTA::Azzera_variabili()
{
    const IniFile ini(Sessione_corrente().Area_comune_2.trimmed().isEmpty() ? std::filesystem::path() : File_margini());
    for (const Margine &m : kMargini)
        findChild<QLineEdit *>(QLatin1String(m.campo))
            ->setText(ini.readString(QStringLiteral("Margini"), QLatin1String(m.chiave), QLatin1String(m.predefinito)));
}

// Works in two passes. The first stops at the first bad field and puts the focus there; only when
// all four are good does the second write, so a rejected entry never leaves some margins changed
// and others not.
void TFM_MARGINISTA::TB_CONFClick()
{
    if (Sessione_corrente().Area_comune_2.trimmed().isEmpty())
        return;
    for (const Margine &m : kMargini) {
        auto *e = findChild<QLineEdit *>(QLatin1String(m.campo));
        bool ok = false;
        const double x = QString(e->text()).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
        if (!ok || x == 0) {
            Mostra_messaggio(QString::fromUtf8(m.messaggio));
            e->setFocus();
            return;
        }
    }
    IniFile ini(File_margini());
    for (const Margine &m : kMargini) {
        // The text goes out as typed, comma included, to the ini and the session alike.
        const QString t = findChild<QLineEdit *>(QLatin1String(m.campo))->text();
        ini.writeString(QStringLiteral("Margini"), QLatin1String(m.chiave), t);
        Sessione_corrente().*m.margine = t;
    }
    QString errore;
    if (!ini.save(&errore))
        Mostra_messaggio(errore);
}

bool TFM_MARGINISTA::inputKeyDown(QWidget *, QKeyEvent *e)
{
    return e->key() == Qt::Key_F10 || e->key() == Qt::Key_F4;
}

void TFM_MARGINISTA::enterEdit(QWidget *w)
{
    Colora_campo(w, false);
}

void TFM_MARGINISTA::exitEdit(QWidget *w)
{
    Colora_campo(w, true);
}

} // namespace vorn
