#pragma once
// Stock posting of one movement line: the article's (or vehicle model's)
// progressives as the movement reason's signs say, the quantities per
// deposit, colour and size in DEPOSITI, and a vehicle frame's figures.
// The same call with applica off undoes the line exactly.

#include <QString>

#include <cstdint>

namespace vorn {

class Table;
class Tabella;

struct Riga_magazzino
{
    double quantita = 0;
    double valore = 0; // at cost
    uint32_t record_articolo = 0;
    uint32_t record_telaio = 0;
    QString data_movimento; // "dd.mm.yyyy"
    double costo_riga = 0;  // a frame's COSTO
    bool depositi = false;  // DEPOSITI = "S" in TAB_MAG
    int deposito_entrata = 0, deposito_uscita = 0;
    bool colore_attivo = false;
    int colore = 0;
    bool taglia_attiva = false;
    int taglia = 0;
    bool impegni = false;   // write IMPEGNATO and ORDINATO
    int impegno_telaio = 0; // below 1: the frame's IMPEGNATO moves too
    bool marca_contratto = false;
    Tabella *tabella_depositi = nullptr;
    Tabella *tabella_telai = nullptr; // MEZZITEL
};

// causale: CAUSAMAG on the line's reason. False only when a record lock was
// given up (the open posting bracket must then be undone).
bool Aggiorna_progressivi(bool applica, const Table &causale, Tabella &articoli, const Riga_magazzino &riga);

// Average cost of an item row: (PRO_CAR_VA + VALORE_I) / (PRO_CAR_QC +
// GIACENZA_I), 0 when either is 0.
double Costo_medio_progressivi(const Table &articolo);

// QTA<deposito> of the item's DEPOSITI row; 0 for a kind other than A or M,
// an empty code, a deposit outside 1..32 or a missing row.
double Quantita_deposito(const QString &tipo, const QString &codice, int deposito, Tabella &depositi, bool rileggi);
void Quantita_depositi(const QString &tipo, const QString &codice, Tabella &depositi, double quantita[32],
                       bool rileggi);

} // namespace vorn
