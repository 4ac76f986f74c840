#include "lib/vendite/riferimento_ricevuta.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"

namespace vorn {

Riferimento_ricevuta Riferimento_da_ricevuta(Tabella &ricevute, uint32_t record)
{
    Riferimento_ricevuta r;
    ricevute.Refresh();
    ricevute.Go(record);
    if (ricevute.Eof())
        return r;
    r.numero = Numero_con_zeri(ricevute.GetInteger("NUMERO"), 8);
    r.data = ricevute.GetDate("DATA");
    r.annullata = ricevute.GetInteger("STATO") > 0;
    return r;
}

uint32_t Cerca_ricevuta_riferimento(Tabella &ricevute, const QString &numero, const QDate &data)
{
    const QString testo = numero.trimmed();
    bool ok = !testo.isEmpty();
    for (const QChar c : testo)
        ok = ok && c.isDigit();
    const qlonglong n = ok ? testo.toLongLong(&ok) : 0;
    if (!ok || n < 1 || n > 999999)
        return 0;
    const int ordine = ricevute.IndexOrd();
    const uint32_t prima = ricevute.Eof() ? 0 : ricevute.RecNo();
    uint32_t trovata = 0;
    ricevute.Refresh();
    ricevute.SetOrder(1);
    // Order 1 begins with the number right-aligned in 6: every receipt of
    // that number (other years, other counters) follows.
    const QString chiave = Numero_con_spazi(n, 6);
    ricevute.SetSoftSeek(true);
    ricevute.Seek(chiave);
    for (; !ricevute.Eof() && ricevute.GetInteger("NUMERO") == n; ricevute.Skip(1)) {
        if (ricevute.GetInteger("STATO") > 0 || (data.isValid() && ricevute.GetDate("DATA") != data))
            continue;
        trovata = ricevute.RecNo();
        break;
    }
    ricevute.SetSoftSeek(false);
    ricevute.SetOrder(ordine);
    if (prima > 0)
        ricevute.Go(prima);
    return trovata;
}

QString Avviso_ricevuta_inesistente(const QString &numero, const QDate &data)
{
    QString t = QStringLiteral("ATTENZIONE !\n\nRicevuta Fiscale n\u00B0 ") + numero.trimmed();
    if (data.isValid())
        t += QStringLiteral(" del ") + data.toString(QStringLiteral("dd.MM.yyyy"));
    return t + QStringLiteral(" inesistente in archivio.\n\nIl riferimento viene comunque accettato.");
}

} // namespace vorn
