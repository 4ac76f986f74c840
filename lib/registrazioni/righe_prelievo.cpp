/*
 * Finds the records and values needed while a line is taken into a stock movement. The three code
 * and key lookups refresh the table, choose order 1 and then seek, and a hit leaves the table on
 * the record so the caller can read its fields at once.
 */
#include "lib/registrazioni/righe_prelievo.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/registrazioni/movimenti_magazzino.h"

#include <QDate>

#include <algorithm>

namespace vorn {

uint32_t Cerca_codice_prelievo(Tabella &t, const QString &codice)
{
    t.Refresh();
    t.SetOrder(1);
    if (codice.trimmed().isEmpty() || !t.Seek(codice.trimmed().toUpper()))
        return 0;
    return t.RecNo();
}

uint32_t Cerca_vario_prelievo(Tabella &artvar, const QString &codice, int &tipocodice, int &tipoinp)
{
    const uint32_t rec = Cerca_codice_prelievo(artvar, codice);
    if (rec) {
        tipocodice = artvar.GetInteger("TIPOCODICE");
        tipoinp = artvar.GetInteger("TIPOINP");
    }
    return rec;
}

uint32_t Cerca_telaio_prelievo(Tabella &mezzitel, const QString &codice, const QString &telaio)
{
    if (telaio.isEmpty())
        return 0;
    mezzitel.Refresh();
    mezzitel.SetOrder(1);
    // The key is the code padded to 20 characters followed by the frame, so a code "AB" is
    // followed by 18 blanks.
    return mezzitel.Seek(codice.leftJustified(20, QLatin1Char(' ')) + telaio) ? mezzitel.RecNo() : 0;
}

double Valore_ivato(Movimento_magazzino &m, double valore, const QString &codice_iva)
{
    // A negative rate counts as 0; 100.00 at 22 gives 122.00.
    const double a = std::max(0.0, Aliquota_iva(m.Tabella_di(QStringLiteral("TAB_IVA")), codice_iva));
    return Arrotonda(2, valore + Calcola_percentuale(2, valore, a));
}

QString Segno_causale(Movimento_magazzino &m)
{
    Tabella &c = m.Tabella_di(QStringLiteral("CAUSAMAG"));
    // The causal's code is itself the record number, so it is checked against the table's size
    // before Go.
    if (m.causale.codice <= 0 || uint32_t(m.causale.codice) > c.RecCount())
        return {};
    c.Go(uint32_t(m.causale.codice));
    return c.GetTrimString("GIACENZA");
}

QString Unita_prelievo(const QString &um)
{
    const QString u = um.trimmed().toUpper().leftJustified(2, QLatin1Char(' ')).left(2);
    return u == u"IM" ? QStringLiteral("  ") : u;
}

bool Speciale_tra(const QString &speciale, const char *elenco)
{
    // The bars around the code keep ".1" from matching ".10".
    return !speciale.isEmpty() && QString::fromLatin1(elenco).contains(QLatin1Char('|') + speciale + QLatin1Char('|'));
}

void Prima_riga_documento(Tabella &righe, int numero, const QDate &data)
{
    righe.Refresh();
    righe.SetOrder(1);
    // Soft seek stops on the next key when the exact one is missing; it is switched off again
    // because the setting stays with the table.
    righe.SetSoftSeek(true);
    righe.Seek(Numero_con_spazi(numero, 6) + (data.isValid() ? data.toString(QStringLiteral("yyyyMMdd")) : QString()));
    righe.SetSoftSeek(false);
}

Iva_margine_prelievo Leggi_iva_margine(Tabella &tab_mag)
{
    tab_mag.Refresh();
    tab_mag.GoTop();
    if (tab_mag.Eof())
        return {};
    return {tab_mag.GetTrimString("ESECARUSA").toUpper(), tab_mag.GetTrimString("ESESCAUSA").toUpper()};
}

} // namespace vorn
