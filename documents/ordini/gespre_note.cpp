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

void TFM_GESPRE::BTR_CODTESPIEClick(bool testa)
{
    QLineEdit *righe[] = {testa ? ED_NOTET1 : ED_NOTEC1, testa ? ED_NOTET2 : ED_NOTEC2, testa ? ED_NOTET3 : ED_NOTEC3};
    Righe_note note;
    if (Scegli_note_preventivo(testa, note))
        for (size_t i = 0; i < 3; ++i)
            righe[i]->setText(note[i]);
    righe[0]->setFocus();
}

void TFM_GESPRE::BTR_CODTESPIESALClick(bool testa)
{
    QLineEdit *righe[] = {testa ? ED_NOTET1 : ED_NOTEC1, testa ? ED_NOTET2 : ED_NOTEC2, testa ? ED_NOTET3 : ED_NOTEC3};
    Salva_note_preventivo(testa, {righe[0]->text(), righe[1]->text(), righe[2]->text()});
    righe[0]->setFocus();
}

} // namespace vorn
