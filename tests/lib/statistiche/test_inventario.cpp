// The article inventory: the value bases with the class-discount fallback
// and the stock conditions worked by hand, the stock to a date equal to the
// postings up to that date, and the inventory record written.

#include "lib/documenti/magazzino_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/archivi/tabelle_lavoro.h"
#include "lib/documenti/giacenze.h"
#include "lib/statistiche/analisi/inventario.h"

using namespace vorn;
using namespace vorn::test;

namespace {

// Works on a struct filled by hand. The fields hold different numbers, so a basis that read its
// neighbour would fail here: the old cost must give 6 and not the 5 of the last cost.
TEST(ValoreInventario, BasiEScontiDiClasse)
{
    Dati_valore_inventario a;
    a.cos_med_po = 4;
    a.costo_ult = 5;
    a.costo_old = 6;
    a.costo_ord = 7;
    a.costo_lav = 8;
    a.costo_alt = 9;
    a.listino_netto = 12.5;
    // No row of the table below expects this 100. With the costs present and a list price of 12.5,
    // the price of list 1 must stay out of the result; it serves only as the fallback tested
    // further down.
    a.prezzo_1_netto = 100;
    const struct
    {
        // The struct has room for one list price, so INV_LISTINO_1 and INV_LISTINO_1 + 6 both give
        // 12.5. The basis tells which list was asked for, and Listino_della_base turns it into a
        // number.
        int base;
        double atteso;
    } basi[] = {{INV_COSTO_MEDIO, 4},  {INV_COSTO_ULTIMO, 5},     {INV_COSTO_VECCHIO, 6},     {INV_COSTO_ORDINATO, 7},
                {INV_LISTINO_1, 12.5}, {INV_LISTINO_1 + 6, 12.5}, {INV_COSTO_LAVORAZIONE, 8}, {INV_COSTO_ALTRO, 9}};
    for (const auto &b : basi)
        EXPECT_DOUBLE_EQ(Valore_unitario_inventario(a, b.base), b.atteso) << b.base;
    // The list number is the distance from INV_LISTINO_1 plus one, so + 2 gives list 3. A basis
    // that is not a price list answers 1, the list the fallback starts from.
    EXPECT_EQ(Listino_della_base(INV_LISTINO_1 + 2), 3);
    EXPECT_EQ(Listino_della_base(INV_COSTO_ULTIMO), 1);

    // A missing last cost: list 1 (100) less the class's 10 and 5 = 85,50.
    Dati_valore_inventario c;
    // The costs keep their defaults here, which is what makes them count as missing. The discounts
    // apply one after the other: 100 less 10% is 90, and 90 less 5% is 85.50. Adding them to 15%
    // would give 85.
    c.prezzo_1_netto = 100;
    // classe_attiva is not set, yet the discounts are expected to apply, so the struct must start
    // with the class active.
    c.classe = c.classe_trovata = true;
    c.sconti_classe[0] = 10;
    c.sconti_classe[1] = 5;
    EXPECT_NEAR(Valore_unitario_inventario(c, INV_COSTO_ULTIMO), 85.50, 1e-9);
    // Not for a price list or a working cost.
    EXPECT_DOUBLE_EQ(Valore_unitario_inventario(c, INV_LISTINO_1), 0);
    EXPECT_DOUBLE_EQ(Valore_unitario_inventario(c, INV_COSTO_LAVORAZIONE), 0);
    // Five discounts of 10 folded into one: 100 x 0,9^5 = 59,049.
    for (double &s : c.sconti_classe)
        s = 10;
    // The loop fills the whole array, so this element is cleared again to leave the five tens of
    // the worked figure.
    c.sconti_classe[5] = 0;
    // The tolerance accepts both the exact 59.049 and the same value rounded to 59.05.
    EXPECT_NEAR(Valore_unitario_inventario(c, INV_COSTO_MEDIO), 59.05, 0.006);
    // An inactive class, or one not found, leaves the cost missing.
    c.classe_attiva = false;
    EXPECT_DOUBLE_EQ(Valore_unitario_inventario(c, INV_COSTO_MEDIO), 0);
    // Put back to true so that the next zero can come from classe_trovata alone; the two flags are
    // tested one at a time.
    c.classe_attiva = true;
    c.classe_trovata = false;
    EXPECT_DOUBLE_EQ(Valore_unitario_inventario(c, INV_COSTO_MEDIO), 0);
}

// Most conditions are tried at their edge. Stock 0 is dropped by 1, 3 and 6 and kept by 2, 5 and
// 7. Condition 4 looks at the unit value: stock 2 is kept at value 0 and dropped at value 1. The
// bounds belong to the range: 8 keeps 5 from 5 upwards, 9 keeps 5 up to 5, and 10 keeps both 5 and
// 7 but not 8.
TEST(ValoreInventario, CondizioniDiGiacenza)
{
    // condition, stock, unit value, v1, v2, kept
    const struct
    {
        int c;
        double s, v, v1, v2;
        bool si;
    } casi[] = {{0, -3, 0, 0, 0, true}, {1, 0, 1, 0, 0, false}, {1, -1, 1, 0, 0, true}, {2, 0, 1, 0, 0, true},
                {3, 0, 1, 0, 0, false}, {3, 2, 1, 0, 0, true},  {4, 2, 1, 0, 0, false}, {4, 2, 0, 0, 0, true},
                {5, 0, 1, 0, 0, true},  {6, 0, 1, 0, 0, false}, {6, -1, 1, 0, 0, true}, {7, 0, 1, 0, 0, true},
                {8, 5, 1, 5, 0, true},  {8, 4, 1, 5, 0, false}, {9, 5, 1, 5, 0, true},  {9, 6, 1, 5, 0, false},
                {10, 5, 1, 5, 7, true}, {10, 7, 1, 5, 7, true}, {10, 8, 1, 5, 7, false}};
    for (const auto &k : casi)
        EXPECT_EQ(Condizione_giacenza(k.c, k.s, k.v, k.v1, k.v2), k.si) << k.c << " " << k.s;
}

class Inventario : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Apri_archivi(false, {&movmag, &fatmov, &fatture}, {}, m.catalogo, true));
        carico = causale("C", "+");
        scarico = causale("S", "-");
        nota = causale("N", "+");
        inventario = causale("M", "+", "+");
    }
    // Appends a causal and returns its record number, which is how the lines refer to it. Type C
    // copies the stock sign into CAR_QTA, while type S writes a plus in SCA_QTA although its stock
    // sign is minus, because the unload counter grows as the stock falls. Type N gets neither
    // counter and still moves the stock.
    int causale(const char *tipo, const char *giacenza, const char *giacenzain = "")
    {
        m.causali.AppendBlank();
        m.causali.ReplaceString("TIPO", QString::fromLatin1(tipo));
        m.causali.ReplaceString("GIACENZA", QString::fromLatin1(giacenza));
        m.causali.ReplaceString("GIACENZAIN", QString::fromLatin1(giacenzain));
        m.causali.ReplaceString("CAR_QTA", QString::fromLatin1(*tipo == 'C' ? giacenza : ""));
        m.causali.ReplaceString("SCA_QTA", QString::fromLatin1(*tipo == 'S' ? "+" : ""));
        Scrivi_codice_record(m.causali);
        m.causali.Commit();
        m.causali.Unlock(0);
        return int(m.causali.RecNo());
    }
    // Writes header and line, then posts the same quantity on the article's record. The stock
    // replayed from the lines can thus be compared with the stock the postings left. The assertion
    // at the end leaves this helper only; the calling test goes on.
    void movimento(int n, QDate d, int c, double qta, uint32_t articolo)
    {
        aggiungi(movmag, {{"N_REGISTRA", n}, {"DATA_REG", d}});
        aggiungi(
            m.movdet,
            {{"N_REGISTRA", n}, {"DATA_REG", d}, {"CAUSALE", c}, {"TIPO", "A"}, {"ARTICOLO", "ASSE"}, {"QTA", qta}});
        Riga_magazzino r;
        r.record_articolo = articolo;
        r.quantita = qta;
        r.data = d;
        // Aggiorna_progressivi is handed the causals table itself, so the table must already stand
        // on the causal of this movement.
        m.causali.Go(uint32_t(c));
        ASSERT_TRUE(Aggiorna_progressivi(true, m.causali, m.articoli, r));
    }
    // Lines and headers are paired by index: slot 0 is the warehouse register, slot 1 the
    // invoices. The struct holds pointers to the fixture's tables, so it must not outlive the
    // fixture.
    Tabelle_scheda anno()
    {
        Tabelle_scheda t{.anno = 2025, .articoli = &m.articoli, .causali = &m.causali, .depositi = &m.depositi};
        t.righe[0] = &m.movdet;
        t.testate[0] = &movmag;
        t.righe[1] = &fatmov;
        t.testate[1] = &fatture;
        return t;
    }

    Magazzino m;
    Tabella movmag{QStringLiteral("MOVMAG")}, fatmov{QStringLiteral("FATMOV")}, fatture{QStringLiteral("FATTURE")};
    int carico = 0, scarico = 0, nota = 0, inventario = 0;
};

TEST_F(Inventario, LaGiacenzaAUnaDataEQuellaDelleRegistrazioni)
{
    const uint32_t asse = m.articolo(QStringLiteral("ASSE"), {{"COSTO_ULT", 2.5}, {"PEZZIXCONF", 7}});
    movimento(1, {2025, 1, 2}, inventario, 12, asse);
    movimento(2, {2025, 3, 1}, carico, 20, asse);
    movimento(4, {2025, 2, 10}, scarico, 5, asse); // entered after the March load
    movimento(3, {2025, 4, 15}, scarico, 9, asse);
    // Added straight to the tables and not through movimento, so the article's record does not
    // know of it. That is why the replay gives 20 below and the record's GIACENZA 18.
    aggiungi(fatture, {{"NUMERO", 1}, {"DATA", QDate(2025, 5, 1)}, {"CODCAUSA", nota}});
    aggiungi(fatmov, {{"NUMERO", 1},
                      {"DATA", QDate(2025, 5, 1)},
                      {"CODCAUSA", nota},
                      {"TIPO", "A"},
                      {"ARTICOLO", "ASSE"},
                      {"QTA", 2}});

    // The whole year: 12 + 20 - 5 - 9, and the credit note gives 2 back:
    // outflow 14 - 2 = 12, stock 32 - 12 = 20.
    Giacenza_inventario g = Giacenza_articolo(anno(), QStringLiteral("ASSE"), {2025, 1, 1}, {2025, 12, 31}, 0, false);
    EXPECT_DOUBLE_EQ(g.entrata, 32);
    EXPECT_DOUBLE_EQ(g.uscita, 12);
    EXPECT_DOUBLE_EQ(g.Finale(), 20);
    EXPECT_EQ(g.ultima_entrata, QDate(2025, 3, 1));
    // The note of 1 May takes 2 off the outflow without becoming the last unload: the date stays
    // at 15 April.
    EXPECT_EQ(g.ultima_uscita, QDate(2025, 4, 15));
    // The postings without the note: 12 + 20 - 5 - 9 = 18.
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, asse, "GIACENZA"), 18);

    // To 28.02: the inventory of January less the back-dated unload: 7.
    g = Giacenza_articolo(anno(), QStringLiteral("ASSE"), {2025, 1, 1}, {2025, 2, 28}, 0, false);
    EXPECT_DOUBLE_EQ(g.Finale(), 7);
    // A window from 01.03: the lines before are the opening stock.
    g = Giacenza_articolo(anno(), QStringLiteral("ASSE"), {2025, 3, 1}, {2025, 4, 30}, 0, false);
    // Opening 12 - 5 = 7, then 20 in and 9 out give 18. The note of 1 May falls after the end of
    // the window.
    EXPECT_DOUBLE_EQ(g.Iniziale(), 7);
    EXPECT_DOUBLE_EQ(g.entrata, 20);
    EXPECT_DOUBLE_EQ(g.uscita, 9);
    EXPECT_DOUBLE_EQ(g.Finale(), 18);

    // The record: stock 20, two whole packages of 7, at last cost 2,50.
    Tabella inv(QStringLiteral("_ARTXINV"));
    const QString area = Sessione_corrente().Area_comune_2;
    ASSERT_TRUE(Crea_tabella_lavoro(inv, Tracciato_inventario(area, QStringLiteral("_ARTXINV.DBF"))));
    ASSERT_TRUE(Apri_file_tabella(inv, true, QStringLiteral("_ARTXINV.DBF"), {}, area, true));
    Richiesta_inventario r;
    r.anno = anno();
    r.selezione.da = QStringLiteral("A");
    r.selezione.a = QStringLiteral("Z");
    r.da = {2025, 1, 1};
    r.a = {2025, 12, 31};
    r.base = INV_COSTO_ULTIMO;
    r.inventario = &inv;
    const Esito_inventario e = Calcola_inventario(r);
    EXPECT_EQ(e.articoli, 1);
    inv.GoTop();
    ASSERT_FALSE(inv.Eof());
    EXPECT_DOUBLE_EQ(inv.GetDouble("GIACENZA"), 20);
    // The window opens on 1 January, so the inventory posting of 2 January counts as inflow and
    // not as opening stock.
    EXPECT_DOUBLE_EQ(inv.GetDouble("GIAINIZ"), 0);
    // The field has the name of the article's pieces per package but holds the number of packages:
    // 20 / 7 is 2.86, cut to 2.
    EXPECT_DOUBLE_EQ(inv.GetDouble("PEZZIXCONF"), 2);
    EXPECT_DOUBLE_EQ(inv.GetDouble("VALSEL"), 2.5);
    EXPECT_DOUBLE_EQ(inv.GetDouble("VALGIA"), 50);
    EXPECT_DOUBLE_EQ(inv.GetDouble("VALCU"), 50);
    EXPECT_DOUBLE_EQ(inv.GetDouble("VALCM"), 0);
    // The article has no average cost, hence VALCM at zero, but the chosen basis found its last
    // cost, so the article is not marked as lacking one.
    EXPECT_DOUBLE_EQ(inv.GetDouble("SENZACOSTO"), 0);
    EXPECT_EQ(inv.GetDate("DATA_U_CAR"), QDate(2025, 3, 1));

    // "Giacenza < Zero" keeps nothing.
    inv.Zap();
    // The same condition number as in the table of CondizioniDiGiacenza; a stock of 20 fails it.
    r.condizione = 6;
    EXPECT_EQ(Calcola_inventario(r).articoli, 0);
}

// Every line read is told to the step, in the order of the sources; a step
// that stops ends the article there.
TEST_F(Inventario, OgniRigaLettaPassaDalPasso)
{
    const uint32_t asse = m.articolo(QStringLiteral("ASSE"), {});
    movimento(1, {2025, 1, 2}, carico, 12, asse);
    movimento(2, {2025, 3, 1}, scarico, 0, asse); // no quantity: read all the same
    aggiungi(fatture, {{"NUMERO", 7}, {"DATA", QDate(2025, 5, 1)}, {"CODCAUSA", nota}});
    aggiungi(fatmov, {{"NUMERO", 7},
                      {"DATA", QDate(2025, 5, 1)},
                      {"CODCAUSA", nota},
                      {"TIPO", "A"},
                      {"ARTICOLO", "ASSE"},
                      {"QTA", 2}});
    QStringList letti;
    // Returning false lets the reading go on; returning true ends it, as the second run shows.
    const auto leggi = [&letti](Fonte_righe f, const Riga_fonte &r) {
        letti << Testo_riga_inventario(f, r);
        return false;
    };
    Giacenza_inventario g = Giacenza_articolo(anno(), QStringLiteral("ASSE"), {2025, 1, 1}, {2025, 12, 31}, 0, false,
                                              nullptr, nullptr, leggi);
    EXPECT_FALSE(g.abbandonato);
    EXPECT_EQ(letti, (QStringList{QStringLiteral(" Registrazione N° 1 del 02.01.2025"),
                                  QStringLiteral(" Registrazione N° 2 del 01.03.2025"),
                                  QStringLiteral(" Documento N° 7 del 01.05.2025")}));
    // Stops on the second registration. The result is marked as abandoned but keeps what was added
    // before the stop, the 12 of the first load.
    g = Giacenza_articolo(anno(), QStringLiteral("ASSE"), {2025, 1, 1}, {2025, 12, 31}, 0, false, nullptr, nullptr,
                          [](Fonte_righe, const Riga_fonte &r) { return r.numero == 2; });
    EXPECT_TRUE(g.abbandonato);
    EXPECT_DOUBLE_EQ(g.entrata, 12);
}

} // namespace
