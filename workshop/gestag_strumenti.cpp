// The coupon's line tools: the import of _LAVDET rows, the price-list
// change, the terminal choice, the article panels, the customer buttons,
// the grid's popup menu and its column headers.

#include "lib/documenti/lavagna_documenti.h"
#include "lib/documenti/tagliando.h"
#include "workshop/strumenti_officina.h"
#include "workshop/u_gestag.h"

namespace vorn {

void TFM_GESTAG::Prepara_lavagna(Documento_lavagna &d)
{
    Tagliando &t = Coupon();
    // The row's VAT code is checked without the customer's.
    d.iva_cliente.clear();
    d.split_payment = 0;
    d.novalori = false;
    d.confezioni = false;
    d.altri_codici = true;
    d.dati_nei_totali = false;
    d.decimali_prezzo = 2;
    d.togli_zeri_prezzo = false;
    d.dati_articolo = [&t] { return t.dati_articolo(false, false); };
}

void TFM_GESTAG::Cambia_listino_righe(int listino)
{
    Cambia_listino_officina(SB_INFO, Coupon(), listino,
                            {.domanda = QStringLiteral("SI VOGLIONO RICALCOLARE I PREZZI E LE % DI SCONTO ?"),
                             .dopo = QStringLiteral(" Premere F9 per passare alla pagina del dettaglio")});
}

void TFM_GESTAG::Crea_strumenti_righe()
{
    PN_TERMINALE = Crea_pulsante_terminale(TS_CORPO, Pagina_corpo());
}

} // namespace vorn
