// The article share of turnover over the current area's invoice lines:
// three articles (one with cost 0) and a free-code line without cost, a
// credit note; shares and margins per article and per group against
// figures worked by hand, in both orderings; the level checks, the cost
// password, the options; the print read back from its PDF and the
// workbook with openpyxl.

#include "statistics/analisi/u_ssartstf.h"

#include "selezioni/lista_selezione.h"
#include "statistics/comune/filtri_articoli_statistica.h"

#include "area_statistica.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/statistiche/fatturati/quota_articoli.h"
#include "lib/statistiche/piattaforma/livelli_statistica.h"
#include "lib/statistiche/piattaforma/quote_fatturato.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/scripted_services.h"
#include "support/griglie_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolButton>

using namespace vorn;
using namespace vorn::test;

namespace {

enum : int { FAT_QA = 1, NOTA_QA, BANCO_QA, RESO_QA };

std::string testi_qa(const QStringList &l)
{
    return l.join(u'\n').toStdString();
}

int voce_qa(int casella, Livello l)
{
    return Codice_voce_livello(Voci_quota_articoli(), l) - (casella == 0 ? 1 : 0);
}

struct Ambiente_quota : Area_statistica
{
    void riga(int numero, QDate d, int causale, const char *tipo, const char *articolo, const char *descrizione,
              double qta, double importo)
    {
        Tabella m(QStringLiteral("FATMOV"));
        apri(m, a25);
        aggiungi(m, {{"NUMERO", numero},
                     {"DATA", d},
                     {"CODCAUSA", causale},
                     {"MMCC", 1},
                     {"SSSS", 1},
                     {"TIPO", tipo},
                     {"ARTICOLO", articolo},
                     {"DESC", descrizione},
                     {"QTA", qta},
                     {"IMPXFAT", importo}});
    }

    explicit Ambiente_quota(const char *atinptot = "S")
    {
        Sessione_corrente().Anno_lavoro = 2025;
        Sessione_corrente().Area_modelli = cartella.path();
        Sessione_corrente().Cartella_programma = cartella.path();
        a25 = AreaDiLavoro::q(area.anni.at(1));
        Tabella articoli, gruppi;
        primoRecord(QStringLiteral("DITTA"), {{"DI_ANNOLAV", 2025}, {"DI_RAGIONE", "ROSSI SRL"}});
        primoRecord(QStringLiteral("TAB_MAG"), {{"ATINPTOT", atinptot}});
        apriTabella(gruppi, QStringLiteral("GRUPPI"));
        aggiungi(gruppi, {{"CODICE", "G1"}, {"DESC", "Ferramenta"}});
        aggiungi(gruppi, {{"CODICE", "g2"}, {"DESC", "Bulloneria"}});
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        // A1 last cost 6; B2 no cost at all (cost 0, still a cost); C3 last cost 12.
        aggiungi(articoli, {{"CODICE", "A1"}, {"DESC", "Vite"}, {"GRUPPO", "G1"}, {"COSTO_ULT", 6.0}});
        aggiungi(articoli, {{"CODICE", "B2"}, {"DESC", "Bullone"}, {"GRUPPO", "G2"}});
        aggiungi(articoli, {{"CODICE", "C3"}, {"DESC", "Dado"}, {"GRUPPO", "G1"}, {"COSTO_ULT", 12.0}});
        aggiungi(articoli, {{"CODICE", "D4"}, {"DESC", "Rondella"}, {"GRUPPO", "G1"}, {"COSTO_ULT", 1.0}});
        Tabella causali(QStringLiteral("CAUSAMAG"));
        apri(causali, a25);
        const char *c[][4] = {{"FATTURA", "F", "-", "S"},
                              {"NOTA DI CREDITO", "N", "+", "S"},
                              {"VENDITA AL BANCO", "V", "-", ""},
                              {"RESO VENDITA AL BANCO", "J", "+", ""}};
        for (const auto &r : c) {
            const uint32_t n =
                aggiungi(causali, {{"DESC", r[0]}, {"TIPO", r[1]}, {"GIACENZA", r[2]}, {"FATTURATO1", r[3]}});
            modifica(causali, n, {{"CODICE", double(n)}});
        }
        // Invoice 1: A1 10 for 100, B2 2 for 50, a free-code line 1 for 30,
        // a description line.
        riga(1, {2025, 2, 5}, FAT_QA, "A", "A1", "Vite", 10, 100);
        riga(1, {2025, 2, 5}, FAT_QA, "A", "B2", "Bullone", 2, 50);
        riga(1, {2025, 2, 5}, FAT_QA, "V", ".2", "Pezzo speciale", 1, 30);
        riga(1, {2025, 2, 5}, FAT_QA, "V", ".3", "Consegna al piano", 0, 0);
        // A credit note of one B2 (25); invoice 3: C3 4 for 40, a gift of D4.
        riga(2, {2025, 3, 10}, NOTA_QA, "A", "B2", "Bullone", 1, 25);
        riga(3, {2025, 4, 15}, FAT_QA, "A", "C3", "Dado", 4, 40);
        riga(3, {2025, 4, 15}, FAT_QA, "A", "D4", "Rondella omaggio", 3, 0);
        // A retail sale of A1 (2 for 24), counted only with "Tutti" documents.
        Tabella m(QStringLiteral("MOVDET"));
        apri(m, a25);
        aggiungi(m, {{"DATA_REG", QDate(2025, 6, 1)},
                     {"CAUSALE", BANCO_QA},
                     {"TIPOMOV", "V"},
                     {"TIPO", "A"},
                     {"ARTICOLO", "A1"},
                     {"QTA", 2},
                     {"IMPORTONET", 24}});
    }
    ~Ambiente_quota() { Sessione_corrente().Anno_lavoro = 0; }

    // Every row of the grid, groups first: "text: turnover margin nocost | shares F (C B A T) | qty | shares Q".
    static QStringList Righe(Statistica_base &f, const QModelIndex &padre = {}, const QString &rientro = {})
    {
        QStringList r;
        ui::GridModel &m = *f.Lista()->griglia->gridModel();
        for (int i = 0; i < m.rowCount(padre); ++i) {
            const QModelIndex x = m.index(i, 0, padre);
            QString t = x.data().toString() + QStringLiteral(":");
            for (const char *c :
                 {"IMPFAT1", "MARGINE1", "SENZACOS", "|", "PESOFA", "PESOFT", "|", "QTAFAT1", "PESOQA", "PESOQT"})
                t += QLatin1Char(' ') +
                     (*c == '|' ? QStringLiteral("|")
                                : m.index(i, m.columnIndex(QString::fromLatin1(c)), padre).data().toString());
            r << rientro + t.simplified();
            r << Righe(f, x, rientro + QStringLiteral("  "));
        }
        return r;
    }
    QStringList Cartella(const QString &file)
    {
        QProcess py;
        py.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import openpyxl,sys\n"
                                 "b=openpyxl.load_workbook(sys.argv[1])\n"
                                 "print(','.join(b.sheetnames))\n"
                                 "s=b['Pagina 1']\n"
                                 "for r in s.iter_rows(min_row=1,max_col=17):\n"
                                 " v=[(('%g' % round(c.value,3)) if isinstance(c.value,(int,float)) else str(c.value))"
                                 " for c in r if c.value not in (None,0) and str(c.value).strip()]\n"
                                 " print('|'.join(v))\n"
                                 "h=sorted({openpyxl.utils.get_column_letter(i) for d in s.column_dimensions.values()"
                                 " if d.hidden for i in range(d.min,d.max+1)})\n"
                                 "print('nascoste='+','.join(h))\n"),
                  file});
        EXPECT_TRUE(py.waitForFinished(30000));
        EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
        return QString::fromUtf8(py.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
};

// The chain run on a connection of its own, its result in rs.
bool Esegui_catena_qa(const Richiesta_quota_articoli &r, SqlConnection &sql, SqlRowSet &rs)
{
    const Catena_quota_articoli c = Catena_quota_articoli_sql(r);
    Prepara_connessione_archivi(sql);
    EXPECT_TRUE(sql.connect());
    for (size_t i = 0; i < c.fasi.size(); ++i) {
        if (c.fasi[i].solo_stato)
            continue;
        const bool ok = i + 1 < c.fasi.size() ? sql.exec(c.fasi[i].righe, nullptr, c.fasi[i].valori)
                                              : sql.open(c.fasi[i].righe, rs, c.fasi[i].valori);
        EXPECT_TRUE(ok) << i << ": " << sql.lastError().toStdString();
        if (!ok)
            return false;
    }
    return true;
}

// The result rows of the chain, each "value|...", numbers to 4 decimals.
QStringList Righe_catena_qa(const Richiesta_quota_articoli &r)
{
    SqlConnection sql;
    SqlRowSet rs;
    if (!Esegui_catena_qa(r, sql, rs))
        return {};
    QStringList out;
    for (rs.first(); !rs.eof(); rs.next()) {
        QStringList v;
        for (int i = 0; i < rs.columnCount(); ++i) {
            const SqlValue &x = rs.value(i);
            v << (x.type == SqlValue::Null   ? QStringLiteral("NULL")
                  : x.type == SqlValue::Text ? QString::fromStdString(x.s)
                                             : QString::number(x.toDouble(), 'f', 4));
        }
        out << v.join(u'|');
    }
    return out;
}

} // namespace

TEST(QuotaArticoli, LinesSummedWhileReadGiveTheGroupedLinesRows)
{
    Ambiente_quota a;
    // A1 under a second description and in the year before, a deleted C3
    // line, an article missing from the table under two descriptions, a
    // lower-case code, a second free-code line, a retail return.
    a.riga(4, {2025, 5, 2}, FAT_QA, "A", "A1", "Vite zincata", 5, 45);
    a.riga(5, {2024, 11, 3}, FAT_QA, "A", "A1", "Vite", 7, 70);
    a.riga(6, {2025, 5, 9}, FAT_QA, "A", "C3", "Dado", 9, 900);
    a.riga(6, {2025, 5, 9}, FAT_QA, "A", "Z9", "Sconosciuto", 1, 11);
    a.riga(6, {2025, 5, 9}, FAT_QA, "A", "Z9", "Ignoto", 3, 33);
    a.riga(7, {2025, 7, 1}, NOTA_QA, "A", "b2", "Bullone", 1, 5);
    a.riga(7, {2025, 7, 1}, FAT_QA, "V", ".2", "Altro pezzo", 2, 16);
    {
        Tabella m(QStringLiteral("FATMOV"));
        a.apri(m, a.a25);
        m.Go(m.RecCount() - 4); // C3 for 900
        m.Rlock(m.RecNo());
        m.Delete();
        m.Commit();
        m.Unlock(0);
        Tabella d(QStringLiteral("MOVDET"));
        a.apri(d, a.a25);
        aggiungi(d, {{"DATA_REG", QDate(2025, 8, 1)},
                     {"CAUSALE", RESO_QA},
                     {"TIPOMOV", "J"},
                     {"TIPO", "A"},
                     {"ARTICOLO", "A1"},
                     {"QTA", 1},
                     {"IMPORTONET", 12}});
    }
    // Descriptions a label reads the same: upper-cased, with a leading
    // blank, blank and "***", on a known and on a missing article.
    a.riga(8, {2025, 9, 1}, FAT_QA, "A", "A1", "VITE", 2, 18);
    a.riga(8, {2025, 9, 1}, FAT_QA, "A", "A1", " Vite", 1, 9);
    a.riga(8, {2025, 9, 1}, FAT_QA, "A", "Z9", "IGNOTO", 1, 3);
    a.riga(8, {2025, 9, 1}, FAT_QA, "A", "Z9", " Ignoto", 1, 4);
    a.riga(8, {2025, 9, 1}, FAT_QA, "A", "Z9", "", 1, 7);
    a.riga(8, {2025, 9, 1}, FAT_QA, "A", "Z9", "***", 2, 8);
    {
        // The selection's own cases: an average cost, a cost from the net
        // price of a discount class (its code twice), an article twice
        // alike and twice unlike, one without code, a blank group, a group
        // code twice (the least description), a category.
        Tabella articoli, classi, gruppi, tipi;
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        aggiungi(articoli, {{"CODICE", "E5"}, {"DESC", "Molla"}, {"COS_MED_PO", 3.5}, {"CATEGORIA", "c1"}});
        for (int i = 0; i < 2; ++i)
            aggiungi(articoli, {{"CODICE", "F6"},
                                {"DESC", "Perno"},
                                {"GRUPPO", "G3"},
                                {"PREZZO_1", 20.0},
                                {"CLASCONTI", "S1"},
                                {"CATEGORIA", "C1"}});
        aggiungi(articoli, {{"CODICE", "C3"}, {"DESC", "Dado grande"}, {"GRUPPO", "G1"}, {"COSTO_ULT", 13.0}});
        aggiungi(articoli, {{"CODICE", ""}, {"DESC", "Senza codice"}, {"GRUPPO", "G1"}});
        apriTabella(classi, QStringLiteral("TAB_CLS"));
        aggiungi(classi, {{"CODICE", "S1"}, {"SCONTOA_M", 25.0}});
        aggiungi(classi, {{"CODICE", "S1"}, {"SCONTOA_M", 10.0}});
        apriTabella(gruppi, QStringLiteral("GRUPPI"));
        aggiungi(gruppi, {{"CODICE", "g1"}, {"DESC", "Altra ferramenta"}});
        aggiungi(gruppi, {{"CODICE", "G3 "}, {"DESC", "Minuteria"}});
        apriTabella(tipi, QStringLiteral("TIPOSTMA"));
        aggiungi(tipi, {{"CODICE", "C1"}, {"DESC", "Categoria uno"}});
        a.riga(9, {2025, 10, 1}, FAT_QA, "A", "E5", "Molla", 4, 20);
        a.riga(9, {2025, 10, 1}, FAT_QA, "A", "F6", "Perno", 2, 50);
    }
    constexpr Livello D = Livello::Disattivato, G = Livello::Gruppo_articolo, C = Livello::Articolo_codice;
    struct Caso
    {
        std::array<Livello, 4> livelli;
        Scelta_costo costo;
        Documenti_fatturato documenti;
        bool periodo, zero, tutti, margine;
    } casi[] = {
        {{C, D, D, D}, Scelta_costo::Nessuno, Documenti_fatturato::Fatture, false, false, false, false},
        {{C, D, D, D}, Scelta_costo::Ultimo_o_medio, Documenti_fatturato::Tutti, true, false, false, true},
        {{Livello::Articolo_descrizione, D, D, D},
         Scelta_costo::Ultimo_o_medio,
         Documenti_fatturato::Fatture,
         false,
         true,
         false,
         false},
        {{G, C, D, D}, Scelta_costo::Ultimo_o_medio, Documenti_fatturato::Tutti, false, false, true, false},
        {{G, D, D, D}, Scelta_costo::Nessuno, Documenti_fatturato::Fatture, true, true, false, false},
        {{Livello::Categoria_articolo, Livello::Classe_sconti, C, D},
         Scelta_costo::Ultimo_o_medio,
         Documenti_fatturato::Fatture,
         false,
         false,
         true,
         false},
    };
    for (const Caso &k : casi) {
        Richiesta_quota_articoli r;
        r.livelli = k.livelli;
        r.costo = k.costo;
        r.documenti = k.documenti;
        if (k.periodo) {
            r.dal = {2025, 1, 1};
            r.al = {2025, 12, 31};
        }
        r.escludi_qta_zero = k.zero;
        r.tutti = k.tutti;
        r.per_margine = k.margine;
        const QStringList nuove = Righe_catena_qa(r);
        r.somme_in_lettura = false;
        const QStringList vecchie = Righe_catena_qa(r);
        EXPECT_GE(nuove.size(), 3);
        EXPECT_EQ(testi_qa(nuove), testi_qa(vecchie)) << int(k.livelli[0]) << " " << int(k.documenti);
    }
}

// "Tutti" only adds the zero rows of the selected articles sold nothing:
// its other rows are the rows of the list without them, figure for figure.
TEST(QuotaArticoli, ZeroRowsOfTuttiLeaveTheOtherRowsAsTheyAre)
{
    Ambiente_quota a;
    // In the period B2 nets nothing on two lines; an article missing from
    // the table, a lower-case code.
    a.riga(4, {2025, 5, 2}, FAT_QA, "A", "B2", "Bullone", 2, 20);
    a.riga(5, {2025, 6, 2}, NOTA_QA, "A", "B2", "Bullone", 2, 20);
    a.riga(6, {2025, 6, 9}, FAT_QA, "A", "Z9", "Sconosciuto", 1, 11);
    a.riga(7, {2025, 7, 1}, NOTA_QA, "A", "c3", "Dado", 1, 5);
    constexpr Livello D = Livello::Disattivato, G = Livello::Gruppo_articolo, C = Livello::Articolo_codice;
    struct Caso
    {
        std::array<Livello, 4> livelli;
        Scelta_costo costo;
        Documenti_fatturato documenti;
        bool margine;
    } casi[] = {
        {{C, D, D, D}, Scelta_costo::Ultimo_o_medio, Documenti_fatturato::Fatture, false},
        {{G, C, D, D}, Scelta_costo::Ultimo_o_medio, Documenti_fatturato::Tutti, true},
        {{G, D, D, D}, Scelta_costo::Nessuno, Documenti_fatturato::Fatture, false},
        {{Livello::Articolo_descrizione, D, D, D}, Scelta_costo::Ultimo_o_medio, Documenti_fatturato::Tutti, false},
    };
    for (const Caso &k : casi) {
        Richiesta_quota_articoli r;
        r.livelli = k.livelli;
        r.costo = k.costo;
        r.documenti = k.documenti;
        r.per_margine = k.margine;
        // A1 sells nothing in the period with the invoices alone.
        r.dal = {2025, 4, 1};
        r.al = {2025, 12, 31};
        for (bool lettura : {true, false}) {
            r.somme_in_lettura = lettura;
            r.tutti = false;
            const QStringList righe = Righe_catena_qa(r);
            r.tutti = true;
            QStringList tutte, zero;
            for (const QString &t : Righe_catena_qa(r)) {
                const QStringList v = t.split(u'|');
                ASSERT_GT(v.size(), 5);
                (v[4] == QStringLiteral("0.0000") && v[5] == QStringLiteral("0.0000") ? zero : tutte) << t;
            }
            EXPECT_GE(righe.size(), 2);
            EXPECT_EQ(testi_qa(tutte), testi_qa(righe)) << int(k.livelli[0]) << " " << int(k.documenti);
            EXPECT_FALSE(zero.isEmpty());
        }
    }
}

// The grand totals meet the rows rounded (cost 3 x 1,2344 = 3,7032 as 3,70,
// margin 100 - 3,70 / 10 x 100 = 63,00) while the row keeps its own cost
// (62,968 + 0,0049 truncated: 62,97) and the form its totals as summed
// (62,968 rounded: 62,97).
TEST(QuotaArticoli, GrandTotalsMeetTheRowsRounded)
{
    Ambiente_quota a;
    {
        Tabella articoli;
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        aggiungi(articoli, {{"CODICE", "E5"}, {"DESC", "Molla"}, {"COSTO_ULT", 1.2344}});
    }
    a.riga(9, {2025, 11, 3}, FAT_QA, "A", "E5", "Molla", 3, 10);
    Richiesta_quota_articoli r;
    r.livelli = {Livello::Articolo_codice, Livello::Disattivato, Livello::Disattivato, Livello::Disattivato};
    r.costo = Scelta_costo::Ultimo_o_medio;
    r.documenti = Documenti_fatturato::Fatture;
    r.dal = {2025, 11, 1};
    r.al = {2025, 11, 30};
    for (bool lettura : {true, false}) {
        r.somme_in_lettura = lettura;
        SqlConnection sql;
        SqlRowSet rs;
        ASSERT_TRUE(Esegui_catena_qa(r, sql, rs));
        ASSERT_EQ(rs.recordCount(), 1);
        rs.first();
        EXPECT_NEAR(rs.getDouble("IMPCOS"), 3.7032, 1e-9);
        EXPECT_NEAR(rs.getDouble("TC"), 3.70, 1e-9);
        EXPECT_NEAR(rs.getDouble("TF"), 10, 1e-9);
        EXPECT_NEAR(rs.getDouble("TQ"), 3, 1e-9);
        EXPECT_NEAR(rs.getDouble("MARGINE1"), 62.97, 1e-9);
        EXPECT_NEAR(rs.getDouble("TM"), 63.00, 1e-9);
    }

    TFM_SSARTSTF f(nullptr);
    f.show();
    pump();
    f.CB_COSTO->setCurrentIndex(1);
    enterField(f.ME_DATAINI, QStringLiteral("01.11.2025"));
    enterField(f.ME_DATAFIN, QStringLiteral("30.11.2025"));
    Ambiente_quota::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_NEAR(f.Totale_costo, 3.7032, 1e-9);
    EXPECT_DOUBLE_EQ(f.Margine_totale, 62.97);
}

// Each phase shows its status text in turn, those merged into a later
// statement too; the group phases only when they run.
TEST(QuotaArticoli, EveryPhaseShowsItsStatusInTurn)
{
    Ambiente_quota a;
    constexpr Livello D = Livello::Disattivato, C = Livello::Articolo_codice;
    const auto fasi = [](std::initializer_list<int> n) {
        QStringList t{QStringLiteral(" Selezione Articoli in corso ...")};
        for (int x : n)
            t << QStringLiteral(" Selezione Fase %1/10 in corso ...").arg(x);
        return t;
    };
    const struct
    {
        std::array<Livello, 4> livelli;
        QStringList stati;
    } casi[] = {
        {{C, D, D, D}, fasi({1, 2, 3, 4, 8, 9, 10})},
        {{Livello::Gruppo_articolo, C, D, D}, fasi({1, 2, 3, 4, 7, 8, 9, 10})},
        {{Livello::Gruppo_articolo, Livello::Tipo_prodotto, Livello::Status_articolo, C},
         fasi({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
    };
    for (const auto &k : casi)
        for (bool lettura : {true, false}) {
            Richiesta_quota_articoli r;
            r.livelli = k.livelli;
            r.costo = Scelta_costo::Ultimo_o_medio;
            r.somme_in_lettura = lettura;
            QStringList stati;
            for (const Fase_fatturati &f : Catena_quota_articoli_sql(r).fasi)
                if (stati.isEmpty() || stati.last() != f.stato)
                    stati << f.stato;
            EXPECT_EQ(testi_qa(stati), testi_qa(k.stati)) << lettura;
            // The chain still gives its rows.
            EXPECT_FALSE(Righe_catena_qa(r).isEmpty()) << lettura;
        }
}

TEST(QuoteFatturato, MarginAndShareRules)
{
    struct Caso
    {
        double n, c, troncato, arrotondato;
    } casi[] = {
        {80, 100, -19.99, -20.00},   // -(100 - 80): truncated after + 0.0049
        {100, 80, 20.00, 20.00},     // 100 - 80
        {100, 66.667, 33.33, 33.33}, // 33.333
        {100, 0, 100.00, 0},         // a cost of 0 is a cost; the totals' margin needs both
        {0, 0, 0, 0},
        {-10, 0, 0, 0},           // no division by the zero cost
        {0, 50, -99.99, 0},       // nothing sold of a cost: -100 + 0.0049 truncated
        {165, 108, 34.55, 34.55}, // 34.5454...
    };
    for (const Caso &k : casi) {
        EXPECT_DOUBLE_EQ(Margine_quote_troncato(k.n, k.c), k.troncato) << k.n << " " << k.c;
        EXPECT_DOUBLE_EQ(Margine_totale_quote(k.n, k.c), k.arrotondato) << k.n << " " << k.c;
    }
    EXPECT_DOUBLE_EQ(Quota_righe(0, 1000), 0.00001 / 1000 * 100);
    EXPECT_DOUBLE_EQ(Quota_righe(5, 0), 0);
    EXPECT_DOUBLE_EQ(Quota_gruppo(25, 0), 0);
    EXPECT_DOUBLE_EQ(Quota_gruppo(25, 100), 25);
    EXPECT_EQ(Testo_quota(50), QStringLiteral("50%"));
    EXPECT_EQ(Testo_quota(12.5), QStringLiteral("12,5%"));
    EXPECT_EQ(Testo_quota(0), QString());
    EXPECT_EQ(Testo_quota(-6.25), QStringLiteral("-6,25%"));
    EXPECT_EQ(Testo_margine_quota(-16.66), QStringLiteral("-16,66%"));
    EXPECT_EQ(Ordine_quote_sql(1, false), QStringLiteral("ORDER BY F.IMPFAT1 DESC"));
    EXPECT_EQ(Ordine_quote_sql(3, true), QStringLiteral("ORDER BY F.AM DESC,F.AF DESC,F.GR1,F.BM DESC,F.BF DESC,F.GR2,"
                                                        "F.MARGINE1 DESC,F.IMPFAT1 DESC"));
}

TEST(QuotaArticoli, SharesAndMarginsByArticleAndGroup)
{
    Ambiente_quota a;
    TFM_SSARTSTF f(nullptr);
    f.show();
    pump();
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Articoli - Statistica % Peso su Fatturato"));
    // 790 x 590, grown only as far as its fields need.
    EXPECT_EQ(f.size(), QSize(790, 590).expandedTo(f.minimumSize()));
    EXPECT_EQ(f.CB_DOC->currentText(), QStringLiteral("da Fatture"));
    EXPECT_EQ(f.CB_COSTO->currentText(), QStringLiteral("Nessuno"));
    EXPECT_EQ(f.ME_DATAINI->text(), QStringLiteral("01.01.2025"));
    EXPECT_EQ(f.ME_DATAFIN->text(), QStringLiteral("31.12.2025"));
    EXPECT_EQ(f.CB_RAG[0]->count(), 12);
    EXPECT_EQ(f.CB_RAG[1]->count(), 13);
    EXPECT_EQ(f.CB_RAG[0]->itemText(11), QStringLiteral("Classe di sconto"));
    EXPECT_EQ(testi_qa(ui::layoutFaults(&f)), "");

    // By article, last cost: A1 100 on cost 60 (40%), B2 50 - 25 on cost 0
    // (100%), C3 40 on 48 (-16,66%), the gift D4 0 on 3 (-99,99%), the
    // free-code line without cost; TF 195, TQ 19. F10 from a list too.
    f.CB_COSTO->setCurrentIndex(1);
    f.CB_COSTO->setFocus();
    press(f.CB_COSTO, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(
        testi_qa(Ambiente_quota::Righe(f)),
        testi_qa({"A1 / Vite: 100,00 40% | 51,282% | 10 52,632%", "C3 / Dado: 40,00 -16,66% | 20,513% | 4 21,053%",
                  ".2 / Codice Libero: 30,00 1 | 15,385% | 1 5,263%", "B2 / Bullone: 25,00 100% | 12,821% | 1 5,263%",
                  "D4 / Rondella: -99,99% | | 3 15,79%"}));
    EXPECT_DOUBLE_EQ(f.Totale_fatturato, 195);
    EXPECT_DOUBLE_EQ(f.Totale_quantita, 19);
    EXPECT_DOUBLE_EQ(f.Totale_costo, 111);
    EXPECT_DOUBLE_EQ(f.Totale_fatturato_con_costo, 165);
    EXPECT_EQ(f.Totale_senza_costo, 1);
    EXPECT_DOUBLE_EQ(f.Margine_totale, 32.73); // 100 - 111 / 165 * 100
    EXPECT_EQ(f.Periodo_dal, QStringLiteral("01.01.2025"));
    Ambiente_quota::F4(f);
    EXPECT_EQ(f.CB_COSTO->currentText(), QStringLiteral("Nessuno"));

    // By margin: B2, A1, the free-code line, C3, D4.
    f.CB_COSTO->setCurrentIndex(1);
    f.CB_ORDINA->setCurrentIndex(1);
    Ambiente_quota::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    QStringList ordine;
    for (const QString &r : Ambiente_quota::Righe(f))
        ordine << r.section(u':', 0, 0);
    EXPECT_EQ(testi_qa(ordine), "B2 / Bullone\nA1 / Vite\n.2 / Codice Libero\nC3 / Dado\nD4 / Rondella");
    Ambiente_quota::F4(f);

    // By group and article: G1 140 (margin 100 - 111 / 140 * 100 = 20,71),
    // the free-code line's empty group 30, G2 ("g2" in the code table) 25.
    f.CB_COSTO->setCurrentIndex(1);
    f.CB_RAG[0]->setCurrentIndex(voce_qa(0, Livello::Gruppo_articolo));
    f.CB_RAG[1]->setCurrentIndex(voce_qa(1, Livello::Articolo_codice));
    Ambiente_quota::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    const QStringList g = Ambiente_quota::Righe(f);
    ASSERT_EQ(g.size(), 8) << testi_qa(g);
    {
        // The level shares' headings, given at the run: the level's name, read whole.
        QHeaderView *h = f.Lista()->griglia->header();
        const int c = f.Lista()->griglia->gridModel()->columnIndex(QStringLiteral("PESOFA"));
        const QString testa = QStringLiteral("Gruppo");
        ASSERT_EQ(h->model()->headerData(c, Qt::Horizontal).toString(), testa);
        EXPECT_EQ(
            h->model()
                ->headerData(f.Lista()->griglia->gridModel()->columnIndex(QStringLiteral("PESOQA")), Qt::Horizontal)
                .toString(),
            testa);
        const int margine = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        EXPECT_EQ(h->fontMetrics().elidedText(testa, Qt::ElideRight, h->sectionSize(c) - margine), testa);
    }
    EXPECT_TRUE(g[0].startsWith(QStringLiteral("Gruppo : G1 / Ferramenta: 140,00"))) << testi_qa(g);
    EXPECT_TRUE(g[0].contains(QStringLiteral("100% 71,795% | 17 100% 89,474%"))) << testi_qa(g);
    EXPECT_EQ(g[1], QStringLiteral("  A1 / Vite: 100,00 40% | 71,429% 51,282% | 10 58,824% 52,632%"));
    EXPECT_EQ(g[2], QStringLiteral("  C3 / Dado: 40,00 -16,66% | 28,571% 20,513% | 4 23,529% 21,053%"));
    EXPECT_EQ(g[3], QStringLiteral("  D4 / Rondella: -99,99% | | 3 17,647% 15,79%"));
    EXPECT_EQ(g[5], QStringLiteral("  .2 / Codice Libero: 30,00 1 | 100% 15,385% | 1 100,001% 5,263%"));
    EXPECT_TRUE(g[6].startsWith(QStringLiteral("Gruppo : G2 / Bulloneria: 25,00"))) << testi_qa(g);
    // The free-code line has no article record: no group value.
    EXPECT_TRUE(g[4].startsWith(QStringLiteral("Gruppo : : 30,00"))) << testi_qa(g);
    // Each group row, with its sums, painted money green from edge to edge.
    {
        ui::DataGrid *griglia = f.Lista()->griglia;
        ui::GridModel &gm = *griglia->gridModel();
        f.resize(2400, 700);
        griglia->setCurrentIndex(gm.index(0, 0, gm.index(0, 0)));
        pump();
        for (int r = 0; r < gm.rowCount(); ++r)
            EXPECT_EQ(fuoriColore(griglia, gm.index(r, 0), QStringLiteral("192,220,192")), "")
                << gm.index(r, 0).data().toString().toStdString();
    }
    Ambiente_quota::F4(f);

    // The same by margin: G2 (100) first, then G1 (20,71), then the empty group (0).
    f.CB_COSTO->setCurrentIndex(1);
    f.CB_ORDINA->setCurrentIndex(1);
    f.CB_RAG[0]->setCurrentIndex(voce_qa(0, Livello::Gruppo_articolo));
    f.CB_RAG[1]->setCurrentIndex(voce_qa(1, Livello::Articolo_codice));
    Ambiente_quota::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    const QStringList m = Ambiente_quota::Righe(f);
    ASSERT_EQ(m.size(), 8) << testi_qa(m);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Gruppo : G2"))) << testi_qa(m);
    EXPECT_TRUE(m[2].startsWith(QStringLiteral("Gruppo : G1"))) << testi_qa(m);
    EXPECT_EQ(m[3].section(u':', 0, 0), QStringLiteral("  A1 / Vite"));
    EXPECT_EQ(m[7].section(u':', 0, 0), QStringLiteral("  .2 / Codice Libero"));
    Ambiente_quota::F4(f);

    // Without cost: no margin, no mark; every source adds A1's retail 24 (2);
    // zero-amount lines out drop the gift.
    f.CB_DOC->setCurrentIndex(0);
    f.CB_QTA->setCurrentIndex(1);
    Ambiente_quota::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(testi_qa(Ambiente_quota::Righe(f)),
              testi_qa({"A1 / Vite: 124,00 | 56,621% | 12 66,667%", "C3 / Dado: 40,00 | 18,265% | 4 22,222%",
                        ".2 / Codice Libero: 30,00 | 13,699% | 1 5,556%", "B2 / Bullone: 25,00 | 11,416% | 1 5,556%"}));
    EXPECT_FALSE(
        f.Lista()->griglia->columnVisible(f.Lista()->griglia->gridModel()->columnIndex(QStringLiteral("MARGINE1"))));
    Ambiente_quota::F4(f);

    // Group G1 with "Tutti": D4's line of 0 kept out by the quantity rule
    // still lists D4, with zeros; the other groups' articles out.
    f.Articoli().ED_AGRUPPO->setText(QStringLiteral("G1"));
    f.CB_TIPOLISTA->setCurrentIndex(1);
    f.CB_QTA->setCurrentIndex(1);
    Ambiente_quota::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(testi_qa(Ambiente_quota::Righe(f)),
              testi_qa({"A1 / Vite: 100,00 | 71,429% | 10 71,429%", "C3 / Dado: 40,00 | 28,571% | 4 28,572%",
                        "D4 / Rondella: | |"}));
    Ambiente_quota::F4(f);

    // A period of March alone: the credit note only; only an end: up to February.
    enterField(f.ME_DATAINI, QStringLiteral("01.03.2025"));
    enterField(f.ME_DATAFIN, QStringLiteral("31.03.2025"));
    Ambiente_quota::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(testi_qa(Ambiente_quota::Righe(f)), "B2 / Bullone: -25,00 | 100% | -1 99,999%");
    Ambiente_quota::F4(f);
    f.ME_DATAINI->clear();
    enterField(f.ME_DATAFIN, QStringLiteral("28.02.2025"));
    Ambiente_quota::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(f.Periodo_dal, QString());
    EXPECT_EQ(Ambiente_quota::Righe(f).size(), 3);
    Ambiente_quota::F4(f);
}

TEST(QuotaArticoli, ToolbarAndLevelCaptions)
{
    Ambiente_quota a;
    TFM_SSARTSTF f(nullptr);
    f.show();
    pump();
    const std::tuple<QWidget *, const char *, const char *> tasti[] = {
        {f.TB_EXIT, " Uscita", "Uscita"},
        {f.TB_PULIZIA, " F4 - Pulizia video", "F4 - Pulizia video"},
        {f.TB_CONF, " F10 - Conferma", "F10 - Conferma"},
        {f.TB_PRINT, " Esegue la stampa", "Esegue la stampa"},
        {f.TB_EXCEL, " Esporta i dati in Excel", "Esporta i dati in Excel"},
    };
    for (const auto &[w, testo, suggerimento] : tasti) {
        const auto *b = qobject_cast<QToolButton *>(w);
        ASSERT_TRUE(b) << testo;
        EXPECT_EQ(b->text().toStdString(), testo);
        EXPECT_EQ(b->toolTip().toStdString(), suggerimento) << testo;
    }
    Titoli_livelli(f, QStringLiteral(" Raggruppamenti "), {"1° Livello", "2° Livello", "3° Livello", "4° Livello"});
}

TEST(QuotaArticoli, CodesLookedUpOnLeaving)
{
    Ambiente_quota a;
    {
        Tabella tipi;
        apriTabella(tipi, QStringLiteral("TIPOSTMA"));
        aggiungi(tipi, {{"CODICE", "X1"}, {"TIPO", "S"}, {"DESC", "Stato uno"}});
    }
    TFM_SSARTSTF f(nullptr);
    f.show();
    pump();
    Filtri_articoli_statistica &art = f.Articoli();
    // One table of codes whatever their kind: found, no list.
    for (QLineEdit *e : {static_cast<QLineEdit *>(art.ED_ACATEGORIA), static_cast<QLineEdit *>(art.ED_ARTSTATUS[2])}) {
        EXPECT_FALSE(closeModalOf([e] { enterField(e, QStringLiteral("X1")); })) << e->objectName().toStdString();
        EXPECT_EQ(art.Etichetta_campo(e->objectName())->text(), QStringLiteral("Stato uno"))
            << e->objectName().toStdString();
    }
    // An article code emptied opens the articles list.
    EXPECT_FALSE(closeModalOf([&art] { enterField(art.ED_ARTICOLO, QStringLiteral("C3")); }));
    EXPECT_EQ(art.ED_ARTICOLO->text(), QStringLiteral("C3"));
    EXPECT_TRUE(closeModalOf([&art] { enterField(art.ED_ARTICOLO, QString()); }));
    EXPECT_EQ(art.ED_ARTICOLO->text(), QString());
}

TEST(QuotaArticoli, ChecksAndPassword)
{
    Ambiente_quota a("s");
    TFM_SSARTSTF f(nullptr);
    f.show();
    pump();
    struct Caso
    {
        Livello l1, l2, l3;
        QString messaggio;
    } casi[] = {
        {Livello::Gruppo_articolo, Livello::Gruppo_articolo, Livello::Disattivato, Messaggio_livelli_uguali()},
        {Livello::Gruppo_articolo, Livello::Disattivato, Livello::Classe_articolo, Messaggio_livelli_non_consecutivi()},
        {Livello::Articolo_codice, Livello::Gruppo_articolo, Livello::Disattivato, Messaggio_dopo_articolo()},
        {Livello::Gruppo_articolo, Livello::Articolo_descrizione, Livello::Classe_articolo, Messaggio_dopo_articolo()},
    };
    for (const Caso &c : casi) {
        f.CB_RAG[0]->setCurrentIndex(voce_qa(0, c.l1));
        f.CB_RAG[1]->setCurrentIndex(c.l2 == Livello::Disattivato ? 0 : voce_qa(1, c.l2));
        f.CB_RAG[2]->setCurrentIndex(c.l3 == Livello::Disattivato ? 0 : voce_qa(2, c.l3));
        Ambiente_quota::F10(f);
        EXPECT_FALSE(f.Risultato());
        EXPECT_EQ(a.ultimo(), c.messaggio);
        EXPECT_EQ(QApplication::focusWidget(), f.CB_RAG[0]);
    }
    Ambiente_quota::F4(f);
    // Enter on the fourth level goes back to "Data elaborazione".
    f.CB_RAG[3]->setFocus();
    press(f.CB_RAG[3], Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f.ME_DATAELAB);
    // "s" in lower case does not free the margin: the password is asked,
    // and refused the form stays as it was, silent.
    EXPECT_FALSE(f.Margine_senza_password);
    Sessione_corrente().Amministratore = false;
    f.CB_COSTO->setCurrentIndex(2);
    const qsizetype messaggi = a.servizi.prompts.texts().size();
    QString richiesta;
    driveModal({[&richiesta](QWidget *m) {
        for (QLabel *l : m->findChildren<QLabel *>())
            richiesta += l->text();
        press(m, Qt::Key_Escape);
    }});
    Ambiente_quota::F10(f);
    EXPECT_FALSE(f.Risultato());
    EXPECT_TRUE(richiesta.contains(QStringLiteral("la specifica della % di Margine"))) << richiesta.toStdString();
    EXPECT_EQ(f.CB_COSTO->currentIndex(), 2);
    EXPECT_EQ(a.servizi.prompts.texts().size(), messaggi);
}

// A statement that fails (the groups' table is damaged): the message
// without a step number, then the engine's words; no result.
TEST(QuotaArticoli, AFailedStatementIsToldWithoutItsStep)
{
    Ambiente_quota a;
    TFM_SSARTSTF f(nullptr);
    f.show();
    pump();
    const QString gruppi = Cerca_cartella_file(QStringLiteral("GRUPPI.DBF"));
    ASSERT_FALSE(gruppi.isEmpty());
    {
        QFile rotto(QDir(gruppi).filePath(QStringLiteral("GRUPPI.DBF")));
        ASSERT_TRUE(rotto.open(QIODevice::WriteOnly | QIODevice::Truncate));
        rotto.write("non una tabella");
    }
    f.CB_RAG[0]->setCurrentIndex(voce_qa(0, Livello::Gruppo_articolo));
    f.CB_RAG[1]->setCurrentIndex(voce_qa(1, Livello::Articolo_codice));
    Ambiente_quota::F10(f);
    EXPECT_FALSE(f.Risultato());
    const QString m = a.ultimo();
    const QString testa = QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n");
    ASSERT_TRUE(m.startsWith(testa)) << m.toStdString();
    // The failed statement as built, one line per line, then a blank line
    // and the engine's words.
    const qsizetype fine = m.indexOf(QStringLiteral("\n\n"), testa.size());
    ASSERT_GT(fine, testa.size()) << m.toStdString();
    const QString istruzione = m.mid(testa.size(), fine - testa.size());
    const QString motore = m.mid(fine + 2);
    EXPECT_TRUE(istruzione.startsWith(QStringLiteral("SELECT "))) << m.toStdString();
    EXPECT_TRUE(istruzione.contains(QStringLiteral("\nINTO #"))) << "lines joined by line breaks: " << m.toStdString();
    EXPECT_TRUE(motore.contains(QStringLiteral("GRUPPI"))) << m.toStdString();
    EXPECT_FALSE(motore.contains(QStringLiteral("SELECT "))) << m.toStdString();
}

TEST(QuotaArticoli, PrintAndWorkbook)
{
    Ambiente_quota a;
    TFM_SSARTSTF f(nullptr);
    f.show();
    pump();
    enterField(f.ME_DATAELAB, QStringLiteral("31.12.2025"));
    f.CB_COSTO->setCurrentIndex(1);
    f.CB_RAG[0]->setCurrentIndex(voce_qa(0, Livello::Gruppo_articolo));
    f.CB_RAG[1]->setCurrentIndex(voce_qa(1, Livello::Articolo_codice));
    Ambiente_quota::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();

    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1);
    const QString pdf = a.stampe.testi.last();
    for (const char *t : {"ARTICOLI - Statistica % Peso su Fatturato", "per Gruppo + Codice e Descrizione",
                          "Periodo dal 01.01.2025 al 31.12.2025", "Sel.Doc. : da Fatture", "Gruppo : G1 / Ferramenta",
                          "A1 / Vite", "Codice Libero", "140,00", "20,71", "71,795", "195,00", "32,73", "TOTALI",
                          "% Peso Fatturato sul livello", "% Peso Quantità sul livello"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
    // The detail lines print their quantities: A1 sold 10 of the group's
    // 17 (58,824%) and of the whole 19 (52,632%); C3 4 (23,529%, 21,053%).
    const QRegularExpression a1(QStringLiteral("A1 / Vite +100,00 .*71,429 +51,282 +10 +58,824 +52,632"));
    const QRegularExpression c3(QStringLiteral("C3 / Dado +40,00 .*28,571 +20,513 +4 +23,529 +21,053"));
    EXPECT_TRUE(pdf.contains(a1)) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(c3)) << pdf.toStdString();
    // Zero figures of a row print as such ("#,0.00", "#0.###").
    EXPECT_TRUE(pdf.contains(QRegularExpression(QStringLiteral("D4 / Rondella +0,00 .* 0 +0 +3 "))))
        << pdf.toStdString();

    const QString file = QDir(a.cartella.path()).filePath(QStringLiteral("Quote.xlsx"));
    a.servizi.prompts.answers = {Si};
    a.servizi.files.answers = {file};
    ui::DataGrid *g = f.Griglia().griglia();
    g->setCurrentIndex(g->model()->index(1, 0));
    f.ME_DATAELAB->setFocus();
    f.TB_EXCEL->click();
    pump();
    EXPECT_EQ(a.ultimo().toStdString(), "ATTENZIONE ! Export dei dati in Excel terminato.");
    // The grid takes the focus back on its first row.
    EXPECT_EQ(QApplication::focusWidget(), g);
    EXPECT_EQ(g->currentIndex().row(), 0);
    const QStringList r = a.Cartella(file);
    ASSERT_GE(r.size(), 10);
    EXPECT_EQ(r[0], QStringLiteral("Pagina 1"));
    EXPECT_EQ(r[1], QStringLiteral("ARTICOLI - Statistica % Peso su Fatturato al 31.12.2025"));
    EXPECT_EQ(r[3],
              QStringLiteral("Gruppo|Codice e Descrizione|Fatturato|Margine|Gruppo|Totale|Quantità|Gruppo|Totale"));
    const QString tutto = r.join(u'\n');
    // The group row from its totals: 140, margin 20,71, 140/195 and 17/19.
    EXPECT_TRUE(tutto.contains(QStringLiteral("\nG1 / Ferramenta|140|20.71|71.795|17|89.474\n")))
        << tutto.toStdString();
    EXPECT_TRUE(tutto.contains(QStringLiteral("\nA1 / Vite|100|40|71.429|51.282|10|58.824|52.632\n")))
        << tutto.toStdString();
    // The free-code line's group without a value ("***" in the workbook),
    // marked without cost.
    EXPECT_TRUE(tutto.contains(QStringLiteral("\n***|30|15.385|*|1|5.263\n"))) << tutto.toStdString();
    EXPECT_TRUE(tutto.contains(QStringLiteral("\nTotali  |195|32.73|*|19\n"))) << tutto.toStdString();
    EXPECT_TRUE(tutto.contains(QStringLiteral("nascoste=C,D,E,H,I,N,O"))) << tutto.toStdString();
    // With two levels the share captions stand over columns 12 - 2 and 18 - 2.
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import openpyxl,sys\n"
                             "s=openpyxl.load_workbook(sys.argv[1])['Pagina 1']\n"
                             "print(' '.join('%s=%s' % (c.coordinate, c.value) for c in s[2]"
                             " if c.value and str(c.value).strip()))\n"),
              file});
    ASSERT_TRUE(py.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed(),
              QStringLiteral("G2=% di J2=% Peso a livello P2=% Peso a livello"));
    // Frames and fills: the group row from column A, its detail block from
    // the level's column; neither the "*" column nor the shares of levels
    // not in use; the totals row on the amounts, the margin and the quantity.
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import openpyxl,sys\n"
                             "s=openpyxl.load_workbook(sys.argv[1])['Pagina 1']\n"
                             "def riga(v):\n"
                             " r=[x for x in s.iter_rows() if v in (x[0].value,x[1].value)][0]\n"
                             " b=''.join(c.column_letter for c in r[:17] if c.border.left.style)\n"
                             " f=''.join(c.column_letter for c in r[:17] if c.fill.fill_type=='solid')\n"
                             " return b+'/'+f\n"
                             "t=[x for x in s.iter_rows() if x[0].value=='Totali  '][0]\n"
                             "g=''.join(c.column_letter for c in t[:17] if c.font.b)\n"
                             "v=''.join(c.column_letter for c in t[:17] if c.font.name=='Verdana' and c.font.sz==8)\n"
                             "print(riga('G1 / Ferramenta'),riga('A1 / Vite'),riga('Totali  '),g,v)\n"),
              file});
    ASSERT_TRUE(py.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed().toStdString(),
              "ABCDEFGJKMPQ/ABCDEFGJKMPQ BCDEFGJKMPQ/ FGM/FGM FGM FGHIJKLMNOPQ");
    // Amounts, margins and shares in two decimals on every sheet, the
    // quantity in units.
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import openpyxl,sys\n"
                             "s=openpyxl.load_workbook(sys.argv[1])['Pagina 1']\n"
                             "r=[x for x in s.iter_rows() if x[1].value=='A1 / Vite'][0]\n"
                             "print(' '.join(r[i].number_format for i in (5,6,9,10,12,15,16)))\n"),
              file});
    ASSERT_TRUE(py.waitForFinished(30000));
    const std::string due = "#,##0.00;-#,##0.00;#";
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed().toStdString(),
              due + " " + due + " " + due + " " + due + " #,##0;-#,##0;# " + due + " " + due);

    EXPECT_EQ(
        Differenza_modello(QStringLiteral("Articoli - Statistica Peso su Fatturato.rtm"), Layout_quota_articoli()),
        QString());
}
