#pragma once
// The firm's site in MailVorn.ini of the common area, as the tests against
// the FTP peer use it: account "sito", password "ftp.Pw9" in its protected
// form, the peer on 127.0.0.1 at its port and the site's folder under the
// key given (Area for the packages, Agenti for the agents).

#include "lib/interfaccia/password_amministratore.h"
#include "platform/ini/ini_file.h"

#include <QString>

#include <filesystem>

namespace vorn::test {

inline bool Scrivi_sito_prova(const std::filesystem::path &comune2, int porta,
                              const QString &chiave = QStringLiteral("Area"),
                              const QString &cartella = QStringLiteral("pacchetti"))
{
    IniFile ini(comune2 / "MailVorn.ini");
    ini.writeString(QStringLiteral("Sito"), QStringLiteral("Account"), QStringLiteral("sito"));
    ini.writeString(QStringLiteral("Sito"), QStringLiteral("Password"),
                    Cifra_password_salvata(QStringLiteral("ftp.Pw9")));
    ini.writeString(QStringLiteral("Sito"), QStringLiteral("Host"), QStringLiteral("127.0.0.1:%1").arg(porta));
    ini.writeString(QStringLiteral("Sito"), chiave, cartella);
    return ini.save();
}

} // namespace vorn::test
