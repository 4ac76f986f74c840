#include "lib/distinta/ricalcolo_listini.h"
#include "lib/distinta/scheda_prodotto.h"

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

// The product sheet's rows: one per first-level component (S 2 of 5 kg =
// 40 %, composite, 2 x 3.00; R1 60 %, 3 x 1.50), each with every package.
// K5 is the reference: cost 53.00 (52.50 + 0.50), public 74.20 (+40 %),
// retailer 63.60 (+20 %), foreign on list 9 without markup 53.00; public
// over retailer (74.20 - 63.60) / 63.60 = 16.667 %, retailer under public
// 100 - 63.60 / 74.20 x 100 = 14.286 %, foreign under retailer 16.667 %.
// K10 and K1 are priced from it: their increments, no costs of their own.
// Previous cost 12.3456 plus the reference's packaging: 12.8456.
// A third of a unit at 300,00: the tree holds 0,333333 a unit, so the
// component costs 99,9999 a unit of product, not 100.
TEST(RicalcoloListini, QuantitiesAsTheTreeTableHoldsThem)
{
    Listini e;
    e.articolo("Q", "CREMA PER TERZI", 0, 0);
    e.articolo("R4", "ESTRATTO", 300, 0);
    e.componente("Q", "R4", 1);
    aggiungi(e.artdbase, {{"CODICE", QStringLiteral("Q")}, {"FATTORE", 3}});
    Richiesta_ricalcolo r = e.richiesta({1, 0, 0, 0});
    Prodotto_ricalcolo p;
    QString messaggio;
    ASSERT_EQ(Ricalcola_prodotto(r, QStringLiteral("Q"), p, messaggio), Esito_ricalcolo::Ok);
    ASSERT_EQ(p.sviluppo.righe.size(), 2u);
    EXPECT_DOUBLE_EQ(p.sviluppo.righe[1].qta_unitaria, 0.333333);
    EXPECT_DOUBLE_EQ(p.sviluppo.righe[1].totale, 99.9999);
    EXPECT_DOUBLE_EQ(p.costo, 99.9999);
    EXPECT_DOUBLE_EQ(p.quantita_formula, 0.333333);
}

TEST(RicalcoloListini, ProductSheetRowsCarryEveryPackageDetail)
{
    Listini e;
    modifica(e.articoli, e.p, {{"COSTO_OLD", 12.3456}, {"DATA_C_OLD", QDate(2024, 11, 30)}});
    e.articoli.Unlock(0);
    Richiesta_ricalcolo r = e.richiesta({1, 2, 0, 9});
    Prodotto_ricalcolo p;
    QString messaggio;
    ASSERT_EQ(Ricalcola_prodotto(r, QStringLiteral("P"), p, messaggio), Esito_ricalcolo::Ok);
    const QString cartella = Sessione_corrente().Area_comune_2;
    Tabella rspdb(QStringLiteral("_RSPDB"));
    ASSERT_TRUE(Crea_tabella_scheda_prodotto(rspdb, cartella));
    rspdb.Apri_in(cartella, QStringLiteral("_RSPDB.DBF"), {}, true, false);
    EXPECT_EQ(rspdb.FieldCount(), 117);
    ASSERT_EQ(Scrivi_scheda_prodotto(rspdb, p, r.listini_usati, QDate(2025, 2, 3)), 2);
    ASSERT_EQ(rspdb.RecCount(), 2u);
    struct Componente
    {
        const char *ordpos, *codice, *primario;
        int numero;
        double quota, costo, totale;
    } const componenti[] = {{"01", "S", "*", 1, 40, 3, 6}, {"02", "R1", "", 2, 60, 1.5, 4.5}};
    for (uint32_t i = 0; i < 2; ++i) {
        const Componente &c = componenti[i];
        SCOPED_TRACE(c.codice);
        rspdb.Go(i + 1);
        EXPECT_EQ(rspdb.GetTrimString("ARTICOLO"), u"P");
        EXPECT_EQ(rspdb.GetTrimString("DESCART"), u"CREMA MANI 500");
        EXPECT_EQ(rspdb.GetTrimString("ORDPOS_"), QString::fromLatin1(c.ordpos));
        EXPECT_EQ(rspdb.GetTrimString("CODICE"), QString::fromLatin1(c.codice));
        EXPECT_EQ(rspdb.GetTrimString("PRIMARIO"), QString::fromLatin1(c.primario));
        EXPECT_EQ(rspdb.GetInteger("NUMERO"), c.numero);
        EXPECT_DOUBLE_EQ(rspdb.GetDouble("QTAREAL"), c.quota);
        EXPECT_DOUBLE_EQ(rspdb.GetDouble("COSTO"), c.costo);
        EXPECT_DOUBLE_EQ(rspdb.GetDouble("TOTALE"), c.totale);
        EXPECT_EQ(rspdb.GetDate("DATA"), QDate(2025, 2, 3));
        EXPECT_DOUBLE_EQ(rspdb.GetDouble("COSTOPRE"), 12.3456);
        EXPECT_EQ(rspdb.GetDate("DATACOSPRE"), QDate(2024, 11, 30));
        EXPECT_DOUBLE_EQ(rspdb.GetDouble("COSTOPRECO"), 12.8456);
    }
    // The package fields, the same on both rows: name and value.
    const std::pair<const char *, double> numeri[] = {
        {"PREZZOP1", 74.2},
        {"RICARTP1", 40},
        {"RICSCOP1", 16.667},
        {"PREZZOR1", 63.6},
        {"RICARTR1", 20},
        {"RICSCOR1", 14.286},
        {"PREZZOC1", 0},
        {"PREZZOE1", 53},
        {"RICSCOE1", 16.667},
        {"PREPV1", 70},
        {"PRERV1", 0},
        {"COSTOC1", 53},
        {"COSTOA1", 0.5},
        {"COSTOM1", 52.5},
        // K10: 76.70 / 64.60 / 54.00; (76.70 - 64.60) / 64.60 = 18.731 %,
        // 100 - 64.60 / 76.70 x 100 = 15.776 %, 100 - 54 / 64.60 x 100 = 16.409 %.
        {"PREZZOP2", 76.7},
        {"RICSCOP2", 18.731},
        {"PREZZOR2", 64.6},
        {"RICSCOR2", 15.776},
        {"PREZZOE2", 54},
        {"RICSCOE2", 16.409},
        {"COSTOC2", 0},
        {"COSTOM2", 0},
        // K1: no increments; nothing in a fourth and fifth package.
        {"PREZZOP3", 74.2},
        {"RICSCOP3", 16.667},
        {"PREZZOP4", 0},
        {"COSTOC4", 0},
        // The packages priced from the reference, in order.
        {"RPRE1", 2.5},
        {"RPRER1", 1},
        {"RPRE2", 0},
        {"RPRER2", 0},
        {"RPRE3", 0}};
    for (uint32_t i = 1; i <= 2; ++i) {
        rspdb.Go(i);
        for (const auto &[campo, valore] : numeri)
            EXPECT_DOUBLE_EQ(rspdb.GetDouble(campo), valore) << campo << " row " << i;
        EXPECT_EQ(rspdb.GetTrimString("CONFEZ1"), u"5");
        EXPECT_EQ(rspdb.GetTrimString("CONFEZ2"), u"10");
        EXPECT_EQ(rspdb.GetTrimString("CONFEZ3"), u"1");
        EXPECT_EQ(rspdb.GetTrimString("CONFEZ4"), QString());
        EXPECT_EQ(rspdb.GetTrimString("KGRIC"), u"5");
        EXPECT_EQ(rspdb.GetTrimString("RCONF1"), u"10");
        EXPECT_EQ(rspdb.GetTrimString("RCONF2"), u"1");
        EXPECT_EQ(rspdb.GetTrimString("RCONF3"), QString());
    }
}

// The percentages between two lists: 0 when both are 0, equal, or the
// divisor is 0.
TEST(RicalcoloListini, PercentagesBetweenListsAndTheirZeroCases)
{
    EXPECT_DOUBLE_EQ(Ricarico_su_listino(120, 100), 20);
    EXPECT_DOUBLE_EQ(Sconto_da_listino(80, 100), 20);
    EXPECT_DOUBLE_EQ(Sconto_da_listino(2, 3), 33.333);
    for (auto [a, b] : {std::pair{0.0, 0.0}, {5.0, 5.0}, {5.0, 0.0}}) {
        EXPECT_DOUBLE_EQ(Ricarico_su_listino(a, b), 0);
        EXPECT_DOUBLE_EQ(Sconto_da_listino(a, b), 0);
    }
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
