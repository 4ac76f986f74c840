// The address buttons of the "Email" page on a supplier's document: the
// supplier's company address and its contact's address as the popup's
// entries, read again at each opening; the contact's name into "alla
// cortese attenzione di" for the first address, emptied by the company
// address; a supplier without any address named as such.

#include "documents/comune/pagina_email.h"
#include "lib/anagrafiche/email_anagrafica.h"
#include "lib/archivi/archivi.h"
#include "platform/ui/page_control.h"
#include "platform/ui/scripted_services.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

TEST(PaginaEmail, SupplierAddressesAndContact)
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella scrittura, fornitori;
    apriTabella(scrittura, QStringLiteral("FORNITOR"));
    const uint32_t rec = aggiungi(scrittura, {{"MMCC", 3},
                                              {"SSSS", 12},
                                              {"RAG_SOC", QStringLiteral("VITERIE PADANE SRL")},
                                              {"RAP_EMA", QStringLiteral("Ordini@Viterie.it")},
                                              {"RAP_NOM", QStringLiteral("Sig. Gatti")}});
    apriTabella(fornitori, QStringLiteral("FORNITOR"));
    fornitori.Go(rec);

    ui::PageControl pagine;
    Pagina_email p;
    p.Crea(&pagine);
    p.Crea_pulsanti([&fornitori] { return &fornitori; }, [] { return false; }, Testi_email(false));
    EXPECT_EQ(p.BTR_EMA[0]->toolTip(), QStringLiteral("Email Fornitore"));
    const QList<QAction *> voci = p.MENUEMAIL->actions();
    ASSERT_EQ(voci.size(), 5);

    // Only the contact: one entry, its name into the courtesy line.
    p.BTR_EMA[0]->click();
    p.MENUEMAIL->hide();
    EXPECT_TRUE(voci[0]->isVisible());
    EXPECT_FALSE(voci[1]->isVisible());
    EXPECT_EQ(voci[0]->text(), QStringLiteral("Ordini@Viterie.it  < Sig. Gatti >"));
    voci[0]->trigger();
    EXPECT_EQ(p.ED_EMAIL[0]->text(), QStringLiteral("ordini@viterie.it"));
    EXPECT_EQ(p.ED_CORATT->text(), QStringLiteral("Sig. Gatti"));

    // The company address written meanwhile comes first; for address 1 it
    // empties the courtesy line, for address 2 it leaves it.
    modifica(scrittura, rec, {{"EMAIL", QStringLiteral("info@viterie.it")}});
    scrittura.Unlock(0);
    p.BTR_EMA[1]->click();
    p.MENUEMAIL->hide();
    EXPECT_EQ(voci[0]->text(), QStringLiteral("info@viterie.it  < >"));
    EXPECT_EQ(voci[1]->text(), QStringLiteral("Ordini@Viterie.it  < Sig. Gatti >"));
    voci[0]->trigger();
    EXPECT_EQ(p.ED_EMAIL[1]->text(), QStringLiteral("info@viterie.it"));
    EXPECT_EQ(p.ED_CORATT->text(), QStringLiteral("Sig. Gatti"));
    p.BTR_EMA[0]->click();
    p.MENUEMAIL->hide();
    voci[0]->trigger();
    EXPECT_EQ(p.ED_EMAIL[0]->text(), QStringLiteral("info@viterie.it"));
    EXPECT_TRUE(p.ED_CORATT->text().isEmpty());

    // A malformed contact address is refused and changes nothing.
    modifica(scrittura, rec, {{"RAP_EMA", QStringLiteral("ordini@@viterie")}});
    scrittura.Unlock(0);
    p.BTR_EMA[0]->click();
    p.MENUEMAIL->hide();
    voci[1]->trigger();
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Email errata. Impossibile selezionarla."));
    EXPECT_EQ(p.ED_EMAIL[0]->text(), QStringLiteral("info@viterie.it"));

    // No address at all.
    modifica(scrittura, rec, {{"EMAIL", QString()}, {"RAP_EMA", QString()}});
    scrittura.Unlock(0);
    p.BTR_EMA[0]->click();
    EXPECT_EQ(servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nNessuna Email specificata in anagrafica Fornitore."));
    EXPECT_FALSE(voci[0]->isVisible());
}

// The invoice's buttons also offer the customer's certified address, last
// and without a contact: taken for address 1 it empties the courtesy line.
TEST(PaginaEmail, CustomerCertifiedAddressOfferedLast)
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella scrittura, clienti;
    apriTabella(scrittura, QStringLiteral("CLIENTI"));
    const uint32_t rec = aggiungi(scrittura, {{"MMCC", 1},
                                              {"SSSS", 7},
                                              {"RAG_SOC", QStringLiteral("MARIO BIANCHI")},
                                              {"EMAILEC", QStringLiteral("conti@bianchi.it")},
                                              {"CORTESEEC", QStringLiteral("Sig.ra Rossi")},
                                              {"EMAILPEC", QStringLiteral("bianchi@pec.it")}});
    apriTabella(clienti, QStringLiteral("CLIENTI"));
    clienti.Go(rec);

    ui::PageControl pagine;
    Pagina_email p;
    p.Crea(&pagine);
    p.Crea_pulsanti([&clienti] { return &clienti; }, [] { return true; },
                    {QStringLiteral("Email Cliente"),
                     QStringLiteral("ATTENZIONE !\n\nNessuna Email specificata in anagrafica Cliente."), true});
    const QList<QAction *> voci = p.MENUEMAIL->actions();
    p.BTR_EMA[0]->click();
    p.MENUEMAIL->hide();
    EXPECT_EQ(voci[0]->text(), QStringLiteral("conti@bianchi.it  < Sig.ra Rossi >"));
    EXPECT_EQ(voci[1]->text(), QStringLiteral("bianchi@pec.it  < >"));
    EXPECT_FALSE(voci[2]->isVisible());
    voci[0]->trigger();
    EXPECT_EQ(p.ED_CORATT->text(), QStringLiteral("Sig.ra Rossi"));
    p.BTR_EMA[0]->click();
    p.MENUEMAIL->hide();
    voci[1]->trigger();
    EXPECT_EQ(p.ED_EMAIL[0]->text(), QStringLiteral("bianchi@pec.it"));
    EXPECT_TRUE(p.ED_CORATT->text().isEmpty());

    modifica(scrittura, rec, {{"EMAILEC", QString()}, {"EMAILPEC", QString()}});
    scrittura.Unlock(0);
    p.BTR_EMA[0]->click();
    EXPECT_EQ(servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nNessuna Email specificata in anagrafica Cliente."));
}
