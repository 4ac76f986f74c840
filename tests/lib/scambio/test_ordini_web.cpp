// The agents' web orders: the web files' housekeeping, the verification
// list with its errors, the import through the order writer (one customer
// per new VAT number, prices from the firm's list, worked out by hand) and
// an order found already stored never written twice.

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/ganci.h"
#include "lib/scambio/ordini_web.h"
#include "lib/scambio/pacchetto_agenti.h"
#include "platform/ini/ini_file.h"
#include "tests/lib/documenti/ordini_fixture.h"
#include "tests/lib/scambio/ordini_web_prova.h"
#include "tests/support/altra_postazione.h"

#include <QDir>
#include <QFile>

#include <map>
#include <set>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

using namespace Qt::StringLiterals;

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
    // The progress runs over the order lines left after the purge (7),
    // from 0 and back to 0.
    struct Avanzamento : Osservatore_pacchetto
    {
        std::vector<std::pair<int64_t, int64_t>> passi;
        void misura(int64_t fatto, int64_t totale) override { passi.push_back({fatto, totale}); }
    } avanzamento;
    ASSERT_TRUE(w.Verifica(x.scelte, &avanzamento))
        << x.a.servizi.prompts.texts().join(QStringLiteral("|")).toStdString();
    ASSERT_GE(avanzamento.passi.size(), 3u);
    EXPECT_EQ(avanzamento.passi.front(), (std::pair<int64_t, int64_t>{0, 7}));
    EXPECT_EQ(avanzamento.passi[1], (std::pair<int64_t, int64_t>{1, 7}));
    EXPECT_EQ(avanzamento.passi.back(), (std::pair<int64_t, int64_t>{0, 7}));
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

// A customer found in the archive brings its own payment in place of the one
// chosen for new customers; without one the order waits for a payment.
TEST(OrdiniWeb, KnownCustomerBringsItsOwnPayment)
{
    struct Caso
    {
        bool dilazionato;
        const char *descpag, *errore;
        bool selezione;
    } const casi[] = {
        {true, "DILAZIONATO +2%", "", true},
        {false, "", "Tipo di pagamento non selezionato", false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.dilazionato);
        Ordini_web_prova x;
        Tabella &clienti = x.a.e.clienti;
        clienti.Go(x.a.e.cliente);
        clienti.ReplaceDouble("COD_PAG", c.dilazionato ? double(x.a.e.maggiorato) : 0.0);
        clienti.Commit();
        Ordini_web w(Leggi_impostazioni_web_agenti());
        ASSERT_TRUE(w.Apri());
        ASSERT_TRUE(w.Verifica(x.scelte)) << x.a.servizi.prompts.texts().join(QStringLiteral("|")).toStdString();
        Tabella &l = w.Selezione();
        auto righe = x.righe_lista(l);
        ASSERT_TRUE(righe.count(501));
        l.Go(righe[501]);
        EXPECT_EQ(l.GetTrimString("CLIENTE"), QStringLiteral("MARIO BIANCHI"));
        EXPECT_EQ(l.GetInteger("PAGAMENTO"), c.dilazionato ? int(x.a.e.maggiorato) : 0);
        EXPECT_EQ(l.GetTrimString("DESCPAG"), QString::fromLatin1(c.descpag));
        EXPECT_EQ(l.GetTrimString("ERRORE"), QString::fromLatin1(c.errore));
        EXPECT_EQ(l.GetLogical("SELEZIONE"), c.selezione);
        // The new customer's orders keep the payment chosen on the form.
        l.Go(righe[502]);
        EXPECT_EQ(l.GetInteger("PAGAMENTO"), int(x.a.e.rimessa));
        w.Azzera();
    }
}

// Every line but a free or a descriptive one names an article of the archive.
TEST(OrdiniWeb, OnlyFreeAndDescriptiveLinesNeedNoArticle)
{
    Ordini_web_prova x;
    const int ag = int(x.a.e.agente);
    Webord_prova(x.cartella, {{601, kWeb, ag, "01234567897", "A1", "VITE", 4, 0},
                              {601, kWeb, ag, "01234567897", ".2", "MONTAGGIO", 1, 0},
                              {601, kWeb, ag, "01234567897", ".3", "CONSEGNA AL MATTINO", 0, 0},
                              {602, kWeb, ag, "01234567897", "A1", "VITE", 1, 0},
                              {602, kWeb, ag, "01234567897", ".9", "SCONTO CASSA", 1, 0},
                              {603, kWeb, ag, "01234567897", "", "RIGA SENZA CODICE", 1, 0},
                              {604, kWeb, ag, "01234567897", "zz9", "BULLONE", 1, 0}});
    Ordini_web w(Leggi_impostazioni_web_agenti());
    ASSERT_TRUE(w.Apri());
    ASSERT_TRUE(w.Verifica(x.scelte)) << x.a.servizi.prompts.texts().join(QStringLiteral("|")).toStdString();
    Tabella &l = w.Selezione();
    auto righe = x.righe_lista(l);
    const std::pair<int, const char *> casi[] = {
        {601, ""},
        {602, "Articolo inesistente in VORN - .9 / SCONTO CASSA"},
        {603, "Articolo inesistente in VORN -  / RIGA SENZA CODICE"},
        {604, "Articolo inesistente in VORN - zz9 / BULLONE"}, // named as written
    };
    ASSERT_EQ(righe.size(), 4u);
    for (const auto &[numero, errore] : casi) {
        SCOPED_TRACE(numero);
        l.Go(righe[numero]);
        EXPECT_EQ(l.GetTrimString("ERRORE"), QString::fromLatin1(errore));
    }
    w.Azzera();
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
    struct Stati : Osservatore_pacchetto
    {
        QStringList visti, secondo;
        void testo(Testo dove, const QString &t) override
        {
            if (dove == Stato && !t.isEmpty())
                visti << t;
            if (dove == File && !t.isEmpty())
                secondo << t;
        }
    } stati;
    // The report comes before the closing message.
    int stampe = 0;
    const Esito_ordini_web e = w.Importa(x.scelte, &stati, [&] {
        ++stampe;
        EXPECT_FALSE(x.a.servizi.prompts.texts().contains(QStringLiteral("Importazione Ordini effettuata.")));
    });
    EXPECT_EQ(stampe, 1);
    EXPECT_EQ(x.a.servizi.prompts.texts().last(), QStringLiteral("Importazione Ordini effettuata."));
    // The statuses of the count, the tables, the numbers and the run, in this order.
    ASSERT_GE(stati.visti.size(), 4);
    EXPECT_EQ(stati.visti.mid(0, 4), (QStringList{QStringLiteral(" Verifica selezioni in corso ..."),
                                                  QStringLiteral(" Verifica Lock Tabelle in corso ..."),
                                                  QStringLiteral(" Verifica numerazioni disponibili ..."),
                                                  QStringLiteral(" Inizio Importazione Ordini ...")}));
    // Each order's web number on the second panel, the run's status left standing.
    EXPECT_EQ(stati.secondo, (QStringList{QStringLiteral(" n° 501 ..."), QStringLiteral(" n° 502 ..."),
                                          QStringLiteral(" n° 503 ...")}));
    EXPECT_EQ(stati.visti.size(), 4) << stati.visti.join(u'|').toStdString();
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
// The import reads the warehouse settings afresh: when they cannot be
// opened it says so, writes nothing and has the form closed.
TEST(OrdiniWeb, ImportWithoutTheWarehouseSettingsClosesTheForm)
{
    Ordini_web_prova x;
    Ordini_web w(Leggi_impostazioni_web_agenti());
    ASSERT_TRUE(w.Apri());
    ASSERT_TRUE(w.Verifica(x.scelte));
    const QString percorso =
        QDir(Cerca_cartella_file(QStringLiteral("TAB_MAG.DBF"))).filePath(QStringLiteral("TAB_MAG.DBF"));
    ASSERT_TRUE(QFile::rename(percorso, percorso + QStringLiteral(".via")));
    x.a.servizi.prompts.answers = {ui::IDYES};
    const Esito_ordini_web e = w.Importa(x.scelte);
    ASSERT_TRUE(QFile::rename(percorso + QStringLiteral(".via"), percorso));
    EXPECT_TRUE(e.chiudi);
    EXPECT_EQ(e.importati, 0);
    EXPECT_EQ(x.a.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Impossibile aprire la Tabella Magazzino. FINE LAVORO"));
    x.a.e.ordcli.Refresh();
    EXPECT_EQ(Record_vivi(x.a.e.ordcli), 0);
}

// Every table the import reads or writes is opened with the list: one that
// cannot be opened refuses the form; web files held elsewhere are asked
// for again before they are given up.
TEST(OrdiniWeb, OpensEveryTableAndAsksAgainForHeldWebFiles)
{
    Ordini_web_prova x;
    for (const char *tabella : {"ORDMOVC", "TAB_MAG", "LISTINI"}) {
        const QString file = QString::fromLatin1(tabella) + QStringLiteral(".DBF");
        const QString percorso = QDir(Cerca_cartella_file(file)).filePath(file);
        ASSERT_TRUE(QFile::rename(percorso, percorso + QStringLiteral(".via"))) << tabella;
        {
            Ordini_web w(Leggi_impostazioni_web_agenti());
            EXPECT_FALSE(w.Apri()) << tabella;
        }
        ASSERT_TRUE(QFile::rename(percorso + QStringLiteral(".via"), percorso)) << tabella;
    }
    Ordini_web w(Leggi_impostazioni_web_agenti());
    ASSERT_TRUE(w.Apri());
    Tabella tenuto;
    ASSERT_TRUE(Apri_file_tabella(tenuto, true, QStringLiteral("WEBORD.DBF"), QString(), x.cartella, true));
    x.a.servizi.prompts.calls.clear();
    x.a.servizi.prompts.answers = {ui::IDNO};
    EXPECT_FALSE(w.Verifica(x.scelte));
    const QStringList t = x.a.servizi.prompts.texts();
    ASSERT_EQ(t.size(), 2) << t.join(u'|').toStdString();
    EXPECT_TRUE(t[0].contains(u"WEBORD.DBF bloccato da altro utente. Riprovi di nuovo ?")) << t[0].toStdString();
    EXPECT_EQ(t[1], QStringLiteral("ATTENZIONE !\n\nImpossibile aprire il file WEBORD.DBF.\n\nFine Lavoro."));
}

TEST(OrdiniWeb, TwoWorkstationsImportEachOrderOnce)
{
    Ordini_web_prova x;
    x.scelte.pagamento = int(x.a.e.rimessa);
    // Each tries until it imports, or finds nothing new, or fails once more
    // after the other ended (the files it held are free then).
    Stazioni_insieme stazioni(2, [&x](int s, const Stazioni_insieme &insieme) {
        x.a.area.Postazione(s);
        Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_ordini>(); };
        bool aperto = true;
        const bool fatto = insieme.Riprova(
            [&] {
                Ordini_web w(Leggi_impostazioni_web_agenti());
                if (!(aperto = w.Apri()))
                    return true;
                if (w.Verifica(x.scelte)) {
                    x.a.servizi.prompts.answers = {ui::IDYES};
                    w.Importa(x.scelte);
                    w.Azzera();
                    return true;
                }
                return x.a.servizi.prompts.texts()
                    .join(QLatin1Char('|'))
                    .contains(QStringLiteral("Nessun nuovo Ordine"));
            },
            std::chrono::milliseconds(20));
        return !aperto ? 3 : fatto ? 0 : 7;
    });
    for (int st : stazioni.Attendi())
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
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
                    {603, kWeb, ag, "", 0, 0, "A1", "VITE", 1, 0},
                    {604, kWeb, ag, "", 1, 0, "A1", "VITE", 1, 0}},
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
        // Half an account code is an account code: looked for, not found.
        {604, 0, "", "Cliente inesistente in Web e Vorn"},
    };
    ASSERT_EQ(l.RecCount(), 5u);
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

namespace {

void scrivi_testo(const QString &file, const QByteArray &testo)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(testo);
}

QString messaggi(const ui::ScriptedServices &s)
{
    return s.prompts.texts().join(QStringLiteral("|"));
}

} // namespace

// Free lines of the web files are written as they come, without VAT code
// or price, and their orders imported; MARIO BIANCHI's concessional 10 %
// takes his article line.
TEST(OrdiniWeb, FreeLinesImportedWithoutVatCode)
{
    Ordini_web_prova x;
    const int ag = int(x.a.e.agente);
    Webord_prova(x.cartella, {{601, kWeb, ag, "01234567897", "A1", "VITE", 4, 0},
                              {601, kWeb, ag, "01234567897", ".2", "MONTAGGIO IN CANTIERE", 1, 0},
                              {602, kWeb, ag, "09876543217", ".2", "CAMPIONARIO", 2, 0},
                              {602, kWeb, ag, "09876543217", "A2", "BULLONE", 1, 0}});
    Tabella &c = x.a.e.clienti;
    c.Go(x.a.e.cliente);
    c.ReplaceString("IVA_AGE", QStringLiteral("10"));
    c.Commit();
    Ordini_web w(Leggi_impostazioni_web_agenti());
    ASSERT_TRUE(w.Apri());
    ASSERT_TRUE(w.Verifica(x.scelte)) << messaggi(x.a.servizi).toStdString();
    x.a.servizi.prompts.answers = {ui::IDYES};
    const Esito_ordini_web e = w.Importa(x.scelte);
    EXPECT_EQ(e.importati, 2) << messaggi(x.a.servizi).toStdString();
    // 601: A1 4 x 9.50 = 38.00 at the concessional 10 %: 3.80, 41.80.
    // 602: A2 1 x 20.00 at 10 %: 2.00, 22.00. The free lines add nothing.
    Tabella &o = x.a.e.ordcli;
    o.Refresh();
    std::map<int, double> tgen;
    for (uint32_t r = 1; r <= o.RecCount(); ++r) {
        o.Go(r);
        tgen[o.GetInteger("NUMRFOR")] = o.GetDouble("TGEN");
    }
    EXPECT_DOUBLE_EQ(tgen[601], 41.80);
    EXPECT_DOUBLE_EQ(tgen[602], 22.00);
    Tabella &m = x.a.e.ordmovc;
    m.Refresh();
    std::map<QString, std::tuple<QString, QString, double, double>> righe;
    for (uint32_t r = 1; r <= m.RecCount(); ++r) {
        m.Go(r);
        righe[m.GetTrimString("DESC")] = {m.GetTrimString("ARTICOLO"), m.GetTrimString("IVA"), m.GetDouble("QTAORD"),
                                          m.GetDouble("IMPORTO")};
    }
    using R = std::tuple<QString, QString, double, double>;
    EXPECT_EQ(righe[QStringLiteral("MONTAGGIO IN CANTIERE")], (R{QStringLiteral(".2"), QString(), 1, 0}));
    EXPECT_EQ(righe[QStringLiteral("CAMPIONARIO")], (R{QStringLiteral(".2"), QString(), 2, 0}));
    w.Azzera();
}

// An article line of the agents' web files keeps the web description (only
// the spreadsheet's lines take the article's); an article is also found by
// its barcode or an additional code, and its line takes the article's code.
TEST(OrdiniWeb, ArticleLineKeepsTheWebDescription)
{
    Ordini_web_prova x;
    modifica(x.a.e.articoli, x.a.e.a2, {{"CODICEBAR", QStringLiteral("8001234567890")}});
    x.a.e.articoli.Unlock(0);
    Tabella artagg;
    apriTabella(artagg, QStringLiteral("ARTAGG"));
    aggiungi(artagg, {{"CODICE", "A1"}, {"CODAGG", "VT-640"}});
    Webord_prova(x.cartella, {{601, kWeb, int(x.a.e.agente), "01234567897", "A1", "VITE DAL WEB", 4, 0},
                              {601, kWeb, int(x.a.e.agente), "01234567897", "8001234567890", "BULLONE", 2, 0},
                              {601, kWeb, int(x.a.e.agente), "01234567897", "vt-640", "VITE AGGIUNTIVA", 3, 0}});
    Ordini_web w(Leggi_impostazioni_web_agenti());
    ASSERT_TRUE(w.Apri());
    ASSERT_TRUE(w.Verifica(x.scelte)) << messaggi(x.a.servizi).toStdString();
    x.a.servizi.prompts.answers = {ui::IDYES};
    ASSERT_EQ(w.Importa(x.scelte).importati, 1) << messaggi(x.a.servizi).toStdString();
    Tabella &m = x.a.e.ordmovc;
    m.Refresh();
    ASSERT_EQ(m.RecCount(), 3u);
    m.Go(1);
    EXPECT_EQ(m.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_EQ(m.GetTrimString("DESC"), QStringLiteral("VITE DAL WEB")); // the article's is "VITE 6X40"
    EXPECT_DOUBLE_EQ(m.GetDouble("QTAORD"), 4);
    m.Go(2);
    EXPECT_EQ(m.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
    EXPECT_DOUBLE_EQ(m.GetDouble("QTAORD"), 2);
    EXPECT_DOUBLE_EQ(x.a.e.valore(x.a.e.articoli, x.a.e.a2, "IMPEGNATO"), 2);
    m.Go(3);
    EXPECT_EQ(m.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_EQ(m.GetTrimString("DESC"), QStringLiteral("VITE AGGIUNTIVA"));
    EXPECT_DOUBLE_EQ(m.GetDouble("QTAORD"), 3);
    EXPECT_EQ(m.GetInteger("DETTAGLIO"), 3);
    w.Azzera();
}

// A CSV file of two orders of a new customer: the web files written from it
// (gift merged, missing article as a free line, notes cut, customer data
// shaped), then verified and imported with the gift as a discount.
TEST(OrdiniWebFoglio, CsvFileBecomesTheWebFilesAndImportsWithItsGift)
{
    Ordini_web_prova x;
    file_web_vuoti(x.cartella);
    configura_foglio(2);
    const QString nota = QString(90, QLatin1Char('N')) + QString(60, QLatin1Char('M'));
    const QString ag = QString::number(x.a.e.agente);
    // CODICE;QTA;NUMERO;DATA;NOTE;MMCC;SSSS;CRAG;CPIV;CCFI;CIND;CCIT;CCAP;CPRO;CIBA;CAGE;SCOOMA;CDCA;CDCI;CDPR
    const QString cliente =
        QStringLiteral(";;;NUOVA EDILIZIA;123;;VIA PO 3;PADOVA;187;PADOVA;IT60X0542811101000000123456;") + ag;
    const QString csv = QStringLiteral("CODICE;QTA;NUMERO;DATA;NOTE\n") + QStringLiteral("A1;10;701;02.04.2025;") +
                        nota + cliente + QStringLiteral(";0;00187;ROMA;RM\n") + QStringLiteral("a1;2;701;02.04.2025;") +
                        nota + cliente + QStringLiteral(";100;00187;ROMA;RM\n") +
                        QStringLiteral("ZZZ;1;703;02.04.2025;") + cliente + QStringLiteral(";0\n") +
                        QStringLiteral("CODICE-PIU-LUNGO-DI-20;1;701;02.04.2025;") + cliente + QStringLiteral(";0\n") +
                        QStringLiteral("A2;0;701;02.04.2025;") + cliente + QStringLiteral(";0\n") +
                        QStringLiteral("A2;1;702;02.04.2025;") + cliente + QStringLiteral(";101\n");
    const QString file = x.cartella + QStringLiteral("/ordini.csv");
    scrivi_testo(file, csv.toUtf8());
    x.a.servizi.files.answers = {file};
    Ordini_web w(Leggi_impostazioni_web_agenti());
    ASSERT_TRUE(w.Apri());
    ASSERT_TRUE(w.Verifica(x.scelte)) << messaggi(x.a.servizi).toStdString();

    // WEBORD, orders as they first appear: 701 A1 10 + gift 2 and two note lines
    // after it; 703 ZZZ as ".2"; 702 A2 1 (101 is no gift).
    struct Riga
    {
        int numero;
        const char *codice;
        QString desc;
        double qta, oma;
    } const attese[] = {{701, "A1", QStringLiteral("VITE 6X40"), 10, 2},
                        {701, ".3", QString(90, QLatin1Char('N')), 0, 0},
                        {701, ".3", QString(60, QLatin1Char('M')), 0, 0},
                        {703, ".2", QStringLiteral("ZZZ"), 1, 0},
                        {702, "A2", QStringLiteral("BULLONE M8"), 1, 0}};
    Tabella &o = w.Righe();
    ASSERT_EQ(o.RecCount(), std::size(attese));
    for (uint32_t r = 1; r <= o.RecCount(); ++r) {
        o.Go(r);
        const Riga &a = attese[r - 1];
        SCOPED_TRACE(r);
        EXPECT_EQ(o.GetInteger("NUMERO"), a.numero);
        EXPECT_EQ(o.GetTrimString("CODICE"), QString::fromLatin1(a.codice));
        EXPECT_EQ(o.GetTrimString("DESC"), a.desc);
        EXPECT_DOUBLE_EQ(o.GetDouble("QTAORD"), a.qta);
        EXPECT_DOUBLE_EQ(o.GetDouble("QTAOMA"), a.oma);
        EXPECT_EQ(o.GetInteger("SEOMAGGIO"), 0);
        EXPECT_EQ(o.GetTrimString("COD_PARTIV"), QStringLiteral("00000000123"));
        EXPECT_EQ(o.GetInteger("CODAGE"), int(x.a.e.agente));
        EXPECT_EQ(o.GetDate("DATA"), kWeb);
    }
    Tabella &l = w.Selezione();
    ASSERT_EQ(l.RecCount(), 3u);
    for (uint32_t r = 1; r <= 3; ++r) {
        l.Go(r);
        EXPECT_EQ(l.GetTrimString("ERRORE"), QString()) << l.GetInteger("NUMERO");
        EXPECT_EQ(l.GetTrimString("CLIWEB"), QStringLiteral("NUOVA EDILIZIA"));
    }

    x.a.servizi.prompts.answers = {ui::IDYES};
    const Esito_ordini_web e = w.Importa(x.scelte);
    // 703 too, with its free line alone.
    EXPECT_EQ(e.importati, 3) << messaggi(x.a.servizi).toStdString();
    EXPECT_EQ(x.a.servizi.prompts.texts().last(), QStringLiteral("Importazione Ordini effettuata."));
    // 701: A1 12 x 9.50 = 114.00 less 16.67 % (2 of 12 free) = 94.9962 -> 95.00, VAT 22 % 20.90: 115.90.
    // 702: A2 1 x 20.00 + 10 % = 22.00.
    Tabella &t = x.a.e.ordcli;
    t.Refresh();
    std::map<int, double> tgen;
    for (uint32_t r = 1; r <= t.RecCount(); ++r) {
        t.Go(r);
        tgen[t.GetInteger("NUMRFOR")] = t.GetDouble("TGEN");
    }
    EXPECT_DOUBLE_EQ(tgen[701], 115.90);
    EXPECT_DOUBLE_EQ(tgen[702], 22.00);
    EXPECT_DOUBLE_EQ(tgen[703], 0);
    // The new customer with the delivery and bank data of the account-code layout.
    Tabella &cl = x.a.e.clienti;
    cl.Refresh();
    int nuovi = 0;
    for (uint32_t r = 1; r <= cl.RecCount(); ++r) {
        cl.Go(r);
        if (cl.GetTrimString("RAG_SOC") != u"NUOVA EDILIZIA")
            continue;
        ++nuovi;
        EXPECT_EQ(cl.GetTrimString("IBAN"), QStringLiteral("IT60X0542811101000000123456"));
        EXPECT_EQ(cl.GetTrimString("CAPLO_CONS"), QStringLiteral("00187 ROMA RM"));
    }
    EXPECT_EQ(nuovi, 1);
    Tabella &m = x.a.e.ordmovc;
    m.Refresh();
    bool dono = false;
    for (uint32_t r = 1; r <= m.RecCount(); ++r) {
        m.Go(r);
        if (m.GetTrimString("ARTICOLO") == u"A1") {
            dono = true;
            EXPECT_DOUBLE_EQ(m.GetDouble("QTAORD"), 12);
            EXPECT_DOUBLE_EQ(m.GetDouble("SCONTO1"), 16.67);
            EXPECT_DOUBLE_EQ(m.GetDouble("IMPORTO"), 95.00);
        }
    }
    EXPECT_TRUE(dono);
    w.Azzera();
    {
        // One WEBCLI record for the two orders (read once the files are closed).
        Tabella c;
        ASSERT_TRUE(Apri_file_tabella(c, false, QStringLiteral("WEBCLI.DBF"), QString(), x.cartella, true));
        ASSERT_EQ(c.RecCount(), 1u);
        c.Go(1);
        EXPECT_EQ(c.GetTrimString("RAG_SOC"), QStringLiteral("NUOVA EDILIZIA"));
        EXPECT_EQ(c.GetTrimString("CAP"), QStringLiteral("00187"));
        EXPECT_EQ(c.GetTrimString("PROVINCIA"), QString());
        EXPECT_EQ(c.GetTrimString("CAPLO_CONS"), QStringLiteral("00187 ROMA RM"));
        EXPECT_EQ(c.GetTrimString("IBAN"), QStringLiteral("IT60X0542811101000000123456"));
    }
}

// A spreadsheet of account codes: the customer's own agent and list, a
// note of 200 characters losing its last 20, an unknown account.
TEST(OrdiniWebFoglio, AccountCodeSpreadsheetByCustomerCode)
{
    Ordini_web_prova x;
    file_web_vuoti(x.cartella);
    configura_foglio(1);
    const QString nota = QString(90, QLatin1Char('N')) + QString(90, QLatin1Char('M')) + QString(20, QLatin1Char('X'));
    // CODICE;QTA;NUMERO;DATA;NOTE;MMCC;SSSS
    const QString csv = QStringLiteral("CODICE;QTA;NUMERO;DATA;NOTE;MMCC;SSSS\n") +
                        QStringLiteral("A1;3;801;02.04.2025;") + nota + QStringLiteral(";1;7\n") +
                        QStringLiteral("A2;1;802;02.04.2025;;1;99\n") + QStringLiteral("A2;1;803;02.04.2025;;0;7\n");
    const QString file = x.cartella + QStringLiteral("/ordini.csv");
    scrivi_testo(file, csv.toUtf8());
    x.a.servizi.files.answers = {file};
    Ordini_web w(Leggi_impostazioni_web_agenti());
    ASSERT_TRUE(w.Apri());
    ASSERT_TRUE(w.Verifica(x.scelte)) << messaggi(x.a.servizi).toStdString();
    Tabella &o = w.Righe();
    ASSERT_EQ(o.RecCount(), 4u); // 801: two notes then A1; 802: A2 (803 has no account)
    o.Go(1);
    EXPECT_EQ(o.GetTrimString("CODICE"), QStringLiteral(".3"));
    EXPECT_EQ(o.GetTrimString("DESC"), QString(90, QLatin1Char('N')));
    o.Go(2);
    EXPECT_EQ(o.GetTrimString("DESC"), QString(90, QLatin1Char('M')));
    o.Go(3);
    EXPECT_EQ(o.GetTrimString("CODICE"), QStringLiteral("A1"));
    EXPECT_EQ(o.GetTrimString("DESC"), QStringLiteral("VITE 6X40"));
    EXPECT_EQ(o.GetInteger("SSSS"), 7);
    Tabella &l = w.Selezione();
    ASSERT_EQ(l.RecCount(), 2u);
    std::map<int, QString> errori;
    for (uint32_t r = 1; r <= 2; ++r) {
        l.Go(r);
        errori[l.GetInteger("NUMERO")] = l.GetTrimString("ERRORE");
        if (l.GetInteger("NUMERO") == 801) {
            EXPECT_EQ(l.GetInteger("CODAGE"), int(x.a.e.agente));
        }
    }
    EXPECT_EQ(errori[801], QString());
    EXPECT_EQ(errori[802], QStringLiteral("Cliente inesistente in Web e Vorn"));
    x.a.servizi.prompts.answers = {ui::IDYES};
    EXPECT_EQ(w.Importa(x.scelte).importati, 1) << messaggi(x.a.servizi).toStdString();
    // A1 3 x 9.50 = 28.50 + 22 % 6.27 = 34.77.
    Tabella &t = x.a.e.ordcli;
    t.Refresh();
    ASSERT_EQ(Record_vivi(t), 1);
    t.Go(1);
    EXPECT_EQ(t.GetInteger("NUMRFOR"), 801);
    EXPECT_EQ(t.GetInteger("SSSS"), 7);
    EXPECT_DOUBLE_EQ(t.GetDouble("TGEN"), 34.77);
    w.Azzera();
}

// Files that cannot be orders are refused with their reason: the web files
// keep what they held and no order is written.
TEST(OrdiniWebFoglio, MalformedFilesRefusedAndNothingImported)
{
    const QByteArray testata = "CODICE;QTA;NUMERO;DATA;NOTE;MMCC;SSSS\n";
    struct Caso
    {
        const char *nome, *file;
        QByteArray testo;
        const char *messaggio; // part of the message shown
        bool senza_note = false;
    } const casi[] = {
        // A row still taken with its date blank would be a wrong order.
        {"data impossibile", "o.csv", testata + "A1;3;801;31.02.2025;;1;7\n",
         "Errore nella lettura dati della riga 2 dal Foglio Excel.\n\nColonna 4 (DATA)"},
        {"non un foglio", "o.xlsx", "PK\x03\x04 questo non e' un foglio",
         "ATTENZIONE !\n\nImpossibile aprire il file."},
        {"vuoto", "o.csv", "", "ATTENZIONE ! File Excel vuoto."},
        {"note non configurate", "o.csv", testata + "A1;3;801;02.04.2025;;1;7\n", "COL_NOTE - non configurati", true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Ordini_web_prova x;
        file_web_vuoti(x.cartella);
        configura_foglio(1);
        if (c.senza_note) {
            IniFile ini(std::filesystem::path(Sessione_corrente().Area_1.toStdString()) / "AREAORDINIAGENTI.ini");
            ini.writeString(QStringLiteral("IMPORT"), QStringLiteral("COL_NOTE"), QStringLiteral("0"));
            ASSERT_TRUE(ini.save());
        }
        const QString file = x.cartella + QLatin1Char('/') + QString::fromLatin1(c.file);
        scrivi_testo(file, c.testo);
        x.a.servizi.files.answers = {file};
        Ordini_web w(Leggi_impostazioni_web_agenti());
        ASSERT_TRUE(w.Apri());
        EXPECT_FALSE(w.Verifica(x.scelte));
        EXPECT_TRUE(messaggi(x.a.servizi).contains(QString::fromUtf8(c.messaggio)))
            << messaggi(x.a.servizi).toStdString();
        EXPECT_EQ(w.Selezione().RecCount(), 0u);
        EXPECT_EQ(x.vive("WEBORD.DBF"), 1); // the old line still there
        Tabella &t = x.a.e.ordcli;
        t.Refresh();
        EXPECT_EQ(Record_vivi(t), 0);
    }
}

// A cell that cannot be converted is reported with its row; the row, left
// without the cells from there on, is not taken and the next rows are read.
TEST(OrdiniWebFoglio, UnreadableCellReportedAndItsRowLeftOut)
{
    struct Caso
    {
        const char *nome;
        int modo;
        QString riga; // row 3, between two good rows of order 801
        QString messaggio;
    };
    const QString base = QStringLiteral("ATTENZIONE !\n\nErrore nella lettura dati della riga 3 dal Foglio Excel.");
    const Caso casi[] = {
        {"quantità", 1, QStringLiteral("A2;dieci;801;02.04.2025;;1;7"), base},
        {"numero", 1, QStringLiteral("A2;1;1e300;02.04.2025;;1;7"), base},
        {"quantità, CSV", 2, QStringLiteral("A2;dieci;801;02.04.2025;;;;%C"),
         base + QStringLiteral("\n\nColonna 2 (QTA): \"dieci\" non è un numero")},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Ordini_web_prova x;
        file_web_vuoti(x.cartella);
        configura_foglio(c.modo);
        // CRAG;CPIV;CCFI;CIND;CCIT;CCAP;CPRO;CIBA;CAGE after the seven first columns.
        const QString cliente = QStringLiteral("NUOVA EDILIZIA;123;;VIA PO 3;PADOVA;187;PD;"
                                               "IT60X0542811101000000123456;") +
                                QString::number(x.a.e.agente);
        const QString coda = c.modo == 1 ? QStringLiteral(";1;7") : QStringLiteral(";;;") + cliente;
        const QString csv = QStringLiteral("CODICE;QTA;NUMERO;DATA;NOTE;MMCC;SSSS\n") +
                            QStringLiteral("A1;3;801;02.04.2025;") + coda + QLatin1Char('\n') +
                            QString(c.riga).replace(QStringLiteral("%C"), cliente) + QLatin1Char('\n') +
                            QStringLiteral("A1;2;801;02.04.2025;") + coda + QLatin1Char('\n');
        const QString file = x.cartella + QStringLiteral("/o.csv");
        scrivi_testo(file, csv.toUtf8());
        x.a.servizi.files.answers = {file};
        Ordini_web w(Leggi_impostazioni_web_agenti());
        ASSERT_TRUE(w.Apri());
        EXPECT_TRUE(w.Verifica(x.scelte)) << messaggi(x.a.servizi).toStdString();
        EXPECT_TRUE(x.a.servizi.prompts.texts().contains(c.messaggio)) << messaggi(x.a.servizi).toStdString();
        // The two good rows only, both of A1.
        Tabella &o = w.Righe();
        ASSERT_EQ(o.RecCount(), 2u);
        for (uint32_t r = 1; r <= 2; ++r) {
            o.Go(r);
            EXPECT_EQ(o.GetTrimString("CODICE"), QStringLiteral("A1"));
            EXPECT_EQ(o.GetInteger("NUMERO"), 801);
        }
        w.Azzera();
    }
}

// A file beyond the size bound is not read at all; no file chosen ends quietly.
TEST(OrdiniWebFoglio, OversizeFileAndNoFileChosen)
{
    Ordini_web_prova x;
    file_web_vuoti(x.cartella);
    configura_foglio(2);
    const QString file = x.cartella + QStringLiteral("/grande.csv");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(kMassimo_file_foglio + 1)); // sparse
    }
    x.a.servizi.files.answers = {file};
    Ordini_web w(Leggi_impostazioni_web_agenti());
    ASSERT_TRUE(w.Apri());
    EXPECT_FALSE(w.Verifica(x.scelte));
    EXPECT_TRUE(messaggi(x.a.servizi).contains(QStringLiteral("Il file supera 32 MB.")))
        << messaggi(x.a.servizi).toStdString();
    const auto prima = x.a.servizi.prompts.texts().size();
    x.a.servizi.files.answers.clear();
    EXPECT_FALSE(w.Verifica(x.scelte));
    EXPECT_EQ(x.a.servizi.prompts.texts().size(), prima);
    EXPECT_EQ(x.vive("WEBORD.DBF"), 1);
}

} // namespace vorn::test
