// TFM_GESPRE: the quote's number and destination lookups and its head and
// tail notes, kept in OFFFDES (TIPO "T" head, "P" tail) for later quotes.

#include "documents/ordini/u_gespre.h"

#include "documents/comune/dati_cliente_documento.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/interfaccia/messaggi.h"

#include "lib/archivi/archivi.h"
#include "lib/liste/liste_documenti.h"
#include "lib/ordini/note_preventivi.h"
#include "lib/ordini/preventivi_cliente.h"
#include "platform/ui/controls.h"

#include <QLineEdit>

#include <algorithm>

namespace vorn {

// Opens the quote list only when no quote is loaded and the tables are open.
void TFM_GESPRE::BTR_NUMEROClick()
{
    Preventivo_cliente &p = Preventivo();
    if (Caricato || !p.Aperto())
        return;
    Tabella &preventi = p.Tabella_di(QStringLiteral("PREVENTI"));
    Tabella &clienti = p.Tabella_di(QStringLiteral("CLIENTI"));
    const int r = Apri_lista_preventivi_clienti(preventi, &clienti, 1, true, {}, {});
    // The list may have moved CLIENTI, so the quote's customer is made current again.
    if (p.cliente.record > 0)
        clienti.Go(p.cliente.record);
    if (r > 0) {
        preventi.Go(uint32_t(r));
        // Carica_dati takes no argument here, so number and date go into the fields before the
        // call. The list's result is a record number and can't stand in for NUMERO.
        AE_NUMERO->setValue(preventi.GetInteger("NUMERO"));
        ME_DATA->setDate(preventi.GetDate("DATA"));
        Carica_dati();
    }
    ED_SIGLA->setFocus();
}

void TFM_GESPRE::BTR_DESTIClick()
{
    Preventivo_cliente &p = Preventivo();
    const Testata_cliente &t = p.Testata();
    // Destinations belong to a customer, so both parts of the customer's key must be present
    // before the search.
    if (t.mmcc <= 0 || t.ssss <= 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare prima il Cliente"));
        return;
    }
    Tabella &destini = p.Tabella_di(QStringLiteral("CLIDESTI"));
    const int r = Cerca_destinazione({.mmcc = t.mmcc, .ssss = t.ssss, .lista = true, .tabella = &destini});
    // Raised to 0 before the unsigned cast, so a negative result can't pass for a record.
    p.record_destinazione = uint32_t(std::max(r, 0));
    if (r <= 0) {
        // No choice clears the three fields as well, in step with the zero record.
        for (QLineEdit *e : {ED_DESTI_CONS, ED_INDIR_CONS, ED_CAPLO_CONS})
            e->clear();
    } else {
        const Righe_destinazione d = Righe_dati_destinazione(destini);
        ED_DESTI_CONS->setText(d.destinatario);
        ED_INDIR_CONS->setText(d.indirizzo);
        ED_CAPLO_CONS->setText(d.localita);
    }
    ED_DESTI_CONS->setFocus();
}

} // namespace vorn
