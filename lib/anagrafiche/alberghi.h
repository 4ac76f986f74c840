#pragma once
// Hotels of the trips (TRU_ALBE): the lookup list and the silent search.

#include <QString>

namespace vorn {

class Tabella;

struct Parametri_lista_alberghi
{
};

// Hotels list. The text, trimmed and upper case, is sought in the order (1
// code, 2 name) padded to the key (4, 60 in order 2): a direct hit returns
// at once unless sempre_lista; else the list opens where a soft seek lands.
// Result: the record chosen with the table on it; 0 after Esc, the table
// back on the order and record it had on entry.
int Apri_lista_alberghi(Tabella &alberghi, const QString &testo, int ordine, bool sempre_lista);

// Silent search by exact code (order 1, also for any order outside 1-2) or
// name (order 2). nome and codice are cleared on entry and written on
// success. alberghi null: a table of its own is opened and closed again.
// imposta_ordine refreshes the table and sets the order first; a caller's
// table is left on the record reached.
int Trova_albergo(const QString &testo, QString &nome, QString &codice, int ordine, Tabella *alberghi,
                  bool imposta_ordine);

} // namespace vorn
