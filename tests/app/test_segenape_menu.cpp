// The opening stock movements reached from the main menu: the date and
// period checks, the causal looked up and refused by its kind, the previous
// year's folder, the questions, the movement read back from the tables, and
// the sold-quantity carry-over from the icon; the vehicles' openings with
// their VAT per code, and the packaging openings.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "batch/u_segenape.h"
#include "batch/u_segenapemez.h"
#include "batch/u_seimbape.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "support/ui_helpers.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

using namespace vorn;
using namespace vorn::test;

namespace {

// Fixture for the opening forms, built on two areas: the current year, where the movements are
// written, and the previous year, where the stock is read. SetUp fills both with the smallest set
// of records the article form needs; mezzi() and Imballi_precedenti() add what the vehicles and
// the packaging need. Tests answer the folder dialog and the prompts through queued answers, close
// the form, then reopen the tables to read the result.
class MenuApertura : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    // Folder of the previous year's area. It is set in SetUp, and the helpers that write there
    // rely on it.
    QString precedente;

    // The previous area: packaging CAS, customer 1/2 holding 6 of it.
    void Imballi_precedenti()
    {
        Tabella areedit, pre(QStringLiteral("IMBALLI")), clipre(QStringLiteral("IMBCLI"));
        apriTabella(areedit, QStringLiteral("AREEDIT"));
        // The folder argument is what sends the rows to the previous year instead of the current
        // one. ASSERT_TRUE returns from the function it stands in, so this helper has to stay
        // void.
        ASSERT_TRUE(Apri_file_tabella(pre, false, QStringLiteral("IMBALLI.DBF"), QStringLiteral("IMBCOD.NTX"),
                                      precedente, true));
        aggiungi(pre, {{"CODICE", QStringLiteral("CAS")}});
        ASSERT_TRUE(Apri_file_tabella(clipre, false, QStringLiteral("IMBCLI.DBF"), QStringLiteral("IMBCLIC.NTX"),
                                      precedente, true));
        aggiungi(clipre, {{"MMCC", 1}, {"SSSS", 2}, {"IMBALLO", QStringLiteral("CAS")}, {"GIACENZA", 6}});
    }

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        // A lookup that opens a list gets 0, meaning nothing chosen, so no test waits for a user
        // to pick a row.
        Ganci_lib().liste.lista = [](Tabella &, const Parametri_lista &) { return 0; };
        precedente = q(area->anni.at(0));
        {
            // The block ends the life of these handles before a form opens. The article form wants
            // its tables exclusively, and an ARTICOLI handle still open here would keep it shut.
            Tabella causamag, tab_mag, tab_iva, articoli;
            for (auto [t, n] : {std::pair{&causamag, "CAUSAMAG"},
                                {&tab_mag, "TAB_MAG"},
                                {&tab_iva, "TAB_IVA"},
                                {&articoli, "ARTICOLI"}})
                apriTabella(*t, QString::fromLatin1(n));
            // Causal 1 is the one the article form accepts: kind M, for articles (A), adding to
            // stock (+). Causal 2, of kind C, is there to be refused.
            aggiungi(causamag, {{"CODICE", 1},
                                {"DESC", QStringLiteral("Inventario iniziale")},
                                {"TIPO", QStringLiteral("M")},
                                {"SELARTICO", QStringLiteral("A")},
                                {"GIACENZA", QStringLiteral("+")}});
            aggiungi(causamag, {{"CODICE", 2}, {"DESC", QStringLiteral("Carico")}, {"TIPO", QStringLiteral("C")}});
            // The first record holds the last registration number. It is reused when present and
            // appended otherwise; starting at 10, the first movement generated must get 11.
            tab_mag.GoTop();
            if (tab_mag.Eof())
                aggiungi(tab_mag, {{"N_REGISTRA", 10}});
            else
                modifica(tab_mag, tab_mag.RecNo(), {{"N_REGISTRA", 10}, {"DEPOSITI", QStringLiteral("N")}});
            aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
            // P1 exists here without a stock, so a quantity found later can only come from the
            // carry-over.
            aggiungi(articoli, {{"CODICE", QStringLiteral("P1")}, {"ALIQUOTA", QStringLiteral("22")}});
        }
        {
            Table d;
            d.Open(area->anno() / "DITTA.DBF");
            d.GoTop();
            if (d.Eof())
                d.AppendBlank();
            // These two dates bound the working period that the forms check: 2 January 2025
            // passes, 6 May 2031 is refused.
            d.ReplaceDate("DI_DATAILA", QDate(2025, 1, 1));
            d.ReplaceDate("DI_DATAFLA", QDate(2025, 12, 31));
            d.Commit();
        }
        // The previous year: P1 5 (average 2, sold 7), P5 4 at 2,50 only there.
        Tabella pre(QStringLiteral("ARTICOLI"));
        ASSERT_TRUE(Apri_file_tabella(pre, false, QStringLiteral("ARTICOLI.DBF"), QStringLiteral("ARTCOD.NTX"),
                                      precedente, true));
        // The average and the last cost differ so that the result tells which was used: 5 x 2 = 10
        // by the average, 5 x 3 = 15 by the last.
        aggiungi(pre, {{"CODICE", QStringLiteral("P1")},
                       {"ALIQUOTA", QStringLiteral("22")},
                       {"GIACENZA", 5},
                       {"COS_MED_PO", 2},
                       {"COSTO_ULT", 3},
                       {"SCA_ULT_PE", 7}});
        // P5 has no average cost, so "Medio o Ultimo" has to fall back on the last one: 4 x 2.50 =
        // 10. Its description is needed for the text of the import question.
        aggiungi(pre, {{"CODICE", QStringLiteral("P5")},
                       {"DESC", QStringLiteral("Pinza")},
                       {"ALIQUOTA", QStringLiteral("22")},
                       {"GIACENZA", 4},
                       {"COSTO_ULT", 2.5},
                       {"SCA_ULT_PE", 3}});
    }
    // Vehicles: causal 3 for models, SCOOTER (22 %) with frames T1, T2 and
    // BICI (10 %) with T3 here; the previous year's frames with stock
    // (SCOOTER T1 1000, T2 1500, BICI T3 300) when in_giacenza, else one
    // frame without.
    void mezzi(bool in_giacenza)
    {
        // The local table mezzi hides the member function of the same name within this body.
        Tabella causamag, tab_iva, mezzi, mezzitel, pre(QStringLiteral("MEZZITEL"));
        for (auto [t, n] :
             {std::pair{&causamag, "CAUSAMAG"}, {&tab_iva, "TAB_IVA"}, {&mezzi, "MEZZI"}, {&mezzitel, "MEZZITEL"}})
            apriTabella(*t, QString::fromLatin1(n));
        aggiungi(causamag, {{"CODICE", 3},
                            {"DESC", QStringLiteral("Inventario mezzi")},
                            {"TIPO", QStringLiteral("M")},
                            {"SELARTICO", QStringLiteral("M")},
                            {"GIACENZA", QStringLiteral("+")}});
        // With a second rate beside the 22 % from SetUp, the VAT comes out right only if it is
        // worked out per code.
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("10")}, {"ALIQUOTA", 10}});
        aggiungi(mezzi, {{"CODICE", QStringLiteral("SCOOTER")}, {"ALIQUOTA", QStringLiteral("22")}});
        aggiungi(mezzi, {{"CODICE", QStringLiteral("BICI")}, {"ALIQUOTA", QStringLiteral("10")}});
        for (const char *f : {"T1", "T2"})
            aggiungi(mezzitel, {{"CODICE", QStringLiteral("SCOOTER")}, {"TELAIO", QString::fromLatin1(f)}});
        aggiungi(mezzitel, {{"CODICE", QStringLiteral("BICI")}, {"TELAIO", QStringLiteral("T3")}});
        // The index name is empty, so the previous frames are opened without an index and rows are
        // simply appended.
        ASSERT_TRUE(Apri_file_tabella(pre, false, QStringLiteral("MEZZITEL.DBF"), QString(), precedente, true));
        const struct
        {
            const char *codice, *telaio;
            double costo;
        } telai[] = {{"SCOOTER", "T1", 1000}, {"SCOOTER", "T2", 1500}, {"BICI", "T3", 300}};
        // All three frames are written either way, costs included; the flag changes only GIACENZA,
        // 1 or 0. The run without stock therefore finds frames but none to count.
        for (const auto &f : telai)
            aggiungi(pre, {{"CODICE", QString::fromLatin1(f.codice)},
                           {"TELAIO", QString::fromLatin1(f.telaio)},
                           {"GIACENZA", in_giacenza ? 1 : 0},
                           {"COSTO", f.costo}});
    }
    TFM_SEGENAPEMEZ *apri_mezzi()
    {
        // Fatal assertions need a void function, so this helper only uses EXPECT and hands back
        // the pointer. It is null when the form did not open, and the caller must assert on it.
        EXPECT_TRUE(m->Voce(QStringLiteral("SEGENAPEMEZ"))->isEnabled());
        m->Clic_voce(QStringLiteral("SEGENAPEMEZ"));
        pump();
        // The form is made the active window because the tests read QApplication::focusWidget(),
        // which is null while no window of the program has the focus.
        if (FM_SEGENAPEMEZ)
            showActive(FM_SEGENAPEMEZ);
        return FM_SEGENAPEMEZ;
    }
    // The date, the folder and the causal given.
    void compila_mezzi(TFM_SEGENAPEMEZ *f)
    {
        // The digits are typed without separators as day, month, year: 02012025 is 2 January 2025,
        // inside the working period.
        enterField(f->ME_DATA, QStringLiteral("02012025"));
        // The answer must be queued before the click, since the click is what asks for the folder.
        servizi.files.answers = {precedente};
        f->BTR_AREAPRE->click();
        enterField(f->AE_CODCAUSA, QStringLiteral("3"));
    }
    void TearDown() override
    {
        if (FM_SEGENAPEMEZ)
            FM_SEGENAPEMEZ->close();
        if (FM_SEGENAPE)
            FM_SEGENAPE->close();
        // The closed forms finish their pending events while the menu that opened them still
        // exists.
        pump();
        m.reset();
        AppFixture::TearDown();
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        // Gives an empty string when no prompt has appeared, so a comparison fails plainly instead
        // of reading past an empty list.
        return t.isEmpty() ? QString() : t.last();
    }
    TFM_SEGENAPE *apri()
    {
        EXPECT_TRUE(m->Voce(QStringLiteral("SEGENAPE"))->isEnabled());
        m->Clic_voce(QStringLiteral("SEGENAPE"));
        pump();
        // As with apri_mezzi(), a form that did not open comes back as null for the caller to
        // assert on.
        if (FM_SEGENAPE)
            showActive(FM_SEGENAPE);
        return FM_SEGENAPE;
    }
    // Reads one number from the row with the given code, through a fresh handle. A missing row
    // gives -999, which keeps "article not there" apart from "article there with 0 in stock".
    double campo(const QString &tabella, const QString &codice, const char *nome)
    {
        Tabella t;
        apriTabella(t, tabella);
        // Seek works on the selected order, so the order is set first. The key is the code padded
        // to 20 characters: "P1" is followed by 18 blanks.
        t.SetOrder(1);
        if (!t.Seek(codice.leftJustified(20, u' ')))
            return -999;
        return t.GetDouble(nome);
    }
};

} // namespace

// Each refusal is put right before the next attempt, so the checks show up in their order: date,
// folder, causal. Only then does the generation run, and its result is read from the tables once
// the form has closed.
TEST_F(MenuApertura, TheChecksThenTheOpeningMovementReadBack)
{
    // The program's day is proposed, not the system's.
    Imposta_oggi(QDate(2031, 5, 6));
    // The day is set for the whole program, so a destructor restores it: that also happens when an
    // ASSERT leaves the test halfway.
    struct Ripristina
    {
        ~Ripristina() { Imposta_oggi({}); }
    } ripristina;
    // An opening causal without a description.
    {
        Tabella causamag;
        apriTabella(causamag, QStringLiteral("CAUSAMAG"));
        // The returned value is compared with 3 because SetUp has already added two causals; this
        // is the third record.
        ASSERT_EQ(aggiungi(causamag, {{"CODICE", 3},
                                      {"TIPO", QStringLiteral("M")},
                                      {"SELARTICO", QStringLiteral("A")},
                                      {"GIACENZA", QStringLiteral("+")}}),
                  3u);
    }
    TFM_SEGENAPE *f = apri();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Generazione Movimenti di Apertura Giacenze Articoli"));
    // Both calls return a list of what is wrong with the layout or the text fit, so an empty list
    // is the pass.
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
    EXPECT_EQ(ui::textFitFaults(f), QStringList());
    EXPECT_EQ(f->ME_DATA->date(), QDate(2031, 5, 6));
    EXPECT_EQ(f->CB_COSTO->currentText(), QStringLiteral("Medio o Ultimo"));

    // Today lies outside the 2025 working period.
    {
        press(f->ME_DATA, Qt::Key_F10);
        EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Data di registrazione inferiore o superiore al periodo di "
                                           "lavoro"));
        EXPECT_EQ(QApplication::focusWidget(), f->ME_DATA);
    }
    enterField(f->ME_DATA, QStringLiteral("02012025"));
    EXPECT_EQ(f->ME_DATA->date(), QDate(2025, 1, 2));
    // The date now passes and the check moves on to the folder, which has not been chosen yet.
    press(f->ME_DATA, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! File Articoli inesistente in area di prelevamento"));
    EXPECT_EQ(f->ME_DATA->date(), QDate(2025, 1, 2)); // the input stays

    servizi.files.answers = {precedente};
    f->BTR_AREAPRE->click();
    // The folder dialog starts from the current area, the same path that another test gives back
    // as a wrong choice.
    EXPECT_EQ(servizi.files.proposals.value(0), Sessione_corrente().Area_1);
    EXPECT_EQ(f->DE_AREAPRE->text(), precedente);
    press(f->ME_DATA, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare la Causale in modo corretto."));

    // A load causal is not offered: the list (code 70, description 300)
    // opens and nothing is chosen.
    QString colonne;
    // The hook writes into a local string by reference, so it is replaced right after use and
    // never outlives that string. Title and columns are joined into one line to be compared at
    // once.
    Ganci_lib().liste.lista = [&colonne](Tabella &, const Parametri_lista &p) {
        colonne = p.titolo;
        for (const Colonna_lista_generica &c : p.colonne)
            colonne += u'|' + c.didascalia + u' ' + QString::number(c.larghezza);
        return 0;
    };
    enterField(f->AE_CODCAUSA, QStringLiteral("2"));
    EXPECT_EQ(colonne, QStringLiteral("Causali|Codice 70|Descrizione 300"));
    Ganci_lib().liste.lista = [](Tabella &, const Parametri_lista &) { return 0; };
    // With nothing chosen, the refused code is not kept: the causal stays 0 and the field is
    // emptied.
    EXPECT_EQ(f->Causale(), 0);
    EXPECT_EQ(f->AE_CODCAUSA->text().trimmed(), QString());
    enterField(f->AE_CODCAUSA, QStringLiteral("1"));
    EXPECT_EQ(f->Causale(), 1);
    EXPECT_EQ(f->LB_D_CAUSALE->text(), QStringLiteral("Inventario iniziale"));
    // An opening causal without a description is taken as typed.
    enterField(f->AE_CODCAUSA, QStringLiteral("3"));
    EXPECT_EQ(f->Causale(), 3);
    EXPECT_EQ(f->AE_CODCAUSA->text().trimmed(), QStringLiteral("3"));
    // Causal 1 is entered again because the generation uses the last one accepted, and the
    // movement is later checked for it.
    enterField(f->AE_CODCAUSA, QStringLiteral("1"));
    EXPECT_EQ(f->Causale(), 1);

    // No to negatives, the notice, Yes, then Yes to importing P5. The
    // progress bar shows only while the generation runs.
    EXPECT_FALSE(f->ProgressBar->isVisible());
    QStringList barra;
    // Runs at each prompt and records the start of its text with the state of the bar at that
    // moment, the only way to see it while the key press is still being handled.
    servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        // Twenty characters are enough to tell the prompts apart: "Generazione Apertura" is
        // exactly that long, and the import question is cut after "ARTICO".
        barra << c.text.left(20) + (f->ProgressBar->isVisible() ? QStringLiteral("|si") : QStringLiteral("|no"));
    };
    servizi.prompts.calls.clear();
    // Four answers for five prompts: the last one is the closing notice, which decides nothing.
    servizi.prompts.answers = {ui::IDNO, ui::IDOK, ui::IDYES, ui::IDYES};
    press(f->ME_DATA, Qt::Key_F10);
    // The hook refers to local variables, so it is removed as soon as the run is over.
    servizi.prompts.onCall = {};
    ASSERT_EQ(barra.size(), 5);
    EXPECT_EQ(barra.at(2), QStringLiteral("Generazione Apertura|no"));
    // The import question comes up in the middle of the generation, so the bar is visible here and
    // nowhere else among the prompts checked.
    EXPECT_EQ(barra.at(3), QStringLiteral("ATTENZIONE !\n\nARTICO|si"));
    EXPECT_TRUE(barra.at(4).endsWith(QStringLiteral("|no")));
    EXPECT_FALSE(f->ProgressBar->isVisible());
    const QStringList testi = servizi.prompts.texts();
    ASSERT_EQ(testi.size(), 5);
    EXPECT_EQ(testi.at(0), QStringLiteral("ATTENZIONE !\n\nConsiderare Articoli con Giacenza minore di Zero ?"));
    EXPECT_TRUE(testi.at(1).endsWith(QStringLiteral("Verranno considerati gli articoli GIACENZA MAGGIORE DA ZERO.")));
    EXPECT_EQ(testi.at(2), QStringLiteral("Generazione Apertura. Confermi ?"));
    EXPECT_EQ(testi.at(3), QStringLiteral("ATTENZIONE !\n\nARTICOLO\nCodice : P5\nDescrizione : Pinza\n\nIl codice "
                                          "non esiste nell'area corrente.\n\nSi vuole importare automaticamente il "
                                          "codice dall'area di prelevamento\ngenerando il movimento di apertura ?"));
    EXPECT_EQ(servizi.prompts.calls.at(3).caption, QStringLiteral(" Inserimento Articolo "));
    // P1 and the imported P5 count as two articles, but they are lines of one movement.
    EXPECT_EQ(testi.at(4), QStringLiteral("ATTENZIONE !\n\nGenerazione Movimenti di Apertura termitata.\n\nArticoli "
                                          "aggiornati 2\n\nMovimenti generati 1"));
    // After the reset: today again, the causal forgotten.
    EXPECT_EQ(f->Causale(), 0);
    EXPECT_EQ(f->ME_DATA->date(), QDate(2031, 5, 6));
    // The form has to be gone before campo() opens ARTICOLI, since it holds the article table
    // exclusively.
    f->close();
    pump();

    // P1 5 at 2,00 and P5 4 at 2,50: 20,00 taxable, 4,40 VAT, number 11.
    EXPECT_EQ(campo(QStringLiteral("ARTICOLI"), QStringLiteral("P1"), "GIACENZA"), 5);
    // The sold quantity changes field on its way: SCA_ULT_PE of the previous year arrives in
    // MEDIASETT.
    EXPECT_EQ(campo(QStringLiteral("ARTICOLI"), QStringLiteral("P1"), "MEDIASETT"), 7);
    EXPECT_EQ(campo(QStringLiteral("ARTICOLI"), QStringLiteral("P5"), "GIACENZA"), 4);
    Tabella movmag, tab_mag;
    apriTabella(movmag, QStringLiteral("MOVMAG"));
    apriTabella(tab_mag, QStringLiteral("TAB_MAG"));
    ASSERT_EQ(Record_vivi(movmag), 1);
    movmag.Go(1);
    EXPECT_EQ(movmag.GetInteger("N_REGISTRA"), 11);
    EXPECT_EQ(movmag.GetDate("DATA_REG"), QDate(2025, 1, 2));
    EXPECT_EQ(movmag.GetInteger("CAUSALE"), 1);
    EXPECT_DOUBLE_EQ(movmag.GetDouble("TIMP"), 20);
    EXPECT_DOUBLE_EQ(movmag.GetDouble("TIVA"), 4.4);
    EXPECT_DOUBLE_EQ(movmag.GetDouble("TGEN"), 24.4);
    tab_mag.GoTop();
    // The stored counter moves with the movement, from 10 to 11; otherwise the next registration
    // would take the same number.
    EXPECT_EQ(tab_mag.GetInteger("N_REGISTRA"), 11);
}

// The icon shares the folder check with F10 but needs neither causal nor date, and must leave
// stock and missing articles alone.
TEST_F(MenuApertura, TheIconCarriesOnlyTheSoldQuantity)
{
    TFM_SEGENAPE *f = apri();
    ASSERT_NE(f, nullptr);
    f->JvImageSquare1->click();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! File Articoli inesistente in area di prelevamento"));
    servizi.files.answers = {precedente};
    f->BTR_AREAPRE->click();
    // After No the question itself is still the last text, which shows that no closing message
    // followed.
    servizi.prompts.answers = {ui::IDNO};
    f->JvImageSquare1->click();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nRiporto Venduto Anno Precedente. Confermi ?"));
    servizi.files.answers = {precedente};
    f->BTR_AREAPRE->click();
    servizi.prompts.answers = {ui::IDYES};
    f->JvImageSquare1->click();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nOperazione terminata."));
    f->close();
    pump();
    EXPECT_EQ(campo(QStringLiteral("ARTICOLI"), QStringLiteral("P1"), "MEDIASETT"), 7);
    // P1 still has 0 in stock, while P5 gives -999: it was not imported, although the previous
    // year has a sold quantity for it too.
    EXPECT_EQ(campo(QStringLiteral("ARTICOLI"), QStringLiteral("P1"), "GIACENZA"), 0);
    EXPECT_EQ(campo(QStringLiteral("ARTICOLI"), QStringLiteral("P5"), "GIACENZA"), -999);
}

// Another window holding the articles: the exclusive opening is refused,
// Cancel closes the form before anything is read.
TEST_F(MenuApertura, TheTablesHeldElsewhereKeepTheFormShut)
{
    // This handle stays open until the test ends, unlike those in SetUp, and that is what makes
    // the exclusive opening fail.
    Tabella articoli;
    apriTabella(articoli, QStringLiteral("ARTICOLI"));
    servizi.prompts.answers = {ui::IDCANCEL};
    m->Clic_voce(QStringLiteral("SEGENAPE"));
    pump(5);
    EXPECT_EQ(FM_SEGENAPE, nullptr);
    // Fatal, because front() on an empty list is undefined.
    ASSERT_FALSE(servizi.prompts.calls.empty());
    EXPECT_EQ(servizi.prompts.calls.front().caption, QStringLiteral("Errore apertura file"));
}

// The packaging openings from the menu: the date proposed at 1 January of
// the working year, the previous year's folder from AREEDIT, the notice
// and the question, one movement for the customer read back.
TEST_F(MenuApertura, ThePackagingOpeningFromItsItem)
{
    {
        Tabella imballi;
        apriTabella(imballi, QStringLiteral("IMBALLI"));
        aggiungi(imballi, {{"CODICE", QStringLiteral("CAS")}});
    }
    Imballi_precedenti();
    // The year must be set before the item is clicked, because the form proposes its date when it
    // opens.
    Sessione_corrente().Anno_lavoro = 2025;
    const int anno = 2025;
    EXPECT_TRUE(m->Voce(QStringLiteral("SEIMBAPE"))->isEnabled());
    m->Clic_voce(QStringLiteral("SEIMBAPE"));
    pump();
    TFM_SEIMBAPE *f = FM_SEIMBAPE;
    ASSERT_NE(f, nullptr);
    showActive(f);
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
    EXPECT_EQ(ui::textFitFaults(f), QStringList());
    EXPECT_EQ(f->ME_DATA->date(), QDate(anno, 1, 1));
    EXPECT_EQ(f->ME_DATA->calendarTitle(), QStringLiteral("Selezionare la data"));
    // Both sides are reduced to their canonical path, so a different spelling of the same folder
    // does not count as a difference.
    EXPECT_EQ(QDir(f->LB_AREA->text()).canonicalPath(), QDir(precedente).canonicalPath())
        << f->LB_AREA->text().toStdString();

    enterField(f->ME_DATA, QStringLiteral("31129"));
    EXPECT_FALSE(f->ME_DATA->date().isValid()); // 31.12.9: not a whole date
    press(f->ME_DATA, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Inserire la data dei movimenti"));

    enterField(f->ME_DATA, QStringLiteral("0101") + QString::number(anno));
    // The refusals above have left their texts behind; clearing them lets the count of three cover
    // this run alone.
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDOK, ui::IDYES};
    press(f->ME_DATA, Qt::Key_F10);
    const QStringList testi = servizi.prompts.texts();
    ASSERT_EQ(testi.size(), 3) << testi.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(testi.at(0).startsWith(QStringLiteral("ATTENZIONE ! Il programma legge le giacenze degli Imballi")));
    EXPECT_EQ(testi.at(1), QStringLiteral("ATTENZIONE ! Generazione Movimenti di Apertura. Confermi ?"));
    EXPECT_EQ(testi.at(2), QStringLiteral("ATTENZIONE !\n\nGenerazione Movimenti di Apertura termitata.\n\n"
                                          "Movimenti generati 1"));
    f->close();
    pump();
    Tabella imbcli, imbmov;
    apriTabella(imbcli, QStringLiteral("IMBCLI"));
    apriTabella(imbmov, QStringLiteral("IMBMOV"));
    ASSERT_EQ(Record_vivi(imbmov), 1);
    imbmov.Go(1);
    EXPECT_EQ(imbmov.GetTrimString("TIPO"), u"I");
    EXPECT_EQ(imbmov.GetInteger("SSSS"), 2);
    imbcli.SetOrder(1);
    // The key is the two customer numbers, each right-aligned in four characters, followed by the
    // code: "   1", "   2", "CAS".
    ASSERT_TRUE(imbcli.Seek(QStringLiteral("   1   2CAS")));
    EXPECT_EQ(imbcli.GetInteger("GIACENZA"), 6);
}

// The previous area's packaging index is IMBCOD.NTX; an area made while it
// was IMBALCOD.NTX still opens; with neither the message names IMBCOD.NTX.
TEST_F(MenuApertura, ThePackagingOpeningReadsAnAreaOfTheOldIndexName)
{
    // Unlike the test before, CAS is not added to the current area, and one movement is still
    // expected.
    Imballi_precedenti();
    const QDir cartella(precedente);
    ASSERT_TRUE(QFile::rename(cartella.filePath(QStringLiteral("IMBCOD.NTX")),
                              cartella.filePath(QStringLiteral("IMBALCOD.NTX"))));
    Sessione_corrente().Anno_lavoro = 2025;
    // The order of the two passes matters: the first needs the old index file, and the second
    // deletes it for good.
    for (bool vecchio : {true, false}) {
        if (!vecchio) {
            ASSERT_TRUE(QFile::remove(cartella.filePath(QStringLiteral("IMBALCOD.NTX"))));
        }
        m->Clic_voce(QStringLiteral("SEIMBAPE"));
        pump();
        TFM_SEIMBAPE *f = FM_SEIMBAPE;
        ASSERT_NE(f, nullptr);
        showActive(f);
        enterField(f->ME_DATA, QStringLiteral("01012025"));
        servizi.prompts.calls.clear();
        servizi.prompts.answers = {ui::IDOK, ui::IDYES};
        press(f->ME_DATA, Qt::Key_F10);
        const QStringList testi = servizi.prompts.texts();
        ASSERT_FALSE(testi.isEmpty());
        EXPECT_EQ(testi.last(),
                  vecchio ? QStringLiteral("ATTENZIONE !\n\nGenerazione Movimenti di Apertura termitata.\n\n"
                                           "Movimenti generati 1")
                          : QStringLiteral("ATTENZIONE ! File Imballi \"IMBCOD.NTX\" inesistente in area precedente"))
            << testi.join(QLatin1Char('|')).toStdString();
        // The form is closed and its events handled before the next pass deletes the index and
        // clicks the item again.
        f->close();
        pump();
    }
}

// The same path as for the articles, with the focus checked after each refusal. It goes through
// the confirmation twice, first answering No and then Yes.
TEST_F(MenuApertura, TheVehiclesChecksThenTheMovementReadBack)
{
    // The vehicles' records must be in place, and their handles gone, before the form opens.
    mezzi(true);
    TFM_SEGENAPEMEZ *f = apri_mezzi();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Generazione Movimenti di Apertura Giacenze Mezzi"));
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
    EXPECT_EQ(ui::textFitFaults(f), QStringList());
    EXPECT_EQ(f->ME_DATA->date(), QDate::currentDate());
    // The count is fatal because the last entry is read by its index, 4.
    ASSERT_EQ(f->CB_COSTO->count(), 5);
    EXPECT_EQ(f->CB_COSTO->currentText(), QStringLiteral("Costo Telaio"));
    EXPECT_EQ(f->CB_COSTO->itemText(4), QStringLiteral("Costo Ordinato"));

    // While the system date lies in 2025 it falls inside the working period and nothing would be
    // refused, so the check is run in other years only.
    if (QDate::currentDate().year() != 2025) {
        press(f->ME_DATA, Qt::Key_F10);
        EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Data di registrazione inferiore o superiore al periodo di "
                                           "lavoro"));
        EXPECT_EQ(QApplication::focusWidget(), f->ME_DATA);
    }
    enterField(f->ME_DATA, QStringLiteral("02012025"));
    press(f->ME_DATA, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! File Mezzi inesistente in area di prelevamento"));
    EXPECT_EQ(QApplication::focusWidget(), f->DE_AREAPRE);

    servizi.files.answers = {precedente};
    f->BTR_AREAPRE->click();
    EXPECT_EQ(servizi.files.proposals.value(0), Sessione_corrente().Area_1);
    press(f->ME_DATA, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Causale errata"));
    EXPECT_EQ(QApplication::focusWidget(), f->AE_CODCAUSA);

    // An articles' causal is not offered: the list opens, nothing chosen.
    enterField(f->AE_CODCAUSA, QStringLiteral("1"));
    // Causal 1 matches in kind but is meant for articles (SELARTICO A). The list hook from SetUp
    // returns 0, so the field is emptied and keeps the focus.
    EXPECT_EQ(f->Causale(), 0);
    EXPECT_EQ(f->AE_CODCAUSA->text().trimmed(), QString());
    EXPECT_EQ(QApplication::focusWidget(), f->AE_CODCAUSA);
    enterField(f->AE_CODCAUSA, QStringLiteral("3"));
    EXPECT_EQ(f->Causale(), 3);
    EXPECT_EQ(f->LB_D_CAUSALE->text(), QStringLiteral("Inventario mezzi"));

    // The notice, then No: the form cleared, nothing written.
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDOK, ui::IDNO};
    press(f->ME_DATA, Qt::Key_F10);
    QStringList testi = servizi.prompts.texts();
    ASSERT_EQ(testi.size(), 2);
    EXPECT_TRUE(testi.at(0).startsWith(QStringLiteral("ATTENZIONE ! Il programma legge le giacenze dei mezzi\n")));
    EXPECT_TRUE(testi.at(0).endsWith(QStringLiteral("sulla scheda che sul primo deposito.")));
    EXPECT_EQ(testi.at(1), QStringLiteral("Generazione Movimenti di Apertura. Confermi ?"));
    EXPECT_EQ(servizi.prompts.calls.at(1).caption, QStringLiteral(" Mezzi "));
    EXPECT_EQ(f->Causale(), 0);

    // Answering No has cleared the form, so date, folder and causal are all given again.
    compila_mezzi(f);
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
    ASSERT_EQ(Record_vivi(movmag), 1);
    movmag.Go(1);
    EXPECT_EQ(movmag.GetInteger("N_REGISTRA"), 11);
    EXPECT_EQ(movmag.GetDate("DATA_REG"), QDate(2025, 1, 2));
    EXPECT_DOUBLE_EQ(movmag.GetDouble("TIMP"), 2800);
    // The vehicles are grouped by their own code: 2500 at 22 % is 550 and 300 at 10 % is 30. One
    // rate of 22 % over the whole 2800 would give 616.
    EXPECT_DOUBLE_EQ(movmag.GetDouble("TIVA"), 580);
    EXPECT_DOUBLE_EQ(movmag.GetDouble("TGEN"), 3380);
    // One detail row for each frame, even where two frames belong to the same model.
    EXPECT_EQ(Record_vivi(movdet), 3);
    movdet.Go(1);
    // BICI comes first although its frame was the last one added to the previous area, so the rows
    // do not follow the order of entry.
    EXPECT_EQ(movdet.GetTrimString("ARTICOLO"), u"BICI");
    EXPECT_EQ(movdet.GetTrimString("TELAIO"), u"T3");
    tab_mag.GoTop();
    EXPECT_EQ(tab_mag.GetInteger("N_REGISTRA"), 11);
}

TEST_F(MenuApertura, NoVehicleFrameInStockIsSaid)
{
    mezzi(false);
    TFM_SEGENAPEMEZ *f = apri_mezzi();
    ASSERT_NE(f, nullptr);
    compila_mezzi(f);
    f->CB_COSTO->setCurrentIndex(2); // "Costo Ultimo": the previous models too
    servizi.prompts.answers = {ui::IDOK, ui::IDYES};
    press(f->ME_DATA, Qt::Key_F10);
    // Both prompts are answered before this message, so the lack of stock is found only after the
    // confirmation.
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Telai inesistenti in giacenza."));
    f->close();
    pump();
    Tabella movmag;
    apriTabella(movmag, QStringLiteral("MOVMAG"));
    // The run had been confirmed, so an empty table shows that no movement header is left behind
    // when there are no frames to put under it.
    EXPECT_EQ(Record_vivi(movmag), 0);
}

// The current area as the previous one is refused; movements of the causal
// already there are asked about, No stops before anything is written.
TEST_F(MenuApertura, TheCurrentAreaRefusedAndAnEarlierOpeningAskedAbout)
{
    {
        Tabella movmag;
        apriTabella(movmag, QStringLiteral("MOVMAG"));
        // Only the causal matters for the question: the movement carries an unrelated number, 3,
        // and has no details.
        aggiungi(movmag, {{"N_REGISTRA", 3}, {"DATA_REG", QDate(2025, 1, 2)}, {"CAUSALE", 1}});
    }
    TFM_SEGENAPE *f = apri();
    ASSERT_NE(f, nullptr);
    enterField(f->ME_DATA, QStringLiteral("02012025"));
    enterField(f->AE_CODCAUSA, QStringLiteral("1"));
    servizi.files.answers = {Sessione_corrente().Area_1};
    f->BTR_AREAPRE->click();
    press(f->ME_DATA, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Area di prelevamento uguale all'area corrente."));
    // Date and causal are not typed again: the refusal of the folder left them in the form.
    servizi.files.answers = {precedente};
    f->BTR_AREAPRE->click();
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDNO};
    press(f->ME_DATA, Qt::Key_F10);
    // A single prompt means that No ended the run before the question on negative stocks and the
    // confirmation.
    ASSERT_EQ(servizi.prompts.calls.size(), 1u);
    EXPECT_EQ(servizi.prompts.calls.at(0).text,
              QStringLiteral("ATTENZIONE !\n\nEsistono già movimenti con la causale 1 nell'area corrente: "
                             "un'apertura già generata verrebbe contata due volte.\n\nProseguire ?"));
    f->close();
    pump();
    EXPECT_EQ(campo(QStringLiteral("ARTICOLI"), QStringLiteral("P1"), "GIACENZA"), 0);
}
