// " Gestione Ordini Fornitore" with the reorder proposal, as the user works
// it: the supplier typed, the lines page, " Riordino", F10; the stored order
// and the articles' ordered quantities and order costs read back; the order
// loaded again shows no " Riordino". Figures worked out by hand. The inner
// header pages focus their first field.

#include "documents/comune/griglia_righe.h"
#include "documents/fornitori/u_gesorf.h"
#include "lib/archivi/archivi.h"
#include "lib/ordini/ordini_fornitori.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "platform/ui/scripted_services.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

constexpr int Si = 6, No = 7, Ok = 1;

// Supplier 40/12 with payment 1; B1 (stock 2 + 1 ordered - 3 committed = 0,
// minimum 10, lot 25, last cost 4.00) and B3 (no stock, minimum 5, no lot,
// last cost 1.50) fall short, B2 (stock 12, minimum 10) does not; B4 of
// another supplier.
class RiordinoOrdineFornitore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>();
        servizi = std::make_unique<ui::ScriptedServices>();
        for (auto [t, nome] : {std::pair{&tab_mag, "TAB_MAG"},
                               {&tab_iva, "TAB_IVA"},
                               {&condpag, "CONDPAG"},
                               {&fornitor, "FORNITOR"},
                               {&articoli, "ARTICOLI"},
                               {&ordfor, "ORDFOR"},
                               {&ordmovf, "ORDMOVF"}})
            apriTabella(*t, QString::fromLatin1(nome));
        // With N_ORDFOR at 0 the first order saved gets number 1, which the test reads back and
        // later types to load it again.
        aggiungi(tab_mag, {{"N_ORDFOR", 0}, {"MOD_CON1", QStringLiteral("ORDFOR")}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("RIMESSA DIRETTA")}});
        aggiungi(fornitor,
                 {{"MMCC", 40}, {"SSSS", 12}, {"RAG_SOC", QStringLiteral("VITERIE PADANE SRL")}, {"PAGAMENTO", 1}});
        // B1 has 2 + 1 - 3 = 0 available against a minimum of 10, and its lot brings the proposal
        // to 25. B3 has 0 against 5 and no lot, so just 5. B2 with 12 covers its 10. B4 is short
        // as well, but its SSSS is 30, so it must stay out because of the supplier and not because
        // of its stock.
        for (auto [codice, ssss, giacenza, ordinato, impegnato, scorta, lotto, costo] :
             {std::tuple{"B1", 12, 2.0, 1.0, 3.0, 10.0, 25.0, 4.0},
              {"B2", 12, 12.0, 0.0, 0.0, 10.0, 25.0, 3.0},
              {"B3", 12, 0.0, 0.0, 0.0, 5.0, 0.0, 1.5},
              {"B4", 30, 0.0, 0.0, 0.0, 5.0, 0.0, 2.0}})
            record[codice] = aggiungi(articoli, {{"CODICE", QString::fromLatin1(codice)},
                                                 {"DESC", QStringLiteral("ARTICOLO ") + QString::fromLatin1(codice)},
                                                 {"ALIQUOTA", QStringLiteral("22")},
                                                 {"UNITA_MISU", QStringLiteral("PZ")},
                                                 {"MMCC_FORAB", 40},
                                                 {"SSSS_FORAB", ssss},
                                                 {"GIACENZA", giacenza},
                                                 {"ORDINATO", ordinato},
                                                 {"IMPEGNATO", impegnato},
                                                 {"SCORTA_MIN", scorta},
                                                 {"LOTTO_ECON", lotto},
                                                 {"COSTO_ULT", costo}});
        // Released before the form opens, since saving the order has to write into these articles.
        for (Tabella *t : {&tab_mag, &fornitor, &articoli})
            t->Unlock(0);
        // The folder must exist before its path is handed to Stampe_pdf, and the print setup is in
        // place before the form can save anything.
        ASSERT_TRUE(m_pdf.isValid());
        m_stampe = std::make_unique<Stampe_pdf>(m_pdf.path());
        ASSERT_TRUE(Modello_stampa(QStringLiteral("ORDFOR"), QStringLiteral("ORDINE_FORNITORE.rtm")));
        ui::openForm(FM_GESORF);
        ASSERT_NE(FM_GESORF, nullptr);
        f = FM_GESORF;
        showActive(f);
    }
    void TearDown() override
    {
        // The form goes first, while the services and the area it works with still exist; they are
        // released below in the reverse order of their creation.
        if (FM_GESORF) {
            FM_GESORF->Domanda_uscita_attiva = false;
            FM_GESORF->close();
            pump();
        }
        m_stampe.reset();
        servizi.reset();
        area.reset();
    }
    // Refreshes the table before reading, so that values stored by the form are seen. It leaves
    // the table positioned on rec.
    double valore(Tabella &t, uint32_t rec, const char *campo)
    {
        t.Refresh();
        t.Go(rec);
        return t.GetDouble(campo);
    }
    QString ultimo() const
    {
        const QStringList t = servizi->prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }

    std::unique_ptr<AreaDiLavoro> area;
    std::unique_ptr<ui::ScriptedServices> servizi;
    Tabella tab_mag, tab_iva, condpag, fornitor, articoli, ordfor, ordmovf;
    // Record number by article code. Looking up a code that SetUp did not add would silently
    // insert a 0, so only B1 to B4 may be used.
    std::map<std::string, uint32_t> record;
    TFM_GESORF *f = nullptr;
    // Declared before m_stampe, so the folder is destroyed after the object that was given its
    // path.
    QTemporaryDir m_pdf;
    std::unique_ptr<Stampe_pdf> m_stampe;
};

} // namespace

TEST_F(RiordinoOrdineFornitore, ProposedLinesSavedWithTheirOrderedQuantities)
{
    // The date is part of how the order is found again: the end of the test types the same day as
    // 10032025.
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    enterField(f->AE_MMCC, QStringLiteral("40"));
    enterField(f->AE_SSSS, QStringLiteral("12"));
    // The name on screen proves that the two typed codes were matched to a supplier; the proposal
    // depends on it, so the test stops here if it is missing.
    ASSERT_EQ(f->ED_FORNITORE->text(), QStringLiteral("VITERIE PADANE SRL"));
    ASSERT_TRUE(f->Vai_al_corpo(true));
    pump();
    ASSERT_NE(f->TB_RIORDINA, nullptr);
    ASSERT_TRUE(f->TB_RIORDINA->isVisible());
    // A count of one for each shows that reaching the lines page has not left a second button or
    // panel on the form.
    EXPECT_EQ(f->findChildren<QWidget *>(QStringLiteral("TB_RIORDINA")).size(), 1);
    EXPECT_EQ(f->findChildren<QWidget *>(QStringLiteral("PN_TERMINALE")).size(), 1);

    // A No leaves the lines as they are.
    servizi->prompts.answers = {No};
    f->TB_RIORDINA->click();
    pump();
    EXPECT_EQ(f->Ordine().Buffer().RecCount(), 0u);

    // The outcome is told with the page's own status texts back.
    const QString modo = f->SB_INFO->panelText(0), secondo = f->SB_INFO->panelText(1);
    QStringList stato_esito;
    // Runs while a prompt is being shown, the only moment at which the texts behind the message
    // can be read. The text is compared because the confirmation question passes through here too.
    servizi->prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text == u"Riordino effettuato")
            stato_esito = {f->SB_INFO->panelText(0), f->SB_INFO->panelText(1)};
    };
    // Two prompts this time: Si to the question, Ok to the outcome message.
    servizi->prompts.answers = {Si, Ok};
    f->TB_RIORDINA->click();
    pump();
    // The callback refers to local variables of this test, so it is removed before they go out of
    // scope.
    servizi->prompts.onCall = {};
    EXPECT_EQ(ultimo(), QStringLiteral("Riordino effettuato"));
    EXPECT_EQ(stato_esito, QStringList({modo, secondo}));
    // B1 and B3 only; B2 is covered by its stock and B4 belongs to another supplier.
    ASSERT_EQ(f->DBG_ORD->rowCount(), 2);
    // 25 - 0 = 25 x 4.00 = 100.00; 5 - 0 = 5 x 1.50 = 7.50.
    EXPECT_TRUE(f->LB_D_VTOTALE->text().endsWith(QStringLiteral("107,50"))) << f->LB_D_VTOTALE->text().toStdString();

    press(f->DBG_ORD, Qt::Key_F9); // F10 saves from the header only
    press(f->AE_PAGAMENTO, Qt::Key_F10);
    pump();
    // Caricato is false once the order is stored and the form is free again; the last prompt tells
    // what stopped the save otherwise.
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    ordfor.Refresh();
    ASSERT_EQ(ordfor.RecCount(), 1u) << ultimo().toStdString();
    ordfor.Go(1);
    EXPECT_EQ(ordfor.GetLong("NUMERO"), 1);
    EXPECT_EQ(ordfor.GetInteger("SSSS"), 12);
    EXPECT_DOUBLE_EQ(ordfor.GetDouble("TMER"), 107.50);
    // 107.50 x 22 % = 23.65.
    EXPECT_DOUBLE_EQ(ordfor.GetDouble("TIVA"), 23.65);
    // 107.50 + 23.65 = 131.15.
    EXPECT_DOUBLE_EQ(ordfor.GetDouble("TGEN"), 131.15);
    // The expected lines in the order they are stored: record r is compared with element r - 1, so
    // B1 has to come before B3.
    struct Attesa
    {
        const char *codice;
        double qta, prezzo, importo;
    } attese[] = {{"B1", 25, 4, 100}, {"B3", 5, 1.5, 7.5}};
    ordmovf.Refresh();
    // Must stop the test on failure, as the loop below goes to records 1 and 2 without further
    // checks.
    ASSERT_EQ(ordmovf.RecCount(), 2u);
    for (uint32_t r = 1; r <= 2; ++r) {
        const Attesa &a = attese[r - 1];
        ordmovf.Go(r);
        EXPECT_EQ(ordmovf.GetTrimString("ARTICOLO"), QString::fromLatin1(a.codice));
        EXPECT_DOUBLE_EQ(ordmovf.GetDouble("QTAORD"), a.qta) << a.codice;
        EXPECT_DOUBLE_EQ(ordmovf.GetDouble("PREZZO"), a.prezzo) << a.codice;
        EXPECT_DOUBLE_EQ(ordmovf.GetDouble("IMPORTO"), a.importo) << a.codice;
    }
    // ORDINATO: B1 1 + 25, B3 5; B2 and B4 untouched. COSTO_ORD the cost.
    EXPECT_DOUBLE_EQ(valore(articoli, record["B1"], "ORDINATO"), 26);
    EXPECT_DOUBLE_EQ(valore(articoli, record["B3"], "ORDINATO"), 5);
    EXPECT_DOUBLE_EQ(valore(articoli, record["B2"], "ORDINATO"), 0);
    EXPECT_DOUBLE_EQ(valore(articoli, record["B4"], "ORDINATO"), 0);
    // The last cost, COSTO_ULT 4.00, has become the line's price and from there the article's
    // order cost.
    EXPECT_DOUBLE_EQ(valore(articoli, record["B1"], "COSTO_ORD"), 4);
    EXPECT_DOUBLE_EQ(valore(articoli, record["B3"], "COSTO_ORD"), 1.5);

    // The stored order on screen again: no proposal for it.
    enterField(f->AE_NUMERO, QStringLiteral("1"));
    enterField(f->ME_DATA, QStringLiteral("10032025"));
    // Checked first, because a hidden button proves something only if the stored order was really
    // loaded.
    ASSERT_TRUE(f->Caricato);
    ASSERT_TRUE(f->Vai_al_corpo(true));
    pump();
    // The same page showed the button for the new order above, so it is the loaded order that
    // hides it.
    EXPECT_FALSE(f->TB_RIORDINA->isVisible());
}

// The inner header pages put the focus on their first field.
TEST_F(RiordinoOrdineFornitore, InnerHeaderPagesFocusTheirFirstField)
{
    ASSERT_NE(f->dxTE_DOCUMENTO, nullptr);
    // Going to this page first makes the later move to dxTE_DATI a real page change.
    ASSERT_TRUE(f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_CONT")));
    pump();
    // Qt reports a focus widget only while a window of the application is active, which is why
    // SetUp shows the form with showActive.
    EXPECT_EQ(QApplication::focusWidget(), f->AE_ACCONTO);
    ASSERT_TRUE(f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI")));
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f->AE_PAGAMENTO);
}
