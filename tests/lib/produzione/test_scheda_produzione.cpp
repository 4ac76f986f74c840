/*
 * Runs a production sheet through choice of product, explosion, confirmation, loading and deletion
 * on real tables, and checks what each step leaves in them. Ambiente_produzione fills a small
 * company, prepara() brings a sheet up to the point of confirming, and Conferma() or Elimina()
 * then writes. Questions are answered from a queue in servizi, so an answer is pushed before the
 * call that asks. Refusals are proved by comparing stato() before and after. The session and the
 * library hooks are shared by the process and are put back after a change. The kill and
 * workstation tests fork, and their children report by exit code.
 */
#include "lib/produzione/scheda_produzione.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/giacenze.h"
#include "lib/documenti/movimenti_automatici.h"
#include "lib/documenti/registrazione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../documenti/magazzino_fixture.h"
#include "../tabelle_prova.h"
#include "platform/table/crash_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

const QDate Giorno(2025, 3, 10);

// A company with a product P1 made of C1 (0,5), C2 (0,25) and C3 (0,25);
// C3 is short and has the alternatives A1 (short too) and A2.
struct Ambiente_produzione
{
    // Declared before the tables, so it is built before they are opened and destroyed after them.
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella tab_mag, causali, articoli, artcom, artalt, artdbase, tab_iva, produzio, produmov, movmag, movdet, depositi;
    // Record numbers of the rows added by the constructor, 0 until then. The tests use them to
    // choose products and to read the rows back.
    uint32_t carico = 0, scarico = 0, p1 = 0, c1 = 0, c2 = 0, c3 = 0, a1 = 0, a2 = 0;

    // The one list used for both opening and closing. A new table member has to be entered here
    // too, or riapri() leaves it unopened.
    std::vector<std::pair<Tabella *, const char *>> tabelle()
    {
        return {{&tab_mag, "TAB_MAG"},   {&causali, "CAUSAMAG"},  {&articoli, "ARTICOLI"}, {&artcom, "ARTCOM"},
                {&artalt, "ARTALT"},     {&artdbase, "ARTDBASE"}, {&tab_iva, "TAB_IVA"},   {&produzio, "PRODUZIO"},
                {&produmov, "PRODUMOV"}, {&movmag, "MOVMAG"},     {&movdet, "MOVDET"},     {&depositi, "DEPOSITI"}};
    }
    // Files are exchanged only between chiudi() and riapri(). A table left open would go on
    // working on the removed file and not see the new one.
    void chiudi()
    {
        for (auto [t, n] : tabelle())
            t->Close();
    }
    void riapri()
    {
        for (auto [t, n] : tabelle())
            apriTabella(*t, QString::fromLatin1(n));
    }
    // Brings one directory's table files into another. The patterns cover the tables that the
    // sheet writes; TAB_IVA matches none of them and stays as it is. A further table written by
    // the sheet needs a pattern here, or its changes would pass from one round of the kill test to
    // the next.
    static void copiaFile(const QString &da, const QString &a)
    {
        QDir().mkpath(a);
        // A killed run can leave _REG files that the source does not have; copying would not
        // overwrite them, so they are removed first.
        for (const QString &f : QDir(a).entryList({QStringLiteral("_REG*")}, QDir::Files))
            QFile::remove(QDir(a).filePath(f));
        const QStringList nomi = {QStringLiteral("PRODU*"), QStringLiteral("MOVM*"),    QStringLiteral("MOVD*"),
                                  QStringLiteral("ART*"),   QStringLiteral("DEPO*"),    QStringLiteral("TAB_MAG*"),
                                  QStringLiteral("CAUSA*"), QStringLiteral("_SOSPREG*")};
        for (const QString &f : QDir(da).entryList(nomi, QDir::Files)) {
            // QFile::copy refuses to write over an existing file, hence the removal.
            QFile::remove(QDir(a).filePath(f));
            EXPECT_TRUE(QFile::copy(QDir(da).filePath(f), QDir(a).filePath(f))) << f.toStdString();
        }
    }
    // Every numeric field of every live record: an undone append vanishes,
    // a record wrongly deleted shows as gone.
    std::map<std::string, double> stato()
    {
        // The key is table, record number and field, so the stock of the second article ends in
        // "#2.GIACENZA". Only fields of type N are taken: a changed text is not noticed here. The
        // tables are left in record order and at their end, so a test that seeks afterwards must
        // set order and position again.
        std::map<std::string, double> m;
        for (Tabella *t : {&tab_mag, &articoli, &produzio, &produmov, &movmag, &movdet, &depositi}) {
            t->Refresh();
            t->SetOrder(0);
            for (uint32_t r = 1; r <= t->RecCount(); ++r) {
                t->Go(r);
                if (t->IsDeleted())
                    continue;
                for (const DbfField &f : t->Fields())
                    if (f.type == 'N')
                        m[t->TableName().toStdString() + "#" + std::to_string(r) + "." + f.name] = t->GetDouble(f.name);
            }
        }
        return m;
    }

    // The costs are spread around costo so that each basis gives a total of its own: with 2,50 the
    // average is 2,40, the previous 2,20 and the ordered 2,60. The minimum stock is 4 for every
    // article.
    uint32_t articolo(const char *codice, double giacenza, double costo, const char *iva = "22")
    {
        return aggiungi(articoli, {{"CODICE", QString::fromLatin1(codice)},
                                   {"DESC", QStringLiteral("Articolo ") + QString::fromLatin1(codice)},
                                   {"UNITA_MISU", QStringLiteral("KG")},
                                   {"ALIQUOTA", QString::fromLatin1(iva)},
                                   {"GIACENZA", giacenza},
                                   {"SCORTA_MIN", 4},
                                   {"COSTO_ULT", costo},
                                   {"COS_MED_PO", costo - 0.1},
                                   {"COSTO_OLD", costo - 0.3},
                                   {"COSTO_ORD", costo + 0.1}});
    }

    Ambiente_produzione()
    {
        riapri();
        // The load adds to the stock and, by COSTO_ULT, also sets the article's last cost; the
        // unload below takes from the stock and leaves the cost alone.
        carico = aggiungi(causali, {{"DESC", QStringLiteral("CARICO PRODUZIONE")},
                                    {"TIPO", QStringLiteral("C")},
                                    {"CAR_QTA", QStringLiteral("+")},
                                    {"COSTO_ULT", QStringLiteral("S")},
                                    {"GIACENZA", QStringLiteral("+")}});
        scarico = aggiungi(causali, {{"DESC", QStringLiteral("SCARICO PRODUZIONE")},
                                     {"TIPO", QStringLiteral("S")},
                                     {"SCA_QTA", QStringLiteral("+")},
                                     {"GIACENZA", QStringLiteral("-")}});
        // This is record 1, where the tests read and change the counters. Movements go on from 5,
        // so the first confirmation takes 6 and 7. Sheets go on from 41, but 42 is taken further
        // down, so the first new one is 43.
        aggiungi(tab_mag,
                 {{"N_REGISTRA", 5}, {"N_PRODUZ", 41}, {"CS_PRO_CA", int(carico)}, {"CS_PRO_SC", int(scarico)}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("10")}, {"ALIQUOTA", 10}});
        p1 = articolo("P1", 0, 0);
        c1 = articolo("C1", 100, 2.5);
        c2 = articolo("C2", 100, 4, "10");
        // 100 of P1 need 25 of C3 and only 10 are there, which starts the search for an
        // alternative. A1 with 5 is short as well, A2 with 200 is enough.
        c3 = articolo("C3", 10, 1);
        a1 = articolo("A1", 5, 1);
        a2 = articolo("A2", 200, 1.2);
        distinta("P1", "C1", 0.5, 2);
        distinta("P1", "C2", 0.25, 3.5);
        distinta("P1", "C3", 0.25, 0);
        // A1 is entered before A2, so that offering A2 shows A1 was passed over for its stock and
        // not for its place.
        aggiungi(artalt, {{"ARTICOLO", QStringLiteral("C3")}, {"CODICEALT", QStringLiteral("A1")}});
        aggiungi(artalt, {{"ARTICOLO", QStringLiteral("C3")}, {"CODICEALT", QStringLiteral("A2")}});
        // Sheet 42 of another date: the counter skips it.
        aggiungi(produzio, {{"NUMERO", 42}, {"DATA", QDate(2025, 1, 5)}, {"PRODOTTO", QStringLiteral("P1")}});
    }

    // One row of the bill: q is the quantity for one unit of the product, costo the component's
    // cost as kept in the bill, apart from the article's own costs.
    void distinta(const char *p, const char *c, double q, double costo)
    {
        aggiungi(artcom, {{"CODICEPRO", QString::fromLatin1(p)},
                          {"CODICECOM", QString::fromLatin1(c)},
                          {"QTACOM", q},
                          {"COSTOCOM", costo}});
    }

    // Reads again before looking, since the value may have been written through another table
    // object or by another process. It leaves the table on that record.
    double valore(Tabella &t, uint32_t rec, const char *campo)
    {
        t.Refresh();
        t.Go(rec);
        return t.GetDouble(campo);
    }

    // A new sheet of 100 of P1 exploded (the alternative A2 taken for C3).
    void prepara(Scheda_produzione &s, double quantita = 100)
    {
        // Esplodi() needs the product and the quantity, and it asks its question while it runs, so
        // the answer is queued before it. What changes the explosion, such as the cost basis, must
        // be set on the sheet before this call.
        s.data = Giorno;
        ASSERT_TRUE(s.Scegli_prodotto(p1));
        s.quantita = quantita;
        servizi.prompts.answers.push_back(Si); // A2 for C3 (A1 is short, not offered)
        ASSERT_TRUE(s.Esplodi());
    }
    // Sheet 43 confirmed by a form of its own: the record of its unload
    // movement (number 7) in MOVMAG.
    uint32_t confermata()
    {
        {
            // The checks are EXPECTs because an ASSERT cannot leave a function that returns a
            // value. If the confirmation fails no movement 7 is found and the result is 0, which
            // the callers test for.
            Scheda_produzione s;
            EXPECT_TRUE(s.Apri());
            prepara(s);
            EXPECT_TRUE(s.Conferma());
        }
        return Testata_movimento_vivo(movmag, 7, Giorno);
    }
};

// Counts the records not deleted. The constructor's sheet 42 is always among those of PRODUZIO, so
// one confirmed sheet gives 2.
int vivi(Tabella &t)
{
    t.Refresh();
    return Record_vivi(t);
}

} // namespace

TEST(SchedaProduzione, StockMarkAndCostBasis)
{
    struct Segno
    {
        double s, m, r;
        const char *atteso;
    };
    // Stock, minimum, required. 10 less 7 leaves 3, under the minimum of 4: "S". 10 less 6 leaves
    // exactly 4: no mark. 11 is more than the stock: "*". Using up all of it with no minimum is no
    // shortage either.
    const Segno segni[] = {{10, 4, 7, "S"}, {10, 4, 6, ""}, {10, 4, 11, "*"}, {10, 0, 10, ""}, {0, 0, 0, ""}};
    for (const Segno &c : segni)
        EXPECT_EQ(Segno_giacenza(c.s, c.m, c.r), QString::fromLatin1(c.atteso)) << c.s << " " << c.m << " " << c.r;

    // Five different costs, so that two bases exchanged would show. The bases run from 0 to 4 as
    // last, average, previous, ordered and bill cost.
    Riga_scheda_produzione r;
    r.costo_ult = 2.5;
    r.cos_med_po = 2.4;
    r.costo_old = 2.2;
    r.costo_ord = 2.6;
    r.costocom = 2;
    const double attesi[] = {2.5, 2.4, 2.2, 2.6, 2};
    for (int b = 0; b < 5; ++b)
        EXPECT_DOUBLE_EQ(Costo_di_base(r, b), attesi[b]) << b;
}

// The explosion of 100 of P1: factor, alternative, costs on each basis,
// stock marks and weights by quantity and by cost.
TEST(SchedaProduzione, ExplosionCaseTable)
{
    struct Caso
    {
        const char *nome;
        double fattore;
        int base;
        bool condisfor;
        double qc1, qc2, qc3; // required totals
        double costo_totale;  // sum of the line costs
        double peso1;         // weight of the C1 line
    };
    // Factor 0: 50 / 25 / 25 kg. Last cost: C1 2,50, C2 4,00, A2 1,20:
    // 125,00 + 100,00 + 30,00 = 255,00. Weight of C1: 50 of 100 kg = 50 %,
    // by cost 125 / 255 = 49,0196 %.
    // Factor 2: 25 / 12,5 / 12,5 kg: 62,50 + 50,00 + 15,00 = 127,50.
    // Bill cost: 50 x 2 + 25 x 3,5 + 25 x 0 = 187,50.
    // Average (cost - 0,10): 50 x 2,4 + 25 x 3,9 + 25 x 1,1 = 120 + 97,5 + 27,5 = 245,00.
    // Previous (- 0,30): 50 x 2,2 + 25 x 3,7 + 25 x 0,9 = 110 + 92,5 + 22,5 = 225,00.
    // Ordered (+ 0,10): 50 x 2,6 + 25 x 4,1 + 25 x 1,3 = 130 + 102,5 + 32,5 = 265,00.
    const Caso casi[] = {
        {"last cost", 0, Costo_ultimo, false, 50, 25, 25, 255, 50},
        {"by cost", 0, Costo_ultimo, true, 50, 25, 25, 255, 125.0 / 255 * 100},
        {"factor 2", 2, Costo_ultimo, false, 25, 12.5, 12.5, 127.5, 50},
        {"bill cost", 0, Costo_distinta, false, 50, 25, 25, 187.5, 50},
        {"average", 0, Costo_medio, false, 50, 25, 25, 245, 50},
        {"previous", 0, Costo_vecchio, false, 50, 25, 25, 225, 50},
        {"ordered", 0, Costo_ordinato, false, 50, 25, 25, 265, 50},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // A new company for each row, so that the ARTDBASE record added for the factor does not
        // reach the rows after it.
        Ambiente_produzione e;
        // Factor 0 stands for a product without a record in ARTDBASE. With factor 2 the needs are
        // halved: 100 x 0,5 / 2 = 25 of C1.
        if (c.fattore > 0)
            aggiungi(e.artdbase,
                     {{"CODICE", QStringLiteral("P1")}, {"FATTORE", c.fattore}, {"MEZZO1", QStringLiteral("GUANTI")}});
        Scheda_produzione s;
        ASSERT_TRUE(s.Apri());
        // The basis and the kind of weight are set before the explosion, because the line costs,
        // the total and the weights checked below are read straight after it.
        s.base = c.base;
        s.condisfor = c.condisfor;
        e.prepara(s);
        ASSERT_EQ(s.righe.size(), 3u);
        EXPECT_EQ(s.righe[0].codice, QStringLiteral("C1"));
        EXPECT_EQ(s.righe[2].codice, QStringLiteral("A2")); // the alternative taken
        EXPECT_DOUBLE_EQ(s.righe[2].qta, 0.25);             // as in the bill
        EXPECT_DOUBLE_EQ(s.righe[2].costocom, 0);           // the bill row's cost
        EXPECT_DOUBLE_EQ(s.righe[0].qtaocc, c.qc1);
        EXPECT_DOUBLE_EQ(s.righe[1].qtaocc, c.qc2);
        EXPECT_DOUBLE_EQ(s.righe[2].qtaocc, c.qc3);
        EXPECT_DOUBLE_EQ(s.totale_costo, c.costo_totale);
        // The weight by cost is a quotient such as 125 / 255, so it is compared with a tolerance.
        EXPECT_NEAR(s.righe[0].peso, c.peso1, 1e-9);
        if (c.fattore > 0) {
            EXPECT_EQ(s.mezzi[0], QStringLiteral("GUANTI"));
        }
        // One question only: A1 is short too and is not offered.
        ASSERT_EQ(e.servizi.prompts.texts().size(), 1);
        EXPECT_TRUE(e.servizi.prompts.texts()[0].contains(
            QStringLiteral("** C3 ** sottogiacenza.\nArticolo Alternativo ** A2 **")));
    }
}

TEST(SchedaProduzione, ExplosionMarksRefusalsAndBasisChange)
{
    Ambiente_produzione e;
    Scheda_produzione s;
    ASSERT_TRUE(s.Apri());
    // Another product drops the protective equipment of the one before,
    // also when it has no record of its own in ARTDBASE.
    aggiungi(e.artdbase, {{"CODICE", QStringLiteral("P1")}, {"MEZZO1", QStringLiteral("GUANTI")}});
    // P2 gets a bill but no record in ARTDBASE, so nothing of its own could overwrite the gloves
    // taken from P1.
    const uint32_t p2 = e.articolo("P2", 0, 0);
    e.distinta("P2", "C1", 1, 2);
    ASSERT_TRUE(s.Scegli_prodotto(e.p1));
    ASSERT_EQ(s.mezzi[0], QStringLiteral("GUANTI"));
    ASSERT_TRUE(s.Scegli_prodotto(p2));
    EXPECT_TRUE(s.mezzi[0].isEmpty());
    // Not composite.
    EXPECT_FALSE(s.Scegli_prodotto(e.c1));
    EXPECT_TRUE(e.servizi.prompts.texts().last().contains(QStringLiteral("non è un codice composto")));
    // No quantity.
    ASSERT_TRUE(s.Scegli_prodotto(e.p1));
    // The quantity has not been set on this sheet yet, so the explosion is refused although the
    // product is good.
    EXPECT_FALSE(s.Esplodi());
    EXPECT_EQ(e.servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Selezionare la quantità di produzione"));
    // The alternative declined: C3 stays, short; C1 needs 50 of 100.
    s.quantita = 100;
    e.servizi.prompts.answers.push_back(ui::IDNO);
    ASSERT_TRUE(s.Esplodi());
    ASSERT_EQ(s.righe.size(), 3u);
    EXPECT_EQ(s.righe[2].codice, QStringLiteral("C3"));
    EXPECT_EQ(s.righe[2].check, QStringLiteral("*"));
    // 25 needed less the 10 in stock.
    EXPECT_DOUBLE_EQ(s.righe[2].qtadif, 15);
    EXPECT_EQ(s.righe[0].check, QString());
    // 50 x 2,50 + 25 x 4,00 + 25 x 1,00 = 250,00; bill: 100 + 87,5 + 0.
    EXPECT_DOUBLE_EQ(s.totale_costo, 250);
    s.Applica_base(Costo_distinta);
    EXPECT_DOUBLE_EQ(s.totale_costo, 187.5);
    EXPECT_DOUBLE_EQ(s.righe[2].totcos, 0);
    // An eliminated line: out of totals and weights.
    s.righe[1].eliminato = true;
    // Marking a line does not change the totals by itself. Without C2 the bill cost goes from
    // 187,50 to 100,00 and the quantity from 100 to 75; the weight of C1 rises from 50 to 66,67 %.
    s.Ricalcola_totali();
    EXPECT_DOUBLE_EQ(s.totale_costo, 100);
    EXPECT_DOUBLE_EQ(s.totale_quantita, 75);
    EXPECT_DOUBLE_EQ(s.righe[1].peso, 0);
    EXPECT_NEAR(s.righe[0].peso, 50.0 / 75 * 100, 1e-9);
    // Another production quantity: the totals follow.
    s.Ricalcola_quantita(200);
    // The eliminated line stays out: C1 100 x 2 + C3 50 x 0 = 200,00. The unit cost divides by the
    // 150 kg of the remaining lines, not by the 200 produced, and keeps four decimals: 1,3333.
    EXPECT_DOUBLE_EQ(s.righe[0].qtaocc, 100);
    EXPECT_DOUBLE_EQ(s.totale_costo, 200);
    EXPECT_DOUBLE_EQ(s.Costo_unitario(), 1.3333);
}

// Confirmation: the next free number, the sheet and its lines, a load of
// the product and an unload of the components with their postings.
TEST(SchedaProduzione, ConfirmWritesSheetAndBothMovements)
{
    Ambiente_produzione e;
    Scheda_produzione s;
    ASSERT_TRUE(s.Apri());
    e.prepara(s);
    // Typed in small letters and stored in capitals, as the sheet's record shows below.
    s.sigla = QStringLiteral("ab");
    ASSERT_TRUE(s.Conferma()) << e.servizi.prompts.texts().join("|").toStdString();
    EXPECT_EQ(s.numero_salvato, 43);
    EXPECT_EQ(s.movimento_carico, 6);
    EXPECT_EQ(s.movimento_scarico, 7);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_PRODUZ"), 43);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_REGISTRA"), 7);
    // Stock: P1 +100, C1 -50, C2 -25, A2 -25.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.p1, "GIACENZA"), 100);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.c1, "GIACENZA"), 50);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.c2, "GIACENZA"), 75);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 175);
    // C3 was replaced by A2 in the explosion, so its stock must not move.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.c3, "GIACENZA"), 10);
    // The product's last cost from the load: 255,00 / 100.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.p1, "COSTO_ULT"), 2.55);

    e.produzio.Refresh();
    e.produzio.SetOrder(1);
    // The key is the number, right-aligned in six characters, followed by the date as year, month
    // and day: four blanks, 43, 20250310.
    ASSERT_TRUE(e.produzio.Seek(QStringLiteral("    4320250310")));
    EXPECT_EQ(e.produzio.GetTrimString("SIGLA"), QStringLiteral("AB"));
    EXPECT_EQ(e.produzio.GetTrimString("PRODOTTO"), QStringLiteral("P1"));
    EXPECT_DOUBLE_EQ(e.produzio.GetDouble("QTA"), 100);
    EXPECT_DOUBLE_EQ(e.produzio.GetDouble("TOTALE"), 255);
    EXPECT_EQ(e.produzio.GetInteger("NREGCAR"), 6);
    EXPECT_EQ(e.produzio.GetInteger("NREGSCA"), 7);
    EXPECT_EQ(e.produzio.GetInteger("CAUSACAR"), int(e.carico));
    EXPECT_EQ(e.produzio.GetInteger("CAUSASCA"), int(e.scarico));
    EXPECT_EQ(vivi(e.produmov), 3);

    // Load header: 255,00 at 22 % = 56,10 VAT, 311,10 in all. Unload:
    // 125 + 30 at 22 % = 34,10 and 100 at 10 % = 10,00: 255 + 44,10.
    const uint32_t hc = Testata_movimento_vivo(e.movmag, 6, Giorno), hs = Testata_movimento_vivo(e.movmag, 7, Giorno);
    ASSERT_NE(hc, 0u);
    ASSERT_NE(hs, 0u);
    EXPECT_DOUBLE_EQ(e.valore(e.movmag, hc, "TIMP"), 255);
    EXPECT_DOUBLE_EQ(e.valore(e.movmag, hc, "TIVA"), 56.1);
    EXPECT_DOUBLE_EQ(e.valore(e.movmag, hc, "TGEN"), 311.1);
    EXPECT_DOUBLE_EQ(e.valore(e.movmag, hs, "TIVA"), 44.1);
    EXPECT_DOUBLE_EQ(e.valore(e.movmag, hs, "TGEN"), 299.1);
    int linee = 0;
    e.movdet.Refresh();
    // One line for the load and three for the unload make four. The load's price is the sheet's
    // cost for one unit, 255,00 / 100.
    for (e.movdet.GoTop(); !e.movdet.Eof(); e.movdet.Skip(1)) {
        ++linee;
        if (e.movdet.GetInteger("N_REGISTRA") == 6) {
            EXPECT_EQ(e.movdet.GetTrimString("TIPOMOV"), QStringLiteral("C"));
            EXPECT_DOUBLE_EQ(e.movdet.GetDouble("PREZZO"), 2.55);
            EXPECT_DOUBLE_EQ(e.movdet.GetDouble("IMPORTO"), 255);
        } else {
            EXPECT_EQ(e.movdet.GetTrimString("TIPOMOV"), QStringLiteral("S"));
        }
    }
    EXPECT_EQ(linee, 4);
}

TEST(SchedaProduzione, TypedNumbersAndCounterBounds)
{
    struct Caso
    {
        int digitato;
        double contatore;
        bool ok;
        const char *messaggio;
        double contatore_dopo;
    };
    // The number typed, 0 for the next one of the counter, and the counter before. A number below
    // the counter is accepted and leaves the counter alone, one above it is refused. In the last
    // row the next number would be 1000000, over the maximum.
    const Caso casi[] = {
        {10, 41, true, "", 41},
        {50, 41, false, "ATTENZIONE ! N° Scheda maggiore di quello esistente in tabella", 41},
        {42, 45, true, "", 45}, // 42 exists on another date only
        {0, 999999, false, "Il numero assegnato (1000000) è inferiore o superiore al massimo consentito", 999999},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.digitato);
        SCOPED_TRACE(c.contatore);
        Ambiente_produzione e;
        modifica(e.tab_mag, 1, {{"N_PRODUZ", c.contatore}});
        Scheda_produzione s;
        ASSERT_TRUE(s.Apri());
        e.prepara(s);
        // Set after prepara(), which chooses the product and explodes the bill but does not touch
        // the number.
        s.numero = c.digitato;
        EXPECT_EQ(s.Conferma(), c.ok);
        if (!c.ok) {
            EXPECT_TRUE(e.servizi.prompts.texts().last().contains(QString::fromUtf8(c.messaggio)))
                << e.servizi.prompts.texts().last().toStdString();
        }
        EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_PRODUZ"), c.contatore_dopo);
        // An accepted sheet stands beside sheet 42 and brings its two movements; a refused one
        // leaves only sheet 42 and no movement.
        EXPECT_EQ(vivi(e.produzio), c.ok ? 2 : 1);
        EXPECT_EQ(vivi(e.movmag), c.ok ? 2 : 0);
    }
    // The same typed number and date twice.
    Ambiente_produzione e;
    // Both rounds use one company, so the second finds the first one's sheet. Number and date
    // together must be new: 42 was accepted above because the stored 42 has another date.
    for (int volta = 0; volta < 2; ++volta) {
        Scheda_produzione s;
        ASSERT_TRUE(s.Apri());
        e.prepara(s);
        s.numero = 10;
        EXPECT_EQ(s.Conferma(), volta == 0);
    }
    EXPECT_EQ(e.servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Scheda già presente in archivio"));
}

// A seventh VAT code is refused in the checks, before anything is written.
TEST(SchedaProduzione, SeventhVatCodeRefusedBeforeAnyWrite)
{
    Ambiente_produzione e;
    // Five codes beside the 22 and the 10 of the usual components make seven.
    const char *codici[] = {"4", "5", "21", "23", "24"};
    for (const char *c : codici) {
        aggiungi(e.tab_iva, {{"CODICE", QString::fromLatin1(c)}, {"ALIQUOTA", QString::fromLatin1(c).toDouble()}});
        const QByteArray nome = QByteArray("X") + c;
        e.articolo(nome.constData(), 100, 1, c);
        // 100 of P1 need 10 of each added article out of 100. None is short, so the single answer
        // queued by prepara() is still enough.
        e.distinta("P1", nome.constData(), 0.1, 1);
    }
    const auto prima = e.stato();
    Scheda_produzione s;
    ASSERT_TRUE(s.Apri());
    e.prepara(s);
    ASSERT_EQ(s.righe.size(), 8u); // codes 22, 10, 4, 5, 21, 23, 24
    EXPECT_FALSE(s.Conferma());
    EXPECT_TRUE(
        e.servizi.prompts.texts().last().contains(QStringLiteral("Superato il limite massimo di ripartizione")));
    confrontaFotografie(prima, e.stato());
    // No _REG file is left either: the refusal leaves no registration to be recovered.
    EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
}

// Re-confirmation of a loaded sheet: the stored movements reversed, new ones
// with new numbers; a loaded sheet has its cost columns back; deletion
// takes everything back; a sheet already packaged cannot be deleted.
TEST(SchedaProduzione, ReconfirmAndDelete)
{
    Ambiente_produzione e;
    {
        Scheda_produzione s;
        ASSERT_TRUE(s.Apri());
        e.prepara(s);
        ASSERT_TRUE(s.Conferma());
    }
    Scheda_produzione s;
    ASSERT_TRUE(s.Apri());
    ASSERT_TRUE(s.Carica(43, Giorno));
    // A loaded sheet comes up closed to changes, and Abilita() opens it. The basis and the
    // quantity are changed only after that.
    EXPECT_FALSE(s.Abilitata());
    ASSERT_EQ(s.righe.size(), 3u);
    EXPECT_DOUBLE_EQ(s.righe[0].costo_ult, 2.5); // filled at load
    EXPECT_DOUBLE_EQ(s.righe[0].costocom, 2);
    EXPECT_DOUBLE_EQ(s.totale_costo, 255);
    // A basis change on the loaded sheet prices its lines.
    s.Abilita();
    s.Applica_base(Costo_distinta);
    EXPECT_DOUBLE_EQ(s.totale_costo, 187.5);
    s.Applica_base(Costo_ultimo);
    s.Ricalcola_quantita(200); // C1 100, C2 50, A2 50: 250 + 200 + 60
    ASSERT_TRUE(s.Conferma()) << e.servizi.prompts.texts().join("|").toStdString();
    // The reversed movements were 6 and 7. Their numbers are not used again: the counter goes on
    // to 8 and 9, while the sheet keeps its 43.
    EXPECT_EQ(s.movimento_carico, 8);
    EXPECT_EQ(s.movimento_scarico, 9);
    EXPECT_EQ(vivi(e.movmag), 2);
    EXPECT_EQ(Testata_movimento_vivo(e.movmag, 6, Giorno), 0u);
    // The first 100 are taken back before the 200 go in, otherwise P1 would have 300. In the same
    // way C1 goes back to 100 and then down by 100 to 0.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.p1, "GIACENZA"), 200);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.c1, "GIACENZA"), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 150);
    // 510,00 / 200 is again 2,55.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.p1, "COSTO_ULT"), 2.55);
    // The sheet's lines are replaced: three and not six.
    EXPECT_EQ(vivi(e.produmov), 3);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_PRODUZ"), 43);

    // Packaged: deletion refused, nothing changes.
    {
        // Record 2 is sheet 43, since the constructor's sheet 42 took record 1.
        modifica(e.produzio, 2, {{"QTAUTI", 5}});
        const auto prima = e.stato();
        Scheda_produzione t;
        ASSERT_TRUE(t.Apri());
        ASSERT_TRUE(t.Carica(43, Giorno));
        EXPECT_FALSE(t.Elimina());
        EXPECT_TRUE(e.servizi.prompts.texts().last().contains(QStringLiteral("Scheda Riempimento")));
        confrontaFotografie(prima, e.stato());
        // Takes the packaged quantity away again, so that the deletion below can go through.
        modifica(e.produzio, 2, {{"QTAUTI", 0}});
    }
    Scheda_produzione u;
    ASSERT_TRUE(u.Apri());
    ASSERT_TRUE(u.Carica(43, Giorno));
    e.servizi.prompts.answers.push_back(Si);
    ASSERT_TRUE(u.Elimina()) << e.servizi.prompts.texts().join("|").toStdString();
    EXPECT_EQ(vivi(e.produzio), 1);
    EXPECT_EQ(vivi(e.produmov), 0);
    EXPECT_EQ(vivi(e.movmag), 0);
    EXPECT_EQ(vivi(e.movdet), 0);
    // The stocks are back to those of the constructor: 0 for P1, 200 for A2, 100 for C1 and C2.
    for (uint32_t a : {e.p1, e.c1, e.c2, e.a2})
        EXPECT_DOUBLE_EQ(e.valore(e.articoli, a, "GIACENZA"), a == e.p1 ? 0 : a == e.a2 ? 200 : 100);
    // No load of P1 is left: its last cost goes back to none.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.p1, "COSTO_ULT"), 0);
}

// A sheet whose stored unload movement now has another causal: its
// movement cannot be reversed, so the deletion is refused.
TEST(SchedaProduzione, DeletionRefusedWhenAMovementCannotBeReversed)
{
    Ambiente_produzione e;
    const uint32_t h = e.confermata();
    ASSERT_GT(h, 0u);
    // The movement's causal now differs from the one that the sheet holds in CAUSASCA. Loading
    // warns about it but still succeeds.
    modifica(e.movmag, h, {{"CAUSALE", int(e.carico)}});
    const auto prima = e.stato();
    Scheda_produzione s;
    ASSERT_TRUE(s.Apri());
    ASSERT_TRUE(s.Carica(43, Giorno));
    EXPECT_TRUE(e.servizi.prompts.texts().last().contains(QStringLiteral("Esiste una inconguità")));
    // The question is answered with yes, so the refusal comes from the movement and not from the
    // user.
    e.servizi.prompts.answers.push_back(Si);
    EXPECT_FALSE(s.Elimina());
    EXPECT_TRUE(e.servizi.prompts.texts().last().contains(QStringLiteral("Impossibile eliminare la Scheda")));
    confrontaFotografie(prima, e.stato());
}

// Deposits 31 and 32 are carried by the movements.
TEST(SchedaProduzione, DepositsUpTo32)
{
    Ambiente_produzione e;
    // Turns on the handling of deposits for this company; the other tests run without it.
    modifica(e.tab_mag, 1, {{"DEPOSITI", QStringLiteral("S")}});
    Scheda_produzione s;
    ASSERT_TRUE(s.Apri());
    s.deposito_carico = 31;
    s.deposito_scarico = 32;
    e.prepara(s);
    ASSERT_TRUE(s.Conferma());
    EXPECT_DOUBLE_EQ(e.valore(e.movmag, Testata_movimento_vivo(e.movmag, 6, Giorno), "DEP_ENTRA"), 31);
    EXPECT_DOUBLE_EQ(e.valore(e.movmag, Testata_movimento_vivo(e.movmag, 7, Giorno), "DEP_ESCE"), 32);
    EXPECT_DOUBLE_EQ(Quantita_deposito(QStringLiteral("A"), QStringLiteral("P1"), 31, e.depositi, true), 100);
    // Nothing was ever loaded in deposit 32, so the unload of 50 takes it below zero, while the
    // article's overall stock is 50.
    EXPECT_DOUBLE_EQ(Quantita_deposito(QStringLiteral("A"), QStringLiteral("C1"), 32, e.depositi, true), -50);
}

// Confirmation, re-confirmation and deletion killed at every write: the
// next start's recovery gives back every record and counter as before.
TEST(SchedaProduzione, KilledAtEveryWriteIsUndoneAtTheNextStart)
{
    enum Passo { Nuova, Riconferma, Eliminazione };
    for (Passo passo : {Nuova, Riconferma, Eliminazione}) {
        SCOPED_TRACE(int(passo));
        Ambiente_produzione e;
        // Re-confirming and deleting need a stored sheet, made here before the files are copied so
        // that it belongs to the starting state.
        if (passo != Nuova) {
            Scheda_produzione s;
            ASSERT_TRUE(s.Apri());
            e.prepara(s);
            ASSERT_TRUE(s.Conferma());
        }
        const QString copia = e.area.dir.filePath(QStringLiteral("copia"));
        e.chiudi();
        Ambiente_produzione::copiaFile(Sessione_corrente().Area_1, copia);
        e.riapri();
        bool completa = false;
        int uccisioni = 0;
        // k is the write at which the child is killed. It grows by one each round until a child
        // gets to the end; the limit only stops a loop that would not end.
        for (long k = 1; k < 3000 && !completa; ++k) {
            // Each round starts again from the copied files, so that the traces of one kill cannot
            // hide or cause a failure in the next.
            e.chiudi();
            Ambiente_produzione::copiaFile(copia, Sessione_corrente().Area_1);
            e.riapri();
            const auto prima = e.stato();
            // The child works on the same files as the parent. It ends by _exit, which skips the
            // destructors and the test framework. The codes are 3 for tables not opened, 4 for a
            // sheet not prepared or loaded, 5 for a refused operation.
            const pid_t figlio = ::fork();
            if (figlio == 0) {
                Scheda_produzione s;
                if (!s.Apri(false))
                    ::_exit(3);
                if (passo == Nuova) {
                    s.data = Giorno;
                    s.Scegli_prodotto(e.p1);
                    s.quantita = 100;
                    e.servizi.prompts.answers.push_back(Si);
                    if (!s.Esplodi())
                        ::_exit(4);
                } else if (!s.Carica(43, Giorno)) {
                    ::_exit(4);
                }
                if (passo == Riconferma) {
                    s.Abilita();
                    s.Ricalcola_quantita(60);
                }
                if (passo == Eliminazione)
                    e.servizi.prompts.answers.push_back(Si);
                // Armed only now, so that the writes counted are those of the operation itself and
                // not of opening or preparing.
                crashsim::killAtWrite(k);
                const bool ok = passo == Eliminazione ? s.Elimina() : s.Conferma();
                crashsim::killAtWrite(-1);
                ::_exit(ok ? 0 : 5);
            }
            int st = 0;
            ::waitpid(figlio, &st, 0);
            // A normal end means k lies beyond the last write, so each one before it has been
            // tried. The operation must then have succeeded.
            if (WIFEXITED(st)) {
                ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
                completa = true;
                break;
            }
            ASSERT_TRUE(WIFSIGNALED(st));
            ++uccisioni;
            // The parent plays the next start of the program: it recovers what the killed child
            // left, and no _REG file may remain.
            Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
            EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty())
                << "at write " << k;
            const auto dopo = e.stato();
            confrontaFotografie(prima, dopo);
            // A record wrongly deleted has no keys in the second snapshot, so the keys of the
            // first are also looked for one by one.
            for (auto &[chiave, v] : prima)
                if (!dopo.count(chiave))
                    ADD_FAILURE() << chiave << " gone after a kill at write " << k;
            // Stops at the first bad kill; going on would repeat the failure for each further
            // write.
            if (HasFailure())
                return;
        }
        EXPECT_TRUE(completa);
        // Guards against a test that proves nothing, as when the kills never strike and the first
        // child already gets through.
        EXPECT_GT(uccisioni, 10);
    }
}

// The number is told once known, before anything is written.
TEST(SchedaProduzione, ConfirmTellsTheNumberBeforeTheWrites)
{
    Ambiente_produzione e;
    Scheda_produzione s;
    ASSERT_TRUE(s.Apri());
    e.prepara(s);
    // -1 cannot be a count, so it would show that the function was never called.
    int detto = 0, schede = -1;
    ASSERT_TRUE(s.Conferma([&](int n) {
        detto = n;
        // Counts the sheets while the confirmation is still running: the new one must not be there
        // yet.
        schede = vivi(e.produzio);
    }));
    EXPECT_EQ(detto, 43);
    EXPECT_EQ(schede, 1); // only the sheet stored before
    EXPECT_EQ(vivi(e.produzio), 2);
}

// A stored movement missing from the movements: said at loading, and not
// reversed by the deletion; said too when the sheet holds no causal for it.
TEST(SchedaProduzione, AMissingStoredMovementIsSaidAtLoading)
{
    for (const bool senza_causale : {false, true}) {
        SCOPED_TRACE(senza_causale);
        Ambiente_produzione e;
        const uint32_t h = e.confermata();
        ASSERT_GT(h, 0u);
        // Puts the table on the unload's header and deletes that record alone. The sheet still
        // holds number 7, which now leads nowhere.
        e.movmag.Go(h);
        e.movmag.Delete();
        e.movmag.Commit();
        if (senza_causale)
            modifica(e.produzio, 2, {{"CAUSASCA", 0}});
        Scheda_produzione s;
        ASSERT_TRUE(s.Apri());
        ASSERT_TRUE(s.Carica(43, Giorno));
        EXPECT_EQ(e.servizi.prompts.texts().last(),
                  QStringLiteral("ATTENZIONE !\n\nMovimento di Scarico n° 7 del 10.03.2025\n\nIl movimento "
                                 "specificato nella Scheda Produzione non è presente\nin tabella Movimenti di "
                                 "Magazzino.\n\nNell'eventuale eliminazione o modifica della Scheda, le qtà da "
                                 "scaricare\nper i componenti selezionati non verra ripristinata."));
    }
}

// An enabled sheet's checks in their order: the date of the working
// period before the packaged quantity above the produced one.
TEST(SchedaProduzione, ThePackagedQuantityIsCheckedAfterTheDate)
{
    Ambiente_produzione e;
    ASSERT_GT(e.confermata(), 0u);
    // 500 packaged against 100 produced: this fault is there in both rounds, so the message shows
    // which check comes first.
    modifica(e.produzio, 2, {{"QTAUTI", 500}});
    Sessione &sessione = Sessione_corrente();
    const QString fine = sessione.Data_fine_esercizio;
    const auto prima = e.stato();
    // With the period closed on 31.12.2024 the sheet of March 2025 is outside it and the date is
    // refused. With the end of 2025 the date passes and the quantity is reached.
    for (auto [chiusura, atteso] :
         {std::pair{"31.12.2024", "ATTENZIONE ! Data scheda inferiore o superiore al periodo di lavoro."},
          {"31.12.2025", "ATTENZIONE ! Quantità Prodotta minore della Quantità Confezionata."}}) {
        SCOPED_TRACE(chiusura);
        sessione.Data_fine_esercizio = QString::fromLatin1(chiusura);
        Scheda_produzione s;
        ASSERT_TRUE(s.Apri());
        ASSERT_TRUE(s.Carica(43, Giorno));
        s.Abilita();
        EXPECT_FALSE(s.Conferma());
        EXPECT_EQ(e.servizi.prompts.texts().last(), QString::fromUtf8(atteso));
    }
    sessione.Data_fine_esercizio = fine;
    confrontaFotografie(prima, e.stato());
}

// A sheet whose product left the articles: said at loading, never
// confirmed (not even its free header fields), still deletable.
TEST(SchedaProduzione, ASheetWithoutItsProductIsShownNotConfirmed)
{
    Ambiente_produzione e;
    ASSERT_GT(e.confermata(), 0u);
    e.articoli.Go(e.p1);
    e.articoli.Delete();
    e.articoli.Commit();
    const QString detto = QStringLiteral(
        "ATTENZIONE !\n\nProdotto ** P1 ** inesistente in archivio.\n\nImpossibile effettuare modifiche.");
    Scheda_produzione s;
    ASSERT_TRUE(s.Apri());
    ASSERT_TRUE(s.Carica(43, Giorno));
    EXPECT_TRUE(e.servizi.prompts.texts().contains(detto));
    s.sigla = QStringLiteral("XY");
    // Exactly one more message is expected from the confirmation: the same text as at loading,
    // with no question before it.
    const qsizetype prima = e.servizi.prompts.texts().size();
    EXPECT_FALSE(s.Conferma());
    ASSERT_EQ(e.servizi.prompts.texts().size(), prima + 1);
    EXPECT_EQ(e.servizi.prompts.texts().last(), detto);
    e.produzio.Refresh();
    // Goes through the records by number to find sheet 43. Its SIGLA was never filled, so an empty
    // one shows that "XY" was not written.
    for (uint32_t r = 1; r <= e.produzio.RecCount(); ++r) {
        e.produzio.Go(r);
        if (e.produzio.GetLong("NUMERO") == 43) {
            EXPECT_TRUE(e.produzio.GetTrimString("SIGLA").isEmpty());
        }
    }
    e.servizi.prompts.answers.push_back(Si);
    EXPECT_TRUE(s.Elimina());
    EXPECT_EQ(vivi(e.produzio), 1); // only the sheet stored before
}

// The lock window of a user who gives up at once.
class Rinuncia_blocco_scheda : public Finestra_blocco
{
public:
    // Static because the window is created and destroyed inside the library, where the test cannot
    // reach the object.
    static inline int mostrate = 0;
    void Imposta_righe(const QStringList &r) override { righe = r; }
    bool Mostra() override
    {
        ++mostrate;
        return true;
    }
    // True from Mostra() or from here counts as giving up, so the operation that waits ends as
    // refused.
    bool Attendi(int) override { return true; }
    QStringList righe;
};

// The lock window of a confirmation tells what it waits for; given up,
// nothing is written.
class Righe_blocco_scheda : public Finestra_blocco
{
public:
    // Static so that the lines outlive the window. They must be cleared before each case.
    static inline QStringList righe;
    void Imposta_righe(const QStringList &r) override { righe = r; }
    bool Mostra() override { return true; }
    bool Attendi(int) override { return true; }
};

TEST(SchedaProduzione, TheLockWindowNamesWhatTheConfirmationWaitsFor)
{
    Ambiente_produzione e;
    // Record 0 asks for a lock on the whole table, another number for a lock on that record alone.
    const struct
    {
        const char *tabella;
        uint32_t record;
        const char *testo;
    } casi[] = {{"PRODUMOV", 0, "Tabella Dettagli Schede Produzione"},
                {"TAB_MAG", 1, "Tabella Magazzino"},
                {"MOVMAG", 0, "Tabella Movimenti"},
                {"MOVDET", 0, "Tabella Movimenti Dettaglio"},
                {"ARTICOLI", e.c1, "Codice Articolo : C1"}};
    // The hook serves the whole process; the one found here is put back after the loop.
    const auto finestra = Ganci_lib().finestra_blocco;
    Ganci_lib().finestra_blocco = [] { return std::make_unique<Righe_blocco_scheda>(); };
    const auto prima = e.stato();
    for (const auto &c : casi) {
        SCOPED_TRACE(c.tabella);
        // A second opening of the same table plays the other workstation. Its lock is taken before
        // the sheet is even opened, and given back only after the sheet is gone.
        Tabella altra;
        apriTabella(altra, QString::fromLatin1(c.tabella));
        ASSERT_TRUE(c.record ? altra.Rlock(c.record) : altra.Flock());
        // Without this the lines of an earlier case could satisfy the check.
        Righe_blocco_scheda::righe.clear();
        {
            Scheda_produzione s;
            ASSERT_TRUE(s.Apri());
            e.prepara(s);
            EXPECT_FALSE(s.Conferma());
        }
        EXPECT_TRUE(Righe_blocco_scheda::righe.contains(QString::fromUtf8(c.testo)))
            << Righe_blocco_scheda::righe.join(u'|').toStdString();
        altra.Close();
    }
    Ganci_lib().finestra_blocco = finestra;
    // One comparison for the five cases: none of the refused confirmations may have left a trace.
    confrontaFotografie(prima, e.stato());
}

// Two workstations: the same typed number (one refused), and a loaded
// sheet held by one is waited for by the other, who gives up: nothing
// loaded.
TEST(SchedaProduzione, TwoWorkstations)
{
    Ambiente_produzione e;
    // Through pronto the children say they are ready, through via the parent lets them go. Both
    // have their sheet prepared before either confirms, so the two confirmations really compete
    // for number 10.
    int pronto[2], via[2];
    ASSERT_EQ(::pipe(pronto), 0);
    ASSERT_EQ(::pipe(via), 0);
    std::vector<pid_t> figli;
    for (int i = 0; i < 2; ++i) {
        const pid_t f = ::fork();
        if (f == 0) {
            Scheda_produzione s;
            if (!s.Apri(false))
                ::_exit(3);
            s.data = Giorno;
            s.Scegli_prodotto(e.p1);
            s.quantita = 100;
            e.servizi.prompts.answers.push_back(Si);
            if (!s.Esplodi())
                ::_exit(4);
            s.numero = 10;
            char c = 'r';
            if (::write(pronto[1], &c, 1) != 1 || ::read(via[0], &c, 1) != 1)
                ::_exit(6);
            ::_exit(s.Conferma() ? 0 : 5);
        }
        figli.push_back(f);
    }
    char c = 0;
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(::read(pronto[0], &c, 1), 1);
    // One byte for each child; a child reads just one and goes on.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(::write(via[1], "g", 1), 1);
    int riusciti = 0, rifiutati = 0;
    for (pid_t f : figli) {
        int st = 0;
        ::waitpid(f, &st, 0);
        // 0 is a confirmed sheet and 5 a refused one. Another code means that the child failed
        // before confirming, which would otherwise be counted as a refusal.
        ASSERT_TRUE(WIFEXITED(st));
        (WEXITSTATUS(st) == 0 ? riusciti : rifiutati) += 1;
        EXPECT_TRUE(WEXITSTATUS(st) == 0 || WEXITSTATUS(st) == 5) << WEXITSTATUS(st);
    }
    EXPECT_EQ(riusciti, 1);
    EXPECT_EQ(rifiutati, 1);
    // Sheet 42 and one sheet 10, with the two movements of a single confirmation: the refused
    // child wrote nothing.
    EXPECT_EQ(vivi(e.produzio), 2);
    EXPECT_EQ(vivi(e.movmag), 2);

    // Held here: the other workstation loads it read-only and can neither
    // confirm nor delete it.
    Scheda_produzione s;
    ASSERT_TRUE(s.Apri(false));
    // This form stays alive until the end of the test and holds the sheet while the child below
    // tries to load it.
    ASSERT_TRUE(s.Carica(10, Giorno));
    const pid_t f = ::fork();
    if (f == 0) {
        // Changes the hook in the child's own memory only, so there is nothing to put back in the
        // parent.
        Ganci_lib().finestra_blocco = [] { return std::make_unique<Rinuncia_blocco_scheda>(); };
        Scheda_produzione t;
        if (!t.Apri(false))
            ::_exit(3);
        // After giving up, the load must fail and the form must hold no sheet. The exit code then
        // also checks that the window was shown exactly once.
        if (t.Carica(10, Giorno) || t.Caricata())
            ::_exit(4);
        ::_exit(Rinuncia_blocco_scheda::mostrate == 1 ? 0 : 5);
    }
    int st = 0;
    ::waitpid(f, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    EXPECT_EQ(vivi(e.produzio), 2);
    for (int fd : {pronto[0], pronto[1], via[0], via[1]})
        ::close(fd);
}
