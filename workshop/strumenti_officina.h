#pragma once
// The price-list change of the workshop documents (CB_LISTINO): the live
// article lines re-priced on the new list after the question, with the
// row counter in the status bar.

#include "platform/ui/widgets_fwd.h"

#include <QString>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace vorn {

class Documento_cliente;
class Tabella;

struct Variazione_listino
{
    QString domanda;    // the question's last line
    QString dopo;       // the second status panel afterwards
    bool fissa = false; // the lines are not re-priced (the list is taken)
};

// The count re-priced, -1 refused, 0 nothing to do. The new list becomes
// the applied one in every case.
int Cambia_listino_officina(ui::StatusBar *sb, Documento_cliente &o, int listino, const Variazione_listino &v);

// PN_TERMINALE on pagina, at the right of a row added to layout: "T" and
// the terminal of the file import; a click chooses it (a window closed
// without a choice keeps the previous one).
// The row is handed back in riga when asked (for more panels on its left).
QPushButton *Crea_pulsante_terminale(QWidget *pagina, QBoxLayout *layout, QBoxLayout **riga = nullptr);

// Closing a workshop form whose exit letters ask (attiva): "Si è sicuri di
// uscire ?", with or without lines, unless the program is closing.
bool Uscita_officina(bool attiva);

// How a workshop line grid looks a typed code or description up.
struct Ricerca_riga_officina
{
    int listino = 1;
    int modo = 1;                   // CAR_CODI: 2 supplier's code, 3 EAN, 4 every code
    bool codici_aggiuntivi = false; // ARTAGG tried too (job sheet)
    bool depositi = false;          // the list shows the exit deposit (job sheet)
    int deposito = 0;
};

// The typed code of the line the buffer stands on: a miscellaneous code
// (TIPO "V") found silently, or an article found by the search mode, else
// chosen in the articles list. valore becomes the code found. 0 refused
// (a code not found has its message; a list closed without a choice none);
// negative when several articles were chosen (the others on the clipboard).
int Codice_riga_officina(Documento_cliente &d, QString &valore, const Ricerca_riga_officina &r);

// A line without code: the article (or, on a "V" line, the miscellaneous
// code) chosen by the typed description. The code, empty when nothing was
// chosen; multipla when several articles were chosen.
QString Codice_da_descrizione_officina(Documento_cliente &d, const QString &testo, const Ricerca_riga_officina &r,
                                       bool &multipla);

} // namespace vorn
