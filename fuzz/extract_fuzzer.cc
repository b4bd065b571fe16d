// ExtractInvoiceData on any UTF-8 text (the extract command refuses other bytes before it
// gets here). It may refuse a table line whose numbers the model cannot hold, nothing else;
// its hits are single lines framed by the fixed opening messages, and the draft it proposes
// saves and loads back unchanged. The field rules and the table-line pattern, written not to
// backtrack over blank runs, must find what their plain forms find.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors.h"
#include "extract/extraction.h"
#include "extract/labelled_fields.h"
#include "extract/line_items.h"
#include "extract/plain_patterns.h"
#include "fuzz_support.h"
#include "model/invoice.h"
#include "model/messages.h"
#include "platform/regex.h"
#include "platform/text.h"

namespace rechnung::fuzz {
namespace {

constexpr std::string_view kOnlyProposals =
    "Alle Treffer sind Vorschläge. Fehlende Angaben wurden nicht erfunden.";
constexpr std::string_view kDefaultsNote = "Voreinstellungen: EUR, Inland DE. Bitte am Original prüfen.";
constexpr std::string_view kTooLittleText =
    "Kein ausreichender Text: vermutlich Scan. OCR ist in dieser Version nicht enthalten; manuell "
    "erfassen.";

// Every match with its bounds and groups; std::nullopt when the pattern hit a limit, which
// the plain forms may on these inputs.
std::optional<std::string> AllMatches(const platform::TRegex& pattern, std::string_view text) {
  try {
    return MatchesAsText(pattern, text);
  } catch (const platform::TRegexError&) {
    return std::nullopt;
  }
}

void CheckSameMatches(const platform::TRegex& plain, const platform::TRegex& written, std::string_view text) {
  const std::optional<std::string> expected = AllMatches(plain, text);
  if (!expected) return;
  const std::optional<std::string> actual = AllMatches(written, text);
  Check(actual == expected, "a pattern finds what its plain form finds", written.Pattern() + "\n" + std::string(text));
}

void CheckPatterns(std::string_view text) {
  static const std::vector<platform::TRegex> kPlain = [] {
    std::vector<platform::TRegex> compiled;
    for (const TPlainRule& rule : kPlainRules) {
      compiled.emplace_back(rule.pattern, platform::TMatchOptions{.ignore_case = true, .multi_line = true});
    }
    return compiled;
  }();
  static const platform::TRegex kPlainLine(kPlainLineItem, platform::TMatchOptions{.ignore_case = true});
  for (std::size_t i = 0; i < std::size(kPlainRules); ++i) {
    CheckSameMatches(kPlain[i], FieldRule(kPlainRules[i].key).pattern, text);
  }
  const std::string without_cr = platform::RemoveChar(text, '\r');
  std::string_view rest = without_cr;
  for (;;) {
    const std::size_t end = rest.find('\n');
    CheckSameMatches(kPlainLine, LineItemPattern(), platform::TrimView(rest.substr(0, end)));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
}

void CheckMessages(std::string_view text, const TMessages& messages) {
  Check(messages.size() >= 3 && messages[0] == kOnlyProposals && messages[1] == kDefaultsNote,
        "the hits open with the two fixed messages", MessagesText(messages));
  for (const std::string& message : messages) {
    // The hits file holds one message per line.
    Check(message.find('\n') == std::string::npos, "a hit is a single line", message);
  }
  const bool too_short = platform::Utf16Length(platform::TrimView(text)) < 30;
  Check((messages.back() == kTooLittleText) == too_short, "the note on too little text comes last, and only then",
        MessagesText(messages));
}

}  // namespace
}  // namespace rechnung::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rechnung;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!platform::IsValidUtf8(text)) return 0;
  fuzz::CheckPatterns(text);
  TInvoice invoice;
  TMessages messages = {"from an earlier run"};
  try {
    ExtractInvoiceData(text, invoice, messages);
  } catch (const TConversionError&) {
    return 0;
  } catch (const TRangeError&) {
    return 0;
  } catch (const std::exception& e) {
    fuzz::Fail("extraction fails only for numbers the model cannot hold", e.what());
  }
  fuzz::CheckMessages(text, messages);
  fuzz::CheckSaveLoadRoundTrip(invoice);
  return 0;
}
