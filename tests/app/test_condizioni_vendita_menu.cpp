// The sales-condition change preparation from the main menu: the
// conditions whose price differs from list 1 for the customers 12/1 to 12/9
// (equal price, price 0, list price 0 and a customer outside the range left
// out), one customer row with its name lines joined and its rows; the
// confirmation read back from CONDVEND; the PDF by pdftotext, the workbook
// by openpyxl, both named and placed by the change date; the e-mail draft
// with both files and its second-time question; list 9 from LISTINI; the
// missing documents area and date refused.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "batch/u_seclipvc.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/cartelle_documenti.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/work_grid.h"
#include "selezioni/selezione_partner.h"
#include "support/oggi_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Later than kOggi, so a date left at the form's default can't pass for the one typed. It gives
// 20250301 in file names and conditions, 01.03.2025 in the documents and 2025 with the third month
// in the folder path.
const QDate kVariazione(2025, 3, 1);
const QDate kOggi(2025, 2, 20);

// Fixture for the form reached from the menu entry SECLIPVC. SetUp lays down customers and
// conditions so that list 1 over 12/1 to 12/9 leaves exactly two rows, A1 and A2 of customer 12/5.
// The tests then drive the real widgets and read results from the form's working tables, from
// CONDVEND, from the recorded prompts and from the files made.
class MenuCondizioniVendita : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    // Kept open for the whole test: the tests add their own rows through clienti and condvend, and
    // condizione() reads back what the form stored.
    Tabella clienti{QStringLiteral("CLIENTI")}, articoli{QStringLiteral("ARTICOLI")},
        listini{QStringLiteral("LISTINI")}, condvend{QStringLiteral("CONDVEND")};
    // Record numbers in CONDVEND of customer 12/5's conditions for A1, A2 and A3, set in SetUp and
    // passed to condizione().
    uint32_t c_a1 = 0, c_a2 = 0, c_a3 = 0;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione &s = Sessione_corrente();
        s.Imposta_area_corrente(q(area->anno()), q(area->ditta));
        s.Revisione_archivi = s.Revisione_programma;
        // The PDF and the workbook land below this folder, inside the test's own area. The session
        // is shared, so TearDown clears the path again.
        const QString xmlpdf = q(area->home / "xmlpdf");
        QDir().mkpath(xmlpdf);
        s.Area_xmlpdf = xmlpdf;
        s.Partita_iva_ditta = QStringLiteral("01234567890");
        QDir(s.Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
        const QString libro = QStringLiteral("Clienti - Variazione Condizioni di Vendita.xlsx");
        // File_Excel() fills this copy in the program folder, not the source file, so
        // BlankWorkbookTemplateIsFilled can overwrite it freely.
        QFile::copy(QStringLiteral(VORN_SOURCE_DIR "/app/controlli/") + libro,
                    QDir(s.Cartella_programma).filePath(QStringLiteral("CONTROLLI/") + libro));
        s.Posta_smtp.Server = QStringLiteral("smtp.rossi.it");
        s.Posta_smtp.Email = QStringLiteral("info@rossi.it");
        for (Tabella *t : {&clienti, &articoli, &listini, &condvend})
            apriTabella(*t, t->Nome());
        // The one customer expected in the list. The two name lines become "ALFA SRL FILIALE
        // NORD", the address fields are printed as "VIA ROMA 1 - 20100 MILANO MI", and the e-mail
        // address is the one the draft goes to.
        aggiungi(clienti, {{"MMCC", 12},
                           {"SSSS", 5},
                           {"RAG_SOC", QStringLiteral("ALFA SRL")},
                           {"DE_AGG1", QStringLiteral("FILIALE NORD")},
                           {"INDIRIZZO", QStringLiteral("VIA ROMA 1")},
                           {"CAP", QStringLiteral("20100")},
                           {"LOCALITA", QStringLiteral("MILANO")},
                           {"PROVINCIA", QStringLiteral("MI")},
                           {"EMAIL", QStringLiteral("alfa@alfa.it")}});
        // Inside the range, but its single condition has price 0, so it must not appear among the
        // customers.
        aggiungi(clienti, {{"MMCC", 12}, {"SSSS", 9}, {"RAG_SOC", QStringLiteral("BETA SNC")}});
        aggiungi(clienti, {{"MMCC", 13}, {"SSSS", 0}, {"RAG_SOC", QStringLiteral("GAMMA SPA")}});
        // Fills PREZZO_1 and no other list price, which is why list 2 finds nothing to change. The
        // bar code is there for the fourth column of the workbook.
        const auto articolo = [&](const char *c, double p1, const char *ean) {
            aggiungi(articoli, {{"CODICE", QString::fromLatin1(c)},
                                {"DESC", QStringLiteral("ARTICOLO ") + QString::fromLatin1(c)},
                                {"PREZZO_1", p1},
                                {"CODICEBAR", QString::fromLatin1(ean)}});
        };
        articolo("A1", 11, "8001234500085");
        articolo("A2", 22.5, "8001234500108");
        articolo("A3", 30, "");
        articolo("A4", 0, "");
        articolo("A5", 0, "");
        // Gives A5 a price of 7 in list 9 alone: against its condition of 6 it is listed under
        // list 9, while under list 1 its price of 0 keeps it out.
        aggiungi(listini, {{"CODICE", QStringLiteral("A5")}, {"PREZZO_9", 7}});
        // Returns the record number so that a test can read the row back. PREZZONEW and DATAAGG
        // stay unset, so an untouched condition reads as "10>0@". Inside SetUp this name hides the
        // method condizione().
        const auto condizione = [&](int mmcc, int ssss, const char *art, double prezzo) {
            return aggiungi(
                condvend, {{"MMCC", mmcc}, {"SSSS", ssss}, {"ARTICOLO", QString::fromLatin1(art)}, {"PREZZO", prezzo}});
        };
        c_a1 = condizione(12, 5, "A1", 10);
        c_a2 = condizione(12, 5, "A2", 20);
        c_a3 = condizione(12, 5, "A3", 30); // the list's price
        condizione(12, 5, "A4", 5);         // no list price
        condizione(12, 5, "A5", 6);         // only in list 9
        condizione(12, 9, "A2", 0);         // no special price
        condizione(13, 0, "A1", 9);         // outside the range
    }
    void TearDown() override
    {
        // The form goes first and the events are pumped before the menu it was opened from is
        // destroyed; the base fixture is taken down last.
        if (FM_SECLIPVC)
            FM_SECLIPVC->close();
        pump();
        m.reset();
        Sessione_corrente().Area_xmlpdf.clear();
        Sessione_corrente().Partita_iva_ditta.clear();
        AppFixture::TearDown();
    }
    // With no prompt recorded this is an empty string, so a comparison fails with a readable
    // message instead of calling last() on an empty list.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // Opens the form the way a user does, through the menu. The result is null when the form did
    // not open, so callers check it before use.
    TFM_SECLIPVC *apri()
    {
        EXPECT_TRUE(m->Voce(QStringLiteral("SECLIPVC"))->isEnabled());
        m->Clic_voce(QStringLiteral("SECLIPVC"));
        pump();
        TFM_SECLIPVC *f = FM_SECLIPVC;
        if (f)
            showActive(f);
        return f;
    }
    // The range 12/1 .. 12/9, the change date, F10.
    static void seleziona(TFM_SECLIPVC *f, int listino)
    {
        // Only the bounds are typed; the panel stays in the order it opens with.
        // NameRangeWithAQuote covers the order by name.
        Selezione_partner &p = f->Pannello();
        p.AE_DAMMCC->setText(QStringLiteral("12"));
        p.AE_DASSSS->setText(QStringLiteral("1"));
        p.AE_AMMCC->setText(QStringLiteral("12"));
        p.AE_ASSSS->setText(QStringLiteral("9"));
        // Lists are numbered from 1 and the combo from 0: list 9 is index 8.
        f->CB_LISTINO->setCurrentIndex(listino - 1);
        f->ME_DATACOM->setDate(kVariazione);
        press(f->CB_LISTINO, Qt::Key_F10);
        pump();
    }
    // "code list-price price scheduled@date" of the rows shown.
    static QStringList righe(TFM_SECLIPVC *f)
    {
        // Walks the form's own table, not a copy, and leaves it at the end of file; a caller that
        // needs a row must move to it again. A row with nothing scheduled ends in "0@", because
        // the empty date prints as nothing.
        QStringList s;
        Tabella &t = f->Articoli_lista();
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            s << t.GetTrimString("CODICE") + u' ' + QString::number(t.GetDouble("PREZZON")) + u' ' +
                     QString::number(t.GetDouble("PREZZO")) + u' ' + QString::number(t.GetDouble("PREZZONEW")) + u'@' +
                     t.GetDate("DATAAGG").toString(QStringLiteral("yyyyMMdd"));
        return s;
    }
    QString condizione(uint32_t r)
    {
        // The table has been open since SetUp and the form writes to CONDVEND in between, hence
        // the refresh before the row is read.
        condvend.Refresh();
        condvend.Go(r);
        return QString::number(condvend.GetDouble("PREZZO")) + u'>' + QString::number(condvend.GetDouble("PREZZONEW")) +
               u'@' + condvend.GetDate("DATAAGG").toString(QStringLiteral("yyyyMMdd"));
    }
};

} // namespace

// One long scenario whose steps build on each other: the documents need the list in view, the
// e-mail step comes after both files exist, and the folder is checked as the second thing opened
// on the desktop. Moving a step changes what the later ones find.
TEST_F(MenuCondizioniVendita, ListsConfirmsAndMakesTheDocuments)
{
    // Must exist before the form opens, since the form takes its initial change date from today's
    // date, checked just below.
    const Oggi_prova oggi(kOggi);
    TFM_SECLIPVC *f = apri();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Clienti - Preparazione per variazione condizioni di vendita"));
    EXPECT_EQ(f->ME_DATACOM->date(), kOggi);
    EXPECT_EQ(f->CB_LISTINO->count(), 30);
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
    EXPECT_EQ(ui::textFitFaults(f), QStringList());
    seleziona(f, 1);
    ASSERT_TRUE(f->Lista_in_vista()) << ultimo().toStdString();
    EXPECT_EQ(ui::gridFitFaults(f), QStringList());
    // A reference to the form's live table, so the flags the form sets later are read through it
    // after a new Go(1).
    Tabella &c = f->Clienti_lista();
    EXPECT_EQ(c.RecCount(), 1u);
    c.Go(1);
    EXPECT_EQ(c.GetString("RAG_SOC").trimmed(), QStringLiteral("ALFA SRL FILIALE NORD"));
    EXPECT_EQ(c.GetTrimString("EMAIL_1"), QStringLiteral("alfa@alfa.it"));
    // A3 is out because 30 equals 30, A4 and A5 because their price in list 1 is 0.
    EXPECT_EQ(righe(f), (QStringList{QStringLiteral("A1 11 10 0@"), QStringLiteral("A2 22.5 20 0@")}));
    EXPECT_EQ(f->DBG_ART->rowCount(), 2);
    // The focused customer in the button face, its focused cell black.
    {
        focusOn(f->DBG_LIS);
        f->DBG_LIS->goToRow(0, 2);
        pump();
        const QImage img = f->DBG_LIS->viewport()->grab().toImage();
        // Samples one pixel near the right edge at mid height. The image is of the viewport, the
        // same coordinates visualRect() uses, so no offset is needed.
        const auto fondo = [&](int colonna) {
            const QRect r = f->DBG_LIS->visualRect(f->DBG_LIS->model()->index(0, colonna));
            return QColor(img.pixel(r.right() - 3, r.center().y()));
        };
        // A lightness under 32 out of 255 counts as black, so the exact shade is left open; the
        // unfocused cell in column 4 must match the palette exactly.
        EXPECT_LT(fondo(2).lightness(), 32) << fondo(2).name().toStdString();
        EXPECT_EQ(fondo(4), f->palette().color(QPalette::Button));
    }

    // Not confirmed: nothing written.
    servizi.prompts.answers = {ui::IDNO};
    f->TB_AGGIORNA->click();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nAGGIORNAMENTO DATI\n\nCLIENTE : ALFA SRL FILIALE NORD\n\n"
                                       "Confermi ?"));
    EXPECT_EQ(condizione(c_a1), QStringLiteral("10>0@"));
    servizi.prompts.answers = {ui::IDYES};
    f->TB_AGGIORNA->click();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Aggiornamento effettuato"));
    // The current price stays at 10; the list price 11 is stored beside it as the new one, with
    // the change date.
    EXPECT_EQ(condizione(c_a1), QStringLiteral("10>11@20250301"));
    EXPECT_EQ(condizione(c_a2), QStringLiteral("20>22.5@20250301"));
    // A3 was not in the list, so the update must leave its condition alone.
    EXPECT_EQ(condizione(c_a3), QStringLiteral("30>0@"));
    EXPECT_EQ(righe(f),
              (QStringList{QStringLiteral("A1 11 10 11@20250301"), QStringLiteral("A2 22.5 20 22.5@20250301")}));
    // Moves to the row again so that the flag is read after the update.
    c.Go(1);
    EXPECT_EQ(c.GetInteger("AGGIORNATO"), 1);

    // The PDF: 0012 0005, the date, in the March folder of 2025.
    const QString cartella = Cartella_documenti(kVariazione, QStringLiteral("VARIAZIONE_CONDIZIONIVENDITA"), true);
    EXPECT_TRUE(cartella.endsWith(QStringLiteral("/2025/PDF/VARIAZIONE_CONDIZIONIVENDITA/") + Nome_mese(3)))
        << cartella.toStdString();
    {
        // The company heading: name, address and VAT number, not the town.
        Tabella ditta;
        apriTabella(ditta, QStringLiteral("DITTA"));
        const Valori v{{"DI_RAGIONE", QStringLiteral("DITTA PROVA")},
                       {"DI_INDIRIZ", QStringLiteral("VIA DITTA 9")},
                       {"DI_CAPCITT", QStringLiteral("99999 CITTADITTA")},
                       {"DI_PARTITA", QStringLiteral("01234567890")}};
        // Works whether or not the fixture already has a company row. The table closes at the end
        // of this block, before the PDF is made.
        if (ditta.RecCount() == 0)
            aggiungi(ditta, v);
        else
            modifica(ditta, 1, v);
    }
    // The name starts with both halves of the customer code padded to four digits, 12 and 5 giving
    // 00120005, followed by the date.
    const QString pdf = f->Eseguelalista(false);
    EXPECT_EQ(pdf, QDir(cartella).filePath(QStringLiteral("00120005_20250301_VariazioneListino.PDF")));
    // An empty difference means the built-in layout and the shipped template agree.
    EXPECT_EQ(Differenza_modello(QStringLiteral("Clienti - Variazione Condizioni di Vendita.rtm"),
                                 TFM_SECLIPVC::Layout_interno()),
              QString());
    const QString testo = Testo_pdf(pdf);
    // Numbers are printed with a decimal comma and two decimals: 22.5 becomes "22,50".
    for (const char *atteso :
         {"LISTA VARIAZIONE LISTINI", "dal 01.03.2025", "ALFA SRL FILIALE NORD", "VIA ROMA 1 - 20100 MILANO MI",
          "ARTICOLO A2", "22,50", "11,00", "** iva esclusa", "DITTA PROVA", "VIA DITTA 9", "P.IVA 01234567890"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
    // CITTADITTA occurs in DI_CAPCITT and in no other test value, so finding it would mean the
    // town was printed.
    EXPECT_FALSE(testo.contains(QStringLiteral("CITTADITTA")));
    EXPECT_FALSE(QFile::exists(QDir(Sessione_corrente().Area_comune_2).filePath(QFileInfo(pdf).fileName())));

    // " Lista": the shipped template to the preview, the customer's rows.
    {
        // Declared before the print capture that writes into it, so it is destroyed after it and
        // the folder outlives its user.
        QTemporaryDir uscite;
        Modelli_prova modelli({QStringLiteral("Clienti - Variazione Condizioni di Vendita.rtm")});
        ASSERT_TRUE(modelli.copiati);
        Stampe_pdf stampe(uscite.path());
        f->TB_LISTA->click();
        ASSERT_EQ(stampe.testi.size(), 1);
        for (const char *atteso : {"LISTA VARIAZIONE LISTINI", "ALFA SRL FILIALE NORD", "ARTICOLO A1", "11,00"})
            EXPECT_TRUE(stampe.testi[0].contains(QString::fromUtf8(atteso))) << atteso;
    }

    // Esc while the workbook is filled, confirmed: no workbook left.
    const QString atteso_libro = QDir(cartella).filePath(QStringLiteral("00120005_20250301_VariazioneListino.xlsx"));
    servizi.prompts.answers = {ui::IDYES};
    // Posted, not sent: the key waits in the queue until File_Excel() processes events, so it
    // arrives while the workbook is being filled. A key sent directly would be handled before the
    // call even starts. The Yes answer must already be in place by then.
    QApplication::postEvent(f->DBG_LIS, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    // An empty name is how File_Excel() reports that it was abandoned.
    EXPECT_EQ(f->File_Excel(), QString());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Si vuole abbandonare ?"));
    EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral(" File Excel "));
    EXPECT_FALSE(QFile::exists(atteso_libro));

    // The workbook: two data rows 5 and 6, separators 7 and 8.
    const QString libro = f->File_Excel();
    EXPECT_EQ(libro, atteso_libro);
    QProcess py;
    // Another library reads the workbook, so the check does not rest on the program's own Excel
    // code. Prices must come back as numbers and bar codes as text, which the quotes in the
    // expected output show.
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import openpyxl,sys\n"
                             "ws=openpyxl.load_workbook(sys.argv[1])['LISTINO']\n"
                             "print(ws['A1'].value)\n"
                             "for r in (5,6): print([ws.cell(r,c).value for c in range(1,5)])\n"
                             "print([ws.row_dimensions[r].height for r in (4,7,8)])"),
              libro});
    ASSERT_TRUE(py.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).toStdString(),
              " LISTA VARIAZIONE LISTINI DAL 01.03.2025\n"
              "['A1', 'ARTICOLO A1', 11, '8001234500085']\n"
              "['A2', 'ARTICOLO A2', 22.5, '8001234500108']\n"
              "[3.0, 3.0, 3.75]\n")
        << py.readAllStandardError().toStdString();

    // The e-mail, a draft for the user with both files; the second time asks.
    ASSERT_TRUE(f->TB_EMAIL->isEnabled());
    servizi.prompts.answers = {ui::IDYES};
    f->TB_EMAIL->click();
    pump();
    // value() gives an empty string when nothing was opened, so the check fails with the prompts
    // printed instead of stopping the program.
    EXPECT_EQ(servizi.desktop.opened.value(0), QStringLiteral("mail:alfa@alfa.it|variazione listino dal 01.03.2025"))
        << servizi.prompts.texts().join(u'|').toStdString();
    c.Go(1);
    EXPECT_EQ(c.GetInteger("INVIATA"), 1);
    servizi.prompts.answers = {ui::IDNO};
    f->TB_EMAIL->click();
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE !\n\nBozza messaggio email già preparata.\n\nEffettuare un nuovo invio ?"));
    // The refused second draft adds nothing, which is also why the folder opened next is at index
    // 1.
    EXPECT_EQ(servizi.desktop.opened.size(), 1);
    f->TB_CARTELLA->click();
    EXPECT_EQ(servizi.desktop.opened.value(1), QStringLiteral("folder:") + cartella);

    // F4: the selection again; list 9 takes A5 from LISTINI, the others have no row there.
    press(f->DBG_LIS, Qt::Key_F4);
    EXPECT_FALSE(f->Lista_in_vista());
    seleziona(f, 9);
    ASSERT_TRUE(f->Lista_in_vista()) << ultimo().toStdString();
    EXPECT_EQ(righe(f), QStringList{QStringLiteral("A5 7 6 0@")});
}

// The article grid: "attuale" and "prezzo" through the price picture (blank
// when zero), "nuovo" as the plain value with its 4 decimals.
TEST_F(MenuCondizioniVendita, PricePictureOnCurrentAndScheduledPrices)
{
    TFM_SECLIPVC *f = apri();
    ASSERT_NE(f, nullptr);
    seleziona(f, 1);
    ASSERT_TRUE(f->Lista_in_vista()) << ultimo().toStdString();
    Tabella &v = f->Articoli_lista();
    v.GoTop();
    ASSERT_FALSE(v.Eof());
    // Both columns get the same number, so any difference in the text comes from the format alone.
    // It is above a thousand to make the separator visible: "1.234,5000" with the picture,
    // "1234,5000" without.
    v.ReplaceDouble("PREZZON", 1234.5);
    v.ReplaceDouble("PREZZO", 1234.5);
    // Stored before the reload, so that the grid reads the new values.
    v.Commit();
    f->DBG_ART->reload();
    const QAbstractItemModel *m = f->DBG_ART->model();
    // Finds the column by its caption, so the test does not depend on column order. An unknown
    // caption gives "?", which matches none of the expected texts.
    const auto testo = [&](const char *titolo) {
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QLatin1String(titolo))
                return m->index(0, c).data().toString().trimmed();
        return QStringLiteral("?");
    };
    EXPECT_EQ(testo("nuovo"), QStringLiteral("1234,5000"));
    EXPECT_EQ(testo("attuale"), QStringLiteral("1.234,5000"));
    // PREZZONEW is still 0 because nothing was confirmed, and the picture shows that as blank.
    EXPECT_EQ(testo("prezzo"), QString());
}

// The confirmation always ends with the update said done, also when the
// customer has no condition to write.
TEST_F(MenuCondizioniVendita, UpdateSaidDoneAlsoWithNothingToWrite)
{
    TFM_SECLIPVC *f = apri();
    ASSERT_NE(f, nullptr);
    seleziona(f, 1);
    ASSERT_TRUE(f->Lista_in_vista()) << ultimo().toStdString();
    Tabella &v = f->Articoli_lista();
    for (v.GoTop(); !v.Eof(); v.Skip(1)) {
        // With PUNTA at 0 on each row the update finds no condition to write, although the rows
        // are still listed.
        v.ReplaceDouble("PUNTA", 0);
        v.Commit();
    }
    // Drops earlier prompts, so the texts read below come from this click alone.
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES};
    f->TB_AGGIORNA->click();
    const QStringList testi = servizi.prompts.texts();
    ASSERT_FALSE(testi.isEmpty());
    EXPECT_EQ(testi.last(), QStringLiteral("ATTENZIONE ! Aggiornamento effettuato")) << testi.join(u'|').toStdString();
    // Proves that the closing message was shown without A1's condition being touched.
    EXPECT_EQ(condizione(c_a1), QStringLiteral("10>0@"));
}

// Three refusals in a row on the same form. Each one has to leave it usable, because the next step
// corrects one input and presses F10 again.
TEST_F(MenuCondizioniVendita, MissingAreaOrDateIsRefused)
{
    TFM_SECLIPVC *f = apri();
    ASSERT_NE(f, nullptr);
    // The documents area is still set here, so the date alone causes the refusal.
    f->ME_DATACOM->setDateText(ui::DateEdit::kEmpty);
    press(f->CB_LISTINO, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! DATA VARIAZIONE NON SPECIFICATA"));
    EXPECT_FALSE(f->Lista_in_vista());
    Sessione_corrente().Area_xmlpdf.clear();
    // With the date valid again, the cleared area is what gets reported.
    f->ME_DATACOM->setDate(kVariazione);
    press(f->CB_LISTINO, Qt::Key_F10);
    EXPECT_TRUE(ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nArea Documenti PDF non inizializzata.")));
    // Nothing to change for 13/0 .. 13/0 with list 2.
    Sessione_corrente().Area_xmlpdf = q(area->home / "xmlpdf");
    Selezione_partner &p = f->Pannello();
    p.AE_DAMMCC->setText(QStringLiteral("13"));
    p.AE_AMMCC->setText(QStringLiteral("13"));
    // Index 1 is list 2, for which no article has a price, so the condition of 13/0 on A1 has
    // nothing to be compared with.
    f->CB_LISTINO->setCurrentIndex(1);
    press(f->CB_LISTINO, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Dati da aggiornare inesistenti."));
}

// In name order the range is the names as typed, a quote included.
TEST_F(MenuCondizioniVendita, NameRangeWithAQuote)
{
    // Code 14/1 is used by no other customer of this test, and the price 10.5 differs from A1's
    // 11, so the row qualifies for the list.
    aggiungi(clienti, {{"MMCC", 14}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("D'ANGELO SAS")}});
    aggiungi(condvend, {{"MMCC", 14}, {"SSSS", 1}, {"ARTICOLO", QStringLiteral("A1")}, {"PREZZO", 10.5}});
    TFM_SECLIPVC *f = apri();
    ASSERT_NE(f, nullptr);
    Selezione_partner &p = f->Pannello();
    p.CB_TIPOORD->setCurrentIndex(1);
    // The change handler is called directly, so the panel is in name order before the names are
    // typed.
    p.CB_TIPOORDChange();
    p.ED_DANOME->setText(QStringLiteral("D'ANGELO SAS"));
    p.ED_ANOME->setText(QStringLiteral("D'ANGELO SAS"));
    f->ME_DATACOM->setDate(kVariazione);
    // CB_LISTINO is left as it opens; the 11 expected below is PREZZO_1, so the default is list 1.
    press(f->CB_LISTINO, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Lista_in_vista()) << ultimo().toStdString();
    EXPECT_EQ(f->Clienti_lista().RecCount(), 1u);
    EXPECT_EQ(righe(f), QStringList{QStringLiteral("A1 11 10.5 0@")});
}

// The designer opens only on a template file, and then clears the list.
TEST_F(MenuCondizioniVendita, DesignerOnlyOnTheTemplate)
{
    TFM_SECLIPVC *f = apri();
    ASSERT_NE(f, nullptr);
    seleziona(f, 1);
    ASSERT_TRUE(f->Lista_in_vista()) << ultimo().toStdString();
    {
        // No template is named here, so no designer window may open and the list must stay. The
        // block ends this object's life before the next one is made.
        Modelli_prova vuoti;
        EXPECT_FALSE(closeModalOf([f] { f->Image6->click(); }));
        EXPECT_TRUE(f->Lista_in_vista());
    }
    Modelli_prova modelli({QStringLiteral("Clienti - Variazione Condizioni di Vendita.rtm")});
    ASSERT_TRUE(modelli.copiati);
    // closeModalOf() runs the click and tells whether a modal window had to be closed, here the
    // designer.
    EXPECT_TRUE(closeModalOf([f] { f->Image6->click(); }));
    pump();
    EXPECT_FALSE(f->Lista_in_vista());
}

// A workbook template whose sheet holds nothing is filled like any other:
// its used range is one blank cell.
TEST_F(MenuCondizioniVendita, BlankWorkbookTemplateIsFilled)
{
    TFM_SECLIPVC *f = apri();
    ASSERT_NE(f, nullptr);
    seleziona(f, 1);
    ASSERT_TRUE(f->Lista_in_vista()) << ultimo().toStdString();
    // The same file SetUp copied. It is replaced once the list is already in view, so File_Excel()
    // must read it when called.
    const QString modello = QDir(Sessione_corrente().Cartella_programma)
                                .filePath(QStringLiteral("CONTROLLI/Clienti - Variazione Condizioni di Vendita.xlsx"));
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"),
                                                  QStringLiteral("import openpyxl,sys\n"
                                                                 "wb=openpyxl.Workbook()\n"
                                                                 "wb.active.title='LISTINO'\n"
                                                                 "wb.save(sys.argv[1])"),
                                                  modello});
    ASSERT_TRUE(py.waitForFinished(30000));
    // Without this check a failed script would leave the filled template in place and the test
    // would pass without trying the blank one.
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    const QString file = f->File_Excel();
    EXPECT_FALSE(file.isEmpty()) << ultimo().toStdString();
    // The empty-file message must not be the last one shown, whatever name File_Excel() returned.
    EXPECT_NE(ultimo(), QStringLiteral("ATTENZIONE !\n\nFile : 00120005_20250301_VariazioneListino\n\nFile vuoto."));
    const QString cartella = Cartella_documenti(kVariazione, QStringLiteral("VARIAZIONE_CONDIZIONIVENDITA"), true);
    EXPECT_TRUE(QFile::exists(QDir(cartella).filePath(QStringLiteral("00120005_20250301_VariazioneListino.xlsx"))));
}

// The name of the list: the first line trimmed, each further line after one
// blank, trimmed at the right only; an empty line adds nothing.
TEST_F(MenuCondizioniVendita, NameLinesJoinedAfterOneBlank)
{
    struct Caso
    {
        int ssss;
        const char *rag, *agg1, *agg2, *atteso;
    };
    // In the first case " DELTA " becomes "DELTA", then comes the joining blank, then " SEDE" with
    // its own leading blank kept: two blanks in all. In the second the empty middle line adds
    // neither text nor blank.
    const Caso casi[] = {{1, " DELTA ", " SEDE ", "", "DELTA  SEDE"},
                         {2, "EPSILON", "", "REPARTO 2", "EPSILON REPARTO 2"},
                         {3, "ZETA", "UFFICIO", "MAGAZZINO", "ZETA UFFICIO MAGAZZINO"}};
    for (const Caso &c : casi) {
        aggiungi(clienti, {{"MMCC", 14},
                           {"SSSS", c.ssss},
                           {"RAG_SOC", QString::fromLatin1(c.rag)},
                           {"DE_AGG1", QString::fromLatin1(c.agg1)},
                           {"DE_AGG2", QString::fromLatin1(c.agg2)}});
        // Each customer needs a condition that differs from the list price, 10 against 11, or it
        // would not be listed at all.
        aggiungi(condvend, {{"MMCC", 14}, {"SSSS", c.ssss}, {"ARTICOLO", QStringLiteral("A1")}, {"PREZZO", 10}});
    }
    TFM_SECLIPVC *f = apri();
    ASSERT_NE(f, nullptr);
    Selezione_partner &p = f->Pannello();
    p.AE_DAMMCC->setText(QStringLiteral("14"));
    p.AE_DASSSS->setText(QStringLiteral("1"));
    p.AE_AMMCC->setText(QStringLiteral("14"));
    p.AE_ASSSS->setText(QStringLiteral("9"));
    f->ME_DATACOM->setDate(kVariazione);
    press(f->CB_LISTINO, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Lista_in_vista()) << ultimo().toStdString();
    Tabella &t = f->Clienti_lista();
    // Equal counts rule out extra customers; the search below then only has to find each expected
    // one.
    ASSERT_EQ(t.RecCount(), std::size(casi));
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.ssss);
        bool trovato = false;
        // Rows are matched by SSSS, so the test does not depend on the order of the list.
        for (uint32_t r = 1; r <= t.RecCount(); ++r) {
            t.Go(r);
            if (t.GetInteger("SSSS") != c.ssss)
                continue;
            trovato = true;
            QString nome = t.GetString("RAG_SOC"); // as stored, blank-padded
            // Strips the padding on the right only; trimmed() would also hide a leading blank
            // wrongly kept from the first line.
            while (nome.endsWith(u' '))
                nome.chop(1);
            EXPECT_EQ(nome, QString::fromLatin1(c.atteso));
        }
        // Without this flag a customer absent from the list would pass unnoticed, as no name would
        // be compared.
        EXPECT_TRUE(trovato);
    }
}
