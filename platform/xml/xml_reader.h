#pragma once
// Reading XML files that come from a shared folder: parsed without network
// access, without loading a DTD and without expanding entities, into a small
// tree; and validation against an XML schema held in local files.

#include <QString>

#include <filesystem>
#include <memory>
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

// An XML schema read once from local files and used for many documents.
// Schemas it imports by a web address are looked for by file name beside
// it; nothing is fetched from the network.
class SchemaValidator
{
public:
    SchemaValidator();
    ~SchemaValidator();
    SchemaValidator(const SchemaValidator &) = delete;
    SchemaValidator &operator=(const SchemaValidator &) = delete;

    bool load(const std::filesystem::path &schema, QString &error);
    bool loaded() const;
    // False with the first error ("riga n: text") in error.
    bool validate(const std::filesystem::path &file, QString &error) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace vorn::xml
