#pragma once
// The panel under a document's line grid that follows the current line, one
// routine for the order, the quote, the invoice and the transport document:
// description, deleted mark, lot, discounts and their single equivalent,
// commission, locations, discount class, article notes, revenue account,
// order reference, stock, commitments, orders, campaign quantity, the
// availability with its colour, the deposits' stocks and the line number.
// A form names the labels it has; the others stay null and are skipped.

#include <QString>

#include <cstdint>
#include <functional>

class QLabel;
class QWidget;

namespace vorn {

class Tabella;

struct Etichette_pannello_riga
{
    QLabel *descrizione = nullptr, *eliminato = nullptr, *nlotto = nullptr, *sconti = nullptr, *scontomedio = nullptr,
           *provv = nullptr, *ubicazione = nullptr, *ubicazione2 = nullptr, *clasconti = nullptr, *noteart = nullptr,
           *merci = nullptr, *ordine = nullptr, *riga = nullptr;
    QLabel *giacenza = nullptr;          // the article's or vehicle's stock
    QLabel *giacenza_deposito = nullptr; // the chosen deposit's stock with deposits, else the stock
    QLabel *giacenza_totale = nullptr;   // the stock, with deposits only
    QLabel *impegnato = nullptr, *ordinato = nullptr, *campagne = nullptr, *disponibile = nullptr;
    QWidget *pn_disponibile = nullptr; // greenish above 0, pink otherwise
    // Those two colours as the form's own numbers ($00BBGGRR).
    uint32_t colore_disponibile = 0xDFEEDF, colore_non_disponibile = 0xCECEFF;
    // The chosen deposit first, then the others in order; the captions
    // name the deposit each figure is of.
    QLabel *depositi[5] = {}, *titoli_depositi[5] = {};
};

// The labels of the form by their names (LB_D_DESCRIZIONE ... LB_D_GIAATT_n,
// LB_GIAATT_n, PN_QTADIS; the stock in LB_D_GIACENZA, the deposit's in
// LB_D_GIAATT, the total in LB_D_GIATOT); those it lacks stay null.
Etichette_pannello_riga Etichette_pannello_riga_di(QWidget *form);

// What the panel reads besides the buffer's current line.
struct Riga_pannello
{
    Tabella *buffer = nullptr; // the lines (left on the record it was on)
    uint32_t record = 0;       // 0: a line not written yet ("Nuovo")
    Tabella *articoli = nullptr;
    Tabella *mezzi = nullptr;       // null: vehicle lines show no stock
    bool depositi_gestiti = false;  // TAB_MAG.DEPOSITI "S"
    Tabella *depositi = nullptr;    // DEPOSITI when open (else opened for the call)
    int deposito = 0;               // the deposit chosen, 1..32 (0 none)
    bool campagna = false;          // campaign quantities (option QTACAMPAGNA)
    Tabella *campadet = nullptr;    // CAMPADET when open (else opened for the call)
    QString data;                   // document date "dd.mm.yyyy", for the campaign
    Tabella *note = nullptr;        // ARTNOTE: the article's notes (null: none)
    bool conto = false;             // the revenue account looked up in the chart
    bool totale_sempre = false;     // the total stock shown without deposits too
    bool impegno_produzione = true; // IMPE_PROD counted in the committed quantity
};

// The deposit each of the five deposit labels shows (0: none).
struct Depositi_pannello
{
    int numero[5] = {};
};

// Clears every label, then fills them for the line.
Depositi_pannello Mostra_pannello_riga(const Etichette_pannello_riga &e, const Riga_pannello &r);
void Pulisci_pannello_riga(const Etichette_pannello_riga &e);
// The deposits in panel order: the chosen one first, then 1..32 skipping it.
void Ordine_depositi_pannello(int scelto, int numero[5]);

// The stock titles of the line panel by the deposits switch: with deposits
// "Giac. Deposito" and the total shown, light blue; else "Giacenza" and the
// total hidden, on white.
void Titoli_giacenza_depositi(QLabel *giacenza, QLabel *titolo_totale, QLabel *totale, bool depositi);

// A click on w runs f (a double click: doppio_clic.h).
void Al_clic(QWidget *w, std::function<void()> f);

} // namespace vorn
