/*
 * Checks the XML writing helpers by comparing their output with exact literal strings, so any
 * change in spacing, attribute order or escaping fails a test. The element helpers append to a
 * string owned by the caller, and the tests chain several calls on one buffer to show that earlier
 * output stays intact.
 */
#include "xml/xml_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace rechnung {
namespace {

TEST(XmlEscape, ReplacesTheFiveCharactersAmpersandFirst) {
  struct Case { const char* text; const char* escaped; };
  static const Case kCases[] = {
      {"", ""},
      {"Müller & Söhne <GmbH>", "Müller &amp; Söhne &lt;GmbH&gt;"},
      {"a>b&c", "a&gt;b&amp;c"},
      {"&amp;", "&amp;amp;"},
      {"\"Zum Löwen\" O'Brien", "&quot;Zum Löwen&quot; O&apos;Brien"},
      {"&&<<", "&amp;&amp;&lt;&lt;"},
      {"Straße\t1\nß €", "Straße\t1\nß €"},
  };
  for (const Case& c : kCases) {
    // Names the failing row, since EXPECT_EQ lets the loop carry on after a mismatch.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.escaped, XmlEscape(c.text));
  }
}

TEST(XmlWriter, ElementsAreAdjacentWithoutWhitespace) {
  // Starting from a non-empty buffer proves that OpenTag appends instead of overwriting.
  std::string xml = "<a>";
  OpenTag(&xml, "ram:Party");
  WriteElement(&xml, "ram:Name", "A & B");
  WriteElement(&xml, "ram:Name", "");
  CloseTag(&xml, "ram:Party");
  EXPECT_EQ("<a><ram:Party><ram:Name>A &amp; B</ram:Name><ram:Name></ram:Name></ram:Party>", xml);
}

TEST(XmlWriter, OptionalElementOnlyForNonEmptyValues) {
  std::string xml;
  WriteOptionalElement(&xml, "ram:BuyerReference", "");
  EXPECT_EQ("", xml);
  // Only the empty string suppresses the element; a single space counts as a value and is kept
  // untrimmed.
  WriteOptionalElement(&xml, "ram:BuyerReference", " ");
  EXPECT_EQ("<ram:BuyerReference> </ram:BuyerReference>", xml);
  WriteOptionalElement(&xml, "ram:ID", "<1>");
  EXPECT_EQ("<ram:BuyerReference> </ram:BuyerReference><ram:ID>&lt;1&gt;</ram:ID>", xml);
}

TEST(XmlWriter, DateElementWritesEightDigitsUnderFormat102) {
  std::string xml;
  WriteDateElement(&xml, "ram:IssueDateTime", "2024-03-15");
  EXPECT_EQ(
      "<ram:IssueDateTime><udt:DateTimeString format=\"102\">20240315</udt:DateTimeString>"
      "</ram:IssueDateTime>",
      xml);
}

TEST(XmlWriter, AttributeElementEscapesAttributeValueAndContent) {
  std::string xml;
  WriteAttributeElement(&xml, "cbc:PriceAmount", "currencyID", "EUR", "12.5");
  WriteAttributeElement(&xml, "ram:URIID", "schemeID", "a\"b<'", "x&y@example.org");
  // An empty attribute value and empty content are still written out, unlike with
  // WriteOptionalElement.
  WriteAttributeElement(&xml, "cbc:Note", "languageID", "", "");
  WriteAttributeElement(&xml, "cbc:EmbeddedDocumentBinaryObject", "mimeCode", "text/csv", "filename", "a&b.csv", "QQ==");
  EXPECT_EQ(
      "<cbc:PriceAmount currencyID=\"EUR\">12.5</cbc:PriceAmount>"
      "<ram:URIID schemeID=\"a&quot;b&lt;&apos;\">x&amp;y@example.org</ram:URIID>"
      "<cbc:Note languageID=\"\"></cbc:Note>"
      "<cbc:EmbeddedDocumentBinaryObject mimeCode=\"text/csv\" filename=\"a&amp;b.csv\">QQ==</cbc:EmbeddedDocumentBinaryObject>",
      xml);
}

}  // namespace
}  // namespace rechnung
