// An XML file from a shared folder read into the tree and validated against
// a small local schema, as the e-invoice check does. Inputs up to 1 MB: a
// reader slower than linear in its input shows there as a timeout or an
// out-of-memory input.
// libFuzzer: -max_len=1048576
#include "fuzz/fuzz_target.h"

#include "platform/xml/xml_reader.h"

namespace {

// Every node has a name, child() finds the first child of each name, and no
// branch is deeper than the reader takes. The texts of the leaves are read.
void checkXmlTree(const vorn::xml::Node &n, int depth)
{
    if (n.name.isEmpty())
        vorn::fuzz::fail("an element without a name");
    if (depth >= vorn::xml::kMaxXmlDepth)
        vorn::fuzz::fail("a tree deeper than the reader takes");
    if (n.children.empty() && (n.markup().isEmpty() || n.value().size() > n.markup().size()))
        vorn::fuzz::fail("a leaf's text outside its markup");
    for (const vorn::xml::Node &c : n.children) {
        const vorn::xml::Node *first = n.child(c.name);
        if (!first || first->name != c.name)
            vorn::fuzz::fail("child() misses a child");
        checkXmlTree(c, depth + 1);
    }
}

} // namespace

VORN_FUZZ_TARGET(xml)
{
    namespace fs = std::filesystem;
    const fs::path folder = vorn::fuzz::workFolder() / "xml";
    static vorn::xml::SchemaValidator *validator = [&] {
        fs::create_directories(folder);
        const fs::path xsd = folder / "schema.xsd";
        vorn::fuzz::writeFile(xsd, R"XML(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="Documento">
    <xs:complexType>
      <xs:sequence>
        <xs:element name="Numero" type="xs:string"/>
        <xs:element name="Data" type="xs:date"/>
        <xs:element name="Riga" minOccurs="0" maxOccurs="unbounded">
          <xs:complexType>
            <xs:sequence>
              <xs:element name="Descrizione" type="xs:string"/>
              <xs:element name="Importo" type="xs:decimal"/>
            </xs:sequence>
            <xs:attribute name="n" type="xs:positiveInteger"/>
          </xs:complexType>
        </xs:element>
      </xs:sequence>
    </xs:complexType>
  </xs:element>
</xs:schema>
)XML");
        auto *v = new vorn::xml::SchemaValidator;
        QString error;
        if (!v->load(xsd, error))
            vorn::fuzz::fail("the schema of the target does not load");
        return v;
    }();
    const fs::path file = folder / "DOCUMENTO.xml";
    vorn::fuzz::writeFile(file, std::string_view(reinterpret_cast<const char *>(data), size));
    vorn::xml::Node root;
    QString error;
    if (vorn::xml::readFile(file, root, &error)) {
        checkXmlTree(root, 0);
        root.value();
        root.markup();
    } else if (error.isEmpty())
        vorn::fuzz::fail("a failure without a message");
    QString invalid;
    if (!validator->validate(file, invalid) && invalid.isEmpty())
        vorn::fuzz::fail("a refused document without a message");
    return 0;
}
