// Board rows into an invoice through the loading-tool row helper: the
// board's values kept ("XX") or the terminal's price without discounts
// ("(("), an unknown article reported (its code as on the board) and
// skipped, a transport charge with its revenue account, unselected rows
// ignored and the rows used up.

#include "lib/anagrafiche/lavagna.h"
#include "lib/archivi/sessione.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/vendite/righe_caricamento_fattura.h"

#include "../documenti/fattura_fixture.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Riga_lavagna
{
    const char *tipo, *articolo;
    double qta, prezzo, importo, sconto1;
    int seleziona;
};

struct Lavagna_fattura : Ambiente_fattura
{
    Documento_fattura d;
    Ordini_fattura ordini;
    Tabella tab_agg;
    Stato_prelievo s;
    Lavagna_fattura()
    {
        apriTabella(tab_agg, QStringLiteral("TAB_AGG"));
        aggiungi(tab_agg, {{"TA_MCSPEVA", 70}, {"TA_SSSPEVA", 1}});
        EXPECT_TRUE(d.Apri());
        EXPECT_TRUE(d.Applica_causale(int(dati.fattura), false));
        EXPECT_TRUE(d.Applica_cliente(1, 7));
        s.controllo_giacenza = false;
        s.data = QDate(2025, 3, 10);
        d.testata.data = s.data;
    }
    void lavagna(const char *marca, std::initializer_list<Riga_lavagna> righe)
    {
        Tabella lav(QStringLiteral("_LAVDET"));
        ASSERT_TRUE(Crea_tabella_lavdet(lav));
        lav.Apri_in(Sessione_corrente().Area_comune_2, QStringLiteral("_LAVDET.DBF"), {}, true, false);
        for (const Riga_lavagna &r : righe)
            aggiungi(lav, {{"CODICE", QString::fromLatin1(marca)},
                           {"TIPO", QString::fromLatin1(r.tipo)},
                           {"ARTICOLO", QString::fromLatin1(r.articolo)},
                           {"DESC", QStringLiteral("DALLA LAVAGNA")},
                           {"UM", QStringLiteral("PZ")},
                           {"IVA", QStringLiteral("22")},
                           {"QTA", r.qta},
                           {"PREZZO", r.prezzo},
                           {"IMPORTO", r.importo},
                           {"SCONTO1", r.sconto1},
                           {"SELEZIONA", r.seleziona}});
        lav.Close();
    }
};

} // namespace

TEST(RigheCaricamento, BoardRowsKeepTheirValuesIntoTheInvoice)
{
    Lavagna_fattura p;
    p.lavagna("XX", {{"A", "A1", 8, 9, 0, 10, 1},
                     {"A", "zz9", 1, 5, 0, 0, 1},
                     {"V", ".1", 0, 0, 7.5, 0, 1},
                     {"A", "A2", 3, 20, 0, 0, 0}});
    EXPECT_EQ(Importa_lavagna_fattura(p.d, p.ordini, p.s, false), 2);
    EXPECT_EQ(p.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nARTICOLO : zz9 / DALLA LAVAGNA\n\nCodice inesistente in archivio "
                             "Articoli.\nCodice non importato."));
    Tabella &b = p.d.Buffer();
    ASSERT_EQ(b.RecCount(), 2u);
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("DALLA LAVAGNA"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 8);
    // 8 x 9,00 = 72,00 less 10 % = 64,80.
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 64.8);
    b.Go(2);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral(".1"));
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 7.5);
    EXPECT_EQ(b.GetInteger("MMCC_MERCI"), 70);
    EXPECT_EQ(b.GetInteger("SSSS_MERCI"), 1);
    EXPECT_DOUBLE_EQ(p.d.progressivi.merce, 64.8);
    EXPECT_DOUBLE_EQ(p.d.progressivi.spese, 7.5);
    // The rows were used up.
    Tabella lav(QStringLiteral("_LAVDET"));
    lav.Apri_in(Sessione_corrente().Area_comune_2, QStringLiteral("_LAVDET.DBF"), {}, true, false);
    EXPECT_EQ(lav.RecCount(), 0u);
    lav.Close();
}

// A terminal's rows with a price: the read price, every discount 0, the
// article's own description.
TEST(RigheCaricamento, TerminalRowsTakeTheReadPriceWithoutDiscounts)
{
    Lavagna_fattura p;
    p.lavagna("((", {{"A", "A1", 4, 8.25, 0, 10, 1}});
    EXPECT_EQ(Importa_lavagna_fattura(p.d, p.ordini, p.s, false), 1);
    Tabella &b = p.d.Buffer();
    ASSERT_EQ(b.RecCount(), 1u);
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("VITE 6X40"));
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 8.25);
    EXPECT_DOUBLE_EQ(b.GetDouble("SCONTO1"), 0);
    // 4 x 8,25.
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 33);
    EXPECT_DOUBLE_EQ(p.d.progressivi.merce, 33);
}

// With a translation language the board's description gives way to the
// article's translated one; the board's values stay.
TEST(RigheCaricamento, BoardRowsInTheTranslationLanguage)
{
    // The row's description is taken only without a translation language
    // and without the terminal's marks "//" and "((", whatever the price
    // mode (NOVALORI re-prices but the marks still hold).
    struct Caso
    {
        const char *marca, *lingua;
        bool novalori;
        const char *descrizione;
    };
    for (const Caso &k : {Caso{"XX", "EN", false, "SCREW 6X40"}, Caso{"XX", "", true, "DALLA LAVAGNA"},
                          Caso{"//", "", true, "VITE 6X40"}, Caso{"((", "", true, "VITE 6X40"},
                          Caso{"((", "EN", false, "SCREW 6X40"}}) {
        SCOPED_TRACE(std::string(k.marca) + " " + k.lingua + (k.novalori ? " NOVALORI" : ""));
        Lavagna_fattura p;
        Tabella arttra;
        apriTabella(arttra, QStringLiteral("ARTTRA"));
        aggiungi(arttra, {{"ARTICOLO", QStringLiteral("A1")},
                          {"CODLIN", QStringLiteral("EN")},
                          {"DESC1", QStringLiteral("SCREW 6X40")}});
        arttra.Close();
        p.d.Tabella_di(QStringLiteral("ARTTRA")).Refresh();
        p.d.lingua = QString::fromLatin1(k.lingua);
        p.s.novalori = k.novalori;
        p.lavagna(k.marca, {{"A", "A1", 8, 9, 0, 10, 1}});
        EXPECT_EQ(Importa_lavagna_fattura(p.d, p.ordini, p.s, !p.d.lingua.isEmpty()), 1);
        Tabella &b = p.d.Buffer();
        ASSERT_EQ(b.RecCount(), 1u);
        b.Go(1);
        EXPECT_EQ(b.GetTrimString("DESC"), QString::fromLatin1(k.descrizione));
        // The board's values kept: 8 x 9,00 = 72,00 less 10 % = 64,80.
        if (QLatin1String(k.marca) == u"XX" && !k.novalori) {
            EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 64.8);
        }
    }
}

// With the stock check on, a board quantity above the stock is refused by
// the availability check (its message shown): the row comes in with
// quantity, packages and weight 0. Re-pricing asks for an article the
// list leaves without a price, the board's price shown with two decimals
// and its code as on the board.
TEST(RigheCaricamento, RefusedQuantityComesInAsZeroAndTheRepricingQuestion)
{
    Lavagna_fattura p;
    modifica(p.dati.tab_mag, 1, {{"CHEKGIACEN", QStringLiteral("S")}});
    p.dati.tab_mag.Unlock(0);
    modifica(p.dati.articoli, 2, {{"PREZZO_1", 0}});
    p.dati.articoli.Unlock(0);
    p.d.Tabella_di(QStringLiteral("ARTICOLI")).Refresh();
    p.s.controllo_giacenza = true;
    p.s.novalori = true;
    p.servizi.prompts.answers = {ui::IDOK, ui::IDYES};
    p.lavagna("XX", {{"A", "A1", 30, 9, 0, 0, 1}, {"A", "a2", 2, 12.5, 0, 0, 1}});
    EXPECT_EQ(Importa_lavagna_fattura(p.d, p.ordini, p.s, false), 2);
    const QStringList testi = p.servizi.prompts.texts();
    ASSERT_EQ(testi.size(), 2);
    EXPECT_TRUE(testi[0].startsWith(QStringLiteral("ATTENZIONE !\n\nArticolo : A1 - VITE 6X40\n\nGiacenza : 20")))
        << testi[0].toStdString();
    EXPECT_EQ(testi[1], QStringLiteral("ATTENZIONE !\n\nArticolo : a2 - DALLA LAVAGNA\n\nPrezzo in base al Listino : "
                                       "non specificato\nPrezzo in Lavagna : 12,50\n\nSi vuole riportare il prezzo "
                                       "impostato in Lavagna ?"));
    Tabella &b = p.d.Buffer();
    ASSERT_EQ(b.RecCount(), 2u);
    b.Go(1);
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 0);
    EXPECT_DOUBLE_EQ(b.GetDouble("COLLI"), 0);
    EXPECT_DOUBLE_EQ(b.GetDouble("PESO"), 0);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 0);
    b.Go(2);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 12.5);
    // 2 x 12,50.
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 25);
}

// A board of any other code asks once whether to re-price: No keeps the
// board's price and discount, Yes takes the customer's list price (A1's
// list 1: 9,50). The ".2" and ".5" charge rows keep their values either way
// and go on TAB_MAG's ".2" account and TAB_AGG's ".5" account.
TEST(RigheCaricamento, ABoardOfAnotherCodeAsksWhetherToReprice)
{
    struct Caso
    {
        int risposta;
        double prezzo;
    };
    for (const Caso &k : {Caso{ui::IDNO, 9}, Caso{ui::IDYES, 9.5}}) {
        SCOPED_TRACE(k.risposta);
        Lavagna_fattura p;
        modifica(p.tab_agg, 1, {{"TA_MCSPALT", 71}, {"TA_SSSPALT", 2}});
        p.tab_agg.Unlock(0);
        modifica(p.dati.tab_mag, 1, {{"MMCC_VEN2", 63}, {"SSSS_VEN2", 4}});
        p.dati.tab_mag.Unlock(0);
        p.servizi.prompts.answers = {k.risposta};
        p.lavagna("B1", {{"A", "A1", 8, 9, 0, 10, 1}, {"V", ".2", 2, 5, 10, 0, 1}, {"V", ".5", 0, 0, 3, 0, 1}});
        EXPECT_EQ(Importa_lavagna_fattura(p.d, p.ordini, p.s, false), 3);
        ASSERT_EQ(p.servizi.prompts.calls.size(), 1u);
        EXPECT_EQ(p.servizi.prompts.calls[0].text,
                  QStringLiteral("ATTENZIONE !\n\nSi vogliono ricalcolare in base alla tipologia del movimento ed "
                                 "al\nlistino applicato il Prezzo e gli Sconti ?"));
        EXPECT_EQ(p.servizi.prompts.calls[0].caption, QStringLiteral(" Import Lavagna "));
        Tabella &b = p.d.Buffer();
        ASSERT_EQ(b.RecCount(), 3u);
        b.Go(1);
        EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), k.prezzo);
        if (k.risposta == ui::IDNO) {
            EXPECT_DOUBLE_EQ(b.GetDouble("SCONTO1"), 10);
            // 8 x 9,00 = 72,00 less 10 %.
            EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 64.8);
        }
        b.Go(2);
        EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral(".2"));
        EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 2);
        EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 5);
        EXPECT_EQ(b.GetInteger("MMCC_MERCI"), 63);
        EXPECT_EQ(b.GetInteger("SSSS_MERCI"), 4);
        b.Go(3);
        EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral(".5"));
        EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 3);
        EXPECT_EQ(b.GetInteger("MMCC_MERCI"), 71);
        EXPECT_EQ(b.GetInteger("SSSS_MERCI"), 2);
    }
}
