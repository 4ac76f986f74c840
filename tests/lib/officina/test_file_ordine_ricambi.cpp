/*
 * Checks the export of a spare-parts order to a fixed-width text file, from single fields up to
 * the finished file on disk. Plain tests call the functions that build names, codes and records
 * directly, with the header code passed as an argument. Fixture tests run the whole export in a
 * temporary folder holding the option file, with the answers to the question and the save dialog
 * queued beforehand. Both kinds share one sample order, and the file tests compare its output byte
 * for byte with an expected image written out by hand, so a change of layout must be made in that
 * image too.
 */
#include "lib/officina/file_ordine_ricambi.h"

#include "lib/archivi/archivi.h"
#include "platform/ini/ini_file.h"
#include "platform/table/codepage.h"
#include "platform/ui/scripted_services.h"
#include "support/sessione_prova.h"
#include "support/ui_helpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace vorn;

namespace {

// Unused stretches of a record are filled with spaces, and every column after them depends on
// their exact width.
QByteArray blank(int n)
{
    return QByteArray(n, ' ');
}

// Opened without the Text flag, so CR and LF reach the comparison unchanged. A file that cannot be
// opened gives an empty array, the same as an empty file; tests that need to tell the two apart
// ask QFile::exists.
QByteArray leggi(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// By default a line is neither selected nor deleted, so a test spells out just the flags it
// depends on.
Riga_ordine_ricambi riga(const char *tipo, const QString &articolo, double qta, const QString &note = {},
                         bool selezionata = false, bool eliminata = false)
{
    // Designated initializers must follow the order in which the struct declares its members.
    return {.tipo = QString::fromLatin1(tipo),
            .articolo = articolo,
            .qtaord = qta,
            .note = note,
            .selezionata = selezionata,
            .eliminata = eliminata};
}

// Order 123 of 15.10.2024 for dealer DLR01: three article lines to export
// among a descriptive line, a vehicle line, a deleted line and a line
// without code.
Richiesta_ordine_ricambi ordine()
{
    Richiesta_ordine_ricambi r;
    r.numero = 123;
    r.data = QDate(2024, 10, 15);
    r.concessionario = QStringLiteral("DLR01");
    // The first and last article lines are selected and the middle one is not, so an export of
    // selected lines yields two records instead of three. The vehicle, deleted and codeless lines
    // are selected as well, which shows that selection alone does not bring a line into the file.
    // The trailing blanks of the last code and the control characters in the second note must not
    // shift any column.
    r.righe = {
        riga("A", QStringLiteral("06455-KPP-T01"), 2, QStringLiteral("Urgente"), true),
        riga("V", QStringLiteral(".3"), 0, QStringLiteral("Riga descrittiva")),
        riga("A", QStringLiteral("17210-K35-V00"), 12, QStringLiteral("Già\r\nè\tok"), false),
        riga("M", QStringLiteral("CBR650R"), 1, {}, true),
        riga("A", QStringLiteral("CANCELLATO"), 3, {}, true, true),
        riga("A", QString(), 4, QStringLiteral("senza codice"), true),
        riga("A", QStringLiteral("90001-GHB-000  "), 1, {}, true),
    };
    return r;
}

// The file of that order, all lines, written out field by field.
const QByteArray kTestata = "123456"
                            " "
                            "DLR01    "
                            "SY"
                            "M"
                            "24"
                            "    123"
                            "YX " +
                            blank(15) + "\r\n";
// Each detail is 3 + 15 + 7 + 47 + 12 + 6 + 7 = 97 bytes plus CR LF: fixed prefix, code,
// zero-filled quantity, blanks, note, right-aligned running number, blanks. Accented letters are
// single Windows-1252 bytes, so "Già\r\nè\tok" becomes six bytes and six blanks once its control
// characters are dropped. The initializer reads kTestata, which therefore has to be defined above
// it.
const QByteArray kOrdine = kTestata + //
                           "821"
                           "06455-KPP-T01  "
                           "0000002" +
                           blank(47) +
                           "Urgente     "
                           "     1" +
                           blank(7) + "\r\n" + //
                           "821"
                           "17210-K35-V00  "
                           "0000012" +
                           blank(47) +
                           "Gi\xE0\xE8ok      "
                           "     2" +
                           blank(7) + "\r\n" +
                           "821"
                           "90001-GHB-000  "
                           "0000001" +
                           blank(47) + blank(12) + "     3" + blank(7) + "\r\n";

class FileOrdineRicambi : public ::testing::Test
{
protected:
    // Every fixture test starts with a valid six-digit header code, because the export stops
    // before its first question without one.
    void SetUp() override { codiceTestata(QStringLiteral("123456")); }

    void codiceTestata(const QString &codice)
    {
        // ASSERT_TRUE leaves just this helper when it fails. Called from SetUp, the failure still
        // keeps the test body from running; called from a test body, the code after the call goes
        // on.
        ASSERT_TRUE(IniFile::write(ini().toStdString(), QStringLiteral("TESTATA"), QStringLiteral("CODICE"), codice));
    }
    QString ini() const { return dir.filePath(QStringLiteral("OrdHonda.ini")); }
    QString areaInvio() const
    {
        // Gives an empty string as long as no export has stored a folder, which the
        // cancelled-dialog test relies on.
        return IniFile::read(ini().toStdString(), QStringLiteral("AREA"), QStringLiteral("AREA INVIO"));
    }
    // Answers the question (No unless given) and the save dialog.
    bool esporta(const Richiesta_ordine_ricambi &r, const QString &file, int risposta = ui::IDNO)
    {
        // Answers must be queued before the export runs, as it asks for them while it is working.
        s.prompts.answers.push_back(risposta);
        // A null name queues nothing and stands for a dialog closed without a choice. An empty or
        // blank name that is not null is queued like any other.
        if (!file.isNull())
            s.files.answers.push_back(file);
        return Esporta_ordine_ricambi(r);
    }

    // Must stay declared before the session, whose initializer reads its path. Members are
    // destroyed in reverse order, so the session ends before the folder is removed.
    QTemporaryDir dir;
    test::Sessione_prova sessione{test::Area_sessione{.programma = dir.path().toStdString()}};
    ui::ScriptedServices s;
};

TEST_F(FileOrdineRicambi, AllLinesWrittenByteForByte)
{
    const QString file = dir.filePath(QStringLiteral("OrderPart_20241015_000123.txt"));
    // The helper answers No by default, which means all lines and not just the selected ones.
    ASSERT_TRUE(esporta(ordine(), file));
    EXPECT_EQ(leggi(file), kOrdine);

    ASSERT_EQ(s.prompts.calls.size(), 1u);
    EXPECT_EQ(s.prompts.calls[0].text,
              QStringLiteral("Si vogliono esportare nel File Ordini Honda solo i codici selezionati ?"));
    EXPECT_EQ(s.prompts.calls[0].caption, QStringLiteral(" Generazione File Ordine Honda "));
    // Yes/No with No preset.
    EXPECT_EQ(s.prompts.calls[0].flags & 0xF, ui::MB_YESNO);
    EXPECT_EQ(ui::defaultAnswer(s.prompts.calls[0].flags), ui::IDNO);
    // No folder yet: the bare name is proposed.
    EXPECT_EQ(s.files.proposals, QStringList{QStringLiteral("OrderPart_20241015_000123.txt")});
}

TEST_F(FileOrdineRicambi, OnlySelectedLinesRenumbered)
{
    const QString file = dir.filePath(QStringLiteral("sel.txt"));
    ASSERT_TRUE(esporta(ordine(), file, ui::IDYES));
    // The running number counts written records, not order lines: 90001-GHB-000 is 3 in the full
    // export and 2 here, since the unselected line before it takes no number.
    const QByteArray atteso = kTestata + //
                              "821"
                              "06455-KPP-T01  "
                              "0000002" +
                              blank(47) +
                              "Urgente     "
                              "     1" +
                              blank(7) + "\r\n" + //
                              "821"
                              "90001-GHB-000  "
                              "0000001" +
                              blank(47) + blank(12) + "     2" + blank(7) + "\r\n";
    EXPECT_EQ(leggi(file), atteso);
}

TEST_F(FileOrdineRicambi, HeaderAsTheLayoutShowsIt)
{
    // Order 7 of 03.01.2025, a five-character dealer code.
    const QString t =
        Record_testata_ordine_ricambi(QStringLiteral("123456"), QStringLiteral("AB123"), 7, QDate(2025, 1, 3));
    // Code 6, blank 1, dealer 9, "SYM" 3, year 2, number 7 and "YX " 3 make 31 characters; 15
    // blanks bring the record to 46. The line end is not part of the string. In the second case
    // the year 2100 gives "00", and 999999 still leaves one blank in its seven-character field.
    EXPECT_EQ(t, QStringLiteral("123456 AB123    SYM25      7YX ") + QString(15, QLatin1Char(' ')));
    EXPECT_EQ(t.size(), Lunghezza_testata_ordine_ricambi);
    // The largest order number fills its field without moving the rest.
    EXPECT_EQ(Record_testata_ordine_ricambi(QStringLiteral("123456"), QStringLiteral("123456789"), 999999,
                                            QDate(2100, 12, 31))
                  .left(31),
              QStringLiteral("123456 123456789SYM00 999999YX "));
}

TEST(CodiceConcessionario, KeptUpToNineCharacters)
{
    // Blanks around the code are removed before it is measured, so these eleven characters give a
    // valid nine. A code of ten is refused with an empty result instead of being cut, which would
    // turn it into a different code.
    EXPECT_EQ(Codice_concessionario(QStringLiteral(" 123456789 ")), QStringLiteral("123456789"));
    EXPECT_EQ(Codice_concessionario(QStringLiteral("1234567890")), QString());
    EXPECT_EQ(Codice_concessionario(QString()), QString());
}

TEST(NomeFileOrdineRicambi, DateAndNumberWithZeros)
{
    // The number is zero-filled to six digits here, whereas the header record pads it with blanks.
    EXPECT_EQ(Nome_file_ordine_ricambi(123, QDate(2024, 10, 15)), QStringLiteral("OrderPart_20241015_000123.txt"));
    EXPECT_EQ(Nome_file_ordine_ricambi(999999, QDate(2025, 1, 3)), QStringLiteral("OrderPart_20250103_999999.txt"));
}

// One exported line: the detail record from position 4 to 25 (code and
// quantity) and from 73 to 84 (note).
struct CasoDettaglio
{
    const char *nome;
    QString articolo;
    double qta;
    QString note;
    // Expected bytes in Windows-1252, already padded: 15 + 7 = 22 for code and quantity, 12 for
    // the note.
    QByteArray codice_qta, nota;
};

TEST(DettaglioOrdineRicambi, FieldsFittedToTheirWidths)
{
    // Notes are cut to 12 characters, while an overlong code is refused in the test below. A
    // quantity a hair above 3 counts as 3, so rounding noise does not reject a line. Characters
    // the code page lacks become one "?" each, even the emoji, which takes two UTF-16 units; the
    // euro sign exists there as 0x80. The literal with \x7F is split because the following "d" is
    // a hex digit and would be read as part of the escape.
    const CasoDettaglio casi[] = {
        {"codice di 15", QStringLiteral("ABCDEFGHIJKLMNO"), 12, {}, "ABCDEFGHIJKLMNO0000012", blank(12)},
        {"quantita massima", QStringLiteral("X1"), 9999999, {}, "X1             9999999", blank(12)},
        {"quantita zero", QStringLiteral("X1"), 0, {}, "X1             0000000", blank(12)},
        {"resto di virgola mobile", QStringLiteral("X1"), 3.0000000001, {}, "X1             0000003", blank(12)},
        {"blanchi finali del codice", QStringLiteral("X1     "), 1, {}, "X1             0000001", blank(12)},
        {"nota tagliata", QStringLiteral("X1"), 1, QStringLiteral("Consegna urgente"), "X1             0000001",
         "Consegna urg"},
        {"nota con ritorni", QStringLiteral("X1"), 1,
         QStringLiteral("a\r\nb\tc\x7F"
                        "d\u0085e"),
         "X1             0000001", "abcde       "},
        {"fuori dalla code page", QStringLiteral("X1"), 1, QStringLiteral("Ok \U0001F600 \u0101 \u20AC"),
         "X1             0000001", "Ok ? ? \x80    "},
        {"accenti", QStringLiteral("X1"), 1, QStringLiteral("Perché più"), "X1             0000001",
         "Perch\xE9 pi\xF9  "},
        {"codice con tabulazione", QStringLiteral("X\t1"), 1, {}, "X1             0000001", blank(12)},
    };
    for (const CasoDettaglio &c : casi) {
        SCOPED_TRACE(c.nome);
        Richiesta_ordine_ricambi r;
        r.numero = 1;
        r.data = QDate(2025, 1, 3);
        r.righe = {riga("A", c.articolo, c.qta, c.note)};
        const Contenuto_ordine_ricambi f = Componi_ordine_ricambi(r, QStringLiteral("123456"), false);
        EXPECT_TRUE(f.scarti.isEmpty());
        // Record 0 is the header, so the details start at index 1.
        ASSERT_EQ(f.record.size(), 2);
        // Records are Unicode strings until they are encoded. Width has to hold in bytes, so the
        // length is measured after the conversion.
        const std::string d = encodeCodePage(CodePage::Cp1252, f.record[1]);
        ASSERT_EQ(d.size(), size_t(Lunghezza_dettaglio_ordine_ricambi));
        EXPECT_EQ(QByteArray::fromStdString(d), "821" + c.codice_qta + blank(47) + c.nota + "     1" + blank(7));
    }
}

// Lines left out, each with its message; the others keep consecutive
// running numbers.
TEST(DettaglioOrdineRicambi, LinesThatDoNotFitAreReportedAndLeftOut)
{
    const QString attenzione = QStringLiteral("ATTENZIONE !\n\nCodice Articolo \"");
    const QString fine = QStringLiteral("\n\nCodice non esportato.");
    Richiesta_ordine_ricambi r;
    r.numero = 5;
    r.data = QDate(2025, 2, 1);
    // P5 fixes the order of the checks: 9999999.9 is both fractional and above the maximum, and
    // the message about whole numbers wins. P2, at 10000000, is whole and one above the limit, so
    // it gets the other message.
    r.righe = {
        riga("A", QStringLiteral("P1"), 1),        riga("A", QStringLiteral("ABCDEFGHIJKLMNOP"), 1),
        riga("A", QStringLiteral("P2"), 10000000), riga("A", QStringLiteral("P3"), 2.5),
        riga("A", QStringLiteral("P4"), -1),       riga("A", QStringLiteral("P5"), 9999999.9),
        riga("A", QStringLiteral("P6"), 2),
    };
    const Contenuto_ordine_ricambi f = Componi_ordine_ricambi(r, QStringLiteral("123456"), false);
    // Messages come in the order of the lines, and the comparison of the whole list also proves
    // that P1 and P6 raise none.
    EXPECT_EQ(f.scarti,
              QStringList({attenzione + QStringLiteral("ABCDEFGHIJKLMNOP\" superiore di 15 caratteri.") + fine,
                           attenzione + QStringLiteral("P2\".\n\nLaqtà selezionata è superiore a 9999999.") + fine,
                           attenzione + QStringLiteral("P3\".\n\nLa qtà selezionata non è un numero intero.") + fine,
                           attenzione + QStringLiteral("P4\".\n\nLa qtà selezionata è negativa.") + fine,
                           attenzione + QStringLiteral("P5\".\n\nLa qtà selezionata non è un numero intero.") + fine}));
    ASSERT_EQ(f.record.size(), 3);
    EXPECT_EQ(f.record[1].left(25), QStringLiteral("821P1             0000001"));
    EXPECT_EQ(f.record[2].left(25), QStringLiteral("821P6             0000002"));
    // Index 84 counted from zero is position 85, where the running number begins. P6 is the
    // seventh line but gets 2, because refused lines use up no number.
    EXPECT_EQ(f.record[1].mid(84, 6), QStringLiteral("     1"));
    EXPECT_EQ(f.record[2].mid(84, 6), QStringLiteral("     2"));
}

// Input typed while the lines are walked is taken off the queue.
TEST(DettaglioOrdineRicambi, InputTypedDuringTheWalkIsDropped)
{
    QWidget form;
    auto *campo = new QLineEdit(&form);
    test::showActive(&form);
    // The key waits in the queue until events are processed, so it stands for typing that happens
    // during the walk.
    test::queueKey(campo, Qt::Key_5, QStringLiteral("5"));
    const Contenuto_ordine_ricambi f = Componi_ordine_ricambi(ordine(), QStringLiteral("123456"), false);
    EXPECT_EQ(f.record.size(), 4);
    // Delivers whatever is still queued. Without this step the field would be empty even if the
    // key had been left waiting, and the check would prove nothing.
    test::pump();
    EXPECT_TRUE(campo->text().isEmpty());
}

TEST_F(FileOrdineRicambi, RefusedLinesShownOneByOneTheRestWritten)
{
    Richiesta_ordine_ricambi r = ordine();
    // Placed between exported lines, so a gap in the running numbers would make the file differ
    // from the full image.
    r.righe.insert(r.righe.begin() + 1, riga("A", QStringLiteral("MEZZA"), 0.5));
    const QString file = dir.filePath(QStringLiteral("x.txt"));
    ASSERT_TRUE(esporta(r, file));
    EXPECT_EQ(s.prompts.texts(),
              QStringList({QStringLiteral("Si vogliono esportare nel File Ordini Honda solo i codici selezionati ?"),
                           QStringLiteral("ATTENZIONE !\n\nCodice Articolo \"MEZZA\".\n\nLa qtà selezionata non è "
                                          "un numero intero.\n\nCodice non esportato.")}));
    EXPECT_EQ(leggi(file), kOrdine);
}

TEST_F(FileOrdineRicambi, NothingToExportNoDialog)
{
    // Yes, and no selected article line.
    Richiesta_ordine_ricambi r = ordine();
    // Inverts the choice: every article line is unselected and all others are selected. Answering
    // Yes must then find nothing, although selected lines exist.
    for (Riga_ordine_ricambi &x : r.righe)
        x.selezionata = x.tipo != u"A";
    EXPECT_FALSE(esporta(r, dir.filePath(QStringLiteral("x.txt")), ui::IDYES));
    // Index 1 is the message after the question; value() gives an empty string if it never came,
    // so the check fails without reading past the end.
    EXPECT_EQ(s.prompts.texts().value(1),
              QStringLiteral("ATTENZIONE ! Articoli da esportare su file Ordini Honda non selezionati."));
    EXPECT_TRUE(s.files.captions.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.txt"))));
}

TEST_F(FileOrdineRicambi, FolderRememberedAndProposedNextTime)
{
    // The folder has to exist beforehand, since the export does not write into a missing one, as
    // the unwritable-file test shows.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("invio")));
    const QString cartella = dir.filePath(QStringLiteral("invio"));
    // A name typed without extension gets ".txt".
    ASSERT_TRUE(esporta(ordine(), cartella + QStringLiteral("/ordine")));
    EXPECT_EQ(leggi(cartella + QStringLiteral("/ordine.txt")), kOrdine);
    EXPECT_EQ(areaInvio(), cartella);

    ASSERT_TRUE(esporta(ordine(), cartella + QStringLiteral("/due.txt")));
    ASSERT_EQ(s.files.proposals.size(), 2);
    // The dialog proposes the remembered folder with the generated name, not the name typed the
    // time before.
    EXPECT_EQ(s.files.proposals[1], cartella + QStringLiteral("/OrderPart_20241015_000123.txt"));
    // The header code beside the folder is kept.
    EXPECT_EQ(Leggi_opzioni_ordine_ricambi().codice_testata, QStringLiteral("123456"));
}

TEST_F(FileOrdineRicambi, CancelledDialogWritesNothing)
{
    EXPECT_FALSE(esporta(ordine(), QString()));
    // A name made of blanks counts as a cancelled dialog and brings no error message.
    EXPECT_FALSE(esporta(ordine(), QStringLiteral("   ")));
    EXPECT_EQ(s.prompts.calls.size(), 2u); // the two questions, no message
    EXPECT_EQ(areaInvio(), QString());
    // The option file from SetUp is the sole file left, so no stray output was created under any
    // name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("OrdHonda.ini")});
}

TEST_F(FileOrdineRicambi, ExistingFileReplacedWhole)
{
    const QString file = dir.filePath(QStringLiteral("ordine.txt"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The old content is longer than the new: the order takes 48 + 3 x 99 = 345 bytes. If the
        // file were overwritten without being truncated, leftover Z bytes would follow the last
        // record.
        f.write(QByteArray(4000, 'Z'));
    }
    ASSERT_TRUE(esporta(ordine(), file));
    EXPECT_EQ(leggi(file), kOrdine);
}

TEST_F(FileOrdineRicambi, UnwritableFileReported)
{
    // The folder "manca" is never created, so opening the file for writing fails.
    const QString file = dir.filePath(QStringLiteral("manca/ordine.txt"));
    EXPECT_FALSE(esporta(ordine(), file));
    EXPECT_EQ(s.prompts.texts().value(1), QStringLiteral("ATTENZIONE ! File Ordine Honda non generato."));
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(FileOrdineRicambi, HeaderCodeRequiredBeforeAnything)
{
    // Covers an empty code, one digit too few, a letter in the last place and one digit too many;
    // exactly six digits are accepted.
    for (const QString &codice :
         {QString(), QStringLiteral("12345"), QStringLiteral("12345A"), QStringLiteral("1234567")}) {
        SCOPED_TRACE(codice.toStdString());
        codiceTestata(codice);
        // Recorded calls add up over the loop, so they are cleared to let each pass count its own
        // message.
        s.prompts.calls.clear();
        // Called directly and not through the helper, which would queue an answer to a question
        // that is never asked here.
        EXPECT_FALSE(Esporta_ordine_ricambi(ordine()));
        ASSERT_EQ(s.prompts.calls.size(), 1u);
        EXPECT_TRUE(s.prompts.calls[0].text.startsWith(
            QStringLiteral("ATTENZIONE ! Codice di testata del File Ordine Honda non impostato.")));
        EXPECT_TRUE(s.files.captions.isEmpty());
    }
}

TEST_F(FileOrdineRicambi, OptionFileFoundInAnyCase)
{
    ASSERT_TRUE(QFile::rename(ini(), dir.filePath(QStringLiteral("ORDHONDA.INI"))));
    EXPECT_EQ(Leggi_opzioni_ordine_ricambi().codice_testata, QStringLiteral("123456"));
    ASSERT_TRUE(esporta(ordine(), dir.filePath(QStringLiteral("x.txt"))));
    // The folder must land in the file as it was found. The last check shows that no second option
    // file appeared under the usual spelling, which needs a file system that distinguishes case.
    EXPECT_EQ(IniFile::read(dir.filePath(QStringLiteral("ORDHONDA.INI")).toStdString(), QStringLiteral("AREA"),
                            QStringLiteral("AREA INVIO")),
              dir.path());
    EXPECT_FALSE(QFile::exists(ini()));
}

// The form's path: the saved header and the line buffer as tables.
TEST_F(FileOrdineRicambi, SavedOrderAndBufferToFile)
{
    const std::filesystem::path cartella = dir.path().toStdString();
    Tabella ordfor{QStringLiteral("ORDFOR")};
    ordfor.CreateNew(cartella / "ORDFOR.DBF");
    ordfor.CreateField(QStringLiteral("NUMERO"), 'N', 6);
    ordfor.CreateField(QStringLiteral("DATA"), 'D', 8);
    ordfor.CreateExec();
    ordfor.Open(cartella / "ORDFOR.DBF");
    // Both orders carry the same date, so it is the number that shows which record was read.
    for (const int numero : {122, 123}) {
        ordfor.AppendBlank();
        ordfor.ReplaceDouble("NUMERO", numero);
        ordfor.ReplaceDate("DATA", QDate(2024, 10, 15));
        ordfor.Commit();
    }
    ordfor.Unlock(0);

    Tabella buffer{QStringLiteral("_ORDMOVF")};
    buffer.CreateNew(cartella / "_ORDMOVF.DBF");
    buffer.CreateField(QStringLiteral("TIPO"), 'C', 1);
    buffer.CreateField(QStringLiteral("ARTICOLO"), 'C', 20);
    buffer.CreateField(QStringLiteral("QTAORD"), 'N', 13, 3);
    buffer.CreateField(QStringLiteral("NOTE"), 'C', 50);
    buffer.CreateField(QStringLiteral("SELEZIONA"), 'N', 1);
    buffer.CreateField(QStringLiteral("ELIMINATO"), 'N', 1);
    buffer.CreateExec();
    buffer.Open(cartella / "_ORDMOVF.DBF");
    // The range names a member of the temporary directly, which keeps the whole request alive
    // until the loop ends.
    for (const Riga_ordine_ricambi &x : ordine().righe) {
        buffer.AppendBlank();
        buffer.ReplaceString("TIPO", x.tipo);
        buffer.ReplaceString("ARTICOLO", x.articolo);
        buffer.ReplaceDouble("QTAORD", x.qtaord);
        buffer.ReplaceString("NOTE", x.note);
        buffer.ReplaceDouble("SELEZIONA", x.selezionata ? 1 : 0);
        buffer.ReplaceDouble("ELIMINATO", x.eliminata ? 1 : 0);
        buffer.Commit();
    }
    // A record deleted in the table counts as a deleted line too.
    buffer.AppendBlank();
    buffer.ReplaceString("TIPO", QStringLiteral("A"));
    buffer.ReplaceString("ARTICOLO", QStringLiteral("RIMOSSO"));
    buffer.ReplaceDouble("QTAORD", 1);
    buffer.Commit();
    buffer.Delete();
    buffer.Commit();
    buffer.Unlock(0);

    // The saved header is taken from the current record, so the table must stand on order 123, the
    // second one, before the call.
    ordfor.Go(2);
    const Richiesta_ordine_ricambi r = Richiesta_ordine_ricambi_salvato(ordfor, buffer, QStringLiteral("DLR01"));
    EXPECT_EQ(r.numero, 123);
    EXPECT_EQ(r.data, QDate(2024, 10, 15));
    // Seven sample lines plus the removed record: deleted lines are handed over with their flag
    // set, and it is the export that leaves them out.
    ASSERT_EQ(r.righe.size(), 8u);
    // The code comes back without the blanks that fill its 20-character field.
    EXPECT_EQ(r.righe[6].articolo, QStringLiteral("90001-GHB-000"));
    EXPECT_TRUE(r.righe[7].eliminata);

    const QString file = dir.filePath(QStringLiteral("ordine.txt"));
    ASSERT_TRUE(esporta(r, file));
    // The same image as for the order built in memory: passing through the tables changes no byte,
    // and RIMOSSO does not appear.
    EXPECT_EQ(leggi(file), kOrdine);
}

} // namespace
