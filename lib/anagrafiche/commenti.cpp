#include "lib/anagrafiche/commenti.h"

#include "lib/liste/liste.h"

#include <QDebug>

namespace vorn {

bool Apri_lista_commenti(const QString &codice, QString &desc, QString &desc1, QString &desc2, QString &aliquota,
                         double &qta, double &prezzo, double &importo, int &mmcc_merci, int &ssss_merci)
{
    Parametri_lista_commenti p;
    p.codice = codice;
    const auto &gancio = Ganci_delle_liste().commenti;
    if (!gancio)
        qWarning("Lista non registrata");
    if (!gancio || gancio(p) < 1)
        return false;
    desc = p.desc.trimmed();
    desc1 = p.desc1.trimmed();
    desc2 = p.desc2.trimmed();
    aliquota = p.aliquota.trimmed();
    qta = p.qta;
    prezzo = p.prezzo;
    importo = p.importo;
    mmcc_merci = p.mmcc_merci;
    ssss_merci = p.ssss_merci;
    return true;
}

} // namespace vorn
