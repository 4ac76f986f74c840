#include "platform/xml/xslt.h"

#include <libxml/parser.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <mutex>

namespace vorn::xml {

namespace {

thread_local QString *g_errors = nullptr;

void collect(void *, const char *fmt, ...)
{
    if (!g_errors)
        return;
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    *g_errors += QString::fromUtf8(buf);
}

struct Capture
{
    QString text;
    Capture()
    {
        g_errors = &text;
        xmlSetGenericErrorFunc(nullptr, collect);
        xsltSetGenericErrorFunc(nullptr, collect);
    }
    ~Capture()
    {
        g_errors = nullptr;
        xmlSetGenericErrorFunc(nullptr, nullptr);
        xsltSetGenericErrorFunc(nullptr, nullptr);
    }
};

// Files from outside (invoices) are read with entities left as references,
// no DTD loaded, nothing fetched from the network, libxml2's default limits
// on depth and node sizes, and refused when larger than kMaxXmlBytes or at
// the first entity declaration: nested entities grow without bound (and a
// style sheet copying text would expand them).
constexpr qint64 kMaxXmlBytes = 64 << 20;
constexpr int kParseOptions = XML_PARSE_NONET;

struct EntityGuard
{
    bool declared = false;
};

void refuseEntity(void *ctx, const xmlChar *, int, const xmlChar *, const xmlChar *, xmlChar *)
{
    auto *ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    static_cast<EntityGuard *>(ctxt->_private)->declared = true;
    xmlStopParser(ctxt);
}

// The document, or null with the reason in why. The program's own style
// sheets may declare entities (&nbsp; and the like).
xmlDocPtr readDocument(const std::filesystem::path &file, QString &why, bool entitiesAllowed)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        why = QString::fromStdString(ec.message());
        return nullptr;
    }
    if (size > std::uintmax_t(kMaxXmlBytes)) {
        why = QStringLiteral("file troppo grande (%1 MB, al massimo %2 MB)").arg(size >> 20).arg(kMaxXmlBytes >> 20);
        return nullptr;
    }
    if (entitiesAllowed)
        return xmlReadFile(file.c_str(), nullptr, kParseOptions);
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) {
        why = QStringLiteral("memoria insufficiente");
        return nullptr;
    }
    EntityGuard guard;
    ctxt->_private = &guard;
    ctxt->sax->entityDecl = refuseEntity;
    xmlDocPtr doc = xmlCtxtReadFile(ctxt, file.c_str(), nullptr, kParseOptions);
    xmlFreeParserCtxt(ctxt);
    if (guard.declared) {
        xmlFreeDoc(doc);
        why = QStringLiteral("dichiarazioni di entità non ammesse");
        return nullptr;
    }
    return doc;
}

} // namespace

bool transformFile(const std::filesystem::path &xmlFile, const std::filesystem::path &styleSheet, QString &result,
                   QString *error)
{
    Capture cap;
    QString why;
    auto fail = [&](const QString &what) {
        const QString detail = !why.isEmpty() ? why : cap.text.trimmed();
        if (error)
            *error = detail.isEmpty() ? what : what + QStringLiteral(": ") + detail;
        return false;
    };
    xmlDocPtr styleDoc = readDocument(styleSheet, why, true);
    if (!styleDoc)
        return fail(
            QStringLiteral("Foglio di stile %1 non leggibile").arg(QString::fromStdString(styleSheet.string())));
    xsltStylesheetPtr style = xsltParseStylesheetDoc(styleDoc); // owns styleDoc from here
    if (!style) {
        xmlFreeDoc(styleDoc);
        return fail(QStringLiteral("Foglio di stile %1 non valido").arg(QString::fromStdString(styleSheet.string())));
    }
    xmlDocPtr doc = readDocument(xmlFile, why, false);
    if (!doc) {
        xsltFreeStylesheet(style);
        return fail(QStringLiteral("File %1 non leggibile").arg(QString::fromStdString(xmlFile.string())));
    }
    xmlDocPtr out = xsltApplyStylesheet(style, doc, nullptr);
    bool ok = false;
    if (out) {
        xmlChar *buf = nullptr;
        int len = 0;
        if (xsltSaveResultToString(&buf, &len, out, style) == 0) {
            result = QString::fromUtf8(reinterpret_cast<const char *>(buf), len);
            ok = true;
        }
        xmlFree(buf);
        xmlFreeDoc(out);
    }
    xmlFreeDoc(doc);
    xsltFreeStylesheet(style);
    return ok ? true : fail(QStringLiteral("Trasformazione non riuscita"));
}

} // namespace vorn::xml
