// Invoices from outside through a style sheet: entities are never
// expanded, and oversized or too deep files are refused with a message.

#include "platform/xml/xslt.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace fs = std::filesystem;

namespace {

// The sheet declares an entity of its own in a DOCTYPE, so loading it has to allow what the
// invoice is refused for. The template prints the text of the whole invoice between square
// brackets, so whatever gets through shows up in the result.
const char *kStyle = R"(<?xml version="1.0"?>
<!DOCTYPE xsl:stylesheet [ <!ENTITY spazio "&#160;"> ]>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="text"/>
  <xsl:template match="/">[<xsl:value-of select="."/>]&spazio;</xsl:template>
</xsl:stylesheet>
)";

// The folder must stay the first member: both paths are initialised from it, in declaration order.
// The constructor writes only the sheet; each test supplies its own invoice.
struct Files
{
    QTemporaryDir dir;
    fs::path style = fs::path(dir.path().toStdString()) / "foglio.xsl";
    fs::path invoice = fs::path(dir.path().toStdString()) / "fattura.xml";
    Files() { write(style, kStyle); }
    // Returns void because ASSERT_TRUE needs it; a failed open leaves this function but not the
    // calling test. The file is closed on return, so the bytes are on disk before the transform
    // reads them.
    static void write(const fs::path &p, const QByteArray &text)
    {
        QFile f(QString::fromStdString(p.string()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
};

} // namespace

TEST(InvoiceXml, AnInvoiceIsTransformedWithTheStyleSheetsOwnEntities)
{
    Files f;
    f.write(f.invoice, "<?xml version=\"1.0\"?><Fattura><Numero>12/A</Numero><Totale>122.00</Totale></Fattura>");
    QString result, error;
    ASSERT_TRUE(vorn::xml::transformFile(f.invoice, f.style, result, &error)) << error.toStdString();
    // The value of the root is all its text nodes joined in document order: "12/A" and "122.00"
    // give "12/A122.00".
    EXPECT_EQ(result, QStringLiteral("[12/A122.00]"));
}

TEST(InvoiceXml, HostileInvoicesAreRefused)
{
    // Nested entities: expanded by the style sheet they would grow to 10^11 characters.
    QByteArray loop =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE Fattura [\n<!ENTITY a0 \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\">\n";
    // Every level names the one below ten times, so a10 stands for 10^10 copies of a0 while the
    // file itself stays small.
    for (int i = 1; i <= 10; ++i) {
        loop += "<!ENTITY a" + QByteArray::number(i) + " \"";
        for (int k = 0; k < 10; ++k)
            loop += "&a" + QByteArray::number(i - 1) + ";";
        loop += "\">\n";
    }
    loop += "]>\n<Fattura><Numero>&a10;</Numero></Fattura>\n";
    const QByteArray external = "<?xml version=\"1.0\"?><!DOCTYPE Fattura [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                                "<Fattura><Numero>&e;</Numero></Fattura>";
    const QByteArray deep = QByteArray("<a>").repeated(5000) + QByteArray("</a>").repeated(5000);
    const struct
    {
        const char *what;
        QByteArray text;
        const char *message;
    } cases[] = {
        {"nested entities", loop, "entità"},
        {"an external entity", external, "entità"},
        {"5000 levels deep", deep, "non leggibile"},
        {"not XML", "Fattura", "non leggibile"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Files f;
        f.write(f.invoice, c.text);
        QString result, error;
        EXPECT_FALSE(vorn::xml::transformFile(f.invoice, f.style, result, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
        // If the external entity were read, lines of the password file would land between the
        // brackets.
        EXPECT_FALSE(result.contains(QLatin1String("root:"))) << result.toStdString();
        EXPECT_LT(result.size(), 1000);
    }
}

TEST(InvoiceXml, AnOversizedFileIsRefusedBeforeParsing)
{
    Files f;
    QFile big(QString::fromStdString(f.invoice.string()));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // 65 << 20 is 68157440 bytes, all zero. Such content is no XML, so getting the size message
    // instead of "non leggibile" shows that the size is looked at first.
    ASSERT_TRUE(big.resize(qint64(65) << 20)); // sparse: nothing is written
    big.close();
    QString result, error;
    EXPECT_FALSE(vorn::xml::transformFile(f.invoice, f.style, result, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("troppo grande"))) << error.toStdString();
}
