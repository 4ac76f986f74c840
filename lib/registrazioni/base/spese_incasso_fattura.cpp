#include "lib/registrazioni/base/spese_incasso_fattura.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"

#include <functional>
#include <string>

namespace vorn {

bool Spese_incasso_da_totali(Tabella &totfat, Tabella &tab_iva, Parametri_spese_incasso &p)
{
    const int mmcc = p.mmcc, ssss = p.ssss, rate = p.rate;
    const auto campo = [](const std::string &nome, int n) { return nome + std::to_string(n); };
    const auto numero = [&totfat](const std::string &nome) {
        return totfat.FieldNum(nome.c_str()) > 0 ? totfat.GetDouble(nome.c_str()) : 0.0;
    };
    if (rate <= 0 || mmcc <= 0 || ssss <= 0)
        return false;
    double importo = 0;
    for (int n = 1; n <= 20; ++n) {
        if (totfat.FieldNum(campo("MMCC", n).c_str()) <= 0)
            break;
        if (int(numero(campo("MMCC", n))) == mmcc && int(numero(campo("SSSS", n))) == ssss) {
            importo = numero(campo("I_IMP", n));
            break;
        }
    }
    const double per_rata = Arrotonda(4, importo / rate);
    if (per_rata <= 0)
        return false;
    QString codici[7];
    double imponibili[7] = {};
    for (int k = 1; k <= 6; ++k) {
        const std::string c = campo("C_IVA", k);
        codici[k] = totfat.FieldNum(c.c_str()) > 0 ? totfat.GetTrimString(c.c_str()).toUpper() : QString();
        imponibili[k] = numero(campo("T_IMP", k));
    }
    const auto scegli = [&codici](const std::function<bool(int)> &vale) {
        for (int k = 6; k >= 1; --k)
            if (!codici[k].isEmpty() && vale(k))
                return codici[k];
        return QString();
    };
    const QString corrente = p.iva_spese.trimmed().toUpper();
    QString &iva = p.iva;
    const auto aliquota = [&](int k) { return int(Aliquota_iva(tab_iva, codici[k])); };
    iva = scegli([&](int k) { return Arrotonda(2, imponibili[k]) == Arrotonda(2, importo); });
    if (iva.isEmpty())
        iva = scegli([&](int k) { return !corrente.isEmpty() && codici[k] == corrente; });
    if (iva.isEmpty())
        iva = scegli([&](int k) { return aliquota(k) == 21; });
    if (iva.isEmpty())
        iva = scegli([&](int k) { return aliquota(k) == 20; });
    if (iva.isEmpty())
        iva = codici[1];
    p.prezzo = per_rata;
    return true;
}

} // namespace vorn
