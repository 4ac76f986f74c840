#pragma once
// Standard ZIP archives (deflate) for the work-area backups: a writer that
// adds the files of folders by Windows masks under their full path, and a
// reader that puts every entry into one folder under its bare file name,
// all or nothing. Both report progress and can be cancelled from it.

#include <QString>
#include <QStringList>

#include <cstdint>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorn::zip {

struct Progress
{
    // The file being processed and its percent; set cancel to stop.
    std::function<void(const QString &file, int percent, bool &cancel)> onFile;
    // Percent of the whole; start is true on the first call.
    std::function<void(int percent, bool start, bool &cancel)> onOverall;
};

// Windows wildcard match ('*', '?'), without regard to case; "*.*" matches
// every name, also one without a dot.
bool maskMatches(const QString &mask, const QString &name);

// What a libzip error code means, in a few Italian words (libzip's own
// texts are English): "dati danneggiati", "non è un archivio ZIP"...
QString errorText(int libzipCode);

// Entry name of a file: its absolute path without the root ("/a/b.DBF" ->
// "a/b.DBF").
std::string entryName(const std::filesystem::path &file);

class ZipWriter
{
public:
    ZipWriter();
    ~ZipWriter(); // an archive not closed is discarded
    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    // Starts a new archive (an existing file of that name is replaced).
    bool create(const std::filesystem::path &archive, QString *error = nullptr);
    // Adds the regular files of folder whose names match one of the masks
    // (hidden and read-only ones too), below it at any depth when asked. A
    // folder that does not exist adds nothing; the archive itself and files
    // already added are skipped.
    bool addFiles(const std::filesystem::path &folder, const QStringList &masks, bool recursive,
                  QString *error = nullptr);
    // Entries added from now on are encrypted with the traditional PKWARE
    // scheme under password (its bytes as given); empty: not encrypted.
    void setPassword(const std::string &password);
    // Entry names added from now on are stored in the OEM code page (850)
    // without the UTF-8 mark, as DOS-era readers take them.
    void setOemNames(bool on);
    // Adds one file under the entry name given (UTF-8).
    bool addFile(const std::filesystem::path &file, const std::string &entry, QString *error = nullptr);
    int count() const;
    // Compresses and writes the archive. On an error or a cancel nothing is
    // left on disk and false is returned (cancelled tells which).
    bool close(const Progress &progress = {}, bool *cancelled = nullptr, QString *error = nullptr);
    // Drops the archive being written.
    void discard();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Bytes one file adds to an archive as addFile writes it: its data
// deflated at level 9 with the local and central headers of its entry.
// -1 when the file cannot be read.
int64_t packedSize(const std::filesystem::path &file, const std::string &entry);

// Names of the entries, in archive order. False when the file is no
// readable ZIP archive.
bool listEntries(const std::filesystem::path &archive, std::vector<std::string> &names, QString *error = nullptr);

// Extracts every file entry into folder under its bare name (the last
// later entry of a name wins), replacing files there, read-only ones too.
// Everything is first extracted and checked (CRC) in a temporary folder
// inside folder; only a complete extraction is moved over the files, so a
// damaged or foreign archive, or a cancel, leaves folder as it was.
bool extractFlat(const std::filesystem::path &archive, const std::filesystem::path &folder,
                 const Progress &progress = {}, bool *cancelled = nullptr, QString *error = nullptr);

// What an archive from outside may hold. An entry whose name climbs out of
// its folder (".." or a root) or that is larger than the bounds refuses the
// whole archive before anything is written.
struct ExtractOptions
{
    QStringList masks;         // bare names taken (Windows masks); empty: all
    std::string password;      // of traditionally encrypted entries
    int64_t maxEntryBytes = 0; // 0: no bound
    int64_t maxTotalBytes = 0; // 0: no bound
    int maxEntries = 0;        // 0: no bound
};

// extractFlat of the entries options takes; the others stay in the archive.
bool extractEntries(const std::filesystem::path &archive, const std::filesystem::path &folder,
                    const ExtractOptions &options, const Progress &progress = {}, bool *cancelled = nullptr,
                    QString *error = nullptr);

} // namespace vorn::zip
