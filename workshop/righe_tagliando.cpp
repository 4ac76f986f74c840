#include "workshop/righe_tagliando.h"

#include "lib/documenti/base/importi.h"

namespace vorn {

int Colonna_successiva_tagliando(const Riga_tagliando_griglia &r, int a)
{
    constexpr int Fine = 0;
    const QString s = Codice_riga_speciale(r.articolo.trimmed());
    const bool iva = !r.iva.trimmed().isEmpty();
    const auto avanti = [a] { return a + 1 > 11 ? Fine : a + 1; };
    // Code, description and unit lead to the VAT code while it is empty,
    // then to the quantity.
    const auto verso_iva = [&](int &n) {
        if (!iva && a >= 1 && a <= 3)
            return n = 4, true;
        if (iva && a >= 1 && a <= 4)
            return n = 5, true;
        return false;
    };
    int n = 0;
    if (s == u".1" || s == u".5") {
        if (a == 2 || a == 3)
            return 4;
        if (a == 4 || a == 5)
            return 7;
        return a >= 7 ? Fine : avanti();
    }
    if (s == u".2") {
        if (a == 2)
            return 3;
        if (a >= 6 && a <= 8)
            return 9;
        return a == 11 ? Fine : avanti();
    }
    if (s == u".3")
        return a >= 2 ? Fine : avanti();
    if (!s.isEmpty())
        return avanti();
    const QString tipo = r.tipo.trimmed().toUpper();
    if (tipo == u"A") {
        if (verso_iva(n))
            return n;
        return a == 6 ? Fine : avanti();
    }
    if (tipo == u"V") {
        const int tc = r.tipocodice, ti = r.tipoinp;
        if (tc == 1 && ti == 1) {
            if (!iva && a >= 1 && a <= 3)
                return 4;
            if (iva && a >= 1 && a <= 6)
                return 7;
            return a >= 7 ? Fine : avanti();
        }
        if (tc == 1 && ti == 0) {
            if (verso_iva(n))
                return n;
            return a >= 6 ? Fine : avanti();
        }
        if (tc == 0) {
            if (verso_iva(n))
                return n;
            if (a == 6 || a == 7)
                return 9;
            return a >= 11 ? Fine : avanti();
        }
        return a; // other flags: the focus stays
    }
    return a == 6 ? 9 : avanti();
}

} // namespace vorn
