// The customer share list on the customer lists' fixture, figures worked by
// hand: every source of 2025 with the last cost, one level "Cliente dati
// completi" ordered by turnover and by margin (the retail row without
// customer has no cost on its goods: margin 100), then by status and
// customer with the shares in the status groups; the grid's texts and
// footers, the print read back from its PDF, the workbook with its contact
// column read back with openpyxl; the checks, the password's text and the
// warehouse setting read as a capital "S" only.

#include "statistics/fatturati/u_ssclifatpeso.h"

#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "lib/statistiche/piattaforma/cartella_statistica.h"
#include "lib/statistiche/piattaforma/livelli_statistica.h"
#include "lib/statistiche/piattaforma/quote_fatturato.h"
#include "lib/statistiche/piattaforma/stampa_statistica.h"
#include "platform/report/report_model.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"

#include "ambiente_liste.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <map>

using namespace vorn;
using namespace vorn::test;

namespace {

const std::vector<const char *> kColonnePeso{"IMPFAT1", "MARGINE1", "SENCOS1", "PESOFA", "PESOFT"};

// The cells of the workbook's first page, one line per row, "|" between
// the non-empty cells, numbers to four decimals.
QStringList Cartella_peso(const QString &file)
{
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import openpyxl,sys\n"
                             "b=openpyxl.load_workbook(sys.argv[1])\n"
                             "print(','.join(b.sheetnames))\n"
                             "s=b['Pagina 1']\n"
                             "h=[k for k,d in s.column_dimensions.items() if d.hidden]\n"
                             "print('hidden:'+','.join(sorted(h)))\n"
                             "for r in s.iter_rows(min_row=1,values_only=True):\n"
                             " v=[('%g'%round(x,4)) if isinstance(x,float) else str(x) for x in r\n"
                             "    if x is not None and str(x).strip()]\n"
                             " print('|'.join(v))\n"),
              file});
    py.waitForFinished(30000);
    return QString::fromUtf8(py.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

struct Peso_letto : TFM_SSCLIFATPESO
{
    using Lista_stampa::Righe_esecuzione;
    using TFM_SSCLIFATPESO::TFM_SSCLIFATPESO;
};

// Every source, the last cost, by status and then the customer with his data.
void Per_status_e_cliente(TFM_SSCLIFATPESO &f, bool per_margine = false)
{
    f.CB_DOC->setCurrentIndex(0);
    f.CB_COSTO->setCurrentIndex(3);
    f.CB_ORDINA->setCurrentIndex(per_margine ? 1 : 0);
    f.CB_RAG[0]->setCurrentIndex(7); // Status
    f.CB_RAG[1]->setCurrentIndex(1); // Cliente dati completi
    Ambiente_liste::F10(f);
}

QStringList Esporta_peso(Ambiente_liste &a, TFM_SSCLIFATPESO &f, const QString &nome)
{
    const QString file = QDir(a.cartella.path()).filePath(nome);
    a.servizi.prompts.answers = {Si};
    a.servizi.files.answers = {file};
    f.TB_EXCEL->click();
    pump();
    EXPECT_EQ(a.ultimo().toStdString(), "ATTENZIONE ! Export dei dati in Excel terminato.");
    return Cartella_peso(file);
}

} // namespace

TEST(PesoClienti, SharesAndMarginsByCustomerInBothOrders)
{
    Ambiente_liste a;
    a.documenti();
    TFM_SSCLIFATPESO f(nullptr);
    f.show();
    pump();
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Clienti - Statistica % Peso su Fatturato"));
    EXPECT_EQ(f.ME_DATAINI->date(), QDate(2025, 1, 1));
    EXPECT_EQ(f.ME_DATAFIN->date(), QDate(2025, 12, 31));
    EXPECT_EQ(f.CB_DOC->currentText(), QStringLiteral("da Fatture"));
    EXPECT_EQ(f.CB_ORDINA->currentText(), QStringLiteral("Fatturato"));
    EXPECT_EQ(f.CB_QTA->currentText(), QStringLiteral("Totale"));
    EXPECT_EQ(f.CB_RAG[0]->currentText(), QStringLiteral("Cliente dati completi"));
    EXPECT_EQ(f.CB_RAG[0]->count(), 14);
    EXPECT_EQ(f.CB_RAG[1]->count(), 15);
    EXPECT_EQ(ui::layoutFaults(&f), QStringList());

    // Every source of 2025, last cost. Rossi 120 on 100: 16,67; Verdi 100
    // on 120: -16,66; Bianchi 80 (A3 without cost) + 30 - 5 + the receipt
    // 40 on 50: -19,99; Neri 10000 on 8000 (the consigned frame without
    // cost): 20; Gialli 100 on 73,77: 26,23; the retail sale less its
    // return, 50 of goods whose cost nets to 0: 100. Shares of 15515.
    f.CB_DOC->setCurrentIndex(0);
    f.CB_COSTO->setCurrentIndex(3);
    Ambiente_liste::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(
        Ambiente_liste::Testo(Ambiente_liste::Righe(f, {"IMPFAT1", "MARGINE1", "SENCOS1", "PESOFT"})),
        Ambiente_liste::Testo(QStringList({"NERI 4/1: 15.000,00 20% 1 96,681%", "BIANCHI 3/1: 145,00 -19,99% 1 0,935%",
                                           "ROSSI 1/1: 120,00 16,67%  0,773%", "GIALLI 5/1: 100,00 26,23%  0,645%",
                                           "VERDI 2/1: 100,00 -16,66%  0,645%", "*** 0/0: 50,00 100%  0,322%"})));
    EXPECT_EQ(Ambiente_liste::Piede(f, "IMPFAT1"), QStringLiteral("15.515,00"));
    // The seven value columns are 90 wide.
    QStringList larghe;
    for (const ui::GridColumn &c : f.Lista()->griglia->gridModel()->columns())
        if (!c.field.startsWith(u"GR"))
            larghe << c.field + QLatin1Char('=') + QString::number(c.width);
    EXPECT_EQ(larghe, (QStringList{"IMPFAT1=90", "MARGINE1=90", "SENCOS1=90", "PESOFC=90", "PESOFB=90", "PESOFA=90",
                                   "PESOFT=90"}));
    // 10410 on 8343,77: 19,85; the level shares hidden with one level.
    EXPECT_EQ(f.Totale_fatturato, 15515);
    EXPECT_EQ(f.Totale_senza_costo, 2);
    EXPECT_DOUBLE_EQ(f.Margine_totale, 19.85);
    ui::GridModel &m = *f.Lista()->griglia->gridModel();
    EXPECT_FALSE(f.Lista()->griglia->columnVisible(m.columnIndex(QStringLiteral("PESOFA"))));
    EXPECT_TRUE(f.Lista()->griglia->columnVisible(m.columnIndex(QStringLiteral("MARGINE1"))));

    // The print: title, levels, period, rows and totals.
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1);
    const QString pdf = a.stampe.testi.last();
    for (const char *t : {"Clienti - Statistica % Peso su Fatturato", "per Cliente dati completi",
                          "Periodo dal 01.01.2025 al 31.12.2025", "Costo del fatturato : Ultimo", "Sel.Doc. : Tutti",
                          "NERI", "15.000,00", "96,681", "TOTALI", "15.515,00"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();

    // The workbook: the name upper-cased with the contact block beside it,
    // the margin, the share of the total, the mark; the totals row.
    const QStringList c = Esporta_peso(a, f, QStringLiteral("Peso.xlsx"));
    ASSERT_GE(c.size(), 9);
    EXPECT_EQ(c[0], QStringLiteral("Pagina 1"));
    EXPECT_EQ(c[1], QStringLiteral("hidden:C,D,E,H,I,J"));
    EXPECT_TRUE(c[2].startsWith(QStringLiteral("CLIENTI - Statistica % Peso su Fatturato al "))) << c[2].toStdString();
    const QString tutto = c.join(u'\n');
    EXPECT_TRUE(tutto.contains(QStringLiteral("Cliente|Fatturato|Margine|Totale"))) << tutto.toStdString();
    EXPECT_TRUE(
        tutto.contains(QStringLiteral("NERI|via roma 1\n20100 milano mi\nTel. 02 123|15000|20|0|0|0|96.6806|*")))
        << tutto.toStdString();
    EXPECT_TRUE(tutto.contains(QStringLiteral("***|50|100|0|0|0|0.3223"))) << tutto.toStdString();
    EXPECT_TRUE(tutto.contains(QStringLiteral("Totali  |15515|19.85|*"))) << tutto.toStdString();
    Ambiente_liste::F4(f);
    EXPECT_EQ(f.CB_COSTO->currentIndex(), 0);

    // By margin: the retail row first, Bianchi's loss last.
    f.CB_DOC->setCurrentIndex(0);
    f.CB_COSTO->setCurrentIndex(3);
    f.CB_ORDINA->setCurrentIndex(1);
    Ambiente_liste::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(Ambiente_liste::Testo(Ambiente_liste::Righe(f, {"MARGINE1"})),
              Ambiente_liste::Testo(QStringList({"*** 0/0: 100%", "GIALLI 5/1: 26,23%", "NERI 4/1: 20%",
                                                 "ROSSI 1/1: 16,67%", "VERDI 2/1: -16,66%", "BIANCHI 3/1: -19,99%"})));
}

TEST(PesoClienti, StatusGroupsWithTheCustomerLevel)
{
    Ambiente_liste a;
    a.documenti();
    TFM_SSCLIFATPESO f(nullptr);
    f.show();
    pump();
    // Status, then the customer with his data. B2: Neri, Bianchi, Gialli
    // (15245, on cost 8123,77 of 10140: 19,88); A1: Rossi and Verdi (220 on
    // 220: 0); the customers without status code: the retail row (50).
    Per_status_e_cliente(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    const QStringList righe = Ambiente_liste::Righe(f, kColonnePeso);
    const QString tutte = righe.join(u'\n');
    // The rows of each group in decreasing turnover, the groups too; the
    // shares of the group and of the total.
    for (const char *r : {"NERI 4/1: 15.000,00 20% 1 98,393% 96,681%", "BIANCHI 3/1: 145,00 -19,99% 1 0,951% 0,935%",
                          "GIALLI 5/1: 100,00 26,23%  0,656% 0,645%", "ROSSI 1/1: 120,00 16,67%  54,545% 0,773%",
                          "VERDI 2/1: 100,00 -16,66%  45,455% 0,645%", "*** 0/0: 50,00 100%  100% 0,322%"})
        EXPECT_TRUE(tutte.contains(QString::fromLatin1(r))) << r << "\n" << tutte.toStdString();
    // The grid's groups stand by their value, the rows inside in the result's order.
    EXPECT_LT(tutte.indexOf(QStringLiteral("NERI")), tutte.indexOf(QStringLiteral("BIANCHI")));
    EXPECT_LT(tutte.indexOf(QStringLiteral("BIANCHI")), tutte.indexOf(QStringLiteral("GIALLI")));
    EXPECT_LT(tutte.indexOf(QStringLiteral("ROSSI")), tutte.indexOf(QStringLiteral("VERDI")));
    ui::GridModel &m = *f.Lista()->griglia->gridModel();
    EXPECT_TRUE(f.Lista()->griglia->columnVisible(m.columnIndex(QStringLiteral("PESOFA"))));
    EXPECT_EQ(m.headerData(m.columnIndex(QStringLiteral("PESOFA")), Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Status"));
    // The print: each status heading with its turnover, margin and share of
    // the total (15245 of 15515, 220 of 15515).
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1);
    const QString pdf = a.stampe.testi.last();
    for (const char *t : {"Status : B2", "15.245,00", "19,88", "98,26", "Status : A1", "220,00", "1,418", "TOTALI"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
    // Two levels: no share on the second and third level.
    EXPECT_TRUE(pdf.contains(QRegularExpression(QStringLiteral("-19,99\\s+0,951\\s+0,935")))) << pdf.toStdString();

    // The workbook: the status group row with its totals, margin and share
    // of the total, the customer's name in column 2 and his contacts in 3.
    // The grid comes back whole, on its first row, with the focus.
    ui::DataGrid *griglia = f.Lista()->griglia;
    griglia->collapseAll();
    const QStringList c = Esporta_peso(a, f, QStringLiteral("PesoStatus.xlsx"));
    EXPECT_TRUE(griglia->isExpanded(griglia->model()->index(0, 0)));
    EXPECT_EQ(griglia->currentIndex().row(), 0);
    EXPECT_TRUE(griglia->hasFocus());
    ASSERT_GE(c.size(), 9);
    EXPECT_EQ(c[1], QStringLiteral("hidden:D,E,H,I")) << c.join(u'\n').toStdString();
    const QString tutto = c.join(u'\n');
    EXPECT_TRUE(tutto.contains(QStringLiteral("Status|Cliente|Fatturato|Margine|Status|Totale")))
        << tutto.toStdString();
    EXPECT_TRUE(tutto.contains(QStringLiteral("B2 / ***|15245|19.88|0|0|0|98.2597|*"))) << tutto.toStdString();
    EXPECT_LT(tutto.indexOf(QStringLiteral("B2 / ***|")), tutto.indexOf(QStringLiteral("A1 / ***|")));
    EXPECT_LT(tutto.indexOf(QStringLiteral("A1 / ***|")), tutto.indexOf(QStringLiteral("*** / ***|")));
    EXPECT_TRUE(tutto.contains(QStringLiteral("A1 / ***|220|0|0|0|0|1.418"))) << tutto.toStdString();
    EXPECT_TRUE(
        tutto.contains(QStringLiteral("NERI|via roma 1\n20100 milano mi\nTel. 02 123|15000|20|0|0|98.3929|96.6806|*")))
        << tutto.toStdString();

    // By margin: the groups by their margin (100, 19,88, 0), inside by the
    // rows' margins.
    Ambiente_liste::F4(f);
    Per_status_e_cliente(f, true);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    const QString ordine = Ambiente_liste::Righe(f, {"MARGINE1"}).join(u'\n');
    EXPECT_LT(ordine.indexOf(QStringLiteral("GIALLI")), ordine.indexOf(QStringLiteral("NERI"))) << ordine.toStdString();
    EXPECT_LT(ordine.indexOf(QStringLiteral("NERI")), ordine.indexOf(QStringLiteral("BIANCHI")));
    // The workbook follows the result: the groups by margin too.
    const QString margini = Esporta_peso(a, f, QStringLiteral("PesoMargine.xlsx")).join(u'\n');
    QStringList gruppi{QStringLiteral("*** / ***|"), QStringLiteral("B2 / ***|"), QStringLiteral("GIALLI"),
                       QStringLiteral("NERI"),       QStringLiteral("BIANCHI"),   QStringLiteral("A1 / ***|"),
                       QStringLiteral("ROSSI"),      QStringLiteral("VERDI")};
    for (qsizetype i = 1; i < gruppi.size(); ++i)
        EXPECT_LT(margini.indexOf(gruppi[i - 1]), margini.indexOf(gruppi[i])) << margini.toStdString();
}

TEST(PesoClienti, FourLevels)
{
    Ambiente_liste a;
    a.documenti();
    TFM_SSCLIFATPESO f(nullptr);
    f.show();
    pump();
    // Status, province, the invoice's series and the customer: B2 / MI / FA
    // holds Bianchi 105, Neri 15000 and Gialli 100 (15205) of 15425.
    f.CB_RAG[0]->setCurrentIndex(7);  // Status
    f.CB_RAG[1]->setCurrentIndex(6);  // Provincia
    f.CB_RAG[2]->setCurrentIndex(13); // Sigla Documento
    f.CB_RAG[3]->setCurrentIndex(1);  // Cliente dati completi
    Ambiente_liste::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    const QStringList righe = Ambiente_liste::Righe(f, {"IMPFAT1", "PESOFC", "PESOFB", "PESOFA", "PESOFT"});
    EXPECT_TRUE(righe.contains(QStringLiteral("      NERI 4/1: 15.000,00 98,652% 98,652% 98,652% 97,245%")))
        << Ambiente_liste::Testo(righe);
    // Every group's name is shown whole, three deep too.
    ui::DataGrid *g = f.Lista()->griglia;
    const auto *gruppi = dynamic_cast<const ui::GroupModel *>(g->gridModel());
    ASSERT_NE(gruppi, nullptr);
    QFont grassetto = g->font();
    grassetto.setBold(true);
    int visti = 0;
    const std::function<void(const QModelIndex &)> nomi = [&](const QModelIndex &padre) {
        for (int r = 0; r < gruppi->rowCount(padre); ++r) {
            const QModelIndex i = gruppi->index(r, 0, padre);
            if (!gruppi->isGroup(i))
                continue;
            ++visti;
            const QString nome = gruppi->groupText(i);
            EXPECT_EQ(QFontMetrics(grassetto).elidedText(nome, Qt::ElideRight, g->groupTextRect(i).width()), nome);
            nomi(i);
        }
    };
    nomi({});
    EXPECT_EQ(visti, 6);

    ui::GridModel &m = *f.Lista()->griglia->gridModel();
    EXPECT_EQ(m.headerData(m.columnIndex(QStringLiteral("PESOFC")), Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Sigla Documento"));

    // The workbook: the four levels in columns 1-4, the contacts in 5; the
    // series' group row with its shares in the province, the status and the
    // total; no cost: margin and mark hidden.
    const QStringList c = Esporta_peso(a, f, QStringLiteral("Peso4.xlsx"));
    ASSERT_GE(c.size(), 9);
    EXPECT_EQ(c[1], QStringLiteral("hidden:G,L"));
    const QString tutto = c.join(u'\n');
    EXPECT_TRUE(tutto.contains(QStringLiteral("Status|Provincia|Sigla Documento|Cliente|Fatturato|Margine|Sigla "
                                              "Documento|Provincia|Status|Totale")))
        << tutto.toStdString();
    EXPECT_TRUE(tutto.contains(QStringLiteral("\nFA|15205|0|0|100|100|98.5737\n"))) << tutto.toStdString();
    EXPECT_TRUE(tutto.contains(QStringLiteral("NERI|via roma 1\n20100 milano mi\nTel. 02 123|15000|0|98.6518|98.6518|"
                                              "98.6518|97.2447")))
        << tutto.toStdString();
}

TEST(PesoClienti, EveryCustomerAndTheCharges)
{
    Ambiente_liste a;
    a.documenti();
    TFM_SSCLIFATPESO f(nullptr);
    f.show();
    pump();
    // February and March invoices, "Tutti": Rossi and Verdi share 220, the
    // other customers stand with nothing.
    enterField(f.ME_DATAINI, QStringLiteral("01.02.2025"));
    enterField(f.ME_DATAFIN, QStringLiteral("31.03.2025"));
    f.CB_TIPOLISTA->setCurrentIndex(1);
    Ambiente_liste::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(Ambiente_liste::Testo(Ambiente_liste::Righe(f, {"IMPFAT1", "PESOFT"})),
              Ambiente_liste::Testo(QStringList({"ROSSI 1/1: 120,00 54,545%", "VERDI 2/1: 100,00 45,455%",
                                                 "BIANCHI 3/1:", "GIALLI 5/1:", "NERI 4/1:"})));
    Ambiente_liste::F4(f);

    // "su Merce + Spese/Altro": Bianchi's charge ".4" and transport (code
    // type 1) at their amounts, 105 + 10 + 15; of 15450 invoiced.
    f.CB_MERCE->setCurrentIndex(1);
    Ambiente_liste::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_TRUE(Ambiente_liste::Righe(f, {"IMPFAT1", "PESOFT"}).contains(QStringLiteral("BIANCHI 3/1: 130,00 0,841%")))
        << Ambiente_liste::Testo(Ambiente_liste::Righe(f, {"IMPFAT1", "PESOFT"}));
    EXPECT_EQ(Ambiente_liste::Piede(f, "IMPFAT1"), QStringLiteral("15.450,00"));
}

TEST(PesoClienti, ChecksPasswordAndSetting)
{
    Ambiente_liste a;
    a.documenti();
    Sessione_corrente().Amministratore = false;
    {
        Tabella tab_mag;
        apriTabella(tab_mag, QStringLiteral("TAB_MAG"));
        tab_mag.GoTop();
        modifica(tab_mag, tab_mag.RecNo(), {{"ATINPTOT", "s"}, {"SCORPORO", "s"}});
        tab_mag.Unlock(0);
    }
    TFM_SSCLIFATPESO f(nullptr);
    f.show();
    pump();
    // "s" counts for the prices with VAT, not for the costs' right.
    EXPECT_TRUE(f.Prezzi_ivati);
    EXPECT_FALSE(f.Costi_per_tutti);
    struct Caso
    {
        int rag1, rag2, rag3;
        QString messaggio;
    } casi[] = {
        {0, 8, 0, Messaggio_cliente_incongruente()},
        {7, 8, 0, Messaggio_livelli_uguali()},
        {7, 0, 10, Messaggio_livelli_non_consecutivi()},
    };
    for (const Caso &c : casi) {
        f.CB_RAG[0]->setCurrentIndex(c.rag1);
        f.CB_RAG[1]->setCurrentIndex(c.rag2);
        f.CB_RAG[2]->setCurrentIndex(c.rag3);
        Ambiente_liste::F10(f);
        EXPECT_FALSE(f.Risultato()) << c.rag1;
        EXPECT_EQ(a.ultimo().toStdString(), c.messaggio.toStdString()) << c.rag1;
    }
    f.CB_RAG[1]->setCurrentIndex(0);
    f.CB_RAG[2]->setCurrentIndex(0);
    f.ME_DATAINI->clear();
    Ambiente_liste::F10(f);
    EXPECT_EQ(a.ultimo().toStdString(), "ATTENZIONE !\n\nSelezionare la data iniziale.");
    enterField(f.ME_DATAINI, QStringLiteral("01.01.2025"));

    // A margin asked without rights: the password with this list's text,
    // refused, nothing run.
    f.CB_COSTO->setCurrentIndex(1);
    QString richiesta;
    driveModal({[&richiesta](QWidget *m) {
        for (QLabel *l : m->findChildren<QLabel *>())
            richiesta += l->text();
        press(m, Qt::Key_Escape);
    }});
    Ambiente_liste::F10(f);
    EXPECT_FALSE(f.Risultato());
    EXPECT_TRUE(richiesta.contains(QStringLiteral("Per effettuare la lista con la specifica della % di Margine")))
        << richiesta.toStdString();

    // Nothing in the period: the message and the page cleared.
    f.CB_COSTO->setCurrentIndex(0);
    enterField(f.ME_DATAINI, QStringLiteral("01.01.2026"));
    enterField(f.ME_DATAFIN, QStringLiteral("31.01.2026"));
    Ambiente_liste::F10(f);
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.ultimo().toStdString(), "ATTENZIONE ! Dati inesistenti con le selezioni impostate");
    EXPECT_EQ(f.ME_DATAINI->date(), QDate(2025, 1, 1));
}

TEST(PesoClienti, MarginOnCostRule)
{
    // A loss on the cost, a gain on the turnover, either total 0 gives 0;
    // the SQL text truncated after adding 0.0049, its twin rounded.
    struct Caso
    {
        double n, c, margine;
    } casi[] = {{120, 100, 16.67}, {100, 120, -16.67}, {50, 0, 0}, {0, 50, 0}, {100, 100, 0}, {0, 0, 0}, {-10, 0, 0}};
    for (const Caso &c : casi)
        EXPECT_DOUBLE_EQ(Margine_totale_quote(c.n, c.c), c.margine) << c.n << " " << c.c;
    EXPECT_EQ(Margine_quote_sql(QStringLiteral("N"), QStringLiteral("C")),
              QStringLiteral("Truncate(IIF((N<C) AND (C<>0),-(100-(N/C*100)),IIF((N>C) AND (N<>0),(100-(C/N*100)),0))"
                             "+0.0049,2)"));
}

TEST(PesoClienti, GrandTotalsGoRoundedToCentsIntoTheRows)
{
    // 10 sold on a last cost of 3,334: the row's margin 66,66 on the cost
    // as it is, the grand total's in the rows (TM) 66,70 on the cost
    // rounded to 3,33; the form's own margin on the totals as summed, 66,66.
    Ambiente_liste a;
    {
        Tabella articoli;
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        aggiungi(articoli, {{"CODICE", "A4"}, {"COSTO_ULT", 3.334}});
    }
    Ambiente_liste::fattura(a.a25, 1, {2025, 3, 5}, FAT, 1, 0, {{"A", "A4", "", 1, 10, 10}});
    Peso_letto f(nullptr);
    f.show();
    pump();
    f.CB_COSTO->setCurrentIndex(3);
    Ambiente_liste::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    SqlRowSet &r = f.Righe_esecuzione();
    ASSERT_TRUE(r.first());
    EXPECT_DOUBLE_EQ(r.getDouble("MARGINE1"), 66.66);
    EXPECT_DOUBLE_EQ(r.getDouble("TC"), 3.33);
    EXPECT_DOUBLE_EQ(r.getDouble("TN"), 10);
    EXPECT_DOUBLE_EQ(r.getDouble("TM"), 66.7);
    EXPECT_DOUBLE_EQ(f.Totale_fatturato, 10);
    EXPECT_DOUBLE_EQ(f.Margine_totale, 66.66);
}

TEST(PesoClienti, AgentKeepsHisInvoicesAndStillTellsAMissingReceiptTable)
{
    // Every source, agent 7 (Rossi's invoice), no receipt lines table in
    // the area: the missing table told with the folder found (none), the
    // retail sale left out with the receipts, Rossi alone.
    Ambiente_liste a;
    a.documenti();
    ASSERT_TRUE(QFile::remove(QDir(a.a25).filePath(QStringLiteral("RICMOV.DBF"))));
    TFM_SSCLIFATPESO f(nullptr);
    f.show();
    pump();
    f.CB_DOC->setCurrentIndex(0);
    enterField(f.findChild<QLineEdit *>(QStringLiteral("AE_COD_AGE")), QStringLiteral("7"));
    Ambiente_liste::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_TRUE(a.servizi.prompts.texts().contains(QStringLiteral(
        "ATTENZIONE !\n\nIl file Ricevute è inesistente in area \"  \"\n\nI dati delle Ricevute Fiscali non "
        "verranno considerati.")))
        << a.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(Ambiente_liste::Testo(Ambiente_liste::Righe(f, {"IMPFAT1", "PESOFT"})),
              Ambiente_liste::Testo(QStringList({"ROSSI 1/1: 120,00 100%"})));
}

namespace {
// The look of a sheet's cells by address ("B8"): border, fill, size,
// bold, number format; its merged ranges under "merge".
std::map<QString, QString> Stili_peso(const QString &file, const QString &foglio)
{
    return Ambiente_liste::Coppie_python(
        QStringLiteral("import openpyxl,sys\n"
                       "s=openpyxl.load_workbook(sys.argv[1])[sys.argv[2]]\n"
                       "for r in s.iter_rows(min_row=1,max_row=30,max_col=12):\n"
                       " for c in r:\n"
                       "  f=c.fill.fgColor.rgb if c.fill.fill_type else '-'\n"
                       "  print('%s\\tb=%s f=%s s=%g B=%d n=%s'%(c.coordinate,c.border.left.style,f,"
                       "c.font.sz or 0,1 if c.font.b else 0,c.number_format))\n"
                       "print('merge\\t'+' '.join(sorted(str(m) for m in s.merged_cells.ranges)))\n"),
        {file, foglio});
}
} // namespace

TEST(PesoClienti, WorkbookFramesFillsAndFormatsKeepToTheLayout)
{
    // Status, then the customer: level 1 in A, the name in B, the contacts
    // in C, the shares in use J and K. Rows: the group B2 at 6, spacer,
    // Neri, Bianchi, Gialli 8-10, spacer, A1 at 12, spacer, Rossi and
    // Verdi 14-15, spacer, the retail group at 17, spacer, its row 19,
    // spacer, an empty row, the totals at 22.
    Ambiente_liste a;
    a.documenti();
    Peso_letto f(nullptr);
    f.show();
    pump();
    Per_status_e_cliente(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    const QString file = QDir(a.cartella.path()).filePath(QStringLiteral("Stili.xlsx"));
    ASSERT_EQ(Scrivi_cartella_statistica(f.Piano_cartella(), f.Righe_esecuzione(), file, nullptr),
              Esito_cartella::Salvata);
    std::map<QString, QString> c = Stili_peso(file, QStringLiteral("Pagina 1"));
    auto ha = [&c](const char *cella, const char *parte) {
        const QString v = c[QLatin1String(cella)];
        return v.contains(QLatin1String(parte)) ? testing::AssertionSuccess()
                                                : testing::AssertionFailure() << cella << ": " << v.toStdString();
    };
    const std::string merge = c[QStringLiteral("merge")].toStdString();
    EXPECT_NE(merge.find("A1:K1"), std::string::npos) << merge;
    EXPECT_EQ(merge.find("A1:L1"), std::string::npos) << merge;
    // Row 2: boxes up to K, the captions over the margin and the shares small.
    EXPECT_TRUE(ha("L2", "b=None"));
    EXPECT_TRUE(ha("J2", "b=thin"));
    EXPECT_TRUE(ha("A2", "s=10"));
    EXPECT_TRUE(ha("G2", "s=8"));
    EXPECT_TRUE(ha("J2", "s=8"));
    // Row 4, the group rows: frame and fill on A-G and J-K only.
    for (const char *r : {"4", "6", "12"}) {
        for (const char *col : {"A", "G", "J", "K"})
            EXPECT_TRUE(ha((std::string(col) + r).c_str(), "b=thin")) << r;
        for (const char *col : {"H", "L"}) {
            EXPECT_TRUE(ha((std::string(col) + r).c_str(), "b=None")) << r;
            EXPECT_TRUE(ha((std::string(col) + r).c_str(), "f=-")) << r;
        }
        EXPECT_FALSE(ha((std::string("A") + r).c_str(), "f=-")) << r;
    }
    EXPECT_TRUE(ha("L6", "B=1"));
    // A detail block: from the customer's column to G, and J-K.
    for (const char *cella : {"B8", "G8", "J8", "K10"})
        EXPECT_TRUE(ha(cella, "b=thin"));
    for (const char *cella : {"A8", "H8", "L8"})
        EXPECT_TRUE(ha(cella, "b=None"));
    // The totals row: turnover and margin framed, filled and bold; the
    // mark plain.
    for (const char *cella : {"F22", "G22"}) {
        EXPECT_TRUE(ha(cella, "b=thin"));
        EXPECT_TRUE(ha(cella, "B=1"));
        EXPECT_FALSE(ha(cella, "f=-"));
    }
    for (const char *cella : {"K22", "L22"}) {
        EXPECT_TRUE(ha(cella, "b=None"));
        EXPECT_TRUE(ha(cella, "f=-"));
        EXPECT_TRUE(ha(cella, "B=0"));
    }

    // A sheet finished full gives the shares two decimals, the last sheet
    // three: Rossi at row 14 fills the first, Verdi opens the second.
    Piano_statistica p = f.Piano_cartella();
    p.righe_pagina = 11;
    ASSERT_EQ(Scrivi_cartella_statistica(p, f.Righe_esecuzione(), file, nullptr), Esito_cartella::Salvata);
    c = Stili_peso(file, QStringLiteral("Pagina 1"));
    EXPECT_TRUE(ha("K8", "n=#,##0.00;"));
    EXPECT_TRUE(ha("F8", "n=#,##0.00;"));
    c = Stili_peso(file, QStringLiteral("Pagina 2"));
    EXPECT_TRUE(ha("K6", "n=#,##0.000;"));
}

TEST(PesoClienti, ShippedTemplateIsTheBuiltInLayout)
{
    Ambiente_liste a;
    TFM_SSCLIFATPESO f(nullptr);
    const QString nome = QStringLiteral("Clienti - Statistica Peso su Fatturato.rtm");
    const QByteArray interno = Layout_statistica(nome);
    ASSERT_FALSE(interno.isEmpty());
    const QString differenza = Differenza_modello_scritta(nome, interno);
    EXPECT_TRUE(differenza.isEmpty()) << differenza.toStdString();
}

// The built-in layout on A4 portrait at its own places: the level text,
// the turnover, the red mark, the margin and the four shares.
TEST(PesoClienti, BuiltInLayoutIsPortraitAtItsPlaces)
{
    Ambiente_liste a;
    TFM_SSCLIFATPESO f(nullptr);
    report::ReportTemplate t;
    ASSERT_TRUE(
        report::fromXml(Layout_statistica(QStringLiteral("Clienti - Statistica Peso su Fatturato.rtm")), t, nullptr));
    EXPECT_FALSE(t.landscape);
    std::map<QString, const report::Element *> e;
    t.forEachElement([&e](report::Element &x) { e[x.name] = &x; });
    const std::pair<const char *, double> posti[] = {
        {"LBS_DESCRIZIONE", 3.7}, {"LBS_FASCIA1", 93.4}, {"LBS_FASCIA2", 118.5}, {"LBS_FASCIA3", 134.1},
        {"LIVELLOC", 4.8},        {"DB_IMPFAT1", 94.2},  {"DB_SEGNOCOS", 119.1}, {"DB_MARGINE1", 122.2},
        {"DB_PESOFC", 134.9},     {"DB_PESOFB", 151.3},  {"DB_PESOFA", 167.7},   {"DB_PESOFT", 184.2}};
    for (const auto &[nome, x] : posti) {
        ASSERT_TRUE(e.count(QString::fromLatin1(nome))) << nome;
        EXPECT_DOUBLE_EQ(e[QString::fromLatin1(nome)]->x, x) << nome;
    }
    EXPECT_DOUBLE_EQ(e[QStringLiteral("LIVELLOC")]->w, 86.5);
    EXPECT_EQ(e[QStringLiteral("LBS_FASCIA1")]->text, QStringLiteral("TOTALE"));
    EXPECT_EQ(e[QStringLiteral("LBS_FASCIA2")]->text, QStringLiteral("% di"));
    EXPECT_EQ(e[QStringLiteral("LBS_FASCIA3")]->text, QStringLiteral("% Peso Fatturato sul livello"));
    EXPECT_EQ(e[QStringLiteral("LBS_IMPFAT1")]->text, QStringLiteral("Fatturato"));
    EXPECT_EQ(e[QStringLiteral("LBS_MARGINE1")]->text, QStringLiteral("marg."));
    const report::Element &segno = *e[QStringLiteral("DB_SEGNOCOS")];
    EXPECT_EQ(segno.colour, QStringLiteral("#ff0000"));
    EXPECT_TRUE(segno.font.bold);
    EXPECT_EQ(segno.align, report::Align::Center);
    // The groups' own figures on their headings, the grand ones at the
    // end; no group footers.
    const std::pair<const char *, const char *> valori[] = {
        {"DBG1_IMPFAT1", "AF"}, {"DBG2_MARGINE1", "BM"}, {"DBT_IMPFAT1", "TF"}, {"DBT_MARGINE1", "TM"}};
    for (const auto &[nome, campo] : valori) {
        ASSERT_TRUE(e.count(QString::fromLatin1(nome))) << nome;
        EXPECT_EQ(e[QString::fromLatin1(nome)]->field, QString::fromLatin1(campo)) << nome;
    }
    const std::pair<const char *, const char *> quote[] = {{"DBG1_PESOFT", "PP_STAMPA.AF / PP_STAMPA.TF"},
                                                           {"DBG2_PESOFA", "PP_STAMPA.BF / PP_STAMPA.AF"},
                                                           {"DBG3_PESOFB", "PP_STAMPA.CF / PP_STAMPA.BF"},
                                                           {"DBG3_SEGNOCOS", "PP_STAMPA.CW > 0"},
                                                           {"DBT_SEGNOCOS", "PP_STAMPA.TW > 0"}};
    for (const auto &[nome, espressione] : quote) {
        ASSERT_TRUE(e.count(QString::fromLatin1(nome))) << nome;
        EXPECT_TRUE(e[QString::fromLatin1(nome)]->expression.contains(QString::fromLatin1(espressione))) << nome;
    }
    EXPECT_FALSE(e.count(QStringLiteral("DBG1_PESOFA")));
    // The level shares shown by the levels in use (the pipeline's tag).
    EXPECT_EQ(e[QStringLiteral("DB_PESOFA")]->visibleRule, QStringLiteral("PP_STAMPA.TAG > 1"));
    EXPECT_EQ(e[QStringLiteral("DB_PESOFC")]->visibleRule, QStringLiteral("PP_STAMPA.TAG > 3"));
    EXPECT_TRUE(e[QStringLiteral("DB_PESOFT")]->visibleRule.isEmpty());
    EXPECT_EQ(e[QStringLiteral("DBT_SEGNOCOS")]->colour, QStringLiteral("#ff0000"));
    EXPECT_TRUE(std::none_of(t.bands.begin(), t.bands.end(),
                             [](const report::Band &b) { return b.kind == report::BandKind::GroupFooter; }));
    // The other column lists keep their landscape page.
    report::ReportTemplate altra;
    ASSERT_TRUE(report::fromXml(Layout_colonne({}), altra, nullptr));
    EXPECT_TRUE(altra.landscape);
}

// A zone, region or agent code 0 is sought like any other: no record has
// it, so its list opens; status and category have lists of their own.
TEST(PesoClienti, ZeroCodesOpenTheirListsAndStatusCategoryListsOfTheirOwn)
{
    Ambiente_liste a;
    TFM_SSCLIFATPESO f(nullptr);
    f.show();
    pump();
    QStringList titoli;
    const Ganci_liste salvati = Ganci_lib().liste;
    Ganci_lib().liste.lista = [&titoli](Tabella &, const Parametri_lista &p) {
        titoli << p.titolo;
        return 0;
    };
    for (const char *nome : {"AE_COD_ZON", "AE_COD_REG", "AE_COD_AGE"})
        enterField(f.findChild<QLineEdit *>(QLatin1String(nome)), QStringLiteral("0"));
    for (const char *nome : {"BTR_STATUS", "BTR_CATEGORIA"}) {
        f.findChild<QAbstractButton *>(QLatin1String(nome))->click();
        pump();
    }
    Ganci_lib().liste = salvati;
    EXPECT_EQ(titoli, (QStringList{QStringLiteral("Zone"), QStringLiteral("Regioni"), QStringLiteral("Agenti"),
                                   QStringLiteral("Status"), QStringLiteral("Categoria")}));
    // Left without a choice: the codes emptied.
    for (const char *nome : {"AE_COD_ZON", "AE_COD_REG", "AE_COD_AGE"})
        EXPECT_TRUE(f.findChild<QLineEdit *>(QLatin1String(nome))->text().isEmpty()) << nome;
}

// The toolbar and post-code captions of this form.
TEST(PesoClienti, ToolbarAndPostCodeCaptions)
{
    Ambiente_liste a;
    TFM_SSCLIFATPESO f(nullptr);
    EXPECT_EQ(f.TB_PULIZIA->text(), QStringLiteral(" F4 - Pulizia video"));
    EXPECT_EQ(f.TB_PULIZIA->toolTip(), QStringLiteral("F4 - Pulizia video"));
    QStringList cap;
    for (QLabel *l : f.findChildren<QLabel *>())
        if (l->text().contains(QStringLiteral("C.a.p.")))
            cap << l->text();
    EXPECT_EQ(cap, (QStringList{QStringLiteral("Da C.a.p."), QStringLiteral("a C.a.p.")}));
}
