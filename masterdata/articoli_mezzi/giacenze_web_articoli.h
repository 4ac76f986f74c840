#pragma once
// This shop's stock sent to the web article table shared by the shops: its
// column is set to 0 in every row, then to the stock of each article in
// stock, in batches of bound statements, all in one transaction: a failure
// leaves every column as it was.

#include <QString>

#include <functional>

namespace vorn {

class Tabella;
struct Impostazioni_ordini_web;

// Remote column of a shop: "GIACENZA" (shop 1), "GIACENZA_<n-1>" (shop n).
QString Colonna_giacenza_negozio(int negozio);

// CONTAART of ORDINIWEB.ini: updates per request, below 1 = 1000.
int Articoli_per_invio();

struct Esito_trasferimento
{
    bool ok = false;
    int inviati = 0;   // articles sent
    int richieste = 0; // requests of updates
    QString messaggio; // the message for the user on failure
};

// abbandona is asked before each article; true stops reading (what was
// gathered is still sent). The shop must be 2..6.
Esito_trasferimento Trasferisci_giacenze_web(const Impostazioni_ordini_web &imp, Tabella &articoli, int per_invio,
                                             const std::function<bool()> &abbandona);

} // namespace vorn
