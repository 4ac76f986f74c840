// The supplier orders' due dates on the real widgets: the residual spread
// over the terms' instalments from the order date, a paid down payment
// taken off, terms missing or without instalments as one "Generico" row,
// the state and due-date windows, the month groups with their totals, the
// second grouping by job or supplier, the checks and the print.

#include "reports/ordini/u_ssordfsca.h"

#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/report/report_model.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/scripted_services.h"
#include "support/disegnatore_prova.h"
#include "support/esporta_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

using namespace vorn;
using namespace vorn::test;

namespace {

// Seeds five orders, opens the real form on them and gives the tests short ways to confirm and to
// read rows, footers, groups and prompts. The member order matters: members are destroyed in
// reverse, so the form goes first, while the scripted services and the work area it runs on still
// exist.
struct Ambiente_scadenze
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    std::unique_ptr<TFM_SSORDFSCA> f;

    // The records are written before the form is built, because the form proposes its number and
    // date ranges from what ORDFOR holds when it opens.
    Ambiente_scadenze()
    {
        Tabella ditta, fornitor, ordfor, condpag, desccom;
        apriTabella(ditta, QStringLiteral("DITTA"));
        apriTabella(fornitor, QStringLiteral("FORNITOR"));
        apriTabella(ordfor, QStringLiteral("ORDFOR"));
        apriTabella(condpag, QStringLiteral("CONDPAG"));
        apriTabella(desccom, QStringLiteral("DESCCOM"));
        aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}, {"DI_ANNOLAV", 2025}});
        // Terms 1: three bank transfers at 30, 60 and 90 days, equal parts.
        aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("BONIFICO 30/60/90")},
                           {"TIPO1", 5},
                           {"INTERVA1", 30},
                           {"TIPO2", 5},
                           {"INTERVA2", 60},
                           {"TIPO3", 5},
                           {"INTERVA3", 90}});
        // Terms 2: no instalment.
        aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("DA DEFINIRE")}});
        // The names are stored in mixed case and the statement is expected in capitals. Verdi has
        // the lower code but the later name, so an order by code and an order by name give
        // different rows.
        aggiungi(fornitor, {{"MMCC", 60}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Verdi srl")}});
        aggiungi(fornitor, {{"MMCC", 60}, {"SSSS", 2}, {"RAG_SOC", QStringLiteral("Bianchi spa")}});
        aggiungi(desccom, {{"COMMESSA", 12}, {"DESCRIZION", QStringLiteral("Capannone")}});
        // Appends one ORDFOR record under account 60. PAGAMENTO refers to CONDPAG by position, as
        // those records carry no code: 1 is the first appended above, 2 the second, and 9 finds
        // none. Adding terms in front of them would silently change the schedule of each order
        // below.
        auto ordine = [&](int n, QDate d, const char *stato, int ssss, int pagamento, double tgen, double tiva,
                          double acconto, const char *pagato, int commessa) {
            aggiungi(ordfor, {{"NUMERO", n},
                              {"DATA", d},
                              {"STATO", QString::fromLatin1(stato)},
                              {"MMCC", 60},
                              {"SSSS", ssss},
                              {"PAGAMENTO", pagamento},
                              {"TGEN", tgen},
                              {"TIVA", tiva},
                              {"ACCONTO", acconto},
                              {"PAGATO", QString::fromLatin1(pagato)},
                              {"COMMESSA", commessa}});
        };
        // 100,00 in three: 33,33 on 14.02, 33,33 on 16.03, 33,34 on 15.04.
        ordine(1, QDate(2025, 1, 15), "I", 1, 1, 100, 18.03, 0, "", 12);
        // Paid in full by its down payment: nothing due.
        ordine(2, QDate(2025, 2, 10), "I", 2, 1, 1000, 180.33, 1000, "S", 0);
        // The down payment not marked paid, terms of no record: one row.
        ordine(3, QDate(2025, 2, 20), "P", 2, 9, 1000, 180.33, 1000, "N", 0);
        // Received in full: only under "Chiusi" and "Tutti".
        ordine(4, QDate(2025, 3, 1), "E", 1, 1, 300, 54.1, 0, "", 0);
        // Terms without instalments: one row for the residual 50,00.
        ordine(5, QDate(2025, 3, 5), "I", 1, 2, 80, 14.43, 30, "s", 0);
        // From here on the form has read its defaults. A test that needs other orders must add
        // them before this point or set the selections itself.
        f = std::make_unique<TFM_SSORDFSCA>();
        f->show();
        pump();
    }
    // Looks the column up by field name, so the tests don't depend on the position of the columns.
    // The same index serves the row model, the footers and the column settings.
    int colonna(const char *nome) const { return f->Lista()->Colonna(QString::fromLatin1(nome)); }
    // The data rows in the statement's order.
    QString cella(int riga, const char *nome) const
    {
        // Takes the display text, so expected values are written as the user sees them: "1.000,00"
        // and "14.02.2025", not a number and a date.
        return f->Lista()->Righe().index(riga, colonna(nome)).data().toString();
    }
    QString piede(const char *nome) const { return f->Lista()->griglia->footerText(colonna(nome)).trimmed(); }
    void conferma()
    {
        // F10 on the print date runs the statement with the current selections. The pump lets
        // pending events finish before the caller asks for Risultato() or reads the grid.
        press(f->ME_DATAELAB, Qt::Key_F10);
        pump();
    }
    QString ultimo() const
    {
        // Gives an empty string when nothing was prompted, so it can be streamed into a failure
        // message without a check of its own.
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    QStringList gruppi() const
    {
        ui::GroupModel &g = f->Lista()->Gruppi();
        QStringList t;
        // Walks the top level only and keeps the rows of group level 0, so second-level groups,
        // which hang below these, don't appear in the result.
        for (int i = 0; i < g.rowCount(); ++i)
            if (g.groupLevel(g.index(i, 0)) == 0)
                t << g.groupText(g.index(i, 0));
        return t;
    }
};

} // namespace

// Runs the form with its defaults. Five rows are due: three for order 1, none for order 2, whose
// down payment covers it, and one each for orders 3 and 5. Order 4 has state "E" and stays out of
// the default state window.
TEST(Ssordfsca, RateDelleCondizioni)
{
    Ambiente_scadenze a;
    TFM_SSORDFSCA &f = *a.f;
    const QStringList difetti = ui::layoutFaults(&f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    // The proposed ranges are the first and last number and date in ORDFOR, here 1 to 5 and 15.01
    // to 05.03.
    EXPECT_EQ(f.AE_NUMEROINI->text(), QStringLiteral("1"));
    EXPECT_EQ(f.AE_NUMEROFIN->text(), QStringLiteral("5"));
    EXPECT_EQ(f.ME_DATAINI->date(), QDate(2025, 1, 15));
    EXPECT_EQ(f.ME_DATAFIN->date(), QDate(2025, 3, 5));
    a.conferma();
    // Stops the test when no statement was made, since the cells read below would mean nothing;
    // the last prompt tells why.
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    const auto &r = f.Lista()->Righe();
    ASSERT_EQ(r.rowCount(), 5);
    struct Atteso
    {
        const char *scadenza, *tipo, *importo, *numero, *gruppo, *mese;
    };
    // The rows follow the due date, not the order number, so order 1 appears in three separate
    // places. GRUPPO holds year and month as "202502", and MESE the same month in words for the
    // heading. The amounts come from TGEN less a paid down payment: order 5 gives 80 - 30 = 50,
    // with its "s" in lower case accepted, while order 3 keeps its whole 1000 because of the "N".
    const Atteso attesi[] = {{"14.02.2025", "Bonifico Banc.", "33,33", "1", "202502", "Febbraio 2025"},
                             {"20.02.2025", "Generico", "1.000,00", "3", "202502", "Febbraio 2025"},
                             {"05.03.2025", "Generico", "50,00", "5", "202503", "Marzo 2025"},
                             {"16.03.2025", "Bonifico Banc.", "33,33", "1", "202503", "Marzo 2025"},
                             {"15.04.2025", "Bonifico Banc.", "33,34", "1", "202504", "Aprile 2025"}};
    for (int i = 0; i < 5; ++i) {
        const Atteso &x = attesi[i];
        EXPECT_EQ(a.cella(i, "DATA_SCAD"), QString::fromLatin1(x.scadenza)) << i;
        EXPECT_EQ(a.cella(i, "CAUSALE").trimmed(), QString::fromLatin1(x.tipo)) << i;
        EXPECT_EQ(a.cella(i, "IMPORTO"), QString::fromLatin1(x.importo)) << i;
        EXPECT_EQ(a.cella(i, "NUM_DOC"), QString::fromLatin1(x.numero)) << i;
        EXPECT_EQ(a.cella(i, "GRUPPO").trimmed(), QString::fromLatin1(x.gruppo)) << i;
        EXPECT_EQ(a.cella(i, "MESE").trimmed(), QString::fromLatin1(x.mese)) << i;
    }
    EXPECT_EQ(a.cella(0, "DESCFOR").trimmed(), QStringLiteral("VERDI SRL"));
    // The supplier's grouping text joins name and both codes, which keeps two suppliers of the
    // same name apart.
    EXPECT_EQ(a.cella(0, "GRUFOR").trimmed(), QStringLiteral("VERDI SRL 60/1"));
    EXPECT_EQ(a.cella(0, "COMMESSA"), QStringLiteral("12"));
    // Order 3 has job 0, which is shown as an empty cell and not as "0".
    EXPECT_EQ(a.cella(1, "COMMESSA"), QString());
    // 33,33 + 1.000,00 + 50,00 + 33,33 + 33,34 = 1.150,00. The last instalment takes the odd cent,
    // so the three parts of order 1 add up to exactly 100,00.
    EXPECT_EQ(a.piede("IMPORTO"), QStringLiteral("1.150,00"));
    EXPECT_EQ(a.gruppi(), (QStringList{QStringLiteral("Febbraio 2025"), QStringLiteral("Marzo 2025"),
                                       QStringLiteral("Aprile 2025")}));
    // The default order has no supplier level, so the grouping text stays hidden and the plain
    // name column is shown.
    EXPECT_FALSE(r.columns().at(size_t(a.colonna("GRUFOR"))).visible);
    EXPECT_TRUE(r.columns().at(size_t(a.colonna("DESCFOR"))).visible);
    EXPECT_TRUE(f.TB_EXCEL->isVisible());
    EXPECT_FALSE(f.TB_CONF->isVisible());
}

// Reads the work table itself, after the form is gone, to see what is stored when an order names
// terms that don't exist. Order 3 has PAGAMENTO 9, and its row must carry 0 instead of that
// dangling code.
TEST(Ssordfsca, PagamentoNonTrovatoScrittoZero)
{
    Ambiente_scadenze a;
    a.f->AE_NUMEROINI->setText(QStringLiteral("3"));
    a.f->AE_NUMEROFIN->setText(QStringLiteral("3"));
    a.conferma();
    ASSERT_TRUE(a.f->Risultato()) << a.ultimo().toStdString();
    a.f.reset(); // lets the work table go
    pump();
    Tabella w(QStringLiteral("_SCADANA"));
    ASSERT_TRUE(Apri_tabella(w, false));
    // Both ends of the number range are 3, so exactly one row is expected; the checks below read
    // only the first record.
    ASSERT_EQ(w.RecCount(), 1u);
    w.GoTop();
    EXPECT_EQ(w.GetLong("PAGAMENTO"), 0);
    EXPECT_EQ(w.GetTrimString("CAUSALE"), QStringLiteral("Generico"));
    EXPECT_EQ(w.GetDouble("IMPORTO"), 1000.0);
    // With no terms there is no interval to add, so the due date is the order date itself.
    EXPECT_EQ(w.GetDate("DATA_SCAD"), QDate(2025, 2, 20));
    EXPECT_EQ(w.GetTrimString("GRUFOR"), QStringLiteral("BIANCHI SPA 60/2"));
}

// Runs each selection alone from a clean form and compares only the order numbers, which show both
// what was kept and how it was sorted. The checks after the loop use the grid as the last case
// left it, so "mese e fornitore" must remain the last entry.
TEST(Ssordfsca, SelezioniEOrdinamenti)
{
    Ambiente_scadenze a;
    TFM_SSORDFSCA &f = *a.f;
    struct Caso
    {
        const char *nome;
        std::function<void()> imposta;
        QStringList numeri; // NUM_DOC of the rows in order
    };
    const std::vector<Caso> casi{
        {"chiusi",
         [&] { f.CB_STATO->setCurrentIndex(3); },
         {QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("4")}},
        {"tutti con scadenza fino al 20.02",
         [&] {
             // State 4 lets in every order, yet order 4 is still missing: its first instalment
             // falls on 31.03, thirty days after 1 March. An end date without a start is accepted,
             // and the end day itself counts, as order 3 is due on 20.02.
             f.CB_STATO->setCurrentIndex(4);
             f.ME_DATASCAFIN->setDate(QDate(2025, 2, 20));
         },
         {QStringLiteral("1"), QStringLiteral("3")}},
        {"scadenze di marzo",
         [&] {
             // The window cuts single instalments, not whole orders: order 1 keeps only its 16.03
             // part. Order 4 also has a part due on 31.03, but the default state leaves it out.
             f.ME_DATASCAINI->setDate(QDate(2025, 3, 1));
             f.ME_DATASCAFIN->setDate(QDate(2025, 3, 31));
         },
         {QStringLiteral("5"), QStringLiteral("1")}},
        {"un fornitore",
         [&] {
             // Both codes together pick the supplier. Order 2 belongs to it too, but has nothing
             // left to pay, so only order 3 remains.
             f.AE_MMCC->setText(QStringLiteral("60"));
             f.AE_SSSS->setText(QStringLiteral("2"));
         },
         {QStringLiteral("3")}},
        {"solo il conto non basta",
         [&] { f.AE_MMCC->setText(QStringLiteral("60")); },
         {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("1")}},
        {"una commessa",
         [&] { f.AE_COMMESSA->setText(QStringLiteral("12")); },
         {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}},
        // Within February: Bianchi before Verdi by name.
        {"mese e fornitore",
         [&] { f.CB_ORDINAMENTO->setCurrentIndex(2); },
         {QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("1")}},
    };
    for (const Caso &c : casi) {
        // Clears the selections of the case before; without it the state or dates of one case
        // would narrow the next.
        f.Azzera_variabili();
        c.imposta();
        a.conferma();
        ASSERT_TRUE(f.Risultato()) << c.nome << ": " << a.ultimo().toStdString();
        QStringList numeri;
        for (int i = 0; i < f.Lista()->Righe().rowCount(); ++i)
            numeri << a.cella(i, "NUM_DOC");
        EXPECT_EQ(numeri, c.numeri) << c.nome << ": " << numeri.join(u',').toStdString();
    }
    // By supplier the grid's second level is the supplier text, which is
    // shown instead of the code and name columns.
    const auto &r = f.Lista()->Righe();
    EXPECT_TRUE(r.columns().at(size_t(a.colonna("GRUFOR"))).visible);
    EXPECT_FALSE(r.columns().at(size_t(a.colonna("MMCC"))).visible);
    ui::GroupModel &g = f.Lista()->Gruppi();
    const QModelIndex febbraio = g.index(0, 0);
    // The first month must have children before its first child is read below.
    ASSERT_GT(g.rowCount(febbraio), 0);
    // With a second grouping the children of a month are groups of level 1 and not data rows.
    EXPECT_EQ(g.groupLevel(g.index(0, 0, febbraio)), 1);
    EXPECT_TRUE(g.groupText(g.index(0, 0, febbraio)).contains(QStringLiteral("BIANCHI SPA 60/2")));
}

// Each case must end without a result, with the expected message and with the focus on a given
// field. A wrong range puts the focus on its start field, whichever end was changed; a valid
// selection that finds nothing goes back to the print date.
TEST(Ssordfsca, ControlliEVuoto)
{
    Ambiente_scadenze a;
    TFM_SSORDFSCA &f = *a.f;
    struct Caso
    {
        std::function<void()> imposta;
        const char *messaggio;
        QWidget *fuoco;
    };
    // The first start date, 1 April, lies after the proposed end of 5 March. In the number case
    // the end of 0 lies below the proposed start of 1.
    const Caso casi[] = {
        {[&] { f.ME_DATAINI->setDate(QDate(2025, 4, 1)); }, "ATTENZIONE ! Selezione date errata.", f.ME_DATAINI},
        // A start without an end is refused too.
        {[&] { f.ME_DATASCAINI->setDate(QDate(2025, 4, 1)); }, "ATTENZIONE ! Selezione date di scadenza errata.",
         f.ME_DATASCAINI},
        {[&] { f.AE_NUMEROFIN->setText(QStringLiteral("0")); }, "ATTENZIONE ! Selezione numeri errata.",
         f.AE_NUMEROINI},
        {[&] {
             // A well-formed window in which no instalment falls, as the latest one is due on
             // 15.04.2025. The case after it holds an apostrophe, which must be taken as plain
             // text and lead to the same "no data" message.
             f.ME_DATASCAINI->setDate(QDate(2026, 1, 1));
             f.ME_DATASCAFIN->setDate(QDate(2026, 1, 31));
         },
         "ATTENZIONE ! Dati inesistenti con le selezioni impostate.", f.ME_DATAELAB},
        {[&] { f.ED_SIGLA->setText(QStringLiteral("X'Y")); },
         "ATTENZIONE ! Dati inesistenti con le selezioni impostate.", f.ME_DATAELAB},
    };
    for (const Caso &c : casi) {
        f.Azzera_variabili();
        c.imposta();
        a.conferma();
        EXPECT_FALSE(f.Risultato());
        EXPECT_EQ(a.ultimo(), QString::fromLatin1(c.messaggio));
        EXPECT_EQ(QApplication::focusWidget(), c.fuoco) << c.messaggio;
    }
}

// Enter on the last field ("Tipo lista") goes back to the print date.
TEST(Ssordfsca, InvioSullUltimoCampoTornaAllaData)
{
    Ambiente_scadenze a;
    TFM_SSORDFSCA &f = *a.f;
    f.CB_SALTOPAGINA->setFocus();
    pump();
    // Makes sure the focus really starts on the last field, so that the final check shows a move.
    ASSERT_EQ(QApplication::focusWidget(), f.CB_SALTOPAGINA);
    press(f.CB_SALTOPAGINA, Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f.ME_DATAELAB);
}

// An unknown supplier opens the generic list "Fornitori" with its four
// columns; the choice fills both codes and the name.
TEST(Ssordfsca, ListaFornitori)
{
    Ambiente_scadenze a;
    TFM_SSORDFSCA &f = *a.f;
    QString titolo;
    QStringList colonne;
    // Stands in for the list window. It records the title and the columns it is asked to show,
    // then answers with the record number of the chosen supplier, or 0 when there is none.
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &l) {
        titolo = l.titolo;
        for (const Colonna_lista_generica &c : l.colonne)
            colonne << c.campo + QLatin1Char('/') + c.didascalia + QLatin1Char('/') + QString::number(c.larghezza);
        // Searches the table handed over by the caller, so supplier 60/2 must be reachable in it
        // as the form has prepared it.
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            if (t.GetInteger("MMCC") == 60 && t.GetInteger("SSSS") == 2)
                return int(t.RecNo());
        return 0;
    };
    enterField(f.AE_MMCC, QStringLiteral("60"));
    enterField(f.AE_SSSS, QStringLiteral("99"));
    // The hook refers to local variables of this test and must be cleared before they go out of
    // scope.
    Ganci_lib().liste.lista = nullptr;
    EXPECT_EQ(titolo, QStringLiteral("Fornitori"));
    EXPECT_EQ(colonne, (QStringList{"MMCC/MMCC/40", "SSSS/SSSS/40", "RAG_SOC/Fornitore/230", "LOCALITA/Località/150"}));
    // The choice replaces the 99 that was typed. The name beside it keeps its stored case, unlike
    // the capitals of the statement.
    EXPECT_EQ(f.AE_SSSS->text(), QStringLiteral("2"));
    EXPECT_EQ(f.LB_D_CLIENTE->text().trimmed(), QStringLiteral("Bianchi spa"));
}

// Prints three times with F9 and reads the text of each printout. The February total proves the
// subtotals: 33,33 of order 1 plus 1.000,00 of order 3 gives 1.033,33.
TEST(Ssordfsca, Stampa)
{
    Ambiente_scadenze a;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    TFM_SSORDFSCA &f = *a.f;
    f.CB_ORDINAMENTO->setCurrentIndex(1);
    press(f.ME_DATAELAB, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = stampe.testi.at(0);
    for (const char *atteso : {"ORDINI FORNITORI - ANALISI SCADENZE", "per Mese + Commessa + Scadenza", "Febbraio 2025",
                               "Totale Commessa", "Totale periodo", "1.033,33", "Aprile 2025", "33,34",
                               "Totale generale", "1.150,00", "Stato : Inseriti e Parz. evasi"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
    // The job on the detail line, not in a heading of its own.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("14\\.02\\.2025 +12 ")))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Commessa 12")));
    // By supplier: the supplier on the first line of its group only (March:
    // orders 5 and 1 of VERDI).
    f.CB_ORDINAMENTO->setCurrentIndex(2);
    press(f.ME_DATAELAB, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe.testi.size(), 2) << a.ultimo().toStdString();
    // Cuts out the March block: all that follows the first "Marzo 2025", up to the next "Totale
    // periodo". Verdi appears in other months too, so a count over the whole text would prove
    // nothing.
    const QString marzo =
        stampe.testi.at(1).section(QStringLiteral("Marzo 2025"), 1).section(QStringLiteral("Totale periodo"), 0, 0);
    EXPECT_EQ(marzo.count(QStringLiteral("VERDI SRL")), 1) << stampe.testi.at(1).toStdString();
    // The second March row must be inside the block; otherwise a single supplier name would be no
    // proof that the repeat is suppressed.
    EXPECT_TRUE(marzo.contains(QStringLiteral("16.03.2025"))) << marzo.toStdString();
    // Drops the supplier printout so that the next one is again at index 1 and the size check
    // expects 2.
    stampe.testi.removeLast();
    f.CB_ORDINAMENTO->setCurrentIndex(1);
    // A page per period, without the closing total.
    f.CB_SALTOPAGINA->setCurrentIndex(1);
    press(f.ME_DATAELAB, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe.testi.size(), 2);
    EXPECT_FALSE(stampe.testi.at(1).contains(QStringLiteral("Totale generale")));
    EXPECT_TRUE(stampe.testi.at(1).contains(QStringLiteral("Pagina 1 di 1")));
}

// The designer opens beside the form, which keeps its selections.
TEST(Ssordfsca, IlDisegnatoreRestaAperto)
{
    Ambiente_scadenze a;
    Modelli_prova modelli({QStringLiteral("Ordini Fornitori - Analisi scadenze.RTM")});
    ASSERT_TRUE(modelli.copiati);
    TFM_SSORDFSCA &f = *a.f;
    EXPECT_TRUE(Disegnatore_aperto_senza_azzerare(f.Image4, f.Report(), f.ED_SIGLA));
}

// The layout exists twice, as the shipped model and inside the program. Both are parsed and
// compared as templates, so a change to one must be made to the other as well. No form is needed,
// since the built-in one comes from a static method.
TEST(Ssordfsca, IlModelloEIlLayoutInterno)
{
    QFile file(QStringLiteral(VORN_SOURCE_DIR "/models/Ordini Fornitori - Analisi scadenze.RTM"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    report::ReportTemplate spedito, interno;
    QString errore;
    ASSERT_TRUE(report::fromXml(file.readAll(), spedito, &errore)) << errore.toStdString();
    ASSERT_TRUE(report::fromXml(TFM_SSORDFSCA::Layout_interno(), interno, &errore)) << errore.toStdString();
    EXPECT_TRUE(spedito == interno);
}

// " Esporta in Excel" by month and supplier: the month rows (the form's
// own text) all in bold, the supplier rows with their caption plain and
// the value in bold; the .xls keeps the texts and the bold of the cells.
TEST(Ssordfsca, EsportazioneExcelDelleRigheDiGruppo)
{
    Ambiente_scadenze a;
    TFM_SSORDFSCA &f = *a.f;
    f.CB_ORDINAMENTO->setCurrentIndex(2);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    QTemporaryDir cartella;
    for (const char *nome : {"scadenze.xlsx", "scadenze.xls"}) {
        const QStringList righe =
            Gruppi_esportati(a.servizi, QDir(cartella.path()).filePath(nome), [&] { windowClick(f.TB_EXCEL); });
        // The letter is the column of the cell and the asterisks enclose its bold part. February
        // lists Bianchi before Verdi, and Verdi returns under each month in which it has an
        // instalment.
        QStringList attese{"A:*Febbraio 2025*",
                           "B:Fornitore :* BIANCHI SPA 60/2*",
                           "B:Fornitore :* VERDI SRL 60/1*",
                           "A:*Marzo 2025*",
                           "B:Fornitore :* VERDI SRL 60/1*",
                           "A:*Aprile 2025*",
                           "B:Fornitore :* VERDI SRL 60/1*"};
        // "B:Fornitore :* VERDI SRL 60/1*" becomes "B:Fornitore : VERDI SRL 60/1" by dropping both
        // asterisks. The month rows keep theirs: no space follows their first asterisk, and
        // "2025*" has no slash before its digit.
        if (QByteArray(nome).endsWith(".xls")) // no runs in the 97-2003 writer
            attese.replaceInStrings(QStringLiteral(":* "), QStringLiteral(": "))
                .replaceInStrings(QRegularExpression(QStringLiteral("(/\\d)\\*$")), QStringLiteral("\\1"));
        EXPECT_EQ(righe, attese) << nome << "\n" << righe.join(u'\n').toStdString();
    }
}
