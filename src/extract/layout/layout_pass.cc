#include "extract/layout/layout_pass.h"

#include <algorithm>
#include <array>

#include "extract/catalogue.h"
#include "extract/layout/field_proposals.h"
#include "extract/layout/layout_fields.h"
#include "extract/layout/layout_page.h"
#include "extract/layout/line_tables.h"
#include "extract/layout/page_phrases.h"
#include "extract/layout/party_blocks.h"
#include "extract/layout/stacked_rows.h"
#include "extract/layout/tax_notes.h"

namespace rechnung {
namespace {

bool IsConflicting(const TLayoutContext& context, std::string_view key) {
  return std::find(context.conflicting_keys.begin(), context.conflicting_keys.end(), key) !=
         context.conflicting_keys.end();
}

void Take(std::string_view key, std::string_view value, TInvoice& invoice, TMessages& messages) {
  invoice.SetValue(key, value);
  messages.push_back(std::string(key) + " = " + std::string(value) + std::string(catalogue::kLayoutHit));
}

void WriteFields(const TFieldProposals& proposals, const TLayoutContext& context, TInvoice& invoice,
                 TMessages& messages) {
  for (const TFieldProposals::TProposal& proposal : proposals.All()) {
    // What the labelled rules took, or found contradictory, stays as they left it.
    if (!invoice.GetValue(proposal.key).empty() || IsConflicting(context, proposal.key)) continue;
    if (proposal.conflict) {
      messages.push_back(proposal.key + std::string(catalogue::kLayoutConflict));
      continue;
    }
    Take(proposal.key, proposal.value, invoice, messages);
  }
}

void WriteParty(std::string_view role, const std::optional<TPartyAddress>& address,
                const std::vector<std::string>& contradictions, TInvoice& invoice, TMessages& messages) {
  if (!address) return;
  const std::string prefix(role);
  static constexpr std::array<std::string_view, 4> kSuffixes = {"_name", "_street", "_zip", "_city"};
  // A party the labelled block gave an address keeps it whole.
  for (std::string_view suffix : kSuffixes) {
    if (!invoice.GetValue(prefix + std::string(suffix)).empty()) return;
  }
  const std::array<std::string_view, 4> values = {address->name, address->street, address->zip, address->city};
  for (std::size_t i = 0; i < kSuffixes.size(); ++i) {
    const std::string key = prefix + std::string(kSuffixes[i]);
    if (std::find(contradictions.begin(), contradictions.end(), key) != contradictions.end()) {
      messages.push_back(key + std::string(catalogue::kLayoutConflict));
    } else if (!values[i].empty()) {
      Take(key, values[i], invoice, messages);
    }
  }
}

}  // namespace

bool RunLayoutPass(std::string_view text, const TLayoutContext& context, TInvoice& invoice, TMessages& messages) {
  const TLayoutPage page(text);
  const TPartyBlocks parties = ReadPartyBlocks(page);
  TFieldProposals proposals;
  ReadLayoutFields(page, parties.buyer_lines, proposals);
  ReadPagePhrases(page, proposals);
  WriteFields(proposals, context, invoice, messages);
  WriteParty("seller", parties.seller, parties.contradictions, invoice, messages);
  WriteParty("buyer", parties.buyer, parties.contradictions, invoice, messages);
  if (context.lines_seen) return false;
  const TTaxNotes notes = ReadTaxNotes(page);
  TTableLines table = ReadLineTables(page, notes);
  // A text without columns gives its tables cell by cell.
  if (!table.header_found) ReadStackedRows(page, notes, table);
  messages.insert(messages.end(), table.messages.begin(), table.messages.end());
  const bool exempt = std::any_of(table.lines.begin(), table.lines.end(),
                                  [](const TInvoiceLine& line) { return line.Category == "E"; });
  // Units beyond the first version's six only a second-version draft can hold.
  const bool needs_version2 = std::any_of(table.lines.begin(), table.lines.end(), [](const TInvoiceLine& line) {
    return !IsVersion1UnitCode(line.UnitCode);
  });
  for (TInvoiceLine& line : table.lines) invoice.Lines().push_back(std::move(line));
  if (needs_version2) {
    invoice.SetVersion(2);
    messages.emplace_back(catalogue::kDraftVersion2);
  }
  // Exempt lines need the reason the page gives for them.
  if (exempt && invoice.GetValue("exemption_reason").empty()) {
    const std::optional<std::string>& reason = notes.small_business ? notes.small_business : notes.exemption;
    if (reason) Take("exemption_reason", *reason, invoice, messages);
  }
  return !table.lines.empty();
}

}  // namespace rechnung
