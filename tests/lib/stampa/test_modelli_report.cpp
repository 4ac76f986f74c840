/*
 * Tests the loading of print templates, the settings that go with them, the filling of report
 * elements by name, and the PDF copies of a document. Each test builds an Aree, which points the
 * current session at temporary folders, writes templates and INI files there, calls the library
 * and then checks the Report and the recorded messages. The session areas are shared by the whole
 * process, so Aree puts the old ones back when it ends. A template's title serves as its mark:
 * reading it back from the layout shows which file was loaded.
 */
#include "lib/archivi/sessione.h"
#include "lib/documenti/stampa_documenti.h"
#include "lib/incassi/modelli_estratto.h"
#include "lib/stampa/modelli_report.h"
#include "platform/ini/ini_file.h"
#include "platform/report/page_list.h"
#include "platform/report/report.h"
#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

using namespace vorn;
using report::ElementKind;
using report::Report;

namespace {

// A models area and an AREA COMUNE 2 in a temporary folder.
struct Aree
{
    // Declared first, so it is destroyed last: the destructor's body has already put the session
    // back on its old areas when the folder is removed.
    QTemporaryDir dir;
    QString modelli, comune2;
    // These initialisers run before the constructor's body, so they catch the session's areas
    // before the body replaces them.
    QString keepModelli = Sessione_corrente().Area_modelli, keepComune2 = Sessione_corrente().Area_comune_2;
    // Records the messages the library shows. The calls under test are not handed this object, yet
    // the tests read their messages from its prompts.
    ui::ScriptedServices services;
    Aree()
    {
        modelli = dir.filePath(QStringLiteral("MODELLI"));
        comune2 = dir.filePath(QStringLiteral("COMUNE2"));
        QDir().mkpath(modelli);
        QDir().mkpath(comune2);
        Sessione_corrente().Area_modelli = modelli;
        Sessione_corrente().Area_comune_2 = comune2;
    }
    ~Aree()
    {
        Sessione_corrente().Area_modelli = keepModelli;
        Sessione_corrente().Area_comune_2 = keepComune2;
    }
    // A template whose title tells which file it came from.
    QString modello(const QString &nome, const QString &titolo)
    {
        // Returns the full path, for tests that load the file directly or name it in an INI file.
        // The file is closed as the function returns, so its text is on disk before anything loads
        // it.
        const QString f = QDir(modelli).filePath(nome);
        QFile out(f);
        out.open(QIODevice::WriteOnly);
        // The two labels have names that differ only in case, so a search that ignores case must
        // find both. The image is the target for the picture tests.
        out.write(QStringLiteral("<report title=\"%1\"><band kind=\"title\" height=\"10\">"
                                 "<label name=\"LBS_INTE1\" w=\"80\"><text>x</text></label>"
                                 "<label name=\"lbs_inte1\" y=\"5\" w=\"80\"><text>y</text></label>"
                                 "<image name=\"LBS_IMGFIRMA\" x=\"100\" w=\"60\" h=\"20\"/></band></report>")
                      .arg(titolo)
                      .toUtf8());
        return f;
    }
    // Writes the keys and values, given in turn, to the Modello section of <nome>.ini in the
    // second common area. The function must return void because ASSERT_TRUE leaves it with a plain
    // return; a failed save ends this helper but not the test that called it.
    void stampa(const QString &nome, const QStringList &chiavi_valori)
    {
        IniFile ini(std::filesystem::path(QDir(comune2).filePath(nome + QStringLiteral(".ini")).toStdString()));
        // Testing i + 1 keeps the value's index in range: with three strings the pair at 0 and 1
        // is written, and the third, having no value, is skipped.
        for (int i = 0; i + 1 < chiavi_valori.size(); i += 2)
            ini.writeString(QStringLiteral("Modello"), chiavi_valori[i], chiavi_valori[i + 1]);
        ASSERT_TRUE(ini.save());
    }
};

} // namespace

// One Report is used for all the loads, so each title check also shows that the new layout
// replaced the one before.
TEST(ModelliReport, LoadPrefersThePersonalCopyAndFailsQuietlyWhenMissing)
{
    Aree a;
    Report r;
    // A missing file and a blank name both give false without a message; the empty prompt list
    // further down confirms it.
    EXPECT_FALSE(Carica_modello_report(r, QStringLiteral("LISTA.rtm")));
    EXPECT_FALSE(Carica_modello_report(r, QStringLiteral("   ")));
    a.modello(QStringLiteral("LISTA.rtm"), QStringLiteral("standard"));
    // Spaces around the name are dropped before the file is looked for.
    ASSERT_TRUE(Carica_modello_report(r, QStringLiteral(" LISTA.rtm ")));
    EXPECT_EQ(r.layout().title, QStringLiteral("standard"));
    // Both files now exist, and the same request that gave "standard" must give the one with the
    // PER_ prefix.
    a.modello(QStringLiteral("PER_LISTA.rtm"), QStringLiteral("personale"));
    ASSERT_TRUE(Carica_modello_report(r, QStringLiteral("LISTA.rtm")));
    EXPECT_EQ(r.layout().title, QStringLiteral("personale"));
    EXPECT_TRUE(r.templateFileName.endsWith(QLatin1String("PER_LISTA.rtm")));
    EXPECT_TRUE(a.services.prompts.calls.empty());
    // A model spelt otherwise on disk (copied from another system) is found.
    a.modello(QStringLiteral("Clienti - Lista.RTM"), QStringLiteral("maiuscolo"));
    ASSERT_TRUE(Carica_modello_report(r, QStringLiteral("Clienti - Lista.rtm")));
    EXPECT_EQ(r.layout().title, QStringLiteral("maiuscolo"));
    EXPECT_TRUE(r.templateFileName.endsWith(QLatin1String("Clienti - Lista.RTM")));

    // A file that is not a template: the message after the retries.
    QFile rotto(QDir(a.modelli).filePath(QStringLiteral("ROTTO.rtm")));
    ASSERT_TRUE(rotto.open(QIODevice::WriteOnly));
    rotto.write("TPF0\x0bTppReport");
    rotto.close();
    EXPECT_FALSE(Carica_modello_report(r, QStringLiteral("ROTTO.rtm")));
    // The whole list is compared, so the retries together must produce a single message, not one
    // each.
    EXPECT_EQ(a.services.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nErrore nel caricamento del report di stampa.")});
    // The report still held the path of the previous model, so an empty name here shows that a
    // failed load clears it.
    EXPECT_TRUE(r.templateFileName.isEmpty());
}

// The statements' and reminders' templates have no personal copy: a
// "PER_" file beside them is never loaded.
TEST(ModelliReport, StatementTemplatesIgnoreThePersonalCopy)
{
    Aree a;
    Report r;
    const QString nome = QStringLiteral("Documenti - Estratto conto clienti");
    a.modello(QStringLiteral("PER_") + nome + QStringLiteral(".rtm"), QStringLiteral("personale"));
    // The result tells whether a file was loaded, not whether the report can be used: with false
    // the report still has a layout, whose page is checked below.
    EXPECT_FALSE(Carica_modello_estratto(r, nome)); // the built-in layout
    EXPECT_NE(r.layout().title, QStringLiteral("personale"));
    EXPECT_TRUE(r.templateFileName.isEmpty());
    // A4 portrait without margins, as the copy shipped in models/.
    Report spedito;
    QFile file(QStringLiteral(VORN_SOURCE_DIR "/models/") + nome + QStringLiteral(".rtm"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    spedito.loadFromXml(file.readAll());
    // The built-in layout and the shipped template must agree on the page, so that a missing file
    // does not change the paper format.
    for (const Report *x : {&r, &spedito}) {
        EXPECT_FALSE(x->layout().landscape);
        EXPECT_DOUBLE_EQ(x->layout().pageWidth, 210);
        EXPECT_DOUBLE_EQ(x->layout().pageHeight, 297);
        for (double m :
             {x->layout().marginLeft, x->layout().marginTop, x->layout().marginRight, x->layout().marginBottom})
            EXPECT_DOUBLE_EQ(m, 0);
    }
    a.modello(nome + QStringLiteral(".rtm"), QStringLiteral("standard"));
    ASSERT_TRUE(Carica_modello_estratto(r, nome));
    EXPECT_EQ(r.layout().title, QStringLiteral("standard"));
    // The slash matters: without it the path of the PER_ file, still in the folder, would end in
    // the same text and pass too.
    EXPECT_TRUE(r.templateFileName.endsWith(QStringLiteral("/") + nome + QStringLiteral(".rtm")));
}

// Runs Prepara_stampa_documento over a table of INI contents, then over documents with no INI
// file, an empty name and a template that cannot be read.
TEST(ModelliReport, PrintModelSettings)
{
    struct Case
    {
        // Keys and values in turn, with "@" standing for the models folder, whose path is known
        // only at run time. The fields after ok are compared only when ok is true.
        QStringList ini;
        bool alternativo;
        bool ok;
        const char *titolo;
        const char *device;
        int copie;
        // The rows show the rules. Device "1" gives Screen and no dialog even with Dialogo "1";
        // "0" or no Device gives Printer with the dialog. A missing Copie gives 1 copy, but "abc"
        // gives 0. Alternativo is used when asked for and its file exists, otherwise Modulo is. A
        // full path from another machine is found by its file name in the models area. Without a
        // Modulo that can be found the call fails.
        bool dialogo;
    } cases[] = {
        {{"Modulo", "@/FAT.rtm", "Device", "1", "Dialogo", "1"}, false, true, "fat", "Screen", 1, false},
        {{"Modulo", "@/FAT.rtm", "Device", "0", "Copie", "3"}, false, true, "fat", "Printer", 3, true},
        {{"Modulo", "@/FAT.rtm", "Copie", "abc"}, false, true, "fat", "Printer", 0, true},
        {{"Modulo", "@/FAT.rtm", "Alternativo", "@/ALT.rtm"}, true, true, "alt", "Printer", 1, true},
        {{"Modulo", "@/FAT.rtm", "Alternativo", ""}, true, true, "fat", "Printer", 1, true},
        {{"Modulo", "@/FAT.rtm", "Alternativo", "@/NONCE.rtm"}, true, true, "fat", "Printer", 1, true},
        {{"Modulo", "C:\\NORVEL\\MODELLI\\FAT.rtm"}, false, true, "fat", "Printer", 1, true},
        {{"Modulo", "@/NONCE.rtm"}, false, false, "", "", 0, false},
        {{"Stampante", "HP"}, false, false, "", "", 0, false},
    };
    for (const Case &c : cases) {
        // New folders for each row, so no INI file is left over from the row before.
        Aree a;
        a.modello(QStringLiteral("FAT.rtm"), QStringLiteral("fat"));
        a.modello(QStringLiteral("ALT.rtm"), QStringLiteral("alt"));
        QStringList ini = c.ini;
        ini.replaceInStrings(QStringLiteral("@"), a.modelli);
        // Added to every row, so the printer name can be checked once for all the rows that
        // succeed.
        ini << QStringLiteral("Stampante") << QStringLiteral("Ufficio");
        a.stampa(QStringLiteral("FATTURA"), ini);
        Report r;
        // Taken from the row before "@" is replaced, so a failure prints the text as it stands in
        // the table.
        const QString what = c.ini.join(QLatin1Char(' '));
        ASSERT_EQ(Prepara_stampa_documento(r, QStringLiteral("FATTURA"), c.alternativo), c.ok) << what.toStdString();
        if (!c.ok)
            continue;
        EXPECT_EQ(r.layout().title, QString::fromLatin1(c.titolo)) << what.toStdString();
        EXPECT_EQ(r.deviceType, QString::fromLatin1(c.device)) << what.toStdString();
        EXPECT_EQ(r.copies, c.copie) << what.toStdString();
        EXPECT_EQ(r.showPrintDialog, c.dialogo) << what.toStdString();
        EXPECT_EQ(r.printerName, QStringLiteral("Ufficio"));
        EXPECT_EQ(r.documentName, QStringLiteral("Stampa Documento"));
        EXPECT_FALSE(r.pdfScaleImages);
    }
    Aree a;
    Report r;
    // No INI file of that name, then no name at all: both are refused without a message.
    EXPECT_FALSE(Prepara_stampa_documento(r, QStringLiteral("NESSUNO"), false));
    EXPECT_FALSE(Prepara_stampa_documento(r, QString(), false));
    EXPECT_TRUE(a.services.prompts.calls.empty());

    // A template that cannot be loaded: the message after the retries, name cleared.
    QFile rotto(QDir(a.modelli).filePath(QStringLiteral("ROTTO.rtm")));
    ASSERT_TRUE(rotto.open(QIODevice::WriteOnly));
    rotto.write("TPF0\x0bTppReport");
    rotto.close();
    a.stampa(QStringLiteral("ROTTO"), {QStringLiteral("Modulo"), rotto.fileName()});
    EXPECT_FALSE(Prepara_stampa_documento(r, QStringLiteral("ROTTO"), false));
    // This wording differs from the one Carica_modello_report gives for the same kind of file: it
    // also tells the user to call the document up again.
    EXPECT_EQ(a.services.prompts.texts(), QStringList{QStringLiteral("Attenzione ! Errore nel caricamento del modello "
                                                                     "di stampa.\nRichiamare il documento per "
                                                                     "effettuare la stampa")});
    EXPECT_TRUE(r.templateFileName.isEmpty());
}

// A second call for the model already in the report must leave the report as it is, including what
// the caller changed in between.
TEST(ModelliReport, SameModelTwiceLoadsAndAppliesOnce)
{
    Aree a;
    const QString f = a.modello(QStringLiteral("FAT.rtm"), QStringLiteral("fat"));
    a.stampa(QStringLiteral("FATTURA"), {QStringLiteral("Modulo"), f, QStringLiteral("Copie"), QStringLiteral("2")});
    Report r;
    ASSERT_TRUE(Prepara_stampa_documento(r, QStringLiteral("FATTURA"), false));
    // Values that neither the INI file nor the template holds. Were the model applied again,
    // copies would go back to 2 and the title to "fat".
    r.copies = 5;
    r.layout().title = QStringLiteral("cambiato");
    ASSERT_TRUE(Prepara_stampa_documento(r, QStringLiteral("FATTURA"), false));
    EXPECT_EQ(r.copies, 5);
    EXPECT_EQ(r.layout().title, QStringLiteral("cambiato"));
}

// Covers Imposta_elemento_report, whose last argument picks the kind of element: 1 sets the text
// of labels, 2 the picture of an image.
TEST(ModelliReport, ElementsByUserName)
{
    Aree a;
    Report r;
    ASSERT_TRUE(r.loadFromFile(a.modello(QStringLiteral("M.rtm"), QStringLiteral("m"))));
    // Every label of that name, without regard to case.
    EXPECT_TRUE(Imposta_elemento_report(r, QStringLiteral(" Lbs_Inte1 "), QStringLiteral("Mario Rossi"), 1));
    for (auto *e : r.elements(QStringLiteral("LBS_INTE1"), ElementKind::Label))
        EXPECT_EQ(e->text, QStringLiteral("Mario Rossi"));
    EXPECT_FALSE(Imposta_elemento_report(r, QStringLiteral("LBS_INTE1"), QStringLiteral("x"), 2)); // not an image
    EXPECT_FALSE(Imposta_elemento_report(r, QStringLiteral("LBS_NONCE"), QStringLiteral("x"), 1));
    EXPECT_FALSE(Imposta_elemento_report(r, QString(), QStringLiteral("x"), 1));

    QImage firma(720, 300, QImage::Format_RGB32);
    firma.fill(Qt::white);
    const QString png = a.dir.filePath(QStringLiteral("FIRMA.PNG"));
    ASSERT_TRUE(firma.save(png));
    // Points at the element inside the report, so the checks below see what the calls change in
    // it.
    auto *img = r.elements(QStringLiteral("LBS_IMGFIRMA"), ElementKind::Image).at(0);
    // Set by hand so that its removal by the picture load can be seen.
    img->background = QStringLiteral("#ffffff");
    EXPECT_TRUE(Imposta_elemento_report(r, QStringLiteral("LBS_IMGFIRMA"), png, 2));
    EXPECT_EQ(img->text, png);
    EXPECT_TRUE(img->background.isEmpty()); // a loaded picture is transparent
    EXPECT_TRUE(Imposta_elemento_report(r, QStringLiteral("LBS_IMGFIRMA"), QString(), 2)); // clears
    EXPECT_TRUE(img->text.isEmpty());
    EXPECT_TRUE(a.services.prompts.calls.empty());

    // A file that is no picture: the message with its cause; the image stays clear.
    const QString falso = a.dir.filePath(QStringLiteral("FALSO.PNG"));
    QFile out(falso);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("niente");
    out.close();
    // The result is true although the picture cannot be read: it tells that an element was found,
    // and the failure is told by the message alone.
    EXPECT_TRUE(Imposta_elemento_report(r, QStringLiteral("LBS_IMGFIRMA"), falso, 2));
    ASSERT_EQ(a.services.prompts.calls.size(), 1u);
    // The fixed head, then the picture reader's own error text.
    QImageReader lettore(falso);
    // The reader has to try the file before it has an error to give. Taking the text from it, not
    // from a literal, keeps the test independent of the wording Qt uses.
    ASSERT_FALSE(lettore.canRead());
    EXPECT_EQ(a.services.prompts.calls[0].text,
              QStringLiteral("ATTENZIONE !\n\nERRORE ASSEGNAZIONE LABEL USERNAME SU REPORT.\n\nspecifiche :\n\n") +
                  lettore.errorString());
    EXPECT_TRUE(img->text.isEmpty());
}

// Report_in_pdf works on the caller's own report, so the settings must come back after a good run
// and after a failed one.
TEST(ModelliReport, PdfRunRestoresTheReportSettings)
{
    Aree a;
    Report r;
    ASSERT_TRUE(r.loadFromFile(a.modello(QStringLiteral("M.rtm"), QStringLiteral("m"))));
    r.deviceType = QStringLiteral("Printer");
    r.copies = 2;
    r.showPrintDialog = true;
    r.pdfCacheImages = true;
    QStringList devices;
    // The hook is shared by all reports and refers to the local list devices, so it must be taken
    // out before the test returns. The checks up to that point are EXPECTs, which carry on after a
    // failure; an ASSERT would skip the restore.
    auto keep = Report::setDeviceHook([&](Report &rep, const report::PageList &, const QString &device) {
        // Device and copies are noted together, so "Printer/2" proves that both settings were back
        // in force when printing.
        devices << device + QLatin1Char('/') + QString::number(rep.copies);
        return true;
    });
    const QString pdf = a.dir.filePath(QStringLiteral("doc.pdf"));
    EXPECT_TRUE(Report_in_pdf(r, pdf));
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(devices.isEmpty()); // no printer, no preview
    EXPECT_EQ(r.deviceType, QStringLiteral("Printer"));
    EXPECT_EQ(r.copies, 2);
    EXPECT_TRUE(r.showPrintDialog);
    EXPECT_TRUE(r.pdfCacheImages);
    EXPECT_TRUE(r.textFileName.isEmpty());
    // Printing afterwards goes to the printer exactly as before.
    EXPECT_TRUE(r.print());
    EXPECT_EQ(devices, QStringList{QStringLiteral("Printer/2")});
    // A folder that cannot be written: false, settings back all the same.
    EXPECT_FALSE(Report_in_pdf(r, a.dir.filePath(QStringLiteral("manca/doc.pdf"))));
    EXPECT_EQ(r.deviceType, QStringLiteral("Printer"));
    Report::setDeviceHook(keep);
}

// The counter sale words each failure of its copy as one plain sentence
// about the XML file; none leaves a copy behind.
TEST(CopiaPdf, TheCounterSaleTellsEachFailureInItsOwnWords)
{
    const QString nome = QStringLiteral("24_000123-A_01_fattura.pdf");
    const QString perso = QStringLiteral("Non sarà possibile allegare il documento PDF\nall'eventuale documento XML.");
    struct Caso
    {
        const char *nome;
        // Sets up the obstacle in the case's own folders and returns the archive path, so it has
        // to run after the Aree is built and before the copy is made.
        std::function<QString(Aree &)> prepara; // the archive folder
        QString atteso;                         // the text after "FILE : <nome>"
    };
    const Caso casi[] = {
        {"older copy stays",
         [&](Aree &a) {
             const QString c = a.dir.filePath(QStringLiteral("PDF"));
             // A folder with the PDF's own name stands where the older copy would be, and removing
             // it as a file fails.
             QDir().mkpath(QDir(c).filePath(nome));
             return c;
         },
         QStringLiteral("\n\nAREA : %1\n\nIMPOSSIBILE ELIMINARE IL FILE PDF PRECEDENTEMENTE GENERATO.\n\n") + perso},
        {"exchange copy stays",
         [&](Aree &a) {
             // The same obstacle in the second common area, where the exchange file goes. The
             // archive folder is created normally, so nothing else can fail first.
             QDir().mkpath(QDir(a.comune2).filePath(nome));
             const QString c = a.dir.filePath(QStringLiteral("PDF"));
             QDir().mkpath(c);
             return c;
         },
         QStringLiteral("\n\nIMPOSSIBILE ELIMINARE IL FILE DI SCAMBIO.\n\n") + perso},
        {"copy not written", [](Aree &a) { return a.dir.filePath(QStringLiteral("manca")); },
         QStringLiteral("\n\nAREA : %1\n\nIMPOSSIBILE GENERARE IL FILE.\n\n") + perso},
    };
    for (const Caso &k : casi) {
        // Adds the case's name to each failure reported from this pass of the loop.
        SCOPED_TRACE(k.nome);
        Aree a;
        const QString cartella = k.prepara(a);
        Report rep;
        ASSERT_TRUE(rep.loadFromFile(a.modello(QStringLiteral("F.rtm"), QStringLiteral("fattura"))));
        // An empty result is how the caller learns that no copy was made.
        EXPECT_TRUE(Copia_pdf_documento(rep, cartella, nome, Avvisi_pdf::xml_breve).isEmpty());
        // The exchange message names no area. Calling arg() on a text without a place marker would
        // only make Qt print a warning.
        const QString atteso = k.atteso.contains(QStringLiteral("%1")) ? k.atteso.arg(cartella) : k.atteso;
        // Stops the test here if there was no message, since last() must not be called on an empty
        // list.
        ASSERT_FALSE(a.services.prompts.texts().isEmpty());
        EXPECT_EQ(a.services.prompts.texts().last(), QStringLiteral("ATTENZIONE !\n\nFILE : ") + nome + atteso);
        // isFile() and not exists(), because in the first two cases the folder used as an obstacle
        // is still there under this name.
        EXPECT_FALSE(QFileInfo(QDir(a.comune2).filePath(nome)).isFile());
        EXPECT_FALSE(QFileInfo(QDir(cartella).filePath(nome)).isFile());
    }
}

// A PDF copy that cannot replace the older one says what is lost: the
// e-mail alone, or (an invoice) also the XML file's attachment.
TEST(CopiaPdf, AnOlderCopyThatCannotGoSaysWhatIsLost)
{
    Aree a;
    const QString cartella = a.dir.filePath(QStringLiteral("PDF"));
    // A folder in the copy's place: it cannot be removed as a file.
    QDir().mkpath(QDir(cartella).filePath(QStringLiteral("25_000007_01_fattura.PDF")));
    // No template is loaded: the message under test concerns the older copy, not the report's
    // content.
    report::Report rep;
    // The obstacle stays in place after the first pass, so both kinds of notice meet the same
    // failure.
    for (bool xml : {false, true}) {
        EXPECT_TRUE(Copia_pdf_documento(rep, cartella, QStringLiteral("25_000007_01_fattura.PDF"),
                                        xml ? Avvisi_pdf::xml : Avvisi_pdf::email)
                        .isEmpty());
        // Messages pile up over the two passes, so only the latest belongs to this one. Both begin
        // alike; the xml notice then names the XML file and the e-mail, the email notice just the
        // e-mail.
        EXPECT_EQ(a.services.prompts.texts().last(),
                  QStringLiteral("ATTENZIONE !\n\nFILE : 25_000007_01_fattura.PDF\n\nAREA : ") + cartella +
                      QStringLiteral("\n\nIMPOSSIBILE ELIMINARE IL FILE PDF PRECEDENTEMENTE GENERATO.\n\n - file "
                                     "precedente non più attendibile\n") +
                      (xml ? QStringLiteral(" - impossibile allegare il documento PDF al file XML\n - impossibile "
                                            "allegare il documento PDF all'eventuale Email.")
                           : QStringLiteral(" - non sarà possibile inviare l'eventuale Email.")));
    }
}
