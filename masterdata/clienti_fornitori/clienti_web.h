#pragma once
// Customers shared between shops through the web-orders database (table
// CLINEG, one row per customer and shop): a new customer filled from
// another shop's row found by VAT number, and this shop's rows rewritten
// from its customers with a VAT number.
//
// Invariants:
//  1. Every value is a bound parameter; column names come from the server's
//     own metadata and are used only when made of letters, digits and "_".
//  2. The export runs in one transaction: the deletion of this shop's rows
//     and every batch are committed together or rolled back together.

#include <QString>
#include <QVariant>

#include <functional>
#include <map>

namespace vorn {

class Tabella;
struct Impostazioni_ordini_web;

// CONTAAGG of ORDINIWEB.ini: rows per request of the export, below 1 = 250.
int Clienti_per_invio();
// IMPCLI = 1 of ORDINIWEB.ini with a shop number above 0.
bool Clienti_web_attivi(const Impostazioni_ordini_web &imp);

struct Esito_clienti_web
{
    bool ok = false;
    QString messaggio;                   // the message for the user on failure
    std::map<QString, QVariant> colonne; // import: the row found, by upper-case column name
    int inviati = 0, richieste = 0;      // export: rows and requests sent
};

// The text of a status panel (0 the first) at each step.
using Stato_clienti_web = std::function<void(const QString &testo, int pannello)>;

// Another shop's row (or one without a shop) with the VAT number, the lowest
// shop number first. ok with empty colonne: none.
Esito_clienti_web Importa_cliente_web(const Impostazioni_ordini_web &imp, const QString &partita_iva,
                                      const Stato_clienti_web &stato = {});

// abbandona is asked before each customer; true stops reading (what was
// gathered is still sent and committed).
Esito_clienti_web Esporta_clienti_web(const Impostazioni_ordini_web &imp, Tabella &clienti, int per_invio,
                                      const std::function<bool(uint32_t record, uint32_t totale)> &abbandona,
                                      const Stato_clienti_web &stato = {});

} // namespace vorn
