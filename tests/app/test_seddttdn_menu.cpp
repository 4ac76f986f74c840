// " DDT - Trasferimento documenti a negozi" from the main menu: the shops
// offered by F10, a tick, the transfer with its report, the archive in the
// shop's folder and the upload to a real FTP server.

#include "../lib/tabelle_prova.h"
#include "app_fixture.h"

#include "app/u_menu.h"
#include "exchange/u_seddttdn.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/password_amministratore.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/work_grid.h"
#include "selezioni/selezione_documenti.h"
#include "support/ftp_peer.h"
#include "support/sito_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// The name carries the seeded data: shop NUMERO 3 becomes "03", document 17 becomes "000017", and
// the date follows as dd.MM.yyyy. The tests add .ZIP or .DBF for the shop's folder and .Zip for
// the copy on the site, so a change to the seeds below must be made here too.
const QString kNome = QStringLiteral("03 DDT 000017 DEL 05.03.2025");

// Each test gets a menu over freshly seeded tables and a shop folder of its own. The seeds depend
// on each other: the shop's customer pair MMCC_CLI/SSSS_CLI is 501/3, which document 17 carries
// and document 18 (502/1) does not, so a transfer to this shop must pick up 17 alone.
class MenuSeddttdn : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Imposta_chiave_password(QByteArray(32, 'k'));
        menu = std::make_unique<TFM_MENU>();
        menu->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        // With the two revisions equal, a comparison of them finds no difference between the
        // archives and the program.
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;

        // The tables are local, so these objects are gone when SetUp returns, before a test opens
        // the form on the same archives.
        Tabella causali, negozi, articoli, bolle, bolmov;
        apriTabella(causali, QStringLiteral("CAUSAMAG"));
        // The first causal added is the one the documents below refer to with CODCAUSA 1.
        aggiungi(causali, {{"DESC", "DDT A NEGOZI"}, {"TIPO", "B"}, {"CLI_FOR", "C"}, {"SELARTICO", "A"}});
        apriTabella(negozi, QStringLiteral("NEGOZI"));
        // NEAREAARC is the temporary folder, where the tests look for the archive and which the
        // last test removes to make the shop unavailable.
        aggiungi(negozi, {{"NUMERO", 3},
                          {"DESC", "NEGOZIO CENTRO"},
                          {"MMCC_CLI", 501},
                          {"SSSS_CLI", 3},
                          {"MMCC_FOR", 401},
                          {"SSSS_FOR", 1},
                          {"NEDISCOARC", "C"},
                          {"NEAREAARC", cartella_negozio.path()}});
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        aggiungi(articoli, {{"CODICE", "X1"}, {"DESC", "VITE M6"}, {"PREZZO_1", 10.0}});
        apriTabella(bolle, QStringLiteral("BOLLE"));
        apriTabella(bolmov, QStringLiteral("BOLMOV"));
        const QDate d(2025, 3, 5);
        // Two documents, so that numbers and dates have distinct ends: 17 on 05.03.2025 and 18 two
        // days later, on 07.03.2025. The form's default selection is checked against these four
        // values.
        for (int n : {17, 18}) {
            aggiungi(bolle, {{"NUMERO", n},
                             {"DATA", n == 17 ? d : d.addDays(2)},
                             {"CODCAUSA", 1},
                             {"MMCC", n == 17 ? 501 : 502},
                             {"SSSS", n == 17 ? 3 : 1},
                             {"TGEN", 1220.0}});
            // The amounts agree with each other: 100 pieces at 10 make IMPORTO 1000, and 22% tax
            // brings it to the 1220 held in TGEN, which the report shows as 1.220,00.
            aggiungi(bolmov, {{"NUMERO", n},
                              {"DATA", n == 17 ? d : d.addDays(2)},
                              {"CODCAUSA", 1},
                              {"TIPO", "A"},
                              {"ARTICOLO", "X1"},
                              {"IVA", "22"},
                              {"QTA", 100.0},
                              {"PREZZO", 10.0},
                              {"IMPORTO", 1000.0}});
        }
    }
    void TearDown() override
    {
        // The pointer is tested because a test can end before its form was opened.
        if (FM_SEDDTTDN)
            FM_SEDDTTDN->close();
        // Events left by the close are handled here, while the menu and the base fixture still
        // exist.
        pump();
        menu.reset();
        AppFixture::TearDown();
    }
    // Call it before the transfer, which reads the site settings. A failed ASSERT_TRUE leaves this
    // helper only, not the test that called it.
    void sito(int porta) { ASSERT_TRUE(Scrivi_sito_prova(area->aree.common2, porta)); }
    // Gives the latest message shown, or an empty string when there was none, since last() may not
    // be called on an empty list. The tests also stream it into their failures, to show what the
    // program said instead of opening the form.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // Held by pointer so that it is created after the base SetUp and destroyed before the base
    // TearDown.
    std::unique_ptr<TFM_MENU> menu;
    // GoogleTest builds a new fixture object for each test, so archives left by one test are not
    // seen by the next.
    QTemporaryDir cartella_negozio;
};

TEST_F(MenuSeddttdn, ShopsOfferedTickedAndTheirDocumentsSentToTheSite)
{
    QTemporaryDir remoto, pdf;
    // The upload is looked for in this folder further down, so it is made under the server's root
    // before the server starts.
    QDir(remoto.path()).mkpath(QStringLiteral("pacchetti"));
    FtpPeer peer(remoto.path(), QStringLiteral("sito"), QStringLiteral("ftp.Pw9"), {QStringLiteral("--write")});
    // The port is known only once the peer is running, and the site settings written next need it.
    ASSERT_GT(peer.port, 0);
    sito(peer.port);
    Stampe_pdf stampe(pdf.path());
    Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models"); // the shipped template

    menu->Clic_voce(QStringLiteral("SEDDTTDN"));
    pump();
    TFM_SEDDTTDN *f = FM_SEDDTTDN;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" DDT - Trasferimento documenti a negozi"));
    // Defaults: the first and last document by number and by date.
    EXPECT_EQ(f->selezione->AE_NUMEROINI->text(), QStringLiteral("17"));
    EXPECT_EQ(f->selezione->AE_NUMEROFIN->text(), QStringLiteral("18"));
    EXPECT_EQ(f->selezione->ME_DATAINI->dateText(), QStringLiteral("05.03.2025"));
    EXPECT_EQ(f->selezione->ME_DATAFIN->dateText(), QStringLiteral("07.03.2025"));
    // TB_GENERA shows which of the two phases the form is in: hidden while documents are being
    // selected, visible once the shops are listed, hidden again after the transfer.
    EXPECT_FALSE(f->TB_GENERA->isVisible());
    // The events are pumped after the resize so that the layout is measured at its new size.
    f->resize(ui::kTargetScreen);
    pump();
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join('\n').toStdString();

    // A start date after the end date is refused.
    f->selezione->ME_DATAINI->setDateText(QStringLiteral("08.03.2025"));
    EXPECT_FALSE(f->TB_ELABORAClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezione date errata."));
    f->selezione->ME_DATAINI->setDateText(QStringLiteral("05.03.2025"));

    // F10 from a field lists the shop.
    f->selezione->ME_DATAINI->setFocus();
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QApplication::sendEvent(f->selezione->ME_DATAINI, &f10);
    pump();
    ASSERT_TRUE(f->TB_GENERA->isVisible()) << ultimo().toStdString();
    ASSERT_EQ(f->DBG_NEG->rowCount(), 1);
    // Nothing is ticked yet, so the command must stop here without transferring.
    f->TB_GENERAClick();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare almeno un Negozio."));
    // The click acts on the current row, so the grid is first moved to it. The tick is then read
    // from the table itself, after going to record 1.
    f->DBG_NEG->goToRow(0, 0);
    f->DBG_NEGClick();
    f->Negozi_offerti().Go(1);
    EXPECT_TRUE(f->Negozi_offerti().GetLogical("SELEZIONE"));

    // Confirmed, the site question answered yes, then clear text allowed.
    servizi.prompts.answers = {ui::IDYES, ui::IDYES, ui::IDYES};
    f->TB_GENERAClick();
    EXPECT_EQ(ultimo(), QStringLiteral("Trasferimento Documenti terminato."))
        << servizi.prompts.texts().join('|').toStdString();
    EXPECT_TRUE(QFile::exists(cartella_negozio.filePath(kNome + QStringLiteral(".ZIP"))));
    // The .DBF is an intermediate file: it goes once the .ZIP is made, and stays when zipping
    // fails, as a later test checks.
    EXPECT_FALSE(QFile::exists(cartella_negozio.filePath(kNome + QStringLiteral(".DBF"))));
    // The remote copy ends in .Zip, not .ZIP, which matters where file names are case sensitive.
    EXPECT_TRUE(QFile::exists(remoto.filePath(QStringLiteral("pacchetti/") + kNome + QStringLiteral(".Zip"))));
    EXPECT_FALSE(QFile::exists(cartella_negozio.filePath(QStringLiteral("03 DDT 000018 DEL 07.03.2025.ZIP"))))
        << "DDT 18 is another customer's";
    ASSERT_EQ(stampe.testi.size(), 1) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
    const QString testo = stampe.testi.front();
    EXPECT_TRUE(testo.contains(QStringLiteral("TRASFERIMENTO DDT A NEGOZI"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("NEGOZIO CENTRO"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("05.03.2025"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("1.220,00"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("Trasferito"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("NEGOZIO"))) << testo.toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral("ATTENZIONE"))) << testo.toStdString();
    EXPECT_FALSE(servizi.prompts.texts().join('|').contains(QStringLiteral("non valida")))
        << servizi.prompts.texts().join('|').toStdString();
    // Back to the selection.
    EXPECT_FALSE(f->TB_GENERA->isVisible());
    EXPECT_TRUE(f->TB_CONF->isVisible());
}

// A site that does not answer: the client's words end the command, without
// the closing message; the archive stays in the shop's folder.
TEST_F(MenuSeddttdn, WithoutTheSiteTheCommandEndsOnItsMessage)
{
    sito(1); // nothing listens there
    QTemporaryDir pdf;
    Stampe_pdf stampe(pdf.path());
    menu->Clic_voce(QStringLiteral("SEDDTTDN"));
    pump();
    TFM_SEDDTTDN *f = FM_SEDDTTDN;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    ASSERT_TRUE(f->TB_ELABORAClick()) << ultimo().toStdString();
    f->DBG_NEG->goToRow(0, 0);
    f->DBG_NEGClick();
    // Emptied so that the positions below count from the confirmation: 0 is the confirmation, 1
    // the site question, 2 the client's message.
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES, ui::IDYES, ui::IDYES};
    f->TB_GENERAClick();
    const QStringList testi = servizi.prompts.texts();
    ASSERT_EQ(testi.size(), 3) << testi.join('|').toStdString();
    EXPECT_EQ(testi[1], QStringLiteral("Si vogliono riportare i documenti nella cartella del Sito ?"));
    // Only its presence is checked, since the wording comes from the client.
    EXPECT_FALSE(testi[2].isEmpty());
    EXPECT_FALSE(testi.contains(QStringLiteral("Trasferimento Documenti terminato."))) << testi.join('|').toStdString();
    EXPECT_TRUE(QFile::exists(cartella_negozio.filePath(kNome + QStringLiteral(".ZIP"))));
    EXPECT_TRUE(f->TB_CONF->isVisible());
}

// The archive cannot be written (a folder holds its name): its message,
// and the site question still comes, the site being set up.
TEST_F(MenuSeddttdn, AFailedArchiveStillAsksAboutTheSite)
{
    sito(1);
    // mkpath creates a folder named like the archive with a folder x inside it. Not being empty,
    // it can be neither opened as a file nor removed by a plain delete.
    ASSERT_TRUE(QDir(cartella_negozio.path()).mkpath(kNome + QStringLiteral(".ZIP/x")));
    QTemporaryDir pdf;
    Stampe_pdf stampe(pdf.path());
    menu->Clic_voce(QStringLiteral("SEDDTTDN"));
    pump();
    TFM_SEDDTTDN *f = FM_SEDDTTDN;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    ASSERT_TRUE(f->TB_ELABORAClick()) << ultimo().toStdString();
    f->DBG_NEG->goToRow(0, 0);
    f->DBG_NEGClick();
    servizi.prompts.calls.clear();
    // One answer for each message in turn: yes to the confirmation, OK to the archive error, no to
    // the site question, so that no connection is tried.
    servizi.prompts.answers = {ui::IDYES, ui::IDOK, ui::IDNO};
    f->TB_GENERAClick();
    const QStringList testi = servizi.prompts.texts();
    ASSERT_GE(testi.size(), 3) << testi.join('|').toStdString();
    EXPECT_EQ(testi[1],
              QStringLiteral("Attenzione ! Errore nella generazione del file ") + kNome + QStringLiteral("."));
    EXPECT_EQ(testi[2], QStringLiteral("Si vogliono riportare i documenti nella cartella del Sito ?"));
    EXPECT_TRUE(QFile::exists(cartella_negozio.filePath(kNome + QStringLiteral(".DBF"))));
}

TEST_F(MenuSeddttdn, NoShopOfferedWhenItsFolderIsMissing)
{
    // Only the folder goes; the shop's record still names it. The shop must then be left out of
    // the list, which leaves the list empty, and the form stays on the selection.
    cartella_negozio.remove();
    menu->Clic_voce(QStringLiteral("SEDDTTDN"));
    pump();
    TFM_SEDDTTDN *f = FM_SEDDTTDN;
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->TB_ELABORAClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Negozi non specificati per il trasferimento dei documenti."));
    EXPECT_TRUE(f->TB_CONF->isVisible());
}

} // namespace
