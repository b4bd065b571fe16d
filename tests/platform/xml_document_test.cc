/*
 * Parses small documents with TXmlDocument and checks what XPath expressions return as text. Both
 * bad XML, at construction, and bad XPath, at evaluation, surface as TXmlError.
 */
#include "platform/xml_document.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rechnung::platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// These prefixes are for the XPath expressions; they do not declare anything inside a parsed
// document.
const std::vector<TXmlNamespace> kNamespaces = {{"a", "urn:example:a"}, {"b", "urn:example:b"}};

// Here the first namespace is the default and the second has the prefix x, deliberately unlike the
// registered a and b. The last v differs from the others in its namespace only.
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
  // A result that is not a set of nodes comes back as a single text.
  EXPECT_THAT(doc.Values("count(/a:r/b:v)"), ElementsAre("3"));
  EXPECT_THAT(doc.Values("local-name(/*)"), ElementsAre("r"));
  EXPECT_THAT(doc.Values("translate(/a:r/b:v[@n='2'], '\n', ' ')"), ElementsAre("Zeile zwei"));
}

TEST(XmlDocument, AcceptsAByteOrderMark) {
  const TXmlDocument doc(std::string("\xEF\xBB\xBF") + kText, kNamespaces);
  EXPECT_THAT(doc.Values("/a:r/b:v[1]"), ElementsAre("Müller & Söhne"));
}

TEST(XmlDocument, RefusesWhatIsNotWellFormedWithTheParsersMessage) {
  // The last case fails although "a" is registered, because the document itself never binds that
  // prefix.
  for (const char* text : {"", "<r>", "<r></s>", "<r>&unknown;</r>", "<r/><r/>", "<a:r/>"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(TXmlDocument(text, kNamespaces), TXmlError);
  }
  EXPECT_THAT([] { TXmlDocument("<r></s>", {}); },
              testing::ThrowsMessage<TXmlError>(HasSubstr("mismatch")));
}

TEST(XmlDocument, RefusesAnExpressionItCannotEvaluate) {
  const TXmlDocument doc(kText, kNamespaces);
  for (const char* xpath : {"/a:r/[", "/c:r", "count(", ""}) {
    SCOPED_TRACE(xpath);
    // The message quotes the expression, even when it is empty.
    EXPECT_THAT([&] { doc.Values(xpath); },
                testing::ThrowsMessage<TXmlError>(HasSubstr(std::string("XPath ") + xpath + ":")));
  }
}

}  // namespace
}  // namespace rechnung::platform
