// The e-invoice check-and-send form on real widgets: a month's invoices are
// selected and every issued file is read back, validated against the
// schema and compared with the archive; regeneration keeps or renews the
// progressive; the ticked files go out as files, ZIP packages (read again
// with libzip) or mails to a local SMTP server, and only what was handed
// over is marked sent and archived under INVIATI with its summary.

#include "fattura_xml_fixture.h"

#include "einvoice/file_fattura.h"
#include "einvoice/progressivo.h"
#include "einvoice/u_segendpa.h"

#include "lib/archivi/sessione.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/ganci.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"
#include "platform/zip/zip_archive.h"

#include "../support/altra_postazione.h"
#include "../support/stampe_pdf.h"
#include "../support/ui_helpers.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <map>

using namespace vorn;
using namespace vorn::test;

namespace {

// SetUp dates its invoices with this day and derives the XML folder from it. It lies inside the 1
// to 31 March range that seleziona() sets, and some tests add a day to it to place invoices after
// the first four.
const QDate kMarzo(2025, 3, 14);

// Runs a small SMTP peer as a child process for the lifetime of the object. The received mails are
// read back as .eml files from a temporary folder, so a test checks what really arrived and not
// what the form says it sent. The object must stay alive until the last check on its messages,
// because the folder goes with it.
class Posta_locale
{
public:
    Posta_locale()
    {
        // The script receives its arguments by position: the mode, four dashes and then the
        // folder. The dashes have to stay, or the folder would move to another position.
        const QString x = QStringLiteral("-");
        proc.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VORN_SOURCE_DIR "/tests/app/peers/smtp_peer.py"),
                                                        QStringLiteral("open"), x, x, x, x, dir.path()});
        proc.waitForStarted();
        // The peer announces its port as its first line of output, so the constructor blocks until
        // a whole line can be read. The 1000 ms is the length of one wait, not a total limit: the
        // loop ends when a line is there or the process has stopped running.
        while (proc.state() == QProcess::Running && !proc.canReadLine())
            proc.waitForReadyRead(1000);
        // If the peer died before writing, the line is empty, toInt() gives 0 and porta stays 0.
        // The tests assert a port above 0 right after building the server, so a missing peer shows
        // there and not as a failed mail.
        porta = proc.readLine().trimmed().toInt();
    }
    ~Posta_locale()
    {
        // Closing the peer's standard input tells it that no more is coming. It then has ten
        // seconds to finish by itself and is killed only if it is still running after that.
        proc.closeWriteChannel();
        if (!proc.waitForFinished(10000))
            proc.kill();
    }
    // Counts the files in the folder, so the number is that of the mails stored since the server
    // was built, not since the last call.
    int ricevuti() const { return int(QDir(dir.path()).entryList({QStringLiteral("*.eml")}).size()); }
    // Mails are numbered from 1. A number that does not exist gives an empty array, on which a
    // check that some text is absent would pass, so the tests assert ricevuti() before they look
    // into a message.
    QByteArray messaggio(int n) const
    {
        QFile f(dir.filePath(QString::number(n) + QStringLiteral(".eml")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Declared before proc on purpose of order: members are destroyed in reverse, so the process
    // object goes first and the folder it writes to is removed after it.
    QTemporaryDir dir;
    QProcess proc;
    int porta = 0;
};

// Common ground of the tests: a session pointing at temporary folders, one causal, four March
// invoices of which three have their XML, and helpers that open the form and read its list. The
// form works on the global session and on the same archives, so a test changes a file or a record
// first and then lets the form find it.
class Invio : public ::testing::Test
{
protected:
    Ambiente_xml a;
    // xmlpdf is the root of the document archive and scambio the exchange folder typed into the
    // form. cartella_stampe must be declared before stampe, whose initializer takes its path.
    QTemporaryDir xmlpdf, scambio, cartella_stampe;
    Stampe_pdf stampe{cartella_stampe.path()}; // the summary's preview
    Tabella causamag{QStringLiteral("CAUSAMAG")};
    // Filled for the four invoices, while sigla has an entry only for those issued. Both are read
    // with at(), so asking for the file of invoice 4 before a test has issued it throws instead of
    // giving a wrong path.
    std::map<int, uint32_t> record; // invoice number -> FATTURE record
    std::map<int, QString> sigla;   // invoice number -> progressive

    // The order matters: the session's areas come before the tables and folders that depend on
    // them, the causal before the invoices that use it. An assertion that fails here stops the
    // test body from running, but TearDown still runs.
    void SetUp() override
    {
        Aree_lavoro aree;
        aree.dati = AreaDiLavoro::q(a.area.aree.data);
        aree.comune1 = AreaDiLavoro::q(a.area.aree.common1);
        aree.comune2 = AreaDiLavoro::q(a.area.aree.common2);
        aree.xmlpdf = xmlpdf.path();
        aree.modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
        Sessione_corrente().Imposta_aree_lavoro(aree);
        // The same number returns in the paths and names that the tests expect: it is the company
        // folder under both the exchange folder and the archive, and the part after IT in a
        // package's name.
        Sessione_corrente().Identificativo_fiscale_ditta = QStringLiteral("01987654322");
        Sessione_corrente().Partita_iva_ditta = Sessione_corrente().Identificativo_fiscale_ditta;
        Sessione_corrente().Anno_lavoro = 2025;
        Sessione_corrente().Data_inizio_fatture_elettroniche = QStringLiteral("01.01.2019");
        QDir().mkpath(Sessione_corrente().Cartella_programma + QStringLiteral("/CONTROLLI"));
        // The schema check reads its files from the program folder. QFile::copy does not
        // overwrite, so a copy already there is kept, while one that an earlier test deleted is
        // put back here before the next test starts.
        for (const char *n : {"Schema_del_file_xml_FatturaPA_v1.2.2.xsd", "xmldsig-core-schema.xsd"})
            QFile::copy(QStringLiteral(VORN_SOURCE_DIR "/app/controlli/") + QLatin1String(n),
                        Sessione_corrente().Cartella_programma + QStringLiteral("/CONTROLLI/") + QLatin1String(n));
        apriTabella(causamag, causamag.Nome());
        aggiungi(causamag, {{"DESC", QStringLiteral("FATTURA VENDITA")},
                            {"TIPO", QStringLiteral("F")},
                            {"TIPOCAU", QStringLiteral("TD01")},
                            {"CODICE", 1}});
        causamag.Unlock(0);
        a.cartella = Cartella_documenti_xml(kMarzo, false);
        ASSERT_FALSE(a.cartella.isEmpty());
        // Invoices 1..4 of March; 1..3 issued, 4 not yet.
        for (int n = 1; n <= 4; ++n) {
            // One line of 100 pieces at 1.00 gives 100.00 taxable, 22 percent of it is 22.00 and
            // the total 122.00. Tests that falsify a total look for exactly 122.00 in the XML, so
            // these amounts and those patterns have to change together.
            a.nuovaFattura(n, kMarzo, "F", 122.00, 22.00,
                           {{"A", "VITE-M6", "Vite M6", "PZ", "22", 100, 1.00, 0, 100.00, 100.00}},
                           {{"TIMP", 100.0}, {"CONTADOC", 1}});
            // Taken at once, because the next pass of the loop puts another invoice in a.fattura.
            record[n] = a.fattura;
            if (n <= 3) {
                sigla[n] = a.genera(QStringLiteral("TD01"));
                ASSERT_FALSE(sigla[n].isEmpty()) << a.ultimoMessaggio().toStdString();
            }
        }
    }
    // The session is shared by the whole process, so what SetUp and the tests put into it is
    // cleared here. Without this the next test would start with folders that no longer exist, or
    // with the port of a mail server already gone.
    void TearDown() override
    {
        Sessione_corrente().Imposta_aree_lavoro({});
        Sessione_corrente().Identificativo_fiscale_ditta.clear();
        Sessione_corrente().Partita_iva_ditta.clear();
        Sessione_corrente().Data_inizio_fatture_elettroniche.clear();
        Sessione_corrente().Anno_lavoro = 0;
        Sessione_corrente().Posta_smtp = Sessione_corrente().Posta_pec = Impostazioni_posta();
    }

    QString file(int n) const { return a.file(sigla.at(n)); }
    // Replaces the first occurrence of a text in an issued file. The text must be found, or the
    // helper fails the test: a pattern that no longer matches would otherwise leave the file good
    // and the test checking nothing. As in any helper, a failed assertion leaves this function
    // only and the calling test goes on.
    void riscrivi(int n, const QString &da, const QString &a_)
    {
        QFile f(file(n));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString t = QString::fromUtf8(f.readAll());
        f.close();
        const int i = t.indexOf(da);
        ASSERT_GE(i, 0) << da.toStdString();
        t.replace(i, da.size(), a_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(t.toUtf8());
    }

    // The form opened on the selection page, then confirmed for March.
    TFM_SEGENDPA *seleziona(int tipo, const QString &email = {})
    {
        // The form deletes itself once closed, so a test must not use the pointer after
        // f->close(). The deletion is deferred to the event loop, which is why tests that open
        // several forms call pump() after closing one.
        auto *f = new TFM_SEGENDPA;
        f->setAttribute(Qt::WA_DeleteOnClose);
        showActive(f);
        // A fixed day makes the results predictable: a send writes it as the sending date of the
        // invoices and builds the folder name from it, for example 20-MARZO-2025_0001.
        f->Oggi = QDate(2025, 3, 20);
        // Both dates are set explicitly because the form opens with the range of the dates found
        // in the archive, which changes with the invoices a test adds.
        f->ME_DATAINI->setDate(QDate(2025, 3, 1));
        f->ME_DATAFIN->setDate(QDate(2025, 3, 31));
        // The index is the kind of send: the tests use 0 for single files, 1 for ZIP packages and
        // 4 for mails.
        f->CB_TIPO->setCurrentIndex(tipo);
        f->ED_AREAINT->setText(scambio.path());
        f->ED_EMAIL->setText(email);
        // Runs the checks of the selection page, the search and the verification of the files. If
        // something is refused the form stays on the selection page, so most callers first assert
        // that the current page is dxTS_LISTA.
        f->TB_CONF->click();
        pump();
        return f;
    }
    // Type 04 to the studio through the local server, selected for March.
    TFM_SEGENDPA *seleziona_posta(const Posta_locale &server)
    {
        // The server settings go into the session and not into the form. A test can therefore
        // change the port with the form already open, and TearDown puts the settings back to their
        // defaults.
        Sessione_corrente().Posta_smtp.Server = QStringLiteral("127.0.0.1");
        Sessione_corrente().Posta_smtp.Porta = server.porta;
        Sessione_corrente().Posta_smtp.Email = QStringLiteral("vendite@bellini.it");
        return seleziona(4, QStringLiteral("studio@commercialista.it"));
    }
    // _FATELE row of an invoice number.
    bool riga(TFM_SEGENDPA *f, int numero)
    {
        // Searches from the top and leaves the table's cursor on the row found, so the reads and
        // writes on f->Lista() that follow a true result concern that invoice. When nothing
        // matches the cursor is left at the end of the table and no field may be read.
        Tabella &t = f->Lista();
        for (t.GoTop(); !t.Eof(); t.Skip())
            if (t.GetInteger("NUMERO") == numero)
                return true;
        return false;
    }
    void fattura(int n)
    {
        // Refresh comes before the move so that the fields show what the form has written in the
        // meantime and not values read earlier.
        a.fatture.Refresh();
        a.fatture.Go(record.at(n));
    }
};

} // namespace

TEST_F(Invio, ListsAndVerifiesTheMonthsInvoices)
{
    // 1 agrees; 2 has another total; 3's file is gone; 4 has none yet.
    riscrivi(2, QStringLiteral("<ImportoTotaleDocumento>122.00<"), QStringLiteral("<ImportoTotaleDocumento>12.20<"));
    // Only the file goes; the invoice keeps its progressive. The row must be listed all the same,
    // as an invoice without its XML.
    QFile::remove(file(3));
    TFM_SEGENDPA *f = seleziona(0);
    // When the selection is refused the reason is in a prompt, so the failure message prints the
    // prompts together with the state of the form.
    ASSERT_EQ(f->DX_DOCUMENTO->currentPage(), f->dxTS_LISTA)
        << a.servizi.prompts.texts().join(QStringLiteral("|")).toStdString() << f->isVisible()
        << f->TB_CONF->isVisible();
    EXPECT_TRUE(f->TB_INVIO->isVisible());
    EXPECT_FALSE(f->TB_CONF->isVisible());
    EXPECT_EQ(f->DBG_LIS->rowCount(), 4);
    struct Atteso
    {
        int numero;
        bool seleziona, filexml;
        const char *errxml;
    };
    // Invoice 2 has a file but is not ticked, because its total differs from the archive's.
    // Invoices 3 and 4 have no file, hence nothing to compare: their ERRXML is empty although they
    // cannot go either. An empty ERRXML alone therefore does not mean that a row can be sent.
    for (const Atteso &e : {Atteso{1, true, true, ""}, Atteso{2, false, true, "Totale Generale Documento"},
                            Atteso{3, false, false, ""}, Atteso{4, false, false, ""}}) {
        SCOPED_TRACE(e.numero);
        ASSERT_TRUE(riga(f, e.numero));
        Tabella &t = f->Lista();
        EXPECT_EQ(t.GetLogical("SELEZIONA"), e.seleziona)
            << t.GetTrimString("ERRXSD").toStdString() << t.GetTrimString("ERRCLI").toStdString();
        EXPECT_EQ(t.GetLogical("FILEXML"), e.filexml);
        EXPECT_EQ(t.GetTrimString("ERRXML"), QString::fromUtf8(e.errxml));
        EXPECT_EQ(t.GetTrimString("RAG_SOC"), QStringLiteral("Edilcasa Rossi Srl"));
        EXPECT_EQ(t.GetTrimString("DESCPAG"), QStringLiteral("RI.BA. 30 GG"));
    }
    // Row colours (colour numbers $00BBGGRR): the XML differing pale yellow
    // 12713983 = FF FF C1, no file 15915260 = FC D8 F2, the current row
    // 12582911 = FF FF BF.
    f->DBG_LIS->goToRow(0);
    pump();
    // Reads the colour from the grid's model, as the view would do when painting. The current row
    // has its own colour, kept in a property of the grid, so it is checked apart and the cursor is
    // first moved to row 0, away from the three rows examined here.
    const auto sfondo = [f](int r) {
        return f->DBG_LIS->model()->index(r, 1).data(Qt::BackgroundRole).value<QColor>();
    };
    EXPECT_EQ(sfondo(1), QColor(0xFF, 0xFF, 0xC1));
    EXPECT_EQ(sfondo(2), QColor(0xFC, 0xD8, 0xF2));
    EXPECT_EQ(sfondo(3), QColor(0xFC, 0xD8, 0xF2));
    EXPECT_EQ(f->DBG_LIS->currentRowColor, QColor(0xFF, 0xFF, 0xBF));
    // The panel names what is wrong with the current row, on salmon
    // 11383292 = FC B1 AD.
    f->DBG_LIS->goToRow(1);
    pump();
    EXPECT_EQ(f->PN_ERRORE->text().toStdString(), "- INCONGRUENZA DATI TRA FATTURA E FILE XML ");
    EXPECT_EQ(f->PN_ERRORE->palette().color(QPalette::Window), QColor(0xFC, 0xB1, 0xAD));
    EXPECT_TRUE(f->TB_GENXML->isVisible());
    // The caption follows the row: with a file present it speaks of generating or restoring, with
    // none it only generates. The button that shows the XML is hidden in the second case, since
    // there is nothing to open.
    EXPECT_EQ(f->TB_GENXML->text(), QStringLiteral(" Genera/Ripristina Fattura XML"));
    f->DBG_LIS->goToRow(3);
    pump();
    EXPECT_EQ(f->PN_ERRORE->text().toStdString(), "- FILE XML DA GENERARE ");
    EXPECT_EQ(f->TB_GENXML->text(), QStringLiteral(" Genera la Fattura XML"));
    EXPECT_FALSE(f->TB_VISXML->isVisible());
    // Enter on the tick column takes the tick off a row and puts it back.
    f->DBG_LIS->setFocus();
    // The second argument puts the cursor on the tick column, where Enter toggles the tick. It is
    // set again before the second Enter, because riga() has moved through the form's table in
    // between.
    f->DBG_LIS->goToRow(0, 0);
    press(f->DBG_LIS, Qt::Key_Return);
    ASSERT_TRUE(riga(f, 1));
    EXPECT_FALSE(f->Lista().GetLogical("SELEZIONA"));
    f->DBG_LIS->goToRow(0, 0);
    press(f->DBG_LIS, Qt::Key_Return);
    ASSERT_TRUE(riga(f, 1));
    EXPECT_TRUE(f->Lista().GetLogical("SELEZIONA"));
    f->DBG_LIS->goToRow(3);
    pump();
    // A row that cannot go is not ticked, and says why.
    f->Lista().Go(f->DBG_LIS->currentRecNo());
    // Works on the record under the table's cursor, which is why the table was first moved to the
    // record that the grid shows as current. The refusal must leave the tick off as well as give
    // the message.
    f->SelezionaDET(true, false);
    EXPECT_EQ(a.ultimoMessaggio(), QStringLiteral("ATTENZIONE !\n\nFile XML non ancora generato."));
    EXPECT_FALSE(f->Lista().GetLogical("SELEZIONA"));
    // The settings are kept per company.
    const Impostazioni_invio_xml i = Leggi_impostazioni_invio_xml(QStringLiteral("01987654322"));
    EXPECT_EQ(i.cartella, scambio.path());
    EXPECT_EQ(i.tipo, 0);
    f->close();
}

// A private customer's XML names a person, not a company: the list still
// shows whom each invoice is for.
TEST_F(Invio, APrivateCustomerIsNamedInTheList)
{
    // With a company name in the archive the list shows it as it is. Without one it joins surname
    // and name in capitals, so Rossi and Mario become ROSSI MARIO.
    const struct
    {
        const char *ragione, *atteso;
    } casi[] = {{"Rossi Mario", "Rossi Mario"}, {"", "ROSSI MARIO"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.atteso);
        // The customer is changed after SetUp has issued the first three files, so those files
        // still carry the old name. The test looks at the name in the list and at the number of
        // rows, not at the ticks. Invoice 4, which has no file, must show the name too.
        modifica(a.clienti, a.cliente,
                 {{"RAG_SOC", QString::fromUtf8(c.ragione)},
                  {"COD_PARTIV", QString()},
                  {"COD_FISCAL", QStringLiteral("RSSMRA80A01H501U")},
                  {"NOME", QStringLiteral("Mario")},
                  {"COGNOME", QStringLiteral("Rossi")}});
        a.clienti.Unlock(0);
        TFM_SEGENDPA *f = seleziona(0);
        ASSERT_EQ(f->DBG_LIS->rowCount(), 4) << a.servizi.prompts.texts().join(QStringLiteral("|")).toStdString();
        for (int n = 1; n <= 4; ++n) {
            ASSERT_TRUE(riga(f, n));
            EXPECT_EQ(f->Lista().GetTrimString("RAG_SOC").toStdString(), c.atteso) << n;
        }
        f->close();
        // Lets the deferred deletion of the closed form happen before the customer is changed and
        // the next form is opened.
        pump();
    }
}

// " Selezione": "Abbandona" leaves the ticks, "Seleziona" ticks what can go,
// "Diseleziona" and the box closed without a button take every tick off.
TEST_F(Invio, TheSelectionBoxKeepsOnlyOnAbandon)
{
    TFM_SEGENDPA *f = seleziona(0);
    ASSERT_EQ(f->DX_DOCUMENTO->currentPage(), f->dxTS_LISTA);
    // Collects the numbers of the ticked rows in the order of the list, so comparing with {1, 2,
    // 3} also proves that no other row is ticked.
    const auto spunte = [&] {
        QList<int> n;
        Tabella &t = f->Lista();
        for (t.GoTop(); !t.Eof(); t.Skip())
            if (t.GetLogical("SELEZIONA"))
                n << t.GetInteger("NUMERO");
        return n;
    };
    // 1..3 have their files and go; 4 has none yet.
    const QList<int> tutte{1, 2, 3};
    ASSERT_EQ(spunte(), tutte);
    // The cases run in sequence on the same list and each starts from what the one before left.
    // Answer 2 stands between the answers that clear, because clearing an empty list would prove
    // nothing: {1,2,3} stays with 3, is emptied by 0, filled by 2, emptied by 1, filled by 2 and
    // emptied by -1.
    const struct
    {
        int risposta;
        bool spuntate;
    } casi[] = {{3, true}, {0, false}, {2, true}, {1, false}, {2, true}, {-1, false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.risposta);
        a.servizi.prompts.answers = {c.risposta};
        f->TB_SELEClick();
        pump();
        EXPECT_EQ(spunte(), c.spuntate ? tutte : QList<int>{});
    }
    f->close();
}

TEST_F(Invio, EveryNumberingGapIsToldAndEnterInTheLinesGoesBackToTheList)
{
    // After 1..4: 6 (5 missing) and 9 (7 and 8 missing) on the same counter.
    for (int n : {6, 9})
        a.nuovaFattura(n, kMarzo.addDays(1), "F", 122.00, 22.00,
                       {{"A", "VITE-M6", "Vite M6", "PZ", "22", 100, 1.00, 0, 100.00, 100.00}},
                       {{"TIMP", 100.0}, {"CONTADOC", 1}});
    TFM_SEGENDPA *f = seleziona(0);
    ASSERT_EQ(f->DX_DOCUMENTO->currentPage(), f->dxTS_LISTA);
    // Four invoices from SetUp and two added here: the gaps are reported, but the list is still
    // filled with every invoice found.
    EXPECT_EQ(f->DBG_LIS->rowCount(), 6);
    const QString buco = QStringLiteral("Contatore Documenti : 1\nSezionale : \n\nErrore nella progressione numerica "
                                        "dei documenti.\n\nNumero Documento -  %1  - mancante o non consecutivo.");
    // One message holds all the gaps, and each gap is named by its first missing number: 5 between
    // 4 and 6, and 7 between 6 and 9. The number 8 is not told separately.
    const QString atteso = QStringLiteral("ATTENZIONE !\n\n") + buco.arg(5) + QStringLiteral("\n\n") + buco.arg(7);
    EXPECT_TRUE(a.servizi.prompts.texts().contains(atteso)) << a.servizi.prompts.texts().join(u'|').toStdString();

    // The lines of the current invoice; Enter there returns to the list.
    f->TB_DET->click();
    pump();
    ASSERT_TRUE(f->DBG_DET->isVisible());
    EXPECT_EQ(f->DBG_DETRighe->rowCount(), 1);
    // Bands over the columns: the code, the line, the discounts.
    const std::vector<std::pair<QString, QStringList>> bande{
        {QStringLiteral("Codice"), {QStringLiteral("Articolo")}},
        {QStringLiteral(" Dettaglio Documento"),
         {QStringLiteral("Descrizione"), QStringLiteral("Um"), QStringLiteral("Iva"), QStringLiteral("Qtà"),
          QStringLiteral("Prezzo"), QStringLiteral("Importo")}},
        {QStringLiteral("% Sconti"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("Listino")}}};
    // The sizes are asserted first, because the loop below indexes both lists with the same b.
    ASSERT_EQ(f->DBG_DET->bands().size(), bande.size());
    for (size_t b = 0; b < bande.size(); ++b) {
        EXPECT_EQ(f->DBG_DET->bands()[b].caption, bande[b].first);
        QStringList sotto;
        // A column refers to its band by index, so the captions under each band are gathered by
        // that number and in column order. Moving a column, or giving it to another band, fails
        // the comparison.
        for (const ui::GridColumn &c : f->DBG_DETRighe->columns())
            if (c.band == int(b))
                sotto << c.caption;
        EXPECT_EQ(sotto, bande[b].second);
    }
    f->DBG_DET->setFocus();
    pump();
    // Without this check a lines grid that had not taken the focus would make the Enter test
    // meaningless, since the list may already have the focus that is expected afterwards.
    ASSERT_EQ(QApplication::focusWidget(), f->DBG_DET);
    press(f->DBG_DET, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->DBG_LIS);
    f->close();
}

// The schema's finding is told and decides nothing; a file the safe reader
// refuses is never compared and so never ticked.
TEST_F(Invio, SchemaFindingsAreToldAndFilesTheReaderRefusesAreNotSendable)
{
    // 1: an element the schema does not know; 2: a document type declaring
    // an external entity (never resolved); 3 stays good.
    riscrivi(1, QStringLiteral("<Divisa>"), QStringLiteral("<Sconosciuto>x</Sconosciuto><Divisa>"));
    riscrivi(2, QStringLiteral("?>"), QStringLiteral("?><!DOCTYPE p [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"));
    TFM_SEGENDPA *f = seleziona(0);
    ASSERT_EQ(f->DX_DOCUMENTO->currentPage(), f->dxTS_LISTA);
    ASSERT_TRUE(riga(f, 1));
    // ERRXSD holds the schema's finding and ERRXML the comparison's. Only the first is filled
    // here: the unknown element disturbs none of the data compared, so the row stays ticked.
    EXPECT_TRUE(f->Lista().GetLogical("SELEZIONA"));
    EXPECT_TRUE(f->Lista().GetTrimString("ERRXML").isEmpty()) << f->Lista().GetTrimString("ERRXML").toStdString();
    EXPECT_TRUE(f->Lista().GetTrimString("ERRXSD").contains(QStringLiteral("Sconosciuto")))
        << f->Lista().GetTrimString("ERRXSD").toStdString();
    ASSERT_TRUE(riga(f, 2));
    EXPECT_FALSE(f->Lista().GetLogical("SELEZIONA"));
    // When the reader refuses the file neither check can be made, so both columns carry the same
    // reason and the tick is off.
    EXPECT_EQ(f->Lista().GetTrimString("ERRXSD"), QStringLiteral("dichiarazione DOCTYPE non ammessa"));
    EXPECT_EQ(f->Lista().GetTrimString("ERRXML"), QStringLiteral("dichiarazione DOCTYPE non ammessa"));
    ASSERT_TRUE(riga(f, 3));
    EXPECT_TRUE(f->Lista().GetLogical("SELEZIONA"));
    f->DBG_LIS->goToRow(0);
    pump();
    EXPECT_TRUE(f->PN_ERRORE->text().startsWith(QStringLiteral("- FILE XML NON CONFORME ALLO SCHEMA : ")));
    // 3 nested a megabyte deep: refused by its name before a tree is built.
    riscrivi(3, QStringLiteral("<Divisa>"),
             QStringLiteral("<x>").repeated(150000) + QStringLiteral("</x>").repeated(150000) +
                 QStringLiteral("<Divisa>"));
    // Repeats the verification on the open form, so the file just rewritten is read again without
    // a new selection. The inserted text is 150000 times 3 characters plus 150000 times 4, about
    // 1.05 million, and nests far beyond the 256 levels named in the message.
    ASSERT_TRUE(f->ElaboraDATI());
    ASSERT_TRUE(riga(f, 3));
    EXPECT_FALSE(f->Lista().GetLogical("SELEZIONA"));
    EXPECT_EQ(f->Lista().GetTrimString("ERRXSD"),
              QStringLiteral("File ") + QFileInfo(file(3)).fileName() +
                  QStringLiteral(" rifiutato: elementi annidati oltre 256 livelli."));
    // Without its schema the missing schema is told; the tick is the
    // comparison's.
    ASSERT_TRUE(QFile::remove(Schema_fatturapa()));
    // The schema is deleted while the form is open and the verification repeated: the file is
    // looked for at each run. Invoice 1 keeps its tick although it cannot be validated.
    ASSERT_TRUE(f->ElaboraDATI());
    ASSERT_TRUE(riga(f, 1));
    EXPECT_TRUE(f->Lista().GetLogical("SELEZIONA"));
    EXPECT_TRUE(f->Lista().GetTrimString("ERRXSD").contains(QStringLiteral("non trovato")));
    f->close();
}

// Payment terms whose record is deleted are not found.
TEST_F(Invio, ADeletedPaymentRecordIsNotFound)
{
    a.condpag.Go(1);
    a.condpag.Delete();
    a.condpag.Commit();
    TFM_SEGENDPA *f = seleziona(0);
    ASSERT_EQ(f->DX_DOCUMENTO->currentPage(), f->dxTS_LISTA);
    ASSERT_TRUE(riga(f, 1));
    // The invoice's XML is untouched and would agree, but the missing payment terms set ERRORE,
    // and that alone is enough to keep the row from being ticked.
    EXPECT_TRUE(f->Lista().GetLogical("ERRORE"));
    EXPECT_FALSE(f->Lista().GetLogical("SELEZIONA"));
    EXPECT_TRUE(f->Lista().GetTrimString("DESCPAG").isEmpty());
    f->close();
}

TEST_F(Invio, RegenerationKeepsOrRenewsTheProgressive)
{
    // The invoice still has its progressive in the archive, only the file is gone. This is the
    // case in which keeping the code is useful.
    QFile::remove(file(1));
    TFM_SEGENDPA *f = seleziona(0);
    ASSERT_EQ(f->DX_DOCUMENTO->currentPage(), f->dxTS_LISTA);
    std::vector<uint32_t> aperte;
    bool conferma = true; // the user confirms the invoice, which writes its file
    // Takes the place of the invoice form that regeneration opens. With conferma true it writes
    // the file, as a confirmed invoice would; with false it only records that it was called. It
    // holds references to local variables, so the form must not use it after the test has ended.
    f->Apri_fattura = [&](uint32_t r) {
        aperte.push_back(r);
        if (conferma)
            Genera_file_fattura(r, QStringLiteral("TD01"));
    };
    // Keep the code: the same file name comes back.
    f->DBG_LIS->goToRow(0);
    pump();
    // The answers to this question are 2 to keep the progressive, 1 to take a new one and 3 to
    // abandon.
    a.servizi.prompts.answers = {2};
    f->TB_GENXMLClick();
    ASSERT_EQ(aperte.size(), 1u);
    EXPECT_EQ(aperte[0], record[1]);
    EXPECT_TRUE(QFile::exists(file(1)));
    fattura(1);
    // The progressive is the first five characters of FILE_PA, so the comparison leaves out
    // whatever follows it.
    EXPECT_EQ(a.fatture.GetTrimString("FILE_PA").left(5), sigla[1]);
    ASSERT_TRUE(riga(f, 1));
    EXPECT_TRUE(f->Lista().GetLogical("SELEZIONA"));
    // A new code: the invoice gets another progressive and its own file.
    f->DBG_LIS->goToRow(1);
    pump();
    a.servizi.prompts.answers = {1};
    f->TB_GENXMLClick();
    fattura(2);
    const QString nuova = a.fatture.GetTrimString("FILE_PA").left(5);
    EXPECT_FALSE(nuova.isEmpty());
    EXPECT_NE(nuova, sigla[2]);
    EXPECT_TRUE(QFile::exists(a.file(nuova)));
    ASSERT_TRUE(riga(f, 2));
    // The list has to show the new progressive without a new selection: the regeneration brings
    // its own row up to date.
    EXPECT_EQ(f->Lista().GetTrimString("SIGLAXML"), nuova);
    // Abandon changes nothing.
    f->DBG_LIS->goToRow(2);
    pump();
    a.servizi.prompts.answers = {3};
    // Remembered so that the abandon can be told from a silent success: the invoice form must not
    // have been opened at all.
    const size_t prima = aperte.size();
    f->TB_GENXMLClick();
    EXPECT_EQ(aperte.size(), prima);
    // A new code asked, the invoice form left without confirming: no file is
    // written behind the user, the row waits for its XML.
    conferma = false;
    ASSERT_TRUE(riga(f, 3));
    f->DBG_LIS->goToRow(2);
    pump();
    a.servizi.prompts.answers = {1};
    f->TB_GENXMLClick();
    EXPECT_EQ(aperte.size(), prima + 1);
    fattura(3);
    EXPECT_TRUE(a.fatture.GetTrimString("FILE_PA").isEmpty());
    ASSERT_TRUE(riga(f, 3));
    EXPECT_TRUE(f->Lista().GetTrimString("SIGLAXML").isEmpty());
    EXPECT_FALSE(f->Lista().GetLogical("SELEZIONA"));
    f->close();
}

TEST_F(Invio, ZipPackagesHoldTheFilesAndOnlySentInvoicesAreMarked)
{
    // Makes invoice 2 disagree with the archive. Together with invoice 4, which has no file, this
    // gives the two files discarded for an error in the question, and leaves 1 and 3 as the two
    // that go.
    riscrivi(2, QStringLiteral("<ImportoTotaleDocumento>122.00<"), QStringLiteral("<ImportoTotaleDocumento>1.00<"));
    TFM_SEGENDPA *f = seleziona(1);
    ASSERT_EQ(f->DX_DOCUMENTO->currentPage(), f->dxTS_LISTA);
    a.servizi.prompts.answers = {6}; // CONFERMI ?
    f->TB_INVIOClick();
    const QStringList testi = a.servizi.prompts.texts();
    ASSERT_GE(testi.size(), 2);
    // The question is the last prompt but one, because the closing message follows it. The size is
    // asserted before, or the index could be negative.
    const QString domanda = testi.at(testi.size() - 2);
    EXPECT_TRUE(domanda.contains(QStringLiteral("FILE OK SELEZIONATI : 2\nFILE OK NON SELEZIONATI : 0\n\nFILE "
                                                "SCARTATI PER ERRORE : 2\n\nFILE GIA' INVIATI : 0")))
        << domanda.toStdString();
    EXPECT_FALSE(domanda.contains(QStringLiteral("Invio per Email a : ")));
    EXPECT_EQ(testi.last(), QStringLiteral("ATTENZIONE !\n\nOPERAZIONE DI GENERAZIONE TERMINATA.\n\nFATTURE "
                                           "TRASFERITE : 2\n\nFILE ZIP GENERATI : 1"));
    // The working folder is built from the exchange folder, the company's number, the day of the
    // send and a four-digit counter that tells apart the sends of one day.
    const QString lavoro = scambio.path() + QStringLiteral("/01987654322/20-MARZO-2025_0001");
    const QStringList pacchetti = QDir(lavoro).entryList({QStringLiteral("*.ZIP")});
    ASSERT_EQ(pacchetti.size(), 1);
    const QString pacchetto = pacchetti.first();
    EXPECT_TRUE(pacchetto.startsWith(QStringLiteral("IT01987654322_")));
    // Read again: bare names and the very bytes of the issued files.
    std::vector<std::string> voci;
    ASSERT_TRUE(zip::listEntries((lavoro + QLatin1Char('/') + pacchetto).toStdString(), voci));
    std::vector<std::string> attese = {QFileInfo(file(1)).fileName().toStdString(),
                                       QFileInfo(file(3)).fileName().toStdString()};
    // The vectors are compared in order, so the package must hold invoice 1 before invoice 3, each
    // under its bare file name without folders.
    EXPECT_EQ(voci, attese);
    QTemporaryDir estratti;
    // Unpacks into a separate temporary folder, so the bytes compared below come from the package
    // and not from the issued files themselves.
    ASSERT_TRUE(zip::extractFlat((lavoro + QLatin1Char('/') + pacchetto).toStdString(), estratti.path().toStdString()));
    for (int n : {1, 3}) {
        QFile x(file(n)), y(estratti.filePath(QFileInfo(file(n)).fileName()));
        ASSERT_TRUE(x.open(QIODevice::ReadOnly) && y.open(QIODevice::ReadOnly));
        EXPECT_EQ(x.readAll(), y.readAll());
    }
    // IT, the eleven digits and the underscore make 2 + 11 + 1 = 14 characters, so the package's
    // own five-character code starts at position 14. The same code must be written in SIGLAZIP of
    // the invoices it holds.
    const QString codice = pacchetto.mid(14, 5);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        fattura(n);
        // Invoices 2 and 4 must be left exactly as they were, with no sent mark, no date and no
        // package code.
        const bool inviata = n == 1 || n == 3;
        EXPECT_EQ(a.fatture.GetTrimString("INVIATA") == u"1", inviata);
        EXPECT_EQ(a.fatture.GetDate("DATAINV"), inviata ? QDate(2025, 3, 20) : QDate());
        EXPECT_EQ(a.fatture.GetTrimString("SIGLAZIP"), inviata ? codice : QString());
    }
    // The archive repeats the name of the working folder, so a send can be found under the same
    // name in both places. It must hold the package itself and a summary that is not empty.
    const QString archivio = xmlpdf.path() + QStringLiteral("/01987654322/2025/XML/INVIATI/20-MARZO-2025_0001");
    EXPECT_TRUE(QFile::exists(archivio + QLatin1Char('/') + pacchetto));
    EXPECT_GT(QFileInfo(archivio + QStringLiteral("/RiepilogoFatture.PDF")).size(), 0);
    // The summary is also shown on its own device.
    ASSERT_EQ(stampe.testi.size(), 1);
    EXPECT_TRUE(stampe.testi[0].contains(QStringLiteral("FATTURE ELETTRONICHE - INVIO")));
    EXPECT_TRUE(stampe.testi[0].contains(QStringLiteral("20-MARZO-2025_0001")));
    EXPECT_EQ(a.servizi.desktop.opened.value(0), QStringLiteral("folder:") + lavoro);
    // The package counter moved on; a second send gets _0002 and the sent
    // invoices are not taken again.
    a.tab_aut.Refresh();
    a.tab_aut.GoTop();
    EXPECT_GE(a.tab_aut.GetDouble("N_FATZIP"), 1);
    f->close();
}

// The form stays on top: the summary's preview after a send is its modal
// child and stays above it too.
TEST_F(Invio, TheSummaryPreviewAfterTheSendBelongsToTheForm)
{
    TFM_SEGENDPA *f = seleziona(1);
    ASSERT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
    // setDeviceHook() returns the hook it replaces. The fixture's hook is taken off so that the
    // real preview window opens, and kept to be put back after the send.
    const report::Report::DeviceHook gancio = report::Report::setDeviceHook({}); // the real preview
    QWidget *padre = nullptr;
    bool modale = false, sopra = false, vista = false;
    // Must be prepared before the click, because the click does not return until the modal preview
    // is closed. The properties are copied inside the callback, while the dialog exists, and vista
    // tells whether it was opened at all.
    driveModal({[&](QWidget *d) {
        vista = true;
        padre = d->parentWidget();
        modale = d->isModal();
        sopra = d->windowFlags() & Qt::WindowStaysOnTopHint;
        static_cast<QDialog *>(d)->reject();
    }});
    a.servizi.prompts.answers = {6}; // CONFERMI ?
    f->TB_INVIOClick();
    pump();
    // Put back before the assertions, since a failed ASSERT leaves the test at once and the hook
    // is shared.
    report::Report::setDeviceHook(gancio);
    ASSERT_TRUE(vista) << a.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(padre, f);
    EXPECT_TRUE(modale);
    EXPECT_TRUE(sopra);
    f->close();
}

// The question before a send of single files tells how many it makes.
TEST_F(Invio, TheQuestionCountsTheFilesOfTheSend)
{
    riscrivi(2, QStringLiteral("<ImportoTotaleDocumento>122.00<"), QStringLiteral("<ImportoTotaleDocumento>1.00<"));
    TFM_SEGENDPA *f = seleziona(0);
    ASSERT_EQ(f->DX_DOCUMENTO->currentPage(), f->dxTS_LISTA);
    a.servizi.prompts.answers = {7}; // CONFERMI ? No
    f->TB_INVIOClick();
    // Refusing the send makes the question the last prompt. value() gives an empty text if there
    // was no prompt, so the test fails on the comparison and does not crash.
    const QString domanda = a.servizi.prompts.texts().value(a.servizi.prompts.texts().size() - 1);
    // Two files and not three: invoice 2 has a wrong total and is not counted, nor is invoice 4,
    // which has no file.
    EXPECT_TRUE(domanda.startsWith(QStringLiteral("ATTENZIONE !\n\nINVIO FATTURE ELETTRONICHE\n\nTipo di Invio : "
                                                  "generazione di 2 file fatture per UPLOAD su portale WEB\n\n")))
        << domanda.toStdString();
    EXPECT_TRUE(domanda.contains(QStringLiteral("FILE OK SELEZIONATI : 2\n"))) << domanda.toStdString();
    f->close();
}

TEST_F(Invio, MailedFilesAreMarkedAndAFailedMailMarksNothing)
{
    Posta_locale server;
    ASSERT_GT(server.porta, 0);
    TFM_SEGENDPA *f = seleziona_posta(server);
    ASSERT_EQ(f->DX_DOCUMENTO->currentPage(), f->dxTS_LISTA);
    // Only invoice 1 goes in the first send.
    ASSERT_TRUE(riga(f, 3));
    // Unticks the rows directly in the form's table. The change is committed so that the send,
    // which reads the ticks from this table, finds them off.
    f->Lista().ReplaceLogical("SELEZIONA", false);
    f->Lista().Commit();
    ASSERT_TRUE(riga(f, 2));
    f->Lista().ReplaceLogical("SELEZIONA", false);
    f->Lista().Commit();
    a.servizi.prompts.answers = {6};
    f->TB_INVIOClick();
    ASSERT_EQ(server.ricevuti(), 1);
    const QByteArray m = server.messaggio(1);
    // The file name of invoice 1 must appear in the mail as its attachment, while that of invoice
    // 2, good but unticked, must not.
    EXPECT_TRUE(m.contains(QFileInfo(file(1)).fileName().toLatin1()));
    EXPECT_FALSE(m.contains(QFileInfo(file(2)).fileName().toLatin1()));
    EXPECT_EQ(a.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nOPERAZIONE DI GENERAZIONE ED INVIO TERMINATA.\n\nFATTURE TRASFERITE : "
                             "1\n\nEMAIL INVIATE : 1"));
    fattura(1);
    EXPECT_EQ(a.fatture.GetTrimString("INVIATA"), QStringLiteral("1"));
    // The invoice went out as a plain file in a mail, so it is marked sent without any package
    // code.
    EXPECT_TRUE(a.fatture.GetTrimString("SIGLAZIP").isEmpty());

    // The server goes away: the mail fails and nothing is marked.
    Sessione_corrente().Posta_smtp.Porta = 1;
    // The form can be used for a second send. Invoices 2 and 3 are ticked again here, and both
    // must come out of the failed mail unmarked.
    for (int n : {2, 3}) {
        ASSERT_TRUE(riga(f, n));
        f->SelezionaDET(false, true);
        EXPECT_TRUE(f->Lista().GetLogical("SELEZIONA"));
    }
    a.servizi.prompts.answers = {6, 2, 2, 2, 2}; // CONFERMI ?, then "Abbandona" to any retry
    f->TB_INVIOClick();
    const QStringList testi = a.servizi.prompts.texts();
    EXPECT_TRUE(testi.contains(QStringLiteral("ATTENZIONE !\n\nFILE XML\n\nERRORE NELL'INVIO DELLA EMAIL.\n\nALCUNI "
                                              "FILES ALLEGATI A QUESTA EMAIL VERRANNO RIPRISTINATI.\n\nL'INVIO PER "
                                              "EMAIL VIENE SOSPESO.")))
        << testi.join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_EQ(testi.last(), QStringLiteral("ATTENZIONE !\n\nNESSUN DATI TRASFERITO"));
    for (int n : {2, 3}) {
        fattura(n);
        EXPECT_NE(a.fatture.GetTrimString("INVIATA"), QStringLiteral("1"));
    }
    // The second send of the day would have used _0002. Since nothing was transferred, its working
    // folder must not be left behind.
    EXPECT_FALSE(QDir(scambio.path() + QStringLiteral("/01987654322/20-MARZO-2025_0002")).exists());
    f->close();
}

// The files go as a data mail: its own subject and lines, no read receipt,
// and MAILXML.INI written with the data-mail keys only.
TEST_F(Invio, TheFilesGoAsADataMail)
{
    Posta_locale server;
    ASSERT_GT(server.porta, 0);
    const QString ini = QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("MAILXML.INI"));
    // Removed first, so that whatever is read later was written by this send and not by an earlier
    // one.
    QFile::remove(ini);
    TFM_SEGENDPA *f = seleziona_posta(server);
    ASSERT_EQ(f->DX_DOCUMENTO->currentPage(), f->dxTS_LISTA);
    a.servizi.prompts.answers = {6};
    f->TB_INVIOClick();
    ASSERT_EQ(server.ricevuti(), 1);
    const QByteArray m = server.messaggio(1);
    // The line ends are part of the texts searched for: the subject must finish there, with
    // nothing added, and the body text must be a line of its own.
    EXPECT_TRUE(m.contains("Subject: invio dati fatture\r\n")) << m.left(2000).toStdString();
    EXPECT_FALSE(m.contains("Disposition-Notification-To"));
    EXPECT_TRUE(m.contains("\r\nInviamo in allegato i dati delle fatture\r\n"));
    EXPECT_FALSE(m.contains("Vi inviamo il documento"));
    EXPECT_FALSE(m.contains("Alla cortese attenzione"));
    IniFile scritto;
    ASSERT_TRUE(scritto.load(ini.toStdString()));
    const QString sez = QStringLiteral("Mail");
    EXPECT_EQ(scritto.readString(sez, QStringLiteral("Oggetto")), QStringLiteral("invio dati fatture"));
    EXPECT_EQ(scritto.readString(sez, QStringLiteral("Riga 2")),
              QStringLiteral("Inviamo in allegato i dati delle fatture"));
    // The file keeps the placeholder as a name and not the text that replaces it in the mail, so
    // the stored settings do not depend on the company that sent.
    EXPECT_EQ(scritto.readString(sez, QStringLiteral("Riga 4")), QStringLiteral("_VDITTARAG"));
    // Checks that the keys are absent, which an empty value would not satisfy.
    for (const char *k : {"Risposta", "Invio a se stessi", "Cortese"})
        EXPECT_FALSE(scritto.hasKey(sez, QString::fromLatin1(k))) << k;
    f->close();
}

// The invoices are locked before anything is placed or mailed: a wait for
// them given up ends the send with no mail gone and nothing marked, the
// empty working folder left.
TEST_F(Invio, AnAbandonedWaitForTheInvoicesSendsNoMail)
{
    Posta_locale server;
    ASSERT_GT(server.porta, 0);
    TFM_SEGENDPA *f = seleziona_posta(server);
    ASSERT_EQ(f->DX_DOCUMENTO->currentPage(), f->dxTS_LISTA);
    // Another workstation is saving invoice 4; the user gives up the wait.
    a.fatture.Refresh();
    // Invoice 4 has no XML and is not part of the send, yet holding its record is enough to stop
    // it: the send waits for more than the invoices it is going to mark.
    ASSERT_TRUE(a.fatture.Rlock(record.at(4)));
    // Replaces the window that waits for a locked record with one that gives up, so the send gets
    // its refusal without a user. The hook is global and is removed straight after the send.
    Ganci_lib().finestra_blocco = [] { return std::make_unique<Rinuncia>(); };
    a.servizi.prompts.answers = {6}; // CONFERMI ?
    f->TB_INVIOClick();
    Ganci_lib().finestra_blocco = nullptr;
    // The lock is released before the invoices are read again below.
    a.fatture.Unlock(0);
    EXPECT_EQ(server.ricevuti(), 0);
    for (int n = 1; n <= 4; ++n) {
        fattura(n);
        EXPECT_NE(a.fatture.GetTrimString("INVIATA"), QStringLiteral("1")) << n;
    }
    const QDir lavoro(scambio.path() + QStringLiteral("/01987654322/20-MARZO-2025_0001"));
    EXPECT_TRUE(lavoro.exists());
    // The folder is created before the invoices are locked and the files placed after, which is
    // why it exists and is empty.
    EXPECT_TRUE(lavoro.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    f->close();
}

TEST_F(Invio, AFullPackageStartsTheNextAndAnOversizeFileStaysOut)
{
    TFM_SEGENDPA *f = seleziona(1);
    ASSERT_EQ(f->DX_DOCUMENTO->currentPage(), f->dxTS_LISTA);
    // Room for one file of these per package, not two.
    const QString voce = QFileInfo(file(1)).fileName();
    // The packed size is asked of the same zip functions that the test uses to read packages, so
    // the limit follows the real size of the files and needs no fixed number.
    const int64_t uno = zip::packedSize(file(1).toStdString(), voce.toStdString());
    ASSERT_GT(uno, 0);
    // If one packed file takes 1000 bytes the limit is 1000 + 500 + 22 = 1522: one file fits,
    // while a second of about the same size would go beyond it and has to open a new package.
    f->Limite_pacchetto = uno + uno / 2 + 22;
    a.servizi.prompts.answers = {6};
    f->TB_INVIOClick();
    const QString lavoro = scambio.path() + QStringLiteral("/01987654322/20-MARZO-2025_0001");
    // Sorted by name, so that the list can be compared as a whole with the names found in the
    // summary.
    const QStringList pacchetti = QDir(lavoro).entryList({QStringLiteral("*.ZIP")}, QDir::Files, QDir::Name);
    ASSERT_EQ(pacchetti.size(), 3);
    std::map<QString, int> per_pacchetto;
    for (int n = 1; n <= 3; ++n) {
        fattura(n);
        EXPECT_EQ(a.fatture.GetTrimString("INVIATA"), QStringLiteral("1"));
        // Counts the invoices by package code. Three invoices giving three different codes means
        // that no two of them share a package.
        per_pacchetto[a.fatture.GetTrimString("SIGLAZIP")]++;
    }
    EXPECT_EQ(per_pacchetto.size(), 3u);
    for (const QString &p : pacchetti) {
        std::vector<std::string> voci;
        ASSERT_TRUE(zip::listEntries((lavoro + QLatin1Char('/') + p).toStdString(), voci));
        EXPECT_EQ(voci.size(), 1u);
        // The size foreseen is the size written.
        EXPECT_LE(QFileInfo(lavoro + QLatin1Char('/') + p).size(), f->Limite_pacchetto);
    }
    // The summary gives each package its own pages, numbered from 1.
    ASSERT_FALSE(stampe.testi.isEmpty());
    // Pages are separated by form feeds in the captured text. The summary printed by this send is
    // the last text captured.
    const QStringList pagine = stampe.testi.last().split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pagine.size(), 3);
    QStringList visti;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(pagine[i].contains(QStringLiteral("Pagina 1 di 1"))) << pagine[i].toStdString();
        // A name is added for each page that shows it. The sorted result equals the list of
        // packages only if each package appears on exactly one of the first three pages.
        for (const QString &p : pacchetti)
            if (pagine[i].contains(p))
                visti << p;
    }
    visti.sort();
    EXPECT_EQ(visti, pacchetti);
    f->close();

    // A file that alone exceeds a package is left out, with its message.
    for (int n = 1; n <= 3; ++n) {
        // Takes the sent mark off again, because sent invoices are not selected and the second
        // part needs the same three.
        modifica(a.fatture, record.at(n), {{"INVIATA", QString()}});
        a.fatture.Unlock(0);
    }
    f = seleziona(1);
    // Set after the selection, since the limit matters only during the send. With 100 bytes none
    // of the issued files fits in a package, even alone, so each is left out and the send ends
    // with nothing transferred.
    f->Limite_pacchetto = 100;
    a.servizi.prompts.answers = {6};
    f->TB_INVIOClick();
    EXPECT_TRUE(a.servizi.prompts.texts()
                    .join(QLatin1Char('|'))
                    .contains(QStringLiteral(
                        "FILE XML TROPPO GRANDE PER UN FILE ZIP.\n\nDOCUMENTO NON CONSIDERATO NELL'INVIO.")));
    EXPECT_EQ(a.ultimoMessaggio(), QStringLiteral("ATTENZIONE !\n\nNESSUN DATI TRASFERITO"));
    EXPECT_FALSE(QDir(scambio.path() + QStringLiteral("/01987654322/20-MARZO-2025_0002")).exists());
    f->close();
}

TEST_F(Invio, EachDifferingDatumIsNamed)
{
    // One form serves all the cases: the file of invoice 1 is rewritten and the verification
    // repeated, which is quicker than selecting again and keeps everything else the same.
    TFM_SEGENDPA *f = seleziona(0);
    ASSERT_EQ(f->DX_DOCUMENTO->currentPage(), f->dxTS_LISTA);
    QFile x(file(1));
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    // Each case is built from this untouched text, so the changes of one do not pass into the
    // next.
    const QString originale = QString::fromUtf8(x.readAll());
    x.close();
    // The content of the first <tag> after the anchor, replaced.
    auto cambia = [&](QString t, const QString &dopo, const QString &tag, const QString &nuovo) {
        // The anchor is needed because the same tag occurs in several blocks: CAP, for example,
        // belongs to the company as well as to the customer. An anchor not found gives -1 and is
        // reported by the check below, while the search itself starts from 0.
        const int da = dopo.isEmpty() ? 0 : t.indexOf(dopo);
        const int i = t.indexOf(QLatin1Char('<') + tag + QLatin1Char('>'), std::max(0, da));
        const int j = t.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), i);
        EXPECT_TRUE(da >= 0 && i >= 0 && j > i) << tag.toStdString();
        if (i >= 0 && j > i)
            t.replace(i + tag.size() + 2, j - i - tag.size() - 2, nuovo);
        return t;
    };
    const QString cliente = QStringLiteral("<CessionarioCommittente>");
    const QString ditta = QStringLiteral("<CedentePrestatore>");
    const QString documento = QStringLiteral("<DatiGeneraliDocumento>");
    struct Caso
    {
        const char *nome;
        QString testo;
        const char *etichetta;
    };
    // An empty label means that the file agrees; otherwise ERRXML names one difference, the last
    // one found. In the stamp duty case the new content closes the total early, adds the stamp
    // block and opens an X element, so the original closing tag remains right after it; the final
    // replace removes that pair and leaves the XML well formed.
    const std::vector<Caso> casi = {
        {"as issued", originale, ""},
        {"name in capitals",
         cambia(originale, cliente, QStringLiteral("Denominazione"), QStringLiteral("<![CDATA[EDILCASA ROSSI SRL]]>")),
         ""},
        {"another name",
         cambia(originale, cliente, QStringLiteral("Denominazione"), QStringLiteral("Edilcasa Bianchi")),
         "Denominazione Cliente"},
        {"recipient code", cambia(originale, {}, QStringLiteral("CodiceDestinatario"), QStringLiteral("ABCDEF1")),
         "Codice Destinatario"},
        {"send number", cambia(originale, {}, QStringLiteral("ProgressivoInvio"), QStringLiteral("2599999999")),
         "Progressivo INVIO"},
        {"company post code", cambia(originale, ditta, QStringLiteral("CAP"), QStringLiteral("47100")), "Cap Ditta"},
        {"document type", cambia(originale, documento, QStringLiteral("TipoDocumento"), QStringLiteral("TD04")),
         "Tipo Documento"},
        {"document date", cambia(originale, documento, QStringLiteral("Data"), QStringLiteral("2025-03-15")),
         "Data Documento"},
        {"document number", cambia(originale, documento, QStringLiteral("Numero"), QStringLiteral("7")),
         "Numero Documento"},
        {"VAT number and total: the later one",
         cambia(cambia(originale, cliente, QStringLiteral("IdCodice"), QStringLiteral("12345678911")), documento,
                QStringLiteral("ImportoTotaleDocumento"), QStringLiteral("12.20")),
         "Totale Generale Documento"},
        {"stamp duty the invoice has not",
         cambia(originale, documento, QStringLiteral("ImportoTotaleDocumento"),
                QStringLiteral("122.00</ImportoTotaleDocumento><DatiBollo><BolloVirtuale>SI</BolloVirtuale>"
                               "<ImportoBollo>2.00</ImportoBollo></DatiBollo><X>"))
             .replace(QStringLiteral("<X></ImportoTotaleDocumento>"), QString()),
         "Bollo Virtuale - IMPORTO"}, // SI/NO differs too; the later comparison is named
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(x.open(QIODevice::WriteOnly | QIODevice::Truncate));
        x.write(c.testo.toUtf8());
        x.close();
        ASSERT_TRUE(f->ElaboraDATI());
        ASSERT_TRUE(riga(f, 1));
        EXPECT_EQ(f->Lista().GetTrimString("ERRXML").toStdString(), c.etichetta);
        // The tick must follow the comparison: on when the label is empty, off as soon as a
        // difference is named.
        EXPECT_EQ(f->Lista().GetLogical("SELEZIONA"), *c.etichetta == 0);
    }
    f->close();
}

TEST_F(Invio, AFileIsComparedWithTheArchiveAsTheWriterNamesIt)
{
    // Invoice 4 issued anew for each case (its causal without a type code
    // where none is passed), then the customer changed as the case says.
    const Valori cliente_base = {{"RAG_SOC", QStringLiteral("Edilcasa Rossi Srl")},
                                 {"CODISO", QString()},
                                 {"COD_PARTIV", QStringLiteral("12345678903")},
                                 {"COD_FISCAL", QString()},
                                 {"INDICEPA", QStringLiteral("M5UXCR1")}};
    // The three sets are applied at different moments: cliente and fattura before the file is
    // issued, dopo after it. Only what is in dopo can make the archive differ from the file.
    struct Caso
    {
        const char *nome;
        Valori cliente, dopo, fattura;
        const char *tipo, *errxml, *errcli;
    };
    const std::vector<Caso> casi = {
        {"deferred invoice without a type code", {}, {}, {{"TIPO_CAUSA", QStringLiteral("R")}}, "", "", ""},
        {"blanks inside the name", {{"RAG_SOC", QStringLiteral("Edilcasa  Rossi Srl")}}, {}, {}, "TD01", "", ""},
        {"credit note with unknown payment terms",
         {},
         {},
         {{"TIPO_CAUSA", QStringLiteral("N")}, {"PAGAMENTO", 99}},
         "",
         "",
         ""},
        // Abroad the identifier is the fiscal code's field alone: a VAT number
        // given since is not compared (the customer's check names the gap).
        {"customer abroad whose identifier moved to the VAT number",
         {{"CODISO", QStringLiteral("DE")},
          {"COD_PARTIV", QString()},
          {"COD_FISCAL", QStringLiteral("811907980")},
          {"INDICEPA", QString()}},
         {{"COD_PARTIV", QStringLiteral("999999999")}, {"COD_FISCAL", QString()}},
         {},
         "TD01",
         "",
         "Partita IVA, Codice Fiscale o Identificativo fiscale Estero non specificati."},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // The base values come first and the case's own on top, so each case starts from the same
        // customer whatever the one before changed. The invoice's causal kind and payment are put
        // back in the same way further down.
        modifica(a.clienti, a.cliente, cliente_base);
        modifica(a.clienti, a.cliente, c.cliente);
        a.clienti.Unlock(0);
        modifica(causamag, 1, {{"TIPOCAU", QString::fromLatin1(c.tipo)}});
        causamag.Unlock(0);
        modifica(a.fatture, record.at(4), {{"TIPO_CAUSA", QStringLiteral("F")}, {"PAGAMENTO", 1}});
        modifica(a.fatture, record.at(4), c.fattura);
        a.fatture.Unlock(0);
        // genera() issues the invoice held in a.fattura, which after SetUp or an earlier step may
        // not be the one wanted here. Its result is stored in sigla, so invoice 4 has a file from
        // now on.
        a.fattura = record.at(4);
        sigla[4] = a.genera(QString::fromLatin1(c.tipo));
        ASSERT_FALSE(sigla[4].isEmpty()) << a.ultimoMessaggio().toStdString();
        // Changed after the issue, so the XML still holds the earlier customer data when the form
        // compares it with the archive.
        modifica(a.clienti, a.cliente, c.dopo);
        a.clienti.Unlock(0);
        TFM_SEGENDPA *f = seleziona(0);
        ASSERT_TRUE(riga(f, 4));
        EXPECT_TRUE(f->Lista().GetLogical("FILEXML"));
        EXPECT_FALSE(f->Lista().GetLogical("ERRORE"));
        EXPECT_EQ(f->Lista().GetTrimString("ERRXML").toStdString(), c.errxml);
        // The customer's own check has its column, apart from the comparison. In the case abroad
        // it reports the missing identifier while ERRXML stays empty.
        EXPECT_EQ(f->Lista().GetTrimString("ERRCLI").toStdString(), c.errcli);
        f->close();
        pump();
    }
}

// What the status bar and the cursor tell while a send runs, and a summary
// that cannot be written names the engine's reason.
TEST_F(Invio, TheSendTellsItsPhasesAndWhyTheSummaryFailed)
{
    TFM_SEGENDPA *f = seleziona(0);
    ASSERT_EQ(f->DX_DOCUMENTO->currentPage(), f->dxTS_LISTA);
    // The summary's file is taken by a folder of that name.
    const QString archivio = xmlpdf.path() + QStringLiteral("/01987654322/2025/XML/INVIATI/20-MARZO-2025_0001");
    // A folder with that name cannot be opened for writing as a file, so printing the summary
    // fails while the rest of the send goes through.
    ASSERT_TRUE(QDir().mkpath(archivio + QStringLiteral("/RiepilogoFatture.PDF")));
    std::map<QString, std::pair<QString, bool>> durante; // text's start -> status, hourglass
    // Called when a prompt is shown, so it records the status text and the cursor at that moment;
    // after the send both are already cleared. The key is the first 40 characters, and a later
    // prompt with the same start overwrites an earlier one.
    a.servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        const QCursor *cursore = QApplication::overrideCursor();
        durante[c.text.left(40)] = {f->SB_INFO->panelText(0), cursore && cursore->shape() == Qt::WaitCursor};
    };
    a.servizi.prompts.answers = {6}; // CONFERMI ?
    f->TB_INVIOClick();
    // Removed as soon as the send is over, because the callback refers to local variables of this
    // test.
    a.servizi.prompts.onCall = nullptr;
    const QString domanda = QStringLiteral("ATTENZIONE !\n\nINVIO FATTURE ELETTRONICHE\n\nTip");
    const QString chiusura = QStringLiteral("ATTENZIONE !\n\nOPERAZIONE DI GENERAZIONE TERMI");
    // Asserted before the reads below: operator[] on a missing key would add an empty entry and
    // hide that the prompt was never shown.
    ASSERT_TRUE(durante.count(domanda.left(40)) && durante.count(chiusura.left(40)))
        << a.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(durante[domanda.left(40)].first, QStringLiteral(" Verifica Documenti in corso ..."));
    EXPECT_TRUE(durante[domanda.left(40)].second);
    EXPECT_EQ(durante[chiusura.left(40)].first, QStringLiteral(" Fase Finale in corso ..."));
    const QString prefisso =
        QStringLiteral("ATTENZIONE !\n\nErrore di Stampa Lista Documenti in PDF.\nLisia in PDF non creata.\n\n");
    QString errore;
    for (const QString &t : a.servizi.prompts.texts())
        if (t.startsWith(prefisso))
            errore = t;
    ASSERT_FALSE(errore.isEmpty()) << a.servizi.prompts.texts().join(u'|').toStdString();
    // The engine's reason follows the fixed text, so the message must be longer than the prefix
    // alone.
    EXPECT_GT(errore.size(), prefisso.size()) << "the reason is missing";
    // The run is over: the cursor is back.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(f->SB_INFO->panelText(0).isEmpty());
    f->close();
}

// The exchange folder is browsed for beside its field; the date fields'
// calendars carry their title.
TEST_F(Invio, TheExchangeFolderIsBrowsedFor)
{
    auto *f = new TFM_SEGENDPA;
    f->setAttribute(Qt::WA_DeleteOnClose);
    showActive(f);
    for (ui::DateEdit *d : {f->ME_DATAINI, f->ME_DATAFIN})
        EXPECT_EQ(d->calendarTitle(), QStringLiteral("Selezionare la data"));
    // Looked up by object name, so renaming the button breaks this test at the next line and not
    // in the code that uses it.
    auto *sfoglia = f->findChild<QToolButton *>(QStringLiteral("BT_AREAINT"));
    ASSERT_NE(sfoglia, nullptr);
    EXPECT_TRUE(sfoglia->isVisible());
    f->ED_AREAINT->setText(QStringLiteral("/non/esiste"));
    // Prepares the folder that the chooser will return. The chooser must be offered the text now
    // in the field as its starting point, even when that folder does not exist.
    a.servizi.files.answers = {scambio.path()};
    sfoglia->click();
    EXPECT_EQ(a.servizi.files.proposals.value(0), QStringLiteral("/non/esiste"));
    EXPECT_EQ(f->ED_AREAINT->text(), scambio.path());
    a.servizi.files.answers.clear(); // abandoned: the field keeps its text
    sfoglia->click();
    EXPECT_EQ(f->ED_AREAINT->text(), scambio.path());
    f->close();
}

// F10 on the selection page: a folder or address the send cannot use is
// refused and leaves the settings unstored; a doubtful address only warns.
TEST_F(Invio, TheSelectionRefusesWhatTheSendCannotUse)
{
    const QString ini = Sessione_corrente().Cartella_programma + QStringLiteral("/CONTROLLI/XML_INVIO.INI");
    // The two folder refusals share this beginning and differ in the last word, so it is written
    // once.
    const QString cartella = QStringLiteral("ATTENZIONE ! \n\nCARTELLA DI INTERSCAMBIO PER LA GENERAZIONE DEI FILE\n"
                                            "FATTURE ELETTRONICHE XML o ZIP ");
    struct Caso
    {
        const char *nome;
        QString area;
        int tipo;
        const char *email;
        QString messaggio; // "" none
        bool lista;        // the selection went on to the list
    };
    // The address is required by type 2 but not by types 0 and 6, which pass without one. In the
    // doubtful case the message appears and the selection still goes on, so a message alone does
    // not mean a refusal.
    const std::vector<Caso> casi = {
        {"no folder", {}, 0, "", cartella + QStringLiteral("NON SPECIFICATA."), false},
        {"missing folder", scambio.path() + QStringLiteral("/manca"), 0, "", cartella + QStringLiteral("INESISTENTE."),
         false},
        {"mail type without address", scambio.path(), 2, "",
         QStringLiteral("ATTENZIONE ! \n\nEMAIL PER INVIO DEI FILE FATTURE ELETTRONICHE XML o ZIP\nNON SPECIFICATA."),
         false},
        {"doubtful address", scambio.path(), 5, "studio@@posta",
         QStringLiteral("ATTENZIONE ! \n\nL'EMAIL PER INVIO DEI FILE FATTURE ELETTRONICHE XML o ZIP\nPOTREBBE ESSERE "
                        "ERRATA."),
         true},
        {"automatic send without address", scambio.path(), 6, "", {}, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Deleted at each pass, so that the file's existence afterwards tells whether this pass
        // has stored the settings.
        QFile::remove(ini);
        a.servizi.prompts.calls.clear();
        auto *f = new TFM_SEGENDPA;
        f->setAttribute(Qt::WA_DeleteOnClose);
        showActive(f);
        f->CB_TIPO->setCurrentIndex(c.tipo);
        f->ED_AREAINT->setText(c.area);
        f->ED_EMAIL->setText(QString::fromLatin1(c.email));
        // Puts the focus in a field of the page, so that F10 is tried from where a user would be
        // typing. The dates are left as the form proposes them, and they include the March
        // invoices.
        f->ME_DATAINI->setFocus();
        windowKey(f, Qt::Key_F10);
        pump();
        if (c.messaggio.isEmpty())
            EXPECT_TRUE(a.servizi.prompts.calls.empty()) << a.servizi.prompts.texts().join(u'|').toStdString();
        else
            EXPECT_EQ(a.servizi.prompts.texts().value(0), c.messaggio);
        // Reaching the list and storing the settings go together: a refused selection does
        // neither.
        EXPECT_EQ(f->DX_DOCUMENTO->currentPage() == f->dxTS_LISTA, c.lista);
        EXPECT_EQ(QFile::exists(ini), c.lista);
        f->close();
        pump();
    }
}

// The range, the kinds and the causals decide what reaches _FATELE, in the
// order counter, date, number: an open end keeps that side open, a dateless
// invoice comes only without an initial date; pro-forma, sent and "XXXX"
// invoices never come, and a range of only those finds nothing.
TEST_F(Invio, TheSelectionTakesTheRangeInCounterDateNumberOrder)
{
    // A second causal whose type code keeps its invoices out of the list. Invoice 9 below uses it
    // and is otherwise like those that are taken.
    aggiungi(causamag, {{"DESC", QStringLiteral("FATTURA INTERNA")},
                        {"TIPO", QStringLiteral("F")},
                        {"TIPOCAU", QStringLiteral("XXXX")},
                        {"CODICE", 2}});
    causamag.Unlock(0);
    const QDate marzo15(2025, 3, 15);
    // Writes only the header of an invoice, with no lines and no file, because the selection
    // decides on header data. The extra values are applied last, so they can replace those given
    // above.
    auto testata = [&](int numero, const QDate &data, const char *tipo, int contatore, Valori altri = {}) {
        const uint32_t r = aggiungi(a.fatture, {{"NUMERO", double(numero)},
                                                {"DATA", data},
                                                {"CODCAUSA", 1},
                                                {"TIPO_CAUSA", QString::fromLatin1(tipo)},
                                                {"MMCC", 1},
                                                {"SSSS", 7},
                                                {"CONTADOC", double(contatore)}});
        modifica(a.fatture, r, altri);
        a.fatture.Unlock(0);
    };
    // Each invoice tests one rule: 5 and 12 lie before and after March, 11 and 10 are on counter 2
    // with dates in the opposite order of their numbers, 7 is of the excluded kind, 8 is already
    // sent and 9 has the excluded causal.
    testata(5, QDate(2025, 2, 10), "F", 1);
    testata(12, QDate(2025, 4, 2), "F", 1);
    testata(11, QDate(2025, 3, 10), "A", 2);
    testata(10, QDate(2025, 3, 20), "N", 2);
    testata(7, marzo15, "L", 1);
    testata(8, marzo15, "F", 1, {{"INVIATA", 1}});
    testata(9, marzo15, "F", 1, {{"CODCAUSA", 2}});

    // Opened, the range is the archive's: first and last date.
    {
        auto *f = new TFM_SEGENDPA;
        f->setAttribute(Qt::WA_DeleteOnClose);
        showActive(f);
        // The proposed range runs from the date of invoice 5 to that of invoice 12. The dateless
        // invoice is added only after this check.
        EXPECT_EQ(f->ME_DATAINI->date(), QDate(2025, 2, 10));
        EXPECT_EQ(f->ME_DATAFIN->date(), QDate(2025, 4, 2));
        f->close();
        pump();
    }
    testata(6, QDate(), "F", 1);

    // Opens a form, confirms the given range and returns the listed numbers in order. An invalid
    // date leaves that field empty, which is how an open end is asked for. The table is read
    // before the form is closed, as it belongs to the form.
    auto scelte = [&](const QDate &inizio, const QDate &fine, QString *messaggio = nullptr) {
        a.servizi.prompts.calls.clear();
        auto *f = new TFM_SEGENDPA;
        f->setAttribute(Qt::WA_DeleteOnClose);
        showActive(f);
        for (auto [d, v] : {std::pair{f->ME_DATAINI, inizio}, std::pair{f->ME_DATAFIN, fine}}) {
            if (v.isValid())
                d->setDate(v);
            else
                d->setDateText(ui::DateEdit::kEmpty);
        }
        f->ED_AREAINT->setText(scambio.path());
        f->TB_CONF->click();
        pump();
        QList<int> numeri;
        Tabella &t = f->Lista();
        for (t.GoTop(); !t.Eof(); t.Skip())
            numeri << t.GetInteger("NUMERO");
        if (messaggio)
            *messaggio = a.servizi.prompts.texts().join(u'|');
        f->close();
        pump();
        return numeri;
    };
    using L = QList<int>;
    // Counter 1 comes first with 1 to 4. On counter 2 the date precedes the number, so 11 of 10
    // March stands before 10 of 20 March. Without a final date invoice 12 of April joins, still
    // before 11 because its counter is lower.
    EXPECT_EQ(scelte(QDate(2025, 3, 1), QDate(2025, 3, 31)), (L{1, 2, 3, 4, 11, 10}));
    EXPECT_EQ(scelte(QDate(2025, 3, 1), QDate()), (L{1, 2, 3, 4, 12, 11, 10}));
    // Where a dateless invoice falls among its counter's is the engine's.
    L fino = scelte(QDate(), QDate(2025, 3, 31)), tutte = scelte(QDate(), QDate());
    // Only the last two places are checked in order, as counter 2 follows whatever order counter 1
    // has. The lists are then sorted to compare which invoices were taken and not where they
    // stand.
    EXPECT_EQ(fino.mid(fino.size() - 2), (L{11, 10}));
    std::sort(fino.begin(), fino.end());
    std::sort(tutte.begin(), tutte.end());
    // Without an initial date both invoice 5 of February and the dateless 6 come in, while 12 is
    // still kept out by the final date.
    EXPECT_EQ(fino, (L{1, 2, 3, 4, 5, 6, 10, 11}));
    EXPECT_EQ(tutte, (L{1, 2, 3, 4, 5, 6, 10, 11, 12}));
    QString detto;
    // The 15th of March has only invoices 7, 8 and 9, each excluded for its own reason, so the
    // range is valid but nothing is found.
    EXPECT_TRUE(scelte(marzo15, marzo15, &detto).isEmpty());
    EXPECT_TRUE(detto.contains(QStringLiteral("ATTENZIONE ! Documenti inesistenti con le selezioni impostate.")))
        << detto.toStdString();
}

// Enter walks the selection fields and comes back to the initial date from
// the final date and the address; F4 puts the stored settings back.
TEST_F(Invio, TheSelectionPageKeys)
{
    auto *f = new TFM_SEGENDPA;
    f->setAttribute(Qt::WA_DeleteOnClose);
    showActive(f);
    // The final date returns to the initial one and does not go on to the next field, so Enter
    // alternates between the two dates.
    const struct
    {
        QWidget *da, *a;
    } passi[] = {{f->ME_DATAINI, f->ME_DATAFIN}, {f->ME_DATAFIN, f->ME_DATAINI}, {f->ED_EMAIL, f->ME_DATAINI}};
    for (const auto &p : passi) {
        p.da->setFocus();
        pump();
        windowKey(f, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), p.a) << p.da->objectName().toStdString();
    }
    // Typed but not confirmed, so Cartella_interscambio still holds the stored folder, and F4 must
    // bring that back into the field and the focus to the first date.
    f->ED_AREAINT->setText(QStringLiteral("/altrove"));
    f->ED_AREAINT->setFocus();
    windowKey(f, Qt::Key_F4);
    EXPECT_EQ(f->ED_AREAINT->text(), f->Cartella_interscambio);
    EXPECT_EQ(QApplication::focusWidget(), f->ME_DATAINI);
    f->close();
}

// No package name left: the limit is told before any file is placed and
// nothing is sent; the working folder stays, empty.
TEST_F(Invio, NoPackageNameLeftSendsNothing)
{
    // Puts the package counter at its highest value, so the send has no further number to give to
    // a package.
    modifica(a.tab_aut, 1, {{"N_FATZIP", double(kMassimo_progressivo)}});
    a.tab_aut.Unlock(0);
    TFM_SEGENDPA *f = seleziona(1);
    ASSERT_EQ(f->DX_DOCUMENTO->currentPage(), f->dxTS_LISTA);
    a.servizi.prompts.answers = {6}; // CONFERMI ?
    f->TB_INVIOClick();
    EXPECT_EQ(a.ultimoMessaggio(), QStringLiteral("ATTENZIONE !\n\nProgressivo Invio : superato il limite max di "
                                                  "invii.\n\nImpossibile generare un file ZIP per le Fatture "
                                                  "Elettronice."));
    const QDir lavoro(scambio.path() + QStringLiteral("/01987654322/20-MARZO-2025_0001"));
    EXPECT_TRUE(lavoro.exists());
    // The name is needed before the first file is placed, so running out of numbers must not leave
    // a partial package in the folder.
    EXPECT_TRUE(lavoro.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    for (int n = 1; n <= 4; ++n) {
        fattura(n);
        EXPECT_NE(a.fatture.GetTrimString("INVIATA"), QStringLiteral("1")) << n;
    }
    f->close();
}
