#pragma once
// The users' login passwords as kept in the PASSWORD field of UTENTIMA.
//
// Stored form (one line of printable ASCII, at most kLarghezza_password_utenti):
//   ""                                   no password (a blank one logs in)
//   "P1$" iterations "$" salt "$" hash   PBKDF2-HMAC-SHA256 of the password
//                                        as typed, upper case and trimmed;
//                                        iterations in decimal, salt (16
//                                        bytes) and hash (32 bytes) in base 64
//                                        without padding
//   anything else                        an older clear password (at most 10
//                                        characters); verified as the login
//                                        always did and rewritten hashed
// A clear value can never be taken for a hash: it is at most 10 characters.

#include <QString>

#include <filesystem>
#include <string>

namespace vorn {

inline constexpr int kLarghezza_password_utenti = 100;

// Stored form of a password (blank stays blank).
QString Impronta_password(const QString &password);
// True when the typed password is the one stored (hashed or older clear form).
bool Verifica_password(const QString &digitata, const QString &memorizzata);
// True for a stored value that is not blank and not in the current hashed
// form: the next successful check rewrites it.
bool Password_da_rinnovare(const QString &memorizzata);
// Iterations of new hashes (tests lower it; never below 1000).
void Imposta_iterazioni_password(int iterazioni);

// Brings an older users table to the current layout: PASSWORD widened to
// kLarghezza_password_utenti, every clear password replaced by its hash,
// records kept with their numbers and deleted flags, the file encrypted with
// the users-table password as before. The new file is built beside the old
// one and renamed over it, so a run killed half way leaves the old table.
// Does nothing on a table already wide. False with an Italian error text.
bool Adegua_tabella_utenti(const std::filesystem::path &dbf, const std::string &chiave, QString *errore);

} // namespace vorn
