/*
 * Replaces the EMAIL field of one agent record and returns the outcome as a code. The lock comes
 * first, then the identity check, then the write inside a Registrazione bracket; each return after
 * the lock releases it first.
 */
#include "lib/statistiche/piattaforma/email_agenti.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/blocchi.h"
#include "platform/table/table_error.h"

namespace vorn {

Esito_email_agente Scrivi_email_agente(Tabella &agenti, uint32_t record, int codice, const QString &nome,
                                       const QString &email, QString *errore)
{
    agenti.Refresh();
    // Record numbers start at 1: 0 or a number past RecCount() gives Occupata, the same answer as
    // a lock not obtained.
    if (record == 0 || record > agenti.RecCount() || !Blocca_record(agenti, record))
        return Esito_email_agente::Occupata;
    agenti.Go(record);
    Esito_email_agente esito = Esito_email_agente::Scritta;
    if (agenti.Eof() || agenti.IsDeleted() || agenti.GetInteger("CODICE") != codice ||
        agenti.GetTrimString("NOMINATIVO").toUpper() != nome.trimmed().toUpper()) {
        agenti.Unlock(record);
        return Esito_email_agente::Cambiata;
    }
    Registrazione reg;
    if (!reg.Inizia(QStringLiteral("Email agente"), Sessione_corrente().Area_1)) {
        agenti.Unlock(record);
        return Esito_email_agente::Errore;
    }
    try {
        reg.Prima_di_modificare(agenti);
        agenti.ReplaceString("EMAIL", email);
        agenti.Commit();
    } catch (const TableError &e) {
        reg.Annulla(false);
        if (errore)
            *errore = QString::fromStdString(e.what());
        esito = Esito_email_agente::Errore;
    }
    // Termina() runs only after a successful write; its failure gives Errore and leaves *errore
    // untouched.
    if (esito == Esito_email_agente::Scritta && !reg.Termina())
        esito = Esito_email_agente::Errore;
    agenti.Unlock(record);
    return esito;
}

} // namespace vorn
