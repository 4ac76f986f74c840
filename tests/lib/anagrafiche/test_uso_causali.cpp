// The usage scan of a movement causal over every header table of the year.

#include "../area_fixture.h"
#include "lib/anagrafiche/uso_causali.h"
#include "platform/table/table.h"
#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vorn;
using namespace vorn::test;

namespace {

// Appends volte records, each with only campo set and committed on its own; the caller passes the
// field because the header tables do not agree on its name.
void Aggiungi(const std::filesystem::path &file, const char *campo, int causale, int volte = 1)
{
    Table t;
    t.Open(file);
    for (int i = 0; i < volte; ++i) {
        t.AppendBlank();
        t.Replace(campo, R_INTEGER, double(causale));
        t.Commit();
    }
}

} // namespace

TEST(UsoCausali, EveryHeaderTableNamingACausalIsRead)
{
    ui::ScriptedServices servizi;
    AreaDiLavoro area;
    // Each table gets a causal of its own, so a hit can come from one table only and the returned
    // text shows which one was read.
    Aggiungi(area.anno() / "MOVMAG.DBF", "CAUSALE", 3);
    Aggiungi(area.anno() / "FATTURE.DBF", "CODCAUSA", 4);
    Aggiungi(area.anno() / "BOLLE.DBF", "CODCAUSA", 7);
    Aggiungi(area.anno() / "RICEVUTE.DBF", "CODCAUSA", 8);
    Aggiungi(area.anno() / "ORDCLI.DBF", "CODCAUSA", 12);
    Aggiungi(area.anno() / "OFFICINA.DBF", "CODCAUSA", 13);
    Aggiungi(area.anno() / "CONTRATT.DBF", "CAUFAT", 9);
    Aggiungi(area.anno() / "PRODUZIO.DBF", "CAUSASCA", 11);
    // 5 and 0 are written to none of the tables above, so both expect Libera with an empty
    // description.
    const struct
    {
        int causale;
        Esito_uso_causale esito;
        const char *documenti;
    } casi[] = {
        {3, Esito_uso_causale::Usata, "dei Movimenti di Magazzino"},
        {4, Esito_uso_causale::Usata, "delle Fatture"},
        {7, Esito_uso_causale::Usata, "dei Ddt"},
        {8, Esito_uso_causale::Usata, "delle Ricevute Fiscali"},
        {12, Esito_uso_causale::Usata, "degli Ordini Clienti"},
        {13, Esito_uso_causale::Usata, "delle Schede Officina"},
        {9, Esito_uso_causale::Usata, "dei Contratti"},
        {11, Esito_uso_causale::Usata, "delle Schede di Produzione"},
        {5, Esito_uso_causale::Libera, ""},
        {0, Esito_uso_causale::Libera, ""},
    };
    for (const auto &c : casi) {
        const Uso_causale u = Cerca_uso_causale(c.causale);
        EXPECT_EQ(u.esito, c.esito) << c.causale;
        EXPECT_EQ(u.documenti.toStdString(), std::string(c.documenti)) << c.causale;
    }
    EXPECT_TRUE(servizi.prompts.calls.empty());

    // A table missing from the work area names nothing.
    std::filesystem::remove(area.anno() / "BOLLE.DBF");
    EXPECT_EQ(Cerca_uso_causale(7).esito, Esito_uso_causale::Libera);
}

TEST(UsoCausali, TheScanReportsProgressAndCanBeAbandoned)
{
    ui::ScriptedServices servizi;
    AreaDiLavoro area;
    // These 600 movements carry another causal and give the scan enough records to report more
    // than once; with the single invoice the total is 601.
    Aggiungi(area.anno() / "MOVMAG.DBF", "CAUSALE", 1, 600);
    Aggiungi(area.anno() / "FATTURE.DBF", "CODCAUSA", 2);
    uint64_t ultimo = 0, totale = 0;
    int chiamate = 0;
    // Returning false lets the scan go on. As ultimo starts at 0, the first report must already
    // count a record and each later one must be higher.
    const Uso_causale u = Cerca_uso_causale(2, [&](uint64_t letti, uint64_t tutti) {
        ++chiamate;
        EXPECT_GT(letti, ultimo);
        ultimo = letti;
        totale = tutti;
        return false;
    });
    EXPECT_EQ(u.esito, Esito_uso_causale::Usata);
    EXPECT_EQ(totale, 601u);
    EXPECT_GE(chiamate, 2);
    // The causal just found in FATTURE again: a callback answering true stops the scan, so the
    // result is Abbandonata instead of Usata.
    EXPECT_EQ(Cerca_uso_causale(2, [](uint64_t, uint64_t) { return true; }).esito, Esito_uso_causale::Abbandonata);
}
