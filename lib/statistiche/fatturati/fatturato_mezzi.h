#pragma once
// The vehicle turnover of a period: every vehicle line (kind "M") of the
// invoices and, on request, credit notes of the working area, for the
// models of a selection, valued with the document's discounts, its
// discount line, the frame's cost (with its other costs and job sheets on
// request) and the frame and customer filters, one row per line into
// "_MEZXFAT"; the frames sold without a cost once each into "_XMEZSCO".
// The result statement sums them per frame, model or grouping code with
// the vehicle margin (never negative for positive amounts). Widget-free.

#include "lib/liste/selezione_articoli.h"
#include "lib/statistiche/piattaforma/tabelle_analisi.h"

#include <QDate>
#include <QString>

#include <vector>

namespace vorn {

class Avanzamento;
class Tabella;

// "_MEZXFAT" (24 fields) and "_XMEZSCO" (5, indexed on CODICE).
std::vector<Tabella_analisi> Tabelle_fatturato_mezzi();

struct Selezione_fatturato_mezzi
{
    Valori_selezione_articoli modelli; // range and model filters (its supplier unused)
    QDate da, a;
    int mmcc_for = 0, ssss_for = 0; // the frame's supplier (0, 0: every frame)
    // Customer lists of "|code|+" elements; empty: no test.
    QString status_uguale{}, status_diverso{}, categoria_uguale{}, categoria_diversa{};
    bool note_credito = false;
    int costo = 0;     // 0 "Telaio", 1 "+ altro", 2 "+ officina", 3 "+ altro + officina"
    int raggruppa = 0; // 0 "Mezzo" .. 9 "Iva e Tipologia"
    bool riepilogativa = false;
    int usato = 0, kmzero = 0, cespo = 0, cvend = 0; // 0 "Tutti", 1 "No", 2 "Si"
};

struct Archivi_fatturato_mezzi
{
    Tabella *mezzi, *fatmov, *fatmovb, *fatture, *mezzitel, *officina, *clienti, *fornitor, *gruppi, *tipoprod,
        *tipostma, *tab_con;
};

struct Esito_fatturato_mezzi
{
    int righe = 0, senza_costo = 0; // rows of _MEZXFAT, frames listed in _XMEZSCO
    bool abbandonato = false;
};

// The frame's cost by the choice: 0 when the frame's COSTO is 0, else COSTO
// with COSTOALT and the job sheets' labour and other work as asked.
double Costo_telaio_fatturato(double costo, double costoalt, double manodopera, double imponibile, int scelta);

// Walks the models and their lines; the work tables emptied first. Esc asks
// "Si vuole abbandonare ?" captioned " Analisi Fatturato ".
Esito_fatturato_mezzi Calcola_fatturato_mezzi(const Archivi_fatturato_mezzi &a, const Selezione_fatturato_mezzi &s,
                                              Tabella &xmezfat, Tabella &xmezsco, Avanzamento *avanzamento);

// The result statement over _MEZXFAT: its columns and the rest after the
// table (nothing typed goes in). ordina: "Ordina per" 0 .. 4.
struct Istruzione_fatturato_mezzi
{
    QString colonne, resto;
};
Istruzione_fatturato_mezzi Istruzione_fatturato_mezzi_sql(bool telai, bool solo_movimentati, int ordina);

} // namespace vorn
