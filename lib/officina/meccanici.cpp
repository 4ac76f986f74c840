/*
 * Checks hours typed for mechanics and stores, for one mechanic and day, a presence and a leave
 * record. The two tables work alike and differ in their field names, so the shared helpers take
 * those names as arguments. Scrivi_giorno_meccanico finds both records again and then writes each;
 * a write with no time in it deletes the record instead. Record number 0 stands for no record
 * throughout, and changes are announced to the Registrazione before a field is touched.
 */
#include "lib/officina/meccanici.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"

namespace vorn {

// valore is hours and minutes written as a decimal, not a fraction of an hour: 7.30 is seven hours
// and thirty minutes. The first rule broken is shown, with intestazione and etichetta before it,
// and gives false.
bool OreOK(const QString &etichetta, double limite, double valore, const QString &intestazione)
{
    QString prefisso = intestazione;
    if (!etichetta.isEmpty())
        prefisso += etichetta + QStringLiteral("\n\n");
    const auto rifiuta = [&prefisso](const QString &motivo) {
        Mostra_messaggio(prefisso + motivo);
        return false;
    };
    if (valore < 0)
        return rifiuta(QStringLiteral("Impossibile inserire un numero di ore e minuti minore di zero."));
    // Zero means no time entered and is accepted whatever limite is.
    if (valore == 0)
        return true;
    const QString oltre12 = QStringLiteral("Impossibile inserire un numero di ore maggiore di 12.");
    // This ceiling holds even when limite is higher, and is tested first so that its message wins.
    if (valore > 12)
        return rifiuta(oltre12);
    if (valore > limite)
        return rifiuta(QStringLiteral("Impossibile inserire un numero di ore e minuti maggiore di ") +
                       Arrotonda_testo(2, limite));
    // The value as written with two decimals: hours before the comma,
    // minutes the two digits after it.
    const QString testo = Arrotonda_testo(2, valore);
    const int virgola = int(testo.indexOf(QLatin1Char(',')));
    const int ore = Stringa_in_intero(virgola < 0 ? testo : testo.left(virgola));
    const int minuti = virgola < 0 ? 0 : Stringa_in_intero(testo.mid(virgola + 1, 2));
    if (ore > 12)
        return rifiuta(oltre12);
    // 7.75 becomes "7,75" and is refused for its 75 minutes; 8.5 becomes "8,50" and passes as
    // fifty minutes.
    if (minuti >= 60)
        return rifiuta(QStringLiteral("Impossibile inserire un numero di minuti maggiore di 59."));
    return true;
}

// Must match the layout of order 1 in both tables, the blank-padded code followed by the date, or
// the searches find nothing.
QString Chiave_giorno_meccanico(int codice, const QDate &giorno)
{
    return Numero_con_spazi(codice, kLarghezza_codice_meccanico) + Data_chiave(giorno);
}

namespace {

uint32_t trovaGiornoMeccanico(Tabella &t, const char *campo_codice, const char *campo_data, int codice,
                              const QDate &giorno)
{
    if (codice <= 0 || !giorno.isValid())
        return 0;
    // Refreshed before the search, so that records stored by other workstations can be found.
    t.Refresh();
    t.SetOrder(1);
    t.Seek(Chiave_giorno_meccanico(codice, giorno));
    if (!t.Found() || t.Eof())
        return 0;
    // Code and date are compared again on the record itself; only an exact match returns its
    // number.
    return t.GetInteger(campo_codice) == codice && t.GetDate(campo_data) == giorno ? t.RecNo() : 0;
}

// The record is live and holds this mechanic's day (a record emptied and
// reused by a pack since is left alone); the table stays on it.
bool giornoDelMeccanico(Tabella &t, uint32_t record, const char *campo_codice, int codice)
{
    return Record_vivo(t, record) && t.GetInteger(campo_codice) == codice;
}

// Goes to record for a change (before-image journalled) or appends one;
// the record left current.
void apriGiornoMeccanico(Registrazione &reg, Tabella &t, uint32_t record, const char *campo_codice, int codice)
{
    if (giornoDelMeccanico(t, record, campo_codice, codice))
        reg.Prima_di_modificare(t);
    else
        reg.Accoda(t);
}

// Does nothing when the record is gone or now holds another mechanic, so a stale number cannot
// delete someone else's day.
void eliminaGiornoMeccanico(Registrazione &reg, Tabella &t, uint32_t record, const char *campo_codice, int codice)
{
    if (!giornoDelMeccanico(t, record, campo_codice, codice))
        return;
    reg.Prima_di_modificare(t);
    t.Delete();
    t.Commit();
}

} // namespace

uint32_t Trova_presenza(Tabella &mecpre, int codice, const QDate &giorno)
{
    return trovaGiornoMeccanico(mecpre, "CODICE", "DATA", codice, giorno);
}

uint32_t Trova_permesso(Tabella &permessi, int codice, const QDate &giorno)
{
    return trovaGiornoMeccanico(permessi, "MECCANICO", "DATAPER", codice, giorno);
}

uint32_t Scrivi_presenza(Registrazione &reg, Tabella &mecpre, uint32_t record, int codice, const QDate &giorno, int ore,
                         int minuti)
{
    // Either part alone is enough to keep the record: 0 hours and 30 minutes are stored, while 0
    // and 0 remove the day.
    if (ore <= 0 && minuti <= 0) {
        eliminaGiornoMeccanico(reg, mecpre, record, "CODICE", codice);
        return 0;
    }
    // Has to come before the fields are replaced: it makes the right record current, or appends
    // one.
    apriGiornoMeccanico(reg, mecpre, record, "CODICE", codice);
    mecpre.ReplaceLong("CODICE", codice);
    mecpre.ReplaceDate("DATA", giorno);
    mecpre.ReplaceLong("ORE", ore);
    mecpre.ReplaceLong("MINUTI", minuti);
    mecpre.Commit();
    return mecpre.RecNo();
}

// Works like Scrivi_presenza, but keeps the time as one decimal value in ORE. It returns the
// record written, or 0 when there is none left.
uint32_t Scrivi_permesso(Registrazione &reg, Tabella &permessi, uint32_t record, int codice, const QDate &giorno,
                         double ore)
{
    if (ore <= 0) {
        eliminaGiornoMeccanico(reg, permessi, record, "MECCANICO", codice);
        return 0;
    }
    apriGiornoMeccanico(reg, permessi, record, "MECCANICO", codice);
    permessi.ReplaceLong("MECCANICO", codice);
    permessi.ReplaceDate("DATAPER", giorno);
    permessi.Replace("ORE", R_DOUBLE, ore);
    permessi.Commit();
    return permessi.RecNo();
}

// On return g holds the current record numbers, 0 where the day has no record, so the caller can
// go on using it.
void Scrivi_giorno_meccanico(Registrazione &reg, Tabella &mecpre, Tabella &permessi, Giorno_meccanico &g)
{
    // Found again here, under the caller's locks: a day another workstation
    // stored since it was shown is written over, never doubled.
    g.record_presenza = Trova_presenza(mecpre, g.codice, g.giorno);
    g.record_permesso = Trova_permesso(permessi, g.codice, g.giorno);
    g.record_presenza = Scrivi_presenza(reg, mecpre, g.record_presenza, g.codice, g.giorno, g.ore, g.minuti);
    g.record_permesso = Scrivi_permesso(reg, permessi, g.record_permesso, g.codice, g.giorno, g.permesso);
}

} // namespace vorn
