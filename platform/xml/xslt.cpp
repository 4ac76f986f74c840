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

} // namespace

bool transformFile(const std::filesystem::path &xmlFile, const std::filesystem::path &styleSheet, QString &result,
                   QString *error)
{
    Capture cap;
    auto fail = [&](const QString &what) {
        if (error)
            *error = cap.text.trimmed().isEmpty() ? what : what + QStringLiteral(": ") + cap.text.trimmed();
        return false;
    };
    const int opts = XML_PARSE_NONET;
    xmlDocPtr styleDoc = xmlReadFile(styleSheet.c_str(), nullptr, opts);
    if (!styleDoc)
        return fail(
            QStringLiteral("Foglio di stile %1 non leggibile").arg(QString::fromStdString(styleSheet.string())));
    xsltStylesheetPtr style = xsltParseStylesheetDoc(styleDoc); // owns styleDoc from here
    if (!style) {
        xmlFreeDoc(styleDoc);
        return fail(QStringLiteral("Foglio di stile %1 non valido").arg(QString::fromStdString(styleSheet.string())));
    }
    xmlDocPtr doc = xmlReadFile(xmlFile.c_str(), nullptr, opts);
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
