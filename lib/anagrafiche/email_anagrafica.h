#pragma once
// The e-mail addresses a document may be sent to, from the record of its
// customer (CLIENTI) or supplier (FORNITOR): the plain address first, then
// the addresses with a contact person.

#include <QString>

#include <vector>

namespace vorn {

class Tabella;

struct Email_anagrafica
{
    QString indirizzo, contatto;
    bool con_contatto = false; // shown with "< contact >" even when empty
    // The menu caption: the address, then "  < contact >".
    QString Testo() const;
};

// The table stands on the customer or supplier record, read again; pec: a
// customer's certified address (EMAILPEC) is offered last.
std::vector<Email_anagrafica> Email_di_anagrafica(Tabella &anagrafica, bool cliente, bool pec = false);

// The hint of the address buttons and the message of a record without any
// address, for a customer's or a supplier's document.
struct Testi_email_anagrafica
{
    QString suggerimento, nessuna;
    bool pec = false; // the customer's certified address among them
};
Testi_email_anagrafica Testi_email(bool cliente);

} // namespace vorn
