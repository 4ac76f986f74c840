// The committed quantity of the articles rebuilt from the open customer-order
// lines or zeroed: the figures by hand from a small set of lines, nothing
// changed by a failed statement, Esc, a lock given up or a killed process.

#include "lib/ripristini/ripristino_totali.h"

#include "lib/documenti/registrazione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "platform/ui/scripted_services.h"
#include "tests/platform/table/crash_files.h"

#include "../area_fixture.h"
#include "../avanzamento_prova.h"
#include "../tabelle_prova.h"

#include <QDir>

#include <tuple>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

class Rinuncia_subito : public Finestra_blocco
{
public:
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override { return true; }
    bool Attendi(int) override { return true; }
};

// Articles A1 (committed 99, stale), A2 (4, no open line) and A3 (0); the
// open lines give A1 7 + 2,5 = 9,5 and A3 4 - 1 = 3. Delivered lines, a
// negative order, a vehicle line and an unknown code count for nothing.
struct Impegnato_prova
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    Tabella articoli, ordmovc;
    uint32_t a1 = 0, a2 = 0, a3 = 0;

    Impegnato_prova()
    {
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
        a1 = aggiungi(articoli, {{"CODICE", QStringLiteral("A1")}, {"IMPEGNATO", 99}, {"ORDINATO", 5}});
        a2 = aggiungi(articoli, {{"CODICE", QStringLiteral("A2")}, {"IMPEGNATO", 4}});
        a3 = aggiungi(articoli, {{"CODICE", QStringLiteral("A3")}});
        const struct
        {
            const char *tipo, *articolo;
            double ordinata, consegnata;
        } righe[] = {{"A", "A1", 10, 3}, {"A", "A1", 5, 5},   {"A", "A1", 2.5, 0}, {"A", "A1", 4, 6},
                     {"A", "A3", 4, 1},  {"A", "A3", -2, -5}, {"M", "A3", 9, 0},   {"A", "ZZ", 3, 0}};
        for (const auto &r : righe)
            aggiungi(ordmovc, {{"NUMERO", 1},
                               {"TIPO", QString::fromLatin1(r.tipo)},
                               {"ARTICOLO", QString::fromLatin1(r.articolo)},
                               {"QTAORD", r.ordinata},
                               {"QTACONS", r.consegnata}});
    }
    std::vector<double> impegnati()
    {
        articoli.Refresh();
        std::vector<double> v;
        for (uint32_t r : {a1, a2, a3}) {
            articoli.Go(r);
            v.push_back(articoli.GetDouble("IMPEGNATO"));
        }
        return v;
    }
};

const std::vector<double> kPrima{99, 4, 0};
const std::vector<double> kRipristinati{9.5, 0, 3};

} // namespace

TEST(RipristinoTotali, RestoreAndZeroOnlyGiveTheFiguresOfTheOpenLines)
{
    const struct
    {
        const char *caso;
        bool ripristina;
        std::vector<double> attesi;
        int righe;
    } casi[] = {{"restore", true, kRipristinati, 2}, {"zero only", false, {0, 0, 0}, 0}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        Impegnato_prova p;
        Avanzamento_prova barra;
        const Esito_ripristino e = Ripristina_totale(Impegnato_articoli(), c.ripristina, &barra);
        EXPECT_FALSE(e.bloccato || e.abbandonato || e.errore) << e.testo_errore.toStdString();
        EXPECT_TRUE(e.scritto);
        EXPECT_EQ(p.impegnati(), c.attesi);
        // The statement groups A1, A3 and the unknown ZZ.
        EXPECT_EQ(e.righe, c.ripristina ? 3 : 0);
        EXPECT_EQ(e.modificati, c.ripristina ? 3 : 2);
        // Nothing else of the record moves.
        p.articoli.Go(p.a1);
        EXPECT_DOUBLE_EQ(p.articoli.GetDouble("ORDINATO"), 5);
        EXPECT_TRUE(barra.testi.contains(QStringLiteral("-1: Pulizia Impegnato Articoli in corso ...")));
        EXPECT_EQ(barra.testi.contains(QStringLiteral("-1: Selezione dati da Ordini in corso ...")), c.ripristina);
        EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
    }
}

TEST(RipristinoTotali, NothingToDoIsToldApart)
{
    Impegnato_prova p;
    // Zeroing totals already at zero writes nothing.
    ASSERT_TRUE(Ripristina_totale(Impegnato_articoli(), false, nullptr).scritto);
    Esito_ripristino e = Ripristina_totale(Impegnato_articoli(), false, nullptr);
    EXPECT_FALSE(e.scritto);
    EXPECT_EQ(e.modificati, 0);
    // A restore without open lines (every line delivered) leaves every total at 0.
    p.ordmovc.Refresh();
    for (uint32_t r = 1; r <= p.ordmovc.RecCount(); ++r) {
        p.ordmovc.Go(r);
        modifica(p.ordmovc, r, {{"QTACONS", p.ordmovc.GetDouble("QTAORD")}});
    }
    modifica(p.articoli, p.a2, {{"IMPEGNATO", 8}});
    e = Ripristina_totale(Impegnato_articoli(), true, nullptr);
    EXPECT_EQ(e.righe, 0);
    EXPECT_FALSE(e.scritto);
    EXPECT_EQ(e.modificati, 1);
    EXPECT_EQ(p.impegnati(), (std::vector<double>{0, 0, 0}));
}

// The old totals stay whenever the job stops before its end: a statement
// that fails, Esc at each step (while reading, scanning or writing), the
// lock wait given up.
TEST(RipristinoTotali, AStopAtAnyStepLeavesTheOldTotals)
{
    Impegnato_prova p;
    Totale_ripristino rotto = Impegnato_articoli();
    rotto.istruzione = QStringLiteral("SELECT NESSUNO AS CODICE, 1 AS TOTALE FROM ORDMOVC");
    Esito_ripristino e = Ripristina_totale(rotto, true, nullptr);
    EXPECT_TRUE(e.errore);
    EXPECT_FALSE(e.testo_errore.isEmpty());
    EXPECT_EQ(p.impegnati(), kPrima);

    // 3 rows, 3 records, 3 writes: Esc at every one of the nine steps.
    for (int passo = 1; passo <= 9; ++passo) {
        SCOPED_TRACE(passo);
        Avanzamento_prova barra;
        barra.abbandona_al_passo = passo;
        e = Ripristina_totale(Impegnato_articoli(), true, &barra);
        EXPECT_TRUE(e.abbandonato);
        EXPECT_FALSE(e.scritto);
        EXPECT_EQ(p.impegnati(), kPrima);
        EXPECT_EQ(barra.operazioni.value(0), QStringLiteral(" Ripristino Impegnato |no|"));
    }

    Ganci_lib().finestra_blocco = [] { return std::make_unique<Rinuncia_subito>(); };
    Tabella altra(QStringLiteral("ARTICOLI"));
    apriTabella(altra, QStringLiteral("ARTICOLI"));
    ASSERT_TRUE(altra.Flock());
    e = Ripristina_totale(Impegnato_articoli(), true, nullptr);
    Ganci_lib().finestra_blocco = nullptr;
    altra.Unlock(0);
    EXPECT_TRUE(e.bloccato);
    EXPECT_EQ(p.impegnati(), kPrima);
}

// A workstation killed at any write of the job: after the recovery of the
// next start the totals are all old or all new, never a mix.
TEST(RipristinoTotali, KilledAtEveryWriteLeavesOldOrNewTotals)
{
    Impegnato_prova p;
    bool completa = false;
    int uccisioni = 0;
    for (long k = 1; k < 2000 && !completa; ++k) {
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            crashsim::killAtWrite(k);
            const Esito_ripristino e = Ripristina_totale(Impegnato_articoli(), true, nullptr);
            crashsim::killAtWrite(-1);
            ::_exit(e.errore || e.bloccato ? 3 : 0);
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
        const std::vector<double> v = p.impegnati();
        ASSERT_TRUE(v == kPrima || v == kRipristinati) << "after a kill at write " << k;
        // Killed once the job was done: the old totals back for the next write.
        if (v == kRipristinati)
            for (auto [r, x] : {std::pair{p.a1, 99.0}, {p.a2, 4.0}, {p.a3, 0.0}})
                modifica(p.articoli, r, {{"IMPEGNATO", x}});
    }
    EXPECT_TRUE(completa);
    EXPECT_GT(uccisioni, 3);
    EXPECT_EQ(p.impegnati(), kRipristinati);
}

// The workshop's committed quantity: 2 on an open job sheet and 3 on an open
// coupon give 5; an invoiced sheet, a collected coupon and a line of another
// kind count for nothing; the committed quantity of the orders stays.
TEST(RipristinoTotali, WorkshopTotalAddsOpenJobSheetsAndCoupons)
{
    Impegnato_prova p;
    Tabella officina, offmov, tagliand, taglidet;
    apriTabella(officina, QStringLiteral("OFFICINA"));
    apriTabella(offmov, QStringLiteral("OFFMOV"));
    apriTabella(tagliand, QStringLiteral("TAGLIAND"));
    apriTabella(taglidet, QStringLiteral("TAGLIDET"));
    const QDate d(2025, 4, 2);
    aggiungi(officina, {{"NUMERO", 1}, {"DATA", d}, {"CODCAUSA", 5}, {"STATO", QStringLiteral("A")}});
    aggiungi(officina, {{"NUMERO", 2}, {"DATA", d}, {"CODCAUSA", 5}, {"STATO", QStringLiteral("F")}});
    for (auto [numero, tipo, qta] : {std::tuple{1, "A", 2.0}, {1, "V", 4.0}, {2, "A", 7.0}})
        aggiungi(offmov, {{"NUMERO", numero},
                          {"DATA", d},
                          {"CODCAUSA", 5},
                          {"TIPO", QString::fromLatin1(tipo)},
                          {"ARTICOLO", QStringLiteral("A2")},
                          {"QTA", qta}});
    aggiungi(tagliand, {{"NUMERO", 1}, {"DATA", d}, {"STATO", QStringLiteral("L")}});
    aggiungi(tagliand, {{"NUMERO", 2}, {"DATA", d}, {"STATO", QStringLiteral("C")}});
    for (auto [numero, qta] : {std::pair{1, 3.0}, {2, 6.0}})
        aggiungi(taglidet, {{"NUMERO", numero},
                            {"DATA", d},
                            {"TIPO", QStringLiteral("A")},
                            {"ARTICOLO", QStringLiteral("A2")},
                            {"QTA", qta}});
    modifica(p.articoli, p.a3, {{"IMPE_PROD", 9}});
    const Esito_ripristino e = Ripristina_totale(Impegnato_officina(), true, nullptr);
    EXPECT_FALSE(e.errore) << e.testo_errore.toStdString();
    EXPECT_TRUE(e.scritto);
    EXPECT_EQ(e.righe, 2);
    p.articoli.Refresh();
    p.articoli.Go(p.a2);
    EXPECT_DOUBLE_EQ(p.articoli.GetDouble("IMPE_PROD"), 5);
    p.articoli.Go(p.a3);
    EXPECT_DOUBLE_EQ(p.articoli.GetDouble("IMPE_PROD"), 0);
    EXPECT_EQ(p.impegnati(), kPrima);
}

// The ordered quantity with the date of the latest supplier-order line:
// fully delivered lines give 0 and their date, an over-delivered balance a
// negative quantity, a total without lines is zeroed with its date blanked;
// zeroing alone keeps the date of a total already at 0.
TEST(RipristinoTotali, OrderedQuantityCarriesTheDateOfTheLatestLine)
{
    Impegnato_prova p;
    Tabella ordmovf;
    apriTabella(ordmovf, QStringLiteral("ORDMOVF"));
    const QDate d1(2025, 2, 3), d2(2025, 5, 20), d3(2025, 1, 15);
    const uint32_t b1 = aggiungi(p.articoli, {{"CODICE", QStringLiteral("B1")}, {"ORDINATO", 4}});
    const uint32_t b2 = aggiungi(p.articoli, {{"CODICE", QStringLiteral("B2")}});
    const uint32_t b3 = aggiungi(p.articoli, {{"CODICE", QStringLiteral("B3")}, {"DATA_C_ORD", d3}});
    const struct
    {
        const char *tipo, *articolo;
        double ordinata, consegnata;
        QDate data;
    } righe[] = {{"A", "B1", 6, 6, d1}, {"A", "B1", 2, 2, d2}, {"A", "B2", 5, 8, d1},
                 {"A", "B2", 2, 0, d2}, {"M", "B2", 9, 0, d2}, {"A", "B2", 0, 0, QDate(2025, 9, 1)}};
    for (const auto &r : righe)
        aggiungi(ordmovf, {{"TIPO", QString::fromLatin1(r.tipo)},
                           {"ARTICOLO", QString::fromLatin1(r.articolo)},
                           {"QTAORD", r.ordinata},
                           {"QTACONS", r.consegnata},
                           {"DATA", r.data}});
    auto stato = [&p](uint32_t r) {
        p.articoli.Refresh();
        p.articoli.Go(r);
        return std::pair{p.articoli.GetDouble("ORDINATO"), p.articoli.GetDate("DATA_C_ORD")};
    };

    Esito_ripristino e = Ripristina_totale(Ordinato_articoli(), true, nullptr);
    EXPECT_FALSE(e.errore) << e.testo_errore.toStdString();
    EXPECT_EQ(e.righe, 2);
    EXPECT_EQ(stato(b1), std::pair(0.0, d2));
    // 5 - 8 + 2 - 0.
    EXPECT_EQ(stato(b2), std::pair(-1.0, d2));
    // No lines: the total already at 0 keeps its date; A1's 5 goes.
    EXPECT_EQ(stato(b3), std::pair(0.0, d3));
    EXPECT_EQ(stato(p.a1), std::pair(0.0, QDate()));

    e = Ripristina_totale(Ordinato_articoli(), false, nullptr);
    EXPECT_TRUE(e.scritto);
    EXPECT_EQ(stato(b1), std::pair(0.0, d2));
    EXPECT_EQ(stato(b2), std::pair(0.0, QDate()));
    EXPECT_EQ(p.impegnati(), kPrima);
}

namespace {

// The vehicles: models M1 and M2 with frames T1, T2 (M1) and T3 (M2). Open
// customer-order lines: 1 of M1 on T1 twice (1 + 2, one partly delivered
// from 3), 1 of M1 without frame, 2 of M2 on T9 (no such frame of M2); a
// delivered line, an article line and an unknown model count for nothing.
// Supplier lines: M1 5 - 2 and 1 - 0 open, M2 delivered.
struct Mezzi_prova
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    Tabella mezzi, mezzitel, ordmovc, ordmovf, contratt;
    uint32_t m1 = 0, m2 = 0, t1 = 0, t2 = 0, t3 = 0;

    Mezzi_prova()
    {
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        apriTabella(mezzitel, QStringLiteral("MEZZITEL"));
        apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
        apriTabella(ordmovf, QStringLiteral("ORDMOVF"));
        apriTabella(contratt, QStringLiteral("CONTRATT"));
        m1 = aggiungi(mezzi, {{"CODICE", QStringLiteral("M1")}, {"IMPEGNATO", 40}, {"ORDINATO", 9}});
        m2 = aggiungi(mezzi, {{"CODICE", QStringLiteral("M2")}, {"IMPEGNATO", 1}, {"ORDINATO", 3}});
        t1 = aggiungi(mezzitel, {{"CODICE", QStringLiteral("M1")}, {"TELAIO", QStringLiteral("T1")}, {"IMPEGNATO", 7}});
        t2 = aggiungi(
            mezzitel,
            {{"CODICE", QStringLiteral("M1")}, {"TELAIO", QStringLiteral("T2")}, {"IMPEGNATO", 1}, {"IMPECONTR", 1}});
        t3 = aggiungi(mezzitel, {{"CODICE", QStringLiteral("M2")}, {"TELAIO", QStringLiteral("T3")}});
        const struct
        {
            const char *tipo, *articolo, *telaio;
            double ordinata, consegnata;
        } righe[] = {{"M", "M1", "T1", 1, 0}, {"M", "M1", "T1", 3, 1}, {"M", "M1", "", 1, 0},  {"M", "M2", "T9", 2, 0},
                     {"M", "M2", "T3", 2, 2}, {"A", "M2", "T3", 5, 0}, {"M", "ZZ", "T1", 4, 0}};
        for (const auto &r : righe)
            aggiungi(ordmovc, {{"TIPO", QString::fromLatin1(r.tipo)},
                               {"ARTICOLO", QString::fromLatin1(r.articolo)},
                               {"TELAIO", QString::fromLatin1(r.telaio)},
                               {"QTAORD", r.ordinata},
                               {"QTACONS", r.consegnata}});
        for (auto [articolo, ordinata, consegnata] : {std::tuple{"M1", 5.0, 2.0}, {"M1", 1.0, 0.0}, {"M2", 4.0, 4.0}})
            aggiungi(ordmovf, {{"TIPO", QStringLiteral("M")},
                               {"ARTICOLO", QString::fromLatin1(articolo)},
                               {"QTAORD", ordinata},
                               {"QTACONS", consegnata}});
    }
    double valore(Tabella &t, uint32_t r, const char *campo)
    {
        t.Refresh();
        t.Go(r);
        return t.GetDouble(campo);
    }
};

} // namespace

TEST(RipristinoTotali, VehicleModelsAndFramesTakeTheirOpenOrderLines)
{
    Mezzi_prova p;
    Esito_ripristino e = Ripristina_totale(Impegnato_mezzi(), true, nullptr);
    EXPECT_FALSE(e.errore || e.bloccato || e.abbandonato) << e.testo_errore.toStdString();
    EXPECT_TRUE(e.scritto);
    // M1: T1 1 + 2, no frame 1 = 4; M2: T9 is no frame of it, 2 on the model.
    EXPECT_DOUBLE_EQ(p.valore(p.mezzi, p.m1, "IMPEGNATO"), 4);
    EXPECT_DOUBLE_EQ(p.valore(p.mezzi, p.m2, "IMPEGNATO"), 2);
    EXPECT_DOUBLE_EQ(p.valore(p.mezzitel, p.t1, "IMPEGNATO"), 3);
    EXPECT_DOUBLE_EQ(p.valore(p.mezzitel, p.t2, "IMPEGNATO"), 0);
    EXPECT_DOUBLE_EQ(p.valore(p.mezzitel, p.t3, "IMPEGNATO"), 0);
    // The ordered quantity and the contracts' flag stay.
    EXPECT_DOUBLE_EQ(p.valore(p.mezzi, p.m1, "ORDINATO"), 9);
    EXPECT_DOUBLE_EQ(p.valore(p.mezzitel, p.t2, "IMPECONTR"), 1);

    // Zero only: models and frames.
    e = Ripristina_totale(Impegnato_mezzi(), false, nullptr);
    EXPECT_TRUE(e.scritto);
    EXPECT_EQ(e.modificati, 3);
    for (uint32_t r : {p.m1, p.m2})
        EXPECT_DOUBLE_EQ(p.valore(p.mezzi, r, "IMPEGNATO"), 0);
    EXPECT_DOUBLE_EQ(p.valore(p.mezzitel, p.t1, "IMPEGNATO"), 0);

    e = Ripristina_totale(Ordinato_mezzi(), true, nullptr);
    EXPECT_FALSE(e.errore) << e.testo_errore.toStdString();
    EXPECT_EQ(e.righe, 1);
    EXPECT_DOUBLE_EQ(p.valore(p.mezzi, p.m1, "ORDINATO"), 4);
    EXPECT_DOUBLE_EQ(p.valore(p.mezzi, p.m2, "ORDINATO"), 0);
}

// An Esc while the frames are scanned leaves the models' totals too.
TEST(RipristinoTotali, VehicleRestoreStoppedLeavesModelsAndFrames)
{
    Mezzi_prova p;
    // 4 rows (M1 without frame, M1 T1, M2 T9, ZZ T1), then 2 models: step 7
    // scans the first frame.
    Avanzamento_prova barra;
    barra.abbandona_al_passo = 7;
    const Esito_ripristino e = Ripristina_totale(Impegnato_mezzi(), true, &barra);
    EXPECT_TRUE(e.abbandonato);
    EXPECT_DOUBLE_EQ(p.valore(p.mezzi, p.m1, "IMPEGNATO"), 40);
    EXPECT_DOUBLE_EQ(p.valore(p.mezzitel, p.t1, "IMPEGNATO"), 7);
    EXPECT_TRUE(barra.testi.contains(QStringLiteral("-1: Pulizia Impegnato Mezzi in corso ...")));
}

// Frames of open contracts: an open contract (no state) commits its frame;
// an invoiced one, a cancelled one and one without frame commit nothing.
TEST(RipristinoTotali, FramesOfOpenContractsAreCommitted)
{
    Mezzi_prova p;
    const struct
    {
        const char *mezzo, *telaio, *stato;
    } contratti[] = {{"M1", "T1", ""}, {"M1", "T2", "F"}, {"M2", "T3", "A"}, {"M2", "", ""}, {"M1", "T1", ""}};
    for (const auto &c : contratti)
        aggiungi(p.contratt, {{"MEZZO", QString::fromLatin1(c.mezzo)},
                              {"TELAIO", QString::fromLatin1(c.telaio)},
                              {"STATO", QString::fromLatin1(c.stato)}});
    const Esito_ripristino e = Ripristina_totale(Impegnato_telai(), true, nullptr);
    EXPECT_FALSE(e.errore) << e.testo_errore.toStdString();
    EXPECT_TRUE(e.scritto);
    EXPECT_DOUBLE_EQ(p.valore(p.mezzitel, p.t1, "IMPECONTR"), 1);
    EXPECT_DOUBLE_EQ(p.valore(p.mezzitel, p.t2, "IMPECONTR"), 0);
    EXPECT_DOUBLE_EQ(p.valore(p.mezzitel, p.t3, "IMPECONTR"), 0);
    // The committed quantities are another total.
    EXPECT_DOUBLE_EQ(p.valore(p.mezzitel, p.t1, "IMPEGNATO"), 7);
}

// Models and frames are written in one bracket: a workstation killed at any
// write leaves both tables old or both new.
TEST(RipristinoTotali, KilledDuringAVehicleRestoreLeavesModelsAndFramesTogether)
{
    Mezzi_prova p;
    auto stato = [&p] {
        return std::vector<double>{p.valore(p.mezzi, p.m1, "IMPEGNATO"), p.valore(p.mezzi, p.m2, "IMPEGNATO"),
                                   p.valore(p.mezzitel, p.t1, "IMPEGNATO"), p.valore(p.mezzitel, p.t2, "IMPEGNATO")};
    };
    const std::vector<double> prima{40, 1, 7, 1}, dopo{4, 2, 3, 0};
    bool completa = false;
    int uccisioni = 0;
    for (long k = 1; k < 2000 && !completa; ++k) {
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            crashsim::killAtWrite(k);
            const Esito_ripristino e = Ripristina_totale(Impegnato_mezzi(), true, nullptr);
            crashsim::killAtWrite(-1);
            ::_exit(e.errore || e.bloccato ? 3 : 0);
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
        const std::vector<double> v = stato();
        ASSERT_TRUE(v == prima || v == dopo) << "after a kill at write " << k;
        if (v == dopo) {
            for (auto [r, x] : {std::pair{p.m1, 40.0}, {p.m2, 1.0}})
                modifica(p.mezzi, r, {{"IMPEGNATO", x}});
            for (auto [r, x] : {std::pair{p.t1, 7.0}, {p.t2, 1.0}})
                modifica(p.mezzitel, r, {{"IMPEGNATO", x}});
        }
    }
    EXPECT_TRUE(completa);
    EXPECT_GT(uccisioni, 3);
    EXPECT_EQ(stato(), dopo);
}
