#pragma once
// Whether documents of the current year use a movement causal: every header
// table that names a causal is read in record order (movements, which also
// hold the retail sales, invoices, transport documents, receipts, customer
// orders, job sheets, contracts, production sheets).

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace vorn {

class Tabella;

struct Archivio_causale
{
    QString tabella;
    std::vector<QString> campi; // fields holding a causal code
    QString documenti;          // "dei Movimenti di Magazzino"
};
// The header tables in the order they are read.
const std::vector<Archivio_causale> &Archivi_con_causale();

enum class Esito_uso_causale { Libera, Usata, Abbandonata, Errore };

struct Uso_causale
{
    Esito_uso_causale esito = Esito_uso_causale::Libera;
    QString documenti; // the documents that use it (Usata)
};

// Records read so far and in all; returns true to abandon the scan. Called
// before each record and once at the end.
using Avanzamento_uso = std::function<bool(uint64_t letti, uint64_t totale)>;

// Tables the caller holds open (by name) are read as they are; the others
// missing from the work areas name nothing, and one that exists but cannot
// be opened or read gives Errore (already reported).
Uso_causale Cerca_uso_causale(int codice, const Avanzamento_uso &avanzamento = {},
                              const std::vector<Tabella *> &aperte = {});

} // namespace vorn
