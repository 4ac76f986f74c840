// Business trips without their form: numbering (counted, skipping numbers
// in use, typed), the header, notes, expense and product lines read back
// with the expense total worked by hand, the checks that stop a save,
// editing a stored trip, a deletion that takes every line of the trip, a
// save and a deletion killed at every write, a trip held elsewhere, two
// workstations saving at once.

#include "lib/ordini/trasferte.h"

#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"

#include "lib/area_fixture.h"
#include "lib/documenti/numeri_vivi.h"
#include "lib/documenti/salvataggi_prova.h"
#include "lib/tabelle_prova.h"

#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// N_TRAS 7; trip 8 already stored by hand, so the counter's next number is
// taken and 9 is given.
struct Ambiente_trasferte
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella tras, cost, arve, note, tab_mag;

    Ambiente_trasferte()
    {
        for (auto [t, n] : {std::pair{&tras, "TRU_TRAS"},
                            {&cost, "TRU_COST"},
                            {&arve, "TRU_ARVE"},
                            {&note, "TRU_NOTE"},
                            {&tab_mag, "TAB_MAG"}})
            apriTabella(*t, QString::fromLatin1(n));
        aggiungi(tab_mag, {{"N_TRAS", 7}});
        aggiungi(tras, {{"NUMERO", 8}, {"STATO", "C"}});
    }
    int contatore()
    {
        tab_mag.Refresh();
        tab_mag.Go(1);
        return tab_mag.GetLong("N_TRAS");
    }
    std::map<std::string, double> stato() { return vive({&tras, &cost, &arve, &note, &tab_mag}); }
    QString messaggi() const { return servizi.prompts.texts().join(u'|'); }
    // The live lines of a trip in a line table, "field=value" joined.
    QStringList righe(Tabella &t, int numero, std::initializer_list<const char *> campi)
    {
        QStringList r;
        t.Refresh();
        for (uint32_t i = 1; i <= t.RecCount(); ++i) {
            t.Go(i);
            if (t.IsDeleted() || t.GetLong("NUMERO") != numero)
                continue;
            QStringList v;
            for (const char *c : campi)
                v << t.GetTrimString(c).trimmed();
            r << v.join(u' ');
        }
        return r;
    }
};

Dati_trasferta milano(int numero = 0)
{
    Dati_trasferta d;
    d.numero = numero;
    d.data = QDate(2025, 2, 20);
    d.stato = QStringLiteral("C");
    d.dataini = QDate(2025, 3, 1);
    d.datafin = QDate(2025, 3, 4);
    d.mmcc = 3;
    d.ssss = 12;
    d.codage = 2;
    d.noteage = QStringLiteral("Avvisare il negozio");
    d.mkdage = true;
    d.codtru = QStringLiteral("an01");
    d.motivo = QStringLiteral("Promozione primavera");
    d.tipotra = QStringLiteral("T");
    d.costotra = 84.6;
    d.prenotatra = true;
    d.albergo = QStringLiteral("h1");
    d.notti = 3;
    d.costoalb = 270;
    d.imptra = 450;
    d.articolo = QStringLiteral("KIT1");
    d.impdafat = 120;
    d.pagamento = 4;
    d.note = QStringLiteral("Portare il materiale espositivo");
    return d;
}

std::vector<Spesa_trasferta> treSpese()
{
    return {{QStringLiteral("Taxi"), 12.5, QDate(2025, 3, 1), 0, false},
            {QStringLiteral("Cena"), 30.25, QDate(2025, 3, 2), 0, false},
            {QStringLiteral("Parcheggio"), 7, {}, 0, false}};
}

std::vector<Prodotto_trasferta> dueProdotti()
{
    return {{QStringLiteral("ros01"), 9.9, 12, 0, false}, {QStringLiteral("CIP02"), 15.5, 4, 0, false}};
}

int salvaMilano(Ambiente_trasferte &a)
{
    Trasferta t;
    EXPECT_TRUE(t.Apri());
    Esito_trasferta e;
    EXPECT_TRUE(t.Salva(milano(), treSpese(), dueProdotti(), e)) << a.messaggi().toStdString();
    return e.numero;
}

} // namespace

// A new trip takes N_TRAS + 1 = 8, in use, so 9; the counter follows; the
// header, the notes and the lines are stored; IMPRIC = 12,50 + 30,25 + 7,00
// = 49,75.
TEST(Trasferte, ANewTripIsNumberedAndStoredWhole)
{
    Ambiente_trasferte a;
    {
        Trasferta t;
        ASSERT_TRUE(t.Apri());
        EXPECT_EQ(t.Numero_disponibile(), 9);
    }
    ASSERT_EQ(salvaMilano(a), 9);
    EXPECT_EQ(a.contatore(), 9);
    a.tras.Refresh();
    ASSERT_EQ(Record_vivi(a.tras), 2);
    a.tras.Go(2);
    EXPECT_EQ(a.tras.GetLong("NUMERO"), 9);
    EXPECT_EQ(a.tras.GetDate("DATA"), QDate(2025, 2, 20));
    EXPECT_EQ(a.tras.GetTrimString("STATO"), QStringLiteral("C"));
    EXPECT_EQ(a.tras.GetTrimString("CODTRU"), QStringLiteral("AN01"));
    EXPECT_EQ(a.tras.GetTrimString("ALBERGO"), QStringLiteral("H1"));
    EXPECT_EQ(a.tras.GetLong("MKDAGE"), 1);
    EXPECT_EQ(a.tras.GetLong("MKDTRU"), 0);
    EXPECT_EQ(a.tras.GetLong("PRENOTATRA"), 1);
    EXPECT_DOUBLE_EQ(a.tras.GetDouble("COSTOTRA"), 84.6);
    EXPECT_DOUBLE_EQ(a.tras.GetDouble("IMPTRA"), 450);
    EXPECT_DOUBLE_EQ(a.tras.GetDouble("IMPRIC"), 49.75);
    EXPECT_EQ(a.tras.GetLong("NOTTI"), 3);
    EXPECT_EQ(a.tras.GetLong("PAGAMENTO"), 4);
    EXPECT_EQ(a.righe(a.note, 9, {"NOTE"}), QStringList{QStringLiteral("Portare il materiale espositivo")});
    EXPECT_EQ(
        a.righe(a.cost, 9, {"TIPO", "IMPORTO"}),
        (QStringList{QStringLiteral("Taxi 12.50"), QStringLiteral("Cena 30.25"), QStringLiteral("Parcheggio 7.00")}));
    EXPECT_EQ(a.righe(a.arve, 9, {"CODICE", "PREZZO", "QTA"}),
              (QStringList{QStringLiteral("ROS01 9.9000 12.000"), QStringLiteral("CIP02 15.5000 4.000")}));

    Trasferta t;
    ASSERT_TRUE(t.Apri());
    ASSERT_TRUE(t.Carica(9));
    EXPECT_FALSE(t.Sola_lettura());
    EXPECT_EQ(t.Dati().motivo, QStringLiteral("Promozione primavera"));
    EXPECT_EQ(t.Dati().note, QStringLiteral("Portare il materiale espositivo"));
    EXPECT_EQ(t.Spese().size(), 3u);
    EXPECT_EQ(t.Prodotti().size(), 2u);
}

// The status bar follows the numbering: each number tried from N_TRAS + 1
// = 8 (in use) to 9, then the update.
TEST(Trasferte, TheStatusNamesEachNumberTried)
{
    Ambiente_trasferte a;
    Trasferta t;
    ASSERT_TRUE(t.Apri());
    Esito_trasferta e;
    QStringList stati;
    ASSERT_TRUE(t.Salva(milano(), treSpese(), dueProdotti(), e, [&](const QString &x) { stati << x; }))
        << a.messaggi().toStdString();
    const QStringList attesi{QStringLiteral(" Assegnazione numero in corso ..."),
                             QStringLiteral(" Assegnazione N° 8 in corso ..."),
                             QStringLiteral(" Assegnazione N° 9 in corso ..."),
                             QStringLiteral(" Aggiornamento Trasferta n° 9 del 20.02.2025 in corso...")};
    const qsizetype da = stati.indexOf(attesi.front());
    ASSERT_GE(da, 0) << stati.join(u'|').toStdString();
    EXPECT_EQ(stati.mid(da, attesi.size()), attesi);
}

// A typed number: free and not above the counter is taken, the counter
// stays; above it or in use is refused.
TEST(Trasferte, ATypedNumberIsCheckedAgainstTheArchiveAndTheCounter)
{
    struct Caso
    {
        int numero;
        bool salvata;
        const char *messaggio;
    };
    for (const Caso &k : {Caso{5, true, ""}, Caso{8, false, "ATTENZIONE ! Numero Trasferta già presente in archivio"},
                          Caso{12, false, "ATTENZIONE ! Numero Trasferta maggiore di quello esistente in tabella"}}) {
        SCOPED_TRACE(k.numero);
        Ambiente_trasferte a;
        Trasferta t;
        ASSERT_TRUE(t.Apri());
        Esito_trasferta e;
        EXPECT_EQ(t.Salva(milano(k.numero), treSpese(), {}, e), k.salvata);
        EXPECT_EQ(a.messaggi(), QString::fromUtf8(k.messaggio));
        EXPECT_EQ(a.contatore(), 7);
        EXPECT_EQ(Record_vivi(a.cost), k.salvata ? 3 : 0);
    }
}

// Each check that stops a save, its message and control; nothing written.
TEST(Trasferte, TheChecksStopTheSave)
{
    struct Caso
    {
        const char *nome;
        std::function<void(Dati_trasferta &)> cambia;
        const char *messaggio, *campo;
    };
    const std::vector<Caso> casi = {
        {"no date", [](Dati_trasferta &d) { d.data = {}; }, "ATTENZIONE ! Inserire la Data", "ME_DATA"},
        {"date outside the year", [](Dati_trasferta &d) { d.data = QDate(2024, 12, 31); },
         "ATTENZIONE ! La Data è inferiore o superiore al periodo di lavoro", "ME_DATA"},
        {"no start", [](Dati_trasferta &d) { d.dataini = {}; }, "ATTENZIONE ! Inserire la Data Inizio", "ME_DATAINI"},
        {"no end", [](Dati_trasferta &d) { d.datafin = {}; }, "ATTENZIONE ! Inserire la Data Fine", "ME_DATAFIN"},
        {"end before start", [](Dati_trasferta &d) { d.datafin = QDate(2025, 2, 28); },
         "ATTENZIONE ! La Data Fine è precedente alla Data Inizio.", "ME_DATAFIN"},
        {"no agent", [](Dati_trasferta &d) { d.codage = 0; }, "ATTENZIONE ! Specificare l'Agente.", "ED_AGENTE"},
        {"no artist", [](Dati_trasferta &d) { d.codtru = QStringLiteral(" "); },
         "ATTENZIONE ! Specificare il Truccatore.", "ED_NOMETRU"},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        Ambiente_trasferte a;
        Sessione_corrente().Data_inizio_esercizio = QStringLiteral("01.01.2025");
        Sessione_corrente().Data_fine_esercizio = QStringLiteral("31.12.2025");
        Trasferta t;
        ASSERT_TRUE(t.Apri());
        Dati_trasferta d = milano();
        k.cambia(d);
        Esito_trasferta e;
        EXPECT_FALSE(t.Salva(d, treSpese(), dueProdotti(), e));
        EXPECT_EQ(a.messaggi(), QString::fromUtf8(k.messaggio));
        EXPECT_EQ(e.campo, QString::fromLatin1(k.campo));
        EXPECT_EQ(Record_vivi(a.tras), 1);
        EXPECT_EQ(Record_vivi(a.note), 0);
        EXPECT_EQ(a.contatore(), 7);
    }
}

// A stored trip edited: a removed expense deletes its record, a changed
// product rewrites its record, a new expense is appended, a product without
// code is dropped; IMPRIC = 30,25 + 5,40 = 35,65.
TEST(Trasferte, EditingAStoredTripRewritesItsLines)
{
    Ambiente_trasferte a;
    ASSERT_EQ(salvaMilano(a), 9);
    Trasferta t;
    ASSERT_TRUE(t.Apri());
    ASSERT_TRUE(t.Carica(9));
    auto spese = t.Spese();
    spese[0].eliminato = true;
    spese.erase(spese.begin() + 2); // Parcheggio removed from the work copy at once
    spese.push_back({QStringLiteral("Metro"), 5.4, QDate(2025, 3, 3), 0, false});
    auto prodotti = t.Prodotti();
    prodotti[1].qta = 6;
    prodotti.push_back({QStringLiteral(" "), 1, 1, 0, false});
    Dati_trasferta d = t.Dati();
    d.sepagato = true;
    Esito_trasferta e;
    ASSERT_TRUE(t.Salva(d, spese, prodotti, e)) << a.messaggi().toStdString();
    EXPECT_EQ(e.numero, 9);
    EXPECT_EQ(a.contatore(), 9);
    EXPECT_EQ(a.righe(a.cost, 9, {"TIPO", "IMPORTO"}),
              (QStringList{QStringLiteral("Cena 30.25"), QStringLiteral("Metro 5.40")}));
    EXPECT_EQ(a.righe(a.arve, 9, {"CODICE", "QTA"}),
              (QStringList{QStringLiteral("ROS01 12.000"), QStringLiteral("CIP02 6.000")}));
    a.tras.Refresh();
    a.tras.Go(2);
    EXPECT_DOUBLE_EQ(a.tras.GetDouble("IMPRIC"), 35.65);
    EXPECT_EQ(a.tras.GetLong("SEPAGATO"), 1);
    EXPECT_EQ(Record_vivi(a.note), 1);
}

// A deletion takes the header, the notes and every expense and product line
// of the trip; the counter stays; the number typed again later starts with
// no lines.
TEST(Trasferte, ADeletedTripTakesAllItsLines)
{
    Ambiente_trasferte a;
    ASSERT_EQ(salvaMilano(a), 9);
    {
        Trasferta t;
        ASSERT_TRUE(t.Apri());
        ASSERT_TRUE(t.Carica(9));
        Esito_trasferta e;
        ASSERT_TRUE(t.Elimina(e));
        EXPECT_FALSE(t.Carica(9));
    }
    EXPECT_EQ(Record_vivi(a.tras), 1);
    EXPECT_EQ(Record_vivi(a.note), 0);
    EXPECT_EQ(Record_vivi(a.cost), 0);
    EXPECT_EQ(Record_vivi(a.arve), 0);
    EXPECT_EQ(a.contatore(), 9);
    Trasferta t;
    ASSERT_TRUE(t.Apri());
    Esito_trasferta e;
    ASSERT_TRUE(t.Salva(milano(9), {}, {}, e)) << a.messaggi().toStdString();
    ASSERT_TRUE(t.Carica(9));
    EXPECT_TRUE(t.Spese().empty());
    EXPECT_TRUE(t.Prodotti().empty());
}

// A save of a new trip, then a deletion, killed at every write: the next
// start gives back exactly the state before, counter included.
TEST(Trasferte, ASaveAndADeletionKilledAtEveryWriteAreUndone)
{
    for (const bool eliminazione : {false, true}) {
        SCOPED_TRACE(eliminazione ? "deletion" : "save");
        Ambiente_trasferte a;
        if (eliminazione) {
            ASSERT_EQ(salvaMilano(a), 9);
        }
        const int uccisioni = Uccidi_a_ogni_scrittura(
            [&a] { return a.stato(); },
            [eliminazione](const std::function<void(bool)> &arma) {
                Trasferta t;
                Esito_trasferta e;
                if (!t.Apri() || (eliminazione && !t.Carica(9)))
                    return false;
                arma(true);
                const bool ok = eliminazione ? t.Elimina(e) : t.Salva(milano(), treSpese(), dueProdotti(), e);
                arma(false);
                return ok;
            });
        if (HasFailure())
            return;
        EXPECT_GT(uccisioni, 3);
        EXPECT_EQ(a.contatore(), 9);
        EXPECT_EQ(Record_vivi(a.tras), eliminazione ? 1 : 2);
        EXPECT_EQ(Record_vivi(a.cost), eliminazione ? 0 : 3);
        EXPECT_EQ(Record_vivi(a.arve), eliminazione ? 0 : 2);
        EXPECT_EQ(Record_vivi(a.note), eliminazione ? 0 : 1);
    }
}

// A trip loaded on one workstation is read-only on another.
TEST(Trasferte, ATripHeldElsewhereIsReadOnly)
{
    Ambiente_trasferte a;
    ASSERT_EQ(salvaMilano(a), 9);
    int pronto[2], via[2];
    ASSERT_EQ(::pipe(pronto), 0);
    ASSERT_EQ(::pipe(via), 0);
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        a.area.Postazione(1);
        Trasferta t;
        char k = 'x';
        if (!t.Apri() || !t.Carica(9) || t.Sola_lettura())
            ::_exit(3);
        if (::write(pronto[1], &k, 1) != 1 || ::read(via[0], &k, 1) != 1)
            ::_exit(4);
        ::_exit(0);
    }
    char k = 0;
    ASSERT_EQ(::read(pronto[0], &k, 1), 1);
    {
        Trasferta t;
        ASSERT_TRUE(t.Apri());
        ASSERT_TRUE(t.Carica(9));
        EXPECT_TRUE(t.Sola_lettura());
        Esito_trasferta e;
        EXPECT_FALSE(t.Salva(t.Dati(), {}, {}, e));
        EXPECT_FALSE(t.Elimina(e));
        EXPECT_EQ(a.messaggi(),
                  QStringLiteral(" Trasferta bloccata da altro utente| Trasferta bloccata da altro utente"));
    }
    ASSERT_EQ(::write(via[1], &k, 1), 1);
    int st = 0;
    ::waitpid(figlio, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    for (int fd : {pronto[0], pronto[1], via[0], via[1]})
        ::close(fd);
    EXPECT_EQ(Record_vivi(a.cost), 3);
}

// Two workstations save new trips at once, counted and typed: never one
// number twice.
TEST(Trasferte, TwoWorkstationsNeverShareANumber)
{
    for (const int tipato : {0, 6}) {
        SCOPED_TRACE(tipato);
        Ambiente_trasferte a;
        const int riusciti = Due_salvataggi_insieme(a.area, [tipato](int) -> std::function<bool()> {
            auto t = std::make_shared<Trasferta>();
            if (!t->Apri())
                return {};
            return [t, tipato] {
                Esito_trasferta e;
                return t->Salva(milano(tipato), treSpese(), dueProdotti(), e);
            };
        });
        EXPECT_EQ(riusciti, tipato ? 1 : 2);
        EXPECT_EQ(Record_vivi(a.tras), 1 + riusciti);
        EXPECT_EQ(Record_vivi(a.cost), 3 * riusciti);
        // Counted: 9 and 10 (8 is in use); typed 6 leaves the counter.
        EXPECT_EQ(a.contatore(), tipato ? 7 : 10);
        std::set<int> numeri;
        a.tras.Refresh();
        for (uint32_t r = 1; r <= a.tras.RecCount(); ++r) {
            a.tras.Go(r);
            numeri.insert(a.tras.GetLong("NUMERO"));
        }
        EXPECT_EQ(int(numeri.size()), 1 + riusciti);
    }
}
