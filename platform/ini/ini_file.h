#pragma once
// Windows ini files ("[section]" lines, "key=value" lines, ';' comments).
//
// As the Windows profile functions do:
//  - sections and keys are compared without regard to case; keys may hold
//    blanks ("APERTURA FILE"); blanks around keys and values are dropped;
//  - values are taken as written: no quotes, escapes or inline comments;
//  - the first of two equal sections or keys is the one read and written;
//  - a missing file reads as empty, and the first write creates it.
// Writes keep every other line of the file (comments, order, unknown keys).
// On disk the text is Windows-1252; line ends are kept as the file has them.

#include <QString>
#include <QStringList>

#include <filesystem>
#include <vector>

namespace vorn {

class IniFile
{
public:
    IniFile();
    // Loads path (a missing file gives an empty ini bound to path).
    explicit IniFile(const std::filesystem::path &path);

    // False with an Italian message when the file exists but cannot be read.
    // A missing file loads as empty (true); found() tells the two apart.
    bool load(const std::filesystem::path &path, QString *error = nullptr);
    // The last load read a file that exists (a later save creates it too).
    bool found() const { return found_; }
    // Writes the file (through a temporary copy renamed over it).
    bool save(QString *error = nullptr);
    bool saveAs(const std::filesystem::path &path, QString *error = nullptr);
    const std::filesystem::path &path() const { return path_; }
    bool modified() const { return modified_; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    int readInteger(const QString &section, const QString &key, int defaultValue = 0) const;
    bool hasSection(const QString &section) const;
    bool hasKey(const QString &section, const QString &key) const;

    // Creates the section and the key when missing.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    bool deleteKey(const QString &section, const QString &key);
    bool deleteSection(const QString &section);

    QStringList sections() const;                   // in file order, each once
    QStringList keys(const QString &section) const; // in file order, each once

    // The whole text as it would be written.
    QString text() const;

    // One-call helpers over a file on disk.
    static QString read(const std::filesystem::path &path, const QString &section, const QString &key,
                        const QString &defaultValue = {});
    static bool write(const std::filesystem::path &path, const QString &section, const QString &key,
                      const QString &value, QString *error = nullptr);

private:
    struct Line
    {
        enum Kind { Other, Section, Entry } kind = Other;
        QString raw;  // the line as read (or as made by a write)
        QString name; // section name or key, trimmed
        QString value;
    };
    int findSection(const QString &section) const;     // header line, -1 when missing
    int sectionEnd(int header) const;                  // first line after the section
    int findKey(int header, const QString &key) const; // -1 when missing
    static Line parse(const QString &raw);

    std::filesystem::path path_;
    std::vector<Line> lines_;
    bool crlf_ = true;
    bool finalNewline_ = true;
    bool modified_ = false;
    bool found_ = false;
};

} // namespace vorn
