/*
 * Checks how the last and previous cost of an article or vehicle model, and the cost taken from
 * supplier orders, are worked out from the history lines. Tests write loads with riga, then call
 * aggiorna, which places the tables on the line and its reason before running the update as a save
 * or as a removal. The results are read back from the item and from the supplier cost table.
 * Several tests also check what the caller gets back: record, order, scope and locks as they were,
 * and the earlier year's table closed.
 */
#include "lib/documenti/costi.h"

#include "../tabelle_prova.h"
#include "lib/documenti/magazzino_fixture.h"
#include "support/ui_helpers.h"

#include <QDate>

using namespace vorn;
using namespace vorn::test;

namespace {

// Fixture of the cost tests, with the company's working year set to 2025.
struct Costi : ::testing::Test
{
    Magazzino m;
    // precedente is left out of the tables opened in SetUp. It is lent to the search for opening
    // the loads of earlier years, and the tests expect it closed afterwards.
    Tabella fornalt{QStringLiteral("FORNALT")}, ordmovf{QStringLiteral("ORDMOVF")}, mezzi{QStringLiteral("MEZZI")},
        areedit{QStringLiteral("AREEDIT")}, ditta{QStringLiteral("DITTA")}, precedente{QStringLiteral("MOVDET")};
    // Record numbers of the supplier load reason, which keeps the last cost, and of the article
    // VITE.
    uint32_t carico = 0, articolo = 0;

    void SetUp() override
    {
        Tabella catalogo(QStringLiteral("TABM2"));
        ASSERT_TRUE(Apri_archivi(false, {&fornalt, &ordmovf, &mezzi, &areedit, &ditta}, {}, catalogo, true));
        carico = m.causale({{"TIPO", "C"}, {"CLI_FOR", "F"}, {"COSTO_ULT", "S"}});
        articolo = m.articolo(QStringLiteral("VITE"));
        aggiungi(ditta, {{"DI_ANNOLAV", 2025}});
    }

    // Adds a history line whose figures agree with each other: a price of twice the cost less 50%
    // gives the cost back, so 6.00 is stored as 12.00 less 50%. The supplier is 40/2 unless stated
    // otherwise. TIPOMOV is C even when the reason is of another kind, which some tests rely on.
    uint32_t riga(Tabella &t, uint32_t causale, const QString &codice, double costo, QDate data, int mmcc = 40,
                  int ssss = 2, const char *tipo = "A")
    {
        return aggiungi(t, {{"TIPO", QString::fromLatin1(tipo)},
                            {"ARTICOLO", codice},
                            {"TIPOMOV", QStringLiteral("C")},
                            {"CAUSALE", double(causale)},
                            {"DATACOS", data},
                            {"PREZZO", costo * 2},
                            {"SCONTOLIST", 50.0},
                            {"COSTONET", costo},
                            {"MMCC", mmcc},
                            {"SSSS", ssss}});
    }

    // Saves (mantieni true) or removes the line. The line stays in the table in both cases, so on
    // a removal the search itself has to leave it out. With anni set, the tables for reaching
    // earlier years are passed too; cartelle lets several calls share the folders found.
    bool aggiorna(uint32_t linea, bool mantieni, Tabella &items, uint32_t rec, const char *tipo = "A",
                  bool anni = false, Anni_ultimo_costo *cartelle = nullptr)
    {
        // The update is given tables, not record numbers, so both must stand on the right row
        // first. CAUSALE holds the record number of the reason, as riga wrote it.
        m.movdet.Go(linea);
        m.causali.Go(uint32_t(m.movdet.GetInteger("CAUSALE")));
        return Aggiorna_ultimo_costo(m.movdet, m.causali, items,
                                     {.record_articolo = rec,
                                      .tipo = QString::fromLatin1(tipo),
                                      .mantieni = mantieni,
                                      .fornalt = &fornalt,
                                      .areedit = anni ? &areedit : nullptr,
                                      .precedente = anni ? &precedente : nullptr,
                                      .ditta = anni ? &ditta : nullptr,
                                      .mmcc = 40,
                                      .ssss = 2,
                                      .anni = cartelle});
    }

    // Reads a date as text, and leaves the table on the record read.
    QString data(Tabella &t, uint32_t rec, const char *campo)
    {
        t.Go(rec);
        return t.GetDateString(campo);
    }
};

// Saving the newest load moves the load before it to the previous cost; removing it makes that
// earlier load the last cost again.
TEST_F(Costi, SavingAndRemovingTheLatestLoad)
{
    // The first load comes from supplier 40/1. It counts for the article's costs, which look at
    // all suppliers, but must not give rise to a supplier row of its own here.
    riga(m.movdet, carico, QStringLiteral("VITE"), 5.00, QDate(2025, 2, 1), 40, 1);
    const uint32_t seconda = riga(m.movdet, carico, QStringLiteral("VITE"), 6.00, QDate(2025, 3, 1));
    ASSERT_TRUE(aggiorna(seconda, true, m.articoli, articolo));
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, articolo, "COSTO_ULT"), 6.00);
    EXPECT_EQ(data(m.articoli, articolo, "DATA_U_COS"), QStringLiteral("01.03.2025"));
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, articolo, "COSTO_OLD"), 5.00);
    EXPECT_EQ(data(m.articoli, articolo, "DATA_C_OLD"), QStringLiteral("01.02.2025"));
    // The supplier's cost row follows the supplier's newest load.
    ASSERT_EQ(fornalt.RecCount(), 1u);
    EXPECT_DOUBLE_EQ(m.campo(fornalt, 1, "COSTO"), 6.00);
    EXPECT_DOUBLE_EQ(m.campo(fornalt, 1, "COSTOLORDO"), 12.00);
    EXPECT_DOUBLE_EQ(m.campo(fornalt, 1, "SCONTO3"), 50.0);
    EXPECT_EQ(data(fornalt, 1, "DATA_U_COS"), QStringLiteral("01.03.2025"));
    EXPECT_TRUE(m.servizi.prompts.texts().isEmpty());

    // With the 6.00 line left out, 5.00 becomes the last cost. Nothing precedes it, so the
    // previous cost and its date are emptied and the operator is told.
    ASSERT_TRUE(aggiorna(seconda, false, m.articoli, articolo));
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, articolo, "COSTO_ULT"), 5.00);
    EXPECT_EQ(data(m.articoli, articolo, "DATA_U_COS"), QStringLiteral("01.02.2025"));
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, articolo, "COSTO_OLD"), 0);
    EXPECT_TRUE(m.articoli.IsBlank("DATA_C_OLD"));
    EXPECT_EQ(m.servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nPer il Codice Articolo \"VITE\" non è stato possibile "
                                         "ripristinare\nil costo precedente all'ultimo costo in quanto non più "
                                         "movimentato.")});
    // The search walks over other lines, and must end on the line the caller was working on.
    EXPECT_EQ(m.movdet.RecNo(), seconda);
}

// A caller walking the cost order within a scope of its own finds it as it
// left it, on the same line, after both searches.
TEST_F(Costi, TheCallersScopeIsPutBack)
{
    const uint32_t altra = riga(m.movdet, carico, QStringLiteral("ZETA"), 3.00, QDate(2025, 1, 5));
    riga(m.movdet, carico, QStringLiteral("VITE"), 5.00, QDate(2025, 2, 1));
    const uint32_t seconda = riga(m.movdet, carico, QStringLiteral("VITE"), 6.00, QDate(2025, 3, 1));
    // Key of the cost order: kind, article padded to 20 characters, then C. Without the padding it
    // would not line up with the fields of the index.
    const QString zeta = QStringLiteral("A") + QStringLiteral("ZETA").leftJustified(20) + QStringLiteral("C");
    m.movdet.SetOrder(4);
    // The scope shuts out the VITE lines, so the search has to set it aside to find the earlier
    // load at 5.00.
    m.movdet.SetScope(zeta, zeta);
    ASSERT_TRUE(aggiorna(seconda, true, m.articoli, articolo));
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, articolo, "COSTO_OLD"), 5.00);
    EXPECT_EQ(m.movdet.RecNo(), seconda);
    EXPECT_EQ(m.movdet.IndexOrd(), 4);
    // VITE sorts before ZETA, so without the scope the top would be a VITE line. Landing on the
    // ZETA line shows that the scope is back, not just the order number.
    m.movdet.GoTop();
    EXPECT_EQ(m.movdet.RecNo(), altra);

    auto ordine = [&](const char *codice, double prezzo) {
        return aggiungi(ordmovf, {{"TIPO", QStringLiteral("A")},
                                  {"ARTICOLO", QString::fromLatin1(codice)},
                                  {"NUMERO", 1},
                                  {"DATA", QDate(2025, 1, 10)},
                                  {"PREZZO", prezzo}});
    };
    const uint32_t ordine_zeta = ordine("ZETA", 4.00);
    const uint32_t ordine_vite = ordine("VITE", 8.00);
    // The order lines are keyed by kind and padded article only, with no movement type at the end.
    const QString chiave = QStringLiteral("A") + QStringLiteral("ZETA").leftJustified(20);
    ordmovf.SetOrder(4);
    ordmovf.SetScope(chiave, chiave);
    ordmovf.Go(ordine_vite);
    // The current order line lies outside the scope, and its own price of 8.00 becomes the order
    // cost.
    ASSERT_TRUE(Ripristina_costo_ordine(articolo, QStringLiteral("A"), true, ordmovf, m.articoli));
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, articolo, "COSTO_ORD"), 8.00);
    EXPECT_EQ(ordmovf.RecNo(), ordine_vite);
    // The same proof as above: an unrestricted top would be the VITE order.
    ordmovf.GoTop();
    EXPECT_EQ(ordmovf.RecNo(), ordine_zeta);
}

// The walk over the loads takes the input waiting in the queue off it at
// each line: a key typed meanwhile reaches no field.
TEST_F(Costi, TheWalkTakesThePendingInputOffTheQueue)
{
    riga(m.movdet, carico, QStringLiteral("VITE"), 5.00, QDate(2025, 2, 1));
    const uint32_t seconda = riga(m.movdet, carico, QStringLiteral("VITE"), 6.00, QDate(2025, 3, 1));
    QWidget form;
    QLineEdit *campo = new QLineEdit(&form);
    // The field has to be visible and focused, or the key might not reach it anyway and the test
    // would prove nothing.
    showActive(&form);
    focusOn(campo);
    queueKey(campo, Qt::Key_5, QStringLiteral("5"));
    ASSERT_TRUE(aggiorna(seconda, true, m.articoli, articolo));
    // Delivers whatever is still queued. Without this an empty field could simply mean that the
    // key had not arrived yet.
    pump();
    EXPECT_TRUE(campo->text().isEmpty());
    // Shows that the walk did visit the earlier load, and so had the chance to clear the queue.
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, articolo, "COSTO_OLD"), 5.00);
}

// The lines to be skipped are all dated after the 4.00 load, so counting any of them by mistake
// would change the previous cost.
TEST_F(Costi, LinesThatDoNotCount)
{
    const uint32_t altra = m.causale({{"TIPO", "C"}, {"COSTO_ULT", "N"}});
    const uint32_t scarico = m.causale({{"TIPO", "S"}, {"COSTO_ULT", "S"}});
    riga(m.movdet, carico, QStringLiteral("VITE"), 4.00, QDate(2025, 1, 10));
    riga(m.movdet, scarico, QStringLiteral("VITE"), 9.00, QDate(2025, 1, 20)); // reason of another kind
    riga(m.movdet, carico, QStringLiteral("VITE"), 0, QDate(2025, 1, 25));     // no cost
    riga(m.movdet, carico, QStringLiteral("BULLONE"), 7.00, QDate(2025, 1, 28));
    const uint32_t ultima = riga(m.movdet, carico, QStringLiteral("VITE"), 4.50, QDate(2025, 1, 30));
    ASSERT_TRUE(aggiorna(ultima, true, m.articoli, articolo));
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, articolo, "COSTO_ULT"), 4.50);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, articolo, "COSTO_OLD"), 4.00);

    // A line whose reason does not keep the last cost changes nothing.
    const uint32_t ignorata = riga(m.movdet, altra, QStringLiteral("VITE"), 8.00, QDate(2025, 2, 5));
    ASSERT_TRUE(aggiorna(ignorata, true, m.articoli, articolo));
    // The ignored line is the newest of all, yet the last cost stays at 4.50.
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, articolo, "COSTO_ULT"), 4.50);
}

// Lines of counting and non-counting reasons alternate, so an answer remembered for one reason and
// applied to the next would pick a wrong cost. Going back from 3.20, the search must pass over
// four lines to reach the manual load at 3.00.
TEST_F(Costi, EachReasonCountsByItsOwnKind)
{
    // Several history lines per reason, the reasons read once per search.
    const uint32_t manuale = m.causale({{"TIPO", "M"}, {"COSTO_ULT", "S"}});
    const uint32_t scarico = m.causale({{"TIPO", "S"}, {"COSTO_ULT", "S"}});
    const uint32_t senza = m.causale({{"TIPO", "C"}, {"COSTO_ULT", "N"}});
    riga(m.movdet, manuale, QStringLiteral("VITE"), 3.00, QDate(2025, 2, 1));
    riga(m.movdet, scarico, QStringLiteral("VITE"), 9.00, QDate(2025, 2, 2));
    riga(m.movdet, senza, QStringLiteral("VITE"), 8.00, QDate(2025, 2, 3));
    riga(m.movdet, scarico, QStringLiteral("VITE"), 9.50, QDate(2025, 2, 4));
    riga(m.movdet, senza, QStringLiteral("VITE"), 8.50, QDate(2025, 2, 5));
    const uint32_t ultima = riga(m.movdet, carico, QStringLiteral("VITE"), 3.20, QDate(2025, 2, 6));
    ASSERT_TRUE(aggiorna(ultima, true, m.articoli, articolo));
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, articolo, "COSTO_ULT"), 3.20);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, articolo, "COSTO_OLD"), 3.00);
    EXPECT_EQ(data(m.articoli, articolo, "DATA_C_OLD"), QStringLiteral("01.02.2025"));
    // Looking up the other reasons moves the table, which must return to the reason of the line
    // being saved.
    EXPECT_EQ(m.causali.RecNo(), carico);

    // Removed, the load of the manual reason is the last cost.
    m.causali.Go(carico);
    ASSERT_TRUE(aggiorna(ultima, false, m.articoli, articolo));
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, articolo, "COSTO_ULT"), 3.00);
    // The manual load is the only one left that counts, so there is no previous cost.
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, articolo, "COSTO_OLD"), 0);
    EXPECT_EQ(m.causali.RecNo(), carico);
}

// A caller may hold the supplier table locked for a whole save. The update must work under that
// lock, both when it adds the row and when it rewrites it, without releasing it.
TEST_F(Costi, ASupplierTableHeldWholeStaysHeld)
{
    ASSERT_TRUE(fornalt.Flock());
    const uint32_t prima = riga(m.movdet, carico, QStringLiteral("VITE"), 5.00, QDate(2025, 2, 1));
    ASSERT_TRUE(aggiorna(prima, true, m.articoli, articolo));
    EXPECT_TRUE(fornalt.FileLocked());
    const uint32_t seconda = riga(m.movdet, carico, QStringLiteral("VITE"), 6.00, QDate(2025, 3, 1));
    ASSERT_TRUE(aggiorna(seconda, true, m.articoli, articolo));
    EXPECT_TRUE(fornalt.FileLocked());
    // Has to come before the second opening below tries to take the lock for itself.
    fornalt.Unlock(0);

    // One row, found again by the second line and holding the newest load.
    Tabella letta(QStringLiteral("FORNALT"));
    Tabella catalogo(QStringLiteral("TABM2"));
    ASSERT_TRUE(Apri_archivi(false, {&letta}, {}, catalogo, true));
    ASSERT_EQ(letta.RecCount(), 1u);
    letta.Go(1);
    EXPECT_EQ(letta.GetTrimString("ARTICOLO"), QStringLiteral("VITE"));
    EXPECT_EQ(letta.GetInteger("MMCC"), 40);
    EXPECT_EQ(letta.GetInteger("SSSS"), 2);
    EXPECT_DOUBLE_EQ(letta.GetDouble("COSTO"), 6.00);
    EXPECT_DOUBLE_EQ(letta.GetDouble("COSTOLORDO"), 12.00);
    EXPECT_EQ(letta.GetDateString("DATA_U_COS"), QStringLiteral("01.03.2025"));
    // A lock taken through another opening succeeds only if nothing is still held by the first.
    EXPECT_TRUE(letta.Flock()); // released with the caller's lock
    letta.Unlock(0);
}

TEST_F(Costi, EarlierYearsAreSearched)
{
    // The 2024 area holds the only earlier load.
    QString cartella;
    // Gives the folder of the 2024 area, where the older loads are written by hand.
    ASSERT_TRUE(Area_anno(2024, cartella, &areedit, false));
    ASSERT_FALSE(cartella.isEmpty());
    Tabella vecchio;
    // The cost index is opened along with the table so that the new row is entered in it;
    // otherwise a search by that order would miss the row.
    vecchio.Apri_in(cartella, QStringLiteral("MOVDET.DBF"), {QStringLiteral("MOVDCOS.NTX")}, false, false);
    riga(vecchio, carico, QStringLiteral("VITE"), 3.00, QDate(2024, 11, 5));
    vecchio.Close();

    // The only line of this year is the one being saved, so the previous cost can come from 2024
    // alone.
    const uint32_t nuova = riga(m.movdet, carico, QStringLiteral("VITE"), 3.50, QDate(2025, 1, 5));
    ASSERT_TRUE(aggiorna(nuova, true, m.articoli, articolo, "A", true));
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, articolo, "COSTO_ULT"), 3.50);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, articolo, "COSTO_OLD"), 3.00);
    EXPECT_EQ(data(m.articoli, articolo, "DATA_C_OLD"), QStringLiteral("05.11.2024"));
    EXPECT_FALSE(precedente.IsOpen());

    // A save looks the earlier years up once: its other lines search the
    // folders found then.
    const uint32_t bullone = m.articolo(QStringLiteral("BULLONE"));
    vecchio.Apri_in(cartella, QStringLiteral("MOVDET.DBF"), {QStringLiteral("MOVDCOS.NTX")}, false, false);
    riga(vecchio, carico, QStringLiteral("BULLONE"), 1.10, QDate(2024, 6, 5));
    riga(vecchio, carico, QStringLiteral("DADO"), 0.70, QDate(2024, 12, 5));
    vecchio.Close();
    // Shared by the two calls below: the first fills it, the second uses it as found.
    Anni_ultimo_costo anni;
    const uint32_t b = riga(m.movdet, carico, QStringLiteral("BULLONE"), 1.20, QDate(2025, 1, 6));
    const uint32_t dado = m.articolo(QStringLiteral("DADO"));
    const uint32_t d = riga(m.movdet, carico, QStringLiteral("DADO"), 0.80, QDate(2025, 1, 7));
    ASSERT_TRUE(aggiorna(b, true, m.articoli, bullone, "A", true, &anni));
    ASSERT_TRUE(anni.letti);
    // One folder was found, that of 2024. The second call must still find the DADO load there,
    // although the lookup was made while saving another article.
    ASSERT_EQ(anni.cartelle.size(), 1u);
    ASSERT_TRUE(aggiorna(d, true, m.articoli, dado, "A", true, &anni));
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, bullone, "COSTO_OLD"), 1.10);
    EXPECT_EQ(data(m.articoli, bullone, "DATA_C_OLD"), QStringLiteral("05.06.2024"));
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, dado, "COSTO_ULT"), 0.80);
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, dado, "COSTO_OLD"), 0.70);
    EXPECT_EQ(data(m.articoli, dado, "DATA_C_OLD"), QStringLiteral("05.12.2024"));
    // Sharing the folders does not mean keeping the table open between calls.
    EXPECT_FALSE(precedente.IsOpen());
}

// A vehicle model goes through the same update with kind M and its own table, but has a single
// cost to keep.
TEST_F(Costi, VehicleModelTakesCostWithoutMessages)
{
    const uint32_t modello = aggiungi(mezzi, {{"CODICE", QStringLiteral("PANDA")}});
    const uint32_t linea = riga(m.movdet, carico, QStringLiteral("PANDA"), 9000, QDate(2025, 4, 1), 40, 2, "M");
    // The only load is left out, so no cost is set. Unlike an article in the same situation, a
    // model raises no prompt.
    ASSERT_TRUE(aggiorna(linea, false, mezzi, modello, "M"));
    EXPECT_DOUBLE_EQ(m.campo(mezzi, modello, "COSTO"), 0);
    ASSERT_TRUE(aggiorna(linea, true, mezzi, modello, "M"));
    EXPECT_DOUBLE_EQ(m.campo(mezzi, modello, "COSTO"), 9000);
    EXPECT_EQ(fornalt.RecCount(), 0u); // supplier rows only for articles
    EXPECT_TRUE(m.servizi.prompts.texts().isEmpty());
}

TEST_F(Costi, OrderCostComesBackFromTheOrderBefore)
{
    auto ordine = [&](double prezzo, QDate data) {
        return aggiungi(ordmovf, {{"TIPO", QStringLiteral("A")},
                                  {"ARTICOLO", QStringLiteral("VITE")},
                                  {"NUMERO", 1},
                                  {"DATA", data},
                                  {"PREZZO", prezzo},
                                  {"SCONTO1", 10.0},
                                  {"SCONTOLIST", 50.0}});
    };
    ordine(10.00, QDate(2025, 1, 10));
    const uint32_t seconda = ordine(20.00, QDate(2025, 2, 10));
    ordmovf.Go(seconda);
    // With true, the order line the table stands on supplies the cost and its date.
    ASSERT_TRUE(Ripristina_costo_ordine(articolo, QStringLiteral("A"), true, ordmovf, m.articoli));
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, articolo, "COSTO_ORD"), 9.00);
    EXPECT_EQ(data(m.articoli, articolo, "DATA_C_ORD"), QStringLiteral("10.02.2025"));
    ordmovf.Go(seconda);
    // With false that line is left out, and the cost goes back to the January order. The table
    // must still end on the line it started from.
    ASSERT_TRUE(Ripristina_costo_ordine(articolo, QStringLiteral("A"), false, ordmovf, m.articoli));
    EXPECT_DOUBLE_EQ(m.campo(m.articoli, articolo, "COSTO_ORD"), 4.50);
    EXPECT_EQ(ordmovf.RecNo(), seconda);
    EXPECT_TRUE(m.servizi.prompts.texts().isEmpty());
}

} // namespace
