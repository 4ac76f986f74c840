// Sub-account allocation under TAB_AUT and the chart-of-accounts row: the
// count skips numbers taken by hand, stops at 9999, leaves typed numbers to
// the caller, and two workstations never get the same number.

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"
#include "support/altra_postazione.h"
#include "support/ui_helpers.h"

#include "lib/controlli/conversioni.h"
#include "lib/documenti/sottoconti.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

class Sottoconti : public ::testing::Test
{
protected:
    void SetUp() override
    {
        apriTabella(tab_aut, QStringLiteral("TAB_AUT"));
        apriTabella(fornitor, QStringLiteral("FORNITOR"));
        apriTabella(piacon, QStringLiteral("PIACON"));
        aggiungi(tab_aut, {{"AU_MCF1", 4001}, {"AU_MCF2", 4002}, {"AU_PROMCF2", 12}, {"AU_MCC1", 3001}});
    }

    Richiesta_sottoconto richiesta(int mmcc, int ssss)
    {
        Richiesta_sottoconto r;
        r.parte = Parte_conto::Fornitore;
        r.tab_aut = &tab_aut;
        r.anagrafica = &fornitor;
        r.mmcc = mmcc;
        r.ssss = ssss;
        r.aggiungi = [this](int m, int s) {
            aggiungi(fornitor, {{"MMCC", m}, {"SSSS", s}, {"RAG_SOC", QStringLiteral("F %1").arg(s)}});
            return true;
        };
        return r;
    }

    int contatore(int slot)
    {
        tab_aut.Refresh();
        tab_aut.GoTop();
        return tab_aut.GetLong("AU_PROMCF" + std::to_string(slot));
    }

    AreaDiLavoro area;
    Tabella tab_aut{QStringLiteral("TAB_AUT")}, fornitor{QStringLiteral("FORNITOR")}, piacon{QStringLiteral("PIACON")};
};

} // namespace

TEST_F(Sottoconti, CountSkipsTakenNumbersAndTypedOnesLeaveTheCounter)
{
    aggiungi(fornitor, {{"MMCC", 4002}, {"SSSS", 13}});
    aggiungi(fornitor, {{"MMCC", 4002}, {"SSSS", 14}});
    aggiungi(fornitor, {{"MMCC", 4001}, {"SSSS", 15}}); // other master code: no clash
    EXPECT_EQ(Sottoconto_proposto(tab_aut, Parte_conto::Fornitore, 4002), 13);

    int ssss = 0;
    QString errore;
    EXPECT_EQ(Assegna_sottoconto(richiesta(4002, 0), ssss, errore), Esito_sottoconto::Assegnato);
    EXPECT_EQ(ssss, 15);
    EXPECT_EQ(contatore(2), 15);

    // Typed 500: used as it is, the counter stays at 15.
    EXPECT_EQ(Assegna_sottoconto(richiesta(4002, 500), ssss, errore), Esito_sottoconto::Assegnato);
    EXPECT_EQ(ssss, 500);
    EXPECT_EQ(contatore(2), 15);
    // Typed again: refused, nothing appended.
    const uint32_t record = fornitor.RecCount();
    EXPECT_EQ(Assegna_sottoconto(richiesta(4002, 500), ssss, errore), Esito_sottoconto::Codice_esistente);
    EXPECT_EQ(errore, QStringLiteral("ATTENZIONE !\n\nIl codice selezionato già esiste"));
    EXPECT_EQ(fornitor.RecCount(), record);

    // A later count reaching 500 skips it.
    tab_aut.GoTop();
    modifica(tab_aut, tab_aut.RecNo(), {{"AU_PROMCF2", 499}});
    EXPECT_EQ(Assegna_sottoconto(richiesta(4002, 0), ssss, errore), Esito_sottoconto::Assegnato);
    EXPECT_EQ(ssss, 501);
    EXPECT_EQ(contatore(2), 501);

    // The customer half is another set of slots.
    EXPECT_EQ(Slot_mastro(tab_aut, Parte_conto::Cliente, 3001), 1);
    EXPECT_EQ(Slot_mastro(tab_aut, Parte_conto::Fornitore, 3001), 0);
    EXPECT_EQ(Assegna_sottoconto(richiesta(3001, 0), ssss, errore), Esito_sottoconto::Mastro_assente);
}

// Each candidate takes the input pending for the windows off the queue: a
// key typed meanwhile never reaches the form.
TEST_F(Sottoconti, TheCountTakesThePendingInputOffTheQueue)
{
    aggiungi(fornitor, {{"MMCC", 4002}, {"SSSS", 13}});
    QWidget form;
    QLineEdit *campo = new QLineEdit(&form);
    showActive(&form);
    focusOn(campo);
    queueKey(campo, Qt::Key_5, QStringLiteral("5"));
    int ssss = 0;
    QString errore;
    EXPECT_EQ(Assegna_sottoconto(richiesta(4002, 0), ssss, errore), Esito_sottoconto::Assegnato);
    pump();
    EXPECT_EQ(ssss, 14);
    EXPECT_TRUE(campo->text().isEmpty());
}

TEST_F(Sottoconti, RefusalsWriteNothing)
{
    tab_aut.GoTop();
    modifica(tab_aut, tab_aut.RecNo(), {{"AU_PROMCF1", 9999}});
    aggiungi(fornitor, {{"MMCC", 4001}, {"SSSS", 1}});
    int ssss = 7;
    QString errore;
    EXPECT_EQ(Assegna_sottoconto(richiesta(4001, 0), ssss, errore), Esito_sottoconto::Limite_superato);
    EXPECT_EQ(ssss, 0);
    EXPECT_EQ(errore, QStringLiteral("ATTENZIONE !\n\nSuperato il limite di 9999 sottoconti.\nImpossibile inserire "
                                     "Fornitori con il MMCC selezionato"));
    EXPECT_EQ(contatore(1), 9999);
    EXPECT_EQ(fornitor.RecCount(), 1u);

    // TAB_AUT held by another workstation (a second handle on the file).
    Tabella altra{QStringLiteral("TAB_AUT")};
    apriTabella(altra, QStringLiteral("TAB_AUT"));
    altra.GoTop();
    ASSERT_TRUE(altra.Rlock(altra.RecNo()));
    EXPECT_EQ(Assegna_sottoconto(richiesta(4002, 0), ssss, errore), Esito_sottoconto::Tabella_occupata);
    EXPECT_EQ(errore, QStringLiteral("ATTENZIONE !\n\nTabella Automatismi non disponibile"));
    EXPECT_EQ(contatore(2), 12);
    altra.Unlock(0);
    EXPECT_EQ(Assegna_sottoconto(richiesta(4002, 0), ssss, errore), Esito_sottoconto::Assegnato);
    EXPECT_EQ(ssss, 13);
}

TEST_F(Sottoconti, ChartRowAppendedThenRenamed)
{
    const uint32_t r = Scrivi_riga_piano_conti(piacon, 4001, 7, QStringLiteral("Ferramenta Rossi"), 0);
    piacon.Go(r);
    EXPECT_EQ(piacon.GetLong("PC_MMCC"), 4001);
    EXPECT_EQ(piacon.GetLong("PC_SSSS"), 7);
    EXPECT_EQ(piacon.GetTrimString("PC_DESCRIZ"), QStringLiteral("Ferramenta Rossi"));
    // Found again by the pair (record not known) and renamed in place.
    EXPECT_EQ(Scrivi_riga_piano_conti(piacon, 4001, 7, QStringLiteral("Ferramenta Rossi srl"), 0), r);
    // A stale record number of another account is not overwritten.
    const uint32_t altra = Scrivi_riga_piano_conti(piacon, 4001, 8, QStringLiteral("Colori Bianchi"), r);
    EXPECT_NE(altra, r);
    piacon.Go(r);
    EXPECT_EQ(piacon.GetTrimString("PC_DESCRIZ"), QStringLiteral("Ferramenta Rossi srl"));
    EXPECT_EQ(piacon.RecCount(), 2u);
}

// Two workstations create suppliers under one master code at the same time:
// every record gets its own sub-account and the counter ends at the total.
TEST_F(Sottoconti, TwoWorkstationsNeverShareASubAccount)
{
    constexpr int kPerStazione = 30;
    tab_aut.Close();
    fornitor.Close();
    int via[2];
    ASSERT_EQ(::pipe(via), 0);
    Stazioni_insieme stazioni(2, [&via](int stazione, const Stazioni_insieme &insieme) {
        char c = 0;
        if (::read(via[0], &c, 1) != 1)
            return 2;
        Tabella aut{QStringLiteral("TAB_AUT")}, forn{QStringLiteral("FORNITOR")}, catalogo{QStringLiteral("TABM2")};
        aut.Imposta_nome(QStringLiteral("TAB_AUT"));
        if (!Apri_archivi(false, {&aut, &forn}, {}, catalogo, true))
            return 3;
        for (int i = 0; i < kPerStazione; ++i) {
            Richiesta_sottoconto r;
            r.tab_aut = &aut;
            r.anagrafica = &forn;
            r.mmcc = 4002;
            // The counter is held by the other workstation until its record is in.
            r.blocca = [&insieme](Tabella &t, uint32_t rec) {
                return insieme.Riprova([&] { return t.Rlock(rec); }, std::chrono::microseconds(200));
            };
            r.aggiungi = [&forn, stazione](int m, int s) {
                forn.AppendBlank();
                forn.Replace("MMCC", R_INTEGER, m);
                forn.Replace("SSSS", R_INTEGER, s);
                forn.ReplaceString("RAG_SOC", QStringLiteral("Stazione %1").arg(stazione));
                forn.Commit();
                forn.Unlock(0);
                return true;
            };
            int ssss = 0;
            QString errore;
            if (Assegna_sottoconto(r, ssss, errore) != Esito_sottoconto::Assegnato)
                return 4;
        }
        return 0;
    });
    ASSERT_EQ(::write(via[1], "gg", 2), 2); // both start together
    for (int st : stazioni.Attendi())
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    ::close(via[0]);
    ::close(via[1]);

    apriTabella(tab_aut, QStringLiteral("TAB_AUT"));
    apriTabella(fornitor, QStringLiteral("FORNITOR"));
    std::set<int> numeri;
    int perStazione[2] = {0, 0};
    for (fornitor.GoTop(); !fornitor.Eof(); fornitor.Skip(1)) {
        EXPECT_EQ(fornitor.GetLong("MMCC"), 4002);
        numeri.insert(fornitor.GetLong("SSSS"));
        ++perStazione[fornitor.GetTrimString("RAG_SOC").endsWith(QLatin1Char('1')) ? 1 : 0];
    }
    EXPECT_EQ(fornitor.RecCount(), uint32_t(2 * kPerStazione));
    EXPECT_EQ(numeri.size(), size_t(2 * kPerStazione));
    EXPECT_EQ(*numeri.begin(), 13);
    EXPECT_EQ(*numeri.rbegin(), 12 + 2 * kPerStazione);
    EXPECT_EQ(perStazione[0], kPerStazione);
    EXPECT_EQ(perStazione[1], kPerStazione);
    EXPECT_EQ(contatore(2), 12 + 2 * kPerStazione);
}
