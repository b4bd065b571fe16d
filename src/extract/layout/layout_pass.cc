#include "extract/layout/layout_pass.h"

#include <algorithm>
#include <array>

#include "extract/candidate_checks.h"
#include "extract/catalogue.h"
#include "extract/layout/field_proposals.h"
#include "extract/layout/layout_fields.h"
#include "extract/layout/layout_page.h"
#include "extract/layout/line_tables.h"
#include "extract/layout/page_phrases.h"
#include "extract/layout/party_blocks.h"
#include "extract/layout/stacked_rows.h"
#include "extract/layout/tax_notes.h"
#include "extract/preceding_invoice.h"
#include "platform/text.h"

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
    if (proposal.value.empty() || !invoice.GetValue(proposal.key).empty() || IsConflicting(context, proposal.key)) {
      continue;
    }
    if (proposal.conflict) {
      messages.push_back(proposal.key + std::string(catalogue::kLayoutConflict));
      continue;
    }
    Take(proposal.key, proposal.value, invoice, messages);
    if (!proposals.NoteFor(proposal.key).empty()) messages.emplace_back(proposals.NoteFor(proposal.key));
  }
  // What the page shows for a field that stays empty, and why it is no value.
  for (const auto& [key, reason] : proposals.Refusals()) {
    if (proposals.Has(key) || !invoice.GetValue(key).empty() || IsConflicting(context, key)) continue;
    if (std::find(context.refused_keys.begin(), context.refused_keys.end(), key) != context.refused_keys.end()) continue;
    messages.push_back(key + ": " + std::string(RefusalText(reason)));
  }
}

// The party whose address the page prints once and the other party already holds.
bool HoldsAddressOf(const TInvoice& invoice, std::string_view other, const TPartyAddress& address) {
  const std::string prefix(other);
  return !address.street.empty() && platform::EqualsIgnoreCase(invoice.GetValue(prefix + "_street"), address.street) &&
         invoice.GetValue(prefix + "_zip") == address.zip &&
         platform::EqualsIgnoreCase(invoice.GetValue(prefix + "_city"), address.city);
}

void WriteParty(const TLayoutContext& context, std::string_view role, std::string_view other, const TLayoutPage& page,
                const std::optional<TPartyAddress>& address, const std::optional<TAddressRefusal>& refusal,
                const std::vector<std::string>& contradictions, TInvoice& invoice, TMessages& messages) {
  const std::string prefix(role);
  static constexpr std::array<std::string_view, 4> kSuffixes = {"_name", "_street", "_zip", "_city"};
  // A party the labelled block gave an address keeps it whole.
  for (std::string_view suffix : kSuffixes) {
    if (!invoice.GetValue(prefix + std::string(suffix)).empty()) return;
  }
  if (!address) {
    const bool said = std::find(context.refused_parties.begin(), context.refused_parties.end(), role) !=
                      context.refused_parties.end();
    if (refusal && !said) messages.push_back(prefix + refusal->suffix + ": " + std::string(RefusalText(refusal->reason)));
    return;
  }
  // An address printed once belongs to one party: the other one's labelled block holds it.
  if (HoldsAddressOf(invoice, other, *address) && TimesPrinted(page, address->street, address->zip) < 2) {
    messages.push_back(prefix + "_street: " + std::string(RefusalText(TRefusal::kOtherPartysAddress)));
    return;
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
  // A credit note's or correction's reference to the invoice it corrects names that
  // invoice's number, never its own.
  for (const TPrecedingInvoice& preceding : PrecedingInvoices(text)) {
    proposals.Exclude("number", preceding.number, TRefusal::kPrecedingInvoice);
  }
  ReadLayoutFields(page, parties.buyer_lines, proposals);
  ReadPagePhrases(page, proposals);
  WriteFields(proposals, context, invoice, messages);
  WriteParty(context, "seller", "buyer", page, parties.seller, parties.seller_refusal, parties.contradictions, invoice,
             messages);
  WriteParty(context, "buyer", "seller", page, parties.buyer, parties.buyer_refusal, parties.contradictions, invoice, messages);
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
