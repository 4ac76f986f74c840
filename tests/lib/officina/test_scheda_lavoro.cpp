// Workshop job sheets: the line amounts and running totals, the sheet's
// totals and the stored TIMP, TMD, TOREMD, TORELAV worked out by hand; the
// typed amount kept as typed; the labour total; the workshop commitment of the articles by the state stored and
// saved, and by an invoice taking the sheet and giving it back; an invoiced
// sheet; numbering with typed and automatic numbers; the
// OFFICINA.TXT line byte by byte; a sheet held by another workstation; the
// save, change and deletion killed at every write; two workstations saving
// at once.

#include "lib/ganci.h"
#include "lib/officina/scheda_lavoro.h"

#include "lib/documenti/registrazione.h"
#include "lib/officina/file_officina.h"
#include "lib/registrazioni/schede_officina.h"
#include "support/ui_helpers.h"
#include "tests/platform/table/crash_files.h"

#include "../documenti/numeri_vivi.h"
#include "../documenti/ordini_fixture.h"
#include "lib/archivi/sessione.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

const QDate Data_scheda(2025, 3, 10);
const QDate Data_vecchia(2025, 3, 1);

// LAVORAZION at 20 with the labour code MANOD; VAT 22; the job-sheet causal;
// articles A1 (committed 10 by other sheets), A2; the labour code MANOD
// (a charge by quantity and price), the charge TRASF typed as an amount;
// two mechanics; sheet 7 of 01.03.2025 holding A1 x3 in state "A".
struct Dati_scheda
{
    Tabella tab_mag, tab_iva, causali, articoli, artvar, meccani, officina, offmov, offtempo;
    uint32_t causale = 0, a1 = 0, a2 = 0, rossi = 0, verdi = 0, sette = 0;

    Dati_scheda()
    {
        for (auto [t, nome] : {std::pair{&tab_mag, "TAB_MAG"},
                               {&tab_iva, "TAB_IVA"},
                               {&causali, "CAUSAMAG"},
                               {&articoli, "ARTICOLI"},
                               {&artvar, "ARTVAR"},
                               {&meccani, "MECCANI"},
                               {&officina, "OFFICINA"},
                               {&offmov, "OFFMOV"},
                               {&offtempo, "OFFTEMPO"}})
            apriTabella(*t, QString::fromLatin1(nome));
        aggiungi(tab_mag, {{"LAVORAZION", 20}, {"MANODOPERA", QStringLiteral("MANOD|")}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        causale = aggiungi(causali, {{"DESC", QStringLiteral("SCHEDA OFFICINA")}, {"TIPO", QStringLiteral("T")}});
        a1 = aggiungi(articoli, {{"CODICE", QStringLiteral("A1")},
                                 {"DESC", QStringLiteral("FILTRO OLIO")},
                                 {"ALIQUOTA", QStringLiteral("22")},
                                 {"IMPE_PROD", 13}});
        a2 = aggiungi(articoli, {{"CODICE", QStringLiteral("A2")},
                                 {"DESC", QStringLiteral("CANDELA")},
                                 {"ALIQUOTA", QStringLiteral("22")}});
        aggiungi(artvar, {{"CODICE", QStringLiteral("MANOD")},
                          {"DESC", QStringLiteral("MANODOPERA")},
                          {"ALIQUOTA", QStringLiteral("22")},
                          {"TIPOCODICE", 1},
                          {"TIPOINP", 0}});
        aggiungi(artvar, {{"CODICE", QStringLiteral("TRASF")},
                          {"DESC", QStringLiteral("TRASFERTA")},
                          {"ALIQUOTA", QStringLiteral("22")},
                          {"TIPOCODICE", 1},
                          {"TIPOINP", 1}});
        rossi = aggiungi(meccani, {{"NOMINATIVO", QStringLiteral("ROSSI MARCO")}});
        verdi = aggiungi(meccani, {{"NOMINATIVO", QStringLiteral("VERDI LUCA")}});
        sette = schedaMemorizzata(7, QStringLiteral("A"), 3);
    }

    // A stored sheet with A1 x qta (its commitment is in A1's IMPE_PROD).
    uint32_t schedaMemorizzata(int numero, const QString &stato, double qta)
    {
        const uint32_t r = aggiungi(officina, {{"NUMERO", numero},
                                               {"DATA", Data_vecchia},
                                               {"CODCAUSA", double(causale)},
                                               {"MMCC", 1},
                                               {"SSSS", 7},
                                               {"STATO", stato},
                                               {"PAGAMENTO", 1},
                                               {"DATACAR", Data_vecchia},
                                               {"ORACAR", QStringLiteral("08:30")},
                                               {"TELAIO", QStringLiteral("ZDM1234")},
                                               {"T_LAV", QStringLiteral("R")}});
        aggiungi(offmov, {{"NUMERO", numero},
                          {"DATA", Data_vecchia},
                          {"CODCAUSA", double(causale)},
                          {"TIPO", QStringLiteral("A")},
                          {"ARTICOLO", QStringLiteral("A1")},
                          {"IVA", QStringLiteral("22")},
                          {"QTA", qta},
                          {"PREZZO", 12},
                          {"IMPORTO", 12 * qta}});
        aggiungi(offtempo, {{"NUMERO", numero}, {"DATA", Data_vecchia}, {"MECCANICO", 1}, {"ORE", 1}});
        return r;
    }

    double valore(Tabella &t, uint32_t rec, const char *campo)
    {
        t.Refresh();
        t.Go(rec);
        return t.GetDouble(campo);
    }
    double impegno() { return valore(articoli, a1, "IMPE_PROD"); }
    int contatore() { return int(valore(tab_mag, 1, "LAVORAZION")); }
    // The live records of a table whose NUMERO is numero.
    std::vector<uint32_t> record(Tabella &t, int numero)
    {
        std::vector<uint32_t> r;
        t.Refresh();
        for (uint32_t i = 1; i <= t.RecCount(); ++i) {
            t.Go(i);
            if (!t.IsDeleted() && t.GetLong("NUMERO") == numero)
                r.push_back(i);
        }
        return r;
    }
};

struct Ambiente_scheda
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Dati_scheda e;
};

std::map<std::string, double> statoScheda(Dati_scheda &e)
{
    return vive({&e.officina, &e.offmov, &e.offtempo, &e.articoli, &e.tab_mag});
}

Riga_scheda riga(const char *tipo, const char *codice, double qta, double prezzo, double s1 = 0, double importo = 0)
{
    Riga_scheda r;
    r.tipo = QString::fromLatin1(tipo);
    r.articolo = QString::fromLatin1(codice);
    r.iva = QStringLiteral("22");
    r.qta = qta;
    r.prezzo = prezzo;
    r.sconto1 = s1;
    r.importo = importo;
    return r;
}

// A new sheet of customer 1/7 dated 10.03.2025, with every header check met.
void testata(Scheda_lavoro &s, uint32_t causale)
{
    s.Nuovo();
    Testata_scheda_lavoro &t = s.testata;
    t.data = Data_scheda;
    t.causale = int(causale);
    t.mmcc = 1;
    t.ssss = 7;
    t.pagamento = 1;
    t.datacar = Data_scheda;
    t.oracar = QStringLiteral("09:00");
    t.telaio = QStringLiteral("ZDM9999");
    t.t_lav = QStringLiteral("T");
    s.nome_cliente = QStringLiteral("CAFFÈ ROSSI");
}

int conta(const ui::ScriptedServices &s, const QString &testo)
{
    int n = 0;
    for (const QString &t : s.prompts.texts())
        n += t.contains(testo) ? 1 : 0;
    return n;
}

} // namespace

// A1 2 x 50,00 -10 % = 90,00 goods, quantity 2; MANOD 1,5 x 40,00 = 60,00
// charges (a priced charge code); ".1" 100,00 charges; ".3" nothing; A2
// under warranty 1 x 30,00: quantity only, its amount still shown; ".2"
// 2 x 10,00 = 20,00 goods, quantity 2. Totals: goods 110,00, charges 160,00,
// quantity 5. With a 10 % header discount the goods lines net 81,00 and
// 18,00 while the charges keep 160,00: taxable 259,00, VAT 22 % 56,98, total
// 315,98, labour 60,00.
TEST(SchedaLavoro, LineAmountsRunningTotalsAndTheStoredSheetTotals)
{
    Ambiente_scheda a;
    Dati_scheda &e = a.e;
    Scheda_lavoro s;
    ASSERT_TRUE(s.Apri());
    testata(s, e.causale);
    s.testata.sconto1 = 10;
    ASSERT_TRUE(s.Aggiungi_riga(riga("A", "A1", 2, 50, 10)));
    Riga_scheda lavoro = riga("V", "MANOD", 1.5, 40);
    lavoro.ore = 1.5;
    ASSERT_TRUE(s.Aggiungi_riga(lavoro));
    ASSERT_TRUE(s.Aggiungi_riga(riga("V", ".1", 0, 0, 0, 100)));
    ASSERT_TRUE(s.Aggiungi_riga(riga("V", ".3", 0, 0)));
    Riga_scheda garanzia = riga("A", "A2", 1, 30);
    garanzia.garanzia = QStringLiteral("S");
    ASSERT_TRUE(s.Aggiungi_riga(garanzia));
    ASSERT_TRUE(s.Aggiungi_riga(riga("V", ".2", 2, 10)));
    EXPECT_FALSE(s.Aggiungi_riga(riga("A", "NOPE", 1, 1)));
    EXPECT_DOUBLE_EQ(s.correnti.merce, 110);
    EXPECT_DOUBLE_EQ(s.correnti.spese, 160);
    EXPECT_DOUBLE_EQ(s.correnti.quantita, 5);
    Tabella &b = s.Buffer();
    b.Go(5);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 30);

    const Totale_scheda T = s.Totale_documento();
    EXPECT_DOUBLE_EQ(T.imponibile, 259);
    EXPECT_DOUBLE_EQ(T.iva, 56.98);
    EXPECT_DOUBLE_EQ(T.totale, 315.98);
    EXPECT_DOUBLE_EQ(T.manodopera, 60);

    // A line taken out and put back leaves the totals as they were.
    b.Go(1);
    s.Importo_dettaglio('-');
    EXPECT_DOUBLE_EQ(s.correnti.merce, 20);
    EXPECT_DOUBLE_EQ(s.correnti.quantita, 3);
    s.Importo_dettaglio('+');
    EXPECT_DOUBLE_EQ(s.correnti.merce, 110);
    // Marked as the grid marks it ('-', ELIMINATO 1, '+'): out of every
    // total; unmarked the same way: back in.
    for (const int marcata : {1, 0}) {
        b.Go(1);
        s.Importo_dettaglio('-');
        b.ReplaceDouble("ELIMINATO", marcata);
        b.Commit();
        s.Importo_dettaglio('+');
        EXPECT_DOUBLE_EQ(s.correnti.merce, marcata ? 20 : 110);
        EXPECT_DOUBLE_EQ(s.correnti.quantita, marcata ? 3 : 5);
    }

    // A1 has a picture, A2 none.
    QTemporaryDir immagini;
    ASSERT_TRUE(immagini.isValid());
    {
        QFile f(immagini.filePath(QStringLiteral("a1.jpg")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    const QString area_immagini = Sessione_corrente().Area_immagini;
    Sessione_corrente().Area_immagini = immagini.path();
    const bool salvata = s.Salva();
    Sessione_corrente().Area_immagini = area_immagini;
    ASSERT_TRUE(salvata);
    // The picture names in the rows the prints read.
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("IMMAGINE"), QStringLiteral("a1.jpg"));
    b.Go(5);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
    EXPECT_EQ(b.GetTrimString("IMMAGINE"), QString());
    const uint32_t r = s.Record_salvato();
    EXPECT_DOUBLE_EQ(e.valore(e.officina, r, "TIMP"), 259);
    EXPECT_DOUBLE_EQ(e.valore(e.officina, r, "TMD"), 60);
    EXPECT_DOUBLE_EQ(e.valore(e.officina, r, "TOREMD"), 1.5);
    EXPECT_DOUBLE_EQ(e.valore(e.officina, r, "TORELAV"), 1.5);
    EXPECT_DOUBLE_EQ(e.valore(e.officina, r, "NUMERO"), 21);
    const auto righe = e.record(e.offmov, 21);
    ASSERT_EQ(righe.size(), 6u);
    e.offmov.Go(righe[0]);
    EXPECT_EQ(e.offmov.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(e.offmov.GetDouble("IMPORTO"), 90);
    EXPECT_EQ(e.offmov.GetInteger("CODCAUSA"), int(e.causale));
    e.offmov.Go(righe[1]);
    EXPECT_DOUBLE_EQ(e.offmov.GetDouble("ORE"), 1.5);
    // Only A1 commits: the warranty line A2 is an article line too.
    EXPECT_DOUBLE_EQ(e.impegno(), 15);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "IMPE_PROD"), 1);
}

// A priced line of article X (quantity 2) for customer 1/7 on the sheet's
// causal: the customer's conditions, the group with the causal's
// SCONTIGRUP, the discount class, the list; a sheet pays no commission.
TEST(SchedaLavoro, LinesArePricedByTheCustomersConditionsGroupClassAndList)
{
    struct Caso
    {
        const char *nome;
        Valori articolo;
        std::function<void(Tabella &condvend, Tabella &condgru, Tabella &tab_cls, Tabella &listini)> prepara;
        const char *scontigrup;
        int listino;
        double prezzo, s1, s2, sl, importo;
    };
    const Caso casi[] = {
        // The condition's price and discounts: 2 x 15 -10 % = 27,00.
        {"condition with price",
         {{"PREZZO_1", 20}, {"SCONTOL_1", 3}},
         [](Tabella &cv, Tabella &, Tabella &, Tabella &) {
             aggiungi(cv, {{"MMCC", 1},
                           {"SSSS", 7},
                           {"ARTICOLO", QStringLiteral("X")},
                           {"PREZZO", 15},
                           {"SCONTO1", 10},
                           {"PROVVI", 7}});
         },
         "S",
         1,
         15,
         10,
         0,
         0,
         27},
        // Condition price 0: the group's price 18 with the condition's
        // discounts 10 + 5: 36 -10 % = 32,40 -5 % = 30,78.
        {"condition without price, group price",
         {{"PREZZO_1", 20}, {"GRUPPO", QStringLiteral("G1")}},
         [](Tabella &cv, Tabella &cg, Tabella &, Tabella &) {
             aggiungi(cv,
                      {{"MMCC", 1}, {"SSSS", 7}, {"ARTICOLO", QStringLiteral("X")}, {"SCONTO1", 10}, {"SCONTO2", 5}});
             aggiungi(cg,
                      {{"MMCC", 1}, {"SSSS", 7}, {"GRUPPO", QStringLiteral("G1")}, {"PREZZO", 18}, {"SCONTO1", 30}});
         },
         "S",
         1,
         18,
         10,
         5,
         0,
         30.78},
        // Condition price 0 and no group: the list price, no list discount: 40 -10 % = 36,00.
        {"condition without price, list price",
         {{"PREZZO_1", 20}, {"SCONTOL_1", 3}},
         [](Tabella &cv, Tabella &, Tabella &, Tabella &) {
             aggiungi(cv, {{"MMCC", 1}, {"SSSS", 7}, {"ARTICOLO", QStringLiteral("X")}, {"SCONTO1", 10}});
         },
         "S",
         1,
         20,
         10,
         0,
         0,
         36},
        // Group mode "S": the group's discount on the list price: 60 -15 % = 51,00.
        {"group condition S",
         {{"PREZZO_1", 30}, {"GRUPPO", QStringLiteral("G1")}, {"SCONTO_1", 5}, {"SCONTOL_1", 3}},
         [](Tabella &, Tabella &cg, Tabella &, Tabella &) {
             aggiungi(cg, {{"MMCC", 1}, {"SSSS", 7}, {"GRUPPO", QStringLiteral("G1")}, {"SCONTO1", 15}});
         },
         "S",
         1,
         30,
         15,
         0,
         0,
         51},
        // Group mode "L" on list 1 (up to 7): the group's discount: 60 -12 % = 52,80.
        {"group condition L on list 1",
         {{"PREZZO_1", 30}, {"GRUPPO", QStringLiteral("G1")}, {"SCONTO_1", 5}},
         [](Tabella &, Tabella &cg, Tabella &, Tabella &) {
             aggiungi(cg, {{"MMCC", 1}, {"SSSS", 7}, {"GRUPPO", QStringLiteral("G1")}, {"SCONTO1", 12}});
         },
         "L",
         1,
         30,
         12,
         0,
         0,
         52.8},
        // Mode "L" on list 12: the group's discount does not apply, the
        // article's does; a group was found, so no list discount: 88 -5 % = 83,60.
        {"group condition L beyond list 7",
         {{"GRUPPO", QStringLiteral("G1")}, {"SCONTO_1", 5}},
         [](Tabella &, Tabella &cg, Tabella &, Tabella &l) {
             aggiungi(cg, {{"MMCC", 1}, {"SSSS", 7}, {"GRUPPO", QStringLiteral("G1")}, {"SCONTO1", 12}});
             aggiungi(l, {{"CODICE", QStringLiteral("X")}, {"PREZZO_12", 44}, {"SCONTOL_12", 2}});
         },
         "L",
         12,
         44,
         5,
         0,
         0,
         83.6},
        // A class on list 4 without a list-4 price: list 1's 50 with the
        // class's 20 + 10 + 5: 100 -> 80 -> 72 -> 68,40.
        {"class, price from list 1",
         {{"PREZZO_1", 50}, {"CLASCONTI", QStringLiteral("C1")}},
         [](Tabella &, Tabella &, Tabella &cls, Tabella &) {
             aggiungi(cls, {{"CODICE", QStringLiteral("C1")}, {"SCL_04_1", 20}, {"SCL_04_2", 10}, {"SCL_04_3", 5}});
         },
         "S",
         4,
         50,
         20,
         10,
         5,
         68.4},
        // Nothing found: the list price with the list discount: 25 -4 % = 24,00.
        {"list discount", {{"PREZZO_1", 12.5}, {"SCONTOL_1", 4}}, {}, "S", 1, 12.5, 0, 0, 4, 24},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Ambiente_scheda a;
        Dati_scheda &e = a.e;
        Tabella clienti, condvend, condgru, tab_cls, listini;
        for (auto [t, nome] : {std::pair{&clienti, "CLIENTI"},
                               {&condvend, "CONDVEND"},
                               {&condgru, "CONDGRU"},
                               {&tab_cls, "TAB_CLS"},
                               {&listini, "LISTINI"}})
            apriTabella(*t, QString::fromLatin1(nome));
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("CAFFÈ ROSSI")}});
        Valori base = {
            {"CODICE", QStringLiteral("X")}, {"DESC", QStringLiteral("RICAMBIO")}, {"ALIQUOTA", QStringLiteral("22")}};
        const uint32_t x = aggiungi(e.articoli, base);
        modifica(e.articoli, x, c.articolo);
        modifica(e.causali, e.causale, {{"SCONTIGRUP", QString::fromLatin1(c.scontigrup)}});
        if (c.prepara)
            c.prepara(condvend, condgru, tab_cls, listini);

        Scheda_lavoro s;
        ASSERT_TRUE(s.Apri());
        testata(s, e.causale);
        s.testata.listino = c.listino;
        Riga_scheda r = riga("A", "X", 2, 0);
        r.prezza = true;
        ASSERT_TRUE(s.Aggiungi_riga(r));
        Tabella &b = s.Buffer();
        b.Go(1);
        EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), c.prezzo);
        EXPECT_DOUBLE_EQ(b.GetDouble("SCONTO1"), c.s1);
        EXPECT_DOUBLE_EQ(b.GetDouble("SCONTO2"), c.s2);
        EXPECT_DOUBLE_EQ(b.GetDouble("SCONTOLIST"), c.sl);
        EXPECT_DOUBLE_EQ(b.GetDouble("PROVV"), 0);
        EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 2);
        EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), c.importo);
        EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("RICAMBIO"));
        EXPECT_DOUBLE_EQ(s.correnti.merce, c.importo);
        EXPECT_DOUBLE_EQ(s.correnti.quantita, 2);
        // Saved as priced.
        ASSERT_TRUE(s.Salva());
        const auto righe = e.record(e.offmov, 21);
        ASSERT_EQ(righe.size(), 1u);
        EXPECT_DOUBLE_EQ(e.valore(e.offmov, righe[0], "PREZZO"), c.prezzo);
        EXPECT_DOUBLE_EQ(e.valore(e.offmov, righe[0], "IMPORTO"), c.importo);
    }
}

// An amount typed on a line: kept exactly, through a discount that gives it
// or else a derived price; an unpriced line derives its price through its
// discounts (the line discounts are N 5.2: a full discount cannot be stored,
// its refusal is the invoice's test of the same routine).
TEST(SchedaLavoro, TypedAmountIsKeptAndAFullDiscountIsRefused)
{
    Ambiente_scheda a;
    Scheda_lavoro s;
    ASSERT_TRUE(s.Apri());
    struct Caso
    {
        double qta, prezzo, sconto1, digitato;
        bool accettato;
        double importo, prezzo_dopo, sconto1_dopo;
    };
    const Caso casi[] = {
        {3, 100, 0, 200, true, 200, 66.6667, 0}, // 33,33 % would give 200,01
        {1, 100, 0, 80, true, 80, 100, 20},      {1, 100, 0, 120, true, 120, 120, 0},
        {1, 0, 50, 50, true, 50, 100, 50},       {2, 10, 0, 0, true, 0, 0, 0}, // a zero amount through a zero price
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.digitato);
        s.Nuovo();
        ASSERT_TRUE(s.Aggiungi_riga(riga("A", "A1", c.qta, c.prezzo, c.sconto1)));
        Tabella &b = s.Buffer();
        b.Go(1);
        const double prima = s.correnti.merce;
        EXPECT_EQ(s.Importo_digitato(c.digitato), c.accettato);
        b.Go(1);
        EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), c.accettato ? c.importo : prima);
        EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), c.prezzo_dopo);
        EXPECT_DOUBLE_EQ(b.GetDouble("SCONTO1"), c.sconto1_dopo);
        EXPECT_DOUBLE_EQ(s.correnti.merce, c.accettato ? c.importo : prima);
    }
}

// 1 h 40 + 0 h 30 = 2 h 10; a row marked deleted leaves the total and the
// table; the stored times are read back, a removed one deleted.
TEST(SchedaLavoro, LabourTimesTotalAndStoredRows)
{
    Ambiente_scheda a;
    Dati_scheda &e = a.e;
    Scheda_lavoro s;
    ASSERT_TRUE(s.Apri());
    testata(s, e.causale);
    ASSERT_TRUE(s.Aggiungi_riga(riga("A", "A2", 1, 8)));
    ASSERT_TRUE(s.Aggiungi_tempo({.meccanico = int(e.rossi), .data = Data_scheda, .ore = 1, .minuti = 40}));
    ASSERT_TRUE(s.Aggiungi_tempo({.meccanico = int(e.verdi), .data = Data_scheda.addDays(1), .minuti = 30}));
    EXPECT_FALSE(s.Aggiungi_tempo({.meccanico = 9, .data = Data_scheda, .ore = 1}));
    EXPECT_EQ(s.manodopera.ore, 2);
    EXPECT_EQ(s.manodopera.minuti, 10);
    ASSERT_TRUE(s.Salva());
    EXPECT_DOUBLE_EQ(e.valore(e.officina, s.Record_salvato(), "TOREMAN"), 2);
    EXPECT_DOUBLE_EQ(e.valore(e.officina, s.Record_salvato(), "TMINMAN"), 10);
    ASSERT_EQ(e.record(e.offtempo, 21).size(), 2u);

    ASSERT_TRUE(s.Carica(21));
    EXPECT_EQ(s.manodopera.ore, 2);
    EXPECT_EQ(s.manodopera.minuti, 10);
    Tabella &t = s.Tempi();
    t.Go(2);
    EXPECT_EQ(t.GetTrimString("NOMINATIVO"), QStringLiteral("VERDI LUCA"));
    s.OreMin_dettaglio('-');
    t.ReplaceDouble("ELIMINATO", 1);
    t.Commit();
    EXPECT_EQ(s.manodopera.ore, 1);
    EXPECT_EQ(s.manodopera.minuti, 40);
    ASSERT_TRUE(s.Salva());
    const auto tempi = e.record(e.offtempo, 21);
    ASSERT_EQ(tempi.size(), 1u);
    EXPECT_DOUBLE_EQ(e.valore(e.offtempo, tempi[0], "MINUTI"), 40);
    EXPECT_DOUBLE_EQ(e.valore(e.officina, s.Record_salvato(), "TMINMAN"), 40);

    // Checks of the rows: a date before the sheet's, a row without time.
    testata(s, e.causale);
    ASSERT_TRUE(s.Aggiungi_riga(riga("A", "A2", 1, 8)));
    ASSERT_TRUE(s.Aggiungi_tempo({.meccanico = int(e.rossi), .data = Data_scheda.addDays(-1), .ore = 1}));
    const auto prima = statoScheda(e);
    EXPECT_FALSE(s.Salva());
    EXPECT_EQ(conta(a.servizi, QStringLiteral("ATTENZIONE ! Data manodopera minore della data Scheda, alla Riga N° 1")),
              1);
    EXPECT_EQ(s.campo_errore, QStringLiteral("DBG_ORE"));
    EXPECT_EQ(statoScheda(e), prima);
}

// The commitment of a stored sheet (A1 x3, 10 committed elsewhere) changed to
// A1 x5 and saved ticked "S" or not, from every stored state: released by
// the state stored, taken by the state saved; blank and unknown count as
// open, so their quantities are never added twice.
TEST(SchedaLavoro, CommitmentFollowsTheStoredAndTheSavedState)
{
    struct Caso
    {
        const char *memorizzato, *salvato;
        double prima, dopo;
    };
    const Caso casi[] = {
        {"A", "A", 13, 15}, {"A", "S", 13, 10}, {"S", "A", 10, 15}, {"S", "S", 10, 10},
        {"", "A", 13, 15},  {"", "S", 13, 10},  {"Z", "A", 13, 15}, {"Z", "S", 13, 10},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.memorizzato) + " -> " + c.salvato);
        Ambiente_scheda a;
        Dati_scheda &e = a.e;
        const uint32_t r = e.schedaMemorizzata(8, QString::fromLatin1(c.memorizzato), 3);
        modifica(e.articoli, e.a1, {{"IMPE_PROD", c.prima + 3}}); // sheet 7 holds 3 too
        Scheda_lavoro s;
        ASSERT_TRUE(s.Apri());
        ASSERT_TRUE(s.Carica_record(r));
        EXPECT_EQ(s.testata.stato,
                  QString::fromLatin1(c.memorizzato) == u"S" ? QStringLiteral("S") : QStringLiteral("A"));
        Tabella &b = s.Buffer();
        b.Go(1);
        s.Importo_dettaglio('-');
        b.ReplaceDouble("QTA", 5);
        b.Commit();
        s.Importo_dettaglio('+');
        s.testata.stato = QString::fromLatin1(c.salvato);
        ASSERT_TRUE(s.Salva());
        EXPECT_DOUBLE_EQ(e.impegno(), c.dopo + 3);
        e.officina.Refresh();
        e.officina.Go(r);
        EXPECT_EQ(e.officina.GetTrimString("STATO"), QString::fromLatin1(c.salvato));
    }
}

// A line marked deleted, a line replaced, the deletion of a sheet and the
// administrator's state change; an invoiced sheet keeps lines and
// commitment and saves only SIGLA, mechanic and times.
TEST(SchedaLavoro, RemovedLinesDeletionStateChangeAndInvoicedSheet)
{
    Ambiente_scheda a;
    Dati_scheda &e = a.e;
    Scheda_lavoro s;
    ASSERT_TRUE(s.Apri());
    ASSERT_TRUE(s.Carica(7));
    Tabella &b = s.Buffer();
    b.Go(1);
    s.Importo_dettaglio('-');
    b.ReplaceDouble("ELIMINATO", 1);
    b.Commit();
    ASSERT_TRUE(s.Aggiungi_riga(riga("A", "A2", 4, 6)));
    ASSERT_TRUE(s.Salva());
    EXPECT_DOUBLE_EQ(e.impegno(), 10);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "IMPE_PROD"), 4);
    auto righe = e.record(e.offmov, 7);
    ASSERT_EQ(righe.size(), 1u);
    e.offmov.Go(righe[0]);
    EXPECT_EQ(e.offmov.GetTrimString("ARTICOLO"), QStringLiteral("A2"));

    // Closed by the administrator: released; opened again: committed.
    ASSERT_TRUE(s.Carica(7));
    ASSERT_TRUE(s.Cambia_stato(QStringLiteral("S")));
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "IMPE_PROD"), 0);
    EXPECT_EQ(s.testata.stato, QStringLiteral("S"));
    ASSERT_TRUE(s.Cambia_stato(QStringLiteral("A")));
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "IMPE_PROD"), 4);

    // Invoiced: read-only but for SIGLA, mechanic and times; no deletion.
    ASSERT_TRUE(s.Cambia_stato(QStringLiteral("F")));
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "IMPE_PROD"), 0);
    ASSERT_TRUE(s.Fatturata());
    EXPECT_TRUE(s.Testo_stato().startsWith(QStringLiteral(" NON MODIFICABILE - Scheda n° 7 del 01.03.2025")));
    s.testata.sigla = QStringLiteral("XY");
    s.testata.marca = QStringLiteral("CAMBIATA");
    s.testata.meccanico = int(e.verdi);
    b.Go(1);
    b.ReplaceDouble("QTA", 99);
    b.Commit();
    ASSERT_TRUE(s.Aggiungi_tempo({.meccanico = int(e.verdi), .data = Data_vecchia.addDays(2), .minuti = 20}));
    ASSERT_TRUE(s.Salva());
    e.officina.Refresh();
    e.officina.Go(e.sette);
    EXPECT_EQ(e.officina.GetTrimString("SIGLA"), QStringLiteral("XY"));
    EXPECT_EQ(e.officina.GetTrimString("MARCA"), QString());
    EXPECT_EQ(e.officina.GetInteger("MECCANICO"), int(e.verdi));
    EXPECT_EQ(e.officina.GetInteger("TOREMAN"), 1);
    EXPECT_EQ(e.officina.GetInteger("TMINMAN"), 20);
    EXPECT_EQ(e.record(e.offtempo, 7).size(), 2u);
    righe = e.record(e.offmov, 7);
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_DOUBLE_EQ(e.valore(e.offmov, righe[0], "QTA"), 4);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "IMPE_PROD"), 0);
    ASSERT_TRUE(s.Carica(7));
    EXPECT_FALSE(s.Elimina());
    EXPECT_EQ(conta(a.servizi, QStringLiteral("ATTENZIONE ! Scheda già contabilizzata. Impossibile effettuare "
                                              "modifiche")),
              1);

    // Deleting an open sheet releases its parts and removes lines and times.
    ASSERT_TRUE(s.Cambia_stato(QStringLiteral("A")));
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "IMPE_PROD"), 4);
    ASSERT_TRUE(s.Elimina());
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "IMPE_PROD"), 0);
    EXPECT_DOUBLE_EQ(e.impegno(), 10);
    EXPECT_TRUE(e.record(e.offmov, 7).empty());
    EXPECT_TRUE(e.record(e.offtempo, 7).empty());
    EXPECT_TRUE(e.record(e.officina, 7).empty());
    EXPECT_FALSE(s.Carica(7));
}

// The automatic number is LAVORAZION + 1 and refused when taken; a typed
// number must be free on every date and not above the counter.
TEST(SchedaLavoro, Numbering)
{
    Ambiente_scheda a;
    Dati_scheda &e = a.e;
    Scheda_lavoro s;
    ASSERT_TRUE(s.Apri());
    EXPECT_EQ(s.Testo_stato(), QStringLiteral(" Inserimento. N° Scheda disponibile : 21"));
    struct Caso
    {
        int digitato;
        const char *rifiuto; // null: accepted
        int numero, contatore;
    };
    const Caso casi[] = {
        {0, nullptr, 21, 21},
        {5, nullptr, 5, 21},
        {7, "ATTENZIONE ! Scheda già presente in archivio", 0, 21}, // 7 exists on another date
        {30, "ATTENZIONE ! N° Scheda maggiore di quello esistente in tabella", 0, 21},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.digitato);
        testata(s, e.causale);
        s.testata.numero = c.digitato;
        ASSERT_TRUE(s.Aggiungi_riga(riga("A", "A2", 1, 8)));
        const auto prima = statoScheda(e);
        const int messaggi = c.rifiuto ? conta(a.servizi, QString::fromUtf8(c.rifiuto)) : 0;
        EXPECT_EQ(s.Salva(), c.rifiuto == nullptr);
        EXPECT_EQ(e.contatore(), c.contatore);
        if (c.rifiuto) {
            EXPECT_EQ(conta(a.servizi, QString::fromUtf8(c.rifiuto)), messaggi + 1);
            EXPECT_EQ(statoScheda(e), prima);
        } else {
            EXPECT_EQ(e.valore(e.officina, s.Record_salvato(), "NUMERO"), c.numero);
        }
    }
    // The counter behind a stored sheet: refused, nothing written.
    e.schedaMemorizzata(22, QStringLiteral("A"), 1);
    testata(s, e.causale);
    ASSERT_TRUE(s.Aggiungi_riga(riga("A", "A2", 1, 8)));
    const auto prima = statoScheda(e);
    EXPECT_FALSE(s.Salva());
    EXPECT_EQ(conta(a.servizi, QStringLiteral("Il Numero Scheda assegnato in automatico è già presente in archivio")),
              1);
    EXPECT_EQ(statoScheda(e), prima);
}

// The line of OFFICINA.TXT byte by byte: number, date, account, the name in
// Windows-1252 padded to 30, "1", eight blanks, CR LF; a new sheet appends
// one, an edited sheet only when switched on; nothing is ever rewritten.
TEST(SchedaLavoro, OfficinaTxtLineAppendedForNewSheets)
{
    Ambiente_scheda a;
    Dati_scheda &e = a.e;
    const QString cartella = QDir(Sessione_corrente().Area_1).filePath(QStringLiteral("presenze"));
    ASSERT_TRUE(QDir().mkpath(cartella));
    const QString file = QDir(cartella).filePath(QStringLiteral("OFFICINA.TXT"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("riga esistente\r\n");
    }
    Scheda_lavoro s;
    ASSERT_TRUE(s.Apri());
    s.cartella_file = cartella;
    testata(s, e.causale);
    s.cartella_file = cartella;
    ASSERT_TRUE(s.Aggiungi_riga(riga("A", "A2", 1, 8)));
    ASSERT_TRUE(s.Salva());
    QByteArray atteso("riga esistente\r\n");
    atteso += QByteArray("000021"
                         "20250310"
                         "0001"
                         "0007"
                         "CAFF\xC8 ROSSI") +
              QByteArray(19, ' ') + QByteArray("1        \r\n");
    auto contenuto = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_EQ(contenuto(), atteso);
    EXPECT_EQ(Riga_file_officina(
                  {.numero = 21, .data = Data_scheda, .mmcc = 1, .ssss = 7, .cliente = QStringLiteral("CAFFÈ ROSSI")})
                  .size(),
              63u);

    ASSERT_TRUE(s.Carica(21));
    s.cartella_file = cartella;
    ASSERT_TRUE(s.Salva());
    EXPECT_EQ(contenuto(), atteso);
    ASSERT_TRUE(s.Carica(21));
    s.cartella_file = cartella;
    s.riga_file = true;
    ASSERT_TRUE(s.Salva());
    EXPECT_EQ(contenuto().size(), atteso.size() + 63);
}

// A sheet loaded on one workstation is held: a second workstation loads it
// read-only, may neither save nor delete it, and changes nothing.
TEST(SchedaLavoro, ASheetHeldElsewhereLoadsReadOnly)
{
    Ambiente_scheda a;
    Dati_scheda &e = a.e;
    int pronto[2], via[2];
    ASSERT_EQ(::pipe(pronto), 0);
    ASSERT_EQ(::pipe(via), 0);
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        a.area.Postazione(1);
        Scheda_lavoro s;
        char c = 'x';
        if (!s.Apri() || !s.Carica(7) || s.Sola_lettura())
            ::_exit(3);
        if (::write(pronto[1], &c, 1) != 1 || ::read(via[0], &c, 1) != 1)
            ::_exit(4);
        ::_exit(0);
    }
    ::close(pronto[1]);
    ::close(via[0]);
    char c = 0;
    ASSERT_EQ(::read(pronto[0], &c, 1), 1);
    const auto prima = statoScheda(e);
    {
        Scheda_lavoro s;
        ASSERT_TRUE(s.Apri());
        ASSERT_TRUE(s.Carica(7));
        EXPECT_TRUE(s.Sola_lettura());
        EXPECT_EQ(s.Testo_stato(), QStringLiteral(" NON MODIFICABILE - Scheda n° 7 del 01.03.2025"));
        s.testata.sigla = QStringLiteral("B");
        EXPECT_FALSE(s.Salva());
        EXPECT_FALSE(s.Elimina());
        EXPECT_EQ(statoScheda(e), prima);
    }
    ASSERT_EQ(::write(via[1], &c, 1), 1);
    int st = 0;
    ::waitpid(figlio, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    // Released by the first: the second may load and change it now.
    Scheda_lavoro s;
    ASSERT_TRUE(s.Apri());
    ASSERT_TRUE(s.Carica(7));
    EXPECT_FALSE(s.Sola_lettura());
    EXPECT_EQ(s.Testo_stato(), QStringLiteral(" Modifica Scheda n° 7 del 01.03.2025"));
    ::close(pronto[0]);
    ::close(via[1]);
}

TEST(SchedaLavoro, SaveChangeAndDeletionKilledAtEveryWriteAreUndoneAtTheNextStart)
{
    Ambiente_scheda a;
    Dati_scheda &e = a.e;
    enum Operazione { Nuovo, Modifica, Elimina };
    for (Operazione op : {Nuovo, Modifica, Elimina}) {
        SCOPED_TRACE(op == Nuovo ? "new" : op == Modifica ? "change" : "delete");
        bool completa = false;
        int uccisioni = 0;
        for (long k = 1; k < 5000 && !completa; ++k) {
            const auto prima = statoScheda(e);
            const pid_t figlio = ::fork();
            if (figlio == 0) {
                Scheda_lavoro s;
                if (!s.Apri())
                    ::_exit(3);
                if (op == Nuovo) {
                    testata(s, e.causale);
                    if (!s.Aggiungi_riga(riga("A", "A1", 2, 12)) || !s.Aggiungi_riga(riga("A", "A2", 1, 8)) ||
                        !s.Aggiungi_tempo({.meccanico = 1, .data = Data_scheda, .ore = 2}))
                        ::_exit(4);
                } else if (!s.Carica(7)) {
                    ::_exit(4);
                }
                if (op == Modifica) {
                    Tabella &b = s.Buffer();
                    b.Go(1);
                    s.Importo_dettaglio('-');
                    b.ReplaceDouble("QTA", 1);
                    b.Commit();
                    s.Importo_dettaglio('+');
                    Tabella &t = s.Tempi();
                    t.Go(1);
                    t.ReplaceDouble("ELIMINATO", 1);
                    t.Commit();
                    if (!s.Aggiungi_riga(riga("A", "A2", 2, 8)) ||
                        !s.Aggiungi_tempo({.meccanico = 2, .data = Data_scheda, .minuti = 15}))
                        ::_exit(4);
                }
                crashsim::killAtWrite(k);
                const bool ok = op == Elimina ? s.Elimina() : s.Salva();
                crashsim::killAtWrite(-1);
                ::_exit(ok ? 0 : 5);
            }
            int st = 0;
            ::waitpid(figlio, &st, 0);
            if (WIFEXITED(st)) {
                ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
                completa = true;
                break;
            }
            ASSERT_TRUE(WIFSIGNALED(st));
            ++uccisioni;
            Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
            EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
            const auto dopo = statoScheda(e);
            for (auto &[chiave, v] : prima) {
                auto it = dopo.find(chiave);
                if (it == dopo.end())
                    ADD_FAILURE() << chiave << " gone after a kill at write " << k;
                else if (it->second != v)
                    ADD_FAILURE() << chiave << " " << v << " -> " << it->second << " after a kill at write " << k;
            }
            for (auto &[chiave, v] : dopo)
                if (!prima.count(chiave))
                    ADD_FAILURE() << chiave << " appeared after a kill at write " << k;
            if (HasFailure())
                return;
        }
        EXPECT_TRUE(completa);
        EXPECT_GT(uccisioni, 10);
        // In turn: sheet 21 with A1 x2, A2 x1 (A1 13 -> 15); sheet 7 from
        // A1 x3 to A1 x1 and A2 x2 (15 -> 13); sheet 7 deleted (13 -> 12).
        EXPECT_EQ(e.contatore(), 21);
        EXPECT_DOUBLE_EQ(e.impegno(), op == Nuovo ? 15 : op == Modifica ? 13 : 12);
        EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "IMPE_PROD"), op == Nuovo ? 1 : op == Modifica ? 3 : 1);
        EXPECT_EQ(e.record(e.offtempo, 7).size(), op == Nuovo ? 1u : op == Modifica ? 1u : 0u);
    }
}

// Two workstations saving new sheets at once, automatic numbers and one
// typed number each: distinct numbers, the counter at the highest, every
// commitment counted, one OFFICINA.TXT line per sheet.
TEST(SchedaLavoro, TwoWorkstationsSavingAtOnceNeverShareANumber)
{
    Ambiente_scheda a;
    Dati_scheda &e = a.e;
    const QString cartella = QDir(Sessione_corrente().Area_1).filePath(QStringLiteral("presenze"));
    ASSERT_TRUE(QDir().mkpath(cartella));
    constexpr int per_stazione = 8;
    pid_t figli[2];
    for (int n = 0; n < 2; ++n) {
        figli[n] = ::fork();
        if (figli[n] == 0) {
            a.area.Postazione(n);
            Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_ordini>(); };
            Scheda_lavoro s;
            if (!s.Apri())
                ::_exit(3);
            int salvati = 0;
            for (int i = 0; i < per_stazione + 1; ++i) {
                testata(s, e.causale);
                s.cartella_file = cartella;
                // The last save of each types the same free number 5.
                s.testata.numero = i == per_stazione ? 5 : 0;
                if (!s.Aggiungi_riga(riga("A", "A1", 1, 12)))
                    ::_exit(5);
                if (s.Salva())
                    ++salvati;
                else if (i < per_stazione)
                    ::_exit(6);
            }
            ::_exit(salvati == per_stazione || salvati == per_stazione + 1 ? 10 + salvati - per_stazione : 7);
        }
    }
    int digitati = 0;
    for (pid_t f : figli) {
        int st = 0;
        ::waitpid(f, &st, 0);
        ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) >= 10) << st;
        digitati += WEXITSTATUS(st) - 10;
    }
    EXPECT_EQ(digitati, 1);
    std::set<int> numeri;
    int nuovi = 0;
    e.officina.Refresh();
    for (uint32_t r = e.sette + 1; r <= e.officina.RecCount(); ++r) {
        e.officina.Go(r);
        ASSERT_FALSE(e.officina.IsDeleted());
        numeri.insert(e.officina.GetLong("NUMERO"));
        ++nuovi;
    }
    EXPECT_EQ(nuovi, 2 * per_stazione + 1);
    EXPECT_EQ(int(numeri.size()), nuovi);
    EXPECT_TRUE(numeri.count(5));
    EXPECT_EQ(e.contatore(), 20 + 2 * per_stazione);
    EXPECT_DOUBLE_EQ(e.impegno(), 13 + 2 * per_stazione + 1);
    QFile f(QDir(cartella).filePath(QStringLiteral("OFFICINA.TXT")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray testo = f.readAll();
    ASSERT_EQ(testo.size(), 63 * nuovi);
    std::set<int> nel_file;
    for (int i = 0; i < nuovi; ++i) {
        const QByteArray r = testo.mid(63 * i, 63);
        EXPECT_TRUE(r.endsWith("1        \r\n")) << r.constData();
        nel_file.insert(r.left(6).toInt());
    }
    EXPECT_EQ(nel_file, numeri);
}

// An invoice taking the sheet and giving it back: the commitment moves only
// where the state stored commits (blank counts as open), so a closed sheet
// is never released below zero and an open one never committed twice.
TEST(SchedaLavoro, InvoiceTakesAndGivesBackByTheStoredState)
{
    struct Caso
    {
        const char *stato;
        double prima, presa, resa;
    };
    const Caso casi[] = {{"A", 13, 10, 13}, {"", 13, 10, 13}, {"S", 10, 10, 13}, {"F", 10, 10, 13}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.stato);
        Ambiente_scheda a;
        Dati_scheda &e = a.e;
        modifica(e.officina, e.sette, {{"STATO", QString::fromLatin1(c.stato)}});
        modifica(e.articoli, e.a1, {{"IMPE_PROD", c.prima}});
        const Scheda_officina s{e.officina, e.offmov, e.articoli, false, e.sette};
        {
            Registrazione reg;
            ASSERT_TRUE(reg.Inizia(QStringLiteral("Fattura"), Sessione_corrente().Area_1));
            ASSERT_TRUE(Prendi_scheda_officina(reg, s, {.numero = 4, .data = Data_scheda}));
            ASSERT_TRUE(reg.Termina());
        }
        EXPECT_DOUBLE_EQ(e.impegno(), c.presa);
        e.officina.Refresh();
        e.officina.Go(e.sette);
        EXPECT_EQ(e.officina.GetTrimString("STATO"), QStringLiteral("F"));
        EXPECT_EQ(e.officina.GetLong("NUMDOC"), 4);
        {
            Registrazione reg;
            ASSERT_TRUE(reg.Inizia(QStringLiteral("Fattura"), Sessione_corrente().Area_1));
            ASSERT_TRUE(Rendi_scheda_officina(reg, s));
            ASSERT_TRUE(reg.Termina());
        }
        EXPECT_DOUBLE_EQ(e.impegno(), c.resa);
    }
}

// A buffer row naming a stored line that is not the sheet's own (another
// sheet's line): that line is left alone and the row is appended.
TEST(SchedaLavoro, ALineIsRewrittenOnlyWhereItIsStillTheSheetsOwn)
{
    Ambiente_scheda a;
    Dati_scheda &e = a.e;
    e.schedaMemorizzata(8, QStringLiteral("A"), 2);
    const uint32_t altra = e.record(e.offmov, 8).front();
    Scheda_lavoro s;
    ASSERT_TRUE(s.Apri());
    ASSERT_TRUE(s.Carica(7));
    Tabella &b = s.Buffer();
    b.Go(1);
    b.ReplaceDouble("PUNTA", altra);
    b.Commit();
    ASSERT_TRUE(s.Salva());
    EXPECT_DOUBLE_EQ(e.valore(e.offmov, altra, "NUMERO"), 8);
    EXPECT_DOUBLE_EQ(e.valore(e.offmov, altra, "QTA"), 2);
    const auto righe = e.record(e.offmov, 7);
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_NE(righe[0], altra);
    EXPECT_DOUBLE_EQ(e.valore(e.offmov, righe[0], "QTA"), 3);
    EXPECT_DOUBLE_EQ(e.impegno(), 13); // sheet 7 released and taken again, sheet 8 untouched
}

// The save asks before a split-payment customer's sheet with ordinary VAT
// (No refuses, Yes saves); with the price option 1 a line without price
// needs the administrator's password (refused here: nothing saved).
TEST(SchedaLavoro, SplitPaymentQuestionAndPriceOption)
{
    Ambiente_scheda a;
    Dati_scheda &e = a.e;
    Tabella clienti;
    apriTabella(clienti, QStringLiteral("CLIENTI"));
    aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("COMUNE DI ROSSI")}, {"SPLITPAY", 1}});
    clienti.Unlock(0);
    Scheda_lavoro s;
    ASSERT_TRUE(s.Apri());
    testata(s, e.causale);
    ASSERT_TRUE(s.Aggiungi_riga(riga("A", "A1", 1, 10)));
    a.servizi.prompts.answers.push_back(ui::IDNO);
    EXPECT_FALSE(s.Salva());
    EXPECT_EQ(conta(a.servizi, QStringLiteral("Il Cliente è impostato come soggetto con IVA Split Payment.")), 1);
    EXPECT_TRUE(e.record(e.officina, 21).empty());
    a.servizi.prompts.answers.push_back(ui::IDYES);
    EXPECT_TRUE(s.Salva());
    EXPECT_EQ(e.record(e.officina, 21).size(), 1u);

    testata(s, e.causale);
    modifica(clienti, 1, {{"SPLITPAY", 0}});
    clienti.Unlock(0);
    s.opzione_prezzo = 1;
    ASSERT_TRUE(s.Aggiungi_riga(riga("A", "A2", 1, 0)));
    // The password window left with Esc.
    driveModal({[](QWidget *m) { press(child<QLineEdit>(m, "ED_PSW"), Qt::Key_Escape); }});
    EXPECT_FALSE(s.Salva());
    EXPECT_TRUE(e.record(e.officina, 22).empty());
}

// The works checklist: three positions per item; on loading any of the
// letters S, C, R ticks a position, a short text leaves the rest off.
TEST(SchedaLavoro, WorksChecklistPositions)
{
    struct Caso
    {
        const char *testo;
        int voce;
        char spunta;
        bool atteso;
    };
    const Caso casi[] = {{"S  ", 1, 'S', true},  {" C ", 1, 'C', true},  {"  R", 1, 'R', true},
                         {"C  ", 1, 'S', true},  {"R  ", 1, 'S', true},  {"X  ", 1, 'S', false},
                         {"S  ", 1, 'C', false}, {"   S", 2, 'S', true}, {"S", 2, 'S', false}};
    for (const Caso &c : casi)
        EXPECT_EQ(Lavoro_spuntato(QString::fromLatin1(c.testo), c.voce, c.spunta), c.atteso)
            << c.testo << " " << c.voce << c.spunta;
    QString lavori(45, QLatin1Char(' '));
    Spunta_lavoro(lavori, 15, 'R', true);
    Spunta_lavoro(lavori, 2, 'C', true);
    EXPECT_EQ(lavori.indexOf(QLatin1Char('R')), 44);
    EXPECT_EQ(lavori.indexOf(QLatin1Char('C')), 4);
}
