// The line sources of an item's card: movements, DDTs, invoices and
// receipts posted as the postings post them, read back per article and per
// customer through their dated indexes; the card, an inventory to a date and
// the customer's lines agree with the progressives and with figures worked
// by hand.

#include "lib/documenti/magazzino_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/documenti/base/fonti_righe.h"
#include "lib/documenti/giacenze.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"

using namespace vorn;
using namespace vorn::test;

namespace {

// The same small stock history is held twice, as rows in the line tables and as progressives on
// the article records, so the tests can read the rows back and compare. Rows left unposted are the
// ones the reader has to skip.
class FontiRighe : public ::testing::Test
{
protected:
    // ASSE in date order: 10 on 05.01, 8 on 10.02, 5 after the DDT of 20.02, still 5 after the
    // invoice of 28.02, 4 on 01.03, 3 on 15.03 and 2 after the receipt of 10.04. The tests'
    // expected figures rest on these rows, so a new row here changes several of them.
    void SetUp() override
    {
        ASSERT_TRUE(Apri_archivi(false, {&fatmov, &bolmov, &ricmov, &bolle, &ricevute}, {}, m.catalogo, true));
        carico = causale("C", {{"CAR_QTA", "+"}, {"GIACENZA", "+"}, {"CAR_VALORE", "+"}});
        scarico = causale("S", {{"SCA_QTA", "+"}, {"GIACENZA", "-"}, {"SCA_VALORE", "+"}});
        banco = causale("V", {{"SCA_QTA", "+"}, {"GIACENZA", "-"}});
        fattura = causale("F", {{"SCA_QTA", "+"}, {"GIACENZA", "-"}, {"SCA_QTAPER", "+"}});
        differita = causale("R", {}); // invoiced from DDTs: the DDT moved the stock
        ddt = causale("B", {{"SCA_QTA", "+"}, {"GIACENZA", "-"}});
        ricevuta_c = causale("I", {{"SCA_QTA", "+"}, {"GIACENZA", "-"}});
        asse = m.articolo(QStringLiteral("ASSE"));
        vite = m.articolo(QStringLiteral("VITE"));

        riga(m.movdet, "N_REGISTRA", "DATA_REG", "CAUSALE", 1, {2025, 1, 5}, carico, 0, "ASSE", asse, 10, 100);
        riga(m.movdet, "N_REGISTRA", "DATA_REG", "CAUSALE", 2, {2025, 1, 5}, carico, 0, "VITE", vite, 100, 50);
        riga(m.movdet, "N_REGISTRA", "DATA_REG", "CAUSALE", 3, {2025, 2, 10}, scarico, 0, "ASSE", asse, 2, 20);
        riga(m.movdet, "N_REGISTRA", "DATA_REG", "CAUSALE", 4, {2025, 3, 15}, banco, 1, "ASSE", asse, 1, 15);
        // The header shares number and date with its line, and only the header carries the exit
        // deposit. Receipts keep theirs in DEPOSITO, yet the reader must hand it back as
        // deposito_uscita too; somma checks both.
        aggiungi(bolle, {{"NUMERO", 7}, {"DATA", QDate(2025, 2, 20)}, {"CODCAUSA", ddt}, {"DEPUSCITA", 1}});
        riga(bolmov, "NUMERO", "DATA", "CODCAUSA", 7, {2025, 2, 20}, ddt, 1, "ASSE", asse, 3, 45);
        riga(fatmov, "NUMERO", "DATA", "CODCAUSA", 1, {2025, 2, 28}, differita, 1, "ASSE", asse, 3, 45);
        riga(fatmov, "NUMERO", "DATA", "CODCAUSA", 2, {2025, 3, 1}, fattura, 1, "ASSE", asse, 1, 15);
        aggiungi(ricevute, {{"NUMERO", 1}, {"DATA", QDate(2025, 4, 10)}, {"CODCAUSA", ricevuta_c}, {"DEPOSITO", 2}});
        riga(ricmov, "NUMERO", "DATA", "CODCAUSA", 1, {2025, 4, 10}, ricevuta_c, 1, "ASSE", asse, 1, 15);
        // A cancelled receipt: its stock went back, its line stays.
        aggiungi(ricevute, {{"NUMERO", 2}, {"DATA", QDate(2025, 4, 11)}, {"CODCAUSA", ricevuta_c}, {"STATO", 1}});
        // Article record 0 keeps this row out of the progressives. If the reader overlooked STATO
        // 1 in the header, the card would show 8 rows and 12 unloaded instead of 7 and 8.
        riga(ricmov, "NUMERO", "DATA", "CODCAUSA", 2, {2025, 4, 11}, ricevuta_c, 1, "ASSE", 0, 4, 60);
        // A DDT causal on an invoice line is no kind invoices accept.
        riga(fatmov, "NUMERO", "DATA", "CODCAUSA", 3, {2025, 4, 12}, ddt, 1, "ASSE", 0, 6, 90);
    }

    // Returns the record number of the new causal. The rows store it as their causal code, so a
    // later Go with that code lands on the right record. The type letter decides which source
    // accepts the causal.
    int causale(const char *tipo, std::initializer_list<std::pair<const char *, const char *>> segni)
    {
        std::vector<std::pair<const char *, const char *>> campi(segni);
        campi.push_back({"TIPO", tipo});
        m.causali.AppendBlank();
        for (auto &[f, v] : campi)
            m.causali.ReplaceString(f, QString::fromLatin1(v));
        Scrivi_codice_record(m.causali);
        m.causali.Commit();
        m.causali.Unlock(0);
        return int(m.causali.RecNo());
    }

    // A line appended and, when it names the article's record, posted as
    // the postings post it.
    void riga(Tabella &t, const char *numero, const char *data, const char *campo_causale, int n, QDate d, int c,
              int ssss, const char *codice, uint32_t articolo, double qta, double valore)
    {
        // With ssss 0 the row has no customer and MMCC is 0 as well. The row gets the quantity but
        // not valore, which goes only to the posting below; Somma totals quantities alone.
        aggiungi(t, {{numero, n},
                     {data, d},
                     {campo_causale, c},
                     {"MMCC", ssss ? 1201 : 0},
                     {"SSSS", ssss},
                     {"TIPO", "A"},
                     {"ARTICOLO", codice},
                     {"QTA", qta}});
        if (articolo == 0)
            return;
        Riga_magazzino r;
        r.record_articolo = articolo;
        r.quantita = qta;
        r.valore = valore;
        r.data = d;
        // Aggiorna_progressivi takes the signs from the current causal record, so it has to be
        // selected before the call. ASSERT_TRUE leaves only this helper, which must stay void for
        // it to compile.
        m.causali.Go(uint32_t(c));
        ASSERT_TRUE(Aggiorna_progressivi(true, m.causali, m.articoli, r));
    }

    struct Somma
    {
        double giacenza = 0, car_qu = 0, sca_qu = 0;
        int righe = 0;
        std::vector<QDate> date;
    };
    // Runs one query over the four sources and adds up what each row does to the stock. apri
    // starts the query on a fresh iterator and must return true even when nothing matches. Dates
    // are collected source after source, so the list as a whole is not in date order.
    template <class Apri> Somma somma(Apri apri)
    {
        Somma s;
        // DDTs and receipts need their header table: the deposit is held there, and so is a
        // receipt's cancelled state.
        struct
        {
            Fonte_righe fonte;
            Tabella *righe, *testate;
        } fonti[] = {{Fonte_righe::Movimenti, &m.movdet, nullptr},
                     {Fonte_righe::Fatture, &fatmov, nullptr},
                     {Fonte_righe::Ddt, &bolmov, &bolle},
                     {Fonte_righe::Ricevute, &ricmov, &ricevute}};
        for (auto &f : fonti) {
            Righe_fonte it(f.fonte, *f.righe, m.causali, f.testate);
            EXPECT_TRUE(apri(it));
            Riga_fonte r;
            while (it.Prossima(r)) {
                // The causal table is shared with the iterator, and this moves its current record
                // between two calls of Prossima, so the iteration must not depend on that
                // position.
                m.causali.Go(uint32_t(r.causale));
                const Effetto_riga e = Effetto_causale(Segni_della_causale(m.causali), r.quantita, r.valore);
                s.giacenza += e.giacenza;
                s.car_qu += e.car_qu;
                s.sca_qu += e.sca_qu;
                ++s.righe;
                s.date.push_back(r.data);
                if (f.fonte == Fonte_righe::Ddt) {
                    EXPECT_EQ(r.deposito_uscita, 1);
                }
                if (f.fonte == Fonte_righe::Ricevute) {
                    EXPECT_EQ(r.deposito_uscita, 2);
                }
            }
        }
        return s;
    }

    Magazzino m;
    Tabella fatmov{QStringLiteral("FATMOV")}, bolmov{QStringLiteral("BOLMOV")}, ricmov{QStringLiteral("RICMOV")},
        bolle{QStringLiteral("BOLLE")}, ricevute{QStringLiteral("RICEVUTE")};
    int carico = 0, scarico = 0, banco = 0, fattura = 0, differita = 0, ddt = 0, ricevuta_c = 0;
    uint32_t asse = 0, vite = 0;
};

TEST_F(FontiRighe, TheCardAgreesWithThePostedProgressives)
{
    // The code is given in lower case while the rows hold ASSE: the search must not depend on
    // case.
    const Somma s = somma([](Righe_fonte &it) { return it.Per_articolo(QStringLiteral("A"), QStringLiteral("asse")); });
    // By hand: 10 loaded; 2 + 1 + 3 + 1 + 1 unloaded; the deferred invoice
    // moves nothing, the cancelled receipt and the DDT-kind invoice line
    // are not read.
    EXPECT_EQ(s.righe, 7);
    EXPECT_EQ(s.giacenza, 2);
    EXPECT_EQ(s.car_qu, 10);
    EXPECT_EQ(s.sca_qu, 8);
    m.articoli.Go(asse);
    EXPECT_EQ(m.articoli.GetDouble("GIACENZA"), s.giacenza);
    EXPECT_EQ(m.articoli.GetDouble("PRO_CAR_QU"), s.car_qu);
    EXPECT_EQ(m.articoli.GetDouble("PRO_SCA_QU"), s.sca_qu);
    // Each source in date order: movements 05.01, 10.02, 15.03; invoices
    // 28.02, 01.03; the DDT; the receipt.
    const std::vector<QDate> date{{2025, 1, 5}, {2025, 2, 10}, {2025, 3, 15}, {2025, 2, 28},
                                  {2025, 3, 1}, {2025, 2, 20}, {2025, 4, 10}};
    EXPECT_EQ(s.date, date);

    const Somma v = somma([](Righe_fonte &it) { return it.Per_articolo(QStringLiteral("A"), QStringLiteral("VITE")); });
    m.articoli.Go(vite);
    EXPECT_EQ(v.righe, 1);
    EXPECT_EQ(v.giacenza, 100);
    EXPECT_EQ(m.articoli.GetDouble("GIACENZA"), 100);
}

TEST_F(FontiRighe, InventoryToADateAndTheCustomersLines)
{
    // To 28.02: 10 - 2 - 3 (the DDT); the deferred invoice that day moves nothing.
    const Somma a = somma([](Righe_fonte &it) {
        // The empty start date leaves the range open at the beginning. The end date is included:
        // the invoice of 28.02 is one of the four rows.
        return it.Per_articolo(QStringLiteral("A"), QStringLiteral("ASSE"), {}, QDate(2025, 2, 28));
    });
    EXPECT_EQ(a.giacenza, 5);
    EXPECT_EQ(a.righe, 4);
    // From 01.03: the counter sale, the invoice, the receipt.
    const Somma b = somma([](Righe_fonte &it) {
        return it.Per_articolo(QStringLiteral("A"), QStringLiteral("ASSE"), QDate(2025, 3, 1));
    });
    EXPECT_EQ(b.giacenza, -3);
    // The two ranges meet between 28.02 and 01.03 without overlapping, so 5 and -3 add up to the
    // full card's 2.
    EXPECT_EQ(a.giacenza + b.giacenza, 2);

    // Customer 1201/1: counter sale, DDT, both invoices, the receipt.
    const Somma c = somma([](Righe_fonte &it) { return it.Per_cliente(1201, 1); });
    EXPECT_EQ(c.righe, 5);
    EXPECT_EQ(c.giacenza, -6);
    const Somma marzo = somma([](Righe_fonte &it) { return it.Per_cliente(1201, 1, {2025, 3, 1}, {2025, 3, 31}); });
    EXPECT_EQ(marzo.righe, 2);
    EXPECT_EQ(marzo.giacenza, -2);
    EXPECT_EQ(somma([](Righe_fonte &it) { return it.Per_cliente(1201, 9); }).righe, 0);
}

TEST_F(FontiRighe, AcceptedKindsPerSource)
{
    struct Caso
    {
        Fonte_righe fonte;
        const char *articoli, *mezzi;
    } casi[] = {{Fonte_righe::Movimenti, "MCSVJ", "MCS"},
                {Fonte_righe::Fatture, "FARDHKNL", "FARDHKNL"},
                {Fonte_righe::Ddt, "B", "B"},
                {Fonte_righe::Ricevute, "I", ""}};
    // The letters are causal types. B is not in the invoices' list, so the DDT-kind row of 12.04
    // is left out, while R is, so the deferred invoice counts as a row although it moves nothing.
    for (const Caso &k : casi) {
        EXPECT_STREQ(Descrizione_fonte(k.fonte).tipi_articoli, k.articoli);
        EXPECT_STREQ(Descrizione_fonte(k.fonte).tipi_mezzi, k.mezzi);
    }
}

} // namespace
