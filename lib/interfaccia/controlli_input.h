#pragma once
// Input controls shared by every form: focus colouring, the key filter of
// numeric grid columns and the clearing of a form by control prefix.

#include "platform/ui/widgets_fwd.h"

class QChar;
class QLineEdit;
class QString;
class QWidget;

namespace vorn {

class Tabella;

// Colours a control for entering (uscita false) or leaving (true).
void Colora_campo(QWidget *controllo, bool uscita);

// Key filter of a numeric grid column of type, width and decimals: the
// editor holds testo with the caret at cursore. A refused key becomes 0.
bool Filtro_tasti_decimali(char tipo, int larghezza, int decimali, const QString &testo, int cursore, QChar &tasto);
// The same on the focused column and cell editor of a grid.
bool Filtro_tasti_decimali(ui::DataGrid *griglia, QChar &tasto);

// Makes an edit take no more than the table's field holds: a character
// field its width, a number at most its width. An edit of a field the
// table lacks stays as it is.
void Larghezza_da_campo(QLineEdit *controllo, const Tabella &tabella, const QString &campo);

// A date field left: when its text differs from testo_entrata and is no
// blank mask it is completed and checked with the message; an invalid date
// becomes the blank mask and keeps the focus (false). Other controls: true.
bool Uscita_campo_data(QWidget *controllo, const QString &testo_entrata);

// Clears the form's controls by the prefix of their names.
void Pulisci_form(QWidget *form);

// Ctrl+Insert of a work-copy grid: a blank row before the current one
// (Inserisci_riga_tabella), the last `coda` fields of the copy staying with
// the physical rows; the grid is detached meanwhile.
void Inserimento_righe_griglia(ui::WorkGrid &griglia, Tabella &copia, int coda);

} // namespace vorn
