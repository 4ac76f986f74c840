// An electronic invoice through a style sheet, as the invoice viewer shows it.
#include "fuzz/fuzz_target.h"

#include "platform/xml/xslt.h"

// Runs the input, as an XML file, through a fixed style sheet that visits each element. The HTML
// produced is not examined: the one rule checked is that a failed transformation sets an error
// text.
VORN_FUZZ_TARGET(invoice)
{
    namespace fs = std::filesystem;
    const fs::path folder = vorn::fuzz::workFolder() / "invoice";
    // The sheet is written on the first input only and its path reused; FATTURA.xml is rewritten
    // every time, so no input sees its predecessor's bytes.
    static const fs::path style = [&] {
        fs::create_directories(folder);
        const fs::path p = folder / "foglio.xsl";
        vorn::fuzz::writeFile(p, R"XML(<?xml version="1.0"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html"/>
  <xsl:template match="/">
    <html><body>
      <xsl:for-each select="//*">
        <p><xsl:value-of select="local-name()"/>: <xsl:value-of select="normalize-space(text())"/></p>
      </xsl:for-each>
      <div><xsl:value-of select="."/></div>
    </body></html>
  </xsl:template>
</xsl:stylesheet>
)XML");
        return p;
    }();
    const fs::path file = folder / "FATTURA.xml";
    vorn::fuzz::writeFile(file, std::string_view(reinterpret_cast<const char *>(data), size));
    QString result, error;
    if (!vorn::xml::transformFile(file, style, result, &error) && error.isEmpty())
        vorn::fuzz::fail("a failure without a message");
    return 0;
}
