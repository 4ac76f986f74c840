/*
 * Builds real archives in temporary folders, extracts them and compares the bytes on disk. An
 * archive is made by create, then setPassword if wanted, then addFiles for each folder and mask,
 * and last close, which reports progress and can be cancelled. Extraction is checked as all or
 * nothing: after a refusal or a cancel the destination must hold what it held before. The shell
 * commands unzip, zip and python3 act as the other side, so these tests need them installed.
 */
#include "platform/zip/zip_archive.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace vorn::zip;

namespace {

// Creates the parent folders first, so a test can name a nested path directly. The temporary
// stream closes at the end of the statement, so the file is complete on return.
void writeFile(const fs::path &p, const std::string &text)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so comparing with a non-empty text also
// proves that the file exists.
std::string readFile(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The path is initialised from the temporary folder, so the two members must keep this order. The
// folder and all it holds go away with the object.
struct Folders
{
    QTemporaryDir tmp;
    fs::path root{tmp.path().toStdString()};
};

} // namespace

TEST(ZipMask, WindowsWildcards)
{
    // Case does not count, and "*.*" also takes a name without a dot. "*" may stand for nothing,
    // as in ".RTM", while "?" takes exactly one character. The mask must cover the whole name, so
    // "*.NTX" does not take "A.NTX.BAK".
    struct Case
    {
        const char *mask, *name;
        bool match;
    } cases[] = {
        {"*.DBF", "ARTICOLI.DBF", true}, {"*.DBF", "articoli.dbf", true}, {"*.DBF", "ARTICOLI.DBT", false},
        {"*.*", "LEGGIMI", true},        {"*.NTX", "A.NTX.BAK", false},   {"?.INI", "A.INI", true},
        {"?.INI", "AB.INI", false},      {"*.RTM", ".RTM", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(maskMatches(QString::fromLatin1(c.mask), QString::fromLatin1(c.name)), c.match)
            << c.mask << " " << c.name;
}

TEST(ZipArchive, WritesFullPathsThatUnzipAcceptsAndExtractsFlat)
{
    Folders f;
    const fs::path a = f.root / "area", b = f.root / "comune", dest = f.root / "dest";
    writeFile(a / "ARTICOLI.DBF", std::string(5000, 'x') + "fine");
    writeFile(a / "ARTICOLI.NTX", "indice");
    writeFile(a / "note.txt", "non presa");
    // Fits the "*.DBF" mask but sits in a subfolder; the count of 3 below shows that addFiles,
    // called with false, does not go down into it.
    writeFile(a / "sotto" / "SOTTO.DBF", "sotto");
    writeFile(b / "TABM2.DBF", "catalogo");
    fs::permissions(b / "TABM2.DBF", fs::perms::owner_read, fs::perm_options::replace);
    fs::create_directories(dest);
    writeFile(dest / "TABM2.DBF", "vecchio");
    // The target of the same name is read-only too, so extraction has to replace a file it could
    // not simply open for writing.
    fs::permissions(dest / "TABM2.DBF", fs::perms::owner_read, fs::perm_options::replace);
    writeFile(dest / "ALTRO.DBF", "resta");

    const fs::path zip = a / "copia.Zip"; // inside a folder it adds: never added to itself
    ZipWriter w;
    QString error;
    ASSERT_TRUE(w.create(zip, &error)) << error.toStdString();
    ASSERT_TRUE(w.addFiles(a, {"*.DBF", "*.NTX", "*.ZIP"}, false, &error));
    ASSERT_TRUE(w.addFiles(b, {"*.*"}, false, &error));
    ASSERT_TRUE(w.addFiles(a, {"*.DBF"}, false, &error)); // again: no duplicate entries
    // A folder that does not exist counts as success and adds nothing.
    ASSERT_TRUE(w.addFiles(f.root / "manca", {"*.*"}, false, &error));
    // ARTICOLI.DBF, ARTICOLI.NTX and TABM2.DBF.
    EXPECT_EQ(w.count(), 3);
    int lastOverall = -1;
    bool started = false;
    QStringList files;
    Progress p;
    // The start flag is remembered once seen, since later calls may come without it; the
    // percentage keeps the last value, which must end at 100.
    p.onOverall = [&](int pct, bool start, bool &) {
        started = started || start;
        lastOverall = pct;
    };
    // The same file can be reported many times as it advances, so its name is kept once.
    p.onFile = [&](const QString &file, int, bool &) {
        if (!files.contains(file))
            files << file;
    };
    ASSERT_TRUE(w.close(p, nullptr, &error)) << error.toStdString();
    EXPECT_TRUE(started);
    EXPECT_EQ(lastOverall, 100);
    EXPECT_FALSE(files.isEmpty());

    std::vector<std::string> names;
    ASSERT_TRUE(listEntries(zip, names));
    ASSERT_EQ(names.size(), 3u);
    // Entries keep the order in which they were added, and each is named by its full path without
    // the leading slash.
    EXPECT_EQ(names[0], entryName(a / "ARTICOLI.DBF"));
    EXPECT_EQ(names[0].front(), fs::path(entryName(a)).generic_string().front()); // no leading '/'
    EXPECT_NE(names[0][0], '/');

    // -t reads every entry and checks its CRC without writing anything; the exit code is 0 only if
    // all of them pass.
    const std::string cmd = "unzip -tqq '" + zip.string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);

    ASSERT_TRUE(extractFlat(zip, dest, {}, nullptr, &error)) << error.toStdString();
    EXPECT_EQ(readFile(dest / "ARTICOLI.DBF"), readFile(a / "ARTICOLI.DBF"));
    EXPECT_EQ(readFile(dest / "TABM2.DBF"), "catalogo"); // read-only file replaced
    EXPECT_EQ(readFile(dest / "ALTRO.DBF"), "resta");
    // rfind with position 0 tests only the start of the name, so a result of 0 would mean a folder
    // with this prefix was left behind.
    for (const auto &e : fs::directory_iterator(dest))
        EXPECT_NE(e.path().filename().string().rfind(".ripristino", 0), 0u) << "staging folder left";
}

TEST(ZipArchive, DamagedOrForeignArchiveLeavesTheFolderAsItWas)
{
    Folders f;
    const fs::path a = f.root / "a", dest = f.root / "dest";
    std::string big;
    // Varied digits (0, 7919, 5831, ...) keep the compressed data long, so that an offset of 200
    // from the entry's header falls inside it.
    for (int i = 0; i < 20000; ++i)
        big += std::to_string(i * 7919 % 10007);
    writeFile(a / "UNO.DBF", big);
    writeFile(a / "DUE.DBF", big + "due");
    fs::create_directories(dest);
    writeFile(dest / "UNO.DBF", "originale");
    const fs::path zip = f.root / "c.zip";
    ZipWriter w;
    ASSERT_TRUE(w.create(zip));
    ASSERT_TRUE(w.addFiles(a, {"*.DBF"}, false));
    ASSERT_TRUE(w.close());

    // A byte flipped inside the second entry's compressed data.
    std::string bytes = readFile(zip);
    // The first local header is at offset 0, so searching from 4 finds the second. That entry is
    // UNO.DBF, as the messages below show; DUE.DBF comes before it and is intact, yet must not
    // appear in the destination either.
    const size_t second = bytes.find("PK\x03\x04", 4);
    ASSERT_NE(second, std::string::npos);
    bytes[second + 200] = char(bytes[second + 200] ^ 0x5a);
    const fs::path bad = f.root / "rotto.zip";
    writeFile(bad, bytes);
    // The second entry's method, in its local and central header, one no
    // program writes.
    bytes = readFile(zip);
    // The inner search finds the first central header, and starting 4 bytes after it gives the
    // second, which describes the same entry as the second local header.
    const size_t central = bytes.find("PK\x01\x02", bytes.find("PK\x01\x02") + 4);
    ASSERT_NE(central, std::string::npos);
    // The method field is at offset 8 in a local header and at 10 in a central one. It is
    // little-endian, so setting the low byte is enough for a small number.
    bytes[second + 8] = bytes[central + 10] = 17;
    const fs::path method = f.root / "metodo.zip";
    writeFile(method, bytes);
    const fs::path foreign = f.root / "straniero.zip";
    writeFile(foreign, "questo non è un archivio");
    const fs::path cut = f.root / "corto.zip";
    // The central directory is at the end of a ZIP file, so the first half has none and is
    // reported like a file of another kind.
    writeFile(cut, readFile(zip).substr(0, readFile(zip).size() / 2));

    // The reason in Italian words, never libzip's English.
    const struct
    {
        fs::path archive;
        const char *reason;
    } cases[] = {
        {bad, ", file UNO.DBF: dati danneggiati."},
        {method, ", file UNO.DBF: metodo di compressione non gestito."},
        {foreign, " non valido: non è un archivio ZIP."},
        {cut, " non valido: non è un archivio ZIP."},
        {f.root / "manca.zip", " non valido: il file non esiste."},
    };
    // All cases share one destination, which works only because each refusal leaves it untouched.
    for (const auto &c : cases) {
        QString error;
        EXPECT_FALSE(extractFlat(c.archive, dest, {}, nullptr, &error)) << c.archive;
        EXPECT_EQ(error.toStdString(), "Archivio " + c.archive.string() + c.reason);
        EXPECT_EQ(readFile(dest / "UNO.DBF"), "originale") << c.archive;
        EXPECT_FALSE(fs::exists(dest / "DUE.DBF")) << c.archive;
    }
}

TEST(ZipArchive, CancelLeavesNoArchiveAndNoChange)
{
    Folders f;
    const fs::path a = f.root / "a", dest = f.root / "dest";
    writeFile(a / "UNO.DBF", std::string(300000, 'u'));
    writeFile(a / "DUE.DBF", std::string(300000, 'd'));
    const fs::path zip = f.root / "c.zip";
    {
        ZipWriter w;
        ASSERT_TRUE(w.create(zip));
        ASSERT_TRUE(w.addFiles(a, {"*.DBF"}, false));
        Progress p;
        p.onFile = [](const QString &, int, bool &cancel) { cancel = true; };
        bool cancelled = false;
        EXPECT_FALSE(w.close(p, &cancelled));
        EXPECT_TRUE(cancelled);
        // Checked while the writer still exists, so it is the cancelled close that leaves no file,
        // not the destructor.
        EXPECT_FALSE(fs::exists(zip));
    }
    ZipWriter w;
    ASSERT_TRUE(w.create(zip));
    ASSERT_TRUE(w.addFiles(a, {"*.DBF"}, false));
    ASSERT_TRUE(w.close());
    fs::create_directories(dest);
    Progress p;
    // DUE.DBF comes first and is let through; the cancel arrives at UNO.DBF. An empty destination
    // then shows that an entry already handled is not left there.
    p.onFile = [](const QString &file, int, bool &cancel) { cancel = file == QLatin1String("UNO.DBF"); };
    bool cancelled = false;
    EXPECT_FALSE(extractFlat(zip, dest, p, &cancelled));
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(fs::is_empty(dest));
}

TEST(ZipArchive, NameTakenByAFolderLeavesEveryFileAsItWas)
{
    Folders f;
    const fs::path a = f.root / "a", dest = f.root / "dest";
    writeFile(a / "ARTICOLI.DBF", "nuovo");
    writeFile(a / "SOTTO", "un file col nome di una cartella");
    writeFile(a / "ZETA.DBF", "nuovo");
    writeFile(dest / "ARTICOLI.DBF", "vecchio");
    writeFile(dest / "SOTTO" / "DENTRO.DBF", "dentro");
    const fs::path zip = f.root / "c.zip";
    ZipWriter w;
    ASSERT_TRUE(w.create(zip));
    // One call per mask fixes the entry order, putting the clash in the middle: ARTICOLI.DBF
    // before it must keep its old content, and ZETA.DBF after it must not appear.
    for (const char *mask : {"ARTICOLI.DBF", "SOTTO", "ZETA.DBF"}) // in this order
        ASSERT_TRUE(w.addFiles(a, {QString::fromLatin1(mask)}, false));
    ASSERT_TRUE(w.close());

    QString error;
    EXPECT_FALSE(extractFlat(zip, dest, {}, nullptr, &error));
    EXPECT_TRUE(error.contains(QLatin1String("SOTTO"))) << error.toStdString();
    EXPECT_EQ(readFile(dest / "ARTICOLI.DBF"), "vecchio");
    EXPECT_EQ(readFile(dest / "SOTTO" / "DENTRO.DBF"), "dentro");
    EXPECT_FALSE(fs::exists(dest / "ZETA.DBF"));
    for (const auto &e : fs::directory_iterator(dest))
        EXPECT_NE(e.path().filename().string().rfind(".ripristino", 0), 0u) << "staging folder left";
}

TEST(ZipArchive, PackagesWithTraditionalEncryptionBothWays)
{
    Folders f;
    const fs::path area = f.root / "agenti", in = f.root / "arrivo";
    writeFile(area / "S_CLIENT.DBF", std::string(3000, 'c') + "fine");
    writeFile(area / "S_ARTICO.DBF", "articoli");
    writeFile(area / "ALTRO.DBF", "non va");
    fs::create_directories(in);
    // The hex escape ends at "x", which is no hex digit, so the byte is 0xE0. Alone it is not
    // valid UTF-8, so the password has to travel as raw bytes.
    const std::string password = "Pw9z\xe0x!"; // lower case, digits, an accented byte
    const fs::path zip = f.root / "0025.ZIP";
    ZipWriter w;
    ASSERT_TRUE(w.create(zip));
    w.setPassword(password);
    ASSERT_TRUE(w.addFiles(area, {"S_*.*"}, false));
    ASSERT_TRUE(w.close());

    // The peer opens it with the password and refuses a wrong one.
    const std::string test = "unzip -tqq -P '" + password + "' '" + zip.string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(test.c_str()), 0);
    // Differs from the right password in one byte only, a plain "a" for the accented one.
    const std::string wrong = "unzip -tqq -P 'Pw9zax!' '" + zip.string() + "' >/dev/null 2>&1";
    EXPECT_NE(std::system(wrong.c_str()), 0);

    ExtractOptions opt;
    opt.password = "sbagliata";
    QString error;
    EXPECT_FALSE(extractEntries(zip, in, opt, {}, nullptr, &error));
    EXPECT_TRUE(error.endsWith(QStringLiteral("password errata."))) << error.toStdString();
    EXPECT_TRUE(fs::is_empty(in));
    // Every wrong password is refused as such, also the one in 256 that
    // passes the encryption's one-byte check.
    for (int i = 0; i < 3000; ++i) {
        opt.password = "sbagliata" + std::to_string(i);
        ASSERT_FALSE(extractEntries(zip, in, opt, {}, nullptr, &error));
        ASSERT_TRUE(error.endsWith(QStringLiteral("password errata."))) << i << " " << error.toStdString();
    }
    EXPECT_TRUE(fs::is_empty(in));
    opt.password = password;
    ASSERT_TRUE(extractEntries(zip, in, opt, {}, nullptr, &error)) << error.toStdString();
    EXPECT_EQ(readFile(in / "S_CLIENT.DBF"), readFile(area / "S_CLIENT.DBF"));
    EXPECT_FALSE(fs::exists(in / "ALTRO.DBF"));

    // A return package made by the peer: only the entries of the mask, by
    // their bare names.
    const fs::path back = f.root / "ritorno";
    writeFile(back / "A_ORDINI.DBF", "ordini");
    writeFile(back / "sub" / "A_RIGHE.DBF", "righe");
    writeFile(back / "LEGGIMI.TXT", "no");
    const fs::path ret = f.root / "A_0025.ZIP";
    // Changing folder first keeps the entry names relative, so one is stored as "sub/A_RIGHE.DBF"
    // and must come out as plain A_RIGHE.DBF.
    const std::string make = "cd '" + back.string() + "' && zip -qr -P '" + password + "' '" + ret.string() +
                             "' A_ORDINI.DBF sub/A_RIGHE.DBF LEGGIMI.TXT";
    ASSERT_EQ(std::system(make.c_str()), 0);
    const fs::path got = f.root / "presi";
    fs::create_directories(got);
    // The options still carry the right password from the step before.
    opt.masks = {QStringLiteral("A_*.*")};
    ASSERT_TRUE(extractEntries(ret, got, opt, {}, nullptr, &error)) << error.toStdString();
    EXPECT_EQ(readFile(got / "A_ORDINI.DBF"), "ordini");
    EXPECT_EQ(readFile(got / "A_RIGHE.DBF"), "righe");
    EXPECT_FALSE(fs::exists(got / "LEGGIMI.TXT"));
    EXPECT_FALSE(fs::exists(got / "sub"));
}

TEST(ZipArchive, OutsideArchivesAreTrustedOnlyByShape)
{
    Folders f;
    const fs::path dest = f.root / "dest";
    fs::create_directories(dest);
    writeFile(dest / "A_ORDINI.DBF", "nostro");
    // Names that climb out of the folder, and one entry too large.
    const fs::path climb = f.root / "sali.zip", big = f.root / "grande.zip";
    // Writes both archives anew at each run: the first argument is the climbing one, the second
    // the large one, the third the name of the bad entry. A good A_ORDINI.DBF precedes the bad
    // entry, so extracting as it goes would overwrite ours before the refusal.
    const std::string py =
        "/usr/bin/python3 -c \"import zipfile,sys\n"
        "z=zipfile.ZipFile(sys.argv[1],'w'); z.writestr('A_ORDINI.DBF','buono');"
        " z.writestr(sys.argv[3],'cattivo'); z.close()\n"
        "z=zipfile.ZipFile(sys.argv[2],'w',zipfile.ZIP_DEFLATED); z.writestr('A_RIGHE.DBF','x'*100000);"
        " z.close()\" '" +
        climb.string() + "' '" + big.string() + "' ";
    // A step up, a step up hidden behind a folder, an absolute path and a drive letter. The last
    // part of each name fits the mask, so the entry cannot just be skipped as unwanted.
    for (const char *name : {"../A_EVIL.DBF", "x/../../A_EVIL.DBF", "/tmp/A_EVIL.DBF", "C:\\\\A_EVIL.DBF"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(std::system((py + "'" + name + "'").c_str()), 0);
        ExtractOptions opt;
        opt.masks = {QStringLiteral("A_*.*")};
        QString error;
        EXPECT_FALSE(extractEntries(climb, dest, opt, {}, nullptr, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("uscirebbe dalla cartella"))) << error.toStdString();
        EXPECT_EQ(readFile(dest / "A_ORDINI.DBF"), "nostro") << "nothing of a refused archive is taken";
        EXPECT_FALSE(fs::exists(f.root / "A_EVIL.DBF"));
    }
    ExtractOptions opt;
    // The limit is on the unpacked size: 100000 equal characters deflate to far less than 50000
    // bytes, yet the entry is refused.
    opt.maxEntryBytes = 50000;
    QString error;
    EXPECT_FALSE(extractEntries(big, dest, opt, {}, nullptr, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("troppo grande"))) << error.toStdString();
    EXPECT_FALSE(fs::exists(dest / "A_RIGHE.DBF"));
    // Zero means no limit, so here only the total of 1000 can refuse the archive; with both at
    // zero the same archive is extracted whole.
    opt.maxEntryBytes = 0;
    opt.maxTotalBytes = 1000;
    EXPECT_FALSE(extractEntries(big, dest, opt, {}, nullptr, &error));
    opt.maxTotalBytes = 0;
    EXPECT_TRUE(extractEntries(big, dest, opt, {}, nullptr, &error)) << error.toStdString();
    EXPECT_EQ(readFile(dest / "A_RIGHE.DBF"), std::string(100000, 'x'));
}
