/*
 * Checks how text becomes HTML: HtmlEscape turns markup and control characters into harmless text,
 * and the tag writers append to a string the caller owns, escaping content and attribute values on
 * the way.
 */
#include "view/html_writer.h"

#include <gtest/gtest.h>

namespace rechnung::html {
namespace {

// If the ampersand were replaced after the others, "<" would first become "&lt;" and then
// "&amp;lt;", and the page would show the reference instead of the sign.
TEST(HtmlEscape, MarkupCharactersBecomeReferencesAmpersandFirst) {
  struct Case { const char* text; const char* html; };
  static const Case kCases[] = {
      {"a & b", "a &amp; b"},
      {"&lt;", "&amp;lt;"},  // an existing reference stays text
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"\"x\" 'y'", "&quot;x&quot; &#39;y&#39;"},
      {"</td><td>", "&lt;/td&gt;&lt;td&gt;"},
      {"Müller & Söhne, Straße", "Müller &amp; Söhne, Straße"},
      {"javascript:alert(1)", "javascript:alert(1)"},  // only markup matters in text
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.html, HtmlEscape(c.text));
  }
}

TEST(HtmlEscape, ControlCharactersBecomeVisibleSignsLineBreaksStay) {
  EXPECT_EQ("a\tb\nc\rd", HtmlEscape("a\tb\nc\rd"));
  // The length is given explicitly because a literal would end at the NUL and pass an empty
  // string.
  EXPECT_EQ("\xE2\x90\x80", HtmlEscape(std::string(1, '\0')));  // U+2400
  EXPECT_EQ("x\xE2\x90\x81y", HtmlEscape("x\x01y"));             // U+2401
  EXPECT_EQ("\xE2\x90\x9B", HtmlEscape("\x1B"));                  // U+241B
  EXPECT_EQ("\xE2\x90\xA1", HtmlEscape("\x7F"));                  // U+2421 for DEL
  // The literal is split because b is a hex digit and would otherwise be read as part of the
  // escape before it.
  EXPECT_EQ("a\xEF\xBF\xBD" "b", HtmlEscape("a\xC2\x85" "b"));   // C1 control NEL: U+FFFD
  EXPECT_EQ("\xC2\xA0", HtmlEscape("\xC2\xA0"));                  // no-break space is text
}

TEST(HtmlWriter, AttributesAreEscapedAndEmptyOnesLeftOut) {
  std::string html;
  // The last two arguments become class and title; OpenTag gets neither, so its tag stays bare.
  WriteElement(&html, "td", "1 < 2", "amount", "BT-1 \"Nummer\"");
  OpenTag(&html, "p");
  CloseTag(&html, "p");
  EXPECT_EQ("<td class=\"amount\" title=\"BT-1 &quot;Nummer&quot;\">1 &lt; 2</td><p></p>", html);
}

}  // namespace
}  // namespace rechnung::html
