#include "extract/extraction.h"

#include <string>
#include <vector>

#include "extract/addresses.h"
#include "extract/labelled_fields.h"
#include "extract/line_items.h"
#include "platform/text.h"

namespace rechnung {
namespace {

constexpr std::string_view kOnlyProposals =
    "Alle Treffer sind Vorschläge. Fehlende Angaben wurden nicht erfunden.";
constexpr std::string_view kDefaultsNote = "Voreinstellungen: EUR, Inland DE. Bitte am Original prüfen.";
constexpr std::string_view kNoLineTable =
    "Keine sicher zuordenbare Positionstabelle: Positionen manuell ergänzen.";
constexpr std::string_view kTooLittleText =
    "Kein ausreichender Text: vermutlich Scan. OCR ist in dieser Version nicht enthalten; "
    "manuell erfassen.";

// Fewer UTF-16 code units than this after trimming cannot be an invoice.
constexpr std::size_t kSufficientTextLength = 30;

// Split at LF only (the CR are already gone). An empty text has no line; a text ending in
// LF has an empty last line. The views point into `without_cr`.
std::vector<std::string_view> SplitLines(const std::string& without_cr) {
  std::vector<std::string_view> lines;
  if (without_cr.empty()) return lines;
  std::string_view rest = without_cr;
  for (;;) {
    std::size_t end = rest.find('\n');
    lines.push_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return lines;
}

// Two steps hang on the rules they follow: the IBAN is compacted right after it was found,
// and the seller's address can only be suggested once the contact's e-mail is known.
void ExtractFields(const platform::TUtf8Text& text, TInvoice& invoice, TMessages& messages) {
  for (const TFieldRule& rule : FieldRules()) {
    ExtractField(text, rule, invoice, messages);
    if (rule.key == "iban") CompactIban(invoice);
    if (rule.key == "contact_email") SuggestSellerEmail(text, invoice, messages);
  }
}

// Every line is offered to both steps: the lines of an address block are read again as
// ordinary lines after the block.
void ExtractFromLines(std::string_view text, TInvoice& invoice, TMessages& messages) {
  const std::string without_cr = platform::RemoveChar(text, '\r');
  const std::vector<std::string_view> lines = SplitLines(without_cr);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    ReadAddressBlock(lines, index, invoice, messages);
    ReadInvoiceLine(platform::TrimView(lines[index]), invoice, messages);
  }
  if (invoice.Lines().empty()) messages.emplace_back(kNoLineTable);
}

}  // namespace

void ExtractInvoiceData(std::string_view text, TInvoice& invoice, TMessages& messages) {
  messages.clear();
  messages.emplace_back(kOnlyProposals);
  messages.emplace_back(kDefaultsNote);
  // Checked once here rather than by each of the many searches over the whole text.
  ExtractFields(platform::TUtf8Text(text), invoice, messages);
  ExtractFromLines(text, invoice, messages);
  // Only a note: whatever little was found is still proposed.
  if (platform::Utf16Length(platform::TrimView(text)) < kSufficientTextLength) {
    messages.emplace_back(kTooLittleText);
  }
}

}  // namespace rechnung
