#pragma once
// An article's average sale prices (or purchase costs) and quantities month
// by month over the working year and the two before it, for all partners
// and for one named partner, with each month's change against the nearest
// earlier month that had an average.
//
// Six SQL steps over every year's MOVDET and FATMOV (with CAUSAMAG) build the
// work tables _ASPMA/_ASPMR (all partners) and _CSPMA/_CSPMR (the partner) in
// Area_comune_2; they stay there until the next run deletes them.

#include <QString>

#include <vector>

namespace vorn {

class Avanzamento;

// One year of a grid: per month (index 0 = January) the average P, the
// change in percent X (0 for January) and the quantity Q.
struct Riga_statistica
{
    int anno = 0;
    double p[12] = {};
    double x[12] = {};
    double q[12] = {};
};

// What the window shows: the arguments and the two results, years in
// descending order.
struct Statistica_articolo
{
    QString codice = {}, descrizione = {};
    int anno = 0;
    int tipo = 1; // 1 sale prices, 0 purchase costs
    int mmcc = 0, ssss = 0;
    QString nominativo = {};
    std::vector<Riga_statistica> generale = {};
    std::vector<Riga_statistica> partner = {};
    bool con_partner() const { return mmcc >= 1 && ssss >= 1; }
};

// The six steps on s (its arguments set, code trimmed and upper-cased here),
// their phases shown in the bar. False after a failure, already shown
// ("Tabella Ditta Aree non inizializzata", or the failing step's SQL error).
bool Calcola_statistica_articolo(Statistica_articolo &s, Avanzamento *avanzamento);

struct Richiesta_statistica_articolo
{
    QString codice{}, descrizione{};
    int anno = 0;
    int tipo = 1;           // 1 sale prices, 0 purchase costs
    int mmcc = 0, ssss = 0; // 0 for no partner
    QString nominativo{};
    Avanzamento *avanzamento = nullptr;
};

// Does nothing for an empty code or a year below 1; otherwise computes and
// shows the window modally (Ganci_liste::statistica_articolo, lib/ganci.h).
void Apri_lista_statistica_articolo(const Richiesta_statistica_articolo &r);

} // namespace vorn
