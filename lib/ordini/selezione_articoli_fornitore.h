#pragma once
// The article selection of a supplier order, without widgets: one SQL
// search over ARTICOLI (ranges, codes, usual supplier, active articles),
// every row of its result written into the list buffer _ARTXORF with stock,
// sold and deposit quantities, cost, list price and margin; the quantities
// and costs typed on the rows; the rows with a quantity turned into article
// lines of the order's line buffer; and the three article tools that change
// ARTICOLI at once (deactivate, block, leave out of reordering).
//
// List buffer _ARTXORF (Area_comune_2, opened exclusive), in this order:
//   CODICE C20, DESCART C92, COD_ART_FO C20, COSTO N15.4, PREZZO N15.4,
//   SCONTO N5.2, GIACENZA, IMPEGNATO, ORDINATO, IMPE_PROD N13.3,
//   FORNITORE C41, SCONTO1, SCONTO2 N5.2, RICARICO N8.2, LOTTO_ECON,
//   PRO_CAR_QU, PRO_SCA_QU, QTADIS, QD1..QD7, QTAORD N13.3, ERRGIA N1,
//   LINEA N6, COSTO_LOR N15.4, SC_1, SC_2, SC_3 N5.2, ATTIVO N1,
//   PUNTAART N6, SCA_ULT_PE, MEDIASETT N13.3, ALIQUOTA N5.2.
// One record per article found, in the order of the search (LINEA 1, 2 ...).
//
// Invariants:
//   1. No typed value enters the SQL text: ranges, codes and the supplier
//      are bound parameters; the table is named by the folder the program
//      opened ARTICOLI from.
//   2. The tools write only the prefix of the stored description ("* ",
//      "# "), cut to 90 characters, under a record lock taken without
//      waiting; a lock refused or a failed write changes neither the article
//      nor the row.
//   3. The generation writes only the order's line buffer; the order is
//      saved by its own save.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace vorn {

class Ordine_fornitore;
class Prezzi_ordine;
class Tabella;
struct SqlValue;

// The tables the search reads, open and shared.
struct Tabelle_selezione_articoli
{
    Tabella &articoli, &listini, &depositi, &fornitor, &fornalt, &tab_iva, &tab_mag, &tab_dep;
};

enum class Costo_selezione { Nessuno, Ultimo, Medio, Precedente, Ordinato };

struct Criteri_selezione_articoli
{
    int modo = 1; // 1 code, 2 description, 3 supplier's code: the range's field and the order
    QString inizio{}, fine{};
    QString categoria{}, tipo_prod{}, status{}, statusa{}, statusb{}, statusc{}, statusd{}, gruppo{};
    int mmcc = 0, ssss = 0; // usual supplier; applied only when both are above 0
    bool tutti = false;     // false: blocked, "* " and "# " articles left out
};

struct Richiesta_selezione_articoli
{
    Criteri_selezione_articoli criteri{};
    Costo_selezione costo = Costo_selezione::Ordinato;
    bool da_fornitore = false;            // "da fornitore": FORNALT's net cost first
    int listino = 1;                      // 1..30
    bool ivati = false;                   // prices and costs shown with VAT
    bool listini_ivati = false;           // TAB_MAG SCORPORO "S"
    int mmcc_ordine = 0, ssss_ordine = 0; // the order's supplier (FORNALT)
    // Called at every row: true when Esc was pressed.
    std::function<bool()> esc{};
    std::function<void(int righe)> avvio{};
};

struct Esito_selezione_articoli
{
    int righe = 0;
    bool abbandonato = false; // Esc and Yes: the list is emptied
    bool errore = false;      // SQL or table failure, shown
    bool depositi = false;    // TAB_MAG DEPOSITI "S": the deposit columns
    QString nomi_depositi[6]; // TAB_DEP DESC1..DESC6
};

// Field of an order mode ("CODICE", "DESC", "COD_ART_FO").
QString Campo_modo_selezione(int modo);
// The first and last value, upper-cased, of the mode's field in ARTICOLI's
// index of the same number (the default range); ARTICOLI is left in that
// order.
void Estremi_selezione_articoli(Tabella &articoli, int modo, QString &inizio, QString &fine);

// The search statement for the table named `tabella` ("[folder/ARTICOLI]")
// and the values bound to its placeholders, in order.
std::vector<QString> Istruzione_selezione_articoli(const Criteri_selezione_articoli &c, const QString &tabella,
                                                   std::vector<SqlValue> &parametri);

// Creates the list buffer afresh in Area_comune_2 and opens it on lista
// (exclusive). False: shown.
bool Crea_lista_articoli_fornitore(Tabella &lista);

// The search: the list emptied, then filled. An SQL error ("Errore di
// apertura SQL"), an empty result ("Dati inesistenti con le selezioni
// impostate.") and an abandon leave it empty.
Esito_selezione_articoli Cerca_articoli_fornitore(Tabelle_selezione_articoli &t, Tabella &lista,
                                                  const Richiesta_selezione_articoli &r);

// Margin of the net price p over the cost c (both above 0, else 0), not
// rounded: p > c gives 100 - c / p * 100, p < c -(100 - p / c * 100).
double Margine_selezione(double prezzo_netto, double costo);

// Whether the cell of a row may be typed into: the editable columns QTAORD,
// COSTO, COSTO_LOR, SC_1, SC_2, SC_3 of a row that is not blocked.
bool Cella_modificabile_selezione(Tabella &lista, uint32_t riga, const QString &campo);
// A typed value stored on the row, with what follows from it (cost, gross
// cost and discounts recompute the net cost and the margin). False with the
// message when refused; the row is unchanged then.
bool Imposta_valore_selezione(Tabella &lista, uint32_t riga, const QString &campo, double valore, bool quantita_intere);

struct Richiesta_generazione_selezione
{
    int mmcc = 0, ssss = 0;         // the order's supplier
    bool costo_da_fornitore = true; // TAB_MAG COSTODAFOR not "N"
    Tabella *fornalt = nullptr;
    // The translation language of the descriptions ("" none): a line takes
    // the article's translated description, and its second line as a
    // descriptive line right after.
    QString lingua{};
    std::function<bool()> esc{};
};

struct Esito_generazione_selezione
{
    bool eseguito = false; // false: the question was refused, nothing done
    bool abbandonato = false;
    bool errore = false;
    int righe = 0;
    double totale_merce = 0, totale_quantita = 0; // what the new lines add to the running totals
};

// " Conferma": every row with a quantity above 0 becomes an article line of
// the order's buffer, filled from its article as a typed line is and then
// given the row's quantity, cost and discounts. The question first, the
// closing message last. ARTICOLI must be the prices' articoli.
Esito_generazione_selezione Genera_righe_selezione(Tabella &lista, Ordine_fornitore &ordine, Prezzi_ordine &prezzi,
                                                   Tabella &articoli, const Richiesta_generazione_selezione &r);

enum class Strumento_selezione {
    Attiva_disattiva, // " F3 - Attiva / Disattiva": "* "
    Blocca_sblocca,   // " Blocca / Sblocca": ATTIVO and "* "
    Riordino,         // " Attiva / Disattiva Riordino": "# "
};

// The description with its prefix switched: one not beginning with the mark
// gets mark + blank in front (trimmed, cut to 90); one beginning with it
// loses it (the rest trimmed).
QString Descrizione_con_segno(const QString &descrizione, QChar segno);

// One tool on the article of a row, written at once; the row takes the new
// description (lower case, as listed), its quantity back to 0 and, for the
// block, the new ATTIVO. False with the message when refused.
bool Strumento_articolo_selezione(Tabella &lista, uint32_t riga, Tabella &articoli, Strumento_selezione s);

} // namespace vorn
