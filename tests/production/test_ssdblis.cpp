// The bill-of-materials list: product, component and closing rows of the
// work table, prices of a list with VAT included taken off, the margins,
// the totals on the last component row, the sold quantity with a credit
// note, and ".JPG" pictures only.

#include "production/u_ssdblis.h"

#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"
#include "tests/lib/distinta/distinta_fixture.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace vorn;
using namespace vorn::test;

TEST(ListaDistintaForm, RowsPricesMarginsAndSoldQuantity)
{
    Ambiente_distinta e;
    QTemporaryDir pdf, immagini;
    Stampe_pdf stampe(pdf.path());
    const QString prima = Sessione_corrente().Area_immagini;
    Sessione_corrente().Area_immagini = immagini.path();
    for (const char *f : {"r1.jpg", "R2.PNG", "S.JPEG"}) {
        QFile x(QDir(immagini.path()).filePath(QString::fromLatin1(f)));
        ASSERT_TRUE(x.open(QIODevice::WriteOnly));
    }
    modifica(e.tab_mag, 1, {{"SCORPORO", QStringLiteral("S")}});
    e.tab_mag.Unlock(0);
    // List 1 includes VAT: R1 12.20 -> 10.00 net of 22 %; R3 at 10 %: 11.00 -> 10.00.
    modifica(e.articoli, e.r1, {{"PREZZO_1", 12.2}});
    modifica(e.articoli, e.r3, {{"PREZZO_1", 11}});
    modifica(e.articoli, e.s, {{"PREZZO_1", 244}});
    e.articoli.Unlock(0);
    // Sold: S invoiced 6, a credit note of 2.
    Tabella fatmov;
    apriTabella(fatmov, QStringLiteral("FATMOV"));
    const uint32_t fattura = aggiungi(e.causali, {{"TIPO", QStringLiteral("F")}, {"FATTURATO1", QStringLiteral("S")}});
    const uint32_t nota = aggiungi(e.causali, {{"TIPO", QStringLiteral("N")}, {"FATTURATO1", QStringLiteral("S")}});
    aggiungi(
        fatmov,
        {{"TIPO", QStringLiteral("A")}, {"ARTICOLO", QStringLiteral("S")}, {"CODCAUSA", double(fattura)}, {"QTA", 6}});
    aggiungi(
        fatmov,
        {{"TIPO", QStringLiteral("A")}, {"ARTICOLO", QStringLiteral("S")}, {"CODCAUSA", double(nota)}, {"QTA", 2}});
    fatmov.Close();

    Sessione_corrente().Anno_lavoro = 2025; // the five years end with it
    ui::openForm(FM_SSDBLIS);
    TFM_SSDBLIS *f = FM_SSDBLIS;
    showActive(f);
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
    EXPECT_EQ(f->CB_COSTO->currentText(), u"distinta");
    f->ED_CODICEINI->setText(QStringLiteral("P"));
    f->ED_CODICEFIN->setText(QStringLiteral("P"));
    f->CB_COSTO->setCurrentIndex(1);   // last cost
    f->CB_LISTINO->setCurrentIndex(0); // list 1
    f->CB_QTA->setCurrentIndex(1);
    ASSERT_TRUE(f->Conferma()) << e.servizi.prompts.texts().join(u'|').toStdString();
    Tabella &l = f->Lista();
    ASSERT_EQ(l.RecCount(), 4u); // product, S, R1, closing row
    l.Go(1);
    EXPECT_EQ(l.GetInteger("PRIMARIO"), 1);
    EXPECT_EQ(l.GetTrimString("GRUPPO"), u"P - CREMA MANI 500");
    l.Go(2);
    EXPECT_EQ(l.GetTrimString("CODICECOM"), u"S");
    EXPECT_EQ(l.GetTrimString("SUBCOMP"), u"*");
    EXPECT_DOUBLE_EQ(l.GetDouble("PREZZO"), 200); // 244 / 1.22
    EXPECT_DOUBLE_EQ(l.GetDouble("COSTO"), 99);
    EXPECT_DOUBLE_EQ(l.GetDouble("MARGINE"), 50.5);    // 100 - 99 / 200 x 100
    EXPECT_DOUBLE_EQ(l.GetDouble("C_QTAVEN"), 4);      // 6 - 2
    EXPECT_EQ(l.GetTrimString("IMMAGINE"), QString()); // only ".JPG" counts
    l.Go(3);
    EXPECT_EQ(l.GetTrimString("CODICECOM"), u"R1");
    EXPECT_DOUBLE_EQ(l.GetDouble("PREZZO"), 10);
    EXPECT_DOUBLE_EQ(l.GetDouble("MARGINE"), 85); // 100 - 1.50 / 10 x 100
    EXPECT_EQ(l.GetTrimString("IMMAGINE"), u"r1.jpg");
    // Totals: cost 2 x 99 + 3 x 1.50 = 202.50, price 2 x 200 + 3 x 10 = 430.
    EXPECT_DOUBLE_EQ(l.GetDouble("C_TCOS"), 202.5);
    EXPECT_DOUBLE_EQ(l.GetDouble("C_TPRE"), 430);
    EXPECT_DOUBLE_EQ(l.GetDouble("C_TMAR"), 52.91); // 100 - 202.50 / 430 x 100
    l.Go(4);
    EXPECT_EQ(l.GetInteger("PRIMARIO"), 2);
    // The grid groups the component rows by product.
    ASSERT_EQ(f->DBG_ART->topLevelItemCount(), 1);
    EXPECT_EQ(f->DBG_ART->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(f->DBG_ART->topLevelItem(0)->child(1)->text(11), u"85,00");
    ASSERT_TRUE(f->TB_PRINTClick());
    ASSERT_EQ(stampe.testi.size(), 1);
    EXPECT_TRUE(stampe.testi[0].contains(u"LISTA DISTINTA BASE"));
    EXPECT_TRUE(stampe.testi[0].contains(u"202,50"));
    f->close();
    pump();
    Sessione_corrente().Area_immagini = prima;
}
