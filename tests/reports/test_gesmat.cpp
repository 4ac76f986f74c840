// The accrued commissions' corrections on the real widgets: the selection
// and its checks, the marks toggled by Enter with their rules, a typed
// payment date, the save into MATURATO (only what changed; an instalment
// changed elsewhere since the selection is left and named), the sorts and
// the print.

#include "reports/agenti/u_gesmat.h"

#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/work_grid.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"
#include "tests/lib/provvigioni/provvigioni_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Shared fixture: the four rows go into MATURATO in call order, and the tests reach them again
// with Go(1) to Go(4). The grid lists them by due date instead, so with every row selected grid
// rows 0, 1, 2, 3 are records 3, 4, 1, 2. Adding or reordering a row here shifts both numberings.
struct Gestione_form : Provvigioni_prova
{
    Tabella maturato;
    QTemporaryDir stampe;
    Gestione_form()
    {
        // The day is pinned so that results don't depend on when the tests run; the destructor
        // hands back an empty date to undo it.
        Imposta_oggi(QDate(2025, 4, 2));
        apriTabella(maturato, QStringLiteral("MATURATO"));
        // 1: bank receipt accrued; 2: bank receipt not accrued; 3: cash paid
        // (agent 2); 4: another customer, accrued.
        rata(1, 10, QDate(2025, 3, 5), 1, QDate(2025, 4, 30), 3, "RIC. BANCARIA", "", "", QDate(2025, 5, 2), 1, 7);
        rata(1, 10, QDate(2025, 3, 5), 2, QDate(2025, 5, 31), 3, "RIC. BANCARIA", "*", "", {}, 1, 7);
        rata(2, 11, QDate(2025, 3, 10), 1, QDate(2025, 3, 10), 1, "CONTANTI", "", "S", QDate(2025, 3, 10), 1, 7);
        rata(1, 12, QDate(2025, 3, 15), 1, QDate(2025, 4, 15), 1, "CONTANTI", "", "", QDate(2025, 4, 15), 1, 8);
    }
    // The body runs before the members are destroyed, so the form is closed while the table and
    // the temporary directory still exist. A test that failed its ASSERT on the form may arrive
    // here with a null pointer, hence the check.
    ~Gestione_form()
    {
        if (FM_GESMAT)
            FM_GESMAT->close();
        pump();
        Imposta_oggi({});
    }
    // The two marks work in opposite ways: "*" in stampare means not yet accrued and empty means
    // accrued, while pagata holds "S" when paid and empty when not. INSOLUTO is not filled in, so
    // each row starts without that mark.
    void rata(int agente, int numero, const QDate &data, int n, const QDate &scadenza, int tipo, const char *desc,
              const char *stampare, const char *pagata, const QDate &incasso, int mmcc, int ssss)
    {
        // The amounts are the same for each row, so the expected 610,25 and 1.220,50 don't tell
        // one row from another; number and instalment do. DATAPAG follows pagata: 31 March 2025
        // for "S", otherwise a null date.
        aggiungi(maturato, {{"AGENTE", agente},
                            {"NUMERO", numero},
                            {"DATA", data},
                            {"CAUSAM", 1},
                            {"MMCC_CLI", mmcc},
                            {"SSSS_CLI", ssss},
                            {"N_RATA", n},
                            {"SCADENZA", scadenza},
                            {"TIPOSCAD", tipo},
                            {"DESCTIPO", QString::fromLatin1(desc)},
                            {"INCASSO", incasso},
                            {"T_FATTURA", 1220.5},
                            {"T_PROV", 50},
                            {"T_MERA", 1000},
                            {"T_RATA", 610.25},
                            {"T_PROVRATA", 25},
                            {"STAMPARE", QString::fromLatin1(stampare)},
                            {"PAGATA", QString::fromLatin1(pagata)},
                            {"DATAPAG", QString::fromLatin1(pagata) == u"S" ? QDate(2025, 3, 31) : QDate()}});
    }
    // Returns the form's global pointer, which can be null if opening failed; the tests check it
    // with ASSERT_NE before going on.
    TFM_GESMAT *apri()
    {
        ui::openForm(FM_GESMAT);
        pump();
        if (FM_GESMAT)
            showActive(FM_GESMAT);
        return FM_GESMAT;
    }
    // Grid columns are named after the grid plus the field, so "NUMERO" on DBG_LIS is looked up as
    // "DBG_LISNUMERO". The display role gives what the user reads, such as "Si" for a stored "S"
    // or "610,25" for 610.25.
    static QString cella(ui::WorkGrid *g, int riga, const char *campo)
    {
        const int c = g->columnByName(g->objectName() + QLatin1String(campo));
        return g->model()->index(riga, c).data(Qt::DisplayRole).toString().trimmed();
    }
    // The cell must be current and the grid focused before the key, because Enter acts on the mark
    // of the current cell.
    static void invio(ui::WorkGrid *g, int riga, const char *campo)
    {
        g->setFocus();
        g->goToRow(riga, g->columnByName(g->objectName() + QLatin1String(campo)));
        press(g, Qt::Key_Return);
        pump();
    }
    // Types a value as a user would: Space opens the cell's editor, the old text is selected so
    // that typing replaces it, and Return confirms. The function returns void because the ASSERT
    // macros need it; a failed one leaves this helper but not the calling test.
    static void digita(ui::WorkGrid *g, int riga, const char *campo, const QString &valore)
    {
        pump();
        g->setFocus();
        g->goToRow(riga, g->columnByName(g->objectName() + QLatin1String(campo)));
        press(g, Qt::Key_Space);
        ASSERT_TRUE(g->editorOpen());
        auto *le = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(le, nullptr);
        le->selectAll();
        type(le, valore);
        press(le, Qt::Key_Return);
        pump(5);
        // A refused date reopens the editor. Escape closes it, so the next step starts from the
        // grid and not from a half-finished edit.
        if (g->editorOpen())
            press(QApplication::focusWidget(), Qt::Key_Escape);
        pump();
    }
    // Gives the rows in grid order as number/instalment, for example "10/2", so one comparison
    // checks both which rows were selected and how they are sorted.
    QStringList numeri(TFM_GESMAT *f)
    {
        QStringList n;
        for (int r = 0; r < f->DBG_LIS->rowCount(); ++r)
            n << cella(f->DBG_LIS, r, "NUMERO") + u'/' + cella(f->DBG_LIS, r, "N_RATA");
        return n;
    }
    // The kind is set on each call, so leaving out the argument goes back to 0, every kind,
    // whatever the previous selection used. The selection page must be showing: after a successful
    // selection the tests press F4 on the grid first.
    void esegui(TFM_GESMAT *f, int tipo = 0)
    {
        f->CB_TIPO->setCurrentIndex(tipo);
        press(f->ME_DATAINI, Qt::Key_F10);
        pump();
    }
};

} // namespace

TEST(FormGestioneMaturato, SelectionKindsChecksAndSorts)
{
    Gestione_form p;
    TFM_GESMAT *f = p.apri();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();
    EXPECT_EQ(QApplication::focusWidget(), f->ME_DATAINI);

    // A start date with an empty end is refused, as a backward number range.
    enterField(f->ME_DATAINI, QStringLiteral("01.03.2025"));
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    EXPECT_EQ(p.servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Selezione date errata."));
    EXPECT_FALSE(f->Risultato());
    // The date is emptied so that the next F10 meets the number check alone and its message can't
    // be hidden by the date one.
    f->ME_DATAINI->setDate({});
    enterField(f->AE_NUMEROINI, QStringLiteral("12"));
    enterField(f->AE_NUMEROFIN, QStringLiteral("11"));
    press(f->AE_NUMEROFIN, Qt::Key_F10);
    pump();
    EXPECT_EQ(p.servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Selezione numero errata."));
    // Both numbers are cleared, or the reversed range 12 to 11 would stop the next selection as
    // well.
    f->AE_NUMEROINI->clear();
    f->AE_NUMEROFIN->clear();

    // Every kind, in due-date order.
    p.esegui(f);
    ASSERT_TRUE(f->Risultato()) << p.servizi.prompts.texts().join(u'|').toStdString();
    // Due dates run 10 March, 15 April, 30 April and 31 May, which puts document 10 last although
    // it was inserted first.
    EXPECT_EQ(p.numeri(f), (QStringList{"11/1", "12/1", "10/1", "10/2"}));
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();
    EXPECT_EQ(p.cella(f->DBG_LIS, 0, "PAGATA"), QStringLiteral("Si"));
    // Record 2 stores "*" and shows "No": the column displays whether the instalment has accrued,
    // not whether the mark is present.
    EXPECT_EQ(p.cella(f->DBG_LIS, 3, "STAMPARE"), QStringLiteral("No"));
    EXPECT_EQ(p.cella(f->DBG_LIS, 2, "T_RATA"), QStringLiteral("610,25"));
    // The marks' colours ($00BBGGRR 9540095 and 13293051), on their own cell only.
    const auto colore = [f](const char *cella, const char *campo, const char *valore) {
        // The colour rule is asked directly, with a lookup that returns the given value for one
        // field and an invalid QVariant for the others. No row of the grid has to be changed to
        // try a mark.
        const QColor c = f->DBG_LIS->cellColor(QString::fromLatin1(cella), [&](const QString &nome) {
            return nome == QLatin1String(campo) ? QVariant(QString::fromLatin1(valore)) : QVariant();
        });
        return c.isValid() ? c.name() : QString();
    };
    // 9540095 is hex 9191FF, that is blue 91, green 91, red FF, so in red-green-blue order it
    // reads #ff9191. In the same way 13293051 is CAD5FB and becomes #fbd5ca.
    EXPECT_EQ(colore("PAGATA", "PAGATA", "S"), QStringLiteral("#ff9191"));
    // The mark is a lower-case "s" here, and it must be coloured as well.
    EXPECT_EQ(colore("INSOLUTO", "INSOLUTO", "s"), QStringLiteral("#ff9191"));
    EXPECT_EQ(colore("STAMPARE", "STAMPARE", "*"), QStringLiteral("#fbd5ca"));
    EXPECT_EQ(colore("PAGATA", "PAGATA", " "), QString());
    EXPECT_EQ(colore("STAMPARE", "STAMPARE", " "), QString());
    EXPECT_EQ(colore("DESCTIPO", "PAGATA", "S"), QString());
    // The panel follows the row: the total with three decimals.
    f->DBG_LIS->goToRow(2, 0);
    pump();
    EXPECT_EQ(f->LB_D_MAGENTE->text(), QStringLiteral("BIANCHI MARCO"));
    EXPECT_EQ(f->LB_D_MCLIENTE->text(), QStringLiteral("ROSSI SPA"));
    EXPECT_EQ(f->LB_D_TOTALE->text(), QStringLiteral("1.220,500"));
    // Sorting by number, by customer.
    f->DBG_LISColumnClick(f->DBG_LIS->columnByName(QStringLiteral("DBG_LISNUMERO")));
    EXPECT_EQ(p.numeri(f), (QStringList{"10/1", "10/2", "11/1", "12/1"}));

    // Each case pairs an index of CB_TIPO with its expected rows. Kind 2 leaves out 11/1, which
    // has accrued but is already paid. The rows are expected in due-date order even though the
    // step before sorted by number, so a new selection must not keep the old sort.
    const struct
    {
        int tipo;
        QStringList righe;
    } casi[] = {
        {1, {"10/2"}},                 // Da Maturare
        {2, {"12/1", "10/1"}},         // Maturate
        {3, {"12/1", "10/1", "10/2"}}, // Maturate e da Maturare
        {4, {"11/1"}},                 // Pagate
    };
    for (const auto &c : casi) {
        press(f->DBG_LIS, Qt::Key_F4);
        pump();
        p.esegui(f, c.tipo);
        ASSERT_TRUE(f->Risultato()) << c.tipo;
        EXPECT_EQ(p.numeri(f), c.righe) << c.tipo;
    }

    // An agent alone walks its own instalments; a customer pair only its own.
    press(f->DBG_LIS, Qt::Key_F4);
    pump();
    f->AE_COD_AGE->setText(QStringLiteral("2"));
    p.esegui(f);
    EXPECT_EQ(p.numeri(f), (QStringList{"11/1"}));
    press(f->DBG_LIS, Qt::Key_F4);
    pump();
    // 12/1 belongs to agent 1, so finding it also shows that the agent 2 entered for the previous
    // selection no longer restricts the result.
    f->AE_MMCC->setText(QStringLiteral("1"));
    f->AE_SSSS->setText(QStringLiteral("8"));
    p.esegui(f);
    EXPECT_EQ(p.numeri(f), (QStringList{"12/1"}));
    // Nothing found.
    press(f->DBG_LIS, Qt::Key_F4);
    pump();
    enterField(f->AE_NUMEROINI, QStringLiteral("500"));
    enterField(f->AE_NUMEROFIN, QStringLiteral("600"));
    p.esegui(f);
    EXPECT_EQ(p.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate"));
    EXPECT_FALSE(f->Risultato());
}

// The steps build on each other: a row must be marked paid before its payment date is accepted,
// and the values typed along the way are the ones looked for in the table after the save.
TEST(FormGestioneMaturato, MarksDatesAndTheSave)
{
    Gestione_form p;
    TFM_GESMAT *f = p.apri();
    ASSERT_NE(f, nullptr);
    p.esegui(f);
    ASSERT_EQ(f->DBG_LIS->rowCount(), 4);
    // Rows by due date: 11/1 (paid cash), 12/1, 10/1 (bank), 10/2 (bank, not accrued).
    p.invio(f->DBG_LIS, 3, "PAGATA"); // not accrued: nothing
    EXPECT_EQ(p.cella(f->DBG_LIS, 3, "PAGATA"), QStringLiteral("No"));
    p.invio(f->DBG_LIS, 0, "INSOLUTO"); // cash: nothing
    EXPECT_EQ(p.cella(f->DBG_LIS, 0, "INSOLUTO"), QString());
    // A paid row keeps its accrued mark.
    const int prima = p.servizi.prompts.calls.size();
    p.invio(f->DBG_LIS, 0, "STAMPARE");
    EXPECT_EQ(p.cella(f->DBG_LIS, 0, "STAMPARE"), QStringLiteral("Si"));
    // The refused toggle must produce exactly one message, besides leaving the mark at "Si".
    ASSERT_EQ(p.servizi.prompts.calls.size(), prima + 1);
    // The payment date only on a paid row.
    p.digita(f->DBG_LIS, 2, "DATAPAG", QStringLiteral("15.04.2025"));
    EXPECT_EQ(p.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nE' possibile inserire la data solo su una\nscadenza PAGATA."));
    // The dots are removed before comparing, so a cell that shows just the separators of a date
    // counts as empty.
    EXPECT_EQ(p.cella(f->DBG_LIS, 2, "DATAPAG").remove(u'.').trimmed(), QString());

    p.invio(f->DBG_LIS, 2, "INSOLUTO");
    EXPECT_EQ(p.cella(f->DBG_LIS, 2, "INSOLUTO"), QStringLiteral("Si"));
    // Marking the bank receipt as unpaid also rewrites its description; the save must carry both
    // fields.
    EXPECT_EQ(p.cella(f->DBG_LIS, 2, "DESCTIPO"), QStringLiteral("Insoluto"));
    p.invio(f->DBG_LIS, 2, "PAGATA");
    EXPECT_EQ(p.cella(f->DBG_LIS, 2, "PAGATA"), QStringLiteral("Si"));
    p.digita(f->DBG_LIS, 2, "DATAPAG", QStringLiteral("15.04.2025"));
    EXPECT_EQ(p.cella(f->DBG_LIS, 2, "DATAPAG"), QStringLiteral("15.04.2025"));
    p.digita(f->DBG_LIS, 2, "INCASSO", QStringLiteral("31.02.2025"));
    EXPECT_EQ(p.servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE !\n\n31.02.2025 non è una data valida"));
    {
        // The refused date puts the editor back on the cell's value.
        const QString prima = p.cella(f->DBG_LIS, 2, "INCASSO");
        // These steps are done by hand because digita() would close the reopened editor before its
        // text could be read.
        f->DBG_LIS->setFocus();
        f->DBG_LIS->goToRow(2, f->DBG_LIS->columnByName(QStringLiteral("DBG_LISINCASSO")));
        press(f->DBG_LIS, Qt::Key_Space);
        auto *le = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(le, nullptr);
        le->selectAll();
        type(le, QStringLiteral("30.02.2025"));
        press(le, Qt::Key_Return);
        pump(5);
        ASSERT_TRUE(f->DBG_LIS->editorOpen());
        // The focused widget is asked for again, since the reopened editor need not be the same
        // object as before the Return.
        auto *di_nuovo = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(di_nuovo, nullptr);
        EXPECT_EQ(di_nuovo->text().remove(u'.').trimmed(), QString(prima).remove(u'.').trimmed());
        press(di_nuovo, Qt::Key_Escape);
        pump();
    }
    p.digita(f->DBG_LIS, 2, "INCASSO", QStringLiteral("03.05.2025"));
    // 10/2 accrued now; 12/1 toggled twice, back to its stored values.
    p.invio(f->DBG_LIS, 3, "STAMPARE");
    EXPECT_EQ(p.cella(f->DBG_LIS, 3, "STAMPARE"), QStringLiteral("Si"));
    p.invio(f->DBG_LIS, 1, "PAGATA");
    p.invio(f->DBG_LIS, 1, "PAGATA");

    // Said No: nothing written, the grid stays.
    p.servizi.prompts.answers = {ui::IDNO};
    press(f->DBG_LIS, Qt::Key_F10);
    pump();
    EXPECT_TRUE(f->Risultato());
    p.servizi.prompts.answers = {Si};
    press(f->DBG_LIS, Qt::Key_F10);
    pump();
    EXPECT_EQ(p.servizi.prompts.texts().last(), QStringLiteral("Aggiornamento effettuato."));
    EXPECT_FALSE(f->Risultato());
    // The fixture's table was opened before the form saved, so it is refreshed before its records
    // are read.
    p.maturato.Refresh();
    p.maturato.Go(1);
    EXPECT_EQ(p.maturato.GetTrimString("INSOLUTO"), QStringLiteral("S"));
    EXPECT_EQ(p.maturato.GetTrimString("DESCTIPO"), QStringLiteral("Insoluto"));
    EXPECT_EQ(p.maturato.GetTrimString("PAGATA"), QStringLiteral("S"));
    EXPECT_EQ(p.maturato.GetDate("DATAPAG"), QDate(2025, 4, 15));
    EXPECT_EQ(p.maturato.GetDate("INCASSO"), QDate(2025, 5, 3));
    p.maturato.Go(2);
    // The "*" of 10/2 is gone, which is how accrual is stored, and its description is unchanged.
    EXPECT_EQ(p.maturato.GetTrimString("STAMPARE"), QString());
    EXPECT_EQ(p.maturato.GetTrimString("DESCTIPO"), QStringLiteral("RIC. BANCARIA"));
    p.maturato.Go(3);
    EXPECT_EQ(p.maturato.GetTrimString("STAMPARE"), QString());
    EXPECT_EQ(p.maturato.GetTrimString("PAGATA"), QStringLiteral("S"));
    p.maturato.Go(4);
    EXPECT_EQ(p.maturato.GetTrimString("PAGATA"), QString());
}

TEST(FormGestioneMaturato, AnInstalmentChangedElsewhereIsLeftAndNamed)
{
    Gestione_form p;
    TFM_GESMAT *f = p.apri();
    ASSERT_NE(f, nullptr);
    p.esegui(f);
    ASSERT_EQ(f->DBG_LIS->rowCount(), 4);
    p.invio(f->DBG_LIS, 3, "STAMPARE"); // 10/2 accrued here
    p.invio(f->DBG_LIS, 1, "PAGATA");   // 12/1 paid here
    // Another workstation pays 10/2 meanwhile.
    {
        // A second handle on the same table stands in for the other workstation. Its change is
        // committed after the form's selection and before the save, which is what creates the
        // conflict.
        Tabella altra{QStringLiteral("MATURATO")};
        apriTabella(altra, QStringLiteral("MATURATO"));
        altra.Go(2);
        altra.ReplaceString("STAMPARE", QString());
        altra.ReplaceString("PAGATA", QStringLiteral("S"));
        altra.Commit();
    }
    p.servizi.prompts.answers = {Si};
    f->TB_MODIFICAClick();
    const QStringList t = p.servizi.prompts.texts();
    // The conflict message is expected just before the closing one, so two texts are needed for
    // the index below to be valid.
    ASSERT_GE(t.size(), 2);
    EXPECT_TRUE(t[t.size() - 2].contains(QStringLiteral("Documento n° 10 del 05.03.2025 rata 2")))
        << t[t.size() - 2].toStdString();
    EXPECT_EQ(t.last(), QStringLiteral("Aggiornamento effettuato."));
    p.maturato.Refresh();
    p.maturato.Go(2);
    EXPECT_EQ(p.maturato.GetTrimString("PAGATA"), QStringLiteral("S")); // the other's change stays
    // The conflict on 10/2 doesn't stop the save: 12/1, record 4, is still written.
    p.maturato.Go(4);
    EXPECT_EQ(p.maturato.GetTrimString("PAGATA"), QStringLiteral("S"));

    // Nothing changed: said so.
    p.esegui(f);
    p.servizi.prompts.answers = {Si};
    f->TB_MODIFICAClick();
    EXPECT_EQ(p.servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Nessun dato modificato"));
}

TEST(FormGestioneMaturato, ThePrintOfTheSelection)
{
    Gestione_form p;
    TFM_GESMAT *f = p.apri();
    ASSERT_NE(f, nullptr);
    f->AE_COD_AGE->setText(QStringLiteral("1"));
    f->LB_D_COD_AGE->setText(QStringLiteral("BIANCHI MARCO"));
    // Both ends of the due-date range count: 10/1 falls due on 30 April itself and is expected in
    // the list.
    enterField(f->ME_DATASCAINI, QStringLiteral("01.04.2025"));
    enterField(f->ME_DATASCAFIN, QStringLiteral("30.04.2025"));
    p.esegui(f, 2);
    ASSERT_EQ(p.numeri(f), (QStringList{"12/1", "10/1"}));
    Stampe_pdf pdf(p.stampe.path());
    ASSERT_TRUE(f->TB_STAMPAClick()) << p.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(pdf.testi.size(), 1);
    // simplified() turns each run of spaces and line breaks into one space, so the phrases match
    // however the PDF text was broken up.
    const QString t = pdf.testi[0].simplified();
    EXPECT_TRUE(t.contains(QStringLiteral("LISTA GESTIONE MATURATO"))) << t.toStdString();
    // No document dates were entered, so the heading gives the full period, while the due dates
    // show their own range.
    EXPECT_TRUE(t.contains(QStringLiteral("Periodo completo")));
    EXPECT_TRUE(t.contains(QStringLiteral("Scadenze dal 01.04.2025 al 30.04.2025")));
    EXPECT_TRUE(t.contains(QStringLiteral("Agente : BIANCHI MARCO - Tipo prelevamento scadenze : Maturate")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("610,25")));
    // The print shows the invoice total with two decimals, unlike the three of the panel on the
    // form.
    EXPECT_TRUE(t.contains(QStringLiteral("1.220,50")));
    EXPECT_EQ(f->DBG_LIS->rowCount(), 2); // the grid is back
}
