// Silent searches over small tables of the test area: document keys with
// number, date and causal, the warnings, and the master-data reads.

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/liste/ricerche_documenti.h"
#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vorn;
using namespace vorn::test;

namespace {

// The searches under test return a record number, or 0 when nothing matches. Tests with messages
// read them from the scripted prompts, so no dialog has to be answered.
class RicercheDocumenti : public ::testing::Test
{
protected:
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    // A shorthand bound to a member of servizi, so it has to stay declared after it.
    ui::ScriptedPrompts &prompts = servizi.prompts;
};

TEST_F(RicercheDocumenti, DocumentKeysMatchNumberDateAndCausal)
{
    Tabella fatture;
    apriTabella(fatture, QStringLiteral("FATTURE"));
    aggiungi(fatture, {{"NUMERO", 12}, {"DATA", QDate(2025, 3, 4)}, {"CODCAUSA", 1}});
    // Same number and date as the first row; only the causal tells the two apart, so returning
    // this record proves that the causal is part of the key.
    const uint32_t r2 = aggiungi(fatture, {{"NUMERO", 12}, {"DATA", QDate(2025, 3, 4)}, {"CODCAUSA", 2}});
    aggiungi(fatture, {{"NUMERO", 13}, {"DATA", QDate(2025, 3, 5)}, {"CODCAUSA", 1}});

    // Besides near misses on each part of the key, the cases cover a zero number, a zero causal, a
    // blank date and a date that does not exist (31 February). All of these must give 0.
    struct Caso
    {
        int numero, causale;
        const char *data;
        bool trovato;
    } casi[] = {
        {12, 2, "04.03.2025", true},  {12, 3, "04.03.2025", false}, {12, 2, "05.03.2025", false},
        {14, 1, "05.03.2025", false}, {0, 2, "04.03.2025", false},  {12, 0, "04.03.2025", false},
        {12, 2, "  .  .    ", false}, {12, 2, "31.02.2025", false},
    };
    for (const Caso &c : casi) {
        const int r = Trova_fattura(c.numero, c.causale, QString::fromLatin1(c.data), &fatture, true);
        EXPECT_EQ(r != 0, c.trovato) << c.numero << " " << c.causale << " " << c.data;
        if (c.trovato) {
            // The search returns an int while record numbers are unsigned; the cast avoids a
            // comparison of mixed signs.
            EXPECT_EQ(uint32_t(r), r2);
        }
    }
    // Without a table the routine opens its own one.
    EXPECT_EQ(uint32_t(Trova_fattura(12, 2, QStringLiteral("04.03.2025"), nullptr, false)), r2);
    // Neither the misses nor the malformed dates may produce a message.
    EXPECT_TRUE(prompts.texts().isEmpty());
    // A table that cannot be opened gives 0 (the opening routine speaks).
    EXPECT_EQ(Trova_movimento_incasso(12, 2, QStringLiteral("04.03.2025"), nullptr, false), 0);
}

TEST_F(RicercheDocumenti, OrdersWarnWhenMissing)
{
    Tabella ordini;
    apriTabella(ordini, QStringLiteral("ORDCLI"));
    const uint32_t r = aggiungi(ordini, {{"NUMERO", 7}, {"DATA", QDate(2025, 1, 10)}});
    // The party kind is accepted in lower case and with blanks around it: " c " still means
    // customer orders.
    EXPECT_EQ(uint32_t(Trova_ordine(7, QStringLiteral("10.01.2025"), QStringLiteral(" c "), &ordini, true, true)), r);
    // Order 7 exists, but "X" is not a known kind: the result is 0 and, as the next check shows,
    // no warning appears.
    EXPECT_EQ(Trova_ordine(7, QStringLiteral("10.01.2025"), QStringLiteral("X"), &ordini, true, true), 0);
    EXPECT_TRUE(prompts.texts().isEmpty());

    EXPECT_EQ(Trova_ordine(8, QStringLiteral("10.01.2025"), QStringLiteral("C"), nullptr, true, false), 0);
    // Must be an ASSERT: first() on an empty list would be invalid, so the test has to stop here
    // if no warning came.
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_EQ(prompts.texts().first(), QStringLiteral("ATTENZIONE !\n\nOrdine n° 8 del 10.01.2025\n\n"
                                                      "Riferimento non presente nella Tabella Ordini Clienti."));
    // The kind also picks the table named in the warning: F gives suppliers where C gave
    // customers.
    Trova_ordine(8, QStringLiteral("10.01.2025"), QStringLiteral("F"), nullptr, true, false);
    EXPECT_TRUE(prompts.texts().last().endsWith(QStringLiteral("Tabella Ordini Fornitori.")));
}

// A table that cannot be opened tells nothing of the document: no "not
// present" warning, whose order or sheet may well exist.
TEST_F(RicercheDocumenti, NoMissingReferenceWarningWhenTheTableCannotBeOpened)
{
    // Named but never opened, which stands for a table the caller failed to open.
    Tabella chiusa(QStringLiteral("ORDCLI"));
    EXPECT_EQ(Trova_ordine(7, QStringLiteral("10.01.2025"), QStringLiteral("C"), &chiusa, true, true), 0);
    Tabella schede(QStringLiteral("PRODUZIO"));
    EXPECT_EQ(Trova_scheda_produzione(9, QStringLiteral("04.03.2025"), &schede, true), 0);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join('|').toStdString();

    // The own table gone from the year folder: the opening routine may speak, the search does not.
    for (const char *file : {"ORDFOR.DBF", "PRODUZIO.DBF"})
        for (const auto &e : std::filesystem::directory_iterator(area.anno()))
            if (QString::fromStdString(e.path().filename().string())
                    .compare(QLatin1String(file), Qt::CaseInsensitive) == 0)
                std::filesystem::remove(e.path());
    // Both searches must now open their own table, whose file has just been removed. They return 0
    // as for a missing document, so only the absence of the warning tells the two situations
    // apart.
    EXPECT_EQ(Trova_ordine(8, QStringLiteral("10.01.2025"), QStringLiteral("F"), nullptr, true, false), 0);
    EXPECT_EQ(Trova_scheda_produzione(9, QStringLiteral("04.03.2025"), nullptr, true), 0);
    // Other messages are tolerated, since the opening routine may report its failure; only the
    // text about the missing reference is forbidden.
    for (const QString &t : prompts.texts())
        EXPECT_FALSE(t.contains(QStringLiteral("Riferimento non presente"))) << t.toStdString();
}

TEST_F(RicercheDocumenti, JobSheetsByNumberAloneOrFullKey)
{
    Tabella officina;
    apriTabella(officina, QStringLiteral("OFFICINA"));
    // Two sheets share number 5 and causal 9 and differ only by date, so a search by number alone
    // is ambiguous and a full key is not.
    const uint32_t prima = aggiungi(officina, {{"NUMERO", 5}, {"DATA", QDate(2025, 2, 1)}, {"CODCAUSA", 9}});
    const uint32_t seconda = aggiungi(officina, {{"NUMERO", 5}, {"DATA", QDate(2025, 6, 1)}, {"CODCAUSA", 9}});
    // With the third argument at 1 the number is enough: causal and date are ignored and the first
    // sheet with number 5 is returned.
    EXPECT_EQ(uint32_t(Trova_scheda_officina(5, 0, 1, {}, false, &officina)), prima);
    // With the third argument at 0 the whole key counts, and the June date selects the second
    // sheet.
    EXPECT_EQ(uint32_t(Trova_scheda_officina(5, 9, 0, QStringLiteral("01.06.2025"), false, &officina)), seconda);
    // In full-key mode a zero causal finds nothing, even though number and date belong to an
    // existing sheet.
    EXPECT_EQ(Trova_scheda_officina(5, 0, 0, QStringLiteral("01.06.2025"), false, &officina), 0);
    EXPECT_EQ(Trova_scheda_officina(6, 0, 1, {}, false, &officina), 0);
    // A closed (invoiced) sheet is refused only when asked.
    modifica(officina, prima, {{"STATO", "f"}});
    // The refusal does not move on to the next sheet: number 5 leads to the closed one and the
    // result is 0, although the second sheet with that number is still open. The state is
    // recognised in lower case too.
    EXPECT_EQ(Trova_scheda_officina(5, 0, 1, {}, true, &officina), 0);
    EXPECT_EQ(uint32_t(Trova_scheda_officina(5, 0, 1, {}, false, &officina)), prima);
    // The refusal looks at the sheet found, not at the number: the June sheet passes with the
    // check on.
    EXPECT_EQ(uint32_t(Trova_scheda_officina(5, 9, 0, QStringLiteral("01.06.2025"), true, &officina)), seconda);
}

TEST_F(RicercheDocumenti, MovementGivesItsKind)
{
    Tabella movimenti;
    apriTabella(movimenti, QStringLiteral("MOVMAG"));
    const uint32_t r = aggiungi(movimenti, {{"N_REGISTRA", 3}, {"DATA_REG", QDate(2025, 5, 2)}, {"TIPO", "c"}});
    // Starts with a stale value, so that both the overwriting and the clearing of this output can
    // be seen.
    QString tipo = QStringLiteral("old");
    EXPECT_EQ(uint32_t(Trova_movimento(3, QStringLiteral("02.05.2025"), tipo, &movimenti)), r);
    // Stored as "c" and returned as "C", so callers can compare against capitals only.
    EXPECT_EQ(tipo, QStringLiteral("C"));
    EXPECT_EQ(Trova_movimento(3, QStringLiteral("03.05.2025"), tipo, &movimenti), 0);
    // A failed search empties the kind left by the previous one; a caller reusing the variable
    // cannot mistake it for a fresh result.
    EXPECT_TRUE(tipo.isEmpty());
}

TEST_F(RicercheDocumenti, CustomerInvoiceLeavesTheTableWhereItWas)
{
    Tabella fatture;
    apriTabella(fatture, QStringLiteral("FATTURE"));
    const uint32_t altra = aggiungi(fatture, {{"NUMERO", 1}, {"DATA", QDate(2025, 1, 2)}, {"MMCC", 1201}, {"SSSS", 2}});
    // Invoice number 4 occurs twice, for customers 1201/1 and 1201/3, so the number alone cannot
    // decide the match.
    const uint32_t sua = aggiungi(fatture, {{"NUMERO", 4}, {"DATA", QDate(2025, 2, 3)}, {"MMCC", 1201}, {"SSSS", 1}});
    aggiungi(fatture, {{"NUMERO", 4}, {"DATA", QDate(2025, 2, 4)}, {"MMCC", 1201}, {"SSSS", 3}});
    // Order 3 and the record of another invoice form the position that must be found again after
    // the search.
    fatture.SetOrder(3);
    fatture.Go(altra);
    QString data;
    EXPECT_EQ(uint32_t(Trova_fattura_cliente(4, 1201, 1, data, &fatture)), sua);
    // The date is an output: it is read from the invoice found and written as day.month.year.
    EXPECT_EQ(data, QStringLiteral("03.02.2025"));
    EXPECT_EQ(fatture.IndexOrd(), 3);
    EXPECT_EQ(fatture.RecNo(), altra);
    // Customer 1201/2 exists in the table, but with invoice 1. Number and customer must match on
    // the same row, and the date is emptied when they do not.
    EXPECT_EQ(Trova_fattura_cliente(4, 1201, 2, data, &fatture), 0);
    EXPECT_TRUE(data.isEmpty());
}

TEST_F(RicercheDocumenti, CustomersByNameAndTaxCode)
{
    Tabella clienti;
    apriTabella(clienti, QStringLiteral("CLIENTI"));
    const uint32_t r = aggiungi(
        clienti, {{"MMCC", 1201}, {"SSSS", 7}, {"RAG_SOC", "Bianchi srl"}, {"COD_FISCAL", "BNCMRA80A01H501U"}});
    const uint32_t s =
        aggiungi(clienti, {{"MMCC", 1201}, {"SSSS", 8}, {"RAG_SOC", "Verdi"}, {"COD_PARTIV", "01234567890"}});
    // Starting from -1 distinguishes codes that were written from codes that were left alone.
    int mmcc = -1, ssss = -1;
    QString nome;
    // The name matches regardless of case and of the leading blank.
    EXPECT_EQ(uint32_t(Trova_ragione_sociale(clienti, QStringLiteral(" bianchi SRL"), mmcc, ssss)), r);
    // Packs both codes into one check: 1201 * 10000 + 7 = 12010007.
    EXPECT_EQ(mmcc * 10000 + ssss, 12010007);
    // "Bianchi" is only the beginning of the stored "Bianchi srl"; the whole name is required, and
    // the codes from the previous hit go back to zero.
    EXPECT_EQ(Trova_ragione_sociale(clienti, QStringLiteral("Bianchi"), mmcc, ssss), 0);
    EXPECT_EQ(mmcc + ssss, 0);
    EXPECT_EQ(uint32_t(Trova_codice_fiscale(clienti, QStringLiteral("bncmra80a01h501u"), mmcc, ssss, nome, true)), r);
    EXPECT_EQ(nome, QStringLiteral("Bianchi srl"));
    // The same search also covers COD_PARTIV: this row has no COD_FISCAL and is still found.
    EXPECT_EQ(uint32_t(Trova_codice_fiscale(clienti, QStringLiteral("01234567890"), mmcc, ssss, nome, true)), s);
    EXPECT_EQ(ssss, 8);
    EXPECT_EQ(Trova_codice_fiscale(clienti, QStringLiteral("99999999999"), mmcc, ssss, nome, true), 0);
    // The name is an output as well and must not keep "Verdi" after a miss.
    EXPECT_TRUE(nome.isEmpty());
}

TEST_F(RicercheDocumenti, ConditionsAndSupplierCosts)
{
    Tabella condvend, condgru, fornalt, depositi;
    apriTabella(condvend, QStringLiteral("CONDVEND"));
    apriTabella(condgru, QStringLiteral("CONDGRU"));
    apriTabella(fornalt, QStringLiteral("FORNALT"));
    apriTabella(depositi, QStringLiteral("DEPOSITI"));
    aggiungi(condvend, {{"MMCC", 1201},
                        {"SSSS", 1},
                        {"ARTICOLO", "A100"},
                        {"PREZZO", 9.5},
                        {"SCONTO1", 10},
                        {"SCONTO2", 5},
                        {"PROVVI", 3},
                        {"CLIART", "X-1"}});
    aggiungi(condgru, {{"MMCC", 1201},
                       {"SSSS", 1},
                       {"GRUPPO", "VIT"},
                       {"PREZZO", 2},
                       {"SCONTO1", 4},
                       {"SCONTO2", 6},
                       {"SCONTO3", 8},
                       {"PROVVI", 1}});
    aggiungi(fornalt, {{"ARTICOLO", "A100"},
                       {"MMCC", 4001},
                       {"SSSS", 2},
                       {"COSTO", 7},
                       {"COSTOLORDO", 8},
                       {"SCONTO1", 1},
                       {"SCONTO2", 2},
                       {"SCONTO3", 3}});
    aggiungi(depositi, {{"TIPO", "A"}, {"CODICE", "A100"}});

    Condizioni_lette c;
    // The article is stored as "A100" and sought in lower case.
    EXPECT_GT(Trova_condizioni_vendita(1201, 1, QStringLiteral("a100"), c, &condvend, true), 0);
    EXPECT_EQ(c.prezzo, 9.5);
    // One sum covers the three values: 10 + 5 + 3 = 18.
    EXPECT_EQ(c.sconto1 + c.sconto2 + c.provvigione, 18);
    EXPECT_EQ(c.codice_cliente, QStringLiteral("X-1"));
    // The same variable is reused on purpose: after the miss it must no longer hold the customer's
    // article code X-1.
    EXPECT_EQ(Trova_condizioni_vendita(1201, 2, QStringLiteral("A100"), c, &condvend, true), 0);
    EXPECT_TRUE(c.codice_cliente.isEmpty());

    // Expected discounts for a way of reading the group row, whose three discounts are 4, 6 and 8.
    // Under "L" the price list number picks one of them: list 3 gives 8 and list 1 gives 4, always
    // in the first place with 0 in the second. List 8 has no discount column here and gives 0. "S"
    // returns the first two, 4 and 6, even with list 3. An unknown mode such as "X" gives none.
    struct Caso
    {
        const char *modo;
        int listino;
        double s1, s2;
    } casi[] = {{"L", 3, 8, 0}, {"l", 1, 4, 0}, {"L", 8, 0, 0}, {"S", 3, 4, 6}, {"X", 1, 0, 0}};
    // c is carried from one case to the next, so the zeros expected for list 8 also prove that the
    // 4 read just before was cleared.
    for (const Caso &k : casi) {
        ASSERT_GT(Trova_condizioni_gruppo({.mmcc = 1201,
                                           .ssss = 1,
                                           .gruppo = QStringLiteral("vit"),
                                           .modo_sconto = QString::fromLatin1(k.modo),
                                           .listino = k.listino,
                                           .tabella = &condgru},
                                          c),
                  0);
        EXPECT_EQ(c.sconto1, k.s1) << k.modo << k.listino;
        EXPECT_EQ(c.sconto2, k.s2) << k.modo << k.listino;
        // Price and commission do not depend on the discount mode; they come back even when no
        // discount applies.
        EXPECT_EQ(c.prezzo, 2);
        EXPECT_EQ(c.provvigione, 1);
    }

    Costi_fornitore f;
    EXPECT_GT(Trova_fornitore_alternativo(QStringLiteral("A100"), 4001, 2, f, nullptr), 0);
    // Each value takes its own decimal place: 7 * 100 + 8 * 10 + 3 = 783, so swapped fields would
    // show.
    EXPECT_EQ(f.costo * 100 + f.costo_lordo * 10 + f.sconto3, 783);
    // Same article and ledger but another SSSS: there is no match, and the costs are set back to
    // zero.
    EXPECT_EQ(Trova_fornitore_alternativo(QStringLiteral("A100"), 4001, 3, f, nullptr), 0);
    EXPECT_EQ(f.costo, 0);

    EXPECT_GT(Trova_deposito(QStringLiteral("a"), QStringLiteral("a100"), nullptr), 0);
    EXPECT_EQ(Trova_deposito(QStringLiteral("M"), QStringLiteral("A100"), nullptr), 0);
    // The type must match as a whole; "A" followed by a separator is not accepted as "A".
    EXPECT_EQ(Trova_deposito(QStringLiteral("A|"), QStringLiteral("A100"), nullptr), 0);
}

TEST_F(RicercheDocumenti, DepositNamesAndFreeTrips)
{
    Tabella tab_dep;
    apriTabella(tab_dep, QStringLiteral("TAB_DEP"));
    // One row holds the names of all deposits, each in a column numbered after the deposit, so 32
    // leads to DESC32 and no row search by code takes place.
    aggiungi(tab_dep, {{"DESC1", "Sede"}, {"DESC32", "Furgone  "}});
    QString nome = QStringLiteral("x");
    Leggi_descrizione_deposito(32, nome, nullptr);
    // The blanks stored after the name are removed.
    EXPECT_EQ(nome, QStringLiteral("Furgone"));
    Leggi_descrizione_deposito(33, nome, nullptr);
    // Asking for 33 empties the string instead of leaving "Furgone" from the previous call.
    EXPECT_TRUE(nome.isEmpty());
    Leggi_descrizione_deposito(1, nome, &tab_dep);
    EXPECT_EQ(nome, QStringLiteral("Sede"));

    // No trip uses the code; an empty code is never free.
    EXPECT_TRUE(Trova_trasferta_albergo(QStringLiteral("H1")));
    // The result is true when the code is free, the opposite sense of the searches that return a
    // record. A blank code gives false and so cannot be taken for an available one.
    EXPECT_FALSE(Trova_trasferta_truccatore(QStringLiteral("  ")));
    Tabella trasferte;
    apriTabella(trasferte, QStringLiteral("TRU_TRAS"));
    aggiungi(trasferte, {{"NUMERO", 1}, {"CODTRU", "T1"}, {"ALBERGO", "H1"}});
    // These searches accept no table, only a code, so they have to reach the new row by opening
    // the file themselves.
    trasferte.Close();
    EXPECT_FALSE(Trova_trasferta_albergo(QStringLiteral("H1")));
    // The leading blank is dropped before comparing, so " T1" is recognised as used.
    EXPECT_FALSE(Trova_trasferta_truccatore(QStringLiteral(" T1")));
    EXPECT_TRUE(Trova_trasferta_truccatore(QStringLiteral("T2")));
    // T1 is used as a CODTRU value on that trip but not as an ALBERGO value; each search looks
    // only at its own column.
    EXPECT_TRUE(Trova_trasferta_albergo(QStringLiteral("T1")));
}

} // namespace

namespace {

TEST_F(RicercheDocumenti, InvoiceTotalsQuotesSheetsAndTranslations)
{
    Tabella totali, offerte, schede, traduzioni;
    apriTabella(totali, QStringLiteral("TOTFAT"));
    apriTabella(offerte, QStringLiteral("OFFFOR"));
    apriTabella(schede, QStringLiteral("PRODUZIO"));
    apriTabella(traduzioni, QStringLiteral("ARTTRA"));
    const QDate d(2025, 3, 4);
    // STATUS is not filled on this row, while the next one has 1; that is the difference read back
    // as contabilizzata.
    aggiungi(totali, {{"NUMERO", 12}, {"DATA", d}, {"CAUSAM", 1}});
    aggiungi(totali, {{"NUMERO", 12}, {"DATA", d}, {"CAUSAM", 2}, {"STATUS", 1}});
    // Starts true because the first hit is expected to give false; an output left untouched would
    // be noticed.
    bool contabilizzata = true;
    EXPECT_EQ(Trova_totali_fattura(12, 1, QStringLiteral("04.03.2025"), contabilizzata, &totali), 1);
    EXPECT_FALSE(contabilizzata);
    EXPECT_EQ(Trova_totali_fattura(12, 2, QStringLiteral("04.03.2025"), contabilizzata, nullptr), 2);
    EXPECT_TRUE(contabilizzata);
    // An unknown causal and a zero one are both misses. The flag is true when the loop starts, so
    // the first pass also shows that a miss resets it.
    for (int causale : {3, 0}) {
        EXPECT_EQ(Trova_totali_fattura(12, causale, QStringLiteral("04.03.2025"), contabilizzata, &totali), 0);
        EXPECT_FALSE(contabilizzata);
    }

    Tabella aggiuntivi;
    apriTabella(aggiuntivi, QStringLiteral("FATALT"));
    // Only causal 2 has additional data, so the search for causal 1 on the same number and date
    // has to fail.
    aggiungi(aggiuntivi, {{"NUMERO", 12}, {"DATA", d}, {"CODCAUSA", 2}});
    EXPECT_EQ(Trova_dati_aggiuntivi_fattura(12, 2, QStringLiteral("04.03.2025"), nullptr, false), 1);
    EXPECT_EQ(Trova_dati_aggiuntivi_fattura(12, 1, QStringLiteral("04.03.2025"), &aggiuntivi, true), 0);

    aggiungi(offerte, {{"NUMERO", 5}, {"DATA", d}});
    EXPECT_EQ(Trova_preventivo_fornitore(5, QStringLiteral("04.03.2025"), &offerte), 1);
    // The number exists, but the date is one day off, and the search must not settle for the
    // number alone.
    EXPECT_EQ(Trova_preventivo_fornitore(5, QStringLiteral("05.03.2025"), nullptr), 0);

    aggiungi(schede, {{"NUMERO", 9}, {"DATA", d}, {"PRODOTTO", "PANE"}});
    EXPECT_EQ(Trova_scheda_produzione(9, QStringLiteral("04.03.2025"), nullptr, true), 1);
    // The warning was requested in the call above, but a sheet that is found must not trigger it.
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_EQ(Trova_scheda_produzione(8, QStringLiteral("04.03.2025"), &schede, true), 0);
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().endsWith(QStringLiteral("Riferimento non presente nella Tabella Produzioni.")));

    // Two translations of one article; the language has to be part of the match, or EN and DE
    // would give the same record.
    aggiungi(traduzioni, {{"ARTICOLO", "ART1"}, {"CODLIN", "EN"}, {"DESC1", "Bread  "}, {"DESC2", "white"}});
    aggiungi(traduzioni, {{"ARTICOLO", "ART1"}, {"CODLIN", "DE"}, {"DESC1", "Brot"}});
    QString d1, d2;
    // Article and language are both normalised: " art1" and "en" match the stored ART1 and EN.
    EXPECT_EQ(Trova_traduzione(QStringLiteral(" art1"), QStringLiteral("en"), d1, d2, traduzioni, true), 1);
    EXPECT_EQ(d1, QStringLiteral("Bread"));
    EXPECT_EQ(d2, QStringLiteral("white"));
    EXPECT_EQ(Trova_traduzione(QStringLiteral("ART1"), QStringLiteral("FR"), d1, d2, traduzioni, true), 0);
    // A missing language must not leave the English text in place, where it could pass for the
    // French one.
    EXPECT_TRUE(d1.isEmpty());
    EXPECT_EQ(Trova_traduzione(QStringLiteral("ART1"), QStringLiteral("DE"), d1, d2, traduzioni, true), 2);
}

} // namespace
