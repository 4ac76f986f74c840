// " Gestione Preventivi Fornitore" driven as the user does: header,
// supplier with its payment, head and tail notes (one saved for later and
// recalled), lines in the grid, F10, read back from OFFFOR, OFFFMOV and
// OFFFDES; the quote loaded again by its number and date, F3. A quote taken
// into an order loads without its save and delete buttons. F8's summary and
// the prints of a save (both lists, their text read back), F11's mail of the
// PDF to the supplier. The form fits the screen. Figures worked out by hand.

#include "documents/comune/griglia_righe.h"
#include "documents/fornitori/u_gesfof.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/ganci.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lib/ordini/preventivi_fornitori.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/page_control.h"
#include "platform/ui/scripted_services.h"
#include "support/smtp_raccolta.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// Fixture that opens the supplier quote form on freshly seeded tables and drives it through key
// presses, cell edits and scripted prompts. SetUp seeds the tables before it opens the form,
// because the form proposes its next number from them. preventivo() types a whole quote and leaves
// it unsaved on the header page, and the tests go on from there with F8, F9, F10 or F11. Results
// are read through the fixture's own table objects, which are refreshed first to see what the form
// wrote. TearDown closes the form before it drops the work area.
class GestionePreventiviFornitore : public ::testing::Test
{
protected:
    // The order matters: area, open tables, seeded records, released locks, and the form last. A
    // fatal failure here keeps the test body from running, while TearDown still runs, which is why
    // TearDown checks the form pointer itself.
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>();
        for (auto [t, n] : std::initializer_list<std::pair<Tabella *, const char *>>{{&tab_mag, "TAB_MAG"},
                                                                                     {&tab_iva, "TAB_IVA"},
                                                                                     {&articoli, "ARTICOLI"},
                                                                                     {&fornitor, "FORNITOR"},
                                                                                     {&condpag, "CONDPAG"},
                                                                                     {&offfor, "OFFFOR"},
                                                                                     {&offfmov, "OFFFMOV"},
                                                                                     {&offfdes, "OFFFDES"}})
            apriTabella(*t, QString::fromLatin1(n));
        // N_OFFFOR holds the last number given, not the next one. With 8 stored the form proposes
        // 9, and saving that quote leaves 9 in the field.
        aggiungi(tab_mag, {{"N_OFFFOR", 8}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        // The record carries no code of its own: the supplier's PAGAMENTO 1 resolves to this
        // single entry. A test that stores payment 9 relies on there being no other.
        aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("RIMESSA DIRETTA")}});
        aggiungi(fornitor, {{"MMCC", 40},
                            {"SSSS", 12},
                            {"RAG_SOC", QStringLiteral("FERRAMENTA ROSSI")},
                            {"COD_PARTIV", QStringLiteral("00743110157")},
                            {"PAGAMENTO", 1},
                            {"EMAIL", QStringLiteral("ordini@rossi.it")}});
        aggiungi(articoli, {{"CODICE", QStringLiteral("A1")},
                            {"DESC", QStringLiteral("VITE 6X40")},
                            {"ALIQUOTA", QStringLiteral("22")}});
        aggiungi(articoli, {{"CODICE", QStringLiteral("A2")},
                            {"DESC", QStringLiteral("DADO M8")},
                            {"ALIQUOTA", QStringLiteral("22")}});
        // Releases whatever the seeding locked before the form opens, since a save has to write
        // the counter in TAB_MAG and the quote tables from the form's side.
        for (Tabella *t : {&tab_mag, &tab_iva, &articoli, &fornitor, &condpag, &offfor, &offfmov, &offfdes})
            t->Unlock(0);
        ui::openForm(FM_GESFOF);
        ASSERT_NE(FM_GESFOF, nullptr);
        // Shorthand for the global form pointer. It goes stale once the form closes, so a test
        // that closes and reopens the form must assign it again.
        f = FM_GESFOF;
        showActive(f);
    }
    // The form may be missing here, either because it never opened or because a test closed it, so
    // the global pointer is tested rather than f.
    void TearDown() override
    {
        if (FM_GESFOF) {
            // With the exit question active, close() can prompt, and an answer of No keeps the
            // form open. It would then still be there when the area is reset below.
            FM_GESFOF->Domanda_uscita_attiva = false;
            FM_GESFOF->close();
            pump();
        }
        area.reset();
    }
    // Replaces the content of a field and confirms it with Enter. Enter is what makes the form act
    // on the value: on AE_SSSS it brings in the supplier, on AE_NUMERO it loads the stored quote.
    void campo(QWidget *w, const QString &testo)
    {
        focusOn(w);
        // Clearing first makes the typed text replace what the form put there, such as a default;
        // otherwise the keys would be inserted into it.
        if (auto *le = qobject_cast<QLineEdit *>(w))
            le->clear();
        type(w, testo);
        press(w, Qt::Key_Return);
    }
    // Writes a grid cell through the model's edit role, without opening a cell editor. The result
    // is the model's own verdict, so callers can tell an accepted value from a refused one.
    bool cella(int riga, const char *colonna, const QString &valore)
    {
        QAbstractItemModel *m = f->DBG_ORD->model();
        // The column names start with DBG_OFF although the grid member is DBG_ORD. Building them
        // from the member's name would find no column, which the check on c reports.
        const int c = f->DBG_ORD->columnByName(QStringLiteral("DBG_OFF") + QString::fromLatin1(colonna));
        EXPECT_GE(c, 0) << colonna;
        const bool ok = m->setData(m->index(riga, c), valore, Qt::EditRole);
        pump();
        return ok;
    }
    // Appends a line and returns its index, taken as the last row: 0 on an empty quote, 2 after
    // the two lines of preventivo().
    int nuovaRiga()
    {
        f->DBG_ORD->setFocus();
        f->DBG_ORD->appendRow();
        pump();
        return f->DBG_ORD->rowCount() - 1;
    }
    // The print models of both lists (MOD_OFS1 "OFS" without prices,
    // MOD_OFF1 "OFF" with prices); VAT 10 and the article A3 at 10 %.
    void modelli()
    {
        // The first model name is stored in lower case but registered below as OFS, so printing
        // the list without prices also depends on the two spellings being matched.
        modifica(tab_mag, 1, {{"MOD_OFS1", QStringLiteral("ofs")}, {"MOD_OFF1", QStringLiteral("OFF")}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("10")}, {"ALIQUOTA", 10}});
        aggiungi(articoli, {{"CODICE", QStringLiteral("A3")},
                            {"DESC", QStringLiteral("TASSELLO 8")},
                            {"ALIQUOTA", QStringLiteral("10")}});
        for (Tabella *t : {&tab_mag, &tab_iva, &articoli})
            t->Unlock(0);
        // A failed ASSERT only leaves this helper, not the test that called it. Callers therefore
        // look at HasFatalFailure() before going on.
        ASSERT_TRUE(Modello_stampa(QStringLiteral("OFS"), QStringLiteral("PREVENTIVO_FORNITORE_SENZA_PREZZI.rtm")));
        ASSERT_TRUE(Modello_stampa(QStringLiteral("OFF"), QStringLiteral("PREVENTIVO_FORNITORE.rtm")));
    }
    // Gives the text of the latest prompt, or an empty string when none was shown. Without that
    // guard, last() on an empty list would be invalid and a plain mismatch could end in a crash.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // The quote typed: supplier 40/12 with its payment, the notes, A1 x10
    // at 8.00 less 10% (72.00) and A2 x4 at 2.50 (10.00).
    void preventivo()
    {
        // The tests find the saved quote by number and date together, so the date is fixed here
        // rather than left to what the form shows.
        f->ME_DATA->setDate(QDate(2025, 4, 7));
        // Typed in lower case on purpose: after the save the record is expected to hold RDO.
        campo(f->ED_SIGLA, QStringLiteral("rdo"));
        campo(f->AE_MMCC, QStringLiteral("40"));
        campo(f->AE_SSSS, QStringLiteral("12"));
        // Fatal, because nothing after it can work without an accepted supplier: F9 refuses to
        // open the lines until there is one.
        ASSERT_EQ(f->ED_FORNITORE->text(), QStringLiteral("FERRAMENTA ROSSI")) << ultimo().toStdString();
        // Nobody types the payment. It comes from the supplier's record, whose code 1 leads to
        // this description.
        EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("RIMESSA DIRETTA"));
        f->ED_NOTE->setText(QStringLiteral("Sig. Bianchi"));
        f->ED_VSRIF->setText(QStringLiteral("OFF. 9"));
        // The note lines sit on this page, and a widget on a hidden page cannot take the focus, so
        // the page has to be in front before the keys are sent.
        f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_CONT"));
        focusOn(f->ED_NOTET1);
        type(f->ED_NOTET1, QStringLiteral("Vi preghiamo di quotare"));
        f->ED_NOTET2->setText(QStringLiteral("gli articoli seguenti"));
        focusOn(f->ED_NOTEC3);
        type(f->ED_NOTEC3, QStringLiteral("Distinti saluti"));
        // Enter from the last tail line: back to the payment.
        press(f->ED_NOTEC3, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), f->AE_PAGAMENTO);
        press(f->ED_SIGLA, Qt::Key_F9);
        ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
        int r = nuovaRiga();
        // The first line must land on row 0, so this helper needs an empty quote. A test that
        // calls it twice clears the form with F4 in between.
        ASSERT_EQ(r, 0);
        // The type goes in first, then the article, which brings its VAT code with it: no IVA cell
        // is ever written here, yet the save works out 22 % on these lines. The article is typed
        // in lower case and stored as A1.
        EXPECT_TRUE(cella(r, "TIPO", QStringLiteral("A")));
        EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("a1")));
        EXPECT_TRUE(cella(r, "QTA", QStringLiteral("10")));
        EXPECT_TRUE(cella(r, "PREZZO", QStringLiteral("8")));
        EXPECT_TRUE(cella(r, "SCONTO1", QStringLiteral("10")));
        r = nuovaRiga();
        ASSERT_EQ(r, 1);
        EXPECT_TRUE(cella(r, "TIPO", QStringLiteral("A")));
        EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("a2")));
        EXPECT_TRUE(cella(r, "QTA", QStringLiteral("4")));
        // The decimal separator is a comma: "2,5" is read as 2.50, so the line is worth 4 x 2.50 =
        // 10.00.
        EXPECT_TRUE(cella(r, "PREZZO", QStringLiteral("2,5")));
        // The second F9 returns to the header page with the lines kept in memory. Nothing is on
        // disk yet, and the tests choose how to save.
        press(f->DBG_ORD, Qt::Key_F9);
        ASSERT_FALSE(f->Nel_corpo());
    }

    // Held by pointer so that SetUp can build it and TearDown can release it at a chosen moment,
    // after the form has closed.
    std::unique_ptr<AreaDiLavoro> area;
    // Stands in for the message boxes: answers holds the replies to the coming prompts, and calls
    // keeps what was shown with its text, caption and flags. Tests that count prompts clear calls
    // or note its size first.
    ui::ScriptedServices servizi;
    // The test's own view of the tables, apart from the form's. Refresh() comes before reading
    // what the form has written, and Unlock(0) after adding records the form will use.
    Tabella tab_mag, tab_iva, articoli, fornitor, condpag, offfor, offfmov, offfdes;
    TFM_GESFOF *f = nullptr;
};

// Number 9 taken by another workstation after the form proposed it: the
// quote gets 10, and the number given is told once.
TEST_F(GestionePreventiviFornitore, ANumberOtherThanTheProposedOneIsToldOnce)
{
    ASSERT_TRUE(f->SB_INFO->panelText(0).endsWith(QStringLiteral("disponibile : 9")));
    // The record is added behind the open form, and the counter stays at 8. Only the existing
    // quote can therefore reveal that 9 is taken. Its date differs from that of the typed quote
    // but lies in the same year.
    aggiungi(offfor, {{"NUMERO", 9}, {"DATA", QDate(2025, 1, 15)}, {"MMCC", 40}, {"SSSS", 12}});
    offfor.Unlock(0);
    preventivo();
    // preventivo() may have stopped at a failed ASSERT, which returns from the helper alone. Going
    // on would save a half-typed quote and bury the first failure under others.
    if (HasFatalFailure())
        return;
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    offfor.Refresh();
    // Selects the index that the number and date key belongs to. Seek works on the current order,
    // so this has to come before it.
    offfor.SetOrder(1);
    ASSERT_TRUE(offfor.Seek(Chiave_numero_data(10, QDate(2025, 4, 7))))
        << servizi.prompts.texts().join(u'|').toStdString();
    // Counted rather than just looked for: a second notice for the same save fails the test as
    // well.
    EXPECT_EQ(servizi.prompts.texts().count(QStringLiteral("Assegnazione Preventivo n° 10")), 1)
        << servizi.prompts.texts().join(u'|').toStdString();
}

TEST_F(GestionePreventiviFornitore, TypedSavedLoadedAndDeleted)
{
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Gestione Preventivi Fornitore"));
    EXPECT_TRUE(f->SB_INFO->panelText(0).endsWith(QStringLiteral("disponibile : 9")));
    EXPECT_EQ(f->PN_D_STATO->text(), QStringLiteral("* da confermare *"));
    EXPECT_FALSE(f->TB_ELIMINA->isVisible());
    EXPECT_TRUE(f->TB_EMAIL->isVisible());
    // Without an option file the print is the one without prices.
    EXPECT_EQ(f->Tipo_stampa, 2);

    // The lines wait for the supplier.
    press(f->ED_SIGLA, Qt::Key_F9);
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE ! Selezionare il fornitore prima di accedere al dettaglio del documento"));
    EXPECT_FALSE(f->Nel_corpo());

    preventivo();
    if (HasFatalFailure())
        return;
    // The head notes saved for later: code T1.
    servizi.prompts.answers = {6};
    // Stores the head notes as a reusable text at once, independently of the quote, which is still
    // unsaved. The test enters no code: T1, read back from OFFFDES further down, is assigned by
    // the form.
    static_cast<QAbstractButton *>(f->BTR_CODTESSAL)->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("Salvataggio Effettuato."));

    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    // The form has emptied itself and proposes the next number, 9 + 1. This is fatal because the
    // rest reads the record that the save should have created.
    ASSERT_TRUE(f->SB_INFO->panelText(0).endsWith(QStringLiteral("disponibile : 10")))
        << servizi.prompts.texts().join(u'|').toStdString();
    offfor.Refresh();
    offfor.SetOrder(1);
    ASSERT_TRUE(offfor.Seek(Chiave_numero_data(9, QDate(2025, 4, 7))));
    // The record number is kept because the later checks on the lock and on the deletion must
    // reach this same record, even after it has been marked as deleted.
    const uint32_t h = offfor.RecNo();
    EXPECT_EQ(offfor.GetTrimString("SIGLA"), QStringLiteral("RDO"));
    EXPECT_EQ(offfor.GetTrimString("STATO"), QStringLiteral("D"));
    EXPECT_EQ(offfor.GetInteger("MMCC"), 40);
    EXPECT_EQ(offfor.GetInteger("SSSS"), 12);
    EXPECT_EQ(offfor.GetInteger("PAGAMENTO"), 1);
    EXPECT_EQ(offfor.GetTrimString("NOTE"), QStringLiteral("Sig. Bianchi"));
    EXPECT_EQ(offfor.GetTrimString("VSRIF"), QStringLiteral("OFF. 9"));
    EXPECT_EQ(offfor.GetTrimString("NOTET1"), QStringLiteral("Vi preghiamo di quotare"));
    EXPECT_EQ(offfor.GetTrimString("NOTET2"), QStringLiteral("gli articoli seguenti"));
    EXPECT_EQ(offfor.GetTrimString("NOTEC3"), QStringLiteral("Distinti saluti"));
    // 72.00 + 10.00 taxable, 22% VAT 18.04.
    EXPECT_DOUBLE_EQ(offfor.GetDouble("TOTIMPO"), 82.00);
    EXPECT_DOUBLE_EQ(offfor.GetDouble("TOTIVA"), 18.04);
    tab_mag.Refresh();
    tab_mag.Go(1);
    // The counter now holds the number just used, up from 8, while the form already shows 10 as
    // available.
    EXPECT_EQ(tab_mag.GetLong("N_OFFFOR"), 9);
    offfmov.Refresh();
    // Collects the lines in record order, skipping deleted records and other quotes. The
    // comparison below thus also proves that A1 was written before A2.
    std::vector<std::tuple<QString, double, double, double, double>> righe;
    for (uint32_t r = 1; r <= offfmov.RecCount(); ++r) {
        offfmov.Go(r);
        if (!offfmov.IsDeleted() && offfmov.GetLong("NUMERO") == 9)
            righe.emplace_back(offfmov.GetTrimString("ARTICOLO"), offfmov.GetDouble("QTA"), offfmov.GetDouble("PREZZO"),
                               offfmov.GetDouble("SCONTO1"), offfmov.GetDouble("IMPORTO"));
    }
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0], std::make_tuple(QStringLiteral("A1"), 10.0, 8.0, 10.0, 72.0));
    EXPECT_EQ(righe[1], std::make_tuple(QStringLiteral("A2"), 4.0, 2.5, 0.0, 10.0));
    offfdes.Refresh();
    // Just one stored text: F10 saved the same notes inside the quote without adding another entry
    // here.
    ASSERT_EQ(offfdes.RecCount(), 1u);
    offfdes.Go(1);
    EXPECT_EQ(offfdes.GetTrimString("CODICE"), QStringLiteral("T1"));
    EXPECT_EQ(offfdes.GetTrimString("DESC1"), QStringLiteral("Vi preghiamo di quotare"));

    // Loaded by its number and date: read-only number, the notes back, the
    // saved head notes recalled over the typed ones.
    f->ME_DATA->setDate(QDate(2025, 4, 7));
    // Enter on the number starts the loading, and the key needs the date too, so the date is set
    // first. The save emptied the form, which makes it necessary to set it again.
    campo(f->AE_NUMERO, QStringLiteral("9"));
    ASSERT_TRUE(f->Caricato) << ultimo().toStdString();
    EXPECT_FALSE(f->AE_NUMERO->isEnabled());
    EXPECT_TRUE(f->TB_ELIMINA->isVisible());
    EXPECT_EQ(f->ED_NOTEC3->text(), QStringLiteral("Distinti saluti"));
    EXPECT_EQ(f->ED_FORNITORE->text(), QStringLiteral("FERRAMENTA ROSSI"));
    EXPECT_EQ(f->DBG_ORD->rowCount(), 2);
    // A loaded quote stays locked for as long as it is on screen. The lock is visible from the
    // test's separate table object, as it would be from another workstation.
    EXPECT_TRUE(offfor.LockedByAnyone(h));
    // The list hook is shared by the whole library, so the current one is put aside and restored
    // right after the click.
    auto lista = Ganci_lib().liste.lista;
    // Plays the user picking the first entry: it places the table on that record and returns its
    // number. A return of 0 would mean that nothing was chosen.
    Ganci_lib().liste.lista = [](Tabella &t, const Parametri_lista &) {
        t.GoTop();
        return int(t.RecNo());
    };
    // A different text goes in first. Otherwise the field would already hold the expected words
    // and the recall would prove nothing.
    f->ED_NOTET1->setText(QStringLiteral("ALTRO"));
    static_cast<QAbstractButton *>(f->BTR_CODTES)->click();
    pump();
    Ganci_lib().liste.lista = lista;
    EXPECT_EQ(f->ED_NOTET1->text(), QStringLiteral("Vi preghiamo di quotare"));

    // F3: header and lines gone, the lock released, the counter kept.
    servizi.prompts.answers = {6};
    press(f->ED_SIGLA, Qt::Key_F3);
    pump();
    // Searched among all the prompts instead of taken as the last one, so a message after the
    // confirmation does not matter.
    EXPECT_TRUE(servizi.prompts.texts().contains(QStringLiteral("ATTENZIONE !\n\nEliminazione Documento. Confermi ?")));
    EXPECT_FALSE(f->Caricato);
    offfor.Refresh();
    offfor.Go(h);
    EXPECT_TRUE(offfor.IsDeleted());
    offfmov.Refresh();
    // Deleted records are only marked and still count in RecCount(), so the loop meets the two
    // lines of this quote. They are the only ones in the table, so each of them must be marked.
    for (uint32_t r = 1; r <= offfmov.RecCount(); ++r) {
        offfmov.Go(r);
        EXPECT_TRUE(offfmov.IsDeleted());
    }
    EXPECT_FALSE(offfor.LockedByAnyone(h));
    tab_mag.Refresh();
    tab_mag.Go(1);
    // Deleting does not hand the number back: the counter stays at 9 and the next quote would be
    // 10.
    EXPECT_EQ(tab_mag.GetLong("N_OFFFOR"), 9);
}

// F8 on the quote of preventivo() with A3 x5 at 3.00 (10 %) and a payment
// discount of 10: slot 22 goods 82.00, discount 8.20, taxable 73.80, VAT
// 16.236 = 16.24; slot 10 goods 15.00, discount 1.50, taxable 13.50, VAT
// 1.35. Totals 97.00, 9.70, 87.30; VAT 17.59; document 104.89. The save with
// both lists prints the one without prices, then the one with prices.
TEST_F(GestionePreventiviFornitore, SummaryAndBothListsOfTheSavedQuote)
{
    modelli();
    if (HasFatalFailure())
        return;
    QTemporaryDir stampe;
    // Collects the prints made during the test: testi gains the text of one PDF per print, in
    // printing order. It works in the temporary folder, which is declared first and therefore
    // outlives it.
    Stampe_pdf carta(stampe.path());
    press(f->ED_SIGLA, Qt::Key_F8);
    EXPECT_EQ(ultimo(), QStringLiteral("Inserire i dettagli prima di calcolare il Totale Preventivo"));

    preventivo();
    if (HasFatalFailure())
        return;
    // Entered after the lines, from the header page. The 10 % lowers the taxable amount of each
    // VAT slot, so the VAT has to be worked out on the reduced figures.
    campo(f->AE_SCONTOPAG, QStringLiteral("10"));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuovaRiga();
    EXPECT_TRUE(cella(r, "TIPO", QStringLiteral("A")));
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A3")));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("5")));
    EXPECT_TRUE(cella(r, "PREZZO", QStringLiteral("3")));
    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());

    press(f->AE_PAGAMENTO, Qt::Key_F8);
    // A reference into the list of recorded prompts, good only until another one is recorded, so
    // its text is split into lines straight away.
    const ui::PromptCall &totali = servizi.prompts.calls.back();
    ASSERT_EQ(totali.kind, ui::PromptCall::Information);
    const QStringList t = totali.text.split(u'\n');
    // The summary is one text of 15 lines, each checked line made of label, amount and sign
    // separated by tabs. The indexes used below depend on this count, so a different layout stops
    // the test here.
    ASSERT_EQ(t.size(), 15);
    struct Riga
    {
        int n;
        const char *etichetta, *importo, *segno;
    } attese[] = {{0, "Totale Merce", "97,00", "+"},    {1, "Totale Sconto (% 10)", "9,70", "-"},
                  {2, "TOTALE NETTO", "87,30", "="},    {5, "Totale Imponibile", "87,30", "="},
                  {7, "Totale IVA", "17,59", "+"},      {8, "TOTALE DOCUMENTO", "104,89", "="},
                  {11, "NETTO A PAGARE", "104,89", "="}};
    for (const Riga &a : attese) {
        const QStringList c = t[a.n].split(u'\t');
        ASSERT_EQ(c.size(), 3) << t[a.n].toStdString();
        EXPECT_EQ(c[0], QString::fromUtf8(a.etichetta)) << a.n;
        // The amount is padded to line up in the message box, so the blanks are removed before
        // comparing.
        EXPECT_EQ(c[1].trimmed(), QString::fromLatin1(a.importo)) << a.n;
        EXPECT_EQ(c[2], QString::fromLatin1(a.segno)) << a.n;
    }
    for (int vuota : {3, 6, 9, 12})
        EXPECT_EQ(t[vuota], QStringLiteral("\t\t")) << vuota;
    // F8 wrote nothing.
    offfor.Refresh();
    EXPECT_EQ(offfor.RecCount(), 0u);

    // The reply to the print question becomes the print type itself: 4 selects both lists, and
    // later 1 selects none.
    servizi.prompts.answers = {4};
    f->TB_ATTIVASTAMPA->click();
    pump();
    EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral("Preventivo"));
    ASSERT_EQ(f->Tipo_stampa, 4);
    press(f->AE_PAGAMENTO, Qt::Key_F10);
    pump();
    // A successful save leaves no quote loaded. If this were still true, the record checks below
    // would only report the consequences.
    ASSERT_FALSE(f->Caricato);
    offfor.Refresh();
    offfor.SetOrder(1);
    ASSERT_TRUE(offfor.Seek(Chiave_numero_data(9, QDate(2025, 4, 7)))) << ultimo().toStdString();
    EXPECT_DOUBLE_EQ(offfor.GetDouble("SCONTOPAG"), 10);
    EXPECT_DOUBLE_EQ(offfor.GetDouble("TOTIMPO"), 87.30);
    EXPECT_DOUBLE_EQ(offfor.GetDouble("TOTIVA"), 17.59);

    ASSERT_EQ(carta.testi.size(), 2u);
    // What both lists must share: heading, supplier, notes and articles. The differences in
    // amounts are checked after the loop.
    for (const QString &pdf : carta.testi) {
        EXPECT_TRUE(pdf.contains(QStringLiteral("RICHIESTA DI OFFERTA N. 9 DEL 07.04.2025"))) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains(QStringLiteral("FERRAMENTA ROSSI")));
        EXPECT_TRUE(pdf.contains(QStringLiteral("Vi preghiamo di quotare")));
        EXPECT_TRUE(pdf.contains(QStringLiteral("Distinti saluti")));
        EXPECT_TRUE(pdf.contains(QRegularExpression(QStringLiteral("A3 +TASSELLO 8 "))));
    }
    const QString &senza = carta.testi[0], &con = carta.testi[1];
    EXPECT_FALSE(senza.contains(QStringLiteral("72,00"))) << senza.toStdString();
    EXPECT_FALSE(senza.contains(QStringLiteral("104,89")));
    // The dot does not match a line break by default, so the amount must stand on the same printed
    // line as the article, not just somewhere on the page.
    EXPECT_TRUE(con.contains(QRegularExpression(QStringLiteral("A1 +VITE 6X40 .* 72,00")))) << con.toStdString();
    // The VAT table shows each slot after the payment discount: 82.00 - 8.20 = 73.80, and 22 % of
    // that is 16.236, printed as 16,24.
    EXPECT_TRUE(con.contains(QRegularExpression(QStringLiteral("22,00% +73,80 +16,24"))));
    EXPECT_TRUE(con.contains(QRegularExpression(QStringLiteral("10,00% +13,50 +1,35"))));
    EXPECT_TRUE(con.contains(QRegularExpression(QStringLiteral("Totale preventivo +104,89"))));

    // The list choice "Nessuna": the next save prints nothing.
    servizi.prompts.answers = {1};
    f->TB_ATTIVASTAMPA->click();
    pump();
    EXPECT_EQ(f->Tipo_stampa, 1);
    f->ME_DATA->setDate(QDate(2025, 4, 7));
    campo(f->AE_NUMERO, QStringLiteral("9"));
    ASSERT_TRUE(f->Caricato);
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    EXPECT_FALSE(f->Caricato);
    // The saved quote is loaded and saved again with printing off, so the count stays at the two
    // prints of the first save.
    EXPECT_EQ(carta.testi.size(), 2u);
}

// Seven VAT codes, one line of 10.00 each: F8 shows the split's message and
// the totals of the first six (goods 60.00, VAT 2.20 + 0.40 + 0.50 + 1.00 +
// 2.00 + 2.10 = 8.20); F10 refuses and writes nothing.
TEST_F(GestionePreventiviFornitore, SeventhVatCodeLeftOutOfTheSummaryAndRefusedBySave)
{
    const std::pair<const char *, int> codici[] = {{"22", 22}, {"4", 4},   {"5", 5}, {"10", 10},
                                                   {"20", 20}, {"21", 21}, {"8", 8}};
    for (const auto &[codice, aliquota] : codici) {
        // VAT code 22 is already in the table from SetUp, so only its article is added. The other
        // six codes get a VAT record and an article each.
        if (QLatin1String(codice) != QLatin1String("22"))
            aggiungi(tab_iva, {{"CODICE", QString::fromLatin1(codice)}, {"ALIQUOTA", aliquota}});
        aggiungi(articoli, {{"CODICE", QStringLiteral("I") + QString::fromLatin1(codice)},
                            {"DESC", QStringLiteral("ARTICOLO IVA ") + QString::fromLatin1(codice)},
                            {"ALIQUOTA", QString::fromLatin1(codice)}});
    }
    tab_iva.Unlock(0);
    articoli.Unlock(0);
    f->ME_DATA->setDate(QDate(2025, 4, 7));
    campo(f->ED_SIGLA, QStringLiteral("RDO"));
    campo(f->AE_MMCC, QStringLiteral("40"));
    campo(f->AE_SSSS, QStringLiteral("12"));
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    // The lines follow the order of the array, and that decides which code is left over: 22, 4, 5,
    // 10, 20 and 21 fill the six slots, and 8 comes seventh.
    for (const auto &c : codici) {
        const int r = nuovaRiga();
        EXPECT_TRUE(cella(r, "TIPO", QStringLiteral("A")));
        EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("I") + QString::fromLatin1(c.first)));
        EXPECT_TRUE(cella(r, "QTA", QStringLiteral("1")));
        EXPECT_TRUE(cella(r, "PREZZO", QStringLiteral("10")));
    }
    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());

    // Remembers where the new prompts begin, so the warning can be read at this index and the
    // summary as the last one.
    const size_t prima = servizi.prompts.calls.size();
    press(f->AE_PAGAMENTO, Qt::Key_F8);
    ASSERT_EQ(servizi.prompts.calls.size(), prima + 2);
    EXPECT_EQ(servizi.prompts.calls[prima].text,
              QStringLiteral("ATTENZIONE !\n\nSuperato il numero massimo (6) di ripartizione IVA.\n\n"
                             "Impossibile confermare il documento."));
    const QStringList t = servizi.prompts.calls.back().text.split(u'\n');
    ASSERT_EQ(t.size(), 15);
    // value(1) gives an empty string if the line has no second field, so a malformed summary fails
    // the comparison instead of reading out of range.
    EXPECT_EQ(t[0].split(u'\t').value(1).trimmed(), QStringLiteral("60,00"));
    // With the seventh line counted in, goods would be 70,00 and VAT 8,20 + 0,80 = 9,00. These
    // figures show that the line is left out of both.
    EXPECT_EQ(t[7].split(u'\t').value(1).trimmed(), QStringLiteral("8,20"));
    EXPECT_EQ(t[8].split(u'\t').value(1).trimmed(), QStringLiteral("68,20"));

    press(f->AE_PAGAMENTO, Qt::Key_F10);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSuperato il limite massimo di ripartizione IVA.\n\n"
                                       "Impossibile confermare il Documento"));
    offfor.Refresh();
    offfmov.Refresh();
    EXPECT_EQ(offfor.RecCount(), 0u);
    EXPECT_EQ(offfmov.RecCount(), 0u);
    tab_mag.Refresh();
    tab_mag.Go(1);
    // The refused save used up no number: the counter is still the 8 from SetUp, so a corrected
    // quote can still become 9.
    EXPECT_EQ(tab_mag.GetLong("N_OFFFOR"), 8);
    // The quote stays on screen, ready to be corrected.
    EXPECT_EQ(f->DBG_ORD->rowCount(), 7);
    EXPECT_TRUE(f->TB_CONF->isEnabled());
}

// F11 saves the quote, makes its PDF in the archive and mails it to the
// supplier's address of the "Email" page.
TEST_F(GestionePreventiviFornitore, F11MailsThePdfToTheSupplier)
{
    modelli();
    if (HasFatalFailure())
        return;
    Raccolta_smtp server;
    // The collector must be listening on a port before the settings below point the form's mail at
    // it.
    ASSERT_GT(server.porta, 0);
    QTemporaryDir stampe;
    Stampe_pdf carta(stampe.path());
    const QString xmlpdf = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("xmlpdf"));
    QDir().mkpath(xmlpdf);
    Sessione &s = Sessione_corrente();
    // A copy, not a reference: the session's own settings are overwritten below and put back from
    // here at the end of the test.
    const Impostazioni_posta smtp = s.Posta_smtp;
    s.Area_xmlpdf = xmlpdf;
    s.Partita_iva_ditta = QStringLiteral("01234567890");
    // Starts from default settings, so that nothing already in the session, beyond the fields set
    // next, takes part in the sending.
    s.Posta_smtp = Impostazioni_posta();
    s.Posta_smtp.Server = QStringLiteral("127.0.0.1");
    s.Posta_smtp.Porta = server.porta;
    s.Posta_smtp.Email = QStringLiteral("acquisti@bellini.it");
    s.Posta_smtp.Nome = QStringLiteral("Ferramenta Bellini");

    preventivo();
    if (HasFatalFailure())
        return;
    // The address was filled in from the supplier's record when the code was accepted. It still
    // has to be ticked before F11 will use it as recipient.
    EXPECT_EQ(f->Email.ED_EMAIL[0]->text(), QStringLiteral("ordini@rossi.it"));
    f->Email.CY_EMA_1->setChecked(true);
    f->Email.ED_CORATT->setText(QStringLiteral("Sig. Bianchi"));
    servizi.prompts.answers = {6, 1}; // "CONFERMI ?", "Email inviata."
    press(f->ED_SIGLA, Qt::Key_F11);
    pump();
    // F11 has saved and emptied the form just as F10 does, so the quote can be looked up on disk
    // as usual.
    EXPECT_FALSE(f->Caricato) << ultimo().toStdString();
    offfor.Refresh();
    offfor.SetOrder(1);
    ASSERT_TRUE(offfor.Seek(Chiave_numero_data(9, QDate(2025, 4, 7))));

    // The list without prices, printed and kept as the archive PDF.
    ASSERT_EQ(carta.testi.size(), 1u);
    // The path is built from the archive folder, the firm's VAT number, the year, the kind of
    // document and the month's name. The file name joins the year's two digits and the number
    // padded to six: 9 becomes 000009.
    const QString pdf =
        xmlpdf + QStringLiteral("/01234567890/2025/PDF/PREVENTIVI_FORNITORI/Aprile/25_000009_preventivo_fornitore.pdf");
    QFile copia(pdf);
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly)) << pdf.toStdString();
    // The raw bytes are kept to be compared with the attachment, while the text taken from the
    // same file serves for the checks on the content.
    const QByteArray contenuto = copia.readAll();
    const QString testo = Testo_pdf(pdf);
    EXPECT_TRUE(testo.contains(QStringLiteral("RICHIESTA DI OFFERTA N. 9 DEL 07.04.2025"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QRegularExpression(QStringLiteral("A2 +DADO M8 "))));
    EXPECT_FALSE(testo.contains(QStringLiteral("72,00")));

    ASSERT_EQ(server.ricevuti(), 1) << ultimo().toStdString();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Email inviata."));
    EXPECT_EQ(server.destinatari(1), QStringList{QStringLiteral("ordini@rossi.it")});
    const QByteArray m = server.messaggio(1);
    EXPECT_TRUE(m.contains("To: <ordini@rossi.it>\r\n")) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("Alla cortese attenzione di Sig. Bianchi\r\n").toLatin1()));
    EXPECT_TRUE(m.contains(QStringLiteral("n° 9 del 07.04.2025").toLatin1()));
    // Ends with the blank line that closes the headers of this part, so the encoded file starts
    // exactly where this text stops.
    const QByteArray allegato =
        "Content-Disposition: attachment; filename=\"25_000009_preventivo_fornitore.pdf\"\r\n\r\n";
    const qsizetype i = m.indexOf(allegato);
    // Fatal, since a missing header would give -1 and the slice below would start at a meaningless
    // place.
    ASSERT_GE(i, 0);
    const qsizetype inizio = i + allegato.size();
    // The encoded data runs up to the line break before the next boundary. Decoding skips the line
    // breaks inside it, and the result must equal the archived file byte for byte.
    EXPECT_EQ(QByteArray::fromBase64(m.mid(inizio, m.indexOf("\r\n--", inizio) - inizio)), contenuto);

    s.Posta_smtp = smtp;
    s.Area_xmlpdf.clear();
    s.Partita_iva_ditta.clear();
}

// A quote taken into an order: no save, no delete, its order shown; a
// suspended one keeps supplier and payment but saves.
// The quote grid's keys at rest: Ctrl+S marks the line, F9 goes back to the
// note on " dati documento ", F4 from the lines clears the quote.
TEST_F(GestionePreventiviFornitore, LineKeysAtRest)
{
    preventivo();
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    // Puts the notes page in front, so that the return to the data page after F9 is a real change
    // and not the page that was already showing.
    f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_CONT"));
    f->DBG_ORD->setFocus();
    f->DBG_ORD->goToRow(0);
    pump();
    // The lines page hides what acts on the whole quote (F10 still saves:
    // see the end).
    for (QWidget *w : std::initializer_list<QWidget *>{f->TB_CONF, f->TB_ELIMINA, f->TB_PULIZIA, f->TB_TOTALE,
                                                       f->TB_EMAIL, f->TB_ATTIVASTAMPA})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    press(f->DBG_ORD, Qt::Key_S, Qt::ControlModifier);
    // The buffer holds the quote's lines in memory. The mark set by Ctrl+S is read there, because
    // nothing has been saved yet.
    Tabella &b = f->Preventivo().Buffer();
    b.Go(1);
    EXPECT_EQ(b.GetInteger("SELEZIONA"), 1);
    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    EXPECT_EQ(f->dxTE_DOCUMENTO->currentPageName(), QStringLiteral("dxTE_DATI"));
    EXPECT_EQ(QApplication::focusWidget(), f->ED_NOTE);
    // The delete button is missing from this second list: the quote is new and not loaded, and
    // only a stored quote can be deleted.
    for (QWidget *w :
         std::initializer_list<QWidget *>{f->TB_CONF, f->TB_PULIZIA, f->TB_TOTALE, f->TB_EMAIL, f->TB_ATTIVASTAMPA})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const auto prima = servizi.prompts.calls.size();
    press(f->DBG_ORD, Qt::Key_F4);
    // F4 asks nothing even though typed lines are lost: the number of prompts is the same before
    // and after the key.
    EXPECT_EQ(servizi.prompts.calls.size(), prima) << ultimo().toStdString();
    EXPECT_EQ(f->Preventivo().Buffer().RecCount(), 0u);
    EXPECT_TRUE(f->ED_FORNITORE->text().isEmpty());

    // F10 from the lines page saves the quote, its toolbar hidden.
    preventivo();
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    f->DBG_ORD->setFocus();
    press(f->DBG_ORD, Qt::Key_F10);
    pump();
    offfor.Refresh();
    // The table was empty until now, so one record shows both that F10 worked from the lines and
    // that the quote cleared earlier was never written.
    EXPECT_EQ(offfor.RecCount(), 1u) << ultimo().toStdString();
}

// The model button opens the designer on the list the user names: the
// question first (No: the list with prices).
TEST_F(GestionePreventiviFornitore, ModelButtonAsksWhichList)
{
    ASSERT_NE(f->JvImageSquare1, nullptr);
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDNO};
    f->JvImageSquare1->click();
    pump();
    ASSERT_FALSE(servizi.prompts.calls.empty());
    // Looks at the first prompt, not the latest, as what follows the answer could add prompts of
    // its own.
    EXPECT_EQ(servizi.prompts.calls[0].text, QStringLiteral("Si vuole modificare il modello senza valorizzazione ?"));
    EXPECT_EQ(servizi.prompts.calls[0].caption, QStringLiteral(" Stampa Preventivo "));
    // The mask keeps the low twelve bits of the flags, so a difference in the higher bits would
    // not make this comparison fail.
    EXPECT_EQ(servizi.prompts.calls[0].flags & 0xFFF, 292);
}

// A supplier code typed but never accepted: the save says the supplier is
// wrong and writes nothing.
TEST_F(GestionePreventiviFornitore, SupplierTypedButNotAcceptedIsWrong)
{
    preventivo();
    // Sets the value without the Enter that accepts it. The screen still carries the name and
    // payment of supplier 40/12 beside the code 41, and the save must not take the two as one
    // supplier.
    f->AE_MMCC->setValue(41);
    servizi.prompts.calls.clear();
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Fornitore errato"));
    // The refusal leaves the user on the field to be corrected, with the keys' button usable
    // again, as the last check of this test confirms.
    EXPECT_EQ(QApplication::focusWidget(), f->AE_MMCC);
    offfor.Refresh();
    EXPECT_EQ(offfor.RecCount(), 0u);
    EXPECT_TRUE(f->TB_TASTI->isEnabled());
}

// The prints after a save come from M_GESFOF.ini's TIPOSTAMPA: without the
// file or with a value that is no number, the list without prices (2); any
// number as written, so 0 prints nothing.
TEST_F(GestionePreventiviFornitore, PrintChoiceOfTheOptionFile)
{
    EXPECT_EQ(f->Tipo_stampa, 2);
    const std::pair<const char *, int> casi[] = {{"3", 3}, {"4", 4}, {"0", 0}, {"1", 1}, {"x", 2}, {"", 2}};
    for (const auto &[valore, atteso] : casi) {
        SCOPED_TRACE(valore);
        QTemporaryDir programma;
        ASSERT_TRUE(QDir(programma.path()).mkpath(QStringLiteral("CONTROLLI")));
        ASSERT_TRUE(IniFile::write(programma.filePath(QStringLiteral("CONTROLLI/M_GESFOF.ini")).toStdString(),
                                   QStringLiteral("ATTIVA"), QStringLiteral("TIPOSTAMPA"),
                                   QString::fromLatin1(valore)));
        // The option is read while the form opens. The program folder is therefore switched just
        // around the reopening, and the form from SetUp has to be closed first.
        const QString cartella = Sessione_corrente().Cartella_programma;
        Sessione_corrente().Cartella_programma = programma.path();
        f->Domanda_uscita_attiva = false;
        f->close();
        pump();
        ui::openForm(FM_GESFOF);
        // Restored before the ASSERT, so a failed opening cannot leave the session pointing at the
        // temporary folder, which is removed when the round ends.
        Sessione_corrente().Cartella_programma = cartella;
        ASSERT_NE(FM_GESFOF, nullptr);
        f = FM_GESFOF;
        showActive(f);
        EXPECT_EQ(f->Tipo_stampa, atteso);
    }
}

// The exit question of the quote form answers to its own letter "Y" and to
// "X", never to the orders' "Z".
TEST_F(GestionePreventiviFornitore, ClosingAsksUnderItsOwnLetter)
{
    const std::pair<const char *, bool> casi[] = {{"Z", false}, {"Y", true}, {"X", true}, {"ZY", true}};
    for (const auto &[lettere, chiede] : casi) {
        SCOPED_TRACE(lettere);
        // The form left by the previous round, or by SetUp, is closed without its question, so the
        // only prompt counted later is that of the form opened with the new letters.
        f->Domanda_uscita_attiva = false;
        f->close();
        pump();
        ASSERT_EQ(FM_GESFOF, nullptr);
        // Written while no form is open, so that the next one starts with these letters. In "ZY"
        // the letter comes second, which shows that it counts wherever it stands.
        modifica(tab_mag, 1, {{"ATTESCMOV", QString::fromLatin1(lettere)}});
        tab_mag.Unlock(0);
        ui::openForm(FM_GESFOF);
        ASSERT_NE(FM_GESFOF, nullptr);
        f = FM_GESFOF;
        showActive(f);
        servizi.prompts.calls.clear();
        servizi.prompts.answers = {7};
        f->close();
        pump();
        if (chiede) {
            ASSERT_EQ(servizi.prompts.calls.size(), 1u);
            EXPECT_EQ(servizi.prompts.calls[0].text, QStringLiteral("ATTENZIONE ! Si è sicuri di uscire ?"));
            EXPECT_EQ(FM_GESFOF, f); // No: still open
        } else {
            EXPECT_TRUE(servizi.prompts.calls.empty()) << ultimo().toStdString();
            EXPECT_EQ(FM_GESFOF, nullptr);
            // Here the form really closed. A new one is opened so that the next round has
            // something to close and f does not point to a form that is gone.
            ui::openForm(FM_GESFOF);
            ASSERT_NE(FM_GESFOF, nullptr);
            f = FM_GESFOF;
            showActive(f);
        }
    }
}

// A stored quote whose payment terms and job no longer exist loads with the
// order form's messages, the unknown payment code still shown; a job that
// exists is taken without a word.
TEST_F(GestionePreventiviFornitore, UnknownPaymentAndJobAreToldOnLoad)
{
    Tabella desccom;
    apriTabella(desccom, QStringLiteral("DESCCOM"));
    aggiungi(desccom, {{"COMMESSA", 78}, {"DESCRIZION", QStringLiteral("CANTIERE NORD")}});
    desccom.Unlock(0);
    // Neither reference exists: the payments table holds one entry and the jobs table only 78, so
    // payment 9 and job 77 must each raise a message. The second quote differs in having valid
    // codes.
    aggiungi(offfor, {{"NUMERO", 5},
                      {"DATA", QDate(2025, 2, 1)},
                      {"MMCC", 40},
                      {"SSSS", 12},
                      {"PAGAMENTO", 9},
                      {"COMMESSA", 77},
                      {"STATO", QStringLiteral("D")}});
    aggiungi(offfor, {{"NUMERO", 6},
                      {"DATA", QDate(2025, 2, 1)},
                      {"MMCC", 40},
                      {"SSSS", 12},
                      {"PAGAMENTO", 1},
                      {"COMMESSA", 78},
                      {"STATO", QStringLiteral("D")}});
    offfor.Unlock(0);
    servizi.prompts.calls.clear();
    f->ME_DATA->setDate(QDate(2025, 2, 1));
    campo(f->AE_NUMERO, QStringLiteral("5"));
    ASSERT_TRUE(f->Caricato);
    // Compares the whole list, so the order, payment before job, and the absence of further
    // messages are checked too.
    EXPECT_EQ(servizi.prompts.texts(), (QStringList{QStringLiteral("ATTENZIONE ! Tipo di Pagamento inesistente"),
                                                    QStringLiteral("ATTENZIONE ! Commessa inesistente")}));
    // The unknown code stays in its field while the description beside it is empty, so the user
    // can see which code was stored.
    EXPECT_EQ(f->AE_PAGAMENTO->text(), QStringLiteral("9"));
    EXPECT_TRUE(f->LB_D_PAGAMENTO->text().isEmpty());

    // While a quote is loaded its number field is disabled, so the form must be cleared before
    // another number can be typed.
    press(f->ED_SIGLA, Qt::Key_F4);
    pump();
    servizi.prompts.calls.clear();
    f->ME_DATA->setDate(QDate(2025, 2, 1));
    campo(f->AE_NUMERO, QStringLiteral("6"));
    ASSERT_TRUE(f->Caricato);
    EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << ultimo().toStdString();
    EXPECT_EQ(f->AE_COMMESSA->text(), QStringLiteral("78"));
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("RIMESSA DIRETTA"));
}

TEST_F(GestionePreventiviFornitore, ConfirmedQuoteLoadsWithoutSaveAndDelete)
{
    aggiungi(offfor, {{"NUMERO", 3},
                      {"DATA", QDate(2025, 2, 1)},
                      {"MMCC", 40},
                      {"SSSS", 12},
                      {"PAGAMENTO", 1},
                      {"STATO", QStringLiteral("C")},
                      {"NUMORD", 17},
                      {"DATORD", QDate(2025, 2, 5)}});
    aggiungi(offfor, {{"NUMERO", 4},
                      {"DATA", QDate(2025, 2, 1)},
                      {"MMCC", 40},
                      {"SSSS", 12},
                      {"PAGAMENTO", 1},
                      {"STATO", QStringLiteral("S")}});
    // The line belongs to the suspended quote through number and date. That quote's header is
    // stored without totals, so the amounts checked at the end must come from the save.
    aggiungi(offfmov, {{"NUMERO", 4},
                       {"DATA", QDate(2025, 2, 1)},
                       {"TIPO", QStringLiteral("A")},
                       {"ARTICOLO", QStringLiteral("A1")},
                       {"IVA", QStringLiteral("22")},
                       {"QTA", 2},
                       {"PREZZO", 5},
                       {"IMPORTO", 10}});
    offfor.Unlock(0);
    offfmov.Unlock(0);
    f->ME_DATA->setDate(QDate(2025, 2, 1));
    campo(f->AE_NUMERO, QStringLiteral("3"));
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(f->PN_D_STATO->text(), QStringLiteral("* confermato *"));
    EXPECT_EQ(f->AE_NUMORD->text(), QStringLiteral("17"));
    EXPECT_EQ(f->ME_DATORD->date(), QDate(2025, 2, 5));
    EXPECT_FALSE(f->TB_CONF->isVisible());
    EXPECT_FALSE(f->TB_ELIMINA->isVisible());
    EXPECT_TRUE(f->TB_EMAIL->isVisible());
    // The supplier is locked in both states, confirmed and suspended. What sets them apart is the
    // save button, hidden here and visible for the suspended quote.
    EXPECT_TRUE(f->AE_MMCC->isReadOnly());
    // After a visit to the detail page the save and delete stay hidden.
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    EXPECT_FALSE(f->TB_CONF->isVisible());
    EXPECT_FALSE(f->TB_ELIMINA->isVisible());
    EXPECT_TRUE(f->TB_EMAIL->isVisible());
    EXPECT_TRUE(f->TB_ATTIVASTAMPA->isVisible());
    // Neither F10, F11 nor F3 does anything to it.
    const QStringList prima = servizi.prompts.texts();
    press(f->ED_SIGLA, Qt::Key_F10);
    press(f->ED_SIGLA, Qt::Key_F11);
    f->TB_EMAIL->click();
    press(f->ED_SIGLA, Qt::Key_F3);
    pump();
    // The same prompts as before: the keys did not even raise a question or a warning, and no
    // answers were queued for one.
    EXPECT_EQ(servizi.prompts.texts(), prima);
    EXPECT_TRUE(f->Caricato);

    press(f->ED_SIGLA, Qt::Key_F4);
    pump();
    f->ME_DATA->setDate(QDate(2025, 2, 1));
    campo(f->AE_NUMERO, QStringLiteral("4"));
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(f->PN_D_STATO->text(), QStringLiteral("* sospeso *"));
    EXPECT_TRUE(f->AE_MMCC->isReadOnly());
    EXPECT_TRUE(f->TB_CONF->isVisible());
    // A visible change to carry through the save, so that finding it in the record proves the
    // write and not just the emptied form.
    f->ED_NSRIF->setText(QStringLiteral("RIF. 12"));
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    EXPECT_FALSE(f->Caricato) << servizi.prompts.texts().join(u'|').toStdString();
    offfor.Refresh();
    // The suspended quote was added second, hence record 2. Saving it must leave the state at S
    // rather than return it to that of a new quote.
    offfor.Go(2);
    EXPECT_EQ(offfor.GetTrimString("STATO"), QStringLiteral("S"));
    EXPECT_EQ(offfor.GetTrimString("NSRIF"), QStringLiteral("RIF. 12"));
    EXPECT_DOUBLE_EQ(offfor.GetDouble("TOTIMPO"), 10);
    // Worked out from the one stored line: 2 x 5.00 = 10.00, and 22 % of it is 2.20.
    EXPECT_DOUBLE_EQ(offfor.GetDouble("TOTIVA"), 2.2);
}

// The stored state selects its entry by its letter in "DCS"; a letter
// outside them, or none, selects nothing. The order reference has its frame.
TEST_F(GestionePreventiviFornitore, StoredStateShownByItsLetter)
{
    // The cast gives null when the parent is not a group box, and the next line stops the test
    // before the title is read.
    auto *cornice = qobject_cast<QGroupBox *>(f->AE_NUMORD->parentWidget());
    ASSERT_NE(cornice, nullptr);
    EXPECT_EQ(cornice->title(), QStringLiteral("RIFERIMENTO ORDINE"));
    EXPECT_EQ(f->ME_DATORD->parentWidget(), cornice);
    // A lower-case letter is recognised too. Without a match the description is empty, and the two
    // blanks in the expected text are those that surround it.
    const std::pair<const char *, const char *> casi[] = {
        {"s", "* sospeso *"}, {"D", "* da confermare *"}, {"X", "*  *"}, {"", "*  *"}};
    // Increased before use, so the four quotes get the numbers 21 to 24 and each round loads its
    // own record.
    int numero = 20;
    for (const auto &[stato, atteso] : casi) {
        SCOPED_TRACE(stato);
        aggiungi(offfor, {{"NUMERO", ++numero},
                          {"DATA", QDate(2025, 3, 1)},
                          {"MMCC", 40},
                          {"SSSS", 12},
                          {"PAGAMENTO", 1},
                          {"STATO", QString::fromLatin1(stato)}});
        offfor.Unlock(0);
        f->ME_DATA->setDate(QDate(2025, 3, 1));
        campo(f->AE_NUMERO, QString::number(numero));
        ASSERT_TRUE(f->Caricato);
        EXPECT_EQ(f->PN_D_STATO->text(), QString::fromUtf8(atteso));
        // Clearing brings back the state of a new quote and frees the number field, which the next
        // round needs to type its number.
        press(f->ED_SIGLA, Qt::Key_F4);
        pump();
        ASSERT_FALSE(f->Caricato);
        EXPECT_EQ(f->PN_D_STATO->text(), QStringLiteral("* da confermare *"));
    }
}

// A double click on the state of a loaded quote: under the administrator
// password the state chosen is written and the quote shown again in it;
// a wrong password or "Annulla" changes nothing.
TEST_F(GestionePreventiviFornitore, StateChangedUnderTheAdministratorPassword)
{
    // The password settings are shared, so a copy is taken before they are replaced through the
    // reference below and is written back at the end.
    const Impostazioni_password salvate = Impostazioni_password_correnti();
    Imposta_chiave_password(QByteArrayLiteral("chiave di prova"));
    Impostazioni_password &psw = Impostazioni_password_correnti();
    psw = {};
    psw.cartellaProgramma = Sessione_corrente().Cartella_programma.toStdString();
    psw.codiceUtente = QStringLiteral("MARIO");
    psw.passwordAmministratoreIniziale = QStringLiteral("INIZIALE");
    aggiungi(offfor, {{"NUMERO", 4},
                      {"DATA", QDate(2025, 2, 1)},
                      {"MMCC", 40},
                      {"SSSS", 12},
                      {"PAGAMENTO", 1},
                      {"STATO", QStringLiteral("S")}});
    offfor.Unlock(0);
    f->ME_DATA->setDate(QDate(2025, 2, 1));
    campo(f->AE_NUMERO, QStringLiteral("4"));
    ASSERT_TRUE(f->Caricato);
    ASSERT_EQ(f->PN_D_STATO->text(), QStringLiteral("* sospeso *"));
    auto doppio_clic = [&](const char *password) {
        // The handler has to be in place before the double click is sent: the dialog runs its own
        // event loop inside that call, and nothing after it would run until the dialog closes.
        driveModal({[password](QWidget *w) {
            auto *ed = w->findChild<QLineEdit *>(QStringLiteral("ED_PSW"));
            ASSERT_NE(ed, nullptr);
            ed->setFocus();
            type(ed, QString::fromLatin1(password));
            press(ed, Qt::Key_Return);
            // A refused password leaves the dialog open. Escape then closes it, as otherwise the
            // double click below would never return.
            if (w->isVisible())
                press(w->focusWidget(), Qt::Key_Escape);
        }});
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(f->PN_D_STATO, &e);
        pump();
    };
    // Reads the state from disk each time instead of from the screen. The quote is the only one in
    // the table, so it is record 1.
    auto stato = [&] {
        offfor.Refresh();
        offfor.Go(1);
        return offfor.GetTrimString("STATO");
    };
    const QString scelta = QStringLiteral("Operazione da effettuare per il cambio STATO a \n");
    // A wrong password: no question, nothing written.
    servizi.prompts.calls.clear();
    doppio_clic("SBAGLIATA");
    EXPECT_FALSE(servizi.prompts.texts().contains(scelta)) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(stato(), QStringLiteral("S"));
    // "Annulla": nothing written.
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {4};
    doppio_clic("INIZIALE");
    EXPECT_TRUE(servizi.prompts.texts().contains(scelta)) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(stato(), QStringLiteral("S"));
    EXPECT_EQ(f->PN_D_STATO->text(), QStringLiteral("* sospeso *"));
    // "DA CONFERMARE": written, and the quote loaded again in that state.
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {1};
    doppio_clic("INIZIALE");
    EXPECT_EQ(stato(), QStringLiteral("D"));
    EXPECT_TRUE(f->Caricato);
    EXPECT_EQ(f->PN_D_STATO->text(), QStringLiteral("* da confermare *"));
    // A quote to be confirmed lets the supplier be changed again, which shows that the form
    // reloaded under the new state and did not merely change the label.
    EXPECT_FALSE(f->AE_MMCC->isReadOnly());
    Impostazioni_password_correnti() = salvate;
}

// The number lookup opens the quotes list; the form fits the screen.
TEST_F(GestionePreventiviFornitore, NumberLookupAndScreen)
{
    int chiamate = 0;
    // Counts the openings and returns 0, as when the user leaves the list without choosing, so the
    // form stays empty for the layout checks.
    Ganci_lib().liste_documenti[Lista_documenti::PreventiviFornitori] = [&](Parametri_lista_documenti &) {
        ++chiamate;
        return 0;
    };
    static_cast<QAbstractButton *>(f->BTR_NUMERO)->click();
    pump();
    // The lambda refers to a local counter, so the hook must be emptied before this test ends and
    // the counter disappears.
    Ganci_lib().liste_documenti[Lista_documenti::PreventiviFornitori] = nullptr;
    EXPECT_EQ(chiamate, 1);
    ASSERT_NE(f->PN_TITOLO, nullptr);
    EXPECT_EQ(f->PN_TITOLO->text(), QStringLiteral("PREVENTIVO FORNITORE"));
    EXPECT_TRUE(f->PN_TITOLO->isVisible());
    // Takes the target screen's size, enlarged only if the form needs more. The two comparisons
    // that follow then fail if that minimum exceeds the screen.
    f->resize(ui::kTargetScreen.expandedTo(f->minimumSizeHint()));
    pump();
    EXPECT_LE(f->minimumSizeHint().width(), ui::kTargetScreen.width());
    EXPECT_LE(f->minimumSizeHint().height(), ui::kTargetScreen.height());
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
    // The layout is checked a second time with the notes page in front, since its widgets were
    // hidden during the first check.
    f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_CONT"));
    pump();
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
}

} // namespace
