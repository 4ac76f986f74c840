#pragma once
// The use check of the master-data windows before a delete.

#include "lib/anagrafiche/uso_codici.h"

namespace vorn {

// True when the code may be deleted: no record of the table names it in
// the field. A used code is refused with the message; an archive that
// cannot be read refuses too.
bool Uso_codice_consentito(const QString &tabella, const QString &campo, const QString &codice,
                           const QString &messaggio);

// The same over several tables. A code named by a master record (vincoli)
// is refused: "ATTENZIONE !\n\n" + soggetto + " utilizzato" + where +
// ".\n\nImpossibile eliminarlo."; one named only by documents (avvisi) is
// deleted when the user confirms "... presente" + where + "...
// Confermi l'eliminazione ?" (No by default).
bool Uso_codice_consentito(const std::vector<Uso_tabella> &vincoli, const std::vector<Uso_tabella> &avvisi,
                           const QString &codice, const QString &soggetto, const QString &titolo);

// Where the codes of the master windows are named.
std::vector<Uso_tabella> Usi_documenti(const char *campo);         // document headers
std::vector<Uso_tabella> Usi_righe_documenti(const QString &tipo); // document lines, by line kind

} // namespace vorn
