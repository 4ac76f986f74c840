// The discount and commission change of the price lists: each row's value
// by hand-worked figures, the checks of the rows, the rows applied in order
// on an article (a LISTINI row made once for two lists), Esc keeping the
// articles done before it, a killed process changing nothing.

#include "lib/ripristini/variazione_sconti.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/avanzamento.h"
#include "platform/ui/scripted_services.h"
#include "tests/platform/table/crash_files.h"

#include "../area_fixture.h"
#include "../avanzamento_prova.h"
#include "../tabelle_prova.h"

#include <QDir>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

TEST(VariazioneSconti, ValueOfARow)
{
    const struct
    {
        Riga_sconto_listino riga;
        double origine, atteso;
    } casi[] = {
        // A source list only: its percentage copied, rounded as chosen.
        {{.bersaglio = 1, .origine = 3, .decimali = 0}, 7.5, 8},
        // 10 + 20 % = 12; 10 - 20 % = 8; 10 - 15 points = 0 (bounded); 90 +
        // 20 points = 99.99 (bounded).
        {{.bersaglio = 1, .origine = 3, .variazione = 20}, 10, 12},
        {{.bersaglio = 1, .origine = 3, .variazione = -20}, 10, 8},
        {{.bersaglio = 1, .origine = 3, .valore = -15}, 10, 0},
        {{.bersaglio = 1, .origine = 3, .valore = 20}, 90, 99.99},
        // A new percentage, rounded half up.
        {{.bersaglio = 1, .nuovo = 12.345}, 50, 12.35},
        // Up with no decimals: 10.01 -> 11, 10.00 -> 10; down: 10.98 -> 10, 10.99 -> 11.
        {{.bersaglio = 1, .nuovo = 10.01, .decimali = 0, .arrotonda = Arrotondamento::Per_eccesso}, 0, 11},
        {{.bersaglio = 1, .nuovo = 10, .decimali = 0, .arrotonda = Arrotondamento::Per_eccesso}, 0, 10},
        {{.bersaglio = 1, .nuovo = 10.98, .decimali = 0, .arrotonda = Arrotondamento::Per_difetto}, 0, 10},
        {{.bersaglio = 1, .nuovo = 10.99, .decimali = 0, .arrotonda = Arrotondamento::Per_difetto}, 0, 11},
    };
    for (const auto &c : casi)
        EXPECT_DOUBLE_EQ(Percentuale_variata(c.riga, c.origine), c.atteso)
            << c.origine << " " << c.riga.nuovo << " " << c.riga.valore << " " << c.riga.variazione;
}

TEST(VariazioneSconti, ChecksOfTheRows)
{
    std::vector<Riga_sconto_listino> r(kRighe_sconti);
    const QStringList testi{QStringLiteral("12"), {}, {}, {}, {}, {}, {}};
    EXPECT_EQ(Controlla_righe_sconti(r, testi).messaggio,
              QStringLiteral("ATTENZIONE ! Selezionare almeno uno Listino da variare."));
    const QString testa = QStringLiteral("ATTENZIONE ! Per il Listino N° 12\n\n");
    const struct
    {
        Riga_sconto_listino riga;
        const char *messaggio;
        int campo;
    } casi[] = {
        {{.bersaglio = 12}, "Selezionare almeno un valore.", 1},
        {{.bersaglio = 12, .nuovo = 5, .origine = 3},
         "Impossibile selezionare contemporaneamente la nuova % da impostare e\nil listino prelevato, il valore "
         "variazione o la % di variazione.",
         1},
        {{.bersaglio = 12, .valore = 2}, "Selezionare da quale Listino prelevare il valore da impostare.", 2},
        {{.bersaglio = 12, .origine = 3, .valore = 2, .variazione = 5},
         "Impossibile selezionare il valore variazione e\nla % di variazione contemporaneamente.",
         3},
        // A new percentage of 150 would not fit the field: refused.
        {{.bersaglio = 12, .nuovo = 150}, "La nuova % da impostare deve essere compresa tra 0 e 99,99.", 1},
    };
    for (const auto &c : casi) {
        r[0] = c.riga;
        const Controllo_sconti k = Controlla_righe_sconti(r, testi);
        EXPECT_EQ(k.messaggio, testa + QString::fromUtf8(c.messaggio));
        EXPECT_EQ(k.campo, c.campo) << c.messaggio;
        EXPECT_EQ(k.riga, 0);
    }
    r[0] = {.bersaglio = 12, .nuovo = 99.99};
    EXPECT_TRUE(Controlla_righe_sconti(r, testi).messaggio.isEmpty());
}

namespace {

struct Sconti_prova
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    Tabella articoli, listini;
    std::vector<uint32_t> record;
    Sconti_prova()
    {
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        apriTabella(listini, QStringLiteral("LISTINI"));
        record.push_back(aggiungi(articoli, {{"CODICE", QStringLiteral("A1")}, {"SCONTOL_3", 10}, {"PROV_1", 7}}));
        record.push_back(aggiungi(articoli, {{"CODICE", QStringLiteral("A2")}, {"SCONTOL_3", 50}}));
        aggiungi(listini, {{"CODICE", QStringLiteral("A2")}, {"SCONTOL_8", 1}, {"SCONTOL_9", 2}});
    }
    // SCONTOL_1, 2, 8 and 9 and PROV_1 of each article (-1: no LISTINI row).
    QStringList stato()
    {
        QStringList s;
        articoli.Refresh();
        listini.Refresh();
        for (articoli.GoTop(); !articoli.Eof(); articoli.Skip(1)) {
            const QString c = articoli.GetTrimString("CODICE");
            QString l = QStringLiteral("-1 -1");
            for (listini.GoTop(); !listini.Eof(); listini.Skip(1))
                if (listini.GetTrimString("CODICE") == c)
                    l = QString::number(listini.GetDouble("SCONTOL_8")) + QLatin1Char(' ') +
                        QString::number(listini.GetDouble("SCONTOL_9"));
            s << c + QLatin1Char(' ') + QString::number(articoli.GetDouble("SCONTOL_1")) + QLatin1Char(' ') +
                     QString::number(articoli.GetDouble("SCONTOL_2")) + QLatin1Char(' ') + l + QLatin1Char(' ') +
                     QString::number(articoli.GetDouble("PROV_1"));
        }
        return s;
    }
    std::vector<Riga_sconto_listino> righe() const
    {
        std::vector<Riga_sconto_listino> r(kRighe_sconti);
        r[0] = {.bersaglio = 8, .origine = 3, .variazione = 20}; // 10 -> 12; 50 -> 60
        r[1] = {.bersaglio = 9, .nuovo = 5};
        r[2] = {.bersaglio = 1, .origine = 8}; // reads row 1's result
        r[3] = {.bersaglio = 2, .nuovo = 3};
        r[4] = {.bersaglio = 2, .nuovo = 4}; // the later row stands
        return r;
    }
};

} // namespace

TEST(VariazioneSconti, RowsAppliedInOrder)
{
    Sconti_prova p;
    Operazione_lunga op(nullptr, QStringLiteral(" Variazione "));
    const Esito_sconti e =
        Varia_sconti_listini(p.articoli, p.listini, p.record, p.righe(), Percentuale_listino::Sconto, op);
    EXPECT_FALSE(e.errore || e.abbandonato);
    EXPECT_EQ(e.variati, 2);
    // A1 gets one new LISTINI row holding lists 8 and 9; commissions stay.
    EXPECT_EQ(p.stato(), (QStringList{"A1 12 4 12 5 7", "A2 60 4 60 5 0"}));
    EXPECT_EQ(Record_vivi(p.listini), 2);
    EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());

    // The commissions: PROV_1 from list 8's commission (none: 0), plus 2 points.
    std::vector<Riga_sconto_listino> r(kRighe_sconti);
    r[0] = {.bersaglio = 1, .origine = 8, .valore = 2};
    Varia_sconti_listini(p.articoli, p.listini, p.record, r, Percentuale_listino::Provvigione, op);
    EXPECT_EQ(p.stato(), (QStringList{"A1 12 4 12 5 2", "A2 60 4 60 5 2"}));
}

// Esc keeps the articles done before it: at the first one nothing; while
// computing A2 or while writing it, A1 only (with its new LISTINI row).
TEST(VariazioneSconti, EscKeepsTheArticlesDoneBeforeIt)
{
    const struct
    {
        int passo;
        QStringList stato;
        int listini, variati;
    } casi[] = {{1, {"A1 0 0 -1 -1 7", "A2 0 0 1 2 0"}, 1, 0},
                {2, {"A1 12 4 12 5 7", "A2 0 0 1 2 0"}, 2, 1},
                {4, {"A1 12 4 12 5 7", "A2 0 0 1 2 0"}, 2, 1}};
    for (const auto &c : casi) {
        Sconti_prova p;
        Avanzamento_prova a;
        a.abbandona_al_passo = c.passo;
        Operazione_lunga op(&a, QStringLiteral(" Variazione "));
        const Esito_sconti e =
            Varia_sconti_listini(p.articoli, p.listini, p.record, p.righe(), Percentuale_listino::Sconto, op);
        EXPECT_TRUE(e.abbandonato) << c.passo;
        EXPECT_FALSE(e.errore) << c.passo;
        EXPECT_EQ(e.variati, c.variati) << c.passo;
        EXPECT_EQ(p.stato(), c.stato) << c.passo;
        EXPECT_EQ(Record_vivi(p.listini), c.listini) << c.passo;
    }
}

// A workstation killed at any write: after the recovery of the next start
// the articles and their LISTINI rows are all old or all new.
TEST(VariazioneSconti, KilledAtEveryWriteLeavesOldOrNewPercentages)
{
    Sconti_prova p;
    const QStringList prima = p.stato();
    const QStringList dopo{"A1 12 4 12 5 7", "A2 60 4 60 5 0"};
    // Each process opens the tables itself: the locks a dead writer held go with it.
    p.articoli.Close();
    p.listini.Close();
    int uccisioni = 0;
    QStringList v;
    for (long k = 1; k < 2000; ++k) {
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            Tabella a, l;
            apriTabella(a, QStringLiteral("ARTICOLI"));
            apriTabella(l, QStringLiteral("LISTINI"));
            Operazione_lunga op(nullptr, QStringLiteral(" Variazione "));
            crashsim::killAtWrite(k);
            const Esito_sconti e = Varia_sconti_listini(a, l, p.record, p.righe(), Percentuale_listino::Sconto, op);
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
        apriTabella(p.articoli, QStringLiteral("ARTICOLI"));
        apriTabella(p.listini, QStringLiteral("LISTINI"));
        v = p.stato();
        ASSERT_TRUE(v == prima || v == dopo)
            << "after a kill at write " << k << ": " << v.join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(Record_vivi(p.listini), v == prima ? 1 : 2) << "after a kill at write " << k;
        p.articoli.Close();
        p.listini.Close();
        if (v == dopo)
            break;
    }
    EXPECT_GT(uccisioni, 3);
    apriTabella(p.articoli, QStringLiteral("ARTICOLI"));
    apriTabella(p.listini, QStringLiteral("LISTINI"));
    EXPECT_EQ(p.stato(), dopo);
}
