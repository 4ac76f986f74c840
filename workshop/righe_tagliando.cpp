#include "workshop/righe_tagliando.h"

#include "lib/documenti/base/importi.h"

namespace vorn {

namespace {

// The coupon's table, or the job sheet's where it differs: its column 12
// ORE (a labour code's hours), the price of an article to the warranty, a
// free article's amount and warranty to the first discount.
int colonnaSuccessivaOfficina(const Riga_tagliando_griglia &r, int a, bool scheda, bool manodopera)
{
    constexpr int Fine = 0, Ore = 12;
    const int ultima = scheda ? Ore : 11;
    const QString s = Codice_riga_speciale(r.articolo.trimmed());
    const bool iva = !r.iva.trimmed().isEmpty();
    // A column past the last is not shown: the line ends there.
    const auto avanti = [a, ultima] { return a + 1 > ultima ? Fine : a + 1; };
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
        if (a >= 4 && a <= (scheda ? 6 : 5))
            return 7;
        return a >= 7 ? Fine : avanti();
    }
    if (s == u".2") {
        if (a == (scheda ? 7 : 6) || a == 7 || a == 8)
            return 9;
        return !scheda && a == 11 ? Fine : avanti();
    }
    if (s == u".3")
        return a >= 2 ? Fine : avanti();
    if (!s.isEmpty())
        return avanti();
    const QString tipo = r.tipo.trimmed().toUpper();
    if (tipo == u"A") {
        if (verso_iva(n))
            return n;
        if (a == 6)
            return scheda ? 8 : Fine;
        return a == 11 ? Fine : avanti();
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
            if (scheda && a >= 6 && a <= 11)
                return manodopera ? Ore : Fine;
            return !scheda && a >= 6 ? Fine : avanti();
        }
        if (tc == 0) {
            if (verso_iva(n))
                return n;
            if (a == 6 || a == 7)
                return scheda ? 8 : 9;
            return a >= 11 ? Fine : avanti();
        }
        return a; // other flags: the focus stays
    }
    return a == 6 ? 9 : avanti();
}

} // namespace

int Colonna_successiva_tagliando(const Riga_tagliando_griglia &r, int a)
{
    return colonnaSuccessivaOfficina(r, a, false, false);
}

int Colonna_successiva_scheda(const Riga_tagliando_griglia &r, int a, bool manodopera)
{
    return colonnaSuccessivaOfficina(r, a, true, manodopera);
}

} // namespace vorn
