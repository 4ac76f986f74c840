// The customer turnover lists over two year areas, figures worked by hand:
// the comparison with the previous year with the cost of the goods (list
// prices with VAT, a vehicle frame and one sold on consignment, a code
// without cost), margins and deviations to the cent, truncated in the rows
// and rounded in the footers; the agent filter keeping the cost of its
// lines; the split by code kind; the months of a July-June working year
// with the previous year (a document of another year in its table left
// out) and the new and lost customers; the checks; the prints read back
// from their PDF and the workbooks with openpyxl.

#include "statistics/u_ssclifatcodici.h"
#include "statistics/u_ssclifatconfronto.h"
#include "statistics/u_ssclifatmensile.h"

#include "reports/lista_selezione.h"

#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/statistiche/cartella_statistica.h"
#include "lib/statistiche/livelli_statistica.h"
#include "lib/statistiche/stampa_statistica.h"
#include "platform/table/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/scripted_services.h"
#include "righe_griglia.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"
#include "ambiente_liste.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

const std::vector<const char *> kColonneConfronto{"IMPFAT1",  "IMPFAT2", "MARGINEF", "COSFAT1", "MARGINE1",
                                                  "FATXCOS1", "SENCOS1", "COSFAT2",  "MARGINE2"};

} // namespace

TEST(ListeClientiFatturato, ComparisonWithCostsAndMargins)
{
    Ambiente_liste a;
    a.documenti();
    TFM_SSCLIFATCONFRONTO f(nullptr);
    f.show();
    pump();
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Clienti - Fatturato a confronto con anno precedente"));
    EXPECT_TRUE(f.Prezzi_ivati);
    // A fresh page: the whole working year, "da Fatture", level 1
    // "Cliente dati completi", the fifteen items of the boxes.
    EXPECT_EQ(f.ME_DATAINI->date(), QDate(2025, 1, 1));
    EXPECT_EQ(f.ME_DATAFIN->date(), QDate(2025, 12, 31));
    EXPECT_EQ(f.CB_DOC->currentText(), QStringLiteral("da Fatture"));
    EXPECT_EQ(f.CB_RAG[0]->currentText(), QStringLiteral("Cliente dati completi"));
    EXPECT_EQ(f.CB_RAG[1]->count(), 15);
    EXPECT_EQ(f.CB_RAG[1]->itemText(14), QStringLiteral("Agente Documento"));
    EXPECT_EQ(ui::layoutFaults(&f), QStringList());

    // Every source, cost "Ultimo" (list prices with VAT).
    f.CB_DOC->setCurrentIndex(0);
    f.CB_COSTO->setCurrentIndex(3);
    Ambiente_liste::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // Rossi 120 on 100 of cost: 16,67; Verdi 100 on 120: -16,66 (truncated
    // toward zero); Bianchi 80 + 30 - 5 + 40, the receipt's A1 at 50 against
    // 40: -19,99; A3 without cost; the charges out of "su Merce". Neri's
    // frame 10000 on 8000: 20, the consigned one without cost. Gialli A2
    // 100 on 100/1,22 - 10% = 73,77: 26,23. The retail sale less its
    // return: 50, cost 50 - 50.
    EXPECT_EQ(Ambiente_liste::Testo(Ambiente_liste::Righe(f, kColonneConfronto)),
              Ambiente_liste::Testo(QStringList(
                  {"*** 0/0: 50,00     50,00", "BIANCHI 3/1: 145,00   50,00 -19,99% 40,00 1",
                   "GIALLI 5/1: 100,00   73,77 26,23% 100,00", "NERI 4/1: 15.000,00   8.000,00 20% 10.000,00 1",
                   "ROSSI 1/1: 120,00 60,00 50% 100,00 16,67% 120,00  50,00 16,67%",
                   "VERDI 2/1: 100,00 40,00 60% 120,00 -16,66% 100,00  50,00 -19,99%"})));
    // The footers from the sums, rounded: 10410 on 8343,77 gives 19,85%;
    // 15510 on 100 of the year before.
    EXPECT_EQ(Ambiente_liste::Piede(f, "IMPFAT1"), QStringLiteral("15.515,00"));
    EXPECT_EQ(Ambiente_liste::Piede(f, "COSFAT1"), QStringLiteral("8.343,77"));
    EXPECT_EQ(Ambiente_liste::Piede(f, "MARGINE1"), QStringLiteral("19,85%"));
    EXPECT_EQ(Ambiente_liste::Piede(f, "MARGINEF"), QStringLiteral("99,36%"));
    EXPECT_EQ(Ambiente_liste::Piede(f, "MARGINEC"), QStringLiteral("98,8%"));
    EXPECT_EQ(
        f.Lista()->griglia->gridModel()->headerData(
            f.Lista()->griglia->gridModel()->columnIndex(QStringLiteral("IMPFAT2")), Qt::Horizontal, Qt::DisplayRole),
        QStringLiteral("2024"));

    // The print with costs: its template, labels and rows.
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1);
    const QString pdf = a.stampe.testi.last();
    for (const char *t : {"CLIENTI - Fatturato a confronto con anno precedente", "per Cliente dati completi",
                          "Periodo 2025 - dal 01.01.2025 al 31.12.2025", "Costo del fatturato : Ultimo",
                          "Sel.Doc. : Tutti", "ROSSI", "8.343,77", "15.515,00", "TOTALI"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();

    // The workbook with costs: 9 + 11 columns, the totals' margins from
    // the sums.
    const QStringList c = a.Esporta(f, QStringLiteral("Confronto.xlsx"));
    ASSERT_GE(c.size(), 8);
    EXPECT_EQ(c[0], QStringLiteral("Pagina 1"));
    EXPECT_TRUE(c[1].startsWith(QStringLiteral("Clienti - Fatturato a confronto con anno precedente AL ")));
    const QString tutto = c.join(u'\n');
    EXPECT_EQ(c[2], QStringLiteral("FATTURATO|COSTO DEL FATTURATO 2025|COSTO DEL FATTURATO 2024|COSTI"));
    EXPECT_TRUE(tutto.contains(
        QStringLiteral("Cliente|2025|2024|% scostam.|Ultimo documento al|Costo|% di Margine|su Fatturato")))
        << tutto.toStdString();
    // The rows' percentages as the query truncated them, the totals' from
    // the summed amounts; the customer's block beside the name.
    EXPECT_TRUE(
        tutto.contains(QStringLiteral("ROSSI|via roma 1\n20100 milano mi\nTel. 02 123|120|60|50| 05.02.2025|100|"
                                      "16.67|120|20|0|50|16.67|60|10|0|50")))
        << tutto.toStdString();
    EXPECT_TRUE(tutto.contains(
        QStringLiteral("Tel. 02 123|100|40|60| 05.03.2025|120|-16.66|100|-20|0|50|-19.99|40|-10|0|58.33")))
        << tutto.toStdString();
    EXPECT_TRUE(
        tutto.contains(QStringLiteral("Totali  |15515|100|99.36|8343.77|19.85|10410|7171.23|2|100|0|100|0|0|98.8")))
        << tutto.toStdString();
    Ambiente_liste::F4(f);
    EXPECT_EQ(f.CB_COSTO->currentIndex(), 0);
    EXPECT_EQ(f.ME_DATAINI->date(), QDate(2025, 1, 1));

    // Agent 7: Rossi's invoice alone, with its cost; the retail and receipt
    // lines (agent 0) are out.
    f.CB_DOC->setCurrentIndex(0);
    f.CB_COSTO->setCurrentIndex(3);
    enterField(f.AE_COD_AGE, QStringLiteral("7"));
    Ambiente_liste::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(Ambiente_liste::Testo(Ambiente_liste::Righe(f, kColonneConfronto)),
              Ambiente_liste::Testo(QStringList({"ROSSI 1/1: 120,00   100,00 16,67% 120,00"})));
    Ambiente_liste::F4(f);

    // "Tutti" with status A1 by "Sigla Documento": Rossi and Verdi's
    // invoices under FA, no cost columns.
    f.CB_TIPOLISTA->setCurrentIndex(1);
    f.ED_STATUS->setText(QStringLiteral("A1"));
    f.CB_RAG[0]->setCurrentIndex(12); // Sigla Documento
    Ambiente_liste::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(Ambiente_liste::Testo(Ambiente_liste::Righe(f, {"IMPFAT1", "IMPFAT2", "COSFAT1"})),
              Ambiente_liste::Testo(QStringList({"***:", "FA: 220,00 100,00"})));
}

TEST(ListeClientiFatturato, ComparisonChecksAndPeriod)
{
    Ambiente_liste a;
    a.documenti();
    Sessione_corrente().Amministratore = false;
    TFM_SSCLIFATCONFRONTO f(nullptr);
    f.show();
    pump();
    struct Caso
    {
        const char *da, *a;
        int rag1, rag2, rag3;
        QString messaggio;
    } casi[] = {
        {"", "31.12.2025", 0, 0, 0, QStringLiteral("ATTENZIONE !\n\nSelezionare la data iniziale.")},
        {"01.01.2025", "", 0, 0, 0, QStringLiteral("ATTENZIONE !\n\nSelezionare la data finale.")},
        {"01.01.2025", "31.12.2025", 1, 9, 0, Messaggio_cliente_incongruente()},
        {"01.01.2025", "31.12.2025", 8, 9, 0, Messaggio_livelli_uguali()},
        {"01.01.2025", "31.12.2025", 8, 0, 10, Messaggio_livelli_non_consecutivi()},
        {"15.06.2024", "14.06.2025", 8, 0, 0,
         QStringLiteral("ATTENZIONE !\n\nSelezione date errata.\n\nImpossibile selezionare date in anni diversi.")},
    };
    for (const Caso &c : casi) {
        f.ME_DATAINI->clear();
        f.ME_DATAFIN->clear();
        if (*c.da)
            enterField(f.ME_DATAINI, QString::fromLatin1(c.da));
        if (*c.a)
            enterField(f.ME_DATAFIN, QString::fromLatin1(c.a));
        f.CB_RAG[0]->setCurrentIndex(c.rag1);
        f.CB_RAG[1]->setCurrentIndex(c.rag2);
        f.CB_RAG[2]->setCurrentIndex(c.rag3);
        Ambiente_liste::F10(f);
        EXPECT_FALSE(f.Risultato()) << c.da;
        EXPECT_EQ(a.ultimo().toStdString(), c.messaggio.toStdString()) << c.da;
    }
    // Zona then Cliente is accepted (nothing sold in a zone: one group).
    f.CB_RAG[0]->setCurrentIndex(8);
    f.CB_RAG[1]->setCurrentIndex(2);
    f.CB_RAG[2]->setCurrentIndex(0);
    enterField(f.ME_DATAINI, QStringLiteral("01.01.2025"));
    enterField(f.ME_DATAFIN, QStringLiteral("31.12.2025"));
    Ambiente_liste::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    Ambiente_liste::F4(f);

    // Costs without rights: the password asked, refused, nothing run.
    f.CB_COSTO->setCurrentIndex(1);
    QString richiesta;
    driveModal({[&richiesta](QWidget *m) {
        for (QLabel *l : m->findChildren<QLabel *>())
            richiesta += l->text();
        press(m, Qt::Key_Escape);
    }});
    Ambiente_liste::F10(f);
    EXPECT_FALSE(f.Risultato());
    EXPECT_TRUE(richiesta.contains(QStringLiteral("Utente non abilitato ad alcune operazioni.")))
        << richiesta.toStdString();
    f.CB_COSTO->setCurrentIndex(0);

    // March to June, the same period asked: yes keeps 2024 to March-June
    // (Rossi's May 60 and Verdi's June 40 stay, both inside).
    enterField(f.ME_DATAINI, QStringLiteral("01.03.2025"));
    enterField(f.ME_DATAFIN, QStringLiteral("30.04.2025"));
    f.CB_RAG[0]->setCurrentIndex(0);
    f.CB_RAG[1]->setCurrentIndex(0);
    a.servizi.prompts.answers = {Si};
    Ambiente_liste::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_TRUE(f.Stesso_periodo);
    // Verdi's March invoice; the 2024 documents (May, June) are outside.
    EXPECT_EQ(Ambiente_liste::Testo(Ambiente_liste::Righe(f, {"IMPFAT1", "IMPFAT2"})),
              Ambiente_liste::Testo(QStringList({"BIANCHI 3/1: 105,00", "VERDI 2/1: 100,00"})));
    Ambiente_liste::F4(f);
    enterField(f.ME_DATAINI, QStringLiteral("01.03.2025"));
    enterField(f.ME_DATAFIN, QStringLiteral("30.04.2025"));
    a.servizi.prompts.answers = {ui::IDNO};
    Ambiente_liste::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(
        Ambiente_liste::Testo(Ambiente_liste::Righe(f, {"IMPFAT1", "IMPFAT2"})),
        Ambiente_liste::Testo(QStringList({"BIANCHI 3/1: 105,00", "ROSSI 1/1:  60,00", "VERDI 2/1: 100,00 40,00"})));
}

TEST(ListeClientiFatturato, CodeTypesSplitAndWorkbook)
{
    Ambiente_liste a(false);
    a.documenti();
    TFM_SSCLIFATCODICI f(nullptr);
    f.show();
    pump();
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Clienti - Fatturato per Tipologia dei Codici di Magazzino"));
    EXPECT_FALSE(f.Prezzi_ivati);
    // No default period.
    EXPECT_FALSE(f.ME_DATAINI->date().isValid());
    EXPECT_EQ(ui::layoutFaults(&f), QStringList());
    f.CB_DOC->setCurrentIndex(0);
    f.CB_COSTO->setCurrentIndex(3);
    Ambiente_liste::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // Bianchi: articles 80 + 40, goods 30 - 5, charges 10 + 15 (out of the
    // total). Gialli's A2 at 100 - 10% = 90 without VAT-inclusive prices.
    const std::vector<const char *> campi{"IMPFATA",  "IMPFATM", "IMPFATV", "IMPFATT",  "IMPFATS", "COSFATA",
                                          "MARGINEA", "SENCOSA", "COSFATM", "MARGINEM", "SENCOSM", "MARGINET"};
    EXPECT_EQ(
        Ambiente_liste::Testo(Ambiente_liste::Righe(f, campi)),
        Ambiente_liste::Testo(QStringList(
            {"*** 0/0: 50,00   50,00", "BIANCHI 3/1: 120,00  25,00 145,00 25,00 50,00 -19,99% 1    -19,99%",
             "GIALLI 5/1: 100,00   100,00  90,00 10%     10%", "NERI 4/1:  15.000,00  15.000,00     8.000,00 20% 1 20%",
             "ROSSI 1/1: 120,00   120,00  100,00 16,67%     16,67%",
             "VERDI 2/1: 100,00   100,00  120,00 -16,66%     -16,66%"})));
    EXPECT_EQ(Ambiente_liste::Piede(f, "IMPFATT"), QStringLiteral("15.515,00"));
    EXPECT_EQ(Ambiente_liste::Piede(f, "IMPFATS"), QStringLiteral("25,00"));

    const QStringList c = a.Esporta(f, QStringLiteral("Codici.xlsx"));
    const QString tutto = c.join(u'\n');
    EXPECT_TRUE(tutto.contains(QStringLiteral("Cliente|Articoli|Mezzi|Vari (Merce)|Totale|Vari (Altro/Spese)|Costo")))
        << tutto.toStdString();
    EXPECT_TRUE(tutto.contains(QStringLiteral("Tel. 02 123|120|0|25|145|25|50|-19.99|40|1|0|0|0|0|50|-19.99|40")))
        << tutto.toStdString();
    EXPECT_TRUE(tutto.contains(
        QStringLiteral("Totali  |490|15000|25|15515|25|360|12.2|410|1|8000|20|10000|1|8360|19.69|10410")))
        << tutto.toStdString();
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1);
    EXPECT_TRUE(a.stampe.testi.last().contains(QStringLiteral("Tipologia dei Codici di Magazzino")));
    EXPECT_TRUE(a.stampe.testi.last().contains(QStringLiteral("15.515,00"))) << a.stampe.testi.last().toStdString();
    Ambiente_liste::F4(f);

    // Only the end date: the lines up to it (Rossi's February and Verdi's March).
    enterField(f.ME_DATAFIN, QStringLiteral("31.03.2025"));
    Ambiente_liste::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(Ambiente_liste::Testo(Ambiente_liste::Righe(f, {"IMPFATA"})),
              Ambiente_liste::Testo(QStringList({"ROSSI 1/1: 120,00", "VERDI 2/1: 100,00"})));
}

TEST(ListeClientiFatturato, MonthsOfAJulyJuneYearWithNewAndLostCustomers)
{
    Ambiente_liste a;
    Sessione_corrente().Data_inizio_esercizio = QStringLiteral("01.07.2024");
    Sessione_corrente().Data_fine_esercizio = QStringLiteral("30.06.2025");
    auto testata = [&a](const QString &c, int n, QDate d, int causale, int mmcc, double tnet) {
        Ambiente_liste::fattura(c, n, d, causale, mmcc, 0, {{"A", "A1", "", 1, tnet, tnet}});
        (void)a;
    };
    // The working year July 2024 - June 2025: Rossi 300 in July, 300 less
    // a credit note of 100 in March, Verdi 50 in June.
    testata(a.a25, 1, {2024, 7, 10}, FAT, 1, 300);
    testata(a.a25, 2, {2025, 3, 20}, FAT, 1, 300);
    testata(a.a25, 3, {2025, 3, 15}, NOTA, 1, 100);
    testata(a.a25, 4, {2025, 6, 30}, FAT, 2, 50);
    // The year before: Rossi 80 in July 2023, Bianchi 70 in May 2024; a
    // 2023 invoice of 999 in that table is of another year.
    testata(a.a24, 1, {2023, 7, 10}, FAT, 1, 80);
    testata(a.a24, 2, {2024, 5, 1}, FAT, 3, 70);
    testata(a.a24, 3, {2023, 1, 1}, FAT, 3, 999);
    // The yearly totals: Rossi 80 and Bianchi 70 in 2024; Verdi none.
    Tabella clstofat;
    apriTabella(clstofat, QStringLiteral("CLSTOFAT"));
    aggiungi(clstofat, {{"MMCC", 1}, {"SSSS", 1}, {"ANNO", 2024}, {"TOT_1", 80}});
    aggiungi(clstofat, {{"MMCC", 3}, {"SSSS", 1}, {"ANNO", 2024}, {"TOT_1", 70}});
    aggiungi(clstofat, {{"MMCC", 3}, {"SSSS", 1}, {"ANNO", 2023}, {"TOT_2", 10}});

    TFM_SSCLIFATMENSILE f(nullptr);
    f.show();
    pump();
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Clienti - Fatturato su base Mensile"));
    EXPECT_FALSE(f.ME_DATAINI->date().isValid());
    EXPECT_EQ(ui::layoutFaults(&f), QStringList());

    // A start before the working year.
    enterField(f.ME_DATAINI, QStringLiteral("30.06.2024"));
    Ambiente_liste::F10(f);
    EXPECT_FALSE(f.Risultato());
    EXPECT_TRUE(a.ultimo().contains(QStringLiteral("Data inizio esercizio : 01.07.2024\nData fine esercizio : "
                                                   "30.06.2025")))
        << a.ultimo().toStdString();
    f.ME_DATAINI->clear();

    f.CB_FATTURATO->setCurrentIndex(2);
    Ambiente_liste::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_TRUE(f.Con_precedente);
    EXPECT_EQ(f.Mesi[0].titolo, QStringLiteral("LUG. 24"));
    EXPECT_EQ(f.Mesi[11].titolo, QStringLiteral("GIU. 25"));
    EXPECT_EQ(f.Mesi[0].titolo_precedente, QStringLiteral("LUG. 23"));
    ui::GridModel &m = *f.Lista()->griglia->gridModel();
    EXPECT_EQ(m.headerData(m.columnIndex(QStringLiteral("MESE9")), Qt::Horizontal, Qt::DisplayRole),
              QStringLiteral("MAR. 25"));
    EXPECT_EQ(Ambiente_liste::Testo(Ambiente_liste::Righe(
                  f, {"MESE1", "MESE9", "MESE12", "TOTALE", "P_MESE1", "P_MESE11", "TPRE", "TPRE_1", "TPRE_2"})),
              Ambiente_liste::Testo(
                  QStringList({"BIANCHI 3/1:      70,00 70,00 70,00 10,00",
                               "ROSSI 1/1: 300,00 200,00  500,00 80,00  80,00 80,00", "VERDI 2/1:   50,00 50,00"})));
    // The chart's totals: July 300 against 80, March 200.
    EXPECT_EQ(f.Totali_mesi[0], std::make_pair(300.0, 80.0));
    EXPECT_EQ(f.Totali_mesi[8], std::make_pair(200.0, 0.0));

    // The closing rows. The two years month by month: July 300 against 80
    // (a deviation of 1 - 80/300), the year 550 against 150 (400, 1 -
    // 150/550). Customers with turnover: Rossi and Verdi now, Bianchi and
    // Rossi before; averages 550/2 and 150/2. New: Verdi (50, 50/550 of the
    // period), and the year before Rossi (80; Bianchi had 2023 turnover).
    // Lost: Bianchi (70, 70/150 of the year before).
    const QStringList c = a.Esporta(f, QStringLiteral("Mensile.xlsx"));
    const QString tutto = c.join(u'\n');
    for (const char *riga :
         {"Totale 2025 |0|0|550|300|0|0|0|0|0|0|0|200|0|0|50", "Totale 2024 |150|0|0|80|0|0|0|0|0|0|0|0|0|70|0",
          "0.7333333333333334|0|0|0|0|0|0|0|0|0|0|0", "a valore  |400|400",
          "in percentuale  |0.7272727272727273|0.7272727272727273", "Totale Clienti |2|0|2|0|0|differenza|0|0",
          "Media Importo Fatturato |75|0|275", "N° Nuovi Clienti e relativo Fatturato |1|80|1|50|0.09090909090909091",
          "N° Clienti Persi e relativo Fatturato |0|0|1|70|0.4666666666666667"})
        EXPECT_TRUE(c.contains(QString::fromUtf8(riga))) << riga << "\n" << tutto.toStdString();
    EXPECT_TRUE(tutto.contains(QStringLiteral("LUG. 24|AGO. 24"))) << tutto.toStdString();

    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1);
    const QString pdf = a.stampe.testi.last();
    for (const char *t : {"Fatturato su Base Mensile (a confronto)", "LUG. 24", "ROSSI", "500",
                          "N° Clienti nuovi 1 Fatturato 50,00", "N° Clienti persi 1 Fatturato 70,00"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
    Ambiente_liste::F4(f);

    // No previous area for 2024: the warning, the run without it.
    f.CB_FATTURATO->setCurrentIndex(1);
    ASSERT_TRUE(QFile::remove(QDir(a.a24).filePath(QStringLiteral("FATTURE.DBF"))));
    Ambiente_liste::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_FALSE(f.Con_precedente);
    bool avviso = false;
    for (const QString &t : a.servizi.prompts.texts())
        avviso = avviso || t.contains(QStringLiteral("Non tutte le tabelle sono presenti."));
    EXPECT_TRUE(avviso);
}

TEST(ListeClientiFatturato, ShippedTemplatesAreTheBuiltInLayouts)
{
    Ambiente_liste a;
    TFM_SSCLIFATCONFRONTO c(nullptr);
    TFM_SSCLIFATCODICI k(nullptr);
    TFM_SSCLIFATMENSILE m(nullptr);
    for (const char *nome :
         {"Clienti - Fatturato a confronto con anno precedente SC.rtm",
          "Clienti - Fatturato a confronto con anno precedente.rtm",
          "Clienti - Fatturato per Tipologia Codici di Magazzino SC.rtm",
          "Clienti - Fatturato per Tipologia Codici di Magazzino.rtm", "Clienti - Fatturato su Base Mensile.rtm",
          "Clienti - Fatturato su Base Mensile a confronto.rtm"}) {
        const QByteArray interno = Layout_statistica(QString::fromUtf8(nome));
        ASSERT_FALSE(interno.isEmpty()) << nome;
        EXPECT_EQ(Differenza_modello(QString::fromUtf8(nome), interno), QString()) << nome;
    }
}
