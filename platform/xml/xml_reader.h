#pragma once
// Reading XML files that come from a shared folder: parsed without network
// access, without loading a DTD and without expanding entities, into a small
// tree; and validation against an XML schema held in local files. Reading
// costs time and memory in proportion to the file: elements nested deeper
// than kMaxXmlDepth refuse the file, and an element's text and markup are
// made only when asked for.

#include <QString>

#include <filesystem>
#include <memory>
#include <vector>

struct _xmlNode;

namespace vorn::xml {

// Nesting no e-invoice comes near.
constexpr int kMaxXmlDepth = 256;

struct Node
{
    QString name; // local name, without a namespace prefix
    std::vector<Node> children;
    // The first child element of that name, or null.
    const Node *child(const QString &n) const;
    // The text content (references decoded, CDATA unwrapped).
    QString value() const;
    // The element serialised as in the file (references kept).
    QString markup() const;

private:
    friend struct NodeBuilder;
    std::shared_ptr<void> document_; // the parsed file, kept while a node of it lives
    _xmlNode *element_ = nullptr;
};

// The root element. False with the parser's first error; a file nested
// deeper than kMaxXmlDepth is refused with its name in the message.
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
