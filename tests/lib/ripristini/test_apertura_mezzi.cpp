// The opening stock of vehicles worked out by hand: each frame in stock a
// load of one unit at the cost chosen, the header VAT per VAT code, a frame
// whose model or frame record is missing here left out, with deposits one
// movement a frame; Esc, in the reading or in the writes, and a kill leave
// the area as it was.

#include "lib/ripristini/apertura_mezzi.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/avanzamento.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../avanzamento_prova.h"
#include "../tabelle_prova.h"
#include "uccisioni.h"

#include <QDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// The current area's tables and the previous year's MEZZITEL and MEZZI,
// opened anew (a killed child must not share the parent's files).
struct Tabelle_apertura_mezzi_prova
{
    // The first eleven belong to the current area; the two below have the table names of mezzitel
    // and mezzi but are opened from the previous year's folder.
    Tabella mezzi, mezzitel, gruppi, causali, depositi, ditta, movdet, movmag, tab_iva, tab_mag, areedit;
    Tabella telpre{QStringLiteral("MEZZITEL")}, mezpre{QStringLiteral("MEZZI")};
    explicit Tabelle_apertura_mezzi_prova(const QString &precedente)
    {
        for (auto [t, n] : std::initializer_list<std::pair<Tabella *, const char *>>{{&mezzi, "MEZZI"},
                                                                                     {&mezzitel, "MEZZITEL"},
                                                                                     {&gruppi, "GRUPPI"},
                                                                                     {&causali, "CAUSAMAG"},
                                                                                     {&depositi, "DEPOSITI"},
                                                                                     {&ditta, "DITTA"},
                                                                                     {&movdet, "MOVDET"},
                                                                                     {&movmag, "MOVMAG"},
                                                                                     {&tab_iva, "TAB_IVA"},
                                                                                     {&tab_mag, "TAB_MAG"},
                                                                                     {&areedit, "AREEDIT"}})
            apriTabella(*t, QString::fromLatin1(n));
        EXPECT_TRUE(Apri_file_tabella(telpre, false, QStringLiteral("MEZZITEL.DBF"), QString(), precedente, true));
        EXPECT_TRUE(Apri_file_tabella(mezpre, false, QStringLiteral("MEZZI.DBF"), QString(), precedente, true));
    }
    // Bound by position, so the order must follow Tabelle_apertura_mezzi. The previous models go
    // in by address, unlike the rest.
    Tabelle_apertura_mezzi tabelle()
    {
        return {mezzi,  mezzitel, gruppi,  causali, depositi, ditta,  movdet,
                movmag, tab_iva,  tab_mag, areedit, telpre,   &mezpre};
    }
};

// Runs the generator inside an Operazione_lunga that lives for the whole call, reading and writes
// alike. Without an Avanzamento the pointer is null and the test runs with no bar; the Esc test
// passes one to choose the step at which to give up.
Esito_apertura_mezzi Genera_mezzi(Tabelle_apertura_mezzi_prova &t, const Parametri_apertura_mezzi &p,
                                  Avanzamento *avanzamento = nullptr)
{
    Operazione_lunga op(avanzamento, QStringLiteral(" Generazione Movimenti di Apertura "));
    return Genera_apertura_mezzi(t.tabelle(), p, op);
}

// Current area: models M1 (22 %, group G1 known), M2 (22 %, group GX
// unknown), M3 (10 %), their frames F1, F2, F3 not in stock here. Previous
// area: F1 cost 100 "Telaio uno" deposit 2, F2 200 deposit 3, F3 50 deposit
// 2, all in stock; F4 of model MX (missing here), F5 of M1 (frame missing
// here), F6 of M1 out of stock.
struct Apertura_mezzi_prova
{
    // The order of the members is the order of initialisation: the area first, then the previous
    // year's folder taken from it, then the tables opened from that folder.
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    QString precedente = AreaDiLavoro::q(area.anni.at(0));
    Tabelle_apertura_mezzi_prova t{precedente};

    Apertura_mezzi_prova()
    {
        // The reason that every test passes as causale 1: kind M, a plus on stock and on loaded
        // quantity, S on the last cost. The checks on GIACENZA, PRO_CAR_QU and COSTO after the
        // posting rest on these settings.
        aggiungi(t.causali, {{"CODICE", 1},
                             {"DESC", QStringLiteral("Inventario iniziale mezzi")},
                             {"TIPO", QStringLiteral("M")},
                             {"SELARTICO", QStringLiteral("M")},
                             {"GIACENZA", QStringLiteral("+")},
                             {"CAR_QTA", QStringLiteral("+")},
                             {"COSTO_ULT", QStringLiteral("S")}});
        // The last registration used: the first movement of an opening is 11.
        aggiungi(t.tab_mag, {{"N_REGISTRA", 10}});
        // Two different rates, so that VAT worked out per code and VAT at a single rate over the
        // whole total give different figures.
        aggiungi(t.tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}, {"RIGA1", QStringLiteral("IVA 22%")}});
        aggiungi(t.tab_iva, {{"CODICE", QStringLiteral("10")}, {"ALIQUOTA", 10}, {"RIGA1", QStringLiteral("IVA 10%")}});
        // Only G1 is known. M2 refers to GX, which has no row here, and its line must come out
        // with the group empty.
        aggiungi(t.gruppi, {{"CODICE", QStringLiteral("G1")}, {"DESC", QStringLiteral("Moto")}});
        const struct
        {
            const char *codice, *iva, *gruppo;
        } modelli[] = {{"M1", "22", "G1"}, {"M2", "22", "GX"}, {"M3", "10", ""}};
        for (const auto &m : modelli) {
            aggiungi(t.mezzi, {{"CODICE", QString::fromLatin1(m.codice)},
                               {"DESC", QStringLiteral("Modello ") + QString::fromLatin1(m.codice)},
                               {"UNITA_MISU", QStringLiteral("NR")},
                               {"ALIQUOTA", QString::fromLatin1(m.iva)},
                               {"GRUPPO", QString::fromLatin1(m.gruppo)}});
            // Four different costs, the same for each model, so that the price on a line tells
            // which field it was read from.
            aggiungi(t.mezpre, {{"CODICE", QString::fromLatin1(m.codice)},
                                {"COSTOMEDIO", 11},
                                {"COSTO", 12},
                                {"COSTO_OLD", 13},
                                {"COSTO_ORD", 14}});
        }
        // The digit in the frame's name picks its model: for "F2", f[1] is '2' and the code
        // becomes "M2". No stock is given, so a later GIACENZA of 1 comes from the opening.
        for (const char *f : {"F1", "F2", "F3"})
            aggiungi(t.mezzitel,
                     {{"CODICE", QStringLiteral("M%1").arg(QLatin1Char(f[1]))}, {"TELAIO", QString::fromLatin1(f)}});
        // The rows are stored with M3 first and M1 after it, so the lines expected as M1, M2, M3
        // cannot come from the record order. Only the F1 row has a description of its own.
        const struct
        {
            const char *codice, *telaio, *desc;
            double giacenza, costo;
            int deposito;
        } pre[] = {{"M3", "F3", "", 1, 50, 2}, {"M2", "F2", "", 1, 200, 3}, {"M1", "F1", "Telaio uno", 1, 100, 2},
                   {"MX", "F4", "", 1, 70, 1}, {"M1", "F5", "", 1, 80, 1},  {"M1", "F6", "", 0, 90, 1}};
        for (const auto &f : pre)
            aggiungi(t.telpre, {{"CODICE", QString::fromLatin1(f.codice)},
                                {"TELAIO", QString::fromLatin1(f.telaio)},
                                {"DESC", QString::fromLatin1(f.desc)},
                                {"GIACENZA", f.giacenza},
                                {"COSTO", f.costo},
                                {"DEPOSITO", f.deposito}});
    }
    // Here codice is the frame's, such as "F1": order 2 of MEZZITEL is searched by it, without the
    // model. nome is the field to read, and -999 means that the frame was not found.
    double telaio(const char *codice, const char *nome)
    {
        t.mezzitel.Refresh();
        t.mezzitel.SetOrder(2);
        if (!t.mezzitel.Seek(QString::fromLatin1(codice)))
            return -999;
        return t.mezzitel.GetDouble(nome);
    }
    // The same for a model, searched by its code on order 1. Like telaio, it refreshes first and
    // leaves the table on another order and record.
    double modello(const char *codice, const char *nome)
    {
        t.mezzi.Refresh();
        t.mezzi.SetOrder(1);
        if (!t.mezzi.Seek(QString::fromLatin1(codice)))
            return -999;
        return t.mezzi.GetDouble(nome);
    }
    // TAB_MAG has one row, added by the constructor, hence the fixed record 1.
    int contatore()
    {
        t.tab_mag.Refresh();
        t.tab_mag.Go(1);
        return t.tab_mag.GetInteger("N_REGISTRA");
    }
};

} // namespace

TEST(AperturaMezzi, OneMovementWithItsVatPerCode)
{
    Apertura_mezzi_prova p;
    // The cost and the deposits are left at their defaults, which means the frame's own cost and a
    // single movement for all the frames.
    const auto e = Genera_mezzi(p.t, {.data = QDate(2025, 1, 2), .causale = 1});
    ASSERT_EQ(e.stato, Esito_apertura_mezzi::Stato::Scritto) << e.messaggio.toStdString();
    // Three of the six frames of the previous year pass; each of the other three fails for a
    // different reason.
    EXPECT_EQ(e.telai, 3);
    EXPECT_EQ(e.movimenti, 1);

    // 100 + 200 at 22 % and 50 at 10 %: taxable 350, VAT 66 + 5 (not 10 %
    // of the whole 350).
    p.t.movmag.Refresh();
    // Stops the test here if the header is missing, before Go(1) moves to a record that would not
    // exist.
    ASSERT_EQ(Record_vivi(p.t.movmag), 1);
    p.t.movmag.Go(1);
    EXPECT_EQ(p.t.movmag.GetInteger("N_REGISTRA"), 11);
    EXPECT_EQ(p.t.movmag.GetDate("DATA_REG"), QDate(2025, 1, 2));
    EXPECT_EQ(p.t.movmag.GetInteger("CAUSALE"), 1);
    EXPECT_EQ(p.t.movmag.GetTrimString("TIPO"), u"M");
    // The previous frames have deposits 2 and 3, but without the deposits option the single header
    // names none.
    EXPECT_EQ(p.t.movmag.GetInteger("DEP_ENTRA"), 0);
    EXPECT_DOUBLE_EQ(p.t.movmag.GetDouble("TMER"), 350);
    EXPECT_DOUBLE_EQ(p.t.movmag.GetDouble("TIMP"), 350);
    EXPECT_DOUBLE_EQ(p.t.movmag.GetDouble("TIVA"), 71);
    // Taxable plus VAT: 350 + 71 = 421.
    EXPECT_DOUBLE_EQ(p.t.movmag.GetDouble("TGEN"), 421);

    // By model and frame; F4 (model missing), F5 (frame missing) and F6 (no
    // stock) left out.
    const struct
    {
        const char *modello, *telaio, *desc, *iva, *gruppo;
        double costo;
    } righe[] = {{"M1", "F1", "Telaio uno", "22", "G1", 100},
                 {"M2", "F2", "Modello M2", "22", "", 200},
                 {"M3", "F3", "Modello M3", "10", "", 50}};
    p.t.movdet.Refresh();
    ASSERT_EQ(Record_vivi(p.t.movdet), 3);
    for (uint32_t r = 1; r <= 3; ++r) {
        const auto &x = righe[r - 1];
        p.t.movdet.Go(r);
        EXPECT_EQ(p.t.movdet.GetInteger("N_REGISTRA"), 11);
        EXPECT_EQ(p.t.movdet.GetTrimString("TIPO"), u"M");
        EXPECT_EQ(p.t.movdet.GetTrimString("TIPOMOV"), u"C");
        EXPECT_EQ(p.t.movdet.GetTrimString("ARTICOLO"), QString::fromLatin1(x.modello));
        EXPECT_EQ(p.t.movdet.GetTrimString("TELAIO"), QString::fromLatin1(x.telaio));
        // F1 keeps the description found on the previous year's frame; F2 and F3 have none there
        // and take the one of the current model.
        EXPECT_EQ(p.t.movdet.GetTrimString("DESC"), QString::fromLatin1(x.desc));
        EXPECT_EQ(p.t.movdet.GetTrimString("UM"), u"NR");
        EXPECT_EQ(p.t.movdet.GetTrimString("IVA"), QString::fromLatin1(x.iva));
        // Empty for two different reasons: the GX of M2 is not in GRUPPI, while M3 has no group at
        // all.
        EXPECT_EQ(p.t.movdet.GetTrimString("GRUPPO"), QString::fromLatin1(x.gruppo));
        EXPECT_DOUBLE_EQ(p.t.movdet.GetDouble("QTA"), 1);
        // With a quantity of 1 and no discount the unit price, the net cost and both amounts are
        // the same figure.
        EXPECT_DOUBLE_EQ(p.t.movdet.GetDouble("PREZZO"), x.costo);
        EXPECT_DOUBLE_EQ(p.t.movdet.GetDouble("COSTONET"), x.costo);
        EXPECT_DOUBLE_EQ(p.t.movdet.GetDouble("IMPORTO"), x.costo);
        EXPECT_DOUBLE_EQ(p.t.movdet.GetDouble("IMPORTONET"), x.costo);
        EXPECT_EQ(p.t.movdet.GetDate("DATACOS"), QDate(2025, 1, 2));
    }
    // Posted to the models and the frames, each frame's cost and the
    // model's last cost set.
    EXPECT_EQ(p.modello("M1", "GIACENZA"), 1);
    EXPECT_EQ(p.modello("M1", "PRO_CAR_QU"), 1);
    EXPECT_EQ(p.modello("M2", "GIACENZA"), 1);
    // The current model had no cost; the 100 comes from the line of F1, not from the 12 on the
    // previous year's model.
    EXPECT_EQ(p.modello("M1", "COSTO"), 100);
    EXPECT_EQ(p.telaio("F1", "GIACENZA"), 1);
    EXPECT_EQ(p.telaio("F2", "GIACENZA"), 1);
    EXPECT_EQ(p.telaio("F3", "COSTO"), 50);
    EXPECT_EQ(p.telaio("F1", "PRO_CAR_QU"), 1);
    // One movement takes one number, however many lines it has.
    EXPECT_EQ(p.contatore(), 11);
}

// The same three frames, now split: three headers with consecutive numbers, each with its own
// deposit, total and VAT.
TEST(AperturaMezzi, WithDepositsEachFrameItsOwnMovement)
{
    Apertura_mezzi_prova p;
    // The area's own DEPOSITI setting is switched on as well as the parameter; every test that
    // passes depositi = true does both.
    modifica(p.t.tab_mag, 1, {{"DEPOSITI", QStringLiteral("S")}});
    const auto e = Genera_mezzi(p.t, {.data = QDate(2025, 1, 2), .causale = 1, .depositi = true});
    ASSERT_EQ(e.stato, Esito_apertura_mezzi::Stato::Scritto) << e.messaggio.toStdString();
    EXPECT_EQ(e.movimenti, 3);
    EXPECT_EQ(e.primo, 11);
    EXPECT_EQ(e.ultimo, 13);
    // The VAT follows each frame's code: 22 % of 100 is 22, 22 % of 200 is 44, 10 % of 50 is 5.
    // Together they give the 71 of the single movement.
    const struct
    {
        int numero, deposito;
        double timp, tiva;
        const char *telaio;
    } testate[] = {{11, 2, 100, 22, "F1"}, {12, 3, 200, 44, "F2"}, {13, 2, 50, 5, "F3"}};
    p.t.movmag.Refresh();
    p.t.movdet.Refresh();
    ASSERT_EQ(Record_vivi(p.t.movmag), 3);
    ASSERT_EQ(Record_vivi(p.t.movdet), 3);
    // Header r and line r can be read together because each movement has exactly one line.
    for (uint32_t r = 1; r <= 3; ++r) {
        const auto &x = testate[r - 1];
        p.t.movmag.Go(r);
        EXPECT_EQ(p.t.movmag.GetInteger("N_REGISTRA"), x.numero);
        EXPECT_EQ(p.t.movmag.GetInteger("DEP_ENTRA"), x.deposito);
        EXPECT_DOUBLE_EQ(p.t.movmag.GetDouble("TIMP"), x.timp);
        EXPECT_DOUBLE_EQ(p.t.movmag.GetDouble("TIVA"), x.tiva);
        EXPECT_DOUBLE_EQ(p.t.movmag.GetDouble("TGEN"), x.timp + x.tiva);
        p.t.movdet.Go(r);
        EXPECT_EQ(p.t.movdet.GetInteger("N_REGISTRA"), x.numero);
        EXPECT_EQ(p.t.movdet.GetTrimString("TELAIO"), QString::fromLatin1(x.telaio));
    }
    // The model's deposits and the frame's deposit.
    p.t.depositi.Refresh();
    p.t.depositi.SetOrder(1);
    // The key is the kind M followed by the model code, so "MM1" is model M1.
    ASSERT_TRUE(p.t.depositi.Seek(QStringLiteral("MM1")));
    // The deposit number selects the column: F1 went into deposit 2 and is counted in QTA2, F2
    // into deposit 3 and is counted in QTA3.
    EXPECT_EQ(p.t.depositi.GetDouble("QTA2"), 1);
    ASSERT_TRUE(p.t.depositi.Seek(QStringLiteral("MM2")));
    EXPECT_EQ(p.t.depositi.GetDouble("QTA3"), 1);
    // The current frame was added without a deposit; the 3 was carried over from the previous
    // year's record.
    EXPECT_EQ(p.telaio("F2", "DEPOSITO"), 3);
    EXPECT_EQ(p.contatore(), 13);
}

// F1 and F2 at 22 %, F3 at 10 %; M2's row missing in the previous MEZZI
// gives F2 a model's cost of 0.
TEST(AperturaMezzi, TheFiveCosts)
{
    // For each choice of cost, the price expected on the lines of F1, F2 and F3, then the VAT of
    // the header.
    const struct
    {
        Costo_mezzo costo;
        double f1, f2, f3, iva;
    } casi[] = {{Costo_mezzo::Telaio, 100, 200, 50, 71},   // 66 + 5
                {Costo_mezzo::Medio, 11, 0, 11, 3.52},     // 2,42 + 1,10
                {Costo_mezzo::Ultimo, 12, 0, 12, 3.84},    // 2,64 + 1,20
                {Costo_mezzo::Vecchio, 13, 0, 13, 4.16},   // 2,86 + 1,30
                {Costo_mezzo::Ordinato, 14, 0, 14, 4.48}}; // 3,08 + 1,40
    for (const auto &c : casi) {
        // A fresh area for each case: a second opening on the same one would add to the stock and
        // number from 12.
        Apertura_mezzi_prova p;
        // Record 2 is M2, as the constructor adds the models in order. With the row gone, the four
        // model costs have no source for F2, while the frame's own cost of 200 is not affected.
        p.t.mezpre.Go(2);
        p.t.mezpre.Delete();
        p.t.mezpre.Commit();
        const auto e = Genera_mezzi(p.t, {.data = QDate(2025, 1, 2), .causale = 1, .costo = c.costo});
        ASSERT_EQ(e.stato, Esito_apertura_mezzi::Stato::Scritto) << e.messaggio.toStdString();
        p.t.movdet.Refresh();
        const double atteso[] = {c.f1, c.f2, c.f3};
        for (uint32_t r = 1; r <= 3; ++r) {
            p.t.movdet.Go(r);
            // F2 keeps its line even at a price of 0: a missing cost does not leave the frame out.
            EXPECT_DOUBLE_EQ(p.t.movdet.GetDouble("PREZZO"), atteso[r - 1]) << int(c.costo) << " line " << r;
        }
        p.t.movmag.Refresh();
        p.t.movmag.Go(1);
        // For the average cost, for example, 11 + 0 + 11 = 22.
        EXPECT_DOUBLE_EQ(p.t.movmag.GetDouble("TIMP"), c.f1 + c.f2 + c.f3) << int(c.costo);
        EXPECT_DOUBLE_EQ(p.t.movmag.GetDouble("TIVA"), c.iva) << int(c.costo);
    }
}

// With the three current frames deleted, F1, F2 and F3 are left out for the same reason as F5, so
// none of the six remains.
TEST(AperturaMezzi, NothingInStockHereWritesNothing)
{
    Apertura_mezzi_prova p;
    for (uint32_t r = 1; r <= 3; ++r) {
        p.t.mezzitel.Go(r);
        p.t.mezzitel.Delete();
        p.t.mezzitel.Commit();
    }
    const auto e = Genera_mezzi(p.t, {.data = QDate(2025, 1, 2), .causale = 1});
    EXPECT_EQ(e.stato, Esito_apertura_mezzi::Stato::Nulla);
    EXPECT_EQ(Record_vivi(p.t.movmag), 0);
    // The counter moves only when a movement is written, so the next one will still be 11.
    EXPECT_EQ(p.contatore(), 10);
}

// Esc answered Yes at a frame being read keeps the frames read before it
// (read by model and frame: M1/F1, M1/F5, M2/F2, ...): at the first nothing
// is written, at the second F1 gets its movement; once the writes start
// Esc asks nothing and the whole opening is written.
TEST(AperturaMezzi, EscKeepsTheFramesReadBeforeIt)
{
    // The previous area has six frames, so step 7 falls past the reading and all three movements
    // are written. At step 2 the stop comes on M1/F5, with only F1 kept: one movement, counter 10
    // + 1 = 11.
    const struct
    {
        int passo;
        Esito_apertura_mezzi::Stato stato;
        int movimenti, contatore;
        double m1, f1;
    } casi[] = {{1, Esito_apertura_mezzi::Stato::Abbandonato, 0, 10, 0, 0},
                {2, Esito_apertura_mezzi::Stato::Scritto, 1, 11, 1, 1},
                {7, Esito_apertura_mezzi::Stato::Scritto, 3, 13, 1, 1}};
    for (const auto &c : casi) {
        // Adds the step to each failure message, since the checks below are shared by the three
        // cases.
        SCOPED_TRACE(c.passo);
        Apertura_mezzi_prova p;
        modifica(p.t.tab_mag, 1, {{"DEPOSITI", QStringLiteral("S")}});
        Avanzamento_prova a;
        // Has to be set before the run, which is when the bar is stepped.
        a.abbandona_al_passo = c.passo;
        const auto e = Genera_mezzi(p.t, {.data = QDate(2025, 1, 2), .causale = 1, .depositi = true}, &a);
        EXPECT_EQ(e.stato, c.stato);
        EXPECT_EQ(Record_vivi(p.t.movmag), c.movimenti);
        // One line a movement when working by deposits, so the same count holds for both tables.
        EXPECT_EQ(Record_vivi(p.t.movdet), c.movimenti);
        EXPECT_EQ(p.modello("M1", "GIACENZA"), c.m1);
        EXPECT_EQ(p.telaio("F1", "GIACENZA"), c.f1);
        EXPECT_EQ(p.contatore(), c.contatore);
        // The reading and the writes form one single operation, in the third case too. The text
        // must end with the question on giving up; the assertion on the size comes first because
        // at(0) needs an entry.
        ASSERT_EQ(a.operazioni.size(), 1);
        EXPECT_TRUE(a.operazioni.at(0).endsWith(
            QStringLiteral("ATTENZIONE ! Operazione non completata. Si vuole abbandonare lo stesso ?")));
    }
}

// Works by deposits, so that the three movements, the models, the frames and the deposit rows all
// have to appear together or not at all.
TEST(AperturaMezzi, AKilledOpeningLeavesTheAreaAsItWasOrOpenedWhole)
{
    Apertura_mezzi_prova p;
    modifica(p.t.tab_mag, 1, {{"DEPOSITI", QStringLiteral("S")}});
    const QString precedente = p.precedente;
    const int uccisioni = Uccidi_a_ogni_scrittura(
        [&precedente] {
            // Opened inside the lambda, so each run has handles of its own and the fixture's are
            // used only to look at the result.
            Tabelle_apertura_mezzi_prova t(precedente);
            return Genera_mezzi(t, {.data = QDate(2025, 1, 2), .causale = 1, .depositi = true}).stato ==
                   Esito_apertura_mezzi::Stato::Scritto;
        },
        [&](long k) {
            // One figure from the first movement, number 11 for F1, and one from the last, number
            // 13 for F3. A kill that left only the first posted would give m1 = 1 with f3 = 0 and
            // fail the first check below.
            const double m1 = p.modello("M1", "GIACENZA"), f3 = p.telaio("F3", "GIACENZA");
            if (m1 == 1) {
                EXPECT_EQ(f3, 1) << "at write " << k;
                EXPECT_EQ(Record_vivi(p.t.movmag), 3) << "at write " << k;
                EXPECT_EQ(Record_vivi(p.t.movdet), 3) << "at write " << k;
                EXPECT_EQ(p.contatore(), 13) << "at write " << k;
                return;
            }
            EXPECT_EQ(m1, 0) << "at write " << k;
            EXPECT_EQ(f3, 0) << "at write " << k;
            // M2 belongs to the movement between the two, so all three postings are checked for
            // having left no stock.
            EXPECT_EQ(p.modello("M2", "GIACENZA"), 0) << "at write " << k;
            EXPECT_EQ(Record_vivi(p.t.movmag), 0) << "at write " << k;
            EXPECT_EQ(Record_vivi(p.t.movdet), 0) << "at write " << k;
            p.t.depositi.Refresh();
            // Rows a posting appended may stay, their figures at zero.
            for (uint32_t r = 1; r <= p.t.depositi.RecCount(); ++r) {
                // F1 and F3 go into deposit 2 and F2 into deposit 3, so these two columns take in
                // every quantity the opening could post. Both can only grow here, and the sum is
                // zero only if each is.
                p.t.depositi.Go(r);
                EXPECT_EQ(p.t.depositi.GetDouble("QTA2") + p.t.depositi.GetDouble("QTA3"), 0) << "at write " << k;
            }
            // The numbers 11 to 13 must not be used up by an opening that was not completed.
            EXPECT_EQ(p.contatore(), 10) << "at write " << k;
        });
    // More than five interrupted writes are required, so that the test cannot pass on a run that
    // was barely disturbed.
    EXPECT_GT(uccisioni, 5);
    // As with the packaging, no _REG file may be left in the current area at the end.
    EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
}
