#pragma once
// Small helpers over an .xlsx package (a ZIP of XML parts) through libzip:
// a package read part by part, a part streamed, parts read or replaced.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

struct zip;
struct zip_file;

namespace vorn::xlsx::detail {

// One entry of a package read in pieces, inflated as it is read: what a
// part costs is the piece asked, never the part.
class PartStream
{
public:
    explicit PartStream(zip_file *file) : m_file(file) {}
    ~PartStream();
    PartStream(const PartStream &) = delete;
    PartStream &operator=(const PartStream &) = delete;
    // Bytes read into buffer (at most size), 0 at the end, -1 when the
    // entry is damaged (its data or its checksum).
    int read(char *buffer, int size);
    bool failed() const { return m_failed; } // a read gave -1

private:
    zip_file *m_file;
    bool m_failed = false;
};

// A package open for reading.
class Package
{
public:
    Package() = default;
    ~Package();
    Package(const Package &) = delete;
    Package &operator=(const Package &) = delete;
    // False with an error naming the file when it is no readable package.
    bool open(const QString &path, QString *error);
    QStringList names() const;
    bool contains(const QString &name) const;
    // The size the directory gives the entry once inflated (0 when absent).
    quint64 size(const QString &name) const;
    // The whole entry, for the small parts; false when it cannot be read.
    bool read(const QString &name, QByteArray &data) const;
    // The entry in pieces; null when absent or not readable.
    std::unique_ptr<PartStream> stream(const QString &name) const;

private:
    zip *m_zip = nullptr;
};

// Reads the entries named (and only those that exist). False with an error
// naming the file when the package cannot be opened.
bool readParts(const QString &path, std::map<QString, QByteArray> &parts, QString *error,
               bool (*want)(const QString &name));
// Replaces (or adds) entries, deletes the entries named in remove (when
// present) and writes the package back; the other entries are copied as
// they are.
bool replaceParts(const QString &path, const std::map<QString, QByteArray> &parts, QString *error,
                  const QStringList &remove = {});

// Target of a relationship id in a .rels part, resolved against base ("xl/").
QString relationTarget(const QByteArray &rels, const QString &id, const QString &base);

} // namespace vorn::xlsx::detail
