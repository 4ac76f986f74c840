// The raw-materials list: only articles with production data, names
// joined, statement codes joined, pictograms only from "<code>.JPG", and
// the message of a template that is not installed.

#include "production/u_ssdbarco.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "platform/report/designer.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"
#include "tests/lib/distinta/distinta_fixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProgressBar>
#include <QTemporaryDir>

#include <tuple>
#include <vector>

using namespace vorn;
using namespace vorn::test;
using namespace Qt::StringLiterals;

// The codes are split at blanks and joined with " - ". A run of blanks counts as one separator, so
// "H31     H33" gives "H31 - H33" with no empty part between. An empty value stays empty, without
// a stray dash, and a list of seven codes comes through whole.
TEST(ElencoMateriePrime, StatementCodes)
{
    const struct
    {
        const char *valore, *atteso;
    } casi[] = {{"H31 H32 H33", "H31 - H32 - H33"},
                {"H31     H33", "H31 - H33"},
                {"", ""},
                {"P21 P22 P23 P24 P25 P26 P27", "P21 - P22 - P23 - P24 - P25 - P26 - P27"}};
    for (const auto &c : casi)
        EXPECT_EQ(Codici_frasi(QString::fromLatin1(c.valore)), QString::fromLatin1(c.atteso));
}

TEST(ElencoMateriePrime, ListWithPictogramsAndMissingTemplate)
{
    Ambiente_distinta e;
    QTemporaryDir pdf, immagini, modelli;
    // Declared after the folder it writes to, so it is destroyed before that folder is removed.
    Stampe_pdf stampe(pdf.path());
    Sessione_corrente().Area_immagini = immagini.path();
    // This folder starts empty, so the first Conferma() below finds no template. The files are
    // written into it only after that check.
    Sessione_corrente().Area_modelli = modelli.path();
    QImage figura(8, 8, QImage::Format_RGB32);
    figura.fill(Qt::red);
    ASSERT_TRUE(figura.save(QDir(immagini.path()).filePath(QStringLiteral("R1.JPG")), "JPG"));
    // R2 gets a picture too, but as .png. It must not count: R2's IMMAGINE is expected to be 0
    // below, while R1, with R1.JPG, gets 1.
    ASSERT_TRUE(figura.save(QDir(immagini.path()).filePath(QStringLiteral("R2.png")), "PNG"));
    // The second and third name parts begin with blanks and NOMECH2 is left out, so the joined
    // names checked below prove that the parts are trimmed and separated by one blank.
    aggiungi(e.artdbase, {{"CODICE", QStringLiteral("R1")},
                          {"NOMECO1", QStringLiteral("GLICERINA")},
                          {"NOMECO2", QStringLiteral("  VEGETALE")},
                          {"NOMECH1", QStringLiteral("PROPANTRIOLO")},
                          {"NOMECH3", QStringLiteral("  GLICEROLO")},
                          {"NUMEROCASS", QStringLiteral("56-81-5")},
                          {"FRASI", QStringLiteral("H31     H33")}});
    // Added after R1 though ACQUA sorts before GLICERINA, so the order expected below comes from
    // sorting and not from the order of insertion.
    aggiungi(e.artdbase, {{"CODICE", QStringLiteral("R2")}, {"NOMECO1", QStringLiteral("ACQUA")}});
    aggiungi(e.artdbase, {{"CODICE", QStringLiteral("R3")}}); // no commercial name: not listed
    ui::openForm(FM_SSDBARCO);
    TFM_SSDBARCO *f = FM_SSDBARCO;
    showActive(f);
    // Not installed: the message, nothing printed.
    EXPECT_FALSE(f->Conferma());
    // No model has been chosen yet, so this is the combo's first entry, the one with pictograms.
    // The message spells the extension .RTM, while the files written below end in .rtm and are
    // still found.
    EXPECT_EQ(
        e.servizi.prompts.texts().last(),
        u"ATTENZIONE !\n\nModello : \" Distinta - elenco materie prime con pittogrammi.RTM \"\n\nIl modello non è "
        u"installato.\n\nImpossibile effettuare la lista.");
    EXPECT_TRUE(stampe.testi.isEmpty());
    for (bool p : {true, false}) {
        // The file object lives for one pass of the loop. Its destructor closes it, so the layout
        // is completely on disk before Conferma() reads it.
        QFile t(QDir(modelli.path())
                    .filePath(p ? QStringLiteral("Distinta - elenco materie prime con pittogrammi.rtm")
                                : QStringLiteral("Distinta - elenco materie prime.rtm")));
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write(TFM_SSDBARCO::Layout_predefinito(p));
    }
    // The same form, still open, now prints: the template is looked for again at each run, and the
    // earlier failure leaves nothing behind that blocks it.
    ASSERT_TRUE(f->Conferma()) << e.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(stampe.testi.size(), 1);
    const QString t = stampe.testi[0];
    EXPECT_TRUE(t.contains(u"ELENCO MATERIE PRIME"));
    EXPECT_TRUE(t.contains(u"GLICERINA VEGETALE"));
    EXPECT_TRUE(t.contains(u"PROPANTRIOLO GLICEROLO")); // an empty middle part leaves no gap
    EXPECT_TRUE(t.contains(u"H31 - H33"));
    EXPECT_TRUE(t.contains(u"PITTOGRAMMI"));
    EXPECT_FALSE(t.contains(u"R3"));
    EXPECT_LT(t.indexOf(u"ACQUA"), t.indexOf(u"GLICERINA")); // by commercial name
    // The work table stays on disk: the rows by commercial name, with the
    // article and its production data, and the pictogram mark.
    const auto lavoro = [] {
        // The table is opened anew at each call, so the second call sees the rows of the second
        // run. If it cannot be opened the result is empty and the comparison fails with a readable
        // difference.
        std::vector<std::tuple<QString, QString, QString, int>> r;
        Tabella w(QStringLiteral("_ARNOCO"));
        if (!Apri_file_tabella(w, false, QStringLiteral("_ARNOCO.DBF"), QString(), Sessione_corrente().Area_comune_2,
                               false))
            return r;
        for (w.GoTop(); !w.Eof(); w.Skip(1))
            r.emplace_back(w.GetTrimString("CODICE"), w.GetTrimString("NOMECO1"), w.GetTrimString("NUMEROCASS"),
                           w.GetInteger("IMMAGINE"));
        return r;
    };
    using Riga = std::tuple<QString, QString, QString, int>;
    EXPECT_EQ(lavoro(),
              (std::vector<Riga>{{u"R2"_s, u"ACQUA"_s, QString(), 0}, {u"R1"_s, u"GLICERINA"_s, u"56-81-5"_s, 1}}));
    // The pictogram walk ran its bar over the two rows.
    EXPECT_EQ(f->ProgressBar->maximum(), 2);
    // The count is of listed rows, R2 and R1. R3 was left out before the walk and does not move
    // the bar.
    EXPECT_EQ(f->ProgressBar->value(), 2);
    // Index 1 is the model without pictograms. R1.JPG is still in its folder, so the 0 expected
    // for R1 comes from the model alone, and two rows instead of four show that the work table is
    // rebuilt, not extended.
    f->CB_MODELLO->setCurrentIndex(1);
    ASSERT_TRUE(f->Conferma());
    EXPECT_FALSE(stampe.testi[1].contains(u"PITTOGRAMMI"));
    // "normale": no picture looked for.
    EXPECT_EQ(lavoro(),
              (std::vector<Riga>{{u"R2"_s, u"ACQUA"_s, QString(), 0}, {u"R1"_s, u"GLICERINA"_s, u"56-81-5"_s, 0}}));
    // Closed and pumped here so that the form's pending events run while the tables and temporary
    // folders still exist.
    f->close();
    pump();
}

// A template file that cannot be read: each print says so and prints
// nothing, the second as the first.
TEST(ElencoMateriePrime, ABrokenTemplateFailsAtEveryPrint)
{
    Ambiente_distinta e;
    QTemporaryDir pdf, modelli;
    Stampe_pdf stampe(pdf.path());
    Sessione_corrente().Area_modelli = modelli.path();
    aggiungi(e.artdbase, {{"CODICE", QStringLiteral("R1")}, {"NOMECO1", QStringLiteral("GLICERINA")}});
    QFile t(QDir(modelli.path()).filePath(QStringLiteral("Distinta - elenco materie prime con pittogrammi.rtm")));
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    // The markup stops inside a tag, so the file exists but cannot be parsed. The user gets the
    // same message as for a template that is absent.
    t.write("<report><band");
    t.close();
    ui::openForm(FM_SSDBARCO);
    TFM_SSDBARCO *f = FM_SSDBARCO;
    showActive(f);
    for (int volta = 0; volta < 2; ++volta) {
        // The whole list of texts is compared below, so the message of the first pass must be gone
        // before the second.
        e.servizi.prompts.calls.clear();
        f->TB_CONF->click();
        pump();
        EXPECT_EQ(e.servizi.prompts.texts(),
                  QStringList{u"ATTENZIONE !\n\nModello : \" Distinta - elenco materie prime con pittogrammi.RTM "
                              u"\"\n\nIl modello non è installato.\n\nImpossibile effettuare la lista."_s})
            << volta;
        EXPECT_TRUE(stampe.testi.isEmpty()) << volta;
    }
    f->close();
    pump();
}

// The model's template is sought as a personal copy first, and it may read
// the fields as stored; the designer of a model not installed says so.
TEST(ElencoMateriePrime, PersonalCopyFieldsAsStoredAndTheDesigner)
{
    Ambiente_distinta e;
    QTemporaryDir pdf, modelli;
    Stampe_pdf stampe(pdf.path());
    Sessione_corrente().Area_modelli = modelli.path();
    aggiungi(e.artdbase, {{"CODICE", QStringLiteral("R1")},
                          {"NOMECO1", QStringLiteral("GLICERINA")},
                          {"FRASI", QStringLiteral("H31 H32")}});
    ui::openForm(FM_SSDBARCO);
    TFM_SSDBARCO *f = FM_SSDBARCO;
    showActive(f);
    f->CB_MODELLO->setCurrentIndex(1);
    f->findChild<QAbstractButton *>(QStringLiteral("IM_DISEGNA"))->click();
    pump();
    // The designer's message ends here, without the sentence about the list that a failed print
    // adds.
    EXPECT_EQ(e.servizi.prompts.texts().last(),
              u"ATTENZIONE !\n\nModello : \" Distinta - elenco materie prime.RTM \"\n\nIl modello non è installato.");
    {
        // Only the copy with the PER_ prefix is written. The plain template is still absent, so
        // the print below can come from nowhere else, and the label COPIA PERSONALE confirms it.
        QFile t(QDir(modelli.path()).filePath(QStringLiteral("PER_Distinta - elenco materie prime.RTM")));
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write(R"(<report version="1" pipeline="PP_STAMPA">
 <pipeline name="PP_STAMPA" fields="NOMECO1,FRASI"/>
 <band kind="title" height="8">
  <label name="LBS_TITOLO" x="0" y="0" w="120" h="6"><text>COPIA PERSONALE</text></label>
 </band>
 <band kind="detail" height="6">
  <field name="DB_NOMECO1" x="0" y="0" w="60" h="5" pipeline="PP_STAMPA" field="NOMECO1"/>
  <field name="DB_FRASI" x="70" y="0" w="60" h="5" pipeline="PP_STAMPA" field="FRASI"/>
 </band>
</report>)");
    }
    // The model is chosen again before each step, so that no step depends on whether the one
    // before reset the combo.
    f->CB_MODELLO->setCurrentIndex(1);
    ASSERT_TRUE(f->Conferma()) << e.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(stampe.testi.size(), 1);
    EXPECT_TRUE(stampe.testi[0].contains(u"COPIA PERSONALE"));
    EXPECT_TRUE(stampe.testi[0].contains(u"GLICERINA"));
    // Blank between the codes, not " - ": a template that names FRASI itself gets the stored
    // value.
    EXPECT_TRUE(stampe.testi[0].contains(u"H31 H32")) << stampe.testi[0].toStdString();
    // Installed: the designer, modal, with the company; then the reset.
    f->CB_MODELLO->setCurrentIndex(1);
    bool designer = false, ditta = false;
    // Set up before the click, because the click does not return until the modal window is closed.
    // Both flags start false, so a designer that never opens fails the checks below.
    driveModal({[&](QWidget *m) {
        designer = dynamic_cast<report::DesignerWindow *>(m) != nullptr;
        // Looked up while the designer is open, since that is when the company data must be
        // available to it.
        ditta = f->Report().pipeline(QStringLiteral("PP_DITTA")) != nullptr;
        m->close();
    }});
    f->findChild<QAbstractButton *>(QStringLiteral("IM_DISEGNA"))->click();
    pump();
    EXPECT_TRUE(designer);
    EXPECT_TRUE(ditta);
    EXPECT_EQ(f->CB_MODELLO->currentIndex(), 0) << "reset after the designer";
    f->close();
    pump();
}

// The form opens on the articles, the company and the suppliers: without
// one of them it does not stay open.
TEST(ElencoMateriePrime, ClosesWhenItsTablesCannotBeOpened)
{
    Ambiente_distinta e;
    const QString fornitori = QDir(Cerca_cartella_file(QStringLiteral("FORNITOR.DBF"))).filePath(u"FORNITOR.DBF"_s);
    // Checked first, so that the removal really takes away a table the form would have found.
    ASSERT_TRUE(QFile::exists(fornitori));
    ASSERT_TRUE(QFile::remove(fornitori));
    ui::openForm(FM_SSDBARCO);
    pump();
    // The form's global pointer is null again once it has closed itself, and the prompt checked
    // next shows that the user was told something.
    EXPECT_EQ(FM_SSDBARCO, nullptr);
    EXPECT_FALSE(e.servizi.prompts.texts().isEmpty());
}

// The shipped templates of both models: the list under its title, the
// page number in the page footer after the rows.
TEST(ElencoMateriePrime, ShippedTemplatesNumberThePageInTheFooter)
{
    Ambiente_distinta e;
    QTemporaryDir pdf;
    Stampe_pdf stampe(pdf.path());
    const Modelli_prova modelli({QStringLiteral("Distinta - elenco materie prime con pittogrammi.rtm"),
                                 QStringLiteral("Distinta - elenco materie prime.rtm")});
    // A failed copy stops the test here, instead of showing up later as a template that is not
    // installed.
    ASSERT_TRUE(modelli.copiati);
    aggiungi(e.artdbase, {{"CODICE", QStringLiteral("R1")},
                          {"NOMECO1", QStringLiteral("GLICERINA")},
                          {"FRASI", QStringLiteral("H31 H32")}});
    ui::openForm(FM_SSDBARCO);
    TFM_SSDBARCO *f = FM_SSDBARCO;
    showActive(f);
    for (int modello : {0, 1}) {
        f->CB_MODELLO->setCurrentIndex(modello);
        ASSERT_TRUE(f->Conferma()) << e.servizi.prompts.texts().join(u'|').toStdString();
        // Each pass makes one print, so the model's index is also the print's position. value()
        // gives an empty text if that print is missing, and the checks below then fail without
        // reading past the end.
        const QString t = stampe.testi.value(modello);
        const qsizetype titolo = t.indexOf(u"ELENCO MATERIE PRIME"), riga = t.indexOf(u"H31 - H32"),
                        pagina = t.indexOf(u"Pagina 1 di 1");
        // indexOf gives -1 for a text not found. With the title at 0 or later, each following
        // "greater than" proves both that its text is present and that it comes after the one
        // before.
        EXPECT_GE(titolo, 0) << modello;
        EXPECT_GT(riga, titolo) << modello;
        EXPECT_GT(pagina, riga) << modello << "\n" << t.toStdString();
    }
    f->close();
    pump();
}
