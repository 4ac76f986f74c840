#pragma once
// The delivery state of customer or supplier orders recomputed from the
// ordered and delivered totals of their lines: "I" nothing delivered, "P"
// delivered total different from the ordered one, "E" equal. The
// selection is read first (one read-only statement, typed values bound);
// with orders in it the header table is then held whole, the states
// computed and written in one posting bracket; headers without lines keep
// their state.

#include <QDate>
#include <QString>

#include <functional>

namespace vorn {

class Avanzamento;

struct Selezione_stato_ordini
{
    bool fornitori = false; // ORDFOR/ORDMOVF, else ORDCLI/ORDMOVC
    int numero_da = 1, numero_a = 999999;
    QDate data_da{}, data_a{}; // invalid: open; without a start, lines without a date count too
    QString sigla{};           // SIGLA_ORD, compared in upper case; empty: any
    // Run once the selection has orders, before the headers are taken (the
    // form's reindex); false stops the job (bloccato).
    std::function<bool()> prima_di_scrivere{};
};

struct Esito_stato_ordini
{
    bool errore_sql = false; // the statement failed (testo_errore)
    bool bloccato = false;   // the header table could not be had: nothing done
    bool abbandonato = false;
    bool errore = false; // a write failed: nothing changed
    QString testo_errore;
    int righe = 0;      // orders of the selection with lines
    int trovati = 0;    // of which a header was found
    int modificati = 0; // headers whose state changed
    int scritti = 0;    // headers found and written (also with the same state)
};

// The state of an order from its totals.
QString Stato_ordine_da_totali(double ordinato, double consegnato);

Esito_stato_ordini Ripristina_stato_ordini(const Selezione_stato_ordini &selezione, Avanzamento *avanzamento);

} // namespace vorn
