// Commission percentages changed on invoice lines: the invoice's total
// recomputed from all its lines (PROVAGE when none has one), the accrued
// rows split again in proportion to their instalments with the rest on the
// last, a credit note's signs, a line changed meanwhile left, an invoice
// with a paid accrued row refused whole, and a killed process leaving all
// old or all new.

#include "lib/ripristini/variazione_provvigioni.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../avanzamento_prova.h"
#include "../tabelle_prova.h"
#include "uccisioni.h"

#include <QDir>

#include <memory>

using namespace vorn;
using namespace vorn::test;

namespace {

const QDate kData(2025, 3, 10);

struct Provvigioni_prova
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    std::unique_ptr<Tabella> fatture, fatmov, maturato;
    std::vector<Riga_provvigione> righe; // one per line, as listed
    std::map<int, uint32_t> testata;

    void apri()
    {
        fatture = std::make_unique<Tabella>(QStringLiteral("FATTURE"));
        fatmov = std::make_unique<Tabella>(QStringLiteral("FATMOV"));
        maturato = std::make_unique<Tabella>(QStringLiteral("MATURATO"));
        apriTabella(*fatture, QStringLiteral("FATTURE"));
        apriTabella(*fatmov, QStringLiteral("FATMOV"));
        apriTabella(*maturato, QStringLiteral("MATURATO"));
    }
    void chiudi()
    {
        fatture.reset();
        fatmov.reset();
        maturato.reset();
    }
    void fattura(int numero, const char *tipo, double provage, double tprov)
    {
        testata[numero] = aggiungi(*fatture, {{"NUMERO", numero},
                                              {"DATA", kData},
                                              {"CODCAUSA", 1},
                                              {"TIPO_CAUSA", QString::fromLatin1(tipo)},
                                              {"CODAGE", 7},
                                              {"PROVAGE", provage},
                                              {"TPROV", tprov}});
    }
    void riga(int numero, const char *articolo, double imp, double provv)
    {
        const uint32_t r = aggiungi(*fatmov, {{"NUMERO", numero},
                                              {"DATA", kData},
                                              {"CODCAUSA", 1},
                                              {"TIPO", QStringLiteral("A")},
                                              {"ARTICOLO", QString::fromLatin1(articolo)},
                                              {"QTA", 1},
                                              {"IMPXFAT", imp},
                                              {"PROVV", provv}});
        righe.push_back({r, testata[numero], numero, kData, 1, provv, provv});
    }
    void quota(int numero, double tot, double rata, double tprov, double provrata, const char *pagata = "")
    {
        aggiungi(*maturato, {{"AGENTE", 7},
                             {"NUMERO", numero},
                             {"DATA", kData},
                             {"CAUSAM", 1},
                             {"T_FATTURA", tot},
                             {"T_RATA", rata},
                             {"T_PROV", tprov},
                             {"T_PROVRATA", provrata},
                             {"PAGATA", QString::fromLatin1(pagata)}});
    }

    Provvigioni_prova()
    {
        apri();
        // 1: 200 at 10 % and 100 at 0 %, two instalments of 183 of 366.
        fattura(1, "F", 3, 20);
        riga(1, "A1", 200, 10);
        riga(1, "A2", 100, 0);
        quota(1, 366, 183, 20, 10);
        quota(1, 366, 183, 20, 10);
        // 2: 150 at 4 % and 50 at 0 %, PROVAGE 5; three instalments of 244.
        fattura(2, "F", 5, 6);
        riga(2, "B1", 150, 4);
        riga(2, "B2", 50, 0);
        quota(2, 244, 81.33, 6, 2);
        quota(2, 244, 81.33, 6, 2);
        quota(2, 244, 81.34, 6, 2);
        // 3: a credit note, 100 at 10 %, one row.
        fattura(3, "N", 0, 10);
        riga(3, "C1", 100, 10);
        quota(3, -122, -122, -10, -10);
        // 4: a paid accrued row.
        fattura(4, "F", 0, 5);
        riga(4, "D1", 50, 10);
        quota(4, 61, 61, 5, 5, "S");
    }
    QString stato()
    {
        QStringList s;
        auto tutto = [&s](Tabella &t, std::initializer_list<const char *> campi) {
            t.Refresh();
            for (uint32_t r = 1; r <= t.RecCount(); ++r) {
                t.Go(r);
                QStringList v;
                for (const char *c : campi)
                    v << QString::number(t.GetDouble(c), 'f', 2);
                s << v.join(QLatin1Char(' '));
            }
        };
        tutto(*fatmov, {"PROVV"});
        tutto(*fatture, {"TPROV"});
        tutto(*maturato, {"T_PROV", "T_PROVRATA"});
        return s.join(QLatin1Char('|'));
    }
    // A1 to 5 %, B1 to 0 %, C1 to 20 %, D1 to 0 %.
    std::vector<Riga_provvigione> variate()
    {
        std::vector<Riga_provvigione> v;
        const double nuove[] = {5, -1, 0, -1, 20, 0};
        for (size_t i = 0; i < righe.size(); ++i)
            if (nuove[i] >= 0) {
                Riga_provvigione x = righe[i];
                x.provv = nuove[i];
                v.push_back(x);
            }
        return v;
    }
    Esito_variazione_provvigioni varia(std::vector<Riga_provvigione> v, Avanzamento *a = nullptr)
    {
        return Varia_provvigioni_fatture({.fatture = fatture.get(),
                                          .fatmov = fatmov.get(),
                                          .maturato = maturato.get(),
                                          .righe = std::move(v),
                                          .titolo = QStringLiteral(" Provvigioni "),
                                          .stato = QStringLiteral(" Aggiornamento in corso ..."),
                                          .domanda = QStringLiteral("Si vuole abbandonare ?")},
                                         a);
    }
};

const QString kPrima = QStringLiteral("10.00|0.00|4.00|0.00|10.00|10.00|20.00|6.00|10.00|5.00|"
                                      "20.00 10.00|20.00 10.00|6.00 2.00|6.00 2.00|6.00 2.00|-10.00 -10.00|5.00 5.00");
// 1: 200 x 5 % = 10.00, shares 10 x 183/366 = 5.00 each. 2: no line has a
// commission, 5 % of 150 + 50 = 10.00; 10 x 81.33/244 = 3.3332 -> 3.33
// twice, the last 10 - 6.66 = 3.34. 3: 100 x 20 % = 20.00, negative on
// the credit note. 4: refused, as it was.
const QString kDopo = QStringLiteral("5.00|0.00|0.00|0.00|20.00|10.00|10.00|10.00|20.00|5.00|"
                                     "10.00 5.00|10.00 5.00|10.00 3.33|10.00 3.33|10.00 3.34|-20.00 -20.00|5.00 5.00");

} // namespace

TEST(VariazioneProvvigioni, TotalsAndAccruedRowsFollowTheLines)
{
    Provvigioni_prova p;
    ASSERT_EQ(p.stato(), kPrima);
    const Esito_variazione_provvigioni e = p.varia(p.variate());
    EXPECT_FALSE(e.errore || e.abbandonato);
    EXPECT_EQ(e.righe, 3);
    EXPECT_EQ(e.fatture, 3);
    EXPECT_EQ(e.pagate, QStringList{QStringLiteral("n° 4 del 10.03.2025")});
    EXPECT_EQ(p.stato().toStdString(), kDopo.toStdString());
}

// Another workstation changed A1 to 8 % after the list was made: the
// line and its invoice are left; the others go on.
TEST(VariazioneProvvigioni, LineChangedMeanwhileIsLeft)
{
    Provvigioni_prova p;
    modifica(*p.fatmov, p.righe[0].punta_mov, {{"PROVV", 8}});
    const Esito_variazione_provvigioni e = p.varia(p.variate());
    EXPECT_EQ(e.cambiate, QStringList{QStringLiteral("n° 1 del 10.03.2025 - A1")});
    EXPECT_EQ(e.fatture, 2);
    const QStringList s = p.stato().split(QLatin1Char('|'));
    EXPECT_EQ(s[0], QStringLiteral("8.00"));
    EXPECT_EQ(s[6], QStringLiteral("20.00")); // TPROV of 1 as it was
    EXPECT_EQ(s[10], QStringLiteral("20.00 10.00"));
    EXPECT_EQ(s[7], QStringLiteral("10.00")); // 2 done
}

// Esc stops between invoices: at the first nothing; before invoice 2,
// computing or writing, invoice 1 keeps its new figures (A1 5 %, TPROV
// 10.00, shares 5.00) and the others stay.
TEST(VariazioneProvvigioni, EscKeepsTheInvoicesDoneBeforeIt)
{
    const QString uno = QStringLiteral("5.00|0.00|4.00|0.00|10.00|10.00|10.00|6.00|10.00|5.00|"
                                       "10.00 5.00|10.00 5.00|6.00 2.00|6.00 2.00|6.00 2.00|-10.00 -10.00|5.00 5.00");
    const struct
    {
        int passo;
        QString stato;
        int righe;
    } casi[] = {{1, kPrima, 0}, {2, uno, 1}, {6, uno, 1}};
    for (const auto &c : casi) {
        Provvigioni_prova p;
        Avanzamento_prova a;
        a.abbandona_al_passo = c.passo;
        const Esito_variazione_provvigioni e = p.varia(p.variate(), &a);
        EXPECT_TRUE(e.abbandonato) << c.passo;
        EXPECT_FALSE(e.errore) << c.passo;
        EXPECT_EQ(e.righe, c.righe) << c.passo;
        EXPECT_EQ(p.stato().toStdString(), c.stato.toStdString()) << c.passo;
    }
}

TEST(VariazioneProvvigioni, KilledAtEveryWriteLeavesAllOldOrAllNew)
{
    Provvigioni_prova p;
    const std::vector<Riga_provvigione> v = p.variate();
    p.chiudi();
    const int uccisioni = Uccidi_a_ogni_scrittura(
        [&] {
            p.apri();
            if (p.stato() == kDopo)
                return true;
            return p.varia(v).fatture == 3;
        },
        [&](long k) {
            p.apri();
            const QString s = p.stato();
            p.chiudi();
            ASSERT_TRUE(s == kPrima || s == kDopo) << "after a kill at write " << k << ": " << s.toStdString();
            ASSERT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
        });
    EXPECT_GT(uccisioni, 10);
    p.apri();
    EXPECT_EQ(p.stato(), kDopo);
}
