#pragma once
// The value columns' checks the document line grids share: quantity,
// price, discounts, amount, packages, weight, packaging quantities, colour
// and size, commission. A refusal shows its "ATTENZIONE !" message; a
// question answered No refuses silently. Other columns pass.

#include <QString>

namespace vorn {

class Documento_base;
class Tabella;
struct Contesto_riga_movimento;
struct Telaio_scelto;
namespace ui {
class WorkGrid;
}

struct Regole_colonne_valori
{
    bool quantita_intere = false; // TAB_MAG.MOD_CON2 "N": no decimals
    bool modifica_prezzi = false; // TAB_MAG.MODPREZZI "C": a change is confirmed
};

// b on the line being edited; valore the typed number. A new ledger group
// (MMCC_MERCI) clears the line's sub-account of the old one.
bool Controlla_colonna_valori(Tabella &b, const QString &campo, double valore, const Regole_colonne_valori &regole);

// A stored price other than 0 changed into nuovo: with chiedi (MODPREZZI
// "C") the change needs a Yes.
bool Conferma_variazione_prezzo(bool chiedi, double vecchio, double nuovo);

// The line kind typed (upper-cased in testo): one of ammessi, else the
// causal's iniziale, with the list of the allowed kinds shown when
// something else was typed. Always accepted.
void Controlla_tipo_riga(QString &testo, const QString &ammessi, const QString &iniziale);

// The article of a line's typed code (valore): found by the search mode
// (1 code, 2 supplier's code, 3 EAN, 4 all), else chosen in the articles
// list; valore becomes the article's code. 0 when nothing was chosen, else
// the record (negative: several chosen, the others on the clipboard).
struct Ricerca_articolo_riga
{
    Tabella *articoli = nullptr, *listini = nullptr, *tab_cls = nullptr, *artagg = nullptr, *depositi = nullptr;
    Tabella *tab_mag = nullptr; // GRUUSATI, DECIMALI (substitutes offered)
    int modo = 1, listino = 1, deposito = 0;
    int ordine = 1;        // ARTICOLI order of the search (2: by description)
    bool sostituti = true; // the substitute chain offered (with DECIMALI "S")
    int trovato = 0;       // record found beforehand, 0 none
    bool scelta_multipla = false;
    bool per_descrizione = false; // valore is a description: the list opens on it
};
int Cerca_articolo_riga(QString &valore, const Ricerca_articolo_riga &r);
// The search over a document's own articles, lists, classes, deposits and
// warehouse settings.
Ricerca_articolo_riga Ricerca_articolo_documento(Documento_base &d);

// The item of a line's typed code or description (testo), on a document
// whose causal allows the kinds ammessi: a line without kind (tipo empty)
// takes the kind of the code found silently (an article leaves it to
// iniziale); then the kind's search, its list when nothing is found. The
// code chosen, empty for none; altri when several articles were chosen
// (the others on the clipboard). modo, listino, deposito: the articles'.
struct Voce_riga_cercata
{
    QString codice;
    bool altri = false;
};
Voce_riga_cercata Cerca_voce_riga_documento(Documento_base &d, QString &tipo, const QString &testo,
                                            bool per_descrizione, const QString &ammessi, const QString &iniziale,
                                            int modo, int listino, int deposito);

// The frame digitato on the document's vehicle line r, as c allows it,
// its list offered; without a frame taken the line is left with no frame,
// plate, quantity and price. The buffer is back on r.
bool Scegli_telaio_documento(Documento_base &d, const Contesto_riga_movimento &c, uint32_t r, const QString &digitato,
                             Telaio_scelto &t);

// The number typed in the grid's open cell editor, else standing.
double Valore_editor_aperto(ui::WorkGrid *g, double standing);
// An open cell editor of the grid closes (Esc) on the values written.
void Chiudi_editor_aperto(ui::WorkGrid *g);

// The colour or size index of a pick-list item ("3 Rosso": 3).
int Numero_voce_colore_taglia(const QString &voce);
// The packaging code typed: found silently, else chosen in the list; a
// code not found becomes empty. Always accepted.
bool Controlla_imballo_riga(QString &valore);
// After the packaging code of campo (IMBVUO_1/IMBVUO_2) is written: its
// description and record; a code not found leaves no quantity.
void Dati_imballo_riga(Tabella &b, const QString &campo);
// The revenue sub-account typed for the line's MMCC_MERCI: found in the
// chart of accounts, else chosen in its list (which may change the ledger
// group too); false when nothing was chosen.
bool Controlla_conto_riga(Tabella &b, QString &valore);

} // namespace vorn
