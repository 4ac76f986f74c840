/*
 * Checks how the open part of an order line is computed and how Giro_residui collects such lines
 * into a work table. The first two tests call the calculation functions directly with tables of
 * cases. The others fill archive tables, create and open the work table, pass pointers to them in
 * a Richiesta_giro_residui and then read back the rows. Supplier tests share the Giro fixture,
 * while the customer test builds its own tables because header discounts and row layout differ.
 * The last test stops the walk through a progress object and checks what remains.
 */
#include "lib/ordini/residui_righe.h"

#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"

#include "../area_fixture.h"
#include "../avanzamento_prova.h"
#include "../tabelle_prova.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// One line with its header discounts and the two expected results. The flag that ends sconti is
// true for a customer and false for a supplier: with {10, 5, 3.5, false} the 10 and 5 are ignored
// and only 3.5 counts.
struct Caso_valore
{
    const char *nome;
    Riga_residua riga;
    Sconti_residuo sconti;
    // Handed to Valore_residuo apart from the line, since the code alone does not tell: TRASP is
    // worth 0 here only because this is true. In the walk the same result comes from the ARTVAR
    // record.
    bool senza_valore;
    double residuo, valore;
};

TEST(ResiduiRighe, ResidualQuantityAndValueWorkedByHand)
{
    const Sconti_residuo nessuno{};
    // Residual and value follow separate rules. The residual is plain ordered minus delivered and
    // may be negative (5 - 6 = -1), whereas the value is then 0. With nothing ordered there is no
    // unit value to divide out, so 0 - (-2) leaves 2 pieces open but worth 0. Unit and line type
    // can also bring the value to 0 without touching the residual.
    const Caso_valore casi[] = {
        // 30.00 less 10 % = 27.0000, less 2.5 % = 26.325 -> 26.33; 26.33 / 3 * 2 = 17.553 -> 17.55.
        {"customer header discounts", {"A", "ART1", "PZ", 3, 1, 30}, {10, 0, 2.5, true}, false, 2, 17.55},
        // 19.99 less 10 % = 17.991, less 5 % = 17.09145 -> 17.0915 -> 17.09, all three still open.
        {"customer two discounts", {"A", "ART1", "PZ", 3, 0, 19.99}, {10, 5, 0, true}, false, 3, 17.09},
        // Supplier: only the payment discount. 30.00 less 3.5 % = 28.95; / 3 * 2 = 19.30.
        {"supplier payment discount", {"A", "ART1", "PZ", 3, 1, 30}, {10, 5, 3.5, false}, false, 2, 19.30},
        {"supplier without discount", {"A", "ART1", "PZ", 3, 1, 30}, {0, 0, 0, false}, false, 2, 20.00},
        // 100.00 / 4 * 2.5 = 62.50.
        {"partly delivered", {"A", "ART1", "PZ", 4, 1.5, 100}, nessuno, false, 2.5, 62.50},
        // 1.00 / 8 * 3 = 0.375 -> 0.38 (half up).
        {"pro rata rounded half up", {"A", "ART1", "PZ", 8, 5, 1}, nessuno, false, 3, 0.38},
        {"closed line", {"A", "ART1", "PZ", 5, 5, 50}, nessuno, false, 0, 0},
        {"over-delivered line", {"A", "ART1", "PZ", 5, 6, 50}, nessuno, false, -1, 0},
        {"zero ordered, negative delivered", {"A", "ART1", "PZ", 0, -2, 50}, nessuno, false, 2, 0},
        {"no amount", {"A", "ART1", "PZ", 2, 0, 0}, nessuno, false, 2, 0},
        {"discount in goods", {"A", "ART1", "SM", 2, 0, 10}, nessuno, false, 2, 0},
        {"gift lower case", {"A", "ART1", "om", 2, 0, 10}, nessuno, false, 2, 0},
        {"gift at cost", {"A", "ART1", "IM", 2, 0, 10}, nessuno, false, 2, 0},
        {"transport line", {"V", ".1", "", 1, 0, 10}, nessuno, false, 1, 0},
        {"other special line has a value", {"V", ".2", "", 1, 0, 10}, nessuno, false, 1, 10.00},
        {"descriptive line", {"V", ".3", "", 1, 0, 10}, nessuno, false, 1, 0},
        {"packing line", {"V", ".5", "", 1, 0, 10}, nessuno, false, 1, 0},
        {"code without value", {"V", "TRASP", "", 1, 0, 10}, nessuno, true, 1, 0},
        // A vehicle line: 15000.00 less 10 % = 13500.00 for the one still to deliver of two.
        {"vehicle", {"M", "PANDA", "NR", 2, 1, 30000}, {10, 0, 0, true}, false, 1, 13500.00},
        // A negative amount keeps its sign: -30 less 10 % = -27; / 3 * 2 = -18.
        {"negative amount", {"A", "ART1", "PZ", 3, 1, -30}, {10, 0, 0, true}, false, 2, -18.00},
        {"fractional quantities", {"A", "ART1", "KG", 0.3, 0.1, 9}, nessuno, false, 0.2, 6.00},
        // A negative ordered quantity still gives the unit value: -20 / -2 * 3 = 30.00.
        {"negative ordered", {"A", "ART1", "PZ", -2, -5, -20}, nessuno, false, 3, 30.00},
    };
    for (const Caso_valore &c : casi) {
        // EXPECT_DOUBLE_EQ accepts a difference of four units in the last place. The fractional
        // case needs that tolerance if the subtraction is left unrounded, because 0.3 - 0.1 in
        // binary falls just short of 0.2. The case name in the message tells which entry failed,
        // as the loop goes on after a failure.
        EXPECT_DOUBLE_EQ(Residuo_riga(c.riga.qtaord, c.riga.qtacons), c.residuo) << c.nome;
        EXPECT_DOUBLE_EQ(Valore_residuo(Regola_valore::Ordine, c.riga, c.sconti, c.senza_valore), c.valore) << c.nome;
    }
}

TEST(ResiduiRighe, OrderGroupAndDateRanges)
{
    // The number is padded with zeros to six digits and the date is written day first, so the text
    // for one order is the same wherever it is built; the walk tests expect this form in GRUPPO.
    EXPECT_EQ(Gruppo_ordine(42, QDate(2024, 3, 5)), QStringLiteral("000042 del 05.03.2024"));
    // A default QDate is null. As the start of a range it means no lower limit.
    const QDate d(2025, 3, 10), prima(2025, 3, 1), dopo(2025, 3, 31), nessuna;
    struct
    {
        // Date to test, then start and end of the range. Both ends belong to it: a range from d to
        // d still contains d.
        QDate data, da, a;
        bool dentro;
    } casi[] = {
        {d, nessuna, nessuna, true},
        {d, prima, dopo, true},
        {d, d, d, true},
        {d, dopo, nessuna, false},
        {d, nessuna, prima, false},
        // An empty date: below every date.
        {nessuna, nessuna, dopo, true},
        {nessuna, prima, nessuna, false},
        // An empty end is the end of 2099.
        {QDate(2099, 12, 31), prima, nessuna, true},
        {QDate(2100, 1, 1), prima, nessuna, false},
    };
    for (const auto &c : casi)
        EXPECT_EQ(Data_in_intervallo(c.data, c.da, c.a), c.dentro)
            << c.data.toString().toStdString() << " " << c.da.toString().toStdString();
}

// Orders of three suppliers in the test area.
struct Giro
{
    // Declared before the tables, so it is constructed before them and destroyed after them. Keep
    // it first when adding members.
    AreaDiLavoro area;
    Tabella fornitor, ordfor, ordmovf, articoli, mezzi, artvar;
    Tabella lavoro{QStringLiteral("_ORDXRFO")};

    // Prepares the master data that the walk looks up, then the empty work table. The checks are
    // EXPECT because the ASSERT macros return from the function, which a constructor does not
    // allow.
    Giro()
    {
        apriTabella(fornitor, QStringLiteral("FORNITOR"));
        apriTabella(ordfor, QStringLiteral("ORDFOR"));
        apriTabella(ordmovf, QStringLiteral("ORDMOVF"));
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        apriTabella(artvar, QStringLiteral("ARTVAR"));
        // The three stock figures differ from one another and from those of PANDA, so a row filled
        // from the wrong field or the wrong table shows up in the comparison.
        aggiungi(articoli, {{"CODICE", "VITE"}, {"GIACENZA", 12.5}, {"IMPEGNATO", 3}, {"ORDINATO", 40}});
        aggiungi(mezzi, {{"CODICE", "PANDA"}, {"GIACENZA", 2}, {"IMPEGNATO", 1}, {"ORDINATO", 1}});
        // TIPOCODICE decides the value of a special line: TRASP with 1 gives 0, while MONTAGGIO
        // with 0 keeps its discounted amount, 38.60 for 40 less 3.5 %.
        aggiungi(artvar, {{"CODICE", "TRASP"}, {"TIPOCODICE", 1}});
        aggiungi(artvar, {{"CODICE", "MONTAGGIO"}, {"TIPOCODICE", 0}});
        // Code order (Zeta, Alfa, Beta) and name order (Alfa, Beta, Zeta) differ, which lets a
        // test tell a range by code from a range by name.
        aggiungi(fornitor, {{"MMCC", 200}, {"SSSS", 1}, {"RAG_SOC", "Zeta srl"}});
        aggiungi(fornitor, {{"MMCC", 200}, {"SSSS", 2}, {"RAG_SOC", "Alfa spa"}});
        aggiungi(fornitor, {{"MMCC", 200}, {"SSSS", 3}, {"RAG_SOC", "Beta snc"}});
        // The table has to be created before it can be opened; the walk receives it already open.
        const Nuova_tabella_lavoro n = Tabella_residui_fornitori(Sessione_corrente().Area_comune_2);
        EXPECT_TRUE(Crea_tabella_lavoro(lavoro, n));
        EXPECT_TRUE(Apri_tabella(lavoro, true, QStringLiteral("_ORDXRFO")));
    }
    // Adds the order header. Lines belong to it by number and date together, so riga must be given
    // the same numero, data and ssss as here.
    void ordine(int numero, const QDate &data, int ssss, double sconto_pag)
    {
        aggiungi(ordfor, {{"NUMERO", numero},
                          {"DATA", data},
                          {"MMCC", 200},
                          {"SSSS", ssss},
                          {"SCONTOPAG", sconto_pag},
                          {"STATO", "I"}});
    }
    // Adds one order line and returns its record number, which the walk is expected to store in
    // PUNTA. The note has 49 characters, so a work field cut at forty would fail the comparison of
    // NOTE.
    uint32_t riga(int numero, const QDate &data, int ssss, int dettaglio, const char *tipo, const char *codice,
                  double qtaord, double qtacons, double importo, const char *um = "PZ")
    {
        return aggiungi(ordmovf, {{"NUMERO", numero},
                                  {"DATA", data},
                                  {"MMCC", 200},
                                  {"SSSS", ssss},
                                  {"DETTAGLIO", dettaglio},
                                  {"TIPO", tipo},
                                  {"ARTICOLO", codice},
                                  {"DESC", QStringLiteral("Riga %1").arg(dettaglio)},
                                  {"UM", um},
                                  {"QTAORD", qtaord},
                                  {"QTACONS", qtacons},
                                  {"IMPORTO", importo},
                                  {"NOTE", "Nota lunga della riga oltre i quaranta caratteri!"}});
    }
    // A request covering the whole code range, with no filters set here. It holds pointers to the
    // members of this fixture, so the Giro must outlive it. Each call gives a fresh request, which
    // tests then narrow.
    Richiesta_giro_residui richiesta()
    {
        return {.partner = &fornitor,
                .testate = &ordfor,
                .righe = &ordmovf,
                .articoli = &articoli,
                .mezzi = &mezzi,
                .artvar = &artvar,
                .lavoro = &lavoro,
                .cliente = false,
                .da_mmcc = 0,
                .da_ssss = 0,
                .a_mmcc = 9999,
                .a_ssss = 9999};
    }
};

// Expected figures of one work row. The last three come from the article or vehicle record and are
// 0 for special lines and for a code not found.
struct Riga_attesa
{
    int ssss, numero;
    const char *articolo;
    double residuo, valres, giacenza, impegnato, ordinato;
};

TEST(ResiduiRighe, WalkWritesOneRowPerOpenLineWithItsFigures)
{
    Giro g;
    const QDate d1(2025, 2, 3), d2(2025, 2, 20);
    g.ordine(7, d1, 1, 3.5);
    g.ordine(9, d2, 3, 0);
    // Another order of supplier 3 with the same number on another date: its lines stay apart.
    g.ordine(7, d2, 3, 0);
    // The lower-case code must still find article VITE and its stock figures, while the row keeps
    // the code as typed on the line.
    const uint32_t vite = g.riga(7, d1, 1, 1, "A", "vite", 10, 4, 50); // 50 - 3.5 % = 48.25; / 10 * 6
    g.riga(7, d1, 1, 2, "A", "VITE", 5, 5, 25);                        // closed
    g.riga(7, d1, 1, 3, "M", "PANDA", 2, 1, 20000);                    // 19300.00 / 2
    g.riga(7, d1, 1, 4, "V", "TRASP", 1, 0, 40);                       // no value
    g.riga(7, d1, 1, 5, "V", "MONTAGGIO", 1, 0, 40);                   // 40 - 3.5 % = 38.60
    g.riga(7, d1, 1, 6, "V", ".2", 1, 0, 15);                          // 14.475 -> 14.48
    g.riga(7, d1, 1, 7, "A", "SCONOSCIUTO", 3, 0, 30, "SM");           // item missing, gift
    // Not closed, although nothing was ordered: 0 - (-2) = 2 is still open, so a row is written
    // with value 0.
    g.riga(9, d2, 3, 1, "A", "VITE", 0, -2, 10);                       // QTAORD 0: no value
    g.riga(7, d2, 3, 1, "A", "VITE", 4, 0, 8);                         // 8.00

    const Esito_giro_residui e = Giro_residui(g.richiesta());
    EXPECT_FALSE(e.abbandonato);
    // Nine lines were added and one is closed, which leaves eight. ASSERT stops the test here,
    // since the row by row comparison makes no sense with another count.
    ASSERT_EQ(e.righe, 8);

    // The rows as written, partner by code, order by date and number.
    const Riga_attesa attese[] = {
        {1, 7, "vite", 6, 28.95, 12.5, 3, 40},
        {1, 7, "PANDA", 1, 9650.00, 2, 1, 1},
        {1, 7, "TRASP", 1, 0, 0, 0, 0},
        {1, 7, "MONTAGGIO", 1, 38.60, 0, 0, 0},
        {1, 7, ".2", 1, 14.48, 0, 0, 0},
        {1, 7, "SCONOSCIUTO", 3, 0, 0, 0, 0},
        // Same date: by number.
        {3, 7, "VITE", 4, 8.00, 12.5, 3, 40},
        {3, 9, "VITE", 2, 0, 12.5, 3, 40},
    };
    Tabella &w = g.lavoro;
    w.GoTop();
    for (const Riga_attesa &a : attese) {
        // Checked before reading, so that a short table ends the test instead of comparing fields
        // past the end. The Eof check after the loop catches the opposite case, extra rows.
        ASSERT_FALSE(w.Eof());
        EXPECT_EQ(w.GetLong("SSSS"), a.ssss) << a.articolo;
        EXPECT_EQ(w.GetLong("NUMERO"), a.numero) << a.articolo;
        EXPECT_EQ(w.GetTrimString("ARTICOLO"), QLatin1String(a.articolo));
        EXPECT_DOUBLE_EQ(w.GetDouble("RESIDUO"), a.residuo) << a.articolo;
        EXPECT_DOUBLE_EQ(w.GetDouble("VALRES"), a.valres) << a.articolo;
        EXPECT_DOUBLE_EQ(w.GetDouble("GIACENZA"), a.giacenza) << a.articolo;
        EXPECT_DOUBLE_EQ(w.GetDouble("IMPEGNATO"), a.impegnato) << a.articolo;
        EXPECT_DOUBLE_EQ(w.GetDouble("ORDINATO"), a.ordinato) << a.articolo;
        w.Skip(1);
    }
    EXPECT_TRUE(w.Eof());
    // The copied and computed fields of the first row.
    w.GoTop();
    // The work row holds the name in capitals, though the supplier record has "Zeta srl".
    EXPECT_EQ(w.GetTrimString("RAG_SOC"), QStringLiteral("ZETA SRL"));
    EXPECT_EQ(w.GetTrimString("GRUPPO"), QStringLiteral("000007 del 03.02.2025"));
    EXPECT_EQ(uint32_t(w.GetLong("PUNTA")), vite);
    EXPECT_EQ(w.GetDate("DATA"), d1);
    // The amount is the full one of the source line, neither discounted nor prorated; only VALRES
    // carries the 28.95.
    EXPECT_DOUBLE_EQ(w.GetDouble("IMPORTO"), 50);
    EXPECT_EQ(w.GetTrimString("NOTE"), QStringLiteral("Nota lunga della riga oltre i quaranta caratteri!"));
}

TEST(ResiduiRighe, WalkKeepsToThePartnerRangeAndTheMembersTests)
{
    Giro g;
    const QDate d(2025, 2, 3);
    // Both lines of each supplier are open (2 and 1 left), so differences in the row counts below
    // come from the ranges and tests alone.
    for (int s = 1; s <= 3; ++s) {
        g.ordine(s, d, s, 0);
        g.riga(s, d, s, 1, "A", "VITE", 2, 0, 10);
        g.riga(s, d, s, 2, "A", "VITE", 2, 1, 10);
    }
    // Lists the rows as name/detail. It moves the record pointer of the work table to the end, so
    // a GoTop is needed before reading fields afterwards.
    auto elenco = [&g] {
        QStringList r;
        for (g.lavoro.GoTop(); !g.lavoro.Eof(); g.lavoro.Skip(1))
            r << g.lavoro.GetTrimString("RAG_SOC") + u'/' + QString::number(g.lavoro.GetLong("DETTAGLIO"));
        return r;
    };
    // By code, suppliers 2 to 3.
    Richiesta_giro_residui r = g.richiesta();
    // The start is the pair 200/2 and the end stays 9999/9999: two suppliers with two lines each
    // give 4 rows.
    r.da_mmcc = 200;
    r.da_ssss = 2;
    EXPECT_EQ(Giro_residui(r).righe, 4);
    EXPECT_EQ(elenco(), QStringList({"ALFA SPA/1", "ALFA SPA/2", "BETA SNC/1", "BETA SNC/2"}));
    // By name, "ALFA" to "BETA SNC", with a line test and a field of the member; the walk empties the table first.
    r = g.richiesta();
    // Names are compared without regard to case, as "alfa" admits ALFA SPA, and the end name
    // itself is included. ZETA SRL falls outside.
    r.per_nome = true;
    r.da_nome = QStringLiteral("alfa");
    r.a_nome = QStringLiteral("BETA SNC");
    r.riga_ok = [](Tabella &, Tabella &riga) { return riga.GetLong("DETTAGLIO") == 2; };
    // This hook fills a field that the walk leaves to the caller; it gets the work row, the order
    // header and the order line, in that order.
    r.completa = [](Tabella &w, Tabella &testata, Tabella &) { w.ReplaceDate("DATAEFF", testata.GetDate("DATA")); };
    EXPECT_EQ(Giro_residui(r).righe, 2);
    EXPECT_EQ(elenco(), QStringList({"ALFA SPA/2", "BETA SNC/2"}));
    g.lavoro.GoTop();
    EXPECT_EQ(g.lavoro.GetDate("DATAEFF"), d);
    // A partner test leaving everyone out.
    r = g.richiesta();
    r.partner_ok = [](Tabella &) { return false; };
    EXPECT_EQ(Giro_residui(r).righe, 0);
    // The previous walk left two rows, so a count of 0 shows that the table is emptied even when
    // no partner passes the test.
    EXPECT_EQ(g.lavoro.RecCount(), 0u);
}

TEST(ResiduiRighe, CustomerOrdersTakeTheThreeHeaderDiscounts)
{
    AreaDiLavoro area;
    Tabella clienti, ordcli, ordmovc, articoli, mezzi, artvar;
    Tabella lavoro{QStringLiteral("_ORDXRCL")};
    apriTabella(clienti, QStringLiteral("CLIENTI"));
    apriTabella(ordcli, QStringLiteral("ORDCLI"));
    apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
    apriTabella(articoli, QStringLiteral("ARTICOLI"));
    apriTabella(mezzi, QStringLiteral("MEZZI"));
    apriTabella(artvar, QStringLiteral("ARTVAR"));
    ASSERT_TRUE(Crea_tabella_lavoro(lavoro, Tabella_residui_clienti(Sessione_corrente().Area_comune_2)));
    ASSERT_TRUE(Apri_tabella(lavoro, true));
    // Pins the number of fields of the customer layout: adding or removing one in
    // Tabella_residui_clienti means updating this figure.
    EXPECT_EQ(lavoro.FieldCount(), 34);
    aggiungi(articoli, {{"CODICE", "ACQUA"}, {"GIACENZA", 100}, {"IMPEGNATO", 24}});
    aggiungi(clienti, {{"MMCC", 100}, {"SSSS", 5}, {"RAG_SOC", "Bar Sport"}});
    const QDate d(2024, 3, 5);
    // A second discount of 0 leaves the amount as it is, so only 10 % and 2.5 % have an effect.
    aggiungi(
        ordcli,
        {{"NUMERO", 42}, {"DATA", d}, {"MMCC", 100}, {"SSSS", 5}, {"SCONTO1", 10}, {"SCONTO2", 0}, {"SCONTOPAG", 2.5}});
    aggiungi(ordmovc, {{"NUMERO", 42},
                       {"DATA", d},
                       {"MMCC", 100},
                       {"SSSS", 5},
                       {"DETTAGLIO", 1},
                       {"TIPO", "A"},
                       {"ARTICOLO", "ACQUA"},
                       {"UM", "CT"},
                       {"QTAORD", 3},
                       {"QTACONS", 1},
                       {"IMPORTO", 30},
                       {"LOTTO", 17},
                       {"ARRIVATO", "S"}});
    // The start of the range is not given, so the test relies on the defaults of da_mmcc and
    // da_ssss admitting customer 100/5.
    const Esito_giro_residui e = Giro_residui({.partner = &clienti,
                                               .testate = &ordcli,
                                               .righe = &ordmovc,
                                               .articoli = &articoli,
                                               .mezzi = &mezzi,
                                               .artvar = &artvar,
                                               .lavoro = &lavoro,
                                               .cliente = true,
                                               .a_mmcc = 9999,
                                               .a_ssss = 9999});
    ASSERT_EQ(e.righe, 1);
    lavoro.GoTop();
    // 30.00 less 10 % = 27.00, less 2.5 % = 26.325 -> 26.33; two of three open: 17.55.
    EXPECT_DOUBLE_EQ(lavoro.GetDouble("VALRES"), 17.55);
    EXPECT_DOUBLE_EQ(lavoro.GetDouble("IMPEGNATO"), 24);
    EXPECT_EQ(lavoro.GetTrimString("GRUPPO"), QStringLiteral("000042 del 05.03.2024"));
    EXPECT_EQ(lavoro.GetTrimString("RAG_SOC"), QStringLiteral("BAR SPORT"));
    // LOTTO and ARRIVATO must reach the work row unchanged from the order line.
    EXPECT_EQ(lavoro.GetLong("LOTTO"), 17);
    EXPECT_EQ(lavoro.GetTrimString("ARRIVATO"), QStringLiteral("S"));
}

TEST(ResiduiRighe, EscBetweenPartnersLeavesTheWalkWithTheRowsSoFar)
{
    Giro g;
    const QDate d(2025, 2, 3);
    for (int s = 1; s <= 3; ++s) {
        g.ordine(s, d, s, 0);
        g.riga(s, d, s, 1, "A", "VITE", 2, 0, 10);
    }
    Avanzamento_prova barra;
    // Two panels, because the walk writes the supplier in panel 0 and the order in panel 1, as the
    // prefixes of the expected texts show.
    barra.pannelli_barra = 2;
    // Steps: supplier 1, its order, supplier 2.
    barra.abbandona_al_passo = 3;
    Richiesta_giro_residui r = g.richiesta();
    r.avanzamento = &barra;
    const Esito_giro_residui e = Giro_residui(r);
    EXPECT_TRUE(e.abbandonato);
    // Rows written before the stop are kept, and the returned count agrees with the table.
    EXPECT_EQ(e.righe, 1);
    EXPECT_EQ(g.lavoro.RecCount(), 1u);
    EXPECT_EQ(barra.operazioni, QStringList({" Ordini x Fornitore |si|Si vuole abbandonare ?"}));
    // The progress text shows the name as stored in the supplier record, not the capitals of the
    // work row.
    EXPECT_TRUE(barra.testi.contains(QStringLiteral("0: Fornitore : 200/1 Zeta srl")));
    EXPECT_TRUE(barra.testi.contains(QStringLiteral("1: Ordine N° 1 del 03.02.2025")));
    // Leaving early must not skip the closing of the progress display.
    EXPECT_EQ(barra.aperte, 0);
}

} // namespace
