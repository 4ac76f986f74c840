// " Distinta Base - Scheda Riempimento" driven as the user does: the
// product, its production sheets selected in the list, a line of packs
// with its packagings, F10; recalled by number and date and deleted; the
// sheet, the production sheets' used quantities and the stock read back.

#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/movimenti_automatici.h"
#include "lib/ganci.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/produzione/scheda_riempimento.h"
#include "platform/report/designer.h"
#include "platform/report/page_list.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted_services.h"
#include "production/u_gesscr.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTreeWidget>

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// All the sheets filled in through the form carry this date. It falls after the March production
// sheets and after the 31 March period end used in the movements test, and it forms the second
// half of the index key searched for in RIEMPIME.
const QDate Giorno(2025, 4, 2);

// Bulk product SF made by production sheets 1 (40 kg, 100,00), 2 (60 kg,
// 180,00) and 3 (50 kg, 100,00); filled into FL1 (5 kg packs) in boxes BX
// of 10 kg with a lid LID each.
class SchedaRiempimentoForm : public ::testing::Test
{
protected:
    // The order matters: the work area comes first, then the print capture, then the tables and
    // their records, and the form opens last because it reads them at once, for instance to show
    // the next sheet number. A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>();
        stampe = std::make_unique<Stampe_pdf>(Sessione_corrente().Area_comune_2);
        for (auto [t, n] : std::initializer_list<std::pair<Tabella *, const char *>>{{&tab_mag, "TAB_MAG"},
                                                                                     {&causali, "CAUSAMAG"},
                                                                                     {&articoli, "ARTICOLI"},
                                                                                     {&artcom, "ARTCOM"},
                                                                                     {&tab_iva, "TAB_IVA"},
                                                                                     {&produzio, "PRODUZIO"},
                                                                                     {&riempime, "RIEMPIME"},
                                                                                     {&movmag, "MOVMAG"}})
            apriTabella(*t, QString::fromLatin1(n));
        // The record number that aggiungi returns serves as the causal's number. This first causal
        // adds to the loaded quantity and to the stock, as the filled packs coming in require.
        const uint32_t carico = aggiungi(
            causali,
            {{"TIPO", QStringLiteral("C")}, {"CAR_QTA", QStringLiteral("+")}, {"GIACENZA", QStringLiteral("+")}});
        // This is record 2 of CAUSAMAG, and the refused deletion test relies on that number both
        // to alter the causal and to recognise it in the message. Adding a causal before it would
        // break that test.
        const uint32_t scarico = aggiungi(
            causali,
            {{"TIPO", QStringLiteral("S")}, {"SCA_QTA", QStringLiteral("+")}, {"GIACENZA", QStringLiteral("-")}});
        // It has the same effect on stock as the product's unload, but it is a record of its own,
        // so a test can take away the packaging causal and leave the other one valid.
        const uint32_t imballi = aggiungi(
            causali,
            {{"TIPO", QStringLiteral("S")}, {"SCA_QTA", QStringLiteral("+")}, {"GIACENZA", QStringLiteral("-")}});
        // The counters hold the last numbers used. N_RIEMPI 7 makes the next sheet number 8, and
        // N_REGISTRA 20 makes the three movements of a sheet 21, 22 and 23. The tests expect these
        // results literally, so changing a counter means changing them too.
        aggiungi(tab_mag, {{"N_REGISTRA", 20},
                           {"N_RIEMPI", 7},
                           {"CS_RIE_CA", int(carico)},
                           {"CS_RIE_SC", int(scarico)},
                           {"CS_SCA_IM", int(imballi)}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        // The 150 kg in stock equal the sum of the three production sheets, 40 + 60 + 50. Filling
        // 100 kg therefore leaves 50, and deleting the sheet must bring back 150.
        sf = articolo("SF", "KG", 150, 0, 0);
        fl1 = articolo("FL1", "PZ", 0, 5, 0);
        bx = articolo("BX", "PZ", 100, 10, 0.5);
        // LID has no quantity per pack and is not measured in KG. It is accepted as the second
        // packaging of a line but refused as a line's article or as its first packaging, and
        // LinesWithoutKilogramsRefused depends on this.
        lid = articolo("LID", "PZ", 100, 0, 0.1);
        aggiungi(artcom, {{"CODICEPRO", QStringLiteral("SF")}, {"CODICECOM", QStringLiteral("BX")}, {"QTACOM", 1}});
        // The unit costs differ on purpose of the valuation check: 100 / 40 = 2,50, 180 / 60 =
        // 3,00 and 100 / 50 = 2,00 a kilogram. A wrong choice or weighting of sheets would thus
        // change the movement's amount.
        p1 = produzione(1, 40, 100);
        p2 = produzione(2, 60, 180);
        p3 = produzione(3, 50, 100);
        ui::openForm(FM_GESSCR);
        ASSERT_NE(FM_GESSCR, nullptr);
        f = FM_GESSCR;
        showActive(f);
    }
    // The form is closed first, while the print capture and the work area still exist, and these
    // two are then released in the reverse order of their creation. The check on FM_GESSCR covers
    // a SetUp that failed before the form was open.
    void TearDown() override
    {
        if (FM_GESSCR) {
            FM_GESSCR->close();
            pump();
        }
        stampe.reset();
        area.reset();
    }
    // Returns the record number of the new article, which valore later uses to read its stock.
    // Passing 0 as qtaxconf gives an article without kilograms per pack.
    uint32_t articolo(const char *codice, const char *um, double giacenza, double qtaxconf, double costo)
    {
        return aggiungi(articoli, {{"CODICE", QString::fromLatin1(codice)},
                                   {"DESC", QStringLiteral("Articolo ") + QString::fromLatin1(codice)},
                                   {"UNITA_MISU", QString::fromLatin1(um)},
                                   {"ALIQUOTA", QStringLiteral("22")},
                                   {"GIACENZA", giacenza},
                                   {"QTAXCONF", qtaxconf},
                                   {"COSTO_ULT", costo}});
    }
    // The number is also the day in March 2025, so it must stay between 1 and 31 to give a valid
    // date. QTAUTI is not set here, so the used quantity the tests read back starts from zero.
    uint32_t produzione(int numero, double qta, double totale)
    {
        return aggiungi(produzio, {{"NUMERO", numero},
                                   {"DATA", QDate(2025, 3, numero)},
                                   {"PRODOTTO", QStringLiteral("SF")},
                                   {"QTA", qta},
                                   {"TOTALE", totale}});
    }
    // Refreshes before reading, so that the value reflects what the form has just written. It also
    // moves the table to the given record, so a later direct read from the same table starts from
    // there.
    double valore(Tabella &t, uint32_t rec, const char *campo)
    {
        t.Refresh();
        t.Go(rec);
        return t.GetDouble(campo);
    }
    // Return on a row toggles its selection: a first call selects the sheet and a second one on
    // the same row takes it out again. The row must exist, counted from 0, so row 0 is production
    // sheet 1.
    void seleziona(int riga)
    {
        f->DTL_PRODUZIONI->setFocus();
        f->DTL_PRODUZIONI->setCurrentItem(f->DTL_PRODUZIONI->topLevelItem(riga));
        press(f->DTL_PRODUZIONI, Qt::Key_Return);
        pump();
    }
    // Column 0 shows the position of the sheet in the selection order and column 8 the kilograms
    // taken from it; both are empty when there is nothing to show. The row must exist, as the item
    // is used without a check.
    QString lista(int riga, int colonna) { return f->DTL_PRODUZIONI->topLevelItem(riga)->text(colonna); }
    // 20 packs of FL1 (100 kg) from sheets 1 and 2, in boxes with lids.
    void prepara()
    {
        f->ME_DATA->setDate(Giorno);
        // Accepting the product is what fills the list of production sheets, so this has to come
        // before any selection.
        enterField(f->ED_PRODOTTO, QStringLiteral("SF"));
        // A fatal failure here returns from prepara only, not from the calling test, which goes on
        // and fails at its own checks. The last prompt is printed because it usually tells why the
        // product was not accepted.
        ASSERT_EQ(f->DTL_PRODUZIONI->topLevelItemCount(), 3) << ultimo().toStdString();
        seleziona(0);
        seleziona(1);
        // Typed in lower case deliberately: the tests expect the field and the stored record to
        // hold FL1, so this also covers the conversion.
        enterField(f->ED_CODICE[0], QStringLiteral("fl1"));
        // 20 packs of 5 kg make 100 kg, exactly the 40 + 60 of the two selected sheets, so both
        // are used up in full.
        enterField(f->AE_TOTCON[0], QStringLiteral("20"));
        enterField(f->ED_IMBALLO[0], QStringLiteral("BX"));
        enterField(f->ED_ALTRO[0], QStringLiteral("LID"));
        // The 20 agrees with the lids unloaded at confirmation. The boxes go down by 10 instead,
        // since 100 kg at 10 kg a box need 10 of them.
        enterField(f->AE_TOTIMB[0], QStringLiteral("20"));
    }
    // Gives an empty string when nothing has been asked yet, so it can be appended to any failure
    // message without a check by the caller.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }

    std::unique_ptr<AreaDiLavoro> area;
    std::unique_ptr<Stampe_pdf> stampe;
    // Being a member, it exists before SetUp runs, so the messages raised while the form opens are
    // recorded too. Tests put the replies in prompts.answers before the action that asks, read the
    // texts afterwards, and use onCall to look at the form while a message is up.
    ui::ScriptedServices servizi;
    Tabella tab_mag, causali, articoli, artcom, tab_iva, produzio, riempime, movmag;
    // Record numbers, not codes: they are what aggiungi returned and what Go expects.
    uint32_t sf = 0, fl1 = 0, bx = 0, lid = 0, p1 = 0, p2 = 0, p3 = 0;
    // A plain pointer that owns nothing. The tests that close and reopen the form must assign it
    // again from FM_GESSCR, or it would point to the closed one.
    TFM_GESSCR *f = nullptr;
};

TEST_F(SchedaRiempimentoForm, FilledConfirmedAndReadBack)
{
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Distinta Base - Scheda Riempimento"));
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Scheda disponibile : 8"));
    prepara();
    EXPECT_EQ(f->LB_D_DESCPRO->text(), QStringLiteral("Articolo SF"));
    EXPECT_EQ(f->ED_CODICE[0]->text(), QStringLiteral("FL1"));
    EXPECT_EQ(f->AE_QTAXCONF[0]->text(), QStringLiteral("5,000"));
    EXPECT_EQ(f->AE_TOTKG[0]->text(), QStringLiteral("100,000"));
    EXPECT_EQ(f->LB_D_TQTA->text(), QStringLiteral("100,000"));
    EXPECT_EQ(f->LB_D_TCON->text(), QStringLiteral("20"));
    // This total is what the selected sheets offer, 40 + 60, and it equals the total of the lines
    // only because the 20 packs need precisely that much.
    EXPECT_EQ(f->LB_D_TOTDIS->text(), QStringLiteral("100,000"));
    EXPECT_EQ(lista(0, 0), QStringLiteral("1"));
    EXPECT_EQ(lista(0, 8), QStringLiteral("40,000"));
    EXPECT_EQ(lista(1, 8), QStringLiteral("60,000"));
    // Sheet 3 was not selected, so its cell stays empty and does not show a zero.
    EXPECT_EQ(lista(2, 8), QString());

    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    // The next number moving from 8 to 9 shows that the sheet was stored and the form cleared for
    // a new one.
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Scheda disponibile : 9"))
        << ultimo().toStdString();
    // The work order printed on the built-in layout: the sheet's record,
    // the batches with their stock, the packs with the boxes filled in by
    // hand, the total and the protection means.
    ASSERT_EQ(stampe->testi.size(), 1);
    const QString foglio = stampe->testi[0];
    for (const char *t : {"SCHEDA DI RIEMPIMENTO",
                          "02.04.2025",
                          "PRODOTTO",
                          "Articolo SF",
                          "LOTTO (numero e data)",
                          "Esistenza Kg.",
                          "01.03.2025",
                          "02.03.2025",
                          "40,000",
                          "60,000",
                          "CONFEZIONI",
                          "Articolo FL1",
                          "Articolo BX",
                          "Articolo LID",
                          "RICHIESTE",
                          "CLIENTE",
                          "EVASE",
                          "Totale Kg.",
                          "100,000",
                          "NOTE",
                          "OBBLIGATORIAMENTE INDOSSARE",
                          "ADDETTO ALLA PRODUZIONE",
                          "ADDETTO AL CONTROLLO"})
        EXPECT_TRUE(foglio.contains(QString::fromUtf8(t))) << t << "\n" << foglio.toStdString();
    // The word boundary after the 8 keeps a longer number such as 80 from matching, and the
    // flexible spacing allows for the way the text is laid out when extracted from the page.
    EXPECT_TRUE(foglio.contains(QRegularExpression(QStringLiteral("SCHEDA DI RIEMPIMENTO\\s+8\\b"))))
        << foglio.toStdString();
    riempime.Refresh();
    riempime.SetOrder(1);
    // The key of the first index is the number right-aligned in six characters followed by the
    // date as year, month and day: five spaces and 8, then 20250402.
    ASSERT_TRUE(riempime.Seek(QStringLiteral("     820250402")));
    EXPECT_EQ(riempime.GetTrimString("PRODOTTO"), QStringLiteral("SF"));
    EXPECT_EQ(riempime.GetTrimString("CODICE1"), QStringLiteral("FL1"));
    EXPECT_EQ(riempime.GetTrimString("IMBALLO1"), QStringLiteral("BX"));
    EXPECT_EQ(riempime.GetTrimString("IMBALLO11"), QStringLiteral("LID"));
    EXPECT_DOUBLE_EQ(riempime.GetDouble("TOTCON1"), 20);
    EXPECT_DOUBLE_EQ(riempime.GetDouble("TOTKG1"), 100);
    EXPECT_DOUBLE_EQ(riempime.GetDouble("TOTALEKG"), 100);
    // The production sheets are stored in selection order, the first without a suffix and the next
    // ones with 2 and 3. An unused place reads as 0.
    EXPECT_EQ(riempime.GetInteger("NUMPAR"), 1);
    EXPECT_EQ(riempime.GetInteger("NUMPAR2"), 2);
    EXPECT_EQ(riempime.GetInteger("NUMPAR3"), 0);
    EXPECT_DOUBLE_EQ(riempime.GetDouble("QTARIP"), 40);
    EXPECT_DOUBLE_EQ(riempime.GetDouble("QTARIP2"), 60);
    EXPECT_DOUBLE_EQ(valore(produzio, p1, "QTAUTI"), 40);
    EXPECT_DOUBLE_EQ(valore(produzio, p2, "QTAUTI"), 60);
    EXPECT_DOUBLE_EQ(valore(produzio, p3, "QTAUTI"), 0);
    // 20 packs in; 100 kg of SF, 10 boxes and 20 lids out.
    EXPECT_DOUBLE_EQ(valore(articoli, fl1, "GIACENZA"), 20);
    // 150 kg less the 100 filled. The boxes go from 100 to 90 and the lids from 100 to 80.
    EXPECT_DOUBLE_EQ(valore(articoli, sf, "GIACENZA"), 50);
    EXPECT_DOUBLE_EQ(valore(articoli, bx, "GIACENZA"), 90);
    EXPECT_DOUBLE_EQ(valore(articoli, lid, "GIACENZA"), 80);
    // Valued at 2,80 a kilogram: (40 x 2,50 + 60 x 3,00) / 100.
    EXPECT_DOUBLE_EQ(valore(movmag, Testata_movimento_vivo(movmag, 22, Giorno), "TIMP"), 280);
}

// The spread follows the selection order; a deselection moves the later
// selections up.
// A product code changed on the form after the choice refuses the
// confirmation; the sheet stays with its buttons and nothing is written.
TEST_F(SchedaRiempimentoForm, AProductChangedAfterItsChoiceIsRefused)
{
    prepara();
    // Setting the text without Enter leaves the accepted product as SF while the field reads FL1.
    // FL1 does exist as an article, so what is refused is the mismatch with the choice and not an
    // unknown code.
    f->ED_PRODOTTO->setText(QStringLiteral("FL1"));
    QString stato;
    // Starts with the opposite of the expected value, so the check below also fails if no message
    // is ever raised.
    bool pulsante = true;
    // The status text and the hidden button last only while the confirmation is running. They are
    // gone when F10 returns, so they have to be read from inside the message.
    servizi.prompts.onCall = [&](const ui::PromptCall &) {
        stato = f->SB_INFO->panelText(1);
        pulsante = f->TB_CONF->isVisible();
    };
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    // The callback refers to local variables, while servizi outlives the test body, so it must be
    // removed before they go out of scope.
    servizi.prompts.onCall = {};
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Prodotto non selezionato in modo corretto."));
    EXPECT_EQ(stato, QStringLiteral(" Verifica dati in corso ..."));
    EXPECT_FALSE(pulsante);
    EXPECT_TRUE(f->TB_CONF->isVisible());
    EXPECT_TRUE(f->SB_INFO->panelText(1).isEmpty());
    EXPECT_TRUE(f->ED_PRODOTTO->hasFocus());
    riempime.Refresh();
    EXPECT_EQ(Record_vivi(riempime), 0);
}

// A line code or packaging typed over the chosen one and confirmed with
// F10 from its field is refused on that field; nothing is written.
TEST_F(SchedaRiempimentoForm, ALineCodeChangedAfterItsChoiceIsRefused)
{
    prepara();
    // Each replacement is the code of an existing article, so a plain search for the code would
    // succeed. Only the comparison with the article chosen earlier can refuse it.
    const std::vector<std::tuple<QLineEdit *, QString, QString>> casi = {
        {f->ED_CODICE[0], QStringLiteral("BX"),
         QStringLiteral("ATTENZIONE ! Codice BX non selezionato in modo corretto.")},
        {f->ED_IMBALLO[0], QStringLiteral("LID"),
         QStringLiteral("ATTENZIONE ! Imballo LID non selezionato in modo corretto.")},
        {f->ED_ALTRO[0], QStringLiteral("BX"),
         QStringLiteral("ATTENZIONE ! Imballo BX non selezionato in modo corretto.")},
    };
    for (const auto &[campo, testo, messaggio] : casi) {
        // Adds the field's name to any failure, as the three cases share the same checks.
        SCOPED_TRACE(campo->objectName().toStdString());
        const QString prima = campo->text();
        campo->setFocus();
        campo->setText(testo);
        press(campo, Qt::Key_F10);
        pump();
        EXPECT_EQ(ultimo(), messaggio);
        EXPECT_TRUE(campo->hasFocus());
        EXPECT_TRUE(f->TB_CONF->isVisible());
        riempime.Refresh();
        EXPECT_EQ(Record_vivi(riempime), 0);
        // Putting the old text back is enough for the next case, because the refusal does not
        // discard the earlier choice. Without it, the following round would stop on this field
        // again.
        campo->setText(prima);
    }
    // Back as chosen, the sheet goes through.
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    riempime.Refresh();
    EXPECT_EQ(Record_vivi(riempime), 1) << ultimo().toStdString();
}

// An unknown product opens the articles list of the bill-of-materials
// forms: "Articoli" with code, description, location and supplier's code.
TEST_F(SchedaRiempimentoForm, AnUnknownProductOpensTheArticlesList)
{
    Lista_vista lista;
    // The response has to be arranged before the Enter, since the list is modal and would hold
    // enterField until it is closed. Its title and columns are copied into lista for the checks
    // below.
    driveModal({vistaLista(lista)});
    enterField(f->ED_PRODOTTO, QStringLiteral("ZZZ"));
    showActive(f);
    EXPECT_EQ(lista.titolo, QStringLiteral("Articoli"));
    EXPECT_EQ(lista.colonne, (QStringList{QStringLiteral("codice"), QStringLiteral("descrizione"),
                                          QStringLiteral("ubicazione"), QStringLiteral("codice fornitore")}));
    EXPECT_TRUE(f->Scheda().prodotto.codice.isEmpty());
}

TEST_F(SchedaRiempimentoForm, SpreadFollowsTheSelections)
{
    f->ME_DATA->setDate(Giorno);
    enterField(f->ED_PRODOTTO, QStringLiteral("SF"));
    seleziona(0);
    seleziona(1);
    // The three sheets offer 150 kg but the 20 packs need 100. The first two cover it, 40 + 60, so
    // the third is selected and still gets nothing.
    seleziona(2);
    enterField(f->ED_CODICE[0], QStringLiteral("FL1"));
    enterField(f->AE_TOTCON[0], QStringLiteral("20"));
    EXPECT_EQ(f->LB_D_TOTDIS->text(), QStringLiteral("150,000"));
    EXPECT_EQ(lista(0, 8), QStringLiteral("40,000"));
    EXPECT_EQ(lista(1, 8), QStringLiteral("60,000"));
    EXPECT_EQ(lista(2, 8), QString());
    // The second Return on sheet 1 takes it out. Sheet 2 becomes the first and gives its 60 kg,
    // sheet 3 becomes the second and gives 40 of its 50, and the quantity on offer drops to 60 +
    // 50 = 110.
    seleziona(0);
    EXPECT_EQ(lista(0, 0), QString());
    EXPECT_EQ(lista(1, 0), QStringLiteral("1"));
    EXPECT_EQ(lista(2, 0), QStringLiteral("2"));
    EXPECT_EQ(lista(1, 8), QStringLiteral("60,000"));
    EXPECT_EQ(lista(2, 8), QStringLiteral("40,000"));
    EXPECT_EQ(f->LB_D_TOTDIS->text(), QStringLiteral("110,000"));
}

// A pack article without kilograms per pack and a packaging without them
// are refused with their messages, and the articles' lookup opens; left
// without a choice, the line or the packaging stays empty.
TEST_F(SchedaRiempimentoForm, LinesWithoutKilogramsRefused)
{
    enterField(f->ED_PRODOTTO, QStringLiteral("SF"));
    Lista_vista lista;
    driveModal({vistaLista(lista)});
    enterField(f->ED_CODICE[0], QStringLiteral("LID"));
    showActive(f);
    EXPECT_TRUE(ultimo().contains(QStringLiteral("Unità di Misura è diversa da \"KG\""))) << ultimo().toStdString();
    EXPECT_EQ(lista.titolo, QStringLiteral("Articoli"));
    EXPECT_EQ(lista.colonne, (QStringList{QStringLiteral("codice"), QStringLiteral("descrizione")}));
    EXPECT_TRUE(f->ED_CODICE[0]->text().isEmpty());
    EXPECT_FALSE(f->Scheda().righe[0].In_uso());
    // A valid article puts the line in use first, so the refusal that follows concerns the
    // packaging and not an empty line.
    enterField(f->ED_CODICE[0], QStringLiteral("FL1"));
    // Emptied so that the title checked below can only come from the second list.
    lista = {};
    driveModal({vistaLista(lista)});
    enterField(f->ED_IMBALLO[0], QStringLiteral("LID"));
    showActive(f);
    EXPECT_TRUE(ultimo().contains(QStringLiteral("dell'Imballo selezionato"))) << ultimo().toStdString();
    EXPECT_EQ(lista.titolo, QStringLiteral("Articoli"));
    EXPECT_TRUE(f->ED_IMBALLO[0]->text().isEmpty());
    EXPECT_TRUE(f->Scheda().righe[0].imballo.codice.isEmpty());
}

// Left with Tab or the mouse a field only has the lines recomputed; its own
// rule waits for Enter.
TEST_F(SchedaRiempimentoForm, TabAndTheMouseOnlyRecompute)
{
    enterField(f->ED_PRODOTTO, QStringLiteral("SF"));
    enterField(f->ED_CODICE[0], QStringLiteral("FL1"));
    ASSERT_TRUE(f->Scheda().righe[0].In_uso()) << ultimo().toStdString();
    // 20 packs of 5 kg, left with Tab.
    focusOn(f->AE_TOTCON[0]);
    type(f->AE_TOTCON[0], QStringLiteral("20"));
    press(f->AE_TOTCON[0], Qt::Key_Tab);
    EXPECT_FALSE(f->AE_TOTCON[0]->hasFocus());
    EXPECT_EQ(f->AE_TOTKG[0]->text(), QStringLiteral("100,000"));
    EXPECT_EQ(f->LB_D_TQTA->text(), QStringLiteral("100,000"));
    // 10 packs, left with the mouse.
    focusOn(f->AE_TOTCON[0]);
    // Without the selection the digits would be added to the 20 already there and not replace it.
    f->AE_TOTCON[0]->selectAll();
    type(f->AE_TOTCON[0], QStringLiteral("10"));
    windowClick(f->ED_SIGLA);
    ASSERT_TRUE(f->ED_SIGLA->hasFocus());
    EXPECT_EQ(f->AE_TOTKG[0]->text(), QStringLiteral("50,000"));
    // An unknown code left with Tab opens nothing; with Enter, the lookup.
    int liste = 0;
    const auto lista_prima = Ganci_lib().liste.lista;
    Ganci_lib().liste.lista = [&](Tabella &, const Parametri_lista &) {
        ++liste;
        return 0;
    };
    focusOn(f->ED_CODICE[1]);
    type(f->ED_CODICE[1], QStringLiteral("ZZZ"));
    press(f->ED_CODICE[1], Qt::Key_Tab);
    EXPECT_EQ(liste, 0);
    EXPECT_FALSE(f->Scheda().righe[1].In_uso());
    focusOn(f->ED_CODICE[1]);
    // The unknown code left by Tab is still in the field, so Enter alone is enough to apply the
    // field's rule, open the list once and, with nothing chosen, clear the text.
    press(f->ED_CODICE[1], Qt::Key_Return);
    pump();
    EXPECT_EQ(liste, 1);
    EXPECT_TRUE(f->ED_CODICE[1]->text().isEmpty());
    Ganci_lib().liste.lista = lista_prima;
}

// F5 puts the default protection means, F6 empties them; the page says so.
// A product accepted keeps the focus on its field, its sheets listed.
TEST_F(SchedaRiempimentoForm, AProductAcceptedKeepsTheFocus)
{
    enterField(f->ED_PRODOTTO, QStringLiteral("SF"));
    ASSERT_FALSE(f->Scheda().prodotto.codice.isEmpty()) << ultimo().toStdString();
    EXPECT_GT(f->DTL_PRODUZIONI->topLevelItemCount(), 0);
    EXPECT_TRUE(f->ED_PRODOTTO->hasFocus());
    // Enter again on the same product moves on.
    press(f->ED_PRODOTTO, Qt::Key_Return);
    pump();
    EXPECT_FALSE(f->ED_PRODOTTO->hasFocus());
}

TEST_F(SchedaRiempimentoForm, ProtectionMeansByF5AndF6)
{
    QStringList suggerimenti;
    for (QLabel *l : f->ED_MEZZO[0]->parentWidget()->findChildren<QLabel *>())
        suggerimenti << l->text();
    EXPECT_TRUE(suggerimenti.contains(QStringLiteral("F5 - Carica Mezzi di Protezione di default")));
    EXPECT_TRUE(suggerimenti.contains(QStringLiteral("F6 - Pulizia")));
    focusOn(f->ED_SIGLA);
    // Pressed from the initials field and not from one of the protection fields, which shows that
    // the key works for the whole form.
    press(f->ED_SIGLA, Qt::Key_F5);
    // Eight defaults and four empty places. The empty ones are checked as well, so F5 must not
    // leave text in the rest of the fields.
    const char *attesi[12] = {"COPRICAPO",
                              "GUANTI",
                              "MASCHERA SEMIFACCIALE",
                              "MASCHERA LEGGERA",
                              "GREMBIULE",
                              "STIVALI",
                              "TUTA IN TYVEK",
                              "OCCHIALI",
                              "",
                              "",
                              "",
                              ""};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(f->ED_MEZZO[i]->text(), QString::fromLatin1(attesi[i])) << i;
    press(f->ED_SIGLA, Qt::Key_F6);
    for (QLineEdit *e : f->ED_MEZZO)
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
}

// Each clearing reads the causals again and says the unfit ones: the
// packaging causal taken away, F4 says so every time.
TEST_F(SchedaRiempimentoForm, EachClearingSaysTheUnfitCausals)
{
    tab_mag.Go(1);
    // A causal number of 0 counts as not defined, so the movements for the packagings are turned
    // off and a warning is given.
    tab_mag.ReplaceDouble("CS_SCA_IM", 0);
    tab_mag.Commit();
    const QString detto = QStringLiteral(
        "ATTENZIONE !\n\nLa Causale per lo Scarico Imballi del riempimento è errata\no non definita in Tabella di "
        "Magazzino.\n\nI movimenti di magazzino per lo Scarico Imballi non verranno generati.");
    for (int volta = 0; volta < 2; ++volta) {
        const qsizetype prima = servizi.prompts.texts().size();
        press(f->ED_PRODOTTO, Qt::Key_F4);
        pump();
        // Compares the count with the one taken just before, so each F4 must give exactly one new
        // message. Checking the last text alone would pass on the second round even if nothing had
        // been said.
        ASSERT_EQ(servizi.prompts.texts().size(), prima + 1) << volta;
        EXPECT_EQ(ultimo(), detto);
        EXPECT_EQ(f->Scheda().causale_imballi, 0);
    }
}

TEST_F(SchedaRiempimentoForm, LoadedAndDeleted)
{
    // The print switched off: nothing printed.
    servizi.prompts.answers = {ui::IDNO};
    f->TB_ATTIVASTAMPA->click();
    EXPECT_TRUE(ultimo().contains(QStringLiteral("Si vuole attivare la stampa della scheda ?")));
    prepara();
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    ASSERT_DOUBLE_EQ(valore(produzio, p1, "QTAUTI"), 40) << ultimo().toStdString();
    EXPECT_TRUE(stampe->testi.isEmpty());
    // After the confirmation the form is ready for a new sheet. A stored one is found by number
    // and date together, so the date is set before the number is entered.
    f->ME_DATA->setDate(Giorno);
    enterField(f->AE_NUMERO, QStringLiteral("8"));
    ASSERT_TRUE(f->Scheda().Caricata()) << ultimo().toStdString();
    EXPECT_EQ(f->ED_PRODOTTO->text(), QStringLiteral("SF"));
    EXPECT_EQ(f->ED_CODICE[0]->text(), QStringLiteral("FL1"));
    EXPECT_FALSE(f->ED_PRODOTTO->isEnabled());
    EXPECT_TRUE(f->TB_ELIMINA->isVisible());
    // Enter from the initials goes back to the number, shown read-only.
    focusOn(f->ED_SIGLA);
    press(f->ED_SIGLA, Qt::Key_Return);
    EXPECT_TRUE(f->AE_NUMERO->hasFocus());
    EXPECT_TRUE(f->AE_NUMERO->isReadOnly());
    EXPECT_TRUE(f->ME_DATA->isReadOnly());
    // Answers the question asked before deleting.
    servizi.prompts.answers = {Si};
    press(f->ED_SIGLA, Qt::Key_F3);
    pump();
    riempime.Refresh();
    EXPECT_EQ(Record_vivi(riempime), 0) << ultimo().toStdString();
    // Deletion undoes everything the confirmation did: the used quantities return to 0, the bulk
    // product to 150 and the packs to 0.
    EXPECT_DOUBLE_EQ(valore(produzio, p1, "QTAUTI"), 0);
    EXPECT_DOUBLE_EQ(valore(produzio, p2, "QTAUTI"), 0);
    EXPECT_DOUBLE_EQ(valore(articoli, sf, "GIACENZA"), 150);
    EXPECT_DOUBLE_EQ(valore(articoli, fl1, "GIACENZA"), 0);
    EXPECT_FALSE(f->Scheda().Caricata());
}

// The lookup buttons of a line: the article and its packagings chosen in
// the list, a cancelled list clearing what it was for. A date outside the
// company's working period is refused; inside it, the sheet is saved and
// the list of its three movements printed on request.
// A deletion refused after its Yes (the unload causal is no longer one):
// the buttons were hidden meanwhile and come back, the status is cleared.
TEST_F(SchedaRiempimentoForm, ARefusedDeletionGivesTheButtonsBack)
{
    prepara();
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    ASSERT_DOUBLE_EQ(valore(produzio, p1, "QTAUTI"), 40) << ultimo().toStdString();
    f->ME_DATA->setDate(Giorno);
    enterField(f->AE_NUMERO, QStringLiteral("8"));
    ASSERT_TRUE(f->Scheda().Caricata()) << ultimo().toStdString();
    // Record 2 is the unload causal created in SetUp. It is turned into a load only after the
    // sheet has been recalled, so the deletion is the step that meets the unfit causal.
    modifica(causali, 2, {{"TIPO", QStringLiteral("C")}});
    QString stato;
    bool pulsanti = true;
    servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        // The deletion first asks for its Yes, so the callback looks at the text and takes the
        // state of the form only from the refusal.
        if (c.text.contains(u"Causale di scarico riempimento")) {
            stato = f->SB_INFO->panelText(1);
            pulsanti = f->TB_CONF->isVisible() || f->TB_ELIMINA->isVisible();
        }
    };
    servizi.prompts.answers = {Si};
    press(f->ED_SIGLA, Qt::Key_F3);
    pump();
    servizi.prompts.onCall = {};
    EXPECT_TRUE(ultimo().startsWith(QStringLiteral("ATTENZIONE ! Causale di scarico riempimento 2 errata.")))
        << ultimo().toStdString();
    EXPECT_EQ(stato, QStringLiteral(" Verifica Lock File in corso ..."));
    EXPECT_FALSE(pulsanti);
    EXPECT_TRUE(f->TB_CONF->isVisible());
    EXPECT_TRUE(f->TB_ELIMINA->isVisible());
    EXPECT_TRUE(f->SB_INFO->panelText(1).isEmpty());
    EXPECT_TRUE(f->ED_SIGLA->hasFocus());
    riempime.Refresh();
    EXPECT_EQ(Record_vivi(riempime), 1);
}

TEST_F(SchedaRiempimentoForm, LineLookupsPeriodAndMovementsPrint)
{
    // Leaving the list copies the last selected sheet's equipment and
    // attendants.
    produzio.Go(p2);
    produzio.ReplaceString("MEZZO1", QStringLiteral("GUANTI NITRILE"));
    produzio.ReplaceString("ADDPRO", QStringLiteral("ANNA VERDI"));
    produzio.Commit();
    Tabella ditta;
    apriTabella(ditta, QStringLiteral("DITTA"));
    // The period ends on 31 March, so the sheet of 2 April is refused until the end date is moved
    // further on.
    aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("Oleificio Prova")},
                     {"DI_DATAILA", QDate(2025, 1, 1)},
                     {"DI_DATAFLA", QDate(2025, 3, 31)}});
    // Steers the replaced list: a record number stands for choosing that article, and 0 for
    // leaving the list without a choice.
    uint32_t scelto = 0;
    int liste = 0;
    const auto lista_prima = Ganci_lib().liste.lista;
    // Leaves the table on the chosen record and also returns its number, so the form finds the
    // article in place as after a real choice. It refers to local variables and must be removed
    // before the test ends.
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        ++liste;
        EXPECT_EQ(p.titolo, QStringLiteral("Articoli"));
        if (scelto)
            t.Go(scelto);
        return int(scelto);
    };
    f->ME_DATA->setDate(Giorno);
    enterField(f->ED_PRODOTTO, QStringLiteral("SF"));
    seleziona(0);
    seleziona(1);
    // Moving the focus out of the list is what triggers the copy, so it must come before the two
    // checks on the copied fields.
    f->ED_CODICE[0]->setFocus();
    pump();
    EXPECT_EQ(f->ED_MEZZO[0]->text(), QStringLiteral("GUANTI NITRILE"));
    EXPECT_EQ(f->ED_ADDPRO->text(), QStringLiteral("ANNA VERDI"));
    // The packaging buttons only for a line in use.
    EXPECT_FALSE(f->BTR_IMBALLO[0]->isVisible());
    scelto = fl1;
    f->BTR_CODICEClick(0);
    EXPECT_EQ(f->ED_CODICE[0]->text(), QStringLiteral("FL1"));
    EXPECT_EQ(f->AE_QTAXCONF[0]->text(), QStringLiteral("5,000"));
    EXPECT_TRUE(f->BTR_IMBALLO[0]->isVisible());
    scelto = bx;
    // The second argument tells which packaging the button is for: 1 fills ED_IMBALLO and 2 fills
    // ED_ALTRO.
    f->BTR_IMBALLOClick(0, 1);
    EXPECT_EQ(f->ED_IMBALLO[0]->text(), QStringLiteral("BX"));
    scelto = lid;
    f->BTR_IMBALLOClick(0, 2);
    EXPECT_EQ(f->ED_ALTRO[0]->text(), QStringLiteral("LID"));
    // Line 2 chosen, then the list left without a choice: cleared.
    scelto = bx;
    f->BTR_CODICEClick(1);
    EXPECT_EQ(f->ED_CODICE[1]->text(), QStringLiteral("BX"));
    scelto = 0;
    f->BTR_CODICEClick(1);
    EXPECT_TRUE(f->ED_CODICE[1]->text().isEmpty());
    EXPECT_FALSE(f->Scheda().righe[1].In_uso());
    EXPECT_EQ(liste, 5);
    Ganci_lib().liste.lista = lista_prima;
    enterField(f->AE_TOTCON[0], QStringLiteral("20"));
    enterField(f->AE_TOTIMB[0], QStringLiteral("20"));

    // 2 April is past the period's end.
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Data Scheda inferiore o superiore al periodo di lavoro"));
    EXPECT_EQ(Record_vivi(riempime), 0);
    ditta.GoTop();
    ditta.ReplaceDate("DI_DATAFLA", QDate(2025, 12, 31));
    ditta.Commit();

    // Nothing was stored by the refused attempt, so the same data can be confirmed again. This
    // reply accepts the printing of the movements offered after saving.
    servizi.prompts.answers = {Si};
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    EXPECT_EQ(Record_vivi(riempime), 1) << ultimo().toStdString();
    EXPECT_TRUE(
        servizi.prompts.texts().contains(QStringLiteral("Si vuole effettuare la stampa dei Movimenti generati ?")));
    // The work order is printed first and the list of movements second, hence index 1 below.
    ASSERT_EQ(stampe->testi.size(), 2);
    const QString lista = stampe->testi[1];
    EXPECT_TRUE(lista.contains(QStringLiteral("LISTA MOVIMENTI"))) << lista.toStdString();
    EXPECT_TRUE(lista.contains(QStringLiteral("Oleificio Prova")));
    EXPECT_TRUE(lista.contains(QStringLiteral("02.04.2025")));
    // The load, the product's unload (100 kg at 2,80) and the packagings.
    EXPECT_TRUE(lista.contains(QStringLiteral("Articolo FL1")));
    EXPECT_TRUE(lista.contains(QStringLiteral("280,00")));
    EXPECT_TRUE(lista.contains(QStringLiteral("Articolo LID")));
    for (const char *n : {"21", "22", "23"})
        EXPECT_TRUE(lista.contains(QString::fromLatin1(n))) << n;
}

// With the shipped template the work order names each line's article,
// unit and packagings, the batches and the total.
TEST_F(SchedaRiempimentoForm, ShippedTemplatePrinted)
{
    // The templates in a models area of the test's own.
    QTemporaryDir cartella;
    // Puts the session's models area back however the test ends, including a failed ASSERT. It is
    // declared after the temporary folder and so is destroyed before it, and the session never
    // points to a deleted folder.
    struct Ripristina
    {
        QString prima = Sessione_corrente().Area_modelli;
        ~Ripristina() { Sessione_corrente().Area_modelli = prima; }
    } ripristina;
    Sessione_corrente().Area_modelli = cartella.path();
    QDir modelli(cartella.path());
    const QString nome = QStringLiteral("Scheda riempimento.RTM");
    // QFile::copy does not overwrite an existing file and would return false, so any file with
    // that name is removed first.
    QFile::remove(modelli.filePath(nome));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VORN_SOURCE_DIR "/models/") + nome, modelli.filePath(nome)));
    // The form from SetUp was opened before the models area was changed. It is closed and opened
    // again so that it starts with the templates in place, and f is then taken anew.
    f->close();
    pump();
    ui::openForm(FM_GESSCR);
    ASSERT_NE(FM_GESSCR, nullptr);
    f = FM_GESSCR;
    showActive(f);
    prepara();
    enterField(f->ED_ADDSIC, QStringLiteral("LUCA BIANCHI"));
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    const QString foglio = stampe->testi[0];
    EXPECT_TRUE(foglio.contains(QStringLiteral("SCHEDA DI RIEMPIMENTO"))) << foglio.toStdString();
    EXPECT_TRUE(foglio.contains(QStringLiteral("Articolo SF")));
    EXPECT_TRUE(foglio.contains(QStringLiteral("Articolo FL1")));
    EXPECT_TRUE(foglio.contains(QStringLiteral("PZ")));
    EXPECT_TRUE(foglio.contains(QStringLiteral("Articolo BX")));
    EXPECT_TRUE(foglio.contains(QStringLiteral("Articolo LID")));
    EXPECT_TRUE(foglio.contains(QStringLiteral("01.03.2025")));
    EXPECT_TRUE(foglio.contains(QStringLiteral("40,000")));
    EXPECT_TRUE(foglio.contains(QStringLiteral("100,000")));
    EXPECT_TRUE(foglio.contains(QStringLiteral("RICHIESTE")));
    EXPECT_TRUE(foglio.contains(QStringLiteral("LUCA BIANCHI")));
}

// Needs neither the form nor the work area, so it does not use the fixture. An empty result means
// no difference: a change to Layout_interno or to the template alone makes it fail, and the two
// have to be kept in step.
TEST(SchedaRiempimentoModello, ShippedTemplateIsTheBuiltInLayout)
{
    const QString differenza =
        Differenza_modello_scritta(QStringLiteral("Scheda riempimento.RTM"), TFM_GESSCR::Layout_interno());
    EXPECT_TRUE(differenza.isEmpty()) << differenza.toStdString();
}

// With the shipped templates: the first picture opens the designer on the
// sheet with the company and the first sheet stored, its preview prints
// it; the second on the movements' template without data.
TEST_F(SchedaRiempimentoForm, DesignersOpenOnTheirTemplates)
{
    QTemporaryDir cartella;
    struct Ripristina
    {
        QString prima = Sessione_corrente().Area_modelli;
        ~Ripristina() { Sessione_corrente().Area_modelli = prima; }
    } ripristina;
    Sessione_corrente().Area_modelli = cartella.path();
    QDir modelli(cartella.path());
    for (const char *n : {"Scheda riempimento.RTM", "Scheda riempimento movimenti.RTM"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(VORN_SOURCE_DIR "/models/") + QString::fromLatin1(n),
                                modelli.filePath(QString::fromLatin1(n))));
    // Written straight into the table, so that a sheet is already stored when the designer opens.
    // Its attendant's name is a text that can be looked for in the preview.
    aggiungi(riempime, {{"NUMERO", 3},
                        {"DATA", QDate(2025, 3, 20)},
                        {"PRODOTTO", QStringLiteral("SF")},
                        {"ADDPRO", QStringLiteral("PRIMO ADDETTO")}});
    f->close();
    pump();
    ui::openForm(FM_GESSCR);
    ASSERT_NE(FM_GESSCR, nullptr);
    f = FM_GESSCR;
    showActive(f);
    QStringList campi;
    report::PageList pagine;
    // Opens the designer and inspects it from within its modal loop, since Disegna does not return
    // until the window is closed. The field list and the preview pages are copied out for the
    // checks that follow.
    const auto progetta = [&](bool movimenti) {
        campi.clear();
        pagine = {};
        bool aperto = false;
        driveModal({[&](QWidget *w) {
            // A window of another kind, such as a message, is closed too so the test does not stay
            // blocked, but aperto remains false and the check at the end reports it.
            if (auto *d = dynamic_cast<report::DesignerWindow *>(w)) {
                aperto = true;
                campi = d->model().fieldList();
                QString errore;
                EXPECT_TRUE(d->model().preview(pagine, &errore)) << errore.toStdString();
            }
            w->close();
        }});
        f->Disegna(movimenti);
        pump();
        showActive(f);
        EXPECT_TRUE(aperto);
    };
    progetta(false);
    for (const char *c : {"PP_DITTA.DI_CODFISC", "PP_RIEMPIME.QTARIP"})
        EXPECT_TRUE(campi.contains(QString::fromLatin1(c))) << c;
    // Finding the stored name on a page shows that the preview ran on real data and not on the
    // bare template.
    EXPECT_FALSE(pagine.find(QStringLiteral("PRIMO ADDETTO")).empty());

    // Movements are created first, so the missing table fields checked below cannot be explained
    // by an empty MOVMAG.
    prepara();
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    ASSERT_GT(Record_vivi(movmag), 0) << ultimo().toStdString();
    // The second opens modeless on the template alone: no table attached.
    f->Disegna(true);
    pump();
    // This window is not modal, so Disegna returns at once and the designer has to be looked for
    // among the top-level windows. Hidden ones are skipped, as the designer closed earlier may
    // still be listed.
    report::DesignerWindow *d = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *x = dynamic_cast<report::DesignerWindow *>(w); x && x->isVisible())
            d = x;
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->isModal());
    campi = d->model().fieldList();
    EXPECT_TRUE(campi.contains(QStringLiteral("PP_MOVMAG.N_REGISTRA")));
    for (const char *c : {"PP_DITTA.DI_CODFISC", "PP_MOVMAG.SCELTACF", "PP_MOVDET.TELAIO", "PP_CAUSAMAG.TIPO"})
        EXPECT_FALSE(campi.contains(QString::fromLatin1(c))) << c;
    // Closed here because TearDown deals only with the form.
    d->close();
    pump();
}

} // namespace
