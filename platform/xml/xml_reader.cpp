#include "platform/xml/xml_reader.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <memory>

namespace vorn::xml {

namespace {

// No network, no DTD, no entity expansion; CDATA sections kept.
constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR | XML_PARSE_HUGE;

struct DocFree
{
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

QString text(const xmlChar *s)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char *>(s)) : QString();
}

QString lastError()
{
    const xmlError *e = xmlGetLastError();
    if (!e || !e->message)
        return QStringLiteral("documento XML non leggibile");
    return QStringLiteral("riga ") + QString::number(e->line) + QStringLiteral(": ") +
           QString::fromUtf8(e->message).trimmed();
}

Doc parse(const std::filesystem::path &file, QString *error)
{
    xmlResetLastError();
    Doc d(xmlReadFile(file.string().c_str(), nullptr, kOptions));
    if (!d) {
        if (error)
            *error = lastError();
        return d;
    }
    // A document type declaration is refused whole: it could declare
    // entities or reach outside files.
    if (d->intSubset || d->extSubset) {
        if (error)
            *error = QStringLiteral("dichiarazione DOCTYPE non ammessa");
        d.reset();
    }
    return d;
}

void fill(xmlNode *n, Node &out)
{
    out.name = text(n->name);
    xmlChar *c = xmlNodeGetContent(n);
    out.value = text(c);
    xmlFree(c);
    xmlBuffer *b = xmlBufferCreate();
    xmlNodeDump(b, n->doc, n, 0, 0);
    out.markup = text(xmlBufferContent(b));
    xmlBufferFree(b);
    for (xmlNode *k = n->children; k; k = k->next)
        if (k->type == XML_ELEMENT_NODE) {
            out.children.emplace_back();
            fill(k, out.children.back());
        }
}

// Schemas imported by a web address are taken from the schema's own folder;
// nothing else outside local files is loaded.
std::filesystem::path g_schemaFolder;
xmlExternalEntityLoader g_previous = nullptr;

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
    if (first->isEmpty() && e && e->message)
        *first = QStringLiteral("riga ") + QString::number(e->line) + QStringLiteral(": ") +
                 QString::fromUtf8(e->message).trimmed();
}

void collectStructured(void *ctx, xmlError *e)
{
    collect(ctx, e);
}

} // namespace

const Node *Node::child(const QString &n) const
{
    for (const Node &c : children)
        if (c.name == n)
            return &c;
    return nullptr;
}

bool readFile(const std::filesystem::path &file, Node &root, QString *error)
{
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
    fill(r, root);
    return true;
}

struct SchemaValidator::Impl
{
    xmlSchema *schema = nullptr;
    ~Impl() { xmlSchemaFree(schema); }
};

SchemaValidator::SchemaValidator() : d(std::make_unique<Impl>()) {}
SchemaValidator::~SchemaValidator() = default;

bool SchemaValidator::loaded() const
{
    return d->schema != nullptr;
}

bool SchemaValidator::load(const std::filesystem::path &schema, QString &error)
{
    error.clear();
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
    struct Restore
    {
        ~Restore()
        {
            xmlSetExternalEntityLoader(g_previous);
            g_schemaFolder.clear();
        }
    } restore;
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
    Doc doc = parse(file, &error);
    if (!doc)
        return false;
    xmlSchemaValidCtxt *vc = xmlSchemaNewValidCtxt(d->schema);
    xmlSchemaSetValidStructuredErrors(vc, collectStructured, &error);
    const int rc = xmlSchemaValidateDoc(vc, doc.get());
    xmlSchemaFreeValidCtxt(vc);
    if (rc != 0 && error.isEmpty())
        error = QStringLiteral("documento non valido");
    return rc == 0;
}

} // namespace vorn::xml
