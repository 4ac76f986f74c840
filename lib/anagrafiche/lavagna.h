#pragma once
// The boards (LAVAGNA, lines in LAVADET): a document's lines put on a board
// and a board's lines taken back into the work table _LAVDET of
// Area_comune_2, from which the calling document adds the marked rows.

#include <QString>

namespace vorn {

class Avanzamento;
class Tabella;
class Sorgente_dati;

struct Richiesta_esporta_lavagna
{
    Tabella *catalogo = nullptr;
    Tabella *lavadet = nullptr; // opened through the catalogue when closed, closed at the end
    Tabella *righe = nullptr;   // the document's lines, left on the record they had
    // The kind letter written to TIPOMOV: "O" and "X" take QTAORD as the
    // quantity, the others QTA; "X" and "P" write nota as the note.
    QString tipo{};
    QString nota{};
    bool tutte = false;                // every line, not only the marked ones
    Sorgente_dati *sorgente = nullptr; // the grid over righe, detached during the copy
    Avanzamento *avanzamento = nullptr;
};

// Copies the lines onto a board the user picks; each exported line loses
// its mark. Always true.
bool Esporta_lavagna(const Richiesta_esporta_lavagna &r);

struct Richiesta_lista_lavagna
{
    Tabella *catalogo = nullptr;
    Tabella *lavadet = nullptr;
    Tabella *lavoro = nullptr; // made afresh as _LAVDET, closed on return
    // Empty: the user picks the board and marks the rows in the selection form.
    QString codice{};
    Avanzamento *avanzamento = nullptr;
};

// Copies a board's lines into _LAVDET (PUNTA = the line's record number).
// Interactively the marked rows may then be removed from the board (never
// from the board "XX"). True when rows are ready in _LAVDET: interactively,
// at least one marked row after " F9 - Importa i dati"; with a codice, the
// board had lines and the copy was not abandoned.
bool Apri_lista_lavagna(const Richiesta_lista_lavagna &r);

// Creates (replacing) the work table _LAVDET in Area_comune_2, closed.
bool Crea_tabella_lavdet(Tabella &lavdet);
// The same columns in another file of Area_comune_2, with NOTE
// larghezza_note wide.
bool Crea_tabella_righe_lavagna(Tabella &t, const QString &file, int larghezza_note);

// Opens the work table _LAVDET of Area_comune_2 (a board taken back,
// waiting for a document) exclusive, on its first row; false when there is
// none or it cannot be opened.
bool Apri_lavdet_in_attesa(Tabella &lavdet);

// What the selection form receives and gives back (hook lavagna of
// Ganci_liste): the work table shown, the board's description, whether the
// user left with Esc and how many rows are marked.
struct Parametri_lista_lavagna
{
    Tabella *tabella = nullptr;
    QString descrizione;
    bool abbandona = false;
    int selezionati = 0;
};

} // namespace vorn
