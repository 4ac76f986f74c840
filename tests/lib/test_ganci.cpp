// The shared library's hook registry: which hooks it misses, what the
// library does without them, and the tests' guard that puts it back.

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/anagrafiche/commenti.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/documenti/base/dialoghi_documenti.h"
#include "lib/ganci.h"
#include "lib/interfaccia/finestre_condivise.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "platform/ui/app_hooks.h"
#include "platform/ui/scripted_services.h"
#include "support/ganci_prova.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

TEST(Ganci, AnEmptyRegistryMissesEveryHookByName)
{
    Ganci_libreria g;
    QStringList mancanti = Ganci_mancanti(g);
    // 14 lookup lists, 17 document lists, the accounts list, the cash
    // dialog, the totals window, the picture viewer, the browser, the lock
    // window, the packaging sale and the document handed to its form.
    EXPECT_EQ(mancanti.size(), 14 + 17 + 8);
    EXPECT_EQ(mancanti.first(), QStringLiteral("liste.clienti"));
    EXPECT_TRUE(mancanti.contains(QStringLiteral("liste_documenti.TFM_LISTACAMPAGNE")));
    EXPECT_EQ(mancanti.last(), QStringLiteral("apri_documento"));

    g.liste.lavagna = [](Parametri_lista_lavagna &) {};
    g.liste_documenti[Lista_documenti::Ddt] = [](Parametri_lista_documenti &) { return 0; };
    g.browser = [](const QString &, bool) {};
    mancanti = Ganci_mancanti(g);
    EXPECT_EQ(mancanti.size(), 39 - 3);
    for (const char *installato : {"liste.lavagna", "liste_documenti.TFM_LISTADOCDDT", "browser"})
        EXPECT_FALSE(mancanti.contains(QLatin1String(installato))) << installato;
}

// Without the forms above it the library behaves as if each list were left
// with Esc: nothing chosen, the caller's table where the opener promises.
TEST(Ganci, WithoutItsHooksTheLibraryAnswersAsEsc)
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Ganci_lib() = {};

    Tabella clienti, bolle;
    apriTabella(clienti, QStringLiteral("CLIENTI"));
    apriTabella(bolle, QStringLiteral("BOLLE"));
    for (int s = 1; s <= 3; ++s) {
        aggiungi(clienti, {{"MMCC", 4101}, {"SSSS", s}, {"RAG_SOC", "CLIENTE"}});
        aggiungi(bolle, {{"NUMERO", 4 - s}});
    }

    clienti.Go(2);
    EXPECT_EQ(Apri_lista_clienti(clienti, {}, 4101, 1, 3), 0);
    EXPECT_EQ(clienti.RecNo(), 2u);

    EXPECT_FALSE(Apri_lista(
        clienti, {.titolo = QStringLiteral("Clienti"),
                  .colonne = {{.campo = QStringLiteral("RAG_SOC"), .didascalia = QStringLiteral("Ragione sociale")}}}));
    EXPECT_TRUE(clienti.Eof());

    bolle.SetOrder(0);
    bolle.Go(3);
    EXPECT_EQ(Apri_lista_ddt({.testate = &bolle, .ordine = 1, .clienti = &clienti}), 0);
    EXPECT_EQ(bolle.IndexOrd(), 0);
    EXPECT_EQ(bolle.RecNo(), 3u);
    EXPECT_EQ(Apri_lista_ddt({.ordine = 1}), 0); // no header table at all

    QString codice = QStringLiteral("A1");
    EXPECT_EQ(Apri_lista_alternativi({.listino = 2}, codice), 0); // no article table
    EXPECT_TRUE(codice.isEmpty());

    Parametri_lista_commenti commento{.codice = QStringLiteral("C1"), .desc = QStringLiteral("prima")};
    EXPECT_FALSE(Apri_lista_commenti(commento));
    EXPECT_EQ(commento.desc, QStringLiteral("prima"));

    EXPECT_FALSE(Apri_documento_in_modifica(Lista_documenti::Ricevute, 1)); // no form takes it

    Dati_pagamento_cassa pagamento{.tipo_pagamento = PAGAMENTO_CARTA, .totale = 12.5};
    EXPECT_FALSE(Dialogo_pagamento_cassa(pagamento));
    EXPECT_TRUE(pagamento.annullato);
    EXPECT_EQ(pagamento.tipo_pagamento, PAGAMENTO_CARTA);
    EXPECT_DOUBLE_EQ(pagamento.contante, 12.5);

    Apri_browser(QStringLiteral("https://www.example.com/listino"), false);
    EXPECT_EQ(servizi.desktop.opened, QStringList{QStringLiteral("url:https://www.example.com/listino")});
    EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << servizi.prompts.texts().join('|').toStdString();
}

// The cash dialog starts from the kind (outside 1..5: cash) and the total.
TEST(Ganci, CashDialogStartsFromTheKindAndTheTotal)
{
    const Ganci_salvati salvati;
    Dati_pagamento_cassa visti;
    Ganci_lib().dialogo_cassa = [&visti](Dati_pagamento_cassa &d) { visti = d; };
    Dati_pagamento_cassa sette{.tipo_pagamento = 7, .totale = 30.2, .codice_lotteria = QStringLiteral("X")};
    EXPECT_FALSE(Dialogo_pagamento_cassa(sette));
    EXPECT_EQ(visti.tipo_pagamento, PAGAMENTO_CONTANTI);
    EXPECT_DOUBLE_EQ(visti.contante, 30.2);
    EXPECT_FALSE(visti.annullato);
    EXPECT_TRUE(visti.codice_lotteria.isEmpty());
}

TEST(Ganci, SavedRegistriesComeBackAsTheyWere)
{
    int aperte = 0;
    Ganci_lib().liste.clienti = [&aperte](Tabella &) { return ++aperte; };
    {
        const Ganci_salvati salvati;
        Ganci_lib().liste.clienti = {};
        Ganci_lib().browser = [](const QString &, bool) {};
        ui::appHooks().help = [](QWidget *) {};
    }
    ASSERT_TRUE(Ganci_lib().liste.clienti);
    Tabella clienti(QStringLiteral("CLIENTI"));
    EXPECT_EQ(Ganci_lib().liste.clienti(clienti), 1);
    EXPECT_FALSE(Ganci_lib().browser);
    EXPECT_FALSE(ui::appHooks().help);
}

} // namespace
