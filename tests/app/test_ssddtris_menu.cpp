// " DDT - Ristampa" and " Ricevute - Lista per Numero" reached from the main
// menu: the reprint shows the archive's range, prints the customers' or the
// suppliers' documents as chosen, and serves a document form's hand-over
// (one document printed, the form closed); the receipts list opens.
#include "gesfat_menu_fixture.h"

#include "app/u_menu.h"
#include "documents/vendite/u_gesddt.h"
#include "lib/archivi/sessione.h"
#include "lib/vendite/ddt_documento.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "reports/per_numero/u_ssddtris.h"
#include "reports/per_numero/u_ssricxnum.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/documenti/ddt_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Stores one customer's and one supplier's document through the real document class, so the
// reprint works on saved data rather than on rows written by hand.
class MenuRistampaDdt : public MenuGesfat
{
protected:
    std::unique_ptr<TFM_MENU> m;
    std::unique_ptr<Dati_ddt> e;
    QTemporaryDir cartella;
    std::unique_ptr<Stampe_pdf> stampe;

    void SetUp() override
    {
        MenuGesfat::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
        // Built before the documents, which take their reasons from it: e->vendita for the sale
        // and e->reso for the return.
        e = std::make_unique<Dati_ddt>();
        Tabella modelli(QStringLiteral("MODELLI"));
        apriTabella(modelli, modelli.Nome());
        aggiungi(modelli, {{"NOME", QStringLiteral("DDT")}, {"DESC", QStringLiteral("Documento di trasporto")}});
        modelli.Close();
        // Ties the DDT model registered just above to its template file; without a model the
        // documents would have nothing to be printed with.
        ASSERT_TRUE(Modello_stampa(QStringLiteral("DDT"), QStringLiteral("DDT.rtm")));
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
        // A customer's 42 of 10.03.2025 and a return to the supplier.
        Documento_trasporto d;
        ASSERT_TRUE(d.Apri());
        Dati_ddt::vendita_a1_a2(d, *e);
        ASSERT_TRUE(d.Salva()) << ultimo().toStdString();
        // The same object is used for both documents, so it is started afresh after the first
        // save. The reason is applied before the header fields and the row are filled in.
        d.Nuovo();
        ASSERT_TRUE(d.Applica_causale(int(e->reso)));
        // Two days after the sale, so the archive's range has different ends: the reprint must
        // propose 10.03.2025 to 12.03.2025.
        d.testata.data = QDate(2025, 3, 12);
        // Code 40/3 is the supplier, whose name the test looks for in the suppliers' print and
        // expects to be missing from the customers' one.
        d.testata.mmcc = 40;
        d.testata.ssss = 3;
        d.testata.depuscita = 1;
        Nuova_riga_ddt r;
        r.articolo = QStringLiteral("A2");
        r.qta = 1;
        r.prezzo = 20;
        ASSERT_TRUE(d.Aggiungi_riga(r));
        ASSERT_TRUE(d.Salva()) << ultimo().toStdString();
        d.Chiudi();
    }
    void TearDown() override
    {
        // Any of the three forms may still be open after a failed ASSERT, so each is closed if its
        // global pointer is set, before the menu goes.
        if (FM_GESDDT)
            FM_GESDDT->close();
        if (FM_SSDDTRIS)
            FM_SSDDTRIS->close();
        if (FM_SSRICXNUM)
            FM_SSRICXNUM->close();
        stampe.reset();
        e.reset();
        m.reset();
        MenuGesfat::TearDown();
    }
};

} // namespace

TEST_F(MenuRistampaDdt, TheMenuItemPrintsTheChosenSide)
{
    m->Clic_voce(QStringLiteral("SSDDTRIS"));
    TFM_SSDDTRIS *r = FM_SSDDTRIS;
    ASSERT_NE(r, nullptr);
    showActive(r);
    EXPECT_EQ(r->windowTitle(), QStringLiteral(" DDT - Ristampa"));
    const QStringList difetti = ui::layoutFaults(r);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    // This form has no agent field: the pointer stays null and must not be used without a check.
    EXPECT_EQ(r->AE_CODAGE, nullptr);
    EXPECT_EQ(r->ME_DATAINI->dateText(), QStringLiteral("10.03.2025"));
    EXPECT_EQ(r->ME_DATAFIN->dateText(), QStringLiteral("12.03.2025"));
    EXPECT_EQ(r->LB_CLIFOR->text(), QStringLiteral("Cliente"));

    press(r->ME_DATAINI, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    EXPECT_TRUE(stampe->testi[0].contains(QStringLiteral("42"))) << stampe->testi[0].toStdString();
    // The return lies inside the same date range, so its absence shows that the choice of side,
    // not the dates, keeps it out.
    EXPECT_FALSE(stampe->testi[0].contains(QStringLiteral("FERRAMENTA SPA")));

    // The second entry switches to the suppliers, and the caption of the code field must follow at
    // once, before anything is printed.
    r->CB_SELEZIONE->setCurrentIndex(1);
    EXPECT_EQ(r->LB_CLIFOR->text(), QStringLiteral("Fornitore"));
    press(r->ME_DATAINI, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 2) << ultimo().toStdString();
    EXPECT_TRUE(stampe->testi[1].contains(QStringLiteral("FERRAMENTA SPA"))) << stampe->testi[1].toStdString();
    // The reset is back on the customers.
    EXPECT_EQ(r->CB_SELEZIONE->currentIndex(), 0);
    r->TB_EXIT->click();
    pump();
    EXPECT_EQ(FM_SSDDTRIS, nullptr);

    // A document form's hand-over: that one printed, the form gone.
    m->Richieste.Num_ristampa = 42;
    // Number and reason together name the document, and both must be set before the menu item is
    // clicked, because the form takes them up as it opens.
    m->Richieste.Causale_ristampa = int(e->vendita);
    m->Clic_voce(QStringLiteral("SSDDTRIS"));
    pump();
    EXPECT_EQ(stampe->testi.size(), 3) << ultimo().toStdString();
    EXPECT_EQ(FM_SSDDTRIS, nullptr);
    // The request is used up: were 42 still there, the next opening from the menu would reprint it
    // again instead of showing the form.
    EXPECT_EQ(m->Richieste.Num_ristampa, 0);
}

TEST_F(MenuRistampaDdt, TheReceiptsListOpensFromItsItem)
{
    m->Clic_voce(QStringLiteral("SSRICXNUM"));
    TFM_SSRICXNUM *l = FM_SSRICXNUM;
    ASSERT_NE(l, nullptr);
    showActive(l);
    EXPECT_EQ(l->windowTitle(), QStringLiteral(" Ricevute - Lista per Numero"));
    // SetUp stores no receipts, so the run must end with the warning about missing documents.
    press(l->ME_DATAELAB, Qt::Key_F10);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Documenti inesistenti con le selezioni impostate."));
    l->close();
    pump();
    EXPECT_EQ(FM_SSRICXNUM, nullptr);
}

// The transport-document form's " Ristampa documento" hands the stored
// document to the reprint, which prints it and closes; the form is empty.
TEST_F(MenuRistampaDdt, TheFormsReprintButtonGoesThroughTheReprint)
{
    m->Clic_voce(QStringLiteral("gesddt"));
    TFM_GESDDT *f = FM_GESDDT;
    ASSERT_NE(f, nullptr);
    showActive(f);
    // Date and reason are filled in first because the number comes last: once it is entered, the
    // stored document is expected to be loaded, as Caricato confirms.
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e->vendita));
    campo(f->AE_NUMERO, QStringLiteral("42"));
    ASSERT_TRUE(f->Caricato) << ultimo().toStdString();
    // The prompts so far are counted so that the check after the print can show that the whole
    // hand-over raised no question or warning.
    const qsizetype domande = servizi.prompts.calls.size();
    f->TB_RISTAMPA->click();
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    EXPECT_TRUE(stampe->testi[0].contains(QStringLiteral("42")));
    EXPECT_EQ(servizi.prompts.calls.size(), domande) << ultimo().toStdString();
    EXPECT_EQ(FM_SSDDTRIS, nullptr);
    EXPECT_FALSE(f->Caricato);
}
