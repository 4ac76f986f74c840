// The customer card's monthly statement: the headers summed per month while
// read give, row for row, what every header read through SQL gives.

#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "lib/statistiche/piattaforma/fonti_fatturato.h"
#include "lib/statistiche/piattaforma/schede_mensili.h"

#include "lib/archivi/archivi.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"

#include "ambiente_liste.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// Runs the monthly statement for one set of options on a connection of its own. The customers with
// both code parts above 0 go into the temporary table #CLISEL first, then the years are loaded,
// and the statement built from them runs last on that same connection. The year is fixed at 2025,
// and the periods passed in here lie in it.
SqlRowSet schedeMensili(const Opzioni_fatturato &o, int *avvisi = nullptr)
{
    SqlConnection sql;
    Prepara_connessione_archivi(sql);
    EXPECT_TRUE(sql.connect()) << sql.lastError().toStdString();
    SqlRowSet righe;
    EXPECT_TRUE(sql.open(QStringLiteral("SELECT C.MMCC,C.SSSS,UPPER(C.RAG_SOC) AS RAG_SOC,C.ROWID INTO #CLISEL "
                                        "FROM CLIENTI C WHERE (C.MMCC>0 AND C.SSSS>0) ORDER BY 1,2"),
                         righe))
        << sql.lastError().toStdString();
    Anni_precedenti anni;
    anni.Carica({.anno = 2025, .anni = o.anni, .tabelle = Fonti_fatturato::Tabelle_testate()});
    Fonti_fatturato fonti;
    Parametri_sql par;
    const std::vector<QString> s = Istruzione_schede_mensili(o, anni, fonti, par);
    righe.clear();
    EXPECT_TRUE(sql.open(s, righe, par.Valori())) << sql.lastError().toStdString();
    if (avvisi)
        *avvisi = int(fonti.Avvisi().size());
    return righe;
}

// Turns a result into one text per row, the columns joined by a bar, in the order the rows came,
// so that comparing two lists compares the row order too.
QStringList testoRighe(const SqlRowSet &r)
{
    QStringList l;
    for (int i = 0; i < r.recordCount(); ++i) {
        QStringList c;
        for (int k = 0; k < r.columnCount(); ++k) {
            const SqlValue &v = r.valueAt(i, k);
            // Integers and reals take the same form with four decimals, 2025 becoming 2025.0000
            // and 150.1 becoming 150.1000, so a column typed differently on the two paths does not
            // count as a difference.
            c << (v.type == SqlValue::Real || v.type == SqlValue::Integer
                      ? QString::number(SqlRowSet::textOf(v).toDouble(), 'f', 4)
                      : SqlRowSet::textOf(v));
        }
        l << c.join(u'|');
    }
    return l;
}

} // namespace

TEST(SchedeMensili, HeadersSummedPerMonthWhileReadEqualTheHeadersReadOneByOne)
{
    Ambiente_liste a;
    a.documenti();
    // More of Rossi's 2025: a second invoice in February (two headers of
    // one month), a credit note in March netting an invoice of March to 0,
    // an invoice on a causal without turnover, a deleted invoice, one of
    // amount 0; retail sales with a customer and a return.
    Ambiente_liste::fattura(a.a25, 11, {2025, 2, 20}, FAT, 1, 7, {{"A", "A1", "", 1, 30.10, 30.10}});
    Ambiente_liste::fattura(a.a25, 12, {2025, 3, 3}, FAT, 1, 0, {{"A", "A1", "", 1, 44.5, 44.5}});
    Ambiente_liste::fattura(a.a25, 13, {2025, 3, 30}, NOTA, 1, 0, {{"A", "A1", "", 1, 44.5, 44.5}});
    Ambiente_liste::fattura(a.a25, 14, {2025, 4, 1}, BANCO, 1, 0, {{"A", "A1", "", 1, 999, 999}});
    Ambiente_liste::fattura(a.a25, 15, {2025, 5, 1}, FAT, 2, 0, {{"A", "A1", "", 1, 0, 0}});
    // The invoice is appended at the end of the table, so the record count read right after it is
    // its record number.
    const uint32_t cancellata = [&] {
        Ambiente_liste::fattura(a.a25, 16, {2025, 6, 9}, FAT, 2, 0, {{"A", "A1", "", 1, 777, 777}});
        Tabella t(QStringLiteral("FATTURE"));
        Ambiente_liste::apri(t, a.a25);
        return t.RecCount();
    }();
    {
        Tabella t(QStringLiteral("FATTURE"));
        Ambiente_liste::apri(t, a.a25);
        t.Go(cancellata);
        t.Rlock(cancellata);
        // Deleting marks the record and leaves it in the file, so a reader that ignored the mark
        // would still add its 777.
        t.Delete();
        t.Commit();
        t.Unlock(0);
        Tabella m(QStringLiteral("MOVMAG"));
        Ambiente_liste::apri(m, a.a25);
        // Day, type and TNET of three movements of customer 3/1: a sale of 60, a return of 15 and
        // a sale of 0. TIMP is TNET times 1.22, so 60 gives 73.20.
        for (const auto &[giorno, tipo, importo] :
             {std::tuple{10, "V", 60.0}, std::tuple{11, "J", 15.0}, std::tuple{12, "V", 0.0}})
            aggiungi(m, {{"DATA_REG", QDate(2025, 9, giorno)},
                         {"CAUSALE", *tipo == 'V' ? BANCO : RESO},
                         {"TIPO", tipo},
                         {"MMCC", 3},
                         {"SSSS", 1},
                         {"TNET", importo},
                         {"TIMP", importo * 1.22}});
    }
    // The defaults stand for the whole of 2025 with no customer and no agent asked for. A row
    // gives its values up to the last one it changes, and the fields left out after that keep the
    // defaults.
    struct Caso
    {
        const char *nome;
        Documenti_fatturato documenti;
        bool merce = false, stesso_periodo = false;
        QDate inizio{2025, 1, 1}, fine{2025, 12, 31};
        int mmcc = 0, agente = 0;
    } casi[] = {
        {"tutti", Documenti_fatturato::Tutti},
        {"fatture, merce e spese", Documenti_fatturato::Fatture, true},
        {"vendite al dettaglio", Documenti_fatturato::Vendite_dettaglio},
        {"stesso periodo", Documenti_fatturato::Tutti, false, true, {2025, 2, 1}, {2025, 6, 30}},
        {"un cliente", Documenti_fatturato::Tutti, false, false, {2025, 1, 1}, {2025, 12, 31}, 1},
        {"agente", Documenti_fatturato::Fatture, false, false, {2025, 1, 1}, {2025, 12, 31}, 0, 7},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Opzioni_fatturato o;
        o.periodo = {.inizio = c.inizio, .fine = c.fine, .stesso_periodo = c.stesso_periodo};
        for (int k = 0; k < 6; ++k)
            o.anni << 2025 - k;
        o.documenti = c.documenti;
        o.merce_e_spese = c.merce;
        o.mmcc = o.ssss = c.mmcc;
        if (c.mmcc > 0)
            o.ssss = 1;
        o.agente = c.agente;
        // Copied once the other options are set, so the two runs differ in somme_in_lettura alone.
        Opzioni_fatturato sql = o;
        sql.somme_in_lettura = false;
        const QStringList sommate = testoRighe(schedeMensili(o)), lette = testoRighe(schedeMensili(sql));
        // Two empty lists would be equal and prove nothing, so the SQL path has to give rows.
        EXPECT_FALSE(lette.isEmpty());
        EXPECT_EQ(sommate.join(u'\n').toStdString(), lette.join(u'\n').toStdString());
    }
    // Rossi's March nets to 0 on both paths; the deleted, the zero and the
    // non-turnover invoices count nowhere.
    Opzioni_fatturato o;
    o.periodo = {.inizio = QDate(2025, 1, 1), .fine = QDate(2025, 12, 31)};
    o.anni = {2025, 2024};
    const QStringList righe = testoRighe(schedeMensili(o));
    // Gives the last column of the customer's 2025 row for a month, or an empty text when there is
    // no such row. The bars around the month keep 2 from matching 12.
    auto riga = [&righe](const char *cliente, int mese) {
        for (const QString &r : righe)
            if (r.startsWith(QLatin1String(cliente) + u'|') &&
                r.contains(QStringLiteral("|2025.0000|%1.0000|").arg(mese)))
                return r.section(u'|', -1);
        return QString();
    };
    // The 30.10 of invoice 11 comes on top of the 120.00 that February already had.
    EXPECT_EQ(riga("ROSSI", 2).toStdString(), "150.1000") << righe.join(u'\n').toStdString();
    // 44.5 less 44.5: the month keeps its row with 0 in it, whereas an empty text would mean that
    // the row is gone.
    EXPECT_EQ(riga("ROSSI", 3).toStdString(), "0.0000");
    EXPECT_EQ(riga("ROSSI", 4).toStdString(), "");
    EXPECT_EQ(riga("VERDI", 5).toStdString(), "");
    EXPECT_EQ(riga("VERDI", 6).toStdString(), "");
}

TEST(SchedeMensili, NoSourceLeftGivesNoRowOnBothPaths)
{
    Ambiente_liste a;
    a.documenti();
    for (const QString &c : {a.a24, a.a25})
        for (const char *t : {"FATTURE", "MOVMAG", "RICEVUTE"})
            ASSERT_TRUE(QFile::remove(QDir(c).filePath(QString::fromLatin1(t) + QStringLiteral(".DBF")))) << t;
    for (bool somme : {true, false}) {
        Opzioni_fatturato o;
        o.periodo = {.inizio = QDate(2025, 1, 1), .fine = QDate(2025, 12, 31)};
        o.anni = {2025, 2024};
        o.somme_in_lettura = somme;
        int avvisi = 0;
        // schedeMensili also expects the statement to run without an error, so having no source
        // must give an empty result and not a failure.
        EXPECT_EQ(schedeMensili(o, &avvisi).recordCount(), 0) << somme;
        EXPECT_EQ(avvisi, 2) << somme; // the invoices of each year
    }
}
