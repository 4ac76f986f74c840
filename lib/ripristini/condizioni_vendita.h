#pragma once
// A customer's sales conditions given a scheduled price: each listed
// condition of CONDVEND gets PREZZONEW (the list price) and DATAAGG (the
// day it applies), which the main menu turns into PREZZO once the day has
// come. The condition records are locked (in the global lock order) and
// read again under the locks: one deleted, moved to another customer or
// article, or whose price is no longer the one the list showed (changed by
// another workstation) is left and named. Then every kept condition is
// written in one posting bracket, so Esc, a failed write or a killed
// process leaves them all as they were or all scheduled.

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vorn {

class Avanzamento;
class Tabella;

struct Condizione_da_programmare
{
    uint32_t punta = 0; // CONDVEND record
    int mmcc = 0, ssss = 0;
    QString articolo;
    double prezzo = 0;  // the condition's price as the list showed it
    double prezzon = 0; // the new price
};

struct Esito_condizioni
{
    bool bloccato = false; // a lock given up: nothing written
    bool abbandonato = false;
    bool errore = false;
    QString testo_errore;
    int scritte = 0;
    QStringList cambiate; // articles left as they are
};

struct Richiesta_condizioni
{
    Tabella *condvend = nullptr;
    std::vector<Condizione_da_programmare> righe;
    QDate data;
    QString documento; // names the bracket: "Condizioni di vendita cliente 12/5"
    QString titolo, domanda;
};

Esito_condizioni Programma_condizioni(const Richiesta_condizioni &r, Avanzamento *avanzamento);

} // namespace vorn
