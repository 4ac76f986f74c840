// The accrued commissions per instalment: the kinds and their columns, the
// agent's totals counting each document once, the list kinds, and the
// payment skipping an instalment another workstation paid meanwhile.

#include "lib/provvigioni/maturato_provvigioni.h"

#include "tests/lib/provvigioni/provvigioni_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vorn;
using namespace vorn::test;

namespace {

// Holds one agent's instalments in four rows. Their record numbers follow the order of the rata
// calls in the constructor: 1 and 2 are invoice 10, 3 is invoice 12, 4 is credit note 11. The
// payment test moves to records by these numbers, so a row put in between would make it check the
// wrong instalments.
struct Maturato_prova : Provvigioni_prova
{
    // maturato is the source table; agedet receives one row per selected instalment and agerap one
    // row of totals per agent.
    Tabella maturato, agedet, agerap;
    Maturato_prova()
    {
        apriTabella(maturato, QStringLiteral("MATURATO"));
        // Invoice 10: 1.220,00, commission 50,00 on 1.000,00 (5 %), two
        // instalments of 25,00, the first collected.
        rata(10, QDate(2025, 3, 5), 1, 1220, 50, 1000, 610, 25, "", "", QDate(2025, 3, 20), QDate(2025, 3, 31));
        // The instalment still to accrue carries the "*" and has no collection date, so its
        // expected DATAORD is the due date, 30.04.2025.
        rata(10, QDate(2025, 3, 5), 2, 1220, 50, 1000, 610, 25, "*", "", {}, QDate(2025, 4, 30));
        // Invoice 12: 366,00, 12,00 on 300,00 (4 %), paid to the agent.
        rata(12, QDate(2025, 3, 15), 1, 366, 12, 300, 366, 12, "", "S", QDate(2025, 3, 16), QDate(2025, 3, 15),
             QDate(2025, 3, 31));
        // Credit note 11: -244,00, -10,00 on -200,00 (5 %), accrued.
        rata(11, QDate(2025, 3, 10), 1, -244, -10, -200, -244, -10, "", "", QDate(2025, 3, 10), QDate(2025, 3, 10));
        // EXPECT and not ASSERT, because a fatal gtest assertion returns from the function and
        // cannot be used in a constructor. A failure here is recorded but the test goes on.
        EXPECT_TRUE(Apri_lavori_maturato(maturato, {&agedet, &agerap}, 1));
    }
    // fattura, prov and mera are totals of the whole document and are repeated on each of its
    // instalments; importo and quota belong to the single instalment. Invoice 10 thus has 50 as
    // prov on both rows and 25 as quota on each.
    uint32_t rata(int numero, const QDate &data, int n, double fattura, double prov, double mera, double importo,
                  double quota, const char *stampare, const char *pagata, const QDate &incasso, const QDate &scadenza,
                  const QDate &datapag = {})
    {
        return aggiungi(maturato, {{"AGENTE", 1},
                                   {"NUMERO", numero},
                                   {"DATA", data},
                                   {"CAUSAM", 1},
                                   {"MMCC_CLI", 1},
                                   {"SSSS_CLI", 7},
                                   {"N_RATA", n},
                                   {"SCADENZA", scadenza},
                                   {"TIPOSCAD", 2},
                                   {"INCASSO", incasso},
                                   {"T_FATTURA", fattura},
                                   {"T_PROV", prov},
                                   {"T_MERA", mera},
                                   {"T_RATA", importo},
                                   {"T_PROVRATA", quota},
                                   {"STAMPARE", QString::fromLatin1(stampare)},
                                   {"PAGATA", QString::fromLatin1(pagata)},
                                   {"DATAPAG", datapag}});
    }
    // Hides the base's richiesta(int, bool): on this fixture the argument is the list kind, not
    // the month. The date windows and payment kind stay at their defaults until a test sets them.
    Richiesta_maturato richiesta(int tipo)
    {
        Richiesta_maturato r;
        r.agenti = {QStringLiteral("BIANCHI MARCO"), QStringLiteral("VERDI LUCA"), true};
        r.tipo_lista = tipo;
        r.ordine = 1;
        return r;
    }
};

} // namespace

TEST(MaturatoProvvigioni, KindsColumnsAndAgentTotals)
{
    Maturato_prova p;
    QString errore;
    // The result is the number of instalments listed, or -1 with the text in errore when nothing
    // matches.
    ASSERT_EQ(Seleziona_maturato(p.richiesta(0), {&p.agedet, &p.agerap}, errore), 4) << errore.toStdString();
    // By date and number: 10/1, 10/2, 11, 12.
    struct Riga
    {
        int numero;
        const char *tipo;
        double mat, dma, pag;
        QDate ord;
    };
    // The rows follow the document date, not DATAORD: 10/2 with 30.04 comes before 11 with 10.03.
    // For 10/1 DATAORD is the collection date, 20.03, and not the due date, 31.03. The paid 12
    // expects 15.03, which is neither its collection, 16.03, nor its payment, 31.03.
    const Riga attese[] = {{10, "MATURATE", 25, 0, 0, QDate(2025, 3, 20)},
                           {10, "DA MATURARE", 0, 25, 0, QDate(2025, 4, 30)},
                           {11, "MATURATE", -10, 0, 0, QDate(2025, 3, 10)},
                           {12, "PAGATE", 0, 0, 12, QDate(2025, 3, 15)}};
    p.agedet.GoTop();
    for (const Riga &r : attese) {
        SCOPED_TRACE(r.numero);
        ASSERT_FALSE(p.agedet.Eof());
        EXPECT_EQ(p.agedet.GetLong("NUMERO"), r.numero);
        EXPECT_EQ(p.agedet.GetTrimString("TIPO"), QString::fromLatin1(r.tipo));
        // The quota lands in just one of the three columns, the one that matches TIPO, and the
        // other two stay at zero. A credit note keeps its minus sign.
        EXPECT_DOUBLE_EQ(p.agedet.GetDouble("IMPMAT"), r.mat);
        EXPECT_DOUBLE_EQ(p.agedet.GetDouble("IMPDMA"), r.dma);
        EXPECT_DOUBLE_EQ(p.agedet.GetDouble("IMPPAG"), r.pag);
        EXPECT_EQ(p.agedet.GetDate("DATAORD"), r.ord);
        EXPECT_EQ(p.agedet.GetTrimString("RAG_SOC"), QStringLiteral("ROSSI SPA"));
        p.agedet.Skip(1);
    }
    // Invoice 10 once: 1.220,00 + 366,00 - 244,00; 50,00 + 12,00 - 10,00;
    // (5 + 4 + 5) / 3 %.
    p.agerap.GoTop();
    // VERDI LUCA is inside the requested range but has no instalment, so he gets no totals row.
    ASSERT_EQ(p.agerap.RecCount(), 1u);
    EXPECT_EQ(p.agerap.GetTrimString("NOMINATIVO"), QStringLiteral("BIANCHI MARCO"));
    EXPECT_EQ(p.agerap.GetTrimString("EMAIL"), QStringLiteral("marco.bianchi@example.com"));
    // Counting invoice 10 once per instalment would give 2.562,00 here and 102,00 for the
    // commissions.
    EXPECT_DOUBLE_EQ(p.agerap.GetDouble("TFAT"), 1342);
    EXPECT_DOUBLE_EQ(p.agerap.GetDouble("TPRO"), 52);
    // A plain mean of the documents' rates. Weighting by goods would give 52 / 1.100 = 4,7273 %,
    // and taking invoice 10 twice would give 4,75 %.
    EXPECT_NEAR(p.agerap.GetDouble("PESOPRO"), 4.6667, 0.0001);
    // 25,00 of the first instalment less 10,00 of the credit note.
    EXPECT_DOUBLE_EQ(p.agerap.GetDouble("TMAT"), 15);
    EXPECT_DOUBLE_EQ(p.agerap.GetDouble("TDMA"), 25);
    EXPECT_DOUBLE_EQ(p.agerap.GetDouble("TPAG"), 12);

    struct Caso
    {
        int tipo, righe;
    };
    // Kind 1 lists the two accrued rows, 10/1 and 11, and kind 4 the paid invoice 12. Just the
    // number of rows is checked here.
    for (const Caso c : {Caso{1, 2}, Caso{2, 1}, Caso{3, 3}, Caso{4, 1}}) {
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(Seleziona_maturato(p.richiesta(c.tipo), {&p.agedet, &p.agerap}, errore), c.righe);
    }
    // Paid between 01.04.2025 and the end: none.
    Richiesta_maturato r = p.richiesta(4);
    // The only paid instalment has 31.03.2025 as payment date, one day before the window opens.
    r.pagata_dal = QDate(2025, 4, 1);
    EXPECT_EQ(Seleziona_maturato(r, {&p.agedet, &p.agerap}, errore), -1);
    EXPECT_EQ(errore, QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
}

// The two accrued instalments paid on 02.04.2025, the credit note's paid
// meanwhile on 01.04.2025 by another workstation: it is skipped and keeps
// its date.
TEST(MaturatoProvvigioni, PaymentSkipsAnInstalmentAlreadyPaid)
{
    Maturato_prova p;
    QString errore;
    Richiesta_maturato r = p.richiesta(1);
    r.pagamento = true;
    ASSERT_EQ(Seleziona_maturato(r, {&p.agedet, &p.agerap}, errore), 2);
    // With pagamento set the accrued total is zero, although the two listed rows add up to 15,00.
    EXPECT_DOUBLE_EQ(p.agerap.GetDouble("TMAT"), 0);
    std::vector<Rata_da_pagare> rate;
    // The instalments are copied out of agedet first, because Paga_maturato works on this list and
    // not on the work table.
    for (p.agedet.GoTop(); !p.agedet.Eof(); p.agedet.Skip(1))
        rate.push_back({uint32_t(p.agedet.GetLong("PUNTA")), p.agedet.GetInteger("AGENTE"),
                        int(p.agedet.GetLong("NUMERO")), p.agedet.GetInteger("N_RATA"), p.agedet.GetDate("DATA")});
    ASSERT_EQ(rate.size(), 2u);
    // A second handle on the same table plays the other workstation. It writes after the selection
    // and before the payment, so the list still holds an instalment that is no longer unpaid.
    Tabella altra;
    apriTabella(altra, QStringLiteral("MATURATO"));
    altra.Go(4);
    altra.ReplaceString("PAGATA", QStringLiteral("S"));
    altra.ReplaceDate("DATAPAG", QDate(2025, 4, 1));
    altra.Commit();
    // The payment date differs from the other workstation's, so DATAPAG tells afterwards who paid
    // each row.
    const Esito_pagamento_maturato e = Paga_maturato(p.maturato, rate, QDate(2025, 4, 2));
    EXPECT_EQ(e.pagate, 1);
    ASSERT_EQ(e.saltate.size(), 1);
    EXPECT_EQ(e.saltate[0], QStringLiteral("Documento n° 11 del 10.03.2025 rata 1"));
    p.maturato.Refresh();
    p.maturato.Go(1);
    EXPECT_EQ(p.maturato.GetTrimString("PAGATA"), QStringLiteral("S"));
    EXPECT_EQ(p.maturato.GetDate("DATAPAG"), QDate(2025, 4, 2));
    p.maturato.Go(4);
    EXPECT_EQ(p.maturato.GetDate("DATAPAG"), QDate(2025, 4, 1));
    // Record 2 is the second instalment of invoice 10, not accrued and so not in the list. It must
    // stay unpaid even though the first instalment of the same invoice was paid.
    p.maturato.Go(2);
    EXPECT_TRUE(p.maturato.GetTrimString("PAGATA").isEmpty());
}

// The selection's filters on a table of cases: the windows with one end
// (an empty date kept by the last end only), the payment kinds with unpaid
// instalments, an agent missing from AGENTI never listed, a customer missing
// listed with an empty name, the inactive agent by "Attivi" and "Tutti".
TEST(MaturatoProvvigioni, WindowsPaymentKindsAndAgents)
{
    Maturato_prova p;
    // Unlike the fixture's rata, this one varies agent, customer, payment kind and INSOLUTO, and
    // leaves STAMPARE, PAGATA and INCASSO unset.
    auto rata = [&p](int agente, int numero, const QDate &data, const QDate &scadenza, int tiposcad,
                     const char *insoluto, int mmcc) {
        aggiungi(p.maturato, {{"AGENTE", agente},
                              {"NUMERO", numero},
                              {"DATA", data},
                              {"CAUSAM", 1},
                              {"MMCC_CLI", mmcc},
                              {"SSSS_CLI", mmcc == 1 ? 7 : 5},
                              {"N_RATA", 1},
                              {"SCADENZA", scadenza},
                              {"TIPOSCAD", tiposcad},
                              {"INSOLUTO", QString::fromLatin1(insoluto)},
                              {"T_FATTURA", 100},
                              {"T_PROVRATA", 5}});
    };
    // The fixture's 10 (twice), 11 and 12: kind 2, paid by the customer.
    rata(1, 20, {}, QDate(2025, 5, 31), 3, "S", 1);                 // no date, unpaid bank receipt
    rata(1, 21, QDate(2025, 3, 20), {}, 3, "", 1);                  // no due date, bank receipt
    rata(9, 22, QDate(2025, 3, 20), QDate(2025, 3, 25), 2, "", 1);  // agent 9 is not in AGENTI
    // The lower case "s" counts as unpaid just like the "S" of 20: the "unpaid" case expects both.
    rata(2, 23, QDate(2025, 3, 21), QDate(2025, 3, 25), 2, "s", 5); // customer 5/5 is missing
    struct Caso
    {
        const char *nome;
        QDate dal, al, sdal, sal;
        int tiposcad;
        bool attivi;
        std::vector<int> numeri;
    };
    // A null QDate leaves that end of a window open.
    const QDate nessuna;
    // Both ends of a window are included: 12 of 15.03 passes "up to 15.03" and 11 of 10.03 passes
    // "from 10.03". Payment kind 11 picks the unpaid rows whatever their TIPOSCAD. Kind 3 leaves
    // out the unpaid 20, while kind 2 keeps the unpaid 23. Row 22 appears in no case.
    const Caso casi[] = {
        {"all", nessuna, nessuna, nessuna, nessuna, 0, false, {10, 10, 11, 12, 20, 21, 23}},
        {"up to 15.03", nessuna, QDate(2025, 3, 15), nessuna, nessuna, 0, false, {10, 10, 11, 12, 20}},
        {"from 10.03", QDate(2025, 3, 10), nessuna, nessuna, nessuna, 0, false, {11, 12, 21, 23}},
        {"March", QDate(2025, 3, 1), QDate(2025, 3, 31), nessuna, nessuna, 0, false, {10, 10, 11, 12, 21, 23}},
        {"due up to 31.03", nessuna, nessuna, nessuna, QDate(2025, 3, 31), 0, false, {10, 11, 12, 21, 23}},
        {"due from 01.04", nessuna, nessuna, QDate(2025, 4, 1), nessuna, 0, false, {10, 20}},
        {"bank receipts", nessuna, nessuna, nessuna, nessuna, 3, false, {21}},
        {"unpaid", nessuna, nessuna, nessuna, nessuna, 11, false, {20, 23}},
        {"direct remittance", nessuna, nessuna, nessuna, nessuna, 2, false, {10, 10, 11, 12, 23}},
        {"active agents", nessuna, nessuna, nessuna, nessuna, 0, true, {10, 10, 11, 12, 20, 21}},
    };
    // ATTIVO at 1 marks the agent as inactive, despite the field's name. Record 2 is VERDI LUCA,
    // so only 23 depends on it, and it drops out just in the last case.
    modifica(p.agenti, 2, {{"ATTIVO", 1}});
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Richiesta_maturato r = p.richiesta(0);
        r.agenti.solo_attivi = c.attivi;
        r.dal = c.dal;
        r.al = c.al;
        r.scadenza_dal = c.sdal;
        r.scadenza_al = c.sal;
        r.tipo_scadenze = c.tiposcad;
        QString errore;
        // The work tables are reused from case to case, so each selection has to replace the rows
        // of the one before. The loop below reads agedet whole and would find leftovers.
        ASSERT_EQ(Seleziona_maturato(r, {&p.agedet, &p.agerap}, errore), int(c.numeri.size())) << errore.toStdString();
        std::vector<int> numeri;
        for (p.agedet.GoTop(); !p.agedet.Eof(); p.agedet.Skip(1)) {
            numeri.push_back(int(p.agedet.GetLong("NUMERO")));
            if (numeri.back() == 23) {
                EXPECT_EQ(p.agedet.GetTrimString("RAG_SOC"), QString());
            }
        }
        // The list comes in date order while the cases give ascending numbers, so sorting compares
        // which rows were chosen and not their order. Duplicates stay, so 10 must appear once per
        // selected instalment.
        std::sort(numeri.begin(), numeri.end());
        EXPECT_EQ(numeri, c.numeri);
    }
}
