#include "batch/lavoro_base.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/long_operation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace vorn {

namespace {

// The status bar's long operations with the progress bar: the position
// repainted at most every 100 ms (and at the end of a loop), while every
// step still polls Esc.
class Avanzamento_lavoro : public Avanzamento_barra
{
public:
    Avanzamento_lavoro(ui::StatusBar *barra, QProgressBar *progresso) : Avanzamento_barra(barra), m_progresso(progresso)
    {
    }
    void progresso(int posizione, int massimo) override
    {
        const bool fine = posizione >= massimo;
        if (!limite.due(fine))
            return;
        if (fine)
            limite.reset();
        if (m_progresso->maximum() != massimo)
            m_progresso->setMaximum(massimo);
        m_progresso->setValue(posizione);
        m_progresso->repaint();
    }
    ui::ProgressThrottle limite;

private:
    QProgressBar *m_progresso;
};

} // namespace

struct Lavoro_base::Impl
{
    std::unique_ptr<Avanzamento_lavoro> barra;
};

Lavoro_base::Lavoro_base(QWidget *owner, const Impostazioni &imp)
    : ui::FunctionForm(owner, imp.nome), d(std::make_unique<Impl>())
{
    setWindowTitle(imp.titolo);
    setStayOnTop(true);
    auto *v = new QVBoxLayout(this);
    auto *barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("TB_TASTI"));
    TB_EXIT = new ui::ToolButton(QStringLiteral(" Uscita"), barra, QStringLiteral("TB_EXIT"));
    TB_EXIT->setToolTip(QStringLiteral("Uscita"));
    std::vector<ui::ToolButton *> tutti{TB_EXIT};
    if (imp.pulsanti.empty()) {
        TB_PULIZIA = new ui::ToolButton(QStringLiteral(" F4 - Pulizia"), barra, QStringLiteral("TB_PULIZIA"));
        TB_PULIZIA->setToolTip(QStringLiteral("F4 - Pulizia video"));
        TB_CONF = new ui::ToolButton(imp.conferma, barra, QStringLiteral("TB_CONF"));
        QObject::connect(TB_PULIZIA, &QToolButton::clicked, this, [this] { Azzera_variabili(); });
        QObject::connect(TB_CONF, &QToolButton::clicked, this, [this] { Esegui(0); });
        tutti.push_back(TB_PULIZIA);
        tutti.push_back(TB_CONF);
    }
    for (const Pulsante &p : imp.pulsanti) {
        auto *b = new ui::ToolButton(p.testo, barra, QString::fromLatin1(p.nome));
        b->setToolTip(p.suggerimento);
        b->setProperty("Tag", p.tag);
        // One handler for the pair: the button pressed tells the job by its Tag.
        QObject::connect(b, &QToolButton::clicked, this, [this, b] { Esegui(b->property("Tag").toInt()); });
        pulsanti.push_back(b);
        tutti.push_back(b);
    }
    for (auto *b : tutti) {
        b->setFocusPolicy(Qt::NoFocus);
        barra->addWidget(b);
    }
    QObject::connect(TB_EXIT, &QToolButton::clicked, this, [this] { close(); });
    ui::markToolBar(barra);
    v->addWidget(barra);
    m_corpo = new QVBoxLayout();
    v->addLayout(m_corpo, 1);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setMinimum(0);
    ProgressBar->setTextVisible(false);
    v->addWidget(ProgressBar);
    SB_INFO = new ui::StatusBar(this);
    if (imp.pannelli)
        SB_INFO->setPanels({400, 0});
    v->addWidget(SB_INFO);
    d->barra = std::make_unique<Avanzamento_lavoro>(SB_INFO, ProgressBar);
}

Lavoro_base::~Lavoro_base() = default;

Avanzamento *Lavoro_base::Barra()
{
    return d->barra.get();
}

void Lavoro_base::Imposta_orologio(std::function<qint64()> orologio)
{
    d->barra->limite.setClock(std::move(orologio));
}

int Lavoro_base::Ridisegni_barra() const
{
    return d->barra->limite.repaints();
}

bool Lavoro_base::formShow()
{
    Azzera_variabili();
    return true;
}

void Lavoro_base::Azzera_variabili()
{
    update();
    QApplication::restoreOverrideCursor();
    Ripristina_ambiente_tabelle();
    Pulisci_form(this);
    ProgressBar->setValue(0);
    d->barra->limite.resetCount();
    SB_INFO->setSimpleText(QString());
    for (int i = 0; i < SB_INFO->panelCount(); ++i)
        SB_INFO->setPanelText(i, QString());
}

void Lavoro_base::Esegui(int tag)
{
    // A click that reaches the form while a job runs starts nothing.
    if (m_in_corso)
        return;
    m_in_corso = true;
    Lavoro(tag);
    m_in_corso = false;
    Azzera_variabili();
}

bool Lavoro_base::Conferma(const QString &domanda, const QString &titolo)
{
    return Chiedi_conferma(domanda, titolo, 292) == Si;
}

bool Lavoro_base::Password(const QString &messaggio)
{
    return Sessione_corrente().Amministratore ||
           Richiesta_password_amministratore(QString(), messaggio, PSW_AMMINISTRATORE, QString());
}

QString Lavoro_base::Messaggio_fine(Fine fine, int righe, bool scritto, bool abbandonato)
{
    if (abbandonato && !scritto)
        return {};
    const QString vuoto = QStringLiteral("ATTENZIONE ! Dati da ripristinare inesistenti.");
    if (fine == Fine::Ripristino && righe == 0)
        return vuoto;
    if (!scritto)
        return vuoto;
    if (fine == Fine::Ripristino)
        return abbandonato ? QStringLiteral("ATTENZIONE ! Ripristino parzialmente effettuato.")
                           : QStringLiteral("ATTENZIONE ! Ripristino terminato.");
    return abbandonato ? QStringLiteral("ATTENZIONE ! Azzeramento parzialmente effettuato.")
                       : QStringLiteral("ATTENZIONE ! Azzeramento terminato.");
}

bool Lavoro_base::inputKeyDown(QWidget *, QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F4:
        Azzera_variabili();
        return true;
    case Qt::Key_F10:
        if (TB_CONF)
            Esegui(0);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        focusNextChild();
        return true;
    default:
        return false;
    }
}

} // namespace vorn
