/*
 * Builds the information box once in the constructor and refreshes its title with the session's
 * program revision at each formShow. The OK button, inputKeyDown and keyPressEvent all end in
 * close(), and the two key handlers share one test of the closing keys.
 */
#include "app/u_about.h"

#include "lib/archivi/sessione.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorn {

TFM_ABOUT *FM_ABOUT = nullptr;

TFM_ABOUT::TFM_ABOUT(QWidget *owner) : ui::FunctionForm(owner, QStringLiteral("FM_ABOUT"))
{
    setWindowTitle(QStringLiteral("Informazioni"));
    auto *v = new QVBoxLayout(this);
    LB_TITOLO = new QLabel(this);
    LB_TITOLO->setObjectName(QStringLiteral("LB_TITOLO"));
    QFont f = LB_TITOLO->font();
    f.setBold(true);
    // The title is scaled from the default font, so 10 points become 14 and it follows the desktop
    // setting.
    f.setPointSizeF(f.pointSizeF() * 1.4);
    LB_TITOLO->setFont(f);
    v->addWidget(LB_TITOLO);
    v->addWidget(new QLabel(QStringLiteral("Gestione magazzino e fatturazione.\n"
                                           "Vorn - programma libero per piccole imprese."),
                            this));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    v->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, [this] { close(); });
}

bool TFM_ABOUT::formShow()
{
    LB_TITOLO->setText(QStringLiteral("Quadra  (Rev. ") + Sessione_corrente().Revisione_programma + QLatin1Char(')'));
    return true;
}

namespace {
bool Tasto_chiusura(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape;
}
} // namespace

// Returning false leaves any other key to its usual handling.
bool TFM_ABOUT::inputKeyDown(QWidget *, QKeyEvent *e)
{
    if (!Tasto_chiusura(e))
        return false;
    close();
    return true;
}

void TFM_ABOUT::keyPressEvent(QKeyEvent *e)
{
    if (Tasto_chiusura(e))
        close();
    else
        ui::FunctionForm::keyPressEvent(e);
}

} // namespace vorn
