/*
 * Ties BOLLE records to the invoice that bills them through three fields: STATO, NUMFAT and
 * DATAFAT. A snapshot taken by Ddt_corrente is what Verifica_ddt_da_fatturare later compares with
 * the record read again, before Segna_ddt_fatturati writes the link. Ddt_della_fattura finds
 * linked records again, and Ripristina_ddt_fatturati clears the link. Both writers journal each
 * record in the Registrazione before touching it, and the functions that search, check or write
 * leave the table on another record.
 */
#include "lib/registrazioni/base/ddt_fatturati.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"

#include <algorithm>

namespace vorn {

namespace {

// Number and date are compared together, so the same number on another date counts as a different
// invoice.
bool dellaFattura(const Tabella &bolle, int numero, const QDate &data)
{
    return !bolle.Eof() && !bolle.IsDeleted() && bolle.GetLong("NUMFAT") == numero && bolle.GetDate("DATAFAT") == data;
}

} // namespace

std::vector<uint32_t> Ddt_della_fattura(Tabella &bolle, int numero, const QDate &data)
{
    std::vector<uint32_t> trovati;
    // A document not yet invoiced has NUMFAT 0 and an empty DATAFAT, so a zero number with an
    // invalid date would match all of those.
    if (numero <= 0 || !data.isValid())
        return trovati;
    bolle.Refresh();
    const int ordine = bolle.IndexOrd();
    if (bolle.IndexCount() >= 6) {
        bolle.SetOrder(6);
        // Deleted records are skipped inside the loop rather than ending it, or the live ones
        // after them under the same key would be missed.
        if (bolle.Seek(Numero_con_spazi(numero, 6) + Data_chiave(data)))
            for (; !bolle.Eof() && bolle.GetLong("NUMFAT") == numero && bolle.GetDate("DATAFAT") == data; bolle.Skip())
                if (!bolle.IsDeleted())
                    trovati.push_back(bolle.RecNo());
    } else {
        bolle.SetOrder(0);
        for (uint32_t r = 1; r <= bolle.RecCount(); ++r) {
            bolle.Go(r);
            if (dellaFattura(bolle, numero, data))
                trovati.push_back(r);
        }
    }
    // The caller gets its index order back, but not its current record.
    bolle.SetOrder(ordine);
    // Both branches thus return ascending record numbers, whatever order the index gave.
    std::sort(trovati.begin(), trovati.end());
    return trovati;
}

QString Nome_ddt(const Tabella &bolle)
{
    return QString::number(bolle.GetLong("NUMERO")) + QStringLiteral(" del ") + Data_testo(bolle.GetDate("DATA"));
}

Ddt_atteso Ddt_corrente(const Tabella &bolle)
{
    return {.record = bolle.RecNo(),
            .numero = int(bolle.GetLong("NUMERO")),
            .data = bolle.GetDate("DATA"),
            .causale = bolle.GetInteger("CODCAUSA"),
            .pagamento = bolle.GetInteger("PAGAMENTO"),
            .sconto1 = bolle.GetDouble("SCONTO1"),
            .sconto2 = bolle.GetDouble("SCONTO2"),
            .scontopag = bolle.GetDouble("SCONTOPAG"),
            .provage = bolle.GetDouble("PROVAGE"),
            .commessa = int(bolle.GetLong("COMMESSA")),
            .mmcc = bolle.GetInteger("MMCC"),
            .ssss = bolle.GetInteger("SSSS")};
}

bool Verifica_ddt_da_fatturare(Tabella &bolle, const Ddt_atteso &ddt)
{
    bolle.Refresh();
    bolle.Go(ddt.record);
    const bool vivo = ddt.record > 0 && ddt.record <= bolle.RecCount() && !bolle.Eof() && !bolle.IsDeleted();
    // The doubles can be compared exactly because both sides are read from the same fields, with
    // no arithmetic between. An mmcc of 0 leaves out the whole customer check, ssss included.
    if (vivo && bolle.GetTrimString("STATO").toUpper() == u"E" && bolle.GetLong("NUMFAT") == 0 &&
        bolle.GetLong("NUMERO") == ddt.numero && bolle.GetDate("DATA") == ddt.data &&
        bolle.GetInteger("CODCAUSA") == ddt.causale && bolle.GetInteger("PAGAMENTO") == ddt.pagamento &&
        bolle.GetDouble("SCONTO1") == ddt.sconto1 && bolle.GetDouble("SCONTO2") == ddt.sconto2 &&
        bolle.GetDouble("SCONTOPAG") == ddt.scontopag && bolle.GetDouble("PROVAGE") == ddt.provage &&
        bolle.GetLong("COMMESSA") == ddt.commessa &&
        (ddt.mmcc == 0 || (bolle.GetInteger("MMCC") == ddt.mmcc && bolle.GetInteger("SSSS") == ddt.ssss)))
        return true;
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl DDT n° ") + QString::number(ddt.numero) +
                     QStringLiteral(" del ") + Data_testo(ddt.data) +
                     QStringLiteral(" è stato fatturato, variato o eliminato da altro utente.\n\nFattura non "
                                    "generata."));
    return false;
}

void Segna_ddt_fatturati(Registrazione &reg, Tabella &bolle, const std::vector<uint32_t> &records, int numero,
                         const QDate &data)
{
    for (uint32_t r : records) {
        bolle.Go(r);
        // The before-image must be taken ahead of the first Replace, otherwise Annulla would
        // restore values already changed.
        reg.Prima_di_modificare(bolle);
        bolle.ReplaceString("STATO", QStringLiteral("F"));
        bolle.ReplaceLong("NUMFAT", numero);
        bolle.ReplaceDate("DATAFAT", data);
        bolle.Commit();
        Rileggi_dopo_commit(bolle);
    }
}

void Ripristina_ddt_fatturati(Registrazione &reg, Tabella &bolle, const std::vector<uint32_t> &records, int numero,
                              const QDate &data)
{
    bolle.Refresh();
    for (uint32_t r : records) {
        bolle.Go(r);
        // A record deleted or linked to another invoice since the list was made is left alone:
        // with numero 12, one that now carries NUMFAT 15 stays as it is.
        if (!dellaFattura(bolle, numero, data))
            continue;
        reg.Prima_di_modificare(bolle);
        // "E" with NUMFAT 0 is the state Verifica_ddt_da_fatturare requires, so the document can
        // be invoiced again.
        bolle.ReplaceString("STATO", QStringLiteral("E"));
        bolle.ReplaceLong("NUMFAT", 0);
        bolle.ReplaceDate("DATAFAT", QDate());
        bolle.Commit();
        Rileggi_dopo_commit(bolle);
    }
}

} // namespace vorn
