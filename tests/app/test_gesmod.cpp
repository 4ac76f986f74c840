#include "app/u_gesmod.h"
#include "lib/stampa/modelli_report.h"

#include "app_fixture.h"

#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "lists/u_listanew.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "support/ui_helpers.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

using namespace vorn;
using namespace vorn::test;

namespace {

// One table row as the tests compare it. The defaulted equality lets a single EXPECT_EQ check the
// number of rows, their order, their text and their deleted flags together.
struct Riga_modello
{
    QString nome, desc;
    bool cancellato;
    bool operator==(const Riga_modello &) const = default;
};

class Modelli : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Must precede apri(): the tests expect the form to work on the same common2 folder that
        // dbf() and ini() point to.
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT still has its form open here, so it is closed and
        // its events run before the fixture goes away.
        if (FM_GESMOD)
            FM_GESMOD->close();
        pump();
        AppFixture::TearDown();
    }
    TFM_GESMOD *apri()
    {
        TFM_GESMOD *f = ui::openForm(FM_GESMOD);
        showActive(f);
        return f;
    }
    std::filesystem::path dbf() const { return area->aree.common2 / "MODELLI.DBF"; }
    std::filesystem::path ini(const char *nome) const { return area->aree.common2 / (std::string(nome) + ".ini"); }
    // Opens its own table on every call, so it reports what the form has written and not what the
    // form holds in memory. No index is opened, so rows come in record order.
    std::vector<Riga_modello> righe()
    {
        Table t;
        t.Open(dbf());
        // Makes deleted records visible, so that a deletion shows up as a row with cancellato true
        // instead of a missing row.
        t.SetDeleted(false);
        std::vector<Riga_modello> r;
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            r.push_back({t.GetTrimString("NOME"), t.GetTrimString("DESC"), t.IsDeleted()});
        return r;
    }
    // Types a name into ED_NOME and leaves the field, as a user does.
    static void scrivi_nome(TFM_GESMOD *f, const QString &nome)
    {
        focusOn(f->ED_NOME);
        // Selecting first makes the typed text replace whatever the field held.
        f->ED_NOME->selectAll();
        type(f->ED_NOME, nome);
        // Moving the focus makes the form look the name up: a known name is loaded, an unknown one
        // leaves a new model.
        focusOn(f->ED_DESC);
    }
    // A new model saved with F10 from the description field.
    void nuovo(TFM_GESMOD *f, const QString &nome, const QString &desc)
    {
        scrivi_nome(f, nome);
        f->ED_DESC->setText(desc);
        press(f->ED_DESC, Qt::Key_F10);
    }
    static QString stato(TFM_GESMOD *f) { return f->statusBar()->simpleText(); }
    // isHidden() tells whether the widget itself was hidden, whatever the state of its parents.
    // The name must match an existing child, because the result is dereferenced unchecked.
    static bool nascosto(TFM_GESMOD *f, const char *n) { return f->findChild<QWidget *>(QLatin1String(n))->isHidden(); }
};

} // namespace

TEST_F(Modelli, NewModelSavedWithItsFileThenLoadedByName)
{
    TFM_GESMOD *f = apri();
    EXPECT_EQ(stato(f), QStringLiteral(" Inserimento"));
    scrivi_nome(f, QStringLiteral("fattura"));
    EXPECT_EQ(f->ED_NOME->text(), QStringLiteral("FATTURA"));
    EXPECT_FALSE(f->Caricato()) << "a new name keeps the form on a new model";

    f->ED_DESC->setText(QStringLiteral("Fattura accompagnatoria"));
    f->DD_MODULO->setText(QStringLiteral("/modelli/FATTURA.rtm"));
    f->DD_MODULOALT->setText(QStringLiteral("/modelli/FATTURA2.rtm"));
    f->AE_COPIE->setText(QStringLiteral("2"));
    // findText gives -1 when the printer is not in the list, which would make the Stampante check
    // below fail.
    f->CX_STAMPANTE->setCurrentIndex(f->CX_STAMPANTE->findText(QStringLiteral("Stampante di prova")));
    f->CB_DEVICE->setCurrentIndex(1);
    f->CB_DIALOGO->setCurrentIndex(1);
    // F11 twice: one record and one file; the model stays on screen.
    press(f->ED_DESC, Qt::Key_F11);
    press(f->ED_DESC, Qt::Key_F11);
    EXPECT_EQ(servizi.prompts.texts(), QStringList(2, QStringLiteral("Dati Modello salvati.")));
    EXPECT_TRUE(f->Caricato());
    EXPECT_TRUE(f->ED_NOME->isReadOnly());
    EXPECT_EQ(righe(), (std::vector<Riga_modello>{{"FATTURA", "Fattura accompagnatoria", false}}));
    const IniFile file(ini("FATTURA"));
    const std::pair<const char *, const char *> chiavi[] = {{"Modulo", "/modelli/FATTURA.rtm"},
                                                            {"Alternativo", "/modelli/FATTURA2.rtm"},
                                                            {"Copie", "2"},
                                                            {"Stampante", "Stampante di prova"},
                                                            {"Device", "1"},
                                                            {"Dialogo", "1"}};
    for (const auto &[k, v] : chiavi)
        EXPECT_EQ(file.readString("Modello", k), QLatin1String(v)) << k;

    // F10 saves and starts a new model.
    f->ED_DESC->setText(QStringLiteral("Fattura"));
    // This third save must update the existing record, so the row count stays at 1.
    press(f->ED_DESC, Qt::Key_F10);
    EXPECT_FALSE(f->Caricato());
    EXPECT_TRUE(f->ED_NOME->text().isEmpty());
    EXPECT_EQ(f->CX_STAMPANTE->currentIndex(), -1);
    EXPECT_EQ(righe().size(), 1u);

    // Typing its name and leaving the field loads it, locked for this form.
    scrivi_nome(f, QStringLiteral("FATTURA"));
    ASSERT_TRUE(f->Caricato());
    EXPECT_EQ(stato(f), QStringLiteral(" Modifica"));
    EXPECT_EQ(f->ED_DESC->text(), QStringLiteral("Fattura"));
    EXPECT_EQ(f->DD_MODULO->text(), QStringLiteral("/modelli/FATTURA.rtm"));
    EXPECT_EQ(f->AE_COPIE->text(), QStringLiteral("2"));
    EXPECT_EQ(f->CX_STAMPANTE->currentText(), QStringLiteral("Stampante di prova"));
    EXPECT_EQ(f->CB_DEVICE->currentIndex(), 1);
    EXPECT_EQ(f->CB_DIALOGO->currentIndex(), 1);
    EXPECT_TRUE(f->ED_NOME->isReadOnly());
    EXPECT_TRUE(nascosto(f, "BTR_NOME"));
    // A second table on the same file competes for the record: its Rlock fails only if the form is
    // holding the lock.
    Table altro;
    altro.Open(dbf());
    EXPECT_FALSE(altro.Rlock(f->Record())) << "the loaded model is locked";
}

TEST_F(Modelli, RefusalsWriteNothingAndAMissingFileReadsAsDefaults)
{
    TFM_GESMOD *f = apri();
    // The first F10 finds no name and the second finds a name without a description, so each
    // refusal gives its own message, in that order.
    press(f->ED_NOME, Qt::Key_F10);
    f->ED_NOME->setText(QStringLiteral("DDT"));
    press(f->ED_NOME, Qt::Key_F10);
    EXPECT_EQ(servizi.prompts.texts(),
              (QStringList{"ATTENZIONE ! Inserire il nome", "ATTENZIONE ! Inserire la descrizione"}));
    EXPECT_TRUE(righe().empty());
    EXPECT_FALSE(std::filesystem::exists(ini("DDT")));

    // A record whose file is gone: empty fields, "Stampante" and "Si".
    {
        Table t;
        // Opened together with the index so that the appended name is entered there too and the
        // form can find it.
        t.Open(dbf(), {area->aree.common2 / "MODELLI.NTX"});
        t.AppendBlank();
        t.ReplaceString("NOME", QStringLiteral("DDT"));
        t.ReplaceString("DESC", QStringLiteral("Documento di trasporto"));
        t.Commit();
    }
    // Clears the DDT left in the name field by the refused save, so that the name typed next
    // starts from an empty form.
    f->Azzera_variabili();
    // Set away from its default beforehand: index 0 after the load then proves that loading resets
    // the box, not that it was never touched.
    f->CB_DEVICE->setCurrentIndex(1);
    scrivi_nome(f, QStringLiteral("DDT"));
    ASSERT_TRUE(f->Caricato());
    EXPECT_TRUE(f->DD_MODULO->text().isEmpty());
    EXPECT_TRUE(f->AE_COPIE->text().isEmpty());
    EXPECT_EQ(f->CB_DEVICE->currentIndex(), 0);
    EXPECT_EQ(f->CB_DIALOGO->currentIndex(), 0);
}

TEST_F(Modelli, PreviousAndNextWrapAroundInNameOrder)
{
    TFM_GESMOD *f = apri();
    // Saved out of alphabetical order, so that moving by name gives a different result from moving
    // by record number.
    for (const char *n : {"CCC", "AAA", "BBB"})
        nuovo(f, QLatin1String(n), QStringLiteral("Modello ") + QLatin1String(n));
    ASSERT_EQ(righe().size(), 3u);
    struct Passo
    {
        int tasto;
        const char *atteso;
    } passi[] = {
        {Qt::Key_F6, "AAA"}, {Qt::Key_F5, "CCC"}, {Qt::Key_F5, "BBB"}, {Qt::Key_F6, "CCC"}, {Qt::Key_F6, "AAA"}};
    // Starting from a new model, F6 goes to the first name, AAA. F5 wraps back to CCC and then
    // steps to BBB; F6 steps to CCC and wraps to AAA.
    for (const Passo &p : passi) {
        press(f->ED_NOME, p.tasto);
        EXPECT_EQ(f->ED_NOME->text(), QLatin1String(p.atteso));
        EXPECT_EQ(f->ED_DESC->text(), QStringLiteral("Modello ") + QLatin1String(p.atteso));
    }
    // From a new model F5 shows the last one.
    press(f->ED_NOME, Qt::Key_F4);
    press(f->ED_NOME, Qt::Key_F5);
    EXPECT_EQ(f->ED_NOME->text(), QStringLiteral("CCC"));
}

TEST_F(Modelli, SavingAnExistingNameBeforeLeavingTheFieldUpdatesThatModel)
{
    TFM_GESMOD *f = apri();
    nuovo(f, QStringLiteral("FAT"), QStringLiteral("Prima"));
    // The focus stays in the name field until F10, so the lookup on leaving it has not run. The
    // save itself has to discover that FAT exists, or a second FAT row would appear.
    focusOn(f->ED_NOME);
    type(f->ED_NOME, QStringLiteral("FAT"));
    f->ED_DESC->setText(QStringLiteral("Seconda"));
    press(f->ED_NOME, Qt::Key_F10);
    EXPECT_EQ(righe(), (std::vector<Riga_modello>{{"FAT", "Seconda", false}}));
}

TEST_F(Modelli, ModelLockedElsewhereIsReadOnly)
{
    TFM_GESMOD *f = apri();
    nuovo(f, QStringLiteral("BOLLA"), QStringLiteral("Bolla"));
    // This table keeps its lock until the end of the test, so the form's own attempt on loading
    // BOLLA must fail. GoTop lands on BOLLA, the only record.
    Table altro;
    altro.Open(dbf());
    altro.GoTop();
    ASSERT_TRUE(altro.Rlock());

    scrivi_nome(f, QStringLiteral("BOLLA"));
    ASSERT_TRUE(f->Caricato());
    EXPECT_EQ(stato(f), QStringLiteral(" Modello bloccato da altro utente"));
    for (const char *b : {"TB_CONF", "TB_SALCON", "TB_DEL"})
        EXPECT_TRUE(nascosto(f, b)) << b;
    // setText changes the field from code, so there is a modified description that a save could
    // write.
    f->ED_DESC->setText(QStringLiteral("Cambiata"));
    press(f->ED_DESC, Qt::Key_F10);
    press(f->ED_DESC, Qt::Key_F3);
    // Neither key may even ask a question. The list is empty at this point because saving with
    // F10, unlike F11, shows no confirmation.
    EXPECT_TRUE(servizi.prompts.calls.empty());
    EXPECT_EQ(righe(), (std::vector<Riga_modello>{{"BOLLA", "Bolla", false}}));
}

TEST_F(Modelli, DeleteAsksFirstAndLeavesTheFile)
{
    TFM_GESMOD *f = apri();
    nuovo(f, QStringLiteral("ORDINE"), QStringLiteral("Ordine"));
    scrivi_nome(f, QStringLiteral("ORDINE"));
    ASSERT_TRUE(f->Caricato());
    servizi.prompts.answers = {ui::IDNO};
    press(f->ED_DESC, Qt::Key_F3);
    ASSERT_EQ(servizi.prompts.calls.size(), 1u);
    EXPECT_EQ(servizi.prompts.calls[0].text, QStringLiteral("Eliminazione Modello. Confermi ?"));
    EXPECT_EQ(servizi.prompts.calls[0].caption, QStringLiteral(" Modelli "));
    // The mask keeps bits 0 to 3 and 8 to 11, which hold the button set and the default button.
    // Other flags, such as an icon, are not compared.
    EXPECT_EQ(servizi.prompts.calls[0].flags & 0xF0F, ui::MB_YESNO | ui::MB_DEFBUTTON2);
    EXPECT_TRUE(f->Caricato());
    servizi.prompts.answers = {ui::IDYES};
    // Calls the button's handler directly, so the deletion is covered both from F3 and from here.
    f->TB_DELClick();
    EXPECT_FALSE(f->Caricato());
    // The record is only marked as deleted and stays in the table, and the model's ini file is
    // left in place.
    EXPECT_EQ(righe(), (std::vector<Riga_modello>{{"ORDINE", "Ordine", true}}));
    EXPECT_TRUE(std::filesystem::exists(ini("ORDINE")));
}

TEST_F(Modelli, LookupListAndTemplateChooser)
{
    TFM_GESMOD *f = apri();
    for (const char *n : {"ALFA", "BETA"})
        nuovo(f, QLatin1String(n), QLatin1String(n));
    Parametri_lista visto;
    QString partenza;
    int scelta = 0;
    // Takes the place of the list window. It notes the parameters and the record the table was on
    // when called, then returns 0 for a cancelled list or moves the table to record scelta and
    // returns that number.
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        visto = p;
        partenza = t.GetTrimString("NOME");
        if (scelta == 0)
            return 0;
        t.Go(uint32_t(scelta));
        return scelta;
    };
    // Esc: still a new model.
    f->ED_NOME->setText(QStringLiteral("AZ"));
    f->BTR_NOMEClick();
    EXPECT_FALSE(f->Caricato());
    EXPECT_EQ(visto.titolo, QStringLiteral("Modelli"));
    ASSERT_EQ(visto.colonne.size(), 2u);
    EXPECT_EQ(visto.colonne[0].campo, QStringLiteral("NOME"));
    EXPECT_EQ(visto.colonne[0].didascalia, QStringLiteral("Modello"));
    EXPECT_EQ(visto.colonne[0].ordine, 1);
    EXPECT_EQ(visto.colonne[1].didascalia, QStringLiteral("Descrizione"));
    EXPECT_EQ(partenza, QStringLiteral("ALFA")) << "no exact match starts on the first model";
    // A choice loads the model.
    scelta = 2;
    f->ED_NOME->setText(QStringLiteral("BETA"));
    f->BTR_NOMEClick();
    EXPECT_EQ(partenza, QStringLiteral("BETA"));
    ASSERT_TRUE(f->Caricato());
    EXPECT_EQ(f->ED_NOME->text(), QStringLiteral("BETA"));

    // The template chooser starts in the models area and fills the field.
    servizi.files.answers = {QStringLiteral("/modelli/BETA.rtm")};
    // The chooser button has no member of its own here, so it is found as a tool button under the
    // field's parent.
    auto *scegli = f->DD_MODULO->parentWidget()->findChild<QToolButton *>();
    ASSERT_TRUE(scegli);
    scegli->click();
    EXPECT_EQ(servizi.files.captions, QStringList{QStringLiteral("Modulo")});
    EXPECT_EQ(f->DD_MODULO->text(), QStringLiteral("/modelli/BETA.rtm"));
    // Again in the models area, though the field now names another folder.
    servizi.files.answers = {QStringLiteral("/modelli/GAMMA.rtm")};
    scegli->click();
    ASSERT_EQ(servizi.files.proposals.size(), 2);
    for (const QString &p : servizi.files.proposals)
        EXPECT_EQ(QDir::cleanPath(p), QDir::cleanPath(Sessione_corrente().Area_modelli)) << p.toStdString();
}

TEST_F(Modelli, NamesThatCannotBeFileNamesAreRefused)
{
    for (const char *n : {"FATTURA", "FAT-1", "A_B", "DDT 2"})
        EXPECT_TRUE(Nome_modello_valido(QLatin1String(n))) << n;
    // Refused are the empty name, path separators, and a leading dot or space. A space inside, as
    // in DDT 2 above, is accepted.
    for (const char *n : {"", "..", "../X", "A/B", "A\\B", " X", ".INI"})
        EXPECT_FALSE(Nome_modello_valido(QLatin1String(n))) << n;
    TFM_GESMOD *f = apri();
    // Typed key by key, the slash and the dot are dropped and the letters kept, so A/B.C becomes
    // ABC.
    type(f->ED_NOME, QStringLiteral("A/B.C"));
    EXPECT_EQ(f->ED_NOME->text(), QStringLiteral("ABC")) << "the field takes no path characters";
}

TEST_F(Modelli, MenuItemOpensTheFormOnceAndCountsIt)
{
    TFM_MENU m;
    m.Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
    ASSERT_TRUE(m.Voce(QStringLiteral("menu_gesmod"))->isEnabled());
    m.Clic_voce(QStringLiteral("menu_gesmod"));
    ASSERT_TRUE(FM_GESMOD) << servizi.prompts.texts().join("|").toStdString();
    EXPECT_EQ(Form_aperte(), 1);
    // With the form already open, the second click must not raise the count to 2.
    m.Clic_voce(QStringLiteral("menu_gesmod"));
    EXPECT_EQ(Form_aperte(), 1);
    FM_GESMOD->close();
    pump();
    EXPECT_FALSE(FM_GESMOD);
    EXPECT_EQ(Form_aperte(), 0);
}

TEST_F(Modelli, TheRealListFindsATypedNameAndLoadsTheChoice)
{
    TFM_GESMOD *f = apri();
    for (const char *n : {"ALFA", "BETA", "GAMMA"})
        nuovo(f, QLatin1String(n), QStringLiteral("Modello ") + QLatin1String(n));
    QString titolo;
    // Prepared before BTR_NOMEClick, which does not return until the modal list has closed.
    driveModal({[&](QWidget *m) {
        titolo = m->windowTitle();
        ui::DataGrid *g = FM_LISTANEW->DBG_LIS;
        // With no current row the index is -1, and max() turns that into row 0. Column 0 makes the
        // name column current before typing.
        g->setCurrentIndex(g->model()->index(std::max(0, g->currentIndex().row()), 0));
        focusOn(g);
        type(nullptr, QStringLiteral("gam"));
        // This Return goes out with no target widget, like the text before it; the next one is
        // sent to the grid and makes the choice. Lower-case gam must end on GAMMA.
        press(nullptr, Qt::Key_Return);
        press(g, Qt::Key_Return);
    }});
    f->BTR_NOMEClick();
    EXPECT_EQ(titolo.trimmed(), QStringLiteral("Modelli"));
    ASSERT_TRUE(f->Caricato());
    EXPECT_EQ(f->ED_NOME->text(), QStringLiteral("GAMMA"));
    EXPECT_EQ(f->ED_DESC->text(), QStringLiteral("Modello GAMMA"));
}
