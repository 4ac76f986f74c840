// " Schede Produzione - Lista per Numero": the seven states, the product
// and the orders over six sheets, read back from the printed PDF.

#include "production/u_ssscpxnum.h"

#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted_services.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

class ListaProduzione : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>();
        stampe = std::make_unique<Stampe_pdf>(pdf.path());
        apriTabella(produzio, QStringLiteral("PRODUZIO"));
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        apriTabella(ditta, QStringLiteral("DITTA"));
        aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("DITTA PROVA")}});
        aggiungi(articoli, {{"CODICE", QStringLiteral("PA")}, {"DESC", QStringLiteral("ZETA PRODOTTO")}});
        aggiungi(articoli, {{"CODICE", QStringLiteral("PB")}, {"DESC", QStringLiteral("ALFA PRODOTTO")}});
        // Number, product, produced, packaged, closed; each sheet on the
        // 10th of its month.
        scheda(1, "PA", 100, 0, 0);   // open, to package
        scheda(2, "PB", 100, 40, 0);  // partly packaged
        scheda(3, "PA", 100, 100, 0); // packaged
        scheda(4, "PB", 100, 0, 1);   // closed, to package
        scheda(5, "PA", 100, 60, 1);  // closed, partly packaged
        scheda(6, "PB", 100, 100, 1); // closed, packaged
        for (Tabella *t : {&produzio, &articoli, &ditta})
            t->Unlock(0);
        ui::openForm(FM_SSSCPXNUM);
        ASSERT_NE(FM_SSSCPXNUM, nullptr);
        f = FM_SSSCPXNUM;
        showActive(f);
    }
    void TearDown() override
    {
        if (FM_SSSCPXNUM) {
            FM_SSSCPXNUM->close();
            pump();
        }
        stampe.reset();
        area.reset();
    }
    void scheda(int n, const char *prodotto, double qta, double qtauti, int chiusa)
    {
        aggiungi(produzio, {{"NUMERO", n},
                            {"DATA", QDate(2025, n, 10)},
                            {"PRODOTTO", QString::fromLatin1(prodotto)},
                            {"QTA", qta},
                            {"QTAUTI", qtauti},
                            {"CHIUSA", chiusa}});
    }
    // The numbers of the sheets printed, in print order (by their dates).
    QString stampate()
    {
        const QString t = stampe->testi.value(0);
        QString n;
        QList<std::pair<qsizetype, int>> trovate;
        for (int i = 1; i <= 6; ++i)
            if (const qsizetype p = t.indexOf(QDate(2025, i, 10).toString(QStringLiteral("dd.MM.yyyy"))); p >= 0)
                trovate << std::pair{p, i};
        std::sort(trovate.begin(), trovate.end());
        for (auto [p, i] : trovate)
            n += QString::number(i);
        return n;
    }

    std::unique_ptr<AreaDiLavoro> area;
    QTemporaryDir pdf;
    std::unique_ptr<Stampe_pdf> stampe;
    ui::ScriptedServices servizi;
    Tabella produzio, articoli, ditta;
    TFM_SSSCPXNUM *f = nullptr;
};

TEST_F(ListaProduzione, StatesProductAndOrders)
{
    struct Caso
    {
        int selezione, ordine;
        const char *articolo, *attese;
    };
    const Caso casi[] = {
        {0, 0, "", "123456"}, // Tutte
        {1, 0, "", "123"},    // Aperte
        {2, 0, "", "456"},    // Chiuse
        {3, 0, "", "14"},     // da Confezionare
        {4, 0, "", "1245"},   // da Confezionare e parz. Confezionate
        {5, 0, "", "25"},     // parzialmente Confezionate
        {6, 0, "", "36"},     // Confezionate
        {0, 0, "pb", "246"},  // one product
        {0, 1, "", "135246"}, // by product code
        {0, 2, "", "246135"}, // by product description: ALFA before ZETA
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::to_string(c.selezione) + " " + std::to_string(c.ordine) + " " + c.articolo);
        stampe->testi.clear();
        f->ME_DATAINI->setDate({});
        f->ME_DATAFIN->setDate({});
        f->CB_SELEZIONE->setCurrentIndex(c.selezione);
        f->CB_ORDINE->setCurrentIndex(c.ordine);
        f->ED_ARTICOLO->setText(QString::fromLatin1(c.articolo));
        ASSERT_TRUE(f->Conferma()) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(stampe->testi.size(), 1);
        EXPECT_EQ(stampate(), QString::fromLatin1(c.attese)) << stampe->testi[0].toStdString();
        EXPECT_TRUE(
            stampe->testi[0].contains(QStringLiteral("Selezione Schede : ") + f->CB_SELEZIONE->itemText(c.selezione)));
    }
}

} // namespace
