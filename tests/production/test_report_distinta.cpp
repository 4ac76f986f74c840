// The bill-of-materials reports on their frame: each report's worked cases
// read back from the PDF, codes with an apostrophe and "%" taken literally,
// the common filters, the empty result and the fit on the target screen.

#include "production/u_ssdbcmp.h"
#include "production/u_ssdbpmp.h"
#include "production/u_ssdbscpr.h"
#include "production/u_ssdbtmc.h"
#include "production/u_ssdbvdi.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/report/designer.h"
#include "platform/report/page_list.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"
#include "tests/lib/distinta/distinta_fixture.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// The printed line of a code: its row of the PDF text, blanks squeezed.
QString riga(const QString &testo, const QString &codice)
{
    for (const QString &r : testo.split(u'\n'))
        if (r.trimmed().startsWith(codice + QLatin1Char(' ')) || r.trimmed() == codice)
            return r.simplified();
    return {};
}

struct Report_prova : Ambiente_distinta
{
    QTemporaryDir pdf;
    Stampe_pdf stampe{pdf.path()};

    QStringList messaggi() const { return servizi.prompts.texts(); }
    // Products of the availability cases: components enough for 2.7 and
    // 0.9 units, one with a negative stock, one with QTACOM 0, one whose
    // component has no article; codes with an apostrophe and "%".
    void prodotti_disponibilita()
    {
        articolo("C1", "COMPONENTE UNO", 1, 27);
        articolo("C2", "COMPONENTE DUE", 1, 9);
        articolo("CNEG", "COMPONENTE IN ROSSO", 1, -5);
        articolo("D'ORO", "PRODOTTO D'ORO", 1, 0);
        articolo("MIX%", "MISCELA AL 100%", 1, 0);
        articolo("ZERO", "QUANTITA ZERO", 1, 0);
        articolo("NULLO", "SENZA COMPONENTI VERI", 1, 0);
        componente("D'ORO", "C1", 10); // 27 / 10 = 2.7
        componente("MIX%", "C2", 10);  // 9 / 10 = 0.9
        componente("ZERO", "C2", 0);   // 9 / 1
        articolo("NEG", "CON GIACENZA NEGATIVA", 1, 0);
        componente("NEG", "CNEG", 1); // -5 counts 0
        componente("NULLO", "NONCE", 1);
    }
};

} // namespace

// 2.7 units print "2" under "Solo disponibili"; 0.9 only under "Tutti",
// blank; a negative stock gives 0; a component without article takes no
// part in the minimum.
TEST(ReportDistinta, AvailabilityCases)
{
    Report_prova e;
    e.prodotti_disponibilita();
    ui::openForm(FM_SSDBVDI);
    TFM_SSDBVDI *f = FM_SSDBVDI;
    showActive(f);
    // The range starts from the first to the last code.
    EXPECT_EQ(f->ED_CODICEINI->text(), u"C1");
    EXPECT_EQ(f->ED_CODICEFIN->text(), u"ZERO");
    ASSERT_TRUE(f->Conferma()) << e.messaggi().join(u'|').toStdString();
    f->CB_TIPOLISTA->setCurrentIndex(1);
    ASSERT_TRUE(f->Conferma()) << e.messaggi().join(u'|').toStdString();
    ASSERT_EQ(e.stampe.testi.size(), 2);
    const QString solo = e.stampe.testi[0], tutti = e.stampe.testi[1];
    EXPECT_TRUE(solo.contains(u"DISTINTA BASE - VERIFICA DISPONIBILITA'"));
    EXPECT_TRUE(solo.contains(u"Tipo lista : Solo disponibili"));
    EXPECT_TRUE(tutti.contains(u"Tipo lista : Tutti"));
    const struct
    {
        const char *codice;
        const char *solo, *tutti; // the printed line, "" = not listed
    } casi[] = {{"D'ORO", "D'ORO PRODOTTO D'ORO 2", "D'ORO PRODOTTO D'ORO 2"},
                {"MIX%", "", "MIX% MISCELA AL 100%"},
                {"ZERO", "ZERO QUANTITA ZERO 9", "ZERO QUANTITA ZERO 9"},
                {"NEG", "", "NEG CON GIACENZA NEGATIVA"},
                {"NULLO", "", "NULLO SENZA COMPONENTI VERI"},
                // S 1 in stock / 2 = 0.5 beside R1 10 / 3: 0.5.
                {"P", "", "P CREMA MANI 500"},
                // R3 has no stock.
                {"S", "", "S BASE EMULSIONE"},
                // A component is never listed as a product.
                {"C1", "", ""}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.codice);
        EXPECT_EQ(riga(solo, QString::fromUtf8(c.codice)), QString::fromUtf8(c.solo));
        EXPECT_EQ(riga(tutti, QString::fromUtf8(c.codice)), QString::fromUtf8(c.tutti));
    }
    f->close();
}

// Two products with the same description next to each other: the second
// prints its code and quantity only, on the built-in layout and on the
// shipped template alike.
TEST(ReportDistinta, AvailabilityPrintsARepeatedDescriptionOnce)
{
    Report_prova e;
    e.articolo("CT", "COMPONENTE TWIN", 1, 30);
    e.articolo("TWIN1", "GEMELLO", 1, 0);
    e.articolo("TWIN2", "GEMELLO", 1, 0);
    e.componente("TWIN1", "CT", 10); // 3 units
    e.componente("TWIN2", "CT", 15); // 2 units
    for (const bool spedito : {false, true}) {
        SCOPED_TRACE(spedito ? "shipped template" : "built-in layout");
        std::unique_ptr<Modelli_prova> modelli;
        if (spedito) {
            modelli =
                std::make_unique<Modelli_prova>(QStringList{QStringLiteral("Distinta - Verifica disponibilita.rtm")});
            ASSERT_TRUE(modelli->copiati);
        }
        ui::openForm(FM_SSDBVDI);
        TFM_SSDBVDI *f = FM_SSDBVDI;
        showActive(f);
        e.stampe.testi.clear();
        ASSERT_TRUE(f->Conferma()) << e.messaggi().join(u'|').toStdString();
        ASSERT_EQ(e.stampe.testi.size(), 1);
        EXPECT_EQ(riga(e.stampe.testi[0], QStringLiteral("TWIN1")), u"TWIN1 GEMELLO 3");
        EXPECT_EQ(riga(e.stampe.testi[0], QStringLiteral("TWIN2")), u"TWIN2 2");
        f->close();
        pump();
    }
}

// The designer (not modal) shows the company record and the rows the panel
// selects; its data leave the report when its window closes, and a print
// meanwhile reads its own rows. Opened twice it is the same window.
TEST(ReportDistinta, DesignerOpensWithTheSelectedRows)
{
    Report_prova e;
    e.prodotti_disponibilita();
    ui::openForm(FM_SSDBVDI);
    TFM_SSDBVDI *f = FM_SSDBVDI;
    showActive(f);
    const auto finestre = [f] { return f->findChildren<report::DesignerWindow *>(); };
    f->Disegna();
    ASSERT_EQ(finestre().size(), 1);
    report::DesignerWindow *d = finestre().front();
    EXPECT_TRUE(d->model().fieldList().contains(QStringLiteral("PP_DITTA.DI_CODFISC")));
    report::PageList pagine;
    QString errore;
    ASSERT_TRUE(d->model().preview(pagine, &errore)) << errore.toStdString();
    EXPECT_FALSE(pagine.find(QStringLiteral("PRODOTTO D'ORO")).empty());
    f->Disegna();
    EXPECT_EQ(finestre().size(), 1);

    // A print while it is open: the rows of the print, and the report
    // holds nothing of either afterwards.
    f->CB_TIPOLISTA->setCurrentIndex(1);
    ASSERT_TRUE(f->Conferma()) << e.messaggi().join(u'|').toStdString();
    ASSERT_EQ(e.stampe.testi.size(), 1);
    EXPECT_EQ(riga(e.stampe.testi[0], QStringLiteral("MIX%")), QStringLiteral("MIX% MISCELA AL 100%"));
    EXPECT_TRUE(f->Report().pipelines().empty());

    // Asked for again: the same window, with its data again; closed, its
    // data go with it.
    f->Disegna();
    EXPECT_EQ(finestre().size(), 1);
    EXPECT_EQ(f->Report().pipelines().size(), 2u);
    finestre().front()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pump();
    EXPECT_TRUE(finestre().isEmpty());
    EXPECT_TRUE(f->Report().pipelines().empty());
    // The form closed with a designer open takes it along.
    f->Disegna();
    ASSERT_EQ(finestre().size(), 1);
    f->close();
    pump();
}

// A range typed with an apostrophe or a "%" is taken literally; a range
// whose start is past its end gives the empty message and prints nothing.
TEST(ReportDistinta, TypedCodesAreLiteralAndAnEmptyRangeSaysSo)
{
    Report_prova e;
    e.prodotti_disponibilita();
    ui::openForm(FM_SSDBVDI);
    TFM_SSDBVDI *f = FM_SSDBVDI;
    showActive(f);
    f->CB_TIPOLISTA->setCurrentIndex(1);
    const struct
    {
        const char *da, *a;
        QStringList attesi;
    } casi[] = {{"D'ORO", "D'ORO", {QStringLiteral("D'ORO")}},
                {"MIX%", "MIX%", {QStringLiteral("MIX%")}},
                {"M", "MIX%", {QStringLiteral("MIX%")}}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.da);
        e.stampe.testi.clear();
        f->CB_TIPOLISTA->setCurrentIndex(1);
        f->ED_CODICEINI->setText(QString::fromUtf8(c.da));
        f->ED_CODICEFIN->setText(QString::fromUtf8(c.a));
        ASSERT_TRUE(f->Conferma()) << e.messaggi().join(u'|').toStdString();
        ASSERT_EQ(e.stampe.testi.size(), 1);
        for (const QString &codice : {QStringLiteral("D'ORO"), QStringLiteral("MIX%"), QStringLiteral("P")})
            EXPECT_EQ(!riga(e.stampe.testi[0], codice).isEmpty(), c.attesi.contains(codice)) << codice.toStdString();
        EXPECT_TRUE(e.stampe.testi[0].contains(QStringLiteral("Da codice : ") + QString::fromUtf8(c.da)));
    }
    e.stampe.testi.clear();
    f->ED_CODICEINI->setText(QStringLiteral("Z"));
    f->ED_CODICEFIN->setText(QStringLiteral("A"));
    EXPECT_FALSE(f->Conferma());
    EXPECT_EQ(e.messaggi().last(), u"ATTENZIONE ! Articoli inesistenti con le selezioni impostate.");
    EXPECT_TRUE(e.stampe.testi.isEmpty());
    // The reset brought the full range back.
    EXPECT_EQ(f->ED_CODICEINI->text(), u"C1");
    f->close();
}

// A panel field is green while it is entered and takes the window's colour
// back when left.
TEST(ReportDistinta, PanelFieldsColouredWhileEntered)
{
    Report_prova e;
    e.prodotti_disponibilita();
    ui::openForm(FM_SSDBVDI);
    TFM_SSDBVDI *f = FM_SSDBVDI;
    showActive(f);
    auto *categoria = f->findChild<QLineEdit *>(QStringLiteral("ED_CATEGORIA"));
    ASSERT_NE(categoria, nullptr);
    focusOn(categoria);
    EXPECT_EQ(ui::controlColor(categoria), QColor(ui::kColorMoneyGreen));
    focusOn(f->ED_CODICEFIN);
    EXPECT_EQ(ui::controlColor(categoria), QColor(ui::kColorWindow));
    EXPECT_EQ(ui::controlColor(f->ED_CODICEFIN), QColor(ui::kColorMoneyGreen));
    f->close();
}

// A group typed that is not in its table opens the list at its first code
// (not where the soft seek stopped); the row taken goes in with its
// description.
TEST(ReportDistinta, AnUnknownCodeOpensItsListAtTheFirstCode)
{
    Report_prova e;
    for (const char *g : {"A1", "B1", "C1"})
        aggiungi(e.gruppi,
                 {{"CODICE", QString::fromLatin1(g)}, {"DESC", QStringLiteral("GRUPPO ") + QString::fromLatin1(g)}});
    const Ganci_liste salvati = Ganci_lib().liste;
    QStringList partenze;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &) {
        partenze << t.GetTrimString("CODICE");
        return int(t.RecNo());
    };
    ui::openForm(FM_SSDBVDI);
    TFM_SSDBVDI *f = FM_SSDBVDI;
    showActive(f);
    auto *gruppo = child<QLineEdit>(f, "ED_GRUPPO");
    enterField(gruppo, QStringLiteral("B5"));
    EXPECT_EQ(partenze, QStringList{QStringLiteral("A1")});
    EXPECT_EQ(gruppo->text(), u"A1");
    EXPECT_EQ(child<QLabel>(f, "LB_D_GRUPPO")->text(), u"GRUPPO A1");

    // The same for a supplier: 1/3 unknown, the list from 1/1 (not 1/5).
    Tabella fornitor;
    apriTabella(fornitor, QStringLiteral("FORNITOR"));
    for (int ssss : {1, 5})
        aggiungi(fornitor, {{"MMCC", 1}, {"SSSS", ssss}, {"RAG_SOC", QStringLiteral("FORNITORE %1").arg(ssss)}});
    fornitor.Close();
    QStringList fornitori;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &) {
        fornitori << QString::number(t.GetInteger("SSSS"));
        return int(t.RecNo());
    };
    enterField(f->AE_MMCC_FORAB, QStringLiteral("1"));
    enterField(f->AE_SSSS_FORAB, QStringLiteral("3"));
    Ganci_lib().liste = salvati;
    EXPECT_EQ(fornitori, QStringList{QStringLiteral("1")});
    EXPECT_EQ(f->AE_SSSS_FORAB->text(), u"1");
    f->close();
}

// The filters of the panel on the product, and the supplier only with both
// codes above 0.
TEST(ReportDistinta, PanelFiltersOnTheProduct)
{
    Report_prova e;
    e.prodotti_disponibilita();
    modifica(e.articoli, e.p, {{"CATEGORIA", QStringLiteral("COS")}, {"MMCC_FORAB", 40}, {"SSSS_FORAB", 3}});
    e.articoli.Unlock(0);
    ui::openForm(FM_SSDBVDI);
    TFM_SSDBVDI *f = FM_SSDBVDI;
    showActive(f);
    const struct
    {
        const char *campo, *valore;
        const char *campo2, *valore2;
        bool p, oro;
    } casi[] = {{"ED_CATEGORIA", "cos", "", "", true, false},
                {"AE_MMCC_FORAB", "40", "AE_SSSS_FORAB", "3", true, false},
                {"AE_MMCC_FORAB", "40", "", "", true, true}, // one code alone: no supplier condition
                {"ED_GRUPPO", "NONCE", "", "", false, false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.campo);
        e.stampe.testi.clear();
        f->CB_TIPOLISTA->setCurrentIndex(1);
        f->findChild<QLineEdit *>(QString::fromLatin1(c.campo))->setText(QString::fromLatin1(c.valore).toUpper());
        if (*c.campo2)
            f->findChild<QLineEdit *>(QString::fromLatin1(c.campo2))->setText(QString::fromLatin1(c.valore2));
        const bool stampato = f->Conferma();
        EXPECT_EQ(stampato, c.p || c.oro);
        const QString t = e.stampe.testi.value(0);
        EXPECT_EQ(!riga(t, QStringLiteral("P")).isEmpty(), c.p);
        EXPECT_EQ(!riga(t, QStringLiteral("D'ORO")).isEmpty(), c.oro);
    }
    f->close();
}

// Raw-material costs: FATTORE 50 with 25 at 2.00 and 25 at 4.00 gives
// TCULT 3.00; no factor costs the formula as it stands; PESONETTO 0 leaves
// a product out; a missing packaging article prints blank.
TEST(ReportDistinta, RawMaterialCostCases)
{
    Report_prova e;
    e.articolo("M2", "MATERIA A 2 EURO", 2, 0);
    e.articolo("M4", "MATERIA A 4 EURO", 4, 0);
    e.articolo("SACCO", "SACCO DA 25", 0.35, 0);
    const uint32_t fx = e.articolo("FX", "PRODOTTO FATTORE", 0, 0);
    const uint32_t nf = e.articolo("NF", "PRODOTTO SENZA FATTORE", 0, 0);
    const uint32_t pz = e.articolo("PZ", "PRODOTTO SENZA PESO", 0, 0);
    modifica(e.articoli, fx, {{"PESONETTO", 25}, {"IMBALLO", QStringLiteral("SACCO")}});
    modifica(e.articoli, nf, {{"PESONETTO", 1}, {"IMBALLO", QStringLiteral("NONCE")}});
    modifica(e.articoli, pz, {{"PESONETTO", 0}});
    e.articoli.Unlock(0);
    aggiungi(e.artdbase, {{"CODICE", QStringLiteral("FX")}, {"FATTORE", 50}});
    for (const char *p : {"FX", "NF", "PZ"}) {
        e.componente(p, "M2", 25);
        e.componente(p, "M4", 25);
    }
    ui::openForm(FM_SSDBCMP);
    TFM_SSDBCMP *f = FM_SSDBCMP;
    showActive(f);
    ASSERT_TRUE(f->Conferma()) << e.messaggi().join(u'|').toStdString();
    ASSERT_EQ(e.stampe.testi.size(), 1);
    const QString t = e.stampe.testi[0];
    EXPECT_TRUE(t.contains(u"DISTINTA BASE - COSTI MATERIE PRIME"));
    // "Confezione" over "da KG.", "COSTI" over the five costs.
    for (const char *titolo : {"Confezione", "da KG.", "COSTI", "ordinato", "imballo"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(titolo))) << titolo;
    // FX: 25/50 x 2 + 25/50 x 4 = 3.00 at last cost, nothing on the others.
    EXPECT_EQ(riga(t, QStringLiteral("FX")), u"FX PRODOTTO FATTORE 25,000 3,0000 0,3500");
    // NF: 25 x 2 + 25 x 4 = 150.00; its packaging article does not exist.
    EXPECT_EQ(riga(t, QStringLiteral("NF")), u"NF PRODOTTO SENZA FATTORE 1,000 150,0000");
    EXPECT_EQ(riga(t, QStringLiteral("PZ")), QString());
    EXPECT_EQ(riga(t, QStringLiteral("P")), QString()); // no net weight either
    f->close();
}

// Two products of one description next to each other in the costs
// report: the second prints its code and figures only.
TEST(ReportDistinta, RawMaterialCostsPrintARepeatedDescriptionOnce)
{
    Report_prova e;
    e.articolo("M2", "MATERIA A 2 EURO", 2, 0);
    for (const char *p : {"TWIN1", "TWIN2"}) {
        const uint32_t r = e.articolo(p, "GEMELLO", 0, 0);
        modifica(e.articoli, r, {{"PESONETTO", 1}});
        e.componente(p, "M2", 1);
    }
    e.articoli.Unlock(0);
    ui::openForm(FM_SSDBCMP);
    TFM_SSDBCMP *f = FM_SSDBCMP;
    showActive(f);
    ASSERT_TRUE(f->Conferma()) << e.messaggi().join(u'|').toStdString();
    ASSERT_EQ(e.stampe.testi.size(), 1);
    EXPECT_EQ(riga(e.stampe.testi[0], QStringLiteral("TWIN1")), u"TWIN1 GEMELLO 1,000 2,0000");
    EXPECT_EQ(riga(e.stampe.testi[0], QStringLiteral("TWIN2")), u"TWIN2 1,000 2,0000");
    f->close();
}

// Weight in formula: R2 stands in S (4 of 5) and in a second formula
// (1 of 4); QTAFOR counts every row of the formula, also those the range
// leaves out; grouped by supplier, the Tag is 3 and the heading says so.
TEST(ReportDistinta, WeightInFormulaCases)
{
    Report_prova e;
    Tabella fornitor;
    apriTabella(fornitor, QStringLiteral("FORNITOR"));
    aggiungi(fornitor, {{"MMCC", 40}, {"SSSS", 3}, {"RAG_SOC", QStringLiteral("ACQUE D'ITALIA SPA")}});
    modifica(e.articoli, e.r2, {{"MMCC_FORAB", 40}, {"SSSS_FORAB", 3}});
    e.articoli.Unlock(0);
    e.articolo("T", "TONICO", 1, 0);
    e.componente("T", "R2", 1);
    e.componente("T", "R1", 3);
    ui::openForm(FM_SSDBPMP);
    TFM_SSDBPMP *f = FM_SSDBPMP;
    showActive(f);
    f->ED_CODICEINI->setText(QStringLiteral("R1"));
    f->ED_CODICEFIN->setText(QStringLiteral("R2"));
    f->CB_TIPOLISTA->setCurrentIndex(1);
    ASSERT_TRUE(f->Conferma()) << e.messaggi().join(u'|').toStdString();
    ASSERT_EQ(e.stampe.testi.size(), 1);
    const QString t = e.stampe.testi[0];
    EXPECT_TRUE(t.contains(u"DISTINTA BASE - % PESO MATERIE PRIME"));
    EXPECT_TRUE(t.contains(u"Raggruppamento per Fornitore"));
    // Under each supplier (none for R1) the raw material once, then its
    // formulas with the share: R1 3 of 5 in P and 3 of 4 in T, R2 4 of 5
    // in S and 1 of 4 in T.
    QStringList righe;
    bool dentro = false;
    for (const QString &r : t.split(u'\n')) {
        dentro = dentro || r.trimmed().startsWith(u"R1 ");
        if (dentro && !r.trimmed().isEmpty())
            righe << r.simplified();
    }
    EXPECT_EQ(righe.join(u'|').toStdString(), "R1 GLICERINA|P CREMA MANI 500 60,000|T TONICO 75,000|"
                                              "40/3 ACQUE D'ITALIA SPA|R2 ACQUA DEMINERALIZZATA|"
                                              "S BASE EMULSIONE 80,000|T TONICO 25,000");
    EXPECT_EQ(f->Report().layout().tag, 3);
    f->close();
}

// Delivery times: only articles with a time of at least 1; a code with an
// apostrophe in the range is taken literally.
TEST(ReportDistinta, DeliveryTimesCases)
{
    Report_prova e;
    e.articolo("L'OLIO", "OLIO DI MANDORLE", 3.25, 0);
    aggiungi(e.artdbase, {{"CODICE", QStringLiteral("L'OLIO")}, {"TEMPIMEDI", 12}});
    aggiungi(e.artdbase, {{"CODICE", QStringLiteral("R1")}, {"TEMPIMEDI", 0}});
    aggiungi(e.artdbase, {{"CODICE", QStringLiteral("R2")}, {"TEMPIMEDI", 4}});
    e.articolo("R2B", "ACQUA DEMINERALIZZATA", 1.5, 0);
    aggiungi(e.artdbase, {{"CODICE", QStringLiteral("R2B")}, {"TEMPIMEDI", 5}});
    ui::openForm(FM_SSDBTMC);
    TFM_SSDBTMC *f = FM_SSDBTMC;
    showActive(f);
    ASSERT_TRUE(f->Conferma()) << e.messaggi().join(u'|').toStdString();
    f->ED_CODICEINI->setText(QStringLiteral("L'OLIO"));
    f->ED_CODICEFIN->setText(QStringLiteral("L'OLIO"));
    ASSERT_TRUE(f->Conferma()) << e.messaggi().join(u'|').toStdString();
    ASSERT_EQ(e.stampe.testi.size(), 2);
    EXPECT_EQ(riga(e.stampe.testi[0], QStringLiteral("L'OLIO")).toStdString(), "L'OLIO OLIO DI MANDORLE 12 3,2500");
    EXPECT_EQ(riga(e.stampe.testi[0], QStringLiteral("R2")).toStdString(), "R2 ACQUA DEMINERALIZZATA 4 0,2500");
    // A repeated description prints once.
    EXPECT_EQ(riga(e.stampe.testi[0], QStringLiteral("R2B")).toStdString(), "R2B 5 1,5000");
    EXPECT_EQ(riga(e.stampe.testi[0], QStringLiteral("R1")), QString());
    EXPECT_FALSE(riga(e.stampe.testi[1], QStringLiteral("L'OLIO")).isEmpty());
    EXPECT_EQ(riga(e.stampe.testi[1], QStringLiteral("R2")), QString());
    EXPECT_FALSE(e.stampe.testi[0].contains(u"Raggruppamento per Fornitore"));

    // By supplier: R2 under its supplier's heading.
    Tabella fornitor;
    apriTabella(fornitor, QStringLiteral("FORNITOR"));
    aggiungi(fornitor, {{"MMCC", 40}, {"SSSS", 3}, {"RAG_SOC", QStringLiteral("ACQUE D'ITALIA SPA")}});
    modifica(e.articoli, e.r2, {{"MMCC_FORAB", 40}, {"SSSS_FORAB", 3}});
    e.articoli.Unlock(0);
    f->ED_CODICEINI->setText(QStringLiteral("R2"));
    f->ED_CODICEFIN->setText(QStringLiteral("R2"));
    f->CB_TIPOLISTA->setCurrentIndex(1);
    ASSERT_TRUE(f->Conferma()) << e.messaggi().join(u'|').toStdString();
    ASSERT_EQ(e.stampe.testi.size(), 3);
    const QString t = e.stampe.testi[2];
    EXPECT_TRUE(t.contains(u"Raggruppamento per Fornitore"));
    const qsizetype intestazione = t.indexOf(u"40/3 ACQUE D'ITALIA SPA");
    ASSERT_GE(intestazione, 0);
    EXPECT_GT(t.indexOf(u"\nR2 "), intestazione);
    // An article without a usual supplier heads its group "0/0".
    f->ED_CODICEINI->setText(QStringLiteral("L'OLIO"));
    f->ED_CODICEFIN->setText(QStringLiteral("L'OLIO"));
    f->CB_TIPOLISTA->setCurrentIndex(1);
    ASSERT_TRUE(f->Conferma()) << e.messaggi().join(u'|').toStdString();
    ASSERT_EQ(e.stampe.testi.size(), 4);
    const QString senza = e.stampe.testi[3];
    const qsizetype zero = senza.indexOf(u"\n0/0");
    ASSERT_GE(zero, 0) << senza.toStdString();
    EXPECT_GT(senza.indexOf(u"\nL'OLIO "), zero);
    f->close();
}

// Every report of the frame takes a range typed with an apostrophe and a
// "%" literally: only the article of that very code is listed.
TEST(ReportDistinta, EveryReportTakesQuotesAndPercentLiterally)
{
    Report_prova e;
    const uint32_t p = e.articolo("L'80%", "PRODOTTO L'80%", 5, 0);
    e.articolo("L'8", "PRODOTTO L'8", 5, 0);
    e.articolo("C'1%", "COMPONENTE C'1%", 2, 10);
    e.articolo("C'1", "COMPONENTE C'1", 2, 10);
    modifica(e.articoli, p, {{"PESONETTO", 1}});
    e.articoli.Unlock(0);
    e.componente("L'80%", "C'1%", 2);
    e.componente("L'8", "C'1", 2);
    aggiungi(e.artdbase, {{"CODICE", QStringLiteral("C'1%")}, {"TEMPIMEDI", 3}});
    aggiungi(e.artdbase, {{"CODICE", QStringLiteral("C'1")}, {"TEMPIMEDI", 3}});
    auto prova = [&e](Report_distinta *f, const char *codice, const char *atteso, const char *escluso) {
        SCOPED_TRACE(f->objectName().toStdString());
        showActive(f);
        e.stampe.testi.clear();
        f->ED_CODICEINI->setText(QString::fromUtf8(codice));
        f->ED_CODICEFIN->setText(QString::fromUtf8(codice));
        ASSERT_TRUE(f->Conferma()) << e.messaggi().join(u'|').toStdString();
        ASSERT_EQ(e.stampe.testi.size(), 1);
        EXPECT_FALSE(riga(e.stampe.testi[0], QString::fromUtf8(atteso)).isEmpty());
        EXPECT_TRUE(riga(e.stampe.testi[0], QString::fromUtf8(escluso)).isEmpty());
        f->close();
        pump();
    };
    ui::openForm(FM_SSDBVDI);
    prova(FM_SSDBVDI, "L'80%", "L'80%", "L'8");
    ui::openForm(FM_SSDBCMP);
    prova(FM_SSDBCMP, "L'80%", "L'80%", "L'8");
    ui::openForm(FM_SSDBPMP);
    prova(FM_SSDBPMP, "C'1%", "C'1%", "C'1");
    ui::openForm(FM_SSDBTMC);
    prova(FM_SSDBTMC, "C'1%", "C'1%", "C'1");
    ui::openForm(FM_SSDBSCPR);
    FM_SSDBSCPR->CB_TIPOLISTA->setCurrentIndex(1);
    prova(FM_SSDBSCPR, "L'80%", "L'80%", "L'8");
}

TEST(ReportDistinta, FormsFitTheTargetScreen)
{
    Report_prova e;
    ui::openForm(FM_SSDBVDI);
    showActive(FM_SSDBVDI);
    EXPECT_EQ(ui::layoutFaults(FM_SSDBVDI), QStringList());
    FM_SSDBVDI->close();
    ui::openForm(FM_SSDBCMP);
    showActive(FM_SSDBCMP);
    EXPECT_EQ(ui::layoutFaults(FM_SSDBCMP), QStringList());
    FM_SSDBCMP->close();
    ui::openForm(FM_SSDBPMP);
    showActive(FM_SSDBPMP);
    EXPECT_EQ(ui::layoutFaults(FM_SSDBPMP), QStringList());
    FM_SSDBPMP->close();
    ui::openForm(FM_SSDBTMC);
    showActive(FM_SSDBTMC);
    EXPECT_EQ(ui::layoutFaults(FM_SSDBTMC), QStringList());
    FM_SSDBTMC->close();
    pump();
}

// Each report opens its tables at show and does not stay open without one
// of them: ARTCOM is read by availability, weight and product sheet, not by
// delivery times; ARTVAR only by the costs.
TEST(ReportDistinta, TheReportsCloseWhenTheirTablesCannotBeOpened)
{
    Report_prova e;
    auto togli = [](const QString &file) {
        const QString f = QDir(Cerca_cartella_file(file)).filePath(file);
        return QFile::exists(f) && QFile::remove(f);
    };
    ASSERT_TRUE(togli(QStringLiteral("ARTVAR.DBF")));
    ui::openForm(FM_SSDBCMP);
    pump();
    EXPECT_EQ(FM_SSDBCMP, nullptr);
    EXPECT_FALSE(e.messaggi().isEmpty());
    ui::openForm(FM_SSDBVDI);
    pump();
    ASSERT_NE(FM_SSDBVDI, nullptr);
    FM_SSDBVDI->close();
    pump();

    ASSERT_TRUE(togli(QStringLiteral("ARTCOM.DBF")));
    ui::openForm(FM_SSDBVDI);
    pump();
    EXPECT_EQ(FM_SSDBVDI, nullptr);
    ui::openForm(FM_SSDBPMP);
    pump();
    EXPECT_EQ(FM_SSDBPMP, nullptr);
    ui::openForm(FM_SSDBSCPR);
    pump();
    EXPECT_EQ(FM_SSDBSCPR, nullptr);
    ui::openForm(FM_SSDBTMC);
    pump();
    ASSERT_NE(FM_SSDBTMC, nullptr);
    FM_SSDBTMC->close();
    pump();
}
