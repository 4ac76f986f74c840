// The points and returns statistics reached from the main menu, in the
// program with every library linked: each runs over an invoice line of an
// article (and a return of it) and prints its page.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "statistics/analisi/u_ssclistpu.h"
#include "statistics/analisi/u_ssressta.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Seeds one customer, one article, an invoice line and a return of it, then opens two statistics
// forms through the main menu and checks the text of the pages they print. SetUp fills the tables
// after the menu is shown and creates the print collector last, so its list holds just what the
// test prints. Both forms run in one test and share that list, so the second page is added after
// the first. Riga reads the latest page, so a print must have arrived before it is called.
class MenuStatisticheClienti : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    QTemporaryDir cartella;
    // Declared after the folder whose path it is given, so it is also destroyed before the folder.
    std::unique_ptr<Stampe_pdf> stampe;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
        Tabella fatture, fatmov, resimov, clienti, articoli, causali;
        apriTabella(fatture, QStringLiteral("FATTURE"));
        apriTabella(fatmov, QStringLiteral("FATMOV"));
        apriTabella(resimov, QStringLiteral("RESIMOV"));
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        apriTabella(causali, QStringLiteral("CAUSAMAG"));
        aggiungi(causali, {{"DESC", "VENDITA"}});
        aggiungi(clienti, {{"MMCC", 100}, {"SSSS", 1}, {"RAG_SOC", "BIANCHI SPA"}});
        aggiungi(articoli, {{"CODICE", "VT1"}, {"DESC", "VITI"}, {"PREZZO_1", 2.0}});
        const QDate d(2025, 2, 3);
        aggiungi(fatture,
                 {{"NUMERO", 1}, {"DATA", d}, {"CODCAUSA", 1}, {"TIPO_CAUSA", "F"}, {"MMCC", 100}, {"SSSS", 1}});
        // Repeats the number, date and CODCAUSA of the FATTURE header above; change them together.
        // The amount agrees with the article's price: 40 x 2,00 = 80,00.
        aggiungi(fatmov, {{"NUMERO", 1},
                          {"DATA", d},
                          {"CODCAUSA", 1},
                          {"TIPO", "A"},
                          {"ARTICOLO", "VT1"},
                          {"QTA", 40.0},
                          {"PUNTI", 8.0},
                          {"IMPORTO", 80.0},
                          {"IMPXFAT", 80.0}});
        // Dated 08.02.2025, five days after the invoice and inside the range typed into both
        // forms.
        aggiungi(
            resimov,
            {{"NUMERO", 1}, {"DATA", d.addDays(5)}, {"MMCC", 100}, {"SSSS", 1}, {"ARTICOLO", "VT1"}, {"QTA", 2.0}});
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    void TearDown() override
    {
        // Both are released here because members would otherwise outlive the base TearDown.
        stampe.reset();
        m.reset();
        AppFixture::TearDown();
    }
    // Returns what follows the label on its line, with runs of blanks reduced to one so column
    // spacing doesn't matter. A missing label gives an empty string.
    QString Riga(const char *inizio) const
    {
        return stampe->testi.back().section(QString::fromLatin1(inizio), 1).section(u'\n', 0, 0).simplified();
    }
};

} // namespace

TEST_F(MenuStatisticheClienti, PointsAndReturnsPrintFromTheirItems)
{
    m->Clic_voce(QStringLiteral("SSCLISTPU"));
    pump();
    ASSERT_NE(FM_SSCLISTPU, nullptr);
    showActive(FM_SSCLISTPU);
    FM_SSCLISTPU->ME_DATAINI->setText(QStringLiteral("01.01.2025"));
    FM_SSCLISTPU->ME_DATAFIN->setText(QStringLiteral("31.12.2025"));
    FM_SSCLISTPU->TD_AREAP->clear();
    press(FM_SSCLISTPU->AE_MMCC, Qt::Key_F10);
    pump();
    // Stops here if nothing was printed, since Riga takes the last element of the list; the
    // prompts shown are added to the failure message.
    ASSERT_EQ(stampe->testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(Riga("BIANCHI SPA"), QStringLiteral("8 0 8 80,00 0,00"));
    FM_SSCLISTPU->close();
    pump();

    m->Clic_voce(QStringLiteral("SSRESSTA"));
    pump();
    ASSERT_NE(FM_SSRESSTA, nullptr);
    showActive(FM_SSRESSTA);
    FM_SSRESSTA->ME_DATAINI->setText(QStringLiteral("01.01.2025"));
    FM_SSRESSTA->ME_DATAFIN->setText(QStringLiteral("31.12.2025"));
    press(FM_SSRESSTA->AE_MMCC, Qt::Key_F10);
    pump();
    // Two, because the points page is still in the list.
    ASSERT_EQ(stampe->testi.size(), 2) << servizi.prompts.texts().join(u'|').toStdString();
    // 2 of 40 returned (at 2,00 each) against 80,00 invoiced: 5 %.
    EXPECT_EQ(Riga("VT1/VITI"), QStringLiteral("2 40 5,0% 4,00 80,00 5,0%"));
    FM_SSRESSTA->close();
    pump();
}
