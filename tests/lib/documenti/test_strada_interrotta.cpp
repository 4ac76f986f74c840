// The main road killed and on two workstations: a supplier load, a
// customer order, its transport document, the deferred invoice of that
// document and a credit note, through the routines the forms call. A save
// or deletion killed at any write is undone by the next start's recovery,
// every figure back as it was before the step; two workstations on the
// road at once share no number and lose no posting.

#include "lib/documenti/registrazione.h"
#include "lib/ganci.h"

#include "lib/archivi/sessione.h"
#include "strada_fixture.h"

#include <QDir>

#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// The figures a shop looks at after each step.
struct Cifre
{
    double giacenza1 = 0, giacenza2 = 0, deposito1 = 0, deposito2 = 0;
    double medio1 = 0, ultimo1 = 0, medio2 = 0, ultimo2 = 0;
    double impegnato1 = 0, impegnato2 = 0;
    double consegnato1 = 0, consegnato2 = 0;
    QString stato_ordine, stato_ddt;
    double fatturato_marzo = 0, fatturato_totale = 0, fatturato_documenti = 0;
    int rate = 0;
    double importo_rate = 0;
    int registri = 0;          // TOTFAT records handed over to accounting
    double totale_fattura = 0; // T_FATTURA of the invoice's hand-over record
    double totale_nota = 0;    // and of the credit note's
    int conta_ordini = 0, conta_ddt = 0, conta_fatture = 0, conta_note = 0;
};

double campo(Tabella &t, uint32_t r, const char *f)
{
    t.Refresh();
    t.Go(r);
    return t.GetDouble(f);
}

// The figures of order 41, transport document 42, invoice 121 and credit
// note 4 of the customer 1/7.
Cifre cifre(Strada_libreria &s)
{
    Cifre c;
    c.giacenza1 = campo(s.e.articoli, Strada_libreria::a1, "GIACENZA");
    c.giacenza2 = campo(s.e.articoli, Strada_libreria::a2, "GIACENZA");
    c.medio1 = campo(s.e.articoli, Strada_libreria::a1, "COS_MED_PO");
    c.ultimo1 = campo(s.e.articoli, Strada_libreria::a1, "COSTO_ULT");
    c.medio2 = campo(s.e.articoli, Strada_libreria::a2, "COS_MED_PO");
    c.ultimo2 = campo(s.e.articoli, Strada_libreria::a2, "COSTO_ULT");
    c.impegnato1 = campo(s.e.articoli, Strada_libreria::a1, "IMPEGNATO");
    c.impegnato2 = campo(s.e.articoli, Strada_libreria::a2, "IMPEGNATO");
    Tabella &dep = s.depositi;
    dep.Refresh();
    for (uint32_t r = 1; r <= dep.RecCount(); ++r) {
        dep.Go(r);
        if (dep.IsDeleted() || dep.GetTrimString("TIPO") != u"A")
            continue;
        const QString codice = dep.GetTrimString("CODICE");
        if (codice == u"A1")
            c.deposito1 += dep.GetDouble("QTA1");
        else if (codice == u"A2")
            c.deposito2 += dep.GetDouble("QTA1");
    }
    if (const uint32_t r = s.riga_ordine(41, 1))
        c.consegnato1 = campo(s.ordmovc, r, "QTACONS");
    if (const uint32_t r = s.riga_ordine(41, 2))
        c.consegnato2 = campo(s.ordmovc, r, "QTACONS");
    s.ordcli.Refresh();
    for (uint32_t r = 1; r <= s.ordcli.RecCount(); ++r) {
        s.ordcli.Go(r);
        if (!s.ordcli.IsDeleted() && s.ordcli.GetLong("NUMERO") == 41)
            c.stato_ordine = s.ordcli.GetTrimString("STATO");
    }
    if (const uint32_t r = s.record_di(s.bolle, 42, int(s.vendita)))
        c.stato_ddt = (s.bolle.Go(r), s.bolle.GetTrimString("STATO"));
    Tabella &cl = s.clstofat;
    cl.Refresh();
    for (uint32_t r = 1; r <= cl.RecCount(); ++r) {
        cl.Go(r);
        if (!cl.IsDeleted() && cl.GetInteger("MMCC") == 1 && cl.GetInteger("SSSS") == 7 &&
            cl.GetInteger("ANNO") == 2025) {
            c.fatturato_marzo += cl.GetDouble("MAR_1");
            c.fatturato_totale += cl.GetDouble("TOT_1");
            c.fatturato_documenti += cl.GetDouble("TOTGEN");
        }
    }
    Tabella &ef = s.effetti;
    ef.Refresh();
    for (uint32_t r = 1; r <= ef.RecCount(); ++r) {
        ef.Go(r);
        if (!ef.IsDeleted()) {
            ++c.rate;
            c.importo_rate += ef.GetDouble("T_RATA");
        }
    }
    Tabella &tf = s.e.totfat;
    tf.Refresh();
    for (uint32_t r = 1; r <= tf.RecCount(); ++r) {
        tf.Go(r);
        if (tf.IsDeleted())
            continue;
        ++c.registri;
        (tf.GetTrimString("TIPO") == u"NC" ? c.totale_nota : c.totale_fattura) += tf.GetDouble("T_FATTURA");
    }
    c.conta_ordini = int(campo(s.e.tab_mag, 1, "N_ORDCLI"));
    c.conta_ddt = int(campo(s.e.tab_mag, 1, "CONTA1"));
    c.conta_fatture = int(campo(s.e.tab_auv, 1, "AU_NUM1"));
    c.conta_note = int(campo(s.e.tab_auv, 1, "AU_NUM3"));
    return c;
}

// The figures by name, numbers to six decimals.
std::vector<std::pair<const char *, QString>> voci(const Cifre &c)
{
    auto n = [](double x) { return QString::number(x, 'f', 6); };
    return {{"stock of A1", n(c.giacenza1)},
            {"stock of A2", n(c.giacenza2)},
            {"deposit 1 of A1", n(c.deposito1)},
            {"deposit 1 of A2", n(c.deposito2)},
            {"average cost of A1", n(c.medio1)},
            {"last cost of A1", n(c.ultimo1)},
            {"average cost of A2", n(c.medio2)},
            {"last cost of A2", n(c.ultimo2)},
            {"committed A1", n(c.impegnato1)},
            {"committed A2", n(c.impegnato2)},
            {"order line 1 delivered", n(c.consegnato1)},
            {"order line 2 delivered", n(c.consegnato2)},
            {"order state", c.stato_ordine},
            {"transport document state", c.stato_ddt},
            {"turnover of March", n(c.fatturato_marzo)},
            {"turnover of the year", n(c.fatturato_totale)},
            {"documents' total of the year", n(c.fatturato_documenti)},
            {"instalments", n(c.rate)},
            {"instalments' amount", n(c.importo_rate)},
            {"accounting records", n(c.registri)},
            {"invoice's accounting total", n(c.totale_fattura)},
            {"credit note's accounting total", n(c.totale_nota)},
            {"order counter", n(c.conta_ordini)},
            {"transport document counter", n(c.conta_ddt)},
            {"invoice counter", n(c.conta_fatture)},
            {"credit note counter", n(c.conta_note)}};
}

void confronta(const Cifre &a, const Cifre &atteso)
{
    const auto x = voci(a), y = voci(atteso);
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_EQ(x[i].second.toStdString(), y[i].second.toStdString()) << x[i].first;
}

Foto_strada foto(Strada_libreria &s)
{
    return Fotografa({&s.e.articoli, &s.depositi, &s.e.tab_mag, &s.e.tab_auv, &s.ordcli,   &s.ordmovc,  &s.bolle,
                      &s.bolmov,     &s.bolalt,   &s.e.fatture, &s.e.fatmov,  &s.e.fatalt, &s.e.totfat, &s.effetti,
                      &s.maturato,   &s.clstofat, &s.clidepar,  &s.movmag,    &s.movdet,   &s.e.clienti});
}

// The step run in a child killed at its write 1, 2, 3 ... until a run
// completes. After every kill the next start's recovery gives back the
// tables exactly as before the step, with the shop's figures prima; or,
// when the kill came after the posting had ended (prints, files), the step
// stands whole, with the figures dopo. Returns the number of kills undone.
int uccisoAOgniScrittura(Strada_libreria &s, const std::function<bool(long)> &passo, const Cifre &prima,
                         const Cifre &dopo)
{
    int uccisioni = 0;
    for (long k = 1; k < 5000; ++k) {
        const Foto_strada foto_prima = foto(s);
        const pid_t figlio = ::fork();
        if (figlio == 0)
            ::_exit(passo(k) ? 0 : 5);
        int st = 0;
        ::waitpid(figlio, &st, 0);
        if (WIFEXITED(st)) {
            EXPECT_EQ(WEXITSTATUS(st), 0) << "the step failed with no kill, at write " << k;
            SCOPED_TRACE("figures after the step");
            confronta(cifre(s), dopo);
            return uccisioni;
        }
        if (!WIFSIGNALED(st)) {
            ADD_FAILURE() << "child status " << st;
            return uccisioni;
        }
        EXPECT_LE(Recupera_registrazioni_interrotte(Sessione_corrente().Area_1), 1);
        EXPECT_EQ(Recupera_registrazioni_interrotte(Sessione_corrente().Area_1), 0)
            << "a second recovery found work, at write " << k;
        EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
        const std::vector<std::string> diversi = differenze(foto_prima, foto(s));
        if (!diversi.empty() && voci(cifre(s)) == voci(dopo)) {
            // Killed after the posting: the step is whole.
            EXPECT_GT(uccisioni, 0);
            return uccisioni;
        }
        ++uccisioni;
        for (const std::string &x : diversi)
            ADD_FAILURE() << x << " after a kill at write " << k;
        {
            SCOPED_TRACE("figures after a kill at write " + std::to_string(k));
            confronta(cifre(s), prima);
        }
        if (::testing::Test::HasFailure())
            return uccisioni;
    }
    ADD_FAILURE() << "the step never completed";
    return uccisioni;
}

} // namespace

// The road step by step, each step of the documents killed at every write
// of its save or deletion and recovered; the figures after each step are
// worked out by hand.
TEST(StradaInterrotta, EachStepKilledAtEveryWriteGivesBackTheFiguresBeforeIt)
{
    Strada_libreria s;
    Cifre c;
    c.conta_ordini = 40;
    c.conta_ddt = 41;
    c.conta_fatture = 120;
    c.conta_note = 3;

    // Load from the supplier: A1 20 at 4.50 less 10 % = 4.05 (value 81.00),
    // A2 10 at 12.00 (120.00), into deposit 1.
    ASSERT_TRUE(s.carica(20, 10)) << s.servizi.prompts.texts().join(u'|').toStdString();
    c.giacenza1 = c.deposito1 = 20;
    c.giacenza2 = c.deposito2 = 10;
    c.medio1 = c.ultimo1 = 4.05; // 81.00 / 20
    c.medio2 = c.ultimo2 = 12;   // 120.00 / 10
    confronta(cifre(s), c);

    // Order 41: A1 10 and A2 4, committed, in state "I".
    ASSERT_EQ(s.ordina(10, 4), 41) << s.servizi.prompts.texts().join(u'|').toStdString();
    c.conta_ordini = 41;
    c.impegnato1 = 10;
    c.impegnato2 = 4;
    c.stato_ordine = QStringLiteral("I");
    confronta(cifre(s), c);

    // Transport document 42 from the order, killed: A1 6 of 10 and A2 all
    // 4 out of deposit 1: A1 20 - 6 = 14, A2 10 - 4 = 6; committed 10 - 6 =
    // 4 and 0; the order partly delivered ("P"); the document to invoice.
    const Cifre prima_ddt = c;
    c.giacenza1 = c.deposito1 = 14;
    c.giacenza2 = c.deposito2 = 6;
    c.impegnato1 = 4;
    c.impegnato2 = 0;
    c.consegnato1 = 6;
    c.consegnato2 = 4;
    c.stato_ordine = QStringLiteral("P");
    c.stato_ddt = QStringLiteral("E");
    c.conta_ddt = 42;
    const int u1 = uccisoAOgniScrittura(
        s, [&](long k) { return s.consegna(41, 6, 4, k) == 42; }, prima_ddt, c);
    EXPECT_GT(u1, 10);
    if (HasFailure())
        return;

    // Deferred invoice 121 of the transport document, killed. A1 6 x 9.50
    // = 57.00 + 22 % 12.54; A2 4 x 20.00 = 80.00 + 10 % 8.00: net 137.00,
    // total 157.54 in two bank receipts of 78.77. No stock moves (the
    // transport document moved it); the document is invoiced ("F").
    const Cifre prima_fattura = c;
    c.stato_ddt = QStringLiteral("F");
    c.fatturato_marzo = c.fatturato_totale = 137;
    c.fatturato_documenti = 157.54;
    c.rate = 2;
    c.importo_rate = 157.54;
    c.registri = 1;
    c.totale_fattura = 157.54;
    c.conta_fatture = 121;
    const int u2 = uccisoAOgniScrittura(
        s, [&](long k) { return s.fattura(42, k) == 121; }, prima_fattura, c);
    EXPECT_GT(u2, 10);
    if (HasFailure())
        return;

    // Credit note 4 for 2 of A1 at 9.50 = 19.00 + 22 % 4.18 = 23.18; the
    // goods come back into deposit 1: 14 + 2 = 16; the turnover goes down
    // by 19.00 to 118.00 and the documents' total by 23.18 to 134.36.
    ASSERT_EQ(s.nota(121, 2), 4) << s.servizi.prompts.texts().join(u'|').toStdString();
    c.giacenza1 = c.deposito1 = 16;
    c.fatturato_marzo = c.fatturato_totale = 118;
    c.fatturato_documenti = 134.36;
    c.registri = 2;
    c.totale_nota = 23.18;
    c.conta_note = 4;
    confronta(cifre(s), c);

    // The credit note deleted, killed: everything of it goes, and its
    // number, the last of its series, goes back.
    const Cifre prima_eliminazione = c;
    c.giacenza1 = c.deposito1 = 14;
    c.fatturato_marzo = c.fatturato_totale = 137;
    c.fatturato_documenti = 157.54;
    c.registri = 1;
    c.totale_nota = 0;
    c.conta_note = 3;
    const int u3 = uccisoAOgniScrittura(
        s, [&](long k) { return s.elimina_fattura(4, s.e.nota, k); }, prima_eliminazione, c);
    EXPECT_GT(u3, 10);
}

// Two workstations on the road at once, each taking its own orders of the
// same articles through delivery and invoice, round after round.
TEST(StradaInterrotta, TwoWorkstationsDeliverAndInvoiceTheirOwnOrdersExactly)
{
    Strada_libreria s;
    // A1 100 and A2 50 in stock.
    ASSERT_TRUE(s.carica(100, 50)) << s.servizi.prompts.texts().join(u'|').toStdString();
    constexpr int giri = 5;
    pid_t figli[2];
    for (int st = 0; st < 2; ++st) {
        figli[st] = ::fork();
        if (figli[st] == 0) {
            s.area.Postazione(st);
            Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_ordini>(); };
            for (int g = 0; g < giri; ++g) {
                // Order A1 3 and A2 1; delivered A1 2 and A2 1; invoiced.
                const int ordine = s.ordina(3, 1);
                if (ordine == 0)
                    ::_exit(3);
                const int ddt = s.consegna(ordine, 2, 1);
                if (ddt == 0)
                    ::_exit(4);
                if (s.fattura(ddt) == 0)
                    ::_exit(5);
            }
            ::_exit(0);
        }
    }
    // A bounded wait: a workstation still running long after the other
    // would be waiting for a lock that is never released.
    for (pid_t f : figli) {
        int st = 0;
        pid_t fatto = 0;
        for (int i = 0; i < 6000 && (fatto = ::waitpid(f, &st, WNOHANG)) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (fatto == 0) {
            for (pid_t g : figli)
                ::kill(g, SIGKILL);
            for (pid_t g : figli)
                ::waitpid(g, nullptr, 0);
            FAIL() << "a workstation never finished: deadlock";
        }
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    }
    constexpr int n = 2 * giri;
    // Numbers: orders 41.., transport documents 42.., invoices 121..,
    // each once, with no gap; the counters at the last.
    auto numeri = [&](Tabella &t) {
        std::multiset<int> v;
        t.Refresh();
        for (uint32_t r = 1; r <= t.RecCount(); ++r) {
            t.Go(r);
            if (!t.IsDeleted())
                v.insert(t.GetLong("NUMERO"));
        }
        return v;
    };
    auto consecutivi = [&](const std::multiset<int> &v, int primo) {
        std::multiset<int> attesi;
        for (int i = 0; i < n; ++i)
            attesi.insert(primo + i);
        return v == attesi;
    };
    EXPECT_TRUE(consecutivi(numeri(s.ordcli), 41));
    EXPECT_TRUE(consecutivi(numeri(s.bolle), 42));
    EXPECT_TRUE(consecutivi(numeri(s.e.fatture), 121));
    EXPECT_EQ(campo(s.e.tab_mag, 1, "N_ORDCLI"), 40 + n);
    EXPECT_EQ(campo(s.e.tab_mag, 1, "CONTA1"), 41 + n);
    EXPECT_EQ(campo(s.e.tab_auv, 1, "AU_NUM1"), 120 + n);
    // Stock: A1 100 - 10 x 2 = 80, A2 50 - 10 x 1 = 40; committed: the
    // one A1 left on each order, 10.
    EXPECT_DOUBLE_EQ(campo(s.e.articoli, Strada_libreria::a1, "GIACENZA"), 80);
    EXPECT_DOUBLE_EQ(campo(s.e.articoli, Strada_libreria::a2, "GIACENZA"), 40);
    EXPECT_DOUBLE_EQ(campo(s.e.articoli, Strada_libreria::a1, "IMPEGNATO"), 10);
    EXPECT_DOUBLE_EQ(campo(s.e.articoli, Strada_libreria::a2, "IMPEGNATO"), 0);
    // Every order: line 1 delivered 2 of 3, line 2 all, state "P".
    s.ordmovc.Refresh();
    int righe = 0;
    for (uint32_t r = 1; r <= s.ordmovc.RecCount(); ++r) {
        s.ordmovc.Go(r);
        if (s.ordmovc.IsDeleted())
            continue;
        ++righe;
        EXPECT_DOUBLE_EQ(s.ordmovc.GetDouble("QTACONS"), s.ordmovc.GetInteger("DETTAGLIO") == 1 ? 2 : 1) << r;
    }
    EXPECT_EQ(righe, 2 * n);
    for (uint32_t r = 1; r <= s.ordcli.RecCount(); ++r) {
        s.ordcli.Go(r);
        EXPECT_EQ(s.ordcli.GetTrimString("STATO"), QStringLiteral("P")) << r;
    }
    // Turnover: each invoice 2 x 9.50 + 20.00 = 39.00 net, 2 x 9.50 x 1.22
    // = 23.18 + 20.00 x 1.10 = 22.00, 45.18 in all; ten of them.
    s.clstofat.Refresh();
    ASSERT_EQ(s.clstofat.RecCount(), 1u);
    s.clstofat.Go(1);
    EXPECT_NEAR(s.clstofat.GetDouble("MAR_1"), 390, 1e-9);
    EXPECT_NEAR(s.clstofat.GetDouble("TOT_1"), 390, 1e-9);
    EXPECT_NEAR(s.clstofat.GetDouble("TOTGEN"), 451.8, 1e-9);
    // One accounting record and two bank receipts of 22.59 per invoice.
    auto vivi = [](Tabella &t, const char *importo) {
        std::pair<int, double> v{0, 0.0};
        t.Refresh();
        for (uint32_t r = 1; r <= t.RecCount(); ++r) {
            t.Go(r);
            if (!t.IsDeleted()) {
                ++v.first;
                v.second += t.GetDouble(importo);
            }
        }
        return v;
    };
    const auto registri = vivi(s.e.totfat, "T_FATTURA");
    EXPECT_EQ(registri.first, n);
    EXPECT_NEAR(registri.second, 451.8, 1e-9);
    const auto rate = vivi(s.effetti, "T_RATA");
    EXPECT_EQ(rate.first, 2 * n);
    EXPECT_NEAR(rate.second, 451.8, 1e-9);
}
