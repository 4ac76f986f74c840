// The invoice form's outputs driven as the user does: F11 refused while the
// "Email" page names no valid address, the customer's addresses on the
// page's buttons, an attachment added on " allegati " and stored with the
// e-invoice at F10, the PDF copy and the XML opened from the page, a stored
// attachment removed on the form deleted from disk only by the next save,
// the change of price list applied to the rows, and the series restore
// behind the administrator password.
#include "app_fixture.h"

#include "app/u_menu.h"
#include "documents/comune/griglia_righe.h"
#include "documents/vendite/u_gesfat.h"
#include "documents/vendite/u_gesfat_pagine.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/ganci.h"
#include "lib/interfaccia/finestre_condivise.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/fattura_registrazione.h"
#include "lists/lista_documenti.h"
#include "lists/u_listadocricevute.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "support/pannelli_stato.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/documenti/fattura_fixture.h"
#include "../lib/tabelle_prova.h"
#include "lib/archivi/sessione.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <filesystem>
#include <optional>

using namespace vorn;
using namespace vorn::test;

namespace {

// Each test gets a new data area, the tables opened a second time through e, and the invoice form
// opened from the menu as f. The tests act on f and then read the result through e or from disk,
// so what they check is what was stored and not what the form shows. Texts of message boxes gather
// in servizi.prompts and their replies are queued there before the action that needs them.
class PagineGesfat : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> menu;
    std::unique_ptr<Dati_fattura> e;
    std::unique_ptr<Dati_conferma> c;
    // The print hook found by SetUp, kept so that TearDown can put it back.
    report::Report::DeviceHook stampa;
    // Null until the menu has opened the form. A test that makes the form close must set it to
    // null again, because TearDown closes whatever it still points to.
    TFM_GESFAT *f = nullptr;
    std::optional<Impostazioni_password> m_password; // as it was before password_amministratore

    void SetUp() override
    {
        AppFixture::SetUp();
        menu = std::make_unique<TFM_MENU>();
        menu->Mostra();
        // The session is pointed at the test's own year and company folders before the form is
        // opened, so that form and test work on the same tables.
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
        e = std::make_unique<Dati_fattura>();
        // Built on the tables of e, which must therefore outlive it; TearDown drops the two in the
        // opposite order.
        c = std::make_unique<Dati_conferma>(*e);
        modifica(e->causali, e->fattura, {{"TIPOCAU", QStringLiteral("TD01")}});
        e->causali.Unlock(0);
        // A1 gets a second price here, the 8.00 that the price list test expects after it has
        // changed to list 2.
        modifica(e->articoli, 1, {{"PREZZO_2", 8.0}});
        e->articoli.Unlock(0);
        modifica(c->ditta, 1, {{"DI_PDFXML", QStringLiteral("S")}});
        c->ditta.Unlock(0);
        // The F10 print takes its template from this file in the common folder.
        // ThePrintNamesThePaymentAndTheJobOfTheForm writes the file again with a template of its
        // own.
        QFile ini(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("FATTURA.ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write(QStringLiteral("[Modello]\r\nModulo=%1/models/FATTURA_CLIENTE.rtm\r\nDevice=0\r\nDialogo=1\r\n")
                      .arg(QStringLiteral(VORN_SOURCE_DIR))
                      .toUtf8());
        // Closing flushes the text to disk, which has to happen before the form comes to read it.
        ini.close();
        // PDF copies, XML files and attachments land under the year folder of the test area, where
        // the tests look for them.
        Sessione_corrente().Area_xmlpdf = q(area->anno() / "XMLPDF");
        QDir().mkpath(Sessione_corrente().Area_xmlpdf);
        // The value carries the prefix "P.IVA ", while the folder and file names expected later
        // hold the digits alone: "/01987654322/2025/PDF/" and "IT01987654322_".
        Sessione_corrente().Partita_iva_ditta = QStringLiteral("P.IVA 01987654322");
        Sessione_corrente().Data_nuovo_tracciato_xml.clear();
        // setDeviceHook returns the hook that was in force before. The one put in here answers
        // true and sends nothing to a printer, so F10 goes through on a machine that has none.
        stampa = report::Report::setDeviceHook(
            [](report::Report &, const report::PageList &, const QString &) { return true; });
        menu->Clic_voce(QStringLiteral("gesfat"));
        f = FM_GESFAT;
        // A fatal failure in SetUp skips the test body but still runs TearDown, which is why
        // TearDown tests f before it uses it.
        ASSERT_NE(f, nullptr);
        showActive(f);
    }
    void TearDown() override
    {
        // The form goes first, while the tables, the hook and the session values it may use are
        // still in place. Its exit question is switched off, since no reply is queued for it, and
        // pump lets the pending events of the closing run.
        if (f) {
            f->Domanda_uscita_attiva = false;
            f->close();
            pump();
        }
        report::Report::setDeviceHook(stampa);
        // Filled only if the test called password_amministratore; otherwise the shared password
        // settings were not touched.
        if (m_password)
            Impostazioni_password_correnti() = *m_password;
        Sessione_corrente().Area_xmlpdf.clear();
        Sessione_corrente().Partita_iva_ditta.clear();
        // c before e, because c was built on it.
        c.reset();
        e.reset();
        menu.reset();
        AppFixture::TearDown();
    }
    // Enters a value as the user does: focus, typing, then Return so that the form takes the
    // value. Only a line edit is emptied first; any other widget gets the keys on top of what it
    // holds. The closing pump lets queued focus moves happen before the next step.
    void campo(QWidget *w, const QString &testo)
    {
        focusOn(w);
        if (auto *le = qobject_cast<QLineEdit *>(w))
            le->clear();
        type(w, testo);
        press(w, Qt::Key_Return);
        pump();
    }
    // Writes one cell through the grid's model, without the keyboard. Grid columns are named after
    // the grid and the field, so "QTA" is looked up as "DBG_FATQTA". The result tells whether the
    // model took the value.
    bool cella(int riga, const char *colonna, const QString &valore)
    {
        QAbstractItemModel *m = f->DBG_FAT->model();
        const int k = f->DBG_FAT->columnByName(QStringLiteral("DBG_FAT") + QString::fromLatin1(colonna));
        const bool ok = m->setData(m->index(riga, k), valore, Qt::EditRole);
        pump();
        return ok;
    }
    // 4 x A1 for customer 1/7, cash: 9.50 less 5 %.
    void fattura()
    {
        // The date is set straight on the widget, the other header fields are typed. The customer
        // code is in two parts, 1 and 7.
        f->ME_DATA->setDate(QDate(2025, 3, 10));
        campo(f->AE_CODCAUSA, QString::number(e->fattura));
        campo(f->AE_MMCC, QStringLiteral("1"));
        campo(f->AE_SSSS, QStringLiteral("7"));
        campo(f->AE_PAGAMENTO, QString::number(e->contanti));
        press(f->AE_SCONTO1, Qt::Key_F9);
        // A failed ASSERT ends this helper and not the test that called it, so the caller goes on
        // with its next line.
        ASSERT_TRUE(f->Nel_corpo());
        f->DBG_FAT->setFocus();
        // Return on the grid comes first so that row 0 is there for the two cells written next.
        press(f->DBG_FAT, Qt::Key_Return);
        pump();
        // The article goes in before the quantity; the price that prezzo() reads afterwards comes
        // with it.
        ASSERT_TRUE(cella(0, "ARTICOLO", QStringLiteral("A1")));
        ASSERT_TRUE(cella(0, "QTA", QStringLiteral("4")));
    }
    // Reads the price from the form's working buffer, so it sees changes that are not saved yet.
    // It leaves the buffer standing on its first record.
    double prezzo()
    {
        Tabella &b = f->Documento().Buffer();
        b.Go(1);
        return b.GetDouble("PREZZO");
    }
    // The administrator's password "INIZIALE" in force until the test ends.
    void password_amministratore()
    {
        Impostazioni_password &psw = Impostazioni_password_correnti();
        // Saved once only: a second call in the same test must not replace the saved settings with
        // "INIZIALE".
        if (!m_password)
            m_password = psw;
        psw.cartellaProgramma = area->home;
        psw.passwordAmministratoreIniziale = QStringLiteral("INIZIALE");
    }
    // Typed into the next password box.
    static void digita_password()
    {
        // The step is queued and runs when the password box opens. It must be called before the
        // action that opens the box, because a modal box does not return until it is closed.
        driveModal({[](QWidget *m) {
            auto *w = child<QLineEdit>(m, "ED_PSW");
            w->setFocus();
            type(w, QStringLiteral("INIZIALE"));
            press(w, Qt::Key_Return);
        }});
    }
    // Puts a small file in the year folder and returns its path. The local QFile closes when the
    // function returns, so the text is on disk by the time the form reads it.
    QString file(const char *nome, const QByteArray &testo)
    {
        const QString p = q(area->anno() / nome);
        QFile x(p);
        x.open(QIODevice::WriteOnly);
        x.write(testo);
        return p;
    }
};

} // namespace

// One invoice is followed from refusal to save, reload, second save and deletion. The stages lean
// on each other: record 1, the PDF path, the archived path and the five letters of the XML name
// found early on are used down to the end, so a stage cannot be moved or taken out alone.
TEST_F(PagineGesfat, AttachmentsAndDocumentFilesFollowTheSaves)
{
    Pagine_file_fattura &p = f->File_documento();
    fattura();
    press(f->DBG_FAT, Qt::Key_F9);
    pump();
    // F11 with no address chosen: refused, nothing saved; the checks
    // began on the " dati documento " page.
    f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_ALTR"));
    press(f->AE_SCONTO1, Qt::Key_F11);
    pump();
    EXPECT_TRUE(servizi.prompts.texts().contains(QStringLiteral("ATTENZIONE !\n\nEmail non specificata o non "
                                                                "selezionata.")))
        << servizi.prompts.texts().join(u'|').toStdString();
    // Another page was brought forward just before the key, so finding this one in front shows
    // that F11 itself moved there.
    EXPECT_EQ(f->dxTE_DOCUMENTO->currentPage()->objectName(), QStringLiteral("dxTE_DATI"));
    // e->fatture is another opening of the table the form writes to; Refresh brings its record
    // count up to date before it is compared.
    e->fatture.Refresh();
    EXPECT_EQ(e->fatture.RecCount(), 0u);
    p.Email.CY_EMA_1->setChecked(true);
    // The address has no domain after the "@". With the first address ticked the message changes
    // from "none chosen" to "n° 1 errata", the index 0 here being told to the user as 1.
    p.Email.ED_EMAIL[0]->setText(QStringLiteral("amministrazione@"));
    press(f->AE_SCONTO1, Qt::Key_F11);
    pump();
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE !\n\nEmail n° 1 errata."));
    EXPECT_EQ(f->PC_DOCUMENTO->currentPage(), p.Email.TS_EMAIL);
    e->fatture.Refresh();
    EXPECT_EQ(e->fatture.RecCount(), 0u);
    // The mail is checked after the header: a stamp duty without its
    // amount is told first.
    f->CB_BOLLO_VIR->setCurrentIndex(1);
    // Two errors stand at once now, the stamp duty without its amount and the incomplete address
    // still ticked. The last message therefore shows which check comes first.
    press(f->AE_SCONTO1, Qt::Key_F11);
    pump();
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE !\n\nBOLLO VIRTUALE\n\nDati incongruenti."));
    f->CB_BOLLO_VIR->setCurrentIndex(0);
    // The incomplete address stays in its field. With the tick off it no longer counts, and the
    // F10 below is expected to run without a message.
    p.Email.CY_EMA_1->setChecked(false);

    // " Aggiungi": too long a name is refused, a good one listed.
    servizi.files.answers = {file("un nome di allegato davvero troppo lungo.pdfx", "x"),
                             file("capitolato di fornitura 2025.pdf", "%PDF capitolato")};
    // The first queued file has 40 characters before the dot, one more than the 39 allowed, while
    // "pdfx" has 4. It is refused for its name. The second has 28 and is accepted by the next
    // click.
    p.TB_AGGALL->click();
    EXPECT_EQ(servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare file con il nome superiore a 39 "
                             "caratteri\noppure l'estensione superiore a 4 caratteri."));
    p.TB_AGGALL->click();
    ASSERT_EQ(p.DTL_ALL->topLevelItemCount(), 1);
    EXPECT_EQ(p.DTL_ALL->topLevelItem(0)->text(0), QStringLiteral("capitolato di fornitura 2025.pdf"));
    // isHidden asks whether the button itself was hidden. isVisible would also be false just
    // because its page is not in front, and would prove nothing here.
    EXPECT_TRUE(p.TB_ALLPDF->isHidden());

    // F10: saved, printed to its PDF copy, the attachment stored and embedded;
    // the hourglass while it runs, the arrow after.
    servizi.prompts.calls.clear();
    // One entry for each call of the print hook, so the comparison below checks two things: the
    // hourglass was up, and the hook was called exactly once.
    std::vector<Qt::CursorShape> cursori;
    auto prima = report::Report::setDeviceHook([&](report::Report &, const report::PageList &, const QString &) {
        const QCursor *c = QApplication::overrideCursor();
        cursori.push_back(c ? c->shape() : Qt::ArrowCursor);
        return true;
    });
    press(f->AE_SCONTO1, Qt::Key_F10);
    pump();
    // The temporary hook refers to locals of this test and must be gone before they are.
    report::Report::setDeviceHook(prima);
    EXPECT_EQ(cursori, std::vector<Qt::CursorShape>{Qt::WaitCursor});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    e->fatture.Refresh();
    ASSERT_EQ(e->fatture.RecCount(), 1u) << servizi.prompts.texts().join(u'|').toStdString();
    const QString cartella_pdf = Cartella_documenti(QDate(2025, 3, 10), QStringLiteral("FATTURE"), true);
    EXPECT_TRUE(cartella_pdf.contains(QStringLiteral("/01987654322/2025/PDF/FATTURE/Marzo")));
    const QString pdf = cartella_pdf + QStringLiteral("/25_000121_01_fattura.PDF");
    // The hook above writes no file, yet the PDF copy has to be there: it does not depend on what
    // the hook does.
    EXPECT_TRUE(QFile::exists(pdf));
    const QString allegati = Cartella_documenti_xml(QDate(2025, 3, 10), true) + QStringLiteral("/ALLEGATI");
    // The stored attachment gets the same "25_000121_01_" prefix as the PDF copy in front of its
    // own name, which ties it to this invoice.
    const QString archiviato = allegati + QStringLiteral("/25_000121_01_capitolato di fornitura 2025.pdf");
    EXPECT_TRUE(QFile::exists(archiviato));
    e->fatture.Go(1);
    // The first five characters of the field end up in the XML file's name. The size is asserted
    // because the name checks below would otherwise be made with a shorter text.
    const QString sigla = e->fatture.GetTrimString("FILE_PA").left(5);
    ASSERT_EQ(sigla.size(), 5);
    EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << servizi.prompts.texts().join(u'|').toStdString();

    // Loaded again: the stored attachment listed, the copies opened.
    ASSERT_TRUE(f->Carica_dati(1));
    ASSERT_EQ(p.DTL_ALL->topLevelItemCount(), 1);
    EXPECT_EQ(p.DTL_ALL->topLevelItem(0)->text(0), QStringLiteral("capitolato di fornitura 2025.pdf"));
    // The last column holds the path in the archive. For a file that has been chosen but not saved
    // it is empty, as AnAttachmentIsListedUnderItsNameInLowerCase shows.
    EXPECT_EQ(p.DTL_ALL->topLevelItem(0)->text(3), archiviato);
    EXPECT_FALSE(p.TB_ALLPDF->isHidden());
    EXPECT_FALSE(p.TB_ALLXML->isHidden());
    servizi.desktop.opened.clear();
    QStringList browser;
    // Takes the place of the browser and notes each address, with the flag added as text:
    // "|fattura" when the invoice style is asked for, "|web" when it is not.
    Ganci_lib().browser = [&](const QString &a, bool stili) {
        browser << a + (stili ? QStringLiteral("|fattura") : QStringLiteral("|web"));
    };
    // Of these four clicks two reach the desktop service and two the browser hook. Both lists keep
    // the order of the clicks, and the checks below go by position.
    p.TB_ALLPDF->click();
    p.TB_ALLXML->click();
    p.TB_PDF->click();
    p.TB_VERXML->click();
    EXPECT_EQ(servizi.desktop.opened,
              (QStringList{QStringLiteral("file:") + pdf, QStringLiteral("folder:") + cartella_pdf}));
    ASSERT_EQ(browser.size(), 2);
    EXPECT_TRUE(browser[0].endsWith(QStringLiteral("/IT01987654322_") + sigla + QStringLiteral(".xml|fattura")))
        << browser[0].toStdString();
    EXPECT_TRUE(browser[1].startsWith(QStringLiteral("https://"))) << browser[1].toStdString();
    EXPECT_TRUE(browser[1].endsWith(QStringLiteral("|web")));

    // " Elimina" on the stored row: the file stays until the save.
    p.DTL_ALL->setCurrentItem(p.DTL_ALL->topLevelItem(0));
    p.TB_ELIALL->click();
    EXPECT_EQ(p.DTL_ALL->topLevelItemCount(), 0);
    // Taking the row off the list only marks the intention; leaving the form without saving would
    // still find the file on disk.
    EXPECT_TRUE(QFile::exists(archiviato));
    servizi.prompts.answers = {7}; // no reprint on paper
    press(f->AE_SCONTO1, Qt::Key_F10);
    pump();
    EXPECT_FALSE(QFile::exists(archiviato)) << servizi.prompts.texts().join(u'|').toStdString();
    // After a save the form no longer has an invoice loaded, so it must be loaded again before the
    // next steps.
    EXPECT_FALSE(f->Caricato);

    // Without an invoice loaded the document buttons are hidden.
    EXPECT_TRUE(p.TB_ALLPDF->isHidden());
    ASSERT_TRUE(f->Carica_dati(1));
    servizi.prompts.calls.clear();
    // The copy is removed behind the form's back. The button is still offered, and the missing
    // file is noticed at the click.
    QFile::remove(pdf);
    p.TB_ALLPDF->click();
    EXPECT_EQ(servizi.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE !\n\nDocumento PDF inesistente.")});

    // F3: the invoice goes with its e-invoice file and its stored attachments.
    {
        // The second save deleted the attachment. Writing the file back under its archived name is
        // enough for Carica_dati to list it again, as the count below shows.
        QFile a(archiviato);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write("%PDF capitolato");
    }
    const QString xml = Cartella_documenti_xml(QDate(2025, 3, 10), true) + QStringLiteral("/IT01987654322_") + sigla +
                        QStringLiteral(".xml");
    // Checked before F3, so that its absence afterwards is the work of the deletion.
    ASSERT_TRUE(QFile::exists(xml));
    ASSERT_TRUE(f->Carica_dati(1));
    ASSERT_EQ(p.DTL_ALL->topLevelItemCount(), 1);
    servizi.prompts.calls.clear();
    // 6 is the reply Yes and 7 the reply No, the usual values of IDYES and IDNO.
    servizi.prompts.answers = {6};
    press(f->AE_SCONTO1, Qt::Key_F3);
    pump();
    EXPECT_EQ(servizi.prompts.texts().join(u'|'),
              QStringLiteral("ATTENZIONE !\n\nEliminazione Documento\n\nConfermi ?"));
    e->fatture.Refresh();
    e->fatture.Go(1);
    // Deleting marks the record and leaves it in the table, which is why Go(1) can still reach it.
    EXPECT_TRUE(e->fatture.IsDeleted());
    EXPECT_FALSE(QFile::exists(xml));
    EXPECT_FALSE(QFile::exists(archiviato));
}

// A chosen file is listed under its name in lower case, read from where it
// stands; the same name in other letters is not listed twice.
// A header page brought forward by its tab gives its first field the
// focus.
TEST_F(PagineGesfat, AHeaderPageGivesItsFirstFieldTheFocus)
{
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e->fattura));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    ui::PageControl *p = f->dxTE_DOCUMENTO;
    auto scheda = [p](const char *pagina) {
        const int i = p->pageIndex(QString::fromLatin1(pagina));
        ASSERT_GE(i, 0);
        // A real click in the middle of the tab, since the focus rule under test is about a page
        // the user brings forward.
        windowClick(p->tabBar(), p->tabBar()->tabRect(i).center());
        pump();
        EXPECT_EQ(p->currentPageName(), QString::fromLatin1(pagina));
    };
    // Page, its title and the field expected to get the focus. No page follows itself in the list,
    // so from the second entry on each click is a true change of page.
    const struct
    {
        const char *pagina, *titolo;
        QWidget *campo;
    } casi[] = {{"dxTE_ALTR", " altri dati ", f->ED_NOTECAU1},
                {"dxTE_VETT", " vettore, ritiro e trasporto ", f->AE_CODVET},
                {"dxTE_DATI", " dati documento ", f->ED_RIFBOLLE},
                {"dxTE_DEST", " destinatario ", f->ED_DESTINATAR}};
    for (const auto &k : casi) {
        SCOPED_TRACE(k.pagina);
        scheda(k.pagina);
        EXPECT_EQ(p->tabText(p->currentIndex()), QString::fromLatin1(k.titolo));
        EXPECT_EQ(QApplication::focusWidget(), k.campo);
    }
}

// The pages of the form give their first field the focus: the header
// ED_SIGLA, the mail page its first address.
TEST_F(PagineGesfat, APageOfTheFormGivesItsFirstFieldTheFocus)
{
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e->fattura));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    ui::PageControl *p = f->PC_DOCUMENTO;
    auto scheda = [p](QWidget *pagina) {
        const int i = p->indexOf(pagina);
        ASSERT_GE(i, 0);
        windowClick(p->tabBar(), p->tabBar()->tabRect(i).center());
        pump();
        EXPECT_EQ(p->currentWidget(), pagina);
    };
    // The mail page first, so that the click on the header tab afterwards changes the page as
    // well.
    scheda(f->Email.TS_EMAIL);
    EXPECT_EQ(QApplication::focusWidget(), f->Email.ED_EMAIL[0]);
    scheda(f->TS_DATI);
    EXPECT_EQ(QApplication::focusWidget(), f->ED_SIGLA);
}

// A change away from the lines refused (the editor open): the focus that
// leaves the lines page comes back to the grid until a change is made.
TEST_F(PagineGesfat, ARefusedPageChangeKeepsTheFocusOnTheLines)
{
    fattura();
    ui::PageControl &pc = *f->PC_DOCUMENTO;
    const int testata = pc.indexOf(f->TS_DATI);
    focusOn(f->DBG_FAT);
    f->DBG_FAT->goToRow(0, f->DBG_FAT->columnByName(QStringLiteral("DBG_FATQTA")));
    press(f->DBG_FAT, Qt::Key_Space);
    ASSERT_TRUE(f->DBG_FAT->editorOpen());
    // With a cell editor open userChange must answer false and leave the page as it is.
    EXPECT_FALSE(pc.userChange(testata));
    // Sent to the widget that has the focus, which is the open editor and not the grid.
    press(QApplication::focusWidget(), Qt::Key_Escape);
    pump();
    ASSERT_FALSE(f->DBG_FAT->editorOpen());
    focusOn(f->DBG_FAT);
    // The focus is given to the page control the way a mouse click on it would. The editor is
    // closed by now, so the return to the grid comes from the earlier refusal, which is still
    // remembered.
    pc.setFocus(Qt::MouseFocusReason);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f->DBG_FAT);

    // Two accepted changes, away and back. They end the effect of the refusal, and the same steps
    // as above now leave the focus off the grid.
    ASSERT_TRUE(pc.userChange(testata));
    ASSERT_TRUE(pc.userChange(pc.indexOf(f->TS_CORPO)));
    focusOn(f->DBG_FAT);
    pc.setFocus(Qt::MouseFocusReason);
    pump();
    EXPECT_NE(QApplication::focusWidget(), f->DBG_FAT);
}

// Enter runs over the carrier page to its pick-up, the last fields, and
// from the pick-up time on to " altri dati ".
// The header's pages in their order.
TEST_F(PagineGesfat, TheHeaderPagesComeInTheirOrder)
{
    ui::PageControl *d = f->PC_DOCUMENTO;
    EXPECT_EQ(d->tabText(d->indexOf(f->TS_DATI)), QStringLiteral("Dati documento"));
    EXPECT_EQ(d->tabText(d->indexOf(f->TS_CORPO)), QStringLiteral("Dettaglio documento"));
    ui::PageControl *p = f->dxTE_DOCUMENTO;
    QStringList nomi;
    for (int i = 0; i < p->count(); ++i)
        nomi << p->widget(i)->objectName();
    // The whole list is compared by object name, so a page added, removed or moved in the form
    // needs a change here too. Enter and the page checks move along these pages by the same names.
    EXPECT_EQ(nomi, (QStringList{QStringLiteral("dxTE_DATI"), QStringLiteral("dxTE_VETT"), QStringLiteral("dxTE_DEST"),
                                 QStringLiteral("dxTE_ALTR"), QStringLiteral("dxTE_RITENUTA"),
                                 QStringLiteral("dxTE_SCONTRINO"), QStringLiteral("dxTE_ALLE")}));
    EXPECT_EQ(p->tabText(p->pageIndex(QStringLiteral("dxTE_VETT"))), QStringLiteral(" vettore, ritiro e trasporto "));
}

TEST_F(PagineGesfat, EnterRunsTheCarrierPageToItsPickUp)
{
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e->fattura));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_VETT"));
    pump();
    // The run starts in the middle of the page. Return must then lead from packages to weight, to
    // the pick-up date, to the pick-up time, and from there off the page. Events are pumped after
    // each key so that the focus has settled before it is read.
    f->AE_COLLI->setFocus();
    press(f->AE_COLLI, Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f->AE_PESO);
    press(f->AE_PESO, Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f->ME_DATARITIRO);
    press(f->ME_DATARITIRO, Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f->ED_ORARITIRO);
    press(f->ED_ORARITIRO, Qt::Key_Return);
    pump();
    EXPECT_EQ(f->dxTE_DOCUMENTO->currentPageName(), QStringLiteral("dxTE_ALTR"));
    EXPECT_EQ(QApplication::focusWidget(), f->ED_NOTECAU1);
}

TEST_F(PagineGesfat, AnAttachmentIsListedUnderItsNameInLowerCase)
{
    Pagine_file_fattura &p = f->File_documento();
    const QString scelto = file("Capitolato Fornitura.PDF", "%PDF capitolato");
    // Both names become "capitolato fornitura.pdf" in lower case, so the second choice counts as
    // the one already listed.
    servizi.files.answers = {scelto, file("CAPITOLATO fornitura.pdf", "%PDF altro")};
    p.TB_AGGALL->click();
    ASSERT_EQ(p.DTL_ALL->topLevelItemCount(), 1);
    const QTreeWidgetItem *r = p.DTL_ALL->topLevelItem(0);
    EXPECT_EQ(r->text(0), QStringLiteral("capitolato fornitura.pdf"));
    EXPECT_EQ(r->text(1), QFileInfo(scelto).absolutePath());
    // The listed name is in lower case, but this path keeps the letters of the file on disk. It is
    // the one to read from, and on a case-sensitive file system a lower-case path would not be
    // found.
    EXPECT_EQ(r->text(2), QFileInfo(scelto).absoluteFilePath());
    EXPECT_TRUE(r->text(3).isEmpty());
    p.TB_AGGALL->click();
    EXPECT_EQ(p.DTL_ALL->topLevelItemCount(), 1);
    // The repeated name is passed over in silence, with no message.
    EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << servizi.prompts.texts().join(u'|').toStdString();
}

TEST_F(PagineGesfat, PriceListChangeRepricesTheRows)
{
    Pagine_file_fattura &p = f->File_documento();
    fattura();
    EXPECT_DOUBLE_EQ(prezzo(), 9.5);
    // A description of the user's own stays through the new prices.
    ASSERT_TRUE(cella(0, "DESC", QStringLiteral("Vite a richiesta")));
    press(f->DBG_FAT, Qt::Key_F9);
    pump();
    // List 2 (8.00 for A1): asked, then the row repriced.
    servizi.prompts.answers = {6};
    f->CB_LISTINO->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand.
    emit f->CB_LISTINO->activated(1);
    pump();
    const QStringList t = servizi.prompts.texts();
    // The check below reads the text before the last, so there must be at least two.
    ASSERT_GE(t.size(), 2);
    EXPECT_EQ(t[t.size() - 2],
              QStringLiteral("ATTENZIONE !\n\nVARIAZIONE LISTINO.\n\nN° LISTINO PRECEDENTE : 1\nN° LISTINO "
                             "SELEZIONATO : 2\n\nSI VOGLIONO RICALCOLARE I PREZZI E LE % DI SCONTO E PROVVIGIONE "
                             "?\n\nNB.\nI VALORI IMPOSTATI SU ARTICOLI DA ORDINE NON SARANNO MODIFICATI."));
    EXPECT_EQ(t.last(), QStringLiteral("ATTENZIONE !\n\nVariato solo un ARTICOLO."));
    // 8 is the PREZZO_2 given to A1 in SetUp. The description typed by hand has to survive the
    // same recalculation.
    EXPECT_DOUBLE_EQ(prezzo(), 8);
    Tabella &b = f->Documento().Buffer();
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("Vite a richiesta"));
    // This holds the index in the box and not the number of the list: 1 stands for the list the
    // message calls 2.
    EXPECT_EQ(p.Listino_precedente, 1);
    // The same list again: nothing asked.
    const size_t n = servizi.prompts.calls.size();
    emit f->CB_LISTINO->activated(1);
    pump();
    EXPECT_EQ(servizi.prompts.calls.size(), n);
    // Back to list 1 refused: prices stay, the choice is remembered.
    servizi.prompts.answers = {7};
    f->CB_LISTINO->setCurrentIndex(0);
    emit f->CB_LISTINO->activated(0);
    pump();
    EXPECT_DOUBLE_EQ(prezzo(), 8);
    // After the refusal the index is 0, list 1, while the price is still the 8 of list 2. The form
    // remembers the last choice and not the list the prices came from, so choosing list 1 again
    // would not raise the question.
    EXPECT_EQ(p.Listino_precedente, 0);
}

TEST_F(PagineGesfat, SeriesRestoreAsksTheAdministratorAndSkipsSentInvoices)
{
    password_amministratore();
    // Two stored invoices of the causal, whose series is now "B"; the second
    // was sent to the exchange system.
    const uint32_t aperta = e->salva_fattura(50, QDate(2025, 2, 1), e->fattura, "F", 1, {});
    const uint32_t inviata = e->salva_fattura(51, QDate(2025, 2, 2), e->fattura, "F", 1, {});
    // The mark that makes the restore pass over this invoice. The other one differs in number and
    // date but has no such mark.
    modifica(e->fatture, inviata, {{"INVIATA", 1}});
    e->fatture.Unlock(0);
    // Written in lower case on purpose: the series is expected on the invoice as "B".
    modifica(e->causali, e->fattura, {{"SEZIONALE", QStringLiteral("b")}});
    e->causali.Unlock(0);
    Pagine_file_fattura &p = f->File_documento();
    ASSERT_NE(p.Panel55, nullptr);

    // The password refused: nothing changes.
    servizi.prompts.answers = {6};
    // Queued before the call that opens the password box; Escape closes it without a password.
    driveModal({[](QWidget *m) { press(child<QLineEdit>(m, "ED_PSW"), Qt::Key_Escape); }});
    p.Panel55DblClick();
    e->fatture.Refresh();
    e->fatture.Go(aperta);
    EXPECT_EQ(e->fatture.GetTrimString("SEZIONALE"), QString());

    // The records counted under the hourglass; the arrow back for the
    // closing message.
    Pannelli_sezionali pannelli;
    // The progress texts replace one another while the work runs, so a filter on the status bar
    // collects them as they appear.
    f->SB_INFO->installEventFilter(&pannelli);
    // Starts as true so that the check below fails if the closing message is never shown.
    bool attesa_al_messaggio = true;
    servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text.startsWith(QStringLiteral("Operazione completata.")))
            attesa_al_messaggio = QApplication::overrideCursor() != nullptr;
    };
    servizi.prompts.answers = {6};
    digita_password();
    p.Panel55DblClick();
    // The callback and the filter both refer to locals of this test and are taken off as soon as
    // the run is over.
    servizi.prompts.onCall = nullptr;
    f->SB_INFO->removeEventFilter(&pannelli);
    EXPECT_TRUE(servizi.prompts.texts().last().startsWith(QStringLiteral("Operazione completata.")))
        << servizi.prompts.texts().join(u'|').toStdString();
    // Both invoices are counted, "2 di 2", although only one of them is changed: the sent one is
    // passed over and not left out of the count.
    EXPECT_TRUE(pannelli.stati.contains(QStringLiteral(" Aggiornamento record n° 2 di 2| Attendere ... [clessidra]")))
        << pannelli.stati.join(u'#').toStdString();
    EXPECT_FALSE(attesa_al_messaggio);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    e->fatture.Refresh();
    e->fatture.Go(aperta);
    EXPECT_EQ(e->fatture.GetTrimString("SEZIONALE"), QStringLiteral("B"));
    e->fatture.Go(inviata);
    EXPECT_EQ(e->fatture.GetTrimString("SEZIONALE"), QString());
}

// A double click on the e-invoice reference of a stored invoice frees it,
// behind the administrator password and the question: the reference, the
// sent mark, the package and its date go, and the invoice is shown again.
TEST_F(PagineGesfat, TheEInvoiceReferenceIsFreedBehindThePassword)
{
    password_amministratore();
    const uint32_t r = e->salva_fattura(50, QDate(2025, 2, 1), e->fattura, "F", 1, {});
    // The four fields that the freeing has to reset, filled as for an invoice already sent.
    modifica(e->fatture, r,
             {{"FILE_PA", QStringLiteral("0000K")},
              {"INVIATA", QStringLiteral("1")},
              {"SIGLAZIP", QStringLiteral("IT01987654322_0001.zip")},
              {"DATAINV", QDate(2025, 2, 3)}});
    e->fatture.Unlock(0);
    // The double click is built by hand and delivered straight to the label. The point (2, 2) lies
    // near its corner, and the position on the screen is worked out from it.
    const auto doppio_clic = [this] {
        const QPointF p(2, 2);
        QMouseEvent ev(QEvent::MouseButtonDblClick, p, f->PN_D_FILE_PA->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
        QApplication::sendEvent(f->PN_D_FILE_PA, &ev);
        pump();
    };
    ASSERT_TRUE(f->Carica_dati(r));
    EXPECT_EQ(f->PN_D_FILE_PA->text(), QStringLiteral("0000K"));

    // "Annulla": nothing changes.
    servizi.prompts.calls.clear();
    // This question has captions of its own, and its replies are the positions of the buttons: 1
    // resets the reference, 2 is "Annulla".
    servizi.prompts.answers = {2};
    digita_password();
    doppio_clic();
    // One call in all: the password box is answered by the queued step and is not counted among
    // the prompts.
    ASSERT_EQ(servizi.prompts.calls.size(), 1u) << servizi.prompts.texts().join(u'|').toStdString();
    // A reference into the list of calls, to be read before another prompt is added to that list.
    const ui::PromptCall &domanda = servizi.prompts.calls.front();
    EXPECT_EQ(domanda.caption, QStringLiteral(" Documento "));
    EXPECT_EQ(domanda.captions, (QStringList{QStringLiteral("Azzera la Sigla XML"), QStringLiteral("Annulla")}));
    EXPECT_EQ(domanda.text,
              QStringLiteral("ATTENZIONE !\n\nCODICE IDENTIFICATIVO XML GIA' ASSEGNATO: 0000K\n\nE' POSSIBILE AZZERARE "
                             "UNA SIGLA ED ASSEGNARNE UNA NUOVA\nNEI SEGUENTI CASI :\n\n  REINOLTRO DI UN DOCUMENTO "
                             "MODIFICATO, PRECEDENTEMENTE\n  SCARTATO DAL SISTEMA SDI\n\nCOSA FARE ?"));
    e->fatture.Refresh();
    e->fatture.Go(r);
    EXPECT_EQ(e->fatture.GetTrimString("FILE_PA"), QStringLiteral("0000K"));

    servizi.prompts.answers = {1};
    digita_password();
    doppio_clic();
    e->fatture.Refresh();
    e->fatture.Go(r);
    EXPECT_TRUE(e->fatture.GetTrimString("FILE_PA").isEmpty());
    // The sent mark goes back to "0" while the other three fields become empty.
    EXPECT_EQ(e->fatture.GetTrimString("INVIATA"), QStringLiteral("0"));
    EXPECT_TRUE(e->fatture.GetTrimString("SIGLAZIP").isEmpty());
    EXPECT_FALSE(e->fatture.GetDate("DATAINV").isValid());
    EXPECT_TRUE(f->Caricato);
    // The same record is loaded again after the change, now with an empty label.
    EXPECT_EQ(f->Documento().Record_fattura(), r);
    EXPECT_TRUE(f->PN_D_FILE_PA->text().isEmpty());
}

TEST_F(PagineGesfat, PickingListFromTheToolBar)
{
    ASSERT_TRUE(Modello_stampa(QStringLiteral("PRELFAT"), QStringLiteral("PRELFAT.rtm")));
    Pagine_file_fattura &p = f->File_documento();
    EXPECT_FALSE(p.TB_PRELIEVO->isVisible()); // without the option LISTA PRELIEVO
    // The option is set on the page object and F4 follows, after which the button must be there.
    p.Ordine_lista_prelievo = 2;
    press(f->ED_SIGLA, Qt::Key_F4);
    pump();
    ASSERT_TRUE(p.TB_PRELIEVO->isVisible());
    EXPECT_EQ(p.TB_PRELIEVO->text(), QStringLiteral(" Lista Prelievo"));
    EXPECT_EQ(p.BTR_INFOCLI->toolTip(), QStringLiteral("Visualizza le informazioni aggiuntive del cliente"));
    fattura();
    press(f->DBG_FAT, Qt::Key_F9);
    pump();
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    // Sorted, the form has its status and cursor back before the print.
    QString stato_in_stampa;
    bool attesa_in_stampa = true;
    // Declared ahead of the assignment so that the lambda can refer to it. setDeviceHook returns
    // the hook that stampe relies on, and the lambda passes the print on to it after taking its
    // notes. For this, stampe must exist first.
    report::Report::DeviceHook pdf;
    pdf = report::Report::setDeviceHook([&](report::Report &r, const report::PageList &pg, const QString &d) {
        stato_in_stampa = f->SB_INFO->panelText(0);
        attesa_in_stampa = QApplication::overrideCursor() != nullptr;
        return pdf(r, pg, d);
    });
    p.TB_PRELIEVO->click();
    pump();
    report::Report::setDeviceHook(pdf);
    EXPECT_FALSE(stato_in_stampa.contains(QStringLiteral("Ordinamento"))) << stato_in_stampa.toStdString();
    EXPECT_FALSE(attesa_in_stampa);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Also proves that a print took place; without one the empty status text would have passed the
    // check above.
    ASSERT_EQ(stampe.testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    const QString &t = stampe.testi[0];
    EXPECT_TRUE(t.contains(QStringLiteral("VITE 6X40"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("in ordine di Codice Articolo")));
    EXPECT_TRUE(t.contains(QStringLiteral("MARIO BIANCHI")));
    // The grid has its lines back.
    EXPECT_EQ(f->DBG_FAT->rowCount(), 1);
    EXPECT_EQ(f->SB_INFO->panelText(0).contains(QStringLiteral("Ordinamento")), false);
}

// The customer's information button shows the sheet of the chosen customer
// and gives the focus back to the customer's name.
TEST_F(PagineGesfat, CustomerInformationReturnsToTheCustomerName)
{
    Pagine_file_fattura &p = f->File_documento();
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e->fattura));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    // The focus is put elsewhere first, so that finding it on the customer's name at the end is
    // due to the button.
    focusOn(f->AE_PAGAMENTO);
    ASSERT_TRUE(p.BTR_INFOCLI->isVisible());
    ASSERT_TRUE(f->PN_CLIENTE->isEnabled());
    windowClick(p.BTR_INFOCLI);
    pump();
    EXPECT_TRUE(servizi.prompts.texts().last().contains(QStringLiteral("MARIO BIANCHI")))
        << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(QApplication::focusWidget(), f->ED_CLIENTE);
}

// The " scontrino " page: the fiscal receipt typed there goes with F10 into
// the invoice's extra data and comes back on the page when it is loaded; a
// receipt number that is not 8 digits is refused.
TEST_F(PagineGesfat, TheReceiptPageGoesWithTheSave)
{
    fattura();
    press(f->DBG_FAT, Qt::Key_F9);
    pump();
    ASSERT_NE(f->dxTE_SCONTRINO, nullptr);
    // Eleven characters, as the rule asks, but in lower case: the serial is expected back as
    // "72MU1234567". With it right, the refusal comes from the number, which has 4 digits and not
    // 8.
    f->ED_SC_MATRICO->setText(QStringLiteral("72mu1234567"));
    f->ED_SC_NUMERO->setText(QStringLiteral("1234"));
    f->ME_SC_DATA->setDate(QDate(2025, 3, 9));
    press(f->AE_SCONTO1, Qt::Key_F10);
    pump();
    e->fatture.Refresh();
    // The refusal comes before anything is written, so no invoice is left behind.
    EXPECT_EQ(e->fatture.RecCount(), 0u);
    EXPECT_TRUE(servizi.prompts.texts().contains(QStringLiteral(
        "ATTENZIONE !\n\nDATI PER LA SPECIFICA DELLO SCONTRINO FISCALE\n\nDati incompleti o errati.\n\nSi ricorda che "
        "la matricola deve essere di 11 caratteri\ne il numero di 8 (solo numeri)")))
        << servizi.prompts.texts().join(u'|').toStdString();
    f->ED_SC_NUMERO->setText(QStringLiteral("00001234"));
    press(f->AE_SCONTO1, Qt::Key_F10);
    pump();
    e->fatture.Refresh();
    ASSERT_EQ(e->fatture.RecCount(), 1u) << servizi.prompts.texts().join(u'|').toStdString();
    // The receipt goes to a table of its own kind, fatalt, with one record for the saved invoice.
    e->fatalt.Refresh();
    ASSERT_EQ(e->fatalt.RecCount(), 1u);
    e->fatalt.Go(1);
    EXPECT_EQ(e->fatalt.GetTrimString("SC_MATRICO"), QStringLiteral("72MU1234567"));
    EXPECT_EQ(e->fatalt.GetTrimString("SC_NUMERO"), QStringLiteral("00001234"));
    EXPECT_EQ(e->fatalt.GetDate("SC_DATA"), QDate(2025, 3, 9));
    ASSERT_TRUE(f->Carica_dati(1));
    EXPECT_EQ(f->ED_SC_MATRICO->text(), QStringLiteral("72MU1234567"));
    EXPECT_EQ(f->ED_SC_NUMERO->text(), QStringLiteral("00001234"));
    EXPECT_EQ(f->ME_SC_DATA->date(), QDate(2025, 3, 9));
}

// The receipt reference taken from the stored receipts: the list holds the
// receipts of the invoice's customer only (a cancelled one among them,
// refused when chosen), the one chosen gives number and date and the
// workstation's register its serial, and F10 stores the three. A number
// typed by hand that names no stored receipt is saved without a word.
TEST_F(PagineGesfat, TheReceiptReferenceComesFromAStoredReceipt)
{
    Tabella ricevute;
    apriTabella(ricevute, QStringLiteral("RICEVUTE"));
    // Stores one receipt; the customer is given in its two parts, and the last argument is the
    // state, 1 for a cancelled receipt.
    const auto ricevuta = [&](int numero, const QDate &data, int mmcc, int ssss, int stato) {
        return aggiungi(
            ricevute,
            {{"NUMERO", numero}, {"DATA", data}, {"CODCAUSA", 1}, {"MMCC", mmcc}, {"SSSS", ssss}, {"STATO", stato}});
    };
    const uint32_t annullata = ricevuta(40, QDate(2025, 3, 1), 1, 7, 1);
    ricevuta(41, QDate(2025, 3, 5), 1, 7, 0);
    ricevuta(42, QDate(2025, 3, 7), 1, 8, 0);
    // Closed before the form and the list come to use the same table.
    ricevute.Close();
    // The workstation settings of the program, where the section [ECR] names the serial of the
    // register.
    const QString controlli = QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI"));
    QDir().mkpath(controlli);
    QFile ini(QDir(controlli).filePath(QStringLiteral("M_GESMOV.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[ECR]\r\nMATRICOLA=72mu1234567\r\n");
    ini.close();
    // The search button reaches the list of receipts through this shared hook. It is emptied at
    // the end of the test because it outlives the form.
    Ganci_lib().liste_documenti[Lista_documenti::Ricevute] = Mostra_lista_ricevute;

    fattura();
    press(f->DBG_FAT, Qt::Key_F9);
    pump();
    auto *cerca = f->findChild<QAbstractButton *>(QStringLiteral("BTR_SC_NUMERO"));
    ASSERT_NE(cerca, nullptr);
    int righe = 0;
    // Opens the list and chooses a receipt; record 0 means the row on which the list opens. The
    // step is queued before the click, because the click does not return while the list is open.
    // The number of rows is read inside the step, while the list still exists.
    const auto scegli = [&](uint32_t record) {
        driveModal({[&, record](QWidget *m) {
            auto *l = dynamic_cast<Lista_documenti_base *>(m);
            ASSERT_NE(l, nullptr);
            righe = l->DBG_LIS->model()->rowCount();
            if (record > 0)
                l->Tabella_lista->Go(record);
            press(l->DBG_LIS, Qt::Key_Return);
        }});
        cerca->click();
        pump();
    };
    scegli(annullata);
    // Receipts 40 and 41 belong to customer 1/7. Number 42 is the latest of all but belongs to 1/8
    // and must not be listed.
    EXPECT_EQ(righe, 2);
    EXPECT_EQ(servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nLa Ricevuta Fiscale n\u00B0 00000040 risulta annullata.\n\n"
                             "Impossibile utilizzarla come riferimento."));
    EXPECT_TRUE(f->ED_SC_NUMERO->text().isEmpty());
    scegli(0); // the list starts on the customer's last receipt
    EXPECT_EQ(righe, 2);
    // The number is filled up with zeros to the eight digits that the save asks for: 41 becomes
    // "00000041".
    EXPECT_EQ(f->ED_SC_NUMERO->text(), QStringLiteral("00000041"));
    EXPECT_EQ(f->ME_SC_DATA->date(), QDate(2025, 3, 5));
    EXPECT_EQ(f->ED_SC_MATRICO->text(), QStringLiteral("72MU1234567"));
    // The refusal of the cancelled receipt is already in the list, so the save is checked by a
    // count that must not grow and not by an empty list.
    const qsizetype avvisi = servizi.prompts.texts().size();
    press(f->AE_SCONTO1, Qt::Key_F10);
    pump();
    e->fatalt.Refresh();
    ASSERT_EQ(e->fatalt.RecCount(), 1u) << servizi.prompts.texts().join(u'|').toStdString();
    e->fatalt.Go(1);
    EXPECT_EQ(e->fatalt.GetTrimString("SC_NUMERO"), QStringLiteral("00000041"));
    EXPECT_EQ(e->fatalt.GetDate("SC_DATA"), QDate(2025, 3, 5));
    EXPECT_EQ(e->fatalt.GetTrimString("SC_MATRICO"), QStringLiteral("72MU1234567"));
    EXPECT_EQ(servizi.prompts.texts().size(), avvisi) << servizi.prompts.texts().join(u'|').toStdString();

    // The invoice loaded again, its reference typed: the fields have no
    // rule of their own, so a number no receipt has, or a date receipt 41
    // does not have, says nothing until the save.
    ASSERT_TRUE(f->Carica_dati(1));
    EXPECT_EQ(f->ED_SC_NUMERO->text(), QStringLiteral("00000041"));
    showActive(f); // active again after the list and the save
    f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_SCONTRINO"));
    pump();
    const qsizetype prima = servizi.prompts.texts().size();
    campo(f->ED_SC_NUMERO, QStringLiteral("00000099"));
    campo(f->ED_SC_NUMERO, QStringLiteral("00000041"));
    f->ME_SC_DATA->setDate(QDate(2025, 3, 6));
    focusOn(f->ME_SC_DATA);
    // Return leaves the date field as the user would, so a check bound to leaving it would have
    // its chance to speak.
    press(f->ME_SC_DATA, Qt::Key_Return);
    pump();
    EXPECT_EQ(servizi.prompts.texts().size(), prima) << servizi.prompts.texts().join(u'|').toStdString();
    // Differs from the serial in the settings file. What was typed by hand must be stored and not
    // replaced by the register's.
    f->ED_SC_MATRICO->setText(QStringLiteral("99XX7654321"));
    servizi.prompts.answers = {7}; // no reprint on paper
    press(f->AE_SCONTO1, Qt::Key_F10);
    pump();
    EXPECT_FALSE(f->Caricato) << servizi.prompts.texts().join(u'|').toStdString();
    e->fatalt.Refresh();
    // Still one record: saving a loaded invoice changes its extra data and does not add to them.
    ASSERT_EQ(e->fatalt.RecCount(), 1u);
    e->fatalt.Go(1);
    EXPECT_EQ(e->fatalt.GetTrimString("SC_NUMERO"), QStringLiteral("00000041"));
    // The 6th of March as typed, although receipt 41 is dated the 5th.
    EXPECT_EQ(e->fatalt.GetDate("SC_DATA"), QDate(2025, 3, 6));
    EXPECT_EQ(e->fatalt.GetTrimString("SC_MATRICO"), QStringLiteral("99XX7654321"));
    Ganci_lib().liste_documenti[Lista_documenti::Ricevute] = {};
}

// F10 prints with the payment terms and the job as the form shows them.
TEST_F(PagineGesfat, ThePrintNamesThePaymentAndTheJobOfTheForm)
{
    {
        // In a block of its own, so that the table is let go before the form looks up the job.
        Tabella desccom;
        apriTabella(desccom, QStringLiteral("DESCCOM"));
        aggiungi(desccom, {{"COMMESSA", 12}, {"DESCRIZION", QStringLiteral("CANTIERE VIA VERDI")}});
    }
    const QString modello = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("FATTURA_PROVA.rtm"));
    {
        QFile out(modello);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // A template with nothing but the two labels under test. Their text "x" must be replaced
        // by the print.
        out.write("<report title=\"Fattura\"><band kind=\"title\" height=\"12\">"
                  "<label name=\"LBS_TIPOPAG\" w=\"150\" h=\"5\"><text>x</text></label>"
                  "<label name=\"LBS_DESCCOM\" y=\"6\" w=\"150\" h=\"5\"><text>x</text></label></band></report>");
        QFile ini(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("FATTURA.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // Replaces what SetUp wrote, the file being emptied on opening, and makes F10 use the
        // small template.
        ini.write(QStringLiteral("[Modello]\r\nModulo=%1\r\n").arg(modello).toUtf8());
    }
    QString pagamento, commessa;
    auto prima = report::Report::setDeviceHook([&](report::Report &r, const report::PageList &, const QString &) {
        // Read while the hook runs, when the report is filled in. The labels must be in the
        // template, since the result of element is used at once.
        pagamento = r.element(QStringLiteral("LBS_TIPOPAG"))->text;
        commessa = r.element(QStringLiteral("LBS_DESCCOM"))->text;
        return true;
    });
    fattura();
    press(f->DBG_FAT, Qt::Key_F9);
    pump();
    campo(f->AE_COMMESSA, QStringLiteral("12"));
    ASSERT_EQ(f->LB_D_COMMESSA->text(), QStringLiteral("CANTIERE VIA VERDI"));
    // Taken before F10, because the form is cleared by the save.
    const QString mostrato = f->LB_D_PAGAMENTO->text().trimmed();
    press(f->AE_SCONTO1, Qt::Key_F10);
    pump();
    report::Report::setDeviceHook(prima);
    e->fatture.Refresh();
    ASSERT_EQ(e->fatture.RecCount(), 1u) << servizi.prompts.texts().join(u'|').toStdString();
    // Without this, two empty texts would count as equal.
    EXPECT_FALSE(mostrato.isEmpty());
    EXPECT_EQ(pagamento, mostrato);
    EXPECT_EQ(commessa, QStringLiteral("CANTIERE VIA VERDI"));
}

// After F10 the form's tables are closed and opened again before the print,
// with the text in the status bar; when one cannot be opened again the form
// is closed and nothing is printed.
TEST_F(PagineGesfat, TheTablesAreReopenedBeforeThePrint)
{
    // The case that closes the form must come last, since the loop needs the form for the next
    // invoice.
    for (const bool riapribile : {true, false}) {
        SCOPED_TRACE(riapribile);
        fattura();
        QStringList passi;
        const std::filesystem::path totali = f->Documento().Tabella_di(QStringLiteral("TOTFAT")).FilePath();
        std::filesystem::path spostato = totali;
        spostato += ".via";
        // The form's own callback is kept and still called first, so that the status bar already
        // shows the text when it is read.
        const auto mostra = f->Conferma().avanzamento;
        f->Conferma().avanzamento = [&](const QString &testo) {
            mostra(testo);
            if (testo == QStringLiteral(" chiusura e riapertura tabelle ...")) {
                passi << f->SB_INFO->panelText(1);
                if (!riapribile)
                    std::filesystem::rename(totali, spostato);
            }
        };
        auto prima = report::Report::setDeviceHook([&](report::Report &, const report::PageList &, const QString &) {
            passi << QStringLiteral("stampa");
            return true;
        });
        // Becomes null by itself if the form is destroyed, whereas f would go on pointing to it.
        QPointer<TFM_GESFAT> forma(f);
        press(f->AE_SCONTO1, Qt::Key_F10);
        pump();
        report::Report::setDeviceHook(prima);
        e->fatture.Refresh();
        // The count grows in both cases, to 1 and then to 2: the invoice is already stored when
        // the tables are opened again.
        ASSERT_EQ(e->fatture.RecCount(), riapribile ? 1u : 2u) << servizi.prompts.texts().join(u'|').toStdString();
        if (riapribile) {
            EXPECT_EQ(passi,
                      (QStringList{QStringLiteral(" chiusura e riapertura tabelle ..."), QStringLiteral("stampa")}));
            EXPECT_TRUE(forma->isVisible());
            EXPECT_FALSE(f->Caricato);
            // The wrapper refers to variables of this turn of the loop, so the form gets its own
            // callback back before the turn ends.
            f->Conferma().avanzamento = mostra;
            continue;
        }
        std::error_code nessuno;
        // The file is put back under its name. The form with an error code is used so that a
        // failed rename does not throw.
        std::filesystem::rename(spostato, totali, nessuno);
        EXPECT_EQ(passi, QStringList{QStringLiteral(" chiusura e riapertura tabelle ...")});
        pump();
        EXPECT_TRUE(forma.isNull() || !forma->isVisible());
        EXPECT_FALSE(servizi.prompts.texts().isEmpty());
        // Brings f in line with what became of the form, destroyed or merely closed, so that
        // TearDown does not close it a second time.
        f = forma.data();
        if (f && !f->isVisible())
            f = nullptr;
    }
}

// F3 closes and opens the tables again as the save does, with the same
// text; when one cannot be opened again the form is closed.
TEST_F(PagineGesfat, TheTablesAreReopenedAfterTheDeletion)
{
    for (const bool riapribile : {true, false}) {
        SCOPED_TRACE(riapribile);
        fattura();
        press(f->AE_SCONTO1, Qt::Key_F10);
        pump();
        e->fatture.Refresh();
        // The invoice just saved is the last record. The number is not fixed, because a deleted
        // invoice keeps its place in the table.
        const uint32_t r = e->fatture.RecCount();
        ASSERT_GE(r, 1u) << servizi.prompts.texts().join(u'|').toStdString();
        ASSERT_TRUE(f->Carica_dati(r));
        QStringList passi;
        const std::filesystem::path totali = f->Documento().Tabella_di(QStringLiteral("TOTFAT")).FilePath();
        std::filesystem::path spostato = totali;
        spostato += ".via";
        const auto mostra = f->Conferma().avanzamento;
        f->Conferma().avanzamento = [&](const QString &testo) {
            mostra(testo);
            if (testo == QStringLiteral(" chiusura e riapertura tabelle ...")) {
                passi << testo;
                if (!riapribile)
                    std::filesystem::rename(totali, spostato);
            }
        };
        QPointer<TFM_GESFAT> forma(f);
        servizi.prompts.calls.clear();
        servizi.prompts.answers = {6};
        press(f->AE_SCONTO1, Qt::Key_F3);
        pump();
        e->fatture.Refresh();
        e->fatture.Go(r);
        // Expected in both cases: the deletion is complete before the tables are opened again.
        EXPECT_TRUE(e->fatture.IsDeleted());
        EXPECT_EQ(passi, QStringList{QStringLiteral(" chiusura e riapertura tabelle ...")});
        if (riapribile) {
            ASSERT_FALSE(forma.isNull());
            EXPECT_TRUE(forma->isVisible());
            EXPECT_FALSE(f->Caricato);
            f->Conferma().avanzamento = mostra;
            continue;
        }
        std::error_code nessuno;
        std::filesystem::rename(spostato, totali, nessuno);
        pump();
        EXPECT_TRUE(forma.isNull() || !forma->isVisible());
        f = forma.data();
        if (f && !f->isVisible())
            f = nullptr;
    }
}

// The customer picture: a doubtful VAT number is refused at F10 without the
// question for this document only; the next one asks again.
TEST_F(PagineGesfat, TheCustomerPictureChecksTheVatNumberStrictly)
{
    // The number has eleven digits but a last digit that does not fit. For 0123456789 the check
    // sum is 20 from the odd places and 23 from the doubled even ones, 43 in all, which asks for a
    // 7 and not a 0.
    modifica(e->clienti, 1,
             {{"CODISO", QStringLiteral("IT")},
              {"COD_PARTIV", QStringLiteral("01234567890")},
              {"INDICEPA", QStringLiteral("KRRH6B9")}});
    e->clienti.Unlock(0);
    const QString domanda = QStringLiteral("Considerare corretti i dati del Cliente ?");
    // The picture is clicked in the first turn and not in the second. The question coming back in
    // the second shows that the switch did not outlive its document.
    for (const bool figura : {true, false}) {
        SCOPED_TRACE(figura);
        fattura();
        if (figura) {
            auto *p = f->findChild<QAbstractButton *>(QStringLiteral("JvImageSquare36"));
            ASSERT_NE(p, nullptr);
            p->click();
            pump();
        }
        servizi.prompts.calls.clear();
        // The reply No makes the second turn end like the first, with nothing saved; they differ
        // in whether the question was asked.
        servizi.prompts.answers = {ui::IDNO};
        press(f->AE_SCONTO1, Qt::Key_F10);
        pump();
        EXPECT_EQ(servizi.prompts.texts().filter(domanda).size(), figura ? 0 : 1)
            << servizi.prompts.texts().join(u'|').toStdString();
        EXPECT_TRUE(servizi.prompts.texts().join(u'|').contains(QStringLiteral("01234567890")))
            << servizi.prompts.texts().join(u'|').toStdString();
        e->fatture.Refresh();
        EXPECT_EQ(e->fatture.RecCount(), 0u);
        // A new document: the picture's switch goes with the old one.
        servizi.prompts.answers = {ui::IDYES};
        static_cast<QAbstractButton *>(f->TB_PULIZIA)->click();
        pump();
    }
}

// The trade-in picture opens the designer on the purchase document's
// template: the model of the causal's used-vehicle load.
TEST_F(PagineGesfat, TheTradeInPictureOpensTheDesignerOnThePurchaseDocument)
{
    const uint32_t carico = aggiungi(e->causali, {{"DESC", QStringLiteral("CARICO USATO")},
                                                  {"TIPO", QStringLiteral("C")},
                                                  {"CLI_FOR", QStringLiteral("F")},
                                                  {"MODULO", QStringLiteral("ACQUSATO")}});
    // The sale's causal points to the load causal by record number, and the load causal names the
    // model "ACQUSATO". The picture has to follow this chain to reach ACQUISTO_USATO.rtm.
    modifica(e->causali, e->fattura, {{"USATO_CAR", double(carico)}});
    e->causali.Unlock(0);
    ASSERT_TRUE(Modello_stampa(QStringLiteral("ACQUSATO"), QStringLiteral("ACQUISTO_USATO.rtm")));
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    // Date and causal are enough here; no customer and no lines are entered.
    campo(f->AE_CODCAUSA, QString::number(e->fattura));
    auto *p = f->findChild<QAbstractButton *>(QStringLiteral("JvImageSquare68"));
    ASSERT_NE(p, nullptr);
    QStringList titoli;
    // The designer opens as a modal window, so the step that notes its title and closes it has to
    // be queued before the click.
    driveModal({[&titoli](QWidget *d) {
        titoli << d->windowTitle();
        d->close();
    }});
    p->click();
    pump();
    // Exactly one window, which also guards the reading of the first title below.
    ASSERT_EQ(titoli.size(), 1) << titoli.join(u'|').toStdString();
    EXPECT_TRUE(titoli[0].endsWith(QStringLiteral("ACQUISTO_USATO.rtm"))) << titoli[0].toStdString();
}
