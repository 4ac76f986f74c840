// " Articoli - Analisi Riordino" on the real widgets over a small area:
// F10 runs the chain into the grid (size classes of 6, 6.5, 100 and 101
// pieces, the reorder quantity with 10 % of the committed quantity, the
// urgency; decimal zeros cut, as the grid shows them), an empty previous year, the checks of the windows with their
// messages and focus, the same-period question, F4 back to the selection.

#include "statistics/analisi/u_ssartanri.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_articoli.h"

#include "giro_invio.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/scripted_services.h"
#include "support/disegnatore_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>

using namespace vorn;
using namespace vorn::test;

namespace {

// Sets up what the tests share: a small area with one company, two articles and a handful of order
// lines, the scripted prompts, and the form already shown on top of them. Tests type into the
// form, run it through F10() and read the grid through cella(), so changing a quantity in the
// constructor changes expected figures in several tests.
struct Ambiente_riordino
{
    // Declaration order matters here: members are destroyed in reverse, so the form goes first,
    // while the prompts and the area it works on still exist.
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    std::unique_ptr<TFM_SSARTANRI> f;

    Ambiente_riordino()
    {
        Tabella ditta, articoli, righe;
        apriTabella(ditta, QStringLiteral("DITTA"));
        // The working year sets the defaults the tests expect: current dates from 01.01.2025 to
        // 31.12.2025, and percentage captions for 2025, 2024 and 2023.
        aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}, {"DI_ANNOLAV", 2025}});
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        // A1 carries every stock figure the formulas need. Stock 10, on order 5 and committed 20
        // enter the reorder quantity; committed 20, stock 10 and lot 2 give the urgency.
        aggiungi(articoli, {{"CODICE", QStringLiteral("A1")},
                            {"DESC", QStringLiteral("VITE M6")},
                            {"GIACENZA", 10},
                            {"ORDINATO", 5},
                            {"LOTTO_ECON", 2},
                            {"IMPEGNATO", 20}});
        // B2 has no quantities and no order lines. It still gets its row in the grid, with an
        // empty total, and it is the row the urgency filter must drop.
        aggiungi(articoli, {{"CODICE", QStringLiteral("B2")}, {"DESC", QStringLiteral("DADO M6")}});
        apriTabella(righe, QStringLiteral("ORDMOVC"));
        // Adds one order line. The type is "A" unless given, which is the type that the expected
        // totals count.
        const auto riga = [&](const char *articolo, QDate data, double qta, const char *tipo = "A") {
            aggiungi(righe, {{"ARTICOLO", QString::fromLatin1(articolo)},
                             {"TIPO", QString::fromLatin1(tipo)},
                             {"DATA", data},
                             {"QTAORD", qta}});
        };
        // The first four lines sit on or just past the edges of the size classes, each in a class
        // of its own. With the -3 further down, the 2025 total is 6 + 6.5 + 100 + 101 - 3 = 210.5.
        riga("A1", QDate(2025, 2, 1), 6);
        riga("A1", QDate(2025, 3, 1), 6.5);
        riga("A1", QDate(2025, 4, 1), 100);
        riga("A1", QDate(2025, 5, 1), 101);
        riga("A1", QDate(2025, 6, 1), -3);
        riga("A1", QDate(2024, 12, 31), 4); // another year in this file
        // A line of type "D" inside the year, which must stay out of the totals: with it A1 would
        // come to 260.5 instead of 210.5.
        riga("A1", QDate(2025, 2, 1), 50, "D");
        // The form is created only after the tables are filled, because its opening state already
        // shows the article range A1 to B2 and the working year taken from them.
        f = std::make_unique<TFM_SSARTANRI>(nullptr);
        f->show();
        pump();
    }
    // Text of the latest prompt, or an empty string when there was none. Most checks of
    // Risultato() print it, so that a run which stopped tells which message stopped it.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    void F10(QWidget *w)
    {
        press(w, Qt::Key_F10);
        pump();
    }
    // Goes through the list and its grid without testing either, so the tests first assert that
    // Risultato() holds.
    ui::GridModel &modello() const { return *f->Lista()->griglia->gridModel(); }
    // Reads a cell as the user sees it, by field name, so moving a column does not disturb the
    // tests. Blanks are trimmed, and an empty cell equals QString() because Qt compares null and
    // empty strings as equal.
    QString cella(int riga, const char *campo) const
    {
        return modello().index(riga, modello().columnIndex(QString::fromLatin1(campo))).data().toString().trimmed();
    }
};

TEST(AnalisiRiordinoForm, RunIntoTheGridAndBack)
{
    Ambiente_riordino a;
    TFM_SSARTANRI &f = *a.f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Articoli - Analisi Riordino"));
    // After the clearing: the whole working year, the range of every article.
    EXPECT_EQ(f.ME_DATAINI->text(), QStringLiteral("01.01.2025"));
    EXPECT_EQ(f.ME_DATAFIN->text(), QStringLiteral("31.12.2025"));
    EXPECT_EQ(f.LB_PERRIO1->text(), QStringLiteral("% Riordino 2024"));
    EXPECT_EQ(f.Pannello->ED_CODICEINI->text(), QStringLiteral("A1"));
    EXPECT_EQ(f.Pannello->ED_CODICEFIN->text(), QStringLiteral("B2"));
    EXPECT_EQ(f.Pannello->CB_TIPOORD->count(), 2);
    enterField(f.AE_PERORD, QStringLiteral("10"));
    a.F10(f.AE_PERORD);
    // An assertion that ends the test, not a plain expectation: the cell checks below need the
    // list to be there.
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // A whole year asks nothing.
    EXPECT_TRUE(a.servizi.prompts.texts().isEmpty()) << a.ultimo().toStdString();
    ASSERT_EQ(a.modello().rowCount(), 2);
    // No supplier for either: by code.
    EXPECT_EQ(a.cella(0, "CODICE"), QStringLiteral("A1"));
    // The upper edge belongs to the class: 6 counts in ORD6 while 6.5 moves on to ORD12, and 100
    // counts in ORD100 while 101 moves on to ORD200. The line of -3 lowers the total but adds to
    // none of these counts, or one of them would read 2.
    EXPECT_EQ(a.cella(0, "ORD6"), QStringLiteral("1"));
    EXPECT_EQ(a.cella(0, "ORD12"), QStringLiteral("1"));
    EXPECT_EQ(a.cella(0, "ORD100"), QStringLiteral("1"));
    EXPECT_EQ(a.cella(0, "ORD200"), QStringLiteral("1"));
    EXPECT_EQ(a.cella(0, "TOTORD"), QStringLiteral("210,5"));
    // 210.5 - 10 - 5 + 10 % of 20; 20 - 10 - 2.
    EXPECT_EQ(a.cella(0, "PERRIO"), QStringLiteral("197,5"));
    EXPECT_EQ(a.cella(0, "URGENZE"), QStringLiteral("8"));
    EXPECT_EQ(a.cella(1, "CODICE"), QStringLiteral("B2"));
    // A total of zero is shown as an empty cell, not as "0".
    EXPECT_EQ(a.cella(1, "TOTORD"), QString());
    // F4: the selection again.
    press(f.Lista()->griglia, Qt::Key_F4);
    pump();
    EXPECT_FALSE(f.Risultato());
    // 12,5 % on the year's ordered quantity: 210.5 + 26.3125 - 10 - 5.
    enterField(f.AE_PERRIO, QStringLiteral("12,5"));
    a.F10(f.AE_PERRIO);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // The exact result is 221.8125, shown rounded to three decimals. No share of the committed
    // quantity is in it, although 10 was typed in AE_PERORD for the first run: 2 more would give
    // 223,813.
    EXPECT_EQ(a.cella(0, "PERRIO"), QStringLiteral("221,813"));
}

// Enter walks the selection in its order and goes back to the code order
// from the commitment date; the dates and percentages have their captions.
TEST(AnalisiRiordinoForm, EnterWalksTheSelectionAndEachControlHasItsCaption)
{
    Ambiente_riordino a;
    TFM_SSARTANRI &f = *a.f;
    // The walk takes 25 steps and names the 25 fields it leaves, so the focus ends on the next
    // one, ME_DATAIMP. A field added to the order needs both the number and the list changed.
    EXPECT_EQ(Giro_invio(f.Pannello->CB_TIPOORD, 25),
              QStringLiteral("CB_TIPOORD ED_CODICEINI ED_CODICEFIN ME_DATAELAB ED_CATEGORIA "
                             "ED_TIPO_PROD ED_STATUS ED_STATUSA ED_STATUSB ED_STATUSC ED_STATUSD "
                             "ED_GRUPPO AE_MMCC_ART AE_SSSS_ART ED_TIPOCAU1 ED_TIPOCAU2 ME_DATAINI "
                             "ME_DATAFIN ME_DATAINIPRE ME_DATAFINPRE AE_PERORD AE_PERURG AE_PERRIO "
                             "AE_PERRIO1 AE_PERRIO2"));
    EXPECT_EQ(QApplication::focusWidget(), f.ME_DATAIMP);
    press(f.ME_DATAIMP, Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f.Pannello->CB_TIPOORD);
    // The captions of the percentages follow the working year: 2025 for AE_PERRIO and two years
    // less, 2023, for AE_PERRIO2. The one for 2024 is checked in the first test through its label.
    const std::pair<QWidget *, const char *> didascalie[] = {{f.ME_DATAINI, "Data iniziale corrente"},
                                                             {f.ME_DATAFIN, "Data finale corrente"},
                                                             {f.ME_DATAINIPRE, "Data iniziale precedente"},
                                                             {f.ME_DATAFINPRE, "Data finale precedente"},
                                                             {f.AE_PERRIO, "% Riordino 2025"},
                                                             {f.AE_PERRIO2, "% Riordino 2023"}};
    for (const auto &[w, testo] : didascalie)
        EXPECT_EQ(rowCaption(f, w), QString::fromUtf8(testo)) << w->objectName().toStdString();
    // The percentages take two decimals and a sign.
    for (QLineEdit *e : {f.AE_PERORD, f.AE_PERURG, f.AE_PERRIO, f.AE_PERRIO1, f.AE_PERRIO2}) {
        // The text must read back exactly as typed, with the minus sign, the decimal comma and
        // both decimals kept.
        enterField(e, QStringLiteral("-12,55"));
        EXPECT_EQ(e->text(), QStringLiteral("-12,55")) << e->objectName().toStdString();
    }
    EXPECT_EQ(f.TB_EXCEL->text(), QStringLiteral(" Esporta i dati in Excel"));
    const auto *stampa = f.findChild<QToolButton *>(QStringLiteral("TB_STAMPA"));
    ASSERT_NE(stampa, nullptr);
    EXPECT_EQ(stampa->text(), QStringLiteral(" Esegue la stampa"));
    // No run has been made in this test, so the form is still on the selection, where the print
    // button has its text but is not shown.
    EXPECT_FALSE(stampa->isVisible());
}

// The current year's order lines come from the current folder even when
// that year is not the working year (only its lines of that year count);
// a previous year listed twice in AREEDIT is left out with the year
// lookup's message, a year not listed in silence.
TEST(AnalisiRiordinoForm, TheYearsOfTheOrderFiles)
{
    Ambiente_riordino a;
    TFM_SSARTANRI &f = *a.f;
    {
        // Opens the order lines of the 2024 area instead of the current folder's. The braces end
        // the life of both tables before the form runs.
        Tabella righe(QStringLiteral("ORDMOVC")), catalogo(QStringLiteral("TABM2"));
        ASSERT_TRUE(Apri_archivi(false, {&righe}, {}, catalogo, true, AreaDiLavoro::q(a.area.anni.at(0))));
        // The quantity 7 differs from the 4 that the current folder holds for 2024, so the figure
        // in the grid tells which of the two files was read.
        aggiungi(righe, {{"ARTICOLO", QStringLiteral("A1")},
                         {"TIPO", QStringLiteral("A")},
                         {"DATA", QDate(2024, 3, 1)},
                         {"QTAORD", 7}});
    }
    // 2024 while working in 2025: the current folder's line of 2024 (4),
    // not the 2024 area's (7); 2023 and 2022 are not listed.
    enterField(f.ME_DATAINI, QStringLiteral("01.01.2024"));
    enterField(f.ME_DATAFIN, QStringLiteral("31.12.2024"));
    a.F10(f.ME_DATAFIN);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // No prompt at all: a whole year raises no question about the period, and the earlier years
    // missing from AREEDIT are passed over without a message.
    EXPECT_TRUE(a.servizi.prompts.texts().isEmpty()) << a.ultimo().toStdString();
    EXPECT_EQ(a.cella(0, "CODICE"), QStringLiteral("A1"));
    EXPECT_EQ(a.cella(0, "TOTORD"), QStringLiteral("4"));
    // TOTORD1 is the year before the one selected, here 2023, so it stays empty.
    EXPECT_EQ(a.cella(0, "TOTORD1"), QString());
    // Going back also restores the dates. The next runs type none, yet they give the figures of
    // 2025 with 2024 as the year before, not those of the 2024 selection made above.
    press(f.Lista()->griglia, Qt::Key_F4);
    pump();

    // The working year again, its year before through AREEDIT: 7.
    a.F10(f.ME_DATAFIN);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.cella(0, "TOTORD1"), QStringLiteral("7"));
    press(f.Lista()->griglia, Qt::Key_F4);
    pump();

    {
        Tabella aree;
        apriTabella(aree, QStringLiteral("AREEDIT"));
        // A second row for 2024. The run just made found that year through its single row; with
        // two the lookup can no longer choose.
        aggiungi(aree, {{"ANNO", 2024}, {"AREA", QStringLiteral("ROSSI\\2024")}});
    }
    // Empties the record of prompts so that the count below covers the next run alone.
    a.servizi.prompts.calls.clear();
    a.F10(f.ME_DATAFIN);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    const QStringList messaggi = a.servizi.prompts.texts();
    ASSERT_EQ(messaggi.size(), 1) << messaggi.join(u'|').toStdString();
    EXPECT_TRUE(messaggi[0].contains(QStringLiteral("Anno : 2024")) &&
                messaggi[0].contains(QStringLiteral("definito più volte")))
        << messaggi[0].toStdString();
    // The doubled year does not stop the run: the current year keeps its full total and only the
    // column of the previous year is left empty.
    EXPECT_EQ(a.cella(0, "TOTORD"), QStringLiteral("210,5"));
    EXPECT_EQ(a.cella(0, "TOTORD1"), QString());
}

// A return-cause table that cannot be opened closes the form at once.
TEST(AnalisiRiordinoForm, WithoutTheReturnCausesTheFormCloses)
{
    // The shared setup is not used here, because the table has to be removed before the form is
    // created.
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    const QString cartella = Cerca_cartella_file(QStringLiteral("RESICAU.DBF"));
    // Must hold before the removal: QDir with an empty path means the current directory, and the
    // file would be looked for there.
    ASSERT_FALSE(cartella.isEmpty());
    ASSERT_TRUE(QFile::remove(QDir(cartella).filePath(QStringLiteral("RESICAU.DBF"))));
    // The form may delete itself when it closes. QPointer turns null in that case, so the check
    // below accepts both a deleted form and a hidden one, and the final delete does nothing on
    // null.
    QPointer<TFM_SSARTANRI> f = new TFM_SSARTANRI(nullptr);
    f->show();
    pump();
    EXPECT_TRUE(f.isNull() || !f->isVisible());
    EXPECT_FALSE(servizi.prompts.texts().isEmpty());
    delete f.data();
}

TEST(AnalisiRiordinoForm, WindowChecks)
{
    Ambiente_riordino a;
    TFM_SSARTANRI &f = *a.f;
    // One wrong selection: the current and previous dates as typed, a piece of the message
    // expected, and the name of the field that must receive the focus.
    struct Caso
    {
        const char *ini, *fin, *ini_pre, *fin_pre;
        const char *messaggio;
        const char *campo;
    } casi[] = {
        {"01.01.2025", "31.12.2025", "01.03.2024", "", "specificare entrambe le date", "ME_DATAINIPRE"},
        {"01.12.2024", "31.01.2025", "", "", "Impossibile selezionare date in anni diversi.", "ME_DATAINI"},
        {"02.02.2025", "01.02.2025", "", "", "data iniziale maggiore della data finale.", "ME_DATAINI"},
        {"01.01.2025", "31.12.2025", "01.03.2023", "31.03.2023", "devono essere consecutivi.", "ME_DATAINIPRE"},
        {"01.01.2025", "31.12.2025", "31.03.2024", "01.03.2024", "Selezione date precedenti errata.", "ME_DATAINIPRE"},
    };
    // The cases share one form, so each types all four dates and leaves nothing from the case
    // before; an empty text clears a field. In the fourth, March 2023 against 2025 skips 2024, so
    // the years are not consecutive. The focus goes to the first date of the pair at fault, even
    // when the second is the missing one.
    for (const Caso &c : casi) {
        enterField(f.ME_DATAINI, QString::fromLatin1(c.ini));
        enterField(f.ME_DATAFIN, QString::fromLatin1(c.fin));
        enterField(f.ME_DATAINIPRE, QString::fromLatin1(c.ini_pre));
        enterField(f.ME_DATAFINPRE, QString::fromLatin1(c.fin_pre));
        a.F10(f.ME_DATAFINPRE);
        EXPECT_FALSE(f.Risultato()) << c.messaggio;
        EXPECT_TRUE(a.ultimo().contains(QString::fromLatin1(c.messaggio))) << a.ultimo().toStdString();
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.campo)) << c.messaggio;
    }
    // A part of the year asks about the earlier years (No by default).
    enterField(f.ME_DATAINI, QStringLiteral("01.04.2025"));
    enterField(f.ME_DATAFIN, QStringLiteral("30.06.2025"));
    enterField(f.ME_DATAINIPRE, QString());
    enterField(f.ME_DATAFINPRE, QString());
    // The answer is queued before F10, because the question comes up while the run is starting.
    a.servizi.prompts.answers.push_back(ui::IDYES);
    a.F10(f.ME_DATAFINPRE);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // The messages of the five cases are still in the record, so only the last one belongs to this
    // run.
    EXPECT_TRUE(a.servizi.prompts.texts().last().contains(QStringLiteral("lo stesso periodo ?")));
    EXPECT_TRUE(f.Selezione().stesso_periodo);
    // 100, 101 and -3 from April to June.
    EXPECT_EQ(a.cella(0, "TOTORD"), QStringLiteral("198"));
}

} // namespace

namespace {

// The return causes: a cause typed is sought and described, one not found
// opens "Tabella Causa Difetto" (Esc empties it); the yellow reorder cells,
// the urgency filter (URGENZE above 0) twice, the captions of the run and
// the print with the selection labels.
TEST(AnalisiRiordinoForm, CausesColoursFilterAndPrint)
{
    Ambiente_riordino a;
    TFM_SSARTANRI &f = *a.f;
    // Declared before the print collector that uses its path, so the folder, which is deleted with
    // this object, outlives the collector.
    QTemporaryDir modelli;
    Sessione_corrente().Area_modelli = modelli.path();
    Stampe_pdf stampe(modelli.path());
    {
        Tabella cause;
        apriTabella(cause, QStringLiteral("RESICAU"));
        // Added when the form is already open, so the description below can come only from a
        // lookup made as the field is entered.
        aggiungi(cause, {{"CODICE", QStringLiteral("ROT")}, {"CAUSA", QStringLiteral("ROTTURA IN CONSEGNA")}});
    }
    std::vector<Parametri_lista> aperte;
    // Stands in for the list window: it records what the form asked to show and returns at once as
    // if the user had left without choosing.
    Ganci_lib().liste.lista = [&aperte](Tabella &, const Parametri_lista &p) {
        aperte.push_back(p);
        return 0; // Esc
    };
    enterField(f.ED_TIPOCAU1, QStringLiteral("rot"));
    // The code was typed in small letters and still finds ROT, without opening the list.
    EXPECT_EQ(f.LB_D_TIPOCAU1->text(), QStringLiteral("ROTTURA IN CONSEGNA"));
    EXPECT_TRUE(aperte.empty());
    enterField(f.ED_TIPOCAU2, QStringLiteral("XX"));
    ASSERT_EQ(aperte.size(), 1u);
    EXPECT_EQ(aperte[0].titolo, QStringLiteral("Tabella Causa Difetto"));
    ASSERT_EQ(aperte[0].colonne.size(), 2u);
    EXPECT_EQ(aperte[0].colonne[1].didascalia, QStringLiteral("Causa Difetto"));
    EXPECT_TRUE(f.ED_TIPOCAU2->text().isEmpty());
    // Takes the hook away once the lookups are done, since it refers to a vector that lives only
    // in this test.
    Ganci_lib().liste.lista = {};

    enterField(f.AE_PERORD, QStringLiteral("10"));
    a.F10(f.AE_PERORD);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    ui::GridModel &m = a.modello();
    // Background of a cell, by row and field name. A cell with no colour of its own gives an
    // invalid QColor, which differs from yellow, so the negative checks hold for it too.
    const auto colore = [&m](int r, const char *c) {
        return m.index(r, m.columnIndex(QString::fromLatin1(c))).data(Qt::BackgroundRole).value<QColor>();
    };
    // A1: urgency 8 and reorder 197.5 yellow; B2 has neither.
    EXPECT_EQ(colore(0, "URGENZE"), QColor(255, 255, 0));
    EXPECT_EQ(colore(0, "PERRIO"), QColor(255, 255, 0));
    EXPECT_NE(colore(0, "GIACENZA"), QColor(255, 255, 0));
    EXPECT_NE(colore(1, "URGENZE"), QColor(255, 255, 0));
    // Bands 2, 4 and 6 are those of the selected year and the two before it. They are taken by
    // position, so a band added or moved ahead of them changes these indexes.
    const auto &bande = f.Lista()->griglia->bands();
    EXPECT_EQ(bande[2].caption, QStringLiteral("DATI 2025"));
    EXPECT_EQ(bande[4].caption, QStringLiteral("DATI 2024"));
    EXPECT_EQ(bande[6].caption, QStringLiteral("DATI 2023"));
    // The column takes its caption from the cause typed for the run, with the code in capitals.
    EXPECT_EQ(m.columns()[size_t(m.columnIndex(QStringLiteral("SCARTODIF1")))].caption, QStringLiteral("Difetto ROT"));
    // The first click keeps the rows with an urgency above zero: A1 with 8 stays and B2 goes. The
    // print is made in this state.
    f.TB_FILTRO->click();
    pump();
    ASSERT_EQ(a.modello().rowCount(), 1);
    EXPECT_EQ(a.cella(0, "CODICE"), QStringLiteral("A1"));
    f.TB_PRINT->click();
    pump();
    // Exactly one print must have been collected before its text is taken; front() on an empty
    // list is not allowed.
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString pdf = stampe.testi.front();
    EXPECT_TRUE(pdf.contains(QStringLiteral("ARTICOLI - ANALISI RIORDINO"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Periodo 2025 - dal 01.01.2025 al 31.12.2025")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Anni precedenti : periodo completo")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Causa difetto (Dif.1) : ROT/ROTTURA IN CONSEGNA")));
    // The 10 typed in AE_PERORD is printed with two decimals.
    EXPECT_TRUE(pdf.contains(QStringLiteral("% Imp. x ordini 10,00")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("VITE M6")));
    // The print follows the filter: B2 is hidden in the grid and must be missing on paper too.
    EXPECT_FALSE(pdf.contains(QStringLiteral("DADO M6")));
    // The same button removes the filter, and both articles are back without a new run.
    f.TB_FILTRO->click();
    pump();
    EXPECT_EQ(a.modello().rowCount(), 2);
}

} // namespace

TEST(AnalisiRiordinoForm, TheDesignerStaysOpenAndTheFormIsCleared)
{
    Ambiente_riordino a;
    // Provides the named report layout for this test; the assertion after it stops the test if the
    // copy did not succeed.
    Modelli_prova modelli({QStringLiteral("Articoli - Analisi riordino.rtm")});
    ASSERT_TRUE(modelli.copiati);
    TFM_SSARTANRI &f = *a.f;
    a.F10(f.AE_PERORD);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    const Disegnatore_cliccato d = Clicca_disegnatore(f.Image4, f.Report());
    // The designer must open without blocking the form, so that the test can go on and look at
    // both while the window is still there.
    EXPECT_FALSE(d.modale);
    ASSERT_NE(d.aperto, nullptr);
    // Opening the designer takes the form out of its result, so a new F10 is needed to see the
    // grid again.
    EXPECT_FALSE(f.Risultato());
    d.aperto->close();
    pump();
    // Once its window is closed, the report must no longer hand out a designer window.
    EXPECT_EQ(f.Report().openDesignerWindow(), nullptr);
}
