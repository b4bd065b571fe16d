// The page of view for any input that reads as a draft or a received invoice: every "<" of
// the page opens one of the page's own elements, every attribute is one of its own with a
// quoted value that holds no quotation mark or angle bracket, so that nothing of the input
// became markup. Seeded with the drafts and documents of draft_load and import_xml.
#include <cstddef>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "view/view_page.h"
#include "view/view_source.h"

namespace {

const std::set<std::string_view> kElements = {
    "html", "head", "meta", "title", "style", "body", "section", "header", "h1", "h2", "span", "dl", "dt",
    "dd", "p", "div", "br", "table", "thead", "tbody", "tr", "th", "td", "ul", "li"};
const std::set<std::string_view> kAttributes = {"class", "title", "lang", "charset", "http-equiv", "content", "name"};

bool IsNameCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

// Checks the tag that starts at page[at] ("<"); returns the position after its ">".
std::size_t CheckTag(std::string_view page, std::size_t at) {
  std::size_t i = at + 1;
  if (page.substr(at, 15) == "<!DOCTYPE html>") return at + 15;
  if (i < page.size() && page[i] == '/') ++i;
  const std::size_t name_start = i;
  while (i < page.size() && IsNameCharacter(page[i])) ++i;
  rechnung::fuzz::Check(kElements.count(page.substr(name_start, i - name_start)) == 1, "an element of the page's own",
                        page.substr(at, 40));
  while (i < page.size() && page[i] == ' ') {
    const std::size_t attribute_start = ++i;
    while (i < page.size() && IsNameCharacter(page[i])) ++i;
    rechnung::fuzz::Check(kAttributes.count(page.substr(attribute_start, i - attribute_start)) == 1,
                          "an attribute of the page's own", page.substr(at, 80));
    rechnung::fuzz::Check(page.substr(i, 2) == "=\"", "a quoted attribute value", page.substr(at, 80));
    const std::size_t end = page.find('"', i + 2);
    rechnung::fuzz::Check(end != std::string_view::npos, "a closed attribute value");
    const std::string_view value = page.substr(i + 2, end - i - 2);
    rechnung::fuzz::Check(value.find_first_of("<>") == std::string_view::npos, "no angle bracket in a value", value);
    i = end + 1;
  }
  rechnung::fuzz::Check(i < page.size() && page[i] == '>', "a tag ends after its attributes", page.substr(at, 80));
  return i + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rechnung::TViewSource source;
  try {
    source = rechnung::ReadViewSource(rechnung::fuzz::InputPath(data, size));
  } catch (const std::runtime_error&) {
    return 0;  // refused as extract and the draft commands refuse it
  }
  const std::string page = rechnung::BuildViewPage(source);
  const std::size_t style = page.find("<style>");
  const std::size_t style_end = page.find("</style>");
  rechnung::fuzz::Check(style != std::string::npos && style_end > style, "one style sheet");
  for (std::size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at)) {
    at = CheckTag(page, at);
    if (at == style + 7) at = style_end;  // the page's own sheet: CSS, not markup
  }
  return 0;
}
