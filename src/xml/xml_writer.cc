/*
 * Builds XML by appending to a string the caller owns. No state is kept between calls, so
 * balancing start and end tags is left to the caller. Element content and attribute values share
 * one escaping routine, which XmlEscape runs on a fresh string. Only the date element bypasses it,
 * copying its value without the hyphens.
 */
#include "xml/xml_writer.h"

#include <array>

namespace rechnung {
namespace {

// The reference of a character that must be escaped, or nullptr.
const char* EntityOf(char c) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&apos;";
    default: return nullptr;
  }
}

// Straight onto the document, the runs between escaped characters whole: one pass that
// replaces each character by its reference gives the same text as replacing "&" first and
// then the other four, since no reference is scanned again.
void AppendEscaped(std::string* xml, std::string_view text) {
  // Must list the same characters as EntityOf: one marked here but unknown there would append a
  // null pointer. The index is cast to unsigned char because bytes of multi-byte UTF-8 characters
  // can be negative as plain char.
  static constexpr std::array<bool, 256> kEscaped = [] {
    std::array<bool, 256> escaped{};
    for (char c : {'&', '<', '>', '"', '\''}) escaped[static_cast<unsigned char>(c)] = true;
    return escaped;
  }();
  // Start of the text not yet copied. For "a>b&c" the loop appends "a" and "&gt;" (run becomes 2),
  // then "b" and "&amp;" (run becomes 4), leaving "c" for the append after the loop.
  std::size_t run = 0;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    if (!kEscaped[static_cast<unsigned char>(text[pos])]) continue;
    const char* entity = EntityOf(text[pos]);
    xml->append(text, run, pos - run);
    xml->append(entity);
    run = pos + 1;
  }
  // When the text is empty or ends in an escaped character, run equals its size; append accepts
  // that position and adds nothing.
  xml->append(text, run, text.size() - run);
}

void AppendAttribute(std::string* xml, std::string_view attribute, std::string_view value) {
  xml->push_back(' ');
  xml->append(attribute);
  xml->append("=\"");
  AppendEscaped(xml, value);
  xml->push_back('"');
}

}  // namespace

std::size_t DocumentReserve(std::size_t line_count) {
  constexpr std::size_t kHeaderBytes = 16 * 1024;
  constexpr std::size_t kLineBytes = 2 * 1024;
  // Ten lines give 16384 + 20480 = 36864 bytes.
  return kHeaderBytes + kLineBytes * line_count;
}

std::string XmlEscape(std::string_view text) {
  std::string escaped;
  // A lower bound, since escaping only lengthens the text; the string grows further if references
  // are added.
  escaped.reserve(text.size());
  AppendEscaped(&escaped, text);
  return escaped;
}

void OpenTag(std::string* xml, std::string_view name) {
  xml->push_back('<');
  xml->append(name);
  xml->push_back('>');
}

void CloseTag(std::string* xml, std::string_view name) {
  xml->append("</");
  xml->append(name);
  xml->push_back('>');
}

void WriteElement(std::string* xml, std::string_view name, std::string_view value) {
  OpenTag(xml, name);
  AppendEscaped(xml, value);
  CloseTag(xml, name);
}

void WriteAttributeElement(std::string* xml, std::string_view name, std::string_view attribute,
                           std::string_view attribute_value, std::string_view content) {
  xml->push_back('<');
  xml->append(name);
  AppendAttribute(xml, attribute, attribute_value);
  xml->push_back('>');
  AppendEscaped(xml, content);
  CloseTag(xml, name);
}

void WriteAttributeElement(std::string* xml, std::string_view name, std::string_view attribute,
                           std::string_view attribute_value, std::string_view second_attribute,
                           std::string_view second_value, std::string_view content) {
  xml->push_back('<');
  xml->append(name);
  AppendAttribute(xml, attribute, attribute_value);
  AppendAttribute(xml, second_attribute, second_value);
  xml->push_back('>');
  AppendEscaped(xml, content);
  CloseTag(xml, name);
}

void WriteOptionalElement(std::string* xml, std::string_view name, std::string_view value) {
  if (!value.empty()) WriteElement(xml, name, value);
}

void WriteDateElement(std::string* xml, std::string_view name, std::string_view iso_date) {
  OpenTag(xml, name);
  xml->append(R"(<udt:DateTimeString format="102">)");
  // An empty date still yields both elements, with nothing between the inner tags.
  for (char c : iso_date) {
    if (c != '-') xml->push_back(c);
  }
  xml->append("</udt:DateTimeString>");
  CloseTag(xml, name);
}

}  // namespace rechnung
