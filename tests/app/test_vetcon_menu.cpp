// The carriers' cash-on-delivery list from the main menu: the invoices with
// an amount and a carrier, by carrier, read back from the PDF with the
// total by hand; a carrier name with an apostrophe as the range.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "reports/intervallo_nominativi.h"
#include "reports/selezione_documenti.h"
#include "reports/u_ssvetcon.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QAction>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

class MenuContrassegni : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        Tabella vettori, fatture, clienti, ditta;
        for (auto [t, n] :
             {std::pair{&vettori, "VETTORI"}, {&fatture, "FATTURE"}, {&clienti, "CLIENTI"}, {&ditta, "DITTA"}})
            apriTabella(*t, QString::fromLatin1(n));
        if (ditta.RecCount() == 0)
            aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
        for (const char *nome : {"BRT CORRIERI", "D'ANGELO TRASPORTI"}) {
            const uint32_t r = aggiungi(vettori, {{"NOMINATIVO", QString::fromLatin1(nome)}});
            modifica(vettori, r, {{"CODICE", double(r)}});
        }
        aggiungi(clienti, {{"MMCC", 1},
                           {"SSSS", 1},
                           {"RAG_SOC", QStringLiteral("VERDI SNC")},
                           {"CAP", QStringLiteral("20100")},
                           {"LOCALITA", QStringLiteral("MILANO")},
                           {"PROVINCIA", QStringLiteral("MI")},
                           {"TELEFONO", QStringLiteral("02 123456")}});
        const struct
        {
            int numero, vettore;
            double contrassegno;
        } fatt[] = {{1, 1, 150.5}, {2, 1, 0}, {3, 2, 80}, {4, 0, 20}, {5, 1, -10}};
        for (const auto &f : fatt)
            aggiungi(fatture, {{"NUMERO", f.numero},
                               {"DATA", QDate(2025, 3, f.numero)},
                               {"MMCC", 1},
                               {"SSSS", 1},
                               {"CODVET", f.vettore},
                               {"TCONTRASSE", f.contrassegno}});
    }
    void TearDown() override
    {
        if (FM_SSVETCON)
            FM_SSVETCON->close();
        pump();
        m.reset();
        AppFixture::TearDown();
    }
};

} // namespace

TEST_F(MenuContrassegni, InvoicesWithAnAmountAndACarrierByCarrier)
{
    ASSERT_TRUE(m->Voce(QStringLiteral("SSVETCON"))->isEnabled());
    m->Clic_voce(QStringLiteral("SSVETCON"));
    pump();
    TFM_SSVETCON *f = FM_SSVETCON;
    ASSERT_NE(f, nullptr);
    showActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Vettori - Lista Contrassegni"));
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
    EXPECT_EQ(ui::textFitFaults(f), QStringList());
    // The defaults: every carrier, every invoice.
    EXPECT_EQ(f->Vettori().ED_CODICEINI->text().trimmed(), QStringLiteral("BRT CORRIERI"));
    EXPECT_EQ(f->Documenti().AE_NUMEROFIN->text().trimmed(), QStringLiteral("5"));

    QTemporaryDir cartella;
    Stampe_pdf pdf(cartella.path());
    press(f->Vettori().ED_CODICEINI, Qt::Key_F10);
    pump();
    ASSERT_EQ(pdf.testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    QString t = pdf.testi[0].simplified();
    EXPECT_TRUE(t.contains(QStringLiteral("ELENCO C/ASSEGNI"))) << t.toStdString();
    // 150,50 - 10,00 + 80,00: the invoice without amount and the one
    // without carrier are left out.
    EXPECT_TRUE(t.contains(QStringLiteral("150,50")));
    EXPECT_TRUE(t.contains(QStringLiteral("-10,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("80,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("220,50"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("20,00 ")));
    EXPECT_TRUE(t.contains(QStringLiteral("20100 MILANO MI")));
    EXPECT_TRUE(t.contains(QStringLiteral("D'ANGELO TRASPORTI")));
    // Each carrier on its own page, numbered from 1.
    EXPECT_EQ(pdf.testi[0].count(QChar(u'\f')), 2) << pdf.testi[0].toStdString();

    // The carrier with an apostrophe alone.
    enterField(f->Vettori().ED_CODICEINI, QStringLiteral("D'ANGELO TRASPORTI"));
    enterField(f->Vettori().ED_CODICEFIN, QStringLiteral("D'ANGELO TRASPORTI"));
    press(f->Vettori().ED_CODICEFIN, Qt::Key_F10);
    pump();
    ASSERT_EQ(pdf.testi.size(), 2) << servizi.prompts.texts().join(u'|').toStdString();
    t = pdf.testi[1].simplified();
    EXPECT_TRUE(t.contains(QStringLiteral("80,00")));
    EXPECT_FALSE(t.contains(QStringLiteral("150,50")));
}
