// " Carico - Carico automatico DDT" from the main menu: the shop's packages
// fetched from a real FTP server and listed with their checks, a package
// with an unknown supplier refused, the lines printed, the ticked package
// loaded as a stock movement and then known as loaded.

#include "../lib/tabelle_prova.h"
#include "app_fixture.h"

#include "app/u_menu.h"
#include "exchange/u_seddtcar.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/scambio/consegne_negozi.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/work_grid.h"
#include "support/disegnatore_prova.h"
#include "support/ftp_peer.h"
#include "support/sito_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <map>

using namespace vorn;
using namespace vorn::test;

namespace {

// The shop is number 3 and the site holds three packages: 21 is good, 22 names a supplier that
// does not exist, and 23 belongs to shop 31, whose number starts with the same digit and would
// pass a loose comparison.
class MenuSeddtcar : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // A fixed key set before the menu is built and before a test writes the site settings
        // keeps the same password key in use throughout.
        Imposta_chiave_password(QByteArray(32, 'k'));
        menu = std::make_unique<TFM_MENU>();
        menu->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;

        Tabella ditta, causali, negozi, fornitor, tab_mag;
        apriTabella(ditta, QStringLiteral("DITTA"));
        // When the company record is already there it is changed and no second one is added, since
        // the tests work on record 1.
        if (ditta.RecCount() == 0)
            aggiungi(ditta, {{"DI_RAGIONE", "Negozio Centro Srl"}, {"DI_NEGOZIO", 3}});
        else
            modifica(ditta, 1, {{"DI_RAGIONE", "Negozio Centro Srl"}, {"DI_NEGOZIO", 3}});
        apriTabella(causali, QStringLiteral("CAUSAMAG"));
        // This is the reason the shop refers to through CAUSACARIC. Its plus signs on loaded
        // quantity, stock and value are what make the load raise GIACENZA.
        aggiungi(causali, {{"DESC", "CARICO DA SEDE"},
                           {"TIPO", "C"},
                           {"CLI_FOR", "F"},
                           {"SELARTICO", "A"},
                           {"CAR_QTA", "+"},
                           {"GIACENZA", "+"},
                           {"CAR_VALORE", "+"}});
        apriTabella(negozi, QStringLiteral("NEGOZI"));
        // NEAREAARC is the folder where fetched packages arrive; the tests look there to see which
        // ones are left after a load.
        aggiungi(negozi, {{"NUMERO", 3},
                          {"DESC", "NEGOZIO CENTRO"},
                          {"NEDISCOARC", "C"},
                          {"NEAREAARC", arrivo.path()},
                          {"CAUSACARIC", 1}});
        apriTabella(fornitor, QStringLiteral("FORNITOR"));
        // Supplier 401/1 is the only one added here, so package 22, which names 402/9, is listed
        // with an error unless a test adds that supplier too.
        aggiungi(fornitor, {{"MMCC", 401}, {"SSSS", 1}, {"RAG_SOC", "SEDE SPA"}});
        apriTabella(tab_mag, QStringLiteral("TAB_MAG"));
        // The counter of registrations starts at 0, so the first load gets number 1.
        if (tab_mag.RecCount() == 0)
            aggiungi(tab_mag, {{"N_REGISTRA", 0}});
        QDir(remoto.path()).mkpath(QStringLiteral("pacchetti"));
        pacchetto(3, 21, 401, 1, "TASSELLO 8");
        pacchetto(3, 22, 402, 9, "VITE X");
        pacchetto(31, 23, 401, 1, "ALTRO NEGOZIO");
    }
    void TearDown() override
    {
        // The form can already have closed by itself, as when a table is missing at the load, and
        // the pointer is then null.
        if (FM_SEDDTCAR)
            FM_SEDDTCAR->close();
        pump();
        menu.reset();
        AppFixture::TearDown();
    }
    // A package of the head office on the site: one line of 12.5 pieces.
    void pacchetto(int negozio, int numero, int mmcc, int ssss, const char *desc)
    {
        // The name carries shop, number and date: 3, 21 and 10 March 2025 give "03 DDT 000021 DEL
        // 10.03.2025".
        const QString nome = Nome_pacchetto_negozio(negozio, numero, QDate(2025, 3, 10));
        Tabella t;
        ASSERT_TRUE(Crea_tabella_lavoro(t, Struttura_pacchetto_negozio(lavoro.path(), nome + QStringLiteral(".DBF"))));
        ASSERT_TRUE(Apri_file_tabella(t, true, nome + QStringLiteral(".DBF"), {}, lavoro.path(), true));
        // The document totals agree with each other: 10.0 at 22 % gives 2.2 of VAT and 12.2 in
        // all. The description varies between packages so that a print shows which ones it took.
        aggiungi(t, {{"NUMERO", numero},
                     {"DATA", QDate(2025, 3, 10)},
                     {"MMCC", mmcc},
                     {"SSSS", ssss},
                     {"ARTICOLO", "Z9"},
                     {"UM", "PZ"},
                     {"IVA", "22"},
                     {"QTA", 12.5},
                     {"PREZZO", 2.5},
                     {"IMPORTO", 10.0},
                     {"ADESC", QString::fromLatin1(desc)},
                     {"TIMP", 10.0},
                     {"TIVA", 2.2},
                     {"TGEN", 12.2}});
        // The table is closed before it is compressed, so that its row is in the file and the file
        // is free.
        t.Close();
        QString errore;
        ASSERT_TRUE(Comprimi_pacchetto_negozio(lavoro.path(), nome, errore)) << errore.toStdString();
        // The archive is built as .ZIP but offered on the site as .Zip, so the search must not
        // depend on the case of the extension.
        ASSERT_TRUE(QFile::copy(lavoro.filePath(nome + QStringLiteral(".ZIP")),
                                remoto.filePath(QStringLiteral("pacchetti/") + nome + QStringLiteral(".Zip"))));
    }
    // The site's packages listed on the form, both of this shop loadable.
    TFM_SEDDTCAR *elencaTutti()
    {
        // The supplier missing from the fixture is added before the form opens, so package 22
        // passes its check and both packages come up ticked.
        Tabella fornitor;
        apriTabella(fornitor, QStringLiteral("FORNITOR"));
        aggiungi(fornitor, {{"MMCC", 402}, {"SSSS", 9}, {"RAG_SOC", "SEDE DUE SPA"}});
        fornitor.Close();
        menu->Clic_voce(QStringLiteral("SEDDTCAR"));
        pump();
        TFM_SEDDTCAR *f = FM_SEDDTCAR;
        if (!f)
            return nullptr;
        // Two questions are answered: taking the whole site, then sending the credentials in
        // clear. A form that did not open and a list that was not made both return null, so
        // callers need one assertion.
        servizi.prompts.answers = {ui::IDYES, ui::IDYES};
        return f->TB_ELABORAClick() ? f : nullptr;
    }
    // Called after the FTP peer has started, because the port to write in the settings is known
    // from then on.
    void sito(int porta) { ASSERT_TRUE(Scrivi_sito_prova(area->aree.common2, porta)); }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    std::unique_ptr<TFM_MENU> menu;
    // Three separate folders: remoto is what the FTP peer serves, arrivo is where the shop
    // receives, and lavoro is where the packages are built before being copied to the site.
    QTemporaryDir remoto, arrivo, lavoro;
};

// The steps follow one another on the same form: a refusal, the listing, colours changed and put
// back, a tick refused, the print, the load, then a second listing that depends on the movement
// just written.
TEST_F(MenuSeddtcar, PackagesListedCheckedPrintedAndLoaded)
{
    FtpPeer peer(remoto.path(), QStringLiteral("sito"), QStringLiteral("ftp.Pw9"));
    // A port above 0 shows that the peer is listening before the settings point to it.
    ASSERT_GT(peer.port, 0);
    sito(peer.port);
    QTemporaryDir pdf;
    Stampe_pdf stampe(pdf.path());
    Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models"); // the shipped template

    menu->Clic_voce(QStringLiteral("SEDDTCAR"));
    pump();
    TFM_SEDDTCAR *f = FM_SEDDTCAR;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Carico - Carico automatico DDT"));
    f->resize(ui::kTargetScreen);
    pump();
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join('\n').toStdString();

    // One package needs both its number and its date.
    f->AE_NUMERO->setText(QStringLiteral("21"));
    EXPECT_FALSE(f->TB_ELABORAClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSe si decide di importare un solo DDT bisogna\n"
                                       "specificare sia il numero che la data."));
    // With the number left in place the next run would again be taken as a request for a single
    // document.
    f->AE_NUMERO->clear();

    // The whole site: confirmed, then the credentials in clear allowed.
    servizi.prompts.answers = {ui::IDYES, ui::IDYES};
    f->AE_NUMERO->setFocus();
    // The key goes to the focused edit field, not to the button, which checks that F10 reaches the
    // form from inside a field.
    QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QApplication::sendEvent(f->AE_NUMERO, &f10);
    pump();
    ASSERT_TRUE(f->TB_GENERA->isVisible()) << servizi.prompts.texts().join('|').toStdString();
    // Entry 0 is the earlier refusal about number and date, so the question of this run is entry
    // 1.
    EXPECT_EQ(servizi.prompts.texts().value(1),
              QStringLiteral("ATTENZIONE !\n\nSi è deciso di prelevare tutti i DDT presenti nel sito.\n\nConfermi ?"));
    ASSERT_EQ(f->DBG_ZIP->rowCount(), 2) << "shop 31's package is not this shop's";
    // The note in a band of its own, the rows counted in the footer.
    EXPECT_EQ(f->DBG_ZIP->bands().size(), 2u);
    EXPECT_TRUE(f->DBG_ZIP->footerVisible());
    EXPECT_EQ(f->DBG_ZIP->footerText(1).trimmed(), QStringLiteral("2"));
    Tabella &z = f->Pacchetti();
    // Order 1 puts package 21 before 22, so GoTop and Skip reach known rows.
    z.SetOrder(1);
    z.GoTop();
    EXPECT_EQ(z.GetInteger("NUMERO"), 21);
    EXPECT_EQ(z.GetTrimString("FORNITORE"), QStringLiteral("SEDE SPA"));
    EXPECT_EQ(z.GetTrimString("NOTE"), QString());
    // A package without errors arrives already ticked and one with a note arrives unticked, so the
    // load can start without choosing by hand.
    EXPECT_TRUE(z.GetLogical("SELEZIONA"));
    z.Skip();
    EXPECT_EQ(z.GetInteger("NUMERO"), 22);
    EXPECT_EQ(z.GetTrimString("NOTE"), QStringLiteral("Fornitore 402/9 inesistente"));
    EXPECT_FALSE(z.GetLogical("SELEZIONA"));
    EXPECT_EQ(f->DBG_DET->rowCount(), 1) << "the first package's line";
    const int qta = f->DBG_DET->columnByName(QStringLiteral("DBG_DETQTA"));
    EXPECT_EQ(f->DBG_DET->model()->index(0, qta).data().toString(), QStringLiteral("12,5"));
    // Colours: the focused cell alone; a row in error, then one loaded,
    // over the shading of every second row.
    const auto fondo = [f](int r, int c) {
        // A cell without a background of its own gives an invalid colour, which lets the tests
        // tell "no colour" from white.
        const QVariant v = f->DBG_ZIP->model()->index(r, c).data(Qt::BackgroundRole);
        return v.isValid() ? v.value<QBrush>().color() : QColor();
    };
    f->DBG_ZIP->setFocus();
    f->DBG_ZIP->goToRow(0, 1);
    // The colour of the focused cell is checked just when the grid really has the focus, which a
    // window system without an active window may not give.
    if (QApplication::focusWidget() == f->DBG_ZIP) {
        EXPECT_EQ(fondo(0, 1), QColor(0xC0, 0xDC, 0xC0));
    }
    // The neighbouring cell of the same row stays plain: the highlight belongs to the cell, not to
    // the row.
    EXPECT_FALSE(fondo(0, 2).isValid());
    EXPECT_EQ(fondo(1, 2), QColor(0xFF, 0x84, 0x84));
    // The second package's row, rewritten and read back through the grid.
    const auto secondo = [&z](const char *campo, const QVariant &v) {
        // The grid works on the same table, so the row is looked up from the top each time and
        // never assumed to be current.
        z.SetOrder(1);
        z.GoTop();
        z.Skip();
        // The type of the value picks the way of writing: text for NOTE, a number for IMPORTATO.
        // An int such as 1 takes the numeric branch.
        if (v.typeId() == QMetaType::QString)
            z.ReplaceString(campo, v.toString());
        else
            z.ReplaceDouble(campo, v.toDouble());
        z.Commit();
    };
    secondo("NOTE", QString());
    f->DBG_ZIP->reload();
    // Without a note and not loaded, the second row falls back to the shading of alternate rows.
    EXPECT_EQ(fondo(1, 2), QColor(0xF2, 0xF2, 0xF2));
    secondo("IMPORTATO", 1);
    f->DBG_ZIP->reload();
    // The colour of a loaded package wins over that same shading.
    EXPECT_EQ(fondo(1, 2), QColor(0xFF, 0xFF, 0xCE));
    // Both fields go back to their first values, because the steps below need this package to be
    // in error again.
    secondo("IMPORTATO", 0);
    secondo("NOTE", QStringLiteral("Fornitore 402/9 inesistente"));
    f->DBG_ZIP->reload();
    f->DBG_ZIP->goToRow(0, 0);
    f->resize(ui::kTargetScreen);
    pump();
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join('\n').toStdString();

    // The package with errors cannot be ticked.
    f->DBG_ZIP->goToRow(1, 0);
    // The click acts on the current row, so the cursor is moved to the package in error first.
    f->DBG_ZIPClick();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nDDT con errori.\n\nImpossibile selezionarlo."));

    // The print takes the ticked package only.
    f->TB_STAMPAClick();
    ASSERT_EQ(stampe.testi.size(), 1) << servizi.prompts.texts().join('|').toStdString();
    EXPECT_TRUE(stampe.testi[0].contains(QStringLiteral("CARICAMENTO AUTOMATICO DDT")))
        << stampe.testi[0].toStdString();
    EXPECT_TRUE(stampe.testi[0].contains(QStringLiteral("TASSELLO 8"))) << stampe.testi[0].toStdString();
    EXPECT_TRUE(stampe.testi[0].contains(QStringLiteral("10,00"))) << stampe.testi[0].toStdString();
    EXPECT_FALSE(stampe.testi[0].contains(QStringLiteral("VITE X"))) << stampe.testi[0].toStdString();
    EXPECT_TRUE(stampe.testi[0].contains(QStringLiteral("SEDE SPA"))) << stampe.testi[0].toStdString();
    // The document's supplier on the line of its first article.
    std::map<QString, double> riga;
    // emplace keeps the first position of a repeated word, so the map gives where each word first
    // appears on the page.
    for (const Parola_pdf &p : Parole_pdf(stampe.file(0)))
        riga.emplace(p.testo, p.r.top());
    // Without this check the brackets below would insert 0 for a missing word, and two missing
    // words would look like one and the same line.
    ASSERT_TRUE(riga.count(QStringLiteral("SEDE")) && riga.count(QStringLiteral("TASSELLO")));
    EXPECT_NEAR(riga[QStringLiteral("SEDE")], riga[QStringLiteral("TASSELLO")], 0.5);
    // An empty result means that the shipped template and the layout built into the form do not
    // differ.
    EXPECT_EQ(Differenza_modello(QStringLiteral("DDT - Carico automatico.RTM"), TFM_SEDDTCAR::Layout_interno()),
              QString());
    EXPECT_FALSE(servizi.prompts.texts().join('|').contains(QStringLiteral("non valid")))
        << servizi.prompts.texts().join('|').toStdString();

    // The load: confirmed, the barcode not updated.
    servizi.prompts.answers = {ui::IDYES, ui::IDNO};
    QString stato_domanda;
    // The status text is read while the question is on screen; after the call it would already
    // have been replaced by the following steps.
    servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text.contains(QStringLiteral("CARICO DDT AUTOMATICO")))
            stato_domanda = f->SB_INFO->panelText(0);
    };
    f->TB_GENERAClick();
    // The hook refers to local variables by reference, so it is removed as soon as the call is
    // over.
    servizi.prompts.onCall = {};
    EXPECT_EQ(stato_domanda, QStringLiteral(" Verifica in corso. Attendere ..."));
    const QStringList testi = servizi.prompts.texts();
    // At least three prompts are needed before counting back from the end: the confirmation, the
    // barcode question and the closing message.
    ASSERT_GE(testi.size(), 3);
    // The package in error is counted apart from those the user excluded, hence 1 selected, 0
    // excluded and 1 with errors.
    EXPECT_EQ(testi[testi.size() - 3],
              QStringLiteral("ATTENZIONE !\n\nCARICO DDT AUTOMATICO.\n\nDDT SELEZIONATI : 1\nDDT ESCLUSI : 0\n"
                             "DDT ESCLUSI CON ERRORI : 1\n\nSi vuole confermare il caricamento dei 1 DDT ?"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nCaricamento automatico DDT terminato."));
    Tabella movmag, articoli;
    apriTabella(movmag, QStringLiteral("MOVMAG"));
    ASSERT_EQ(movmag.RecCount(), 1u);
    movmag.Go(1);
    // The counter went from 0 to 1, and the document keeps the package's own number 21 in a
    // separate field.
    EXPECT_EQ(movmag.GetInteger("N_REGISTRA"), 1);
    EXPECT_EQ(movmag.GetInteger("N_DOCUMENT"), 21);
    EXPECT_EQ(movmag.GetInteger("MMCC"), 401);
    apriTabella(articoli, QStringLiteral("ARTICOLI"));
    articoli.SetOrder(1);
    // The fixture adds no article Z9: the load takes its description from the package, and its
    // stock is the 12.5 pieces of the single line.
    ASSERT_TRUE(articoli.Seek(QStringLiteral("Z9")));
    EXPECT_EQ(articoli.GetTrimString("DESC"), QStringLiteral("TASSELLO 8"));
    EXPECT_DOUBLE_EQ(articoli.GetDouble("GIACENZA"), 12.5);
    // The file of a loaded package is removed from the arrival folder.
    EXPECT_FALSE(QFile::exists(arrivo.filePath(QStringLiteral("03 DDT 000021 DEL 10.03.2025.DBF"))));
    EXPECT_TRUE(f->TB_CONF->isVisible()) << "back to the selection";

    // Listed again, the package is known as loaded and cannot be ticked.
    servizi.prompts.answers = {ui::IDYES, ui::IDYES};
    // The package is still on the site, so it is fetched again; what stops a second load is the
    // movement already registered for that document.
    ASSERT_TRUE(f->TB_ELABORAClick()) << servizi.prompts.texts().join('|').toStdString();
    z.SetOrder(1);
    z.GoTop();
    EXPECT_EQ(z.GetTrimString("NOTE"), QStringLiteral("Documento già caricato. Registrazione n. 1 del 10.03.2025"));
    EXPECT_FALSE(z.GetLogical("SELEZIONA"));
}

// No registration number left for the second package: its message, the
// walk stops there, the first stays loaded and the load is the partial one.
// The picture beside the number opens the designer on the print's template
// over the form; the selection stays as it was.
TEST_F(MenuSeddtcar, ThePictureBesideTheNumberOpensTheDesigner)
{
    Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
    menu->Clic_voce(QStringLiteral("SEDDTCAR"));
    pump();
    TFM_SEDDTCAR *f = FM_SEDDTCAR;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    ASSERT_NE(f->Image5, nullptr);
    EXPECT_EQ(f->Image5->parentWidget(), f->AE_NUMERO->parentWidget());
    f->AE_NUMERO->setText(QStringLiteral("21"));
    // The watcher is set before the click and records the parent window and the fields offered.
    const auto visto = Guarda_disegnatore();
    f->Image5->click();
    pump();
    ASSERT_TRUE(visto->aperto) << ultimo().toStdString();
    // The designer has this form as its parent, so it opens over it.
    EXPECT_EQ(visto->genitore, f);
    EXPECT_TRUE(std::any_of(visto->campi.begin(), visto->campi.end(), [](const QString &c) {
        return c.endsWith(QStringLiteral(".NUMERO"));
    })) << visto->campi.join(u' ').toStdString();
    // The number typed before the click is still there, unlike in forms that reset after the
    // designer.
    EXPECT_EQ(f->AE_NUMERO->text(), QStringLiteral("21"));
}

TEST_F(MenuSeddtcar, NumbersRunningOutStopTheLoadAsPartlyDone)
{
    FtpPeer peer(remoto.path(), QStringLiteral("sito"), QStringLiteral("ftp.Pw9"));
    ASSERT_GT(peer.port, 0);
    sito(peer.port);
    Tabella tab_mag;
    apriTabella(tab_mag, QStringLiteral("TAB_MAG"));
    // One number is left: package 21 takes 999999, and package 22 would need 1000000, which is
    // over the limit.
    modifica(tab_mag, 1, {{"N_REGISTRA", 999998}});
    // Closed before the listing, so that this handle does not stay on the counter during the load.
    tab_mag.Close();
    TFM_SEDDTCAR *f = elencaTutti();
    ASSERT_NE(f, nullptr) << servizi.prompts.texts().join('|').toStdString();
    ASSERT_EQ(f->DBG_ZIP->rowCount(), 2);

    servizi.prompts.answers = {ui::IDYES, ui::IDNO};
    QString stato_limite;
    servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        // The figure 999999 singles out the limit message among the prompts, and the status is
        // read while that message is up.
        if (c.text.contains(QStringLiteral("999999")))
            stato_limite = f->SB_INFO->panelText(0);
    };
    f->TB_GENERAClick();
    servizi.prompts.onCall = {};
    const QStringList testi = servizi.prompts.texts();
    ASSERT_GE(testi.size(), 2);
    EXPECT_EQ(testi[testi.size() - 2],
              QStringLiteral("ATTENZIONE !\n\nSuperato il limite di 999999 per il N° Registrazione.\n\n"
                             "Impossibile inserire nuove Registrazioni. FINE LAVORO"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nCaricamento automatico DDT parzialmente effettuato."));
    EXPECT_EQ(stato_limite, QStringLiteral(" Generazione Carico in corso. Attendere ..."));
    EXPECT_FALSE(testi.join('|').contains(QStringLiteral("Registrazione abbandonata")))
        << testi.join('|').toStdString();
    Tabella movmag;
    apriTabella(movmag, QStringLiteral("MOVMAG"));
    // The movement of the first package is kept: running out of numbers does not undo what was
    // loaded before.
    ASSERT_EQ(movmag.RecCount(), 1u);
    movmag.Go(1);
    EXPECT_EQ(movmag.GetInteger("N_REGISTRA"), 999999);
    EXPECT_EQ(movmag.GetInteger("N_DOCUMENT"), 21);
    apriTabella(tab_mag, QStringLiteral("TAB_MAG"));
    tab_mag.Go(1);
    // The counter stops at the last valid number and is not moved on by the failed attempt.
    EXPECT_EQ(tab_mag.GetInteger("N_REGISTRA"), 999999);
    // The package that was not loaded keeps its file in the arrival folder, whereas the file of a
    // loaded one is removed.
    EXPECT_TRUE(QFile::exists(arrivo.filePath(QStringLiteral("03 DDT 000022 DEL 10.03.2025.DBF"))));
    EXPECT_TRUE(f->TB_CONF->isVisible()) << "the form cleared";
}

// Another workstation holds the warehouse counter: the lock window shows
// while the status says the locks are being checked; given up before any
// package is loaded, nothing is written and the list stays as it was.
TEST_F(MenuSeddtcar, ALockWaitGivenUpAtTheFirstPackageLeavesTheList)
{
    FtpPeer peer(remoto.path(), QStringLiteral("sito"), QStringLiteral("ftp.Pw9"));
    ASSERT_GT(peer.port, 0);
    sito(peer.port);
    // The list is made before the lock is taken, so the wait occurs in the load and not in the
    // listing.
    TFM_SEDDTCAR *f = elencaTutti();
    ASSERT_NE(f, nullptr) << servizi.prompts.texts().join('|').toStdString();
    Tabella tab_mag;
    apriTabella(tab_mag, QStringLiteral("TAB_MAG"));
    // The lock is taken through a handle of the test's own, which stands for the other
    // workstation.
    ASSERT_TRUE(tab_mag.Rlock(1));
    // The lock window: the status noted, the wait given up.
    class Rinuncia_con_stato : public Finestra_blocco
    {
    public:
        explicit Rinuncia_con_stato(QString &stato, ui::StatusBar *barra) : m_stato(stato), m_barra(barra) {}
        void Imposta_righe(const QStringList &) override {}
        bool Mostra() override
        {
            // Showing the window is the moment at which the load is waiting, so the status text is
            // copied here.
            m_stato = m_barra->panelText(0);
            return true;
        }
        // Returning true at the first call gives up at once, without a real wait.
        bool Attendi(int) override { return true; }

    private:
        QString &m_stato;
        ui::StatusBar *m_barra;
    };
    QString stato;
    // The factory replaces the lock window for this load. It refers to locals of the test, so it
    // is taken away right after the click.
    Ganci_lib().finestra_blocco = [&] { return std::make_unique<Rinuncia_con_stato>(stato, f->SB_INFO); };
    servizi.prompts.answers = {ui::IDYES, ui::IDNO};
    const qsizetype prima = servizi.prompts.texts().size();
    f->TB_GENERAClick();
    Ganci_lib().finestra_blocco = nullptr;
    tab_mag.Unlock(0);
    EXPECT_EQ(stato, QStringLiteral(" Verifica Lock File in corso. Attendere ..."));
    // The confirmation and the barcode question come before the lock is tried; giving up must add
    // neither a success message nor a partial one.
    EXPECT_EQ(servizi.prompts.texts().size(), prima + 2) << "the two questions, no closing message";
    EXPECT_TRUE(f->TB_GENERA->isVisible()) << "still on the list";
    // The button has to be usable again, so that the user can retry with the same list and the
    // same ticks.
    EXPECT_TRUE(f->TB_GENERA->isEnabled());
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Selezionare i DDT da importare"));
    EXPECT_EQ(f->DBG_ZIP->rowCount(), 2);
    Tabella movmag;
    apriTabella(movmag, QStringLiteral("MOVMAG"));
    EXPECT_EQ(movmag.RecCount(), 0u);
}

// TAB_MAG cannot be opened again for the load: its message, the form
// closes, nothing written.
TEST_F(MenuSeddtcar, WarehouseTableMissingAtTheLoadClosesTheForm)
{
    FtpPeer peer(remoto.path(), QStringLiteral("sito"), QStringLiteral("ftp.Pw9"));
    ASSERT_GT(peer.port, 0);
    sito(peer.port);
    TFM_SEDDTCAR *f = elencaTutti();
    ASSERT_NE(f, nullptr) << servizi.prompts.texts().join('|').toStdString();
    const QString file =
        QDir(Cerca_cartella_file(QStringLiteral("TAB_MAG.DBF"))).filePath(QStringLiteral("TAB_MAG.DBF"));
    // The file is moved away after the listing, so the table is found missing when the load opens
    // it again.
    ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".via")));
    servizi.prompts.answers = {ui::IDYES, ui::IDNO};
    f->TB_GENERAClick();
    pump();
    // The file goes back before the checks, so a failed expectation does not leave the archive
    // without its table.
    ASSERT_TRUE(QFile::rename(file + QStringLiteral(".via"), file));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile aprire la Tabella Magazzino. FINE LAVORO"));
    // The form has closed itself and cleared its pointer, so f must not be used from here on.
    EXPECT_EQ(FM_SEDDTCAR, nullptr);
    Tabella movmag;
    apriTabella(movmag, QStringLiteral("MOVMAG"));
    EXPECT_EQ(movmag.RecCount(), 0u);
}

// No site: its own message; one DDT the site lacks: the missing message;
// both end on the cleared selection.
TEST_F(MenuSeddtcar, ASiteThatDoesNotAnswerAndADocumentItLacks)
{
    sito(1); // nothing listens there
    menu->Clic_voce(QStringLiteral("SEDDTCAR"));
    pump();
    TFM_SEDDTCAR *f = FM_SEDDTCAR;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    servizi.prompts.answers = {ui::IDYES, ui::IDOK};
    EXPECT_FALSE(f->TB_ELABORAClick());
    // Just the beginning is compared, because the text that follows the fixed part depends on the
    // connection error.
    EXPECT_TRUE(ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nErrore di collegamento FTP.\nFine Lavoro.\n\n")))
        << ultimo().toStdString();
    EXPECT_TRUE(f->TB_CONF->isEnabled());

    // The peer is started after the failure and the settings are written again with its port; the
    // same open form picks them up at its next run.
    FtpPeer peer(remoto.path(), QStringLiteral("sito"), QStringLiteral("ftp.Pw9"));
    ASSERT_GT(peer.port, 0);
    sito(peer.port);
    // The fixture puts no document 50 on the site, so the connection works and the search is what
    // fails.
    f->AE_NUMERO->setText(QStringLiteral("50"));
    f->ME_DATA->setDateText(QStringLiteral("10.03.2025"));
    servizi.prompts.answers = {ui::IDYES, ui::IDYES, ui::IDOK};
    EXPECT_FALSE(f->TB_ELABORAClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nDDT N° 50 DEL 10.03.2025\n\nIl documento è inesistente nel "
                                       "sito.\n\nFine Lavoro."));
    // The selection is emptied after this failure as well, so a new attempt starts from a blank
    // number.
    EXPECT_TRUE(f->AE_NUMERO->text().isEmpty());
}

TEST_F(MenuSeddtcar, AShopWithoutItsNumberCannotLoad)
{
    Tabella ditta;
    apriTabella(ditta, QStringLiteral("DITTA"));
    // The number is removed before the form opens; 0 stands for a shop that is not configured.
    modifica(ditta, 1, {{"DI_NEGOZIO", 0}});
    menu->Clic_voce(QStringLiteral("SEDDTCAR"));
    pump();
    TFM_SEDDTCAR *f = FM_SEDDTCAR;
    ASSERT_NE(f, nullptr);
    // No FTP peer is started and no settings are written here: the refusal must come before the
    // site is needed.
    EXPECT_FALSE(f->TB_ELABORAClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nNegozio non configurato per il carico automatico dei DDT."));
}

} // namespace
