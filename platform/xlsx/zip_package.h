#pragma once
// Small helpers over an .xlsx package (a ZIP of XML parts) through libzip.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

namespace vorn::xlsx::detail {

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
