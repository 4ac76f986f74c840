// " Articoli - Trasferimento Listini / Lavagne" and " Articoli -
// Aggiornamento Listini / Lavagne" from the main menu: the packages built
// from a selection, sent to a real FTP server, fetched back by the
// receiving side and applied, with the variation report and the question
// of the differences workbook.

#include "../lib/tabelle_prova.h"
#include "app_fixture.h"

#include "app/u_menu.h"
#include "exchange/u_seartagli.h"
#include "exchange/u_searttrli.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/liste.h"
#include "lib/scambio/aumenti_listini.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "selezioni/selezione_articoli.h"
#include "support/disegnatore_prova.h"
#include "support/ftp_peer.h"
#include "support/sito_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

using namespace vorn;
using namespace vorn::test;

namespace fs = std::filesystem;

namespace {

// Each test starts from a small archive: two articles, one row of extra lists, one blackboard with
// one line and an empty transfer folder. The forms are opened through the menu and reached through
// the globals FM_SEARTTRLI and FM_SEARTAGLI. Questions are answered from the queue
// servizi.prompts.answers, filled before a run in the order the questions come, and what was shown
// is read back with testi().
class MenuSearttrli : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // A fixed key of 32 bytes, set before the menu exists, so the tests don't depend on a key
        // configured outside them.
        Imposta_chiave_password(QByteArray(32, 'k'));
        menu = std::make_unique<TFM_MENU>();
        menu->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        // The two revisions are made equal, so a comparison between archives and program finds no
        // difference when a function is opened.
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        // The folder where both forms look for the packages. It must be set before either is
        // opened: empty or nonexistent, it keeps them from opening, as
        // MissingTransferFolderOrPackage checks.
        Sessione_corrente().Area_ridotta = trasferimento.path();

        // Locals on purpose: they go out of scope at the end of SetUp, before a form is opened.
        // SEARTAGLI takes its tables exclusive, and one still open here would stop it.
        Tabella iva, mag, articoli, listini, lavagna, lavadet;
        apriTabella(iva, QStringLiteral("TAB_IVA"));
        aggiungi(iva, {{"CODICE", "22"}, {"ALIQUOTA", 22.0}});
        apriTabella(mag, QStringLiteral("TAB_MAG"));
        // STA_CON1 makes list 3 the watched one, the list whose changes are counted and written to
        // the workbook. With SCORPORO at "N" the tests expect VAT to be added on top of the price:
        // 90 at 22 % gives 109.80.
        aggiungi(mag, {{"STA_CON1", 3.0}, {"SCORPORO", "N"}});
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        aggiungi(articoli, {{"CODICE", "A1"}, {"DESC", "VITE M6"}, {"ALIQUOTA", "22"}, {"PREZZO_3", 100.0}});
        aggiungi(articoli, {{"CODICE", "A2"}, {"DESC", "DADO M6"}, {"ALIQUOTA", "22"}, {"PREZZO_3", 20.0}});
        apriTabella(listini, QStringLiteral("LISTINI"));
        // Only A1 has a row here, A2 has none, so the packages are also built from an article
        // without extra lists. The 8.5 is the value expected back at the end of the round trip.
        aggiungi(listini, {{"CODICE", "A1"}, {"PREZZO_8", 8.5}, {"PREZZO_30", 30.25}});
        apriTabella(lavagna, QStringLiteral("LAVAGNA"));
        aggiungi(lavagna, {{"CODICE", "L1"}, {"DESCRIZION", "BANCO FRIGO"}});
        apriTabella(lavadet, QStringLiteral("LAVADET"));
        // The blackboard's only line, and the only one that may be left after the receiving side
        // has applied the package.
        aggiungi(lavadet, {{"CODICE", "L1"}, {"ARTICOLO", "A1"}});
    }
    void TearDown() override
    {
        // The cast gives the two pointers a common type for the list. A null pointer means that
        // form isn't open. One can still be open here because a test ended with it on screen or an
        // ASSERT left the test early.
        for (ui::FunctionForm *f :
             {static_cast<ui::FunctionForm *>(FM_SEARTTRLI), static_cast<ui::FunctionForm *>(FM_SEARTAGLI)})
            if (f)
                f->close();
        // Lets the closing run its course before the menu is destroyed.
        pump();
        menu.reset();
        AppFixture::TearDown();
    }
    // An ASSERT leaves only the function it stands in: if the site can't be written the failure is
    // recorded, but the calling test goes on.
    void sito(int porta) { ASSERT_TRUE(Scrivi_sito_prova(area->aree.common2, porta)); }
    // The messages shown since calls was last cleared, in order and joined by a bar. A comparison
    // with the whole string therefore also catches an extra, missing or misplaced message, while
    // contains and endsWith check only a part.
    QString testi() const { return servizi.prompts.texts().join(QLatin1Char('|')); }
    std::unique_ptr<TFM_MENU> menu;
    QTemporaryDir trasferimento;
};

// One round trip on a single set of tables: build and send the lists, build the blackboards, make
// the local data older, then fetch and apply both. The steps depend on each other, since the
// update finds a difference only because the prices are changed after the package was made.
TEST_F(MenuSearttrli, PackagesGoToTheSiteAndComeBackIntoTheReceivingTables)
{
    QTemporaryDir remoto, pdf;
    QDir(remoto.path()).mkpath(QStringLiteral("pacchetti"));
    // The peer serves the temporary folder and chooses its own port, which is then written into
    // the site's settings. Without the write option it is not asked to accept uploads.
    FtpPeer peer(remoto.path(), QStringLiteral("sito"), QStringLiteral("ftp.Pw9"), {QStringLiteral("--write")});
    ASSERT_GT(peer.port, 0);
    sito(peer.port);
    Stampe_pdf stampe(pdf.path());
    Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models"); // the shipped template

    menu->Clic_voce(QStringLiteral("SEARTTRLI"));
    pump();
    TFM_SEARTTRLI *f = FM_SEARTTRLI;
    ASSERT_NE(f, nullptr) << testi().toStdString();
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Articoli - Trasferimento Listini / Lavagne"));
    EXPECT_EQ(f->Pannello().CB_TIPOORD->count(), 4);
    // The range of codes opens already filled with the first and last article, so a run without
    // further input takes both A1 and A2. The text is trimmed because only the code matters here,
    // not padding.
    EXPECT_EQ(f->Pannello().ED_CODICEINI->text().trimmed(), QStringLiteral("A1"));
    EXPECT_EQ(f->Pannello().ED_CODICEFIN->text().trimmed(), QStringLiteral("A2"));
    EXPECT_FALSE(f->TB_ABORT->isVisible());
    EXPECT_TRUE(QFileInfo(f->Cartella_pacchetto()).isDir());
    f->resize(ui::kTargetScreen);
    pump();
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join('\n').toStdString();

    // Esc during the scan, confirmed: nothing archived, no message.
    servizi.prompts.answers = {ui::IDYES, ui::IDYES};
    // Posted, not sent: the key waits in the queue while TB_CONFClick starts, and is delivered
    // when the scan processes events. Sent directly, it would arrive before the run had begun. The
    // first queued yes confirms the transfer, the second confirms leaving it.
    QApplication::postEvent(f->Pannello().CB_TIPOORD, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    f->TB_CONFClick();
    pump();
    // Equality over the whole sequence: a message after the abandon question would make this fail.
    EXPECT_EQ(testi(), QStringLiteral("ATTENZIONE ! Trasferimento Lisitni. Confermi ?|Si vuole abbandonare ?"));
    EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral(" Trasferimento Listini "));
    EXPECT_FALSE(QFile::exists(trasferimento.filePath(QStringLiteral("Listini.Zip"))));
    // Clears the record so that testi() speaks of the next run alone.
    servizi.prompts.calls.clear();

    // F10 from the order combo: confirmed, the site question yes, clear text allowed.
    servizi.prompts.answers = {ui::IDYES, ui::IDOK, ui::IDYES, ui::IDYES};
    f->Pannello().CB_TIPOORD->setFocus();
    QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    // Sent directly, so the whole transfer has run inside this call when it returns. The answers
    // go, in order, to the confirmation, the notice that the package is made, the question of the
    // site and the one about clear text.
    QApplication::sendEvent(f->Pannello().CB_TIPOORD, &f10);
    pump();
    EXPECT_TRUE(testi().contains(QStringLiteral("ATTENZIONE ! Trasferimento Lisitni. Confermi ?")))
        << testi().toStdString();
    EXPECT_TRUE(testi().contains(QStringLiteral("Trasferimento effettuato|Si vogliono riportare i listini")))
        << testi().toStdString();
    EXPECT_TRUE(testi().endsWith(QStringLiteral("Trasferimento nel Sito effettuato."))) << testi().toStdString();
    // The names differ in case: listini.zip on the site, Listini.Zip in the transfer folder. On a
    // file system that tells cases apart these are two names, so each is checked as written. The
    // local copy stays after the upload.
    EXPECT_TRUE(QFile::exists(remoto.filePath(QStringLiteral("pacchetti/listini.zip"))));
    EXPECT_TRUE(QFile::exists(trasferimento.filePath(QStringLiteral("Listini.Zip"))));
    EXPECT_TRUE(f->TB_CONF->isVisible()) << "back to the selection";
    EXPECT_FALSE(f->TB_ABORT->isVisible());

    // F12: the blackboards, kept local (no to the site).
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES, ui::IDOK, ui::IDNO};
    QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    QApplication::sendEvent(f->Pannello().CB_TIPOORD, &f12);
    pump();
    // With a no to the site the run ends at the question itself, with no outcome message after it.
    EXPECT_EQ(testi(), QStringLiteral("ATTENZIONE ! Trasferimento Lavagna. Confermi ?|Trasferimento effettuato|"
                                      "ATTENZIONE ! Si vogliono riportare i dati della Lavagna nella cartella del "
                                      "Sito ?"));
    EXPECT_TRUE(QFile::exists(trasferimento.filePath(QStringLiteral("lavagna.Zip"))));
    f->close();
    pump();

    // The receiving side: older list 3 and lists 8-30, another blackboard
    // line, and no package of its own in the transfer folder.
    {
        // The block closes the three tables before SEARTAGLI is opened, which needs its tables
        // exclusive.
        Tabella articoli, listini, lavadet;
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        // The order has to be chosen before Seek, which looks the key up in the current order;
        // here that is the article code.
        articoli.SetOrder(1);
        ASSERT_TRUE(articoli.Seek(QStringLiteral("A1")));
        // The package holds 100 for this list, so 90 makes A1 a variation. A2 keeps its 20 and
        // must not appear in the report.
        articoli.ReplaceDouble("PREZZO_3", 90.0);
        // The stock is set to a recognisable 4, which comes back as the fourth cell of the
        // workbook row.
        articoli.ReplaceDouble("GIACENZA", 4.0);
        articoli.Commit();
        apriTabella(listini, QStringLiteral("LISTINI"));
        listini.SetOrder(1);
        ASSERT_TRUE(listini.Seek(QStringLiteral("A1")));
        // Differs from the packaged 8.5, so the final check can tell that the extra lists were
        // really overwritten.
        listini.ReplaceDouble("PREZZO_8", 1.0);
        listini.Commit();
        apriTabella(lavadet, QStringLiteral("LAVADET"));
        // A line the package does not contain. It must be gone at the end, which shows that the
        // lines are replaced and not merged.
        aggiungi(lavadet, {{"CODICE", "L1"}, {"ARTICOLO", "VECCHIO"}});
    }
    // Without the local copy the update can succeed only with the package fetched from the site.
    ASSERT_TRUE(QFile::remove(trasferimento.filePath(QStringLiteral("Listini.Zip"))));

    // The differences workbook: its template and settings.
    QTemporaryDir aumenti;
    QDir().mkpath(Cartella_controlli());
    const QString modello = QDir(Cartella_controlli()).filePath(QStringLiteral("Aumenti.xlsx"));
    // Builds the smallest workbook that serves as a template: one empty sheet with the name the
    // check below reads. It needs python3 with openpyxl on the machine.
    ASSERT_EQ(
        QProcess::execute(QStringLiteral("/usr/bin/python3"),
                          {QStringLiteral("-c"),
                           QStringLiteral("import openpyxl,sys\nb=openpyxl.Workbook();b.active.title='DIFFERENZE'\n"
                                          "b.save(sys.argv[1])\n"),
                           modello}),
        0);
    {
        // The settings are saved before SEARTAGLI is opened, because the folder button checked
        // below is visible on opening only with a workbook folder set. SEDE becomes the start of
        // the file name, and RIGA INIZIALE the row of the first article, here 3.
        IniFile ini(fs::path(QDir(Cartella_controlli()).filePath(QStringLiteral("SEARTAGLI.INI")).toStdString()));
        ini.writeString(QStringLiteral("DATI"), QStringLiteral("FILE AUMENTI"), QStringLiteral("Aumenti.xlsx"));
        ini.writeString(QStringLiteral("DATI"), QStringLiteral("AREA GENERAZIONE"), aumenti.path());
        ini.writeString(QStringLiteral("DATI"), QStringLiteral("SEDE"), QStringLiteral("ROMA"));
        ini.writeString(QStringLiteral("DATI"), QStringLiteral("RIGA INIZIALE"), QStringLiteral("3"));
        ASSERT_TRUE(ini.save());
    }

    menu->Clic_voce(QStringLiteral("SEARTAGLI"));
    pump();
    TFM_SEARTAGLI *g = FM_SEARTAGLI;
    ASSERT_NE(g, nullptr) << testi().toStdString();
    EXPECT_EQ(g->windowTitle(), QStringLiteral(" Articoli - Aggiornamento Listini / Lavagne"));
    EXPECT_TRUE(g->PN_D_ARTAGG->text().isEmpty());
    EXPECT_TRUE(g->TB_CARTELLA->isVisible()) << "the workbook folder is set";
    g->resize(ui::kTargetScreen);
    pump();
    EXPECT_TRUE(ui::layoutFaults(g).isEmpty()) << ui::layoutFaults(g).join('\n').toStdString();

    servizi.prompts.calls.clear();
    // Confirmed, from the site, clear text allowed, the workbook made.
    servizi.prompts.answers = {ui::IDYES, ui::IDYES, ui::IDYES, ui::IDYES};
    // The counters are copied while the final message is on screen. The form clears them when the
    // run ends, so reading them after the click would find them empty.
    QString aggiornati, variati;
    // The hourglass from the confirmation to the end of the update, the
    // normal cursor for the workbook question and the end.
    const auto clessidra = [] {
        // overrideCursor() gives null when no override is set, so it is tested before its shape is
        // read.
        return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    };
    // Each flag starts at the opposite of what is expected. If its question never came up, the
    // flag would keep that value and the check would fail.
    bool clessidra_web = false, clessidra_excel = true;
    servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text.contains(QStringLiteral("via WEB")))
            clessidra_web = clessidra();
        if (c.text.contains(QStringLiteral("file Excel")))
            clessidra_excel = clessidra();
        if (c.text == QStringLiteral("Aggiornamento Terminato")) {
            aggiornati = g->PN_D_ARTAGG->text();
            variati = g->PN_D_LISAGG->text();
        }
    };
    g->TB_CONF->click();
    pump();
    // The callback holds references to locals of this test, so it is removed as soon as the run is
    // over.
    servizi.prompts.onCall = {};
    EXPECT_TRUE(clessidra_web);
    EXPECT_FALSE(clessidra_excel);
    EXPECT_TRUE(testi().startsWith(QStringLiteral("ATTENZIONE !\n\nAggiornamento LISTINI.\n\nConfermi ?|"
                                                  "ATTENZIONE !\n\nSi vogliono aggiornare i dati via WEB ?")))
        << testi().toStdString();
    EXPECT_TRUE(testi().endsWith(QStringLiteral("ATTENZIONE !\n\nConfermi la generazione del file Excel ?|"
                                                "ATTENZIONE ! Generazione File completata.|Aggiornamento Terminato")))
        << testi().toStdString();
    // A1 only: 90 -> 100 at 22 % is 109.80 -> 122.00 in row 3.
    const QString libro =
        QDir(aumenti.path())
            .filePath(QStringLiteral("ROMA_") + QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd")) +
                      QStringLiteral("_Aumenti.xlsx"));
    ASSERT_TRUE(QFile::exists(libro));
    // The finished workbook is opened without being asked for, as the first request to the
    // desktop. value() gives an empty string when the list is shorter, so a missing request fails
    // the check without a crash.
    EXPECT_EQ(servizi.desktop.opened.value(0), QStringLiteral("file:") + libro);
    QProcess py;
    // Reads the first eleven cells of row 3 back with openpyxl, which by default returns a formula
    // as its text and not as a result.
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import openpyxl,sys\ns=openpyxl.load_workbook(sys.argv[1])['DIFFERENZE']\n"
                             "print('|'.join(str(s.cell(3,c).value) for c in range(1,12)))\n"),
              libro});
    ASSERT_TRUE(py.waitForFinished());
    // With 22 % added, 90 becomes 109.8 and 100 becomes 122, so the tenth cell, column J, holds
    // 12.2. The last cell stays a formula that multiplies J3 by C3 in the same row.
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed(),
              QStringLiteral("A1|VITE M6|0|4|90|100|22|109.8|122|12.2|=J3*C3"));
    g->TB_CARTELLA->click();
    EXPECT_EQ(servizi.desktop.opened.value(1), QStringLiteral("folder:") + aumenti.path());
    // Both articles in the package count as updated, even A2 whose price is the same. The
    // variations count only real changes, hence 2 here and 1 below.
    EXPECT_EQ(aggiornati, QStringLiteral("2"));
    EXPECT_EQ(variati, QStringLiteral("1")) << "list 3 of A1, the watched one";
    EXPECT_TRUE(g->PN_D_ARTAGG->text().isEmpty()) << "cleared after the run";
    // The one print of the test so far: building and sending the packages printed nothing.
    ASSERT_EQ(stampe.testi.size(), 1);
    const QString report = stampe.testi.front();
    EXPECT_TRUE(report.contains(QStringLiteral("LISTA VARIAZIONE ARTICOLI E LISTINI"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("LISTINO 3"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("VITE M6"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("90,00"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("100,00"))) << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("DADO M6"))) << "A2 did not change";
    // A4 landscape, so the seventh list is on the paper.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {stampe.file(0)});
    ASSERT_TRUE(info.waitForFinished());
    const QString pagina = QString::fromUtf8(info.readAllStandardOutput());
    // Takes width and height in that order from the line pdfinfo prints; a page wider than it is
    // high is landscape.
    const QRegularExpressionMatch misura =
        QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+))")).match(pagina);
    ASSERT_TRUE(misura.hasMatch()) << pagina.toStdString();
    EXPECT_GT(misura.captured(1).toDouble(), misura.captured(2).toDouble()) << pagina.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("LISTINO 7"))) << report.toStdString();

    // The blackboards from the transfer folder (no to the site).
    servizi.prompts.calls.clear();
    // The no makes the update use lavagna.Zip, which the F12 run left in the transfer folder and
    // which was not removed with the lists.
    servizi.prompts.answers = {ui::IDYES, ui::IDNO};
    g->TB_LAVAGNA->click();
    pump();
    EXPECT_TRUE(testi().endsWith(QStringLiteral("Aggiornamento Terminato"))) << testi().toStdString();
    // The form holds its tables exclusive: they are read back once it is closed.
    g->close();
    pump();
    {
        Tabella articoli, listini;
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        articoli.SetOrder(1);
        ASSERT_TRUE(articoli.Seek(QStringLiteral("A1")));
        EXPECT_DOUBLE_EQ(articoli.GetDouble("PREZZO_3"), 100);
        apriTabella(listini, QStringLiteral("LISTINI"));
        listini.SetOrder(1);
        ASSERT_TRUE(listini.Seek(QStringLiteral("A1")));
        EXPECT_DOUBLE_EQ(listini.GetDouble("PREZZO_8"), 8.5) << "lists 8-30 kept from the package";
    }
    Tabella lavadet;
    apriTabella(lavadet, QStringLiteral("LAVADET"));
    EXPECT_EQ(lavadet.RecCount() >= 1, true);
    int righe = 0;
    // Counts the rows by walking them. Together with the check inside, a count of one means that
    // the line of A1 is there once and VECCHIO is gone.
    for (lavadet.GoTop(); !lavadet.Eof(); lavadet.Skip()) {
        ++righe;
        EXPECT_EQ(lavadet.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    }
    EXPECT_EQ(righe, 1);
}

// Esc while the package is compressed, confirmed: the archive sent before
// stays as it was and nothing half written is left; " Abbandona" during the
// upload: no message of the site's outcome, the form back to its selection
// and free to close.
TEST_F(MenuSearttrli, EscDuringTheCompressionAndAbbandonaDuringTheUpload)
{
    QTemporaryDir remoto;
    QDir(remoto.path()).mkpath(QStringLiteral("pacchetti"));
    FtpPeer peer(remoto.path(), QStringLiteral("sito"), QStringLiteral("ftp.Pw9"), {QStringLiteral("--write")});
    ASSERT_GT(peer.port, 0);
    sito(peer.port);
    menu->Clic_voce(QStringLiteral("SEARTTRLI"));
    pump();
    TFM_SEARTTRLI *f = FM_SEARTTRLI;
    ASSERT_NE(f, nullptr) << testi().toStdString();
    const QString archivio = trasferimento.filePath(QStringLiteral("Listini.Zip"));

    // A package made and kept local.
    servizi.prompts.answers = {ui::IDYES, ui::IDOK, ui::IDNO};
    f->TB_CONFClick();
    pump();
    QFile primo(archivio);
    ASSERT_TRUE(primo.open(QIODevice::ReadOnly)) << testi().toStdString();
    // The bytes of the first archive, kept to prove that an interrupted run doesn't touch it. The
    // file is closed before the next run works on the same name.
    const QByteArray prima = primo.readAll();
    primo.close();

    // Esc as the compression starts.
    struct Esc_alla_compressione : QObject
    {
        QWidget *form;
        explicit Esc_alla_compressione(QWidget *f) : form(f) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            // The panel being shown marks the start of the compression. The Esc is posted so that
            // it is handled when the compression processes events, not in the middle of showing
            // the panel.
            if (e->type() == QEvent::Show)
                QApplication::postEvent(form, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            // False lets the event go on to the panel, which behaves as it would without the
            // filter.
            return false;
        }
    } esc(f);
    // Hidden first, so that the run has to show it again and the filter gets its Show event.
    f->PN_ZIP->hide();
    f->PN_ZIP->installEventFilter(&esc);
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES, ui::IDYES, ui::IDOK};
    f->TB_CONFClick();
    pump();
    f->PN_ZIP->removeEventFilter(&esc);
    // The archive is not announced as made and the site isn't asked about: after the abandon
    // question comes only the notice of the interruption.
    EXPECT_EQ(testi(), QStringLiteral("ATTENZIONE ! Trasferimento Lisitni. Confermi ?|Si vuole abbandonare ?|"
                                      "ATTENZIONE ! Generazione File Listini interrotta."));
    QFile dopo(archivio);
    ASSERT_TRUE(dopo.open(QIODevice::ReadOnly));
    // Compared byte by byte: existence alone would not show that the old archive had been replaced
    // or cut short.
    EXPECT_EQ(dopo.readAll(), prima);
    EXPECT_FALSE(QFile::exists(archivio + QStringLiteral(".tmp")));

    // " Abbandona" pressed once the upload is under way.
    struct Abbandona_al_sito : QObject
    {
        QAbstractButton *abbandona;
        bool premuto = false;
        explicit Abbandona_al_sito(QAbstractButton *b) : abbandona(b) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Show)
                QTimer::singleShot(0, abbandona, [this] {
                    premuto = abbandona->isVisible();
                    abbandona->click();
                });
            return false;
        }
    } abbandona(f->TB_ABORT);
    f->TB_ABORT->installEventFilter(&abbandona);
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES, ui::IDOK, ui::IDYES, ui::IDYES};
    f->TB_CONFClick();
    pump();
    f->TB_ABORT->removeEventFilter(&abbandona);
    // Guards the checks below: had the button never appeared, the absence of an outcome message
    // would prove nothing about abandoning.
    EXPECT_TRUE(abbandona.premuto);
    // No word of the site's outcome: the transfer was left.
    EXPECT_TRUE(testi().contains(QStringLiteral("Si vogliono riportare i listini"))) << testi().toStdString();
    EXPECT_FALSE(testi().contains(QStringLiteral("Trasferimento nel Sito"))) << testi().toStdString();
    EXPECT_FALSE(f->TB_ABORT->isVisible());
    EXPECT_TRUE(f->TB_CONF->isVisible());
    f->close();
    pump();
    // The pointer is null again once the form has closed, so nothing of the abandoned upload keeps
    // it alive.
    EXPECT_EQ(FM_SEARTTRLI, nullptr);
}

// The status and category lists are named by their field; a site that
// does not answer: its message under the hourglass, nothing sent.
TEST_F(MenuSearttrli, StatusListsByTheirNameAndASiteThatDoesNotAnswer)
{
    QStringList titoli;
    // Takes the place of the list window and records its title. The code ZZ matches no row, which
    // is what makes the field call for the list.
    Ganci_lib().liste.lista = [&titoli](Tabella &, const Parametri_lista &p) {
        titoli << p.titolo;
        return 0;
    };
    sito(1); // nothing listens there
    menu->Clic_voce(QStringLiteral("SEARTTRLI"));
    pump();
    TFM_SEARTTRLI *f = FM_SEARTTRLI;
    ASSERT_NE(f, nullptr) << testi().toStdString();
    enterField(f->Pannello().Filtro(QStringLiteral("ED_CATEGORIA")), QStringLiteral("ZZ"));
    enterField(f->Pannello().Filtro(QStringLiteral("ED_STATUSB")), QStringLiteral("ZZ"));
    // The hook is global and holds a reference to a local, so it must be emptied before this test
    // ends.
    Ganci_lib().liste.lista = {};
    EXPECT_EQ(titoli, (QStringList{QStringLiteral("Categoria"), QStringLiteral("Status")}));

    servizi.prompts.calls.clear();
    // Three answers as far as the yes to the site, then an OK for each of the two connection
    // messages.
    servizi.prompts.answers = {ui::IDYES, ui::IDOK, ui::IDYES, ui::IDOK, ui::IDOK};
    bool clessidra = false;
    servizi.prompts.onCall = [&clessidra](const ui::PromptCall &c) {
        // Looks at the cursor only for the message with the details of the error, recognised by
        // its opening words, and keeps what it was at that moment.
        if (c.text.startsWith(QStringLiteral("ATTENZIONE ! Connessione ad Internet non disponibile o dati FTP errati")))
            clessidra = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    };
    f->TB_CONFClick();
    pump();
    servizi.prompts.onCall = {};
    EXPECT_TRUE(testi().contains(QStringLiteral("ATTENZIONE ! Connessione ad Internet non disponibile o dati FTP "
                                                "errati.\n\nErrore : ")))
        << testi().toStdString();
    // The bar at the start of the expected text makes sure that this is a separate last message
    // and not the tail of the longer one before it.
    EXPECT_TRUE(testi().endsWith(QStringLiteral("|ATTENZIONE ! Connessione ad Internet non disponibile")))
        << testi().toStdString();
    EXPECT_TRUE(clessidra);
    EXPECT_TRUE(f->TB_CONF->isVisible());
    EXPECT_FALSE(f->TB_ABORT->isVisible());
}

// The lookups: the articles in four columns led by the code order's field,
// the code lists in two ("Codice" 80, groups 150; "Descrizione" 230).
TEST_F(MenuSearttrli, LookupColumnsByCodeOrder)
{
    QStringList liste;
    Ganci_lib().liste.lista = [&liste](Tabella &, const Parametri_lista &p) {
        // Flattens a list into one line, title first and then caption and width of each column in
        // order, as in "Status: Codice 80 Descrizione 230". One comparison then covers title,
        // order and widths.
        QString s = p.titolo + u':';
        for (const Colonna_lista_generica &c : p.colonne)
            s += u' ' + c.didascalia + u' ' + QString::number(c.larghezza);
        liste << s;
        return 0;
    };
    menu->Clic_voce(QStringLiteral("SEARTTRLI"));
    pump();
    TFM_SEARTTRLI *f = FM_SEARTTRLI;
    ASSERT_NE(f, nullptr) << testi().toStdString();
    for (int ordine : {1, 2, 3, 4}) {
        // The combo counts from 0 and the orders from 1, so order 1 is index 0. It is set before
        // the code is entered, because the lookup takes its columns from the order chosen at that
        // moment.
        f->Pannello().CB_TIPOORD->setCurrentIndex(ordine - 1);
        enterField(f->Pannello().ED_CODICEINI, QStringLiteral("ZZZ"));
    }
    enterField(f->Pannello().Filtro(QStringLiteral("ED_STATUS")), QStringLiteral("ZZ"));
    enterField(f->Pannello().Filtro(QStringLiteral("ED_GRUPPO")), QStringLiteral("ZZ"));
    Ganci_lib().liste.lista = {};
    // The leading field is 180 wide and the others 130, while Descrizione is 300 wherever it
    // stands. With order 3, Codice Fornitore leads at 180 and Codice drops to 130; with order 2,
    // Descrizione leads at its own 300 and Codice keeps 180.
    EXPECT_EQ(liste,
              (QStringList{QStringLiteral("Articoli: Codice 180 Descrizione 300 Ubicazione 130 Codice Fornitore 130"),
                           QStringLiteral("Articoli: Descrizione 300 Codice 180 Codice Fornitore 130 Ubicazione 130"),
                           QStringLiteral("Articoli: Codice Fornitore 180 Descrizione 300 Codice 130 Ubicazione 130"),
                           QStringLiteral("Articoli: Ubicazione 180 Descrizione 300 Codice 130 Codice Fornitore 130"),
                           QStringLiteral("Status: Codice 80 Descrizione 230"),
                           QStringLiteral("Gruppi: Codice 150 Descrizione 230")}))
        << liste.join(u'|').toStdString();
}

// Goes from the outside in: no folder set, a folder that doesn't exist, a folder without the
// package, and a package that can't be read. The first two stop the form from opening, the others
// only end the run.
TEST_F(MenuSearttrli, MissingTransferFolderOrPackage)
{
    Sessione_corrente().Area_ridotta.clear();
    menu->Clic_voce(QStringLiteral("SEARTTRLI"));
    pump();
    EXPECT_EQ(FM_SEARTTRLI, nullptr);
    EXPECT_EQ(testi(),
              QStringLiteral("ATTENZIONE ! Area per il trasferimento dei dati non inizializzata. Fine Lavoro"));
    // A path that is set but never created, which has its own message, distinct from that of an
    // empty setting.
    Sessione_corrente().Area_ridotta = trasferimento.filePath(QStringLiteral("manca"));
    menu->Clic_voce(QStringLiteral("SEARTAGLI"));
    pump();
    EXPECT_EQ(FM_SEARTAGLI, nullptr);
    // The record was not cleared after the first part, so only its end is compared.
    EXPECT_TRUE(testi().endsWith(
        QStringLiteral("ATTENZIONE ! Area per il trasferimento dei dati specificata ma inesistente. Fine Lavoro")));

    Sessione_corrente().Area_ridotta = trasferimento.path();
    menu->Clic_voce(QStringLiteral("SEARTAGLI"));
    pump();
    TFM_SEARTAGLI *g = FM_SEARTAGLI;
    ASSERT_NE(g, nullptr);
    servizi.prompts.calls.clear();
    // One answer is enough: this test sets up no site, and the question about the web does not
    // come up.
    servizi.prompts.answers = {ui::IDYES};
    g->TB_CONF->click();
    pump();
    EXPECT_EQ(testi(), QStringLiteral("ATTENZIONE !\n\nAggiornamento LISTINI.\n\nConfermi ?|"
                                      "ATTENZIONE ! File listini.zip inesistente. Fine Lavoro"));
    // An archive of another shape: refused, nothing written.
    {
        // The block closes the file, and so writes it out, before the update reads it.
        QFile x(trasferimento.filePath(QStringLiteral("listini.zip")));
        ASSERT_TRUE(x.open(QIODevice::WriteOnly));
        x.write("non un archivio");
    }
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES};
    // The same form is used again after the failed run, which also shows that a missing package
    // leaves it ready for another try.
    g->TB_CONF->click();
    pump();
    EXPECT_TRUE(testi().contains(QStringLiteral("ATTENZIONE ! Archivio listini.zip non leggibile.")))
        << testi().toStdString();
}

// The receiving form holds its tables exclusive while it is open: another
// open of one of them keeps it from opening, and while it is open nobody
// else can open them.
TEST_F(MenuSearttrli, TheReceivingFormHoldsItsTablesExclusive)
{
    {
        Tabella altro;
        // TAB_MAG is one of the tables the form needs, and an ordinary open elsewhere is enough to
        // refuse it. It is released at the end of the block, so the second attempt can succeed.
        apriTabella(altro, QStringLiteral("TAB_MAG"));
        // The retry offered on a table in use is given up.
        servizi.prompts.calls.clear();
        servizi.prompts.answers = {ui::IDCANCEL};
        menu->Clic_voce(QStringLiteral("SEARTAGLI"));
        pump();
        EXPECT_EQ(FM_SEARTAGLI, nullptr);
        // Exactly one message: the cancelled retry ends the opening, with no further question for
        // the tables that follow.
        EXPECT_EQ(servizi.prompts.calls.size(), 1u) << testi().toStdString();
    }
    servizi.prompts.calls.clear();
    menu->Clic_voce(QStringLiteral("SEARTAGLI"));
    pump();
    ASSERT_NE(FM_SEARTAGLI, nullptr);
    EXPECT_TRUE(servizi.prompts.calls.empty()) << testi().toStdString();
    // Only named here, not opened; the opening is tried by Apri_archivi below. Its refusal, with
    // the retry cancelled, shows that the form's hold also works against this same program.
    Tabella articoli(QStringLiteral("ARTICOLI")), catalogo(QStringLiteral("TABM2"));
    servizi.prompts.answers = {ui::IDCANCEL};
    EXPECT_FALSE(Apri_archivi(false, {&articoli}, {QStringLiteral("ARTICOLI")}, catalogo, true));
}

// A double click on the value of "Articoli nuovi": the designer, modal over
// the form, on the variation template with the variations as its lines;
// without a template file no designer. Either way the form is cleared and
// the variations emptied.
TEST_F(MenuSearttrli, DoubleClickOnTheNewArticlesOpensTheDesigner)
{
    const auto doppio_clic = [](QWidget *w) {
        // The event needs both positions: the one inside the widget and the same point on the
        // screen. It is sent directly, so a modal window opened by it runs before the call
        // returns.
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
        pump();
    };
    {
        // Lives as long as the block and supplies the template for this half only. The second half
        // opens the form again without it.
        const Modelli_prova modelli({QStringLiteral("Articoli - Report Aggiornamento Listini.RTM")});
        ASSERT_TRUE(modelli.copiati);
        menu->Clic_voce(QStringLiteral("SEARTAGLI"));
        pump();
        TFM_SEARTAGLI *g = FM_SEARTAGLI;
        ASSERT_NE(g, nullptr) << testi().toStdString();
        // Put in by hand because no update is run here: the designer needs at least one variation
        // to show.
        aggiungi(g->Variazioni(), {{"CODICE", "A1"}, {"DESC", "VITE M6"}, {"PREZZO_1", 90.0}, {"PREZZO_1V", 100.0}});
        // Must be in place before the double click, since the designer is modal and the click
        // doesn't return until it is closed. What the watcher saw is read afterwards.
        const auto visto = Guarda_disegnatore();
        doppio_clic(g->PN_D_ARTNEW);
        ASSERT_TRUE(visto->aperto);
        EXPECT_EQ(visto->genitore, g);
        EXPECT_TRUE(visto->campi.contains(QStringLiteral("PP_STAMPA.CODICE")));
        ASSERT_TRUE(visto->anteprima) << visto->errore.toStdString();
        // The article's description in the preview shows that the added row reached the template
        // as a line.
        EXPECT_FALSE(visto->pagine.find(QStringLiteral("VITE M6")).empty());
        EXPECT_EQ(g->Variazioni().RecCount(), 0);
        g->close();
        pump();
    }
    // The models' folder without the template.
    menu->Clic_voce(QStringLiteral("SEARTAGLI"));
    pump();
    TFM_SEARTAGLI *g = FM_SEARTAGLI;
    ASSERT_NE(g, nullptr) << testi().toStdString();
    aggiungi(g->Variazioni(), {{"CODICE", "A1"}, {"DESC", "VITE M6"}});
    // False means that no modal window appeared during the double click.
    EXPECT_FALSE(closeModalOf([&] { doppio_clic(g->PN_D_ARTNEW); }));
    // The variations are emptied even though no designer was shown. The form is left open here and
    // is closed by TearDown.
    EXPECT_EQ(g->Variazioni().RecCount(), 0);
}

} // namespace
