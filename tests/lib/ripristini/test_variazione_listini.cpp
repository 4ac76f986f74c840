// The price-list variation of articles: the eight rows computed by
// hand-worked figures into the work table, the review's edits, the
// confirmation writing ARTICOLI and LISTINI (a LISTINI row made where
// needed, an article changed since the review left out and named), Esc or a
// killed process changing nothing, and the comparison of two lists.

#include "lib/ripristini/variazione_listini.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/avanzamento.h"
#include "platform/ui/scripted_services.h"
#include "tests/platform/table/crash_files.h"

#include "../area_fixture.h"
#include "../avanzamento_prova.h"
#include "../tabelle_prova.h"
#include "uccisioni_tabelle.h"

#include <QDir>

#include <filesystem>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Listini_prova
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    Tabella articoli, listini, lavoro{Nome_lavoro_variazione_listini()}, iva, mag;
    std::vector<uint32_t> record;
    std::vector<Riga_variazione_listino> righe;

    Listini_prova()
    {
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        apriTabella(listini, QStringLiteral("LISTINI"));
        apriTabella(iva, QStringLiteral("TAB_IVA"));
        apriTabella(mag, QStringLiteral("TAB_MAG"));
        aggiungi(iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        const QString area2 = Sessione_corrente().Area_comune_2;
        EXPECT_TRUE(Crea_tabella_lavoro(lavoro, Tracciato_variazione_listini(area2)));
        EXPECT_TRUE(Apri_file_tabella(lavoro, true, Nome_lavoro_variazione_listini() + QStringLiteral(".DBF"), {},
                                      area2, true));
        record.push_back(aggiungi(articoli, {{"CODICE", QStringLiteral("A1")},
                                             {"DESC", QStringLiteral("Articolo UNO")},
                                             {"ALIQUOTA", QStringLiteral("22")},
                                             {"PREZZO_1", 100},
                                             {"PREZZO_2", 50},
                                             {"RICARICO3", 5},
                                             {"COSTO_ULT", 80},
                                             {"COSTO_OLD", 50}}));
        record.push_back(aggiungi(articoli, {{"CODICE", QStringLiteral("A2")},
                                             {"DESC", QStringLiteral("Articolo due")},
                                             {"PREZZO_1", 10},
                                             {"PREZZO_2", 10.301},
                                             {"COSTO_ULT", 4}}));
        record.push_back(aggiungi(articoli, {{"CODICE", QStringLiteral("A3")},
                                             {"DESC", QStringLiteral("Articolo tre")},
                                             {"PREZZO_1", 9},
                                             {"COSTO_ULT", 7}}));
        aggiungi(listini, {{"CODICE", QStringLiteral("A1")}, {"PREZZO_8", 120}});
        aggiungi(listini, {{"CODICE", QStringLiteral("A2")}, {"PREZZO_8", 30}});
        righe.resize(kRighe_variazione);
        // 1: list 1 from the last cost with a 20 % margin, two decimals.
        righe[0] = {1, 31, {.percentuale = 20, .tipo = Tipo_variazione::Ricarico, .decimali = 2}};
        // 2: list 2 onto itself, two decimals rounded up.
        righe[1] = {2, 2, {.decimali = 2, .arrotonda = Arrotondamento::Per_eccesso}};
        // 4: list 8 from itself +10 %.
        righe[3] = {8, 8, {.percentuale = 10, .decimali = 2}};
        // 5: the last cost from the previous cost times 1.1.
        righe[4] = {31, 33, {.percentuale = 1.1, .tipo = Tipo_variazione::Moltiplica, .decimali = 2}};
        // 8: list 3 from list 1 by list 3's own markup, whole units rounded down.
        righe[7] = {3, 1, {.ricarico_automatico = true, .decimali = 0, .arrotonda = Arrotondamento::Per_difetto}};
    }
    // Every table of the job closed, and opened again.
    void chiudi()
    {
        for (Tabella *t : {&articoli, &listini, &lavoro})
            t->Close();
    }
    void riapri()
    {
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        apriTabella(listini, QStringLiteral("LISTINI"));
        const QString area2 = Sessione_corrente().Area_comune_2;
        EXPECT_TRUE(Apri_file_tabella(lavoro, true, Nome_lavoro_variazione_listini() + QStringLiteral(".DBF"), {},
                                      area2, true));
    }
    Esito_calcolo_listini calcola(Avanzamento *a = nullptr)
    {
        Operazione_lunga op(a, QStringLiteral(" Selezione Articoli"));
        return Calcola_variazione_listini(articoli, listini, lavoro, record, righe, false, op);
    }
    Esito_conferma_listini conferma(Avanzamento *a = nullptr, bool origine = false)
    {
        Operazione_lunga op(a, QStringLiteral(" Listini "));
        return Conferma_variazione_listini(articoli, listini, lavoro, QDate(2025, 3, 1), origine, op);
    }
    void seleziona(const QStringList &codici)
    {
        for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1)) {
            lavoro.ReplaceLogical("SELEZIONA", codici.contains(lavoro.GetTrimString("CODICE")));
            lavoro.Commit();
        }
    }
    // Row k (from 1) of the work line of an article: "C S N V t s".
    QString riga(const QString &codice, int k)
    {
        const std::string n = std::to_string(k);
        for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1))
            if (lavoro.GetTrimString("CODICE") == codice)
                return QString::number(lavoro.GetDouble("PREOLD_" + n), 'f', 4) + QLatin1Char(' ') +
                       QString::number(lavoro.GetDouble("PREZZO_" + n), 'f', 4) + QLatin1Char(' ') +
                       QString::number(lavoro.GetDouble("PREZZO_V" + n), 'f', 4) + QLatin1Char(' ') +
                       QString::number(lavoro.GetDouble("PERVAR_" + n), 'f', 2) + QLatin1Char(' ') +
                       QString::number(lavoro.GetInteger("LIS_" + n)) + QLatin1Char(' ') +
                       QString::number(lavoro.GetInteger("LIS_L" + n));
        return {};
    }
    // Lists 1, 2, 3, 8 and the last cost of every article, then its DATAAGG.
    QStringList stato()
    {
        QStringList s;
        articoli.Refresh();
        listini.Refresh();
        for (articoli.GoTop(); !articoli.Eof(); articoli.Skip(1)) {
            const QString c = articoli.GetTrimString("CODICE");
            double l8 = -1;
            for (listini.GoTop(); !listini.Eof(); listini.Skip(1))
                if (listini.GetTrimString("CODICE") == c)
                    l8 = listini.GetDouble("PREZZO_8");
            QString t = c;
            for (const char *f : {"PREZZO_1", "PREZZO_2", "PREZZO_3"})
                t += QLatin1Char(' ') + QString::number(articoli.GetDouble(f), 'f', 2);
            t += QLatin1Char(' ') + QString::number(l8, 'f', 2) + QLatin1Char(' ') +
                 QString::number(articoli.GetDouble("COSTO_ULT"), 'f', 2) + QLatin1Char(' ') +
                 articoli.GetDateString("DATAAGG");
            s << t;
        }
        return s;
    }
};

const QStringList kPrima{"A1 100.00 50.00 0.00 120.00 80.00   .  .    ", "A2 10.00 10.30 0.00 30.00 4.00   .  .    ",
                         "A3 9.00 0.00 0.00 -1.00 7.00   .  .    "};
// A1 and A3 confirmed (see NewValuesByRow for the figures); A3 gets a
// LISTINI row for list 8 (its new value 0).
const QStringList kDopo{"A1 100.00 50.00 105.00 132.00 55.00 01.03.2025", "A2 10.00 10.30 0.00 30.00 4.00   .  .    ",
                        "A3 8.75 0.00 9.00 0.00 0.00 01.03.2025"};

} // namespace

TEST(VariazioneListini, NewValuesByRow)
{
    Listini_prova p;
    const Esito_calcolo_listini e = p.calcola();
    EXPECT_FALSE(e.abbandonato);
    EXPECT_EQ(e.articoli, 3);
    EXPECT_EQ(p.lavoro.RecCount(), 3u);
    const struct
    {
        const char *codice;
        int riga;
        const char *atteso;
    } casi[] = {
        // 80 + 80 x 20 / 80 = 100; margin 100 - 80 / 100 x 100 = 20.
        {"A1", 1, "100.0000 80.0000 100.0000 20.00 1 31"},
        // 4 -> 5; 7 -> 8.75.
        {"A2", 1, "10.0000 4.0000 5.0000 20.00 1 31"},
        {"A3", 1, "9.0000 7.0000 8.7500 20.00 1 31"},
        // 10.3010 + 0.0049 = 10.3059 -> 10.31; (10.31 - 10.301) x 100 / 10.301 = 0.087 -> 0.09.
        {"A2", 2, "10.3010 10.3010 10.3100 0.09 2 2"},
        {"A1", 2, "50.0000 50.0000 50.0000 0.00 2 2"},
        {"A3", 2, "0.0000 0.0000 0.0000 0.00 2 2"},
        {"A1", 3, "0.0000 0.0000 0.0000 0.00 0 0"}, // unused row
        // 120 + 10 % = 132; without a LISTINI row the last cost shows, from 0.
        {"A1", 4, "120.0000 120.0000 132.0000 10.00 8 8"},
        {"A3", 4, "7.0000 0.0000 0.0000 0.00 8 8"},
        // 50 x 1.1 = 55; 0 stays 0.
        {"A1", 5, "80.0000 50.0000 55.0000 10.00 31 33"},
        {"A2", 5, "4.0000 0.0000 0.0000 0.00 31 33"},
        // list 1 100 + its markup 5 % = 105 (105 - 0.49 = 104.51 -> 105);
        // A3 has no markup: 9 as it is.
        {"A1", 8, "0.0000 100.0000 105.0000 5.00 3 1"},
        {"A3", 8, "0.0000 9.0000 9.0000 0.00 3 1"},
    };
    for (const auto &c : casi)
        EXPECT_EQ(p.riga(QString::fromLatin1(c.codice), c.riga), QString::fromLatin1(c.atteso))
            << c.codice << " row " << c.riga;
    p.lavoro.GoTop();
    EXPECT_EQ(p.lavoro.GetTrimString("DESCART"), QStringLiteral("articolo uno"));
    EXPECT_FALSE(p.lavoro.GetLogical("SELEZIONA"));
    // The articles are untouched.
    EXPECT_EQ(p.stato(), kPrima);

    // A list whose markup reads 0,01 stays as it is with ESCLISRIC.
    modifica(p.articoli, p.record[0], {{"RICARICO1", 0.01}});
    Operazione_lunga op(nullptr, QStringLiteral(" Selezione Articoli"));
    Calcola_variazione_listini(p.articoli, p.listini, p.lavoro, p.record, p.righe, true, op);
    EXPECT_EQ(p.riga(QStringLiteral("A1"), 1), QStringLiteral("100.0000 80.0000 100.0000 0.00 1 31"));
    modifica(p.articoli, p.record[0], {{"PREZZO_1", 90}});
    Calcola_variazione_listini(p.articoli, p.listini, p.lavoro, p.record, p.righe, true, op);
    EXPECT_EQ(p.riga(QStringLiteral("A1"), 1), QStringLiteral("90.0000 80.0000 90.0000 0.00 1 31"));
}

TEST(VariazioneListini, ChecksOfTheRows)
{
    std::vector<Riga_variazione_listino> r(kRighe_variazione);
    const QStringList testi{QStringLiteral("3 - Rivenditori"), {}, {}, {}, {}, {}, {}, {}};
    EXPECT_EQ(Controlla_righe_variazione(r, testi).messaggio,
              QStringLiteral("ATTENZIONE ! Selezionare almeno un Listino da variare"));
    r[0] = {3, 3, {.importo = 1, .percentuale = 2}};
    Controllo_righe c = Controlla_righe_variazione(r, testi);
    EXPECT_EQ(c.messaggio, QStringLiteral("ATTENZIONE ! Per il Listino N° 3 - Rivenditori\n\nImpossibile selezionare "
                                          "l'importo e/o la percentuale di variazione, \no il ricarico automatico da "
                                          "listino, contemporaneamente."));
    EXPECT_EQ(c.riga, 0);
    r[0] = {31, 31, {.percentuale = 2, .ricarico_automatico = true}};
    EXPECT_TRUE(Controlla_righe_variazione(r, testi).messaggio.startsWith(
        QStringLiteral("ATTENZIONE ! Per il Costo Ultimo\n\nImpossibile")));
    // A margin of 100 % is refused at F10 whatever the order of typing.
    r[0] = {3, 31, {.percentuale = 100, .tipo = Tipo_variazione::Ricarico}};
    c = Controlla_righe_variazione(r, testi);
    EXPECT_EQ(c.messaggio, QStringLiteral("ATTENZIONE ! Non è possibile inserire una % di ricarico maggiore di 99"));
    EXPECT_TRUE(c.percentuale);
    r[0].variazione.percentuale = 99;
    r[5] = {3, 1, {}};
    EXPECT_EQ(Controlla_righe_variazione(r, testi).messaggio,
              QStringLiteral("ATTENZIONE !\n\nImpossibile aggiornare stessi listini."));
    r[5].bersaglio = 4;
    EXPECT_TRUE(Controlla_righe_variazione(r, testi).messaggio.isEmpty());
}

TEST(VariazioneListini, ReviewEdits)
{
    const Variazione_prezzo due{.decimali = 2};
    const struct
    {
        bool percentuale, ricarico;
        double origine, valore, nuovo, perc;
    } casi[] = {
        // A new value typed, rounded, its percentage from the source.
        {false, false, 80, 96.004, 96.00, 20.00},
        {false, true, 80, 100, 100.00, 20.00},
        {false, true, 80, 60, 60.00, -25.00}, // -(100 - 60 / 80 x 100)
        {false, true, 80, 80, 80.00, 0.00},
        {false, false, 0, 12, 12.00, 0.00},
        // A percentage typed: the source varied by it.
        {true, true, 80, 20, 100.00, 20},
        {true, false, 80, 20, 96.00, 20},
        {true, false, 80, -10, 72.00, -10},
    };
    for (const auto &c : casi) {
        const Valori_riga_listino v = c.percentuale ? Con_percentuale(due, c.ricarico, c.origine, c.valore)
                                                    : Con_nuovo_valore(due, c.ricarico, c.origine, c.valore);
        EXPECT_DOUBLE_EQ(v.nuovo, c.nuovo) << c.origine << " " << c.valore;
        EXPECT_DOUBLE_EQ(v.percentuale, c.perc) << c.origine << " " << c.valore;
    }
    // Rounded up to whole units: 12.20 -> 13.
    EXPECT_DOUBLE_EQ(Con_nuovo_valore({.decimali = 0, .arrotonda = Arrotondamento::Per_eccesso}, false, 10, 12.2).nuovo,
                     13);
}

TEST(VariazioneListini, ConfirmationWritesTheChosenLines)
{
    Listini_prova p;
    p.calcola();
    p.seleziona({QStringLiteral("A1"), QStringLiteral("A3")});
    const Esito_conferma_listini e = p.conferma();
    EXPECT_FALSE(e.errore || e.abbandonato);
    EXPECT_EQ(e.elaborati, 2);
    EXPECT_EQ(e.totale, 3);
    EXPECT_TRUE(e.cambiati.isEmpty());
    EXPECT_EQ(p.stato(), kDopo);
    p.articoli.Go(p.record[0]);
    EXPECT_EQ(p.articoli.GetDate("DATAMOD"), Oggi());
    // One LISTINI row a code.
    EXPECT_EQ(Record_vivi(p.listini), 3);
    // The lines written are gone from the work table; A2 stays.
    p.lavoro.Pack();
    ASSERT_EQ(p.lavoro.RecCount(), 1u);
    p.lavoro.GoTop();
    EXPECT_EQ(p.lavoro.GetTrimString("CODICE"), QStringLiteral("A2"));
    EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
}

// With the source values enabled the edited "da" value goes into the source
// list too.
TEST(VariazioneListini, ConfirmationWritesTheSources)
{
    Listini_prova p;
    p.righe = std::vector<Riga_variazione_listino>(kRighe_variazione);
    p.righe[0] = {1, 2, {.percentuale = 10, .decimali = 2}};
    p.calcola();
    p.seleziona({QStringLiteral("A1")});
    p.lavoro.GoTop();
    p.lavoro.ReplaceDouble("PREZZO_1", 60);
    p.lavoro.ReplaceDouble("PREZZO_V1", 66);
    p.lavoro.Commit();
    EXPECT_EQ(p.conferma(nullptr, true).elaborati, 1);
    EXPECT_EQ(p.stato()[0], QStringLiteral("A1 66.00 60.00 0.00 120.00 80.00 01.03.2025"));
}

// An article changed by another workstation after the computation is left
// out and named (the confirmation reads it again under the locks); the
// others are written.
TEST(VariazioneListini, ArticleChangedSinceTheReviewIsLeftOut)
{
    Listini_prova p;
    p.calcola();
    p.seleziona({QStringLiteral("A1"), QStringLiteral("A3")});
    // Another workstation: a process of its own with its own tables.
    const pid_t altra = ::fork();
    if (altra == 0) {
        Tabella a;
        apriTabella(a, QStringLiteral("ARTICOLI"));
        modifica(a, 1, {{"PREZZO_2", 51}});
        a.Close();
        ::_exit(0);
    }
    int st = 0;
    ::waitpid(altra, &st, 0);
    ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    const Esito_conferma_listini e = p.conferma();
    EXPECT_EQ(e.cambiati, QStringList{QStringLiteral("A1")});
    EXPECT_EQ(e.elaborati, 1);
    QStringList atteso = kPrima;
    atteso[0] = QStringLiteral("A1 100.00 51.00 0.00 120.00 80.00   .  .    ");
    atteso[2] = kDopo[2];
    EXPECT_EQ(p.stato(), atteso);
}

// Esc while reading A2 again or before writing A3: A1 is written and done,
// A2 (not chosen) and A3 stay in the work table, as they were.
TEST(VariazioneListini, EscWhileConfirmingKeepsTheLinesDoneBeforeIt)
{
    for (int passo : {2, 5}) { // while reading again, while writing
        Listini_prova p;
        p.calcola();
        p.seleziona({QStringLiteral("A1"), QStringLiteral("A3")});
        Avanzamento_prova a;
        a.abbandona_al_passo = passo;
        const Esito_conferma_listini e = p.conferma(&a);
        EXPECT_TRUE(e.abbandonato) << passo;
        EXPECT_FALSE(e.errore) << passo;
        EXPECT_EQ(e.elaborati, 1) << passo;
        EXPECT_EQ(e.totale, 3) << passo;
        QStringList atteso = kPrima;
        atteso[0] = kDopo[0];
        EXPECT_EQ(p.stato(), atteso) << passo;
        EXPECT_EQ(Record_vivi(p.lavoro), 2) << passo;
        EXPECT_EQ(Record_vivi(p.listini), 2) << passo;
        EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
    }
}

// A workstation killed at any write of the confirmation: after the recovery
// of the next start the articles and their LISTINI rows are all old or all
// new, never a blank LISTINI row left.
TEST(VariazioneListini, KilledAtEveryWriteLeavesOldOrNewPrices)
{
    Listini_prova p;
    p.calcola();
    p.seleziona({QStringLiteral("A1"), QStringLiteral("A3")});
    int uccisioni = 0;
    // Each process opens the tables itself: the locks a dead writer held go with it.
    p.chiudi();
    for (long k = 1; k < 3000; ++k) {
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            p.riapri();
            crashsim::killAtWrite(k);
            const Esito_conferma_listini e = p.conferma();
            crashsim::killAtWrite(-1);
            ::_exit(e.errore ? 3 : 0);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        if (WIFEXITED(st)) {
            ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(st));
        ++uccisioni;
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
        Controlla_tabelle({{Sessione_corrente().Area_1, "ARTICOLI"}, {Sessione_corrente().Area_1, "LISTINI"}},
                          "after a kill at write " + std::to_string(k));
        p.riapri();
        const QStringList v = p.stato();
        ASSERT_TRUE(v == kPrima || v == kDopo)
            << "after a kill at write " << k << ": " << v.join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(Record_vivi(p.listini), v == kPrima ? 2 : 3) << "after a kill at write " << k;
        // Killed after the bracket ended, while the work lines were marked.
        if (v == kDopo)
            break;
        p.chiudi();
    }
    if (!p.articoli.IsOpen())
        p.riapri();
    EXPECT_GT(uccisioni, 3);
    EXPECT_EQ(p.stato(), kDopo);
}

// The selection of 763 articles killed once its lines are written, before
// anything flushes the work table: the file, read as any xBase reader reads
// it, counts exactly the whole lines it holds, each its article's, in order.
TEST(VariazioneListini, ASelectionKilledLeavesItsWorkTableWhole)
{
    Listini_prova p;
    for (int i = 1; i <= 760; ++i)
        p.record.push_back(aggiungi(
            p.articoli,
            {{"CODICE", QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0'))}, {"PREZZO_1", 10}, {"COSTO_ULT", 5}}));
    p.chiudi();
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        p.riapri();
        const Esito_calcolo_listini e = p.calcola();
        if (e.articoli != 763)
            ::_exit(3);
        ::kill(::getpid(), SIGKILL);
    }
    int st = 0;
    ::waitpid(figlio, &st, 0);
    ASSERT_TRUE(WIFSIGNALED(st)) << "child status " << st;

    const std::string file = QDir(Sessione_corrente().Area_comune_2)
                                 .filePath(Nome_lavoro_variazione_listini() + QStringLiteral(".DBF"))
                                 .toStdString();
    std::ifstream in(file, std::ios::binary);
    unsigned char h[12] = {};
    ASSERT_TRUE(in.read(reinterpret_cast<char *>(h), sizeof h));
    const uint32_t conteggio = h[4] | h[5] << 8 | h[6] << 16 | uint32_t(h[7]) << 24;
    const uint32_t intestazione = h[8] | h[9] << 8, lunghezza = h[10] | h[11] << 8;
    const auto dimensione = std::filesystem::file_size(file);
    EXPECT_GT(conteggio, 0u);
    EXPECT_EQ((dimensione - intestazione) / lunghezza, conteggio);
    EXPECT_EQ(dimensione, intestazione + uint64_t(conteggio) * lunghezza + 1); // and the EOF byte

    p.riapri();
    ASSERT_EQ(p.lavoro.RecCount(), conteggio);
    p.articoli.SetOrder(0);
    for (uint32_t n = 1; n <= conteggio; ++n) {
        p.lavoro.Go(n);
        p.articoli.Go(p.record[n - 1]);
        ASSERT_EQ(p.lavoro.GetTrimString("CODICE"), p.articoli.GetTrimString("CODICE")) << "line " << n;
        ASSERT_EQ(p.lavoro.GetInteger("PUNTAART"), int(p.record[n - 1])) << "line " << n;
    }
}

TEST(VariazioneListini, ComparisonOfTwoLists)
{
    Listini_prova p;
    modifica(p.articoli, p.record[1], {{"ALIQUOTA", QStringLiteral("99")}});
    Operazione_lunga op(nullptr, QStringLiteral(" Selezione Articoli "));
    // A1 lists 1 and 8: 100 and 120; A2 (no rate) 10 and 30; A3 equal.
    const Esito_confronto_listini e = Confronta_listini(
        p.articoli, p.iva, p.mag, p.lavoro, {{p.record[0], 100, 120}, {p.record[1], 10, 30}, {p.record[2], 9, 9}}, op);
    EXPECT_EQ(e.righe, 1);
    EXPECT_EQ(e.senza_aliquota, QStringList{QStringLiteral("A2 (99)")});
    ASSERT_EQ(p.lavoro.RecCount(), 1u);
    p.lavoro.GoTop();
    // 100 + 22 % = 122.00; 120 + 22 % = 146.40; 122.00 - 146.40 = -24.40.
    EXPECT_EQ(p.lavoro.GetTrimString("CODIVA"), QStringLiteral("22"));
    EXPECT_DOUBLE_EQ(p.lavoro.GetDouble("PREZZO_N"), 100);
    EXPECT_DOUBLE_EQ(p.lavoro.GetDouble("PREZZO_P"), 120);
    EXPECT_DOUBLE_EQ(p.lavoro.GetDouble("PREZZO_NI"), 122);
    EXPECT_DOUBLE_EQ(p.lavoro.GetDouble("PREZZO_PI"), 146.4);
    EXPECT_DOUBLE_EQ(p.lavoro.GetDouble("PREZZO_DI"), -24.4);
}
