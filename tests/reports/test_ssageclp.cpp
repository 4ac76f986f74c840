// The agents' commissions by customer on the real widgets: the totals of
// one agent's customer with a credit note lowering them, an invoice without
// commission and one of a causal outside the turnover left out, a period,
// and the built-in print.

#include "reports/agenti/u_ssageclp.h"

#include "selezioni/intervallo_nominativi.h"
#include "selezioni/lista_selezione.h"

#include "lib/archivi/sessione.h"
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

TEST(FormClientiProvvigioni, CustomerTotalsOfTheAgent)
{
    Provvigioni_prova p;
    QTemporaryDir stampe, modelli;
    Sessione_corrente().Area_modelli = modelli.path();
    for (p.causamag.GoTop(); !p.causamag.Eof(); p.causamag.Skip(1)) {
        p.causamag.ReplaceDouble("CODICE", p.causamag.RecNo());
        p.causamag.Commit();
    }
    p.documento(1, 10, QDate(2025, 3, 5), "F", 1220, 1000, 50);
    p.documento(1, 11, QDate(2025, 3, 10), "N", 244, 200, 10);
    p.documento(1, 12, QDate(2025, 3, 15), "F", 366, 300, 0);
    p.documento(1, 13, QDate(2025, 3, 16), "F", 100, 100, 5, 2);
    p.documento(1, 9, QDate(2025, 2, 1), "F", 610, 500, 30);
    ui::openForm(FM_SSAGECLP);
    pump();
    TFM_SSAGECLP *f = FM_SSAGECLP;
    ASSERT_NE(f, nullptr);
    showActive(f);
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
}
