#include "platform/xlsx/zip_package.h"

#include "platform/zip/zip_archive.h"

#include <QFile>
#include <QRegularExpression>

#include <zip.h>

namespace vorn::xlsx::detail {

bool readParts(const QString &path, std::map<QString, QByteArray> &parts, QString *error,
               bool (*want)(const QString &name))
{
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z) {
        if (error)
            *error = QStringLiteral("Il file %1 non è una cartella di lavoro Excel leggibile.").arg(path);
        return false;
    }
    const zip_int64_t n = zip_get_num_entries(z, 0);
    bool ok = true;
    for (zip_int64_t i = 0; i < n && ok; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
        if (!want(name))
            continue;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0 || st.size > (1u << 30)) {
            ok = false;
            break;
        }
        QByteArray data(qsizetype(st.size), Qt::Uninitialized);
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), 0);
        if (!f || zip_fread(f, data.data(), st.size) != zip_int64_t(st.size))
            ok = false;
        if (f)
            zip_fclose(f);
        parts[name] = std::move(data);
    }
    zip_discard(z);
    if (!ok && error)
        *error = QStringLiteral("Il file %1 è danneggiato.").arg(path);
    return ok;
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
        zip_source_t *src = zip_source_buffer(z, data.constData(), zip_uint64_t(data.size()), 0);
        const QByteArray n = name.toUtf8();
        if (!src || zip_file_add(z, n.constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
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
        zip_discard(z);
        return false;
    }
    return true;
}

QString relationTarget(const QByteArray &rels, const QString &id, const QString &base)
{
    static const QRegularExpression rel(QStringLiteral("<Relationship\\b[^>]*>"));
    static const QRegularExpression idRe(QStringLiteral("\\bId=\"([^\"]*)\""));
    static const QRegularExpression targetRe(QStringLiteral("\\bTarget=\"([^\"]*)\""));
    const QString text = QString::fromUtf8(rels);
    for (auto it = rel.globalMatch(text); it.hasNext();) {
        const QString tag = it.next().captured(0);
        if (idRe.match(tag).captured(1) != id)
            continue;
        QString t = targetRe.match(tag).captured(1);
        if (t.startsWith(QLatin1Char('/')))
            return t.mid(1);
        while (t.startsWith(QLatin1String("../")))
            t = t.mid(3);
        return base + t;
    }
    return {};
}

} // namespace vorn::xlsx::detail
