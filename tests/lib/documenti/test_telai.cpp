// Vehicle frames: the VAT rule of the margin scheme, the check of a frame
// for a document line and the lookup by frame number.

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/documenti/base/telai.h"
#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

// Exercises the frame rules at three levels: the bare VAT decision as a table of cases, the full
// check of a stored frame, and the search by number. The last two share a fixture that holds a
// frame table, a VAT table and one set of rules. Those tests add frames, call VerificaTelaio or
// Trova_telaio, and compare both the result and the recorded prompts. Prompts pile up for the life
// of a test, so assertions on them count from a known point.
TEST(IvaMargine, VatRuleOfTheMarginScheme)
{
    // Sale margin code MV, purchase margin code MA.
    struct Caso
    {
        // Code and rate are separate arguments with no lookup between them, so each row must keep
        // them consistent by hand: an empty code goes with -1, the zero-rated codes with 0.
        const char *codice;
        double aliquota;
        bool usato, margine, acquisto, ammesso, atteso;
    };
    // Several rows differ in a single input, so a failure points at one condition. ES at 0 passes
    // for a used vehicle on a margin sale and fails once usato is false; MA on an ordinary
    // purchase passes with ammesso and fails without it.
    const Caso casi[] = {
        // margin document
        {"ES", 0, true, true, false, false, true},
        {"MV", 0, true, true, false, false, true},
        {"MA", 0, true, true, false, false, false}, // the other side's margin code
        {"22", 22, true, true, false, false, false},
        {"ES", 0, false, true, false, false, false}, // not used
        {"", -1, true, true, false, false, false},
        {"MV", 0, true, true, true, false, true}, // purchase side: MV read as MA
        // ordinary document
        {"22", 22, false, false, false, false, true},
        {"", -1, false, false, false, false, true},
        {"MV", 0, true, false, false, false, false},
        {"mv ", 0, true, false, false, true, true}, // allowed: this side's code
        {"MA", 0, true, false, false, true, false},
        {"MV", 0, true, false, true, true, true}, // purchase side: both accepted
        {"MA", 0, true, false, true, true, true},
        {"MA", 0, true, false, true, false, false},
    };
    for (const Caso &c : casi) {
        // The trace leaves out the rate and usato, so the two ES rows print the same text; the
        // expected value in the failure tells them apart.
        SCOPED_TRACE(std::string(c.codice) + (c.margine ? " margine" : " ordinario") +
                     (c.acquisto ? " acquisto" : " vendita") + (c.ammesso ? " ammesso" : ""));
        // The purchase code is given as " ma" on purpose: the MA rows on the purchase side still
        // have to match it, just as "mv " has to match MV, so the comparison must ignore case and
        // outer blanks.
        const Regole_telaio regole{.documento_margine = c.margine,
                                   .lato_acquisto = c.acquisto,
                                   .margine_ammesso = c.ammesso,
                                   .iva_margine_vendita = QStringLiteral("MV"),
                                   .iva_margine_acquisto = QStringLiteral(" ma")};
        EXPECT_EQ(Verifica_iva_margine(QString::fromLatin1(c.codice), c.aliquota, c.usato, regole), c.atteso);
    }
    // Margin codes not set: an empty code is a margin code too.
    EXPECT_FALSE(Verifica_iva_margine({}, -1, false, {.iva_margine_acquisto = QStringLiteral("MA")}));
}

namespace {

class Telai : public ::testing::Test
{
protected:
    void SetUp() override
    {
        apriTabella(mezzitel, QStringLiteral("MEZZITEL"));
        apriTabella(tab_iva, QStringLiteral("TAB_IVA"));
        const std::pair<const char *, double> codici[] = {{"22", 22.0}, {"ES", 0.0}, {"MV", 0.0}, {"MA", 0.0}};
        for (const auto &[c, a] : codici)
            aggiungi(tab_iva, {{"CODICE", c}, {"ALIQUOTA", a}});
        // The rules keep a pointer to the fixture's own table, which must stay open for as long as
        // they are used.
        regole.tab_iva = &tab_iva;
        regole.iva_margine_vendita = QStringLiteral("MV");
        regole.iva_margine_acquisto = QStringLiteral("MA");
    }

    // Returns the record number of the new frame, which the tests later pass to the check or
    // expect from the search. The defaults describe a new vehicle that neither an order nor a
    // contract holds.
    uint32_t telaio(const char *modello, const char *numero, double giacenza, const char *iva, int usato = 0,
                    double impegnato = 0, double contratto = 0)
    {
        return aggiungi(mezzitel, {{"CODICE", modello},
                                   {"TELAIO", numero},
                                   {"DESC", QStringLiteral("Moto %1").arg(numero)},
                                   {"GIACENZA", giacenza},
                                   {"ALIQUOTA", iva},
                                   {"USATO", usato},
                                   {"IMPEGNATO", impegnato},
                                   {"IMPECONTR", contratto}});
    }

    // Declared ahead of the tables, so it is built before them and destroyed after them.
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella mezzitel{QStringLiteral("MEZZITEL")}, tab_iva{QStringLiteral("TAB_IVA")};
    Regole_telaio regole;
};

// Common start of the VAT refusals; the specific reason follows as the last line of the prompt.
const QString kChiusura = QStringLiteral("ATTENZIONE !\n\nIl Telaio non può essere selezionato per uno dei seguenti "
                                         "motivi :\n\n- codice IVA non specificato o inesistente\n");

} // namespace

TEST_F(Telai, FrameCheckMessages)
{
    // Each frame is set up for one outcome: T2 and T3 are in stock but committed, T4 has no stock,
    // and T5 to T7 are used vehicles that differ only in VAT code.
    const uint32_t libero = telaio("M1", "T1", 1, "22");
    const uint32_t ordinato = telaio("M1", "T2", 1, "22", 0, 1);
    const uint32_t contratto = telaio("M1", "T3", 1, "22", 0, 0, 1);
    const uint32_t venduto = telaio("M1", "T4", 0, "22");
    const uint32_t usato0 = telaio("M1", "T5", 1, "ES", 1);
    const uint32_t usato22 = telaio("M1", "T6", 1, "22", 1);
    const uint32_t margine = telaio("M1", "T7", 1, "MV", 1);

    struct Caso
    {
        uint32_t record;
        const char *segno;
        bool margine;
        bool atteso;
        QString messaggio;
    };
    // The sign decides which stock is acceptable: "-" needs the frame in stock, "+" needs it
    // absent, and "X" refuses a missing frame just as "-" does. The unused T1 at 22 on a margin
    // document breaks two conditions, and the prompt expected is the one about USATO, not the VAT
    // one.
    const Caso casi[] = {
        {libero, "-", false, true, {}},
        {ordinato, "-", false, false,
         QStringLiteral("ATTENZIONE !\n\nIl Telaio selezionato è stato impegnato da un Ordine Cliente.")},
        {contratto, "-", false, false,
         QStringLiteral("ATTENZIONE !\n\nIl Telaio selezionato è stato impegnato da un Contratto.")},
        {venduto, "-", false, false, QStringLiteral("ATTENZIONE !\n\nIl Telaio selezionato non è più in Giacenza.")},
        {venduto, "X", false, false, QStringLiteral("ATTENZIONE !\n\nIl Telaio selezionato non è più in Giacenza.")},
        {venduto, "+", false, true, {}},
        {libero, "+", false, false, QStringLiteral("ATTENZIONE !\n\nIl Telaio selezionato è già in Giacenza.")},
        {usato0, "-", true, true, {}},
        {usato22, "-", true, false,
         kChiusura + QStringLiteral("- codice IVA soggetto ad aliquota su un Documento a Regime del Margine")},
        {libero, "-", true, false,
         QStringLiteral("ATTENZIONE !\n\nIl Telaio selezionato non è classificato come USATO.")},
        {margine, "-", false, false,
         kChiusura + QStringLiteral("- codice IVA relativo al Regime del Margine su un Documento soggetto ad IVA.")},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::to_string(c.record) + c.segno + (c.margine ? " margine" : ""));
        regole.segno = QString::fromLatin1(c.segno);
        regole.documento_margine = c.margine;
        // Remembers how many prompts earlier cases left, so that mid() below yields only those of
        // this case.
        const qsizetype prima = servizi.prompts.texts().size();
        EXPECT_EQ(VerificaTelaio(mezzitel, int(c.record), regole), c.atteso);
        // The table has to stand on the checked record afterwards, for refused frames as well as
        // accepted ones.
        EXPECT_EQ(mezzitel.RecNo(), c.record);
        const QStringList testi = servizi.prompts.texts().mid(prima);
        EXPECT_EQ(testi, c.messaggio.isEmpty() ? QStringList() : QStringList{c.messaggio});
    }

    // No VAT table or no record: accepted without checks.
    Regole_telaio senza;
    senza.segno = QStringLiteral("-");
    // T4 was refused with this same sign in the loop for lack of stock; without a VAT table even
    // that check is skipped.
    EXPECT_TRUE(VerificaTelaio(mezzitel, int(venduto), senza));
    EXPECT_TRUE(VerificaTelaio(mezzitel, 0, regole));
}

TEST_F(Telai, LookupByFrameNumber)
{
    telaio("M1", "ZX100", 1, "22");
    const uint32_t m2 = telaio("M2", "ZX200", 1, "22");
    // One request throughout: each search clears what the one before found.
    Telaio_cercato cercato;
    // Only the three inputs are overwritten, so results of an earlier search would survive if
    // Trova_telaio did not reset them.
    auto trova = [&](const QString &numero, const QString &modello, Tabella *tabella) {
        cercato.telaio = numero;
        cercato.modello = modello;
        cercato.mezzitel = tabella;
        return Trova_telaio(cercato);
    };

    // The number exists, but under M2 while M1 is asked for: the result is 0, the flag is set, and
    // the other model appears only in the prompt, not in codice_mezzo. The prompt shows the number
    // trimmed and in upper case.
    EXPECT_EQ(trova(QStringLiteral(" zx200 "), QStringLiteral("M1"), &mezzitel), 0);
    EXPECT_TRUE(cercato.gia_caricato);
    EXPECT_TRUE(cercato.codice_mezzo.isEmpty());
    // Must be an ASSERT, because back() on an empty list is undefined.
    ASSERT_EQ(servizi.prompts.texts().size(), 1);
    EXPECT_EQ(servizi.prompts.texts().back(),
              QStringLiteral("ATTENZIONE !\n\nTelaio : ZX200\nCodice Mezzo selezionato : M1\n\nIl Telaio è stato già "
                             "caricato al\n\nCodice Mezzo : M2"));

    // An empty model accepts the frame under whichever model holds it and reports that model.
    EXPECT_EQ(trova(QStringLiteral("zx200"), {}, &mezzitel), int(m2));
    EXPECT_FALSE(cercato.gia_caricato);
    EXPECT_EQ(cercato.codice_mezzo, QStringLiteral("M2"));
    EXPECT_EQ(cercato.telaio_trovato, QStringLiteral("ZX200"));
    EXPECT_EQ(cercato.descrizione, QStringLiteral("Moto ZX200"));

    // With no table passed the record is still found, and the model too is matched regardless of
    // case.
    EXPECT_EQ(trova(QStringLiteral("ZX200"), QStringLiteral("m2"), nullptr), int(m2));
    // An unknown number is a plain miss: no flag, no prompt, and the description left by the
    // previous search is gone.
    EXPECT_EQ(trova(QStringLiteral("NESSUNO"), QStringLiteral("M2"), &mezzitel), 0);
    EXPECT_FALSE(cercato.gia_caricato);
    EXPECT_TRUE(cercato.descrizione.isEmpty());
    EXPECT_EQ(trova(QStringLiteral("  "), {}, &mezzitel), 0);
    // Still the single prompt of the first search; the blank number added none either.
    EXPECT_EQ(servizi.prompts.texts().size(), 1);
}
