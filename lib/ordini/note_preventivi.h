#pragma once
// The head and tail notes of customer and supplier quotes kept in OFFFDES
// (TIPO "T" head, "P" tail; CODICE the kind's letter and a number up to 99,
// else a plain number up to 999) for later quotes: their choice from the
// list, their saving after the question, and the saved notes a loaded
// quote shows for its blank notes.

#include <QChar>
#include <QString>

#include <array>

namespace vorn {

class Tabella;

using Righe_note = std::array<QString, 3>;

// OFFFDES through the catalogue, shared; false (shown) when it cannot open.
bool Apri_note_preventivo(Tabella &offfdes);
// The code for new notes of a kind (u'T' head, u'P' tail): the kind's
// letter and the next number of its codes up to 99, else the next plain
// number up to 999; empty when none is left. OFFFDES is read whole.
QString Codice_note_preventivo(Tabella &offfdes, QChar tipo);
// The list "Descrizioni" of the head (testa) or tail notes; true with the
// three lines of the chosen notes in righe.
bool Scegli_note_preventivo(bool testa, Righe_note &righe);
// Three blank lines: nothing. Else the question " Salvataggio Note " and,
// after Yes, a new record with the next code, taken under the file lock
// ("Salvataggio Effettuato." or "ATTENZIONE ! Impossibile salvare le
// Note."; no code left: nothing, no message). True when saved.
bool Salva_note_preventivo(bool testa, const Righe_note &righe);
// The three lines of the first OFFFDES record whose CODICE is codice
// (compared padded to 3, upper case, any TIPO); false when there is none.
bool Note_salvate_preventivo(Tabella &offfdes, const QString &codice, Righe_note &righe);

} // namespace vorn
