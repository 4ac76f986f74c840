// The article inventory on the real widgets: the stock to a date of each
// article and its value at the chosen basis (a missing cost through the
// discount class), the stock condition, the window checks, the grouping
// and the print read back from the PDF.

#include "reports/schede/u_ssartinv.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_articoli.h"

#include "lib/archivi/archivi.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/scripted_services.h"
#include "support/disegnatore_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"
#include "lista_numero_prova.h"

#include <QLabel>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

using namespace vorn;
using namespace vorn::test;

namespace {

// Reads the status when the watched widget takes the focus.
class Filtro_fuoco : public QObject
{
public:
    // The callback is taken by value and moved in, so the filter owns it. What a lambda captures
    // by reference must outlive the filter.
    explicit Filtro_fuoco(std::function<void()> f) : m_f(std::move(f)) {}
    // Qt calls an installed filter before the watched object handles the event, so the callback
    // sees the state as it is at the moment of focus, not after it.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn)
            m_f();
        // False lets the event go on to the widget: the filter only observes, and the focus change
        // takes its normal course.
        return false;
    }

private:
    std::function<void()> m_f;
};

// Writes a small warehouse into the tables and then opens the form on it. Codes, registration
// numbers and dates are tied to the values the tests expect, so a new row here can change totals,
// messages and row order in several tests.
struct Ambiente_inventario : Lista_numero_prova<TFM_SSARTINV>
{
    // As a member it is built before the constructor body runs, so the 2025 working area is in
    // place before the first table is opened.
    AreaDiLavoro area{{.anno_lavoro = 2025}};

    // errate: two lines whose causals are missing (9) or deleted (3).
    explicit Ambiente_inventario(bool errate = false)
    {
        Tabella causamag, articoli, movmag, movdet, tab_cls, ditta, gruppi, tipoprod;
        apriTabella(causamag, QStringLiteral("CAUSAMAG"));
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        apriTabella(movmag, QStringLiteral("MOVMAG"));
        apriTabella(movdet, QStringLiteral("MOVDET"));
        apriTabella(tab_cls, QStringLiteral("TAB_CLS"));
        apriTabella(ditta, QStringLiteral("DITTA"));
        apriTabella(gruppi, QStringLiteral("GRUPPI"));
        apriTabella(tipoprod, QStringLiteral("TIPOPROD"));
        ditta.GoTop();
        // The company record is added only when the table is empty. Either way the current record
        // then receives the 2025 period, within which all the movements below fall.
        if (ditta.Eof())
            aggiungi(ditta, {{"DI_RAGIONE", "Ditta di prova"}});
        modifica(ditta, ditta.RecNo(), {{"DI_DATAILA", QDate(2025, 1, 1)}, {"DI_DATAFLA", QDate(2025, 12, 31)}});
        // The code is the record count plus one, read before the row is added: on an empty table
        // the load (C, +) becomes causal 1 and the unload (S, -) causal 2. The movements below
        // rely on these two numbers.
        for (const auto &c : std::vector<std::array<const char *, 2>>{{"C", "+"}, {"S", "-"}})
            aggiungi(causamag, {{"TIPO", c[0]}, {"GIACENZA", c[1]}, {"CODICE", double(causamag.RecCount() + 1)}});
        // The two discounts apply one after the other: 100 less 10% is 90, less 5% is 85.5. A
        // single 15% would give 85, so the expected value tells the two ways apart.
        aggiungi(tab_cls, {{"CODICE", "CL1"}, {"SCONTOA_1", 10}, {"SCONTOA_2", 5}});
        aggiungi(gruppi, {{"CODICE", "LEGNO"}, {"DESC", "Legnami"}});
        aggiungi(tipoprod, {{"CODICE", "TAV"}, {"DESC", "Tavole"}});
        // ASSE has an average cost; CHIODO none but a discount class.
        aggiungi(articoli, {{"CODICE", "ASSE"},
                            {"DESC", "Asse"},
                            {"COS_MED_PO", 3},
                            {"GRUPPO", "LEGNO"},
                            {"TIPO_PROD", "TAV"},
                            {"COD_ART_FO", "F-ASSE"},
                            {"CODICEBAR", "8001234567897"}});
        aggiungi(articoli, {{"CODICE", "CHIODO"}, {"DESC", "Chiodo"}, {"CLASCONTI", "CL1"}, {"PREZZO_1", 100}});
        aggiungi(articoli, {{"CODICE", "VITE"}, {"DESC", "Vite"}, {"COS_MED_PO", 1}});
        int n = 0;
        // Header and line share the number n, which grows with each call. The five basic movements
        // take 1 to 5, so the faulty ones that follow start from 6, and the expected messages
        // quote those numbers. Adding or moving a call renumbers them.
        auto mov = [&](QDate d, int c, const char *a, double q) {
            ++n;
            aggiungi(movmag, {{"N_REGISTRA", n}, {"DATA_REG", d}});
            aggiungi(movdet,
                     {{"N_REGISTRA", n}, {"DATA_REG", d}, {"CAUSALE", c}, {"TIPO", "A"}, {"ARTICOLO", a}, {"QTA", q}});
        };
        mov({2025, 1, 10}, 1, "ASSE", 10);
        // Dated in June so that a run up to 31 March leaves it out: 10 in stock then, 6 at year
        // end.
        mov({2025, 6, 10}, 2, "ASSE", 4);
        mov({2025, 2, 1}, 1, "CHIODO", 2);
        mov({2025, 3, 1}, 1, "VITE", 5);
        // Brings VITE back to exactly zero, the case that separates the "Giacenza > Zero" choice
        // from the one showing every article.
        mov({2025, 3, 2}, 2, "VITE", 5);
        if (errate) {
            aggiungi(causamag, {{"TIPO", "C"}, {"GIACENZA", "+"}, {"CODICE", 3}});
            // Go takes a record position, not a code. The two coincide here because causals 1 and
            // 2 were added first, making this the third record.
            causamag.Go(3);
            causamag.Delete();
            causamag.Commit();
            mov({2025, 4, 1}, 9, "ASSE", 7);
            mov({2025, 4, 2}, 3, "VITE", 2);
            // Its causal 9 is missing too, yet no message is expected for it: the zero quantity
            // alone keeps it out.
            mov({2025, 4, 3}, 9, "VITE", 0); // no quantity: not a line of the stock
            // A receipt without its header: named, and not counted.
            Tabella ricmov;
            apriTabella(ricmov, QStringLiteral("RICMOV"));
            // Causal 4 does exist, so the only thing wrong with the receipt below is its absent
            // header. Were it counted, ASSE would fall from 6 to 5.
            aggiungi(causamag, {{"TIPO", "I"}, {"GIACENZA", "-"}, {"CODICE", 4}});
            aggiungi(ricmov, {{"NUMERO", 12},
                              {"DATA", QDate(2025, 4, 5)},
                              {"CODCAUSA", 4},
                              {"TIPO", "A"},
                              {"ARTICOLO", "ASSE"},
                              {"QTA", 1}});
        }
        // Comes last, so the form opens on tables that are already filled, faulty rows included.
        apri();
    }
};

} // namespace

TEST(Ssartinv, GiacenzaAUnaDataEValore)
{
    Ambiente_inventario a;
    TFM_SSARTINV &f = *a.f;
    const QStringList difetti = ui::layoutFaults(&f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    // This default is what drops VITE from the first run, where no filter is touched.
    EXPECT_EQ(f.CB_GIACENZA->currentText(), QStringLiteral("Giacenza > Zero"));
    // The window's dates under their heading.
    const QList<QLabel *> etichette = f.dxTS_DATI->findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(etichette.begin(), etichette.end(),
                            [](const QLabel *l) { return l->text() == QStringLiteral("Selezione periodo"); }));
    ASSERT_EQ(f.SB_INFO->panelCount(), 2);
    EXPECT_EQ(f.SB_INFO->panelWidth(0), 400);
    EXPECT_EQ(f.SB_INFO->panelWidth(1), 50);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // VITE ends at 0 and is left out; ASSE 10 - 4 = 6 at 3 = 18,00; CHIODO
    // 2 at 100 less 10 and 5 = 85,50, 171,00.
    EXPECT_EQ(a.valori("CODICE", true), (QStringList{"ASSE", "CHIODO"}));
    EXPECT_EQ(a.valori("GIACENZA", true), (QStringList{"6", "2"}));
    EXPECT_EQ(a.valori("VALSEL", true), (QStringList{"3", "85.5"}));
    EXPECT_EQ(a.valori("VALGIA", true), (QStringList{"18", "171"}));
    // The cell joins the group's description, in capitals, with its code, while the table holds
    // "Legnami".
    EXPECT_EQ(a.valori("GRUPPO", true).at(0), QStringLiteral("LEGNAMI / LEGNO"));
    EXPECT_FALSE(f.TB_RAGGRUPPA->isVisible()); // no grouping
    // The footer adds the listed rows: 18 + 171 = 189.
    EXPECT_EQ(f.Lista()->griglia->footerText(f.Lista()->Colonna(QStringLiteral("VALGIA"))).trimmed(),
              QStringLiteral("189,00"));

    // Grouped by group: the collapse and expand commands.
    f.Azzera_variabili();
    // Options are set after Azzera_variabili, which puts the selections back; set before it, they
    // would be lost.
    f.CB_RAGGRUPPA->setCurrentIndex(1);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_TRUE(f.TB_RAGGRUPPA->isVisible());
    EXPECT_TRUE(f.TB_ESPANDE->isVisible());
    // Collapsing tells the grid's restore in the first panel meanwhile.
    {
        ui::DataGrid *g = f.Lista()->griglia;
        QString durante;
        // The text is copied while the command is still running, since the panel is empty again by
        // the time the click has been handled.
        Filtro_fuoco filtro([&] { durante = f.SB_INFO->panelText(0); });
        g->installEventFilter(&filtro);
        // A grid that already has the focus would get no new FocusIn, and the captured text would
        // stay empty.
        g->clearFocus();
        windowClick(f.TB_RAGGRUPPA);
        pump();
        g->removeEventFilter(&filtro);
        EXPECT_EQ(durante, QStringLiteral(" Ripristino griglia in corso ..."));
        EXPECT_TRUE(f.SB_INFO->panelText(0).isEmpty());
        EXPECT_TRUE(f.SB_INFO->panelText(1).isEmpty());
    }

    // To 31.03: ASSE still 10, the June unload not yet made.
    f.Azzera_variabili();
    f.ME_ADATA->setDateText(QStringLiteral("31.03.2025"));
    // Needed to see VITE, whose load and unload both fall before the end of March and leave 0.
    f.CB_GIACENZA->setCurrentIndex(0); // Tutti
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.valori("CODICE", true), (QStringList{"ASSE", "CHIODO", "VITE"}));
    EXPECT_EQ(a.valori("GIACENZA", true), (QStringList{"10", "2", "0"}));

    // A window outside the working year.
    f.Azzera_variabili();
    // One month before the 2025 working year begins. The run must stop with no result and leave
    // the warning as the last message.
    f.ME_DADATA->setDateText(QStringLiteral("01.12.2024"));
    a.conferma();
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.ultimo(),
              QStringLiteral("ATTENZIONE ! Le date selezionate sono inferiori o superiori al periodo di lavoro"));
}

TEST(Ssartinv, StampaDellInventario)
{
    Ambiente_inventario a;
    TFM_SSARTINV &f = *a.f;
    QTemporaryDir cartella;
    // Set up before the first print. Each print adds one text to testi, so the second print of
    // this test is at index 1, and the size is asserted before each access.
    Stampe_pdf stampe(cartella.path());
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = stampe.testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("INVENTARIO DI MAGAZZINO"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("171,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("189,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Totale Generale")));

    // The filters in the heading, each with its description.
    f.Azzera_variabili();
    enterField(f.Articoli().Filtro(QStringLiteral("ED_TIPO_PROD")), QStringLiteral("TAV"));
    // Only ASSE carries both TAV and LEGNO, so the two filters together still leave a row to
    // print.
    enterField(f.Articoli().Filtro(QStringLiteral("ED_GRUPPO")), QStringLiteral("LEGNO"));
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 2) << a.ultimo().toStdString();
    const QString filtri = stampe.testi.at(1);
    EXPECT_TRUE(filtri.contains(QStringLiteral("Tipo Prodotto : TAV/Tavole"))) << filtri.toStdString();
    // The stock condition is printed as well, though this test never sets it: the default counts
    // as a filter.
    for (const char *atteso : {"Gruppo : LEGNO/Legnami", "Giacenza : Giacenza > Zero"})
        EXPECT_TRUE(filtri.contains(QString::fromUtf8(atteso))) << atteso << "\n" << filtri.toStdString();
}

TEST(Ssartinv, IlModelloLeggeRaggruppamentoEOrdine)
{
    Ambiente_inventario a;
    TFM_SSARTINV &f = *a.f;
    QTemporaryDir cartella;
    Modelli_prova modelli;
    // The label is replaced by an expression that prints the two tags, so the PDF shows which
    // grouping and order reached the model. With both tags unset it would read "SENZA GRUPPO PER
    // CODICE"; only when both are 1 does the expected text appear. The changed copy must be in
    // place before printing.
    ASSERT_TRUE(modelli.copia_con(QStringLiteral("Articoli - Inventario.RTM"), QStringLiteral("LBS_LISTA"),
                                  QStringLiteral("IIF(PP_STAMPA.TAG == 1, \"PER GRUPPO\", \"SENZA GRUPPO\") + "
                                                 "IIF(REPORT.TAG == 1, \" PER DESCRIZIONE\", \" PER CODICE\")")));
    Stampe_pdf stampe(cartella.path());
    f.Articoli().CB_TIPOORD->setCurrentIndex(1); // per descrizione
    f.CB_RAGGRUPPA->setCurrentIndex(1);          // Gruppo
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    EXPECT_TRUE(stampe.testi.at(0).contains(QStringLiteral("PER GRUPPO PER DESCRIZIONE")))
        << stampe.testi.at(0).toStdString();
}

TEST(Ssartinv, CodiceEanEColonneDellOrdine)
{
    Ambiente_inventario a;
    TFM_SSARTINV &f = *a.f;
    ui::DataGrid &g = *f.Lista()->griglia;
    // Columns can be moved on screen while their model index stays fixed. The lambda therefore
    // goes from model index to screen position, steps one to the right and maps back to find the
    // field. It reads the header at each call, so it can be repeated after every run.
    auto vicini = [&] {
        // The columns shown right after "codice", and the band of the supplier code.
        const int c = g.header()->visualIndex(a.colonna("CODICE"));
        return std::pair{g.gridModel()->columns()[size_t(g.header()->logicalIndex(c + 1))].field,
                         g.gridModel()->columns()[size_t(a.colonna("COD_ART_FO"))].band};
    };
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.valori("CODICEBAR", true).value(0), QStringLiteral("8001234567897"));
    EXPECT_EQ(g.gridModel()->columns()[size_t(a.colonna("CODICEBAR"))].caption, QStringLiteral("codice EAN"));
    EXPECT_EQ(vicini(), (std::pair{QStringLiteral("DESCART"), 4}));
    // The three columns must follow one another on screen, so positions are compared relative to
    // ZFORN and not as fixed numbers.
    const int sigla = g.header()->visualIndex(a.colonna("ZFORN"));
    EXPECT_EQ(g.header()->visualIndex(a.colonna("UBICAZIONE")), sigla + 1);
    EXPECT_EQ(g.header()->visualIndex(a.colonna("COD_ART_FO")), sigla + 2);

    // By the supplier's code: its column stands beside the code.
    f.Azzera_variabili();
    f.Articoli().CB_TIPOORD->setCurrentIndex(2);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(vicini(), (std::pair{QStringLiteral("COD_ART_FO"), 0}));
    // Back by code: in its band again.
    f.Azzera_variabili();
    // No order is chosen here: the reset alone brings back the order by code, and the supplier
    // code must leave its place beside the article code.
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(vicini(), (std::pair{QStringLiteral("DESCART"), 4}));
}

TEST(Ssartinv, UnMessaggioPerOgniRigaErrata)
{
    Ambiente_inventario a(true);
    TFM_SSARTINV &f = *a.f;
    // Without this VITE, at zero, would not be listed and its quantity could not be checked.
    f.CB_GIACENZA->setCurrentIndex(0); // Tutti
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // Both lines skipped: ASSE 10 - 4, VITE 5 - 5, as without them.
    EXPECT_EQ(a.valori("GIACENZA", true), (QStringList{"6", "2", "0"}));
    // One message per line as the run meets it: ASSE's lines, then VITE's.
    EXPECT_EQ(a.servizi.prompts.texts(),
              (QStringList{QStringLiteral("ATTENZIONE ! Causale 9 della Registrazione n° 6 del 01.04.2025 "
                                          "inesistente o errata"),
                           QStringLiteral("ATTENZIONE ! Ricevuta n° 12 del 05.04.2025 inesistente."),
                           QStringLiteral("ATTENZIONE ! Causale 3 della Registrazione n° 7 del 02.04.2025 "
                                          "inesistente o errata")}));
}

TEST(Ssartinv, TestiDelleCelleEPiedeSenzaCosto)
{
    Ambiente_inventario a;
    TFM_SSARTINV &f = *a.f;
    f.CB_GIACENZA->setCurrentIndex(0); // Tutti
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    Lista_selezione &l = *f.Lista();
    // Reads the text the cell displays, where valori gives the plain value: 85,5 here against 85.5
    // there. Texts come in row order, so the check on CODICE below tells which article each
    // position stands for.
    auto testi = [&l](const char *campo) {
        QStringList v;
        const int c = l.Colonna(QString::fromLatin1(campo));
        for (int i = 0; i < int(l.Righe().rows().size()); ++i)
            v << l.Righe().data(l.Righe().index(i, c), Qt::DisplayRole).toString();
        return v;
    };
    ASSERT_EQ(a.valori("CODICE", true), (QStringList{"ASSE", "CHIODO", "VITE"}));
    // Quantities and the unit value without their trailing zeros; zero blank.
    EXPECT_EQ(testi("PRO_CAR_QU"), (QStringList{"10", "2", "5"}));
    // CHIODO has no unload, so its middle cell is blank instead of showing 0.
    EXPECT_EQ(testi("PRO_SCA_QU"), (QStringList{"4", "", "5"}));
    EXPECT_EQ(testi("GIACENZA"), (QStringList{"6", "2", ""}));
    // VITE shows its unit cost of 1 even with no stock left.
    EXPECT_EQ(testi("VALSEL"), (QStringList{"3", "85,5", "1"}));
    EXPECT_EQ(l.griglia->footerText(l.Colonna(QStringLiteral("VALSEL"))).trimmed(), QStringLiteral("senza costo : 0"));

    // At last cost only CHIODO has a value (through its class): two without.
    f.Azzera_variabili();
    f.CB_GIACENZA->setCurrentIndex(0);
    // The fixture fills only the average cost, so on this basis ASSE and VITE have nothing to
    // show, and neither has a discount class to fall back on. VITE counts among the two without
    // cost although its stock is zero.
    f.CB_COSTO->setCurrentIndex(1);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(testi("VALSEL"), (QStringList{"", "85,5", ""}));
    EXPECT_EQ(l.griglia->footerText(l.Colonna(QStringLiteral("VALSEL"))).trimmed(), QStringLiteral("senza costo : 2"));
}

// The designer opens beside the form and the selections stay.
TEST(Ssartinv, IlDisegnatoreRestaAperto)
{
    Ambiente_inventario a;
    Modelli_prova modelli({QStringLiteral("Articoli - Inventario.RTM")});
    // Stops here if the model was not copied, since the designer needs it to open.
    ASSERT_TRUE(modelli.copiati);
    EXPECT_TRUE(Disegnatore_aperto_senza_azzerare(a.f->Image4, a.f->Report(), a.f->ED_ZFORN));
}
