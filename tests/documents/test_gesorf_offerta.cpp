// A supplier quote taken into a new order from the order form: the quotes
// list offered, the quote's header and lines on screen with the typed
// number, date and sigla kept, a typed quote number only opening the list,
// F10, the order and the quote's confirmation read back, the lock released.

#include "documents/comune/griglia_righe.h"
#include "documents/fornitori/u_gesorf.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/ganci.h"
#include "lib/liste/liste_documenti.h"
#include "lib/ordini/ordini_fornitori.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// Quote 6 of 07.04.2025 from FERRAMENTA SPA 40/3 still to be confirmed:
// A1 x10 at 8.00 less 10% (72.00), A2 x4 at 2.50 (10.00); N_ORDFOR at 20.
class PreventivoInOrdine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>();
        for (auto [t, n] : std::initializer_list<std::pair<Tabella *, const char *>>{{&tab_mag, "TAB_MAG"},
                                                                                     {&tab_iva, "TAB_IVA"},
                                                                                     {&condpag, "CONDPAG"},
                                                                                     {&fornitor, "FORNITOR"},
                                                                                     {&articoli, "ARTICOLI"},
                                                                                     {&offfor, "OFFFOR"},
                                                                                     {&offfmov, "OFFFMOV"},
                                                                                     {&ordfor, "ORDFOR"},
                                                                                     {&ordmovf, "ORDMOVF"}})
            apriTabella(*t, QString::fromLatin1(n));
        // N_ORDFOR holds the last order number used: the saved order is later sought as 20 + 1 =
        // 21.
        aggiungi(tab_mag, {{"N_ORDFOR", 20}, {"N_OFFFOR", 6}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        // The only payment row, so PAGAMENTO 1 in both the supplier and the quote leads to this
        // text on screen.
        aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("RIMESSA DIRETTA")}});
        aggiungi(fornitor, {{"MMCC", 40},
                            {"SSSS", 3},
                            {"RAG_SOC", QStringLiteral("FERRAMENTA SPA")},
                            {"PAGAMENTO", 1},
                            {"EMAIL", QStringLiteral("ordini@ferramenta.it")}});
        // The record number is kept so that the test can come back to A1 with Go; no ORDINATO is
        // given, so whatever is found there after the save comes from the new order.
        a1 = aggiungi(articoli, {{"CODICE", QStringLiteral("A1")},
                                 {"DESC", QStringLiteral("VITE 6X40")},
                                 {"ALIQUOTA", QStringLiteral("22")}});
        aggiungi(articoli, {{"CODICE", QStringLiteral("A2")},
                            {"DESC", QStringLiteral("DADO M8")},
                            {"ALIQUOTA", QStringLiteral("22")}});
        // STATO D is the state the save must turn into C. NOTE comes back on the form as
        // ED_CORTESE and is stored in the order's CORTESE.
        preventivo = aggiungi(offfor, {{"NUMERO", 6},
                                       {"DATA", Data_preventivo},
                                       {"MMCC", 40},
                                       {"SSSS", 3},
                                       {"PAGAMENTO", 1},
                                       {"STATO", QStringLiteral("D")},
                                       {"NOTE", QStringLiteral("SIG. BIANCHI")},
                                       {"NSRIF", QStringLiteral("RIF. 44")},
                                       {"VSRIF", QStringLiteral("OFF. 9")}});
        // The lines belong to the quote through NUMERO and DATA together. IMPORTO is stored
        // already discounted: 10 x 8.00 = 80.00, less 10% = 72.00; with the 10.00 of A2 the
        // order's TMER must be 82.00.
        for (auto [codice, qta, prezzo, sconto, importo] :
             {std::tuple{"A1", 10.0, 8.0, 10.0, 72.0}, std::tuple{"A2", 4.0, 2.5, 0.0, 10.0}})
            aggiungi(offfmov, {{"NUMERO", 6},
                               {"DATA", Data_preventivo},
                               {"TIPO", QStringLiteral("A")},
                               {"ARTICOLO", QString::fromLatin1(codice)},
                               {"IVA", QStringLiteral("22")},
                               {"QTA", qta},
                               {"PREZZO", prezzo},
                               {"SCONTO1", sconto},
                               {"IMPORTO", importo}});
        // Done before the form opens: the tests ask whether anyone locks the quote, so a lock left
        // over from this setup would be mistaken for the form's own.
        for (Tabella *t : {&tab_mag, &articoli, &offfor, &offfmov})
            t->Unlock(0);
        // Any report is accepted and dropped, so the save needs no printer. The hook belongs to
        // the whole Report class, hence the previous one is kept for TearDown to put back.
        vecchio = report::Report::setDeviceHook(
            [](report::Report &, const report::PageList &, const QString &) { return true; });
        // Takes the place of the quotes list. It notes the order asked for, moves the headers to
        // the record in scelta and returns it; scelta 0 leaves the cursor alone and returns 0,
        // which is the Esc case. It holds a pointer to this fixture, so it must not outlive it.
        Ganci_lib().liste_documenti[Lista_documenti::PreventiviFornitori] = [this](Parametri_lista_documenti &p) {
            ordini << p.ordine;
            if (scelta > 0)
                p.testate->Go(scelta);
            return int(scelta);
        };
        ui::openForm(FM_GESORF);
        // A fatal failure here makes gtest skip the test body, so the tests can use f without
        // checking it.
        ASSERT_NE(FM_GESORF, nullptr);
        f = FM_GESORF;
        showActive(f);
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped early, so the form may not be there. The exit
        // question is turned off first, as nobody would answer it, and pending events run before
        // the area goes away.
        if (FM_GESORF) {
            FM_GESORF->Domanda_uscita_attiva = false;
            FM_GESORF->close();
            pump();
        }
        Ganci_lib().liste_documenti[Lista_documenti::PreventiviFornitori] = nullptr;
        report::Report::setDeviceHook(vecchio);
        area.reset();
    }
    // Works a field as a user would, ending with Return. Only a QLineEdit is emptied first:
    // AE_OFFNUM already shows 6 when the test types 9 into it.
    void campo(QWidget *w, const QString &testo)
    {
        focusOn(w);
        if (auto *le = qobject_cast<QLineEdit *>(w))
            le->clear();
        type(w, testo);
        press(w, Qt::Key_Return);
    }
    // The last prompt shown, or an empty string if there was none; it goes into the assertion
    // messages to tell what the form objected to.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }

    const QDate Data_preventivo{2025, 4, 7};
    std::unique_ptr<AreaDiLavoro> area;
    ui::ScriptedServices servizi;
    Tabella tab_mag, tab_iva, condpag, fornitor, articoli, offfor, offfmov, ordfor, ordmovf;
    // Record numbers, with 0 for none. The list hook reads scelta at each call, so a test changes
    // it just before opening the list.
    uint32_t a1 = 0, preventivo = 0, scelta = 0;
    // One entry for each time the list was opened, so its size counts the openings.
    QList<int> ordini;
    report::Report::DeviceHook vecchio;
    TFM_GESORF *f = nullptr;
};

TEST_F(PreventivoInOrdine, QuoteTakenIntoANewOrderAndConfirmedByItsSave)
{
    // Two days after the quote's date on purpose: if taking the quote replaced the order's date,
    // the check below would see it.
    f->ME_DATA->setDate(QDate(2025, 4, 9));
    // Typed in lower case and expected back as ORD.
    campo(f->ED_SIGLA, QStringLiteral("ord"));
    // Esc in the list: nothing changes.
    static_cast<QAbstractButton *>(f->BTR_OFFERTA)->click();
    pump();
    EXPECT_EQ(ordini, QList<int>{3}); // no supplier yet: the quotes to confirm of all
    EXPECT_TRUE(f->AE_OFFNUM->text().isEmpty());

    scelta = preventivo;
    static_cast<QAbstractButton *>(f->BTR_OFFERTA)->click();
    pump();
    ASSERT_EQ(f->AE_OFFNUM->text(), QStringLiteral("6")) << ultimo().toStdString();
    EXPECT_EQ(f->ME_OFFDAT->date(), Data_preventivo);
    EXPECT_EQ(f->ME_DATA->date(), QDate(2025, 4, 9));
    EXPECT_EQ(f->ED_SIGLA->text(), QStringLiteral("ORD"));
    EXPECT_EQ(f->ED_FORNITORE->text(), QStringLiteral("FERRAMENTA SPA"));
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("RIMESSA DIRETTA"));
    EXPECT_EQ(f->ED_CORTESE->text(), QStringLiteral("SIG. BIANCHI"));
    EXPECT_EQ(f->ED_NSRIF->text(), QStringLiteral("RIF. 44"));
    EXPECT_EQ(f->DBG_ORD->rowCount(), 2);
    // The quote stays locked while the order is being written; the last check of this test expects
    // the save to have let it go.
    EXPECT_TRUE(offfor.LockedByAnyone(preventivo));

    // A typed quote number only opens the list; Esc puts the link back.
    scelta = 0;
    campo(f->AE_OFFNUM, QStringLiteral("9"));
    // Two clicks on the button and one typed number make three openings.
    EXPECT_EQ(ordini.size(), 3);
    EXPECT_EQ(ordini.last(), 2); // the supplier's quotes
    EXPECT_EQ(f->AE_OFFNUM->text(), QStringLiteral("6"));

    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    // A successful save clears the quote number from the form, so a 6 still there means the save
    // did not go through; the prompts in the message say why.
    ASSERT_FALSE(f->AE_OFFNUM->text() == u"6") << servizi.prompts.texts().join(u'|').toStdString();
    ordfor.Refresh();
    // Seek works on the current order, so the one keyed on number and date must be chosen first.
    ordfor.SetOrder(1);
    ASSERT_TRUE(ordfor.Seek(Chiave_numero_data(21, QDate(2025, 4, 9))))
        << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(ordfor.GetLong("OFFNUM"), 6);
    EXPECT_EQ(ordfor.GetDate("OFFDAT"), Data_preventivo);
    EXPECT_EQ(ordfor.GetTrimString("CORTESE"), QStringLiteral("SIG. BIANCHI"));
    EXPECT_EQ(ordfor.GetTrimString("SIGLA_ORD"), QStringLiteral("ORD"));
    EXPECT_EQ(ordfor.GetInteger("MMCC"), 40);
    EXPECT_DOUBLE_EQ(ordfor.GetDouble("TMER"), 82.00);
    int righe = 0;
    ordmovf.Refresh();
    // Goes through the physical records from 1, so deleted rows and those of other orders have to
    // be skipped by hand.
    for (uint32_t r = 1; r <= ordmovf.RecCount(); ++r) {
        ordmovf.Go(r);
        if (ordmovf.IsDeleted() || ordmovf.GetLong("NUMERO") != 21)
            continue;
        ++righe;
        if (ordmovf.GetTrimString("ARTICOLO") == u"A1") {
            EXPECT_DOUBLE_EQ(ordmovf.GetDouble("QTAORD"), 10);
            // 72 and not 80: the quote's 10% discount has come along with the line.
            EXPECT_DOUBLE_EQ(ordmovf.GetDouble("IMPORTO"), 72);
        }
    }
    EXPECT_EQ(righe, 2);
    articoli.Refresh();
    articoli.Go(a1);
    EXPECT_DOUBLE_EQ(articoli.GetDouble("ORDINATO"), 10);
    offfor.Refresh();
    offfor.Go(preventivo);
    EXPECT_EQ(offfor.GetTrimString("STATO"), QStringLiteral("C"));
    // The link runs both ways: the order holds OFFNUM and OFFDAT, the quote NUMORD and DATORD.
    EXPECT_EQ(offfor.GetLong("NUMORD"), 21);
    EXPECT_EQ(offfor.GetDate("DATORD"), QDate(2025, 4, 9));
    EXPECT_FALSE(offfor.LockedByAnyone(preventivo));
}

// A zero typed as the quote drops the link and its lock, keeps the lines.
TEST_F(PreventivoInOrdine, ZeroDropsTheLinkAndKeepsTheLines)
{
    scelta = preventivo;
    static_cast<QAbstractButton *>(f->BTR_OFFERTA)->click();
    pump();
    // Without this check the next expectation would also pass if the lock had never been taken.
    ASSERT_TRUE(offfor.LockedByAnyone(preventivo));
    campo(f->AE_OFFNUM, QStringLiteral("0"));
    EXPECT_FALSE(offfor.LockedByAnyone(preventivo));
    // The quote's date is emptied together with its number, leaving an invalid QDate.
    EXPECT_FALSE(f->ME_OFFDAT->date().isValid());
    EXPECT_EQ(f->DBG_ORD->rowCount(), 2);
}

} // namespace
