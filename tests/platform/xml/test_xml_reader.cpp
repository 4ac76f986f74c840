// The reader of XML files from a shared folder: the tree it gives, and the
// files it refuses by their shape.

#include "platform/xml/xml_reader.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace vorn::xml;

namespace {

fs::path writeXml(const QTemporaryDir &dir, const char *name, const std::string &text)
{
    const fs::path p = fs::path(dir.path().toStdString()) / name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
}

std::string repeated(const std::string &s, int n)
{
    std::string r;
    r.reserve(s.size() * size_t(n));
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

std::string nested(int levels, const std::string &inside = {})
{
    return repeated("<a>", levels) + inside + repeated("</a>", levels);
}

} // namespace

// A megabyte of nesting, closed or cut short, and one level past the limit:
// refused by name before the tree is built, by the reader and the validator.
TEST(XmlReader, NestingPastTheLimitRefusesTheFile)
{
    QTemporaryDir dir;
    const fs::path xsd = writeXml(dir, "schema.xsd", R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:element name="a" type="xs:anyType"/></xs:schema>)");
    SchemaValidator validator;
    QString error;
    ASSERT_TRUE(validator.load(xsd, error)) << error.toStdString();
    const struct
    {
        const char *what;
        std::string text;
    } cases[] = {
        {"a megabyte nested", nested(150000)},
        {"a megabyte nested, never closed", repeated("<a>", 350000)},
        {"one level too many", nested(kMaxXmlDepth + 1, "x")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = writeXml(dir, "IT01234567890_A1B2C.xml", c.text);
        Node root;
        QString error;
        EXPECT_FALSE(readFile(file, root, &error));
        EXPECT_EQ(error,
                  QStringLiteral("File IT01234567890_A1B2C.xml rifiutato: elementi annidati oltre 256 livelli."));
        EXPECT_TRUE(root.name.isEmpty());
        EXPECT_TRUE(root.children.empty());
        EXPECT_FALSE(validator.validate(file, error));
        EXPECT_EQ(error,
                  QStringLiteral("File IT01234567890_A1B2C.xml rifiutato: elementi annidati oltre 256 livelli."));
    }
}

// A megabyte of sibling elements reads whole; so does nesting right at the
// limit. Texts decode references and unwrap CDATA, markup keeps them as
// written, also in a node that outlives the tree it came from.
TEST(XmlReader, WideFilesAndTheDeepestNestingRead)
{
    QTemporaryDir dir;
    std::string righe;
    for (int i = 1; i <= 40000; ++i)
        righe += "<Riga n=\"" + std::to_string(i) + "\">testo &amp; " + std::to_string(i) + "</Riga>";
    const fs::path wide = writeXml(
        dir, "LARGO.xml", "<?xml version=\"1.0\"?><Righe>" + righe + "<Nota>A &amp; B<![CDATA[<x>]]></Nota></Righe>");
    ASSERT_GT(fs::file_size(wide), 1000000u);
    Node leaf;
    {
        Node root;
        QString error;
        ASSERT_TRUE(readFile(wide, root, &error)) << error.toStdString();
        EXPECT_EQ(root.name, QStringLiteral("Righe"));
        ASSERT_EQ(root.children.size(), 40001u);
        EXPECT_EQ(root.child(QStringLiteral("Riga")), &root.children[0]);
        EXPECT_EQ(root.children[0].value(), QStringLiteral("testo & 1"));
        EXPECT_EQ(root.children[39999].markup(), QStringLiteral("<Riga n=\"40000\">testo &amp; 40000</Riga>"));
        EXPECT_TRUE(root.children[39999].children.empty());
        leaf = *root.child(QStringLiteral("Nota"));
    }
    EXPECT_EQ(leaf.name, QStringLiteral("Nota"));
    EXPECT_EQ(leaf.value(), QStringLiteral("A & B<x>"));
    EXPECT_EQ(leaf.markup(), QStringLiteral("<Nota>A &amp; B<![CDATA[<x>]]></Nota>"));

    const fs::path deep = writeXml(dir, "PROFONDO.xml", nested(kMaxXmlDepth, "fondo"));
    Node root;
    QString error;
    ASSERT_TRUE(readFile(deep, root, &error)) << error.toStdString();
    const Node *n = &root;
    int levels = 1;
    for (; !n->children.empty(); ++levels) {
        ASSERT_EQ(n->children.size(), 1u);
        n = &n->children[0];
    }
    EXPECT_EQ(levels, kMaxXmlDepth);
    EXPECT_EQ(n->markup(), QStringLiteral("<a>fondo</a>"));
    EXPECT_EQ(root.value(), QStringLiteral("fondo"));
}
