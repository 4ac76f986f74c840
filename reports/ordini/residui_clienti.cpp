/*
 * Narrows the residual run of customer orders by the order's delivery date and agent, and widens
 * what the lists read of the customer and the order. Campi_propri must have built the two date
 * fields before Ordine_ok or Testo_date_proprie runs, since both use the pointers.
 */
#include "reports/ordini/residui_clienti.h"

#include "lib/archivi/archivi.h"
#include "lib/ordini/residui_righe.h"
#include "platform/ui/controls.h"

namespace vorn {

void Residui_clienti::Campi_propri()
{
    ME_DATACONINI = Data("ME_DATACONINI");
    ME_DATACONFIN = Data("ME_DATACONFIN");
    Riga_coppia(QStringLiteral("Da data consegna"), ME_DATACONINI, QStringLiteral("A data consegna"), ME_DATACONFIN);
}

bool Residui_clienti::Ordine_ok(Tabella &t) const
{
    if (!Residui_base::Ordine_ok(t) ||
        !Data_in_intervallo(t.GetDate("DATACON"), ME_DATACONINI->date(), ME_DATACONFIN->date()))
        return false;
    // Filtro_numero gives 0 for an unset filter, so 0 lets the orders of every agent through; with
    // 12 typed, only a CODAGE of 12 passes.
    const int agente = Filtro_numero("AE_COD_AGE");
    return agente == 0 || t.GetLong("CODAGE") == agente;
}

QString Residui_clienti::Testo_date_proprie() const
{
    return Testo_date(QStringLiteral("Da data consegna "), QStringLiteral(" a data consegna "),
                      QStringLiteral("Per data consegna fino al "), ME_DATACONINI, ME_DATACONFIN);
}

QString Residui_clienti::Campi_partner() const
{
    return QStringLiteral("P.DE_AGG1, P.DE_AGG2, P.INDIRIZZO, P.CAP, P.LOCALITA, P.PROVINCIA, P.NOTE1, P.NOTE2, "
                          "P.TELUFF, P.TELEFONO, P.TELEFAX, P.CELLULARE, P.STATUS");
}

QString Residui_clienti::Campi_ordine() const
{
    return QStringLiteral("O.STATO, O.DATAULT, O.PAGAMENTO, O.DATACON, O.DESTI_CONS, O.INDIR_CONS, O.CAPLO_CONS, "
                          "O.NOTE AS NOTEORD");
}

} // namespace vorn
