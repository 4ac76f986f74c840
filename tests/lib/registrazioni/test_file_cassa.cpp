/*
 * Tests that turn sales, returns and cancellations into cash register records, write them to a
 * command file and hand that to a driver through a start file. Small builders supply settings,
 * lines and one shared sale, whose expected bytes are held once for the movement and once for the
 * counter sale. The full path runs in a fixed order: check that the previous receipt has gone,
 * build the records, then issue them. A forked child plays the driver in the tests that need one.
 * Operator questions are answered from a script and recorded, so a test can also prove that none
 * was asked.
 */
#include "lib/registrazioni/base/file_cassa.h"

#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <ctime>

using namespace vorn;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a copy the driver
// never made shows up as a mismatch in the comparison that follows.
QByteArray leggi(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because the ASSERT macros of GoogleTest need it. A failed ASSERT leaves only this
// helper, not the calling test. Existing content is truncated, and the bytes are flushed when the
// QFile goes out of scope, so the file is complete on return.
void scrivi(const QString &percorso, const QByteArray &dati)
{
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
}

// Settings in which nothing stops a receipt. Command file and start file share one folder, so a
// temporary directory isolates a whole test. Tests change single fields of the returned copy.
Impostazioni_cassa impostazioni(const QString &cartella)
{
    Impostazioni_cassa c;
    c.registratore = 1;
    c.nome_file = QStringLiteral("SCONTR.TXT");
    c.cartella = cartella;
    c.file_lancio = QStringLiteral("START.LIC");
    c.da_file_lancio = QStringLiteral("MODELLO.LIC");
    c.cartella_lancio = cartella;
    // The lottery record also needs a card payment and a valid code; this switch alone does not
    // produce one.
    c.lotteria = true;
    // The index decides the department: VAT code "22" at index 0 is written as N1, "10" at index 1
    // as N2. Any other code, such as "4", has no department here.
    c.reparti[0] = QStringLiteral("22");
    c.reparti[1] = QStringLiteral("10");
    // With this on, a description longer than the limit runs on in further PRNT records; with it
    // off, the text is cut to one piece.
    c.descrizione_totale = true;
    c.matricola = QStringLiteral("99MEX012345");
    return c;
}

// The net amount starts equal to the gross one, which means that no document discount falls on the
// line. Tests that need one lower nettoiva afterwards.
Riga_scontrino riga(const char *tipo, const char *articolo, const QString &desc, const char *iva, double qta,
                    double preiva, double impiva)
{
    Riga_scontrino r;
    r.tipo = QString::fromLatin1(tipo);
    r.articolo = QString::fromLatin1(articolo);
    r.desc = desc;
    r.iva = QString::fromLatin1(iva);
    r.qta = qta;
    r.preiva = preiva;
    r.impiva = impiva;
    r.nettoiva = impiva;
    return r;
}

// A sale of goods only: a pen with a 10 % line discount, a long descriptive
// line, goods given as a discount, a 10 % document discount, paid by card
// with the lottery code.
Dati_scontrino venditaMerci()
{
    Dati_scontrino s;
    Riga_scontrino penna = riga("A", "P1", QStringLiteral("Penna, blu"), "22", 2, 12.5, 22.5);
    // The discount amount is the gap between the full price and the line amount: 2 x 12.50 =
    // 25.00, less 22.50, gives the 2.50 of "COUP,V250". The 10 only supplies the text in brackets.
    penna.sconto1 = 10;
    s.righe.push_back(penna);
    s.righe.push_back(riga("V", ".3", QStringLiteral("Consegna a domicilio, piano terra e montaggio"), "22", 0, 0, 0));
    Riga_scontrino gomma = riga("A", "P2", QStringLiteral("Gomma"), "10", 1, 3, 3);
    // This unit marks goods given as a discount: the item is written at its price of 3.00 and a
    // COUP record takes the same 3.00 off again.
    gomma.um = QStringLiteral("SM");
    s.righe.push_back(gomma);
    // The percentage goes in the text and the amount below goes in the V field of COST. 2.55 is 10
    // % of 25.50, the sum of the line amounts 22.50 and 3.00.
    s.sconto_documento = 10;
    s.sconto_merce = 2.55;
    s.tipo_pagamento = Pagamento_carta;
    s.codice_lotteria = QStringLiteral("ABCD1234");
    s.descrizione_pagamento = QStringLiteral("Visa");
    return s;
}

// Compared byte for byte, including the CRLF after the last record. The comma in "Penna, blu"
// becomes a space because commas separate fields, hence the double blank. The long line is cut
// after 25 characters, even inside the word "piano". Each discount on a line follows its item at
// once, while the document discount comes after all the lines and before lottery and payment.
const QByteArray kVenditaMerci = "PLUD,C1,N1,P1250,:Penna  blu,Q2;\r\n"
                                 "COUP,V250,:*** SCONTO (10%);\r\n"
                                 "PRNT,:Consegna a domicilio  pia;\r\n"
                                 "PRNT,:no terra e montaggio;\r\n"
                                 "PLUD,C1,N2,P300,:Gomma,Q1;\r\n"
                                 "COUP,V300,:*** SCONTO MERCE;\r\n"
                                 "COST,V255,:*** SCONTO MERCE (10.00%);\r\n"
                                 "LOTT,CABCD1234;\r\n"
                                 "CARD,:CARTA VISA;\r\n"
                                 "OPEN,N1;\r\n";

// The outside driver: waits for the start file, keeps a copy of the command
// file as it found it, removes both.
pid_t driverFinto(const Impostazioni_cassa &c, const QString &copia)
{
    // From here two processes run. The parent gets the child's pid back at once and has to wait
    // for it; the child never returns into the test, since each of its paths ends in _exit, which
    // skips the exit handlers and stdio buffers inherited from the parent.
    const pid_t figlio = ::fork();
    if (figlio != 0)
        return figlio;
    const QByteArray lancio = QFile::encodeName(Percorso_file_lancio(c));
    const QByteArray comandi = QFile::encodeName(Percorso_file_comandi(c));
    // 20000 rounds of 1 ms bound the wait to about 20 seconds or a little more. If no start file
    // turns up the child ends with status 1, so a receipt that was never issued fails the test
    // instead of hanging it.
    for (int i = 0; i < 20000; ++i) {
        // The start file is the signal that the command file is ready. The copy is taken as soon
        // as it appears, so a command file written too late gives status 2 and a half-written one
        // gives different bytes.
        if (::access(lancio.constData(), F_OK) == 0) {
            QFile f(Percorso_file_comandi(c));
            if (!f.open(QIODevice::ReadOnly))
                ::_exit(2);
            QFile out(copia);
            // Status 3 tells a failed copy apart from a missing command file.
            if (!out.open(QIODevice::WriteOnly) || out.write(f.readAll()) < 0)
                ::_exit(3);
            // Closed by hand because _exit runs no destructors, and buffered bytes would be lost.
            // The command file is then removed before the start file, so whoever sees the start
            // file gone finds the command file gone too.
            out.close();
            ::unlink(comandi.constData());
            ::unlink(lancio.constData());
            ::_exit(0);
        }
        const timespec t{0, 1000000};
        ::nanosleep(&t, nullptr);
    }
    ::_exit(1);
}

} // namespace

// Amounts are cents without sign or separator, padded to at least three digits: 0.5 gives "050",
// and 0.005 rounds up to "001". Quantities lose their sign as well but keep their decimals,
// without trailing zeros. The value 1000000.1 guards against exponent notation and digit grouping.
TEST(FileCassa, FieldFormats)
{
    struct
    {
        double valore;
        const char *importo, *quantita;
    } casi[] = {{12.5, "1250", "12.5"},   {2, "200", "2"},         {1.25, "125", "1.25"},
                {-3.004, "300", "3.004"}, {0.005, "001", "0.005"}, {1000000.1, "100000010", "1000000.1"},
                {0.5, "050", "0.5"},      {-0.07, "007", "0.07"}};
    for (const auto &c : casi) {
        EXPECT_EQ(Importo_cassa(c.valore), QString::fromLatin1(c.importo)) << c.valore;
        EXPECT_EQ(Quantita_cassa(c.valore), QString::fromLatin1(c.quantita)) << c.valore;
    }
    // The flag chooses between the short form, which drops needless zeros, and a fixed form with
    // two decimals.
    EXPECT_EQ(Percentuale_cassa(10, true), QStringLiteral("10"));
    EXPECT_EQ(Percentuale_cassa(12.5, true), QStringLiteral("12.5"));
    EXPECT_EQ(Percentuale_cassa(10, false), QStringLiteral("10.00"));
    EXPECT_EQ(Data_cassa(QDate(2025, 3, 5)), QStringLiteral("050325"));
    // Nothing a description holds can end a record or start another one.
    EXPECT_EQ(Testo_cassa(QStringLiteral("Vite;PLUD,C1\r\nx\tè€Ω")), QStringLiteral("Vite PLUD C1  x è€?"));
    // The text is cut every five characters and each piece is trimmed. The middle piece is all
    // blanks and stays in the list as an empty string, so the pieces keep their positions.
    EXPECT_EQ(Pezzi_descrizione(QStringLiteral("ABCDE     FGHIJ"), 5),
              (QStringList{QStringLiteral("ABCDE"), QString(), QStringLiteral("FGHIJ")}));
}

TEST(FileCassa, SaleOfGoodsRecords)
{
    // This object is passed to none of the calls, yet their prompts are recorded in it, so it has
    // to be alive before the first of them.
    ui::ScriptedServices servizi;
    const Impostazioni_cassa c = impostazioni(QStringLiteral("/tmp"));
    QStringList record;
    EXPECT_TRUE(Record_scontrino_movimento(c, venditaMerci(), record));
    // The list holds records without line ends; join puts CRLF between them only, so the last one
    // is added by hand to match the file's form.
    EXPECT_EQ(record.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), QString::fromLatin1(kVenditaMerci));
    EXPECT_TRUE(servizi.prompts.calls.empty());
}

TEST(FileCassa, ChargesPaymentsAndReturns)
{
    ui::ScriptedServices servizi;
    Impostazioni_cassa c = impostazioni(QStringLiteral("/tmp"));
    // The 31 characters of the first description are now cut to "Vite per legno da esterno",
    // exactly 25, and no PRNT record carries the rest.
    c.descrizione_totale = false;

    // A charge makes the sale not all goods: the document discount goes on
    // each line (from NETTOIVA) and no COST record is written.
    Dati_scontrino s;
    Riga_scontrino vite = riga("A", "V1", QStringLiteral("Vite per legno da esterno lunga"), "22", 1, 10, 10);
    // 10.00 less 9.00 gives the 1.00 of "COUP,V100". The transport line keeps its net amount equal
    // to its gross one and so gets no COUP record.
    vite.nettoiva = 9;
    s.righe.push_back(vite);
    // With quantity and unit price at zero, the price is taken from the line amount (5.00 gives
    // P500) and the Q field is left out.
    s.righe.push_back(riga("V", ".1", QStringLiteral("Trasporto"), "22", 0, 0, 5));
    s.sconto_documento = 10;
    // Filled in on purpose: the expected records hold no COST, so this amount must be ignored when
    // the discount goes on the lines.
    s.sconto_merce = 1;
    struct
    {
        int pagamento;
        double importo;
        const char *chiusura;
    } pagamenti[] = {{1, 0, "CASH;"},
                     {1, 50, "CASH,V5000;"},
                     {Pagamento_assegno, 0, "CHEQ;"},
                     {Pagamento_ticket, 20, "TICK,N1,V2000;"}};
    for (const auto &p : pagamenti) {
        s.tipo_pagamento = p.pagamento;
        s.importo_pagato = p.importo;
        // A new list for each payment, so that the comparison sees the records of this round
        // alone.
        QStringList record;
        EXPECT_TRUE(Record_scontrino_movimento(c, s, record));
        EXPECT_EQ(record, (QStringList{QStringLiteral("PLUD,C1,N1,P1000,:Vite per legno da esterno,Q1;"),
                                       QStringLiteral("COUP,V100,:*** SCONTO (10%);"),
                                       QStringLiteral("PLUD,C1,N1,P500,:Trasporto;"), QString::fromLatin1(p.chiusura),
                                       QStringLiteral("OPEN,N1;")}));
    }

    // A card with a lottery code of 7 characters sends no lottery record.
    s.tipo_pagamento = Pagamento_carta;
    s.codice_lotteria = QStringLiteral("ABC1234");
    s.descrizione_pagamento = QStringLiteral("bancomat");
    QStringList carta;
    EXPECT_TRUE(Record_scontrino_movimento(c, s, carta));
    // The first three records are those of the lines, already checked in the loop. The amount paid
    // is still 20 from the last round, yet the card record carries none; the card's name is put in
    // capitals.
    EXPECT_EQ(carta.mid(3), (QStringList{QStringLiteral("CARD,:CARTA BANCOMAT;"), QStringLiteral("OPEN,N1;")}));

    Dati_scontrino reso;
    // Kind J opens with an NDCR record that names the receipt being returned: own number padded to
    // six digits, receipt number, date as ddMMyy and serial number. The negative quantity and
    // amount are written without sign, since the opening record already says it is a return.
    // Unlike a sale, the list does not end with OPEN.
    reso.tipo = QLatin1Char('J');
    reso.numero_registrazione = 42;
    reso.numero_scontrino = QStringLiteral("1234");
    reso.data_scontrino = QDate(2025, 3, 5);
    reso.righe.push_back(riga("A", "P1", QStringLiteral("Penna"), "22", -1, 12.5, -12.5));
    QStringList record;
    EXPECT_TRUE(Record_scontrino_movimento(c, reso, record));
    EXPECT_EQ(record, (QStringList{QStringLiteral("NDCR,:PRATICA DI RESO N. 000042,N1234,D050325,>99MEX012345;"),
                                   QStringLiteral("PLUD,C1,N1,P1250,:Penna,Q1;"), QStringLiteral("CASH;")}));
    EXPECT_TRUE(servizi.prompts.calls.empty());
}

TEST(FileCassa, VatCodeWithoutDepartmentStopsTheReceipt)
{
    ui::ScriptedServices servizi;
    const Impostazioni_cassa c = impostazioni(QStringLiteral("/tmp"));
    Dati_scontrino s;
    // VAT code "4" is in no department. The valid line in the middle and the second faulty one
    // after it show that one bad line fails the whole receipt and that a later one asks nothing
    // more.
    s.righe.push_back(riga("A", "P1", QStringLiteral("Penna"), "4", 1, 1, 1));
    s.righe.push_back(riga("A", "P2", QStringLiteral("Gomma"), "22", 1, 1, 1));
    s.righe.push_back(riga("A", "P3", QStringLiteral("Libro"), "4", 1, 1, 1));
    QStringList record;
    // The first line without department switches the print off: told once.
    EXPECT_FALSE(Record_scontrino_movimento(c, s, record));
    ASSERT_EQ(servizi.prompts.calls.size(), 1u);
    EXPECT_EQ(servizi.prompts.calls[0].text,
              QStringLiteral("ATTENZIONE !\n\nCodice Articolo P1 - Penna\n\nCodice IVA  \"4\" non impostato per la "
                             "stampa dello Scontrino Fiscale.\n\nLo Scontrino Fiscale non verrà generato."));
}

TEST(FileCassa, DriverTakesTheExactFilesAndTheCancellation)
{
    ui::ScriptedServices servizi;
    QTemporaryDir dir;
    const Impostazioni_cassa c = impostazioni(dir.path());
    // The start file is made by copying this template, so it has to exist before the receipt is
    // issued.
    scrivi(QDir(dir.path()).filePath(QStringLiteral("MODELLO.LIC")), "GO");
    const QString copia = QDir(dir.path()).filePath(QStringLiteral("preso.bin"));

    // Started before anything is written, so the driver is already polling while the files appear
    // and can catch them in a wrong order or incomplete.
    const pid_t driver = driverFinto(c, copia);
    ASSERT_TRUE(Verifica_scontrino_precedente(c));
    QStringList record;
    ASSERT_TRUE(Record_scontrino_movimento(c, venditaMerci(), record));
    ASSERT_TRUE(Emetti_scontrino(c, record));
    int st = 0;
    ::waitpid(driver, &st, 0);
    // Only the child's exit guarantees that the copy is complete and both files are removed; the
    // checks below depend on it. Status 0 means it found both files.
    ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    EXPECT_EQ(leggi(copia), kVenditaMerci);
    EXPECT_FALSE(QFile::exists(Percorso_file_comandi(c)));
    // The name with ".tmp" is a working name used while writing and must not stay behind after
    // success.
    EXPECT_FALSE(QFile::exists(Percorso_file_comandi(c) + QStringLiteral(".tmp")));

    // The first child ended with its one receipt, so the cancellation needs another. It writes to
    // the same copy, which is truncated on opening, so the bytes compared below can only come from
    // the second run.
    const pid_t driver2 = driverFinto(c, copia);
    ASSERT_TRUE(Verifica_scontrino_precedente(c));
    ASSERT_TRUE(Annulla_scontrino(c, QStringLiteral("77"), QDate(2025, 3, 10)));
    ::waitpid(driver2, &st, 0);
    ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    // A cancellation is a single DELD record with receipt number, date as ddMMyy and the serial
    // number from the settings.
    EXPECT_EQ(leggi(copia), QByteArray("DELD,N77,D100325,>99MEX012345;\r\n"));
    EXPECT_TRUE(servizi.prompts.calls.empty());
}

TEST(FileCassa, PreviousReceiptNotTaken)
{
    ui::ScriptedServices servizi;
    QTemporaryDir dir;
    Impostazioni_cassa c = impostazioni(dir.path());
    const QString comandi = Percorso_file_comandi(c);
    // Plays a receipt that the driver never collected.
    scrivi(comandi, "PLUD,C1,N1,P100,:Vecchio,Q1;\r\n");

    // A command file is never overwritten.
    QString errore;
    // The refusal must leave the old receipt intact and no working file beside it, otherwise a
    // sale still waiting to be printed would be lost.
    EXPECT_FALSE(Scrivi_file_comandi(c, {QStringLiteral("CASH;")}, &errore));
    EXPECT_EQ(leggi(comandi), QByteArray("PLUD,C1,N1,P100,:Vecchio,Q1;\r\n"));
    EXPECT_FALSE(QFile::exists(comandi + QStringLiteral(".tmp")));

    // The start file still there: "Riprova" asks again, the second button
    // gives the receipt up.
    scrivi(Percorso_file_lancio(c), "GO");
    // One answer for each question: the first retries and finds the start file still there, the
    // second gives up. Two recorded questions therefore prove that the check was really repeated.
    servizi.prompts.answers = {1, 2};
    EXPECT_FALSE(Verifica_scontrino_precedente(c));
    ASSERT_EQ(servizi.prompts.calls.size(), 2u);
    EXPECT_EQ(servizi.prompts.calls[1].captions,
              (QStringList{QStringLiteral("Riprova"), QStringLiteral("Conferma senza la stampa dello scontrino")}));
    const QString ancora = QStringLiteral(
        "La stampa del precedente scontrino è ancora in corso oppure\nsi è verificato un problema tra computer e "
        "registratore di cassa.\n\nE' ancora presente il file di lancio comunicazione.\n\nCosa fare ?");
    EXPECT_EQ(servizi.prompts.calls[1].text, QStringLiteral("ATTENZIONE !\n\n") + ancora);
    // The counter sale's question names the start file.
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {2};
    // The rules passed here change the wording only: folder and file name come before the same
    // question. The second button gives up as before.
    EXPECT_FALSE(Verifica_scontrino_precedente(c, Regole_scontrino_banco()));
    ASSERT_EQ(servizi.prompts.calls.size(), 1u);
    EXPECT_EQ(servizi.prompts.calls[0].text, QStringLiteral("ATTENZIONE !\n\nCartella : ") + dir.path() +
                                                 QStringLiteral("\nFile : START.LIC\n\n") + ancora);
    EXPECT_EQ(servizi.prompts.calls[0].caption, QStringLiteral(" Scontrino "));
    // Removing it leaves the command file alone, which leads to a different question with
    // different consequences for the file.
    QFile::remove(Percorso_file_lancio(c));

    // Only the command file: kept when the operator goes on without the
    // receipt, deleted on "Elimina il file e continua" or silently.
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {2};
    EXPECT_FALSE(Verifica_scontrino_precedente(c));
    EXPECT_TRUE(QFile::exists(comandi));
    // The file survived the refusal above, so the same situation can be asked about again, this
    // time with the answer that deletes it and lets the sale go on.
    servizi.prompts.answers = {1};
    EXPECT_TRUE(Verifica_scontrino_precedente(c));
    EXPECT_FALSE(QFile::exists(comandi));
    scrivi(comandi, "X");
    // With this setting the leftover file is deleted with no question, so the script holds no
    // answer for it.
    c.elimina_silenzioso = true;
    servizi.prompts.calls.clear();
    EXPECT_TRUE(Verifica_scontrino_precedente(c));
    EXPECT_FALSE(QFile::exists(comandi));
    EXPECT_TRUE(servizi.prompts.calls.empty());

    // Without a start file configured no start file is checked nor made.
    c.file_lancio.clear();
    // The path comes from fresh settings because c no longer knows the name. The file lies where a
    // start file would block the check, and the check must ignore it.
    scrivi(Percorso_file_lancio(impostazioni(dir.path())), "GO");
    EXPECT_TRUE(Verifica_scontrino_precedente(c));
    // This folder holds no MODELLO.LIC, so an attempt to make a start file would fail; success
    // shows that the step is skipped.
    EXPECT_TRUE(Emetti_scontrino(c, {QStringLiteral("CASH;"), QStringLiteral("OPEN,N1;")}));
    EXPECT_EQ(leggi(comandi), QByteArray("CASH;\r\nOPEN,N1;\r\n"));
}

TEST(FileCassa, StartFileFailureIsToldByItsCause)
{
    // A template that cannot be read is a failed copy (no error text); a
    // start file that cannot be written is told with the error.
    const QString copia = QStringLiteral("ATTENZIONE ! \n\nErrore nella copia del file Start (Registratore di "
                                         "Cassa).\n\nLo Scontrino Fiscale non verrà stampato");
    const QString generazione = QStringLiteral("ATTENZIONE ! \n\nErrore nella generazione del file Start "
                                               "(Registratore di Cassa).\n\nLo Scontrino Fiscale non verrà stampato");
    const QString eliminazione = QStringLiteral(" e Movimento non eliminato");
    // The cases cross two choices: issuing or cancelling, and template missing or present. A
    // cancellation adds to the message that the movement was not deleted.
    const struct
    {
        bool annulla, modello;
        QString atteso;
    } casi[] = {
        {false, false, copia + QStringLiteral(".")},
        {true, false, copia + eliminazione + QStringLiteral(".")},
        {false, true, generazione + QStringLiteral(".\n\nErrore : ")},
        {true, true, generazione + eliminazione + QStringLiteral(".\n\nErrore : ")},
    };
    for (const auto &caso : casi) {
        SCOPED_TRACE(caso.atteso.toStdString());
        ui::ScriptedServices servizi;
        QTemporaryDir dir;
        const Impostazioni_cassa c = impostazioni(dir.path());
        if (caso.modello) {
            scrivi(QDir(dir.path()).filePath(QStringLiteral("MODELLO.LIC")), "GO");
            // A directory with the start file's name makes the write fail even for a user whom
            // file permissions would not stop, while the template itself stays readable.
            ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("START.LIC")));
        }
        const bool ok = caso.annulla ? Annulla_scontrino(c, QStringLiteral("77"), QDate(2025, 3, 10))
                                     : Emetti_scontrino(c, {QStringLiteral("CASH;"), QStringLiteral("OPEN,N1;")});
        EXPECT_FALSE(ok);
        ASSERT_EQ(servizi.prompts.calls.size(), 1u);
        const QString testo = servizi.prompts.calls[0].text;
        // The error text after "Errore : " comes from the system and may vary, so only the fixed
        // beginning is compared, plus the fact that something follows it.
        if (caso.modello) {
            EXPECT_TRUE(testo.startsWith(caso.atteso)) << testo.toStdString();
            EXPECT_GT(testo.size(), caso.atteso.size());
        } else {
            EXPECT_EQ(testo, caso.atteso);
        }
        // An abandoned deletion leaves no cancellation for the driver.
        EXPECT_EQ(QFile::exists(Percorso_file_comandi(c)), !caso.annulla);
    }
}

TEST(FileCassa, SettingsFromTheIniFile)
{
    QTemporaryDir dir;
    const QString ini = QDir(dir.path()).filePath(QStringLiteral("M_GESMOV.ini"));
    // Register 2 selects the section [ECR2]. [ECR] holds other values for the same keys, so
    // reading the wrong section would show at once.
    scrivi(ini, "[MARIO]\r\n_REGISTRATORE=2\r\n_NOMEFILE=SCONTR.TXT\r\n_CARTELLA=" + dir.path().toUtf8() +
                    "\r\n_LOTTERIA=1\r\n[ECR]\r\n_REPARTON1=4\r\n_LENDES=30\r\n[ECR2]\r\n_REPARTON1=22\r\n"
                    "_REPARTON3=10\r\n_LENDES=60\r\n_TOTDES=1\r\n");
    // The trailing blank in the user name, like the one in the VAT code below, must not prevent
    // the match.
    Impostazioni_cassa c = Leggi_impostazioni_cassa(ini, QStringLiteral("MARIO "));
    EXPECT_EQ(c.registratore, 2);
    EXPECT_EQ(Reparto_cassa(c, QStringLiteral("10 ")), QStringLiteral("N3"));
    // Code "4" stands only in [ECR], so an empty result shows that the departments of the two
    // sections are not mixed.
    EXPECT_EQ(Reparto_cassa(c, QStringLiteral("4")), QString());
    // The fallback is 25, not the 30 found in [ECR].
    EXPECT_EQ(c.lunghezza_descrizione, 25); // 60 is out of range
    EXPECT_TRUE(c.descrizione_totale && c.lotteria);
    EXPECT_TRUE(Errore_configurazione_cassa(c, true).contains(QStringLiteral("N° Matricola ECR non specificato.")));
    c.matricola = QStringLiteral("X");
    EXPECT_EQ(Errore_configurazione_cassa(c, true), QString());
    // The serial number is now set, so the folder that does not exist is what remains to be
    // reported.
    c.cartella = dir.path() + QStringLiteral("/manca");
    EXPECT_TRUE(Errore_configurazione_cassa(c, true).contains(QStringLiteral("è inesistente.")));
}

// The counter sale writes the same records with its own formats:
// quantities with three decimals, percentages by their pictures.
const QByteArray kVenditaBanco = "PLUD,C1,N1,P1250,:Penna  blu,Q2.000;\r\n"
                                 "COUP,V250,:*** SCONTO ( 10.00%);\r\n"
                                 "PRNT,:Consegna a domicilio  pia;\r\n"
                                 "PRNT,:no terra e montaggio;\r\n"
                                 "PLUD,C1,N2,P300,:Gomma,Q1.000;\r\n"
                                 "COUP,V300,:*** SCONTO MERCE;\r\n"
                                 "COST,V255,:*** SCONTO MERCE (10.00%);\r\n"
                                 "LOTT,CABCD1234;\r\n"
                                 "CARD,:CARTA VISA;\r\n"
                                 "OPEN,N1;\r\n";

TEST(FileCassa, CounterSaleFormatsAndCharges)
{
    ui::ScriptedServices servizi;
    Impostazioni_cassa c = impostazioni(QStringLiteral("/tmp"));
    QStringList record;
    EXPECT_TRUE(Record_scontrino_movimento(c, venditaMerci(), record, Regole_scontrino_banco()));
    EXPECT_EQ(record.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), QString::fromLatin1(kVenditaBanco));

    // A ".1" line without TIPOCODICE 1: a charge for the movement (the
    // document discount goes on the lines, no COST), goods for the counter
    // sale (COST after the lines). Quantity 2 at 1,50 gives P150 and Q2.000.
    c.descrizione_totale = false;
    Dati_scontrino s;
    Riga_scontrino vite = riga("A", "V1", QStringLiteral("Vite"), "22", 2, 1.5, 3);
    // 3.00 less 2.70 gives the 0.30 of "COUP,V030". That is not 5 % of the line: amount and
    // percentage come from separate fields, and neither is worked out from the other.
    vite.nettoiva = 2.7;
    s.righe.push_back(vite);
    s.righe.push_back(riga("V", ".1", QStringLiteral("Trasporto"), "22", 0, 0, 5));
    s.sconto_documento = 5;
    s.sconto_merce = 0.3;
    // Matches the receipt: 3.00 + 5.00 - 0.30 = 7.70, written as V770.
    s.importo_pagato = 7.7;
    QStringList movimento, banco;
    EXPECT_TRUE(Record_scontrino_movimento(c, s, movimento));
    EXPECT_TRUE(Record_scontrino_movimento(c, s, banco, Regole_scontrino_banco()));
    EXPECT_EQ(movimento,
              (QStringList{QStringLiteral("PLUD,C1,N1,P150,:Vite,Q2;"), QStringLiteral("COUP,V030,:*** SCONTO (5%);"),
                           QStringLiteral("PLUD,C1,N1,P500,:Trasporto;"), QStringLiteral("CASH,V770;"),
                           QStringLiteral("OPEN,N1;")}));
    EXPECT_EQ(banco, (QStringList{QStringLiteral("PLUD,C1,N1,P150,:Vite,Q2.000;"),
                                  QStringLiteral("PLUD,C1,N1,P500,:Trasporto;"),
                                  QStringLiteral("COST,V030,:*** SCONTO MERCE ( 5.00%);"), QStringLiteral("CASH,V770;"),
                                  QStringLiteral("OPEN,N1;")}));

    // A charge of TIPOCODICE 1 is a charge for both: no COST, the document
    // discount on the lines from NETTOIVA.
    s.righe[1].articolo = QStringLiteral("TRASP");
    // This field now marks the charge, no longer the article code, so the counter sale moves the
    // discount from COST to the line as the movement did above.
    s.righe[1].tipocodice = 1;
    s.righe[1].tipoinp = 1;
    // The list is used again, and the comparison wants the records of this call alone.
    banco.clear();
    EXPECT_TRUE(Record_scontrino_movimento(c, s, banco, Regole_scontrino_banco()));
    EXPECT_EQ(banco, (QStringList{QStringLiteral("PLUD,C1,N1,P150,:Vite,Q2.000;"),
                                  QStringLiteral("COUP,V030,:*** SCONTO (  5.00%);"),
                                  QStringLiteral("PLUD,C1,N1,P500,:Trasporto;"), QStringLiteral("CASH,V770;"),
                                  QStringLiteral("OPEN,N1;")}));
    // A counter sale never writes a return: kind J is a plain sale there.
    s.tipo = QLatin1Char('J');
    banco.clear();
    EXPECT_TRUE(Record_scontrino_movimento(c, s, banco, Regole_scontrino_banco()));
    // The last record is enough to tell them apart: a sale ends with OPEN, a return with its
    // payment.
    EXPECT_EQ(banco.last(), QStringLiteral("OPEN,N1;"));
    EXPECT_TRUE(servizi.prompts.calls.empty());
}

// A ".2" line (a sale without article code) is an item on the counter
// sale's receipt; the movement counts it special and leaves it out, as
// both do with the other special codes.
TEST(FileCassa, CounterSaleSellsALineWithoutArticleCode)
{
    ui::ScriptedServices servizi;
    Impostazioni_cassa c = impostazioni(QStringLiteral("/tmp"));
    c.descrizione_totale = false;
    Dati_scontrino s;
    // The price written is the unit price, 4.40 as P440, with quantity 2.000; VAT code "10" leads
    // to department N2.
    s.righe.push_back(riga("V", ".2", QStringLiteral("Riparazione"), "10", 2, 4.4, 8.8));
    // Left out by both kinds of receipt, which is why the amount paid below is 8.80 and not 13.80.
    s.righe.push_back(riga("V", ".4", QStringLiteral("Acconto"), "22", 1, 5, 5));
    s.importo_pagato = 8.8;
    QStringList movimento, banco;
    EXPECT_TRUE(Record_scontrino_movimento(c, s, movimento));
    EXPECT_TRUE(Record_scontrino_movimento(c, s, banco, Regole_scontrino_banco()));
    // With its only lines left out the movement still succeeds and writes payment and closing
    // record.
    EXPECT_EQ(movimento, (QStringList{QStringLiteral("CASH,V880;"), QStringLiteral("OPEN,N1;")}));
    EXPECT_EQ(banco, (QStringList{QStringLiteral("PLUD,C1,N2,P440,:Riparazione,Q2.000;"), QStringLiteral("CASH,V880;"),
                                  QStringLiteral("OPEN,N1;")}));
    EXPECT_TRUE(servizi.prompts.calls.empty());
}

TEST(FileCassa, LotteryCodeIsEightLettersOrDigits)
{
    struct
    {
        const char *codice;
        // The last four codes are eight characters long, counting CR and LF as two, so they fail
        // for their content and not their length. A semicolon, comma or line end would otherwise
        // break the record apart.
        bool valido;
    } casi[] = {{"ABCD1234", true},  {"abcd1234", true},  {"ABC1234", false},  {"ABCD12345", false},
                {"ABCD;234", false}, {"AB,D1234", false}, {"ABCD 234", false}, {"ABCD\r\n34", false}};
    ui::ScriptedServices servizi;
    const Impostazioni_cassa c = impostazioni(QStringLiteral("/tmp"));
    for (const auto &k : casi) {
        const QString codice = QString::fromLatin1(k.codice);
        EXPECT_EQ(Codice_lotteria_valido(codice), k.valido) << k.codice;
        Dati_scontrino s;
        s.righe.push_back(riga("A", "P1", QStringLiteral("Penna"), "22", 1, 1, 1));
        s.tipo_pagamento = Pagamento_carta;
        s.codice_lotteria = codice;
        QStringList record;
        // An invalid code does not stop the receipt; it only leaves the lottery record out.
        EXPECT_TRUE(Record_scontrino_movimento(c, s, record, Regole_scontrino_banco()));
        // The code is searched exactly as given, so "abcd1234" has to be sent in small letters.
        // The count on the next line also excludes a LOTT record with an altered code.
        EXPECT_EQ(record.contains(QStringLiteral("LOTT,C") + codice + QLatin1Char(';')), k.valido) << k.codice;
        EXPECT_EQ(record.filter(QStringLiteral("LOTT")).size(), k.valido ? 1 : 0) << k.codice;
    }
}

TEST(FileCassa, FileNamesOfTheSettingsAreBareNames)
{
    QTemporaryDir dir;
    scrivi(QDir(dir.path()).filePath(QStringLiteral("MODELLO.LIC")), "GO");
    Impostazioni_cassa c = impostazioni(dir.path());
    // The movement needs the serial number because its return and cancellation records carry it.
    c.matricola.clear();
    // The counter sale needs no serial number and names the cash register.
    EXPECT_EQ(Errore_configurazione_cassa(c, Regole_scontrino_banco()), QString());
    EXPECT_TRUE(Errore_configurazione_cassa(c, Regole_scontrino_movimento()).contains(QStringLiteral("Matricola")));
    struct
    {
        // A pointer to member lets one loop put a bad name into any of the three settings that
        // hold a file name.
        QString Impostazioni_cassa::*campo;
        const char *nome;
    } casi[] = {
        {&Impostazioni_cassa::nome_file, "../SCONTR.TXT"},  {&Impostazioni_cassa::nome_file, "sub/SCONTR.TXT"},
        {&Impostazioni_cassa::nome_file, "C:\\SCONTR.TXT"}, {&Impostazioni_cassa::file_lancio, "/tmp/START"},
        {&Impostazioni_cassa::file_lancio, ".."},           {&Impostazioni_cassa::da_file_lancio, "../MODELLO"}};
    for (const auto &k : casi) {
        // Each case spoils its own copy, so c stays valid and the message can only come from the
        // one field changed.
        Impostazioni_cassa e = c;
        e.*k.campo = QString::fromLatin1(k.nome);
        EXPECT_FALSE(Nome_file_cassa_valido(e.*k.campo)) << k.nome;
        const QString testo = Errore_configurazione_cassa(e, Regole_scontrino_banco());
        EXPECT_EQ(testo, QStringLiteral("ATTENZIONE ! \n\nCONFIGURAZIONE PER IL REGISTRATORE DI CASSA E STAMPA "
                                        "SCONTRINO\n\nIl nome del file \"") +
                             QString::fromLatin1(k.nome) +
                             QStringLiteral("\" non è valido: indicare solo il nome del file, senza cartella.\n\n"
                                            "Stampa dello scontrino disattivata."))
            << k.nome;
        EXPECT_FALSE(Errore_configurazione_cassa(e, true).isEmpty()) << k.nome;
    }
    // An empty name is reported as not configured, with its own message, rather than as an invalid
    // name.
    c.nome_file.clear();
    EXPECT_EQ(Errore_configurazione_cassa(c, Regole_scontrino_banco()),
              QStringLiteral("ATTENZIONE ! \n\nCONFIGURAZIONE PER IL REGISTRATORE DI CASSA E STAMPA SCONTRINO\n\nIl "
                             "nome del file dello scontrino da generare non è stato configurato.\n\nStampa dello "
                             "scontrino disattivata."));
}

TEST(FileCassa, CounterSaleThroughTheDriver)
{
    ui::ScriptedServices servizi;
    QTemporaryDir dir;
    const Impostazioni_cassa c = impostazioni(dir.path());
    // The driver looks only at whether the start file exists, so the template's content has no
    // effect on the result.
    scrivi(QDir(dir.path()).filePath(QStringLiteral("MODELLO.LIC")), "GO\r\n");
    const QString copia = QDir(dir.path()).filePath(QStringLiteral("preso.bin"));
    const pid_t driver = driverFinto(c, copia);
    ASSERT_TRUE(Verifica_scontrino_precedente(c));
    QStringList record;
    ASSERT_TRUE(Record_scontrino_movimento(c, venditaMerci(), record, Regole_scontrino_banco()));
    // The counter sale's rules are given both when building and when issuing, since each call
    // takes them as its own argument.
    ASSERT_TRUE(Emetti_scontrino(c, record, Regole_scontrino_banco()));
    int st = 0;
    ::waitpid(driver, &st, 0);
    ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    EXPECT_EQ(leggi(copia), kVenditaBanco);
    EXPECT_FALSE(QFile::exists(Percorso_file_lancio(c)));
    EXPECT_TRUE(servizi.prompts.calls.empty());
}
