// " Articoli - Analisi Urgenze" on the real widgets over a small area: the
// cleared window (the whole previous year, its labels), F10 into the grid
// with the figures of committed 10, ordered 30 in the window, stock 25,
// arrivals 5, on order 4 (URGENZA1 10, DIFFERENZA 6, URGENZE -20), the
// threshold (10 lists it, 11 does not), the yellow rows, the urgency filter
// twice, the same-period question, the window checks, the print with its
// labels and the workbook of two years read back with openpyxl.

#include "statistics/analisi/u_ssarturgenze.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_articoli.h"

#include "giro_invio.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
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
#include <QProcess>
#include <QToolButton>

using namespace vorn;
using namespace vorn::test;

namespace {

// Each test builds its own instance, so what one test adds to the tables or leaves in the form
// doesn't reach the next. The constructor fills the tables first and shows the form last; the
// helpers then read the grid by row and field name and the messages from the scripted prompts.
struct Ambiente_urgenze
{
    // The order of the members matters: they are destroyed from the last to the first, so the form
    // goes while the print capture, the folder, the scripted services and the data area are still
    // there.
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    QTemporaryDir cartella;
    // Held by pointer because it is made in the constructor's body, once the folder is known and
    // the tables are filled.
    std::unique_ptr<Stampe_pdf> stampe;
    // Created with no parent, so this pointer is the form's only owner.
    std::unique_ptr<TFM_SSARTURGENZE> f;

    Ambiente_urgenze()
    {
        Sessione_corrente().Area_modelli = cartella.path(); // no template: the built-in layout
        Tabella ditta, articoli, fornitori;
        apriTabella(ditta, QStringLiteral("DITTA"));
        aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}, {"DI_ANNOLAV", 2025}});
        apriTabella(fornitori, QStringLiteral("FORNITOR"));
        aggiungi(fornitori, {{"MMCC", 40}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Viteria Nord")}});
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        // A1 is the article that needs ordering. Its fields carry the fixed part of the sums:
        // committed 10, stock 25, arrivals 5 (LOTTO_ECON) and on order 4. MMCC_FORAB 40 and
        // SSSS_FORAB 1 match the supplier added above.
        aggiungi(articoli, {{"CODICE", QStringLiteral("A1")},
                            {"DESC", QStringLiteral("VITE M6")},
                            {"IMPEGNATO", 10},
                            {"GIACENZA", 25},
                            {"LOTTO_ECON", 5},
                            {"ORDINATO", 4},
                            {"MMCC_FORAB", 40},
                            {"SSSS_FORAB", 1}});
        // B2 is the counterpart: no supplier, no commitment and no order line, only a stock of 3.
        // It sorts before A1, shows an empty urgency, and drops out as soon as the filter or a
        // threshold is set.
        aggiungi(articoli, {{"CODICE", QStringLiteral("B2")}, {"DESC", QStringLiteral("DADO M6")}, {"GIACENZA", 3}});
        // The orders of 2024, the year analysed by default, and of 2023.
        Tabella righe(QStringLiteral("ORDMOVC")), catalogo(QStringLiteral("TABM2"));
        // The order lines go into the area of the previous year, not the working one. EXPECT is
        // used since gtest's fatal assertions can't stand in a constructor; a failed opening is
        // recorded and the body goes on.
        EXPECT_TRUE(Apri_archivi(false, {&righe}, {}, catalogo, true, AreaDiLavoro::q(area.anni.at(0))));
        const auto riga = [&](QDate data, double qta) {
            aggiungi(
                righe,
                {{"ARTICOLO", QStringLiteral("A1")}, {"TIPO", QStringLiteral("A")}, {"DATA", data}, {"QTAORD", qta}});
        };
        // One order of 6 and one of 24 pieces: 30 in the year, one in each of the size classes
        // ORD6 and ORD24. They lie in different months so that a window on May alone can tell them
        // apart.
        riga(QDate(2024, 2, 1), 6);
        riga(QDate(2024, 5, 10), 24);
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
        f = std::make_unique<TFM_SSARTURGENZE>(nullptr);
        f->show();
        pump();
    }
    // The last message shown, or an empty string when there was none, as last() may not be called
    // on an empty list. That lets the tests print it in a failure text without checking first.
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
    ui::GridModel &modello() const { return *f->Lista()->griglia->gridModel(); }
    // The text as the grid displays it, looked up by field name, so the tests don't depend on the
    // position of the columns. An empty string means a cell that shows nothing, which the tests
    // keep apart from a 0.
    QString cella(int riga, const char *campo) const
    {
        return modello().index(riga, modello().columnIndex(QString::fromLatin1(campo))).data().toString().trimmed();
    }
    // A cell with no background of its own gives an invalid QColor, which differs from every real
    // colour. A comparison with yellow is therefore enough to tell marked and unmarked rows apart.
    QColor colore(int riga, const char *campo) const
    {
        return modello()
            .index(riga, modello().columnIndex(QString::fromLatin1(campo)))
            .data(Qt::BackgroundRole)
            .value<QColor>();
    }
};

TEST(AnalisiUrgenzeForm, TheYearBeforeIntoTheGridWithItsThreshold)
{
    Ambiente_urgenze a;
    TFM_SSARTURGENZE &f = *a.f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Articoli - Analisi Urgenze"));
    // The window starts on 2024 while the company's record holds 2025 as DI_ANNOLAV, and both
    // labels name the same year as the dates.
    EXPECT_EQ(f.ME_DATAINI->text(), QStringLiteral("01.01.2024"));
    EXPECT_EQ(f.ME_DATAFIN->text(), QStringLiteral("31.12.2024"));
    EXPECT_EQ(f.LB_DATAI->text(), QStringLiteral("Data iniziale 2024"));
    EXPECT_EQ(f.LB_DATAF->text(), QStringLiteral("Data finale 2024"));
    EXPECT_EQ(f.CB_SELEZIONE->currentText(), QStringLiteral("Normale"));
    a.F10(f.CB_SELEZIONE);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_TRUE(a.servizi.prompts.texts().isEmpty()) << "a whole year asks nothing";
    ASSERT_EQ(a.modello().rowCount(), 2);
    // No supplier first (B2), then Viteria Nord (A1).
    EXPECT_EQ(a.cella(0, "CODICE"), QStringLiteral("B2"));
    EXPECT_EQ(a.cella(0, "URGENZA1"), QString()) << "no order line: empty";
    EXPECT_EQ(a.cella(1, "CODICE"), QStringLiteral("A1"));
    EXPECT_EQ(a.cella(1, "TOTORD1"), QStringLiteral("30"));
    // The figures agree with ordered 30 + committed 10 - stock 25 - arrivals 5 = 10. Taking off
    // the 4 on order gives the 6 of DIFFERENZA, and leaving out the year's 30 gives the -20 of
    // URGENZE.
    EXPECT_EQ(a.cella(1, "URGENZA1"), QStringLiteral("10"));
    EXPECT_EQ(a.cella(1, "DIFFERENZA"), QStringLiteral("6"));
    EXPECT_EQ(a.cella(1, "URGENZE"), QStringLiteral("-20"));
    EXPECT_EQ(a.cella(1, "ORD6"), QStringLiteral("1"));
    EXPECT_EQ(a.cella(1, "ORD24"), QStringLiteral("1"));
    // Threshold 0 (9 or less) and an urgency of 10: the whole row yellow.
    EXPECT_EQ(a.colore(1, "DESC"), QColor(255, 255, 0));
    EXPECT_EQ(a.colore(1, "ORD6"), QColor(255, 255, 0));
    EXPECT_NE(a.colore(0, "DESC"), QColor(255, 255, 0));
    // The band captions of the analysed year, the year before and the next.
    const auto &bande = f.Lista()->griglia->bands();
    // Fatal, because the bands are read by index below. They stand in the order of the workbook's
    // headings, so 3, the one passed over, is that of the size classes.
    ASSERT_EQ(bande.size(), 6u);
    EXPECT_EQ(bande[2].caption, QStringLiteral("DATI 2024"));
    EXPECT_EQ(bande[4].caption, QStringLiteral("DATI 2023"));
    EXPECT_EQ(bande[5].caption, QStringLiteral("DATI 2025"));

    // The filter keeps A1 only, twice gives the whole list back.
    ASSERT_TRUE(f.TB_FILTRO->isVisible());
    f.TB_FILTRO->click();
    pump();
    ASSERT_EQ(a.modello().rowCount(), 1);
    // A1 was row 1 in the full list and is row 0 now that B2 is filtered out; the tests address
    // rows as displayed.
    EXPECT_EQ(a.cella(0, "CODICE"), QStringLiteral("A1"));
    // The print follows the filter: the labels and the one article.
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(a.stampe->testi.size(), 1) << a.ultimo().toStdString();
    const QString pdf = a.stampe->testi.front();
    EXPECT_TRUE(pdf.contains(QStringLiteral("ARTICOLI - ANALISI URGENZE"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Periodo 2024 - dal 01.01.2024 al 31.12.2024"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Anno precedente : periodo completo")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("VITE M6")));
    EXPECT_FALSE(pdf.contains(QStringLiteral("DADO M6")));
    // The second click must come before F4 and the thresholds below, so that the full list is seen
    // to return within the same result.
    f.TB_FILTRO->click();
    pump();
    EXPECT_EQ(a.modello().rowCount(), 2);
    press(f.Lista()->griglia, Qt::Key_F4);
    pump();
    // F4 drops the result and gives the selection back, which the next runs need before a new
    // threshold can be typed.
    EXPECT_FALSE(f.Risultato());

    // A threshold of 10 keeps A1, 11 leaves nothing; 1 never lists B2.
    struct Caso
    {
        const char *soglia;
        int righe;
    } casi[] = {{"10", 1}, {"11", 0}, {"1", 1}};
    // A1's urgency is 10, so the limit is inclusive: 10 >= 10 lists it, 10 >= 11 doesn't. The last
    // case also shows that a run that found nothing doesn't spoil the one after it.
    for (const Caso &c : casi) {
        enterField(f.AE_URGENZE, QString::fromLatin1(c.soglia));
        a.F10(f.AE_URGENZE);
        if (c.righe == 0) {
            EXPECT_FALSE(f.Risultato()) << c.soglia;
            EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate"));
            // No list was opened, so there is none to close with F4.
            continue;
        }
        ASSERT_TRUE(f.Risultato()) << c.soglia << " " << a.ultimo().toStdString();
        ASSERT_EQ(a.modello().rowCount(), c.righe) << c.soglia;
        EXPECT_EQ(a.cella(0, "CODICE"), QStringLiteral("A1"));
        // Yellow only while the threshold is 9 or less.
        EXPECT_EQ(a.colore(0, "DESC") == QColor(255, 255, 0), QByteArray(c.soglia).toInt() <= 9) << c.soglia;
        press(f.Lista()->griglia, Qt::Key_F4);
        pump();
    }
}

// The analysed year is found through AREEDIT like the year before, the
// working year too: listed twice, it is left out with the year lookup's
// message and the year before still counts.
TEST(AnalisiUrgenzeForm, BothYearsFromTheirYearAreas)
{
    Ambiente_urgenze a;
    TFM_SSARTURGENZE &f = *a.f;
    {
        // This order goes into the working area, whereas the fixture's orders are in that of 2024.
        // The inner block ends the table's life before the form reads the same file.
        Tabella righe;
        apriTabella(righe, QStringLiteral("ORDMOVC"));
        aggiungi(righe, {{"ARTICOLO", QStringLiteral("A1")},
                         {"TIPO", QStringLiteral("A")},
                         {"DATA", QDate(2025, 3, 1)},
                         {"QTAORD", 9}});
    }
    enterField(f.ME_DATAINI, QStringLiteral("01.01.2025"));
    enterField(f.ME_DATAFIN, QStringLiteral("31.12.2025"));
    a.F10(f.ME_DATAFIN);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.cella(1, "CODICE"), QStringLiteral("A1"));
    // With 2025 analysed the roles shift by one year: the new 9 is the analysed year's total and
    // the 30 of 2024 moves to the column of the year before.
    EXPECT_EQ(a.cella(1, "TOTORD1"), QStringLiteral("9"));
    EXPECT_EQ(a.cella(1, "TOTORD2"), QStringLiteral("30"));
    press(f.Lista()->griglia, Qt::Key_F4);
    pump();

    {
        Tabella aree;
        apriTabella(aree, QStringLiteral("AREEDIT"));
        aggiungi(aree, {{"ANNO", 2025}, {"AREA", QStringLiteral("ROSSI\\2025")}});
    }
    // The messages are emptied here so that the count of one below concerns this run alone.
    a.servizi.prompts.calls.clear();
    enterField(f.ME_DATAINI, QStringLiteral("01.01.2025"));
    enterField(f.ME_DATAFIN, QStringLiteral("31.12.2025"));
    a.F10(f.ME_DATAFIN);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    const QStringList messaggi = a.servizi.prompts.texts();
    ASSERT_EQ(messaggi.size(), 1) << messaggi.join(u'|').toStdString();
    EXPECT_TRUE(messaggi[0].contains(QStringLiteral("Anno : 2025")) &&
                messaggi[0].contains(QStringLiteral("definito più volte")))
        << messaggi[0].toStdString();
    // Empty and not 0, although the order of 9 is still in the table: the year's lines were not
    // read. The 30 beside it shows that the run carried on with the other year.
    EXPECT_EQ(a.cella(1, "TOTORD1"), QString());
    EXPECT_EQ(a.cella(1, "TOTORD2"), QStringLiteral("30"));
    EXPECT_EQ(f.TB_EXCEL->text(), QStringLiteral(" Esporta i dati in Excel"));
    const auto *stampa = f.findChild<QToolButton *>(QStringLiteral("TB_STAMPA"));
    // The button is looked up by object name, so a renamed one gives a null pointer; the check has
    // to be fatal before the pointer is used.
    ASSERT_NE(stampa, nullptr);
    EXPECT_EQ(stampa->text(), QStringLiteral(" Esegue la stampa"));
    EXPECT_TRUE(stampa->isVisible());
}

// Enter walks the selection in its order and goes back to the code order
// from the list type.
TEST(AnalisiUrgenzeForm, EnterWalksTheSelection)
{
    Ambiente_urgenze a;
    TFM_SSARTURGENZE &f = *a.f;
    // The expected walk has 19 names: 18 different controls and then the first one again, which
    // proves that the round closes.
    EXPECT_EQ(Giro_invio(f.Pannello->CB_TIPOORD, 19),
              QStringLiteral("CB_TIPOORD ED_CODICEINI ED_CODICEFIN ME_DATAELAB ED_CATEGORIA "
                             "ED_TIPO_PROD ED_STATUS ED_STATUSA ED_STATUSB ED_STATUSC ED_STATUSD "
                             "ED_GRUPPO AE_MMCC_ART AE_SSSS_ART ME_DATAINI ME_DATAFIN AE_URGENZE "
                             "CB_SELEZIONE CB_TIPOORD"));
}

TEST(AnalisiUrgenzeForm, WindowChecksAndTheSamePeriod)
{
    Ambiente_urgenze a;
    TFM_SSARTURGENZE &f = *a.f;
    struct Caso
    {
        const char *ini, *fin, *messaggio, *campo;
    } casi[] = {
        {"", "31.12.2024", "ATTENZIONE !\n\nSelezionare la data iniziale.", "ME_DATAINI"},
        {"01.01.2024", "", "ATTENZIONE !\n\nSelezionare la data finale.", "ME_DATAFIN"},
        {"01.12.2023", "31.01.2024",
         "ATTENZIONE !\n\nSelezione date errata.\n\nImpossibile selezionare date in anni diversi.", "ME_DATAINI"},
        {"02.02.2024", "01.02.2024",
         "ATTENZIONE !\n\nSelezione date errata.\n\nImpossibile selezionare la data iniziale maggiore della data "
         "finale.",
         "ME_DATAINI"},
    };
    // Each case fills both dates, so none depends on what the one before left. The third has its
    // dates in the right order, so only the change of year can refuse it; the fourth stays in one
    // year and is a single day the wrong way round.
    for (const Caso &c : casi) {
        enterField(f.ME_DATAINI, QString::fromLatin1(c.ini));
        enterField(f.ME_DATAFIN, QString::fromLatin1(c.fin));
        // The key is pressed on the final date every time, so finding the focus on ME_DATAINI
        // means that the form moved it to the field at fault.
        a.F10(f.ME_DATAFIN);
        EXPECT_FALSE(f.Risultato()) << c.messaggio;
        EXPECT_EQ(a.ultimo(), QString::fromUtf8(c.messaggio));
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.campo)) << c.messaggio;
    }
    // A year of no area: neither year has its order lines.
    enterField(f.ME_DATAINI, QStringLiteral("01.01.2020"));
    enterField(f.ME_DATAFIN, QStringLiteral("31.12.2020"));
    a.F10(f.ME_DATAFIN);
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Aree Precedenti non inizializzate. Impossibile proseguire"));
    // May only: the question, answered yes; the window of N holds 24.
    enterField(f.ME_DATAINI, QStringLiteral("01.05.2024"));
    enterField(f.ME_DATAFIN, QStringLiteral("31.05.2024"));
    // The answer is queued before the key, because the question is asked and answered while F10 is
    // being handled.
    a.servizi.prompts.answers.push_back(ui::IDYES);
    a.F10(f.ME_DATAFIN);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nPer l'esercizio 2024 è stato selezionato un periodo di date.\n\nPer l' "
                             "esercizio precedente si vuole considerare lo stesso periodo ?"));
    EXPECT_TRUE(f.Selezione().stesso_periodo);
    EXPECT_EQ(a.cella(1, "TOTORD1"), QStringLiteral("24"));
    // The size classes count the whole year.
    EXPECT_EQ(a.cella(1, "ORD6"), QStringLiteral("1"));
    // The same sum with the window's quantity: 24 + 10 - 25 - 5 = 4.
    EXPECT_EQ(a.cella(1, "URGENZA1"), QStringLiteral("4"));
}

// The workbook: the header rows, the two years' bands, the codes as text
// with the non-breaking space, and the rows on "Pagina 1" only.
TEST(AnalisiUrgenzeForm, TheWorkbookOfTheList)
{
    Ambiente_urgenze a;
    TFM_SSARTURGENZE &f = *a.f;
    a.F10(f.CB_SELEZIONE);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    const QString file = QDir(a.cartella.path()).filePath(QStringLiteral("urgenze.xlsx"));
    a.servizi.prompts.answers.push_back(ui::IDYES);
    a.servizi.files.answers.push_back(file);
    ui::DataGrid *g = f.Lista()->griglia;
    const std::vector<int> colonne = g->visibleColumnsInOrder();
    ASSERT_GE(colonne.size(), 6u);
    // The focus is put on the sixth column on purpose: starting from the first, the check after
    // the export would pass even if nothing had moved it back.
    g->setCurrentIndex(g->model()->index(0, colonne[5]));
    ASSERT_EQ(g->focusedColumn(), colonne[5]);
    // The hourglass from the chosen file to the end message included.
    bool clessidra = false;
    // It runs at each prompt and overwrites the flag, so the value left is that of the last one,
    // the end message. The override cursor is null when none is set, hence the test before
    // shape().
    a.servizi.prompts.onCall = [&clessidra](const ui::PromptCall &) {
        clessidra = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    };
    f.TB_EXCEL->click();
    pump();
    // The callback holds a reference to a local that dies before the fixture does, so it is taken
    // off as soon as the export is over.
    a.servizi.prompts.onCall = {};
    EXPECT_TRUE(clessidra);
    // Null means that each override cursor set during the export was also restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Export dei dati in Excel terminato."));
    // The grid back on its first column.
    EXPECT_EQ(g->focusedColumn(), colonne[0]);
    EXPECT_TRUE(a.servizi.files.proposals.value(0).endsWith(QStringLiteral("Articoli - Analisi urgenze")));
    ASSERT_TRUE(QFile::exists(file));
    QProcess py;
    // The workbook is read by another program's library rather than by the code that wrote it. The
    // script prints one line for each group of checks, and r[0] to r[5] follow that order.
    py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import sys, openpyxl
b = openpyxl.load_workbook(sys.argv[1])
print('|'.join(b.sheetnames))
s = b['Pagina 1']
print(s.cell(1,1).value)
print('|'.join(str(s.cell(2,c).value) for c in (1,3,8,11,17,19)))
print('|'.join(str(s.cell(4,c).value) for c in range(1,20)))
print(repr(s.cell(7,1).value), s.cell(7,9).value, s.cell(7,10).value, s.cell(7,19).value, s.cell(7,9).number_format)
print(s.max_row, s.print_title_rows, s.page_setup.orientation)
)"),
                                                  file});
    ASSERT_TRUE(py.waitForFinished(60000));
    const QStringList r = QString::fromUtf8(py.readAllStandardOutput()).split(u'\n');
    ASSERT_GE(r.size(), 6) << QString::fromUtf8(py.readAllStandardError()).toStdString();
    EXPECT_EQ(r[0], QStringLiteral("Pagina 1"));
    EXPECT_EQ(r[1], QStringLiteral("Articoli - Analisi Urgenze al ") + f.ME_DATAELAB->text());
    // The cells asked for are the first of each band: columns 1-2, 3-7, 8-10, 11-16, 17-18 and 19.
    EXPECT_EQ(r[2], QStringLiteral("ARTICOLO|DATI ARTICOLO|DATI 2024|Ordini con N° Pezzi|DATI 2023|DATI 2025"));
    EXPECT_EQ(r[3], QStringLiteral("Codice|Descrizione|Fornitore|Giacenza|Impegnato|Ordinato|Arrivi|Ordinato|Urgenza|"
                                   "Ordinato dopo Urgenza|6|12|24|50|100|200|Ordinato|Urgenza|Urgenza"));
    // Row 7 is A1: five heading rows, then B2 in row 6. Columns 9, 10 and 19 repeat the grid's 10,
    // 6 and -20. The third section of the number format applies to zero, and a bare # shows
    // nothing for it.
    EXPECT_EQ(r[4], QStringLiteral("'\\xa0A1' 10 6 -20 #,##0.00;-#,##0.00;#"));
    // Seven rows in all, so nothing follows A1; rows 1 to 5 are repeated at the top of each
    // printed page.
    EXPECT_EQ(r[5], QStringLiteral("7 $1:$5 landscape"));
}

} // namespace

TEST(AnalisiUrgenzeForm, TheDesignerStaysOpenAndTheFormIsCleared)
{
    Ambiente_urgenze a;
    // Made after the fixture, whose constructor points Area_modelli at a folder without templates.
    // With the template there the designer opens non-modal; the cash closing's test, which has no
    // template file, expects a modal one.
    Modelli_prova modelli({QStringLiteral("Articoli - Analisi urgenze.rtm")});
    ASSERT_TRUE(modelli.copiati);
    TFM_SSARTURGENZE &f = *a.f;
    a.F10(f.CB_SELEZIONE);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    const Disegnatore_cliccato d = Clicca_disegnatore(f.Image4, f.Report());
    EXPECT_FALSE(d.modale);
    ASSERT_NE(d.aperto, nullptr);
    // The result is already gone while the designer is still open, so the clearing doesn't wait
    // for it to be closed.
    EXPECT_FALSE(f.Risultato());
    d.aperto->close();
    pump();
    EXPECT_EQ(f.Report().openDesignerWindow(), nullptr);
}
