/*
 * Builds and unpacks ZIP archives through libzip, turning its error codes into Italian texts that
 * reach the caller through an optional error string. On the writing side create opens a handle,
 * addFile and addFiles queue entries and their sizes, and close does the real compressing while
 * callbacks translate libzip's progress. On the reading side the headers are checked first, then
 * the chosen entries are unpacked into a staging folder, and finally renames swap them with the
 * files in place. The masks serve both sides, picking files to add and entries to extract.
 */
#include "platform/zip/zip_archive.h"

#include "platform/table/codepage.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace vorn::zip {

namespace {

QString qpath(const fs::path &p)
{
    return QString::fromStdString(p.string());
}

// Reads the error kept inside the handle, so it has to be called before zip_discard frees that
// handle.
QString zipError(zip_t *za)
{
    return errorText(zip_error_code_zip(zip_get_error(za)));
}

// Walks mask and name together and recurses at a star. Both ranges are half open: me and ne point
// one past the last character.
bool wildMatch(const QChar *m, const QChar *me, const QChar *n, const QChar *ne)
{
    while (m < me) {
        if (*m == QLatin1Char('*')) {
            ++m;
            if (m == me)
                return true;
            // k runs up to and including ne, so the star may stand for nothing or for the whole
            // rest. With "A*.DBF" and "a12.dbf" the tries starting at "1" and "2" fail and the one
            // starting at "." matches.
            for (const QChar *k = n; k <= ne; ++k)
                if (wildMatch(m, me, k, ne))
                    return true;
            return false;
        }
        // A mask character other than a star needs a name character, so "?" does not match the end
        // of the name.
        if (n == ne)
            return false;
        if (*m != QLatin1Char('?') && m->toUpper() != n->toUpper())
            return false;
        ++m;
        ++n;
    }
    // The mask is used up, so the name must be too: "A?" matches "AB" but not "ABC".
    return n == ne;
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

int percentOf(double part, double whole)
{
    // An empty file counts as finished, which also avoids a division by zero.
    if (whole <= 0)
        return 100;
    // Adding 0.5 rounds to the nearest percent: 2 of 3 gives 67. The clamp matters when more bytes
    // arrive than the declared size in whole.
    return std::clamp(int(part * 100.0 / whole + 0.5), 0, 100);
}

} // namespace

bool maskMatches(const QString &mask, const QString &name)
{
    // Without this shortcut "*.*" would go through wildMatch, which wants a real dot, and "README"
    // would not match.
    if (mask == QLatin1String("*.*") || mask == QLatin1String("*"))
        return true;
    return wildMatch(mask.constData(), mask.constData() + mask.size(), name.constData(),
                     name.constData() + name.size());
}

QString errorText(int code)
{
    // Several codes share one text because they mean the same to the user. A code not listed gets
    // the general text at the end.
    switch (code) {
    case ZIP_ER_NOENT:
        return QStringLiteral("il file non esiste");
    case ZIP_ER_OPEN:
        return QStringLiteral("il file non si apre");
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
        return QStringLiteral("lettura non riuscita");
    case ZIP_ER_WRITE:
    case ZIP_ER_CLOSE:
    case ZIP_ER_RENAME:
    case ZIP_ER_REMOVE:
    case ZIP_ER_TMPOPEN:
        return QStringLiteral("scrittura non riuscita");
    case ZIP_ER_NOZIP:
        return QStringLiteral("non è un archivio ZIP");
    case ZIP_ER_MULTIDISK:
        return QStringLiteral("archivio diviso in più parti");
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
        return QStringLiteral("archivio incompleto o danneggiato");
    case ZIP_ER_CRC:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return QStringLiteral("dati danneggiati");
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("metodo di compressione non gestito");
    case ZIP_ER_ENCRNOTSUPP:
        return QStringLiteral("metodo di cifratura non gestito");
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return QStringLiteral("password errata");
    case ZIP_ER_MEMORY:
        return QStringLiteral("memoria insufficiente");
    case ZIP_ER_CANCELLED:
        return QStringLiteral("operazione interrotta");
    default:
        return QStringLiteral("archivio non utilizzabile");
    }
}

std::string entryName(const fs::path &file)
{
    // Works on the text of the path without resolving links: "/a/./x/../b.DBF" becomes "/a/b.DBF",
    // and the loop below then drops the leading slash.
    std::string s = fs::absolute(file).lexically_normal().generic_string();
    size_t i = 0;
    while (i < s.size() && s[i] == '/')
        ++i;
    return s.substr(i);
}

// ---------------------------------------------------------------- writer

struct ZipWriter::Impl
{
    zip_t *za = nullptr;
    // Absolute and normalised, so that addFiles can compare it directly with the paths it finds.
    fs::path archive;
    // Entry names as given to addFile, before any OEM conversion; they are what detects
    // duplicates.
    std::set<std::string> names;
    std::string password;
    bool oem = false;
    struct Item
    {
        QString name;
        double size;
    };
    // One item for each queued entry, in the order added. The progress callback relies on this
    // order to work out which file is in hand.
    std::vector<Item> items;
    // Sum of the item sizes, kept in step with items by addFile and discard.
    double total = 0;
    // Progress state during close.
    const Progress *progress = nullptr;
    // Set by the caller's progress functions and polled by the cancel callback while zip_close
    // runs.
    bool cancel = false;
    bool started = false;
    size_t current = 0;
};

ZipWriter::ZipWriter() : d(std::make_unique<Impl>()) {}

ZipWriter::~ZipWriter()
{
    discard();
}

bool ZipWriter::create(const fs::path &archive, QString *error)
{
    // Drops a previous archive that was not closed, along with its queued names and sizes.
    // Password and OEM setting survive, so they may be set before create.
    discard();
    int code = 0;
    std::error_code ec;
    fs::remove(archive, ec);
    d->za = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!d->za) {
        setError(error, QStringLiteral("Impossibile creare l'archivio %1: %2.").arg(qpath(archive), errorText(code)));
        return false;
    }
    d->archive = fs::absolute(archive).lexically_normal();
    return true;
}

int ZipWriter::count() const
{
    return int(d->items.size());
}

bool ZipWriter::addFiles(const fs::path &folder, const QStringList &masks, bool recursive, QString *error)
{
    if (!d->za) {
        setError(error, QStringLiteral("Archivio non aperto"));
        return false;
    }
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec))
        return true;
    std::vector<fs::path> files;
    auto take = [&](const fs::directory_entry &e) {
        // A separate error code keeps a failed query on one entry from ending the whole walk,
        // which stops when ec is set; that entry is just passed over.
        std::error_code ec2;
        if (!e.is_regular_file(ec2))
            return;
        const QString name = QString::fromStdString(e.path().filename().string());
        for (const QString &m : masks)
            if (maskMatches(m, name)) {
                files.push_back(e.path());
                // Stops at the first matching mask, so a file that fits two masks is listed once.
                return;
            }
    };
    if (recursive) {
        for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            take(*it);
    } else {
        for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
            take(*it);
    }
    // A failed increment ends the loops above with ec set, so a folder read only in part is
    // reported here and none of its files are queued.
    if (ec) {
        setError(
            error,
            QStringLiteral("Lettura della cartella %1: %2").arg(qpath(folder), QString::fromStdString(ec.message())));
        return false;
    }
    // Directory order is unspecified; sorting gives the same entry order for the same set of
    // files.
    std::sort(files.begin(), files.end());
    for (const fs::path &f : files) {
        const fs::path abs = fs::absolute(f).lexically_normal();
        if (abs == d->archive)
            continue;
        if (!addFile(abs, entryName(abs), error))
            return false;
    }
    return true;
}

bool ZipWriter::addFile(const fs::path &file, const std::string &name, QString *error)
{
    if (!d->za) {
        setError(error, QStringLiteral("Archivio non aperto"));
        return false;
    }
    const fs::path abs = fs::absolute(file).lexically_normal();
    // A name already queued counts as success and leaves the first file under it in place.
    if (!d->names.insert(name).second)
        return true;
    // Only describes the file, from offset 0 to its end (-1). The data is read during zip_close,
    // so the file must still be there when close is called.
    zip_source_t *src = zip_source_file(d->za, abs.c_str(), 0, -1);
    if (!src) {
        setError(error, QStringLiteral("File %1: %2.").arg(qpath(abs), zipError(d->za)));
        return false;
    }
    // The CP437 flag stores the converted bytes without marking them as UTF-8. The entry's index
    // comes back and is needed for the compression and encryption settings below.
    const zip_int64_t idx =
        d->oem ? zip_file_add(d->za, encodeCodePage(CodePage::Cp850, QString::fromStdString(name)).c_str(), src,
                              ZIP_FL_ENC_CP437)
               : zip_file_add(d->za, name.c_str(), src, ZIP_FL_ENC_UTF_8);
    if (idx < 0) {
        // zip_file_add takes over the source only when it succeeds; after a failure it still
        // belongs to this method.
        zip_source_free(src);
        setError(error, QStringLiteral("File %1: %2.").arg(qpath(abs), zipError(d->za)));
        return false;
    }
    zip_set_file_compression(d->za, zip_uint64_t(idx), ZIP_CM_DEFLATE, 9);
    if (!d->password.empty() &&
        zip_file_set_encryption(d->za, zip_uint64_t(idx), ZIP_EM_TRAD_PKWARE, d->password.c_str()) != 0) {
        setError(error, QStringLiteral("File %1: %2.").arg(qpath(abs), zipError(d->za)));
        return false;
    }
    std::error_code ec;
    // The size serves progress only, so a failure to get it counts as 0 instead of refusing the
    // file.
    const double size = double(fs::file_size(abs, ec));
    d->items.push_back({QString::fromStdString(abs.string()), ec ? 0.0 : size});
    d->total += ec ? 0.0 : size;
    return true;
}

void ZipWriter::setPassword(const std::string &password)
{
    d->password = password;
}

void ZipWriter::setOemNames(bool on)
{
    d->oem = on;
}

int64_t packedSize(const fs::path &file, const std::string &entry)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return -1;
    z_stream z{};
    // Raw deflate at level 9, as the archive stores it.
    if (deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return -1;
    // Both buffers hold 64 KiB and are reused, so memory use does not grow with the file; the
    // deflated output is counted and then overwritten.
    std::vector<unsigned char> buf(1 << 16), out(1 << 16);
    int64_t packed = 0;
    int flush = Z_NO_FLUSH;
    do {
        in.read(reinterpret_cast<char *>(buf.data()), std::streamsize(buf.size()));
        z.next_in = buf.data();
        z.avail_in = uInt(in.gcount());
        // A short read sets eof and finishes the stream. A file of exactly 65536 bytes takes a
        // second, empty read before that happens.
        flush = in.eof() ? Z_FINISH : Z_NO_FLUSH;
        // A full output buffer may mean that more is pending, so deflate is called again until it
        // leaves room. By then it has consumed all the input of this round.
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            deflate(&z, flush);
            packed += int64_t(out.size() - z.avail_out);
        } while (z.avail_out == 0);
    } while (flush != Z_FINISH && !in.bad());
    deflateEnd(&z);
    if (in.bad())
        return -1;
    // Local header (30) and central entry (46), each with the name.
    return packed + 30 + 46 + 2 * int64_t(entry.size());
}

bool ZipWriter::close(const Progress &progress, bool *cancelled, QString *error)
{
    if (cancelled)
        *cancelled = false;
    if (!d->za) {
        setError(error, QStringLiteral("Archivio non aperto"));
        return false;
    }
    // A pointer to the caller's object, used only by the callback while zip_close runs below.
    d->progress = &progress;
    d->cancel = false;
    d->started = false;
    d->current = 0;
    // libzip reports the whole; the file in hand follows from the sizes.
    zip_register_progress_callback_with_state(
        d->za, 0.001,
        [](zip_t *, double done, void *ud) {
            auto *s = static_cast<Impl *>(ud);
            const Progress &p = *s->progress;
            // Once cancel is set neither function is called again, though libzip may report
            // progress once more before it polls the flag.
            if (p.onOverall && !s->cancel)
                p.onOverall(int(done * 100.0 + 0.5), !s->started, s->cancel);
            s->started = true;
            if (p.onFile && !s->cancel && !s->items.empty()) {
                // Turns the overall fraction into a position in the summed sizes. With files of
                // 100 and 300 bytes and done at 0.5, at is 200: the first file is passed, before
                // becomes 100, and the second shows 100 of 300, or 33 percent.
                const double at = done * s->total;
                double before = 0;
                size_t i = 0;
                // Stopping at the last item keeps i in range even if rounding puts at beyond the
                // total.
                while (i + 1 < s->items.size() && before + s->items[i].size < at) {
                    before += s->items[i].size;
                    ++i;
                }
                s->current = i;
                p.onFile(s->items[i].name, percentOf(at - before, s->items[i].size), s->cancel);
            }
        },
        nullptr, d.get());
    // A nonzero return makes zip_close give up and fail, which is how a cancel reaches the error
    // branch below.
    zip_register_cancel_callback_with_state(
        d->za, [](zip_t *, void *ud) { return static_cast<Impl *>(ud)->cancel ? 1 : 0; }, nullptr, d.get());

    const bool ok = zip_close(d->za) == 0;
    if (!ok) {
        // A failed zip_close leaves the handle open, so its error is read first and then the
        // handle is discarded.
        const QString text = zipError(d->za);
        zip_discard(d->za);
        d->za = nullptr;
        std::error_code ec;
        fs::remove(d->archive, ec);
        if (cancelled)
            *cancelled = d->cancel;
        setError(error, d->cancel ? QStringLiteral("Operazione interrotta")
                                  : QStringLiteral("Archivio %1: %2.").arg(qpath(d->archive), text));
        return false;
    }
    // A successful zip_close has freed the handle; clearing it keeps discard from freeing it
    // again. The items stay, so count still answers after close.
    d->za = nullptr;
    if (d->items.empty()) {
        // libzip writes nothing for an empty archive: an empty one is still a backup.
        static const unsigned char eocd[22] = {0x50, 0x4b, 0x05, 0x06};
        std::ofstream out(d->archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(eocd), sizeof eocd);
    }
    return true;
}

void ZipWriter::discard()
{
    if (d->za) {
        zip_discard(d->za);
        d->za = nullptr;
    }
    d->names.clear();
    d->items.clear();
    d->total = 0;
}

// ---------------------------------------------------------------- reader

namespace {

// Owns a handle opened for reading and releases it on every return path. Nothing was changed, so
// it is discarded and not closed. A copy would release the same handle twice.
struct Reader
{
    zip_t *za = nullptr;
    ~Reader()
    {
        if (za)
            zip_discard(za);
    }
};

bool openReader(const fs::path &archive, Reader &r, QString *error)
{
    int code = 0;
    // ZIP_CHECKCONS adds consistency checks on opening, so some damage is refused before any entry
    // is read. With no handle to ask on failure, the reason comes back in code.
    r.za = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!r.za) {
        setError(error, QStringLiteral("Archivio %1 non valido: %2.").arg(qpath(archive), errorText(code)));
        return false;
    }
    return true;
}

// Cuts at either kind of slash: "A/B\C.DBF" gives "C.DBF", and a folder entry such as "A/" gives
// an empty name.
std::string bareName(const std::string &entry)
{
    const size_t slash = entry.find_last_of("/\\");
    return slash == std::string::npos ? entry : entry.substr(slash + 1);
}

} // namespace

bool listEntries(const fs::path &archive, std::vector<std::string> &names, QString *error)
{
    // Cleared first, so a failure leaves the list empty and not with old names.
    names.clear();
    Reader r;
    if (!openReader(archive, r, error))
        return false;
    const zip_int64_t n = zip_get_num_entries(r.za, 0);
    for (zip_int64_t i = 0; i < n; ++i)
        if (const char *name = zip_get_name(r.za, zip_uint64_t(i), 0))
            names.emplace_back(name);
    return true;
}

bool extractFlat(const fs::path &archive, const fs::path &folder, const Progress &progress, bool *cancelled,
                 QString *error)
{
    return extractEntries(archive, folder, ExtractOptions{}, progress, cancelled, error);
}

namespace {

// A name that stays below the folder it is extracted to.
bool safeEntryName(const std::string &name)
{
    // Refuses an empty name, a leading slash of either kind and a drive prefix such as "C:".
    if (name.empty() || name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':'))
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        // Compares whole components, so "a/../b" is refused while "a..b" passes.
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

bool takenByMasks(const QStringList &masks, const std::string &bare)
{
    // No masks means that everything is taken; otherwise one match is enough.
    if (masks.isEmpty())
        return true;
    const QString name = QString::fromStdString(bare);
    for (const QString &m : masks)
        if (maskMatches(m, name))
            return true;
    return false;
}

} // namespace

bool extractEntries(const fs::path &archive, const fs::path &folder, const ExtractOptions &options,
                    const Progress &progress, bool *cancelled, QString *error)
{
    if (cancelled)
        *cancelled = false;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        setError(error, QStringLiteral("Cartella %1 inesistente").arg(qpath(folder)));
        return false;
    }
    Reader r;
    if (!openReader(archive, r, error))
        return false;

    struct Entry
    {
        zip_uint64_t index;
        std::string bare;
        double size;
    };
    std::vector<Entry> entries;
    double total = 0;
    const zip_int64_t n = zip_get_num_entries(r.za, 0);
    // This pass reads headers only, so an archive can be refused before anything is written. Names
    // are checked before the masks apply: one bad name refuses the archive even if that entry
    // would not be taken.
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(r.za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            setError(error, QStringLiteral("Archivio %1: %2.").arg(qpath(archive), zipError(r.za)));
            return false;
        }
        if (!safeEntryName(st.name)) {
            setError(error, QStringLiteral("Archivio %1: il file %2 uscirebbe dalla cartella. Archivio rifiutato.")
                                .arg(qpath(archive), QString::fromStdString(st.name)));
            return false;
        }
        const std::string bare = bareName(st.name);
        if (bare.empty() || bare == "." || bare == "..")
            continue; // folders
        if (!takenByMasks(options.masks, bare))
            continue;
        // An undeclared size counts as 0 here; the bounds are checked again on the real bytes
        // during extraction.
        const double size = (st.valid & ZIP_STAT_SIZE) ? double(st.size) : 0.0;
        if (options.maxEntryBytes > 0 && size > double(options.maxEntryBytes)) {
            setError(error, QStringLiteral("Archivio %1: il file %2 è troppo grande. Archivio rifiutato.")
                                .arg(qpath(archive), QString::fromStdString(bare)));
            return false;
        }
        entries.push_back({zip_uint64_t(i), bare, size});
        total += size;
    }
    // Only entries that passed the masks count towards these bounds, and reaching a bound exactly
    // is allowed.
    if ((options.maxEntries > 0 && int(entries.size()) > options.maxEntries) ||
        (options.maxTotalBytes > 0 && total > double(options.maxTotalBytes))) {
        setError(error, QStringLiteral("Archivio %1: troppi file o dati. Archivio rifiutato.").arg(qpath(archive)));
        return false;
    }
    // Must come before the entries are opened, since zip_fopen_index decrypts with this default
    // password.
    if (!options.password.empty())
        zip_set_default_password(r.za, options.password.c_str());

    // Staging folder inside the destination: same file system, so the
    // final moves are renames.
    const fs::path stage = folder / (".ripristino-" + std::to_string(getpid()));
    fs::remove_all(stage, ec);
    fs::create_directory(stage, ec);
    if (ec) {
        setError(error, QStringLiteral("Impossibile creare la cartella %1: %2")
                            .arg(qpath(stage), QString::fromStdString(ec.message())));
        return false;
    }
    // Removes the staging folder on each return from here on, whether after an error, a cancel or
    // a success.
    struct Cleanup
    {
        fs::path p;
        ~Cleanup()
        {
            std::error_code e;
            fs::remove_all(p, e);
        }
    } cleanup{stage};

    bool cancel = false;
    double done = 0;
    std::vector<char> buf(1 << 16);
    if (progress.onOverall)
        progress.onOverall(0, true, cancel);
    for (const Entry &e : entries) {
        if (cancel)
            break;
        const QString shown = QString::fromStdString(e.bare);
        if (progress.onFile)
            progress.onFile(shown, 0, cancel);
        zip_file_t *zf = zip_fopen_index(r.za, e.index, 0);
        if (!zf) {
            setError(error, QStringLiteral("Archivio %1, file %2: %3.").arg(qpath(archive), shown, zipError(r.za)));
            return false;
        }
        // "A/X.DBF" and "B/X.DBF" share one staged file. Mode "wb" truncates it, so the later
        // entry replaces the earlier one.
        const fs::path out = stage / e.bare;
        std::FILE *f = std::fopen(out.c_str(), "wb");
        if (!f) {
            zip_fclose(zf);
            setError(error, QStringLiteral("Impossibile scrivere %1").arg(qpath(out)));
            return false;
        }
        // Traditional encryption checks a password by one byte only: a wrong
        // one passes that check once in 256 and then fails as bad data.
        zip_stat_t st;
        zip_stat_init(&st);
        const bool tradizionale = !options.password.empty() && zip_stat_index(r.za, e.index, 0, &st) == 0 &&
                                  (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method == ZIP_EM_TRAD_PKWARE;
        double fileDone = 0;
        bool failed = false;
        QString why;
        for (;;) {
            const zip_int64_t got = zip_fread(zf, buf.data(), buf.size());
            if (got < 0) {
                failed = true;
                // Read errors belong to the entry's handle, not the archive's, and must be fetched
                // before zip_fclose.
                const int code = zip_error_code_zip(zip_file_get_error(zf));
                why = tradizionale && (code == ZIP_ER_ZLIB || code == ZIP_ER_CRC) ? errorText(ZIP_ER_WRONGPASSWD)
                                                                                  : errorText(code);
                break;
            }
            // libzip checks the CRC when reading reaches the end, so the loop has to run on until
            // it gets 0, even if the declared size has already arrived.
            if (got == 0)
                break;
            if (std::fwrite(buf.data(), 1, size_t(got), f) != size_t(got)) {
                failed = true;
                why = QStringLiteral("scrittura non riuscita");
                break;
            }
            fileDone += double(got);
            done += double(got);
            // Counts the bytes really unpacked. The block is already written by then, so a bound
            // is overrun by at most one 64 KiB buffer, and only in the staging folder.
            if ((options.maxEntryBytes > 0 && fileDone > double(options.maxEntryBytes)) ||
                (options.maxTotalBytes > 0 && done > double(options.maxTotalBytes))) {
                failed = true; // more than its header declared
                why = QStringLiteral("file troppo grande");
                break;
            }
            if (progress.onFile)
                progress.onFile(shown, percentOf(fileDone, e.size), cancel);
            if (progress.onOverall)
                progress.onOverall(percentOf(done, total), false, cancel);
            if (cancel)
                break;
        }
        zip_fclose(zf);
        // fclose flushes what is still buffered, so a full disk may show only here. An earlier
        // reason is kept.
        if (std::fclose(f) != 0 && !failed) {
            failed = true;
            why = QStringLiteral("scrittura non riuscita");
        }
        if (failed) {
            setError(error, QStringLiteral("Archivio %1, file %2: %3.").arg(qpath(archive), shown, why));
            return false;
        }
    }
    // A cancel raised during the last block counts too. Nothing has been moved yet, so the files
    // in folder are untouched.
    if (cancel) {
        if (cancelled)
            *cancelled = true;
        setError(error, QStringLiteral("Operazione interrotta"));
        return false;
    }
    // Everything is whole: move it over the area. A name taken by a folder
    // stops the restore before anything moves; a later failing rename puts
    // back what was already moved, so the area is either all new or as it was.
    std::vector<std::string> names;
    // Each bare name is moved once: after the first rename its staged file is gone, and a second
    // one would fail.
    std::set<std::string> seen;
    for (const Entry &e : entries)
        if (seen.insert(e.bare).second)
            names.push_back(e.bare);
    for (const std::string &name : names) {
        const fs::path to = folder / name;
        // Looks at the name itself without following links, so a symbolic link there is refused
        // like a folder.
        const fs::file_status st = fs::symlink_status(to, ec);
        if (fs::exists(st) && !fs::is_regular_file(st)) {
            setError(error, QStringLiteral("Impossibile sostituire %1: non è un file").arg(qpath(to)));
            return false;
        }
    }
    // Lies in the destination as well, so setting the old files aside is a rename. It is left out
    // of the automatic cleanup because it may hold the only copy of those files.
    const fs::path saved = folder / (".ripristino-" + std::to_string(getpid()) + "-precedenti");
    fs::remove_all(saved, ec);
    fs::create_directory(saved, ec);
    if (ec) {
        setError(error, QStringLiteral("Impossibile creare la cartella %1: %2")
                            .arg(qpath(saved), QString::fromStdString(ec.message())));
        return false;
    }
    // Names set aside in saved and names moved in from the staging folder. Each is recorded only
    // after its rename succeeded, so undo reverses just what happened.
    std::vector<std::string> replaced, placed;
    auto undo = [&]() {
        std::error_code u;
        bool whole = true;
        // New files are removed first, then the old ones return. Both loops carry on after a
        // failure to restore as much as possible, and the result tells whether everything went
        // back.
        for (auto it = placed.rbegin(); it != placed.rend(); ++it)
            if (!fs::remove(folder / *it, u) && u)
                whole = false;
        for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) {
            fs::rename(saved / *it, folder / *it, u);
            whole = whole && !u;
        }
        return whole;
    };
    // Suppose A exists, B is new and C cannot be placed: A is set aside and replaced, B is placed,
    // then C fails. undo removes B and the new A and brings the old A back, and C too if it had
    // been set aside.
    for (const std::string &name : names) {
        const fs::path to = folder / name;
        const bool present = fs::exists(fs::symlink_status(to, ec));
        ec.clear(); // a missing file sets it too
        if (present) {
            fs::rename(to, saved / name, ec);
            if (!ec)
                replaced.push_back(name);
        }
        if (!ec) {
            fs::rename(stage / name, to, ec);
            if (!ec)
                placed.push_back(name);
        }
        if (ec) {
            // Taken now because remove_all below overwrites ec.
            const QString cause = QString::fromStdString(ec.message());
            if (undo()) {
                fs::remove_all(saved, ec);
                setError(error, QStringLiteral("Impossibile sostituire %1: %2").arg(qpath(to), cause));
            } else {
                // The previous files stay in the saved folder: never deleted.
                setError(error, QStringLiteral("Impossibile sostituire %1: %2. I file precedenti sono in %3")
                                    .arg(qpath(to), cause, qpath(saved)));
            }
            return false;
        }
    }
    // Reached only when every new file is in place, so the old ones can go. A failure here does
    // not change the result.
    fs::remove_all(saved, ec);
    return true;
}

} // namespace vorn::zip
