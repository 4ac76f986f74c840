#include "lib/registrazioni/officina_movimento.h"

#include "lib/documenti/registrazione.h"
#include "lib/registrazioni/prelievi_movimento.h"

#include "../documenti/movimento_fixture.h"
#include "lib/archivi/sessione.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

const QDate kData(2025, 3, 1);

struct Officina
{
    Ambiente_movimenti e;
    Movimento_magazzino m;
    Tabella officina, offmov, tagliand, taglidet, clienti, artvar;
    Stato_prelievo s;
    uint32_t scheda = 0, tagliando = 0, deposito_a1 = 0;
    Officina()
    {
        apriTabella(officina, QStringLiteral("OFFICINA"));
        apriTabella(offmov, QStringLiteral("OFFMOV"));
        apriTabella(tagliand, QStringLiteral("TAGLIAND"));
        apriTabella(taglidet, QStringLiteral("TAGLIDET"));
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        apriTabella(artvar, QStringLiteral("ARTVAR"));
        modifica(e.tab_mag, 1, {{"MMCCOFF", 75}, {"SSSSOFF", 1}, {"MMCC_VEND", 70}, {"SSSS_VEND", 9}});
        modifica(e.articoli, e.a1, {{"GIACENZA", 100}, {"IMPE_PROD", 5}});
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", "OFFICINA ROSSI"}});
        aggiungi(artvar, {{"CODICE", "MANOD"}, {"DESC", "Manodopera"}, {"TIPOCODICE", 1}, {"TIPOINP", 1}});
        scheda = aggiungi(officina, {{"NUMERO", 12},
                                     {"DATA", kData},
                                     {"CODCAUSA", 4},
                                     {"MMCC", 1},
                                     {"SSSS", 7},
                                     {"LISTINO", 2},
                                     {"SCONTO1", 5}});
        auto riga = [&](const char *tipo, const char *articolo, double qta, double prezzo, double importo,
                        int causale = 4) {
            aggiungi(offmov, {{"NUMERO", 12},
                              {"DATA", kData},
                              {"CODCAUSA", causale},
                              {"TIPO", tipo},
                              {"ARTICOLO", articolo},
                              {"DESC", QStringLiteral("Riga %1").arg(QString::fromLatin1(articolo))},
                              {"IVA", "22"},
                              {"QTA", qta},
                              {"PREZZO", prezzo},
                              {"IMPORTO", importo}});
        };
        riga("A", "A1", 2, 10, 20);
        riga("V", ".3", 0, 0, 0);
        riga("V", "MANOD", 0, 0, 50);
        riga("A", "A1", 9, 1, 9, 5); // another causal's sheet with the same number
        tagliando = aggiungi(tagliand, {{"NUMERO", 3}, {"DATA", kData}, {"STATO", "L"}, {"MMCC", 1}, {"SSSS", 7}});
        aggiungi(taglidet,
                 {{"NUMERO", 3}, {"DATA", kData}, {"TIPO", "A"}, {"ARTICOLO", "A1"}, {"QTA", 1}, {"IVA", "22"}});
        aggiungi(e.depositi, {{"TIPO", "A"}, {"CODICE", "A9"}});
        deposito_a1 = aggiungi(e.depositi, {{"TIPO", "A"}, {"CODICE", "A1"}});
        e.depositi.Unlock(0);
        EXPECT_TRUE(m.Apri());
        m.Nuovo();
        EXPECT_TRUE(m.Applica_causale(int(e.scarico)));
        s.controllo_giacenza = false;
        s.data = QDate(2025, 3, 10);
    }
};

} // namespace

TEST(OfficinaMovimento, JobSheetTakenIntoTheMovement)
{
    Officina o;
    EXPECT_EQ(Carica_dati_officina(o.m, o.scheda, o.s), 3);
    EXPECT_EQ(o.m.testata.n_lavoffic, 12);
    EXPECT_EQ(o.m.testata.record_scheda, o.scheda);
    EXPECT_EQ(o.m.testata.listino, 2);
    EXPECT_DOUBLE_EQ(o.m.testata.sconto1, 5);
    EXPECT_EQ(o.m.testata.ssss, 7);
    Tabella &b = o.m.Buffer();
    b.GoTop();
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_EQ(uint32_t(b.GetInteger("RECART")), o.e.a1);
    EXPECT_EQ(b.GetInteger("MMCC_MERCI"), 75); // the workshop account first
    EXPECT_EQ(uint32_t(b.GetInteger("DEPART")), o.deposito_a1);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREIVA"), 12.2);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPIVA"), 24.4);
    b.Skip(1);
    EXPECT_EQ(b.GetInteger("MMCC_MERCI"), 0); // descriptive line
    b.Skip(1);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("MANOD"));
    EXPECT_EQ(b.GetInteger("TIPOCODICE"), 1);
    EXPECT_EQ(b.GetInteger("MMCC_MERCI"), 0); // a code without account: not the default one
    EXPECT_DOUBLE_EQ(o.m.totali.tmer, 20);
    EXPECT_DOUBLE_EQ(o.m.totali.tspe, 50);

    // The parts leave the workshop commitment at the save and come back
    // at the deletion; an abandoned save gives them back too.
    ASSERT_TRUE(Aggiorna_impegno_officina(o.e.articoli, o.offmov, false, 12, kData, 4, Impegno_officina::Blocca));
    ASSERT_TRUE(Aggiorna_impegno_officina(o.e.articoli, o.offmov, false, 12, kData, 4, Impegno_officina::Togli));
    EXPECT_DOUBLE_EQ(o.e.valore(o.e.articoli, o.e.a1, "IMPE_PROD"), 3);
    ASSERT_TRUE(Aggiorna_impegno_officina(o.e.articoli, o.offmov, false, 12, kData, 4, Impegno_officina::Rimetti));
    EXPECT_DOUBLE_EQ(o.e.valore(o.e.articoli, o.e.a1, "IMPE_PROD"), 5);
    o.e.articoli.Unlock(0);
    {
        Registrazione reg;
        ASSERT_TRUE(reg.Inizia(QStringLiteral("Movimento n° 1"), Sessione_corrente().Area_1));
        ASSERT_TRUE(Aggiorna_impegno_officina(o.e.articoli, o.offmov, false, 12, kData, 4, Impegno_officina::Togli));
        reg.Annulla(false);
    }
    EXPECT_DOUBLE_EQ(o.e.valore(o.e.articoli, o.e.a1, "IMPE_PROD"), 5);

    // A sheet already unloaded is refused.
    modifica(o.officina, o.scheda, {{"STATO", "F"}});
    o.m.Nuovo();
    EXPECT_EQ(Carica_dati_officina(o.m, o.scheda, o.s), 0);
    EXPECT_EQ(o.e.servizi.prompts.calls.back().text,
              QStringLiteral("ATTENZIONE ! Scheda officina già scaricata da un altro movimento."));
}

TEST(OfficinaMovimento, CouponLockedStateAndStock)
{
    Officina o;
    Tabella mio;
    apriTabella(mio, QStringLiteral("TAGLIAND"));
    // Held by another workstation.
    ASSERT_TRUE(o.tagliand.Rlock(o.tagliando));
    EXPECT_EQ(Carica_dati_tagliando(o.m, mio, o.tagliando, o.s), 0);
    EXPECT_EQ(o.e.servizi.prompts.calls.back().text,
              QStringLiteral("ATTENZIONE ! Tagliando bloccato da altro utente. Impossibile selezionarlo."));
    o.tagliand.Unlock(0);

    EXPECT_EQ(Carica_dati_tagliando(o.m, mio, o.tagliando, o.s), 1);
    EXPECT_EQ(o.m.testata.n_lavoffic, 3);
    o.m.Buffer().GoTop();
    EXPECT_EQ(uint32_t(o.m.Buffer().GetInteger("DEPART")), o.deposito_a1);
    EXPECT_FALSE(o.tagliand.Rlock(o.tagliando)); // kept for the movement
    mio.Unlock(0);

    // Taken back already.
    modifica(o.tagliand, o.tagliando, {{"STATO", "R"}});
    o.tagliand.Unlock(0);
    o.m.Nuovo();
    ASSERT_TRUE(o.m.Applica_causale(int(o.e.scarico)));
    EXPECT_EQ(Carica_dati_tagliando(o.m, mio, o.tagliando, o.s), 0);
    EXPECT_EQ(o.e.servizi.prompts.calls.back().text,
              QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare tagliandi già Ritirati o Annullati."));

    // A part not in stock stops the coupon when the warehouse checks it.
    modifica(o.tagliand, o.tagliando, {{"STATO", "L"}});
    o.tagliand.Unlock(0);
    modifica(o.e.tab_mag, 1, {{"CHEKGIACEN", "O"}});
    modifica(o.e.articoli, o.e.a1, {{"GIACENZA", 0}});
    o.s.controllo_giacenza = true;
    EXPECT_EQ(Carica_dati_tagliando(o.m, mio, o.tagliando, o.s), 0);
    EXPECT_TRUE(o.e.servizi.prompts.calls.back().text.endsWith(
        QStringLiteral("Qtà non disponibile. Impossibile Scaricare la Scheda.")));
    EXPECT_TRUE(o.tagliand.Rlock(o.tagliando)); // released again
}
