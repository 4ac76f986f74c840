/*
 * Checks reading and editing of INI files by comparing whole files byte for byte. Each test writes
 * known bytes into a fresh temporary directory, loads them through IniFile and checks the answers.
 * The editing tests then change the loaded object, call save() and read the raw bytes back, so a
 * lost blank, line end or comment shows up as a difference. The static read and write take a path
 * and need no loaded object.
 */
#include "platform/ini/ini_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace vorn;
namespace fs = std::filesystem;

namespace {

// Binary mode stops the library translating line ends, so the CR LF and LF in the literals reach
// the disk unchanged. The stream closes on return, so the bytes are on disk before the caller
// loads them.
void writeBytes(const fs::path &p, const std::string &bytes)
{
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// A file that can't be opened gives an empty string, so a comparison with expected text still
// fails.
std::string readBytes(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class IniFileTest : public ::testing::Test
{
protected:
    // gtest builds a new fixture for each test, so the tests share no files; the directory is
    // removed with the fixture.
    QTemporaryDir dir;
    // Only builds the path; nothing is created on disk.
    fs::path file(const char *name) const { return fs::path(dir.path().toStdString()) / name; }
};

// Holds the awkward cases together: blanks around "=", a quoted value, an empty value, a semicolon
// inside a value, and a section repeated in another case. Several tests compare against it byte
// for byte, so a change here must be carried into their expected texts.
const char *const kSample = "; impostazioni della postazione\r\n"
                            "[Vornwin]\r\n"
                            "AREA DATI = C:\\Vorn\\Dati\\ \r\n"
                            "AREA COMUNE 1=\"C:\\Comune\"\r\n"
                            "Vuota=\r\n"
                            "\r\n"
                            "[Check]\r\n"
                            "APERTURA FILE=S ; non un commento\r\n"
                            "[vornwin]\r\n"
                            "AREA DATI=seconda sezione, mai letta\r\n";

} // namespace

TEST_F(IniFileTest, ReadsAsWindowsDoes)
{
    writeBytes(file("Vorn.ini"), kSample);
    IniFile ini(file("Vorn.ini"));

    // "<def>" tells an empty value from a missing one: "Vuota" exists and gives "", while
    // "Mancante" gives the default.
    struct Case
    {
        const char *section, *key, *expected;
    } cases[] = {
        {"Vornwin", "AREA DATI", "C:\\Vorn\\Dati\\"},     // blanks around dropped, backslash kept
        {"VORNWIN", "area dati", "C:\\Vorn\\Dati\\"},     // case ignored
        {" vornwin ", "  Area Dati", "C:\\Vorn\\Dati\\"}, // blanks around names ignored
        {"Vornwin", "AREA COMUNE 1", "\"C:\\Comune\""},   // quotes are data
        {"Check", "APERTURA FILE", "S ; non un commento"},
        {"Vornwin", "Vuota", ""},
        {"Vornwin", "Mancante", "<def>"},
        {"Nessuna", "AREA DATI", "<def>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ini.readString(c.section, c.key, "<def>"), QString::fromLatin1(c.expected))
            << c.section << " / " << c.key;

    // The repeated [vornwin] is not listed again, and its keys are not merged into the first one.
    EXPECT_EQ(ini.sections(), QStringList({"Vornwin", "Check"}));
    EXPECT_EQ(ini.keys("VORNWIN"), QStringList({"AREA DATI", "AREA COMUNE 1", "Vuota"}));
    EXPECT_TRUE(ini.hasKey("vornwin", "vuota"));
    EXPECT_FALSE(ini.hasKey("Check", "AREA DATI"));
}

TEST_F(IniFileTest, MissingFileIsEmptyAndFirstWriteCreatesIt)
{
    const fs::path p = file("Nuovo.ini");
    IniFile ini;
    // A missing file still loads successfully; found() is what tells it from an empty file.
    ASSERT_TRUE(ini.load(p));
    EXPECT_FALSE(ini.found());
    EXPECT_TRUE(ini.sections().isEmpty());
    EXPECT_EQ(ini.readString("Vornwin", "AREA DATI", "x"), "x");
    EXPECT_FALSE(fs::exists(p));

    ASSERT_TRUE(IniFile::write(p, "Vornwin", "AREA DATI", "/dati"));
    ASSERT_TRUE(IniFile::write(p, "Vornwin", "AREA 1", ""));
    ASSERT_TRUE(IniFile::write(p, "Check", "APERTURA FILE", "S"));
    EXPECT_EQ(readBytes(p), "[Vornwin]\r\nAREA DATI=/dati\r\nAREA 1=\r\n[Check]\r\nAPERTURA FILE=S\r\n");
    EXPECT_EQ(IniFile::read(p, "vornwin", "area dati"), "/dati");
    // The static writes went straight to disk, so ini must load again to see the file.
    ASSERT_TRUE(ini.load(p));
    EXPECT_TRUE(ini.found());
    // An empty file exists: found, with nothing in it.
    std::ofstream(file("Vuoto.ini").string()).flush();
    ASSERT_TRUE(ini.load(file("Vuoto.ini")));
    EXPECT_TRUE(ini.found());
    EXPECT_TRUE(ini.sections().isEmpty());
}

TEST_F(IniFileTest, WritesKeepEveryOtherLine)
{
    const fs::path p = file("Vorn.ini");
    writeBytes(p, kSample);
    IniFile ini(p);
    // Replacing a value rewrites its line without the blanks around "=". Only the first of the two
    // matching sections changes.
    ini.writeString("VORNWIN", "area dati", "D:\\Altro");  // replaced in place, spelling kept
    ini.writeString("Vornwin", "AREA COPIE", "D:\\Copie"); // new key before the blank line
    ini.writeString("TOPMOST", "ABILITA", "S");            // new section at the end
    ASSERT_TRUE(ini.save());

    EXPECT_EQ(readBytes(p), "; impostazioni della postazione\r\n"
                            "[Vornwin]\r\n"
                            "AREA DATI=D:\\Altro\r\n"
                            "AREA COMUNE 1=\"C:\\Comune\"\r\n"
                            "Vuota=\r\n"
                            "AREA COPIE=D:\\Copie\r\n"
                            "\r\n"
                            "[Check]\r\n"
                            "APERTURA FILE=S ; non un commento\r\n"
                            "[vornwin]\r\n"
                            "AREA DATI=seconda sezione, mai letta\r\n"
                            "[TOPMOST]\r\n"
                            "ABILITA=S\r\n");
}

TEST_F(IniFileTest, DeletesKeysAndSections)
{
    const fs::path p = file("Vorn.ini");
    writeBytes(p, kSample);
    IniFile ini(p);
    EXPECT_TRUE(ini.deleteKey("vornwin", "AREA COMUNE 1"));
    EXPECT_FALSE(ini.deleteKey("vornwin", "AREA COMUNE 1"));
    // The section goes from its header up to the next header. The blank line above [Check] belongs
    // to the section before it and stays.
    EXPECT_TRUE(ini.deleteSection("CHECK"));
    EXPECT_FALSE(ini.deleteSection("Nessuna"));
    EXPECT_FALSE(ini.hasSection("Check"));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readBytes(p), "; impostazioni della postazione\r\n"
                            "[Vornwin]\r\n"
                            "AREA DATI = C:\\Vorn\\Dati\\ \r\n"
                            "Vuota=\r\n"
                            "\r\n"
                            "[vornwin]\r\n"
                            "AREA DATI=seconda sezione, mai letta\r\n");
}

TEST_F(IniFileTest, Windows1252OnDiskAndLineEndsKept)
{
    const fs::path p = file("Lf.ini");
    // "Città" and "€" in Windows-1252, LF line ends, no final newline.
    writeBytes(p, "[Sede]\nCitt\xe0=Forl\xec\nPrezzo=10 \x80");
    IniFile ini(p);
    EXPECT_EQ(ini.readString("SEDE", QStringLiteral("CITTÀ")), QStringLiteral("Forlì"));
    EXPECT_EQ(ini.readString("Sede", "Prezzo"), QStringLiteral("10 €"));
    // A line break inside a value would split the entry, so CR and LF each become a blank: two
    // blanks between the words. The last line, which had no line end, gets an LF before the new
    // key follows.
    ini.writeString("Sede", "Nota", QStringLiteral("perché\r\nsì"));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readBytes(p), "[Sede]\nCitt\xe0=Forl\xec\nPrezzo=10 \x80\nNota=perch\xe9  s\xec\n");
}

TEST_F(IniFileTest, NameCaseOfFileAndIntegers)
{
    writeBytes(file("DITTAMAG.INI"), "[Vornwin]\r\nAREA 1=/d/2024\r\nN=12abc\r\nX=abc\r\n");
    // The lower-case name finds the upper-case file, and save() writes back to that one.
    IniFile ini(file("dittamag.ini"));
    EXPECT_EQ(ini.readString("Vornwin", "AREA 1"), "/d/2024");
    // Leading digits count, so "12abc" gives 12; "abc" has none and gives the default, as a
    // missing key does.
    EXPECT_EQ(ini.readInteger("Vornwin", "N", -1), 12);
    EXPECT_EQ(ini.readInteger("Vornwin", "X", -1), -1);
    EXPECT_EQ(ini.readInteger("Vornwin", "Y", 7), 7);
    ini.writeInteger("Vornwin", "N", 5);
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readBytes(file("DITTAMAG.INI")), "[Vornwin]\r\nAREA 1=/d/2024\r\nN=5\r\nX=abc\r\n");
    // Holds only on a case-sensitive file system, where the lower-case name would be a second
    // file.
    EXPECT_FALSE(fs::exists(file("dittamag.ini")));
}

TEST_F(IniFileTest, UnwritableFileGivesItalianError)
{
    // The directory "manca" is never created, so opening the file fails whatever rights the user
    // running the test has.
    const fs::path p = file("manca") / "Vorn.ini";
    QString error;
    EXPECT_FALSE(IniFile::write(p, "Vornwin", "AREA DATI", "x", &error));
    EXPECT_TRUE(error.startsWith("Impossibile scrivere il file")) << error.toStdString();
    EXPECT_TRUE(error.contains("Vorn.ini"));
}
