#include "lib/documenti/carte_fedelta.h"
#include "lib/documenti/disponibilita.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"

#include "../tabelle_prova.h"
#include "lib/documenti/magazzino_fixture.h"

#include <QDate>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Carte : ::testing::Test
{
    Magazzino m;
    Tabella clicard{QStringLiteral("CLICARD")};
    void SetUp() override { apriTabella(clicard, QStringLiteral("CLICARD")); }
    uint32_t carta(int numero, const char *codice, double caricato)
    {
        return aggiungi(clicard, {{"MMCC", 10},
                                  {"SSSS", 1},
                                  {"NUMERO", numero},
                                  {"CFIDELITY", QString::fromLatin1(codice)},
                                  {"TOTCAR", caricato},
                                  {"TOTRES", caricato}});
    }
};

TEST_F(Carte, UseAndRefund)
{
    const uint32_t c = carta(1, "AB123", 100);
    ASSERT_TRUE(Aggiorna_utilizzo_carta(c, clicard, 30.005));
    EXPECT_DOUBLE_EQ(m.campo(clicard, c, "TOTUTI"), 30.01);
    EXPECT_DOUBLE_EQ(m.campo(clicard, c, "TOTRES"), 69.99);
    ASSERT_TRUE(Aggiorna_utilizzo_carta(c, clicard, -10));
    EXPECT_DOUBLE_EQ(m.campo(clicard, c, "TOTUTI"), 20.01);
    EXPECT_DOUBLE_EQ(m.campo(clicard, c, "TOTRES"), 79.99);
}

TEST_F(Carte, FindAndSelect)
{
    carta(1, "AB123", 100);
    const uint32_t seconda = carta(2, "ZZ9", 50);
    int mmcc = -1, ssss = -1;
    clicard.SetOrder(1);
    clicard.Go(1);
    EXPECT_EQ(Trova_carta_fedelta(QStringLiteral(" zz9 "), mmcc, ssss, &clicard), seconda);
    EXPECT_EQ(mmcc, 10);
    EXPECT_EQ(ssss, 1);
    EXPECT_EQ(clicard.RecNo(), 1u); // left where it was
    EXPECT_EQ(clicard.IndexOrd(), 1);
    EXPECT_EQ(Trova_carta_fedelta(QStringLiteral("NONE"), mmcc, ssss, nullptr), 0u);
    EXPECT_EQ(mmcc, 0);
    EXPECT_EQ(Seleziona_carta_fedelta(10, 1, 2, false, nullptr, true), seconda);
    EXPECT_EQ(Seleziona_carta_fedelta(10, 1, 3, false, &clicard, true), 0u);

    // The list (the program's generic list) offers only the customer's cards.
    int righe = 0;
    Parametri_lista visti;
    auto &gancio = Ganci_lib().liste.lista;
    gancio = [&](Tabella &t, const Parametri_lista &p) {
        visti = p;
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            ++righe;
        t.GoTop();
        t.Skip(1);
        return int(t.RecNo());
    };
    EXPECT_EQ(Seleziona_carta_fedelta(10, 1, 0, true, &clicard, true), seconda);
    EXPECT_EQ(righe, 2);
    EXPECT_EQ(visti.titolo, QStringLiteral("Card"));
    ASSERT_EQ(visti.colonne.size(), 6u);
    EXPECT_EQ(visti.colonne[4].campo, QStringLiteral("TOTRES"));
    EXPECT_EQ(visti.colonne[4].didascalia, QStringLiteral("residuo"));
    EXPECT_EQ(visti.colonne[5].larghezza, 200);
    EXPECT_EQ(Seleziona_carta_fedelta(11, 1, 0, true, &clicard, true), 0u);
    gancio = [](Tabella &, const Parametri_lista &) { return 0; }; // Esc
    EXPECT_EQ(Seleziona_carta_fedelta(10, 1, 0, true, &clicard, true), 0u);
}

struct Disponibilita : ::testing::Test
{
    Magazzino m;
    Tabella tab_mag{QStringLiteral("TAB_MAG")}, campadet{QStringLiteral("CAMPADET")};
    uint32_t art = 0;
    void SetUp() override
    {
        apriTabella(tab_mag, QStringLiteral("TAB_MAG"));
        apriTabella(campadet, QStringLiteral("CAMPADET"));
        aggiungi(tab_mag, {{"CHEKGIACEN", QStringLiteral("S")}});
        art = m.articolo(QStringLiteral("VITE"), {{"GIACENZA", 10}, {"PEZZIXCONF", 10}, {"PESOLORDO", 0.5}});
    }
    bool controlla(const char *segno, double q, bool rigido = false, Tabella *campagne = nullptr)
    {
        double conf = 0, peso = 0;
        return Controllo_disponibilita(art, QString::fromLatin1(segno), QStringLiteral("A"), q,
                                       QStringLiteral("15.03.2025"), true, true, m.articoli, tab_mag, conf, peso,
                                       campagne, rigido, false, true, 0, nullptr);
    }
};

TEST_F(Disponibilita, HardCheckAtTheStock)
{
    EXPECT_TRUE(controlla("-", 10));
    EXPECT_FALSE(controlla("-", 11));
    EXPECT_TRUE(m.servizi.prompts.texts().last().endsWith(QStringLiteral("Giacenza : 10\n\nQtà non disponibile.")));
    EXPECT_FALSE(controlla("+", -11)); // a negative load takes stock too
    EXPECT_TRUE(controlla("+", 50));
}

TEST_F(Disponibilita, CampaignsAndPacks)
{
    aggiungi(campadet, {{"ARTICOLO", QStringLiteral("VITE")},
                        {"DATAINI", QDate(2025, 3, 1)},
                        {"DATAFIN", QDate(2025, 3, 31)},
                        {"QTA", 4}});
    aggiungi(campadet, {{"ARTICOLO", QStringLiteral("VITE")},
                        {"DATAINI", QDate(2025, 2, 1)},
                        {"DATAFIN", QDate(2025, 3, 14)},
                        {"QTA", 100}}); // ended the day before
    double k = 0;
    Quantita_in_campagna(QStringLiteral("vite"), QStringLiteral("15.03.2025"), k, &campadet, true);
    EXPECT_DOUBLE_EQ(k, 4);
    EXPECT_TRUE(controlla("-", 6, false, &campadet));
    EXPECT_FALSE(controlla("-", 7, false, &campadet));

    // Whole packs required: 25 pieces of 10 give 3 packs and the offer 20 - 30.
    modifica(tab_mag, 1, {{"TIPOVORN", QStringLiteral("S")}, {"CHEKGIACEN", QString()}, {"CAR_DESC", 1}});
    double conf = 0, peso = 0;
    EXPECT_TRUE(Controllo_disponibilita(art, QStringLiteral("-"), QStringLiteral("A"), 25, {}, true, true, m.articoli,
                                        tab_mag, conf, peso, nullptr, false, false, true, 0, nullptr));
    EXPECT_DOUBLE_EQ(conf, 3);
    EXPECT_DOUBLE_EQ(peso, 12.5);
    EXPECT_TRUE(m.servizi.prompts.texts().last().endsWith(QStringLiteral("Qtà errata. DIGITARE : 20 - 30")));
    EXPECT_FALSE(Controllo_disponibilita(art, QStringLiteral("-"), QStringLiteral("A"), 25, {}, true, false, m.articoli,
                                         tab_mag, conf, peso, nullptr, true, false, true, 0, nullptr));
}

} // namespace

TEST(TelaioDocumento, SelectableByStockAndVatScheme)
{
    Magazzino m;
    Tabella telai, iva;
    apriTabella(telai, QStringLiteral("MEZZITEL"));
    apriTabella(iva, QStringLiteral("TAB_IVA"));
    aggiungi(iva, {{"CODICE", "22"}, {"ALIQUOTA", 22}});
    aggiungi(iva, {{"CODICE", "MA"}, {"ALIQUOTA", 0}});
    struct Caso
    {
        const char *segno;
        double giacenza, impegnato, contratto, usato;
        const char *aliquota;
        bool margine, ignora_ordine;
        const char *motivo; // "" = selectable
    };
    const Caso casi[] = {
        {"-", 1, 0, 0, 0, "22", false, false, ""},
        {"-", 0, 0, 0, 0, "22", false, false, "- non è in giacenza"},
        {"-", 1, 1, 0, 0, "22", false, false, "- è già impegnato da Ordine"},
        {"-", 1, 1, 0, 0, "22", false, true, ""},
        {"-", 1, 0, 1, 0, "22", false, false, "- è già impegnato da Contratto"},
        {"+", 1, 0, 0, 0, "22", false, false, "- è già in giacenza"},
        {"", 0, 1, 1, 0, "22", false, false, ""},
        {"+", 0, 0, 0, 0, "ma", false, false, "- è soggetto a Regime del Margine su un Documento soggetto ad IVA"},
        {"+", 0, 0, 0, 0, "", true, false, "- non è classificato come USATO"},
        {"+", 0, 0, 0, 1, "22", true, false, "- è soggetto ad aliquota su un Documento a Regime del Margine"},
        {"+", 0, 0, 0, 1, "", true, false, ""}, // the default code MA
    };
    for (const Caso &c : casi) {
        m.servizi.prompts.calls.clear();
        const uint32_t r = aggiungi(telai, {{"GIACENZA", c.giacenza},
                                            {"IMPEGNATO", c.impegnato},
                                            {"IMPECONTR", c.contratto},
                                            {"USATO", c.usato},
                                            {"ALIQUOTA", QString::fromLatin1(c.aliquota)}});
        const bool ok =
            Controllo_telaio_selezionabile(r, QString::fromLatin1(c.segno), QStringLiteral("MA"), QStringLiteral("MA"),
                                           c.margine, true, c.ignora_ordine, telai, iva);
        const QString motivo = QString::fromUtf8(c.motivo);
        EXPECT_EQ(ok, motivo.isEmpty()) << c.motivo;
        EXPECT_EQ(m.servizi.prompts.texts().join(u'|'),
                  motivo.isEmpty() ? QString()
                                   : QStringLiteral("ATTENZIONE !\n\nIl Telaio non può essere selezionato per uno dei "
                                                    "seguenti motivi :\n\n") +
                                         motivo)
            << r;
    }
}
