// The causal TAB_MAG.CAUCONACC names for the invoice of a used-vehicle
// contract's remainder: taken only when it is an ordinary invoice causal
// for customers, with both kinds of line and a counter.

#include "lib/vendite/fonti_fattura.h"

#include "../documenti/fattura_fixture.h"

using namespace vorn;
using namespace vorn::test;

TEST(FontiFattura, RemainderCausalMustBeAnOrdinaryInvoiceCausal)
{
    Ambiente_fattura e;
    Dati_fattura &d = e.dati;
    // Lower case, coupons and counter 30 still make a good one.
    const auto buona = [&] {
        const uint32_t r = aggiungi(d.causali, {{"DESC", QStringLiteral("DIFFERENZA CONTRATTO")},
                                                {"TIPO", QStringLiteral("f")},
                                                {"CLI_FOR", QStringLiteral("c")},
                                                {"SELARTICO", QStringLiteral("e")},
                                                {"OFFICINA", QStringLiteral("T")},
                                                {"CONTA_DC", 30}});
        d.causali.Unlock(0);
        return r;
    };
    const struct
    {
        const char *caso;
        const char *campo;
        QVariant valore;
        bool valida;
    } casi[] = {
        {"as it is", nullptr, {}, true},
        {"articles only", "SELARTICO", QStringLiteral("A"), false},
        {"empty line kinds", "SELARTICO", QString(), false},
        {"accompanying invoice", "TIPO", QStringLiteral("A"), false},
        {"supplier causal", "CLI_FOR", QStringLiteral("F"), false},
        {"job sheets", "OFFICINA", QStringLiteral("S"), false},
        {"used-vehicle sale", "USATO", QStringLiteral("S"), false},
        {"no counter", "CONTA_DC", 0, false},
        {"counter beyond 30", "CONTA_DC", 31, false},
    };
    for (const auto &c : casi) {
        // A good causal with one field changed.
        const uint32_t r = buona();
        if (c.campo)
            modifica(d.causali, r, {{c.campo, c.valore}});
        d.causali.Unlock(0);
        modifica(d.tab_mag, 1, {{"CAUCONACC", double(r)}});
        d.tab_mag.Unlock(0);
        EXPECT_EQ(Causale_resto_contratto(d.tab_mag, d.causali), c.valida ? int(r) : 0) << c.caso;
    }

    // A deleted causal, a number beyond the table and none at all.
    const uint32_t cancellata = buona();
    modifica(d.tab_mag, 1, {{"CAUCONACC", double(cancellata)}});
    d.tab_mag.Unlock(0);
    EXPECT_EQ(Causale_resto_contratto(d.tab_mag, d.causali), int(cancellata));
    d.causali.Go(cancellata);
    d.causali.Delete();
    d.causali.Commit();
    d.causali.Unlock(0);
    EXPECT_EQ(Causale_resto_contratto(d.tab_mag, d.causali), 0);
    for (double numero : {double(d.causali.RecCount() + 1), 0.0}) {
        modifica(d.tab_mag, 1, {{"CAUCONACC", numero}});
        d.tab_mag.Unlock(0);
        EXPECT_EQ(Causale_resto_contratto(d.tab_mag, d.causali), 0) << numero;
    }
}
