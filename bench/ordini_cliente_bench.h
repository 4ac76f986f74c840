/*
 * Fills the tables in one chain of generaTabella calls, which stops at the first that fails and
 * makes the result false, with the tables already made left in place. Nothing is random: each
 * value comes from the record index, so equal arguments give equal data. Orders and their lines
 * are tied by number and date, both worked out again from the index.
 */
#pragma once
// The customer orders of one year for the order-list benchmarks: two order
// causals, five payments, twenty agents, the customers, the orders (states
// I, P, E in turn) and four lines an order over 500 article codes, in the
// session's first area (creaAreaBench). With articoli the 500 articles too.

#include "area_bench.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace vorn::bench {

// clienti must be above zero when there are orders, as it divides the index; ordini * 4 must fit
// in 32 bits.
inline bool generaOrdiniCliente(uint32_t ordini, uint32_t clienti, bool articoli)
{
    const QDate inizio(2025, 1, 1);
    static const char *const kStati[] = {"I", "P", "E"};
    return generaTabella(QStringLiteral("CAUSAMAG"), 2,
                         [&](vorn::Tabella &t, uint32_t i) {
                             // No code is written here: the orders' causals 1 and 2 count on this
                             // creation order.
                             t.ReplaceString("DESC", i == 0 ? QStringLiteral("ORDINE CLIENTE")
                                                            : QStringLiteral("ORDINE VEICOLI"));
                             t.ReplaceString("TIPO", QStringLiteral("O"));
                             t.ReplaceString("SELARTICO", i == 0 ? QStringLiteral("A") : QStringLiteral("M"));
                         }) &&
           generaTabella(QStringLiteral("CONDPAG"), 5,
                         [](vorn::Tabella &t, uint32_t i) {
                             t.ReplaceString("PAGAMENTO", QStringLiteral("Pagamento %1").arg(i + 1));
                         }) &&
           generaTabella(QStringLiteral("AGENTI"), 20,
                         [](vorn::Tabella &t, uint32_t i) {
                             t.ReplaceDouble("CODICE", i + 1);
                             t.ReplaceString("NOMINATIVO", QStringLiteral("AGENTE %1").arg(i + 1));
                         }) &&
           generaTabella(QStringLiteral("CLIENTI"), clienti,
                         [](vorn::Tabella &t, uint32_t i) {
                             t.ReplaceDouble("MMCC", 4101);
                             t.ReplaceDouble("SSSS", i + 1);
                             t.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE DI PROVA %1").arg(i + 1));
                         }) &&
           generaTabella(QStringLiteral("ORDCLI"), ordini,
                         [&](vorn::Tabella &t, uint32_t i) {
                             t.ReplaceDouble("NUMERO", i + 1);
                             // Dates rise with the number and stay within 2025: of 1000 orders,
                             // index 500 falls on 2 July and 999 on 31 December. The ull keeps the
                             // product from wrapping in 32 bits.
                             t.ReplaceDate("DATA", inizio.addDays(int(i * 365ull / ordini)));
                             t.ReplaceDouble("CODCAUSA", 1 + i % 2);
                             // Cycles of 2 and 3 pair each state with both causals, while an agent
                             // keeps one causal and one payment: index 7 gets causal 2, state P,
                             // payment 3, agent 8.
                             t.ReplaceString("STATO", QString::fromLatin1(kStati[i % 3]));
                             t.ReplaceDouble("PAGAMENTO", 1 + i % 5);
                             t.ReplaceDouble("CODAGE", 1 + i % 20);
                             t.ReplaceDouble("MMCC", 4101);
                             t.ReplaceDouble("SSSS", i % clienti + 1);
                             t.ReplaceDouble("TIMP", 100.0 + i % 977);
                             t.ReplaceDouble("TGEN", 122.0 + i % 977);
                         }) &&
           (!articoli || generaTabella(QStringLiteral("ARTICOLI"), 500,
                                       [](vorn::Tabella &t, uint32_t i) {
                                           // Unpadded codes, ART0 to ART499, the same form the
                                           // lines write.
                                           t.ReplaceString("CODICE", QStringLiteral("ART%1").arg(i));
                                           t.ReplaceString("DESC", QStringLiteral("ARTICOLO DI PROVA %1").arg(i));
                                       })) &&
           generaTabella(QStringLiteral("ORDMOVC"), ordini * 4, [&](vorn::Tabella &t, uint32_t i) {
               const uint32_t o = i / 4;
               t.ReplaceDouble("NUMERO", o + 1);
               t.ReplaceDate("DATA", inizio.addDays(int(o * 365ull / ordini)));
               t.ReplaceDouble("DETTAGLIO", i % 4 + 1);
               t.ReplaceString("TIPO", QStringLiteral("A"));
               t.ReplaceString("ARTICOLO", QStringLiteral("ART%1").arg(i % 500));
               t.ReplaceDouble("QTAORD", 10);
               // Delivered is 0, 1 or 2 of 10, so no line is complete, whatever its order's state.
               t.ReplaceDouble("QTACONS", i % 3);
           });
}

} // namespace vorn::bench
