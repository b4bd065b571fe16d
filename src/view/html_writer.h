#ifndef QUITTOR_VIEW_HTML_WRITER_H_
#define QUITTOR_VIEW_HTML_WRITER_H_

// HTML as text appended to one std::string. Tag and attribute names are fixed literals of the
// program; every text from a draft or a received document passes through HtmlEscape, so that
// nothing it holds can become markup, an attribute, a link, a style or a script.

#include <string>
#include <string_view>

namespace rechnung::html {

// The text as element content or a quoted attribute value: & < > " ' as character
// references, & first; the control characters other than tab, line feed and carriage return
// (which no text may carry into a page unnoticed) as their visible pictures (U+2400 ff.,
// U+2421 for DEL), the C1 controls as U+FFFD. Everything else, umlauts included, as itself.
void AppendEscaped(std::string* html, std::string_view text);
std::string HtmlEscape(std::string_view text);

// <tag class="cls" title="title">; empty class or title leave that attribute out.
void OpenTag(std::string* html, std::string_view tag, std::string_view cls = {}, std::string_view title = {});
void CloseTag(std::string* html, std::string_view tag);

// <tag class title>escaped text</tag>.
void WriteElement(std::string* html, std::string_view tag, std::string_view text, std::string_view cls = {},
                  std::string_view title = {});

}  // namespace rechnung::html

#endif  // QUITTOR_VIEW_HTML_WRITER_H_
