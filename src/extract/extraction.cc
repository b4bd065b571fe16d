#include "extract/extraction.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <string>
#include <vector>

#include "extract/addresses.h"
#include "extract/catalogue.h"
#include "extract/labelled_fields.h"
#include "extract/layout/layout_pass.h"
#include "extract/line_items.h"
#include "platform/text.h"

namespace rechnung {
namespace {

// Fewer UTF-16 code units than this after trimming cannot be an invoice.
constexpr std::size_t kSufficientTextLength = 30;

// The text's lines: split at every LF, with every CR removed. Removing the CR first and
// splitting then gives the same lines, since no LF is made or lost. A line's CR at its end
// only is dropped from the view (the line is trimmed anyway); a line with a CR inside is
// copied without it into `copies`. An empty text has no line; a text ending in LF has an
// empty last line.
std::vector<std::string_view> SplitLines(std::string_view text, std::deque<std::string>& copies) {
  std::vector<std::string_view> lines;
  if (text.find_first_not_of('\r') == std::string_view::npos) return lines;
  lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  for (;;) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find('\r') != std::string_view::npos) {
      copies.push_back(platform::RemoveChar(line, '\r'));
      line = copies.back();
    }
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Two steps hang on the rules they follow: the IBAN is compacted right after it was found,
// and the seller's address can only be suggested once the contact's e-mail is known. The
// fields found contradictory are noted for the layout pass, which must leave them alone.
void ExtractFields(const platform::TUtf8Text& text, TInvoice& invoice, TMessages& messages,
                   TLayoutContext& context) {
  const std::vector<std::vector<platform::TMatch>> matches = FieldRuleMatches(text);
  for (std::size_t index = 0; index < kFieldRuleCount; ++index) {
    const TFieldRule& rule = FieldRules()[index];
    const TFieldOutcome outcome = ExtractField(text, rule, matches[index], invoice, messages);
    if (outcome == TFieldOutcome::kConflict) context.conflicting_keys.emplace_back(rule.key);
    if (outcome == TFieldOutcome::kRefused) context.refused_keys.emplace_back(rule.key);
    if (rule.key == "iban") CompactIban(invoice);
    if (rule.key == "contact_email") SuggestSellerEmail(text, invoice, messages);
  }
}

// Every line is offered to both steps: the lines of an address block are read again as
// ordinary lines after the block. Notes in `context` whether any line read as an invoice
// line, taken or refused.
void ExtractFromLines(std::string_view text, TInvoice& invoice, TMessages& messages, TLayoutContext& context) {
  std::deque<std::string> copies;
  const std::vector<std::string_view> lines = SplitLines(text, copies);
  // Only a line that starts with a digit can be an invoice line. Reserving room for all of
  // them keeps a long text's lines from being copied on every growth of the list, when the
  // old and the new list are held at once.
  std::size_t candidates = 0;
  for (std::string_view line : lines) {
    std::string_view trimmed = platform::TrimView(line);
    if (!trimmed.empty() && trimmed.front() >= '0' && trimmed.front() <= '9') ++candidates;
  }
  invoice.Lines().reserve(invoice.Lines().size() + candidates);
  messages.reserve(messages.size() + candidates);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    if (ReadAddressBlock(lines, index, invoice, messages) == TBlockOutcome::kRefused) {
      context.refused_parties.emplace_back(*PartyRole(platform::TrimView(lines[index])));
    }
    const std::size_t before = messages.size();
    ReadInvoiceLine(platform::TrimView(lines[index]), invoice, messages);
    if (messages.size() != before) context.lines_seen = true;
  }
}

}  // namespace

void ExtractInvoiceData(std::string_view text, TInvoice& invoice, TMessages& messages) {
  messages.clear();
  messages.emplace_back(catalogue::kOnlyProposals);
  messages.emplace_back(catalogue::kDefaultsNote);
  TLayoutContext context;
  // Checked once here rather than by each of the many searches over the text, its lines and
  // its cells.
  const platform::TUtf8Text checked(text);
  const platform::TKnownUtf8Scope known(checked);
  ExtractFields(checked, invoice, messages, context);
  ExtractFromLines(text, invoice, messages, context);
  // The layout hits follow the line phase's; its note on a missing table stands unless the
  // layout pass found the lines.
  TMessages layout_hits;
  const bool layout_lines = RunLayoutPass(text, context, invoice, layout_hits);
  if (invoice.Lines().empty() && !layout_lines) messages.emplace_back(catalogue::kNoLineTable);
  messages.insert(messages.end(), std::make_move_iterator(layout_hits.begin()),
                  std::make_move_iterator(layout_hits.end()));
  // Only a note: whatever little was found is still proposed.
  if (platform::Utf16Length(platform::TrimView(text)) < kSufficientTextLength) {
    messages.emplace_back(catalogue::kTooLittleText);
  }
}

}  // namespace rechnung
