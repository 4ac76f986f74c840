// " F12 - Preventivi" of the transport document through the shared quote
// import: an empty document takes the quote's conditions and lines; one
// with lines asks for each difference and keeps itself on No.

#include "documents/comune/griglia_righe.h"
#include "documents/vendite/u_gesddt.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste_documenti.h"
#include "lib/vendite/ddt_documento.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"
#include "support/ui_helpers.h"

#include "lib/documenti/ddt_fixture.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// Drives the transport document's form through the import of a quote, with the quotes list
// replaced by a hook. The environment is a base class, so it is set up before the two quote tables
// here and outlives them. A test stores a quote, opens the form, fills the header until the body
// is active and then calls prendi(), which presses F12 and answers for the user; the outcome is
// read from the document's buffer and from the prompts.
class PreventiviDdt : public ::testing::Test, protected Ambiente_ddt
{
protected:
    Tabella preventi, prevemov;
    void SetUp() override
    {
        apriTabella(preventi, QStringLiteral("PREVENTI"));
        apriTabella(prevemov, QStringLiteral("PREVEMOV"));
    }
    void TearDown() override
    {
        if (FM_GESDDT) {
            // The exit question is switched off so that closing needs no answer; the form hangs on
            // a global pointer and would otherwise still be open for the next test.
            FM_GESDDT->Domanda_uscita_attiva = false;
            FM_GESDDT->close();
            pump();
        }
    }
    void campo(QWidget *w, const QString &testo)
    {
        focusOn(w);
        if (auto *le = qobject_cast<QLineEdit *>(w))
            le->clear();
        type(w, testo);
        press(w, Qt::Key_Return);
        pump();
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // Picks a quote as a user would in the list. The hook notes how the list was opened, puts its
    // header table on the record testata and returns that number as the choice. It is removed
    // straight after the key, since it holds this fixture and the form.
    void prendi(TFM_GESDDT *f, uint32_t testata)
    {
        Ganci_lib().liste_documenti[Lista_documenti::PreventiviClienti] = [this, f,
                                                                           testata](Parametri_lista_documenti &p) {
            aperta = {p.ordine, p.ricerca};
            stato_lista = f->SB_INFO->panelText(0);
            p.testate->Go(testata);
            return int(testata);
        };
        press(f->DBG_BOL, Qt::Key_F12);
        Ganci_lib().liste_documenti[Lista_documenti::PreventiviClienti] = {};
    }
    // Index order and search of the last quotes list opened, and the status
    // text it opened under.
    std::pair<int, bool> aperta{0, true};
    QString stato_lista;
};

} // namespace

// Quote 7: 3 screws at 9,50 and a description; the document takes its
// payment and 4 % discount, then the lines with the quote's heading.
TEST_F(PreventiviDdt, QuoteLinesAndConditionsIntoTheDocument)
{
    const QDate data(2025, 3, 3);
    const uint32_t preventivo = aggiungi(
        preventi,
        {{"NUMERO", 7}, {"DATA", data}, {"MMCC", 1}, {"SSSS", 7}, {"PAGAMENTO", double(ricevute)}, {"SCONTO1", 4}});
    // Lines belong to the quote by NUMERO and DATA, which repeat the header's.
    aggiungi(prevemov, {{"NUMERO", 7},
                        {"DATA", data},
                        {"TIPO", QStringLiteral("A")},
                        {"ARTICOLO", QStringLiteral("A1")},
                        {"DESC", QStringLiteral("VITE 6X40")},
                        {"IVA", QStringLiteral("22")},
                        {"QTA", 3},
                        {"PREZZO", 9.5}});
    aggiungi(prevemov, {{"NUMERO", 7},
                        {"DATA", data},
                        {"TIPO", QStringLiteral("V")},
                        {"ARTICOLO", QStringLiteral(".3")},
                        {"DESC", QStringLiteral("MONTAGGIO COMPRESO")}});

    ui::openForm(FM_GESDDT);
    TFM_GESDDT *f = FM_GESDDT;
    ASSERT_NE(f, nullptr);
    showActive(f);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(vendita));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->AE_SSSS, Qt::Key_F9);
    // F12 is sent to the line grid, so the test cannot go on unless F9 has moved from the header
    // to the body.
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_TRUE(f->TB_OFFERTE->isVisible());

    const QString stato = f->SB_INFO->panelText(0);
    prendi(f, preventivo);
    // aperta starts as {0, true}, so a list that never opened cannot pass.
    EXPECT_EQ(aperta, std::make_pair(2, false)); // by customer, no search
    EXPECT_EQ(stato_lista, stato);               // not " Verifica Preventivi in corso ..."
    Tabella &b = f->Documento().Buffer();
    // Heading, screws and description: three records from a quote of two lines.
    ASSERT_EQ(b.RecCount(), 3u) << ultimo().toStdString();
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("Offerta n. 7 del 03.03.2025"));
    b.Go(2);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 3);
    EXPECT_EQ(b.GetInteger("ORDINE"), 0);
    b.Go(3);
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("MONTAGGIO COMPRESO"));
    EXPECT_EQ(int(f->AE_PAGAMENTO->value()), int(ricevute));
    // The discount stays with the header: the goods total below is still 28,50 and not the 27,36
    // left after 4 %.
    EXPECT_DOUBLE_EQ(f->AE_SCONTO1->value(), 4);
    // 3 x 9,50 = 28,50.
    EXPECT_EQ(f->LB_TMER->text().simplified(), QStringLiteral("Merce : 28,50"));

    // With lines and another discount on the header: asked, No keeps all.
    f->AE_SCONTO1->setValue(6);
    // One answer is enough: the discount is 6 against the quote's 4, while the payment came from
    // this same quote and already matches.
    servizi.prompts.answers = {7};
    prendi(f, preventivo);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! La % di sconto 1 è diversa da quella selezionata nel Documento. "
                                       "Accetti ?"));
    EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral("Selezione Preventivo"));
    // Taking the lines again would have gone past 3.
    EXPECT_EQ(b.RecCount(), 3u);
}

// A quote line above the stock: the availability warning once, and the line
// keeps the quantity with its packages and weight.
TEST_F(PreventiviDdt, QuoteLineAboveTheStockWarnedOnceAndKept)
{
    const QDate data(2025, 3, 3);
    const uint32_t preventivo =
        aggiungi(preventi, {{"NUMERO", 8}, {"DATA", data}, {"MMCC", 1}, {"SSSS", 7}, {"PAGAMENTO", double(ricevute)}});
    aggiungi(prevemov, {{"NUMERO", 8},
                        {"DATA", data},
                        {"TIPO", QStringLiteral("A")},
                        {"ARTICOLO", QStringLiteral("A1")},
                        {"DESC", QStringLiteral("VITE 6X40")},
                        {"IVA", QStringLiteral("22")},
                        {"QTA", 5000},
                        {"PREZZO", 9.5}});
    ui::openForm(FM_GESDDT);
    TFM_GESDDT *f = FM_GESDDT;
    ASSERT_NE(f, nullptr);
    showActive(f);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(vendita));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->AE_SSSS, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    // With the check off no warning could come and the count below would say nothing about it.
    ASSERT_TRUE(f->Controllo_giacenza);
    // Prompts raised while the header was filled must not be counted.
    servizi.prompts.calls.clear();
    // More answers than the one warning needs, so a repeated one is answered and shows up in the
    // count.
    servizi.prompts.answers.assign(4, 6);
    prendi(f, preventivo);
    const QStringList testi = servizi.prompts.texts();
    EXPECT_EQ(testi.size(), 1) << testi.join(QStringLiteral("\n--\n")).toStdString();
    Tabella &b = f->Documento().Buffer();
    // The heading is record 1, the article record 2.
    ASSERT_EQ(b.RecCount(), 2u) << ultimo().toStdString();
    b.Go(2);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 5000);
}
