/*
 * Derives one price of the pair from the other at a VAT rate and stores both as the new remembered
 * pair, so a later comparison can tell which side was edited.
 */
#include "lib/documenti/base/coppia_prezzi.h"

#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"

namespace vorn {

double Lordo_da_netto(double netto, double aliquota)
{
    return Arrotonda(2, netto + Calcola_percentuale(2, netto, aliquota));
}

double Netto_da_lordo(double lordo, double aliquota)
{
    return Scorporo_iva(2, lordo, aliquota, 0);
}

void Calcola_coppia_prezzi(int tipo, double aliquota, Coppia_prezzi &p)
{
    switch (tipo) {
    case 1:
        // An unchanged net must not rebuild the gross. At 22%, a gross of 10.01 gives a net of
        // 8.20, which would give back 10.00.
        if (p.netto != p.netto_ricordato)
            p.lordo = Lordo_da_netto(p.netto, aliquota);
        break;
    case 2:
        if (p.lordo != p.lordo_ricordato)
            p.netto = Netto_da_lordo(p.lordo, aliquota);
        break;
    default:
        // The net wins when both are set. With no rate, a gross standing alone leaves the net at
        // 0.
        if (p.netto != 0 && aliquota > 0)
            p.lordo = Lordo_da_netto(p.netto, aliquota);
        else if (p.lordo != 0 && aliquota > 0)
            p.netto = Netto_da_lordo(p.lordo, aliquota);
        else if (aliquota <= 0 && p.netto != 0)
            p.lordo = p.netto;
        break;
    }
    p.netto = Arrotonda(2, p.netto);
    p.lordo = Arrotonda(2, p.lordo);
    p.netto_ricordato = p.netto;
    p.lordo_ricordato = p.lordo;
}

int Tipo_ricalcolo_prezzi(const Coppia_prezzi &p)
{
    if (p.netto != p.netto_ricordato)
        return 1;
    if (p.lordo != p.lordo_ricordato)
        return 2;
    return 3;
}

} // namespace vorn
