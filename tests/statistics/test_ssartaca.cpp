// " Articoli - Analisi dei Costi" on the real widgets over a small area of
// two years: F10 into the grid with the period labels and the count in the
// band, costs and percentages shown as the form shows them, the cost before
// the period from the year before (judged by this year's causals), grouping by group,
// the print read back from its PDF, F4 back to the selection.

#include "statistics/analisi/u_ssartaca.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_articoli.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/scripted_services.h"
#include "support/disegnatore_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QRegularExpression>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Ambiente_costi
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    QTemporaryDir cartella;
    Stampe_pdf stampe{cartella.path()};
    std::unique_ptr<TFM_SSARTACA> f;

    static void apri(Tabella &t, const QString &c)
    {
        ASSERT_TRUE(Apri_file_tabella(t, false, t.Nome() + QStringLiteral(".DBF"), {}, c, true));
    }
    static void riga(const QString &c, int numero, const QDate &d, int causale, const char *art, double costo)
    {
        Tabella t(QStringLiteral("MOVDET"));
        apri(t, c);
        aggiungi(t, {{"N_REGISTRA", numero},
                     {"DATA_REG", d},
                     {"DATACOS", d},
                     {"CAUSALE", causale},
                     {"TIPO", "A"},
                     {"TIPOMOV", "C"},
                     {"ARTICOLO", art},
                     {"COSTONET", costo}});
    }

    Ambiente_costi()
    {
        Sessione_corrente().Anno_lavoro = 2025;
        Sessione_corrente().Area_modelli = cartella.path();
        const QString a24 = AreaDiLavoro::q(area.anni.at(0)), a25 = AreaDiLavoro::q(area.anni.at(1));
        Tabella ditta;
        apriTabella(ditta, QStringLiteral("DITTA"));
        ditta.GoTop();
        const Valori d{{"DI_ANNOLAV", 2025},
                       {"DI_RAGIONE", "ROSSI SRL"},
                       {"DI_DATAILA", QDate(2025, 1, 1)},
                       {"DI_DATAFLA", QDate(2025, 12, 31)}};
        if (ditta.Eof())
            aggiungi(ditta, d);
        else
            modifica(ditta, ditta.RecNo(), d);
        ditta.Unlock(0);
        // Causal 1 updates the last cost this year; the year before, 2 did:
        // this year's causals judge every year's lines.
        for (const auto &[cartella, flags] : {std::pair{a25, std::pair{"S", ""}}, std::pair{a24, std::pair{"", "S"}}}) {
            Tabella c(QStringLiteral("CAUSAMAG"));
            apri(c, cartella);
            for (const char *f : {flags.first, flags.second}) {
                const uint32_t n = aggiungi(c, {{"TIPO", "C"}, {"COSTO_ULT", f}});
                modifica(c, n, {{"CODICE", double(n)}});
            }
        }
        Tabella articoli, gruppi;
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        aggiungi(articoli, {{"CODICE", "A1"}, {"DESC", "VITE"}, {"GRUPPO", "G1"}});
        aggiungi(articoli, {{"CODICE", "B2"}, {"DESC", "DADO"}, {"GRUPPO", "G2"}});
        apriTabella(gruppi, QStringLiteral("GRUPPI"));
        aggiungi(gruppi, {{"CODICE", "G1"}, {"DESC", "VITERIA"}});
        // A1: 9 the year before (7 on a causal updating no more), 10 in March, 12 in June; B2 1234,5 in September.
        riga(a24, 1, QDate(2024, 11, 20), 1, "A1", 9);
        riga(a24, 2, QDate(2024, 12, 20), 2, "A1", 7);
        riga(a25, 1, QDate(2025, 3, 10), 1, "A1", 10);
        riga(a25, 2, QDate(2025, 6, 20), 1, "A1", 12);
        riga(a25, 3, QDate(2025, 9, 5), 1, "B2", 1234.5);
        f = std::make_unique<TFM_SSARTACA>(nullptr);
        f->show();
        pump();
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    ui::GridModel &modello() const { return *f->Lista()->griglia->gridModel(); }
    int colonna(const char *campo) const { return modello().columnIndex(QString::fromLatin1(campo)); }
    QString cella(int riga, const char *campo) const
    {
        return modello().index(riga, colonna(campo)).data().toString().trimmed();
    }
    QString titolo(const char *campo) const
    {
        return modello().headerData(colonna(campo), Qt::Horizontal, Qt::DisplayRole).toString();
    }
};

TEST(ArticoliCosti, TheMonthsIntoTheGridAndThePrint)
{
    Ambiente_costi a;
    TFM_SSARTACA &f = *a.f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Articoli - Analisi dei Costi"));
    EXPECT_EQ(f.Pannello->CB_TIPOORD->count(), 5);
    EXPECT_EQ(f.CB_COSTO->currentText(), QStringLiteral("Ultimo"));
    press(f.Pannello->CB_TIPOORD, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    ASSERT_EQ(a.modello().rowCount(), 2);
    EXPECT_EQ(a.titolo("MESE1"), QStringLiteral("GEN. 25"));
    EXPECT_EQ(a.titolo("MESE12"), QStringLiteral("DIC. 25"));
    EXPECT_EQ(f.Lista()->griglia->bands().front().caption, QStringLiteral(" Analisi dei Costi per 2 codici."));
    // Numbers on the right under centred headings.
    for (const char *campo : {"MESE0", "MESE1", "PER_1", "PER_0"}) {
        const int c = a.modello().columnIndex(QString::fromLatin1(campo));
        EXPECT_EQ(a.modello().headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                  Qt::AlignCenter)
            << campo;
        EXPECT_EQ(a.modello().index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                  Qt::AlignRight | Qt::AlignVCenter)
            << campo;
    }
    // A1 (GR2 in code order): 9 before, 10 from March, 12 from June up to
    // September, the last month of all; nothing after.
    EXPECT_EQ(a.cella(0, "GR2"), QStringLiteral("A1 / VITE"));
    EXPECT_EQ(a.cella(0, "MESE0"), QStringLiteral("9,0000"));
    EXPECT_EQ(a.cella(0, "MESE2"), QStringLiteral("9,0000"));
    EXPECT_EQ(a.cella(0, "MESE3"), QStringLiteral("10,0000"));
    EXPECT_EQ(a.cella(0, "PER_3"), QStringLiteral("11,11%"));
    EXPECT_EQ(a.cella(0, "PER_6"), QStringLiteral("20,00%"));
    EXPECT_EQ(a.cella(0, "MESE9"), QStringLiteral("12,0000"));
    EXPECT_EQ(a.cella(0, "MESE10"), QString());
    EXPECT_EQ(a.cella(0, "PER_4"), QString());
    EXPECT_EQ(a.cella(0, "PER_0"), QStringLiteral("33,33%"));
    EXPECT_EQ(a.cella(1, "MESE9"), QStringLiteral("1.234,5000"));

    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1);
    const QString pdf = a.stampe.testi.last();
    for (const char *t :
         {"ROSSI SRL", "ANALISI DEI COSTI ARTICOLI", "per Articolo", "Da codice : A1 a codice : B2",
          "Selezione codici : Costi specificati", "GEN. 25", "DIC. 25", "A1 / VITE", "1.234,5", "33,33%", "U L T I M O",
          "Costo preced.", "e % Inc./Dec.", "annuale", "e % di Incremento / Descremento dal periodo precedente"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
    // The print shows a month without cost as 0 and 0%, as its formats do.
    const QStringList parole = pdf.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    EXPECT_TRUE(parole.contains(QStringLiteral("0"))) << pdf.toStdString();
    EXPECT_TRUE(parole.contains(QStringLiteral("0%"))) << pdf.toStdString();
    press(f.Lista()->griglia, Qt::Key_F4);
    pump();
    EXPECT_FALSE(f.Risultato());
}

// The article's column fits its longest text; the second band's caption
// starts at its left edge; a print from the second row leaves the grid on
// the first row, on the article.
TEST(ArticoliCosti, TheBandOnTheLeftAndThePrintBackOnTheFirstRow)
{
    Ambiente_costi a;
    TFM_SSARTACA &f = *a.f;
    const QString lunga = QStringLiteral("DADO ESAGONALE AUTOBLOCCANTE IN ACCIAIO INOX A4 CON INSERTO IN NYLON M12");
    {
        Tabella articoli;
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        modifica(articoli, 2, {{"DESC", lunga}});
        articoli.Unlock(0);
    }
    press(f.Pannello->CB_TIPOORD, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    ui::DataGrid &g = *f.Lista()->griglia;
    // The article's column fitted to its longest text.
    const int gr2 = a.colonna("GR2");
    EXPECT_GE(g.cellTextRoom(gr2), g.cellTextWidth(gr2, QStringLiteral("B2 / ") + lunga));
    g.viewport()->update();
    pump();
    const QImage img = g.header()->grab().toImage();
    const int x0 = g.header()->sectionViewportPosition(a.colonna("MESE1"));
    const int alto = g.header()->fontMetrics().height() + 6;
    bool testo = false;
    for (int x = x0 + 1; x < x0 + 40 && x < img.width(); ++x)
        for (int y = 1; y < alto - 1; ++y)
            testo = testo || qGray(img.pixel(x, y)) < 100;
    EXPECT_TRUE(testo);

    g.setFocus();
    g.setCurrentIndex(a.modello().index(1, a.colonna("MESE3")));
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1);
    EXPECT_EQ(g.currentIndex().row(), 0);
    EXPECT_EQ(g.focusedColumn(), a.colonna("GR2"));
}

TEST(ArticoliCosti, GroupedByGroupAndOnlyTheChanged)
{
    Ambiente_costi a;
    TFM_SSARTACA &f = *a.f;
    f.CB_RAGGRUPPA->setCurrentIndex(2);
    f.CB_SELEZIONE->setCurrentIndex(1);
    press(f.Pannello->CB_TIPOORD, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // B2 never changes: only A1, under its group's row.
    EXPECT_EQ(a.titolo("GR1"), QStringLiteral("Gruppo"));
    ASSERT_EQ(a.modello().rowCount(), 1);
    EXPECT_EQ(a.cella(0, "GR1"), QStringLiteral("Gruppo : G1 / VITERIA"));
    ASSERT_EQ(f.Righe().recordCount(), 1);
    EXPECT_EQ(f.Righe().getString("GR2").trimmed(), QStringLiteral("A1 / VITE"));
}

TEST(ArticoliCosti, NothingFoundSaysSo)
{
    Ambiente_costi a;
    TFM_SSARTACA &f = *a.f;
    f.CB_COSTO->setCurrentIndex(1); // no supplier order lines
    press(f.Pannello->CB_TIPOORD, Qt::Key_F10);
    pump();
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
}

TEST(ArticoliCosti, TheShippedTemplateIsTheBuiltInLayout)
{
    EXPECT_EQ(Differenza_modello(QStringLiteral("Articoli - Analisi dei Costi.RTM"), TFM_SSARTACA::Layout_interno()),
              QString());
}

} // namespace

TEST(ArticoliCosti, TheDesignerStaysOpenAndTheFormIsCleared)
{
    Ambiente_costi a;
    TFM_SSARTACA &f = *a.f;
    const auto risultato = [&] {
        press(f.Pannello->CB_TIPOORD, Qt::Key_F10);
        pump();
        return f.Risultato();
    };
    // Without a template file nothing opens, and the result is cleared all
    // the same.
    ASSERT_TRUE(risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(Clicca_disegnatore(f.Image4, f.Report()).aperto, nullptr);
    EXPECT_FALSE(f.Risultato());

    Modelli_prova modelli({QStringLiteral("Articoli - Analisi dei Costi.RTM")});
    ASSERT_TRUE(modelli.copiati);
    ASSERT_TRUE(risultato()) << a.ultimo().toStdString();
    const Disegnatore_cliccato d = Clicca_disegnatore(f.Image4, f.Report());
    EXPECT_FALSE(d.modale);
    ASSERT_NE(d.aperto, nullptr);
    EXPECT_TRUE(d.aperto->isVisible());
    EXPECT_NE(f.Report().pipeline(QStringLiteral("PP_DITTA")), nullptr);
    // Cleared at once, the designer still open beside the selection.
    EXPECT_FALSE(f.Risultato());
    d.aperto->close();
    pump();
    EXPECT_EQ(f.Report().openDesignerWindow(), nullptr);
    EXPECT_TRUE(f.Report().pipelines().empty());
}

// The working year's lines dated before its period count as the other
// years' do, from its area of AREEDIT: with the current folder there, its
// 11 of 28.12.2024 is the cost before; with no 2025 area, the year before's
// 9 is, and nothing is said; with 2025 listed twice, the year lookup says so.
TEST(ArticoliCosti, TheWorkingYearsEarlierCostsComeFromItsArea)
{
    Ambiente_costi a;
    TFM_SSARTACA &f = *a.f;
    Ambiente_costi::riga(AreaDiLavoro::q(a.area.anni.at(1)), 4, QDate(2024, 12, 28), 1, "A1", 11);
    const auto prima = [&] {
        press(f.Pannello->CB_TIPOORD, Qt::Key_F10);
        pump();
        const QString c = f.Risultato() ? a.cella(0, "MESE0") : QStringLiteral("-");
        f.Azzera_variabili();
        return c;
    };
    EXPECT_EQ(prima(), QStringLiteral("11,0000"));
    EXPECT_TRUE(a.servizi.prompts.texts().isEmpty()) << a.ultimo().toStdString();
    Tabella aree;
    apriTabella(aree, QStringLiteral("AREEDIT"));
    uint32_t anno25 = 0;
    QString area25;
    for (aree.GoTop(); !aree.Eof(); aree.Skip(1))
        if (aree.GetInteger("ANNO") == 2025) {
            anno25 = aree.RecNo();
            area25 = aree.GetTrimString("AREA");
        }
    ASSERT_GT(anno25, 0u);
    modifica(aree, anno25, {{"ANNO", 1999}});
    aree.Unlock(0);
    EXPECT_EQ(prima(), QStringLiteral("9,0000"));
    EXPECT_TRUE(a.servizi.prompts.texts().isEmpty()) << a.ultimo().toStdString();
    // 2025 twice: the message, and the current folder's earlier lines left out.
    modifica(aree, anno25, {{"ANNO", 2025}});
    aggiungi(aree, {{"ANNO", 2025}, {"AREA", area25}});
    aree.Unlock(0);
    EXPECT_EQ(prima(), QStringLiteral("9,0000"));
    EXPECT_TRUE(a.ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nAREE DI LAVORO DELLA DITTA\n\nAnno : 2025")))
        << a.ultimo().toStdString();
}

TEST(ArticoliCosti, AYearWithoutItsTablesIsNoLines)
{
    Ambiente_costi a;
    TFM_SSARTACA &f = *a.f;
    // Neither year has its stock lines any more: no cost, not a failure.
    for (const auto &anno : a.area.anni)
        for (const auto &e : std::filesystem::directory_iterator(anno))
            if (e.path().stem().string() == "MOVDET")
                std::filesystem::remove(e.path());
    press(f.Pannello->CB_TIPOORD, Qt::Key_F10);
    pump();
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."))
        << a.ultimo().toStdString();
    // Nor the supplier order lines of the year.
    for (const auto &e : std::filesystem::directory_iterator(a.area.anno()))
        if (e.path().stem().string() == "ORDMOVF")
            std::filesystem::remove(e.path());
    f.CB_COSTO->setCurrentIndex(1);
    press(f.Pannello->CB_TIPOORD, Qt::Key_F10);
    pump();
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."))
        << a.ultimo().toStdString();
}
