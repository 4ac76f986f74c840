#pragma once
// The load and unload summary by job: the movement lines of the current
// year and of up to two earlier years into #APPMOV (each line classed as a
// load or an unload by its own year's causal, valued at the chosen cost or
// price of the current articles), then grouped by one of eleven orderings.
// A load's recorded amount takes the sign of its quantity, so a load that
// takes from stock subtracts its amount; every year takes the lines of
// jobs with or without a description alike. Every value is bound.
// Widget-free.

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace vorn {

struct SqlValue;
struct SqlColumnHint;

struct Richiesta_riepilogo_commesse
{
    // "[folder/NAME]" of each table of the current year.
    QString movdet, causamag, articoli, desccom, ssssscom, fornitor;
    // The earlier years: their MOVDET and CAUSAMAG, as above.
    struct Anno
    {
        QString movdet, causamag;
    };
    std::vector<Anno> precedenti{};
    QDate data_iniziale{}, data_finale{}; // empty start: no lower bound; empty end: 31.12.2099
    int commessa_da = 1, commessa_a = 9999999;
    int causale = 0, persona = 0, sottocommessa = 0;
    QString articolo{};
    int mmcc = 0, ssss = 0; // the articles' usual supplier
    int valore = 0;         // 0 last cost ... 3 ordered cost, 4..10 price lists 1..7
    int ordinamento = 0;    // 0..10
    bool dettaglio_data = false;
};

// The column of the articles the lines are valued at.
QString Campo_valore_commesse(int valore);

struct Istruzioni_riepilogo_commesse
{
    QStringList prima, seconda;
    std::vector<SqlValue> valori_prima;
    // The sums of #APPMOV typed, so that its rows go straight into it.
    std::vector<SqlColumnHint> tipi_prima;
};
Istruzioni_riepilogo_commesse Istruzioni_commesse(const Richiesta_riepilogo_commesse &r);

// The rows the result keeps (the selection of CB_SELEZIONE: 0 all, 1 loaded
// above unloaded, 2 unloaded above loaded, 3 balance zero).
bool Riga_commesse_tenuta(int ordinamento, bool dettaglio_data, int selezione, double qtasca, double qtamov);

} // namespace vorn
