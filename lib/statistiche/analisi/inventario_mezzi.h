#pragma once
// The vehicle inventory: one row per frame (MEZZITEL) of the models of a
// range into the work table _MEZXINV. In stock mode the frame's figures as
// its record holds them; in period mode the frame's lines (stock
// movements, invoices, DDTs, kind "M") up to the end date replayed through
// the one causal-sign routine (Effetto_causale) in memory, with the
// quantities and values of the period apart. The value of a frame is its
// cost, with its other costs and its workshop job sheets by the basis; a
// committed frame in stock names its contract or customer order.
// Widget-free; reads shared, writes only the work table.
//
// Invariants:
//  1. Period mode takes no record lock and writes no journal: the replay
//     touches only the rows it builds.
//  2. A period covering every line of the year gives each frame the
//     progressives its record holds when the record was posted by them.

#include "lib/liste/selezione_articoli.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace vorn {

class Avanzamento;
class Tabella;
struct Nuova_tabella_lavoro;

// _MEZXINV: the 28 fields of the vehicle inventory record.
Nuova_tabella_lavoro Tracciato_inventario_mezzi(const QString &cartella, const QString &file);
// The work table's index.
QString Chiave_inventario_mezzi();

// "Calcolo valore per": 0 "Telaio", 1 "Telaio + altro", 2 "Telaio +
// officina", 3 "Telaio + altro + officina". manodopera and officina: the
// sums of the frame's job sheets' TMD and TIMP.
double Valore_telaio(double costo, double costo_altro, double manodopera, double officina, int base);

struct Richiesta_inventario_mezzi
{
    Tabella *mezzi = nullptr, *telai = nullptr, *causali = nullptr;
    Tabella *righe[3] = {}, *testate[3] = {};                             // MOVDET/MOVMAG, FATMOV/FATTURE, BOLMOV/BOLLE
    Tabella *officina = nullptr, *contratti = nullptr, *ordini = nullptr; // may be null
    Tabella *inventario = nullptr;                                        // _MEZXINV, open exclusive, empty
    Avanzamento *avanzamento = nullptr;
    // Each faulty line's message as it is met (none: the first 20 gathered
    // in the outcome).
    std::function<void(const QString &)> avviso{};

    // Model order (1 code, 2 description), range and model filters.
    Valori_selezione_articoli selezione{};
    int mmcc_fornitore = 0, ssss_fornitore = 0; // the frame's supplier
    QString marca{};
    QDate da{}, a{}; // both valid: period mode
    // 0 "Tutti", 1 "in giacenza", 2 "in giacenza - impegnati", 3
    // "impegnati da contratto", 4 "impegnati da ordine", 5 "impegnati".
    int giacenza = 0;
    int costo = 0;
    int deposito = 0; // 0 every deposit
    bool gestione_depositi = false;
    // 0 "Tutti", 1 "No", 2 "Si": USATO, CVEND, CESPO, KMZERO.
    int usato = 0, cvend = 0, cespo = 0, kmzero = 0;
};

struct Esito_inventario_mezzi
{
    bool completato = true; // false: abandoned with Esc
    int telai = 0;          // rows written
    int errori = 0;         // lines with a missing causal or header
    QStringList messaggi{}; // the first 20 of their messages
};
Esito_inventario_mezzi Calcola_inventario_mezzi(const Richiesta_inventario_mezzi &r);

// The result statement over the work table's folder (detail or summary,
// period or stock mode).
QString Istruzione_inventario_mezzi(const QString &cartella, bool riepilogo, bool periodo, int giacenza);

} // namespace vorn
