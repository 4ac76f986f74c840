// The level kit: the checks of the forms as case tables, the combo items,
// and the level values run through the SQL layer on a small area: customer
// side with its joins (regions and zones by record number), line side with
// the month, sign and agent, and the merge of the two sides.

#include "lib/statistiche/piattaforma/livelli_statistica.h"

#include "lib/archivi/anni_ditta.h"
#include "platform/sql/sql_connection.h"

#include "../area_fixture.h"
#include "../tabelle_prova.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

using L = Livello;
// A short name for a box switched off, so that the four levels of a case can be read across like
// the boxes of the form.
constexpr L _ = L::Disattivato;

// Each rule has three parts: the levels that set it off, the families refused after them, and the
// message. It reaches beyond the next box: with customer, article code and zone, the zone in the
// third box is still refused because of the customer in the first. Customer and article may follow
// each other in either order, since no rule here names the other's family.
Regole_livelli Regole_prodotto()
{
    return {{{{L::Cliente_dati_completi, L::Cliente_ragione},
              {Famiglia_livello::Cliente},
              Messaggio_cliente_incongruente()},
             {{L::Articolo_codice}, {Famiglia_livello::Articolo}, Messaggio_articolo_codice()},
             {{L::Articolo_descrizione}, {Famiglia_livello::Articolo}, Messaggio_articolo_descrizione()}}};
}

// Gives one column as text, row by row in the order of the query. The tests compare whole lists,
// so their statements need an ORDER BY.
QStringList Colonna(const SqlRowSet &r, const char *campo)
{
    QStringList t;
    for (int i = 0; i < r.recordCount(); ++i)
        t << SqlRowSet::textOf(r.valueAt(i, r.columnIndex(campo)));
    return t;
}

} // namespace

TEST(LivelliStatistica, ChecksInTheFormsOrder)
{
    // Left empty: a combination is accepted when the check returns no message.
    const QString ok;
    // Each case brings its own rules, because the forms differ: an article code may be followed by
    // a customer under Regole_prodotto, while Regole_fatturati_articoli refuses even the month
    // after it. When two faults meet, one message has to win: zone, off, zone is both a repeat and
    // a gap, and the repeat is reported.
    const struct
    {
        const char *caso;
        std::array<L, 4> livelli;
        Regole_livelli regole;
        QString messaggio;
    } casi[] = {
        {"region then customer", {L::Regione, L::Cliente, _, _}, Regole_fatturati_clienti(), ok},
        {"customer then region", {L::Cliente, L::Regione, _, _}, Regole_fatturati_clienti(), Messaggio_dopo_cliente()},
        {"gap", {L::Zona, _, L::Gruppo, _}, Regole_fatturati_clienti(), Messaggio_livelli_non_consecutivi()},
        {"gap at the end",
         {L::Zona, L::Gruppo, _, L::Mese},
         Regole_fatturati_clienti(),
         Messaggio_livelli_non_consecutivi()},
        {"same twice", {L::Zona, L::Zona, _, _}, Regole_fatturati_clienti(), Messaggio_livelli_uguali()},
        {"same as the first, after a gap",
         {L::Zona, _, L::Zona, _},
         Regole_fatturati_clienti(),
         Messaggio_livelli_uguali()},
        {"month alone", {L::Mese, _, _, _}, Regole_fatturati_clienti(), ok},
        {"four levels", {L::Regione, L::Zona, L::Mese, L::Cliente}, Regole_fatturati_clienti(), ok},
        {"customer data after customer",
         {L::Cliente_ragione, L::Zona, _, _},
         Regole_liste_clienti(),
         Messaggio_cliente_incongruente()},
        {"zone then customer", {L::Zona, L::Cliente_ragione, _, _}, Regole_liste_clienti(), ok},
        {"article after customer", {L::Cliente_ragione, L::Articolo_codice, _, _}, Regole_prodotto(), ok},
        {"customer data two levels after customer",
         {L::Cliente_ragione, L::Articolo_codice, L::Zona, _},
         Regole_prodotto(),
         Messaggio_cliente_incongruente()},
        {"article data after article code",
         {L::Articolo_codice, L::Gruppo_articolo, _, _},
         Regole_prodotto(),
         Messaggio_articolo_codice()},
        {"article data after description",
         {L::Articolo_descrizione, L::Tipo_prodotto, _, _},
         Regole_prodotto(),
         Messaggio_articolo_descrizione()},
        {"customer after article", {L::Articolo_codice, L::Cliente_ragione, _, _}, Regole_prodotto(), ok},
        {"anything after an article level",
         {L::Articolo_codice, L::Mese, _, _},
         Regole_fatturati_articoli(),
         Messaggio_dopo_articolo()},
        {"article level last", {L::Gruppo_articolo, L::Articolo_descrizione, _, _}, Regole_fatturati_articoli(), ok},
    };
    for (const auto &c : casi) {
        // Adds the name of the case to a failure, since the failing line is the same for all of
        // them.
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(Controlla_livelli(c.livelli, c.regole).messaggio, c.messaggio);
    }
    // Counts the boxes in use; those switched off at the end do not count.
    EXPECT_EQ(Numero_livelli({L::Regione, L::Cliente, _, _}), 2);
    EXPECT_EQ(Numero_livelli({L::Mese, _, _, _}), 1);
}

TEST(LivelliStatistica, ComboItemsOfTheForms)
{
    // Customer turnover by years: 14 levels, the first box without "Disattivato".
    const Voci_livelli clienti = Voci_fatturati_clienti();
    // The argument tells whether the list is for the first box. That one must hold a level, so it
    // lacks "Disattivato" and its numbers start directly with the levels.
    EXPECT_EQ(clienti.Voci(true).size(), 14);
    EXPECT_EQ(clienti.Voci(true).value(0), QStringLiteral("Cliente"));
    EXPECT_EQ(clienti.Voci(false).value(13), QStringLiteral("Agente Documento"));
    // With "Disattivato" at 0 the levels move down by one: the month, fourteenth level, is item 13
    // in the first box and item 14 in the others.
    EXPECT_EQ(clienti.Voci(false).value(14), QStringLiteral("Mese"));
    // Box 1 is not the first, so item 3 is the third level and not the fourth.
    EXPECT_EQ(clienti.Tipo(1, 3), L::Regione);
    // The lists: 15 items with "Disattivato", both customer kinds first.
    EXPECT_EQ(Voci_liste_clienti().Voci(false).size(), 15);
    EXPECT_EQ(Voci_liste_clienti().Voci(false).value(1), QStringLiteral("Cliente dati completi"));
    EXPECT_EQ(Voci_liste_clienti().Voci(false).value(2), QStringLiteral("Cliente"));
    // Articles: 13 levels, the form's own texts.
    const QStringList articoli = Voci_fatturati_articoli().Voci(true);
    EXPECT_EQ(articoli.size(), 13);
    EXPECT_EQ(articoli.value(11), QStringLiteral("Classe di sconto"));
    // The same level as the "Mese" of the customer form, under the text this form gives it.
    EXPECT_EQ(articoli.value(12), QStringLiteral("Mese documento"));

    // A list of four levels shows the shift in both directions: the month is item 3 in box 0 and
    // item 4 in box 3, and item 0 means the first level in box 0 but switched off in box 1.
    const Voci_livelli v{{L::Cliente, L::Codice_iso, L::Regione, L::Mese}};
    EXPECT_EQ(v.Voci(true), (QStringList{"Cliente", "Codice Iso", "Regione", "Mese"}));
    EXPECT_EQ(v.Voci(false).value(0), QStringLiteral("Disattivato"));
    EXPECT_EQ(v.Voci(false).size(), 5);
    EXPECT_EQ(v.Tipo(0, 0), L::Cliente);
    EXPECT_EQ(v.Tipo(0, 3), L::Mese);
    EXPECT_EQ(v.Tipo(1, 0), _);
    EXPECT_EQ(v.Tipo(1, 1), L::Cliente);
    EXPECT_EQ(v.Tipo(3, 4), L::Mese);
    EXPECT_EQ(Tipo_di(L::Regione_provincia).titolo_cartella, QStringLiteral("Regione"));
    // The month is of the document family, so the rules of Regole_prodotto, which refuse customer
    // and article families, let it follow either.
    EXPECT_EQ(Tipo_di(L::Mese).famiglia, Famiglia_livello::Documento);
}

// Moving a level changes the numbers of those after it, so the test fixes the first and last
// places of the groups. One customer kind at 0, ten levels at 1 to 10, twelve for the article at
// 11 to 22, two for the document at 23 and 24, and the form's own at 25 make 26.
TEST(LivelliStatistica, CustomerArticleKindsInTheFormsOrder)
{
    // The combo numbers (the print contract's) follow this order: the
    // customer's kinds, its place and kind, the article's, the document's
    // sigla and agent, then the form's own.
    const std::vector<Livello> v = Livelli_cliente_articolo({L::Cliente_ragione}, {L::Mese});
    // Stops the test on a wrong size, because the accesses below do not check the index.
    ASSERT_EQ(v.size(), 26u);
    EXPECT_EQ(v[0], L::Cliente_ragione);
    EXPECT_EQ(v[1], L::Codice_iso);
    EXPECT_EQ(v[10], L::Listino);
    EXPECT_EQ(v[11], L::Articolo_codice);
    EXPECT_EQ(v[22], L::Classe_sconti);
    EXPECT_EQ(v[24], L::Agente_documento);
    EXPECT_EQ(v[25], L::Mese);
    // Without the customer kinds and the form's own levels, the fixed middle part remains: 10 + 12
    // + 2 = 24.
    EXPECT_EQ(Livelli_cliente_articolo({}, {}).size(), 24u);

    const Voci_livelli ca = Voci_fatturati_clienti_articoli();
    ASSERT_EQ(ca.tipi.size(), 27u);
    EXPECT_EQ(ca.tipi[0], L::Cliente);
    EXPECT_EQ(ca.tipi[25], L::Destinatario);
    EXPECT_EQ(ca.tipi[26], L::Mese);
    // Numero counts from 1, as in the boxes that begin with "Disattivato": the agent is at index
    // 24 of the list, just before the recipient at 25, and its number is 25.
    EXPECT_EQ(ca.Numero(L::Agente_documento), 25);
}

struct LivelliSql : ::testing::Test
{
    // Declared before the connection, so it is destroyed after it: members go in reverse order,
    // and the connection is gone before the area is.
    AreaDiLavoro area;
    SqlConnection sql;
    void SetUp() override
    {
        Tabella regioni, zone, iso, stati, agenti, clienti, fatture;
        apriTabella(regioni, QStringLiteral("TAB_REG"));
        // The regions carry no code of their own. A customer's COD_REG is the record number, so
        // the order of these two calls decides that 2 means Piemonte.
        aggiungi(regioni, {{"REGIONE", QStringLiteral("Lombardia")}});
        aggiungi(regioni, {{"REGIONE", QStringLiteral("Piemonte")}});
        apriTabella(zone, QStringLiteral("ZONE"));
        aggiungi(zone, {{"DESCRIZ", QStringLiteral("Nord")}});
        apriTabella(iso, QStringLiteral("TAB_ISO"));
        aggiungi(iso, {{"CODICE", QStringLiteral("IT")}, {"PAESE", QStringLiteral("Italia")}});
        apriTabella(stati, QStringLiteral("TIPOSTAT"));
        aggiungi(stati, {{"CODICE", QStringLiteral("A")}, {"DESC", QStringLiteral("Attivo")}});
        apriTabella(agenti, QStringLiteral("AGENTI"));
        aggiungi(agenti, {{"CODICE", 3}, {"NOMINATIVO", QStringLiteral("Neri Mario")}});
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        // Nation and status are in small letters while their tables hold capitals, so the joins
        // must match them regardless of case.
        aggiungi(clienti, {{"MMCC", 1},
                           {"SSSS", 1},
                           {"RAG_SOC", QStringLiteral("Rossi")},
                           {"DE_AGG1", QStringLiteral("srl")},
                           {"CODISO", QStringLiteral("it")},
                           {"COD_REG", 2},
                           {"COD_ZON", 1},
                           {"STATUS", QStringLiteral("a")},
                           {"LISTINO", 3},
                           {"COD_AGE", 3}});
        // The customer for the failed lookups: region 9 is past the two records of the table, and
        // zone, nation, status and agent are left blank.
        aggiungi(clienti, {{"MMCC", 2}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Verdi")}, {"COD_REG", 9}});
        apriTabella(fatture, QStringLiteral("FATTURE"));
        aggiungi(fatture, {{"MMCC", 1},
                           {"SSSS", 1},
                           {"DATA", QDate(2024, 3, 5)},
                           {"SIGLA", QStringLiteral("fa")},
                           {"CODAGE", 3},
                           {"TNET", 100}});
        // An invoice without a customer and without a sigla; 0/0 matches no record of CLIENTI.
        aggiungi(fatture, {{"MMCC", 0}, {"SSSS", 0}, {"DATA", QDate(2024, 12, 1)}, {"TNET", 20}});
        Prepara_connessione_archivi(sql);
        ASSERT_TRUE(sql.connect());
    }
    // Builds a statement around the expression of one level and adds the joins that level asks
    // for, so a level whose expression needs a join it does not declare fails here. The function
    // given to Testo_join returns the table names unchanged. The order by MMCC puts customer 1
    // first.
    QStringList Cliente(L l)
    {
        const QString testo =
            QStringLiteral("SELECT C.MMCC, ") + Espressione_cliente(l) + QStringLiteral(" AS GR FROM CLIENTI C ") +
            Testo_join(Join_livelli({l}), [](const QString &t) { return t; }) + QStringLiteral(" ORDER BY C.MMCC");
        SqlRowSet r;
        EXPECT_TRUE(sql.open(testo, r)) << sql.lastError().toStdString() << "\n" << testo.toStdString();
        return Colonna(r, "GR");
    }
    // The same for the invoice lines. The descending order puts the invoice of customer 1 before
    // the one without a customer.
    QStringList Riga(L l)
    {
        const QString testo = QStringLiteral("SELECT F.MMCC, ") + Espressione_riga(l) +
                              QStringLiteral(" AS GR FROM FATTURE F ") +
                              Testo_join(Join_livelli_riga({l}), [](const QString &t) { return t; }) +
                              QStringLiteral(" ORDER BY F.MMCC DESC");
        SqlRowSet r;
        EXPECT_TRUE(sql.open(testo, r)) << sql.lastError().toStdString() << "\n" << testo.toStdString();
        return Colonna(r, "GR");
    }
};

TEST_F(LivelliSql, CustomerSideValuesReadBackAsText)
{
    // The second value of each row shows what stands in for missing data: stars for a name that
    // was not found, 0 for an agent's number, and list 1 for a customer with no price list. The
    // month is starred for both customers because it exists only on a document, whereas the
    // document's agent falls back to the customer's own.
    const struct
    {
        L livello;
        QStringList valori; // customer 1, customer 2
    } casi[] = {
        // The name and both descriptions, a blank between each: two after a
        // name with one description, three after a name alone.
        {L::Cliente, {"ROSSI SRL  1/1", "VERDI   2/1"}},
        {L::Cliente_ragione, {"ROSSI 1/1", "VERDI 2/1"}},
        {L::Codice_iso, {"IT / Italia", "*** / ***"}},
        {L::Regione, {"PIEMONTE", "***"}},
        {L::Zona, {"NORD", "***"}},
        {L::Status, {"A / Attivo", "*** / ***"}},
        {L::Listino, {"3", "1"}},
        {L::Agente_cliente, {"NERI MARIO / 3", "*** / 0"}},
        {L::Agente_documento, {"NERI MARIO / 3", "*** / 0"}},
        {L::Mese, {"***", "***"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(Tipo_di(c.livello).voce.toStdString());
        EXPECT_EQ(Cliente(c.livello), c.valori);
    }
}

TEST_F(LivelliSql, LineSideValuesAndTheMergeWithTheSelectedCustomers)
{
    // The month number comes first with two digits, so sorting the text keeps the order of the
    // calendar.
    EXPECT_EQ(Riga(L::Mese), (QStringList{"03 Marzo", "12 Dicembre"}));
    EXPECT_EQ(Riga(L::Sigla_documento), (QStringList{"FA", "***"}));
    EXPECT_EQ(Riga(L::Agente_documento), (QStringList{"NERI MARIO / 3", "*** / 0"}));
    // The line side has the customer's code but not the name, and nothing at all for the region.
    // Those gaps are what the merge below fills from the customer side.
    EXPECT_EQ(Riga(L::Cliente), (QStringList{"*** 1/1", "*** 0/0"}));
    EXPECT_EQ(Riga(L::Regione), (QStringList{"***", "***"}));

    // The customer side wins where the line's customer was selected.
    SqlRowSet r;
    // Both sides are stored first, with their levels under the same names GR1 and GR2, because the
    // merge picks between columns of equal name. This one holds the customers, with the region
    // found through its join.
    ASSERT_TRUE(sql.open(QStringLiteral("SELECT C.MMCC, C.SSSS, ") + Espressione_cliente(L::Regione) +
                             QStringLiteral(" AS GR1, ") + Espressione_cliente(L::Sigla_documento) +
                             QStringLiteral(" AS GR2 INTO #CLISEL FROM CLIENTI C ") +
                             Testo_join(Join_livelli({L::Regione}), [](const QString &t) { return t; }),
                         r))
        << sql.lastError().toStdString();
    // No joins are needed here: the region is starred on the line side and the sigla is read from
    // the invoice itself.
    ASSERT_TRUE(sql.open(QStringLiteral("SELECT F.MMCC, F.SSSS, ") + Espressione_riga(L::Regione) +
                             QStringLiteral(" AS GR1, ") + Espressione_riga(L::Sigla_documento) +
                             QStringLiteral(" AS GR2 INTO #FATDOC FROM FATTURE F"),
                         r))
        << sql.lastError().toStdString();
    // The outer join keeps the invoice without a customer, which an inner join would lose. For it
    // the comparison with the customer's code fails and the line's own value is used.
    ASSERT_TRUE(sql.open(QStringLiteral("SELECT F.MMCC, ") + Fusione_livello(L::Regione, 1) + QStringLiteral(", ") +
                             Fusione_livello(L::Sigla_documento, 2) +
                             QStringLiteral(" FROM #FATDOC F LEFT OUTER JOIN #CLISEL C ON (F.MMCC=C.MMCC) AND "
                                            "(F.SSSS=C.SSSS) ORDER BY F.MMCC DESC"),
                         r))
        << sql.lastError().toStdString();
    EXPECT_EQ(Colonna(r, "GR1"), (QStringList{"PIEMONTE", "***"}));
    // The sigla belongs to the document, so the line's value stays even where the customer was
    // found: FA.
    EXPECT_EQ(Colonna(r, "GR2"), (QStringList{"FA", "***"}));
    EXPECT_EQ(Fusione_livello(L::Zona, 3),
              QStringLiteral("IIF((F.MMCC=C.MMCC) AND (F.SSSS=C.SSSS),C.GR3,F.GR3) AS GR3"));
    // An article level compares the article code instead of the customer's two-part key. The last
    // two arguments are the aliases of the line side and of the other side.
    EXPECT_EQ(Fusione_livello(L::Articolo_codice, 1, QStringLiteral("F"), QStringLiteral("A")),
              QStringLiteral("IIF(F.ARTICOLO=A.ARTICOLO,A.GR1,F.GR1) AS GR1"));
    // A document level has nothing to choose between, so the line's column is passed on without a
    // condition.
    EXPECT_EQ(Fusione_livello(L::Mese, 2), QStringLiteral("F.GR2 AS GR2"));
}
