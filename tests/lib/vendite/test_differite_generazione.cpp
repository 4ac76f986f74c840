// Deferred invoicing: the lines of one invoice built from its group of
// transport documents.

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/archivi/archivi.h"
#include "lib/vendite/differite_generazione.h"
#include "lib/vendite/differite_tabelle.h"
#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

using namespace vorn;
using namespace vorn::test;

namespace {

TEST(RiferimentiDdt, WrappedWithoutCuttingANumber)
{
    // The input is a run of numbers, each followed by "-". The dash that closes a line is dropped,
    // so neither a single line nor a broken one ends in a separator.
    EXPECT_EQ(Righe_riferimenti_ddt("12-15-"), (std::vector<QString>{"12-15"}));
    QString lunga;
    for (int i = 0; i < 15; ++i)
        lunga += "100000-";
    // Fifteen numbers of seven characters, dash included, make 105. Twelve take 84 and a
    // thirteenth would end at 91, past the limit of 90. The first line is therefore 84 less its
    // closing dash, 83, with 11 dashes left inside.
    const std::vector<QString> righe = Righe_riferimenti_ddt(lunga);
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].size(), 83); // twelve numbers: the last "-" within 90 characters
    EXPECT_EQ(righe[0].count(u'-'), 11);
    EXPECT_EQ(righe[1], "100000-100000-100000");
}

// One line of a transport document, as a test states it. The defaults describe a live article
// line, so a case names just what it varies. Designated initializers must follow the order of
// declaration, so moving a field breaks the tests that build a Linea.
struct Linea
{
    QString articolo, tipo = QStringLiteral("A");
    double qta = 0, prezzo = 0, sconto1 = 0, importo = 0;
    int eliminato = 0;
    QString um = QStringLiteral("PZ");
};

class RigheDifferite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Crea takes fatture, fatmov and bolmov, so the archive tables are opened before it runs.
        // If its ASSERT fails, GoogleTest skips the test body but still calls TearDown.
        for (auto [t, nome] : std::initializer_list<std::pair<Tabella *, const char *>>{{&fatture, "FATTURE"},
                                                                                        {&fatmov, "FATMOV"},
                                                                                        {&bolmov, "BOLMOV"},
                                                                                        {&bolle, "BOLLE"},
                                                                                        {&articoli, "ARTICOLI"},
                                                                                        {&mezzi, "MEZZI"},
                                                                                        {&listini, "LISTINI"}})
            apriTabella(*t, QString::fromLatin1(nome));
        ASSERT_TRUE(lavoro.Crea(fatture, fatmov, bolmov));
        // Article lines built by ddt point to this record. Its price 7 less 10 % gives the unit
        // price of 6,30 behind the LP_IMPORTO checks, and IMPPUNTO divides a line's amount to give
        // its points.
        art = aggiungi(articoli, {{"CODICE", "X"},
                                  {"DESC", "Tubo rame 12"},
                                  {"GRUPPO", "idr"},
                                  {"PREZZO_1", 7},
                                  {"SCONTO_1", 10},
                                  {"IMPPUNTO", 2}});
    }
    void TearDown() override { lavoro.Chiudi(); }

    // A transport document of the group: its selection row, its BOLLE record
    // and its lines as the selection copied them.
    uint32_t ddt(int numero, QDate data, int irb, const std::vector<Linea> &righe, const char *sigla = "",
                 bool selezione = true)
    {
        // The BOLLE record number is stored in PUNTA and returned, because it is what da_segnare
        // lists. The group itself is made of _BOLFTR record numbers, so the two must not be mixed
        // up.
        const uint32_t b = aggiungi(bolle, {{"NUMERO", numero}, {"DATA", data}, {"CODCAUSA", 1}, {"SIGLA", sigla}});
        const uint32_t r = aggiungi(*lavoro.bolftr, {{"NUMERO", numero},
                                                     {"DATA", data},
                                                     {"CODCAUSA", 1},
                                                     {"CLIENTE", "Rossi 0100-0001"},
                                                     {"FATTURA", 1},
                                                     {"IRB", irb},
                                                     {"PUNTA", int(b)}});
        lavoro.bolftr->Go(r);
        lavoro.bolftr->ReplaceLogical("SELEZIONE", selezione);
        lavoro.bolftr->Commit();
        // RECART links to the article just for type A with a code that does not start with a dot:
        // X gets art, while .1 or .3 gets 0.
        for (const Linea &l : righe)
            aggiungi(*lavoro.bolmov, {{"NUMERO", numero},
                                      {"DATA", data},
                                      {"CODCAUSA", 1},
                                      {"TIPO", l.tipo},
                                      {"ARTICOLO", l.articolo},
                                      {"UM", l.um},
                                      {"IVA", "22"},
                                      {"QTA", l.qta},
                                      {"PREZZO", l.prezzo},
                                      {"SCONTO1", l.sconto1},
                                      {"IMPORTO", l.importo},
                                      {"RECART", l.tipo == "A" && !l.articolo.startsWith('.') ? int(art) : 0},
                                      {"ELIMINATO", l.eliminato}});
        // An unticked document joins the group too, which leaves it to the line generation to skip
        // it.
        gruppo.push_back(r);
        return b;
    }
    bool genera(bool sigla = false)
    {
        Righe_differite r{.lavoro = lavoro,
                          .bolle = bolle,
                          .articoli = articoli,
                          .mezzi = mezzi,
                          .listini = listini,
                          .riporto_sigla = sigla};
        // da_segnare is emptied so that each run is judged by its own marks. gruppo is kept, so a
        // second call works through the same documents again.
        da_segnare.clear();
        return Righe_fattura_differita(r, gruppo, da_segnare);
    }
    // The invoice lines: code, description, quantity, price, amount, N_BOL.
    QStringList righe()
    {
        QStringList out;
        Tabella &f = *lavoro.fatmov;
        for (f.GoTop(); !f.Eof(); f.Skip())
            out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                       .arg(f.GetTrimString("ARTICOLO"), f.GetTrimString("DESC"))
                       .arg(f.GetDouble("QTA"))
                       .arg(f.GetDouble("PREZZO"))
                       .arg(f.GetDouble("IMPORTO"))
                       .arg(f.GetLong("N_BOL"));
        return out;
    }

    AreaDiLavoro area;
    Tabella fatture, fatmov, bolmov, bolle, articoli, mezzi, listini;
    Tabelle_differite lavoro;
    uint32_t art = 0;
    std::vector<uint32_t> gruppo, da_segnare;
};

TEST_F(RigheDifferite, OneReferenceLinePerDocumentChargesAndStampsLeftOut)
{
    // The stored amount 99 does not match price and discount, so the expected 18 can come only
    // from recomputing. Lines .4 and .8 and the line with ELIMINATO set must not reach the
    // invoice, which leaves the reference line, X and .1.
    const uint32_t b = ddt(125, QDate(2024, 2, 3), 0,
                           {Linea{.articolo = "X", .qta = 2, .prezzo = 10, .sconto1 = 10, .importo = 99},
                            Linea{.articolo = ".1", .tipo = "V", .qta = 1, .prezzo = 15, .importo = 15},
                            Linea{.articolo = ".4", .tipo = "V", .qta = 1, .prezzo = 2, .importo = 2},
                            Linea{.articolo = ".8", .tipo = "V", .qta = 1, .prezzo = 2, .importo = 2},
                            Linea{.articolo = "X", .qta = 5, .prezzo = 10, .importo = 50, .eliminato = 1}},
                           "A");
    ASSERT_TRUE(genera());
    // 2 x 10,00 less 10 % = 18,00, recomputed; the transport keeps its amount
    // with no price.
    EXPECT_EQ(righe(), (QStringList{".3|DDT N. 125 DEL 03.02.2024|0|0|0|0", "X||2|10|18|125", ".1||1|0|15|125"}));
    EXPECT_EQ(da_segnare, std::vector<uint32_t>{b});
    Tabella &f = *lavoro.fatmov;
    // Record 1 is the reference line, so the goods line is record 2. The article holds its group
    // as idr, and the invoice line has it in capitals.
    f.Go(2);
    EXPECT_EQ(f.GetDate("D_BOL"), QDate(2024, 2, 3));
    EXPECT_EQ(f.GetTrimString("GRUPPO"), "IDR");
    // Base list 1: 7,00 less the article's 10 %: 2 x 6,30 = 12,60; points 18 / 2.
    EXPECT_DOUBLE_EQ(f.GetDouble("LP_PREZZO"), 7);
    EXPECT_DOUBLE_EQ(f.GetDouble("LP_IMPORTO"), 12.6);
    EXPECT_DOUBLE_EQ(f.GetDouble("PUNTI"), 9);

    // The first entry must already show the sigla, so the lines of this second run have to replace
    // those of the first, not follow them.
    ASSERT_TRUE(genera(true));
    EXPECT_EQ(righe().front(), ".3|DDT N. 125 / A DEL 03.02.2024|0|0|0|0");
}

TEST_F(RigheDifferite, SummaryInvoiceMergesEqualLinesAndListsTheDocuments)
{
    // IRB 1 asks for the summary form. Lines agreeing in article and price merge: 2 + 2 pieces at
    // 5 become 4 for 20, while the piece at 6 stays apart. The nine pieces of document 17 would
    // raise the first line to 13 if its missing tick were ignored.
    ddt(12, QDate(2024, 2, 3), 1, {Linea{.articolo = "X", .qta = 2, .prezzo = 5, .importo = 10}});
    ddt(15, QDate(2024, 2, 5), 1, {Linea{.articolo = "X", .qta = 2, .prezzo = 5, .importo = 10}});
    ddt(16, QDate(2024, 2, 7), 1, {Linea{.articolo = "X", .qta = 1, .prezzo = 6, .importo = 6}});
    ddt(17, QDate(2024, 2, 8), 1, {Linea{.articolo = "X", .qta = 9, .prezzo = 5, .importo = 45}}, "", false);
    ASSERT_TRUE(genera());
    EXPECT_EQ(righe(),
              (QStringList{"X||4|5|20|0", "X||1|6|6|0", ".3|RIFERIMENTI N. DDT :|0|0|0|0", ".3|12-15-16|0|0|0|0"}));
    EXPECT_EQ(da_segnare.size(), 3u); // the unticked document stays free
    // A merged line comes from more than one document, so it carries no document date, just as its
    // N_BOL is 0.
    lavoro.fatmov->Go(1);
    EXPECT_DOUBLE_EQ(lavoro.fatmov->GetDouble("LP_IMPORTO"), 25.2); // 4 x 7,00 less 10 %
    EXPECT_TRUE(lavoro.fatmov->GetDate("D_BOL").isNull());
}

TEST_F(RigheDifferite, DocumentsWithoutGoodsAreMarkedButAddNothing)
{
    // A lone .3 line and a lone deleted line both leave nothing to invoice. The result is false
    // and no reference line is left behind, yet both BOLLE records are still listed for marking.
    const uint32_t a = ddt(20, QDate(2024, 3, 1), 0, {Linea{.articolo = ".3", .tipo = "V"}});
    const uint32_t b = ddt(21, QDate(2024, 3, 2), 0, {Linea{.articolo = "X", .qta = 1, .prezzo = 5, .eliminato = 1}});
    EXPECT_FALSE(genera());
    EXPECT_TRUE(righe().isEmpty());
    EXPECT_EQ(da_segnare, (std::vector<uint32_t>{a, b}));
}

TEST_F(RigheDifferite, GroupsFollowCustomerAndInvoiceNumber)
{
    Tabella &t = *lavoro.bolftr;
    // The first two rows differ in CHIAVE and in the case of CLIENTE but share a group: the
    // customer is compared without regard to case, and a new customer or FATTURA number starts the
    // next group.
    const uint32_t r1 = aggiungi(t, {{"CHIAVE", "A1"}, {"CLIENTE", "Rossi"}, {"FATTURA", 1}});
    const uint32_t r2 = aggiungi(t, {{"CHIAVE", "A2"}, {"CLIENTE", "ROSSI"}, {"FATTURA", 1}});
    const uint32_t r3 = aggiungi(t, {{"CHIAVE", "A3"}, {"CLIENTE", "Rossi"}, {"FATTURA", 2}});
    const uint32_t r4 = aggiungi(t, {{"CHIAVE", "B1"}, {"CLIENTE", "Verdi"}, {"FATTURA", 1}});
    EXPECT_EQ(Gruppi_fatture_differite(t), (std::vector<std::vector<uint32_t>>{{r1, r2}, {r3}, {r4}}));
}

} // namespace

namespace {

class NumeriDifferite : public RigheDifferite
{
protected:
    void SetUp() override
    {
        RigheDifferite::SetUp();
        apriTabella(causamag, QStringLiteral("CAUSAMAG"));
        // Causals are known by record position: 1 and 3 share counter 2, while 2 uses counter 1.
        // The tests rely on this order when they fill CODCAUSA and when they expect the name
        // Differita sede for causal 3.
        aggiungi(causamag, {{"DESC", "Fattura differita"}, {"TIPO", "R"}, {"CONTA_DC", 2}});
        aggiungi(causamag, {{"DESC", "Fattura immediata"}, {"TIPO", "F"}, {"CONTA_DC", 1}});
        aggiungi(causamag, {{"DESC", "Differita sede"}, {"TIPO", "R"}, {"CONTA_DC", 2}});
    }
    void TearDown() override
    {
        causamag.Close();
        RigheDifferite::TearDown();
    }
    void gruppi(int quanti)
    {
        Tabella &t = *lavoro.bolftr;
        for (int i = 1; i <= quanti; ++i) {
            // Each row has its own customer, so it forms a group by itself and needs one invoice
            // number: gruppi(3) asks for three.
            const uint32_t r = aggiungi(
                t,
                {{"CHIAVE", QStringLiteral("K%1").arg(i)}, {"CLIENTE", QStringLiteral("C%1").arg(i)}, {"FATTURA", 1}});
            t.Go(r);
            t.ReplaceLogical("SELEZIONE", true);
            t.Commit();
        }
    }
    // primo is the number before the first one assigned: verifica(10) with three groups checks 11,
    // 12 and 13. Recorded prompts are cleared first, so each check is judged by its own messages.
    bool verifica(int primo, std::function<bool()> abbandona = {})
    {
        servizi.prompts.calls.clear();
        Numeri_differite n{.bolftr = *lavoro.bolftr,
                           .fatture = fatture,
                           .causamag = causamag,
                           .causale = 1,
                           .contatore = 2,
                           .data = QDate(2025, 3, 31),
                           .primo = primo,
                           .abbandona = std::move(abbandona)};
        return Verifica_numeri_differite(n, Gruppi_fatture_differite(*lavoro.bolftr), nessuno);
    }

    ui::ScriptedServices servizi;
    Tabella causamag;
    bool nessuno = false;
};

TEST_F(NumeriDifferite, EveryNumberFreeInTheYearAndSeries)
{
    // The same numbers in another year, or under a causal of another series, do not stop the run.
    aggiungi(fatture, {{"NUMERO", 11}, {"DATA", QDate(2024, 5, 2)}, {"CODCAUSA", 1}, {"CONTADOC", 2}});
    aggiungi(fatture, {{"NUMERO", 12}, {"DATA", QDate(2025, 2, 2)}, {"CODCAUSA", 2}, {"CONTADOC", 1}});
    gruppi(3);
    EXPECT_TRUE(verifica(10));
    EXPECT_TRUE(servizi.prompts.calls.empty());

    // Number 13 taken this year by another causal of the same series.
    aggiungi(fatture, {{"NUMERO", 13}, {"DATA", QDate(2025, 4, 1)}, {"CODCAUSA", 3}, {"CONTADOC", 2}});
    EXPECT_FALSE(verifica(10));
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{"ATTENZIONE !\n\nIl numero fattura 13 assegnato automaticamente\nè già presente in "
                          "archivio.\n\nControllare il n° 13 del 01.04.2025\nCausale n° 3/Differita sede\n\nNessuna "
                          "Fattura è stata generata. Impossibile proseguire."});
}

TEST_F(NumeriDifferite, TheLastNumberAndNoneTicked)
{
    gruppi(2);
    // Two groups after 999998 need 999999 and 1000000, and the second is past the limit. Starting
    // from 999997 they need 999998 and 999999, which fit.
    EXPECT_FALSE(verifica(999998));
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{"ATTENZIONE !\n\nSuperato il limite numerazione dei documenti per il contatore n° 2.\n"
                          "Nessuna Fattura è stata generata. Impossibile proseguire."});
    EXPECT_TRUE(verifica(999997)); // 999,999 is a number

    Tabella &t = *lavoro.bolftr;
    for (t.GoTop(); !t.Eof(); t.Skip()) {
        t.ReplaceLogical("SELEZIONE", false);
        t.Commit();
    }
    // Unticked rows still form groups, so the refusal comes from the check itself, which reports
    // this case through nessuno.
    EXPECT_FALSE(verifica(0));
    EXPECT_TRUE(nessuno);
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{"ATTENZIONE ! Selezionare almeno un DDT, prima di generare nuove fatture."});
}

TEST_F(NumeriDifferite, EscConfirmedDuringTheCheckStopsItWithoutAMessage)
{
    gruppi(3);
    int righe = 0;
    // Esc confirmed at the second row: the check stops there, with nothing said.
    EXPECT_FALSE(verifica(10, [&righe] { return ++righe == 2; }));
    EXPECT_EQ(righe, 2);
    EXPECT_FALSE(nessuno);
    EXPECT_TRUE(servizi.prompts.calls.empty());
    // Never confirmed: every row is polled and the check passes.
    righe = 0;
    EXPECT_TRUE(verifica(10, [&righe] {
        ++righe;
        return false;
    }));
    EXPECT_EQ(righe, 3);
}

} // namespace
