// The job sheet's line tools: the import of _LAVDET rows, the price-list
// change, the terminal choice, the article panels and the customer buttons.

#include "lib/documenti/lavagna_documenti.h"
#include "lib/documenti/scheda_lavoro.h"
#include "workshop/strumenti_officina.h"
#include "workshop/u_gesoff.h"

namespace vorn {

void TFM_GESOFF::Prepara_lavagna(Documento_lavagna &d)
{
    Scheda_lavoro &s = Scheda();
    d.novalori = false;
    d.confezioni = false;
    d.altri_codici = true;
    d.dati_nei_totali = false;
    d.decimali_prezzo = 2;
    d.togli_zeri_prezzo = false;
    d.um_vuote = {QStringLiteral("SM"), QStringLiteral("OM"), QStringLiteral("IM")};
    d.dati_articolo = [&s] { return s.dati_articolo(false, false); };
}

void TFM_GESOFF::Cambia_listino_righe(int listino)
{
    // An invoiced sheet keeps its prices.
    Cambia_listino_officina(SB_INFO, Scheda(), listino,
                            {.domanda = Domanda_listino_cliente(), .dopo = {}, .fissa = Scheda().Fatturata()});
}

void TFM_GESOFF::Crea_strumenti_righe()
{
    PN_TERMINALE = Crea_pulsante_terminale(TS_CORPO, Pagina_corpo());
}

} // namespace vorn
