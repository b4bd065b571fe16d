/*
 * Checks the XML reader through its two ways in: Values, which answers an XPath expression with a
 * list of strings, and Root, from which elements are walked by Children, Text and Attributes. The
 * sample kText serves both, with kNamespaces registered for XPath and without them for the walk.
 * The other cases hand the constructor text it must refuse, so a malformed document ends in
 * TXmlError before there is an object to query.
 */
#include "platform/xml_document.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace rechnung::platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

const std::vector<TXmlNamespace> kNamespaces = {{"a", "urn:example:a"}, {"b", "urn:example:b"}};

// Both namespaces hold an element with the local name v, so a lookup that ignored namespaces would
// return four values where three are expected. The ü is written as a character reference and the ö
// as raw UTF-8 bytes; both must come out as UTF-8.
constexpr char kText[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<r xmlns=\"urn:example:a\" xmlns:x=\"urn:example:b\">"
    "<x:v n=\"1\">M&#xFC;ller &amp; S\xC3\xB6hne</x:v><x:v n=\"2\">Zeile\nzwei</x:v><x:v n=\"3\"/>"
    "<v>anderer Namensraum</v></r>";

TEST(XmlDocument, ValuesOfSelectedNodesInDocumentOrder) {
  const TXmlDocument doc(kText, kNamespaces);
  // The document's own prefixes mean nothing to XPath: only the registered ones do.
  EXPECT_THAT(doc.Values("/a:r/b:v"), ElementsAre("Müller & Söhne", "Zeile\nzwei", ""));
  EXPECT_THAT(doc.Values("/a:r/a:v"), ElementsAre("anderer Namensraum"));
  EXPECT_THAT(doc.Values("/a:r/b:v/@n"), ElementsAre("1", "2", "3"));
  EXPECT_THAT(doc.Values("/a:r/b:missing"), ElementsAre());
  // A number comes back as a single string without decimals, whereas a path that selects nothing,
  // as above, gives an empty list and not one empty string.
  EXPECT_THAT(doc.Values("count(/a:r/b:v)"), ElementsAre("3"));
  EXPECT_THAT(doc.Values("local-name(/*)"), ElementsAre("r"));
  // XPath literals have no escapes, so the C++ compiler puts a real line feed between the quotes.
  // It matches the one inside the second element, and translate swaps it for a blank.
  EXPECT_THAT(doc.Values("translate(/a:r/b:v[@n='2'], '\n', ' ')"), ElementsAre("Zeile zwei"));
}

TEST(XmlDocument, AcceptsAByteOrderMark) {
  // XML allows its declaration only at the very start, so the three bytes in front must be taken
  // as an encoding signature and not as content.
  const TXmlDocument doc(std::string("\xEF\xBB\xBF") + kText, kNamespaces);
  EXPECT_THAT(doc.Values("/a:r/b:v[1]"), ElementsAre("Müller & Söhne"));
}

TEST(XmlDocument, RefusesWhatIsNotWellFormedWithTheParsersMessage) {
  // In order: no root, an unclosed root, a wrong end tag, an undeclared entity, two roots and an
  // undeclared prefix. The last one fails although kNamespaces registers "a", because that list
  // serves XPath and declares nothing inside the document.
  for (const char* text : {"", "<r>", "<r></s>", "<r>&unknown;</r>", "<r/><r/>", "<a:r/>"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(TXmlDocument(text, kNamespaces), TXmlError);
  }
  EXPECT_THAT([] { TXmlDocument("<r></s>", {}); },
              testing::ThrowsMessage<TXmlError>(HasSubstr("mismatch")));
  // The library words this one over two lines; a message stays one.
  EXPECT_THAT([] { TXmlDocument("<?xml version=\"1.0\"?><r>\x80\x80</r>", {}); },
              testing::ThrowsMessage<TXmlError>(testing::AllOf(HasSubstr("UTF-8"), testing::Not(HasSubstr("\n")))));
}

TEST(XmlDocument, RefusesAnExpressionItCannotEvaluate) {
  const TXmlDocument doc(kText, kNamespaces);
  // "/c:r" is valid syntax and fails only because no namespace is registered for c. The message
  // quotes the expression before a colon, so the empty one is expected as "XPath :".
  for (const char* xpath : {"/a:r/[", "/c:r", "count(", ""}) {
    SCOPED_TRACE(xpath);
    EXPECT_THAT([&] { doc.Values(xpath); },
                testing::ThrowsMessage<TXmlError>(HasSubstr(std::string("XPath ") + xpath + ":")));
  }
}

// Received documents come from anyone: a document type declaration is where entity expansion
// and external entities live, so every one is refused before its subset is read.
TEST(XmlDocument, RefusesEveryDocumentTypeDeclaration) {
  // Ten levels of ten references each: a billion "haha" if it were ever expanded.
  std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"haha\">";
  for (char name = 'b'; name <= 'k'; ++name) {
    laughs += std::string("<!ENTITY ") + name + " \"";
    // Entity b refers ten times to a, c ten times to b, and so on up to k, which the root uses.
    // The cast is needed because name - 1 is an int, not a character.
    for (int i = 0; i < 10; ++i) laughs += std::string("&") + static_cast<char>(name - 1) + ";";
    laughs += "\">";
  }
  laughs += "]><r>&k;</r>";
  for (const std::string& text : {laughs,
                                  std::string("<!DOCTYPE r SYSTEM \"file:///etc/passwd\"><r/>"),
                                  std::string("<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>"),
                                  std::string("<!DOCTYPE r [<!ENTITY x SYSTEM \"http://example.invalid/x\">]><r>&x;</r>"),
                                  std::string("<!DOCTYPE r><r/>")}) {
    SCOPED_TRACE(text.substr(0, 60));
    // The object needs its name here: the statement TXmlDocument(text); would declare a new
    // variable called text instead of parsing the string.
    EXPECT_THAT([&] { TXmlDocument document(text); },
                testing::ThrowsMessage<TXmlError>(HasSubstr("document type declaration")));
  }
}

TEST(XmlDocument, RefusesNestingDeeperThanTheParsersBound) {
  std::string deep;
  // Every tag is closed again, so depth is the only reason to refuse this text. With the 200
  // levels accepted below, the test fixes the bound only to somewhere between the two depths.
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  for (int i = 0; i < 100000; ++i) deep += "</a>";
  EXPECT_THROW(TXmlDocument document(deep), TXmlError);
  std::string shallow;
  for (int i = 0; i < 200; ++i) shallow += "<a>";
  for (int i = 0; i < 200; ++i) shallow += "</a>";
  EXPECT_NO_THROW(TXmlDocument document(shallow));
}

TEST(XmlDocument, WalksElementsWithNamespacesTextAndAttributes) {
  const TXmlDocument doc(kText);
  const TXmlElement root = doc.Root();
  EXPECT_EQ("r", root.LocalName());
  EXPECT_EQ("urn:example:a", root.NamespaceUri());
  const std::vector<TXmlElement> children = root.Children();
  // Three elements from urn:example:b and one from urn:example:a. The assertion ends the test on a
  // wrong count, before the indexes below could run past the vector.
  ASSERT_EQ(4u, children.size());
  EXPECT_EQ("urn:example:b", children[0].NamespaceUri());
  EXPECT_EQ("M\xC3\xBCller & S\xC3\xB6hne", children[0].Text());
  EXPECT_EQ(std::optional<std::string>("2"), children[1].Attribute("n"));
  // A missing attribute is nullopt, which keeps it distinct from one that is present with an empty
  // value.
  EXPECT_EQ(std::nullopt, children[1].Attribute("m"));
  ASSERT_EQ(1u, children[2].Attributes().size());
  EXPECT_EQ("n", children[2].Attributes()[0].name);
  EXPECT_EQ("3", children[2].Attributes()[0].value);
  EXPECT_FALSE(children[2].HasChildren());
  EXPECT_TRUE(root.HasChildren());
  EXPECT_EQ("", children[2].Text());
  // Namespace declarations are no attributes.
  EXPECT_TRUE(root.Attributes().empty());
}

}  // namespace
}  // namespace rechnung::platform
