// The labels the print of deferred invoices sets over the invoice print's.

#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/vendite/differite_stampe.h"
#include "platform/report/report.h"

#include <gtest/gtest.h>

using namespace vorn;

namespace {

const char *const kEtichette[] = {"LBS_SCADENZE14", "LBS_SCADENZE58", "LBS_DSCONTOMERCE", "LBS_TECO",   "LBS_TECO1",
                                  "LBS_TECO6",      "LBS_BOLLI",      "LBS_RITENUTA",     "LBS_SCONTI", "LBS_TSPE",
                                  "LBS_TSPE1",      "LBS_TSPE2",      "LBS_TSPE3"};

// A template holding every label with an old text in it.
void Modello(report::Report &rep)
{
    QByteArray xml = "<report><band kind=\"title\" height=\"10\">";
    for (const char *e : kEtichette)
        xml += QByteArray("<label name=\"") + e + "\" x=\"0\" y=\"0\" w=\"50\" h=\"5\"><text>vecchio</text></label>";
    xml += "</band></report>";
    QString errore;
    ASSERT_TRUE(rep.loadFromXml(xml, &errore)) << errore.toStdString();
}

QString Testo(report::Report &rep, const char *nome)
{
    const report::Element *e = rep.element(QString::fromLatin1(nome));
    return e ? e->text : QStringLiteral("<assente>");
}

} // namespace

// Instalments as "<amount>/<due date>" and two blanks, 1..4 and 5..8, an
// instalment without amount (the cash one) or without date left out; the
// goods discount with its VAT code's description; the charges the deferred
// print does not show emptied.
TEST(EtichetteDifferite, InstalmentsGoodsDiscountAndEmptiedCharges)
{
    report::Report rep;
    Modello(rep);
    Totali_fattura t;
    t.rate[0] = 0; // the cash instalment, printed as the down payment
    t.scadenze[0] = QStringLiteral("31.03.2025");
    t.rate[1] = 35.77;
    t.scadenze[1] = QStringLiteral("30.04.2025");
    t.rate[2] = 1234.5;
    t.scadenze[2] = QStringLiteral("30.05.2025");
    t.rate[4] = 10;
    t.scadenze[4] = QStringLiteral("30.09.2025");
    t.rate[5] = 7; // no due date
    t.sconto_merce = 5;
    t.ecocontributo = 1.5;
    t.bolli_rate = 2;
    t.ritenuta = 20;
    Etichette_fattura_differita(rep, t, QStringLiteral("ESCLUSO ART. 15"));
    EXPECT_EQ(Testo(rep, "LBS_SCADENZE14"), "35,77/30.04.2025  1.234,50/30.05.2025  ");
    EXPECT_EQ(Testo(rep, "LBS_SCADENZE58"), "10,00/30.09.2025  ");
    EXPECT_EQ(Testo(rep, "LBS_DSCONTOMERCE"), "Sconto Incondizionato Merce : € 5,00 ESCLUSO ART. 15");
    for (const char *e : {"LBS_TECO", "LBS_TECO1", "LBS_TECO6", "LBS_BOLLI", "LBS_RITENUTA"})
        EXPECT_EQ(Testo(rep, e), "") << e;

    // No instalments, no goods discount: those labels emptied too.
    Etichette_fattura_differita(rep, Totali_fattura{}, QStringLiteral("ESCLUSO ART. 15"));
    for (const char *e : {"LBS_SCADENZE14", "LBS_SCADENZE58", "LBS_DSCONTOMERCE"})
        EXPECT_EQ(Testo(rep, e), "") << e;

    // The discount text of the first slot: plain numbers, a zero one a blank;
    // none while that slot has no goods.
    EXPECT_EQ(Sconti_fattura_differita(10, 0, 2), "10  2");
    EXPECT_EQ(Sconti_fattura_differita(0, 5.5, 0), "5,5");
    EXPECT_EQ(Sconti_fattura_differita(0, 0, 0), "");
    Totali_fattura merce;
    merce.riepilogo.usate = 1;
    merce.riepilogo.righe[0].merce = 100;
    Etichette_fattura_differita(rep, merce, QString(), QStringLiteral("10  2"));
    EXPECT_EQ(Testo(rep, "LBS_SCONTI"), "10  2");
    merce.riepilogo.righe[0].merce = 0;
    Etichette_fattura_differita(rep, merce, QString(), QStringLiteral("10  2"));
    EXPECT_EQ(Testo(rep, "LBS_SCONTI"), "");

    // Charges per slot and in all without the "++" ones: 10 + 5 "++" at the
    // first code, 3 at the second.
    Totali_fattura spese;
    spese.riepilogo.usate = 2;
    spese.riepilogo.righe[0].esclusi = 10;
    spese.riepilogo.righe[0].spese_marcate = 5;
    spese.riepilogo.righe[1].esclusi = 3;
    Etichette_fattura_differita(rep, spese, QString());
    EXPECT_EQ(Testo(rep, "LBS_TSPE1"), "10,00");
    EXPECT_EQ(Testo(rep, "LBS_TSPE2"), "3,00");
    EXPECT_EQ(Testo(rep, "LBS_TSPE3"), "");
    EXPECT_EQ(Testo(rep, "LBS_TSPE"), "13,00");

    // A template without any of them is left as it is.
    report::Report vuoto;
    ASSERT_TRUE(vuoto.loadFromXml("<report><band kind=\"title\" height=\"10\"/></report>"));
    Etichette_fattura_differita(vuoto, t, QString());
    EXPECT_EQ(vuoto.element(QStringLiteral("LBS_SCADENZE14")), nullptr);
}
