/*
 * Checks the Cerca_ lookups, which turn a typed code, number or name into the record number of a
 * table entry, or 0 when nothing is accepted. Each test opens its tables with apriTabella and
 * fills them with aggiungi, so the expected results follow the order in which the rows were
 * appended. The shared list is replaced by a lambda that records how it was opened and answers
 * from scelta, which has to be set before the lookup. The fixture's members keep their values
 * between calls of one test: aperture counts the openings so far, inizio and parametri describe
 * the latest one.
 */
#include "area_fixture.h"
#include "tabelle_prova.h"

#include "lib/codici_tabelle.h"
#include "lib/liste.h"
#include "platform/ui/scripted_services.h"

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
    // The hook sits in a registry outside the fixture and the lambda captures this, so the
    // previous hook is kept and put back in TearDown; left installed, it would run on a destroyed
    // fixture.
    void SetUp() override
    {
        salvato = Ganci_delle_liste().lista;
        Ganci_delle_liste().lista = [this](Tabella &t, const Parametri_lista &p) {
            ++aperture;
            parametri = p;
            // Records are numbered from 1, which leaves 0 free to mean a list opened past the end
            // of the table.
            inizio = t.Eof() ? 0 : t.RecNo();
            if (scelta < 0)
                return 0;
            if (scelta > 0)
                t.Go(uint32_t(scelta));
            // With scelta at 0 the table has not moved, so the lookup's result also shows where it
            // had placed the table before opening the list.
            return int(t.RecNo());
        };
    }
    void TearDown() override { Ganci_delle_liste().lista = salvato; }

    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    std::function<int(Tabella &, const Parametri_lista &)> salvato;
    int aperture = 0;
    Parametri_lista parametri;
    uint32_t inizio = 0;
    int scelta = 0;
    QString descrizione, codice;
};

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
    // Blanks and case do not matter ("  ab " finds AB), but the whole code must match: "C" does
    // not reach CA, and the overlong code is not cut down to AB. Order 2 searches the description
    // instead, so "calzature" finds record 2.
    const Caso casi[] = {
        {"  ab ", 1, 1}, {"CA", 1, 2}, {"C", 1, 0}, {"ABXXXXXXXXXXX", 1, 0}, {"", 1, 0}, {"calzature", 2, 2},
    };
    for (const Caso &c : casi) {
        // Both outputs start with stale text, so a failed lookup passes only if it clears them.
        descrizione = codice = QStringLiteral("vecchio");
        EXPECT_EQ(Cerca_gruppo(QString::fromLatin1(c.codice), descrizione, codice, false, &gruppi, c.ordine), c.record)
            << c.codice;
        EXPECT_EQ(codice, c.record == 1 ? QStringLiteral("AB") : c.record == 2 ? QStringLiteral("CA") : QString());
        EXPECT_EQ(descrizione.isEmpty(), c.record == 0);
    }
    // The last case of the loop searched by order 2; this call must leave the caller's table on
    // order 1 and on the record found. The description comes back without the trailing blanks it
    // was stored with.
    EXPECT_EQ(Cerca_gruppo(QStringLiteral("ab"), descrizione, codice, false, &gruppi, 1), 1);
    EXPECT_EQ(descrizione, QStringLiteral("ABBIGLIAMENTO"));
    EXPECT_EQ(gruppi.IndexOrd(), 1);
    EXPECT_EQ(gruppi.RecNo(), 1u);
    // Own table when none is given; an empty code opens nothing.
    EXPECT_EQ(Cerca_gruppo(QStringLiteral("ca"), descrizione, codice, false, nullptr, 1), 2);
    EXPECT_EQ(aperture, 0);
}

// The rows are appended out of code order: by code they run AB (record 2), CA (3), ZZ (1). A list
// opening on record 2 is therefore on the first entry of the index, not on the first row written.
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
    EXPECT_EQ(parametri.colonne[1].ordine, 2);
    EXPECT_EQ(parametri.colonne[1].chiave, QStringLiteral("UPPER(\"°\")"));

    // "zzz" sorts after ZZ, so the seek runs off the end and the list falls back to the first
    // code; an empty code ends up there too.
    EXPECT_EQ(Cerca_gruppo(QStringLiteral("zzz"), descrizione, codice, true, &gruppi, 1), 2);
    EXPECT_EQ(inizio, 2u); // nothing reached: first record (AB)
    EXPECT_EQ(Cerca_gruppo(QString(), descrizione, codice, true, &gruppi, 1), 2);

    scelta = -1; // Esc, also when the code exists
    // Both outputs still hold AB's values from the call before, so this also shows that Esc
    // empties them.
    EXPECT_EQ(Cerca_gruppo(QStringLiteral("AB"), descrizione, codice, true, &gruppi, 1), 0);
    EXPECT_TRUE(codice.isEmpty());
    EXPECT_TRUE(descrizione.isEmpty());
}

TEST_F(CodiciTabelle, VatCodeRulesAndFilter)
{
    Tabella iva;
    apriTabella(iva, QStringLiteral("TAB_IVA"));
    aggiungi(iva, {{"CODICE", "22"}, {"DESCRIZION", "IVA 22"}, {"ALIQUOTA", 22.0}});
    aggiungi(iva, {{"CODICE", "NEG"}, {"DESCRIZION", "NEGATIVA"}, {"ALIQUOTA", -1.0}});
    aggiungi(iva, {{"CODICE", "E15"}, {"DESCRIZION", "ESENTE"}, {"ALIQUOTA", 0.0}, {"NATNEW", "N1"}});
    // The same condition is passed twice because the list receives it in two separate parameters,
    // filtro_seek and filtro_sql, checked below.
    const QString fx = QStringLiteral("ALIQUOTA=0"), fs = QStringLiteral("ALIQUOTA=0");

    // NEG exists as record 2, yet its rate of -1 makes the lookup answer as if it did not.
    EXPECT_EQ(Cerca_codice_iva(QStringLiteral("neg"), {}, {}, descrizione, codice, false, &iva, false, true), 0);
    EXPECT_EQ(descrizione, QStringLiteral("*** inesistente ***"));
    // Code 22 is in the table but its rate fails ALIQUOTA=0; E15, with rate 0, passes and is
    // record 3.
    EXPECT_EQ(Cerca_codice_iva(QStringLiteral("22"), fx, fs, descrizione, codice, false, &iva, false, false), 0);
    EXPECT_EQ(Cerca_codice_iva(QStringLiteral("e15"), fx, fs, descrizione, codice, false, &iva, false, false), 3);

    // With the list and the check first an accepted code opens no list.
    EXPECT_EQ(Cerca_codice_iva(QStringLiteral("e15"), fx, fs, descrizione, codice, true, &iva, true, false), 3);
    EXPECT_EQ(aperture, 0);
    // Otherwise the list opens filtered on its first record; a negative rate is refused.
    EXPECT_EQ(Cerca_codice_iva(QStringLiteral("22"), fx, fs, descrizione, codice, true, &iva, true, false), 3);
    EXPECT_EQ(inizio, 3u);
    EXPECT_EQ(parametri.filtro_seek, fx);
    EXPECT_EQ(parametri.filtro_sql, fs);
    // The user picks NEG in the list: the negative rate is refused there as well, so a choice made
    // by hand does not get round the rule.
    scelta = 2;
    EXPECT_EQ(Cerca_codice_iva(QString(), {}, {}, descrizione, codice, true, &iva, false, false), 0);
    EXPECT_TRUE(iva.QueryText().isEmpty()); // the engine filter is cleared
}

TEST_F(CodiciTabelle, NumericCodeAndKindFilter)
{
    Tabella commesse, stati;
    apriTabella(commesse, QStringLiteral("DESCCOM"));
    apriTabella(stati, QStringLiteral("TIPOSTMA"));
    aggiungi(commesse, {{"COMMESSA", 1200}, {"DESCRIZION", "CANTIERE"}});
    // Starting from -1 shows that the lookup writes numero both when it finds the job (1200) and
    // when it does not (0).
    int numero = -1;
    EXPECT_EQ(Cerca_commessa(1200, descrizione, numero, false, &commesse), 1);
    EXPECT_EQ(numero, 1200);
    // 120 is the beginning of 1200 and must not match it.
    EXPECT_EQ(Cerca_commessa(120, descrizione, numero, false, &commesse), 0);
    EXPECT_EQ(numero, 0);
    EXPECT_EQ(Cerca_commessa(0, descrizione, numero, false, nullptr), 0);

    aggiungi(stati, {{"CODICE", "NU"}, {"DESC", "NUOVO"}, {"TIPO", "A"}});
    aggiungi(stati, {{"CODICE", "US"}, {"DESC", "USATO"}, {"TIPO", "M"}});
    aggiungi(stati, {{"CODICE", "TU"}, {"DESC", "TUTTI"}});
    // US has kind M and is refused under filter "A". TU has no kind and passes the same filter,
    // while an empty filter lets US through as record 2.
    EXPECT_EQ(Cerca_status_articolo(QStringLiteral("us"), descrizione, codice, false, &stati, true, "A"), 0);
    EXPECT_EQ(descrizione, QStringLiteral("*** inesistente ***"));
    EXPECT_EQ(Cerca_status_articolo(QStringLiteral("tu"), descrizione, codice, false, &stati, false, "A"), 3);
    EXPECT_EQ(stati.RecNo(), 3u);
    EXPECT_EQ(Cerca_status_articolo(QStringLiteral("us"), descrizione, codice, false, &stati, false, ""), 2);
    EXPECT_TRUE(stati.QueryText().isEmpty());
}

TEST_F(CodiciTabelle, DiscountClassActiveOnly)
{
    Tabella classi;
    apriTabella(classi, QStringLiteral("TAB_CLS"));
    // A lower-case "s" counts as active; B1, with the field left blank, is found only when the
    // lookup is not limited to active classes.
    aggiungi(classi, {{"CODICE", "A1"}, {"ATTIVA", "s"}});
    aggiungi(classi, {{"CODICE", "B1"}});
    EXPECT_EQ(Cerca_classe_sconto(QStringLiteral("a1"), descrizione, codice, false, true, &classi), 1);
    EXPECT_EQ(Cerca_classe_sconto(QStringLiteral("b1"), descrizione, codice, false, true, &classi), 0);
    EXPECT_EQ(Cerca_classe_sconto(QStringLiteral("b1"), descrizione, codice, false, false, &classi), 2);
}

// Record-number codes -------------------------------------------------------

TEST_F(CodiciTabelle, RecordNumberDesignatesAnEntry)
{
    Tabella condpag;
    apriTabella(condpag, QStringLiteral("CONDPAG"));
    aggiungi(condpag, {{"PAGAMENTO", "RIMESSA DIRETTA"}});
    aggiungi(condpag, {{"PAGAMENTO", "CANCELLATO"}});
    aggiungi(condpag, {{"PAGAMENTO", "RIBA 30"}, {"TIPO1", 2}});
    // Deleting only marks the record, so RIBA 30 keeps number 3. The numbers refused below are
    // zero, the deleted record, one past the last and a negative one.
    condpag.Go(2);
    condpag.Delete();
    condpag.Commit();
    for (int n : {0, 2, 4, -1}) {
        descrizione = QStringLiteral("vecchio");
        EXPECT_EQ(Cerca_pagamento(n, descrizione, false, &condpag, {}, {}, true), 0) << n;
        EXPECT_TRUE(descrizione.isEmpty());
    }
    EXPECT_EQ(Cerca_pagamento(3, descrizione, false, &condpag, {}, {}, true), 3);
    EXPECT_EQ(descrizione, QStringLiteral("RIBA 30"));
    // With the list a number that designates nothing opens on the first record.
    for (int n : {0, 2, 9}) {
        EXPECT_EQ(Cerca_pagamento(n, descrizione, true, &condpag, {}, {}, true), 1) << n;
        EXPECT_EQ(inizio, 1u);
    }
    EXPECT_EQ(parametri.colonne.at(0).campo, QStringLiteral("RECORD"));
    EXPECT_EQ(parametri.colonne.at(0).ordine, -1);
    // A filter: the list opens on the first entry that meets it, and is cleared after.
    EXPECT_EQ(
        Cerca_pagamento(0, descrizione, true, &condpag, QStringLiteral("TIPO1=2"), QStringLiteral("TIPO1=2"), true), 3);
    EXPECT_EQ(inizio, 3u);
    EXPECT_TRUE(condpag.QueryText().isEmpty());
}

// Here the record number and the CODICE field can differ: records 1 and 3 carry their own number,
// record 2 carries 7. Typing 2 without the list finds the record, but choosing it in the list
// gives 0.
TEST_F(CodiciTabelle, StockCausalChosenOnlyWithItsOwnNumber)
{
    Tabella causali;
    apriTabella(causali, QStringLiteral("CAUSAMAG"));
    aggiungi(causali, {{"DESC", "VENDITA"}, {"TIPO", "V"}, {"CODICE", 1}});
    aggiungi(causali, {{"DESC", "ORDINE"}, {"TIPO", "O"}, {"CODICE", 7}});
    aggiungi(causali, {{"DESC", "ORDINE 2"}, {"TIPO", "o"}, {"CODICE", 3}});
    // The two forms of the filter differ only in their quotes. UPPER lets the lower-case "o" of
    // record 3 through, while record 1, of type V, is refused even when its number is typed.
    const QString fx = QStringLiteral("UPPER(TIPO)=\"O\""), fs = QStringLiteral("UPPER(TIPO)='O'");
    EXPECT_EQ(Cerca_causale(2, descrizione, false, &causali, {}, {}), 2); // found by number
    scelta = 2;
    EXPECT_EQ(Cerca_causale(2, descrizione, true, &causali, {}, {}), 0); // CODICE 7 on record 2
    scelta = 0;
    EXPECT_EQ(Cerca_causale(1, descrizione, false, &causali, fx, fs), 0);
    scelta = 3;
    EXPECT_EQ(Cerca_causale(1, descrizione, true, &causali, fx, fs), 3);
    EXPECT_EQ(inizio, 2u); // the list opens on the first order causal
    EXPECT_EQ(descrizione, QStringLiteral("ORDINE 2"));
    EXPECT_TRUE(causali.QueryText().isEmpty());
}

TEST_F(CodiciTabelle, AgentsByNameAndInactive)
{
    Tabella agenti;
    apriTabella(agenti, QStringLiteral("AGENTI"));
    aggiungi(agenti, {{"NOMINATIVO", "VERDI LUCA"}});
    // ATTIVO works the other way round from its name: 1 marks an agent as inactive, and the blank
    // field of the first row leaves him active.
    aggiungi(agenti, {{"NOMINATIVO", "NERI ANNA"}, {"ATTIVO", 1}});
    QString nome = QStringLiteral("verdi luca");
    EXPECT_EQ(Cerca_agente(0, nome, false, &agenti, true, true, false, false), 1);
    EXPECT_EQ(nome, QStringLiteral("VERDI LUCA"));
    nome = QStringLiteral("vecchio");
    EXPECT_EQ(Cerca_agente(2, nome, false, &agenti, false, true, true, true), 0); // inactive left out
    EXPECT_TRUE(nome.isEmpty());
    EXPECT_TRUE(servizi.prompts.texts().isEmpty());
    // The third flag after the table decides: true drops the inactive agent without a message,
    // false accepts him and shows the warning.
    EXPECT_EQ(Cerca_agente(2, nome, false, &agenti, false, true, false, true), 2);
    EXPECT_EQ(servizi.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE !\n\nAgente non attivo.")});
    EXPECT_TRUE(agenti.QueryText().isEmpty());
}

} // namespace

namespace {

// A town name found in two provinces is ambiguous and gives 0 until the province is typed, whose
// blanks and case do not matter (" tn" finds record 2). A name found once needs no province and
// fills it in; a province that does not match gives 0 and clears the town.
TEST_F(CodiciTabelle, TownInTwoProvincesNeedsTheProvince)
{
    Tabella comuni;
    apriTabella(comuni, QStringLiteral("COMUNI"));
    aggiungi(comuni, {{"COMUNE", "CASTELNUOVO"}, {"PROV", "AL"}, {"CODCOM", "c111"}});
    aggiungi(comuni, {{"COMUNE", "CASTELNUOVO"}, {"PROV", "TN"}, {"CODCOM", "C222"}});
    aggiungi(comuni, {{"COMUNE", "TRENTO"}, {"PROV", "TN"}, {"CODCOM", "L378"}});
    QString comune, provincia, codcom;
    EXPECT_EQ(Cerca_comune(QStringLiteral("castelnuovo"), {}, comune, provincia, codcom, false, &comuni), 0);
    EXPECT_EQ(
        Cerca_comune(QStringLiteral("castelnuovo"), QStringLiteral(" tn"), comune, provincia, codcom, false, &comuni),
        2);
    EXPECT_EQ(codcom, QStringLiteral("C222"));
    EXPECT_EQ(Cerca_comune(QStringLiteral("trento"), {}, comune, provincia, codcom, false, &comuni), 3);
    EXPECT_EQ(comune, QStringLiteral("TRENTO"));
    EXPECT_EQ(provincia, QStringLiteral("TN"));
    EXPECT_EQ(
        Cerca_comune(QStringLiteral("castelnuovo"), QStringLiteral("MI"), comune, provincia, codcom, false, &comuni),
        0);
    EXPECT_TRUE(comune.isEmpty());
}

} // namespace
