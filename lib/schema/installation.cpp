/*
 * Creates an installation on disk, adds companies and years to it, and keeps its secrets.
 * createInstallation makes folders, secrets, catalogue and tables under one root, and saves
 * Vorn.ini at the end. From then on readInstallAreas turns that file into the InstallAreas which
 * createCompany, selectWorkArea and scopeFolder work from. Secrets pass through storeSecret and
 * storedSecret in one of two forms, told apart by isHashed: a one-way hash for typed passwords, or
 * a salted reversible value for the one the program must use itself. Functions report failure as
 * false with a message in error, and stop at the first step that fails, except
 * upgradeInstallPasswords, which tries the whole list.
 */
#include "lib/schema/installation.h"
#include "lib/schema/schema_testi.h"

#include "lib/schema/catalogue.h"
#include "lib/schema/password_utenti.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QString>

#include <cstring>
#include <system_error>

namespace vorn {

namespace {

const char *const kSection = "Vornwin";
const char *const kSecretsFile = "Segreti.ini";
const char *const kSecretsSection = "Segreti";
// Must stay a multiple of 4, because writeInstallSecret fills the salt in 32-bit words. It also
// fixes where the value starts inside a sealed secret, so another length would make stored ones
// unreadable.
constexpr int kSaltBytes = 16;

using schema_testi::fileText;

using schema_testi::setError;

// Keystream from the salt and the secret's name; XOR both ways.
QByteArray mask(const QByteArray &salt, const QString &name, QByteArray data)
{
    // One SHA-256 block covers 32 bytes of data. Byte 40, for example, uses block 1 (40 / 32) at
    // offset 8 (40 % 32). The salt, the upper-cased name and the block number as decimal text are
    // hashed in this order; changing the order or the spelling of a name loses the values already
    // stored, while its letter case does not matter.
    QByteArray block;
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (i % 32 == 0) {
            QCryptographicHash h(QCryptographicHash::Sha256);
            h.addData(salt);
            h.addData(name.toUpper().toUtf8());
            h.addData(QByteArray::number(i / 32));
            block = h.result();
        }
        data[i] = static_cast<char>(data[i] ^ block[i % 32]);
    }
    return data;
}

bool makeFolder(const std::filesystem::path &p, QString *error)
{
    // The outcome is judged by what stands at the path, not by the error of create_directories: a
    // folder that was already there is a success, a plain file with that name is a failure.
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    if (!std::filesystem::is_directory(p, ec))
        return setError(error, QStringLiteral("Impossibile creare la cartella %1").arg(fileText(p)));
    return true;
}

// Copies the files of one kind shipped with the program into a folder of
// the new installation (templates, style sheets); no source = nothing.
bool copyShipped(const std::filesystem::path &source, const char *extension, const std::filesystem::path &target,
                 const char *what, QString *error)
{
    if (source.empty())
        return true;
    std::error_code ec;
    // Looks at the folder's own regular files and does not descend into subfolders. The target
    // must already exist, since nothing here creates it; a file of the same name in it is
    // replaced.
    for (const auto &entry : std::filesystem::directory_iterator(source, ec)) {
        // "X.RTM" is shipped as well as "x.rtm": the names keep the case the forms use.
        if (!entry.is_regular_file() || QString::fromStdString(entry.path().extension().string())
                                                .compare(QLatin1String(extension), Qt::CaseInsensitive) != 0)
            continue;
        std::filesystem::copy_file(entry.path(), target / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing, ec);
        // The first file that fails ends the copy; those copied before it stay in the target.
        if (ec)
            return setError(
                error, QStringLiteral("Impossibile copiare %1 %2: %3")
                           .arg(QLatin1String(what), fileText(entry.path()), QString::fromStdString(ec.message())));
    }
    return true;
}

// Gives an empty path for a key that is missing, empty or just blanks, so callers can test an area
// with empty().
std::filesystem::path iniPath(const IniFile &ini, const char *key)
{
    const QString v = ini.readString(QLatin1String(kSection), QLatin1String(key)).trimmed();
    return v.isEmpty() ? std::filesystem::path() : std::filesystem::path(v.toStdString());
}

} // namespace

namespace {

// The prefix alone decides the form. It cannot clash with a sealed value, because '$' is not in
// the base 64 alphabet.
bool isHashed(const QString &stored)
{
    return stored.trimmed().startsWith(QLatin1String("P1$"));
}

// Undoes writeInstallSecret: the first 16 decoded bytes are the salt, the rest is the masked
// value. A missing secret arrives as an empty string, decodes to 0 bytes and is refused by the
// length test; exactly 16 bytes is an empty value and succeeds. The name must be the one used for
// writing, as it is part of the keystream.
bool openSealed(const QString &name, const QString &stored, std::string &value)
{
    value.clear();
    if (isHashed(stored))
        return false;
    const QByteArray sealed = QByteArray::fromBase64(stored.toLatin1());
    if (sealed.size() < kSaltBytes)
        return false;
    value = mask(sealed.left(kSaltBytes), name, sealed.mid(kSaltBytes)).toStdString();
    return true;
}

bool storeSecret(const std::filesystem::path &home, const QString &name, const QString &stored, QString *error)
{
    // The file is loaded before one key is changed, so that saving keeps the other secrets in it.
    IniFile ini;
    if (!ini.load(home / kSecretsFile, error))
        return false;
    ini.writeString(QLatin1String(kSecretsSection), name, stored);
    if (!ini.save(error))
        return false;
    std::error_code ec;
    // Mode replace sets exactly owner read and write, dropping other permission bits instead of
    // adding to them. The error_code form keeps a refusal from throwing.
    std::filesystem::permissions(ini.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ec);
    return true;
}

// An empty result stands for a file that could not be loaded as well as for an absent secret. A
// caller that has to tell them apart passes error, as readInstallSecret does.
QString storedSecret(const std::filesystem::path &home, const QString &name, QString *error = nullptr)
{
    IniFile ini;
    if (!ini.load(home / kSecretsFile, error))
        return {};
    return ini.readString(QLatin1String(kSecretsSection), name).trimmed();
}

} // namespace

// A new salt is drawn on each call, so storing the same value twice gives different text. A
// 24-character value becomes 16 + 24 = 40 bytes, written as 56 base 64 characters.
bool writeInstallSecret(const std::filesystem::path &home, const QString &name, const std::string &value,
                        QString *error)
{
    QByteArray salt(kSaltBytes, '\0');
    // fillRange counts quint32 elements, not bytes: 16 / 4 = 4 words.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), kSaltBytes / 4);
    const QByteArray sealed = salt + mask(salt, name, QByteArray::fromStdString(value));
    return storeSecret(home, name, QString::fromLatin1(sealed.toBase64()), error);
}

bool readInstallSecret(const std::filesystem::path &home, const QString &name, std::string &value, QString *error)
{
    value.clear();
    // The load error is caught apart from the caller's, so a file that cannot be loaded is
    // reported with its own cause and not as a missing setting.
    QString loadError;
    const QString stored = storedSecret(home, name, &loadError);
    if (!loadError.isEmpty())
        return setError(error, loadError);
    if (!openSealed(name, stored, value))
        return setError(error, QStringLiteral("Impostazione \"%1\" mancante o illeggibile in %2")
                                   .arg(name, fileText(home / kSecretsFile)));
    return true;
}

bool writeInstallPassword(const std::filesystem::path &home, const QString &name, const std::string &value,
                          QString *error)
{
    // Impronta_password returns an empty string when nothing is left after trimming. That is
    // refused here, so a blank password never replaces a stored one.
    const QString hash = Impronta_password(QString::fromStdString(value));
    if (hash.isEmpty())
        return setError(error, QStringLiteral("Impostazione \"%1\" vuota").arg(name));
    return storeSecret(home, name, hash, error);
}

QString readInstallPassword(const std::filesystem::path &home, const QString &name)
{
    const QString stored = storedSecret(home, name);
    // A hash is handed on as it is, because openSealed refuses hashed values. An older value is
    // opened, which lets Verifica_password compare it as clear text.
    if (isHashed(stored))
        return stored;
    std::string clear;
    return openSealed(name, stored, clear) ? QString::fromStdString(clear) : QString();
}

bool verifyInstallPassword(const std::filesystem::path &home, const QString &name, const QString &typed)
{
    const QString stored = storedSecret(home, name);
    // Blank input and a missing secret are turned away first, so an absent password cannot be
    // matched by typing nothing.
    if (typed.trimmed().isEmpty() || stored.isEmpty())
        return false;
    if (isHashed(stored))
        return Verifica_password(typed, stored);
    std::string clear;
    if (!openSealed(name, stored, clear) || clear.empty())
        return false;
    // The older form compared what was typed with the value, the login
    // upper-casing both.
    const QString value = QString::fromStdString(clear).trimmed();
    if (value.toUpper() != typed.trimmed().toUpper())
        return false;
    // The match already stands, so the result of the rewrite is ignored. If it fails, the older
    // form stays in the file and the next successful check tries again. Hashing the stored value
    // is equivalent to hashing the typed one, as both are trimmed and upper-cased.
    writeInstallPassword(home, name, clear, nullptr);
    return true;
}

bool upgradeInstallPasswords(const std::filesystem::path &home, QString *error)
{
    bool ok = true;
    // kSecretUsersTable must stay out of this list: the program reads that password back to open
    // the table, and a hash would make it unrecoverable.
    for (const char *n : {kSecretAdministrator, kSecretInitialAdministrator, kSecretSecondLevel, kSecretSqlService,
                          kSecretUsersService}) {
        const QString name = QLatin1String(n);
        std::string clear;
        // Skips what needs no work: missing secrets, those already hashed (openSealed refuses
        // them) and blank ones, which writeInstallPassword would report as an error. This makes a
        // second run harmless.
        if (!openSealed(name, storedSecret(home, name), clear) || QString::fromStdString(clear).trimmed().isEmpty())
            continue;
        // The write stands to the left of && so that it still runs after an earlier failure; the
        // other way round, one failed password would leave the following ones unconverted.
        ok = writeInstallPassword(home, name, clear, error) && ok;
    }
    return ok;
}

namespace {
// bounded(n) yields 0 to n - 1 and strlen leaves out the terminator, so a NUL is never picked. A
// length of 0 or less gives an empty string.
std::string randomFrom(const char *alphabet, int length)
{
    const int n = static_cast<int>(std::strlen(alphabet));
    std::string s;
    for (int i = 0; i < length; ++i)
        s += alphabet[QRandomGenerator::system()->bounded(n)];
    return s;
}
} // namespace

std::string randomSecret(int length)
{
    return randomFrom("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789", length);
}

std::string randomPassword(int length)
{
    // These are 32 characters, 5 bits each, so 8 of them give 40 bits. Lower case would add
    // nothing, because passwords are upper-cased before they are hashed or compared.
    return randomFrom("ABCDEFGHJKLMNPQRSTUVWXYZ23456789", length);
}

InstallAreas readInstallAreas(const std::filesystem::path &home)
{
    InstallAreas a;
    a.home = home;
    // The keys below have to match the ones createInstallation writes. Paths are taken as the file
    // gives them, without checking that the folders exist; an area left empty there stays an empty
    // path.
    IniFile ini(home / "Vorn.ini");
    a.data = iniPath(ini, "AREA DATI");
    a.common1 = iniPath(ini, "AREA COMUNE 1");
    a.common2 = iniPath(ini, "AREA COMUNE 2");
    a.server = iniPath(ini, "AREA COMUNE SERVER");
    a.transfer = iniPath(ini, "AREA RIDOTTA");
    a.copies = iniPath(ini, "AREA COPIE");
    a.models = iniPath(ini, "AREA MODELLI");
    a.images = iniPath(ini, "AREA IMMAGINI");
    a.orders = iniPath(ini, "AREA ORDINI");
    a.agents = iniPath(ini, "AREA AGENTI");
    a.xmlpdf = iniPath(ini, "AREA XMLPDF");
    return a;
}

std::filesystem::path scopeFolder(const InstallAreas &areas, TableScope scope, const std::filesystem::path &company,
                                  const std::filesystem::path &year)
{
    // Company and Year hand back the caller's own argument, which is empty when it was left out.
    // There is no default case, so a compiler can warn when a new scope is not handled here.
    switch (scope) {
    case TableScope::Program:
        return areas.home;
    case TableScope::Data:
        return areas.data;
    case TableScope::Common1:
        return areas.common1;
    case TableScope::Common2:
        return areas.common2;
    case TableScope::Company:
        return company;
    case TableScope::Year:
        return year;
    }
    return {};
}

bool createInstallation(const std::vector<TableSchema> &tables, const std::filesystem::path &home,
                        const InstallOptions &options, QString *error, InstallPasswords *written)
{
    std::error_code ec;
    if (std::filesystem::exists(home / "Vorn.ini", ec))
        return setError(error, QStringLiteral("Installazione già presente in %1").arg(fileText(home)));
    // Vorn.ini stores full paths, so a relative home is resolved once here; otherwise the areas
    // would depend on the folder the program is started from.
    const std::filesystem::path root = std::filesystem::absolute(home, ec);

    struct Area
    {
        const char *key;
        const char *folder;
    };
    // A null folder, as for the server area, means that the key is written empty and no folder is
    // made; readInstallAreas then gives it as not set.
    const Area areas[] = {
        {"AREA DATI", "dati"},           {"AREA COMUNE 1", "comune"},       {"AREA COMUNE 2", "locale"},
        {"AREA COMUNE SERVER", nullptr}, {"AREA RIDOTTA", "trasferimento"}, {"AREA COPIE", "copie"},
        {"AREA MODELLI", "modelli"},     {"AREA IMMAGINI", "immagini"},     {"AREA ORDINI", "ordini"},
        {"AREA AGENTI", "agenti"},       {"AREA XMLPDF", "xmlpdf"},
    };
    for (const char *sub : {"CONFIG", "CONTROLLI"}) {
        if (!makeFolder(root / sub, error))
            return false;
    }
    IniFile ini;
    // Ties the object to its file, which save takes no path for. The area keys set below stay in
    // memory until the save at the end.
    ini.load(root / "Vorn.ini");
    for (const Area &a : areas) {
        QString value;
        if (a.folder) {
            if (!makeFolder(root / a.folder, error))
                return false;
            value = fileText(root / a.folder);
        }
        ini.writeString(QLatin1String(kSection), QLatin1String(a.key), value);
    }

    const std::string usersPassword = options.usersTablePassword.empty() ? randomSecret() : options.usersTablePassword;
    InstallPasswords passwords = options.passwords;
    // Each value points into the local copy passwords, so generated ones land there and options
    // stays unchanged. The lengths follow what the edits accept: 10 characters for the login, 8
    // for the prompts.
    const struct
    {
        std::string *value;
        const char *secret;
        int length;
    } typed[] = {
        {&passwords.administrator, kSecretAdministrator, 10},
        {&passwords.initialAdministrator, kSecretInitialAdministrator, 8},
        {&passwords.secondLevel, kSecretSecondLevel, 8},
        {&passwords.sqlService, kSecretSqlService, 8},
        {&passwords.usersService, kSecretUsersService, 8},
    };
    // Stored before any table is created, so an encrypted table never exists without its password
    // on record. The same value goes to createAreaTables below.
    if (!writeInstallSecret(root, QLatin1String(kSecretUsersTable), usersPassword, error))
        return false;
    for (const auto &t : typed) {
        if (t.value->empty())
            *t.value = randomPassword(t.length);
        if (!writeInstallPassword(root, QLatin1String(t.secret), *t.value, error))
            return false;
    }

    if (!writeCatalogue(tables, root, error))
        return false;
    // The three target folders already exist from the two loops above, and copyShipped relies on
    // that. The || chain ends at the first copy that fails.
    if (!copyShipped(options.modelsSource, ".rtm", root / "modelli", "il modello", error) ||
        !copyShipped(options.modelsSource, ".htm", root / "modelli", "il modello", error) ||
        !copyShipped(options.controlsSource, ".xsl", root / "CONTROLLI", "il foglio di stile", error) ||
        !copyShipped(options.controlsSource, ".xsd", root / "CONTROLLI", "lo schema", error) ||
        !copyShipped(options.controlsSource, ".xlsx", root / "CONTROLLI", "il modello di foglio", error) ||
        !copyShipped(options.configSource, ".jpg", root / "CONFIG", "l'immagine", error))
        return false;
    // Built by hand because Vorn.ini is not saved yet and readInstallAreas would find nothing. The
    // folder names must agree with the areas table above; just the four areas used by the loop
    // below are set.
    const InstallAreas set = [&] {
        InstallAreas s;
        s.home = root;
        s.data = root / "dati";
        s.common1 = root / "comune";
        s.common2 = root / "locale";
        return s;
    }();
    // The Company and Year scopes are left out, as their folders come into being with
    // createCompany.
    for (TableScope scope : {TableScope::Program, TableScope::Data, TableScope::Common1, TableScope::Common2}) {
        if (!createAreaTables(tables, scope, scopeFolder(set, scope), usersPassword, nullptr, error))
            return false;
    }
    // Written last: an installation without Vorn.ini is an unfinished one.
    if (!ini.save(error))
        return false;
    // Filled on success alone. Generated passwords can be shown to the installer from here and
    // nowhere else, since the file holds just their hashes.
    if (written)
        *written = passwords;
    return true;
}

bool createCompany(const std::vector<TableSchema> &tables, const InstallAreas &areas, const QString &companyFolder,
                   const std::vector<int> &years, std::vector<std::filesystem::path> *yearFolders, QString *error)
{
    if (areas.data.empty())
        return setError(
            error, QStringLiteral("Area dati principale non impostata in %1").arg(fileText(areas.home / "Vorn.ini")));
    const std::filesystem::path company = areas.data / companyFolder.toStdString();
    std::error_code ec;
    if (std::filesystem::exists(company, ec))
        return setError(error, QStringLiteral("Area %1 già esistente").arg(fileText(company)));
    // Stays empty: a password matters to encrypted tables alone, so this relies on the company and
    // year scopes having none.
    std::string usersPassword;
    if (!createAreaTables(tables, TableScope::Company, company, usersPassword, nullptr, error))
        return false;

    for (int year : years) {
        const std::filesystem::path folder = company / std::to_string(year);
        if (!createAreaTables(tables, TableScope::Year, folder, usersPassword, nullptr, error))
            return false;
        if (!IniFile::write(folder / "RevVorn.ini", QLatin1String(kSection), QStringLiteral("REVISIONE"),
                            QLatin1String(kDataRevision), error))
            return false;
        // Added after the year's tables and revision file are done, so on failure the list holds
        // completed years. Entries already in the vector are kept.
        if (yearFolders)
            yearFolders->push_back(folder);
    }

    const TableSchema *areeedit = findSchema(tables, QStringLiteral("AREEDIT"));
    // A schema without AREEDIT among the company tables has no rows to receive, which counts as
    // success.
    if (!areeedit || areeedit->scope != TableScope::Company)
        return true;
    const std::filesystem::path dbf = tablePath(company, *areeedit);
    try {
        Table t;
        Table::OpenOptions excl;
        excl.exclusive = true;
        t.Open(dbf, {}, excl);
        for (int year : years) {
            t.AppendBlank();
            t.ReplaceLong("ANNO", year);
            // The area is stored relative to the data area, in lower case and with a backslash on
            // any platform: folder "Ditta1" and year 2024 give "ditta1\2024".
            t.ReplaceString("AREA", (companyFolder + u'\\' + QString::number(year)).toLower());
            t.Commit();
        }
        t.Unlock(0);
        t.Close();
    } catch (const TableError &e) {
        return setError(error, QStringLiteral("%1: %2").arg(fileText(dbf), QString::fromUtf8(e.what())));
    }
    return true;
}

bool selectWorkArea(const InstallAreas &areas, const std::filesystem::path &company, const std::filesystem::path &year,
                    QString *error)
{
    if (areas.common2.empty())
        return setError(error,
                        QStringLiteral("Area locale non impostata in %1").arg(fileText(areas.home / "Vorn.ini")));
    IniFile ini;
    if (!ini.load(areas.common2 / "DITTAMAG.INI", error))
        return false;
    // The numbering runs from the inside out: AREA 1 is the year folder, AREA 2 the company
    // folder. Other keys loaded from DITTAMAG.INI are kept.
    ini.writeString(QLatin1String(kSection), QStringLiteral("AREA 1"), fileText(year));
    ini.writeString(QLatin1String(kSection), QStringLiteral("AREA 2"), fileText(company));
    return ini.save(error);
}

} // namespace vorn
