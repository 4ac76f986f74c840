// The commission change on invoiced article lines from the main menu: the
// lines of the agents in name order (a reason that counts for no turnover
// left out), price, cost and cost plus commission by hand, F6 to the next
// agent and round again, a negative percentage refused, the percentage
// typed in the grid, and the update read back from the invoice line, the
// invoice's total and its accrued rows.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "batch/u_seagempa.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/work_grid.h"
#include "support/ui_helpers.h"

#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// The invoices, their lines and the accrued rows share this date, so number, date and reason
// together tie the rows of one document across the three tables.
const QDate kData(2025, 3, 10);

// The lock window: keeps the lines it was given and gives up at once.
class Finestra_blocco_annotata : public Finestra_blocco
{
public:
    // Keeps a reference, not a copy: the list must outlive the window, which is why the test
    // declares it outside the hook and removes the hook before the list goes out of scope.
    explicit Finestra_blocco_annotata(QStringList &righe) : m_righe(righe) {}
    // Appends instead of replacing, so the lines of several windows, or of several calls on one
    // window, stay readable together after the update has given up.
    void Imposta_righe(const QStringList &righe) override { m_righe << righe; }
    bool Mostra() override { return true; }
    // The time argument is ignored and the answer comes at once, so a held table costs the test no
    // real waiting.
    bool Attendi(int) override { return true; }

private:
    QStringList &m_righe;
};

// Agent 7 BIANCHI has invoice 1 with two lines and invoice 3 under the reason without turnover;
// agent 9 ROSSI has invoice 2 with one line. The tests drive the form through the menu, read its
// working table with righe() and its messages with ultimo(), and check the result through the
// fixture's own tables.
class MenuProvvigioniFatturati : public AppFixture
{
protected:
    // Owns the menu from which the form is opened; TearDown resets it after closing the form and
    // before the base fixture is taken down.
    std::unique_ptr<TFM_MENU> m;
    // The test's own handles on the archives, kept open while the form works on the same tables.
    // That is why the tests call Refresh() and Go() before they read a value back after an update.
    Tabella agenti{QStringLiteral("AGENTI")}, causamag{QStringLiteral("CAUSAMAG")}, clienti{QStringLiteral("CLIENTI")},
        articoli{QStringLiteral("ARTICOLI")}, fatture{QStringLiteral("FATTURE")}, fatmov{QStringLiteral("FATMOV")},
        maturato{QStringLiteral("MATURATO")};
    // Record numbers of invoice 1's header and of its A1 line, kept from the appends so that the
    // checks can go straight to them.
    uint32_t f1 = 0, r_a1 = 0;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        for (Tabella *t : {&agenti, &causamag, &clienti, &articoli, &fatture, &fatmov, &maturato})
            apriTabella(*t, t->Nome());
        // ROSSI is appended first and so becomes record 1, although BIANCHI comes first both by
        // name and by code. A list left in record order would therefore show the wrong agent
        // first.
        aggiungi(agenti, {{"CODICE", 9}, {"NOMINATIVO", QStringLiteral("ROSSI")}});
        aggiungi(agenti, {{"CODICE", 7}, {"NOMINATIVO", QStringLiteral("BIANCHI")}});
        // Reasons 1 (turnover) and 2 (none): their code is their record.
        const Valori causali[] = {
            {{"CODICE", 1},
             {"DESC", QStringLiteral("FATTURA")},
             {"FATTURATO1", QStringLiteral("S")},
             {"FATTURATO2", QString()}},
            {{"CODICE", 2}, {"DESC", QStringLiteral("OMAGGIO")}, {"FATTURATO1", QString()}, {"FATTURATO2", QString()}}};
        // Records count from 1 and the array from 0, hence r - 1. A record already in the table is
        // overwritten and a missing one appended, so reasons 1 and 2 end up in records 1 and 2
        // either way.
        for (uint32_t r = 1; r <= 2; ++r) {
            if (r <= causamag.RecCount())
                modifica(causamag, r, causali[r - 1]);
            else
                aggiungi(causamag, causali[r - 1]);
        }
        // The one customer of the data, 12/5, is on every invoice and line; code 12/6 stays free
        // to serve as the customer that is not found.
        aggiungi(clienti, {{"MMCC", 12}, {"SSSS", 5}, {"RAG_SOC", QStringLiteral("ALFA SRL")}});
        // The two articles cover both sources of the cost: A1 has a last cost of 80, while A2 has
        // just an average cost of 50.
        aggiungi(articoli, {{"CODICE", QStringLiteral("A1")}, {"COSTO_ULT", 80}});
        aggiungi(articoli, {{"CODICE", QStringLiteral("A2")}, {"COS_MED_PO", 50}});
        // Appends an invoice header and returns its record number. The total is passed in and not
        // worked out, so it must agree with the lines: invoice 1 gets 20, which is 10 % of 200
        // plus 0 % of 100.
        auto fattura = [&](int n, int causale, int agente, double tprov) {
            return aggiungi(fatture, {{"NUMERO", n},
                                      {"DATA", kData},
                                      {"CODCAUSA", causale},
                                      {"TIPO_CAUSA", QStringLiteral("F")},
                                      {"MMCC", 12},
                                      {"SSSS", 5},
                                      {"CODAGE", agente},
                                      {"TPROV", tprov}});
        };
        // Appends an article line and returns its record number. The amount is for the whole line,
        // not for one piece: 2 pieces at 200 are listed at a price of 100. The last argument is a
        // percentage, whereas the header's TPROV is an amount.
        auto riga = [&](int n, int causale, const char *art, double qta, double imp, double provv) {
            return aggiungi(fatmov, {{"NUMERO", n},
                                     {"DATA", kData},
                                     {"CODCAUSA", causale},
                                     {"MMCC", 12},
                                     {"SSSS", 5},
                                     {"TIPO", QStringLiteral("A")},
                                     {"ARTICOLO", QString::fromLatin1(art)},
                                     {"QTA", qta},
                                     {"IMPXFAT", imp},
                                     {"PROVV", provv}});
        };
        f1 = fattura(1, 1, 7, 20);
        r_a1 = riga(1, 1, "A1", 2, 200, 10);
        riga(1, 1, "A2", 1, 100, 0);
        fattura(2, 1, 9, 5);
        riga(2, 1, "A1", 1, 50, 10);
        // Belongs to BIANCHI like invoice 1 and differs from it in the reason. If the reason were
        // not looked at, a third line, A1 at 5 %, would turn up in that agent's list.
        fattura(3, 2, 7, 5);
        riga(3, 2, "A1", 1, 100, 5);
        // Two equal instalments of invoice 1: 183 is half of 366, so each carries half of the
        // commission, 20 x 183 / 366 = 10.
        for (int i = 0; i < 2; ++i)
            aggiungi(maturato, {{"AGENTE", 7},
                                {"NUMERO", 1},
                                {"DATA", kData},
                                {"CAUSAM", 1},
                                {"T_FATTURA", 366},
                                {"T_RATA", 183},
                                {"T_PROV", 20},
                                {"T_PROVRATA", 10}});
    }
    void TearDown() override
    {
        // The form may not exist if a test stopped early, hence the check. Closing it and letting
        // the pending events run comes before the menu it was opened from is destroyed.
        if (FM_SEAGEMPA)
            FM_SEAGEMPA->close();
        pump();
        m.reset();
        AppFixture::TearDown();
    }
    QString ultimo() const
    {
        // The texts pile up over the whole test, so the last one speaks for an action just when it
        // is read right after it. With no message yet the result is empty, which lets it serve as
        // the explanation of a failed check too.
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // "article price cost cost+commission %" of the agent's rows.
    static QStringList righe(TFM_SEAGEMPA *f)
    {
        QStringList s;
        // Reads the form's working table and not the grid, so it also sees what the cells'
        // pictures hide, such as a 0.00 percentage. The loop moves that table's current record and
        // leaves it on the last row.
        Tabella &t = f->Righe_agente();
        for (uint32_t r = 1; r <= t.RecCount(); ++r) {
            t.Go(r);
            // Fixed decimals make the rows comparable as plain text. QString::number writes a
            // decimal point whatever the locale, unlike the grid's own cells, which show a comma.
            s << t.GetTrimString("CODICE") + QLatin1Char(' ') + QString::number(t.GetDouble("PREZZO"), 'f', 4) +
                     QLatin1Char(' ') + QString::number(t.GetDouble("COSTO"), 'f', 4) + QLatin1Char(' ') +
                     QString::number(t.GetDouble("COSTOTOT"), 'f', 4) + QLatin1Char(' ') +
                     QString::number(t.GetDouble("PROVV"), 'f', 2) + QLatin1Char(' ') + t.GetTrimString("RAG_SOC");
        }
        return s;
    }
};

} // namespace

// One long session in which every step starts from what the one before left: browsing the agents,
// choosing one from the list, the refusals, the edit of A1, the export, then the update first
// declined and then confirmed. A step moved elsewhere would meet other data.
TEST_F(MenuProvvigioniFatturati, ReviewsAgentByAgentAndUpdates)
{
    ASSERT_TRUE(m->Voce(QStringLiteral("SEAGEMPA"))->isEnabled());
    m->Clic_voce(QStringLiteral("SEAGEMPA"));
    pump();
    TFM_SEAGEMPA *f = FM_SEAGEMPA;
    ASSERT_NE(f, nullptr);
    showActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Agenti - Modifica Provvigioni su Articoli fatturati"));
    // The agents' names in name order as the range.
    EXPECT_EQ(f->ED_CODICEINI->text(), QStringLiteral("BIANCHI"));
    EXPECT_EQ(f->ED_CODICEFIN->text(), QStringLiteral("ROSSI"));

    // F10 in a field of the selection builds the list. Should it not open, the last message is
    // printed with the failure, since it is likely to hold the reason.
    press(f->ED_CODICEINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->DBG_LIS->isVisible()) << ultimo().toStdString();
    EXPECT_EQ(f->Agenti_in_lista(), 2);
    EXPECT_TRUE(f->TB_NEXT->isVisible());
    EXPECT_EQ(f->PN_INTESTA->text(), QStringLiteral(" 0007 / BIANCHI"));
    // A1: 200 / 2 = 100, last cost 80, 80 + 10 % of 100 = 90; A2: no last
    // cost, the average 50, no commission. Invoice 3's reason is no turnover.
    EXPECT_EQ(righe(f), (QStringList{QStringLiteral("A1 100.0000 80.0000 90.0000 10.00 ALFA SRL"),
                                     QStringLiteral("A2 100.0000 50.0000 50.0000 0.00 ALFA SRL")}));
    // ROSSI's line is 1 piece at 50: 80 + 10 % of 50 = 85, a cost above the price. The second F6
    // starts from the last agent and so has to come round to the first.
    press(f->DBG_LIS, Qt::Key_F6);
    EXPECT_EQ(f->PN_INTESTA->text(), QStringLiteral(" 0009 / ROSSI"));
    EXPECT_EQ(righe(f), (QStringList{QStringLiteral("A1 50.0000 80.0000 85.0000 10.00 ALFA SRL")}));
    press(f->DBG_LIS, Qt::Key_F6);
    EXPECT_EQ(f->PN_INTESTA->text(), QStringLiteral(" 0007 / BIANCHI"));

    // " Seleziona agente": the list by code, ROSSI chosen (its row in the
    // list's table); then F6 goes on in code order, round to BIANCHI.
    ASSERT_TRUE(f->TB_CERCA->isVisible());
    std::vector<Parametri_lista> aperte;
    const auto vecchio = Ganci_lib().liste.lista;
    // Stands in for the list window: it records how the list was asked for, then leaves the table
    // on agent 9 and returns that record number as the choice. The 0 at the end means nothing was
    // chosen.
    Ganci_lib().liste.lista = [&aperte](Tabella &t, const Parametri_lista &p) {
        aperte.push_back(p);
        for (uint32_t r = 1; r <= t.RecCount(); ++r) {
            t.Go(r);
            if (t.GetInteger("CODICE") == 9)
                return int(r);
        }
        return 0;
    };
    f->TB_CERCA->click();
    // The click runs its handler before it returns, so the replacement has done its work. Putting
    // the old hook back before the first ASSERT matters, because an ASSERT leaves the test and the
    // replacement refers to a local vector.
    Ganci_lib().liste.lista = vecchio;
    ASSERT_EQ(aperte.size(), 1u);
    EXPECT_EQ(aperte[0].titolo, QStringLiteral("Agente"));
    ASSERT_EQ(aperte[0].colonne.size(), 2u);
    EXPECT_EQ(aperte[0].colonne[0].campo, QStringLiteral("CODICE"));
    EXPECT_EQ(aperte[0].colonne[1].ordine, 2);
    EXPECT_EQ(f->PN_INTESTA->text(), QStringLiteral(" 0009 / ROSSI"));
    EXPECT_EQ(righe(f), (QStringList{QStringLiteral("A1 50.0000 80.0000 85.0000 10.00 ALFA SRL")}));
    press(f->DBG_LIS, Qt::Key_F6);
    EXPECT_EQ(f->PN_INTESTA->text(), QStringLiteral(" 0007 / BIANCHI"));

    // Nothing changed yet.
    f->TB_AGGIORNA->click();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nNella verifica dei dati non risulta variata alcuna % "
                                       "provvigione.\n\nOperazione di aggiornamento non effettuata."));
    QString t = QStringLiteral("-1");
    // The table is put on A1's row first, then the grid's check is called directly, without
    // opening an editor, on a string variable holding the refused value.
    f->Righe_agente().Go(1);
    EXPECT_FALSE(f->DBG_LIS->validate(1, QStringLiteral("PROVV"), t));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile inserire una % provvigione minore di zero"));
    // A1 to 5 %: 80 + 5 = 85.
    focusOn(f->DBG_LIS);
    // Grid rows count from 0 while table records count from 1, so row 0 here is record 1, A1.
    // Column 5 is the percentage.
    f->DBG_LIS->goToRow(0, 5);
    press(f->DBG_LIS, Qt::Key_Space);
    // Space opens the cell's editor, which takes the focus. Its text is emptied first so that the
    // 5 typed next replaces the old percentage and is not added to its digits.
    QWidget *editor = QApplication::focusWidget();
    if (auto *le = qobject_cast<QLineEdit *>(editor))
        le->clear();
    type(nullptr, QStringLiteral("5"));
    press(nullptr, Qt::Key_Return);
    pump();
    // value(0) gives an empty string if the list has no rows, so the check fails with a readable
    // difference where an index would stop the program.
    EXPECT_EQ(righe(f).value(0), QStringLiteral("A1 100.0000 80.0000 85.0000 5.00 ALFA SRL"));

    // The grid as shown, into a workbook: both lines, A1 at 85.
    QTemporaryDir cartella;
    const QString libro = cartella.filePath(QStringLiteral("provvigioni.xlsx"));
    // The answer to the file question is set beforehand, so the export runs through without a
    // dialog and writes into the temporary folder, which is removed with its contents at the end
    // of the test.
    servizi.files.answers = {libro};
    ASSERT_TRUE(f->TB_EXCEL->isVisible());
    f->TB_EXCEL->click();
    pump();
    QProcess py;
    // The workbook is read back by a separate program, so the test needs python3 with openpyxl at
    // this path. The empty cells are dropped, and 85 is accepted both as a number and as the text
    // 85,0000.
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import openpyxl,sys\n"
                             "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                             "v=[c for r in ws.iter_rows(values_only=True) for c in r if c is not None]\n"
                             "print('A1' in v, 'A2' in v, any(x in (85,'85,0000') for x in v))"),
              libro});
    // Also false when the interpreter cannot be started, so a missing python3 stops the test here
    // and not at the comparison of the output.
    ASSERT_TRUE(py.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed(), QStringLiteral("True True True"))
        << py.readAllStandardError().toStdString();

    // Answering no must leave the archive alone: the message counts one changed line, yet the
    // record read again still holds 10 %. The edit stays in the form, so the next click can
    // confirm it without typing it again.
    servizi.prompts.answers = {ui::IDNO};
    f->TB_AGGIORNA->click();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nNella verifica dei dati risultano variate 1 righe di % "
                                       "provvigione.\n\nSi vuole confermare la variazione dei dati ed il ricalcolo "
                                       "del totale provvigione sul documento ?"));
    fatmov.Refresh();
    fatmov.Go(r_a1);
    EXPECT_EQ(fatmov.GetDouble("PROVV"), 10);

    servizi.prompts.answers = {ui::IDYES};
    f->TB_AGGIORNA->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nAggiornamento terminato."));
    // The line 5 %, the invoice 200 x 5 % = 10.00, each instalment 10 x
    // 183 / 366 = 5.00.
    fatmov.Refresh();
    fatmov.Go(r_a1);
    EXPECT_EQ(fatmov.GetDouble("PROVV"), 5);
    fatture.Refresh();
    fatture.Go(f1);
    EXPECT_EQ(fatture.GetDouble("TPROV"), 10);
    maturato.Refresh();
    // Both instalments are checked, because T_PROV repeats the invoice's total on each row: 20
    // becomes 10 on both, and the share of each goes from 10 to 5.
    for (uint32_t r = 1; r <= 2; ++r) {
        maturato.Go(r);
        EXPECT_EQ(maturato.GetDouble("T_PROV"), 10);
        EXPECT_EQ(maturato.GetDouble("T_PROVRATA"), 5);
    }
    // A finished update closes the list, whereas a declined or blocked one leaves it open with its
    // edits.
    EXPECT_FALSE(f->DBG_LIS->isVisible());
}

// The selection's lookups: a name not found opens "Agenti", a customer not
// found "Cliente" (a choice fills both codes, none clears them); the grid
// by its pictures, from its first column.
TEST_F(MenuProvvigioniFatturati, LookupsStatusAndPictures)
{
    m->Clic_voce(QStringLiteral("SEAGEMPA"));
    pump();
    TFM_SEAGEMPA *f = FM_SEAGEMPA;
    ASSERT_NE(f, nullptr);
    showActive(f);
    const auto vecchio = Ganci_lib().liste.lista;
    std::vector<Parametri_lista> aperte;
    // Record number the replaced list will choose; 0 stands for leaving the list without a choice.
    // The hook reads it by reference, so changing it is enough to prepare the next lookup.
    uint32_t scelta = 0;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        aperte.push_back(p);
        if (scelta > 0)
            t.Go(scelta);
        return int(scelta);
    };
    // Puts caption, field and width of each column into one string, so that a single comparison
    // covers the columns, their order and their sizes.
    auto colonne = [](const Parametri_lista &p) {
        QStringList c;
        for (const Colonna_lista_generica &x : p.colonne)
            c << x.didascalia + u'/' + x.campo + u'/' + QString::number(x.larghezza);
        return c.join(u'|');
    };
    // ROSS is no agent: the list, ROSSI (record 1) chosen.
    focusOn(f->ED_CODICEINI);
    f->ED_CODICEINI->setText(QStringLiteral("ROSS"));
    scelta = 1;
    // Setting the text does not start the lookup; leaving the field does. The choice must
    // therefore be prepared before the focus moves.
    focusOn(f->ME_DATAINI);
    ASSERT_EQ(aperte.size(), 1u);
    EXPECT_EQ(aperte[0].titolo, QStringLiteral("Agenti"));
    EXPECT_EQ(colonne(aperte[0]), QStringLiteral("Agente/NOMINATIVO/240|Codice/CODICE/60"));
    EXPECT_EQ(f->ED_CODICEINI->text(), QStringLiteral("ROSSI"));
    // Puts the start of the range back to BIANCHI, as the list opened further down is expected to
    // begin with that agent's lines.
    f->ED_CODICEINI->setText(QStringLiteral("BIANCHI"));

    // Customer 12/6 does not exist: the list; no choice clears, 12/5 chosen
    // fills both codes and the name.
    struct Caso
    {
        uint32_t scelta;
        QString mmcc, ssss, nome;
    };
    // The case without a choice empties both codes, so 12 and 6 are entered afresh in each round.
    // The lookup waits until the second code is left: exactly one list is expected, none from
    // moving between the two fields.
    for (const Caso &k :
         {Caso{0, {}, {}, {}}, Caso{1, QStringLiteral("12"), QStringLiteral("5"), QStringLiteral("ALFA SRL")}}) {
        SCOPED_TRACE(k.scelta);
        aperte.clear();
        scelta = k.scelta;
        f->AE_MMCC->setValue(12);
        focusOn(f->AE_SSSS);
        f->AE_SSSS->setValue(6);
        focusOn(f->ME_DATAFIN);
        ASSERT_EQ(aperte.size(), 1u);
        EXPECT_EQ(aperte[0].titolo, QStringLiteral("Cliente"));
        EXPECT_EQ(colonne(aperte[0]), QStringLiteral("MMCC/MMCC/40|SSSS/SSSS/40|Cliente/RAG_SOC/230|"
                                                     "Località/LOCALITA/150"));
        EXPECT_EQ(f->AE_MMCC->text().trimmed(), k.mmcc);
        EXPECT_EQ(f->AE_SSSS->text().trimmed(), k.ssss);
        EXPECT_EQ(f->LB_D_CLIENTE->text(), k.nome);
        // Without a choice the focus goes back to the first code, as both were emptied; after a
        // choice it stays on the second.
        EXPECT_EQ(QApplication::focusWidget(), k.scelta ? static_cast<QWidget *>(f->AE_SSSS) : f->AE_MMCC);
    }
    Ganci_lib().liste.lista = vecchio;

    // A date left invalid is emptied and keeps the focus.
    focusOn(f->ME_DATAINI);
    f->ME_DATAINI->setDateText(QStringLiteral("31.02.2025"));
    focusOn(f->ME_DATAFIN);
    pump();
    EXPECT_TRUE(f->ME_DATAINI->isEmptyDate()) << f->ME_DATAINI->dateText().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), f->ME_DATAINI);

    // A2's average cost in the thousands.
    for (uint32_t r = 1; r <= articoli.RecCount(); ++r) {
        // The record is found by its code. The change has to come before F10, because the costs
        // are taken when the list is built, and 1234.5 makes the thousands separator appear in the
        // grid.
        articoli.Go(r);
        if (articoli.GetTrimString("CODICE") == u"A2")
            modifica(articoli, r, {{"COS_MED_PO", 1234.5}});
    }
    // Customer 12/5, chosen in the second case above, is still in the selection. It is the
    // customer of every line, so it removes none.
    press(f->AE_MMCC, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->DBG_LIS->isVisible()) << ultimo().toStdString();
    EXPECT_TRUE(f->TB_EXCEL->isVisible());
    // BIANCHI's two lines; A2 without commission shows none.
    EXPECT_EQ(f->DBG_LIS->currentIndex().row(), 0);
    EXPECT_EQ(f->DBG_LIS->currentIndex().column(), 0);
    QStringList celle;
    // Columns are found by field name, so the check does not depend on their position. The cells
    // are gathered field by field with both rows side by side: 10,00 and an empty cell for PROVV,
    // then 90,0000 and 1.234,5000 for COSTOTOT, the latter being A2's cost plus nothing.
    for (const char *c : {"NUMERO", "PROVV", "PREZZO", "COSTO", "COSTOTOT", "MMCC"})
        for (int r = 0; r < 2; ++r)
            celle << f->DBG_LIS->gridModel()
                         ->index(r, f->DBG_LIS->gridModel()->columnIndex(QString::fromLatin1(c)))
                         .data()
                         .toString()
                         .trimmed();
    EXPECT_EQ(celle.join(u'|'),
              QStringLiteral("1|1|10,00||100,0000|100,0000|80,0000|1.234,5000|90,0000|1.234,5000|12|12"));
    // Nothing changed: the update refused, back on the grid's first column.
    f->DBG_LIS->goToRow(1, 5);
    f->TB_AGGIORNA->click();
    EXPECT_TRUE(ultimo().contains(QStringLiteral("non risulta variata alcuna")));
    EXPECT_EQ(f->DBG_LIS->currentIndex().row(), 1);
    EXPECT_EQ(f->DBG_LIS->currentIndex().column(), 0);
    // "% Provv." takes a number only.
    focusOn(f->DBG_LIS);
    f->DBG_LIS->goToRow(0, 5);
    press(f->DBG_LIS, Qt::Key_Space);
    press(nullptr, Qt::Key_A, Qt::ControlModifier);
    // The letters are dropped and the point becomes the decimal comma, so 1a2.5x is left as 12,5.
    // Select-all beforehand makes the typing replace the old value.
    type(nullptr, QStringLiteral("1a2.5x"));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    // The cast gives null if the focus is not in a line edit, that is if the editor did not open;
    // stopping here avoids using a null pointer below.
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("12,5"));
    press(nullptr, Qt::Key_Escape);
}

// The update waits for the invoices and their lines with the lock window
// naming each; given up, nothing is written and the list stays. A line set
// back to its loaded value is left out. Invoice 1 with every line at 0 %
// takes its header's 5 %: 5 % of 200 + 100 = 15.00, each instalment 15 x
// 183 / 366 = 7.50.
TEST_F(MenuProvvigioniFatturati, UpdateWaitsForTheInvoicesAndFallsBackOnTheHeaderRate)
{
    // The header rate must be on the invoice before the update runs, as it is what the total falls
    // back on. The lines shown still start from their own 10 % and 0 %.
    modifica(fatture, f1, {{"PROVAGE", 5}});
    m->Clic_voce(QStringLiteral("SEAGEMPA"));
    pump();
    TFM_SEAGEMPA *f = FM_SEAGEMPA;
    ASSERT_NE(f, nullptr);
    showActive(f);
    press(f->ED_CODICEINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->DBG_LIS->isVisible()) << ultimo().toStdString();
    ASSERT_EQ(f->PN_INTESTA->text(), QStringLiteral(" 0007 / BIANCHI"));
    // Edits one percentage the way a user would: opens the cell, selects the old value, types over
    // it and confirms. The row counts from 0.
    const auto scrivi = [f](int riga, const QString &valore) {
        focusOn(f->DBG_LIS);
        f->DBG_LIS->goToRow(riga, 5);
        press(f->DBG_LIS, Qt::Key_Space);
        press(nullptr, Qt::Key_A, Qt::ControlModifier);
        type(nullptr, valore);
        press(nullptr, Qt::Key_Return);
        pump();
    };
    // A1 really changes, from 10 to 0. A2 goes from 0 to 3 and back to 0, so it equals its loaded
    // value and the question later speaks of 1 changed line, not 2.
    scrivi(0, QStringLiteral("0"));
    scrivi(1, QStringLiteral("3"));
    scrivi(1, QStringLiteral("0"));
    EXPECT_EQ(righe(f), (QStringList{QStringLiteral("A1 100.0000 80.0000 80.0000 0.00 ALFA SRL"),
                                     QStringLiteral("A2 100.0000 50.0000 50.0000 0.00 ALFA SRL")}));

    struct Caso
    {
        const char *tenuta, *testo;
    };
    for (const Caso &c : {Caso{"FATTURE", "Tabella Fatture"}, Caso{"FATMOV", "Tabella Dettagli Fatture"}}) {
        SCOPED_TRACE(c.tenuta);
        Tabella altra(QString::fromLatin1(c.tenuta));
        apriTabella(altra, altra.Nome());
        // A second handle takes the lock on the whole table, playing another workstation. The
        // form's update then cannot get its own lock and has to show the lock window.
        ASSERT_TRUE(altra.Flock());
        QStringList righe_finestra;
        Ganci_lib().finestra_blocco = [&righe_finestra] {
            return std::make_unique<Finestra_blocco_annotata>(righe_finestra);
        };
        servizi.prompts.answers = {ui::IDYES};
        f->TB_AGGIORNA->click();
        pump();
        // The hook refers to the list of this round, so it is removed before that list is
        // destroyed. Unlocking comes next: otherwise the following round would still be held up by
        // this table and not by its own.
        Ganci_lib().finestra_blocco = nullptr;
        altra.Unlock(0);
        EXPECT_TRUE(righe_finestra.contains(QString::fromLatin1(c.testo))) << righe_finestra.join(u'|').toStdString();
        // The last message is still the question, so neither an end message nor another warning
        // followed the yes. The line keeps its 10 % even in the second round, where the invoices
        // themselves were free.
        EXPECT_TRUE(ultimo().contains(QStringLiteral("risultano variate 1 righe"))) << ultimo().toStdString();
        EXPECT_TRUE(f->DBG_LIS->isVisible());
        fatmov.Refresh();
        fatmov.Go(r_a1);
        EXPECT_EQ(fatmov.GetDouble("PROVV"), 10);
    }

    // The same list is still open with its edits, so the update now goes through without typing
    // anything again.
    servizi.prompts.answers = {ui::IDYES};
    f->TB_AGGIORNA->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nAggiornamento terminato."));
    fatmov.Refresh();
    fatmov.Go(r_a1);
    EXPECT_EQ(fatmov.GetDouble("PROVV"), 0);
    fatture.Refresh();
    fatture.Go(f1);
    // Had the total been summed from the lines, all at 0 %, it would be 0; the 15 shows that the
    // header's rate was used.
    EXPECT_EQ(fatture.GetDouble("TPROV"), 15);
    maturato.Refresh();
    for (uint32_t r = 1; r <= 2; ++r) {
        maturato.Go(r);
        EXPECT_EQ(maturato.GetDouble("T_PROV"), 15);
        EXPECT_EQ(maturato.GetDouble("T_PROVRATA"), 7.5);
    }
}

// The filters by hand. "Costo maggiore del Prezzo ": only ROSSI's A1 (80 + 5
// > 50); "% Provvigione non caricata": only BIANCHI's A2; for ROSSI alone
// nothing is kept and the list still opens, headed by agent 0000. With one
// agent the agent commands stay hidden.
TEST_F(MenuProvvigioniFatturati, FiltersKeepTheirLines)
{
    // One run of the form: position in the filter box, first and last agent name, then the
    // expected heading and rows.
    struct Caso
    {
        int filtro;
        const char *da, *a, *testata;
        QStringList righe;
    };
    const Caso casi[] = {
        {1, "BIANCHI", "ROSSI", " 0009 / ROSSI", {QStringLiteral("A1 50.0000 80.0000 85.0000 10.00 ALFA SRL")}},
        {2, "BIANCHI", "ROSSI", " 0007 / BIANCHI", {QStringLiteral("A2 100.0000 50.0000 50.0000 0.00 ALFA SRL")}},
        {2, "ROSSI", "ROSSI", " 0000 / ", {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testata);
        // The form is closed at the end of each round and opened again from the menu, and the
        // pointer is read again, so no round keeps using the form of the one before.
        m->Clic_voce(QStringLiteral("SEAGEMPA"));
        pump();
        TFM_SEAGEMPA *f = FM_SEAGEMPA;
        ASSERT_NE(f, nullptr);
        showActive(f);
        f->ED_CODICEINI->setText(QString::fromLatin1(c.da));
        f->ED_CODICEFIN->setText(QString::fromLatin1(c.a));
        f->CB_FILTRO->setCurrentIndex(c.filtro);
        press(f->CB_FILTRO, Qt::Key_F10);
        pump();
        ASSERT_TRUE(f->DBG_LIS->isVisible()) << ultimo().toStdString();
        EXPECT_EQ(f->PN_INTESTA->text(), QString::fromLatin1(c.testata));
        EXPECT_EQ(righe(f), c.righe);
        // The first two cases have both agents in the range, but the filter leaves lines of just
        // one. The buttons thus follow the agents that remain in the list, not the range typed.
        for (QWidget *b : std::initializer_list<QWidget *>{f->TB_PREV, f->TB_NEXT, f->TB_CERCA})
            EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
        EXPECT_TRUE(f->TB_AGGIORNA->isVisible());
        f->close();
        pump();
    }
}
