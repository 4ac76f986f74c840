#pragma once

#include "lib/liste/conti.h"

namespace vorn::test {

// The accounts list over the three tables, the account sought and chosen in
// mmcc, ssss and nome.
inline int Scegli_conto(Tabella &piacon, Tabella &clienti, Tabella &fornitor, int &mmcc, int &ssss, QString &nome,
                        const QString &tipo, const QString &titolo = {}, int modo = 0)
{
    Codice_contabile_scelto s{.piacon = &piacon,
                              .clienti = &clienti,
                              .fornitor = &fornitor,
                              .mmcc = mmcc,
                              .ssss = ssss,
                              .tipo = tipo,
                              .titolo = titolo,
                              .modo = modo};
    const int r = Apri_lista_codici_contabili(s);
    mmcc = s.mmcc;
    ssss = s.ssss;
    nome = s.nome;
    return r;
}

} // namespace vorn::test
