/*
 * Checks the lookups that turn a typed code, number or name into a record and its description,
 * over small tables that each test fills itself. They return the record number, in the order the
 * rows were added, or 0 when nothing is found or the entry is refused. The fixture puts a scripted
 * function in place of the generic list: a test sets scelta, the lookup calls the function, and
 * aperture, inizio and parametri tell how the list was opened. Output texts are often filled with
 * an old value first, to show that a failed lookup empties them. Tables opened through the
 * fixture's helpers can also be found by a lookup that is given none.
 */
#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "lib/liste/ricerche.h"
#include "platform/ui/scripted_services.h"
#include "support/contabilita_prova.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vorn;
using namespace vorn::test;

namespace {

// The generic list replaced by a scripted user: it records where the list
// opened and what it was given, then chooses a record (the one it opened on
// with 0) or leaves with Esc (-1).
class CodiciTabelle : public ::testing::Test
{
protected:
    // The hook is global while the function captures this fixture, so each test has to install its
    // own before any lookup that opens a list.
    void SetUp() override
    {
        Ganci_lib().liste.lista = [this](Tabella &t, const Parametri_lista &p) {
            ++aperture;
            parametri = p;
            // 0 records a list that opened with no current record, which no real record number can
            // be confused with.
            inizio = t.Eof() ? 0 : t.RecNo();
            // Esc leaves the table where the list opened and returns 0; the lookup then has to
            // empty its outputs by itself.
            if (scelta < 0)
                return 0;
            // Goes straight to a record by number, even one that the filter of the list would
            // hide. Tests use this to check that the lookup examines the choice again after the
            // list has closed.
            if (scelta > 0)
                t.Go(uint32_t(scelta));
            return int(t.RecNo());
        };
    }
    // A lookup over a request, its results copied to descrizione and codice.
    int cerca(int (*lookup)(Codice_cercato &), Codice_cercato richiesta)
    {
        // The request is a copy, so a test can write it in place as an argument; the lookup fills
        // the copy, and what matters is moved to the fixture before it disappears.
        const int r = lookup(richiesta);
        descrizione = richiesta.descrizione;
        codice = richiesta.codice_trovato;
        return r;
    }

    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    // Counts the openings since the test began, unless the test resets it; a value of 0 proves
    // that a lookup was settled without the list.
    int aperture = 0;
    Parametri_lista parametri;
    uint32_t inizio = 0;
    // It keeps its value from one call to the next, so a test that has chosen a record or pressed
    // Esc sets it back to 0 before expecting the default again.
    int scelta = 0;
    QString descrizione, codice;
};

// Without the list only a whole code matches, after trimming and conversion to upper case. "C"
// doesn't find CA, and "ABXXXXXXXXXXX" isn't cut down to the width of the key, which would find
// AB. With order 2 the same text is sought among the descriptions.
TEST_F(CodiciTabelle, TextCodeWithoutTheList)
{
    Tabella gruppi;
    apriTabella(gruppi, QStringLiteral("GRUPPI"));
    aggiungi(gruppi, {{"CODICE", "AB"}, {"DESC", "ABBIGLIAMENTO  "}});
    aggiungi(gruppi, {{"CODICE", "CA"}, {"DESC", "CALZATURE"}});
    struct Caso
    {
        const char *codice;
        int ordine;
        int record;
    };
    const Caso casi[] = {
        {"  ab ", 1, 1}, {"CA", 1, 2}, {"C", 1, 0}, {"ABXXXXXXXXXXX", 1, 0}, {"", 1, 0}, {"calzature", 2, 2},
    };
    for (const Caso &c : casi) {
        // Old texts go in before each case, so that an output the lookup forgot to clear would
        // show up as "vecchio".
        descrizione = codice = QStringLiteral("vecchio");
        EXPECT_EQ(Cerca_gruppo(QString::fromLatin1(c.codice), descrizione, codice, false, &gruppi, c.ordine), c.record)
            << c.codice;
        EXPECT_EQ(codice, c.record == 1 ? QStringLiteral("AB") : c.record == 2 ? QStringLiteral("CA") : QString());
        EXPECT_EQ(descrizione.isEmpty(), c.record == 0);
    }
    EXPECT_EQ(Cerca_gruppo(QStringLiteral("ab"), descrizione, codice, false, &gruppi, 1), 1);
    EXPECT_EQ(descrizione, QStringLiteral("ABBIGLIAMENTO"));
    // A table passed by the caller stays on the order used and on the record found, so the caller
    // can read other fields from it.
    EXPECT_EQ(gruppi.IndexOrd(), 1);
    EXPECT_EQ(gruppi.RecNo(), 1u);
    // Own table when none is given; an empty code opens nothing.
    EXPECT_EQ(Cerca_gruppo(QStringLiteral("ca"), descrizione, codice, false, nullptr, 1), 2);
    EXPECT_EQ(aperture, 0);
}

// The rows are stored as ZZ, AB, CA, so the first record in code order is number 2 and not number
// 1. That tells a list opened at the start of the index from one opened at the start of the file.
TEST_F(CodiciTabelle, ListOpensOnTheSoughtCodeOrTheFirstRecord)
{
    Tabella gruppi;
    apriTabella(gruppi, QStringLiteral("GRUPPI"));
    aggiungi(gruppi, {{"CODICE", "ZZ"}, {"DESC", "ULTIMO"}});
    aggiungi(gruppi, {{"CODICE", "AB"}, {"DESC", "PRIMO"}});
    aggiungi(gruppi, {{"CODICE", "CA"}, {"DESC", "SECONDO"}});

    EXPECT_EQ(Cerca_gruppo(QStringLiteral("c"), descrizione, codice, true, &gruppi, 1), 3);
    EXPECT_EQ(inizio, 3u); // soft seek reached CA
    EXPECT_EQ(codice, QStringLiteral("CA"));
    EXPECT_EQ(parametri.titolo, QStringLiteral("Gruppi"));
    ASSERT_EQ(parametri.colonne.size(), 2u);
    // The second column has its own order, the one by description.
    EXPECT_EQ(parametri.colonne[1].ordine, 2);
    EXPECT_EQ(parametri.colonne[1].chiave, QStringLiteral("UPPER(\"°\")"));

    // No code follows "zzz", so the seek ends past the last record and the list falls back to the
    // top; the empty code on the next call does the same.
    EXPECT_EQ(Cerca_gruppo(QStringLiteral("zzz"), descrizione, codice, true, &gruppi, 1), 2);
    EXPECT_EQ(inizio, 2u); // nothing reached: first record (AB)
    EXPECT_EQ(Cerca_gruppo(QString(), descrizione, codice, true, &gruppi, 1), 2);

    scelta = -1; // Esc, also when the code exists
    // AB exists, but asking for the list leaves the decision to the user: Esc gives 0 and empty
    // outputs, not the code that was typed.
    EXPECT_EQ(Cerca_gruppo(QStringLiteral("AB"), descrizione, codice, true, &gruppi, 1), 0);
    EXPECT_TRUE(codice.isEmpty());
    EXPECT_TRUE(descrizione.isEmpty());
}

// A rate below zero makes a code unusable, and a filter narrows the choice further. Both rules
// hold with or without the list, and the table must come back with no filter on it.
TEST_F(CodiciTabelle, VatCodeRulesAndFilter)
{
    Tabella iva;
    apriTabella(iva, QStringLiteral("TAB_IVA"));
    aggiungi(iva, {{"CODICE", "22"}, {"DESCRIZION", "IVA 22"}, {"ALIQUOTA", 22.0}});
    aggiungi(iva, {{"CODICE", "NEG"}, {"DESCRIZION", "NEGATIVA"}, {"ALIQUOTA", -1.0}});
    aggiungi(iva, {{"CODICE", "E15"}, {"DESCRIZION", "ESENTE"}, {"ALIQUOTA", 0.0}, {"NATNEW", "N1"}});
    // The same condition in two notations, one for the table engine and one for SQL; they have to
    // select the same records.
    const QString fx = QStringLiteral("ALIQUOTA=0"), fs = QStringLiteral("ALIQUOTA=0");

    // NEG is in the table, but its rate of -1 makes it count as absent. With segna_mancante the
    // description then carries a marker in place of an empty text.
    EXPECT_EQ(cerca(Cerca_codice_iva, {.codice = QStringLiteral("neg"), .tabella = &iva, .segna_mancante = true}), 0);
    EXPECT_EQ(descrizione, QStringLiteral("*** inesistente ***"));
    EXPECT_EQ(cerca(Cerca_codice_iva,
                    {.codice = QStringLiteral("22"), .tabella = &iva, .filtro_xbase = fx, .filtro_sql = fs}),
              0);
    EXPECT_EQ(cerca(Cerca_codice_iva,
                    {.codice = QStringLiteral("e15"), .tabella = &iva, .filtro_xbase = fx, .filtro_sql = fs}),
              3);

    // With the list and the check first an accepted code opens no list.
    EXPECT_EQ(cerca(Cerca_codice_iva, {.codice = QStringLiteral("e15"),
                                       .lista = true,
                                       .tabella = &iva,
                                       .filtro_xbase = fx,
                                       .filtro_sql = fs,
                                       .controlla_prima = true}),
              3);
    // Covers the three calls above, the last of which allowed the list: controlla_prima accepted
    // E15 before it was needed.
    EXPECT_EQ(aperture, 0);
    // Otherwise the list opens filtered on its first record; a negative rate is refused.
    EXPECT_EQ(cerca(Cerca_codice_iva, {.codice = QStringLiteral("22"),
                                       .lista = true,
                                       .tabella = &iva,
                                       .filtro_xbase = fx,
                                       .filtro_sql = fs,
                                       .controlla_prima = true}),
              3);
    // Code 22 has a rate of 22 and fails ALIQUOTA=0, so the list opens on E15, the first record
    // that passes.
    EXPECT_EQ(inizio, 3u);
    EXPECT_EQ(parametri.filtro_seek, fx);
    EXPECT_EQ(parametri.filtro_sql, fs);
    // The user picks the negative rate from the list, and the lookup refuses it after the choice.
    scelta = 2;
    EXPECT_EQ(cerca(Cerca_codice_iva, {.lista = true, .tabella = &iva}), 0);
    EXPECT_TRUE(iva.QueryText().isEmpty()); // the engine filter is cleared
    // The list without a filter drops one the caller left on the table.
    iva.Query(QStringLiteral("CODICE=\"E15\""));
    scelta = 1;
    EXPECT_EQ(cerca(Cerca_codice_iva, {.lista = true, .tabella = &iva}), 1);
    // The leftover filter admitted only record 3; opening on record 1 shows that it was removed
    // before the list, not after.
    EXPECT_EQ(inizio, 1u);
    EXPECT_TRUE(iva.QueryText().isEmpty());
}

// A number is compared whole, so 120 doesn't match 1200, and 0 never designates a job. The second
// half checks a code that also has a kind.
TEST_F(CodiciTabelle, NumericCodeAndKindFilter)
{
    Tabella commesse, stati;
    apriTabella(commesse, QStringLiteral("DESCCOM"));
    apriTabella(stati, QStringLiteral("TIPOSTMA"));
    aggiungi(commesse, {{"COMMESSA", 1200}, {"DESCRIZION", "CANTIERE"}});
    // Starts from a value that no lookup returns, so that both the number found and the 0 of a
    // failure are seen to be written.
    int numero = -1;
    EXPECT_EQ(Cerca_commessa(1200, descrizione, numero, false, &commesse), 1);
    EXPECT_EQ(numero, 1200);
    EXPECT_EQ(Cerca_commessa(120, descrizione, numero, false, &commesse), 0);
    EXPECT_EQ(numero, 0);
    EXPECT_EQ(Cerca_commessa(0, descrizione, numero, false, nullptr), 0);

    // One entry of kind A, one of kind M and one with no kind, which is meant for all of them.
    aggiungi(stati, {{"CODICE", "NU"}, {"DESC", "NUOVO"}, {"TIPO", "A"}});
    aggiungi(stati, {{"CODICE", "US"}, {"DESC", "USATO"}, {"TIPO", "M"}});
    aggiungi(stati, {{"CODICE", "TU"}, {"DESC", "TUTTI"}});
    // US exists with kind M, so asking for kind A treats it as missing. TU has no kind and passes,
    // and US itself is found when no kind is asked for.
    EXPECT_EQ(cerca(Cerca_status_articolo,
                    {.codice = QStringLiteral("us"), .tabella = &stati, .segna_mancante = true, .tipo = "A"}),
              0);
    EXPECT_EQ(descrizione, QStringLiteral("*** inesistente ***"));
    EXPECT_EQ(cerca(Cerca_status_articolo, {.codice = QStringLiteral("tu"), .tabella = &stati, .tipo = "A"}), 3);
    EXPECT_EQ(stati.RecNo(), 3u);
    EXPECT_EQ(cerca(Cerca_status_articolo, {.codice = QStringLiteral("us"), .tabella = &stati}), 2);
    EXPECT_TRUE(stati.QueryText().isEmpty());
}

// Only a class marked in ATTIVA is active, and a small "s" counts as well. B1 has no mark: it is
// refused when the fifth argument asks for active classes and found when it doesn't.
TEST_F(CodiciTabelle, DiscountClassActiveOnly)
{
    Tabella classi;
    apriTabella(classi, QStringLiteral("TAB_CLS"));
    aggiungi(classi, {{"CODICE", "A1"}, {"ATTIVA", "s"}});
    aggiungi(classi, {{"CODICE", "B1"}});
    EXPECT_EQ(Cerca_classe_sconto(QStringLiteral("a1"), descrizione, codice, false, true, &classi), 1);
    EXPECT_EQ(Cerca_classe_sconto(QStringLiteral("b1"), descrizione, codice, false, true, &classi), 0);
    EXPECT_EQ(Cerca_classe_sconto(QStringLiteral("b1"), descrizione, codice, false, false, &classi), 2);
}

// These codes can be blocked by STATUS or switched off by ATTIVO, where 1 means off. Both are
// examined only when controlla_stato asks for it, and messaggi decides whether the refusal is
// shown.
TEST_F(CodiciTabelle, MiscellaneousCodesInTheirListAndStateChecks)
{
    Tabella artvar;
    apriTabella(artvar, QStringLiteral("ARTVAR"));
    aggiungi(artvar, {{"CODICE", "TRASP"}, {"DESC", "TRASPORTO  "}});
    // Both conditions sit on one row, and STATUS is in small letters, so that a single refusal has
    // to give both messages in their order.
    aggiungi(artvar, {{"CODICE", "BLOC"}, {"DESC", "BLOCCATO E SPENTO"}, {"STATUS", "bl"}, {"ATTIVO", 1}});
    aggiungi(artvar, {{"CODICE", "IMB"}, {"DESC", "IMBALLO"}});

    // With the list: it opens near the typed code, with its caption and columns.
    Articolo_vario_cercato v{.codice = QStringLiteral("i"), .artvar = &artvar, .lista = true};
    // Nothing is called "I", but the seek stops at the next code in order, IMB, and the scripted
    // user takes the record the list opened on.
    EXPECT_EQ(Cerca_articolo_vario(v), 3);
    EXPECT_EQ(aperture, 1);
    EXPECT_EQ(inizio, 3u);
    EXPECT_EQ(parametri.titolo, QStringLiteral("Articoli Vari"));
    ASSERT_EQ(parametri.colonne.size(), 2u);
    EXPECT_EQ(parametri.colonne[0].larghezza, 150);
    EXPECT_EQ(parametri.colonne[1].larghezza, 500);
    EXPECT_EQ(parametri.colonne[1].ordine, 2);
    EXPECT_EQ(v.codice_trovato, QStringLiteral("IMB"));
    EXPECT_EQ(v.descrizione, QStringLiteral("IMBALLO"));
    // An empty code opens the list too.
    Articolo_vario_cercato vuoto{.codice = QString(), .artvar = &artvar, .lista = true};
    EXPECT_GT(Cerca_articolo_vario(vuoto), 0);
    EXPECT_EQ(aperture, 2);

    // Blocked and deactivated: both messages, refused with and without the list.
    for (bool lista : {false, true}) {
        // The first round has already left its two messages, so they are cleared; otherwise the
        // second round would compare four texts with two.
        servizi.prompts.calls.clear();
        // Makes the scripted user choose the blocked record in the round with the list; the round
        // without it finds the same record by its code.
        scelta = 2;
        Articolo_vario_cercato b{.codice = QStringLiteral("bloc"),
                                 .artvar = &artvar,
                                 .controlla_stato = true,
                                 .messaggi = true,
                                 .lista = lista};
        EXPECT_EQ(Cerca_articolo_vario(b), 0) << lista;
        EXPECT_TRUE(b.codice_trovato.isEmpty());
        EXPECT_EQ(servizi.prompts.texts(), (QStringList{QStringLiteral("ATTENZIONE ! Codice non selezionabile"),
                                                        QStringLiteral("ATTENZIONE ! Codice disattivato")}));
    }
    scelta = 0;
    // The check is on but messaggi isn't: the code is refused just the same, with nothing shown.
    Articolo_vario_cercato zitto{.codice = QStringLiteral("BLOC"), .artvar = &artvar, .controlla_stato = true};
    servizi.prompts.calls.clear();
    EXPECT_EQ(Cerca_articolo_vario(zitto), 0);
    EXPECT_TRUE(servizi.prompts.texts().isEmpty());
    // With no check requested, the blocked code is an ordinary entry and is found.
    Articolo_vario_cercato libero{.codice = QStringLiteral("BLOC"), .artvar = &artvar};
    EXPECT_EQ(Cerca_articolo_vario(libero), 2);
}

// Record-number codes -------------------------------------------------------

TEST_F(CodiciTabelle, RecordNumberDesignatesAnEntry)
{
    // Payment terms have no code of their own: the record number is the code. The tests cover
    // numbers that point to nothing, then the list, then a filter.
    Tabella condpag;
    apriTabella(condpag, QStringLiteral("CONDPAG"));
    aggiungi(condpag, {{"PAGAMENTO", "RIMESSA DIRETTA"}});
    aggiungi(condpag, {{"PAGAMENTO", "CANCELLATO"}});
    aggiungi(condpag, {{"PAGAMENTO", "RIBA 30"}, {"TIPO1", 2}});
    // A deleted record keeps its place, so RIBA 30 is still number 3 while number 2 designates
    // nothing.
    condpag.Go(2);
    condpag.Delete();
    condpag.Commit();
    // No number, a deleted record, one past the last of the three, and a negative number: all give
    // 0 and clear the old description.
    for (int n : {0, 2, 4, -1}) {
        Numero_cercato nessuno{.numero = n, .tabella = &condpag, .descrizione = QStringLiteral("vecchio")};
        EXPECT_EQ(Cerca_pagamento(nessuno), 0) << n;
        EXPECT_TRUE(nessuno.descrizione.isEmpty());
    }
    Numero_cercato riba{.numero = 3, .tabella = &condpag};
    EXPECT_EQ(Cerca_pagamento(riba), 3);
    EXPECT_EQ(riba.descrizione, QStringLiteral("RIBA 30"));
    // With the list a number that designates nothing opens on the first record.
    for (int n : {0, 2, 9}) {
        Numero_cercato lista{.numero = n, .lista = true, .tabella = &condpag};
        EXPECT_EQ(Cerca_pagamento(lista), 1) << n;
        EXPECT_EQ(inizio, 1u);
    }
    // The number shown in the first column is the record's own, which no index sorts; its order is
    // therefore -1.
    EXPECT_EQ(parametri.colonne.at(0).campo, QStringLiteral("RECORD"));
    EXPECT_EQ(parametri.colonne.at(0).ordine, -1);
    // A filter: the list opens on the first entry that meets it, and is cleared after.
    Numero_cercato filtrato{.lista = true,
                            .tabella = &condpag,
                            .filtro_xbase = QStringLiteral("TIPO1=2"),
                            .filtro_sql = QStringLiteral("TIPO1=2")};
    // Only the third record has TIPO1 equal to 2, so both the opening position and the choice fall
    // on it.
    EXPECT_EQ(Cerca_pagamento(filtrato), 3);
    EXPECT_EQ(inizio, 3u);
    EXPECT_TRUE(condpag.QueryText().isEmpty());
}

// A causal picked from the list is accepted only if its CODICE equals its record number. The first
// and third rows satisfy this; the second, number 7 on record 2, does not, though a direct search
// for 2 still finds it.
TEST_F(CodiciTabelle, StockCausalChosenOnlyWithItsOwnNumber)
{
    Tabella causali;
    apriTabella(causali, QStringLiteral("CAUSAMAG"));
    aggiungi(causali, {{"DESC", "VENDITA"}, {"TIPO", "V"}, {"CODICE", 1}});
    aggiungi(causali, {{"DESC", "ORDINE"}, {"TIPO", "O"}, {"CODICE", 7}});
    // The small "o" checks that the filter compares in upper case; otherwise this row would be
    // left out.
    aggiungi(causali, {{"DESC", "ORDINE 2"}, {"TIPO", "o"}, {"CODICE", 3}});
    const QString fx = QStringLiteral("UPPER(TIPO)=\"O\""), fs = QStringLiteral("UPPER(TIPO)='O'");
    EXPECT_EQ(Cerca_causale(2, descrizione, false, &causali, {}, {}), 2); // found by number
    scelta = 2;
    EXPECT_EQ(Cerca_causale(2, descrizione, true, &causali, {}, {}), 0); // CODICE 7 on record 2
    scelta = 0;
    // Record 1 exists but is a sale, so the filter on orders refuses it when there is no list to
    // fall back on.
    EXPECT_EQ(Cerca_causale(1, descrizione, false, &causali, fx, fs), 0);
    scelta = 3;
    EXPECT_EQ(Cerca_causale(1, descrizione, true, &causali, fx, fs), 3);
    EXPECT_EQ(inizio, 2u); // the list opens on the first order causal
    EXPECT_EQ(descrizione, QStringLiteral("ORDINE 2"));
    EXPECT_TRUE(causali.QueryText().isEmpty());
}

// ATTIVO equal to 1 marks an agent who is no longer active. solo_attivi refuses such an agent
// without a message, while avvisa alone accepts the agent and shows the warning.
TEST_F(CodiciTabelle, AgentsByNameAndInactive)
{
    Tabella agenti;
    apriTabella(agenti, QStringLiteral("AGENTI"));
    aggiungi(agenti, {{"NOMINATIVO", "VERDI LUCA"}});
    aggiungi(agenti, {{"NOMINATIVO", "ZANI ANNA"}, {"ATTIVO", 1}});
    // The search by name ignores case and gives back the name as stored.
    Agente_cercato per_nome{.nome = QStringLiteral("verdi luca"), .tabella = &agenti, .per_nome = true};
    EXPECT_EQ(Cerca_agente(per_nome), 1);
    EXPECT_EQ(per_nome.nome, QStringLiteral("VERDI LUCA"));
    Agente_cercato attivi{
        .numero = 2, .nome = QStringLiteral("vecchio"), .tabella = &agenti, .solo_attivi = true, .avvisa = true};
    EXPECT_EQ(Cerca_agente(attivi), 0); // inactive left out
    EXPECT_TRUE(attivi.nome.isEmpty());
    EXPECT_EQ(agenti.RecNo(), 2u) << "the table stays on the refused agent";
    EXPECT_TRUE(servizi.prompts.texts().isEmpty());
    // The same agent without solo_attivi: found as number 2, with the warning shown once.
    Agente_cercato inattivo{.numero = 2, .tabella = &agenti, .avvisa = true};
    EXPECT_EQ(Cerca_agente(inattivo), 2);
    EXPECT_EQ(servizi.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE !\n\nAgente non attivo.")});
    EXPECT_TRUE(agenti.QueryText().isEmpty());
}

} // namespace

namespace {

// A name held by two provinces is ambiguous, and the lookup returns 0 sooner than pick the first.
// The province, trimmed and in upper case, settles it: " tn" leads to record 2. TRENTO occurs once
// and needs no province.
TEST_F(CodiciTabelle, TownInTwoProvincesNeedsTheProvince)
{
    Tabella comuni;
    apriTabella(comuni, QStringLiteral("COMUNI"));
    aggiungi(comuni, {{"COMUNE", "CASTELNUOVO"}, {"PROV", "AL"}, {"CODCOM", "c111"}});
    aggiungi(comuni, {{"COMUNE", "CASTELNUOVO"}, {"PROV", "TN"}, {"CODCOM", "C222"}});
    aggiungi(comuni, {{"COMUNE", "TRENTO"}, {"PROV", "TN"}, {"CODCOM", "L378"}});
    Comune_cercato senza_provincia{.comune = QStringLiteral("castelnuovo"), .tabella = &comuni};
    EXPECT_EQ(Cerca_comune(senza_provincia), 0);
    Comune_cercato trentino{
        .comune = QStringLiteral("castelnuovo"), .provincia = QStringLiteral(" tn"), .tabella = &comuni};
    EXPECT_EQ(Cerca_comune(trentino), 2);
    EXPECT_EQ(trentino.codice_comune, QStringLiteral("C222"));
    Comune_cercato trento{.comune = QStringLiteral("trento"), .tabella = &comuni};
    EXPECT_EQ(Cerca_comune(trento), 3);
    EXPECT_EQ(trento.comune_trovato, QStringLiteral("TRENTO"));
    EXPECT_EQ(trento.provincia_trovata, QStringLiteral("TN"));
    // A province that has no such town finds nothing, even though the town exists elsewhere, and
    // the old name is cleared.
    Comune_cercato altrove{.comune = QStringLiteral("castelnuovo"),
                           .provincia = QStringLiteral("MI"),
                           .tabella = &comuni,
                           .comune_trovato = QStringLiteral("vecchio")};
    EXPECT_EQ(Cerca_comune(altrove), 0);
    EXPECT_TRUE(altrove.comune_trovato.isEmpty());
}

} // namespace

namespace {

// One text-code member over its table: where the code and the description
// live and how the member is called.
struct Membro_testo
{
    // Names of the table and of its fields, then the caption that the list must show.
    const char *tabella, *campo, *campo_descrizione, *titolo;
    const char *primo, *secondo; // stored codes: the second sorts first
    // Gives all the members one signature, whatever further arguments they take, so that a single
    // loop can drive them.
    std::function<int(const QString &, QString &, QString &, bool, Tabella *)> cerca;
    uint32_t inizio_lista = 2; // record the list opens on for an unknown code
};

// Runs the same checks on ten lookups: exact match, codes that must fail, own table, list and Esc.
// To cover another member, a row in the array below is enough as long as its second code sorts
// before the first.
TEST_F(CodiciTabelle, TextCodeMembersOverTheirTables)
{
    using S = const QString &;
    using O = QString &;
    // A lookup over a request, called as the others are.
    auto per_richiesta = [](int (*lookup)(Codice_cercato &)) {
        // The returned function copies the pointer to the lookup, so it stays valid once
        // per_richiesta has returned and can be kept in the array.
        return [lookup](S c, O d, O k, bool l, Tabella *t) {
            Codice_cercato richiesta{.codice = c, .lista = l, .tabella = t};
            const int r = lookup(richiesta);
            d = richiesta.descrizione;
            k = richiesta.codice_trovato;
            return r;
        };
    };
    // Extra arguments are fixed inside each wrapper: nations are sought by order 1, the code, and
    // product types with their last flag off.
    const Membro_testo membri[] = {
        {"TIPOSTAT", "CODICE", "DESC", "Status/Categoria", "VI", "AB",
         [](S c, O d, O k, bool l, Tabella *t) { return Cerca_status_clifor(c, d, k, l, t); }},
        {"TAB_PRV", "PROV", "CITTA", "Provincie", "TN", "BZ", per_richiesta(Cerca_provincia)},
        {"CLASSI", "CODICE", "DESC", "Classi", "LUSSO", "BASE",
         [](S c, O d, O k, bool l, Tabella *t) { return Cerca_classe(c, d, k, l, t); }},
        {"TIPOPROD", "CODICE", "DESC", "Tipo Prodotti", "RIC", "ACC",
         [](S c, O d, O k, bool l, Tabella *t) { return Cerca_tipo_prodotto(c, d, k, l, t, false); }},
        {"TAB_NAZ", "CODICE", "STATO", "Nazioni", "ITA", "AUT",
         [](S c, O d, O k, bool l, Tabella *t) { return Cerca_nazione(c, d, k, 1, l, t); }},
        {"TAB_TPA", "CODICE", "DESC", "Tipo Pagamento per Cassa", "PB", "CA",
         per_richiesta(Cerca_tipo_pagamento_cassa)},
        {"TAB_TRA", "CODICE", "LINGUA", " Lingua per Traduzioni ", "IT", "EN",
         [](S c, O d, O k, bool l, Tabella *t) { return Cerca_lingua(c, d, k, l, t); }},
        {"TRU_NOMI", "CODICE", "NOME", "Truccatori", "T2", "T1", per_richiesta(Cerca_truccatore)},
        {"IMBALLI", "CODICE", "IMBALLO", "Imballi", "PAL", "CAS", per_richiesta(Cerca_imballo)},
        // No index: the list opens on the first record as stored.
        {"TAB_ISO", "CODICE", "PAESE", "Codici ISO", "IT", "AT",
         [](S c, O d, O k, bool l, Tabella *t) { return Cerca_codice_iso(c, d, k, l, t); }, 1},
    };
    for (const Membro_testo &m : membri) {
        SCOPED_TRACE(m.tabella);
        Tabella t;
        apriTabella(t, QString::fromLatin1(m.tabella));
        // The code that sorts second is stored first, so record 1 is the top of the file and
        // record 2 the top of the index. The trailing blanks of "Primo  " are there to be trimmed.
        aggiungi(t, {{m.campo, m.primo}, {m.campo_descrizione, "Primo  "}});
        aggiungi(t, {{m.campo, m.secondo}, {m.campo_descrizione, "Secondo"}});
        const QString primo = QString::fromLatin1(m.primo);
        // The previous member ended with Esc and two openings of the list; both have to be reset
        // before this one is judged.
        aperture = 0;
        scelta = 0;

        // Trimmed and upper-cased; the description loses its trailing blanks.
        descrizione = codice = QStringLiteral("vecchio");
        EXPECT_EQ(m.cerca(u' ' + primo.toLower() + u' ', descrizione, codice, false, &t), 1);
        EXPECT_EQ(codice, primo);
        EXPECT_EQ(descrizione, QStringLiteral("Primo"));
        // Unknown, longer than the key, or empty: 0 and empty outputs, no list.
        for (const QString &c :
             {primo.left(1) + QStringLiteral("#"), primo + QStringLiteral("XXXXXXXXXX"), QString()}) {
            descrizione = codice = QStringLiteral("vecchio");
            // One code shares only its first letter with a stored one, one begins with a whole
            // stored code, and one is empty. None may match by its beginning.
            EXPECT_EQ(m.cerca(c, descrizione, codice, false, &t), 0) << c.toStdString();
            EXPECT_TRUE(codice.isEmpty());
            EXPECT_TRUE(descrizione.isEmpty());
        }
        EXPECT_EQ(aperture, 0);
        // The member opens its own table when given none.
        EXPECT_EQ(m.cerca(primo, descrizione, codice, false, nullptr), 1);

        // With the list: an unknown code opens it at the start; Esc gives 0.
        EXPECT_EQ(m.cerca(QStringLiteral("#"), descrizione, codice, true, &t), int(m.inizio_lista));
        EXPECT_EQ(inizio, m.inizio_lista);
        EXPECT_EQ(parametri.titolo, QString::fromUtf8(m.titolo));
        EXPECT_EQ(descrizione, m.inizio_lista == 2 ? QStringLiteral("Secondo") : QStringLiteral("Primo"));
        scelta = -1;
        // The code exists, but with the list requested Esc still wins and empties it.
        EXPECT_EQ(m.cerca(primo, descrizione, codice, true, &t), 0);
        EXPECT_TRUE(codice.isEmpty());
    }
    // The province also gives its region.
    Tabella province;
    apriTabella(province, QStringLiteral("TAB_PRV"));
    // Record 1 is the TN that the loop stored in this table; only its region has to be added.
    modifica(province, 1, {{"REGIONE", "Trentino  "}});
    Codice_cercato trento{.codice = QStringLiteral("tn"), .tabella = &province};
    EXPECT_EQ(Cerca_provincia(trento), 1);
    EXPECT_EQ(trento.regione, QStringLiteral("Trentino"));
    // A code that isn't found has to clear the region as well as the usual outputs.
    Codice_cercato mancante{.codice = QStringLiteral("xx"), .tabella = &province, .regione = QStringLiteral("vecchia")};
    EXPECT_EQ(Cerca_provincia(mancante), 0);
    EXPECT_TRUE(mancante.regione.isEmpty());
}

// With order 2 the typed text is a name, though the output is still the code. The second part
// follows the filter on payment types before, during and after a lookup.
TEST_F(CodiciTabelle, SecondOrdersAndCashPaymentFilter)
{
    Tabella nazioni, truccatori, pagamenti;
    apriTabella(nazioni, QStringLiteral("TAB_NAZ"));
    apriTabella(truccatori, QStringLiteral("TRU_NOMI"));
    apriTabella(pagamenti, QStringLiteral("TAB_TPA"));
    aggiungi(nazioni, {{"CODICE", "ITA"}, {"STATO", "ITALIA"}});
    aggiungi(nazioni, {{"CODICE", "AUT"}, {"STATO", "AUSTRIA"}});
    aggiungi(truccatori, {{"CODICE", "T1"}, {"NOME", "ROSSI ANNA"}});
    // The blank in front is dropped and ITALIA is sought among the names; the code returned is
    // ITA. The table stays on order 2 afterwards.
    EXPECT_EQ(Cerca_nazione(QStringLiteral(" italia"), descrizione, codice, 2, false, &nazioni), 1);
    EXPECT_EQ(codice, QStringLiteral("ITA"));
    EXPECT_EQ(nazioni.IndexOrd(), 2);
    // A code is not a name: in order 2 "ita" finds nothing, nor does it pass as the beginning of
    // ITALIA.
    EXPECT_EQ(Cerca_nazione(QStringLiteral("ita"), descrizione, codice, 2, false, &nazioni), 0);
    EXPECT_EQ(cerca(Cerca_truccatore, {.codice = QStringLiteral("rossi anna"), .tabella = &truccatori, .ordine = 2}),
              1);
    EXPECT_EQ(codice, QStringLiteral("T1"));
    // Any order but 2 is the code.
    EXPECT_EQ(cerca(Cerca_truccatore, {.codice = QStringLiteral("t1"), .tabella = &truccatori, .ordine = 7}), 1);
    Tabella imballi;
    apriTabella(imballi, QStringLiteral("IMBALLI"));
    aggiungi(imballi, {{"CODICE", "CAS"}, {"IMBALLO", "CASSETTA"}});
    EXPECT_EQ(cerca(Cerca_imballo, {.codice = QStringLiteral("cassetta "), .tabella = &imballi, .ordine = 2}), 1);
    EXPECT_EQ(codice, QStringLiteral("CAS"));
    EXPECT_EQ(imballi.IndexOrd(), 2);
    // A packaging code keeps its leading blanks.
    aggiungi(imballi, {{"CODICE", " PA"}, {"IMBALLO", " PALLET"}});
    // Picks the row just added, whose code and description both begin with a blank; both must come
    // back with it.
    scelta = 2;
    EXPECT_EQ(cerca(Cerca_imballo, {.lista = true, .tabella = &imballi}), 2);
    EXPECT_EQ(codice, QStringLiteral(" PA"));
    EXPECT_EQ(descrizione, QStringLiteral(" PALLET"));
    scelta = 0;

    aggiungi(pagamenti, {{"CODICE", "CO"}, {"DESC", "CONTANTI"}, {"GESTOK", "IV"}});
    aggiungi(pagamenti, {{"CODICE", "PB"}, {"DESC", "BANCOMAT"}, {"GESTOK", "V"}});
    // Both notations ask whether GESTOK contains an I: "IV" does and "V" does not, so CO passes
    // and PB is refused.
    const QString fx = QStringLiteral("\"I\"$GESTOK"), fs = QStringLiteral("GESTOK LIKE '%I%'");
    EXPECT_EQ(cerca(Cerca_tipo_pagamento_cassa,
                    {.codice = QStringLiteral("pb"), .tabella = &pagamenti, .filtro_xbase = fx, .filtro_sql = fs}),
              0);
    EXPECT_EQ(cerca(Cerca_tipo_pagamento_cassa,
                    {.codice = QStringLiteral("co"), .tabella = &pagamenti, .filtro_xbase = fx, .filtro_sql = fs}),
              1);
    EXPECT_TRUE(pagamenti.QueryText().isEmpty());
    // Clearing the filter must not move the table away from the record that was found.
    EXPECT_EQ(pagamenti.RecNo(), 1u);
    scelta = 2; // a kind outside the filter is refused after the list too
    EXPECT_EQ(
        cerca(Cerca_tipo_pagamento_cassa, {.lista = true, .tabella = &pagamenti, .filtro_xbase = fx, .filtro_sql = fs}),
        0);
    EXPECT_EQ(parametri.filtro_seek, fx);
    EXPECT_EQ(parametri.filtro_sql, fs);
    EXPECT_TRUE(pagamenti.QueryText().isEmpty());
    // Without a filter, one the caller left on the table is cleared first.
    pagamenti.Query(QStringLiteral("CODICE=\"CO\""));
    // PB lies outside the filter left on the table, so it is found only if that filter is removed
    // before the search.
    EXPECT_EQ(cerca(Cerca_tipo_pagamento_cassa, {.codice = QStringLiteral("pb"), .tabella = &pagamenti}), 2);
    EXPECT_EQ(codice, QStringLiteral("PB"));
    EXPECT_TRUE(pagamenti.QueryText().isEmpty());
    EXPECT_EQ(pagamenti.RecNo(), 2u);
}

// Codes that are numbers in a field, not record numbers: 120 is stored on record 1 and 7 on record
// 2, so the order by code is the reverse of the stored one.
TEST_F(CodiciTabelle, StaffAndSubJobNumbers)
{
    Tabella persone, sottocommesse;
    apriTabella(persone, QStringLiteral("PERSONA"));
    apriTabella(sottocommesse, QStringLiteral("SSSSCOM"));
    aggiungi(persone, {{"CODICE", 120}, {"NOME", "BIANCHI MARIO "}});
    aggiungi(persone, {{"CODICE", 7}, {"NOME", "ALBERTI LIA"}});
    aggiungi(sottocommesse, {{"SSSS", 12}, {"DESC", "SCAVI"}});
    int numero = -1;
    EXPECT_EQ(Cerca_personale(120, descrizione, numero, false, &persone), 1);
    EXPECT_EQ(numero, 120);
    EXPECT_EQ(descrizione, QStringLiteral("BIANCHI MARIO"));
    // 12 is the beginning of 120, 0 means no number, and -120 differs only by its sign; each gives
    // 0, and clears both outputs.
    for (int n : {12, 0, -120}) {
        EXPECT_EQ(Cerca_personale(n, descrizione, numero, false, &persone), 0) << n;
        EXPECT_EQ(numero, 0);
        EXPECT_TRUE(descrizione.isEmpty());
    }
    // With the list an inexact number opens it on the first record (code 7).
    EXPECT_EQ(Cerca_personale(100, descrizione, numero, true, &persone), 2);
    EXPECT_EQ(inizio, 2u);
    EXPECT_EQ(numero, 7);
    // A number that exists opens the list on its own record, not at the top.
    EXPECT_EQ(Cerca_personale(120, descrizione, numero, true, &persone), 1);
    EXPECT_EQ(inizio, 1u);
    EXPECT_EQ(parametri.titolo, QStringLiteral("Personale"));

    // No table is passed, so the lookup opens its own and finds the row that was added through
    // sottocommesse.
    EXPECT_EQ(Cerca_sottocommessa(12, descrizione, numero, false, nullptr), 1);
    EXPECT_EQ(descrizione, QStringLiteral("SCAVI"));
    EXPECT_EQ(Cerca_sottocommessa(1, descrizione, numero, false, &sottocommesse), 0);
    EXPECT_EQ(Cerca_sottocommessa(0, descrizione, numero, false, &sottocommesse), 0);
    // Only the two calls for staff with the list opened it; the searches for sub-jobs, the failed
    // ones too, did not.
    EXPECT_EQ(aperture, 2);
}

// A destination belongs to the pair mmcc and ssss, and is found there by address or, when the
// address is empty, by its ID_NUM. Two rows share the pair 1001 and 5; the third has 6, to show
// that the pairs are kept apart.
TEST_F(CodiciTabelle, CustomerDestinations)
{
    Tabella destinazioni;
    apriTabella(destinazioni, QStringLiteral("CLIDESTI"));
    aggiungi(destinazioni, {{"MMCC", 1001}, {"SSSS", 5}, {"INDIR_CONS", "VIA ROMA 1"}, {"ID_NUM", 3}});
    aggiungi(destinazioni, {{"MMCC", 1001}, {"SSSS", 6}, {"INDIR_CONS", "VIA MILANO 2"}, {"ID_NUM", 4}});
    aggiungi(destinazioni, {{"MMCC", 1001}, {"SSSS", 5}, {"INDIR_CONS", "Via Po 9"}, {"ID_NUM", 8}});
    struct Caso
    {
        const char *indirizzo;
        int mmcc, ssss, numero, record;
    } casi[] = {
        {" via po 9", 1001, 5, 0, 3}, {"", 1001, 5, 3, 1}, {"VIA MILANO 2", 1001, 5, 0, 0},
        {"VIA ROMA 1", 0, 5, 0, 0},   {"", 1001, 5, 0, 0}, {"VIA MILANO 2", 1001, 6, 0, 2},
    };
    // Worked cases: " via po 9" is trimmed and compared without regard to case, giving record 3;
    // an empty address with number 3 gives record 1. VIA MILANO 2 is refused under 5 and found
    // under 6, and a customer of 0 or an empty request gives 0.
    for (const Caso &c : casi)
        EXPECT_EQ(Cerca_destinazione({.mmcc = c.mmcc,
                                      .ssss = c.ssss,
                                      .indirizzo = QString::fromLatin1(c.indirizzo),
                                      .numero = c.numero,
                                      .tabella = &destinazioni}),
                  c.record)
            << c.indirizzo << " " << c.ssss << " " << c.numero;
    EXPECT_EQ(Cerca_destinazione({.mmcc = 1001, .ssss = 5, .indirizzo = QStringLiteral("via po 9"), .rileggi = false}),
              3);

    // The list shows the customer's destinations only and opens on the first.
    EXPECT_EQ(Cerca_destinazione({.mmcc = 1001, .ssss = 6, .lista = true, .tabella = &destinazioni}), 2);
    // Record 2 is the only one for 1001 and 6, so the list can't open on the rows of the other
    // pair.
    EXPECT_EQ(inizio, 2u);
    EXPECT_EQ(parametri.filtro_sql, QStringLiteral("MMCC=1001 AND SSSS=6"));
    EXPECT_EQ(parametri.titolo, QStringLiteral("Destinazioni diverse"));
    // The limits set for the list have been removed, and the caller's table shows all its records
    // again.
    EXPECT_FALSE(destinazioni.Scoped());
    scelta = -1;
    EXPECT_EQ(Cerca_destinazione({.mmcc = 1001, .ssss = 5, .lista = true, .tabella = &destinazioni}), 0);
}

// The accounting causals live in the accounting program's area: the caller's
// table is used as it is.
TEST_F(CodiciTabelle, AccountingCausalsOfTheCallersTable)
{
    // This table is created in the folder of the year and passed to every call, so no lookup here
    // has to find it by itself.
    Tabella causali(QStringLiteral("CAUSALI"));
    const QString cartella = QString::fromStdString(area.anno().string());
    Crea_causali_contabili(causali, cartella);
    aggiungi(causali, {{"CA_DESCRIZ", "FATTURA VENDITA "}, {"CA_TIPO", "V"}});
    aggiungi(causali, {{"CA_DESCRIZ", "INCASSO"}, {"CA_TIPO", "I"}});
    const QString fx = QStringLiteral("CA_TIPO=\"I\""), fs = QStringLiteral("CA_TIPO='I'");
    // The causal is designated by its record number. numero_trovato starts at -1 so that the 1
    // found here, and the 0 of the refusal below, are seen to be written.
    Numero_cercato vendita{.numero = 1, .tabella = &causali, .numero_trovato = -1};
    EXPECT_EQ(Cerca_causale_contabile(vendita), 1);
    EXPECT_EQ(vendita.descrizione, QStringLiteral("FATTURA VENDITA"));
    EXPECT_EQ(vendita.numero_trovato, 1);
    Numero_cercato filtrata{
        .numero = 1, .tabella = &causali, .filtro_xbase = fx, .filtro_sql = fs, .numero_trovato = -1};
    // Causal 1 is of type V and the filter asks for I: the number exists, yet the answer is 0.
    EXPECT_EQ(Cerca_causale_contabile(filtrata), 0);
    EXPECT_EQ(filtrata.numero_trovato, 0);
    // Two causals are stored, so 3 is past the end and designates nothing.
    Numero_cercato mancante{.numero = 3, .tabella = &causali};
    EXPECT_EQ(Cerca_causale_contabile(mancante), 0);
    Numero_cercato lista{.lista = true, .tabella = &causali, .filtro_xbase = fx, .filtro_sql = fs};
    EXPECT_EQ(Cerca_causale_contabile(lista), 2);
    EXPECT_EQ(inizio, 2u); // the list opens on the first causal meeting the filter
    EXPECT_EQ(parametri.filtro_sql, fs);
    EXPECT_TRUE(causali.QueryText().isEmpty());
}

// Regions too are designated by record number. Number 3 is past the two rows and gives 0, with
// numero cleared; the calls without a table read the same rows through one that the lookup opens.
TEST_F(CodiciTabelle, RegionsByRecordNumber)
{
    Tabella regioni;
    apriTabella(regioni, QStringLiteral("TAB_REG"));
    aggiungi(regioni, {{"REGIONE", "PIEMONTE"}});
    aggiungi(regioni, {{"REGIONE", "LOMBARDIA "}});
    int numero = -1;
    EXPECT_EQ(Cerca_regione(2, descrizione, numero, false, &regioni), 2);
    EXPECT_EQ(descrizione, QStringLiteral("LOMBARDIA"));
    EXPECT_EQ(numero, 2);
    EXPECT_EQ(Cerca_regione(3, descrizione, numero, false, nullptr), 0);
    EXPECT_EQ(numero, 0);
    EXPECT_EQ(Cerca_regione(1, descrizione, numero, false, nullptr), 1);
    // With the list, a number that designates nothing opens it on the first record, and the
    // scripted user accepts that one.
    EXPECT_EQ(Cerca_regione(9, descrizione, numero, true, &regioni), 1);
    EXPECT_EQ(parametri.titolo, QStringLiteral("Regioni"));
}

} // namespace
