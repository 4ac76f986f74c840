/*
 * Parses XML files with libxml2 into a tree of Node objects and validates them against a schema.
 * Both ways go through parse(), which refuses deep nesting and document type declarations. The
 * nodes keep the libxml2 document alive through a shared pointer and go back to it when their text
 * or markup is asked for. Loading a schema swaps libxml2's process-wide entity loader and uses
 * file-level variables, so two loads must not overlap, nor a load with other parsing that depends
 * on that loader.
 */
#include "platform/xml/xml_reader.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <memory>
#include <unordered_map>

namespace vorn::xml {

namespace {

// No network, no DTD, no entity expansion; CDATA sections kept.
constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR | XML_PARSE_HUGE;

struct DocFree
{
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

struct ParserFree
{
    void operator()(xmlParserCtxt *c) const { xmlFreeParserCtxt(c); }
};

// libxml2 strings are UTF-8; a null pointer gives a null QString.
QString text(const xmlChar *s)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char *>(s)) : QString();
}

QString lastError()
{
    // Reports the last error libxml2 recorded, which is why parse() resets it before it starts.
    // The messages end with a line break, hence the trimming.
    const xmlError *e = xmlGetLastError();
    if (!e || !e->message)
        return QStringLiteral("documento XML non leggibile");
    return QStringLiteral("riga ") + QString::number(e->line) + QStringLiteral(": ") +
           QString::fromUtf8(e->message).trimmed();
}

// Reached from the element callback through the context's _private pointer. It tells parse() that
// the depth limit, and not a syntax error, ended the parse.
struct DepthGuard
{
    bool tooDeep = false;
};

// The tree builder's start of an element, refused past kMaxXmlDepth: the
// parse stops there, before the rest of the file is read.
void startWithinDepth(void *ctx, const xmlChar *localname, const xmlChar *prefix, const xmlChar *uri, int nbNamespaces,
                      const xmlChar **namespaces, int nbAttributes, int nbDefaulted, const xmlChar **attributes)
{
    auto *ctxt = static_cast<xmlParserCtxt *>(ctx);
    // nodeNr is the number of elements open above the new one: the 256th level arrives with 255
    // and passes, the 257th with 256 and is refused.
    if (ctxt->nodeNr >= kMaxXmlDepth) {
        static_cast<DepthGuard *>(ctxt->_private)->tooDeep = true;
        xmlStopParser(ctxt);
        return;
    }
    // Hands over to libxml2's own handler, without which no tree would be built.
    xmlSAX2StartElementNs(ctx, localname, prefix, uri, nbNamespaces, namespaces, nbAttributes, nbDefaulted, attributes);
}

Doc parse(const std::filesystem::path &file, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return Doc();
    };
    xmlResetLastError();
    const std::unique_ptr<xmlParserCtxt, ParserFree> ctxt(xmlNewParserCtxt());
    if (!ctxt)
        return fail(QStringLiteral("memoria insufficiente"));
    DepthGuard guard;
    ctxt->_private = &guard;
    // Must be set before the read, which calls it for each element as it goes.
    ctxt->sax->startElementNs = startWithinDepth;
    Doc d(xmlCtxtReadFile(ctxt.get(), file.string().c_str(), nullptr, kOptions));
    // Tested before the null document: a stopped parse may give no document either, and the
    // parser's last error would not tell the user about the nesting.
    if (guard.tooDeep)
        return fail(QStringLiteral("File %1 rifiutato: elementi annidati oltre %2 livelli.")
                        .arg(QString::fromStdString(file.filename().string()))
                        .arg(kMaxXmlDepth));
    if (!d)
        return fail(lastError());
    // A document type declaration is refused whole: it could declare
    // entities or reach outside files.
    if (d->intSubset || d->extSubset)
        return fail(QStringLiteral("dichiarazione DOCTYPE non ammessa"));
    return d;
}

} // namespace

// The tree over a parsed document: one node per element, names shared.
struct NodeBuilder
{
    std::shared_ptr<void> document;
    // Keyed by pointer, not by text: libxml2 keeps element names in the document's dictionary, so
    // equal names normally share an address. If they did not, the name would only be converted
    // once more.
    std::unordered_map<const xmlChar *, QString> names;

    // Copies the element structure from n downwards. It recurses once per level, so the depth
    // limit in parse() also bounds the stack used here.
    void fill(xmlNode *n, Node &out)
    {
        out.document_ = document;
        out.element_ = n;
        auto [name, fresh] = names.try_emplace(n->name);
        if (fresh)
            name->second = text(n->name);
        out.name = name->second;
        size_t count = 0;
        // Counting first lets children be sized once, without moving nodes already filled. Text,
        // comments and other non-elements are left out; value() and markup() find them through
        // element_.
        for (xmlNode *k = n->children; k; k = k->next)
            count += k->type == XML_ELEMENT_NODE;
        out.children.resize(count);
        size_t i = 0;
        for (xmlNode *k = n->children; k; k = k->next)
            if (k->type == XML_ELEMENT_NODE)
                fill(k, out.children[i++]);
    }
};

namespace {

// Schemas imported by a web address are taken from the schema's own folder;
// nothing else outside local files is loaded.
std::filesystem::path g_schemaFolder;
// The loader in force before load() changed it, put back when load() ends.
xmlExternalEntityLoader g_previous = nullptr;

// Stands in for libxml2's loader while a schema is read. An import from a web address that ends in
// /common.xsd is read as common.xsd in the schema's folder; if it is not there, null makes the
// import fail. Other names go to the library's loader that never uses the network.
xmlParserInput *localLoader(const char *url, const char *id, xmlParserCtxt *ctxt)
{
    const std::string u = url ? url : "";
    const bool remote = u.rfind("http:", 0) == 0 || u.rfind("https:", 0) == 0 || u.rfind("ftp:", 0) == 0;
    if (!remote)
        return xmlNoNetExternalEntityLoader(url, id, ctxt);
    const std::filesystem::path local = g_schemaFolder / std::filesystem::path(u).filename();
    std::error_code ec;
    if (g_schemaFolder.empty() || !std::filesystem::is_regular_file(local, ec))
        return nullptr;
    return xmlNewInputFromFile(ctxt, local.string().c_str());
}

void collect(void *ctx, const xmlError *e)
{
    auto *first = static_cast<QString *>(ctx);
    // Keeps the first message only, as later ones are often consequences of it. The string passed
    // as ctx must therefore be empty at the start.
    if (first->isEmpty() && e && e->message)
        *first = QStringLiteral("riga ") + QString::number(e->line) + QStringLiteral(": ") +
                 QString::fromUtf8(e->message).trimmed();
}

void collectStructured(void *ctx, xmlError *e)
{
    collect(ctx, e);
}

} // namespace

// Looks at direct children only. The pointer leads into children, so it holds only while this node
// lives and the vector is unchanged.
const Node *Node::child(const QString &n) const
{
    for (const Node &c : children)
        if (c.name == n)
            return &c;
    return nullptr;
}

// Both gather the text in buffers that grow by doubling: libxml2's own
// content and dump buffers grow by the exact size of each piece, and with
// an allocator that copies on every growth that is quadratic.
QString Node::value() const
{
    // The text and CDATA nodes below, in document order (no entity can be
    // declared, so no references are left to expand).
    QByteArray utf8;
    // Walks the subtree without recursion. An element holding x, then a child element with y, then
    // z gives xyz. On a default-made Node element_ is null and the result is empty.
    const xmlNode *n = element_;
    while (n) {
        if ((n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) && n->content)
            utf8 += reinterpret_cast<const char *>(n->content);
        if (n->type == XML_ELEMENT_NODE && n->children) {
            n = n->children;
            continue;
        }
        // Climbs until a node has a next sibling, and stops at element_ so that the walk does not
        // run on into the siblings of the element itself.
        while (n != element_ && !n->next)
            n = n->parent;
        n = n == element_ ? nullptr : n->next;
    }
    return QString::fromUtf8(utf8);
}

QString Node::markup() const
{
    if (!element_)
        return {};
    xmlBuffer *b = xmlBufferCreate();
    xmlBufferSetAllocationScheme(b, XML_BUFFER_ALLOC_DOUBLEIT);
    // The two zeros ask for no indentation, so no white space is added to the content.
    xmlNodeDump(b, element_->doc, element_, 0, 0);
    QString m = text(xmlBufferContent(b));
    xmlBufferFree(b);
    return m;
}

bool readFile(const std::filesystem::path &file, Node &root, QString *error)
{
    // Cleared first, so that after a failure root is an empty node and not the previous document.
    root = Node();
    Doc d = parse(file, error);
    if (!d)
        return false;
    xmlNode *r = xmlDocGetRootElement(d.get());
    if (!r) {
        if (error)
            *error = QStringLiteral("documento XML vuoto");
        return false;
    }
    // The document passes from the unique pointer to a shared one that is copied into each node.
    // Even a single Node copied out of the tree keeps the whole document in memory until it is
    // gone.
    NodeBuilder builder{.document =
                            std::shared_ptr<void>(d.release(), [](void *p) { xmlFreeDoc(static_cast<xmlDoc *>(p)); }),
                        .names = {}};
    builder.fill(r, root);
    return true;
}

struct SchemaValidator::Impl
{
    xmlSchema *schema = nullptr;
    ~Impl() { xmlSchemaFree(schema); }
};

SchemaValidator::SchemaValidator() : d(std::make_unique<Impl>()) {}
// Defined here because the unique pointer needs the complete Impl to delete it, and the header
// only declares it.
SchemaValidator::~SchemaValidator() = default;

bool SchemaValidator::loaded() const
{
    return d->schema != nullptr;
}

bool SchemaValidator::load(const std::filesystem::path &schema, QString &error)
{
    error.clear();
    // The old schema is freed before the new one is tried, so after a failed load loaded() is
    // false.
    xmlSchemaFree(d->schema);
    d->schema = nullptr;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(schema, ec)) {
        error = QStringLiteral("schema ") + QString::fromStdString(schema.filename().string()) +
                QStringLiteral(" non trovato");
        return false;
    }
    g_schemaFolder = schema.parent_path();
    g_previous = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(localLoader);
    // Restores the loader and clears the folder when load() returns, whichever way it does. It has
    // to come after g_previous is stored.
    struct Restore
    {
        ~Restore()
        {
            xmlSetExternalEntityLoader(g_previous);
            g_schemaFolder.clear();
        }
    } restore;
    // Collected apart from error, so that the message can be put together with its introduction
    // once the parse has failed.
    QString schemaError;
    xmlSchemaParserCtxt *pc = xmlSchemaNewParserCtxt(schema.string().c_str());
    if (pc) {
        xmlSchemaSetParserStructuredErrors(pc, collectStructured, &schemaError);
        d->schema = xmlSchemaParse(pc);
        xmlSchemaFreeParserCtxt(pc);
    }
    if (!d->schema)
        error = QStringLiteral("schema non leggibile: ") + schemaError;
    return d->schema != nullptr;
}

bool SchemaValidator::validate(const std::filesystem::path &file, QString &error) const
{
    error.clear();
    if (!d->schema) {
        error = QStringLiteral("schema non caricato");
        return false;
    }
    // Parsed under the same limits as readFile(). A file that cannot be parsed fails here with the
    // parser's message, before the schema is consulted.
    Doc doc = parse(file, &error);
    if (!doc)
        return false;
    xmlSchemaValidCtxt *vc = xmlSchemaNewValidCtxt(d->schema);
    xmlSchemaSetValidStructuredErrors(vc, collectStructured, &error);
    const int rc = xmlSchemaValidateDoc(vc, doc.get());
    xmlSchemaFreeValidCtxt(vc);
    // libxml2 gives 0 for a valid document, a positive code for an invalid one and a negative one
    // for an internal error. The general text is for a failure that reported no message.
    if (rc != 0 && error.isEmpty())
        error = QStringLiteral("documento non valido");
    return rc == 0;
}

} // namespace vorn::xml
