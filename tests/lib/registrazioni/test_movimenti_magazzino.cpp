/*
 * Tests the whole life of a warehouse movement on real table files: entry, save, load, change,
 * deletion and the refusals in between. Ambiente_movimenti gives each test its own work area,
 * articles, causals and scripted prompts; Movimento_magazzino takes Apri first, then Nuovo or
 * Carica, then edits of its line buffer, then Salva or Elimina. Results are read back from the
 * tables, and pictures of their numbers taken before and after show that a refused, undone or
 * deleted movement leaves no trace. Crash and concurrency tests use child processes made with
 * fork: they are killed at a chosen write, or kept in step with the parent through pipes. Expected
 * amounts are worked out by hand.
 */
#include "lib/ganci.h"
#include "lib/registrazioni/movimenti_magazzino.h"

#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/dialoghi_documenti.h"
#include "lib/documenti/giacenze.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/blocchi.h"
#include "support/altra_postazione.h"
#include "support/ui_helpers.h"
#include "tests/platform/table/crash_files.h"

#include "../documenti/movimento_fixture.h"
#include "../documenti/numeri_vivi.h"
#include "lib/archivi/sessione.h"

#include <QDir>
#include <QLabel>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// contatori: TAB_MAG too (the counters a save moves).
std::map<std::string, double> statoVivo(Ambiente_movimenti &e, bool contatori = false)
{
    // The counters stay out unless asked for, because a deleted movement does not give its number
    // back: a comparison across save and deletion would fail on N_REGISTRA alone. The crash tests
    // do ask for them, since there the recovery has to restore the counters too.
    auto m = vive(
        {&e.articoli, &e.depositi, &e.artlot, &e.totfat, &e.movmag, &e.movdet, &e.clicard, &e.clidepar, &e.fornalt});
    if (contatori)
        m.merge(vive({&e.tab_mag}));
    return m;
}

// Goes to buffer line of the code.
void rigaBuffer(Movimento_magazzino &m, const char *codice)
{
    // Leaves the buffer on the first line with the code, which the edits that follow rely on.
    // Lines marked ELIMINATO are found as well, and with a repeated article the later lines are
    // out of its reach. An unknown code is reported but does not stop the caller.
    Tabella &b = m.Buffer();
    for (uint32_t r = 1; r <= b.RecCount(); ++r) {
        b.Go(r);
        if (b.GetTrimString("ARTICOLO") == QLatin1String(codice))
            return;
    }
    ADD_FAILURE() << "no line " << codice;
}

// A lock window that waits without giving up.
class Attesa : public Finestra_blocco
{
public:
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override { return true; }
    // Returning false means that the operator has not given up, so the lock is tried again. The
    // pause of at least 5 ms keeps two waiting processes from spinning on the same lock.
    bool Attendi(int ms) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::max(ms, 5)));
        return false;
    }
};

} // namespace

// A supplier load, changed and deleted: stock, deposits, lots, costs,
// supplier cost row and the accounting hand-over record, worked out by hand.
TEST(MovimentiMagazzino, LoadChangeAndDeleteMoveEverythingExactly)
{
    Ambiente_movimenti e;
    Tabella fornitor;
    apriTabella(fornitor, QStringLiteral("FORNITOR"));
    // The supplier's own cost account, 6001/10, is what both lines will be posted to in the
    // accounting record, whatever account the articles carry. The row has to exist before the
    // lines are entered.
    aggiungi(fornitor, {{"MMCC", 40}, {"SSSS", 3}, {"MMCC_COSTI", 6001}, {"SSSS_COSTI", 10}});
    // Taken before the first save, so that it can be compared with the state after the deletion at
    // the end of the test: the round trip must bring the numbers back.
    const auto prima = statoVivo(e);
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    Ambiente_movimenti::caricoFornitore(m, e);
    // Running totals: 10 x 4,50 - 10% = 40,50; 3 x 12 = 36.
    EXPECT_DOUBLE_EQ(m.totali.tmer, 76.5);
    ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();

    EXPECT_EQ(m.testata.numero, 1);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_REGISTRA"), 1);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 10);
    // The load value is net of the line discount: 10 x 4.50 = 45.00 less 10 % = 40.50, hence a
    // last cost of 40.50 / 10 = 4.05 for each piece.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "PRO_CAR_VA"), 40.5);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "COSTO_ULT"), 4.05);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 8);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "PRO_CAR_VA"), 36);
    EXPECT_DOUBLE_EQ(Quantita_deposito(QStringLiteral("A"), QStringLiteral("A1"), 1, e.depositi, true), 10);
    // The article has 8 pieces but the deposit 3: the 5 that A2 starts with belong to the
    // article's stock and not to deposit 1, so the two figures differ from the beginning.
    EXPECT_DOUBLE_EQ(Quantita_deposito(QStringLiteral("A"), QStringLiteral("A2"), 1, e.depositi, true), 3);
    ASSERT_EQ(Record_vivi(e.artlot), 1);
    EXPECT_DOUBLE_EQ(e.valore(e.artlot, 1, "GIAATT"), 10);
    ASSERT_EQ(Record_vivi(e.fornalt), 2); // one row per article and supplier
    e.fornalt.SetOrder(0);
    e.fornalt.GoTop();
    ASSERT_TRUE(e.fornalt.Locate("ARTICOLO", QStringLiteral("A1")));
    // COSTO holds the price after the discount, COSTOLORDO the price as typed: 4.50 and 4.50 less
    // 10 % = 4.05. Swapping them would go unnoticed on A2, which has no discount.
    EXPECT_DOUBLE_EQ(e.fornalt.GetDouble("COSTO"), 4.05);
    EXPECT_DOUBLE_EQ(e.fornalt.GetDouble("COSTOLORDO"), 4.5);
    EXPECT_EQ(e.fornalt.GetInteger("MMCC"), 40);
    EXPECT_EQ(e.fornalt.GetInteger("SSSS"), 3);

    ASSERT_EQ(Record_vivi(e.movmag), 1);
    EXPECT_DOUBLE_EQ(e.valore(e.movmag, 1, "TIMP"), 76.5);
    EXPECT_DOUBLE_EQ(e.valore(e.movmag, 1, "TIVA"), 12.51); // 8,91 + 3,60
    EXPECT_DOUBLE_EQ(e.valore(e.movmag, 1, "TGEN"), 89.01);
    ASSERT_EQ(Record_vivi(e.movdet), 2);
    EXPECT_EQ(e.movdet.GetTrimString("TIPOMOV"), QStringLiteral("C"));
    // The cost date is the date of the supplier's document, 8 March, and not the 10 March of the
    // registration.
    EXPECT_EQ(e.movdet.GetDate("DATACOS"), QDate(2025, 3, 8));

    ASSERT_EQ(Record_vivi(e.totfat), 1);
    e.totfat.Go(1);
    EXPECT_EQ(e.totfat.GetTrimString("TIPO"), QStringLiteral("CF"));
    EXPECT_EQ(e.totfat.GetInteger("NUMERO"), 88);
    EXPECT_EQ(e.totfat.GetDate("DATA"), QDate(2025, 3, 8));
    EXPECT_EQ(e.totfat.GetInteger("CAUSALE"), 7);
    EXPECT_EQ(e.totfat.GetTrimString("C_IVA1"), QStringLiteral("22"));
    // The slots are filled by VAT code: 40.50 at 22 % gives 8.91, 36.00 at 10 % gives 3.60, and
    // 76.50 + 12.51 = 89.01 is the invoice total.
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("T_IMP1"), 40.5);
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("T_IVA1"), 8.91);
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("T_IMP2"), 36);
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("T_FATTURA"), 89.01);
    // Both lines on the supplier's cost account.
    EXPECT_EQ(e.totfat.GetInteger("MMCC1") * 10000 + e.totfat.GetInteger("SSSS1"), 60010010);
    // Accounts are summed apart from VAT codes: two VAT slots but one account, so 40.50 + 36.00 =
    // 76.50 goes in the first entry and the second stays at 0.
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("I_IMP1"), 76.5);
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("I_IMP2"), 0);

    // Change: A1 to 7, A2 removed, A3 added.
    m.Nuovo();
    ASSERT_TRUE(m.Carica(1, QDate(2025, 3, 10)));
    EXPECT_DOUBLE_EQ(m.totali.tmer, 76.5);
    rigaBuffer(m, "A1");
    // PUNTA is the MOVDET record the line was loaded from. It is kept here to check after the save
    // that the changed line was rewritten in its own record and not deleted and appended again.
    const uint32_t riga_a1 = uint32_t(m.Buffer().GetInteger("PUNTA"));
    // The running totals are kept by subtraction and addition: the line's old amount is taken out
    // before the edit, the new one put in after Calcola_importo_riga. In the opposite order the
    // old amount would stay in the totals. Here 7 x 4.50 less 10 % = 28.35.
    m.Importo_dettaglio('-');
    m.Buffer().ReplaceDouble("QTA", 7);
    m.Calcola_importo_riga();
    EXPECT_DOUBLE_EQ(m.Importo_dettaglio('+'), 28.35); // the line's new amount
    rigaBuffer(m, "A2");
    m.Importo_dettaglio('-');
    // The line is marked and stays in the buffer, because the save still has to take its 3 pieces
    // out of stock and delete its stored record. Its amount has already left the totals with the
    // '-' above.
    m.Buffer().ReplaceDouble("ELIMINATO", 1);
    m.Buffer().Commit();
    Nuova_riga_movimento r;
    r.articolo = QStringLiteral("A3");
    r.qta = 2;
    r.prezzo = 5;
    ASSERT_TRUE(m.Aggiungi_riga(r));
    EXPECT_DOUBLE_EQ(m.totali.tmer, 38.35); // 28,35 + 10
    ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();

    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_REGISTRA"), 1);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 7);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "PRO_CAR_VA"), 28.35);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 5);
    // With A2's line removed there is no load left for the article: value and last cost go back to
    // 0 and the stock to the 5 pieces it had at the start.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "PRO_CAR_VA"), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "COSTO_ULT"), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a3, "GIACENZA"), 2);
    EXPECT_DOUBLE_EQ(Quantita_deposito(QStringLiteral("A"), QStringLiteral("A1"), 1, e.depositi, true), 7);
    EXPECT_DOUBLE_EQ(Quantita_deposito(QStringLiteral("A"), QStringLiteral("A2"), 1, e.depositi, true), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.artlot, 1, "GIAATT"), 7);
    EXPECT_EQ(Record_vivi(e.movmag), 1);
    EXPECT_EQ(Record_vivi(e.movdet), 2);
    e.movdet.Go(riga_a1);
    EXPECT_FALSE(e.movdet.IsDeleted());
    EXPECT_DOUBLE_EQ(e.movdet.GetDouble("QTA"), 7);
    ASSERT_EQ(Record_vivi(e.totfat), 1);
    e.totfat.Go(1);
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("T_IMP1"), 38.35);
    // A3 has the same VAT code as A1, so 28.35 + 10.00 = 38.35 is one slot: 38.35 x 22 % = 8.437,
    // rounded to 8.44. The slot that held A2's code must be emptied, code included.
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("T_IVA1"), 8.44); // 8,437
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("T_IMP2"), 0);
    EXPECT_TRUE(e.totfat.GetTrimString("C_IVA2").isEmpty());
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("T_FATTURA"), 46.79);

    // Deletion: everything back as before the movement (the supplier's
    // cost row keeps the last cost it had: no load is left to replace it).
    m.Nuovo();
    ASSERT_TRUE(m.Carica(1, QDate(2025, 3, 10)));
    ASSERT_TRUE(m.Elimina());
    EXPECT_FALSE(m.Caricato());
    auto dopo = statoVivo(e);
    // The FORNALT values are left out of the comparison, as the supplier's rows keep their cost
    // after the deletion. erase returns the next iterator, so the loop must not advance again
    // after it.
    for (auto it = dopo.begin(); it != dopo.end();)
        it = it->first.rfind("FORNALT", 0) == 0 ? dopo.erase(it) : std::next(it);
    confrontaFotografie(prima, dopo);
    EXPECT_EQ(Record_vivi(e.movmag), 0);
    EXPECT_EQ(Record_vivi(e.movdet), 0);
    EXPECT_EQ(Record_vivi(e.totfat), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_REGISTRA"), 1); // a number taken stays taken
    // The _REG files are the record of a posting under way, used by the recovery at the next
    // start. One left behind here would make a finished deletion look interrupted.
    EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
}

// Several lines of one article in a load: its last and previous cost are
// those of its last two lines, in the change too, where a removed line of
// the article comes after one kept.
TEST(MovimentiMagazzino, SeveralLinesOfOneArticleGiveItsLastTwoCosts)
{
    Ambiente_movimenti e;
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    Ambiente_movimenti::testataCarico(m, e, 90);
    // The order of the lines is what the test is about: A1 at 4.00, 5.00 and 4.80 with an A2 line
    // between them. The last cost must be 4.80 and the previous one 5.00, taken by position in the
    // movement and not by value.
    for (auto [codice, prezzo] : {std::pair{"A1", 4.0}, {"A2", 12.0}, {"A1", 5.0}, {"A1", 4.8}}) {
        Nuova_riga_movimento r;
        r.articolo = QString::fromLatin1(codice);
        r.qta = 2;
        r.prezzo = prezzo;
        if (r.articolo == u"A1")
            r.lotto = QStringLiteral("L1");
        ASSERT_TRUE(m.Aggiungi_riga(r));
    }
    e.servizi.prompts.answers = {3}; // the repeated article: accept all
    ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
    // The lookup goes in physical order from the top, because Locate starts at the current
    // position and the handle may be anywhere after the previous check. The count of two rows
    // shows that three A1 lines share one supplier row.
    auto fornitore = [&](const char *codice) {
        e.fornalt.SetOrder(0);
        e.fornalt.GoTop();
        EXPECT_TRUE(e.fornalt.Locate("ARTICOLO", QString::fromLatin1(codice)));
        return e.fornalt.GetDouble("COSTO");
    };
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "COSTO_ULT"), 4.8);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "COSTO_OLD"), 5.0);
    e.articoli.Go(e.a1);
    EXPECT_EQ(e.articoli.GetDate("DATA_U_COS"), QDate(2025, 3, 8));
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "COSTO_ULT"), 12.0);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "COSTO_OLD"), 0);
    EXPECT_EQ(Record_vivi(e.fornalt), 2);
    EXPECT_DOUBLE_EQ(fornitore("A1"), 4.8);
    EXPECT_DOUBLE_EQ(fornitore("A2"), 12.0);

    // The first A1 line changed, the last removed: 5,00 is last, 4,00 before.
    m.Nuovo();
    ASSERT_TRUE(m.Carica(1, QDate(2025, 3, 10)));
    Tabella &b = m.Buffer();
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (b.GetTrimString("ARTICOLO") != u"A1")
            continue;
        // The price tells the three A1 lines apart, since the code does not. The first line gets a
        // new quantity without changing its position, which must not make it the latest cost.
        if (b.GetDouble("PREZZO") == 4.0) {
            m.Importo_dettaglio('-');
            b.ReplaceDouble("QTA", 3);
            m.Calcola_importo_riga();
            m.Importo_dettaglio('+');
        } else if (b.GetDouble("PREZZO") == 4.8) {
            m.Importo_dettaglio('-');
            b.ReplaceDouble("ELIMINATO", 1);
            b.Commit();
        }
    }
    // Two A1 lines are still left after the removal, so the save asks about the repeated article
    // again: the answer given at the first save does not carry over.
    e.servizi.prompts.answers = {3};
    ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "COSTO_ULT"), 5.0);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "COSTO_OLD"), 4.0);
    // The stock follows the quantities that remain: 3 of the first line and 2 of the second, 5 in
    // all. Three lines are live in MOVDET, these two and A2's.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 5);
    EXPECT_DOUBLE_EQ(fornitore("A1"), 5.0);
    EXPECT_EQ(Record_vivi(e.movdet), 3);
}

// A change that moves the last line of an article to another one: the
// first article's costs come from its remaining line, the second's from
// the moved line, and both articles' stock follows.
TEST(MovimentiMagazzino, ALineMovedToAnotherArticleLeavesTheCostsOfBoth)
{
    Ambiente_movimenti e;
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    Ambiente_movimenti::testataCarico(m, e, 91);
    for (double prezzo : {4.0, 5.0}) {
        Nuova_riga_movimento r;
        r.articolo = QStringLiteral("A2");
        r.qta = 2;
        r.prezzo = prezzo;
        ASSERT_TRUE(m.Aggiungi_riga(r));
    }
    e.servizi.prompts.answers = {3}; // the repeated article: accept all
    ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "COSTO_ULT"), 5.0);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "COSTO_OLD"), 4.0);

    m.Nuovo();
    ASSERT_TRUE(m.Carica(1, QDate(2025, 3, 10)));
    Tabella &b = m.Buffer();
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (b.GetDouble("PREZZO") != 5.0)
            continue;
        m.Importo_dettaglio('-');
        // The new code is committed before Dati_articolo_riga, which fills the line with the data
        // of the article it finds there. Quantity and price come afterwards, as the price taken
        // from the article data would replace one typed earlier.
        b.ReplaceString("ARTICOLO", QStringLiteral("A3"));
        b.Commit();
        ASSERT_TRUE(m.Dati_articolo_riga(false));
        b.ReplaceDouble("QTA", 3);
        m.Imposta_prezzo(6.0, false);
        m.Calcola_importo_riga();
        m.Importo_dettaglio('+');
    }
    e.servizi.prompts.answers = {3};
    ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
    struct Atteso
    {
        uint32_t articolo;
        double giacenza, valore, costo_ult, costo_old;
    };
    // A2 keeps the line at 4.00: stock 5 + 2, value 2 x 4 = 8, no previous cost any more. A3 gets
    // the moved line: 3 pieces, value 3 x 6 = 18. Its previous cost is 0 since it had no load
    // before.
    for (const Atteso &a : {Atteso{e.a2, 5 + 2, 8, 4.0, 0}, Atteso{e.a3, 3, 18, 6.0, 0}}) {
        SCOPED_TRACE(a.articolo);
        EXPECT_DOUBLE_EQ(e.valore(e.articoli, a.articolo, "GIACENZA"), a.giacenza);
        EXPECT_DOUBLE_EQ(e.valore(e.articoli, a.articolo, "PRO_CAR_VA"), a.valore);
        EXPECT_DOUBLE_EQ(e.valore(e.articoli, a.articolo, "COSTO_ULT"), a.costo_ult);
        EXPECT_DOUBLE_EQ(e.valore(e.articoli, a.articolo, "COSTO_OLD"), a.costo_old);
        e.articoli.Go(a.articolo);
        EXPECT_EQ(e.articoli.GetDate("DATA_U_COS"), QDate(2025, 3, 8));
    }
}

// One unload with every kind of line: an article held at the customer, a
// vehicle model, a miscellaneous charge, a text line and goods given as a
// discount (quantity without value); header discount 10 %.
TEST(MovimentiMagazzino, EveryKindOfLinePostsWhatItShould)
{
    Ambiente_movimenti e;
    Tabella mezzi, artvar;
    apriTabella(mezzi, QStringLiteral("MEZZI"));
    apriTabella(artvar, QStringLiteral("ARTVAR"));
    const uint32_t modello = aggiungi(mezzi, {{"CODICE", QStringLiteral("MOD1")},
                                              {"DESC", QStringLiteral("SCOOTER 125")},
                                              {"ALIQUOTA", QStringLiteral("22")},
                                              {"GIACENZA", 3}});
    aggiungi(artvar, {{"CODICE", QStringLiteral("TRASP")},
                      {"DESC", QStringLiteral("SPESE DI TRASPORTO")},
                      {"ALIQUOTA", QStringLiteral("22")},
                      {"PREZZO", 15},
                      {"TIPOCODICE", 1}});
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    ASSERT_TRUE(m.Applica_causale(int(e.scarico)));
    m.testata.data = QDate(2025, 6, 3);
    m.testata.mmcc = 1;
    m.testata.ssss = 7;
    m.testata.dep_esce = 1;
    m.testata.sconto1 = 10;
    // The ASSERT inside the lambda leaves the lambda and not the test; the failure is still
    // recorded, with the code of the line that was refused.
    auto riga = [&](const char *tipo, const char *codice, double qta, double prezzo, const char *um = "") {
        Nuova_riga_movimento r;
        r.tipo = QString::fromLatin1(tipo);
        r.articolo = QString::fromLatin1(codice);
        r.qta = qta;
        r.prezzo = prezzo;
        r.um = QString::fromLatin1(um);
        ASSERT_TRUE(m.Aggiungi_riga(r)) << codice;
    };
    riga("A", "A3", 2, 10);
    riga("M", "MOD1", 1, 1000);
    // Aggiungi_riga leaves the buffer on the line just added, so the frame number goes on the
    // vehicle line. It is set before the save because a vehicle without a frame is refused.
    m.Buffer().ReplaceString("TELAIO", QStringLiteral("ZFA1"));
    m.Buffer().Commit();
    riga("V", "TRASP", 1, 15);
    riga("A", ".3", 0, 0);
    riga("A", "A2", 1, 20, "SM");
    e.tab_mag.Go(1);
    // Line A2 has the unit SM, goods given as a discount; the settings row needs its VAT code for
    // such goods by the time the save checks the lines.
    e.tab_mag.ReplaceString("SCO_MERCE", QStringLiteral("22"));
    e.tab_mag.Commit();
    ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();

    e.movmag.Refresh();
    e.movmag.Go(1);
    // Goods are 2 x 10 + 1,000 = 1,020, less 10 % = 918. The charge of 15 is not discounted: 918 +
    // 15 = 933 taxable, 22 % = 205.26, total 1,138.26. The SM line moves a piece but adds nothing
    // to the amounts.
    EXPECT_DOUBLE_EQ(e.movmag.GetDouble("TMER"), 1020);
    EXPECT_DOUBLE_EQ(e.movmag.GetDouble("TSCO"), 102);
    EXPECT_DOUBLE_EQ(e.movmag.GetDouble("TSPE"), 15);
    EXPECT_DOUBLE_EQ(e.movmag.GetDouble("TNET"), 918); // net goods: 1020 - 102, the charges apart
    EXPECT_DOUBLE_EQ(e.movmag.GetDouble("TIMP"), 933);
    EXPECT_DOUBLE_EQ(e.movmag.GetDouble("TIVA"), 205.26);
    EXPECT_DOUBLE_EQ(e.movmag.GetDouble("TGEN"), 1138.26);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a3, "GIACENZA"), -2);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a3, "PRO_SCA_VA"), 18);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 4);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "PRO_SCA_VA"), 0);
    EXPECT_DOUBLE_EQ(e.valore(mezzi, modello, "GIACENZA"), 2);
    // Article A3 is the one held at the customer, so the unload of its 2 pieces leaves a row with
    // QTACAR 2; the other kinds of line create none.
    ASSERT_EQ(Record_vivi(e.clidepar), 1);
    EXPECT_DOUBLE_EQ(e.valore(e.clidepar, 1, "QTACAR"), 2);
    EXPECT_EQ(Record_vivi(e.movdet), 5);
    std::map<QString, double> netti;
    for (uint32_t r = 1; r <= e.movdet.RecCount(); ++r) {
        e.movdet.Go(r);
        // The net amount of each stored line carries its share of the header discount: 20 becomes
        // 18 and 1,000 becomes 900, while the charge stays at 15 and the goods given as a discount
        // at 0.
        netti[e.movdet.GetTrimString("ARTICOLO")] = e.movdet.GetDouble("IMPORTONET");
        EXPECT_EQ(e.movdet.GetTrimString("TIPOMOV"), QStringLiteral("S"));
        // A cost date belongs to loads. On an unload it must be blank, or these lines would look
        // like the source of an article's last cost.
        EXPECT_FALSE(e.movdet.GetDate("DATACOS").isValid());
    }
    EXPECT_DOUBLE_EQ(netti[QStringLiteral("A3")], 18);
    EXPECT_DOUBLE_EQ(netti[QStringLiteral("MOD1")], 900);
    EXPECT_DOUBLE_EQ(netti[QStringLiteral("TRASP")], 15);
    EXPECT_DOUBLE_EQ(netti[QStringLiteral("A2")], 0);

    // Deleted, everything goes back.
    m.Nuovo();
    ASSERT_TRUE(m.Carica(1, QDate(2025, 6, 3)));
    // The text line counts as a live line too: it has no quantity and no price, but it is stored
    // and loaded back with the other four.
    EXPECT_EQ(m.Righe_vive(), 5);
    ASSERT_TRUE(m.Elimina());
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a3, "GIACENZA"), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 5);
    EXPECT_DOUBLE_EQ(e.valore(mezzi, modello, "GIACENZA"), 3);
    EXPECT_DOUBLE_EQ(e.valore(e.clidepar, 1, "QTACAR"), 0);
}

// The stock held at the customers is kept only where TAB_MAG CLIDEP says
// so: only then does a customer movement lock CLIDEPAR (a row another
// workstation holds stops its save and its deletion) and move it.
TEST(MovimentiMagazzino, StockAtCustomersIsLockedAndMovedOnlyWhereKept)
{
    struct Caso
    {
        const char *clidep;
        bool tenuto;
    };
    // An empty setting counts as "N": the customer stock is kept with "S" and with neither of the
    // other two values tried here.
    for (const Caso c : {Caso{"S", true}, Caso{"", false}, Caso{"N", false}}) {
        SCOPED_TRACE(c.clidep);
        Ambiente_movimenti e;
        modifica(e.tab_mag, 1, {{"CLIDEP", QString::fromLatin1(c.clidep)}});
        // Another customer's row of the same article.
        aggiungi(e.clidepar, {{"MMCC", 2}, {"SSSS", 1}, {"ARTICOLO", QStringLiteral("A3")}, {"QTAINI", 4}});
        // The lock on the row just added is let go, so that the only one holding it during the
        // save is the other workstation simulated below.
        e.clidepar.Unlock(0);
        Movimento_magazzino m;
        ASSERT_TRUE(m.Apri());
        ASSERT_TRUE(m.Applica_causale(int(e.scarico)));
        m.testata.data = QDate(2025, 6, 3);
        m.testata.mmcc = 1;
        m.testata.ssss = 7;
        m.testata.dep_esce = 1;
        Nuova_riga_movimento r;
        r.tipo = QStringLiteral("A");
        r.articolo = QStringLiteral("A3");
        r.qta = 2;
        r.prezzo = 10;
        ASSERT_TRUE(m.Aggiungi_riga(r));

        const auto finestra = Ganci_lib().finestra_blocco;
        // The hook is shared by the whole process, so the window in use is kept and put back at
        // the end of the turn. Here it is replaced by one that gives up, which turns a held lock
        // into a refused save and not into an endless wait.
        Ganci_lib().finestra_blocco = [] { return std::make_unique<Rinuncia>(); };
        {
            Altra_postazione altra(e.clidepar.FilePath(), 1);
            ASSERT_TRUE(altra.bloccato);
            // The row held elsewhere belongs to customer 2, not to the customer of the movement.
            // Where the customer stock is kept the save is stopped all the same; where it is not
            // kept, CLIDEPAR is not locked and the save goes through.
            EXPECT_EQ(m.Salva(), !c.tenuto);
        }
        // The other workstation lets go at the end of the block above, and the same movement is
        // then saved with no new entry: a save refused for a lock leaves the lines ready for
        // another try.
        if (c.tenuto) {
            ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
        }
        e.clidepar.Refresh();
        ASSERT_EQ(Record_vivi(e.clidepar), c.tenuto ? 2 : 1);
        if (c.tenuto) {
            EXPECT_DOUBLE_EQ(e.valore(e.clidepar, 2, "QTACAR"), 2);
        }
        // The row of the other customer must keep its 4 pieces and no load, although it is for the
        // same article: the movement is posted on the row of its own customer, appended as record
        // 2.
        EXPECT_DOUBLE_EQ(e.valore(e.clidepar, 1, "QTAINI"), 4);
        EXPECT_DOUBLE_EQ(e.valore(e.clidepar, 1, "QTACAR"), 0);
        EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a3, "GIACENZA"), -2);

        m.Nuovo();
        ASSERT_TRUE(m.Carica(1, QDate(2025, 6, 3)));
        {
            Altra_postazione altra(e.clidepar.FilePath(), 1);
            ASSERT_TRUE(altra.bloccato);
            // The deletion follows the same rule as the save. Had it skipped the lock, the row
            // held by the other workstation would have been changed under it.
            EXPECT_EQ(m.Elimina(), !c.tenuto);
        }
        if (c.tenuto) {
            ASSERT_TRUE(m.Elimina());
            EXPECT_DOUBLE_EQ(e.valore(e.clidepar, 2, "QTACAR"), 0);
        }
        Ganci_lib().finestra_blocco = finestra;
        e.clidepar.Refresh();
        EXPECT_EQ(Record_vivi(e.clidepar), c.tenuto ? 2 : 1);
        EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a3, "GIACENZA"), 0);
        EXPECT_EQ(Record_vivi(e.movmag), 0);
    }
}

// A stored vehicle line finds its frame again when the movement is loaded,
// with the model's group and class: a change of frame moves the sale from
// the old frame to the new one, the deletion gives it back.
TEST(MovimentiMagazzino, AStoredVehicleLineIsReversedOnItsFrame)
{
    Ambiente_movimenti e;
    Tabella mezzi, mezzitel;
    apriTabella(mezzi, QStringLiteral("MEZZI"));
    apriTabella(mezzitel, QStringLiteral("MEZZITEL"));
    aggiungi(mezzi, {{"CODICE", QStringLiteral("MOD1")},
                     {"DESC", QStringLiteral("SCOOTER 125")},
                     {"ALIQUOTA", QStringLiteral("22")},
                     {"GRUPPO", QStringLiteral("moto")},
                     {"CLASSE", QStringLiteral("b2")},
                     {"GIACENZA", 2}});
    const auto telaio = [&](const char *numero) {
        return aggiungi(mezzitel,
                        {{"CODICE", QStringLiteral("MOD1")}, {"TELAIO", QString::fromLatin1(numero)}, {"GIACENZA", 1}});
    };
    const uint32_t primo = telaio("ZFA1"), secondo = telaio("ZFA2");
    // Four figures in one value: stock and units sold of the first frame, then of the second. Each
    // check below compares the whole vector, so a posting on the wrong frame shows as well.
    const auto telai = [&] {
        return std::vector<double>{e.valore(mezzitel, primo, "GIACENZA"), e.valore(mezzitel, primo, "PRO_SCA_QU"),
                                   e.valore(mezzitel, secondo, "GIACENZA"), e.valore(mezzitel, secondo, "PRO_SCA_QU")};
    };
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    ASSERT_TRUE(m.Applica_causale(int(e.scarico)));
    m.testata.data = QDate(2025, 6, 3);
    m.testata.mmcc = 1;
    m.testata.ssss = 7;
    m.testata.dep_esce = 1;
    Nuova_riga_movimento r;
    r.tipo = QStringLiteral("M");
    r.articolo = QStringLiteral("MOD1");
    r.telaio = QStringLiteral("ZFA1");
    r.qta = 1;
    r.prezzo = 1000;
    ASSERT_TRUE(m.Aggiungi_riga(r));
    Tabella &b = m.Buffer();
    b.ReplaceDouble("RECTEL", primo); // as the frame cell leaves it
    b.ReplaceDouble("DETTANEW", 3);   // as a split from an order line leaves it
    b.Commit();
    ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
    // One vehicle sold: the first frame goes from stock 1, sold 0 to stock 0, sold 1; the second
    // one is untouched.
    EXPECT_EQ(telai(), (std::vector<double>{0, 1, 1, 0}));
    e.movdet.Refresh();
    e.movdet.Go(1);
    // The DETTANEW given by the buffer line ends up as DETTAGLIO in the stored line: 3, the order
    // line really delivered.
    EXPECT_EQ(e.movdet.GetInteger("DETTAGLIO"), 3);

    // Loaded: the frame, the model's group and class as they are now.
    m.Nuovo();
    ASSERT_TRUE(m.Carica(1, QDate(2025, 6, 3)));
    b.GoTop();
    EXPECT_EQ(b.GetInteger("RECTEL"), int(primo));
    // RECTEL is the frame the line names now, RECTELPRE the one it was posted on. They start
    // equal; the second is what lets a save with another frame give the first one its vehicle
    // back.
    EXPECT_EQ(b.GetInteger("RECTELPRE"), int(primo));
    // The model holds "moto" and "b2" in lower case and the loaded line has them in upper case:
    // the values come from the model at the time of the load, not from MOVDET.
    EXPECT_EQ(b.GetTrimString("GRUPPO"), QStringLiteral("MOTO"));
    EXPECT_EQ(b.GetTrimString("CLASSE"), QStringLiteral("B2"));
    // Another frame on the line: the first one gets its vehicle back.
    b.ReplaceString("TELAIO", QStringLiteral("ZFA2"));
    // Text and record number are changed together. With the old RECTEL the save would post the
    // sale on the first frame under the second one's number.
    b.ReplaceDouble("RECTEL", secondo);
    b.Commit();
    ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
    EXPECT_EQ(telai(), (std::vector<double>{1, 0, 0, 1}));
    // Deleted: both frames as they were.
    m.Nuovo();
    ASSERT_TRUE(m.Carica(1, QDate(2025, 6, 3)));
    ASSERT_TRUE(m.Elimina());
    EXPECT_EQ(telai(), (std::vector<double>{1, 0, 1, 0}));
}

// A supplier load of a vehicle under a causal that keeps the last cost
// gives its frame the unit price less the line discounts (4 decimals):
// 1,000.00 less 10 % and 5 % is 855.00; a gift moves no value and leaves
// the frame's cost.
TEST(MovimentiMagazzino, AVehicleLoadGivesItsFrameTheNetUnitPrice)
{
    Ambiente_movimenti e;
    Tabella mezzi, mezzitel;
    apriTabella(mezzi, QStringLiteral("MEZZI"));
    apriTabella(mezzitel, QStringLiteral("MEZZITEL"));
    aggiungi(mezzi, {{"CODICE", QStringLiteral("MOD1")},
                     {"DESC", QStringLiteral("SCOOTER 125")},
                     {"ALIQUOTA", QStringLiteral("22")}});
    struct Caso
    {
        const char *telaio, *um;
        double prezzo, sconto1, sconto2, costo;
    };
    // 1,000.00 less 10 % is 900.00, less 5 % is 855.00: the discounts follow one another and are
    // not added up. 333.33 less 3 % is 323.3301, which needs the four decimals. The gift line,
    // unit OM, leaves the 50 the frame started with.
    const Caso casi[] = {
        {"ZFA1", "", 1000, 10, 5, 855}, {"ZFA2", "", 333.33, 0, 3, 323.3301}, {"ZFA3", "OM", 900, 0, 0, 50}};
    int n_document = 90;
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.telaio);
        const uint32_t telaio = aggiungi(
            mezzitel, {{"CODICE", QStringLiteral("MOD1")}, {"TELAIO", QString::fromLatin1(k.telaio)}, {"COSTO", 50}});
        Movimento_magazzino m;
        ASSERT_TRUE(m.Apri());
        // A new document number at each turn, 91, 92 and 93, as the three loads come from one
        // supplier in the same tables and must not look like the same document entered again.
        Ambiente_movimenti::testataCarico(m, e, ++n_document);
        Nuova_riga_movimento r;
        r.tipo = QStringLiteral("M");
        r.articolo = QStringLiteral("MOD1");
        r.telaio = QString::fromLatin1(k.telaio);
        r.um = QString::fromLatin1(k.um);
        r.qta = 1;
        r.prezzo = k.prezzo;
        r.sconto1 = k.sconto1;
        r.sconto2 = k.sconto2;
        ASSERT_TRUE(m.Aggiungi_riga(r));
        Tabella &b = m.Buffer();
        b.ReplaceDouble("RECTEL", telaio); // as the frame cell leaves it
        b.Commit();
        ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
        EXPECT_DOUBLE_EQ(e.valore(mezzitel, telaio, "COSTO"), k.costo);
        // The gift counts as a vehicle received even though it moves no value: the stock of its
        // frame rises to 1 like the others.
        EXPECT_DOUBLE_EQ(e.valore(mezzitel, telaio, "GIACENZA"), 1);
    }
}

// A vehicle delivered from an order takes its frame out of the order's
// commitment, unless the line delivers a new order line (DETTANEW 1 or
// more), whose own frame is committed apart.
TEST(MovimentiMagazzino, AFrameLeavesItsCommitmentUnlessTheLineDeliversANewOrderLine)
{
    Ambiente_movimenti e;
    Tabella mezzi, mezzitel;
    apriTabella(mezzi, QStringLiteral("MEZZI"));
    apriTabella(mezzitel, QStringLiteral("MEZZITEL"));
    aggiungi(mezzi, {{"CODICE", QStringLiteral("MOD1")}, {"ALIQUOTA", QStringLiteral("22")}, {"GIACENZA", 2}});
    // The causal must reduce the commitment for the test to mean anything: with IMPEGNATO left as
    // it was, the frame's commitment would not move in either case.
    modifica(e.causali, e.scarico, {{"IMPEGNATO", QStringLiteral("-")}});
    e.causali.Unlock(0);
    // Both frames start with 1 in stock and 1 committed. With DETTANEW 0 the commitment goes to 0;
    // with 3 it stays at 1, while the stock falls to 0 in both cases.
    for (auto [numero, dettanew, impegnato] : {std::tuple{"ZFA1", 0, 0.0}, std::tuple{"ZFA2", 3, 1.0}}) {
        SCOPED_TRACE(numero);
        const uint32_t telaio = aggiungi(mezzitel, {{"CODICE", QStringLiteral("MOD1")},
                                                    {"TELAIO", QString::fromLatin1(numero)},
                                                    {"GIACENZA", 1},
                                                    {"IMPEGNATO", 1}});
        Movimento_magazzino m;
        ASSERT_TRUE(m.Apri());
        ASSERT_TRUE(m.Applica_causale(int(e.scarico)));
        m.testata.data = QDate(2025, 6, 3);
        m.testata.mmcc = 1;
        m.testata.ssss = 7;
        m.testata.dep_esce = 1;
        Nuova_riga_movimento r;
        r.tipo = QStringLiteral("M");
        r.articolo = QStringLiteral("MOD1");
        r.telaio = QString::fromLatin1(numero);
        r.qta = 1;
        r.prezzo = 1000;
        ASSERT_TRUE(m.Aggiungi_riga(r));
        Tabella &b = m.Buffer();
        b.ReplaceDouble("RECTEL", telaio);
        // An order number alone makes the line a delivery from an order. No order row is needed,
        // as the frame's commitment is what is being checked.
        b.ReplaceLong("ORDINE", 7);
        b.ReplaceDouble("DETTANEW", dettanew);
        b.Commit();
        ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
        EXPECT_DOUBLE_EQ(e.valore(mezzitel, telaio, "IMPEGNATO"), impegnato);
        EXPECT_DOUBLE_EQ(e.valore(mezzitel, telaio, "GIACENZA"), 0);
    }
}

// A load gives every line back its VAT-inclusive price and amount and the
// running totals the entry had: priced lines, an expense entered by amount,
// a description line and a goods-as-discount line.
TEST(MovimentiMagazzino, ALoadGivesBackTheLineAmountsAndTotalsOfTheEntry)
{
    Ambiente_movimenti e;
    modifica(e.tab_mag, 1, {{"SCO_MERCE", QStringLiteral("22")}});
    e.tab_mag.Unlock(0);
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    ASSERT_TRUE(m.Applica_causale(int(e.scarico)));
    m.testata.data = QDate(2025, 6, 3);
    m.testata.mmcc = 1;
    m.testata.ssss = 7;
    m.testata.dep_esce = 1;
    m.testata.sconto1 = 5;
    // The five lines cover different ways of having an amount: computed from price and discount (3
    // x 9.99 less 10 % = 26.97), typed as such, absent on the text line, and without value for the
    // goods given as a discount.
    const auto riga = [&](const char *codice, double qta, double prezzo, double sconto, double importo,
                          const char *um) {
        Nuova_riga_movimento r;
        r.articolo = QString::fromLatin1(codice);
        r.qta = qta;
        r.prezzo = prezzo;
        r.sconto1 = sconto;
        r.importo = importo;
        r.um = QString::fromLatin1(um);
        r.iva = QStringLiteral("22");
        ASSERT_TRUE(m.Aggiungi_riga(r)) << codice;
    };
    riga("A1", 3, 9.99, 10, 0, "");
    riga(".1", 0, 0, 0, 25.5, "");
    riga(".3", 0, 0, 0, 0, "");
    riga("A2", 1, 20, 0, 0, "SM");
    riga("A3", 2, 7.35, 0, 0, "");
    using Importi = std::map<QString, std::vector<double>>;
    const auto importi = [&m] {
        Importi v;
        Tabella &b = m.Buffer();
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            b.Go(i);
            // The key starts with the line's position, so a line that came back in another place
            // or under another code would show as a difference.
            v[QString::number(i) + b.GetTrimString("ARTICOLO")] = {b.GetDouble("PREIVA"), b.GetDouble("IMPIVA"),
                                                                   b.GetDouble("IMPORTO"), b.GetDouble("LP_IMPORTO")};
        }
        return v;
    };
    const auto totali = [](const Totali_movimento &t) {
        return std::vector<double>{t.tmer,        t.tspe,       t.tsco,         t.tnet,         t.merce_lorda,
                                   t.spese_lorde, t.qta_totale, t.sconto_lordo, t.sconto_netto, t.totale_vendita};
    };
    // Both pictures are taken before the save, from the entry itself, so the comparison is between
    // what the operator saw and what a later load shows.
    const Importi inseriti = importi();
    const std::vector<double> correnti = totali(m.totali);
    EXPECT_DOUBLE_EQ(m.totali.tspe, 25.5);
    ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();

    m.Nuovo();
    ASSERT_TRUE(m.Carica(1, QDate(2025, 6, 3)));
    // Compared with exact equality and not within a tolerance: the load has to repeat the same
    // rounding steps as the entry, or the last digits would differ.
    EXPECT_EQ(importi(), inseriti);
    EXPECT_EQ(totali(m.totali), correnti);
    // The totals after the load are computed once more from the lines. Equal results show that the
    // load left lines and totals consistent with one another.
    m.Calcola_totali();
    EXPECT_EQ(totali(m.totali), correnti);
}

// Retail sale on a card: the used total takes the taxable total, a change
// gives the stored one back first, a deletion gives it back.
TEST(MovimentiMagazzino, CardUsedTotalFollowsSaleChangeAndDeletion)
{
    Ambiente_movimenti e;
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    ASSERT_TRUE(m.Applica_causale(int(e.vendita)));
    m.testata.data = QDate(2025, 4, 1);
    m.testata.mmcc = 1;
    m.testata.ssss = 7;
    m.testata.dep_esce = 1;
    m.testata.ncard = 1;
    // The card number and its CLICARD record are both set, as choosing a card on the form would
    // do. A number without a record is refused by the header check.
    m.testata.record_carta = e.carta;
    Nuova_riga_movimento r;
    r.articolo = QStringLiteral("A1");
    r.qta = 2;
    ASSERT_TRUE(m.Aggiungi_riga(r)); // first list 9,50
    ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
    EXPECT_DOUBLE_EQ(e.valore(e.clicard, e.carta, "TOTUTI"), 29); // 10 + 19
    // The receipt counter starts at 500 in these tables, so the first sale takes 501, and the
    // accounting record carries that number as its document number.
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_SCONTRI"), 501);
    ASSERT_EQ(Record_vivi(e.totfat), 1);
    e.totfat.Go(1);
    EXPECT_EQ(e.totfat.GetTrimString("TIPO"), QStringLiteral("VE"));
    EXPECT_EQ(e.totfat.GetInteger("NUMERO"), 501);
    EXPECT_EQ(e.totfat.GetDate("DATA"), QDate(2025, 4, 1));

    m.Nuovo();
    ASSERT_TRUE(m.Carica(1, QDate(2025, 4, 1)));
    EXPECT_EQ(m.testata.record_carta, e.carta);
    rigaBuffer(m, "A1");
    // The quantity is changed without taking the old amount out of the running totals and putting
    // the new one in. The card still ends at the right figure, so the save works from the lines
    // and not from those running totals.
    m.Buffer().ReplaceDouble("QTA", 3);
    m.Calcola_importo_riga();
    ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
    EXPECT_DOUBLE_EQ(e.valore(e.clicard, e.carta, "TOTUTI"), 38.5); // 29 - 19 + 28,50
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_SCONTRI"), 501);     // the stored receipt keeps its number
    // Stock may go below zero: A1 starts at 0 and three pieces are sold. The change took the first
    // 2 back before posting 3, otherwise it would read -5.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), -3);

    m.Nuovo();
    ASSERT_TRUE(m.Carica(1, QDate(2025, 4, 1)));
    ASSERT_TRUE(m.Elimina());
    // The card returns to its opening 10 and not to 29: after the change the stored movement is
    // worth 28.50, and that is the amount the deletion gives back.
    EXPECT_DOUBLE_EQ(e.valore(e.clicard, e.carta, "TOTUTI"), 10);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 0);
    EXPECT_EQ(Record_vivi(e.totfat), 0);
}

// Refusals that leave everything as it was.
TEST(MovimentiMagazzino, RefusedSavesPostNothing)
{
    Ambiente_movimenti e;
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());

    struct Caso
    {
        const char *nome;
        std::function<void()> prepara;
        const char *messaggio;
    };
    const std::vector<Caso> casi{
        {"no causal",
         [&] {
             Ambiente_movimenti::caricoFornitore(m, e);
             // The movement is built complete and then loses its causal, so the refusal can come
             // from the missing choice alone. The cases that follow are made in the same way.
             m.causale = {};
         },
         "Selezionare la causale"},
        {"no supplier",
         [&] {
             Ambiente_movimenti::caricoFornitore(m, e);
             m.testata.mmcc = 0;
         },
         "Selezionare il Fornitore"},
        {"no entry deposit",
         [&] {
             Ambiente_movimenti::caricoFornitore(m, e);
             m.testata.dep_entra = 0;
         },
         "Selezionare il Deposito di Entrata"},
        {"transfer within one deposit",
         [&] {
             m.Nuovo();
             ASSERT_TRUE(m.Applica_causale(int(e.trasferimento)));
             m.testata.data = QDate(2025, 3, 1);
             // The chained assignment puts deposit 2 on both sides: a transfer from a deposit to
             // itself would take out and put in the same pieces.
             m.testata.dep_entra = m.testata.dep_esce = 2;
         },
         "Depositi diversi"},
        {"typed number above the counter",
         [&] {
             Ambiente_movimenti::caricoFornitore(m, e);
             // The counter is still at 0, so 5 is above it. A number typed by hand may fill a gap
             // below the counter but may not run ahead of it.
             m.testata.numero = 5;
         },
         "N° Movimento maggiore"},
        {"no lines",
         [&] {
             Ambiente_movimenti::caricoFornitore(m, e);
             for (uint32_t r = 1; r <= m.Buffer().RecCount(); ++r) {
                 m.Buffer().Go(r);
                 m.Buffer().ReplaceDouble("ELIMINATO", 1);
                 m.Buffer().Commit();
             }
         },
         "Movimento senza dettagli"},
        {"thirteen revenue accounts",
         [&] {
             m.Nuovo();
             ASSERT_TRUE(m.Applica_causale(int(e.vendita)));
             m.causale.card = false;
             m.testata.data = QDate(2025, 3, 1);
             m.testata.mmcc = 1;
             m.testata.ssss = 7;
             m.testata.dep_esce = 1;
             // Thirteen lines of one article would raise the question about repeated articles.
             // Allowing equal codes on this sale lets the save reach the check on the accounts.
             m.codici_uguali = true;
             for (int i = 0; i < 13; ++i) {
                 Nuova_riga_movimento r;
                 r.articolo = QStringLiteral("A1");
                 r.qta = 1;
                 ASSERT_TRUE(m.Aggiungi_riga(r));
                 // Each line gets an account of its own, 100 to 112: thirteen different ones, one
                 // more than the record for accounting has room for.
                 m.Buffer().ReplaceDouble("SSSS_MERCI", 100 + i);
                 m.Buffer().Commit();
             }
         },
         "più di 12 Codici Ricavi"},
    };
    // One picture serves all the cases, because none of them may post anything; a leftover of one
    // case would show in the comparison of the next as well.
    const auto prima = statoVivo(e);
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        e.servizi.prompts.calls.clear();
        e.servizi.prompts.answers = {7, 7}; // No to any question
        c.prepara();
        EXPECT_FALSE(m.Salva());
        EXPECT_TRUE(e.servizi.prompts.texts().join("|").contains(QString::fromUtf8(c.messaggio)))
            << e.servizi.prompts.texts().join("|").toStdString();
        confrontaFotografie(prima, statoVivo(e));
        // statoVivo leaves the counters out here, so they are checked by themselves: a refused
        // save must not use up a movement number or a receipt number.
        EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_REGISTRA"), 0);
        EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_SCONTRI"), 500);
    }
}

// The automatic numbers at their limits: a movement counter giving 0 or
// less, passing 999999 or naming a stored movement, a receipt counter
// giving 0 or less or passing 999999; each refuses the save with its words
// and focus, posts nothing and leaves its counter as it was.
TEST(MovimentiMagazzino, AutomaticNumbersRefusedAtTheirLimits)
{
    Ambiente_movimenti e;
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    Ambiente_movimenti::caricoFornitore(m, e);
    ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString(); // movement 1 of 10.03.2025
    struct Caso
    {
        const char *nome, *contatore;
        double valore;
        bool vendita;
        QString messaggio;
        const char *focus;
    };
    const Caso casi[] = {
        {"movement counter below zero", "N_REGISTRA", -1, false,
         QStringLiteral("ATTENZIONE !\n\nIl Numero Movimento assegnato in automatico è inferiore o uguale a zero.\n\n"
                        "Impossibile proseguire."),
         "ME_DATA_REG"},
        {"movement counter at its end", "N_REGISTRA", 999999, false,
         QStringLiteral("ATTENZIONE !\n\nSuperato il limite numerazione dei Movimenti.\nImpossibile proseguire."),
         "ME_DATA_REG"},
        {"movement number already stored", "N_REGISTRA", 0, false,
         QStringLiteral("ATTENZIONE !\n\nIl N° Movimento assegnato in automatico è già presente in archivio.\n"
                        "Controllare il Movimento n° 1 del 10.03.2025"),
         "AE_N_REGISTRA"},
        {"receipt counter below zero", "N_SCONTRI", -1, true,
         QStringLiteral("ATTENZIONE !\n\nIl Numero Scontrino assegnato in automatico è inferiore o uguale a zero.\n\n"
                        "Impossibile proseguire."),
         "ME_DATA_REG"},
        {"receipt counter at its end", "N_SCONTRI", 999999, true,
         QStringLiteral("ATTENZIONE !\n\nSuperato il limite numerazione degli Scontrini.\nImpossibile proseguire."),
         "ME_DATA_REG"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Both counters are put back to good values first and then the one under test is spoiled,
        // so each case has one bad counter even after another case has changed the other.
        modifica(e.tab_mag, 1, {{"N_REGISTRA", 1}, {"N_SCONTRI", 500}});
        modifica(e.tab_mag, 1, {{c.contatore, c.valore}});
        if (c.vendita) {
            m.Nuovo();
            ASSERT_TRUE(m.Applica_causale(int(e.vendita)));
            m.causale.card = false;
            m.testata.data = QDate(2025, 3, 10);
            m.testata.mmcc = 1;
            m.testata.ssss = 7;
            m.testata.dep_esce = 1;
            Nuova_riga_movimento r;
            r.articolo = QStringLiteral("A1");
            r.qta = 1;
            r.preiva = 10;
            ASSERT_TRUE(m.Aggiungi_riga(r));
        } else {
            Ambiente_movimenti::caricoFornitore(m, e);
            // The stored load has document 88. With 89 the check for the same supplier document
            // entered twice stays out of the way and the number check is reached.
            m.testata.n_document = 89;
        }
        // Taken after the case has set its counter and built its movement, just before the save,
        // so that the preparation is not taken for a posting.
        const auto prima = statoVivo(e);
        e.servizi.prompts.calls.clear();
        EXPECT_FALSE(m.Salva());
        // The counter holds the last number used: -1 gives 0, 999999 gives 1000000, and 0 gives 1,
        // which is already stored on that date. One message is expected, so no second check may
        // speak after the first refusal.
        EXPECT_EQ(e.servizi.prompts.texts(), QStringList{c.messaggio});
        EXPECT_EQ(m.campo_errore, QString::fromLatin1(c.focus));
        confrontaFotografie(prima, statoVivo(e));
        EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, c.contatore), c.valore);
    }
}

// Accounting takes the hand-over record after the movement was loaded:
// the save and the deletion read its status again under their locks.
TEST(MovimentiMagazzino, PostedToAccountingIsReadAgainUnderTheLock)
{
    Ambiente_movimenti e;
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    Ambiente_movimenti::caricoFornitore(m, e);
    ASSERT_TRUE(m.Salva());
    m.Nuovo();
    ASSERT_TRUE(m.Carica(1, QDate(2025, 3, 10)));
    EXPECT_FALSE(m.Contabilizzato());
    // STATUS changes in TOTFAT while the movement is on screen. Contabilizzato was false at the
    // load and the object still holds that answer, so only a second reading can refuse the save
    // and the deletion.
    modifica(e.totfat, 1, {{"STATUS", 1}});
    const auto prima = statoVivo(e);
    EXPECT_FALSE(m.Salva());
    EXPECT_FALSE(m.Elimina());
    // One message for the refused save and one for the refused deletion: both paths read the
    // status again by themselves.
    EXPECT_EQ(e.servizi.prompts.texts().filter(QStringLiteral("già contabilizzato")).size(), 2);
    confrontaFotografie(prima, statoVivo(e));
}

// A job sheet is unloaded by one movement only: its state is read again
// under its lock; deleting the movement opens the sheet again.
TEST(MovimentiMagazzino, AJobSheetIsUnloadedOnce)
{
    Ambiente_movimenti e;
    Tabella officina;
    apriTabella(officina, QStringLiteral("OFFICINA"));
    const uint32_t scheda =
        aggiungi(officina, {{"NUMERO", 12}, {"DATA", QDate(2025, 3, 1)}, {"STATO", QStringLiteral("A")}});
    // The causal must be one that unloads job sheets, otherwise the sheet number on the header
    // would have no effect on OFFICINA.
    modifica(e.causali, e.scarico, {{"OFFICINA", QStringLiteral("S")}});
    e.causali.Unlock(0);
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    auto prepara = [&] {
        m.Nuovo();
        ASSERT_TRUE(m.Applica_causale(int(e.scarico)));
        m.testata.data = QDate(2025, 3, 2);
        m.testata.mmcc = 1;
        m.testata.ssss = 7;
        m.testata.dep_esce = 1;
        m.testata.n_lavoffic = 12;
        // The typed sheet number and the record it was found in go together; the save closes the
        // sheet through the record.
        m.testata.record_scheda = scheda;
        Nuova_riga_movimento r;
        r.articolo = QStringLiteral("A2");
        r.qta = 2;
        ASSERT_TRUE(m.Aggiungi_riga(r));
    };
    prepara();
    ASSERT_TRUE(m.Salva());
    // The sheet takes the movement number as its document and passes from "A" to "F". The second
    // reading below relies on the handle being on this record after valore.
    EXPECT_EQ(e.valore(officina, scheda, "NUMDOC"), 1);
    EXPECT_EQ(officina.GetTrimString("STATO"), QStringLiteral("F"));
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 3);

    prepara();
    // The second movement is prepared from scratch for the same sheet and is complete in itself.
    // It is the sheet's state, read again at the save, that refuses it; the stock stays at 3.
    EXPECT_FALSE(m.Salva());
    EXPECT_EQ(e.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Scheda officina già scaricata da un altro movimento."));
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 3);

    m.Nuovo();
    ASSERT_TRUE(m.Carica(1, QDate(2025, 3, 2)));
    // The record of the sheet is found again when the movement is loaded. Without it the deletion
    // could not reopen the sheet, and NUMDOC, state and date would stay as the save left them.
    EXPECT_EQ(m.testata.record_scheda, scheda);
    ASSERT_TRUE(m.Elimina());
    EXPECT_EQ(e.valore(officina, scheda, "NUMDOC"), 0);
    EXPECT_EQ(officina.GetTrimString("STATO"), QStringLiteral("A"));
    EXPECT_FALSE(officina.GetDate("DATADOC").isValid());
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 5);
}

// A service coupon: the save marks it collected ("R", the movement as its
// document) and takes its parts out of the workshop commitment, once; the
// deletion makes it worked again and commits the parts again. Killed at
// every write, both are undone by the next start, the coupon included.
TEST(MovimentiMagazzino, AServiceCouponIsCollectedOnceAndReopenedByTheDeletion)
{
    Ambiente_movimenti e;
    Tabella tagliand, taglidet;
    apriTabella(tagliand, QStringLiteral("TAGLIAND"));
    apriTabella(taglidet, QStringLiteral("TAGLIDET"));
    const uint32_t tagliando =
        aggiungi(tagliand, {{"NUMERO", 31}, {"DATA", QDate(2025, 3, 1)}, {"STATO", QStringLiteral("L")}});
    aggiungi(taglidet, {{"NUMERO", 31}, {"TIPO", QStringLiteral("A")}, {"ARTICOLO", QStringLiteral("A2")}, {"QTA", 2}});
    // The coupon's 2 pieces are already committed on the article: the save takes them to 0 as it
    // unloads the stock, the deletion brings them back to 2.
    modifica(e.articoli, e.a2, {{"IMPE_PROD", 2}});
    modifica(e.causali, e.scarico, {{"OFFICINA", QStringLiteral("T")}});
    e.causali.Unlock(0);
    e.articoli.Unlock(0);
    // State, document number, document kind and customer group in one string, since these fields
    // change together and a half-written coupon must show in a single comparison.
    const auto coupon = [&] {
        tagliand.Refresh();
        tagliand.Go(tagliando);
        return tagliand.GetTrimString("STATO") + QLatin1Char(' ') + QString::number(tagliand.GetLong("NDOC")) +
               QLatin1Char(' ') + tagliand.GetTrimString("TDOC") + QLatin1Char(' ') +
               QString::number(tagliand.GetLong("MMCC"));
    };
    // Returns false on failure and uses no ASSERT, because it also runs in the child process,
    // where a failure has to become an exit code for the parent to see it.
    const auto prepara = [&](Movimento_magazzino &m) {
        m.Nuovo();
        if (!m.Applica_causale(int(e.scarico)))
            return false;
        m.testata.data = QDate(2025, 3, 2);
        m.testata.mmcc = 1;
        m.testata.ssss = 7;
        m.testata.dep_esce = 1;
        m.testata.n_lavoffic = 31;
        m.testata.record_scheda = tagliando;
        Nuova_riga_movimento r;
        r.articolo = QStringLiteral("A2");
        r.qta = 2;
        return m.Aggiungi_riga(r);
    };
    enum Operazione { Salva, Elimina };
    int numero = 0; // the number of the completed save
    for (Operazione op : {Salva, Elimina}) {
        SCOPED_TRACE(op == Salva ? "save" : "delete");
        bool completa = false;
        int uccisioni = 0;
        // k is the write at which the child is killed. It rises by one at each turn until the
        // operation has fewer writes than that and completes; the same loop serves the save and
        // then the deletion of the movement it left.
        for (long k = 1; k < 5000 && !completa; ++k) {
            const auto prima = statoVivo(e, true);
            const QString coupon_prima = coupon();
            const pid_t figlio = ::fork();
            if (figlio == 0) {
                Movimento_magazzino m;
                if (!m.Apri())
                    ::_exit(3);
                // The preparation comes before the kill is armed, so a crash falls within the
                // posting. Exit codes 3, 4 and 5 tell a failed opening, a failed preparation and a
                // refused operation apart.
                if (op == Salva ? !prepara(m) : !m.Carica(numero, QDate(2025, 3, 2)))
                    ::_exit(4);
                crashsim::killAtWrite(k);
                const bool ok = op == Elimina ? m.Elimina() : m.Salva();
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
            // The parent plays the next start of the program: it finds what the killed child left
            // in the work folder and undoes it. Only then are the numbers and the coupon compared
            // with those from before the turn.
            Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
            confrontaFotografie(prima, statoVivo(e, true));
            EXPECT_EQ(coupon(), coupon_prima) << "after a kill at write " << k;
            // Stops at the first write that goes wrong. Later turns would start from a damaged
            // state and report failures that have nothing to do with their own write.
            if (HasFailure())
                return;
        }
        EXPECT_TRUE(completa);
        EXPECT_GT(uccisioni, 5);
        if (op == Salva) {
            // The save was done by a child, so its number is not known in this process and is read
            // from the last header. The table is refreshed first, as this handle has not seen the
            // other process's record.
            e.movmag.Refresh();
            e.movmag.GoBottom();
            numero = e.movmag.GetInteger("N_REGISTRA");
            EXPECT_EQ(coupon(), QStringLiteral("R %1 S 1").arg(numero));
            EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "IMPE_PROD"), 0);
            EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 3);
            // Collected: a second movement cannot take it.
            Movimento_magazzino m;
            ASSERT_TRUE(m.Apri());
            ASSERT_TRUE(prepara(m));
            // The new movement is prepared without trouble, since the coupon is looked at again
            // during the save: state "R" refuses it and the stock stays at 3.
            EXPECT_FALSE(m.Salva());
            EXPECT_EQ(e.servizi.prompts.texts().last(),
                      QStringLiteral("ATTENZIONE ! Tagliando già scaricato da un altro movimento."));
            EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 3);
        } else {
            // Back to worked, without number or kind of document: the two blanks in a row are the
            // empty kind. The customer group stays on the coupon.
            EXPECT_EQ(coupon(), QStringLiteral("L 0  1"));
            EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "IMPE_PROD"), 2);
            EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 5);
        }
    }
}

// The locks of a document are taken whole tables first, then records by
// table and number, whatever order they were asked in.
TEST(MovimentiMagazzino, DocumentLocksTakeOneGlobalOrder)
{
    Ambiente_movimenti e;
    Blocchi_documento b;
    // The requests are out of order and two of them are repeated on purpose: a record of a table
    // before a whole table, record a3 before a1, a1 and MOVDET twice.
    b.Record(e.articoli, e.a3);
    b.Tabella_intera(e.movdet);
    b.Record(e.articoli, e.a1);
    b.Record(e.articoli, e.a1);
    b.Tabella_intera(e.movdet);
    ASSERT_TRUE(b.Prendi());
    EXPECT_TRUE(e.movdet.FileLocked());
    EXPECT_TRUE(e.articoli.Locked(e.a1));
    EXPECT_TRUE(e.articoli.Locked(e.a3));
    // A2 was not asked for, so it must be free: locking two records of ARTICOLI must not turn into
    // a lock on the whole table.
    EXPECT_FALSE(e.articoli.Locked(e.a2));
    // A single release frees everything, including what was asked for twice. A count of requests
    // left above zero would show here as a lock still held.
    b.Rilascia();
    EXPECT_FALSE(e.movdet.FileLocked());
    EXPECT_FALSE(e.articoli.Locked(e.a1));
}

// A save (new, a new retail sale, changed) and a deletion killed at every
// write of the posting: the next start's recovery gives back the exact
// state before, the movement and receipt counters included.
TEST(MovimentiMagazzino, SaveAndDeletionKilledAtEveryWriteAreUndoneAtTheNextStart)
{
    Ambiente_movimenti e;
    {
        // The block ends the first movement object before the forks, so no table handle of a
        // movement is open in the parent when the children start. This stored load is the one the
        // change and the deletion work on.
        Movimento_magazzino m;
        ASSERT_TRUE(m.Apri());
        Ambiente_movimenti::caricoFornitore(m, e);
        ASSERT_TRUE(m.Salva());
    }
    enum Operazione { Nuovo, Vendita, Modifica, Elimina };
    for (Operazione op : {Nuovo, Vendita, Modifica, Elimina}) {
        SCOPED_TRACE(op == Nuovo ? "new" : op == Vendita ? "sale" : op == Modifica ? "change" : "delete");
        bool completa = false;
        int uccisioni = 0;
        for (long k = 1; k < 5000 && !completa; ++k) {
            const auto prima = statoVivo(e, true);
            const pid_t figlio = ::fork();
            if (figlio == 0) {
                Movimento_magazzino m;
                if (!m.Apri())
                    ::_exit(3);
                if (op == Nuovo) {
                    // A quantity of 4 of A1 and a new document number keep this load apart from
                    // the stored one, which has 10 pieces and document 88.
                    Ambiente_movimenti::caricoFornitore(m, e, 4);
                    m.testata.n_document = 89;
                } else if (op == Vendita) {
                    m.Nuovo();
                    if (!m.Applica_causale(int(e.vendita)))
                        ::_exit(4);
                    m.causale.card = false;
                    m.testata.data = QDate(2025, 3, 11);
                    m.testata.mmcc = 1;
                    m.testata.ssss = 7;
                    m.testata.dep_esce = 1;
                    Nuova_riga_movimento r;
                    r.articolo = QStringLiteral("A1");
                    r.qta = 1;
                    r.prezzo = 10;
                    if (!m.Aggiungi_riga(r))
                        ::_exit(4);
                } else if (!m.Carica(1, QDate(2025, 3, 10))) {
                    ::_exit(4);
                }
                if (op == Modifica) {
                    rigaBuffer(m, "A1");
                    // The edits are done in the buffer before the kill is armed. One line changed
                    // and one removed make the save rewrite a stored record and delete another, so
                    // both kinds of write meet the crash.
                    m.Buffer().ReplaceDouble("QTA", 2);
                    m.Calcola_importo_riga();
                    rigaBuffer(m, "A2");
                    m.Buffer().ReplaceDouble("ELIMINATO", 1);
                    m.Buffer().Commit();
                }
                // From here on the writes are counted and the child is killed at number k. If it
                // survives, the count is switched off, so that the closing of the tables at the
                // exit is not cut short.
                crashsim::killAtWrite(k);
                const bool ok = op == Elimina ? m.Elimina() : m.Salva();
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
            auto dopo = statoVivo(e, true);
            confrontaFotografie(prima, dopo);
            // A value that has vanished altogether is looked for by its key, so a record left
            // deleted by the recovery is reported even if the remaining figures agree.
            for (auto &[chiave, v] : prima)
                if (!dopo.count(chiave))
                    ADD_FAILURE() << chiave << " gone after a kill at write " << k;
            if (HasFailure())
                return;
        }
        EXPECT_TRUE(completa);
        // The posting of a movement touches many tables. Ten kills at least make sure that the
        // crash really fell at many different points and that the loop did not complete at once.
        EXPECT_GT(uccisioni, 10);
        // The completed run leaves what it should, with the next numbers.
        if (op == Nuovo) {
            // The four operations work on the same tables one after another: A1 has 10 pieces, 14
            // after the load of 4, 13 after the sale, 13 - 10 + 2 = 5 after the change, 3 after
            // the deletion of the changed load.
            EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 14);
            EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_REGISTRA"), 2);
        }
        if (op == Vendita) {
            EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 13);
            // The killed attempts took no numbers with them: after dozens of them the new load is
            // still movement 2 and the sale movement 3, with receipt 501.
            EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_REGISTRA"), 3);
            EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_SCONTRI"), 501);
            // The sale's header: movement 3, receipt 501.
            e.movmag.Refresh();
            e.movmag.GoBottom();
            EXPECT_EQ(e.movmag.GetLong("N_REGISTRA"), 3);
            EXPECT_EQ(e.movmag.GetLong("N_DOCUMENT"), 501);
        }
        if (op == Modifica) {
            EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 5);
        }
        if (op == Elimina) {
            EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 3);
        }
    }
}

// A load from a supplier not seen before appends the supplier's cost row of
// each article. Killed at every write (each run from another supplier, so
// each appends its rows): the rows are on the table only whole, key and
// costs in one write, never with their key alone; the next start leaves no
// cost on them and everything else as before; the completed run leaves the
// costs of its lines.
TEST(MovimentiMagazzino, ANewSupplierRowKilledAtEveryWriteIsWrittenWholeAndUndoneWhole)
{
    Ambiente_movimenti e;
    // The live cost rows of supplier 40/ssss: with their costs, with their key alone.
    struct Righe
    {
        int intere = 0, chiave_sola = 0;
    };
    // Counts the rows of one supplier in two groups. A row counts as whole if it has a cost or a
    // cost date; a live row with neither has its key alone. The search is by supplier sub-code, as
    // each turn uses another one.
    const auto righe = [&](int ssss) {
        Righe r;
        e.fornalt.Refresh();
        e.fornalt.SetOrder(0);
        for (uint32_t n = 1; n <= e.fornalt.RecCount(); ++n) {
            e.fornalt.Go(n);
            if (e.fornalt.IsDeleted() || e.fornalt.GetInteger("SSSS") != ssss)
                continue;
            if (e.fornalt.GetDouble("COSTO") != 0 || e.fornalt.GetDate("DATA_U_COS").isValid())
                ++r.intere;
            else
                ++r.chiave_sola;
        }
        return r;
    };
    bool completa = false;
    int ssss = 100, intere_uccise = 0;
    for (long k = 1; k < 5000 && !completa; ++k) {
        // A new supplier at each turn. With the same one, rows left by an earlier turn would be
        // found and updated, and the appending under test would happen once at most.
        ssss = 100 + int(k);
        const auto prima = statoVivo(e, true);
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            Movimento_magazzino m;
            if (!m.Apri())
                ::_exit(3);
            Ambiente_movimenti::caricoFornitore(m, e);
            m.testata.ssss = ssss;
            crashsim::killAtWrite(k);
            const bool ok = m.Salva();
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
        // Counted before the recovery runs, while the table is as the crash left it: this is the
        // moment when a row with its key but without costs could be seen by another workstation.
        const Righe uccise = righe(ssss);
        EXPECT_EQ(uccise.chiave_sola, 0) << "a row with its key alone at write " << k;
        if (uccise.intere > 0)
            ++intere_uccise;
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
        confrontaFotografie(prima, statoVivo(e, true));
        // After the recovery a row may remain, but without its cost. It would otherwise offer the
        // supplier's price from a load that does not exist.
        EXPECT_EQ(righe(ssss).intere, 0) << "a cost left after a kill at write " << k;
        if (HasFailure())
            return;
    }
    EXPECT_TRUE(completa);
    // Proves that some crashes fell after a new row was written. Without this count the checks
    // above could pass on turns where the killed save had not reached FORNALT yet.
    EXPECT_GT(intere_uccise, 0); // killed after a new row reached the table
    // The completed load has two articles, so two rows, both with their costs: 4.50 less 10 % =
    // 4.05 net and 4.50 gross for A1.
    EXPECT_EQ(righe(ssss).intere, 2);
    uint32_t riga_a1 = 0;
    for (uint32_t n = 1; n <= e.fornalt.RecCount() && !riga_a1; ++n) {
        e.fornalt.Go(n);
        if (e.fornalt.GetTrimString("ARTICOLO") == u"A1" && e.fornalt.GetInteger("SSSS") == ssss)
            riga_a1 = n;
    }
    ASSERT_NE(riga_a1, 0u);
    EXPECT_EQ(e.fornalt.GetInteger("MMCC"), 40);
    EXPECT_DOUBLE_EQ(e.fornalt.GetDouble("COSTO"), 4.05);
    EXPECT_DOUBLE_EQ(e.fornalt.GetDouble("COSTOLORDO"), 4.5);
    EXPECT_TRUE(e.fornalt.GetDate("DATA_U_COS").isValid());
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 10);
}

// Two workstations saving unloads at once: distinct numbers, no stock
// update lost, nobody stuck.
TEST(MovimentiMagazzino, TwoWorkstationsSavingAtOnceGetDistinctNumbers)
{
    Ambiente_movimenti e;
    constexpr int per_stazione = 12;
    pid_t figli[2];
    for (int s = 0; s < 2; ++s) {
        figli[s] = ::fork();
        if (figli[s] == 0) {
            // Each workstation has its own work area for the line buffer.
            e.area.Postazione(s);
            // Set in the child, so the parent's hook does not change. The two processes want the
            // same tables at the same time, and each must wait for the other and not refuse its
            // save.
            Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa>(); };
            Movimento_magazzino m;
            if (!m.Apri())
                ::_exit(3);
            for (int i = 0; i < per_stazione; ++i) {
                m.Nuovo();
                if (!m.Applica_causale(int(e.scarico)))
                    ::_exit(4);
                m.testata.data = QDate(2025, 5, 2);
                m.testata.mmcc = 1;
                m.testata.ssss = 7;
                m.testata.dep_esce = 1;
                Nuova_riga_movimento r;
                r.articolo = QStringLiteral("A1");
                // The stations unload different quantities, 1 and 2, so a lost update changes the
                // total by an amount that tells whose it was. Together they take 12 x 1 + 12 x 2 =
                // 36 pieces.
                r.qta = 1 + s;
                if (!m.Aggiungi_riga(r) || !m.Salva())
                    ::_exit(5);
            }
            ::_exit(0);
        }
    }
    for (pid_t f : figli) {
        int st = 0;
        ::waitpid(f, &st, 0);
        ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    }
    std::set<int> numeri;
    e.movmag.Refresh();
    for (uint32_t r = 1; r <= e.movmag.RecCount(); ++r) {
        e.movmag.Go(r);
        numeri.insert(e.movmag.GetLong("N_REGISTRA"));
    }
    EXPECT_EQ(numeri.size(), size_t(2 * per_stazione));
    // 24 different numbers of which the highest is 24: none used twice and none skipped. The set
    // would hide a duplicate by itself, hence the check on its size as well.
    EXPECT_EQ(*numeri.rbegin(), 2 * per_stazione);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_REGISTRA"), 2 * per_stazione);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), -3.0 * per_stazione);
    // Stock of the article and stock of the deposit are separate figures, each read and rewritten
    // by both processes. Both must come to -36.
    EXPECT_DOUBLE_EQ(Quantita_deposito(QStringLiteral("A"), QStringLiteral("A1"), 1, e.depositi, true),
                     -3.0 * per_stazione);
    EXPECT_EQ(Record_vivi(e.movdet), 2 * per_stazione);
}

namespace {

// A lock window that tells the other workstation it is waiting (one byte
// on segnala) and goes on only when told (one byte on attendi).
class Attesa_concordata : public Finestra_blocco
{
public:
    Attesa_concordata(int segnala, int attendi) : m_segnala(segnala), m_attendi(attendi) {}
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override
    {
        char c = 'w';
        // Writing first and reading after matters: the test learns that the lock is being waited
        // for, and the window then holds the station still until the test sends its byte. A failed
        // write or read counts as giving up.
        return ::write(m_segnala, &c, 1) == 1 && ::read(m_attendi, &c, 1) == 1;
    }
    bool Attendi(int) override { return false; }

private:
    int m_segnala, m_attendi;
};

// Workstation B in a child process: prepara sets up its copy, then it
// tells the parent (one byte on pronto) and waits for its turn (one byte
// on via) before agisci runs. The child exits 0 when agisci refused with
// the expected words, 1 when it was accepted, 2 for any other refusal.
pid_t stazioneB(Ambiente_movimenti &e, int pronto, int via, const std::function<bool(Movimento_magazzino &)> &prepara,
                const std::function<bool(Movimento_magazzino &)> &agisci, const QString &parole)
{
    // The parent returns at once with the child's id and has to collect it with attendiFiglio. The
    // callbacks run in the child's copy of memory, so nothing they change is seen by the parent
    // except through the tables, the pipes and the exit code.
    const pid_t figlio = ::fork();
    if (figlio != 0)
        return figlio;
    // The child moves to a work area of its own before opening the movement, as the line buffer is
    // a file in that folder and two stations must not share it.
    e.area.Postazione(1);
    Movimento_magazzino m;
    char c = 'r';
    // The four steps are tried in this order and the first failure ends the child with 3. The byte
    // on pronto therefore tells the parent that the copy is ready and that B will now wait.
    if (!m.Apri() || !prepara(m) || ::write(pronto, &c, 1) != 1 || ::read(via, &c, 1) != 1)
        ::_exit(3);
    if (agisci(m))
        ::_exit(1);
    const QStringList testi = e.servizi.prompts.texts();
    ::_exit(!testi.isEmpty() && testi.last().contains(parole) ? 0 : 2);
}

// A child ended by a signal gives a value of 100 or more, which cannot be confused with the exit
// codes 0 to 3 used by the station.
int attendiFiglio(pid_t figlio)
{
    int st = 0;
    ::waitpid(figlio, &st, 0);
    return WIFEXITED(st) ? WEXITSTATUS(st) : 100 + st;
}

} // namespace

// Workstations A and B both show the same stored load; A deletes or changes
// it, then B's stale copy is deleted or saved: refused under B's locks,
// nothing reversed twice, A's result stands.
TEST(MovimentiMagazzino, AStaleCopyOfAnotherWorkstationIsRefusedUnderTheLocks)
{
    enum Azione { Elimina, Cambia };
    struct Caso
    {
        const char *nome;
        Azione a, b;
        const char *parole;
        double giacenza_a1, valore_a1, deposito_a1, giacenza_a2;
        int testate;
    };
    // Load: 10 x 4,50 - 10 % = 40,50 of A1, 3 x 12 = 36 of A2 (A2 starts at 5).
    // A's change: A1 to 7 = 28,35, A2 kept (5 + 3).
    const Caso casi[] = {
        {"deleted, deleted again", Elimina, Elimina, "eliminato da altro utente", 0, 0, 0, 5, 0},
        {"deleted, then saved", Elimina, Cambia, "eliminato da altro utente", 0, 0, 0, 5, 0},
        {"changed, then deleted", Cambia, Elimina, "modificato da altro utente", 7, 28.35, 7, 8, 1},
        {"changed, then saved", Cambia, Cambia, "modificato da altro utente", 7, 28.35, 7, 8, 1},
    };
    for (const Caso &caso : casi) {
        SCOPED_TRACE(caso.nome);
        Ambiente_movimenti e;
        {
            Movimento_magazzino m;
            ASSERT_TRUE(m.Apri());
            Ambiente_movimenti::caricoFornitore(m, e);
            ASSERT_TRUE(m.Salva());
        }
        // Used by A and by B alike: either a deletion or a change of A1 from 10 to 7 pieces. Both
        // stations would write the same change, so it is the refusal and the unchanged state that
        // tell whether B got through.
        auto agisci = [](Movimento_magazzino &m, Azione azione) {
            if (azione == Elimina)
                return m.Elimina();
            rigaBuffer(m, "A1");
            m.Buffer().ReplaceDouble("QTA", 7);
            m.Calcola_importo_riga();
            return m.Salva();
        };
        int pronto[2], via[2];
        ASSERT_EQ(::pipe(pronto), 0);
        ASSERT_EQ(::pipe(via), 0);
        const pid_t b = stazioneB(
            e, pronto[1], via[0], [](Movimento_magazzino &m) { return m.Carica(1, QDate(2025, 3, 10)); },
            [&](Movimento_magazzino &m) { return agisci(m, caso.b); }, QString::fromLatin1(caso.parole));
        char c = 0;
        // Waits until B has loaded the movement. A's own load and change come after this point,
        // which is what makes B's copy stale.
        ASSERT_EQ(::read(pronto[0], &c, 1), 1);
        {
            Movimento_magazzino m;
            ASSERT_TRUE(m.Apri());
            ASSERT_TRUE(m.Carica(1, QDate(2025, 3, 10)));
            EXPECT_TRUE(agisci(m, caso.a)) << e.servizi.prompts.texts().join("|").toStdString();
        }
        // The picture is taken after A and before B gets its turn. Anything B posts or reverses
        // shows as a difference from A's result.
        const auto dopo_a = statoVivo(e);
        ASSERT_EQ(::write(via[1], &c, 1), 1);
        EXPECT_EQ(attendiFiglio(b), 0);
        // A second reversal of the deleted load would take A1 to -10, and one based on the old
        // copy of the changed load to -3. The expected figures are A's: 0 or 7.
        confrontaFotografie(dopo_a, statoVivo(e));
        EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), caso.giacenza_a1);
        EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "PRO_CAR_VA"), caso.valore_a1);
        EXPECT_DOUBLE_EQ(Quantita_deposito(QStringLiteral("A"), QStringLiteral("A1"), 1, e.depositi, true),
                         caso.deposito_a1);
        EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), caso.giacenza_a2);
        EXPECT_EQ(Record_vivi(e.movmag), caso.testate);
        // The load has two lines, and a change of quantity adds or removes none: two live lines
        // for a live header, none when it has been deleted.
        EXPECT_EQ(Record_vivi(e.movdet), 2 * caso.testate);
        EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
        for (int f : {pronto[0], pronto[1], via[0], via[1]})
            ::close(f);
    }
}

// Every field of a line goes as it is from the buffer to MOVDET at the
// save and back at the load: texts with their leading blanks and accented
// letters, dates, numbers (blank ones read 0).
TEST(MovimentiMagazzino, ALineCarriesEveryFieldToMovdetAndBack)
{
    Ambiente_movimenti e;
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    // Compares the buffer with the stored lines field by field, through PUNTA, which the save and
    // the load both have to set. The list of fields is MOVDET's, so a field added to the table is
    // covered without a change here.
    auto stessiCampi = [&e, &m](const char *fase) {
        Tabella &b = m.Buffer();
        ASSERT_EQ(b.RecCount(), 2u);
        e.movdet.Refresh();
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            b.Go(i);
            e.movdet.Go(uint32_t(b.GetInteger("PUNTA")));
            ASSERT_FALSE(e.movdet.Eof());
            for (const DbfField &f : e.movdet.Fields()) {
                SCOPED_TRACE(std::string(fase) + ": " + f.name + " of line " + std::to_string(i));
                switch (f.type) {
                case 'C':
                    EXPECT_EQ(b.GetString(f.name).trimmed(), e.movdet.GetString(f.name).trimmed());
                    // The comparison above trims both sides, as the two tables may pad their texts
                    // differently; that would hide a lost leading blank, so its presence is
                    // compared apart.
                    EXPECT_EQ(b.GetString(f.name).startsWith(QLatin1Char(' ')),
                              e.movdet.GetString(f.name).startsWith(QLatin1Char(' ')));
                    break;
                case 'D':
                    EXPECT_EQ(b.GetDate(f.name), e.movdet.GetDate(f.name));
                    break;
                default:
                    EXPECT_EQ(b.GetDouble(f.name), e.movdet.GetDouble(f.name));
                    break;
                }
            }
        }
    };
    Ambiente_movimenti::caricoFornitore(m, e);
    rigaBuffer(m, "A1");
    // Leading blanks, accented letters and the euro sign in one text: it goes through the tables'
    // character set twice, once at the save and once at the load.
    m.Buffer().ReplaceString("DESC", QStringLiteral("  Viti à testa ü, 3€"));
    m.Buffer().ReplaceString("NOTE", QStringLiteral("nota"));
    m.Buffer().ReplaceDate("DATAORD", QDate(2024, 12, 31));
    m.Buffer().ReplaceDouble("AGENTE", 12);
    m.Buffer().Commit();
    ASSERT_TRUE(m.Salva());
    stessiCampi("save");
    rigaBuffer(m, "A1");
    e.movdet.Go(uint32_t(m.Buffer().GetInteger("PUNTA")));
    EXPECT_EQ(e.movdet.GetString("DESC").trimmed(), QStringLiteral("Viti à testa ü, 3€"));
    EXPECT_TRUE(e.movdet.GetString("DESC").startsWith(QStringLiteral("  V")));
    EXPECT_EQ(e.movdet.GetDate("DATAORD"), QDate(2024, 12, 31));
    EXPECT_EQ(e.movdet.GetInteger("AGENTE"), 12);

    // Stored fields another program left blank or set.
    modifica(e.movdet, 2, {{"FATTURATA", QStringLiteral("S")}, {"SIGLAORD", QStringLiteral(" X")}});
    e.movdet.Go(2);
    // A blank number and a blank date are not the same bytes as 0 in a table file. Loading them
    // must give the values that MOVDET itself gives when read, and these fields are compared like
    // the rest.
    e.movdet.ReplaceBlank("COLORE");
    e.movdet.ReplaceBlank("DATACOS");
    e.movdet.Commit();
    e.movdet.Unlock(0);
    m.Nuovo();
    ASSERT_TRUE(m.Carica(1, QDate(2025, 3, 10)));
    stessiCampi("load");
    rigaBuffer(m, "A1");
    EXPECT_TRUE(m.Buffer().GetString("DESC").startsWith(QStringLiteral("  Viti à testa ü")));
    EXPECT_EQ(m.Buffer().GetDate("DATAORD"), QDate(2024, 12, 31));
}

// The stored lines as loaded (or as the copy's last save wrote them) are
// what the save compares with: a line changed, deleted or added elsewhere
// after the load (the header left as it was) refuses the save under its
// locks, and nothing is posted.
TEST(MovimentiMagazzino, ALineChangedElsewhereAfterTheLoadRefusesTheSave)
{
    struct Caso
    {
        const char *nome;
        std::function<void(Ambiente_movimenti &)> altrove;
        bool rifiutata;
    };
    const Caso casi[] = {
        {"untouched", [](Ambiente_movimenti &) {}, false},
        {"description changed",
         [](Ambiente_movimenti &e) {
             modifica(e.movdet, 2, {{"DESC", QStringLiteral("ALTRA")}});
         },
         true},
        {"line deleted",
         [](Ambiente_movimenti &e) {
             e.movdet.Go(2);
             e.movdet.Delete();
             e.movdet.Commit();
         },
         true},
        {"line added",
         [](Ambiente_movimenti &e) {
             e.movdet.AppendBlank();
             // Number and date are what tie a line to its movement, so this new record belongs to
             // movement 1 although the header has not changed. The save has to look at the number
             // of lines and not just at those it knows.
             e.movdet.ReplaceDouble("N_REGISTRA", 1);
             e.movdet.ReplaceDate("DATA_REG", QDate(2025, 3, 10));
             e.movdet.ReplaceString("ARTICOLO", QStringLiteral("A3"));
             e.movdet.Commit();
         },
         true},
    };
    for (const Caso &caso : casi)
        for (const bool ricaricato : {true, false}) {
            SCOPED_TRACE(caso.nome);
            SCOPED_TRACE(ricaricato ? "loaded again" : "the saved copy");
            Ambiente_movimenti e;
            Movimento_magazzino m;
            ASSERT_TRUE(m.Apri());
            Ambiente_movimenti::caricoFornitore(m, e);
            ASSERT_TRUE(m.Salva());
            // The two ways of having the movement on screen: read again from the tables, or still
            // there from the save that created it. The second is refused in every case, even when
            // nothing was changed elsewhere.
            if (ricaricato) {
                m.Nuovo();
                ASSERT_TRUE(m.Carica(1, QDate(2025, 3, 10)));
            }
            caso.altrove(e);
            e.movdet.Unlock(0);
            // Taken after the change made elsewhere, which has to stay as it is: the refused save
            // may neither post its own edit nor undo that change.
            const auto prima = statoVivo(e);
            rigaBuffer(m, "A1");
            m.Buffer().ReplaceDouble("QTA", 7);
            m.Calcola_importo_riga();
            // The saved copy's lines do not know what they are stored as:
            // saving or deleting it again would post them twice.
            const bool rifiutata = caso.rifiutata || !ricaricato;
            EXPECT_EQ(m.Salva(), !rifiutata);
            if (rifiutata) {
                EXPECT_TRUE(e.servizi.prompts.texts().last().contains(
                    ricaricato ? QStringLiteral("modificato da altro utente") : QStringLiteral("ricaricarlo prima")));
                confrontaFotografie(prima, statoVivo(e));
            } else {
                EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 7);
            }
            // The deletion of the saved copy is refused for the same reason as its save and with
            // the same words: the movement has to be loaded first.
            if (!ricaricato) {
                EXPECT_FALSE(m.Elimina());
                EXPECT_TRUE(e.servizi.prompts.texts().last().contains(QStringLiteral("ricaricarlo prima")));
                confrontaFotografie(prima, statoVivo(e));
            }
            EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
        }
}

// Two workstations type the same free number: the second one's header
// check passes while the first one saves, and the number is checked again
// under its locks.
TEST(MovimentiMagazzino, ATypedNumberIsCheckedAgainUnderTheLocks)
{
    Ambiente_movimenti e;
    // With the counter at 6 the number 5 lies below it, so typing it is allowed as long as no
    // movement has it. The check on numbers above the counter does not come into play.
    modifica(e.tab_mag, 1, {{"N_REGISTRA", 6}});
    auto prepara = [&e](Movimento_magazzino &m, double qta) {
        m.Nuovo();
        if (!m.Applica_causale(int(e.scarico)))
            return false;
        m.testata.numero = 5;
        m.testata.data = QDate(2025, 5, 2);
        m.testata.mmcc = 1;
        m.testata.ssss = 7;
        m.testata.dep_esce = 1;
        Nuova_riga_movimento r;
        r.articolo = QStringLiteral("A2");
        r.qta = qta;
        return m.Aggiungi_riga(r);
    };
    // Three channels: pronto for B being ready, via for its two turns, aspetta for the news that B
    // is standing at a lock.
    int pronto[2], via[2], aspetta[2];
    ASSERT_EQ(::pipe(pronto), 0);
    ASSERT_EQ(::pipe(via), 0);
    ASSERT_EQ(::pipe(aspetta), 0);
    // A holds ARTICOLI (B's first lock in the global order: by file name)
    // while B checks its header and starts taking its locks.
    ASSERT_TRUE(e.articoli.Flock());
    const pid_t b = stazioneB(
        e, pronto[1], via[0],
        [&](Movimento_magazzino &m) {
            // The window is set in prepara because that part runs in the child alone: the parent
            // keeps its own hook. It reads its go-ahead from the same pipe as the station, so B
            // consumes two bytes of via, one to start its save and one to leave the window.
            Ganci_lib().finestra_blocco = [&] { return std::make_unique<Attesa_concordata>(aspetta[1], via[0]); };
            return prepara(m, 2);
        },
        [](Movimento_magazzino &m) { return m.Salva(); }, QStringLiteral("già caricato in archivio"));
    char c = 0;
    ASSERT_EQ(::read(pronto[0], &c, 1), 1);
    ASSERT_EQ(::write(via[1], &c, 1), 1);
    // When this byte arrives B has already found number 5 free and is waiting for its locks.
    // Letting go of ARTICOLI before that would allow B to save first.
    ASSERT_EQ(::read(aspetta[0], &c, 1), 1); // B waits for ARTICOLI
    e.articoli.Unlock(0);
    {
        Movimento_magazzino m;
        ASSERT_TRUE(m.Apri());
        // A now takes the same number with a quantity of 1 while B, with 2, is held in its window.
        // The different quantities show in the stock whose unload was posted.
        ASSERT_TRUE(prepara(m, 1));
        ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
        EXPECT_EQ(m.testata.numero, 5);
    }
    // B leaves its window, gets its locks and checks the number a second time: it is now taken,
    // and the save ends with the expected words.
    ASSERT_EQ(::write(via[1], &c, 1), 1);
    EXPECT_EQ(attendiFiglio(b), 0);
    EXPECT_EQ(Record_vivi(e.movmag), 1);
    EXPECT_EQ(Record_vivi(e.movdet), 1);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 4); // 5 - 1: A's unload only
    // A number typed below the counter does not move it: 6 before and 6 after.
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_REGISTRA"), 6);
    for (int f : {pronto[0], pronto[1], via[0], via[1], aspetta[0], aspetta[1]})
        ::close(f);
}

namespace {

// Writes a field of the line as it is, without recalculating amount or totals. The line checks
// have to meet values that the normal entry would not leave in the buffer.
void cambiaRiga(Movimento_magazzino &m, uint32_t riga, const char *campo, const QString &valore)
{
    m.Buffer().Go(riga);
    m.Buffer().ReplaceString(campo, valore);
    m.Buffer().Commit();
}

void cambiaRiga(Movimento_magazzino &m, uint32_t riga, const char *campo, double valore)
{
    m.Buffer().Go(riga);
    m.Buffer().ReplaceDouble(campo, valore);
    m.Buffer().Commit();
}

// A counter sale of A1 and A2.
void venditaBanco(Movimento_magazzino &m, const Ambiente_movimenti &e)
{
    m.Nuovo();
    ASSERT_TRUE(m.Applica_causale(int(e.vendita)));
    m.testata.data = QDate(2025, 3, 1);
    m.testata.mmcc = 1;
    m.testata.ssss = 7;
    m.testata.dep_esce = 1;
    for (const char *codice : {"A1", "A2"}) {
        Nuova_riga_movimento r;
        r.articolo = QString::fromLatin1(codice);
        r.qta = 1;
        r.prezzo = 10;
        ASSERT_TRUE(m.Aggiungi_riga(r));
    }
    // With the card required by the causal the save would stop to ask about a card not chosen,
    // ahead of the checks that the callers want to reach.
    m.causale.card = false; // no card asked for
}

} // namespace

TEST(MovimentiMagazzino, LineChecksRefuseWithTheirOwnWords)
{
    Ambiente_movimenti e;
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    auto carico = [&] { Ambiente_movimenti::caricoFornitore(m, e); };
    auto spesa = [&](double importo) {
        cambiaRiga(m, 2, "TIPO", QStringLiteral("V"));
        cambiaRiga(m, 2, "ARTICOLO", QStringLiteral("TRASP"));
        cambiaRiga(m, 2, "TIPOCODICE", 1);
        cambiaRiga(m, 2, "TIPOINP", 1);
        cambiaRiga(m, 2, "IMPORTO", importo);
    };
    struct Caso
    {
        const char *nome;
        std::function<void()> prepara;
        std::deque<int> risposte;
        const char *messaggio;
    };
    const std::vector<Caso> casi{
        {"code missing",
         [&] {
             carico();
             cambiaRiga(m, 2, "ARTICOLO", QString());
         },
         {},
         "ATTENZIONE ! Codice non specificato, alla Riga N° 2"},
        {"no quantity",
         [&] {
             carico();
             cambiaRiga(m, 1, "QTA", 0.0);
         },
         {},
         "ATTENZIONE !\n\nCodice \"A1\" con qtà non specificata, alla Riga N° 1\n\nImpossibile confermare"},
        {"negative quantity not accepted",
         [&] {
             carico();
             cambiaRiga(m, 1, "QTA", -2.0);
         },
         {7},
         "ATTENZIONE ! Codice \"A1\" con qtà minore di zero. Accetti ?, alla Riga N° 1"},
        {"no VAT code",
         [&] {
             carico();
             cambiaRiga(m, 1, "IVA", QString());
         },
         {},
         "ATTENZIONE !\n\nCodice \"A1\" con codice IVA non specificato, alla Riga N° 1\n\nImpossibile confermare"},
        {"negative price",
         [&] {
             carico();
             cambiaRiga(m, 1, "PREZZO", -1.0);
         },
         {},
         "ATTENZIONE ! Codice \"A1\" con prezzo minore di zero.\n\nImpossibile confermare"},
        {"zero price cancelled",
         [&] {
             carico();
             cambiaRiga(m, 1, "PREZZO", 0.0);
         },
         {2},
         "ATTENZIONE !\n\nRiga n° 1\n\nCodice con Prezzo non specificato.\n\nCodice : A1\nDescrizione : VITE "
         "6X40\n\nCosa fare ?"},
        {"charge without amount not accepted",
         [&] {
             carico();
             spesa(0);
         },
         {7},
         "ATTENZIONE ! Codice \"TRASP\" con importo non specificato o minore di zero, alla Riga N° 2. Accetti ?"},
        {"charge without amount on a sale",
         [&] {
             venditaBanco(m, e);
             spesa(0);
         },
         {},
         "ATTENZIONE ! Codice \"TRASP\" con importo non specificato, alla Riga N° 2\n\nImpossibile confermare"},
        {"article twice, cancelled",
         [&] {
             carico();
             // Only the code changes, the description stays that of the old article: this is why
             // the message names A1 with the description of the other one. The text comes from the
             // line itself.
             cambiaRiga(m, 2, "ARTICOLO", QStringLiteral("A1"));
         },
         {2},
         "ATTENZIONE !\n\nRiga n° 2\n\nArticolo movimentato più volte.\n\nCodice : A1\nDescrizione : BULLONE "
         "M8\n\nCosa fare ?"},
        {"vehicle without frame",
         [&] {
             carico();
             cambiaRiga(m, 1, "TIPO", QStringLiteral("M"));
         },
         {},
         "ATTENZIONE !\n\nMezzo A1 con Telaio non specificato.\n\nRiga n° 1. Impossibile confermare"},
        {"one frame twice",
         [&] {
             carico();
             for (uint32_t r : {1u, 2u}) {
                 cambiaRiga(m, r, "TIPO", QStringLiteral("M"));
                 // The frame is typed in small letters on both lines and the message shows it in
                 // capitals, filled with blanks to the width of the field.
                 cambiaRiga(m, r, "TELAIO", QStringLiteral("zfa123"));
             }
         },
         {},
         "ATTENZIONE !\n\nTelaio ZFA123               movimentato più volte.\n\nRiga n° 2. Impossibile confermare"},
        {"gift on a sale",
         [&] {
             venditaBanco(m, e);
             cambiaRiga(m, 2, "UM", QStringLiteral("OM"));
         },
         {},
         "ATTENZIONE ! Impossibile selezionare codici con Omaggi per la Vendita al Dettaglio, alla Riga N° 2"},
        {"goods discount without its VAT code",
         [&] {
             carico();
             cambiaRiga(m, 1, "UM", QStringLiteral("SM"));
         },
         {},
         "ATTENZIONE ! Codice \"A1\" con Unità di Misura SM errata, alla Riga N° 1"},
    };
    const auto prima = statoVivo(e);
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        e.servizi.prompts.calls.clear();
        c.prepara();
        // The answers are given after the preparation, so the save alone uses them. An empty list
        // means that the case must be refused with no question to answer.
        e.servizi.prompts.answers = c.risposte;
        EXPECT_FALSE(m.Salva());
        EXPECT_TRUE(e.servizi.prompts.texts().contains(QString::fromUtf8(c.messaggio)))
            << e.servizi.prompts.texts().join("|").toStdString();
        // All these refusals point to the grid of the lines, so the form puts the operator back
        // where the fault is and not on a header field.
        EXPECT_EQ(m.campo_errore, QStringLiteral("DBG_MOV"));
        confrontaFotografie(prima, statoVivo(e));
    }
}

TEST(MovimentiMagazzino, AcceptAllSilencesTheLineQuestions)
{
    Ambiente_movimenti e;
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    Ambiente_movimenti::caricoFornitore(m, e);
    Nuova_riga_movimento r;
    r.articolo = QStringLiteral("A1");
    r.qta = 1;
    r.prezzo = 0;
    ASSERT_TRUE(m.Aggiungi_riga(r));
    ASSERT_TRUE(m.Aggiungi_riga(r));
    cambiaRiga(m, 1, "PREZZO", 0.0);
    // Line 1 and 3 and 4 have no price, 3 and 4 repeat A1: one "Accetta
    // tutti" for each question, nothing asked again.
    e.servizi.prompts.answers = {3, 3};
    ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
    const QStringList testi = e.servizi.prompts.texts();
    ASSERT_EQ(testi.size(), 2) << testi.join("|").toStdString();
    EXPECT_TRUE(testi[0].contains(QStringLiteral("Riga n° 1\n\nCodice con Prezzo non specificato.")));
    EXPECT_TRUE(testi[1].contains(QStringLiteral("Riga n° 3\n\nArticolo movimentato più volte.")));
}

TEST(MovimentiMagazzino, RetailSaleAcceptsRepeatedArticlesWhenAllowed)
{
    Ambiente_movimenti e;
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    venditaBanco(m, e);
    cambiaRiga(m, 2, "ARTICOLO", QStringLiteral("A1"));
    // Code and article record change together, as the entry would do. With RECART still on A2 the
    // line would name one article and be posted on another.
    cambiaRiga(m, 2, "RECART", double(e.a1));
    // This setting makes the repeated article acceptable on a retail sale, where the same piece is
    // often rung up twice. No answers are scripted, as no question is expected.
    m.codici_uguali = true;
    ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
    for (const QString &t : e.servizi.prompts.texts())
        EXPECT_FALSE(t.contains(QStringLiteral("movimentato più volte")));
}

namespace {

// The edits as the form hands them over: what was applied, typed again.
void digita(Movimento_magazzino &m)
{
    Valori_digitati &v = m.digitati;
    // The typed values are compared with the applied ones once letti is set. With everything
    // copied from the header the two agree, and a test then changes the one value it wants to be
    // different.
    v.letti = true;
    v.data = m.testata.data.toString(QStringLiteral("dd.MM.yyyy"));
    v.causale = m.testata.causale;
    v.mmcc = m.testata.mmcc;
    v.ssss = m.testata.ssss;
    v.pagamento = m.testata.pagamento;
    v.n_lavoffic = m.testata.n_lavoffic;
    v.ncard = m.testata.ncard;
    v.ncard_attivo = m.causale.card;
}

// A counter sale without card, through a cash register whose departments
// take VAT 22 and 10.
void venditaCassa(Movimento_magazzino &m, const Ambiente_movimenti &e)
{
    venditaBanco(m, e);
    m.causale.card = false;
    m.causale.scontrino = true;
    m.registratore = 1;
    // Seven departments, two of them with a VAT code. A1 goes in the first and A2 in the second,
    // so the sale is good as it stands and a test can empty a department to make a line fail.
    m.reparti_iva = {QStringLiteral("22"), QStringLiteral("10"), QString(), QString(), QString(), QString(), QString()};
}

} // namespace

TEST(MovimentiMagazzino, HeaderChecksRefuseWithTheirOwnWordsAndFocus)
{
    Ambiente_movimenti e;
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    // Puts back what the cases change outside the movement's own header: typed values, staff
    // setting, the firm's check and the cash register. Nuovo is not relied on to clear them.
    auto carico = [&] {
        Ambiente_movimenti::caricoFornitore(m, e);
        m.digitati = {};
        m.cauxper.clear();
        m.controlli_personalizzati = nullptr;
        m.registratore = 0;
    };
    // A return through the register that is right in itself: a reference of eight characters and a
    // receipt date of 28 February, before the sale date of 1 March. The cases then spoil one of
    // the two.
    auto resoCassa = [&] {
        carico();
        venditaCassa(m, e);
        m.causale.tipo = QStringLiteral("J");
        m.testata.sco_n = QStringLiteral("00120003");
        m.testata.sco_d = QDate(2025, 2, 28);
    };
    struct Caso
    {
        const char *nome;
        std::function<void()> prepara;
        std::deque<int> risposte;
        const char *messaggio; // nullptr: refused without a word
        const char *campo;
    };
    const std::vector<Caso> casi{
        {"date typed in part",
         [&] {
             carico();
             digita(m);
             // The month has one digit where the form has two: the date is readable but not
             // complete, and it is refused and not guessed at.
             m.digitati.data = QStringLiteral("10.3.2025");
         },
         {},
         "ATTENZIONE ! La data del Movimento è errata.",
         "ME_DATA_REG"},
        {"supplier typed after the one applied",
         [&] {
             carico();
             digita(m);
             // The supplier on the header is 40/3 and the field now says 4: the operator has typed
             // a new code that has not been looked up yet. Saving would post the movement to the
             // old one.
             m.digitati.ssss = 4;
         },
         {},
         "ATTENZIONE ! Fornitore errato",
         "AE_MMCC"},
        {"payment terms open and not applied",
         [&] {
             carico();
             digita(m);
             m.digitati.pagamento_attivo = true;
             m.digitati.pagamento = 2;
         },
         {},
         "ATTENZIONE ! Selezionare il tipo di pagamento",
         "AE_PAGAMENTO"},
        {"job-sheet causal without sheet",
         [&] {
             carico();
             m.causale.officina = QStringLiteral("S");
         },
         {},
         "ATTENZIONE ! Selezionare il n° scheda officina",
         "AE_N_LAVOFFIC"},
        {"coupon causal with another coupon typed",
         [&] {
             carico();
             m.causale.officina = QStringLiteral("T");
             m.testata.n_lavoffic = 12;
             digita(m);
             m.digitati.n_lavoffic = 13;
         },
         {},
         "ATTENZIONE ! Selezionare il n° tagliando",
         "AE_N_LAVOFFIC"},
        {"card typed and not found",
         [&] {
             venditaBanco(m, e);
             m.causale.card = true;
             // A card number without the record it belongs to: the number was typed but no card
             // was found for it.
             m.testata.ncard = 5;
             digita(m);
         },
         {},
         "ATTENZIONE ! Selezionare il N° Card in modo corretto",
         "AE_NCARD"},
        {"card causal without card, not confirmed",
         [&] {
             venditaBanco(m, e);
             m.causale.card = true;
         },
         {7},
         "ATTENZIONE !\n\nN° Card non selezionato.\n\nSi è sicuri di continuare ?",
         "AE_NCARD"},
        {"receipt reference of seven characters",
         [&] {
             resoCassa();
             m.testata.sco_n = QStringLiteral("0012003");
         },
         {},
         "ATTENZIONE ! N° Scontrino non specificato o errato.",
         "ED_SCO_N"},
        {"receipt reference without date",
         [&] {
             resoCassa();
             m.testata.sco_d = {};
         },
         {},
         "ATTENZIONE ! Inserire la data dello Scontrino.",
         "ME_SCO_D"},
        {"receipt after the return",
         [&] {
             resoCassa();
             m.testata.sco_d = QDate(2025, 3, 2);
         },
         {},
         "ATTENZIONE ! Data Scontrino incongruente.",
         "ME_SCO_D"},
        {"staff code required by the causal",
         [&] {
             carico();
             // The setting lists a first code and then the causals it applies to or not. With
             // "001" in it the load, whose causal is number 1, must have a staff code.
             m.cauxper = QStringLiteral("001 005");
         },
         {},
         "ATTENZIONE ! Codice Personale non specificato.",
         "AE_CODPER"},
        {"staff code refused by the causal",
         [&] {
             carico();
             m.cauxper = QStringLiteral("002 005");
             // With "002 005" causal 1 is not listed, so a staff code on it is refused: the list
             // works in both directions.
             m.testata.codper = 4;
         },
         {},
         "ATTENZIONE ! Impossibile specificare il Codice Personale per questa causale.",
         "AE_CODPER"},
        {"the firm's own check",
         [&] {
             carico();
             // The firm's own check refuses without saying anything: no message is added and no
             // field gets the focus, since the movement cannot know where the fault is.
             m.controlli_personalizzati = [] { return false; };
         },
         {},
         nullptr,
         ""},
    };
    const auto prima = statoVivo(e);
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        e.servizi.prompts.calls.clear();
        c.prepara();
        e.servizi.prompts.answers = c.risposte;
        EXPECT_FALSE(m.Salva());
        if (c.messaggio)
            EXPECT_EQ(e.servizi.prompts.texts(), QStringList{QString::fromUtf8(c.messaggio)})
                << e.servizi.prompts.texts().join("|").toStdString();
        else
            EXPECT_TRUE(e.servizi.prompts.texts().isEmpty()) << e.servizi.prompts.texts().join("|").toStdString();
        EXPECT_EQ(m.campo_errore, QString::fromLatin1(c.campo));
        confrontaFotografie(prima, statoVivo(e));
        // Checked at each case, so a refusal that had already taken a number shows where it
        // happened.
        EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_REGISTRA"), 0);
    }
}

// Accepted variants of the same checks: staff code allowed by "000", the
// causal's own staff code, a complete date, a matching coupon.
TEST(MovimentiMagazzino, HeaderChecksLetTheRightMovementsThrough)
{
    Ambiente_movimenti e;
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    struct Caso
    {
        const char *nome;
        std::function<void()> prepara;
    };
    const std::vector<Caso> casi{
        {"staff code on a causal that requires it",
         [&] {
             m.cauxper = QStringLiteral("001 005");
             m.testata.codper = 3;
         }},
        {"staff code allowed by 000",
         [&] {
             m.cauxper = QStringLiteral("000 002");
             m.testata.codper = 3;
         }},
        {"no staff code where none is required", [&] { m.cauxper = QStringLiteral("002"); }},
        {"edits matching what was applied",
         [&] {
             m.cauxper.clear();
             digita(m);
         }},
    };
    int numero = 0;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        e.servizi.prompts.calls.clear();
        Ambiente_movimenti::caricoFornitore(m, e);
        // The document number changes with each turn because all four loads come from one supplier
        // and are really saved, so the number cannot be used twice.
        m.testata.n_document = 100 + numero;
        m.digitati = {};
        c.prepara();
        EXPECT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
        // The right hand side moves to the next number as it compares: the four saves must be
        // movements 1 to 4, with no number lost in between.
        EXPECT_EQ(m.testata.numero, ++numero);
    }
}

// The receipt numbers of retail sales: a typed number already used by a
// sale or above the counter is refused; an unused one is replaced by the
// counter's next; a counter pointing at a used number stops the save.
TEST(MovimentiMagazzino, RetailDocumentNumbersAreCheckedAgainstSalesAndTheCounter)
{
    Ambiente_movimenti e;
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    // The document number is set after venditaBanco, which starts a new movement. 0 means that no
    // number was typed and the counter gives the next one.
    auto vendita = [&](int documento) {
        venditaBanco(m, e);
        m.causale.card = false;
        m.testata.n_document = documento;
    };
    vendita(0);
    ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
    ASSERT_EQ(m.testata.n_document, 501);

    e.servizi.prompts.calls.clear();
    vendita(501);
    EXPECT_FALSE(m.Salva());
    EXPECT_EQ(e.servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nIl n° documento selezionato, relativo alla Vendita al "
                                         "Dettaglio, è stato\ngià caricato in archivio.\n\nControllare il Movimento "
                                         "n° 1 del 01.03.2025")});
    EXPECT_EQ(m.campo_errore, QStringLiteral("AE_N_DOCUMENT"));

    e.servizi.prompts.calls.clear();
    // The counter is at 501 after the first sale, so 502 is the number it would give next, but
    // typed by hand it is above the counter and is refused.
    vendita(502);
    EXPECT_FALSE(m.Salva());
    EXPECT_EQ(e.servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE ! N° Documento maggiore di quello esistente in tabella")});

    // The counter put back under a stored receipt.
    e.tab_mag.Go(1);
    // Set back to 500, the counter gives 501 again, which movement 1 already has. The save must
    // notice and stop, not go on to the next free number.
    e.tab_mag.ReplaceLong("N_SCONTRI", 500);
    e.tab_mag.Commit();
    e.servizi.prompts.calls.clear();
    vendita(0);
    EXPECT_FALSE(m.Salva());
    EXPECT_EQ(e.servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nIl n° scontrino assegnato in automatico, relativo alla "
                                         "Vendita al Dettaglio, è\ngià prsente in archivio.\n\nControllare il "
                                         "Movimento n° 1 del 01.03.2025")});
    EXPECT_EQ(m.campo_errore, QStringLiteral("AE_N_DOCUMENT"));

    // An unused number below the counter gives way to the counter's next.
    e.tab_mag.Go(1);
    e.tab_mag.ReplaceLong("N_SCONTRI", 501);
    e.tab_mag.Commit();
    e.servizi.prompts.calls.clear();
    // 400 has no sale and is below the counter, so it passes the checks, but the sale is stored
    // with 502: automatic numbering wins over a typed number unless the movement is told that the
    // number was typed at the counter.
    vendita(400);
    ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
    EXPECT_EQ(m.testata.n_document, 502);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_SCONTRI"), 502);

    // The counter sale keeps a typed number as typed, the counter untouched.
    vendita(400);
    // With this flag the typed 400 stays as it is. It can be used because the sale before, which
    // was also entered with 400, was in the end stored as 502.
    m.scontrino_digitato = true;
    ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
    EXPECT_EQ(m.testata.n_document, 400);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_SCONTRI"), 502);

    m.scontrino_digitato = false;
}

TEST(MovimentiMagazzino, CashRegisterAndMinimumPriceLineChecks)
{
    Ambiente_movimenti e;
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    // Minimum markup 20 % over A1's last cost 9: below 10,80 the
    // administrator password is asked (and here not given).
    e.tab_mag.Go(1);
    e.tab_mag.ReplaceDouble("MAGGSCOSTO", 20);
    e.tab_mag.Commit();
    e.articoli.Go(e.a1);
    // A cost of 9 with a markup of 20 % makes a minimum of 9 x 1.20 = 10.80. The sale helper uses
    // a price of 10, which is below it, so A1 needs another price wherever this check must not
    // speak.
    e.articoli.ReplaceDouble("COSTO_ULT", 9);
    e.articoli.Commit();
    bool password_chiesta = false;
    auto spesa = [&](double importo) {
        cambiaRiga(m, 2, "TIPO", QStringLiteral("V"));
        cambiaRiga(m, 2, "ARTICOLO", QStringLiteral("TRASP"));
        cambiaRiga(m, 2, "TIPOCODICE", 1);
        cambiaRiga(m, 2, "TIPOINP", 1);
        cambiaRiga(m, 2, "IMPORTO", importo);
    };
    struct Caso
    {
        const char *nome;
        std::function<void()> prepara;
        const char *messaggio;
    };
    const std::vector<Caso> casi{
        {"negative quantity through the register",
         [&] {
             venditaCassa(m, e);
             // 11.00 is above the minimum of 10.80: the refusal has to come from the negative
             // quantity and not from the price.
             cambiaRiga(m, 1, "PREZZO", 11.0);
             cambiaRiga(m, 1, "QTA", -1.0);
         },
         "ATTENZIONE !\n\nCodice \"A1\" con qtà non specificata o minore di zero, alla Riga N° 1\n\nImpossibile "
         "confermare"},
        {"VAT code of no register department",
         [&] {
             venditaCassa(m, e);
             cambiaRiga(m, 1, "PREZZO", 11.0);
             m.reparti_iva[1].clear();
         },
         "ATTENZIONE !\n\nCodice IVA  10 non impostato per la stampa dello Scontrino Fiscale, alla Riga N° 2\n\n"
         "Impossibile confermare"},
        {"price below the minimum markup",
         [&] {
             venditaCassa(m, e);
             // The administrator's window: its text read, then Esc.
             driveModal({[&](QWidget *w) {
                 // The window is recognised by its text, so another window opened at this point
                 // would leave password_chiesta false and the case would fail. Esc then refuses
                 // the password and with it the save.
                 for (QLabel *l : w->findChildren<QLabel *>())
                     if (l->text().contains(QStringLiteral("è inferiore al minimo consentito")))
                         password_chiesta = true;
                 press(w, Qt::Key_Escape);
             }});
         },
         nullptr},
        {"negative charge through the register",
         [&] {
             venditaCassa(m, e);
             cambiaRiga(m, 1, "PREZZO", 11.0);
             spesa(-5);
         },
         "ATTENZIONE ! Codice \"TRASP\" con importo non specificato o minore di zero, alla Riga N° 2\n\nImpossibile "
         "confermare"},
    };
    const auto prima = statoVivo(e);
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        e.servizi.prompts.calls.clear();
        password_chiesta = false;
        c.prepara();
        EXPECT_FALSE(m.Salva());
        if (c.messaggio)
            EXPECT_EQ(e.servizi.prompts.texts(), QStringList{QString::fromUtf8(c.messaggio)})
                << e.servizi.prompts.texts().join("|").toStdString();
        else
            EXPECT_TRUE(password_chiesta);
        EXPECT_EQ(m.campo_errore, QStringLiteral("DBG_MOV"));
        confrontaFotografie(prima, statoVivo(e));
    }

    // A customer whose notes hold "--" is exempt from the minimum price.
    Tabella clienti;
    apriTabella(clienti, QStringLiteral("CLIENTI"));
    // The customer row is added after the refusals, so the cases above ran without an exemption.
    // The sale that follows is the same one, at 10.00, that asked for the password before.
    aggiungi(clienti, {{"MMCC", 1},
                       {"SSSS", 7},
                       {"RAG_SOC", QStringLiteral("MARIO BIANCHI")},
                       {"NOTE2", QStringLiteral("cliente --")}});
    e.servizi.prompts.calls.clear();
    venditaCassa(m, e);
    // The cash dialog confirms the sale without a receipt.
    Ganci_lib().dialogo_cassa = [](Dati_pagamento_cassa &d) { d.emetti_scontrino = false; };
    EXPECT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
    // No message and no password window: the exemption is silent. The cash dialog is replaced by a
    // function that confirms without a receipt, so nothing waits for an operator.
    EXPECT_TRUE(e.servizi.prompts.texts().isEmpty()) << e.servizi.prompts.texts().join("|").toStdString();
}

// Retail sales from VAT-inclusive prices, worked out by hand:
//  A1 (VAT 22) PREIVA 10,01 -> PREZZO 10,01 / 1,22 = 8,2049; A2 (VAT 10)
//  two at PREIVA 5,00 -> PREZZO 4,5455, IMPIVA 10,00.
//  VAT 22: goods 10,01 / 1,22 = 8,20, VAT 8,20 x 22 % = 1,80 (one cent
//  short of 10,01); VAT 10: 10,00 / 1,10 = 9,09, VAT 0,91.
//  TIMP 17,29 + TIVA 2,71 = 20,00 against the sale total 20,01: the cent
//  goes on the goods (TMER, TNET, TIMP 17,30 and the first VAT slot
//  8,21), TGEN 20,01; revenue 8,20 + 9,09 = 17,29, the cent on the
//  first account (8,21).
// With a header discount of 10 %: A1 alone, gross 10,01 less 10 % = 9,01
//  (the sale total); goods 8,20, less 10 % = 7,38, discount 0,82, VAT
//  7,38 x 22 % = 1,62, 9,00 against 9,01: TMER 8,21, TNET 7,39, TIMP 7,39.
// The F8 summary keeps each rate at its VAT-inclusive taxable instead: the
//  cent goes on that rate's VAT (10,01 - 8,20 - 1,80 = 0,01, VAT 22 1,81;
//  TMER 17,29, TIVA 2,72; with the discount 9,01 - 7,38 - 1,62 = 0,01, TMER
//  8,20, TIVA 1,63), and the document total is the same.
TEST(MovimentiMagazzino, RetailSalesAreExactToTheCentFromVatInclusivePrices)
{
    Ambiente_movimenti e;
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    struct Atteso
    {
        double tmer, tsco, tnet, timp, tiva, tgen, vendita, f8_tmer, f8_tiva;
    };
    struct Caso
    {
        const char *nome;
        double sconto;
        bool seconda_riga;
        Atteso atteso;
    };
    // The second case has one line and a discount, the first has two VAT codes and no discount, so
    // the missing cent is met once across two slots and once after a discount.
    const std::vector<Caso> casi{
        {"two VAT codes", 0, true, {17.30, 0, 17.30, 17.30, 2.71, 20.01, 20.01, 17.29, 2.72}},
        {"header discount", 10, false, {8.21, 0.82, 7.39, 7.39, 1.62, 9.01, 9.01, 8.20, 1.63}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        e.servizi.prompts.calls.clear();
        m.Nuovo();
        ASSERT_TRUE(m.Applica_causale(int(e.vendita)));
        m.causale.card = false;
        m.testata.data = QDate(2025, 3, 1);
        m.testata.mmcc = 1;
        m.testata.ssss = 7;
        m.testata.dep_esce = 1;
        m.testata.sconto1 = c.sconto;
        Nuova_riga_movimento r;
        r.articolo = QStringLiteral("A1");
        r.qta = 1;
        r.preiva = 10.01;
        ASSERT_TRUE(m.Aggiungi_riga(r));
        // The net price keeps four decimals, 8.2049, while amounts are rounded to two. IMPIVA is
        // still the 10.01 asked at the counter and is not worked back from the rounded net amount,
        // which would give 10.00.
        EXPECT_DOUBLE_EQ(m.Buffer().GetDouble("PREZZO"), 8.2049);
        EXPECT_DOUBLE_EQ(m.Buffer().GetDouble("IMPORTO"), 8.20);
        EXPECT_DOUBLE_EQ(m.Buffer().GetDouble("IMPIVA"), 10.01);
        if (c.seconda_riga) {
            r.articolo = QStringLiteral("A2");
            r.qta = 2;
            r.preiva = 5;
            ASSERT_TRUE(m.Aggiungi_riga(r));
            EXPECT_DOUBLE_EQ(m.Buffer().GetDouble("PREZZO"), 4.5455);
            // The amount comes from the rounded price: 2 x 4.5455 = 9.091, so 9.09, while the
            // VAT-inclusive 10.00 is twice the price asked.
            EXPECT_DOUBLE_EQ(m.Buffer().GetDouble("IMPORTO"), 9.09);
            EXPECT_DOUBLE_EQ(m.Buffer().GetDouble("IMPIVA"), 10.00);
        }
        EXPECT_DOUBLE_EQ(m.totali.totale_vendita, c.atteso.vendita);

        // F8: the same document total, the cent on the VAT.
        ASSERT_TRUE(m.Totale_documento());
        // The summary is called before the save on purpose: it writes its own figures into the
        // totals, 17.29 and 2.72 in the first case, and the save must not store those but work out
        // its own.
        EXPECT_DOUBLE_EQ(m.totali.tmer, c.atteso.f8_tmer);
        EXPECT_DOUBLE_EQ(m.totali.tiva, c.atteso.f8_tiva);
        EXPECT_DOUBLE_EQ(m.totali.tgen, c.atteso.tgen);
        ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
        e.movmag.Refresh();
        e.movmag.Go(m.Record_testata());
        // The same sale stored: 17.30 + 2.71 = 20.01, where the summary showed 17.29 + 2.72. The
        // cent has moved from the VAT to the goods and the document total is the same.
        EXPECT_DOUBLE_EQ(e.movmag.GetDouble("TMER"), c.atteso.tmer);
        EXPECT_DOUBLE_EQ(e.movmag.GetDouble("TSCO"), c.atteso.tsco);
        EXPECT_DOUBLE_EQ(e.movmag.GetDouble("TNET"), c.atteso.tnet);
        EXPECT_DOUBLE_EQ(e.movmag.GetDouble("TIMP"), c.atteso.timp);
        EXPECT_DOUBLE_EQ(e.movmag.GetDouble("TIVA"), c.atteso.tiva);
        EXPECT_DOUBLE_EQ(e.movmag.GetDouble("TGEN"), c.atteso.tgen);
    }
    // The hand-over record of the first sale: slots and revenue accounts.
    e.totfat.Refresh();
    e.totfat.Go(1);
    EXPECT_EQ(e.totfat.GetTrimString("C_IVA1"), QStringLiteral("22"));
    // The slots must add up to the total: 8.21 + 1.80 + 9.09 + 0.91 = 20.01. The cent is on the
    // first taxable amount, and the first account gets it too, so 8.21 + 9.09 = 17.30 agrees with
    // the header.
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("T_IMP1"), 8.21);
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("T_IVA1"), 1.80);
    EXPECT_EQ(e.totfat.GetTrimString("C_IVA2"), QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("T_IMP2"), 9.09);
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("T_IVA2"), 0.91);
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("I_IMP1"), 8.21);
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("I_IMP2"), 9.09);
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("T_FATTURA"), 20.01);
}

// A retail line whose article names no revenue account keeps its revenue
// under the blank account, apart from A1's. By hand: A1 10.01 and A3 12.20
// VAT included at 22 %: revenue 8.20 (70/1) and 10.00 (none); one slot of
// 22.21 gross, 18.20 taxable + VAT 4.00 = 22.20, the cent to the sale total
// 22.21 on the goods: TIMP 18.21, and the cent left over on the first entry.
TEST(MovimentiMagazzino, ARetailLineWithoutAnAccountKeepsItsRevenueApart)
{
    Ambiente_movimenti e;
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    m.Nuovo();
    ASSERT_TRUE(m.Applica_causale(int(e.vendita)));
    m.causale.card = false;
    m.testata.data = QDate(2025, 3, 1);
    m.testata.mmcc = 1;
    m.testata.ssss = 7;
    m.testata.dep_esce = 1;
    // Both lines are sold by VAT-inclusive price at the same rate; what differs is the account,
    // which A1 has and A3 has not.
    for (auto [codice, preiva] : {std::pair{"A1", 10.01}, std::pair{"A3", 12.20}}) {
        Nuova_riga_movimento r;
        r.articolo = QString::fromLatin1(codice);
        r.qta = 1;
        r.preiva = preiva;
        ASSERT_TRUE(m.Aggiungi_riga(r));
    }
    ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
    e.movmag.Refresh();
    e.movmag.Go(m.Record_testata());
    EXPECT_DOUBLE_EQ(e.movmag.GetDouble("TIMP"), 18.21);
    EXPECT_DOUBLE_EQ(e.movmag.GetDouble("TGEN"), 22.21);
    e.totfat.Refresh();
    e.totfat.Go(1);
    // Group and sub-account are joined in one number to be compared together: 70 x 10000 + 1 =
    // 700001, while 0 means that the entry has no account.
    EXPECT_EQ(e.totfat.GetInteger("MMCC1") * 10000 + e.totfat.GetInteger("SSSS1"), 700001);
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("I_IMP1"), 8.21);
    EXPECT_EQ(e.totfat.GetInteger("MMCC2") * 10000 + e.totfat.GetInteger("SSSS2"), 0);
    // The entry without an account still holds its 10.00: 8.21 + 10.00 = 18.21, the taxable total.
    // Merged into A1's account or dropped, the amount would leave the record out of balance. The
    // third entry stays empty.
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("I_IMP2"), 10.00);
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("I_IMP3"), 0);
}

// A stored line fulfilling a customer order: on load the reference is
// checked against the order line, the order header is locked while the
// movement is on screen, and a reference whose order line is gone is
// dropped from the line.
TEST(MovimentiMagazzino, OrderReferencesAreCheckedAndTheOrderLockedOnLoad)
{
    Ambiente_movimenti e;
    Tabella ordcli, ordmovc;
    apriTabella(ordcli, QStringLiteral("ORDCLI"));
    apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
    const uint32_t testata = aggiungi(ordcli, {{"NUMERO", 7}, {"DATA", QDate(2025, 2, 1)}, {"MMCC", 1}, {"SSSS", 7}});
    const uint32_t riga = aggiungi(ordmovc, {{"NUMERO", 7},
                                             {"DATA", QDate(2025, 2, 1)},
                                             {"DETTAGLIO", 1},
                                             {"TIPO", QStringLiteral("A")},
                                             {"ARTICOLO", QStringLiteral("A1")},
                                             {"QTAORD", 5}});
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    m.Nuovo();
    ASSERT_TRUE(m.Applica_causale(int(e.scarico)));
    m.testata.data = QDate(2025, 3, 1);
    m.testata.mmcc = 1;
    m.testata.ssss = 7;
    m.testata.dep_esce = 1;
    for (const char *codice : {"A1", "A2"}) {
        Nuova_riga_movimento r;
        r.articolo = QString::fromLatin1(codice);
        r.qta = 2;
        r.prezzo = 10;
        ASSERT_TRUE(m.Aggiungi_riga(r));
        m.Buffer().ReplaceLong("ORDINE", 7);
        m.Buffer().ReplaceDouble("DETTAGLIO", 1);
        m.Buffer().ReplaceDate("DATAORD", QDate(2025, 2, 1));
        m.Buffer().Commit();
    }
    ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();

    m.Nuovo();
    ASSERT_TRUE(m.Carica(1, QDate(2025, 3, 1)));
    // One entry for each order taken: the number on six places, the date, then "R", the record of
    // the order header on six digits and "X". Both lines name order 7, and it appears once.
    EXPECT_EQ(m.ordini_presi, QStringLiteral("     720250201R") + QString::number(testata).rightJustified(6, u'0') +
                                  QStringLiteral("X"));
    rigaBuffer(m, "A1");
    EXPECT_EQ(m.Buffer().GetInteger("RECOCF"), int(riga));
    // The quantity already delivered by the stored line, 2 pieces, kept beside the line so that a
    // change can be measured against it.
    EXPECT_DOUBLE_EQ(m.Buffer().GetDouble("QTAPRE"), 2);
    // A2 is no line of order 7: its reference is dropped.
    rigaBuffer(m, "A2");
    EXPECT_EQ(m.Buffer().GetInteger("ORDINE"), 0);
    EXPECT_FALSE(m.Buffer().GetDate("DATAORD").isValid());
    EXPECT_EQ(m.Buffer().GetInteger("RECOCF"), 0);
    // Another workstation cannot take the order header meanwhile.
    EXPECT_FALSE(ordcli.Rlock(testata));
    // Starting a new movement lets go of the orders taken by the one on screen. The lock is tried
    // before and after, since success on the second try alone shows who was holding it.
    m.Nuovo();
    EXPECT_TRUE(ordcli.Rlock(testata));

    // Held elsewhere, the movement does not load.
    e.servizi.prompts.calls.clear();
    // The header is now held by this test's own handle, which plays the other workstation. The
    // load has to give up as a whole: a movement shown without its order locked could be changed
    // while the order changes too.
    EXPECT_FALSE(m.Carica(1, QDate(2025, 3, 1)));
    EXPECT_EQ(e.servizi.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE ! Dettaglio Ordine n° 7 bloccato da "
                                                                    "altro utente.\n\nImpossibile visualizzare il "
                                                                    "documento.")});
    EXPECT_FALSE(m.Caricato());
    ordcli.Unlock(0);
}

// An amount typed in the amount column works the price or the first
// discount back (A1, VAT 22, two pieces unless said):
//  25,00 over 2 x 10,00: price 12,50, VAT-inclusive 30,50 / 2 = 15,25;
//  17,00 under 20,00: discount 1 = 100 - 17 / 20 x 100 = 15, amount 17,00;
//  no price, discount 10: price 18 / 2 / 0,90 = 10, VAT-inclusive
//  (18 + 3,96) / 2 / 0,90 = 12,20;
//  VAT-inclusive 11,00 on one piece at 10,00: net 11 / 1,22 = 9,02,
//  discount 1 = 9,8, amount 9,02, VAT-inclusive 12,20 less 9,8 % = 11,00;
//  a transport line keeps 25,00 and gets 30,50 with its VAT.
TEST(MovimentiMagazzino, AnAmountTypedWorksThePriceOrTheDiscountBack)
{
    Ambiente_movimenti e;
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    ASSERT_TRUE(m.Applica_causale(int(e.scarico)));
    struct Caso
    {
        const char *nome;
        const char *codice;
        double qta, prezzo, sconto1, importo;
        bool ivato;
        double atteso_prezzo, atteso_preiva, atteso_sconto1, atteso_importo, atteso_impiva;
    };
    const std::vector<Caso> casi{
        {"above quantity times price", "A1", 2, 10, 0, 25, false, 12.5, 15.25, 0, 25, 30.5},
        {"below quantity times price", "A1", 2, 10, 0, 17, false, 10, 12.2, 15, 17, 20.74},
        {"no price yet", "A1", 2, 0, 10, 18, false, 10, 12.2, 10, 18, 21.96},
        {"VAT-inclusive amount", "A1", 1, 10, 0, 11, true, 10, 12.2, 9.8, 9.02, 11},
        {"transport line", ".1", 0, 0, 0, 25, false, 0, 0, 0, 25, 30.5},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        m.Nuovo();
        // The causal is applied again after Nuovo at every case, because a new movement starts
        // without one and the line entry depends on it.
        ASSERT_TRUE(m.Applica_causale(int(e.scarico)));
        Nuova_riga_movimento r;
        r.articolo = QString::fromLatin1(c.codice);
        r.qta = c.qta;
        r.prezzo = c.prezzo;
        r.sconto1 = c.sconto1;
        r.iva = QStringLiteral("22");
        ASSERT_TRUE(m.Aggiungi_riga(r));
        Tabella &b = m.Buffer();
        // The line's amount is taken out of the totals before the amount is typed and put back
        // after, as the amount column does. The check on the totals at the end of the turn fails
        // if either step is skipped.
        m.Importo_dettaglio('-');
        if (c.prezzo == 0 && c.qta != 0)
            m.Imposta_prezzo(0, false); // not the article's list price
        // The typed amount decides which value gives way. Above quantity times price the price is
        // raised, since a discount cannot be negative; below it the price stays and the first
        // discount is worked out; without a price the price is computed through the discount
        // already there.
        m.Imposta_importo(c.importo, c.ivato);
        m.Importo_dettaglio('+');
        EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), c.atteso_prezzo);
        EXPECT_DOUBLE_EQ(b.GetDouble("PREIVA"), c.atteso_preiva);
        EXPECT_DOUBLE_EQ(b.GetDouble("SCONTO1"), c.atteso_sconto1);
        EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), c.atteso_importo);
        EXPECT_DOUBLE_EQ(b.GetDouble("IMPIVA"), c.atteso_impiva);
        // Goods go into tmer and the transport line into tspe, so the sum of the two serves for
        // both kinds of line.
        EXPECT_DOUBLE_EQ(m.totali.tmer + m.totali.tspe, c.atteso_importo);
    }
    // The value columns' own refusals.
    e.servizi.prompts.answers = {7};
    EXPECT_FALSE(m.Controlla_valore(QStringLiteral("PREZZO"), 100000.01));
    EXPECT_TRUE(m.Controlla_valore(QStringLiteral("PREZZO"), 100000));
    EXPECT_FALSE(m.Controlla_valore(QStringLiteral("SCONTO2"), -1));
    EXPECT_EQ(e.servizi.prompts.texts(),
              (QStringList{QStringLiteral("ATTENZIONE !\n\nPrezzo superiore a 100.000 euro.\n\nSi è sicuri del valore "
                                          "inserito ?"),
                           QStringLiteral("ATTENZIONE ! Impossibile inserire una % di sconto minore di zero")}));
}

// The order pick-up buffer: created at the opening in the workstation's
// work folder, ordered by kind and code, emptied with the movement.
TEST(MovimentiMagazzino, OrderPickUpBufferIsCreatedAndEmptiedWithTheMovement)
{
    Ambiente_movimenti e;
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    // The reference is taken once and used again after Nuovo: the movement empties the buffer and
    // does not close it.
    Tabella &o = m.Tabella_di(QStringLiteral("_ORDMAG"));
    ASSERT_TRUE(o.IsOpen());
    EXPECT_EQ(o.FieldCount(), 32);
    EXPECT_EQ(o.FieldType(o.FieldNum("SELEZIONE")), 'L');
    // Entered out of order so that the first index has something to do: in physical order the
    // first record would be B2.
    for (const char *codice : {"B2", "A9", "A1"}) {
        o.AppendBlank();
        o.ReplaceString("TIPO", QStringLiteral("A"));
        o.ReplaceString("ARTICOLO", QString::fromLatin1(codice));
        o.Commit();
    }
    o.SetOrder(1);
    o.GoTop();
    EXPECT_EQ(o.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    m.Nuovo();
    // A line picked from an order for one movement must not be offered to the next, so the buffer
    // goes back to no records at all.
    EXPECT_EQ(o.RecCount(), 0u);
}

// The revenue or cost account of a line follows the partner: a supplier's
// own cost account on a load; on an unload the article's, else the
// customer's, else the warehouse's sales account; nothing on a transfer.
// The accounting hand-over record sums the line amounts by account.
TEST(MovimentiMagazzino, LineAccountsFollowThePartner)
{
    struct Caso
    {
        const char *nome;
        // A pointer to member and not a record number, because each case builds its own
        // environment and the causal's number exists only once that is there.
        uint32_t Ambiente_movimenti::*causale;
        const char *articolo;
        bool conto_cliente;
        int mmcc, ssss;
    };
    const Caso casi[] = {
        {"supplier load, article with an account", &Ambiente_movimenti::carico, "A1", true, 6001, 10},
        {"supplier load, article without", &Ambiente_movimenti::carico, "A3", true, 6001, 10},
        {"unload, the article's", &Ambiente_movimenti::scarico, "A1", true, 70, 1},
        {"unload, the customer's", &Ambiente_movimenti::scarico, "A3", true, 7005, 2},
        {"unload, the sales account", &Ambiente_movimenti::scarico, "A3", false, 7001, 1},
        {"transfer, none", &Ambiente_movimenti::trasferimento, "A1", true, 0, 0},
    };
    for (const Caso &caso : casi) {
        SCOPED_TRACE(caso.nome);
        Ambiente_movimenti e;
        Tabella clienti, fornitor;
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        apriTabella(fornitor, QStringLiteral("FORNITOR"));
        aggiungi(fornitor, {{"MMCC", 40}, {"SSSS", 3}, {"MMCC_COSTI", 6001}, {"SSSS_COSTI", 10}});
        // The customer's revenue account is set or left at 0 by the case: with 0 the search goes
        // on to the warehouse's sales account. The three possible accounts have different numbers,
        // so the result tells which one was taken.
        aggiungi(clienti, {{"MMCC", 1},
                           {"SSSS", 7},
                           {"MMCC_RICAV", caso.conto_cliente ? 7005 : 0},
                           {"SSSS_RICAV", caso.conto_cliente ? 2 : 0}});
        modifica(e.tab_mag, 1, {{"MMCC_VEND", 7001}, {"SSSS_VEND", 1}});
        Movimento_magazzino m;
        ASSERT_TRUE(m.Apri());
        m.Nuovo();
        // The causal decides the partner: supplier 40/3 for a load, customer 1/7 for the others.
        // Both deposits are filled in every case, so a transfer has the two different ones it
        // needs.
        const bool carico = caso.causale == &Ambiente_movimenti::carico;
        ASSERT_TRUE(m.Applica_causale(int(e.*caso.causale)));
        m.testata.data = QDate(2025, 3, 10);
        m.testata.mmcc = carico ? 40 : 1;
        m.testata.ssss = carico ? 3 : 7;
        m.testata.dep_entra = 1;
        m.testata.dep_esce = 2;
        m.testata.n_document = 88;
        m.testata.data_doc = QDate(2025, 3, 8);
        Nuova_riga_movimento r;
        r.articolo = QString::fromLatin1(caso.articolo);
        r.qta = 10;
        r.prezzo = 10;
        ASSERT_TRUE(m.Aggiungi_riga(r));
        m.Buffer().Go(1);
        // Read from the buffer right after the entry: the account is chosen when the line is added
        // and not at the save.
        EXPECT_EQ(m.Buffer().GetInteger("MMCC_MERCI"), caso.mmcc);
        EXPECT_EQ(m.Buffer().GetInteger("SSSS_MERCI"), caso.ssss);
        // Unloads and transfers end here; the accounting record is checked for the two loads,
        // where 10 x 10.00 = 100.00 must be on 6001/10 even if the article has an account of its
        // own.
        if (!carico)
            continue;
        // 10 x 10,00 = 100,00 on the supplier's account.
        ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
        ASSERT_EQ(Record_vivi(e.totfat), 1);
        e.totfat.Refresh();
        e.totfat.Go(1);
        EXPECT_DOUBLE_EQ(e.totfat.GetDouble("T_IMP1"), 100);
        EXPECT_EQ(e.totfat.GetInteger("MMCC1"), 6001);
        EXPECT_EQ(e.totfat.GetInteger("SSSS1"), 10);
        EXPECT_DOUBLE_EQ(e.totfat.GetDouble("I_IMP1"), 100);
        e.movdet.Refresh();
        e.movdet.Go(1);
        EXPECT_EQ(e.movdet.GetInteger("MMCC_MERCI"), 6001);
    }
}

// Each new line reads the settings row, its VAT record and the supplier's
// cost row as they are now: another workstation's change between two lines
// shows in the next one, a VAT code moved to another record included; the
// lines entered before keep what they were entered with.
TEST(MovimentiMagazzino, EachLineSeesTheSettingsVatAndSupplierCostAsTheyAreNow)
{
    Ambiente_movimenti e;
    // The article's last cost is 5 and the supplier's cost 7. Two different figures show in the
    // line's price which source was used.
    modifica(e.articoli, e.a1, {{"COSTO_ULT", 5}});
    e.articoli.Unlock(0);
    aggiungi(e.fornalt, {{"ARTICOLO", QStringLiteral("A1")}, {"MMCC", 40}, {"SSSS", 3}, {"COSTO", 7}});
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    Ambiente_movimenti::testataCarico(m, e, 88);
    // Quantity 1 and no price, so the line has to find the price by itself. The net and
    // VAT-inclusive prices are checked together, since the first shows the cost source and the
    // second the VAT rate.
    const auto riga = [&](const char *articolo, double prezzo, double preiva) {
        SCOPED_TRACE(articolo);
        Nuova_riga_movimento r;
        r.articolo = QString::fromLatin1(articolo);
        r.qta = 1;
        ASSERT_TRUE(m.Aggiungi_riga(r));
        m.Buffer().GoBottom();
        EXPECT_DOUBLE_EQ(m.Buffer().GetDouble("PREZZO"), prezzo);
        EXPECT_DOUBLE_EQ(m.Buffer().GetDouble("PREIVA"), preiva);
    };
    // The supplier's cost row prices the load at 22 %; A2 has none yet.
    riga("A1", 7, 8.54);
    // A2 has no supplier row and no last cost, so the price is 0. The same line is entered again
    // after the row has been added, which proves that the first answer was not kept.
    riga("A2", 0, 0);
    // Elsewhere: A2's cost row added.
    aggiungi(e.fornalt, {{"ARTICOLO", QStringLiteral("A2")}, {"MMCC", 40}, {"SSSS", 3}, {"COSTO", 8}});
    // 8 from the new supplier row, with VAT at 10 %: 8.80.
    riga("A2", 8, 8.8);
    // Elsewhere: the supplier's cost no longer taken, the rate raised.
    modifica(e.tab_mag, 1, {{"COSTODAFOR", QStringLiteral("N")}});
    e.tab_mag.Unlock(0);
    modifica(e.tab_iva, 1, {{"ALIQUOTA", 23}});
    e.tab_iva.Unlock(0);
    // Two changes in one line: the supplier's cost is no longer used, so the price is the
    // article's 5, and the raised rate gives 5 x 1.23 = 6.15.
    riga("A1", 5, 6.15);
    // Elsewhere: the code moved to a new record with another rate.
    modifica(e.tab_iva, 1, {{"CODICE", QStringLiteral("X2")}});
    e.tab_iva.Unlock(0);
    aggiungi(e.tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 21}});
    // The record that had code 22 now has another code and the rate is found in the new one: 5 x
    // 1.21 = 6.05. A line that went back to the remembered record number would still use 23 %.
    riga("A1", 5, 6.05);
    m.Buffer().Go(1);
    // The first line still has 7 x 1.22 = 8.54: the changes made since then do not touch lines
    // already entered.
    EXPECT_DOUBLE_EQ(m.Buffer().GetDouble("PREIVA"), 8.54);
}

// A movement whose causal has since changed its kind or partner kind is not
// loaded: reversing it with the new signs would not undo what it posted.
TEST(MovimentiMagazzino, ALoadChecksTheCausalsKindAgainstTheStoredOne)
{
    struct Caso
    {
        const char *nome;
        Valori causale;
        const char *testo;
    };
    const Caso casi[] = {
        {"kind",
         {{"TIPO", QStringLiteral("S")}},
         "ATTENZIONE ! Tipo Causale n° 1 incongruente. Impossibile visualizzare il documento"},
        {"partner kind",
         {{"CLI_FOR", QStringLiteral("C")}},
         "ATTENZIONE ! Causale n° 1 con tipo Cliente/Fornitore incongruente. Impossibile visualizzare il documento"},
    };
    for (const Caso &caso : casi) {
        SCOPED_TRACE(caso.nome);
        Ambiente_movimenti e;
        Movimento_magazzino m;
        ASSERT_TRUE(m.Apri());
        Ambiente_movimenti::caricoFornitore(m, e);
        ASSERT_TRUE(m.Salva());
        // The expected messages name causal number 1, so the record number is checked before they
        // are compared.
        ASSERT_EQ(e.carico, 1u);
        // The causal is changed after the save. The stored movement keeps the old kind, and the
        // load compares the two.
        modifica(e.causali, e.carico, caso.causale);
        e.causali.Unlock(0);
        m.Nuovo();
        EXPECT_FALSE(m.Carica(1, QDate(2025, 3, 10)));
        EXPECT_EQ(e.servizi.prompts.texts().last(), QString::fromUtf8(caso.testo));
        EXPECT_FALSE(m.Caricato());
        // The refused load leaves no movement behind, so there is nothing that the deletion could
        // reverse with the wrong signs. The stored header stays live.
        EXPECT_FALSE(m.Elimina());
        EXPECT_EQ(Record_vivi(e.movmag), 1);
    }
}

// A retail sale keeps, per article line, the amount of the reference list
// (TAB_MAG STA_CON1): 2 x 10,25 = 20,50; other movements keep none.
TEST(MovimentiMagazzino, RetailLinesKeepTheReferenceListAmount)
{
    Ambiente_movimenti e;
    // List 2 is the reference list here. A1 gets a price on it and A2 none, so one sale shows both
    // a line with an amount and a line with 0.
    modifica(e.tab_mag, 1, {{"STA_CON1", 2}});
    modifica(e.articoli, e.a1, {{"PREZZO_2", 10.25}});
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    venditaBanco(m, e);
    rigaBuffer(m, "A1");
    // The old amount leaves the totals before the quantity changes and the new one enters after.
    // Calcola_importo_riga is also what brings the reference amount to the new quantity: 2 x 10.25
    // = 20.50.
    m.Importo_dettaglio('-');
    m.Buffer().ReplaceDouble("QTA", 2);
    m.Calcola_importo_riga();
    m.Importo_dettaglio('+');
    ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
    e.movdet.Refresh();
    e.movdet.Go(1);
    EXPECT_EQ(e.movdet.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(e.movdet.GetDouble("LP_IMPORTO"), 20.5);
    e.movdet.Go(2);
    EXPECT_DOUBLE_EQ(e.movdet.GetDouble("LP_IMPORTO"), 0); // A2 has no price on list 2

    m.Nuovo();
    ASSERT_TRUE(m.Applica_causale(int(e.scarico)));
    m.testata.data = QDate(2025, 3, 2);
    m.testata.mmcc = 1;
    m.testata.ssss = 7;
    m.testata.dep_esce = 1;
    Nuova_riga_movimento r;
    r.articolo = QStringLiteral("A1");
    r.qta = 2;
    ASSERT_TRUE(m.Aggiungi_riga(r));
    // The same article and quantity under an unload causal: the reference amount stays at 0, so it
    // depends on the movement being a retail sale and not on the article having a list price.
    EXPECT_DOUBLE_EQ(m.Buffer().GetDouble("LP_IMPORTO"), 0);
}

namespace {

// The area's table rebuilt without the fields (the structure before the
// data upgrade), empty, its index files made again on their keys.
void senzaCampi(Tabella &t, const QString &nome, std::initializer_list<const char *> tolti)
{
    // Path, index files and keys are read while the table is still open, as they are gone once it
    // is closed.
    const std::filesystem::path dbf = t.FilePath();
    std::vector<std::pair<std::filesystem::path, QString>> indici;
    for (int n = 1; n <= t.IndexCount(); ++n)
        indici.emplace_back(t.IndexFile(n).toStdString(), t.IndexKey(n));
    Tabella nuova(nome);
    nuova.CreateNew(dbf);
    for (int n = 1; n <= t.FieldCount(); ++n) {
        const QString campo = t.FieldName(n);
        // The other fields are copied with their type, width and decimals, in the same order, so
        // the table differs from the first one by the fields taken out and by nothing else. Its
        // records are not copied.
        if (std::none_of(tolti.begin(), tolti.end(), [&](const char *c) { return campo == QLatin1String(c); }))
            nuova.CreateField(campo, t.FieldType(n), t.FieldWidth(n), t.FieldDecimals(n));
    }
    // The handle is closed before the new file takes the place of the old one, and it is opened
    // again at the end, so the caller's Tabella goes on working on the rebuilt file.
    t.Close();
    nuova.CreateExec();
    Table::OpenOptions esclusiva;
    // The indexes are created with the table open for one user alone, then it is closed and opened
    // again in the normal way by apriTabella.
    esclusiva.exclusive = true;
    nuova.Open(dbf, {}, esclusiva);
    for (const auto &[ntx, chiave] : indici)
        nuova.Index(ntx, chiave);
    nuova.Close();
    apriTabella(t, nome);
    // Makes sure that the fields are really gone. A misspelt name would otherwise leave the table
    // whole, and the test would pass without having tried the old structure.
    for (const char *c : tolti)
        ASSERT_EQ(t.FieldNum(c), 0) << c;
}

} // namespace

// Tables not yet upgraded (MOVDET without LP_IMPORTO, MOVMAG without NCARD,
// SCO_N, SCO_D, CFIDELITY) still give a working buffer: lines go in, the
// movement is saved and shown again, the missing fields read as nothing.
TEST(MovimentiMagazzino, TablesNotYetUpgradedStillTakeLinesAndSave)
{
    Ambiente_movimenti e;
    modifica(e.tab_mag, 1, {{"STA_CON1", 2}});
    modifica(e.articoli, e.a1, {{"PREZZO_2", 10.25}});
    senzaCampi(e.movdet, QStringLiteral("MOVDET"), {"LP_IMPORTO"});
    senzaCampi(e.movmag, QStringLiteral("MOVMAG"), {"NCARD", "SCO_N", "SCO_D", "CFIDELITY"});
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    // The buffer takes its structure from MOVDET, so the field is absent there too. Code that
    // writes it has to cope with its absence on both sides.
    EXPECT_EQ(m.Buffer().FieldNum("LP_IMPORTO"), 0);

    // A customer unload: 2 x 9,50.
    m.Nuovo();
    ASSERT_TRUE(m.Applica_causale(int(e.scarico)));
    // The unload is dated 2 March and the sale 1 March, so the two loads at the end need different
    // dates for movements 1 and 2.
    m.testata.data = QDate(2025, 3, 2);
    m.testata.mmcc = 1;
    m.testata.ssss = 7;
    m.testata.dep_esce = 1;
    Nuova_riga_movimento r;
    r.articolo = QStringLiteral("A1");
    r.qta = 2;
    r.prezzo = 9.5;
    ASSERT_TRUE(m.Aggiungi_riga(r));
    EXPECT_DOUBLE_EQ(m.Buffer().GetDouble("IMPORTO"), 19);
    ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();

    // A retail sale, whose article lines would carry a list amount.
    venditaBanco(m, e);
    rigaBuffer(m, "A1");
    m.Importo_dettaglio('-');
    m.Buffer().ReplaceDouble("QTA", 2);
    m.Calcola_importo_riga();
    m.Importo_dettaglio('+');
    ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();

    e.movdet.Refresh();
    // One line of the unload and two of the sale. The reference list has a price for A1, so the
    // sale would have written a list amount if the field had been there.
    ASSERT_EQ(Record_vivi(e.movdet), 3);
    e.movdet.Go(1);
    EXPECT_EQ(e.movdet.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(e.movdet.GetDouble("QTA"), 2);
    EXPECT_DOUBLE_EQ(e.movdet.GetDouble("IMPORTO"), 19);
    e.movdet.Go(2);
    EXPECT_EQ(e.movdet.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(e.movdet.GetDouble("QTA"), 2);

    // Both shown again, the unload's line with its amount.
    ASSERT_TRUE(m.Carica(1, QDate(2025, 3, 2)));
    // The header fields absent from MOVMAG read as 0 and as an empty text, not as values left over
    // from the movement shown before.
    EXPECT_EQ(m.testata.ncard, 0);
    EXPECT_TRUE(m.testata.cfidelity.isEmpty());
    rigaBuffer(m, "A1");
    EXPECT_DOUBLE_EQ(m.Buffer().GetDouble("IMPORTO"), 19);
    // The second movement is loaded straight over the first, with no Nuovo in between: its A1 line
    // has to come from its own records.
    ASSERT_TRUE(m.Carica(2, QDate(2025, 3, 1)));
    rigaBuffer(m, "A1");
    EXPECT_DOUBLE_EQ(m.Buffer().GetDouble("QTA"), 2);
    EXPECT_DOUBLE_EQ(m.Buffer().GetDouble("LP_PREZZO"), 0);
}

// Counter-sale bar codes carrying the price: prefix 21 or 22 (2
// characters), the article code in characters 3 to 7, the price in cents in
// characters 8 to 12. Only a retail causal reads them, only for an article
// whose own bar code has zeros where the price goes.
TEST(MovimentiMagazzino, BarCodesWithThePriceNameTheArticleAndItsPrice)
{
    Ambiente_movimenti e;
    // In this article's own bar code the price places hold zeros, which marks it as one sold by a
    // code with the price inside. The second article has 01234 there, so its code is an ordinary
    // one.
    aggiungi(e.articoli, {{"CODICE", QStringLiteral("00123")},
                          {"DESC", QStringLiteral("FORMAGGIO A PESO")},
                          {"ALIQUOTA", QStringLiteral("22")},
                          {"CODICEBAR", QStringLiteral("2100123000002")},
                          {"PREZZO_1", 30}});
    aggiungi(e.articoli, {{"CODICE", QStringLiteral("00456")},
                          {"ALIQUOTA", QStringLiteral("22")},
                          {"CODICEBAR", QStringLiteral("2100456012345")}});
    e.articoli.Unlock(0);
    struct Caso
    {
        const char *codice;
        uint32_t Ambiente_movimenti::*causale;
        const char *articolo; // null: an ordinary code
        double prezzo;
    };
    const Caso casi[] = {
        {"2100123012505", &Ambiente_movimenti::vendita, "00123", 12.5},
        {"2200123009900", &Ambiente_movimenti::vendita, "00123", 9.9},
        {"2300123012505", &Ambiente_movimenti::vendita, nullptr, 0}, // prefix not listed
        {"2100123000004", &Ambiente_movimenti::vendita, nullptr, 0}, // no price
        {"21001230A2505", &Ambiente_movimenti::vendita, nullptr, 0}, // not digits
        {"2199999012505", &Ambiente_movimenti::vendita, nullptr, 0}, // no such article
        {"2100456012505", &Ambiente_movimenti::vendita, nullptr, 0}, // its bar code has a price part
        {"2100123", &Ambiente_movimenti::vendita, nullptr, 0},       // too short
        {"2100123012505", &Ambiente_movimenti::scarico, nullptr, 0}, // not a retail causal
    };
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    // Settings of the price codes: the prefixes separated by a bar, their length, then the first
    // character of the price, counted from 1, and its length. In 2100123012505 characters 8 to 12
    // are 01250, so 12.50.
    m.codici_prezzo = {.p_cod = QStringLiteral("21|22"), .p_len = 2, .p_pim = 8, .p_ple = 5};
    for (const Caso &caso : casi) {
        SCOPED_TRACE(caso.codice);
        m.Nuovo();
        ASSERT_TRUE(m.Applica_causale(int(e.*caso.causale)));
        QString articolo;
        double prezzo = 0;
        // The two outputs are checked only when the code is accepted; for an ordinary code the
        // return value is what counts.
        EXPECT_EQ(m.Codice_con_prezzo(QString::fromLatin1(caso.codice), articolo, prezzo), caso.articolo != nullptr);
        if (caso.articolo) {
            EXPECT_EQ(articolo, QString::fromLatin1(caso.articolo));
            EXPECT_DOUBLE_EQ(prezzo, caso.prezzo);
        }
    }
    // Settings incomplete: nothing is a price code.
    m.Nuovo();
    ASSERT_TRUE(m.Applica_causale(int(e.vendita)));
    // Code, causal and article are those of the first case, which is accepted. The price length
    // set to 0 is the one difference, and it is enough to refuse the code.
    m.codici_prezzo.p_ple = 0;
    QString articolo;
    double prezzo = 0;
    EXPECT_FALSE(m.Codice_con_prezzo(QStringLiteral("2100123012505"), articolo, prezzo));
}

// The line of such a code: 12,50 VAT included makes 12,50 / 1,22 =
// 10,2459 + 0,000049 = 10,2460 net, VAT-inclusive 10,2460 + 2,25 = 12,50;
// one piece, no discounts (the list would give 30,00); saved so.
TEST(MovimentiMagazzino, ALineOfABarCodeWithThePriceIsSoldAtThatPrice)
{
    Ambiente_movimenti e;
    aggiungi(e.articoli, {{"CODICE", QStringLiteral("00123")},
                          {"ALIQUOTA", QStringLiteral("22")},
                          {"CODICEBAR", QStringLiteral("2100123000002")},
                          {"PREZZO_1", 30},
                          {"SCONTO_1", 10}});
    e.articoli.Unlock(0);
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    m.codici_prezzo = {.p_cod = QStringLiteral("21"), .p_len = 2, .p_pim = 8, .p_ple = 5};
    m.Nuovo();
    ASSERT_TRUE(m.Applica_causale(int(e.vendita)));
    m.causale.card = false;
    m.testata.data = QDate(2025, 3, 1);
    m.testata.mmcc = 1;
    m.testata.ssss = 7;
    m.testata.dep_esce = 1;
    QString articolo;
    double prezzo = 0;
    ASSERT_TRUE(m.Codice_con_prezzo(QStringLiteral("2100123012505"), articolo, prezzo));
    Tabella &b = m.Buffer();
    b.AppendBlank();
    b.ReplaceString("TIPO", QStringLiteral("A"));
    b.ReplaceString("ARTICOLO", articolo);
    b.Commit();
    // Used in place of Dati_articolo_riga, which would take the list price of 30.00 and the 10 %
    // discount. It also sets the quantity to one piece, so the line needs no further entry before
    // its amount is computed.
    ASSERT_TRUE(m.Dati_articolo_prezzo_codice(prezzo));
    m.Calcola_importo_riga();
    m.Importo_dettaglio('+');
    // Four decimals on the net price are needed for the way back: 10.2460 x 22 % = 2.25, and 10.25
    // + 2.25 gives the 12.50 printed on the label.
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 10.246);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREIVA"), 12.5);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPIVA"), 12.5);
    ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
    e.movdet.Refresh();
    e.movdet.Go(1);
    EXPECT_EQ(e.movdet.GetTrimString("ARTICOLO"), QStringLiteral("00123"));
    EXPECT_DOUBLE_EQ(e.movdet.GetDouble("QTA"), 1);
    EXPECT_DOUBLE_EQ(e.movdet.GetDouble("PREZZO"), 10.246);
    // The article has a first discount of 10 %, but the price of the code is already the price to
    // pay, so the stored line has none.
    EXPECT_DOUBLE_EQ(e.movdet.GetDouble("SCONTO1"), 0);
}

// A load whose causal is listed in _CAUSACAR takes the price and the list
// discount of the movement's list instead of the cost; quick entry
// (_ACAPO for the kinds of _TIPODOC) gives the article line one piece.
// The payment term's increase raises a sale's price for a customer only.
TEST(MovimentiMagazzino, LoadsAtListPriceAndQuickEntryByTheirOptions)
{
    Ambiente_movimenti e;
    modifica(e.articoli, e.a1, {{"COSTO_ULT", 4.2}, {"PREZZO_2", 11}, {"SCONTOL_2", 3}});
    e.articoli.Unlock(0);
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    struct Letta
    {
        double prezzo, sconto1, scontolist, qta;
    };
    // Enters one article line by hand and returns what Dati_articolo_riga put on it. Nothing is
    // added to the totals and nothing is saved, so the calls do not depend on one another, apart
    // from the options set on the movement.
    auto riga = [&](uint32_t causale, int listino, int pagamento = 0) {
        m.Nuovo();
        EXPECT_TRUE(m.Applica_causale(int(causale)));
        m.testata.listino = listino;
        m.testata.pagamento = pagamento;
        // Supplier for the load, customer for the unload, no partner for any other causal. The
        // last case of the test relies on this to get an unload without a party.
        if (causale == e.carico) {
            m.testata.mmcc = 40;
            m.testata.ssss = 3;
        } else if (causale == e.scarico) {
            m.testata.mmcc = 1;
            m.testata.ssss = 7;
        }
        Tabella &b = m.Buffer();
        b.AppendBlank();
        b.ReplaceString("TIPO", QStringLiteral("A"));
        b.ReplaceString("ARTICOLO", QStringLiteral("A1"));
        b.Commit();
        EXPECT_TRUE(m.Dati_articolo_riga(false));
        return Letta{b.GetDouble("PREZZO"), b.GetDouble("SCONTO1"), b.GetDouble("SCONTOLIST"), b.GetDouble("QTA")};
    };
    // Without the option the load takes the last cost of 4.20 even though the header names list 2,
    // and the quantity is left for the operator to fill in.
    Letta p = riga(e.carico, 2);
    EXPECT_DOUBLE_EQ(p.prezzo, 4.2);
    EXPECT_DOUBLE_EQ(p.qta, 0);
    // The list holds causal numbers on three digits separated by commas. The load's own is put
    // last, after one that does not exist here, so a search that stopped at the first entry would
    // fail.
    m.causali_listino = QStringLiteral("005,") + Numero_con_zeri(e.carico, 3);
    // The transfer is not in the list and keeps the cost of 4.20 with no list discount. The load
    // gets the 11.00 of list 2, and its 3 % goes in SCONTOLIST, not in the first line discount.
    for (uint32_t causale : {e.carico, e.trasferimento}) {
        SCOPED_TRACE(causale);
        const bool elencata = causale == e.carico;
        p = riga(causale, 2);
        EXPECT_DOUBLE_EQ(p.prezzo, elencata ? 11 : 4.2);
        EXPECT_DOUBLE_EQ(p.scontolist, elencata ? 3 : 0);
        EXPECT_DOUBLE_EQ(p.sconto1, 0);
    }
    m.acapo = true;
    // The kinds for which quick entry works: retail sale and unload. The load is not among them,
    // so its quantity stays 0 with the option on, while the unload gets 1 and goes back to 0 when
    // the option is switched off.
    m.tipi_acapo = QStringLiteral("VS");
    EXPECT_DOUBLE_EQ(riga(e.carico, 1).qta, 0);
    EXPECT_DOUBLE_EQ(riga(e.scarico, 1).qta, 1);
    m.acapo = false;
    EXPECT_DOUBLE_EQ(riga(e.scarico, 1).qta, 0);

    // A1 at list 1 on terms of + 10 %: 9.50 + 10 % = 10.45 to the customer,
    // 9.50 on an unload without party.
    Tabella condpag;
    apriTabella(condpag, QStringLiteral("CONDPAG"));
    aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("60 GG")}, {"MAGGIORAZI", 10}});
    // An unload causal without a partner kind, so that the increase of the payment terms can be
    // tried on the same article, list and terms with and without a customer.
    const uint32_t senza_parte = aggiungi(
        e.causali,
        {{"DESC", QStringLiteral("SCARICO")}, {"TIPO", QStringLiteral("S")}, {"GIACENZA", QStringLiteral("-")}});
    EXPECT_DOUBLE_EQ(riga(e.scarico, 1, 1).prezzo, 10.45);
    EXPECT_DOUBLE_EQ(riga(senza_parte, 1, 1).prezzo, 9.5);
}
