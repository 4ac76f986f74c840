#pragma once
// A Vorn installation on disk and the routines that create it.
//
// Layout made by createInstallation (every area can be moved by Vorn.ini):
//   <home>/Vorn.ini            section Vornwin: the area keys, absolute paths
//   <home>/Segreti.ini         installation secrets, protected (see below)
//   <home>/TABM1W.DBF, TABM2W.DBF, UTENTIMA.DBF, CONFIG/, CONTROLLI/
//   <home>/dati                AREA DATI: one folder per company
//   <home>/dati/<ditta>        company folder (AREA 2), AREEDIT ...
//   <home>/dati/<ditta>/<anno> year folder (AREA 1), DITTA, TABM1, TABM2 ..., RevVorn.ini
//   <home>/comune              AREA COMUNE 1    <home>/locale  AREA COMUNE 2
//   <home>/copie, modelli, immagini, ordini, agenti, xmlpdf, trasferimento
//
// Installation secrets are kept in Segreti.ini, readable only by the owner,
// never as clear text:
//   - the passwords a person types (the ADMIN login, the administrator and
//     second-level prompts, the service codes) only as their PBKDF2 hash, in
//     the users' form "P1$..." (lib/schema/password_utenti.h): they are
//     checked, never read back;
//   - the users-table password, which the program must use, reversibly:
//     base 64 of a 16-byte salt and the value XOR-ed with a SHA-256
//     keystream of salt and name. This protects against casual reading, not
//     against a reader who has the program: the key material lies beside
//     the value.
// An older installation keeps its typed passwords in the reversible form:
// they still verify, and the first start rewrites them hashed.

#include "lib/schema/schema.h"

#include <QString>

#include <filesystem>
#include <string>
#include <vector>

namespace vorn {

class IniFile;

// Revision of the data structures this program writes (RevVorn.ini).
inline constexpr const char *kDataRevision = "2.96A";

inline constexpr const char *kSecretUsersTable = "PASSWORD TABELLA UTENTI";
inline constexpr const char *kSecretAdministrator = "PASSWORD AMMINISTRATORE";
// The passwords the administrator prompts ask (first administrator and second
// level passwords, service codes).
inline constexpr const char *kSecretInitialAdministrator = "PASSWORD AMMINISTRATORE INIZIALE";
inline constexpr const char *kSecretSecondLevel = "PASSWORD SECONDO LIVELLO";
inline constexpr const char *kSecretSqlService = "CODICE SERVIZIO SQL";
inline constexpr const char *kSecretUsersService = "CODICE SERVIZIO UTENTI";

// The reversible form (the users-table password).
bool writeInstallSecret(const std::filesystem::path &home, const QString &name, const std::string &value,
                        QString *error);
// False (value emptied) when the secret is missing, unreadable or kept only
// as a hash.
bool readInstallSecret(const std::filesystem::path &home, const QString &name, std::string &value,
                       QString *error = nullptr);

// The typed passwords: kSecretAdministrator and the four prompt passwords.
// Stores the hash of value (upper case, trimmed, as the prompts give it).
bool writeInstallPassword(const std::filesystem::path &home, const QString &name, const std::string &value,
                          QString *error);
// The stored form for Verifica_password: the hash, or an older reversible
// value opened (compared as a clear password until rewritten); empty when
// missing.
QString readInstallPassword(const std::filesystem::path &home, const QString &name);
// True when typed is the stored password; an older value that matches is
// rewritten as its hash.
bool verifyInstallPassword(const std::filesystem::path &home, const QString &name, const QString &typed);
// Rewrites every typed password still in the older reversible form as its
// hash (the first start after an update). False with the error when
// Segreti.ini cannot be written: the older values keep verifying.
bool upgradeInstallPasswords(const std::filesystem::path &home, QString *error = nullptr);

// A fresh random secret of printable characters.
std::string randomSecret(int length = 24);
// A fresh random password a user can type: upper-case letters and digits
// (the password edits take upper case only), without look-alikes.
std::string randomPassword(int length);

// The folders of an installation as Vorn.ini gives them (empty = not set).
struct InstallAreas
{
    std::filesystem::path home;
    std::filesystem::path data, common1, common2, server, transfer, copies, models, images, orders, agents, xmlpdf;
};
// Reads <home>/Vorn.ini (the common layer only).
InstallAreas readInstallAreas(const std::filesystem::path &home);
// Folder of a scope; company and year need the current areas.
std::filesystem::path scopeFolder(const InstallAreas &areas, TableScope scope,
                                  const std::filesystem::path &company = {}, const std::filesystem::path &year = {});

// The passwords a person types (the login edit takes 10 characters, the
// administrator prompts 8).
struct InstallPasswords
{
    std::string administrator;        // login as ADMIN
    std::string initialAdministrator; // administrator prompts
    std::string secondLevel;          // second-level prompts
    std::string sqlService;           // free SQL of the archive browser
    std::string usersService;         // users-table service
};

struct InstallOptions
{
    std::string usersTablePassword;       // empty = a random one
    InstallPasswords passwords;           // each empty one = a random one
    std::filesystem::path modelsSource;   // report templates (*.rtm) copied into AREA MODELLI; empty = none
    std::filesystem::path controlsSource; // style sheets (*.xsl), schemas (*.xsd) and workbook templates (*.xlsx)
                                          // copied into <home>/CONTROLLI; empty = none
    std::filesystem::path configSource;   // the main window's preset pictures (*.jpg) copied into <home>/CONFIG;
                                          // empty = none
};

// Creates a new installation in home (refused when home/Vorn.ini exists):
// folders, Vorn.ini, secrets, catalogue files, program and common tables.
// written (may be null) receives the passwords stored, so the caller can
// give them to the person who installs.
bool createInstallation(const std::vector<TableSchema> &tables, const std::filesystem::path &home,
                        const InstallOptions &options, QString *error, InstallPasswords *written = nullptr);

// Creates a company folder under the data area with one year folder per
// year (named after the year), their tables, RevVorn.ini and the AREEDIT rows.
// yearFolders receives the year folders in the order of years.
bool createCompany(const std::vector<TableSchema> &tables, const InstallAreas &areas, const QString &companyFolder,
                   const std::vector<int> &years, std::vector<std::filesystem::path> *yearFolders, QString *error);

// Makes the area the workstation's current one (DITTAMAG.INI in AREA COMUNE 2).
bool selectWorkArea(const InstallAreas &areas, const std::filesystem::path &company, const std::filesystem::path &year,
                    QString *error);

} // namespace vorn
