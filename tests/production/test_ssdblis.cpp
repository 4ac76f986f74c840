// The bill-of-materials list: product, component and closing rows of the
// work table, prices of a list with VAT included taken off, the margins,
// the totals on the last component row, the sold quantity with a credit
// note, and ".JPG" pictures only.

#include "production/u_ssdblis.h"

#include "lib/archivi/sessione.h"
#include "lib/interfaccia/esporta_excel.h"
#include "platform/report/designer.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/xlsx/sheet_reader.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"
#include "tests/lib/distinta/distinta_fixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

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
    // The first page groups the component rows by product, with the
    // product's totals summed on its group row.
    QAbstractItemModel *m = f->DBG_ART->model();
    auto colonna = [](ui::DataGrid *g, const char *campo) {
        return g->columnByName(g->objectName() + QString::fromLatin1(campo));
    };
    ASSERT_EQ(m->rowCount(), 1);
    const QModelIndex gruppo = m->index(0, 0);
    EXPECT_TRUE(m->data(gruppo, ui::GroupRowRole).toBool());
    EXPECT_TRUE(m->data(gruppo).toString().contains(u"P - CREMA MANI 500"));
    ASSERT_EQ(m->rowCount(gruppo), 2);
    // The group row: the product's totals under costo, prezzo and margine,
    // the quantities 2 + 3 under componente.
    const std::pair<const char *, const char *> totali[] = {
        {"COSTO", "202,50"}, {"PREZZO", "430,00"}, {"MARGINE", "52,91"}, {"QTACOM", "5,000"}};
    for (const auto &[campo, atteso] : totali)
        EXPECT_EQ(m->index(0, colonna(f->DBG_ART, campo)).data().toString(), QString::fromLatin1(atteso)) << campo;
    for (const char *campo : {"C_TCOS", "C_TPRE", "C_TMAR"})
        EXPECT_TRUE(f->DBG_ART->isColumnHidden(colonna(f->DBG_ART, campo))) << campo;
    EXPECT_EQ(m->index(1, colonna(f->DBG_ART, "MARGINE"), gruppo).data().toString(), u"85,00");
    EXPECT_EQ(m->index(0, colonna(f->DBG_ART, "SUBCOMP"), gruppo).data().toString(), u"*");
    EXPECT_EQ(m->index(1, colonna(f->DBG_ART, "PREZZO"), gruppo).data().toString(), u"10,0000");
    EXPECT_TRUE(f->DBG_ART->isExpanded(gruppo));
    f->findChild<QToolButton *>(QStringLiteral("TB_RAG"))->click();
    EXPECT_FALSE(f->DBG_ART->isExpanded(gruppo));
    f->findChild<QToolButton *>(QStringLiteral("TB_ESP"))->click();
    EXPECT_TRUE(f->DBG_ART->isExpanded(gruppo));
    EXPECT_EQ(m->headerData(colonna(f->DBG_ART, "COSTO"), Qt::Horizontal, Qt::DisplayRole).toString(), u"costo ultimo");
    ASSERT_TRUE(f->TB_PRINTClick());
    ASSERT_EQ(stampe.testi.size(), 1);
    EXPECT_TRUE(stampe.testi[0].contains(u"LISTA DISTINTA BASE"));
    // The product heads its group once (no product row); its totals close it.
    EXPECT_EQ(stampe.testi[0].count(u"CREMA MANI 500"), 1);
    for (const char *atteso : {"Totali", "5,000", "202,50", "430,00", "52,91"})
        EXPECT_TRUE(stampe.testi[0].contains(QString::fromLatin1(atteso))) << atteso;

    // The kit page: every row in written order, the product row marked
    // "+" and painted apart, the closing row empty.
    f->PG_LISTE->setCurrentIndex(1);
    QAbstractItemModel *k = f->DBG_SAL->model();
    ASSERT_EQ(k->rowCount(), 4);
    const int p = colonna(f->DBG_SAL, "PRIMARIO"), codice = colonna(f->DBG_SAL, "CODICECOM");
    const char *attesi[][2] = {{"+", "P"}, {"", "S"}, {"", "R1"}, {"", ""}};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(k->index(r, p).data().toString(), QString::fromLatin1(attesi[r][0])) << r;
        EXPECT_EQ(k->index(r, codice).data().toString(), QString::fromLatin1(attesi[r][1])) << r;
        EXPECT_EQ(k->index(r, codice).data(Qt::BackgroundRole).value<QColor>() == QColor(255, 232, 198), r == 0) << r;
    }
    ASSERT_TRUE(f->TB_PRINTClick());
    ASSERT_EQ(stampe.testi.size(), 2);
    EXPECT_TRUE(stampe.testi[1].contains(u"CREMA MANI 500")); // the product row too

    // Excel: the grid shown, under the file the user chose.
    const QString file = QDir(pdf.path()).filePath(QStringLiteral("kit"));
    e.servizi.files.answers = {file};
    f->TB_EXCELClick();
    EXPECT_EQ(Ultimo_file_excel(), file + QStringLiteral(".xlsx"));
    xlsx::SheetBlock b;
    ASSERT_TRUE(xlsx::readSheet(Ultimo_file_excel(), b));
    bool trovato = false;
    for (int r = 1; r <= 8 && !trovato; ++r)
        for (int c = 1; c <= 20 && !trovato; ++c)
            trovato = b.at(r, c).asText() == u"R1";
    EXPECT_TRUE(trovato);
    f->close();
    pump();
    Sessione_corrente().Area_immagini = prima;
}

// The margin of a product's totals takes the price total as it is, not
// rounded to cents first: 3 x 0.3333 over 3 x 0.33 is 0.99 (1.00 from the
// rounded 1.00), 3 x 0.2222 under 3 x 0.2226 is a loss of 0.18 (a gain of
// 0.33 from 0.67). The default bases: the line's COSTOCOM and PREZZOCOM.
// The filters compare the article's fields as stored: a product type kept
// in lower case does not answer to the code typed.
TEST(ListaDistintaForm, FiltersCompareTheFieldsAsStored)
{
    Ambiente_distinta e;
    modifica(e.articoli, e.p, {{"TIPO_PROD", QStringLiteral("CR")}});
    modifica(e.articoli, e.s, {{"TIPO_PROD", QStringLiteral("cr")}});
    e.articoli.Unlock(0);
    ui::openForm(FM_SSDBLIS);
    TFM_SSDBLIS *f = FM_SSDBLIS;
    showActive(f);
    child<QLineEdit>(f, "ED_TIPO_PROD")->setText(QStringLiteral("CR"));
    ASSERT_TRUE(f->Conferma()) << e.servizi.prompts.texts().join(u'|').toStdString();
    Tabella &l = f->Lista();
    QStringList prodotti;
    for (uint32_t r = 1; r <= l.RecCount(); ++r) {
        l.Go(r);
        if (l.GetInteger("PRIMARIO") == 1)
            prodotti << l.GetTrimString("CODICE");
    }
    EXPECT_EQ(prodotti, QStringList{QStringLiteral("P")});
    f->close();
    pump();
}

TEST(ListaDistintaForm, TotalsMarginFromTheUnroundedPriceTotal)
{
    Ambiente_distinta e;
    const struct
    {
        const char *prodotto;
        double prezzo, costo, costo_totale, margine;
    } casi[] = {{"K1", 0.3333, 0.33, 0.99, 0.99}, {"K2", 0.2222, 0.2226, 0.67, -0.18}};
    for (const auto &c : casi) {
        e.articolo(c.prodotto, "KIT", 0, 0);
        aggiungi(e.artcom, {{"CODICEPRO", QString::fromLatin1(c.prodotto)},
                            {"CODICECOM", QStringLiteral("R1")},
                            {"QTACOM", 3},
                            {"COSTOCOM", c.costo},
                            {"PREZZOCOM", c.prezzo}});
    }
    e.articoli.Unlock(0);
    e.artcom.Unlock(0);
    ui::openForm(FM_SSDBLIS);
    TFM_SSDBLIS *f = FM_SSDBLIS;
    showActive(f);
    f->ED_CODICEINI->setText(QStringLiteral("K1"));
    f->ED_CODICEFIN->setText(QStringLiteral("K2"));
    ASSERT_TRUE(f->Conferma()) << e.servizi.prompts.texts().join(u'|').toStdString();
    Tabella &l = f->Lista();
    ASSERT_EQ(l.RecCount(), 6u); // per product: product, R1, closing row
    for (size_t i = 0; i < std::size(casi); ++i) {
        SCOPED_TRACE(casi[i].prodotto);
        l.Go(uint32_t(3 * i + 2));
        ASSERT_EQ(l.GetTrimString("CODICE"), QString::fromLatin1(casi[i].prodotto));
        EXPECT_DOUBLE_EQ(l.GetDouble("C_TCOS"), casi[i].costo_totale);
        EXPECT_DOUBLE_EQ(l.GetDouble("C_TMAR"), casi[i].margine);
    }
    f->close();
    pump();
}

// Every print loads the page's template again, its personal copy first:
// a second print of the page is in the template, not the built-in layout.
TEST(ListaDistintaForm, EachPrintLoadsTheTemplatePersonalCopyFirst)
{
    Ambiente_distinta e;
    QTemporaryDir pdf;
    Stampe_pdf stampe(pdf.path());
    const Modelli_prova modelli;
    auto scrivi = [&modelli](const char *nome, const char *titolo) {
        QFile m(modelli.file(QString::fromLatin1(nome)));
        ASSERT_TRUE(m.open(QIODevice::WriteOnly));
        m.write(QByteArray(R"(<report version="1" pipeline="PP_STAMPA">
 <band kind="title" height="12">
  <label name="LBS_TITOLO" x="0" y="0" w="120" h="6"><text>)") +
                titolo + R"(</text></label>
 </band>
</report>)");
    };
    ui::openForm(FM_SSDBLIS);
    TFM_SSDBLIS *f = FM_SSDBLIS;
    showActive(f);
    ASSERT_TRUE(f->Conferma()) << e.servizi.prompts.texts().join(u'|').toStdString();
    const struct
    {
        const char *file, *titolo;
    } casi[] = {{"Distinta - Lista.RTM", "LISTA DEL CLIENTE"}, {"PER_Distinta - Lista.RTM", "LISTA PERSONALE"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.file);
        scrivi(c.file, c.titolo);
        stampe.testi.clear();
        ASSERT_TRUE(f->TB_PRINTClick());
        ASSERT_TRUE(f->TB_PRINTClick());
        ASSERT_EQ(stampe.testi.size(), 2);
        for (const QString &t : stampe.testi) {
            EXPECT_TRUE(t.contains(QString::fromLatin1(c.titolo))) << t.toStdString();
            EXPECT_FALSE(t.contains(u"LISTA DISTINTA BASE"));
        }
    }
    f->close();
    pump();
}

// The start lookup writes the same text into the end code: the chosen
// article, or nothing when the list is left.
TEST(ListaDistintaForm, StartLookupSetsTheEndCodeToo)
{
    Ambiente_distinta e;
    ui::openForm(FM_SSDBLIS);
    TFM_SSDBLIS *f = FM_SSDBLIS;
    showActive(f);
    const struct
    {
        int tasto;
        const char *atteso;
    } casi[] = {{Qt::Key_Return, "R1"}, {Qt::Key_Escape, ""}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.atteso);
        f->Pulizia();
        f->ED_CODICEFIN->setText(QStringLiteral("S"));
        // "R" is no code: the lookup opens on R1, the first after it.
        driveModal({[&c](QWidget *) { press(QApplication::focusWidget(), c.tasto); }});
        enterField(f->ED_CODICEINI, QStringLiteral("R"));
        showActive(f);
        EXPECT_EQ(f->ED_CODICEINI->text(), QString::fromLatin1(c.atteso));
        EXPECT_EQ(f->ED_CODICEFIN->text(), QString::fromLatin1(c.atteso));
    }
    f->close();
    pump();
}

// The selection page of the list: a start code found goes into the end
// code (that one product is listed), and the supplier pair carries the
// list's names; a new account clears the sub-account.
TEST(ListaDistintaForm, StartCodeCopiedIntoEndCodeAndSupplierPair)
{
    Ambiente_distinta e;
    ui::openForm(FM_SSDBLIS);
    TFM_SSDBLIS *f = FM_SSDBLIS;
    showActive(f);
    for (const char *n : {"AE_MMCC_ART", "AE_SSSS_ART"})
        EXPECT_NE(f->findChild<QLineEdit *>(QString::fromLatin1(n)), nullptr) << n;
    EXPECT_NE(f->findChild<QToolButton *>(QStringLiteral("BTR_FORNITART")), nullptr);
    EXPECT_NE(f->findChild<QLabel *>(QStringLiteral("LB_D_FORNITART")), nullptr);
    EXPECT_EQ(f->findChild<QLineEdit *>(QStringLiteral("AE_MMCC_FORAB")), nullptr);

    enterField(f->ED_CODICEINI, QStringLiteral("s"));
    EXPECT_EQ(f->ED_CODICEFIN->text(), u"S");
    ASSERT_TRUE(f->Conferma()) << e.servizi.prompts.texts().join(u'|').toStdString();
    Tabella &l = f->Lista();
    ASSERT_GT(l.RecCount(), 0u);
    for (uint32_t r = 1; r <= l.RecCount(); ++r) {
        l.Go(r);
        if (l.GetInteger("PRIMARIO") != 2) {
            EXPECT_EQ(l.GetTrimString("CODICE"), u"S") << r;
        }
    }
    f->Pulizia();

    auto *mmcc = f->findChild<QLineEdit *>(QStringLiteral("AE_MMCC_ART"));
    auto *ssss = f->findChild<QLineEdit *>(QStringLiteral("AE_SSSS_ART"));
    ssss->setText(QStringLiteral("3"));
    enterField(mmcc, QStringLiteral("7"));
    EXPECT_EQ(ssss->text(), QString());
    mmcc->clear();
    f->close();
    pump();
}

// The price lists carry their names, then "distinta"; Enter on the last
// control goes back to the first; the designer opens on "Distinta -
// Lista.RTM" of the models and the panel is reset.
TEST(ListaDistintaForm, NamedListsEnterFromTheLastAndTheDesignersTemplate)
{
    Ambiente_distinta e;
    Tabella desclist;
    apriTabella(desclist, QStringLiteral("DESCLIST"));
    aggiungi(desclist, {{"LISTINO_01", "Dettaglio"}, {"LISTINO_09", "Rivenditori"}});
    desclist.Close();
    const Modelli_prova modelli;
    {
        QFile m(modelli.file(QStringLiteral("Distinta - Lista.RTM")));
        ASSERT_TRUE(m.open(QIODevice::WriteOnly));
        m.write(R"(<report version="1" pipeline="PP_STAMPA">
 <pipeline name="PP_DITTA" fields="DI_RAGIONE"/>
 <band kind="title" height="12">
  <label name="LBS_TITOLO" x="0" y="0" w="120" h="6"><text>LISTA DEL CLIENTE</text></label>
 </band>
</report>)");
    }
    ui::openForm(FM_SSDBLIS);
    TFM_SSDBLIS *f = FM_SSDBLIS;
    showActive(f);
    ASSERT_EQ(f->CB_LISTINO->count(), 31);
    EXPECT_EQ(f->CB_LISTINO->itemText(0), u"1 - Dettaglio");
    EXPECT_EQ(f->CB_LISTINO->itemText(1), u"2");
    EXPECT_EQ(f->CB_LISTINO->itemText(8), u"9 - Rivenditori");
    EXPECT_EQ(f->CB_LISTINO->currentText(), u"distinta");

    focusOn(f->CB_QTA);
    windowKey(f->CB_QTA, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->CB_TIPOORD);

    f->CB_COSTO->setCurrentIndex(1);
    QStringList campi;
    bool modale = false;
    driveModal({[&](QWidget *m) {
        if (auto *d = dynamic_cast<report::DesignerWindow *>(m)) {
            modale = true;
            campi = d->model().fieldList();
        }
        m->close();
    }});
    f->findChild<QAbstractButton *>(QStringLiteral("IM_DISEGNA"))->click();
    pump();
    EXPECT_TRUE(modale);
    EXPECT_TRUE(campi.contains(QStringLiteral("PP_STAMPA.CODICECOM"))) << campi.join(u'|').toStdString();
    EXPECT_TRUE(campi.contains(QStringLiteral("PP_DITTA.DI_RAGIONE")));
    EXPECT_TRUE(f->Report().templateFileName.endsWith(u"Distinta - Lista.RTM"))
        << f->Report().templateFileName.toStdString();
    EXPECT_EQ(f->CB_COSTO->currentText(), u"distinta") << "reset after the designer";
    f->close();
    pump();
}

// Esc during the run asks; No goes on to the whole list, Yes leaves with
// the rows written so far (none here) and says so.
TEST(ListaDistintaForm, EscAsksAndYesLeavesTheRun)
{
    Ambiente_distinta e;
    ui::openForm(FM_SSDBLIS);
    TFM_SSDBLIS *f = FM_SSDBLIS;
    showActive(f);
    const struct
    {
        int risposta;
        bool lista;
    } casi[] = {{ui::IDNO, true}, {ui::IDYES, false}};
    for (const auto &c : casi) {
        e.servizi.prompts.calls.clear();
        e.servizi.prompts.answers = {c.risposta};
        f->CB_TIPOORD->setFocus();
        QApplication::postEvent(f->CB_TIPOORD, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        EXPECT_EQ(f->Conferma(), c.lista);
        ASSERT_GE(e.servizi.prompts.calls.size(), 1u);
        EXPECT_EQ(e.servizi.prompts.calls[0].text, u"Si vuole abbandonare ?");
        if (c.lista) {
            EXPECT_GT(f->Lista().RecCount(), 0u);
        } else {
            EXPECT_EQ(e.servizi.prompts.calls.back().text,
                      u"ATTENZIONE ! Dati inesistenti con le selezioni impostate.");
            EXPECT_EQ(f->Lista().RecCount(), 0u);
        }
        f->Pulizia();
    }
    f->close();
    pump();
}
