// The agents' web orders: the web files' housekeeping, the verification
// list with its errors, the import through the order writer (one customer
// per new VAT number, prices from the firm's list, worked out by hand) and
// an order found already stored never written twice.

#include "lib/archivi/tabelle_lavoro.h"
#include "lib/ganci.h"
#include "lib/scambio/ordini_web.h"
#include "platform/ini/ini_file.h"
#include "tests/lib/documenti/ordini_fixture.h"
#include "tests/lib/scambio/ordini_web_prova.h"

#include <QDir>

#include <map>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace vorn::test {
namespace {

// Web files of agent 1:
//   501 MARIO BIANCHI (known): A1 4, a note line, A2 1;
//   502 and 503 the new NUOVA EDILIZIA: A1 2; A2 3;
//   504 an unknown article; 505 no VAT number;
//   400 already imported (purged with its note); a WEBCLI customer of nobody.
class Ordini_web_prova
{
public:
    Ordini_web_prova()
    {
        apriTabella(tab_aut, QStringLiteral("TAB_AUT"));
        aggiungi(tab_aut, {{"AU_MCC1", 1}, {"AU_PROMCC1", 9}});
        apriTabella(piacon, QStringLiteral("PIACON"));
        cartella = AreaDiLavoro::q(a.area.dir.path().toStdString()) + QStringLiteral("/web");
        QDir().mkpath(cartella);
        IniFile ini(std::filesystem::path(Sessione_corrente().Area_1.toStdString()) / "AREAORDINIAGENTI.ini");
        ini.writeString(QStringLiteral("AREA"), QStringLiteral("AREA WEBDBF"), cartella);
        EXPECT_TRUE(ini.save());
        Scrivi_file_web_prova(cartella, int(a.e.agente));
        scelte.data_testo = QStringLiteral("  .  .    ");
        scelte.causale = int(a.e.causale);
        scelte.sigla = QStringLiteral("web");
        scelte.pagamento = int(a.e.rimessa);
    }

    std::map<int, uint32_t> righe_lista(Tabella &w)
    {
        std::map<int, uint32_t> m;
        for (uint32_t r = 1; r <= w.RecCount(); ++r) {
            w.Go(r);
            m[w.GetInteger("NUMERO")] = r;
        }
        return m;
    }
    int vive(const char *file)
    {
        Tabella t;
        EXPECT_TRUE(Apri_file_tabella(t, false, QString::fromLatin1(file), QString(), cartella, true));
        return Record_vivi(t);
    }

    Ambiente_ordini a;
    Tabella tab_aut, piacon;
    QString cartella;
    Scelte_ordini_web scelte;
};

} // namespace

TEST(OrdiniWeb, VerificationPurgesTheWebFilesAndListsEachOrderWithItsError)
{
    Ordini_web_prova x;
    Ordini_web w(Leggi_impostazioni_web_agenti());
    ASSERT_TRUE(w.Apri());
    ASSERT_TRUE(w.Verifica(x.scelte)) << x.a.servizi.prompts.texts().join(QStringLiteral("|")).toStdString();
    Tabella &l = w.Selezione();
    auto righe = x.righe_lista(l);
    ASSERT_EQ(righe.size(), 5u);
    EXPECT_FALSE(righe.count(400));
    struct Caso
    {
        int numero;
        const char *errore, *cliente, *cliweb;
        bool selezione;
    } const casi[] = {
        {501, "", "MARIO BIANCHI", "", true},
        {502, "", "", "NUOVA EDILIZIA", true},
        {503, "", "", "NUOVA EDILIZIA", true},
        {504, "Articolo inesistente in VORN - ZZZ / MOLLA", "MARIO BIANCHI", "", false},
        {505, "Partita IVA e Codice Contabile non specificati", "", "", false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.numero);
        l.Go(righe[c.numero]);
        EXPECT_EQ(l.GetTrimString("ERRORE"), QString::fromUtf8(c.errore));
        EXPECT_EQ(l.GetTrimString("CLIENTE"), QString::fromLatin1(c.cliente));
        EXPECT_EQ(l.GetTrimString("CLIWEB"), QString::fromLatin1(c.cliweb));
        EXPECT_EQ(l.GetLogical("SELEZIONE"), c.selezione);
        EXPECT_EQ(l.GetInteger("PAGAMENTO"), c.numero == 505 ? int(x.a.e.rimessa) : int(x.a.e.rimessa));
    }
    l.Go(righe[501]);
    EXPECT_EQ(l.GetMemo("NOTE").trimmed(), QStringLiteral("Citofonare Bianchi"));
    EXPECT_EQ(l.GetTrimString("DESCAGE"), QStringLiteral("ROSSI LUCA / %1").arg(x.a.e.agente));
    // A row with an error is never selected.
    w.Seleziona(righe[504]);
    EXPECT_EQ(x.a.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare Ordini con errori."));
    l.Go(righe[504]);
    EXPECT_FALSE(l.GetLogical("SELEZIONE"));
    w.Azzera();
    // The imported line and its note gone, the customer named by nobody too.
    EXPECT_EQ(x.vive("WEBORD.DBF"), 7);
    EXPECT_EQ(x.vive("WEBNOT.DBF"), 1);
    EXPECT_EQ(x.vive("WEBCLI.DBF"), 1);
}

// The import: list 1 prices (A1 9.50, A2 20.00), one new customer for two
// orders, web lines marked; a crash between the save and the marks leaves
// an order the next verification finds already stored.
TEST(OrdiniWeb, ImportThroughTheOrderWriterOnceEach)
{
    Ordini_web_prova x;
    Ordini_web w(Leggi_impostazioni_web_agenti());
    ASSERT_TRUE(w.Apri());
    ASSERT_TRUE(w.Verifica(x.scelte));
    x.a.servizi.prompts.answers = {ui::IDYES};
    const Esito_ordini_web e = w.Importa(x.scelte);
    EXPECT_EQ(e.selezionati, 3);
    EXPECT_EQ(e.importati, 3) << x.a.servizi.prompts.texts().join(QStringLiteral("|")).toStdString();
    EXPECT_TRUE(x.a.servizi.prompts.texts().contains(
        QStringLiteral("ATTENZIONE !\n\nOrdini Totali : 5\nOrdini Selezionati : 3\nOrdini Errati : 2\n"
                       "Ordini Esclusi : 0\n\nNuovi Clienti : 2\n\nConfermi l'Importazione degli Ordini "
                       "selezionati ?")));
    // 501: A1 4 x 9.50 = 38.00 (22 %: 8.36), A2 1 x 20.00 (10 %: 2.00): 68.36.
    // 502: A1 2 x 9.50 = 19.00 + 4.18 = 23.18. 503: A2 3 x 20.00 = 60.00 + 6.00 = 66.00.
    struct Atteso
    {
        int numero, web, ssss;
        double tgen;
    } const attesi[] = {{41, 501, 7, 68.36}, {42, 502, 10, 23.18}, {43, 503, 10, 66.00}};
    Tabella &o = x.a.e.ordcli;
    o.Refresh();
    ASSERT_EQ(Record_vivi(o), 3);
    for (uint32_t r = 1; r <= 3; ++r) {
        o.Go(r);
        const Atteso &a = attesi[r - 1];
        EXPECT_EQ(o.GetInteger("NUMERO"), a.numero);
        EXPECT_EQ(o.GetInteger("NUMRFOR"), a.web);
        EXPECT_EQ(o.GetInteger("SSSS"), a.ssss);
        EXPECT_DOUBLE_EQ(o.GetDouble("TGEN"), a.tgen) << a.web;
        EXPECT_EQ(o.GetTrimString("SIGLA_ORD"), QStringLiteral("WEB"));
    }
    Tabella &m = x.a.e.ordmovc;
    m.Refresh();
    EXPECT_EQ(Record_vivi(m), 5); // A1, the note, A2; A1; A2
    // One customer for the two orders of the new VAT number, with its chart row.
    Tabella &c = x.a.e.clienti;
    c.Refresh();
    int nuovi = 0;
    for (uint32_t r = 1; r <= c.RecCount(); ++r) {
        c.Go(r);
        if (c.GetTrimString("COD_PARTIV") == u"09876543217") {
            ++nuovi;
            EXPECT_EQ(c.GetTrimString("RAG_SOC"), QStringLiteral("NUOVA EDILIZIA"));
            EXPECT_EQ(c.GetTrimString("LOCALITA"), QStringLiteral("PADOVA"));
            EXPECT_EQ(c.GetInteger("COD_PAG"), int(x.a.e.rimessa));
        }
    }
    EXPECT_EQ(nuovi, 1);
    x.piacon.Refresh();
    EXPECT_EQ(Record_vivi(x.piacon), 1);
    EXPECT_DOUBLE_EQ(x.a.e.valore(x.a.e.articoli, x.a.e.a1, "IMPEGNATO"), 6);
    EXPECT_DOUBLE_EQ(x.a.e.valore(x.a.e.articoli, x.a.e.a2, "IMPEGNATO"), 4);
    Tabella &l = w.Selezione();
    auto righe = x.righe_lista(l);
    l.Go(righe[502]);
    EXPECT_EQ(l.GetInteger("IMPORTATO"), 1);
    EXPECT_EQ(l.GetInteger("NUMFOR"), 42);

    // As if the marks of 501 had not reached the web file: the order is found
    // stored, listed in error, and with the exclusion left out.
    Tabella &righe_web = w.Righe();
    for (uint32_t r = 1; r <= righe_web.RecCount(); ++r) {
        righe_web.Go(r);
        if (righe_web.GetInteger("NUMERO") == 501) {
            righe_web.ReplaceLong("IMPORTATO", 0);
            righe_web.Commit();
        }
    }
    w.Azzera();
    ASSERT_TRUE(w.Verifica(x.scelte));
    righe = x.righe_lista(l);
    EXPECT_EQ(righe.size(), 3u); // 501 again, 504, 505
    l.Go(righe[501]);
    EXPECT_EQ(l.GetTrimString("ERRORE"), QStringLiteral("Ordine già presente in Vorn"));
    EXPECT_FALSE(l.GetLogical("SELEZIONE"));
    w.Azzera();
    x.scelte.escludi_importati = true;
    ASSERT_TRUE(w.Verifica(x.scelte));
    righe = x.righe_lista(l);
    EXPECT_FALSE(righe.count(501));
    EXPECT_EQ(righe.size(), 2u);
}

// Del drops a row from the import (its web lines marked) and restores it.
TEST(OrdiniWeb, DroppedAndRestored)
{
    Ordini_web_prova x;
    Ordini_web w(Leggi_impostazioni_web_agenti());
    ASSERT_TRUE(w.Apri());
    ASSERT_TRUE(w.Verifica(x.scelte));
    Tabella &l = w.Selezione();
    auto righe = x.righe_lista(l);
    x.a.servizi.prompts.answers = {ui::IDYES};
    w.Escludi(righe[502]);
    l.Go(righe[502]);
    EXPECT_EQ(l.GetInteger("IMPORTATO"), 2);
    EXPECT_FALSE(l.GetLogical("SELEZIONE"));
    Tabella &o = w.Righe();
    auto marcate = [&o] {
        int n = 0;
        for (uint32_t r = 1; r <= o.RecCount(); ++r) {
            o.Go(r);
            n += o.GetInteger("IMPORTATO");
        }
        return n;
    };
    EXPECT_EQ(marcate(), 1);
    w.Seleziona(righe[502]);
    l.Go(righe[502]);
    EXPECT_FALSE(l.GetLogical("SELEZIONE")) << "a dropped row is not selected";
    w.Escludi(righe[502]);
    l.Go(righe[502]);
    EXPECT_EQ(l.GetInteger("IMPORTATO"), 0);
    EXPECT_EQ(marcate(), 0);
}

} // namespace vorn::test

namespace vorn::test {

// Two workstations verifying and importing the same web files at once:
// the files are held by one at a time, every order is stored once.
TEST(OrdiniWeb, TwoWorkstationsImportEachOrderOnce)
{
    Ordini_web_prova x;
    x.scelte.pagamento = int(x.a.e.rimessa);
    pid_t figli[2];
    for (int s = 0; s < 2; ++s) {
        figli[s] = ::fork();
        if (figli[s] == 0) {
            x.a.area.Postazione(s);
            Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_ordini>(); };
            for (int giro = 0; giro < 100; ++giro) {
                Ordini_web w(Leggi_impostazioni_web_agenti());
                if (!w.Apri())
                    ::_exit(3);
                if (w.Verifica(x.scelte)) {
                    x.a.servizi.prompts.answers = {ui::IDYES};
                    w.Importa(x.scelte);
                    w.Azzera();
                    ::_exit(0);
                }
                const QString t = x.a.servizi.prompts.texts().join(QLatin1Char('|'));
                if (t.contains(QStringLiteral("Nessun nuovo Ordine")))
                    ::_exit(0);
                ::usleep(20000); // the files are held by the other workstation
            }
            ::_exit(7);
        }
    }
    for (pid_t f : figli) {
        int st = 0;
        ::waitpid(f, &st, 0);
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    }
    Tabella &o = x.a.e.ordcli;
    o.Refresh();
    std::multiset<int> web;
    for (uint32_t r = 1; r <= o.RecCount(); ++r) {
        o.Go(r);
        if (!o.IsDeleted())
            web.insert(o.GetInteger("NUMRFOR"));
    }
    EXPECT_EQ(web, (std::multiset<int>{501, 502, 503}));
    EXPECT_DOUBLE_EQ(x.a.e.valore(x.a.e.articoli, x.a.e.a1, "IMPEGNATO"), 6);
}

} // namespace vorn::test

namespace vorn::test {

// Web files that carry the customer's account code: the customer found by
// it, lines of one number split by account, a code not in the archive.
TEST(OrdiniWeb, AccountCodeLayout)
{
    Ordini_web_prova x;
    const int ag = int(x.a.e.agente);
    file_web_prova(x.cartella, "WEBORD",
                   {{"NUMERO", 'N', 6, 0},
                    {"DATA", 'D', 8, 0},
                    {"CODAGE", 'N', 4, 0},
                    {"COD_PARTIV", 'C', 11, 0},
                    {"MMCC", 'N', 4, 0},
                    {"SSSS", 'N', 4, 0},
                    {"CODICE", 'C', 20, 0},
                    {"DESC", 'C', 90, 0},
                    {"QTAORD", 'N', 13, 3},
                    {"IMPORTATO", 'N', 1, 0}},
                   {{601, kWeb, ag, "", 1, 7, "A1", "VITE", 2, 0},
                    {601, kWeb, ag, "", 1, 7, "A2", "BULLONE", 1, 0},
                    {601, kWeb, ag, "", 1, 8, "A2", "BULLONE", 1, 0},
                    {602, kWeb, ag, "", 1, 99, "A1", "VITE", 1, 0},
                    {603, kWeb, ag, "", 0, 0, "A1", "VITE", 1, 0}},
                   "STR(NUMERO,6)+DTOS(DATA)+STR(CODAGE,4)+COD_PARTIV");
    Ordini_web w(Leggi_impostazioni_web_agenti());
    ASSERT_TRUE(w.Apri());
    ASSERT_TRUE(w.Verifica(x.scelte)) << x.a.servizi.prompts.texts().join(QStringLiteral("|")).toStdString();
    Tabella &l = w.Selezione();
    struct Caso
    {
        int numero, ssss;
        const char *cliente, *errore;
    } const casi[] = {
        {601, 7, "MARIO BIANCHI", ""},
        {601, 8, "SOLO CONDIZIONI SPA", ""},
        {602, 0, "", "Cliente inesistente in Web e Vorn"},
        {603, 0, "", "Partita IVA e Codice Contabile non specificati"},
    };
    ASSERT_EQ(l.RecCount(), 4u);
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.numero * 100 + c.ssss);
        bool trovato = false;
        for (uint32_t r = 1; r <= l.RecCount() && !trovato; ++r) {
            l.Go(r);
            if (l.GetInteger("NUMERO") != c.numero || l.GetInteger("SSSS") != c.ssss)
                continue;
            trovato = true;
            EXPECT_EQ(l.GetTrimString("CLIENTE"), QString::fromLatin1(c.cliente));
            EXPECT_EQ(l.GetTrimString("ERRORE"), QString::fromUtf8(c.errore));
        }
        EXPECT_TRUE(trovato);
    }
    w.Azzera();
}

} // namespace vorn::test
