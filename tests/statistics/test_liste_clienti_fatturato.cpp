// The customer turnover lists over two year areas, figures worked by hand:
// the comparison with the previous year with the cost of the goods (list
// prices with VAT, a vehicle frame and one sold on consignment, a code
// without cost), margins and deviations to the cent, truncated in the rows
// and rounded in the footers; the agent filter keeping the cost of its
// lines; the split by code kind; the months of a July-June working year
// with the previous year (a document of another year in its table left
// out) and the new and lost customers; the checks; the prints read back
// from their PDF and the workbooks with openpyxl.

#include "statistics/fatturati/u_ssclifatcodici.h"
#include "statistics/fatturati/u_ssclifatconfronto.h"
#include "statistics/fatturati/u_ssclifatmensile.h"

#include "selezioni/lista_selezione.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/statistiche/fatturati/liste_clienti_fatturato.h"
#include "lib/statistiche/piattaforma/cartella_statistica.h"
#include "lib/statistiche/piattaforma/livelli_statistica.h"
#include "lib/statistiche/piattaforma/stampa_statistica.h"
#include "platform/report/report_model.h"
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

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <map>

using namespace vorn;
using namespace vorn::test;

namespace {

// The line of a PDF's text that starts with inizio, its blanks squeezed.
QString Riga_pdf(const QString &pdf, const char *inizio)
{
    for (const QString &r : pdf.split(u'\n'))
        if (r.simplified().startsWith(QString::fromUtf8(inizio)))
            return r.simplified();
    return {};
}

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
    // The totals' deviations from the sums, unrounded until shown: 15515 on
    // 100 gives 99,36%; 10410 with cost on 8343,77 of cost 19,85%; the costs
    // 8343,77 on 100 98,8%; the year before 100 on 100 nothing.
    EXPECT_EQ(Riga_pdf(pdf, "TOTALI").toStdString(),
              "TOTALI 15.515,00 100,00 99,36% 8.343,77 19,85% 10.410,00 7.171,23 2 100,00 100,00 98,8%")
        << pdf.toStdString();

    // The workbook with costs: 9 + 11 columns, the totals' margins from
    // the sums.
    const QStringList c = a.Esporta(f, QStringLiteral("Confronto.xlsx"));
    ASSERT_GE(c.size(), 8);
    EXPECT_EQ(c[0], QStringLiteral("Pagina 1"));
    EXPECT_TRUE(c[1].startsWith(QStringLiteral("Clienti - Fatturato a confronto con anno precedente AL ")));
    EXPECT_EQ(a.Orientamento(QStringLiteral("Confronto.xlsx")), QStringLiteral("landscape"));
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
    // The last document's dates stand centred in their column.
    const std::map<QString, QString> celle =
        Ambiente_liste::Celle(QDir(a.cartella.path()).filePath(QStringLiteral("Confronto.xlsx")));
    int date = 0;
    for (const auto &[k, v] : celle)
        if (v == u" 05.02.2025" || v == u" 05.03.2025") {
            EXPECT_TRUE(k.startsWith(u'I')) << k.toStdString();
            EXPECT_EQ(celle.at(k + QStringLiteral("#al")), QStringLiteral("center")) << k.toStdString();
            ++date;
        }
    EXPECT_EQ(date, 2);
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

// The level column shows the longest customer name whole, on the rows of
// one level and, indented, under the groups of two.
TEST(ListeClientiFatturato, ComparisonShowsTheLongestNameWhole)
{
    Ambiente_liste a;
    a.documenti();
    {
        Tabella clienti;
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        modifica(clienti, 1, {{"RAG_SOC", QStringLiteral("FERRAMENTA MAZZOLI WALTER SRLS")}});
    }
    TFM_SSCLIFATCONFRONTO f(nullptr);
    f.show();
    pump();
    for (int livelli : {1, 2}) {
        SCOPED_TRACE(livelli);
        f.CB_RAG[0]->setCurrentIndex(1); // Cliente
        if (livelli == 2) {
            f.CB_RAG[0]->setCurrentIndex(7); // Status
            f.CB_RAG[1]->setCurrentIndex(2); // Cliente
        }
        Ambiente_liste::F10(f);
        ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
        ui::DataGrid *g = f.Lista()->griglia;
        const QStringList righe = Ambiente_liste::Righe(f, {});
        ASSERT_TRUE(righe.join(u'\n').contains(QStringLiteral("FERRAMENTA MAZZOLI WALTER SRLS 1/1")))
            << righe.join(u'\n').toStdString();
        // The cell's room less the indentation of a row under a group.
        const int stanza = g->cellTextRoom(0) - (livelli == 2 ? g->indentation() : 0);
        const QString nome = QStringLiteral("FERRAMENTA MAZZOLI WALTER SRLS 1/1");
        EXPECT_EQ(QFontMetrics(g->font()).elidedText(nome, Qt::ElideRight, stanza), nome) << stanza;
        Ambiente_liste::F4(f);
    }
}

TEST(ListeClientiFatturato, ComparisonPrintDeviationsPerGroup)
{
    Ambiente_liste a;
    a.documenti();
    TFM_SSCLIFATCONFRONTO f(nullptr);
    f.show();
    pump();
    // By status and customer, invoices only, no cost (the " SC" layout).
    f.CB_RAG[0]->setCurrentIndex(7); // Status
    f.CB_RAG[1]->setCurrentIndex(2); // Cliente
    Ambiente_liste::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1);
    const QString pdf = a.stampe.testi.last();
    // A1: Rossi 120 on 60 and Verdi 100 on 40 (rows 50% and 60%), the group
    // 220 on 100: 54,55%, not the rows' mean. B2: Bianchi 80 + 30 - 5,
    // Neri 15000, Gialli 100, nothing the year before: blank. All: 15425 on
    // 100: 99,35%.
    const QStringList righe = pdf.split(u'\n');
    QStringList totali;
    for (const QString &r : righe)
        if (r.trimmed().startsWith(QStringLiteral("Totale")) || r.trimmed().startsWith(QStringLiteral("TOTALI")))
            totali << r.simplified();
    EXPECT_EQ(totali.join(u'/').toStdString(), "Totale 220,00 100,00 54,55%/Totale 15.205,00/TOTALI 15.425,00 "
                                               "100,00 99,35%")
        << pdf.toStdString();
    EXPECT_TRUE(Riga_pdf(pdf, "ROSSI 1/1").startsWith(QStringLiteral("ROSSI 1/1 120,00 60,00 50%")))
        << pdf.toStdString();
    // A line's turnover is printed when zero too, the group's sum left blank.
    EXPECT_TRUE(Riga_pdf(pdf, "NERI 4/1").startsWith(QStringLiteral("NERI 4/1 15.000,00 0,00"))) << pdf.toStdString();
    // The last column's heading on two lines: "Ultimo" over "documento al".
    const qsizetype ultimo = righe.indexOf(QRegularExpression(QStringLiteral(".*\\bUltimo\\s*$")));
    ASSERT_GE(ultimo, 0) << pdf.toStdString();
    ASSERT_LT(ultimo + 1, righe.size());
    EXPECT_TRUE(righe[ultimo + 1].trimmed().endsWith(QStringLiteral("documento al"))) << pdf.toStdString();

    // In the workbook the last document's column holds one blank on the
    // status headings and on the totals row.
    const QString file = a.Esporta_file(f, QStringLiteral("Stati.xlsx"));
    const std::map<QString, QString> celle = Ambiente_liste::Celle(file);
    const std::map<QString, QString> spazi =
        Ambiente_liste::Coppie_python(QStringLiteral("import openpyxl,sys\n"
                                                     "s=openpyxl.load_workbook(sys.argv[1])['Pagina 1']\n"
                                                     "for r in s.iter_rows():\n"
                                                     " for c in r:\n"
                                                     "  if c.value == ' ':\n"
                                                     "   print(c.coordinate+'\\tblank')\n"),
                                      {file});
    int righe_totali = 0;
    for (const auto &[k, v] : celle)
        if (k.startsWith(u'F') && !k.contains(u'#') && (v == u"220" || v == u"15205" || v == u"15425")) {
            EXPECT_EQ(spazi.count(u'I' + k.mid(1)), 1u) << k.toStdString();
            ++righe_totali;
        }
    EXPECT_EQ(righe_totali, 3);
}

// The page of the three lists: the toolbar, the hints, the level rows, and
// the customer and province lists of their own.
TEST(ListeClientiFatturato, SelectionPageCaptionsHintsAndLists)
{
    Ambiente_liste a;
    TFM_SSCLIFATCONFRONTO confronto(nullptr);
    TFM_SSCLIFATCODICI codici(nullptr);
    TFM_SSCLIFATMENSILE mensile(nullptr);
    const std::pair<Lista_clienti_fatturato *, const char *> forme[] = {
        {&confronto, " F4 - Pulizia"}, {&codici, " F4 - Pulizia video"}, {&mensile, " F4 - Pulizia"}};
    for (const auto &[f, pulizia] : forme) {
        SCOPED_TRACE(f->windowTitle().toStdString());
        EXPECT_EQ(f->TB_PULIZIA->text(), QString::fromLatin1(pulizia));
        EXPECT_EQ(f->TB_PULIZIA->toolTip(), QStringLiteral("F4 - Pulizia video"));
        EXPECT_EQ(f->TB_CONF->toolTip(), QStringLiteral("F10 - Conferma la lista"));
        // The print button carries its caption and no hint.
        EXPECT_EQ(f->TB_PRINT->objectName(), QStringLiteral("TB_STAMPA"));
        EXPECT_EQ(f->TB_PRINT->text(), QStringLiteral(" Esegue la stampa"));
        EXPECT_TRUE(f->TB_PRINT->toolTip().isEmpty()) << f->TB_PRINT->toolTip().toStdString();
        EXPECT_EQ(f->BTR_CLIENTE->toolTip(), QStringLiteral("Ricerca il codice contabile"));
        QStringList livelli;
        for (QLabel *l : f->findChildren<QLabel *>())
            if (l->text().contains(u'°'))
                livelli << l->text();
        EXPECT_EQ(livelli, (QStringList{QStringLiteral("1° Livello"), QStringLiteral("2° Livello"),
                                        QStringLiteral("3° Livello"), QStringLiteral("4° Livello")}));
    }

    confronto.show();
    pump();
    for (ui::DateEdit *e : {confronto.ME_DATAELAB, confronto.ME_DATAINI, confronto.ME_DATAFIN})
        EXPECT_EQ(e->calendarTitle(), QStringLiteral("Selezionare la data")) << e->objectName().toStdString();
    std::vector<Parametri_lista> liste;
    const Ganci_liste salvati = Ganci_lib().liste;
    Ganci_lib().liste.lista = [&liste](Tabella &, const Parametri_lista &p) {
        liste.push_back(p);
        return 0;
    };
    confronto.BTR_CLIENTE->click();
    pump();
    enterField(confronto.ED_PROV, QStringLiteral("QQ"));
    // A zone code left as it stood is not sought again on the way out; the
    // same code typed is, and its list opens.
    confronto.AE_COD_ZON->setText(QStringLiteral("99"));
    confronto.AE_COD_ZON->setFocus();
    windowKey(&confronto, Qt::Key_Return);
    pump();
    EXPECT_EQ(liste.size(), 2u);
    enterField(confronto.AE_COD_ZON, QStringLiteral("98"));
    Ganci_lib().liste = salvati;
    ASSERT_EQ(liste.size(), 3u);
    EXPECT_EQ(liste[2].titolo, QStringLiteral("Zone"));
    EXPECT_EQ(liste[0].titolo, QStringLiteral("Clienti"));
    QStringList colonne;
    for (const Colonna_lista_generica &c : liste[0].colonne)
        colonne << c.didascalia;
    EXPECT_EQ(colonne,
              (QStringList{QStringLiteral("MMCC"), QStringLiteral("SSSS"), QStringLiteral("Ragione Sociale")}));
    // An unknown province opens its list; left without a choice it is emptied.
    EXPECT_EQ(liste[1].titolo, QStringLiteral("Provincia"));
    EXPECT_TRUE(confronto.ED_PROV->text().isEmpty());
}

// Enter walks the comparison's page: the date, the customer and its
// filters, the period, the options, the levels, back to the date; the
// grid's column widths.
TEST(ListeClientiFatturato, ComparisonEnterOrderAndGridWidths)
{
    Ambiente_liste a;
    TFM_SSCLIFATCONFRONTO f(nullptr);
    f.show();
    showActive(&f);
    f.ME_DATAELAB->setFocus();
    pump();
    QStringList giro;
    for (int i = 0; i < 24; ++i) {
        windowKey(&f, Qt::Key_Return);
        giro << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("?"));
    }
    // The grid's design widths.
    for (const ui::GridColumn &c : f.Griglia().griglia()->gridModel()->columns())
        if (c.field.startsWith(QStringLiteral("IMPFAT")) || c.field.startsWith(QStringLiteral("MARGINE")) ||
            c.field.startsWith(QStringLiteral("SENCOS"))) {
            EXPECT_EQ(c.width, c.field == u"MARGINEF" || c.field == u"MARGINEC" ? 107 : 90) << c.field.toStdString();
        }
    EXPECT_EQ(giro.join(u' ').toStdString(),
              "AE_MMCC AE_SSSS ED_CODISO ED_STATUS ED_GRUPPO AE_COD_REG AE_COD_AGE ED_CATEGORIA AE_COD_ZON ED_PROV "
              "ED_DACAP ED_ACAP ME_DATAINI ME_DATAFIN CB_DOC CB_TIPOLISTA CB_MERCE CB_COSTO CB_QTA CB_RAG1 CB_RAG2 "
              "CB_RAG3 CB_RAG4 ME_DATAELAB");
}

// "da Fatture" without the invoice lines of either year: both years are
// told, then the lines' statement fails as tables held elsewhere.
TEST(ListeClientiFatturato, ComparisonWithoutAnyInvoiceLinesFails)
{
    Ambiente_liste a;
    a.documenti();
    for (const QString &c : {a.a24, a.a25})
        ASSERT_TRUE(QFile::remove(QDir(c).filePath(QStringLiteral("FATMOV.DBF"))));
    TFM_SSCLIFATCONFRONTO f(nullptr);
    f.show();
    pump();
    const qsizetype prima = a.servizi.prompts.texts().size();
    Ambiente_liste::F10(f);
    EXPECT_FALSE(f.Risultato());
    const QStringList messaggi = a.servizi.prompts.texts().mid(prima);
    ASSERT_EQ(messaggi.size(), 2) << messaggi.join(u'|').toStdString();
    EXPECT_EQ(messaggi[0].count(QStringLiteral("Il file Fatture riferito all'anno")), 2) << messaggi[0].toStdString();
    EXPECT_EQ(messaggi[1].toStdString(),
              "ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile proseguire");
}

// The year before unusable in AREEDIT: the year lookup tells why (nothing
// for a year not listed) and the run goes on with the current year alone.
TEST(ListeClientiFatturato, ComparisonTellsAnUnusableYearBefore)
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
        Ambiente_liste a;
        a.documenti();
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
        TFM_SSCLIFATCONFRONTO f(nullptr);
        f.show();
        pump();
        const qsizetype prima = a.servizi.prompts.texts().size();
        Ambiente_liste::F10(f);
        ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
        const QStringList messaggi = a.servizi.prompts.texts().mid(prima);
        if (*c.testo) {
            ASSERT_EQ(messaggi.size(), 1) << messaggi.join(u'|').toStdString();
            EXPECT_TRUE(
                messaggi[0].startsWith(QStringLiteral("ATTENZIONE !\n\nAREE DI LAVORO DELLA DITTA\n\nAnno : 2024")))
                << messaggi[0].toStdString();
            EXPECT_TRUE(messaggi[0].contains(QString::fromUtf8(c.testo))) << messaggi[0].toStdString();
        } else {
            EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(u'|').toStdString();
        }
        // Rossi's 60 and Verdi's 40 of 2024 are not read.
        EXPECT_EQ(Ambiente_liste::Testo(Ambiente_liste::Righe(f, {"IMPFAT1", "IMPFAT2"})),
                  Ambiente_liste::Testo(QStringList({"BIANCHI 3/1: 105,00", "GIALLI 5/1: 100,00", "NERI 4/1: 15.000,00",
                                                     "ROSSI 1/1: 120,00", "VERDI 2/1: 100,00"})));
    }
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
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1);
    // The margins of the totals from the sums: articles 410 with cost on
    // 360 of cost 12,2%, vehicles 10000 on 8000 20%, both 10410 on 8360 19,69%.
    EXPECT_EQ(Riga_pdf(a.stampe.testi.last(), "TOTALI").toStdString(),
              "TOTALI 490,00 15.000,00 25,00 15.515,00 25,00 360,00 12,2% 410,00 1 8.000,00 20% 10.000,00 1 8.360,00 "
              "19,69% 10.410,00")
        << a.stampe.testi.last().toStdString();
    // A row in units, its zeros blank: Bianchi's articles 120 (cost 50 on
    // 40 with cost, one line without), goods 25, total 145, charges 25.
    EXPECT_EQ(Riga_pdf(a.stampe.testi.last(), "BIANCHI").toStdString(),
              "BIANCHI 120 25 145 25 50 -19,99% 40 1 50 -19,99% 40")
        << a.stampe.testi.last().toStdString();

    const QStringList c = a.Esporta(f, QStringLiteral("Codici.xlsx"));
    ASSERT_FALSE(a.servizi.files.filterTexts.isEmpty());
    EXPECT_EQ(a.servizi.files.filterTexts.last(),
              QStringLiteral("Cartella di lavoro Excel (*.xlsx);;Cartella di lavoro Excel 97 . 2003 (*.xls)"));
    EXPECT_EQ(a.Orientamento(QStringLiteral("Codici.xlsx")), QStringLiteral("landscape"));
    ASSERT_GE(c.size(), 3);
    EXPECT_TRUE(c[1].startsWith(QStringLiteral("CLIENTI - Fatturato per Tipologia Codici di Magazzino al ")))
        << c[1].toStdString();
    const QString tutto = c.join(u'\n');
    EXPECT_TRUE(tutto.contains(QStringLiteral("Cliente|Articoli|Mezzi|Vari Merce|TOTALE|Vari Altro/Spese|Costo")))
        << tutto.toStdString();
    EXPECT_TRUE(tutto.contains(QStringLiteral("Tel. 02 123|120|0|25|145|25|50|-19.99|40|1|0|0|0|0|50|-19.99|40")))
        << tutto.toStdString();
    EXPECT_TRUE(tutto.contains(
        QStringLiteral("Totali  |490|15000|25|15515|25|360|12.2|410|1|8000|20|10000|1|8360|19.69|10410")))
        << tutto.toStdString();
    EXPECT_TRUE(a.stampe.testi.last().contains(QStringLiteral("Tipologia dei Codici di Magazzino")));
    Ambiente_liste::F4(f);

    // Only the end date: the lines up to it (Rossi's February and Verdi's March).
    enterField(f.ME_DATAFIN, QStringLiteral("31.03.2025"));
    Ambiente_liste::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(Ambiente_liste::Testo(Ambiente_liste::Righe(f, {"IMPFATA"})),
              Ambiente_liste::Testo(QStringList({"ROSSI 1/1: 120,00", "VERDI 2/1: 100,00"})));
    // Its print: the period without the year, the filters on one line.
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 2);
    const QString p = a.stampe.testi.last();
    EXPECT_TRUE(p.contains(QStringLiteral("fino al 31.03.2025"))) << p.toStdString();
    EXPECT_FALSE(p.contains(QStringLiteral("Periodo 2025"))) << p.toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral("Sel.Doc. : "))) << p.toStdString();
    Ambiente_liste::F4(f);

    // A source table missing: no message of its own, the run refused as
    // any failed statement and the page reset.
    ASSERT_TRUE(QFile::remove(QDir(a.a25).filePath(QStringLiteral("FATMOV.DBF"))));
    const size_t prima = a.servizi.prompts.texts().size();
    Ambiente_liste::F10(f);
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.servizi.prompts.texts().mid(qsizetype(prima)),
              QStringList{QStringLiteral("ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile "
                                         "proseguire")});
}

// The code-type grid's design widths and footer texts; the built-in layout
// with costs: its heads, the band over each kind, the detail in units.
TEST(ListeClientiFatturato, CodeTypesGridWidthsFootersAndBuiltInHeads)
{
    Ambiente_liste a;
    TFM_SSCLIFATCODICI f(nullptr);
    const std::map<QString, int> larghezze{{"IMPFATA", 90},  {"IMPFATM", 90}, {"IMPFATV", 90},  {"IMPFATT", 90},
                                           {"IMPFATS", 102}, {"COSFATA", 90}, {"MARGINEA", 80}, {"FATXCOSA", 90},
                                           {"SENCOSA", 90},  {"COSFATM", 90}, {"MARGINEM", 80}, {"FATXCOSM", 90},
                                           {"SENCOSM", 90},  {"COSFATT", 90}, {"MARGINET", 80}, {"FATXCOST", 90}};
    std::map<QString, ui::GridColumn> colonne;
    for (const ui::GridColumn &c : f.Griglia().griglia()->gridModel()->columns())
        colonne[c.field] = c;
    for (const auto &[campo, larghezza] : larghezze) {
        ASSERT_TRUE(colonne.count(campo)) << campo.toStdString();
        EXPECT_EQ(colonne[campo].width, larghezza) << campo.toStdString();
    }
    // Amount sums "#,0.00;-#,0.00; ", count sums "#0;-#0; ".
    const struct
    {
        const char *campo;
        double somma;
        const char *testo;
    } piedi[] = {{"IMPFATA", 1234.5, "1.234,50"}, {"IMPFATA", -1234.5, "-1.234,50"}, {"IMPFATA", 0, ""},
                 {"SENCOSA", 1234, "1234"},       {"SENCOSM", -1234, "-1234"},       {"SENCOSM", 0, ""}};
    for (const auto &p : piedi)
        EXPECT_EQ(colonne[QString::fromLatin1(p.campo)].summaryText(p.somma).toStdString(), p.testo)
            << p.campo << " " << p.somma;

    report::ReportTemplate t;
    ASSERT_TRUE(report::fromXml(
        Layout_statistica(QStringLiteral("Clienti - Fatturato per Tipologia Codici di Magazzino.rtm")), t, nullptr));
    std::map<QString, const report::Element *> e;
    t.forEachElement([&e](report::Element &x) { e[x.name] = &x; });
    const std::pair<const char *, const char *> testi[] = {{"LBS_IMPFATA", "Articoli"},
                                                           {"LBS_IMPFATM", "Mezzi"},
                                                           {"LBS_IMPFATV", "Vari merce"},
                                                           {"LBS_IMPFATT", "TOTALE"},
                                                           {"LBS_IMPFATS", "Vari altro"},
                                                           {"LBS_FASCIA1", "FATTURATO"},
                                                           {"LBS_FASCIA2", "Articoli - Costo e Margine"},
                                                           {"LBS_FASCIA3", "Mezzi - Costo e Margine"},
                                                           {"LBS_FASCIA4", "Totale - Costo e Margine"},
                                                           {"LBS_COSFATA", "costo"},
                                                           {"LBS_MARGINEM", "margine"},
                                                           {"LBS_FATXCOST", "su fatturato"},
                                                           {"LBS_SENCOSA", "s,costo"}};
    for (const auto &[nome, testo] : testi) {
        ASSERT_TRUE(e.count(QString::fromLatin1(nome))) << nome;
        EXPECT_EQ(e[QString::fromLatin1(nome)]->text.toStdString(), testo) << nome;
    }
    EXPECT_FALSE(e.count(QStringLiteral("LBS_FASCIA5")));
    // Under each band heading its own columns only.
    EXPECT_LE(e[QStringLiteral("LBS_FASCIA2")]->x, e[QStringLiteral("LBS_COSFATA")]->x);
    EXPECT_GE(e[QStringLiteral("LBS_FASCIA2")]->x + e[QStringLiteral("LBS_FASCIA2")]->w,
              e[QStringLiteral("LBS_SENCOSA")]->x + e[QStringLiteral("LBS_SENCOSA")]->w - 0.01);
    EXPECT_LE(e[QStringLiteral("LBS_FASCIA2")]->x + e[QStringLiteral("LBS_FASCIA2")]->w,
              e[QStringLiteral("LBS_COSFATM")]->x + 0.01);
    for (const char *campo : {"IMPFATA", "IMPFATS", "COSFATM", "FATXCOST"}) {
        const report::Element &d = *e[QStringLiteral("DB_") + QLatin1String(campo)];
        EXPECT_EQ(d.format, QStringLiteral("#,0;-#,0; ")) << campo;
        EXPECT_TRUE(d.blankWhenZero) << campo;
    }
    EXPECT_EQ(e[QStringLiteral("DB_MARGINEA")]->format, QStringLiteral("#0.##%;-#0.##%; "));
    // A negative margin of a line in red bold.
    for (const char *campo : {"MARGINEA", "MARGINEM", "MARGINET"}) {
        const report::Element &d = *e[QStringLiteral("DB_") + QLatin1String(campo)];
        EXPECT_EQ(d.colourRule,
                  QStringLiteral("IIF(PP_STAMPA.%1 < 0, \"#ff0000\", \"#000000\")").arg(QLatin1String(campo)))
            << campo;
        EXPECT_EQ(d.boldRule, QStringLiteral("PP_STAMPA.%1 < 0").arg(QLatin1String(campo))) << campo;
    }
}

// Receipt lines count under their own causal, a line whose header is
// missing too; a header table missing from its lines' folder makes the
// statement fail like any missing table.
TEST(ListeClientiFatturato, CodeTypesReceiptLinesAndTheirHeaders)
{
    Ambiente_liste a(false);
    a.documenti();
    {
        Tabella ricmov(QStringLiteral("RICMOV"));
        Ambiente_liste::apri(ricmov, a.a25);
        aggiungi(ricmov, {{"NUMERO", 9},
                          {"DATA", QDate(2025, 7, 11)},
                          {"CODCAUSA", RIC},
                          {"MMCC", 3},
                          {"SSSS", 1},
                          {"TIPO", "A"},
                          {"ARTICOLO", "A1"},
                          {"QTA", 1},
                          {"IMPXFAT", 7},
                          {"IMPORTO", 7}});
    }
    TFM_SSCLIFATCODICI f(nullptr);
    f.show();
    pump();
    f.CB_DOC->setCurrentIndex(3);
    Ambiente_liste::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // Bianchi's receipts: 40, the cancelled 99 left out, the 7 without header.
    EXPECT_EQ(Ambiente_liste::Testo(Ambiente_liste::Righe(f, {"IMPFATA"})),
              Ambiente_liste::Testo(QStringList({"BIANCHI 3/1: 47,00"})));
    Ambiente_liste::F4(f);

    ASSERT_TRUE(QFile::remove(QDir(a.a25).filePath(QStringLiteral("RICEVUTE.DBF"))));
    const size_t prima = a.servizi.prompts.texts().size();
    f.CB_DOC->setCurrentIndex(0);
    Ambiente_liste::F10(f);
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.servizi.prompts.texts().mid(qsizetype(prima)),
              QStringList{QStringLiteral("ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile "
                                         "proseguire")});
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
    EXPECT_EQ(Ambiente_liste::Testo(
                  Ambiente_liste::Righe(f, {"MESE1", "MESE9", "MESE12", "TOTALE", "P_MESE1", "P_MESE11", "TPRE"})),
              Ambiente_liste::Testo(
                  QStringList({"BIANCHI 3/1:      70,00 70,00", "ROSSI 1/1: 300,00 200,00  500,00 80,00  80,00",
                               "VERDI 2/1:   50,00 50,00"})));
    // The bands of the Part: the period with the previous year's, the
    // previous year's whole, this year's and the previous year's months.
    const std::vector<ui::GridBand> &bande = f.Lista()->griglia->bands();
    ASSERT_EQ(bande.size(), 5u);
    EXPECT_EQ(bande[1].caption, QStringLiteral("Fatturato Periodo"));
    EXPECT_EQ(bande[3].caption, QStringLiteral("FATTURATO MENSILE 2025"));
    EXPECT_EQ(bande[4].caption, QStringLiteral("FATTURATO MENSILE 2024"));
    EXPECT_TRUE(bande[2].visible && bande[4].visible);
    EXPECT_EQ(m.headerData(m.columnIndex(QStringLiteral("TOTALE")), Qt::Horizontal, Qt::DisplayRole),
              QStringLiteral("2025"));
    EXPECT_EQ(m.headerData(m.columnIndex(QStringLiteral("TPREPER")), Qt::Horizontal, Qt::DisplayRole),
              QStringLiteral("2024"));
    // The chart's totals: July 300 against 80, March 200.
    EXPECT_EQ(f.Totali_mesi[0], std::make_pair(300.0, 80.0));
    EXPECT_EQ(f.Totali_mesi[8], std::make_pair(200.0, 0.0));

    // The closing rows. The two years month by month: July 300 against 80
    // (a deviation of 1 - 80/300), the year 550 against 150 (400, 1 -
    // 150/550). Customers with turnover: Rossi and Verdi now, Bianchi and
    // Rossi before; averages 550/2 and 150/2. New: Verdi (50, 50/550 of the
    // period), and the year before Rossi (80; Bianchi had 2023 turnover).
    // Lost: Bianchi (70, 70/150 of the year before).
    const std::map<QString, QString> c = Ambiente_liste::Celle(a.Esporta_file(f, QStringLiteral("Mensile.xlsx")));
    auto testo_celle = [&c] {
        std::string t;
        for (const auto &[k, v] : c)
            t += k.toStdString() + "=" + v.toStdString() + "\n";
        return t;
    };
    auto cella = [&c](const char *k) {
        const auto i = c.find(QString::fromLatin1(k));
        return i == c.end() ? QString() : i->second;
    };
    // The heading: the title with the date, the band, the column heads.
    EXPECT_TRUE(cella("A1").startsWith(QStringLiteral("CLIENTI - Fatturato su Base Mensile al "))) << testo_celle();
    EXPECT_EQ(cella("F2"), QStringLiteral("FATTURATO"));
    const std::vector<std::pair<const char *, const char *>> attese{
        {"F4", "Totale 2024"},
        {"G4", "Previsione 2025"},
        {"H4", "TOTALE"},
        {"I4", "LUG. 24"},
        {"T4", "GIU. 25"},
        // Rows 6-8: Bianchi, Rossi, Verdi; the previous year, the forecast
        // 0, the period, the months (July in I, March in Q, June in T).
        {"A6", "BIANCHI"},
        {"F6", "70"},
        {"G6", "0"},
        {"H6", "0"},
        {"A7", "ROSSI"},
        {"F7", "80"},
        {"H7", "500"},
        {"I7", "300"},
        {"Q7", "200"},
        {"H8", "50"},
        {"T8", "50"},
        // One empty row, the two years month by month: July 300 against 80,
        // March 200, June 50; the year before 150 in all, May 2024 70 (S).
        {"A10", "Totale 2025 "},
        {"F10", "0"},
        {"G10", "0"},
        {"H10", "550"},
        {"I10", "300"},
        {"Q10", "200"},
        {"T10", "50"},
        {"A11", "Totale 2024 "},
        {"F11", "150"},
        {"H11", "0"},
        {"I11", "80"},
        {"S11", "70"},
        // July 1 - 80/300; the rest 0 (no month of both years).
        {"I12", "0.7333333333333334"},
        {"Q12", "0"},
        {"T12", "0"},
        {"F13", "Scostamento"},
        {"F14", "annuo"},
        {"G14", "periodo"},
        // 550 against 150 of the year before and of its same period (the whole year).
        {"A15", "a valore  "},
        {"F15", "400"},
        {"G15", "400"},
        {"A16", "in percentuale  "},
        {"F16", "0.7272727272727273"},
        {"G16", "0.7272727272727273"},
        // One empty row; 2 customers with turnover each year.
        {"A18", "Totale Clienti "},
        {"F18", "2"},
        {"G18", "0"},
        {"H18", "2"},
        {"K18", "differenza"},
        {"L18", "0"},
        {"M18", "0"},
        {"A19", "Media Importo Fatturato "},
        {"F19", "75"},
        {"H19", "275"},
        {"A20", "N° Nuovi Clienti e relativo Fatturato "},
        {"F20", "1"},
        {"G20", "80"},
        {"H20", "1"},
        {"I20", "50"},
        {"J20", "0.09090909090909091"},
        {"A21", "N° Clienti Persi e relativo Fatturato "},
        {"F21", "0"},
        {"H21", "1"},
        {"I21", "70"},
        {"J21", "0.4666666666666667"}};
    for (const auto &[k, v] : attese)
        EXPECT_EQ(cella(k), QString::fromUtf8(v)) << k << "\n" << testo_celle();
    // The formats: amounts, the deviations and shares as percentages, counts without sign.
    const std::vector<std::pair<const char *, const char *>> formati{
        {"H10#fmt", "#,##0.00;-#,##0.00;#"}, {"I12#fmt", "0.00%;-0.00%;"},
        {"F16#fmt", "0.00%;-0.00%;"},        {"F18#fmt", "#0;#0;#"},
        {"M18#fmt", "0.00%;-0.00%;"},        {"F20#fmt", "#0;-#0;#"},
        {"J20#fmt", "0.00%;-0.00%;"}};
    for (const auto &[k, v] : formati)
        EXPECT_EQ(cella(k), QString::fromUtf8(v)) << k;
    // No grand-total row when the months are compared; nothing below the lost customers.
    EXPECT_EQ(cella("A9"), QString());
    EXPECT_EQ(cella("A22"), QString());
    for (const char *m : {"A10:E10", "A11:E11", "F13:G13", "A15:E15", "A18:E18", "A21:E21", "F2:T2"})
        EXPECT_TRUE(cella("merge").split(u' ').contains(QString::fromLatin1(m))) << m << "\n" << testo_celle();

    Layout_stampe stampati;
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1);
    const QString pdf = a.stampe.testi.last();
    // Each slot over its previous year's; Rossi's 80 of July 2023 under his
    // July 300. Under the totals the customers: invoiced 2 and 2 (Bianchi
    // and Rossi, Rossi and Verdi) of 3 rows, averages 150/2 and 550/2; new
    // the year before Rossi 80 (Bianchi had 2023), now Verdi 50, 50/550 =
    // 9,09%; lost Bianchi 70, 70/150 = 46,67%.
    for (const char *t : {"CLIENTI - Fatturato su Base Mensile a confronto", "LUG. 24", "LUG. 23", "ROSSI",
                          "Totale Clienti", "(3)", "Media Importo Fatturato", "N° Clienti nuovi", "9,09%",
                          "N° Clienti persi", "46,67%", "Fatturato 2025", "Fatturato 2024", "gennaio", "dicembre"})
        EXPECT_TRUE(pdf.simplified().contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
    // The period without its year, the whole working year with blank dates.
    EXPECT_TRUE(pdf.contains(QStringLiteral("dal 01.07.2024 al 30.06.2025"))) << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(QStringLiteral("Periodo 20"))) << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(QStringLiteral("Anni precedenti"))) << pdf.toStdString();
    EXPECT_EQ(Riga_pdf(pdf, "ROSSI 8").toStdString(), "ROSSI 80 500 300 200") << pdf.toStdString();
    // No difference: blank, as a count of 0 prints.
    EXPECT_EQ(Riga_pdf(pdf, "Totale Clienti").toStdString(), "Totale Clienti 2 2 Differenza (3)");
    EXPECT_EQ(Riga_pdf(pdf, "Media Importo").toStdString(), "Media Importo Fatturato 75 275");
    EXPECT_EQ(Riga_pdf(pdf, "N° Clienti nuovi").toStdString(), "N° Clienti nuovi 1 1 Fatturato 80 50 9,09%");
    EXPECT_EQ(Riga_pdf(pdf, "N° Clienti persi").toStdString(), "N° Clienti persi 1 Fatturato 70 46,67%");
    // The chart: this year's slots and the previous year's by position,
    // labelled gennaio .. dicembre (July first: 300 and 80; March 200; May
    // 2024 70; June 50).
    // The layout printed (the form's own goes back as it was after each print).
    ASSERT_EQ(stampati.layout.size(), 1u);
    report::Report stampato;
    stampato.setLayout(stampati.layout.back());
    const report::Element *grafico = stampato.element(QStringLiteral("ppTC_MOBILE"));
    ASSERT_NE(grafico, nullptr);
    ASSERT_EQ(grafico->series.size(), 2u);
    EXPECT_EQ(grafico->series[0].title, QStringLiteral("Fatturato 2025"));
    EXPECT_EQ(grafico->series[1].title, QStringLiteral("Fatturato 2024"));
    EXPECT_EQ(grafico->series[0].labels.first(), QStringLiteral("gennaio"));
    EXPECT_EQ(grafico->series[1].labels.last(), QStringLiteral("dicembre"));
    EXPECT_EQ(grafico->series[0].values, (std::vector<double>{300, 0, 0, 0, 0, 0, 0, 0, 200, 0, 0, 50}));
    EXPECT_EQ(grafico->series[1].values, (std::vector<double>{80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 70, 0}));
    // Its picture: the pages as printed, both lines drawn.
    QDir cartella(a.cartella.path());
    QProcess ppm;
    ppm.start(QStringLiteral("pdftoppm"),
              {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
               cartella.filePath(QStringLiteral("stampa0.pdf")), cartella.filePath(QStringLiteral("grafico"))});
    ASSERT_TRUE(ppm.waitForFinished(30000));
    int rossi = 0, blu = 0, pagine = 0;
    for (const QString &file : cartella.entryList({QStringLiteral("grafico*.png")})) {
        const QImage png(cartella.filePath(file));
        ASSERT_FALSE(png.isNull()) << file.toStdString();
        ++pagine;
        for (int y = 0; y < png.height(); ++y)
            for (int x = 0; x < png.width(); ++x) {
                const QColor c = png.pixelColor(x, y);
                rossi += c.red() > 200 && c.green() < 90 && c.blue() < 90;
                blu += c.blue() > 150 && c.red() < 90 && c.green() < 90;
            }
    }
    EXPECT_GE(pagine, 1);
    EXPECT_GT(rossi, 100);
    EXPECT_GT(blu, 100);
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
    // Its workbook: the grand-total row one row below the data (Rossi and
    // Verdi, no previous year), then the counts: 0 and 2, the difference
    // 2 with no deviation against 0; Verdi new (50 of 550), none lost.
    const std::map<QString, QString> t = Ambiente_liste::Celle(a.Esporta_file(f, QStringLiteral("Mensile1.xlsx")));
    const std::vector<std::pair<const char *, const char *>> totali{{"A6", "ROSSI"},
                                                                    {"A7", "VERDI"},
                                                                    {"A9", "Totali  "},
                                                                    {"F9", "0"},
                                                                    {"H9", "550"},
                                                                    {"I9", "300"},
                                                                    {"Q9", "200"},
                                                                    {"T9", "50"},
                                                                    {"A11", "Totale Clienti "},
                                                                    {"F11", "0"},
                                                                    {"H11", "2"},
                                                                    {"L11", "2"},
                                                                    {"M11", "0"},
                                                                    {"H12", "275"},
                                                                    {"H13", "1"},
                                                                    {"I13", "50"},
                                                                    {"J13", "0.09090909090909091"},
                                                                    {"H14", "0"},
                                                                    {"I14", "0"}};
    for (const auto &[k, v] : totali) {
        const auto i = t.find(QString::fromLatin1(k));
        EXPECT_EQ(i == t.end() ? QString() : i->second, QString::fromUtf8(v)) << k;
    }
    Ambiente_liste::F4(f);

    // The customer's status, group and category are headed as the customer's.
    for (const auto &[voce, titolo] : {std::pair{7, "Status Cliente"}, std::pair{9, "Gruppo Cliente"},
                                       std::pair{10, "Categoria Cliente"}, std::pair{8, "Zona"}}) {
        f.CB_RAG[0]->setCurrentIndex(voce);
        f.CB_RAG[1]->setCurrentIndex(2); // Cliente
        Ambiente_liste::F10(f);
        ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
        const std::map<QString, QString> l =
            Ambiente_liste::Celle(a.Esporta_file(f, QStringLiteral("Mensile%1.xlsx").arg(voce)));
        EXPECT_EQ(l.count(QStringLiteral("A4")) ? l.at(QStringLiteral("A4")) : QString(), QString::fromLatin1(titolo));
        EXPECT_EQ(l.count(QStringLiteral("B4")) ? l.at(QStringLiteral("B4")) : QString(), QStringLiteral("Cliente"));
        Ambiente_liste::F4(f);
    }
}

// A working year 2025 from April to March: the workbook and the print head
// the working year and the one before, while the months run to March 2026.
TEST(ListeClientiFatturato, MonthlyWorkbookNamesTheWorkingYear)
{
    Ambiente_liste a;
    Sessione_corrente().Data_inizio_esercizio = QStringLiteral("01.04.2025");
    Sessione_corrente().Data_fine_esercizio = QStringLiteral("31.03.2026");
    Ambiente_liste::fattura(a.a25, 1, {2025, 5, 10}, FAT, 1, 0, {{"A", "A1", "", 1, 100, 100}});
    TFM_SSCLIFATMENSILE f(nullptr);
    f.show();
    pump();
    Ambiente_liste::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    const std::map<QString, QString> c = Ambiente_liste::Celle(a.Esporta_file(f, QStringLiteral("Aprile.xlsx")));
    auto cella = [&c](const char *k) {
        const auto i = c.find(QString::fromLatin1(k));
        return i == c.end() ? QString() : i->second;
    };
    EXPECT_EQ(cella("F4"), QStringLiteral("Totale 2024"));
    EXPECT_EQ(cella("G4"), QStringLiteral("Previsione 2025"));
    EXPECT_EQ(cella("I4"), QStringLiteral("APR. 25"));
    EXPECT_EQ(cella("T4"), QStringLiteral("MAR. 26"));
    EXPECT_EQ(cella("A6"), QStringLiteral("ROSSI"));
    EXPECT_EQ(cella("J6"), QStringLiteral("100"));

    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1) << a.ultimo().toStdString();
    // The print heads the same two years over its totals (a company without
    // yearly customer totals prints its customer figures too).
    const QString pdf = a.stampe.testi.last();
    EXPECT_TRUE(Riga_pdf(pdf, "Cliente").simplified().startsWith(QStringLiteral("Cliente 2024 2025 APR. 25")))
        << pdf.toStdString();
    EXPECT_TRUE(pdf.simplified().contains(QStringLiteral("N° Clienti nuovi 1 Fatturato 100"))) << pdf.toStdString();
}

// Each print looks for the personal copy, then the template of the kind
// chosen; a file is read only when it is not the one held, and with none
// left the layout held stays. The other kind, without its file, prints
// its own built-in layout (not the first kind's).
TEST(ListeClientiFatturato, MonthlyPrintReadsOnlyAnotherTemplateAndKeepsTheOneItHolds)
{
    Ambiente_liste a;
    Sessione_corrente().Data_inizio_esercizio = QStringLiteral("01.01.2025");
    Sessione_corrente().Data_fine_esercizio = QStringLiteral("31.12.2025");
    Ambiente_liste::fattura(a.a25, 1, {2025, 5, 10}, FAT, 1, 0, {{"A", "A1", "", 1, 100, 100}});
    TFM_SSCLIFATMENSILE f(nullptr);
    f.show();
    pump();
    const QString mensile = QStringLiteral("Clienti - Fatturato su Base Mensile.rtm");
    QDir area(a.cartella.path());
    const auto scrivi = [&](const char *titolo) {
        QByteArray t = Layout_statistica(mensile);
        t.replace("CLIENTI - Fatturato su Base Mensile", titolo);
        QFile c(area.filePath(mensile));
        return c.open(QIODevice::WriteOnly) && c.write(t) == t.size();
    };
    const struct
    {
        std::function<bool()> prima;
        int fatturato; // CB_FATTURATO
        const char *titolo;
    } casi[] = {
        {[] { return true; }, 0, "CLIENTI - Fatturato su Base Mensile"},
        {[&] { return scrivi("MENSILE DAL MODELLO"); }, 0, "MENSILE DAL MODELLO"},
        // The same file, changed: not read again.
        {[&] { return scrivi("MENSILE RISCRITTO"); }, 0, "MENSILE DAL MODELLO"},
        {[&] { return area.remove(mensile); }, 0, "MENSILE DAL MODELLO"},
        {[] { return true; }, 2, "CLIENTI - Fatturato su Base Mensile a confronto"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.titolo);
        ASSERT_TRUE(c.prima());
        Ambiente_liste::F4(f);
        f.CB_FATTURATO->setCurrentIndex(c.fatturato);
        Ambiente_liste::F10(f);
        ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
        const qsizetype prima = a.stampe.testi.size();
        f.TB_PRINT->click();
        pump();
        ASSERT_EQ(a.stampe.testi.size(), prima + 1) << a.ultimo().toStdString();
        const QString pdf = a.stampe.testi.last();
        EXPECT_TRUE(pdf.contains(QString::fromLatin1(c.titolo))) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains(QStringLiteral("ROSSI"))) << pdf.toStdString();
    }
}

// The amounts of the new and the lost customers are rounded to the cent as
// they are summed: 0,10 + 0,20 is 0,30.
TEST(ListeClientiFatturato, NewAndLostCustomersAmountsRoundedAsSummed)
{
    Ambiente_liste a;
    SqlConnection sql;
    Prepara_connessione_archivi(sql);
    ASSERT_TRUE(sql.connect()) << sql.lastError().toStdString();
    auto riga = [](double totale, double tpre, double tpre_1, double tpre_2) {
        QString r = QStringLiteral("SELECT %1 AS TOTALE, %2 AS TPRE, %3 AS TPRE_1, %4 AS TPRE_2, 0.0 AS TPREPER")
                        .arg(totale, 0, 'f', 2)
                        .arg(tpre, 0, 'f', 2)
                        .arg(tpre_1, 0, 'f', 2)
                        .arg(tpre_2, 0, 'f', 2);
        for (int n = 1; n <= 12; ++n)
            r += QStringLiteral(", 0.0 AS MESE%1, 0.0 AS P_MESE%1").arg(n);
        return r;
    };
    // Two new customers (none before), two new the year before (none two
    // years before), two lost (turnover the year before, none now).
    const QString q = riga(0.1, 0, 0, 0) + QStringLiteral(" UNION ALL ") + riga(0.2, 0, 0, 0) +
                      QStringLiteral(" UNION ALL ") + riga(0, 0.1, 0.1, 0) + QStringLiteral(" UNION ALL ") +
                      riga(0, 0.2, 0.2, 0);
    SqlRowSet righe;
    ASSERT_TRUE(sql.open(q, righe)) << sql.lastError().toStdString();
    const Clienti_nuovi_persi c = Conta_clienti_nuovi_persi(righe);
    EXPECT_EQ(c.nuovi, 2);
    EXPECT_EQ(c.fatturato_nuovi, 0.3);
    EXPECT_EQ(c.nuovi_precedenti, 2);
    EXPECT_EQ(c.fatturato_nuovi_precedenti, 0.3);
    EXPECT_EQ(c.persi, 2);
    EXPECT_EQ(c.fatturato_persi, 0.3);
}

// The previous year's documents are signed by the current causals: 2024's
// own table calls causal 2 an invoice, the current one a credit note; with
// 2024's table gone the year is still read.
TEST(ListeClientiFatturato, MonthlyPreviousYearSignedByTheCurrentCausals)
{
    Ambiente_liste a;
    Ambiente_liste::fattura(a.a25, 1, {2025, 2, 10}, FAT, 1, 0, {{"A", "A1", "", 1, 300, 300}});
    Ambiente_liste::fattura(a.a24, 1, {2024, 2, 10}, NOTA, 1, 0, {{"A", "A1", "", 1, 80, 80}});
    {
        Tabella t(QStringLiteral("CAUSAMAG"));
        Ambiente_liste::apri(t, a.a24);
        modifica(t, NOTA, {{"TIPO", "F"}});
        t.Unlock(0);
    }
    TFM_SSCLIFATMENSILE f(nullptr);
    f.show();
    pump();
    for (bool senza_causali : {false, true}) {
        f.CB_FATTURATO->setCurrentIndex(1);
        if (senza_causali) {
            ASSERT_TRUE(QFile::remove(QDir(a.a24).filePath(QStringLiteral("CAUSAMAG.DBF"))));
        }
        const size_t prima = a.servizi.prompts.texts().size();
        Ambiente_liste::F10(f);
        ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
        EXPECT_TRUE(f.Con_precedente) << senza_causali;
        EXPECT_EQ(Ambiente_liste::Testo(Ambiente_liste::Righe(f, {"TOTALE", "TPRE"})), "ROSSI 1/1: 300,00 -80,00")
            << senza_causali;
        EXPECT_EQ(a.servizi.prompts.texts().size(), prima) << a.ultimo().toStdString();
        Ambiente_liste::F4(f);
    }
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
        if (qEnvironmentVariableIsSet("SCRIVI_MODELLO")) {
            QFile o(QStringLiteral(VORN_SOURCE_DIR "/models/") + QString::fromUtf8(nome));
            ASSERT_TRUE(o.open(QIODevice::WriteOnly));
            o.write(interno);
        }
        EXPECT_EQ(Differenza_modello(QString::fromUtf8(nome), interno), QString()) << nome;
    }
}

namespace {

// The result of a chain, or the failing phase.
SqlRowSet Esegui_liste(const Catena_liste_clienti &c)
{
    SqlConnection sql;
    Prepara_connessione_archivi(sql);
    EXPECT_TRUE(sql.connect()) << sql.lastError().toStdString();
    SqlRowSet righe;
    for (const Fase_fatturati &f : c.fasi) {
        righe.clear();
        sql.setIntoHints(f.tipi);
        if (!sql.open(f.righe, righe, f.valori)) {
            ADD_FAILURE() << f.fase << " " << sql.lastError().toStdString();
            return {};
        }
    }
    return righe;
}

// Both results row by row, column by column (the sums to a millionth).
void Confronta_liste(SqlRowSet &a, SqlRowSet &b, const std::string &caso)
{
    ASSERT_EQ(a.recordCount(), b.recordCount()) << caso;
    ASSERT_EQ(a.columnCount(), b.columnCount()) << caso;
    for (int c = 0; c < a.columnCount(); ++c)
        EXPECT_EQ(a.column(c).name, b.column(c).name) << caso;
    for (int i = 0; i < a.recordCount(); ++i)
        for (int c = 0; c < a.columnCount(); ++c) {
            const SqlValue &x = a.valueAt(i, c), &y = b.valueAt(i, c);
            const std::string dove = caso + ", riga " + std::to_string(i) + ", " + a.column(c).name;
            EXPECT_EQ(x.type == SqlValue::Null, y.type == SqlValue::Null) << dove;
            if (x.type == SqlValue::Text || y.type == SqlValue::Text)
                EXPECT_EQ(SqlRowSet::textOf(x), SqlRowSet::textOf(y)) << dove;
            else
                EXPECT_NEAR(SqlRowSet::textOf(x).toDouble(), SqlRowSet::textOf(y).toDouble(), 1e-6) << dove;
        }
}

} // namespace

// The comparison and the share list summed while read give what the lines
// read one by one give: every source and code kind, credit notes and
// returns, a receipt line without its header, a line out of the period,
// the goods-quantity rule, document levels, the agent and one customer.
TEST(ListeClientiFatturato, LinesSummedWhileReadEqualTheLinesReadOneByOne)
{
    Ambiente_liste e;
    e.documenti();
    Ambiente_liste::fattura(e.a25, 7, {2025, 8, 5}, NOTA, 4, 7, {{"M", "M1", "T1", 1, 900, 900}});
    Ambiente_liste::fattura(e.a24, 3, {2024, 9, 9}, FAT, 1, 7,
                            {{"A", "A2", "", 3, 210, 250}, {"V", "TRASP", "", 1, 12, 14}, {"V", ".5", "", 1, 3, 4}});
    {
        Tabella m(QStringLiteral("FATMOV")), r(QStringLiteral("RICMOV"));
        Ambiente_liste::apri(m, e.a25);
        aggiungi(m, {{"NUMERO", 8},
                     {"DATA", QDate(2025, 10, 1)},
                     {"CODCAUSA", FAT},
                     {"MMCC", 2},
                     {"SSSS", 1},
                     {"TIPO", "A"},
                     {"ARTICOLO", "A1"},
                     {"UM", "SM"},
                     {"QTA", 4},
                     {"IMPXFAT", 44},
                     {"IMPORTO", 44}});
        Ambiente_liste::apri(r, e.a25);
        aggiungi(r, {{"NUMERO", 9},
                     {"DATA", QDate(2025, 7, 11)},
                     {"CODCAUSA", RIC},
                     {"MMCC", 3},
                     {"SSSS", 1},
                     {"TIPO", "A"},
                     {"ARTICOLO", "A1"},
                     {"QTA", 1},
                     {"IMPXFAT", 500},
                     {"IMPORTO", 500}});
    }
    struct Caso
    {
        const char *nome;
        std::array<Livello, 4> livelli;
        Documenti_fatturato documenti;
        Scelta_costo costo;
        QDate inizio, fine;
        int agente = 0, mmcc = 0;
        bool merce = false, quantita = false, tutti = false;
    };
    const Livello no = Livello::Disattivato;
    const Caso casi[] = {
        {"cliente",
         {Livello::Cliente_ragione, no, no, no},
         Documenti_fatturato::Tutti,
         Scelta_costo::Ultimo,
         {2025, 1, 1},
         {2025, 12, 31}},
        {"completi e sigla",
         {Livello::Sigla_documento, Livello::Cliente_dati_completi, no, no},
         Documenti_fatturato::Tutti,
         Scelta_costo::Ultimo,
         {2025, 1, 1},
         {2025, 12, 31},
         0,
         0,
         true,
         true},
        {"agente",
         {Livello::Agente_documento, Livello::Cliente, no, no},
         Documenti_fatturato::Tutti,
         Scelta_costo::Medio,
         {2025, 1, 1},
         {2025, 12, 31},
         7},
        {"un cliente, periodo",
         {Livello::Cliente_ragione, no, no, no},
         Documenti_fatturato::Fatture,
         Scelta_costo::Ultimo,
         {2025, 2, 1},
         {2025, 9, 30},
         0,
         1},
        {"status e cliente, tutti",
         {Livello::Status, Livello::Cliente_ragione, no, no},
         Documenti_fatturato::Tutti,
         Scelta_costo::Nessuno,
         {2025, 1, 1},
         {2025, 12, 31},
         0,
         0,
         false,
         false,
         true},
    };
    for (const Caso &c : casi) {
        Richiesta_liste_clienti r;
        r.livelli = c.livelli;
        r.documenti = c.documenti;
        r.costo = c.costo;
        r.inizio = c.inizio;
        r.fine = c.fine;
        r.filtri.agente = c.agente;
        r.mmcc = r.ssss = c.mmcc;
        r.merce_e_spese = c.merce;
        r.quantita_merce = c.quantita;
        r.tutti = c.tutti;
        r.anno_lavoro = 2025;
        for (bool peso : {false, true}) {
            auto catena = [peso](const Richiesta_liste_clienti &x) {
                return peso ? Catena_peso_clienti(x) : Catena_confronto_clienti(x);
            };
            Richiesta_liste_clienti una = r;
            una.somme_in_lettura = false;
            SqlRowSet sommate = Esegui_liste(catena(r)), lette = Esegui_liste(catena(una));
            EXPECT_GT(lette.recordCount(), 0) << c.nome;
            Confronta_liste(sommate, lette, std::string(c.nome) + (peso ? " (peso)" : " (confronto)"));
        }
    }
}
