// The stock effects of one document line as every document posting runs
// them: progressives, deposit and colour, lot and consignment stock of an
// article line, model and frame of a vehicle line, and the line undone.
#include "lib/documenti/righe_documento.h"

#include "lib/documenti/giacenze.h"
#include "lib/documenti/progressivi_clienti.h"

#include "../tabelle_prova.h"
#include "lib/documenti/magazzino_fixture.h"

#include <QDate>
#include <QVariant>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace vorn;
using namespace vorn::test;

namespace {

// The vehicle tables, models in MEZZI and frames in MEZZITEL, are opened here next to those of the
// warehouse fixture. The tests post through a helper or straight through the posting routine, then
// read the tables back.
struct RigheDocumento : ::testing::Test
{
    Magazzino m;
    Tabella mezzi, mezzitel;
    void SetUp() override
    {
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        apriTabella(mezzitel, QStringLiteral("MEZZITEL"));
    }
    // Deposits, lots and the customer side are switched on for every test. One that needs less
    // changes the returned helper before posting, as the causal test does with deposits.
    // Designated initialisers must keep the order in which the members are declared.
    Magazzino_documento magazzino(uint32_t causale)
    {
        return {.causali = m.causali,
                .articoli = m.articoli,
                .mezzi = mezzi,
                .mezzitel = mezzitel,
                .depositi = m.depositi,
                .clidepar = m.clidepar,
                .artlot = m.artlot,
                .causale = int(causale),
                .cliente = true,
                .depositi_attivi = true,
                .lotti = true};
    }
};

} // namespace

TEST_F(RigheDocumento, ArticleLineWithDepositColourLotAndConsignmentThenUndone)
{
    // A sale: stock down, unloads up, the consignment at the customer loaded.
    const uint32_t c =
        m.causale({{"TIPO", "F"}, {"GIACENZA", "-"}, {"SCA_QTA", "+"}, {"DATA_SCA", "S"}, {"AGG_PRE3", "+"}});
    const uint32_t a = m.articolo(QStringLiteral("A1"), {{"GIACENZA", 10}, {"ATTMAGCLI", 1}});
    // The snapshot is taken once the article exists and before the first posting, so the final
    // comparison covers the article's figures as well as the rows that the line creates in the
    // other three tables.
    const auto prima = Magazzino::fotografia({&m.articoli, &m.depositi, &m.artlot, &m.clidepar});
    Magazzino_documento mag = magazzino(c);
    const Movimento_riga riga{.tipo = QStringLiteral("A"),
                              .record_articolo = a,
                              .articolo = QStringLiteral("A1"),
                              .quantita = 4,
                              .valore = 40,
                              .deposito_uscita = 3,
                              .colore = 2,
                              .data = QDate(2025, 3, 10),
                              .mmcc = 1,
                              .ssss = 7,
                              .lotto = QStringLiteral("L1")};
    // The line is posted in two calls and the checks come after both. A caller that makes only the
    // first leaves part of the line's effects out, and the undo has to repeat the same pair.
    ASSERT_TRUE(mag.Progressivi(riga));
    ASSERT_TRUE(mag.Accessori(riga));

    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "GIACENZA"), 6); // 10 - 4
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "PRO_SCA_QU"), 4);
    // There is no Go here: the date is read from the record the table stands on, which is still
    // the article read just above.
    EXPECT_EQ(m.articoli.GetDate("DATA_U_SCA"), QDate(2025, 3, 10));
    // The deposit had no quantity of its own, so it goes from 0 to -4 even though the article had
    // 10 in stock. The article's total and its deposits are separate figures, and a negative
    // deposit does not stop the posting.
    EXPECT_DOUBLE_EQ(Quantita_deposito(QStringLiteral("A"), QStringLiteral("A1"), 3, m.depositi, true), -4);
    ASSERT_EQ(m.depositi.RecCount(), 1u);
    EXPECT_DOUBLE_EQ(m.campo(m.depositi, 1, "COLORE2"), -4);
    // The lot in the exit deposit: 4 unloaded, its stock -4.
    ASSERT_EQ(m.artlot.RecCount(), 1u);
    m.artlot.Go(1);
    EXPECT_EQ(m.artlot.GetInteger("DEPOSITO"), 3);
    EXPECT_EQ(m.artlot.GetTrimString("LOTTO"), QStringLiteral("L1"));
    // Unloads are a running total and grow by 4, while the lot's stock falls by the same 4: one
    // movement, two opposite signs.
    EXPECT_DOUBLE_EQ(m.artlot.GetDouble("QTASCA"), 4);
    EXPECT_DOUBLE_EQ(m.artlot.GetDouble("GIAATT"), -4);
    // A sale ("F") with AGG_PRE3 "+" loads the customer's consignment.
    ASSERT_EQ(m.clidepar.RecCount(), 1u);
    m.clidepar.Go(1);
    EXPECT_EQ(m.clidepar.GetInteger("MMCC"), 1);
    EXPECT_EQ(m.clidepar.GetInteger("SSSS"), 7);
    EXPECT_DOUBLE_EQ(m.clidepar.GetDouble("QTACAR"), 4);

    // The undo is the same movement with applica false. Quantity, value, deposit, colour, lot and
    // customer must be those of the posting, or the figures would be taken from the wrong rows.
    // The date is cleared because undoing does not need one.
    Movimento_riga storno = riga;
    storno.applica = false;
    storno.data = {};
    ASSERT_TRUE(mag.Progressivi(storno));
    ASSERT_TRUE(mag.Accessori(storno));
    confrontaFotografie(prima, Magazzino::fotografia({&m.articoli, &m.depositi, &m.artlot, &m.clidepar}));
}

// One helper posts every line of a document: a causal changed on disk
// between two lines (another workstation) moves the next line by its new
// signs, the earlier line by the old ones.
TEST_F(RigheDocumento, EachLineMovesByTheCausalAsItIsRead)
{
    const uint32_t c = m.causale({{"TIPO", "C"}, {"GIACENZA", "+"}, {"CAR_QTA", "+"}});
    const uint32_t a = m.articolo(QStringLiteral("A1"), {{"GIACENZA", 10}});
    Magazzino_documento mag = magazzino(c);
    // With deposits off, the test follows the article's own figures only.
    mag.depositi_attivi = false;
    const Movimento_riga riga{
        .tipo = QStringLiteral("A"), .record_articolo = a, .articolo = QStringLiteral("A1"), .quantita = 3};
    ASSERT_TRUE(mag.Progressivi(riga));
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "GIACENZA"), 13);

    // Another table on the same file turns the causal into an unload.
    Tabella altra;
    // A second table object on the same file plays the other workstation. The record is locked
    // before it is changed, and Commit comes before Unlock so that the new signs are written
    // before anyone else can take the lock.
    apriTabella(altra, QStringLiteral("CAUSAMAG"));
    altra.Go(c);
    ASSERT_TRUE(altra.Rlock(c));
    altra.ReplaceString("GIACENZA", QStringLiteral("-"));
    // The load sign must be emptied together with the stock sign. If it stayed, the second line
    // would also count as a load and PRO_CAR_QU would reach 6 instead of 3.
    altra.ReplaceString("CAR_QTA", QString());
    altra.ReplaceString("SCA_QTA", QStringLiteral("+"));
    altra.Commit();
    altra.Unlock(c);
    m.causali.Go(c); // read again, as a posting does when the table moved

    ASSERT_TRUE(mag.Progressivi(riga));
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "GIACENZA"), 10); // 13 - 3
    // Both totals keep their own line: 3 loaded under the old signs and 3 unloaded under the new
    // ones. The stock went 10, 13, 10, so the stock alone could not tell this from two lines that
    // moved nothing.
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "PRO_CAR_QU"), 3);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "PRO_SCA_QU"), 3);
}

TEST_F(RigheDocumento, VehicleLineMovesTheModelAndItsFrame)
{
    const uint32_t c = m.causale({{"TIPO", "F"}, {"GIACENZA", "-"}});
    const uint32_t modello = aggiungi(mezzi, {{"CODICE", QStringLiteral("MOTO")}, {"GIACENZA", 2}});
    const uint32_t telaio =
        aggiungi(mezzitel, {{"CODICE", QStringLiteral("MOTO")}, {"TELAIO", QStringLiteral("T1")}, {"GIACENZA", 1}});
    Magazzino_documento mag = magazzino(c);
    // A vehicle line points to two records, the model in MEZZI and the single frame in MEZZITEL,
    // and its quantity is taken from both: 2 - 1 = 1 for the model, 1 - 1 = 0 for the frame.
    Movimento_riga riga{.tipo = QStringLiteral("M"),
                        .record_articolo = modello,
                        .record_telaio = telaio,
                        .articolo = QStringLiteral("MOTO"),
                        .quantita = 1,
                        .valore = 1000,
                        .taglia = 3}; // sizes are for articles only
    ASSERT_TRUE(mag.Progressivi(riga));
    EXPECT_DOUBLE_EQ(m.campo(mezzi, modello, "GIACENZA"), 1);
    EXPECT_DOUBLE_EQ(m.campo(mezzitel, telaio, "GIACENZA"), 0);
    // Deposits are switched on in the helper, but the line names no deposit and its size does not
    // apply to a vehicle, so no deposit row may appear.
    EXPECT_EQ(m.depositi.RecCount(), 0u);

    riga.applica = false;
    ASSERT_TRUE(mag.Progressivi(riga));
    EXPECT_DOUBLE_EQ(m.campo(mezzi, modello, "GIACENZA"), 2);
    EXPECT_DOUBLE_EQ(m.campo(mezzitel, telaio, "GIACENZA"), 1);
}

// A load of a vehicle straight through the posting routine: the model's
// average cost, the model's deposit row, and the frame's cost, deposit,
// commitment and contract mark; undone, every figure goes back.
TEST_F(RigheDocumento, VehicleLoadMovesTheFrameFiguresAndTheModelAverage)
{
    // Each field of the causal steers one figure by its sign. Here the load raises stock, loaded
    // quantity and loaded value, while the minus on IMPEGNATO lowers the commitment: 2 - 1 = 1 on
    // the model and 1 - 1 = 0 on the frame.
    const uint32_t c = m.causale({{"CAR_QTA", "+"},
                                  {"GIACENZA", "+"},
                                  {"CAR_VALORE", "+"},
                                  {"CAR_QTA_CO", "+"},
                                  {"IMPEGNATO", "-"},
                                  {"SCA_QTAPER", "+"},
                                  {"COSTO_MED", "S"},
                                  {"COSTO_ULT", "s"},
                                  {"DATA_CAR", "S"}});
    // The model starts with one unit loaded at 1000 and no average cost. The 1000 found in
    // COSTOMEDIO after the undo is therefore worked out again from the remaining value and
    // quantity, 1000 / 1, and is not an old figure put back.
    const uint32_t modello = aggiungi(mezzi, {{"CODICE", QStringLiteral("MOTO")},
                                              {"GIACENZA", 1},
                                              {"PRO_CAR_VA", 1000},
                                              {"PRO_CAR_QC", 1},
                                              {"IMPEGNATO", 2}});
    const uint32_t telaio =
        aggiungi(mezzitel, {{"CODICE", QStringLiteral("MOTO")}, {"TELAIO", QStringLiteral("T1")}, {"IMPEGNATO", 1}});
    // The line is filled by hand because no document helper is used: options, deposit and
    // commitment flags and the pointers to the deposit and frame tables all have to be set here.
    // Those tables must outlive the calls that use the line.
    Riga_magazzino r;
    r.quantita = 1;
    r.valore = 2000;
    r.record_articolo = modello;
    r.record_telaio = telaio;
    r.data = QDate(2025, 3, 9);
    // The line's cost differs from its value, so the checks can tell where each one goes: 2000 is
    // added to the loaded value, 1800 is written as the frame's COSTO.
    r.costo_riga = 1800;
    r.depositi = true;
    r.deposito_entrata = 4;
    r.impegni = true;
    r.marca_contratto = true;
    r.tabella_depositi = &m.depositi;
    r.tabella_telai = &mezzitel;
    // The posting routine receives the causal as a table and not as a record number, so the table
    // must already stand on the right record. It is left there for the two later calls.
    m.causali.Go(c);
    ASSERT_TRUE(Aggiorna_progressivi(true, m.causali, mezzi, r));

    EXPECT_DOUBLE_EQ(m.campo(mezzi, modello, "GIACENZA"), 2);
    EXPECT_DOUBLE_EQ(m.campo(mezzi, modello, "PRO_CAR_VA"), 3000);
    EXPECT_DOUBLE_EQ(m.campo(mezzi, modello, "COSTOMEDIO"), 1500); // 3000 / 2
    EXPECT_DOUBLE_EQ(m.campo(mezzi, modello, "IMPEGNATO"), 1);
    // The deposit quantity is looked up by kind and code together. With kind M the key is the
    // model's code, so the deposit holds a count of the model and not of the single frame.
    EXPECT_EQ(Quantita_deposito(QStringLiteral("M"), QStringLiteral("MOTO"), 4, m.depositi, true), 1);
    mezzitel.Go(telaio);
    EXPECT_DOUBLE_EQ(mezzitel.GetDouble("GIACENZA"), 1);
    EXPECT_DOUBLE_EQ(mezzitel.GetDouble("PRO_CAR_QU"), 1);
    EXPECT_DOUBLE_EQ(mezzitel.GetDouble("PRO_CAR_VA"), 2000);
    EXPECT_DOUBLE_EQ(mezzitel.GetDouble("IMPEGNATO"), 0);
    EXPECT_DOUBLE_EQ(mezzitel.GetDouble("COSTO"), 1800);
    EXPECT_EQ(mezzitel.GetInteger("DEPOSITO"), 4);
    // The load leaves the contract mark at 0 and the undo leaves it at 1, although the frame was
    // added without a value. The undo sets the mark and does not bring back what was stored
    // before.
    EXPECT_EQ(mezzitel.GetInteger("IMPECONTR"), 0);
    EXPECT_EQ(mezzitel.GetDate("DATA_U_CAR"), QDate(2025, 3, 9));

    // The first argument gives the direction. The same line and the same causal record serve for
    // both ways, so every signed figure is reversed by exactly the amount that was posted.
    ASSERT_TRUE(Aggiorna_progressivi(false, m.causali, mezzi, r));
    EXPECT_DOUBLE_EQ(m.campo(mezzi, modello, "GIACENZA"), 1);
    EXPECT_DOUBLE_EQ(m.campo(mezzi, modello, "COSTOMEDIO"), 1000);
    EXPECT_DOUBLE_EQ(m.campo(mezzi, modello, "IMPEGNATO"), 2);
    EXPECT_EQ(Quantita_deposito(QStringLiteral("M"), QStringLiteral("MOTO"), 4, m.depositi, true), 0);
    mezzitel.Go(telaio);
    EXPECT_DOUBLE_EQ(mezzitel.GetDouble("GIACENZA"), 0);
    EXPECT_DOUBLE_EQ(mezzitel.GetDouble("IMPEGNATO"), 1);
    EXPECT_DOUBLE_EQ(mezzitel.GetDouble("COSTO"), 1800); // the cost is not restored
    EXPECT_EQ(mezzitel.GetInteger("IMPECONTR"), 1);

    // A frame already committed (input 1 or more) keeps its commitment.
    r.impegno_telaio = 1;
    // This load starts from what the undo left, 2 committed on the model and 1 on the frame. The
    // model still falls to 1; only the frame's step is skipped.
    ASSERT_TRUE(Aggiorna_progressivi(true, m.causali, mezzi, r));
    mezzitel.Go(telaio);
    EXPECT_DOUBLE_EQ(mezzitel.GetDouble("IMPEGNATO"), 1);
    EXPECT_DOUBLE_EQ(m.campo(mezzi, modello, "IMPEGNATO"), 1);
}

namespace {

// A line buffer with the fields a posting reads of its lines.
void apriRighe(Tabella &righe)
{
    // Character fields are written with text and N fields with numbers. PUNTA and the fields after
    // it describe the stored line that a buffer line replaces; those before it feed the new
    // movement. ASSERT_TRUE requires a function that returns void, and on failure it leaves this
    // helper only, not the calling test.
    ASSERT_TRUE(Apri_tabella_lavoro(righe, QStringLiteral("_RIGHEPROVA.DBF"),
                                    {{"ARTICOLO", 'C', 20, 0},
                                     {"QTA", 'N', 13, 3},
                                     {"COLORE", 'N', 2, 0},
                                     {"TAGLIA", 'N', 2, 0},
                                     {"ORDINE", 'N', 6, 0},
                                     {"NLOTTO", 'C', 20, 0},
                                     {"PUNTA", 'N', 6, 0},
                                     {"TIPOPRE", 'C', 1, 0},
                                     {"RECARTPRE", 'N', 6, 0},
                                     {"RECTELPRE", 'N', 6, 0},
                                     {"RECOCFPRE", 'N', 6, 0},
                                     {"ELIMINATO", 'N', 1, 0}}));
}

} // namespace

// A line posted from its record takes the code, quantity, colour, size and
// lot from it and the deposit, date and party from the document; the same
// record with the stored document's values undoes it.
TEST_F(RigheDocumento, LineRecordPostsItsColourSizeAndLotAndUndoesThem)
{
    const uint32_t c =
        m.causale({{"TIPO", "F"}, {"GIACENZA", "-"}, {"SCA_QTA", "+"}, {"DATA_SCA", "S"}, {"AGG_PRE3", "+"}});
    const uint32_t a = m.articolo(QStringLiteral("A1"), {{"GIACENZA", 10}, {"ATTMAGCLI", 1}});
    const auto prima = Magazzino::fotografia({&m.articoli, &m.depositi, &m.artlot, &m.clidepar});
    Tabella righe;
    apriRighe(righe);
    // The code is stored with a space in front, yet the deposit is later looked up as "A1". The
    // space must be gone before the code is used as a key, or the quantity would end up under
    // another article.
    const uint32_t r = aggiungi(righe, {{"ARTICOLO", QStringLiteral(" A1")},
                                        {"QTA", 4},
                                        {"COLORE", 2},
                                        {"TAGLIA", 5},
                                        {"NLOTTO", QStringLiteral("L1 ")}});
    // The movement is built from the record the buffer stands on, so the buffer must be positioned
    // before each call that reads it, for the posting and again for the undo.
    righe.Go(r);
    Magazzino_documento mag = magazzino(c);
    const Magazzino_testata nuova{.deposito_uscita = 3, .data = QDate(2025, 3, 10), .mmcc = 1, .ssss = 7};
    // A single call to Riga has the effects that the first test gets from Progressivi and
    // Accessori together. The 0 is the frame record, which an article line does not have, and 40
    // is the line's value.
    ASSERT_TRUE(mag.Riga(Movimento_riga_record(righe, nuova, QStringLiteral("A"), a, 0, 40)));

    EXPECT_DOUBLE_EQ(m.campo(m.articoli, a, "GIACENZA"), 6); // 10 - 4
    EXPECT_EQ(m.articoli.GetDate("DATA_U_SCA"), QDate(2025, 3, 10));
    // Deposit 3 loses 4 of colour 2 and of size 5.
    EXPECT_DOUBLE_EQ(Quantita_deposito(QStringLiteral("A"), QStringLiteral("A1"), 3, m.depositi, true), -4);
    ASSERT_EQ(m.depositi.RecCount(), 1u);
    EXPECT_DOUBLE_EQ(m.campo(m.depositi, 1, "COLORE2"), -4);
    // Colour and size are two breakdowns of the same 4 pieces, so the deposit's total is -4 and
    // not -8. Size 5 must land in its own column, which is why COLORE5 is checked to be still 0.
    EXPECT_DOUBLE_EQ(m.campo(m.depositi, 1, "TAGLIA5"), -4);
    EXPECT_DOUBLE_EQ(m.campo(m.depositi, 1, "COLORE5"), 0);
    ASSERT_EQ(m.artlot.RecCount(), 1u);
    m.artlot.Go(1);
    EXPECT_EQ(m.artlot.GetTrimString("LOTTO"), QStringLiteral("L1"));
    EXPECT_DOUBLE_EQ(m.artlot.GetDouble("QTASCA"), 4);
    ASSERT_EQ(m.clidepar.RecCount(), 1u);
    m.clidepar.Go(1);
    EXPECT_EQ(m.clidepar.GetInteger("MMCC"), 1);
    EXPECT_EQ(m.clidepar.GetInteger("SSSS"), 7);
    EXPECT_DOUBLE_EQ(m.clidepar.GetDouble("QTACAR"), 4);

    righe.Go(r);
    // The undo repeats the deposit and customer of the posting and leaves out the date. These come
    // from the document and not from the line, so a caller must pass the values the document was
    // stored with.
    const Magazzino_testata salvata{.applica = false, .deposito_uscita = 3, .mmcc = 1, .ssss = 7};
    ASSERT_TRUE(mag.Riga(Movimento_riga_record(righe, salvata, QStringLiteral("A"), a, 0, 40)));
    confrontaFotografie(prima, Magazzino::fotografia({&m.articoli, &m.depositi, &m.artlot, &m.clidepar}));
}

// The lot and the consignment stock are an article's: a vehicle line with a
// lot code moves its model and frame only.
TEST_F(RigheDocumento, VehicleLineRecordMovesNoLotNorConsignment)
{
    // The causal asks for the consignment, and the line below carries a lot and a customer.
    // Everything that would make an article line write those two tables is there except the
    // article kind.
    const uint32_t c = m.causale({{"TIPO", "F"}, {"GIACENZA", "-"}, {"AGG_PRE3", "+"}});
    const uint32_t modello = aggiungi(mezzi, {{"CODICE", QStringLiteral("MOTO")}, {"GIACENZA", 2}});
    const uint32_t telaio =
        aggiungi(mezzitel, {{"CODICE", QStringLiteral("MOTO")}, {"TELAIO", QStringLiteral("T1")}, {"GIACENZA", 1}});
    Tabella righe;
    apriRighe(righe);
    righe.Go(aggiungi(righe, {{"ARTICOLO", QStringLiteral("MOTO")}, {"QTA", 1}, {"NLOTTO", QStringLiteral("L1")}}));
    Magazzino_documento mag = magazzino(c);
    // The document part leaves applica at its default, which posts: the model goes from 2 to 1 and
    // the frame from 1 to 0.
    ASSERT_TRUE(
        mag.Riga(Movimento_riga_record(righe, {.mmcc = 1, .ssss = 7}, QStringLiteral("M"), modello, telaio, 0)));
    EXPECT_DOUBLE_EQ(m.campo(mezzi, modello, "GIACENZA"), 1);
    EXPECT_DOUBLE_EQ(m.campo(mezzitel, telaio, "GIACENZA"), 0);
    EXPECT_EQ(m.artlot.RecCount(), 0u);
    EXPECT_EQ(m.clidepar.RecCount(), 0u);
}

// What a buffer line says of the stored line it replaces: a record number
// below 1 is no stored line, the kind is read in capitals, and a line goes
// when deleted or marked.
TEST_F(RigheDocumento, StoredLineOfABufferLine)
{
    Tabella righe;
    apriRighe(righe);
    struct Caso
    {
        const char *nome;
        std::vector<std::pair<const char *, QVariant>> valori;
        bool cancella;
        // Members not named in a case keep their defaults, so the new line expects the plain
        // default object: no record numbers, no kind, not deleted.
        Riga_precedente atteso;
    };
    // The last case shows that the kind alone does not prove a stored line: with negative record
    // numbers all of them come back as 0, but the kind is still "A". Callers have to look at the
    // number.
    const std::vector<Caso> casi = {
        {"new line", {{"QTA", 1}}, false, {}},
        {"stored vehicle",
         {{"PUNTA", 5}, {"TIPOPRE", QStringLiteral("m")}, {"RECARTPRE", 12}, {"RECTELPRE", 3}, {"RECOCFPRE", 8}},
         false,
         {.punta = 5, .tipo = QStringLiteral("M"), .record_articolo = 12, .record_telaio = 3, .riga_ordine = 8}},
        {"marked to go",
         {{"PUNTA", 2}, {"TIPOPRE", QStringLiteral("A")}, {"RECARTPRE", 4}, {"ELIMINATO", 1}},
         false,
         {.punta = 2, .tipo = QStringLiteral("A"), .record_articolo = 4, .cancellata = true}},
        {"deleted",
         {{"PUNTA", 7}, {"TIPOPRE", QStringLiteral("A")}, {"RECARTPRE", 9}},
         true,
         {.punta = 7, .tipo = QStringLiteral("A"), .record_articolo = 9, .cancellata = true}},
        {"negative records",
         {{"PUNTA", -3}, {"TIPOPRE", QStringLiteral("A")}, {"RECARTPRE", -1}, {"RECOCFPRE", -2}},
         false,
         {.tipo = QStringLiteral("A")}},
    };
    // Every case appends its own record to the same buffer. Fields a case does not list stay blank
    // and are read as 0 or as empty text.
    for (const Caso &k : casi) {
        righe.AppendBlank();
        for (const auto &[campo, v] : k.valori)
            if (v.typeId() == QMetaType::QString)
                righe.ReplaceString(campo, v.toString());
            else
                righe.ReplaceDouble(campo, v.toDouble());
        // Delete only marks the record. It can still be reached by its number, so the stored
        // line's references can be read from a deleted buffer line, and a posting needs them to
        // undo it.
        if (k.cancella)
            righe.Delete();
        righe.Commit();
        const uint32_t r = righe.RecNo();
        righe.Go(r);
        const Riga_precedente p = Riga_precedente_buffer(righe);
        EXPECT_EQ(p.punta, k.atteso.punta) << k.nome;
        EXPECT_EQ(p.tipo, k.atteso.tipo) << k.nome;
        EXPECT_EQ(p.record_articolo, k.atteso.record_articolo) << k.nome;
        EXPECT_EQ(p.record_telaio, k.atteso.record_telaio) << k.nome;
        EXPECT_EQ(p.riga_ordine, k.atteso.riga_ordine) << k.nome;
        EXPECT_EQ(p.cancellata, k.atteso.cancellata) << k.nome;
    }
}

// Key dates are the stored digits: zero-padded years, blanks for no date.
TEST(ChiaveData, DigitsOfEveryYearAndBlanksForNone)
{
    // Every key is eight characters wide: year 5 becomes "0005", month 7 "07" and day 9 "09". A
    // null date gives eight blanks, so whatever follows it in a longer key keeps its place.
    const struct
    {
        QDate data;
        const char *chiave;
    } casi[] = {
        {QDate(2025, 3, 10), "20250310"}, {QDate(1999, 12, 31), "19991231"}, {QDate(999, 1, 5), "09990105"},
        {QDate(5, 7, 9), "00050709"},     {QDate(9999, 12, 31), "99991231"}, {QDate(), "        "},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.chiave);
        EXPECT_EQ(Data_chiave(c.data), QLatin1String(c.chiave));
    }
    // The number is right-aligned in six places and the date follows: four blanks and "42", then
    // "20240229". With that padding, keys sort by number first and by date within the same number.
    EXPECT_EQ(Chiave_numero_data(42, QDate(2024, 2, 29)), QStringLiteral("    4220240229"));
}

// The journal's numbers: the very text std::to_chars gives, whichever way
// they are written.
TEST(NumeroBreve, SameTextAsTheGeneralConversion)
{
    // std::to_chars without a precision gives the shortest text that reads back as the same
    // double. It writes no terminating zero, so the length comes from the returned pointer. Forty
    // characters are more than any double needs in this form.
    const auto generale = [](double x) {
        char testo[40];
        return std::string(testo, size_t(std::to_chars(testo, testo + sizeof testo, x).ptr - testo));
    };
    // The function appends to the string it is given, so the string starts with one character that
    // is then cut off. If the function replaced the content instead, the first character of the
    // number would be lost and the texts would differ.
    const auto breve = [](double x) {
        std::string s = "x";
        Aggiungi_numero_breve(s, x);
        return s.substr(1);
    };
    // Several values sit where the shortest form changes notation. 1200000 stays as it is because
    // "1.2e+06" is just as long, while 12000000 becomes "1.2e+07", which is shorter; likewise
    // 0.001 stays and 0.0001 becomes "1e-04". Minus zero must keep its sign. Infinity and NaN can
    // be checked because texts are compared, not numbers.
    std::vector<double> valori = {0,
                                  -0.0,
                                  1,
                                  -1,
                                  0.5,
                                  12.5,
                                  0.001,
                                  0.0015,
                                  0.0001,
                                  0.01,
                                  0.1,
                                  10000,
                                  120000,
                                  1200000,
                                  12000000,
                                  1e14,
                                  99999999999999.9,
                                  1e15,
                                  123.456,
                                  1.0 / 3,
                                  0.1 + 0.2,
                                  2.675,
                                  -1234.5678,
                                  1e-300,
                                  1e300,
                                  std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    // Figures of up to six decimals over every magnitude, and their neighbours.
    std::mt19937_64 caso(57);
    for (int i = 0; i < 200000; ++i) {
        const int k = int(caso() % 7);
        const double m = double(caso() % 100000000000000ull) / std::pow(10.0, double(caso() % 12));
        // The figure is rounded to k decimals, 0 to 6, and given a random sign. For example
        // 1234.5678 with k = 2 becomes 123457 / 100 = 1234.57.
        const double x = std::round(m * std::pow(10.0, k)) / std::pow(10.0, k) * (caso() % 2 ? 1 : -1);
        valori.push_back(x);
        // The next double above usually needs many more digits: after 0.1 comes
        // 0.10000000000000002. A short way of writing that rounded to a few decimals would print
        // both alike and fail here.
        valori.push_back(std::nextafter(x, 1e300));
    }
    // Every difference is counted, but only the first ten are printed, so a general fault does not
    // flood the output with hundreds of thousands of lines. The increment stands after the
    // comparison so that equal texts do not count.
    int diverse = 0;
    for (double x : valori)
        if (breve(x) != generale(x) && ++diverse <= 10)
            ADD_FAILURE() << generale(x) << " written as " << breve(x);
    EXPECT_EQ(diverse, 0);
}

// The overdue-check mode of TAB_MAG: a text contained in the letters the
// document admits, a run of them included (a field wider than one letter);
// anything else empty.
TEST_F(RigheDocumento, OverdueModeIsATextContainedInTheAdmittedLetters)
{
    Tabella mag(QStringLiteral("_MAGPROVA"));
    ASSERT_TRUE(Apri_tabella_lavoro(mag, QStringLiteral("_MAGPROVA.DBF"), {{"SCADUTO", 'C', 2, 0}}));
    mag.AppendBlank();
    mag.Commit();
    // The value must appear in the admitted letters as one unbroken piece, in the same order. "MT"
    // is found in "SMTXO", but "TS" is not, although both its letters are admitted. "T" fills only
    // one of the two places, so the padding must be cut before the search. Lower case is raised
    // first: "tx" gives "TX".
    struct Caso
    {
        const char *valore, *ammessi, *atteso;
    } casi[] = {{"T", "SMTXO", "T"}, {"tx", "SMTXO", "TX"}, {"MT", "SMTXO", "MT"},
                {"TS", "SMTXO", ""}, {"XF", "SMTXO", ""},   {"XF", "SMTXF", "XF"},
                {"F", "SMTXO", ""},  {"XP", "SMTXP", "XP"}, {"  ", "SMTXO", ""}};
    for (const Caso &c : casi) {
        // One record is rewritten for each case, and the second Go stands on it again after the
        // Commit, so the function reads the value of this case and not the previous one.
        mag.Go(1);
        mag.ReplaceString("SCADUTO", QString::fromLatin1(c.valore));
        mag.Commit();
        mag.Go(1);
        EXPECT_EQ(Modo_scaduto(mag, QString::fromLatin1(c.ammessi)), QString::fromLatin1(c.atteso))
            << c.valore << " " << c.ammessi;
    }
}
