/*
 * Carries the empty-packaging side of a document: checks the packaging on its lines, updates the
 * packaging and customer balances, and keeps the matching movement header and detail records.
 * Controlla_riga settles codes, quantities and record numbers in the line buffer, and Applica
 * later takes them from the line as they are. Storna undoes a saved line using the type it was
 * saved with. The list righe links the detail steps: Carica_righe fills it with the movement's
 * existing records, Applica uses them up one by one, and Elimina_righe deletes those left over.
 */
#include "lib/registrazioni/base/imballi_documento.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/progressivi_clienti.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/registrazioni/base/movimenti_imballi.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vorn {

namespace {

// Field name of packaging k (1 or 2): prefix + k.
std::string campo(const char *prefisso, int k)
{
    return prefisso + std::to_string(k);
}

// Negative values become 0, which the callers treat as "no record".
uint32_t recordValido(int valore)
{
    return uint32_t(std::max(0, valore));
}

} // namespace

uint32_t Movimento_imballi_documento::Imballo(const QString &codice)
{
    const QString c = codice.trimmed().toUpper();
    if (c.isEmpty())
        return 0;
    imballi.SetOrder(1);
    // The code found is compared in full, so a key that matches only in its first characters does
    // not count as a hit. 0 means not found.
    return imballi.Seek(c) && imballi.GetTrimString("CODICE").toUpper() == c ? imballi.RecNo() : 0;
}

// Leaves righe empty for a number of 0 or less, so that Applica then appends all its records.
void Movimento_imballi_documento::Carica_righe(int numero, const QDate &data)
{
    righe.clear();
    if (numero <= 0)
        return;
    imbdet.Refresh();
    imbdet.SetOrder(1);
    imbdet.SetSoftSeek(true);
    // With soft seek a missing key stops at the next higher one; the loop condition then fails at
    // once and righe stays empty.
    imbdet.Seek(Numero_con_spazi(numero, 6) + Data_chiave(data));
    imbdet.SetSoftSeek(false);
    for (; !imbdet.Eof() && imbdet.GetLong("NUMERO") == numero && imbdet.GetDate("DATA") == data; imbdet.Skip(1))
        if (!imbdet.IsDeleted())
            righe.push_back(imbdet.RecNo());
}

// Starts one past the counter and steps over numbers already used by a movement: with the counter
// at 41 and movements 42 and 43 present, the result is 44. The counter itself is not written here.
// When no number up to 999999 is free the result is 1000000, which the caller must reject.
int64_t Numero_libero_imballi(Tabella &tab_mag, Tabella &imbmov)
{
    tab_mag.Refresh();
    tab_mag.GoTop();
    int64_t n = int64_t(tab_mag.GetLong("N_MOVIMB")) + 1;
    imbmov.Refresh();
    imbmov.SetOrder(1);
    imbmov.SetSoftSeek(true);
    for (; n <= 999999; ++n) {
        imbmov.Seek(Numero_con_spazi(n, 6));
        if (imbmov.Eof() || imbmov.GetLong("NUMERO") != n)
            break;
    }
    imbmov.SetSoftSeek(false);
    return n;
}

// Returns 0 when no number is free or the counter could not be written.
int Movimento_imballi_documento::Numera(Tabella &tab_mag)
{
    const int64_t n = Numero_libero_imballi(tab_mag, imbmov);
    if (n <= 0 || n > 999999)
        return 0;
    // Journalled by the open bracket: an undone save gives the number back
    // while it is still the counter's last.
    tab_mag.GoTop();
    if (!Scrivi_contatore(tab_mag, tab_mag.RecNo(), "N_MOVIMB", double(n)))
        return 0;
    return int(n);
}

// Returns an empty string when the line is good, otherwise the message for the operator. presenti
// is only ever set to true, so one variable can be carried over all the lines of a document.
QString Movimento_imballi_documento::Controlla_riga(Tabella &b, Tabella &articoli, int mmcc, int ssss, bool &presenti)
{
    const uint32_t i = b.RecNo();
    int q[2] = {b.GetInteger("QTAIMBVUO1"), b.GetInteger("QTAIMBVUO2")};
    const QString codici[2] = {b.GetTrimString("IMBVUO_1").toUpper(), b.GetTrimString("IMBVUO_2").toUpper()};
    const double qta = b.GetDouble("QTA");
    // Packaging 1 follows the quantity sold, rounded down to whole pieces: 2.7 gives 2, and zero
    // or a negative quantity gives 0.
    if (qta_imballo1 && !codici[0].isEmpty())
        q[0] = qta > 0 ? int(std::floor(qta)) : 0;
    if (qta_imballo2 && !codici[1].isEmpty()) {
        double pezzi = 0;
        const uint32_t recart = recordValido(b.GetInteger("RECART"));
        if (b.GetTrimString("TIPO").toUpper() == u"A" && recart > 0 && recart <= articoli.RecCount()) {
            articoli.Go(recart);
            pezzi = articoli.GetDouble("PEZZIXCONF");
        }
        const int p = int(pezzi);
        // Packaging 2 is counted from packaging 1 and must divide exactly: with 6 pieces per pack,
        // 24 gives 4, while 25 gives 0 and the check below then refuses the line.
        q[1] = p > 0 && q[0] % p == 0 ? q[0] / p : 0;
    }
    // A code needs a positive quantity and a positive quantity needs a code. Both packagings pass
    // this before any field of the line is written. A negative quantity without a code is accepted
    // and stored as 0 below.
    for (int k = 0; k < 2; ++k)
        if (codici[k].isEmpty() != (q[k] <= 0))
            return QStringLiteral("ATTENZIONE ! Imballo ") + QString::number(k + 1) +
                   QStringLiteral(" - incongruenza tra codice e qtà");
    for (int k = 0; k < 2; ++k) {
        const uint32_t pimb = Imballo(codici[k]);
        const uint32_t cimb = codici[k].isEmpty() ? 0 : Trova_imballo_cliente(mmcc, ssss, codici[k], imbcli, true);
        // Back to the line the call began on, so that the writes land there whatever the lookups
        // did.
        b.Go(i);
        b.ReplaceDouble(campo("QTAIMBVUO", k + 1), codici[k].isEmpty() ? 0 : q[k]);
        b.ReplaceDouble(campo("PIMB", k + 1), pimb);
        b.ReplaceDouble(campo("CIMB", k + 1), cimb);
        if (!codici[k].isEmpty()) {
            // A code typed over since the line was made may no longer exist:
            // no packaging movement on it.
            if (pimb == 0)
                return QStringLiteral("ATTENZIONE ! Imballo ") + codici[k] + QStringLiteral(" inesistente");
            presenti = true;
        }
    }
    b.ReplaceString("TIPOMOVIMB", !codici[0].isEmpty() || !codici[1].isEmpty() ? tipo : QString());
    b.Commit();
    return {};
}

// Clears the codes as well as the fields Controlla_riga fills in, so the line no longer carries
// packaging.
void Movimento_imballi_documento::Togli_da_riga(Tabella &b)
{
    for (int k = 1; k <= 2; ++k) {
        b.ReplaceString(campo("IMBVUO_", k), QString());
        b.ReplaceDouble(campo("QTAIMBVUO", k), 0);
        b.ReplaceDouble(campo("PIMB", k), 0);
        b.ReplaceDouble(campo("CIMB", k), 0);
    }
    b.ReplaceString("TIPOMOVIMB", QString());
    b.Commit();
}

// Codes and quantities come from the given line, the record numbers from the caller. The type is
// passed in because the document's present one may differ from the one saved.
bool Movimento_imballi_documento::Storna(const Table &riga, const uint32_t pimb[2], const uint32_t cimb[2],
                                         const QString &tipo_salvato, int mmcc, int ssss)
{
    QString codici[2];
    int q[2];
    for (int k = 0; k < 2; ++k) {
        codici[k] = riga.GetTrimString(campo("IMBVUO_", k + 1)).toUpper();
        q[k] = riga.GetInteger(campo("QTAIMBVUO", k + 1));
    }
    for (int k = 0; k < 2; ++k) {
        if (codici[k].isEmpty() || q[k] == 0)
            continue;
        // A record number of 0 is looked up again by code.
        const uint32_t p = pimb[k] > 0 ? pimb[k] : Imballo(codici[k]);
        const uint32_t c = cimb[k] > 0 ? cimb[k] : Trova_imballo_cliente(mmcc, ssss, codici[k], imbcli, true);
        if (!Aggiorna_imballi_cliente(imballi, imbcli,
                                      {.applica = false,
                                       .imballo = codici[k],
                                       .tipo_movimento = tipo_salvato,
                                       .quantita = q[k],
                                       .record_imballo = p,
                                       .record_cliente = c,
                                       .mmcc = mmcc,
                                       .ssss = ssss}))
            return false;
    }
    return true;
}

// Expects a line passed by Controlla_riga: PIMB and CIMB are used without a new lookup, and a zero
// quantity is not skipped.
bool Movimento_imballi_documento::Applica(Registrazione &reg, const Table &riga, int mmcc, int ssss, int numero,
                                          const QDate &data)
{
    QString codici[2];
    int q[2];
    uint32_t pimb[2], cimb[2];
    for (int k = 0; k < 2; ++k) {
        codici[k] = riga.GetTrimString(campo("IMBVUO_", k + 1)).toUpper();
        q[k] = riga.GetInteger(campo("QTAIMBVUO", k + 1));
        pimb[k] = recordValido(riga.GetInteger(campo("PIMB", k + 1)));
        cimb[k] = recordValido(riga.GetInteger(campo("CIMB", k + 1)));
    }
    for (int k = 0; k < 2; ++k) {
        if (codici[k].isEmpty())
            continue;
        if (!Aggiorna_imballi_cliente(imballi, imbcli,
                                      {.imballo = codici[k],
                                       .tipo_movimento = tipo,
                                       .quantita = q[k],
                                       .record_imballo = pimb[k],
                                       .record_cliente = cimb[k],
                                       .mmcc = mmcc,
                                       .ssss = ssss}))
            return false;
        uint32_t rec = 0;
        // Takes the next old detail record, dropping numbers beyond the end of the table. With
        // three old records and two packagings to write, the third stays in righe for
        // Elimina_righe; with one old record, the second packaging is appended.
        while (!righe.empty() && rec == 0) {
            rec = righe.front();
            righe.erase(righe.begin());
            if (rec > imbdet.RecCount())
                rec = 0;
        }
        if (rec > 0) {
            imbdet.Go(rec);
            // The record must be handed to the registration before its first change, the recall of
            // a deleted one included.
            reg.Prima_di_modificare(imbdet);
            if (imbdet.IsDeleted())
                imbdet.Recall();
        } else {
            reg.Accoda(imbdet);
        }
        imbdet.ReplaceLong("NUMERO", numero);
        imbdet.ReplaceDate("DATA", data);
        imbdet.ReplaceString("TIPO", tipo);
        imbdet.ReplaceLong("MMCC", mmcc);
        imbdet.ReplaceLong("SSSS", ssss);
        imbdet.ReplaceString("IMBALLO", codici[k]);
        imbdet.ReplaceLong("QTA", q[k]);
        imbdet.Commit();
        Rileggi_dopo_commit(imbdet);
    }
    return true;
}

// Record 0 appends a new header; any other number is rewritten in place and must exist in the
// table.
void Movimento_imballi_documento::Scrivi_testata(Registrazione &reg, uint32_t record, const Testata_imballi &t,
                                                 int causale)
{
    if (record > 0) {
        imbmov.Go(record);
        reg.Prima_di_modificare(imbmov);
    } else {
        reg.Accoda(imbmov);
    }
    imbmov.ReplaceLong("NUMERO", t.numero);
    imbmov.ReplaceDate("DATA", t.data);
    imbmov.ReplaceString("TIPO", tipo);
    imbmov.ReplaceLong("NUMDOC", t.numdoc);
    imbmov.ReplaceDate("DATDOC", t.datdoc);
    imbmov.ReplaceLong("MMCC", t.mmcc);
    imbmov.ReplaceLong("SSSS", t.ssss);
    imbmov.ReplaceLong("CAUDOC", causale);
    imbmov.Commit();
    Rileggi_dopo_commit(imbmov);
}

void Movimento_imballi_documento::Elimina_testata(Registrazione &reg, uint32_t record)
{
    if (record == 0 || record > imbmov.RecCount())
        return;
    imbmov.Go(record);
    if (!imbmov.IsDeleted())
        Elimina_record_documento(reg, imbmov, record);
}

// Run after the Applica calls it removes only the surplus records; run straight after Carica_righe
// it removes the movement's whole detail.
void Movimento_imballi_documento::Elimina_righe(Registrazione &reg)
{
    for (uint32_t rec : righe) {
        if (rec == 0 || rec > imbdet.RecCount())
            continue;
        imbdet.Go(rec);
        if (!imbdet.IsDeleted())
            Elimina_record_documento(reg, imbdet, rec);
    }
    righe.clear();
}

} // namespace vorn
