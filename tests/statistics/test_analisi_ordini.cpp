// The customer-order analysis over April 2025: an order with an agent and
// no line percentages (its commission shared by revenue), a goods-discount
// line costed without revenue, a transport line on the transport account;
// an order of a customer not on file with an average cost, an article
// without any cost, two list-price fallbacks (two discounts, four folded)
// and a consignment-sale frame; an order without lines; an order of May
// outside the window; an order with line percentages for one customer.
// Work tables read back against figures worked by hand; the form asks for
// the missing cost, writes it into the article, runs again and prints.

#include "statistics/analisi/u_ssordcana.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/statistiche/analisi/analisi_acquisti_vendite.h"
#include "platform/report/pipeline.h"
#include "platform/ui/controls.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/scripted_services.h"
#include "platform/ui/work_grid.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"
#include "righe_lavoro.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Holds the archive tables the analysis reads, already filled with the orders and articles the
// tests are worked on. It owns the tables, so it has to outlive whatever archivi() hands out.
struct Dati_ordini
{
    // Held through unique_ptr because references returned by t() are kept while more tables are
    // opened: growing the vector moves the pointers, not the tables behind them. The constructor
    // relies on this with articoli, ordcli and righe.
    std::vector<std::unique_ptr<Tabella>> tabelle;
    // Record number of article A4, the one without any cost. Tests go back to the record by this
    // number, which stays valid even after its code is changed.
    uint32_t a4 = 0;

    // Finds an already opened table by name, or opens it and keeps it. The same name therefore
    // gives the same Tabella object each time, and its current record is shared: a test that needs
    // a given row has to position on it first.
    Tabella &t(const char *nome)
    {
        for (const auto &x : tabelle)
            if (x->Nome() == QLatin1String(nome))
                return *x;
        auto n = std::make_unique<Tabella>();
        apriTabella(*n, QString::fromLatin1(nome));
        tabelle.push_back(std::move(n));
        return *tabelle.back();
    }

    Dati_ordini()
    {
        // The company year starts on 1 January 2025, the same date the form test expects in the
        // start date field when the form opens.
        aggiungi(t("DITTA"), {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")},
                              {"DI_DATAILA", QDate(2025, 1, 1)},
                              {"DI_DATAFLA", QDate(2025, 12, 31)}});
        aggiungi(t("TAB_MAG"), {});
        // Account 61/2 is the one the ".1" transport line must end up on, since that line has no
        // article from which to take a revenue account.
        aggiungi(t("TAB_AGG"), {{"TA_MCSPEVA", 61}, {"TA_SSSPEVA", 2}});
        // Discounts apply one after the other and an empty step is passed over: 100 less 10% is
        // 90, less 5% is 85,50, although the second discount is missing here.
        aggiungi(t("TAB_CLS"), {{"CODICE", QStringLiteral("SC1")}, {"SCONTOA_1", 10}, {"SCONTOA_3", 5}});
        // Four discounts of 10% are compounded, not added: 100 x 0,9 x 0,9 x 0,9 x 0,9 = 65,61,
        // where a sum would give 60.
        aggiungi(t("TAB_CLS"), {{"CODICE", QStringLiteral("SC4")},
                                {"SCONTOA_1", 10},
                                {"SCONTOA_2", 10},
                                {"SCONTOA_3", 10},
                                {"SCONTOA_4", 10}});
        // Sub-accounts 1 and 3 exist and 2 is left out on purpose: order 2 belongs to it and must
        // still be listed, with its account pair in place of a name.
        aggiungi(t("CLIENTI"), {{"MMCC", 4101}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("BIANCHI SPA")}});
        aggiungi(t("CLIENTI"), {{"MMCC", 4101}, {"SSSS", 3}, {"RAG_SOC", QStringLiteral("VERDI SNC")}});
        aggiungi(t("PIACON"), {{"PC_MMCC", 60}, {"PC_SSSS", 1}, {"PC_DESCRIZ", QStringLiteral("RICAVI MERCI")}});
        aggiungi(t("PIACON"), {{"PC_MMCC", 61}, {"PC_SSSS", 2}, {"PC_DESCRIZ", QStringLiteral("RICAVI TRASPORTI")}});
        Tabella &articoli = t("ARTICOLI");
        aggiungi(articoli, {{"CODICE", QStringLiteral("A1")}, {"COSTO_ULT", 6}, {"MMCC_RICAV", 60}, {"SSSS_RICAV", 1}});
        // No cost at all, but a list price and a discount class, so the cost falls back to 85,50
        // and the article is not reported as missing one.
        aggiungi(articoli, {{"CODICE", QStringLiteral("A2")}, {"CLASCONTI", QStringLiteral("SC1")}, {"PREZZO_1", 100}});
        // An average cost but no last cost: it costs 12,50 under the default rule and has no cost
        // under "Ultimo". The 3 of working cost must not hide that.
        aggiungi(articoli, {{"CODICE", QStringLiteral("A3")}, {"COS_MED_PO", 12.5}, {"COSTO_LAV", 3}});
        // Neither a cost nor a list price, so no fallback applies and this article lands in the
        // list of missing costs.
        a4 = aggiungi(articoli, {{"CODICE", QStringLiteral("A4")}, {"DESC", QStringLiteral("SENZA COSTO")}});
        aggiungi(articoli, {{"CODICE", QStringLiteral("A5")}, {"CLASCONTI", QStringLiteral("SC4")}, {"PREZZO_1", 100}});
        aggiungi(t("MEZZI"), {{"CODICE", QStringLiteral("M1")}, {"DESC", QStringLiteral("UTILITARIA")}});
        // The frame does carry a cost of 4000, yet the expected rows show none of it: a
        // consignment sale counts as revenue without cost.
        aggiungi(t("MEZZITEL"), {{"CODICE", QStringLiteral("M1")},
                                 {"TELAIO", QStringLiteral("T1")},
                                 {"DESC", QStringLiteral("UTILITARIA ROSSA")},
                                 {"CVEND", 1},
                                 {"COSTO", 4000}});
        // Called just for the opening: these tables stay without rows, so lookups in them find no
        // description.
        for (const char *n : {"ARTVAR", "TAB_IVA", "TIPOPROD", "TIPOSTMA"})
            t(n);

        Tabella &ordcli = t("ORDCLI");
        Tabella &righe = t("ORDMOVC");
        // Adds one order line, appending the number and date of its order to the given fields. The
        // pair ties a line to its header, so both must match the values in ORDCLI. The values are
        // taken by copy because the list is extended here.
        const auto riga = [&righe](int numero, const QDate &data, Valori v) {
            v.insert(v.end(), {{"NUMERO", numero}, {"DATA", data}});
            aggiungi(righe, v);
        };
        const QDate d1(2025, 4, 10), d2(2025, 4, 12), d4(2025, 4, 15), d5(2025, 4, 20);
        // Its lines have no PROVV, so the commission of 10 is shared over the goods total of 200:
        // a line of 100 gets 5 and the transport of 15 gets 0,75. TMER is 215 because it includes
        // that transport.
        aggiungi(ordcli, {{"NUMERO", 1},
                          {"DATA", d1},
                          {"SIGLA_ORD", QStringLiteral("AB")},
                          {"STATO", QStringLiteral("E")},
                          {"MMCC", 4101},
                          {"SSSS", 1},
                          {"CODAGE", 3},
                          {"TPROV", 10},
                          {"TMERA", 200},
                          {"TMER", 215},
                          {"TIMP", 215},
                          {"TIVA", 47.3},
                          {"TGEN", 262.3}});
        const QString a = QStringLiteral("A");
        riga(1, d1,
             {{"TIPO", a},
              {"ARTICOLO", QStringLiteral("A1")},
              {"UM", QStringLiteral("PZ")},
              {"QTAORD", 10},
              {"IMPNETTO", 100}});
        // The unit is in lower case on purpose: the line must be counted with the "PZ" pieces and
        // not open a row of its own.
        riga(1, d1,
             {{"TIPO", a},
              {"ARTICOLO", QStringLiteral("A2")},
              {"UM", QStringLiteral("pz")},
              {"QTAORD", 1},
              {"IMPNETTO", 100}});
        // A goods discount: two pieces of A1 without an amount. They add 2 x 6 = 12 to the cost
        // and nothing to the revenue, and their quantity goes to QTASM instead of QTA.
        riga(1, d1, {{"TIPO", a}, {"ARTICOLO", QStringLiteral("A1")}, {"UM", QStringLiteral("SM")}, {"QTAORD", 2}});
        // Has neither unit nor quantity, and its amount is in IMPORTO instead of IMPNETTO. The
        // summaries are expected to count it as one piece worth 15.
        riga(1, d1, {{"TIPO", a}, {"ARTICOLO", QStringLiteral(".1")}, {"IMPORTO", 15}});
        aggiungi(ordcli, {{"NUMERO", 2}, {"DATA", d2}, {"MMCC", 4101}, {"SSSS", 2}, {"TGEN", 183}});
        riga(2, d2,
             {{"TIPO", a},
              {"ARTICOLO", QStringLiteral("A3")},
              {"UM", QStringLiteral("PZ")},
              {"QTAORD", 2},
              {"IMPNETTO", 40}});
        riga(2, d2,
             {{"TIPO", a},
              {"ARTICOLO", QStringLiteral("A4")},
              {"UM", QStringLiteral("PZ")},
              {"QTAORD", 1},
              {"IMPNETTO", 30}});
        riga(2, d2,
             {{"TIPO", a},
              {"ARTICOLO", QStringLiteral("A5")},
              {"UM", QStringLiteral("PZ")},
              {"QTAORD", 1},
              {"IMPNETTO", 80}});
        // Text without amount or quantity. It must leave no trace in the summaries: the row
        // without a unit still counts 1, for the transport alone.
        riga(2, d2, {{"TIPO", a}, {"ARTICOLO", QStringLiteral(".3")}, {"DESC", QStringLiteral("CONSEGNA A MANO")}});
        riga(2, d2,
             {{"TIPO", QStringLiteral("M")},
              {"ARTICOLO", QStringLiteral("M1")},
              {"TELAIO", QStringLiteral("T1")},
              {"UM", QStringLiteral("NR")},
              {"QTAORD", 1},
              {"IMPNETTO", 5000}});
        // The total of 999 belongs to an order of May, so it would stand out at once in a listing
        // of April.
        aggiungi(ordcli, {{"NUMERO", 3}, {"DATA", QDate(2025, 5, 5)}, {"MMCC", 4101}, {"SSSS", 1}, {"TGEN", 999}});
        riga(3, QDate(2025, 5, 5),
             {{"TIPO", a},
              {"ARTICOLO", QStringLiteral("A1")},
              {"UM", QStringLiteral("PZ")},
              {"QTAORD", 1},
              {"IMPNETTO", 9}});
        // A header with no lines is still an order of the period: it is listed with its total of
        // 50 and without cost or margin.
        aggiungi(ordcli, {{"NUMERO", 4}, {"DATA", d4}, {"MMCC", 4101}, {"SSSS", 1}, {"TGEN", 50}});
        // The header says 8 of commission, but one line has its own percentage. That switches the
        // sharing off: the line with 10% on 50 yields 5, the other nothing, so the order shows 8
        // while the summaries by line add up to 5.
        aggiungi(ordcli, {{"NUMERO", 5},
                          {"DATA", d5},
                          {"MMCC", 4101},
                          {"SSSS", 3},
                          {"CODAGE", 2},
                          {"TPROV", 8},
                          {"TMERA", 100},
                          {"TGEN", 122}});
        riga(5, d5,
             {{"TIPO", a},
              {"ARTICOLO", QStringLiteral("A1")},
              {"UM", QStringLiteral("PZ")},
              {"QTAORD", 5},
              {"IMPNETTO", 50},
              {"PROVV", 10}});
        riga(5, d5,
             {{"TIPO", a},
              {"ARTICOLO", QStringLiteral("A2")},
              {"UM", QStringLiteral("PZ")},
              {"QTAORD", 1},
              {"IMPNETTO", 50}});
    }

    // Gives the analysis its archives by looking each name up through t(), so the analysis and the
    // test work on the same table objects. The lambda captures this object, which must therefore
    // stay alive and in place while it may be called.
    Archivi_ordini archivi()
    {
        return Archivi_ordini_per_nome([this](const char *nome) { return &t(nome); });
    }
};

// Gives each test a fresh work area, the filled archives and the empty work tables of the
// analysis. Tests run the calculation on lavoro and read the results back through tab().
class AnalisiOrdini : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The area comes first because opening the archives and creating the work tables both need
        // the session it prepares. A failed assertion here keeps the test body from running on
        // half a setup.
        area = std::make_unique<AreaDiLavoro>();
        dati = std::make_unique<Dati_ordini>();
        ASSERT_TRUE(Crea_tabelle_analisi(Tabelle_analisi_ordini(), Sessione_corrente().Area_comune_2, lavoro));
    }
    // Looks a work table up by its exact name; an unknown name yields the first table of the list.
    // It needs a filled lavoro, so tests that clear the list must not call it afterwards.
    Tabella &tab(const char *nome)
    {
        for (const auto &t : lavoro)
            if (t->Nome() == QLatin1String(nome))
                return *t;
        return *lavoro.front();
    }
    // Declared before the tables so that it is destroyed after them: members go in reverse order,
    // and the tables close while their area still exists.
    std::unique_ptr<AreaDiLavoro> area;
    // Stands in for the message boxes: it records each prompt in calls and replies with the queued
    // answers, so a test neither waits for a user nor misses a message.
    ui::ScriptedServices servizi;
    std::unique_ptr<Dati_ordini> dati;
    std::vector<std::unique_ptr<Tabella>> lavoro;
};

} // namespace

TEST_F(AnalisiOrdini, TheMonthsOrdersValuedIntoTheSummaries)
{
    // The cost rule and the working cost keep their defaults here: A3 is costed at its average of
    // 12,50 without the 3 of working cost, and its two pieces make 25.
    Opzioni_ordini o;
    o.inizio = QDate(2025, 4, 1);
    o.fine = QDate(2025, 4, 30);
    // Index 0 is the first status group, stored as GRUPPO=1 in the status summary.
    o.status[0] = true;
    const Esito_analisi e = Calcola_analisi_ordini(dati->archivi(), lavoro, o, nullptr);
    ASSERT_TRUE(e.trovati);
    // A4 alone: A2 and A5 are costed from the list price, and the frame on consignment does not
    // count as missing.
    EXPECT_EQ(e.costi_mancanti, 1);

    // Order 1: costs 60 + 85,50 + 12 (the goods discount) = 157,50 on
    // revenue with cost 200 and commission 10: 100 - 167,5 / 200 x 100.
    // Order 2: 2 x 12,50 + 0 + 65,61 on 40 + 80; the frame on consignment
    // has neither cost nor mark, A4 marks it. Order 4 has no lines.
    // Order 5: 5 x 6 + 85,50 = 115,50 on 100, commission 8: below cost,
    // -(100 - 100 / 123,5 x 100) = -19,03.
    EXPECT_EQ(righe(tab("_XORD")),
              (QStringList{QStringLiteral("NUMERO=1 DATA=10.04.2025 TMER=215 TIMP=215 TIVA=47.3 TGEN=262.3 TPRO=10 "
                                          "TCOS=157.5 TRIC=16.25 TNETCOS=200 SIGLA=AB CLIENTE=BIANCHI SPA"),
                           QStringLiteral("NUMERO=2 DATA=12.04.2025 TGEN=183 TCOS=90.61 TRIC=24.49 NOCOS=* "
                                          "TNETCOS=120 CLIENTE=4101/2 *** inesistente ***"),
                           QStringLiteral("NUMERO=4 DATA=15.04.2025 TGEN=50 CLIENTE=BIANCHI SPA"),
                           QStringLiteral("NUMERO=5 DATA=20.04.2025 TGEN=122 TPRO=8 TCOS=115.5 TRIC=-19.03 "
                                          "TNETCOS=100 CLIENTE=VERDI SNC")}));

    // Pieces: 10 + 1 + 2 + 1 + 1 + 5 + 1; revenue 100 + 100 + 40 + 30 + 80 +
    // 50 + 50; order 1's commission shared 5 + 5 (and 0,75 on the
    // transport), order 5's only on the line with its percentage: 5.
    // Cost 60 + 85,5 + 25 + 65,61 + 30 + 85,5 = 351,61 on 420, commission
    // 15: 100 - 366,61 / 420 x 100 = 12,71.
    const QStringList qta = righe(tab("_XORDQTA"));
    // TMER is 450 but TMERCOS 420: the 30 of A4 stays out of the margin's base because its cost is
    // unknown. Counting it would show revenue without cost as profit. Fields without a value do
    // not appear in the text, so an unexpected amount also fails the comparison.
    EXPECT_EQ(qta, (QStringList{QStringLiteral("TIPO=A QTA=1 QTATOT=1 TMER=15 TPRO=0.75"),
                                QStringLiteral("TIPO=A UM=PZ QTA=21 QTATOT=21 TMER=450 TPRO=15 TCOS=351.61 TRIC=12.71 "
                                               "TMERCOS=420"),
                                QStringLiteral("TIPO=A UM=SM QTASM=2 QTATOT=2 TCOS=12"),
                                QStringLiteral("TIPO=M UM=NR QTA=1 QTATOT=1 TMER=5000")}))
        << qta.join(u'\n').toStdString();

    // By account: A1 on its revenue account (100 + 50 revenue, cost 60 +
    // 12 + 30, commission 5 + 5: 100 - 112 / 150 x 100 = 25,33), the
    // transport on TAB_AGG's, the frame on the consignment pseudo-account.
    const QStringList mc = righe(tab("_XORDMC"));
    // Articles without a revenue account gather here: A2 twice, A3, A4 and A5 for 100 + 50 + 40 +
    // 30 + 80 = 300. Without A4 the base is 270, and the margin 100 - (261,61 + 5) / 270 x 100 =
    // 1,26. The commission is the share of A2 in order 1.
    EXPECT_TRUE(mc.contains(QStringLiteral("DESC=*** non specificato *** IMPORTO=300 TIPO=A TCOS=261.61 TPRO=5 "
                                           "IMPORTOCOS=270 TRIC=1.26")))
        << mc.join(u'\n').toStdString();
    EXPECT_TRUE(mc.contains(QStringLiteral("MMCC=60 SSSS=1 DESC=RICAVI MERCI IMPORTO=150 TIPO=A TCOS=102 TPRO=10 "
                                           "IMPORTOCOS=150 TRIC=25.33")))
        << mc.join(u'\n').toStdString();
    // The transport has no cost, so the row shows neither a base for the margin nor a margin.
    EXPECT_TRUE(mc.contains(QStringLiteral("MMCC=61 SSSS=2 DESC=RICAVI TRASPORTI IMPORTO=15 TIPO=A TPRO=0.75")))
        << mc.join(u'\n').toStdString();
    EXPECT_TRUE(mc.contains(QStringLiteral("MMCC=8888 SSSS=8888 DESC=Ricavi da C/Vendita IMPORTO=5000 TIPO=M")))
        << mc.join(u'\n').toStdString();

    EXPECT_EQ(righe(tab("_XORDMEZ")), QStringList{QStringLiteral("CODICE=M1 DESC=UTILITARIA QTAFAT=1 IMPFAT=5000")});
    EXPECT_EQ(righe(tab("_XORDTEL")),
              QStringList{QStringLiteral("CODICE=M1 DESC=UTILITARIA TELAIO=T1 DESCTEL=UTILITARIA ROSSA QTAFAT=1 "
                                         "IMPFAT=5000 TIPOUC=C")});
    // Only the status group asked for is gathered. An empty product type or
    // status of a looked-up line has no description; the transport line,
    // not looked up, keeps "not specified".
    const QStringList sta = righe(tab("_XORDSTA"));
    // Needed before the loop, which would pass without checking anything on an empty list.
    ASSERT_FALSE(sta.isEmpty());
    for (const QString &r : sta)
        EXPECT_TRUE(r.contains(QStringLiteral("GRUPPO=1"))) << r.toStdString();
    const QStringList tpr = righe(tab("_XORDTPR"));
    for (const QStringList &tavola : {tpr, sta}) {
        // A row that begins with QTAFAT has no code and no description before it, since empty
        // fields are left out of the text. When no row matches, value(0) is an empty string and
        // the comparison fails instead of reading past the list.
        EXPECT_EQ(tavola.filter(QStringLiteral("UM=PZ")).value(0).left(7).toStdString(), "QTAFAT=")
            << tavola.join(u'\n').toStdString();
        EXPECT_EQ(tavola.filter(QStringLiteral("UM=SM")).value(0).left(7).toStdString(), "QTAFAT=")
            << tavola.join(u'\n').toStdString();
        // The blank after 15 keeps amounts such as 150 out of the filter. The first 47 characters
        // are exactly the expected text, so whatever follows may differ between the two tables.
        EXPECT_EQ(tavola.filter(QStringLiteral("IMPFAT=15 ")).value(0).left(47).toStdString(),
                  "DESC=*** non specificato *** QTAFAT=1 IMPFAT=15")
            << tavola.join(u'\n').toStdString();
    }
    // PUNTA is the position of the article's record: A4 was the fourth article added. The typed
    // cost is later written back through it.
    EXPECT_EQ(righe(tab("_XAROSCO")), QStringList{QStringLiteral("CODICE=A4 DESC=SENZA COSTO TIPO=A PUNTA=4")});
}

// The cost rule and the working cost: "Ultimo" leaves A3 (average 12,50)
// without cost, and its working cost 3 is not added to a zero cost.
TEST_F(AnalisiOrdini, TheLastCostRuleLeavesTheAverageOutAndAddsNoWorkToZero)
{
    Opzioni_ordini o;
    // Start and end on the same day: both ends belong to the window, so order 2 of 12 April is
    // found and is the only one.
    o.inizio = QDate(2025, 4, 12);
    o.fine = QDate(2025, 4, 12);
    o.costo = Costo_analisi::Ultimo;
    o.costo_lavorazione = true;
    const Esito_analisi e = Calcola_analisi_ordini(dati->archivi(), lavoro, o, nullptr);
    ASSERT_TRUE(e.trovati);
    EXPECT_EQ(righe(tab("_XAROSCO")), (QStringList{QStringLiteral("CODICE=A3 TIPO=A PUNTA=3"),
                                                   QStringLiteral("CODICE=A4 DESC=SENZA COSTO TIPO=A PUNTA=4")}));
    const QStringList ordini = righe(tab("_XORD"));
    ASSERT_EQ(ordini.size(), 1);
    // What remains is A5 at its discounted list price, a fallback that holds under this rule too.
    // Had the working cost been added to A3's zero cost, the total would be higher and A3 would be
    // gone from the missing costs.
    EXPECT_TRUE(ordini[0].contains(QStringLiteral("TCOS=65.61 ")) && ordini[0].contains(QStringLiteral("NOCOS=*")))
        << ordini[0].toStdString();
}

// An account numbered 8888 that is not the consignment one is a real
// account: its description comes from the chart of accounts.
TEST_F(AnalisiOrdini, AnAccountNumbered8888IsLookedUp)
{
    // Shares the first number with the consignment pseudo-account 8888/8888 and differs in the
    // sub-account, so a check on the first number alone would give it the wrong description.
    aggiungi(dati->t("PIACON"), {{"PC_MMCC", 8888}, {"PC_SSSS", 5}, {"PC_DESCRIZ", QStringLiteral("RICAVI DIVERSI")}});
    aggiungi(dati->t("ARTICOLI"),
             {{"CODICE", QStringLiteral("A6")}, {"COSTO_ULT", 2}, {"MMCC_RICAV", 8888}, {"SSSS_RICAV", 5}});
    // A July date keeps the shared orders of April and May out of this run.
    const QDate d(2025, 7, 10);
    aggiungi(dati->t("ORDCLI"), {{"NUMERO", 6}, {"DATA", d}, {"MMCC", 4101}, {"SSSS", 1}, {"TGEN", 24.4}});
    aggiungi(dati->t("ORDMOVC"), {{"NUMERO", 6},
                                  {"DATA", d},
                                  {"TIPO", QStringLiteral("A")},
                                  {"ARTICOLO", QStringLiteral("A6")},
                                  {"UM", QStringLiteral("PZ")},
                                  {"QTAORD", 1},
                                  {"IMPNETTO", 20}});
    Opzioni_ordini o;
    o.inizio = o.fine = d;
    ASSERT_TRUE(Calcola_analisi_ordini(dati->archivi(), lavoro, o, nullptr).trovati);
    const QStringList mc = righe(tab("_XORDMC"));
    // Exactly one row: the amount must neither be split nor appear a second time under another
    // description.
    EXPECT_EQ(mc.filter(QStringLiteral("MMCC=8888 SSSS=5 DESC=RICAVI DIVERSI IMPORTO=20 TIPO=A")).size(), 1)
        << mc.join(u'\n').toStdString();
}

// One customer's orders only; none in the window is no data.
TEST_F(AnalisiOrdini, OneCustomersOrdersAndAnEmptyWindow)
{
    Opzioni_ordini o;
    o.inizio = QDate(2025, 4, 1);
    o.fine = QDate(2025, 4, 30);
    // The selection goes by the account pair 4101/3; of the April orders that leaves order 5.
    o.mmcc = 4101;
    o.ssss = 3;
    o.nome_cliente = QStringLiteral("VERDI SNC");
    EXPECT_TRUE(Calcola_analisi_ordini(dati->archivi(), lavoro, o, nullptr).trovati);
    const QStringList ordini = righe(tab("_XORD"));
    ASSERT_EQ(ordini.size(), 1);
    EXPECT_TRUE(ordini[0].startsWith(QStringLiteral("NUMERO=5 "))) << ordini[0].toStdString();
    o.inizio = QDate(2025, 6, 1);
    o.fine = QDate(2025, 6, 30);
    // Zero in both fields lifts the customer selection, so the missing data is due to the dates
    // and not to the customer.
    o.mmcc = o.ssss = 0;
    EXPECT_FALSE(Calcola_analisi_ordini(dati->archivi(), lavoro, o, nullptr).trovati);
    // The first run left order 5 in this table. Finding it empty shows that a run clears earlier
    // results even when it has nothing to put in their place.
    EXPECT_EQ(tab("_XORD").RecCount(), 0u);
}

// The form: a start date after the end is refused; the missing cost asked,
// typed in the grid into the article, F10 runs again and prints.
TEST_F(AnalisiOrdini, TheFormAsksTheMissingCostRunsAgainAndPrints)
{
    // Drops the fixture's own work tables before the form runs its analysis. From here on results
    // are checked through the form and its print, not through tab().
    lavoro.clear();
    QTemporaryDir modelli;
    // The template area is an empty directory, so no template lying on the machine can influence
    // the print. The directories are declared before the form and so outlast it.
    Sessione_corrente().Area_modelli = modelli.path();
    QTemporaryDir cartella;
    Stampe_pdf stampe{cartella.path()};
    TFM_SSORDCANA f(nullptr);
    f.show();
    pump();
    ASSERT_TRUE(f.isVisible()) << servizi.prompts.texts().join(u'|').toStdString();
    // This box is ticked and locked from the start: the user cannot switch it off.
    EXPECT_TRUE(f.CZ_V[1]->isChecked());
    EXPECT_FALSE(f.CZ_V[1]->isEnabled());
    EXPECT_EQ(f.CB_COSTO->currentText(), QStringLiteral("Ultimo o Medio"));
    EXPECT_EQ(f.CB_COSTOLAV->currentText(), QStringLiteral("No"));
    EXPECT_EQ(f.ME_DATAINI->date(), QDate(2025, 1, 1));

    // The start lies after the end. F10 must stop at the message and put the cursor back on the
    // start date, ready for correction.
    f.ME_DATAINI->setDate(QDate(2025, 4, 30));
    f.ME_DATAFIN->setDate(QDate(2025, 4, 1));
    press(f.ME_DATAFIN, Qt::Key_F10);
    pump();
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Selezione date errata."));
    EXPECT_TRUE(f.ME_DATAINI->hasFocus());

    f.ME_DATAINI->setDate(QDate(2025, 4, 1));
    f.ME_DATAFIN->setDate(QDate(2025, 4, 30));
    f.CZ_V[2]->setChecked(true);
    // Emptied so that the count below covers this run alone, without the date message before it.
    servizi.prompts.calls.clear();
    // Yes to the question about missing costs: the form must open the grid instead of printing,
    // which is why no PDF text may exist yet.
    servizi.prompts.answers = {Si};
    press(f.ME_DATAFIN, Qt::Key_F10);
    pump();
    ASSERT_EQ(servizi.prompts.calls.size(), 1u) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(servizi.prompts.calls[0].caption, QStringLiteral(" Inserimento Costi "));
    EXPECT_TRUE(stampe.testi.isEmpty());
    ASSERT_TRUE(f.DBG_MOD->isVisible());
    EXPECT_FALSE(f.TB_CONF->isVisible());

    // The grid has to open on the cost column: the keys below name no widget and go wherever the
    // focus is.
    ASSERT_EQ(f.DBG_MOD->currentIndex().column(), 3);
    type(nullptr, QStringLiteral("20"));
    press(nullptr, Qt::Key_Return);
    pump();
    Tabella &articoli = dati->t("ARTICOLI");
    // Reads the table again before positioning, so that the check sees the cost the form has
    // written and not a value held from before.
    articoli.Refresh();
    articoli.Go(dati->a4);
    EXPECT_DOUBLE_EQ(articoli.GetDouble("COSTO_ULT"), 20);

    // Again with A4 at 20: order 2 costs 110,61 on 150 (26,26); all the
    // orders 157,5 + 110,61 + 115,5 = 383,61 on 200 + 150 + 100,
    // commissions 18: 100 - 401,61 / 450 x 100 = 10,75.
    servizi.prompts.calls.clear();
    press(f.DBG_MOD, Qt::Key_F10);
    pump();
    // One print and no more. The prompts are shown on failure because a message in the way is the
    // likeliest reason for a missing print.
    ASSERT_EQ(stampe.testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    const QString pdf = stampe.testi.front();
    // The total of 617,30 is 262,30 + 183 + 50 + 122, so it includes order 4, which has no lines.
    // The customer not on file is printed with its account pair.
    for (const char *atteso :
         {"ANALISI RICAVI E COSTI", "ordini clienti", "ORDINI", "Periodo elaborato dal 01.04.2025 al 30.04.2025",
          "BIANCHI SPA", "4101/2 *** inesistente ***", "110,61", "26,26", "Totale Ordini", "383,61", "10,75", "617,30",
          "SUDDIVISIONE IMPORTI PER CODICE CONTABILE", "Ricavi da C/Vendita", "Totali su Codici Contabili"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(atteso))) << atteso;
    EXPECT_FALSE(pdf.contains(QStringLiteral("RIEPILOGO QTA' PER ARTICOLO")));
    // Four orders.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Totale Ordini\\s+4\\s")).match(pdf).hasMatch()) << pdf.toStdString();
    // After printing, the form is back in its initial state: the grid is hidden, the confirm
    // button visible again and the optional box unticked.
    EXPECT_FALSE(f.DBG_MOD->isVisible());
    EXPECT_TRUE(f.TB_CONF->isVisible());
    EXPECT_FALSE(f.CZ_V[2]->isChecked());
    f.close();
}

// The customer of the run is the pair the fields' exits left: a ledger code
// left alone (sub-account 0) takes no order, even though the sub-account
// field is empty; the whole pair takes that customer's orders only.
TEST_F(AnalisiOrdini, TheFormTakesTheCustomerTheFieldsLeft)
{
    lavoro.clear();
    QTemporaryDir modelli;
    Sessione_corrente().Area_modelli = modelli.path();
    QTemporaryDir cartella;
    Stampe_pdf stampe{cartella.path()};
    TFM_SSORDCANA f(nullptr);
    f.show();
    pump();
    ASSERT_TRUE(f.isVisible()) << servizi.prompts.texts().join(u'|').toStdString();
    f.ME_DATAINI->setDate(QDate(2025, 4, 1));
    f.ME_DATAFIN->setDate(QDate(2025, 4, 30));
    enterField(f.AE_MMCC, QStringLiteral("4101"));
    ASSERT_TRUE(f.AE_SSSS->hasFocus());
    servizi.prompts.calls.clear();
    // F10 is pressed while the sub-account field is still empty, so the run takes 4101/0, which no
    // order has.
    press(f.AE_SSSS, Qt::Key_F10);
    pump();
    // The whole list is compared: this message must be the single prompt, with no question about
    // costs before it.
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate.")});
    EXPECT_TRUE(stampe.testi.isEmpty());

    // Dates and ledger code are entered again, so the second run does not depend on what the
    // refused one left in the fields.
    f.ME_DATAINI->setDate(QDate(2025, 4, 1));
    f.ME_DATAFIN->setDate(QDate(2025, 4, 30));
    enterField(f.AE_MMCC, QStringLiteral("4101"));
    enterField(f.AE_SSSS, QStringLiteral("3"));
    // The name appears once both halves of the account are entered, which shows that the pair was
    // found on file.
    EXPECT_EQ(f.LB_D_CLIENTE->text(), QStringLiteral("VERDI SNC"));
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {int(ui::IDNO)};
    press(f.ME_DATAELAB, Qt::Key_F10);
    pump();
    // Order 5 has just A1 and A2, both with a cost, so this run prints at once without passing
    // through the grid.
    ASSERT_EQ(stampe.testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    const QString pdf = stampe.testi.front();
    EXPECT_TRUE(pdf.contains(QStringLiteral("VERDI SNC"))) << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(QStringLiteral("BIANCHI SPA")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Totale Ordini\\s+1\\s")).match(pdf).hasMatch()) << pdf.toStdString();
    f.close();
}

// A typed cost goes into the article the entry names; when that record no
// longer holds the code, it is refused and nothing is written.
TEST_F(AnalisiOrdini, TheTypedCostGoesOnlyIntoTheArticleOfTheEntry)
{
    Opzioni_ordini o;
    o.inizio = QDate(2025, 4, 12);
    o.fine = QDate(2025, 4, 12);
    ASSERT_EQ(Calcola_analisi_ordini(dati->archivi(), lavoro, o, nullptr).costi_mancanti, 1);
    Tabella &lista = tab("_XAROSCO");
    Tabella &articoli = dati->t("ARTICOLI");
    // The cost is written for the entry the list stands on, so the list must be positioned before
    // each call. Here that is A4, the one missing cost of the day.
    lista.GoTop();
    EXPECT_TRUE(Scrivi_costo_mancante(lista, articoli, dati->t("MEZZITEL"), 20));
    articoli.Go(dati->a4);
    // The cost goes to two places, the article and the entry of the list, and both must agree.
    EXPECT_DOUBLE_EQ(articoli.GetDouble("COSTO_ULT"), 20);
    EXPECT_DOUBLE_EQ(lista.GetDouble("COSTO"), 20);

    // Meanwhile the record became another article.
    articoli.Rlock(dati->a4);
    // The code changes but the record keeps its number, so the entry still points at it. Comparing
    // the code is what tells that it is now another article.
    articoli.ReplaceString("CODICE", QStringLiteral("A9"));
    articoli.Commit();
    articoli.Unlock(0);
    lista.GoTop();
    // A cost of 30 differs from the 20 already there, so a write despite the refusal would show in
    // the checks below, in the article as well as in the list.
    EXPECT_FALSE(Scrivi_costo_mancante(lista, articoli, dati->t("MEZZITEL"), 30));
    EXPECT_EQ(servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Codice A4 non più presente in archivio. Costo non registrato."));
    articoli.Go(dati->a4);
    EXPECT_DOUBLE_EQ(articoli.GetDouble("COSTO_ULT"), 20);
    lista.GoTop();
    EXPECT_DOUBLE_EQ(lista.GetDouble("COSTO"), 20);
}

// The shipped template is the built-in layout.
TEST(AnalisiOrdiniModello, TheShippedTemplateIsTheBuiltInLayout)
{
    QFile f(QStringLiteral(VORN_SOURCE_DIR "/models/Ordini Clienti - Analisi ricavi e costi.RTM"));
    const QByteArray interno = TFM_SSORDCANA::Layout_interno();
    // Compared byte for byte, so a change of line endings counts too. A template that cannot be
    // opened is treated like one that differs.
    if (!f.open(QIODevice::ReadOnly) || f.readAll() != interno) {
        // On a difference the built-in layout is written to the build directory, where it can be
        // compared with the shipped template. The test fails whether or not this file can be
        // written.
        QFile nuovo(QStringLiteral(VORN_BINARY_DIR "/Ordini Clienti - Analisi ricavi e costi.RTM"));
        if (nuovo.open(QIODevice::WriteOnly))
            nuovo.write(interno);
        ADD_FAILURE() << "models/ differs from the built-in layout; the layout is in "
                      << nuovo.fileName().toStdString();
    }
}

// The built-in layout over work tables filled by hand: the orders' margin
// on revenue 100, no cost and commission 10 is 100 - 10 / 100 x 100; each
// status group heads its codes with its status and has no grand total; the
// vehicle and misc-code totals sum the quantities.
TEST_F(AnalisiOrdini, TheBuiltInLayoutPrintsEachSummarysHeadingsAndTotals)
{
    // Filled directly, without running the analysis, so the figures test the layout's own formulas
    // alone. A zero cost with a base of 100 must still give a margin, 90, and not an empty column.
    aggiungi(tab("_XORD"), {{"NUMERO", 7},
                            {"DATA", QDate(2025, 4, 3)},
                            {"TMER", 100},
                            {"TNET", 100},
                            {"TGEN", 122},
                            {"TPRO", 10},
                            {"TNETCOS", 100},
                            {"CLIENTE", QStringLiteral("BIANCHI SPA")}});
    // Two groups, because the heading changes with the group. Each has a margin of 100 - 40 / 80 x
    // 100 = 50.
    for (int gruppo : {1, 2})
        aggiungi(tab("_XORDSTA"), {{"GRUPPO", gruppo},
                                   {"TIPO", QStringLiteral("A")},
                                   {"CODICE", QStringLiteral("S%1").arg(gruppo)},
                                   {"QTAFAT", 2},
                                   {"IMPFAT", 80},
                                   {"TCOS", 40},
                                   {"IMPFATCOS", 80}});
    // Two rows with quantities 2 and 3: the total must be 5, while a count of rows would print 2.
    // The amounts give 150.
    for (auto [codice, qta, importo] : {std::tuple{"M1", 2, 100}, std::tuple{"M2", 3, 50}})
        aggiungi(tab("_XORDMEZ"),
                 {{"CODICE", QString::fromLatin1(codice)}, {"QTAFAT", qta}, {"IMPFAT", importo}, {"TIPO", "M"}});
    // Same check for the misc codes: 1 + 3 = 4 pieces on two rows, for 30 + 10 = 40.
    for (auto [codice, qta, importo] : {std::tuple{"V1", 1, 30}, std::tuple{"V2", 3, 10}})
        aggiungi(tab("_XORDVAR"), {{"CODICE", QString::fromLatin1(codice)}, {"QTAFAT", qta}, {"IMPFAT", importo}});

    report::Report r;
    ASSERT_TRUE(r.loadFromXml(TFM_SSORDCANA::Layout_interno()));
    Tabella &ditta = dati->t("DITTA");
    ditta.GoTop();
    // Owns the pipelines; the report receives plain pointers to them, so this list must live until
    // the PDF is written.
    std::vector<std::unique_ptr<report::Pipeline>> pipe;
    pipe.push_back(report::tablePipeline(QStringLiteral("PP_DITTA"), ditta, true));
    for (const auto &t : lavoro) {
        // Adding rows moves the current record, so each table goes back to its first row before
        // printing. The layout finds its data by pipeline name, "PP" plus the table's name, as in
        // PP_XORD; the tables left empty are attached as well.
        t->GoTop();
        pipe.push_back(report::tablePipeline(QStringLiteral("PP") + t->Nome(), *t));
    }
    for (const auto &p : pipe)
        r.attach(p.get());
    QTemporaryDir cartella;
    const QString file = QDir(cartella.path()).filePath(QStringLiteral("analisi.pdf"));
    QString errore;
    ASSERT_TRUE(r.writePdf(file, &errore)) << errore.toStdString();
    const QString pdf = Testo_pdf(file);

    // The patterns ending in a line break also fix the last column: nothing may follow the margin
    // or the amount. "STATUS A" and plain "STATUS" are the headings of the two groups.
    for (const char *atteso :
         {"Totale Ordini\\s+1\\s+122,00\\s+100,00\\s+100,00\\s+10,00\\s+90,00\\n", "STATUS\\s+UNITA' DI",
          "STATUS A\\s+UNITA' DI", "Totali per Status A\\s+80,00\\s+40,00\\s+50,00\\n",
          "Totali su Mezzi\\s+5\\s+150,00\\n", "Totali per Codici Vari\\s+4\\s+40,00\\n"})
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(atteso)).match(pdf).hasMatch()) << atteso << "\n"
                                                                                         << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(QStringLiteral("Totali su Status"))) << pdf.toStdString();
}
