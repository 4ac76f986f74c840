#pragma once
// This shop's stock sent to the web article table shared by the shops: its
// column is set to 0 in every row, then to the stock of each article in
// stock, in batches of bound statements, all in one transaction: a failure
// leaves every column as it was.

#include <QString>

#include <array>
#include <cstdint>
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

// The status text of each step, for panel 1 of the card.
using Stato_giacenze_web = std::function<void(const QString &)>;

// Connects when not connected, telling " VERIFICA COLLEGAMENTO in corso.
// Attendere ..." first; on failure messaggio is the connection message.
bool Collega_giacenze_web(const Impostazioni_ordini_web &imp, const Stato_giacenze_web &stato, QString &messaggio);

struct Lettura_giacenze_web
{
    bool trovata = false;           // exactly one web row for the code
    std::array<double, 5> valori{}; // the five other shops, in shop order
    QString messaggio;              // connection or query error for the user
};
// The other shops' stock of one article (code trimmed; empty reads nothing).
Lettura_giacenze_web Leggi_giacenze_web_articolo(const Impostazioni_ordini_web &imp, const QString &codice,
                                                 const Stato_giacenze_web &stato = {});

// abbandona is asked before each article with its record number and the
// record count; true stops reading (what was gathered is still sent). The
// shop must be 2..6.
Esito_trasferimento Trasferisci_giacenze_web(const Impostazioni_ordini_web &imp, Tabella &articoli, int per_invio,
                                             const std::function<bool(uint32_t, uint32_t)> &abbandona,
                                             const Stato_giacenze_web &stato = {});

} // namespace vorn
