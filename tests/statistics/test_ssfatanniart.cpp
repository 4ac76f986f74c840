// Article and customer-article turnover by years over two year areas, from
// the document lines: invoice and credit-note lines (a free-code ".2" line,
// a descriptive ".3" line, a gift line of amount 0, a charge line), the
// stock movement an invoice generated (not counted again), retail sales and
// a return, a receipt line, a cancelled one and one without header; per
// article and year against figures worked by hand, the sums equal to the
// invoice headers' totals; the quantity rule, the group filter on a code
// range with a lower-case code, the level checks; the customer-article
// grid with its order, carry-up, agent and recipient; the prints read back
// from their PDF and the workbooks with openpyxl.

#include "statistics/fatturati/u_ssfatanniart.h"
#include "statistics/fatturati/u_ssfatannicliart.h"

#include "selezioni/lista_selezione.h"
#include "statistics/comune/filtri_articoli_statistica.h"

#include "area_statistica.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/statistiche/fatturati/fatturati_articoli.h"
#include "lib/statistiche/piattaforma/cartella_statistica.h"
#include "lib/statistiche/piattaforma/livelli_statistica.h"
#include "platform/report/report.h"
#include "platform/report/report_model.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/scripted_services.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>

using namespace vorn;
using namespace vorn::test;

namespace {

enum : int { FAT = 1, NOTA, BANCO, RESO, RIC };

std::string righe(const QStringList &l)
{
    return l.join(u'\n').toStdString();
}

// The item of a level kind in box n (0 .. 3) of a form's list.
int voce(const Voci_livelli &v, int casella, Livello l)
{
    return Codice_voce_livello(v, l) - (casella == 0 ? 1 : 0);
}

struct Ambiente_righe : Area_statistica
{
    struct Riga
    {
        const char *tipo, *articolo, *descrizione;
        double qta, importo;
    };
    // An invoice header with its lines; the header's TNET is the sum of its
    // article and free-code lines.
    static void fattura(const QString &c, int numero, QDate d, int causale, int mmcc, std::initializer_list<Riga> righe,
                        int agente = 0, const char *destinatario = "")
    {
        Tabella t(QStringLiteral("FATTURE")), m(QStringLiteral("FATMOV"));
        apri(t, c);
        apri(m, c);
        double totale = 0;
        for (const Riga &r : righe) {
            aggiungi(m, {{"NUMERO", numero},
                         {"DATA", d},
                         {"CODCAUSA", causale},
                         {"MMCC", mmcc},
                         {"SSSS", 1},
                         {"TIPO", r.tipo},
                         {"ARTICOLO", r.articolo},
                         {"DESC", r.descrizione},
                         {"QTA", r.qta},
                         {"IMPXFAT", r.importo}});
            if (QLatin1String(r.tipo) == QLatin1String("A") || QLatin1String(r.articolo) == QLatin1String(".2"))
                totale += r.importo;
        }
        aggiungi(t, {{"NUMERO", numero},
                     {"DATA", d},
                     {"CODCAUSA", causale},
                     {"MMCC", mmcc},
                     {"SSSS", 1},
                     {"SIGLA", "fa"},
                     {"CODAGE", agente},
                     {"DESTINATAR", destinatario},
                     {"CONS_INDIR", *destinatario ? "Via Po 1" : ""},
                     {"CONS_LOCAL", *destinatario ? "Torino" : ""},
                     {"TNET", totale}});
    }
    static void movimento(const QString &c, QDate d, int causale, const char *tipomov, const char *articolo, double qta,
                          double importo)
    {
        Tabella m(QStringLiteral("MOVDET"));
        apri(m, c);
        aggiungi(m, {{"DATA_REG", d},
                     {"CAUSALE", causale},
                     {"TIPOMOV", tipomov},
                     {"TIPO", "A"},
                     {"ARTICOLO", articolo},
                     {"QTA", qta},
                     {"IMPORTONET", importo}});
    }
    static void ricevuta(const QString &c, int numero, int stato, const char *articolo, double qta, double importo,
                         bool testata = true)
    {
        Tabella t(QStringLiteral("RICEVUTE")), m(QStringLiteral("RICMOV"));
        apri(t, c);
        apri(m, c);
        const QDate d(2025, 7, 10);
        if (testata)
            aggiungi(t, {{"NUMERO", numero}, {"DATA", d}, {"CODCAUSA", RIC}, {"STATO", stato}});
        aggiungi(m, {{"NUMERO", numero},
                     {"DATA", d},
                     {"CODCAUSA", RIC},
                     {"TIPO", "A"},
                     {"ARTICOLO", articolo},
                     {"QTA", qta},
                     {"IMPXFAT", importo}});
    }

    Ambiente_righe()
    {
        Sessione_corrente().Anno_lavoro = 2025;
        Sessione_corrente().Area_modelli = cartella.path();
        Sessione_corrente().Cartella_programma = cartella.path();
        a24 = AreaDiLavoro::q(area.anni.at(0));
        a25 = AreaDiLavoro::q(area.anni.at(1));
        Tabella clienti, articoli, gruppi, agenti;
        primoRecord(QStringLiteral("DITTA"), {{"DI_ANNOLAV", 2025}, {"DI_RAGIONE", "ROSSI SRL"}});
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 1}, {"RAG_SOC", "Rossi"}, {"STATUS", "A1"}});
        aggiungi(clienti, {{"MMCC", 2}, {"SSSS", 1}, {"RAG_SOC", "Verdi"}, {"STATUS", "B2"}});
        apriTabella(gruppi, QStringLiteral("GRUPPI"));
        aggiungi(gruppi, {{"CODICE", "G1"}, {"DESC", "Ferramenta"}});
        aggiungi(gruppi, {{"CODICE", "G2"}, {"DESC", "Bulloneria"}});
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        aggiungi(articoli, {{"CODICE", "A1"}, {"DESC", "Vite"}, {"GRUPPO", "G1"}});
        aggiungi(articoli, {{"CODICE", "B2"}, {"DESC", "Bullone"}, {"GRUPPO", "G2"}});
        aggiungi(articoli, {{"CODICE", "C3"}, {"DESC", "Dado"}, {"GRUPPO", "G1"}});
        // A code kept in lower case: a range of the raw first and last code
        // would end before it.
        aggiungi(articoli, {{"CODICE", "a9"}, {"DESC", "Rondella"}, {"GRUPPO", "G1"}});
        apriTabella(agenti, QStringLiteral("AGENTI"));
        // Agents go by record number: Bruni is 7.
        for (int i = 1; i <= 7; ++i)
            aggiungi(agenti,
                     {{"CODICE", i}, {"NOMINATIVO", i == 7 ? QStringLiteral("Bruni") : QStringLiteral("Agente")}});
        causali_vendita(a25);
        causali_vendita(a24);
        // 2025, invoice 1 (Rossi, 180): A1 10 for 100, B2 2 for 50, a
        // free-code line 1 for 30, a description, a gift of 2 A1, a charge.
        fattura(a25, 1, {2025, 2, 5}, FAT, 1,
                {{"A", "A1", "Vite", 10, 100},
                 {"A", "B2", "Bullone", 2, 50},
                 {"V", ".2", "Pezzo speciale", 1, 30},
                 {"V", ".3", "Consegna al piano", 0, 0},
                 {"A", "A1", "Vite omaggio", 2, 0},
                 {"V", ".5", "Spese di trasporto", 1, 7}},
                0, "Magazzino Nord");
        // The stock unload the invoice generated: not turnover again.
        movimento(a25, {2025, 2, 5}, FAT, "S", "A1", 10, 100);
        // A credit note of one B2 (25), Rossi.
        fattura(a25, 2, {2025, 3, 10}, NOTA, 1, {{"A", "B2", "Bullone", 1, 25}});
        // Invoice 3 (Verdi, agent 7, 105): A1 5 for 60, C3 4 for 40, a9 1 for 5.
        fattura(a25, 3, {2025, 4, 15}, FAT, 2,
                {{"A", "A1", "Vite", 5, 60}, {"A", "C3", "Dado", 4, 40}, {"A", "a9", "Rondella", 1, 5}}, 7);
        // Retail: 3 A1 sold for 36, one returned for 12.
        movimento(a25, {2025, 6, 1}, BANCO, "V", "A1", 3, 36);
        movimento(a25, {2025, 6, 2}, RESO, "J", "A1", 1, 12);
        // Receipts: C3 2 for 20; one cancelled; a line whose header is missing.
        ricevuta(a25, 1, 0, "C3", 2, 20);
        ricevuta(a25, 2, 1, "C3", 1, 10);
        ricevuta(a25, 3, 0, "B2", 1, 15, false);
        // 2024: A1 4 for 40, Rossi.
        fattura(a24, 1, {2024, 5, 5}, FAT, 1, {{"A", "A1", "Vite", 4, 40}});
    }
    ~Ambiente_righe() { Sessione_corrente().Anno_lavoro = 0; }

    // Every row of the grid, groups first: "text: amounts 2025 2024 | quantities 2025 2024".
    static QStringList Righe(Statistica_base &f, const QModelIndex &padre = {}, const QString &rientro = {})
    {
        QStringList r;
        ui::GridModel &m = *f.Lista()->griglia->gridModel();
        for (int i = 0; i < m.rowCount(padre); ++i) {
            const QModelIndex x = m.index(i, 0, padre);
            QString t = rientro + x.data().toString() + QStringLiteral(":");
            for (const char *c : {"IMPFAT1", "IMPFAT2", "|", "QTAFAT1", "QTAFAT2"})
                t += QLatin1Char(' ') +
                     (*c == '|' ? QStringLiteral("|")
                                : m.index(i, m.columnIndex(QString::fromLatin1(c)), padre).data().toString());
            r << rientro + t.mid(rientro.size()).simplified();
            r << Righe(f, x, rientro + QStringLiteral("  "));
        }
        return r;
    }
    static QString Piede(Statistica_base &f, const char *campo)
    {
        return f.Lista()->griglia->footerText(f.Lista()->griglia->gridModel()->columnIndex(QString::fromLatin1(campo)));
    }

    QStringList Cartella(const QString &file, const char *foglio = "Pagina 1")
    {
        QProcess py;
        py.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import openpyxl,sys\n"
                                 "b=openpyxl.load_workbook(sys.argv[1])\n"
                                 "print(','.join(b.sheetnames))\n"
                                 "s=b[sys.argv[2]]\n"
                                 "for r in s.iter_rows(min_row=1,max_col=17):\n"
                                 " v=[str(c.value) for c in r if c.value not in (None,0) and str(c.value).strip()]\n"
                                 " print('|'.join(v))\n"
                                 "h=sorted({openpyxl.utils.get_column_letter(i) for d in s.column_dimensions.values()"
                                 " if d.hidden for i in range(d.min,d.max+1)})\n"
                                 "print('nascoste='+','.join(h))\n"),
                  file, QString::fromLatin1(foglio)});
        EXPECT_TRUE(py.waitForFinished(30000));
        EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
        return QString::fromUtf8(py.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
};

} // namespace

TEST(FatturatiArticoli, ArticlesByYearFromTheLines)
{
    Ambiente_righe a;
    TFM_SSFATANNIART f(nullptr);
    f.show();
    pump();
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Fatturati - Anni a confronto - Articoli"));
    ASSERT_NE(f.TB_EXCEL, nullptr);
    EXPECT_EQ(f.TB_EXCEL->text(), QStringLiteral(" Esporta i dati in Excel"));
    EXPECT_EQ(f.TB_EXCEL->toolTip(), QStringLiteral("Esporta i dati in Excel"));
    EXPECT_EQ(f.CB_DOC->currentText(), QStringLiteral("da Fatture"));
    EXPECT_EQ(f.CB_ANNI->itemText(0), QStringLiteral("2025-2024-2023-2022-2021-2020"));
    EXPECT_EQ(f.CB_ANNI->itemText(5), QStringLiteral("2025"));
    EXPECT_EQ(f.CB_RAG[0]->currentText(), QStringLiteral("Codice e Descrizione"));
    EXPECT_EQ(f.CB_RAG[0]->count(), 13);
    EXPECT_EQ(f.CB_RAG[1]->itemText(13), QStringLiteral("Mese documento"));
    EXPECT_EQ(righe(ui::layoutFaults(&f)), "");

    // Invoice lines: A1 100 + gift (quantity 2) + Verdi's 60; B2 50 - 25;
    // the free-code line as "Codice Libero"; ".3" and the charge out; the
    // generated stock unload not counted.
    Ambiente_righe::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(f.Livello_articolo, 1);
    EXPECT_EQ(righe(Ambiente_righe::Righe(f)),
              righe(QStringList({".2 / Codice Libero: 30,00 | 1", "A1 / Vite: 160,00 40,00 | 17 4",
                                 "A9 / Rondella: 5,00 | 1", "B2 / Bullone: 25,00 | 1", "C3 / Dado: 40,00 | 4"})));
    // The yearly sums equal the invoice headers: 180 - 25 + 105, and 40.
    EXPECT_EQ(Ambiente_righe::Piede(f, "IMPFAT1"), QStringLiteral("260,00"));
    EXPECT_EQ(Ambiente_righe::Piede(f, "IMPFAT2"), QStringLiteral("40,00"));
    EXPECT_EQ(
        f.Lista()->griglia->gridModel()->headerData(
            f.Lista()->griglia->gridModel()->columnIndex(QStringLiteral("QTAFAT2")), Qt::Horizontal, Qt::DisplayRole),
        QStringLiteral("2024"));
    Ambiente_righe::F4(f);

    // Lines of amount 0 left out: the gift's quantity goes.
    f.CB_QTA->setCurrentIndex(1);
    Ambiente_righe::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_TRUE(Ambiente_righe::Righe(f).contains(QStringLiteral("A1 / Vite: 160,00 40,00 | 15 4")));
    Ambiente_righe::F4(f);

    // Every source: retail 36 - 12 (quantity 3 - 1) on A1, the receipt of
    // C3 and the headerless one of B2; the cancelled receipt out.
    f.CB_DOC->setCurrentIndex(0);
    Ambiente_righe::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(righe(Ambiente_righe::Righe(f)),
              righe(QStringList({".2 / Codice Libero: 30,00 | 1", "A1 / Vite: 184,00 40,00 | 19 4",
                                 "A9 / Rondella: 5,00 | 1", "B2 / Bullone: 40,00 | 2", "C3 / Dado: 60,00 | 6"})));
    Ambiente_righe::F4(f);

    // The last year alone: 2024 not read.
    f.CB_ANNI->setCurrentIndex(5);
    Ambiente_righe::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_TRUE(Ambiente_righe::Righe(f).contains(QStringLiteral("A1 / Vite: 160,00 | 17")));
    Ambiente_righe::F4(f);

    // By group: the group rows total amounts only; the free-code line
    // under "*** / ***".
    const Voci_livelli v = Voci_fatturati_articoli();
    f.CB_RAG[0]->setCurrentIndex(voce(v, 0, Livello::Gruppo_articolo));
    f.CB_RAG[1]->setCurrentIndex(voce(v, 1, Livello::Articolo_codice));
    Ambiente_righe::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(f.Livello_articolo, 2);
    EXPECT_EQ(righe(Ambiente_righe::Righe(f)),
              righe(QStringList({"Gruppo : *** / ***: 30,00 |", "  .2 / Codice Libero: 30,00 | 1",
                                 "Gruppo : G1 / Ferramenta: 205,00 40,00 |", "  A1 / Vite: 160,00 40,00 | 17 4",
                                 "  A9 / Rondella: 5,00 | 1", "  C3 / Dado: 40,00 | 4",
                                 "Gruppo : G2 / Bulloneria: 25,00 |", "  B2 / Bullone: 25,00 | 1"})));
    Ambiente_righe::F4(f);

    // Group G1: the lines cut to the range A1 .. C3 of the selected codes
    // (a9 within it), B2 and the free-code line out.
    f.Articoli().ED_AGRUPPO->setText(QStringLiteral("G1"));
    Ambiente_righe::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(righe(Ambiente_righe::Righe(f)), righe(QStringList({"A1 / Vite: 160,00 40,00 | 17 4",
                                                                  "A9 / Rondella: 5,00 | 1", "C3 / Dado: 40,00 | 4"})));
    Ambiente_righe::F4(f);
    // "Tutti" with a group nobody sold: the article listed with zeros.
    f.Articoli().ED_AGRUPPO->clear();
    f.Articoli().ED_ARTICOLO->setText(QStringLiteral("B2"));
    f.CB_TIPOLISTA->setCurrentIndex(1);
    f.CB_DOC->setCurrentIndex(3);
    Ambiente_righe::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(righe(Ambiente_righe::Righe(f)), righe(QStringList({"B2 / Bullone: 15,00 | 1"})));
    Ambiente_righe::F4(f);

    // By month alone (no article level): zero lines out.
    f.CB_RAG[0]->setCurrentIndex(voce(v, 0, Livello::Mese));
    Ambiente_righe::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(f.Livello_articolo, 0);
    EXPECT_EQ(righe(Ambiente_righe::Righe(f)), righe(QStringList({"02 Febbraio: 180,00 | 13", "03 Marzo: -25,00 | -1",
                                                                  "04 Aprile: 105,00 | 10", "05 Maggio: 40,00 | 4"})));
    Ambiente_righe::F4(f);
}

// A run of many rows grows the window to show them, whole on the screen.
TEST(FatturatiArticoli, ResultOfManyRowsStaysOnTheScreen)
{
    Ambiente_righe a;
    for (int i = 0; i < 300; ++i) {
        const QByteArray codice = "Z" + QByteArray::number(i);
        Ambiente_righe::fattura(a.a25, 100 + i, {2025, 5, 5}, FAT, 1, {{"A", codice.constData(), "Vite", 1, 10}});
    }
    TFM_SSFATANNIART f(nullptr);
    f.show();
    pump();
    const int prima = f.height();
    Ambiente_righe::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    pump();
    EXPECT_GT(f.height(), prima);
    const QRect schermo = f.screen()->availableGeometry();
    EXPECT_GE(f.frameGeometry().top(), schermo.top());
    EXPECT_LE(f.frameGeometry().bottom(), schermo.bottom());
}

TEST(FatturatiArticoli, LevelChecksAndEmptyResult)
{
    Ambiente_righe a;
    TFM_SSFATANNIART f(nullptr);
    f.show();
    pump();
    const Voci_livelli v = Voci_fatturati_articoli();
    struct Caso
    {
        Livello l1, l2, l3;
        QString messaggio;
    } casi[] = {
        {Livello::Articolo_codice, Livello::Gruppo_articolo, Livello::Disattivato, Messaggio_dopo_articolo()},
        {Livello::Gruppo_articolo, Livello::Disattivato, Livello::Categoria_articolo,
         Messaggio_livelli_non_consecutivi()},
        {Livello::Gruppo_articolo, Livello::Status_articolo, Livello::Gruppo_articolo, Messaggio_livelli_uguali()},
    };
    for (const Caso &c : casi) {
        f.CB_RAG[0]->setCurrentIndex(voce(v, 0, c.l1));
        f.CB_RAG[1]->setCurrentIndex(c.l2 == Livello::Disattivato ? 0 : voce(v, 1, c.l2));
        f.CB_RAG[2]->setCurrentIndex(c.l3 == Livello::Disattivato ? 0 : voce(v, 2, c.l3));
        Ambiente_righe::F10(f);
        EXPECT_FALSE(f.Risultato());
        EXPECT_EQ(a.ultimo(), c.messaggio);
    }
    Ambiente_righe::F4(f);
    // Dates of two years.
    enterField(f.ME_DATAINI, QStringLiteral("01.12.2024"));
    enterField(f.ME_DATAFIN, QStringLiteral("15.01.2025"));
    Ambiente_righe::F10(f);
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE !\n\nSelezione date errata.\n\nImpossibile selezionare date in "
                                         "anni diversi."));
    // The levels are checked before the dates' years: a gap with dates of
    // two years gets the levels' message.
    f.CB_RAG[1]->setCurrentIndex(0);
    f.CB_RAG[2]->setCurrentIndex(voce(v, 2, Livello::Categoria_articolo));
    Ambiente_righe::F10(f);
    EXPECT_EQ(a.ultimo(), Messaggio_livelli_non_consecutivi());
    Ambiente_righe::F4(f);
    // No article of that class: nothing, also with "Tutti".
    f.Articoli().ED_CLASSE->setText(QStringLiteral("ZZ"));
    f.CB_TIPOLISTA->setCurrentIndex(1);
    Ambiente_righe::F10(f);
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate"));
}

TEST(FatturatiArticoli, EnterOrderAndArticleByAnyCode)
{
    Ambiente_righe a;
    {
        Tabella articoli;
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        modifica(articoli, 1, {{"CODICEBAR", "8001234567890"}});
    }
    TFM_SSFATANNIART f(nullptr);
    showActive(&f);
    QStringList giro;
    f.ME_DATAELAB->setFocus();
    pump();
    for (int i = 0; i < 21; ++i) {
        windowKey(&f, Qt::Key_Return);
        giro << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("?"));
    }
    EXPECT_EQ(righe(giro), "ME_DATAINI\nME_DATAFIN\nCB_DOC\nCB_QTA\nCB_TIPOLISTA\nCB_ANNI\nED_ARTICOLO\n"
                           "ED_ACATEGORIA\nED_TIPO_PROD\nED_AGRUPPO\nED_CLASSE\nED_ARTSTATUS\nED_ARTSTATUSA\n"
                           "ED_ARTSTATUSB\nED_ARTSTATUSC\nED_ARTSTATUSD\nCB_RAG1\nCB_RAG2\nCB_RAG3\nCB_RAG4\n"
                           "ME_DATAELAB");

    // A barcode is an article's code: no list, the text stays as typed; a
    // code of no article opens the list, left without a choice it empties.
    int liste = 0;
    Ganci_lib().liste.articoli = [&liste](Tabella &, Parametri_lista_articoli &) {
        ++liste;
        return 0;
    };
    enterField(f.Articoli().ED_ARTICOLO, QStringLiteral("8001234567890"));
    EXPECT_EQ(liste, 0);
    EXPECT_EQ(f.Articoli().ED_ARTICOLO->text().trimmed(), QStringLiteral("8001234567890"));
    enterField(f.Articoli().ED_ARTICOLO, QStringLiteral("ZZ9"));
    EXPECT_EQ(liste, 1);
    EXPECT_TRUE(f.Articoli().ED_ARTICOLO->text().trimmed().isEmpty());
    Ganci_lib().liste.articoli = nullptr;
}

// The bar of the running statement stands under the selections and is back
// at 0 when the result is shown.
TEST(FatturatiArticoli, QueryProgressOnTheSelectionPage)
{
    Ambiente_righe a;
    TFM_SSFATANNIART f(nullptr);
    f.show();
    pump();
    ASSERT_NE(f.ProgressBar1, nullptr);
    EXPECT_EQ(f.ProgressBar1->parentWidget(), f.dxTS_DATI);
    EXPECT_TRUE(f.ProgressBar1->isVisible());
    EXPECT_GT(f.ProgressBar1->mapTo(&f, QPoint()).y(), f.CB_RAG[3]->mapTo(&f, QPoint()).y());
    f.ProgressBar1->setValue(50);
    Ambiente_righe::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(f.ProgressBar1->value(), 0);
}

// The messages of a run of the form after the ones shown before it.
template <class Form> QStringList messaggi_esecuzione(Ambiente_righe &a)
{
    Form f(nullptr);
    f.show();
    pump();
    const qsizetype prima = a.servizi.prompts.texts().size();
    Ambiente_righe::F10(f);
    EXPECT_FALSE(f.Risultato());
    return a.servizi.prompts.texts().mid(prima);
}

// Without the reasons' table of the current area the run stops at the
// reason selection, named by its word, and nothing else is said.
TEST(FatturatiArticoli, MissingReasonsStopTheRun)
{
    Ambiente_righe a;
    ASSERT_TRUE(QFile::remove(QDir(a.a25).filePath(QStringLiteral("CAUSAMAG.DBF"))));
    for (const QStringList &m :
         {messaggi_esecuzione<TFM_SSFATANNIART>(a), messaggi_esecuzione<TFM_SSFATANNICLIART>(a)}) {
        ASSERT_EQ(m.size(), 1) << m.join(u'|').toStdString();
        EXPECT_TRUE(
            m[0].startsWith(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL Causali.\nFine Lavoro.\n\n")))
            << m[0].toStdString();
    }
}

// The counted lines of the years stay on the form's connection beside
// their sums, each phase its own statement.
template <class Form> void fasi_sulla_connessione(Ambiente_righe &a)
{
    Form f(nullptr);
    f.show();
    pump();
    Ambiente_righe::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    for (const char *tabella : {"#FATXXX", "#FATDOC", "#FATSEL"}) {
        SqlRowSet n;
        ASSERT_TRUE(f.Connessione().open(QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(QLatin1String(tabella)), n))
            << tabella << " " << f.Connessione().lastError().toStdString();
        EXPECT_GT(n.getInteger("N"), 0) << tabella;
    }
}

TEST(FatturatiArticoli, EachPhaseLeavesItsTable)
{
    Ambiente_righe a;
    fasi_sulla_connessione<TFM_SSFATANNIART>(a);
    fasi_sulla_connessione<TFM_SSFATANNICLIART>(a);
}

// No invoice lines in any year read: each year told, then the union of no
// source fails as the first phase over the lines.
TEST(FatturatiArticoli, NoLinesTableInAnyYearFailsTheFirstPhase)
{
    Ambiente_righe a;
    for (const QString &c : {a.a24, a.a25})
        ASSERT_TRUE(QFile::remove(QDir(c).filePath(QStringLiteral("FATMOV.DBF"))));
    const std::pair<QStringList, const char *> casi[] = {{messaggi_esecuzione<TFM_SSFATANNIART>(a), "1"},
                                                         {messaggi_esecuzione<TFM_SSFATANNICLIART>(a), "3"}};
    for (const auto &[m, fase] : casi) {
        ASSERT_EQ(m.size(), 2) << m.join(u'|').toStdString();
        EXPECT_EQ(m[0].count(QStringLiteral("Il file Fatture riferito all'anno")), 2) << m[0].toStdString();
        EXPECT_TRUE(m[1].startsWith(
            QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL %1.\nFine Lavoro.\n\n").arg(QLatin1String(fase))))
            << m[1].toStdString();
    }
}

// A step the engine refuses (the invoice lines unreadable) is named by its
// number after the text, as both forms number their steps.
TEST(FatturatiArticoli, FailedStepNamedByItsNumber)
{
    Ambiente_righe a;
    QFile righe(QDir(a.a25).filePath(QStringLiteral("FATMOV.DBF")));
    ASSERT_TRUE(righe.open(QIODevice::WriteOnly | QIODevice::Truncate));
    righe.write("non una tabella");
    righe.close();
    {
        TFM_SSFATANNIART f(nullptr);
        f.show();
        Ambiente_righe::F10(f);
        EXPECT_FALSE(f.Risultato());
        EXPECT_TRUE(
            a.ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL 1.\nFine Lavoro.\n\n")))
            << a.ultimo().toStdString();
    }
    TFM_SSFATANNICLIART f(nullptr);
    f.show();
    Ambiente_righe::F10(f);
    EXPECT_FALSE(f.Risultato());
    EXPECT_TRUE(a.ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL 3.\nFine Lavoro.\n\n")))
        << a.ultimo().toStdString();
}

TEST(FatturatiArticoli, PrintAndWorkbookReadBack)
{
    Ambiente_righe a;
    TFM_SSFATANNIART f(nullptr);
    f.show();
    pump();
    enterField(f.ME_DATAELAB, QStringLiteral("31.12.2025"));
    const Voci_livelli v = Voci_fatturati_articoli();
    f.CB_RAG[0]->setCurrentIndex(voce(v, 0, Livello::Gruppo_articolo));
    f.CB_RAG[1]->setCurrentIndex(voce(v, 1, Livello::Articolo_codice));
    Ambiente_righe::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();

    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1);
    const QString pdf = a.stampe.testi.last();
    for (const char *t : {"FATTURATO - Anni a Confronto - Articoli", "per Gruppo + Codice e Descrizione",
                          "Periodo 2025 - dal 01.01.2025 al 31.12.2025", "Sel.Doc. : da Fatture",
                          "Gruppo : G1 / Ferramenta", "A1 / Vite", "Codice Libero", "205", "260", "TOTALI"})
        EXPECT_TRUE(pdf.contains(QString::fromLatin1(t))) << t << "\n" << pdf.toStdString();

    const QString file = QDir(a.cartella.path()).filePath(QStringLiteral("Articoli.xlsx"));
    a.servizi.prompts.answers = {Si};
    a.servizi.files.answers = {file};
    EXPECT_FALSE(f.Piano_cartella().spaziatore_pagina_nuova);
    f.TB_EXCEL->click();
    pump();
    EXPECT_EQ(a.ultimo().toStdString(), "ATTENZIONE ! Export dei dati in Excel terminato.");
    const QStringList r = a.Cartella(file);
    ASSERT_GE(r.size(), 10);
    EXPECT_EQ(r[0], QStringLiteral("Pagina 1"));
    EXPECT_EQ(r[1], QStringLiteral("FATTURATO ARTICOLI AL 31.12.2025"));
    EXPECT_EQ(r[2], QStringLiteral("IMPORTO|QUANTITA'"));
    EXPECT_EQ(r[3], QStringLiteral("Gruppo|Codice e Descrizione|2025|2024|2023|2022|2021|2020|2025|2024|2023|2022|"
                                   "2021|2020"));
    const QString tutto = r.join(u'\n');
    // Group rows: amounts only; detail rows: amounts and quantities.
    EXPECT_TRUE(tutto.contains(QStringLiteral("\nG1 / Ferramenta|205|40\n"))) << tutto.toStdString();
    EXPECT_TRUE(tutto.contains(QStringLiteral("\nA1 / Vite|160|40|17|4\n"))) << tutto.toStdString();
    EXPECT_TRUE(tutto.contains(QStringLiteral("\nTotali  |260|40\n"))) << tutto.toStdString();
    EXPECT_TRUE(tutto.contains(QStringLiteral("nascoste=C,D,E"))) << tutto.toStdString();

    // One level that is not the article: amounts only, no quantity band,
    // the columns of the other levels hidden.
    Ambiente_righe::F4(f);
    f.CB_RAG[0]->setCurrentIndex(voce(v, 0, Livello::Gruppo_articolo));
    f.CB_RAG[1]->setCurrentIndex(0);
    Ambiente_righe::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    const QString gruppi = QDir(a.cartella.path()).filePath(QStringLiteral("Gruppi.xlsx"));
    a.servizi.prompts.answers = {Si};
    a.servizi.files.answers = {gruppi};
    f.TB_EXCEL->click();
    pump();
    const QStringList g = a.Cartella(gruppi);
    ASSERT_GE(g.size(), 6);
    EXPECT_EQ(g[2], QStringLiteral("IMPORTO"));
    EXPECT_EQ(g[3], QStringLiteral("Gruppo|2025|2024|2023|2022|2021|2020"));
    const QString righe_gruppi = g.join(u'\n');
    EXPECT_TRUE(righe_gruppi.contains(QStringLiteral("\nG1 / Ferramenta|205|40\n"))) << righe_gruppi.toStdString();
    EXPECT_TRUE(righe_gruppi.contains(QStringLiteral("nascoste=B,C,D,E"))) << righe_gruppi.toStdString();
}

// The heading of the detail column by level code, 1 .. 27; others none.
TEST(FatturatiClientiArticoli, TheLevelHeadingsByCode)
{
    const std::pair<int, const char *> casi[] = {{1, "Cliente"},
                                                 {2, "Codice ISO"},
                                                 {3, "Regione"},
                                                 {4, "Regione"},
                                                 {7, "Status Cliente"},
                                                 {10, "Categoria Cliente"},
                                                 {11, "Listino"},
                                                 {12, "Codice e Descrizione"},
                                                 {13, "Descrizione Articolo"},
                                                 {14, "Tipo Prodotto"},
                                                 {15, "Status"},
                                                 {16, "Status A"},
                                                 {19, "Status D"},
                                                 {20, "Categoria"},
                                                 {21, "Gruppo"},
                                                 {22, "Classe"},
                                                 {23, "Classe di sconto"},
                                                 {24, "Sigla Documento"},
                                                 {25, "Agente"},
                                                 {26, "Destinatario"},
                                                 {27, "Mese"},
                                                 {0, ""},
                                                 {28, ""}};
    for (const auto &[codice, testo] : casi)
        EXPECT_EQ(Descrizione_livello_clienti_articoli(codice), QString::fromUtf8(testo)) << codice;
}

// The selection page: the commands, the rows' captions, the bar of the
// running statement, the years' items, the customer code lists and the
// Enter order through every input.
TEST(FatturatiClientiArticoli, SelectionPageCommandsListsAndEnterOrder)
{
    Ambiente_righe a;
    TFM_SSFATANNICLIART f(nullptr);
    showActive(&f);
    pump();
    Comandi_statistica({{f.TB_EXIT, " Uscita", "Uscita"},
                        {f.TB_PULIZIA, " F4 - Pulizia", "F4 - Pulizia video"},
                        {f.TB_CONF, " F10 - Conferma la lista", "F10 - Conferma la lista"},
                        {f.TB_PRINT, " Lista", "Esegue la stampa"},
                        {f.TB_EXCEL, " Esporta in Excel", "Esporta i dati in Excel"},
                        {f.TB_RAGGRPPA, " Raggruppa", "Raggruppa il dettaglio"},
                        {f.TB_ESPANDE, " Espande", "Espande il dettaglio"}});
    Titoli_livelli(f, QStringLiteral("livello raggruppamento"),
                   {"Elaborata il",
                    "Data iniziale",
                    "Data finale",
                    "Documenti",
                    "Calcolo Qtà",
                    "Calcolo anni",
                    "1°",
                    "2°",
                    "3°",
                    "4°",
                    "Ordine ultimo livello",
                    "Riporto Qtà",
                    "selezione clienti",
                    "Cliente",
                    "Codice Iso",
                    "Status",
                    "Categoria",
                    "Agente",
                    "Regione",
                    "Zona",
                    "Provincia",
                    "Cap iniziale",
                    "Cap finale",
                    "Gruppo",
                    "selezione articoli",
                    "Articolo",
                    "Tipo prodotto",
                    "Classe",
                    "Status A",
                    "Status D"});
    auto *barra = f.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
    ASSERT_NE(barra, nullptr);
    EXPECT_TRUE(barra->isVisible());
    EXPECT_EQ(barra->maximum(), 100);
    QStringList anni;
    for (int i = 0; i < f.CB_ANNI->count(); ++i)
        anni << f.CB_ANNI->itemText(i);
    EXPECT_EQ(anni, QStringList({"2025-2024-2023-2022-2021-2020", "2025-2024-2023-2022-2021", "2025-2024-2023-2022",
                                 "2025-2024-2023", "2025-2024", "2025"}));
    EXPECT_EQ(f.CB_DOC->currentText(), QStringLiteral("da Fatture"));

    // The customer code lists: title, then each column's caption, field,
    // width and index order.
    const struct
    {
        const char *pulsante, *titolo;
        std::vector<std::tuple<QString, int, int>> colonne;
    } liste[] = {
        {"BTR_STATUS", "Status", {{"Codice=CODICE", 60, 1}, {"Descrizione=DESC", 230, 0}}},
        {"BTR_CATEGORIA", "Categoria", {{"Codice=CODICE", 60, 1}, {"Descrizione=DESC", 230, 0}}},
        {"BTR_PROV", "Provincia", {{"Prov.=PROV", 60, 1}, {"Città=CITTA", 230, 0}}},
        {"BTR_CODISO", "Codici ISO", {{"Codice=CODICE", 50, 0}, {"Paese=PAESE", 120, 0}}},
        {"BTR_ZONA", "Zone", {{"Descrizione=DESCRIZ", 200, 0}}},
        {"BTR_REGIONE", "Regioni", {{"Descrizione=REGIONE", 200, 0}}},
        {"BTR_AGENTE", "Agenti", {{"Agente=NOMINATIVO", 300, 1}}},
    };
    for (const auto &l : liste) {
        auto *b = f.findChild<QToolButton *>(QString::fromLatin1(l.pulsante));
        ASSERT_NE(b, nullptr) << l.pulsante;
        const Lista_aperta aperta = Lista_del_pulsante(b);
        EXPECT_EQ(aperta.titolo.toStdString(), l.titolo) << l.pulsante;
        EXPECT_EQ(aperta.colonne, l.colonne) << l.pulsante;
    }
    // The agents' list on the typed agent, his number back with his name.
    {
        uint32_t su = 0;
        Ganci_lib().liste.lista = [&su](Tabella &t, const Parametri_lista &) {
            su = t.RecNo();
            return 1;
        };
        f.AE_COD_AGE->setText(QStringLiteral("7"));
        f.findChild<QToolButton *>(QStringLiteral("BTR_AGENTE"))->click();
        pump();
        Ganci_lib().liste.lista = {};
        EXPECT_EQ(su, 7u);
        EXPECT_EQ(f.AE_COD_AGE->text().trimmed(), QStringLiteral("7"));
        EXPECT_EQ(static_cast<QLabel *>(f.LB_D_COD_AGE)->text(), QStringLiteral("Bruni"));
        f.AE_COD_AGE->clear();
    }

    // A zone, region or agent that is no record number of its table, 0
    // among them, opens its list.
    for (const auto &[campo, testo] : {std::pair{f.AE_COD_ZON, "0"}, std::pair{f.AE_COD_REG, "0"},
                                       std::pair{f.AE_COD_AGE, "0"}, std::pair{f.AE_COD_ZON, "99"}}) {
        int aperte = 0;
        Ganci_lib().liste.lista = [&aperte](Tabella &, const Parametri_lista &) {
            ++aperte;
            return 0;
        };
        enterField(campo, QString::fromLatin1(testo));
        Ganci_lib().liste.lista = {};
        EXPECT_EQ(aperte, 1) << campo->objectName().toStdString() << " " << testo;
        EXPECT_TRUE(campo->text().trimmed().isEmpty()) << campo->objectName().toStdString();
    }

    QStringList giro;
    f.ME_DATAELAB->setFocus();
    pump();
    for (int i = 0; i < 37; ++i) {
        windowKey(&f, Qt::Key_Return);
        giro << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("?"));
    }
    EXPECT_EQ(righe(giro), "ME_DATAINI\nME_DATAFIN\nCB_DOC\nCB_QTA\nCB_ANNI\nCB_RAG1\nCB_RAG2\nCB_RAG3\nCB_RAG4\n"
                           "CB_ORDINE\nCB_RIPORTOQTA\nAE_MMCC\nAE_SSSS\nED_CODISO\nED_STATUS\nED_CATEGORIA\n"
                           "AE_COD_AGE\nAE_COD_REG\nAE_COD_ZON\nED_PROV\nED_DACAP\nED_ACAP\nED_GRUPPO\nED_ARTICOLO\n"
                           "ED_ACATEGORIA\nED_TIPO_PROD\nED_AGRUPPO\nED_CLASSE\nED_ARTSTATUS\nED_ARTSTATUSA\n"
                           "ED_ARTSTATUSB\nED_ARTSTATUSC\nED_ARTSTATUSD\nME_DATAELAB\nME_DATAINI\nME_DATAFIN\nCB_DOC");
}

// The customer pair: a master code with the sub-account left empty opens
// the customers' list on leaving the sub-account; a choice with both codes
// fills the pair and its name, none empties them.
TEST(FatturatiClientiArticoli, MasterCodeAloneOpensTheCustomersList)
{
    Ambiente_righe a;
    TFM_SSFATANNICLIART f(nullptr);
    showActive(&f);
    pump();
    int aperte = 0;
    uint32_t scelto = 0;
    Ganci_lib().liste.clienti = [&](Tabella &t) {
        ++aperte;
        if (scelto == 0)
            return 0;
        t.Go(scelto);
        return int(scelto);
    };
    enterField(f.AE_MMCC, QStringLiteral("1"));
    EXPECT_EQ(aperte, 0);
    press(f.AE_SSSS, Qt::Key_Return);
    pump();
    EXPECT_EQ(aperte, 1);
    EXPECT_TRUE(f.AE_MMCC->text().isEmpty() && f.AE_SSSS->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f.AE_MMCC);
    // Chosen: both codes without leading zeros and the name, the focus on the sub-account.
    scelto = 1;
    f.BTR_CLIENTE->click();
    pump();
    Ganci_lib().liste.clienti = {};
    EXPECT_EQ(f.AE_MMCC->text().trimmed() + u'.' + f.AE_SSSS->text().trimmed(), QStringLiteral("1.1"));
    EXPECT_EQ(f.LB_D_CLIENTE->text(), QStringLiteral("Rossi"));
    EXPECT_EQ(QApplication::focusWidget(), f.AE_SSSS);
}

TEST(FatturatiClientiArticoli, CustomersAndArticlesFromTheLines)
{
    Ambiente_righe a;
    TFM_SSFATANNICLIART f(nullptr);
    f.show();
    pump();
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Fatturati - Anni a confronto - Clienti e Articoli"));
    EXPECT_EQ(f.CB_RAG[0]->currentText(), QStringLiteral("Cliente"));
    EXPECT_EQ(f.CB_RAG[1]->currentText(), QStringLiteral("Codice e Descrizione"));
    EXPECT_EQ(f.CB_RAG[1]->count(), 28);
    EXPECT_EQ(f.CB_RAG[1]->itemText(26), QStringLiteral("Destinatario documento"));
    EXPECT_EQ(righe(ui::layoutFaults(&f)), "");
    EXPECT_FALSE(f.TB_RAGGRPPA->isVisible());

    // Rossi: A1 100 (the gift's 2 in the quantity) and 40 in 2024, B2 50 -
    // 25, the free-code line; Verdi: A1 60, C3 40, a9 5. Quantities summed
    // from the article level only: none on the customer rows.
    Ambiente_righe::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_TRUE(f.TB_RAGGRPPA->isVisible());
    EXPECT_EQ(righe(Ambiente_righe::Righe(f)),
              righe(QStringList({"Cliente : ROSSI 1/1: 155,00 40,00 |", "  .2 / Codice Libero: 30,00 | 1",
                                 "  A1 / Vite: 100,00 40,00 | 12 4", "  B2 / Bullone: 25,00 | 1",
                                 "Cliente : VERDI 2/1: 105,00 |", "  A1 / Vite: 60,00 | 5", "  A9 / Rondella: 5,00 | 1",
                                 "  C3 / Dado: 40,00 | 4"})));
    // The first year's footer drops trailing zeros, the others keep three decimals.
    EXPECT_EQ(Ambiente_righe::Piede(f, "QTAFAT1"), QStringLiteral("24"));
    EXPECT_EQ(Ambiente_righe::Piede(f, "QTAFAT2"), QStringLiteral("4,000"));
    EXPECT_EQ(f.SB_INFO->panelText(0), QStringLiteral(" CTRL+X Esporta in Excel i dati della griglia"));
    // Collapse and expand every customer.
    ui::DataGrid &g = *f.Lista()->griglia;
    const QModelIndex rossi = g.gridModel()->index(0, 0);
    EXPECT_TRUE(g.isExpanded(rossi));
    // The current cell inside Rossi's group: collapsed, the first row's
    // first cell is current, focused, white and bold on black.
    g.setCurrentIndex(g.gridModel()->index(1, 2, rossi));
    f.TB_RAGGRPPA->click();
    pump();
    EXPECT_FALSE(g.isExpanded(rossi));
    EXPECT_EQ(g.currentIndex(), g.gridModel()->index(0, 0));
    EXPECT_TRUE(g.hasFocus());
    {
        const QImage img = g.viewport()->grab().toImage();
        const QRect cella = g.visualRect(g.currentIndex());
        int nero = 0, bianco = 0;
        for (int y = cella.top(); y <= cella.bottom(); ++y)
            for (int x = cella.left(); x <= cella.right(); ++x) {
                const QColor c = img.pixelColor(x, y);
                nero += c.lightness() < 40;
                bianco += c.lightness() > 220;
            }
        EXPECT_GT(nero, cella.width() * cella.height() / 3);
        EXPECT_GT(bianco, 10);
    }
    // Ctrl+X exports the grid, collapsed as well as expanded; Ctrl+Shift+X
    // and Alt+X do nothing.
    const qsizetype esportazioni = a.servizi.files.proposals.size();
    windowKey(&g, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
    windowKey(&g, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(a.servizi.files.proposals.size(), esportazioni);
    windowKey(&g, Qt::Key_X, Qt::ControlModifier);
    f.TB_ESPANDE->click();
    EXPECT_TRUE(g.isExpanded(rossi));
    EXPECT_EQ(g.currentIndex(), g.gridModel()->index(0, 0));
    windowKey(&g, Qt::Key_X, Qt::ControlModifier);
    ASSERT_EQ(a.servizi.files.proposals.size(), esportazioni + 2);
    for (qsizetype i = esportazioni; i < esportazioni + 2; ++i)
        EXPECT_EQ(a.servizi.files.proposals[i], QStringLiteral("Fatturati Anni a confronto - Clienti e Articoli"));
    Ambiente_righe::F4(f);

    // The first year's amount descending inside each customer; quantities
    // carried up to the customers.
    f.CB_ORDINE->setCurrentIndex(1);
    f.CB_RIPORTOQTA->setCurrentIndex(1);
    Ambiente_righe::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(righe(Ambiente_righe::Righe(f)),
              righe(QStringList({"Cliente : ROSSI 1/1: 155,00 40,00 | 14 4", "  A1 / Vite: 100,00 40,00 | 12 4",
                                 "  .2 / Codice Libero: 30,00 | 1", "  B2 / Bullone: 25,00 | 1",
                                 "Cliente : VERDI 2/1: 105,00 | 10", "  A1 / Vite: 60,00 | 5", "  C3 / Dado: 40,00 | 4",
                                 "  A9 / Rondella: 5,00 | 1"})));
    Ambiente_righe::F4(f);

    // Agent 7: Verdi's invoice alone; by recipient then article.
    const Voci_livelli v = Voci_fatturati_clienti_articoli();
    f.CB_RAG[0]->setCurrentIndex(voce(v, 0, Livello::Destinatario));
    Ambiente_righe::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(righe(Ambiente_righe::Righe(f)),
              righe(QStringList({"Destinatario documento : ***: 80,00 40,00 |", "  A1 / Vite: 60,00 40,00 | 5 4",
                                 "  A9 / Rondella: 5,00 | 1", "  B2 / Bullone: -25,00 | -1", "  C3 / Dado: 40,00 | 4",
                                 "Destinatario documento : MAGAZZINO NORD - VIA PO 1 - TORINO: 180,00 |",
                                 "  .2 / Codice Libero: 30,00 | 1", "  A1 / Vite: 100,00 | 12",
                                 "  B2 / Bullone: 50,00 | 2"})));
    Ambiente_righe::F4(f);
    enterField(f.AE_COD_AGE, QStringLiteral("7"));
    Ambiente_righe::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(righe(Ambiente_righe::Righe(f)),
              righe(QStringList({"Cliente : VERDI 2/1: 105,00 |", "  A1 / Vite: 60,00 | 5", "  A9 / Rondella: 5,00 | 1",
                                 "  C3 / Dado: 40,00 | 4"})));
    Ambiente_righe::F4(f);

    // No article level: the quantities neither on the groups nor in the
    // footer, unless carried up to every level (the gift of amount 0 left
    // out then: 22).
    for (const int riporto : {0, 1}) {
        f.CB_RAG[0]->setCurrentIndex(voce(v, 0, Livello::Zona));
        f.CB_RAG[1]->setCurrentIndex(voce(v, 1, Livello::Cliente));
        f.CB_RIPORTOQTA->setCurrentIndex(riporto);
        Ambiente_righe::F10(f);
        ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
        const QString zona = Ambiente_righe::Righe(f).value(0);
        EXPECT_TRUE(zona.endsWith(riporto ? u"260,00 40,00 | 22 4" : u"260,00 40,00 |")) << zona.toStdString();
        EXPECT_EQ(Ambiente_righe::Piede(f, "QTAFAT1"), riporto ? QStringLiteral("22") : QString());
        Ambiente_righe::F4(f);
    }

    // The level checks of the form.
    struct Caso
    {
        Livello l1, l2;
        QString messaggio;
    } casi[] = {{Livello::Cliente, Livello::Zona, Messaggio_cliente_incongruente()},
                {Livello::Articolo_codice, Livello::Gruppo_articolo, Messaggio_articolo_codice()},
                {Livello::Articolo_descrizione, Livello::Articolo_codice, Messaggio_articolo_descrizione()}};
    for (const Caso &c : casi) {
        f.CB_RAG[0]->setCurrentIndex(voce(v, 0, c.l1));
        f.CB_RAG[1]->setCurrentIndex(voce(v, 1, c.l2));
        Ambiente_righe::F10(f);
        EXPECT_FALSE(f.Risultato());
        EXPECT_EQ(a.ultimo(), c.messaggio);
    }
}

TEST(FatturatiClientiArticoli, OrderKeyStandsBeforeTheLastLevel)
{
    using L = Livello;
    const struct
    {
        std::array<Livello, 4> livelli;
        Ordine_ultimo_livello ordine;
        const char *atteso;
    } casi[] = {
        {{L::Zona, L::Disattivato, L::Disattivato, L::Disattivato},
         Ordine_ultimo_livello::Normale,
         "ORDER BY 1,2,3,4 "},
        {{L::Cliente, L::Articolo_codice, L::Disattivato, L::Disattivato},
         Ordine_ultimo_livello::Fatturato_discendente,
         "ORDER BY 1,2,3,4,5,6,7,8,9,10,11,12,IMPFAT1 DESC,13,14,15 "},
        {{L::Zona, L::Cliente, L::Disattivato, L::Disattivato},
         Ordine_ultimo_livello::Qta_ascendente,
         "ORDER BY 1,QTAFAT1 ASC,2,3,4,5,6,7,8,9,10,11,12,13,14,15 "},
        {{L::Gruppo_articolo, L::Mese, L::Articolo_codice, L::Disattivato},
         Ordine_ultimo_livello::Fatturato_ascendente,
         "ORDER BY 1,2,IMPFAT1 ASC,3,4 "},
    };
    for (const auto &c : casi)
        EXPECT_EQ(Ordine_fatturati_clienti_articoli(c.livelli, c.ordine).toStdString(), c.atteso);
}

// The last two statements with a "Cliente" level: the nine customer
// columns after MMCC and SSSS, the merge grouped and ordered on its fifteen
// text columns, the result summed and grouped on them too.
TEST(FatturatiClientiArticoli, MergeAndResultStatementsOfACustomerLevel)
{
    Ambiente_righe a; // the causals the lines are read with
    Richiesta_fatturati_clienti_articoli r;
    r.livelli = {Livello::Cliente, Livello::Articolo_codice, Livello::Disattivato, Livello::Disattivato};
    r.anni = {2025};
    const Catena_fatturati c = Catena_fatturati_clienti_articoli(r);
    ASSERT_GE(c.fasi.size(), 2u);
    const auto testo = [](const Fase_fatturati &f) {
        QString t;
        for (const QString &l : f.righe)
            t += l;
        return t;
    };
    const QString fusione = testo(c.fasi[c.fasi.size() - 2]), risultato = testo(c.fasi.back());
    const QString quindici = QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15 ");
    EXPECT_TRUE(fusione.startsWith(
        QStringLiteral("SELECT F.MMCC AS MMCC,F.SSSS AS SSSS , C.RAG_SOC AS C_RAG, C.INDIRIZZO AS C_IND, C.CAP AS "
                       "C_CAP, C.LOCALITA AS C_LOC, C.PROVINCIA AS C_PRO, C.TELEFONO AS C_TEL, C.TELUFF AS C_UFF, "
                       "C.TELEFAX AS C_FAX, C.CELLULARE AS C_CEL ")))
        << fusione.toStdString();
    EXPECT_TRUE(fusione.endsWith(QStringLiteral("GROUP BY ") + quindici + QStringLiteral("ORDER BY ") + quindici))
        << fusione.toStdString();
    EXPECT_TRUE(risultato.startsWith(
        QStringLiteral("SELECT GR1, MMCC,SSSS,C_RAG,C_IND,C_CAP,C_LOC,C_PRO,C_TEL,C_UFF,C_FAX,C_CEL, "
                       "GR2, GR3, GR4, SUM(IMPFAT1) AS IMPFAT1,")))
        << risultato.toStdString();
    EXPECT_TRUE(risultato.contains(QStringLiteral("GROUP BY ") + quindici + QStringLiteral("ORDER BY ") + quindici))
        << risultato.toStdString();
    EXPECT_FALSE((fusione + risultato).contains(QStringLiteral("C_PUN")));
}

TEST(FatturatiClientiArticoli, PrintAndWorkbookReadBack)
{
    Ambiente_righe a;
    TFM_SSFATANNICLIART f(nullptr);
    f.show();
    pump();
    enterField(f.ME_DATAELAB, QStringLiteral("31.12.2025"));
    Ambiente_righe::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();

    // Printed from a collapsed grid: afterwards every group is open again,
    // the first row current and the export hint back in the status bar.
    ui::DataGrid &g = *f.Lista()->griglia;
    f.TB_RAGGRPPA->click();
    pump();
    ASSERT_FALSE(g.isExpanded(g.gridModel()->index(0, 0)));
    g.setCurrentIndex(g.gridModel()->index(1, 3));
    f.TB_PRINT->click();
    pump();
    EXPECT_TRUE(g.isExpanded(g.gridModel()->index(0, 0)));
    EXPECT_TRUE(g.isExpanded(g.gridModel()->index(1, 0)));
    EXPECT_EQ(g.currentIndex(), g.gridModel()->index(0, 0));
    EXPECT_EQ(f.SB_INFO->panelText(0), QStringLiteral(" CTRL+X Esporta in Excel i dati della griglia"));
    // The built-in layout's title carries the article level (2) as its tag.
    const std::vector<report::Element *> titolo =
        f.Report().elements(QStringLiteral("LBS_LISTA"), report::ElementKind::Label);
    ASSERT_EQ(titolo.size(), 1u);
    EXPECT_EQ(titolo[0]->text, QStringLiteral("FATTURATI - Anni a Confronto - Clienti e Articoli"));
    EXPECT_EQ(titolo[0]->tag, 2);
    ASSERT_EQ(a.stampe.testi.size(), 1);
    const QString pdf = a.stampe.testi.last();
    for (const char *t : {"FATTURATI - Anni a Confronto - Clienti e Articoli", "per Cliente + Codice e Descrizione",
                          "ROSSI", "VERDI", "A1 / Vite", "155", "105", "260", "TOTALI"})
        EXPECT_TRUE(pdf.contains(QString::fromLatin1(t))) << t << "\n" << pdf.toStdString();

    // A group ending a full sheet keeps its spacer on the fresh one (not so
    // on the article form).
    EXPECT_TRUE(f.Piano_cartella().spaziatore_pagina_nuova);
    const QString file = QDir(a.cartella.path()).filePath(QStringLiteral("ClientiArticoli.xlsx"));
    a.servizi.prompts.answers = {Si};
    a.servizi.files.answers = {file};
    f.TB_EXCEL->click();
    pump();
    EXPECT_EQ(a.ultimo().toStdString(), "ATTENZIONE ! Export dei dati in Excel terminato.");
    // Past the export the status bar shows the grid's own export key again.
    EXPECT_EQ(f.SB_INFO->panelText(0), QStringLiteral(" CTRL+X Esporta in Excel i dati della griglia"));
    EXPECT_EQ(f.SB_INFO->panelText(1), QString());
    const QStringList r = a.Cartella(file);
    ASSERT_GE(r.size(), 10);
    EXPECT_EQ(r[1], QStringLiteral("FATTURATO CLIENTI/ARTICOLI AL 31.12.2025"));
    EXPECT_EQ(r[2], QStringLiteral("IMPORTO|QUANTITA'"));
    EXPECT_EQ(r[3], QStringLiteral("Cliente|Codice e Descrizione|2025|2024|2023|2022|2021|2020|2025|2024|2023|2022|"
                                   "2021|2020"));
    const QString tutto = r.join(u'\n');
    // The customer's heading row: name, its block in B, amounts only; the
    // article rows in C with amounts and quantities.
    EXPECT_TRUE(tutto.contains(QStringLiteral("\nROSSI|"))) << tutto.toStdString();
    EXPECT_TRUE(tutto.contains(QStringLiteral("|155|40\n"))) << tutto.toStdString();
    EXPECT_TRUE(tutto.contains(QStringLiteral("\nA1 / Vite|100|40|12|4\n"))) << tutto.toStdString();
    EXPECT_TRUE(tutto.contains(QStringLiteral("\nTotali  |260|40\n"))) << tutto.toStdString();

    // A template in the models area that will not load: its error, and
    // nothing printed in its place.
    {
        QFile modello(
            QDir(a.cartella.path()).filePath(QStringLiteral("Fatturati Anni a confronto - Clienti e Articoli.rtm")));
        ASSERT_TRUE(modello.open(QIODevice::WriteOnly));
        modello.write("<report><band");
    }
    const auto stampe = a.stampe.testi.size();
    f.TB_PRINT->click();
    pump();
    EXPECT_EQ(a.stampe.testi.size(), stampe);
    EXPECT_EQ(a.ultimo().toStdString(), "ATTENZIONE !\n\nErrore nel caricamento del report di stampa.");
}
