// The lines of a transport document taken into a new deferred invoice: a
// document that cannot be taken is refused with its message and nothing
// reaches the invoice.

#include "lib/registrazioni/base/fattura_ddt.h"

#include "../documenti/conferma_fixture.h"

using namespace vorn;
using namespace vorn::test;

// Each row of the table spoils one transport document in its own way, and the same four checks
// follow every attempt: the call returns false, one exact message is shown, the invoice's line
// buffer has no row and the list of documents taken is empty.
TEST(PrelievoDdtFattura, ADocumentThatCannotBeTakenIsRefusedAndNothingIsTaken)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    const uint32_t differita = aggiungi(e.causali, {{"DESC", QStringLiteral("FATTURA DIFFERITA")},
                                                    {"TIPO", QStringLiteral("R")},
                                                    {"CLI_FOR", QStringLiteral("C")},
                                                    {"CONTA_DC", 1}});
    e.causali.Unlock(0);
    Tabella bolle{QStringLiteral("BOLLE")}, bolmov{QStringLiteral("BOLMOV")};
    apriTabella(bolle, bolle.Nome());
    apriTabella(bolmov, bolmov.Nome());
    // The second row keeps STATO "E" with NUMFAT 7, so an invoice number alone is enough for the
    // "già stato fatturato" refusal. Only the "another customer" row has SSSS 8; the others keep
    // 7, so that their refusal comes from something else.
    struct Caso
    {
        const char *caso;
        const char *stato;
        int numfat, ssss;
        const char *articolo; // its one line; null: none
        bool eliminato;
        // %1 stands for the document's number, filled in by the loop; the "deleted" text has none
        // and stays as it is.
        const char *messaggio;
    } casi[] = {
        {"invoiced", "F", 7, 7, "A1", false, "Il DDT n° %1 del 03.03.2025 è già stato fatturato."},
        {"invoice number only", "E", 7, 7, "A1", false, "Il DDT n° %1 del 03.03.2025 è già stato fatturato."},
        {"not to invoice", "N", 0, 7, "A1", false, "Il DDT n° %1 del 03.03.2025 non è da fatturare."},
        {"another customer", "E", 0, 8, "A1", false, "Il DDT n° %1 del 03.03.2025 è intestato ad altro cliente."},
        {"only a charge line", "E", 0, 7, ".4", false, "Il DDT n° %1 del 03.03.2025 non ha righe da fatturare."},
        {"no lines", "E", 0, 7, nullptr, false, "Il DDT n° %1 del 03.03.2025 non ha righe da fatturare."},
        {"deleted", "E", 0, 7, "A1", true, "DDT inesistente."},
    };
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    int numero = 50;
    for (const Caso &c : casi) {
        // Raised before use, so the cases run from 51 to 57 and no document can pick up the BOLMOV
        // line of an earlier case.
        ++numero;
        const uint32_t r = aggiungi(bolle, {{"NUMERO", numero},
                                            {"DATA", QDate(2025, 3, 3)},
                                            {"CODCAUSA", double(e.ddt)},
                                            {"MMCC", 1},
                                            {"SSSS", c.ssss},
                                            {"STATO", QString::fromLatin1(c.stato)},
                                            {"NUMFAT", c.numfat}});
        if (c.eliminato) {
            bolle.Go(r);
            bolle.Delete();
            bolle.Commit();
        }
        bolle.Unlock(0);
        // With a null code the document has a heading and no line; it must give the same message
        // as the one whose single line is ".4".
        if (c.articolo)
            aggiungi(bolmov, {{"NUMERO", numero},
                              {"DATA", QDate(2025, 3, 3)},
                              {"CODCAUSA", double(e.ddt)},
                              {"TIPO", QStringLiteral("A")},
                              {"ARTICOLO", QString::fromLatin1(c.articolo)},
                              {"QTA", 1},
                              {"PREZZO", 10},
                              {"IMPORTO", 10}});
        bolmov.Unlock(0);
        nuova(d, differita);
        // Cleared after the new invoice is set up, so the list compared below holds only what the
        // taking itself showed.
        p.servizi.prompts.calls.clear();
        EXPECT_FALSE(Preleva_ddt_fattura(d, bolle, bolmov, r)) << c.caso;
        QString atteso = QString::fromUtf8(c.messaggio);
        atteso.replace(QStringLiteral("%1"), QString::number(numero));
        // Comparing the whole list also fails on a second message, not just on a wrong one.
        EXPECT_EQ(p.servizi.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE !\n\n") + atteso}) << c.caso;
        EXPECT_EQ(d.Buffer().RecCount(), 0u) << c.caso;
        EXPECT_TRUE(d.ddt_prelevati.empty()) << c.caso;
    }
    // A record number past the table.
    p.servizi.prompts.calls.clear();
    // One past the last record: it must be refused with the same text as the deleted document.
    EXPECT_FALSE(Preleva_ddt_fattura(d, bolle, bolmov, bolle.RecCount() + 1));
    EXPECT_EQ(p.servizi.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE !\n\nDDT inesistente.")});
}
