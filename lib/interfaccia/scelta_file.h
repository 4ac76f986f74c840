#pragma once
// The open-file and save-file dialogs for code without widgets.

#include <QString>

namespace vorn {

// Asks where to save, proposing proposto (a name, or a path whose folder the
// dialog opens in); filtri as "Testo (*.txt)". A name chosen without an
// extension gets estensione. The dialog asks before replacing a file. ""
// when abandoned or no name was given.
QString Scegli_file_salvataggio(const QString &titolo, const QString &proposto, const QString &filtri,
                                const QString &estensione);

// Asks which file to open, in cartella; "" when abandoned.
QString Scegli_file_apertura(const QString &titolo, const QString &cartella, const QString &filtri);

} // namespace vorn
