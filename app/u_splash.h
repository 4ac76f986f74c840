#pragma once
// Login: the check of a user against the encrypted users table (or the
// built-in administrator) and the modal login form TFM_Splash.

#include <QDialog>

class QLineEdit;

namespace vorn {

// Checks the typed user and password; on success fills the logged-user
// globals. Shows the wrong-credentials message on failure. A blank user
// does nothing (false, no message).
bool Verifica_accesso(const QString &utente, const QString &password);

class TFM_Splash : public QDialog
{
public:
    explicit TFM_Splash(QWidget *owner = nullptr);
    bool Accesso_consentito = false;
    QLineEdit *QEL_UTENTE;
    QLineEdit *QEL_PSW;

    void reject() override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Controllo_accesso();
    bool m_uscita = false;
};

extern TFM_Splash *FM_Splash;

} // namespace vorn
