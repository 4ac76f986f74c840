// The packaging list and the committed-quantity restore reached from the
// main menu: the default range, the print read back from its PDF, the range
// by description (upper-cased, an apostrophe), the empty result, the missing
// template, a second click on the item, and the restore's figures read back
// from the articles.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "batch/u_seartvci.h"
#include "batch/u_secliaggcar.h"
#include "batch/u_seconagim.h"
#include "batch/u_seddtrps.h"
#include "batch/u_seimbripgia.h"
#include "batch/u_semezvci.h"
#include "batch/u_semezvli.h"
#include "batch/u_seoffagimar.h"
#include "batch/u_seordcagimar.h"
#include "batch/u_seordcagimme.h"
#include "batch/u_seordcripsta.h"
#include "batch/u_seordfagorar.h"
#include "batch/u_seordfagorme.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/liste/liste.h"
#include "platform/report/designer.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "reports/imballi_officina/u_ssimblis.h"
#include "reports/riepiloghi/u_ssfatrie.h"
#include "reports/riepiloghi/u_ssfatxbar.h"
#include "reports/riepiloghi/u_ssfatxdif.h"
#include "reports/riepiloghi/u_ssfatxsig.h"
#include "reports/schede/u_ssvetana.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTemporaryDir>

#include <cstdlib>

using namespace vorn;
using namespace vorn::test;

namespace {

// Takes the place of the window shown while a record or table is locked by someone else. Attendi
// answers true without waiting, which the callers take as the wait given up, so the tests on
// locked data run through without a user or a timeout.
class Rinuncia_subito : public Finestra_blocco
{
public:
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override { return true; }
    bool Attendi(int) override { return true; }
};

// Keeps the menu open over a prepared data area and catches what the forms print. The tests drive
// the forms as a user would, with queued answers for the questions, then judge the result from
// three sources: the recorded prompts, the text of the PDFs and the tables read again.
class MenuListe : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    // Declared before the object that prints into it: members are destroyed in reverse order, so
    // the folder outlives its user.
    QTemporaryDir cartella;
    std::unique_ptr<Stampe_pdf> stampe;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        // The macro must expand to a string literal, since it is joined to "/models" at compile
        // time. The templates come from the source tree; the missing-template test points this
        // setting to an empty folder.
        Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
        Tabella imballi, ditta;
        apriTabella(imballi, QStringLiteral("IMBALLI"));
        // The three types sort the same way by code and by name, B1 to F1 and Bancale to Fusto, so
        // both orders propose the first and last of them. The data also carries an apostrophe, a
        // price with one decimal and a stock above a thousand, to test quoting and number formats.
        const struct
        {
            const char *codice, *nome;
            double prezzo, iniziale, attuale;
        } tipi[] = {{"B1", "Bancale EPAL", 12.5, 40, 35},
                    {"C1", "Cassa d'acqua", 1.2, 300, 1250},
                    {"F1", "Fusto 200 l", 38, 3, 2}};
        for (const auto &t : tipi)
            aggiungi(imballi, {{"CODICE", QString::fromLatin1(t.codice)},
                               {"IMBALLO", QString::fromLatin1(t.nome)},
                               {"PREZZO", t.prezzo},
                               {"GIAINI", t.iniziale},
                               {"GIACENZA", t.attuale}});
        apriTabella(ditta, QStringLiteral("DITTA"));
        // The company table may come with a row or empty. In both cases record 1 ends up with the
        // name that the heading of the packaging list must show.
        if (ditta.RecCount() == 0)
            aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
        else
            modifica(ditta, 1, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
        // Its testi list grows by one text for each print, so the tests use its size to tell a
        // print from a run that ended in a message.
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    void TearDown() override
    {
        // A form that a test has closed has a null pointer here and is skipped. The rest are
        // closed and pumped before the print catcher, the menu and the base fixture go, in that
        // order.
        for (QWidget *f : std::initializer_list<QWidget *>{FM_SSIMBLIS, FM_SSVETANA, FM_SEORDCAGIMAR, FM_SEORDFAGORAR,
                                                           FM_SEOFFAGIMAR, FM_SEORDCAGIMME, FM_SEORDFAGORME,
                                                           FM_SECONAGIM, FM_SEARTVCI, FM_SEMEZVCI, FM_SEMEZVLI})
            if (f)
                f->close();
        pump();
        stampe.reset();
        m.reset();
        AppFixture::TearDown();
    }
    // Returns null when the click opens nothing, which is why the callers assert on the result
    // before using it. Activating the form matters for the key presses that follow, since they go
    // to its fields.
    TFM_SSIMBLIS *apri()
    {
        m->Clic_voce(QStringLiteral("SSIMBLIS"));
        pump();
        if (FM_SSIMBLIS)
            showActive(FM_SSIMBLIS);
        return FM_SSIMBLIS;
    }
    // The recorded prompts pile up during a test, so this can return the text of an earlier step
    // if the last one asked nothing. Steps that must stay silent are therefore checked by counting
    // the prompts.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
};

} // namespace

TEST_F(MenuListe, PackagingListPrintsTheRangeAndStartsAgain)
{
    // The number of open forms is taken before the click and compared as a difference, so the test
    // doesn't depend on what the fixture has open already.
    const int aperte = Form_aperte();
    TFM_SSIMBLIS *f = apri();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Form_aperte(), aperte + 1);
    // A second click brings the same form forward.
    m->Clic_voce(QStringLiteral("SSIMBLIS"));
    pump();
    EXPECT_EQ(FM_SSIMBLIS, f);
    EXPECT_EQ(Form_aperte(), aperte + 1);

    EXPECT_EQ(f->CB_TIPOORD->currentText(), QStringLiteral("per codice"));
    EXPECT_EQ(f->ED_CODICEINI->text(), QStringLiteral("B1"));
    EXPECT_EQ(f->ED_CODICEFIN->text(), QStringLiteral("F1"));
    // Three characters while the bounds are codes. The same two fields also hold descriptions, and
    // the limit grows to 50 when the order is changed.
    EXPECT_EQ(f->ED_CODICEINI->maxLength(), 3);
    // The bounds are left as proposed: B1 and F1 are the first and last code of the table, so this
    // first print has to hold the three types.
    press(f->ED_CODICEFIN, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    const QString t = stampe->testi.at(0);
    // The figures are the printed form of the stored ones: 12.5 becomes 12,50, 38 becomes 38,00
    // and 1250 becomes 1.250. The last one also shows which stock is printed, the current GIACENZA
    // and not the initial 300.
    for (const char *atteso : {"ROSSI SRL", "LISTA IMBALLI", "Codice iniziale: B1 - Codice finale : F1", "Bancale EPAL",
                               "12,50", "Cassa d'acqua", "1.250", "Fusto 200 l", "38,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
    // indexOf gives -1 for a missing text, which would satisfy this comparison. The loop above has
    // already established that both names are there, so here the order alone is judged.
    EXPECT_LT(t.indexOf(QStringLiteral("Bancale")), t.indexOf(QStringLiteral("Fusto")));

    // Two equal bounds: that type only; the print ends in the reset.
    enterField(f->ED_CODICEINI, QStringLiteral("C1"));
    enterField(f->ED_CODICEFIN, QStringLiteral("C1"));
    // With C1 as both bounds the range is closed at each end: a bound that left out its own code
    // would give an empty list instead of one type.
    press(f->ED_CODICEFIN, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 2);
    EXPECT_TRUE(stampe->testi.at(1).contains(QStringLiteral("Cassa d'acqua")));
    EXPECT_FALSE(stampe->testi.at(1).contains(QStringLiteral("Bancale")));
    EXPECT_EQ(f->ED_CODICEINI->text(), QStringLiteral("B1"));

    f->close();
    pump();
    EXPECT_EQ(FM_SSIMBLIS, nullptr);
    EXPECT_EQ(Form_aperte(), aperte);
}

// The packaging list stands in the middle of the screen, wherever the main
// window is, and cannot be resized.
TEST_F(MenuListe, PackagingListCentredOnTheScreenWithAFixedBorder)
{
    // The menu is shrunk into the top left corner so that its centre lies far from the screen's. A
    // form centred on its parent would pass by chance with the menu in the middle, and fails here.
    m->setGeometry(0, 0, m->minimumSizeHint().width(), m->minimumSizeHint().height());
    pump();
    TFM_SSIMBLIS *f = apri();
    ASSERT_NE(f, nullptr);
    const QPoint centro = f->screen()->availableGeometry().center();
    const QRect r = f->frameGeometry();
    // (Wider than the test's screen, it is kept inside it across.)
    EXPECT_LE(std::abs(r.center().y() - centro.y()), 1) << r.center().y() << " " << centro.y();
    // Equal minimum and maximum sizes are what makes a Qt window impossible to resize.
    EXPECT_EQ(f->minimumSize(), f->maximumSize());
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();
}

TEST_F(MenuListe, PackagingListByDescriptionEmptyResultAndMissingTemplate)
{
    TFM_SSIMBLIS *f = apri();
    ASSERT_NE(f, nullptr);
    // Changing the order has to replace the bounds as well, since codes left in the fields would
    // be compared with descriptions.
    f->CB_TIPOORD->setCurrentIndex(1);
    pump();
    // The first and last description, upper case as the fields hold them:
    // the whole range prints, the first type included.
    EXPECT_EQ(f->ED_CODICEINI->text(), QStringLiteral("BANCALE EPAL"));
    EXPECT_EQ(f->ED_CODICEFIN->text(), QStringLiteral("FUSTO 200 L"));
    EXPECT_EQ(f->ED_CODICEINI->maxLength(), 50);
    // The stored names are in mixed case and the bounds in upper case. Compared by character code,
    // "Fusto 200 l" comes after "FUSTO 200 L", because small letters have higher codes, and the
    // last type would fall out of the range.
    press(f->ED_CODICEFIN, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    for (const char *atteso : {"Bancale EPAL", "Cassa d'acqua", "Fusto 200 l"})
        EXPECT_TRUE(stampe->testi.at(0).contains(QString::fromUtf8(atteso))) << atteso;
    // The print has reset the form to the order by code, so the description has to be chosen again
    // before typing names.
    f->CB_TIPOORD->setCurrentIndex(1);
    pump();
    // Typed in upper case, compared with the upper-cased descriptions.
    enterField(f->ED_CODICEINI, QStringLiteral("cassa d'acqua"));
    EXPECT_EQ(f->ED_CODICEINI->text(), QStringLiteral("CASSA D'ACQUA"));
    // The apostrophe in both bounds is the hard part: in a filter written as quoted text it would
    // close the quote after the D unless it is doubled or passed separately.
    enterField(f->ED_CODICEFIN, QStringLiteral("CASSA D'ACQUA"));
    press(f->ED_CODICEFIN, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 2) << ultimo().toStdString();
    EXPECT_TRUE(stampe->testi.at(1).contains(QStringLiteral("Cassa d'acqua")));
    EXPECT_FALSE(stampe->testi.at(1).contains(QStringLiteral("Fusto")));
    // After the reset: by code again.
    EXPECT_EQ(f->CB_TIPOORD->currentIndex(), 0);

    // An empty upper bound finds nothing.
    f->ED_CODICEFIN->clear();
    press(f->ED_CODICEINI, Qt::Key_F10);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
    // The count stays at 2, so the message takes the place of a print and doesn't follow an empty
    // one.
    EXPECT_EQ(stampe->testi.size(), 2);
    // The reset runs after an empty result too. It matters for the next step, which starts from
    // the full range B1 to F1 and so can fail for no other reason than the template.
    EXPECT_EQ(f->ED_CODICEFIN->text(), QStringLiteral("F1"));

    // No template in the models area.
    QTemporaryDir vuota;
    // The folder exists but is empty, so the path itself is valid and what is missing is the file.
    // SetUp sets the real models folder again for the next test.
    Sessione_corrente().Area_modelli = vuota.path();
    press(f->ED_CODICEINI, Qt::Key_F10);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nModello : \" Imballi - Lista.RTM \"\n\nIl modello non è "
                                       "installato.\n\nImpossibile effettuare la lista."));
    // Still 2: a missing template stops the list, without falling back on another layout.
    EXPECT_EQ(stampe->testi.size(), 2);
}

TEST_F(MenuListe, CommittedQuantityRestoredFromTheMenu)
{
    Tabella articoli, ordmovc;
    apriTabella(articoli, QStringLiteral("ARTICOLI"));
    apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
    // Both stored quantities are wrong on purpose. A1 must go from 50 to what its orders say, and
    // A2, which no order line names, must drop from 6 to 0; a restore that wrote just the ordered
    // articles would leave the 6.
    const uint32_t a1 = aggiungi(articoli, {{"CODICE", QStringLiteral("A1")}, {"IMPEGNATO", 50}});
    const uint32_t a2 = aggiungi(articoli, {{"CODICE", QStringLiteral("A2")}, {"IMPEGNATO", 6}});
    // The single order line leaves 8 - 2 = 6 to deliver, and that is the committed quantity
    // expected for A1.
    aggiungi(ordmovc,
             {{"TIPO", QStringLiteral("A")}, {"ARTICOLO", QStringLiteral("A1")}, {"QTAORD", 8}, {"QTACONS", 2}});
    m->Clic_voce(QStringLiteral("SEORDCAGIMAR"));
    pump();
    TFM_SEORDCAGIMAR *f = FM_SEORDCAGIMAR;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Ordini Clienti - Ripristino Impegnato Articoli"));
    // The form writes through a table of its own, so this one is refreshed before it is read. The
    // record number stays valid because the restore changes fields and doesn't move rows.
    auto impegnato = [&articoli](uint32_t r) {
        articoli.Refresh();
        articoli.Go(r);
        return articoli.GetDouble("IMPEGNATO");
    };

    // Not confirmed: nothing happens, no message.
    servizi.prompts.answers = {ui::IDNO};
    // The answer is queued before the click, because the question is asked and answered inside it.
    // A queue filled afterwards would come too late.
    f->TB_AZZERA->click();
    pump();
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nAzzeramento Impegnato Articoli. Confermi ?")});
    EXPECT_EQ(impegnato(a1), 50);

    servizi.prompts.answers = {ui::IDYES};
    f->TB_AGGIORNA->click();
    pump();
    // Position 1, because the refused zeroing left its question at position 0 and the recorded
    // calls are not cleared in between.
    EXPECT_EQ(servizi.prompts.calls.at(1).text,
              QStringLiteral("ATTENZIONE !\n\nRipristino Impegnato Articoli. Confermi ?"));
    EXPECT_EQ(servizi.prompts.calls.at(1).caption, QStringLiteral(" Impegnato Ordini "));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Ripristino terminato."));
    EXPECT_EQ(impegnato(a1), 6);
    EXPECT_EQ(impegnato(a2), 0);
    // The status bar has to be empty at the end, so that no progress text of the finished run
    // stays on the form.
    EXPECT_TRUE(f->SB_INFO->simpleText().isEmpty());

    servizi.prompts.answers = {ui::IDYES};
    f->TB_AZZERA->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Azzeramento terminato."));
    // Zeroing ignores the order line that still has 6 to deliver. It writes 0 whatever the orders
    // say, while the restore before it counted them.
    EXPECT_EQ(impegnato(a1), 0);
    // Nothing left to zero.
    servizi.prompts.answers = {ui::IDYES};
    f->TB_AZZERA->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Dati da ripristinare inesistenti."));
}

// Packaging stock 20 becomes 8 - 3 = 5 from one load and one return of
// customer 101/1, whose row is appended with 5; zeroing leaves the row at 0.
TEST_F(MenuListe, PackagingStockRestoredFromTheMenu)
{
    Tabella imballi, imbcli, imbdet;
    apriTabella(imballi, QStringLiteral("IMBALLI"));
    apriTabella(imbcli, QStringLiteral("IMBCLI"));
    apriTabella(imbdet, QStringLiteral("IMBDET"));
    // The stored 20 agrees with no movement, so the final 5 can come from nothing but a fresh
    // count.
    const uint32_t p1 = aggiungi(imballi, {{"CODICE", QStringLiteral("P1")}, {"GIACENZA", 20}});
    // E adds and U takes away, which gives the 5. The first element is spelled as a std::pair to
    // fix the type of the list; the second can then be written with bare braces.
    for (auto [tipo, qta] : {std::pair{"E", 8}, {"U", 3}})
        aggiungi(imbdet, {{"TIPO", QString::fromLatin1(tipo)},
                          {"MMCC", 101},
                          {"SSSS", 1},
                          {"IMBALLO", QStringLiteral("P1")},
                          {"QTA", qta}});
    m->Clic_voce(QStringLiteral("SEIMBRIPGIA"));
    pump();
    TFM_SEIMBRIPGIA *f = FM_SEIMBRIPGIA;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Imballi - Ripristino giacenze Imballi e Imballi Clienti"));
    // Puts the packaging's own stock first, then one "customer/sub-code stock" text for each
    // customer row. Comparing the whole list also catches a row too many or one missing, which a
    // look at single values would not.
    auto giacenze = [&] {
        imballi.Refresh();
        imbcli.Refresh();
        imballi.Go(p1);
        QStringList v{QString::number(imballi.GetDouble("GIACENZA"))};
        for (imbcli.GoTop(); !imbcli.Eof(); imbcli.Skip(1))
            v << QStringLiteral("%1/%2 %3")
                     .arg(imbcli.GetInteger("MMCC"))
                     .arg(imbcli.GetInteger("SSSS"))
                     .arg(imbcli.GetDouble("GIACENZA"));
        return v;
    };

    servizi.prompts.answers = {ui::IDNO};
    f->TB_CONF->click();
    pump();
    EXPECT_EQ(servizi.prompts.calls.at(0).text,
              QStringLiteral("ATTENZIONE !\n\nVerranno ripristinati i progressivi Giacenza degli Imballi\ne degli "
                             "Imballi Clienti.\n\nSi è sicuri di procedere ?"));
    EXPECT_EQ(servizi.prompts.calls.at(0).caption, QStringLiteral(" Imballi "));
    // One element means that the customer table is still empty: the refusal changed no stock and
    // appended no row.
    EXPECT_EQ(giacenze(), QStringList{"20"});

    servizi.prompts.answers = {ui::IDYES};
    f->TB_CONF->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nOperazione terminata."));
    // The total of P1 and the row of customer 101/1 are both 5, because that customer made the two
    // movements. The row didn't exist before, so the restore has to append it, not just update it.
    EXPECT_EQ(giacenze(), (QStringList{"5", "101/1 5"}));

    servizi.prompts.answers = {ui::IDYES};
    f->TB_AZZERA->click();
    pump();
    // Searched among the recorded texts and not read as the last one, because the end message has
    // already followed it.
    EXPECT_TRUE(servizi.prompts.texts().contains(
        QStringLiteral("ATTENZIONE !\n\nVerranno azzerati i progressivi Giacenza degli Imballi\ne degli "
                       "Imballi Clienti.\n\nSi è sicuri di procedere ?")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nOperazione terminata."));
    // The customer rows go with the zeroing.
    EXPECT_EQ(giacenze(), QStringList{"0"});
    f->close();
    pump();
    EXPECT_EQ(FM_SEIMBRIPGIA, nullptr);
}

// Card 3 of 101/1 loaded 80: a transport document of a card causal for 30
// leaves 50; zeroing gives nothing used and 80 residual.
TEST_F(MenuListe, CardTotalsRestoredFromTheMenu)
{
    Tabella clicard, causamag, bolle;
    apriTabella(clicard, QStringLiteral("CLICARD"));
    apriTabella(causamag, QStringLiteral("CAUSAMAG"));
    apriTabella(bolle, QStringLiteral("BOLLE"));
    // The CARD flag on the causal is what makes the document below count against a card.
    aggiungi(causamag, {{"CODICE", 1}, {"CARD", 1}});
    const uint32_t c = aggiungi(clicard, {{"MMCC", 101}, {"SSSS", 1}, {"NUMERO", 3}, {"TOTCAR", 80}});
    // The document finds its card through three values: customer 101, sub-code 1 and card number
    // 3. Its amount of 30 is what the card has used.
    aggiungi(bolle, {{"CODCAUSA", 1}, {"MMCC", 101}, {"SSSS", 1}, {"NCARD", 3}, {"TIMP", 30}});
    m->Clic_voce(QStringLiteral("Ripristinocard1"));
    pump();
    TFM_SECLIAGGCAR *f = FM_SECLIAGGCAR;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Clienti - Ripristino Card"));
    // Used and residual amounts are read together as one text, so a restore that updated just one
    // of them fails. QString::arg writes a whole double without decimals, hence "30 50".
    auto totali = [&] {
        clicard.Refresh();
        clicard.Go(c);
        return QStringLiteral("%1 %2").arg(clicard.GetDouble("TOTUTI")).arg(clicard.GetDouble("TOTRES"));
    };
    servizi.prompts.answers = {ui::IDYES};
    // The card starts with no used or residual amount written. The restore has to fill both: 30
    // from the document and 80 - 30 = 50.
    f->TB_RIP->click();
    pump();
    EXPECT_EQ(servizi.prompts.calls.at(0).text,
              QStringLiteral("ATTENZIONE !\n\nRipristino progressivi Card\n\nConfermi ?"));
    EXPECT_EQ(servizi.prompts.calls.at(0).caption, QStringLiteral(" Clienti "));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Operazione terminata."));
    EXPECT_EQ(totali(), QStringLiteral("30 50"));
    servizi.prompts.answers = {ui::IDYES};
    f->TB_AZZ->click();
    pump();
    EXPECT_TRUE(
        servizi.prompts.texts().contains(QStringLiteral("ATTENZIONE !\n\nAzzeramento progressivi Card\n\nConfermi ?")));
    // Zeroing doesn't mean two zeros: the residual goes back to the full load of 80, since nothing
    // counts as used any more.
    EXPECT_EQ(totali(), QStringLiteral("0 80"));
}

// Order 7 of 01.03.2025 stored "I" with 4 of 4 delivered becomes "E"; the
// selection checks refuse a start after the end and a final number below
// the initial one, keeping what was typed.
TEST_F(MenuListe, OrderStatesRestoredFromTheMenu)
{
    Tabella ordcli, ordmovc;
    apriTabella(ordcli, QStringLiteral("ORDCLI"));
    apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
    // The stored state contradicts the line below, which has 4 ordered and 4 delivered. The test
    // follows this one order through refused, interrupted and completed runs.
    const uint32_t o = aggiungi(ordcli, {{"NUMERO", 7}, {"DATA", QDate(2025, 3, 1)}, {"STATO", QStringLiteral("I")}});
    aggiungi(ordmovc, {{"NUMERO", 7}, {"DATA", QDate(2025, 3, 1)}, {"QTAORD", 4}, {"QTACONS", 4}});
    m->Clic_voce(QStringLiteral("Ripristinostatoordini1"));
    pump();
    TFM_SEORDCRIPSTA *f = FM_SEORDCRIPSTA;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Ordini Clienti - Ripristino Stato"));
    // The start is one day after the end, the smallest difference the date check has to refuse.
    f->ME_DATAINI->setDate(QDate(2025, 3, 2));
    f->ME_DATAFIN->setDate(QDate(2025, 3, 1));
    f->TB_CONF->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezione date errata."));
    // The refused date is still in the field: a failed check doesn't reset the form, so the user
    // can correct the entry.
    EXPECT_EQ(f->ME_DATAINI->date(), QDate(2025, 3, 2));
    f->ME_DATAINI->setDateText(ui::DateEdit::kEmpty);
    // With the initial date emptied the date check has nothing to refuse, and the initial number 8
    // brings the run to the check on the numbers.
    f->AE_NUMEROINI->setText(QStringLiteral("8"));
    f->TB_CONF->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezione numeri errata."));
    f->AE_NUMEROINI->setText(QStringLiteral("7"));
    f->AE_NUMEROFIN->setText(QStringLiteral("7"));
    // The headers are held open here: the exclusive opening for the
    // reindex asks, Cancel stops with nothing written.
    servizi.prompts.calls.clear();
    // The answers are used in the order of the questions: Yes starts the restore, Cancel gives up
    // the opening of the file that the test itself holds.
    servizi.prompts.answers = {ui::IDYES, ui::IDCANCEL};
    f->TB_CONF->click();
    pump();
    // Exactly two prompts: after the Cancel there is no end message that could pass the stopped
    // run off as done.
    ASSERT_EQ(servizi.prompts.calls.size(), 2u);
    EXPECT_EQ(servizi.prompts.calls.at(1).caption, QStringLiteral("Errore apertura file"));
    ordcli.Refresh();
    ordcli.Go(o);
    EXPECT_EQ(ordcli.GetTrimString("STATO"), QStringLiteral("I"));
    // The test lets go of its own table here. With it open the exclusive opening would be refused
    // again and the next run would stop at the same point.
    ordcli.Close();
    // The numbers are written again so that this run doesn't depend on what the interrupted one
    // left in the fields.
    f->AE_NUMEROINI->setText(QStringLiteral("7"));
    f->AE_NUMEROFIN->setText(QStringLiteral("7"));
    servizi.prompts.answers = {ui::IDYES};
    f->TB_CONF->click();
    pump();
    EXPECT_TRUE(servizi.prompts.texts().contains(QStringLiteral("Ripristino stato. Confermi ?")));
    EXPECT_EQ(ultimo(), QStringLiteral("Ripristino stato terminato."));
    EXPECT_EQ(f->Gauge, f->ProgressBar); // the engine's gauge of a reindex
    // The table was closed for the run, so it is opened anew. The record number taken at the start
    // still finds the order after the reindex.
    apriTabella(ordcli, QStringLiteral("ORDCLI"));
    ordcli.Go(o);
    EXPECT_EQ(ordcli.GetTrimString("STATO"), QStringLiteral("E"));
    // Closed again before the last run, which needs the headers for itself just as the previous
    // one did.
    ordcli.Close();
    // Nothing in the selection now.
    f->AE_NUMEROINI->setText(QStringLiteral("8"));
    f->AE_NUMEROFIN->setText(QStringLiteral("9"));
    servizi.prompts.answers = {ui::IDYES};
    f->TB_CONF->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Ordini inesistenti con le selezioni impostate."));
}

// DDT 3 invoiced by an invoice deleted since goes back to "E" after the
// question naming one document; DDT 4, whose invoice 9 exists, stays "F".
TEST_F(MenuListe, InvoicedTransportDocumentsRestoredFromTheMenu)
{
    Tabella bolle, fatture;
    apriTabella(bolle, QStringLiteral("BOLLE"));
    apriTabella(fatture, QStringLiteral("FATTURE"));
    // Invoice 9 is the only one in the archive. Both documents carry the same invoice date, so the
    // number alone separates the one whose invoice exists from the one pointing to the absent 8.
    aggiungi(fatture, {{"NUMERO", 9}, {"DATA", QDate(2025, 4, 1)}});
    const uint32_t d3 = aggiungi(bolle, {{"NUMERO", 3},
                                         {"DATA", QDate(2025, 3, 3)},
                                         {"STATO", QStringLiteral("F")},
                                         {"NUMFAT", 8},
                                         {"DATAFAT", QDate(2025, 4, 1)}});
    const uint32_t d4 = aggiungi(bolle, {{"NUMERO", 4},
                                         {"DATA", QDate(2025, 3, 4)},
                                         {"STATO", QStringLiteral("F")},
                                         {"NUMFAT", 9},
                                         {"DATAFAT", QDate(2025, 4, 1)}});
    // An administrator is not asked the password.
    Sessione_corrente().Amministratore = true;
    m->Clic_voce(QStringLiteral("SEDDTRPS"));
    pump();
    TFM_SEDDTRPS *f = FM_SEDDTRPS;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" DDT - Ripristino stato DDT fatturati"));
    // The progress bar shows only while the documents are written.
    EXPECT_TRUE(f->ProgressBar->isHidden());
    bool barra_ai_messaggi = false;
    // The bar is looked at from inside each prompt, the moments when the form stands still in
    // front of the user. The |= keeps a single sighting, even if the bar is hidden again by a
    // later message.
    servizi.prompts.onCall = [&](const ui::PromptCall &) { barra_ai_messaggi |= f->ProgressBar->isVisible(); };
    servizi.prompts.answers = {ui::IDYES};
    f->TB_CONF->click();
    pump();
    // The hook holds references to a local flag and to the form, so it is taken out once the run
    // is over and before either of them can go.
    servizi.prompts.onCall = {};
    EXPECT_FALSE(barra_ai_messaggi);
    EXPECT_TRUE(f->ProgressBar->isHidden());
    EXPECT_TRUE(
        servizi.prompts.texts().contains(QStringLiteral("ATTENZIONE !\n\nDDT FATTURATI : 1\n\nConfermi il ripristino "
                                                        "dello stato dei DDT alla condizione \"Emesso\" ?")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Ripristino terminato."));
    // Reads the state from the file again by record number, since the form has written through its
    // own table.
    auto stato = [&bolle](uint32_t r) {
        bolle.Refresh();
        bolle.Go(r);
        return bolle.GetTrimString("STATO");
    };
    EXPECT_EQ(stato(d3), QStringLiteral("E"));
    // This document was checked and kept: the count in the question is 1, not 2, and its state is
    // still the invoiced one.
    EXPECT_EQ(stato(d4), QStringLiteral("F"));
}

// The range proposed is the archive's (numbers on the first order, dates on
// the fifth); a causal of another kind opens the list, a customer's code
// shows its name, an unknown one opens the customers' list.
TEST_F(MenuListe, TransportRestoreProposesTheRangeAndLooksUpItsCodes)
{
    Tabella bolle, causamag, clienti;
    apriTabella(bolle, QStringLiteral("BOLLE"));
    apriTabella(causamag, QStringLiteral("CAUSAMAG"));
    apriTabella(clienti, QStringLiteral("CLIENTI"));
    // Numbers and dates run against each other here: the lower number has the later date. A range
    // read from the first and last record of one order would be wrong for the other, so numbers
    // and dates need separate lookups, giving 2 to 7 and 1 February to 9 May.
    aggiungi(bolle, {{"NUMERO", 7}, {"DATA", QDate(2025, 2, 1)}});
    aggiungi(bolle, {{"NUMERO", 2}, {"DATA", QDate(2025, 5, 9)}});
    // This is a causal the form accepts, against the next one of type F that it refuses.
    aggiungi(causamag, {{"CODICE", 1},
                        {"DESC", QStringLiteral("DDT vendita")},
                        {"TIPO", QStringLiteral("B")},
                        {"CLI_FOR", QStringLiteral("C")},
                        {"CONTA_BL", 1}});
    aggiungi(causamag, {{"CODICE", 2}, {"DESC", QStringLiteral("Fattura")}, {"TIPO", QStringLiteral("F")}});
    // A causal of the kind without a description is still one.
    aggiungi(causamag,
             {{"CODICE", 3}, {"TIPO", QStringLiteral("Y")}, {"CLI_FOR", QStringLiteral("C")}, {"CONTA_BL", 5}});
    aggiungi(clienti, {{"MMCC", 1101}, {"SSSS", 5}, {"RAG_SOC", QStringLiteral("Rossi Spa")}});
    // The list hooks belong to the whole library, not to this test. The copy is put back at the
    // end so that later tests get the real lists.
    const auto salvate = Ganci_lib().liste;
    int liste = 0;
    QString colonne;
    // Stands in for the list window: it counts the openings, notes title and columns with their
    // widths as one text, and returns 0, the answer of a user who leaves without choosing. The
    // comma expression does the counting and still returns 0.
    Ganci_lib().liste.lista = [&liste, &colonne](Tabella &, const Parametri_lista &p) {
        colonne = p.titolo;
        for (const Colonna_lista_generica &c : p.colonne)
            colonne += u'|' + c.didascalia + u' ' + QString::number(c.larghezza);
        return ++liste, 0;
    };
    Ganci_lib().liste.clienti = [&liste](Tabella &) { return ++liste, 0; };
    m->Clic_voce(QStringLiteral("SEDDTRPS"));
    pump();
    TFM_SEDDTRPS *f = FM_SEDDTRPS;
    ASSERT_NE(f, nullptr);
    showActive(f);
    // The texts are trimmed so that a number padded with spaces in its field compares equal.
    EXPECT_EQ(f->AE_NUMEROINI->text().trimmed(), QStringLiteral("2"));
    EXPECT_EQ(f->AE_NUMEROFIN->text().trimmed(), QStringLiteral("7"));
    EXPECT_EQ(f->ME_DATAINI->date(), QDate(2025, 2, 1));
    EXPECT_EQ(f->ME_DATAFIN->date(), QDate(2025, 5, 9));
    // Causal 2 exists but is of type F. Being found in the table isn't enough, so the list opens
    // once and, as nothing is chosen there, the field is emptied.
    enterField(f->AE_CODCAUSA, QStringLiteral("2"));
    EXPECT_EQ(liste, 1);
    EXPECT_EQ(colonne, QStringLiteral("Causali|Codice 70|Descrizione 300"));
    EXPECT_EQ(f->AE_CODCAUSA->text().trimmed(), QString());
    enterField(f->AE_CODCAUSA, QStringLiteral("1"));
    EXPECT_EQ(f->LB_D_CAUSALE->text(), QStringLiteral("DDT vendita"));
    enterField(f->AE_CODCAUSA, QStringLiteral("3"));
    // Still one opening: causal 3 was accepted straight away. The empty label next to it is its
    // missing description and not a sign that the code was refused.
    EXPECT_EQ(liste, 1);
    EXPECT_EQ(f->AE_CODCAUSA->text().trimmed(), QStringLiteral("3"));
    EXPECT_EQ(f->LB_D_CAUSALE->text(), QString());
    // The customer's code is split over two fields. The first half alone opens no list; the name
    // appears once the second half completes 1101/5.
    enterField(f->AE_MMCC, QStringLiteral("1101"));
    enterField(f->AE_SSSS, QStringLiteral("5"));
    EXPECT_EQ(f->LB_D_CLIENTE->text(), QStringLiteral("Rossi Spa"));
    EXPECT_EQ(liste, 1);
    // 1101/6 doesn't exist. The customers' list opens as the second list of the test, and leaving
    // it without a choice empties the first half and the name as well, so no half code stays
    // behind.
    enterField(f->AE_SSSS, QStringLiteral("6"));
    EXPECT_EQ(liste, 2);
    EXPECT_EQ(f->AE_MMCC->text().trimmed(), QString());
    EXPECT_EQ(f->LB_D_CLIENTE->text(), QString());
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
    // Puts the saved hooks back; the ones in use refer to local variables that end with this test.
    Ganci_lib().liste = salvate;
}

TEST_F(MenuListe, WorkshopRestoreIsOneFormForJobSheetsAndCoupons)
{
    const int aperte = Form_aperte();
    // Two menu items lead to the same form. The test opens it from the coupons' item first and
    // then clicks the job sheets' one, which must find the open form through the shared pointer.
    m->Clic_voce(QStringLiteral("SETAGAGIMAR"));
    pump();
    TFM_SEOFFAGIMAR *f = FM_SEOFFAGIMAR;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Schede - Ripristino Impegnato Articoli - Officina e Tagliandi"));
    m->Clic_voce(QStringLiteral("SEOFFAGIMAR"));
    pump();
    EXPECT_EQ(FM_SEOFFAGIMAR, f);
    EXPECT_EQ(Form_aperte(), aperte + 1);
    servizi.prompts.answers = {ui::IDYES};
    f->TB_AGGIORNA->click();
    pump();
    EXPECT_EQ(servizi.prompts.calls.at(0).caption, QStringLiteral(" Impegnato Officina "));
    // The area holds no job sheet or coupon rows, so even after a Yes the run ends in the message
    // for missing data.
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Dati da ripristinare inesistenti."));
}

// The small picture opens the designer on the template with the packaging
// table's fields and the company's; the form is cleared after it.
TEST_F(MenuListe, PackagingListDesignerShowsTheTablesFields)
{
    TFM_SSIMBLIS *f = apri();
    ASSERT_NE(f, nullptr);
    // C1 is typed just to be lost: when the designer closes the field must show B1 again, which
    // proves that the form was reset.
    f->ED_CODICEINI->setText(QStringLiteral("C1"));
    QStringList campi;
    // The handler is set before the click, because the designer is modal and the click doesn't
    // return until it is closed. It closes whatever window comes up; if that isn't the designer,
    // the field list stays empty and the checks below fail instead of the test hanging.
    driveModal({[&campi](QWidget *w) {
        if (auto *d = dynamic_cast<report::DesignerWindow *>(w))
            campi = d->model().fieldList();
        w->close();
    }});
    f->Image4->click();
    pump();
    // The names carry the prefix of their table, so the packaging fields and the company's can
    // stand in the same template without clashing.
    for (const char *c : {"PP_STAMPA.GIACENZA", "PP_STAMPA.IMBALLO", "PP_DITTA.DI_RAGIONE"})
        EXPECT_TRUE(campi.contains(QString::fromLatin1(c))) << c << " " << campi.join(u' ').toStdString();
    EXPECT_EQ(f->ED_CODICEINI->text(), QStringLiteral("B1"));
}

// The carriers list prints its built-in layout (no template shipped) over a
// range of names; a name with an apostrophe is a bound like any other.
TEST_F(MenuListe, CarriersListByNameWithItsBuiltInLayout)
{
    Tabella vettori;
    apriTabella(vettori, QStringLiteral("VETTORI"));
    // The three carriers are filled in less and less: the first in full, the second without
    // postcode, the third with a name alone. The printed place is made of the parts that exist,
    // "20100 Milano MI" and then "Bari BA".
    aggiungi(vettori, {{"CODICE", 1},
                       {"NOMINATIVO", QStringLiteral("BIANCHI TRASPORTI")},
                       {"CAP", QStringLiteral("20100")},
                       {"LOCALITA", QStringLiteral("Milano")},
                       {"PROVINCIA", QStringLiteral("MI")},
                       {"LIMITE", 1500.5},
                       {"MAGGIORAZI", 2.5}});
    aggiungi(vettori, {{"CODICE", 2},
                       {"NOMINATIVO", QStringLiteral("D'ANGELO SRL")},
                       {"LOCALITA", QStringLiteral("Bari")},
                       {"PROVINCIA", QStringLiteral("BA")}});
    aggiungi(vettori, {{"CODICE", 3}, {"NOMINATIVO", QStringLiteral("ZETA CORRIERI")}});
    m->Clic_voce(QStringLiteral("SSVETANA"));
    pump();
    TFM_SSVETANA *f = FM_SSVETANA;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ED_CODICEINI->text(), QStringLiteral("BIANCHI TRASPORTI"));
    EXPECT_EQ(f->ED_CODICEFIN->text(), QStringLiteral("ZETA CORRIERI"));
    // The proposed bounds are the first and last name in alphabetical order, so the three carriers
    // are expected on the single page.
    press(f->ED_CODICEINI, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    const QString oggi = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    // LIMITE 1500.5 is printed as 1.500,50 and MAGGIORAZI 2.5 as 2,50, with the decimal comma and
    // two places.
    for (const char *atteso : {"LISTA VETTORI", "VETTORE", "ALTRI DATI", "BIANCHI TRASPORTI", "20100 Milano MI",
                               "1.500,50", "2,50", "Bari BA", "ZETA CORRIERI", "Pagina 1 di 1"})
        EXPECT_TRUE(stampe->testi.at(0).contains(QString::fromUtf8(atteso))) << atteso << "\n"
                                                                             << stampe->testi.at(0).toStdString();
    // The print carries the day it is made, so the expected date is worked out while the test
    // runs.
    EXPECT_TRUE(stampe->testi.at(0).contains(oggi));

    // A name not found opens the carriers list there; leaving it empties the edit.
    QString lista;
    // Set before the name is typed: leaving the field opens the list as a modal window, and
    // nothing after that would run until it is closed.
    driveModal({[&lista](QWidget *w) {
        lista = w->windowTitle();
        w->close();
    }});
    enterField(f->ED_CODICEINI, QStringLiteral("NESSUNO"));
    EXPECT_TRUE(lista.contains(QStringLiteral("Vettore"))) << lista.toStdString();
    EXPECT_TRUE(f->ED_CODICEINI->text().isEmpty());

    // The name exists in the table, so both fields accept it on leaving and no list comes up this
    // time.
    enterField(f->ED_CODICEINI, QStringLiteral("D'ANGELO SRL"));
    enterField(f->ED_CODICEFIN, QStringLiteral("D'ANGELO SRL"));
    press(f->ED_CODICEFIN, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 2) << ultimo().toStdString();
    EXPECT_TRUE(stampe->testi.at(1).contains(QStringLiteral("Da codice : D'ANGELO SRL a codice : D'ANGELO SRL")));
    EXPECT_TRUE(stampe->testi.at(1).contains(QStringLiteral("Bari BA")));
    EXPECT_FALSE(stampe->testi.at(1).contains(QStringLiteral("BIANCHI")));
    EXPECT_EQ(f->ED_CODICEINI->text(), QStringLiteral("BIANCHI TRASPORTI"));

    // setText puts the value in without the check made on leaving a field, so bounds that are no
    // carrier's name can be used. The range A to B is empty because "BIANCHI TRASPORTI" is longer
    // than "B" and sorts after it.
    f->ED_CODICEINI->setText(QStringLiteral("A"));
    f->ED_CODICEFIN->setText(QStringLiteral("B"));
    press(f->ED_CODICEFIN, Qt::Key_F10);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Vettori inesistenti con le selezioni impostate."));
    // The count of prints stays at 2, so the empty range gave a message and no PDF.
    EXPECT_EQ(stampe->testi.size(), 2);
}

// This form looks like the one for the committed quantity but speaks of the ordered one. The
// title, hint, question and caption are compared so that a text copied from the sister form is
// noticed.
TEST_F(MenuListe, OrderedQuantityFormAsksItsOwnQuestion)
{
    m->Clic_voce(QStringLiteral("SEORDFAGORAR"));
    pump();
    TFM_SEORDFAGORAR *f = FM_SEORDFAGORAR;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Ordini Fornitori - Ripristino Ordinato Articoli"));
    EXPECT_EQ(f->TB_AGGIORNA->toolTip(), QStringLiteral("Conferma Aggiornamento Ordinato"));
    servizi.prompts.answers = {ui::IDNO};
    f->TB_AGGIORNA->click();
    pump();
    // One prompt in all: after the No there is neither a second question nor an end message.
    ASSERT_EQ(servizi.prompts.calls.size(), 1u);
    EXPECT_EQ(servizi.prompts.calls.at(0).text,
              QStringLiteral("ATTENZIONE !\n\nRipristino Ordinato Articoli. Confermi ?"));
    EXPECT_EQ(servizi.prompts.calls.at(0).caption, QStringLiteral(" Ordinato Ordini "));
}

// The vehicle forms from the menu: their questions and captions, the
// models' and frames' figures read back, the contracts' frames.
TEST_F(MenuListe, VehicleRestoresFromTheMenu)
{
    Tabella mezzi, mezzitel, ordmovc, ordmovf, contratt;
    apriTabella(mezzi, QStringLiteral("MEZZI"));
    apriTabella(mezzitel, QStringLiteral("MEZZITEL"));
    apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
    apriTabella(ordmovf, QStringLiteral("ORDMOVF"));
    apriTabella(contratt, QStringLiteral("CONTRATT"));
    // The model starts with 9 committed and 8 ordered, figures that no order in the data supports,
    // so both have to be counted again.
    const uint32_t m1 = aggiungi(mezzi, {{"CODICE", QStringLiteral("M1")}, {"IMPEGNATO", 9}, {"ORDINATO", 8}});
    const uint32_t t1 = aggiungi(mezzitel, {{"CODICE", QStringLiteral("M1")}, {"TELAIO", QStringLiteral("T1")}});
    // Two open orders for the same frame: 1 + 1.
    for (int i = 0; i < 2; ++i)
        aggiungi(ordmovc, {{"TIPO", QStringLiteral("M")},
                           {"ARTICOLO", QStringLiteral("M1")},
                           {"TELAIO", QStringLiteral("T1")},
                           {"QTAORD", 1}});
    // The supplier order names the model and no frame: its 3 pieces count for the model's ordered
    // quantity.
    aggiungi(ordmovf, {{"TIPO", QStringLiteral("M")}, {"ARTICOLO", QStringLiteral("M1")}, {"QTAORD", 3}});
    // The contract concerns the frame. Its piece goes to IMPECONTR, a field apart from the
    // IMPEGNATO that the customer orders fill, so the two counts don't mix.
    aggiungi(contratt, {{"MEZZO", QStringLiteral("M1")}, {"TELAIO", QStringLiteral("T1")}});
    auto valore = [](Tabella &t, uint32_t r, const char *campo) {
        t.Refresh();
        t.Go(r);
        return t.GetDouble(campo);
    };
    // One row for each form: menu item, title, question and caption. The loop below runs the same
    // steps on the three of them, and a new form of this family would need a row here and its
    // pointer in the loop's list.
    const struct
    {
        const char *voce, *titolo, *domanda, *didascalia;
    } forme[] = {
        {"SEORDCAGIMME", " Ordini Clienti - Ripristino Impegnato Mezzi",
         "ATTENZIONE !\n\nRipristino Impegnato Mezzi. Confermi ?", " Impegnato Ordini "},
        {"SEORDFAGORME", " Ordini Fornitori - Ripristino Ordinato Mezzi",
         "ATTENZIONE !\n\nRipristino Ordinato Mezzi. Confermi ?", " Ordinato Ordini "},
        {"SECONAGIM", " Contratti - Ripristino Impegnato Telai",
         "ATTENZIONE !\n\nRipristino Impegnato Telai. Confermi ?", " Impegnato Contratti "},
    };
    for (const auto &c : forme) {
        SCOPED_TRACE(c.voce);
        // The recorded prompts are emptied at each turn, so positions 0 and 1 are the question and
        // the end message of the form at hand.
        servizi.prompts.calls.clear();
        m->Clic_voce(QString::fromLatin1(c.voce));
        pump();
        Ripristino_totali_base *f = nullptr;
        // The three pointers have different types, so the form is found through its title and then
        // handled through the base class they share. If no open window has the expected title, f
        // stays null and the assert names the row through the trace.
        for (QWidget *w : std::initializer_list<QWidget *>{FM_SEORDCAGIMME, FM_SEORDFAGORME, FM_SECONAGIM})
            if (w && w->windowTitle() == QString::fromLatin1(c.titolo))
                f = static_cast<Ripristino_totali_base *>(w);
        ASSERT_NE(f, nullptr);
        servizi.prompts.answers = {ui::IDYES};
        f->TB_AGGIORNA->click();
        pump();
        // The question, then the end message.
        ASSERT_EQ(servizi.prompts.calls.size(), 2u) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(servizi.prompts.calls.at(0).text, QString::fromLatin1(c.domanda));
        EXPECT_EQ(servizi.prompts.calls.at(0).caption, QString::fromLatin1(c.didascalia));
        EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Ripristino terminato."));
        f->close();
        pump();
    }
    // Read after the three runs, so the figures also show that no restore undid another: the
    // orders give the model and its frame 1 + 1 = 2, and the contract's run has left that 2 alone
    // while writing its own 1.
    EXPECT_DOUBLE_EQ(valore(mezzi, m1, "IMPEGNATO"), 2);
    EXPECT_DOUBLE_EQ(valore(mezzitel, t1, "IMPEGNATO"), 2);
    EXPECT_DOUBLE_EQ(valore(mezzi, m1, "ORDINATO"), 3);
    EXPECT_DOUBLE_EQ(valore(mezzitel, t1, "IMPECONTR"), 1);
}

// The article VAT-code replacement: the checks of the two codes, a purchase
// code refused by the sales filter (its list opens, no choice empties the
// edit), the confirmation, and only the articles of the range that carry
// the old code changed (their other fields as they were).
TEST_F(MenuListe, ArticleVatReplacementChangesOnlyTheSelectedArticlesWithTheOldCode)
{
    Tabella iva, articoli;
    apriTabella(iva, QStringLiteral("TAB_IVA"));
    aggiungi(iva, {{"CODICE", QStringLiteral("22")},
                   {"DESCRIZION", QStringLiteral("Iva 22%")},
                   {"ALIQUOTA", 22},
                   {"ACC4", QStringLiteral("V")}});
    // Code 10 has no ACC4 at all and is accepted as a new code further on, whereas the A of the
    // next code is refused.
    aggiungi(iva, {{"CODICE", QStringLiteral("10")}, {"DESCRIZION", QStringLiteral("Iva 10%")}, {"ALIQUOTA", 10}});
    aggiungi(iva, {{"CODICE", QStringLiteral("A22")},
                   {"DESCRIZION", QStringLiteral("Acquisti 22%")},
                   {"ALIQUOTA", 22},
                   {"ACC4", QStringLiteral("A")}});
    apriTabella(articoli, QStringLiteral("ARTICOLI"));
    // The four articles cover the cases around the range A2 to A3: A1 and A4 have the old code but
    // lie outside, A2 lies inside with another code, A3 lies inside with the old code. One article
    // out of four has to change.
    const uint32_t a1 = aggiungi(articoli, {{"CODICE", QStringLiteral("A1")}, {"ALIQUOTA", QStringLiteral("22")}});
    const uint32_t a2 = aggiungi(articoli, {{"CODICE", QStringLiteral("A2")}, {"ALIQUOTA", QStringLiteral("10")}});
    // Price and description are filled in on the article that will be rewritten, to show that the
    // write touches no other field.
    const uint32_t a3 = aggiungi(articoli, {{"CODICE", QStringLiteral("A3")},
                                            {"ALIQUOTA", QStringLiteral("22")},
                                            {"PREZZO_1", 12.34},
                                            {"DESC", QStringLiteral("VITE M6")}});
    const uint32_t a4 = aggiungi(articoli, {{"CODICE", QStringLiteral("A4")}, {"ALIQUOTA", QStringLiteral("22")}});
    auto aliquota = [&articoli](uint32_t r) {
        articoli.Refresh();
        articoli.Go(r);
        return articoli.GetTrimString("ALIQUOTA");
    };
    const auto salvate = Ganci_lib().liste;
    int liste = 0;
    // Counts the times the VAT list opens and answers 0, no choice made. The counter shows which
    // codes were refused by their field.
    Ganci_lib().liste.lista = [&liste](Tabella &, const Parametri_lista &) {
        ++liste;
        return 0;
    };

    m->Clic_voce(QStringLiteral("SEARTVCI"));
    pump();
    TFM_SEARTVCI *f = FM_SEARTVCI;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Articoli - Variazione Codici IVA"));
    EXPECT_EQ(f->ED_ALQOLD->maxLength(), 4);
    EXPECT_EQ(f->BTR_ALQNEW->toolTip(), QStringLiteral("Ricerca il codice Iva"));
    EXPECT_EQ(f->TB_CONF->toolTip(), QStringLiteral("F10 - Conferma Variazione"));

    // Pressed in a field of the selection panel, F10 still has to reach the form's confirmation.
    // Both codes are empty at this point, and the new one is asked for first and gets the focus.
    press(f->Pannello().CB_TIPOORD, Qt::Key_F10);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare il nuovo codice IVA"));
    EXPECT_TRUE(f->ED_ALQNEW->hasFocus());

    enterField(f->ED_ALQOLD, QStringLiteral("22"));
    enterField(f->ED_ALQNEW, QStringLiteral("22"));
    EXPECT_EQ(liste, 0);
    // Calls the confirmation directly. Both codes are valid taken alone, so the comparison between
    // them is what stops the run, and the focus goes back to the old code.
    f->Esegui(0);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codici IVA uguali ???"));
    EXPECT_TRUE(f->ED_ALQOLD->hasFocus());

    // A purchase code is not a sales code.
    enterField(f->ED_ALQNEW, QStringLiteral("A22"));
    EXPECT_EQ(liste, 1);
    EXPECT_TRUE(f->ED_ALQNEW->text().isEmpty());
    enterField(f->ED_ALQNEW, QStringLiteral("10"));
    // Still one opening, so code 10 passed the filter without the list.
    EXPECT_EQ(liste, 1);

    // The range A2..A3.
    enterField(f->Pannello().ED_CODICEINI, QStringLiteral("A2"));
    enterField(f->Pannello().ED_CODICEFIN, QStringLiteral("A3"));
    servizi.prompts.answers = {ui::IDNO};
    f->Esegui(0);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nVariazione Codice IVA.\n\nCodice IVA da sostituire : 22\n"
                                       "Nuovo Codice IVA : 10\n\nConfermi ?"));
    EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral(" Articoli "));
    // The No leaves the article inside the range as it was, though it would be the one to change.
    EXPECT_EQ(aliquota(a3), QStringLiteral("22"));

    servizi.prompts.answers = {ui::IDYES};
    f->Esegui(0);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Operazione terminata."))
        << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
    // From here the four articles are read in turn: A3 alone has moved from 22 to 10. A2 shows 10
    // as well, but it had that code from the start.
    EXPECT_EQ(aliquota(a1), QStringLiteral("22"));
    EXPECT_EQ(aliquota(a2), QStringLiteral("10"));
    EXPECT_EQ(aliquota(a3), QStringLiteral("10"));
    EXPECT_EQ(aliquota(a4), QStringLiteral("22"));
    // The helper has just left the table on A4, so it is moved back to A3 before its price and
    // description are read.
    articoli.Go(a3);
    EXPECT_EQ(articoli.GetDouble("PREZZO_1"), 12.34);
    EXPECT_EQ(articoli.GetTrimString("DESC"), QStringLiteral("VITE M6"));
    EXPECT_TRUE(f->SB_INFO->simpleText().isEmpty());
    // The reset released the table.
    ASSERT_TRUE(articoli.Flock());
    // The lock was taken just to prove that it was free. It is dropped at once, because the next
    // runs of the form need the table.
    articoli.Unlock(0);

    // No article carries the old code.
    f->ED_ALQOLD->setText(QStringLiteral("99"));
    // The codes are written without the check on leaving the field, as 99 isn't in the VAT table
    // and would open the list. The run then looks for articles with it and finds none.
    f->ED_ALQNEW->setText(QStringLiteral("10"));
    servizi.prompts.answers = {ui::IDYES};
    f->Esegui(0);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
    EXPECT_EQ(aliquota(a1), QStringLiteral("22"));

    // Another workstation holds the articles and the wait is given up:
    // nothing written, no end message.
    Ganci_lib().finestra_blocco = [] { return std::make_unique<Rinuncia_subito>(); };
    // A second opening of the same table plays the other workstation: its lock on the whole file
    // keeps the form from getting its own.
    Tabella altra;
    apriTabella(altra, QStringLiteral("ARTICOLI"));
    ASSERT_TRUE(altra.Flock());
    f->ED_ALQOLD->setText(QStringLiteral("22"));
    f->ED_ALQNEW->setText(QStringLiteral("10"));
    // The prompts are counted before the run, because silence can't be seen in the last text. One
    // more than before means that the question was asked and nothing came after it.
    const int messaggi = int(servizi.prompts.texts().size());
    servizi.prompts.answers = {ui::IDYES};
    f->Esegui(0);
    // The real waiting window is restored and the lock dropped before the checks, so a failed
    // check can't leave either of them behind.
    Ganci_lib().finestra_blocco = nullptr;
    altra.Unlock(0);
    EXPECT_EQ(int(servizi.prompts.texts().size()), messaggi + 1); // the question only
    EXPECT_EQ(aliquota(a1), QStringLiteral("22"));
    EXPECT_EQ(aliquota(a4), QStringLiteral("22"));
    Ganci_lib().liste = salvate;
}

// The vehicle VAT-code replacement: a new code typed without leaving the
// edit is refused; the models of the selection with the old code and the
// frames of the selected models with it get the new code and their prices
// recomputed at its rate (gross from net, then net from gross), the others
// stay as they were.
TEST_F(MenuListe, VehicleVatReplacementRecomputesModelsAndFrames)
{
    Tabella iva, mezzi, telai;
    apriTabella(iva, QStringLiteral("TAB_IVA"));
    aggiungi(iva, {{"CODICE", QStringLiteral("22")},
                   {"DESCRIZION", QStringLiteral("Iva 22%")},
                   {"ALIQUOTA", 22},
                   {"ACC4", QStringLiteral("V")}});
    aggiungi(iva, {{"CODICE", QStringLiteral("10")}, {"DESCRIZION", QStringLiteral("Iva 10%")}, {"ALIQUOTA", 10}});
    apriTabella(mezzi, QStringLiteral("MEZZI"));
    apriTabella(telai, QStringLiteral("MEZZITEL"));
    // M1 has the old code and M2 already has the new one. The prices agree with their rates from
    // the start, 100 and 122 at 22 %, 50 and 55 at 10 %, so a later difference comes from the
    // replacement.
    const uint32_t m1 = aggiungi(mezzi, {{"CODICE", QStringLiteral("M1")},
                                         {"DESC", QStringLiteral("SCOOTER")},
                                         {"ALIQUOTA", QStringLiteral("22")},
                                         {"PREZZO", 100},
                                         {"PREZZOLOR", 122}});
    const uint32_t m2 = aggiungi(mezzi, {{"CODICE", QStringLiteral("M2")},
                                         {"DESC", QStringLiteral("MOTO")},
                                         {"ALIQUOTA", QStringLiteral("10")},
                                         {"PREZZO", 50},
                                         {"PREZZOLOR", 55}});
    auto telaio = [&telai](const char *modello, const char *t, const char *codice, double netto, double lordo) {
        return aggiungi(telai, {{"CODICE", QString::fromLatin1(modello)},
                                {"TELAIO", QString::fromLatin1(t)},
                                {"ALIQUOTA", QString::fromLatin1(codice)},
                                {"PREZZO", netto},
                                {"PREZZOLOR", lordo}});
    };
    // The frames cross the two cases: T1 has the old code under a model that has it too, T2 the
    // new code under that same model, T3 the old code under a model that hasn't got it. T3 must
    // change all the same, as a frame is judged by its own code.
    const uint32_t t1 = telaio("M1", "T1", "22", 200, 244);
    const uint32_t t2 = telaio("M1", "T2", "10", 30, 33);
    const uint32_t t3 = telaio("M2", "T3", "22", 10, 12.2);
    struct Atteso
    {
        Tabella *t;
        uint32_t r;
        const char *codice;
        double netto, lordo;
    };
    // Reads each record again through its table and compares code, net and gross together. The
    // tolerance of 1e-9 covers the representation of doubles and nothing more, so a price rounded
    // wrongly by a cent fails.
    auto verifica = [](std::initializer_list<Atteso> attesi) {
        for (const Atteso &a : attesi) {
            a.t->Refresh();
            a.t->Go(a.r);
            EXPECT_EQ(a.t->GetTrimString("ALIQUOTA"), QString::fromLatin1(a.codice)) << a.r;
            EXPECT_NEAR(a.t->GetDouble("PREZZO"), a.netto, 1e-9) << a.r;
            EXPECT_NEAR(a.t->GetDouble("PREZZOLOR"), a.lordo, 1e-9) << a.r;
        }
    };

    m->Clic_voce(QStringLiteral("SEMEZVCI"));
    pump();
    TFM_SEMEZVCI *f = FM_SEMEZVCI;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Mezzi - Variazione Codici IVA"));
    EXPECT_EQ(f->TB_CONF->text(), QStringLiteral(" Conferma"));

    enterField(f->ED_ALQOLD, QStringLiteral("22"));
    EXPECT_EQ(f->LB_D_ALQOLD->text(), QStringLiteral("Iva 22%"));
    f->ED_ALQNEW->setText(QStringLiteral("10"));
    // The code is valid but was set without leaving the field, so its description and rate haven't
    // been loaded. The run has to refuse it, because prices can't be worked out without the rate.
    f->Esegui(0);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Il nuovo codice IVA è errato o non caricato in modo corretto."));
    enterField(f->ED_ALQNEW, QStringLiteral("10"));
    EXPECT_EQ(f->LB_D_ALQNEW->text(), QStringLiteral("Iva 10%"));

    // "Abbandona": nothing changes.
    servizi.prompts.answers = {ui::IDYES, 1};
    // The second answer picks a button of the price question: 1 gives up, 2 works out the gross
    // from the net, 3 the net from the gross. Here a Yes to the first question isn't enough to
    // write.
    f->Esegui(0);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSelezionare il tipo di variazione Listino in base al nuovo "
                                       "codice IVA :"));
    verifica({{&mezzi, m1, "22", 100, 122}, {&telai, t1, "22", 200, 244}});

    servizi.prompts.answers = {ui::IDYES, 2};
    f->Esegui(0);
    // The two figures count models and frames apart: one model, M1, and two frames, T1 and T3.
    EXPECT_EQ(ultimo(), QStringLiteral("Variazioine Codici Iva Terminato. Mezzi modificati : 1/2"));
    // The net stays and the gross follows the new rate: 100 x 1.10 = 110, 200 x 1.10 = 220, 10 x
    // 1.10 = 11. M2 and T2 had code 10 already and keep their prices.
    verifica({{&mezzi, m1, "10", 100, 110},
              {&mezzi, m2, "10", 50, 55},
              {&telai, t1, "10", 200, 220},
              {&telai, t2, "10", 30, 33},
              {&telai, t3, "10", 10, 11}});

    // Back to 22, net from gross: 110 / 1.22 = 90.1639..., 55 / 1.22 =
    // 45.0819..., 220 / 1.22 = 180.3278..., 33 / 1.22 = 27.0491...,
    // 11 / 1.22 = 9.0163...
    enterField(f->ED_ALQOLD, QStringLiteral("10"));
    enterField(f->ED_ALQNEW, QStringLiteral("22"));
    servizi.prompts.answers = {ui::IDYES, 3};
    // By now the two models and the three frames have code 10, so the way back takes in also M2
    // and T2, which the first run had left alone. The replacement keeps no memory of who had the
    // code before.
    f->Esegui(0);
    EXPECT_EQ(ultimo(), QStringLiteral("Variazioine Codici Iva Terminato. Mezzi modificati : 2/3"));
    // The gross stays and the net is rounded to two decimals, so going there and back isn't
    // neutral: M1 started from a net of 100 and now has 90.16.
    verifica({{&mezzi, m1, "22", 90.16, 110},
              {&mezzi, m2, "22", 45.08, 55},
              {&telai, t1, "22", 180.33, 220},
              {&telai, t2, "22", 27.05, 33},
              {&telai, t3, "22", 9.02, 11}});

    // Nothing carries the old code any more.
    enterField(f->ED_ALQOLD, QStringLiteral("10"));
    enterField(f->ED_ALQNEW, QStringLiteral("22"));
    servizi.prompts.answers = {ui::IDYES, 2};
    f->Esegui(0);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Mezzi inesistenti con le selezioni impostate."));

    // Another workstation holds M2 and its wait is given up: M2 is skipped,
    // the others (its frame too) change. 90.16 + 9.02 = 99.18; 180.33 +
    // 18.03 = 198.36; 9.02 + 0.90 = 9.92.
    Ganci_lib().finestra_blocco = [] { return std::make_unique<Rinuncia_subito>(); };
    Tabella altra;
    apriTabella(altra, QStringLiteral("MEZZI"));
    // The lock is on the single record of M2, unlike the articles' test where the whole table is
    // held. The run can therefore go on with the others.
    ASSERT_TRUE(altra.Rlock(m2));
    enterField(f->ED_ALQOLD, QStringLiteral("22"));
    enterField(f->ED_ALQNEW, QStringLiteral("10"));
    servizi.prompts.answers = {ui::IDYES, 2};
    f->Esegui(0);
    Ganci_lib().finestra_blocco = nullptr;
    altra.Unlock(0);
    // One model and three frames: M2 is missing from the first figure, but its frame T3 is in the
    // second, as a locked model doesn't hold back its frames.
    EXPECT_EQ(ultimo(), QStringLiteral("Variazioine Codici Iva Terminato. Mezzi modificati : 1/3"));
    verifica({{&mezzi, m1, "10", 90.16, 99.18},
              {&mezzi, m2, "22", 45.08, 55},
              {&telai, t1, "10", 180.33, 198.36},
              {&telai, t3, "10", 9.02, 9.92}});
    // Each record's lock was let go after its write.
    ASSERT_TRUE(altra.Flock());
    // The lock on the whole table was a proof that no record was still held, and it has to go
    // before the next run.
    altra.Unlock(0);

    // Esc at the first model, Yes: nothing written, no end message.
    enterField(f->ED_ALQOLD, QStringLiteral("10"));
    enterField(f->ED_ALQNEW, QStringLiteral("22"));
    // The key is posted and not sent: it waits in the queue until the run looks at its events,
    // whereas a sent one would arrive before the run begins. Qt takes over the event and deletes
    // it.
    QCoreApplication::postEvent(f, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    // Three answers for three questions: the confirmation, the gross from the net, and the Yes to
    // giving up that the Esc brings.
    servizi.prompts.answers = {ui::IDYES, 2, ui::IDYES};
    f->Esegui(0);
    pump();
    EXPECT_EQ(servizi.prompts.calls.back().text, QStringLiteral("Si vuole abbandonare ?"));
    EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral(" Variazione Codici IVA "));
    // M1 and its frame still have code 10 and the prices of the previous run, so the stop came
    // before the first write.
    verifica({{&mezzi, m1, "10", 90.16, 99.18}, {&telai, t1, "10", 180.33, 198.36}});
}

// A model the panel's group filter leaves out keeps its frames as they are,
// also those with the old code; the selected model's frame changes.
TEST_F(MenuListe, VehicleVatReplacementLeavesFramesOfModelsOutsideTheFilters)
{
    Tabella iva, gruppi, mezzi, telai;
    apriTabella(iva, QStringLiteral("TAB_IVA"));
    aggiungi(iva, {{"CODICE", QStringLiteral("22")}, {"DESCRIZION", QStringLiteral("Iva 22%")}, {"ALIQUOTA", 22}});
    aggiungi(iva, {{"CODICE", QStringLiteral("10")}, {"DESCRIZION", QStringLiteral("Iva 10%")}, {"ALIQUOTA", 10}});
    apriTabella(gruppi, QStringLiteral("GRUPPI"));
    aggiungi(gruppi, {{"CODICE", QStringLiteral("G1")}, {"DESC", QStringLiteral("SCOOTER")}});
    aggiungi(gruppi, {{"CODICE", QStringLiteral("G2")}, {"DESC", QStringLiteral("MOTO")}});
    apriTabella(mezzi, QStringLiteral("MEZZI"));
    apriTabella(telai, QStringLiteral("MEZZITEL"));
    // Ties a record to the code it must have at the end. The table is held by pointer, as models
    // and frames are checked in the same loop.
    struct Record
    {
        Tabella *t;
        uint32_t r;
        const char *codice; // afterwards
    };
    std::vector<Record> attesi;
    // Two models alike in code and prices, told apart by their group alone. Each gets a frame with
    // the old code, so both frames would change if the run looked at the frame's code without
    // asking whether its model is selected.
    for (auto [modello, gruppo, cambia] : {std::tuple{"M1", "G1", true}, std::tuple{"M2", "G2", false}}) {
        const char *dopo = cambia ? "10" : "22";
        attesi.push_back({&mezzi,
                          aggiungi(mezzi, {{"CODICE", QString::fromLatin1(modello)},
                                           {"GRUPPO", QString::fromLatin1(gruppo)},
                                           {"ALIQUOTA", QStringLiteral("22")},
                                           {"PREZZO", 100},
                                           {"PREZZOLOR", 122}}),
                          dopo});
        attesi.push_back({&telai,
                          aggiungi(telai, {{"CODICE", QString::fromLatin1(modello)},
                                           {"TELAIO", QStringLiteral("T") + QString::fromLatin1(modello)},
                                           {"ALIQUOTA", QStringLiteral("22")},
                                           {"PREZZO", 100},
                                           {"PREZZOLOR", 122}}),
                          dopo});
    }

    m->Clic_voce(QStringLiteral("SEMEZVCI"));
    pump();
    TFM_SEMEZVCI *f = FM_SEMEZVCI;
    ASSERT_NE(f, nullptr);
    // The filter is looked up in the panel by name and comes back null if the panel has none,
    // hence the assert before typing in it.
    QLineEdit *gruppo = f->Pannello().Filtro(QStringLiteral("ED_GRUPPO"));
    ASSERT_NE(gruppo, nullptr);
    enterField(gruppo, QStringLiteral("G1"));
    enterField(f->ED_ALQOLD, QStringLiteral("22"));
    enterField(f->ED_ALQNEW, QStringLiteral("10"));
    servizi.prompts.answers = {ui::IDYES, 2};
    f->Esegui(0);
    // One model and one frame, both of group G1. A 1/2 here would mean that the frame of M2 had
    // been taken too.
    EXPECT_EQ(ultimo(), QStringLiteral("Variazioine Codici Iva Terminato. Mezzi modificati : 1/1"));
    for (const Record &a : attesi) {
        a.t->Refresh();
        a.t->Go(a.r);
        EXPECT_EQ(a.t->GetTrimString("ALIQUOTA"), QString::fromLatin1(a.codice)) << a.t->Nome().toStdString() << a.r;
    }
}

// The vehicle price variation: a row without target and one with both an
// amount and a percentage are refused, a margin of 100 % or more too; the
// chosen price of the selected models is varied with the other price at
// the model's rate, a model without a rate is named and left as it was.
TEST_F(MenuListe, VehiclePriceVariationFromTheMenu)
{
    Tabella iva, mezzi;
    apriTabella(iva, QStringLiteral("TAB_IVA"));
    aggiungi(iva, {{"CODICE", QStringLiteral("10")}, {"DESCRIZION", QStringLiteral("Iva 10%")}, {"ALIQUOTA", 10}});
    aggiungi(iva, {{"CODICE", QStringLiteral("22")}, {"DESCRIZION", QStringLiteral("Iva 22%")}, {"ALIQUOTA", 22}});
    apriTabella(mezzi, QStringLiteral("MEZZI"));
    // Net, gross and cost in that order. M1 and M2 have prices that agree with their rates, 100 x
    // 1.10 and 50 x 1.22, while M3 has the code XX, absent from the VAT table, and so no rate to
    // work out its second price.
    auto mezzo = [&mezzi](const char *codice, const char *aliquota, double netto, double lordo, double costo) {
        return aggiungi(mezzi, {{"CODICE", QString::fromLatin1(codice)},
                                {"DESC", QStringLiteral("MODELLO ") + QString::fromLatin1(codice)},
                                {"ALIQUOTA", QString::fromLatin1(aliquota)},
                                {"PREZZO", netto},
                                {"PREZZOLOR", lordo},
                                {"COSTO", costo}});
    };
    const uint32_t m1 = mezzo("M1", "10", 100, 110, 80), m2 = mezzo("M2", "22", 50, 61, 40),
                   m3 = mezzo("M3", "XX", 5, 6, 4);
    // The three amounts as one text with two decimals. The cost is included because a variation
    // may start from it but must not change it.
    auto prezzi = [&mezzi](uint32_t r) {
        mezzi.Refresh();
        mezzi.Go(r);
        return QString::number(mezzi.GetDouble("PREZZO"), 'f', 2) + QLatin1Char(' ') +
               QString::number(mezzi.GetDouble("PREZZOLOR"), 'f', 2) + QLatin1Char(' ') +
               QString::number(mezzi.GetDouble("COSTO"), 'f', 2);
    };

    ASSERT_TRUE(m->Voce(QStringLiteral("SEMEZVLI"))->isEnabled());
    m->Clic_voce(QStringLiteral("SEMEZVLI"));
    pump();
    TFM_SEMEZVLI *f = FM_SEMEZVLI;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Mezzi - Variazione Listino"));
    // The source of the price can't be chosen until a target price has been, since the target
    // decides what is proposed there.
    EXPECT_FALSE(f->CB_LISTINO1->isEnabled());
    {
        QStringList teste;
        for (const QLabel *l : f->findChildren<QLabel *>())
            teste << l->text();
        for (const char *t : {"Aggiorna Listino", "Preleva da", "Importo variazione", "% variazione", "Tipo",
                              "Arrotondamento decimali", "Tipo arrotondamento"})
            EXPECT_TRUE(teste.contains(QString::fromUtf8(t))) << t << " " << teste.join(u'|').toStdString();
    }

    // Nothing is set in the row yet, so the run stops at the missing target without asking for
    // confirmation.
    f->Esegui(0);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare il Listino da Variare"));

    // "ivato" starts from "Listino ivato", kind P, 2 decimals, "Matematico".
    f->CB_AGGIORNA1->setCurrentIndex(2);
    EXPECT_TRUE(f->CB_LISTINO1->isEnabled());
    EXPECT_EQ(f->CB_LISTINO1->currentText(), QStringLiteral("Listino ivato"));
    EXPECT_EQ(f->CB_TIPORIC1->currentText(), QStringLiteral("P"));
    EXPECT_EQ(f->CB_DECIMALI1->currentText(), QStringLiteral("2"));
    EXPECT_EQ(f->CB_ARROTONDA1->currentText(), QStringLiteral("Matematico"));
    // An amount and a percentage in the same row would leave open which of the two to apply, so
    // the run names the price list concerned and stops.
    f->AE_LISTINO1->setValue(1);
    f->AE_RICARICO1->setValue(10);
    f->Esegui(0);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Per il Listino ivato\n\nImpossibile selezionare l'importo o "
                                       "la % di variazione\ncontemporaneamente."));
    f->AE_LISTINO1->clear();
    f->CB_TIPORIC1->setCurrentIndex(1);
    // A margin is a share of the selling price: price = cost + cost x margin / (100 - margin). At
    // 100 the divisor would be zero and above it negative, so 99 is the limit.
    f->AE_RICARICO1->setValue(100);
    f->Esegui(0);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Non è possibile inserire una % di ricarico maggiore di 99"));
    EXPECT_EQ(prezzi(m1), QStringLiteral("100.00 110.00 80.00"));

    // No: nothing changes.
    f->CB_TIPORIC1->setCurrentIndex(0);
    f->AE_RICARICO1->setValue(10);
    servizi.prompts.answers = {ui::IDNO};
    f->Esegui(0);
    // The 3 includes M3: the question counts the models selected, before their rates are looked
    // up.
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nVerranno effettuate variazioni per 3 mezzi.\n\nConfermi ?"));
    EXPECT_EQ(prezzi(m2), QStringLiteral("50.00 61.00 40.00"));

    // +10 % on the VAT-inclusive price: 110 -> 121.00, net 121 / 1.10 =
    // 110.00; 61 -> 67.10, net 67.10 / 1.22 = 55.00.
    f->CB_AGGIORNA1->setCurrentIndex(2);
    f->AE_RICARICO1->setValue(10);
    servizi.prompts.answers = {ui::IDYES};
    // Marks where this run's prompts begin, so that the three of them can be read by position: the
    // question, the models left out, the end message.
    const int prima = int(servizi.prompts.texts().size());
    f->Esegui(0);
    const QStringList testi = servizi.prompts.texts().mid(prima);
    ASSERT_EQ(testi.size(), 3) << testi.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(testi[1], QStringLiteral("ATTENZIONE ! Codice IVA inesistente o senza aliquota.\n\nMezzi non variati "
                                       ":\nM3 (XX)"));
    EXPECT_EQ(testi[2], QStringLiteral("ATTENZIONE ! Variazione Listino terminata."));
    EXPECT_EQ(prezzi(m1), QStringLiteral("110.00 121.00 80.00"));
    EXPECT_EQ(prezzi(m2), QStringLiteral("55.00 67.10 40.00"));
    // M3 is named in the message and keeps both prices. Its lack of a rate doesn't stop the two
    // models that have one.
    EXPECT_EQ(prezzi(m3), QStringLiteral("5.00 6.00 4.00"));
    EXPECT_EQ(f->CB_AGGIORNA1->currentIndex(), 0); // reset

    // "normale" from "Costo Ultimo" with a 20 % margin, no decimals, rounded
    // up, on M1 alone: 80 + 80 x 20 / 80 = 100 (100.49 -> 100), gross 110.00.
    f->Pannello().ED_CODICEINI->setText(QStringLiteral("M1"));
    // Both bounds on M1 narrow the selection to one model; M2 serves to check that the rest is
    // left alone.
    f->Pannello().ED_CODICEFIN->setText(QStringLiteral("M1"));
    f->CB_AGGIORNA1->setCurrentIndex(1);
    f->CB_LISTINO1->setCurrentIndex(2);
    f->AE_RICARICO1->setValue(20);
    // The kind of percentage decides the result: 20 % added to a cost of 80 would give 96, while a
    // margin of 20 % gives 100, of which 20 is a fifth.
    f->CB_TIPORIC1->setCurrentIndex(1);
    f->CB_DECIMALI1->setCurrentIndex(0);
    f->CB_ARROTONDA1->setCurrentIndex(1);
    servizi.prompts.answers = {ui::IDYES};
    f->Esegui(0);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Variazione Listino terminata."));
    // The net of 100 comes from the cost, the gross is 100 x 1.10 at the model's own rate, and the
    // cost of 80 is read and not written.
    EXPECT_EQ(prezzi(m1), QStringLiteral("100.00 110.00 80.00"));
    EXPECT_EQ(prezzi(m2), QStringLiteral("55.00 67.10 40.00"));
}

// The document lists of the invoices' menu: each item enabled, each opening
// its own form once.
TEST_F(MenuListe, DocumentListsOpenFromTheMenu)
{
    // Each item is paired with a function and not with the pointer itself: the pointers are filled
    // by the click, so a value copied while this table is built would miss the form opened later.
    const std::pair<const char *, std::function<QWidget *()>> voci[] = {{"SSFATRIE", [] { return FM_SSFATRIE; }},
                                                                        {"SSFATXBAR", [] { return FM_SSFATXBAR; }},
                                                                        {"SSFATXSIG", [] { return FM_SSFATXSIG; }},
                                                                        {"SSFATXDIF", [] { return FM_SSFATXDIF; }}};
    for (const auto &[voce, form] : voci) {
        SCOPED_TRACE(voce);
        // Checked before the click, so that a disabled item is reported as such and not as a form
        // that didn't open.
        ASSERT_TRUE(m->Voce(QString::fromLatin1(voce))->isEnabled());
        m->Clic_voce(QString::fromLatin1(voce));
        pump();
        QWidget *f = form();
        ASSERT_NE(f, nullptr) << ultimo().toStdString();
        EXPECT_TRUE(f->isVisible());
        f->close();
        // The closing is completed before the next item, so each list is opened with the previous
        // one gone.
        pump();
    }
}
