// Article code resolution over a small article table of the test area: the
// keys, the fallback chain, additional codes and the choice among articles
// sharing a value (through a stand-in for the list form).

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/anagrafiche/trova_articolo.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

class TrovaArticolo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        apriTabella(artagg, QStringLiteral("ARTAGG"));
        struct A
        {
            const char *codice, *desc, *codfo, *bar, *sos, *forn, *ubic, *gruppo;
        };
        const A righe[] = {
            {"A100", "VITE 8X20", "F-77", "8001", "", "ROS", "S1", "VIT"},
            {"B200", "DADO M8", "F-88", "8002", "", "BIA", "", ""},
            {"C300", "RONDELLA", "F-99", "8002", "", "VER", "", ""},
            {"D400", "BULLONE", "F-99", "", "A100", "VER", "", ""},
            {"E500", "MORSETTO", "8002", "", "", "", "", ""},
        };
        for (const A &a : righe)
            rec[QString::fromLatin1(a.codice)] = aggiungi(articoli, {{"CODICE", a.codice},
                                                                     {"DESC", a.desc},
                                                                     {"COD_ART_FO", a.codfo},
                                                                     {"CODICEBAR", a.bar},
                                                                     {"CODICESOS", a.sos},
                                                                     {"ZFORN", a.forn},
                                                                     {"UBICAZIONE", a.ubic},
                                                                     {"GRUPPO", a.gruppo}});
        aggiungi(artagg, {{"CODICE", "A100"}, {"CODAGG", "AGG1"}});
        aggiungi(artagg, {{"CODICE", "B200"}, {"CODAGG", "AGG2"}});
        aggiungi(artagg, {{"CODICE", "C300"}, {"CODAGG", "AGG2"}});

        // Stand-in for the choice list: records the rows it was shown and
        // picks the row of `scelta` (empty: Esc).
        Ganci_lib().liste.codici_aggiuntivi = [this](Parametri_codici_aggiuntivi &p) {
            mostrati.clear();
            ++aperture;
            campo = p.campo;
            int r = 0;
            for (p.cercata->GoTop(); !p.cercata->Eof(); p.cercata->Skip()) {
                const QString c = p.cercata->GetTrimString("CODICE");
                mostrati << c;
                if (c == scelta)
                    r = int(p.cercata->RecNo());
            }
            if (scelta.isEmpty())
                p.abbandonata = true;
            return r;
        };
    }

    // Order 1 by default, empty means none and set order as most callers.
    int trova(const QString &testo, int ordine = 1, bool altre = false, const QString &strip = {},
              const QString &fornitore = {}, bool scegli = true)
    {
        Articolo_cercato cercato{.testo = testo,
                                 .caratteri = strip,
                                 .ordine = ordine,
                                 .articoli = &articoli,
                                 .altre_chiavi = altre,
                                 .artagg = altre ? &artagg : nullptr,
                                 .scegli_aggiuntivi = scegli,
                                 .fornitore = fornitore};
        const int r = Trova_articolo(cercato);
        codice = cercato.codice;
        descrizione = cercato.descrizione;
        return r;
    }

    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella articoli{QStringLiteral("ARTICOLI")}, artagg{QStringLiteral("ARTAGG")};
    QHash<QString, uint32_t> rec;
    QStringList mostrati;
    QString scelta, campo, codice, descrizione;
    int aperture = 0;
};

} // namespace

TEST_F(TrovaArticolo, KeysAndFallbacks)
{
    struct Caso
    {
        const char *testo;
        int ordine;
        bool altre;
        const char *strip, *fornitore, *atteso;
    };
    const Caso casi[] = {
        {" a100 ", 1, false, "", "", "A100"},   {"A-100", 1, false, "-", "", "A100"},
        {"+F-77", 1, false, "", "", "A100"}, // "+": a supplier's article code
        {"+F-77", 1, false, "+", "", ""},    // the sign stripped: an unknown article code
        {"dado m8", 2, false, "", "", "B200"},  {"F-88", 3, false, "", "", "B200"},
        {"8001", 6, false, "", "", "A100"},     {"A100", 7, false, "", "", "D400"},
        {"S1", 4, false, "", "", ""},                                              // location never finds
        {"VIT", 5, false, "", "", ""},                                             // group never finds
        {"8001", 1, false, "", "", ""},         {"8001", 1, true, "", "", "A100"}, // article code -> EAN
        {"F-88", 1, true, "", "", "B200"}, // article code -> EAN -> supplier's code
        {"B200", 6, true, "", "", "B200"}, // EAN -> article code
        {"F-99", 6, true, "", "", "C300"}, // shared, reached by fallback: first in order, no list
        {"8001", 3, true, "", "", "A100"}, // supplier's code -> article code -> EAN
        {"A100", 1, false, "", "BIA", ""}, // supplier does not match
        {"A100", 1, false, "", " ros", "A100"}, {"AGG1", 1, true, "", "", "A100"}, // additional code
        {"AGG1", 1, true, "", "BIA", ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.testo) + " ordine " + std::to_string(c.ordine));
        const int r = trova(QString::fromLatin1(c.testo), c.ordine, c.altre, QString::fromLatin1(c.strip),
                            QString::fromLatin1(c.fornitore));
        const QString atteso = QString::fromLatin1(c.atteso);
        EXPECT_EQ(r, atteso.isEmpty() ? 0 : int(rec.value(atteso)));
        EXPECT_EQ(codice, atteso);
        if (r > 0) {
            EXPECT_EQ(articoli.RecNo(), uint32_t(r));
            EXPECT_EQ(descrizione, articoli.GetTrimString("DESC"));
        }
    }
    EXPECT_EQ(aperture, 0);
}

TEST_F(TrovaArticolo, SharedValuesOpenTheChoiceList)
{
    // EAN shared by B200 and C300, reached from the article code.
    scelta = QStringLiteral("C300");
    EXPECT_EQ(trova(QStringLiteral("8002"), 1, true), int(rec["C300"]));
    EXPECT_EQ(mostrati, QStringList({"B200", "C300"}));
    EXPECT_EQ(campo, QStringLiteral("CODICEBAR"));
    EXPECT_EQ(codice, QStringLiteral("C300"));

    // Esc ends the search: E500's supplier code 8002 is not tried.
    scelta.clear();
    EXPECT_EQ(trova(QStringLiteral("8002"), 1, true), 0);
    EXPECT_TRUE(codice.isEmpty());

    // The same EAN typed as an EAN is a direct hit with the same list.
    scelta = QStringLiteral("B200");
    EXPECT_EQ(trova(QStringLiteral("8002"), 6), int(rec["B200"]));
    EXPECT_EQ(aperture, 3);

    // Additional code of two articles: the list with the choice, nothing without.
    scelta = QStringLiteral("C300");
    EXPECT_EQ(trova(QStringLiteral("agg2"), 1, true), int(rec["C300"]));
    EXPECT_EQ(mostrati, QStringList({"B200", "C300"}));
    EXPECT_EQ(campo, QStringLiteral("CODAGG"));
    EXPECT_EQ(trova(QStringLiteral("AGG2"), 1, true, {}, {}, false), 0);
    EXPECT_EQ(aperture, 4);

    // The scopes are gone afterwards.
    EXPECT_FALSE(artagg.Scoped());
    EXPECT_FALSE(articoli.Scoped());
}

TEST_F(TrovaArticolo, PositionEmptyCodeAndOwnTable)
{
    articoli.SetOrder(2);
    articoli.Go(rec["D400"]);
    Articolo_cercato ripristinato{
        .testo = QStringLiteral("B200"), .articoli = &articoli, .ripristina = true, .altre_chiavi = false};
    EXPECT_EQ(Trova_articolo(ripristinato), int(rec["B200"]));
    EXPECT_EQ(ripristinato.codice, QStringLiteral("B200"));
    EXPECT_EQ(ripristinato.descrizione, QStringLiteral("DADO M8"));
    EXPECT_EQ(articoli.IndexOrd(), 2);
    EXPECT_EQ(articoli.RecNo(), rec["D400"]);

    // Empty with "empty means none": 0 and the table untouched; without it
    // the blank key is sought and finds no article.
    EXPECT_EQ(trova(QStringLiteral("   ")), 0);
    EXPECT_EQ(articoli.RecNo(), rec["D400"]);
    Articolo_cercato vuoto{.articoli = &articoli, .vuoto_nessuno = false, .artagg = &artagg};
    EXPECT_EQ(Trova_articolo(vuoto), 0);

    // No table given: ARTICOLI is opened through the catalogue and closed.
    Articolo_cercato proprio{
        .testo = QStringLiteral("+f-88"), .imposta_ordine = false, .altre_chiavi = false, .scegli_aggiuntivi = false};
    EXPECT_EQ(Trova_articolo(proprio), int(rec["B200"]));
    EXPECT_EQ(proprio.codice, QStringLiteral("B200"));
    EXPECT_EQ(proprio.descrizione, QStringLiteral("DADO M8"));
}

TEST_F(TrovaArticolo, FewIndexesNoFallbackButAdditionalCodes)
{
    Tabella solo{QStringLiteral("ARTICOLI")};
    ASSERT_TRUE(Apri_file_tabella(solo, false, QStringLiteral("ARTICOLI.DBF"), QStringLiteral("ARTCOD.NTX"),
                                  AreaDiLavoro::q(area.anno()), true));
    ASSERT_EQ(solo.IndexCount(), 1);
    Articolo_cercato ean{.testo = QStringLiteral("8001"), .articoli = &solo, .artagg = &artagg};
    EXPECT_EQ(Trova_articolo(ean), 0);
    Articolo_cercato aggiuntivo{.testo = QStringLiteral("AGG1"), .articoli = &solo, .artagg = &artagg};
    EXPECT_EQ(Trova_articolo(aggiuntivo), int(rec["A100"]));
    EXPECT_EQ(aggiuntivo.codice, QStringLiteral("A100"));
}
