// Sales campaigns without their form: numbering (counted, skipping numbers
// in use, typed), the stored header and lines read back, the committed
// quantity the documents see, the checks that stop a save, editing and
// deleting a stored campaign, a save and a deletion killed at every write,
// two workstations saving at once.

#include "lib/magazzino/campagne.h"

#include "lib/documenti/registrazione.h"
#include "lib/registrazioni/base/disponibilita.h"

#include "lib/area_fixture.h"
#include "lib/documenti/numeri_vivi.h"
#include "lib/documenti/salvataggi_prova.h"
#include "lib/tabelle_prova.h"

#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace vorn;
using namespace vorn::test;

namespace {

// Customer 3/12; articles VITE10 and DADO8; N_CAMPAGNA 4, campaign 5 already
// stored by hand (so the counter's next number is taken).
struct Ambiente_campagne
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella campagne, campadet, clienti, articoli, tab_mag;

    Ambiente_campagne()
    {
        for (auto [t, n] : {std::pair{&campagne, "CAMPAGNE"},
                            {&campadet, "CAMPADET"},
                            {&clienti, "CLIENTI"},
                            {&articoli, "ARTICOLI"},
                            {&tab_mag, "TAB_MAG"}})
            apriTabella(*t, QString::fromLatin1(n));
        aggiungi(clienti, {{"MMCC", 3}, {"SSSS", 12}, {"RAG_SOC", "Ferramenta Lodi"}});
        aggiungi(articoli, {{"CODICE", "VITE10"}, {"DESC", "Vite 10 mm"}});
        aggiungi(articoli, {{"CODICE", "DADO8"}, {"DESC", "Dado 8 mm"}});
        aggiungi(tab_mag, {{"N_CAMPAGNA", 4}});
        aggiungi(campagne, {{"NUMERO", 5}, {"MMCC", 3}, {"SSSS", 12}});
    }
    int contatore()
    {
        tab_mag.Refresh();
        tab_mag.Go(1);
        return tab_mag.GetLong("N_CAMPAGNA");
    }
    double in_campagna(const QString &articolo, const QString &data)
    {
        double q = -1;
        Quantita_in_campagna(articolo, data, q, &campadet, true);
        return q;
    }
    std::map<std::string, double> stato() { return vive({&campagne, &campadet, &tab_mag}); }
    QString messaggi() const { return servizi.prompts.texts().join(u'|'); }
};

Dati_campagna primavera(int numero = 0)
{
    Dati_campagna d;
    d.numero = numero;
    d.dataini = QDate(2025, 3, 1);
    d.datafin = QDate(2025, 5, 31);
    d.mmcc = 3;
    d.ssss = 12;
    d.note1 = QStringLiteral("Listino primavera");
    d.note3 = QStringLiteral("Consegne al lunedì");
    return d;
}

std::vector<Riga_campagna> dueRighe()
{
    return {{QStringLiteral("vite10"), 120.5, 0, false, {}}, {QStringLiteral("DADO8"), 40, 0, false, {}}};
}

int salvaPrimavera(Ambiente_campagne &a)
{
    Campagna_vendita c;
    EXPECT_TRUE(c.Apri());
    Esito_campagna e;
    EXPECT_TRUE(c.Salva(primavera(), dueRighe(), e)) << a.messaggi().toStdString();
    return e.numero;
}

} // namespace

// A new campaign takes N_CAMPAGNA + 1, skipping 5 that is in use, so 6; the
// counter follows; every line carries the header's period and customer, and
// the committed quantity of an article is seen on the days of the period only.
TEST(Campagne, ANewCampaignIsNumberedStoredAndCommitted)
{
    Ambiente_campagne a;
    {
        Campagna_vendita c;
        ASSERT_TRUE(c.Apri());
        EXPECT_EQ(c.Numero_disponibile(), 6);
    }
    ASSERT_EQ(salvaPrimavera(a), 6);
    EXPECT_EQ(a.contatore(), 6);
    a.campagne.Refresh();
    ASSERT_EQ(Record_vivi(a.campagne), 2);
    a.campagne.Go(2);
    EXPECT_EQ(a.campagne.GetLong("NUMERO"), 6);
    EXPECT_EQ(a.campagne.GetDate("DATAINI"), QDate(2025, 3, 1));
    EXPECT_EQ(a.campagne.GetDate("DATAFIN"), QDate(2025, 5, 31));
    EXPECT_EQ(a.campagne.GetLong("MMCC"), 3);
    EXPECT_EQ(a.campagne.GetLong("SSSS"), 12);
    EXPECT_EQ(a.campagne.GetTrimString("NOTE1"), QStringLiteral("Listino primavera"));
    EXPECT_EQ(a.campagne.GetTrimString("NOTE3"), QStringLiteral("Consegne al lunedì"));
    ASSERT_EQ(Record_vivi(a.campadet), 2);
    a.campadet.Go(1);
    EXPECT_EQ(a.campadet.GetLong("NUMERO"), 6);
    EXPECT_EQ(a.campadet.GetTrimString("ARTICOLO"), QStringLiteral("VITE10"));
    EXPECT_DOUBLE_EQ(a.campadet.GetDouble("QTA"), 120.5);
    EXPECT_EQ(a.campadet.GetDate("DATAINI"), QDate(2025, 3, 1));
    EXPECT_EQ(a.campadet.GetDate("DATAFIN"), QDate(2025, 5, 31));
    EXPECT_EQ(a.campadet.GetLong("MMCC"), 3);
    EXPECT_EQ(a.campadet.GetLong("SSSS"), 12);

    // A second campaign of VITE10 overlapping in April and May.
    {
        Campagna_vendita c;
        ASSERT_TRUE(c.Apri());
        Dati_campagna d = primavera();
        d.dataini = QDate(2025, 4, 15);
        d.datafin = QDate(2025, 6, 30);
        Esito_campagna e;
        ASSERT_TRUE(c.Salva(d, {{QStringLiteral("VITE10"), 30.25, 0, false, {}}}, e));
        EXPECT_EQ(e.numero, 7);
    }
    // 120.5 from 1 March to 31 May, 30.25 from 15 April to 30 June.
    const std::vector<std::pair<const char *, double>> casi = {
        {"28.02.2025", 0},      {"01.03.2025", 120.5}, {"14.04.2025", 120.5}, {"15.04.2025", 150.75},
        {"31.05.2025", 150.75}, {"01.06.2025", 30.25}, {"30.06.2025", 30.25}, {"01.07.2025", 0},
    };
    for (const auto &[giorno, attesa] : casi)
        EXPECT_DOUBLE_EQ(a.in_campagna(QStringLiteral("vite10"), QString::fromLatin1(giorno)), attesa) << giorno;
    EXPECT_DOUBLE_EQ(a.in_campagna(QStringLiteral("DADO8"), QStringLiteral("15.05.2025")), 40);
    EXPECT_DOUBLE_EQ(a.in_campagna(QStringLiteral("DADO8"), QStringLiteral("15.06.2025")), 0);
}

// A typed number: free and not above the counter is taken and leaves the
// counter; above the counter or in use is refused.
TEST(Campagne, ATypedNumberIsCheckedAgainstTheArchiveAndTheCounter)
{
    struct Caso
    {
        int numero;
        bool salvata;
        const char *messaggio;
    };
    const std::vector<Caso> casi = {
        {3, true, ""},
        {5, false, "ATTENZIONE ! Campagna già presente in archivio"},
        {9, false, "ATTENZIONE ! N° Campagna maggiore di quello esistente in tabella"},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.numero);
        Ambiente_campagne a;
        Campagna_vendita c;
        ASSERT_TRUE(c.Apri());
        Esito_campagna e;
        EXPECT_EQ(c.Salva(primavera(k.numero), dueRighe(), e), k.salvata);
        EXPECT_EQ(a.messaggi(), QString::fromUtf8(k.messaggio));
        EXPECT_EQ(a.contatore(), 4);
        EXPECT_EQ(Record_vivi(a.campadet), k.salvata ? 2 : 0);
        if (!k.salvata) {
            EXPECT_EQ(e.campo, QStringLiteral("AE_NUMERO"));
        }
    }
}

// Every check that stops a save, with its message and the control it names;
// nothing is written.
TEST(Campagne, TheChecksStopTheSaveWithTheirMessage)
{
    struct Caso
    {
        const char *nome;
        std::function<void(Dati_campagna &, std::vector<Riga_campagna> &)> cambia;
        const char *messaggio;
        const char *campo;
    };
    const std::vector<Caso> casi = {
        {"no start", [](auto &d, auto &) { d.dataini = {}; }, "ATTENZIONE ! Inserire la Data di Inizio Campagna",
         "ME_DATAINI"},
        {"no end", [](auto &d, auto &) { d.datafin = {}; }, "ATTENZIONE ! Inserire la Data di Fine Campagna",
         "ME_DATAFIN"},
        {"end before start", [](auto &d, auto &) { d.datafin = QDate(2025, 2, 28); },
         "ATTENZIONE ! La Data di Fine Campagna è precedente alla Data di Inizio Campagna.", "ME_DATAFIN"},
        {"no customer", [](auto &d, auto &) { d.ssss = 0; }, "ATTENZIONE ! Selezionare il Cliente", "AE_MMCC"},
        {"unknown customer", [](auto &d, auto &) { d.ssss = 13; }, "ATTENZIONE ! Cliente errato", "AE_MMCC"},
        {"blank code", [](auto &, auto &r) { r[1].articolo = QStringLiteral("  "); },
         "ATTENZIONE ! Codice non specificato, alla Riga N° 2", "DBG_CAM"},
        {"zero quantity", [](auto &, auto &r) { r[1].qta = 0.0004; },
         "ATTENZIONE ! Codice \"DADO8\" con qtà non specificata o minore di zero, alla Riga N° 2", "DBG_CAM"},
        {"all removed",
         [](auto &, auto &r) {
             r[0].eliminato = true;
             r[1].eliminato = true;
         },
         "ATTENZIONE ! Campagna senza dettagli", "DBG_CAM"},
        {"no lines", [](auto &, auto &r) { r.clear(); }, "ATTENZIONE ! Campagna senza dettagli", "DBG_CAM"},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        Ambiente_campagne a;
        Campagna_vendita c;
        ASSERT_TRUE(c.Apri());
        Dati_campagna d = primavera();
        auto righe = dueRighe();
        k.cambia(d, righe);
        Esito_campagna e;
        EXPECT_FALSE(c.Salva(d, righe, e));
        EXPECT_EQ(a.messaggi(), QString::fromUtf8(k.messaggio));
        EXPECT_EQ(e.campo, QString::fromLatin1(k.campo));
        EXPECT_EQ(Record_vivi(a.campagne), 1);
        EXPECT_EQ(Record_vivi(a.campadet), 0);
        EXPECT_EQ(a.contatore(), 4);
    }
}

// The same article on several lines asks once per repeated line; "Annulla"
// stops the save, "Accetta tutti" accepts every later repetition unasked.
TEST(Campagne, ARepeatedArticleIsAskedAbout)
{
    const std::vector<Riga_campagna> righe = {{QStringLiteral("VITE10"), 1, 0, false, QStringLiteral("Vite 10 mm")},
                                              {QStringLiteral("VITE10"), 2, 0, false, QStringLiteral("Vite 10 mm")},
                                              {QStringLiteral("DADO8"), 3, 0, false, {}},
                                              {QStringLiteral("vite10"), 4, 0, false, QStringLiteral("Vite 10 mm")}};
    struct Caso
    {
        std::deque<int> risposte;
        int domande;
        bool salvata;
    };
    for (const Caso &k : {Caso{{1, 1}, 2, true}, Caso{{2}, 1, false}, Caso{{3}, 1, true}, Caso{{1, 2}, 2, false}}) {
        SCOPED_TRACE(k.domande);
        Ambiente_campagne a;
        a.servizi.prompts.answers = k.risposte;
        Campagna_vendita c;
        ASSERT_TRUE(c.Apri());
        Esito_campagna e;
        EXPECT_EQ(c.Salva(primavera(), righe, e), k.salvata);
        const QStringList testi = a.servizi.prompts.texts();
        ASSERT_EQ(testi.size(), k.domande);
        EXPECT_EQ(testi[0], QStringLiteral("ATTENZIONE !\n\nRiga n° 2\n\nArticolo movimentato più volte.\n\n"
                                           "Codice : VITE10\nDescrizione : Vite 10 mm\n\nCosa fare ?"));
        if (k.domande == 2) {
            EXPECT_TRUE(testi[1].startsWith(QStringLiteral("ATTENZIONE !\n\nRiga n° 4\n\n")));
        }
        EXPECT_EQ(Record_vivi(a.campadet), k.salvata ? 4 : 0);
    }
}

// A stored campaign edited: a removed line deletes its record, a changed
// article rewrites its record, a new line is appended, and every line takes
// the new period; the committed quantity follows the new period.
TEST(Campagne, EditingAStoredCampaignRewritesItsLines)
{
    Ambiente_campagne a;
    ASSERT_EQ(salvaPrimavera(a), 6);
    aggiungi(a.articoli, {{"CODICE", "BULL12"}, {"DESC", "Bullone 12"}});
    Campagna_vendita c;
    ASSERT_TRUE(c.Apri());
    ASSERT_TRUE(c.Carica(6));
    EXPECT_TRUE(c.Avviso().isEmpty());
    ASSERT_EQ(c.Righe().size(), 2u);
    EXPECT_EQ(c.Righe()[0].desc, QStringLiteral("Vite 10 mm"));
    auto righe = c.Righe();
    righe[0].eliminato = true;
    righe[1].articolo = QStringLiteral("BULL12");
    righe[1].qta = 7;
    righe.push_back({QStringLiteral("DADO8"), 11, 0, false, {}});
    Dati_campagna d = c.Dati();
    d.dataini = QDate(2025, 9, 1);
    d.datafin = QDate(2025, 9, 30);
    Esito_campagna e;
    ASSERT_TRUE(c.Salva(d, righe, e)) << a.messaggi().toStdString();
    EXPECT_EQ(e.numero, 6);
    EXPECT_FALSE(e.da_contatore);
    EXPECT_EQ(a.contatore(), 6);
    a.campadet.Refresh();
    ASSERT_EQ(Record_vivi(a.campadet), 2);
    a.campadet.Go(1);
    EXPECT_TRUE(a.campadet.IsDeleted());
    a.campadet.Go(2);
    EXPECT_EQ(a.campadet.GetTrimString("ARTICOLO"), QStringLiteral("BULL12"));
    EXPECT_DOUBLE_EQ(a.campadet.GetDouble("QTA"), 7);
    EXPECT_EQ(a.campadet.GetDate("DATAINI"), QDate(2025, 9, 1));
    a.campadet.Go(3);
    EXPECT_EQ(a.campadet.GetTrimString("ARTICOLO"), QStringLiteral("DADO8"));
    EXPECT_EQ(a.campadet.GetDate("DATAFIN"), QDate(2025, 9, 30));
    EXPECT_DOUBLE_EQ(a.in_campagna(QStringLiteral("VITE10"), QStringLiteral("15.04.2025")), 0);
    EXPECT_DOUBLE_EQ(a.in_campagna(QStringLiteral("DADO8"), QStringLiteral("15.04.2025")), 0);
    EXPECT_DOUBLE_EQ(a.in_campagna(QStringLiteral("DADO8"), QStringLiteral("15.09.2025")), 11);
    EXPECT_DOUBLE_EQ(a.in_campagna(QStringLiteral("BULL12"), QStringLiteral("30.09.2025")), 7);
}

// A deletion takes the header and every line; the counter stays, so the next
// campaign is 7, not 6 again.
TEST(Campagne, ADeletedCampaignTakesItsLinesAndKeepsTheCounter)
{
    Ambiente_campagne a;
    ASSERT_EQ(salvaPrimavera(a), 6);
    {
        Campagna_vendita c;
        ASSERT_TRUE(c.Apri());
        ASSERT_TRUE(c.Carica(6));
        Esito_campagna e;
        ASSERT_TRUE(c.Elimina(e));
        EXPECT_FALSE(c.Caricato());
        EXPECT_FALSE(c.Carica(6));
    }
    EXPECT_EQ(Record_vivi(a.campagne), 1);
    EXPECT_EQ(Record_vivi(a.campadet), 0);
    EXPECT_EQ(a.contatore(), 6);
    EXPECT_DOUBLE_EQ(a.in_campagna(QStringLiteral("VITE10"), QStringLiteral("15.04.2025")), 0);
    EXPECT_EQ(salvaPrimavera(a), 7);
}

// A campaign whose customer is gone loads with its lines and the warning.
TEST(Campagne, ACampaignOfAMissingCustomerStillLoads)
{
    Ambiente_campagne a;
    ASSERT_EQ(salvaPrimavera(a), 6);
    a.clienti.Go(1);
    ASSERT_TRUE(a.clienti.Rlock(1));
    a.clienti.Delete();
    a.clienti.Commit();
    a.clienti.Unlock(0);
    Campagna_vendita c;
    ASSERT_TRUE(c.Apri());
    ASSERT_TRUE(c.Carica(6));
    EXPECT_EQ(c.Avviso(), QStringLiteral("ATTENZIONE ! Cliente inesistente"));
    EXPECT_EQ(c.Righe().size(), 2u);
    Esito_campagna e;
    EXPECT_FALSE(c.Salva(c.Dati(), c.Righe(), e));
    EXPECT_EQ(a.messaggi(), QStringLiteral("ATTENZIONE ! Cliente errato"));
}

// A save of a new campaign, then a deletion, killed at every write: the next
// start gives back exactly the state before, counter included.
TEST(Campagne, ASaveAndADeletionKilledAtEveryWriteAreUndone)
{
    for (const bool eliminazione : {false, true}) {
        SCOPED_TRACE(eliminazione ? "deletion" : "save");
        Ambiente_campagne a;
        if (eliminazione) {
            ASSERT_EQ(salvaPrimavera(a), 6);
        }
        const int uccisioni = Uccidi_a_ogni_scrittura([&a] { return a.stato(); },
                                                      [eliminazione](const std::function<void(bool)> &arma) {
                                                          Campagna_vendita c;
                                                          Esito_campagna e;
                                                          if (!c.Apri() || (eliminazione && !c.Carica(6)))
                                                              return false;
                                                          arma(true);
                                                          const bool ok = eliminazione
                                                                              ? c.Elimina(e)
                                                                              : c.Salva(primavera(), dueRighe(), e);
                                                          arma(false);
                                                          return ok;
                                                      });
        if (HasFailure())
            return;
        EXPECT_GT(uccisioni, 3);
        EXPECT_EQ(a.contatore(), 6);
        EXPECT_EQ(Record_vivi(a.campagne), eliminazione ? 1 : 2);
        EXPECT_EQ(Record_vivi(a.campadet), eliminazione ? 0 : 2);
    }
}

// Two workstations save new campaigns at once, counted and typed: never one
// number twice, the counter moved once per counted campaign.
TEST(Campagne, TwoWorkstationsNeverShareANumber)
{
    for (const int tipato : {0, 2}) {
        SCOPED_TRACE(tipato);
        Ambiente_campagne a;
        const int riusciti = Due_salvataggi_insieme(a.area, [tipato](int) -> std::function<bool()> {
            auto c = std::make_shared<Campagna_vendita>();
            if (!c->Apri())
                return {};
            return [c, tipato] {
                Esito_campagna e;
                return c->Salva(primavera(tipato), dueRighe(), e);
            };
        });
        EXPECT_EQ(riusciti, tipato ? 1 : 2);
        EXPECT_EQ(Record_vivi(a.campagne), 1 + riusciti);
        EXPECT_EQ(Record_vivi(a.campadet), 2 * riusciti);
        // Counted: 6 and 7 (5 is in use); typed 2 leaves the counter.
        EXPECT_EQ(a.contatore(), tipato ? 4 : 7);
        std::set<int> numeri;
        a.campagne.Refresh();
        for (uint32_t r = 1; r <= a.campagne.RecCount(); ++r) {
            a.campagne.Go(r);
            numeri.insert(a.campagne.GetLong("NUMERO"));
        }
        EXPECT_EQ(int(numeri.size()), 1 + riusciti);
    }
}
