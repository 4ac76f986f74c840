#pragma once
// The boards (LAVAGNA, lines in LAVADET): a document's lines put on a board
// and a board's lines taken back into the work table _LAVDET of
// Area_comune_2, from which the calling document adds the marked rows.

#include <QString>

namespace vorn {

class Tabella;
class Sorgente_dati;
namespace ui {
class StatusBar;
}

// Copies the marked lines (every line with tutte) of a document's line
// table onto a board the user picks; each exported line loses its mark.
// tipo is the kind letter written to TIPOMOV: "O" and "X" take QTAORD as
// the quantity, the others QTA; "X" and "P" write nota as the note. The
// board lines table is opened through the catalogue when closed and closed
// at the end; the document table is left on the record it had. Always true.
bool Esporta_lavagna(Tabella &catalogo, Tabella &lavadet, Tabella &righe, const QString &tipo, Sorgente_dati *sorgente,
                     ui::StatusBar *barra, const QString &nota, bool tutte);

// Copies a board's lines into _LAVDET (PUNTA = the line's record number).
// With an empty codice the user picks the board and marks the rows in the
// selection form; the marked rows may then be removed from the board (never
// from the board "XX"). True when rows are ready in _LAVDET: interactively,
// at least one marked row after " F9 - Importa i dati"; with a codice, the
// board had lines and the copy was not abandoned. lavdet is closed on return.
bool Apri_lista_lavagna(Tabella &catalogo, Tabella &lavadet, Tabella &lavoro, ui::StatusBar *barra,
                        const QString &codice);

// Creates (replacing) the work table _LAVDET in Area_comune_2, closed.
bool Crea_tabella_lavdet(Tabella &lavdet);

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
