#pragma once
// A document a record points to (a contract's file or address), opened by
// the desktop only when it is safe: an existing file that is not a program,
// or an http(s) address the user confirms. Every refusal is shown.

#include <QString>

namespace vorn {

// Whether path names a file the desktop may open; the refusal shown (an
// empty path only with avvisa_vuoto).
bool Documento_apribile(const QString &percorso, bool avvisa_vuoto);
// Opens the file or the http(s) address (after the user's yes); false when
// refused or not opened (shown).
bool Apri_documento_collegato(const QString &collegamento, bool avvisa_vuoto = true);

} // namespace vorn
