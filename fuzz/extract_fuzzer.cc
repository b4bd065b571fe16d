// ExtractInvoiceData on any UTF-8 text (the extract command refuses other bytes before it
// gets here). It may refuse a table line whose numbers the model cannot hold, nothing else;
// the layout pass never fails. Its hits are single lines framed by the fixed opening
// messages, the labelled rules' hits before the layout pass's, and the note on a missing
// table stands exactly when the draft has no line. Every line it proposes is one a draft of
// its version holds and whose amounts the model can compute, and the draft, of either
// version, saves and loads back unchanged. The field rules and the table-line pattern,
// written not to backtrack over blank runs, must find what their plain forms find. No value
// falls into one of the kinds of wrong value of wrong_value_classes.h.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors.h"
#include "extract/catalogue.h"
#include "extract/extraction.h"
#include "extract/labelled_fields.h"
#include "extract/line_items.h"
#include "extract/plain_patterns.h"
#include "extract/wrong_value_classes.h"
#include "fuzz_support.h"
#include "model/code_lists.h"
#include "model/invoice.h"
#include "model/messages.h"
#include "model/settlement.h"
#include "platform/regex.h"
#include "platform/text.h"

namespace rechnung::fuzz {
namespace {

using catalogue::kDefaultsNote;
using catalogue::kLayoutHit;
using catalogue::kNoLineTable;
using catalogue::kOnlyProposals;
using catalogue::kTooLittleText;
using catalogue::kHitSuffix;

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

// The field rules tried only where a label found by one pass over the text stands find what
// a search of the whole text per rule finds.
void CheckRulesTriedAtLabels(std::string_view text) {
  std::vector<std::string> expected;
  for (const TFieldRule& rule : FieldRules()) {
    std::optional<std::string> matches = AllMatches(rule.pattern, text);
    if (!matches) return;
    expected.push_back(std::move(*matches));
  }
  std::vector<std::vector<platform::TMatch>> found;
  try {
    found = FieldRuleMatches(text);
  } catch (const platform::TRegexError&) {
    return;
  }
  for (std::size_t index = 0; index < kFieldRuleCount; ++index) {
    std::string actual;
    for (const platform::TMatch& match : found[index]) {
      actual += std::to_string(match.Start()) + "-" + std::to_string(match.End());
      for (std::size_t group = 1; group < match.GroupCount(); ++group) {
        actual += match.Group(group) ? "[" + *match.Group(group) + "]" : "(none)";
      }
      actual += ";";
    }
    Check(actual == expected[index], "a rule tried at the labels found finds what its search of the text finds",
          std::string(FieldRules()[index].key) + "\n" + std::string(text));
  }
}

void CheckPatterns(std::string_view text) {
  CheckRulesTriedAtLabels(text);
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
  bool layout_seen = false;
  for (const std::string& message : messages) {
    if (message.ends_with(kLayoutHit)) layout_seen = true;
    Check(!(layout_seen && message.ends_with(kHitSuffix)), "the labelled rules' hits precede the layout pass's",
          MessagesText(messages));
  }
}

void CheckLines(const TInvoice& invoice, const TMessages& messages) {
  static constexpr std::string_view kVersion1Units[] = {"C62", "HUR", "DAY", "KGM", "MTR", "LTR"};
  const bool note = std::find(messages.begin(), messages.end(), kNoLineTable) != messages.end();
  Check(note == invoice.Lines().empty(), "the note on a missing table stands exactly when there is no line",
        MessagesText(messages));
  for (const TInvoiceLine& line : invoice.Lines()) {
    const bool first_version_unit =
        std::find(std::begin(kVersion1Units), std::end(kVersion1Units), line.UnitCode) != std::end(kVersion1Units);
    Check(first_version_unit || invoice.Version() == 2, "a unit beyond version 1's makes a version 2 draft",
          line.UnitCode);
    Check(IsUnitCode(line.UnitCode), "every line's unit is in the official code list", line.UnitCode);
    // The categories that state why no VAT is due beyond E only a second-version draft holds.
    const bool stated = line.Category == "AE" || line.Category == "K" || line.Category == "G";
    Check(line.Category == "S" || ((line.Category == "E" || stated) && line.VatRate == 0),
          "every line's category is S, or E, AE, K or G at 0 %", line.Category);
    Check(!stated || invoice.Version() == 2, "a category beyond S and E makes a version 2 draft", line.Category);
  }
  // Settled as the draft's version settles it: a second-version line may hold a negative quantity.
  try {
    Settle(invoice);
  } catch (const TRangeError& e) {
    Fail("every line's amounts are within the model's range", e.what());
  }
}

void CheckNoWrongValue(std::string_view text, const TInvoice& invoice, const TMessages& messages) {
  const std::vector<wrong_values::TViolation> violations = wrong_values::Violations(text, invoice, messages);
  Check(violations.empty(), "no value is of a kind that is always wrong", wrong_values::Describe(violations));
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
  fuzz::CheckLines(invoice, messages);
  fuzz::CheckNoWrongValue(text, invoice, messages);
  fuzz::CheckSaveLoadRoundTrip(invoice);
  return 0;
}
