// The vehicle opening movements reached from the main menu: the date and
// period checks, the previous year's folder, the causal refused by its kind,
// the notice and the question, the movement read back with its VAT per
// code, and the message when no frame is in stock here.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "batch/u_segenapemez.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "support/ui_helpers.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace vorn;
using namespace vorn::test;

namespace {

// The fixture opens the menu on a 2025 area with two causals, two VAT codes, two models and three
// frames, while prompts and folder choices are answered from queues in servizi. The previous
// year's stock is left to each test, since the two want different contents there.
class MenuAperturaMezzi : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    // Folder of the first of the area's years: anno_precedente() writes there and compila() gives
    // it as the folder chosen.
    QString precedente;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        // Any list a field opens returns 0 at once, which means nothing chosen, so a refused
        // causal leaves the field empty instead of waiting for someone to pick a row.
        Ganci_lib().liste.lista = [](Tabella &, const Parametri_lista &) { return 0; };
        precedente = q(area->anni.at(0));
        {
            // These tables live only in this block, so they are destroyed before a test opens the
            // form on the same files.
            Tabella causamag, tab_mag, tab_iva, mezzi, mezzitel;
            for (auto [t, n] : {std::pair{&causamag, "CAUSAMAG"},
                                {&tab_mag, "TAB_MAG"},
                                {&tab_iva, "TAB_IVA"},
                                {&mezzi, "MEZZI"},
                                {&mezzitel, "MEZZITEL"}})
                apriTabella(*t, QString::fromLatin1(n));
            aggiungi(causamag, {{"CODICE", 1},
                                {"DESC", QStringLiteral("Inventario mezzi")},
                                {"TIPO", QStringLiteral("M")},
                                {"SELARTICO", QStringLiteral("M")},
                                {"GIACENZA", QStringLiteral("+")}});
            // Same TIPO as code 1, but SELARTICO is A and GIACENZA stays blank, so the form must
            // refuse it.
            aggiungi(causamag, {{"CODICE", 2},
                                {"DESC", QStringLiteral("Inventario articoli")},
                                {"TIPO", QStringLiteral("M")},
                                {"SELARTICO", QStringLiteral("A")}});
            tab_mag.GoTop();
            // The record is added or changed according to whether the table starts empty. With the
            // counter at 10 the generated movement must take 11.
            if (tab_mag.Eof())
                aggiungi(tab_mag, {{"N_REGISTRA", 10}});
            else
                modifica(tab_mag, tab_mag.RecNo(), {{"N_REGISTRA", 10}, {"DEPOSITI", QStringLiteral("N")}});
            aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
            aggiungi(tab_iva, {{"CODICE", QStringLiteral("10")}, {"ALIQUOTA", 10}});
            aggiungi(mezzi, {{"CODICE", QStringLiteral("SCOOTER")}, {"ALIQUOTA", QStringLiteral("22")}});
            aggiungi(mezzi, {{"CODICE", QStringLiteral("BICI")}, {"ALIQUOTA", QStringLiteral("10")}});
            // The current year's frames get neither stock nor cost, so the amounts in the movement
            // have to come from the previous folder.
            for (const char *f : {"T1", "T2"})
                aggiungi(mezzitel, {{"CODICE", QStringLiteral("SCOOTER")}, {"TELAIO", QString::fromLatin1(f)}});
            aggiungi(mezzitel, {{"CODICE", QStringLiteral("BICI")}, {"TELAIO", QStringLiteral("T3")}});
        }
        {
            Table d;
            d.Open(area->anno() / "DITTA.DBF");
            d.GoTop();
            // The Replace calls write to the current record, so an empty table needs one first.
            if (d.Eof())
                d.AppendBlank();
            // The work period is the whole of 2025, so the 2 January 2025 typed by the tests
            // passes the date check.
            d.ReplaceDate("DI_DATAILA", QDate(2025, 1, 1));
            d.ReplaceDate("DI_DATAFLA", QDate(2025, 12, 31));
            d.Commit();
        }
    }
    // The previous year: SCOOTER T1 1000, T2 1500, BICI T3 300, in stock.
    void anno_precedente()
    {
        Tabella pre(QStringLiteral("MEZZITEL"));
        // ASSERT in a void helper ends the helper alone; the test goes on with the failure
        // recorded and no stock written.
        ASSERT_TRUE(Apri_file_tabella(pre, false, QStringLiteral("MEZZITEL.DBF"), QString(), precedente, true));
        const struct
        {
            const char *codice, *telaio;
            double costo;
        } telai[] = {{"SCOOTER", "T1", 1000}, {"SCOOTER", "T2", 1500}, {"BICI", "T3", 300}};
        for (const auto &f : telai)
            aggiungi(pre, {{"CODICE", QString::fromLatin1(f.codice)},
                           {"TELAIO", QString::fromLatin1(f.telaio)},
                           {"GIACENZA", 1},
                           {"COSTO", f.costo}});
    }
    void TearDown() override
    {
        // A test stopped by an ASSERT leaves its form open, so it is closed here and the pending
        // events run while the menu still exists.
        if (FM_SEGENAPEMEZ)
            FM_SEGENAPEMEZ->close();
        pump();
        m.reset();
        AppFixture::TearDown();
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    TFM_SEGENAPEMEZ *apri()
    {
        EXPECT_TRUE(m->Voce(QStringLiteral("SEGENAPEMEZ"))->isEnabled());
        m->Clic_voce(QStringLiteral("SEGENAPEMEZ"));
        pump();
        // The window has to be active because the tests ask QApplication for the focused widget. A
        // null return means that no form opened, and the callers stop there.
        if (FM_SEGENAPEMEZ)
            showActive(FM_SEGENAPEMEZ);
        return FM_SEGENAPEMEZ;
    }
    // Up to the question, with the date, the folder and the causal given.
    void compila(TFM_SEGENAPEMEZ *f)
    {
        enterField(f->ME_DATA, QStringLiteral("02012025"));
        // The answer is queued before the click, which asks for the folder straight away.
        servizi.files.answers = {precedente};
        f->BTR_AREAPRE->click();
        enterField(f->AE_CODCAUSA, QStringLiteral("1"));
    }
};

} // namespace

TEST_F(MenuAperturaMezzi, TheChecksThenTheMovementReadBack)
{
    anno_precedente();
    TFM_SEGENAPEMEZ *f = apri();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Generazione Movimenti di Apertura Giacenze Mezzi"));
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
    EXPECT_EQ(ui::textFitFaults(f), QStringList());
    EXPECT_EQ(f->ME_DATA->date(), QDate::currentDate());
    ASSERT_EQ(f->CB_COSTO->count(), 5);
    EXPECT_EQ(f->CB_COSTO->currentText(), QStringLiteral("Costo Telaio"));
    EXPECT_EQ(f->CB_COSTO->itemText(4), QStringLiteral("Costo Ordinato"));

    // Today's date lies inside the period when the test runs in 2025, so no message would come.
    if (QDate::currentDate().year() != 2025) {
        press(f->ME_DATA, Qt::Key_F10);
        EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Data di registrazione inferiore o superiore al periodo di "
                                           "lavoro"));
        EXPECT_EQ(QApplication::focusWidget(), f->ME_DATA);
    }
    enterField(f->ME_DATA, QStringLiteral("02012025"));
    // Each F10 stops at the first check that fails and puts the focus on its field: first the
    // date, then the folder, then the causal.
    press(f->ME_DATA, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! File Mezzi inesistente in area di prelevamento"));
    EXPECT_EQ(QApplication::focusWidget(), f->DE_AREAPRE);

    servizi.files.answers = {precedente};
    f->BTR_AREAPRE->click();
    EXPECT_EQ(servizi.files.proposals.value(0), Sessione_corrente().Area_1);
    press(f->ME_DATA, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Causale errata"));
    EXPECT_EQ(QApplication::focusWidget(), f->AE_CODCAUSA);

    // An articles-only causal is not offered: the list opens, nothing chosen.
    enterField(f->AE_CODCAUSA, QStringLiteral("2"));
    EXPECT_EQ(f->Causale(), 0);
    EXPECT_EQ(f->AE_CODCAUSA->text().trimmed(), QString());
    EXPECT_EQ(QApplication::focusWidget(), f->AE_CODCAUSA);
    enterField(f->AE_CODCAUSA, QStringLiteral("1"));
    EXPECT_EQ(f->Causale(), 1);
    EXPECT_EQ(f->LB_D_CAUSALE->text(), QStringLiteral("Inventario mezzi"));

    // The notice, then No: the form cleared, nothing written.
    servizi.prompts.calls.clear();
    // OK answers the notice and No the question. The earlier calls were cleared so that exactly
    // these two are counted.
    servizi.prompts.answers = {ui::IDOK, ui::IDNO};
    press(f->ME_DATA, Qt::Key_F10);
    QStringList testi = servizi.prompts.texts();
    ASSERT_EQ(testi.size(), 2);
    EXPECT_TRUE(testi.at(0).startsWith(QStringLiteral("ATTENZIONE ! Il programma legge le giacenze dei mezzi\n")));
    EXPECT_TRUE(testi.at(0).endsWith(QStringLiteral("sulla scheda che sul primo deposito.")));
    EXPECT_EQ(testi.at(1), QStringLiteral("Generazione Movimenti di Apertura. Confermi ?"));
    EXPECT_EQ(servizi.prompts.calls.at(1).caption, QStringLiteral(" Mezzi "));
    EXPECT_EQ(f->Causale(), 0);

    // The No emptied the form, so all three values are given again.
    compila(f);
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDOK, ui::IDYES};
    press(f->ME_DATA, Qt::Key_F10);
    testi = servizi.prompts.texts();
    ASSERT_EQ(testi.size(), 3);
    EXPECT_EQ(testi.at(2), QStringLiteral("Fine Generazione Movimenti di Apertura"));
    EXPECT_EQ(f->Causale(), 0);
    EXPECT_EQ(f->ME_DATA->date(), QDate::currentDate());
    f->close();
    pump();

    // 1000 + 1500 at 22 % and 300 at 10 %: 2800 taxable, 550 + 30 VAT.
    Tabella movmag, movdet, tab_mag;
    apriTabella(movmag, QStringLiteral("MOVMAG"));
    apriTabella(movdet, QStringLiteral("MOVDET"));
    apriTabella(tab_mag, QStringLiteral("TAB_MAG"));
    // One movement covers both VAT codes, with a detail row for each of the three frames.
    ASSERT_EQ(Record_vivi(movmag), 1);
    movmag.Go(1);
    EXPECT_EQ(movmag.GetInteger("N_REGISTRA"), 11);
    EXPECT_EQ(movmag.GetDate("DATA_REG"), QDate(2025, 1, 2));
    EXPECT_DOUBLE_EQ(movmag.GetDouble("TIMP"), 2800);
    EXPECT_DOUBLE_EQ(movmag.GetDouble("TIVA"), 580);
    // 2800 + 580, the VAT of the two codes together.
    EXPECT_DOUBLE_EQ(movmag.GetDouble("TGEN"), 3380);
    EXPECT_EQ(Record_vivi(movdet), 3);
    movdet.Go(1);
    // BICI was entered last in the previous year yet stands first, so the rows do not follow the
    // order of entry.
    EXPECT_EQ(movdet.GetTrimString("ARTICOLO"), u"BICI");
    EXPECT_EQ(movdet.GetTrimString("TELAIO"), u"T3");
    tab_mag.GoTop();
    EXPECT_EQ(tab_mag.GetInteger("N_REGISTRA"), 11);
}

TEST_F(MenuAperturaMezzi, NoFrameInStockIsSaid)
{
    // The previous area has its MEZZITEL, with no frame in stock.
    {
        Tabella pre(QStringLiteral("MEZZITEL"));
        ASSERT_TRUE(Apri_file_tabella(pre, false, QStringLiteral("MEZZITEL.DBF"), QString(), precedente, true));
        // The file exists, so the folder check passes; with GIACENZA 0 the search still finds
        // nothing.
        aggiungi(pre, {{"CODICE", QStringLiteral("SCOOTER")}, {"TELAIO", QStringLiteral("T1")}, {"GIACENZA", 0}});
    }
    TFM_SEGENAPEMEZ *f = apri();
    ASSERT_NE(f, nullptr);
    compila(f);
    f->CB_COSTO->setCurrentIndex(2); // "Costo Ultimo": the previous models too
    // Both answers are needed: the message about the stock comes only after the notice and the
    // question.
    servizi.prompts.answers = {ui::IDOK, ui::IDYES};
    press(f->ME_DATA, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Telai inesistenti in giacenza."));
    f->close();
    pump();
    Tabella movmag;
    apriTabella(movmag, QStringLiteral("MOVMAG"));
    EXPECT_EQ(Record_vivi(movmag), 0);
}
