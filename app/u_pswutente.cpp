#include "app/u_pswutente.h"

#include "app/avvio.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/schema/password_utenti.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"

#include <QDir>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace vorn {

TFM_PSWUTENTE *FM_PSWUTENTE = nullptr;

TFM_PSWUTENTE::TFM_PSWUTENTE(QWidget *owner) : ui::FunctionForm(owner, QStringLiteral("FM_PSWUTENTE"))
{
    setWindowTitle(QStringLiteral("Password Utente"));
    setStayOnTop(true);
    auto *l = new QVBoxLayout(this);
    auto *tb = new QToolBar(this);
    auto *esci = new ui::ToolButton(QStringLiteral(" Uscita"), tb, QStringLiteral("TB_EXIT"));
    auto *pulizia = new ui::ToolButton(QStringLiteral(" F4 - Pulizia"), tb, QStringLiteral("TB_PULIZIA"));
    auto *conf = new ui::ToolButton(QStringLiteral(" F10 - Conferma"), tb, QStringLiteral("TB_CONF"));
    esci->setToolTip(QStringLiteral("Uscita"));
    pulizia->setToolTip(QStringLiteral("F4 - Pulizia video"));
    conf->setToolTip(QStringLiteral("F10 - Conferma dati"));
    for (auto *b : {esci, pulizia, conf})
        tb->addWidget(b);
    l->addWidget(tb);
    auto *g = new QGridLayout;
    ED_PASSWORD = new ui::CodeEdit(this, QStringLiteral("ED_PASSWORD"), 10);
    ED_NUOVA = new ui::CodeEdit(this, QStringLiteral("ED_NUOVA"), 10);
    ED_RIPETI = new ui::CodeEdit(this, QStringLiteral("ED_RIPETI"), 10);
    const char *etichette[] = {"Password", "Nuova Password", "Ripeti Password"};
    int r = 0;
    for (QLineEdit *e : {ED_PASSWORD, ED_NUOVA, ED_RIPETI}) {
        e->setEchoMode(QLineEdit::Password);
        g->addWidget(new QLabel(QLatin1String(etichette[r]), this), r, 0);
        g->addWidget(e, r, 1);
        ++r;
    }
    l->addLayout(g);
    l->addWidget(new ui::StatusBar(this, QStringLiteral("SB_SETUP")));
    connect(esci, &QToolButton::clicked, this, &QWidget::close);
    connect(pulizia, &QToolButton::clicked, this, [this] { Azzera_variabili(); });
    connect(conf, &QToolButton::clicked, this, [this] { Conferma(); });
    setFixedSize(340, 190);
}

bool TFM_PSWUTENTE::formShow()
{
    Azzera_variabili();
    return true;
}

void TFM_PSWUTENTE::Azzera_variabili()
{
    Pulisci_form(this);
    ED_PASSWORD->setFocus();
}

bool TFM_PSWUTENTE::inputKeyDown(QWidget *, QKeyEvent *e)
{
    if (e->key() == Qt::Key_F10) {
        Conferma();
        return true;
    }
    if (e->key() == Qt::Key_F4) {
        Azzera_variabili();
        return true;
    }
    return false;
}

bool TFM_PSWUTENTE::Conferma()
{
    if (ED_PASSWORD->text().trimmed() != Sessione_corrente().Password_utente) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Password utente errata"));
        ED_PASSWORD->setFocus();
        return false;
    }
    if (ED_NUOVA->text().trimmed() != ED_RIPETI->text().trimmed()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Nuova Password utente errata"));
        ED_RIPETI->setFocus();
        return false;
    }
    Tabella t(QStringLiteral("UTENTIMA"));
    t.Imposta_password(Password_tabella_utenti());
    if (!Apri_file_tabella(t, true, QStringLiteral("UTENTIMA.DBF"), {}, Sessione_corrente().Cartella_programma, true))
        return false;
    const QString nuova = ED_NUOVA->text().trimmed().toUpper();
    const QString impronta = Impronta_password(nuova);
    try {
        t.Go(Sessione_corrente().Record_utente);
        t.ReplaceString("PASSWORD", impronta);
        t.Commit();
    } catch (const TableError &e) {
        t.Close();
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + QString::fromUtf8(e.what()));
        return false;
    }
    try {
        Chiudi_tabella_utenti(t);
    } catch (const TableError &e) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + QString::fromUtf8(e.what()));
    }
    Sessione_corrente().Password_utente = nuova;
    const QString fine =
        QLatin1Char('=') + QString::number(Sessione_corrente().Record_utente).rightJustified(2, QLatin1Char('0'));
    for (QString &u : Sessione_corrente().Elenco_utenti)
        if (u.endsWith(fine) && u.section(QLatin1Char('|'), 0, 0) == Sessione_corrente().Codice_utente)
            u = Sessione_corrente().Codice_utente + QLatin1Char('|') + impronta + fine;
    Impostazioni_password_correnti().elencoUtenti = Sessione_corrente().Elenco_utenti;
    Mostra_messaggio(QStringLiteral("Password modificata con successo"));
    Azzera_variabili();
    return true;
}

} // namespace vorn
