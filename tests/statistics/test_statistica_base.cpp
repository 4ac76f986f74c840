// The statistics frame on a small form of its own: customer turnover of two
// years by region and customer over a tiny area. F10 runs the chain of
// statements into the grouped grid (group and overall sums read back), F4
// clears and drops the run's "#" tables, a failed step and Esc during the
// chain end in the selection with their messages, the personal template
// comes before the shipped one and that before the built-in layout.

#include "statistics/comune/griglia_statistica.h"
#include "statistics/comune/periodo_statistica.h"
#include "statistics/comune/statistica_base.h"

#include "selezioni/lista_selezione.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/statistiche/piattaforma/stampa_statistica.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/scripted_services.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Ties three things together: the configuration's template, the built-in layout registered under
// it, and the files the template test writes, with "PER_" put in front for the personal copy.
// Changing it in one place only would leave the form looking for a template nobody supplies.
const QString kModello = QStringLiteral("Prova - Fatturati.rtm");

// Returns a small report template in which only the printed title varies, so a test can tell from
// the page text which template was used. The title goes into the XML as it stands, so it must not
// hold characters such as & or <. The detail band prints GR2 alone, the second level chosen.
QByteArray Layout(const char *titolo)
{
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Prova" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="portrait" left="10" top="10" right="10" bottom="10"/>
 <pipeline name="PP_STAMPA" fields="GR1,GR2,IMPFAT1,IMPFAT2,IMPFATG"/>
 <band kind="title" height="10">
  <label name="LT_TITOLO" x="0" y="0" w="150" h="6"><text>)") +
           titolo + R"(</text></label>
 </band>
 <band kind="detail" height="6">
  <field name="DB_GR2" x="0" y="0" w="100" h="5" pipeline="PP_STAMPA" field="GR2"/>
 </band>
</report>
)";
}

Configurazione_statistica Configurazione_prova()
{
    Configurazione_statistica c;
    c.form = {.nome = QStringLiteral("FM_SSPROVA"),
              .titolo = QStringLiteral(" Fatturati - Prova"),
              .esegui = QStringLiteral(" F10 - Conferma la lista")};
    c.modello = kModello;
    c.titolo_excel = QStringLiteral("Fatturati");
    return c;
}

// The smallest form that can run the whole frame. Controlli decides whether the run may start,
// Catena supplies the statements in order, and Dopo_caricamento puts the years on the columns once
// the rows are in the grid.
class Statistica_prova : public Statistica_base
{
public:
    explicit Statistica_prova(Configurazione_statistica c = Configurazione_prova())
        : Statistica_base(nullptr, std::move(c))
    {
        Campi_periodo();
        // The order here fixes the item numbers the tests use. The first box has Cliente 0 and
        // Regione 1; the later boxes have "Disattivato" at 0, so Cliente is 1 and Regione 2. The
        // second argument is the rule that no level may follow Cliente, with its message.
        Campi_livelli({{Livello::Cliente, Livello::Regione, Livello::Sigla_documento, Livello::Mese}},
                      {{{{Livello::Cliente}, {}, Messaggio_dopo_cliente()}}});
        Campi_anni();
        Riga(QString(), {Image4});
        Salto(CB_RAG[3], ME_DATAINI);
        Griglia_statistica::Impostazioni g;
        g.bande = {{QStringLiteral("FATTURATO")}};
        // The column names must match the aliases of the last statement in Catena, since the grid
        // finds its amounts by field name. The captions "1" and "2" are placeholders until
        // Dopo_caricamento writes the years over them.
        g.colonne = {Griglia_statistica::Importo("IMPFAT1", QStringLiteral("1"), 1),
                     Griglia_statistica::Importo("IMPFAT2", QStringLiteral("2"), 1),
                     Griglia_statistica::Importo("IMPFATG", QStringLiteral("TOTALE"), 1)};
        Griglia_risultato(std::move(g));
        resize(1000, 700);
    }
    QWidget *Primo_campo() const override { return ME_DATAINI; }
    bool Controlli() override { return Controlla_selezioni(); }
    // Builds five steps, each reading what earlier ones left: customers into #CLISEL, invoices
    // into #FATXXX, invoices summed by year into #FATDOC, both joined into #FATSEL, then the
    // select that feeds the grid. The order cannot change, because a later step names tables that
    // only an earlier one creates.
    bool Catena(std::vector<Passo_statistica> &passi) override
    {
        std::vector<Livello> livelli(Livelli.begin(), Livelli.end());
        auto nome = [](const QString &t) { return t; };
        QString cliente, riga, fusione;
        // All four levels give a GRn column, switched off or not, so the column count stays fixed
        // and the numbered GROUP BY lists remain valid: MMCC, SSSS and GR1 to GR4 are columns 1 to
        // 6. The customer text ends with a comma because C.MMCC follows it; the other two start
        // with one because they follow F.SSSS.
        for (int i = 0; i < 4; ++i) {
            cliente += Espressione_cliente(Livelli[size_t(i)]) + QStringLiteral(" AS GR%1, ").arg(i + 1);
            riga += QStringLiteral(", ") + Espressione_riga(Livelli[size_t(i)]) + QStringLiteral(" AS GR%1").arg(i + 1);
            fusione += QStringLiteral(", ") + Fusione_livello(Livelli[size_t(i)], i + 1);
        }
        // w[0] is the window in the year of the run and w[1] the one a year earlier. For March
        // 2024 with the same-period question answered "Si", they are March 2024 and March 2023, so
        // an invoice of June 2023 is not read.
        const auto w = Finestre_annuali({Data_iniziale, Data_finale}, Stesso_periodo);
        // The last value of a step is its number, which appears in the error message if the
        // statement fails. This step keeps one row per customer, leaving out records whose MMCC or
        // SSSS is not positive.
        passi.push_back({QStringLiteral(" Selezione Clienti in corso ..."),
                         {QStringLiteral("SELECT ") + cliente + QStringLiteral("C.MMCC, C.SSSS "),
                          QStringLiteral("INTO #CLISEL FROM CLIENTI C ") + Testo_join(Join_livelli(livelli), nome),
                          QStringLiteral("WHERE (C.MMCC>0 AND C.SSSS>0)")},
                         {},
                         {},
                         1});
        // The four dates are bound by position to ?1 to ?4, so their order must follow the two
        // BETWEEN pairs. CODAGE and SIGLA are carried along, though not summed, so that level
        // expressions on the invoice row can still read them.
        passi.push_back({QStringLiteral(" Selezione Fase 1/4 in corso ..."),
                         {QStringLiteral("SELECT F.DATA, F.MMCC, F.SSSS, F.CODAGE, F.SIGLA, F.TNET INTO #FATXXX "),
                          QStringLiteral("FROM FATTURE F WHERE (F.TNET<>0) "),
                          QStringLiteral("AND ((F.DATA BETWEEN ?1 AND ?2) OR (F.DATA BETWEEN ?3 AND ?4))")},
                         {SqlValue::date(w[0].inizio), SqlValue::date(w[0].fine), SqlValue::date(w[1].inizio),
                          SqlValue::date(w[1].fine)},
                         {},
                         2});
        // Splits one list of invoices into two amount columns by the year of the date. Rossi's
        // 100.00 of 2024 adds to IMPFAT1 and 0 to IMPFAT2, his 50.25 of 2023 the reverse.
        passi.push_back({QStringLiteral(" Selezione Fase 2/4 in corso ..."),
                         {QStringLiteral("SELECT F.MMCC, F.SSSS") + riga,
                          QStringLiteral(", SUM(IIF(YEAR(F.DATA)=?1,F.TNET,0)) AS IMPFAT1"),
                          QStringLiteral(", SUM(IIF(YEAR(F.DATA)=?2,F.TNET,0)) AS IMPFAT2"),
                          QStringLiteral("INTO #FATDOC FROM #FATXXX F ") + Testo_join(Join_livelli_riga(livelli), nome),
                          QStringLiteral("GROUP BY 1,2,3,4,5,6")},
                         {SqlValue::integer(Anno_elaborazione), SqlValue::integer(Anno_elaborazione - 1)},
                         {},
                         3});
        // With rotta set the statement sums NESSUNA, a column #FATDOC does not have, so the engine
        // refuses step 4 after three good ones. The left join keeps the amounts of a customer
        // absent from #CLISEL, and it needs both MMCC and SSSS because the pair identifies the
        // customer.
        passi.push_back(
            {QStringLiteral(" Selezione Fase 3/4 in corso ..."),
             {QStringLiteral("SELECT F.MMCC, F.SSSS") + fusione,
              rotta ? QStringLiteral(", SUM(F.NESSUNA) AS IMPFAT1") : QStringLiteral(", SUM(F.IMPFAT1) AS IMPFAT1"),
              QStringLiteral(", SUM(F.IMPFAT2) AS IMPFAT2 INTO #FATSEL FROM #FATDOC F"),
              QStringLiteral("LEFT OUTER JOIN #CLISEL C ON (F.MMCC=C.MMCC) AND (F.SSSS=C.SSSS)"),
              QStringLiteral("GROUP BY 1,2,3,4,5,6")},
             {},
             {},
             4});
        // Rows with both amounts at zero are dropped here. Ordering by the four levels keeps the
        // rows of a group next to each other and sorts the names: BIANCHI comes before ROSSI
        // although its code is 3/1 against 1/1.
        passi.push_back(
            {QStringLiteral(" Selezione Fase 4/4 in corso ..."),
             {QStringLiteral("SELECT GR1, GR2, GR3, GR4, SUM(IMPFAT1) AS IMPFAT1, SUM(IMPFAT2) AS IMPFAT2,"),
              QStringLiteral("SUM(IMPFAT1+IMPFAT2) AS IMPFATG FROM #FATSEL"),
              QStringLiteral("WHERE (IMPFAT1<>0) OR (IMPFAT2<>0) GROUP BY 1,2,3,4 ORDER BY 1,2,3,4")},
             {},
             {},
             5});
        return true;
    }
    // Column k stands for the year k before the run's, so a run on 2024 is captioned "2024" and
    // "2023". It has to match the split by year made in step 3, or amounts would stand under the
    // wrong year. The tick of that year's box is passed along with the caption.
    void Dopo_caricamento() override
    {
        for (int k = 0; k < 2; ++k)
            Griglia().Intesta_colonna(QStringLiteral("IMPFAT%1").arg(k + 1), QString::number(Anno_elaborazione - k),
                                      Anni->caselle[size_t(k)]->isChecked());
    }
    // Read each time Catena builds the steps, so a change takes effect at the next F10 on the same
    // form.
    bool rotta = false;
};

// Members are destroyed in reverse order, so the form goes first, while the work area, the
// scripted prompts and the folder it uses still exist. The folder must also stay declared before
// stampe, which is built from its path.
struct Ambiente_statistica
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    QTemporaryDir cartella;
    Stampe_pdf stampe{cartella.path()};
    std::unique_ptr<Statistica_prova> f;

    // Prepares folder, layout and data before the form exists, since showing the form already
    // works on the area. A customer's COD_REG is the position of its region in TAB_REG: 2 is
    // Piemonte, the second added, so the order of these rows matters.
    explicit Ambiente_statistica(Configurazione_statistica c = Configurazione_prova())
    {
        // The template folder is this environment's own and starts empty, so a print uses the
        // built-in layout until a test writes a file here.
        Sessione_corrente().Area_modelli = cartella.path();
        Registra_layout_statistica(kModello, [] { return Layout("LAYOUT INTERNO"); });
        Tabella regioni, clienti, fatture;
        apriTabella(regioni, QStringLiteral("TAB_REG"));
        aggiungi(regioni, {{"REGIONE", QStringLiteral("Lombardia")}});
        aggiungi(regioni, {{"REGIONE", QStringLiteral("Piemonte")}});
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Rossi")}, {"COD_REG", 2}});
        aggiungi(clienti, {{"MMCC", 2}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Verdi")}, {"COD_REG", 1}});
        aggiungi(clienti, {{"MMCC", 3}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Bianchi")}, {"COD_REG", 2}});
        apriTabella(fatture, QStringLiteral("FATTURE"));
        // SSSS is fixed at 1, so the first argument alone picks the customer, matching the three
        // customers added above.
        auto fattura = [&fatture](int mmcc, QDate data, double importo) {
            aggiungi(fatture, {{"MMCC", mmcc}, {"SSSS", 1}, {"DATA", data}, {"TNET", importo}});
        };
        // Within 2024 and 2023 these rows give 1,200.00 for Lombardia and 130.10 plus 50.25 for
        // Piemonte. The last two rows belong to a customer who is counted, so reading either by
        // mistake would change a checked sum.
        fattura(1, QDate(2024, 3, 5), 100.00);
        fattura(1, QDate(2023, 6, 1), 50.25);
        fattura(3, QDate(2024, 11, 10), 30.10);
        fattura(2, QDate(2024, 1, 15), 1200.00);
        fattura(2, QDate(2025, 1, 2), 999.00); // after the run window
        fattura(2, QDate(2022, 7, 1), 77.00);  // a year not read
        f = std::make_unique<Statistica_prova>(std::move(c));
        f->show();
        pump();
    }
    // Text of the latest prompt, or empty when none was shown. The tests also print it when a run
    // gives no result, since the reason is usually in that message.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // Region, customer; the 2024 .. 2023 run.
    void Selezioni(const char *da = "01.01.2024", const char *a = "31.12.2024")
    {
        enterField(f->ME_DATAINI, QString::fromLatin1(da));
        enterField(f->ME_DATAFIN, QString::fromLatin1(a));
        f->CB_RAG[0]->setCurrentIndex(1); // Regione
        // Index 1 means Cliente here but Regione in the box before, because this box starts with
        // "Disattivato".
        f->CB_RAG[1]->setCurrentIndex(1); // Cliente
    }
    // The key must go to a widget that is on screen: the start date while the selection shows, the
    // grid once a result has taken its place. The cast gives both branches of the conditional a
    // common pointer type.
    void F10()
    {
        press(f->ME_DATAINI->isVisible() ? static_cast<QWidget *>(f->ME_DATAINI) : f->Lista()->griglia, Qt::Key_F10);
        pump();
    }
    ui::GridModel &modello() const { return *f->Lista()->griglia->gridModel(); }
    // Looks the column up by field name and keeps the row's parent, so it reads a region's sums
    // and a customer's line under it alike. It returns the text as displayed, in Italian format,
    // and empty for an amount of zero.
    QString cella(const QModelIndex &riga, const char *campo) const
    {
        return modello()
            .index(riga.row(), modello().columnIndex(QString::fromLatin1(campo)), riga.parent())
            .data()
            .toString();
    }
};

} // namespace

// Follows one run from selection to grid and back, checking each sum at three depths: customer,
// region and footer. Everything is read as displayed text, so number format and blank zeros are
// tested too.
TEST(StatisticaBase, TheChainFillsTheGroupedGridAndF4DropsTheRunsTables)
{
    Ambiente_statistica a;
    Statistica_prova &f = *a.f;
    EXPECT_EQ(f.CB_RAG[0]->currentText(), QStringLiteral("Cliente"));
    EXPECT_EQ(f.CB_RAG[1]->currentText(), QStringLiteral("Disattivato"));
    EXPECT_TRUE(f.Anni->caselle[5]->isChecked());
    a.Selezioni();
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // One page at a time: the selection tab hidden with the result.
    EXPECT_EQ(f.DX_DOCUMENTO->currentWidget(), f.dxTS_LISTA);
    EXPECT_FALSE(f.DX_DOCUMENTO->isTabVisible(0));
    // The connection stays open as long as the result is shown; F4 closes it further down.
    EXPECT_TRUE(f.Connessione().isConnected());

    // LOMBARDIA: Verdi 1,200.00 in 2024; PIEMONTE: Rossi 100.00 + 50.25, Bianchi 30.10.
    ui::GridModel &m = a.modello();
    ASSERT_EQ(m.rowCount(), 2);
    const QModelIndex lombardia = m.index(0, 0), piemonte = m.index(1, 0);
    EXPECT_EQ(lombardia.data().toString(), QStringLiteral("Regione : LOMBARDIA"));
    EXPECT_EQ(piemonte.data().toString(), QStringLiteral("Regione : PIEMONTE"));
    EXPECT_EQ(a.cella(lombardia, "IMPFAT1"), QStringLiteral("1.200,00"));
    // Verdi has nothing in 2023, and his invoices of 2022 and 2025 lie outside both windows, so
    // the sum is zero and the cell blank.
    EXPECT_EQ(a.cella(lombardia, "IMPFAT2"), QString());
    EXPECT_EQ(a.cella(piemonte, "IMPFAT1"), QStringLiteral("130,10"));
    EXPECT_EQ(a.cella(piemonte, "IMPFAT2"), QStringLiteral("50,25"));
    EXPECT_EQ(a.cella(piemonte, "IMPFATG"), QStringLiteral("180,35"));
    ASSERT_EQ(m.rowCount(piemonte), 2);
    const QModelIndex bianchi = m.index(0, 0, piemonte), rossi = m.index(1, 0, piemonte);
    EXPECT_EQ(bianchi.data().toString(), QStringLiteral("BIANCHI   3/1"));
    EXPECT_EQ(rossi.data().toString(), QStringLiteral("ROSSI   1/1"));
    EXPECT_EQ(a.cella(rossi, "IMPFATG"), QStringLiteral("150,25"));
    EXPECT_EQ(a.cella(bianchi, "IMPFAT2"), QString());
    // Overall: 1,330.10 in 2024, 50.25 in 2023.
    ui::DataGrid &g = *f.Lista()->griglia;
    EXPECT_EQ(g.footerText(m.columnIndex(QStringLiteral("IMPFAT1"))), QStringLiteral("1.330,10"));
    // The footer adds the two regions: 1,200.00 + 180.35 = 1,380.35.
    EXPECT_EQ(g.footerText(m.columnIndex(QStringLiteral("IMPFATG"))), QStringLiteral("1.380,35"));
    // Captions: the last level on the detail column, the years on the amounts.
    EXPECT_EQ(m.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Cliente"));
    EXPECT_EQ(m.headerData(m.columnIndex(QStringLiteral("IMPFAT2")), Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("2023"));
    // Collapse and expand.
    f.Griglia().Comprimi();
    EXPECT_FALSE(g.isExpanded(piemonte));
    f.Griglia().Espandi();
    EXPECT_TRUE(g.isExpanded(piemonte));

    press(&g, Qt::Key_F4);
    pump();
    EXPECT_FALSE(f.Risultato());
    EXPECT_TRUE(f.DX_DOCUMENTO->isTabVisible(0));
    EXPECT_FALSE(f.Connessione().isConnected());
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(f.ME_DATAINI->date(), QDate(f.Anno_elaborazione, 1, 1));
    // The run's temporary tables went with the connection.
    Prepara_connessione_archivi(f.Connessione());
    // A fresh connection is opened on purpose: the query must fail because #FATSEL is gone, not
    // because the form is disconnected.
    ASSERT_TRUE(f.Connessione().connect());
    SqlRowSet r;
    EXPECT_FALSE(f.Connessione().open(QStringLiteral("SELECT * FROM #FATSEL"), r));
    f.Connessione().disconnect();
}

// One form goes through all the cases in turn, so each must leave it in the selection, enabled and
// disconnected, or the next could not start.
TEST(StatisticaBase, ChecksFailuresAndEscEndInTheSelection)
{
    Ambiente_statistica a;
    Statistica_prova &f = *a.f;

    // A level check: nothing after "Cliente".
    a.Selezioni();
    // Index 0 here and index 2 in the next box give Cliente followed by Regione, which the level
    // rule forbids. The run stops before any result.
    f.CB_RAG[0]->setCurrentIndex(0); // Cliente
    f.CB_RAG[1]->setCurrentIndex(2); // Regione
    a.F10();
    EXPECT_EQ(a.ultimo().toStdString(), Messaggio_dopo_cliente().toStdString());
    EXPECT_FALSE(f.Risultato());

    // A partial window asks the same-period question.
    a.Selezioni("01.03.2024", "31.03.2024");
    // The answer is queued before F10 because the question comes up while the key is being
    // handled.
    a.servizi.prompts.answers = {Si};
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_TRUE(f.Stesso_periodo);
    // The list holds the six years from the run's backwards, although this form's chain computes
    // amounts for the first two only.
    EXPECT_EQ(f.Anni_scelti, (std::vector<int>{2024, 2023, 2022, 2021, 2020, 2019}));
    EXPECT_EQ(a.servizi.prompts.calls.back().text, Domanda_stesso_periodo());
    // March 2024 only: Rossi's 100.00; his June 2023 is outside March 2023.
    EXPECT_EQ(a.modello().rowCount(), 1);
    EXPECT_EQ(a.cella(a.modello().index(0, 0), "IMPFATG"), QStringLiteral("100,00"));
    press(f.Lista()->griglia, Qt::Key_F4);
    pump();

    // A failed step: its number in the message, back to the selection.
    f.rotta = true;
    a.Selezioni();
    a.F10();
    // Only the start is compared, since the engine's own wording follows it. The 4 is the number
    // of the step that rotta breaks.
    EXPECT_TRUE(a.ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL. (4)\nFine Lavoro.\n\n")))
        << a.ultimo().toStdString();
    EXPECT_FALSE(f.Risultato());
    EXPECT_FALSE(f.Connessione().isConnected());
    EXPECT_TRUE(f.isEnabled());
    f.rotta = false;
    // Each form's way of numbering a step, a label as it stands.
    const struct
    {
        const char *fase;
        Stile_errore_sql stile;
        const char *riga;
    } stili[] = {{"3", Stile_errore_sql::Parentesi, "Errore di apertura SQL. (3)"},
                 {"3", Stile_errore_sql::Numero, "Errore di apertura SQL 3."},
                 {"5-a", Stile_errore_sql::Numero, "Errore di apertura SQL 5-a."},
                 {"", Stile_errore_sql::Numero, "Errore di apertura SQL."},
                 {"", Stile_errore_sql::Parentesi, "Errore di apertura SQL."},
                 {"3", Stile_errore_sql::Senza_fase, "Errore di apertura SQL."}};
    // Runs the same failure through each style. Parentesi puts the label in brackets and Numero
    // writes it before the full stop, while an empty label drops both number and brackets.
    // Senza_fase leaves the label out even when there is one.
    for (const auto &c : stili)
        EXPECT_EQ(Testo_errore_statistica(QLatin1String(c.fase), QStringLiteral("motore"), false, c.stile),
                  QStringLiteral("ATTENZIONE !\n\n%1\nFine Lavoro.\n\nmotore").arg(QLatin1String(c.riga)));
    // The forms that report every failure as tables held elsewhere.
    EXPECT_EQ(Testo_errore_statistica(QStringLiteral("2"), QStringLiteral("x"), true).toStdString(),
              "ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile proseguire");

    // Esc during the chain, leaving confirmed: interrupted.
    a.Selezioni();
    QObject bersaglio;
    // Posted, not sent, so the key waits in the queue until the running chain lets events through;
    // it comes after the selections so that filling the fields cannot use it up. Qt deletes a
    // posted event itself, and the receiver is a plain object, so the form gets no key press of
    // its own.
    QCoreApplication::postEvent(&bersaglio, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    a.servizi.prompts.answers = {Si};
    // Remembers how many prompts came before, so that calls[prima] is the Esc question whatever
    // the earlier cases asked.
    const size_t prima = a.servizi.prompts.calls.size();
    // While the question is up: the form disabled, the first step's text shown.
    bool abilitata = true;
    QString stato;
    // Samples the form at the first new prompt only; the closing message comes later and must not
    // overwrite the values. Since abilitata starts as true, the check below also fails if no
    // prompt appears.
    a.servizi.prompts.onCall = [&](const ui::PromptCall &) {
        if (a.servizi.prompts.calls.size() == prima + 1) {
            abilitata = f.isEnabled();
            stato = f.SB_INFO->panelText(0);
        }
    };
    a.F10();
    EXPECT_FALSE(abilitata);
    EXPECT_EQ(stato.toStdString(), " Selezione Clienti in corso ...");
    // Two new prompts are needed, the question and the final message. The assertion also guards
    // the index used on the next line.
    ASSERT_GT(a.servizi.prompts.calls.size(), prima + 1);
    EXPECT_EQ(a.servizi.prompts.calls[prima].text, QStringLiteral("Si vuole abbandonare ?"));
    EXPECT_EQ(a.ultimo().toStdString(), "ATTENZIONE !\n\nElaborazione interrotta.");
    EXPECT_FALSE(f.Risultato());
    EXPECT_FALSE(f.Connessione().isConnected());
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(f.SB_INFO->panelText(0), QString());
}

// The template files are added one after another and never removed, so each print shows that the
// newer source wins while the older ones are still available.
TEST(StatisticaBase, ThePersonalTemplateComesFirstThenTheFileThenTheBuiltInLayout)
{
    Ambiente_statistica a;
    Statistica_prova &f = *a.f;
    const QDir modelli(a.cartella.path());
    // The file closes when the lambda returns, so its content is complete before the next print
    // reads it.
    auto scrivi = [&modelli](const QString &nome, const char *titolo) {
        QFile file(modelli.filePath(nome));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Layout(titolo));
    };
    // A full round of run, print and F4, so the next call starts from the selection again. It
    // returns the text of the last printed page, or empty if nothing was ever printed.
    auto stampa = [&] {
        a.Selezioni();
        a.F10();
        EXPECT_TRUE(f.Risultato()) << a.ultimo().toStdString();
        f.TB_PRINT->click();
        pump();
        press(f.Lista()->griglia, Qt::Key_F4);
        pump();
        return a.stampe.testi.isEmpty() ? QString() : a.stampe.testi.last();
    };
    // The designer picture: the designer on a template file, then the clearing.
    auto disegna = [&] {
        // The designer needs a result first. The return value tells whether a window opened;
        // either way the result must be cleared and the connection closed afterwards.
        a.Selezioni();
        a.F10();
        EXPECT_TRUE(f.Risultato()) << a.ultimo().toStdString();
        const bool aperta = closeModalOf([&f] { f.Image4->click(); });
        pump();
        EXPECT_FALSE(f.Risultato());
        EXPECT_FALSE(f.Connessione().isConnected());
        return aperta;
    };
    const QString interno = stampa();
    EXPECT_TRUE(interno.contains(QStringLiteral("LAYOUT INTERNO"))) << interno.toStdString();
    EXPECT_TRUE(interno.simplified().contains(QStringLiteral("ROSSI 1/1")));
    EXPECT_FALSE(disegna()); // no template file to design
    scrivi(kModello, "MODELLO STANDARD");
    EXPECT_TRUE(stampa().contains(QStringLiteral("MODELLO STANDARD")));
    scrivi(QStringLiteral("PER_") + kModello, "COPIA PERSONALE");
    EXPECT_TRUE(stampa().contains(QStringLiteral("COPIA PERSONALE")));
    // One page for each of the three prints; the call to the designer in between added none.
    EXPECT_EQ(a.stampe.testi.size(), 3);
    EXPECT_TRUE(disegna());
}

TEST(StatisticaBase, KeysColoursWorkTablesAndTheGridOverTheSelection)
{
    Configurazione_statistica c = Configurazione_prova();
    // Without pages the form has no visible tab bar, and the grid takes the place of the
    // selection. The configuration must be complete before the environment is built, because the
    // form is created and shown in its constructor.
    c.pagine = false;
    // The lists run in parallel, one entry per field: CODICE is numeric, four wide, without
    // decimals.
    c.tabelle_lavoro = {{.file = QStringLiteral("_STPROVA.DBF"),
                         .nomi = {QStringLiteral("CODICE")},
                         .tipi = {'N'},
                         .larghezze = {4},
                         .decimali = {0}}};
    Ambiente_statistica a(std::move(c));
    Statistica_prova &f = *a.f;
    // The work table made at show in the workstation's folder.
    EXPECT_TRUE(QFileInfo::exists(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("_STPROVA.DBF"))));
    EXPECT_FALSE(f.DX_DOCUMENTO->tabBar()->isVisible());

    // Entering a field colours it; Enter moves on and the colour goes back.
    focusOn(f.ME_DATAINI);
    EXPECT_EQ(ui::controlColor(f.ME_DATAINI), QColor(ui::kColorMoneyGreen));
    press(f.ME_DATAINI, Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f.ME_DATAFIN);
    EXPECT_NE(ui::controlColor(f.ME_DATAINI), QColor(ui::kColorMoneyGreen));
    // A fixed jump: from the last level box back to the start date.
    focusOn(f.CB_RAG[3]);
    // This jump is the one set with Salto in the form's constructor; the second box below has none
    // and simply passes to its neighbour.
    press(f.CB_RAG[3], Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f.ME_DATAINI);
    focusOn(f.CB_RAG[1]);
    press(f.CB_RAG[1], Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f.CB_RAG[2]);

    // F4 in a field: the typed selections and the year boxes back to their defaults.
    enterField(f.ME_DATAINI, QStringLiteral("05.05.2024"));
    f.CB_RAG[0]->setCurrentIndex(2);
    f.Anni->caselle[5]->setChecked(false);
    // F4 is pressed in a field other than those changed, showing that it resets the whole
    // selection and not just the field with the focus.
    press(f.ME_DATAFIN, Qt::Key_F4);
    pump();
    EXPECT_EQ(f.ME_DATAINI->date(), QDate(f.Anno_elaborazione, 1, 1));
    EXPECT_EQ(f.ME_DATAFIN->date(), QDate(f.Anno_elaborazione, 12, 31));
    EXPECT_EQ(f.CB_RAG[0]->currentIndex(), 0);
    EXPECT_TRUE(f.Anni->caselle[5]->isChecked());
    EXPECT_EQ(f.Anni->caselle[0]->text(), QString::number(f.Anno_elaborazione));

    // A run shows the grid in place of the selection; F4 brings it back.
    a.Selezioni();
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(f.DX_DOCUMENTO->currentWidget(), f.dxTS_LISTA);
    EXPECT_FALSE(f.dxTS_DATI->isVisible());
    press(f.Lista()->griglia, Qt::Key_F4);
    pump();
    EXPECT_TRUE(f.dxTS_DATI->isVisible());
}

TEST(StatisticaBase, AResultLargerThanTheGridTakesIsRefusedByItsRowCount)
{
    Configurazione_statistica c = Configurazione_prova();
    // The last statement gives one row per region and customer, three here, so a limit of 1 is
    // exceeded. The refusal leaves the grid empty, with no partial list, and closes the
    // connection.
    c.righe_massime = 1;
    Ambiente_statistica a(std::move(c));
    Statistica_prova &f = *a.f;
    a.Selezioni();
    a.F10();
    // Three customers: two rows more than allowed.
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.ultimo().toStdString(),
              "ATTENZIONE !\n\nIl risultato conta 3 righe: troppe per la lista.\n\nRestringere le selezioni.");
    EXPECT_EQ(a.modello().rowCount(), 0);
    EXPECT_FALSE(f.Connessione().isConnected());
    EXPECT_EQ(Testo_troppe_righe(755778).toStdString(),
              "ATTENZIONE !\n\nIl risultato conta 755.778 righe: troppe per la lista.\n\nRestringere le selezioni.");
}

// The limit is half the free memory divided by the size of a row, rounded down, then kept between
// 1 and the cap. With 16 columns a row takes 712 bytes, and 500 / 712 gives 0, which is raised to
// 1. The cast to int64_t comes before the shift because 4 << 30 does not fit an int.
TEST(StatisticaBase, TheRowsAResultMayHaveFollowTheFreeMemoryUnderTheCap)
{
    // A row of 27 columns: 27 x 32 + 200 = 1064 bytes; half the free memory
    // for the result.
    struct Caso
    {
        int colonne;
        int64_t libera;
        int tetto;
        int64_t righe;
    } casi[] = {
        {27, int64_t(4) << 30, 500000, 500000},   // 2 GiB / 1064 = 2,018,311: the cap
        {27, int64_t(512) << 20, 500000, 252288}, // 256 MiB / 1064
        {10, 0, 500000, 500000},                  // free memory unknown: the cap
        {16, 1000, 500000, 1},                    // at least one row
    };
    for (const Caso &c : casi)
        EXPECT_EQ(Righe_massime_statistica(c.colonne, c.libera, c.tetto), c.righe) << c.colonne << " " << c.libera;
    // Asks the machine running the test, so only a positive figure can be expected; zero would
    // mean unknown, as in the third case above.
    EXPECT_GT(Memoria_libera(), 0);
}
