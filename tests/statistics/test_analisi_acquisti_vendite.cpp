// The purchase and sales analysis over April 2025 of a small area: an
// invoice with an agent and no line percentages (its commission spread by
// amount), costs by the last cost, by the average plus the working cost,
// from the list price net of VAT less the class discounts, and one article
// without any cost; a 0,01 difference against the header's taxable; a
// credit note; a receipt's goods-discount line (costed); a retail return; a
// vehicle with its workshop cost and two discount lines; loads of value and
// quantity, of quantity only, and a return to the supplier; the job's
// accounting costs. Work tables read back against figures worked by hand;
// the form asks for the missing cost, writes it into the article, runs
// again and prints.

#include "statistics/analisi/u_ssanalisi.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/statistiche/analisi/analisi_acquisti_vendite.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted_services.h"
#include "platform/ui/work_grid.h"
#include "support/disegnatore_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"
#include "righe_lavoro.h"

#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// The posting date of the documents meant to count. It lies inside the period 1 to 30 April 2025
// that the tests ask for, while invoice 4 (2 May) and the third job cost (1 June) are dated
// outside it to show that they are left out.
const QDate kGiorno(2025, 4, 10);

// The archive of the small area, filled by the constructor and kept open for as long as the object
// lives. The constructor reads the current session's Area_1 and opens tables, so the working area
// must exist first. The expected figures in the tests are worked from the records written here, so
// a changed quantity, cost or date moves several of them at once.
struct Dati_analisi
{
    // Held through pointers because t() hands out references while the vector still grows: a
    // reallocation moves the pointers, and the tables themselves stay where they are.
    std::vector<std::unique_ptr<Tabella>> tabelle;
    Tabella commesse{QStringLiteral("COMMESSE")};
    // Record number of article A4, the one without a cost. The tests compare it with the work
    // table's PUNTA and use it to read back the cost typed in the form.
    uint32_t a4 = 0;

    // Opens a table the first time it is asked for and returns the same open one afterwards, so
    // the constructor, archivi() and the tests all write and read through one handle for a name.
    Tabella &t(const char *nome)
    {
        if (Tabella *x = p(nome))
            return *x;
        auto n = std::make_unique<Tabella>();
        apriTabella(*n, QString::fromLatin1(nome));
        tabelle.push_back(std::move(n));
        return *tabelle.back();
    }
    // Looks among the tables already opened and gives null for a name not asked for yet; unlike
    // t() it opens nothing.
    Tabella *p(const char *nome)
    {
        for (const auto &x : tabelle)
            if (x->Nome() == QLatin1String(nome))
                return x.get();
        return nullptr;
    }

    // Fills the tables in an order that matters for the causals: no code is written for them, and
    // the documents refer to them by their position, 1 to 8. A causal inserted in the middle would
    // shift the meaning of the later documents. Checks in here are EXPECT_ ones because the
    // ASSERT_ macros return from the function and cannot be used in a constructor.
    Dati_analisi()
    {
        aggiungi(t("DITTA"), {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")},
                              {"DI_DATAILA", QDate(2025, 1, 1)},
                              {"DI_DATAFLA", QDate(2025, 12, 31)}});
        Tabella &causali = t("CAUSAMAG");
        // The signs for stock and value decide how a movement counts: "+" and "+" is a full load,
        // "+" and blank moves quantity only, "-" and "-" is a return that subtracts from both. The
        // job is given to the first causal alone, so invoice 1 is what feeds job 5 with revenue.
        const auto causale = [&causali](const char *desc, const char *giacenza, const char *valore, int commessa) {
            aggiungi(causali, {{"DESC", QString::fromLatin1(desc)},
                               {"GIACENZA", QString::fromLatin1(giacenza)},
                               {"CAR_VALORE", QString::fromLatin1(valore)},
                               {"COMMESSA", commessa}});
        };
        causale("FATTURA", "-", "", 5);           // 1
        causale("NOTA DI CREDITO", "+", "", 0);   // 2
        causale("RICEVUTA", "-", "", 0);          // 3
        causale("VENDITA BANCO", "-", "", 0);     // 4
        causale("CARICO", "+", "+", 0);           // 5
        causale("CARICO QUANTITA'", "+", "", 0);  // 6
        causale("RESO A FORNITORE", "-", "-", 0); // 7
        causale("FATTURA MEZZI", "-", "", 0);     // 8
        aggiungi(t("TAB_MAG"), {{"SCORPORO", QStringLiteral("S")}});
        aggiungi(t("TAB_AGG"), {});
        // The code named here is the one carried by the two discount lines of document 3 and
        // described in ARTVAR; the three must stay equal for the vehicle's discount to be tested.
        aggiungi(t("TAB_CON"), {{"CODICESCOM", QStringLiteral("SCMEZ")}});
        aggiungi(t("TAB_IVA"),
                 {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}, {"DESCRIZION", QStringLiteral("IVA 22%")}});
        // The two discounts apply one after the other, not as a sum: 100,00 less 10 % is 90,00,
        // less 5 % is 85,50, where a single 15 % would give 85,00.
        aggiungi(t("TAB_CLS"), {{"CODICE", QStringLiteral("SC1")}, {"SCONTOA_1", 10}, {"SCONTOA_3", 5}});
        aggiungi(t("TIPOPROD"), {{"CODICE", QStringLiteral("T1")}, {"DESC", QStringLiteral("MINUTERIA")}});
        Tabella &articoli = t("ARTICOLI");
        // The one article with a product type and a revenue account of its own. The lines of the
        // others therefore end up under no type and under the account "non specificato".
        aggiungi(articoli, {{"CODICE", QStringLiteral("A1")},
                            {"TIPO_PROD", QStringLiteral("T1")},
                            {"COSTO_ULT", 6},
                            {"MMCC_RICAV", 60},
                            {"SSSS_RICAV", 1}});
        // 122,00 with VAT 22 % is 100,00; less 10 % and 5 %: 85,50.
        aggiungi(articoli, {{"CODICE", QStringLiteral("A2")},
                            {"CLASCONTI", QStringLiteral("SC1")},
                            {"ALIQUOTA", QStringLiteral("22")},
                            {"PREZZO_1", 122}});
        // No last cost: the average 8,00 plus the working cost 2,00.
        aggiungi(articoli, {{"CODICE", QStringLiteral("A3")}, {"COS_MED_PO", 8}, {"COSTO_LAV", 2}});
        // Neither a last cost, an average nor a list price, so no way of costing finds anything:
        // this is the single missing cost that the analysis counts and the form asks for.
        a4 = aggiungi(articoli, {{"CODICE", QStringLiteral("A4")}, {"DESC", QStringLiteral("SENZA COSTO")}});
        aggiungi(t("ARTVAR"), {{"CODICE", QStringLiteral("SCMEZ")},
                               {"DESC", QStringLiteral("SCONTO MEZZO")},
                               {"TIPOCODICE", 1},
                               {"TIPOINP", 1}});
        Tabella &piacon = t("PIACON");
        aggiungi(piacon, {{"PC_MMCC", 60}, {"PC_SSSS", 1}, {"PC_DESCRIZ", QStringLiteral("RICAVI MERCI")}});
        aggiungi(piacon, {{"PC_MMCC", 70}, {"PC_SSSS", 0}, {"PC_TIPOCON", 2}});
        aggiungi(piacon, {{"PC_MMCC", 70},
                          {"PC_SSSS", 1},
                          {"PC_DESCRIZ", QStringLiteral("COSTI DIRETTI")},
                          {"PC_740E", QStringLiteral("C")}});
        aggiungi(t("MEZZI"), {{"CODICE", QStringLiteral("M1")}, {"DESC", QStringLiteral("UTILITARIA")}});
        // The chassis gives the vehicle's cost in two parts, 8.000 plus 500, which the summaries
        // show as 8.500. The workshop record below is tied to it by the same chassis code and is
        // reported apart, as 150 of work.
        aggiungi(t("MEZZITEL"), {{"CODICE", QStringLiteral("M1")},
                                 {"TELAIO", QStringLiteral("T1")},
                                 {"DESC", QStringLiteral("UTILITARIA ROSSA")},
                                 {"COSTO", 8000},
                                 {"COSTOALT", 500},
                                 {"PREZZO", 10000}});
        aggiungi(t("OFFICINA"), {{"NUMERO", 1}, {"TELAIOINT", QStringLiteral("T1")}, {"TIMP", 150}});
        aggiungi(t("DESCCOM"), {{"COMMESSA", 5}, {"DESCRIZION", QStringLiteral("CANTIERE NORD")}});

        Tabella &fatture = t("FATTURE");
        Tabella &fatmov = t("FATMOV");
        // Adds one line made of the fields shared by a document and those of the line. The base is
        // taken by value, so appending to it leaves f1 and f3 unchanged for the next line.
        const auto riga = [](Tabella &righe, Valori base, Valori altro) {
            base.insert(base.end(), altro.begin(), altro.end());
            aggiungi(righe, base);
        };
        // Four lines of 100,00; commission 20,00 over 400,00 of goods: 5,00 each.
        aggiungi(fatture, {{"NUMERO", 1},
                           {"DATA", kGiorno},
                           {"CODCAUSA", 1},
                           {"TIPO_CAUSA", QStringLiteral("F")},
                           {"CODAGE", 3},
                           {"TPROV", 20},
                           {"TMERA", 400},
                           {"TMER", 400},
                           {"TNET", 400},
                           {"TIMP", 400.01},
                           {"TIVA", 88},
                           {"TGEN", 488.01}});
        const Valori f1{{"NUMERO", 1},
                        {"DATA", kGiorno},
                        {"CODCAUSA", 1},
                        {"TIPO", QStringLiteral("A")},
                        {"UM", QStringLiteral("PZ")}};
        riga(fatmov, f1, {{"ARTICOLO", QStringLiteral("A1")}, {"QTA", 10}, {"PREZZO", 10}});
        riga(fatmov, f1, {{"ARTICOLO", QStringLiteral("A2")}, {"QTA", 1}, {"PREZZO", 100}});
        riga(fatmov, f1, {{"ARTICOLO", QStringLiteral("A3")}, {"QTA", 2}, {"PREZZO", 50}});
        riga(fatmov, f1, {{"ARTICOLO", QStringLiteral("A4")}, {"QTA", 1}, {"PREZZO", 100}});
        // A credit note of 2 pieces at 10,00.
        aggiungi(fatture, {{"NUMERO", 2},
                           {"DATA", kGiorno},
                           {"CODCAUSA", 2},
                           {"TIPO_CAUSA", QStringLiteral("N")},
                           {"TMER", 20},
                           {"TNET", 20},
                           {"TIMP", 20}});
        // The amounts of a credit note are stored positive and come out negative: 2 pieces at
        // 10,00 give -20, with a cost of 2 x 6 = 12 given back. The unit NR differs from the
        // invoice's PZ so that these pieces get a quantity row of their own.
        riga(fatmov, {{"NUMERO", 2}, {"DATA", kGiorno}, {"CODCAUSA", 2}},
             {{"TIPO", QStringLiteral("A")},
              {"ARTICOLO", QStringLiteral("A1")},
              {"UM", QStringLiteral("NR")},
              {"QTA", 2},
              {"PREZZO", 10}});
        // A vehicle of 10.000,00 and two discount lines.
        aggiungi(fatture, {{"NUMERO", 3}, {"DATA", kGiorno}, {"CODCAUSA", 8}, {"TIMP", 9400}});
        const Valori f3{{"NUMERO", 3}, {"DATA", kGiorno}, {"CODCAUSA", 8}};
        riga(fatmov, f3,
             {{"TIPO", QStringLiteral("M")},
              {"ARTICOLO", QStringLiteral("M1")},
              {"TELAIO", QStringLiteral("T1")},
              {"IVA", QStringLiteral("22")},
              {"QTA", 1},
              {"PREZZO", 10000}});
        // Two lines with the same code, to tell apart the two summaries that use them: the one by
        // sundry codes adds both (2 lines, -600), the vehicle's takes the first alone (-500, hence
        // 9.500 net). The header's 9.400 is the price less both.
        riga(fatmov, f3, {{"TIPO", QStringLiteral("V")}, {"ARTICOLO", QStringLiteral("SCMEZ")}, {"IMPORTO", -500}});
        riga(fatmov, f3, {{"TIPO", QStringLiteral("V")}, {"ARTICOLO", QStringLiteral("SCMEZ")}, {"IMPORTO", -100}});
        // Outside the period.
        aggiungi(fatture, {{"NUMERO", 4}, {"DATA", QDate(2025, 5, 2)}, {"CODCAUSA", 1}, {"TNET", 999}});

        // A receipt's goods-discount line; a retail return of 1 piece at 50,00.
        aggiungi(t("RICEVUTE"), {{"NUMERO", 1}, {"DATA", kGiorno}, {"CODCAUSA", 3}});
        // The unit SM marks the line as goods discount: the expected rows show its piece under
        // QTASM and a cost of 6, but no revenue, although a price of 10 is written.
        riga(t("RICMOV"), {{"NUMERO", 1}, {"DATA", kGiorno}, {"CODCAUSA", 3}},
             {{"TIPO", QStringLiteral("A")},
              {"ARTICOLO", QStringLiteral("A1")},
              {"UM", QStringLiteral("SM")},
              {"QTA", 1},
              {"PREZZO", 10}});
        Tabella &movmag = t("MOVMAG");
        Tabella &movdet = t("MOVDET");
        // Writes a movement's header and one line of A1. The header's total is passed apart from
        // quantity and price, so the caller has to keep them in agreement, as in 10 x 5 = 50.
        const auto movimento = [&](int n, const char *tipo, int causa, double tmer, double qta, double prezzo) {
            aggiungi(movmag, {{"N_REGISTRA", n},
                              {"DATA_REG", kGiorno},
                              {"CAUSALE", causa},
                              {"TIPO", QString::fromLatin1(tipo)},
                              {"TMER", tmer},
                              {"TNET", tmer}});
            riga(movdet, {{"N_REGISTRA", n}, {"DATA_REG", kGiorno}},
                 {{"TIPO", QStringLiteral("A")},
                  {"ARTICOLO", QStringLiteral("A1")},
                  {"UM", QStringLiteral("PZ")},
                  {"QTA", qta},
                  {"PREZZO", prezzo}});
        };
        // The return comes from the warehouse movements but belongs to the sales: under causal 4
        // it takes away 50 of revenue and the 6 of A1's cost.
        movimento(1, "J", 4, 50, 1, 50);
        // Loads: 10 at 5,00; 3 of quantity only; 2 returned at 5,00.
        movimento(2, "C", 5, 50, 10, 5);
        // The 15,00 written here must not show up in the purchase values, because causal 6 has no
        // value sign; the 3 pieces do count in the quantity.
        movimento(3, "C", 6, 15, 3, 5);
        // Quantity and value are stored positive; the two minus signs of causal 7 turn them into
        // -2 pieces and -10.
        movimento(4, "C", 7, 10, 2, 5);
        // A vehicle loaded at 9.000,00.
        aggiungi(movmag, {{"N_REGISTRA", 5}, {"DATA_REG", kGiorno}, {"CAUSALE", 5}, {"TIPO", QStringLiteral("C")}});
        // The header has no total, so the row of causal 5 counts two documents but keeps the value
        // 50 of the first; the 9.000 of this line shows in the quantity and vehicle summaries.
        riga(movdet, {{"N_REGISTRA", 5}, {"DATA_REG", kGiorno}},
             {{"TIPO", QStringLiteral("M")},
              {"ARTICOLO", QStringLiteral("M1")},
              {"TELAIO", QStringLiteral("T1")},
              {"QTA", 1},
              {"PREZZO", 9000}});

        // The job's accounting costs: 100 less 30 on a direct cost.
        commesse.Imposta_nome(QStringLiteral("COMMESSE"));
        const QString area = Sessione_corrente().Area_1;
        // The four lists run in parallel, one entry per column, and must keep the same length and
        // order: the last column, for instance, is CO_IMPORTO, numeric, 15 wide with 2 decimals.
        EXPECT_TRUE(Crea_tabella_lavoro(
            commesse, {.cartella = area,
                       .file = QStringLiteral("COMMESSE.DBF"),
                       .nomi = {QStringLiteral("CO_COMMESS"), QStringLiteral("CO_MMCC"), QStringLiteral("CO_SSSS"),
                                QStringLiteral("CO_DATAREG"), QStringLiteral("CO_DATACOM"), QStringLiteral("CO_CODDA"),
                                QStringLiteral("CO_IMPORTO")},
                       .tipi = {'N', 'N', 'N', 'D', 'D', 'N', 'N'},
                       .larghezze = {7, 4, 4, 8, 8, 1, 15},
                       .decimali = {0, 0, 0, 0, 0, 0, 2}}));
        commesse.Apri_in(area, QStringLiteral("COMMESSE.DBF"), {}, true, false);
        // The key joins the numbers as text padded to the widths of their columns, so that the
        // text sorts as the numbers do. The index is made before the records are added and stays
        // open while they are, and the first test opens it again by this file name.
        commesse.Index(QDir(area).filePath(QStringLiteral("KEYCOMME.NTX")).toStdString(),
                       QStringLiteral("STR(CO_COMMESS,7)+STR(CO_MMCC,4)+STR(CO_SSSS,4)"));
        // A CO_CODDA of 0 adds the amount and 1 takes it away, so the period holds 100 - 30 = 70.
        // The 500 of June would make it 570 if the dates were not respected.
        for (auto [importo, dare, data] :
             {std::tuple{100.0, 0, kGiorno}, std::tuple{30.0, 1, kGiorno}, std::tuple{500.0, 0, QDate(2025, 6, 1)}})
            aggiungi(commesse, {{"CO_COMMESS", 5},
                                {"CO_MMCC", 70},
                                {"CO_SSSS", 1},
                                {"CO_DATAREG", data},
                                {"CO_DATACOM", data},
                                {"CO_CODDA", dare},
                                {"CO_IMPORTO", importo}});
        // The handle is closed but the file stays in the area, where the tests open it again with
        // a table of their own.
        commesse.Close();
        // Needs no record. It is opened here so that it is there for the form tests too, which
        // never call archivi().
        for (const char *n : {"TIPOSTMA"})
            t(n);
    }

    // The pointers are given by position, so their order must follow the fields of
    // Archivi_analisi. The tables still belong to this object and the result must not outlive it.
    // The job-cost table is left out on purpose: the first test runs the job summary once without
    // it and then sets it.
    Archivi_analisi archivi()
    {
        return {&t("ARTICOLI"), &t("ARTVAR"),   &t("CAUSAMAG"), &t("DESCCOM"), &t("FATMOV"),   &t("FATTURE"),
                &t("MEZZI"),    &t("MEZZITEL"), &t("MOVDET"),   &t("MOVMAG"),  &t("OFFICINA"), &t("PIACON"),
                &t("RICEVUTE"), &t("RICMOV"),   &t("TAB_AGG"),  &t("TAB_CLS"), &t("TAB_CON"),  &t("TAB_IVA"),
                &t("TAB_MAG"),  &t("TIPOPROD"), &t("TIPOSTMA")};
    }
};

// Gives each test a new area with its own copy of the data, so costs written or causals added by
// one test do not reach another. The members are destroyed in reverse order: the data close their
// tables before the area goes.
class AnalisiAcquistiVendite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The area comes first, since the constructor of the data already works inside it.
        area = std::make_unique<AreaDiLavoro>();
        dati = std::make_unique<Dati_analisi>();
    }
    std::unique_ptr<AreaDiLavoro> area;
    ui::ScriptedServices servizi;
    std::unique_ptr<Dati_analisi> dati;
};

} // namespace

// Runs the calculation without the form and reads back what it leaves in the work tables. In the
// expected rows a field that is not listed is empty or zero, because righe() skips those; a margin
// that should be zero is thus tested by its absence.
TEST_F(AnalisiAcquistiVendite, TheMonthValuedIntoTheSalesAndPurchaseSummaries)
{
    std::vector<std::unique_ptr<Tabella>> lavoro;
    ASSERT_TRUE(Crea_tabelle_analisi(Tabelle_analisi_acquisti_vendite(), Sessione_corrente().Area_comune_2, lavoro));
    // Finds a work table by name. An unknown name gives the first table, so a misspelling shows up
    // as unexpected rows.
    const auto tab = [&](const char *nome) -> Tabella & {
        for (const auto &t : lavoro)
            if (t->Nome() == QLatin1String(nome))
                return *t;
        return *lavoro.front();
    };
    Opzioni_analisi o;
    o.inizio = QDate(2025, 4, 1);
    o.fine = QDate(2025, 4, 30);
    o.riepilogo_commesse = true;
    o.status_vendite[0] = true;
    const Esito_analisi e = Calcola_analisi_acquisti_vendite(dati->archivi(), lavoro, o, nullptr);
    ASSERT_TRUE(e.trovati);
    EXPECT_EQ(e.costi_mancanti, 1);
    EXPECT_EQ(e.commesse, std::vector<int>{5});
    // The calculation itself reports the missing cost through its result and shows no message;
    // asking the user is left to the form.
    EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << servizi.prompts.texts().join(u'|').toStdString();

    // Costs 60 + 85,50 + 20 + 0; revenue with a cost 300; commission 20:
    // 100 - 185,50 / 300 x 100 = 38,17.
    Tabella &xfat = tab("_XFAT");
    // Reading follows the active index, here the one by causal, which makes the order of the
    // expected rows certain.
    xfat.SetOrder(1);
    // The totals with a cost leave out A4: TNETCOS is 300 of the 400 and NOCOS flags the row. The
    // vehicle invoice has 100 - 8500 / 10000 x 100 = 15. The credit note and the return have no
    // TRIC because a negative revenue gives a margin of zero.
    EXPECT_EQ(
        righe(xfat),
        (QStringList{QStringLiteral("CAUSALE=1 DESCCAU=FATTURA TMER=400 TNET=400 TIMP=400.01 TIVA=88 TGEN=488.01 "
                                    "TPRO=20 TNUM=1 TCOS=165.5 TRIC=38.17 NOCOS=* TIPO=1 TNETCOS=300"),
                     QStringLiteral("CAUSALE=2 DESCCAU=NOTA DI CREDITO TMER=-20 TNET=-20 TIMP=-20 TNUM=1 TCOS=-12 "
                                    "TIPO=1 TNETCOS=-20"),
                     QStringLiteral("CAUSALE=3 DESCCAU=RICEVUTA TNUM=1 TCOS=6 TIPO=2"),
                     QStringLiteral("CAUSALE=4 DESCCAU=VENDITA BANCO TMER=-50 TNET=-50 TNUM=1 TCOS=-6 TIPO=3 "
                                    "TNETCOS=-50"),
                     QStringLiteral("CAUSALE=8 DESCCAU=FATTURA MEZZI TIMP=9400 TNUM=1 TCOS=8500 TRIC=15 TIPO=1 "
                                    "TNETCOS=10000")}));
    // The pieces sold less the one returned; the credit note's unit apart;
    // the receipt's goods discount costed.
    const QStringList qta = righe(tab("_XFATQTA"));
    EXPECT_TRUE(qta.contains(QStringLiteral("TIPO=A UM=NR QTA=-2 QTATOT=-2 TMER=-20 TCOS=-12 TMERCOS=-20")))
        << qta.join(u'\n').toStdString();
    // 14 pieces invoiced less 1 returned are 13, and 400 - 50 is 350. Cost is 165,50 - 6 = 159,50
    // and the revenue with a cost 300 - 50 = 250, so with the commission 100 - 179,50 / 250 x 100
    // = 28,20.
    EXPECT_TRUE(qta.contains(QStringLiteral("TIPO=A UM=PZ QTA=13 QTATOT=13 TMER=350 TPRO=20 TCOS=159.5 TRIC=28.2 "
                                            "TMERCOS=250")))
        << qta.join(u'\n').toStdString();
    EXPECT_TRUE(qta.contains(QStringLiteral("TIPO=A UM=SM QTASM=1 QTATOT=1 TCOS=6"))) << qta.join(u'\n').toStdString();
    // By account: A1's revenue account from the article (the invoice, the
    // credit note, the receipt and the return: 100 - 20 - 50 against cost
    // 60 - 12 + 6 - 6 and commission 5: -(100 - 30 / 53 x 100) = -43,40),
    // the others none; the header's 0,01 more than the lines.
    const QStringList mc = righe(tab("_XFATMC"));
    EXPECT_TRUE(mc.contains(QStringLiteral("MMCC=60 SSSS=1 DESC=RICAVI MERCI IMPORTO=30 TIPO=A TCOS=48 TPRO=5 "
                                           "IMPORTOCOS=30 TRIC=-43.4")))
        << mc.join(u'\n').toStdString();
    // The account 9999/9999 receives what the header has beyond its lines, 400,01 - 400,00, so
    // that the summary by account adds up to the document.
    EXPECT_TRUE(mc.contains(QStringLiteral("MMCC=9999 SSSS=9999 DESC=Ricavi per differenze IMPORTO=0.01 TIPO=V")))
        << mc.join(u'\n').toStdString();
    // The product type of A1 in pieces: the invoice less the return,
    // -(100 - 50 / 59 x 100) = -15,25; the others without a type.
    const QStringList tpr = righe(tab("_XFATTPR"));
    EXPECT_TRUE(tpr.contains(QStringLiteral("CODICE=T1 DESC=MINUTERIA QTAFAT=9 IMPFAT=50 UM=PZ TCOS=54 TRIC=-15.25 "
                                            "TPRO=5 TIPO=A IMPFATCOS=50")))
        << tpr.join(u'\n').toStdString();
    // The vehicle: 10.000 less the first discount only; cost 8.500, workshop
    // 150: 100 - 8.650 / 9.500 x 100 = 8,95.
    EXPECT_EQ(righe(tab("_XFATMEZ")),
              QStringList{QStringLiteral("CODICE=M1 DESC=UTILITARIA QTAFAT=1 IMPFAT=10000 TCOS=8500 TRIC=8.95 "
                                         "SCONTO=-500 TNET=9500 TLAV=150 IMPFATCOS=10000 TNETCOS=9500")});
    // value(0) gives an empty string when the table has no rows, so the check then fails with a
    // message instead of reading past the end.
    EXPECT_EQ(righe(tab("_XFATTEL")).value(0),
              QStringLiteral("CODICE=M1 DESC=UTILITARIA TELAIO=T1 DESCTEL=UTILITARIA ROSSA QTAFAT=1 IMPFAT=10000 "
                             "TCOS=8500 TRIC=8.95 SCONTO=-500 TNET=9500 TLAV=150 TIPOUC=N IMPFATCOS=10000 "
                             "TNETCOS=9500 IVA=22"));
    EXPECT_EQ(righe(tab("_XFATVAR")),
              QStringList{QStringLiteral("CODICE=SCMEZ DESC=SCONTO MEZZO QTAFAT=2 IMPFAT=-600")});
    // PUNTA is the article's record number, which leads from the row of the missing cost back to
    // the article.
    EXPECT_EQ(righe(tab("_XARTSCO")),
              QStringList{QStringLiteral("CODICE=A4 DESC=SENZA COSTO TIPO=A PUNTA=%1").arg(dati->a4)});

    // Purchases: 10 in at 50,00, 3 of quantity only, 2 back at 10,00.
    Tabella &xcar = tab("_XCAR");
    xcar.SetOrder(1);
    EXPECT_EQ(righe(xcar), (QStringList{QStringLiteral("CAUSALE=5 DESCCAU=CARICO TMER=50 TNET=50 TNUM=2 TIPO=1"),
                                        QStringLiteral("CAUSALE=6 DESCCAU=CARICO QUANTITA' TNUM=1 TIPO=2"),
                                        QStringLiteral("CAUSALE=7 DESCCAU=RESO A FORNITORE TMER=-10 TNET=-10 TNUM=1 "
                                                       "TIPO=1")}));
    // In pieces: 10 + 3 - 2 = 11. The pieces behind the value are counted apart, 10 - 2 = 8,
    // against 50 - 10 = 40, so the load of quantity only does not lower the average cost.
    EXPECT_EQ(righe(tab("_XCARQTA")), (QStringList{QStringLiteral("TIPO=A UM=PZ QTA=11 QTATOT=11 TMER=40 QTATOTMER=8"),
                                                   QStringLiteral("TIPO=M QTA=1 QTATOT=1 TMER=9000 QTATOTMER=1")}));
    EXPECT_EQ(righe(tab("_XCARMEZ")),
              QStringList{QStringLiteral("CODICE=M1 DESC=UTILITARIA QTAFAT=1 IMPFAT=9000 QTAFATIMP=1")});
    EXPECT_EQ(righe(tab("_XCARTEL")),
              QStringList{QStringLiteral("CODICE=M1 DESC=UTILITARIA TELAIO=T1 DESCTEL=UTILITARIA ROSSA QTAFAT=1 "
                                         "IMPFAT=9000 QTAFATIMP=1 TIPOUC=N")});

    // The job: its revenue accounts and, beside them, its costs, the
    // accounting cost 100 - 30 of the period among them.
    Riepilogo_commesse(dati->archivi(), tab("_XFATCO"), tab("_XFATCO1"), e.commesse, o);
    Tabella giu(QStringLiteral("COMMESSE"));
    EXPECT_TRUE(righe(tab("_XFATCO1")).isEmpty()); // without the job-cost table: nothing
    Archivi_analisi a = dati->archivi();
    ASSERT_TRUE(Apri_file_tabella(giu, false, QStringLiteral("COMMESSE.DBF"), QStringLiteral("KEYCOMME.NTX"),
                                  Sessione_corrente().Area_1, true));
    a.commesse = &giu;
    Riepilogo_commesse(a, tab("_XFATCO"), tab("_XFATCO1"), e.commesse, o);
    Tabella &co1 = tab("_XFATCO1");
    // Order 0 is the order of writing. It keeps the rows as the summary paired them, which an
    // index could change.
    co1.SetOrder(0);
    const QStringList lavori = righe(co1);
    // The blank after the 5 keeps out jobs whose number merely begins with 5.
    const QStringList job5 = lavori.filter(QStringLiteral("COMMESSA=5 "));
    // Revenues and costs are two lists set side by side by position, so the accounts in a row need
    // not match: the third has the 0,01 difference beside account 70/1. Without an account there
    // are 300 of revenue against 85,50 + 20 of cost and 3 x 5 of commission, 120,50; for A1 it is
    // 60 + 5 = 65.
    EXPECT_EQ(job5, (QStringList{
                        QStringLiteral("COMMESSA=5 DESC=CANTIERE NORD DESCR=*** non specificato *** IMPORTOR=300 "
                                       "DESCC=*** non specificato *** IMPORTOC=120.5"),
                        QStringLiteral("COMMESSA=5 DESC=CANTIERE NORD MMCCR=60 SSSSR=1 DESCR=RICAVI MERCI "
                                       "IMPORTOR=100 MMCCC=60 SSSSC=1 DESCC=RICAVI MERCI IMPORTOC=65"),
                        QStringLiteral("COMMESSA=5 DESC=CANTIERE NORD MMCCR=9999 SSSSR=9999 DESCR=Ricavi per "
                                       "differenze IMPORTOR=0.01 MMCCC=70 SSSSC=1 DESCC=COSTI DIRETTI IMPORTOC=70")}))
        << lavori.join(u'\n').toStdString();
}

// The margin is measured on the revenue when there is a gain and on the cost, with a minus sign,
// when there is a loss: 100 against 120 gives -(100 - 100 / 120 x 100), about -16,67. A negative
// revenue gives zero.
TEST(MargineAnalisi, RevenueWithCostOnCostAndAddition)
{
    struct Caso
    {
        double r, c, p;
        // Decides what a cost of zero means. When false the margin is zero whatever the addition;
        // when true the addition alone is set against the revenue, as in 100 - 50 / 100 x 100 =
        // 50.
        bool tot;
        double atteso;
    } casi[] = {{400, 164.5, 0, false, 58.875},
                {300, 165.5, 20, false, 100 - 185.5 / 300 * 100},
                {100, 120, 0, false, -(100 - 100.0 / 120 * 100)},
                {-20, 12, 0, false, 0},
                {100, 0, 50, false, 0},
                {100, 0, 50, true, 50}};
    for (const Caso &c : casi)
        EXPECT_NEAR(Margine_analisi(c.r, c.c, c.p, c.tot), c.atteso, 1e-9) << c.r << " " << c.c << " " << c.p;
}

// The form: the missing cost asked, the grid's cost written into the
// article, F10 runs again and prints.
TEST_F(AnalisiAcquistiVendite, TheMissingCostIsTypedWrittenAndTheRunRepeats)
{
    // An empty folder for the models, so the run finds no template file there that could change
    // the print.
    QTemporaryDir modelli;
    Sessione_corrente().Area_modelli = modelli.path();
    QTemporaryDir cartella;
    Stampe_pdf stampe{cartella.path()};
    TFM_SSANALISI f(nullptr);
    f.show();
    pump();
    ASSERT_TRUE(f.isVisible()) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(f.Costi_commessa_disponibili());
    EXPECT_TRUE(f.RB_V[1]->isChecked());
    EXPECT_FALSE(f.RB_V[1]->isEnabled());
    EXPECT_EQ(f.CB_COSTO->currentText(), QStringLiteral("Ultimo o Medio"));
    f.ME_DATAINI->setDate(QDate(2025, 4, 1));
    f.ME_DATAFIN->setDate(QDate(2025, 4, 30));
    // Every summary asked for; the account not recalculated.
    for (auto *c : f.RB_V)
        if (c)
            c->setChecked(true);
    // The arrays have slots without a box behind them, hence the test on the pointer here and in
    // the loop above.
    for (auto *c : f.RB_A)
        if (c)
            c->setChecked(true);
    // The answers are used in the order of the questions: the first refuses the recalculation of
    // the account, the second accepts to type the missing costs, which opens the grid instead of
    // printing.
    servizi.prompts.answers = {7, Si};
    press(f.ME_DATAFIN, Qt::Key_F10);
    pump();
    ASSERT_EQ(servizi.prompts.calls.size(), 2u) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(servizi.prompts.calls[0].caption, QStringLiteral(" Codice Contabile "));
    EXPECT_EQ(servizi.prompts.calls[1].caption, QStringLiteral(" Inserimento Costi "));
    // As long as the user has chosen to enter costs, nothing is printed; the print waits for the
    // run started from the grid.
    EXPECT_TRUE(stampe.testi.isEmpty());
    ASSERT_TRUE(f.DBG_MOD->isVisible());
    EXPECT_EQ(f.SB_INFO->simpleText(), QStringLiteral(" [F10] Rielabora il periodo   [F4] Uscita"));
    EXPECT_FALSE(f.TB_CONF->isVisible());
    ASSERT_EQ(f.DBG_MOD->bands().size(), 1u);
    EXPECT_EQ(f.DBG_MOD->bands()[0].caption, QStringLiteral(" Articoli/Mezzi  senza costo"));
    // Headings centred; the price as its field shows it, the cost through
    // its picture (blank when zero).
    Tabella &lista = f.Lavoro(QStringLiteral("_XARTSCO"));
    QAbstractItemModel *m = f.DBG_MOD->model();
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(m->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                  Qt::Alignment(Qt::AlignCenter))
            << c;
    // The price is written straight into the form's work table just to see how the column shows
    // it. The grid displays the change after the reload, and the cost beside it, still zero, must
    // read blank.
    lista.Go(1);
    lista.ReplaceDouble("PREZZO", 1234.5);
    lista.Commit();
    f.DBG_MOD->reload();
    EXPECT_EQ(m->index(0, 4).data().toString(), QStringLiteral("1234,5"));
    EXPECT_EQ(m->index(0, 3).data().toString(), QString());
    f.DBG_MOD->goToRow(0, 3);

    // A negative cost is refused; 12,5 is written into the article.
    QString testo = QStringLiteral("-1");
    // The check is called directly, with the text in a variable as it is passed by reference. The
    // refusal must also leave the cursor on the cost cell, where the typing below goes.
    EXPECT_FALSE(f.DBG_MOD->validate(1, QStringLiteral("COSTO"), testo));
    EXPECT_EQ(servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Impossibile inserire una valore minore di zero"));
    // Typed in the cost cell, the grid's way.
    ASSERT_EQ(f.DBG_MOD->currentIndex().column(), 3);
    type(nullptr, QStringLiteral("12,5"));
    press(nullptr, Qt::Key_Return);
    pump();
    Tabella &articoli = *dati->p("ARTICOLI");
    // This handle is the fixture's, not the form's: it is refreshed and placed again on the record
    // so that it reads what the form has written to the file.
    articoli.Refresh();
    articoli.Go(dati->a4);
    EXPECT_DOUBLE_EQ(articoli.GetDouble("COSTO_ULT"), 12.5);
    lista.Go(1);
    EXPECT_DOUBLE_EQ(lista.GetDouble("COSTO"), 12.5);

    // F10 from the grid: the run again, no cost missing now: printed.
    servizi.prompts.calls.clear();
    press(f.DBG_MOD, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    const QString pdf = stampe.testi.front();
    for (const char *atteso :
         {"ANALISI ACQUISTI E VENDITE", "VENDITE", "ACQUISTI", "RIEPILOGO DOCUMENTI", "FATTURE E NOTE DI CREDITO",
          "Totale Vendite", "RIEPILOGO QTA' PER ARTICOLO", "Carico a Qtà e Valore", "Totale Acquisti",
          "Periodo elaborato dal 01.04.2025 al "
          "30.04.2025"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(atteso))) << atteso;
    // The job: revenue 300 + 100 + 0,01 against costs 133 + 65 + 70.
    for (const char *atteso :
         {"RIEPILOGO PER COMMESSA : 5 / CANTIERE NORD", "Utile d'esercizio", "132,01", "RIEPILOGO PER MEZZI e TELAI",
          "UTILITARIA ROSSA", "RIEPILOGO PER CODICI VARI", "SUDDIVISIONE IMPORTI PER CODICE CONTABILE",
          "Ricavi per differenze", "Solo Carico a Qtà", "RIEPILOGO ARTICOLI PER TIPO PRODOTTO", "MINUTERIA"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(atteso))) << atteso;
    // With 400,01 of revenue and 268 of costs the job closes in profit, and the loss line must not
    // be printed beside it.
    EXPECT_FALSE(pdf.contains(QStringLiteral("Perdita d'esercizio")));
    // The job summary follows the accounts' summary on its page; the
    // quantities start the page after the job summary's end.
    const QStringList pagine = pdf.split(u'\f');
    // Gives the first page with the text, or -1. The result for the accounts is checked first,
    // because two texts both missing would give equal pages.
    const auto pagina = [&pagine](const char *t) {
        for (qsizetype i = 0; i < pagine.size(); ++i)
            if (pagine[i].contains(QString::fromUtf8(t)))
                return i;
        return qsizetype(-1);
    };
    const qsizetype conti = pagina("SUDDIVISIONE IMPORTI PER CODICE CONTABILE");
    ASSERT_GE(conti, 0);
    EXPECT_EQ(pagina("RIEPILOGO PER COMMESSA : 5 / CANTIERE NORD"), conti) << pdf.toStdString();
    // "Riepilogo Generale" is taken as the end of the job summary, which may run over more than
    // one page.
    const qsizetype fine_commesse = pagina("Riepilogo Generale");
    EXPECT_GE(fine_commesse, conti);
    EXPECT_EQ(pagina("RIEPILOGO QTA' PER ARTICOLO"), fine_commesse + 1) << pdf.toStdString();
    // The invoice's cost with A4 at 12,50: 178,00.
    EXPECT_TRUE(pdf.contains(QStringLiteral("178,00")));
    // After the print the form is back on the selection page, with its confirm button.
    EXPECT_FALSE(f.DBG_MOD->isVisible());
    EXPECT_TRUE(f.TB_CONF->isVisible());
    f.close();
}

// The loads start a page of their own only after the sales documents.
TEST_F(AnalisiAcquistiVendite, TheLoadsStartANewPageOnlyAfterTheSalesDocuments)
{
    QTemporaryDir modelli;
    Sessione_corrente().Area_modelli = modelli.path();
    QTemporaryDir cartella;
    Stampe_pdf stampe{cartella.path()};
    TFM_SSANALISI f(nullptr);
    f.show();
    pump();
    ASSERT_TRUE(f.isVisible());
    // One run: whether the summary of the sales documents is asked for, and whether the loads must
    // then share the page of the accounts' summary.
    struct Caso
    {
        bool documenti;
        bool stessa_pagina;
    };
    // Both runs use the same form, so dates, boxes, answers and collected prints are set again at
    // each turn; otherwise the second would find the leftovers of the first.
    for (const Caso c : {Caso{true, false}, Caso{false, true}}) {
        f.ME_DATAINI->setDate(QDate(2025, 4, 1));
        f.ME_DATAFIN->setDate(QDate(2025, 4, 30));
        // The box is disabled for the user when the form opens, but setting it from code still
        // works, and this is how the run without documents is obtained.
        f.RB_V[1]->setChecked(c.documenti);
        f.RB_V[2]->setChecked(true);
        f.RB_A[1]->setChecked(true);
        servizi.prompts.calls.clear();
        // The second answer declines to enter costs this time, so the analysis is printed at once
        // although A4 still has none.
        servizi.prompts.answers = {7, ui::IDNO};
        stampe.testi.clear();
        press(f.ME_DATAFIN, Qt::Key_F10);
        pump();
        ASSERT_EQ(stampe.testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
        const QStringList pagine = stampe.testi.front().split(u'\f');
        qsizetype conti = -1, carichi = -1;
        for (qsizetype i = 0; i < pagine.size(); ++i) {
            // The test on the sign keeps the first page found, since a heading may come again on a
            // later one.
            if (conti < 0 && pagine[i].contains(QStringLiteral("SUDDIVISIONE IMPORTI PER CODICE CONTABILE")))
                conti = i;
            if (carichi < 0 && pagine[i].contains(QString::fromUtf8("Carico a Qtà e Valore")))
                carichi = i;
        }
        ASSERT_GE(conti, 0);
        ASSERT_GE(carichi, 0);
        EXPECT_EQ(carichi == conti, c.stessa_pagina) << c.documenti << stampe.testi.front().toStdString();
    }
    f.close();
}

// The shipped template is the built-in layout.
// The designer is left open beside the selection, which keeps what was typed.
TEST_F(AnalisiAcquistiVendite, TheDesignerStaysOpenAndTheSelectionStays)
{
    QTemporaryDir modelli;
    Sessione_corrente().Area_modelli = modelli.path();
    TFM_SSANALISI f(nullptr);
    f.show();
    pump();
    ASSERT_TRUE(f.isVisible()) << servizi.prompts.texts().join(u'|').toStdString();
    f.ME_DATAINI->setDate(QDate(2025, 4, 1));
    // Clicks the image that opens the designer and reports whether the window was modal and which
    // one it is. A modal one would block the selection, whose date is read while the window is
    // still open.
    const Disegnatore_cliccato d = Clicca_disegnatore(f.Image4, f.Report());
    EXPECT_FALSE(d.modale);
    ASSERT_NE(d.aperto, nullptr);
    EXPECT_EQ(f.ME_DATAINI->text(), QStringLiteral("01.04.2025"));
    d.aperto->close();
    pump();
    // Once closed, the window must no longer be known to the report, or a later request would be
    // given one that is gone.
    EXPECT_EQ(f.Report().openDesignerWindow(), nullptr);
    EXPECT_EQ(f.ME_DATAINI->text(), QStringLiteral("01.04.2025"));
    f.close();
}

// Compares the file with the built-in layout byte by byte, so a difference in line endings alone
// is enough to fail.
TEST(AnalisiAcquistiVenditeModello, TheShippedTemplateIsTheBuiltInLayout)
{
    QFile f(QStringLiteral(VORN_SOURCE_DIR "/models/Movimenti - Analisi acquisti e vendite.RTM"));
    const QByteArray interno = TFM_SSANALISI::Layout_interno();
    // A file that cannot be opened is treated like one that differs. In both cases the built-in
    // layout is written to the build folder, ready to be compared, and the source folder is left
    // alone.
    if (!f.open(QIODevice::ReadOnly) || f.readAll() != interno) {
        QFile nuovo(QStringLiteral(VORN_BINARY_DIR "/Movimenti - Analisi acquisti e vendite.RTM"));
        if (nuovo.open(QIODevice::WriteOnly))
            nuovo.write(interno);
        ADD_FAILURE() << "models/ differs from the built-in layout; the layout is in "
                      << nuovo.fileName().toStdString();
    }
}

// What a load's causal moves decides what its lines add: a stock "-" with
// a value "+" keeps both positive; a value-only causal writes no quantity;
// a free-goods unit counts in stock and free quantity without value; a
// movement of another kind is no load.
TEST_F(AnalisiAcquistiVendite, TheLoadCausalDecidesQuantitiesAndValues)
{
    Tabella &causali = dati->t("CAUSAMAG");
    // The causals added next are referred to as 9, 10 and 11, their positions after the fixture's
    // eight. If that number changes the test stops here, since the movements below would point to
    // the wrong ones.
    ASSERT_EQ(causali.RecCount(), 8u);
    for (auto [desc, giacenza, valore] : {std::tuple{"RESO A VALORE", "-", "+"}, std::tuple{"SOLO VALORE", "", "+"},
                                          std::tuple{"CARICO OMAGGI", "+", "+"}})
        aggiungi(causali, {{"DESC", QString::fromLatin1(desc)},
                           {"GIACENZA", QString::fromLatin1(giacenza)},
                           {"CAR_VALORE", QString::fromLatin1(valore)}});
    Tabella &movmag = dati->t("MOVMAG");
    Tabella &movdet = dati->t("MOVDET");
    // Adds a movement with one line of A1 at 5,00. Each call uses a unit of its own, none of them
    // the fixture's PZ, so that every movement can be recognised by its row in the summary by
    // unit.
    const auto carico = [&](int n, const char *tipo, int causa, double tmer, const char *um, double qta) {
        aggiungi(movmag, {{"N_REGISTRA", n},
                          {"DATA_REG", kGiorno},
                          {"CAUSALE", causa},
                          {"TIPO", QString::fromLatin1(tipo)},
                          {"TMER", tmer}});
        aggiungi(movdet, {{"N_REGISTRA", n},
                          {"DATA_REG", kGiorno},
                          {"TIPO", QStringLiteral("A")},
                          {"ARTICOLO", QStringLiteral("A1")},
                          {"UM", QString::fromLatin1(um)},
                          {"QTA", qta},
                          {"PREZZO", 5}});
    };
    carico(10, "C", 9, 20, "K9", 4);  // 4 at 5,00 back to stock "-", value "+"
    carico(11, "C", 10, 30, "K3", 6); // value only: 30,00 over 6
    carico(12, "C", 11, 0, "OM", 2);  // free goods
    carico(13, "S", 9, 40, "KS", 8);  // an unload: skipped

    std::vector<std::unique_ptr<Tabella>> lavoro;
    ASSERT_TRUE(Crea_tabelle_analisi(Tabelle_analisi_acquisti_vendite(), Sessione_corrente().Area_comune_2, lavoro));
    const auto tab = [&](const char *nome) -> Tabella & {
        for (const auto &t : lavoro)
            if (t->Nome() == QLatin1String(nome))
                return *t;
        return *lavoro.front();
    };
    // The job summary is not asked for: this test looks at the loads alone.
    Opzioni_analisi o;
    o.inizio = QDate(2025, 4, 1);
    o.fine = QDate(2025, 4, 30);
    ASSERT_TRUE(Calcola_analisi_acquisti_vendite(dati->archivi(), lavoro, o, nullptr).trovati);

    Tabella &xcar = tab("_XCAR");
    xcar.SetOrder(1);
    const QStringList causali_lette = righe(xcar);
    // TIPO groups the causals: 1 for quantity and value, 3 for value only (2, in the first test,
    // is quantity only). Causal 9 stays positive despite its stock "-", while causal 7, with "-"
    // on the value too, is subtracted.
    for (const char *atteso :
         {"CAUSALE=9 DESCCAU=RESO A VALORE TMER=20 TNUM=1 TIPO=1",
          "CAUSALE=10 DESCCAU=SOLO VALORE TMER=30 TNUM=1 TIPO=3", "CAUSALE=11 DESCCAU=CARICO OMAGGI TNUM=1 TIPO=1"})
        EXPECT_TRUE(causali_lette.contains(QString::fromLatin1(atteso))) << atteso << "\n"
                                                                         << causali_lette.join(u'\n').toStdString();
    const QStringList unita = righe(tab("_XCARQTA"));
    // For K3 the 6 pieces appear only as those behind the value, 30 / 6 = 5,00 each, and not as
    // quantity loaded. For OM the 2 pieces count in the total but have no value, although the line
    // carries a price.
    for (const char *atteso : {"TIPO=A UM=K9 QTA=4 QTATOT=4 TMER=20 QTATOTMER=4", "TIPO=A UM=K3 TMER=30 QTATOTMER=6",
                               "TIPO=A UM=OM QTAOM=2 QTATOT=2"})
        EXPECT_TRUE(unita.contains(QString::fromLatin1(atteso))) << atteso << "\n" << unita.join(u'\n').toStdString();
    // The unload uses causal 9 like the first load, so it is its TIPO "S" that must keep it out;
    // the single document counted for causal 9 above confirms it.
    for (const QString &r : unita)
        EXPECT_FALSE(r.contains(QStringLiteral("UM=KS"))) << r.toStdString();
}
