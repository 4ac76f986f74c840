/*
 * Runs the account searches and the account-list opener against small tables whose contents and
 * record numbers are fixed before each test. TAB_AUT supplies the customer and supplier ledgers,
 * and these, with the requested kind, decide whether a code is sought among customers, suppliers
 * or the chart of accounts. The list itself is replaced by a hook that notes the parameters it
 * receives and returns a record number. Tests that move a table also check where it stands
 * afterwards. The refusal texts for a code are tested without any table.
 */
#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/ganci.h"
#include "lib/liste/conti.h"
#include "platform/ui/scripted_services.h"
#include "tests/support/scegli_conto.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

class Conti : public ::testing::Test
{
protected:
    // Append order matters: the tests name rows by record number, so ROSSI is CLIENTI record 1,
    // and MERCI is PIACON record 3. A row inserted in the middle would shift those expectations.
    void SetUp() override
    {
        apriTabella(piacon, QStringLiteral("PIACON"));
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        apriTabella(fornitor, QStringLiteral("FORNITOR"));
        apriTabella(tab_aut, QStringLiteral("TAB_AUT"));
        // Ledger 4101 for customers in the third slot, 4201 for suppliers.
        aggiungi(tab_aut, {{"AU_MCC3", 4101}, {"AU_MCF1", 4201}});
        // The trailing blanks are deliberate: the searches are expected to return "ROSSI SRL"
        // without them.
        aggiungi(clienti, {{"MMCC", 4101}, {"SSSS", 12}, {"RAG_SOC", "ROSSI SRL  "}});
        // Ledger 5000 is absent from TAB_AUT, so this customer can be reached only by a search
        // that does not consult the ledgers.
        aggiungi(clienti, {{"MMCC", 5000}, {"SSSS", 1}, {"RAG_SOC", "FUORI MASTRO"}});
        aggiungi(fornitor, {{"MMCC", 4201}, {"SSSS", 7}, {"RAG_SOC", "BIANCHI SPA"}});
        aggiungi(piacon, {{"PC_MMCC", 6000}, {"PC_SSSS", 0}, {"PC_DESCRIZ", "COSTI"}, {"PC_TIPOCON", 2}});
        aggiungi(piacon, {{"PC_MMCC", 6001}, {"PC_SSSS", 0}, {"PC_DESCRIZ", "ACQUISTI"}, {"PC_TIPOCON", 1}});
        aggiungi(piacon, {{"PC_MMCC", 6001}, {"PC_SSSS", 3}, {"PC_DESCRIZ", "MERCI"}});
        // Shares ledger 4101 with the customers but has SSSS 0, which lets a test tell the ledger
        // account apart from a customer under it.
        aggiungi(piacon, {{"PC_MMCC", 4101}, {"PC_SSSS", 0}, {"PC_DESCRIZ", "CLIENTI ITALIA"}});
    }

    // Declared before the tables, so it is destroyed after them.
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella piacon, clienti, fornitor, tab_aut;
};

TEST_F(Conti, LedgerListsSkipEmptySlots)
{
    QString c, f;
    Mastri_clienti_fornitori(&tab_aut, c, f);
    EXPECT_EQ(c, QStringLiteral("4101|"));
    EXPECT_EQ(f, QStringLiteral("4201|"));
    EXPECT_TRUE(Mastro_in_lista(4101, c));
    // 410 is a prefix of 4101; a plain substring test on "4101|" would accept it wrongly.
    EXPECT_FALSE(Mastro_in_lista(410, c));
    // Without a table TAB_AUT is opened through the catalogue.
    Mastri_clienti_fornitori(nullptr, c, f);
    EXPECT_EQ(c, QStringLiteral("4101|"));
}

TEST_F(Conti, KindAndLedgerChooseTheTable)
{
    struct Caso
    {
        const char *tipo;
        int mmcc, ssss;
        const char *nome; // expected, "" = not found
        bool completi;
    };
    const Caso casi[] = {
        {"", 4101, 12, "ROSSI SRL", true},      // customer ledger
        {"", 4201, 7, "BIANCHI SPA", true},     // supplier ledger
        {"", 6001, 3, "MERCI", true},           // chart
        {"", 4101, 0, "CLIENTI ITALIA", false}, // ledger account itself: chart
        {"P", 1234, 0, "", true},               // incomplete code: nothing sought
        {"C", 5000, 1, "FUORI MASTRO", true},   // "C" does not read the ledgers
        {"F", 4101, 12, "", true},
        {"CF", 4201, 7, "BIANCHI SPA", true},
        {"XC", 4201, 7, "", true}, // names customers only: chart, no such row
        {"XC", 4101, 12, "ROSSI SRL", true},
        {"CF", 6001, 3, "", true}, // chart with customer fields: nothing
        {" p ", 6001, 3, "MERCI", true},
    };
    for (const Caso &c : casi) {
        // The name starts as "vecchio", so the rows expecting an empty name also prove that a
        // failed search clears the old one.
        Conto_cercato conto{.piacon = &piacon,
                            .clienti = &clienti,
                            .fornitor = &fornitor,
                            .tab_aut = &tab_aut,
                            .mmcc = c.mmcc,
                            .ssss = c.ssss,
                            .solo_completi = c.completi,
                            .tipo = QString::fromLatin1(c.tipo),
                            .nome = QStringLiteral("vecchio")};
        const int rec = Trova_conto(conto);
        SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.mmcc) + "/" + std::to_string(c.ssss));
        EXPECT_EQ(conto.nome, QString::fromLatin1(c.nome));
        // Record and name must agree: a positive record is expected exactly when the expected name
        // is not empty.
        EXPECT_EQ(rec > 0, *c.nome != 0);
    }
    EXPECT_TRUE(servizi.prompts.texts().isEmpty());
}

TEST_F(Conti, OwnTablesWhenNoneGivenAndCallerTableLeftOnFound)
{
    Conto_cercato proprie{.mmcc = 4101, .ssss = 12, .solo_completi = true};
    EXPECT_EQ(Trova_conto(proprie), 1);
    EXPECT_EQ(proprie.nome, QStringLiteral("ROSSI SRL"));
    Conto_cercato piano{.piacon = &piacon, .mmcc = 6001, .ssss = 3, .solo_completi = true, .tipo = QStringLiteral("P")};
    EXPECT_EQ(Trova_conto(piano), 3);
    EXPECT_EQ(piacon.RecNo(), 3u);
    // With rileggi off, a missing 6001/9 still gives 0. The position left behind is not fixed: the
    // table may be at the end or on some row whose PC_SSSS is not 9.
    Conto_cercato senza_rileggere{.piacon = &piacon,
                                  .mmcc = 6001,
                                  .ssss = 9,
                                  .solo_completi = true,
                                  .tipo = QStringLiteral("P"),
                                  .rileggi = false};
    EXPECT_EQ(Trova_conto(senza_rileggere), 0);
    EXPECT_TRUE(piacon.Eof() || piacon.GetInteger("PC_SSSS") != 9);
}

TEST_F(Conti, AccountTypeKeepsOrderAndRecord)
{
    // Order 2 and record 3 are an arbitrary starting position that the three lookups below,
    // including the failed one, must leave intact.
    piacon.SetOrder(2);
    piacon.Go(3);
    // 6001 has two rows; the type 1 is stored on the one with PC_SSSS 0, not on MERCI.
    EXPECT_EQ(Tipo_conto(piacon, 6001), 1);
    EXPECT_EQ(Tipo_conto(piacon, 6000), 2);
    EXPECT_EQ(Tipo_conto(piacon, 7000), -1);
    EXPECT_EQ(piacon.IndexOrd(), 2);
    EXPECT_EQ(piacon.RecNo(), 3u);
}

} // namespace

namespace {

TEST(RifiutoCodiceContabile, ModesAndLevels)
{
    struct Caso
    {
        int mmcc, ssss, modo;
        const char *inizio; // "" = chosen
    };
    // An empty result means the code is accepted. Mode 0 takes 4101/3 but neither 4101/0 nor
    // 4100/0; mode 2 also takes 4101/0 and still refuses 4100/0; modes 1 and -1 let 4100/0
    // through.
    const Caso casi[] = {
        {4100, 5, 1, "ATTENZIONE !\n\nNon è possibile selezionare il SottoConto"},
        {4100, 5, 0, "ATTENZIONE !\n\nNon è possibile selezionare il SottoConto"},
        {4101, 0, 0, "ATTENZIONE !\n\nE' possibile selezionare solo i SottoConti."},
        {4100, 0, 0, "ATTENZIONE !\n\nE' possibile selezionare solo i SottoConti."},
        {4101, 3, 0, ""},
        {4100, 0, 2, "ATTENZIONE !\n\nE' possibile selezionare solo i Conti o SottoConti."},
        {4101, 0, 2, ""},
        {4100, 0, 1, ""},
        {4100, 0, -1, ""},
    };
    for (const Caso &c : casi) {
        const QString r = Rifiuto_codice_contabile(c.mmcc, c.ssss, c.modo);
        if (*c.inizio)
            EXPECT_TRUE(r.startsWith(QString::fromUtf8(c.inizio))) << c.mmcc << "/" << c.ssss << " " << c.modo;
        else
            EXPECT_TRUE(r.isEmpty()) << r.toStdString();
    }
}

TEST_F(Conti, AccountsListOpenerPositionsAndRestores)
{
    Parametri_lista_codici visto;
    int scegli = 0;
    Ganci_lib().lista_codici_contabili = [&](Parametri_lista_codici &p) {
        // Copied before the hook changes p, so the checks on visto see what the opener handed
        // over, not what the hook made of it.
        visto = p;
        if (scegli == 0)
            return 0;
        // The opener must read the chosen record from the table left in corrente: record 3 is
        // looked up in the chart.
        p.corrente = p.piacon; // the user switched to the chart
        return scegli;
    };
    // Parks both tables on record 2, away from the rows the opener seeks, so that a missing
    // restore would show.
    piacon.Go(2);
    clienti.Go(2);
    int mmcc = 4101, ssss = 12;
    QString nome;
    // Kind "C": customers only; exact seek on order 1.
    EXPECT_EQ(Scegli_conto(piacon, clienti, fornitor, mmcc, ssss, nome, QStringLiteral("c")), 0);
    EXPECT_EQ(visto.corrente, &clienti);
    EXPECT_EQ(visto.record_iniziale, 1u);
    EXPECT_TRUE(visto.pulsante_clienti);
    EXPECT_FALSE(visto.pulsante_fornitori);
    EXPECT_FALSE(visto.pulsante_piano);
    EXPECT_EQ(visto.titolo, QStringLiteral(" Selezione Codice Contabile"));
    // Leaving the list without a choice clears the code passed in, rather than keeping 4101.
    EXPECT_EQ(mmcc, 0);
    EXPECT_EQ(clienti.RecNo(), 2u);

    // Chart, order 1 with SSSS 0: soft seek opens at the row of MMCC itself.
    mmcc = 6001;
    ssss = 0;
    scegli = 3;
    EXPECT_EQ(
        Scegli_conto(piacon, clienti, fornitor, mmcc, ssss, nome, QStringLiteral("P"), QStringLiteral("Conti"), 1), 3);
    EXPECT_EQ(visto.corrente, &piacon);
    EXPECT_EQ(visto.record_iniziale, 2u);
    EXPECT_EQ(visto.modo, 1);
    EXPECT_FALSE(visto.pulsante_clienti);
    EXPECT_EQ(mmcc, 6001);
    // SSSS went in as 0 and comes back as 3, because the code is taken from the chosen record 3
    // and not from the row 6001/0 where the list opened.
    EXPECT_EQ(ssss, 3);
    EXPECT_EQ(nome, QStringLiteral("MERCI"));
    EXPECT_EQ(piacon.RecNo(), 2u); // back where it stood
}

} // namespace
