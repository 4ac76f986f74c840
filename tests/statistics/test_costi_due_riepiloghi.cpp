// One invoice through the daily summary and through the purchase and sales
// analysis: each values the lines by its own rule (the last cost against the
// chosen cost plus the working cost; the markup on the documents' net
// against the revenue of the lines with a cost).

#include "statistics/analisi/u_ssanalisi.h"
#include "statistics/analisi/u_ssmovxgio.h"

#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted_services.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QComboBox>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

const QDate kGiorno(2025, 5, 6);

class CostiDueRiepiloghi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>();
        Tabella ditta, causali, articoli, fatture, fatmov;
        apriTabella(ditta, QStringLiteral("DITTA"));
        aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")},
                         {"DI_DATAILA", QDate(2025, 1, 1)},
                         {"DI_DATAFLA", QDate(2025, 12, 31)}});
        apriTabella(causali, QStringLiteral("CAUSAMAG"));
        aggiungi(causali, {{"DESC", QStringLiteral("FATTURA")}, {"GIACENZA", QStringLiteral("-")}});
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        // A: last 6, average 5, working cost 1. B: no last cost, average 4.
        aggiungi(articoli, {{"CODICE", QStringLiteral("A")}, {"COSTO_ULT", 6}, {"COS_MED_PO", 5}, {"COSTO_LAV", 1}});
        aggiungi(articoli, {{"CODICE", QStringLiteral("B")}, {"COSTO_ULT", 0}, {"COS_MED_PO", 4}});
        apriTabella(fatture, QStringLiteral("FATTURE"));
        // Goods 140, transport 10: net 150.
        aggiungi(fatture, {{"NUMERO", 1},
                           {"DATA", kGiorno},
                           {"CODCAUSA", 1},
                           {"MMCC", 1},
                           {"SSSS", 1},
                           {"TIPO_CAUSA", QStringLiteral("F")},
                           {"TMER", 140},
                           {"TSPE", 10},
                           {"TNET", 150},
                           {"TIMP", 150},
                           {"TIVA", 33},
                           {"TGEN", 183}});
        apriTabella(fatmov, QStringLiteral("FATMOV"));
        const Valori riga{{"NUMERO", 1},
                          {"DATA", kGiorno},
                          {"CODCAUSA", 1},
                          {"TIPO", QStringLiteral("A")},
                          {"UM", QStringLiteral("PZ")}};
        const auto con = [&riga](Valori altro) {
            Valori v = riga;
            v.insert(v.end(), altro.begin(), altro.end());
            return v;
        };
        aggiungi(fatmov, con({{"ARTICOLO", QStringLiteral("A")}, {"QTA", 10}, {"PREZZO", 10}}));
        aggiungi(fatmov, con({{"ARTICOLO", QStringLiteral("B")}, {"QTA", 5}, {"PREZZO", 8}}));
        Sessione_corrente().Area_modelli = modelli.path(); // the built-in layouts
    }
    // The line of the print that holds a text.
    static QString riga_con(const QString &testo, const QString &cerca)
    {
        for (const QString &r : testo.split(u'\n'))
            if (r.contains(cerca))
                return r.simplified();
        return {};
    }

    std::unique_ptr<AreaDiLavoro> area;
    ui::ScriptedServices servizi;
    QTemporaryDir modelli, cartella;
};

} // namespace

TEST_F(CostiDueRiepiloghi, TheDailySummaryValuesTheLastCostAndTheMarkupOnTheNet)
{
    Stampe_pdf stampe{cartella.path()};
    TFM_SSMOVXGIO f(nullptr);
    f.show();
    pump();
    ASSERT_TRUE(f.isVisible()) << servizi.prompts.texts().join(u'|').toStdString();
    f.ME_DATAINI->setDate(kGiorno);
    f.ME_DATAFIN->setDate(kGiorno);
    press(f.ME_DATAFIN, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    const QString testo = stampe.testi.front();
    // Cost 10 x 6 (B has no last cost: "*"); on the net 150:
    // 100 - 60 / 150 x 100 = 60,00.
    const QString causale = riga_con(testo, QStringLiteral("FATTURA"));
    EXPECT_TRUE(causale.contains(QStringLiteral("140,00 60,00 *"))) << causale.toStdString();
    const QString totali = riga_con(testo, QStringLiteral("Totali"));
    EXPECT_TRUE(totali.endsWith(QStringLiteral("60,00 60,00"))) << totali.toStdString();
    // The quantity summary on the lines' amount 140: 100 - 60 / 140 x 100 = 57,14.
    EXPECT_TRUE(testo.contains(QStringLiteral("57,14"))) << testo.toStdString();
    f.close();
}

TEST_F(CostiDueRiepiloghi, TheAnalysisValuesTheChosenCostAndTheMarkupOnTheCostedRevenue)
{
    struct Caso
    {
        int scelta;
        const char *importo; // cost of the lines
        const char *ricarico;
    };
    // Ultimo o Medio: A 6 + 1 = 7 x 10 = 70, B 4 x 5 = 20: 90 on 140, 35,71.
    // Medio o Ultimo: A 5 + 1 = 6: 60 + 20 = 80 on 140, 42,86.
    const Caso casi[] = {{0, "90,00", "35,71"}, {1, "80,00", "42,86"}};
    for (const Caso &c : casi) {
        Stampe_pdf stampe{cartella.path()};
        TFM_SSANALISI f(nullptr);
        f.show();
        pump();
        ASSERT_TRUE(f.isVisible()) << servizi.prompts.texts().join(u'|').toStdString();
        f.ME_DATAINI->setDate(kGiorno);
        f.ME_DATAFIN->setDate(kGiorno);
        f.CB_COSTO->setCurrentIndex(c.scelta);
        press(f.ME_DATAFIN, Qt::Key_F10);
        pump();
        ASSERT_EQ(stampe.testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
        const QString testo = stampe.testi.front();
        const QString causale = riga_con(testo, QStringLiteral("FATTURA"));
        EXPECT_TRUE(causale.endsWith(QString::fromLatin1(c.importo) + u' ' + QString::fromLatin1(c.ricarico)))
            << causale.toStdString();
        f.close();
    }
}
