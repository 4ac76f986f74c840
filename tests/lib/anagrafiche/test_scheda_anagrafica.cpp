/*
 * Checks the text that the customer and supplier functions build from account records: the sheet
 * shown in an information box and the single address lines. A test builds its own Anagrafiche
 * fixture, adds records and passes the number that aggiungi returned to the function under test.
 * The sheet does not come back as a value: it reaches the scripted services as a prompt call, from
 * which box() rebuilds it line by line. The tests compare such line lists exactly, blank lines and
 * trailing blanks included. Address lines use no box and come back through a QString argument.
 */
#include "lib/anagrafiche/scheda_anagrafica.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// Members are built in this order and destroyed in reverse, so the work area and the scripted
// services exist before the first table is opened and outlast the tables. Keep them at the top.
struct Anagrafiche
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella clienti, fornitori, agenti, clinote, fornote;
    Anagrafiche()
    {
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        apriTabella(fornitori, QStringLiteral("FORNITOR"));
        apriTabella(agenti, QStringLiteral("AGENTI"));
        apriTabella(clinote, QStringLiteral("CLINOTE"));
        apriTabella(fornote, QStringLiteral("FORNOTE"));
    }
    // The lines of the last box shown, with its caption first.
    QStringList box() const
    {
        // With no prompt recorded the list is empty, so a comparison in the test fails instead of
        // back() reading an empty container.
        if (servizi.prompts.calls.empty())
            return {};
        const ui::PromptCall &c = servizi.prompts.calls.back();
        // This is an EXPECT because an ASSERT cannot be used in a function that returns a value. A
        // prompt of the wrong kind is reported, and its text is still returned.
        EXPECT_EQ(c.kind, ui::PromptCall::Information);
        // split keeps empty parts: "a\n\nb\n" becomes a, an empty string, b and a final empty
        // string. An expected list ending in "" thus means that the text ends with a line break.
        return QStringList{c.caption} + c.text.split(u'\n');
    }
};

} // namespace

TEST(SchedaAnagrafica, BareCustomerGivesTheAddressAndOneBlankLine)
{
    Anagrafiche a;
    const uint32_t r = aggiungi(a.clienti, {{"MMCC", 1},
                                            {"SSSS", 7},
                                            {"RAG_SOC", "Rossi Mario  "},
                                            {"INDIRIZZO", "Via Roma 1"},
                                            {"CAP", "20100"},
                                            {"LOCALITA", "Milano"},
                                            {"PROVINCIA", "MI"}});
    // Record 0 gives no sheet, and the result is false.
    EXPECT_FALSE(Informazioni_cliente_fornitore(a.clienti, 0, true, false));
    ASSERT_TRUE(Informazioni_cliente_fornitore(a.clienti, int(r), true, false));
    // The two blanks stored after the name are trimmed, and CAP, town and province share one line.
    EXPECT_EQ(a.box(),
              (QStringList{"Informazioni Cliente", "CLIENTE", "Rossi Mario", "Via Roma 1", "20100 Milano MI", ""}));
}

TEST(SchedaAnagrafica, FullCustomerSheetWithBankAgentAndNotes)
{
    Anagrafiche a;
    // This agent takes record 1, so Bianchi Luca becomes record 2. COD_AGE holds the agent's
    // record number, which the sheet prints as "AGENTE : 2 Bianchi Luca".
    aggiungi(a.agenti, {{"NOMINATIVO", "Primo"}});
    const uint32_t agente = aggiungi(a.agenti, {{"NOMINATIVO", "Bianchi Luca"}});
    // INDIRIZZO, PROVINCIA and TELEFAX are not set. The missing street leaves an empty line, the
    // missing province leaves "Milano " with its trailing blank, and the missing fax leaves no
    // line.
    const uint32_t r = aggiungi(a.clienti, {{"MMCC", 1},
                                            {"SSSS", 7},
                                            {"RAG_SOC", "Rossi"},
                                            {"CAP", ""},
                                            {"LOCALITA", "Milano"},
                                            {"SCONTO_1", 10},
                                            {"SCONTO_2", 2.5},
                                            {"TELEFONO", "02 1"},
                                            {"CELLULARE", "333"},
                                            {"EMAIL", "r@x.it"},
                                            {"BANCAAPPO", "Banca Uno"},
                                            {"CABI", 3069},
                                            {"IBAN", "IT60X0542811101000000123456"},
                                            {"COD_AGE", double(agente)},
                                            {"PROV_AGENT", 5}});
    aggiungi(a.clinote, {{"MMCC", 1}, {"SSSS", 7}, {"NOTE", "Consegna solo al mattino"}});
    aggiungi(a.clinote, {{"MMCC", 1}, {"SSSS", 7}, {"NOTE", ""}});
    // Account 1/8 differs from 1/7 only in SSSS, so matching notes on MMCC alone would bring this
    // text into the sheet.
    aggiungi(a.clinote, {{"MMCC", 1}, {"SSSS", 8}, {"NOTE", "Di un altro cliente"}});
    ASSERT_TRUE(Informazioni_cliente_fornitore(a.clienti, int(r), true, false));
    EXPECT_EQ(a.box(), (QStringList{"Informazioni Cliente",
                                    "CLIENTE",
                                    "Rossi",
                                    "",
                                    "Milano ",
                                    "",
                                    "% SCONTO 1 e 2 : 10 / 2,5",
                                    "",
                                    "TELEFONO : 02 1",
                                    "CELLULARE : 333",
                                    "EMAIL : r@x.it",
                                    "",
                                    "RIFERIMENTI BANCARI",
                                    "  Banca : Banca Uno",
                                    "  Abi : 3069",
                                    "  IBAN : IT60X0542811101000000123456",
                                    "",
                                    "AGENTE : 2 Bianchi Luca",
                                    "% PROVVIGIONE : 5",
                                    "",
                                    "",
                                    "NOTE",
                                    "Consegna solo al mattino",
                                    ""}));

    // Notes only: the heading comes first.
    ASSERT_TRUE(Informazioni_cliente_fornitore(a.clienti, int(r), true, true));
    // box() reads the last call, so this is the second sheet although the first is still recorded.
    EXPECT_EQ(a.box(), (QStringList{"Informazioni Cliente", "NOTE", "Consegna solo al mattino", ""}));
}

TEST(SchedaAnagrafica, AgentMissingOrDeletedAndBlankNotes)
{
    Anagrafiche a;
    const uint32_t cancellato = aggiungi(a.agenti, {{"NOMINATIVO", "Via"}});
    // Delete works on the current record, so the table is positioned first. The customer below
    // still points to this record number.
    a.agenti.Go(cancellato);
    a.agenti.Delete();
    a.agenti.Commit();
    // The first code names the deleted agent, the second a record that does not exist, since
    // AGENTI holds only one.
    for (double codice : {double(cancellato), 9.0}) {
        a.servizi.prompts.calls.clear();
        // SSSS follows the code, which makes the customers of the two passes different accounts.
        const uint32_t r =
            aggiungi(a.clienti, {{"MMCC", 2}, {"SSSS", int(codice)}, {"RAG_SOC", "Verdi"}, {"COD_AGE", codice}});
        ASSERT_TRUE(Informazioni_cliente_fornitore(a.clienti, int(r), true, false));
        EXPECT_FALSE(a.box().join(u'|').contains(QStringLiteral("AGENTE"))) << codice;
    }
    // Notes of blanks only: nothing shown in notes-only mode.
    const uint32_t r = aggiungi(a.clienti, {{"MMCC", 3}, {"SSSS", 1}, {"RAG_SOC", "Neri"}});
    aggiungi(a.clinote, {{"MMCC", 3}, {"SSSS", 1}, {"NOTE", "   "}});
    // The calls of the loop are dropped here, so the empty() check below speaks only of the
    // notes-only call.
    a.servizi.prompts.calls.clear();
    EXPECT_FALSE(Informazioni_cliente_fornitore(a.clienti, int(r), true, true));
    EXPECT_TRUE(a.servizi.prompts.calls.empty());
}

TEST(SchedaAnagrafica, SupplierSheetOrder)
{
    Anagrafiche a;
    const uint32_t r = aggiungi(a.fornitori, {{"MMCC", 40},
                                              {"SSSS", 3},
                                              {"RAG_SOC", "Fornitore Srl"},
                                              {"CAP", "00100"},
                                              {"LOCALITA", "Roma"},
                                              {"PROVINCIA", "RM"},
                                              {"TELEFONO", "06 1"},
                                              {"TELEFAX", "06 2"},
                                              {"CELLULARE", "347"},
                                              {"RESPONSABI", "Gialli"},
                                              {"TELRES", "06 3"},
                                              {"NUM_CC", "12345"}});
    aggiungi(a.fornote, {{"MMCC", 40}, {"SSSS", 3}, {"NOTE", "Pagamento anticipato"}});
    ASSERT_TRUE(Informazioni_cliente_fornitore(a.fornitori, int(r), false, false));
    // The cell phone comes after the contact person's lines here. An account number alone is
    // enough for the bank heading, with no lines for bank, Abi or IBAN.
    EXPECT_EQ(a.box(), (QStringList{"Informazioni Fornitore", "FORNITORE", "Fornitore Srl", "", "00100 Roma RM", "",
                                    "TELEFONO : 06 1", "FAX : 06 2", "Responsabile : Gialli",
                                    "TELEFONO RESPONSABILE : 06 3", "CELLULARE : 347", "", "RIFERIMENTI BANCARI",
                                    "  C/C : 12345", "", "NOTE", "Pagamento anticipato"}));
}

TEST(SchedaAnagrafica, AddressBlockLines)
{
    Anagrafiche a;
    const uint32_t cli = aggiungi(a.clienti, {{"RAG_SOC", "Rossi"},
                                              {"DE_AGG1", "di Mario"},
                                              {"DE_AGG2", "& C."},
                                              {"INDIRIZZO", "Via Roma 1"},
                                              {"CAP", "20100"},
                                              {"LOCALITA", "Milano"},
                                              {"PROVINCIA", "MI"},
                                              {"TELUFF", "02 9"},
                                              {"TELEFONO", "02 1"},
                                              {"TELEFAX", "02 2"}});
    // Without a street, type 2 drops the " - " as well. Without a province no trailing blank is
    // left, unlike the "Milano " of the box.
    const uint32_t senzaVia = aggiungi(a.clienti, {{"CAP", "20100"}, {"LOCALITA", "Milano"}});
    const uint32_t forn =
        aggiungi(a.fornitori, {{"RAG_SOC", "Forn"}, {"DE_AGG1", "Srl"}, {"CELLULARE", "347"}, {"TELRES", "06 3"}});
    struct Caso
    {
        uint32_t record;
        int tipo;
        bool cliente;
        const char *atteso;
    };
    // tipo picks the line: 1 the name with its two additions, 2 street and town, 3 the town alone,
    // 4 the phone numbers. Type 5 and record 0 give an empty text.
    const Caso casi[] = {
        {cli, 1, true, "Rossi di Mario & C."},
        {cli, 2, true, "Via Roma 1 - 20100 Milano MI"},
        {cli, 3, true, "20100 Milano MI"},
        {cli, 4, true, "Tel. 02 9 Tel. 02 1 Fax 02 2"},
        {senzaVia, 2, true, "20100 Milano"},
        {forn, 1, false, "Forn Srl"},
        {forn, 4, false, "Cell. 347 Tel.Res. 06 3"},
        {cli, 5, true, ""},
        {0, 1, true, ""},
    };
    for (const Caso &c : casi) {
        // The text starts filled, so the cases expecting "" prove that the function clears it
        // rather than leaving it alone.
        QString testo = QStringLiteral("vecchio");
        Indirizzo_cliente_testo(int(c.record), c.tipo, c.cliente, true, c.cliente ? a.clienti : a.fornitori, testo);
        EXPECT_EQ(testo, QString::fromUtf8(c.atteso)) << c.record << "/" << c.tipo;
    }
}
