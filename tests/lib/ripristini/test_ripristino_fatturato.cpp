// The customers' turnover statistics removed and rebuilt over every working
// year: figures by hand (series 1 and 2, credit notes, months, points, the
// latest invoice and order dates), one year or all, reset and rebuild giving
// what the postings gave, the year checks, Esc leaving only the reset of
// one year, and a kill at any write leaving the old rows or the new ones.

#include "lib/ripristini/ripristino_fatturato.h"

#include "lib/archivi/sessione.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/progressivi_clienti.h"
#include "lib/ganci.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../avanzamento_prova.h"
#include "../tabelle_prova.h"
#include "attese.h"
#include "uccisioni.h"

#include <QDir>
#include <QFile>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// One invoice as the fixture stores it; the lists below fill it by position, so a field moved or
// inserted here shifts the figures in them.
struct Documento
{
    int mmcc, ssss;
    QDate data;
    int causale;
    // Amounts are stored positive even for a credit note, and the causal decides the sign. The
    // collected total mixes both rules: the credit note of April has incasso 5 and acconto 2 and
    // brings 5 - 2 = 3.
    double tnet, tpun, tgen, incasso, acconto;
};

// Causals by code: 1 invoice series 1, 2 credit note series 1, 3 series 2
// only, 4 both flags (series 1), 5 no turnover, 6 credit "Z" series 2.
// 101/1 in 2025:
//   MAR_1 100 + 50,25 = 150,25   APR_1 -30   GIU_1 10   TOT_1 130,25
//   MAG_2 200   LUG_2 -40   TOT_2 160
//   points 2,5 + 1 - 0,5 = 3; grand total 122 + 61,31 - 36,6 + 244 + 12,2
//   - 48,8 = 354,11; collected (50 + 10) + (5 - 2) + 244 = 307
//   latest invoice 02.07.2025 (causal 5 in June counts nothing, August
//   has net and points 0); latest order 11.09.2025.
// 101/2 in 2024: NOV_1 80, points 4, grand total 97,6, collected 20
//   (deposit only), invoice 15.11.2024, order 20.12.2024.
// 101/3: one order in 2025, no invoice: a row with DATA_U_ORD only.
const std::vector<Documento> kFatture2025 = {
    {101, 1, QDate(2025, 3, 10), 1, 100, 2.5, 122, 50, 10}, {101, 1, QDate(2025, 3, 20), 1, 50.25, 1, 61.31, 0, 0},
    {101, 1, QDate(2025, 4, 5), 2, 30, 0.5, 36.6, 5, 2},    {101, 1, QDate(2025, 5, 12), 3, 200, 0, 244, 244, 0},
    {101, 1, QDate(2025, 6, 15), 4, 10, 0, 12.2, 0, 0},     {101, 1, QDate(2025, 6, 28), 5, 999, 9, 999, 0, 0},
    {101, 1, QDate(2025, 7, 2), 6, 40, 0, 48.8, 0, 0},      {101, 1, QDate(2025, 8, 9), 1, 0, 0, 5, 0, 0}};
// No amount collected, only a deposit of 20, so TOTINC shows whether the deposit counts by itself.
const std::vector<Documento> kFatture2024 = {{101, 2, QDate(2024, 11, 15), 1, 80, 4, 97.6, 0, 20}};

// A work area with stale statistics beside documents whose right figures are known. The tables are
// declared after the area and the services, so they are destroyed before them.
struct Fatturato_prova
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    // The two _2024 handles are the invoices and orders of the year before the working one;
    // clstofat holds the rows of every year, told apart by ANNO.
    Tabella clstofat, causamag, fatture, ordcli, fatture_2024, ordcli_2024;

    Fatturato_prova()
    {
        apriTabella(clstofat, QStringLiteral("CLSTOFAT"));
        apriTabella(causamag, QStringLiteral("CAUSAMAG"));
        apriTabella(fatture, QStringLiteral("FATTURE"));
        apriTabella(ordcli, QStringLiteral("ORDCLI"));
        // The first folder of anni is the 2024 one. Its tables are opened by path, since
        // apriTabella takes only a table name.
        const QString prima = AreaDiLavoro::q(area.anni.at(0));
        fatture_2024.Apri_in(prima, QStringLiteral("FATTURE.DBF"), {}, false, false);
        ordcli_2024.Apri_in(prima, QStringLiteral("ORDCLI.DBF"), {}, false, false);
        const struct
        {
            const char *tipo, *f1, *f2;
        } causali[] = {{"F", "S", "N"}, {"N", "S", "N"}, {"F", "N", "S"},
                       {"F", "S", "S"}, {"F", "N", "N"}, {"Z", "N", "S"}};
        int codice = 0;
        // The code is the position in the array, counted from 1, and the causale of each Documento
        // refers to it. The third row becomes code 3 with only FATTURATO2 set, so the invoice of
        // 200 in May goes to MAG_2. Reordering the rows changes the meaning of the invoices.
        for (const auto &c : causali)
            aggiungi(causamag, {{"CODICE", ++codice},
                                {"TIPO", QString::fromLatin1(c.tipo)},
                                {"FATTURATO1", QString::fromLatin1(c.f1)},
                                {"FATTURATO2", QString::fromLatin1(c.f2)}});
        for (const Documento &d : kFatture2025)
            fattura(fatture, d);
        for (const Documento &d : kFatture2024)
            fattura(fatture_2024, d);
        // 101/1 has two orders, so the rebuild must keep the later date, 11.09.2025, and not the
        // first it meets. The first element names std::pair and the braces after it take that
        // type.
        for (auto [ssss, data] : {std::pair{1, QDate(2025, 2, 3)}, {1, QDate(2025, 9, 11)}, {3, QDate(2025, 4, 1)}})
            aggiungi(ordcli, {{"MMCC", 101}, {"SSSS", ssss}, {"DATA", data}});
        aggiungi(ordcli_2024, {{"MMCC", 101}, {"SSSS", 2}, {"DATA", QDate(2024, 12, 20)}});
        // Stale rows: 101/1 2025 and 101/2 2024 wrong, 999/9 2025 and
        // 101/1 2023 without documents.
        aggiungi(clstofat, {{"MMCC", 101},
                            {"SSSS", 1},
                            {"ANNO", 2025},
                            {"MAR_1", 999},
                            {"TOT_1", 999},
                            {"DATA_U_ORD", QDate(2020, 1, 1)}});
        // The year 2024 is wrong in both month and total, so a rebuild of 2025 alone can be seen
        // to leave it as it is.
        aggiungi(clstofat, {{"MMCC", 101}, {"SSSS", 2}, {"ANNO", 2024}, {"TOT_1", 5}, {"NOV_1", 5}});
        aggiungi(clstofat, {{"MMCC", 999}, {"SSSS", 9}, {"ANNO", 2025}, {"TOT_2", 7}});
        // 2023 has no documents at all: only a job over every year may remove this row.
        aggiungi(clstofat, {{"MMCC", 101}, {"SSSS", 1}, {"ANNO", 2023}, {"TOTGEN", 1}});
    }
    static void fattura(Tabella &t, const Documento &d)
    {
        // The values go in as they are, without sign or filter; what counts and with which sign is
        // left to the code under test.
        aggiungi(t, {{"MMCC", d.mmcc},
                     {"SSSS", d.ssss},
                     {"DATA", d.data},
                     {"CODCAUSA", d.causale},
                     {"TNET", d.tnet},
                     {"TPUN", d.tpun},
                     {"TGEN", d.tgen},
                     {"INCASSO", d.incasso},
                     {"ACCONTO", d.acconto}});
    }
    // The live rows, sorted, each as "MMCC/SSSS ANNO field=value ... dates".
    QStringList righe()
    {
        // The rebuild and the reset are not given this handle and the kill test changes the table
        // too, so it is refreshed before the records are counted.
        clstofat.Refresh();
        QStringList v;
        // Records are visited by number, so deleted ones turn up as well and have to be skipped
        // here.
        for (uint32_t r = 1; r <= clstofat.RecCount(); ++r) {
            clstofat.Go(r);
            if (clstofat.IsDeleted())
                continue;
            QString s = QStringLiteral("%1/%2 %3")
                            .arg(clstofat.GetInteger("MMCC"))
                            .arg(clstofat.GetInteger("SSSS"))
                            .arg(clstofat.GetInteger("ANNO"));
            // The series is the outer loop, so every month of series 1 comes before those of
            // series 2: GIU_1 precedes MAG_2 in the expected text.
            for (const char *serie : {"_1", "_2"})
                for (const char *m :
                     {"GEN", "FEB", "MAR", "APR", "MAG", "GIU", "LUG", "AGO", "SET", "OTT", "NOV", "DIC"}) {
                    const QString f = QLatin1String(m) + QLatin1String(serie);
                    const double x = clstofat.GetDouble(f.toStdString());
                    // Zero fields are not written, so a field missing from an expected row also
                    // states that it is 0. The number has at most six significant digits, enough
                    // for 354.11 but not for figures in the tens of thousands with cents.
                    if (x != 0)
                        s += QStringLiteral(" %1=%2").arg(f).arg(x);
                }
            for (const char *f : {"TOT_1", "TOT_2", "TOTPUNTI", "TOTGEN", "TOTINC"})
                if (const double x = clstofat.GetDouble(f); x != 0)
                    s += QStringLiteral(" %1=%2").arg(QLatin1String(f)).arg(x);
            // The dates are written even when empty, each after a blank. A row with no invoice
            // date thus has two blanks before the order date, and a row with neither ends in two
            // blanks; the expected strings need them.
            for (const char *f : {"DATA_U_FAT", "DATA_U_ORD"})
                s += QLatin1Char(' ') + clstofat.GetDate(f).toString(QStringLiteral("dd.MM.yyyy"));
            v << s;
        }
        // The sort makes the comparison independent of where a row was appended or which record it
        // reuses.
        v.sort();
        return v;
    }
};

const QString kCliente1 = QStringLiteral("101/1 2025 MAR_1=150.25 APR_1=-30 GIU_1=10 MAG_2=200 LUG_2=-40 TOT_1=130.25 "
                                         "TOT_2=160 TOTPUNTI=3 TOTGEN=354.11 TOTINC=307 02.07.2025 11.09.2025");
const QString kCliente2 = QStringLiteral("101/2 2024 NOV_1=80 TOT_1=80 TOTPUNTI=4 TOTGEN=97.6 TOTINC=20 15.11.2024 "
                                         "20.12.2024");
const QString kCliente3 = QStringLiteral("101/3 2025  01.04.2025");
// Kept in the order righe() sorts to; the last test replaces element 0 to change 101/1.
const QStringList kRipristinati{kCliente1, kCliente2, kCliente3};
// The tests pick these rows by index: 0 is 101/1 of 2023, 1 is 101/1 of 2025, 2 is 101/2 of 2024
// and 3 is 999/9 of 2025.
const QStringList kPrima{QStringLiteral("101/1 2023 TOTGEN=1  "),
                         QStringLiteral("101/1 2025 MAR_1=999 TOT_1=999  "
                                        "01.01.2020"),
                         QStringLiteral("101/2 2024 NOV_1=5 TOT_1=5  "), QStringLiteral("999/9 2025 TOT_2=7  ")};

} // namespace

TEST(RipristinoFatturato, EveryYearRebuiltFromInvoicesAndOrders)
{
    Fatturato_prova p;
    // Checks the starting rows first, so that a later match with the rebuilt ones can only come
    // from the job.
    ASSERT_EQ(p.righe(), kPrima);
    // Year 0 stands for every year, here and in the reset.
    const Esito_ripristino e = Ripristina_fatturato_clienti(0, nullptr);
    EXPECT_FALSE(e.errore || e.bloccato || e.abbandonato) << p.servizi.prompts.texts().join('|').toStdString();
    EXPECT_TRUE(e.scritto);
    EXPECT_TRUE(p.servizi.prompts.texts().isEmpty()) << p.servizi.prompts.texts().join('|').toStdString();
    // The rows without documents are gone, 101/3 appended.
    EXPECT_EQ(p.righe(), kRipristinati);
    // A second run changes nothing.
    EXPECT_EQ(Ripristina_fatturato_clienti(0, nullptr).modificati, 0);
    EXPECT_EQ(p.righe(), kRipristinati);
}

// The rows the rebuild removes are packed away when nobody else has the
// table open: 2 of the 4 go, 101/3 is appended, 3 records left.
TEST(RipristinoFatturato, RebuildPacksTheRemovedRows)
{
    Fatturato_prova p;
    // The fixture's own handle would count as somebody else having the table open.
    p.clstofat.Close();
    const Esito_ripristino e = Ripristina_fatturato_clienti(0, nullptr);
    EXPECT_TRUE(e.scritto);
    EXPECT_TRUE(p.servizi.prompts.texts().isEmpty()) << p.servizi.prompts.texts().join('|').toStdString();
    apriTabella(p.clstofat, QStringLiteral("CLSTOFAT"));
    // RecCount includes deleted records, so 3 shows that the two removed ones are physically gone,
    // which righe() alone could not tell.
    EXPECT_EQ(p.clstofat.RecCount(), 3u);
    EXPECT_EQ(p.righe(), kRipristinati);
}

TEST(RipristinoFatturato, OneYearRebuiltLeavesTheOthers)
{
    Fatturato_prova p;
    Ripristina_fatturato_clienti(2025, nullptr);
    // In 2025 the stale 101/1 is corrected, 999/9 goes and 101/3 is added, while the wrong rows of
    // 2023 and 2024 stay untouched.
    EXPECT_EQ(p.righe(), (QStringList{kPrima.at(0), kCliente1, kPrima.at(2), kCliente3}));
}

TEST(RipristinoFatturato, ResetOfOneYearOrAll)
{
    Fatturato_prova p;
    Esito_ripristino e = Azzera_fatturato_clienti(2025, nullptr);
    // The result counts the rows removed: 101/1 and 999/9 are the two of 2025.
    EXPECT_EQ(e.righe, 2);
    EXPECT_EQ(p.righe(), (QStringList{kPrima.at(0), kPrima.at(2)}));
    e = Azzera_fatturato_clienti(2022, nullptr);
    EXPECT_EQ(e.righe, 0);
    EXPECT_EQ(p.righe().size(), 2);
    // Packed away when nobody else has the table open.
    p.clstofat.Close();
    // Only the two rows still live are counted, not the two deleted by the first reset, yet the
    // packing leaves no record of either kind.
    e = Azzera_fatturato_clienti(0, nullptr);
    EXPECT_EQ(e.righe, 2);
    apriTabella(p.clstofat, QStringLiteral("CLSTOFAT"));
    EXPECT_EQ(p.clstofat.RecCount(), 0u);
}

// The invoice posting adds net, points, grand total and the deposit with
// the causal's sign; the collection posting adds the amount collected as a
// positive figure. Reset then rebuild gives the same rows.
TEST(RipristinoFatturato, ResetAndRebuildGiveWhatThePostingsGave)
{
    Fatturato_prova p;
    // The postings add to what a row holds, so the stale figures must go first or they would end
    // up in the sums.
    Azzera_fatturato_clienti(0, nullptr);
    std::vector<Documento> documenti = kFatture2024;
    // The invoice of August has net and points 0 and the rebuild skips it; posting it here would
    // pass a grand total of 5 and a later invoice date. The one with causal 5 stays in, to show
    // that series 0 adds nothing.
    for (const Documento &d : kFatture2025)
        if (d.tnet != 0 || d.tpun != 0)
            documenti.push_back(d);
    // One letter for each causal code, in the order of the fixture's causals: code 6 reads index
    // 5, "Z". Both lists must change together.
    const char *const tipi = "FNFFFZ";
    for (const Documento &d : documenti) {
        // Causal 4 has both flags and falls to series 1, as in the rebuild; 5 has none and gives
        // 0.
        const int serie = d.causale == 3 || d.causale == 6 ? 2 : d.causale == 5 ? 0 : 1;
        const QString data = d.data.toString(QStringLiteral("dd.MM.yyyy"));
        // The type carries the sign: the "N" of April takes away 30, 0,5 points, 36,6 and the
        // deposit of 2.
        ASSERT_TRUE(Aggiorna_fatturato_cliente(p.clstofat, {.mmcc = d.mmcc,
                                                            .ssss = d.ssss,
                                                            .data_documento = data,
                                                            .tipo_documento = QString(QChar(tipi[d.causale - 1])),
                                                            .serie = serie,
                                                            .importo = d.tnet,
                                                            .punti = d.tpun,
                                                            .totale = d.tgen,
                                                            .incassato = d.acconto}));
        // The type is "F" even for a credit note, so the 5 collected in April is added. Net,
        // points and total are left out, so that they are not counted twice.
        ASSERT_TRUE(Aggiorna_fatturato_cliente(p.clstofat, {.mmcc = d.mmcc,
                                                            .ssss = d.ssss,
                                                            .data_documento = data,
                                                            .tipo_documento = QStringLiteral("F"),
                                                            .serie = serie,
                                                            .incassato = d.incasso}));
    }
    for (auto [ssss, data] : {std::pair{1, "11.09.2025"}, {2, "20.12.2024"}, {3, "01.04.2025"}})
        ASSERT_TRUE(Aggiorna_data_ultimo_ordine(p.clstofat, 101, ssss, QString::fromLatin1(data), 0));
    // Kept before the reset, so the rebuilt rows are compared with what the postings really wrote
    // as well as with the figures by hand.
    const QStringList postati = p.righe();
    EXPECT_EQ(postati, kRipristinati);
    Azzera_fatturato_clienti(0, nullptr);
    Ripristina_fatturato_clienti(0, nullptr);
    EXPECT_EQ(p.righe(), postati);
}

TEST(RipristinoFatturato, ADuplicateYearStopsAndAMissingYearIsLeftOut)
{
    Fatturato_prova p;
    Tabella areedit;
    apriTabella(areedit, QStringLiteral("AREEDIT"));
    areedit.SetOrder(0);
    areedit.GoTop();
    const QString area = areedit.GetTrimString("AREA");
    const int anno = areedit.GetInteger("ANNO");
    // A second record with the year and area of the first makes the year ambiguous. Its number is
    // kept to delete it afterwards.
    const uint32_t doppio = aggiungi(areedit, {{"ANNO", anno}, {"AREA", area}});
    Esito_ripristino e = Ripristina_fatturato_clienti(0, nullptr);
    EXPECT_TRUE(e.errore);
    ASSERT_EQ(p.servizi.prompts.texts().size(), 1);
    EXPECT_EQ(p.servizi.prompts.texts().at(0),
              QStringLiteral("ATTENZIONE !\n\nAREE DI LAVORO DELLA DITTA\n\nAnno : ") + QString::number(anno) +
                  QStringLiteral("\n\nL'Anno di lavoro è definito più volte ed il programma non sa quale area "
                                 "considerare.\n\nVerificare e correggere l'anomalia.\n\nImpossibile proseguire."));
    // The check comes before any change: even the rows of the years that are not duplicated stay
    // stale.
    EXPECT_EQ(p.righe(), kPrima);

    // Without the 2024 invoices: that year is named and left out, its
    // order date still rebuilt.
    areedit.Go(doppio);
    // With the duplicate gone the years are unique again, and the next run can reach the check on
    // the missing file.
    areedit.Delete();
    areedit.Commit();
    areedit.Close();
    p.fatture_2024.Close();
    ASSERT_TRUE(QFile::remove(AreaDiLavoro::q(p.area.anni.at(0) / "FATTURE.DBF")));
    // The prompts pile up over the runs; without this the count below would include the one about
    // the duplicate.
    p.servizi.prompts.calls.clear();
    e = Ripristina_fatturato_clienti(0, nullptr);
    ASSERT_EQ(p.servizi.prompts.texts().size(), 1);
    // The text between the two parts is the area's path, which depends on where the test runs, so
    // only the start and the end are compared.
    EXPECT_TRUE(p.servizi.prompts.texts().at(0).startsWith(
        QStringLiteral("ATTENZIONE !\n\nIl file Fatture riferito all'anno 2024 è inesistente in\narea \" ")));
    EXPECT_TRUE(p.servizi.prompts.texts().at(0).endsWith(
        QStringLiteral(" \"\n\nI dati dell'anno 2024 non verranno ripristinati.")));
    // The stale 5 in NOV_1 and TOT_1 of 2024 is not kept: the row is rebuilt with the order date
    // alone.
    EXPECT_EQ(p.righe(), (QStringList{kCliente1, QStringLiteral("101/2 2024  20.12.2024"), kCliente3}));
}

TEST(RipristinoFatturato, NothingToRebuildChangesNothing)
{
    Fatturato_prova p;
    Ripristina_fatturato_clienti(2019, nullptr);
    EXPECT_EQ(p.servizi.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE ! Dati da ripristinare inesistenti.")});
    // A year without data stops the job before it removes anything, so the rows stay as they were.
    EXPECT_EQ(p.righe(), kPrima);
}

// The rebuild and the reset of every year ask nothing on Esc and run to
// their end; Esc in the reset of one year keeps the rows taken before it:
// at the second record, 101/1 of 2025 goes and 999/9 of 2025 stays.
TEST(RipristinoFatturato, EscLeavesOnlyTheResetOfOneYear)
{
    {
        // The block ends this fixture before the next one is built.
        Fatturato_prova p;
        Avanzamento_prova a;
        a.abbandona_al_passo = 2;
        const Esito_ripristino e = Azzera_fatturato_clienti(2025, &a);
        EXPECT_TRUE(e.abbandonato);
        EXPECT_EQ(e.righe, 1);
        // Index 1 is the row missing: 101/1 of 2025 was the first record and had already gone when
        // the second step stopped the job.
        EXPECT_EQ(p.righe(), (QStringList{kPrima.at(0), kPrima.at(2), kPrima.at(3)}));
    }
    Fatturato_prova p;
    Avanzamento_prova esc;
    esc.abbandona_al_passo = 1;
    const Esito_ripristino e = Ripristina_fatturato_clienti(0, &esc);
    EXPECT_FALSE(e.abbandonato);
    EXPECT_TRUE(esc.senza_esc);
    EXPECT_EQ(p.righe(), kRipristinati);
    // The rows are now the rebuilt ones, and the reset of every year must still remove them all in
    // spite of the Esc at its first step.
    Avanzamento_prova tutti;
    tutti.abbandona_al_passo = 1;
    EXPECT_FALSE(Azzera_fatturato_clienti(0, &tutti).abbandonato);
    EXPECT_TRUE(p.righe().isEmpty());
}

TEST(RipristinoFatturato, KilledAtEveryWriteLeavesOldOrNewRows)
{
    Fatturato_prova p;
    const int uccisioni = Uccidi_a_ogni_scrittura(
        [] {
            const Esito_ripristino e = Ripristina_fatturato_clienti(0, nullptr);
            return e.scritto;
        },
        [&](long k) {
            // A mixture matches neither list: with 999/9 gone and 101/3 not yet appended, for
            // instance, the check fails and names the write.
            const QStringList v = p.righe();
            ASSERT_TRUE(v == kPrima || v == kRipristinati) << "after a kill at write " << k;
        });
    // Guards against a run in which hardly any write was interrupted and the check above proved
    // nothing.
    EXPECT_GT(uccisioni, 1);
    EXPECT_EQ(p.righe(), kRipristinati);
}

// A second workstation posting turnover or saving an invoice while the
// rebuild holds its tables is refused (its lock window given up) and counts
// nowhere; posted after the rebuild, it counts once.
TEST(RipristinoFatturato, APostingDuringTheRebuildIsRefusedNeverHalfCounted)
{
    Fatturato_prova p;
    const QDir d(Sessione_corrente().Area_comune_2);
    // The two processes meet through these files: this one waits for pronto before it tries to
    // post, and creates via to let the rebuild go on.
    const QString pronto = d.filePath(QStringLiteral("pronto")), via = d.filePath(QStringLiteral("via"));
    // A file left from before would end the wait too early, with the tables not yet held.
    QFile::remove(pronto);
    QFile::remove(via);
    const pid_t figlio = ::fork();
    // The child leaves with _exit, so it runs neither the fixture's destructors nor the rest of
    // the tests; its exit code tells whether the rebuild wrote.
    if (figlio == 0) {
        Avanzamento_fermo a(pronto, via);
        ::_exit(Ripristina_fatturato_clienti(0, &a).scritto ? 0 : 3);
    }
    // Waits at most 3000 times 10 ms, about 30 seconds, so a child that never gets there fails the
    // test instead of hanging it.
    for (int i = 0; i < 3000 && !QFileInfo::exists(pronto); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(QFileInfo::exists(pronto));
    const auto finestra = Ganci_lib().finestra_blocco;
    // Without a window that gives up at once, the posting would wait for locks that the child
    // frees only after via exists, which this same thread creates later.
    Ganci_lib().finestra_blocco = [] { return std::make_unique<Rinuncia_subito>(); };
    const Parametri_fatturato_cliente fattura{.mmcc = 101,
                                              .ssss = 1,
                                              .data_documento = QStringLiteral("15.12.2025"),
                                              .tipo_documento = QStringLiteral("F"),
                                              .serie = 1,
                                              .importo = 10,
                                              .totale = 12.2};
    EXPECT_FALSE(Aggiorna_fatturato_cliente(p.clstofat, fattura));
    {
        // The block lets the lock object go before the child is told to continue.
        Blocchi_documento b;
        b.Record(p.fatture, 1);
        EXPECT_FALSE(b.Prendi());
    }
    // The hook is shared by the whole process, so the earlier one is put back for the tests that
    // follow.
    Ganci_lib().finestra_blocco = finestra;
    QFile f(via);
    f.open(QIODevice::WriteOnly);
    f.close();
    int st = 0;
    ::waitpid(figlio, &st, 0);
    // The exit code has a meaning only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 0);
    // The refused posting left no trace: no DIC_1, and the latest invoice is still 02.07.2025.
    EXPECT_EQ(p.righe(), kRipristinati);

    // After it: DIC_1 10, TOT_1 140,25, grand total 366,31, latest 15.12.2025.
    ASSERT_TRUE(Aggiorna_fatturato_cliente(p.clstofat, fattura));
    QStringList dopo = kRipristinati;
    dopo[0] = QStringLiteral("101/1 2025 MAR_1=150.25 APR_1=-30 GIU_1=10 DIC_1=10 MAG_2=200 LUG_2=-40 TOT_1=140.25 "
                             "TOT_2=160 TOTPUNTI=3 TOTGEN=366.31 TOTINC=307 15.12.2025 11.09.2025");
    EXPECT_EQ(p.righe(), dopo);
}
