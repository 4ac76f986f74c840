#pragma once
// A company for the commission statement: two agents (BIANCHI MARCO, code 1;
// VERDI LUCA, code 2, record numbers as codes), the customer 1/7 ROSSI SPA
// and the causals of Incassi_prova (1 and 3 count in the turnover), with
// helpers for invoice headers carrying an agent and a commission and for
// consolidated periods in AGETOT.

#include "lib/provvigioni/calcolo_provvigioni.h"
#include "tests/lib/incassi/incassi_fixture.h"

namespace vorn::test {

struct Provvigioni_prova : Incassi_prova
{
    Tabella agenti, agetot;
    Provvigioni_prova()
    {
        apriTabella(agenti, QStringLiteral("AGENTI"));
        apriTabella(agetot, QStringLiteral("AGETOT"));
        aggiungi(agenti, {{"NOMINATIVO", QStringLiteral("BIANCHI MARCO")},
                          {"CODICE", 1},
                          {"EMAIL", QStringLiteral("Marco.Bianchi@example.com")}});
        aggiungi(agenti, {{"NOMINATIVO", QStringLiteral("VERDI LUCA")}, {"CODICE", 2}});
    }
    uint32_t documento(int agente, int numero, const QDate &data, const char *tipo, double tgen, double tmera,
                       double tprov, int causale = 1, bool anno24 = false, int listino = 1)
    {
        return aggiungi(anno24 ? fatture24 : fatture, {{"NUMERO", numero},
                                                       {"DATA", data},
                                                       {"CODCAUSA", causale},
                                                       {"TIPO_CAUSA", QString::fromLatin1(tipo)},
                                                       {"MMCC", 1},
                                                       {"SSSS", 7},
                                                       {"CODAGE", agente},
                                                       {"LISTINO", listino},
                                                       {"TGEN", tgen},
                                                       {"TMERA", tmera},
                                                       {"TPROV", tprov}});
    }
    uint32_t periodo(int agente, int anno, int mese, double tres, double tpag = 0)
    {
        return aggiungi(agetot, {{"AGENTE", agente}, {"ANNO", anno}, {"MESE", mese}, {"TPAG", tpag}, {"TRES", tres}});
    }
    Tabelle_provvigioni tabelle() { return {&agenti, &clienti, &causamag, &agetot, nullptr}; }
    Richiesta_provvigioni richiesta(int mese, bool consolida = true)
    {
        Richiesta_provvigioni r;
        r.opzioni.consolida = consolida;
        r.agenti = {QStringLiteral("BIANCHI MARCO"), QStringLiteral("VERDI LUCA"), true};
        r.anno_lavoro = 2025;
        r.elaborazione = QDate(2025, 4, 2);
        r.mese = mese;
        r.estratto = true;
        return r;
    }
};

} // namespace vorn::test
