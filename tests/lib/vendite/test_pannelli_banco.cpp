// The counter sale's panels and priced lines: positions of the groups with
// their captions, colours and quantities; an article priced by the list for
// the walk-in customer and by his own conditions for a card customer.

#include "lib/registrazioni/vendita_banco.h"
#include "lib/vendite/pannelli_banco.h"

#include "../area_fixture.h"
#include "../tabelle_prova.h"

#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"
#include "platform/ui/scripted_services.h"
#include "tests/platform/table/crash_files.h"

#include "../documenti/magazzino_fixture.h"
#include "../documenti/numeri_vivi.h"

#include <QDir>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// Archive shared by the tests below: group G03 with an article at position 40, a miscellaneous
// code at 1 and a record without a product at 2, plus one card customer with his own conditions.
// The work area is declared first because members are built in order and destroyed in reverse, so
// it exists before the tables open and outlives them.
struct Ambiente_pannelli
{
    AreaDiLavoro area;
    // Collects the prompts raised by the code under test; the tests read them back as texts.
    ui::ScriptedServices servizi;
    Tabella articoli, artvar, tab_iva, tab_mag, clienti, condvend, bancotip, bancoart;
    Ambiente_pannelli()
    {
        for (auto [t, n] : std::initializer_list<std::pair<Tabella *, const char *>>{{&articoli, "ARTICOLI"},
                                                                                     {&artvar, "ARTVAR"},
                                                                                     {&tab_iva, "TAB_IVA"},
                                                                                     {&tab_mag, "TAB_MAG"},
                                                                                     {&clienti, "CLIENTI"},
                                                                                     {&condvend, "CONDVEND"},
                                                                                     {&bancotip, "BANCOTIP"},
                                                                                     {&bancoart, "BANCOART"}})
            apriTabella(*t, QString::fromLatin1(n));
        aggiungi(tab_mag, {{"DEPOSITI", QStringLiteral("N")}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        // List 1 has no discount and list 2 has its own of 10 %, so a price taken from one list
        // with the discount of the other gives a different figure.
        aggiungi(articoli, {{"CODICE", QStringLiteral("A1")},
                            {"DESC", QStringLiteral("CACCIAVITE A CROCE")},
                            {"ALIQUOTA", QStringLiteral("22")},
                            {"PREZZO_1", 10},
                            {"PREZZO_2", 9},
                            {"SCONTOL_2", 10}});
        aggiungi(artvar, {{"CODICE", QStringLiteral("CONF")},
                          {"DESC", QStringLiteral("CONFEZIONE REGALO")},
                          {"ALIQUOTA", QStringLiteral("22")},
                          {"PREZZO", 2}});
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("MARIO BIANCHI")}});
        // Tied to the customer by MMCC 1 and SSSS 7 and to the article by code. The price 8
        // differs from the 10 of list 1, which is what raises the price difference notice.
        aggiungi(condvend, {{"MMCC", 1},
                            {"SSSS", 7},
                            {"ARTICOLO", QStringLiteral("A1")},
                            {"PREZZO", 8},
                            {"SCONTO1", 10},
                            {"SCONTO2", 5}});
        aggiungi(bancotip, {{"CODICE", QStringLiteral("G03")}, {"DESC", QStringLiteral("UTENSILI")}});
        // No DESCMENU and a zero QTADEF: the panel has to fall back to the article's description
        // and to a quantity of one.
        aggiungi(bancoart, {{"TIPOPRO", QStringLiteral("G03")},
                            {"NPOS", 40},
                            {"TIPO", QStringLiteral("A")},
                            {"ARTICOLO", QStringLiteral("A1")},
                            {"COLORE", QStringLiteral("00FF00")},
                            {"QTADEF", 0}});
        // The reverse case: DESCMENU stands in place of the product's description and the quantity
        // 2 is kept.
        aggiungi(bancoart, {{"TIPOPRO", QStringLiteral("G03")},
                            {"NPOS", 1},
                            {"TIPO", QStringLiteral("V")},
                            {"ARTICOLO", QStringLiteral("CONF")},
                            {"DESCMENU", QStringLiteral("PACCO")},
                            {"QTADEF", 2}});
        // A position record that names no product; its panel must read as empty.
        aggiungi(bancoart, {{"TIPOPRO", QStringLiteral("G03")}, {"NPOS", 2}});
        // The fixture's handles release their locks here because Pannelli_banco opens the archive
        // by itself, and a group save has to write BANCOART and BANCOTIP.
        for (Tabella *t : {&articoli, &artvar, &tab_iva, &tab_mag, &clienti, &condvend, &bancotip, &bancoart})
            t->Unlock(0);
    }
};

} // namespace

TEST(PannelliBanco, GroupsPositionsCaptionsAndPrices)
{
    Ambiente_pannelli e;
    Pannelli_banco p;
    ASSERT_TRUE(p.Apri());
    // Base list 1, supplement list 2: 9,00 less 10 % = 8,10, plus VAT 9,88.
    p.Costruisci(0, 1, 2);
    // Group number 3 stands for the code G03; a group without a BANCOTIP record, such as 1, has an
    // empty caption.
    EXPECT_EQ(p.Descrizione_gruppo(3), QStringLiteral("UTENSILI"));
    EXPECT_EQ(p.Descrizione_gruppo(1), QString());
    const Pannello_banco &a1 = p.Pannello(3, 40);
    EXPECT_EQ(a1.descmenu, QStringLiteral("CACCIAVITE A CROCE")) << "no caption: the description";
    EXPECT_EQ(a1.colore, QStringLiteral("00FF00"));
    EXPECT_DOUBLE_EQ(a1.qtadef, 1) << "no quantity: one";
    // prezzo1 follows the base list and prezzo2 the supplement list: 10,00 + 22 % = 12,20 for the
    // first.
    EXPECT_DOUBLE_EQ(a1.prezzo1, 12.20);
    EXPECT_DOUBLE_EQ(a1.prezzo2, 9.88);
    const Pannello_banco &conf = p.Pannello(3, 1);
    EXPECT_EQ(conf.descmenu, QStringLiteral("PACCO"));
    EXPECT_DOUBLE_EQ(conf.qtadef, 2);
    // A miscellaneous code has one price whatever the list: 2,00 + 22 % = 2,44 in both. It is the
    // price of one piece; the default quantity 2 does not turn it into 4,88.
    EXPECT_DOUBLE_EQ(conf.prezzo1, 2.44);
    EXPECT_DOUBLE_EQ(conf.prezzo2, 2.44);
    // A record without a product and a group without records give the same empty panel, so callers
    // can ask for either position.
    EXPECT_TRUE(p.Pannello(3, 2).Vuoto());
    EXPECT_TRUE(p.Pannello(1, 1).Vuoto());
    // One group rebuilt leaves the others as they were.
    p.Costruisci(1, 1, 0);
    // Group 0 builds them all, another number just that group. The rebuild ran with supplement 0,
    // which gives no second price, so had it touched group 3 this 9,88 would have become 0.
    EXPECT_DOUBLE_EQ(p.Pannello(3, 40).prezzo2, 9.88);
}

// The build prices every panel as a sale line of one unit: any list 1..30
// (a base list outside them is list 1), a miscellaneous code with its own
// discounts; a product no longer there leaves its position blank; a wrong
// VAT code is told once and gives no price. The group shown first is that
// of the first group record.
TEST(PannelliBanco, BuildPricesEveryListAndLeavesMissingProductsBlank)
{
    Ambiente_pannelli e;
    // Lists 1 and 2 stand in the article's record, 8 and 12 in LISTINI under the same code; the
    // cases below draw on both places.
    Tabella listini;
    apriTabella(listini, QStringLiteral("LISTINI"));
    aggiungi(listini, {{"CODICE", QStringLiteral("A1")}, {"PREZZO_8", 5}, {"PREZZO_12", 20}, {"SCONTOL_12", 50}});
    // The discount belongs to the code and not to a list, so changing lists must not move its
    // price.
    aggiungi(e.artvar, {{"CODICE", QStringLiteral("SCO")},
                        {"DESC", QStringLiteral("SERVIZIO SCONTATO")},
                        {"ALIQUOTA", QStringLiteral("22")},
                        {"PREZZO", 10},
                        {"SCONTO1", 10}});
    // VAT code 99 has no record in TAB_IVA. Both lists carry a price, so a zero on the panel can
    // come only from the VAT code.
    aggiungi(e.articoli, {{"CODICE", QStringLiteral("B1")},
                          {"DESC", QStringLiteral("PINZA")},
                          {"ALIQUOTA", QStringLiteral("99")},
                          {"PREZZO_1", 10},
                          {"PREZZO_2", 10}});
    // Adds a G05 position without caption or quantity; its panel takes the description of the
    // product.
    const auto posizione = [&](int npos, const char *tipo, const char *codice) {
        aggiungi(e.bancoart, {{"TIPOPRO", QStringLiteral("G05")},
                              {"NPOS", npos},
                              {"TIPO", QString::fromLatin1(tipo)},
                              {"ARTICOLO", QString::fromLatin1(codice)}});
    };
    posizione(1, "A", "A1");
    posizione(2, "V", "SCO");
    posizione(3, "A", "B1");
    posizione(4, "A", "ZZZ");
    posizione(5, "V", "CONF");
    posizione(5, "A", "A1"); // the later record of the position
    aggiungi(e.bancotip, {{"CODICE", QStringLiteral("G05")}, {"DESC", QStringLiteral("VARIE")}});
    for (Tabella *t : {&listini, &e.artvar, &e.articoli, &e.bancoart, &e.bancotip})
        t->Unlock(0);

    Pannelli_banco p;
    ASSERT_TRUE(p.Apri());
    // One pair of lists with the two prices expected for A1. A base outside 1..30 becomes list 1,
    // while a supplement outside them gives no second price: 31/31 yields 12,20 and 0.
    struct Caso
    {
        int base, supplemento;
        double a1_1, a1_2;
    };
    // A1: list 1 10,00 -> 12,20; list 2 9,00 less 10 % -> 9,88; list 8
    // 5,00 -> 6,10; list 12 20,00 less 50 % -> 12,20.
    for (const Caso c :
         {Caso{8, 12, 6.10, 12.20}, Caso{0, 2, 12.20, 9.88}, Caso{31, 31, 12.20, 0}, Caso{1, 0, 12.20, 0}}) {
        SCOPED_TRACE(testing::Message() << "lists " << c.base << "/" << c.supplemento);
        // Each build tells B1's wrong VAT code again. Without the clearing the second case would
        // find two texts and the comparison with a single one would fail.
        e.servizi.prompts.calls.clear();
        // The same object is rebuilt for each case, so a price left from the case before would
        // show: after 0/2 the second price of A1 must drop from 9,88 to 0.
        p.Costruisci(0, c.base, c.supplemento);
        EXPECT_DOUBLE_EQ(p.Pannello(5, 1).prezzo1, c.a1_1);
        EXPECT_DOUBLE_EQ(p.Pannello(5, 1).prezzo2, c.a1_2);
        // SCO: 10,00 + 22 % = 12,20 less 10 % = 10,98 at every list.
        EXPECT_DOUBLE_EQ(p.Pannello(5, 2).prezzo1, 10.98);
        // Filled even with supplement 0 or 31, unlike an article's second price, because no list
        // is consulted.
        EXPECT_DOUBLE_EQ(p.Pannello(5, 2).prezzo2, 10.98);
        // A wrong VAT code takes away the prices but not the panel, which keeps its caption.
        const Pannello_banco &b1 = p.Pannello(5, 3);
        EXPECT_EQ(b1.descmenu, QStringLiteral("PINZA"));
        EXPECT_DOUBLE_EQ(b1.prezzo1, 0);
        EXPECT_DOUBLE_EQ(b1.prezzo2, 0);
        // One text although the panel is priced for two lists: the warning is given once per build
        // and not once per price.
        EXPECT_EQ(e.servizi.prompts.texts(),
                  QStringList{QStringLiteral("ATTENZIONE !\n\nARTICOLO : B1\nDESCRIZIONE : PINZA\n\nIl Codice IVA "
                                             "\"99\" dell'Articolo è errato o inesistente.\n\nImpossibile da "
                                             "selezionare.")});
        // Unlike B1, a code missing from the archive empties the whole panel, and the list of
        // texts above shows that nothing is told about it.
        const Pannello_banco &zzz = p.Pannello(5, 4);
        EXPECT_TRUE(zzz.Vuoto());
        EXPECT_TRUE(zzz.descmenu.isEmpty());
        // Two records claim position 5, first CONF and then A1; the one read last takes the panel.
        EXPECT_EQ(p.Pannello(5, 5).articolo, QStringLiteral("A1"));
    }
    EXPECT_EQ(p.Gruppo_iniziale(), 3) << "G03 is the first group record";
    EXPECT_EQ(p.Descrizione_gruppo(5), QStringLiteral("VARIE"));
}

// Riga_prodotto turns a code into a sale line with price and discounts, and Vendita_banco then
// works out the amount. Both steps are checked, since the line keeps its discounts apart from the
// price.
TEST(PannelliBanco, ArticleLinePricedByTheCustomersConditions)
{
    Ambiente_pannelli e;
    Pannelli_banco p;
    ASSERT_TRUE(p.Apri());
    // preiva is the price of a piece with VAT before discounts, impiva the amount of the whole
    // line after them. For the walk-in customer 12,20 x 2 = 24,40.
    struct Caso
    {
        int mmcc, ssss;
        double prezzo, preiva, sconto1, sconto2, impiva;
        QStringList avvisi;
    } casi[] = {
        {0, 0, 10, 12.20, 0, 0, 24.40, {}}, // walk-in: list 1
        // His own price 8,00 (9,76 with VAT) less 10 % and 5 %: 9,76 -> 8,784
        // -> 8,3448 a piece, 16,69 for two (16,6896). The price unlike the
        // list's is announced with the article.
        {1,
         7,
         8,
         9.76,
         10,
         5,
         16.69,
         {QStringLiteral("ATTENZIONE !\n\nARTICOLO : A1\nDESCRIZIONE : CACCIAVITE A CROCE\n\nDifferenza Prezzo tra "
                         "Listino 1 e Condizione di Vendita\n\nListino 1 : 10\nCondizione di Vendita : 8\n\n"
                         "differenza rispetto al listino : -2")}},
    };
    for (const Caso &k : casi) {
        Riga_banco r;
        e.servizi.prompts.calls.clear();
        // The code is typed in lower case and must be found as A1; the 2 is the quantity and the 1
        // the list.
        ASSERT_TRUE(p.Riga_prodotto(QStringLiteral("A"), QStringLiteral("a1"), 2, 1, {}, r, k.mmcc, k.ssss));
        EXPECT_EQ(e.servizi.prompts.texts(), k.avvisi);
        EXPECT_EQ(r.articolo, QStringLiteral("A1"));
        EXPECT_DOUBLE_EQ(r.prezzo, k.prezzo) << k.ssss;
        EXPECT_DOUBLE_EQ(r.preiva, k.preiva) << k.ssss;
        EXPECT_DOUBLE_EQ(r.sconto1, k.sconto1) << k.ssss;
        EXPECT_DOUBLE_EQ(r.sconto2, k.sconto2) << k.ssss;
        // A fresh sale for each case, so that row 0 is the line just added.
        Vendita_banco v;
        ASSERT_TRUE(v.Aggiungi_riga(r));
        // Rounding comes last, on the whole line: 8,3448 x 2 = 16,6896 -> 16,69. Rounding the
        // piece first would give 8,34 x 2 = 16,68.
        EXPECT_DOUBLE_EQ(v.Righe()[0].impiva, k.impiva) << k.ssss;
    }
    Riga_banco r;
    // An unknown code is refused through the return value. The customer is left out here and in
    // the next call, as for a counter sale without a card.
    EXPECT_FALSE(p.Riga_prodotto(QStringLiteral("A"), QStringLiteral("NONCE"), 1, 1, {}, r));
    ASSERT_TRUE(p.Riga_prodotto(QStringLiteral("V"), QStringLiteral("CONF"), 1, 1, {}, r));
    EXPECT_DOUBLE_EQ(r.preiva, 2.44);
    EXPECT_EQ(r.tipo, QStringLiteral("V"));
}

namespace {

// A full group as the save takes it: index 0 is position 1 and index 39 is position 40. The
// positions between are value-initialised and so have no product.
std::array<Pannelli_banco::Posizione_gruppo, Posizioni_banco> gruppoNuovo()
{
    std::array<Pannelli_banco::Posizione_gruppo, Posizioni_banco> g{};
    // Type, code and colour are in lower case; after the save the archive must hold A1 and the
    // panel FF0000.
    g[0] = {QStringLiteral("a"), QStringLiteral("a1"), QStringLiteral("VITI"), QStringLiteral("ff0000"), 3};
    g[39] = {QStringLiteral("V"), QStringLiteral("CONF"), QString(), QString(), 1};
    return g;
}

// The live BANCOART records of a group: position -> code.
std::map<int, QString> posizioni(Tabella &t, const char *gruppo)
{
    std::map<int, QString> m;
    // The records were written through other handles, or by a child process, so this one is
    // refreshed before its count is used.
    t.Refresh();
    // Record numbers run from 1 to RecCount inclusive, and deleted records are still among them,
    // hence the test on IsDeleted.
    for (uint32_t r = 1; r <= t.RecCount(); ++r) {
        t.Go(r);
        if (!t.IsDeleted() && t.GetTrimString("TIPOPRO") == QLatin1String(gruppo)) {
            // Checked before the assignment because the map would silently keep one entry for a
            // repeated position.
            EXPECT_EQ(m.count(t.GetInteger("NPOS")), 0u) << "position twice: " << t.GetInteger("NPOS");
            m[t.GetInteger("NPOS")] = t.GetTrimString("ARTICOLO");
        }
    }
    return m;
}

} // namespace

// A save replaces the caption and the positions of a group and then reprices its panels, so the
// checks read the new panels without another Costruisci. G03 starts with three position records
// and must end with forty.
TEST(PannelliBanco, GroupSaveWritesFortyPositionsOnceAndRebuildsTheGroup)
{
    Ambiente_pannelli e;
    Pannelli_banco p;
    ASSERT_TRUE(p.Apri());
    p.Costruisci(0, 1, 0);
    // The last two arguments are the base and supplement lists used to reprice the saved group.
    ASSERT_TRUE(p.Salva_gruppo(3, QStringLiteral("FERRAMENTA"), gruppoNuovo(), 1, 0));
    auto g = posizioni(e.bancoart, "G03");
    ASSERT_EQ(g.size(), 40u);
    EXPECT_EQ(g[1], QStringLiteral("A1"));
    // An empty position keeps a record with no code; that is why the map has forty entries and why
    // a later save finds a record to rewrite.
    EXPECT_EQ(g[2], QString());
    EXPECT_EQ(g[40], QStringLiteral("CONF"));
    EXPECT_EQ(p.Descrizione_gruppo(3), QStringLiteral("FERRAMENTA"));
    EXPECT_EQ(p.Pannello(3, 1).descmenu, QStringLiteral("VITI"));
    EXPECT_EQ(p.Pannello(3, 1).colore, QStringLiteral("FF0000"));
    EXPECT_DOUBLE_EQ(p.Pannello(3, 1).qtadef, 3);
    EXPECT_EQ(p.Pannello(3, 40).tipo, QStringLiteral("V"));
    // Saved again: the same records rewritten, none added; a new group
    // gets its caption record.
    const uint32_t record = e.bancoart.RecCount();
    auto altro = gruppoNuovo();
    // Just the code is cleared; type, caption and colour stay. A position without a code counts as
    // empty whatever else it holds.
    altro[0].articolo.clear();
    ASSERT_TRUE(p.Salva_gruppo(3, QStringLiteral("FERRAMENTA"), altro, 1, 0));
    // The count includes deleted records, so deleting the group and appending it again would show
    // here as well.
    EXPECT_EQ(e.bancoart.RecCount(), record);
    EXPECT_TRUE(p.Pannello(3, 1).Vuoto());
    // Group 12 has neither positions nor caption yet: the save creates forty G12 records and one
    // in BANCOTIP.
    ASSERT_TRUE(p.Salva_gruppo(12, QStringLiteral("VARIE"), altro, 1, 0));
    EXPECT_EQ(posizioni(e.bancoart, "G12").size(), 40u);
    EXPECT_EQ(p.Descrizione_gruppo(12), QStringLiteral("VARIE"));
    e.bancotip.Refresh();
    // G03, rewritten in place by two saves, and G12.
    EXPECT_EQ(e.bancotip.RecCount(), 2u);
    // A negative quantity per touch is refused, nothing written.
    altro[5].qtadef = -1;
    EXPECT_FALSE(p.Salva_gruppo(5, QStringLiteral("X"), altro, 1, 0));
    // value(0) yields an empty string when there is no prompt, so a missing message fails the
    // comparison instead of reading past the list. Being the first text, it also shows that the
    // earlier saves raised none.
    EXPECT_EQ(e.servizi.prompts.texts().value(0),
              QStringLiteral("ATTENZIONE ! Impossibile inserire un valore minore di zero"));
    EXPECT_TRUE(posizioni(e.bancoart, "G05").empty());
}

// A child process saves the group and is killed at its k-th write; the parent runs the recovery
// and compares the tables with their state before. k grows by one until a save gets through, so
// each write of the save is tried as the point of death.
TEST(PannelliBanco, GroupSaveKilledAtEveryWriteIsUndone)
{
    Ambiente_pannelli e;
    bool completa = false;
    int uccisioni = 0;
    // The bound only stops a save that never completes; in that case completa stays false and the
    // check after the loop fails.
    for (long k = 1; k < 2000 && !completa; ++k) {
        // Taken anew in each round, before the fork, because a round starts from what the previous
        // recovery left.
        const auto prima = vive({&e.bancoart, &e.bancotip});
        const auto codici = posizioni(e.bancoart, "G03");
        // The child has its own memory but works on the same files: the kill ends it alone, and
        // what it wrote stays for the parent to recover.
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            Pannelli_banco p;
            if (!p.Apri())
                ::_exit(3);
            // Armed after Apri, so that write 1 is the first one of the save and not of the
            // opening.
            crashsim::killAtWrite(k);
            const bool ok = p.Salva_gruppo(3, QStringLiteral("FERRAMENTA"), gruppoNuovo(), 1, 0);
            // Disarmed once the save has returned. The child then leaves through _exit, which
            // skips destructors and exit handlers, so it does not go on running the parent's tests
            // or flush its buffers twice.
            crashsim::killAtWrite(-1);
            ::_exit(ok ? 0 : 5);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        // A normal exit means that k lies beyond the last write. Status 3 (tables not opened) or 5
        // (save refused) fails the test; 0 ends the loop.
        if (WIFEXITED(st)) {
            ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
            completa = true;
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(st));
        ++uccisioni;
        // The recovery must come before the second snapshot: it is what takes back the
        // half-written group.
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        const auto dopo = vive({&e.bancoart, &e.bancotip});
        // Killed after the bracket ended: the group is whole.
        if (posizioni(e.bancoart, "G03").size() == 40u) {
            completa = true;
            break;
        }
        // Both tables are compared, so a new caption left without its positions would be noticed.
        confrontaFotografie(prima, dopo);
        EXPECT_EQ(posizioni(e.bancoart, "G03"), codici) << "after a kill at write " << k;
        // Stops at the first bad round, since the next ones would start from an archive already
        // altered.
        if (HasFailure())
            return;
    }
    EXPECT_TRUE(completa);
    // Guards against a test that proves nothing: if no kill ever struck, the first child would
    // exit with 0 and the loop would end with no recovery tried.
    EXPECT_GT(uccisioni, 10);
    auto g = posizioni(e.bancoart, "G03");
    EXPECT_EQ(g.size(), 40u);
    EXPECT_EQ(g[1], QStringLiteral("A1"));
}

// The payment panels: position, function letter, a later kind on the same
// panel, and the default on the first usable kind.
TEST(PannelliBanco, PaymentPanelsFromTheCashKinds)
{
    AreaDiLavoro area;
    Tabella tpa;
    apriTabella(tpa, QStringLiteral("TAB_TPA"));
    // Returns the number of the record added, which the checks compare with the record kept by the
    // panel.
    auto tipo = [&](const char *codice, const char *desc, const char *gestok, int pos, int mmcc, int ssss, int sc) {
        return aggiungi(tpa, {{"CODICE", QString::fromLatin1(codice)},
                              {"DESC", QString::fromLatin1(desc)},
                              {"GESTOK", QString::fromLatin1(gestok)},
                              {"N_POS", pos},
                              {"MMCC", mmcc},
                              {"SSSS", ssss},
                              {"SCONTRIN_C", sc}});
    };
    // The V among the letters admits the kind to sales, so it still takes panel 1 although it
    // cannot be used.
    tipo("CO", "CONTANTI", "VF", 1, 58, 9, 0); // its account is missing: not usable
    tipo("BA", "BANCOMAT", "v", 2, 0, 0, 3);   // replaced below
    tipo("AS", "ASSEGNO", "F", 3, 0, 0, 3);    // not for sales
    const uint32_t carta = tipo("CA", "CARTA", "V", 2, 58, 2, 2);
    tipo("TK", "", "V", 4, 0, 0, 5);      // no description
    tipo("BU", "BUONO", "V", 7, 0, 0, 5); // no such panel
    const uint32_t ticket = tipo("TI", "TICKET", "V", 5, 0, 0, 9);
    tpa.Unlock(0);
    // The existence of an account is asked through a function, so no customer table is needed.
    // Here 58/2 alone exists: CA is usable, CO with 58/9 is not.
    const Pagamenti_banco p = Leggi_pagamenti_banco(tpa, [](int mmcc, int ssss) { return mmcc == 58 && ssss == 2; });
    EXPECT_EQ(p.pannelli[0].codice, QStringLiteral("CO"));
    EXPECT_FALSE(p.pannelli[0].usabile);
    EXPECT_EQ(p.pannelli[1].record, carta);
    EXPECT_EQ(p.pannelli[1].descrizione, QStringLiteral("CARTA"));
    EXPECT_EQ(p.pannelli[1].registratore, 2);
    EXPECT_TRUE(p.pannelli[1].usabile);
    // Record 0 marks a free panel, as real records start at 1. Positions 3 and 4 were asked for by
    // AS and TK, both discarded.
    EXPECT_EQ(p.pannelli[2].record, 0u);
    EXPECT_EQ(p.pannelli[3].record, 0u);
    EXPECT_EQ(p.pannelli[4].record, ticket);
    EXPECT_EQ(p.pannelli[4].registratore, 1) << "a register code outside 1..5";
    EXPECT_EQ(p.pannelli[5].record, 0u);
    // A panel number counted from 1, not an index: panel 1 is taken by CO but not usable, so the
    // default moves on to CARTA on panel 2.
    EXPECT_EQ(p.predefinito, 2);
}

// A board's panel shows what the board import adds for all its rows
// without writing a line: each row at its own quantity, price, discounts
// and VAT code (the article's when the row has none; a miscellaneous code
// its own, its amount as the price), VAT-inclusive. Descriptions and
// special lines add nothing; a row that cannot be priced is told and left
// out, the other rows still count; another board's rows stay out.
TEST(PannelliBanco, BoardPanelPricedByTheBoardImportWithoutLines)
{
    Ambiente_pannelli e;
    Tabella lavagna, lavadet;
    apriTabella(lavagna, QStringLiteral("LAVAGNA"));
    apriTabella(lavadet, QStringLiteral("LAVADET"));
    aggiungi(e.tab_iva, {{"CODICE", QStringLiteral("10")}, {"ALIQUOTA", 10}});
    // The rate is valid, but IVANO makes the code refused, so a row with it must be left out even
    // though 22 % could be computed.
    aggiungi(e.tab_iva, {{"CODICE", QStringLiteral("SP")}, {"ALIQUOTA", 22}, {"IVANO", 1}});
    aggiungi(lavagna, {{"CODICE", QStringLiteral("B1")}, {"DESCRIZION", QStringLiteral("KIT OFFICINA")}});
    // Its code begins with B1: a search by prefix would add its row, 100,00 + 22 % = 122,00, to
    // the panel of B1.
    aggiungi(lavagna, {{"CODICE", QStringLiteral("B10")}, {"DESCRIZION", QStringLiteral("ALTRO")}});
    const auto riga = [&](const char *lav, const char *tipo, const char *articolo, const char *iva, double qta,
                          double prezzo, double importo, double sconto1, const char *desc = "") {
        aggiungi(lavadet, {{"CODICE", QString::fromLatin1(lav)},
                           {"TIPO", QString::fromLatin1(tipo)},
                           {"ARTICOLO", QString::fromLatin1(articolo)},
                           {"DESC", QString::fromLatin1(desc)},
                           {"IVA", QString::fromLatin1(iva)},
                           {"QTA", qta},
                           {"PREZZO", prezzo},
                           {"IMPORTO", importo},
                           {"SCONTO1", sconto1}});
    };
    riga("B1", "A", "A1", "", 3, 8, 0, 10);        // 3 x 9,76 = 29,28 less 10 % = 26,35
    riga("B1", "A", "A1", "10", 1, 10, 0, 0);      // 10,00 + 10 % = 11,00
    riga("B1", "V", "CONF", "", 0, 0, 5, 0);       // 5,00 + 22 % = 6,10, one piece
    riga("B1", "V", ".3", "", 0, 0, 0, 0, "NOTA"); // nothing
    // Quantity, price and VAT code are all there, so this row would add 8,54 if the code with the
    // dot were not skipped.
    riga("B1", "V", ".1", "22", 1, 7, 7, 0);       // nothing
    riga("B1", "A", "NOART", "22", 1, 4, 0, 0, "PEZZO MANCANTE");
    riga("B1", "A", "A", "22", 1, 4, 0, 0, "SOLO PREFISSO"); // not A1
    riga("B1", "V", "CON", "", 1, 4, 0, 0);                  // not CONF: left out
    // The row's own VAT code comes before the article's: A1 has a good one, yet this row is
    // refused.
    riga("B1", "A", "A1", "99", 1, 4, 0, 0);
    riga("B1", "A", "A1", "SP", 1, 4, 0, 0);
    riga("B10", "A", "A1", "22", 1, 100, 0, 0);
    // Type L makes the product of a panel a board, here B1, on a position the fixture leaves free.
    aggiungi(e.bancoart, {{"TIPOPRO", QStringLiteral("G03")},
                          {"NPOS", 3},
                          {"TIPO", QStringLiteral("L")},
                          {"ARTICOLO", QStringLiteral("B1")}});
    for (Tabella *t : {&lavagna, &lavadet, &e.tab_iva, &e.bancoart})
        t->Unlock(0);
    const uint32_t righe_lavagna = lavadet.RecCount();

    Pannelli_banco p;
    ASSERT_TRUE(p.Apri());
    p.Costruisci(3, 1, 2);
    const Pannello_banco &b = p.Pannello(3, 3);
    EXPECT_EQ(b.descmenu, QStringLiteral("KIT OFFICINA"));
    // 26,35 + 11,00 + 6,10 = 43,45, each row rounded as in the notes above. On failure the prompts
    // are printed, since they name the rows left out.
    EXPECT_DOUBLE_EQ(b.prezzo1, 43.45) << e.servizi.prompts.texts().join(u'|').toStdString();
    // The rows bring their own prices, so the supplement list changes nothing.
    EXPECT_DOUBLE_EQ(b.prezzo2, 43.45);
    const auto iva = [](const char *codice, const char *motivo) {
        return QStringLiteral("ATTENZIONE !\n\nARTICOLO : A1\nDESCRIZIONE : CACCIAVITE A CROCE\n\nIl Codice IVA \"") +
               QString::fromLatin1(codice) + QStringLiteral("\" dell'Articolo è ") + QString::fromUtf8(motivo) +
               QStringLiteral("\n\nImpossibile da selezionare.");
    };
    // Four texts in the order of the rows, each given once although the panel has two prices.
    EXPECT_EQ(e.servizi.prompts.texts(),
              (QStringList{QStringLiteral("ATTENZIONE !\n\nARTICOLO : NOART / PEZZO MANCANTE\n\nCodice inesistente in "
                                          "archivio Articoli.\nCodice non importato."),
                           QStringLiteral("ATTENZIONE !\n\nARTICOLO : A / SOLO PREFISSO\n\nCodice inesistente in "
                                          "archivio Articoli.\nCodice non importato."),
                           iva("99", "errato o inesistente."), iva("SP", "soggetto a Split Payment.")}));
    // The board itself is left as it was.
    lavadet.Refresh();
    EXPECT_EQ(lavadet.RecCount(), righe_lavagna);
}
