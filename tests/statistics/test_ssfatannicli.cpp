// Customer turnover by years over two year areas (the 2024 table also holds
// a 2023 invoice): invoices and a credit note, retail sales and a return
// without customer, a receipt and a cancelled one, per customer and year
// against figures worked by hand; the document kinds, the goods-and-charges
// amount, the agent, the same period, "Tutti" with the customers without
// turnover, a month level, the level and date checks, the missing tables in
// one message; the print read back from its PDF and the workbook with
// openpyxl; the filter of the result and the replacement of status and
// zone while a second process holds one customer's lock.

#include "statistics/fatturati/u_ssfatannicli.h"

#include "selezioni/lista_selezione.h"
#include "statistics/comune/periodo_statistica.h"

#include "area_statistica.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/statistiche/piattaforma/cartella_statistica.h"
#include "lib/statistiche/piattaforma/livelli_statistica.h"
#include "lib/statistiche/piattaforma/stampa_statistica.h"
#include "platform/report/report.h"
#include "platform/table/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/scripted_services.h"
#include "support/altra_postazione.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <filesystem>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;
namespace fs = std::filesystem;

namespace {

enum : int { FAT = 1, NOTA, BANCO, RESO, RIC };

struct Ambiente_fatturati : Area_statistica
{
    std::unique_ptr<TFM_SSFATANNICLI> f;
    static void fattura(const QString &c, QDate d, int causale, int mmcc, double tnet, double timp, int agente = 0)
    {
        Tabella t(QStringLiteral("FATTURE"));
        apri(t, c);
        aggiungi(t, {{"NUMERO", int(t.RecCount()) + 1},
                     {"DATA", d},
                     {"CODCAUSA", causale},
                     {"MMCC", mmcc},
                     {"SSSS", 1},
                     {"SIGLA", "fa"},
                     {"CODAGE", agente},
                     {"TNET", tnet},
                     {"TIMP", timp}});
    }

    Ambiente_fatturati()
    {
        Sessione_corrente().Anno_lavoro = 2025;
        Sessione_corrente().Area_modelli = cartella.path();
        Sessione_corrente().Cartella_programma = cartella.path();
        a24 = AreaDiLavoro::q(area.anni.at(0));
        a25 = AreaDiLavoro::q(area.anni.at(1));
        Tabella ditta, regioni, clienti, movmag(QStringLiteral("MOVMAG")), ricevute(QStringLiteral("RICEVUTE"));
        primoRecord(QStringLiteral("DITTA"), {{"DI_ANNOLAV", 2025}, {"DI_RAGIONE", "ROSSI SRL"}});
        apriTabella(regioni, QStringLiteral("TAB_REG"));
        aggiungi(regioni, {{"REGIONE", "Lombardia"}});
        aggiungi(regioni, {{"REGIONE", "Piemonte"}});
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 1}, {"RAG_SOC", "Rossi"}, {"COD_REG", 2}, {"STATUS", "A1"}});
        aggiungi(clienti, {{"MMCC", 2}, {"SSSS", 1}, {"RAG_SOC", "Verdi"}, {"COD_REG", 1}, {"STATUS", "B2"}});
        aggiungi(clienti, {{"MMCC", 3}, {"SSSS", 1}, {"RAG_SOC", "Bianchi"}, {"COD_REG", 2}, {"STATUS", "A1"}});
        aggiungi(clienti, {{"MMCC", 4}, {"SSSS", 1}, {"RAG_SOC", "Neri"}, {"COD_REG", 1}, {"STATUS", "B2"}});
        Tabella agenti;
        apriTabella(agenti, QStringLiteral("AGENTI"));
        // Agents go by record number: Bruni is 7.
        for (int i = 1; i <= 7; ++i)
            aggiungi(agenti,
                     {{"CODICE", i}, {"NOMINATIVO", i == 7 ? QStringLiteral("Bruni") : QStringLiteral("Agente")}});
        causali_vendita(a25);
        causali_vendita(a24);
        // 2025: Rossi 1000 - 200, Verdi 300 (agent 7), Bianchi 0 on goods (50 with charges).
        fattura(a25, {2025, 2, 5}, FAT, 1, 1000, 1100);
        fattura(a25, {2025, 3, 10}, NOTA, 1, 200, 220);
        fattura(a25, {2025, 4, 15}, FAT, 2, 300, 330, 7);
        fattura(a25, {2025, 5, 1}, FAT, 3, 0, 50);
        // Retail: a sale of 50 and a return of 20 without customer.
        apri(movmag, a25);
        aggiungi(movmag, {{"N_REGISTRA", 1},
                          {"DATA_REG", QDate(2025, 6, 1)},
                          {"CAUSALE", BANCO},
                          {"TIPO", "V"},
                          {"TNET", 50},
                          {"TIMP", 61}});
        aggiungi(movmag, {{"N_REGISTRA", 2},
                          {"DATA_REG", QDate(2025, 6, 2)},
                          {"CAUSALE", RESO},
                          {"TIPO", "J"},
                          {"TNET", 20},
                          {"TIMP", 25}});
        // Receipts: Bianchi 80, and 40 cancelled.
        apri(ricevute, a25);
        aggiungi(ricevute, {{"NUMERO", 1},
                            {"DATA", QDate(2025, 7, 10)},
                            {"CODCAUSA", RIC},
                            {"MMCC", 3},
                            {"SSSS", 1},
                            {"STATO", 0},
                            {"TNET", 80},
                            {"TIMP", 88}});
        aggiungi(ricevute, {{"NUMERO", 2},
                            {"DATA", QDate(2025, 7, 11)},
                            {"CODCAUSA", RIC},
                            {"MMCC", 3},
                            {"SSSS", 1},
                            {"STATO", 1},
                            {"TNET", 40},
                            {"TIMP", 40}});
        // 2024: Rossi 400, Verdi 150.50, and Verdi's 70 of December 2023.
        fattura(a24, {2024, 5, 5}, FAT, 1, 400, 440);
        fattura(a24, {2024, 6, 6}, FAT, 2, 150.50, 150.50);
        fattura(a24, {2023, 12, 20}, FAT, 2, 70, 70);

        f = std::make_unique<TFM_SSFATANNICLI>(nullptr);
        f->show();
        pump();
    }
    ~Ambiente_fatturati() { Sessione_corrente().Anno_lavoro = 0; }

    void F10()
    {
        press(f->Risultato() ? static_cast<QWidget *>(f->Lista()->griglia) : f->ME_DATAINI, Qt::Key_F10);
        pump();
    }
    void F4()
    {
        press(f->Risultato() ? static_cast<QWidget *>(f->Lista()->griglia) : f->ME_DATAINI, Qt::Key_F4);
        pump();
    }
    ui::GridModel &modello() const { return *f->Lista()->griglia->gridModel(); }
    // Every row of the grid, groups first: "text: year1 year2 year3 | total".
    QStringList Righe(const QModelIndex &padre = {}, const QString &rientro = {}) const
    {
        QStringList r;
        ui::GridModel &m = modello();
        for (int i = 0; i < m.rowCount(padre); ++i) {
            const QModelIndex x = m.index(i, 0, padre);
            QString t = rientro + x.data().toString() + QStringLiteral(":");
            for (const char *c : {"IMPFAT1", "IMPFAT2", "IMPFAT3", "IMPFATG"})
                t += QLatin1Char(' ') + m.index(i, m.columnIndex(QString::fromLatin1(c)), padre).data().toString();
            while (t.endsWith(u' '))
                t.chop(1);
            r << t;
            r << Righe(x, rientro + QStringLiteral("  "));
        }
        return r;
    }
    QString Piede(const char *campo) const
    {
        return f->Lista()->griglia->footerText(modello().columnIndex(QString::fromLatin1(campo)));
    }
};

} // namespace

TEST(FatturatiClienti, CustomersByYearFromEverySource)
{
    Ambiente_fatturati a;
    TFM_SSFATANNICLI &f = *a.f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Fatturati - Anni a confronto - Clienti"));
    EXPECT_EQ(f.CB_DOC->currentText(), QStringLiteral("da Fatture"));
    EXPECT_EQ(f.ME_DATAINI->date(), QDate(2025, 1, 1));
    EXPECT_EQ(f.ME_DATAFIN->date(), QDate(2025, 12, 31));
    EXPECT_EQ(f.Anni->caselle[5]->text(), QStringLiteral("2020"));
    EXPECT_EQ(ui::layoutFaults(&f), QStringList());

    // "da Fatture": Rossi 1000 - 200 and 400; Verdi 300, 150.50 and 70;
    // Bianchi's invoice of 0 on goods does not count.
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_TRUE(f.Lista_per_cliente);
    EXPECT_EQ(a.Righe(),
              QStringList({"ROSSI   1/1: 800,00 400,00  1.200,00", "VERDI   2/1: 300,00 150,50 70,00 520,50"}));
    EXPECT_EQ(a.Piede("IMPFAT1"), QStringLiteral("1.100,00"));
    EXPECT_EQ(a.Piede("IMPFATG"), QStringLiteral("1.720,50"));
    EXPECT_EQ(a.modello()
                  .headerData(a.modello().columnIndex(QStringLiteral("IMPFAT3")), Qt::Horizontal, Qt::DisplayRole)
                  .toString(),
              QStringLiteral("2023"));
    a.F4();

    // Every source: the retail sale less the return (30) without customer,
    // Bianchi's receipt of 80 (the cancelled one left out).
    f.CB_DOC->setCurrentIndex(0);
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.Righe(),
              QStringList({"*** 0/0: 30,00   30,00", "BIANCHI   3/1: 80,00   80,00",
                           "ROSSI   1/1: 800,00 400,00  1.200,00", "VERDI   2/1: 300,00 150,50 70,00 520,50"}));
    EXPECT_EQ(a.Piede("IMPFAT1"), QStringLiteral("1.210,00"));
    EXPECT_EQ(a.Piede("IMPFATG"), QStringLiteral("1.830,50"));
    a.F4();

    // Goods and charges (TIMP): Rossi 1100 - 220 and 440, Bianchi 50.
    f.CB_MERCE->setCurrentIndex(1);
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.Righe(), QStringList({"BIANCHI   3/1: 50,00   50,00", "ROSSI   1/1: 880,00 440,00  1.320,00",
                                      "VERDI   2/1: 330,00 150,50 70,00 550,50"}));
    a.F4();

    // Agent 7: Verdi's invoice of 2025 only.
    enterField(f.AE_COD_AGE, QStringLiteral("7"));
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.Righe(), QStringList({"VERDI   2/1: 300,00   300,00"}));
    a.F4();

    // "Tutti": the customers without turnover with zeros.
    f.CB_TIPOLISTA->setCurrentIndex(1);
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.Righe(), QStringList({"BIANCHI   3/1:", "NERI   4/1:", "ROSSI   1/1: 800,00 400,00  1.200,00",
                                      "VERDI   2/1: 300,00 150,50 70,00 520,50"}));
    a.F4();

    // Status A1 by region: Piemonte's Rossi and Bianchi.
    f.CB_DOC->setCurrentIndex(0);
    f.ED_STATUS->setText(QStringLiteral("A1"));
    f.CB_RAG[0]->setCurrentIndex(2); // Regione
    f.CB_RAG[1]->setCurrentIndex(1); // Cliente
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_FALSE(f.Lista_per_cliente);
    EXPECT_EQ(a.Righe(), QStringList({"Regione : PIEMONTE: 880,00 400,00  1.280,00", "  BIANCHI   3/1: 80,00   80,00",
                                      "  ROSSI   1/1: 800,00 400,00  1.200,00"}));
    a.F4();
}

TEST(FatturatiClienti, MonthsSamePeriodChecksAndMissingTables)
{
    Ambiente_fatturati a;
    TFM_SSFATANNICLI &f = *a.f;

    // Months alone: no customer selection.
    f.CB_RAG[0]->setCurrentIndex(13); // Mese
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.Righe(), QStringList({"02 Febbraio: 1.000,00   1.000,00", "03 Marzo: -200,00   -200,00",
                                      "04 Aprile: 300,00   300,00", "05 Maggio:  400,00  400,00",
                                      "06 Giugno:  150,50  150,50", "12 Dicembre:   70,00 70,00"}));
    a.F4();

    // March to June, the same period in the earlier years: no 2023 invoice.
    enterField(f.ME_DATAINI, QStringLiteral("01.03.2025"));
    enterField(f.ME_DATAFIN, QStringLiteral("30.06.2025"));
    a.servizi.prompts.answers = {Si};
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_TRUE(f.Stesso_periodo);
    EXPECT_EQ(a.servizi.prompts.calls.back().text, Domanda_stesso_periodo());
    EXPECT_EQ(a.servizi.prompts.calls.back().caption, QStringLiteral(" Selezione "));
    EXPECT_EQ(a.Righe(), QStringList({"ROSSI   1/1: -200,00 400,00  200,00", "VERDI   2/1: 300,00 150,50  450,50"}));
    a.F4();
    // Answered No: the earlier years whole, Verdi's December 2023 back.
    enterField(f.ME_DATAINI, QStringLiteral("01.03.2025"));
    enterField(f.ME_DATAFIN, QStringLiteral("30.06.2025"));
    a.servizi.prompts.answers = {ui::IDNO};
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_FALSE(f.Stesso_periodo);
    EXPECT_EQ(a.Righe(),
              QStringList({"ROSSI   1/1: -200,00 400,00  200,00", "VERDI   2/1: 300,00 150,50 70,00 520,50"}));
    a.F4();
    // The whole year asks nothing.
    const size_t domande = a.servizi.prompts.calls.size();
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.servizi.prompts.calls.size(), domande);
    EXPECT_FALSE(f.Stesso_periodo);
    a.F4();

    // The checks, each with its message.
    struct Caso
    {
        const char *da, *a;
        int rag1, rag2;
        QString messaggio;
    } casi[] = {
        {"15.06.2024", "14.06.2025", 0, 0,
         QStringLiteral("ATTENZIONE !\n\nSelezione date errata.\n\nImpossibile selezionare date in anni diversi.")},
        {"31.12.2025", "01.01.2025", 0, 0,
         QStringLiteral("ATTENZIONE !\n\nSelezione date errata.\n\nImpossibile selezionare la data iniziale maggiore "
                        "della data finale.")},
        {"01.01.2025", "31.12.2025", 0, 3, Messaggio_dopo_cliente()},
        {"01.01.2025", "31.12.2025", 2, 3, Messaggio_livelli_uguali()},
    };
    for (const Caso &c : casi) {
        enterField(f.ME_DATAINI, QString::fromLatin1(c.da));
        enterField(f.ME_DATAFIN, QString::fromLatin1(c.a));
        f.CB_RAG[0]->setCurrentIndex(c.rag1);
        f.CB_RAG[1]->setCurrentIndex(c.rag2);
        a.F10();
        EXPECT_FALSE(f.Risultato()) << c.da;
        EXPECT_EQ(a.ultimo().toStdString(), c.messaggio.toStdString()) << c.da;
    }
    // No year ticked: the first is ticked before the levels are refused.
    for (QCheckBox *c : f.Anni->caselle)
        c->setChecked(false);
    a.F10();
    EXPECT_EQ(a.ultimo().toStdString(), Messaggio_livelli_uguali().toStdString());
    EXPECT_TRUE(f.Anni->caselle[0]->isChecked());
    EXPECT_FALSE(f.Anni->caselle[1]->isChecked());
    for (QCheckBox *c : f.Anni->caselle)
        c->setChecked(true);
    f.CB_RAG[1]->setCurrentIndex(0);

    // 2024 without its retail and receipt tables: one message, the run goes on.
    for (const char *t : {"MOVMAG.DBF", "RICEVUTE.DBF"})
        ASSERT_TRUE(QFile::remove(QDir(a.a24).filePath(QLatin1String(t))));
    f.CB_DOC->setCurrentIndex(0);
    enterField(f.ME_DATAINI, QStringLiteral("01.01.2025"));
    enterField(f.ME_DATAFIN, QStringLiteral("31.12.2025"));
    const size_t prima = a.servizi.prompts.calls.size();
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    ASSERT_EQ(a.servizi.prompts.calls.size(), prima + 1);
    const QString m = a.servizi.prompts.calls.back().text;
    EXPECT_TRUE(m.contains(QStringLiteral("Il file Movimenti riferito all'anno 2024"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("Il file Ricevute riferito all'anno 2024"))) << m.toStdString();
    EXPECT_EQ(a.Piede("IMPFATG"), QStringLiteral("1.830,50"));
}

TEST(FatturatiClienti, PrintAndWorkbookReadBack)
{
    Ambiente_fatturati a;
    TFM_SSFATANNICLI &f = *a.f;
    enterField(f.ME_DATAELAB, QStringLiteral("31.12.2025"));
    f.CB_DOC->setCurrentIndex(0);
    f.CB_RAG[0]->setCurrentIndex(2); // Regione
    f.CB_RAG[1]->setCurrentIndex(1); // Cliente
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();

    // The built-in layout: whole units, the group footers, the totals.
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1);
    const QString pdf = a.stampe.testi.last();
    for (const char *t :
         {"FATTURATI - Anni a Confronto - Clienti", "per Regione + Cliente",
          "Periodo 2025 - dal 01.01.2025 al 31.12.2025", "Anni precedenti : periodo completo", "Regione : LOMBARDIA",
          "Regione : PIEMONTE", "VERDI", "ROSSI", "BIANCHI", "880", "1.210", "TOTALI"})
        EXPECT_TRUE(pdf.contains(QString::fromLatin1(t))) << t << "\n" << pdf.toStdString();

    // The workbook: heading, a heading row per region with its subtotals.
    // A group ending a full sheet keeps its spacer on the fresh one.
    EXPECT_TRUE(f.Piano_cartella().spaziatore_pagina_nuova);
    const QString file = QDir(a.cartella.path()).filePath(QStringLiteral("Fatturati.xlsx"));
    a.servizi.prompts.answers = {Si};
    a.servizi.files.answers = {file};
    // Collapsed and scrolled before: after the export the grid is whole
    // again, on its first row, focused, the status empty.
    ui::DataGrid &g = *f.Lista()->griglia;
    g.collapseAll();
    const QModelIndex ultima = g.gridModel()->index(g.gridModel()->rowCount() - 1, 0);
    g.setCurrentIndex(ultima);
    f.TB_EXCEL->click();
    pump();
    EXPECT_EQ(a.ultimo().toStdString(), "ATTENZIONE ! Export dei dati in Excel terminato.");
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(g.isExpanded(g.gridModel()->index(0, 0)));
    EXPECT_TRUE(g.isExpanded(ultima));
    EXPECT_EQ(g.currentIndex(), g.gridModel()->index(0, 0));
    EXPECT_TRUE(g.hasFocus());
    EXPECT_EQ(f.SB_INFO->panelText(0), QString());
    EXPECT_EQ(f.SB_INFO->panelText(1), QString());
    // The folder of the file chosen is kept for the next export.
    EXPECT_EQ(QDir(Cartella_export_excel(a.cartella.path())).canonicalPath(), QDir(a.cartella.path()).canonicalPath());
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import openpyxl,sys\n"
                             "b=openpyxl.load_workbook(sys.argv[1])\n"
                             "print(','.join(b.sheetnames))\n"
                             "s=b['Pagina 1']\n"
                             "for r in s.iter_rows(min_row=1,max_col=8,values_only=True):\n"
                             " v=[str(x) for x in r if x is not None and str(x).strip()]\n"
                             " print('|'.join(v))\n"),
              file});
    ASSERT_TRUE(py.waitForFinished(30000));
    const QStringList righe = QString::fromUtf8(py.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(righe.size(), 8) << py.readAllStandardError().toStdString();
    EXPECT_EQ(righe[0], QStringLiteral("Pagina 1"));
    EXPECT_EQ(righe[1], QStringLiteral("FATTURATO CLIENTI AL 31.12.2025"));
    EXPECT_EQ(righe[2], QStringLiteral("IMPORTO"));
    EXPECT_EQ(righe[3], QStringLiteral("Regione|Cliente|2025|2024|2023"));
    // "***" (the retail sales), Lombardia with Verdi, Piemonte with Bianchi and Rossi.
    const QString tutto = righe.join(u'\n');
    EXPECT_TRUE(tutto.contains(QStringLiteral("LOMBARDIA|300|150.5|70"))) << tutto.toStdString();
    EXPECT_TRUE(tutto.contains(QStringLiteral("PIEMONTE|880|400"))) << tutto.toStdString();
    EXPECT_TRUE(tutto.contains(QStringLiteral("VERDI|"))) << tutto.toStdString();
    EXPECT_TRUE(f.Risultato());
}

// Each print looks for the personal copy, then the template; a file is read
// only when it is not the one the report holds, and with none left the
// layout held stays.
TEST(FatturatiClienti, ThePrintKeepsTheLayoutItHoldsWhenNoTemplateIsLeft)
{
    Ambiente_fatturati a;
    TFM_SSFATANNICLI &f = *a.f;
    f.CB_RAG[0]->setCurrentIndex(2); // Regione
    f.CB_RAG[1]->setCurrentIndex(1); // Cliente
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    const QString nome = QStringLiteral("Fatturati Anni a confronto - Clienti.rtm");
    QDir area(a.cartella.path());
    const auto scrivi = [&](const QString &file, const char *titolo) {
        QByteArray t = Layout_statistica(nome);
        t.replace("FATTURATI - Anni a Confronto - Clienti", titolo);
        QFile c(area.filePath(file));
        return c.open(QIODevice::WriteOnly) && c.write(t) == t.size();
    };
    const struct
    {
        std::function<bool()> prima;
        const char *titolo;
    } casi[] = {
        {[] { return true; }, "FATTURATI - Anni a Confronto - Clienti"},
        {[&] { return scrivi(nome, "CLIENTI DAL MODELLO"); }, "CLIENTI DAL MODELLO"},
        // The same file, changed: not read again.
        {[&] { return scrivi(nome, "CLIENTI RISCRITTO"); }, "CLIENTI DAL MODELLO"},
        {[&] { return scrivi(QStringLiteral("PER_") + nome, "CLIENTI PERSONALE"); }, "CLIENTI PERSONALE"},
        {[&] { return area.remove(QStringLiteral("PER_") + nome) && area.remove(nome); }, "CLIENTI PERSONALE"},
    };
    for (const auto &c : casi) {
        ASSERT_TRUE(c.prima()) << c.titolo;
        const qsizetype prima = a.stampe.testi.size();
        f.TB_PRINT->click();
        pump();
        ASSERT_EQ(a.stampe.testi.size(), prima + 1) << c.titolo << " " << a.ultimo().toStdString();
        const QString pdf = a.stampe.testi.last();
        EXPECT_TRUE(pdf.contains(QString::fromLatin1(c.titolo))) << c.titolo << "\n" << pdf.toStdString();
        EXPECT_TRUE(pdf.contains(QStringLiteral("per Regione + Cliente"))) << c.titolo;
    }
    // A file that does not load: the report's own error, once; nothing printed.
    const QString rotto = area.filePath(nome);
    {
        QFile c(rotto);
        ASSERT_TRUE(c.open(QIODevice::WriteOnly) && c.write("<report version=") > 0);
    }
    QString errore;
    ASSERT_FALSE(report::Report().loadFromFile(rotto, &errore));
    ASSERT_FALSE(errore.isEmpty());
    const qsizetype stampate = a.stampe.testi.size();
    a.servizi.prompts.calls.clear();
    f.TB_PRINT->click();
    pump();
    EXPECT_EQ(a.stampe.testi.size(), stampate);
    EXPECT_EQ(a.servizi.prompts.texts(), QStringList{errore});
}

TEST(FatturatiClienti, FilterAndReplacementUnderLocks)
{
    Ambiente_fatturati a;
    TFM_SSFATANNICLI &f = *a.f;
    a.F10(); // "da Fatture" by customer
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_TRUE(f.TB_FILTRA->isVisible());
    f.TB_FILTRA->click();
    pump();
    ASSERT_TRUE(f.LMDGB_FILTRI->isVisible());

    // Years 2025 and 2024, at least 1000: Rossi's 800 + 400.
    f.CR_ANNO[2]->setChecked(false);
    f.AE_FATINI->setText(QStringLiteral("1000"));
    f.TB_F_FILTRA->click();
    pump();
    EXPECT_EQ(a.Righe(), QStringList({"ROSSI   1/1: 800,00 400,00  1.200,00"}));
    EXPECT_FALSE(f.LMDGB_FILTRI->isVisible());
    // The filtered list from its first row's first cell, focused.
    EXPECT_EQ(f.Lista()->griglia->currentIndex(), a.modello().index(0, 0));
    EXPECT_TRUE(f.Lista()->griglia->hasFocus());
    // At most 500 alone: Verdi's 300 + 150.50, his 2023 left out.
    f.TB_FILTRA->click();
    f.AE_FATINI->clear();
    f.AE_FATFIN->setText(QStringLiteral("500"));
    f.TB_F_FILTRA->click();
    pump();
    EXPECT_EQ(a.Righe(), QStringList({"VERDI   2/1: 300,00 150,50  450,50"}));
    // No bound: the largest first.
    f.TB_FILTRA->click();
    f.AE_FATFIN->clear();
    f.TB_F_FILTRA->click();
    pump();
    EXPECT_EQ(a.Righe(), QStringList({"ROSSI   1/1: 800,00 400,00  1.200,00", "VERDI   2/1: 300,00 150,50  450,50"}));
    // " Ripristina": the run's rows again.
    f.TB_FILTRA->click();
    f.TB_F_RIPRI->click();
    pump();
    EXPECT_EQ(a.Righe(),
              QStringList({"ROSSI   1/1: 800,00 400,00  1.200,00", "VERDI   2/1: 300,00 150,50 70,00 520,50"}));
    a.F4();

    // "Tutti" and at most 500 alone: Verdi, then the customers without any
    // turnover, whose sum is empty.
    f.CB_TIPOLISTA->setCurrentIndex(1);
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    f.TB_FILTRA->click();
    f.CR_ANNO[2]->setChecked(false);
    f.AE_FATFIN->setText(QStringLiteral("500"));
    f.TB_F_FILTRA->click();
    pump();
    QStringList righe = a.Righe();
    ASSERT_EQ(righe.size(), 3) << righe.join(u'|').toStdString();
    EXPECT_EQ(righe.takeFirst(), QStringLiteral("VERDI   2/1: 300,00 150,50  450,50"));
    righe.sort();
    EXPECT_EQ(righe, QStringList({"BIANCHI   3/1:", "NERI   4/1:"}));
    a.F4();

    // Every source: the row without customer, Bianchi, Rossi, Verdi.
    f.CB_DOC->setCurrentIndex(0);
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    f.TB_SOSTI->click();
    pump();
    // Nothing to write.
    f.TB_S_CONF->click();
    pump();
    EXPECT_EQ(a.ultimo().toStdString(), "ATTENZIONE ! Selezionare almeno un dato da sostituire.");

    // Meanwhile Bianchi's record became another customer, and a second
    // workstation holds Verdi's.
    fs::path dbf;
    {
        Tabella clienti;
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        modifica(clienti, 3, {{"SSSS", 2}});
        clienti.Unlock(0);
        dbf = clienti.FilePath();
    }
    Altra_postazione altra(dbf, 2);
    ASSERT_TRUE(altra.bloccato);
    Ganci_lib().finestra_blocco = [] { return std::make_unique<Rinuncia>(); };
    // A zone not found opens the zones' list: the third is chosen.
    {
        Tabella zone;
        apriTabella(zone, QStringLiteral("ZONE"));
        for (const char *z : {"Nord", "Centro", "Sud"})
            aggiungi(zone, {{"DESCRIZ", z}});
    }
    int liste = 0;
    Ganci_lib().liste.lista = [&liste](Tabella &t, const Parametri_lista &) {
        ++liste;
        t.Go(3);
        return 3;
    };
    enterField(f.AE_S_ZONA, QStringLiteral("9"));
    EXPECT_EQ(liste, 1);
    EXPECT_EQ(f.AE_S_ZONA->text().trimmed(), QStringLiteral("3"));
    f.ED_S_STATUS->setText(QStringLiteral("z9"));
    a.servizi.prompts.answers = {Si};
    f.Lista()->griglia->setCurrentIndex(a.modello().index(2, 0));
    f.TB_S_CONF->click();
    pump();
    // Back on the list's first row, the panel closed.
    EXPECT_EQ(f.Lista()->griglia->currentIndex().row(), 0);
    EXPECT_FALSE(f.LMDGB_SOSTI->isVisible());
    EXPECT_EQ(a.servizi.prompts.calls.at(a.servizi.prompts.calls.size() - 2).text.toStdString(),
              "ATTENZIONE !\n\nConfermi la sostituzione dei dati selezionati per i Clienti filtrati ?");
    EXPECT_EQ(a.ultimo().toStdString(), "ATTENZIONE ! Sostituzione terminata.\n\nClienti non aggiornati (occupati "
                                        "da altro utente o non più presenti):\n3/1 Bianchi\n2/1 Verdi");
    Tabella clienti;
    apriTabella(clienti, QStringLiteral("CLIENTI"));
    const char *attesi[][2] = {{"Z9", "3"}, {"B2", "0"}, {"A1", "0"}, {"B2", "0"}};
    for (uint32_t r = 1; r <= 4; ++r) {
        clienti.Go(r);
        EXPECT_EQ(clienti.GetTrimString("STATUS").toStdString(), attesi[r - 1][0]) << r;
        EXPECT_EQ(clienti.GetInteger("COD_ZON"), QString::fromLatin1(attesi[r - 1][1]).toInt()) << r;
    }
    // The list stays as it was shown.
    EXPECT_EQ(a.modello().rowCount(), 4);
}

TEST(FatturatiClienti, ReplacementAbandonedWithEscWritesNothing)
{
    Ambiente_fatturati a;
    TFM_SSFATANNICLI &f = *a.f;
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    f.TB_SOSTI->click();
    pump();
    ASSERT_TRUE(f.LMDGB_SOSTI->isVisible());
    f.ED_S_GRUPPO->setText(QStringLiteral("NUOVO"));
    // Esc pressed while the question is up, then "Si vuole abbandonare ?" answered Yes.
    a.servizi.prompts.answers = {Si, Si};
    a.servizi.prompts.onCall = [&f](const ui::PromptCall &c) {
        if (c.text.contains(QStringLiteral("Confermi la sostituzione")))
            QApplication::postEvent(&f, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    };
    const size_t prima = a.servizi.prompts.calls.size();
    f.TB_S_CONF->click();
    pump();
    a.servizi.prompts.onCall = nullptr;
    const QStringList t = a.servizi.prompts.texts().mid(qsizetype(prima));
    ASSERT_EQ(t.size(), 2) << t.join(u'|').toStdString();
    EXPECT_TRUE(t[1].contains(QStringLiteral("Si vuole abbandonare ?"))) << t[1].toStdString();
    EXPECT_EQ(a.servizi.prompts.calls.back().caption, QStringLiteral(" Sostituzione Dati "));
    Tabella clienti;
    apriTabella(clienti, QStringLiteral("CLIENTI"));
    for (uint32_t r = 1; r <= 4; ++r) {
        clienti.Go(r);
        EXPECT_EQ(clienti.GetTrimString("GRUPPO").toStdString(), "") << r;
    }
    EXPECT_EQ(a.modello().rowCount(), 2);
}

// The lock window of a customer held elsewhere: Esc pressed while it is
// up, then given up; meanwhile another workstation tries the lock of
// record libero.
class Esc_e_rinuncia : public Finestra_blocco
{
public:
    Esc_e_rinuncia(QWidget *form, fs::path dbf, uint32_t libero, bool &preso)
        : m_form(form), m_dbf(std::move(dbf)), m_libero(libero), m_preso(preso)
    {
    }
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override
    {
        m_preso = Altra_postazione(m_dbf, m_libero).bloccato;
        QApplication::postEvent(m_form, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        return true;
    }
    bool Attendi(int) override { return true; }

private:
    QWidget *m_form;
    fs::path m_dbf;
    uint32_t m_libero;
    bool &m_preso;
};

// One customer at a time: Bianchi written and released, Rossi held
// elsewhere and given up with Esc pressed, the walk left before Verdi;
// what was written stays, and the message says so.
TEST(FatturatiClienti, ReplacementAbandonedMidwayKeepsWhatWasWritten)
{
    Ambiente_fatturati a;
    TFM_SSFATANNICLI &f = *a.f;
    f.CB_DOC->setCurrentIndex(0); // the row without customer, Bianchi, Rossi, Verdi
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    fs::path dbf;
    {
        Tabella clienti;
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        dbf = clienti.FilePath();
    }
    Altra_postazione altra(dbf, 1);
    ASSERT_TRUE(altra.bloccato);
    bool bianchi_libero = false;
    Ganci_lib().finestra_blocco = [&f, dbf, &bianchi_libero] {
        return std::make_unique<Esc_e_rinuncia>(&f, dbf, 3, bianchi_libero);
    };
    f.TB_SOSTI->click();
    pump();
    f.ED_S_GRUPPO->setText(QStringLiteral("NUOVO"));
    a.servizi.prompts.answers = {Si, Si};
    f.TB_S_CONF->click();
    pump();
    EXPECT_EQ(a.servizi.prompts.texts().at(a.servizi.prompts.texts().size() - 2).toStdString(),
              "Si vuole abbandonare ?");
    EXPECT_EQ(a.ultimo().toStdString(), "ATTENZIONE ! Sostituzione parzialmente effettuata.\n\nClienti non "
                                        "aggiornati (occupati da altro utente o non più presenti):\n1/1 Rossi");
    Tabella clienti;
    apriTabella(clienti, QStringLiteral("CLIENTI"));
    const char *attesi[] = {"", "", "NUOVO", ""};
    for (uint32_t r = 1; r <= 4; ++r) {
        clienti.Go(r);
        EXPECT_EQ(clienti.GetTrimString("GRUPPO").toStdString(), attesi[r - 1]) << r;
    }
    // Bianchi's lock went with his row, before Rossi's wait.
    EXPECT_TRUE(bianchi_libero);
}

TEST(FatturatiClienti, ProcessingDateRowCaption)
{
    Ambiente_fatturati a;
    TFM_SSFATANNICLI &f = *a.f;
    // The caption stands on the date's row.
    const QLabel *etichetta = nullptr;
    for (const QLabel *l : f.dxTS_DATI->findChildren<QLabel *>()) {
        EXPECT_NE(l->text(), QStringLiteral("Data elaborazione"));
        if (l->text() == QStringLiteral("Elaborata il"))
            etichetta = l;
    }
    ASSERT_NE(etichetta, nullptr);
    EXPECT_TRUE(etichetta->isVisible());
    const int y = etichetta->mapTo(&f, etichetta->rect().center()).y(),
              y_data = f.ME_DATAELAB->mapTo(&f, f.ME_DATAELAB->rect().center()).y();
    EXPECT_LE(std::abs(y - y_data), 4) << y << " " << y_data;
    // The designer's picture beside it.
    EXPECT_LE(std::abs(f.Image4->mapTo(&f, f.Image4->rect().center()).y() - y_data), 4);
    EXPECT_GT(f.Image4->mapTo(&f, QPoint()).x(), f.ME_DATAELAB->mapTo(&f, QPoint()).x());
    EXPECT_EQ(f.ME_DATAELAB->date(), QDate::currentDate());
    EXPECT_EQ(QApplication::focusWidget(), f.ME_DATAELAB);
    ASSERT_NE(f.TB_EXCEL, nullptr);
    EXPECT_EQ(f.TB_EXCEL->text(), QStringLiteral(" Esporta in Excel"));
    EXPECT_EQ(f.TB_EXCEL->toolTip(), QStringLiteral("Esporta i dati in Excel"));
}

TEST(FatturatiClienti, SelectionKeysCaptionsAndLookups)
{
    Ambiente_fatturati a;
    TFM_SSFATANNICLI &f = *a.f;
    showActive(&f);
    struct Testo
    {
        QWidget *w;
        QString testo, suggerimento;
    } testi[] = {
        {f.TB_PULIZIA, QStringLiteral(" F4 - Pulizia video"), QStringLiteral("F4 - Pulizia video")},
        {f.TB_CONF, QStringLiteral(" F10 - Conferma la lista"), QStringLiteral("F10 - Conferma la lista")},
        {f.BTR_CLIENTE, QString(), QStringLiteral("Ricerca il codice contabile")},
        {f.TB_PRINT, QStringLiteral(" Esegue la stampa"), QStringLiteral("Esegue la stampa")},
    };
    EXPECT_EQ(f.findChild<QToolButton *>(QStringLiteral("TB_STAMPA")), f.TB_PRINT);
    for (const QLabel *l : {static_cast<QLabel *>(f.LB_D_CLIENTE), static_cast<QLabel *>(f.LB_D_STATUS),
                            static_cast<QLabel *>(f.LB_D_COD_AGE), static_cast<QLabel *>(f.LB_D_PROV)})
        EXPECT_TRUE(l->font().bold()) << l->objectName().toStdString();
    for (const Testo &t : testi) {
        if (!t.testo.isNull()) {
            EXPECT_EQ(static_cast<QToolButton *>(t.w)->text(), t.testo) << t.w->objectName().toStdString();
        }
        EXPECT_EQ(t.w->toolTip(), t.suggerimento) << t.w->objectName().toStdString();
    }

    // Enter through the window: the dates and kinds, the customer block,
    // the levels, back to the processing date; the last year box too.
    QStringList giro;
    f.ME_DATAELAB->setFocus();
    pump();
    for (int i = 0; i < 22; ++i) {
        windowKey(&f, Qt::Key_Return);
        giro << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("?"));
    }
    EXPECT_EQ(giro.join(u' ').toStdString(),
              "ME_DATAINI ME_DATAFIN CB_DOC CB_TIPOLISTA CB_MERCE AE_MMCC AE_SSSS ED_CODISO ED_STATUS ED_CATEGORIA "
              "AE_COD_AGE AE_COD_REG AE_COD_ZON ED_PROV ED_DACAP ED_ACAP ED_GRUPPO CB_RAG1 CB_RAG2 CB_RAG3 CB_RAG4 "
              "ME_DATAELAB");
    f.Anni->caselle[5]->setFocus();
    pump();
    windowKey(&f, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.ME_DATAELAB);

    // A customer not found opens the list by name from its start (Bianchi
    // first); left without a choice both codes are emptied.
    std::vector<uint32_t> posizioni;
    Ganci_lib().liste.clienti = [&posizioni](Tabella &t) {
        posizioni.push_back(t.RecNo());
        return 0;
    };
    enterField(f.AE_MMCC, QStringLiteral("1"));
    enterField(f.AE_SSSS, QStringLiteral("5"));
    ASSERT_EQ(posizioni.size(), 1u);
    EXPECT_EQ(posizioni[0], 3u);
    EXPECT_TRUE(f.AE_MMCC->text().trimmed().isEmpty());
    EXPECT_TRUE(f.AE_SSSS->text().trimmed().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f.AE_MMCC);
    Ganci_lib().liste.clienti = nullptr;
    // Leaving an empty ledger code empties the sub-account typed before it.
    f.AE_SSSS->setText(QStringLiteral("1"));
    enterField(f.AE_MMCC, QString());
    EXPECT_TRUE(f.AE_SSSS->text().trimmed().isEmpty());
    EXPECT_TRUE(posizioni.size() == 1u);

    // A code not found opens its list; left without a choice the code and
    // its description are emptied.
    {
        Tabella zone;
        apriTabella(zone, QStringLiteral("ZONE"));
        aggiungi(zone, {{"DESCRIZ", "Nord"}});
    }
    int liste = 0;
    Ganci_lib().liste.lista = [&liste](Tabella &, const Parametri_lista &) {
        ++liste;
        return 0;
    };
    enterField(f.AE_COD_ZON, QStringLiteral("9"));
    enterField(f.ED_STATUS, QStringLiteral("ZZ"));
    EXPECT_EQ(liste, 2);
    EXPECT_TRUE(f.AE_COD_ZON->text().trimmed().isEmpty());
    EXPECT_TRUE(f.ED_STATUS->text().trimmed().isEmpty());
    EXPECT_TRUE(f.LB_D_COD_ZON->text().isEmpty());
    Ganci_lib().liste.lista = nullptr;

    // F4 in a field of the filter panel clears the form.
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // The grid taking the focus closes the panel.
    f.TB_FILTRA->click();
    pump();
    ASSERT_TRUE(f.LMDGB_FILTRI->isVisible());
    windowClick(f.Lista()->griglia->viewport());
    pump();
    EXPECT_FALSE(f.LMDGB_FILTRI->isVisible());
    f.TB_FILTRA->click();
    pump();
    press(f.AE_FATINI, Qt::Key_F4);
    pump();
    EXPECT_FALSE(f.Risultato());
    EXPECT_FALSE(f.LMDGB_FILTRI->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.ME_DATAELAB);
}

TEST(FatturatiClienti, UntickedYearHiddenYetInTheTotal)
{
    Ambiente_fatturati a;
    TFM_SSFATANNICLI &f = *a.f;
    // 2023 not ticked: Verdi's 70 of December 2023 sits in the 2024 table,
    // its column is hidden and the total still holds it.
    f.Anni->caselle[2]->setChecked(false);
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.Righe(),
              QStringList({"ROSSI   1/1: 800,00 400,00  1.200,00", "VERDI   2/1: 300,00 150,50 70,00 520,50"}));
    ui::DataGrid &g = *f.Lista()->griglia;
    EXPECT_FALSE(g.columnVisible(a.modello().columnIndex(QStringLiteral("IMPFAT3"))));
    EXPECT_TRUE(g.columnVisible(a.modello().columnIndex(QStringLiteral("IMPFAT2"))));
    EXPECT_TRUE(g.columnVisible(a.modello().columnIndex(QStringLiteral("IMPFATG"))));
    // The filter panel offers only the years read.
    EXPECT_FALSE(f.CR_ANNO[2]->isEnabled());
    EXPECT_TRUE(f.CR_ANNO[1]->isEnabled() && f.CR_ANNO[1]->isChecked());
}

// "Tutti" by month and customer: an invoice and its credit note of the
// same month keep that month's row for the customer, at zero, beside the
// zero row every selected customer gets under "***".
TEST(FatturatiClienti, AllCustomersByMonthKeepAMonthThatNetsToZero)
{
    Ambiente_fatturati a;
    TFM_SSFATANNICLI &f = *a.f;
    Ambiente_fatturati::fattura(a.a25, {2025, 8, 1}, FAT, 4, 50, 50);
    Ambiente_fatturati::fattura(a.a25, {2025, 8, 20}, NOTA, 4, 50, 50);
    f.CB_TIPOLISTA->setCurrentIndex(1); // Tutti
    f.CB_RAG[0]->setCurrentIndex(13);   // Mese
    f.CB_RAG[1]->setCurrentIndex(1);    // Cliente
    a.F10();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    const QStringList attese{"Mese : ***:",
                             "  BIANCHI   3/1:",
                             "  NERI   4/1:",
                             "  ROSSI   1/1:",
                             "  VERDI   2/1:",
                             "Mese : 02 Febbraio: 1.000,00   1.000,00",
                             "  ROSSI   1/1: 1.000,00   1.000,00",
                             "Mese : 03 Marzo: -200,00   -200,00",
                             "  ROSSI   1/1: -200,00   -200,00",
                             "Mese : 04 Aprile: 300,00   300,00",
                             "  VERDI   2/1: 300,00   300,00",
                             "Mese : 05 Maggio:  400,00  400,00",
                             "  ROSSI   1/1:  400,00  400,00",
                             "Mese : 06 Giugno:  150,50  150,50",
                             "  VERDI   2/1:  150,50  150,50",
                             "Mese : 08 Agosto:",
                             "  NERI   4/1:",
                             "Mese : 12 Dicembre:   70,00 70,00",
                             "  VERDI   2/1:   70,00 70,00"};
    EXPECT_EQ(a.Righe().join(u'\n').toStdString(), attese.join(u'\n').toStdString());
}
