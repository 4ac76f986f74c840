// The customer card (six years by month from one grouping by month, across
// a leap day), the rolling year (whole euros cut toward zero, the
// progressive and rolling totals, the chart) and the agents' turnover
// (range by name, invoices with an agent only, the grid, one sheet per
// agent read back with openpyxl, one mail per agent received by the SMTP
// test peer with his own workbook).

#include "statistics/comune/grafico_statistica.h"
#include "statistics/fatturati/u_ssclifatscheda.h"
#include "statistics/fatturati/u_ssfatanniagecli.h"
#include "statistics/fatturati/u_ssfatannimobile.h"

#include "selezioni/intervallo_nominativi.h"
#include "selezioni/lista_selezione.h"

#include "area_statistica.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/statistiche/piattaforma/anno_mobile.h"
#include "lib/statistiche/piattaforma/cartella_statistica.h"
#include "lib/statistiche/piattaforma/somme_mensili.h"
#include "lib/statistiche/piattaforma/stampa_statistica.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/scripted_services.h"
#include "platform/ui/work_grid.h"
#include "support/altra_postazione.h"
#include "support/pannelli_stato.h"
#include "support/smtp_raccolta.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>

using namespace vorn;
using namespace vorn::test;
namespace fs = std::filesystem;

namespace {

enum : int { FAT_M = 1, NOTA_M };

struct Ambiente_mensili : Area_statistica
{
    static void causali(const QString &c)
    {
        Tabella t(QStringLiteral("CAUSAMAG"));
        apri(t, c);
        for (const auto &r : {std::pair{"FATTURA", "F"}, std::pair{"NOTA DI CREDITO", "N"}}) {
            const uint32_t n =
                aggiungi(t, {{"DESC", r.first}, {"TIPO", r.second}, {"GIACENZA", "-"}, {"FATTURATO1", "S"}});
            modifica(t, n, {{"CODICE", double(n)}});
        }
    }
    static void fattura(const QString &c, QDate d, int causale, int mmcc, double tnet, int agente = 0)
    {
        Tabella t(QStringLiteral("FATTURE"));
        apri(t, c);
        aggiungi(t, {{"NUMERO", int(t.RecCount()) + 1},
                     {"DATA", d},
                     {"CODCAUSA", causale},
                     {"MMCC", mmcc},
                     {"SSSS", 1},
                     {"CODAGE", agente},
                     {"TNET", tnet},
                     {"TIMP", tnet}});
    }

    Ambiente_mensili()
    {
        Sessione_corrente().Anno_lavoro = 2025;
        Sessione_corrente().Area_modelli = cartella.path();
        Sessione_corrente().Cartella_programma = cartella.path();
        a24 = AreaDiLavoro::q(area.anni.at(0));
        a25 = AreaDiLavoro::q(area.anni.at(1));
        Tabella clienti, agenti;
        primoRecord(QStringLiteral("DITTA"), {{"DI_ANNOLAV", 2025}, {"DI_RAGIONE", "ROSSI SRL"}});
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 1}, {"RAG_SOC", "Rossi"}, {"COD_AGE", 1}});
        aggiungi(clienti, {{"MMCC", 2}, {"SSSS", 1}, {"RAG_SOC", "Verdi"}, {"COD_AGE", 2}});
        aggiungi(clienti, {{"MMCC", 3}, {"SSSS", 1}, {"RAG_SOC", "Bianchi"}, {"COD_AGE", 2}});
        apriTabella(agenti, QStringLiteral("AGENTI"));
        aggiungi(agenti, {{"CODICE", 1}, {"NOMINATIVO", "ALBERTI"}, {"EMAIL", "alberti@esempio.it"}});
        aggiungi(agenti, {{"CODICE", 2}, {"NOMINATIVO", "D'ANGELO"}, {"EMAIL", "dangelo@esempio.it"}});
        aggiungi(agenti, {{"CODICE", 3}, {"NOMINATIVO", "ZETA"}, {"EMAIL", ""}});
        causali(a25);
        causali(a24);
        // 2025: Rossi 1000.99 in January (agent 1), a credit of 0.50 in
        // March; Verdi 300 in April (agent 2).
        fattura(a25, {2025, 1, 5}, FAT_M, 1, 1000.99, 1);
        fattura(a25, {2025, 3, 10}, NOTA_M, 1, 0.50, 1);
        fattura(a25, {2025, 4, 15}, FAT_M, 2, 300, 2);
        // 2024: Rossi 100.75 on the leap day and 10 on the day after;
        // Bianchi 2000 in December (agent 2) and its credit note, netting 0;
        // Verdi 2000 in December, no agent.
        fattura(a24, {2024, 2, 29}, FAT_M, 1, 100.75, 1);
        fattura(a24, {2024, 3, 1}, FAT_M, 1, 10, 1);
        fattura(a24, {2024, 12, 20}, FAT_M, 3, 2000, 2);
        fattura(a24, {2024, 12, 21}, NOTA_M, 3, 2000, 2);
        fattura(a24, {2024, 12, 22}, FAT_M, 2, 2000);
    }
    ~Ambiente_mensili() { Sessione_corrente().Anno_lavoro = 0; }

    // The form shown and run by F10: the messages of the run.
    QStringList Esegui(TFM_SSFATANNIAGECLI &f)
    {
        f.show();
        pump();
        const qsizetype prima = servizi.prompts.texts().size();
        press(f.ME_DATAINI, Qt::Key_F10);
        pump();
        return servizi.prompts.texts().mid(prima);
    }
    // The mail account of the workstation on the test server.
    // The mail settings of the server on porta; altre: more lines of [Smtp].
    static void Posta(int porta, const QString &altre = {})
    {
        QFile ini(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("MailVorn.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write((QStringLiteral("[Smtp]\r\nServer=127.0.0.1\r\nPorta=%1\r\nEmail=ufficio@rossi.it\r\nNome=Rossi "
                                  "Srl\r\n")
                       .arg(porta) +
                   altre)
                      .toLatin1());
    }
};

// The status texts of the steps of a run of the form as it stands, joined by ",".
template <class Form> struct Passi_di : Form
{
    static std::string Testi(Form &f)
    {
        const auto controlli = &Passi_di::Controlli;
        const auto catena = &Passi_di::Catena;
        std::vector<Passo_statistica> passi;
        if (!(f.*controlli)() || !(f.*catena)(passi))
            return "refused";
        QStringList t;
        for (const Passo_statistica &s : passi)
            t << s.stato;
        return t.join(u',').toStdString();
    }
};
template <class Form> std::string Testi_passi(Form &f)
{
    return Passi_di<Form>::Testi(f);
}

// Each field left with a code: the caption of the list that opened (none:
// empty), the list left without a choice and the field emptied.
struct Lista_attesa
{
    const char *campo, *codice, *titolo;
};
void Liste_aperte(QWidget &f, std::initializer_list<Lista_attesa> casi)
{
    QString titolo;
    Ganci_lib().liste.lista = [&titolo](Tabella &, const Parametri_lista &p) {
        titolo = p.titolo;
        return 0;
    };
    for (const Lista_attesa &c : casi) {
        auto *e = f.findChild<QLineEdit *>(QString::fromLatin1(c.campo));
        ASSERT_NE(e, nullptr) << c.campo;
        titolo.clear();
        enterField(e, QString::fromLatin1(c.codice));
        pump();
        EXPECT_EQ(titolo.toStdString(), c.titolo) << c.campo;
        EXPECT_TRUE(e->text().isEmpty()) << c.campo;
    }
    Ganci_lib().liste.lista = {};
}

// The panel-0 texts painted that hold parola, each once in a row, joined by ",".
std::string Fasi_dipinte(const Pannelli_sezionali &p, const char *parola)
{
    QStringList r;
    for (const QString &s : p.stati) {
        const QString t = s.section(u'|', 0, 0);
        if (t.contains(QLatin1String(parola)) && (r.isEmpty() || r.last() != t))
            r << t;
    }
    return r.join(u',').toStdString();
}

double cella(const SqlRowSet &r, int riga, const char *campo)
{
    return r.valueAt(riga, r.columnIndex(campo)).r;
}

} // namespace

TEST(FatturatiMensili, MonthlySumsOfOneGroupingAndTheRollingYear)
{
    // The grouping's rows: key, year, month, amount; other years left out.
    SqlRowSet r;
    r.setColumns({{"K", 'C', 5, 0}, {"ANNO", 'N', 4, 0}, {"MESE", 'N', 2, 0}, {"IMPORTO", 'N', 15, 2}});
    auto riga = [&](const char *k, int a, int m, double v) {
        r.appendRow({SqlValue::text(std::string(k)), SqlValue::integer(a), SqlValue::integer(m), SqlValue::real(v)});
    };
    riga("A", 2024, 2, 100.75);
    riga("A", 2025, 1, 1000.99);
    riga("A", 2025, 3, -0.50);
    riga("A", 2019, 3, 99);
    riga("B", 2024, 12, 2000);
    Somme_mensili s({2025, 2024});
    s.Carica(r);
    ASSERT_EQ(s.Righe().size(), 2u);
    EXPECT_DOUBLE_EQ(s.Righe()[0].importi[0][0], 1000.99);
    EXPECT_DOUBLE_EQ(s.Righe()[0].importi[1][1], 100.75);
    EXPECT_DOUBLE_EQ(s.Righe()[0].Totale(0), 1000.49);
    EXPECT_DOUBLE_EQ(s.Righe()[1].Totale(1), 2000);

    // Whole euros toward zero: 1000.99 -> 1000, -0.50 -> 0, 100.75 -> 100.
    const Anno_mobile a = Calcola_anno_mobile(s);
    EXPECT_EQ(a.corrente[0], 1000);
    EXPECT_EQ(a.corrente[2], 0);
    EXPECT_EQ(a.precedente[1], 100);
    // Progressive of the year before: 0, 100 ... 2100 in December.
    EXPECT_EQ(a.progressivo[0], 0);
    EXPECT_EQ(a.progressivo[1], 100);
    EXPECT_EQ(a.progressivo[11], 2100);
    // Rolling: 2100 + 1000 in January, less February's 100, and at
    // December the working year's total.
    EXPECT_EQ(a.mobile[0], 3100);
    EXPECT_EQ(a.mobile[1], 3000);
    EXPECT_EQ(a.mobile[10], 3000);
    EXPECT_EQ(a.mobile[11], 1000);
}

TEST(FatturatiMensili, CustomerCardAcrossALeapDay)
{
    Ambiente_mensili a;
    TFM_SSCLIFATSCHEDA f(nullptr);
    f.show();
    pump();
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Fatturato - Scheda Cliente"));
    EXPECT_EQ(f.CB_DOC->currentText(), QStringLiteral("da Fatture"));
    EXPECT_EQ(ui::layoutFaults(&f), QStringList());
    EXPECT_EQ(f.TB_PULIZIA->text(), QStringLiteral(" F4 - Pulizia video"));
    EXPECT_EQ(f.BTR_CLIENTE->toolTip(), QStringLiteral("Ricerca il codice contabile"));
    // Leaving a code not found opens the card's own list; left without a
    // choice, the field is emptied.
    Liste_aperte(f, {{"AE_COD_ZON", "9", "Zone"},
                     {"ED_STATUS", "ZZ", "Status"},
                     {"ED_CATEGORIA", "ZZ", "Categoria"},
                     {"ED_PROV", "ZZ", "Provincia"},
                     {"AE_COD_AGE", "9", "Agenti"}});
    enterField(f.ME_DATAELAB, QStringLiteral("31.12.2025"));
    // The customers, then the four phases in order: the statements' texts,
    // then those of the cards' sums as the status bar paints them.
    EXPECT_EQ(Testi_passi(f), " Selezione Clienti in corso ..., Selezione Fase 1/4 in corso ...");
    Pannelli_sezionali pannelli;
    f.SB_INFO->installEventFilter(&pannelli);
    press(f.ME_DATAINI, Qt::Key_F10);
    pump();
    f.SB_INFO->removeEventFilter(&pannelli);
    ASSERT_EQ(a.stampe.testi.size(), 1) << a.ultimo().toStdString();
    EXPECT_EQ(Fasi_dipinte(pannelli, "Fase"),
              " Selezione Fase 2/4 in corso ..., Selezione Fase 3/4 in corso ..., Selezione Fase 4/4 in corso ...");
    const SqlRowSet &s = f.Schede();
    // Rossi then Verdi; Bianchi nets to 0 in both years and has no card.
    ASSERT_EQ(s.recordCount(), 2);
    EXPECT_EQ(SqlRowSet::textOf(s.valueAt(0, s.columnIndex("RAG_SOC"))).trimmed(), QStringLiteral("ROSSI"));
    EXPECT_DOUBLE_EQ(cella(s, 0, "IMPFAT1_1"), 1000.99);
    EXPECT_DOUBLE_EQ(cella(s, 0, "IMPFAT1_3"), -0.50);
    EXPECT_DOUBLE_EQ(cella(s, 0, "IMPFAT1"), 1000.49);
    // The leap day is February's, the day after it March's.
    EXPECT_DOUBLE_EQ(cella(s, 0, "IMPFAT2_2"), 100.75);
    EXPECT_DOUBLE_EQ(cella(s, 0, "IMPFAT2_3"), 10);
    EXPECT_DOUBLE_EQ(cella(s, 0, "IMPFAT2"), 110.75);
    EXPECT_NEAR(cella(s, 0, "MED_2"), 110.75 / 12, 1e-9);
    EXPECT_DOUBLE_EQ(cella(s, 1, "IMPFAT2_12"), 2000);
    const QString pdf = a.stampe.testi.last();
    for (const char *t : {"SCHEDA FATTURATO CLIENTE", "Rossi", "1.000,99", "1.000,49", "100,75", "110,75", "9,23",
                          "Verdi", "2.000,00", "31.12.2025"})
        EXPECT_TRUE(pdf.contains(QString::fromLatin1(t))) << t << "\n" << pdf.toStdString();
    // Each year's row under its caption: 2025 with its total and average.
    auto riga_con = [&pdf](const QStringList &parti) {
        for (const QString &r : pdf.split(u'\n'))
            if (std::all_of(parti.begin(), parti.end(), [&r](const QString &p) { return r.contains(p); }))
                return true;
        return false;
    };
    EXPECT_TRUE(riga_con({"2025", "1.000,99", "-0,50", "1.000,49", "83,37"})) << pdf.toStdString();
    EXPECT_TRUE(riga_con({"2024", "100,75", "10,00", "110,75", "9,23"})) << pdf.toStdString();
    EXPECT_TRUE(riga_con({"2020", "0,00"})) << pdf.toStdString();
    // The run clears: the dates back to the working year.
    EXPECT_EQ(f.ME_DATAINI->date(), QDate(2025, 1, 1));

    // Agent 2 over every source: only his invoices (Verdi's 300; Bianchi's
    // net 0, no card), and 2024's missing sales and receipts are still told.
    for (const char *t : {"MOVMAG.DBF", "RICEVUTE.DBF"})
        ASSERT_TRUE(QFile::remove(QDir(a.a24).filePath(QLatin1String(t))));
    enterField(f.AE_COD_AGE, QStringLiteral("2"));
    f.CB_DOC->setCurrentIndex(0);
    ASSERT_EQ(f.CB_DOC->currentText(), QStringLiteral("Tutti"));
    const qsizetype prima = a.servizi.prompts.texts().size();
    press(f.ME_DATAINI, Qt::Key_F10);
    pump();
    ASSERT_EQ(f.Schede().recordCount(), 1);
    EXPECT_DOUBLE_EQ(cella(f.Schede(), 0, "IMPFAT1_4"), 300);
    const QString avvisi = a.servizi.prompts.texts().mid(prima).join(u'|');
    for (const char *t : {"Il file Movimenti riferito all'anno 2024", "Il file Ricevute riferito all'anno 2024",
                          "Il fatturato delle Vendite al Dettaglio dell'anno 2024 non verr"})
        EXPECT_TRUE(avvisi.contains(QString::fromUtf8(t))) << t << "\n" << avvisi.toStdString();
}

TEST(FatturatiMensili, RollingYearInWholeEurosWithItsChart)
{
    Ambiente_mensili a;
    TFM_SSFATANNIMOBILE f(nullptr);
    f.show();
    pump();
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Fatturati - Anni a confronto - Mobile"));
    EXPECT_EQ(ui::layoutFaults(&f), QStringList());
    EXPECT_EQ(Testi_passi(f), " Selezione Fase 1/5 in corso ..., Selezione Fase 1/5 in corso ...");
    // The lookups' own lists.
    Liste_aperte(
        f, {{"AE_COD_ZON", "9", "Zone"}, {"AE_COD_REG", "9", "Regioni"}, {"ED_STATUS", "ZZ", "Status/Categoria"}});
    enterField(f.ME_DATAELAB, QStringLiteral("31.12.2025"));
    press(f.ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1) << a.ultimo().toStdString();
    const Anno_mobile &v = f.Valori();
    // 2024: February 100 (100.75), March 10, December 2000 + 2000 - 2000.
    EXPECT_EQ(v.precedente[1], 100);
    EXPECT_EQ(v.precedente[2], 10);
    EXPECT_EQ(v.precedente[11], 2000);
    EXPECT_EQ(v.progressivo[11], 2110);
    // 2025: January 1000 (1000.99), March -0.50 shows 0, April 300.
    EXPECT_EQ(v.corrente[0], 1000);
    EXPECT_EQ(v.corrente[2], 0);
    EXPECT_EQ(v.corrente[3], 300);
    const std::array<int64_t, 12> mobile{3110, 3010, 3000, 3300, 3300, 3300, 3300, 3300, 3300, 3300, 3300, 1300};
    EXPECT_EQ(v.mobile, mobile);
    const QString pdf = a.stampe.testi.last();
    for (const char *t : {"ANDAMENTO FATTURATO MENSILE e ANNO MOBILE", "3.110", "3.010", "2.110", "1.300", "2024",
                          "2025", "Mensile", "Anno Mobile"})
        EXPECT_TRUE(pdf.contains(QString::fromLatin1(t))) << t << "\n" << pdf.toStdString();
    // The printed chart's series: 24 points, the labels of the two years.
    const std::vector<Serie_grafico> serie = Serie_anno_mobile(v, f.Anno());
    ASSERT_EQ(serie.size(), 2u);
    ASSERT_EQ(serie[0].valori.size(), 24u);
    EXPECT_EQ(serie[0].titolo, QStringLiteral("Mensile"));
    EXPECT_EQ(serie[1].titolo, QStringLiteral("Anno Mobile"));
    EXPECT_EQ(serie[0].valori[0].first, QStringLiteral("gen 2024"));
    EXPECT_EQ(serie[0].valori[12].first, QStringLiteral("gen 2025"));
    EXPECT_EQ(serie[1].valori[23].second, 1300);
    // The selection page has no chart of its own.
    EXPECT_EQ(f.findChild<QWidget *>(QStringLiteral("GRAFICO")), nullptr);
    const QDir qui(a.cartella.path());
    // The page as printed.
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-singlefile"),
             qui.filePath(QStringLiteral("stampa0.pdf")), qui.filePath(QStringLiteral("pagina_anno_mobile"))});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_TRUE(QFile::exists(qui.filePath(QStringLiteral("pagina_anno_mobile.png"))));

    // An agent with an article selection: the lines through the agent's invoices.
    f.ED_ACATEGORIA->setText(QStringLiteral("CAT"));
    f.AE_COD_AGE->setText(QStringLiteral("1"));
    EXPECT_EQ(Testi_passi(f), " Selezione Articoli in corso ..., Selezione Fatture Agenti in corso ..., Selezione "
                              "Fase 1/5 in corso ...");
}

// A region that no province names sets no customer condition; with no
// invoice table in either year the run fails as held tables, and clears.
TEST(FatturatiMensili, RollingYearRegionOfNoProvinceAndNoInvoiceTable)
{
    Ambiente_mensili a;
    TFM_SSFATANNIMOBILE f(nullptr);
    f.show();
    pump();
    // The read-only field as the province list would leave it.
    f.ED_REGIONE->setText(QStringLiteral("MOLISE"));
    press(f.ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1) << a.ultimo().toStdString();
    // Every customer: January 2025 Rossi 1000, April Verdi 300; December 2024 2000.
    EXPECT_EQ(f.Valori().corrente[0], 1000);
    EXPECT_EQ(f.Valori().corrente[3], 300);
    EXPECT_EQ(f.Valori().precedente[11], 2000);
    EXPECT_TRUE(f.ED_REGIONE->text().isEmpty());

    for (const QString &c : {a.a24, a.a25})
        ASSERT_TRUE(QFile::remove(QDir(c).filePath(QStringLiteral("FATTURE.DBF"))));
    const qsizetype prima = a.servizi.prompts.texts().size();
    press(f.ME_DATAELAB, Qt::Key_F10);
    pump();
    const QStringList messaggi = a.servizi.prompts.texts().mid(prima);
    ASSERT_FALSE(messaggi.isEmpty());
    EXPECT_EQ(messaggi.last().toStdString(),
              "ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile proseguire");
    EXPECT_FALSE(messaggi.join(u'|').contains(QStringLiteral("Dati inesistenti")));
    EXPECT_EQ(a.stampe.testi.size(), 1);
}

// The year before unusable in AREEDIT: the year lookup tells why (nothing
// for a year not listed), the page still comes with that year at 0.
TEST(FatturatiMensili, RollingYearTellsAnUnusableYearBefore)
{
    const struct
    {
        const char *nome;
        int anno;          // the 2024 row's year after the change
        const char *area;  // the 2024 row's area after the change
        bool doppio;       // 2024 listed once more
        const char *testo; // the message, "" for none
    } casi[] = {
        {"listed twice", 2024, nullptr, true, "L'Anno di lavoro è definito più volte"},
        {"folder missing", 2024, "ROSSI\\2099", false, "L'Area non esiste nella cartella archivi"},
        {"not listed", 1990, nullptr, false, ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Ambiente_mensili a;
        {
            Tabella aree;
            apriTabella(aree, QStringLiteral("AREEDIT"));
            uint32_t riga = 0;
            QString area;
            for (aree.GoTop(); !aree.Eof(); aree.Skip(1))
                if (aree.GetInteger("ANNO") == 2024) {
                    riga = aree.RecNo();
                    area = aree.GetTrimString("AREA");
                }
            ASSERT_GT(riga, 0u);
            if (c.doppio)
                aggiungi(aree, {{"ANNO", 2024}, {"AREA", area}});
            else
                modifica(aree, riga, {{"ANNO", c.anno}, {"AREA", c.area ? QString::fromLatin1(c.area) : area}});
            aree.Close();
        }
        TFM_SSFATANNIMOBILE f(nullptr);
        f.show();
        pump();
        const qsizetype prima = a.servizi.prompts.texts().size();
        enterField(f.ME_DATAELAB, QStringLiteral("31.12.2025"));
        press(f.ME_DATAELAB, Qt::Key_F10);
        pump();
        const QStringList messaggi = a.servizi.prompts.texts().mid(prima);
        if (*c.testo) {
            ASSERT_EQ(messaggi.size(), 1) << messaggi.join(u'|').toStdString();
            EXPECT_TRUE(
                messaggi[0].startsWith(QStringLiteral("ATTENZIONE !\n\nAREE DI LAVORO DELLA DITTA\n\nAnno : 2024")))
                << messaggi[0].toStdString();
            EXPECT_TRUE(messaggi[0].contains(QString::fromUtf8(c.testo))) << messaggi[0].toStdString();
            EXPECT_TRUE(messaggi[0].endsWith(
                QStringLiteral("L'anno non verrà considerato nello svolgimento dell'operazione richiesta.")));
        } else {
            EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(u'|').toStdString();
        }
        ASSERT_EQ(a.stampe.testi.size(), 1) << a.ultimo().toStdString();
        EXPECT_EQ(f.Valori().precedente, (std::array<int64_t, 12>{}));
        EXPECT_EQ(f.Valori().corrente[0], 1000);
        // With no year before the rolling value is the working year's progressive.
        EXPECT_EQ(f.Valori().mobile[3], 1300);
    }
}

TEST(FatturatiMensili, AgentsByNameSheetsPerAgentAndOneMailEach)
{
    Ambiente_mensili a;
    Raccolta_smtp server;
    a.Posta(server.porta);
    TFM_SSFATANNIAGECLI f(nullptr);
    f.show();
    pump();
    EXPECT_EQ(ui::layoutFaults(&f), QStringList());
    // The whole range after clearing.
    EXPECT_EQ(f.Agenti->ED_CODICEINI->text().trimmed(), QStringLiteral("ALBERTI"));
    EXPECT_EQ(f.Agenti->ED_CODICEFIN->text().trimmed(), QStringLiteral("ZETA"));
    // 579 high; the page's two columns with the mail's subject and text
    // need more than 750 across.
    EXPECT_EQ(f.height(), 579);
    // The toolbar's captions and hints.
    Comandi_statistica({{f.TB_EXIT, " Uscita", "Uscita"},
                        {f.TB_PULIZIA, " F4 - Pulizia", "F4 - Pulizia video"},
                        {f.TB_CONF, " F10 - Conferma", "F10 - Conferma la lista"},
                        {f.TB_PRINT, " Esegue la stampa", "Esegue la stampa"},
                        {f.TB_EXCEL, " Esporta i dati in Excel", "Esporta i dati in Excel"},
                        {f.TB_EMAIL, " Prepara Email Agenti", "Prepara Email Agenti"},
                        {f.TB_INVIO, " Invia le Email", "Invia le Email"},
                        {f.TB_RITORNA, " Ritorna alla lista", "Ritorna alla lista"}});
    // The agents' list: by name, then the code; no choice empties the field.
    {
        const Lista_aperta l = Lista_del_pulsante(f.Agenti->BTR_CODICEINI);
        EXPECT_EQ(l.titolo, QStringLiteral("Agenti"));
        EXPECT_EQ(l.colonne, (std::vector<std::tuple<QString, int, int>>{{QStringLiteral("Agente=NOMINATIVO"), 240, 1},
                                                                         {QStringLiteral("Codice=CODICE"), 60, 0}}));
        EXPECT_TRUE(f.Agenti->ED_CODICEINI->text().isEmpty());
        f.Agenti->Azzera();
    }
    // "Cliente" then a further level is refused.
    f.CB_LIVELLI[1]->setCurrentIndex(8); // Zona
    press(f.ME_DATAINI, Qt::Key_F10);
    pump();
    EXPECT_FALSE(f.Risultato());
    EXPECT_TRUE(a.ultimo().contains(QStringLiteral("Livelli incongurenti"))) << a.ultimo().toStdString();
    f.CB_LIVELLI[1]->setCurrentIndex(0);

    // From ALBERTI to D'ANGELO (an apostrophe), the customers under each.
    enterField(f.Agenti->ED_CODICEFIN, QStringLiteral("D'ANGELO"));
    press(f.ME_DATAINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    const SqlRowSet &r = f.Righe();
    // Alberti: Rossi 1000.49 / 110.75; D'Angelo: Verdi 300 (Verdi's 2024
    // invoice has no agent; Bianchi nets to 0 and is left out).
    ASSERT_EQ(r.recordCount(), 2);
    EXPECT_EQ(SqlRowSet::textOf(r.valueAt(0, r.columnIndex("GR1"))), QStringLiteral("ALBERTI / 1"));
    EXPECT_DOUBLE_EQ(r.valueAt(0, r.columnIndex("IMPFAT1")).r, 1000.49);
    EXPECT_DOUBLE_EQ(r.valueAt(0, r.columnIndex("IMPFAT2")).r, 110.75);
    EXPECT_EQ(SqlRowSet::textOf(r.valueAt(1, r.columnIndex("GR1"))), QStringLiteral("D'ANGELO / 2"));
    EXPECT_DOUBLE_EQ(r.valueAt(1, r.columnIndex("IMPFAT1")).r, 300);

    // The workbook: a sheet per agent, named by code and name.
    const QString file = QDir(a.cartella.path()).filePath(QStringLiteral("Agenti.xlsx"));
    a.servizi.prompts.answers = {Si};
    a.servizi.files.answers = {file};
    // Collapsed before: after the export the grid is whole again, on its
    // first row, focused, the status empty.
    ui::DataGrid &g = *f.Lista()->griglia;
    g.collapseAll();
    f.TB_EXCEL->click();
    pump();
    ASSERT_TRUE(QFile::exists(file)) << a.ultimo().toStdString();
    EXPECT_EQ(a.ultimo().toStdString(), "ATTENZIONE ! Export dei dati in Excel terminato.");
    EXPECT_TRUE(g.isExpanded(g.gridModel()->index(0, 0)));
    EXPECT_EQ(g.currentIndex(), g.gridModel()->index(0, 0));
    EXPECT_TRUE(g.hasFocus());
    EXPECT_EQ(f.SB_INFO->panelText(0), QString());
    EXPECT_EQ(f.SB_INFO->panelText(1), QString());
    // A save that fails is told in its own words, then the export ends as any other.
    {
        const qsizetype prima = a.servizi.prompts.texts().size();
        a.servizi.prompts.answers = {Si};
        a.servizi.files.answers = {QDir(a.cartella.path()).filePath(QStringLiteral("manca/Agenti.xlsx"))};
        f.TB_EXCEL->click();
        pump();
        EXPECT_EQ(a.servizi.prompts.texts().mid(prima + 1),
                  QStringList({"ATTENZIONE !\n\nErrore nel salvataggio del file Excel.\nFile non creato.",
                               "ATTENZIONE ! Export dei dati in Excel terminato."}));
    }
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import openpyxl,sys\n"
                             "b=openpyxl.load_workbook(sys.argv[1])\n"
                             "print('|'.join(b.sheetnames))\n"
                             "for s in b.worksheets:\n"
                             " print(s['A1'].value)\n"
                             " for r in s.iter_rows(min_row=6,max_col=10,values_only=True):\n"
                             "  v=[str(x) for x in r if x is not None and str(x).strip()]\n"
                             "  if v: print('|'.join(v))\n"),
              file});
    ASSERT_TRUE(py.waitForFinished(30000));
    const QString uscita = QString::fromUtf8(py.readAllStandardOutput());
    const QStringList righe = uscita.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(righe.size(), 3) << uscita.toStdString() << py.readAllStandardError().toStdString();
    EXPECT_EQ(righe[0], QStringLiteral("1-ALBERTI (01)|2-DANGELO (01)"));
    EXPECT_TRUE(f.Piano_cartella().cornice_ogni_gruppo);
    EXPECT_TRUE(uscita.contains(QStringLiteral("ALBERTI / 1"))) << uscita.toStdString();
    EXPECT_TRUE(uscita.contains(QStringLiteral("ROSSI|"))) << uscita.toStdString();
    EXPECT_TRUE(uscita.contains(QStringLiteral("|1000.49|110.75|"))) << uscita.toStdString();
    EXPECT_TRUE(uscita.contains(QStringLiteral("Totali  |300|0|"))) << uscita.toStdString();
    // Six header rows on every sheet: agent, title, "IMPORTO", the headings
    // in row 5, the first customer in row 7. By customer alone the columns
    // of levels 3 and 4 (C, D) are hidden, the year's amounts in E shown.
    QProcess testa;
    testa.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import openpyxl,sys\n"
                                "s=openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                "print(s['A2'].value,'|',s['E3'].value,'|',s['A5'].value,'|',s['E5'].value,'|',"
                                "s['A7'].value,'|',s.print_title_rows,'|',"
                                "''.join(c for c in 'ABCDEFGHIJ' if s.column_dimensions[c].hidden))\n"),
                 file});
    ASSERT_TRUE(testa.waitForFinished(30000));
    const QString letta = QString::fromUtf8(testa.readAllStandardOutput()).trimmed();
    EXPECT_EQ(letta, QStringLiteral("FATTURATO CLIENTI AL ") + f.ME_DATAELAB->text() +
                         QStringLiteral(" | IMPORTO | Cliente | 2025 | ROSSI | $1:$6 | CD"))
        << letta.toStdString();

    // The mailing list: one row per agent, both ticked.
    f.ED_OGGETTO->setText(QStringLiteral("Fatturato"));
    f.TB_EMAIL->click();
    pump();
    ASSERT_TRUE(f.Lista_email()) << a.ultimo().toStdString();
    EXPECT_EQ(f.Lavoro_email().RecCount(), 2u);
    a.servizi.prompts.answers = {1, 2}; // "Accetta comunque tutti", then "EXCEL"
    f.TB_INVIOClick();
    pump();
    EXPECT_EQ(a.ultimo(), QStringLiteral("Invio Email Terminato."));
    ASSERT_EQ(server.ricevuti(), 2);
    const QByteArray m1 = server.messaggio(1), m2 = server.messaggio(2);
    EXPECT_EQ(server.destinatari(1), QStringList({QStringLiteral("alberti@esempio.it")}));
    EXPECT_EQ(server.destinatari(2), QStringList({QStringLiteral("dangelo@esempio.it")}));
    EXPECT_TRUE(m1.contains("1 - Fatturati Anni a confronto Clienti.xlsx")) << m1.left(2000).toStdString();
    EXPECT_TRUE(m2.contains("2 - Fatturati Anni a confronto Clienti.xlsx"));
    // Both rows marked sent, no longer ticked.
    Tabella &l = f.Lavoro_email();
    for (l.GoTop(); !l.Eof(); l.Skip(1)) {
        EXPECT_TRUE(l.GetLogical("INVIATA"));
        EXPECT_FALSE(l.GetLogical("SELEZIONA"));
    }
    // Each workbook holds only its agent's sheet; the HTML body beside it
    // (file + ".htm").
    auto allegato = [&server](int n, const QString &file) {
        QProcess py;
        py.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import email,sys\n"
                                 "m=email.message_from_binary_file(open(sys.argv[1],'rb'))\n"
                                 "for p in m.walk():\n"
                                 " if p.get_filename():\n"
                                 "  open(sys.argv[2],'wb').write(p.get_payload(decode=True))\n"
                                 " elif p.get_content_type()=='text/html':\n"
                                 "  open(sys.argv[2]+'.htm','wb').write(p.get_payload(decode=True))\n"),
                  QDir(server.dir.path()).filePath(QStringLiteral("%1.eml").arg(n)), file});
        return py.waitForFinished(30000) && QFile::exists(file);
    };
    const QString x1 = QDir(a.cartella.path()).filePath(QStringLiteral("a1.xlsx"));
    ASSERT_TRUE(allegato(1, x1));
    {
        // The letter as the body: the closing and the company.
        QFile corpo(x1 + QStringLiteral(".htm"));
        ASSERT_TRUE(corpo.open(QIODevice::ReadOnly));
        const QString t = QString::fromUtf8(corpo.readAll());
        EXPECT_TRUE(t.contains(QStringLiteral("<P>Cordiali Saluti</P><P>ROSSI SRL</P>"))) << t.toStdString();
    }
    QProcess fogli;
    fogli.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import openpyxl,sys\nprint('|'.join(openpyxl.load_workbook(sys.argv[1]).sheetnames))"),
                 x1});
    ASSERT_TRUE(fogli.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(fogli.readAllStandardOutput()).trimmed(), QStringLiteral("1-ALBERTI (01)"));

    f.TB_RITORNAClick();
    pump();
    EXPECT_FALSE(f.Lista_email());

    // The list print to the preview.
    f.TB_PRINT->click();
    pump();
    ASSERT_FALSE(a.stampe.testi.isEmpty());
    const QString stampa = a.stampe.testi.last();
    for (const char *t : {"FATTURATI - Anni a Confronto - Agenti e Clienti", "per Agente + Cliente",
                          "Periodo 2025 - dal 01.01.2025 al 31.12.2025", "ALBERTI / 1", "D'ANGELO / 2", "ROSSI",
                          "VERDI", "1.000", "TOTALI"})
        EXPECT_TRUE(stampa.contains(QString::fromLatin1(t))) << t << "\n" << stampa.toStdString();

    // Again by PDF: each agent his own part of the list.
    f.TB_EMAILClick();
    pump();
    ASSERT_TRUE(f.Lista_email()) << a.ultimo().toStdString();
    a.servizi.prompts.answers = {1, 1}; // "Accetta comunque tutti", then "PDF"
    f.TB_INVIOClick();
    pump();
    ASSERT_EQ(server.ricevuti(), 4);
    EXPECT_TRUE(server.messaggio(3).contains("1 - Fatturati Anni a confronto Clienti.PDF"));
    const QString p3 = QDir(a.cartella.path()).filePath(QStringLiteral("a3.pdf")),
                  p4 = QDir(a.cartella.path()).filePath(QStringLiteral("a4.pdf"));
    ASSERT_TRUE(allegato(3, p3));
    ASSERT_TRUE(allegato(4, p4));
    const QString t3 = Testo_pdf(p3), t4 = Testo_pdf(p4);
    EXPECT_TRUE(t3.contains(QStringLiteral("ALBERTI / 1")) && !t3.contains(QStringLiteral("ANGELO")))
        << t3.toStdString();
    EXPECT_TRUE(t4.contains(QStringLiteral("D'ANGELO / 2")) && t4.contains(QStringLiteral("VERDI")) &&
                !t4.contains(QStringLiteral("ALBERTI")))
        << t4.toStdString();
    // The files of each agent went after his message.
    const QDir locale(Sessione_corrente().Area_comune_2);
    EXPECT_FALSE(QFile::exists(locale.filePath(QStringLiteral("Lettera.Htm"))));
    EXPECT_FALSE(QFile::exists(locale.filePath(QStringLiteral("1 - Fatturati Anni a confronto Clienti.PDF"))));
    f.TB_RITORNAClick();
    pump();

    // The save dialog left on the 97-2003 filter: the workbooks attached
    // from then on are ".xls" files of that format.
    a.servizi.prompts.answers = {Si};
    a.servizi.files.answers = {QDir(a.cartella.path()).filePath(QStringLiteral("Agenti97"))};
    a.servizi.files.filters = {2};
    f.TB_EXCEL->click();
    pump();
    ASSERT_TRUE(QFile::exists(QDir(a.cartella.path()).filePath(QStringLiteral("Agenti97.xls"))))
        << a.ultimo().toStdString();
    f.TB_EMAILClick();
    pump();
    ASSERT_TRUE(f.Lista_email()) << a.ultimo().toStdString();
    a.servizi.prompts.answers = {1, 2}; // "Accetta comunque tutti", then "EXCEL"
    f.TB_INVIOClick();
    pump();
    ASSERT_EQ(server.ricevuti(), 6);
    EXPECT_TRUE(server.messaggio(5).contains("1 - Fatturati Anni a confronto Clienti.xls\""))
        << server.messaggio(5).left(2000).toStdString();
    const QString x5 = QDir(a.cartella.path()).filePath(QStringLiteral("a5.xls"));
    ASSERT_TRUE(allegato(5, x5));
    {
        QFile biff(x5);
        ASSERT_TRUE(biff.open(QIODevice::ReadOnly));
        EXPECT_EQ(biff.read(4).toHex(), QByteArray("d0cf11e0"));
    }
    f.TB_RITORNAClick();
    pump();

    // "Tutti": Bianchi, D'Angelo's customer netting 0, at zero under him.
    press(f.Griglia().griglia(), Qt::Key_F4);
    pump();
    EXPECT_FALSE(f.Risultato());
    enterField(f.Agenti->ED_CODICEFIN, QStringLiteral("D'ANGELO"));
    f.CB_TIPOLISTA->setCurrentIndex(1);
    press(f.ME_DATAINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    const SqlRowSet &t = f.Righe();
    QStringList tutte;
    for (int i = 0; i < t.recordCount(); ++i)
        tutte << SqlRowSet::textOf(t.valueAt(i, t.columnIndex("GR1"))) + u'|' +
                     SqlRowSet::textOf(t.valueAt(i, t.columnIndex("GR2"))).section(u' ', 0, 0) + u'|' +
                     QString::number(t.valueAt(i, t.columnIndex("IMPFAT1")).r);
    EXPECT_EQ(tutte, QStringList({"ALBERTI / 1|ROSSI|1000.49", "D'ANGELO / 2|BIANCHI|0", "D'ANGELO / 2|VERDI|300"}));
}

// The agents' list: its five statements each with its status, the years
// AREEDIT gives wrongly told, the agent's code and name beside each row, the
// customer by his name alone; printed by agent, each closed by its totals.
TEST(FatturatiMensili, AgentsListPhasesYearAreasColumnsAndPrint)
{
    Ambiente_mensili a;
    {
        Tabella clienti, aree;
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        modifica(clienti, 1, {{"DE_AGG1", "FILIALE NORD"}});
        clienti.Unlock(0);
        // 2023 listed twice, 2022 in a folder that is not there, 2021 not listed.
        apriTabella(aree, QStringLiteral("AREEDIT"));
        for (const auto &[anno, area] :
             {std::pair{2023, "ROSSI\\2024"}, std::pair{2023, "ROSSI\\2024"}, std::pair{2022, "ROSSI\\2099"}})
            aggiungi(aree, {{"ANNO", anno}, {"AREA", area}});
        aree.Close();
    }
    TFM_SSFATANNIAGECLI f(nullptr);
    const QStringList messaggi = a.Esegui(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    for (const auto &[b, visibile] :
         {std::pair{f.TB_CONF, false}, std::pair{f.TB_PRINT, true}, std::pair{f.TB_EXCEL, true},
          std::pair{f.TB_EMAIL, true}, std::pair{f.TB_INVIO, false}, std::pair{f.TB_RITORNA, false}})
        EXPECT_EQ(b->isVisible(), visibile) << b->objectName().toStdString();
    // Each phase wrote its table on the form's connection: the invoices,
    // the sums per invoice group, the sums joined to the customers.
    for (const char *tabella : {"#CLISEL", "#_FACXXX", "#_FACDOC", "#_FACSEL"}) {
        SqlRowSet n;
        ASSERT_TRUE(f.Connessione().open(QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(QLatin1String(tabella)), n))
            << tabella << " " << f.Connessione().lastError().toStdString();
        EXPECT_GT(n.getInteger("N"), 0) << tabella;
    }
    ASSERT_EQ(messaggi.size(), 2) << messaggi.join(u'|').toStdString();
    EXPECT_TRUE(messaggi[0].contains(QStringLiteral("Anno : 2023")) &&
                messaggi[0].contains(QStringLiteral("definito più volte")))
        << messaggi[0].toStdString();
    EXPECT_TRUE(messaggi[1].contains(QStringLiteral("Anno : 2022")) &&
                messaggi[1].contains(QStringLiteral("L'Area non esiste")))
        << messaggi[1].toStdString();

    const SqlRowSet &r = f.Righe();
    QStringList colonne;
    for (const SqlColumn &c : r.columns())
        colonne << QString::fromStdString(c.name);
    EXPECT_EQ(colonne.mid(0, 5), QStringList({"GR1", "F_AGE", "F_NOM", "GR2", "MMCC"}));
    ASSERT_EQ(r.recordCount(), 2);
    auto testo = [&r](int riga, const char *campo) { return SqlRowSet::textOf(r.valueAt(riga, r.columnIndex(campo))); };
    EXPECT_EQ(testo(0, "GR1"), QStringLiteral("ALBERTI / 1"));
    EXPECT_EQ(cella(r, 0, "F_AGE"), 1);
    EXPECT_EQ(testo(0, "F_NOM").trimmed(), QStringLiteral("ALBERTI"));
    EXPECT_EQ(testo(0, "GR2"), QStringLiteral("ROSSI 1/1"));
    EXPECT_EQ(testo(0, "C_RAG").trimmed(), QStringLiteral("Rossi"));
    EXPECT_EQ(cella(r, 1, "F_AGE"), 2);
    EXPECT_EQ(testo(1, "F_NOM").trimmed(), QStringLiteral("D'ANGELO"));

    // The built-in layout: the agent's heading alone, his totals closing
    // his group, amounts in whole units with zero printed.
    f.TB_PRINT->click();
    pump();
    ASSERT_FALSE(a.stampe.testi.isEmpty());
    const QString stampa = a.stampe.testi.last();
    const QStringList righe = stampa.split(u'\n');
    EXPECT_FALSE(stampa.contains(QStringLiteral("Agente :"))) << stampa.toStdString();
    EXPECT_FALSE(stampa.contains(QStringLiteral("FILIALE"))) << stampa.toStdString();
    const auto con = [&righe](std::initializer_list<const char *> parole) {
        return std::count_if(righe.begin(), righe.end(), [&parole](const QString &l) {
            return std::all_of(parole.begin(), parole.end(),
                               [&l](const char *p) { return l.simplified().contains(QString::fromUtf8(p)); });
        });
    };
    EXPECT_EQ(con({"TOTALI"}), 2) << stampa.toStdString();
    EXPECT_EQ(con({"TOTALI", "1.000", "111"}), 1) << stampa.toStdString();
    EXPECT_EQ(con({"VERDI", "300 0 0 0 0 0"}), 1) << stampa.toStdString();
}

// What the list hands its template before printing, read where the pages
// go: the year on the report, the number of levels on PP_STAMPA, the last
// level's code on PP_DITTA, the codes of levels 1-3 on GRUPPO1-3, the heading
// and the period.
TEST(FatturatiMensili, AgentsPrintHandsTheTemplateItsTagsAndHeadings)
{
    Ambiente_mensili a;
    TFM_SSFATANNIAGECLI f(nullptr);
    f.show();
    pump();
    f.CB_LIVELLI[0]->setCurrentIndex(7); // Zona, code 8
    f.CB_LIVELLI[1]->setCurrentIndex(1); // Cliente, code 1
    a.Esegui(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();

    struct Letti
    {
        int stampe = 0, anno = -1, stampa = -1, ditta = -1;
        int gruppi[3] = {-1, -1, -1};
        QString intestazione, periodo, precedenti;
    } l;
    const auto vecchio =
        report::Report::setDeviceHook([&l](report::Report &r, const report::PageList &, const QString &) {
            ++l.stampe;
            l.anno = r.layout().tag;
            if (const report::Pipeline *p = r.pipeline(QStringLiteral("PP_STAMPA")))
                l.stampa = p->tag;
            if (const report::Pipeline *p = r.pipeline(QStringLiteral("PP_DITTA")))
                l.ditta = p->tag;
            for (int g = 1; g <= 3; ++g)
                for (report::Element *e : r.elements(QStringLiteral("GRUPPO%1").arg(g), report::ElementKind::Memo))
                    l.gruppi[g - 1] = e->tag;
            auto testo = [&r](const char *nome) {
                const auto e = r.elements(QString::fromLatin1(nome), report::ElementKind::Label);
                return e.empty() ? QStringLiteral("(manca)") : e.front()->text;
            };
            l.intestazione = testo("LBS_INTESTAZIONE");
            l.periodo = testo("LBS_PERIODO");
            l.precedenti = testo("LBS_PERIODOPRE");
            return true;
        });
    // Collapsed before: after the screen print the grid is whole again, on
    // its first row, focused, the status empty.
    ui::DataGrid &g = *f.Lista()->griglia;
    g.collapseAll();
    g.setCurrentIndex(g.gridModel()->index(g.gridModel()->rowCount() - 1, 0));
    f.TB_PRINT->click();
    pump();
    report::Report::setDeviceHook(vecchio);
    EXPECT_TRUE(g.isExpanded(g.gridModel()->index(0, 0)));
    EXPECT_EQ(g.currentIndex(), g.gridModel()->index(0, 0));
    EXPECT_TRUE(g.hasFocus());
    EXPECT_EQ(f.SB_INFO->panelText(0), QString());
    EXPECT_EQ(f.SB_INFO->panelText(1), QString());
    ASSERT_EQ(l.stampe, 1);
    EXPECT_EQ(l.anno, 2025);
    EXPECT_EQ(l.stampa, 3);
    EXPECT_EQ(l.ditta, 1);
    EXPECT_EQ(l.gruppi[0], 1);
    EXPECT_EQ(l.gruppi[1], 8);
    EXPECT_EQ(l.gruppi[2], 1);
    EXPECT_EQ(l.intestazione, QStringLiteral("per Agente + Zona + Cliente"));
    EXPECT_EQ(l.periodo, QStringLiteral("Periodo 2025 - dal ") + f.ME_DATAINI->text() + QStringLiteral(" al ") +
                             f.ME_DATAFIN->text());
    EXPECT_EQ(l.precedenti, QStringLiteral("Anni precedenti : periodo completo"));
}

// The list's template is read at show and printed as held; a designer
// opening reads the file found when it is not the one held, and with none
// left keeps the layout it holds. The letter's likewise.
TEST(FatturatiMensili, AgentsPrintTheLayoutHeldAndTheDesignerReadsANewFile)
{
    Ambiente_mensili a;
    const QString nome = QStringLiteral("Fatturati Anni a confronto - Agenti e Clienti.rtm");
    const QString lettera = QStringLiteral("PER_Agenti - invio lettera.RTM");
    QDir area(a.cartella.path());
    TFM_SSFATANNIAGECLI f(nullptr);
    f.show();
    pump();
    // Written after the show.
    {
        QByteArray t = Layout_statistica(nome);
        t.replace("FATTURATI - Anni a Confronto - Agenti e Clienti", "AGENTI DAL MODELLO");
        QFile c(area.filePath(nome));
        ASSERT_TRUE(c.open(QIODevice::WriteOnly) && c.write(t) == t.size());
        QFile l(area.filePath(lettera));
        const QByteArray x = Layout_statistica(QStringLiteral("Agenti - invio lettera.RTM"));
        ASSERT_TRUE(l.open(QIODevice::WriteOnly) && l.write(x) == x.size());
    }
    const auto stampa = [&]() -> QString {
        a.Esegui(f);
        if (!f.Risultato())
            return QStringLiteral("(nessun risultato) ") + a.ultimo();
        const qsizetype prima = a.stampe.testi.size();
        f.TB_PRINT->click();
        pump();
        return a.stampe.testi.size() == prima + 1 ? a.stampe.testi.last() : QStringLiteral("(nessuna stampa)");
    };
    QString t = stampa();
    EXPECT_TRUE(t.contains(QStringLiteral("FATTURATI - Anni a Confronto - Agenti e Clienti"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("AGENTI DAL MODELLO"))) << t.toStdString();

    EXPECT_TRUE(closeModalOf([&f] { f.Image4->click(); }));
    pump();
    EXPECT_TRUE(f.Report().templateFileName.endsWith(nome)) << f.Report().templateFileName.toStdString();
    EXPECT_TRUE(closeModalOf([&f] { f.JvImageSquare4->click(); }));
    pump();
    t = stampa();
    EXPECT_TRUE(t.contains(QStringLiteral("AGENTI DAL MODELLO"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("per Agente + Cliente"))) << t.toStdString();

    // Both files gone: the designers open on the layouts held, the print
    // keeps its own.
    ASSERT_TRUE(area.remove(nome) && area.remove(lettera));
    EXPECT_TRUE(closeModalOf([&f] { f.Image4->click(); }));
    pump();
    EXPECT_TRUE(closeModalOf([&f] { f.JvImageSquare4->click(); }));
    pump();
    t = stampa();
    EXPECT_TRUE(t.contains(QStringLiteral("AGENTI DAL MODELLO"))) << t.toStdString();
}

// The message text keeps its keys: F10 and F4 typed there neither run nor
// clear; F10 from a selection field runs.
TEST(FatturatiMensili, AgentsMessageTextKeepsF10AndF4)
{
    Ambiente_mensili a;
    TFM_SSFATANNIAGECLI f(nullptr);
    f.show();
    pump();
    focusOn(f.ED_OGGETTO);
    type(f.ED_OGGETTO, QStringLiteral("Fatturato"));
    focusOn(f.RC_CORPOTXT);
    type(f.RC_CORPOTXT, QStringLiteral("In allegato"));
    for (const Qt::Key k : {Qt::Key_F10, Qt::Key_F4}) {
        press(f.RC_CORPOTXT, k);
        pump();
    }
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(f.ED_OGGETTO->text(), QStringLiteral("Fatturato"));
    EXPECT_EQ(f.RC_CORPOTXT->toPlainText(), QStringLiteral("In allegato"));
    press(f.ME_DATAINI, Qt::Key_F10);
    pump();
    EXPECT_TRUE(f.Risultato()) << a.ultimo().toStdString();
}

// No invoice table in any year: the first statement over them fails.
TEST(FatturatiMensili, AgentsListWithoutInvoiceTablesFailsItsFirstPhase)
{
    Ambiente_mensili a;
    for (const QString &c : {a.a24, a.a25})
        ASSERT_TRUE(QFile::remove(QDir(c).filePath(QStringLiteral("FATTURE.DBF"))));
    TFM_SSFATANNIAGECLI f(nullptr);
    const QStringList messaggi = a.Esegui(f);
    EXPECT_FALSE(f.Risultato());
    ASSERT_EQ(messaggi.size(), 2) << messaggi.join(u'|').toStdString();
    EXPECT_EQ(messaggi[0].count(QStringLiteral("Il file Fatture riferito all'anno")), 2) << messaggi[0].toStdString();
    EXPECT_TRUE(messaggi[1].startsWith(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL. (2)\nFine Lavoro.\n\n")))
        << messaggi[1].toStdString();
}

TEST(FatturatiMensili, MailingListTicksAddressesAndLocks)
{
    Ambiente_mensili a;
    Raccolta_smtp server;
    a.Posta(server.porta);
    {
        Tabella agenti;
        apriTabella(agenti, QStringLiteral("AGENTI"));
        modifica(agenti, 2, {{"EMAIL", "sbagliata"}});
        agenti.Unlock(0);
    }
    TFM_SSFATANNIAGECLI f(nullptr);
    f.show();
    pump();
    f.CB_LIVELLI[0]->setCurrentIndex(11); // Mese
    press(f.ME_DATAINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // Months under each agent: Alberti January, February, March; D'Angelo April.
    EXPECT_EQ(f.Righe().recordCount(), 4);
    // Grouped by agent, the month column shown.
    ui::GridModel &m = *f.Griglia().griglia()->gridModel();
    EXPECT_EQ(m.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Mese"));
    ASSERT_EQ(m.rowCount({}), 2);
    EXPECT_TRUE(m.index(0, 0).data().toString().contains(QStringLiteral("ALBERTI / 1")))
        << m.index(0, 0).data().toString().toStdString();
    EXPECT_EQ(m.rowCount(m.index(0, 0)), 3);
    EXPECT_EQ(m.index(0, 0, m.index(1, 0)).data().toString(), QStringLiteral("04 Aprile"));
    f.Griglia().griglia()->setCurrentIndex(m.index(1, 1));

    f.TB_EMAILClick();
    pump();
    ASSERT_TRUE(f.Lista_email()) << a.ultimo().toStdString();
    Tabella &l = f.Lavoro_email();
    ASSERT_EQ(l.RecCount(), 2u);
    l.Go(1);
    EXPECT_TRUE(l.GetLogical("SELEZIONA"));
    EXPECT_EQ(l.GetTrimString("EMAILSEL"), QStringLiteral("alberti@esempio.it"));
    l.Go(2);
    EXPECT_FALSE(l.GetLogical("SELEZIONA"));
    // Ticking an agent with a wrong address is refused.
    f.DBG_AGE->goToRow(1, f.DBG_AGE->columnByName(QStringLiteral("DBG_AGESELEZIONA")));
    f.Seleziona_riga();
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Email errata o non specificata. Impossibile selezionare "
                                         "l'Agente."));
    l.Go(2);
    EXPECT_FALSE(l.GetLogical("SELEZIONA"));

    const QString refused =
        QStringLiteral("ATTENZIONE ! Email errata, non specificata oppure Agente non modificabile.");
    auto agente_email = [] {
        Tabella t;
        apriTabella(t, QStringLiteral("AGENTI"));
        t.Go(2);
        return t.GetTrimString("EMAIL");
    };
    // An invalid address is refused; the record keeps its own.
    QString testo = QStringLiteral("non valida");
    EXPECT_FALSE(f.DBG_AGE->validate(2, QStringLiteral("EMAILSEL"), testo));
    EXPECT_EQ(a.ultimo(), refused);
    // A second workstation holds the agent: refused, nothing written.
    {
        Altra_postazione altra(fs::path(a.a25.toStdString()) / "AGENTI.DBF", 2);
        ASSERT_TRUE(altra.bloccato);
        Ganci_lib().finestra_blocco = [] { return std::make_unique<Rinuncia>(); };
        testo = QStringLiteral("dangelo@esempio.it");
        EXPECT_FALSE(f.DBG_AGE->validate(2, QStringLiteral("EMAILSEL"), testo));
        EXPECT_EQ(a.ultimo(), refused);
        Ganci_lib().finestra_blocco = {};
    }
    EXPECT_EQ(agente_email(), QStringLiteral("sbagliata"));
    // A valid one goes into the agent's record, in lower case.
    testo = QStringLiteral(" DAngelo@Esempio.it ");
    EXPECT_TRUE(f.DBG_AGE->validate(2, QStringLiteral("EMAILSEL"), testo));
    EXPECT_EQ(testo, QStringLiteral("dangelo@esempio.it"));
    EXPECT_EQ(agente_email(), QStringLiteral("dangelo@esempio.it"));

    // A ticked agent without subject stops everything before any mail.
    f.TB_INVIOClick();
    pump();
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE !\n\nAgente : ALBERTI  1\n\nOggetto non specificato. Impossibile "
                                         "proseguire."));
    EXPECT_EQ(server.ricevuti(), 0);

    // Back to the list: the mailing list emptied, the grid on its first
    // row's first cell, focused.
    f.TB_RITORNAClick();
    pump();
    EXPECT_FALSE(f.Lista_email());
    EXPECT_EQ(l.RecCount(), 0u);
    EXPECT_TRUE(f.Griglia().griglia()->isVisible());
    EXPECT_EQ(f.Griglia().griglia()->currentIndex(), m.index(0, 0));
    EXPECT_TRUE(f.Griglia().griglia()->hasFocus());
}

// A log-in the server refuses stops the preparation, under the hourglass,
// naming the document; a letter that cannot be written asks to retry,
// pass to the next agent or abandon.
TEST(FatturatiMensili, MailFailuresNameTheDocumentAndAsk)
{
    Ambiente_mensili a;
    Smtp_con_accesso peer(QStringLiteral("mario"), QStringLiteral("giusta"));
    ASSERT_GT(peer.porta, 0);
    a.Posta(peer.porta, QStringLiteral("Autenticazione=1\r\nAccount=mario\r\nPassword=sbagliata\r\n"));
    TFM_SSFATANNIAGECLI f(nullptr);
    f.show();
    pump();
    enterField(f.Agenti->ED_CODICEFIN, QStringLiteral("D'ANGELO"));
    press(f.ME_DATAINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    bool clessidra = false;
    a.servizi.prompts.onCall = [&clessidra](const ui::PromptCall &) {
        clessidra = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    };
    f.TB_EMAILClick();
    pump();
    a.servizi.prompts.onCall = nullptr;
    EXPECT_FALSE(f.Lista_email());
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE !\n\nMessaggio di errore dal server di posta : \n\nUtente non "
                                         "autenticato.\n\nImpossibile inviare il documento."));
    EXPECT_TRUE(clessidra);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    Raccolta_smtp server;
    a.Posta(server.porta);
    // The letter's file cannot be made: a folder holds its name.
    const QDir locale(Sessione_corrente().Area_comune_2);
    ASSERT_TRUE(locale.mkdir(QStringLiteral("Lettera.Htm")));
    f.ED_OGGETTO->setText(QStringLiteral("Fatturato"));
    f.TB_EMAILClick();
    pump();
    ASSERT_TRUE(f.Lista_email()) << a.ultimo().toStdString();
    // Empty messages accepted, "EXCEL"; Alberti: retry, then the next
    // agent; D'Angelo: abandon.
    a.servizi.prompts.answers = {1, 2, 1, 2, 3};
    const size_t prima = a.servizi.prompts.calls.size();
    f.TB_INVIOClick();
    pump();
    std::vector<ui::PromptCall> lettera;
    for (size_t i = prima; i < a.servizi.prompts.calls.size(); ++i)
        if (a.servizi.prompts.calls[i].text.contains(QStringLiteral("Errore nella creazione del Testo Email")))
            lettera.push_back(a.servizi.prompts.calls[i]);
    ASSERT_EQ(lettera.size(), 3u);
    EXPECT_EQ(lettera[0].text, QStringLiteral("ATTENZIONE !\n\nAgente ALBERTI\n\nErrore nella creazione del Testo "
                                              "Email da inviare.\n\nCosa fare ?"));
    EXPECT_EQ(lettera[0].caption, QStringLiteral(" Invio Email "));
    EXPECT_EQ(lettera[0].captions,
              QStringList({"Riprova", "Passa all'agente successivo", "Abbandona l'invio delle Email"}));
    EXPECT_TRUE(lettera[2].text.contains(QStringLiteral("Agente D'ANGELO"))) << lettera[2].text.toStdString();
    EXPECT_EQ(a.ultimo(), QStringLiteral("Invio Email Terminato."));
    EXPECT_EQ(server.ricevuti(), 0);
    // No attachment left behind.
    EXPECT_EQ(locale.entryList({QStringLiteral("* - Fatturati Anni a confronto Clienti*")}, QDir::Files),
              QStringList());

    // Esc while the ticked rows are checked, confirmed: nothing more is asked.
    const size_t dopo = a.servizi.prompts.calls.size();
    a.servizi.prompts.answers = {Si};
    QApplication::postEvent(&f, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    f.TB_INVIOClick();
    pump();
    ASSERT_EQ(a.servizi.prompts.calls.size(), dopo + 1) << a.ultimo().toStdString();
    EXPECT_EQ(a.servizi.prompts.calls.back().text.toStdString(), "Si è sicuri di abbandonare l'operazione ?");
    EXPECT_EQ(a.servizi.prompts.calls.back().caption, QStringLiteral(" Posta "));
    EXPECT_TRUE(f.TB_INVIO->isVisible());
}

// Once the program is closing no agent's mail goes, and no error or question
// about it is shown.
TEST(FatturatiMensili, NoMailGoesOnceTheProgramIsClosing)
{
    Ambiente_mensili a;
    Raccolta_smtp server;
    a.Posta(server.porta);
    TFM_SSFATANNIAGECLI f(nullptr);
    f.show();
    pump();
    enterField(f.Agenti->ED_CODICEFIN, QStringLiteral("D'ANGELO"));
    press(f.ME_DATAINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    f.ED_OGGETTO->setText(QStringLiteral("Fatturato"));
    f.TB_EMAILClick();
    pump();
    ASSERT_TRUE(f.Lista_email()) << a.ultimo().toStdString();
    a.servizi.prompts.answers = {1, 2};
    const size_t prima = a.servizi.prompts.calls.size();
    Sessione_corrente().Chiusura_programma = true;
    f.TB_INVIOClick();
    pump();
    Sessione_corrente().Chiusura_programma = false;
    for (size_t i = prima; i < a.servizi.prompts.calls.size(); ++i)
        EXPECT_FALSE(a.servizi.prompts.calls[i].text.contains(QStringLiteral("Errore")))
            << a.servizi.prompts.calls[i].text.toStdString();
    EXPECT_EQ(server.ricevuti(), 0);
    Tabella &l = f.Lavoro_email();
    l.Go(1);
    EXPECT_FALSE(l.GetLogical("INVIATA"));
}

namespace {
// The workbook of plan p over rows r, read back by an openpyxl script (the
// file as sys.argv[1]): what it prints, line by line.
QStringList Cartella_letta(const Piano_statistica &p, SqlRowSet &r, const QString &script)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("agenti.xlsx"));
    if (Scrivi_cartella_statistica(p, r, file, nullptr) != Esito_cartella::Salvata)
        return {QStringLiteral("(not saved)")};
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"), QStringLiteral("import openpyxl,sys\n") + script, file});
    if (!py.waitForFinished(30000))
        return {QStringLiteral("(python did not end)")};
    return QString::fromUtf8(py.readAllStandardOutput() + py.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
}
} // namespace

TEST(FatturatiMensili, AgentSheetsNamedAndContinuedPastTheRowLimit)
{
    EXPECT_EQ(Nome_foglio_agente(7, QStringLiteral(" D'ANGELO / FIGLI "), 1), QStringLiteral("7-DANGELO  FIGLI (01)"));
    EXPECT_EQ(Nome_foglio_agente(12, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"), 2),
              QStringLiteral("12-ABCDEFGHIJKLMNOPQRSTUVW (02)"));

    // Agent 1 with 12 customers, agent 2 with one; 10 rows a sheet.
    SqlRowSet r;
    std::vector<SqlColumn> c{{"GR1", 'C', 40, 0}, {"GR2", 'C', 10, 0}};
    for (int k = 1; k <= 6; ++k)
        c.push_back({"IMPFAT" + std::to_string(k), 'N', 15, 2});
    r.setColumns(c);
    auto riga = [&r](const char *agente, int n, double v) {
        std::vector<SqlValue> x{SqlValue::text(std::string(agente)), SqlValue::text("M" + std::to_string(n))};
        for (int k = 1; k <= 6; ++k)
            x.push_back(SqlValue::real(k == 1 ? v : 0));
        r.appendRow(std::move(x));
    };
    for (int n = 1; n <= 12; ++n)
        riga("ALBERTI / 1", n, 10);
    riga("ZETA / 2", 1, 5);
    Piano_statistica p;
    p.titolo = QStringLiteral("FATTURATO CLIENTI AL 31.12.2025");
    p.colonne_testo = 4;
    p.righe_pagina = 16; // a new sheet once row 17 is written: rows 7 .. 17
    p.livelli = {{QStringLiteral("GR2"), QStringLiteral("Mese"), false}};
    for (int k = 1; k <= 6; ++k)
        p.colonne.push_back({QString::number(2026 - k), QStringLiteral("IMPFAT%1").arg(k)});
    p.campo_foglio = QStringLiteral("GR1");
    p.nome_foglio = [](const SqlRowSet &s, int pagina) {
        const QString g = s.getString("GR1");
        return Nome_foglio_agente(g.section(QStringLiteral(" / "), 1).toInt(), g.section(QStringLiteral(" / "), 0, 0),
                                  pagina);
    };
    const QStringList righe = Cartella_letta(
        p, r,
        QStringLiteral("b=openpyxl.load_workbook(sys.argv[1])\n"
                       "for s in b.worksheets:\n"
                       " t=[(i,r) for i,r in enumerate(s.iter_rows(values_only=True),1) if r[0]=='Totali  ']\n"
                       " h=[c for c in 'BCD' if s.column_dimensions[c].hidden]\n"
                       " print(s.title,'|',s['A1'].value,'|',s['A2'].value,'|',"
                       "'%d:%s'%(t[0][0],t[0][1][4]) if t else '-','|',''.join(h))\n"
                       "s=b.worksheets[1]\n"
                       "print(sorted(str(m) for m in s.merged_cells.ranges if m.min_row<=6), s.print_title_rows,"
                       " s['E3'].value, s['A5'].value, s['E5'].value, s['J5'].value, s['A7'].value,"
                       " s.row_dimensions[4].height, s.row_dimensions[6].height)\n"));
    // The agent's totals close his last sheet only, after a spacer below
    // his last row (row 7, spacer 8, totals 10); the next agent's start from 0.
    // The header block: agent, title over A-J, "IMPORTO" over E-J, the
    // headings in row 5, data from row 7; rows 1 to 6 print on every page.
    EXPECT_EQ(righe, QStringList({"1-ALBERTI (01) | ALBERTI / 1 | FATTURATO CLIENTI AL 31.12.2025 | - | BCD",
                                  "1-ALBERTI (02) | ALBERTI / 1 | FATTURATO CLIENTI AL 31.12.2025 | 10:120 | BCD",
                                  "2-ZETA (01) | ZETA / 2 | FATTURATO CLIENTI AL 31.12.2025 | 10:5 | BCD",
                                  "['A1:J1', 'A2:J2', 'A3:D3', 'E3:J3'] $1:$6 IMPORTO Mese 2025 2020 M12 6.0 6.0"}))
        << righe.join(u'\n').toStdString();
}

// Four levels: closing a level-2 group frames its block below the heading
// from the level-3 column and adds a spacer, as the level-3 close does. By
// hand: heading A on 7, spacer 8, heading X on 9, spacer 10, details 11-12,
// spacer 13 (level 3 closed), spacer 14 (level 2 closed), heading B on 15.
TEST(FatturatiMensili, AgentSheetGroupsOfFourLevelsCloseWithFrameAndSpacer)
{
    SqlRowSet r;
    std::vector<SqlColumn> c{{"GR1", 'C', 40, 0}, {"GR2", 'C', 10, 0}, {"GR3", 'C', 10, 0}, {"GR4", 'C', 10, 0}};
    for (int k = 1; k <= 6; ++k)
        c.push_back({"IMPFAT" + std::to_string(k), 'N', 15, 2});
    r.setColumns(c);
    auto riga = [&r](const char *gr2, const char *gr4, double v) {
        std::vector<SqlValue> x;
        for (const char *t : {"ALBERTI / 1", gr2, "X", gr4})
            x.push_back(SqlValue::text(std::string(t)));
        for (int k = 1; k <= 6; ++k)
            x.push_back(SqlValue::real(k == 1 ? v : 0));
        r.appendRow(std::move(x));
    };
    riga("A", "c1", 10);
    riga("A", "c2", 20);
    riga("B", "c3", 5);
    Piano_statistica p;
    p.titolo = QStringLiteral("FATTURATO CLIENTI AL 31.12.2025");
    p.colonne_testo = 4;
    p.cornice_ogni_gruppo = true;
    p.livelli = {{QStringLiteral("GR2"), QStringLiteral("Zona"), false},
                 {QStringLiteral("GR3"), QStringLiteral("Gruppo"), false},
                 {QStringLiteral("GR4"), QStringLiteral("Mese"), false}};
    for (int k = 1; k <= 6; ++k)
        p.colonne.push_back({QString::number(2026 - k), QStringLiteral("IMPFAT%1").arg(k)});
    p.campo_foglio = QStringLiteral("GR1");
    p.nome_foglio = [](const SqlRowSet &, int pagina) { return QStringLiteral("1-ALBERTI (%1)").arg(pagina); };
    const QStringList righe = Cartella_letta(
        p, r,
        QStringLiteral("s=openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                       "print(','.join(str(i) for i in range(7,23) if s.row_dimensions[i].height==6))\n"
                       "print(','.join('%d:%s'%(i,s.cell(i,1).value or s.cell(i,2).value or s.cell(i,3).value)"
                       " for i in range(7,23) if s.cell(i,5).value is not None))\n"
                       "b=lambda i,j: 'F' if s.cell(i,j).border.left.style else '-'\n"
                       "print(''.join(b(i,2) for i in range(9,15)), b(11,3), b(13,1))\n"));
    // Level-2 block framed from the level-3 column (B) over rows 9-13, not
    // over its own spacer (14) nor column A; the totals: A 30, X 30, B 5.
    EXPECT_EQ(righe, QStringList({"8,10,13,14,16,18,20,21", "7:A,9:X,11:c1,12:c2,15:B,17:X,19:c3", "FFFFF- F -"}))
        << righe.join(u'\n').toStdString();
}

// An invoice of a customer no longer in CLIENTI still counts for its
// agent, its customer-side level empty.
TEST(FatturatiMensili, AgentsListKeepsAnInvoiceOfARemovedCustomer)
{
    Ambiente_mensili a;
    Ambiente_mensili::fattura(a.a25, {2025, 5, 5}, FAT_M, 9, 77, 1);
    TFM_SSFATANNIAGECLI f(nullptr);
    a.Esegui(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    const SqlRowSet &r = f.Righe();
    QStringList righe;
    for (int i = 0; i < r.recordCount(); ++i)
        righe << SqlRowSet::textOf(r.valueAt(i, r.columnIndex("GR1"))) + u'|' +
                     SqlRowSet::textOf(r.valueAt(i, r.columnIndex("GR2"))) + u'|' +
                     QString::number(cella(r, i, "IMPFAT1"), 'f', 2);
    EXPECT_EQ(righe.join(u'\n').toStdString(),
              "ALBERTI / 1||77.00\nALBERTI / 1|ROSSI 1/1|1000.49\nD'ANGELO / 2|VERDI 2/1|300.00");
    // Printed with the others under its agent.
    f.TB_PRINT->click();
    pump();
    ASSERT_FALSE(a.stampe.testi.isEmpty());
    EXPECT_TRUE(a.stampe.testi.last().simplified().contains(QStringLiteral("77")))
        << a.stampe.testi.last().toStdString();
}
