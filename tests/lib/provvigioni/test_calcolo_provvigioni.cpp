// The commission statement's computation: one agent's month by hand (an
// invoice, a credit note, an invoice without commission, the residual of the
// previous period), the agent known only by a residual, accrual mode over
// two year folders, and the supplement bands.

#include "lib/provvigioni/calcolo_provvigioni.h"
#include "lib/provvigioni/scaglioni.h"

#include "tests/lib/provvigioni/provvigioni_fixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <array>

using namespace vorn;
using namespace vorn::test;

namespace {

const Agente_provvigioni *agente(const Risultato_provvigioni &r, int codice)
{
    for (const Agente_provvigioni &a : r.agenti)
        if (a.agente == codice)
            return &a;
    return nullptr;
}

} // namespace

// March 2025 for BIANCHI MARCO: invoice 10 (goods 1.000,00, commission
// 50,00, total 1.220,00), credit note 11 (goods 200,00, commission 10,00,
// total 244,00), invoice 12 without commission, invoice 9 of February. The
// consolidated February left 25,00; December 2024 left 99,00 and April
// (later than March) 7,00: only February's residual is carried.
TEST(CalcoloProvvigioni, OneAgentMonthByHand)
{
    Provvigioni_prova p;
    p.documento(1, 9, QDate(2025, 2, 20), "F", 610, 500, 30);
    p.documento(1, 10, QDate(2025, 3, 5), "F", 1220, 1000, 50);
    p.documento(1, 11, QDate(2025, 3, 10), "n", 244, 200, 10);
    p.documento(1, 12, QDate(2025, 3, 15), "F", 366, 300, 0);
    p.documento(1, 13, QDate(2025, 3, 16), "F", 100, 100, 5, 2); // causal outside the turnover
    p.periodo(1, 2024, 12, 99);
    p.periodo(1, 2025, 2, 25);
    p.periodo(1, 2025, 4, 7);

    const Risultato_provvigioni r = Calcola_provvigioni(p.richiesta(3), p.tabelle());
    ASSERT_EQ(r.esito, Risultato_provvigioni::Esito::Fatto) << r.messaggio.toStdString();
    EXPECT_TRUE(r.estratto_mensile);
    EXPECT_EQ(r.riferimento, QDate(2025, 3, 31));
    ASSERT_EQ(r.documenti.size(), 2u);
    const Documento_provvigione &f = r.documenti[0], &n = r.documenti[1];
    EXPECT_EQ(f.numero, 10);
    EXPECT_EQ(f.nominativo, QStringLiteral("BIANCHI MARCO - 1"));
    EXPECT_EQ(f.rag_soc, QStringLiteral("ROSSI SPA"));
    EXPECT_DOUBLE_EQ(f.tgen, 1220);
    EXPECT_DOUBLE_EQ(f.perprov, 5);
    EXPECT_EQ(f.ntotft, 1);
    EXPECT_EQ(n.numero, 11);
    EXPECT_DOUBLE_EQ(n.tgen, -244);
    EXPECT_DOUBLE_EQ(n.tnet, -200);
    EXPECT_DOUBLE_EQ(n.tprov, -10);
    EXPECT_DOUBLE_EQ(n.perprov, -5);
    EXPECT_EQ(n.ntotnc, 1);
    EXPECT_DOUBLE_EQ(n.proxnc, 10);
    EXPECT_DOUBLE_EQ(n.proxtot, -10);

    const Agente_provvigioni *a = agente(r, 1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->nomecodi, QStringLiteral("BIANCHI MARCO - 1"));
    EXPECT_EQ(a->email, QStringLiteral("marco.bianchi@example.com"));
    EXPECT_EQ(a->mese, 3);
    EXPECT_EQ(a->ndoc, 2);
    EXPECT_DOUBLE_EQ(a->tdoc, 976);
    EXPECT_DOUBLE_EQ(a->tnet, 800);
    EXPECT_DOUBLE_EQ(a->tpro, 40);
    EXPECT_DOUBLE_EQ(a->tprm, 5);
    EXPECT_DOUBLE_EQ(a->tg_pro, 40);
    EXPECT_DOUBLE_EQ(a->trpr, 25);
    EXPECT_DOUBLE_EQ(a->tgen, 65);
    EXPECT_DOUBLE_EQ(a->tg_prn, 65);
    EXPECT_DOUBLE_EQ(a->tres, 65);
    // The totals on the agent's first row, for the printed statement.
    EXPECT_DOUBLE_EQ(f.t_trpr, 25);
    EXPECT_DOUBLE_EQ(f.t_tgen, 65);
    EXPECT_DOUBLE_EQ(f.t_tres, 65);
    EXPECT_DOUBLE_EQ(n.t_tgen, 0);
    // February and April of 2025 on the month pages.
    ASSERT_EQ(r.mesi.size(), 2u);
    EXPECT_EQ(r.mesi[0].mese, 2);
    EXPECT_EQ(r.mesi[1].mese, 4);
    EXPECT_EQ(r.totali.documenti, 2);
    EXPECT_DOUBLE_EQ(r.totali.tpro, 40);
    EXPECT_DOUBLE_EQ(r.totali.precedente, 25);

    // The same month as a commission list: nothing left to pay is carried.
    Richiesta_provvigioni lista = p.richiesta(3);
    lista.estratto = false;
    const Risultato_provvigioni l = Calcola_provvigioni(lista, p.tabelle());
    ASSERT_NE(agente(l, 1), nullptr);
    EXPECT_FALSE(l.estratto_mensile);
    EXPECT_DOUBLE_EQ(agente(l, 1)->tres, 0);
    EXPECT_DOUBLE_EQ(agente(l, 1)->tgen, 65);
}

// VERDI LUCA has no document in March but a residual of 12,50 from
// January: listed with only the carried figures. Without consolidation he
// is not listed at all.
TEST(CalcoloProvvigioni, AgentWithOnlyAResidual)
{
    Provvigioni_prova p;
    p.documento(1, 10, QDate(2025, 3, 5), "F", 1220, 1000, 50);
    p.periodo(2, 2025, 1, 12.5);
    const Risultato_provvigioni r = Calcola_provvigioni(p.richiesta(3), p.tabelle());
    ASSERT_EQ(r.agenti.size(), 2u);
    const Agente_provvigioni *v = agente(r, 2);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->ndoc, 0);
    EXPECT_DOUBLE_EQ(v->tpro, 0);
    EXPECT_DOUBLE_EQ(v->trpr, 12.5);
    EXPECT_DOUBLE_EQ(v->tgen, 12.5);
    EXPECT_DOUBLE_EQ(v->tg_prn, 12.5);
    EXPECT_DOUBLE_EQ(v->tres, 12.5);
    ASSERT_GE(v->primo_documento, 0);
    EXPECT_DOUBLE_EQ(r.documenti[size_t(v->primo_documento)].t_trpr, 12.5);
    EXPECT_DOUBLE_EQ(r.totali.precedente, 12.5);

    const Risultato_provvigioni s = Calcola_provvigioni(p.richiesta(3, false), p.tabelle());
    EXPECT_EQ(s.agenti.size(), 1u);
    EXPECT_DOUBLE_EQ(s.agenti[0].tgen, 0);
}

TEST(CalcoloProvvigioni, RefusalsBeforeAnyQuery)
{
    Provvigioni_prova p;
    Richiesta_provvigioni r = p.richiesta(3);
    r.agenti = {QStringLiteral("ZETA"), QStringLiteral("ZZZ"), true};
    EXPECT_EQ(Calcola_provvigioni(r, p.tabelle()).messaggio,
              QStringLiteral("ATTENZIONE ! Nessun Agente considerato con la selezione impostata."));
    // An inactive agent is left out with "Attivi" only.
    p.agenti.Go(1);
    p.agenti.ReplaceDouble("ATTIVO", 1);
    p.agenti.Commit();
    p.documento(1, 10, QDate(2025, 3, 5), "F", 1220, 1000, 50);
    r = p.richiesta(3, false);
    EXPECT_EQ(Calcola_provvigioni(r, p.tabelle()).messaggio,
              QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
    r.agenti.solo_attivi = false;
    EXPECT_EQ(Calcola_provvigioni(r, p.tabelle()).agenti.size(), 1u);
    // No causal counting in the turnover.
    for (p.causamag.GoTop(); !p.causamag.Eof(); p.causamag.Skip(1)) {
        p.causamag.ReplaceString("FATTURATO1", QString());
        p.causamag.ReplaceString("FATTURATO2", QString());
        p.causamag.Commit();
    }
    EXPECT_EQ(Calcola_provvigioni(r, p.tabelle()).messaggio,
              QStringLiteral("ATTENZIONE ! Nessuna Causale impostata su Fatturato per il calcolo Provvigioni."));
}

// Accrual mode from 2024: the invoices of both year folders, each counted
// once, the earlier year's with ANNOFAT 2; a sign typed with a quote is
// data, never text of the statement.
TEST(CalcoloProvvigioni, AccrualModeReadsTheEarlierYearOnce)
{
    Provvigioni_prova p;
    p.documento(1, 10, QDate(2025, 3, 5), "F", 1220, 1000, 50);
    p.documento(1, 90, QDate(2024, 11, 5), "F", 610, 500, 20, 1, true);
    Richiesta_provvigioni r = p.richiesta(0, false);
    r.opzioni.maturato = true;
    r.opzioni.anno_inizio = 2024;
    const Risultato_provvigioni m = Calcola_provvigioni(r, p.tabelle());
    ASSERT_EQ(m.esito, Risultato_provvigioni::Esito::Fatto) << m.messaggio.toStdString();
    ASSERT_EQ(m.documenti.size(), 2u);
    EXPECT_EQ(m.documenti[0].numero, 90);
    EXPECT_EQ(m.documenti[0].annofat, 2);
    EXPECT_EQ(m.documenti[1].annofat, 1);
    ASSERT_EQ(m.agenti.size(), 1u);
    EXPECT_DOUBLE_EQ(m.agenti[0].tpro, 70);
    // Accrual from 2025 reads the working year only.
    r.opzioni.anno_inizio = 2025;
    EXPECT_EQ(Calcola_provvigioni(r, p.tabelle()).documenti.size(), 1u);
    r.opzioni.anno_inizio = 2024;
    r.sigla = QStringLiteral("A') OR (1=1");
    EXPECT_EQ(Calcola_provvigioni(r, p.tabelle()).messaggio,
              QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
}

// Bands 1: 0-10.000 at 1 %, 2: 10.000-20.000 at 2 %.
TEST(ScaglioniProvvigioni, SplitOfTheBandExample)
{
    Riga_scaglioni b;
    b.inizio = {0, 10000, 0, 0, 0};
    b.fine = {10000, 20000, 0, 0, 0};
    b.percentuale = {1, 2, 0, 0, 0};
    Progressivo_scaglioni pr;
    pr.Inizia();
    const auto primo = pr.Documento(b, 9000);
    EXPECT_EQ(primo.oksca, 1); // into band 1
    EXPECT_DOUBLE_EQ(primo.supplemento.procal, 90);
    const auto f = pr.Documento(b, 3000);
    EXPECT_DOUBLE_EQ(f.progressivo, 12000);
    EXPECT_DOUBLE_EQ(f.supplemento.parti[0], 1000);
    EXPECT_DOUBLE_EQ(f.supplemento.parti[1], 2000);
    EXPECT_DOUBLE_EQ(f.supplemento.fatcal, 3000);
    EXPECT_DOUBLE_EQ(f.supplemento.procal, 50);
    EXPECT_NEAR(f.supplemento.percal, 1.6667, 0.0001);
    EXPECT_EQ(f.oksca, 1);
    const auto n = pr.Documento(b, -3000);
    EXPECT_DOUBLE_EQ(n.progressivo, 9000);
    EXPECT_DOUBLE_EQ(n.supplemento.parti[0], -1000);
    EXPECT_DOUBLE_EQ(n.supplemento.parti[1], -2000);
    EXPECT_DOUBLE_EQ(n.supplemento.fatcal, -3000);
    EXPECT_DOUBLE_EQ(n.supplemento.procal, -50);
    // Negated with its negative base, as a credit note's own rate.
    EXPECT_NEAR(n.supplemento.percal, -1.6667, 0.0001);
    EXPECT_EQ(n.oksca, 2);
    // Back into band 1 whose mark was set again: a further step inside it
    // marks nothing.
    EXPECT_EQ(pr.Documento(b, 100).oksca, 0);
}

TEST(ScaglioniProvvigioni, EdgesOfTheSplit)
{
    struct Caso
    {
        const char *nome;
        std::array<double, 5> inizio, fine, perc;
        double l, h, t;
        double fatcal, procal;
    };
    const Caso casi[] = {
        {"untouched row", {}, {}, {}, 0, 5000, 5000, 0, 0},
        {"wholly below the first band", {5000}, {10000}, {1}, 0, 3000, 3000, 0, 0},
        {"crossing the first band's start", {5000}, {10000}, {1}, 3000, 7000, 4000, 2000, 20},
        {"starting at the end of band 1", {0, 10000}, {10000, 20000}, {1, 2}, 10000, 11000, 1000, 1000, 20},
        {"starting in the gap", {0, 12000}, {10000, 20000}, {1, 2}, 11000, 13000, 2000, 1000, 20},
        {"crossing the gap", {0, 12000}, {10000, 20000}, {1, 2}, 9000, 13000, 4000, 4000, 70},
        {"beyond the last band", {0}, {1000}, {10}, 500, 2500, 2000, 500, 50},
        {"credit note crossing", {0, 10000}, {10000, 20000}, {1, 2}, 9500, 10500, -1000, -1000, -15},
        {"band without percentage", {0}, {10000}, {0}, 0, 1000, 1000, 1000, 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Riga_scaglioni b;
        b.inizio = c.inizio;
        b.fine = c.fine;
        b.percentuale = c.perc;
        const Supplemento_documento s = Dividi_scaglioni(b, c.l, c.h, c.t);
        EXPECT_DOUBLE_EQ(s.fatcal, c.fatcal);
        EXPECT_DOUBLE_EQ(s.procal, c.procal);
        if (s.procal == 0) {
            EXPECT_DOUBLE_EQ(s.percal, 0);
        }
    }
}

// The bands through the computation: the running turnover of each agent and
// price list starts with the year's first invoice (January only moves it),
// every price list has its own row and name, the supplement is added to the
// row's commission totals; with one row for all the price lists the agent's
// turnover runs over every invoice. Row 1 "BASE": 0-10.000 at 1 %,
// 10.000-20.000 at 2 %; row 2 "EXTRA": 0-1.000 at 10 %.
TEST(ScaglioniProvvigioni, BandsInTheMonthlyStatement)
{
    Provvigioni_prova p;
    QTemporaryDir cartella;
    Tabella s;
    ASSERT_TRUE(Apri_scaglioni(s, cartella.path()));
    auto banda = [&s](int listino, const char *nome, std::initializer_list<std::array<double, 3>> bande) {
        s.Go(Record_scaglioni(s, listino));
        s.ReplaceString("NOME", QString::fromLatin1(nome));
        int k = 0;
        for (const auto &[ini, fin, perc] : bande) {
            const std::string n = std::to_string(++k);
            s.ReplaceDouble("FAT_INI_" + n, ini);
            s.ReplaceDouble("FAT_FIN_" + n, fin);
            s.ReplaceDouble("SUPPRO_" + n, perc);
        }
        s.Commit();
    };
    banda(1, "BASE", {{0, 10000, 1}, {10000, 20000, 2}});
    banda(2, "EXTRA", {{0, 1000, 10}});
    p.documento(1, 5, QDate(2025, 1, 10), "F", 10980, 9000, 90);
    p.documento(1, 10, QDate(2025, 3, 5), "F", 3660, 3000, 30);
    p.documento(1, 11, QDate(2025, 3, 8), "F", 610, 500, 5, 1, false, 2);
    p.documento(1, 12, QDate(2025, 3, 10), "N", 3660, 3000, 30);
    Tabelle_provvigioni t = p.tabelle();
    t.s_suppro = &s;

    struct Atteso
    {
        int numero;
        double fatpro, fatcal, procal;
        int oksca;
        const char *dlistino;
        double proxnc, proxft, proxtot;
    };
    auto verifica = [](const Risultato_provvigioni &r, std::initializer_list<Atteso> attesi) {
        ASSERT_EQ(r.esito, Risultato_provvigioni::Esito::Fatto) << r.messaggio.toStdString();
        ASSERT_EQ(r.documenti.size(), attesi.size());
        for (const Atteso &a : attesi) {
            SCOPED_TRACE(a.numero);
            const auto d = std::find_if(r.documenti.begin(), r.documenti.end(),
                                        [&a](const Documento_provvigione &x) { return x.numero == a.numero; });
            ASSERT_NE(d, r.documenti.end());
            EXPECT_DOUBLE_EQ(d->fatpro, a.fatpro);
            EXPECT_DOUBLE_EQ(d->fatcal, a.fatcal);
            EXPECT_DOUBLE_EQ(d->procal, a.procal);
            EXPECT_EQ(d->oksca, a.oksca);
            EXPECT_EQ(d->dlistino, QString::fromLatin1(a.dlistino));
            EXPECT_DOUBLE_EQ(d->proxnc, a.proxnc);
            EXPECT_DOUBLE_EQ(d->proxft, a.proxft);
            EXPECT_DOUBLE_EQ(d->proxtot, a.proxtot);
        }
    };

    Richiesta_provvigioni r = p.richiesta(3, false);
    r.opzioni.supplemento = true;
    // List 1: 9.000 in January, then 9.000-12.000 (1.000 at 1 % + 2.000 at
    // 2 % = 50) entering band 2, and the credit note back over the same
    // span; list 2: 0-500 at 10 % = 50 entering its band 1.
    verifica(Calcola_provvigioni(r, t), {{10, 12000, 3000, 50, 1, "01 - BASE", 0, 80, 80},
                                         {11, 500, 500, 50, 1, "02 - EXTRA", 0, 55, 55},
                                         {12, 9000, -3000, -50, 2, "01 - BASE", 80, 0, -80}});
    // One row for all: invoice 11 goes 12.000-12.500 at 2 % = 10; the credit
    // note 9.500-12.500: 500 at 1 % + 2.500 at 2 % = 55, negated.
    r.opzioni.solo_uno = true;
    verifica(Calcola_provvigioni(r, t), {{10, 12000, 3000, 50, 1, "", 0, 80, 80},
                                         {11, 12500, 500, 10, 0, "", 0, 15, 15},
                                         {12, 9500, -3000, -55, 2, "", 85, 0, -85}});
}
