/*
 * Checks the arithmetic that turns a causal's sign fields and a line's quantity and value into
 * changes of an article's progressives, average cost and deposit rows. The posting tests share one
 * path: a causal is created and selected with Go, Aggiorna_progressivi posts the line against the
 * causal that is current, and the fields are read back from the tables. The SegniCausale tests
 * call the calculation itself, Effetto_causale and Depositi_mossi, and one of them compares it
 * with what a posting stores. Posting without selecting the causal first would apply the signs of
 * another one.
 */
#include "lib/documenti/giacenze.h"

#include "lib/documenti/magazzino_fixture.h"

using namespace vorn;
using namespace vorn::test;

namespace {

// Deposit, colour, size and commitment settings stay at their defaults; a test that needs them
// sets them on the returned line.
Riga_magazzino riga(uint32_t art, double q, double v)
{
    Riga_magazzino r;
    r.record_articolo = art;
    r.quantita = q;
    r.valore = v;
    r.data = QDate(2025, 2, 3);
    return r;
}

} // namespace

TEST(Giacenze, LoadMovesProgressivesAndAverageCostAndReversalRestoresThem)
{
    Magazzino m;
    const uint32_t c = m.causale({{"CAR_QTA", "+"},
                                  {"GIACENZA", "+"},
                                  {"CAR_VALORE", "+"},
                                  {"CAR_QTA_CO", "+"},
                                  {"ROTAZIONE", "+"},
                                  {"COSTO_MED", "S"},
                                  {"DATA_CAR", "s"}});
    // With these figures the average is 5 both ways: 100 / 20 before the load, (100 + 50) / (20 +
    // 10) after it, and 100 / 20 again once it is undone.
    const uint32_t a = m.articolo("ART1", {{"PRO_CAR_VA", 100}, {"PRO_CAR_QC", 20}, {"COS_MED_PO", 5}});
    const auto prima = Magazzino::fotografia({&m.articoli});
    m.causali.Go(c);
    ASSERT_TRUE(Aggiorna_progressivi(true, m.causali, m.articoli, riga(a, 10, 50)));
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "PRO_CAR_QU"), 10);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "GIACENZA"), 10);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "PRO_CAR_VA"), 150);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "PRO_CAR_QC"), 30);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "ROTAZIONE"), 1);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "COS_MED_PO"), 5);
    EXPECT_EQ(m.articoli.GetDate("DATA_U_CAR"), QDate(2025, 2, 3));
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "PRO_SCA_QU"), 0); // no sign: untouched

    // Undoing takes the same causal, still current, and the same line, with the first argument
    // false.
    ASSERT_TRUE(Aggiorna_progressivi(false, m.causali, m.articoli, riga(a, 10, 50)));
    confrontaFotografie(prima, Magazzino::fotografia({&m.articoli}));
    EXPECT_EQ(m.articoli.GetDate("DATA_U_CAR"), QDate(2025, 2, 3)); // dates are not restored

    // The line's own date is the one posted.
    auto r = riga(a, 1, 5);
    r.data = QDate(2025, 4, 7);
    ASSERT_TRUE(Aggiorna_progressivi(true, m.causali, m.articoli, r));
    m.articoli.Go(a);
    EXPECT_EQ(m.articoli.GetDate("DATA_U_CAR"), QDate(2025, 4, 7));
}

TEST(Giacenze, AverageCostOfALoadWithAnOpeningStock)
{
    Magazzino m;
    const uint32_t c = m.causale({{"CAR_QTA_CO", "+"}, {"CAR_VALORE", "+"}, {"COSTO_MED", "S"}});
    const uint32_t a = m.articolo("ART1", {{"GIACENZA_I", 10}, {"VALORE_I", 30}});
    m.causali.Go(c);
    ASSERT_TRUE(Aggiorna_progressivi(true, m.causali, m.articoli, riga(a, 5, 45)));
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "COS_MED_PO"), 5); // (45 + 30) / (5 + 10)
    // A value of 0 neither moves the quantity for the average nor recomputes it.
    ASSERT_TRUE(Aggiorna_progressivi(true, m.causali, m.articoli, riga(a, 5, 0)));
    // Had the second line counted, the quantity would be 10 and the average (45 + 30) / (10 + 10)
    // = 3.75.
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "PRO_CAR_QC"), 5);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "COS_MED_PO"), 5);
}

TEST(Giacenze, DepositsColoursAndSizes)
{
    Magazzino m;
    const uint32_t trasf = m.causale({{"GIACENZA", ""}});
    const uint32_t carico = m.causale({{"GIACENZA", "+"}});
    const uint32_t scarico = m.causale({{"GIACENZA", "-"}, {"SCA_QTA", "+"}});
    const uint32_t a = m.articolo("ART1");
    auto r = riga(a, 4, 0);
    // This flag is what makes deposits move. Giving the table alone does not, as the coloured load
    // further down shows.
    r.depositi = true;
    r.tabella_depositi = &m.depositi;
    r.deposito_entrata = 2;
    r.deposito_uscita = 1;

    // Transfer: exit -> entry, GIACENZA untouched.
    m.causali.Go(trasf);
    ASSERT_TRUE(Aggiorna_progressivi(true, m.causali, m.articoli, r));
    EXPECT_DOUBLE_EQ(Quantita_deposito("A", "art1", 2, m.depositi, true), 4);
    // The exit deposit starts from nothing and ends at -4: a transfer is neither refused nor
    // stopped at zero.
    EXPECT_DOUBLE_EQ(Quantita_deposito("A", "ART1", 1, m.depositi, true), -4);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "GIACENZA"), 0);

    // A load with colour 3 and size 5; deposits off: only colours and sizes move.
    auto c = riga(a, 2, 0);
    c.tabella_depositi = &m.depositi;
    c.colore_attivo = c.taglia_attiva = true;
    c.colore = 3;
    c.taglia = 5;
    m.causali.Go(carico);
    ASSERT_TRUE(Aggiorna_progressivi(true, m.causali, m.articoli, c));
    m.causali.Go(scarico);
    c.quantita = 0.5;
    ASSERT_TRUE(Aggiorna_progressivi(true, m.causali, m.articoli, c));
    m.depositi.SetOrder(1);
    // The index key is the kind followed by the code padded to 20 characters, so the search text
    // has to be built the same way.
    ASSERT_TRUE(m.depositi.Seek(QStringLiteral("A") + QStringLiteral("ART1").leftJustified(20)));
    EXPECT_DOUBLE_EQ(m.depositi.GetDouble("COLORE3"), 1.5);
    EXPECT_DOUBLE_EQ(m.depositi.GetDouble("TAGLIA5"), 1.5);
    // The load and the unload land on the row that the transfer created.
    EXPECT_EQ(m.depositi.RecCount(), 1u); // one row per item

    // Deposits count from 1 and the array from 0, so deposit n is at q[n - 1], and the array needs
    // room for all 32.
    double q[32];
    Quantita_depositi("A", "ART1", m.depositi, q, true);
    EXPECT_DOUBLE_EQ(q[0], -4);
    EXPECT_DOUBLE_EQ(q[1], 4);
    EXPECT_DOUBLE_EQ(q[31], 0);

    // Out-of-range kinds, deposits and codes read 0.
    for (auto [tipo, cod, dep] : {std::tuple{"X", "ART1", 1},
                                  {"A", "ART1", 33},
                                  {"A", "ART1", 0},
                                  {"A", "", 2},
                                  {"M", "ART1", 2},
                                  {"A|", "ART1", 2}})
        EXPECT_DOUBLE_EQ(Quantita_deposito(tipo, cod, dep, m.depositi, false), 0) << tipo << cod << dep;
}

TEST(Giacenze, OtherSignTextsKeepTheValueAndCommitmentsNeedTheirFlag)
{
    Magazzino m;
    const uint32_t c = m.causale({{"GIACENZA", "*"}, {"IMPEGNATO", "+"}, {"ORDINATO", "-"}, {"SCA_QTAPER", "+"}});
    const uint32_t a = m.articolo("ART1", {{"GIACENZA", 7}});
    m.causali.Go(c);
    auto r = riga(a, 3, 0);
    ASSERT_TRUE(Aggiorna_progressivi(true, m.causali, m.articoli, r));
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "GIACENZA"), 7);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "IMPEGNATO"), 0);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "SCA_ULT_PE"), 3);
    // Without this flag the first posting left IMPEGNATO at 0 although its sign is "+". The same
    // line posted again with it gives 3, and ORDINATO, with sign "-", goes down to -3.
    r.impegni = true;
    ASSERT_TRUE(Aggiorna_progressivi(true, m.causali, m.articoli, r));
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "IMPEGNATO"), 3);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "ORDINATO"), -3);
}

// A table of another name counts as an article table without deposit rows.
TEST(Giacenze, ATableOfAnotherNameIsPostedAsArticles)
{
    Magazzino m;
    const uint32_t c = m.causale({{"SCA_QTAPER", "+"}, {"GIACENZA", "+"}});
    const uint32_t a = m.articolo("ART1");
    // Closed first, so that the new article is in the file and the copy is made from a table no
    // longer in use.
    m.articoli.Close();
    // A copy of the whole file keeps the record numbers, so a is valid in it too.
    std::filesystem::copy_file(m.area.anno() / "ARTICOLI.DBF", m.area.anno() / "ARTCOPIA.DBF");
    Tabella copia(QStringLiteral("ARTCOPIA"));
    ASSERT_TRUE(Apri_file_tabella(copia, false, "ARTCOPIA.DBF", "", Sessione_corrente().Area_1, true));
    m.causali.Go(c);
    auto r = riga(a, 3, 0);
    r.depositi = true;
    r.deposito_entrata = 1;
    r.tabella_depositi = &m.depositi;
    ASSERT_TRUE(Aggiorna_progressivi(true, m.causali, copia, r));
    EXPECT_DOUBLE_EQ(m.campo(copia, a, "SCA_ULT_PE"), 3);
    EXPECT_DOUBLE_EQ(m.campo(copia, a, "GIACENZA"), 3);
    // The line has deposits on, sign "+" and entry deposit 1, yet no deposit row appears: the
    // table's name decides.
    EXPECT_EQ(m.depositi.RecCount(), 0u);
}

// The reason's signs, one field at a time: the figure each one moves, by the
// quantity or by the value, applied and undone.
TEST(SegniCausale, EveryStockFieldWithEverySign)
{
    using M = double Effetto_riga::*;
    // ROTAZIONE is left out because it moves by one per line, not by quantity or value; it has its
    // own checks at the end of the test.
    const struct
    {
        const char *campo;
        M membro;
        bool valore; // moves by the line's value
    } campi[] = {
        {"CAR_QTA", &Effetto_riga::car_qu, false},        {"SCA_QTA", &Effetto_riga::sca_qu, false},
        {"GIACENZA", &Effetto_riga::giacenza, false},     {"GIACENZAIN", &Effetto_riga::giacenza_i, false},
        {"VALOREIN", &Effetto_riga::valore_i, true},      {"IMPEGNATO", &Effetto_riga::impegnato, false},
        {"ORDINATO", &Effetto_riga::ordinato, false},     {"CAR_VALORE", &Effetto_riga::car_va, true},
        {"SCA_VALORE", &Effetto_riga::sca_va, true},      {"CAR_QTA_CO", &Effetto_riga::car_qc, false},
        {"SCA_QTAPER", &Effetto_riga::sca_ult_pe, false},
    };
    // All twelve figures are compared for each field and sign, so a sign that also moved a
    // neighbouring figure would fail.
    const M tutti[] = {&Effetto_riga::car_qu,     &Effetto_riga::sca_qu,    &Effetto_riga::giacenza,
                       &Effetto_riga::giacenza_i, &Effetto_riga::valore_i,  &Effetto_riga::impegnato,
                       &Effetto_riga::ordinato,   &Effetto_riga::rotazione, &Effetto_riga::car_va,
                       &Effetto_riga::sca_va,     &Effetto_riga::car_qc,    &Effetto_riga::sca_ult_pe};
    // In these fields only "+" and "-" move a figure. "S", which switches on the average cost in
    // COSTO_MED, does nothing here.
    const struct
    {
        const char *segno;
        double per; // +1, -1 or 0
    } segni[] = {{"+", 1}, {"-", -1}, {"", 0}, {"*", 0}, {"S", 0}};
    Magazzino m;
    for (const auto &c : campi)
        for (const auto &s : segni) {
            m.causali.Go(m.causale({{c.campo, s.segno}}));
            const Segni_causale segni_letti = Segni_della_causale(m.causali);
            // 4 units worth 10,00: applied, then undone.
            const double atteso = s.per * (c.valore ? 10.0 : 4.0);
            for (const bool applica : {true, false}) {
                const Effetto_riga e = Effetto_causale(segni_letti, 4, 10, applica);
                for (M f : tutti)
                    EXPECT_DOUBLE_EQ(e.*f, f == c.membro ? (applica ? atteso : -atteso) : 0.0)
                        << c.campo << " '" << s.segno << "' " << (applica ? "applied" : "undone");
            }
        }
    // The quantity for the average cost moves only with a value; the rotation
    // counts lines, whatever their quantity.
    m.causali.Go(m.causale({{"CAR_QTA_CO", "+"}, {"ROTAZIONE", "+"}}));
    const Segni_causale s = Segni_della_causale(m.causali);
    EXPECT_DOUBLE_EQ(Effetto_causale(s, 4, 0).car_qc, 0);
    EXPECT_DOUBLE_EQ(Effetto_causale(s, 4, 0).rotazione, 1);
    // 250 units undone are still one line less, so -1.
    EXPECT_DOUBLE_EQ(Effetto_causale(s, 250, 10, false).rotazione, -1);
    m.causali.Go(m.causale({{"ROTAZIONE", "-"}}));
    EXPECT_DOUBLE_EQ(Effetto_causale(Segni_della_causale(m.causali), 4, 10).rotazione, -1);
}

// What the routine says a line does is what the posting writes: a load, a
// sale and an opening stock on one article, figures read back.
TEST(SegniCausale, PostingMovesTheFiguresTheRoutineGives)
{
    Magazzino m;
    const uint32_t carico =
        m.causale({{"CAR_QTA", "+"}, {"GIACENZA", "+"}, {"CAR_VALORE", "+"}, {"CAR_QTA_CO", "+"}, {"ROTAZIONE", "+"}});
    const uint32_t vendita = m.causale({{"SCA_QTA", "+"}, {"GIACENZA", "-"}, {"SCA_VALORE", "+"}, {"SCA_QTAPER", "+"}});
    const uint32_t iniziale = m.causale({{"GIACENZAIN", "+"}, {"VALOREIN", "+"}, {"GIACENZA", "+"}});
    const uint32_t a = m.articolo("ART1");
    // These names, the list in effetto and the totali columns are matched by index, so their order
    // must change together.
    const char *figure[] = {"PRO_CAR_QU", "PRO_SCA_QU", "GIACENZA",   "GIACENZA_I", "VALORE_I",
                            "ROTAZIONE",  "PRO_CAR_VA", "PRO_SCA_VA", "PRO_CAR_QC", "SCA_ULT_PE"};
    auto effetto = [](const Effetto_riga &e) {
        return std::vector<double>{e.car_qu,    e.sca_qu, e.giacenza, e.giacenza_i, e.valore_i,
                                   e.rotazione, e.car_va, e.sca_va,   e.car_qc,     e.sca_ult_pe};
    };
    auto leggi = [&] {
        std::vector<double> v;
        for (const char *f : figure)
            v.push_back(m.campo(m.articoli, a, f));
        return v;
    };
    // 12 loaded at 7,50 = 90,00; 5 sold at cost 37,50; 3 opening at 21,00.
    const struct
    {
        uint32_t causale;
        double q, v;
        std::vector<double> totali; // after the line, by hand
    } passi[] = {
        {carico, 12, 90, {12, 0, 12, 0, 0, 1, 90, 0, 12, 0}},
        {vendita, 5, 37.5, {12, 5, 7, 0, 0, 1, 90, 37.5, 12, 5}},
        {iniziale, 3, 21, {12, 5, 10, 3, 21, 1, 90, 37.5, 12, 5}},
    };
    for (const auto &p : passi) {
        const std::vector<double> prima = leggi();
        m.causali.Go(p.causale);
        const std::vector<double> e = effetto(Effetto_causale(Segni_della_causale(m.causali), p.q, p.v));
        ASSERT_TRUE(Aggiorna_progressivi(true, m.causali, m.articoli, riga(a, p.q, p.v)));
        const std::vector<double> dopo = leggi();
        for (size_t i = 0; i < dopo.size(); ++i) {
            EXPECT_DOUBLE_EQ(dopo[i], p.totali[i]) << figure[i] << " after reason " << p.causale;
            // The totals worked by hand catch a wrong calculation, and this difference catches a
            // posting that departs from it. With the difference alone, an error common to both
            // would pass.
            EXPECT_DOUBLE_EQ(dopo[i] - prima[i], e[i]) << figure[i] << " after reason " << p.causale;
        }
    }
}

// Deposits moved by a line: loads, unloads and transfers, with and without
// deposits given.
TEST(SegniCausale, DepositsOfALine)
{
    // The columns are the sign, the entry and exit given, then the deposits loaded and unloaded,
    // with 0 for none. "+" uses only the entry and "-" only the exit. The empty sign needs both to
    // be valid: with 33 and 1 nothing moves, not even the exit. 32 is the last valid deposit; 0,
    // -1 and 33 count as not given.
    const struct
    {
        const char *giacenza;
        int entrata, uscita;
        int carico, scarico;
        bool trasferimento;
    } casi[] = {
        {"+", 2, 1, 2, 0, false}, {"+", 2, 0, 2, 0, false}, {"+", 0, 1, 0, 0, false}, {"+", 33, 1, 0, 0, false},
        {"-", 2, 1, 0, 1, false}, {"-", 0, 1, 0, 1, false}, {"-", 2, 0, 0, 0, false}, {"-", 2, -1, 0, 0, false},
        {"", 2, 1, 2, 1, true},   {"", 32, 1, 32, 1, true}, {"", 2, 0, 0, 0, false},  {"", 0, 1, 0, 0, false},
        {"", 33, 1, 0, 0, false}, {"", 0, 0, 0, 0, false},  {"*", 2, 1, 0, 0, false},
    };
    for (const auto &c : casi) {
        const Depositi_riga d = Depositi_mossi(QString::fromLatin1(c.giacenza), c.entrata, c.uscita);
        EXPECT_EQ(d.carico, c.carico) << "'" << c.giacenza << "' " << c.entrata << "/" << c.uscita;
        EXPECT_EQ(d.scarico, c.scarico) << "'" << c.giacenza << "' " << c.entrata << "/" << c.uscita;
        EXPECT_EQ(d.trasferimento, c.trasferimento) << "'" << c.giacenza << "' " << c.entrata << "/" << c.uscita;
    }
}
