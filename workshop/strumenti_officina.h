#pragma once
// The price-list change of the workshop documents (CB_LISTINO): the live
// article lines re-priced on the new list after the question, with the
// row counter in the status bar.

#include <QString>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace vorn {

class Documento_cliente;
namespace ui {
class StatusBar;
}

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

} // namespace vorn
