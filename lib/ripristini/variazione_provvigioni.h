#pragma once
// The commission percentages changed on invoiced article lines, the caller
// holding FATTURE, FATMOV and MATURATO whole. Worked out first, from the
// records read again under the locks: a line whose percentage is no longer
// the one the list showed (changed by another workstation) is left and
// named; each touched invoice's total commission is recomputed from all its
// lines (the header's PROVAGE on the article amount when no line has one),
// and its accrued commission rows follow it: T_PROV the new total, the
// instalments' T_PROVRATA split again in proportion to T_RATA, the rounding
// rest on the last. An invoice with a paid accrued row is refused whole and
// named, so the lines, the total and the accrued rows never disagree. Then
// everything is written in one posting bracket.

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vorn {

class Avanzamento;
class Tabella;

struct Riga_provvigione
{
    uint32_t punta_mov = 0, punta_fat = 0; // FATMOV and FATTURE records
    int numero = 0;
    QDate data;
    int causale = 0;
    double provv = 0;       // the new percentage
    double provv_letta = 0; // as the list showed it
};

struct Esito_variazione_provvigioni
{
    bool abbandonato = false; // Esc and Yes: the invoices counted were written
    bool errore = false;
    QString testo_errore;
    int righe = 0, fatture = 0; // lines and invoices written
    QStringList cambiate;       // lines changed meanwhile: "n° 12 del 03.02.2025 - ART1"
    QStringList pagate;         // invoices with paid accrued rows: "n° 12 del 03.02.2025"
};

struct Richiesta_variazione_provvigioni
{
    Tabella *fatture = nullptr, *fatmov = nullptr, *maturato = nullptr;
    std::vector<Riga_provvigione> righe; // grouped by invoice
    QString titolo, stato, domanda;
};

Esito_variazione_provvigioni Varia_provvigioni_fatture(const Richiesta_variazione_provvigioni &r,
                                                       Avanzamento *avanzamento);

} // namespace vorn
