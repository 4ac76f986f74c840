/*
 * Writes new status, category, group and zone into a list of customer records, one row at a time.
 * A row goes from the lock to a second look at the record, then to a comparison and, where
 * something differs, to a posting of its own. A failed posting ends the run, while a customer that
 * cannot be locked or no longer matches is named and passed over.
 */
#include "lib/statistiche/fatturati/sostituzione_clienti.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/blocchi.h"
#include "platform/table/table_error.h"

namespace vorn {

// A zone of 0 or below counts as no zone, the same test the writing loop applies.
bool Dati_sostituzione::Vuota() const
{
    return status.trimmed().isEmpty() && categoria.trimmed().isEmpty() && gruppo.trimmed().isEmpty() && zona <= 0;
}

namespace {

QString nome_cliente(const Cliente_da_sostituire &c)
{
    return QStringLiteral("%1/%2 %3").arg(c.mmcc).arg(c.ssss).arg(c.nome.trimmed());
}

// A customer's lock, released on every way out of its row.
struct Blocco_cliente
{
    Tabella &tabella;
    uint32_t record;
    ~Blocco_cliente() { tabella.Unlock(record); }
};

} // namespace

Esito_sostituzione Sostituisci_dati_clienti(Tabella &clienti, const std::vector<Cliente_da_sostituire> &elenco,
                                            const Dati_sostituzione &dati, Operazione_lunga &op)
{
    Esito_sostituzione esito;
    const QString status = dati.status.trimmed(), categoria = dati.categoria.trimmed(), gruppo = dati.gruppo.trimmed();
    const int totale = int(elenco.size());
    clienti.Refresh();
    clienti.GoTop();
    for (const Cliente_da_sostituire &c : elenco) {
        if (op.abbandonato()) {
            esito.stato = Esito_sostituzione::Stato::Abbandonata;
            return esito;
        }
        // Counted before the row is examined, so rows without customer and skipped ones move the
        // progress too: the third of ten rows shows 3 of 10.
        op.progresso(++esito.righe, totale);
        if (c.record == 0)
            continue;
        // The range test comes first, so a record number past the table's end is not sent to the
        // lock.
        if (c.record > clienti.RecCount() || !Blocca_record(clienti, c.record)) {
            esito.saltati << nome_cliente(c);
            clienti.Unlock(c.record);
            continue;
        }
        // Declared once the lock is held: from here a continue, a return or an exception releases
        // it.
        const Blocco_cliente blocco{clienti, c.record};
        // The list may be older than the table: a record now deleted or
        // holding another customer is skipped; one already holding the new
        // values is not rewritten.
        clienti.Go(c.record);
        if (clienti.Eof() || clienti.IsDeleted() || clienti.GetInteger("MMCC") != c.mmcc ||
            clienti.GetInteger("SSSS") != c.ssss) {
            esito.saltati << nome_cliente(c);
            continue;
        }
        // A blank new value takes no part: with only a category given, a different status in the
        // table causes no write.
        const bool cambia = (!categoria.isEmpty() && clienti.GetTrimString("CATEGORIA") != categoria) ||
                            (!status.isEmpty() && clienti.GetTrimString("STATUS") != status) ||
                            (!gruppo.isEmpty() && clienti.GetTrimString("GRUPPO") != gruppo) ||
                            (dati.zona > 0 && clienti.GetInteger("COD_ZON") != dati.zona);
        if (cambia) {
            Registrazione reg;
            // A false from Inizia or Termina ends in Errore with errore still empty; the text is
            // filled by the catch alone.
            bool scritto = reg.Inizia(QStringLiteral("Sostituzione dati clienti"), Sessione_corrente().Area_1);
            try {
                if (scritto) {
                    reg.Prima_di_modificare(clienti);
                    if (!categoria.isEmpty())
                        clienti.ReplaceString("CATEGORIA", categoria);
                    if (!status.isEmpty())
                        clienti.ReplaceString("STATUS", status);
                    if (!gruppo.isEmpty())
                        clienti.ReplaceString("GRUPPO", gruppo);
                    if (dati.zona > 0)
                        clienti.ReplaceDouble("COD_ZON", dati.zona);
                    clienti.Commit();
                    scritto = reg.Termina();
                }
            } catch (const TableError &e) {
                reg.Annulla(false);
                esito.errore = QString::fromStdString(e.what());
                scritto = false;
            }
            if (!scritto) {
                esito.stato = Esito_sostituzione::Stato::Errore;
                return esito;
            }
        }
        ++esito.aggiornati;
    }
    return esito;
}

} // namespace vorn
