// " Schede Riempimento - Lista per Numero": the filling sheets chosen by
// dates, numbers, sigla and batch, read back from the printed PDF.

#include "production/u_ssscrxnum.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"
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
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// Each test gets its own work area with one product and four sheets whose kilograms (100, 200,
// 300, 400) make a printed total show which sheets were taken. The form is reached through the
// global FM_SSSCRXNUM, and f is only a second pointer to it, so it must be set again whenever the
// form is reopened. The text of each printed PDF collects in stampe->testi, and the messages in
// servizi.prompts.
class ListaRiempimento : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>();
        stampe = std::make_unique<Stampe_pdf>(pdf.path());
        apriTabella(riempime, QStringLiteral("RIEMPIME"));
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        apriTabella(ditta, QStringLiteral("DITTA"));
        aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("DITTA PROVA")}});
        aggiungi(articoli, {{"CODICE", QStringLiteral("SF")}, {"DESC", QStringLiteral("SFUSO DI PROVA")}});
        // Numbers 1..4: sigla, batch, kilograms.
        scheda(1, QDate(2025, 1, 10), "AB", 7, 100);
        scheda(2, QDate(2025, 2, 10), "CD", 7, 200);
        scheda(3, QDate(2025, 3, 10), "AB", 8, 300);
        scheda(4, QDate(2025, 4, 10), "", 9, 400);
        // The locks are released before the form opens, so that the fixture does not hold the rows
        // the form is about to read.
        for (Tabella *t : {&riempime, &articoli, &ditta})
            t->Unlock(0);
        ui::openForm(FM_SSSCRXNUM);
        // A fatal failure here skips the test body but not TearDown, which for this reason checks
        // the global pointer before closing.
        ASSERT_NE(FM_SSSCRXNUM, nullptr);
        f = FM_SSSCRXNUM;
        showActive(f);
    }
    void TearDown() override
    {
        // The form goes first, while the print catcher and the work area still exist; the pump
        // lets the events left by the closing run before those two are destroyed.
        if (FM_SSSCRXNUM) {
            FM_SSSCRXNUM->close();
            pump();
        }
        stampe.reset();
        area.reset();
    }
    // The number also enters CODICE1, so a component code names its sheet: FL3 can come only from
    // sheet 3. Fields not set here, such as TOTKG1, stay empty, and the grid test relies on that.
    void scheda(int n, const QDate &d, const char *sigla, int partita, double kg)
    {
        aggiungi(riempime, {{"NUMERO", n},
                            {"DATA", d},
                            {"SIGLA", QString::fromLatin1(sigla)},
                            {"NUMPAR", partita},
                            {"PRODOTTO", QStringLiteral("SF")},
                            {"TOTALEKG", kg},
                            {"CODICE1", QStringLiteral("FL") + QString::number(n)},
                            {"TOTCON1", 4},
                            {"IMBALLO11", QStringLiteral("TAPPO")},
                            {"TOTIMB1", 4}});
    }

    std::unique_ptr<AreaDiLavoro> area;
    QTemporaryDir pdf;
    std::unique_ptr<Stampe_pdf> stampe;
    ui::ScriptedServices servizi;
    Tabella riempime, articoli, ditta;
    TFM_SSSCRXNUM *f = nullptr;
};

// This list captions its ranges "Data iniziale" ... "Numero finale".
TEST_F(ListaRiempimento, RangeCaptions)
{
    // Only labels visible within the form count, so a caption on a hidden panel does not satisfy
    // the check.
    QStringList didascalie;
    for (const QLabel *l : f->findChildren<QLabel *>())
        if (l->isVisibleTo(f))
            didascalie << l->text();
    for (const char *d : {"Data iniziale", "Data finale", "Numero iniziale", "Numero finale", "Numero partita"})
        EXPECT_TRUE(didascalie.contains(QString::fromLatin1(d))) << d << " in " << didascalie.join(u'|').toStdString();
    EXPECT_FALSE(didascalie.contains(u"Da data"));
}

TEST_F(ListaRiempimento, SelectionsPrinted)
{
    // The reset takes the first and last number.
    EXPECT_EQ(f->AE_NUMEROINI->value(), 1);
    EXPECT_EQ(f->AE_NUMEROFIN->value(), 4);
    // An invalid date, a 0 or an empty string means that the selection is left blank in the form.
    struct Caso
    {
        const char *nome;
        QDate da, a;
        int n1, n2;
        const char *sigla;
        int partita;
        std::vector<const char *> date; // the dates of the sheets printed
        const char *totale;
    };
    // Totals follow from the sheets chosen: batch 7 is sheets 1 and 2, 100 + 200 = 300; sigla
    // "ab", typed in lower case, must find the two "AB" sheets, 100 + 300 = 400.
    const Caso casi[] = {
        {"all", {}, {}, 0, 0, "", 0, {"10.01.2025", "10.02.2025", "10.03.2025", "10.04.2025"}, "1000,000"},
        {"numbers", {}, {}, 2, 3, "", 0, {"10.02.2025", "10.03.2025"}, "500,000"},
        {"dates", QDate(2025, 2, 1), QDate(2025, 3, 31), 0, 0, "", 0, {"10.02.2025", "10.03.2025"}, "500,000"},
        {"sigla", {}, {}, 0, 0, "ab", 0, {"10.01.2025", "10.03.2025"}, "400,000"},
        {"batch", {}, {}, 0, 0, "", 7, {"10.01.2025", "10.02.2025"}, "300,000"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Emptied on every round, so that the size of 1 checked below speaks of this print alone.
        stampe->testi.clear();
        f->ME_DATAINI->setDate(c.da);
        f->ME_DATAFIN->setDate(c.a);
        // Zero becomes an empty field, which leaves that end of the range open; this also removes
        // the 1 and 4 proposed by the reset, and whatever the previous case left.
        f->AE_NUMEROINI->setText(c.n1 ? QString::number(c.n1) : QString());
        f->AE_NUMEROFIN->setText(c.n2 ? QString::number(c.n2) : QString());
        f->ED_SIGLA->setText(QString::fromLatin1(c.sigla));
        f->AE_NUMPAR->setText(c.partita ? QString::number(c.partita) : QString());
        ASSERT_TRUE(f->TB_ELABORAClick(true)) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
        // Fatal, because the next line reads element 0.
        ASSERT_EQ(stampe->testi.size(), 1);
        const QString t = stampe->testi[0];
        EXPECT_TRUE(t.contains(QStringLiteral("SFUSO DI PROVA"))) << t.toStdString();
        // All four dates are looked for, not just the expected ones, so a sheet printed in excess
        // fails as well as a missing one.
        for (const char *d : {"10.01.2025", "10.02.2025", "10.03.2025", "10.04.2025"}) {
            const bool atteso = std::find_if(c.date.begin(), c.date.end(), [d](const char *x) {
                                    // Compared as strings: two const char pointers would be
                                    // compared by address.
                                    return QString::fromLatin1(x) == QString::fromLatin1(d);
                                }) != c.date.end();
            EXPECT_EQ(t.contains(QString::fromLatin1(d)), atteso) << d << "\n" << t.toStdString();
        }
        EXPECT_TRUE(t.contains(QStringLiteral("Totale")));
        EXPECT_TRUE(t.contains(QString::fromLatin1(c.totale))) << t.toStdString();
    }
}

TEST_F(ListaRiempimento, WrongRangesAndNoSheet)
{
    f->ME_DATAINI->setDate(QDate(2025, 5, 1));
    f->ME_DATAFIN->setDate(QDate(2025, 4, 1));
    EXPECT_FALSE(f->TB_ELABORAClick(true));
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Selezione date errata."));
    // Each step clears the wrong input of the step before; otherwise the date message would come
    // again and hide the check on the numbers.
    f->ME_DATAINI->setDate({});
    f->ME_DATAFIN->setDate({});
    f->AE_NUMEROINI->setText(QStringLiteral("3"));
    f->AE_NUMEROFIN->setText(QStringLiteral("2"));
    EXPECT_FALSE(f->TB_ELABORAClick(true));
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Selezione numeri errata."));
    f->AE_NUMEROINI->setText(QString());
    f->AE_NUMEROFIN->setText(QString());
    f->ED_SIGLA->setText(QStringLiteral("ZZ"));
    EXPECT_FALSE(f->TB_ELABORAClick(true));
    EXPECT_EQ(servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Schede inesistenti con le selezioni impostate."));
    // An apostrophe is a character like any other.
    f->ED_SIGLA->setText(QStringLiteral("A'B"));
    EXPECT_FALSE(f->TB_ELABORAClick(true));
    EXPECT_EQ(servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Schede inesistenti con le selezioni impostate."));
    // The list of prints is never cleared in this test, so this one check covers all four refused
    // attempts.
    EXPECT_TRUE(stampe->testi.isEmpty());
}

// F10 shows the sheets in the grid, groupable by batch, and printable from
// there; F4 brings the panel back.
TEST_F(ListaRiempimento, GridShownGroupedAndPrinted)
{
    f->ME_DATAINI->setDate({});
    f->ME_DATAFIN->setDate({});
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->DBG_LIS->isVisible()) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(f->TB_PRINT->isVisible());
    ASSERT_EQ(f->DBG_LIS->model()->rowCount(), 4);
    // Grid columns are named with the grid's own name followed by the field, as in DBG_LISNUMPAR.
    const auto testo = [this](int riga, const char *colonna) {
        const int c = f->DBG_LIS->columnByName(QStringLiteral("DBG_LIS") + QString::fromLatin1(colonna));
        return f->DBG_LIS->model()->index(riga, c).data(Qt::DisplayRole).toString();
    };
    // Rows count from 0, so row 2 is sheet 3: batch 8, 300 kg.
    EXPECT_EQ(testo(2, "NUMPAR"), QStringLiteral("8"));
    EXPECT_EQ(testo(2, "TOTALEKG"), QStringLiteral("300,000"));
    EXPECT_EQ(testo(2, "DESCART"), QStringLiteral("SFUSO DI PROVA"));
    // A field without a value shows as an empty cell, not as a zero.
    EXPECT_EQ(testo(2, "TOTKG1"), QString());
    // Batch 7 holds two sheets; the kilograms cannot be grouped.
    EXPECT_FALSE(f->DBG_LIS->groupBy({f->DBG_LIS->columnByName(QStringLiteral("DBG_LISTOTALEKG"))}));
    ASSERT_TRUE(f->DBG_LIS->groupBy({f->DBG_LIS->columnByName(QStringLiteral("DBG_LISNUMPAR"))}));
    // Three batches, 7, 8 and 9, give three group rows in place of the four sheets.
    EXPECT_EQ(f->DBG_LIS->model()->rowCount(), 3);
    f->TB_PRINT->click();
    ASSERT_EQ(stampe->testi.size(), 1);
    // The print from the grouped grid still adds up all four sheets, 100 + 200 + 300 + 400.
    EXPECT_TRUE(stampe->testi[0].contains(QStringLiteral("1000,000"))) << stampe->testi[0].toStdString();
    press(f->DBG_LIS, Qt::Key_F4);
    EXPECT_FALSE(f->DBG_LIS->isVisible());
    EXPECT_TRUE(f->ME_DATAELAB->isVisible());
    EXPECT_TRUE(f->TB_STAMPA->isVisible());
}

// The shipped template: the packagings of each sheet under it only in the
// detailed list.
TEST_F(ListaRiempimento, ShippedTemplatePrinted)
{
    // The templates in a models area of the test's own.
    QTemporaryDir cartella;
    // Puts the session's models area back even when an ASSERT leaves the test early. It must be
    // built before the path is changed, since it saves the value found at construction; being
    // declared after the folder, it is destroyed first, so the session never points to a deleted
    // folder.
    struct Ripristina
    {
        QString prima = Sessione_corrente().Area_modelli;
        ~Ripristina() { Sessione_corrente().Area_modelli = prima; }
    } ripristina;
    Sessione_corrente().Area_modelli = cartella.path();
    QDir modelli(cartella.path());
    const QString nome = QStringLiteral("Schede riempimento - Lista per numero.RTM");
    // QFile::copy does not overwrite, so any file of that name has to go first.
    QFile::remove(modelli.filePath(nome));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VORN_SOURCE_DIR "/models/") + nome, modelli.filePath(nome)));
    // The form opened by SetUp dates from before the change of models area, so it is closed and a
    // new one opened, and f moves to the new form.
    f->close();
    pump();
    ui::openForm(FM_SSSCRXNUM);
    ASSERT_NE(FM_SSSCRXNUM, nullptr);
    f = FM_SSSCRXNUM;
    showActive(f);
    // Index 1 is the detailed list and 0 the plain one. Running the detailed list first also shows
    // that its packagings do not linger in the next print.
    for (const int tipo : {1, 0}) {
        SCOPED_TRACE(tipo);
        stampe->testi.clear();
        f->ME_DATAINI->setDate({});
        f->ME_DATAFIN->setDate({});
        f->CB_TIPOLISTA->setCurrentIndex(tipo);
        ASSERT_TRUE(f->TB_ELABORAClick(true)) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(stampe->testi.size(), 1);
        const QString t = stampe->testi[0];
        EXPECT_TRUE(t.contains(QStringLiteral("LISTA SCHEDE RIEMPIMENTO"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("1000,000")));
        // Comparing with tipo == 1 tests both ways: the text must be there in the detailed list
        // and absent from the plain one.
        EXPECT_EQ(t.contains(QStringLiteral("ALTRO IMBALLO")), tipo == 1);
        EXPECT_EQ(t.contains(QStringLiteral("FL3")), tipo == 1);
        EXPECT_EQ(t.contains(QStringLiteral("TAPPO")), tipo == 1);
    }
}

} // namespace

// The list opens on the company and the filling sheets: without either the
// form does not stay open.
TEST(ListaRiempimentoApertura, ClosesWhenATableCannotBeOpened)
{
    for (const char *tabella : {"DITTA", "RIEMPIME"}) {
        // A new area on every round, so that only the table under test is missing and the first
        // removal does not affect the second.
        AreaDiLavoro area;
        ui::ScriptedServices servizi;
        const QString file = QString::fromLatin1(tabella) + QStringLiteral(".DBF");
        // The table must be gone before the form opens; a failed removal stops the test, as the
        // form would then have nothing to refuse.
        ASSERT_TRUE(QFile::remove(QDir(Cerca_cartella_file(file)).filePath(file))) << tabella;
        ui::openForm(FM_SSSCRXNUM);
        pump();
        // After the pump the global pointer must be null again, and at least one message must have
        // told the user why.
        EXPECT_EQ(FM_SSSCRXNUM, nullptr) << tabella;
        EXPECT_FALSE(servizi.prompts.texts().isEmpty()) << tabella;
    }
}
