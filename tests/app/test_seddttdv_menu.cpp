// " DDT - Trasferimento documenti a vettore" from the main menu: the causal
// checked, the documents printed, DDTTRA.TXT written and zipped where the
// user said.

#include "../lib/tabelle_prova.h"
#include "app_fixture.h"

#include "app/u_menu.h"
#include "exchange/u_seddttdv.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/zip/zip_archive.h"
#include "selezioni/selezione_documenti.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <map>

using namespace vorn;
using namespace vorn::test;

namespace {

// The seeds describe one transferable document: number 17, with causal 1, customer 501/3 and a
// single article row. Each test adds what its case needs before opening the form.
class MenuSeddttdv : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        menu = std::make_unique<TFM_MENU>();
        menu->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        Tabella causali, clienti, bolle, bolmov;
        apriTabella(causali, QStringLiteral("CAUSAMAG"));
        // Added first because the document's CODCAUSA is 1 and the tests type 1 in the causal
        // field.
        aggiungi(causali, {{"DESC", "DDT VENDITA"},
                           {"TIPO", "B"},
                           {"CLI_FOR", "C"},
                           {"BOLLA_DAFT", "E"},
                           {"CONTA_BL", 1},
                           {"SELARTICO", "A"}});
        aggiungi(causali, {{"DESC", "CARICO"}, {"TIPO", "C"}, {"CLI_FOR", "F"}});
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        // MMCC and SSSS together are the key that ties the document to its customer; the report
        // prints the RAG_SOC found through it.
        aggiungi(clienti, {{"MMCC", 501}, {"SSSS", 3}, {"RAG_SOC", "ROSSI SRL"}});
        apriTabella(bolle, QStringLiteral("BOLLE"));
        apriTabella(bolmov, QStringLiteral("BOLMOV"));
        aggiungi(bolle, {{"NUMERO", 17}, {"DATA", QDate(2025, 3, 5)}, {"CODCAUSA", 1}, {"MMCC", 501}, {"SSSS", 3}});
        // The quantity has a decimal part so that both notations can be checked: 2,5 on the report
        // and 2.500 in the text file.
        aggiungi(bolmov, {{"NUMERO", 17},
                          {"DATA", QDate(2025, 3, 5)},
                          {"CODCAUSA", 1},
                          {"TIPO", "A"},
                          {"ARTICOLO", "X1"},
                          {"DESC", "VITE M6"},
                          {"QTA", 2.5},
                          {"COLLI", 1}});
    }
    void TearDown() override
    {
        // The form is closed and its pending events handled before the menu goes; the pointer is
        // null if the test never opened it.
        if (FM_SEDDTTDV)
            FM_SEDDTTDV->close();
        pump();
        menu.reset();
        AppFixture::TearDown();
    }
    // Returns the last message shown, or an empty string if there was none.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    std::unique_ptr<TFM_MENU> menu;
};

TEST_F(MenuSeddttdv, TheCarriersFileIsPrintedWrittenAndZipped)
{
    QTemporaryDir pdf, uscita;
    Stampe_pdf stampe(pdf.path());
    Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
    {
        // The inner scope destroys the table object before the form is opened. This second row
        // gives document 17 two lines, needed to check that its heading data is printed once and
        // that the file holds two records.
        Tabella bolmov;
        apriTabella(bolmov, QStringLiteral("BOLMOV"));
        aggiungi(bolmov, {{"NUMERO", 17},
                          {"DATA", QDate(2025, 3, 5)},
                          {"CODCAUSA", 1},
                          {"TIPO", "A"},
                          {"ARTICOLO", "X2"},
                          {"DESC", "DADO M6"},
                          {"QTA", 4},
                          {"COLLI", 1}});
    }
    menu->Clic_voce(QStringLiteral("SEDDTTDV"));
    pump();
    TFM_SEDDTTDV *f = FM_SEDDTTDV;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    EXPECT_EQ(f->selezione->ME_DATAINI->dateText(), QStringLiteral("05.03.2025"));
    EXPECT_EQ(f->selezione->AE_NUMEROINI->text(), QStringLiteral("17"));
    EXPECT_EQ(f->ME_DATAELAB->date(), QDate::currentDate());
    f->resize(ui::kTargetScreen);
    pump();
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join('\n').toStdString();

    // With no causal chosen the command is refused.
    f->TB_GENERAClick();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare la causale."));
    // The causal is looked up when the field is left, so focus goes in, the text is set, and focus
    // moves to another field. The description in the label shows that the lookup ran.
    f->AE_CODCAUSA->setFocus();
    f->AE_CODCAUSA->setText(QStringLiteral("1"));
    f->selezione->ME_DATAFIN->setFocus();
    pump();
    EXPECT_EQ(f->LB_D_CAUSALE->text(), QStringLiteral("DDT VENDITA"));

    // A date that is neither the default nor the document's, so finding it on the report can only
    // mean that this field was printed.
    f->ME_DATAELAB->setDateText(QStringLiteral("31.03.2025"));
    // Both answers must be ready before F10, which runs the whole command: yes to the
    // confirmation, then the path for the save dialog.
    servizi.prompts.answers = {ui::IDYES};
    const QString archivio = uscita.filePath(QStringLiteral("DDTTRA.ZIP"));
    servizi.files.answers = {archivio};
    QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QApplication::sendEvent(f->AE_CODCAUSA, &f10);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("Operazione terminata.")) << servizi.prompts.texts().join('|').toStdString();
    ASSERT_EQ(stampe.testi.size(), 1);
    EXPECT_TRUE(stampe.testi[0].contains(QStringLiteral("TRASFERIMENTO DDT A VETTORE")));
    EXPECT_TRUE(stampe.testi[0].contains(QStringLiteral("31.03.2025"))) << "the processing date";
    EXPECT_TRUE(stampe.testi[0].contains(QStringLiteral("ROSSI SRL")));
    EXPECT_TRUE(stampe.testi[0].contains(QStringLiteral("2,5")));
    // The document's number, date and customer on its first line only.
    std::map<QString, double> riga;
    std::map<QString, int> volte;
    for (const Parola_pdf &p : Parole_pdf(stampe.file(0))) {
        riga.emplace(p.testo, p.r.top());
        ++volte[p.testo];
    }
    EXPECT_EQ(volte[QStringLiteral("ROSSI")], 1);
    EXPECT_EQ(volte[QStringLiteral("05.03.2025")], 1);
    // Checked before the lookups below, since operator[] would add a missing word at height 0 and
    // the comparisons would run on that.
    ASSERT_TRUE(riga.count(QStringLiteral("X1")) && riga.count(QStringLiteral("X2")));
    // Heights grow down the page: the customer within 0.5 of X1 is on the same line, and X2 more
    // than 3 further down is on a later one.
    EXPECT_NEAR(riga[QStringLiteral("ROSSI")], riga[QStringLiteral("X1")], 0.5);
    EXPECT_GT(riga[QStringLiteral("X2")], riga[QStringLiteral("X1")] + 3);
    // An empty result means that the template on disk and the layout built into the program do not
    // differ.
    EXPECT_EQ(Differenza_modello(QStringLiteral("DDT - Trasferimento a vettore.RTM"), TFM_SEDDTTDV::Layout_interno()),
              QString());
    // The text file is still in the common area after being zipped, so its contents can be read
    // directly.
    QFile txt(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("DDTTRA.TXT")));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    const QByteArray dati = txt.readAll();
    // Fixed-length records of 559 bytes, one for each article row: two rows make 1118 bytes. The
    // offsets below are within the first record.
    ASSERT_EQ(dati.size(), 2 * 559);
    // The number is right-aligned in six characters: four spaces and 17.
    EXPECT_EQ(dati.left(6), QByteArray("    17"));
    // The quantity takes 13 characters from offset 538: eight spaces and 2.500, with three
    // decimals and a point whatever the report uses.
    EXPECT_EQ(dati.mid(538, 13), QByteArray("        2.500"));
    std::vector<std::string> voci;
    ASSERT_TRUE(zip::listEntries(std::filesystem::path(archivio.toStdString()), voci));
    // The entry is the bare file name, without the folder it was read from.
    EXPECT_EQ(voci, std::vector<std::string>{"DDTTRA.TXT"});
    EXPECT_EQ(f->Righe().RecCount(), 0u) << "cleared at the end";
}

// Two runs on the same form: the first completes although no archive is saved, the second finds
// nothing to transfer.
TEST_F(MenuSeddttdv, ACancelledSaveAndAnEmptySelectionAreTold)
{
    menu->Clic_voce(QStringLiteral("SEDDTTDV"));
    pump();
    TFM_SEDDTTDV *f = FM_SEDDTTDV;
    ASSERT_NE(f, nullptr);
    f->AE_CODCAUSA->setFocus();
    f->AE_CODCAUSA->setText(QStringLiteral("1"));
    f->selezione->ME_DATAFIN->setFocus();
    pump();
    QTemporaryDir pdf;
    Stampe_pdf stampe(pdf.path());
    servizi.prompts.answers = {ui::IDYES};
    f->TB_GENERAClick(); // the save dialog left without a name
    const QStringList t = servizi.prompts.texts();
    ASSERT_GE(t.size(), 2);
    // The refusal to save is told first and the closing message still follows, so the check counts
    // back from the end of the list.
    EXPECT_EQ(t[t.size() - 2], QStringLiteral("ATTENZIONE ! Si è deciso di non salvare il file \"DDTTRA.ZIP\""));
    EXPECT_EQ(t.last(), QStringLiteral("Operazione terminata."));

    // Entered again so that the second run does not depend on what the first left in the field.
    f->AE_CODCAUSA->setFocus();
    f->AE_CODCAUSA->setText(QStringLiteral("1"));
    f->selezione->ME_DATAFIN->setFocus();
    pump();
    // The only document has number 17, so the range 18 to 20 selects none.
    f->selezione->AE_NUMEROINI->setText(QStringLiteral("18"));
    f->selezione->AE_NUMEROFIN->setText(QStringLiteral("20"));
    servizi.prompts.answers = {ui::IDYES};
    f->TB_GENERAClick();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Documenti da trasferire inesistenti con le selezioni impostate."));
}

// The causal list, then the walk: each document read names itself in the
// second status panel, and a missing customer is told at that document,
// while the walk is there, before the documents after it are read.
TEST_F(MenuSeddttdv, EachDocumentIsNamedAndAMissingCustomerToldAtIt)
{
    {
        Tabella bolle;
        apriTabella(bolle, QStringLiteral("BOLLE"));
        // Its number and date both come before those of 17, so the walk meets it first. Customer
        // 999/9 is not in CLIENTI.
        aggiungi(bolle, {{"NUMERO", 16}, {"DATA", QDate(2025, 3, 4)}, {"CODCAUSA", 1}, {"MMCC", 999}, {"SSSS", 9}});
        Tabella causali;
        apriTabella(causali, QStringLiteral("CAUSAMAG"));
        modifica(causali, 1, {{"CODICE", 1}}); // a list choice is taken when CODICE is its record
    }
    menu->Clic_voce(QStringLiteral("SEDDTTDV"));
    pump();
    TFM_SEDDTTDV *f = FM_SEDDTTDV;
    ASSERT_NE(f, nullptr);
    // The causal chosen in its list: title, columns and widths, the filter.
    const Ganci_liste salvati = Ganci_lib().liste;
    QString lista;
    // Stands in for the list window: it writes what it was asked to show into one string, then
    // moves the table to record 1 and returns 1, as a user's choice would. A column becomes, for
    // instance, |Codice/RECORD/70, and the filter closes the string.
    Ganci_lib().liste.lista = [&lista](Tabella &t, const Parametri_lista &p) {
        lista = p.titolo;
        for (const Colonna_lista_generica &c : p.colonne)
            lista += u'|' + c.didascalia + u'/' + c.campo + u'/' + QString::number(c.larghezza);
        lista += u'|' + p.filtro_sql;
        t.Go(1);
        return 1;
    };
    f->BTR_CAUSALEClick();
    Ganci_lib().liste = salvati;
    EXPECT_EQ(lista,
              QStringLiteral("Causali|Codice/RECORD/70|Descrizione/DESC/300|") + TFM_SEDDTTDV::Filtro_causali_sql);
    // The choice fills the field and its description without the focus change that typing needs.
    EXPECT_EQ(f->AE_CODCAUSA->text(), QStringLiteral("1"));
    EXPECT_EQ(f->LB_D_CAUSALE->text(), QStringLiteral("DDT VENDITA"));
    QTemporaryDir pdf;
    Stampe_pdf stampe(pdf.path());
    QStringList pannelli;
    std::vector<uint32_t> righe;
    // Runs at each message, while the command is still at work, and notes the second panel and the
    // number of rows copied so far. Entry i here matches text i below only as long as no message
    // came before this was set.
    servizi.prompts.onCall = [&](const ui::PromptCall &) {
        pannelli << f->SB_INFO->panelText(1);
        righe.push_back(f->Righe().RecCount());
    };
    servizi.prompts.answers = {ui::IDYES};
    f->TB_GENERAClick();
    // The callback refers to local variables, so it is removed before they go out of scope and
    // TearDown closes the form.
    servizi.prompts.onCall = {};
    const QStringList t = servizi.prompts.texts();
    const qsizetype i = t.indexOf(QStringLiteral("ATTENZIONE !\n\nDDT N° 16 del 04.03.2025.\n\nCliente 999/9 "
                                                 "inesistente in archivio.\nDDT non trasferito."));
    // At least 1 because the confirmation comes first; this also stops the test on -1, the result
    // for a text not found, before it is used as an index.
    ASSERT_GE(i, 1) << t.join(u'|').toStdString();
    EXPECT_EQ(pannelli.value(i), QStringLiteral(" DDT N° 16"));
    EXPECT_EQ(righe[size_t(i)], 0u) << "DDT 17, read after it, not yet copied";
    // A missing customer drops its own document only: the run goes on to its normal end.
    EXPECT_EQ(t.last(), QStringLiteral("Operazione terminata."));
    EXPECT_TRUE(f->SB_INFO->panelText(1).isEmpty()) << "cleared at the end";
}

} // namespace
