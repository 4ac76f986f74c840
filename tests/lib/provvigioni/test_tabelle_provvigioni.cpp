// The band table kept whole (rows 1..30 completed, never emptied) and the
// paid mark of the statement's invoices (every year's, a changed invoice
// named and left alone).

#include "lib/provvigioni/pagamento_documenti.h"
#include "lib/provvigioni/scaglioni.h"

#include "lib/archivi/sessione.h"
#include "tests/lib/provvigioni/provvigioni_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <set>

using namespace vorn;
using namespace vorn::test;

TEST(TabelleProvvigioni, BandRowsCompletedNeverEmptied)
{
    Provvigioni_prova p;
    QTemporaryDir agenti;
    Tabella s;
    ASSERT_TRUE(Apri_scaglioni(s, agenti.path()));
    EXPECT_EQ(s.RecCount(), 30u);
    // A user's band on row 3, a row lost: the next opening adds the number
    // missing and keeps the band.
    s.Go(Record_scaglioni(s, 3));
    s.ReplaceString("NOME", QStringLiteral("LISTINO TRE"));
    s.ReplaceDouble("FAT_FIN_1", 10000);
    s.ReplaceDouble("SUPPRO_1", 1.5);
    s.Commit();
    s.Go(Record_scaglioni(s, 30));
    s.Delete();
    s.Commit();
    s.Close();
    Tabella t;
    ASSERT_TRUE(Apri_scaglioni(t, agenti.path()));
    std::set<int> numeri;
    for (t.GoTop(); !t.Eof(); t.Skip(1))
        if (!t.IsDeleted())
            numeri.insert(t.GetInteger("NUMERO"));
    EXPECT_EQ(numeri.size(), 30u);
    EXPECT_EQ(*numeri.rbegin(), 30);
    t.Go(Record_scaglioni(t, 3));
    const Riga_scaglioni r = Leggi_riga_scaglioni(t);
    EXPECT_EQ(r.nome, QStringLiteral("LISTINO TRE"));
    EXPECT_DOUBLE_EQ(r.fine[0], 10000);
    EXPECT_DOUBLE_EQ(r.percentuale[0], 1.5);
}

// Invoice 10 of 2025 and 90 of 2024 stamped paid on 02.04.2025; the record
// of invoice 11 now holds another document: named, not written.
TEST(TabelleProvvigioni, PaidMarkOnEveryYearsInvoices)
{
    Provvigioni_prova p;
    const uint32_t f10 = p.documento(1, 10, QDate(2025, 3, 5), "F", 1220, 1000, 50);
    const uint32_t f11 = p.documento(1, 11, QDate(2025, 3, 10), "F", 244, 200, 10);
    const uint32_t f90 = p.documento(1, 90, QDate(2024, 11, 5), "F", 610, 500, 20, 1, true);
    p.fatture.Go(f11);
    p.fatture.ReplaceDouble("NUMERO", 99);
    p.fatture.Commit();
    const Esito_segnatura e = Segna_pagamento_documenti(
        {{1, f10, 10, QDate(2025, 3, 5)}, {1, f11, 11, QDate(2025, 3, 10)}, {2, f90, 90, QDate(2024, 11, 5)}}, 2025,
        QDate(2025, 4, 2));
    EXPECT_EQ(e.scritti, 2);
    ASSERT_EQ(e.non_aggiornati.size(), 1);
    EXPECT_EQ(e.non_aggiornati[0], QStringLiteral("ATTENZIONE ! Fattura n° 11 del 10.03.2025 non aggiornata."));
    p.fatture.Refresh();
    p.fatture.Go(f10);
    EXPECT_EQ(p.fatture.GetDate("DCONTRA"), QDate(2025, 4, 2));
    p.fatture.Go(f11);
    EXPECT_FALSE(p.fatture.GetDate("DCONTRA").isValid());
    p.fatture24.Refresh();
    p.fatture24.Go(f90);
    EXPECT_EQ(p.fatture24.GetDate("DCONTRA"), QDate(2025, 4, 2));
    // The restore empties them again.
    EXPECT_EQ(Segna_pagamento_documenti({{1, f10, 10, QDate(2025, 3, 5)}}, 2025, QDate()).scritti, 1);
    p.fatture.Refresh();
    p.fatture.Go(f10);
    EXPECT_FALSE(p.fatture.GetDate("DCONTRA").isValid());
}
