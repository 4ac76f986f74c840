// " Schede Produzione - Lista per Numero": the seven states, the product
// and the orders over six sheets, read back from the printed PDF.

#include "production/u_ssscpxnum.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/report/designer.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/scripted_services.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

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
        // The raw materials of sheet 2.
        apriTabella(produmov, QStringLiteral("PRODUMOV"));
        for (auto [codice, desc, qta, costo] :
             {std::tuple{"M1", "FARINA", 60.0, 30.0}, std::tuple{"M2", "ZUCCHERO", 40.0, 20.0}})
            aggiungi(produmov, {{"NUMERO", 2},
                                {"DATA", QDate(2025, 2, 10)},
                                {"PRODOTTO", QString::fromLatin1(codice)},
                                {"DESC", QString::fromLatin1(desc)},
                                {"QTAOCC", qta},
                                {"PESO", qta},
                                {"TOTCOS", costo}});
        for (Tabella *t : {&produzio, &articoli, &ditta, &produmov})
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
    Tabella produzio, articoli, ditta, produmov;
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
        ASSERT_TRUE(f->TB_ELABORAClick(true)) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(stampe->testi.size(), 1);
        EXPECT_EQ(stampate(), QString::fromLatin1(c.attese)) << stampe->testi[0].toStdString();
        EXPECT_TRUE(
            stampe->testi[0].contains(QStringLiteral("Selezione Schede : ") + f->CB_SELEZIONE->itemText(c.selezione)));
    }
}

// Number and date ranges with their values bound: without a start date
// the undated sheet comes too, with one it does not.
// A panel field is green while it is entered and takes the window's colour
// back when left.
TEST_F(ListaProduzione, PanelFieldsColouredWhileEntered)
{
    focusOn(f->ED_SIGLA);
    EXPECT_EQ(ui::controlColor(f->ED_SIGLA), QColor(ui::kColorMoneyGreen));
    focusOn(f->ED_ARTICOLO);
    EXPECT_EQ(ui::controlColor(f->ED_SIGLA), QColor(ui::kColorWindow));
    EXPECT_EQ(ui::controlColor(f->ED_ARTICOLO), QColor(ui::kColorMoneyGreen));
}

// The text fields of the panel take what is typed in upper case, a quote
// as it stands.
TEST_F(ListaProduzione, TextFieldsTypeInUpperCase)
{
    focusOn(f->ED_SIGLA);
    type(f->ED_SIGLA, QStringLiteral("d'a"));
    EXPECT_EQ(f->ED_SIGLA->text(), QStringLiteral("D'A"));
    focusOn(f->ED_ARTICOLO);
    type(f->ED_ARTICOLO, QStringLiteral("pa"));
    EXPECT_EQ(f->ED_ARTICOLO->text(), QStringLiteral("PA"));
}

TEST_F(ListaProduzione, NumberAndDateRanges)
{
    aggiungi(produzio, {{"NUMERO", 7}, {"PRODOTTO", QStringLiteral("PA")}, {"QTA", 100.0}, {"QTAUTI", 0.0}});
    produzio.Unlock(0);
    struct Caso
    {
        int da, a;
        QDate inizio, fine;
        const char *attese;
    };
    const Caso casi[] = {
        {0, 0, QDate(2025, 2, 1), QDate(2025, 3, 31), "23"},
        {0, 0, {}, QDate(2025, 3, 31), "1237"},
        {2, 4, {}, {}, "234"},
        {5, 9, {}, {}, "567"},
        {3, 3, QDate(2025, 1, 1), QDate(2025, 12, 31), "3"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.attese));
        f->AE_NUMEROINI->setValue(c.da);
        f->AE_NUMEROFIN->setValue(c.a);
        f->ME_DATAINI->setDate(c.inizio);
        f->ME_DATAFIN->setDate(c.fine);
        ASSERT_TRUE(f->TB_ELABORAClick(false)) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
        pump();
        QString numeri;
        const int colonna = f->DBG_LIS->columnByName(QStringLiteral("DBG_LISNUMERO"));
        for (int r = 0; r < f->DBG_LIS->model()->rowCount(); ++r)
            numeri += f->DBG_LIS->model()->index(r, colonna).data(Qt::DisplayRole).toString();
        EXPECT_EQ(numeri, QString::fromLatin1(c.attese));
        press(f->DBG_LIS, Qt::Key_F4);
    }
}

// F10 shows the sheets in the grid; a sheet's raw materials open on
// Enter (none: the message, the list stays) and Enter goes back; the grid
// prints as it is; "Per Prodotto" sums the sheets of each product, in the
// grid with its footer and in its own print.
TEST_F(ListaProduzione, GridDetailAndSumsPerProduct)
{
    const auto testo = [](ui::DataGrid *g, int riga, const char *colonna) {
        const int c = g->columnByName(g->objectName() + QString::fromLatin1(colonna));
        return g->model()->index(riga, c).data(Qt::DisplayRole).toString();
    };
    f->ME_DATAINI->setDate({});
    f->ME_DATAFIN->setDate({});
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->DBG_LIS->isVisible()) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(f->ME_DATAELAB->isVisible());
    EXPECT_TRUE(f->TB_PRINT->isVisible());
    EXPECT_FALSE(f->TB_STAMPA->isVisible());
    ASSERT_EQ(f->DBG_LIS->model()->rowCount(), 6);
    EXPECT_EQ(testo(f->DBG_LIS, 1, "NUMERO"), QStringLiteral("2"));
    EXPECT_EQ(testo(f->DBG_LIS, 1, "DESCART"), QStringLiteral("ALFA PRODOTTO"));
    EXPECT_EQ(testo(f->DBG_LIS, 1, "QTAUTI"), QStringLiteral("40,000"));
    EXPECT_EQ(testo(f->DBG_LIS, 1, "QTADIF"), QStringLiteral("60,000"));
    // Grouped by product: two groups; the number cannot be grouped.
    const int prodotto = f->DBG_LIS->columnByName(QStringLiteral("DBG_LISPRODOTTO"));
    EXPECT_FALSE(f->DBG_LIS->groupBy({f->DBG_LIS->columnByName(QStringLiteral("DBG_LISNUMERO"))}));
    ASSERT_TRUE(f->DBG_LIS->groupBy({prodotto}));
    EXPECT_EQ(f->DBG_LIS->model()->rowCount(), 2);
    ASSERT_TRUE(f->DBG_LIS->groupBy({}));

    // Sheet 1 has no lines; sheet 2 its two raw materials.
    f->DBG_LIS->setCurrentIndex(f->DBG_LIS->model()->index(0, 0));
    press(f->DBG_LIS, Qt::Key_Return);
    EXPECT_EQ(servizi.prompts.texts().value(servizi.prompts.texts().size() - 1),
              QStringLiteral("ATTENZIONE ! Scheda senza dettagli"));
    EXPECT_TRUE(f->DBG_LIS->isVisible());
    f->DBG_LIS->setCurrentIndex(f->DBG_LIS->model()->index(1, 0));
    press(f->DBG_LIS, Qt::Key_Return);
    ASSERT_TRUE(f->DBG_ORD->isVisible());
    EXPECT_EQ(f->SB_INFO->simpleText(), QStringLiteral(" Scheda N° 2 del 10.02.2025"));
    ASSERT_EQ(f->DBG_ORD->model()->rowCount(), 2);
    EXPECT_EQ(testo(f->DBG_ORD, 0, "DESC"), QStringLiteral("FARINA"));
    EXPECT_EQ(testo(f->DBG_ORD, 1, "TOTCOS"), QStringLiteral("20,00"));
    EXPECT_FALSE(f->TB_PRINT->isVisible());
    press(f->DBG_ORD, Qt::Key_Return);
    EXPECT_TRUE(f->DBG_LIS->isVisible());
    EXPECT_TRUE(f->TB_PRINT->isVisible());
    f->TB_PRINT->click();
    ASSERT_EQ(stampe->testi.size(), 1);
    EXPECT_EQ(stampate(), QStringLiteral("123456"));
    EXPECT_TRUE(f->DBG_LIS->isVisible());
    press(f->DBG_LIS, Qt::Key_F4);
    EXPECT_TRUE(f->ME_DATAELAB->isVisible());

    // Three sheets of 100 for each product.
    f->ME_DATAINI->setDate({});
    f->ME_DATAFIN->setDate({});
    f->CB_RAGGRUPPA->setCurrentIndex(1);
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->DBG_ART->isVisible());
    ASSERT_EQ(f->DBG_ART->model()->rowCount(), 2);
    EXPECT_EQ(testo(f->DBG_ART, 0, "PRODOTTO"), QStringLiteral("PA"));
    EXPECT_EQ(testo(f->DBG_ART, 0, "TOTPRO"), QStringLiteral("3"));
    EXPECT_EQ(testo(f->DBG_ART, 0, "QTA"), QStringLiteral("300,000"));
    EXPECT_EQ(testo(f->DBG_ART, 0, "QTAUTI"), QStringLiteral("160,000")); // 0 + 100 + 60
    EXPECT_EQ(testo(f->DBG_ART, 1, "QTADIF"), QStringLiteral("160,000")); // 60 + 100 + 0
    // The footer's quantities as "#,0.###": no trailing zeros.
    EXPECT_EQ(f->DBG_ART->footerText(f->DBG_ART->columnByName(QStringLiteral("DBG_ARTQTA"))), QStringLiteral("600"));
    EXPECT_EQ(f->DBG_ART->footerText(f->DBG_ART->columnByName(QStringLiteral("DBG_ARTQTAUTI"))), QStringLiteral("300"));
    EXPECT_EQ(f->DBG_ART->footerText(f->DBG_ART->columnByName(QStringLiteral("DBG_ARTTOTPRO"))), QStringLiteral("6"));
    press(f->DBG_ART, Qt::Key_F4);

    // Printed by product description: ALFA (PB) before ZETA (PA).
    stampe->testi.clear();
    f->ME_DATAINI->setDate({});
    f->ME_DATAFIN->setDate({});
    f->CB_RAGGRUPPA->setCurrentIndex(1);
    f->CB_ORDINE->setCurrentIndex(2);
    press(f->ME_DATAELAB, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1);
    const QString t = stampe->testi[0];
    EXPECT_TRUE(t.contains(QStringLiteral("RIEPILOGO SCHEDE"))) << t.toStdString();
    EXPECT_LT(t.indexOf(QStringLiteral("ALFA PRODOTTO")), t.indexOf(QStringLiteral("ZETA PRODOTTO")));
    EXPECT_TRUE(t.contains(QStringLiteral("300,000")));
    EXPECT_TRUE(f->ME_DATAELAB->isVisible());
}

// Both prints, the sheets and the sums per product, take the
// workstation's margins.
TEST_F(ListaProduzione, PrintsTakeTheWorkstationMargins)
{
    struct Ripristina
    {
        ~Ripristina()
        {
            for (QString *m : {&Sessione_corrente().Margine_alto, &Sessione_corrente().Margine_sinistro,
                               &Sessione_corrente().Margine_destro, &Sessione_corrente().Margine_basso})
                m->clear();
        }
    } ripristina;
    Sessione_corrente().Margine_alto = QStringLiteral("12");
    Sessione_corrente().Margine_sinistro = QStringLiteral("7,5");
    Sessione_corrente().Margine_destro = QStringLiteral("6");
    Sessione_corrente().Margine_basso = QStringLiteral("9");
    std::vector<std::array<double, 4>> margini;
    auto vecchio = report::Report::setDeviceHook([&](report::Report &r, const report::PageList &, const QString &) {
        const report::ReportTemplate &l = r.layout();
        margini.push_back({l.marginTop, l.marginLeft, l.marginRight, l.marginBottom});
        return true;
    });
    for (const int riepilogo : {0, 1}) {
        SCOPED_TRACE(riepilogo);
        margini.clear();
        f->ME_DATAINI->setDate({});
        f->ME_DATAFIN->setDate({});
        f->CB_RAGGRUPPA->setCurrentIndex(riepilogo);
        press(f->ME_DATAELAB, Qt::Key_F9);
        pump();
        ASSERT_EQ(margini.size(), 1u) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(margini[0], (std::array<double, 4>{12, 7.5, 6, 9}));
    }
    report::Report::setDeviceHook(vecchio);
}

// The shipped templates: each sheet with its raw materials under it in the
// detailed list only; the sums per product with their own heading.
TEST_F(ListaProduzione, ShippedTemplatesPrinted)
{
    // The templates in a models area of the test's own.
    QTemporaryDir cartella;
    struct Ripristina
    {
        QString prima = Sessione_corrente().Area_modelli;
        ~Ripristina() { Sessione_corrente().Area_modelli = prima; }
    } ripristina;
    Sessione_corrente().Area_modelli = cartella.path();
    QDir modelli(cartella.path());
    for (const char *n : {"Schede produzione - Lista per numero.RTM", "Schede produzione - Lista per articolo.rtm"}) {
        const QString nome = QString::fromLatin1(n);
        QFile::remove(modelli.filePath(nome));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VORN_SOURCE_DIR "/models/") + nome, modelli.filePath(nome)));
    }
    f->close();
    pump();
    ui::openForm(FM_SSSCPXNUM);
    ASSERT_NE(FM_SSSCPXNUM, nullptr);
    f = FM_SSSCPXNUM;
    showActive(f);
    for (const int tipo : {1, 0}) {
        SCOPED_TRACE(tipo);
        stampe->testi.clear();
        f->ME_DATAINI->setDate({});
        f->ME_DATAFIN->setDate({});
        f->CB_TIPOLISTA->setCurrentIndex(tipo);
        ASSERT_TRUE(f->TB_ELABORAClick(true)) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(stampe->testi.size(), 1);
        const QString t = stampe->testi[0];
        EXPECT_TRUE(t.contains(QStringLiteral("LISTA SCHEDE PRODUZIONE"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("ALFA PRODOTTO")));
        EXPECT_EQ(t.contains(QStringLiteral("FARINA")), tipo == 1);
        EXPECT_EQ(t.contains(QStringLiteral("ZUCCHERO")), tipo == 1);
        EXPECT_EQ(stampate(), QStringLiteral("123456"));
    }
    // The designer, modal, with the company, the articles and the raw materials.
    QStringList legate;
    bool designer = false;
    driveModal({[&](QWidget *m) {
        designer = dynamic_cast<report::DesignerWindow *>(m) != nullptr;
        for (const char *p : {"PP_DITTA", "PP_ARTICOLI", "PP_PRODUMOV"})
            if (f->Report().pipeline(QString::fromLatin1(p)))
                legate << QString::fromLatin1(p);
        m->close();
    }});
    windowDoubleClick(f->findChild<QLabel *>(QStringLiteral("IM_DISEGNO")));
    pump();
    EXPECT_TRUE(designer);
    EXPECT_EQ(legate,
              (QStringList{QStringLiteral("PP_DITTA"), QStringLiteral("PP_ARTICOLI"), QStringLiteral("PP_PRODUMOV")}));
    EXPECT_EQ(f->Report().pipeline(QStringLiteral("PP_PRODUMOV")), nullptr) << "detached afterwards";
    stampe->testi.clear();
    f->ME_DATAINI->setDate({});
    f->ME_DATAFIN->setDate({});
    f->CB_RAGGRUPPA->setCurrentIndex(1);
    ASSERT_TRUE(f->TB_ELABORAClick(true));
    ASSERT_EQ(stampe->testi.size(), 1);
    const QString t = stampe->testi[0];
    EXPECT_TRUE(t.contains(QStringLiteral("riepilogo per prodotto"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("ZETA PRODOTTO")));
    EXPECT_TRUE(t.contains(QStringLiteral("600,000")));
}

} // namespace

// The list opens on its five tables: without any one of them the form
// does not stay open.
TEST(ListaProduzioneApertura, ClosesWhenATableCannotBeOpened)
{
    for (const char *tabella : {"ARTVAR", "DITTA", "PRODUZIO"}) {
        AreaDiLavoro area;
        ui::ScriptedServices servizi;
        const QString file = QString::fromLatin1(tabella) + QStringLiteral(".DBF");
        ASSERT_TRUE(QFile::remove(QDir(Cerca_cartella_file(file)).filePath(file))) << tabella;
        ui::openForm(FM_SSSCPXNUM);
        pump();
        EXPECT_EQ(FM_SSSCPXNUM, nullptr) << tabella;
        EXPECT_FALSE(servizi.prompts.texts().isEmpty()) << tabella;
    }
}
