/*
 * Appends XML to a string owned by the caller: the element functions put start tag, escaped value
 * and end tag together, so callers pass raw text and must not escape it beforehand. Nothing
 * records which elements are open, so a nested structure is well formed only if each OpenTag is
 * matched by a CloseTag of the same name, innermost first.
 */
#include "xml/xml_writer.h"

namespace rechnung {

std::string XmlEscape(std::string_view text) {
  // One pass that replaces each character by its reference gives the same text as
  // replacing "&" first and then the other four, since no reference is scanned again.
  std::string escaped;
  // A lower bound only, since a reference is longer than its character: "a&b" grows from 3 bytes
  // to 7.
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': escaped.append("&amp;"); break;
      case '<': escaped.append("&lt;"); break;
      case '>': escaped.append("&gt;"); break;
      case '"': escaped.append("&quot;"); break;
      case '\'': escaped.append("&apos;"); break;
      // Going byte by byte suits UTF-8, whose multi-byte characters contain no byte equal to one
      // of these five.
      default: escaped.push_back(c);
    }
  }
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
  xml->append(XmlEscape(value));
  CloseTag(xml, name);
}

namespace {

// Expects a start tag still without its ">". The leading blank separates the attribute from the
// name or from the attribute before it.
void AppendAttribute(std::string* xml, std::string_view attribute, std::string_view value) {
  xml->push_back(' ');
  xml->append(attribute);
  xml->append("=\"");
  xml->append(XmlEscape(value));
  xml->push_back('"');
}

}  // namespace

void WriteAttributeElement(std::string* xml, std::string_view name, std::string_view attribute,
                           std::string_view attribute_value, std::string_view content) {
  xml->push_back('<');
  xml->append(name);
  AppendAttribute(xml, attribute, attribute_value);
  xml->push_back('>');
  xml->append(XmlEscape(content));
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
  xml->append(XmlEscape(content));
  CloseTag(xml, name);
}

void WriteOptionalElement(std::string* xml, std::string_view name, std::string_view value) {
  if (!value.empty()) WriteElement(xml, name, value);
}

void WriteDateElement(std::string* xml, std::string_view name, std::string_view iso_date) {
  OpenTag(xml, name);
  xml->append(R"(<udt:DateTimeString format="102">)");
  // Digits are not padded: 2024-3-5 would become 202435, so month and day must come with two
  // digits each.
  for (char c : iso_date) {
    if (c != '-') xml->push_back(c);
  }
  xml->append("</udt:DateTimeString>");
  CloseTag(xml, name);
}

}  // namespace rechnung
