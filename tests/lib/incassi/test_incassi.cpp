// Collections: the options and the protected operation password, the
// balances offered by the selection over the current and the earlier year,
// the posting and reversal worked out by hand on FATTURE, FATEST and
// CLSTOFAT, the documents compared again under the locks (another
// workstation posting meanwhile), and a posting killed at every write.

#include "lib/incassi/incassi.h"

#include "incassi_fixture.h"
#include "lib/documenti/registrazione.h"
#include "lib/liste/ricerche_documenti.h"
#include "platform/table/table_error.h"
#include "tests/lib/avanzamento_prova.h"
#include "tests/lib/documenti/numeri_vivi.h"
#include "tests/platform/table/crash_files.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// This date recurs as the text 10.03.2025 in the expected messages and in the FATEST lookups, so
// changing it means changing those strings too. It also has to stay in 2025 and after 1 January,
// the initial date most selections here use.
const QDate Marzo(2025, 3, 10);

} // namespace

TEST(OpzioniIncassi, MissingFileMeansEveryKeyAbsentAndThePasswordIsStoredProtected)
{
    Incassi_prova p;
    // The file is deleted here so that the read starts from no file at all, whatever the fixture
    // has set up. A missing key then reads as 0, false or an empty string.
    QFile::remove(File_opzioni_incassi());
    const Opzioni_incassi vuote = Leggi_opzioni_incassi();
    EXPECT_EQ(vuote.genqel, 0);
    EXPECT_FALSE(vuote.fatest);
    EXPECT_TRUE(vuote.incpas.isEmpty());

    p.opzioni("GENQEL=0\r\nFATEST=1\r\nINCPAS=Segreta\r\n");
    // The file is opened again only after this read, so the checks below see what the read leaves
    // on disk.
    const Opzioni_incassi o = Leggi_opzioni_incassi();
    EXPECT_TRUE(o.fatest);
    // The clear value is gone from the file and the stored one is compared
    // in its protected form.
    QFile f(File_opzioni_incassi());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray testo = f.readAll();
    EXPECT_FALSE(testo.contains("Segreta")) << testo.constData();
    // Protecting INCPAS must not lose the other keys of the same file.
    EXPECT_TRUE(testo.contains("FATEST=1"));
    EXPECT_TRUE(Password_incassi_corrisponde(o.incpas, QStringLiteral("Segreta")));
    // The candidate differs from the stored password in the case of its first letter and by a
    // trailing blank. An empty candidate must not match a stored password either.
    EXPECT_FALSE(Password_incassi_corrisponde(o.incpas, QStringLiteral("segreta ")));
    EXPECT_FALSE(Password_incassi_corrisponde(o.incpas, QString()));
    // Read again: the protected value is kept as it is.
    EXPECT_EQ(Leggi_opzioni_incassi().incpas, o.incpas);
}

// The work tables are DBF files in the work area under their own names, the
// plain form's and the hand-over's, with their index files beside them.
TEST(SelezioneIncassi, WorkTablesAreNamedAsDbfFiles)
{
    Incassi_prova p;
    const QDir area(Sessione_corrente().Area_comune_2);
    // Both forms are opened in the same work area, so their names must stay distinct.
    for (const bool passaggio : {false, true}) {
        SCOPED_TRACE(passaggio ? "hand-over" : "plain");
        Tabella lavoro;
        ASSERT_TRUE(Apri_lavoro_incassi(lavoro, passaggio));
        const QString nome = passaggio ? QStringLiteral("_FATICO") : QStringLiteral("_FATINC");
        EXPECT_TRUE(QFile::exists(area.filePath(nome + QStringLiteral(".DBF"))));
        // The bare name without the extension must not appear, otherwise the table would have been
        // created under the name as passed.
        EXPECT_FALSE(QFile::exists(area.filePath(nome)));
        EXPECT_TRUE(QFile::exists(area.filePath(nome + QStringLiteral("C.NTX"))));
        // The year slot: 0..7 in one digit, the hand-over's 1..10 in two.
        EXPECT_EQ(lavoro.FieldWidth(lavoro.FieldNum("ANNO")), passaggio ? 2 : 1);
    }
}

// Six documents cover the ways a balance can arise, and each kind of selection must offer only
// those with something left to collect or to take back. The work rows are matched by document
// number, so their order does not matter.
TEST(SelezioneIncassi, BalancesOfferedForEachKindOfDocument)
{
    Incassi_prova p;
    // The arguments are number, date, causal, kind, total, amount collected and amount on account.
    // A final true puts the document in the 2024 archive instead of the 2025 one.
    p.fattura(1, Marzo, 1, "F", 1000, 400, 100); // 1000 - 400 - 100
    p.fattura(2, Marzo, 1, "N", 200, 0);         // credit note never refunded
    p.fattura(3, Marzo, 1, "F", 300, -50);       // a negative amount counts as none
    p.fattura(4, Marzo, 1, "F", 250, 250);       // collected in full
    p.fattura(5, Marzo, 1, "Z", 100, -100);      // credit note refunded
    p.fattura(6, QDate(2024, 6, 1), 1, "F", 80, 0, 0, true);
    struct Caso
    {
        Tipo_incassi tipo;
        QDate dal;
        // TGEN and SALDO are signed in the work table: credit note 2, entered with a total of 200,
        // is expected as -200 in both.
        std::map<int, std::pair<double, double>> attesi; // number -> TGEN, SALDO
    };
    // To collect, the balance is total less collected less on account. Document 4 gives 250 - 250
    // = 0 and document 5 gives -100 - (-100) = 0, so both are left out. To take back, SALDO is the
    // collected amount as stored, so document 3 shows -50 here although it counted as none above,
    // and document 2, with nothing collected, is missing.
    const Caso casi[] = {
        {Tipo_incassi::Da_incassare, QDate(2025, 1, 1), {{1, {1000, 500}}, {2, {-200, -200}}, {3, {300, 300}}}},
        {Tipo_incassi::Da_stornare,
         QDate(2025, 1, 1),
         {{1, {1000, 400}}, {3, {300, -50}}, {4, {250, 250}}, {5, {-100, -100}}}},
        // No initial date: the earlier year is read too.
        {Tipo_incassi::Da_incassare, QDate(), {{1, {1000, 500}}, {2, {-200, -200}}, {3, {300, 300}}, {6, {80, 80}}}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(int(c.tipo));
        Archivi_incassi archivi;
        Tabella lavoro;
        ASSERT_TRUE(archivi.Apri());
        ASSERT_TRUE(Apri_lavoro_incassi(lavoro));
        Totali_incassi totali;
        // The result is the number of rows offered. The null last argument runs the selection
        // without a progress bar.
        ASSERT_EQ(Seleziona_incassi(archivi, lavoro, {.dal = c.dal, .tipo = c.tipo}, totali, nullptr),
                  int(c.attesi.size()));
        double somma = 0;
        for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1)) {
            const int n = int(lavoro.GetLong("NUMERO"));
            // This must stop the test on an unexpected number, because the at() calls below would
            // throw for it.
            ASSERT_TRUE(c.attesi.count(n)) << n;
            EXPECT_DOUBLE_EQ(lavoro.GetDouble("TGEN"), c.attesi.at(n).first) << n;
            EXPECT_DOUBLE_EQ(lavoro.GetDouble("SALDO"), c.attesi.at(n).second) << n;
            // ANNO holds the year slot, not the year: 0 for the working year and 1 for the earlier
            // one, where document 6 lives.
            EXPECT_EQ(lavoro.GetInteger("ANNO"), n == 6 ? 1 : 0);
            EXPECT_EQ(lavoro.GetTrimString("RAG_SOC"), QStringLiteral("ROSSI SPA"));
            somma += c.attesi.at(n).second;
        }
        // The total is the signed sum of the balances. In the first case it is 500 - 200 + 300 =
        // 600, and the earlier year's document brings it to 680 in the third.
        EXPECT_DOUBLE_EQ(totali.saldo, somma);
    }
}

// The criteria check returns the message to show, and an empty string means the criteria are
// accepted. The second half shows that a document whose customer is not on file costs only its own
// row, not the whole selection.
TEST(SelezioneIncassi, CriteriaRefusedAndMissingCustomerLeftOut)
{
    Incassi_prova p;
    QString campo;
    EXPECT_EQ(Controllo_criteri_incassi({.dal = QDate(2025, 5, 1), .al = QDate(2025, 4, 1)}, campo),
              QStringLiteral("ATTENZIONE ! Selezione date errata."));
    // An initial date without a final one compares with blanks: refused.
    EXPECT_EQ(Controllo_criteri_incassi({.dal = QDate(2025, 5, 1)}, campo),
              QStringLiteral("ATTENZIONE ! Selezione date errata."));
    EXPECT_EQ(Controllo_criteri_incassi({.numero_da = 9, .numero_a = 3}, campo),
              QStringLiteral("ATTENZIONE ! Selezione numeri errata."));
    EXPECT_TRUE(Controllo_criteri_incassi({.numero_da = 3, .numero_a = 9}, campo).isEmpty());

    // The row is written field by field because it needs customer 1/99, which is not in the
    // archive, and the fixture's fattura takes no customer.
    aggiungi(p.fatture, {{"NUMERO", 8},
                         {"DATA", Marzo},
                         {"CODCAUSA", 1},
                         {"TIPO_CAUSA", QStringLiteral("F")},
                         {"MMCC", 1},
                         {"SSSS", 99},
                         {"TGEN", 10}});
    // Document 9 has a known customer and comes after the faulty one, so a count of 1 proves that
    // the scan went on past document 8.
    p.fattura(9, Marzo, 1, "F", 20, 0);
    Archivi_incassi archivi;
    Tabella lavoro;
    ASSERT_TRUE(archivi.Apri());
    ASSERT_TRUE(Apri_lavoro_incassi(lavoro));
    Totali_incassi totali;
    EXPECT_EQ(Seleziona_incassi(archivi, lavoro, {.dal = QDate(2025, 1, 1)}, totali, nullptr), 1);
    EXPECT_TRUE(p.servizi.prompts.texts().join(u'|').contains(
        QStringLiteral("Documento n° 8 del 10.03.2025\nCliente 1/99 inesistente in archivio.\nDocumento non "
                       "considerato")));
}

// Esc in the scan asks with the stop icon; "yes" leaves the whole
// selection.
TEST(SelezioneIncassi, EscAsksWithTheStopIconAndLeavesTheSelection)
{
    Incassi_prova p;
    p.fattura(1, Marzo, 1, "F", 1000, 0);
    Archivi_incassi archivi;
    Tabella lavoro;
    ASSERT_TRUE(archivi.Apri());
    ASSERT_TRUE(Apri_lavoro_incassi(lavoro));
    Totali_incassi totali;
    Avanzamento_prova barra;
    // The scripted bar presses Esc at its first step, so a single document is enough to reach the
    // question.
    barra.abbandona_al_passo = 1;
    // An abandoned selection returns -1, which keeps it apart from 0, a selection that ran to its
    // end and found nothing.
    EXPECT_EQ(Seleziona_incassi(archivi, lavoro, {.dal = QDate(2025, 1, 1)}, totali, &barra), -1);
    EXPECT_EQ(barra.domande_stop, QStringList{QStringLiteral("Si vuole abbandonare ?")});
    EXPECT_TRUE(barra.operazioni.contains(QStringLiteral(" Incassi |si|Si vuole abbandonare ?")))
        << barra.operazioni.join(u'\n').toStdString();
}

// An earlier year listed twice in AREEDIT is left out after the warning
// that names it.
TEST(SelezioneIncassi, AnEarlierYearListedTwiceIsLeftOutAfterAWarning)
{
    Incassi_prova p;
    p.fattura(1, Marzo, 1, "F", 1000, 0);
    p.fattura(6, QDate(2024, 6, 1), 1, "F", 80, 0, 0, true);
    Tabella areedit;
    apriTabella(areedit, QStringLiteral("AREEDIT"));
    // This adds a second AREEDIT row for 2024, pointing to another area, so the year no longer
    // leads to a single archive.
    aggiungi(areedit, {{"ANNO", 2024}, {"AREA", QStringLiteral("ALTRA")}});
    areedit.Close();
    Archivi_incassi archivi;
    Tabella lavoro;
    ASSERT_TRUE(archivi.Apri());
    ASSERT_TRUE(Apri_lavoro_incassi(lavoro));
    Totali_incassi totali;
    // With no initial date the earlier year would normally be read and documents 1 and 6 both
    // offered. The ambiguous year drops 6, so one row remains.
    EXPECT_EQ(Seleziona_incassi(archivi, lavoro, {}, totali, nullptr), 1);
    lavoro.GoTop();
    EXPECT_EQ(lavoro.GetLong("NUMERO"), 1);
    const QStringList avvisi = p.servizi.prompts.texts();
    // Exactly one warning is expected for the year, however many rows name it.
    ASSERT_EQ(avvisi.size(), 1) << avvisi.join(u'|').toStdString();
    EXPECT_TRUE(avvisi.at(0).contains(QStringLiteral(
        "Anno : 2024\n\nL'Anno di lavoro è definito più volte ed il programma non sa quale area considerare.")))
        << avvisi.at(0).toStdString();
}

// The hand-over reads every year, the working one included, only when its
// DITTA period meets the selection's: a document of December 2024 carried
// in the 2025 archive is not offered for a December 2024 selection.
TEST(SelezioneIncassi, TheHandOverPassesOverEveryYearOutsideItsOwnPeriod)
{
    Incassi_prova p;
    Tabella ditta, ditta24;
    apriTabella(ditta, QStringLiteral("DITTA"));
    apriTabellaAnno(ditta24, QStringLiteral("DITTA"), p.area.anni.at(0));
    // Each year's DITTA row gives the period that is compared with the selection's dates. The two
    // periods touch but do not overlap, so a selection within December 2024 meets only one of
    // them.
    aggiungi(ditta, {{"DI_DATAILA", QDate(2025, 1, 1)}, {"DI_DATAFLA", QDate(2025, 12, 31)}});
    aggiungi(ditta24, {{"DI_DATAILA", QDate(2024, 1, 1)}, {"DI_DATAFLA", QDate(2024, 12, 31)}});
    ditta24.Close();
    // Document 1 is dated in 2024 but stored in the 2025 archive. It is the one that shows whether
    // the period of the year or the date of the document decides.
    p.fattura(1, QDate(2024, 12, 15), 1, "F", 100, 0);
    p.fattura(6, QDate(2024, 12, 1), 1, "F", 80, 0, 0, true);
    const struct
    {
        QDate al;
        std::vector<long> numeri;
    } casi[] = {{QDate(2024, 12, 31), {6}}, {QDate(2025, 3, 31), {1, 6}}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.al.toString(Qt::ISODate).toStdString());
        // The hand-over flag is given both to the archives and to the work table below, and the
        // two must agree.
        Archivi_incassi archivi(true);
        Tabella lavoro;
        ASSERT_TRUE(archivi.Apri());
        ASSERT_TRUE(Apri_lavoro_incassi(lavoro, true));
        Totali_incassi totali;
        EXPECT_EQ(Seleziona_incassi(archivi, lavoro, {.dal = QDate(2024, 12, 1), .al = c.al}, totali, nullptr),
                  int(c.numeri.size()));
        std::vector<long> numeri;
        for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1))
            numeri.push_back(lavoro.GetLong("NUMERO"));
        // Sorting keeps the test independent of the order in which the years are read.
        std::sort(numeri.begin(), numeri.end());
        EXPECT_EQ(numeri, c.numeri);
        EXPECT_TRUE(archivi.Anni_non_controllati().isEmpty());
    }
}

// The registration named for an operation is the one of the row the
// number finds, not of a later row.
TEST(SelezioneIncassi, TheOperationsRegistrationIsTheOneOfItsFirstRow)
{
    Incassi_prova p;
    // Writes one FATMIN row. The document date is 10 March plus the document number, so each row
    // of an operation has its own date and the expected range can be told from it.
    const auto riga = [&](int numope, int numero, int numreg, const QDate &datareg) {
        aggiungi(p.fatmin, {{"NUMOPE", numope},
                            {"NUMERO", numero},
                            {"DATA", Marzo.addDays(numero)},
                            {"CODCAUSA", 1},
                            {"MMCC", 1},
                            {"SSSS", 7},
                            {"INCASSO", 100},
                            {"NUMREG", numreg},
                            {"DATAREG", datareg}});
    };
    // Operation 3 has registration 0 on its first row and 17 on its second, while operation 4 has
    // 12 and then 0. Taking the last row would fail on both, and taking the first one that is not
    // zero would fail on operation 3.
    riga(3, 1, 0, QDate());
    riga(3, 2, 17, QDate(2025, 4, 1));
    riga(4, 3, 12, QDate(2025, 5, 2));
    riga(4, 4, 0, QDate());
    const Operazione_incasso tre = Leggi_operazione_incasso(p.fatmin, 3);
    EXPECT_EQ(tre.righe, 2);
    EXPECT_EQ(tre.numreg, 0);
    // The dates span all the rows of the operation, 11 to 12 March, even though the registration
    // comes from the first one alone.
    EXPECT_EQ(tre.dal, Marzo.addDays(1));
    EXPECT_EQ(tre.al, Marzo.addDays(2));
    const Operazione_incasso quattro = Leggi_operazione_incasso(p.fatmin, 4);
    EXPECT_EQ(quattro.numreg, 12);
    EXPECT_EQ(quattro.datareg, QDate(2025, 5, 2));
}

// The posting and reversal case table: FATTURE.INCASSO, the customer's
// TOTINC (1000 before) and the balance register row.
TEST(RegistraIncassi, CollectionsAndReversalsWorkedOutByHand)
{
    // One posting on one document, with the state before it, the amount entered, and the INCASSO
    // and TOTINC expected afterwards.
    struct Caso
    {
        const char *nome;
        const char *tipo_causa;
        int causale;
        double tgen, incasso;
        Tipo_incassi tipo;
        double importo; // NaN: the whole balance offered
        double incasso_atteso, totinc_atteso;
    };
    // NaN marks "use the balance offered", since every ordinary number is a possible amount. It
    // never compares equal to itself, so it has to be tested with isnan.
    const double Saldo = std::nan("");
    // Collecting adds the amount to INCASSO and TOTINC, and reversing subtracts it. Taking back
    // the credit note subtracts -100, so INCASSO goes from -100 to 0 and TOTINC from 1000 to 1100.
    // A negative INCASSO counts as 0 when collecting, so 50 on -50 gives 50. The causal without a
    // series changes INCASSO but leaves TOTINC at 1000.
    const Caso casi[] = {
        {"collect 100 on 400", "F", 1, 1000, 400, Tipo_incassi::Da_incassare, 100, 500, 1100},
        {"take back 400", "F", 1, 1000, 400, Tipo_incassi::Da_stornare, 400, 0, 600},
        {"credit note Z taken whole", "Z", 1, 100, 0, Tipo_incassi::Da_incassare, Saldo, -100, 900},
        {"credit note Z taken back", "Z", 1, 100, -100, Tipo_incassi::Da_stornare, Saldo, 0, 1100},
        {"negative amount set aside", "F", 1, 300, -50, Tipo_incassi::Da_incassare, 50, 50, 1100},
        // A reversal takes back what is stored: 0, never +50.
        {"negative amount taken back", "F", 1, 300, -50, Tipo_incassi::Da_stornare, Saldo, 0, 1050},
        {"causal without series", "F", 2, 1000, 0, Tipo_incassi::Da_incassare, 200, 200, 1000},
        {"series 2", "F", 3, 1000, 0, Tipo_incassi::Da_incassare, 200, 200, 1200},
    };
    for (const Caso &c : casi) {
        // Each case runs with and without the balance register, as the figures on FATTURE and
        // CLSTOFAT must not depend on it.
        for (bool fatest : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (fatest ? " with FATEST" : ""));
            Incassi_prova p;
            const uint32_t r = p.fattura(1, Marzo, c.causale, c.tipo_causa, c.tgen, c.incasso);
            // The helper selects, asks the callback for the amount of each row from its number and
            // balance, and posts. It returns the rows offered and whether the posting went
            // through.
            const Incasso_eseguito e = esegui_incasso(
                c.tipo, fatest, [&](int, double saldo) { return std::isnan(c.importo) ? saldo : c.importo; });
            ASSERT_EQ(e.righe, 1);
            ASSERT_TRUE(e.registrato) << p.servizi.prompts.texts().join(u'|').toStdString();
            EXPECT_DOUBLE_EQ(p.campo(p.fatture, r, "INCASSO"), c.incasso_atteso);
            EXPECT_DOUBLE_EQ(p.totinc(2025), c.totinc_atteso);
            // The document belongs to 2025, so the customer's total for 2024 must stay at its
            // starting 1000.
            EXPECT_DOUBLE_EQ(p.totinc(2024), 1000);
            EXPECT_EQ(Record_vivi(p.fatest), fatest ? 1 : 0);
            if (fatest) {
                // The lookup takes the date as text and returns the record number in FATEST, or 0
                // when there is no such row.
                const int riga = Trova_estratto_conto(1, c.causale, QStringLiteral("10.03.2025"), &p.fatest, true);
                ASSERT_GT(riga, 0);
                EXPECT_DOUBLE_EQ(p.campo(p.fatest, uint32_t(riga), "TINC"), c.incasso_atteso);
                // This and the reads below do no positioning of their own and rely on the calls
                // above having left the table on that row. The total is expected as entered, 100
                // for the credit note, while TINC carries the sign.
                EXPECT_DOUBLE_EQ(p.fatest.GetDouble("TGEN"), c.tgen);
                EXPECT_EQ(p.fatest.GetTrimString("TIPO"), QString::fromLatin1(c.tipo_causa));
                EXPECT_EQ(p.fatest.GetTrimString("SIGLA"), QStringLiteral("AB"));
            }
            // A posting made this way must leave no operation row in FATMIN.
            EXPECT_EQ(Record_vivi(p.fatmin), 0);
        }
    }
}

// A FATEST row already exists for the document, so the posting must update it in place rather than
// add a second one. Its total of 450 differs from the document's 500 on purpose, to show which
// fields are rewritten.
TEST(RegistraIncassi, FinalDateAndAnExistingBalanceRowRewritten)
{
    Incassi_prova p;
    const uint32_t r = p.fattura(4, Marzo, 1, "F", 500, 0);
    // A row older than the document (total 450, no kind, customer or series).
    const uint32_t riga = aggiungi(p.fatest, {{"NUMERO", 4}, {"DATA", Marzo}, {"CODCAUSA", 1}, {"TGEN", 450}});
    Archivi_incassi archivi;
    Tabella lavoro;
    ASSERT_TRUE(archivi.Apri());
    ASSERT_TRUE(Apri_lavoro_incassi(lavoro));
    Totali_incassi totali;
    ASSERT_EQ(Seleziona_incassi(archivi, lavoro, {.dal = QDate(2025, 1, 1), .fatest = true}, totali, nullptr), 1);
    lavoro.GoTop();
    // The selection, run with the register option on, stores in PUNTAEST the record number of the
    // FATEST row it found.
    EXPECT_EQ(lavoro.GetLong("PUNTAEST"), int32_t(riga));
    // The amount and the collection date are written straight into the work row, which is where
    // the posting reads them from.
    lavoro.ReplaceDouble("IMPORTO", 500);
    lavoro.ReplaceDate("DATAINCEC", QDate(2025, 4, 2));
    lavoro.Commit();
    // The update is told on the bar once the question is answered.
    Avanzamento_prova barra;
    // With two panels the scripted bar records each text with its panel number, hence the "0: "
    // and "1: " in the expected strings.
    barra.pannelli_barra = 2;
    // Stays at -1 if the question is never asked. Otherwise it holds how many texts had been shown
    // at that moment, so the two texts from that index on are the first shown after the answer.
    qsizetype chiesto = -1;
    ASSERT_TRUE(Registra_incassi(
        archivi, lavoro, Tipo_incassi::Da_incassare, true,
        [&](int, double) {
            chiesto = barra.testi.size();
            return true;
        },
        &barra));
    ASSERT_GE(chiesto, 0);
    EXPECT_EQ(barra.testi.mid(chiesto, 2),
              (QStringList{QStringLiteral("0: Aggiornamento dati in corso ..."), QStringLiteral("1: Attendere.")}));
    // The posting wrote through the tables of archivi, so the fixture's own handle is refreshed
    // before the record is read.
    p.fatture.Refresh();
    p.fatture.Go(r);
    EXPECT_EQ(p.fatture.GetDate("DATAINCEC"), QDate(2025, 4, 2));
    EXPECT_EQ(Record_vivi(p.fatest), 1);
    p.fatest.Refresh();
    p.fatest.Go(riga);
    EXPECT_DOUBLE_EQ(p.fatest.GetDouble("TINC"), 500);
    EXPECT_EQ(p.fatest.GetDate("DATAINC"), QDate(2025, 4, 2));
    // A collection rewrites only what it collected on a row it found.
    EXPECT_DOUBLE_EQ(p.fatest.GetDouble("TGEN"), 450);
    EXPECT_TRUE(p.fatest.GetTrimString("TIPO").isEmpty());
    EXPECT_EQ(p.fatest.GetInteger("MMCC"), 0);
    EXPECT_TRUE(p.fatest.GetTrimString("SIGLA").isEmpty());
}

// Two ways to end without a posting: no row has an amount, which is refused with a message, or the
// user answers no to the question. Neither may touch FATTURE, FATEST or the customer's total.
TEST(RegistraIncassi, NothingWrittenWithoutAmountsOrWhenTheQuestionIsRefused)
{
    Incassi_prova p;
    const uint32_t r = p.fattura(1, Marzo, 1, "F", 1000, 0);
    EXPECT_FALSE(esegui_incasso(Tipo_incassi::Da_incassare, true, [](int, double) { return 0.0; }).registrato);
    EXPECT_TRUE(p.servizi.prompts.texts().contains(
        QStringLiteral("ATTENZIONE !\n\nNessuna operazione effettuata.\n\nImpossibile confermare.")));
    int contati = 0;
    double totale = 0;
    EXPECT_FALSE(esegui_incasso(
                     Tipo_incassi::Da_incassare, true, [](int, double) { return 250.5; }, {.dal = QDate(2025, 1, 1)},
                     [&](int n, double t) {
                         contati = n;
                         totale = t;
                         return false;
                     })
                     .registrato);
    EXPECT_EQ(contati, 1);
    EXPECT_DOUBLE_EQ(totale, 250.5);
    EXPECT_DOUBLE_EQ(p.campo(p.fatture, r, "INCASSO"), 0);
    EXPECT_EQ(Record_vivi(p.fatest), 0);
    EXPECT_DOUBLE_EQ(p.totinc(2025), 1000);
}

// The document changed between the selection and the posting: the row's
// reason, nothing written.
// Esc in the check pass asks with the stop icon; "yes" stops the posting
// before anything is written.
TEST(RegistraIncassi, EscInTheCheckPassAsksWithTheStopIcon)
{
    Incassi_prova p;
    const uint32_t r = p.fattura(1, Marzo, 1, "F", 1000, 0);
    Archivi_incassi archivi;
    Tabella lavoro;
    ASSERT_TRUE(archivi.Apri());
    ASSERT_TRUE(Apri_lavoro_incassi(lavoro));
    Totali_incassi totali;
    ASSERT_EQ(Seleziona_incassi(archivi, lavoro, {.dal = QDate(2025, 1, 1)}, totali, nullptr), 1);
    lavoro.GoTop();
    lavoro.ReplaceDouble("IMPORTO", 300);
    lavoro.Commit();
    // The selection above ran without a bar, so the Esc at step 1 can only fall in the posting's
    // own check pass.
    Avanzamento_prova barra;
    barra.abbandona_al_passo = 1;
    bool chiesto = false;
    EXPECT_FALSE(Registra_incassi(
        archivi, lavoro, Tipo_incassi::Da_incassare, false,
        [&](int, double) {
            chiesto = true;
            return true;
        },
        &barra));
    // The check pass comes before the confirmation, so leaving it must mean that the question was
    // never put.
    EXPECT_FALSE(chiesto);
    EXPECT_EQ(barra.domande_stop, QStringList{QStringLiteral("Si vuole abbandonare ?")});
    p.fatture.Refresh();
    p.fatture.Go(r);
    EXPECT_DOUBLE_EQ(p.fatture.GetDouble("INCASSO"), 0);
}

// Each case changes one field of the FATTURE record after the selection. The posting compares the
// record with the work row and must refuse with the reason for that field.
TEST(RegistraIncassi, DocumentChangedSinceTheSelectionIsRefused)
{
    struct Caso
    {
        const char *campo;
        double valore;
        const char *motivo;
    };
    const Caso casi[] = {
        {"INCASSO", 100, "Il totale incassato non è più allineato ai dati generali."},
        {"TGEN", 900, "Il totale documento non è più allineato ai dati generali."},
        {"ACCONTO", 5, "Il totale acconto non è più allineato ai dati generali."},
        {"SSSS", 8, "Il codice cliente non è più allineato ai dati generali."},
        {"NUMERO", 2, "Il n° documento non è più allineato ai dati generali."},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.campo);
        Incassi_prova p;
        const uint32_t r = p.fattura(1, Marzo, 1, "F", 1000, 0);
        Archivi_incassi archivi;
        Tabella lavoro;
        ASSERT_TRUE(archivi.Apri());
        ASSERT_TRUE(Apri_lavoro_incassi(lavoro));
        Totali_incassi totali;
        ASSERT_EQ(Seleziona_incassi(archivi, lavoro, {.dal = QDate(2025, 1, 1)}, totali, nullptr), 1);
        lavoro.GoTop();
        lavoro.ReplaceDouble("IMPORTO", 300);
        lavoro.Commit();
        // The change has to fall between the selection and the posting: the work row still holds
        // the old figures, for example a total of 1000 against 900 on file.
        modifica(p.fatture, r, {{c.campo, c.valore}});
        // The question callback is empty, so the refusal has to come from the comparison and not
        // from an answer.
        EXPECT_FALSE(Registra_incassi(archivi, lavoro, Tipo_incassi::Da_incassare, true, {}, nullptr));
        // The reasons contain accented letters and come from narrow strings, so they are converted
        // as UTF-8 to match the message shown.
        EXPECT_TRUE(p.servizi.prompts.texts().join(u'|').contains(
            QStringLiteral("Documento n° 1 del 10.03.2025\n\n") + QString::fromUtf8(c.motivo) +
            QStringLiteral("\n\nProbabilmente altri utenti hanno effettuato variazioni.\n\nImpossibile confermare.")))
            << p.servizi.prompts.texts().join(u'|').toStdString();
        EXPECT_EQ(Record_vivi(p.fatest), 0);
        EXPECT_DOUBLE_EQ(p.totinc(2025), 1000);
    }
}

// B posts on a document A has selected while A asks its question; A, once
// its locks are held, finds the document changed and writes nothing.
TEST(RegistraIncassi, AnotherWorkstationPostingMeanwhileStopsThePostingUnderTheLocks)
{
    Incassi_prova p;
    const uint32_t r = p.fattura(1, Marzo, 1, "F", 1000, 400);
    // Two pipes fix the order of events: A writes on pronto when its question is up, and the
    // parent writes on via when B has finished. Without them the two postings could run in either
    // order.
    int pronto[2], via[2];
    ASSERT_EQ(::pipe(pronto), 0);
    ASSERT_EQ(::pipe(via), 0);
    const pid_t a = ::fork();
    if (a == 0) {
        p.area.Postazione(1);
        // Each child installs its own scripted services, so the messages it checks are its own.
        ui::ScriptedServices servizi;
        const Incasso_eseguito e = esegui_incasso(
            Tipo_incassi::Da_incassare, true, [](int, double) { return 100.0; }, {.dal = QDate(2025, 1, 1)},
            [&](int, double) {
                // A reports that it has reached the question, then blocks until the parent lets it
                // go on. Both calls return 1 when they succeed, so the answer is then yes.
                char c = 'a';
                return ::write(pronto[1], &c, 1) == 1 && ::read(via[0], &c, 1) == 1;
            });
        // The outcome travels back as the exit status. The child leaves with _exit, which runs no
        // destructors, so the fixture is not torn down under the parent.
        const bool testo = servizi.prompts.texts().join(u'|').contains(
            QStringLiteral("Il totale incassato non è più allineato ai dati generali."));
        ::_exit(e.righe == 1 && !e.registrato && testo ? 0 : 7);
    }
    char c = 0;
    // Returns once A is waiting at its question, so A has already selected the document with 400
    // collected.
    ASSERT_EQ(::read(pronto[0], &c, 1), 1);
    const pid_t b = ::fork();
    if (b == 0) {
        p.area.Postazione(2);
        ui::ScriptedServices servizi;
        // B runs a whole posting while A waits. Its success also shows that A holds no lock on the
        // document during the question.
        const Incasso_eseguito e = esegui_incasso(Tipo_incassi::Da_incassare, true, [](int, double) { return 250.0; });
        ::_exit(e.registrato ? 0 : 8);
    }
    int st = 0;
    ::waitpid(b, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    // Sent only after B has ended, so that A compares the document again with B's 650 already on
    // file.
    ASSERT_EQ(::write(via[1], &c, 1), 1);
    ::waitpid(a, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    for (int f : {pronto[0], pronto[1], via[0], via[1]})
        ::close(f);
    // Only B's collection: 400 + 250.
    EXPECT_DOUBLE_EQ(p.campo(p.fatture, r, "INCASSO"), 650);
    EXPECT_DOUBLE_EQ(p.totinc(2025), 1250);
    EXPECT_EQ(Record_vivi(p.fatest), 1);
}

// Two documents, one of each year, posted and killed at every write: the
// next start gives every number back.
TEST(RegistraIncassi, PostingAndReversalKilledAtEveryWriteAreUndoneAtTheNextStart)
{
    for (Tipo_incassi tipo : {Tipo_incassi::Da_incassare, Tipo_incassi::Da_stornare}) {
        SCOPED_TRACE(int(tipo));
        Incassi_prova p;
        const uint32_t r25 = p.fattura(1, Marzo, 1, "F", 1000, 400);
        // The second document is in the 2024 archive, so the posting spans two years and an
        // interruption can fall between them.
        const uint32_t r24 = p.fattura(7, QDate(2024, 11, 5), 3, "F", 600, 100, 0, true);
        // Document 1 already has a register row and document 7 has none, so one posting both
        // rewrites a FATEST row and adds one. That is why two rows are expected at the end.
        aggiungi(p.fatest, {{"NUMERO", 1}, {"DATA", Marzo}, {"CODCAUSA", 1}, {"TGEN", 1000}, {"TINC", 400}});
        // Gathers the live contents of the four tables the posting changes, to compare them before
        // and after.
        auto stato = [&] { return vive({&p.fatture, &p.fatture24, &p.fatest, &p.clstofat}); };
        bool completa = false;
        int uccisioni = 0;
        // Each round kills the child one write later than the round before, until the posting ends
        // before reaching write k. The limit of 2000 only prevents an endless loop, and the check
        // on completa below catches reaching it.
        for (long k = 1; k < 2000 && !completa; ++k) {
            const auto prima = stato();
            const pid_t figlio = ::fork();
            if (figlio == 0) {
                ui::ScriptedServices servizi;
                // Armed before the selection starts, so the count also includes the writes made
                // before the posting itself.
                crashsim::killAtWrite(k);
                // Disarmed once the posting returns: closing the tables
                // afterwards is no part of it.
                const Incasso_eseguito e = esegui_incasso(
                    tipo, true, [](int n, double saldo) { return n == 1 ? 100.0 : saldo; }, {},
                    [](int, double) { return true; }, [] { crashsim::killAtWrite(-1); });
                ::_exit(e.righe == 2 && e.registrato ? 0 : 5);
            }
            int st = 0;
            ::waitpid(figlio, &st, 0);
            // A normal exit means the posting finished before write k, and a signal means it was
            // killed there.
            if (WIFEXITED(st)) {
                ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
                completa = true;
                break;
            }
            ASSERT_TRUE(WIFSIGNALED(st));
            ++uccisioni;
            // Runs the recovery of the next start. The kill was armed only in the child's memory,
            // so the parent's writes are not affected.
            Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
            EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
            EXPECT_EQ(stato(), prima) << "after a kill at write " << k;
            // Stops at the first write point that fails, as the later rounds would start from
            // tables already out of step.
            if (HasFailure())
                return;
        }
        ASSERT_TRUE(completa);
        // Makes sure the loop really interrupted the work several times and did not just complete
        // in its first rounds.
        EXPECT_GT(uccisioni, 5);
        const bool incasso = tipo == Tipo_incassi::Da_incassare;
        // Document 1 goes from 400 to 500 or 300. Document 7 goes from 100 to 600 or 0.
        EXPECT_DOUBLE_EQ(p.campo(p.fatture, r25, "INCASSO"), incasso ? 500 : 300);
        EXPECT_DOUBLE_EQ(p.campo(p.fatture24, r24, "INCASSO"), incasso ? 600 : 0);
        EXPECT_DOUBLE_EQ(p.totinc(2025), incasso ? 1100 : 900);
        // 2024's causal counts on series 2, as TOTINC is one figure per row.
        EXPECT_DOUBLE_EQ(p.totinc(2024), incasso ? 1500 : 900);
        EXPECT_EQ(Record_vivi(p.fatest), 2);
    }
}

// The two rows share number and date and differ only in the causal, so the lookup must use all
// three values to find the second. It works both with no table given and on one already open.
TEST(EstrattoConto, LookupByNumberDateAndCausal)
{
    Incassi_prova p;
    aggiungi(p.fatest, {{"NUMERO", 5}, {"DATA", Marzo}, {"CODCAUSA", 1}, {"TGEN", 10}});
    const uint32_t r = aggiungi(p.fatest, {{"NUMERO", 5}, {"DATA", Marzo}, {"CODCAUSA", 3}, {"TGEN", 20}});
    EXPECT_EQ(Trova_estratto_conto(5, 3, QStringLiteral("10.03.2025"), nullptr, true), int(r));
    EXPECT_EQ(Trova_estratto_conto(5, 2, QStringLiteral("10.03.2025"), nullptr, true), 0);
    EXPECT_EQ(Trova_estratto_conto(5, 3, QStringLiteral("11.03.2025"), &p.fatest, true), 0);
}

// Every write failing from the n-th on: the posting reports it and returns
// (the program goes on); the next start leaves every number as before.
TEST(RegistraIncassi, WritesFailingFromAnyPointAreReportedAndUndone)
{
    Incassi_prova p;
    p.fattura(1, Marzo, 1, "F", 1000, 400);
    p.fattura(7, QDate(2024, 11, 5), 3, "F", 600, 100, 0, true);
    auto stato = [&] { return vive({&p.fatture, &p.fatture24, &p.fatest, &p.clstofat}); };
    // Taken once for all the rounds, since each failed one has to come back to exactly this state.
    const auto prima = stato();
    bool completa = false;
    int fallite = 0;
    for (long n = 1; n < 2000 && !completa; ++n) {
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            ui::ScriptedServices servizi;
            crashsim::failWritesFrom(n);
            // 0 posted, 6 refused with a message shown (the form shows a
            // table error of the selection's work table too).
            int esito = 5;
            try {
                const Incasso_eseguito e = esegui_incasso(
                    Tipo_incassi::Da_incassare, true, [](int, double saldo) { return saldo; }, {},
                    [](int, double) { return true; }, [] { crashsim::failWritesFrom(-1); });
                esito = e.registrato ? 0 : servizi.prompts.calls.empty() ? 5 : 6;
            } catch (const TableError &) {
                esito = 6;
            }
            // If the call throws, the callback that stops the failures may not have run, so they
            // are switched off here as well.
            crashsim::failWritesFrom(-1);
            ::_exit(esito);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        // Unlike the kill test, the child must always end by itself: a crash on a failed write
        // would show up here as a signal.
        ASSERT_TRUE(WIFEXITED(st)) << "writes failing from " << n;
        ASSERT_NE(WEXITSTATUS(st), 5) << "no message with writes failing from " << n;
        if (WEXITSTATUS(st) == 0) {
            completa = true;
            break;
        }
        ++fallite;
        // The failing writes were set in the child only, so the recovery in the parent can write
        // normally.
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        ASSERT_EQ(stato(), prima) << "writes failing from " << n;
    }
    EXPECT_TRUE(completa);
    EXPECT_GT(fallite, 5);
}
