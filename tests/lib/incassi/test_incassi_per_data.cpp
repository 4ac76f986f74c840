// The list by collection date: days to the collection, the commission
// percentages of a document and of a footer, and the selection over the
// years read back (order, signs, names, filters, a missing year).

#include "lib/incassi/incassi_per_data.h"

#include "liste_incassi_fixture.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

TEST(IncassiPerData, CommissionPercentageOfADocument)
{
    struct Caso
    {
        const char *nome;
        double tprov, tmera;
        bool nota;
        double atteso;
    };
    const Caso casi[] = {
        // 12,345 % exactly: half a cent up.
        {"12.345 up", 12.345, 100, false, 12.35},
        {"-12.345 towards zero", -12.345, 100, false, -12.34},
        {"credit note negated", 12.345, 100, true, -12.34},
        {"below half a cent truncated", 10.004, 100, false, 10.0},
        {"a third", 1, 3, false, 33.33},
        {"two thirds", 2, 3, false, 66.67},
        {"whole cents kept", 15, 100, false, 15.0},
        {"no commission", 0, 100, false, 0},
        {"no merchandise", 5, 0, false, 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_DOUBLE_EQ(Provvigione_media_documento(c.tprov, c.tmera, c.nota), c.atteso);
    }
}

// The footer's percentage is the ratio of its sums: documents at 10 % on
// 100,00 and 20 % on 300,00 give 70 / 400 = 17,5 %, not the rows' 15 %.
TEST(IncassiPerData, FooterPercentageIsTheRatioOfTheSums)
{
    const double tprov = 10 + 60, tmera = 100 + 300;
    EXPECT_DOUBLE_EQ(Provvigione_media_somme(tprov, tmera), 17.5);
    EXPECT_DOUBLE_EQ(Provvigione_media_somme(1, 3), 33.33);
    EXPECT_DOUBLE_EQ(Provvigione_media_somme(0, 400), 0);
    EXPECT_DOUBLE_EQ(Provvigione_media_somme(70, 0), 0);
}

TEST(IncassiPerData, DaysToTheCollection)
{
    EXPECT_EQ(Giorni_incasso(QDate(2025, 1, 31), QDate(2025, 3, 2)), 30);
    EXPECT_EQ(Giorni_incasso(QDate(2024, 2, 28), QDate(2024, 3, 1)), 2); // leap year
    EXPECT_EQ(Giorni_incasso(QDate(2025, 3, 10), QDate(2025, 3, 10)), 0);
    EXPECT_EQ(Giorni_incasso(QDate(2025, 3, 10), QDate()), 0);
    EXPECT_EQ(Giorni_incasso(QDate(), QDate(2025, 3, 10)), 0);
}

// ---------------------------------------------------------------------------
// The selection over the years, on a company with 2024 and 2025.

TEST(IncassiPerData, FullyCollectedDocumentsOfBothYearsInTheirOrder)
{
    Incassi_data_prova p;
    std::vector<Riga_incasso_data> righe;
    ASSERT_EQ(Seleziona_incassi_per_data({}, 2025, righe).stato, Esito_incassi_data::Fatto);
    // The empty collection date first, then by date; 11 is only partly
    // collected; number 10 once per year.
    ASSERT_EQ(righe.size(), 4u);
    const Riga_incasso_data &senza = righe[0], &anno24 = righe[1], &pieno = righe[2], &nota = righe[3];
    EXPECT_EQ(senza.numero, 13);
    EXPECT_EQ(senza.giorni, 0);
    EXPECT_EQ(senza.rag_soc, QStringLiteral("*** 9/9"));
    EXPECT_EQ(senza.nominativo, QStringLiteral("VERDI MARIO / 1"));
    EXPECT_EQ(anno24.numero, 10);
    EXPECT_EQ(anno24.anno, 2024);
    EXPECT_EQ(anno24.giorni, 30);
    EXPECT_EQ(anno24.rag_soc, QStringLiteral("ROSSI SPA 1/7"));
    EXPECT_DOUBLE_EQ(anno24.media, 10);
    EXPECT_EQ(pieno.numero, 10);
    EXPECT_EQ(pieno.anno, 2025);
    EXPECT_EQ(pieno.giorni, 30);
    EXPECT_DOUBLE_EQ(pieno.tgen, 1000);
    EXPECT_DOUBLE_EQ(pieno.media, 5);
    // The credit note (INCASSO = -TGEN counts as collected): negative
    // amounts, 10 x 100 / 150 = 6,666.. negated -> -6,66; no agent.
    EXPECT_EQ(nota.numero, 12);
    EXPECT_EQ(nota.giorni, 10);
    EXPECT_DOUBLE_EQ(nota.tgen, -200);
    EXPECT_DOUBLE_EQ(nota.tmera, -150);
    EXPECT_DOUBLE_EQ(nota.tprov, -10);
    EXPECT_DOUBLE_EQ(nota.media, -6.66);
    EXPECT_EQ(nota.nominativo, QStringLiteral("*** / 0"));
}

TEST(IncassiPerData, SelectionsAndGroupOrder)
{
    Incassi_data_prova p;
    struct Caso
    {
        const char *nome;
        Criteri_incassi_data c;
        QStringList atteso;
    };
    const Caso casi[] = {
        {"last date alone takes the empty dates",
         {.al = QDate(2025, 2, 10)},
         {QStringLiteral("13/2025"), QStringLiteral("10/2024"), QStringLiteral("10/2025")}},
        {"both dates",
         {.dal = QDate(2025, 2, 1), .al = QDate(2025, 2, 28)},
         {QStringLiteral("10/2025"), QStringLiteral("12/2025")}},
        {"first date alone", {.dal = QDate(2025, 2, 10)}, {QStringLiteral("12/2025")}},
        {"customer", {.mmcc = 9, .ssss = 9}, {QStringLiteral("13/2025")}},
        {"agent", {.agente = 1}, {QStringLiteral("13/2025"), QStringLiteral("10/2024"), QStringLiteral("10/2025")}},
        // "*** / 0" sorts before "VERDI MARIO / 1".
        {"agent first",
         {.tipo_lista = 1},
         {QStringLiteral("12/2025"), QStringLiteral("13/2025"), QStringLiteral("10/2024"), QStringLiteral("10/2025")}},
        // "*** 9/9" before "ROSSI SPA 1/7".
        {"customer first",
         {.tipo_lista = 2},
         {QStringLiteral("13/2025"), QStringLiteral("10/2024"), QStringLiteral("10/2025"), QStringLiteral("12/2025")}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(p.elenco(c.c), c.atteso);
    }
}

TEST(IncassiPerData, AnEarlierYearWithoutItsOwnInvoicesStopsTheRun)
{
    Incassi_data_prova p;
    p.fatture24.Close();
    std::filesystem::remove(p.area.anni.at(0) / "FATTURE.DBF");
    std::vector<Riga_incasso_data> righe;
    const Esito_incassi_data e = Seleziona_incassi_per_data({}, 2025, righe);
    EXPECT_EQ(e.stato, Esito_incassi_data::Archivio_mancante);
    EXPECT_EQ(e.messaggio,
              QStringLiteral("ATTENZIONE !\n\nFile Fatture inesistente in area 2024\n\nImpossibile continuare."));
    EXPECT_TRUE(righe.empty());
}

TEST(IncassiPerData, AnEarlierYearListedTwiceIsLeftOut)
{
    Incassi_data_prova p;
    Tabella areedit;
    apriTabella(areedit, QStringLiteral("AREEDIT"));
    QString area;
    for (areedit.GoTop(); !areedit.Eof(); areedit.Skip(1))
        if (areedit.GetInteger("ANNO") == 2024)
            area = areedit.GetTrimString("AREA");
    ASSERT_FALSE(area.isEmpty());
    aggiungi(areedit, {{"ANNO", 2024}, {"AREA", area}});
    areedit.Close();
    // Neither of the two rows is taken: the year's documents are not listed,
    // after the warning that names the year.
    EXPECT_EQ(p.elenco({}),
              (QStringList{QStringLiteral("13/2025"), QStringLiteral("10/2025"), QStringLiteral("12/2025")}));
    ASSERT_EQ(p.servizi.prompts.texts().size(), 1);
    EXPECT_EQ(p.servizi.prompts.texts().at(0),
              QStringLiteral("ATTENZIONE !\n\nAREE DI LAVORO DELLA DITTA\n\nAnno : 2024\n\nL'Anno di lavoro è "
                             "definito più volte ed il programma non sa quale area considerare.\n\nVerificare e "
                             "correggere l'anomalia.\n\nL'anno non verrà considerato nello svolgimento "
                             "dell'operazione richiesta."));
}

TEST(IncassiPerData, AnEarlierYearWithoutItsFolderIsLeftOutAfterAWarning)
{
    Incassi_data_prova p;
    Tabella areedit;
    apriTabella(areedit, QStringLiteral("AREEDIT"));
    aggiungi(areedit, {{"ANNO", 2023}, {"AREA", QStringLiteral("ANNO2023")}});
    areedit.Close();
    EXPECT_EQ(p.elenco({}), (QStringList{QStringLiteral("13/2025"), QStringLiteral("10/2024"),
                                         QStringLiteral("10/2025"), QStringLiteral("12/2025")}));
    ASSERT_EQ(p.servizi.prompts.texts().size(), 1);
    const QString avviso = p.servizi.prompts.texts().at(0);
    EXPECT_TRUE(avviso.startsWith(QStringLiteral("ATTENZIONE !\n\nAREE DI LAVORO DELLA DITTA\n\nAnno : 2023\nArea : "
                                                 "ANNO2023\n\nL'Area non esiste nella cartella archivi")))
        << avviso.toStdString();
    // A year that AREEDIT does not list at all is left out without a word
    // (2018 back to 2022 here).
}
