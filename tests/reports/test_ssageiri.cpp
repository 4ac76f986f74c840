// The agents' instalments to collect on the real widgets: direct
// remittances not yet accrued nor paid to the agent in a range of due
// dates (a start without an end accepted), the unpaid items, and the print.

#include "reports/agenti/u_ssageiri.h"

#include "platform/ui/grid.h"
#include "selezioni/intervallo_nominativi.h"
#include "selezioni/lista_selezione.h"

#include "lib/archivi/sessione.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"
#include "tests/lib/provvigioni/provvigioni_fixture.h"

#include <QComboBox>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

// Checks the list and the print of the agents' instalments to collect, from rows written straight
// into MATURATO. Each test that opens the form first fills the tables and points Area_modelli to
// an empty directory, then opens FM_SSAGEIRI and works it by keys: F10 lists the rows, read
// through Righe() and the grid, while F9 prints them, read through Stampe_pdf. One test needs no
// form and looks only at the text of the built-in layout. The rows share one invoice date and
// customer, so that what differs between them decides the outcome.
TEST(FormInsolutiRimesse, InstalmentsToCollect)
{
    Provvigioni_prova p;
    QTemporaryDir stampe, modelli;
    Sessione_corrente().Area_modelli = modelli.path();
    Tabella maturato;
    apriTabella(maturato, QStringLiteral("MATURATO"));
    // Adds one instalment of agent 1, varying only the fields that the selections look at and the
    // amount. The commission share is a twentieth of the amount, so 610 gives 30,50.
    auto rata = [&maturato](int numero, const QDate &scadenza, int tipo, const char *stampare, const char *pagata,
                            const char *insoluto, double importo) {
        aggiungi(maturato, {{"AGENTE", 1},
                            {"NUMERO", numero},
                            {"DATA", QDate(2025, 3, 1)},
                            {"MMCC_CLI", 1},
                            {"SSSS_CLI", 7},
                            {"SCADENZA", scadenza},
                            {"TIPOSCAD", tipo},
                            {"T_RATA", importo},
                            {"T_PROVRATA", importo / 20},
                            {"T_FATTURA", 1220},
                            {"T_PROV", 50},
                            {"STAMPARE", QString::fromLatin1(stampare)},
                            {"PAGATA", QString::fromLatin1(pagata)},
                            {"INSOLUTO", QString::fromLatin1(insoluto)}});
    };
    // Each row after this one differs from it in a single reason for being left out of the
    // remittances, so a wrong count points to one condition. The amounts are all different too,
    // which lets the print be checked by amount alone.
    rata(10, QDate(2025, 4, 30), 2, "*", "", "", 610);  // remittance to collect
    rata(11, QDate(2025, 2, 28), 2, "*", "", "", 300);  // before the start
    rata(12, QDate(2025, 5, 31), 2, "", "", "", 200);   // collected (accrued)
    rata(13, QDate(2025, 5, 31), 3, "*", "", "S", 150); // an unpaid bank receipt
    rata(14, QDate(2025, 6, 30), 2, "*", "S", "", 100); // paid to the agent
    ui::openForm(FM_SSAGEIRI);
    pump();
    TFM_SSAGEIRI *f = FM_SSAGEIRI;
    ASSERT_NE(f, nullptr);
    showActive(f);
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();
    enterField(f->ME_DATASCAINI, QStringLiteral("01.03.2025"));
    press(f->ME_DATASCAINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << p.servizi.prompts.texts().join(u'|').toStdString();
    // Of the five rows only number 10 passes: 11 falls due on 28.02, before 01.03, 12 has no
    // asterisk in STAMPARE, 13 is of kind 3 and 14 has PAGATA at "S".
    ASSERT_EQ(f->Righe().recordCount(), 1);
    EXPECT_EQ(f->Righe().valueAt(0, f->Righe().columnIndex("NUMERO")).r, 10);
    // The due dates' band names the kind listed.
    ASSERT_FALSE(f->Lista()->griglia->bands().empty());
    EXPECT_EQ(f->Lista()->griglia->bands().front().caption, QStringLiteral("RIMESSE DIRETTE"));
    EXPECT_EQ(SqlRowSet::textOf(f->Righe().valueAt(0, f->Righe().columnIndex("RAG_SOC"))), QStringLiteral("ROSSI SPA"));

    press(f->Lista()->griglia, Qt::Key_F4);
    // Index 1 passes from the remittances to the unpaid items, where only number 13 qualifies,
    // having INSOLUTO at "S".
    f->CB_SCADENZE->setCurrentIndex(1);
    Stampe_pdf pdf(stampe.path());
    // F9 prints from the selections without an F10 before it, and no list result is expected
    // afterwards.
    press(f->Agenti->ED_CODICEINI, Qt::Key_F9);
    pump();
    ASSERT_EQ(pdf.testi.size(), 1) << p.servizi.prompts.texts().join(u'|').toStdString();
    const QString t = pdf.testi[0].simplified();
    EXPECT_TRUE(t.contains(QStringLiteral("INSOLUTI DA INCASSARE"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("150,00")));
    // 610,00 is the remittance listed earlier: finding it here would mean that the print had kept
    // the former kind.
    EXPECT_FALSE(t.contains(QStringLiteral("610,00")));
    EXPECT_FALSE(f->Risultato());
}

// The built-in layout: the customer's code beside the name, each agent on
// a page of its own closed by the sums of the instalments and of their
// commission, no grand total.
TEST(FormInsolutiRimesse, BuiltInLayoutByAgent)
{
    // The layout is searched as plain text, so renaming a field or a total in it, or writing its
    // attributes in another way, fails here even if the print looks the same.
    const QString x = QString::fromUtf8(TFM_SSAGEIRI::Layout_interno());
    EXPECT_TRUE(x.contains(QStringLiteral("field=\"MMCC_CLI\""))) << x.toStdString();
    EXPECT_TRUE(x.contains(QStringLiteral("field=\"SSSS_CLI\"")));
    EXPECT_TRUE(x.contains(QStringLiteral("newPage=\"1\"")));
    EXPECT_TRUE(x.contains(QStringLiteral("name=\"DBC_GRUPPO_T_RATA\"")));
    EXPECT_TRUE(x.contains(QStringLiteral("name=\"DBC_GRUPPO_T_PROVRATA\"")));
    EXPECT_FALSE(x.contains(QStringLiteral("kind=\"summary\"")));
}

namespace {

// Two instalments to collect of agents 1 and 2, both due on 30.04.2025.
void rimesse(Tabella &maturato)
{
    // Agent 1 gets number 11 with 100,00 and a commission of 5,00, agent 2 number 12 with 200,00
    // and 10,00. The different amounts tell the two agents' totals apart. PAGATA and INSOLUTO are
    // not set, as for an instalment neither paid to the agent nor unpaid.
    for (int agente : {1, 2})
        aggiungi(maturato, {{"AGENTE", agente},
                            {"NUMERO", 10 + agente},
                            {"DATA", QDate(2025, 3, 1)},
                            {"MMCC_CLI", 1},
                            {"SSSS_CLI", 7},
                            {"SCADENZA", QDate(2025, 4, 30)},
                            {"TIPOSCAD", 2},
                            {"T_RATA", 100.0 * agente},
                            {"T_PROVRATA", 5.0 * agente},
                            {"T_FATTURA", 1220},
                            {"T_PROV", 50},
                            {"STAMPARE", QStringLiteral("*")}});
}

} // namespace

// The previous year's work area is looked up at the run: a broken entry is
// told, and this year's instalments are listed all the same.
TEST(FormInsolutiRimesse, PreviousYearAreaWarnedAtTheRun)
{
    Provvigioni_prova p;
    QTemporaryDir modelli;
    Sessione_corrente().Area_modelli = modelli.path();
    Tabella maturato, areedit;
    apriTabella(maturato, QStringLiteral("MATURATO"));
    apriTabella(areedit, QStringLiteral("AREEDIT"));
    rimesse(maturato);
    // The year is taken from the session, not written as a number, so the entry altered is the one
    // before the working year whatever that is.
    for (areedit.GoTop(); !areedit.Eof(); areedit.Skip(1))
        if (areedit.GetInteger("ANNO") == Sessione_corrente().Anno_lavoro - 1) {
            areedit.ReplaceString("AREA", QStringLiteral("MANCANTE"));
            areedit.Commit();
        }
    // The change is committed and the table closed before the form is opened, so the form finds
    // the altered entry when it looks the area up.
    areedit.Close();
    ui::openForm(FM_SSAGEIRI);
    pump();
    TFM_SSAGEIRI *f = FM_SSAGEIRI;
    ASSERT_NE(f, nullptr);
    showActive(f);
    press(f->Agenti->ED_CODICEINI, Qt::Key_F10);
    pump();
    const QStringList testi = p.servizi.prompts.texts();
    // The texts cover both the opening and the run, so a warning given at each of them would make
    // two.
    ASSERT_EQ(testi.size(), 1) << testi.join(u'|').toStdString();
    // Only the start of the message is compared; what follows the sentence on the missing area is
    // left free.
    EXPECT_TRUE(testi[0].startsWith(QStringLiteral("ATTENZIONE !\n\nAREE DI LAVORO DELLA DITTA\n\nAnno : ") +
                                    QString::number(Sessione_corrente().Anno_lavoro - 1) +
                                    QStringLiteral("\nArea : MANCANTE\n\nL'Area non esiste nella cartella archivi")))
        << testi[0].toStdString();
    ASSERT_TRUE(f->Risultato());
    EXPECT_EQ(f->Righe().recordCount(), 2);
    f->close();
    pump();
}

// Two agents of one name print as two agents, each on its page with its
// own total.
TEST(FormInsolutiRimesse, AgentsOfOneNamePrintApart)
{
    Provvigioni_prova p;
    QTemporaryDir stampe, modelli;
    Sessione_corrente().Area_modelli = modelli.path();
    Tabella maturato;
    apriTabella(maturato, QStringLiteral("MATURATO"));
    rimesse(maturato);
    // Only the name is made equal: the codes stay 1 and 2, and they alone keep the agents apart.
    p.agenti.Go(2);
    p.agenti.ReplaceString("NOMINATIVO", QStringLiteral("BIANCHI MARCO"));
    p.agenti.Commit();
    ui::openForm(FM_SSAGEIRI);
    pump();
    TFM_SSAGEIRI *f = FM_SSAGEIRI;
    ASSERT_NE(f, nullptr);
    showActive(f);
    Stampe_pdf pdf(stampe.path());
    press(f->Agenti->ED_CODICEINI, Qt::Key_F9);
    pump();
    ASSERT_EQ(pdf.testi.size(), 1) << p.servizi.prompts.texts().join(u'|').toStdString();
    const QString t = pdf.testi[0].simplified();
    // Grouping by name would give a single total of 300,00 and 15,00, and both checks would fail.
    EXPECT_TRUE(t.contains(QStringLiteral("Totale 100,00 5,00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Totale 200,00 10,00")));
    f->close();
    pump();
}

// The footers sum in "#,0.00": an instalment without commission share
// leaves "0,00" under "Importo Provv.".
TEST(FormInsolutiRimesse, FootersShowAZeroSum)
{
    Provvigioni_prova p;
    QTemporaryDir modelli;
    Sessione_corrente().Area_modelli = modelli.path();
    Tabella maturato;
    apriTabella(maturato, QStringLiteral("MATURATO"));
    // A single row makes each footer equal to its own amount. The commission share is written as
    // 0, the case under test, beside an instalment that is not zero.
    aggiungi(maturato, {{"AGENTE", 1},
                        {"NUMERO", 10},
                        {"DATA", QDate(2025, 3, 1)},
                        {"MMCC_CLI", 1},
                        {"SSSS_CLI", 7},
                        {"SCADENZA", QDate(2025, 4, 30)},
                        {"TIPOSCAD", 2},
                        {"T_RATA", 610},
                        {"T_PROVRATA", 0},
                        {"STAMPARE", QStringLiteral("*")}});
    ui::openForm(FM_SSAGEIRI);
    pump();
    TFM_SSAGEIRI *f = FM_SSAGEIRI;
    ASSERT_NE(f, nullptr);
    showActive(f);
    // No due date is typed, so the period does not limit the list and the instalment of 30.04.2025
    // is included.
    press(f->Agenti->ED_CODICEINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << p.servizi.prompts.texts().join(u'|').toStdString();
    const ui::DataGrid *g = f->Lista()->griglia;
    // The 610,00 shows that the footers have been summed, so the 0,00 checked next is a real sum.
    // The text is trimmed because only the figure matters, not the blanks around it.
    EXPECT_EQ(g->footerText(g->columnByName(QStringLiteral("DBG_LIST_RATA"))).trimmed(), QStringLiteral("610,00"));
    EXPECT_EQ(g->footerText(g->columnByName(QStringLiteral("DBG_LIST_PROVRATA"))).trimmed(), QStringLiteral("0,00"));
    f->close();
    pump();
}
