// " Documenti - Ristampa" reached as the user reaches it: the invoice
// form's " Ristampa documento" prints the stored invoice (not what the
// screen shows) and leaves the reprint form closed; the main-menu item
// shows the form on the archive's whole range, and F10 prints the chosen
// documents.
#include "gesfat_menu_fixture.h"

#include "app/u_menu.h"
#include "documents/vendite/u_gesfat.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/fattura_registrazione.h"
#include "platform/ui/controls.h"
#include "reports/per_numero/u_ssfatris.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/documenti/fattura_fixture.h"

#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

class MenuRistampa : public MenuGesfat
{
protected:
    std::unique_ptr<TFM_MENU> m;
    std::unique_ptr<Dati_fattura> e;
    std::unique_ptr<Dati_conferma> c;
    QTemporaryDir cartella;
    std::unique_ptr<Stampe_pdf> stampe;

    void SetUp() override
    {
        MenuGesfat::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
        e = std::make_unique<Dati_fattura>();
        c = std::make_unique<Dati_conferma>(*e);
        Tabella modelli(QStringLiteral("MODELLI"));
        apriTabella(modelli, modelli.Nome());
        aggiungi(modelli, {{"NOME", QStringLiteral("FATTURA")}, {"DESC", QStringLiteral("Fattura cliente")}});
        modelli.Close();
        ASSERT_TRUE(Modello_stampa(QStringLiteral("FATTURA"), QStringLiteral("FATTURA_CLIENTE.rtm")));
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    void TearDown() override
    {
        if (FM_SSFATRIS)
            FM_SSFATRIS->close();
        stampe.reset();
        c.reset();
        e.reset();
        m.reset();
        MenuGesfat::TearDown();
    }
    // A2 qta x 20.00 at 10 %, cash, no discounts, through the confirmation.
    void salva(double qta, const QDate &data)
    {
        Documento_fattura d;
        ASSERT_TRUE(d.Apri());
        Conferma_fattura conferma(d);
        conferma.uscite = [] {};
        d.Nuovo();
        d.testata.data = data;
        ASSERT_TRUE(d.RicercaTabella(2025));
        ASSERT_TRUE(d.Applica_causale(int(e->fattura), false));
        d.testata.causale = int(e->fattura);
        ASSERT_TRUE(d.Applica_cliente(1, 7));
        d.testata.deposito = 2;
        d.testata.pagamento = int(e->contanti);
        d.testata.sconto1 = d.testata.sconto2 = d.testata.scontopag = 0;
        Nuova_riga_fattura r;
        r.articolo = QStringLiteral("A2");
        r.qta = qta;
        r.prezzo = 20;
        r.prezzo_dato = true;
        ASSERT_TRUE(d.Aggiungi_riga(r));
        ASSERT_TRUE(conferma.Salva()) << servizi.prompts.texts().join(u'|').toStdString();
    }
};

} // namespace

// F10 saves A1 4 x 9.50 less the customer's 5 % = 36.10, VAT 7.94, total
// 44.04. Loaded again with 5 pieces on screen (47.50 less 5 % = 45.13,
// total 55.06) and reprinted: the print shows the stored 44.04.
TEST_F(MenuRistampa, TheInvoiceButtonPrintsTheStoredInvoiceAndClosesTheReprint)
{
    TFM_GESFAT *f = apri(*m);
    ASSERT_NE(f, nullptr);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e->fattura));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    campo(f->AE_PAGAMENTO, QString::number(e->contanti));
    press(f->AE_SCONTO1, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("4")));
    press(f->DBG_FAT, Qt::Key_F10);
    pump();
    e->fatture.Refresh();
    ASSERT_EQ(e->fatture.RecCount(), 1u) << servizi.prompts.texts().join(u'|').toStdString();
    e->fatture.Go(1);
    ASSERT_DOUBLE_EQ(e->fatture.GetDouble("TGEN"), 44.04);
    const qsizetype stampate = stampe->testi.size();

    ASSERT_TRUE(f->Carica_dati(1));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    ASSERT_TRUE(cella(f, 0, "QTA", QStringLiteral("5")));
    press(f->DBG_FAT, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    ASSERT_FALSE(f->TB_RISTAMPA->isHidden());
    const auto domande = servizi.prompts.calls.size();
    f->TB_RISTAMPA->click();
    pump();

    ASSERT_EQ(stampe->testi.size(), stampate + 1) << servizi.prompts.texts().join(u'|').toStdString();
    const QString &t = stampe->testi.last();
    EXPECT_TRUE(t.contains(QStringLiteral("FATTURA N. 121 "))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("44,04"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("55,06")));
    EXPECT_EQ(servizi.prompts.calls.size(), domande) << servizi.prompts.texts().join(u'|').toStdString();
    // The reprint form is gone, the hand-over cleared, the invoice form
    // empty; the stored invoice is as saved and nobody holds it.
    EXPECT_EQ(FM_SSFATRIS, nullptr);
    EXPECT_EQ(m->Richieste.Num_ristampa, 0);
    EXPECT_EQ(m->Richieste.Causale_ristampa, 0);
    EXPECT_FALSE(f->Caricato);
    e->fatture.Refresh();
    e->fatture.Go(1);
    EXPECT_DOUBLE_EQ(e->fatture.GetDouble("TGEN"), 44.04);
    EXPECT_TRUE(e->fatture.Rlock(1));
    e->fatture.Unlock(1);
    e->fatmov.Refresh();
    e->fatmov.Go(1);
    EXPECT_DOUBLE_EQ(e->fatmov.GetDouble("QTA"), 4);
    chiudi(f);
}

// The menu item alone shows the form on the archive's range and prints
// nothing; F10 on a number prints that document (3 x 20.00 + 10 % =
// 66.00) and the form is back on the range; F4 clears a typed causal.
TEST_F(MenuRistampa, TheMenuItemShowsTheFormAndF10PrintsTheChosenDocument)
{
    salva(1, QDate(2025, 3, 10)); // 121: 22.00
    salva(3, QDate(2025, 3, 12)); // 122: 66.00
    m->Clic_voce(QStringLiteral("SSFATRIS"));
    TFM_SSFATRIS *r = FM_SSFATRIS;
    ASSERT_NE(r, nullptr);
    showActive(r);
    EXPECT_EQ(r->windowTitle(), QStringLiteral(" Documenti - Ristampa"));
    EXPECT_TRUE(stampe->testi.isEmpty());
    EXPECT_EQ(r->ME_DATAINI->dateText(), QStringLiteral("10.03.2025"));
    EXPECT_EQ(r->ME_DATAFIN->dateText(), QStringLiteral("12.03.2025"));
    EXPECT_EQ(r->AE_NUMEROINI->text(), QStringLiteral("121"));
    EXPECT_EQ(r->AE_NUMEROFIN->text(), QStringLiteral("122"));

    campo(r->AE_NUMEROINI, QStringLiteral("122"));
    campo(r->AE_CODCAUSA, QString::number(e->fattura));
    EXPECT_EQ(r->LB_D_CAUSALE->text(), QStringLiteral("FATTURA IMMEDIATA"));
    press(r->AE_CODCAUSA, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(stampe->testi[0].contains(QStringLiteral("FATTURA N. 122 ")));
    EXPECT_TRUE(stampe->testi[0].contains(QStringLiteral("66,00")));
    EXPECT_EQ(r->AE_NUMEROINI->text(), QStringLiteral("121"));
    EXPECT_TRUE(r->AE_CODCAUSA->text().isEmpty());

    campo(r->AE_CODCAUSA, QString::number(e->fattura));
    press(r->AE_CODCAUSA, Qt::Key_F4);
    EXPECT_TRUE(r->AE_CODCAUSA->text().isEmpty());
    EXPECT_TRUE(r->LB_D_CAUSALE->text().isEmpty());
    r->TB_EXIT->click();
    pump();
    EXPECT_EQ(FM_SSFATRIS, nullptr);
}

// The field checks: a causal the reprint does not take opens the causal
// list (left with Esc: cleared); an unknown customer opens the customers
// list and the one chosen is filled in; the agent shows its name; a
// customer with no document prints nothing and says so.
TEST_F(MenuRistampa, FieldChecksOpenTheirListsOnWhatTheyDoNotFind)
{
    salva(1, QDate(2025, 3, 10));
    const auto liste = Ganci_lib().liste;
    int causali = 0;
    Ganci_lib().liste.lista = [&causali](Tabella &t, const Parametri_lista &) {
        causali += t.Nome() == u"CAUSAMAG";
        return 0;
    };
    Ganci_lib().liste.clienti = [](Tabella &t) {
        t.Go(2); // 1/8 COMUNE DI PROVA
        return 2;
    };
    m->Clic_voce(QStringLiteral("SSFATRIS"));
    TFM_SSFATRIS *r = FM_SSFATRIS;
    ASSERT_NE(r, nullptr);
    showActive(r);

    // A field is green while it is being typed in, white again once left.
    focusOn(r->AE_MMCC);
    pump();
    EXPECT_EQ(r->AE_MMCC->colorOnNoFocus(), QColor(ui::kColorMoneyGreen));
    focusOn(r->ED_SIGLA);
    pump();
    EXPECT_EQ(r->AE_MMCC->colorOnNoFocus(), QColor(ui::kColorWindow));
    EXPECT_EQ(ui::controlColor(r->ED_SIGLA), QColor(ui::kColorMoneyGreen));

    campo(r->AE_CODCAUSA, QString::number(e->ddt));
    EXPECT_EQ(causali, 1);
    EXPECT_TRUE(r->AE_CODCAUSA->text().isEmpty());
    EXPECT_TRUE(r->LB_D_CAUSALE->text().isEmpty());
    campo(r->AE_MMCC, QStringLiteral("1"));
    campo(r->AE_SSSS, QStringLiteral("7"));
    EXPECT_EQ(r->LB_D_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    campo(r->AE_SSSS, QStringLiteral("99"));
    EXPECT_EQ(r->AE_SSSS->text(), QStringLiteral("8"));
    EXPECT_EQ(r->LB_D_CLIENTE->text(), QStringLiteral("COMUNE DI PROVA"));
    campo(r->AE_CODAGE, QString::number(e->agente));
    EXPECT_EQ(r->LB_D_AGENTE->text(), QStringLiteral("LUCA VERDI"));
    Ganci_lib().liste = liste;

    press(r->AE_CODAGE, Qt::Key_F10);
    pump();
    EXPECT_TRUE(stampe->testi.isEmpty());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nDocumenti inesistenti con le selezioni impostate."));
    EXPECT_TRUE(r->AE_MMCC->text().isEmpty());
}
