#pragma once
// Information sheet of a customer or supplier (address, phones, bank, agent,
// notes) in the information box, and the lines of an address block.

#include <QString>

namespace vorn {

class Tabella;

// conti: CLIENTI or FORNITOR, open. True when the box was shown (in notes
// mode only when some note holds text).
bool Informazioni_cliente_fornitore(Tabella &conti, int record, bool cliente, bool solo_note);

// The party labels of a document header from the current record of conti
// (CLIENTI or FORNITOR): name with its additions, address, phones.
struct Testi_partner
{
    QString nome, indirizzo, telefoni;
};
Testi_partner Testi_partner_documento(const Tabella &conti, bool cliente);

// Line 1 name, 2 address with town, 3 postcode and town, 4 phones.
void Indirizzo_cliente_testo(int record, int tipo, bool cliente, bool rileggi, Tabella &conti, QString &testo);

} // namespace vorn
