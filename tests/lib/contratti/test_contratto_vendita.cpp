// Loading a vehicle sale contract: the whole key, the amounts with VAT of
// contracts stored without them, the accessory lines and their running
// totals, the cash down-payment rows, the model and frame checks, and a
// contract held by another workstation.

#include "lib/contratti/contratto_vendita.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

const QDate Data_contratto(2026, 3, 14);

// Contract 12 of 14.03.2026, causal 7, stored before the amounts with VAT
// (PREZZOLOR, IMPSCOLOR, PREZZOAPP, IMPTARL at 0); a second contract 12 of
// the next day; the Panda with its frame in stock; three accessory lines and
// three cash rows of contract 12/14.03.
struct Ambiente_contratto
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella contratt, contraac, contraca, mezzi, mezzitel, articoli, artvar, gruppi, iva, clienti, condpag;
    uint32_t telaio = 0, righe[3] = {}, acconti[3] = {};

    Ambiente_contratto()
    {
        apriTabella(contratt, QStringLiteral("CONTRATT"));
        apriTabella(contraac, QStringLiteral("CONTRAAC"));
        apriTabella(contraca, QStringLiteral("CONTRACA"));
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        apriTabella(mezzitel, QStringLiteral("MEZZITEL"));
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        apriTabella(artvar, QStringLiteral("ARTVAR"));
        apriTabella(gruppi, QStringLiteral("GRUPPI"));
        apriTabella(iva, QStringLiteral("TAB_IVA"));
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        apriTabella(condpag, QStringLiteral("CONDPAG"));
        aggiungi(iva, {{"CODICE", "22"}, {"ALIQUOTA", 22}});
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", "Rossi Mario"}});
        aggiungi(condpag, {{"PAGAMENTO", "Rimessa diretta"}});
        aggiungi(mezzi, {{"CODICE", "PANDA"}, {"DESC", "Fiat Panda 1.2"}, {"UNITA_MISU", "NR"}, {"MAXSCONTO", 5}});
        telaio = aggiungi(mezzitel, {{"CODICE", "PANDA"},
                                     {"TELAIO", "ZFA31200000123456"},
                                     {"DESC", "Panda 1.2 bianca"},
                                     {"TARGA", "GA123BC"},
                                     {"MOTORE", "169A4000"},
                                     {"GIACENZA", 1}});
        aggiungi(articoli, {{"CODICE", "TAPPETI"}, {"GRUPPO", "acc"}});
        aggiungi(gruppi, {{"CODICE", "ACC"}});
        aggiungi(artvar, {{"CODICE", "SPTRASP"}, {"TIPOCODICE", 1}});
        contratto(Data_contratto, "");
        contratto(Data_contratto.addDays(1), "F");
        const auto riga = [&](const char *tipo, const char *codice, const char *um, double qta, double importo,
                              QDate data = Data_contratto) {
            return aggiungi(contraac, {{"NUMERO", 12},
                                       {"DATA", data},
                                       {"CODCAUSA", 7},
                                       {"TIPO", tipo},
                                       {"ARTICOLO", codice},
                                       {"UM", um},
                                       {"IVA", "22"},
                                       {"QTA", qta},
                                       {"IMPORTO", importo}});
        };
        righe[0] = riga("A", "tappeti", "PZ", 1, 80.00);
        riga("A", "TAPPETI", "PZ", 4, 320.00, Data_contratto.addDays(1));
        righe[1] = riga("V", "SPTRASP", "", 1, 100.00);
        righe[2] = riga("A", "PORTACHIAVI", "om", 2, 10.00);
        const auto acconto = [&](int numver, double importo) {
            return aggiungi(
                contraca,
                {{"NUMERO", 12}, {"DATA", Data_contratto}, {"CODCAUSA", 7}, {"NUMVER", numver}, {"IMPORTO", importo}});
        };
        acconti[0] = acconto(2, 500.00);
        acconti[1] = acconto(2, 100.00);
        acconti[2] = acconto(9, 50.00);
    }

    void contratto(const QDate &data, const char *stato)
    {
        aggiungi(contratt, {{"NUMERO", 12},
                            {"DATA", data},
                            {"CODCAUSA", 7},
                            {"STATO", stato},
                            {"MMCC", 1},
                            {"SSSS", 7},
                            {"PAGAMENTO", 1},
                            {"MEZZO", "panda"},
                            {"TELAIO", "zfa31200000123456"},
                            {"PREZZO", 10000.00},
                            {"ALQLIS", "22"},
                            {"IMPSCO", 500.00},
                            {"ALQSCO", "22"},
                            {"CODTAR", "tar"},
                            {"IMPTAR", 40.00},
                            {"ALQTAR", "22"},
                            {"IVA_P", "XX"},
                            {"NOTE3_R", QString(39, u'n') + u'.'}});
    }
};

} // namespace

TEST(ContrattoVendita, LoadsByTheWholeKeyAndFillsTheAmountsWithVat)
{
    Ambiente_contratto a;
    Contratto_vendita c;
    ASSERT_TRUE(c.Apri());
    EXPECT_FALSE(c.Carica(12, Data_contratto, 8));
    EXPECT_FALSE(c.Carica(13, Data_contratto, 7));
    EXPECT_FALSE(c.Carica(12, QDate(2026, 3, 16), 7));
    EXPECT_FALSE(c.Caricato());

    ASSERT_TRUE(c.Carica(12, Data_contratto, 7));
    EXPECT_FALSE(c.Sola_lettura());
    EXPECT_FALSE(c.Chiuso());
    EXPECT_EQ(c.Etichetta_stato(), QStringLiteral("** APERTO **"));
    EXPECT_TRUE(c.Avvisi().isEmpty()) << c.Avvisi().join(u'|').toStdString();
    EXPECT_EQ(c.Testo(QStringLiteral("MEZZO")), QStringLiteral("PANDA"));
    EXPECT_EQ(c.Testo(QStringLiteral("CODTAR")), QStringLiteral("TAR"));
    // Gross amounts of a contract stored without them.
    EXPECT_DOUBLE_EQ(c.Numero(QStringLiteral("PREZZOLOR")), 12200.00);
    EXPECT_DOUBLE_EQ(c.Numero(QStringLiteral("IMPSCOLOR")), 610.00);
    EXPECT_DOUBLE_EQ(c.Numero(QStringLiteral("PREZZOAPP")), 11590.00);
    EXPECT_DOUBLE_EQ(c.Numero(QStringLiteral("IMPTARL")), 48.80);
    // The workshop mark in position 40 of the third delivery note.
    EXPECT_EQ(c.Testo(QStringLiteral("NOTE3_R")), QString(39, u'n'));
    EXPECT_TRUE(c.Scheda_officina_generata());
    // A trade-in VAT code the table does not hold is dropped.
    EXPECT_TRUE(c.Testo(QStringLiteral("IVA_P")).isEmpty());

    EXPECT_EQ(c.Record_telaio(), a.telaio);
    EXPECT_EQ(c.Targa_telaio(), QStringLiteral("GA123BC"));
    EXPECT_EQ(c.Unita_misura_mezzo(), QStringLiteral("NR"));
    EXPECT_DOUBLE_EQ(c.Sconto_massimo(), 5);

    // Lines: goods 80, charges 100 (a miscellaneous charge code), the gift's
    // quantity counted with the goods' quantity.
    EXPECT_DOUBLE_EQ(c.Totale_merci_accessori(), 80.00);
    EXPECT_DOUBLE_EQ(c.Totale_spese_accessori(), 100.00);
    EXPECT_DOUBLE_EQ(c.Totale_quantita_accessori(), 3);
    Tabella &b = c.Buffer();
    std::vector<uint32_t> punta;
    for (b.GoTop(); !b.Eof(); b.Skip(1))
        punta.push_back(uint32_t(b.GetLong("PUNTA")));
    EXPECT_EQ(punta, std::vector<uint32_t>(std::begin(a.righe), std::end(a.righe)));
    b.GoTop();
    EXPECT_EQ(b.GetTrimString("GRUPPO"), QStringLiteral("ACC"));
    EXPECT_GT(b.GetLong("RECART"), 0);
    EXPECT_GT(b.GetLong("RECGRU"), 0);
    b.Skip(1);
    EXPECT_EQ(b.GetInteger("TIPOCODICE"), 1);

    // NUMVER 2 takes slot 2; its second row and NUMVER 9 go past slot 6.
    const auto &r = c.Record_acconti();
    EXPECT_EQ(r[1], a.acconti[0]);
    EXPECT_EQ(r[6], a.acconti[1]);
    EXPECT_EQ(r[7], a.acconti[2]);
    EXPECT_EQ(r[0], 0u);

    // Taxable at 22 %: 10.000 - 500 + 40 + 80 + 100 = 9.720,00, VAT
    // 2.138,40 plus the gift's 2,20.
    const Totali_contratto t = c.Totali();
    EXPECT_DOUBLE_EQ(t.chiavi_mano, 9540.00);
    EXPECT_DOUBLE_EQ(t.iva, 2140.60);
    EXPECT_DOUBLE_EQ(t.totale, 11860.60);
    EXPECT_DOUBLE_EQ(t.chiavi_mano_l, 11638.80); // 12.200 - 610 + 48,80
}

TEST(ContrattoVendita, FrameRulesAtTheLoad)
{
    Ambiente_contratto a;
    // Committed by an order: an open contract does not take it, an invoiced
    // one keeps it.
    a.mezzitel.Go(a.telaio);
    a.mezzitel.Rlock(a.telaio);
    a.mezzitel.ReplaceDouble("IMPEGNATO", 1);
    a.mezzitel.Commit();
    a.mezzitel.Unlock(0);
    Contratto_vendita c;
    ASSERT_TRUE(c.Apri());
    ASSERT_TRUE(c.Carica(12, Data_contratto, 7));
    EXPECT_EQ(c.Avvisi(), QStringList{QStringLiteral("ATTENZIONE ! Telaio con giacenza a zero o già impegnato")});
    EXPECT_EQ(c.Record_telaio(), 0u);

    ASSERT_TRUE(c.Carica(12, Data_contratto.addDays(1), 7));
    EXPECT_TRUE(c.Chiuso());
    EXPECT_EQ(c.Etichetta_stato(), QStringLiteral("** FATTURATO **"));
    EXPECT_EQ(c.Record_telaio(), a.telaio);
    EXPECT_DOUBLE_EQ(c.Totale_merci_accessori(), 320.00);

    // A frame of another model, and a model that does not exist.
    a.mezzi.GoTop();
    a.mezzi.Rlock(a.mezzi.RecNo());
    a.mezzi.ReplaceString("CODICE", "PUNTO");
    a.mezzi.Commit();
    a.mezzi.Unlock(0);
    ASSERT_TRUE(c.Carica(12, Data_contratto, 7));
    EXPECT_EQ(c.Avvisi(), QStringList({QStringLiteral("ATTENZIONE ! Mezzo inesistente"),
                                       QStringLiteral("ATTENZIONE ! Telaio con giacenza a zero o già impegnato")}));
    EXPECT_EQ(c.Record_mezzo(), 0u);
}

// A contract loaded on one workstation is held there: a second one loads
// it read-only until the first lets it go.
TEST(ContrattoVendita, AContractHeldElsewhereLoadsReadOnly)
{
    Ambiente_contratto a;
    int pronto[2], via[2];
    ASSERT_EQ(::pipe(pronto), 0);
    ASSERT_EQ(::pipe(via), 0);
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        a.area.Postazione(1);
        Contratto_vendita c;
        char k = 'x';
        if (!c.Apri() || !c.Carica(12, Data_contratto, 7) || c.Sola_lettura())
            ::_exit(3);
        if (::write(pronto[1], &k, 1) != 1 || ::read(via[0], &k, 1) != 1)
            ::_exit(4);
        ::_exit(0);
    }
    ::close(pronto[1]);
    ::close(via[0]);
    char k = 0;
    ASSERT_EQ(::read(pronto[0], &k, 1), 1);
    {
        Contratto_vendita c;
        ASSERT_TRUE(c.Apri());
        ASSERT_TRUE(c.Carica(12, Data_contratto, 7));
        EXPECT_TRUE(c.Sola_lettura());
    }
    ASSERT_EQ(::write(via[1], &k, 1), 1);
    int st = 0;
    ::waitpid(figlio, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    Contratto_vendita c;
    ASSERT_TRUE(c.Apri());
    ASSERT_TRUE(c.Carica(12, Data_contratto, 7));
    EXPECT_FALSE(c.Sola_lettura());
    ::close(pronto[0]);
    ::close(via[1]);
}
