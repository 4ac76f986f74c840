// The balances rebuild: the register made again from every year's headers
// or from one year's (the other years' rows kept), the stops that leave it
// as it was, and a rebuild killed at every write.

#include "lib/incassi/ripristino_saldi.h"

#include "incassi_fixture.h"
#include "lib/documenti/registrazione.h"
#include "tests/lib/documenti/numeri_vivi.h"
#include "tests/platform/table/crash_files.h"

#include <QFileInfo>

#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// "number/causal/year: TGEN TACC TINC agent sigla" of every live row.
std::multiset<std::string> righe(Tabella &fe)
{
    // A multiset, so the physical order of the rows doesn't matter but a row written twice still
    // makes a comparison fail.
    std::multiset<std::string> s;
    // Refreshed before RecCount is read, because the rows may have been written through another
    // handle or by another process.
    fe.Refresh();
    for (uint32_t r = 1; r <= fe.RecCount(); ++r) {
        fe.Go(r);
        if (fe.IsDeleted())
            continue;
        // The key carries the whole date, not just the year, and an amount of 1000.00 prints as
        // "1000". An empty text or date leaves only its separating space, so the trailing spaces
        // in the constants below count.
        s.insert(QStringLiteral("%1/%2/%3 %4 %5 %6 %7 %8 %9 %10")
                     .arg(fe.GetLong("NUMERO"))
                     .arg(fe.GetInteger("CODCAUSA"))
                     .arg(fe.GetDate("DATA").toString(QStringLiteral("yyyyMMdd")))
                     .arg(fe.GetDouble("TGEN"))
                     .arg(fe.GetDouble("TACC"))
                     .arg(fe.GetDouble("TINC"))
                     .arg(fe.GetInteger("CODAGE"))
                     .arg(fe.GetTrimString("SIGLA"))
                     .arg(fe.GetTrimString("TIPO"))
                     .arg(fe.GetDate("DATAINC").toString(QStringLiteral("yyyyMMdd")))
                     .toStdString());
    }
    return s;
}

// Three invoices, two of 2025 and one of 2024, against a register of three old rows that differ
// from them. A rebuild of all years and a rebuild of one year therefore leave visibly different
// registers.
struct Saldi_prova : Incassi_prova
{
    Saldi_prova()
    {
        // The last three amounts end up as TGEN 1000, TINC 400 and TACC 100, while the row text
        // puts TACC before TINC: "1000 100 400".
        fattura(1, QDate(2025, 2, 1), 1, "F", 1000, 400, 100);
        fattura(2, QDate(2025, 2, 3), 1, "N", 200, -200);
        fattura(9, QDate(2024, 7, 1), 3, "F", 80, 80, 0, true);
        // Gives invoice 9 a collection date and an agent, so Riga9 also shows that these two
        // header fields reach the register.
        modifica(fatture24, 1, {{"DATAINCEC", QDate(2024, 8, 1)}, {"CODAGE", 2}});
        // Old rows: a wrong one of 2025, one of 2024, one of 2023 that no
        // year holds any more.
        aggiungi(fatest, {{"NUMERO", 1}, {"DATA", QDate(2025, 2, 1)}, {"CODCAUSA", 1}, {"TGEN", 5}});
        aggiungi(fatest, {{"NUMERO", 9}, {"DATA", QDate(2024, 7, 1)}, {"CODCAUSA", 3}, {"TGEN", 7}});
        aggiungi(fatest, {{"NUMERO", 4}, {"DATA", QDate(2023, 1, 9)}, {"CODCAUSA", 1}, {"TGEN", 3}});
        fatest.Close();
    }
    // Reopens the register if it is closed. The constructor leaves it closed, and each test closes
    // it again before a rebuild if it has read it.
    Tabella &registro()
    {
        if (!fatest.IsOpen())
            apriTabella(fatest, QStringLiteral("FATEST"));
        return fatest;
    }
};

const std::string Riga1 = "1/1/20250201 1000 100 400 0 AB F ";
const std::string Riga2 = "2/1/20250203 200 0 -200 0 AB N ";
const std::string Riga9 = "9/3/20240701 80 0 80 2 AB F 20240801";
// Old row of 2024 as the fixture wrote it, with TGEN 7 where the invoice has 80: finding it means
// that the year was left alone.
const std::string Vecchia9 = "9/3/20240701 7 0 0 0   ";
const std::string Vecchia4 = "4/1/20230109 3 0 0 0   ";

} // namespace

TEST(RipristinoSaldi, AllYearsOrOneYear)
{
    {
        Saldi_prova p;
        // The result counts the rows rebuilt from the headers. The 2023 row has no invoice behind
        // it, so it is neither counted nor kept.
        EXPECT_EQ(Ripristina_saldi(0, nullptr), 3);
        EXPECT_EQ(righe(p.registro()), (std::multiset<std::string>{Riga1, Riga2, Riga9}));
    }
    {
        Saldi_prova p;
        // Only the two rows of 2025 count, although four are in the register afterwards: the 2024
        // and 2023 rows stay with their old values.
        EXPECT_EQ(Ripristina_saldi(2025, nullptr), 2);
        EXPECT_EQ(righe(p.registro()), (std::multiset<std::string>{Riga1, Riga2, Vecchia9, Vecchia4}));
    }
    {
        // A year AREEDIT does not list.
        Saldi_prova p;
        EXPECT_EQ(Ripristina_saldi(2023, nullptr), -1); // no such year in AREEDIT
        EXPECT_TRUE(p.servizi.prompts.texts().contains(
            QStringLiteral("ATTENZIONE ! Dati in Tabella Ditta Aree non inizializzati. Impossibile Proseguire.")));
        EXPECT_EQ(righe(p.registro()).size(), 3u);
    }
}

TEST(RipristinoSaldi, YearListedTwiceStopsWithTheRegisterUnchanged)
{
    Saldi_prova p;
    Tabella areedit;
    apriTabella(areedit, QStringLiteral("AREEDIT"));
    areedit.GoTop();
    const QString area = areedit.GetTrimString("AREA");
    const int anno = areedit.GetInteger("ANNO");
    // The second entry repeats the same area as well as the same year, so even a duplicate that
    // agrees with the first is refused.
    aggiungi(areedit, {{"ANNO", anno}, {"AREA", area}});
    const auto prima = righe(p.registro());
    p.fatest.Close();
    EXPECT_EQ(Ripristina_saldi(anno, nullptr), -1);
    EXPECT_TRUE(p.servizi.prompts.texts().join(u'|').contains(
        QStringLiteral("L'Anno di lavoro è definito più volte ed il programma non sa quale area considerare.")));
    EXPECT_EQ(righe(p.registro()), prima);
}

// FATTURE.DBF is sought in the year's folder and then in its parents: an
// area pointing below the 2024 folder still takes that year's headers; a
// year with no file anywhere is told and left out.
TEST(RipristinoSaldi, InvoicesFoundInAParentFolderOrMissing)
{
    {
        Saldi_prova p;
        const QDir anno24(QString::fromStdString(p.area.anni.at(0).string()));
        ASSERT_TRUE(anno24.mkdir(QStringLiteral("SUB")));
        Tabella areedit;
        apriTabella(areedit, QStringLiteral("AREEDIT"));
        for (uint32_t r = 1; r <= areedit.RecCount(); ++r) {
            areedit.Go(r);
            // The new SUB folder is empty, so the headers of 2024 can be reached only by going up
            // one level from the area.
            if (areedit.GetInteger("ANNO") == 2024)
                modifica(areedit, r, {{"AREA", areedit.GetTrimString("AREA") + QStringLiteral("/SUB")}});
        }
        areedit.Close();
        EXPECT_EQ(Ripristina_saldi(0, nullptr), 3) << p.servizi.prompts.texts().join(u'|').toStdString();
        EXPECT_FALSE(p.servizi.prompts.texts().join(u'|').contains(QStringLiteral("inesistente")));
        EXPECT_EQ(righe(p.registro()), (std::multiset<std::string>{Riga1, Riga2, Riga9}));
    }
    {
        Saldi_prova p;
        p.fatture24.Close();
        const QDir anno24(QString::fromStdString(p.area.anni.at(0).string()));
        ASSERT_TRUE(QFile::rename(anno24.filePath(QStringLiteral("FATTURE.DBF")),
                                  anno24.filePath(QStringLiteral("FATTURE.OLD"))));
        // The missing year doesn't stop the others: the two 2025 invoices are rebuilt and counted.
        EXPECT_EQ(Ripristina_saldi(0, nullptr), 2);
        EXPECT_TRUE(p.servizi.prompts.texts().contains(
            QStringLiteral("ATTENZIONE !\n\nIl file Fatture riferito all'anno 2024 è inesistente in\narea \" ") +
            QDir::toNativeSeparators(QFileInfo(anno24.path()).canonicalFilePath()) +
            QStringLiteral(" \"\n\nI dati dell'anno 2024 non verranno ripristinati.")))
            << p.servizi.prompts.texts().join(u'|').toStdString();
        // All years: the missing year keeps no row.
        EXPECT_EQ(righe(p.registro()), (std::multiset<std::string>{Riga1, Riga2}));
    }
}

TEST(RipristinoSaldi, KilledAtEveryWriteTheOldRegisterComesBackWhole)
{
    Saldi_prova p;
    bool completa = false;
    int uccisioni = 0;
    // Each round kills a child one write later than the round before, until a rebuild ends or its
    // new register is found whole. The upper bound keeps a rebuild that never gets there from
    // looping forever; completa then stays false and the test fails.
    for (long k = 1; k < 2000 && !completa; ++k) {
        const auto prima = righe(p.registro());
        const auto numeri = vive({&p.registro()});
        // Closed before the fork, so that parent and child don't share an open handle on the
        // register.
        p.fatest.Close();
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            ui::ScriptedServices servizi;
            crashsim::killAtWrite(k);
            const int n = Ripristina_saldi(0, nullptr);
            // An assertion in the child wouldn't reach the parent's results, so the reason goes to
            // stderr and the failure travels as exit code 5.
            if (n != 3)
                fprintf(stderr, "%d %s\n", n, qPrintable(servizi.prompts.texts().join(u'|')));
            ::_exit(n == 3 ? 0 : 5);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        // A normal exit means the rebuild finished before reaching write k, so there are no later
        // writes left to try.
        if (WIFEXITED(st)) {
            ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
            completa = true;
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(st));
        ++uccisioni;
        // Without a journal the bracket had not begun (the work table) or
        // had ended (the tables closing): old or new register, whole.
        const bool in_corso = !QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty();
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        if (!in_corso) {
            const auto dopo = righe(p.registro());
            const std::multiset<std::string> nuove{Riga1, Riga2, Riga9};
            ASSERT_TRUE(dopo == prima || dopo == nuove) << "after a kill at write " << k;
            // Going on would start the next round from a register already rebuilt, where old and
            // new can no longer be told apart.
            if (dopo == nuove) {
                completa = true;
                break;
            }
            continue;
        }
        // With a journal present only the old register is accepted; a complete new one would fail
        // here.
        ASSERT_EQ(righe(p.registro()), prima) << "after a kill at write " << k;
        ASSERT_EQ(vive({&p.registro()}), numeri) << "after a kill at write " << k;
    }
    ASSERT_TRUE(completa);
    // Without this, a kill that never fired would pass: the first child would exit with 0 and end
    // the loop with no kill at all.
    EXPECT_GT(uccisioni, 5);
    EXPECT_EQ(righe(p.registro()), (std::multiset<std::string>{Riga1, Riga2, Riga9}));
}
