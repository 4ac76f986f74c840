// The deposits at the customers: the postings of the lines, the reset and
// rebuild and the deposit list give the same figures on one set of lines;
// the rebuild stopped or killed at any write leaves the old figures.

#include "lib/ripristini/ripristino_depositi.h"

#include "lib/documenti/depositi_clienti.h"
#include "lib/documenti/progressivi_clienti.h"
#include "lib/documenti/registrazione.h"
#include "lib/liste/ricerche.h"
#include "platform/ui/scripted_services.h"
#include "tests/platform/table/crash_files.h"

#include "../area_fixture.h"
#include "../avanzamento_prova.h"
#include "../tabelle_prova.h"

#include <QDir>

#include <map>
#include <tuple>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

using Figure = std::map<std::tuple<int, int, QString>, std::tuple<double, double, double>>; // ini, car, sca

// Causal mode ("S"). ROSSI 1/1 holds A1 (opening 5): DDT 5 of 10.03 loads
// 10, invoice 7 of 20.03 takes back 3 ("-" on an invoice kind), movement 9
// of 02.04 unloads 2,5. BIANCHI 1/2: movement 10 of 05.05 unloads 1 of A3.
// Counted nowhere: A2 (not kept at customers), a supplier causal, a causal
// without deposit sign, a descriptive line. VERDI 2/1 is outside the range
// by status.
struct Depositi_prova
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    Tabella tab_mag, causamag, clienti, articoli, clidepar, movdet, fatmov, bolmov;
    uint32_t bp = 0, fm = 0, cp = 0, fo = 0, nessuno = 0;

    struct Linea
    {
        Tabella *righe;
        const char *numero, *data, *causale;
        int n;
        QDate giorno;
        uint32_t causa;
        int mmcc, ssss;
        const char *tipo, *articolo;
        double qta;
    };
    std::vector<Linea> linee;

    Depositi_prova()
    {
        for (auto [t, n] : {std::pair{&tab_mag, "TAB_MAG"},
                            {&causamag, "CAUSAMAG"},
                            {&clienti, "CLIENTI"},
                            {&articoli, "ARTICOLI"},
                            {&clidepar, "CLIDEPAR"},
                            {&movdet, "MOVDET"},
                            {&fatmov, "FATMOV"},
                            {&bolmov, "BOLMOV"}})
            apriTabella(*t, QString::fromLatin1(n));
        tab_mag.GoTop();
        if (tab_mag.Eof())
            aggiungi(tab_mag, {{"CLIDEP", QStringLiteral("S")}});
        else
            modifica(tab_mag, tab_mag.RecNo(), {{"CLIDEP", QStringLiteral("S")}});
        const auto causale = [&](const char *tipo, const char *cf, const char *segno) {
            return aggiungi(causamag, {{"TIPO", QString::fromLatin1(tipo)},
                                       {"CLI_FOR", QString::fromLatin1(cf)},
                                       {"AGG_PRE3", QString::fromLatin1(segno)}});
        };
        bp = causale("B", "C", "+");
        fm = causale("F", "C", "-");
        cp = causale("C", "C", "+");
        fo = causale("C", "F", "+");
        nessuno = causale("F", "C", "");
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Rossi Spa")}});
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 2}, {"RAG_SOC", QStringLiteral("Bianchi Srl")}});
        aggiungi(clienti,
                 {{"MMCC", 2}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Verdi")}, {"STATUS", QStringLiteral("XX")}});
        aggiungi(articoli, {{"CODICE", QStringLiteral("A1")}, {"DESC", QStringLiteral("Bombola")}, {"ATTMAGCLI", 1}});
        aggiungi(articoli, {{"CODICE", QStringLiteral("A2")}, {"DESC", QStringLiteral("Vuoto")}});
        aggiungi(articoli, {{"CODICE", QStringLiteral("A3")}, {"DESC", QStringLiteral("Pallet")}, {"ATTMAGCLI", 1}});
        aggiungi(clidepar, {{"MMCC", 1}, {"SSSS", 1}, {"ARTICOLO", QStringLiteral("A1")}, {"QTAINI", 5}});
        const char *M[] = {"N_REGISTRA", "DATA_REG", "CAUSALE"}, *D[] = {"NUMERO", "DATA", "CODCAUSA"};
        linee = {
            {&bolmov, D[0], D[1], D[2], 5, {2025, 3, 10}, bp, 1, 1, "A", "A1", 10},
            {&bolmov, D[0], D[1], D[2], 5, {2025, 3, 10}, bp, 1, 1, "A", "A2", 4},
            {&bolmov, D[0], D[1], D[2], 5, {2025, 3, 10}, bp, 1, 1, "V", ".1", 1},
            {&fatmov, D[0], D[1], D[2], 7, {2025, 3, 20}, fm, 1, 1, "A", "a1", 3},
            {&fatmov, D[0], D[1], D[2], 8, {2025, 3, 21}, nessuno, 1, 1, "A", "A1", 6},
            {&movdet, M[0], M[1], M[2], 9, {2025, 4, 2}, cp, 1, 1, "A", "A1", 2.5},
            {&movdet, M[0], M[1], M[2], 10, {2025, 5, 5}, cp, 1, 2, "A", "A3", 1},
            {&movdet, M[0], M[1], M[2], 11, {2025, 5, 5}, fo, 1, 1, "A", "A1", 7},
            {&movdet, M[0], M[1], M[2], 12, {2025, 5, 6}, cp, 2, 1, "A", "A1", 4},
        };
        for (const Linea &l : linee)
            aggiungi(*l.righe, {{l.numero, l.n},
                                {l.data, l.giorno},
                                {l.causale, double(l.causa)},
                                {"MMCC", l.mmcc},
                                {"SSSS", l.ssss},
                                {"TIPO", QString::fromLatin1(l.tipo)},
                                {"ARTICOLO", QString::fromLatin1(l.articolo)},
                                {"QTA", l.qta}});
    }

    // What each document posted when it was saved: the customer's lines of
    // articles with a customer causal go through the posting routine.
    void posta()
    {
        for (const Linea &l : linee) {
            causamag.Go(l.causa);
            if (QString::fromLatin1(l.tipo) != u"A" || causamag.GetTrimString("CLI_FOR") != u"C")
                continue;
            const uint32_t rec = uint32_t(std::max(0, Trova_articolo(QString::fromLatin1(l.articolo), articoli)));
            causamag.Go(l.causa);
            ASSERT_TRUE(Aggiorna_giacenza_presso_cliente(causamag, clidepar, articoli, false,
                                                         {.record_articolo = rec,
                                                          .articolo = QString::fromLatin1(l.articolo),
                                                          .quantita = l.qta,
                                                          .mmcc = l.mmcc,
                                                          .ssss = l.ssss}));
        }
    }

    Figure figure()
    {
        clidepar.Refresh();
        Figure f;
        for (uint32_t r = 1; r <= clidepar.RecCount(); ++r) {
            clidepar.Go(r);
            // A row at zero holds nothing (an undone append leaves one).
            if (clidepar.IsDeleted() || (clidepar.GetDouble("QTAINI") == 0 && clidepar.GetDouble("QTACAR") == 0 &&
                                         clidepar.GetDouble("QTASCA") == 0))
                continue;
            f[{clidepar.GetInteger("MMCC"), clidepar.GetInteger("SSSS"), clidepar.GetTrimString("ARTICOLO")}] = {
                clidepar.GetDouble("QTAINI"), clidepar.GetDouble("QTACAR"), clidepar.GetDouble("QTASCA")};
        }
        return f;
    }

    // The deposit list of every customer of the selection over dal..al.
    Figure lista(const QDate &dal, const QDate &al, std::map<QString, std::pair<QDate, QDate>> *date = nullptr,
                 bool diretto = false)
    {
        Tabelle_depositi t{
            .movdet = &movdet, .fatmov = &fatmov, .bolmov = &bolmov, .causamag = &causamag, .articoli = &articoli};
        Figure f;
        Selezione_clienti_deposito s;
        s.status = QString();
        EXPECT_TRUE(Per_ogni_cliente_deposito(clienti, s, [&] {
            const int mmcc = clienti.GetInteger("MMCC"), ssss = clienti.GetInteger("SSSS");
            std::vector<Riga_lista_deposito> righe;
            EXPECT_TRUE(Lista_deposito_cliente(t, clidepar, diretto, mmcc, ssss, dal, al, righe));
            for (const auto &r : righe) {
                f[{mmcc, ssss, r.articolo}] = {r.iniziale, r.carico, r.scarico};
                if (date)
                    (*date)[QString::number(mmcc * 10000 + ssss) + r.articolo] = {r.ultimo_carico, r.ultimo_scarico};
            }
            return true;
        }));
        return f;
    }
};

const QString kA1 = QStringLiteral("A1"), kA3 = QStringLiteral("A3");

// By hand: ROSSI A1 opening 5, loads 10 - 3 = 7, unloads 2,5; BIANCHI A3
// unloads 1; VERDI's line counts too (no filter), unloading 4 of A1.
const Figure kPostate{{{1, 1, kA1}, {5, 7, 2.5}}, {{1, 2, kA3}, {0, 0, 1}}, {{2, 1, kA1}, {0, 0, 4}}};
const Figure kAzzerate{{{1, 1, kA1}, {5, 0, 0}}};

Selezione_clienti_deposito tutti()
{
    return {};
}

} // namespace

TEST(DepositiClienti, PostingsRebuildAndListAgree)
{
    Depositi_prova p;
    p.posta();
    ASSERT_EQ(p.figure(), kPostate);

    // Reset of the loads and unloads, then the rebuild: the postings' figures.
    // The rows of an article not kept at customers and of an unknown one go.
    aggiungi(p.clidepar, {{"MMCC", 1}, {"SSSS", 1}, {"ARTICOLO", QStringLiteral("A2")}, {"QTACAR", 3}});
    aggiungi(p.clidepar, {{"MMCC", 1}, {"SSSS", 2}, {"ARTICOLO", QStringLiteral("ZZ")}, {"QTAINI", 1}});
    Esito_depositi e = Azzera_depositi_clienti(tutti(), Parte_depositi::Movimenti, nullptr);
    ASSERT_TRUE(e.scritto);
    EXPECT_EQ(e.righe, 5);
    EXPECT_EQ(p.figure(), kAzzerate);
    Avanzamento_prova barra;
    barra.pannelli_barra = 2;
    e = Aggiorna_depositi_clienti(tutti(), Parte_depositi::Movimenti, nullptr, {}, &barra);
    ASSERT_FALSE(e.abbandonato || e.bloccato || e.errore) << e.testo_errore.toStdString();
    EXPECT_TRUE(e.scritto);
    EXPECT_EQ(e.righe, 5);
    EXPECT_EQ(p.figure(), kPostate);
    EXPECT_TRUE(barra.testi.contains(QStringLiteral("0: Cliente : Bianchi Srl")));
    EXPECT_TRUE(barra.testi.contains(QStringLiteral("1:N° DDT 5 del 10.03.2025")));
    EXPECT_TRUE(barra.testi.contains(QStringLiteral("1:N° Doc. 7 del 20.03.2025")));
    EXPECT_TRUE(barra.testi.contains(QStringLiteral("1:N° Reg. 9 del 02.04.2025")));

    // The list over the whole year shows the same figures.
    std::map<QString, std::pair<QDate, QDate>> date;
    EXPECT_EQ(p.lista({2025, 1, 1}, {2025, 12, 31}, &date), kPostate);
    EXPECT_EQ(date[QStringLiteral("10001A1")], std::pair(QDate(2025, 3, 20), QDate(2025, 4, 2)));
    // From April: ROSSI's March loads join the opening (5 + 7 = 12).
    const Figure aprile{{{1, 1, kA1}, {12, 0, 2.5}}, {{1, 2, kA3}, {0, 0, 1}}, {{2, 1, kA1}, {0, 0, 4}}};
    EXPECT_EQ(p.lista({2025, 4, 1}, {2025, 12, 31}), aprile);
    // Up to March: the unloads of April and May are left out.
    const Figure marzo{{{1, 1, kA1}, {5, 7, 0}}};
    EXPECT_EQ(p.lista({2025, 1, 1}, {2025, 3, 31}), marzo);

    // A range by code and a status filter take their customers only.
    Selezione_clienti_deposito s;
    s.da_mmcc = 1, s.da_ssss = 2, s.a_mmcc = 2, s.a_ssss = 1, s.status = QStringLiteral("xx");
    QStringList presi;
    Per_ogni_cliente_deposito(p.clienti, s, [&] { return presi << p.clienti.GetTrimString("RAG_SOC"), true; });
    EXPECT_EQ(presi, QStringList{QStringLiteral("Verdi")});
    s = {};
    s.per_nome = true, s.da_nome = QStringLiteral("bianchi"), s.a_nome = QStringLiteral("ROSSI SPA");
    presi.clear();
    Per_ogni_cliente_deposito(p.clienti, s, [&] { return presi << p.clienti.GetTrimString("RAG_SOC"), true; });
    EXPECT_EQ(presi, (QStringList{QStringLiteral("Bianchi Srl"), QStringLiteral("Rossi Spa")}));
}

// A customer without an account (0/0) is reset like the others but never
// rebuilt. With nobody else on the table the row of an unknown article is
// packed away.
TEST(DepositiClienti, ResetTakesACustomerWithoutAccountAndPacks)
{
    Depositi_prova p;
    aggiungi(p.clienti, {{"MMCC", 0}, {"SSSS", 0}, {"RAG_SOC", QStringLiteral("Anonimo")}});
    aggiungi(p.clidepar, {{"MMCC", 0}, {"SSSS", 0}, {"ARTICOLO", QStringLiteral("A1")}, {"QTACAR", 3}});
    aggiungi(p.clidepar, {{"MMCC", 1}, {"SSSS", 2}, {"ARTICOLO", QStringLiteral("ZZ")}, {"QTAINI", 1}});
    aggiungi(p.movdet, {{"N_REGISTRA", 13},
                        {"DATA_REG", QDate(2025, 6, 1)},
                        {"CAUSALE", double(p.cp)},
                        {"MMCC", 0},
                        {"SSSS", 0},
                        {"TIPO", QStringLiteral("A")},
                        {"ARTICOLO", QStringLiteral("A1")},
                        {"QTA", 2}});
    p.clidepar.Close();
    const Esito_depositi e = Azzera_depositi_clienti(tutti(), Parte_depositi::Movimenti, nullptr);
    ASSERT_TRUE(e.scritto) << e.testo_errore.toStdString();
    EXPECT_TRUE(e.compresso) << e.testo_errore.toStdString();
    apriTabella(p.clidepar, QStringLiteral("CLIDEPAR"));
    EXPECT_EQ(p.clidepar.RecCount(), 2u); // ROSSI's A1 and the customer 0/0
    p.clidepar.SetOrder(1);
    ASSERT_TRUE(p.clidepar.Seek(QStringLiteral("   0   0A1")));
    EXPECT_EQ(p.clidepar.GetDouble("QTACAR"), 0);
    EXPECT_EQ(p.figure(), kAzzerate);

    ASSERT_TRUE(Aggiorna_depositi_clienti(tutti(), Parte_depositi::Movimenti, nullptr, {}, nullptr).scritto);
    p.clidepar.Refresh();
    ASSERT_TRUE(p.clidepar.Seek(QStringLiteral("   0   0A1")));
    EXPECT_EQ(p.clidepar.GetDouble("QTASCA"), 0);
    EXPECT_EQ(p.figure(), kPostate);
}

// Invoice lines count under the kinds F, A, R, D, H, K, N, L: the list
// takes a kind "L" line (ROSSI A1 loads 7 + 2 = 9), the rebuild posts it as
// the posting routine does (not at all), and neither reads a kind "X" one.
// In the whole-article mode an article missing from ARTICOLI still lists.
TEST(DepositiClienti, InvoiceKindsAndUnknownArticlesOfTheList)
{
    Depositi_prova p;
    const uint32_t l =
        aggiungi(p.causamag,
                 {{"TIPO", QStringLiteral("L")}, {"CLI_FOR", QStringLiteral("C")}, {"AGG_PRE3", QStringLiteral("+")}});
    const uint32_t x =
        aggiungi(p.causamag,
                 {{"TIPO", QStringLiteral("X")}, {"CLI_FOR", QStringLiteral("C")}, {"AGG_PRE3", QStringLiteral("+")}});
    for (const auto &[causale, qta] : {std::pair{l, 2.0}, std::pair{x, 4.0}})
        aggiungi(p.fatmov, {{"NUMERO", 20},
                            {"DATA", QDate(2025, 6, 1)},
                            {"CODCAUSA", double(causale)},
                            {"MMCC", 1},
                            {"SSSS", 1},
                            {"TIPO", QStringLiteral("A")},
                            {"ARTICOLO", QStringLiteral("A1")},
                            {"QTA", qta}});
    const Figure anno = p.lista({2025, 1, 1}, {2025, 12, 31});
    EXPECT_EQ(anno.at({1, 1, kA1}), std::make_tuple(5.0, 9.0, 2.5));
    ASSERT_TRUE(Azzera_depositi_clienti(tutti(), Parte_depositi::Movimenti, nullptr).scritto);
    const Esito_depositi e = Aggiorna_depositi_clienti(tutti(), Parte_depositi::Movimenti, nullptr, {}, nullptr);
    ASSERT_TRUE(e.scritto) << e.testo_errore.toStdString();
    EXPECT_EQ(p.figure().at({1, 1, kA1}), std::make_tuple(5.0, 7.0, 2.5));

    // Whole-article mode: a DDT entering 3 of an article no longer on file.
    modifica(p.tab_mag, 1, {{"CLIDEP", QStringLiteral("T")}});
    const uint32_t entra =
        aggiungi(p.causamag,
                 {{"TIPO", QStringLiteral("B")}, {"CLI_FOR", QStringLiteral("C")}, {"AGG_PRE3", QStringLiteral("E")}});
    aggiungi(p.bolmov, {{"NUMERO", 30},
                        {"DATA", QDate(2025, 7, 1)},
                        {"CODCAUSA", double(entra)},
                        {"MMCC", 1},
                        {"SSSS", 2},
                        {"TIPO", QStringLiteral("A")},
                        {"ARTICOLO", QStringLiteral("ZZ")},
                        {"QTA", 3}});
    aggiungi(p.clidepar, {{"MMCC", 1}, {"SSSS", 2}, {"ARTICOLO", QStringLiteral("YY")}, {"QTAINI", 4}});
    const Figure tutto = p.lista({2025, 1, 1}, {2025, 12, 31}, nullptr, true);
    EXPECT_EQ(tutto.at({1, 2, QStringLiteral("ZZ")}), std::make_tuple(0.0, 3.0, 0.0));
    EXPECT_EQ(tutto.at({1, 2, QStringLiteral("YY")}), std::make_tuple(4.0, 0.0, 0.0));
}

// The causal's move in both modes, as the posting, the list and the
// rebuild apply it.
TEST(DepositiClienti, CausalRule)
{
    Depositi_prova p;
    const struct
    {
        const char *tipo, *segno;
        bool diretto, conta, carico;
        double quantita;
    } casi[] = {
        {"C", "+", false, true, false, 2}, {"C", "-", false, true, false, -2}, {"B", "+", false, true, true, 2},
        {"F", "-", false, true, true, -2}, {"F", "E", false, false, false, 0}, {"L", "+", false, false, false, 0},
        {"B", "E", true, true, true, 2},   {"B", "R", true, true, true, -2},   {"C", "U", true, true, false, 2},
        {"F", "I", true, true, false, -2}, {"C", "+", true, false, false, 0},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.tipo) + c.segno + (c.diretto ? " T" : " S"));
        const uint32_t r =
            aggiungi(p.causamag, {{"TIPO", QString::fromLatin1(c.tipo)}, {"AGG_PRE3", QString::fromLatin1(c.segno)}});
        p.causamag.Go(r);
        const Movimento_deposito m = Movimento_deposito_causale(p.causamag, c.diretto, 2);
        EXPECT_EQ(m.conta, c.conta);
        if (m.conta) {
            EXPECT_EQ(m.carico, c.carico);
            EXPECT_DOUBLE_EQ(m.quantita, c.quantita);
        }
    }
}

// The previous year's final quantities become the openings: 1 + 4 - 2 = 3
// for ROSSI's A1; BIANCHI's A3 ends at -2 and follows the answer.
TEST(DepositiClienti, OpeningsFromThePreviousYear)
{
    Depositi_prova p;
    QString trovata;
    EXPECT_EQ(Rifiuto_area_depositi({}, trovata), QStringLiteral("ATTENZIONE ! Selezionare l'area di prelevamento."));
    EXPECT_TRUE(
        Rifiuto_area_depositi(Sessione_corrente().Area_1 + u'/', trovata).contains(u"uguale all'area corrente"));
    const QString vuota = QDir::tempPath();
    EXPECT_TRUE(Rifiuto_area_depositi(vuota, trovata)
                    .startsWith(QStringLiteral("ATTENZIONE !\n\nFile Clienti Deposito Articoli inesistente in area ")));
    const QString prima = AreaDiLavoro::q(p.area.anni.at(0));
    ASSERT_EQ(Rifiuto_area_depositi(prima, trovata), QString());
    Tabella precedente(QStringLiteral("CLIDEPST"));
    ASSERT_TRUE(Apri_file_tabella(precedente, false, QStringLiteral("CLIDEPAR.DBF"), QStringLiteral("CLIDEPAR.NTX"),
                                  trovata, true));
    aggiungi(
        precedente,
        {{"MMCC", 1}, {"SSSS", 1}, {"ARTICOLO", QStringLiteral("A1")}, {"QTAINI", 1}, {"QTACAR", 4}, {"QTASCA", 2}});
    aggiungi(precedente, {{"MMCC", 1}, {"SSSS", 2}, {"ARTICOLO", QStringLiteral("A3")}, {"QTASCA", 2}});
    aggiungi(precedente, {{"MMCC", 1}, {"SSSS", 2}, {"ARTICOLO", QStringLiteral("A2")}, {"QTACAR", 9}});
    const struct
    {
        int risposta;
        double a3;
    } casi[] = {{0, -2}, {1, 0}, {2, -2}, {3, 0}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.risposta);
        ASSERT_TRUE(Azzera_depositi_clienti(tutti(), Parte_depositi::Totale, nullptr).scritto);
        QStringList domande;
        const Esito_depositi e = Aggiorna_depositi_clienti(
            tutti(), Parte_depositi::Iniziale, &precedente,
            [&](const QString &cliente, const QString &articolo) {
                domande << cliente + u'|' + articolo;
                return c.risposta;
            },
            nullptr);
        EXPECT_TRUE(e.scritto);
        EXPECT_EQ(domande, QStringList{QStringLiteral("Bianchi Srl|A3")});
        const Figure f = p.figure();
        EXPECT_EQ(f.at({1, 1, kA1}), std::make_tuple(3.0, 0.0, 0.0));
        const auto a3 = f.find({1, 2, kA3});
        EXPECT_DOUBLE_EQ(a3 == f.end() ? 0 : std::get<0>(a3->second), c.a3);
        // A2 is not kept at customers: no row.
        EXPECT_FALSE(f.count({1, 2, QStringLiteral("A2")}));
    }
}

// Esc keeps what was done before it: the rebuild stopped as it reaches
// BIANCHI (ROSSI's start and seven lines read) writes ROSSI's figures; the
// reset stopped at BIANCHI's row has zeroed ROSSI's only. Esc at the first
// step writes nothing. Deposits not managed refuse.
TEST(DepositiClienti, EscKeepsWhatWasDoneBeforeIt)
{
    Depositi_prova p;
    p.posta();
    ASSERT_TRUE(Azzera_depositi_clienti(tutti(), Parte_depositi::Movimenti, nullptr).scritto);
    Avanzamento_prova primo;
    primo.abbandona_al_passo = 1;
    Esito_depositi e = Aggiorna_depositi_clienti(tutti(), Parte_depositi::Movimenti, nullptr, {}, &primo);
    EXPECT_TRUE(e.abbandonato);
    EXPECT_FALSE(e.scritto);
    EXPECT_EQ(p.figure(), kAzzerate);

    Avanzamento_prova bianchi;
    bianchi.abbandona_al_passo = 9;
    e = Aggiorna_depositi_clienti(tutti(), Parte_depositi::Movimenti, nullptr, {}, &bianchi);
    EXPECT_TRUE(e.abbandonato);
    EXPECT_TRUE(e.scritto);
    EXPECT_EQ(p.figure(), (Figure{{{1, 1, kA1}, {5, 7, 2.5}}}));

    // The rest posted; the reset stopped at BIANCHI's row.
    ASSERT_TRUE(Azzera_depositi_clienti(tutti(), Parte_depositi::Movimenti, nullptr).scritto);
    ASSERT_TRUE(Aggiorna_depositi_clienti(tutti(), Parte_depositi::Movimenti, nullptr, {}, nullptr).scritto);
    ASSERT_EQ(p.figure(), kPostate);
    Avanzamento_prova azzera;
    azzera.abbandona_al_passo = 3;
    e = Azzera_depositi_clienti(tutti(), Parte_depositi::Movimenti, &azzera);
    EXPECT_TRUE(e.abbandonato);
    EXPECT_TRUE(e.scritto);
    EXPECT_EQ(p.figure(), (Figure{{{1, 1, kA1}, {5, 0, 0}}, {{1, 2, kA3}, {0, 0, 1}}, {{2, 1, kA1}, {0, 0, 4}}}));

    modifica(p.tab_mag, 1, {{"CLIDEP", QStringLiteral("N")}});
    EXPECT_TRUE(Aggiorna_depositi_clienti(tutti(), Parte_depositi::Movimenti, nullptr, {}, nullptr).non_attiva);
    EXPECT_TRUE(Azzera_depositi_clienti(tutti(), Parte_depositi::Movimenti, nullptr).non_attiva);
}

// A workstation killed at any write of the rebuild: after the recovery of
// the next start the deposits are all old or all new.
TEST(DepositiClienti, KilledRebuildLeavesOldOrNewFigures)
{
    Depositi_prova p;
    p.posta();
    ASSERT_TRUE(Azzera_depositi_clienti(tutti(), Parte_depositi::Movimenti, nullptr).scritto);
    bool completa = false;
    int uccisioni = 0;
    for (long k = 1; k < 2000 && !completa; ++k) {
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            crashsim::killAtWrite(k);
            const Esito_depositi e =
                Aggiorna_depositi_clienti(tutti(), Parte_depositi::Movimenti, nullptr, {}, nullptr);
            crashsim::killAtWrite(-1);
            ::_exit(e.errore || e.bloccato || !e.scritto ? 3 : 0);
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
        const Figure f = p.figure();
        ASSERT_TRUE(f == kAzzerate || f == kPostate) << "after a kill at write " << k;
        if (f == kPostate) {
            ASSERT_TRUE(Azzera_depositi_clienti(tutti(), Parte_depositi::Movimenti, nullptr).scritto);
        }
    }
    EXPECT_TRUE(completa);
    EXPECT_GT(uccisioni, 3);
    EXPECT_EQ(p.figure(), kPostate);
}
