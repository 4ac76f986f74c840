// The stock check and its correction on a small company: every source's
// accepted kinds and signs, the workshop commitment of open sheets and
// coupons, the lines left out with their texts, the limit date, and the
// correction's figures, movements and counter worked out by hand; a killed
// correction leaves the old figures or the new ones whole; another
// workstation's posting waits for the articles the check holds, or gives up
// writing nothing, and is never lost.

#include "lib/ripristini/verifica_giacenze.h"

#include "lib/archivi/archivi.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/movimenti_automatici.h"
#include "lib/documenti/registrazione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../tabelle_prova.h"
#include "uccisioni.h"

#include <QDir>

#include <chrono>
#include <thread>

using namespace vorn;
using namespace vorn::test;

namespace {

// Causals by record: 1 load "+", 2 unload "-", 3 invoice "-", 4 DDT "-",
// 5 receipt "-", 6 invoice without a sign, 7 unload adjustment, 8 load
// adjustment.
//
// A1 (location "A", card 7 / 0): load 10, invoice 2, DDT 1, receipt 1 -> 6;
// left out: an invoice causal on a stock movement, a DDT causal on an
// invoice, a cancelled receipt, an unsigned invoice, a movement with causal
// 99 and a receipt line without its header (the last two named). Workshop:
// an open sheet 2, an invoiced one 3 (not), a worked coupon 1, a delivered
// coupon 4 (not) -> 3. Available 3.
// A2 (location "B", card 4 / 0): load 4, consistent.
// A3 (location "Z"): outside the range A..B.
// The company's tables, opened anew (a killed child must not share the
// parent's open files and their locks).
struct Tabelle_magazzino
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella articoli, causali, movdet, movmag, fatmov, bolmov, ricmov, ricevute, offmov, officina, tagliand, taglidet,
        depositi, tab_mag, tab_iva, tab_cls;
    Tabelle_magazzino()
    {
        for (auto [t, n] : std::initializer_list<std::pair<Tabella *, const char *>>{{&articoli, "ARTICOLI"},
                                                                                     {&causali, "CAUSAMAG"},
                                                                                     {&movdet, "MOVDET"},
                                                                                     {&movmag, "MOVMAG"},
                                                                                     {&fatmov, "FATMOV"},
                                                                                     {&bolmov, "BOLMOV"},
                                                                                     {&ricmov, "RICMOV"},
                                                                                     {&ricevute, "RICEVUTE"},
                                                                                     {&offmov, "OFFMOV"},
                                                                                     {&officina, "OFFICINA"},
                                                                                     {&tagliand, "TAGLIAND"},
                                                                                     {&taglidet, "TAGLIDET"},
                                                                                     {&depositi, "DEPOSITI"},
                                                                                     {&tab_mag, "TAB_MAG"},
                                                                                     {&tab_iva, "TAB_IVA"},
                                                                                     {&tab_cls, "TAB_CLS"}})
            apriTabella(*t, QString::fromLatin1(n));
    }
};

struct Area_prova
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
};

struct Magazzino_prova : Area_prova, Tabelle_magazzino
{
    uint32_t a1 = 0, a2 = 0, a3 = 0;

    Magazzino_prova()
    {
        const struct
        {
            const char *tipo, *segno;
        } causa[] = {{"C", "+"}, {"S", "-"}, {"F", "-"}, {"B", "-"}, {"I", "-"}, {"F", ""}, {"S", "-"}, {"C", "+"}};
        int n = 0;
        for (const auto &c : causa)
            aggiungi(causali, {{"CODICE", ++n},
                               {"DESC", QStringLiteral("Causale %1").arg(n)},
                               {"TIPO", QString::fromLatin1(c.tipo)},
                               {"GIACENZA", QString::fromLatin1(c.segno)}});
        aggiungi(tab_mag, {{"N_REGISTRA", 10}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}, {"RIGA1", QStringLiteral("IVA 22%")}});
        aggiungi(tab_cls, {{"CODICE", QStringLiteral("C1")}, {"SCONTOA_1", 10}, {"SCONTOA_2", 5}});
        a1 = aggiungi(articoli, {{"CODICE", QStringLiteral("A1")},
                                 {"DESC", QStringLiteral("Bullone")},
                                 {"UBICAZIONE", QStringLiteral("A")},
                                 {"ALIQUOTA", QStringLiteral("22")},
                                 {"COSTO_ULT", 5},
                                 {"GIACENZA", 7}});
        a2 = aggiungi(articoli, {{"CODICE", QStringLiteral("A2")},
                                 {"DESC", QStringLiteral("Dado")},
                                 {"UBICAZIONE", QStringLiteral("B")},
                                 {"ALIQUOTA", QStringLiteral("22")},
                                 {"CLASCONTI", QStringLiteral("C1")},
                                 {"PREZZO_1", 100},
                                 {"GIACENZA", 4}});
        a3 = aggiungi(articoli,
                      {{"CODICE", QStringLiteral("A3")}, {"UBICAZIONE", QStringLiteral("Z")}, {"GIACENZA", 1}});
        auto riga = [](Tabella &t, const char *numero, const char *data, const char *causale, int num, int cau,
                       const QString &art, double qta, const QDate &d) {
            aggiungi(t, {{"TIPO", QStringLiteral("A")},
                         {"ARTICOLO", art},
                         {numero, num},
                         {data, d},
                         {causale, cau},
                         {"QTA", qta}});
        };
        const QDate g{2025, 2, 1}, marzo{2025, 3, 15};
        riga(movdet, "N_REGISTRA", "DATA_REG", "CAUSALE", 1, 1, "A1", 10, g);
        riga(movdet, "N_REGISTRA", "DATA_REG", "CAUSALE", 2, 3, "A1", 50, g);
        riga(movdet, "N_REGISTRA", "DATA_REG", "CAUSALE", 5, 99, "A1", 50, g);
        riga(movdet, "N_REGISTRA", "DATA_REG", "CAUSALE", 3, 1, "A2", 4, g);
        riga(fatmov, "NUMERO", "DATA", "CODCAUSA", 1, 3, "A1", 2, marzo);
        riga(fatmov, "NUMERO", "DATA", "CODCAUSA", 2, 4, "A1", 50, g);
        riga(fatmov, "NUMERO", "DATA", "CODCAUSA", 3, 6, "A1", 50, g);
        riga(bolmov, "NUMERO", "DATA", "CODCAUSA", 1, 4, "A1", 1, g);
        aggiungi(ricevute, {{"NUMERO", 1}, {"DATA", g}, {"CODCAUSA", 5}, {"STATO", 0}});
        aggiungi(ricevute, {{"NUMERO", 2}, {"DATA", g}, {"CODCAUSA", 5}, {"STATO", 1}});
        riga(ricmov, "NUMERO", "DATA", "CODCAUSA", 1, 5, "A1", 1, g);
        riga(ricmov, "NUMERO", "DATA", "CODCAUSA", 2, 5, "A1", 50, g);
        riga(ricmov, "NUMERO", "DATA", "CODCAUSA", 7, 5, "A1", 50, g);
        aggiungi(officina, {{"NUMERO", 1}, {"DATA", g}, {"CODCAUSA", 1}, {"STATO", QStringLiteral("A")}});
        aggiungi(officina, {{"NUMERO", 2}, {"DATA", g}, {"CODCAUSA", 1}, {"STATO", QStringLiteral("F")}});
        riga(offmov, "NUMERO", "DATA", "CODCAUSA", 1, 1, "A1", 2, g);
        riga(offmov, "NUMERO", "DATA", "CODCAUSA", 2, 1, "A1", 3, g);
        aggiungi(tagliand, {{"NUMERO", 1}, {"DATA", g}, {"STATO", QStringLiteral("L")}});
        aggiungi(tagliand, {{"NUMERO", 2}, {"DATA", g}, {"STATO", QStringLiteral("C")}});
        aggiungi(taglidet, {{"NUMERO", 1},
                            {"DATA", g},
                            {"TIPO", QStringLiteral("A")},
                            {"ARTICOLO", QStringLiteral("A1")},
                            {"QTA", 1}});
        aggiungi(taglidet, {{"NUMERO", 2},
                            {"DATA", g},
                            {"TIPO", QStringLiteral("A")},
                            {"ARTICOLO", QStringLiteral("A1")},
                            {"QTA", 4}});
    }

    Tabelle_verifica_giacenze tabelle()
    {
        return {articoli, causali, movdet, fatmov, bolmov, ricmov, ricevute, offmov, officina, &tagliand, &taglidet};
    }
    std::vector<Articolo_verificato> verifica(Selezione_verifica_giacenze s, QStringList *avvisi = nullptr)
    {
        std::vector<Articolo_verificato> v;
        Verifica_giacenze ver(tabelle(), std::move(s));
        EXPECT_GE(ver.Esegui([&v](const Articolo_verificato &a) { v.push_back(a); }), 0);
        if (avvisi)
            *avvisi = ver.Avvisi();
        return v;
    }
    std::pair<double, double> figure(uint32_t r)
    {
        articoli.Refresh();
        articoli.Go(r);
        return {articoli.GetDouble("GIACENZA"), articoli.GetDouble("IMPE_PROD")};
    }
};

} // namespace

TEST(VerificaGiacenze, EachSourceCountsByItsKindsAndSign)
{
    Magazzino_prova p;
    QStringList avvisi;
    const auto v = p.verifica({.da = QStringLiteral("A"), .a = QStringLiteral("B")}, &avvisi);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].codice, u"A1");
    EXPECT_DOUBLE_EQ(v[0].qtaart, 7);
    EXPECT_DOUBLE_EQ(v[0].giaart, 7);
    EXPECT_DOUBLE_EQ(v[0].qtacal, 6);
    EXPECT_DOUBLE_EQ(v[0].impcal, 3);
    EXPECT_DOUBLE_EQ(v[0].giacal, 3);
    EXPECT_TRUE(v[0].Incongruente());
    EXPECT_EQ(v[0].record, p.a1);
    EXPECT_EQ(v[1].codice, u"A2");
    EXPECT_DOUBLE_EQ(v[1].qtacal, 4);
    EXPECT_FALSE(v[1].Incongruente());
    // Each line left out named once.
    EXPECT_EQ(avvisi, (QStringList{QStringLiteral("ATTENZIONE ! Causale 99 della Registrazione n° 5 del 01.02.2025 "
                                                  "inesistente o errata"),
                                   QStringLiteral("ATTENZIONE ! Ricevuta n° 7 del 01.02.2025 inesistente.")}));
}

TEST(VerificaGiacenze, SelectionCases)
{
    Magazzino_prova p;
    modifica(p.articoli, p.a2, {{"STATUS", QStringLiteral("X")}});
    const struct
    {
        const char *caso;
        Selezione_verifica_giacenze s;
        QStringList codici;
    } casi[] = {
        {"both bounds empty: only empty locations", {}, {}},
        {"one article, whatever its location", {.articolo = QStringLiteral("a3")}, {QStringLiteral("A3")}},
        {"an article that does not exist", {.articolo = QStringLiteral("NO")}, {}},
        {"status list with NULLO",
         {.da = QStringLiteral("A"), .a = QStringLiteral("Z"), .status = {QStringLiteral("NULLO|")}},
         {QStringLiteral("A1"), QStringLiteral("A3")}},
        {"status list with X",
         {.da = QStringLiteral("A"), .a = QStringLiteral("Z"), .status = {QStringLiteral("X    |")}},
         {QStringLiteral("A2")}},
        {"stock below zero on the card", {.da = QStringLiteral("A"), .a = QStringLiteral("Z"), .giacenza = 5}, {}},
        {"stock above zero on the card",
         {.da = QStringLiteral("A"), .a = QStringLiteral("Z"), .giacenza = 3},
         {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        QStringList codici;
        for (const Articolo_verificato &a : p.verifica(c.s))
            codici << a.codice;
        EXPECT_EQ(codici, c.codici);
    }
}

TEST(VerificaGiacenze, ALimitDateGivesTheStockAtThatDateWithoutCommitment)
{
    Magazzino_prova p;
    // The invoice of 15.03 falls after the date: 10 - 1 - 1 = 8; A2 stays 4.
    const auto v = p.verifica({.da = QStringLiteral("A"), .a = QStringLiteral("B"), .fino_a = QDate(2025, 3, 1)});
    ASSERT_EQ(v.size(), 2u);
    EXPECT_DOUBLE_EQ(v[0].qtacal, 8);
    EXPECT_DOUBLE_EQ(v[0].impcal, 0);
    EXPECT_DOUBLE_EQ(v[0].qtaart, 0);
    EXPECT_DOUBLE_EQ(v[1].giacal, 4);
}

namespace {

Tabelle_correzione_giacenze correzione(Tabelle_magazzino &p)
{
    return {p.articoli, p.movmag, p.movdet, p.causali, p.depositi, p.tab_mag, p.tab_iva, p.tab_cls};
}

// A1 counted 5 against 3 available: a load of 2 at its last cost 5; A2
// counted 3 against 4: an unload of 1 at its class price 100 - 10 % - 5 % =
// 85,50.
std::vector<Riga_correzione> conteggio(Magazzino_prova &p)
{
    return {{.record = p.a1,
             .codice = QStringLiteral("A1"),
             .descrizione = QStringLiteral("Bullone"),
             .qtacal = 6,
             .impcal = 3,
             .nuova = 5,
             .contata = true},
            {.record = p.a2,
             .codice = QStringLiteral("A2"),
             .descrizione = QStringLiteral("Dado"),
             .qtacal = 4,
             .impcal = 0,
             .nuova = 3,
             .contata = true}};
}

} // namespace

TEST(CorrezioneGiacenze, TheCountedStockComesThroughTwoMovements)
{
    Magazzino_prova p;
    ASSERT_TRUE(Blocca_tabella(p.articoli));
    // Each phase: the bar back to 0 of the two rows, then one step a row.
    QStringList fasi;
    const auto e =
        Correggi_giacenze(correzione(p),
                          {.causale_scarico = 7,
                           .causale_carico = 8,
                           .data = QDate(2025, 4, 1),
                           .fase = [&fasi](int n) { fasi << QStringLiteral("fase %1").arg(n); },
                           .passo = [&fasi](int n, int m) { fasi << QStringLiteral("%1/%2").arg(n).arg(m); }},
                          conteggio(p));
    ASSERT_EQ(e.stato, Esito_correzione_giacenze::Stato::Scritto) << e.messaggio.toStdString();
    EXPECT_EQ(fasi, (QStringList{"fase 1", "0/2", "1/2", "2/2", "fase 2", "0/2", "1/2", "2/2", "fase 3", "0/2", "1/2",
                                 "2/2"}));
    EXPECT_EQ(e.articoli, 1); // A1 only disagreed
    EXPECT_EQ(e.scarico, 11);
    EXPECT_EQ(e.carico, 12);
    // A1: 6 and 3 written, then the load of 2; A2: 4 less the unload of 1.
    EXPECT_EQ(p.figure(p.a1), std::make_pair(8.0, 3.0));
    EXPECT_EQ(p.figure(p.a2), std::make_pair(3.0, 0.0));
    p.tab_mag.Refresh();
    p.tab_mag.Go(1);
    EXPECT_EQ(p.tab_mag.GetInteger("N_REGISTRA"), 12);
    p.movmag.Refresh();
    ASSERT_EQ(p.movmag.RecCount(), 2u);
    const struct
    {
        int numero, causale;
        const char *tipo;
        double tmer, tiva, tgen;
    } testate[] = {{11, 7, "S", 85.5, 18.81, 104.31}, {12, 8, "C", 10, 2.2, 12.2}};
    for (uint32_t r = 1; r <= 2; ++r) {
        const auto &t = testate[r - 1];
        p.movmag.Go(r);
        EXPECT_EQ(p.movmag.GetInteger("N_REGISTRA"), t.numero);
        EXPECT_EQ(p.movmag.GetInteger("CAUSALE"), t.causale);
        EXPECT_EQ(p.movmag.GetTrimString("TIPO"), QString::fromLatin1(t.tipo));
        EXPECT_DOUBLE_EQ(p.movmag.GetDouble("TMER"), t.tmer);
        EXPECT_DOUBLE_EQ(p.movmag.GetDouble("TIMP"), t.tmer);
        EXPECT_DOUBLE_EQ(p.movmag.GetDouble("TIVA"), t.tiva);
        EXPECT_DOUBLE_EQ(p.movmag.GetDouble("TGEN"), t.tgen);
        EXPECT_EQ(p.movmag.GetDate("DATA_REG"), QDate(2025, 4, 1));
    }
    // The lines: the unload of A2 and the load of A1 with its cost.
    p.movdet.Refresh();
    p.movdet.SetOrder(0);
    p.movdet.Go(p.movdet.RecCount() - 1);
    EXPECT_EQ(p.movdet.GetTrimString("ARTICOLO"), u"A2");
    EXPECT_DOUBLE_EQ(p.movdet.GetDouble("QTA"), 1);
    EXPECT_DOUBLE_EQ(p.movdet.GetDouble("PREZZO"), 85.5);
    EXPECT_EQ(p.movdet.GetTrimString("TIPOMOV"), u"S");
    p.movdet.Go(p.movdet.RecCount());
    EXPECT_EQ(p.movdet.GetTrimString("ARTICOLO"), u"A1");
    EXPECT_DOUBLE_EQ(p.movdet.GetDouble("QTA"), 2);
    EXPECT_DOUBLE_EQ(p.movdet.GetDouble("IMPORTO"), 10);
    EXPECT_DOUBLE_EQ(p.movdet.GetDouble("COSTONET"), 5);
    EXPECT_EQ(p.movdet.GetTrimString("TIPOMOV"), u"C");
    // The check after it finds nothing to correct.
    for (const Articolo_verificato &a : p.verifica({.da = QStringLiteral("A"), .a = QStringLiteral("B")}))
        EXPECT_FALSE(a.Incongruente()) << a.codice.toStdString();
}

TEST(CorrezioneGiacenze, WithoutCausalsOnlyTheFiguresAreRestored)
{
    Magazzino_prova p;
    ASSERT_TRUE(Blocca_tabella(p.articoli));
    std::vector<int> fasi;
    const auto e = Correggi_giacenze(correzione(p), {.fase = [&fasi](int n) { fasi.push_back(n); }}, conteggio(p));
    ASSERT_EQ(e.stato, Esito_correzione_giacenze::Stato::Scritto);
    EXPECT_EQ(fasi, std::vector<int>{1});
    EXPECT_EQ(p.figure(p.a1), std::make_pair(6.0, 3.0));
    EXPECT_EQ(p.figure(p.a2), std::make_pair(4.0, 0.0));
    p.movmag.Refresh();
    EXPECT_EQ(p.movmag.RecCount(), 0u);
    p.tab_mag.Refresh();
    p.tab_mag.Go(1);
    EXPECT_EQ(p.tab_mag.GetInteger("N_REGISTRA"), 10);
}

TEST(CorrezioneGiacenze, RefusalsWriteNothing)
{
    Magazzino_prova p;
    ASSERT_TRUE(Blocca_tabella(p.articoli));
    // A limit date with a quantity never counted would unload it whole.
    auto righe = conteggio(p);
    righe[1].contata = false;
    righe[1].nuova = 0;
    auto e = Correggi_giacenze(
        correzione(p),
        {.causale_scarico = 7, .causale_carico = 8, .data = QDate(2025, 4, 1), .fino_a = QDate(2025, 3, 1)}, righe);
    EXPECT_EQ(e.stato, Esito_correzione_giacenze::Stato::Rifiutato);
    EXPECT_TRUE(e.messaggio.contains(u"A2")) << e.messaggio.toStdString();
    // A seventh VAT code in one movement.
    righe = conteggio(p);
    for (int i = 1; i <= 6; ++i) {
        const QString codice = QStringLiteral("V%1").arg(i);
        aggiungi(p.tab_iva, {{"CODICE", codice}, {"ALIQUOTA", 10}});
        const uint32_t r = aggiungi(p.articoli, {{"CODICE", QStringLiteral("X%1").arg(i)}, {"ALIQUOTA", codice}});
        righe.push_back({.record = r, .codice = QStringLiteral("X%1").arg(i), .nuova = 1, .contata = true});
    }
    e = Correggi_giacenze(correzione(p), {.causale_scarico = 7, .causale_carico = 8, .data = QDate(2025, 4, 1)}, righe);
    EXPECT_EQ(e.stato, Esito_correzione_giacenze::Stato::Rifiutato);
    EXPECT_TRUE(e.messaggio.startsWith(u"ATTENZIONE ! Superato il numero massimo di ripartizione IVA."));
    EXPECT_EQ(p.figure(p.a1), std::make_pair(7.0, 0.0));
    p.movmag.Refresh();
    EXPECT_EQ(p.movmag.RecCount(), 0u);
}

TEST(CorrezioneGiacenze, AKilledCorrectionLeavesTheOldFiguresOrTheNewOnesWhole)
{
    Magazzino_prova p;
    const uint32_t righe_prima = p.movdet.RecCount();
    const auto righe = conteggio(p);
    const int uccisioni = Uccidi_a_ogni_scrittura(
        [&righe] {
            Tabelle_magazzino t;
            if (!Blocca_tabella(t.articoli))
                return false;
            return Correggi_giacenze(correzione(t),
                                     {.causale_scarico = 7, .causale_carico = 8, .data = QDate(2025, 4, 1)}, righe)
                       .stato == Esito_correzione_giacenze::Stato::Scritto;
        },
        [&](long k) {
            const auto a1 = p.figure(p.a1), a2 = p.figure(p.a2);
            p.tab_mag.Refresh();
            p.tab_mag.Go(1);
            const bool nuove = a1 == std::make_pair(8.0, 3.0);
            if (nuove) {
                EXPECT_EQ(a2, std::make_pair(3.0, 0.0)) << "at write " << k;
                EXPECT_EQ(Record_vivi(p.movmag), 2) << "at write " << k;
                EXPECT_EQ(p.tab_mag.GetInteger("N_REGISTRA"), 12) << "at write " << k;
                // Back to the start for the next run.
                modifica(p.articoli, p.a1, {{"GIACENZA", 7}, {"IMPE_PROD", 0}});
                modifica(p.articoli, p.a2, {{"GIACENZA", 4}});
                modifica(p.tab_mag, 1, {{"N_REGISTRA", 10}});
                for (Tabella *t : {&p.movmag, &p.movdet})
                    for (uint32_t r = t == &p.movdet ? righe_prima + 1 : 1; r <= t->RecCount(); ++r) {
                        t->Go(r);
                        t->Delete();
                        t->Commit();
                    }
                return;
            }
            EXPECT_EQ(a1, std::make_pair(7.0, 0.0)) << "at write " << k;
            EXPECT_EQ(a2, std::make_pair(4.0, 0.0)) << "at write " << k;
            EXPECT_EQ(Record_vivi(p.movmag), 0) << "at write " << k;
            EXPECT_EQ(p.tab_mag.GetInteger("N_REGISTRA"), 10) << "at write " << k;
        });
    EXPECT_GT(uccisioni, 5);
    EXPECT_EQ(p.figure(p.a1), std::make_pair(8.0, 3.0));
    EXPECT_EQ(p.figure(p.a2), std::make_pair(3.0, 0.0));
    EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
}

namespace {

// The lock window of another workstation: waits 5 ms a round, gives up
// after giri rounds (-1 never); segnale (>= 0) is told at its first wait.
class Attesa_blocco : public Finestra_blocco
{
public:
    Attesa_blocco(int giri, int segnale) : m_giri(giri), m_segnale(segnale) {}
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override { return true; }
    bool Attendi(int) override
    {
        const char c = 'w';
        if (m_segnale >= 0 && ::write(m_segnale, &c, 1) == 1)
            m_segnale = -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return m_giri >= 0 && --m_giri < 0;
    }

private:
    int m_giri;
    int m_segnale;
};

// In a child process: a load of 5 of A1 (causal 1) as another
// workstation's posting makes it, its locks waited for with giri rounds
// (segnale told when it first waits). Exit 0 written, 2 a lock given up,
// 3 failed.
pid_t Carico_da_altra_postazione(uint32_t a1, int giri, int segnale = -1)
{
    const pid_t figlio = ::fork();
    if (figlio != 0)
        return figlio;
    Ganci_lib().finestra_blocco = [giri, segnale] { return std::make_unique<Attesa_blocco>(giri, segnale); };
    Tabelle_magazzino t;
    const Tabelle_movimento_generato m{t.movmag, t.movdet, t.causali, t.articoli, t.depositi, t.tab_mag};
    Blocchi_documento blocchi;
    Blocchi_movimento_generato(blocchi, m, {a1});
    if (!blocchi.Prendi())
        ::_exit(2);
    Registrazione reg;
    int64_t numero = 0;
    const bool ok =
        reg.Inizia(QStringLiteral("Movimento"), Sessione_corrente().Area_1) &&
        Scrivi_movimento_generato(
            m, {.data = QDate(2025, 4, 2), .causale = 1, .tipo_movimento = QStringLiteral("C")},
            {{.articolo = QStringLiteral("A1"), .quantita = 5, .netto = 25, .record_articolo = a1}}, numero) &&
        reg.Termina();
    blocchi.Rilascia();
    ::_exit(ok ? 0 : 3);
}

int Esito_figlio(pid_t figlio)
{
    int st = 0;
    ::waitpid(figlio, &st, 0);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

} // namespace

// While the check holds ARTICOLI, a posting of another workstation waits
// for it holding nothing else (ARTICOLI comes first in the lock order):
// given up, it wrote nothing; left waiting, the correction runs meanwhile
// and the load follows it on the corrected figure: 8 + 5 = 13, its own
// number 13 after the correction's 11 and 12.
TEST(CorrezioneGiacenze, AnotherWorkstationsPostingWaitsForTheCheck)
{
    Magazzino_prova p;
    ASSERT_TRUE(Blocca_tabella(p.articoli));
    EXPECT_EQ(Esito_figlio(Carico_da_altra_postazione(p.a1, 20)), 2);
    EXPECT_EQ(p.figure(p.a1), std::make_pair(7.0, 0.0));
    p.movmag.Refresh();
    EXPECT_EQ(p.movmag.RecCount(), 0u);

    // The correction runs once the posting waits for ARTICOLI.
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    const pid_t figlio = Carico_da_altra_postazione(p.a1, -1, tubo[1]);
    ::close(tubo[1]);
    char c = 0;
    ASSERT_EQ(::read(tubo[0], &c, 1), 1);
    const auto e = Correggi_giacenze(
        correzione(p), {.causale_scarico = 7, .causale_carico = 8, .data = QDate(2025, 4, 1)}, conteggio(p));
    ASSERT_EQ(e.stato, Esito_correzione_giacenze::Stato::Scritto) << e.messaggio.toStdString();
    EXPECT_EQ(p.figure(p.a1), std::make_pair(8.0, 3.0));
    p.articoli.Unlock(0); // the check's reset
    EXPECT_EQ(Esito_figlio(figlio), 0);
    ::close(tubo[0]); // open until then: a later wait tells it again
    EXPECT_EQ(p.figure(p.a1), std::make_pair(13.0, 3.0));
    p.movmag.Refresh();
    QStringList numeri;
    for (p.movmag.GoTop(); !p.movmag.Eof(); p.movmag.Skip())
        numeri << QString::number(p.movmag.GetInteger("N_REGISTRA"));
    EXPECT_EQ(numeri, (QStringList{"11", "12", "13"}));
    p.tab_mag.Refresh();
    p.tab_mag.Go(1);
    EXPECT_EQ(p.tab_mag.GetInteger("N_REGISTRA"), 13);
}
