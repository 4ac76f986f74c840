// The progressives of the articles reset and posted again, on documents
// saved over two years through the real postings (stock movements, a
// transport document from an order, its deferred invoice and a credit
// note): the reset followed by the rebuild gives back every figure the
// postings left, article by article and deposit by deposit, worked out by
// hand; a rebuild without the reset doubles; a reset or rebuild killed at
// any write leaves the old figures or the new ones whole; a load a second
// workstation posts while the rebuild holds the articles is refused and
// counts nowhere, then once; Esc at any step changes nothing. The vehicle
// models: the frames each line names (one added), the line without a
// frame named, the reset of model, frames and deposit row by tick.

#include "lib/ripristini/progressivi.h"

#include "lib/archivi/archivi.h"
#include "lib/documenti/registrazione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/blocchi.h"
#include "platform/table/fields.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../documenti/strada_fixture.h"
#include "../tabelle_prova.h"
#include "attese.h"
#include "uccisioni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <cmath>
#include <csignal>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

const char *const kNumeri[] = {"PRO_CAR_QU", "PRO_SCA_QU", "GIACENZA",   "GIACENZA_I", "VALORE_I",  "ROTAZIONE",
                               "PRO_CAR_VA", "PRO_SCA_VA", "PRO_CAR_QC", "SCA_ULT_PE", "COS_MED_PO"};

// The rebuilt figures of A1 and A2 and their DEPOSITI rows ("A1.GIACENZA",
// "A1.QTA1"), the zero ones left out.
using Cifre = std::map<std::string, QString>;

Cifre cifre(Tabella &articoli, Tabella &depositi)
{
    Cifre c;
    articoli.Refresh();
    for (uint32_t r : {Strada_libreria::a1, Strada_libreria::a2}) {
        articoli.Go(r);
        const std::string k = articoli.GetTrimString("CODICE").toStdString() + ".";
        for (const char *n : kNumeri)
            if (articoli.GetDouble(n) != 0)
                c[k + n] = QString::number(articoli.GetDouble(n), 'f', 4);
        for (const char *d : {"DATA_U_CAR", "DATA_U_SCA"})
            if (articoli.GetDate(d).isValid())
                c[k + d] = articoli.GetDate(d).toString(QStringLiteral("dd.MM.yyyy"));
    }
    depositi.Refresh();
    depositi.SetOrder(0);
    for (depositi.GoTop(); !depositi.Eof(); depositi.Skip(1)) {
        const std::string k = depositi.GetTrimString("CODICE").toStdString() + ".";
        for (const char *p : {"QTA", "COLORE", "TAGLIA"})
            for (int i = 1; i <= 32; ++i) {
                const std::string f = p + std::to_string(i);
                if (depositi.GetDouble(f) != 0)
                    c[k + f] = QString::number(depositi.GetDouble(f), 'f', 4);
            }
    }
    return c;
}

// What the postings leave, by hand. A1: loads 10 at 4.00 (2024), 5 at
// 4.05 and 2 at 5.00 (2025) -> 17 for 70.25, average 70.25 / 17; the DDT
// takes 4 at 9.50; the deferred invoice moves nothing; the credit note
// brings 1 back into deposit 1: 10 + 5 + 2 - 4 + 1 = 14, deposit 1 holds
// 10 - 3 + 5 - 4 + 1 + 2 = 11 and deposit 2 the 3 moved there in 2024.
// A2: loads 2 at 10.00 and 4 at 12.00 -> 6 for 68, the DDT takes 1 at 20.
const Cifre kPostato{
    {"A1.PRO_CAR_QU", "17.0000"},    {"A1.PRO_CAR_QC", "17.0000"},    {"A1.PRO_CAR_VA", "70.2500"},
    {"A1.PRO_SCA_QU", "4.0000"},     {"A1.PRO_SCA_VA", "38.0000"},    {"A1.GIACENZA", "14.0000"},
    {"A1.COS_MED_PO", "4.1324"},     {"A1.DATA_U_CAR", "30.06.2025"}, {"A1.DATA_U_SCA", "10.03.2025"},
    {"A1.QTA1", "11.0000"},          {"A1.QTA2", "3.0000"},           {"A2.PRO_CAR_QU", "6.0000"},
    {"A2.PRO_CAR_QC", "6.0000"},     {"A2.PRO_CAR_VA", "68.0000"},    {"A2.PRO_SCA_QU", "1.0000"},
    {"A2.PRO_SCA_VA", "20.0000"},    {"A2.GIACENZA", "5.0000"},       {"A2.COS_MED_PO", "11.3333"},
    {"A2.DATA_U_CAR", "03.03.2025"}, {"A2.DATA_U_SCA", "10.03.2025"}, {"A2.QTA1", "5.0000"},
};

// The reset leaves the average cost (no tick of its own).
const Cifre kAzzerato{{"A1.COS_MED_PO", "4.1324"}, {"A2.COS_MED_PO", "11.3333"}};

std::string testo(const Cifre &c)
{
    std::string s;
    for (const auto &[k, v] : c)
        s += k + "=" + v.toStdString() + " ";
    return s;
}

// The tables of the company, opened anew (a killed child must not share
// the parent's open files and their locks).
struct Tabelle_lavoro
{
    Tabella articoli{QStringLiteral("ARTICOLI")}, causali{QStringLiteral("CAUSAMAG")},
        depositi{QStringLiteral("DEPOSITI")}, movdet{QStringLiteral("MOVDET")}, movmag{QStringLiteral("MOVMAG")},
        fatmov{QStringLiteral("FATMOV")}, fatture{QStringLiteral("FATTURE")}, bolmov{QStringLiteral("BOLMOV")},
        bolle{QStringLiteral("BOLLE")}, ricmov{QStringLiteral("RICMOV")}, ricevute{QStringLiteral("RICEVUTE")},
        tab_mag{QStringLiteral("TAB_MAG")};
    Tabelle_lavoro()
    {
        for (Tabella *t : {&articoli, &causali, &depositi, &movdet, &movmag, &fatmov, &fatture, &bolmov, &bolle,
                           &ricmov, &ricevute, &tab_mag})
            apriTabella(*t, t->Nome());
    }
    Esito_progressivi aggiorna()
    {
        return Aggiorna_progressivi_articoli(
            {articoli, causali, depositi, movdet, movmag, fatmov, fatture, bolmov, bolle, ricmov, ricevute},
            {Strada_libreria::a1, Strada_libreria::a2}, Leggi_gestioni_progressivi(tab_mag), nullptr,
            [this](const QString &a) { avvisi << a; });
    }
    Esito_progressivi azzera()
    {
        std::vector<std::string> campi;
        for (const Campo_azzeramento &c : Campi_azzeramento_articoli())
            if (c.spuntato)
                campi.push_back(c.campo);
        return Azzera_progressivi_articoli(articoli, &depositi, {Strada_libreria::a1, Strada_libreria::a2}, campi,
                                           nullptr);
    }
    QStringList avvisi;
};

struct Progressivi : ::testing::Test
{
    Strada_libreria s;
    uint32_t trasferimento = 0;

    void SetUp() override
    {
        apriTabella(s.movdet, QStringLiteral("MOVDET"));
        trasferimento =
            aggiungi(s.e.causali, {{"DESC", QStringLiteral("TRASFERIMENTO")}, {"TIPO", QStringLiteral("S")}});
        modifica(s.e.causali, s.vendita, {{"DATA_SCA", QStringLiteral("S")}});
        s.e.causali.Unlock(0);

        // 2024: a load into deposit 1, then 3 of A1 moved to deposit 2.
        ASSERT_TRUE(movimento(QDate(2024, 11, 5), s.carico, 1, 0, {{"A1", 10, 4}, {"A2", 2, 10}}))
            << s.servizi.prompts.texts().join(u'|').toStdString();
        ASSERT_TRUE(movimento(QDate(2024, 12, 10), trasferimento, 2, 1, {{"A1", 3, 0}}));
        // 2025: the road, then one more load.
        ASSERT_TRUE(s.carica(5, 4));
        const int ordine = s.ordina(4, 1);
        ASSERT_GT(ordine, 0);
        const int ddt = s.consegna(ordine, 4, 1);
        ASSERT_GT(ddt, 0);
        const int fattura = s.fattura(ddt);
        ASSERT_GT(fattura, 0);
        ASSERT_GT(s.nota(fattura, 1), 0);
        ASSERT_TRUE(movimento(QDate(2025, 6, 30), s.carico, 1, 0, {{"A1", 2, 5}}));
        ASSERT_TRUE(s.servizi.prompts.texts().isEmpty()) << s.servizi.prompts.texts().join(u'|').toStdString();
    }

    struct Riga
    {
        const char *articolo;
        double qta, prezzo;
    };
    bool movimento(const QDate &data, uint32_t causale, int entra, int esce, std::initializer_list<Riga> righe)
    {
        Movimento_magazzino m;
        if (!m.Apri())
            return false;
        m.Nuovo();
        if (!m.Applica_causale(int(causale)))
            return false;
        m.testata.data = data;
        m.testata.mmcc = 40;
        m.testata.ssss = 3;
        m.testata.dep_entra = entra;
        m.testata.dep_esce = esce;
        m.testata.n_document = data.dayOfYear();
        m.testata.data_doc = data;
        for (const Riga &x : righe) {
            Nuova_riga_movimento r;
            r.articolo = QString::fromLatin1(x.articolo);
            r.qta = x.qta;
            r.prezzo = x.prezzo;
            if (!m.Aggiungi_riga(r))
                return false;
        }
        return m.Salva();
    }
    Cifre ora() { return cifre(s.e.articoli, s.depositi); }
};

// Esc answered Yes at the n-th step of the job.
class Avanzamento_esc : public Avanzamento
{
public:
    explicit Avanzamento_esc(int n) : m_n(n) {}
    int pannelli() const override { return 0; }
    QString testo(int) const override { return {}; }
    void mostra(const QString &, int) override {}
    void inizia(const QString &, bool) override {}
    void termina() override {}
    void domanda(const QString &) override {}
    bool abbandonato() override { return ++m_passi == m_n; }

private:
    int m_n, m_passi = 0;
};

// The status texts of a job, in order.
class Avanzamento_testi : public Avanzamento
{
public:
    int pannelli() const override { return 0; }
    QString testo(int) const override { return {}; }
    void mostra(const QString &t, int) override { testi << t; }
    void inizia(const QString &, bool) override {}
    void termina() override {}
    void domanda(const QString &) override {}
    bool abbandonato() override { return false; }
    QStringList testi;
};

} // namespace

TEST_F(Progressivi, ResetThenRebuildGivesBackWhatThePostingsLeft)
{
    ASSERT_EQ(ora(), kPostato) << testo(ora());

    Tabelle_lavoro t;
    Esito_progressivi e = t.azzera();
    EXPECT_EQ(e.stato, Esito_progressivi::Stato::Scritto);
    EXPECT_EQ(e.articoli, 2);
    EXPECT_EQ(ora(), kAzzerato) << testo(ora());
    // The fields without a tick keep their figures.
    s.e.articoli.Refresh();
    s.e.articoli.Go(Strada_libreria::a1);
    EXPECT_EQ(s.e.articoli.GetDouble("COSTO_ULT"), 5);

    e = t.aggiorna();
    EXPECT_EQ(e.stato, Esito_progressivi::Stato::Scritto);
    EXPECT_EQ(e.articoli, 2);
    EXPECT_EQ(ora(), kPostato) << testo(ora());
    EXPECT_TRUE(t.avvisi.isEmpty()) << t.avvisi.join(u'|').toStdString();

    // Without the reset every quantity and value doubles; the dates and the
    // average cost stay.
    e = t.aggiorna();
    Cifre doppio = kPostato;
    for (auto &[k, v] : doppio)
        if (k.find("DATA") == std::string::npos && k.find("COS_MED") == std::string::npos)
            v = QString::number(v.toDouble() * 2, 'f', 4);
    EXPECT_EQ(ora(), doppio) << testo(ora());
}

TEST_F(Progressivi, ALineWithoutCausalOrHeaderIsNamedAndTheRestPosted)
{
    Tabelle_lavoro t;
    t.azzera();
    // A movement line of causal 99 and a receipt line without its header.
    const uint32_t ricevuta = aggiungi(t.causali, {{"TIPO", QStringLiteral("I")}, {"GIACENZA", QStringLiteral("-")}});
    aggiungi(t.movdet, {{"TIPO", QStringLiteral("A")},
                        {"ARTICOLO", QStringLiteral("A2")},
                        {"N_REGISTRA", 77},
                        {"DATA_REG", QDate(2025, 5, 2)},
                        {"CAUSALE", 99},
                        {"QTA", 50}});
    aggiungi(t.ricmov, {{"TIPO", QStringLiteral("A")},
                        {"ARTICOLO", QStringLiteral("A2")},
                        {"NUMERO", 8},
                        {"DATA", QDate(2025, 5, 3)},
                        {"CODCAUSA", int(ricevuta)},
                        {"QTA", 50}});
    t.aggiorna();
    EXPECT_EQ(t.avvisi, (QStringList{QStringLiteral("ATTENZIONE ! Causale 99 della Registrazione n° 77 del 02.05.2025 "
                                                    "inesistente o errata"),
                                     QStringLiteral("ATTENZIONE ! Ricevuta n° 8 del 03.05.2025 inesistente.")}));
    EXPECT_EQ(ora(), kPostato) << testo(ora());
}

// A second workstation posting a load while the rebuild holds the
// articles is refused (its lock window given up) and counts nowhere; posted
// after the rebuild, it counts once.
TEST_F(Progressivi, APostingDuringTheRebuildIsRefusedNeverHalfCounted)
{
    {
        Tabelle_lavoro t;
        t.azzera();
    }
    const QDir d(Sessione_corrente().Area_comune_2);
    const QString pronto = d.filePath(QStringLiteral("pronto")), via = d.filePath(QStringLiteral("via"));
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        Tabelle_lavoro t;
        Avanzamento_fermo a(pronto, via);
        const Esito_progressivi e = Aggiorna_progressivi_articoli(
            {t.articoli, t.causali, t.depositi, t.movdet, t.movmag, t.fatmov, t.fatture, t.bolmov, t.bolle, t.ricmov,
             t.ricevute},
            {Strada_libreria::a1, Strada_libreria::a2}, Leggi_gestioni_progressivi(t.tab_mag), &a);
        ::_exit(e.stato == Esito_progressivi::Stato::Scritto ? 0 : 3);
    }
    for (int i = 0; i < 3000 && !QFileInfo::exists(pronto); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(QFileInfo::exists(pronto));
    const auto finestra = Ganci_lib().finestra_blocco;
    Ganci_lib().finestra_blocco = [] { return std::make_unique<Rinuncia_subito>(); };
    EXPECT_FALSE(movimento(QDate(2025, 7, 1), s.carico, 1, 0, {{"A1", 3, 6}}));
    Ganci_lib().finestra_blocco = finestra;
    QFile f(via);
    f.open(QIODevice::WriteOnly);
    f.close();
    int st = 0;
    ::waitpid(figlio, &st, 0);
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 0);
    EXPECT_EQ(ora(), kPostato) << testo(ora());

    // 3 more at 6.00: 17 + 3 = 20 loaded for 70.25 + 18 = 88.25.
    ASSERT_TRUE(movimento(QDate(2025, 7, 1), s.carico, 1, 0, {{"A1", 3, 6}}));
    Cifre dopo = kPostato;
    dopo["A1.PRO_CAR_QU"] = dopo["A1.PRO_CAR_QC"] = QStringLiteral("20.0000");
    dopo["A1.PRO_CAR_VA"] = QStringLiteral("88.2500");
    dopo["A1.GIACENZA"] = QStringLiteral("17.0000");
    dopo["A1.COS_MED_PO"] = QStringLiteral("4.4125");
    dopo["A1.DATA_U_CAR"] = QStringLiteral("01.07.2025");
    dopo["A1.QTA1"] = QStringLiteral("14.0000");
    EXPECT_EQ(ora(), dopo) << testo(ora());
}

// Esc while the articles are read keeps those finished before it (at the
// second article A1 is posted, A2 not; at the first nothing); Esc during
// the writes leaves every figure as it was; the step after the last gives
// the whole job.
TEST_F(Progressivi, EscKeepsTheArticlesFinishedBeforeIt)
{
    Tabelle_lavoro t;
    t.azzera();
    const auto tabelle = [&t]() -> Tabelle_progressivi {
        return {t.articoli, t.causali, t.depositi, t.movdet, t.movmag,  t.fatmov,
                t.fatture,  t.bolmov,  t.bolle,    t.ricmov, t.ricevute};
    };
    const auto aggiorna = [&](int n) {
        Avanzamento_esc esc(n);
        return Aggiorna_progressivi_articoli(tabelle(), {Strada_libreria::a1, Strada_libreria::a2},
                                             Leggi_gestioni_progressivi(t.tab_mag), &esc);
    };
    Esito_progressivi e = aggiorna(1);
    EXPECT_TRUE(e.lasciato);
    EXPECT_EQ(e.articoli, 0);
    EXPECT_EQ(ora(), kAzzerato) << testo(ora());

    e = aggiorna(2);
    EXPECT_EQ(e.stato, Esito_progressivi::Stato::Scritto);
    EXPECT_TRUE(e.lasciato);
    EXPECT_EQ(e.articoli, 1);
    Cifre attese = kAzzerato;
    for (const auto &[k, v] : kPostato)
        if (k.rfind("A1.", 0) == 0)
            attese[k] = v;
    EXPECT_EQ(ora(), attese) << testo(ora());
    t.azzera();

    int abbandoni = 0;
    for (int n = 3; n < 100; ++n) {
        e = aggiorna(n);
        if (e.stato == Esito_progressivi::Stato::Scritto)
            break;
        ASSERT_EQ(e.stato, Esito_progressivi::Stato::Abbandonato) << n;
        ASSERT_EQ(ora(), kAzzerato) << "Esc at step " << n << ": " << testo(ora());
        ++abbandoni;
    }
    // Each changed article and row written.
    EXPECT_GE(abbandoni, 3);
    EXPECT_FALSE(e.lasciato);
    EXPECT_EQ(ora(), kPostato) << testo(ora());
}

// Esc in a reset keeps the articles finished before it: at the second A1
// stays reset and A2 keeps its figures; at the first nothing is done.
TEST_F(Progressivi, EscInAResetKeepsTheArticlesFinishedBeforeIt)
{
    Tabelle_lavoro t;
    std::vector<std::string> campi;
    for (const Campo_azzeramento &c : Campi_azzeramento_articoli())
        if (c.spuntato)
            campi.push_back(c.campo);
    Avanzamento_esc primo(1);
    Esito_progressivi e =
        Azzera_progressivi_articoli(t.articoli, &t.depositi, {Strada_libreria::a1, Strada_libreria::a2}, campi, &primo);
    EXPECT_TRUE(e.lasciato);
    EXPECT_EQ(e.articoli, 0);
    EXPECT_EQ(ora(), kPostato) << testo(ora());

    Avanzamento_esc secondo(2);
    e = Azzera_progressivi_articoli(t.articoli, &t.depositi, {Strada_libreria::a1, Strada_libreria::a2}, campi,
                                    &secondo);
    EXPECT_EQ(e.stato, Esito_progressivi::Stato::Scritto);
    EXPECT_TRUE(e.lasciato);
    EXPECT_EQ(e.articoli, 1);
    Cifre attese = kAzzerato;
    for (const auto &[k, v] : kPostato)
        if (k.rfind("A2.", 0) == 0)
            attese[k] = v;
    EXPECT_EQ(ora(), attese) << testo(ora());
}

// The tables are locked before the selection is read; a failed selection
// writes nothing.
TEST_F(Progressivi, TheResetLocksThenReadsTheSelectionThenWrites)
{
    Tabelle_lavoro t;
    std::vector<std::string> campi;
    for (const Campo_azzeramento &c : Campi_azzeramento_articoli())
        if (c.spuntato)
            campi.push_back(c.campo);
    Avanzamento_testi a;
    Esito_progressivi e = Azzera_progressivi_articoli(
        t.articoli, &t.depositi,
        [&a](std::vector<uint32_t> &, QString &errore) {
            a.testi << QStringLiteral("query");
            errore = QStringLiteral("guasto");
            return false;
        },
        campi, &a);
    EXPECT_EQ(e.stato, Esito_progressivi::Stato::Errore);
    EXPECT_TRUE(e.apertura);
    EXPECT_EQ(e.errore, QStringLiteral("guasto"));
    EXPECT_EQ(ora(), kPostato) << testo(ora());
    EXPECT_EQ(a.testi,
              (QStringList{QStringLiteral(" Verifica Lock Tabelle in corso. Attendere ..."),
                           QStringLiteral(" Elaborazione dati in corso. Attendere ..."), QStringLiteral("query")}));

    a.testi.clear();
    e = Azzera_progressivi_articoli(
        t.articoli, &t.depositi,
        [&a](std::vector<uint32_t> &r, QString &) {
            a.testi << QStringLiteral("query");
            r = {Strada_libreria::a1, Strada_libreria::a2};
            return true;
        },
        campi, &a);
    EXPECT_EQ(e.stato, Esito_progressivi::Stato::Scritto);
    EXPECT_EQ(e.articoli, 2);
    a.testi.removeAll(QString());
    ASSERT_GE(a.testi.size(), 4);
    EXPECT_EQ(a.testi.mid(0, 4),
              (QStringList{QStringLiteral(" Verifica Lock Tabelle in corso. Attendere ..."),
                           QStringLiteral(" Elaborazione dati in corso. Attendere ..."), QStringLiteral("query"),
                           QStringLiteral(" Ripristino dati in corso. Attendere ...")}));
    EXPECT_EQ(ora(), kAzzerato) << testo(ora());
}

TEST_F(Progressivi, AKilledResetOrRebuildLeavesTheOldFiguresOrTheNewWhole)
{
    const Cifre &zero = kAzzerato;
    for (bool ricostruzione : {false, true}) {
        SCOPED_TRACE(ricostruzione ? "rebuild" : "reset");
        const Cifre prima = ricostruzione ? zero : kPostato, dopo = ricostruzione ? kPostato : zero;
        if (ricostruzione) {
            Tabelle_lavoro t;
            t.azzera();
        }
        const int uccisioni = Uccidi_a_ogni_scrittura(
            [ricostruzione] {
                Tabelle_lavoro t;
                const Esito_progressivi e = ricostruzione ? t.aggiorna() : t.azzera();
                return e.stato == Esito_progressivi::Stato::Scritto;
            },
            [&](long k) {
                const Cifre c = ora();
                ASSERT_TRUE(c == prima || c == dopo) << "killed at write " << k << ": " << testo(c);
                if (c == dopo) { // done before the kill: back to the start for the next run
                    Tabelle_lavoro t;
                    if (ricostruzione)
                        t.azzera();
                    else
                        t.aggiorna();
                }
            },
            {{Sessione_corrente().Area_1, "ARTICOLI"}, {Sessione_corrente().Area_1, "DEPOSITI"}});
        EXPECT_GT(uccisioni, 3);
        EXPECT_EQ(ora(), dopo) << testo(ora());
    }
}

namespace {

// Vehicle model M1 and its frame F1 on a small company, deposits managed.
// Causal 1 loads (cost, average cost, date), 2 is a DDT unload.
struct Progressivi_mezzi : ::testing::Test
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    Tabella mezzi{QStringLiteral("MEZZI")}, telai{QStringLiteral("MEZZITEL")}, causali{QStringLiteral("CAUSAMAG")},
        depositi{QStringLiteral("DEPOSITI")}, movdet{QStringLiteral("MOVDET")}, movmag{QStringLiteral("MOVMAG")},
        fatmov{QStringLiteral("FATMOV")}, fatture{QStringLiteral("FATTURE")}, bolmov{QStringLiteral("BOLMOV")},
        bolle{QStringLiteral("BOLLE")}, tab_mag{QStringLiteral("TAB_MAG")};
    uint32_t m1 = 0, f1 = 0;
    QStringList avvisi;

    void SetUp() override
    {
        for (Tabella *t :
             {&mezzi, &telai, &causali, &depositi, &movdet, &movmag, &fatmov, &fatture, &bolmov, &bolle, &tab_mag})
            apriTabella(*t, t->Nome());
        aggiungi(tab_mag, {{"DEPOSITI", QStringLiteral("S")}});
        aggiungi(causali, {{"CODICE", 1},
                           {"TIPO", QStringLiteral("C")},
                           {"CAR_QTA", QStringLiteral("+")},
                           {"GIACENZA", QStringLiteral("+")},
                           {"CAR_VALORE", QStringLiteral("+")},
                           {"CAR_QTA_CO", QStringLiteral("+")},
                           {"COSTO_MED", QStringLiteral("S")},
                           {"COSTO_ULT", QStringLiteral("S")},
                           {"DATA_CAR", QStringLiteral("S")}});
        aggiungi(causali, {{"CODICE", 2},
                           {"TIPO", QStringLiteral("B")},
                           {"SCA_QTA", QStringLiteral("+")},
                           {"GIACENZA", QStringLiteral("-")},
                           {"SCA_VALORE", QStringLiteral("+")},
                           {"DATA_SCA", QStringLiteral("S")}});
        m1 = aggiungi(mezzi, {{"CODICE", QStringLiteral("M1")}, {"ORDINATO", 4}});
        f1 = aggiungi(telai, {{"CODICE", QStringLiteral("M1")}, {"TELAIO", QStringLiteral("F1")}, {"IMPECONTR", 1}});
        // F1 loaded at 10,000 less 10 % into deposit 1, then sold by DDT for
        // 12,000 from deposit 1; F2 (not yet a frame) loaded at 8,000 into
        // deposit 2; a line without frame loads 500 into deposit 1.
        const QDate g1(2025, 2, 1), g2(2025, 2, 2), g4(2025, 2, 4), g9(2025, 2, 9);
        aggiungi(movmag, {{"N_REGISTRA", 1}, {"DATA_REG", g1}, {"DEP_ENTRA", 1}});
        aggiungi(movmag, {{"N_REGISTRA", 2}, {"DATA_REG", g2}, {"DEP_ENTRA", 2}});
        aggiungi(movmag, {{"N_REGISTRA", 3}, {"DATA_REG", g4}, {"DEP_ENTRA", 1}});
        for (auto [n, d, telaio, valore, prezzo, sconto] : {std::tuple{1, g1, "F1", 9000.0, 10000.0, 10.0},
                                                            {2, g2, "F2", 8000.0, 8000.0, 0.0},
                                                            {3, g4, "", 500.0, 500.0, 0.0}})
            aggiungi(movdet, {{"TIPO", QStringLiteral("M")},
                              {"ARTICOLO", QStringLiteral("M1")},
                              {"TELAIO", QString::fromLatin1(telaio)},
                              {"DESC", QStringLiteral("BERLINA")},
                              {"TIPOMOV", QStringLiteral("C")},
                              {"N_REGISTRA", n},
                              {"DATA_REG", d},
                              {"DATACOS", d},
                              {"CAUSALE", 1},
                              {"QTA", 1},
                              {"IMPORTONET", valore},
                              {"PREZZO", prezzo},
                              {"SCONTO1", sconto}});
        aggiungi(bolle, {{"NUMERO", 5}, {"DATA", g9}, {"CODCAUSA", 2}, {"DEPUSCITA", 1}});
        aggiungi(bolmov, {{"TIPO", QStringLiteral("M")},
                          {"ARTICOLO", QStringLiteral("M1")},
                          {"TELAIO", QStringLiteral("F1")},
                          {"NUMERO", 5},
                          {"DATA", g9},
                          {"CODCAUSA", 2},
                          {"QTA", 1},
                          {"IMPNETTO", 12000},
                          {"PREZZO", 12000}});
    }
    Esito_progressivi aggiorna()
    {
        return Aggiorna_progressivi_mezzi(
            {mezzi, telai, causali, depositi, movdet, movmag, fatmov, fatture, bolmov, bolle}, {m1}, true, nullptr,
            [this](const QString &a) { avvisi << a; });
    }
    // Every number and date of the model, its frames and its DEPOSITI row
    // that is not 0 or blank.
    Cifre ora()
    {
        Cifre c;
        const auto leggi = [&c](Tabella &t, const std::string &k) {
            for (const DbfField &f : t.Fields()) {
                const std::string n = f.name;
                if (f.type == 'N' && t.GetDouble(n) != 0 && n != "CODICE")
                    c[k + n] = QString::number(t.GetDouble(n), 'f', 4);
                else if (f.type == 'D' && t.GetDate(n).isValid())
                    c[k + n] = t.GetDate(n).toString(QStringLiteral("dd.MM.yyyy"));
            }
        };
        for (Tabella *t : {&mezzi, &telai, &depositi}) {
            t->Refresh();
            t->SetOrder(0);
            for (t->GoTop(); !t->Eof(); t->Skip(1))
                leggi(*t, (t == &telai      ? t->GetTrimString("TELAIO")
                           : t == &depositi ? QStringLiteral("DEP")
                                            : QStringLiteral("M1"))
                                  .toStdString() +
                              ".");
        }
        return c;
    }
};

// By hand: loads 9,000 + 8,000 + 500 = 17,500 for 3, average 5,833.3333;
// the DDT unloads 1 for 12,000; deposit 1 holds 1 - 1 + 1, deposit 2 the
// 1 of F2; each frame has its own load, cost and deposit.
const Cifre kMezzo{
    {"M1.PRO_CAR_QU", "3.0000"},    {"M1.PRO_CAR_QC", "3.0000"},     {"M1.PRO_CAR_VA", "17500.0000"},
    {"M1.PRO_SCA_QU", "1.0000"},    {"M1.PRO_SCA_VA", "12000.0000"}, {"M1.GIACENZA", "2.0000"},
    {"M1.COSTOMEDIO", "5833.3333"}, {"M1.DATA_U_CAR", "04.02.2025"}, {"M1.DATA_U_SCA", "09.02.2025"},
    {"M1.ORDINATO", "4.0000"},      {"DEP.QTA1", "1.0000"},          {"DEP.QTA2", "1.0000"},
    {"F1.IMPECONTR", "1.0000"},     {"F1.PRO_CAR_QU", "1.0000"},     {"F1.PRO_CAR_VA", "9000.0000"},
    {"F1.PRO_SCA_QU", "1.0000"},    {"F1.PRO_SCA_VA", "12000.0000"}, {"F1.COSTO", "9000.0000"},
    {"F1.DEPOSITO", "1.0000"},      {"F1.DATA_U_CAR", "01.02.2025"}, {"F1.DATA_U_SCA", "09.02.2025"},
    {"F2.PRO_CAR_QU", "1.0000"},    {"F2.PRO_CAR_VA", "8000.0000"},  {"F2.GIACENZA", "1.0000"},
    {"F2.COSTO", "8000.0000"},      {"F2.DEPOSITO", "2.0000"},       {"F2.DATA_U_CAR", "02.02.2025"},
};

} // namespace

TEST_F(Progressivi_mezzi, TheRebuildMovesTheModelItsFramesAndDeposits)
{
    const Esito_progressivi e = aggiorna();
    EXPECT_EQ(e.stato, Esito_progressivi::Stato::Scritto);
    EXPECT_EQ(e.articoli, 1);
    EXPECT_EQ(ora(), kMezzo) << testo(ora());
    EXPECT_EQ(avvisi,
              QStringList{QStringLiteral("ATTENZIONE ! Registrazione n° 3 del 04.02.2025 : Codice M1 senza Telaio "
                                         "specificato.")});
    // The new frame carries the model, its number and the line's text.
    telai.Refresh();
    telai.Go(2);
    EXPECT_EQ(telai.GetTrimString("CODICE"), QStringLiteral("M1"));
    EXPECT_EQ(telai.GetTrimString("TELAIO"), QStringLiteral("F2"));
    EXPECT_EQ(telai.GetTrimString("DESC"), QStringLiteral("BERLINA"));
}

TEST_F(Progressivi_mezzi, TheResetZeroesModelFramesAndRowAsTicked)
{
    aggiorna();
    // "Ordinato" alone: the model only, the frames are not visited.
    EXPECT_EQ(Azzera_progressivi_mezzi(mezzi, telai, depositi, {m1}, {"ORDINATO"}, nullptr).stato,
              Esito_progressivi::Stato::Scritto);
    Cifre atteso = kMezzo;
    atteso.erase("M1.ORDINATO");
    EXPECT_EQ(ora(), atteso) << testo(ora());

    std::vector<std::string> campi;
    for (const Campo_azzeramento &c : Campi_azzeramento_mezzi())
        campi.push_back(c.campo);
    EXPECT_EQ(campi.size(), 17u);
    const Esito_progressivi e = Azzera_progressivi_mezzi(mezzi, telai, depositi, {m1}, campi, nullptr);
    EXPECT_EQ(e.stato, Esito_progressivi::Stato::Scritto);
    EXPECT_EQ(e.articoli, 1);
    // The average cost has no tick; the frames' costs stay; the stock took
    // DEPOSITO and the commitment IMPECONTR with it.
    EXPECT_EQ(ora(), (Cifre{{"M1.COSTOMEDIO", "5833.3333"}, {"F1.COSTO", "9000.0000"}, {"F2.COSTO", "8000.0000"}}))
        << testo(ora());
    // Reset and rebuild give back the rebuilt figures (the commitments aside).
    aggiorna();
    atteso.erase("F1.IMPECONTR");
    EXPECT_EQ(ora(), atteso) << testo(ora());
}

TEST_F(Progressivi_mezzi, TheResetNamesEachFrameItClears)
{
    aggiorna();
    std::vector<std::string> campi;
    for (const Campo_azzeramento &c : Campi_azzeramento_mezzi())
        campi.push_back(c.campo);
    Avanzamento_testi a;
    ASSERT_EQ(Azzera_progressivi_mezzi(mezzi, telai, depositi, {m1}, campi, &a).stato,
              Esito_progressivi::Stato::Scritto);
    QStringList telaio;
    for (const QString &t : a.testi)
        if (t.contains(QStringLiteral(" Telaio : ")))
            telaio << t.simplified();
    EXPECT_EQ(telaio, (QStringList{QStringLiteral("Azzeramento in corso ... Codice : M1 Telaio : F1"),
                                   QStringLiteral("Azzeramento in corso ... Codice : M1 Telaio : F2")}));
    EXPECT_TRUE(a.testi.filter(QStringLiteral(" Telaio : "))
                    .first()
                    .startsWith(QStringLiteral(" Azzeramento in corso ...    Codice : M1")));
}

// Killed at any write, the rebuild of the model leaves nothing or all: the
// frame it adds, if left, holds no figure.
TEST_F(Progressivi_mezzi, AKilledRebuildLeavesNothingOrAll)
{
    Cifre prima = ora();
    const int uccisioni = Uccidi_a_ogni_scrittura(
        [this] {
            Tabella m{QStringLiteral("MEZZI")}, te{QStringLiteral("MEZZITEL")}, c{QStringLiteral("CAUSAMAG")},
                d{QStringLiteral("DEPOSITI")}, md{QStringLiteral("MOVDET")}, mm{QStringLiteral("MOVMAG")},
                fm{QStringLiteral("FATMOV")}, fa{QStringLiteral("FATTURE")}, bm{QStringLiteral("BOLMOV")},
                bo{QStringLiteral("BOLLE")};
            for (Tabella *t : {&m, &te, &c, &d, &md, &mm, &fm, &fa, &bm, &bo})
                apriTabella(*t, t->Nome());
            return Aggiorna_progressivi_mezzi({m, te, c, d, md, mm, fm, fa, bm, bo}, {m1}, true, nullptr).stato ==
                   Esito_progressivi::Stato::Scritto;
        },
        [&](long k) {
            const Cifre c = ora();
            ASSERT_TRUE(c == prima || c == kMezzo) << "killed at write " << k << ": " << testo(c);
            if (c == kMezzo) { // done before the kill: back to the start
                std::vector<std::string> campi;
                for (const Campo_azzeramento &x : Campi_azzeramento_mezzi())
                    campi.push_back(x.campo);
                Azzera_progressivi_mezzi(mezzi, telai, depositi, {m1}, campi, nullptr);
                modifica(mezzi, m1, {{"ORDINATO", 4}});
                mezzi.Unlock(0);
                modifica(telai, f1, {{"IMPECONTR", 1}, {"COSTO", 0}});
                telai.Unlock(0);
                prima = ora();
            }
        },
        {{Sessione_corrente().Area_1, "MEZZI"},
         {Sessione_corrente().Area_1, "MEZZITEL"},
         {Sessione_corrente().Area_1, "DEPOSITI"}});
    EXPECT_GT(uccisioni, 3);
    EXPECT_EQ(ora(), kMezzo) << testo(ora());
}

// A workstation dies in the window of a load to A1 (its journal line
// written, the row written or not) before the reset takes the articles
// whole: the reset settles that row first, so the recovery afterwards
// undoes exactly the load that reached the table.
TEST_F(Progressivi, TheResetSettlesADeadWorkstationsRowBeforeWritingIt)
{
    for (bool arrivata : {false, true}) {
        SCOPED_TRACE(arrivata ? "reached" : "not reached");
        Tabelle_lavoro t;
        t.articoli.Go(Strada_libreria::a1);
        const double g = t.articoli.GetDouble("GIACENZA");
        ASSERT_EQ(g, std::round(g));
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            Tabella art(QStringLiteral("ARTICOLI"));
            apriTabella(art, art.Nome());
            Registrazione reg;
            if (!reg.Inizia(QStringLiteral("Carico n° 1"), Sessione_corrente().Area_1) ||
                !art.Rlock(Strada_libreria::a1))
                ::_exit(4);
            art.Go(Strada_libreria::a1);
            reg.Inizio_scrittura(art, Strada_libreria::a1,
                                 "\tD GIACENZA " + std::to_string(int(g)) + " " + std::to_string(int(g) + 3));
            if (arrivata) {
                art.ReplaceDouble("GIACENZA", g + 3);
                art.Commit();
            }
            ::kill(::getpid(), SIGKILL);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        ASSERT_TRUE(WIFSIGNALED(st)) << st;
        ASSERT_EQ(t.azzera().stato, Esito_progressivi::Stato::Scritto);
        EXPECT_EQ(Recupera_registrazioni_interrotte(Sessione_corrente().Area_1), 1);
        Cifre atteso = kAzzerato;
        if (arrivata)
            atteso["A1.GIACENZA"] = QString::number(-3.0, 'f', 4);
        EXPECT_EQ(ora(), atteso) << testo(ora());
        t.aggiorna();
        if (HasFailure())
            return;
    }
}
