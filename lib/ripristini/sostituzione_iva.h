#pragma once
// One VAT code replaced by another on chosen master records (articles,
// vehicle models and their frames), the caller holding the tables whole:
// each record is read again and kept only while its code still equals the
// old one, its prices recomputed from its own fields where asked, then
// every change is written in one posting bracket, so a failed write or a
// killed process leaves every record as it was; Esc and Yes keep the
// records written so far.

#include <QString>

#include <cstdint>
#include <vector>

namespace vorn {

class Avanzamento;
class Tabella;

// The prices (PREZZO net, PREZZOLOR VAT-inclusive) written with the code.
enum class Prezzi_iva { Nessuno, Lordo_da_netto, Netto_da_lordo };

struct Record_iva
{
    Tabella *tabella;
    uint32_t record;
    int gruppo = 0; // where it counts (0 or 1)
};

struct Esito_sostituzione_iva
{
    bool abbandonato = false; // Esc and Yes: the records counted were written
    bool errore = false;      // the journal or a write failed: nothing changed
    QString testo_errore;
    int modificati[2] = {0, 0}; // by gruppo
};

// The prices of a record at rate aliquota (percent), two decimals.
void Prezzi_con_aliquota(Prezzi_iva prezzi, double aliquota, double &prezzo, double &prezzolor);

// titolo: the Esc question's caption; stato: the status while it writes.
Esito_sostituzione_iva Sostituisci_codice_iva(const std::vector<Record_iva> &record, const QString &vecchio,
                                              const QString &nuovo, Prezzi_iva prezzi, double aliquota,
                                              Avanzamento *avanzamento, const QString &titolo, const QString &stato,
                                              const QString &domanda);

// One record under its own record lock, waited for with the lock window:
// read again and, while it still carries the old code, written in a posting
// bracket of its own, then the lock is released. titolo captions the Esc
// question asked meanwhile. Fatto: written; Abbandonato: Esc and Yes,
// nothing written; otherwise skipped (given up, no longer the old code) or
// failed (errore holds the engine's text).
enum class Esito_record_iva { Fatto, Saltato, Abbandonato, Errore };
Esito_record_iva Sostituisci_codice_iva_record(Tabella &tabella, uint32_t record, const QString &vecchio,
                                               const QString &nuovo, Prezzi_iva prezzi, double aliquota,
                                               Avanzamento *avanzamento, const QString &titolo, QString &errore);

} // namespace vorn
