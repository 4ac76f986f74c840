/*
 * Checks a typed user and password and runs the modal login form around that check. Leaving the
 * password field, by Enter or by a focus move inside the form, starts Controllo_accesso, which
 * hands both texts to Verifica_accesso. That function tries the built-in administrator first and
 * then the rows of UTENTIMA, and on a match it writes the user's data into the shared session. The
 * form closes as accepted only on success; after a refusal it stays open with both fields blank.
 * Esc and the close button go through reject, which has to raise m_uscita before the form loses
 * the focus.
 */
#include "app/u_splash.h"

#include "app/avvio.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/schema/installation.h"
#include "lib/schema/password_utenti.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/services.h"

#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace vorn {

TFM_Splash *FM_Splash = nullptr;

namespace {

// Writes the accepted user into the session in one place, for the administrator and for a table
// user alike. The order of liste matters: it is that of the fields ATTIVA, ATTIVAA, ATTIVAB and
// ATTIVAC.
void accetta(const QString &codice, const QString &nome, const QString &password, int record, const QString (&liste)[4],
             int deposito)
{
    Sessione_corrente().Codice_utente = codice;
    Sessione_corrente().Nome_utente = nome;
    Sessione_corrente().Password_utente = password;
    Sessione_corrente().Record_utente = record;
    Sessione_corrente().Attiva_utente = liste[0];
    Sessione_corrente().Attivaa_utente = liste[1];
    Sessione_corrente().Attivab_utente = liste[2];
    Sessione_corrente().Attivac_utente = liste[3];
    // Only 1 to 32 is kept as a deposit; other values become 0. So 32 stays 32, while 33 and -1
    // both give 0.
    Sessione_corrente().Deposito_utente = deposito >= 1 && deposito <= 32 ? deposito : 0;
}

} // namespace

bool Verifica_accesso(const QString &utente_digitato, const QString &password_digitata)
{
    // The edits take upper case only.
    const QString utente = utente_digitato.trimmed().toUpper();
    // The check and a renewed hash both work on this trimmed upper-case form. Changing the
    // normalisation here would make passwords already hashed from it fail.
    const QString password = password_digitata.trimmed().toUpper();
    if (utente.isEmpty())
        return false;

    // This comes before the table is touched, so the administrator can enter even when UTENTIMA
    // cannot be opened. If the password does not match, the code goes on to the table like for
    // other users.
    if (utente == QLatin1String("ADMIN") && verifyInstallPassword(Sessione_corrente().Cartella_programma.toStdString(),
                                                                  QLatin1String(kSecretAdministrator), password)) {
        // Four empty lists, record 0 and deposit 0: the administrator has no row in the table. The
        // user list is emptied too, because this path returns before the scan that would fill it.
        const QString vuote[4];
        accetta(QStringLiteral("ADMIN"), QStringLiteral("Amministratore"), password, 0, vuote, 0);
        Sessione_corrente().Elenco_utenti.clear();
        Sessione_corrente().Numero_utenti = 0;
        return true;
    }

    bool accettato = false;
    Tabella t(QStringLiteral("UTENTIMA"));
    // One key serves both the normal opening and the conversion below, which works on the file by
    // its path instead of through t.
    const std::string chiave = Password_tabella_utenti();
    t.Imposta_password(chiave);
    const std::string file =
        QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("UTENTIMA.DBF")).toStdString();
    bool aperta =
        Apri_file_tabella(t, true, QStringLiteral("UTENTIMA.DBF"), {}, Sessione_corrente().Cartella_programma, true);
    // An older table with passwords in clear: widened and hashed first.
    if (aperta && t.FieldNum("PASSWORD") != 0 && t.FieldWidth(t.FieldNum("PASSWORD")) < kLarghezza_password_utenti) {
        // The table is closed before the conversion rewrites the file by path, and opened again
        // only if that succeeds. When it fails, aperta stays false, the scan is skipped and the
        // login is refused.
        t.Close();
        QString errore;
        aperta = Adegua_tabella_utenti(file, chiave, &errore);
        if (!aperta)
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + errore);
        aperta = aperta && Apri_file_tabella(t, true, QStringLiteral("UTENTIMA.DBF"), {},
                                             Sessione_corrente().Cartella_programma, true);
    }
    if (aperta) {
        try {
            QStringList elenco;
            t.GoTop();
            // The scan goes on to the last record even after a match, because it also builds the
            // user list for the session.
            while (!t.Eof()) {
                const QString codice = t.GetString("UTENTE").toUpper().trimmed();
                QString psw = t.GetString("PASSWORD").trimmed();
                // The first matching record wins: once accettato is set, later rows with the same
                // code are not tried. Rows with a blank code can't match. The code is compared
                // before the password, so the hash is worked out just for rows of the typed user.
                if (!accettato && !codice.isEmpty() && codice == utente && Verifica_password(password, psw)) {
                    accettato = true;
                    // A clear or weaker stored form is replaced once it has been checked.
                    if (Password_da_rinnovare(psw)) {
                        // psw itself is replaced, not only the field, so that the list entry built
                        // further down carries the new stored form.
                        psw = Impronta_password(password);
                        t.ReplaceString("PASSWORD", psw);
                        t.Commit();
                    }
                    const QString liste[4] = {t.GetString("ATTIVA").trimmed(), t.GetString("ATTIVAA").trimmed(),
                                              t.GetString("ATTIVAB").trimmed(), t.GetString("ATTIVAC").trimmed()};
                    // The session receives the password as typed, in upper case, and not the
                    // stored form held in psw.
                    accetta(codice, t.GetTrimString("NOME"), password, int(t.RecNo()), liste,
                            int(t.GetLong("DEPOSITO")));
                }
                // Each entry is code, bar, stored password, equals sign and record number padded
                // to two digits. Code ROSSI in record 7 ends in "=07"; record 123 ends in "=123",
                // since the padding never cuts.
                if (!codice.isEmpty())
                    elenco << codice + QLatin1Char('|') + psw + QLatin1Char('=') +
                                  QString::number(t.RecNo()).rightJustified(2, QLatin1Char('0'));
                t.Skip(1);
            }
            // Set after the loop, so a scan broken by an error leaves the previous list in place.
            // A refused login still fills it.
            Sessione_corrente().Elenco_utenti = elenco;
            Sessione_corrente().Numero_utenti = int(elenco.size());
            Chiudi_tabella_utenti(t);
        } catch (const TableError &e) {
            // An error during the scan refuses the login even if a row had already matched. The
            // general message below then follows this one.
            t.Close();
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + QString::fromUtf8(e.what()));
            accettato = false;
        }
    }
    if (!accettato)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nUtente o Password errati.\n"
                                        "Inserire i dati corretti o premere ESC per uscire"));
    return accettato;
}

TFM_Splash::TFM_Splash(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FM_Splash"));
    setWindowTitle(QStringLiteral(" Magazzino"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *marchio = new QFrame(this);
    marchio->setObjectName(QStringLiteral("PN_MARCHIO"));
    marchio->setStyleSheet(QStringLiteral("#PN_MARCHIO{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,"
                                          "stop:0 #1f4e79,stop:1 #2e75b6);} QLabel{color:white;}"));
    auto *ml = new QVBoxLayout(marchio);
    auto *nome = new QLabel(QStringLiteral("VORN"), marchio);
    nome->setStyleSheet(QStringLiteral("font-size:26pt;font-weight:bold;"));
    ml->addWidget(nome);
    ml->addWidget(new QLabel(QStringLiteral("Magazzino e fatturazione"), marchio));
    ml->addStretch();
    ml->addWidget(new QLabel(QStringLiteral("Gestione di magazzino, documenti\ne fatture elettroniche\n"
                                            "per piccole imprese"),
                             marchio));

    auto *cred = new QFrame(this);
    auto *gl = new QGridLayout(cred);
    auto *titolo = new QLabel(QStringLiteral("credenziali di accesso"), cred);
    titolo->setStyleSheet(QStringLiteral("font-weight:bold;color:#1f4e79;"));
    gl->addWidget(titolo, 0, 0, 1, 2);
    QEL_UTENTE = new ui::CodeEdit(cred, QStringLiteral("QEL_UTENTE"), 10);
    QEL_PSW = new ui::CodeEdit(cred, QStringLiteral("QEL_PSW"), 10);
    QEL_PSW->setEchoMode(QLineEdit::Password);
    gl->addWidget(new QLabel(QStringLiteral("Utente"), cred), 1, 0);
    gl->addWidget(QEL_UTENTE, 1, 1);
    gl->addWidget(new QLabel(QStringLiteral("Password"), cred), 2, 0);
    gl->addWidget(QEL_PSW, 2, 1);
    gl->setRowStretch(3, 1);
    auto *info = new QLabel(cred);
    info->setObjectName(QStringLiteral("LB_INFO"));
    info->hide();
    gl->addWidget(info, 4, 0);

    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 12, 0);
    l->addWidget(marchio, 1);
    l->addWidget(cred, 1);
    setFixedSize(460, 200);

    // The filter compares its target with QEL_UTENTE and QEL_PSW, so both edits must exist before
    // it is installed.
    for (QLineEdit *e : {QEL_UTENTE, QEL_PSW})
        e->installEventFilter(this);

    // Release notes opened once after an update.
    const QString marker = QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("INFOM.HTM"));
    // The marker and the page shown are two different files. Only the marker is removed, which is
    // what keeps the page from opening at the next start.
    if (QFile::exists(marker)) {
        ui::desktop().openFile(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("LEGGIMIM.HTM")));
        QFile::remove(marker);
    }
}

// Colours the edit that has the focus, starts the check when the password is left, and handles
// Enter and Esc. Focus events are still passed on, because the edit needs them for its own cursor;
// handled keys return true and stop here.
bool TFM_Splash::eventFilter(QObject *o, QEvent *e)
{
    auto *edit = qobject_cast<QLineEdit *>(o);
    if (!edit)
        return QDialog::eventFilter(o, e);
    if (e->type() == QEvent::FocusIn)
        Colora_campo(edit, false);
    else if (e->type() == QEvent::FocusOut) {
        Colora_campo(edit, true);
        // Only a move inside the form checks: not another window taking
        // the focus, nor the form going away after Esc.
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(e)->reason();
        if (edit == QEL_PSW && !m_uscita && motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            Controllo_accesso();
    } else if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // The focus state must be read before setFocus changes it. Normally the move from the
            // password sends a focus-out, and that runs the check. If the edit had no focus, or
            // kept it, no such event came and the check is called directly. A second call would do
            // no harm, as the first one blanks the user.
            const bool aveva = edit->hasFocus();
            (edit == QEL_UTENTE ? QEL_PSW : QEL_UTENTE)->setFocus();
            // Leaving the password runs the check; without a real focus move, at once.
            if (edit == QEL_PSW && (!aveva || QEL_PSW->hasFocus()))
                Controllo_accesso();
            return true;
        }
        if (k == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (k == Qt::Key_F10 || k == Qt::Key_F4)
            return true;
    }
    return QDialog::eventFilter(o, e);
}

// m_uscita must be set before QDialog::reject hides the form: hiding takes the focus from the
// password, and that focus-out would otherwise start a check. Nothing sets the flag back, so a
// form that was left this way no longer checks on focus changes.
void TFM_Splash::reject()
{
    // Esc and the close button leave without checking what was typed.
    m_uscita = true;
    Accesso_consentito = false;
    QDialog::reject();
}

// Runs one login attempt from the two fields. A blank user stops it silently, so moving out of an
// empty form shows no error.
void TFM_Splash::Controllo_accesso()
{
    if (QEL_UTENTE->text().trimmed().isEmpty())
        return;
    Accesso_consentito = Verifica_accesso(QEL_UTENTE->text(), QEL_PSW->text());
    // Both fields are blanked after success and failure alike, once their texts have been used. A
    // new attempt therefore starts from nothing, and a repeated call ends at the blank-user test.
    QEL_UTENTE->clear();
    QEL_PSW->clear();
    if (Accesso_consentito)
        accept();
}

} // namespace vorn
