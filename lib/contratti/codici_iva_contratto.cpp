/*
 * Switches contract prices and accessory lines between the customer's concessional VAT code and
 * the codes of the master data. A price row is changed in memory and its gross amount worked out
 * again, while accessory lines are rewritten straight in the buffer table. Both treat a negative
 * result of Aliquota_iva as a code without a usable rate.
 */
#include "lib/contratti/codici_iva_contratto.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"

namespace vorn {

bool Cambia_iva_riga(Tabella &tab_iva, Riga_iva_contratto &r, bool indietro, const QString &agevolata)
{
    const QString c = agevolata.trimmed().toUpper();
    const QString codice = r.iva.trimmed().toUpper();
    if (codice.isEmpty() || (!indietro && codice == c))
        return false;
    double aliquota = indietro ? 0 : Aliquota_iva(tab_iva, c);
    QString nuovo = indietro ? QString() : c;
    const double presente = Aliquota_iva(tab_iva, codice);
    if (indietro) {
        const QString standard = r.standard.trimmed().toUpper();
        const double a = standard.isEmpty() ? -1 : Aliquota_iva(tab_iva, standard);
        if (a >= 0) {
            aliquota = a;
            nuovo = standard;
        }
    }
    // Going forward, only a row taxed now is changed. Going back without a usable standard code, a
    // taxed row ends with a blank code and lordo equal to netto.
    if (!(presente > 0 || (indietro && !nuovo.isEmpty())))
        return false;
    // A negative rate counts as zero; with netto 100 and a rate of 4, lordo becomes 104.
    aliquota = std::max(aliquota, 0.0);
    r.lordo = Arrotonda(2, r.netto + Calcola_percentuale(2, r.netto, aliquota));
    r.iva = nuovo;
    return true;
}

QString Iva_standard_voce(Tabella &artvar, const QString &codice)
{
    const QString k = codice.trimmed().toUpper();
    if (k.isEmpty())
        return {};
    artvar.SetOrder(1);
    // A code longer than 20 characters is cut for the search, so this comparison rejects it.
    if (!artvar.Seek(k.leftJustified(20, u' ', true)) || artvar.GetTrimString("CODICE").toUpper() != k)
        return {};
    return artvar.GetTrimString("ALIQUOTA").toUpper();
}

namespace {

QString iva_del_record(Tabella &t, uint32_t record)
{
    if (record == 0 || record > t.RecCount())
        return {};
    t.Go(record);
    return t.GetTrimString("ALIQUOTA").toUpper();
}

} // namespace

void Cambia_iva_accessori(Tabella &buffer, Tabella &articoli, Tabella &artvar, Tabella &tab_iva, bool indietro,
                          const QString &agevolata)
{
    const QString c = agevolata.trimmed().toUpper();
    const uint32_t posto = buffer.RecNo();
    for (uint32_t n = 1; n <= buffer.RecCount(); ++n) {
        buffer.Go(n);
        QString l = buffer.GetTrimString("IVA").toUpper(), t = c;
        if (indietro) {
            const QString tipo = buffer.GetTrimString("TIPO").toUpper();
            const auto recart = uint32_t(std::max(0, buffer.GetInteger("RECART")));
            if (tipo == u"A" && recart >= 1)
                l = iva_del_record(articoli, recart);
            else if (tipo == u"V" && recart > 0)
                l = iva_del_record(artvar, recart);
            // Lines without a master record keep their own code.
            t = l;
        }
        if (l.isEmpty() || (!indietro && t == l))
            continue;
        const double aliquota = Aliquota_iva(tab_iva, l);
        // Going back, a zero-rated master code is restored too; going forward, only taxable lines
        // change.
        if (indietro ? aliquota < 0 : aliquota <= 0)
            continue;
        buffer.ReplaceString("IVA", t);
        buffer.Commit();
    }
    if (posto >= 1 && posto <= buffer.RecCount())
        buffer.Go(posto);
}

} // namespace vorn
