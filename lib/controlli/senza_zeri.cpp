/*
 * Trims only behind a comma, so "100" keeps its zeros while "0,00" becomes "0".
 */
#include "lib/controlli/senza_zeri.h"

namespace vorn {

QString Senza_zeri_decimali(QString testo)
{
    if (testo.contains(u',')) {
        while (testo.endsWith(u'0'))
            testo.chop(1);
        if (testo.endsWith(u','))
            testo.chop(1);
    }
    return testo;
}

} // namespace vorn
