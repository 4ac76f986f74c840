// " Articoli - Analisi Fatturato" on the real widgets over a small area:
// invoices of three articles (a turnover of 100 against a cost of 70 and a
// commission of 10, one of 80 against 100, a credit note of quantity 2 and
// value 100 after a sale of 5 for 250 at an average cost of 4) give the
// margins 20, -20 and 92 and a footer of 41,82; a causal that is not
// turnover is ignored; the customer status list with NULLO, the agent, the
// summary per group, the print read back from its PDF; the status tree;
// the sell-out file written with its header, rows and footer.

#include "statistics/analisi/u_ssartaca.h"
#include "statistics/analisi/u_ssartafa.h"
#include "statistics/analisi/u_ssartanri.h"
#include "statistics/analisi/u_ssartsof.h"
#include "statistics/analisi/u_ssartsvq.h"
#include "statistics/analisi/u_ssarturgenze.h"
#include "statistics/analisi/u_sscamanar.h"
#include "statistics/analisi/u_ssmezafa.h"

#include "selezioni/albero_codici.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_articoli.h"

#include "giro_invio.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/esporta_excel.h"
#include "platform/report/report.h"
#include "platform/report/report_model.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/scripted_services.h"
#include "support/cartella_excel.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTreeWidget>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

using namespace vorn;
using namespace vorn::test;

namespace {

// Members are destroyed in reverse order, so the form goes first, then the print catcher, the two
// temporary folders, the scripted answers and last the work area. Whatever the form uses is
// therefore still there while it closes; a new member that the form depends on belongs above f.
struct Ambiente_fatturato
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    QTemporaryDir cartella, estratti;
    std::unique_ptr<Stampe_pdf> stampe;
    std::unique_ptr<TFM_SSARTAFA> f;

    // With estrattore the settings file of the sell-out extraction is written, which makes
    // TB_ZERBOL visible; without it the button stays hidden. The value of atinptot goes as it is
    // into TAB_MAG, where it decides whether the costs can be listed without a password. Both must
    // be in place before the form is built, so they are constructor arguments and not setters.
    explicit Ambiente_fatturato(bool estrattore = false, const char *atinptot = "S")
    {
        Sessione_corrente().Area_modelli = cartella.path();
        if (estrattore) {
            // The file is put in a CONTROLLI folder under the session's program folder, created
            // here because nothing else in this fixture makes it.
            const QString controlli =
                QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI"));
            QDir().mkpath(controlli);
            QFile ini(QDir(controlli).filePath(QStringLiteral("SSARTAFA.INI")));
            EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
            // The two status codes split the articles by their STATUSC: ZB is on X, which comes
            // out as an own product, CO on Y, which comes out as a competing one. Z has neither
            // and so gives no row in the sell-out file. AREAFILE is a temporary folder of its own,
            // so the file written there can be found by pattern.
            ini.write(("[DATI]\r\nATTIVA=1\r\nAREAFILE=" + estratti.path() + "\r\nSTATUS_PER=ZB\r\nSTATUS_CON=CO\r\n")
                          .toUtf8());
        }
        // These handles are local to the constructor: they live until the form has been shown and
        // are gone when a test body starts. A test that needs more records opens the tables again
        // by itself.
        Tabella ditta, articoli, causali, clienti, fatture, righe, mag, stati, gruppi, agenti;
        apriTabella(ditta, QStringLiteral("DITTA"));
        // The working year runs over the whole of 2025. The dates proposed by the form and the
        // refusal of a start in December 2024 both rest on these two limits.
        aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")},
                         {"DI_PARTITA", QStringLiteral("01234567890")},
                         {"DI_ANNOLAV", 2025},
                         {"DI_DATAILA", QDate(2025, 1, 1)},
                         {"DI_DATAFLA", QDate(2025, 12, 31)}});
        apriTabella(mag, QStringLiteral("TAB_MAG"));
        aggiungi(mag, {{"ATINPTOT", QString::fromLatin1(atinptot)}});
        apriTabella(stati, QStringLiteral("TIPOSTAT"));
        // The only status on file, two letters long; the status tree gives it back padded to five
        // characters.
        aggiungi(stati, {{"CODICE", QStringLiteral("AB")}, {"DESC", QStringLiteral("Abituali")}});
        apriTabella(gruppi, QStringLiteral("GRUPPI"));
        aggiungi(gruppi, {{"CODICE", QStringLiteral("G1")}, {"DESC", QStringLiteral("VITI")}});
        apriTabella(agenti, QStringLiteral("AGENTI"));
        aggiungi(agenti, {{"NOMINATIVO", QStringLiteral("AGENTE UNO")}, {"CODICE", 1}});
        aggiungi(agenti, {{"NOMINATIVO", QStringLiteral("AGENTE DUE")}, {"CODICE", 2}});
        apriTabella(causali, QStringLiteral("CAUSAMAG"));
        // A causal's code is its record number.
        aggiungi(causali, {{"CODICE", 1}, {"TIPO", QStringLiteral("F")}, {"FATTURATO1", QStringLiteral("S")}});
        // The credit note: its lines are taken off. With causal 2 a line of 2 pieces for 100
        // lowers Z from 5 to 3 pieces and from 250 to 150.
        aggiungi(causali, {{"CODICE", 2}, {"TIPO", QStringLiteral("N")}, {"FATTURATO2", QStringLiteral("S")}});
        // Same type as causal 1 but with FATTURATO1 at "N": this is what keeps invoice 4 and its
        // 999 out of every total.
        aggiungi(causali, {{"CODICE", 3}, {"TIPO", QStringLiteral("F")}, {"FATTURATO1", QStringLiteral("N")}});
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        // No STATUS is given, so this is the customer that the NULLO entry of the status list
        // picks.
        aggiungi(clienti, {{"MMCC", 1},
                           {"SSSS", 1},
                           {"RAG_SOC", QStringLiteral("BAR SPORT")},
                           {"INDIRIZZO", QStringLiteral("VIA ROMA 1")},
                           {"LOCALITA", QStringLiteral("COMO")}});
        // The name holds the very character that separates the fields of the sell-out file, so the
        // row of this customer would gain a field if it were written unchanged.
        aggiungi(clienti, {{"MMCC", 1},
                           {"SSSS", 2},
                           {"RAG_SOC", QStringLiteral("PUB|CENTRALE")},
                           {"STATUS", QStringLiteral("AB")},
                           {"COD_PARTIV", QStringLiteral("09876543210")}});
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        // The last cost of 7 on 10 pieces gives the cost of 70. IMPPUNTO comes back in the
        // sell-out row as 0,33 and, a tenth of it, as 0,0330000.
        aggiungi(articoli, {{"CODICE", QStringLiteral("X")},
                            {"DESC", QStringLiteral("BIRRA CHIARA")},
                            {"COSTO_ULT", 7},
                            {"GRUPPO", QStringLiteral("G1")},
                            {"STATUSC", QStringLiteral("ZB")},
                            {"IMPPUNTO", 0.33},
                            {"UNITA_MISU", QStringLiteral("PZ")}});
        // A last cost of 10 against a selling price of 8 makes this the article sold at a loss: 10
        // pieces cost 100 and bring in 80.
        aggiungi(articoli, {{"CODICE", QStringLiteral("Y")},
                            {"DESC", QStringLiteral("BIRRA ROSSA")},
                            {"COSTO_ULT", 10},
                            {"GRUPPO", QStringLiteral("G1")},
                            {"STATUSC", QStringLiteral("CO")},
                            {"IMPPUNTO", 0.5}});
        // Only the average cost is filled in, so the choice "Ultimo o Medio" has to fall back on
        // it: 3 pieces at 4 make 12. With no GRUPPO either, the article lands in the group shown
        // as "*** / ***".
        aggiungi(articoli, {{"CODICE", QStringLiteral("Z")}, {"DESC", QStringLiteral("ACQUA")}, {"COS_MED_PO", 4}});
        apriTabella(fatture, QStringLiteral("FATTURE"));
        apriTabella(righe, QStringLiteral("FATMOV"));
        // The customer is always 1/ssss. A header is told apart by number, date and causal
        // together, so a line has to repeat all three to find it.
        const auto fattura = [&](int numero, QDate data, int causa, int ssss, int agente) {
            aggiungi(fatture, {{"NUMERO", numero},
                               {"DATA", data},
                               {"CODCAUSA", causa},
                               {"MMCC", 1},
                               {"SSSS", ssss},
                               {"CODAGE", agente}});
        };
        // The turnover comes from importo, written to IMPXFAT, and the commission from provv. The
        // amount is stored and not worked out here, so a test can give a line a value that differs
        // from quantity times price.
        const auto riga = [&](int numero, QDate data, int causa, int ssss, const char *articolo, double qta,
                              double prezzo, double importo, double provv) {
            aggiungi(righe, {{"NUMERO", numero},
                             {"DATA", data},
                             {"CODCAUSA", causa},
                             {"MMCC", 1},
                             {"SSSS", ssss},
                             {"TIPO", QStringLiteral("A")},
                             {"ARTICOLO", QString::fromLatin1(articolo)},
                             {"QTA", qta},
                             {"PREZZO", prezzo},
                             {"IMPXFAT", importo},
                             {"PROVV", provv}});
        };
        // Invoices 1 and 3 belong to customer 1 and agent 1, invoice 2 to customer 2 and agent 2.
        // A filter on either the customer's status or the agent thus splits the articles into X
        // and Z on one side and Y on the other.
        fattura(1, QDate(2025, 3, 1), 1, 1, 1);
        fattura(2, QDate(2025, 3, 5), 1, 2, 2);
        fattura(3, QDate(2025, 4, 1), 2, 1, 1);
        fattura(4, QDate(2025, 4, 2), 3, 1, 1);
        // Net of the credit note the lines add up to 100, 80 and 150, in all 330; the costs to 70,
        // 100 and 12, in all 182; the commission to 10. The expected figures of the tests below
        // start from these sums.
        riga(1, QDate(2025, 3, 1), 1, 1, "X", 10, 10, 100, 10);
        riga(1, QDate(2025, 3, 1), 1, 1, "Z", 5, 50, 250, 0);
        riga(2, QDate(2025, 3, 5), 1, 2, "Y", 10, 8, 80, 0);
        riga(3, QDate(2025, 4, 1), 2, 1, "Z", 2, 50, 100, 0);
        riga(4, QDate(2025, 4, 2), 3, 1, "X", 99, 10, 999, 0);
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
        // Built only after the tables and the settings file are written, because the opening state
        // already depends on them: the code range X to Z, the dates of the working year and the
        // visibility of TB_ZERBOL.
        f = std::make_unique<TFM_SSARTAFA>(nullptr);
        f->show();
        pump();
    }
    // The text of the latest prompt, or an empty string if none was shown. Besides being checked
    // directly it is streamed into the assertions on Risultato(), so a run that was refused tells
    // its reason in the test output.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // Starts the analysis from the last date field. The events are pumped so that the list and the
    // messages are there when the call returns; Risultato() then tells whether the run gave a
    // list.
    void F10()
    {
        press(f->ME_ADATA, Qt::Key_F10);
        pump();
    }
    // Leaves the list and goes back to the selection. The key is sent to the grid, so a list must
    // be open. What was entered before does not carry over: the tests type a new status or agent
    // after it and get results free of the old filter.
    void F4()
    {
        press(f->Lista()->griglia, Qt::Key_F4);
        pump();
    }
    // Reads the cells as the user sees them, in the order of the rows, so the expected values are
    // formatted text: "100,00" and not 100, and an empty string where an amount is zero.
    QStringList colonna(const char *campo) const
    {
        QStringList c;
        const ui::GridModel &m = *f->Lista()->griglia->gridModel();
        const int k = m.columnIndex(QString::fromLatin1(campo));
        for (int r = 0; r < m.rowCount(); ++r)
            c << m.index(r, k).data().toString().trimmed();
        return c;
    }
};

// One run is followed through all its outputs: the cells of the list, its footer, the workbook,
// the printed page and the return to the selection. The same sums must show up in each of them, so
// a changed amount in the fixture touches the expected values all the way down.
TEST(AnalisiFatturatoForm, MarginsOfTheTurnoverAndTheFooter)
{
    Ambiente_fatturato a;
    TFM_SSARTAFA &f = *a.f;
    // The caption really begins with a space; the comparison is exact and includes it.
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Articoli - Analisi Fatturato"));
    // The reset: the working year, the whole range, TB_ZERBOL hidden.
    EXPECT_EQ(f.ME_DADATA->text(), QStringLiteral("01.01.2025"));
    EXPECT_EQ(f.ME_ADATA->text(), QStringLiteral("31.12.2025"));
    EXPECT_EQ(f.Pannello->ED_CODICEINI->text(), QStringLiteral("X"));
    EXPECT_EQ(f.Pannello->ED_CODICEFIN->text(), QStringLiteral("Z"));
    EXPECT_FALSE(f.TB_ZERBOL->isVisible());
    // The list type has a meaning only with a grouping, so it stays off until CB_RAGGRUPPA is
    // moved.
    EXPECT_FALSE(f.CB_TIPOLISTA->isEnabled());
    f.CB_COSTO->setCurrentIndex(1); // "Ultimo o Medio"
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.colonna("GR2"), (QStringList{QStringLiteral("X / BIRRA CHIARA"), QStringLiteral("Y / BIRRA ROSSA"),
                                             QStringLiteral("Z / ACQUA")}));
    EXPECT_EQ(a.colonna("TOTFAT"),
              (QStringList{QStringLiteral("100,00"), QStringLiteral("80,00"), QStringLiteral("150,00")}));
    EXPECT_EQ(a.colonna("TOTQTA"), (QStringList{QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("3")}));
    EXPECT_EQ(a.colonna("TOTCOS"),
              (QStringList{QStringLiteral("70,00"), QStringLiteral("100,00"), QStringLiteral("12,00")}));
    // Commissions of zero are blank cells, not "0,00".
    EXPECT_EQ(a.colonna("TOTPRO"), (QStringList{QStringLiteral("10,00"), QString(), QString()}));
    // X: 100 - 70 - 10 leaves 20 on 100. Z: 150 - 12 leaves 138 on 150, or 92%. Y loses 20, and
    // -20% agrees with a loss taken over the cost of 100; over the turnover of 80 it would be
    // -25%.
    EXPECT_EQ(a.colonna("MARGINE"),
              (QStringList{QStringLiteral("20%"), QStringLiteral("-20%"), QStringLiteral("92%")}));
    // The average price is net turnover over net quantity: 100/10, 80/10 and, after the credit
    // note, 150/3.
    EXPECT_EQ(a.colonna("PREMED"), (QStringList{QStringLiteral("10"), QStringLiteral("8"), QStringLiteral("50")}));
    EXPECT_EQ(a.colonna("COSTO"), (QStringList{QStringLiteral("7"), QStringLiteral("10"), QStringLiteral("4")}));
    // The latest document counts even when it is a credit note: the sale of Z was on 1 March, the
    // note on 1 April.
    EXPECT_EQ(a.colonna("DATAULTIMA").value(2), QStringLiteral("01.04.2025"));
    // 330 against 182 + 10.
    ui::DataGrid *g = f.Lista()->griglia;
    // The footer is worked out on the totals and is not a mean of the rows: 330 - 192 = 138, and
    // 138/330 = 41,82%.
    EXPECT_EQ(g->footerText(g->gridModel()->columnIndex(QStringLiteral("MARGINE"))), QStringLiteral("41,82%"));
    // Every article has a cost: the count of those without shows 0.
    EXPECT_EQ(g->footerText(g->gridModel()->columnIndex(QStringLiteral("SENZACOSTO"))), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(f.Totale_fatturato(), 330);
    // The grid's own export under the title of the list.
    const QString libro = QDir(a.cartella.path()).filePath(QStringLiteral("fatturato.xlsx"));
    // The answer must be queued before the click, since the file dialog is served from this list
    // while the click is handled.
    a.servizi.files.answers.push_back(libro);
    f.TB_EXCEL->click();
    pump();
    EXPECT_TRUE(a.servizi.files.proposals.value(0).contains(QStringLiteral("ANALISI FATTURATO ARTICOLI")))
        << a.servizi.files.proposals.join(u'|').toStdString();
    const QString celle = Celle_cartella_excel(Ultimo_file_excel());
    // The workbook holds plain numbers, 100 where the grid shows "100,00".
    EXPECT_TRUE(celle.contains(QStringLiteral("X / BIRRA CHIARA|100|100"))) << celle.toStdString();
    // The print: the built-in layout with its title, rows and totals.
    f.TB_PRINT->click();
    pump();
    // An assertion that stops the test, because front() on an empty list would be undefined.
    ASSERT_EQ(a.stampe->testi.size(), 1) << a.ultimo().toStdString();
    const QString pdf = a.stampe->testi.front();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Analisi Fatturato Articoli"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Periodo elaborato dal 01.01.2025 al 31.12.2025")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Costo del fatturato : Ultimo o Medio")));
    // Cuts out what is printed between the names of X and Y, that is the rest of the row of X,
    // with the runs of blanks reduced to one. The share 30,303 is 100 on the turnover of 330.
    EXPECT_EQ(pdf.section(QStringLiteral("X / BIRRA CHIARA"), 1, 1)
                  .section(QStringLiteral("Y / BIRRA ROSSA"), 0, 0)
                  .simplified(),
              QStringLiteral("100,00 100,00 30,303 100,00 01.03.2025 10 100,00 70,00 10,00 20"));
    // From the word TOTALI to the end of its line. The 23 is the quantity, 10 + 10 + 3, and 182,00
    // the cost, 70 + 100 + 12.
    EXPECT_EQ(pdf.section(QStringLiteral("TOTALI"), 1).section(u'\n', 0, 0).simplified(),
              QStringLiteral("330,00 330,00 100 23 330,00 182,00 10,00 41,82"));
    a.F4();
    EXPECT_FALSE(f.Risultato());
}

// The built-in print's margin cells: light red where cost plus commission
// exceed the turnover with a cost, else white on the rows and the totals,
// light green on a group footer. Grouped by group in detail: X (100 on
// 70 + 10) and Z (150 on 12) white, Y (80 on 100) red; group G1 (180 on
// 170 + 10, equal) and the group of Z green; the totals (330 on 192) white.
TEST(AnalisiFatturatoForm, TheMarginCellsOfThePrintAreColouredByCost)
{
    Ambiente_fatturato a;
    TFM_SSARTAFA &f = *a.f;
    f.CB_COSTO->setCurrentIndex(1);
    f.CB_RAGGRUPPA->setCurrentIndex(2); // "Gruppo", detailed
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    std::vector<report::PageList> stampe;
    // The hook receives the laid out pages, where each item still has its name, position and
    // background, which the text of a PDF would not give. The call returns the hook that was in
    // force, kept to be put back.
    const report::Report::DeviceHook prima =
        report::Report::setDeviceHook([&stampe](report::Report &, const report::PageList &p, const QString &) {
            stampe.push_back(p);
            return true;
        });
    f.TB_PRINT->click();
    pump();
    // Put back before the next assertion: that one may leave the test, and the hook holds a
    // reference to the local vector, which must not be called on after the function ends.
    report::Report::setDeviceHook(prima);
    ASSERT_EQ(stampe.size(), 1u) << a.ultimo().toStdString();
    // Each margin cell's colour by the text of its line (the row's article,
    // the footer's turnover).
    std::map<QString, QString> colori;
    // The coloured shape carries no text, so it is tied to a text item of the same printed line.
    // The colour is then filed under that text. A shape whose line is not found adds nothing, and
    // the comparison of the whole map fails for the missing key.
    for (const report::Page &pagina : stampe.front().pages)
        for (const report::PageItem &sfondo : pagina.items) {
            if (sfondo.kind != report::PageItem::Shape || !sfondo.name.contains(QStringLiteral("SH_MARGINE")))
                continue;
            // The start of the name tells the kind of line: DB_ for an article row, labelled by
            // its name, GR_ for a group footer and the rest for the totals, both labelled by their
            // turnover.
            const QString riga = sfondo.name.startsWith(QStringLiteral("DB_"))   ? QStringLiteral("DB_TESTO")
                                 : sfondo.name.startsWith(QStringLiteral("GR_")) ? QStringLiteral("GR_TOTFAT")
                                                                                 : QStringLiteral("TOT_TOTFAT");
            // Item names repeat on every line, so the top edge decides which text goes with which
            // shape; 0.01 allows for rounding. The keys must differ between lines, as 180,00,
            // 150,00 and 330,00 do, or a later line would overwrite an earlier one.
            for (const report::PageItem &t : pagina.items)
                if (t.kind == report::PageItem::Text && t.name == riga && qAbs(t.r.top() - sfondo.r.top()) < 0.01)
                    colori[t.text.trimmed()] = sfondo.background.name();
        }
    const QString bianco = QStringLiteral("#ffffff"), rosso = QStringLiteral("#ffecec"),
                  verde = QStringLiteral("#eafff4");
    EXPECT_EQ(colori, (std::map<QString, QString>{{QStringLiteral("X / BIRRA CHIARA"), bianco},
                                                  {QStringLiteral("Y / BIRRA ROSSA"), rosso},
                                                  {QStringLiteral("Z / ACQUA"), bianco},
                                                  {QStringLiteral("180,00"), verde},
                                                  {QStringLiteral("150,00"), verde},
                                                  {QStringLiteral("330,00"), bianco}}));
}

// A first code found is copied into the last; one not found opens the
// articles list, and the list closed without a choice empties both.
TEST(AnalisiFatturatoForm, AFirstCodeNarrowsTheRangeToIt)
{
    Ambiente_fatturato a;
    TFM_SSARTAFA &f = *a.f;
    // Typed in lower case on purpose: the field turns it into the article's code before looking it
    // up and copying it to the end of the range.
    enterField(f.Pannello->ED_CODICEINI, QStringLiteral("y"));
    EXPECT_EQ(f.Pannello->ED_CODICEINI->text(), QStringLiteral("Y"));
    EXPECT_EQ(f.Pannello->ED_CODICEFIN->text(), QStringLiteral("Y"));
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.colonna("GR2"), QStringList{QStringLiteral("Y / BIRRA ROSSA")});
    a.F4();
    // Q matches no article, so the list opens as a modal window while enterField is still at work.
    // closeModalOf has to wrap the call to dismiss it, and its result says that a window did come
    // up.
    EXPECT_TRUE(closeModalOf([&] { enterField(f.Pannello->ED_CODICEINI, QStringLiteral("Q")); }));
    EXPECT_TRUE(f.Pannello->ED_CODICEINI->text().isEmpty());
    EXPECT_TRUE(f.Pannello->ED_CODICEFIN->text().isEmpty());
}

// Enter walks the selection in its order (the processing date after the
// range, the group before the supplier; the list type is off after a reset)
// and goes back to the code order from the last date; each control shows
// its own caption.
TEST(AnalisiFatturatoForm, EnterWalksTheSelectionAndEachControlHasItsCaption)
{
    Ambiente_fatturato a;
    TFM_SSARTAFA &f = *a.f;
    // The 27 names are 26 stops and the return to the first. CB_TIPOLISTA is missing because it is
    // disabled here. A control added to the walk needs both a new name in the string and a higher
    // count.
    EXPECT_EQ(Giro_invio(f.Pannello->CB_TIPOORD, 27),
              QStringLiteral("CB_TIPOORD ED_CODICEINI ED_CODICEFIN ME_DATAELAB ED_CATEGORIA "
                             "ED_TIPO_PROD ED_STATUS ED_STATUSA ED_STATUSB ED_STATUSC ED_STATUSD "
                             "ED_GRUPPO AE_MMCC_ART AE_SSSS_ART AE_COD_AGE ED_CLISTA ED_CLICAT "
                             "CB_RAGGRUPPA CB_DOC CB_QTA ED_SIGLA CB_SELEZIONE CB_COSTO "
                             "CB_TIPOORDINE ME_DADATA ME_ADATA CB_TIPOORD"));
    const std::pair<QWidget *, const char *> didascalie[] = {
        {f.CB_RAGGRUPPA, "Raggruppa per"}, {f.CB_TIPOLISTA, "Tipo lista"},      {f.ED_SIGLA, "Sigla documenti"},
        {f.CB_SELEZIONE, "Selezione"},     {f.CB_COSTO, "Costo del fatturato"}, {f.CB_TIPOORDINE, "Ordina per"},
        {f.ME_DADATA, "Data iniziale"},    {f.ME_ADATA, "Data finale"},         {f.CB_DOC, "Selezione documenti"}};
    for (const auto &[w, testo] : didascalie)
        EXPECT_EQ(rowCaption(f, w), QString::fromUtf8(testo)) << w->objectName().toStdString();
}

// Several runs on one form, each starting from the selection that F4 brings back. The second run
// also shows that the earlier NULLO is gone: Y is sold to a customer with status AB and would
// otherwise not be counted.
TEST(AnalisiFatturatoForm, SelectionsOfCustomersAgentsAndGroups)
{
    Ambiente_fatturato a;
    TFM_SSARTAFA &f = *a.f;
    // Customers without status: invoices 1 and 3 (X, Z).
    enterField(f.ED_CLISTA, QStringLiteral("NULLO|"));
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.colonna("GR2"), (QStringList{QStringLiteral("X / BIRRA CHIARA"), QStringLiteral("Z / ACQUA")}));
    a.F4();
    // Agent 2: invoice 2 only; "Tutti" lists the others with zeros.
    enterField(f.AE_COD_AGE, QStringLiteral("2"));
    // With index 1 the articles without turnover stay in the list, so X and Z appear with blank
    // amounts around the 80,00 of Y.
    f.CB_SELEZIONE->setCurrentIndex(1);
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.colonna("TOTFAT"), (QStringList{QString(), QStringLiteral("80,00"), QString()}));
    a.F4();
    // One row per group, summed; Z has no group.
    f.CB_RAGGRUPPA->setCurrentIndex(2);
    EXPECT_TRUE(f.CB_TIPOLISTA->isEnabled());
    // Index 1 is the summary: X and Y become the single row G1 with 100 + 80 and 10 + 10 pieces.
    // Z, without a group, sits under "*** / ***", which sorts ahead of G1.
    f.CB_TIPOLISTA->setCurrentIndex(1);
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.colonna("GR1"), (QStringList{QStringLiteral("*** / ***"), QStringLiteral("G1 / VITI")}));
    EXPECT_EQ(a.colonna("TOTFAT"), (QStringList{QStringLiteral("150,00"), QStringLiteral("180,00")}));
    EXPECT_EQ(a.colonna("TOTQTA"), (QStringList{QStringLiteral("3"), QStringLiteral("20")}));
    // The print hands the grouping to the report's tag, the list type to the
    // company pipeline's.
    f.TB_PRINT->click();
    pump();
    // The tag is the index chosen in CB_RAGGRUPPA, 2 for the group, and the one checked further
    // down is the index of CB_TIPOLISTA. Reordering the entries of either box would therefore
    // change what the report receives.
    EXPECT_EQ(f.Report().layout().tag, 2);
    const std::vector<report::PipelineDecl> &pipe = f.Report().layout().pipelines;
    const auto ditta =
        std::find_if(pipe.begin(), pipe.end(), [](const report::PipelineDecl &d) { return d.name == u"PP_DITTA"; });
    // Stops here if the pipeline is not found, since the end iterator may not be dereferenced
    // below.
    ASSERT_NE(ditta, pipe.end());
    EXPECT_EQ(ditta->tag, 1);
    a.F4();
    // The period checks.
    enterField(f.ME_DADATA, QStringLiteral("01.05.2025"));
    // The range is now 1 May to 1 April, so the order of the two dates is what gets refused.
    enterField(f.ME_ADATA, QStringLiteral("01.04.2025"));
    a.F10();
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Selezione date errata."));
    // Now the order is right, December 2024 to 1 April 2025, and only the start lies outside the
    // working year, which brings up the second message.
    enterField(f.ME_DADATA, QStringLiteral("01.12.2024"));
    a.F10();
    EXPECT_EQ(a.ultimo(),
              QStringLiteral("ATTENZIONE ! Le date selezionate sono inferiori o superiori al periodo di lavoro"));
}

// The tree and ED_CLISTA are two views of one choice: opening the tree, ticking entries with Enter
// and leaving with Escape rewrites the field. TUTTI and the single entries exclude each other, and
// TUTTI corresponds to an empty field.
TEST(AnalisiFatturatoForm, TheStatusTreeWritesItsCodesBack)
{
    Ambiente_fatturato a;
    TFM_SSARTAFA &f = *a.f;
    f.BTR_CLISTA->click();
    pump();
    // The same tree widget serves both openings in this test, so the pointer taken now is used
    // again after the second click.
    QTreeWidget *t = f.Albero->dxTL_STA;
    ASSERT_TRUE(f.Albero->isVisible());
    EXPECT_FALSE(f.TB_CONF->isVisible());
    // Two fixed entries, TUTTI and NULLO, come before the records of TIPOSTAT, of which the
    // fixture has one.
    ASSERT_EQ(t->topLevelItemCount(), 3);
    EXPECT_EQ(t->topLevelItem(0)->text(1), QStringLiteral("TUTTI"));
    EXPECT_EQ(t->topLevelItem(1)->text(1), QStringLiteral("NULLO"));
    // The description is stored as "Abituali" and shown in capitals.
    EXPECT_EQ(t->topLevelItem(2)->text(2), QStringLiteral("ABITUALI"));
    // The field is empty at this point, which the tree shows as TUTTI ticked.
    EXPECT_EQ(t->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(f.Albero->Banda->text(), QStringLiteral("Selezionare gli status da elaborare.  [ESC per uscire]"));
    // Enter on NULLO and on AB: TUTTI unticked.
    t->setCurrentItem(t->topLevelItem(1));
    press(t, Qt::Key_Return);
    t->setCurrentItem(t->topLevelItem(2));
    press(t, Qt::Key_Return);
    EXPECT_EQ(t->topLevelItem(0)->checkState(0), Qt::Unchecked);
    // In the selection F10 starts the analysis; with the tree open it must not, so no result may
    // appear.
    press(t, Qt::Key_F10); // inert
    EXPECT_FALSE(f.Risultato());
    press(t, Qt::Key_Escape);
    pump();
    EXPECT_FALSE(f.Albero->isVisible());
    EXPECT_TRUE(f.TB_CONF->isVisible());
    // Each code takes five characters and is closed by a "|", the last one too. NULLO fills the
    // five, AB is padded with three blanks.
    EXPECT_EQ(f.ED_CLISTA->text(), QStringLiteral("NULLO|AB   |"));
    // Ticking TUTTI again empties the list.
    f.BTR_CLISTA->click();
    pump();
    t->setCurrentItem(t->topLevelItem(0));
    press(t, Qt::Key_Return);
    EXPECT_EQ(t->topLevelItem(1)->checkState(0), Qt::Unchecked);
    press(t, Qt::Key_Escape);
    pump();
    EXPECT_TRUE(f.ED_CLISTA->text().isEmpty());
}

// The costs need no password only with ATINPTOT a capital "S": with "s"
// a user who is no administrator is asked, and refusing runs nothing.
TEST(AnalisiFatturatoForm, OnlyACapitalSFreesTheCosts)
{
    // The session is shared by the whole test program, so the flag is kept here and restored at
    // the end.
    const bool amministratore = Sessione_corrente().Amministratore;
    const struct
    {
        const char *atinptot;
        bool chiesta;
    } casi[] = {{"S", false}, {"s", true}, {"", true}};
    // Each case builds its own environment, because ATINPTOT is written to the table while the
    // fixture is constructed.
    for (const auto &c : casi) {
        Ambiente_fatturato a(false, c.atinptot);
        Sessione_corrente().Amministratore = false;
        // A cost has to be chosen for the question to come up at all in this test; the cases then
        // differ only in ATINPTOT.
        a.f->CB_COSTO->setCurrentIndex(1);
        // The wrapper dismisses the password window, which counts as a refusal, and reports
        // whether there was one. Where it was asked, no result may follow; where it was not, the
        // analysis runs to its end.
        EXPECT_EQ(closeModalOf([&a] { a.F10(); }), c.chiesta) << c.atinptot;
        EXPECT_EQ(a.f->Risultato(), !c.chiesta) << c.atinptot;
    }
    // Reached whatever the outcome of the cases, since the checks in the loop are EXPECT and do
    // not leave the function.
    Sessione_corrente().Amministratore = amministratore;
}

// The sell-out file: the header, the competing row of Y for the customer
// whose name holds a "|" (blanked), the own row of X, the footer; CR LF.
TEST(AnalisiFatturatoForm, TheSellOutFile)
{
    Ambiente_fatturato a(true);
    TFM_SSARTAFA &f = *a.f;
    ASSERT_TRUE(f.Estrattore_attivo());
    EXPECT_TRUE(f.TB_ZERBOL->isVisible());
    // The extraction first asks for a confirmation and later for the place of a second copy; both
    // answers are queued before the click, which runs the whole of it.
    a.servizi.prompts.answers.push_back(ui::IDYES);
    const QString copia = QDir(a.cartella.path()).filePath(QStringLiteral("zerbol.txt"));
    a.servizi.files.answers.push_back(copia);
    f.TB_ZERBOL->click();
    pump();
    EXPECT_TRUE(a.servizi.prompts.texts().value(0).startsWith(
        QStringLiteral("ATTENZIONE !\n\nESTRAZIONE DATI ZERBOL\n\nPeriodo iniziale : 01.01.2025\nPeriodo finale : "
                       "31.12.2025")));
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Fine Estrazione dati ZERBOL."));
    // The name ends in a part not checked here, so the file is looked up by its pattern in the
    // folder given as AREAFILE, which must then hold exactly one.
    const QStringList file = QDir(a.estratti.path()).entryList({QStringLiteral("WHS_*.txt")});
    ASSERT_EQ(file.size(), 1);
    EXPECT_TRUE(file[0].startsWith(QStringLiteral("WHS_01234567890_") + QDate::currentDate().toString(u"yyyyMMdd")));
    QFile t(QDir(a.estratti.path()).filePath(file[0]));
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    // Splitting at the line feed leaves the carriage return on each piece and gives an empty last
    // piece after the final line end.
    const QList<QByteArray> righe = t.readAll().split('\n');
    // Z adds no row: its article has neither of the two status codes of the settings file.
    ASSERT_EQ(righe.size(), 5); // H, two B, F, and the empty tail
    // After the date come the first and last month of the period as year and month, then the tax
    // number and name of the company, and the beginning of the file's own name.
    EXPECT_TRUE(righe[0].startsWith("H|" + QDate::currentDate().toString(u"yyyyMMdd").toLatin1() +
                                    "|202501|202512|01234567890|ROSSI SRL|WHS_"));
    EXPECT_TRUE(righe[0].endsWith("|\r"));
    // The competing code "CO" sorts before the own "ZB".
    const QList<QByteArray> propria = righe[2].split('|');
    ASSERT_EQ(propria.size(), 37) << righe[2].toStdString(); // 36 fields each followed by "|", then the CR
    // Own products are marked 01, competing ones 02.
    EXPECT_EQ(propria[1], "01");
    EXPECT_EQ(propria[2], "Pezzi");
    EXPECT_EQ(propria[3], "10,00");
    EXPECT_EQ(propria[5], "0,0330000");
    EXPECT_EQ(propria[7], "100,00");
    // Customer 1/1 in fifteen digits: the last four are SSSS, 0001, and MMCC stands before them,
    // filled with zeros on the left.
    EXPECT_EQ(propria[8], "000000000010001");
    EXPECT_EQ(propria[9], "BAR SPORT");
    // The article code is filled with zeros to twenty characters. The row of Y has the word
    // CONCORRENZA in this place, filled to the same length, in place of its code.
    EXPECT_EQ(propria[27], "0000000000000000000X");
    EXPECT_EQ(propria[34], "0,33");
    EXPECT_EQ(propria[35], "20250301");
    const QList<QByteArray> concorrente = righe[1].split('|');
    // The count also proves that the "|" in the customer's name was blanked: left in, it would
    // give 38 pieces and shift every field after the name.
    ASSERT_EQ(concorrente.size(), 37) << righe[1].toStdString();
    EXPECT_EQ(concorrente[1], "02");
    EXPECT_EQ(concorrente[9], "PUB CENTRALE");
    EXPECT_EQ(concorrente[27], "000000000CONCORRENZA");
    EXPECT_EQ(concorrente[5], "0,0500000");
    // The leading 2 is the number of B rows above; the closing "|" is there on this line as on the
    // others.
    EXPECT_EQ(righe[3], "F|2|1|1|\r");
    // The second copy where the user chose, the same bytes.
    QFile c(copia);
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    // The first file was read to its end for the checks above, so without going back to the start
    // the second reading would be empty and could not match.
    t.seek(0);
    EXPECT_EQ(c.readAll(), t.readAll());
    // The form is back in the selection, the extract button shown again.
    EXPECT_TRUE(f.TB_ZERBOL->isVisible());
    EXPECT_TRUE(f.TB_CONF->isVisible());
}

} // namespace

namespace {

// The shipped templates are the built-in layouts (a changed layout is
// written beside the tests to be shipped).
TEST(AnalisiArticoliModelli, TheShippedTemplatesAreTheBuiltInLayouts)
{
    // Each file name is paired with the layout its form builds in code; the two must be changed
    // together.
    const std::pair<const char *, QByteArray> modelli[] = {
        {"Articoli - Analisi Fatturato.RTM", TFM_SSARTAFA::Layout_interno()},
        {"Articoli - Analisi riordino.rtm", TFM_SSARTANRI::Layout_interno()},
        {"Articoli - Analisi urgenze.rtm", TFM_SSARTURGENZE::Layout_interno()}};
    for (const auto &[file, interno] : modelli) {
        // An empty text means that the template and the layout agree; otherwise it describes the
        // difference, which goes into the failure message.
        const QString differenza = Differenza_modello(QString::fromLatin1(file), interno);
        if (differenza.isEmpty())
            continue;
        QFile nuovo(QStringLiteral(VORN_BINARY_DIR "/") + QString::fromLatin1(file));
        if (nuovo.open(QIODevice::WriteOnly))
            nuovo.write(interno);
        // Does not stop the loop, so one run checks all three and writes out every layout that has
        // changed.
        ADD_FAILURE() << differenza.toStdString() << "; the layout is in " << nuovo.fileName().toStdString();
    }
}

// The column heads of the two built-in layouts: each caption over the one
// the layout puts under it, in the same column, and no two heads on one
// line over each other.
TEST(AnalisiArticoliModelli, TheColumnHeadsOfTheReorderAndUrgencyLayouts)
{
    // A caption to find (sopra) and the one expected beneath it (sotto). With sotto empty it is
    // enough that the caption exists.
    struct Caso
    {
        const char *modello, *sopra, *sotto;
    };
    const Caso casi[] = {{"riordino", "ARTICOLO", "codice"},
                         {"riordino", "Fornitore", "% Scarti"},
                         {"riordino", "% Scarti", "TOT."},
                         {"riordino", "Prezzo", "Giacenza"},
                         {"riordino", "Impegnato", "Ordinato"},
                         {"riordino", "Ordinato e", "Riordino"},
                         {"riordino", "Qtà ordini con n° pezzi", "200"},
                         {"riordino", "Urgenze", ""},
                         {"urgenze", "ARTICOLO", "descrizione"},
                         {"urgenze", "Arrivi", "Giacenza"},
                         {"urgenze", "Impegnato", "Ordinato"},
                         {"urgenze", "Ordinato e", "Urgenza"},
                         {"urgenze", "Ordinato", "dopo urg."},
                         {"urgenze", "Qtà ordini con n° pezzi", "6"}};
    // The page header of each layout, kept under the short name used in the cases.
    std::map<QString, report::Band> teste;
    for (const auto &[nome, xml] : {std::pair{"riordino", TFM_SSARTANRI::Layout_interno()},
                                    std::pair{"urgenze", TFM_SSARTURGENZE::Layout_interno()}}) {
        report::ReportTemplate r;
        QString errore;
        ASSERT_TRUE(report::fromXml(xml, r, &errore)) << errore.toStdString();
        for (const report::Band &b : r.bands)
            if (b.kind == report::BandKind::PageHeader)
                teste[QString::fromLatin1(nome)] = b;
    }
    // Column heads start at 34 mm, under the selection lines.
    const auto etichette = [&teste](const char *modello) {
        std::vector<report::Element> v;
        for (const report::Element &e : teste[QString::fromLatin1(modello)].elements)
            if (e.kind == report::ElementKind::Label && e.y >= 34 && !e.text.isEmpty())
                v.push_back(e);
        return v;
    };
    for (const char *modello : {"riordino", "urgenze"}) {
        const std::vector<report::Element> v = etichette(modello);
        // Every pair is compared once. Two labels clash when they have exactly the same y and
        // their widths overlap; with strict comparisons, labels that only touch pass: one from 10
        // to 30 and the next from 30 do not clash.
        for (size_t i = 0; i < v.size(); ++i)
            for (size_t j = i + 1; j < v.size(); ++j)
                EXPECT_FALSE(v[i].y == v[j].y && v[i].x < v[j].x + v[j].w && v[j].x < v[i].x + v[i].w)
                    << modello << ": " << v[i].text.toStdString() << " over " << v[j].text.toStdString();
    }
    for (const Caso &c : casi) {
        const std::vector<report::Element> v = etichette(c.modello);
        bool trovato = false;
        for (const report::Element &a : v) {
            // The whole text must match, so "Ordinato" does not pick up "Ordinato e". The texts go
            // through fromUtf8 because some of them have accented letters or the degree sign.
            if (a.text != QString::fromUtf8(c.sopra))
                continue;
            if (!*c.sotto) {
                trovato = true;
                continue;
            }
            // Beneath means lower by at most 5 mm and not wider than the upper label on either
            // side. A caption may occur more than once in a header, so one pair that fits is
            // enough.
            for (const report::Element &b : v)
                trovato = trovato || (b.text == QString::fromUtf8(c.sotto) && b.y > a.y && b.y <= a.y + 5 &&
                                      b.x >= a.x && b.x + b.w <= a.x + a.w);
        }
        EXPECT_TRUE(trovato) << c.modello << ": " << c.sopra << " over " << c.sotto;
    }
}

} // namespace

namespace {

// Retail sales and returns and receipts join the invoices under "Tutti";
// a receipt without its header is said and left out; an agent leaves the
// retail and receipt blocks out; "Esclude le qtà ad importo Zero" drops a
// free line.
TEST(AnalisiFatturatoForm, RetailSalesReturnsAndReceipts)
{
    Ambiente_fatturato a;
    TFM_SSARTAFA &f = *a.f;
    {
        // The tables are opened in an inner block so that their handles are gone before the form
        // reads the new records.
        Tabella causali, dettaglio, ricevute, righe, fatmov;
        apriTabella(causali, QStringLiteral("CAUSAMAG"));
        // Causal 4 takes goods out of stock and its line adds to the turnover; causal 5 brings
        // them back and its line is taken off.
        aggiungi(causali, {{"CODICE", 4}, {"TIPO", QStringLiteral("V")}, {"GIACENZA", QStringLiteral("-")}});
        aggiungi(causali, {{"CODICE", 5}, {"TIPO", QStringLiteral("J")}, {"GIACENZA", QStringLiteral("+")}});
        apriTabella(dettaglio, QStringLiteral("MOVDET"));
        // The amount is given apart from the price of 50: the sale of 2 pieces is entered at 80,
        // not 100, and 80 is what the expected total contains.
        const auto retail = [&](int n, const char *tipomov, int causa, double qta, double importo) {
            aggiungi(dettaglio, {{"N_REGISTRA", n},
                                 {"DATA_REG", QDate(2025, 6, 1)},
                                 {"DATACOS", QDate(2025, 6, 1)},
                                 {"CAUSALE", causa},
                                 {"TIPO", QStringLiteral("A")},
                                 {"ARTICOLO", QStringLiteral("Z")},
                                 {"TIPOMOV", QString::fromLatin1(tipomov)},
                                 {"QTA", qta},
                                 {"PREZZO", 50},
                                 {"IMPORTONET", importo}});
        };
        retail(1, "V", 4, 2, 80);
        retail(2, "J", 5, 1, 40);
        apriTabella(ricevute, QStringLiteral("RICEVUTE"));
        // Only receipt 7 gets a header. The loop below writes lines for 7 and 8, the date
        // following from the number: 7 on 1 July, 8 on 2 July, the day quoted in the message.
        aggiungi(ricevute, {{"NUMERO", 7}, {"DATA", QDate(2025, 7, 1)}, {"CODCAUSA", 1}, {"MMCC", 1}, {"SSSS", 1}});
        apriTabella(righe, QStringLiteral("RICMOV"));
        for (int n : {7, 8})
            aggiungi(righe, {{"NUMERO", n},
                             {"DATA", QDate(2025, 7, n - 6)},
                             {"CODCAUSA", 1},
                             {"TIPO", QStringLiteral("A")},
                             {"ARTICOLO", QStringLiteral("X")},
                             {"QTA", 3},
                             {"PREZZO", 10},
                             {"IMPXFAT", 30}});
        apriTabella(fatmov, QStringLiteral("FATMOV"));
        // Without IMPXFAT the line is worth nothing: it adds 3 pieces to X and leaves the turnover
        // as it was.
        aggiungi(fatmov, {{"NUMERO", 1},
                          {"DATA", QDate(2025, 3, 1)},
                          {"CODCAUSA", 1},
                          {"MMCC", 1},
                          {"SSSS", 1},
                          {"TIPO", QStringLiteral("A")},
                          {"ARTICOLO", QStringLiteral("X")},
                          {"QTA", 3},
                          {"PREZZO", 10}}); // a free line
    }
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_TRUE(
        a.servizi.prompts.texts().contains(QStringLiteral("ATTENZIONE ! Ricevuta n° 8 del 02.07.2025 inesistente.")))
        << a.servizi.prompts.texts().join(u'|').toStdString();
    // X: 100 + 30 of the receipt, 10 + 3 free + 3; Z: 150 + 80 - 40, 3 + 2 - 1.
    EXPECT_EQ(a.colonna("TOTFAT"),
              (QStringList{QStringLiteral("130,00"), QStringLiteral("80,00"), QStringLiteral("190,00")}));
    EXPECT_EQ(a.colonna("TOTQTA"), (QStringList{QStringLiteral("16"), QStringLiteral("10"), QStringLiteral("4")}));
    a.F4();
    f.CB_QTA->setCurrentIndex(1);
    // Together the two choices bring X back to 10 pieces: the 3 free ones go with CB_QTA, the 3 of
    // the receipt with CB_DOC. Z loses the retail movements and returns to 3.
    f.CB_DOC->setCurrentIndex(1); // invoices only
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.colonna("TOTQTA"), (QStringList{QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("3")}));
    a.F4();
    enterField(f.AE_COD_AGE, QStringLiteral("1"));
    EXPECT_EQ(f.LB_D_COD_AGE->text(), QStringLiteral("AGENTE UNO"));
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.colonna("GR2"), (QStringList{QStringLiteral("X / BIRRA CHIARA"), QStringLiteral("Z / ACQUA")}));
    // Agent 1 has invoices 1 and 3 only. Y belongs to agent 2 and disappears, X is without the 30
    // of the receipt and Z without the 80 and the 40 of the retail movements.
    EXPECT_EQ(a.colonna("TOTFAT"), (QStringList{QStringLiteral("100,00"), QStringLiteral("150,00")}));
}

} // namespace

namespace {

// Lines of one article on one day from headers that share a number or a
// causal, interleaved: each line takes its own header's agent and its own
// causal's sign; two lines of one missing receipt are each said.
TEST(AnalisiFatturatoForm, InterleavedHeadersOfOneDay)
{
    Ambiente_fatturato a;
    TFM_SSARTAFA &f = *a.f;
    const QDate giorno(2025, 5, 1);
    {
        Tabella fatture, fatmov, righe;
        apriTabella(fatture, QStringLiteral("FATTURE"));
        const struct
        {
            // Number 5 is used twice with different causals and agents, and causal 1 twice with
            // different numbers. A lookup that relied on the number alone, or kept the previous
            // header when only one part of the key changed, would give a line to the wrong agent.
            int numero, causa, agente;
        } testate[] = {{5, 1, 1}, {5, 2, 2}, {6, 1, 2}};
        for (const auto &[numero, causa, agente] : testate)
            aggiungi(fatture, {{"NUMERO", numero},
                               {"DATA", giorno},
                               {"CODCAUSA", causa},
                               {"MMCC", 1},
                               {"SSSS", 1},
                               {"CODAGE", agente}});
        apriTabella(fatmov, QStringLiteral("FATMOV"));
        // In the order of the article's key (same day): record order.
        const struct
        {
            // The fourth line goes back to the first header after two others, so a header
            // remembered from the line before is not the right one. The second line has the credit
            // causal and is subtracted.
            int numero, causa;
            double qta, importo;
        } righe_y[] = {{5, 1, 1, 11}, {5, 2, 1, 7}, {6, 1, 2, 22}, {5, 1, 4, 44}};
        for (const auto &[numero, causa, qta, importo] : righe_y)
            aggiungi(fatmov, {{"NUMERO", numero},
                              {"DATA", giorno},
                              {"CODCAUSA", causa},
                              {"MMCC", 1},
                              {"SSSS", 1},
                              {"TIPO", QStringLiteral("A")},
                              {"ARTICOLO", QStringLiteral("Y")},
                              {"QTA", qta},
                              {"PREZZO", 11},
                              {"IMPXFAT", importo}});
        apriTabella(righe, QStringLiteral("RICMOV"));
        // Two equal lines with no header in RICEVUTE: the message must come for each line, not
        // once per receipt.
        for (int i = 0; i < 2; ++i)
            aggiungi(righe, {{"NUMERO", 9},
                             {"DATA", giorno},
                             {"CODCAUSA", 1},
                             {"TIPO", QStringLiteral("A")},
                             {"ARTICOLO", QStringLiteral("Z")},
                             {"QTA", 1},
                             {"PREZZO", 10},
                             {"IMPXFAT", 10}});
    }
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.servizi.prompts.texts().count(QStringLiteral("ATTENZIONE ! Ricevuta n° 9 del 01.05.2025 inesistente.")),
              2)
        << a.servizi.prompts.texts().join(u'|').toStdString();
    // Y: 80 of invoice 2, then 11 - 7 + 22 + 44; 10 + 1 - 1 + 2 + 4.
    EXPECT_EQ(a.colonna("TOTFAT").value(1), QStringLiteral("150,00"));
    EXPECT_EQ(a.colonna("TOTQTA").value(1), QStringLiteral("16"));
    a.F4();
    struct Caso
    {
        const char *agente, *totfat, *totqta;
    };
    // Agent 1 has the lines of header 5 with causal 1: 11 + 44 and 1 + 4 pieces. Agent 2 has 80 of
    // invoice 2, less 7, plus 22, which makes 95, and 10 - 1 + 2 = 11 pieces.
    for (const Caso &c : {Caso{"1", "55,00", "5"}, Caso{"2", "95,00", "11"}}) {
        SCOPED_TRACE(c.agente);
        enterField(f.AE_COD_AGE, QString::fromLatin1(c.agente));
        a.F10();
        ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
        const QStringList gr2 = a.colonna("GR2");
        // The position is looked up because it depends on the agent: X comes before Y for agent 1
        // and has no sales for agent 2. The check below stops the test if Y is missing, so the
        // index used afterwards is a valid one.
        const qsizetype y = gr2.indexOf(QStringLiteral("Y / BIRRA ROSSA"));
        ASSERT_GE(y, 0) << gr2.join(u'|').toStdString();
        EXPECT_EQ(a.colonna("TOTFAT").value(y), QString::fromLatin1(c.totfat));
        EXPECT_EQ(a.colonna("TOTQTA").value(y), QString::fromLatin1(c.totqta));
        a.F4();
    }
}

// The eight analysis forms share the status bar: the phase in a panel of
// 400 pixels, the document read in one of 50.
TEST(AnalisiFatturatoForm, TheEightFormsShareTheirStatusPanels)
{
    // Supplies the work area and the session for the others as well as the first of the eight
    // forms; the remaining seven are built but not shown.
    Ambiente_fatturato a;
    std::vector<std::unique_ptr<Form_selezione>> forme;
    forme.push_back(std::make_unique<TFM_SSMEZAFA>(nullptr));
    forme.push_back(std::make_unique<TFM_SSARTANRI>(nullptr));
    forme.push_back(std::make_unique<TFM_SSARTACA>(nullptr));
    forme.push_back(std::make_unique<TFM_SSARTURGENZE>(nullptr));
    forme.push_back(std::make_unique<TFM_SSARTSVQ>(nullptr));
    forme.push_back(std::make_unique<TFM_SSARTSOF>(nullptr));
    forme.push_back(std::make_unique<TFM_SSCAMANAR>(nullptr));
    // Plain pointers into forms owned by a and by forme; both outlive the loop that uses them.
    std::vector<const ui::StatusBar *> barre{a.f->SB_INFO};
    for (const auto &f : forme)
        barre.push_back(f->SB_INFO);
    for (const ui::StatusBar *b : barre) {
        const std::string nome = b->window()->objectName().toStdString();
        // The number of panels is checked first and stops the test, so the widths are asked only
        // for panels that exist. The name of the window tells which form is wrong.
        ASSERT_EQ(b->panelCount(), 2) << nome;
        EXPECT_EQ(b->panelWidth(0), 400) << nome;
        EXPECT_EQ(b->panelWidth(1), 50) << nome;
    }
}

} // namespace
