// The trips list reached from the main menu: the selections against three
// trips worked out by hand (trip periods that meet, states, payment, travel
// kind, invoicing, booking, customer, agent, artist), the names and amounts
// of the work table, the footer sums, the notes of the current row, the
// sort by a double click and the print grouped by it, with and without the
// notes.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "reports/riepiloghi/u_sstrasfe.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_documenti.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Trips (number: date, period, state, customer, agent, artist, hotel, kind,
// fee + expenses, marks):
//   1: 10.02.2024, 01.03-10.03.2024, C, 3/12, agent 1, AN01, H1, T, 450 + 49,75, paid, invoice 15
//   2: 20.02.2024, 15.03-16.03.2024, S, none, agent 2, LB02, none, blank, 200 + 10,50, travel to book
//   3: 05.04.2024, 11.03-31.03.2024, A, 3/12, agent 1, none, none, A, 100 + 0
class ListaTrasferte : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    // One folder serves two purposes, the captured prints and the user's templates, and it must
    // outlive the print catcher declared after it.
    QTemporaryDir cartella;
    std::unique_ptr<Stampe_pdf> stampe;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        // The folder has no template at this point. A test that wants one writes it here before
        // opening the form.
        Sessione_corrente().Area_modelli = cartella.path(); // the built-in layout
        Tabella tras, note, clienti, agenti, nomi, albe, ditta;
        for (auto [t, n] : {std::pair{&tras, "TRU_TRAS"},
                            {&note, "TRU_NOTE"},
                            {&clienti, "CLIENTI"},
                            {&agenti, "AGENTI"},
                            {&nomi, "TRU_NOMI"},
                            {&albe, "TRU_ALBE"},
                            {&ditta, "DITTA"}})
            apriTabella(*t, QString::fromLatin1(n));
        aggiungi(clienti, {{"MMCC", 3}, {"SSSS", 12}, {"RAG_SOC", "Ferramenta Lodi"}});
        // No code is given to the agents: they are known by their position, so the first added is
        // agent 1 and the second agent 2. Swapping the two rows would change the names the trips
        // show.
        aggiungi(agenti, {{"NOMINATIVO", "Marco Ferri"}});
        aggiungi(agenti, {{"NOMINATIVO", "Giulia Conti"}});
        aggiungi(nomi, {{"CODICE", "AN01"}, {"NOME", "Anna Neri"}});
        aggiungi(nomi, {{"CODICE", "LB02"}, {"NOME", "Laura Bassi"}});
        aggiungi(albe, {{"CODICE", "H1"}, {"NOME", "Hotel Centrale"}});
        // Trip 1 is the one with every mark set: paid, invoiced, with hotel, artist and customer.
        // Its total is 450 + 49,75 = 499,75.
        aggiungi(tras, {{"NUMERO", 1},
                        {"DATA", QDate(2024, 2, 10)},
                        {"DATAINI", QDate(2024, 3, 1)},
                        {"DATAFIN", QDate(2024, 3, 10)},
                        {"STATO", "C"},
                        {"MMCC", 3},
                        {"SSSS", 12},
                        {"CODAGE", 1},
                        {"CODTRU", "AN01"},
                        {"ALBERGO", "H1"},
                        {"TIPOTRA", "T"},
                        {"IMPTRA", 450},
                        {"IMPRIC", 49.75},
                        {"SEPAGATO", 1},
                        {"NFAT", 15},
                        {"NOTEAGE", "Avvisare il negozio"}});
        // Trip 2 leaves customer, hotel and travel kind unset, which gives the empty cells and the
        // "no travel kind" case something to find.
        aggiungi(tras, {{"NUMERO", 2},
                        {"DATA", QDate(2024, 2, 20)},
                        {"DATAINI", QDate(2024, 3, 15)},
                        {"DATAFIN", QDate(2024, 3, 16)},
                        {"STATO", "S"},
                        {"CODAGE", 2},
                        {"CODTRU", "LB02"},
                        {"IMPTRA", 200},
                        {"IMPRIC", 10.5},
                        {"PRENOTATRA", 1}});
        // Trip 3 starts on 11.03, the day after trip 1 ends, so a period starting that day
        // separates the two. It has no expenses, so its total is its fee, 100.
        aggiungi(tras, {{"NUMERO", 3},
                        {"DATA", QDate(2024, 4, 5)},
                        {"DATAINI", QDate(2024, 3, 11)},
                        {"DATAFIN", QDate(2024, 3, 31)},
                        {"STATO", "A"},
                        {"MMCC", 3},
                        {"SSSS", 12},
                        {"CODAGE", 1},
                        {"TIPOTRA", "A"},
                        {"IMPTRA", 100}});
        // The long note lives in its own table and is tied to trip 1 by number, while the agent's
        // note above is a field of the trip itself.
        aggiungi(note, {{"NUMERO", 1}, {"NOTE", "Portare gli espositori"}});
        if (ditta.RecCount() == 0)
            aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    void TearDown() override
    {
        if (FM_SSTRASFE)
            FM_SSTRASFE->close();
        pump();
        // The catcher goes only after the form has been closed and pending events handled, and
        // before the menu that opened the form.
        stampe.reset();
        m.reset();
        AppFixture::TearDown();
    }
    TFM_SSTRASFE *apri()
    {
        m->Clic_voce(QStringLiteral("SSTRASFE"));
        pump();
        // A form that did not open gives a null pointer instead of a crash here, so each caller
        // has to check the result before using it.
        if (FM_SSTRASFE)
            showActive(FM_SSTRASFE);
        return FM_SSTRASFE;
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // Gives the trip numbers in the order the grid shows them, so one comparison checks both which
    // trips were selected and how they are sorted. Column 0 holds the number; text that is not a
    // number would read as 0.
    static QList<int> numeri(TFM_SSTRASFE *f)
    {
        QList<int> n;
        ui::DataGrid *g = f->Lista()->griglia;
        for (int r = 0; r < g->gridModel()->rowCount(); ++r)
            n << g->gridModel()->index(r, 0).data().toString().trimmed().toInt();
        return n;
    }
    static QString cella(TFM_SSTRASFE *f, int riga, const char *campo)
    {
        ui::DataGrid *g = f->Lista()->griglia;
        // The column is found by field name, so moving columns in the grid does not disturb the
        // checks. The text is the one shown, with its decimal comma, and not the stored value.
        return g->gridModel()->index(riga, f->Lista()->Colonna(QString::fromLatin1(campo))).data().toString().trimmed();
    }
};

} // namespace

TEST_F(ListaTrasferte, TheSelectionsListTheTripsWorkedOut)
{
    TFM_SSTRASFE *f = apri();
    ASSERT_NE(f, nullptr) << servizi.prompts.texts().join(u'|').toStdString();
    const QStringList difetti = ui::layoutFaults(f);
    // The faults are joined one per line in the failure message, so all of them can be read at
    // once.
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    EXPECT_EQ(f->documenti->AE_NUMEROINI->text(), QStringLiteral("1"));
    EXPECT_EQ(f->documenti->AE_NUMEROFIN->text(), QStringLiteral("3"));
    // Enter on the last field goes back to the processing date.
    f->CB_NOTE->setFocus();
    press(f->CB_NOTE, Qt::Key_Return);
    EXPECT_TRUE(f->ME_DATAELAB->hasFocus());
    // Builds the setter for a trip period. The dates are captured by value because the setter runs
    // later, in the loop, when the parameters a and b no longer exist.
    const auto periodo = [f](QDate a, QDate b) {
        return [f, a, b] {
            f->ME_DATATRAINI->setDate(a);
            f->ME_DATATRAFIN->setDate(b);
        };
    };
    struct Caso
    {
        const char *nome;
        std::function<void()> imposta;
        QList<int> attesi;
    };
    // A trip is selected when its period meets the given one, even in part. From 05.03 to 06.03
    // lies within trip 1 (01.03-10.03) and finds it; from 08.03 to 20.03 touches all three; from
    // 11.03 trip 1 is already over. Results are sorted by start date, 01.03, 11.03, 15.03, which
    // is why trip 3 comes before trip 2 throughout. The hotel typed as h1 must still find H1.
    const std::vector<Caso> casi = {
        {"all, by start date", [] {}, {1, 3, 2}},
        {"the given start inside", periodo(QDate(2024, 3, 5), QDate(2024, 3, 6)), {1}},
        {"the trip's end inside", periodo(QDate(2024, 3, 8), QDate(2024, 3, 20)), {1, 3, 2}},
        {"the trip's start inside", periodo(QDate(2024, 2, 1), QDate(2024, 3, 2)), {1}},
        {"after the first trip", periodo(QDate(2024, 3, 11), QDate(2024, 3, 31)), {3, 2}},
        {"suspended", [f] { f->CB_STATO->setCurrentIndex(3); }, {2}},
        {"confirmed", [f] { f->CB_STATO->setCurrentIndex(2); }, {1}},
        {"to pay", [f] { f->CB_SEPAGATO->setCurrentIndex(1); }, {3, 2}},
        {"paid", [f] { f->CB_SEPAGATO->setCurrentIndex(2); }, {1}},
        {"no travel kind", [f] { f->CB_TIPOTRA->setCurrentIndex(7); }, {2}},
        {"car", [f] { f->CB_TIPOTRA->setCurrentIndex(1); }, {3}},
        {"invoiced", [f] { f->CB_SELEZIONE->setCurrentIndex(1); }, {1}},
        {"to invoice", [f] { f->CB_SELEZIONE->setCurrentIndex(2); }, {3, 2}},
        {"to book", [f] { f->CB_PRENOTA->setCurrentIndex(1); }, {2}},
        {"customer 3/12",
         [f] {
             f->AE_MMCC->setText(QStringLiteral("3"));
             f->AE_SSSS->setText(QStringLiteral("12"));
         },
         {1, 3}},
        {"agent 2", [f] { f->AE_COD_AGE->setText(QStringLiteral("2")); }, {2}},
        {"artist AN01", [f] { f->ED_CODTRU->setText(QStringLiteral("AN01")); }, {1}},
        {"hotel H1", [f] { f->ED_CODALB->setText(QStringLiteral("h1")); }, {1}},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        servizi.prompts.calls.clear();
        k.imposta();
        press(f->ME_DATAELAB, Qt::Key_F10);
        pump();
        // An ASSERT, since the grid read next would be meaningless without a result; the last
        // prompt tells why the list did not open.
        ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
        EXPECT_EQ(numeri(f), k.attesi);
        // F4 closes the result and returns to empty selections. Each case sets only its own
        // filter, so a value left over here would narrow the next one.
        press(f->Lista()->griglia, Qt::Key_F4);
        pump();
        EXPECT_FALSE(f->Risultato());
    }
    // A trip period given backwards.
    f->ME_DATATRAINI->setDate(QDate(2024, 3, 20));
    // The start, 20.03, is later than the end, 01.03. The run must stop with the message and leave
    // no result, rather than show an empty list.
    f->ME_DATATRAFIN->setDate(QDate(2024, 3, 1));
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    EXPECT_FALSE(f->Risultato());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezione date trasferta errata."));
}

// The names with their codes, the totals, the notes of the current row;
// a double click on "stato" sorts by state and prints grouped by it, the
// notes only when asked.
TEST_F(ListaTrasferte, NamesTotalsNotesSortAndPrint)
{
    TFM_SSTRASFE *f = apri();
    ASSERT_NE(f, nullptr);
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    ASSERT_EQ(numeri(f), (QList<int>{1, 3, 2}));
    // Names are shown in lower case, followed by a slash and the code, though they are stored as
    // "Anna Neri" and so on.
    EXPECT_EQ(cella(f, 0, "NOMETRU"), QStringLiteral("anna neri / AN01"));
    EXPECT_EQ(cella(f, 0, "NOMEALB"), QStringLiteral("hotel centrale / H1"));
    EXPECT_EQ(cella(f, 0, "NOMEAGE"), QStringLiteral("marco ferri / 1"));
    // The two parts of the customer code are padded to four digits each and joined: 3 and 12
    // become 0003 and 0012.
    EXPECT_EQ(cella(f, 0, "NOMECLI"), QStringLiteral("ferramenta lodi / 00030012"));
    // The stored letters are turned into words: C into confermata here, T into treno below.
    EXPECT_EQ(cella(f, 0, "DESCSTA"), QStringLiteral("confermata"));
    EXPECT_EQ(cella(f, 0, "DESCTRA"), QStringLiteral("treno"));
    EXPECT_EQ(cella(f, 0, "TOTALE"), QStringLiteral("499,75"));
    // Trip 2: no customer, no hotel, its state suspended.
    EXPECT_EQ(cella(f, 2, "NOMECLI"), QString());
    EXPECT_EQ(cella(f, 2, "NOMEALB"), QString());
    EXPECT_EQ(cella(f, 2, "DESCSTA"), QStringLiteral("sospesa"));
    ui::DataGrid *g = f->Lista()->griglia;
    EXPECT_EQ(g->shownGroupPanelHint(),
              QStringLiteral("Trascina le colonne con la freccia per raggruppare le trasferte"));
    // 450 + 100 + 200; 499,75 + 100 + 210,50.
    EXPECT_EQ(g->footerText(f->Lista()->Colonna(QStringLiteral("IMPTRA"))).trimmed(), QStringLiteral("750,00"));
    EXPECT_EQ(g->footerText(f->Lista()->Colonna(QStringLiteral("TOTALE"))).trimmed(), QStringLiteral("810,25"));
    // Under the number column the footer counts the rows instead of adding the numbers, which
    // would give 6.
    EXPECT_EQ(g->footerText(0).trimmed(), QStringLiteral("3"));
    // Reads the background of a cell in the first row. The sort column is marked by this colour,
    // so it tells which order is in force; at first that is the start date.
    const auto colore = [f, g](const char *campo) {
        return g->gridModel()
            ->index(0, f->Lista()->Colonna(QString::fromLatin1(campo)))
            .data(Qt::BackgroundRole)
            .value<QColor>();
    };
    EXPECT_EQ(colore("DATAINI"), QColor(255, 215, 255));
    // Row 0 is trip 1, the only one with notes. The two fields follow the current row, so they are
    // read after pump.
    g->setCurrentIndex(g->gridModel()->index(0, 0));
    pump();
    EXPECT_EQ(f->ED_NOTEAGE->text(), QStringLiteral("Avvisare il negozio"));
    EXPECT_EQ(f->BE_NOTE->toPlainText(), QStringLiteral("Portare gli espositori"));
    g->setCurrentIndex(g->gridModel()->index(1, 0));
    pump();
    // Row 1 is trip 3, which has no agent's note: the text of trip 1 must be cleared when the row
    // changes, not left standing.
    EXPECT_TRUE(f->ED_NOTEAGE->text().isEmpty());

    // Sorted by state (A, C, S), then printed grouped.
    g->setCurrentIndex(g->gridModel()->index(0, f->Lista()->Colonna(QStringLiteral("DESCSTA"))));
    // The double click's handler is called directly and takes its column from the current cell, so
    // that cell has to be set first.
    f->DBG_LISDblClick();
    pump();
    // Trip 3 is in state A, trip 1 in C and trip 2 in S, so the order follows the stored letters.
    EXPECT_EQ(numeri(f), (QList<int>{3, 1, 2}));
    EXPECT_EQ(f->Testo_ordinamento(), QStringLiteral("per stato e data inizio"));
    EXPECT_EQ(colore("DESCSTA"), QColor(255, 215, 255));
    // "inizio" back to its resting colour, $00D5FFFF.
    EXPECT_EQ(colore("DATAINI"), QColor(255, 255, 213));
    // The sortable columns' headers, $00CEFFFF; the others plain.
    const auto testata = [f, g](const char *campo) {
        // These colour values are written blue, green, red: in $00CEFFFF the CE, 206, is the blue
        // part, which gives QColor(255, 255, 206) in the check below.
        return g->gridModel()
            ->headerData(f->Lista()->Colonna(QString::fromLatin1(campo)), Qt::Horizontal, Qt::BackgroundRole)
            .value<QBrush>()
            .color();
    };
    for (const char *campo :
         {"NUMERO", "DATA", "DESCSTA", "DATAINI", "NOMECLI", "NOMEAGE", "NOMETRU", "NOMEALB", "DESCTRA"})
        EXPECT_EQ(testata(campo), QColor(255, 255, 206)) << campo;
    // For a column that cannot be sorted the model returns no background at all, so the test asks
    // for an invalid value and not for some default colour.
    EXPECT_FALSE(g->gridModel()
                     ->headerData(f->Lista()->Colonna(QStringLiteral("MOTIVO")), Qt::Horizontal, Qt::BackgroundRole)
                     .isValid());
    f->TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    const QString t = stampe->testi.at(0);
    // Gives the position of a text in the print, or -1 when it is missing. Hence "at least 0"
    // checks presence, "less than 0" absence, and comparing two positions checks order.
    const auto pos = [&t](const char *s) { return t.indexOf(QString::fromUtf8(s)); };
    EXPECT_GE(pos("LISTA TRASFERTE TRUCCATORI"), 0) << t.toStdString();
    EXPECT_GE(pos("per stato e data inizio"), 0);
    // This is the heading of state A. It must be present before the comparisons below mean
    // anything, since a missing text would count as -1 and seem to come first.
    ASSERT_GE(pos("Stato : in fase di assegnazione"), 0) << t.toStdString();
    EXPECT_LT(pos("Stato : in fase di assegnazione"), pos("Stato : confermata"));
    EXPECT_LT(pos("Stato : confermata"), pos("Stato : sospesa"));
    EXPECT_GE(pos("750,00"), 0);
    EXPECT_GE(pos("N° Trasferte Totali : 3"), 0);
    // The notes switch is still on its first item, so trip 1's note must stay out of the print
    // although the form can show it.
    EXPECT_LT(pos("Note Agente"), 0);

    // Only the switch changes and the list is not run again, so the print has to read it at the
    // moment of printing.
    f->CB_NOTE->setCurrentIndex(1);
    f->TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe->testi.size(), 2);
    EXPECT_TRUE(stampe->testi.at(1).contains(QStringLiteral("Note Agente : Avvisare il negozio")))
        << stampe->testi.at(1).toStdString();
}

// A template of the user's reads "Riporto note in stampa" in PP_STAMPA's tag.
TEST_F(ListaTrasferte, TemplateReadsTheNotesSwitchInTheRowsTag)
{
    // The template is written to the folder SetUp set as the templates' area, under the report's
    // own name, and before the form is opened. That way the print uses it instead of the built-in
    // layout.
    QFile file(cartella.path() + QStringLiteral("/Trasferte - Lista.RTM"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The single field prints the trip's number and then one of two endings, depending on the
    // row's tag: for trip 1, "TRASFERTA 1 NOTE SI" when the tag is 1 and "TRASFERTA 1 NOTE NO"
    // otherwise.
    file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Trasferte - Lista" pipeline="PP_STAMPA">
 <page width="210" height="297" left="10" top="8" right="10" bottom="8"/>
 <pipeline name="PP_STAMPA" fields="NUMERO"/>
 <band kind="detail" height="5">
  <field name="DB_TAG" x="0" y="0" w="100" h="4.5" expression='"TRASFERTA " + STR(PP_STAMPA.NUMERO, 1) + IIF(PP_STAMPA.TAG = 1, " NOTE SI", " NOTE NO")'/>
 </band>
</report>
)");
    // Closing writes out what is still buffered, so the complete template is on disk before the
    // report reads it.
    file.close();
    TFM_SSTRASFE *f = apri();
    ASSERT_NE(f, nullptr);
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    struct Caso
    {
        int note;
        const char *atteso, *escluso;
    };
    // The same result is printed twice with only the switch changed. Each print must hold the
    // expected ending and not contain the other one, so a tag set on some of the rows only would
    // be noticed.
    for (const Caso &c : {Caso{0, "TRASFERTA 1 NOTE NO", "NOTE SI"}, Caso{1, "TRASFERTA 1 NOTE SI", "NOTE NO"}}) {
        f->CB_NOTE->setCurrentIndex(c.note);
        const qsizetype prima = stampe->testi.size();
        f->TB_PRINT->click();
        pump();
        ASSERT_EQ(stampe->testi.size(), prima + 1) << ultimo().toStdString();
        const QString t = stampe->testi.back();
        EXPECT_TRUE(t.contains(QLatin1String(c.atteso))) << c.atteso << "\n" << t.toStdString();
        EXPECT_FALSE(t.contains(QLatin1String(c.escluso))) << t.toStdString();
    }
}

// The selection fields are checked only when left with Enter (a leave by
// the mouse only colours them); the customers' list opens by name.
TEST_F(ListaTrasferte, FieldsCheckedAfterEnterAndCustomersListedByName)
{
    TFM_SSTRASFE *f = apri();
    ASSERT_NE(f, nullptr);
    // The hooks are shared by the whole program, so the originals are kept aside and put back on
    // the last line.
    const auto salvate = Ganci_lib().liste;
    QList<int> ordini;
    int scelta = 0;
    // Takes the place of the customers' list: it notes the order the table is in when asked, then
    // answers with the record in scelta, 0 meaning that nothing was chosen. Both variables are
    // captured by reference, so the test can change the answer and empty the record of calls as it
    // goes.
    Ganci_lib().liste.clienti = [&ordini, &scelta](Tabella &t) {
        ordini << t.IndexOrd();
        if (scelta > 0)
            t.Go(scelta);
        return scelta;
    };
    // Customer 3/12 typed and left by the mouse: nothing looked up.
    focusOn(f->AE_MMCC);
    type(f->AE_MMCC, QStringLiteral("3"));
    focusOn(f->AE_SSSS);
    type(f->AE_SSSS, QStringLiteral("12"));
    focusOn(f->ME_DATAELAB);
    // The pair 3/12 is complete and exists, yet the name stays empty, because the field was left
    // by moving the focus and not with Enter.
    EXPECT_EQ(f->LB_D_CLIENTE->text(), QString());
    // Left with Enter: found, its name shown.
    focusOn(f->AE_SSSS);
    press(f->AE_SSSS, Qt::Key_Return);
    pump();
    EXPECT_EQ(f->LB_D_CLIENTE->text().compare(QStringLiteral("Ferramenta Lodi"), Qt::CaseInsensitive), 0)
        << f->LB_D_CLIENTE->text().toStdString();
    // A customer that is found needs no choice, so the list must not have been opened.
    EXPECT_TRUE(ordini.isEmpty());
    // An unknown customer left by the mouse opens no list; with Enter the
    // list opens by name, and no choice empties the fields.
    enterField(f->AE_MMCC, QStringLiteral("9"));
    focusOn(f->AE_SSSS);
    type(f->AE_SSSS, QStringLiteral("9"));
    focusOn(f->ME_DATAELAB);
    EXPECT_TRUE(ordini.isEmpty());
    focusOn(f->AE_SSSS);
    press(f->AE_SSSS, Qt::Key_Return);
    pump();
    // Exactly one opening is expected, with the table in order 2, the one by name. The answer is
    // still 0 here, so both fields are emptied.
    EXPECT_EQ(ordini, QList<int>{2});
    EXPECT_EQ(f->AE_MMCC->text().trimmed(), QString());
    EXPECT_EQ(f->AE_SSSS->text().trimmed(), QString());
    // The lookup button: the list by name, the choice fills the pair.
    ordini.clear();
    // Record 1 is the only customer of the fixture, 3/12. The fields are empty at this point, so
    // the values read below can only come from the choice.
    scelta = 1;
    f->BTR_CLIENTE->click();
    pump();
    EXPECT_EQ(ordini, QList<int>{2});
    EXPECT_EQ(f->AE_MMCC->text().trimmed(), QStringLiteral("3"));
    EXPECT_EQ(f->AE_SSSS->text().trimmed(), QStringLiteral("12"));
    // The replacement refers to local variables of this test and must not outlive them. The checks
    // after the hooks were saved are EXPECTs, which go on after a failure; an ASSERT among them
    // could leave the test without reaching this line.
    Ganci_lib().liste = salvate;
}
