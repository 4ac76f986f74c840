/*
 * Reads and rewrites the entries of a ZIP package through libzip. Package holds an archive opened
 * read-only, and its whole-entry read runs through the same PartStream that callers can take for
 * large entries. A PartStream draws on its Package's archive, so it must be finished with before
 * the Package is reopened or destroyed. replaceParts opens the file on its own and collects its
 * changes in memory; the file on disk changes only in the final zip_close.
 */
#include "platform/xlsx/zip_package.h"

#include "platform/zip/zip_archive.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

#include <zip.h>

namespace vorn::xlsx::detail {

PartStream::~PartStream()
{
    if (m_file)
        zip_fclose(m_file);
}

int PartStream::read(char *buffer, int size)
{
    if (!m_file || size <= 0)
        return 0;
    const zip_int64_t n = zip_fread(m_file, buffer, zip_uint64_t(size));
    // The flag stays set once a read has failed, so a caller can read in a loop and ask failed()
    // at the end.
    m_failed = m_failed || n < 0;
    return n < 0 ? -1 : int(n);
}

Package::~Package()
{
    if (m_zip)
        zip_discard(m_zip);
}

bool Package::open(const QString &path, QString *error)
{
    // A second open drops the earlier archive first, even when the new one then fails.
    if (m_zip)
        zip_discard(m_zip);
    int err = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!m_zip && error)
        *error = QStringLiteral("Il file %1 non è una cartella di lavoro Excel leggibile.").arg(path);
    return m_zip != nullptr;
}

QStringList Package::names() const
{
    QStringList out;
    const zip_int64_t n = m_zip ? zip_get_num_entries(m_zip, 0) : 0;
    for (zip_int64_t i = 0; i < n; ++i)
        out << QString::fromUtf8(zip_get_name(m_zip, zip_uint64_t(i), 0));
    return out;
}

bool Package::contains(const QString &name) const
{
    return m_zip && zip_name_locate(m_zip, name.toUtf8().constData(), 0) >= 0;
}

quint64 Package::size(const QString &name) const
{
    zip_stat_t st;
    zip_stat_init(&st);
    // The size counts only if libzip marks it as known. An entry that is really empty also gives
    // 0; contains() tells the two apart.
    if (!m_zip || zip_stat(m_zip, name.toUtf8().constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return 0;
    return st.size;
}

bool Package::read(const QString &name, QByteArray &data) const
{
    const quint64 n = size(name);
    std::unique_ptr<PartStream> in = stream(name);
    // An entry declared larger than 1 GiB is refused before memory is reserved for it.
    if (!in || n > (1u << 30))
        return false;
    data = QByteArray(qsizetype(n), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < data.size()) {
        // Pieces of at most 1 MiB keep the length within int: 3,000,000 bytes come as twice
        // 1,048,576 and then 902,848.
        const int got = in->read(data.data() + done, int(std::min<qsizetype>(data.size() - done, 1 << 20)));
        if (got <= 0)
            return false;
        done += got;
    }
    char more;
    // One more byte is asked for because the end must be just here: 1 means the entry is longer
    // than declared, and -1 a checksum that does not match, which libzip reports only on reaching
    // the end.
    return in->read(&more, 1) == 0;
}

std::unique_ptr<PartStream> Package::stream(const QString &name) const
{
    zip_file_t *f = m_zip ? zip_fopen(m_zip, name.toUtf8().constData(), 0) : nullptr;
    return f ? std::make_unique<PartStream>(f) : nullptr;
}

bool readParts(const QString &path, std::map<QString, QByteArray> &parts, QString *error,
               bool (*want)(const QString &name))
{
    Package p;
    if (!p.open(path, error))
        return false;
    for (const QString &name : p.names()) {
        if (!want(name))
            continue;
        // parts[name] creates the entry before the read, so after a failure parts may hold an
        // incomplete one beside those already read.
        if (!p.read(name, parts[name])) {
            if (error)
                *error = QStringLiteral("Il file %1 è danneggiato.").arg(path);
            return false;
        }
    }
    return true;
}

bool replaceParts(const QString &path, const std::map<QString, QByteArray> &parts, QString *error,
                  const QStringList &remove)
{
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), 0, &err);
    if (!z) {
        if (error)
            *error = QStringLiteral("Impossibile aprire il file %1.").arg(path);
        return false;
    }
    for (const QString &name : remove) {
        const zip_int64_t i = zip_name_locate(z, name.toUtf8().constData(), 0);
        if (i >= 0 && zip_delete(z, zip_uint64_t(i)) != 0) {
            zip_discard(z);
            if (error)
                *error = QStringLiteral("Impossibile scrivere nel file %1.").arg(path);
            return false;
        }
    }
    for (const auto &[name, data] : parts) {
        // The last argument 0 leaves the buffer with the caller: libzip reads it only in
        // zip_close, so parts must stay unchanged until then.
        zip_source_t *src = zip_source_buffer(z, data.constData(), zip_uint64_t(data.size()), 0);
        const QByteArray n = name.toUtf8();
        if (!src || zip_file_add(z, n.constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            // A successful add takes over the source; after a failed one it is still ours to free.
            if (src)
                zip_source_free(src);
            zip_discard(z);
            if (error)
                *error = QStringLiteral("Impossibile scrivere nel file %1.").arg(path);
            return false;
        }
    }
    if (zip_close(z) != 0) {
        if (error)
            *error = QStringLiteral("Impossibile salvare il file %1: %2.")
                         .arg(path, zip::errorText(zip_error_code_zip(zip_get_error(z))));
        // A failed close leaves the archive open. It is discarded only after the message is made,
        // as the error belongs to it.
        zip_discard(z);
        return false;
    }
    return true;
}

QString relationTarget(const QByteArray &rels, const QString &id, const QString &base)
{
    // The word boundary keeps the enclosing Relationships element from matching.
    static const QRegularExpression rel(QStringLiteral("<Relationship\\b[^>]*>"));
    static const QRegularExpression idRe(QStringLiteral("\\bId=\"([^\"]*)\""));
    static const QRegularExpression targetRe(QStringLiteral("\\bTarget=\"([^\"]*)\""));
    const QString text = QString::fromUtf8(rels);
    for (auto it = rel.globalMatch(text); it.hasNext();) {
        const QString tag = it.next().captured(0);
        if (idRe.match(tag).captured(1) != id)
            continue;
        QString t = targetRe.match(tag).captured(1);
        // A leading slash means a path from the package root, so base is not added. Otherwise
        // leading "../" steps are dropped and base put in front: with "xl/", both "media/a.png"
        // and "../media/a.png" give "xl/media/a.png".
        if (t.startsWith(QLatin1Char('/')))
            return t.mid(1);
        while (t.startsWith(QLatin1String("../")))
            t = t.mid(3);
        return base + t;
    }
    return {};
}

} // namespace vorn::xlsx::detail
