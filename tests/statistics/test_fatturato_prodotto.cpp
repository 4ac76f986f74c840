// The customer and article turnover against the previous year over two
// year areas, figures worked by hand: quantities with a gift line, the
// last price from the latest line (not the highest), average prices, the
// change, the cost with the extra working cost and the margins; a free-code
// line without cost; a customer of both years with two rows; "Articolo
// movimentato"; the level checks; the print read back from its PDF and the
// four workbook column sets with openpyxl.

#include "statistics/fatturati/u_ssclifatprodotto.h"

#include "selezioni/lista_selezione.h"
#include "statistics/comune/filtri_articoli_statistica.h"

#include "area_statistica.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/sql/catena_sql.h"
#include "lib/statistiche/fatturati/fatturato_prodotto.h"
#include "lib/statistiche/piattaforma/livelli_statistica.h"
#include "lib/statistiche/piattaforma/stampa_statistica.h"
#include "platform/sql/sql_connection.h"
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

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

enum : int { FAT_P = 1, NOTA_P };

struct Ambiente_prodotto : Area_statistica
{
    struct Riga
    {
        const char *tipo, *articolo, *descrizione;
        double qta, prezzo, sconto, netto;
    };
    static void fattura(const QString &c, int numero, QDate d, int causale, int mmcc, std::initializer_list<Riga> righe)
    {
        Tabella t(QStringLiteral("FATTURE")), m(QStringLiteral("FATMOV"));
        apri(t, c);
        apri(m, c);
        for (const Riga &r : righe)
            aggiungi(m, {{"NUMERO", numero},
                         {"DATA", d},
                         {"CODCAUSA", causale},
                         {"MMCC", mmcc},
                         {"SSSS", 1},
                         {"TIPO", r.tipo},
                         {"ARTICOLO", r.articolo},
                         {"DESC", r.descrizione},
                         {"QTA", r.qta},
                         {"PREZZO", r.prezzo},
                         {"SCONTO1", r.sconto},
                         {"IMPXFAT", r.netto},
                         {"IMPORTO", r.netto}});
        aggiungi(t, {{"NUMERO", numero}, {"DATA", d}, {"CODCAUSA", causale}, {"MMCC", mmcc}, {"SSSS", 1}});
    }

    Ambiente_prodotto()
    {
        Sessione_corrente().Anno_lavoro = 2025;
        Sessione_corrente().Area_modelli = cartella.path();
        Sessione_corrente().Cartella_programma = cartella.path();
        Sessione_corrente().Amministratore = true;
        a24 = AreaDiLavoro::q(area.anni.at(0));
        a25 = AreaDiLavoro::q(area.anni.at(1));
        Tabella clienti, articoli;
        primoRecord(QStringLiteral("DITTA"), {{"DI_ANNOLAV", 2025}, {"DI_RAGIONE", "ROSSI SRL"}});
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        const char *nomi[] = {"Rossi", "Verdi", "Bianchi"};
        for (int i = 0; i < 3; ++i)
            aggiungi(clienti, {{"MMCC", i + 1},
                               {"SSSS", 1},
                               {"RAG_SOC", nomi[i]},
                               {"INDIRIZZO", "Via Roma 1"},
                               {"CAP", "20100"},
                               {"LOCALITA", "Milano"},
                               {"PROVINCIA", "MI"},
                               {"TELEFONO", "02 123"}});
        // A1 last cost 50; A2 no last cost, average 5,50 and working cost
        // 1; A3 no cost at all.
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        aggiungi(articoli, {{"CODICE", "A1"}, {"DESC", "Vite"}, {"COSTO_ULT", 50}});
        aggiungi(articoli,
                 {{"CODICE", "A2"}, {"DESC", "Dado"}, {"CODICEBAR", "8001234"}, {"COS_MED_PO", 5.5}, {"COSTO_LAV", 1}});
        aggiungi(articoli, {{"CODICE", "A3"}, {"DESC", "Bullone"}});
        for (const QString &c : {a24, a25}) {
            Tabella t(QStringLiteral("CAUSAMAG"));
            apri(t, c);
            for (const char *tipo : {"F", "N"}) {
                const uint32_t n = aggiungi(t, {{"TIPO", tipo}, {"GIACENZA", "-"}, {"FATTURATO1", "S"}});
                modifica(t, n, {{"CODICE", double(n)}});
            }
        }
        // 2025. Rossi: A1 2 x 60 = 120 on 10.02, 3 as a gift (amount 0) on
        // 15.03, 1 x 55 less 10% = 49,50 on 20.05 (the latest line, not the
        // highest price); A2 4 x 10 = 40 on 10.02. Verdi: A3 80, less a
        // credit note of 20 (its quantity back). Bianchi: a free code 30.
        fattura(a25, 1, {2025, 2, 10}, FAT_P, 1,
                {{"A", "A1", "Vite", 2, 60, 0, 120}, {"A", "A2", "Dado", 4, 10, 0, 40}});
        fattura(a25, 2, {2025, 3, 15}, FAT_P, 1, {{"A", "A1", "Vite", 3, 0, 0, 0}});
        fattura(a25, 3, {2025, 5, 20}, FAT_P, 1, {{"A", "A1", "Vite", 1, 55, 10, 49.5}});
        fattura(a25, 4, {2025, 4, 1}, FAT_P, 2, {{"A", "A3", "Bullone", 1, 80, 0, 80}});
        fattura(a25, 5, {2025, 4, 8}, NOTA_P, 2, {{"A", "A3", "Bullone", 1, 20, 0, 20}});
        fattura(a25, 6, {2025, 6, 1}, FAT_P, 3, {{"V", ".2", "Montaggio", 1, 30, 0, 30}});
        // 2024: Rossi A1 2 x 50 = 100; Verdi A1 1 x 40.
        fattura(a24, 1, {2024, 4, 4}, FAT_P, 1, {{"A", "A1", "Vite", 2, 50, 0, 100}});
        fattura(a24, 2, {2024, 9, 9}, FAT_P, 2, {{"A", "A1", "Vite", 1, 40, 0, 40}});
    }
    ~Ambiente_prodotto()
    {
        Sessione_corrente().Anno_lavoro = 0;
        Sessione_corrente().Amministratore = false;
    }

    static void tasto(TFM_SSCLIFATPRODOTTO &f, int k)
    {
        press(f.Risultato() ? static_cast<QWidget *>(f.Lista()->griglia) : f.ME_DATAINI, k);
        pump();
    }
    static QStringList Righe(TFM_SSCLIFATPRODOTTO &f, const std::vector<const char *> &campi)
    {
        return Righe_griglia(f, campi);
    }
    static QString Piede(TFM_SSCLIFATPRODOTTO &f, const char *campo) { return Piede_griglia(f, campo); }
    // The rows of the workbook's first page: "|" between non-empty cells.
    QStringList Esporta(TFM_SSCLIFATPRODOTTO &f, const QString &nome)
    {
        const QString file = QDir(cartella.path()).filePath(nome);
        servizi.prompts.answers = {Si};
        servizi.files.answers = {file};
        f.TB_EXCEL->click();
        pump();
        EXPECT_EQ(ultimo().toStdString(), "ATTENZIONE ! Export dei dati in Excel terminato.");
        QProcess py;
        py.start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import openpyxl,sys\n"
                            "b=openpyxl.load_workbook(sys.argv[1])\n"
                            "s=b['Pagina 1']\n"
                            "print(','.join(b.sheetnames)+'|'+str(s.max_column)+'|'+str(s.page_setup.orientation))\n"
                            "for r in s.iter_rows(min_row=1,values_only=True):\n"
                            " v=[str(x) for x in r if x is not None and str(x).strip()]\n"
                            " print('|'.join(v))\n"),
             file});
        py.waitForFinished(30000);
        return QString::fromUtf8(py.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
};

std::string Testo_prodotto(const QStringList &l)
{
    return l.join(u'\n').toStdString();
}

} // namespace

namespace {

// The result rows of the chain, each "value|...", numbers to 4 decimals.
QStringList Righe_catena_prodotto(const Richiesta_fatturato_prodotto &r)
{
    const Catena_liste_clienti c = Catena_fatturato_prodotto(r);
    SqlConnection sql;
    Prepara_connessione_archivi(sql);
    EXPECT_TRUE(sql.connect());
    SqlRowSet rs;
    for (const Fase_fatturati &f : c.fasi) {
        rs.clear();
        sql.setIntoHints(f.tipi);
        if (!sql.open(f.righe, rs, f.valori)) {
            ADD_FAILURE() << f.fase << ": " << sql.lastError().toStdString();
            return {};
        }
    }
    QStringList out;
    for (rs.first(); !rs.eof(); rs.next()) {
        QStringList v;
        for (int i = 0; i < rs.columnCount(); ++i) {
            const SqlValue &x = rs.value(i);
            v << QString::fromStdString(rs.column(i).name) + u'=' +
                     (x.type == SqlValue::Null   ? QStringLiteral("NULL")
                      : x.type == SqlValue::Text ? QString::fromStdString(x.s)
                                                 : QString::number(x.toDouble(), 'f', 4));
        }
        out << v.join(u'|');
    }
    return out;
}

} // namespace

// The costs are open to every user only with ATINPTOT a capital "S" as
// stored; SCORPORO counts in either case.
TEST(FatturatoProdotto, OnlyACapitalSOpensTheCosts)
{
    Ambiente_prodotto a;
    const struct
    {
        const char *atinptot;
        bool costi;
    } casi[] = {{"S", true}, {"s", false}, {"", false}};
    for (const auto &c : casi) {
        primoRecord(QStringLiteral("TAB_MAG"), {{"ATINPTOT", c.atinptot}, {"SCORPORO", "s"}});
        TFM_SSCLIFATPRODOTTO f(nullptr);
        f.show();
        pump();
        EXPECT_EQ(f.Costi_per_tutti, c.costi) << c.atinptot;
        EXPECT_TRUE(f.Prezzi_ivati) << c.atinptot;
    }
}

TEST(FatturatoProdotto, LinesSummedWhileReadGiveTheGroupedLinesRows)
{
    Ambiente_prodotto a;
    // A customer and an article missing from their tables, A2 under a
    // second description, a lower-case code, a deleted line.
    Ambiente_prodotto::fattura(a.a25, 7, {2025, 7, 1}, FAT_P, 9,
                               {{"A", "Z9", "Ignoto", 2, 7, 0, 14}, {"A", "A2", "Dado zincato", 1, 12, 0, 12}});
    Ambiente_prodotto::fattura(a.a25, 8, {2025, 7, 2}, FAT_P, 1,
                               {{"A", "a1", "Vite", 1, 9, 0, 9}, {"A", "A3", "Bullone", 5, 10, 0, 50}});
    Ambiente_prodotto::fattura(a.a24, 3, {2024, 7, 2}, NOTA_P, 3, {{"A", "A2", "Dado", 1, 10, 0, 10}});
    {
        Tabella m(QStringLiteral("FATMOV"));
        a.apri(m, a.a25);
        m.Go(m.RecCount()); // A3 for 50
        m.Rlock(m.RecNo());
        m.Delete();
        m.Commit();
        m.Unlock(0);
    }
    constexpr Livello D = Livello::Disattivato, C = Livello::Articolo_codice;
    struct Caso
    {
        std::array<Livello, 4> livelli;
        Scelta_costo costo;
        bool stesso_periodo, zero;
    } casi[] = {
        {{Livello::Cliente_ragione, C, D, D}, Scelta_costo::Ultimo, false, false},
        {{Livello::Cliente_ragione, C, D, D}, Scelta_costo::Nessuno, true, true},
        {{Livello::Cliente_dati_completi, C, D, D}, Scelta_costo::Ultimo_o_medio, false, false},
        {{C, D, D, D}, Scelta_costo::Ultimo, false, true},
        {{Livello::Cliente_ragione, D, D, D}, Scelta_costo::Nessuno, false, false},
    };
    for (const Caso &k : casi) {
        Richiesta_fatturato_prodotto r;
        r.livelli = k.livelli;
        r.inizio = {2025, 1, 1};
        r.fine = k.stesso_periodo ? QDate(2025, 6, 30) : QDate(2025, 12, 31);
        r.stesso_periodo = k.stesso_periodo;
        r.escludi_qta_zero = k.zero;
        r.costo = k.costo;
        const QStringList nuove = Righe_catena_prodotto(r);
        r.somme_in_lettura = false;
        const QStringList vecchie = Righe_catena_prodotto(r);
        EXPECT_GE(nuove.size(), 3);
        EXPECT_EQ(nuove.join(u'\n').toStdString(), vecchie.join(u'\n').toStdString())
            << int(k.livelli[0]) << " " << int(k.costo);
    }
}

// Each phase tells its text before its statement runs, in order, each a
// statement of its own; phase 2 twice with a moved article.
TEST(FatturatoProdotto, EachPhaseTellsItsTextBeforeItRuns)
{
    Ambiente_prodotto a;
    // Bianchi's line of "a1": no line of the moved article A1.
    Ambiente_prodotto::fattura(a.a25, 7, {2025, 7, 1}, FAT_P, 3, {{"A", "a1", "Vite", 1, 9, 0, 9}});
    for (const auto &[movimentato, in_lettura] : {std::pair{"", true}, {"A1", true}, {"", false}, {"A1", false}}) {
        Richiesta_fatturato_prodotto r;
        r.inizio = {2025, 1, 1};
        r.fine = {2025, 12, 31};
        r.articolo_movimentato = QString::fromLatin1(movimentato);
        r.somme_in_lettura = in_lettura;
        Catena_liste_clienti c = Catena_fatturato_prodotto(r);
        SqlConnection sql;
        Prepara_connessione_archivi(sql);
        ASSERT_TRUE(sql.connect());
        Catena_sql k(sql);
        for (size_t i = 0; i < c.fasi.size(); ++i) {
            Fase_fatturati &f = c.fasi[i];
            if (i + 1 < c.fasi.size())
                k.Passo(f.stato, {}, f.righe, f.valori);
            else
                k.Risultato(f.stato, {}, f.righe, f.valori);
            if (!f.tipi.empty())
                k.Tipi(f.tipi);
        }
        QStringList stati;
        int righe_lette = 0;
        k.Su_stato([&](const QString &t) {
            // The text comes before its statement: the one before has run.
            stati << t + QStringLiteral("@%1").arg(righe_lette);
            ++righe_lette;
        });
        SqlRowSet rs;
        ASSERT_EQ(k.Esegui(rs), Catena_sql::Esito::Fatto) << movimentato << k.Messaggio().toStdString();
        EXPECT_GT(rs.recordCount(), 0) << movimentato;
        QStringList attesi{QStringLiteral(" Selezione Clienti in corso ..."),
                           QStringLiteral(" Selezione Articoli in corso ...")};
        attesi << QStringLiteral(" Selezione Fase 1/4 in corso ...");
        // Phase 2: the moved article's customers, then the document summary.
        if (*movimentato)
            attesi << QStringLiteral(" Selezione Fase 2/4 in corso ...");
        attesi << QStringLiteral(" Selezione Fase 2/4 in corso ...")
               << QStringLiteral(" Selezione Fase 3/4 in corso ...")
               << QStringLiteral(" Selezione Fase 4/4 in corso ...")
               << QStringLiteral(" Riepilogo Finale in corso ...");
        for (int i = 0; i < attesi.size(); ++i)
            attesi[i] += QStringLiteral("@%1").arg(i);
        EXPECT_EQ(stati.join(u',').toStdString(), attesi.join(u',').toStdString()) << movimentato;

        // The document summary phase 3 reads: one row per customer and
        // article with the line side's values and both years' sums; with
        // A1 moved only Rossi and Verdi (A1 in 2024), all their articles,
        // not Bianchi (only "a1").
        SqlRowSet doc;
        ASSERT_TRUE(sql.open({QStringLiteral("SELECT MMCC,SSSS,GR1,GR2,GR3,IMPFAT1,IMPFAT2,QTAFAT1,QTAFAT2 "),
                              QStringLiteral("FROM #FATDOC ORDER BY MMCC,GR2")},
                             doc))
            << sql.lastError().toStdString();
        QStringList letti;
        for (doc.first(); !doc.eof(); doc.next()) {
            QStringList v;
            for (int i = 0; i < doc.columnCount(); ++i)
                v << (i >= 5  ? QString::number(doc.value(i).toDouble(), 'f', 2)
                      : i < 2 ? QString::number(doc.value(i).toDouble())
                              : QString::fromStdString(doc.value(i).s).trimmed());
            letti << v.join(u'|');
        }
        QStringList righe_doc{QStringLiteral("1|1|*** 1/1|A1 / Vite|***|169.50|100.00|6.00|2.00"),
                              QStringLiteral("1|1|*** 1/1|A2 / Dado|***|40.00|0.00|4.00|0.00"),
                              QStringLiteral("2|1|*** 2/1|A1 / Vite|***|0.00|40.00|0.00|1.00"),
                              QStringLiteral("2|1|*** 2/1|A3 / Bullone|***|60.00|0.00|0.00|0.00")};
        if (!*movimentato)
            righe_doc << QStringLiteral("3|1|*** 3/1|.2 / Codice Libero|***|30.00|0.00|1.00|0.00")
                      << QStringLiteral("3|1|*** 3/1|A1 / Vite|***|9.00|0.00|1.00|0.00");
        EXPECT_EQ(letti.join(u'\n').toStdString(), righe_doc.join(u'\n').toStdString()) << movimentato;
    }
}

TEST(FatturatoProdotto, CustomerAndArticleWithLastPriceAndQuantities)
{
    Ambiente_prodotto a;
    TFM_SSCLIFATPRODOTTO f(nullptr);
    f.show();
    pump();
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Clienti - Fatturato per articolo a confronto con anno precedente"));
    // The defaults: the working year, "da Fatture", "Cliente" then "Codice
    // e Descrizione"; 26 items in the first box, 27 in the others.
    EXPECT_EQ(f.ME_DATAINI->date(), QDate(2025, 1, 1));
    EXPECT_EQ(f.ME_DATAFIN->date(), QDate(2025, 12, 31));
    EXPECT_EQ(f.CB_DOC->currentText(), QStringLiteral("da Fatture"));
    EXPECT_EQ(f.CB_QTA->currentText(), QStringLiteral("Normale"));
    EXPECT_EQ(f.CB_RAG[0]->currentText(), QStringLiteral("Cliente"));
    EXPECT_EQ(f.CB_RAG[1]->currentText(), QStringLiteral("Codice e Descrizione"));
    EXPECT_EQ(f.CB_RAG[0]->count(), 26);
    EXPECT_EQ(f.CB_RAG[1]->count(), 27);
    EXPECT_EQ(f.CB_RAG[1]->itemText(26), QStringLiteral("Agente Documento"));
    EXPECT_EQ(f.CB_RAG[1]->itemText(8), QStringLiteral("Status Cliente"));
    EXPECT_FALSE(f.CB_ALTROCOSTO->isEnabled());
    EXPECT_EQ(ui::layoutFaults(&f), QStringList());

    Ambiente_prodotto::tasto(f, Qt::Key_F10);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // Rossi A1: 120 + 49,50 = 169,50 against 100, change 41,00 (41,0029
    // truncated); 2 + 3 (the gift) + 1 = 6 against 2, average 28,25 and
    // 50; the latest line of 20.05: price 55 less 10% (not the 60 of
    // February). A2: 40 on 4. Verdi: A3 80 - 20 with its quantity back to
    // 0 (no average), A1 only in 2024: two rows. Bianchi's free code.
    const std::vector<const char *> campi{"IMPFAT1", "IMPFAT2", "MARGINEF", "QTAFAT1", "QTAFAT2", "QTADIF",
                                          "PREMED1", "PREMED2", "DATAULT",  "PREZZO",  "SCONTO1"};
    EXPECT_EQ(Testo_prodotto(Ambiente_prodotto::Righe(f, campi)),
              Testo_prodotto(QStringList(
                  {"Cliente : BIANCHI 3/1: 30,00", "  .2 / Codice Libero: 30,00   1  1 30,00  01.06.2025 30",
                   "Cliente : ROSSI 1/1: 209,50 100,00 52,27%",
                   "  A1 / Vite: 169,50 100,00 41% 6 2 4 28,25 50,00 20.05.2025 55 10%",
                   "  A2 / Dado: 40,00   4  4 10,00  10.02.2025 10", "Cliente : VERDI 2/1: 60,00 40,00 33,33%",
                   "  A1 / Vite:  40,00   1 -1  40,00 09.09.2024 40", "  A3 / Bullone: 60,00        08.04.2025 20"})));
    // The totals: 299,50 against 140 = 53,26%; quantities only in the
    // article rows (the customer groups mix articles).
    EXPECT_EQ(Ambiente_prodotto::Piede(f, "IMPFAT1"), QStringLiteral("299,50"));
    EXPECT_EQ(Ambiente_prodotto::Piede(f, "MARGINEF"), QStringLiteral("53,26%"));
    EXPECT_EQ(Ambiente_prodotto::Piede(f, "QTAFAT1"), QString());
    // The widths: 155 for the levels, 90 for the values, 107 for the
    // change, 80 for the date.
    const ui::GridModel &modello = *f.Lista()->griglia->gridModel();
    for (const auto &[campo, larghezza] : {std::pair{"GR1", 155},
                                           {"IMPFAT2", 90},
                                           {"MARGINEF", 107},
                                           {"QTADIF", 90},
                                           {"PREMED1", 90},
                                           {"COSFAT1", 90},
                                           {"MARGINE1", 90},
                                           {"SENCOS2", 90},
                                           {"DATAULT", 80},
                                           {"PREZZO", 90},
                                           {"SCONTO2", 90}})
        EXPECT_EQ(modello.columns()[size_t(modello.columnIndex(QString::fromLatin1(campo)))].width, larghezza) << campo;

    // The print without costs: the " SC" layout, its labels and rows.
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1);
    const QString pdf = a.stampe.testi.last();
    for (const char *t :
         {"CLIENTI - Fatturato per articolo a confronto con anno precedente", "per Cliente + Codice e Descrizione",
          "Periodo 2025 - dal 01.01.2025 al 31.12.2025", "Anni precedenti : periodo completo", "Sel.Doc. : da Fatture",
          "Cliente : ROSSI 1/1", "A1 / Vite", "Codice Libero", "TOTALI",
          // The deviation in the group footers and the totals from their sums:
          // Rossi 209,50 against 100, Verdi 60 against 40, all 299,50 against 140.
          "52,27%", "33,33%", "53,26%"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
    // The group average prices from the group's sums: Rossi 209,50 on 6 + 4
    // = 20,95 and 100 on 2 = 50; Verdi no quantity this year (none shown)
    // and 40 on 1; Bianchi 30 on 1. The detail's zeros blank (Verdi's A1
    // this year); the headings over their columns.
    QStringList righe;
    for (const QString &r : pdf.split(u'\n'))
        righe << r.simplified();
    for (const char *r : {"Totale 210 100 52,27% 20,95 50", "Totale 60 40 33,33% 40", "Totale 30 0 30",
                          "A1 / Vite 40 1 -1 40 09.09.2024 40", "FATTURATO Quantità Prezzo Medio Ultimo movimento"})
        EXPECT_TRUE(righe.contains(QString::fromUtf8(r))) << r << "\n" << pdf.toStdString();
    Ambiente_prodotto::tasto(f, Qt::Key_F4);

    // "Esclude le qtà ad importo Zero ...": the gift's 3 out, 169,50 / 3.
    f.CB_QTA->setCurrentIndex(1);
    enterField(f.Articoli()->ED_ARTICOLO, QStringLiteral("A1"));
    Ambiente_prodotto::tasto(f, Qt::Key_F10);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(Testo_prodotto(Ambiente_prodotto::Righe(f, {"QTAFAT1", "PREMED1", "PREZZO"})),
              Testo_prodotto(QStringList(
                  {"Cliente : ROSSI 1/1:", "  A1 / Vite: 3 56,50 55", "Cliente : VERDI 2/1:", "  A1 / Vite:   40"})));
    Ambiente_prodotto::tasto(f, Qt::Key_F4);

    // "Articolo movimentato" A2 typed by its barcode: Rossi alone, with all
    // his articles.
    enterField(f.ED_ARTMOV, QStringLiteral("8001234"));
    EXPECT_EQ(f.ED_ARTMOV->text(), QStringLiteral("A2"));
    Ambiente_prodotto::tasto(f, Qt::Key_F10);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(
        Testo_prodotto(Ambiente_prodotto::Righe(f, {"IMPFAT1"})),
        Testo_prodotto(QStringList({"Cliente : ROSSI 1/1: 209,50", "  A1 / Vite: 169,50", "  A2 / Dado: 40,00"})));
}

// The previous year without its receipts: told, with the retail sales'
// last sentence, and the run goes on.
TEST(FatturatoProdotto, AMissingReceiptsTableIsToldAsRetailTurnover)
{
    Ambiente_prodotto a;
    QFile::remove(QDir(a.a24).filePath(QStringLiteral("RICMOV.DBF")));
    QFile::remove(QDir(a.a24).filePath(QStringLiteral("ricmov.dbf")));
    TFM_SSCLIFATPRODOTTO f(nullptr);
    f.show();
    pump();
    f.CB_DOC->setCurrentIndex(f.CB_DOC->findText(QStringLiteral("da Ricevute FIscali")));
    Ambiente_prodotto::tasto(f, Qt::Key_F10);
    const QStringList t = a.servizi.prompts.texts();
    const QString atteso =
        QStringLiteral("ATTENZIONE !\n\nIl file Ricevute riferito all'anno 2024 è inesistente in\narea \" ") + a.a24 +
        QStringLiteral(" \"\n\nIl fatturato delle Vendite al Dettaglio dell'anno 2024 non verrà considerato.");
    EXPECT_TRUE(t.contains(atteso)) << t.join(u'|').toStdString();
}

TEST(FatturatoProdotto, CostWithExtraCostAndMargins)
{
    Ambiente_prodotto a;
    TFM_SSCLIFATPRODOTTO f(nullptr);
    f.show();
    pump();
    // "Ultimo o Medio" with "Lavorazione": A1 50, A2 5,50 + 1 = 6,50, A3 0.
    f.CB_COSTO->setCurrentIndex(1);
    EXPECT_TRUE(f.CB_ALTROCOSTO->isEnabled());
    f.CB_ALTROCOSTO->setCurrentIndex(1);
    Ambiente_prodotto::tasto(f, Qt::Key_F10);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // Rossi A1 2025: 6 x 50 = 300 on 169,50: -43,49 (-43,5 truncated
    // toward zero after +0,0049); 2024 2 x 50 on 100: 0. A2 4 x 6,50 = 26
    // on 40: 35. Verdi A3: two lines without cost; A1 2024 50 on 40:
    // -19,99. The free code is no article: no cost, not without cost.
    const std::vector<const char *> campi{"COSFAT1", "MARGINE1", "FATXCOS1", "DIFFATCOS1", "SENCOS1",
                                          "COSFAT2", "MARGINE2", "FATXCOS2", "SENCOS2"};
    EXPECT_EQ(
        Testo_prodotto(Ambiente_prodotto::Righe(f, campi)),
        Testo_prodotto(QStringList({"Cliente : BIANCHI 3/1:", "  .2 / Codice Libero:",
                                    "Cliente : ROSSI 1/1: 326,00 -35,74% 209,50 -116,50  100,00  100,00",
                                    "  A1 / Vite: 300,00 -43,49% 169,50 -130,50  100,00  100,00",
                                    "  A2 / Dado: 26,00 35% 40,00 14,00", "Cliente : VERDI 2/1:     2 50,00 -20% 40,00",
                                    "  A1 / Vite:      50,00 -19,99% 40,00", "  A3 / Bullone:     2"})));
    // Totals from the sums: 326 on 209,50 rounded: -35,74%.
    EXPECT_EQ(Ambiente_prodotto::Piede(f, "COSFAT1"), QStringLiteral("326,00"));
    EXPECT_EQ(Ambiente_prodotto::Piede(f, "MARGINE1"), QStringLiteral("-35,74%"));
    // Back to "Nessuno": the extra cost too, and disabled.
    Ambiente_prodotto::tasto(f, Qt::Key_F4);
    f.CB_COSTO->setCurrentIndex(3);
    f.CB_ALTROCOSTO->setCurrentIndex(2);
    f.CB_COSTO->setCurrentIndex(0);
    EXPECT_EQ(f.CB_ALTROCOSTO->currentIndex(), 0);
    EXPECT_FALSE(f.CB_ALTROCOSTO->isEnabled());
}

TEST(FatturatoProdotto, LevelChecks)
{
    Ambiente_prodotto a;
    TFM_SSCLIFATPRODOTTO f(nullptr);
    f.show();
    pump();
    // Box 1 lists item k at k - 1, the others at k.
    struct Caso
    {
        int rag1, rag2, rag3;
        QString messaggio; // empty: accepted
    } casi[] = {
        {2, 9, 0, Messaggio_cliente_incongruente()},   // Cliente, Zona
        {9, 2, 0, {}},                                 // Zona, Cliente
        {13, 2, 0, {}},                                // Codice e Descrizione, Cliente
        {14, 15, 0, Messaggio_articolo_descrizione()}, // Descrizione e Codice, Tipo Prodotto
        {15, 14, 0, {}},                               // Tipo Prodotto, Descrizione e Codice
        {1, 0, 13, Messaggio_livelli_non_consecutivi()},
        {1, 13, 13, Messaggio_livelli_uguali()},
    };
    for (const Caso &c : casi) {
        f.CB_RAG[0]->setCurrentIndex(c.rag1 - 1);
        f.CB_RAG[1]->setCurrentIndex(c.rag2);
        f.CB_RAG[2]->setCurrentIndex(c.rag3);
        a.servizi.prompts.calls.clear();
        Ambiente_prodotto::tasto(f, Qt::Key_F10);
        if (c.messaggio.isEmpty()) {
            EXPECT_TRUE(f.Risultato()) << c.rag1 << " " << a.ultimo().toStdString();
            Ambiente_prodotto::tasto(f, Qt::Key_F4);
        } else {
            EXPECT_FALSE(f.Risultato()) << c.rag1;
            EXPECT_EQ(a.ultimo().toStdString(), c.messaggio.toStdString()) << c.rag1;
        }
    }
}

TEST(FatturatoProdotto, SelectionPanelCaptionsHintsAndLevelItems)
{
    Ambiente_prodotto a;
    TFM_SSCLIFATPRODOTTO f(nullptr);
    f.show();
    pump();
    Titoli_livelli(f, QStringLiteral(" Raggruppamento LIVELLO       "), {"1°", "2°", "3°", "4°"});
    EXPECT_EQ(f.TB_PULIZIA->text(), QStringLiteral(" F4 - Pulizia"));
    EXPECT_EQ(f.TB_CONF->toolTip(), QStringLiteral("F10 - Conferma la lista"));
    // No hints of their own: "Ricerca " and the row's caption.
    const std::pair<const char *, const char *> suggerimenti[] = {
        {"BTR_CLIENTE", "Ricerca cliente"},
        {"BTR_CODISO", "Ricerca codice Iso"},
        {"BTR_STATUS", "Ricerca status"},
        {"BTR_REGIONE", "Ricerca regione"},
        {"BTR_AGENTE", "Ricerca agente"},
        {"BTR_CATEGORIA", "Ricerca categoria"},
        {"BTR_ZONA", "Ricerca zona"},
        {"BTR_PROV", "Ricerca provincia"},
        {"BTR_ARTMOV", "Ricerca articolo movimentato"},
        {"BTR_ARTICOLO", "Ricerca articolo"},
        {"BTR_ACATEGORIA", "Ricerca categoria"},
        {"BTR_TIPO_PROD", "Ricerca tipo prodotto"},
        {"BTR_AGRUPPO", "Ricerca gruppo"},
        {"BTR_CLASSE", "Ricerca classe"},
        {"BTR_ARTSTATUS", "Ricerca status"},
        {"BTR_ARTSTATUSB", "Ricerca status B"},
    };
    for (const auto &[nome, testo] : suggerimenti) {
        const QWidget *b = f.findChild<QWidget *>(QString::fromLatin1(nome));
        ASSERT_TRUE(b) << nome;
        EXPECT_EQ(b->toolTip().toStdString(), testo) << nome;
    }
    // Enter walks the controls in their order, from the last level back to the first.
    const QStringList ordine =
        QStringLiteral("ME_DATAELAB AE_MMCC AE_SSSS ED_CODISO ED_STATUS ED_GRUPPO AE_COD_REG AE_COD_AGE "
                       "ED_CATEGORIA AE_COD_ZON ED_PROV ED_DACAP ED_ACAP ED_ARTMOV ED_ARTICOLO "
                       "ED_ACATEGORIA ED_TIPO_PROD ED_AGRUPPO ED_CLASSE ED_ARTSTATUS ED_ARTSTATUSA "
                       "ED_ARTSTATUSB ED_ARTSTATUSC ED_ARTSTATUSD ME_DATAINI ME_DATAFIN CB_DOC CB_QTA "
                       "CB_COSTO CB_ALTROCOSTO CB_RAG1 CB_RAG2 CB_RAG3 CB_RAG4 ME_DATAELAB")
            .split(u' ');
    f.CB_COSTO->setCurrentIndex(1); // "Altro costo" enabled
    focusOn(f.ME_DATAELAB);
    QStringList giro;
    for (int i = 0; i < int(ordine.size()); ++i) {
        QWidget *w = QApplication::focusWidget();
        while (w && !QRegularExpression(QStringLiteral("^(ME|AE|ED|CB)_")).match(w->objectName()).hasMatch())
            w = w->parentWidget();
        giro << (w ? w->objectName() : QStringLiteral("?"));
        if (!w)
            break;
        press(w, Qt::Key_Return);
        pump();
    }
    EXPECT_EQ(giro.join(u' ').toStdString(), ordine.join(u' ').toStdString());
    Ambiente_prodotto::tasto(f, Qt::Key_F4);

    // Boxes 2 to 4: "Disattivato" and the 26 kinds; box 1 the kinds only.
    ASSERT_EQ(f.CB_RAG[1]->count(), 27);
    ASSERT_EQ(f.CB_RAG[0]->count(), 26);
    const std::pair<int, const char *> voci[] = {{0, "Disattivato"},           {1, "Cliente dati completi"},
                                                 {5, "Regione da Provincia"},  {12, "Listino"},
                                                 {14, "Descrizione e Codice"}, {24, "Classe di sconto"},
                                                 {25, "Sigla Documento"},      {26, "Agente Documento"}};
    for (const auto &[i, testo] : voci) {
        EXPECT_EQ(f.CB_RAG[1]->itemText(i).toStdString(), testo) << i;
        if (i > 0) {
            EXPECT_EQ(f.CB_RAG[0]->itemText(i - 1).toStdString(), testo) << i;
        }
    }
}

TEST(FatturatoProdotto, FourColumnSetsOfTheWorkbook)
{
    Ambiente_prodotto a;
    TFM_SSCLIFATPRODOTTO f(nullptr);
    f.show();
    pump();
    struct Caso
    {
        int rag2, costo;
        int tipo;
        const char *file;
        std::vector<QString> righe; // expected among the sheet's rows
    } casi[] = {
        // By customer alone, no cost: 9 columns, a flat list.
        {0,
         0,
         0,
         "Set0.xlsx",
         {QStringLiteral("Pagina 1|9|landscape"), QStringLiteral("FATTURATO|Ultimo Movimento"),
          QStringLiteral("Cliente|2025|2024|% scostam.|Data"), QStringLiteral("ROSSI 1/1|209.5|100|52.27| 20.05.2025"),
          QStringLiteral("VERDI 2/1|60|40|33.33| 08.04.2025"), QStringLiteral("Totali  |299.5|140|53.26")}},
        // By customer and article: quantities, average prices, the latest
        // line; the customer's subtotals without quantities.
        {13,
         0,
         1,
         "Set1.xlsx",
         {QStringLiteral("Pagina 1|18|landscape"), QStringLiteral("FATTURATO|QUANTITA'|Prezzo Medio|Ultimo Movimento"),
          QStringLiteral("Cliente|Codice e Descrizione|2025|2024|% scostam.|2025|2024|differenza|2025|2024|Data|"
                         "Prezzo|% Sconto 1|% Sconto 2|% Sconto list."),
          QStringLiteral("A1 / Vite|169.5|100|41|6|2|4|28.25|50| 20.05.2025|55|10|0|0"),
          QStringLiteral("Totali  |299.5|140|53.26")}},
        // By customer with "Ultimo o Medio": A1 50, A2 5,50, A3 none;
        // without an article level the gift is out: 3 x 50 + 4 x 5,50 =
        // 172 on 209,50, 17,90.
        {0,
         1,
         2,
         "Set2.xlsx",
         {QStringLiteral("Pagina 1|19|landscape"),
          QStringLiteral("FATTURATO|COSTO DEL FATTURATO 2025|COSTO DEL FATTURATO 2024|Ultimo Movimento"),
          QStringLiteral("ROSSI 1/1|209.5|100|52.27|172|17.9|209.5|37.5|0|100|0|100|0|0| 20.05.2025"),
          QStringLiteral("Totali  |299.5|140|53.26|172|17.9|209.5|37.5|2|150|-6.67|140|-10|0")}},
        // Both: 28 columns.
        {13,
         1,
         3,
         "Set3.xlsx",
         {QStringLiteral("Pagina 1|28|landscape"),
          QStringLiteral("FATTURATO|QUANTITA'|Prezzo Medio|COSTO DEL FATTURATO 2025|COSTO DEL FATTURATO 2024|"
                         "Ultimo Movimento"),
          QStringLiteral("A2 / Dado|40|0|0|4|0|4|10|0|22|45|40|18|0|0|0|0|0|0| 10.02.2025|10|0|0|0"),
          QStringLiteral("Totali  |299.5|140|53.26|322|-34.94|209.5|-112.5|2|150|-6.67|140|-10|0")}},
    };
    for (const Caso &c : casi) {
        f.CB_RAG[1]->setCurrentIndex(c.rag2);
        f.CB_COSTO->setCurrentIndex(c.costo);
        Ambiente_prodotto::tasto(f, Qt::Key_F10);
        ASSERT_TRUE(f.Risultato()) << c.file << " " << a.ultimo().toStdString();
        EXPECT_EQ(f.Tipo_colonne(), c.tipo) << c.file;
        const QStringList r = a.Esporta(f, QString::fromLatin1(c.file));
        for (const QString &x : c.righe)
            EXPECT_TRUE(r.contains(x)) << c.file << ": " << x.toStdString() << "\n" << Testo_prodotto(r);
        Ambiente_prodotto::tasto(f, Qt::Key_F4);
    }
}

namespace {

// Each row of a workbook page: its first two texts, then one mark per
// column 1..28: 'F' framed and filled, 'b' framed, '.' neither; bold
// columns upper-case the 'F'/'b' as 'X'/'B' ('*' bold alone); then the
// values of columns 9..13.
QStringList Riquadri_prodotto(const QString &file)
{
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import openpyxl,sys\n"
                             "s=openpyxl.load_workbook(sys.argv[1])['Pagina 1']\n"
                             "for r in range(6,s.max_row+1):\n"
                             " t=[str(s.cell(r,c).value) for c in (1,2) if s.cell(r,c).value]\n"
                             " m=''\n"
                             " for c in range(1,29):\n"
                             "  x=s.cell(r,c);f=x.fill.fill_type is not None;b=x.border.left.style is not None\n"
                             "  k='F' if f and b else 'b' if b else '.'\n"
                             "  if x.font.b: k={'F':'X','b':'B','.':'*'}[k]\n"
                             "  m+=k\n"
                             " v='|'.join(repr(s.cell(r,c).value) for c in range(9,14))\n"
                             " print(' '.join(t).replace('\\n',' ')+'\\t'+m+' '+v)\n"),
              file});
    py.waitForFinished(30000);
    return QString::fromUtf8(py.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// The marks of the first row whose texts begin with testo.
QString Riquadro_riga(const QStringList &righe, const QString &testo)
{
    for (const QString &r : righe)
        if (r.startsWith(testo))
            return r.mid(r.indexOf(u'\t') + 1);
    return QString();
}

} // namespace

// Customer then article: the customer's rows carry no quantities, so their
// frame and fill stop at the change (column 8) and, with costs, take up
// again over the cost columns 14..23; the average prices, the latest
// line's data and discounts stay plain. The article rows are boxed from
// their column to the set's last summed column; the totals row of the
// costs set skips the quantity and price columns.
TEST(FatturatoProdotto, GroupRowsBoxesAndTotalsCoverTheSummedColumnsOnly)
{
    Ambiente_prodotto a;
    TFM_SSCLIFATPRODOTTO f(nullptr);
    f.show();
    pump();
    struct Caso
    {
        int costo;
        const char *file;
        const char *cliente, *articolo, *totali;
    } casi[] = {
        // Set 1: 18 columns, the last summed one the quantity difference.
        // The customer's quantities 0 (blank through the formats).
        {0, "Riquadri1.xlsx", "FFFFFXXX.................... 0|0|0|None|None", ".bbbbbbbbbb................. 4|0|4|10|0",
         ".....XXX.................... None|None|None|None|None"},
        // Set 3: 28 columns, the last summed one the second year's lines
        // without cost; 0 in the average prices of the customer's row, a
        // blank in the totals' quantities and prices.
        {1, "Riquadri3.xlsx", "FFFFFXXX.....XXXXXXXXXX..... 0|0|0|0|0", ".bbbbbbbbbbbbbbbbbbbbbb..... 4|0|4|10|0",
         ".....XXX.....XXXXXXXXXX..... ' '|' '|' '|' '|' '"},
    };
    for (const Caso &c : casi) {
        f.CB_RAG[1]->setCurrentIndex(13);
        f.CB_COSTO->setCurrentIndex(c.costo);
        Ambiente_prodotto::tasto(f, Qt::Key_F10);
        ASSERT_TRUE(f.Risultato()) << c.file << " " << a.ultimo().toStdString();
        a.Esporta(f, QString::fromLatin1(c.file));
        const QString file = QDir(a.cartella.path()).filePath(QString::fromLatin1(c.file));
        const QStringList r = Riquadri_prodotto(file);
        const std::string tutto = r.join(u'\n').toStdString();
        EXPECT_EQ(Riquadro_riga(r, QStringLiteral("ROSSI")).toStdString(), c.cliente) << c.file << "\n" << tutto;
        EXPECT_EQ(Riquadro_riga(r, QStringLiteral("A2 / Dado")).toStdString(), c.articolo) << c.file << "\n" << tutto;
        EXPECT_EQ(Riquadro_riga(r, QStringLiteral("Totali")).toStdString(), c.totali) << c.file << "\n" << tutto;
        Ambiente_prodotto::tasto(f, Qt::Key_F4);
    }
}

TEST(FatturatoProdotto, AFailedSaveIsToldThenTheExportEnds)
{
    Ambiente_prodotto a;
    TFM_SSCLIFATPRODOTTO f(nullptr);
    f.show();
    pump();
    Ambiente_prodotto::tasto(f, Qt::Key_F10);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    a.servizi.prompts.calls.clear();
    a.servizi.prompts.answers = {Si};
    a.servizi.files.answers = {QDir(a.cartella.path()).filePath(QStringLiteral("manca/Vendite.xlsx"))};
    f.TB_EXCEL->click();
    pump();
    const QStringList t = a.servizi.prompts.texts();
    ASSERT_GE(t.size(), 2);
    EXPECT_EQ(t[t.size() - 2].toStdString(),
              "ATTENZIONE !\n\nErrore nel salvataggio del file Excel.\nFile non creato.");
    EXPECT_EQ(t.last().toStdString(), "ATTENZIONE ! Export dei dati in Excel terminato.");
    EXPECT_FALSE(QFile::exists(QDir(a.cartella.path()).filePath(QStringLiteral("manca/Vendite.xlsx"))));
}

TEST(FatturatoProdotto, ShippedTemplatesAreTheBuiltInLayouts)
{
    Ambiente_prodotto a;
    TFM_SSCLIFATPRODOTTO f(nullptr);
    for (const char *nome : {"Clienti - Fatturato per prodotto a confronto con anno precedente SC.rtm",
                             "Clienti - Fatturato per prodotto a confronto con anno precedente.rtm"}) {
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

TEST(FatturatoProdotto, CustomerWithFullDataBesideItsArticles)
{
    Ambiente_prodotto a;
    TFM_SSCLIFATPRODOTTO f(nullptr);
    f.show();
    pump();
    // "Cliente dati completi" then the article: the customer's columns
    // travel with the rows; the print gives the name, address and phones.
    f.CB_RAG[0]->setCurrentIndex(0);
    Ambiente_prodotto::tasto(f, Qt::Key_F10);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    const QStringList righe = Ambiente_prodotto::Righe(f, {"IMPFAT1", "QTAFAT1"});
    EXPECT_TRUE(righe.contains(QStringLiteral("  A1 / Vite: 169,50 6"))) << Testo_prodotto(righe);
    EXPECT_TRUE(righe.contains(QStringLiteral("  A3 / Bullone: 60,00"))) << Testo_prodotto(righe);
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1);
    const QString pdf = a.stampe.testi.last();
    for (const char *t : {"ROSSI", "via roma 1 - 20100 milano mi", "tel. 02 123",
                          "per Cliente dati completi + Codice e "
                          "Descrizione"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
    // The workbook: the name in capitals in column 1, the contact block in
    // 2, the article in 3.
    const QString tutto = a.Esporta(f, QStringLiteral("Completi.xlsx")).join(u'\n');
    EXPECT_TRUE(tutto.contains(QStringLiteral("ROSSI|via roma 1\n20100 milano mi\nTel. 02 123|209.5|100|52.27")))
        << tutto.toStdString();
    EXPECT_TRUE(tutto.contains(QStringLiteral("A1 / Vite|169.5|100|41|6|2|4|28.25|50| 20.05.2025|55|10|0|0")))
        << tutto.toStdString();
}
