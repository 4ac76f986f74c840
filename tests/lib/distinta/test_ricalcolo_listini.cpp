#include "lib/distinta/ricalcolo_listini.h"

#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "tests/lib/documenti/numeri_vivi.h"
#include "tests/platform/table/crash_files.h"

#include "distinta_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// P costs 10.50 a unit (see the fixture). Packages: K5 of 5 kg (reference,
// packaging 0.25 + 0.25), K10 of 10 kg (+2.50 public, +1.00 the others),
// K1 of 1 kg with a price-list row.
struct Listini : Ambiente_distinta
{
    Tabella artcon, listini;
    uint32_t k5 = 0, k10 = 0, k1 = 0, riga_k1 = 0;
    Listini()
    {
        apriTabella(artcon, QStringLiteral("ARTCON"));
        apriTabella(listini, QStringLiteral("LISTINI"));
        k5 = aggiungi(articoli, {{"CODICE", QStringLiteral("K5")},
                                 {"DESC", QStringLiteral("CREMA MANI 5 KG")},
                                 {"QTAXCONF", 5},
                                 {"COSTO_ALT", 0.25},
                                 {"COSTO_LAV", 0.25},
                                 {"RICARICO1", 40},
                                 {"RICARICO2", 20},
                                 {"PREZZO_1", 70}});
        k10 = aggiungi(
            articoli,
            {{"CODICE", QStringLiteral("K10")}, {"DESC", QStringLiteral("CREMA MANI 10 KG")}, {"QTAXCONF", 10}});
        k1 = aggiungi(articoli,
                      {{"CODICE", QStringLiteral("K1")}, {"DESC", QStringLiteral("CREMA MANI 1 KG")}, {"QTAXCONF", 1}});
        riga_k1 = aggiungi(listini, {{"CODICE", QStringLiteral("K1")}, {"PREZZO_9", 3}, {"RICARICO9", 10}});
        aggiungi(artcon, {{"ARTICOLO", QStringLiteral("P")},
                          {"CODICECON", QStringLiteral("K5")},
                          {"BASE", QStringLiteral("S")},
                          {"QTARIF", 5}});
        aggiungi(artcon, {{"ARTICOLO", QStringLiteral("P")},
                          {"CODICECON", QStringLiteral("K10")},
                          {"QTARIF", 10},
                          {"PREZZOP", 2.5},
                          {"PREZZOR", 1}});
        aggiungi(artcon, {{"ARTICOLO", QStringLiteral("P")}, {"CODICECON", QStringLiteral("K1")}, {"QTARIF", 0}});
    }
    Richiesta_ricalcolo richiesta(std::array<int, 4> usati)
    {
        return {.articoli = articoli,
                .artcom = artcom,
                .artdbase = artdbase,
                .artcon = artcon,
                .listini = listini,
                .listini_usati = usati};
    }
};

class Attesa_listini : public Finestra_blocco
{
public:
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override { return true; }
    bool Attendi(int ms) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::max(ms, 5)));
        return false;
    }
};

} // namespace

// The reference package from its markups, the others from it by their
// increments; costs from the product's 10.50 a unit.
TEST(RicalcoloListini, PackagePricesFromTheReference)
{
    Listini e;
    Richiesta_ricalcolo r = e.richiesta({1, 2, 0, 9});
    Prodotto_ricalcolo p;
    QString messaggio;
    ASSERT_EQ(Ricalcola_prodotto(r, QStringLiteral("P"), p, messaggio), Esito_ricalcolo::Ok);
    EXPECT_TRUE(messaggio.isEmpty());
    EXPECT_DOUBLE_EQ(p.costo, 10.5);
    EXPECT_DOUBLE_EQ(p.quantita_formula, 5); // 2 S + 3 R1
    ASSERT_EQ(p.confezioni.size(), 3u);
    EXPECT_EQ(p.riferimento, 1);
    const Confezione_ricalcolo &k5 = p.confezioni[0], &k10 = p.confezioni[1], &k1 = p.confezioni[2];
    // K5: 10.50 x 5 + 0.50 = 53.00; public +40 % = 74.20, retailer +20 % = 63.60.
    EXPECT_DOUBLE_EQ(k5.costo, 53.0);
    EXPECT_DOUBLE_EQ(k5.costo_materiali, 52.5);
    EXPECT_DOUBLE_EQ(k5.prezzo[0], 74.2);
    EXPECT_DOUBLE_EQ(k5.prezzo[1], 63.6);
    EXPECT_DOUBLE_EQ(k5.prezzo[2], 0); // list not used
    EXPECT_DOUBLE_EQ(k5.attuale[0], 70);
    // K10 from K5: 74.20 + 2.50, 63.60 + 1.00; K1 likewise (no increments).
    EXPECT_DOUBLE_EQ(k10.costo, 105.0);
    EXPECT_DOUBLE_EQ(k10.prezzo[0], 76.7);
    EXPECT_DOUBLE_EQ(k10.prezzo[1], 64.6);
    EXPECT_DOUBLE_EQ(k1.prezzo[0], 74.2);
    EXPECT_DOUBLE_EQ(k1.qtarif, 1);     // QTARIF 0 counts 1
    EXPECT_DOUBLE_EQ(k1.attuale[3], 3); // list 9 from its LISTINI row
    EXPECT_EQ(k1.etichetta, u"1");

    // Zero decimals give whole prices; a second BASE mark: the message, and
    // every package priced by its own markups.
    r.decimali = 0;
    ASSERT_EQ(Ricalcola_prodotto(r, QStringLiteral("P"), p, messaggio), Esito_ricalcolo::Ok);
    EXPECT_DOUBLE_EQ(p.confezioni[0].prezzo[0], 74);
    e.artcon.Go(2);
    e.artcon.ReplaceString("BASE", QStringLiteral("S"));
    e.artcon.Commit();
    e.artcon.Unlock(0);
    ASSERT_EQ(Ricalcola_prodotto(r, QStringLiteral("P"), p, messaggio), Esito_ricalcolo::Ok);
    EXPECT_EQ(p.riferimento, 0);
    EXPECT_TRUE(messaggio.contains(u"Il riferimento base delle confezioni per il ricarico dei prezzi è multiplo."));
    EXPECT_DOUBLE_EQ(p.confezioni[1].prezzo[0], 105); // K10 has no markup of its own
}

// Chosen proposals: list 1 into the package article, list 9 into its
// price-list row, made for a package that has none (list >= 8); prices of
// 0 are not written; a proposal not chosen changes nothing.
TEST(RicalcoloListini, UpdateWritesListsAndMakesThePriceListRow)
{
    Listini e;
    Richiesta_ricalcolo r = e.richiesta({1, 9, 0, 0});
    Prodotto_ricalcolo p;
    QString messaggio;
    ASSERT_EQ(Ricalcola_prodotto(r, QStringLiteral("P"), p, messaggio), Esito_ricalcolo::Ok);
    std::vector<Proposta_listino> proposte = Proposte_listino(p, r.listini_usati);
    ASSERT_EQ(proposte.size(), 3u);
    EXPECT_EQ(proposte[0].prodotto, u"P - CREMA MANI 500");
    // K5 retailer on list 9: K5 has no list-9 markup -> 53.00.
    EXPECT_DOUBLE_EQ(proposte[0].nuovo[1], 53);
    proposte[0].selezione = true; // K5: no LISTINI row yet
    proposte[2].selezione = true; // K1: its row
    const int righe_prima = Ambiente_distinta::vivi(e.listini);
    int scritti = 0;
    ASSERT_TRUE(Aggiorna_listini_proposte(proposte, r.listini_usati, scritti));
    EXPECT_EQ(scritti, 4);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.k5, "PREZZO_1"), 74.2);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.k10, "PREZZO_1"), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.listini, e.riga_k1, "PREZZO_9"), 53);
    EXPECT_EQ(Ambiente_distinta::vivi(e.listini), righe_prima + 1);
    const uint32_t nuova = e.listini.RecCount();
    e.listini.Go(nuova);
    EXPECT_EQ(e.listini.GetTrimString("CODICE"), u"K5");
    EXPECT_DOUBLE_EQ(e.listini.GetDouble("PREZZO_9"), 53);
    EXPECT_DOUBLE_EQ(e.listini.GetDouble("PREZZO_8"), 0);

    // Nothing chosen: nothing written.
    for (Proposta_listino &x : proposte)
        x.selezione = false;
    ASSERT_TRUE(Aggiorna_listini_proposte(proposte, r.listini_usati, scritti));
    EXPECT_EQ(scritti, 0);
}

// The update killed at every write leaves the prices and the price-list
// rows as they were.
TEST(RicalcoloListini, UpdateKilledAtEveryWriteIsUndone)
{
    Listini e;
    Richiesta_ricalcolo r = e.richiesta({1, 12, 0, 0});
    Prodotto_ricalcolo p;
    QString messaggio;
    ASSERT_EQ(Ricalcola_prodotto(r, QStringLiteral("P"), p, messaggio), Esito_ricalcolo::Ok);
    std::vector<Proposta_listino> proposte = Proposte_listino(p, r.listini_usati);
    for (Proposta_listino &x : proposte)
        x.selezione = true;
    bool completa = false;
    int uccisioni = 0;
    for (long k = 1; k < 2000 && !completa; ++k) {
        const auto prima = vive({&e.articoli, &e.listini});
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            int scritti = 0;
            crashsim::killAtWrite(k);
            const bool ok = Aggiorna_listini_proposte(proposte, r.listini_usati, scritti);
            crashsim::killAtWrite(-1);
            ::_exit(ok ? 0 : 5);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        if (WIFEXITED(st)) {
            ASSERT_EQ(WEXITSTATUS(st), 0);
            completa = true;
            break;
        }
        ++uccisioni;
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        EXPECT_EQ(vive({&e.articoli, &e.listini}), prima) << "killed at write " << k;
        if (HasFailure())
            return;
    }
    EXPECT_TRUE(completa);
    EXPECT_GT(uccisioni, 3);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.k10, "PREZZO_1"), 76.7);
}

// Two workstations updating the same proposals at once (K5 has no
// price-list row yet): one LISTINI row for K5, the prices written.
TEST(RicalcoloListini, TwoWorkstationsMakeOnePriceListRow)
{
    Listini e;
    Richiesta_ricalcolo r = e.richiesta({1, 9, 0, 0});
    Prodotto_ricalcolo p;
    QString messaggio;
    ASSERT_EQ(Ricalcola_prodotto(r, QStringLiteral("P"), p, messaggio), Esito_ricalcolo::Ok);
    std::vector<Proposta_listino> proposte = Proposte_listino(p, r.listini_usati);
    for (Proposta_listino &x : proposte)
        x.selezione = true;
    pid_t figli[2];
    for (int k = 0; k < 2; ++k) {
        figli[k] = ::fork();
        if (figli[k] == 0) {
            e.area.Postazione(k);
            Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_listini>(); };
            int scritti = 0;
            for (int i = 0; i < 5; ++i)
                if (!Aggiorna_listini_proposte(proposte, r.listini_usati, scritti))
                    ::_exit(5);
            ::_exit(0);
        }
    }
    for (pid_t f : figli) {
        int st = 0;
        ::waitpid(f, &st, 0);
        ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    }
    int righe_k5 = 0;
    e.listini.Refresh();
    for (uint32_t i = 1; i <= e.listini.RecCount(); ++i) {
        e.listini.Go(i);
        if (!e.listini.IsDeleted() && e.listini.GetTrimString("CODICE") == u"K5")
            ++righe_k5;
    }
    EXPECT_EQ(righe_k5, 1);
    EXPECT_EQ(Ambiente_distinta::vivi(e.listini), 3); // K1, K5, K10
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.k5, "PREZZO_1"), 74.2);
}
