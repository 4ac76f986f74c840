// TFM_GESPRE: the quote's number lookup and its head and tail notes, kept
// in OFFFDES (TIPO "T" head, "P" tail) for later quotes.

#include "documents/ordini/u_gespre.h"

#include "lib/archivi/archivi.h"
#include "lib/liste/liste_documenti.h"
#include "lib/ordini/note_preventivi.h"
#include "lib/ordini/preventivi_cliente.h"
#include "platform/ui/controls.h"

#include <QLineEdit>

namespace vorn {

void TFM_GESPRE::BTR_NUMEROClick()
{
    Preventivo_cliente &p = Preventivo();
    if (Caricato || !p.Aperto())
        return;
    Tabella &preventi = p.Tabella_di(QStringLiteral("PREVENTI"));
    Tabella &clienti = p.Tabella_di(QStringLiteral("CLIENTI"));
    const int r = Apri_lista_preventivi_clienti(preventi, &clienti, 1, true, {}, {});
    if (p.cliente.record > 0)
        clienti.Go(p.cliente.record);
    if (r > 0) {
        preventi.Go(uint32_t(r));
        AE_NUMERO->setValue(preventi.GetInteger("NUMERO"));
        ME_DATA->setDate(preventi.GetDate("DATA"));
        Carica_dati();
    }
    ED_SIGLA->setFocus();
}

} // namespace vorn
