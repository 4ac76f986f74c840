// The order lines by customer and by supplier on the real widgets: the
// values after the header discounts, delivered values, cost, revenue and
// markups of the work table, lines without value, the residual-only
// question, the delivery range, the groups of the grid, the arrival mark,
// the print in detail and as a summary, the suppliers' twin.

#include "reports/ordini/u_ssordcxcli.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_partner.h"

#include "lib/archivi/archivi.h"
#include "lib/ganci.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "platform/report/report_model.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/scripted_services.h"
#include "support/disegnatore_prova.h"
#include "support/esporta_prova.h"
#include "support/ganci_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Fills a small archive in code and opens one of the two order forms on it, customers or suppliers
// by the template argument. Form must offer Partner(), Righe() and Lista(). The form is declared
// after the work area and the scripted services, so it is destroyed before them.
template <class Form> struct Ambiente_partner
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    std::unique_ptr<Form> f;
    // Record number of the first line of order 1, kept so that a test can go back to that record
    // in ORDMOVC and see what the form wrote there.
    uint32_t riga_uno = 0;

    // The figures here are the base of the totals, markups and printed texts expected further
    // down. Changing an amount, a discount or a date means working those out again.
    Ambiente_partner()
    {
        Tabella ditta, clienti, fornitor, ordcli, ordmovc, ordfor, ordmovf, articoli, artvar;
        apriTabella(ditta, QStringLiteral("DITTA"));
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        apriTabella(fornitor, QStringLiteral("FORNITOR"));
        apriTabella(ordcli, QStringLiteral("ORDCLI"));
        apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
        apriTabella(ordfor, QStringLiteral("ORDFOR"));
        apriTabella(ordmovf, QStringLiteral("ORDMOVF"));
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        apriTabella(artvar, QStringLiteral("ARTVAR"));
        aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}, {"DI_ANNOLAV", 2025}});
        aggiungi(
            clienti,
            {{"MMCC", 40}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Rossi srl")}, {"STATUS", QStringLiteral("AA")}});
        aggiungi(clienti, {{"MMCC", 40}, {"SSSS", 2}, {"RAG_SOC", QStringLiteral("Bianchi spa")}});
        aggiungi(fornitor, {{"MMCC", 60}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Verdi srl")}});
        // The one article with a cost. BRT1, SM1 and ART2 have no record here, so their lines test
        // the case without cost.
        aggiungi(
            articoli,
            {{"CODICE", QStringLiteral("ART1")}, {"DESC", QStringLiteral("Vite")}, {"COS_MED_PO", 30}, {"PREMIO", 5}});
        // Pairs with the "V" line of order 1: that line carries an amount of 10, yet the run must
        // show it as 0.00.
        aggiungi(artvar, {{"CODICE", QStringLiteral("SPESE")}, {"TIPOCODICE", 1}});
        auto ordine = [&](int n, QDate d, int ssss, const char *stato, double sconto1, QDate consegna) {
            Valori v{{"NUMERO", n},
                     {"DATA", d},
                     {"MMCC", 40},
                     {"SSSS", ssss},
                     {"STATO", QString::fromLatin1(stato)},
                     {"SCONTO1", sconto1},
                     {"SIGLA_ORD", QStringLiteral("TEL")}};
            // Without a valid date the field is left out of the record altogether. Order 3 relies
            // on this to be the order with no delivery date.
            if (consegna.isValid())
                v.emplace_back("DATACON", consegna);
            aggiungi(ordcli, v);
        };
        // The line's customer is fixed at 40/1, also for order 2, whose header says 40/2. The
        // tests expect ART2 under 40/2, so the customer of a row has to come from the order's
        // header.
        auto riga = [&](int n, QDate d, int det, const char *tipo, const char *codice, const char *um, double qo,
                        double qc, double importo, double provv, const char *arrivato = "") {
            aggiungi(ordmovc, {{"NUMERO", n},
                               {"DATA", d},
                               {"DETTAGLIO", det},
                               {"TIPO", QString::fromLatin1(tipo)},
                               {"ARTICOLO", QString::fromLatin1(codice)},
                               {"DESC", QString::fromLatin1(codice)},
                               {"UM", QString::fromLatin1(um)},
                               {"QTAORD", qo},
                               {"QTACONS", qc},
                               {"IMPORTO", importo},
                               {"PROVV", provv},
                               {"ARRIVATO", QString::fromLatin1(arrivato)},
                               {"MMCC", 40},
                               {"SSSS", 1}});
            // Read straight after the append, while the table still stands on the new record.
            return ordmovc.RecNo();
        };
        const QDate d1(2025, 3, 10), d2(2025, 3, 12), d3(2025, 4, 1);
        // Partially delivered order with a 2.5 % header discount. Its five lines cover half
        // delivered, fully delivered, expense, goods discount and zero ordered.
        ordine(1, d1, 1, "P", 2.5, QDate(2025, 3, 20));
        riga_uno = riga(1, d1, 1, "A", "ART1", "PZ", 2, 1, 100, 10);
        riga(1, d1, 2, "A", "BRT1", "PZ", 1, 1, 50, 0); // delivered in full
        riga(1, d1, 3, "V", "SPESE", "", 1, 0, 10, 0);  // an expense code: no value
        riga(1, d1, 4, "A", "SM1", "SM", 1, 0, 20, 0);  // goods discount
        riga(1, d1, 5, "A", "ART1", "PZ", 0, 0, 99, 0); // nothing ordered
        ordine(2, d2, 2, "I", 0, QDate(2025, 3, 14));
        riga(2, d2, 1, "A", "ART2", "PZ", 3, 0, 90, 0);
        ordine(3, d3, 1, "E", 0, QDate());
        // Stored with the arrival mark "S" although it is delivered in full, so that the run can
        // be seen to blank the mark in its rows.
        riga(3, d3, 1, "A", "ART1", "PZ", 1, 1, 40, 0, "S");
        // A supplier order with its payment discount; one line outside the delivery range.
        aggiungi(ordfor, {{"NUMERO", 1},
                          {"DATA", d1},
                          {"MMCC", 60},
                          {"SSSS", 1},
                          {"STATO", QStringLiteral("I")},
                          {"SCONTOPAG", 2.5}});
        // Both lines are worth 200 for 4 pieces. The first has 2 received and is due on 15 March,
        // the second has none received and is due on 1 May. The date sits on the line and not on
        // the header, which is where the customers' orders have it.
        for (auto [det, consegna] : {std::pair{1, QDate(2025, 3, 15)}, {2, QDate(2025, 5, 1)}})
            aggiungi(ordmovf, {{"NUMERO", 1},
                               {"DATA", d1},
                               {"DETTAGLIO", det},
                               {"TIPO", QStringLiteral("A")},
                               {"ARTICOLO", QStringLiteral("ART1")},
                               {"UM", QStringLiteral("PZ")},
                               {"QTAORD", 4},
                               {"QTACONS", det == 1 ? 2 : 0},
                               {"IMPORTO", 200},
                               {"CONSEGNA", consegna},
                               {"MMCC", 60},
                               {"SSSS", 1}});
        // Created last, so the form opens on tables that already hold their data.
        f = std::make_unique<Form>();
        f->show();
        pump();
    }
    // Runs the list as a user would, with F10 pressed on the ordering box. Whether it found
    // anything is then told by Risultato(), and the reason by ultimo().
    void conferma()
    {
        press(f->Partner().CB_TIPOORD, Qt::Key_F10);
        pump();
    }
    // Text of the latest prompt, mostly streamed into failure messages so that a run that stops
    // shows the form's own warning. The empty case is handled apart because last() needs a
    // non-empty list.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // The run's rows as "code:value/delivered".
    QStringList righe() const
    {
        // The row set is read through its cursor, so go() is needed before the getters and the
        // const has to be cast away. The cursor is left on the last row: a caller that reads
        // fields afterwards must call go() first.
        const SqlRowSet &r = f->Righe();
        QStringList t;
        for (int i = 0; i < r.recordCount(); ++i) {
            const_cast<SqlRowSet &>(r).go(i);
            t << r.getString("ARTICOLO").trimmed() + QLatin1Char(':') +
                     QString::number(r.getDouble("IMPORTO"), 'f', 2) + QLatin1Char('/') +
                     QString::number(r.getDouble("IMPORTOCON"), 'f', 2);
        }
        return t;
    }
    // Footer total of a column as displayed, hence with a decimal comma, while righe() formats the
    // raw numbers with a point. The field must be a column of the grid, as Colonna() gives a
    // negative index for one it lacks.
    QString piede(const char *campo) const
    {
        return f->Lista()->griglia->footerText(f->Lista()->Colonna(QString::fromLatin1(campo))).trimmed();
    }
};

} // namespace

// Follows one run from the work table to the footers, the groups and the cells, then changes the
// arrival mark. The later steps use the rows and indexes found by the earlier ones, so their order
// matters.
TEST(Ssordcxcli, ValoriCostiERicarichi)
{
    Ambiente_partner<TFM_SSORDCXCLI> a;
    TFM_SSORDCXCLI &f = *a.f;
    const QStringList difetti = ui::layoutFaults(&f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    EXPECT_EQ(f.Partner().AE_DAMMCC->text(), QStringLiteral("40"));
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // 100,00 less 2,50 %: 97,50, half delivered 48,75; the line ordered 0
    // is left out, the expense code and the goods discount have no value.
    EXPECT_EQ(a.righe(), (QStringList{QStringLiteral("ART1:97.50/48.75"), QStringLiteral("BRT1:48.75/48.75"),
                                      QStringLiteral("SM1:0.00/0.00"), QStringLiteral("SPESE:0.00/0.00"),
                                      QStringLiteral("ART1:40.00/40.00"), QStringLiteral("ART2:90.00/0.00")}));
    // Ordered: 97.50 + 48.75 + 40 + 90 = 276.25. Delivered: 48.75 + 48.75 + 40 = 137.50. The
    // expense and the goods discount add nothing.
    EXPECT_EQ(a.piede("IMPORTO"), QStringLiteral("276,25"));
    EXPECT_EQ(a.piede("IMPORTOCON"), QStringLiteral("137,50"));
    // Cost 2 x 30; revenue less 10 % commission 87,75, less 5 % premium 83,36.
    SqlRowSet &r = const_cast<SqlRowSet &>(f.Righe());
    r.go(0);
    EXPECT_DOUBLE_EQ(r.getDouble("COSTO"), 60);
    EXPECT_DOUBLE_EQ(r.getDouble("RICAVO"), 87.75);
    EXPECT_DOUBLE_EQ(r.getDouble("RICAVOPRE"), 83.36);
    // Markup on cost: (87.75 - 60) / 60 = 46.25 %.
    EXPECT_DOUBLE_EQ(r.getDouble("RICARICO"), 46.25);
    // Computed from the revenue already rounded to cents: (83.36 - 60) / 60 = 38.93 %. The
    // unrounded 83.3625 would give 38.94, so moving the rounding breaks this check.
    EXPECT_DOUBLE_EQ(r.getDouble("RICARICOPR"), 38.93);
    EXPECT_EQ(r.getString("STATUS").trimmed(), QStringLiteral("AA"));
    // The closed order's line loses its arrival mark (nothing left to arrive).
    r.go(4);
    EXPECT_EQ(r.getString("ARRIVATO").trimmed(), QString());
    // No commission on this line: 40 less the 5 % premium is 38.
    EXPECT_DOUBLE_EQ(r.getDouble("RICAVOPRE"), 38);
    // Groups: the customer with its code, the order with its date.
    ui::GroupModel &g = f.Lista()->Gruppi();
    // The groups do not follow the row set: there the lines of 40/1 come first, while in the grid
    // Bianchi stands before Rossi. A group's position therefore says nothing about a row's number.
    const QModelIndex bianchi = g.index(0, 0), rossi = g.index(1, 0);
    EXPECT_EQ(g.groupText(bianchi), QStringLiteral("BIANCHI SPA - 40/2"));
    EXPECT_EQ(g.groupText(rossi), QStringLiteral("ROSSI SRL - 40/1"));
    EXPECT_EQ(g.groupText(g.index(0, 0, rossi)), QStringLiteral("1 del 10.03.2025"));
    // On screen each group row names its group in full, though the grouped
    // columns are hidden, and each level has its colour.
    {
        ui::DataGrid *griglia = f.Lista()->griglia;
        // The groups are opened first so that the order rows, which lie under a customer, have a
        // place on screen to measure.
        griglia->expandAll();
        pump();
        QFont grassetto = griglia->font();
        // Measured in bold, the wider face, so that a rectangle just enough for the plain font
        // does not pass.
        grassetto.setBold(true);
        for (const QModelIndex &gr : {bianchi, rossi, g.index(0, 0, rossi)}) {
            const QRect r = griglia->groupTextRect(gr);
            EXPECT_GE(r.width(), QFontMetrics(grassetto).horizontalAdvance(g.groupText(gr)))
                << g.groupText(gr).toStdString();
        }
        // The colour is asked of the amount column and not of the first one, to prove that it
        // covers the group row beyond its text.
        const int importo_col = f.Lista()->Colonna(QStringLiteral("IMPORTO"));
        EXPECT_EQ(g.index(rossi.row(), importo_col).data(Qt::BackgroundRole).value<QColor>(), ui::groupLevelColor(0));
        EXPECT_EQ(g.index(0, importo_col, rossi).data(Qt::BackgroundRole).value<QColor>(), ui::groupLevelColor(1));
    }
    // The goods discount's text in the value columns.
    const QModelIndex ordine1 = g.index(0, 0, rossi);
    const int importo = f.Lista()->Colonna(QStringLiteral("IMPORTO"));
    // Row 2 under the order is SM1: the lines go by article code (ART1, BRT1, SM1, SPESE) and not
    // by their DETTAGLIO, which is 4 for this one. The stored value is 0, and the cell shows the
    // words in its place.
    EXPECT_EQ(g.index(2, importo, ordine1).data().toString(), QStringLiteral("Sconto merce"));
    EXPECT_EQ(g.index(0, importo, ordine1).data().toString(), QStringLiteral("97,50"));

    // The arrival mark of the first line: asked, written, shown.
    a.servizi.prompts.answers = {Si};
    f.Cambia_arrivato(g.index(0, f.Lista()->Colonna(QStringLiteral("ARRIVATO")), ordine1));
    pump();
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE !\n\nSi vuole attivare la voce ARRIVATO ?"));
    {
        // The record is read through a table opened afresh, so the check covers what was stored
        // and not just what the form holds.
        Tabella righe;
        apriTabella(righe, QStringLiteral("ORDMOVC"));
        righe.Go(a.riga_uno);
        EXPECT_EQ(righe.GetTrimString("ARRIVATO"), QStringLiteral("S"));
    }
    // Uses ordine1 again, a plain model index taken before the change. The update must therefore
    // leave the group structure in place: a model reset would make the index invalid.
    EXPECT_EQ(g.index(0, f.Lista()->Colonna(QStringLiteral("ARRIVATO")), ordine1).data().toString(),
              QStringLiteral("S"));
    EXPECT_FALSE(f.TB_PRINT->isVisible());
    // A line delivered in full is never asked about.
    const size_t chieste = a.servizi.prompts.calls.size();
    // Row 1 is BRT1, with 1 ordered and 1 delivered.
    f.Cambia_arrivato(g.index(1, f.Lista()->Colonna(QStringLiteral("ARRIVATO")), ordine1));
    EXPECT_EQ(a.servizi.prompts.calls.size(), chieste);
}

// Runs one selection at a time on the same form and compares the article codes in row order, so
// both the filter and the sorting are checked.
TEST(Ssordcxcli, SelezioniDelleRighe)
{
    Ambiente_partner<TFM_SSORDCXCLI> a;
    TFM_SSORDCXCLI &f = *a.f;
    // One selection: how to set it on a cleared form, how to answer the question if it comes, and
    // the codes that must remain.
    struct Caso
    {
        const char *nome;
        std::function<void()> imposta;
        int risposta; // to the residual question (0: not asked)
        QStringList codici;
    };
    // Orders 1, 2 and 3 are due on 20 March, 14 March and no date. From 15 March on, just order 1
    // remains: order 3 drops out for want of a date. Up to 14 March order 1 drops out and order 3
    // stays, giving ART1 and ART2. In the residual case BRT1 is missing because its one piece is
    // delivered.
    const std::vector<Caso> casi{
        {"solo residui dei parzialmente evasi",
         [&] { f.CB_STATO->setCurrentIndex(2); },
         Si,
         {QStringLiteral("ART1"), QStringLiteral("SM1"), QStringLiteral("SPESE")}},
        {"parzialmente evasi, tutte le righe",
         [&] { f.CB_STATO->setCurrentIndex(2); },
         ui::IDNO,
         {QStringLiteral("ART1"), QStringLiteral("BRT1"), QStringLiteral("SM1"), QStringLiteral("SPESE")}},
        // Orders without a delivery date go with a start date.
        {"consegna dal 15.03",
         [&] { f.ME_DATACONINI->setDate(QDate(2025, 3, 15)); },
         0,
         {QStringLiteral("ART1"), QStringLiteral("BRT1"), QStringLiteral("SM1"), QStringLiteral("SPESE")}},
        {"consegna fino al 14.03",
         [&] { f.ME_DATACONFIN->setDate(QDate(2025, 3, 14)); },
         0,
         {QStringLiteral("ART1"), QStringLiteral("ART2")}},
        {"per ragione sociale",
         [&] {
             // The ordering handler is called explicitly after the index is set, so the form has
             // taken up the name order before the run. Bianchi's ART2 then precedes Rossi's lines.
             f.Partner().CB_TIPOORD->setCurrentIndex(1);
             f.Partner().CB_TIPOORDChange();
         },
         0,
         {QStringLiteral("ART2"), QStringLiteral("ART1"), QStringLiteral("BRT1"), QStringLiteral("SM1"),
          QStringLiteral("SPESE"), QStringLiteral("ART1")}},
        {"uno status",
         [&] { f.findChild<QLineEdit *>(QStringLiteral("ED_STATUS"))->setText(QStringLiteral("AA")); },
         0,
         {QStringLiteral("ART1"), QStringLiteral("BRT1"), QStringLiteral("SM1"), QStringLiteral("SPESE"),
          QStringLiteral("ART1")}},
        {"evasi", [&] { f.CB_STATO->setCurrentIndex(4); }, 0, {QStringLiteral("ART1")}},
    };
    for (const Caso &c : casi) {
        // Clears what the previous case set. Without it the filters would add up and a case would
        // depend on its place in the list.
        f.Azzera_variabili();
        c.imposta();
        // Taken before the run, so that the comparison below tells whether this case raised a
        // prompt. One must come exactly when an answer is foreseen.
        const size_t prima = a.servizi.prompts.calls.size();
        if (c.risposta)
            a.servizi.prompts.answers = {c.risposta};
        a.conferma();
        ASSERT_TRUE(f.Risultato()) << c.nome << ": " << a.ultimo().toStdString();
        EXPECT_EQ(a.servizi.prompts.calls.size() > prima, c.risposta != 0) << c.nome;
        QStringList codici;
        for (const QString &r : a.righe())
            codici << r.section(u':', 0, 0);
        // The lists are compared whole: a code that is missing, repeated or out of place fails the
        // case. ART1 legitimately appears twice where orders 1 and 3 are both in.
        EXPECT_EQ(codici, c.codici) << c.nome << ": " << codici.join(u',').toStdString();
    }
    // No order in the selection.
    f.Azzera_variabili();
    // All the customers' orders carry the series "TEL", so this one matches none and the run must
    // end with the warning and no result.
    f.ED_SIGLA->setText(QStringLiteral("WEB"));
    a.conferma();
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Ordini inesistenti con le selezioni impostate."));
}

// Three prints from one form: continuous detail, summary, then detail with a page per customer.
// The texts pile up in stampe.testi, so each print is read at its own position, after the count
// has been checked.
TEST(Ssordcxcli, StampaDettaglioERiepilogo)
{
    Ambiente_partner<TFM_SSORDCXCLI> a;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    TFM_SSORDCXCLI &f = *a.f;
    f.CB_TIPOLISTA->setCurrentIndex(1);
    // F9 prints with no F10 before it: the key must run the selection itself.
    press(f.Partner().CB_TIPOORD, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    // Rossi's markup over his sums: revenue 87,75 + 48,75 + 40 (a line
    // without cost counts) against the cost 60 + 30: (176,50 - 90) / 90 =
    // 96,11 %.
    for (const char *atteso :
         {"ORDINI CLIENTI", "per codice", "Ordine 1/TEL del 10.03.2025", "Stato : Parzialmente Evaso", "Sconto merce",
          "97,50", "Totale Ordine", "Totale Cliente", "96,11", "Totale Generale", "276,25", "137,50"})
        EXPECT_TRUE(stampe.testi.at(0).contains(QString::fromUtf8(atteso))) << atteso << "\n"
                                                                            << stampe.testi.at(0).toStdString();
    // One row per order.
    f.CB_RIEPILOGA->setCurrentIndex(1);
    press(f.Partner().CB_TIPOORD, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe.testi.size(), 2) << a.ultimo().toStdString();
    // 146.25 is order 1 in a single row: 97.50 + 48.75, with the expense and the goods discount at
    // zero.
    for (const char *atteso : {"CLIENTE", "Parz.Evaso", "146,25", "Totale Cliente", "Totale Generale", "276,25"})
        EXPECT_TRUE(stampe.testi.at(1).contains(QString::fromUtf8(atteso))) << atteso << "\n"
                                                                            << stampe.testi.at(1).toStdString();
    // A page per customer, without the closing total.
    f.CB_RIEPILOGA->setCurrentIndex(0);
    f.CB_TIPOLISTA->setCurrentIndex(0);
    press(f.Partner().CB_TIPOORD, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe.testi.size(), 3);
    EXPECT_FALSE(stampe.testi.at(2).contains(QStringLiteral("Totale Generale")));
    EXPECT_TRUE(stampe.testi.at(2).contains(QStringLiteral("Cliente : 40-1 ROSSI SRL")))
        << stampe.testi.at(2).toStdString();
}

TEST(Ssordcxcli, FornitoriConLoScontoPagamento)
{
    Ambiente_partner<TFM_SSORDFXFOR> a;
    TFM_SSORDFXFOR &f = *a.f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Ordini Fornitori - per Fornitori"));
    EXPECT_EQ(f.findChild<QLineEdit *>(QStringLiteral("AE_COD_AGE")), nullptr);
    // The member exists for suppliers too but is null, so code that serves both forms must test it
    // before use.
    EXPECT_EQ(f.CB_COSTO, nullptr);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // 200,00 less the payment discount 2,50 % alone: 195,00; half received 97,50.
    EXPECT_EQ(a.righe(), (QStringList{QStringLiteral("ART1:195.00/97.50"), QStringLiteral("ART1:195.00/0.00")}));
    // The line's own delivery date: the one of May is outside.
    f.Azzera_variabili();
    // The cleared form takes a new end date. The order itself still qualifies through its line of
    // 15 March, and just the line of 1 May goes.
    f.ME_DATACONFIN->setDate(QDate(2025, 3, 31));
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.righe(), QStringList{QStringLiteral("ART1:195.00/97.50")});

    // No arrived mark nor its keys, no frame column.
    for (const char *campo : {"ARRIVATO", "TELAIO", "PUNTA", "PUNTADET", "TIPO"})
        EXPECT_LT(f.Lista()->Colonna(QString::fromLatin1(campo)), 0) << campo;

    // After a print the groups stay as the user left them.
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    ui::DataGrid *griglia = f.Lista()->griglia;
    f.TB_RAGGRUPPA->click();
    pump();
    const QModelIndex primo = griglia->model()->index(0, 0);
    // Makes sure the button really closed the groups. If they were still open, the check after the
    // print would prove nothing.
    ASSERT_FALSE(griglia->isExpanded(primo));
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    // The index is asked for again instead of reusing primo, which would not be valid if the print
    // had reset the model.
    EXPECT_FALSE(griglia->isExpanded(griglia->model()->index(0, 0)));
    // The detail's headings and the line's whole delivery date.
    const QStringList parole = stampe.testi.at(0).simplified().split(u' ');
    for (const char *parola : {"Um", "Data", "conseg.", "15.03.2025"})
        EXPECT_TRUE(parole.contains(QString::fromLatin1(parola))) << parola << " " << stampe.testi.at(0).toStdString();
}

// The row arithmetic called directly, without form or tables, for the limits that the sample
// orders do not reach.
TEST(Ssordcxcli, ValoriRiga)
{
    // A line without cost keeps its revenue and no markup; no value, no revenue.
    const Valori_riga_partner senza_costo = Valori_riga_ordine(90, 3, 0, 0, 0, 0, false);
    EXPECT_DOUBLE_EQ(senza_costo.ricavo, 90);
    // With a cost of zero there is nothing to divide by, so the markup is set to 0.
    EXPECT_DOUBLE_EQ(senza_costo.ricarico, 0);
    const Valori_riga_partner varia = Valori_riga_ordine(10, 1, 0, 0, 10, 0, true);
    EXPECT_DOUBLE_EQ(varia.ricavo, 0);
    // Delivered above the ordered quantity: above the ordered value.
    EXPECT_DOUBLE_EQ(Valori_riga_ordine(100, 2, 3, 0, 0, 0, false).consegnato, 150);
}

// The designer opens beside the form (on the detail template) and the form
// is cleared.
// A template of the detail reads "Tipo lista" from the rows' Tag and the
// cost basis from the article pipeline's Tag.
TEST(Ssordcxcli, ITagDelDettaglio)
{
    Ambiente_partner<TFM_SSORDCXCLI> a;
    Modelli_prova modelli;
    // The file bears the name of the customers' detail template, so the print uses this one-line
    // layout and its text shows the two tags.
    QFile modello(modelli.file(QStringLiteral("Ordini Clienti - per Cliente.RTM")));
    ASSERT_TRUE(modello.open(QIODevice::WriteOnly));
    modello.write(QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<report version=\"1\" title=\"Tag\" pipeline=\"PP_STAMPA\">\n"
        " <page width=\"210\" height=\"297\" orientation=\"portrait\" left=\"10\" top=\"10\" right=\"10\" "
        "bottom=\"10\"/>\n"
        " <band kind=\"summary\" height=\"6\">\n"
        "  <field name=\"DB_TAG\" x=\"0\" y=\"0\" w=\"100\" h=\"5\" expression=\"&quot;TAG &quot; + "
        "STR(PP_STAMPA.TAG, 1) + &quot;/&quot; + STR(PP_ARTICOLI.TAG, 1)\"/>\n"
        " </band>\n"
        "</report>\n"));
    // Closed before printing so that the whole text is on disk when the form reads it.
    modello.close();
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    TFM_SSORDCXCLI &f = *a.f;
    // The two indexes differ on purpose: the text must read 1/2, and tags taken from the wrong
    // pipeline would not give it.
    f.CB_TIPOLISTA->setCurrentIndex(1);
    f.CB_COSTO->setCurrentIndex(2);
    press(f.Partner().CB_TIPOORD, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    EXPECT_TRUE(stampe.testi.at(0).contains(QStringLiteral("TAG 1/2"))) << stampe.testi.at(0).toStdString();
}

TEST(Ssordcxcli, IlDisegnatoreRestaAperto)
{
    Ambiente_partner<TFM_SSORDCXCLI> a;
    Modelli_prova modelli({QStringLiteral("Ordini Clienti - per Cliente.RTM")});
    ASSERT_TRUE(modelli.copiati);
    TFM_SSORDCXCLI &f = *a.f;
    // A marker: finding it empty after the click shows that the selections were cleared. The form
    // by article does the opposite and keeps them.
    f.ED_SIGLA->setText(QStringLiteral("AB"));
    const Disegnatore_cliccato d = Clicca_disegnatore(f.Image4, f.Report());
    EXPECT_FALSE(d.modale);
    ASSERT_NE(d.aperto, nullptr);
    EXPECT_TRUE(f.ED_SIGLA->text().isEmpty());
    // The designer is not modal and would stay open, so it is closed while the form is still
    // alive.
    d.aperto->close();
    pump();
}

// The designer opens on the template of the list kind chosen now, after a
// run of the other kind too.
TEST(Ssordcxcli, IlDisegnatoreSulModelloDellaLista)
{
    Ambiente_partner<TFM_SSORDFXFOR> a;
    Modelli_prova modelli({QStringLiteral("Ordini Fornitori - per Fornitore.RTM"),
                           QStringLiteral("Ordini Fornitori - per Fornitore Riepilogativa.RTM")});
    ASSERT_TRUE(modelli.copiati);
    TFM_SSORDFXFOR &f = *a.f;
    // A run in the default detail mode comes first, so that the choice of template cannot rest on
    // what the last run used.
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    f.Azzera_variabili();
    // Summary, detail, summary: the change is tried in both directions.
    const std::pair<int, const char *> casi[] = {{1, "Ordini Fornitori - per Fornitore Riepilogativa.RTM"},
                                                 {0, "Ordini Fornitori - per Fornitore.RTM"},
                                                 {1, "Ordini Fornitori - per Fornitore Riepilogativa.RTM"}};
    for (const auto &[riepiloga, nome] : casi) {
        f.CB_RIEPILOGA->setCurrentIndex(riepiloga);
        const Disegnatore_cliccato d = Clicca_disegnatore(f.Image4, f.Report());
        ASSERT_NE(d.aperto, nullptr) << nome;
        // Just the file name is compared, as the folder depends on where the test models are
        // placed.
        EXPECT_EQ(QFileInfo(f.Report().templateFileName).fileName().toStdString(), nome);
        d.aperto->close();
        pump();
    }
}

// Ties each shipped template to the layout built into the code: whoever changes one must change
// the other. Both are parsed before the comparison, so differences of spacing in the XML do not
// count.
TEST(Ssordcxcli, IModelliSonoILayoutInterni)
{
    const std::pair<const char *, QByteArray> modelli[] = {
        {"Ordini Clienti - per Cliente.RTM", Ordini_partner::Layout_dettaglio(true)},
        {"Ordini Clienti - per Cliente Riepilogativa.RTM", Ordini_partner::Layout_riepilogo(true)},
        {"Ordini Fornitori - per Fornitore.RTM", Ordini_partner::Layout_dettaglio(false)},
        {"Ordini Fornitori - per Fornitore Riepilogativa.RTM", Ordini_partner::Layout_riepilogo(false)}};
    for (const auto &[nome, layout] : modelli) {
        QFile file(QStringLiteral(VORN_SOURCE_DIR "/models/") + QString::fromLatin1(nome));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << nome;
        report::ReportTemplate spedito, interno;
        QString errore;
        ASSERT_TRUE(report::fromXml(file.readAll(), spedito, &errore)) << errore.toStdString();
        ASSERT_TRUE(report::fromXml(layout, interno, &errore)) << errore.toStdString();
        EXPECT_TRUE(spedito == interno) << nome;
    }
}

// The grid's group rows as the export writes them (the form has no Excel
// command of its own): the customer with its code and the order with its
// date, all in bold, in .xlsx and in .xls.
TEST(Ssordcxcli, RigheDiGruppoNellaCartellaExcel)
{
    Ambiente_partner<TFM_SSORDCXCLI> a;
    TFM_SSORDCXCLI &f = *a.f;
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    QTemporaryDir cartella;
    for (const char *nome : {"ordini.xlsx", "ordini.xls"}) {
        // Each entry gives the column, then the text, with asterisks for bold: customers stand in
        // column A and their orders in B. The export is passed as a callback and run once for each
        // of the two file types.
        const QStringList righe = Gruppi_esportati(a.servizi, QDir(cartella.path()).filePath(nome), [&] {
            Esporta_griglia_excel(QStringLiteral("Ordini Clienti"), *f.Lista()->griglia, nullptr);
        });
        EXPECT_EQ(righe, (QStringList{"A:*BIANCHI SPA - 40/2*", "B:*2 del 12.03.2025*", "A:*ROSSI SRL - 40/1*",
                                      "B:*1 del 10.03.2025*", "B:*3 del 01.04.2025*"}))
            << nome << "\n"
            << righe.join(u'\n').toStdString();
    }
}
// Tab and Enter through the fields in the form's order: the print date
// after "Lista riepilogativa"; per supplier the dates and numbers before the
// series and the state; Enter on the last field back to the ordering.
// Customers and suppliers alike: the range's name inputs are off while the
// range goes by code, and an unknown pair opens the partners' own list,
// which left without a choice empties that end only.
TEST(Ssordcxcli, LIntervalloDeiPartner)
{
    for (const bool cliente : {true, false}) {
        // Two pointers because the environments are of different types. One is filled on each pass
        // and goes away at its end, so the two forms are not open together.
        std::unique_ptr<Ambiente_partner<TFM_SSORDCXCLI>> c;
        std::unique_ptr<Ambiente_partner<TFM_SSORDFXFOR>> fo;
        Selezione_partner *p = nullptr;
        if (cliente) {
            c = std::make_unique<Ambiente_partner<TFM_SSORDCXCLI>>();
            p = &c->f->Partner();
        } else {
            fo = std::make_unique<Ambiente_partner<TFM_SSORDFXFOR>>();
            p = &fo->f->Partner();
        }
        EXPECT_TRUE(p->AE_DASSSS->isEnabled());
        EXPECT_FALSE(p->ED_DANOME->isEnabled());
        EXPECT_FALSE(p->ED_ANOME->isEnabled());
        Ganci_salvati ganci;
        QStringList liste;
        std::vector<QStringList> colonne;
        Ganci_lib().liste.lista = [&](Tabella &, const Parametri_lista &l) {
            liste << l.titolo;
            QStringList x;
            for (const Colonna_lista_generica &k : l.colonne)
                x << k.didascalia;
            colonne.push_back(x);
            return 0;
        };
        // Kept before typing, to show that the failed search at the start of the range leaves the
        // end as it was.
        const QString fine = p->ED_ANOME->text();
        enterField(p->AE_DAMMCC, QStringLiteral("40"));
        // 40/99 is in neither archive. The list must open once, when the pair is complete, and not
        // already on the master code.
        enterField(p->AE_DASSSS, QStringLiteral("99"));
        ASSERT_EQ(liste, QStringList{cliente ? QStringLiteral("Clienti") : QStringLiteral("Fornitori")});
        EXPECT_EQ(colonne.back(),
                  (QStringList{QStringLiteral("MMCC"), QStringLiteral("SSSS"), QStringLiteral("Ragione Sociale")}));
        EXPECT_TRUE(p->AE_DAMMCC->text().isEmpty());
        EXPECT_TRUE(p->ED_DANOME->text().isEmpty());
        EXPECT_EQ(p->ED_ANOME->text(), fine);
    }
}

TEST(Ssordcxcli, OrdineDeiCampi)
{
    std::unique_ptr<Ambiente_partner<TFM_SSORDCXCLI>> c;
    std::unique_ptr<Ambiente_partner<TFM_SSORDFXFOR>> f;
    // Presses Enter on the given field and returns the name of the widget that then has the focus.
    const auto ultimo = [](QWidget *w) {
        w->setFocus();
        pump();
        press(w, Qt::Key_Return);
        pump();
        return QApplication::focusWidget()->objectName();
    };
    c = std::make_unique<Ambiente_partner<TFM_SSORDCXCLI>>();
    EXPECT_EQ(
        tabChain(c->f->findChild<QWidget *>(QStringLiteral("CB_TIPOLISTA")), 13),
        (QStringList{"CB_TIPOLISTA", "CB_RIEPILOGA", "ME_DATAELAB", "ED_SIGLA", "CB_STATO", "CB_COSTO", "ME_DATAINI",
                     "ME_DATAFIN", "ME_DATACONINI", "ME_DATACONFIN", "AE_NUMEROINI", "AE_NUMEROFIN", "DBG_LIS"}));
    // Tab goes on from this field into the grid, as the chain above shows, while Enter turns back
    // to the first field.
    EXPECT_EQ(ultimo(c->f->AE_NUMEROFIN), QStringLiteral("CB_TIPOORD"));
    // The customers' environment is closed before the suppliers' one opens, so there is a single
    // form to hold the focus and a single work area.
    c.reset();
    f = std::make_unique<Ambiente_partner<TFM_SSORDFXFOR>>();
    EXPECT_EQ(tabChain(f->f->findChild<QWidget *>(QStringLiteral("CB_TIPOLISTA")), 11),
              (QStringList{"CB_TIPOLISTA", "CB_RIEPILOGA", "ME_DATAELAB", "ME_DATAINI", "ME_DATAFIN", "AE_NUMEROINI",
                           "AE_NUMEROFIN", "ME_DATACONINI", "ME_DATACONFIN", "ED_SIGLA", "CB_STATO"}));
    // Here the last field is the state, as the suppliers' form has no cost box after it.
    EXPECT_EQ(ultimo(f->f->CB_STATO), QStringLiteral("CB_TIPOORD"));
}
