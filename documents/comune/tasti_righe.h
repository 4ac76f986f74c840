#pragma once
// The Ctrl keys the document forms' line grids share: line marks for the
// board and the clipboard, the exports, the article's notes, picture and
// price or cost history. Each form states its grid and buffer.

#include "platform/ui/widgets_fwd.h"

#include <QString>

#include <cstdint>
#include <functional>

class QMenu;

namespace vorn {

class Tabella;

struct Tasti_righe_documento
{
    ui::WorkGrid *griglia = nullptr;
    Tabella *buffer = nullptr;
    ui::StatusBar *stato = nullptr;
    Tabella *note = nullptr;                    // ARTNOTE
    QString riferimento;                        // the board's reference: number and party
    QString tipo_lavagna = QStringLiteral("X"); // the board rows' kind
    // The row panel off (false) and on again around bulk work.
    std::function<void(bool)> pannello;
};

// Ctrl+S marks or unmarks the current "A"/"V" line, Ctrl+T every one as
// the opposite of the first, Ctrl+E the marked lines to the board, Ctrl+Q
// to the clipboard, Ctrl+X the grid to Excel, Ctrl+N and Ctrl+Y the notes
// and picture of the current line's article. False for any other key.
bool Tasto_ctrl_righe(int tasto, const Tasti_righe_documento &t);

// Ctrl+T alone: every eligible line takes the opposite of the first one's
// mark.
void Seleziona_tutte_righe(const Tasti_righe_documento &t);

// Ctrl+P (costi false) and Ctrl+R: the article's sales or cost history,
// with the party when mmcc/ssss are given. Costs need the administrator's
// password unless aperti; false when it was refused.
bool Storico_articolo(bool costi, bool aperti, const QString &codice, const QString &descrizione, ui::StatusBar *stato,
                      int mmcc, int ssss, const QString &nome);

// Ctrl+L (the price button): the price-lists window on the current buffer
// line, and the chosen row written into it. What differs by form is here.
struct Listini_riga_documento
{
    Tabella *buffer = nullptr;                         // on the line
    std::function<Tabella &(const QString &)> tabella; // the form's tables by name
    bool agenti = true;                                // AGENTI passed, with record_agente
    uint32_t record_agente = 0;
    int mmcc = 0, ssss = 0;
    double prezzo = 0;        // the line's price, or the open editor's text
    double maggiorazione = 0; // the payment's surcharge
    bool costi = true;        // TAB_MAG.ATINPTOT "S" shows the costs
    QString codice_riga;      // the document code
    bool prezzi_ivati = false;
    bool applica = true;     // false: the window only shows (NOLISTINO)
    bool provvigione = true; // the line has a commission
    // The chosen price, discounts and commission checked before they are
    // written; false leaves the line as it was.
    std::function<bool(double prezzo, double sconto1, double sconto2, double scontolist, double provv)> accetta;
    // Writes the price (default PREZZO).
    std::function<void(double prezzo)> scrivi_prezzo;
    // The running totals: the line out ('-') and in again ('+').
    std::function<void(char segno)> importo_dettaglio;
};

// Nothing on a deleted or eliminated line, nor on a line that is neither an
// article with its record nor a "V" line with VAT and a price (the window
// then shows the price net of VAT and only the price is written). True
// when the line took a row.
bool Prezzo_da_listini_riga(const Listini_riga_documento &l);

// Ctrl+K: an article of the suppliers' catalogue (copied into the articles
// when needed) typed into the editor of the code cell colonna of griglia's
// current line; tabella gives the document's tables by name. False when
// none was chosen.
bool Articolo_catalogo_in_riga(const std::function<Tabella &(const QString &)> &tabella, ui::WorkGrid *griglia,
                               const QString &colonna);

// The lines' popup menu as it opens: the article items (catalogue,
// alternatives, notes, picture, article form) only when the causal takes
// articles; the order item only for a line of order ordine (> 0), named
// after it.
void Prepara_menu_righe(QMenu *menu, bool articoli, int ordine);

} // namespace vorn
