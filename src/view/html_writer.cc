/*
 * Appends tags and escaped text to a string the caller owns. WriteElement joins OpenTag,
 * AppendEscaped and CloseTag; element text and attribute values are escaped, tag and attribute
 * names are not. No record of open elements is kept, so callers have to close what they open, in
 * the right order.
 */
#include "view/html_writer.h"

namespace rechnung::html {
namespace {

// UTF-8 of U+2400 + code: the Control Pictures block shows each C0 control as a sign.
void AppendControlPicture(std::string* html, unsigned char code) {
  // DEL has its own sign outside the run of the others. The result takes three bytes: code 0x01
  // gives U+2401, written E2 90 81.
  const unsigned value = code == 0x7F ? 0x2421u : 0x2400u + code;
  html->push_back(static_cast<char>(0xE0 | (value >> 12)));
  html->push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
  html->push_back(static_cast<char>(0x80 | (value & 0x3F)));
}

void AppendAttribute(std::string* html, std::string_view name, std::string_view value) {
  if (value.empty()) return;
  html->push_back(' ');
  html->append(name);
  html->append("=\"");
  AppendEscaped(html, value);
  html->push_back('"');
}

}  // namespace

void AppendEscaped(std::string* html, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Unsigned, because char may be signed: the bytes of an umlaut would then be negative and pass
    // for control characters below 0x20.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // In this switch, continue goes on to the next byte of the text, while break leads to the
    // control character tests below.
    switch (c) {
      case '&': html->append("&amp;"); continue;
      case '<': html->append("&lt;"); continue;
      case '>': html->append("&gt;"); continue;
      case '"': html->append("&quot;"); continue;
      case '\'': html->append("&#39;"); continue;
      case '\t': case '\n': case '\r': html->push_back(static_cast<char>(c)); continue;
      default: break;
    }
    if (c < 0x20 || c == 0x7F) {
      AppendControlPicture(html, c);
    } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      // In UTF-8 the C1 controls are C2 followed by 80 to 9F. C2 A0, the no-break space, lies
      // outside that range and is copied.
      html->append("\xEF\xBF\xBD");  // a C1 control: U+FFFD
      // Skips the second byte of the pair, which would otherwise be copied alone and leave broken
      // UTF-8.
      ++i;
    } else {
      html->push_back(static_cast<char>(c));
    }
  }
}

std::string HtmlEscape(std::string_view text) {
  std::string html;
  html.reserve(text.size());
  AppendEscaped(&html, text);
  return html;
}

void OpenTag(std::string* html, std::string_view tag, std::string_view cls, std::string_view title) {
  html->push_back('<');
  html->append(tag);
  AppendAttribute(html, "class", cls);
  AppendAttribute(html, "title", title);
  html->push_back('>');
}

void CloseTag(std::string* html, std::string_view tag) {
  html->append("</");
  html->append(tag);
  html->push_back('>');
}

void WriteElement(std::string* html, std::string_view tag, std::string_view text, std::string_view cls,
                  std::string_view title) {
  OpenTag(html, tag, cls, title);
  AppendEscaped(html, text);
  CloseTag(html, tag);
}

}  // namespace rechnung::html
