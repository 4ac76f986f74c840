#include "lib/incassi/incassi_per_data.h"

#include "lib/controlli/conversioni.h"

#include <cmath>

namespace vorn {

int Giorni_incasso(const QDate &data, const QDate &data_incasso)
{
    if (!data.isValid() || !data_incasso.isValid())
        return 0;
    return int(data.daysTo(data_incasso));
}

double Provvigione_media_documento(double tprov, double tmera, bool nota_di_credito)
{
    if (tprov == 0 || tmera == 0)
        return 0;
    double v = tprov * 100 / tmera;
    if (nota_di_credito)
        v = -v;
    // Truncated in cents; a value that is a whole number of cents but for
    // the binary representation stays that number.
    const double centesimi = (v + 0.005) * 100;
    const double intero = std::round(centesimi);
    const double troncato = std::fabs(centesimi - intero) < 1e-6 ? intero : std::trunc(centesimi);
    return troncato / 100;
}

double Provvigione_media_somme(double somma_tprov, double somma_tmera)
{
    if (somma_tprov == 0 || somma_tmera == 0)
        return 0;
    return Arrotonda(2, somma_tprov * 100 / somma_tmera);
}

} // namespace vorn
