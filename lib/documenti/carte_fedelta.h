#pragma once
// Customers' fidelity (prepaid) cards in CLICARD: the use of a card by a
// document, the choice of a customer's card and the search by printed code.

#include <QString>

#include <cstdint>

namespace vorn {

class Table;
class Tabella;

// Adds the amount (negative to take it back) to the card's used total.
// False only when the record lock was given up.
bool Aggiorna_utilizzo_carta(uint32_t record, Tabella &clicard, double importo);

// TOTCAR - TOTUTI of the current card, rounded to cents.
double Residuo_carta(const Table &carta);

// Record of the customer's card, 0 when none. In list mode the generic
// list (Apri_lista) shows the customer's cards.
uint32_t Seleziona_carta_fedelta(int mmcc, int ssss, int numero, bool lista, Tabella *clicard, bool rileggi);
// The card of a stored document as it is loaded (record: the card found, 0
// none): a missing card is told; on a causal without cards the reference is
// told and dropped (the save then gives the card its total back). documento
// names the document in the message ("DDT", "Movimento").
void Carta_documento_caricato(uint32_t record, bool causale_con_carte, const QString &documento, int &ncard,
                              uint32_t &record_carta);
uint32_t Trova_carta_fedelta(const QString &codice, int &mmcc, int &ssss, Tabella *clicard);

} // namespace vorn
