// Collections from the accounting program's open items: the matured share,
// the month texts, and the selection over the years read back row by row
// (two months, two equal collections under two open items, a month that
// cancels out, a credit note, a collection without a date, the status
// filter).

#include "lib/incassi/incassi_scadenze.h"

#include "liste_incassi_fixture.h"

using namespace vorn;
using namespace vorn::test;

TEST(IncassiScadenze, MaturedShareAndMonthTexts)
{
    struct Caso
    {
        const char *nome;
        double tgen, tnet, saldo, atteso;
    };
    const Caso casi[] = {
        {"whole collection: the whole net", 1220, 1000, 1220, 1000},
        // (1000 / 1220 + 0,000005) x 610 = 500,003..
        {"half", 1220, 1000, 610, 500},
        // (200 / 300 + 0,000005) x 100 = 66,6671.. truncated
        {"two thirds truncated", 300, 200, 100, 66.66},
        // (100 / 122 + 0,000005) x -122 = -100,0006.. towards zero
        {"credit note taken back", 122, 100, -122, -100},
        {"no total", 0, 100, 50, 0},
        {"no net", 100, 0, 50, 0},
        {"nothing collected", 100, 100, 0, 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_DOUBLE_EQ(Maturato_incasso(c.tgen, c.tnet, c.saldo), c.atteso);
    }
    EXPECT_EQ(Mese_incasso(2025, 3), QStringLiteral("(03) Marzo 2025"));
    EXPECT_EQ(Mese_incasso(2024, 12), QStringLiteral("(12) Dicembre 2024"));
    EXPECT_EQ(Mese_incasso(0, 0), QStringLiteral("********"));
    EXPECT_EQ(Codici_scelti(QStringLiteral("AB   |NULLO|")),
              (QStringList{QStringLiteral("AB"), QStringLiteral("NULLO")}));
    EXPECT_TRUE(Codici_scelti(QString()).isEmpty());
}

TEST(IncassiScadenze, MonthByMonthOverTheYears)
{
    Scadenze_prova p;
    const QString feb = QStringLiteral("(02) Febbraio 2025"), mar = QStringLiteral("(03) Marzo 2025");
    const QStringList tutte{QStringLiteral("********|20|244.00|200.00"), feb + QStringLiteral("|20|610.00|500.00"),
                            feb + QStringLiteral("|22|-122.00|-100.00"), mar + QStringLiteral("|20|610.00|500.00"),
                            mar + QStringLiteral("|21|305.00|250.00"),   mar + QStringLiteral("|21|305.00|250.00")};
    EXPECT_EQ(p.elenco({.senza_data = true}), tutte);
    EXPECT_EQ(p.elenco({}), tutte.mid(1));
    EXPECT_EQ(p.elenco({.dal = QDate(2025, 3, 1)}), tutte.mid(3));
    EXPECT_EQ(p.elenco({.al = QDate(2025, 2, 28), .senza_data = true}), tutte.mid(0, 3));
    EXPECT_EQ(p.elenco({.al = QDate(2025, 2, 28)}), tutte.mid(1, 2));
    // A first date after the last: nothing.
    EXPECT_TRUE(p.elenco({.dal = QDate(2025, 3, 1), .al = QDate(2025, 2, 1)}).isEmpty());
    // Customers without a status, and with status AB.
    EXPECT_EQ(p.elenco({.stati = QStringLiteral("NULLO|")}), tutte.mid(4));
    EXPECT_EQ(p.elenco({.senza_data = true, .stati = QStringLiteral("AB   |")}),
              (QStringList{tutte[0], tutte[1], tutte[2], tutte[3]}));
    EXPECT_EQ(p.elenco({.mmcc = 2, .ssss = 3}), tutte.mid(4));

    // The credit note's totals are negated, its matured share follows the
    // stored totals.
    std::vector<Riga_incasso_scadenze> righe;
    ASSERT_EQ(Seleziona_incassi_scadenze({}, 2025, righe).stato, Esito_incassi_scadenze::Fatto);
    ASSERT_EQ(righe.size(), 5u);
    EXPECT_DOUBLE_EQ(righe[1].tgen, -122);
    EXPECT_DOUBLE_EQ(righe[1].tnet, -100);
    EXPECT_EQ(righe[3].rag_soc, QStringLiteral("BIANCHI SRL"));
    EXPECT_EQ(righe[3].anno, 2025);
    EXPECT_EQ(righe[3].mese, 3);
}

// Without the open items the run stops with the locked-tables message and
// lists nothing.
TEST(IncassiScadenze, MissingOpenItemsStopTheRun)
{
    Scadenze_prova p;
    const QString cartella = Cerca_cartella_file(QStringLiteral("SCADENZE.DBF"));
    ASSERT_FALSE(cartella.isEmpty());
    p.scadenze.Close();
    ASSERT_TRUE(QFile::remove(cartella + QStringLiteral("/SCADENZE.DBF")));
    std::vector<Riga_incasso_scadenze> righe;
    const Esito_incassi_scadenze e = Seleziona_incassi_scadenze({.senza_data = true}, 2025, righe);
    EXPECT_EQ(e.stato, Esito_incassi_scadenze::Errore);
    EXPECT_EQ(e.messaggio,
              QStringLiteral("ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile proseguire"));
    EXPECT_TRUE(righe.empty());
}

// A year without its own invoices reads those found in a folder above it,
// inside the company's data; the same table is read once.
TEST(IncassiScadenze, YearInvoicesFoundInAFolderAbove)
{
    Scadenze_prova p;
    p.fatture24.Close();
    const QString anno24 = AreaDiLavoro::q(p.area.anni.at(0)), ditta = AreaDiLavoro::q(p.area.ditta);
    ASSERT_TRUE(QFile::rename(anno24 + QStringLiteral("/FATTURE.DBF"), ditta + QStringLiteral("/FATTURE.DBF")));
    EXPECT_EQ(p.elenco({.senza_data = true}).first(), QStringLiteral("********|20|244.00|200.00"));
    // With 2025's table above as well, it serves the working year only.
    p.fatture.Close();
    ASSERT_TRUE(QFile::remove(ditta + QStringLiteral("/FATTURE.DBF")));
    ASSERT_TRUE(QFile::rename(AreaDiLavoro::q(p.area.anno()) + QStringLiteral("/FATTURE.DBF"),
                              ditta + QStringLiteral("/FATTURE.DBF")));
    const QStringList righe = p.elenco({.senza_data = true});
    EXPECT_EQ(righe.size(), 5) << righe.join(u'\n').toStdString();
    EXPECT_FALSE(righe.contains(QStringLiteral("********|20|244.00|200.00")));
}

// The walk back over the years stops at 2024 listed twice, after the
// warning that names it: only the working year's collections are listed.
TEST(IncassiScadenze, AYearListedTwiceEndsTheWalkAfterAWarning)
{
    Scadenze_prova p;
    Tabella areedit;
    apriTabella(areedit, QStringLiteral("AREEDIT"));
    aggiungi(areedit, {{"ANNO", 2024}, {"AREA", QStringLiteral("ALTRA")}});
    areedit.Close();
    const QStringList righe = p.elenco({.senza_data = true});
    EXPECT_EQ(righe.size(), 5) << righe.join(u'\n').toStdString();
    EXPECT_FALSE(righe.contains(QStringLiteral("********|20|244.00|200.00")));
    ASSERT_EQ(p.servizi.prompts.texts().size(), 1);
    EXPECT_TRUE(p.servizi.prompts.texts().at(0).contains(
        QStringLiteral("Anno : 2024\n\nL'Anno di lavoro è definito più volte ed il programma non sa quale area "
                       "considerare.")))
        << p.servizi.prompts.texts().at(0).toStdString();
}
