// The job sheet's line tools: the import of _LAVDET rows, the price-list
// change, the terminal choice and the article panels.

#include "lib/archivi/archivi.h"
#include "lib/officina/scheda_lavoro.h"
#include "lib/registrazioni/lavagna_documenti.h"
#include "platform/ui/controls.h"
#include "workshop/strumenti_officina.h"
#include "workshop/u_gesoff.h"

#include <QAbstractButton>
#include <QLabel>

namespace vorn {

void TFM_GESOFF::Prepara_lavagna(Documento_lavagna &d)
{
    WorkshopDocumentForm::Prepara_lavagna(d);
    d.um_vuote = {QStringLiteral("SM"), QStringLiteral("OM"), QStringLiteral("IM")};
}

void TFM_GESOFF::Cambia_listino_righe(int listino)
{
    // An invoiced sheet keeps its prices.
    Cambia_listino_officina(SB_INFO, Scheda(), listino,
                            {.domanda = Domanda_listino_cliente(), .dopo = {}, .fissa = Scheda().Fatturata()});
}

void TFM_GESOFF::CAMARTClick()
{
    Vista_impegnato(3);
}

// Back from the customers form: the customer changed there read again, a
// new one saved there taken.
uint32_t TFM_GESOFF::Cliente_dopo_scheda(bool nuovo, uint32_t corrente, int salvato)
{
    if (!nuovo)
        return corrente;
    return salvato > 0 ? uint32_t(salvato) : 0;
}

void TFM_GESOFF::Crea_strumenti_righe()
{
    PN_TERMINALE = Crea_pulsante_terminale(TS_CORPO, Pagina_corpo());
    // The panel's figures: stock and availability to the article card,
    // committed, ordered and campaigns to their summary.
    auto etichette = [this](std::initializer_list<const char *> nomi, std::function<void()> azione) {
        for (const char *nome : nomi)
            if (QWidget *w = TS_CORPO->findChild<QWidget *>(QString::fromLatin1(nome)))
                Al_clic(w, azione);
    };
    etichette({"LB_GIAATT", "LB_D_GIAATT"}, [this] { ARTSTAMOVClick(); });
    etichette({"LB_D_GIATOT"}, [this] { Vista_scheda(false, false); });
    etichette({"PN_QTADIS", "LB_D_QTADIS"}, [this] { CLIARTSTAMOVClick(); });
    etichette({"LB_D_IMPEGNATO"}, [this] { IMPARTClick(); });
    etichette({"LB_D_ORDINATO"}, [this] { ORDARTClick(); });
    etichette({"LB_D_QTACAM"}, [this] { CAMARTClick(); });
}

} // namespace vorn
