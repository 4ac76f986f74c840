// The accrued commissions list on the real widgets: the agents' totals and
// the complete print, and the payment mode: marks of an agent and of one
// instalment with their running totals, the selection confirmed and the
// payment written into MATURATO.

#include "reports/agenti/u_ssagemat.h"

#include "selezioni/intervallo_nominativi.h"

#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "lib/ganci.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/work_grid.h"
#include "support/griglie_prova.h"
#include "support/smtp_raccolta.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"
#include "tests/lib/provvigioni/provvigioni_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

using namespace vorn;
using namespace vorn::test;

namespace {

// A command of the form's tool bar is shown (its action, whatever room the
// bar has).
bool comandoVisibile(QToolButton *b)
{
    // The button's own isVisible() would be false when the bar is too narrow and moves it into the
    // overflow menu, so its action is asked instead. The bar is the button's parent once it has
    // been added there.
    auto *barra = qobject_cast<QToolBar *>(b->parentWidget());
    // A button that sits outside a tool bar has no action to look up, so its own state decides.
    if (!barra)
        return b->isVisible();
    for (QAction *a : barra->actions())
        if (barra->widgetForAction(a) == b)
            return a->isVisible();
    // A child of the bar that belongs to none of its actions counts as not shown.
    return false;
}

// Each test builds one of these first. The constructor points the session at the source's models,
// fixes the day and writes four instalments of agent 1 as records 1 to 4: 10/1, 10/2, 11/1 and
// 12/1. The tests rely on that order when they read records by number. Records have to be added
// before the run that should list them.
struct Maturato_form : Provvigioni_prova
{
    // The fixture's own handle on MATURATO. It fills the table before the form opens and reads it
    // back after a payment.
    Tabella maturato;
    // Folder for the printed PDFs, deleted together with the fixture.
    QTemporaryDir stampe;
    // The session outlives the fixture, so the models folder found at the start is kept here and
    // put back by the destructor.
    QString modelli_prima;
    Maturato_form()
    {
        modelli_prima = Sessione_corrente().Area_modelli;
        Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
        // With the day fixed, results do not depend on when the tests run. It is also the day
        // typed as payment date in the payment tests.
        Imposta_oggi(QDate(2025, 4, 2));
        apriTabella(maturato, QStringLiteral("MATURATO"));
        // Both instalments of invoice 10 repeat the document's totals (1.220,00, 50,00, 1.000,00)
        // beside their own 610,00 and 25,00. Adding up the rows would count the invoice twice,
        // which is what the expected totals check.
        rata(10, QDate(2025, 3, 5), 1, 1220, 50, 1000, 610, 25, "", "", QDate(2025, 3, 20));
        rata(10, QDate(2025, 3, 5), 2, 1220, 50, 1000, 610, 25, "", "", QDate(2025, 3, 25));
        // The credit note has negative amounts throughout, so marking it lowers the totals and
        // taking the mark off raises them.
        rata(11, QDate(2025, 3, 10), 1, -244, -10, -200, -244, -10, "", "", QDate(2025, 3, 10));
        // An asterisk in STAMPARE and no collection date make this the one instalment still to
        // accrue.
        rata(12, QDate(2025, 3, 15), 1, 366, 12, 300, 366, 12, "*", "", {});
    }
    // The form goes first, while the table and the session's folders it works with still exist.
    // The day and the models folder are shared state and are put back after that, so the next test
    // starts from the usual values.
    ~Maturato_form()
    {
        // A test that stopped before the form was opened has nothing to close.
        if (FM_SSAGEMAT)
            FM_SSAGEMAT->close();
        pump();
        Imposta_oggi({});
        Sessione_corrente().Area_modelli = modelli_prima;
    }
    // Adds one instalment of agent 1, always for the same customer. The values fattura, prov and
    // mera belong to the whole document and are repeated on each of its rows, while importo and
    // quota are the instalment's own share. The due date is 30 days after the document's, so
    // 05.03.2025 gives 04.04.2025. An empty incasso stores no collection date.
    void rata(int numero, const QDate &data, int n, double fattura, double prov, double mera, double importo,
              double quota, const char *stampare, const char *pagata, const QDate &incasso)
    {
        aggiungi(maturato, {{"AGENTE", 1},
                            {"NUMERO", numero},
                            {"DATA", data},
                            {"CAUSAM", 1},
                            {"MMCC_CLI", 1},
                            {"SSSS_CLI", 7},
                            {"N_RATA", n},
                            {"SCADENZA", data.addDays(30)},
                            {"TIPOSCAD", 2},
                            {"DESCTIPO", QStringLiteral("RIMESSA DIRETTA")},
                            {"INCASSO", incasso},
                            {"T_FATTURA", fattura},
                            {"T_PROV", prov},
                            {"T_MERA", mera},
                            {"T_RATA", importo},
                            {"T_PROVRATA", quota},
                            {"STAMPARE", QString::fromLatin1(stampare)},
                            {"PAGATA", QString::fromLatin1(pagata)}});
    }
    // VERDI's invoice 20 of 20.03.2025: 610,00, 30,00 on 500,00 in one
    // instalment, collected on 20.04.2025 (accrued) or not yet.
    void rata_verdi(bool incassata)
    {
        // INCASSO and STAMPARE are set as opposites: collected means a date and no asterisk, not
        // collected means an asterisk and no date. After the constructor's four rows this is
        // record 5, the only one of agent 2.
        aggiungi(maturato, {{"AGENTE", 2},
                            {"NUMERO", 20},
                            {"DATA", QDate(2025, 3, 20)},
                            {"CAUSAM", 1},
                            {"MMCC_CLI", 1},
                            {"SSSS_CLI", 7},
                            {"N_RATA", 1},
                            {"SCADENZA", QDate(2025, 4, 20)},
                            {"TIPOSCAD", 2},
                            {"T_FATTURA", 610},
                            {"T_PROV", 30},
                            {"T_MERA", 500},
                            {"T_RATA", 610},
                            {"T_PROVRATA", 30},
                            {"INCASSO", incassata ? QDate(2025, 4, 20) : QDate()},
                            {"STAMPARE", incassata ? QString() : QStringLiteral("*")}});
    }
    // The form is reached through its global pointer, which stays null if it could not be opened.
    // Callers therefore assert on the result before they use it.
    TFM_SSAGEMAT *apri()
    {
        ui::openForm(FM_SSAGEMAT);
        pump();
        if (FM_SSAGEMAT)
            showActive(FM_SSAGEMAT);
        return FM_SSAGEMAT;
    }
    // A grid's columns are named after the grid plus the field, so "TFAT" in DBG_AGE is looked up
    // as DBG_AGETFAT. The result is the text as displayed, with Italian separators, and the row is
    // the one in view, which in a grouped grid follows the groups.
    static QString cella(ui::WorkGrid *g, int riga, const char *campo)
    {
        const int c = g->columnByName(g->objectName() + QLatin1String(campo));
        return g->viewIndex(riga, c).data(Qt::DisplayRole).toString().trimmed();
    }
    // A run (F10), then the mailing confirmed.
    void invia(TFM_SSAGEMAT *f)
    {
        press(f->Agenti->ED_CODICEINI, Qt::Key_F10);
        pump();
        // A failed ASSERT leaves only this helper, not the test that called it. The callers then
        // notice the failure through their own checks on what was mailed.
        ASSERT_TRUE(f->Risultato()) << servizi.prompts.texts().join(u'|').toStdString();
        // The answer is prepared after the run and just before the click that asks for it.
        servizi.prompts.answers = {Si};
        f->TB_EMAILClick();
    }
    // Toggles a mark by keyboard: the cell becomes the current one, then Return acts on it. The
    // field name is completed with the grid's name, as in cella().
    static void clic(ui::WorkGrid *g, int riga, const char *campo)
    {
        g->setFocus();
        g->goToRow(riga, g->columnByName(g->objectName() + QLatin1String(campo)));
        press(g, Qt::Key_Return);
        pump();
    }
};

} // namespace

TEST(FormMaturato, AgentTotalsAndTheCompletePrint)
{
    // The run uses the form's initial choices, with no date window and the first list kind, so it
    // covers all four instalments of the only agent with rows.
    Maturato_form p;
    TFM_SSAGEMAT *f = p.apri();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();
    // The payment date belongs to the payment mode and is locked under the first list kind.
    EXPECT_FALSE(f->ME_DATAPAG->isEnabled());
    press(f->Agenti->ED_CODICEINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << p.servizi.prompts.texts().join(u'|').toStdString();
    // Documents 10, 11, 12 once each: 1.220,00 - 244,00 + 366,00.
    EXPECT_EQ(p.cella(f->DBG_AGE, 0, "TFAT"), QStringLiteral("1.342,00"));
    // Commissions also count once per document: 50,00 - 10,00 + 12,00 = 52,00.
    EXPECT_EQ(p.cella(f->DBG_AGE, 0, "TPRO"), QStringLiteral("52,00"));
    // The accrued part goes by instalment instead: 25,00 + 25,00 - 10,00 = 40,00. The 12,00 of
    // invoice 12 is still to accrue and lands in TDMA.
    EXPECT_EQ(p.cella(f->DBG_AGE, 0, "TMAT"), QStringLiteral("40,00"));
    EXPECT_EQ(p.cella(f->DBG_AGE, 0, "TDMA"), QStringLiteral("12,00"));
    // The agents' footers: the sums of their rows.
    ui::WorkGrid *a = f->DBG_AGE;
    auto piede = [a](const char *campo) {
        return a->footerText(a->columnByName(QStringLiteral("DBG_AGE") + QLatin1String(campo))).trimmed();
    };
    EXPECT_EQ(piede("TFAT"), QStringLiteral("1.342,00"));
    EXPECT_EQ(piede("TPRO"), QStringLiteral("52,00"));
    EXPECT_EQ(piede("TMAT"), QStringLiteral("40,00"));
    EXPECT_EQ(piede("TDMA"), QStringLiteral("12,00"));
    EXPECT_EQ(f->DBG_LIS->rowCount(), 4);
    // The collector has to exist before the print command, since it receives the text of what is
    // printed from then on.
    Stampe_pdf pdf(p.stampe.path());
    ASSERT_TRUE(f->TB_PRINTClick()) << p.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(pdf.testi.size(), 1);
    // Runs of blanks and line breaks become single spaces, so the page's layout cannot split the
    // phrases searched for.
    const QString t = pdf.testi[0].simplified();
    EXPECT_TRUE(t.contains(QStringLiteral("MATURATO PROVVIGIONI AGENTE"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Periodo elaborato : COMPLETO")));
    EXPECT_TRUE(t.contains(QStringLiteral("ROSSI SPA")));
    EXPECT_EQ(f->DBG_LIS->rowCount(), 4); // the detail is back
}

// The detail of the focused agent with its footer sums, or of every agent
// with their names.
TEST(FormMaturato, DetailOfOneAgentOrOfAll)
{
    Maturato_form p;
    // VERDI's instalment is accrued here, so it adds 30,00 to IMPMAT and nothing to IMPDMA in the
    // complete detail.
    p.rata_verdi(true);
    TFM_SSAGEMAT *f = p.apri();
    ASSERT_NE(f, nullptr);
    press(f->Agenti->ED_CODICEINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato());
    ui::WorkGrid *l = f->DBG_LIS;
    auto piede = [l](const char *campo) {
        return l->footerText(l->columnByName(QStringLiteral("DBG_LIS") + QLatin1String(campo))).trimmed();
    };
    const int nome = l->columnByName(QStringLiteral("DBG_LISNOMINATIVO"));
    // BIANCHI: 25,00 + 25,00 - 10,00 accrued, 12,00 to accrue.
    EXPECT_EQ(l->rowCount(), 4);
    EXPECT_EQ(piede("IMPMAT"), QStringLiteral("40,00"));
    EXPECT_EQ(piede("IMPDMA"), QStringLiteral("12,00"));
    // With a single agent on show the name would be the same on each row, so its column appears
    // only in the complete detail.
    EXPECT_TRUE(l->isColumnHidden(nome));
    f->TB_TIPOVISClick();
    // The button names the view that the next click brings, not the one on show.
    EXPECT_EQ(f->TB_TIPOVIS->text(), QStringLiteral(" dettaglio"));
    // BIANCHI's four rows and VERDI's one.
    EXPECT_EQ(l->rowCount(), 5);
    EXPECT_FALSE(l->isColumnHidden(nome));
    // 40,00 of BIANCHI plus 30,00 of VERDI: the footer follows the rows listed, not the focused
    // agent.
    EXPECT_EQ(piede("IMPMAT"), QStringLiteral("70,00"));
    f->TB_TIPOVISClick();
    EXPECT_EQ(f->TB_TIPOVIS->text(), QStringLiteral(" dettaglio completo"));
    EXPECT_EQ(l->rowCount(), 4);
}

// The complete list in its first order groups the instalments by kind in
// alphabetical order, under each agent in the complete detail; the order by
// date and number shows them plain.
TEST(FormMaturato, InstalmentsGroupedByKind)
{
    Maturato_form p;
    // Not collected, so VERDI has only the kind still to accrue. This shows that a kind without
    // rows gets no group.
    p.rata_verdi(false);
    TFM_SSAGEMAT *f = p.apri();
    ASSERT_NE(f, nullptr);
    // Grouping depends on the first order, so the test makes sure that it is the form's initial
    // choice.
    ASSERT_EQ(f->CB_ORDINE->currentIndex(), 0);
    press(f->Agenti->ED_CODICEINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato());
    ui::WorkGrid *l = f->DBG_LIS;
    // BIANCHI: 12/1 not accrued; 10/1, 10/2 and the credit note 11/1 accrued.
    ASSERT_TRUE(l->grouped());
    EXPECT_EQ(gruppiGriglia(l), (QStringList{QStringLiteral("Tipo Provvigione : DA MATURARE (1)"),
                                             QStringLiteral("Tipo Provvigione : MATURATE (3)")}));
    // The groups change the order of the rows: 12/1 is the last record but comes first in view,
    // because DA MATURARE sorts before MATURATE.
    EXPECT_EQ(p.cella(l, 0, "NUMERO"), QStringLiteral("12"));
    f->TB_TIPOVISClick();
    // The number in brackets counts direct children. BIANCHI has 2 kinds, although 4 instalments
    // lie below them, and VERDI has 1.
    EXPECT_EQ(gruppiGriglia(l), (QStringList{QStringLiteral("Nominativo : BIANCHI MARCO (2)"),
                                             QStringLiteral("Nominativo : VERDI LUCA (1)")}));
    // The second level is read from the group model itself, where index(1, 0) is the second agent,
    // VERDI.
    auto *m = dynamic_cast<ui::GroupModel *>(l->model());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(gruppiGriglia(l, m->index(1, 0)), QStringList{QStringLiteral("Tipo Provvigione : DA MATURARE (1)")});
    // Collapsed with the tree's own keys, the footer keeps every row.
    l->collapseAll();
    EXPECT_FALSE(l->isExpanded(m->index(0, 0)));
    // 12,00 of BIANCHI plus 30,00 of VERDI, still summed while their rows are folded away.
    EXPECT_EQ(l->footerText(l->columnByName(QStringLiteral("DBG_LISIMPDMA"))).trimmed(), QStringLiteral("42,00"));
    // Back to one agent's detail, so the last count below covers BIANCHI's rows alone.
    f->TB_TIPOVISClick();
    // Clearing the run also takes the grouping off the grid. The order is changed only after this,
    // and the new run picks it up.
    f->Azzera_variabili();
    ASSERT_FALSE(f->Risultato());
    EXPECT_FALSE(l->grouped());
    f->CB_ORDINE->setCurrentIndex(1);
    press(f->Agenti->ED_CODICEINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato());
    EXPECT_FALSE(l->grouped());
    // The model's top level now holds the instalments themselves. While grouped it would hold the
    // groups, 2 in this detail.
    EXPECT_EQ(l->model()->rowCount(), 4);
}

TEST(FormMaturato, PaymentModeMarksConfirmsAndPays)
{
    Maturato_form p;
    TFM_SSAGEMAT *f = p.apri();
    ASSERT_NE(f, nullptr);
    // The second list kind is the payment mode. Its change handler is called before the date is
    // typed, because ME_DATAPAG is locked under the first kind.
    f->CB_TIPOLISTA->setCurrentIndex(1);
    f->CB_TIPOLISTAChange();
    enterField(f->ME_DATAPAG, QStringLiteral("02.04.2025"));
    press(f->ME_DATAPAG, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << p.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_TRUE(f->Pagamento());
    EXPECT_EQ(p.cella(f->DBG_AGE, 0, "TMAT"), QString()); // 0 until marked
    // Only accrued instalments can be paid: 10/1, 10/2 and 11/1 are listed and 12/1 is left out.
    ASSERT_EQ(f->DBG_LIS->rowCount(), 3);
    // The whole agent: 25,00 + 25,00 - 10,00; documents 10 and 11 once.
    p.clic(f->DBG_AGE, 0, "SELPAG");
    EXPECT_DOUBLE_EQ(f->Totale_maturato_selezionato(), 40);
    // Invoice 10 once, less the credit note: 1.220,00 - 244,00 = 976,00. Counted per instalment it
    // would be 2.196,00.
    EXPECT_DOUBLE_EQ(f->Totale_documenti_selezionati(), 976);
    // The documents' commissions, 50,00 - 10,00. They equal the accrued 40,00 only because invoice
    // 10 is marked with both its instalments; the next steps pull the two apart.
    EXPECT_DOUBLE_EQ(f->Totale_provvigioni_selezionate(), 40);
    EXPECT_EQ(p.cella(f->DBG_AGE, 0, "TMAT"), QStringLiteral("40,00"));
    // One of the two instalments of invoice 10 off: the document stays.
    p.clic(f->DBG_LIS, 0, "SELDET");
    // 40,00 less the 25,00 of instalment 10/1.
    EXPECT_DOUBLE_EQ(f->Totale_maturato_selezionato(), 15);
    // Instalment 10/2 is still marked, so invoice 10 keeps counting in full. A document leaves the
    // total only with its last marked instalment.
    EXPECT_DOUBLE_EQ(f->Totale_documenti_selezionati(), 976);
    // The credit note off: its document goes.
    p.clic(f->DBG_LIS, 2, "SELDET");
    // Removing a negative share raises the total: 15,00 + 10,00 = 25,00. In the same way the
    // documents go from 976,00 to 1.220,00 and their commissions from 40,00 to 50,00.
    EXPECT_DOUBLE_EQ(f->Totale_maturato_selezionato(), 25);
    EXPECT_DOUBLE_EQ(f->Totale_documenti_selezionati(), 1220);
    EXPECT_DOUBLE_EQ(f->Totale_provvigioni_selezionate(), 50);
    // The agents' footers carry what is marked, on light green; the
    // instalments' footer is away.
    ui::WorkGrid *a = f->DBG_AGE;
    auto piede = [a](const char *campo) {
        return a->footerText(a->columnByName(QStringLiteral("DBG_AGE") + QLatin1String(campo))).trimmed();
    };
    EXPECT_EQ(piede("TMAT"), QStringLiteral("25,00"));
    EXPECT_EQ(piede("TFAT"), QStringLiteral("1.220,00"));
    EXPECT_EQ(piede("TPRO"), QStringLiteral("50,00"));
    EXPECT_EQ(a->footerColor(a->columnByName(QStringLiteral("DBG_AGETMAT"))), QColor(192, 220, 192));
    EXPECT_FALSE(f->DBG_LIS->footerVisible());

    // Confirming drops the unmarked rows from the detail, so only 10/2 is left to be paid.
    f->TB_OKSELClick();
    EXPECT_EQ(f->Dettaglio().RecCount(), 1u);
    EXPECT_EQ(piede("TFAT"), QStringLiteral("1.220,00"));
    // The list's commands back, the selection's gone.
    for (QToolButton *b : {f->TB_LISTA, f->TB_PRINT, f->TB_TIPOVIS, f->TB_EXCEL, f->TB_CONFPAG})
        EXPECT_TRUE(comandoVisibile(b)) << b->objectName().toStdString();
    // The confirm command belongs to the marking phase only. The check goes through the action, so
    // it holds at whatever width the form has.
    EXPECT_FALSE(comandoVisibile(f->TB_OKSEL));
    p.servizi.prompts.answers = {Si};
    f->TB_CONFPAGClick();
    // Searched among all the prompts, because the message of the payment made comes after the
    // question and is the last one.
    EXPECT_TRUE(p.servizi.prompts.texts().contains(
        QStringLiteral("ATTENZIONE !\n\nScadenze Maturate.\n\nPagamento in data 02.04.2025\n\nConfermi ?")))
        << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(p.servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Pagamento scadenze effettuato."));
    // The form wrote the payment through its own access to the table, so this handle reads afresh
    // before it checks the records.
    p.maturato.Refresh();
    // Record 2 is instalment 10/2, the only one still marked at the confirmation.
    p.maturato.Go(2);
    EXPECT_EQ(p.maturato.GetTrimString("PAGATA"), QStringLiteral("S"));
    EXPECT_EQ(p.maturato.GetDate("DATAPAG"), QDate(2025, 4, 2));
    // Instalment 10/1 and the credit note had their marks taken off. They were on the list but
    // must stay unpaid, so that a later payment can include them.
    for (uint32_t r : {1u, 3u}) {
        p.maturato.Go(r);
        EXPECT_TRUE(p.maturato.GetTrimString("PAGATA").isEmpty()) << r;
    }
}

// An agent clicked after one of its instalments was marked alone: the
// instalment left the agent marked, so the click takes everything off
// (the total less the agent's own part, the document once); clicked again
// the agent is marked whole.
TEST(FormMaturato, AgentClickedAfterOneOfItsInstalments)
{
    Maturato_form p;
    TFM_SSAGEMAT *f = p.apri();
    ASSERT_NE(f, nullptr);
    f->CB_TIPOLISTA->setCurrentIndex(1);
    f->CB_TIPOLISTAChange();
    enterField(f->ME_DATAPAG, QStringLiteral("02.04.2025"));
    press(f->ME_DATAPAG, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << p.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(f->DBG_LIS->rowCount(), 3);
    // Invoice 10, instalment 1: 25,00 of 1.220,00 / 50,00.
    p.clic(f->DBG_LIS, 0, "SELDET");
    // One marked instalment brings in its own 25,00, but the totals of the whole invoice: 1.220,00
    // and 50,00.
    EXPECT_DOUBLE_EQ(f->Totale_maturato_selezionato(), 25);
    EXPECT_DOUBLE_EQ(f->Totale_documenti_selezionati(), 1220);
    EXPECT_DOUBLE_EQ(f->Totale_provvigioni_selezionate(), 50);
    EXPECT_EQ(p.cella(f->DBG_AGE, 0, "TMAT"), QStringLiteral("25,00"));
    // The agent counts as marked as soon as one of his instalments is. This click therefore
    // removes marks and does not complete them.
    p.clic(f->DBG_AGE, 0, "SELPAG");
    EXPECT_DOUBLE_EQ(f->Totale_maturato_selezionato(), 0);
    EXPECT_DOUBLE_EQ(f->Totale_documenti_selezionati(), 0);
    EXPECT_DOUBLE_EQ(f->Totale_provvigioni_selezionate(), 0);
    // 25,00 + 25,00 - 10,00; invoice 10 and the credit note once each.
    p.clic(f->DBG_AGE, 0, "SELPAG");
    EXPECT_DOUBLE_EQ(f->Totale_maturato_selezionato(), 40);
    EXPECT_DOUBLE_EQ(f->Totale_documenti_selezionati(), 976);
    EXPECT_DOUBLE_EQ(f->Totale_provvigioni_selezionate(), 40);
    // The agent is marked whole at this point, so the click clears him again and leaves nothing
    // selected for the confirmation.
    p.clic(f->DBG_AGE, 0, "SELPAG");
    // Nothing marked: the selection is refused.
    f->TB_OKSELClick();
    EXPECT_EQ(p.servizi.prompts.texts().last(), QStringLiteral("Attenzione !\n\nSelezionare almeno un Agente."));
    // A refused confirmation leaves the list as it was, with all three instalments still there to
    // be marked.
    EXPECT_EQ(f->Dettaglio().RecCount(), 3u);
}

// The accrued list mailed: one message per marked agent with his own
// instalments as PDF, the reply address as a copy and the account's further
// address left out; an agent without a valid address is not marked until
// it is corrected in the grid.
// The workbook's name: the agents' summary, the complete detail, or one
// agent's code and name cut to 31 characters without those a sheet's name
// cannot hold.
TEST(FormMaturato, WorkbookNamedByWhatIsExported)
{
    Maturato_form p;
    p.agenti.Go(1);
    // The field keeps the first 30 of these 34 characters, so ROMA is lost before the form sees
    // the name. The apostrophe, the three dots, the slash and both brackets are then dropped. The
    // blanks around the slash both stay, which gives the double space in the expected name.
    p.agenti.ReplaceString("NOMINATIVO", QStringLiteral("D'ANGELO S.R.L. / [ZONA NORD] ROMA"));
    // Written before the form opens, so that its run finds the new name.
    p.agenti.Commit();
    TFM_SSAGEMAT *f = p.apri();
    ASSERT_NE(f, nullptr);
    press(f->Agenti->ED_CODICEINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << p.servizi.prompts.texts().join(u'|').toStdString();
    // The focused grid decides what is exported. From the instalments it is the detail on show,
    // here that of one agent.
    f->DBG_LIS->setFocus();
    f->TB_EXCELClick();
    // Stops the test if no file name was proposed, because last() may not be called on an empty
    // list.
    ASSERT_FALSE(p.servizi.files.proposals.isEmpty());
    // The name holds 30 characters: all of them are scanned, the code apart.
    EXPECT_EQ(p.servizi.files.proposals.last(), QStringLiteral("MATURATO AGENTI 0001_DANGELO SRL  ZONA NORD"));
    // The same grid in the complete detail: no single agent is left to give the name.
    f->TB_TIPOVISClick();
    f->DBG_LIS->setFocus();
    f->TB_EXCELClick();
    EXPECT_EQ(p.servizi.files.proposals.last(), QStringLiteral("MATURATO AGENTI Completo"));
    // From the agents' grid the summary is exported, even while the complete detail is on show
    // beside it.
    f->DBG_AGE->setFocus();
    pump();
    f->TB_EXCELClick();
    EXPECT_EQ(p.servizi.files.proposals.last(), QStringLiteral("MATURATO AGENTI Riepilogo"));
}

// A mail server that cannot be reached stops the sending before any
// message, with the connection's error; no agent is marked sent.
TEST(FormMaturato, MailStoppedByTheTestConnection)
{
    Maturato_form p;
    // A port on this machine where nothing listens, so the connection is refused without any
    // outside network. A value of zero or less means that none was found.
    const int chiusa = Porta_chiusa();
    ASSERT_GT(chiusa, 0);
    {
        // The file lives in a block of its own: leaving it closes the file, and the account is on
        // disk before the form reads it.
        QFile ini(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("MailVorn.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Smtp]\r\nServer=127.0.0.1\r\nPorta=%1\r\nEmail=ufficio@example.com\r\n"
                                 "Nome=Rossi Forniture\r\n")
                      .arg(chiusa)
                      .toUtf8());
    }
    TFM_SSAGEMAT *f = p.apri();
    ASSERT_NE(f, nullptr);
    p.invia(f);
    const QString m = p.servizi.prompts.texts().last();
    // Only the fixed beginning is compared, because the error text after it comes from the
    // connection and can differ between systems.
    EXPECT_TRUE(m.startsWith(QStringLiteral("ATTENZIONE !\n\nCollegamento ad Internet non disponibile oppure\ndati per "
                                            "il collegamento non configurati correttamente.\n\nImpossibile inviare "
                                            "documenti.\n\nINFO\n\n")))
        << m.toStdString();
    EXPECT_GT(m.size(), 130) << "the connection's error follows";
    // The failed sending does not throw the run away, so the user can correct the account and try
    // again.
    EXPECT_TRUE(f->Risultato());
}

TEST(FormMaturato, MailedToEachMarkedAgent)
{
    Maturato_form p;
    // Not accrued yet, but enough to put VERDI on the list, which makes him the second agent to
    // mail.
    p.rata_verdi(false);
    Raccolta_smtp server;
    ASSERT_GT(server.porta, 0);
    // The account as MailVorn.ini holds it at the run (none loaded at start).
    {
        QFile ini(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("MailVorn.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The [Outlook] section gives a further address but no Sessione, and the address is then
        // ignored. The test of the mail program's account adds Sessione, and there the address is
        // used.
        ini.write(QStringLiteral("[Smtp]\r\nServer=127.0.0.1\r\nPorta=%1\r\nEmail=ufficio@example.com\r\n"
                                 "Nome=Rossi Forniture\r\nEmailRisposte=risposte@example.com\r\n"
                                 "[Outlook]\r\nInvia anche a=archivio@example.com\r\n")
                      .arg(server.porta)
                      .toUtf8());
    }
    {
        QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("MailAGENTI.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The last key asks for a copy to the sender's own side, which goes to the reply address.
        ini.write("[Mail]\r\nOggetto=Maturato provvigioni\r\nInvio a se stessi=1\r\n");
    }
    TFM_SSAGEMAT *f = p.apri();
    ASSERT_NE(f, nullptr);
    // Every due date, the window named in the mailed list.
    enterField(f->ME_DATASCAINI, QStringLiteral("01.01.2000"));
    enterField(f->ME_DATASCAFIN, QStringLiteral("31.12.2099"));
    press(f->Agenti->ED_CODICEINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << p.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_TRUE(f->DX_DOCUMENTO->isTabVisible(f->DX_DOCUMENTO->indexOf(f->dxTS_EMAIL)));
    f->DX_DOCUMENTO->setCurrentWidget(f->dxTS_EMAIL);
    pump();
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();
    // The page is chosen again after the layout check, because the marks and the cell editor below
    // need its grid on show.
    f->DX_DOCUMENTO->setCurrentWidget(f->dxTS_EMAIL);
    pump();
    ui::WorkGrid *g = f->DBG_EMA;
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(p.cella(g, 0, "NOMINATIVO"), QStringLiteral("BIANCHI MARCO"));
    EXPECT_EQ(p.cella(g, 0, "EMAIL"), QStringLiteral("marco.bianchi@example.com"));
    EXPECT_TRUE(f->Agenti_lista().IsOpen());
    // Reads the mark from the form's own table, where row 0 is the first record in its present
    // order. The call moves that table's position, so whoever reads it next has to place it first.
    auto segnato = [f](int riga) {
        Tabella &t = f->Agenti_lista();
        t.GoTop();
        t.Skip(riga);
        return t.GetLogical("SELEZIONA");
    };
    // Agents with a valid address start out marked. VERDI has none and starts unmarked.
    EXPECT_TRUE(segnato(0));
    EXPECT_FALSE(segnato(1));
    // No address: refused until one is typed.
    p.clic(g, 1, "SELEZIONA");
    EXPECT_EQ(p.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare Agenti con Email errata."));
    EXPECT_FALSE(segnato(1));
    g->setFocus();
    g->goToRow(1, g->columnByName(QStringLiteral("DBG_EMAEMAIL")));
    // Space opens the cell for typing. The editor is then the focused widget, which is how the
    // next lines find it.
    press(g, Qt::Key_Space);
    ASSERT_TRUE(g->editorOpen());
    auto *le = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(le, nullptr);
    // Selecting the old content makes the typed address replace it.
    le->selectAll();
    type(le, QStringLiteral("Luca.Verdi@example.com"));
    press(le, Qt::Key_Return);
    pump(5);
    // If an editor is still open after Return, Escape closes it. Otherwise the key sent by the
    // next clic() could go to the editor and not to the grid.
    if (g->editorOpen())
        press(QApplication::focusWidget(), Qt::Key_Escape);
    p.clic(g, 1, "SELEZIONA");
    EXPECT_TRUE(segnato(1));

    Stampe_pdf pdf(p.stampe.path());
    p.servizi.prompts.answers = {Si};
    f->TB_EMAILClick();
    EXPECT_EQ(p.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nOperazione terminata.\n\nAgenti ancora selezionati non sono stati "
                             "inclusi\nnell'invio delle Email."))
        << p.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(server.ricevuti(), 2);
    for (int n : {1, 2}) {
        const QByteArray m = server.messaggio(n);
        // The headers end at the first empty line. They are cut off here so that a match in the
        // body cannot pass for one in the headers.
        const QByteArray testata = m.left(m.indexOf("\r\n\r\n"));
        EXPECT_TRUE(testata.contains("Subject: Maturato provvigioni")) << testata.toStdString();
        // With this account the own copy is an open one, so its address can be read in the
        // headers.
        EXPECT_TRUE(testata.contains("risposte@example.com"));
        EXPECT_FALSE(m.contains("archivio@example.com"));
        // The envelope is checked as well as the text, since a blind copy would show up only
        // there.
        EXPECT_FALSE(server.destinatari(n).contains(QStringLiteral("archivio@example.com")));
        // Each PDF is named after the agent's code in four digits, so the name also proves that
        // each mail carries its own agent's list.
        EXPECT_TRUE(m.contains(n == 1 ? "0001.PDF" : "0002.PDF"));
        // The attached list, decoded: its due dates in the mail's words.
        const qsizetype nome = m.indexOf(n == 1 ? "0001.PDF" : "0002.PDF"), corpo = m.indexOf("\r\n\r\n", nome) + 4;
        // The decoded attachment is written to a file because the text reader works from a path.
        QFile allegato(p.stampe.filePath(QStringLiteral("allegato.pdf")));
        ASSERT_TRUE(allegato.open(QIODevice::WriteOnly));
        // The data runs from the empty line after the part's headers to the next boundary, which
        // starts with two dashes on a new line. The line breaks of the base64 text are removed
        // before decoding.
        allegato.write(QByteArray::fromBase64(m.mid(corpo, m.indexOf("\r\n--", corpo) - corpo).replace("\r\n", "")));
        allegato.close();
        const QString lista = Testo_pdf(allegato.fileName()).simplified();
        EXPECT_TRUE(lista.contains(QStringLiteral("Da data Scadenza 01.01.2000 a data Scadenza 31.12.2099")))
            << lista.toStdString();
        // The mailed list words its window differently from the usual heading, and the two must
        // not appear together.
        EXPECT_FALSE(lista.contains(QStringLiteral("Scadenze periodo")));
        // The letter's HTML part, decoded.
        const QByteArray inizio = "text/html; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
        // The same cut as for the attachment: from just after the part's headers up to the next
        // boundary.
        const qsizetype a = m.indexOf(inizio) + inizio.size(), b = m.indexOf("\r\n--", a);
        const QByteArray html = QByteArray::fromBase64(m.mid(a, b - a).replace("\r\n", ""));
        EXPECT_TRUE(html.contains(n == 1 ? "Gentile BIANCHI MARCO," : "Gentile VERDI LUCA,")) << html.toStdString();
    }
    // The address was typed with capitals but reaches the server in lower case.
    EXPECT_TRUE(server.destinatari(2).contains(QStringLiteral("luca.verdi@example.com")));
    // A mark goes away once its mail has been sent, which keeps a second click on the command from
    // mailing the same agent twice.
    EXPECT_FALSE(segnato(0));
    EXPECT_FALSE(segnato(1));
    // The PDFs are gone from the workstation's folder.
    EXPECT_TRUE(QDir(Sessione_corrente().Area_comune_2).entryList({QStringLiteral("000?.PDF")}).isEmpty());
    // Sent agents are not marked again, and nothing is left to send.
    p.clic(g, 0, "SELEZIONA");
    EXPECT_FALSE(segnato(0));
    f->TB_EMAILClick();
    EXPECT_EQ(p.servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE !\n\nSelezionare almeno un Agente."));
    // The account is not left behind in the folder for a later test to find.
    QFile::remove(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("MailVorn.ini")));
}

// The mail program's account: the further address and the own copy go as
// blind copies; with "Tipo invio" 1 each mail is shown instead, and counts
// as sent once shown.
TEST(FormMaturato, MailProgramAccountSendsBlindCopiesOrShowsTheMail)
{
    Maturato_form p;
    Raccolta_smtp server;
    ASSERT_GT(server.porta, 0);
    const QString mailvorn = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("MailVorn.ini"));
    // Writes the whole account anew at each call, since opening for writing empties the file. The
    // test can thus switch the kind of sending between two runs of the same form. The file is
    // closed when the lambda ends, before the form reads it.
    const auto conto = [&](int tipo_invio) {
        QFile ini(mailvorn);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Smtp]\r\nServer=127.0.0.1\r\nPorta=%1\r\nEmail=ufficio@example.com\r\n"
                                 "Nome=Rossi Forniture\r\nEmailRisposte=risposte@example.com\r\n"
                                 "[Outlook]\r\nSessione=Ufficio\r\nInvia anche a=archivio@example.com\r\n"
                                 "Tipo invio=%2\r\n")
                      .arg(server.porta)
                      .arg(tipo_invio)
                      .toUtf8());
    };
    {
        QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("MailAGENTI.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Mail]\r\nOggetto=Maturato provvigioni\r\nInvio a se stessi=1\r\n");
    }
    conto(0);
    TFM_SSAGEMAT *f = p.apri();
    ASSERT_NE(f, nullptr);
    p.invia(f);
    ASSERT_EQ(server.ricevuti(), 1) << p.servizi.prompts.texts().join(u'|').toStdString();
    // The server's recipients in order: the agent, the own copy and the further address.
    EXPECT_EQ(server.destinatari(1),
              (QStringList{QStringLiteral("marco.bianchi@example.com"), QStringLiteral("risposte@example.com"),
                           QStringLiteral("archivio@example.com")}));
    const QByteArray m = server.messaggio(1);
    const QByteArray testata = m.left(m.indexOf("\r\n\r\n"));
    // The server was given both addresses, yet the headers name neither: this is what makes the
    // copies blind.
    EXPECT_FALSE(testata.contains("risposte@example.com")) << testata.toStdString();
    EXPECT_FALSE(testata.contains("archivio@example.com"));
    EXPECT_FALSE(testata.contains("Cc:"));
    Tabella &a = f->Agenti_lista();
    a.GoTop();
    EXPECT_TRUE(a.GetLogical("INVIATA"));

    // Shown: nothing goes to the server, the agent counts as mailed.
    conto(1);
    press(f->DBG_EMA, Qt::Key_F4);
    pump();
    p.invia(f);
    // Still the one message of the first run: the second mail did not go through the server.
    EXPECT_EQ(server.ricevuti(), 1);
    EXPECT_EQ(p.servizi.desktop.opened,
              QStringList{QStringLiteral("mail:marco.bianchi@example.com|Maturato provvigioni")})
        << p.servizi.prompts.texts().join(u'|').toStdString();
    // The second run worked on this same table, so it is placed on the first agent again before it
    // is read.
    a.GoTop();
    EXPECT_TRUE(a.GetLogical("INVIATA"));
    EXPECT_FALSE(a.GetLogical("SELEZIONA"));
    // Clears away the PDF of the mail that was shown. If there is no such file, remove() just
    // returns false.
    QFile::remove(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("0001.PDF")));
    QFile::remove(mailvorn);
}

// Enter walks back to the first agent from the last field the list kind
// leaves in use; the start's list fills both ends, or empties both.
TEST(FormMaturato, SelectionWalkAndTheAgentsList)
{
    Maturato_form p;
    TFM_SSAGEMAT *f = p.apri();
    ASSERT_NE(f, nullptr);
    // A list kind together with the last field it leaves in use.
    struct Caso
    {
        int tipo;
        QWidget *ultimo;
    };
    // The last field changes with the kind because each one enables different fields: the order
    // for 0, the payment date for 1, the choice of due dates for 2 and the end of the payment
    // period for 4.
    for (const Caso &c :
         std::vector<Caso>{{0, f->CB_ORDINE}, {1, f->ME_DATAPAG}, {2, f->CB_SCADENZE}, {4, f->ME_DATAPAGFIN}}) {
        f->CB_TIPOLISTA->setCurrentIndex(c.tipo);
        f->CB_TIPOLISTAChange();
        // The focus goes straight to the last field, so only the step that closes the circle is
        // tested and not the whole walk.
        focusOn(c.ultimo);
        press(c.ultimo, Qt::Key_Return);
        pump();
        EXPECT_EQ(QApplication::focusWidget(), f->Agenti->ED_CODICEINI) << c.tipo;
    }
    // Tested with kind 4 still chosen, the last one set by the loop.
    focusOn(f->CB_ATTIVI);
    press(f->CB_ATTIVI, Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f->ME_DATAELAB);

    // The hooks are shared by the whole program, so the real ones are kept and put back at the
    // end.
    const Ganci_liste salvati = Ganci_lib().liste;
    uint32_t scelta = 2;
    // Takes the place of the list window. It moves the table to the chosen record and returns its
    // number, or returns 0 as if the user had left without choosing. The variable is captured by
    // reference, so changing it below changes the next answer.
    Ganci_lib().liste.lista = [&scelta](Tabella &t, const Parametri_lista &) {
        if (scelta > 0)
            t.Go(scelta);
        return int(scelta);
    };
    f->Agenti->BTR_CODICEClick(false);
    EXPECT_EQ(f->Agenti->ED_CODICEINI->text(), QStringLiteral("VERDI LUCA"));
    EXPECT_EQ(f->Agenti->ED_CODICEFIN->text(), QStringLiteral("VERDI LUCA"));
    // Leaving the list without a choice empties both ends, although the previous choice had filled
    // them.
    scelta = 0;
    f->Agenti->BTR_CODICEClick(false);
    EXPECT_TRUE(f->Agenti->ED_CODICEINI->text().isEmpty());
    EXPECT_TRUE(f->Agenti->ED_CODICEFIN->text().isEmpty());
    // Must come before scelta goes out of scope, because the replacement hook still refers to it.
    Ganci_lib().liste = salvati;
}

// The letter's company lines and the agent's name fill their first place
// only; the company's name every place.
TEST(FormMaturato, LetterPlaceholdersFilledAtTheirPlaces)
{
    Maturato_form p;
    Raccolta_smtp server;
    ASSERT_GT(server.porta, 0);
    QTemporaryDir modelli;
    // The letter is replaced below, so the models are copied to a temporary folder and the
    // source's own files stay untouched.
    for (const QString &f :
         QDir(QStringLiteral(VORN_SOURCE_DIR "/models")).entryList({QStringLiteral("Agenti - maturato*")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(QStringLiteral(VORN_SOURCE_DIR "/models/") + f, modelli.filePath(f)));
    {
        QFile htm(modelli.filePath(QStringLiteral("Maturato Agenti Email.htm")));
        ASSERT_TRUE(htm.open(QIODevice::WriteOnly));
        // Each placeholder is written twice in a row, which tells a first-place replacement from a
        // complete one. The square brackets are plain text and stay in the result, as in "[BIANCHI
        // MARCO][__VAGENTE]".
        htm.write("<html><body><p>[__VAGENTE][__VAGENTE]</p><p>[__VDITTARAG][__VDITTARAG]</p>"
                  "<p>[__VDITTAIND][__VDITTAIND][__VDITTALOC][__VDITTALOC][__VDITTAPIV][__VDITTAPIV]"
                  "[__VDITTACFI][__VDITTACFI]</p></body></html>");
    }
    // The fixture saved the folder before its own change, so its destructor restores the right one
    // after this second change too.
    Sessione_corrente().Area_modelli = modelli.path();
    {
        Tabella ditta;
        apriTabella(ditta, QStringLiteral("DITTA"));
        ditta.GoTop();
        // The company's record is created if the table is empty. Otherwise the existing one is
        // overwritten, and the letter finds the same data either way.
        if (ditta.Eof())
            ditta.AppendBlank();
        ditta.ReplaceString("DI_RAGIONE", QStringLiteral("ROSSI FORNITURE"));
        ditta.ReplaceString("DI_INDIRIZ", QStringLiteral("VIA ROMA 1"));
        ditta.ReplaceString("DI_CAPCITT", QStringLiteral("47121 FORLI"));
        ditta.ReplaceString("DI_PARTITA", QStringLiteral("01234567890"));
        ditta.ReplaceString("DI_CODFISC", QStringLiteral("RSSMRA70A01D704X"));
        ditta.Commit();
    }
    {
        QFile ini(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("MailVorn.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Smtp]\r\nServer=127.0.0.1\r\nPorta=%1\r\nEmail=ufficio@example.com\r\n"
                                 "Nome=Rossi Forniture\r\nEmailRisposte=risposte@example.com\r\n")
                      .arg(server.porta)
                      .toUtf8());
    }
    TFM_SSAGEMAT *f = p.apri();
    ASSERT_NE(f, nullptr);
    enterField(f->ME_DATASCAINI, QStringLiteral("01.01.2000"));
    enterField(f->ME_DATASCAFIN, QStringLiteral("31.12.2099"));
    p.invia(f);
    // Checked before the message is read, because the run and the sending happen inside invia(),
    // whose own failed checks do not stop this test.
    ASSERT_EQ(server.ricevuti(), 1) << p.servizi.prompts.texts().join(u'|').toStdString();
    const QByteArray m = server.messaggio(1);
    const QByteArray inizio = "text/html; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    const qsizetype a = m.indexOf(inizio) + inizio.size(), b = m.indexOf("\r\n--", a);
    const QString html = QString::fromUtf8(QByteArray::fromBase64(m.mid(a, b - a).replace("\r\n", "")));
    EXPECT_TRUE(html.contains(QStringLiteral("[BIANCHI MARCO][__VAGENTE]"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("[ROSSI FORNITURE][ROSSI FORNITURE]")));
    // The form puts "P.IVA " and "Cod.Fisc. " in front of the two numbers itself, as DITTA holds
    // the bare values. The second place of each line keeps its placeholder.
    EXPECT_TRUE(html.contains(QStringLiteral("[VIA ROMA 1][__VDITTAIND][47121 FORLI][__VDITTALOC]"
                                             "[P.IVA 01234567890][__VDITTAPIV][Cod.Fisc. RSSMRA70A01D704X]"
                                             "[__VDITTACFI]")))
        << html.toStdString();
    QFile::remove(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("MailVorn.ini")));
}
