#include "extract/extraction.h"

#include <iterator>
#include <string>
#include <vector>

#include "extract/addresses.h"
#include "extract/catalogue.h"
#include "extract/labelled_fields.h"
#include "extract/layout/layout_pass.h"
#include "extract/line_items.h"
#include "extract/text_lines.h"
#include "platform/text.h"

namespace rechnung {
namespace {

// Fewer UTF-16 code units than this after trimming cannot be an invoice.
constexpr std::size_t kSufficientTextLength = 30;

// Two steps hang on the rules they follow: the IBAN is compacted right after it was found,
// and the seller's address can only be suggested once the contact's e-mail is known. The
// fields found contradictory are noted for the layout pass, which must leave them alone.
void ExtractFields(const platform::TUtf8Text& text, TInvoice& invoice, TMessages& messages,
                   TLayoutContext& context) {
  const std::vector<std::vector<platform::TMatch>> matches = FieldRuleMatches(text);
  // The layout pass needs them as well.
  context.preceding = PrecedingInvoices(text);
  for (std::size_t index = 0; index < kFieldRuleCount; ++index) {
    const TFieldRule& rule = FieldRules()[index];
    const TFieldOutcome outcome = ExtractField(text, rule, matches[index], *context.preceding, invoice, messages);
    if (outcome == TFieldOutcome::kConflict) context.conflicting_keys.emplace_back(rule.key);
    if (outcome == TFieldOutcome::kRefused) context.refused_keys.emplace_back(rule.key);
    if (rule.key == "iban") CompactIban(invoice);
    if (rule.key == "contact_email") SuggestSellerEmail(text, invoice, messages);
  }
}

// How many lines may be invoice lines: only one that starts with a digit can be. A carriage
// return is a blank to trimming, so the count needs no line without them.
std::size_t CandidateLineCount(std::string_view text) {
  std::size_t count = 0;
  bool line_start = true;
  for (char c : text) {
    if (c == '\n') {
      line_start = true;
    } else if (line_start && static_cast<unsigned char>(c) > 0x20) {
      if (c >= '0' && c <= '9') ++count;
      line_start = false;
    }
  }
  return count;
}

// Every line is offered to both steps: the lines of an address block are read again as
// ordinary lines after the block. Notes in `context` whether any line read as an invoice
// line, taken or refused.
void ExtractFromLines(std::string_view text, TInvoice& invoice, TMessages& messages, TLayoutContext& context) {
  // Reserving room for every line that may be an invoice line keeps a long text's lines from
  // being copied on every growth of the list, when the old and the new list are held at once.
  const std::size_t candidates = CandidateLineCount(text);
  invoice.Lines().reserve(invoice.Lines().size() + candidates);
  messages.reserve(messages.size() + candidates);
  TTextLines lines(text);
  for (std::size_t start = lines.First(); start < lines.End();) {
    // Nothing holds on to the lines read before this one.
    lines.ReleaseCopies();
    std::size_t next = 0;
    const std::string_view line = lines.Line(start, next);
    if (ReadAddressBlock(lines, line, next, invoice, messages) == TBlockOutcome::kRefused) {
      context.refused_parties.emplace_back(*PartyRole(platform::TrimView(line)));
    }
    const std::size_t before = messages.size();
    ReadInvoiceLine(platform::TrimView(line), invoice, messages);
    if (messages.size() != before) context.lines_seen = true;
    start = next;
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
  // Only a note: whatever little was found is still proposed. A character takes four bytes at
  // most, so the text's opening bytes decide, however long it is.
  if (platform::Utf16Length(platform::TrimView(text).substr(0, kSufficientTextLength * 4)) < kSufficientTextLength) {
    messages.emplace_back(catalogue::kTooLittleText);
  }
}

}  // namespace rechnung
