#pragma once
// Invoiced transport documents (BOLLE STATO "F") put back to issued ("E")
// for those chosen by number, date, causal, sigla and customer. A document
// whose invoice (NUMFAT/DATAFAT) still exists in FATTURE is left invoiced
// and counted, so the next deferred run cannot invoice it twice. BOLLE is
// held whole, the documents chosen under the lock and written in one
// posting bracket.

#include <QDate>
#include <QString>

#include <functional>

namespace vorn {

class Avanzamento;

struct Selezione_ddt
{
    int numero_da = 0, numero_a = 0; // 0: open
    QDate data_da{}, data_a{};
    int causale = 0;
    QString sigla{};
    int mmcc = 0, ssss = 0; // both above 0 to restrict
};

struct Esito_ddt
{
    bool errore_sql = false, bloccato = false, abbandonato = false, errore = false;
    QString testo_errore;
    int righe = 0;         // invoiced documents of the selection
    int fatturati = 0;     // of which left invoiced: their invoice exists
    int ripristinati = 0;  // put back to "E"
    bool eseguito = false; // confirmed and run (abandoned: the ones written stay)
};

// conferma: asked with the number of documents to put back, before any
// write; false stops with nothing written.
Esito_ddt Ripristina_ddt_fatturati(const Selezione_ddt &selezione, Avanzamento *avanzamento,
                                   const std::function<bool(int righe)> &conferma = {});

} // namespace vorn
