// The customer classification's chain over two year areas and a contacts
// area: the invoices summed while read give the result file row for row as
// the SQL grouping does (an invoice of no amount, a causal counted by its
// second flag, a credit note netting to zero, a causal that does not count,
// an agent's invoices, deleted invoices), the states worked by hand, the category description
// met on the upper-cased code, and no work table left once the file is
// written.

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/statistiche/fatturati/classificazione_clienti.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/dbf.h"
#include "platform/table/fields.h"
#include "platform/ui/scripted_services.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <functional>
#include <map>

using namespace vorn;
using namespace vorn::test;

namespace {

// Causals by record number (= code), the same in both years.
enum : int { FAT = 1, NOTA, NOCONTA, CONTA2 };

class ClassificazioneClienti : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sessione_corrente().Anno_lavoro = 2025;
        a24 = AreaDiLavoro::q(area.anni.at(0));
        a25 = AreaDiLavoro::q(area.anni.at(1));
        Tabella tipostat;
        apriTabella(tipostat, QStringLiteral("TIPOSTAT"));
        aggiungi(tipostat, {{"CODICE", "GR"}, {"DESC", "Grossisti"}});
        aggiungi(tipostat, {{"CODICE", "de"}, {"DESC", "Dettaglianti"}});
        // Two records of one code: their customers come twice.
        aggiungi(tipostat, {{"CODICE", "IN"}, {"DESC", "Industria"}});
        aggiungi(tipostat, {{"CODICE", "IN"}, {"DESC", "Industria bis"}});
        for (const QString &c : {a25, a24})
            causali(c);

        Tabella clienti(QStringLiteral("CLIENTI"));
        apri(clienti, a25);
        cliente(clienti, 1, "ROSSI", "GR", 7);   // 100 and a credit note of 100
        cliente(clienti, 2, "VERDI", "gr", 0);   // only in 2024
        cliente(clienti, 3, "BIANCHI", "DE", 0); // only on a causal that does not count
        cliente(clienti, 4, "NERI", "", 0);      // nothing
        cliente(clienti, 5, "GIALLI", "IN", 0);  // one invoice of no amount
        cliente(clienti, 6, "BRUNI", "XX", 7);   // counted by the second flag, agent 7's
        cliente(clienti, 7, "ROSA", "DE", 8);    // agent 8's invoice
        Tabella contatti(QStringLiteral("CLIENTI"));
        apri(contatti, a24);
        cliente(contatti, 1, "ROSSI", "GR", 7);
        cliente(contatti, 9, "VIOLA", "de", 0);

        fattura(a25, 1, {2025, 2, 5}, FAT, 1, 100, 0);
        fattura(a25, 2, {2025, 3, 5}, NOTA, 1, 100, 0);
        fattura(a25, 3, {2025, 3, 9}, NOCONTA, 3, 400, 0);
        fattura(a25, 4, {2025, 4, 1}, FAT, 5, 0, 0);
        fattura(a25, 5, {2025, 4, 2}, FAT, 7, 80, 8);
        fattura(a24, 1, {2024, 5, 5}, FAT, 2, 50, 0);
        fattura(a24, 2, {2024, 6, 5}, CONTA2, 6, 30, 7);
        fattura(a24, 3, {2024, 6, 6}, NOCONTA, 4, 10, 0);
        // Deleted: NERI's invoice and one of no amount give nothing.
        fattura(a25, 6, {2025, 5, 2}, FAT, 4, 70, 0, true);
        fattura(a24, 4, {2024, 7, 1}, FAT, 4, 0, 0, true);
    }
    void TearDown() override { Sessione_corrente().Anno_lavoro = 0; }

    static void apri(Tabella &t, const QString &cartella)
    {
        ASSERT_TRUE(Apri_file_tabella(t, false, t.Nome() + QStringLiteral(".DBF"), {}, cartella, true));
    }
    static void causali(const QString &cartella)
    {
        Tabella t(QStringLiteral("CAUSAMAG"));
        apri(t, cartella);
        const char *righe[][4] = {{"FATTURA", "F", "S", ""},
                                  {"NOTA DI CREDITO", "N", "S", ""},
                                  {"PROFORMA", "F", "", ""},
                                  {"ALTRA", "F", "", "S"}};
        for (const auto &r : righe) {
            const uint32_t n =
                aggiungi(t, {{"DESC", r[0]}, {"TIPO", r[1]}, {"FATTURATO1", r[2]}, {"FATTURATO2", r[3]}});
            modifica(t, n, {{"CODICE", double(n)}});
        }
    }
    static void cliente(Tabella &t, int mmcc, const char *nome, const char *categoria, int agente)
    {
        aggiungi(t, {{"MMCC", mmcc},
                     {"SSSS", 1},
                     {"RAG_SOC", nome},
                     {"CAP", "20100"},
                     {"PROVINCIA", "MI"},
                     {"CATEGORIA", categoria},
                     {"COD_AGE", agente},
                     {"COD_REG", 1}});
    }
    static void fattura(const QString &c, int numero, QDate d, int causale, int mmcc, double netto, int agente,
                        bool cancellata = false)
    {
        Tabella t(QStringLiteral("FATTURE"));
        apri(t, c);
        const uint32_t n = aggiungi(t, {{"NUMERO", numero},
                                        {"DATA", d},
                                        {"CODCAUSA", causale},
                                        {"MMCC", mmcc},
                                        {"SSSS", 1},
                                        {"CODAGE", agente},
                                        {"TNET", netto},
                                        {"TIMP", netto}});
        if (!cancellata)
            return;
        ASSERT_TRUE(t.Rlock(n));
        t.Go(n);
        t.Delete();
        t.Commit();
        t.Unlock(n);
    }

    // The chain run as the form runs it; the list's rows, each
    // "NAME=value|...", in its order.
    // stati: the states asked for, bits 1 with turnover, 2 without, 4 contacts.
    QStringList Lista(bool in_lettura, int agente, int stati = 7,
                      const std::function<void(Richiesta_classificazione &)> &filtri = {})
    {
        Richiesta_classificazione r;
        r.fatturano = stati & 1;
        r.non_fatturano = stati & 2;
        r.contatti = stati & 4;
        r.categorie = {QStringLiteral("GR"), QStringLiteral("DE"), QStringLiteral("IN")};
        r.filtri.agente = agente;
        r.somme_in_lettura = in_lettura;
        r.clienti = Percorso_tabella_sql(a25, QStringLiteral("CLIENTI"));
        r.clienti_contatti = Percorso_tabella_sql(a24, QStringLiteral("CLIENTI"));
        for (const QString &c : {a25, a24})
            r.fatture.emplace_back(Percorso_tabella_sql(c, QStringLiteral("FATTURE")),
                                   Percorso_tabella_sql(c, QStringLiteral("CAUSAMAG")));
        r.risultato = Percorso_tabella_sql(Sessione_corrente().Area_comune_2, QStringLiteral("__CLFTCL"));
        if (filtri)
            filtri(r);
        QFile::remove(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("__CLFTCL.DBF")));
        std::vector<Fase_fatturati> fasi = Catena_classificazione(r);
        SqlConnection sql;
        Prepara_connessione_archivi(sql);
        EXPECT_TRUE(sql.connect());
        SqlRowSet rs;
        rs.setCompact(true);
        for (size_t i = 0; i < fasi.size(); ++i) {
            const Fase_fatturati &f = fasi[i];
            if (f.solo_stato)
                continue;
            const bool ok =
                i + 1 < fasi.size() ? sql.exec(f.righe, nullptr, f.valori) : sql.open(f.righe, rs, f.valori);
            EXPECT_TRUE(ok) << f.fase << " " << sql.lastError().toStdString();
            if (!ok)
                return {};
        }
        // The work tables are gone.
        for (const char *t : {"#CLISEL", "#FATOK", "#CLCAT", "#CLFT", "#FATXXX"}) {
            SqlRowSet x;
            EXPECT_FALSE(sql.open(QStringLiteral("SELECT * FROM ") + QLatin1String(t), x)) << t;
        }
        // The list's columns; the file in record order, its fields' types
        // and widths, and the counts by region and by category.
        file.clear();
        const auto colonne = [this](const SqlRowSet &x) {
            for (const SqlColumn &c : x.columns())
                file << QStringLiteral("%1 %2 %3 %4")
                            .arg(QString::fromStdString(c.name), QString(QLatin1Char(c.type)))
                            .arg(c.width)
                            .arg(c.decimals);
        };
        colonne(rs);
        QFile dbf(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("__CLFTCL.DBF")));
        EXPECT_TRUE(dbf.open(QIODevice::ReadOnly));
        byte = dbf.readAll();
        SqlRowSet x;
        EXPECT_TRUE(sql.open(QStringLiteral("SELECT * FROM ") + r.risultato, x));
        colonne(x);
        file << Righe(x);
        for (int tag : {1, 4}) {
            const Fase_fatturati c = Istruzione_conteggi_classificazione(r.risultato, tag, r.categorie, in_lettura);
            x.setCompact(true);
            EXPECT_TRUE(sql.open(c.righe, x, c.valori)) << sql.lastError().toStdString();
            colonne(x);
            file << Righe(x);
        }
        return Righe(rs);
    }
    static QStringList Righe(SqlRowSet &rs)
    {
        QStringList out;
        for (rs.first(); !rs.eof(); rs.next()) {
            QStringList riga;
            for (int i = 0; i < rs.columnCount(); ++i) {
                const SqlValue &v = rs.value(i);
                riga << QString::fromStdString(rs.column(i).name) + u'=' +
                            (v.type == SqlValue::Null   ? QStringLiteral("NULL")
                             : v.type == SqlValue::Text ? QString::fromStdString(v.s)
                                                        : QString::number(v.toDouble(), 'f', 4));
            }
            out << riga.join(u'|');
        }
        return out;
    }

    // Per row "name/area: state category description".
    static std::multimap<std::string, std::string> Stati(const QStringList &lista)
    {
        std::multimap<std::string, std::string> m;
        for (const QString &riga : lista) {
            std::map<QString, QString> c;
            for (const QString &x : riga.split(u'|'))
                c[x.section(u'=', 0, 0)] = x.section(u'=', 1);
            const int stato = c[QStringLiteral("C_ST1")].toDouble() == 1   ? 1
                              : c[QStringLiteral("C_ST2")].toDouble() == 1 ? 2
                                                                           : 3;
            m.emplace(
                (c[QStringLiteral("C_RAG")] + u'/' + c[QStringLiteral("ANNOSEL")].section(u'.', 0, 0)).toStdString(),
                (QString::number(stato) + u' ' + c[QStringLiteral("D_CAT")]).trimmed().toStdString());
        }
        return m;
    }

    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    QString a24, a25;
    QStringList file; // of the last run (see Lista)
    QByteArray byte;  // its result file
};

TEST_F(ClassificazioneClienti, SummedWhileReadGivesTheRowsOfTheSqlGrouping)
{
    // The list, and the file (byte for byte; fields, records in order) with
    // the counts, for every choice of states.
    for (int agente : {0, 7})
        for (int stati = 0; stati < 8; ++stati) {
            const QStringList letta = Lista(true, agente, stati);
            const QStringList file_letto = file;
            const QByteArray byte_letti = byte;
            const QStringList sql = Lista(false, agente, stati);
            EXPECT_EQ(byte_letti.toHex().toStdString(), byte.toHex().toStdString()) << agente << " " << stati;
            EXPECT_FALSE(letta.isEmpty()) << agente << " " << stati;
            EXPECT_EQ(letta.join(u'\n').toStdString(), sql.join(u'\n').toStdString()) << agente << " " << stati;
            EXPECT_EQ(file_letto.join(u'\n').toStdString(), file.join(u'\n').toStdString()) << agente << " " << stati;
        }
}

// Customers where reading them straight could part from the statement:
// accented and mixed-case names, equal names, a record twice, a blank
// category, a region out of range, a deleted customer; under each filter
// the list, the file and the counts (by region: one accented) are the
// same on both paths.
TEST_F(ClassificazioneClienti, FiltersReadStraightAsTheStatementTakes)
{
    // Regions by record number, one accented, one in lower case.
    Tabella regioni;
    apriTabella(regioni, QStringLiteral("TAB_REG"));
    for (const char *nome : {"Lombardia", "\u00c9milia", "abruzzo"})
        aggiungi(regioni, {{"REGIONE", QString::fromUtf8(nome)}});
    Tabella clienti(QStringLiteral("CLIENTI"));
    apri(clienti, a25);
    struct Nuovo
    {
        int mmcc;
        const char *nome, *categoria, *status, *gruppo, *provincia, *cap;
        int regione, zona;
    };
    const Nuovo nuovi[] = {
        {10, "\u00c9lite", "GR", "A", "Uno", "mi", "20100", 1, 2}, {11, "ebe", "de", "B", "uno", "MI", "20121", 2, 0},
        {12, "Rossi", "IN", "A", "DUE", "BG", "24100", 1, 0},      {13, "rossi", "", "", "", "MI", "20100", 99, 0},
        {14, "Zeta", "DE", "A", "uno", "Mi", "20099", 1, 2},       {15, "\u00e8ra", "GR", "B", "", "BG", "24100", 3, 0},
        {16, "NERI", "GR", "A", "", "MI", "20100", 1, 0},          {16, "NERI", "GR", "A", "", "MI", "20100", 1, 0},
        {17, "Gone", "GR", "A", "", "MI", "20100", 1, 0},
    };
    for (const Nuovo &n : nuovi)
        aggiungi(clienti, {{"MMCC", n.mmcc},
                           {"SSSS", 1},
                           {"RAG_SOC", QString::fromUtf8(n.nome)},
                           {"CAP", n.cap},
                           {"PROVINCIA", n.provincia},
                           {"CATEGORIA", n.categoria},
                           {"STATUS", n.status},
                           {"GRUPPO", n.gruppo},
                           {"COD_REG", n.regione},
                           {"COD_ZON", n.zona}});
    const uint32_t via = clienti.RecCount();
    ASSERT_TRUE(clienti.Rlock(via));
    clienti.Go(via);
    clienti.Delete();
    clienti.Commit();
    clienti.Unlock(via);
    fattura(a25, 7, {2025, 6, 1}, FAT, 12, 10, 0);
    fattura(a25, 8, {2025, 6, 2}, FAT, 17, 10, 0);

    using F = Richiesta_classificazione;
    const std::pair<const char *, std::function<void(F &)>> casi[] = {
        {"none", [](F &) {}},
        {"status", [](F &r) { r.filtri.status = QStringLiteral("A"); }},
        {"not status", [](F &r) { r.filtri.status = QStringLiteral("A"), r.escludi_status = true; }},
        {"group", [](F &r) { r.filtri.gruppo = QStringLiteral("UNO"); }},
        {"category", [](F &r) { r.filtri.categoria = QStringLiteral("GR"); }},
        {"not category", [](F &r) { r.filtri.categoria = QStringLiteral("GR"), r.escludi_categoria = true; }},
        {"province", [](F &r) { r.filtri.provincia = QStringLiteral("MI"); }},
        {"cap", [](F &r) { r.filtri.dacap = QStringLiteral("20100"), r.filtri.acap = QStringLiteral("20121"); }},
        {"region", [](F &r) { r.filtri.regione = 1; }},
        {"zone", [](F &r) { r.filtri.zona = 2; }},
        {"provinces",
         [](F &r) {
             r.province_regione = {QStringLiteral("BG"), QStringLiteral("MI")};
         }},
    };
    for (const auto &[nome, filtro] : casi)
        for (int stati : {7, 1, 6}) {
            const QStringList letta = Lista(true, 0, stati, filtro);
            const QStringList file_letto = file;
            const QByteArray byte_letti = byte;
            const QStringList sql = Lista(false, 0, stati, filtro);
            EXPECT_EQ(byte_letti.toHex().toStdString(), byte.toHex().toStdString()) << nome << " " << stati;
            EXPECT_EQ(letta.join(u'\n').toStdString(), sql.join(u'\n').toStdString()) << nome << " " << stati;
            EXPECT_EQ(file_letto.join(u'\n').toStdString(), file.join(u'\n').toStdString()) << nome << " " << stati;
        }
    // Accents and case: each name once per code and area, the deleted one not.
    const QStringList tutti = Lista(true, 0);
    EXPECT_EQ(tutti.filter(QStringLiteral("C_RAG=NERI|")).size(), 2);
    EXPECT_EQ(tutti.filter(QStringLiteral("C_RAG=Gone|")).size(), 0);
    EXPECT_EQ(tutti.filter(QString::fromUtf8("C_RAG=\u00c9lite|")).size(), 1);
}

// A contacts table of other widths than the rows read straight give: the
// chain keeps to the statements, the same list and file.
TEST_F(ClassificazioneClienti, CustomersOfOtherWidthsKeepToTheStatements)
{
    const std::filesystem::path dbf = area.anni.at(0) / "CLIENTI.DBF";
    std::vector<DbfFieldDef> campi;
    for (const char *c : {"MMCC", "SSSS", "COD_AGE", "COD_REG", "COD_ZON"})
        campi.push_back({c, 'N', 4, 0});
    for (const char *c : {"RAG_SOC", "INDIRIZZO", "CAP", "LOCALITA", "PROVINCIA", "TELEFONO", "TELUFF", "TELEFAX",
                          "CELLULARE", "EMAIL", "STATUS", "GRUPPO", "CATEGORIA", "DE_AGG1", "DE_AGG2"})
        campi.push_back({c, 'C', 40, 0});
    DbfFile::create(dbf, campi);
    {
        DbfFile f;
        DbfFile::OpenOptions o;
        o.exclusive = true;
        f.open(dbf, o);
        std::vector<char> rec(f.recordLength(), ' ');
        putNumber(rec.data(), *f.fieldNamed("MMCC"), 9);
        putNumber(rec.data(), *f.fieldNamed("SSSS"), 1);
        putBytes(rec.data(), *f.fieldNamed("RAG_SOC"), "VIOLA DI UN NOME LUNGO PIU DI TRENTA");
        putBytes(rec.data(), *f.fieldNamed("CATEGORIA"), "de");
        f.appendRecord(rec.data());
        f.flush(false);
    }
    const QStringList letta = Lista(true, 0);
    EXPECT_EQ(letta.filter(QStringLiteral("C_RAG=VIOLA DI UN NOME LUNGO PIU DI TRENTA|")).size(), 1);
    const QStringList file_letto = file;
    EXPECT_EQ(letta, Lista(false, 0));
    EXPECT_EQ(file_letto, file);
    // The wider name of the contacts sizes the column.
    EXPECT_TRUE(file.contains(QStringLiteral("C_RAG C 40 0")));
}

TEST_F(ClassificazioneClienti, StatesAndCategoriesByHand)
{
    const std::multimap<std::string, std::string> attesi{{"ROSSI/1", "1 GROSSISTI"},
                                                         {"VERDI/1", "1 GROSSISTI"},
                                                         {"BIANCHI/1", "2 DETTAGLIANTI"},
                                                         {"NERI/1", "2"},
                                                         {"GIALLI/1", "1 INDUSTRIA"},
                                                         {"GIALLI/1", "1 INDUSTRIA BIS"},
                                                         {"BRUNI/1", "1"},
                                                         {"ROSA/1", "1 DETTAGLIANTI"},
                                                         {"ROSSI/2", "3 GROSSISTI"},
                                                         {"VIOLA/2", "3 DETTAGLIANTI"}};
    EXPECT_EQ(Stati(Lista(true, 0)), attesi);
    // Agent 7: his customers only, and only his invoices count.
    const std::multimap<std::string, std::string> agente{
        {"ROSSI/1", "2 GROSSISTI"}, {"BRUNI/1", "1"}, {"ROSSI/2", "3 GROSSISTI"}};
    EXPECT_EQ(Stati(Lista(true, 7)), agente);
}

} // namespace

namespace {

// A sparse data area: the year before's invoices and then the working
// year's causals empty, the category, region and status tables not there.
// Both paths classify by what is left, the codes unknown; the counts and
// the lists grouped by a missing table give "***".
TEST_F(ClassificazioneClienti, SparseAreaStillClassifies)
{
    const auto svuota = [](const QString &cartella, const char *nome) {
        Tabella t(QString::fromLatin1(nome));
        ASSERT_TRUE(Apri_file_tabella(t, true, t.Nome() + QStringLiteral(".DBF"), {}, cartella, true));
        t.Zap();
    };
    for (const char *nome : {"TIPOSTAT", "TAB_REG"}) {
        const QString f = QString::fromLatin1(nome) + QStringLiteral(".DBF");
        const QString c = Cerca_cartella_file(f);
        ASSERT_FALSE(c.isEmpty()) << nome;
        ASSERT_TRUE(QFile::remove(QDir(c).filePath(f))) << nome;
    }
    svuota(a24, "FATTURE");
    const std::multimap<std::string, std::string> attesi{{"ROSSI/1", "1"}, {"VERDI/1", "2"},  {"BIANCHI/1", "2"},
                                                         {"NERI/1", "2"},  {"GIALLI/1", "1"}, {"BRUNI/1", "2"},
                                                         {"ROSA/1", "1"},  {"ROSSI/2", "3"},  {"VIOLA/2", "3"}};
    EXPECT_EQ(Stati(Lista(true, 0)), attesi);
    EXPECT_EQ(Lista(true, 0), Lista(false, 0));
    const QString risultato = Percorso_tabella_sql(Sessione_corrente().Area_comune_2, QStringLiteral("__CLFTCL"));
    SqlConnection sql;
    Prepara_connessione_archivi(sql);
    ASSERT_TRUE(sql.connect());
    for (int tag : {1, 5}) {
        const Fase_fatturati c = Istruzione_conteggi_classificazione(risultato, tag, {QStringLiteral("GR")});
        SqlRowSet rs;
        ASSERT_TRUE(sql.open(c.righe, rs, c.valori)) << tag << " " << sql.lastError().toStdString();
        ASSERT_EQ(rs.recordCount(), 1) << tag;
        rs.first();
        EXPECT_EQ(rs.getString("GR1").toStdString(), "***") << tag;
        EXPECT_EQ(rs.getInteger("CLATOT"), 9) << tag;
        const Fase_fatturati l = Istruzione_lista_classificazione(risultato, tag, false);
        ASSERT_TRUE(sql.open(l.righe, rs, l.valori)) << tag << " " << sql.lastError().toStdString();
        EXPECT_EQ(rs.recordCount(), 9) << tag;
    }
    // No causals this year either: no customer has turnover.
    svuota(a25, "CAUSAMAG");
    const QStringList letta = Lista(true, 0);
    for (const auto &[cliente, stato] : Stati(letta))
        EXPECT_EQ(stato, cliente.ends_with("/2") ? "3" : "2") << cliente;
    EXPECT_EQ(letta, Lista(false, 0));
}

} // namespace
