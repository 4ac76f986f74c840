/*
 * Edits the mail, FTP and Outlook settings kept in an INI file and tries out an SMTP account. The
 * constructor builds the mail and Outlook pages twice, for ordinary and certified mail, and the
 * other methods find the fields by object name, which N derives from the flag c on those pages.
 * Azzera_variabili fills the form from the file, TB_CONFClick writes it back and refreshes the
 * session's copies, and Prova_configurazione tests what is in the fields, saved or not. Combo
 * boxes are stored as list positions, so the order of their entries is part of the file format.
 */
#include "app/u_setupemail.h"

#include "lib/archivi/sessione.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/scambio/trasporto_agenti.h"
#include "platform/ini/ini_file.h"
#include "platform/net/smtp_test.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"

#include <QDir>
#include <QFormLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorn {

TFM_SETUPEMAIL *FM_SETUPEMAIL = nullptr;

namespace {

// The position is saved under "Autenticazione", and position 2 (SASL) is tested as a number in
// several methods, so a new entry can only go at the end.
const QStringList kAutenticazione{QStringLiteral("Nessuna"), QStringLiteral("Default"), QStringLiteral("SASL")};
// Kept in step with the tls table in Prova_configurazione: position 2, utUseImplicitTLS, becomes
// net::SmtpTls::Implicit there.
const QStringList kUseTls{QStringLiteral("utNoTLSSupport"), QStringLiteral("utUseExplicitTLS"),
                          QStringLiteral("utUseImplicitTLS"), QStringLiteral("utUseRequireTLS")};
// Position 1 is what the connection test turns into ipv6.
const QStringList kIpVersion{QStringLiteral("Id_IPv4"), QStringLiteral("Id_IPv6")};
// Cambia_autenticazione selects by position: 1 (sslvSSLv23) with SASL, 3 (sslvTLSv1) without.
const QStringList kSslMethod{QStringLiteral("sslvSSLv2"), QStringLiteral("sslvSSLv23"), QStringLiteral("sslvSSLv3"),
                             QStringLiteral("sslvTLSv1")};
// Also preset by position: 1 (sslmClient) with SASL, 3 (sslmUnassigned) without.
const QStringList kSslMode{QStringLiteral("sslmBoth"), QStringLiteral("sslmClient"), QStringLiteral("sslmServer"),
                           QStringLiteral("sslmUnassigned")};

// Loading and saving both take the path from here, so they work on the same file.
std::filesystem::path Percorso()
{
    return std::filesystem::path(File_impostazioni_posta().toStdString());
}

// Field name with "C_" after the prefix on the certified pages.
QString N(const char *prefisso, const char *nome, bool c)
{
    // "ED_" and "SERVER" give "ED_SERVER" when c is false and "ED_C_SERVER" when it is true.
    // Without the difference findChild could not tell the two pages apart.
    return QLatin1String(prefisso) + (c ? QStringLiteral("C_") : QString()) + QLatin1String(nome);
}

} // namespace

// Refreshes both mail accounts held by the session. TB_CONFClick calls it after saving, or the
// session would go on with the old settings.
void Carica_impostazioni_posta()
{
    Sessione_corrente().Posta_smtp = Leggi_impostazioni_posta(false);
    Sessione_corrente().Posta_pec = Leggi_impostazioni_posta(true);
}

// Object names are the link between these widgets and the other methods. If a text field is
// renamed only here, Testo returns an empty string for the old name, and the next save writes that
// over the stored value.
TFM_SETUPEMAIL::TFM_SETUPEMAIL(QWidget *owner) : ui::FunctionForm(owner, QStringLiteral("FM_SETUPEMAIL"))
{
    setWindowTitle(QStringLiteral(" Setup Email - FTP"));
    auto *v = new QVBoxLayout(this);
    auto *bar = new QWidget(this);
    auto *hb = new QHBoxLayout(bar);
    auto *exit = new ui::ToolButton(QStringLiteral(" Uscita"), bar, QStringLiteral("TB_EXIT"));
    auto *pul = new ui::ToolButton(QStringLiteral(" F4 - Pulizia"), bar, QStringLiteral("TB_PULIZIA"));
    auto *conf = new ui::ToolButton(QStringLiteral(" F10 - Salva"), bar, QStringLiteral("TB_CONF"));
    for (auto *b : {exit, pul, conf})
        hb->addWidget(b);
    hb->addStretch();
    v->addWidget(bar);
    keys().setToolBar(bar);
    connect(exit, &QToolButton::clicked, this, [this] { close(); });
    connect(pul, &QToolButton::clicked, this, [this] { Azzera_variabili(); });
    connect(conf, &QToolButton::clicked, this, [this] { TB_CONFClick(); });

    auto *pc = new ui::PageControl(this, QStringLiteral("dxPC_EMAILFTP"));
    v->addWidget(pc, 1);
    auto edit = [](QWidget *p, const QString &name, int max, bool password = false) {
        auto *e = new QLineEdit(p);
        e->setObjectName(name);
        // The limit also cuts text set by code, so a longer value in the file appears shortened
        // and is stored that way at the next save.
        e->setMaxLength(max);
        if (password)
            e->setEchoMode(QLineEdit::Password);
        return e;
    };
    auto combo = [](QWidget *p, const QString &name, const QStringList &items) {
        auto *c = new ui::ComboBox(p, name);
        c->addItems(items);
        return c;
    };
    // The first pass makes the ordinary page, the second the certified one. A field added here
    // also needs its lines in the loops of Azzera_variabili and TB_CONFClick.
    for (bool c : {false, true}) {
        auto *page = new QWidget(pc);
        page->setObjectName(c ? QStringLiteral("TS_PEC") : QStringLiteral("TS_EMAIL"));
        auto *f = new QFormLayout(page);
        f->addRow(QStringLiteral("Server di posta in uscita (SMTP)"), edit(page, N("ED_", "SERVER", c), 100));
        auto *porta = new ui::AlignEdit(page, N("AE_", "PORTA", c));
        porta->setNegativo(false);
        // At most four characters, so the highest port that can be entered is 9999.
        porta->setMaxLength(4);
        f->addRow(QStringLiteral("Porta"), porta);
        f->addRow(QStringLiteral("Account"), edit(page, N("ED_", "ACCOUNT", c), 100));
        f->addRow(QStringLiteral("Password"), edit(page, N("ED_", "PASSWORD", c), 100, true));
        auto *aut = combo(page, N("CB_", "AUTENTICA", c), kAutenticazione);
        f->addRow(QStringLiteral("Tipo autenticazione"), aut);
        f->addRow(QStringLiteral("Use TLS"), combo(page, N("CB_", "USETLS", c), kUseTls));
        f->addRow(QStringLiteral("IP Version"), combo(page, N("CB_", "IPVERSION", c), kIpVersion));
        f->addRow(QStringLiteral("SSL Option - Method"), combo(page, N("CB_", "SSLMETHOD", c), kSslMethod));
        f->addRow(QStringLiteral("SSL Option - Mode"), combo(page, N("CB_", "SSLMODE", c), kSslMode));
        f->addRow(QStringLiteral("Posta elettronica"), edit(page, N("ED_", "EMAIL", c), 100));
        f->addRow(QStringLiteral("Indirizzo E-Mail  per le riposte"), edit(page, N("ED_", "RISPOSTE", c), 100));
        f->addRow(QStringLiteral("Nome utente"), edit(page, N("ED_", "NOME", c), 100));
        auto *prova = new QPushButton(QStringLiteral("Prova Configurazione"), page);
        prova->setObjectName(c ? QStringLiteral("Button1") : QStringLiteral("Button2"));
        f->addRow(prova);
        pc->addPage(page, c ? QStringLiteral(" Email PEC ") : QStringLiteral(" Email "));
        // c is captured by value because the loop variable no longer exists when the button is
        // pressed.
        connect(prova, &QPushButton::clicked, this, [this, c] { Prova_configurazione(c); });
        // activated fires when the user picks an entry, not on setCurrentIndex. Loading the form
        // therefore does not replace the saved port and SSL choices with the presets.
        connect(aut, &QComboBox::activated, this, [this, c] { Cambia_autenticazione(c); });
    }
    {
        auto *page = new QWidget(pc);
        page->setObjectName(QStringLiteral("TS_FTP"));
        auto *f = new QFormLayout(page);
        f->addRow(QStringLiteral("Account sito"), edit(page, QStringLiteral("ED_USERSITO"), 100));
        f->addRow(QStringLiteral("Password sito"), edit(page, QStringLiteral("ED_PSWSITO"), 100, true));
        f->addRow(QStringLiteral("Host"), edit(page, QStringLiteral("ED_HOST"), 100));
        f->addRow(QStringLiteral("Cartella dati Web"), edit(page, QStringLiteral("ED_AREADATI"), 100));
        f->addRow(QStringLiteral("Cartella dati agenti Web"), edit(page, QStringLiteral("ED_AREAAGENTI"), 100));
        // Stored as a position: 0 is passiva, 1 is attiva, and 0 also applies when the file has no
        // value.
        f->addRow(QStringLiteral("FTP autenticazione"),
                  combo(page, QStringLiteral("CB_FTP"), {QStringLiteral("passiva"), QStringLiteral("attiva")}));
        f->addRow(QStringLiteral("Cartella dati URL"), edit(page, QStringLiteral("ED_URL"), 300));
        // The password of the agents' packages, the same as the agents' program's.
        f->addRow(QStringLiteral("Password dati agenti"), edit(page, QStringLiteral("ED_PSWPACCHETTO"), 40, true));
        pc->addPage(page, QStringLiteral("FTP"));
    }
    // A loop of its own, so that the Outlook pages come after the FTP page.
    for (bool c : {false, true}) {
        auto *page = new QWidget(pc);
        page->setObjectName(c ? QStringLiteral("TS_OUTLOOK_PEC") : QStringLiteral("TS_OUTLOOK"));
        auto *f = new QFormLayout(page);
        f->addRow(QStringLiteral("Sessione - Account"), edit(page, N("ED_", "SESSIONE", c), 100));
        f->addRow(QStringLiteral("Invia anche a Email"), edit(page, N("ED_", "INVIAANCHE", c), 100));
        f->addRow(
            QStringLiteral("Tipo invio"),
            combo(page, N("CB_", "TIPOINVIO", c), {QStringLiteral("automatico"), QStringLiteral("posta in uscita")}));
        pc->addPage(page, c ? QStringLiteral(" account PEC - Outlook MS") : QStringLiteral(" account Outlook MS"));
    }
    v->addWidget(new ui::StatusBar(this));
    resize(620, 560);
}

// Returns null when no widget has that name. The callers use the result without a test, so they
// must pass names set by the constructor.
QWidget *TFM_SETUPEMAIL::Campo(const QString &nome) const
{
    return findChild<QWidget *>(nome);
}

QString TFM_SETUPEMAIL::Testo(const QString &nome) const
{
    // An unknown name gives the same empty string as an empty field, so a misspelled name raises
    // no error. The port field is found here too, as it is a line edit.
    auto *e = findChild<QLineEdit *>(nome);
    return e ? e->text() : QString();
}

int TFM_SETUPEMAIL::Indice(const QString &nome) const
{
    // An unknown name gives 0, which is also the first entry; a box with nothing selected gives
    // -1.
    auto *c = findChild<QComboBox *>(nome);
    return c ? c->currentIndex() : 0;
}

bool TFM_SETUPEMAIL::formShow()
{
    // Stops before any setting is read, so the form is not filled when the local area is blank.
    if (Sessione_corrente().Area_comune_2.trimmed().isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Area locale non inizializzata"));
        return false;
    }
    Azzera_variabili();
    return true;
}

// Reloads the form from the file; it serves the opening, F4 and the end of a save. After F4 edits
// not yet saved are gone, since the fields are cleared and filled again from disk.
void TFM_SETUPEMAIL::Azzera_variabili()
{
    auto *pc = findChild<ui::PageControl *>(QStringLiteral("dxPC_EMAILFTP"));
    // The ordinary mail page is the first one added, so index 0 shows the page whose server field
    // takes the focus at the end.
    pc->setCurrentIndex(0);
    // Suspended while code fills the fields and resumed at the end, followed by clearAllChanged,
    // so that loaded values do not count as edits by the user.
    keys().setSuspended(true);
    Pulisci_form(this);
    const IniFile ini(Percorso());
    auto setText = [this](const QString &campo, const QString &valore) {
        if (auto *e = findChild<QLineEdit *>(campo))
            e->setText(valore);
    };
    auto setIndex = [this](const QString &campo, int i) {
        // A position outside the list falls back to the first entry: in a list of four, a stored 3
        // is kept, while 7 or -1 selects 0.
        if (auto *c = findChild<QComboBox *>(campo))
            c->setCurrentIndex(i >= 0 && i < c->count() ? i : 0);
    };
    for (bool c : {false, true}) {
        const QString s = Sezione_posta(c), o = Sezione_outlook(c);
        setText(N("ED_", "SERVER", c), ini.readString(s, QStringLiteral("Server")));
        // The default port applies when the file has no "Porta" key.
        setText(N("AE_", "PORTA", c), ini.readString(s, QStringLiteral("Porta"), QStringLiteral("25")));
        setText(N("ED_", "ACCOUNT", c), ini.readString(s, QStringLiteral("Account")));
        setText(N("ED_", "PASSWORD", c),
                Leggi_password_salvata(ini.readString(s, QStringLiteral("Password")), Forma_password::Chiaro));
        setIndex(N("CB_", "AUTENTICA", c), ini.readInteger(s, QStringLiteral("Autenticazione"), 0));
        setIndex(N("CB_", "USETLS", c), ini.readInteger(s, QStringLiteral("UseTLS"), 0));
        setIndex(N("CB_", "IPVERSION", c), ini.readInteger(s, QStringLiteral("IPVERSION"), 0));
        setIndex(N("CB_", "SSLMETHOD", c), ini.readInteger(s, QStringLiteral("SSLMETHOD"), 0));
        setIndex(N("CB_", "SSLMODE", c), ini.readInteger(s, QStringLiteral("SSLMODE"), 0));
        setText(N("ED_", "EMAIL", c), ini.readString(s, QStringLiteral("Email")));
        setText(N("ED_", "RISPOSTE", c), ini.readString(s, QStringLiteral("EmailRisposte")));
        setText(N("ED_", "NOME", c), ini.readString(s, QStringLiteral("Nome")));
        setText(N("ED_", "SESSIONE", c), ini.readString(o, QStringLiteral("Sessione")));
        setText(N("ED_", "INVIAANCHE", c), ini.readString(o, QStringLiteral("Invia anche a")));
        setIndex(N("CB_", "TIPOINVIO", c), ini.readInteger(o, QStringLiteral("Tipo invio"), 0));
        // The same test as in Cambia_autenticazione, but here it only enables or disables the
        // boxes; the port and the choices stay as read from the file.
        const bool sasl = Indice(N("CB_", "AUTENTICA", c)) == 2;
        for (const char *n : {"USETLS", "IPVERSION", "SSLMETHOD", "SSLMODE"})
            Campo(N("CB_", n, c))->setEnabled(sasl);
    }
    const QString si = QStringLiteral("Sito");
    setText(QStringLiteral("ED_USERSITO"), ini.readString(si, QStringLiteral("Account")));
    // Read with another password form than the mail accounts, BitInvertiti instead of Chiaro, and
    // trimmed, as it is again on saving. Mail passwords are not trimmed on loading or saving.
    setText(
        QStringLiteral("ED_PSWSITO"),
        Leggi_password_salvata(ini.readString(si, QStringLiteral("Password")), Forma_password::BitInvertiti).trimmed());
    setText(QStringLiteral("ED_HOST"), ini.readString(si, QStringLiteral("Host")));
    setText(QStringLiteral("ED_AREADATI"), ini.readString(si, QStringLiteral("Area")));
    setText(QStringLiteral("ED_AREAAGENTI"), ini.readString(si, QStringLiteral("Agenti")));
    setIndex(QStringLiteral("CB_FTP"), ini.readInteger(si, QStringLiteral("FTPautentica"), 0));
    setText(QStringLiteral("ED_URL"), ini.readString(si, QStringLiteral("Url")));
    // This value has its own pair of functions instead of a key of ini; TB_CONFClick hands it back
    // through Imposta_password_pacchetto_agenti.
    setText(QStringLiteral("ED_PSWPACCHETTO"), Password_pacchetto_agenti());
    keys().setSuspended(false);
    keys().clearAllChanged();
    Campo(QStringLiteral("ED_SERVER"))->setFocus();
}

// Replaces the port and the four connection choices of one page with presets, whatever they held.
// Picking SASL gives port 465, utUseImplicitTLS, Id_IPv4, sslvSSLv23 and sslmClient, and enables
// the four boxes; the other two types give port 25 and disable them.
void TFM_SETUPEMAIL::Cambia_autenticazione(bool c)
{
    const bool sasl = Indice(N("CB_", "AUTENTICA", c)) == 2;
    for (const char *n : {"USETLS", "IPVERSION", "SSLMETHOD", "SSLMODE"})
        Campo(N("CB_", n, c))->setEnabled(sasl);
    findChild<QLineEdit *>(N("AE_", "PORTA", c))->setText(sasl ? QStringLiteral("465") : QStringLiteral("25"));
    // Position 2 is set in both cases. Without SASL the box is disabled and the connection test
    // does not read it.
    findChild<QComboBox *>(N("CB_", "USETLS", c))->setCurrentIndex(2);
    findChild<QComboBox *>(N("CB_", "IPVERSION", c))->setCurrentIndex(0);
    findChild<QComboBox *>(N("CB_", "SSLMETHOD", c))->setCurrentIndex(sasl ? 1 : 3);
    findChild<QComboBox *>(N("CB_", "SSLMODE", c))->setCurrentIndex(sasl ? 1 : 3);
}

// The values are collected in ini and go to the file with the one save() near the end. Section and
// key names must match those read in Azzera_variabili, or a saved value would not come back.
void TFM_SETUPEMAIL::TB_CONFClick()
{
    IniFile ini(Percorso());
    for (bool c : {false, true}) {
        const QString s = Sezione_posta(c);
        ini.writeString(s, QStringLiteral("Server"), Testo(N("ED_", "SERVER", c)));
        ini.writeString(s, QStringLiteral("Porta"), Testo(N("AE_", "PORTA", c)));
        ini.writeString(s, QStringLiteral("Account"), Testo(N("ED_", "ACCOUNT", c)));
        // Password fields are stored through Cifra_password_salvata, since loading passes the
        // stored text through Leggi_password_salvata.
        ini.writeString(s, QStringLiteral("Password"), Cifra_password_salvata(Testo(N("ED_", "PASSWORD", c))));
        ini.writeInteger(s, QStringLiteral("Autenticazione"), Indice(N("CB_", "AUTENTICA", c)));
        ini.writeInteger(s, QStringLiteral("UseTLS"), Indice(N("CB_", "USETLS", c)));
        ini.writeInteger(s, QStringLiteral("IPVERSION"), Indice(N("CB_", "IPVERSION", c)));
        ini.writeInteger(s, QStringLiteral("SSLMETHOD"), Indice(N("CB_", "SSLMETHOD", c)));
        ini.writeInteger(s, QStringLiteral("SSLMODE"), Indice(N("CB_", "SSLMODE", c)));
        ini.writeString(s, QStringLiteral("Email"), Testo(N("ED_", "EMAIL", c)));
        ini.writeString(s, QStringLiteral("EmailRisposte"), Testo(N("ED_", "RISPOSTE", c)));
        ini.writeString(s, QStringLiteral("Nome"), Testo(N("ED_", "NOME", c)));
    }
    const QString si = QStringLiteral("Sito");
    ini.writeString(si, QStringLiteral("Account"), Testo(QStringLiteral("ED_USERSITO")));
    ini.writeString(si, QStringLiteral("Password"),
                    Cifra_password_salvata(Testo(QStringLiteral("ED_PSWSITO")).trimmed()));
    ini.writeString(si, QStringLiteral("Host"), Testo(QStringLiteral("ED_HOST")));
    ini.writeString(si, QStringLiteral("Area"), Testo(QStringLiteral("ED_AREADATI")));
    ini.writeString(si, QStringLiteral("Agenti"), Testo(QStringLiteral("ED_AREAAGENTI")));
    ini.writeInteger(si, QStringLiteral("FTPautentica"), Indice(QStringLiteral("CB_FTP")));
    ini.writeString(si, QStringLiteral("Url"), Testo(QStringLiteral("ED_URL")));
    Imposta_password_pacchetto_agenti(Testo(QStringLiteral("ED_PSWPACCHETTO")));
    for (bool c : {false, true}) {
        const QString o = Sezione_outlook(c);
        ini.writeString(o, QStringLiteral("Sessione"), Testo(N("ED_", "SESSIONE", c)));
        ini.writeString(o, QStringLiteral("Invia anche a"), Testo(N("ED_", "INVIAANCHE", c)));
        ini.writeInteger(o, QStringLiteral("Tipo invio"), Indice(N("CB_", "TIPOINVIO", c)));
    }
    QString errore;
    if (!ini.save(&errore))
        Mostra_messaggio(errore);
    // Must follow the save, because the session's copies are read from the file. The form is then
    // filled again from the same file, which also clears the changed marks and returns to the
    // first page.
    Carica_impostazioni_posta();
    Azzera_variabili();
}

void TFM_SETUPEMAIL::Prova_configurazione(bool c)
{
    const QString server = Testo(N("ED_", "SERVER", c)).trimmed();
    struct Richiesto
    {
        const char *campo;
        const char *messaggio;
    } richiesti[] = {
        {"SERVER", "ATTENZIONE ! Selezionare il Server di Posta in Uscita."},
        {"EMAIL", "ATTENZIONE ! Selezionare l'indirizzo di Posta Elettronica."},
        {"NOME", "ATTENZIONE ! Selezionare il Nome Utente."},
    };
    // Checked in this order, and the first blank field stops the test with its message and gets
    // the focus. EMAIL and NOME are required but are not among the values given to the connection
    // test.
    for (const Richiesto &r : richiesti)
        if (Testo(N("ED_", r.campo, c)).trimmed().isEmpty()) {
            Mostra_messaggio(QString::fromUtf8(r.messaggio));
            Campo(N("ED_", r.campo, c))->setFocus();
            return;
        }
    // Lasts until the method returns, so it also covers the time the result message is open.
    ui::BusyCursor busy;
    ui::StatusBar *sb = statusBar();
    sb->setSimpleText(QStringLiteral(" Verifica in corso. Attendere ..."));
    net::SmtpSettings s;
    s.host = server;
    s.port = Testo(N("AE_", "PORTA", c)).trimmed().toInt(); // 0 when it is no number
    s.caFile = Sessione_corrente().File_certificati_posta;
    // Only the SASL case reads the TLS and IP version boxes, which matches their being enabled for
    // that choice alone. For the other types those members of s keep their initial values.
    switch (Indice(N("CB_", "AUTENTICA", c))) {
    case 1:
        s.auth = net::SmtpAuth::Default;
        break;
    case 2: {
        s.auth = net::SmtpAuth::SaslLogin;
        // The obsolete SSL methods all mean TLS 1.2 or later; the mode has no counterpart.
        static const net::SmtpTls tls[] = {net::SmtpTls::None, net::SmtpTls::Explicit, net::SmtpTls::Implicit,
                                           net::SmtpTls::Require};
        // The clamp keeps the index within the four entries: -1, from a box with nothing selected,
        // becomes 0 and so None.
        s.tls = tls[std::clamp(Indice(N("CB_", "USETLS", c)), 0, 3)];
        s.ipv6 = Indice(N("CB_", "IPVERSION", c)) == 1;
        break;
    }
    default:
        s.auth = net::SmtpAuth::None;
    }
    // Without authentication the account and password are not passed on, even if the fields hold
    // text.
    if (s.auth != net::SmtpAuth::None) {
        s.user = Testo(N("ED_", "ACCOUNT", c)).trimmed();
        s.password = Testo(N("ED_", "PASSWORD", c)).trimmed();
    }
    QString errore;
    const net::SmtpResult esito = net::testSmtp(s, &errore);
    // Only Error and Interrupted show the text in errore; the other results have fixed messages.
    switch (esito) {
    case net::SmtpResult::Ok:
        Mostra_messaggio(QStringLiteral("Collegamento OK"));
        break;
    case net::SmtpResult::NotAuthenticated:
        Mostra_messaggio(QStringLiteral("Non Autenticato"));
        break;
    case net::SmtpResult::Error:
    case net::SmtpResult::Interrupted:
        Mostra_messaggio(QStringLiteral("Errore SMTP : ") + errore);
        break;
    case net::SmtpResult::NoTls:
        Mostra_messaggio(QStringLiteral("Errore SMTP : il Server di Posta non offre una connessione protetta (TLS)."));
        break;
    }
    sb->setSimpleText(QString());
}

// Colora_campo gets false when a field is entered and true when it is left. The two calls must
// stay opposite, or a field left behind would keep its editing colour.
void TFM_SETUPEMAIL::enterEdit(QWidget *w)
{
    Colora_campo(w, false);
}

void TFM_SETUPEMAIL::exitEdit(QWidget *w)
{
    Colora_campo(w, true);
}

// Returning true reports the key as handled here. F4 and F10 call the same methods as their
// toolbar buttons, so both ways in behave alike.
bool TFM_SETUPEMAIL::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F4:
        Azzera_variabili();
        return true;
    case Qt::Key_F10:
        TB_CONFClick();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // The last field of a page goes back to its first.
        static const std::pair<const char *, const char *> giro[] = {
            {"ED_NOME", "ED_SERVER"},        {"ED_C_NOME", "ED_C_SERVER"},        {"ED_URL", "ED_USERSITO"},
            {"CB_TIPOINVIO", "ED_SESSIONE"}, {"CB_C_TIPOINVIO", "ED_C_SESSIONE"},
        };
        // The match is by object name, so both names of a pair must be ones the constructor sets.
        // Enter in CB_C_TIPOINVIO moves to ED_C_SESSIONE, while a field that starts no pair gives
        // false and the key is not handled here.
        for (const auto &[da, a] : giro)
            if (w->objectName() == QLatin1String(da)) {
                Campo(QLatin1String(a))->setFocus();
                return true;
            }
        return false;
    }
    default:
        return false;
    }
}

} // namespace vorn
