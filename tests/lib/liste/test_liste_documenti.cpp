/*
 * Checks the functions that open document lists by putting a scripted hook in place of the list
 * for each kind. An opener receives the caller's header table, works out the record to start on
 * and passes everything to the hook, whose return value comes back as the chosen record. The hook
 * also moves the header table, so the tests can see which position survives the call. The cheque
 * list differs: it is limited to one party kind and the table is put back afterwards. The last
 * test covers the search for a campaign by number.
 */
#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/ganci.h"
#include "lib/liste/liste_documenti.h"
#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// A scripted list behind a kind: records what it was handed and chooses
// the record `scelta` (0: Esc, leaving the header on no record).
class ListeDocumenti : public ::testing::Test
{
protected:
    // The hook captures the fixture, so a test can change scelta between two calls without
    // installing it again.
    void installa(Lista_documenti tipo)
    {
        Ganci_lib().liste_documenti[tipo] = [this](Parametri_lista_documenti &p) {
            // Taken before the header moves; testate is a pointer, however, so the table seen
            // through dato is the live one.
            dato = p;
            ++aperture;
            if (scelta <= 0) {
                // Going to record 0 leaves the table on no record, which the tests observe as Eof.
                p.testate->Go(0);
                return 0;
            }
            p.testate->Go(uint32_t(scelta));
            return scelta;
        };
    }

    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Parametri_lista_documenti dato;
    int aperture = 0;
    int scelta = 0;
};

TEST_F(ListeDocumenti, OpenersHandOverTheCallerTablesAndOpenOnTheLastDocument)
{
    Tabella campagne, clienti;
    apriTabella(campagne, QStringLiteral("CAMPAGNE"));
    apriTabella(clienti, QStringLiteral("CLIENTI"));
    aggiungi(campagne, {{"NUMERO", 30}});
    // Numbers are stored out of order so that the last document by number (30, record 1) differs
    // from the last row appended (20, record 3).
    aggiungi(campagne, {{"NUMERO", 10}});
    aggiungi(campagne, {{"NUMERO", 20}});
    installa(Lista_documenti::Campagne);

    scelta = 2;
    EXPECT_EQ(
        Apri_lista_campagne(campagne, &clienti, 1, false, QStringLiteral("NUMERO>5"), QStringLiteral("A.NUMERO>5")), 2);
    EXPECT_EQ(campagne.RecNo(), 2u);
    EXPECT_EQ(dato.record_iniziale, 1u); // NUMERO 30 is last in number order
    EXPECT_EQ(dato.testate, &campagne);
    EXPECT_EQ(dato.clienti, &clienti);
    EXPECT_FALSE(dato.ricerca);
    EXPECT_EQ(dato.condizione_xbase, QStringLiteral("NUMERO>5"));
    EXPECT_EQ(dato.condizione_sql, QStringLiteral("A.NUMERO>5"));

    scelta = 0;
    // A null customer table is allowed and must reach the list as null.
    EXPECT_EQ(Apri_lista_campagne(campagne, nullptr, 1, true, {}, {}), 0);
    EXPECT_EQ(dato.clienti, nullptr);
    EXPECT_EQ(Nome_lista_documenti(Lista_documenti::Campagne), QStringLiteral("TFM_LISTACAMPAGNE"));
    EXPECT_EQ(Titolo_lista_documenti(Lista_documenti::Fatture), QStringLiteral(" Fatture e Note di Credito"));
}

// After Esc the header stays where the list left it: on no record, in the
// order the opener set; callers read it only after a choice.
TEST_F(ListeDocumenti, EscLeavesTheHeaderWhereTheListPutIt)
{
    Tabella ordini;
    apriTabella(ordini, QStringLiteral("ORDCLI"));
    aggiungi(ordini, {{"NUMERO", 3}, {"MMCC", 4101}, {"SSSS", 2}});
    aggiungi(ordini, {{"NUMERO", 1}, {"MMCC", 4101}, {"SSSS", 1}});
    installa(Lista_documenti::OrdiniClienti);
    // Starts on order 2 to show that the opener switches to order 1 and does not switch back.
    ordini.SetOrder(2);
    ordini.Go(1);
    scelta = 0;
    EXPECT_EQ(Apri_lista_ordini_clienti(ordini, nullptr, 1, true, {}, {}), 0);
    EXPECT_EQ(dato.record_iniziale, 1u); // last in number order
    EXPECT_EQ(ordini.IndexOrd(), 1);
    EXPECT_TRUE(ordini.Eof());
    scelta = 2;
    EXPECT_EQ(Apri_lista_ordini_clienti(ordini, nullptr, 1, true, {}, {}), 2);
    EXPECT_EQ(ordini.RecNo(), 2u);
}

TEST_F(ListeDocumenti, EmptyTableAndMissingListGiveZero)
{
    Tabella campagne;
    apriTabella(campagne, QStringLiteral("CAMPAGNE"));
    installa(Lista_documenti::Campagne);
    scelta = 0;
    EXPECT_EQ(Apri_lista_campagne(campagne, nullptr, 1, true, {}, {}), 0);
    // With no rows there is no last document, so the list still opens, but with starting record 0.
    EXPECT_EQ(dato.record_iniziale, 0u);
    aggiungi(campagne, {{"NUMERO", 1}});
    EXPECT_EQ(Apri_lista_fatture(campagne, nullptr, nullptr, nullptr, nullptr, 1), 0); // no list installed
    // The one opening counted is that of the empty table; the call for the kind without a hook
    // adds none.
    EXPECT_EQ(aperture, 1);
}

TEST_F(ListeDocumenti, ChequesScopedOnThePartyKindAndPutBack)
{
    // Any table whose first order begins with the party kind will do.
    Tabella tab;
    // Rows of the two kinds alternate, so the C rows are records 1 and 3 and cannot be taken for a
    // contiguous block of the file.
    apriTabella(tab, QStringLiteral("TIPOSTMA"));
    aggiungi(tab, {{"CODICE", "C0001"}});
    aggiungi(tab, {{"CODICE", "F0001"}});
    aggiungi(tab, {{"CODICE", "C0002"}});
    aggiungi(tab, {{"CODICE", "F0002"}});
    installa(Lista_documenti::Assegni);
    tab.SetOrder(0);
    tab.Go(2);
    std::vector<QString> visti;
    // Takes the place of the hook just installed, because this list has to walk the table to show
    // which rows the scope lets through.
    Ganci_lib().liste_documenti[Lista_documenti::Assegni] = [&](Parametri_lista_documenti &p) {
        dato = p;
        for (p.testate->GoTop(); !p.testate->Eof(); p.testate->Skip(1))
            visti.push_back(p.testate->GetTrimString("CODICE"));
        p.testate->Go(3);
        return 3;
    };
    EXPECT_EQ(Apri_lista_assegni(tab, nullptr, 1, QStringLiteral("C")), 3);
    EXPECT_EQ(visti, (std::vector<QString>{QStringLiteral("C0001"), QStringLiteral("C0002")}));
    EXPECT_EQ(dato.record_iniziale, 3u); // last C cheque
    EXPECT_EQ(dato.tipo_parte, QStringLiteral("C"));
    EXPECT_FALSE(tab.Scoped());
    // Record 3 was chosen, yet the table is back on record 2 where it stood: the caller has to use
    // the returned number, not the table's position.
    EXPECT_EQ(tab.RecNo(), 2u);
}

TEST_F(ListeDocumenti, CampaignByNumber)
{
    Tabella campagne;
    apriTabella(campagne, QStringLiteral("CAMPAGNE"));
    aggiungi(campagne, {{"NUMERO", 12}});
    aggiungi(campagne, {{"NUMERO", 999999}});
    campagne.Go(1);
    EXPECT_EQ(Trova_campagna(0, &campagne), 0);
    EXPECT_EQ(campagne.RecNo(), 1u); // untouched
    EXPECT_EQ(Trova_campagna(999999, &campagne), 2);
    // One digit longer than the largest stored number; it must find nothing rather than match a
    // shortened key.
    EXPECT_EQ(Trova_campagna(1234567, &campagne), 0);
    // Without a table the search opens CAMPAGNE itself and still returns the record number.
    EXPECT_EQ(Trova_campagna(12, nullptr), 1);
    EXPECT_EQ(Trova_campagna(13, nullptr), 0);
}

} // namespace
