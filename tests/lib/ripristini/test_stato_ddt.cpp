// Invoiced transport documents put back to issued: a document whose invoice
// still exists stays invoiced and is counted, the selection by number and
// sigla, the question before any write, and a kill at any write leaving the
// old states or the new.

#include "lib/ripristini/stato_ddt.h"

#include "lib/documenti/registrazione.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../avanzamento_prova.h"
#include "../tabelle_prova.h"
#include "uccisioni.h"

using namespace vorn;
using namespace vorn::test;

namespace {

// DDT 1..4 of March 2025, stored F F E F; DDT 1 names invoice 5, which
// exists; DDT 2 names invoice 6, deleted since; DDT 4 has sigla X.
struct Ddt_prova
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    Tabella bolle, fatture;
    std::vector<uint32_t> ddt;

    Ddt_prova()
    {
        apriTabella(bolle, QStringLiteral("BOLLE"));
        apriTabella(fatture, QStringLiteral("FATTURE"));
        aggiungi(fatture, {{"NUMERO", 5}, {"DATA", QDate(2025, 3, 10)}});
        const char *stati = "FFEF";
        for (int n = 1; n <= 4; ++n)
            ddt.push_back(aggiungi(bolle, {{"NUMERO", n},
                                           {"DATA", QDate(2025, 3, n)},
                                           {"STATO", QString(QLatin1Char(stati[n - 1]))},
                                           {"SIGLA", n == 4 ? QStringLiteral("X") : QString()},
                                           {"NUMFAT", n <= 2 ? n + 4 : 0},
                                           {"DATAFAT", n <= 2 ? QDate(2025, 3, 10) : QDate()}}));
    }
    QString stati()
    {
        bolle.Refresh();
        QString v;
        for (uint32_t r : ddt) {
            bolle.Go(r);
            v += bolle.GetTrimString("STATO");
        }
        return v;
    }
};

} // namespace

TEST(StatoDdt, InvoicedDocumentsBackToIssuedUnlessTheirInvoiceExists)
{
    const struct
    {
        Selezione_ddt selezione;
        const char *stati;
        int righe, fatturati;
    } casi[] = {
        {{}, "FEEE", 3, 1},
        {{.numero_da = 2, .numero_a = 3}, "FEEF", 1, 0},
        {{.sigla = QStringLiteral("x")}, "FFEE", 1, 0},
        {{.data_da = QDate(2025, 3, 1), .data_a = QDate(2025, 3, 1)}, "FFEF", 1, 1},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.stati);
        Ddt_prova p;
        int chiesti = -1;
        const Esito_ddt e = Ripristina_ddt_fatturati(c.selezione, nullptr, [&](int n) {
            chiesti = n;
            return true;
        });
        EXPECT_FALSE(e.errore_sql || e.bloccato || e.errore) << e.testo_errore.toStdString();
        EXPECT_EQ(e.righe, c.righe);
        EXPECT_EQ(e.fatturati, c.fatturati);
        EXPECT_EQ(p.stati(), QString::fromLatin1(c.stati));
        EXPECT_EQ(chiesti, c.righe == c.fatturati ? -1 : c.righe - c.fatturati);
    }
    // Not confirmed: nothing written.
    {
        Ddt_prova p;
        const Esito_ddt e = Ripristina_ddt_fatturati({}, nullptr, [](int) { return false; });
        EXPECT_EQ(e.ripristinati, 0);
        EXPECT_FALSE(e.eseguito);
        EXPECT_EQ(p.stati(), QStringLiteral("FFEF"));
    }
    // Esc at the second document: the first stays restored.
    Ddt_prova p;
    Avanzamento_prova a;
    a.abbandona_al_passo = 2;
    const Esito_ddt e = Ripristina_ddt_fatturati({}, &a, [](int) { return true; });
    EXPECT_TRUE(e.eseguito && e.abbandonato);
    EXPECT_FALSE(e.errore);
    EXPECT_EQ(e.ripristinati, 1);
    EXPECT_EQ(p.stati(), QStringLiteral("FEEF"));
}

TEST(StatoDdt, KilledAtEveryWriteLeavesOldOrNewStates)
{
    Ddt_prova p;
    const int uccisioni = Uccidi_a_ogni_scrittura(
        [] {
            const Esito_ddt e = Ripristina_ddt_fatturati({}, nullptr);
            return !(e.errore || e.bloccato || e.errore_sql);
        },
        [&](long k) {
            const QString v = p.stati();
            ASSERT_TRUE(v == QLatin1String("FFEF") || v == QLatin1String("FEEE"))
                << "after a kill at write " << k << ": " << v.toStdString();
            if (v == QLatin1String("FEEE"))
                for (size_t i = 0; i < p.ddt.size(); ++i)
                    modifica(p.bolle, p.ddt[i], {{"STATO", QString(QLatin1Char("FFEF"[i]))}});
        });
    EXPECT_GT(uccisioni, 1);
    EXPECT_EQ(p.stati(), QStringLiteral("FEEE"));
}
