/*
 * Computes a new price from a source price and the percentage that describes the change.
 * Varia_prezzo picks one kind of variation, rounds the result and derives the percentage from the
 * rounded value, so the two figures shown agree. All functions are pure calculations on their
 * arguments.
 */
#include "lib/documenti/base/variazione_prezzi.h"

#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"

#include <cmath>

namespace vorn {

double Arrotonda_prezzo(int decimali, Arrotondamento modo, double valore)
{
    if (modo == Arrotondamento::Matematico)
        return Arrotonda(decimali, valore);
    // With 2 decimals k is 0.0049: rounding up takes 1.231 to 1.2359 and then 1.24, while 1.23
    // becomes 1.2349 and stays 1.23. A full half unit would push exact values up too.
    const double k = 0.49 / std::pow(10.0, decimali);
    return Arrotonda(decimali, modo == Arrotondamento::Per_eccesso ? valore + k : valore - k);
}

namespace {

double percentuale(Tipo_variazione tipo, double s, double p)
{
    if (s == 0)
        return 0;
    const QString segno = p < 0 ? QStringLiteral("-") : QStringLiteral("+");
    switch (tipo) {
    case Tipo_variazione::Percentuale:
        return Applica_percentuali(segno, 4, s, std::fabs(p), 0, 0);
    case Tipo_variazione::Ricarico:
        return Applica_percentuali_su_vendita(segno, 4, s, std::fabs(p), 0, 0);
    case Tipo_variazione::Moltiplica:
        return s * p;
    case Tipo_variazione::Dividi:
        // p can't be 0 here: the caller tests the percentage first, and the automatic markup never
        // uses this kind.
        return s / p;
    }
    return s;
}

} // namespace

Prezzo_variato Varia_prezzo(const Variazione_prezzo &v, double s, double ricarico)
{
    double n = s;
    if (v.importo != 0)
        n = Arrotonda(4, s + v.importo);
    else if (v.percentuale != 0)
        n = percentuale(v.tipo, s, v.percentuale);
    else if (v.ricarico_automatico && ricarico != 0)
        n = percentuale(v.tipo == Tipo_variazione::Ricarico ? Tipo_variazione::Ricarico : Tipo_variazione::Percentuale,
                        s, ricarico);
    n = Arrotonda_prezzo(v.decimali, v.arrotonda, n);
    return {n, Percentuale_variazione(v.tipo == Tipo_variazione::Ricarico, s, n, v.percentuale)};
}

double Percentuale_variazione(bool ricarico, double s, double n, double altrimenti)
{
    // The difference is measured against the larger price: 80 to 100 gives 20 and 100 to 80 gives
    // -20, where the plain variation of 80 to 100 is 25.
    if (ricarico) {
        if (n > s && s > 0)
            return Arrotonda(2, 100 - s / n * 100);
        if (n < s && s > 0)
            return -Arrotonda(2, 100 - n / s * 100);
        return altrimenti;
    }
    return s > 0 && n != s ? Arrotonda(2, (n - s) * 100 / s) : 0;
}

} // namespace vorn
