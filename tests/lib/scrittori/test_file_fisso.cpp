// Fixed-width records against texts written by hand from the column plan,
// the file's bytes in each code page and line end, the atomic write, and
// the raw text port's allowed names.

#include "lib/scrittori/file_fisso.h"
#include "lib/scrittori/porta_testo.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vorn::test {
namespace {

using Tipo = Colonna_fissa::Tipo;

// A file that cannot be opened gives a marker text, so it is not mistaken for an empty one.
QByteArray leggiFile(const QString &f)
{
    QFile file(f);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<mancante>");
}

// Code 6, description 10, quantity 5 zero-filled, price 9 with a comma,
// date ddMMyy, amount 8 in cents zero-filled.
std::vector<Colonna_fissa> pianoArticoli()
{
    // The widths add up to 44. Text columns keep the defaults, left aligned and filled with
    // blanks. The last column has two decimals but no separator, so 1234.5 is written as 123450
    // and filled to 00123450, while the price column writes the same value as 1234,50.
    return {
        {.larghezza = 6},
        {.larghezza = 10},
        {.larghezza = 5, .tipo = Tipo::Numero, .allineamento = Allineamento_fisso::Destra, .riempimento = u'0'},
        {.larghezza = 9,
         .tipo = Tipo::Numero,
         .allineamento = Allineamento_fisso::Destra,
         .decimali = 2,
         .separatore = u','},
        {.larghezza = 6, .tipo = Tipo::Data, .formato_data = QStringLiteral("ddMMyy")},
        {.larghezza = 8,
         .tipo = Tipo::Numero,
         .allineamento = Allineamento_fisso::Destra,
         .riempimento = u'0',
         .decimali = 2},
    };
}

TEST(FileFisso, RecordsOfThePlanAndOverflowsAsAsterisks)
{
    struct Caso
    {
        const char *cosa;
        QVariantList valori;
        const char *atteso;
        bool trabocca;
    };
    const QDate d(2025, 3, 15);
    // The expected texts are split before the last column. 2.675 has no exact binary form and is
    // held slightly below, yet must round to 2,68. With zero fill the minus takes the first
    // position, -0012; with blanks it stays next to the digits. A null date leaves six blanks.
    // Each control character becomes one blank, so the columns keep their places. A value that
    // does not fit fills its own column with asterisks and leaves the others as they are:
    // 1000000.0 in cents needs nine digits and has eight.
    const Caso casi[] = {
        {"every column",
         {"AB12", "Vite M6", 12, 1234.5, d, 1234.5},
         "AB12  Vite M6   00012  1234,50150325"
         "00123450",
         false},
        {"half a cent rounds up",
         {"A", "B", 1, 2.675, d, 2.675},
         "A     B         00001     2,68150325"
         "00000268",
         false},
        {"minus after the zeros",
         {"R", "Reso", -12, -7.1, d, -7.1},
         "R     Reso      -0012    -7,10150325"
         "-0000710",
         false},
        {"rounded to zero has no sign",
         {"Z", "", 0, -0.004, QDate(), -0.004},
         "Z               00000     0,00      "
         "00000000",
         false},
        {"control characters",
         {"C\tD", "A\r\nB", 1, 1, d, 1},
         "C D   A  B      00001     1,00150325"
         "00000100",
         false},
        {"code too long",
         {"ABCDEFG", "Dado", 3, 0.5, d, 1.5},
         "******Dado      00003     0,50150325"
         "00000150",
         true},
        {"quantity too large",
         {"Q", "Molti", 123456, 1, d, 1},
         "Q     Molti     *****     1,00150325"
         "00000100",
         true},
        {"amount too large",
         {"G", "Grande", 1, 1, d, 1000000.0},
         "G     Grande    00001     1,00150325"
         "********",
         true},
    };
    for (const Caso &c : casi) {
        bool trabocca = false;
        const QString r = Riga_fissa(pianoArticoli(), c.valori, &trabocca);
        EXPECT_EQ(r, QString::fromLatin1(c.atteso)) << c.cosa;
        // The width holds in every case, overflows included, because a reader finds the columns by
        // position alone.
        EXPECT_EQ(r.size(), 44) << c.cosa;
        EXPECT_EQ(trabocca, c.trabocca) << c.cosa;
    }
}

TEST(FileFisso, CentredCutTextsAndMissingValues)
{
    const std::vector<Colonna_fissa> piano = {
        {.larghezza = 5, .allineamento = Allineamento_fisso::Centro},
        {.larghezza = 4, .tronca = true},
        {.larghezza = 3, .tipo = Tipo::Numero, .allineamento = Allineamento_fisso::Destra},
        {.larghezza = 2, .riempimento = u'.'},
    };
    // The column marked tronca cuts ABCDEFG to ABCD where the others would show asterisks.
    EXPECT_EQ(Riga_fissa(piano, {"X", "ABCDEFG", 7, "Y"}), QStringLiteral("  X  ABCD  7Y."));
    // With an odd number of spare blanks the extra one goes to the right: XY in 5 has one before
    // and two after. Columns without a value are filled with their own fill character, and a
    // missing number stays blank and does not become 0.
    EXPECT_EQ(Riga_fissa(piano, {"XY"}), QStringLiteral(" XY         .."));
}

TEST(FileFisso, BytesInTheCodePageAndLineEndsTheCallerNames)
{
    File_fisso f(std::vector<Colonna_fissa>{
        {.larghezza = 8}, {.larghezza = 4, .tipo = Tipo::Numero, .allineamento = Allineamento_fisso::Destra}});
    EXPECT_TRUE(f.Aggiungi({QStringLiteral("Caffè"), 2}));
    // False reports the overflow, but the record is still added, with asterisks in the first
    // column: "Città Alta" has 10 characters for 8 places.
    EXPECT_FALSE(f.Aggiungi({QStringLiteral("Città Alta"), 15}));
    // A ready-made line skips the column plan and is cut to the record width of 12, leaving "già
    // fatto, t". The cut does not count as an overflow, so the total below stays at 1.
    f.Aggiungi_riga(QStringLiteral("già fatto, troppo lungo"));
    EXPECT_EQ(f.Trabocchi(), 1);
    EXPECT_EQ(f.Larghezza(), 12);
    // "è" is 0x8A in code page 850, 0xE8 in 1252 and Latin-1, C3 A8 in UTF-8;
    // "à" 0x85, 0xE0 and C3 A0.
    EXPECT_EQ(f.Dati(Codifica_fisso::Cp850, "\r\n"),
              QByteArray("Caff\x8a   ") + "   2\r\n" + "********  15\r\n" + "gi\x85 fatto, t" + "\r\n");
    EXPECT_EQ(f.Dati(Codifica_fisso::Cp1252, "\n"),
              QByteArray("Caff\xe8   ") + "   2\n" + "********  15\n" + "gi\xe0 fatto, t" + "\n");
    EXPECT_EQ(f.Dati(Codifica_fisso::Latin1, "\r\n"),
              QByteArray("Caff\xe8   ") + "   2\r\n" + "********  15\r\n" + "gi\xe0 fatto, t" + "\r\n");
    // Widths count characters, not bytes: "Caffè" with its three blanks fills 8 places but takes 9
    // bytes here.
    EXPECT_EQ(f.Dati(Codifica_fisso::Utf8, "\n"),
              QByteArray("Caff\xc3\xa8   ") + "   2\n" + "********  15\n" + "gi\xc3\xa0 fatto, t" + "\n");
}

TEST(FileFisso, WrittenWholeUnderItsNameOrNotAtAll)
{
    QTemporaryDir dir;
    const QString nome = dir.filePath(QStringLiteral("ARTICOLI.TXT"));
    {
        // The old file is longer than the 10 bytes that replace it, so anything left of it would
        // show in the comparison. The inner block closes it before Scrivi runs.
        QFile vecchio(nome);
        ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
        vecchio.write("un vecchio file molto piu' lungo del nuovo\r\n");
    }
    File_fisso f(std::vector<Colonna_fissa>{{.larghezza = 3}});
    f.Aggiungi({"A"});
    f.Aggiungi({"BB"});
    QString errore;
    ASSERT_TRUE(f.Scrivi(nome, Codifica_fisso::Cp850, "\r\n", errore)) << errore.toStdString();
    EXPECT_EQ(leggiFile(nome), QByteArray("A  \r\nBB \r\n"));
    EXPECT_FALSE(QFile::exists(nome + QStringLiteral(".tmp")));

    const QString altrove = dir.filePath(QStringLiteral("manca/ARTICOLI.TXT"));
    EXPECT_FALSE(f.Scrivi(altrove, Codifica_fisso::Cp850, "\r\n", errore));
    // The message names the temporary file because that is the one created first; the final name
    // is not touched when this step fails.
    EXPECT_EQ(errore, QStringLiteral("Impossibile creare il file ") + altrove + QStringLiteral(".tmp."));
    EXPECT_FALSE(QFile::exists(altrove));
}

TEST(PortaTesto, OnlyTheAllowedPortsAndFilesOfTheFolder)
{
    QTemporaryDir dir, fuori;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("etichette")));
    // A link inside the folder that leads to a second folder outside it: the path looks internal
    // but its target is not.
    ASSERT_TRUE(QFile::link(fuori.path(), dir.filePath(QStringLiteral("collegamento"))));
    // The target of this link does not exist, so writing through it would create a file outside
    // the folder.
    ASSERT_TRUE(QFile::link(fuori.filePath(QStringLiteral("x.txt")), dir.filePath(QStringLiteral("punta.txt"))));
    struct Caso
    {
        QString nome;
        bool ammesso;
        bool porta;
        QString percorso;
    };
    // Accepted files are returned as resolved paths, so the expected ones must start from the
    // resolved folder too.
    const QString base = QDir(dir.path()).canonicalPath();
    // Port names ignore case, outer blanks and a final colon. They count from 1 and the devices
    // from 0, so LPT3 is /dev/lp2 and COM4 is /dev/ttyS3. An absolute path is accepted if it falls
    // inside the folder. A name that climbs out, passes through a link to the outside, is itself a
    // folder or has no existing parent folder is refused.
    const Caso casi[] = {
        {QStringLiteral("LPT1"), true, true, QStringLiteral("/dev/lp0")},
        {QStringLiteral("lpt3:"), true, true, QStringLiteral("/dev/lp2")},
        {QStringLiteral(" COM1 "), true, true, QStringLiteral("/dev/ttyS0")},
        {QStringLiteral("com4:"), true, true, QStringLiteral("/dev/ttyS3")},
        // Other device names are refused, not taken as files of the folder.
        {QStringLiteral("LPT4"), false, false, {}},
        {QStringLiteral("COM0"), false, false, {}},
        {QStringLiteral("com10:"), false, false, {}},
        {QStringLiteral("PRN"), false, false, {}},
        {QStringLiteral("nul"), false, false, {}},
        {QStringLiteral("/dev/sda"), false, false, {}},
        {QStringLiteral("stampa.txt"), true, false, base + QStringLiteral("/stampa.txt")},
        {QStringLiteral("etichette/foglio.txt"), true, false, base + QStringLiteral("/etichette/foglio.txt")},
        {dir.filePath(QStringLiteral("assoluto.txt")), true, false, base + QStringLiteral("/assoluto.txt")},
        {QStringLiteral("../fuga.txt"), false, false, {}},
        {QStringLiteral("etichette/../../fuga.txt"), false, false, {}},
        {QStringLiteral("/etc/passwd"), false, false, {}},
        {QStringLiteral("collegamento/x.txt"), false, false, {}},
        {QStringLiteral("punta.txt"), false, false, {}},
        {QStringLiteral("etichette"), false, false, {}},
        {QStringLiteral("manca/x.txt"), false, false, {}},
        {QString(), false, false, {}},
    };
    for (const Caso &c : casi) {
        // New for each case, so a result left by an earlier name cannot satisfy the checks. After
        // a refusal the destination must still be empty and the message filled in.
        Destinazione_porta d;
        QString errore;
        EXPECT_EQ(Destinazione_testo(c.nome, dir.path(), d, errore), c.ammesso) << c.nome.toStdString();
        EXPECT_EQ(d.porta, c.porta) << c.nome.toStdString();
        EXPECT_EQ(d.percorso, c.percorso) << c.nome.toStdString();
        EXPECT_EQ(errore.isEmpty(), c.ammesso) << c.nome.toStdString();
    }
    // Without an allowed folder only the ports remain.
    Destinazione_porta d;
    QString errore;
    EXPECT_FALSE(Destinazione_testo(QStringLiteral("stampa.txt"), QString(), d, errore));
    // Ports do not depend on the folder, so an empty one does not stop them.
    EXPECT_TRUE(Destinazione_testo(QStringLiteral("LPT2"), QString(), d, errore));
}

TEST(PortaTesto, AFileGetsTheBytesAndARefusalWritesNothing)
{
    QTemporaryDir dir;
    QString errore;
    // The text carries its own line end and must reach the file byte for byte, with nothing added.
    const QByteArray testo("^XA^FDEtichetta^FS^XZ\r\n");
    ASSERT_TRUE(Scrivi_testo_porta(QStringLiteral("zebra.prn"), dir.path(), testo, errore)) << errore.toStdString();
    EXPECT_EQ(leggiFile(dir.filePath(QStringLiteral("zebra.prn"))), testo);
    EXPECT_FALSE(Scrivi_testo_porta(QStringLiteral("../zebra.prn"), dir.path(), testo, errore));
    EXPECT_EQ(errore, QStringLiteral("ATTENZIONE !\n\nDestinazione di stampa \"../zebra.prn\" non consentita.\n\n"
                                     "Indicare una porta (LPT1-LPT3, COM1-COM4) o un file della cartella prevista."));
    // The refused name would have landed one level above the folder, so that is where its absence
    // is checked.
    QDir su(dir.path());
    su.cdUp();
    EXPECT_FALSE(QFile::exists(su.filePath(QStringLiteral("zebra.prn"))));
}

} // namespace
} // namespace vorn::test
