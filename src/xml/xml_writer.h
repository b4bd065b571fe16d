#ifndef QUITTOR_XML_XML_WRITER_H_
#define QUITTOR_XML_XML_WRITER_H_

// The primitives that write XML as text, appending to one string. None adds whitespace of
// its own, so consecutive calls give adjacent tags. Element names are written unchanged.

#include <cstddef>
#include <string>
#include <string_view>

namespace rechnung {

// The declaration every document starts with; the driver writes the text as UTF-8.
inline constexpr std::string_view kXmlDeclaration = R"(<?xml version="1.0" encoding="UTF-8"?>)";

// Room for a document of that many invoice lines, so that a large one is never copied as it
// grows: a few kilobytes for the header and totals, and more than any line of the first
// version takes.
std::size_t DocumentReserve(std::size_t line_count);

// Replaces & < > " ' by their entity references, "&" first, so "a>b&c" gives
// "a&gt;b&amp;c" and "&amp;" gives "&amp;amp;". Every other character stays as it is.
std::string XmlEscape(std::string_view text);

// "<" name ">".
void OpenTag(std::string* xml, std::string_view name);
// "</" name ">".
void CloseTag(std::string* xml, std::string_view name);

// Start tag, escaped value, end tag; an empty value still gets both tags.
void WriteElement(std::string* xml, std::string_view name, std::string_view value);

// An element whose start tag carries one attribute: <name attribute="value">content</name>,
// attribute value and content both escaped.
void WriteAttributeElement(std::string* xml, std::string_view name, std::string_view attribute,
                           std::string_view attribute_value, std::string_view content);

// The same with two attributes, in the order given.
void WriteAttributeElement(std::string* xml, std::string_view name, std::string_view attribute,
                           std::string_view attribute_value, std::string_view second_attribute,
                           std::string_view second_value, std::string_view content);

// WriteElement when the value is not empty, nothing at all when it is. A blank counts.
void WriteOptionalElement(std::string* xml, std::string_view name, std::string_view value);

// A CII date under format "102": the yyyy-mm-dd date with every "-" removed (20240315),
// inside udt:DateTimeString. The date is neither tested nor escaped: callers pass dates
// that validation has accepted.
void WriteDateElement(std::string* xml, std::string_view name, std::string_view iso_date);

}  // namespace rechnung

#endif  // QUITTOR_XML_XML_WRITER_H_
