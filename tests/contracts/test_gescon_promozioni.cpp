// The contract form's promotions and browsing: the period rule of a
// promotion, the promotion chosen on page F7 filling its rows (amounts with
// VAT at the row's rate or at the customer's concessional rate), and the
// stored contracts browsed with TB_PREV/TB_NEXT and Ctrl+F5/Ctrl+F6.

#include "contracts/u_gescon.h"
#include "lib/archivi/archivi.h"
#include "lib/contratti/contratto_vendita.h"
#include "lib/contratti/promozioni_contratto.h"
#include "lib/controlli/conversioni.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

TEST(PromozioniContratto, PeriodRule)
{
    const QDate gen1(2026, 1, 1), gen31(2026, 1, 31), feb1(2026, 2, 1), dic31(2025, 12, 31);
    const struct
    {
        QDate data, inizio, fine;
        bool offerta;
    } casi[] = {
        {gen1, gen1, gen31, true},   // first day of the period
        {gen31, gen1, gen31, true},  // last day
        {feb1, gen1, gen31, false},  // the day after
        {dic31, gen1, gen31, false}, // the day before
        {feb1, {}, {}, true},        // no dates: always
        {gen31, {}, gen31, true},    // only the end: up to it
        {feb1, {}, gen31, false},    // only the end: not after it
        {feb1, gen1, {}, false},     // only the start: never
    };
    for (const auto &c : casi)
        EXPECT_EQ(Promozione_alla_data(c.data, c.inizio, c.fine), c.offerta)
            << c.data.toString(Qt::ISODate).toStdString() << " " << c.inizio.toString(Qt::ISODate).toStdString() << " "
            << c.fine.toString(Qt::ISODate).toStdString();
}

namespace {

const QDate Data_contratto(2026, 3, 14);

// Causal 2 sells vehicles; the Panda with two stored contracts (12 and 13)
// and a third of another causal day (14); four promotions of the Panda, one
// of the Punto; the ARTVAR codes of the promotions at 22 % and a missing one.
class PromozioniForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>();
        for (auto [t, n] : std::initializer_list<std::pair<Tabella *, const char *>>{{&causali, "CAUSAMAG"},
                                                                                     {&tab_con, "TAB_CON"},
                                                                                     {&tab_mag, "TAB_MAG"},
                                                                                     {&condpag, "CONDPAG"},
                                                                                     {&iva, "TAB_IVA"},
                                                                                     {&mezzi, "MEZZI"},
                                                                                     {&artvar, "ARTVAR"},
                                                                                     {&clienti, "CLIENTI"},
                                                                                     {&contratt, "CONTRATT"},
                                                                                     {&promozio, "PROMOZIO"},
                                                                                     {&promomez, "PROMOMEZ"},
                                                                                     {&articoli, "ARTICOLI"}})
            apriTabella(*t, QString::fromLatin1(n));
        aggiungi(causali, {{"DESC", "FATTURA"}, {"TIPO", "F"}});
        aggiungi(causali, {{"DESC", "VENDITA MEZZI NUOVI"}, {"TIPO", "Q"}});
        aggiungi(tab_con, {{"N_CONTRA", 14}});
        aggiungi(tab_mag, {{"CODPAGAME", 1}});
        aggiungi(condpag, {{"PAGAMENTO", "Rimessa diretta"}});
        aggiungi(iva, {{"CODICE", "22"}, {"ALIQUOTA", 22}, {"ACC4", "V"}});
        aggiungi(iva, {{"CODICE", "4"}, {"ALIQUOTA", 4}, {"ACC4", "V"}});
        aggiungi(iva, {{"CODICE", "E0"}, {"ALIQUOTA", 0}, {"ESENZIONE", "Esente"}});
        aggiungi(articoli, {{"CODICE", "TAPPETI"}, {"DESC", "Tappetini"}, {"ALIQUOTA", "22"}});
        aggiungi(mezzi, {{"CODICE", "PANDA"}, {"DESC", "Fiat Panda 1.2"}, {"ALIQUOTA", "22"}, {"PREZZOLOR", 12200.00}});
        aggiungi(artvar, {{"CODICE", "PRO500"}, {"DESC", "Promo concessionario"}, {"PREZZO", 500}, {"ALIQUOTA", "22"}});
        aggiungi(artvar, {{"CODICE", "ROTCASA"}, {"DESC", "Rottamazione"}, {"PREZZO", -1000}, {"ALIQUOTA", "22"}});
        aggiungi(artvar, {{"CODICE", "SENZAIVA"}, {"DESC", "Senza codice Iva"}, {"PREZZO", 100}});
        aggiungi(artvar, {{"CODICE", "ESE0"}, {"DESC", "Passaggio esente"}, {"ALIQUOTA", "E0"}});
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", "Rossi Mario"}});
        for (auto [numero, data, nota] :
             {std::tuple{12, Data_contratto, "Primo"}, std::tuple{13, Data_contratto, "Secondo"},
              std::tuple{14, Data_contratto.addDays(1), "Terzo"}})
            aggiungi(contratt, {{"NUMERO", numero},
                                {"DATA", data},
                                {"CODCAUSA", 2},
                                {"MMCC", 1},
                                {"SSSS", 7},
                                {"PAGAMENTO", 1},
                                {"MEZZO", "PANDA"},
                                {"PREZZO", 10000.00},
                                {"ALQLIS", "22"},
                                {"NOTE", nota},
                                // A promotion row at 22 %, a scrappage row whose code has
                                // gone from ARTVAR, an exempt transfer row.
                                {"CODPRO1", "PRO500"},
                                {"ALQPRO1", "22"},
                                {"IMPPRO1", 500.00},
                                {"CODROT1", "SPARITO"},
                                {"ALQROT1", "22"},
                                {"IMPROT1", 50.00},
                                {"CODPAS", "ESE0"},
                                {"ALQPAS", "E0"},
                                {"IMPPAS", 30.00}});
        aggiungi(promozio, {{"CODICE", "MARZO"},
                            {"DESC", "Promozione di marzo"},
                            {"DESC1", "Rottamazione inclusa"},
                            {"DATAINI", QDate(2026, 3, 1)},
                            {"DATAFIN", QDate(2026, 3, 31)},
                            {"CODPRO1", "pro500"},
                            {"CODPRO3", "NONCE"},
                            {"CODPRO4", "SENZAIVA"},
                            {"CODROT1", "ROTCASA"}});
        aggiungi(promozio, {{"CODICE", "FEBBRAIO"}, {"DATAINI", QDate(2026, 2, 1)}, {"DATAFIN", QDate(2026, 2, 28)}});
        aggiungi(promozio, {{"CODICE", "SEMPRE"}, {"DESC", "Sempre valida"}});
        aggiungi(promozio, {{"CODICE", "DAAPRILE"}, {"DATAINI", QDate(2026, 4, 1)}});
        aggiungi(promozio, {{"CODICE", "PUNTO"}, {"DESC", "Solo Punto"}});
        for (auto [codice, modello] :
             {std::pair{"SEMPRE", "PANDA"}, std::pair{"PUNTO", "PUNTO"}, std::pair{"MARZO", "PANDA"},
              std::pair{"FEBBRAIO", "PANDA"}, std::pair{"DAAPRILE", "PANDA"}, std::pair{"MANCA", "PANDA"}})
            aggiungi(promomez, {{"CODICE", codice}, {"CODMEZ", modello}});
        ui::openForm(FM_GESCON);
        ASSERT_NE(FM_GESCON, nullptr);
        f = FM_GESCON;
        showActive(f);
    }
    void TearDown() override
    {
        Ganci_lib().liste.lista = nullptr;
        if (FM_GESCON) {
            FM_GESCON->Domanda_uscita_attiva = false;
            FM_GESCON->close();
            pump();
        }
        area.reset();
    }
    QLineEdit *edit(const char *nome) { return f->findChild<QLineEdit *>(QString::fromLatin1(nome)); }
    void scrivi(const char *nome, const QString &testo)
    {
        QLineEdit *e = edit(nome);
        ASSERT_NE(e, nullptr) << nome;
        enterField(e, testo);
    }
    void carica(int numero)
    {
        scrivi("AE_CODCAUSA", QStringLiteral("2"));
        f->ME_DATA->setDate(Data_contratto);
        scrivi("AE_NUMERO", QString::number(numero));
        ASSERT_TRUE(f->Contratto().Caricato()) << servizi.prompts.texts().join(u'|').toStdString();
    }
    // The list of promotions: the codes offered, the one named chosen.
    QStringList scegli_promozione(const QString &codice)
    {
        QStringList offerte;
        Ganci_lib().liste.lista = [&offerte, codice](Tabella &t, const Parametri_lista &p) {
            EXPECT_EQ(p.titolo, QStringLiteral("Promozioni"));
            EXPECT_EQ(p.colonne.size(), 3u);
            int scelto = 0;
            for (t.GoTop(); !t.Eof(); t.Skip(1)) {
                offerte << t.GetTrimString("CODICE");
                if (t.GetTrimString("CODICE") == codice)
                    scelto = int(t.RecNo());
            }
            if (scelto)
                t.Go(uint32_t(scelto));
            return scelto;
        };
        auto *b = f->findChild<QAbstractButton *>(QStringLiteral("BTR_PROMOZIONI"));
        EXPECT_NE(b, nullptr);
        if (b)
            b->click();
        return offerte;
    }

    std::unique_ptr<AreaDiLavoro> area;
    ui::ScriptedServices servizi;
    Tabella causali, tab_con, tab_mag, condpag, iva, mezzi, artvar, clienti, contratt, promozio, promomez, articoli;
    TFM_GESCON *f = nullptr;
};

} // namespace

TEST_F(PromozioniForm, ChosenPromotionFillsItsRows)
{
    carica(12);
    f->Mostra_pagina(QStringLiteral("dxTS_IMPORTI"));
    // A row typed by the user whose code the promotion leaves blank is cleared.
    f->Imposta_testo(QStringLiteral("ED_CODPRO2"), QStringLiteral("PRO500"));
    f->Imposta_testo(QStringLiteral("AE_IMPPRO2"), QStringLiteral("500,00"));
    const qsizetype prima = servizi.prompts.texts().size();
    // 14.03.2026: the always valid one and March's, in PROMOMEZ order; not
    // February's, not the one from April, not the Punto's, not a missing one.
    EXPECT_EQ(scegli_promozione(QStringLiteral("MARZO")), (QStringList{"SEMPRE", "MARZO"}));

    // 500,00 at 22 %: 610,00, written without forced decimals.
    EXPECT_EQ(edit("ED_CODPRO1")->text(), QStringLiteral("PRO500"));
    EXPECT_EQ(edit("ED_ALQPRO1")->text(), QStringLiteral("22"));
    EXPECT_EQ(edit("AE_IMPPRO1")->text(), QStringLiteral("500"));
    EXPECT_EQ(edit("AE_IMPPRO1L")->text(), QStringLiteral("610"));
    for (const char *n : {"ED_CODPRO2", "AE_IMPPRO2", "AE_IMPPRO2L", "ED_ALQPRO2"})
        EXPECT_TRUE(edit(n)->text().isEmpty()) << n;
    // A missing code and a code without VAT rate: both cleared, each with its message.
    for (const char *n : {"ED_CODPRO3", "AE_IMPPRO3", "ED_CODPRO4", "AE_IMPPRO4L", "ED_ALQPRO4"})
        EXPECT_TRUE(edit(n)->text().isEmpty()) << n;
    const QStringList messaggi = servizi.prompts.texts().mid(prima);
    ASSERT_EQ(messaggi.size(), 2) << messaggi.join(u'|').toStdString();
    EXPECT_EQ(messaggi[0], QStringLiteral("ATTENZIONE !\n\nIl Codice \"NONCE\" è inesistente.\n\n"
                                          "Il Codice non verrà considerato."));
    EXPECT_EQ(messaggi[1], QStringLiteral("ATTENZIONE !\n\nNel Codice Promozione \"SENZAIVA\"\nè stato impostato un "
                                          "Codice Iva errato, inesistente o non specificato.\n\n"
                                          "Il Codice Promozione non verrà considerato."));
    // The scrappage price is taken without its sign: 1.000,00 + 22 % = 1.220,00.
    EXPECT_EQ(edit("ED_CODROT1")->text(), QStringLiteral("ROTCASA"));
    EXPECT_EQ(edit("AE_IMPROT1")->text(), QStringLiteral("1000"));
    EXPECT_EQ(edit("AE_IMPROT1L")->text(), QStringLiteral("1220"));
    EXPECT_TRUE(edit("ED_CODROT2")->text().isEmpty());
    EXPECT_EQ(f->focusWidget(), edit("ED_CODPRO1"));
}

// A key typed while the promotion fills its rows is lost: it does not land
// in the first promotion code once the focus goes there.
TEST_F(PromozioniForm, AKeyTypedWhileThePromotionIsTakenIsLost)
{
    carica(12);
    f->Mostra_pagina(QStringLiteral("dxTS_IMPORTI"));
    focusOn(edit("ED_CODPRO1"));
    queueKey(edit("ED_CODPRO1"), Qt::Key_5, QStringLiteral("5"));
    scegli_promozione(QStringLiteral("MARZO"));
    pump();
    EXPECT_EQ(edit("ED_CODPRO1")->text(), QStringLiteral("PRO500"));
}

TEST_F(PromozioniForm, ConcessionalCodeAndGivingUp)
{
    carica(12);
    f->Imposta_testo(QStringLiteral("ED_IVA_AGE"), QStringLiteral("4"));
    scegli_promozione(QStringLiteral("MARZO"));
    // The 22 % code becomes the customer's 4 %: 500,00 + 20,00 = 520,00.
    EXPECT_EQ(edit("ED_ALQPRO1")->text(), QStringLiteral("4"));
    EXPECT_EQ(Stringa_in_numero(edit("AE_IMPPRO1")->text()), 500.00);
    EXPECT_EQ(Stringa_in_numero(edit("AE_IMPPRO1L")->text()), 520.00);

    // Given up: the rows stay as they are.
    EXPECT_EQ(scegli_promozione(QStringLiteral("NESSUNA")), (QStringList{"SEMPRE", "MARZO"}));
    EXPECT_EQ(edit("ED_CODPRO1")->text(), QStringLiteral("PRO500"));
    // A model without promotions: an empty list.
    f->ED_MEZZO->setText(QStringLiteral("PUNTOEVO"));
    EXPECT_TRUE(scegli_promozione(QStringLiteral("SEMPRE")).isEmpty());
}

// Prices with VAT in the archives: the amount without VAT is split out at
// four decimals and written as it is.
TEST_F(PromozioniForm, PricesWithVatSplitTheAmount)
{
    tab_mag.Go(1);
    tab_mag.ReplaceString("SCORPORO", QStringLiteral("S"));
    tab_mag.Commit();
    carica(12);
    scegli_promozione(QStringLiteral("MARZO"));
    // 500 / 1,22 = 409,8361 at four decimals.
    EXPECT_EQ(edit("AE_IMPPRO1")->text(), QStringLiteral("409,8361"));
    EXPECT_EQ(edit("AE_IMPPRO1L")->text(), QStringLiteral("500"));
}

TEST_F(PromozioniForm, BrowsingWrapsRound)
{
    EXPECT_FALSE(f->TB_NEXT->isVisible());
    carica(13);
    EXPECT_TRUE(f->TB_PREV->isVisible());
    EXPECT_TRUE(f->TB_NEXT->isVisible());
    const auto mostrato = [this] { return std::pair{f->AE_NUMERO->text().trimmed().toInt(), edit("ED_NOTE")->text()}; };
    f->TB_NEXT->click();
    EXPECT_EQ(mostrato(), (std::pair{14, QStringLiteral("Terzo")}));
    EXPECT_EQ(f->ME_DATA->date(), Data_contratto.addDays(1));
    EXPECT_EQ(f->Contratto().Record(), 3u);
    // Past the last: the first.
    press(f->ED_MEZZO, Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(mostrato(), (std::pair{12, QStringLiteral("Primo")}));
    // Before the first: the last.
    press(f->ED_MEZZO, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(mostrato(), (std::pair{14, QStringLiteral("Terzo")}));
    f->TB_PREV->click();
    EXPECT_EQ(mostrato(), (std::pair{13, QStringLiteral("Secondo")}));
    // From an invoiced contract to an open one: its pages open again.
    contratt.Go(1);
    contratt.ReplaceString("STATO", QStringLiteral("F"));
    contratt.Commit();
    f->TB_NEXT->click();
    f->TB_NEXT->click();
    ASSERT_EQ(mostrato(), (std::pair{12, QStringLiteral("Primo")}));
    EXPECT_FALSE(f->Controllo(QStringLiteral("dxTS_IMPORTI"))->isEnabled());
    f->TB_NEXT->click();
    EXPECT_EQ(mostrato(), (std::pair{13, QStringLiteral("Secondo")}));
    EXPECT_TRUE(f->Controllo(QStringLiteral("dxTS_IMPORTI"))->isEnabled());
    EXPECT_FALSE(f->ED_MEZZO->isReadOnly());
    EXPECT_TRUE(f->Contratto().Caricato());
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Modifica Contratto n° 13 del 14.03.2026"));
}

TEST_F(PromozioniForm, BrowsingOntoAContractOfADeletedCausal)
{
    carica(12);
    contratt.Go(2);
    contratt.ReplaceLong("CODCAUSA", 9);
    contratt.Commit();
    const qsizetype prima = servizi.prompts.texts().size();
    f->TB_NEXT->click();
    ASSERT_GT(servizi.prompts.texts().size(), prima);
    EXPECT_EQ(servizi.prompts.texts().at(prima), QStringLiteral("ATTENZIONE ! Causale \"9\" inesistente in archivio"));
    EXPECT_FALSE(f->Contratto().Caricato());
    EXPECT_TRUE(f->AE_NUMERO->text().trimmed().isEmpty());
}

TEST_F(PromozioniForm, ConcessionalCodeAppliedAndTakenAway)
{
    carica(12);
    // Accessory lines: an article (its ALIQUOTA 22), a miscellaneous code
    // (PRO500, 22), an exempt line, a line of its own code.
    Tabella &b = f->Contratto().Buffer();
    for (auto [tipo, recart, codice] :
         {std::tuple{"A", 1, "22"}, std::tuple{"V", 1, "22"}, std::tuple{"A", 0, "E0"}, std::tuple{"D", 0, "22"}}) {
        b.AppendBlank();
        b.ReplaceString("TIPO", QString::fromLatin1(tipo));
        b.ReplaceLong("RECART", recart);
        b.ReplaceString("IVA", QString::fromLatin1(codice));
        b.Commit();
    }
    const auto codici_righe = [&b] {
        QStringList l;
        for (uint32_t n = 1; n <= b.RecCount(); ++n) {
            b.Go(n);
            l << b.GetTrimString("IVA");
        }
        return l;
    };
    const auto importo = [this](const char *n) { return Stringa_in_numero(edit(n)->text()); };
    ASSERT_EQ(importo("AE_PREZZOLOR"), 12200.00);
    edit("AE_PREZZOAPP")->setText(QStringLiteral("11590,00"));

    scrivi("ED_IVA_AGE", QStringLiteral("4"));
    // 10.000,00 + 4 % = 10.400,00; the applied price and the discount emptied.
    EXPECT_EQ(edit("ED_ALQLIS")->text(), QStringLiteral("4"));
    EXPECT_EQ(importo("AE_PREZZOLOR"), 10400.00);
    EXPECT_EQ(edit("ED_ALQSCO")->text(), QStringLiteral("4"));
    for (const char *n : {"AE_PREZZOAPP", "AE_IMPSCOLOR", "AE_IMPSCO", "AE_SCONTO"})
        EXPECT_TRUE(edit(n)->text().isEmpty()) << n;
    // 500,00 + 20,00; 50,00 + 2,00; the exempt row stays.
    EXPECT_EQ(edit("ED_ALQPRO1")->text(), QStringLiteral("4"));
    EXPECT_EQ(importo("AE_IMPPRO1L"), 520.00);
    EXPECT_EQ(edit("ED_ALQROT1")->text(), QStringLiteral("4"));
    EXPECT_EQ(importo("AE_IMPROT1L"), 52.00);
    EXPECT_EQ(edit("ED_ALQPAS")->text(), QStringLiteral("E0"));
    EXPECT_EQ(importo("AE_IMPPASL"), 30.00);
    EXPECT_EQ(codici_righe(), (QStringList{"4", "4", "E0", "4"}));
    // Shown as computed, without trailing decimals (empty for 0).
    const auto mostrati = [this] {
        QStringList l;
        for (const char *n : {"AE_PREZZOLOR", "AE_IMPPRO1L", "AE_IMPROT1L"})
            l << edit(n)->text();
        return l;
    };
    EXPECT_EQ(mostrati(), (QStringList{"10400", "520", "52"}));

    // Taken away: the codes of the master data again.
    scrivi("ED_IVA_AGE", QString());
    EXPECT_EQ(edit("ED_ALQLIS")->text(), QStringLiteral("22"));
    EXPECT_EQ(importo("AE_PREZZOLOR"), 12200.00);
    EXPECT_EQ(edit("ED_ALQPRO1")->text(), QStringLiteral("22"));
    EXPECT_EQ(importo("AE_IMPPRO1L"), 610.00);
    // No standard code found: a blank code, the amount with VAT the net one.
    EXPECT_TRUE(edit("ED_ALQROT1")->text().isEmpty());
    EXPECT_EQ(importo("AE_IMPROT1L"), 50.00);
    EXPECT_EQ(edit("ED_ALQPAS")->text(), QStringLiteral("E0"));
    // The article's and the code's 22 back; the line of its own code keeps it.
    EXPECT_EQ(codici_righe(), (QStringList{"22", "22", "E0", "4"}));
    EXPECT_EQ(mostrati(), (QStringList{"12200", "610", "50"}));
}

TEST_F(PromozioniForm, LinesPopupMenu)
{
    QStringList voci;
    for (QAction *a : f->MENU_RIGHE->actions())
        if (!a->isSeparator())
            voci << a->objectName();
    EXPECT_EQ(voci, (QStringList{"MENU_01", "MENU_02", "MENU_03", "MENU_04", "MENU_08", "MENU_10", "MENU_61", "MENU_21",
                                 "MENU_22", "MENU_20", "MENU_24", "MENU_80", "MENU_81", "ESCAnnulla1"}));
    EXPECT_EQ(f->MENU_RIGHE->findChild<QAction *>(QStringLiteral("MENU_61"))->text(),
              QStringLiteral("CTRL+A - Ricerca gli Articoli Alternativi"));
    // F9 from the menu: back to the main page.
    carica(12);
    f->Mostra_pagina(QStringLiteral("dxTS_ACCESSORI"));
    ASSERT_EQ(f->Pagina_corrente(), QStringLiteral("dxTS_ACCESSORI"));
    f->MENU_RIGHE->findChild<QAction *>(QStringLiteral("MENU_04"))->trigger();
    EXPECT_NE(f->Pagina_corrente(), QStringLiteral("dxTS_ACCESSORI"));
}

// March's promotion brings its accessories: they replace every line of the
// contract (a line typed before is gone), each priced from PROMOACC with its
// discount (2 × 50,00 less 10 % = 90,00; 1 × 200,00), the revenue account of
// the article or else of TAB_MAG; a blocked, a deactivated, an unknown
// article and one without a VAT code are left out with their messages.
TEST_F(PromozioniForm, PromotionAccessoriesReplaceTheLines)
{
    Tabella promoacc, gruppi;
    apriTabella(promoacc, QStringLiteral("PROMOACC"));
    apriTabella(gruppi, QStringLiteral("GRUPPI"));
    const uint32_t gruppo = aggiungi(gruppi, {{"CODICE", "ACC"}, {"DESC", "Accessori"}});
    modifica(tab_mag, 1, {{"MMCC_VEND", 41}, {"SSSS_VEND", 1}});
    aggiungi(articoli, {{"CODICE", "PORTAPACCHI"},
                        {"DESC", "Portapacchi"},
                        {"ALIQUOTA", "22"},
                        {"GRUPPO", "ACC"},
                        {"MMCC_RICAV", 40},
                        {"SSSS_RICAV", 5}});
    aggiungi(articoli, {{"CODICE", "BLOCCATO"}, {"DESC", "Bloccato"}, {"ALIQUOTA", "22"}, {"STATUSD", "BL"}});
    aggiungi(articoli, {{"CODICE", "SPENTO"}, {"DESC", "Spento"}, {"ALIQUOTA", "22"}, {"ATTIVO", 1}});
    const struct
    {
        const char *promozione, *articolo, *iva;
        double qta, prezzo, sconto1;
    } accessori[] = {
        {"MARZO", "TAPPETI", "22", 2, 50, 10}, {"MARZO", "BLOCCATO", "22", 1, 10, 0},
        {"MARZO", "SPENTO", "22", 1, 10, 0},   {"MARZO", "NONCE", "22", 1, 10, 0},
        {"MARZO", "SENZAIVA", "", 1, 10, 0},   {"MARZO", "PORTAPACCHI", "22", 1, 200, 0},
        {"SEMPRE", "TAPPETI", "22", 9, 1, 0},
    };
    for (const auto &a : accessori)
        aggiungi(promoacc, {{"CODICE", a.promozione},
                            {"CODART", a.articolo},
                            {"ALIQUOTA", a.iva},
                            {"QTA", a.qta},
                            {"PREZZO", a.prezzo},
                            {"SCONTO1", a.sconto1},
                            {"COLORE", 3}});
    carica(12);
    Tabella &b = f->Contratto().Buffer();
    b.AppendBlank();
    b.ReplaceString("TIPO", "A");
    b.ReplaceString("ARTICOLO", "VECCHIA");
    b.ReplaceDouble("QTA", 1);
    b.ReplaceDouble("PREZZO", 10);
    b.Commit();
    const qsizetype prima = servizi.prompts.texts().size();
    scegli_promozione(QStringLiteral("MARZO"));
    QStringList messaggi = servizi.prompts.texts().mid(prima);
    // The two of the promotion rows (test above), then the accessories'.
    ASSERT_EQ(messaggi.size(), 6) << messaggi.join(u'|').toStdString();
    EXPECT_EQ(messaggi.mid(2),
              (QStringList{
                  QStringLiteral("ATTENZIONE ! Articolo \"BLOCCATO\" non selezionabile"),
                  QStringLiteral("ATTENZIONE ! Articolo \"SPENTO\" disattivato"),
                  QStringLiteral("ATTENZIONE ! Articolo \"NONCE\" inesistente"),
                  QStringLiteral("ATTENZIONE !\n\nIl Codice Iva impostato nel Codice SENZAIVA\nè errato, "
                                 "inesistente o non specificato.\n\nIl codice accessorio della "
                                 "Promozione non verrà considerato."),
              }));
    std::vector<std::tuple<QString, double, double, double, int, int, int, QString, int>> righe;
    for (uint32_t r = 1; r <= b.RecCount(); ++r) {
        b.Go(r);
        if (!b.IsDeleted())
            righe.emplace_back(b.GetTrimString("ARTICOLO"), b.GetDouble("QTA"), b.GetDouble("PREZZO"),
                               b.GetDouble("IMPORTO"), b.GetInteger("MMCC_MERCI"), b.GetInteger("SSSS_MERCI"),
                               b.GetInteger("RECGRU"), b.GetTrimString("IVA"), b.GetInteger("COLORE"));
    }
    using R = std::tuple<QString, double, double, double, int, int, int, QString, int>;
    EXPECT_EQ(righe, (std::vector<R>{
                         R{QStringLiteral("TAPPETI"), 2, 50, 90, 41, 1, 0, QStringLiteral("22"), 3},
                         R{QStringLiteral("PORTAPACCHI"), 1, 200, 200, 40, 5, int(gruppo), QStringLiteral("22"), 3}}));
    EXPECT_DOUBLE_EQ(f->Contratto().Totale_merci_accessori(), 290.00);

    // A promotion without accessories leaves the lines as they are.
    scegli_promozione(QStringLiteral("PUNTOEVO"));
    EXPECT_EQ(Record_vivi(b), 2);
}
