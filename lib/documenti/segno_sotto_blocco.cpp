/*
 * Changes one field of one record, provided that under the lock it still holds what the user was
 * shown. Cambia_segno_sotto_blocco takes the lock, checks the record through ancoraUguale, then
 * writes in the bracket already open or in one of its own. The outcome becomes Scritto only after
 * the commit and, for its own bracket, a successful Termina.
 */
#include "lib/documenti/segno_sotto_blocco.h"
#include "lib/archivi/archivi.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"

#include <optional>

namespace vorn {

namespace {

QString normale(const QString &s)
{
    return s.trimmed().toUpper();
}

// The expected value is text, read according to the field's type: "12.50" equals a stored 12.5,
// and a date is compared as "yyyymmdd". Empty text matches a numeric field only when that is
// blank, not when it holds 0. A missing field never matches.
bool campoUguale(const Tabella &t, const std::string &campo, const QString &atteso)
{
    const int n = t.FieldNum(campo);
    if (n <= 0)
        return false;
    switch (t.FieldType(n)) {
    case 'D':
        return Data_chiave(t.GetDate(campo)).trimmed() == atteso.trimmed();
    case 'N':
    case 'F': {
        bool ok = false;
        const double v = atteso.trimmed().toDouble(&ok);
        return ok ? t.GetDouble(campo) == v : t.IsBlank(campo) && atteso.trimmed().isEmpty();
    }
    default:
        return t.GetTrimString(campo) == atteso.trimmed();
    }
}

// The shown value is compared without regard to case or outer blanks, while the text fields in
// identita must agree in case too.
bool ancoraUguale(const Tabella &t, const Richiesta_segno &r)
{
    if (t.Eof() || t.RecNo() != r.record || t.IsDeleted())
        return false;
    for (const auto &[campo, valore] : r.identita)
        if (!campoUguale(t, campo, valore))
            return false;
    if (normale(t.GetTrimString(r.campo)) != normale(r.mostrato))
        return false;
    return !r.ammesso || r.ammesso(t);
}

const QString kCambiato =
    QStringLiteral("Il record è stato modificato da un altro utente: la voce non è stata cambiata.");

} // namespace

Risultato_segno Cambia_segno_sotto_blocco(const Richiesta_segno &r, bool messaggi)
{
    Risultato_segno esito;
    if (!r.tabella || !r.tabella->IsOpen() || r.record == 0 || r.tabella->FieldNum(r.campo) <= 0)
        return esito;
    Tabella &t = *r.tabella;
    // A lock held before the call belongs to the caller, so rilascia leaves it in place.
    bool tieni = t.Locked(r.record);
    if (!tieni && !Blocca_record(t, r.record)) {
        esito.esito = Esito_segno::Abbandonato;
        return esito;
    }
    std::optional<Registrazione> propria;
    const auto rilascia = [&] {
        if (!tieni)
            t.Unlock(r.record);
    };
    try {
        // Checking after the lock keeps other users from changing the record between comparison
        // and write.
        if (r.record <= t.RecCount())
            t.Go(r.record);
        if (r.record > t.RecCount() || !ancoraUguale(t, r)) {
            esito.valore = t.Eof() ? QString() : t.GetTrimString(r.campo);
            rilascia();
            esito.esito = Esito_segno::Cambiato;
            if (messaggi)
                Mostra_messaggio(kCambiato);
            return esito;
        }
        Registrazione *reg = Registrazione_corrente();
        if (reg) {
            // The open bracket may undo the write: the record stays locked
            // for it, its owner lets it go.
            tieni = true;
        } else {
            propria.emplace();
            if (!propria->Inizia(r.documento, r.cartella)) {
                rilascia();
                return esito;
            }
            reg = &*propria;
        }
        Verifica_riga_sospesa(t, r.record, r.cartella);
        // Positions the table again, so image and write both concern r.record.
        t.Go(r.record);
        reg->Prima_di_modificare(t);
        // A given scrivi replaces the plain write, and r.nuovo is then ignored; the commit still
        // happens below.
        if (r.scrivi)
            r.scrivi(t);
        else
            t.ReplaceString(r.campo, r.nuovo);
        t.Commit();
        Rileggi_dopo_commit(t);
        // In a borrowed bracket this is true at once, though its owner may still undo the write.
        const bool fatto = !propria || propria->Termina();
        t.Go(r.record);
        esito.valore = t.GetTrimString(r.campo);
        if (fatto)
            esito.esito = Esito_segno::Scritto;
    } catch (const TableError &e) {
        // Only its own bracket is cancelled here; a borrowed one stays open, with the record
        // locked, for its owner to close.
        if (propria && propria->Attiva())
            propria->Annulla(false);
        rilascia();
        Mostra_errore_tabella(e);
        return esito;
    }
    rilascia();
    return esito;
}

} // namespace vorn
