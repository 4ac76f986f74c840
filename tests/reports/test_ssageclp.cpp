// The agents' commissions by customer on the real widgets: the totals of
// one agent's customer with a credit note lowering them, an invoice without
// commission and one of a causal outside the turnover left out, a period,
// and the built-in print.

#include "reports/agenti/u_ssageclp.h"

#include "selezioni/intervallo_nominativi.h"
#include "selezioni/lista_selezione.h"

#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"
#include "tests/lib/provvigioni/provvigioni_fixture.h"

#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// BIANCHI's March: an invoice, a credit note, one without commission and
// one of a causal outside the turnover; an invoice of February.
struct Clienti_provvigioni_prova : Provvigioni_prova
{
    QTemporaryDir stampe, modelli;
    Clienti_provvigioni_prova()
    {
        Sessione_corrente().Area_modelli = modelli.path();
        for (causamag.GoTop(); !causamag.Eof(); causamag.Skip(1)) {
            causamag.ReplaceDouble("CODICE", causamag.RecNo());
            causamag.Commit();
        }
        documento(1, 10, QDate(2025, 3, 5), "F", 1220, 1000, 50);
        documento(1, 11, QDate(2025, 3, 10), "N", 244, 200, 10);
        documento(1, 12, QDate(2025, 3, 15), "F", 366, 300, 0);
        documento(1, 13, QDate(2025, 3, 16), "F", 100, 100, 5, 2);
        documento(1, 9, QDate(2025, 2, 1), "F", 610, 500, 30);
    }
    ~Clienti_provvigioni_prova()
    {
        if (FM_SSAGECLP)
            FM_SSAGECLP->close();
        pump();
    }
    TFM_SSAGECLP *apri()
    {
        ui::openForm(FM_SSAGECLP);
        pump();
        if (FM_SSAGECLP)
            showActive(FM_SSAGECLP);
        return FM_SSAGECLP;
    }
    static double tprov(const TFM_SSAGECLP *f)
    {
        const SqlRowSet &r = f->Righe();
        return r.recordCount() == 1 ? r.valueAt(0, r.columnIndex("TPROV")).r : -1;
    }
};

} // namespace

TEST(FormClientiProvvigioni, CustomerTotalsOfTheAgent)
{
    Clienti_provvigioni_prova p;
    QTemporaryDir &stampe = p.stampe;
    TFM_SSAGECLP *f = p.apri();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->TB_EXCEL->text(), QStringLiteral(" Esporta i dati in Excel"));
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();
    enterField(f->ME_DATAINI, QStringLiteral("01.03.2025"));
    enterField(f->ME_DATAFIN, QStringLiteral("31.03.2025"));
    press(f->ME_DATAFIN, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << p.servizi.prompts.texts().join(u'|').toStdString();
    const SqlRowSet &r = f->Righe();
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.textOf(r.valueAt(0, r.columnIndex("NOMINATIVO"))), QStringLiteral("BIANCHI MARCO"));
    EXPECT_EQ(r.textOf(r.valueAt(0, r.columnIndex("RAG_SOC"))), QStringLiteral("ROSSI SPA"));
    // 1.220,00 - 244,00; 1.000,00 - 200,00; 50,00 - 10,00.
    EXPECT_DOUBLE_EQ(r.valueAt(0, r.columnIndex("TGEN")).r, 976);
    EXPECT_DOUBLE_EQ(r.valueAt(0, r.columnIndex("TNET")).r, 800);
    EXPECT_DOUBLE_EQ(r.valueAt(0, r.columnIndex("TPROV")).r, 40);
    Stampe_pdf pdf(stampe.path());
    f->TB_PRINTClick();
    ASSERT_EQ(pdf.testi.size(), 1);
    const QString t = pdf.testi[0].simplified();
    EXPECT_TRUE(t.contains(QStringLiteral("AGENTI - LISTA CLIENTI PROVVIGIONI"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Periodo elaborato dal 01.03.2025 - 31.03.2025")));
    EXPECT_TRUE(t.contains(QStringLiteral("976,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("ROSSI SPA")));
    // The agent's sums and the grand sums under their columns, and the rate
    // of the commission on the net goods (40,00 on 800,00).
    EXPECT_TRUE(t.contains(QStringLiteral("Totale Agente 40,00 976,00 800,00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Totale Generale 40,00 976,00 800,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("% Prov.")));
    EXPECT_DOUBLE_EQ(r.valueAt(0, r.columnIndex("PERPROV")).r, 5);
    // A page per agent: neither the grand total nor the agents' range.
    f->CB_TIPOLISTA->setCurrentIndex(1);
    f->TB_PRINTClick();
    ASSERT_EQ(pdf.testi.size(), 2);
    const QString s = pdf.testi[1].simplified();
    EXPECT_TRUE(s.contains(QStringLiteral("Totale Agente 40,00 976,00 800,00"))) << s.toStdString();
    EXPECT_FALSE(s.contains(QStringLiteral("Totale Generale")));
    EXPECT_FALSE(s.contains(QStringLiteral("Agente iniziale")));
    EXPECT_TRUE(t.contains(QStringLiteral("Agente iniziale : BIANCHI MARCO")));
}

// Without a start date the end runs to the last date and the undated
// documents count; a start after the end finds no agent.
TEST(FormClientiProvvigioni, PeriodBoundsAndUndatedDocuments)
{
    Clienti_provvigioni_prova p;
    p.documento(1, 14, QDate(), "F", 122, 100, 4);
    TFM_SSAGECLP *f = p.apri();
    ASSERT_NE(f, nullptr);
    struct Caso
    {
        QString dal, al;
        double tprov; // -1: no row
    };
    // 30 of February, 50 - 10 + the undated 4 of March.
    const std::vector<Caso> casi{{QString(), QString(), 74},
                                 {QString(), QStringLiteral("28.02.2025"), 34},
                                 {QStringLiteral("01.03.2025"), QString(), 40},
                                 {QStringLiteral("01.04.2025"), QStringLiteral("31.03.2025"), -1}};
    for (const Caso &c : casi) {
        f->Azzera_variabili();
        if (!c.dal.isEmpty())
            enterField(f->ME_DATAINI, c.dal);
        if (!c.al.isEmpty())
            enterField(f->ME_DATAFIN, c.al);
        press(f->ME_DATAFIN, Qt::Key_F10);
        pump();
        if (c.tprov < 0) {
            EXPECT_FALSE(f->Risultato()) << c.dal.toStdString();
            EXPECT_EQ(p.servizi.prompts.texts().last(),
                      QStringLiteral("ATTENZIONE ! Agenti inesistenti con le selezioni impostate."));
            continue;
        }
        ASSERT_TRUE(f->Risultato()) << c.dal.toStdString() << " " << c.al.toStdString();
        EXPECT_DOUBLE_EQ(p.tprov(f), c.tprov) << c.dal.toStdString() << " " << c.al.toStdString();
        // The heading prints the fields as they stand, an empty one as its
        // mask (its blanks fold into one in the text read back).
        if (c.dal.isEmpty() && !c.al.isEmpty()) {
            Stampe_pdf pdf(p.stampe.path());
            f->TB_PRINTClick();
            ASSERT_EQ(pdf.testi.size(), 1);
            const QString t = pdf.testi[0].simplified();
            EXPECT_TRUE(t.contains(QStringLiteral("Periodo elaborato dal . . - ") + c.al)) << t.toStdString();
        }
    }
}

// An inactive agent is left out of the list and told so when typed.
TEST(FormClientiProvvigioni, InactiveAgentTypedIsTold)
{
    Clienti_provvigioni_prova p;
    p.agenti.Go(2);
    p.agenti.ReplaceDouble("ATTIVO", 1);
    p.agenti.Commit();
    TFM_SSAGECLP *f = p.apri();
    ASSERT_NE(f, nullptr);
    enterField(f->Agenti->ED_CODICEINI, QStringLiteral("VERDI LUCA"));
    ASSERT_FALSE(p.servizi.prompts.texts().isEmpty());
    EXPECT_EQ(p.servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE !\n\nAgente non attivo."));
    EXPECT_EQ(f->Agenti->ED_CODICEINI->text(), QStringLiteral("VERDI LUCA"));
}

// The agents' list of the range: "Agente" then "Codice", on the active
// agents only; leaving it without a choice empties the name.
TEST(FormClientiProvvigioni, AgentsListOfTheRange)
{
    Clienti_provvigioni_prova p;
    TFM_SSAGECLP *f = p.apri();
    ASSERT_NE(f, nullptr);
    std::vector<Parametri_lista> aperte;
    const auto vecchio = Ganci_lib().liste.lista;
    Ganci_lib().liste.lista = [&aperte](Tabella &, const Parametri_lista &l) {
        aperte.push_back(l);
        return 0;
    };
    f->Agenti->BTR_CODICEINI->click();
    Ganci_lib().liste.lista = vecchio;
    ASSERT_EQ(aperte.size(), 1u);
    EXPECT_EQ(aperte[0].titolo, QStringLiteral("Agenti"));
    QStringList didascalie;
    for (const Colonna_lista_generica &c : aperte[0].colonne)
        didascalie << c.didascalia;
    EXPECT_EQ(didascalie, (QStringList{QStringLiteral("Agente"), QStringLiteral("Codice")}));
    EXPECT_EQ(aperte[0].filtro_seek, QStringLiteral("ATTIVO<>1"));
    EXPECT_TRUE(f->Agenti->ED_CODICEINI->text().isEmpty());
}

// Two agents of one name print as two agents, each with its own total.
TEST(FormClientiProvvigioni, AgentsOfOneNamePrintApart)
{
    Clienti_provvigioni_prova p;
    p.agenti.Go(2);
    p.agenti.ReplaceString("NOMINATIVO", QStringLiteral("BIANCHI MARCO"));
    p.agenti.Commit();
    p.documento(2, 20, QDate(2025, 3, 8), "F", 500, 400, 20);
    TFM_SSAGECLP *f = p.apri();
    ASSERT_NE(f, nullptr);
    enterField(f->ME_DATAINI, QStringLiteral("01.03.2025"));
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << p.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(f->Righe().recordCount(), 2);
    Stampe_pdf pdf(p.stampe.path());
    f->TB_PRINTClick();
    ASSERT_EQ(pdf.testi.size(), 1);
    const QString t = pdf.testi[0].simplified();
    EXPECT_TRUE(t.contains(QStringLiteral("Totale Agente 40,00 976,00 800,00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Totale Agente 20,00 500,00 400,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Totale Generale 60,00 1.476,00 1.200,00")));
}

// The footers sum in "#,0.00": a credit note cancelling the invoice leaves
// "0,00" under each amount, not an empty cell.
TEST(FormClientiProvvigioni, FootersShowAZeroSum)
{
    Clienti_provvigioni_prova p;
    p.documento(1, 14, QDate(2025, 2, 20), "N", 610, 500, 30);
    TFM_SSAGECLP *f = p.apri();
    ASSERT_NE(f, nullptr);
    enterField(f->ME_DATAINI, QStringLiteral("01.02.2025"));
    enterField(f->ME_DATAFIN, QStringLiteral("28.02.2025"));
    press(f->ME_DATAFIN, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << p.servizi.prompts.texts().join(u'|').toStdString();
    const ui::DataGrid *g = f->Lista()->griglia;
    for (const char *c : {"DBG_LISTPROV", "DBG_LISTGEN", "DBG_LISTNET"})
        EXPECT_EQ(g->footerText(g->columnByName(QString::fromLatin1(c))).trimmed(), QStringLiteral("0,00")) << c;
}
