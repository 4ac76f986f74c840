// The turnover per sign on the real widgets, read back from the PDF: the
// two classes of the causals (both at once too), credit notes adding
// nothing, signs grouped without regard to case, shares and daily averages
// over the worked days; a typed sign, the date check and an empty period.

#include "reports/riepiloghi/u_ssfatxsig.h"

#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/scripted_services.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

TEST(Ssfatxsig, GiorniLavorati)
{
    // January 2024: 31 days, 4 Sundays (7, 14, 21, 28): 27, both ends counted.
    EXPECT_EQ(Giorni_lavorati(QDate(2024, 1, 1), QDate(2024, 1, 31)), 27);
    EXPECT_EQ(Giorni_lavorati(QDate(2024, 3, 15), QDate(2024, 3, 15)), 1);
    EXPECT_EQ(Giorni_lavorati(QDate(2024, 1, 7), QDate(2024, 1, 7)), 1); // a Sunday alone
    EXPECT_EQ(Quota_sul_totale(5, 0), 0);                                // opposite amounts cancelling
    EXPECT_EQ(Quota_sul_totale(-50, 2), -999.99);
}

namespace {

struct Ambiente_sigla
{
    ui::ScriptedServices servizi;
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    QTemporaryDir cartella;
    Stampe_pdf stampe{cartella.path()};
    std::unique_ptr<TFM_SSFATXSIG> f;

    Ambiente_sigla()
    {
        Tabella causamag, fatture;
        apriTabella(causamag, QStringLiteral("CAUSAMAG"));
        apriTabella(fatture, QStringLiteral("FATTURE"));
        int k = 0;
        auto causale = [&](const char *tipo, const char *f1, const char *f2) {
            aggiungi(causamag, {{"CODICE", ++k},
                                {"DESC", QStringLiteral("CAUSALE")},
                                {"TIPO", QString::fromLatin1(tipo)},
                                {"FATTURATO1", QString::fromLatin1(f1)},
                                {"FATTURATO2", QString::fromLatin1(f2)}});
        };
        causale("F", "S", "");  // 1: class 1
        causale("F", "", "S");  // 2: class 2
        causale("n", "S", "S"); // 3: a credit note
        causale("F", "S", "S"); // 4: both classes
        int n = 0;
        auto fattura = [&](const char *sigla, int causa, double tnet, const QDate &d) {
            aggiungi(fatture, {{"NUMERO", ++n},
                               {"DATA", d},
                               {"SIGLA", QString::fromLatin1(sigla)},
                               {"CODCAUSA", causa},
                               {"TNET", tnet}});
        };
        fattura("abc", 1, 100, QDate(2025, 1, 2));
        fattura("ABC", 2, 50, QDate(2025, 1, 10));
        fattura("ABC", 3, 30, QDate(2025, 1, 11));
        fattura("XY", 4, 20, QDate(2025, 1, 20));
        fattura("NC", 3, 10, QDate(2025, 1, 31));
        fattura("ABC", 1, 999, QDate(2025, 2, 3));
        f = std::make_unique<TFM_SSFATXSIG>();
        f->show();
        pump();
    }
    void conferma(const QDate &da, const QDate &a, const QString &sigla = {})
    {
        f->ME_DATAINI->setDate(da);
        f->ME_DATAFIN->setDate(a);
        f->ED_SIGLA->setText(sigla);
        press(f->ME_DATAELAB, Qt::Key_F10);
        pump();
    }
};

} // namespace

TEST(Ssfatxsig, RendicontoDiGennaio)
{
    Ambiente_sigla a;
    TFM_SSFATXSIG &f = *a.f;
    const QStringList difetti = ui::layoutFaults(&f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    // The period of the invoices on file.
    EXPECT_EQ(f.ME_DATAINI->text(), QStringLiteral("02.01.2025"));
    EXPECT_EQ(f.ME_DATAFIN->text(), QStringLiteral("03.02.2025"));
    for (ui::DateEdit *e : {f.ME_DATAINI, f.ME_DATAFIN, f.ME_DATAELAB})
        EXPECT_EQ(e->calendarTitle(), QStringLiteral("Selezionare la data")) << e->objectName().toStdString();

    a.conferma(QDate(2025, 1, 1), QDate(2025, 1, 31));
    ASSERT_EQ(a.stampe.testi.size(), 1) << a.servizi.prompts.texts().join(u'|').toStdString();
    const QString t = a.stampe.testi.at(0);
    // January 2025: 31 days less the Sundays 5, 12, 19, 26 = 27.
    // Class 1: ABC 100 + XY 20 = 120; class 2: ABC 50 + XY 20 = 70; 190.
    // ABC 100/120 = 83,33 %, 50/70 = 71,43 %, 150/190 = 78,95 %, 150/27 =
    // 5,56 a day, 2/27 = 0,1 documents; XY 16,67, 28,57, 40/190 = 21,05,
    // 40/27 = 1,48. Totals: 120/190 = 63,16, 70/190 = 36,84, 190/27 = 7,04.
    for (const char *atteso : {"DOCUMENTI - RENDICONTO PER SIGLA",
                               "Da Data : 01.01.2025 a Data : 31.01.2025",
                               "Giorni lavorati : 27",
                               "83,33",
                               "71,43",
                               "78,95",
                               "150,00",
                               "5,56",
                               "16,67",
                               "28,57",
                               "21,05",
                               "40,00",
                               "1,48",
                               "120,00",
                               "70,00",
                               "190,00",
                               "63,16",
                               "36,84",
                               "7,04",
                               "Totali",
                               "FATTURATO N° 1",
                               "MEDIA GIORNALIERA"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
    // ABC once (abc and ABC one sign), NC with nothing, February's 999 out.
    EXPECT_EQ(t.count(QStringLiteral("ABC")), 1) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("NC")));
    EXPECT_FALSE(t.contains(QStringLiteral("999")));
    // After the print the selection is back to the invoices' period.
    EXPECT_EQ(f.ME_DATAINI->text(), QStringLiteral("02.01.2025"));

    // A typed sign: 100 % of both classes.
    a.conferma(QDate(2025, 1, 1), QDate(2025, 1, 31), QStringLiteral("XY"));
    ASSERT_EQ(a.stampe.testi.size(), 2);
    EXPECT_TRUE(a.stampe.testi.at(1).contains(QStringLiteral("100,00"))) << a.stampe.testi.at(1).toStdString();
    EXPECT_FALSE(a.stampe.testi.at(1).contains(QStringLiteral("ABC")));

    // Dates out of order; a period without invoices.
    a.conferma(QDate(2025, 2, 1), QDate(2025, 1, 1));
    EXPECT_EQ(a.servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Selezione date errata."));
    a.conferma(QDate(2025, 6, 1), QDate(2025, 6, 30));
    EXPECT_EQ(a.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Documenti inesistenti con le selezioni impostate."));
    EXPECT_EQ(a.stampe.testi.size(), 2);
}
