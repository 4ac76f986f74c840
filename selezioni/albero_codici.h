#pragma once
// The multi-selection tree of the analysis forms (dxTL_STA): a check list
// laid over the selection page, row 0 "TUTTI", then the codes of a
// Lista_codici; opened for one edit, it ticks the edit's codes, flips a row
// on a click or Enter (the TUTTI rule), and on Esc or on leaving writes the
// ticked codes back into the edit, hides and gives the edit the focus.

#include "lib/liste/lista_codici.h"

#include <QWidget>

#include <functional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace vorn {

// The TUTTI rule on a plain check tree: row riga flips; ticked, row 0
// leaves the codes unticked and a code leaves row 0 unticked.
void Spunta_tutti_o_codici(QTreeWidget *albero, int riga);

class Albero_codici : public QWidget
{
public:
    Albero_codici(QWidget *pagina, Lista_codici lista);

    // The rows, after TUTTI.
    void Imposta(const QString &descrizione_tutti, std::vector<Voce_codice> righe);
    // Shown over the page for edit, the band captioned titolo and the code
    // column colonna.
    void Apri(QLineEdit *edit, const QString &titolo, const QString &colonna);
    // The ticks written back into the edit; hidden.
    void Chiudi();
    // Flips a row (as a click does).
    void Inverti(int riga);
    // A key in the tree: Esc closes it, Enter flips the current row, F10,
    // F4 and Insert do nothing; true when the key was the tree's.
    bool Tasto(QKeyEvent *e);

    QTreeWidget *dxTL_STA = nullptr;
    QLabel *Banda = nullptr;
    const Lista_codici &Lista() const { return m_lista; }
    QLineEdit *Edit() const { return m_edit; }

    std::function<void()> Su_chiusura;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Mostra_spunte();

    Lista_codici m_lista;
    QLineEdit *m_edit = nullptr;
};

} // namespace vorn
