#pragma once
// The mechanics' hours over a period, day by day: the time each had
// available (weekly schedule, attendance, leave) against the time worked on
// the job sheets (OFFTEMPO, or a sheet's own worked time when it has no
// working-time rows) and the labour time sold on them, by kind of
// intervention; with productivity, efficiency and yield. The days go into
// _INTERVE (one row per mechanic and day, the mechanic's period totals in
// his last row), the mechanics into _REPORT (one row each, the grand totals
// in the last row).
//
// Times are counted in whole minutes and stored as hours-and-minutes
// numbers (7.30 = seven hours thirty). Only the two work tables are written.

#include <QDate>
#include <QString>

#include <functional>

namespace vorn {

class Tabella;
struct Nuova_tabella_lavoro;

// Minutes as an hours-and-minutes number (0 or less: 0).
double Minuti_in_ore(int minuti);
// An hours-and-minutes number as minutes (7.30: 450).
int Ore_in_minuti(double ore);
// Decimal hours as an hours-and-minutes number: the two decimals d become
// d x 0.6 minutes rounded half-up, at most 59 (1.50: 1.30).
double NV_ORE(double ore);
// A daily schedule that can be counted: 0 to 12 hours, minutes below 60.
bool Ore_giornaliere_valide(double ore);
// A sheet's stored labour time as minutes: minutes already (rounded) when
// the workshop keeps them so, else decimal hours.
int Minuti_scheda(double valore, bool in_minuti);

// kind letter of OFFICINA.T_LAV: G, T, R, M, U, any other A.
int Indice_tipo_intervento(const QString &t_lav);

struct Selezione_ore_lavorate
{
    QString da_nome, a_nome; // the mechanics' names, compared upper-cased
    QDate dal, al;
    bool anche_senza_tempi = true;  // sheets without working-time rows count too
    bool giorni_lavorativi = true;  // scheduled working days without sheets count too
    bool tutte_le_schede = false;   // every sheet but state "P"; else only "F"
    bool manodopera_minuti = false; // TAB_MAG.TIPOMAN "M"
};

struct Tabelle_ore_lavorate
{
    Tabella *meccani, *mecpre, *permessi, *offtempo, *officina, *festivi;
};

enum class Esito_ore_lavorate { Fatto, Vuoto, Abbandonato };

// The period cut to the first and last date the sheets and their working
// times hold (each end only where that date exists).
void Periodo_dati_ore(Tabelle_ore_lavorate &t, QDate &dal, QDate &al);

// Both work tables filled (they are emptied first). passo shows where the
// run is (a mechanic, a sheet) and returns false to stop it.
Esito_ore_lavorate Calcola_ore_lavorate(Tabelle_ore_lavorate &t, const Selezione_ore_lavorate &s, Tabella &interve,
                                        Tabella &riepilogo, const std::function<bool(const QString &)> &passo);

// The layouts of the two work tables (Area_comune_2).
Nuova_tabella_lavoro Tracciato_interventi_ore();
Nuova_tabella_lavoro Tracciato_riepilogo_ore();

} // namespace vorn
