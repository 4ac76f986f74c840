// The bank collection-order file byte for byte against a file written by
// hand from the record layout, the selection of unpresented bank receipts,
// the re-check under the EFFETTI lock (another workstation, an invoice saved
// again), the generation killed at every write, and the restore.

#include "lib/effetti/effetti.h"

#include "effetti_fixture.h"

#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"
#include "lib/effetti/liste_effetti.h"
#include "lib/ganci.h"
#include "lib/incassi/incassi.h"
#include "lib/interfaccia/blocchi.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/scripted_services.h"
#include "tests/lib/area_fixture.h"
#include "tests/lib/avanzamento_prova.h"
#include "tests/lib/tabelle_prova.h"
#include "tests/platform/table/crash_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QTime>
#include <chrono>
#include <sys/wait.h>
#include <thread>

#include <unistd.h>

namespace vorn::test {
namespace {

// Two of the three bills of the fixture are bank receipts. The comparison with a fixed file works
// because dati() replaces the time of making, which would otherwise differ at each run.
TEST(FileRiba, TwoBillsByteForByteAsTheRecordLayoutGives)
{
    Effetti_prova p;
    ASSERT_EQ(p.seleziona(), 2);
    const QString f = p.file(Nome_file_riba(QStringLiteral("12/34/5")));
    ASSERT_TRUE(p.genera(f, false));
    EXPECT_EQ(QFileInfo(f).fileName(), QStringLiteral("RB 12345"));
    const QByteArray scritto = leggi(f);
    EXPECT_EQ(scritto, attesa());
    // The data are first written under a provisional name ending in .tmp; after a good run that
    // name must be gone.
    EXPECT_FALSE(QFile::exists(f + QStringLiteral(".tmp")));
    // A trial run marks nothing.
    EXPECT_EQ(p.stato(p.rata1), 0);
    EXPECT_EQ(p.stato(p.rata2), 0);
}

TEST(FileRiba, AmountsNotesAndEmptyFields)
{
    struct Caso
    {
        double importo;
        const char *centesimi;
    };
    // Cents are rounded and padded with zeros to 13 digits: 1234.565 gives 123457. An amount too
    // long for the field loses its leading digits: 123456789012.34 is 14 digits of cents, and the
    // first 1 is cut.
    for (const Caso &c : {Caso{0, "0000000000000"}, Caso{0.5, "0000000000050"}, Caso{1234.565, "0000000123457"},
                          Caso{99999999999.99, "9999999999999"}, Caso{123456789012.34, "2345678901234"}})
        EXPECT_EQ(Centesimi_riba(c.importo, 13), QString::fromLatin1(c.centesimi)) << c.importo;
    // The account becomes a file name: slashes, backslashes, colons, stars and question marks drop
    // out, letters go to upper case and trailing blanks are cut, while dots and inner blanks stay.
    for (const auto &[conto, nome] : std::initializer_list<std::pair<const char *, const char *>>{
             {"12/34/5", "RB 12345"}, {"a\\b/c\\d", "RB ABCD"}, {"..:x*?", "RB ..X"}, {"cc 100  ", "RB CC 100"}})
        EXPECT_EQ(Nome_file_riba(QString::fromLatin1(conto)), QString::fromLatin1(nome)) << conto;

    Dati_riba d{.sia = {},
                .abi = 1,
                .cab = 2,
                .conto = QStringLiteral("C1"),
                .data_elaborazione = "01.12.2025",
                .partita_iva = QStringLiteral("111"),
                .note = true};
    File_riba f(d);
    Effetto_riba e{.scadenza = QDate(2026, 1, 31), .importo = 0.5, .numero = 12, .data = QDate(2025, 12, 1)};
    e.note = QStringLiteral("CONSEGNA URGENTE   ");
    f.Aggiungi(e);
    // The same bill is added again with notes made of blanks and an amount of 0, so one file shows
    // both forms of the reference record and a zero amount.
    e.note = QStringLiteral("   ");
    e.importo = 0;
    f.Aggiungi(e);
    const QStringList r = f.Record();
    // One header, seven records for each of the two bills and one trailer: 1 + 2 * 7 + 1 = 16. The
    // first bill therefore fills r[1] to r[7] and the second r[8] to r[14]. The check is fatal
    // because the lines below index into the list.
    ASSERT_EQ(r.size(), 16);
    for (const QString &x : r)
        EXPECT_EQ(x.size(), 120) << x.toStdString();
    // Empty SIA: blanks in the header, the trailer and every " 14".
    EXPECT_EQ(r[0].mid(3, 5), QStringLiteral("     "));
    EXPECT_EQ(r[1].mid(91, 5), QStringLiteral("     "));
    EXPECT_EQ(r[15].mid(3, 5), QStringLiteral("     "));
    EXPECT_EQ(r[1].mid(33, 13), QStringLiteral("0000000000050"));
    EXPECT_EQ(r[8].mid(33, 13), QStringLiteral("0000000000000"));
    // No name addition: 30 blanks.
    EXPECT_EQ(r[3].mid(40, 30), QString(30, QLatin1Char(' ')));
    // Notes first, then the reference; blank notes: the second form.
    EXPECT_EQ(r[5].mid(10, 80), QStringLiteral("CONSEGNA URGENTE").leftJustified(40) +
                                    QStringLiteral("FATTURA N. 12 DEL 01.12.2025").leftJustified(40));
    // The second bill starts at r[8], so its reference record is r[12], as r[5] is for the first.
    // Without notes the reference starts at the beginning of the 80 places instead of the second
    // 40.
    EXPECT_EQ(r[12].mid(10, 80), QStringLiteral("FATTURA N. 12 DEL 01.12.2025").leftJustified(80));
    EXPECT_EQ(r[5].mid(100, 3), QStringLiteral("111"));
    // Trailer: 2 bills, 50 cents, 16 records.
    EXPECT_EQ(r[15].mid(45, 7), QStringLiteral("0000002"));
    EXPECT_EQ(r[15].mid(52, 15), QStringLiteral("000000000000050"));
    EXPECT_EQ(r[15].mid(82, 7), QStringLiteral("0000016"));
    // With no bill added there is no header or trailer either: the list is empty.
    EXPECT_TRUE(File_riba(d).Record().isEmpty());
}

// The interbank layout takes plain ASCII: a name with accents keeps every
// field in its place, one letter for one.
TEST(FileRiba, TextIsPlainAsciiAndEveryFieldStaysInPlace)
{
    struct Caso
    {
        // A letter with an accent falls back to its base letter, and a character without such a
        // base becomes one blank: in "Größe" the ö gives o and the ß a blank. Dropping it, or
        // writing two letters, would shift the fields after it.
        const char *testo, *atteso;
    } casi[] = {{"Caffè Società", "Caffe Societa"},
                {"PERCHÉ Ò Ù ì", "PERCHE O U i"},
                {"Façade Muñoz Größe", "Facade Munoz Gro e"},
                {"A€B\tC", "A B C"},
                {"plain 123 ./-", "plain 123 ./-"}};
    for (const Caso &c : casi)
        EXPECT_EQ(Testo_ascii_riba(QString::fromUtf8(c.testo)), QString::fromUtf8(c.atteso)) << c.testo;

    Dati_riba d{.abi = 1, .cab = 2, .conto = QStringLiteral("C1"), .data_elaborazione = "01.12.2025"};
    d.ragione = QStringLiteral("Officina Santità");
    File_riba f(d);
    Effetto_riba e{.scadenza = QDate(2026, 1, 31), .importo = 10, .numero = 3, .data = QDate(2025, 12, 1)};
    e.rag_soc = QStringLiteral("Caffè Perù S.n.c.");
    e.de_agg1 = QStringLiteral("di Niccolò");
    e.localita = QStringLiteral("Forlì");
    e.provincia = QStringLiteral("FC");
    f.Aggiungi(e);
    const QStringList r = f.Record();
    ASSERT_EQ(r.size(), 9);
    for (const QString &x : r) {
        EXPECT_EQ(x.size(), 120);
        // Codes 32 to 126 are the printable ASCII characters, so a tab or a line end inside a
        // record would fail here too.
        for (const QChar ch : x)
            EXPECT_TRUE(ch.unicode() >= 32 && ch.unicode() < 127) << x.toStdString();
    }
    EXPECT_EQ(r[2].mid(10, 24), QStringLiteral("Officina Santita").leftJustified(24));
    EXPECT_EQ(r[3].mid(10, 30), QStringLiteral("Caffe Peru S.n.c.").leftJustified(30));
    EXPECT_EQ(r[3].mid(40, 30), QStringLiteral("di Niccolo").leftJustified(30));
    // Town and province share one field of 25 places, joined by a blank. Padding has to come after
    // the accents are replaced and the two are joined.
    EXPECT_EQ(r[4].mid(45, 25), QStringLiteral("Forli FC").leftJustified(25));
}

// Two files made on one day for one creditor carry two support names: the
// time of the making fills the eight places after the date.
TEST(FileRiba, TwoFilesOfOneDayHaveTwoSupportNames)
{
    Effetti_prova p;
    // Both sets of data are taken one right after the other with the same arguments, so the time
    // is the part that can tell them apart.
    const Dati_riba primo =
        Dati_file_riba(p.a.ditta, Leggi_conto_banca(p.a.banche, p.banca), "AB12C", "15.03.2025", false);
    const Dati_riba secondo =
        Dati_file_riba(p.a.ditta, Leggi_conto_banca(p.a.banche, p.banca), "AB12C", "15.03.2025", false);
    for (const Dati_riba *d : {&primo, &secondo}) {
        // Six digits are hours, minutes and seconds; the two after them must separate makings
        // within one second. The width is fixed, so comparing the texts below compares the times.
        ASSERT_EQ(d->progressivo.size(), 8);
        EXPECT_TRUE(QTime::fromString(d->progressivo.left(6), QStringLiteral("hhmmss")).isValid())
            << d->progressivo.toStdString();
    }
    EXPECT_LT(primo.progressivo, secondo.progressivo);
    Effetto_riba e{.scadenza = QDate(2025, 4, 30), .importo = 1, .numero = 1, .data = QDate(2025, 3, 1)};
    File_riba a(primo), b(secondo);
    a.Aggiungi(e);
    b.Aggiungi(e);
    // The support name is 20 characters from offset 19 of the header: "RB" and the date take 12,
    // and the time takes the other 8.
    const QString nome_a = a.Record().front().mid(19, 20), nome_b = b.Record().front().mid(19, 20);
    EXPECT_EQ(nome_a, QStringLiteral("RB15.03.2025") + primo.progressivo);
    EXPECT_NE(nome_a, nome_b);
    EXPECT_EQ(a.Record().back().mid(19, 20), nome_a); // the trailer repeats it
}

// The SIA code stands as typed, padded to 5: a leading blank stays.
TEST(FileRiba, TheSiaCodeStandsAsTypedPaddedToFive)
{
    Effetti_prova p;
    const Conto_banca conto = Leggi_conto_banca(p.a.banche, p.banca);
    Effetto_riba e{.scadenza = QDate(2025, 4, 30), .importo = 1, .numero = 1, .data = QDate(2025, 3, 1)};
    // " AB1" must come out as " AB1 " and "AB1" as "AB1  ". Trimming the code before padding would
    // make the two equal and move the first one by a place.
    for (const char *sia : {" AB1", "AB1"}) {
        File_riba f(Dati_file_riba(p.a.ditta, conto, QString::fromLatin1(sia), "15.03.2025", false));
        f.Aggiungi(e);
        const QStringList r = f.Record();
        ASSERT_EQ(r.size(), 9);
        const QString atteso = QString::fromLatin1(sia).leftJustified(5);
        // The code appears in the header, in the first record of the bill and in the trailer, and
        // must be the same in the three places.
        EXPECT_EQ(r.front().mid(3, 5), atteso) << sia;
        EXPECT_EQ(r[1].mid(91, 5), atteso) << sia;
        EXPECT_EQ(r.back().mid(3, 5), atteso) << sia;
    }
}

TEST(SelezioneEffetti, RangesStatusAndBankDataChecks)
{
    Effetti_prova p;
    // The customer 2/1 has ABI and CAB only; 3/1 has ABI 0; 9/9 does not exist.
    aggiungi(p.a.clienti, {{"MMCC", 2}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("VERDI")}, {"CABI", 1}, {"CAB", 2}});
    aggiungi(p.a.clienti, {{"MMCC", 3},
                           {"SSSS", 1},
                           {"RAG_SOC", QStringLiteral("NERI")},
                           {"CAB", 2},
                           {"BANCAAPPO", QStringLiteral("B")},
                           {"COD_PARTIV", QStringLiteral("1")}});
    // One bill for each customer case: 7 has bank codes but no bank name, 8 lacks the ABI, 9
    // points to no customer. Bill 10 belongs to the good customer but is already presented.
    p.effetto(7, QDate(2025, 3, 1), 1, QDate(2025, 5, 31), 10, 3, 2, 1);
    p.effetto(8, QDate(2025, 3, 2), 1, QDate(2025, 6, 30), 20, 3, 3, 1);
    p.effetto(9, QDate(2025, 3, 3), 1, QDate(2025, 7, 31), 30, 3, 9, 9);
    const uint32_t presentato = p.effetto(10, QDate(2025, 3, 4), 1, QDate(2025, 8, 31), 40);
    modifica(p.a.effetti, presentato, {{"STATUS", 1}});

    // Gives each row of the work table as number/instalment/ERRBAN, in the table's own order, so
    // the comparisons check the sorting as well as the choice of bills.
    auto righe = [&] {
        QStringList r;
        for (p.lavoro.GoTop(); !p.lavoro.Eof(); p.lavoro.Skip(1))
            r << QString::number(p.lavoro.GetInteger("NUMERO")) + QLatin1Char('/') +
                     QString::number(p.lavoro.GetInteger("N_RATA")) + QLatin1Char('/') +
                     QString::number(p.lavoro.GetInteger("ERRBAN"));
        return r;
    };
    // "Continua" for the missing customer: the bill is left out.
    p.servizi.prompts.answers = {1};
    // Four rows remain: both instalments of 5, then 7 and 8. Bill 6 is of another kind, 9 was left
    // out by the answer and 10 is presented. Incomplete bank data do not remove a bill, they flag
    // it with ERRBAN 1.
    EXPECT_EQ(Seleziona_effetti(p.a, p.lavoro, {}, nullptr), 4);
    EXPECT_EQ(righe(), (QStringList{"5/1/0", "5/2/0", "7/1/1", "8/1/1"}));
    EXPECT_TRUE(p.servizi.prompts.texts().join(u'|').contains(
        QStringLiteral("Codice Cliente : 9 / 9\n\nIl Codice Cliente è inesistente in tabella Clienti.")));
    p.servizi.prompts.answers = {1};
    // When ABI and CAB are enough, bill 7 passes and its flag drops to 0. Bill 8 keeps its flag,
    // because its ABI is 0.
    EXPECT_EQ(Seleziona_effetti(p.a, p.lavoro, {.solo_abi_cab = true}, nullptr), 4);
    EXPECT_EQ(righe(), (QStringList{"5/1/0", "5/2/0", "7/1/0", "8/1/1"}));
    // "Abbandona" stops the selection.
    p.servizi.prompts.answers = {2};
    // Stopping returns -1, which keeps it distinct from a selection that ran to its end and found
    // 0 bills.
    EXPECT_EQ(Seleziona_effetti(p.a, p.lavoro, {}, nullptr), -1);

    struct Caso
    {
        Criteri_effetti c;
        QStringList attese;
    };
    // Bounds include their own day or number: bill 8, due on 30.06, is taken by a range ending
    // that day, and bill 7 by a range that starts and ends on its date. An upper bound alone
    // leaves the lower side open.
    const Caso casi[] = {
        {{.da_scadenza = QDate(2025, 4, 1), .a_scadenza = QDate(2025, 6, 30)}, {"5/2/0", "7/1/1", "8/1/1"}},
        {{.a_scadenza = QDate(2025, 3, 31)}, {"5/1/0"}},
        {{.da_numero = 6, .a_numero = 7}, {"7/1/1"}},
        {{.da_numero = 8}, {"8/1/1"}},
        {{.da_data = QDate(2025, 3, 1), .a_data = QDate(2025, 3, 1)}, {"7/1/1"}},
        {{.a_data = QDate(2025, 2, 28)}, {"5/1/0", "5/2/0"}},
    };
    for (const Caso &c : casi) {
        EXPECT_GE(Seleziona_effetti(p.a, p.lavoro, c.c, nullptr), 0);
        EXPECT_EQ(righe(), c.attese) << c.attese.join(u' ').toStdString();
    }
}

TEST(GenerazioneEffetti, FinalRunMarksTheWrittenBillsAndTheNotesOption)
{
    Effetti_prova p;
    // An empty invoice table gets a blank record first and its number is used; otherwise record 1
    // is overwritten. The comma joins the append and the reading of the new number inside the
    // condition.
    modifica(p.a.fatture, p.a.fatture.RecCount() == 0 ? (p.a.fatture.AppendBlank(), p.a.fatture.RecNo()) : 1,
             {{"NUMERO", 5}, {"DATA", QDate(2025, 2, 10)}, {"CODCAUSA", 1}, {"NOTE", QStringLiteral("RIF. ORDINE 7")}});
    p.a.fatture.Unlock(0);
    ASSERT_EQ(p.seleziona({.note = true}), 2);
    const QString f = p.file(QStringLiteral("RB FINALE"));
    Dati_riba d = p.dati();
    // The notes option is set in two places, in the criteria of the selection above and in the
    // data of the file here.
    d.note = true;
    Generazione_effetti g(p.a, p.lavoro, p.riba);
    Avanzamento_prova barra;
    barra.pannelli_barra = 2;
    ASSERT_TRUE(g.Prepara(d, &barra));
    // Count and total are known after Prepara, before anything is written: 500.50 + 500.00 =
    // 1000.50.
    EXPECT_EQ(g.Effetti(), 2);
    EXPECT_DOUBLE_EQ(g.Totale(), 1000.50);
    ASSERT_TRUE(g.Scrivi(f, true, &barra));
    // Each phase in the first panel of the form's two.
    for (const char *fase : {"0: Verifica Lock Effetti in corso ...", "0: Generazione dati da Effetti in corso ...",
                             "0: Salvataggio in corso. Attendere ...", "0: Aggiornamento Effetti in corso ..."})
        EXPECT_TRUE(barra.testi.contains(QString::fromUtf8(fase))) << fase;
    EXPECT_EQ(p.stato(p.rata1), 1);
    EXPECT_EQ(p.stato(p.rata2), 1);
    EXPECT_EQ(p.stato(p.bonifico), 0);
    const QList<QByteArray> righe = leggi(f).split('\n');
    ASSERT_GE(righe.size(), 6);
    EXPECT_EQ(righe[5].mid(10, 80), QByteArray("RIF. ORDINE 7").leftJustified(40) +
                                        QByteArray("FATTURA N. 5 DEL 10.02.2025").leftJustified(40));
    // Presented bills are not offered again.
    EXPECT_EQ(Seleziona_effetti(p.a, p.lavoro, {}, nullptr), 0);
}

// An invoice saved again after the selection rewrote its bank receipts: the
// generation names the bill, writes no file and marks nothing.
TEST(GenerazioneEffetti, BillChangedSinceTheSelectionIsNamedAndNothingWritten)
{
    struct Caso
    {
        const char *cosa;
        // Changes the stored bill after the selection, while the work table still holds the old
        // values. The generation has to compare the two and not rely on its copy.
        std::function<void(Effetti_prova &)> cambia;
    };
    const Caso casi[] = {
        {"amount",
         [](Effetti_prova &p) {
             modifica(p.a.effetti, p.rata2, {{"T_RATA", 480.00}});
         }},
        {"due date",
         [](Effetti_prova &p) {
             modifica(p.a.effetti, p.rata2, {{"SCADENZA", QDate(2025, 5, 2)}});
         }},
        {"deleted",
         [](Effetti_prova &p) {
             p.a.effetti.Go(p.rata2);
             p.a.effetti.Delete();
             p.a.effetti.Commit();
         }},
        {"presented",
         [](Effetti_prova &p) {
             modifica(p.a.effetti, p.rata2, {{"STATUS", 1}});
         }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.cosa);
        Effetti_prova p;
        ASSERT_EQ(p.seleziona(), 2);
        c.cambia(p);
        p.a.effetti.Unlock(0);
        const QString f = p.file(QStringLiteral("RB X"));
        EXPECT_FALSE(p.genera(f, true));
        EXPECT_FALSE(QFile::exists(f));
        EXPECT_FALSE(QFile::exists(f + QStringLiteral(".tmp")));
        // The first instalment was not touched, yet it stays unpresented as well: one changed bill
        // stops the whole run, not just its own records.
        EXPECT_EQ(p.stato(p.rata1), 0);
        EXPECT_TRUE(p.servizi.prompts.texts().join(u'|').contains(
            QStringLiteral("L'Effetto della Fattura n° 5 del 10.02.2025\nRata 2 Scadenza del 30.04.2025")));
        // The lock is released.
        EXPECT_TRUE(p.a.effetti.Flock());
        p.a.effetti.Unlock(0);
    }
}

// Two workstations select the same bills and generate at the same moment:
// one file holds them, the other run is refused; no bill is in two files.
TEST(GenerazioneEffetti, TwoWorkstationsAtOnceNeverPresentABillTwice)
{
    Effetti_prova p;
    const QString cartella = Sessione_corrente().Area_comune_2;
    // Two pipes make a starting gate. Through the first the children say they have finished
    // selecting; through the second the parent lets them go. Both therefore hold the same
    // selection before either generates.
    int pronto[2], via[2];
    ASSERT_EQ(::pipe(pronto), 0);
    ASSERT_EQ(::pipe(via), 0);
    std::vector<pid_t> figli;
    for (int s = 1; s <= 2; ++s) {
        const pid_t f = ::fork();
        if (f == 0) {
            p.area.Postazione(s);
            // The run that finds the table locked waits for its turn. When the lock is free it
            // must find the bills already presented, which is the refusal looked for below.
            Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_blocco>(); };
            ui::ScriptedServices servizi;
            // The child opens tables of its own: file descriptors inherited through fork share
            // their position with the parent, and the two processes would disturb each other.
            Archivi_effetti a;
            Tabella lavoro, riba;
            if (!a.Apri() || !Apri_lavoro_effetti(lavoro) || !Apri_riba(riba))
                ::_exit(3);
            if (Seleziona_effetti(a, lavoro, {}, nullptr) != 2)
                ::_exit(4);
            for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1)) {
                lavoro.ReplaceLogical("SELEZIONA", true);
                lavoro.Commit();
            }
            char c = 's';
            // Reports ready, then blocks until the parent writes a byte for it.
            if (::write(pronto[1], &c, 1) != 1 || ::read(via[0], &c, 1) != 1)
                ::_exit(5);
            Generazione_effetti g(a, lavoro, riba);
            const Dati_riba d = Dati_file_riba(a.ditta, Leggi_conto_banca(a.banche, p.banca), "X", "15.03.2025", false);
            const bool ok = g.Prepara(d, nullptr) &&
                            g.Scrivi(cartella + QStringLiteral("/RB ") + QString::number(s), true, nullptr);
            // A refusal counts as the right one if its message says another workstation presented
            // the bill. Code 0 is a completed run, 1 this refusal and 6 some other failure; 3, 4
            // and 5 are failures before the generation. _exit ends the child without running the
            // destructors of the fixture copied from the parent.
            const bool rifiutato =
                servizi.prompts.texts().join(u'|').contains(QStringLiteral("già presentato da un'altra postazione"));
            ::_exit(ok ? 0 : rifiutato ? 1 : 6);
        }
        figli.push_back(f);
    }
    char c = 0;
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(::read(pronto[0], &c, 1), 1);
    // Two bytes, one for each child waiting on the pipe.
    ASSERT_EQ(::write(via[1], "gg", 2), 2);
    std::vector<int> esiti;
    for (pid_t f : figli) {
        int st = 0;
        ::waitpid(f, &st, 0);
        ASSERT_TRUE(WIFEXITED(st)) << st;
        esiti.push_back(WEXITSTATUS(st));
    }
    for (int f : {pronto[0], pronto[1], via[0], via[1]})
        ::close(f);
    // Which workstation wins is not fixed, so the codes are sorted before they are compared: one
    // success and one refusal in either order.
    std::sort(esiti.begin(), esiti.end());
    EXPECT_EQ(esiti, (std::vector<int>{0, 1}));
    const int con_file =
        int(QFile::exists(cartella + QStringLiteral("/RB 1"))) + int(QFile::exists(cartella + QStringLiteral("/RB 2")));
    EXPECT_EQ(con_file, 1);
    EXPECT_EQ(p.stato(p.rata1), 1);
    EXPECT_EQ(p.stato(p.rata2), 1);
}

// A final run killed at every write: at the next start either the file is
// there whole with both bills marked, or there is no file and no mark.
TEST(GenerazioneEffetti, KilledAtEveryWriteNeverAFileWithoutMarksNorMarksWithoutTheFile)
{
    Effetti_prova p;
    const QString f = p.file(QStringLiteral("RB 12345"));
    bool completa = false;
    int uccisioni = 0;
    // Round k kills the run at its write number k, so each round gets one write further, until a
    // run ends before reaching its k. The limit of 400 stops the loop if that does not happen, and
    // the check on completa then fails.
    for (long k = 1; k < 400 && !completa; ++k) {
        // The parent closes its tables before the fork, so neither the child nor the recovery
        // works beside handles left open here. They are opened again after the recovery.
        p.a.Chiudi();
        p.lavoro.Close();
        p.riba.Close();
        QFile::remove(f);
        QFile::remove(f + QStringLiteral(".tmp"));
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            ui::ScriptedServices servizi;
            Archivi_effetti a;
            Tabella lavoro, riba;
            if (!a.Apri() || !Apri_lavoro_effetti(lavoro) || !Apri_riba(riba))
                ::_exit(3);
            if (Seleziona_effetti(a, lavoro, {}, nullptr) != 2)
                ::_exit(4);
            for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1)) {
                lavoro.ReplaceLogical("SELEZIONA", true);
                lavoro.Commit();
            }
            Generazione_effetti g(a, lavoro, riba);
            const Dati_riba d =
                Dati_file_riba(a.ditta, Leggi_conto_banca(a.banche, p.banca), "AB12C", "15.03.2025", false);
            if (!g.Prepara(d, nullptr))
                ::_exit(5);
            // Armed after selection and preparation, so the writes counted are those of Scrivi and
            // not the ones that set up the work tables.
            crashsim::killAtWrite(k);
            ::_exit(g.Scrivi(f, true, nullptr) ? 0 : 6);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        // A normal exit means the run finished with fewer writes than k and must report success.
        // Otherwise the child has to have died from a signal, and the round counts as a kill.
        if (WIFEXITED(st)) {
            ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
            completa = true;
        } else {
            ASSERT_TRUE(WIFSIGNALED(st));
            ++uccisioni;
        }
        // Does what the next start of the program would do with an interrupted registration. It
        // must come before the tables are opened and the marks are read, because they are judged
        // in the recovered state.
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        ASSERT_TRUE(p.a.Apri());
        const bool file = QFile::exists(f);
        // Nothing provisional is left beside it.
        EXPECT_FALSE(QFile::exists(f + QStringLiteral(".tmp"))) << "after a kill at write " << k;
        // The presence of the file decides which marks are expected, so either outcome is accepted
        // as long as file and marks agree.
        EXPECT_EQ(p.stato(p.rata1), file ? 1 : 0) << "after a kill at write " << k;
        EXPECT_EQ(p.stato(p.rata2), file ? 1 : 0) << "after a kill at write " << k;
        if (file) {
            // The support name ends with the clock's time of the making.
            const QByteArray scritto = leggi(f);
            // The time starts at offset 31 of the file: 19 for the support name, then 12 for "RB"
            // and the date. The time actually written is put into the expected text, so the other
            // bytes are still compared exactly.
            EXPECT_EQ(scritto, attesa().replace("RB15.03.202514301500", "RB15.03.2025" + scritto.mid(31, 8)))
                << "after a kill at write " << k;
        }
    }
    EXPECT_TRUE(completa);
    // Shows that the kills took place. If the hook did nothing, the first round would complete and
    // the loop would prove nothing.
    EXPECT_GT(uccisioni, 3);
}

TEST(RipristinoEffetti, PresentedBillsInTheRangesGoBackToUnpresented)
{
    Effetti_prova p;
    const uint32_t altro = p.effetto(9, QDate(2025, 4, 1), 1, QDate(2025, 9, 30), 10);
    // The bill of kind 1 is marked too, so that leaving it out below depends on its kind and not
    // on its status.
    for (uint32_t r : {p.rata1, p.rata2, altro, p.bonifico})
        modifica(p.a.effetti, r, {{"STATUS", 1}});
    p.a.effetti.Unlock(0);
    // A number range and an invoice date range.
    EXPECT_EQ(Effetti_presentati(p.a.effetti, {.da_numero = 9}), (std::vector<uint32_t>{altro}));
    EXPECT_EQ(Effetti_presentati(p.a.effetti, {.a_data = QDate(2025, 3, 1)}),
              (std::vector<uint32_t>{p.rata1, p.rata2}));
    // The earliest due date is 31.03, one day after this bound, so the range is empty.
    EXPECT_TRUE(Effetti_presentati(p.a.effetti, {.a_scadenza = QDate(2025, 3, 30)}).empty());
    const std::vector<uint32_t> tutti = Effetti_presentati(p.a.effetti, {});
    ASSERT_EQ(tutti.size(), 3u); // the bill of kind 1 is never a bank receipt
    // Starts with the opposite value, so the check below passes only if the restore writes it.
    bool interrotto = true;
    EXPECT_EQ(Ripristina_effetti(p.a.effetti, tutti, nullptr, interrotto), 3);
    EXPECT_FALSE(interrotto);
    for (uint32_t r : {p.rata1, p.rata2, altro})
        EXPECT_EQ(p.stato(r), 0);
    EXPECT_EQ(p.stato(p.bonifico), 1);
    // Offered again by the generation.
    EXPECT_EQ(p.seleziona(), 3);
}

} // namespace
} // namespace vorn::test

namespace vorn::test {
namespace {

QStringList periodi(const SqlRowSet &q0)
{
    // Moving through the rows changes the cursor, which a const reference does not allow. The cast
    // lets callers pass the result as const, but its position is moved all the same.
    SqlRowSet &q = const_cast<SqlRowSet &>(q0);
    QStringList r;
    for (bool ok = q.first(); ok; ok = q.next())
        r << q.getString("PERIODO") + QLatin1Char('|') + QString::number(q.getInteger("NUMERO")) + QLatin1Char('|') +
                 q.getString("RAG_SOC").trimmed();
    return r;
}

TEST(ListeEffetti, DueDateListByPeriodRangesAndMissingCustomers)
{
    Effetti_prova p;
    // Presented or not, any kind-3 bill with a number and both dates; a
    // customer missing from CLIENTI gives empty customer columns.
    const uint32_t presentato = p.effetto(21, QDate(2023, 1, 5), 1, QDate(2023, 3, 15), 10);
    modifica(p.a.effetti, presentato, {{"STATUS", 1}});
    // Three edge cases: a customer that does not exist, a number 0 and an empty invoice date. The
    // first is listed with a blank name; the other two bills must not appear.
    p.effetto(22, QDate(2023, 12, 1), 1, QDate(2024, 1, 10), 20, 3, 9, 9);
    p.effetto(0, QDate(2023, 12, 1), 1, QDate(2024, 1, 10), 20);
    p.effetto(23, QDate(), 1, QDate(2024, 1, 10), 20);
    p.a.effetti.Unlock(0);
    SqlRowSet q;
    QString errore;
    ASSERT_TRUE(Leggi_effetti({}, true, q, errore)) << errore.toStdString();
    EXPECT_EQ(periodi(q), (QStringList{"2023 - 03  Marzo|21|BIANCHI D'ANGELO GIOVANNI", "2024 - 01  Gennaio|22|",
                                       "2025 - 03  Marzo|5|BIANCHI D'ANGELO GIOVANNI",
                                       "2025 - 04  Aprile|5|BIANCHI D'ANGELO GIOVANNI"}));
    // March 2023 sorts before January 2024: year first.
    EXPECT_LT(Periodo_effetto(QDate(2023, 3, 1)), Periodo_effetto(QDate(2024, 1, 1)));
    // The month has two digits and stands before its name, so sorting the text sorts by time and
    // not by the alphabet.
    EXPECT_EQ(Periodo_effetto(QDate(2025, 12, 9)), QStringLiteral("2025 - 12  Dicembre"));

    struct Caso
    {
        Intervalli_effetti v;
        int righe;
        const char *scadenze, *documenti;
    };
    // The open range holds four rows: bills 21 and 22 and two instalments of 5. Up to number 21
    // there are three; due by 10.01.2024 there are two, since bill 22 falls on that very day. A
    // range without bounds gives an empty heading.
    const Caso casi[] = {
        {{}, 4, "", ""},
        {{.a_numero = 21}, 3, "", "N° documento fino al 21 -  "},
        {{.da_numero = 22}, 1, "", "N° documento dal 22 -  "},
        {{.da_numero = 5, .a_numero = 21}, 3, "", "N° documento dal 5 al 21 -  "},
        {{.da_data = QDate(2023, 1, 1), .a_data = QDate(2023, 12, 31)},
         2,
         "",
         "Data documento dal 01.01.2023 al 31.12.2023 -  "},
        {{.a_scadenza = QDate(2024, 1, 10)}, 2, "Scadenze fino al 10.01.2024", ""},
        {{.da_scadenza = QDate(2025, 4, 1)}, 1, "Scadenze dal 01.04.2025", ""},
    };
    for (const Caso &c : casi) {
        ASSERT_TRUE(Leggi_effetti(c.v, false, q, errore)) << errore.toStdString();
        EXPECT_EQ(q.recordCount(), c.righe) << c.documenti << c.scadenze;
        EXPECT_EQ(Intestazione_scadenze(c.v), QString::fromUtf8(c.scadenze));
        EXPECT_EQ(Intestazione_documenti(c.v), QString::fromUtf8(c.documenti));
    }
}

} // namespace
} // namespace vorn::test

namespace vorn::test {
namespace {

TEST(ListeEffetti, ByCustomerCodeOrNameWithAnApostropheInTheRange)
{
    Effetti_prova p;
    aggiungi(p.a.clienti, {{"MMCC", 2}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("VERDI")}});
    p.effetto(40, QDate(2025, 3, 1), 1, QDate(2025, 3, 20), 15, 3, 2, 1);
    p.effetto(41, QDate(2025, 3, 1), 1, QDate(2025, 3, 25), 16, 3, 9, 9);
    p.a.effetti.Unlock(0);
    auto gruppi = [](SqlRowSet &q) {
        QStringList r;
        for (bool ok = q.first(); ok; ok = q.next())
            r << q.getString("GRUPPO") + QLatin1Char('|') + q.getDateString("SCADENZA");
        return r;
    };
    struct Caso
    {
        Intervallo_clienti c;
        QStringList attese;
    };
    // The group key is the name followed by the customer code, so two customers with one name
    // would stay in separate groups.
    const QString bianchi = QStringLiteral("BIANCHI D'ANGELO GIOVANNI 1/7");
    // The first range gives its lower bound in small letters and still finds the customer, so
    // names are compared without regard to case.
    const Caso casi[] = {
        {{.per_nome = true, .da_nome = "bianchi d'angelo giovanni", .a_nome = "BIANCHI D'ANGELO GIOVANNI"},
         {bianchi + "|31.03.2025", bianchi + "|30.04.2025"}},
        // By name a missing customer is left out.
        {{.per_nome = true, .da_nome = "A", .a_nome = "ZZZ"},
         {bianchi + "|31.03.2025", bianchi + "|30.04.2025", "VERDI 2/1|20.03.2025"}},
        {{.per_nome = true, .da_nome = "C", .a_nome = "Z"}, {"VERDI 2/1|20.03.2025"}},
        // By code the missing customer's bills come under one key.
        {{.da_mmcc = 0, .da_ssss = 0, .a_mmcc = 9999, .a_ssss = 9999},
         {"*** 0/0|25.03.2025", bianchi + "|31.03.2025", bianchi + "|30.04.2025", "VERDI 2/1|20.03.2025"}},
        {{.da_mmcc = 2, .da_ssss = 1, .a_mmcc = 2, .a_ssss = 1}, {"VERDI 2/1|20.03.2025"}},
    };
    for (const Caso &c : casi) {
        SqlRowSet q;
        QString errore;
        std::vector<QString> clienti;
        int fase = 0;
        ASSERT_TRUE(Scrivi_effetti_clienti({}, c.c, clienti, errore, fase)) << fase << errore.toStdString();
        // Reads the work tables that the call above has just filled, so the two must run in this
        // order. With no customer given, the rows of the whole selection come back.
        ASSERT_TRUE(Leggi_effetti_clienti_lavoro({}, q, errore)) << errore.toStdString();
        EXPECT_EQ(gruppi(q), c.attese) << c.c.da_nome.toStdString();
        // _GFXCLI: each key once, ascending.
        QStringList chiavi;
        // The expected rows are already in key order, so keeping the first appearance of each key
        // gives the expected list of customers without writing it twice.
        for (const QString &a : c.attese)
            if (!chiavi.contains(a.section(u'|', 0, 0)))
                chiavi << a.section(u'|', 0, 0);
        EXPECT_EQ(QStringList(clienti.begin(), clienti.end()), chiavi);
    }
    // The work tables stay on disk, read back by customer (the apostrophe bound).
    for (const char *f : {"_EFXCLI.DBF", "_GFXCLI.DBF"})
        EXPECT_TRUE(QFile::exists(QDir(Sessione_corrente().Area_comune_2).filePath(QString::fromLatin1(f)))) << f;
    std::vector<QString> clienti;
    int fase = 0;
    QString errore;
    // The last case of the loop left the tables with VERDI alone, so the full code range is
    // written again before one customer is read back by key.
    ASSERT_TRUE(Scrivi_effetti_clienti({}, {.da_mmcc = 0, .da_ssss = 0, .a_mmcc = 9999, .a_ssss = 9999}, clienti,
                                       errore, fase));
    SqlRowSet q;
    ASSERT_TRUE(Leggi_effetti_clienti_lavoro(bianchi, q, errore)) << errore.toStdString();
    EXPECT_EQ(gruppi(q), (QStringList{bianchi + "|31.03.2025", bianchi + "|30.04.2025"}));
    Tabella g;
    ASSERT_TRUE(
        Apri_file_tabella(g, false, QStringLiteral("_GFXCLI.DBF"), QString(), Sessione_corrente().Area_comune_2, true));
    // Three groups in ascending order: the missing customer's "*** 0/0", then BIANCHI, then VERDI.
    // Record 2 is therefore BIANCHI, apostrophe included.
    ASSERT_EQ(g.RecCount(), 3u);
    g.Go(2);
    EXPECT_EQ(g.GetTrimString("GRUPPO"), bianchi);
}

} // namespace
} // namespace vorn::test

namespace vorn::test {
namespace {

// Esc during the generation writes no file and marks nothing, the lock is
// released; Esc on the first restored bill restores nothing, on the second
// leaves the rest presented.
TEST(GenerazioneEffetti, EscStopsTheRunsAndLeavesTheBillsAsTheyWere)
{
    Effetti_prova p;
    ASSERT_EQ(p.seleziona(), 2);
    Avanzamento_prova esc;
    // The stop comes at the second step, when the run is already under way, and not before it has
    // begun.
    esc.abbandona_al_passo = 2;
    Generazione_effetti g(p.a, p.lavoro, p.riba);
    EXPECT_FALSE(g.Prepara(p.dati(), &esc));
    EXPECT_TRUE(esc.operazioni.join(u'|').contains(QStringLiteral(" Generazione Effetti |si|Vuoi uscire ?")));
    // Scrivi is called although Prepara failed, and without a progress window that could stop it
    // again: it must refuse by itself, or a stopped run could still be written and marked.
    EXPECT_FALSE(g.Scrivi(p.file(QStringLiteral("RB ESC")), true, nullptr));
    EXPECT_FALSE(QFile::exists(p.file(QStringLiteral("RB ESC"))));
    EXPECT_EQ(p.stato(p.rata1), 0);
    EXPECT_TRUE(p.a.effetti.Flock());
    p.a.effetti.Unlock(0);

    for (uint32_t r : {p.rata1, p.rata2})
        modifica(p.a.effetti, r, {{"STATUS", 1}});
    p.a.effetti.Unlock(0);
    const std::vector<uint32_t> tutti = Effetti_presentati(p.a.effetti, {});
    ASSERT_EQ(tutti.size(), 2u);
    bool interrotto = false;
    // The step counter carries over from the run before, so it goes back to 0 for the stop to be
    // counted from the start of the next one.
    esc.passi = 0;
    esc.abbandona_al_passo = 1;
    EXPECT_EQ(Ripristina_effetti(p.a.effetti, tutti, &esc, interrotto), 0);
    EXPECT_TRUE(interrotto);
    EXPECT_EQ(Effetti_presentati(p.a.effetti, {}).size(), 2u);
    esc.passi = 0;
    esc.abbandona_al_passo = 2;
    // The stop at step 2 comes after the first bill was restored and before the second. The result
    // counts the bills done, so 1 together with interrotto tells the caller that the work is
    // partial.
    EXPECT_EQ(Ripristina_effetti(p.a.effetti, tutti, &esc, interrotto), 1);
    EXPECT_TRUE(interrotto);
    // Bills are restored in the order of the list, so the one still presented is the second.
    EXPECT_EQ(Effetti_presentati(p.a.effetti, {}), std::vector<uint32_t>{tutti[1]});
}

} // namespace
} // namespace vorn::test
