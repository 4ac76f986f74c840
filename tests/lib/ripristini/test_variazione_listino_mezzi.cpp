// The price variation of vehicle models: new values by hand-worked figures,
// the other price recomputed at the model's rate, a model without a rate
// left as it was and named, and Esc or a killed process changing nothing.

#include "lib/ripristini/variazione_listino_mezzi.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"
#include "platform/ui/scripted_services.h"
#include "tests/platform/table/crash_files.h"

#include "../area_fixture.h"
#include "../avanzamento_prova.h"
#include "../tabelle_prova.h"

#include <QDir>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Mezzi_prova
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    Tabella mezzi, iva;
    std::vector<uint32_t> record;

    Mezzi_prova()
    {
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        apriTabella(iva, QStringLiteral("TAB_IVA"));
        aggiungi(iva, {{"CODICE", QStringLiteral("10")}, {"ALIQUOTA", 10}});
        aggiungi(iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        const struct
        {
            const char *codice, *iva;
            double prezzo, prezzolor, costo, medio;
        } righe[] = {
            {"M1", "10", 100, 110, 80, 10.25},
            {"M2", "22", 50, 61, 33.3333, 0},
            {"M3", "99", 5, 6, 4, 1},
            {"M4", "10", 0, 0, 0, 0},
        };
        for (const auto &r : righe)
            record.push_back(aggiungi(mezzi, {{"CODICE", QString::fromLatin1(r.codice)},
                                              {"ALIQUOTA", QString::fromLatin1(r.iva)},
                                              {"PREZZO", r.prezzo},
                                              {"PREZZOLOR", r.prezzolor},
                                              {"COSTO", r.costo},
                                              {"COSTOMEDIO", r.medio}}));
    }
    // Net, VAT-inclusive price and last cost of every model, in record order.
    QStringList stato()
    {
        QStringList s;
        mezzi.Refresh();
        for (mezzi.GoTop(); !mezzi.Eof(); mezzi.Skip(1))
            s << QString::number(mezzi.GetDouble("PREZZO"), 'f', 2) + QLatin1Char(' ') +
                     QString::number(mezzi.GetDouble("PREZZOLOR"), 'f', 2) + QLatin1Char(' ') +
                     QString::number(mezzi.GetDouble("COSTO"), 'f', 4);
        return s;
    }
    Esito_variazione_mezzi varia(Listino_mezzo bersaglio, int origine, const Variazione_prezzo &v,
                                 Avanzamento *a = nullptr)
    {
        return Varia_listino_mezzi(mezzi, iva, record,
                                   {.bersaglio = bersaglio,
                                    .origine = origine,
                                    .variazione = v,
                                    .titolo = QStringLiteral(" Variazione Listino"),
                                    .stato = QStringLiteral(" Variazione Listino in corso. Attendere ..."),
                                    .domanda = QStringLiteral("Si vuole abbandonare ?")},
                                   a);
    }
};

// "ivato" +10 % on the VAT-inclusive price: 110 -> 121.00, net 121/1.10 =
// 110.00; 61 -> 67.10, net 67.10/1.22 = 55.00; M3 has no rate; 0 stays 0.
const Variazione_prezzo kIvato10{.percentuale = 10, .decimali = 2};
const QStringList kDopoIvato{"110.00 121.00 80.0000", "55.00 67.10 33.3333", "5.00 6.00 4.0000", "0.00 0.00 0.0000"};

} // namespace

TEST(VariazioneListinoMezzi, NewPricesByTargetAndSource)
{
    Mezzi_prova p;
    Esito_variazione_mezzi e = p.varia(Listino_mezzo::Ivato, 1, kIvato10);
    EXPECT_FALSE(e.errore || e.abbandonato);
    EXPECT_EQ(e.variati, 3);
    EXPECT_EQ(e.senza_aliquota, QStringList{QStringLiteral("M3 (99)")});
    EXPECT_EQ(p.stato(), kDopoIvato);

    // "normale" from the last cost with a 20 % margin, whole units rounded up:
    // 80 -> 100 (100.49 -> 100), gross 110.00; 33.3333 -> 41.6666 (42.1566 ->
    // 42), gross 42 + 9.24 = 51.24.
    e = p.varia(Listino_mezzo::Normale, 2,
                {.percentuale = 20,
                 .tipo = Tipo_variazione::Ricarico,
                 .decimali = 0,
                 .arrotonda = Arrotondamento::Per_eccesso});
    EXPECT_EQ(e.variati, 3);
    EXPECT_EQ(p.stato(),
              (QStringList{"100.00 110.00 80.0000", "42.00 51.24 33.3333", "5.00 6.00 4.0000", "0.00 0.00 0.0000"}));

    // The last cost from the average cost plus 1.5: no rate needed, M3 too.
    e = p.varia(Listino_mezzo::Costo_ultimo, 3, {.importo = 1.5, .decimali = 2});
    EXPECT_EQ(e.variati, 4);
    EXPECT_TRUE(e.senza_aliquota.isEmpty());
    EXPECT_EQ(p.stato(),
              (QStringList{"100.00 110.00 11.7500", "42.00 51.24 1.5000", "5.00 6.00 2.5000", "0.00 0.00 1.5000"}));
}

// Esc while computing or while writing: the models done before it keep
// their new prices (M1 only: 110 -> 121.00, net 110.00).
TEST(VariazioneListinoMezzi, EscKeepsTheModelsDoneBeforeIt)
{
    for (int passo : {2, 6}) { // computing M2; writing M2 (after the four computed and M1 written)
        Mezzi_prova p;
        Avanzamento_prova a;
        a.abbandona_al_passo = passo;
        const Esito_variazione_mezzi e = p.varia(Listino_mezzo::Ivato, 1, kIvato10, &a);
        EXPECT_TRUE(e.abbandonato) << passo;
        EXPECT_FALSE(e.errore) << passo;
        EXPECT_EQ(e.variati, 1) << passo;
        EXPECT_EQ(p.stato(),
                  (QStringList{"110.00 121.00 80.0000", "50.00 61.00 33.3333", "5.00 6.00 4.0000", "0.00 0.00 0.0000"}))
            << passo;
        EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
    }
}

// A workstation killed at any write: after the recovery of the next start
// the models are all old or all new.
TEST(VariazioneListinoMezzi, KilledAtEveryWriteLeavesOldOrNewPrices)
{
    Mezzi_prova p;
    const QStringList prima = p.stato();
    bool completa = false;
    int uccisioni = 0;
    for (long k = 1; k < 2000 && !completa; ++k) {
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            crashsim::killAtWrite(k);
            const Esito_variazione_mezzi e = p.varia(Listino_mezzo::Ivato, 1, kIvato10);
            crashsim::killAtWrite(-1);
            ::_exit(e.errore ? 3 : 0);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        if (WIFEXITED(st)) {
            ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
            completa = true;
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(st));
        ++uccisioni;
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
        const QStringList v = p.stato();
        ASSERT_TRUE(v == prima || v == kDopoIvato)
            << "after a kill at write " << k << ": " << v.join(QLatin1Char('|')).toStdString();
        if (v == kDopoIvato) {
            modifica(p.mezzi, p.record[0], {{"PREZZO", 100}, {"PREZZOLOR", 110}});
            modifica(p.mezzi, p.record[1], {{"PREZZO", 50}, {"PREZZOLOR", 61}});
        }
    }
    EXPECT_TRUE(completa);
    EXPECT_GT(uccisioni, 3);
    EXPECT_EQ(p.stato(), kDopoIvato);
}
