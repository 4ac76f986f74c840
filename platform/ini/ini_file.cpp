/*
 * Holds an ini file as a list of lines, each keeping its raw text beside the parsed kind, name and
 * value. Loading decodes and splits the bytes; lookups find a section header first and then a key
 * between it and the next header; writes replace, insert or erase single lines. Saving joins the
 * raw texts again, so untouched lines come back as they were read. Lookups return positions in
 * that list, which hold only until the next insert or erase.
 */
#include "platform/ini/ini_file.h"

#include "platform/table/codepage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace vorn {

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString nativeName(const std::filesystem::path &p)
{
    return QString::fromStdString(p.string());
}

// The file itself, or a file of the same folder whose name differs only in case.
std::filesystem::path existingFile(const std::filesystem::path &path)
{
    // The error code overloads keep a missing or unreadable folder from throwing: the iterator
    // then starts at its end and the path comes back as given.
    std::error_code ec;
    if (std::filesystem::exists(path, ec) || path.filename().empty())
        return path;
    // A bare file name has an empty parent, which cannot be iterated, so the current folder stands
    // in for it.
    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const QString wanted = QString::fromStdString(path.filename().string());
    for (const auto &entry : std::filesystem::directory_iterator(dir, ec)) {
        if (sameName(QString::fromStdString(entry.path().filename().string()), wanted))
            return entry.path();
    }
    return path;
}

} // namespace

IniFile::IniFile() = default;

IniFile::IniFile(const std::filesystem::path &path)
{
    load(path);
}

// Sorts one line into section, entry or other. Blank lines, comments and lines without a usable
// "=" stay Other: lookups pass over them, yet their raw text is still written back.
IniFile::Line IniFile::parse(const QString &raw)
{
    Line line;
    line.raw = raw;
    const QString t = raw.trimmed();
    if (t.isEmpty() || t.startsWith(u';'))
        return line;
    if (t.startsWith(u'[')) {
        const qsizetype close = t.indexOf(u']');
        line.kind = Line::Section;
        // A missing bracket is tolerated: "[Main" and "[ Main ] x" both give "Main".
        line.name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
        return line;
    }
    // The first "=" splits the line, so "a=b=c" gives key "a" and value "b=c". A line starting
    // with "=" has no key and stays Other.
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0)
        return line;
    line.kind = Line::Entry;
    line.name = t.left(eq).trimmed();
    line.value = t.mid(eq + 1).trimmed();
    if (line.name.isEmpty())
        line.kind = Line::Other;
    return line;
}

// All state is reset before the disk is touched, so a second load never mixes two files and a
// missing one leaves an empty ini with CRLF line ends.
bool IniFile::load(const std::filesystem::path &path, QString *error)
{
    path_ = existingFile(path);
    lines_.clear();
    crlf_ = true;
    finalNewline_ = true;
    modified_ = false;
    found_ = false;

    std::error_code ec;
    if (!std::filesystem::exists(path_, ec))
        return true;
    found_ = true;
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        if (error)
            *error = QStringLiteral("Impossibile leggere il file %1: %2")
                         .arg(nativeName(path_), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        if (error)
            *error = QStringLiteral("Impossibile leggere il file %1").arg(nativeName(path_));
        return false;
    }
    const QString text = decodeCodePage(CodePage::Cp1252, bytes);
    if (text.isEmpty())
        return true;

    // The first line end decides for the whole file: in "a=1\nb=2" the character before the first
    // LF is "1", so LF is used. Text without an LF gets CRLF.
    const qsizetype firstLf = text.indexOf(u'\n');
    crlf_ = firstLf < 0 || (firstLf > 0 && text.at(firstLf - 1) == u'\r');
    finalNewline_ = text.endsWith(u'\n');

    // Traced on "[A]\r\nk=1\r\n": the LF at 4 gives "[A]", the one at 9 gives "k=1", then start is
    // 10, the size, and the loop ends. The last line end therefore adds no empty line;
    // finalNewline_ remembers it instead.
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        qsizetype stop = end;
        if (stop > start && text.at(stop - 1) == u'\r')
            --stop;
        lines_.push_back(parse(text.mid(start, stop - start)));
        start = end + 1;
    }
    return true;
}

// Built from the raw texts alone, so a change to a line's name or value shows on disk only if raw
// is rebuilt too.
QString IniFile::text() const
{
    const QString eol = crlf_ ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString out;
    for (size_t i = 0; i < lines_.size(); ++i) {
        out += lines_[i].raw;
        if (i + 1 < lines_.size() || finalNewline_)
            out += eol;
    }
    return out;
}

bool IniFile::save(QString *error)
{
    return saveAs(path_, error);
}

// Binds the ini to the new path and clears modified_ only after the rename succeeded; on failure
// both stay as they were.
bool IniFile::saveAs(const std::filesystem::path &path, QString *error)
{
    if (path.empty()) {
        if (error)
            *error = QStringLiteral("Impossibile scrivere il file ini: nome del file mancante");
        return false;
    }
    // Resolving the name first makes a write to "conf.ini" replace an existing "CONF.INI" instead
    // of adding a second file beside it.
    const std::filesystem::path target = existingFile(path);
    const std::string bytes = encodeCodePage(CodePage::Cp1252, text());
    std::filesystem::path tmp = target;
    // The copy sits in the target's own folder, so the rename stays within one file system.
    tmp += ".tmp";
    {
        // The inner block closes the stream before the rename, as Windows does not rename a file
        // that is still open this way.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (out)
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (out)
            out.flush();
        if (!out) {
            // Taken before the remove, which may change errno.
            const int err = errno;
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            if (error)
                *error = QStringLiteral("Impossibile scrivere il file %1: %2")
                             .arg(nativeName(target), QString::fromLocal8Bit(std::strerror(err)));
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, target, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        if (error)
            *error = QStringLiteral("Impossibile scrivere il file %1").arg(nativeName(target));
        return false;
    }
    path_ = target;
    modified_ = false;
    found_ = true;
    return true;
}

int IniFile::findSection(const QString &section) const
{
    const QString wanted = section.trimmed();
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Line::Section && sameName(lines_[i].name, wanted))
            return static_cast<int>(i);
    }
    return -1;
}

// Expects the index of a header line. With "[A]", "k=1", "", "[B]" the end for header 0 is 3; for
// the last section it is the number of lines.
int IniFile::sectionEnd(int header) const
{
    size_t i = static_cast<size_t>(header) + 1;
    while (i < lines_.size() && lines_[i].kind != Line::Section)
        ++i;
    return static_cast<int>(i);
}

// Searches only the section starting at this header: keys under a later section of the same name
// are not found.
int IniFile::findKey(int header, const QString &key) const
{
    const QString wanted = key.trimmed();
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        const Line &l = lines_[static_cast<size_t>(i)];
        if (l.kind == Line::Entry && sameName(l.name, wanted))
            return i;
    }
    return -1;
}

// The default stands in for a missing section or key only; a key present with nothing after "="
// gives an empty string.
QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const int header = findSection(section);
    if (header < 0)
        return defaultValue;
    const int k = findKey(header, key);
    return k < 0 ? defaultValue : lines_[static_cast<size_t>(k)].value;
}

// "12abc" gives 12 and "0x1F" gives 0, while "abc", a lone "-" and a number too large for int give
// the default.
int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    // As the Windows call: leading digits count, anything else gives the default.
    const QString v = readString(section, key);
    qsizetype n = 0;
    if (n < v.size() && (v.at(n) == u'-' || v.at(n) == u'+'))
        ++n;
    const qsizetype digits = n;
    while (n < v.size() && v.at(n).isDigit())
        ++n;
    if (n == digits)
        return defaultValue;
    bool ok = false;
    const int value = v.left(n).toInt(&ok);
    return ok ? value : defaultValue;
}

bool IniFile::hasSection(const QString &section) const
{
    return findSection(section) >= 0;
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    const int header = findSection(section);
    return header >= 0 && findKey(header, key) >= 0;
}

// Raw keeps the blanks around the value and the value field drops them, just as parsing the
// written line would: " x" is stored as "k= x" and read as "x".
void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // A line break would end the entry: it becomes a blank.
    QString oneLine = value;
    oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
    Line entry;
    entry.kind = Line::Entry;
    entry.name = key.trimmed();
    entry.value = oneLine.trimmed();
    entry.raw = entry.name + u'=' + oneLine;

    int header = findSection(section);
    if (header < 0) {
        Line head;
        head.kind = Line::Section;
        head.name = section.trimmed();
        head.raw = u'[' + head.name + u']';
        lines_.push_back(head);
        lines_.push_back(entry);
        // The new lines now end the file, so the last one gets a line end even if the file had
        // none.
        finalNewline_ = true;
        modified_ = true;
        return;
    }
    const int k = findKey(header, key);
    if (k >= 0) {
        Line &old = lines_[static_cast<size_t>(k)];
        entry.name = old.name; // keep the spelling the file had
        entry.raw = entry.name + u'=' + oneLine;
        old = entry;
        modified_ = true;
        return;
    }
    // After the last non-blank line of the section, so blank separators stay below.
    int at = sectionEnd(header);
    while (at - 1 > header && lines_[static_cast<size_t>(at - 1)].raw.trimmed().isEmpty())
        --at;
    lines_.insert(lines_.begin() + at, entry);
    // True when the entry became the last line of the file.
    if (static_cast<size_t>(at) + 1 == lines_.size())
        finalNewline_ = true;
    modified_ = true;
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

// Removes the first match only, so a later equal key in the section becomes the one read. False
// means nothing was found and modified_ is left alone.
bool IniFile::deleteKey(const QString &section, const QString &key)
{
    const int header = findSection(section);
    if (header < 0)
        return false;
    const int k = findKey(header, key);
    if (k < 0)
        return false;
    lines_.erase(lines_.begin() + k);
    modified_ = true;
    return true;
}

bool IniFile::deleteSection(const QString &section)
{
    const int header = findSection(section);
    if (header < 0)
        return false;
    // Takes the header and everything up to the next one, comments and blank lines included.
    lines_.erase(lines_.begin() + header, lines_.begin() + sectionEnd(header));
    modified_ = true;
    return true;
}

// Compares without regard to case and keeps the first spelling: "[Main]" followed by "[MAIN]"
// gives just "Main".
QStringList IniFile::sections() const
{
    QStringList out;
    for (const Line &l : lines_) {
        if (l.kind != Line::Section)
            continue;
        bool seen = false;
        for (const QString &s : out)
            seen = seen || sameName(s, l.name);
        if (!seen)
            out.append(l.name);
    }
    return out;
}

// Lists what readString can reach: the first section of that name, and the first of equal keys.
QStringList IniFile::keys(const QString &section) const
{
    QStringList out;
    const int header = findSection(section);
    if (header < 0)
        return out;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        const Line &l = lines_[static_cast<size_t>(i)];
        if (l.kind != Line::Entry)
            continue;
        bool seen = false;
        for (const QString &k : out)
            seen = seen || sameName(k, l.name);
        if (!seen)
            out.append(l.name);
    }
    return out;
}

QString IniFile::read(const std::filesystem::path &path, const QString &section, const QString &key,
                      const QString &defaultValue)
{
    IniFile ini;
    if (!ini.load(path))
        return defaultValue;
    return ini.readString(section, key, defaultValue);
}

// A file that cannot be read stops the call here; going on would replace its content with this
// single entry.
bool IniFile::write(const std::filesystem::path &path, const QString &section, const QString &key, const QString &value,
                    QString *error)
{
    IniFile ini;
    if (!ini.load(path, error))
        return false;
    ini.writeString(section, key, value);
    return ini.save(error);
}

} // namespace vorn
