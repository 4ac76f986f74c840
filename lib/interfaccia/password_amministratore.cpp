/*
 * Stores and checks passwords, and runs the two modal dialogs that ask for them. Saved values are
 * sealed by seal and opened by Leggi_password_salvata, or compared by sealing the typed text
 * again; all of these get the key from key(), which caches it with the folder it came from. The
 * administrator dialog works on hashes kept in Mpa.ini, the credentials dialog on the user list
 * and access password of the current settings. Those settings, or the session for the program
 * folder, must be filled before a dialog opens or a value is sealed.
 */
#include "lib/interfaccia/password_amministratore.h"

#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/schema/password_utenti.h"
#include "platform/ini/ini_file.h"
#include "platform/table/codepage.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/message_dialogs.h"
#include "platform/ui/services.h"

#include <QByteArray>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorn {

using namespace ui;

// One object for the whole process, returned by reference so that the program fills it in place.
// It is read afresh at each use: a folder changed here takes effect at the next call of key() or
// mpaIni().
Impostazioni_password &Impostazioni_password_correnti()
{
    static Impostazioni_password s;
    return s;
}

// ---------------------------------------------------------------------------
// Stored form: "VP1:" + base64url(nonce 12 | AES-256-GCM text | tag 16), the
// key derived from the installation key. Earlier forms are told apart by the
// prefix, which neither a clear nor a bit-inverted password starts with.

namespace {

// The array counts its closing zero, so sizeof kPrefix is 5 and the readers skip sizeof kPrefix -
// 1 = 4 characters to reach the base64 text.
const char kPrefix[] = "VP1:";
const char kHashPrefix[] = "P1$"; // Impronta_password's form
QByteArray g_key;                 // 32 bytes once known

// Hashing gives the 32 bytes AES-256 needs whatever the length of the material. The fixed text in
// front is part of the key: changed, it would make the values sealed so far unreadable.
QByteArray deriveKey(const QByteArray &material)
{
    QByteArray in = QByteArrayLiteral("vorn stored password v1|") + material;
    QByteArray out(SHA256_DIGEST_LENGTH, '\0');
    SHA256(reinterpret_cast<const unsigned char *>(in.constData()), size_t(in.size()),
           reinterpret_cast<unsigned char *>(out.data()));
    return out;
}

// The key file: 32 random bytes, made once per installation by the first
// user who needs it and read by every other. It is written under a
// temporary name and linked into place, so that no workstation reads it
// half written; where the file system has no hard links it is created in
// place. Nothing else is ever taken as key: without the file nothing is
// sealed or opened.
constexpr int kKeyFileBytes = 32;

// Reads up to 64 bytes; false with errno on a failed read.
bool readKeyBytes(int fd, QByteArray &out)
{
    char buf[64];
    ssize_t n = 0;
    // A read may return fewer bytes than asked, so it is repeated until the end of the file or 64
    // bytes. The size asked shrinks with what is already held, which keeps out from passing 64. An
    // interrupted read is tried again and adds nothing.
    while ((n = ::read(fd, buf, sizeof buf - size_t(out.size()))) != 0) {
        if (n < 0 && errno != EINTR)
            return false;
        if (n > 0)
            out.append(buf, int(n));
        if (out.size() >= int(sizeof buf))
            break;
    }
    return true;
}

// A fresh key written to file; false when it cannot be. taken is set when
// another workstation's key stood there first.
bool createKeyFile(const std::filesystem::path &file, QByteArray &material, bool &taken)
{
    unsigned char fresh[kKeyFileBytes], tag[6];
    // Without random bytes no file is made at all; taken stays false, so the caller reports the
    // failure instead of trying again.
    if (RAND_bytes(fresh, sizeof fresh) != 1 || RAND_bytes(tag, sizeof tag) != 1)
        return false;
    // A short write counts as a failure, and the data is flushed to disk before the file gets its
    // final name. close comes first in the return, so the descriptor is released even when writing
    // failed, and an error it reports counts too.
    auto writeAll = [&fresh](int fd) {
        const bool ok = ::write(fd, fresh, sizeof fresh) == ssize_t(sizeof fresh) && ::fsync(fd) == 0;
        return ::close(fd) == 0 && ok;
    };
    // A name of its own: workstations share the folder, not their pids.
    std::filesystem::path temp = file;
    // Six random bytes become twelve hex digits after VORN.KEY.tmp, and O_EXCL refuses the name
    // should it exist already.
    temp += ".tmp" + QByteArray(reinterpret_cast<const char *>(tag), sizeof tag).toHex().toStdString();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd);
    // link fails when the target exists, where a rename would replace it. That is what lets one
    // workstation win: a key already in use is not overwritten, and EEXIST tells the loser to read
    // the winner's file.
    if (ok && ::link(temp.c_str(), file.c_str()) != 0) {
        // errno is copied before another call can change it.
        const int e = errno;
        taken = e == EEXIST;
        ok = false;
        if (e == EPERM || e == EOPNOTSUPP || e == ENOSYS) {
            // No hard links here: created in place.
            fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            taken = fd < 0 && errno == EEXIST;
            ok = fd >= 0 && writeAll(fd);
        }
    }
    ::unlink(temp.c_str());
    // The caller gets the key just when the file holding it is in place; otherwise something could
    // be sealed with a key that nobody can read again.
    if (ok)
        material = QByteArray(reinterpret_cast<const char *>(fresh), sizeof fresh);
    return ok;
}

// The key material of file, created when missing; false with the message
// for the user when it can be neither read nor created, or is damaged.
bool readOrCreateKeyFile(const std::filesystem::path &file, QByteArray &material, QString &error)
{
    const QString name = QString::fromStdString(file.string());
    // The second round serves the case where another workstation created the file between the
    // failed open and createKeyFile: it reads that key. Any other failure to create leaves the
    // loop at once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QByteArray k;
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        // errno still belongs to open here. A missing file is the one case that leads to creation;
        // a file that exists but cannot be read must not be replaced, since saved passwords depend
        // on it.
        const bool missing = fd < 0 && errno == ENOENT;
        const bool read = fd >= 0 && readKeyBytes(fd, k);
        if (fd >= 0)
            ::close(fd);
        // 32 bytes are the least accepted. A file of 20 gives the message with 20 instead of 32;
        // one of 40 is taken, and all 40 bytes enter the derived key.
        if (read && k.size() >= kKeyFileBytes) {
            material = k;
            return true;
        }
        if (read) {
            error = QStringLiteral("ATTENZIONE !\n\nIl file della chiave dell'installazione\n%1\n"
                                   "è danneggiato (%2 byte invece di %3).\n\n"
                                   "Ripristinarlo da una copia di sicurezza: le password salvate si leggono solo "
                                   "con la sua chiave. Se nessuna password è ancora stata salvata, eliminarlo: "
                                   "il programma ne crea uno nuovo.")
                        .arg(name)
                        .arg(k.size())
                        .arg(kKeyFileBytes);
            return false;
        }
        if (!missing) {
            error = QStringLiteral("ATTENZIONE !\n\nImpossibile leggere il file della chiave dell'installazione\n%1\n\n"
                                   "Senza di esso le password salvate non si possono leggere né salvare.\n"
                                   "Chiedere all'amministratore di dare a questo utente il diritto di lettura sul "
                                   "file.")
                        .arg(name);
            return false;
        }
        bool taken = false;
        if (createKeyFile(file, material, taken))
            return true;
        if (!taken)
            break;
        // Another workstation made it meanwhile: its key holds.
    }
    error = QStringLiteral("ATTENZIONE !\n\nImpossibile creare il file della chiave dell'installazione\n%1\n\n"
                           "Chiedere all'amministratore il diritto di scrittura sulla cartella del programma, "
                           "o di avviare il programma una prima volta con un utente che vi possa scrivere.")
                .arg(name);
    return false;
}

// The program folder whose key file seals: the one of the password
// settings, else the session's. Every routine that seals or opens a value of
// one installation (the program, the demo's generator, the tools) reaches
// the same VORN.KEY through it.
std::filesystem::path keyFolder()
{
    std::filesystem::path folder = Impostazioni_password_correnti().cartellaProgramma;
    if (folder.empty() && Sessione_in_corso())
        folder = Sessione_corrente().Cartella_programma.trimmed().toStdString();
    if (folder.empty())
        return {};
    // Made absolute and normalised so that two spellings of one folder, such as /app/dati/../ and
    // /app/, do not differ by their inner steps when key() compares it with the cached one. With
    // the error code absolute does not throw; if it fails the folder is used as given.
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    return (ec ? folder : absolute).lexically_normal();
}

QByteArray g_explicitKey;          // set by Imposta_chiave_password
std::filesystem::path g_keyFolder; // the folder g_key was made for

// The installation key, null when there is none: the message is in error.
const QByteArray *key(QString *error = nullptr)
{
    // An explicit key comes first and needs no folder or file. Next comes the cached key, valid as
    // long as the folder is the one it was made for; otherwise the file is read. The pointer
    // returned refers to a global, so it must not be kept across Imposta_chiave_password or a
    // change of folder.
    if (!g_explicitKey.isEmpty())
        return &g_explicitKey;
    const std::filesystem::path folder = keyFolder();
    if (!g_key.isEmpty() && folder == g_keyFolder)
        return &g_key;
    QString message;
    QByteArray material;
    if (folder.empty())
        message = QStringLiteral("ATTENZIONE !\n\nCartella del programma sconosciuta: manca il file della chiave "
                                 "dell'installazione VORN.KEY.");
    else if (readOrCreateKeyFile(folder / "VORN.KEY", material, message)) {
        // Key and folder change together, after the file has been read. A failure leaves the
        // earlier pair as it was, and the folder test keeps that key from serving another folder.
        g_key = deriveKey(material);
        g_keyFolder = folder;
        return &g_key;
    }
    if (error)
        *error = message;
    return nullptr;
}

} // namespace

void Imposta_chiave_password(const QByteArray &chiave)
{
    // An empty chiave takes the explicit key away, and the key file counts again. The cached key
    // is dropped as well, so the next use reads the file anew.
    g_explicitKey = chiave.isEmpty() ? QByteArray() : deriveKey(chiave);
    g_key.clear();
    g_keyFolder.clear();
}

bool Verifica_chiave_password(QString *errore)
{
    // Asking is not without effect: the first call for a folder without VORN.KEY creates the file.
    // Called at the start, it brings a problem with the folder to light before a password has to
    // be saved.
    return key(errore) != nullptr;
}

bool Password_in_forma_protetta(const QString &valore)
{
    // Looks at the prefix alone; whether the rest can be opened with the present key shows when it
    // is read.
    return valore.startsWith(QLatin1String(kPrefix));
}

namespace {

// nonce | AES-256-GCM text | tag of plain under the installation key.
QByteArray seal(const QByteArray &plain, const unsigned char *nonce)
{
    // The ciphertext is as long as the text, because GCM does not pad. Eight bytes of text give 12
    // + 8 + 16 = 36 bytes, with the tag starting at offset 20; in base64 that is 48 characters, 52
    // with the prefix.
    QByteArray out(12 + plain.size() + 16, '\0');
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    std::memcpy(o, nonce, 12);
    const QByteArray *k = key();
    if (!k)
        return {};
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    // Each step runs only if the ones before it succeeded, so the context is freed at one place
    // whatever happened. EVP_CIPHER_CTX_free accepts null.
    bool ok = ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr,
                                        reinterpret_cast<const unsigned char *>(k->constData()), nonce) == 1;
    ok = ok && EVP_EncryptUpdate(ctx, o + 12, &len, reinterpret_cast<const unsigned char *>(plain.constData()),
                                 int(plain.size())) == 1;
    int fin = 0;
    ok = ok && EVP_EncryptFinal_ex(ctx, o + 12 + len, &fin) == 1;
    // The tag exists once the encryption is finalised, hence after EVP_EncryptFinal_ex.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, 16, o + 12 + plain.size()) == 1;
    EVP_CIPHER_CTX_free(ctx);
    // An empty array stands for failure. It cannot be mistaken for a result, since even an empty
    // text seals to 28 bytes.
    return ok ? out : QByteArray();
}

bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    // Two empty arrays do not match, so a seal that failed is not taken for a right password.
    // CRYPTO_memcmp takes the same time wherever the first difference lies.
    return a.size() == b.size() && !a.isEmpty() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

} // namespace

QString Cifra_password_salvata(const QString &testo)
{
    unsigned char nonce[12];
    // A new nonce for each call: the same text sealed twice gives two different values, so stored
    // values must be compared through Password_salvata_corrisponde and not as strings. An empty
    // result means nothing was sealed and must not be saved as the password.
    if (RAND_bytes(nonce, sizeof nonce) != 1)
        return {};
    const QByteArray out = seal(testo.toUtf8(), nonce);
    if (out.isEmpty())
        return {};
    return QLatin1String(kPrefix) +
           QString::fromLatin1(out.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

bool Password_salvata_corrisponde(const QString &valore, const QString &digitata, Forma_password forma_precedente)
{
    // A password that is not set is not matched by an empty entry, nor by another one.
    if (valore.isEmpty() || digitata.isEmpty())
        return false;
    if (!Password_in_forma_protetta(valore)) {
        const QString v = forma_precedente == Forma_password::BitInvertiti ? Inverti_bit_stringa(valore) : valore;
        return sameBytes(v.toUtf8(), digitata.toUtf8());
    }
    // The typed text is sealed with the stored nonce: the two sealed forms
    // are equal exactly when the texts are, and the stored one is never opened.
    const QByteArray raw =
        QByteArray::fromBase64(valore.mid(int(sizeof kPrefix) - 1).toLatin1(), QByteArray::Base64UrlEncoding);
    // Nonce and tag take 28 bytes by themselves. A shorter value is damaged, and seal would read
    // its nonce beyond the end of the array.
    if (raw.size() < 12 + 16)
        return false;
    // The nonce is the first 12 bytes of raw. A missing key makes seal return an empty array,
    // which sameBytes refuses.
    return sameBytes(seal(digitata.toUtf8(), reinterpret_cast<const unsigned char *>(raw.constData())), raw);
}

QString Leggi_password_salvata(const QString &valore, Forma_password forma_precedente)
{
    // Without the prefix the value is of an earlier form, and the caller must say which: a clear
    // and a bit-inverted password cannot be told apart from the value.
    if (!Password_in_forma_protetta(valore))
        return forma_precedente == Forma_password::BitInvertiti ? Inverti_bit_stringa(valore) : valore;
    const QByteArray raw =
        QByteArray::fromBase64(valore.mid(int(sizeof kPrefix) - 1).toLatin1(), QByteArray::Base64UrlEncoding);
    const QByteArray *k = key();
    if (raw.size() < 12 + 16 || !k)
        return {};
    const auto *r = reinterpret_cast<const unsigned char *>(raw.constData());
    // What remains after nonce and tag: 36 bytes stored give 8 of text. Zero is possible and
    // stands for a sealed empty text.
    const int n = int(raw.size()) - 12 - 16;
    QByteArray plain(n, '\0');
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    int fin = 0;
    bool ok = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr,
                                        reinterpret_cast<const unsigned char *>(k->constData()), r) == 1;
    ok = ok && EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char *>(plain.data()), &len, r + 12, n) == 1;
    // The tag must be set before EVP_DecryptFinal_ex, which checks it. The bytes already written
    // to plain are not yet verified at this point; with another key or an altered value the final
    // step fails and they are dropped for an empty string.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, 16, const_cast<unsigned char *>(r + 12 + n)) == 1;
    ok = ok && EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(plain.data()) + len, &fin) == 1;
    EVP_CIPHER_CTX_free(ctx);
    return ok ? QString::fromUtf8(plain) : QString();
}

// ---------------------------------------------------------------------------

namespace {

// In the program folder: the one of the password settings, else the
// session's (Cartella_programma). Empty when neither is known: the initial
// passwords hold and nothing is written (never into the working folder).
std::filesystem::path mpaIni()
{
    const std::filesystem::path &folder = Impostazioni_password_correnti().cartellaProgramma;
    if (!folder.empty())
        return folder / "Mpa.ini";
    const QString programma = Sessione_corrente().Cartella_programma.trimmed();
    return programma.isEmpty() ? std::filesystem::path() : std::filesystem::path(programma.toStdString()) / "Mpa.ini";
}

// Double-clicks on a label or the status bar.
class DoubleClicks : public QObject
{
public:
    std::function<void(QObject *)> onDouble;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonDblClick && onDouble) {
            onDouble(o);
            return true;
        }
        return false;
    }
};

// Administrator dialog.
class SepswammDialog : public QDialog
{
public:
    // A non-empty expected is the password to match, in place of the stored ones; mode otherwise
    // chooses which of these is compared.
    SepswammDialog(const QString &caption, const QString &message, int mode, const QString &expected)
        : QDialog(dialogParent()), m_mode(mode), m_expected(expected.trimmed())
    {
        setObjectName(QStringLiteral("FM_SEPSWAMM"));
        setWindowTitle(caption);
        setWindowFlag(Qt::WindowContextHelpButtonHint, false);
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        auto *info = new DescLabel(this, QStringLiteral("LB_D_INFO"));
        info->setWordWrap(true);
        info->setText(message);
        info->setMinimumWidth(360);
        m_label2 = new QLabel(QStringLiteral("Prego, inserire la Password"), this);
        m_label2->setObjectName(QStringLiteral("Label2"));
        m_edit = new CodeEdit(this, QStringLiteral("ED_PSW"), 8);
        m_edit->setEchoMode(QLineEdit::Password);
        m_status = new StatusBar(this);
        m_status->setSimpleText(QStringLiteral(" Premere ESC per abbandonare"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(info);
        layout->addWidget(m_label2);
        layout->addWidget(m_edit);
        layout->addWidget(m_status);
        layout->setSizeConstraint(QLayout::SetFixedSize); // fixed border

        m_clicks.onDouble = [this](QObject *o) {
            if (o == m_label2)
                m_setPassword = !m_setPassword;
            else if (o == m_status && m_setPassword)
                m_setSecond = !m_setSecond;
        };
        m_label2->installEventFilter(&m_clicks);
        m_status->installEventFilter(&m_clicks);

        m_keys = new FormKeys(this);
        // Enter is the answer here and is handled by key(), not a step to the next field.
        m_keys->setEnterMovesOn(false);
        m_keys->onEnter = [](QWidget *w) { Colora_campo(w, false); };
        m_keys->onExit = [](QWidget *w) { Colora_campo(w, true); };
        m_keys->onKey = [this](QWidget *, QKeyEvent *e) { return key(e); };
        m_keys->watch(m_edit);
        // Comes last because it clears m_edit, which must exist by then.
        formShow();
    }

    bool accettata() const { return m_accettata; }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Escape) {
            escape();
            return;
        }
        QDialog::keyPressEvent(e);
    }

private:
    void formShow()
    {
        m_setPassword = m_setSecond = false;
        m_accettata = false;
        m_edit->clear();
        const Impostazioni_password &s = Impostazioni_password_correnti();
        const std::filesystem::path ini = mpaIni();
        std::error_code ec;
        // The file is made from the initial passwords when it is missing; one that exists is not
        // touched here. The error_code form of exists does not throw on a folder that cannot be
        // reached.
        if (!ini.empty() && !std::filesystem::exists(ini, ec)) {
            IniFile f(ini);
            f.writeString(s.codiceUtente, QStringLiteral("Password"), hashed(s.passwordAmministratoreIniziale));
            f.writeString(s.codiceUtente, QStringLiteral("PswZZZ"), hashed(s.passwordSecondoLivelloIniziale));
            f.save();
        }
        // Read back from disk into a new object. If the file could not be written its entries come
        // out empty, and the initial passwords are put in their place below.
        IniFile f;
        if (!ini.empty())
            f.load(ini);
        // stored returns whether the entry has an older form and leaves in m_admin what
        // Verifica_password is to compare. The flag matters after a match, when the entry is
        // rewritten hashed.
        m_adminOlder = stored(f.readString(s.codiceUtente, QStringLiteral("Password")), m_admin);
        m_secondOlder = stored(f.readString(s.codiceUtente, QStringLiteral("PswZZZ")), m_second);
        if (m_admin.isEmpty())
            m_admin = s.passwordAmministratoreIniziale.trimmed();
        if (m_second.isEmpty())
            m_second = s.passwordSecondoLivelloIniziale.trimmed();
    }

    // The stored form of a password for Mpa.ini: its hash (kept as it is
    // when it is one already).
    static QString hashed(const QString &value)
    {
        const QString v = value.trimmed();
        // A value that already begins with P1$ is not hashed again, since the hash of a hash would
        // no longer match the password. An empty one stays empty.
        if (v.isEmpty() || v.startsWith(QLatin1String(kHashPrefix)))
            return v;
        return Impronta_password(v);
    }

    // The value of Mpa.ini for Verifica_password into out; true when it is of
    // an older, reversible form (protected or bit-inverted), to be rewritten
    // hashed once it matches.
    static bool stored(const QString &value, QString &out)
    {
        out = value.trimmed();
        if (out.isEmpty() || out.startsWith(QLatin1String(kHashPrefix)))
            return false;
        // Leggi_password_salvata covers both older forms: it opens a value with the VP1 prefix and
        // inverts the bits of the rest. One that cannot be opened comes out empty and is not
        // marked as older.
        out = Leggi_password_salvata(out, Forma_password::BitInvertiti).trimmed();
        return !out.isEmpty();
    }

    void escape()
    {
        m_edit->clear();
        m_accettata = false;
        reject();
    }

    // True means the key has been dealt with and goes no further; false leaves it to the edit, as
    // for ordinary characters. F10 and F4 are swallowed without effect.
    bool key(QKeyEvent *e)
    {
        const int k = e->key();
        if (k == Qt::Key_F10 || k == Qt::Key_F4)
            return true;
        if (k == Qt::Key_Escape) {
            escape();
            return true;
        }
        if (k != Qt::Key_Return && k != Qt::Key_Enter)
            return false;
        const QString typed = m_edit->text().trimmed();
        const Impostazioni_password &s = Impostazioni_password_correnti();
        if (m_setPassword && m_mode != PSW_SECONDO_LIVELLO && !typed.isEmpty()) {
            store(QStringLiteral("Password"), typed);
            return true;
        }
        if (m_setSecond && m_mode == PSW_SECONDO_LIVELLO && !typed.isEmpty()) {
            store(QStringLiteral("PswZZZ"), typed);
            return true;
        }
        // A password given by the caller excludes the stored ones; with it neither the mode nor
        // Mpa.ini plays a part in the comparison.
        if (!m_expected.isEmpty()) {
            m_accettata = typed == m_expected.toUpper();
        } else {
            // Stored forms: a hash, or an older clear value.
            QString wanted;
            if (m_mode == PSW_SERVIZIO_SQL)
                wanted = s.codiceServizioSql;
            else if (m_mode == PSW_SERVIZIO_UTENTI)
                wanted = s.codiceServizioUtenti;
            else if (m_mode == PSW_SECONDO_LIVELLO)
                wanted = m_second;
            else
                wanted = m_admin;
            // A code left unset in the settings accepts nothing, not even an empty entry.
            m_accettata = !wanted.trimmed().isEmpty() && !typed.isEmpty() && Verifica_password(typed, wanted);
            // The typed text is known to be right here, which is the moment its hash can replace
            // the older form. The two service codes are left out because they come from the
            // settings and have no entry in Mpa.ini.
            if (m_accettata && m_mode == PSW_SECONDO_LIVELLO && m_secondOlder)
                rewrite(QStringLiteral("PswZZZ"), typed);
            else if (m_accettata && m_mode != PSW_SECONDO_LIVELLO && m_mode != PSW_SERVIZIO_SQL &&
                     m_mode != PSW_SERVIZIO_UTENTI && m_adminOlder)
                rewrite(QStringLiteral("Password"), typed);
        }
        if (m_accettata) {
            accept();
        } else {
            // The dialog stays open after the message, and the user may try again or leave with
            // ESC.
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Password errata."));
        }
        return true;
    }

    void store(const QString &key, const QString &value)
    {
        if (mpaIni().empty()) { // no program folder: nothing to keep it in
            m_accettata = true;
            accept();
            return;
        }
        IniFile f(mpaIni());
        f.writeString(Impostazioni_password_correnti().codiceUtente, key, Impronta_password(value));
        QString error;
        if (!f.save(&error))
            Mostra_messaggio(error);
        m_accettata = true;
        accept();
    }

    // An older value that matched, kept hashed from now on.
    static void rewrite(const QString &key, const QString &value)
    {
        if (mpaIni().empty())
            return;
        // A failed save goes unreported: the password was right, and the older entry still in the
        // file is recognised and rewritten at a later match.
        IniFile f(mpaIni());
        f.writeString(Impostazioni_password_correnti().codiceUtente, key, Impronta_password(value));
        f.save();
    }

    int m_mode;
    QString m_expected;
    QString m_admin; // stored forms (Verifica_password)
    QString m_second;
    // These two tell that the entry was read in an older form, set by formShow for each password
    // on its own.
    bool m_adminOlder = false;
    bool m_secondOlder = false;
    bool m_accettata = false;
    bool m_setPassword = false;
    bool m_setSecond = false;
    QLabel *m_label2;
    CodeEdit *m_edit;
    StatusBar *m_status;
    FormKeys *m_keys;
    DoubleClicks m_clicks;
};

// Credential dialog.
class UtepswDialog : public QDialog
{
public:
    // verify: agent mode, true when the typed password is the agent's.
    UtepswDialog(const QString &agentName, std::function<bool(const QString &)> verify)
        : QDialog(dialogParent()), m_verify(std::move(verify))
    {
        setObjectName(QStringLiteral("FM_UTEPSW"));
        keepAboveParent(this, parentWidget());
        setWindowTitle(QStringLiteral(" Magazzino"));
        setWindowFlag(Qt::WindowContextHelpButtonHint, false);
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        // The presence of verify decides the mode for the whole dialog: the wording, the locked
        // user field, the starting focus and the branch taken by check().
        m_agent = bool(m_verify);
        const QString word = m_agent ? QStringLiteral("AGENTE") : QStringLiteral("UTENTE");

        auto *panel1 = new QLabel(QStringLiteral("credenziali di conferma ") + word, this);
        panel1->setObjectName(QStringLiteral("Panel1"));
        panel1->setAlignment(Qt::AlignCenter);
        panel1->setAutoFillBackground(true);
        QPalette pal = panel1->palette();
        pal.setColor(QPalette::Window, QColor(255, 255, 204));
        panel1->setPalette(pal);
        panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
        auto *panel3 = new QLabel(agentName.toLower(), this);
        panel3->setObjectName(QStringLiteral("Panel3"));
        panel3->setAlignment(Qt::AlignCenter);
        panel3->setVisible(m_agent);
        auto *lbUte = new QLabel(word, this);
        lbUte->setObjectName(QStringLiteral("LB_UTEAGE"));
        auto *lbPsw = new QLabel(QStringLiteral("Password"), this);
        lbPsw->setObjectName(QStringLiteral("Label11"));
        m_user = new CodeEdit(this, QStringLiteral("QEL_UTENTE"), 10);
        // Read-only and not disabled: Enter in the password field moves the focus to this one, and
        // that move is what starts the check.
        m_user->setReadOnly(m_agent);
        m_psw = new CodeEdit(this, QStringLiteral("QEL_PSW"), 10);
        m_psw->setEchoMode(QLineEdit::Password);

        auto *grid = new QGridLayout(this);
        grid->addWidget(panel1, 0, 0, 1, 2);
        grid->addWidget(panel3, 1, 0, 1, 2);
        grid->addWidget(lbUte, 2, 0, Qt::AlignRight);
        grid->addWidget(m_user, 2, 1);
        grid->addWidget(lbPsw, 3, 0, Qt::AlignRight);
        grid->addWidget(m_psw, 3, 1);
        grid->setSizeConstraint(QLayout::SetFixedSize); // fixed border
        setTabOrder(m_user, m_psw);

        m_keys = new FormKeys(this);
        m_keys->setEnterMovesOn(false);
        m_keys->onEnter = [](QWidget *w) { Colora_campo(w, false); };
        m_keys->onExit = [this](QWidget *w) {
            Colora_campo(w, true);
            // The password is checked when its field is left, not when Enter is pressed. key()
            // turns Enter into a change of focus, so keyboard and mouse lead to the same check.
            if (w == m_psw)
                check();
        };
        m_keys->onKey = [this](QWidget *w, QKeyEvent *e) { return key(w, e); };
        m_keys->watch(m_user);
        m_keys->watch(m_psw);
        if (m_agent)
            m_psw->setFocus();
        else
            m_user->setFocus();
    }

    int operatore() const { return m_operatore; }
    bool accettata() const { return m_accettata; }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Escape) {
            reject();
            return;
        }
        QDialog::keyPressEvent(e);
    }

private:
    bool key(QWidget *w, QKeyEvent *e)
    {
        int k = e->key();
        if (k == Qt::Key_F10 || k == Qt::Key_F4)
            return true;
        if (k == Qt::Key_Escape) {
            reject();
            return true;
        }
        // Tab counts as Enter, so it too goes from one field to the other; Shift+Tab keeps its
        // usual handling.
        if (k == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier))
            k = Qt::Key_Return;
        if (k != Qt::Key_Return && k != Qt::Key_Enter)
            return false;
        (w == m_psw ? m_user : m_psw)->setFocus(Qt::TabFocusReason);
        return true;
    }

    void check()
    {
        if (m_done)
            return;
        const Impostazioni_password &s = Impostazioni_password_correnti();
        if (m_agent) {
            const QString typed = m_psw->text().trimmed();
            // The agent's own password is tried first, then the administrator's access password,
            // which is accepted here too when one is set. An empty entry matches neither.
            if ((!typed.isEmpty() && m_verify(typed)) ||
                (!s.passwordAccessoAmministratore.isEmpty() && !typed.isEmpty() &&
                 Verifica_password(typed, s.passwordAccessoAmministratore))) {
                m_accettata = true;
                finish();
                return;
            }
            Mostra_messaggio(QStringLiteral(
                "ATTENZIONE !\n\nPassword Agente errata.\nInserire il dato corretto o premere ESC per uscire"));
            m_psw->clear();
            m_psw->setFocus();
            return;
        }
        const QString code = m_user->text().trimmed();
        if (code.isEmpty())
            return;
        const QString psw = m_psw->text().trimmed().toUpper();
        if (code == QLatin1String("ADMIN") && !s.passwordAccessoAmministratore.isEmpty() && !psw.isEmpty() &&
            Verifica_password(psw, s.passwordAccessoAmministratore)) {
            // Stands for the administrator, who has no place in the user list;
            // Codice_utente_da_indice turns it back into ADMIN.
            m_operatore = -1;
            finish();
            return;
        }
        // An entry reads code|password=index. For UT01|abc=7 wanted is "UT01|", 5 characters, the
        // last equals sign is at 8, so the password part is the 3 characters from 5, "abc", and
        // the index is 7. The bar in wanted keeps the code UT0 from matching UT01.
        const QString wanted = code.toUpper() + QLatin1Char('|');
        for (const QString &entry : s.elencoUtenti) {
            // The last sign is taken because the password part may contain an equals sign itself:
            // in UT01|a=b=7 the password is a=b.
            const int eq = int(entry.lastIndexOf(QLatin1Char('=')));
            if (eq < 0 || !entry.startsWith(wanted) ||
                !Verifica_password(psw, entry.mid(wanted.size(), eq - wanted.size())))
                continue;
            m_operatore = entry.mid(eq + 1).trimmed().toInt();
            if (m_operatore > 0)
                finish();
            return;
        }
        Mostra_messaggio(QStringLiteral(
            "ATTENZIONE !\n\nUtente o Password errati.\nInserire i dati corretti o premere ESC per uscire"));
        m_user->clear();
        m_psw->clear();
    }

    void finish()
    {
        // Set before accept, which hides the dialog and moves the focus off the password field:
        // that would otherwise run check() a second time.
        m_done = true;
        accept();
    }

    CodeEdit *m_user;
    CodeEdit *m_psw;
    FormKeys *m_keys;
    std::function<bool(const QString &)> m_verify;
    bool m_agent = false;
    bool m_accettata = false;
    bool m_done = false;
    // -1 is the administrator, a positive number the index from the user list, 0 that nobody was
    // recognised.
    int m_operatore = 0;
};

// QPointer becomes null when its dialog is deleted, so the delete at the start of the next request
// finds null and does nothing.
QPointer<QDialog> FM_SEPSWAMM;
QPointer<QDialog> FM_UTEPSW;

void showDialog(QDialog *d)
{
    prepareDialog(d, uiOptions().setPosWin);
    d->exec();
}

} // namespace

bool Richiesta_password_amministratore(const QString &titolo, const QString &messaggio, int modo,
                                       const QString &valore_atteso)
{
    delete FM_SEPSWAMM.data();
    SepswammDialog *d;
    {
        // The wait cursor covers building the dialog, which includes reading Mpa.ini, and is gone
        // before the user has to type.
        BusyCursor busy;
        const QString caption = titolo.trimmed().isEmpty() ? QStringLiteral("Amministratore") : titolo;
        d = new SepswammDialog(caption, messaggio, modo, valore_atteso);
        FM_SEPSWAMM = d;
    }
    showDialog(d);
    // Read before the dialog is deleted, since the answer lives in it. Leaving with ESC gives
    // false.
    const bool result = d->accettata();
    delete d;
    return result;
}

namespace {

bool confirmCredentials(int &operatore, const QString &nome_agente,
                        const std::function<bool(const QString &)> &verifica)
{
    delete FM_UTEPSW.data();
    UtepswDialog *d;
    {
        BusyCursor busy;
        d = new UtepswDialog(nome_agente, verifica);
        FM_UTEPSW = d;
    }
    const bool agent = bool(verifica);
    showDialog(d);
    // An agent has no index, so operatore is 0 and the answer comes from accettata. For a user the
    // index itself is the answer: -1 and the positive ones confirm, 0 does not.
    operatore = agent ? 0 : d->operatore();
    const bool result = agent ? d->accettata() : d->operatore() != 0;
    delete d;
    return result;
}

} // namespace

bool Conferma_credenziali(int &operatore, const QString &nome_agente, const QString &password_agente)
{
    const QString attesa = password_agente.trimmed().toUpper();
    std::function<bool(const QString &)> verifica;
    // An empty password_agente leaves verifica empty, and the dialog then asks for a user's code
    // and password instead of the agent's. Both sides are compared in capitals, so the case typed
    // does not count.
    if (!attesa.isEmpty())
        verifica = [attesa](const QString &digitata) { return digitata.toUpper() == attesa; };
    return confirmCredentials(operatore, nome_agente, verifica);
}

bool Conferma_password_agente(const QString &nome_agente, const std::function<bool(const QString &)> &verifica)
{
    int operatore = 0;
    // Without a check to run the answer is false and no dialog opens; passing an empty function on
    // would ask for a user instead. The index is not needed for an agent and is dropped.
    return verifica && confirmCredentials(operatore, nome_agente, verifica);
}

void Codice_utente_da_indice(int operatore, QString &codice)
{
    // Emptied first, so that 0 and an index not in the list give an empty code and not the
    // caller's earlier one.
    codice.clear();
    if (operatore == -1) {
        codice = QStringLiteral("ADMIN");
        return;
    }
    if (operatore == 0)
        return;
    for (const QString &entry : Impostazioni_password_correnti().elencoUtenti) {
        const int eq = int(entry.lastIndexOf(QLatin1Char('=')));
        bool ok = false;
        // The way back from the index found by check(): 7 finds UT01|abc=7, and the text before
        // the first bar, UT01, is the code. If two entries carry the same index the first one in
        // the list is taken.
        if (eq >= 0 && entry.mid(eq + 1).trimmed().toInt(&ok) == operatore && ok) {
            codice = entry.left(int(entry.indexOf(QLatin1Char('|'))));
            return;
        }
    }
}

} // namespace vorn
