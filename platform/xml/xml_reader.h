#pragma once
// Reading XML files that come from a shared folder: parsed without network
// access, without loading a DTD and without expanding entities, into a small
// tree; and validation against an XML schema held in local files.

#include <QString>

#include <filesystem>
#include <vector>

namespace vorn::xml {

struct Node
{
    QString name;   // local name, without a namespace prefix
    QString value;  // the text content (references decoded, CDATA unwrapped)
    QString markup; // the element serialised as in the file (references kept)
    std::vector<Node> children;
    // The first child element of that name, or null.
    const Node *child(const QString &n) const;
};

// The root element. False with the parser's first error.
bool readFile(const std::filesystem::path &file, Node &root, QString *error = nullptr);

// Validates file against the schema; schemas it imports by a web address
// are looked for by file name beside it, and nothing is fetched from the
// network. False with the first error ("line n: text") in error.
bool validateFile(const std::filesystem::path &file, const std::filesystem::path &schema, QString &error);

} // namespace vorn::xml
