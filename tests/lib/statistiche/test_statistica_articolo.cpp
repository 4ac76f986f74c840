// Monthly averages of an article over the working year and the one before,
// on invoice and movement lines written through the schema.

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "lib/statistiche/analisi/statistica_articolo.h"
#include "platform/ui/scripted_services.h"

#include <QDir>
#include <QFile>

using namespace vorn;
using namespace vorn::test;

namespace {

// Causals, by record number (= code).
enum : int { FATTURA = 1, NOTA_CREDITO, PROFORMA, CARICO_COSTO, CARICO_SOLO_GIACENZA, SOLO_COSTO };

// Each test gets freshly written tables for 2024 and 2025, runs the calculation through calcola()
// and checks the rows it returns, the messages shown and the work tables left on disk. SetUp()
// writes the same lines for every test, so a line added for one article must not disturb the
// averages expected for it elsewhere.
class StatisticaArticolo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The session is shared state that the calculation reads later; TearDown() puts the year
        // back to 0 so that it does not leak into other tests.
        Sessione_corrente().Anno_lavoro = 2025;
        // The folders are ordered by year: index 0 is 2024, index 1 is 2025. Lines written to the
        // wrong one would turn up under the wrong year.
        anno_prima = QString::fromStdString(area.anni.at(0).string());
        anno_corrente = QString::fromStdString(area.anni.at(1).string());
        scrivi(anno_corrente, [](Tabella &fat, Tabella &mov) {
            riga_fattura(fat, FATTURA, "ASSE", {2025, 1, 10}, 2, 20);
            riga_fattura(fat, NOTA_CREDITO, "ASSE", {2025, 2, 1}, 1, 5);
            riga_fattura(fat, PROFORMA, "ASSE", {2025, 2, 2}, 1, 5);
            // A retail sale comes from the movements, not from the invoices, and carries TIPOMOV
            // "V"; with tipo 1 it counts beside the invoices. The "C" load below it must not.
            riga_movimento(mov, "V", FATTURA, "ASSE", {2025, 3, 3}, 1, 11);
            riga_movimento(mov, "C", CARICO_COSTO, "ASSE", {2025, 3, 4}, 50, 100);
            riga_fattura(fat, FATTURA, "ASSE", {2025, 4, 1}, 4, 0); // no amount: left out
            riga_fattura(fat, FATTURA, "L'ARTE", {2025, 5, 1}, 1, 5);

            // VITE is the purchase article. January has 2 pieces for 10 and 3 for 30; counting
            // both amounts would give 40 / 5 = 8 instead of the expected 10 / 2 = 5.
            riga_movimento(mov, "C", CARICO_COSTO, "VITE", {2025, 1, 5}, 2, 10);
            riga_movimento(mov, "C", CARICO_SOLO_GIACENZA, "VITE", {2025, 1, 6}, 3, 30);
            riga_movimento(mov, "C", SOLO_COSTO, "VITE", {2025, 2, 6}, 4, 24);
            riga_movimento(mov, "C", 99, "VITE", {2025, 2, 7}, 7, 70); // no such causal
            riga_movimento(mov, "V", FATTURA, "VITE", {2025, 3, 1}, 1, 99);
        });
        scrivi(anno_prima, [](Tabella &fat, Tabella &) {
            riga_fattura(fat, FATTURA, "ASSE", {2024, 6, 1}, 1, 6);
            riga_fattura(fat, FATTURA, "ASSE", {2024, 7, 1}, 1, 7);
            riga_fattura(fat, FATTURA, "ASSE", {2024, 8, 1}, 1, 3);
            riga_fattura(fat, FATTURA, "ASSE", {2024, 9, 1}, 1, 1);
            // October and November are chosen for rounding: 12361 / 10000 = 1.2361 becomes 1.24
            // and 12349 / 10000 = 1.2349 becomes 1.23.
            riga_fattura(fat, FATTURA, "ASSE", {2024, 10, 1}, 10000, 12361);
            riga_fattura(fat, FATTURA, "ASSE", {2024, 11, 1}, 10000, 12349);
            riga_fattura(fat, FATTURA, "ASSE", {2024, 12, 1}, 1.5, 3, 2); // another customer
        });
    }
    void TearDown() override { Sessione_corrente().Anno_lavoro = 0; }

    // Invoice lines and movement lines name the causal, date and amount fields differently, hence
    // two helpers. Customer 1201/1 is the default, and ssss lets a line belong to another one
    // under the same MMCC.
    static void riga_fattura(Tabella &t, int causale, const char *articolo, QDate data, double qta, double importo,
                             int ssss = 1)
    {
        aggiungi(t, {{"TIPO", "A"},
                     {"ARTICOLO", articolo},
                     {"CODCAUSA", causale},
                     {"DATA", data},
                     {"QTA", qta},
                     {"IMPXFAT", importo},
                     {"MMCC", 1201},
                     {"SSSS", ssss}});
    }
    static void riga_movimento(Tabella &t, const char *tipomov, int causale, const char *articolo, QDate data,
                               double qta, double importo)
    {
        aggiungi(t, {{"TIPO", "A"},
                     {"TIPOMOV", tipomov},
                     {"ARTICOLO", articolo},
                     {"CAUSALE", causale},
                     {"DATA_REG", data},
                     {"QTA", qta},
                     {"IMPORTONET", importo},
                     {"MMCC", 1201},
                     {"SSSS", 1}});
    }
    // The causals and the lines of one year's folder.
    template <class F> void scrivi(const QString &cartella, F righe)
    {
        // ASSERT_TRUE returns from the function it stands in, so this helper must stay void.
        Tabella causali(QStringLiteral("CAUSAMAG")), fat(QStringLiteral("FATMOV")), mov(QStringLiteral("MOVDET"));
        for (auto [t, file] : {std::pair{&causali, "CAUSAMAG.DBF"}, {&fat, "FATMOV.DBF"}, {&mov, "MOVDET.DBF"}})
            ASSERT_TRUE(Apri_file_tabella(*t, false, QLatin1String(file), {}, cartella, true)) << file;
        // The order must match the enum above, because a row's position becomes its code: the
        // fourth row gets code 4, CARICO_COSTO. Insert a new causal at the same place in both
        // lists.
        struct C
        {
            const char *tipo, *giacenza, *costo;
        } tipi[] = {{"F", "", ""}, {"N", "", ""}, {"P", "", ""}, {"C", "+", "S"}, {"C", "+", ""}, {"C", "", "S"}};
        for (const C &c : tipi) {
            // The code is the record number, known once the row has been appended, so the row is
            // written first and CODICE filled in afterwards.
            const uint32_t r = aggiungi(causali, {{"TIPO", c.tipo}, {"GIACENZA", c.giacenza}, {"COSTO_ULT", c.costo}});
            modifica(causali, r, {{"CODICE", double(r)}});
        }
        // The callback gets both line tables already open and fills them; a year without movements
        // simply ignores the second.
        righe(fat, mov);
    }
    // tipo 1 asks for sale prices and 0 for purchase costs. The partner rows need both mmcc and
    // ssss, so the zero defaults leave them out. The structure is the caller's and may be used for
    // several runs.
    bool calcola(Statistica_articolo &s, const char *codice, int tipo = 1, int mmcc = 0, int ssss = 0)
    {
        s.codice = QString::fromLatin1(codice);
        s.anno = 2025;
        s.tipo = tipo;
        s.mmcc = mmcc;
        s.ssss = ssss;
        return Calcola_statistica_articolo(s, nullptr);
    }
    bool esiste(const char *file) const
    {
        return QFile::exists(QDir(Sessione_corrente().Area_comune_2).filePath(QLatin1String(file)));
    }

    // Declared first so that the work area is built before the scripted services and before
    // SetUp() reads its year folders.
    AreaDiLavoro area;
    // Collects the texts of the messages shown, which the tests read back; they pile up over the
    // whole test.
    ui::ScriptedServices servizi;
    QString anno_prima, anno_corrente;
};

TEST_F(StatisticaArticolo, SalePricesFromInvoicesAndRetailSalesOverTwoYears)
{
    Statistica_articolo s;
    ASSERT_TRUE(calcola(s, " asse")) << servizi.prompts.texts().join('|').toStdString();
    // The calculation trims and upper-cases the code in the caller's structure: " asse" comes back
    // as "ASSE".
    EXPECT_EQ(s.codice, QStringLiteral("ASSE"));
    ASSERT_EQ(s.generale.size(), 2u);
    EXPECT_TRUE(s.partner.empty());
    // The newest year comes first, so y is 2025 and p is 2024.
    const Riga_statistica &y = s.generale[0], &p = s.generale[1];
    EXPECT_EQ(y.anno, 2025);
    EXPECT_EQ(p.anno, 2024);

    // Credit note, pro-forma and the load leave February empty and March
    // is the retail sale alone; March's change is against January.
    struct Mese
    {
        const Riga_statistica &r;
        int mese;
        // Average price, quantity, and percent change against the last earlier month of the same
        // year that has a price. January 2025 expects 0 although December 2024 had a price of 2,
        // so the change does not cross years.
        double p, q, x;
    } casi[] = {
        {y, 1, 10, 2, 0},         {y, 2, 0, 0, 0},
        {y, 3, 11, 1, 10},        {y, 4, 0, 0, 0},
        {p, 6, 6, 1, 0},          {p, 7, 7, 1, 16.66},
        {p, 8, 3, 1, -57.14},     {p, 9, 1, 1, -66.66},
        {p, 10, 1.24, 10000, 24}, {p, 11, 1.23, 10000, -0.8},
        {p, 12, 2, 1.5, 62.6},
    };
    // The change is worked out on the rounded prices and then cut, not rounded, to two decimals.
    // July: (7 - 6) / 6 = 16.666, shown as 16.66. November: (1.23 - 1.24) / 1.24 = -0.806, shown
    // as -0.8; the unrounded prices would give about -0.1.
    for (const Mese &c : casi) {
        SCOPED_TRACE(std::to_string(c.r.anno) + "/" + std::to_string(c.mese));
        EXPECT_DOUBLE_EQ(c.r.p[c.mese - 1], c.p);
        EXPECT_DOUBLE_EQ(c.r.q[c.mese - 1], c.q);
        EXPECT_NEAR(c.r.x[c.mese - 1], c.x, 1e-9);
    }

    // The work tables stay in the second common area.
    EXPECT_TRUE(esiste("_ASPMA.DBF"));
    EXPECT_FALSE(esiste("_CSPMA.DBF"));
    Tabella r(QStringLiteral("_ASPMR"));
    ASSERT_TRUE(Apri_file_tabella(r, false, QStringLiteral("_ASPMR.DBF"), {}, Sessione_corrente().Area_comune_2, true));
    for (const char *campo : {"ANNO", "Q_1", "I_12", "QN_7", "P_12"})
        EXPECT_GT(r.FieldNum(campo), 0) << campo;
    EXPECT_EQ(r.RecCount(), 2u);
    r.GoTop();
    EXPECT_EQ(r.GetInteger("ANNO"), 2025); // descending years
    // The work table keeps the month's total amount, 20, not the average of 10.
    EXPECT_DOUBLE_EQ(r.GetDouble("I_1"), 20);
}

TEST_F(StatisticaArticolo, PartnerStepsOnlyWithBothCodes)
{
    Statistica_articolo s;
    ASSERT_TRUE(calcola(s, "ASSE", 1, 1201, 1));
    ASSERT_EQ(s.partner.size(), 2u);
    // Index 1 is 2024 and month index 11 is December. That invoice went to 1201/2, so it shows in
    // the general row below but not in the row for 1201/1.
    EXPECT_DOUBLE_EQ(s.partner[1].p[11], 0); // December was another customer's
    EXPECT_DOUBLE_EQ(s.generale[1].p[11], 2);
    // The retail sale of March carries the same customer codes, so it counts for the partner too.
    EXPECT_DOUBLE_EQ(s.partner[0].p[2], 11);
    EXPECT_TRUE(esiste("_CSPMR.DBF"));

    // A second run starts from fresh work tables; without SSSS no partner.
    ASSERT_TRUE(calcola(s, "ASSE", 1, 1201, 0));
    EXPECT_TRUE(s.partner.empty());
    EXPECT_FALSE(esiste("_CSPMA.DBF"));
    EXPECT_FALSE(esiste("_CSPMR.DBF"));
    EXPECT_TRUE(esiste("_ASPMR.DBF"));
}

TEST_F(StatisticaArticolo, PurchaseCostsFollowTheCausals)
{
    Statistica_articolo s;
    ASSERT_TRUE(calcola(s, "VITE", 0));
    // VITE has no lines in 2024, and a year without lines gives no row at all rather than a row of
    // zeros.
    ASSERT_EQ(s.generale.size(), 1u);
    const Riga_statistica &r = s.generale[0];
    // January: both loads add to the quantity, only the one that updates the
    // last cost to the average. February: no stock effect, cost only.
    EXPECT_DOUBLE_EQ(r.q[0], 5);
    EXPECT_DOUBLE_EQ(r.p[0], 5);
    EXPECT_DOUBLE_EQ(r.q[1], 0);
    // 24 / 4 = 6, an average that exists although the month's quantity is 0. The line with causal
    // 99 would have made it 94 / 11. The change is (6 - 5) / 5 = 20 percent.
    EXPECT_DOUBLE_EQ(r.p[1], 6);
    EXPECT_DOUBLE_EQ(r.x[1], 20);
    EXPECT_DOUBLE_EQ(r.p[2], 0); // the sale does not count
}

TEST_F(StatisticaArticolo, QuoteInTheCodeIsData)
{
    Statistica_articolo s;
    // The apostrophe has to reach the query as part of the value; if it ended the text there, the
    // statement would break or match nothing. The one invoice in May gives 5 / 1 = 5.
    ASSERT_TRUE(calcola(s, "l'arte")) << servizi.prompts.texts().join('|').toStdString();
    ASSERT_EQ(s.generale.size(), 1u);
    EXPECT_DOUBLE_EQ(s.generale[0].p[4], 5);

    // An article without lines is a success with an empty result, and the row left in s by the run
    // before is cleared.
    ASSERT_TRUE(calcola(s, "NESSUNO"));
    EXPECT_TRUE(s.generale.empty());
}

TEST_F(StatisticaArticolo, WithoutCompanyAreasOnlyTheWorkingYear)
{
    // Without this table the year before cannot be looked up; the run then keeps to the working
    // year and shows no message.
    ASSERT_TRUE(QFile::remove(QDir(Sessione_corrente().Area_2).filePath(QStringLiteral("AREEDIT.DBF"))));
    Statistica_articolo s;
    ASSERT_TRUE(calcola(s, "ASSE"));
    ASSERT_EQ(s.generale.size(), 1u);
    EXPECT_EQ(s.generale[0].anno, 2025);
    EXPECT_TRUE(servizi.prompts.texts().isEmpty());
}

// An unusable year before in AREEDIT: the year lookup tells why (nothing for
// a year not listed, as 2023 here) and the run goes on without that year.
TEST_F(StatisticaArticolo, AnUnusableYearBeforeIsToldAndLeftOut)
{
    const struct
    {
        const char *nome;
        int anno;          // the 2024 row's year after the change
        const char *area;  // the 2024 row's area after the change, null to keep it
        bool doppio;       // 2024 listed once more
        const char *testo; // the message, "" for none
    } casi[] = {
        {"listed twice", 2024, nullptr, true, "L'Anno di lavoro è definito più volte"},
        {"folder missing", 2024, "ROSSI\\2099", false, "L'Area non esiste nella cartella archivi"},
        {"not listed", 1990, nullptr, false, ""},
    };
    const QString cartella = Sessione_corrente().Area_2;
    const QString file = QDir(cartella).filePath(QStringLiteral("AREEDIT.DBF"));
    // Every case starts again from this copy, so the change made for one does not carry into the
    // next.
    const QString copia = file + QStringLiteral(".orig");
    ASSERT_TRUE(QFile::copy(file, copia));
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // QFile::copy() does not overwrite, so the changed table has to go before the copy is put
        // back.
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(copia, file));
        {
            Tabella aree(QStringLiteral("AREEDIT"));
            ASSERT_TRUE(Apri_file_tabella(aree, false, QStringLiteral("AREEDIT.DBF"), {}, cartella, true));
            // Record numbers start at 1, so 0 still standing after the loop means that no 2024 row
            // was found.
            uint32_t riga = 0;
            QString area;
            for (aree.GoTop(); !aree.Eof(); aree.Skip(1))
                if (aree.GetInteger("ANNO") == 2024) {
                    riga = aree.RecNo();
                    area = aree.GetTrimString("AREA");
                }
            ASSERT_GT(riga, 0u);
            if (c.doppio)
                aggiungi(aree, {{"ANNO", 2024}, {"AREA", area}});
            else
                modifica(aree, riga, {{"ANNO", c.anno}, {"AREA", c.area ? QString::fromLatin1(c.area) : area}});
            aree.Close();
        }
        // Messages of earlier cases are still in the list; the count taken here lets mid() pick
        // out those of this run.
        const qsizetype prima = servizi.prompts.texts().size();
        Statistica_articolo s;
        ASSERT_TRUE(calcola(s, "ASSE")) << servizi.prompts.texts().join('|').toStdString();
        const QStringList messaggi = servizi.prompts.texts().mid(prima);
        if (*c.testo) {
            ASSERT_EQ(messaggi.size(), 1) << messaggi.join(u'|').toStdString();
            EXPECT_TRUE(
                messaggi[0].startsWith(QStringLiteral("ATTENZIONE !\n\nAREE DI LAVORO DELLA DITTA\n\nAnno : 2024")))
                << messaggi[0].toStdString();
            // The expected text holds an accented letter in UTF-8, so fromLatin1() would not match
            // it.
            EXPECT_TRUE(messaggi[0].contains(QString::fromUtf8(c.testo))) << messaggi[0].toStdString();
        } else {
            EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(u'|').toStdString();
        }
        // 2024's six invoices are not read.
        ASSERT_EQ(s.generale.size(), 1u);
        EXPECT_EQ(s.generale[0].anno, 2025);
    }
    QFile::remove(copia);
}

TEST_F(StatisticaArticolo, FailuresShowTheirMessageAndNoWindow)
{
    int finestre = 0;
    // The hook counts the windows asked for, and no call in this test may raise the count.
    Ganci_lib().liste.statistica_articolo = [&finestre](const Statistica_articolo &) { ++finestre; };

    // Nothing to do without a code or a year.
    Apri_lista_statistica_articolo({.codice = QStringLiteral("  "), .anno = 2025});
    Apri_lista_statistica_articolo({.codice = QStringLiteral("ASSE"), .anno = 0});
    EXPECT_TRUE(servizi.prompts.texts().isEmpty());
    EXPECT_EQ(finestre, 0);

    // A year's causals missing: the first statement fails.
    ASSERT_TRUE(QFile::remove(QDir(anno_corrente).filePath(QStringLiteral("CAUSAMAG.DBF"))));
    Apri_lista_statistica_articolo({.codice = QStringLiteral("ASSE"), .anno = 2025});
    ASSERT_EQ(servizi.prompts.texts().size(), 1);
    EXPECT_TRUE(servizi.prompts.texts().last().startsWith(
        QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL 1.\nImpossibile proseguire.\n\n")));

    // No year has its movements.
    for (const QString &c : {anno_corrente, anno_prima})
        ASSERT_TRUE(QFile::remove(QDir(c).filePath(QStringLiteral("MOVDET.DBF"))));
    // The causals of 2025 are still missing, yet the message is a different one: years without
    // movements are dropped before the first statement runs, and with none left it is not reached.
    Apri_lista_statistica_articolo({.codice = QStringLiteral("ASSE"), .anno = 2025});
    // last() is needed because the message of the earlier failure is still first in the list.
    EXPECT_EQ(servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Tabella Ditta Aree non inizializzata. Impossibile proseguire"));
    EXPECT_EQ(finestre, 0);
}

} // namespace
