#pragma once
// File names made from data (an agent's name, a company's): path
// separators, "..", control characters and the characters Windows reserves
// become "_", trailing dots and blanks go, so the name stays one file inside
// the folder it is meant for.

#include <QString>

namespace vorn {

// The name made safe; "_" when nothing is left.
QString Nome_file_sicuro(const QString &nome);
// cartella + the safe name; empty when the result would leave the folder.
QString Percorso_file_sicuro(const QString &cartella, const QString &nome);

} // namespace vorn
