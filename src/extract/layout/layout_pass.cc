#include "extract/layout/layout_pass.h"

#include <algorithm>
#include <array>

#include "extract/candidate_checks.h"
#include "extract/catalogue.h"
#include "extract/layout/field_proposals.h"
#include "extract/layout/layout_fields.h"
#include "extract/layout/layout_page.h"
#include "extract/layout/amount_lists.h"
#include "extract/layout/line_tables.h"
#include "extract/layout/page_phrases.h"
#include "extract/layout/party_blocks.h"
#include "extract/layout/stacked_rows.h"
#include "extract/layout/tax_notes.h"
#include "extract/layout/totals_block.h"
#include "extract/layout/document_facts.h"
#include "extract/layout/payment_terms.h"
#include "errors.h"
#include "model/amount.h"
#include "model/vat_categories.h"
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
    // The currency holds its default until the page names another.
    const bool held = !invoice.GetValue(proposal.key).empty() && proposal.key != "currency";
    if (proposal.value.empty() || held || IsConflicting(context, proposal.key)) continue;
    if (proposal.conflict) {
      messages.push_back(proposal.key + std::string(catalogue::kLayoutConflict));
      continue;
    }
    // One VAT id names one party.
    if (proposal.key == "buyer_vat" && (proposal.value == invoice.GetValue("seller_vat") ||
                                        proposal.value == proposals.Value("seller_vat"))) {
      messages.push_back(proposal.key + ": " + std::string(RefusalText(TRefusal::kOtherPartysAddress)));
      continue;
    }
    Take(proposal.key, proposal.value, invoice, messages);
    if (!proposals.NoteFor(proposal.key).empty()) messages.emplace_back(proposals.NoteFor(proposal.key));
  }
  // What the page shows for a field that stays empty, and why it is no value.
  for (const auto& [key, reason] : proposals.Refusals()) {
    if (proposals.Has(key) || !invoice.GetValue(key).empty() || IsConflicting(context, key)) continue;
    if (std::find(context.refused_keys.begin(), context.refused_keys.end(), key) != context.refused_keys.end()) continue;
    messages.push_back(key + ": " + reason);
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

// The net of the lines, where the model can hold them all.
std::optional<Cents> LinesNet(const std::vector<TInvoiceLine>& lines) {
  if (lines.empty()) return std::nullopt;
  Cents sum = 0;
  for (const TInvoiceLine& line : lines) {
    try {
      if (__builtin_add_overflow(sum, line.NetCents(), &sum)) return std::nullopt;
    } catch (const TRangeError&) {
      return std::nullopt;
    }
  }
  return sum;
}

// The header fields that only the second draft version holds, as the pass set them.
std::vector<std::string> Version2Keys(const TInvoice& invoice) {
  static constexpr std::string_view kKeys[] = {
      "type", "preceding_number", "preceding_date", "period_start", "period_end", "buyer_vat", "skonto_days",
      "skonto_percent", "skonto2_days", "skonto2_percent", "payment_terms", "prepaid"};
  std::vector<std::string> keys;
  for (std::string_view key : kKeys) {
    if (!invoice.GetValue(key).empty()) keys.emplace_back(key);
  }
  if (invoice.GetValue("currency") != "EUR" && !invoice.GetValue("currency").empty()) keys.emplace_back("currency");
  return keys;
}

// Lines of a category that states its reason (AE, K, G) take the page's sentence as that
// category's exemption reason.
void WriteCategoryReason(const TTaxNotes& notes, TInvoice& invoice, TMessages& messages,
                         std::vector<std::string>& version2) {
  if (!notes.category) return;
  const std::string& code = notes.category->code;
  const bool used = std::any_of(invoice.Lines().begin(), invoice.Lines().end(),
                                [&](const TInvoiceLine& line) { return line.Category == code; });
  if (!used) return;
  const std::string key = "exemption_reason_" + CategoryKeySuffix(code);
  if (invoice.GetValue(key).empty()) Take(key, notes.category->sentence, invoice, messages);
  version2.push_back("Kategorie " + code);
}

// The document's allowances and charges, in the one VAT category and rate of its lines.
void WriteCharges(const TTotals& totals, TInvoice& invoice, TMessages& messages, std::vector<std::string>& version2) {
  if (totals.charges.empty() || invoice.Lines().empty() || !invoice.Charges().empty()) return;
  const TInvoiceLine& first = invoice.Lines().front();
  for (const TInvoiceLine& line : invoice.Lines()) {
    if (line.Category != first.Category || line.VatRate != first.VatRate) return;
  }
  for (TAllowanceCharge charge : totals.charges) {
    charge.Category = first.Category;
    charge.VatRate = first.VatRate;
    invoice.Charges().push_back(charge);
    messages.push_back(std::string(catalogue::kChargesPrefix) + std::to_string(invoice.Charges().size()) + "] = " +
                       charge.Kind + " " + FormatCents(*charge.Amount / 100) + " " + charge.Reason +
                       std::string(catalogue::kLayoutHit));
  }
  version2.emplace_back("charges");
}

}  // namespace

bool RunLayoutPass(std::string_view text, const TLayoutContext& context, TInvoice& invoice, TMessages& messages) {
  const TLayoutPage page(text);
  const TPartyBlocks parties = ReadPartyBlocks(page);
  TFieldProposals proposals;
  // A credit note's or correction's reference to the invoice it corrects names that
  // invoice's number, never its own.
  const std::vector<TPrecedingInvoice> preceding = context.preceding ? *context.preceding : PrecedingInvoices(text);
  for (const TPrecedingInvoice& each : preceding) {
    proposals.Exclude("number", each.number, TRefusal::kPrecedingInvoice);
  }
  ReadLayoutFields(page,
                   TBuyerArea{parties.buyer_lines, parties.buyer_data_lines, parties.buyer_column, parties.buyer_column_end},
                   proposals);
  ReadPagePhrases(page, proposals);
  ReadDocumentFacts(page, preceding, proposals);
  ReadPaymentTermsOfPage(page, proposals);
  // The tables are read before the fields are written, for the totals to add up against;
  // their hits follow the parties'.
  // What the page says of VAT matters to the lines it reads, not to those the line phase took.
  const TTaxNotes notes = context.lines_seen ? TTaxNotes{} : ReadTaxNotes(page);
  TTableLines table;
  if (!context.lines_seen) {
    table = ReadLineTables(page, notes);
    // A text without columns gives its tables cell by cell.
    if (!table.header_found) ReadStackedRows(page, notes, table);
    // Without a table, a list of amounts whose sum and VAT confirm them.
    if (!table.header_found && table.lines.empty()) ReadAmountLists(page, notes, table);
  }
  const std::vector<TInvoiceLine>& lines = context.lines_seen ? invoice.Lines() : table.lines;
  const TTotals totals = ReadTotals(page, LinesNet(lines));
  if (totals.gross) proposals.Add("expected_gross", FormatCents(*totals.gross));
  if (totals.prepaid) proposals.Add("prepaid", FormatCents(*totals.prepaid));
  WriteFields(proposals, context, invoice, messages);
  WriteParty(context, "seller", "buyer", page, parties.seller, parties.seller_refusal, parties.contradictions, invoice,
             messages);
  WriteParty(context, "buyer", "seller", page, parties.buyer, parties.buyer_refusal, parties.contradictions, invoice, messages);
  std::vector<std::string> version2 = Version2Keys(invoice);
  if (!context.lines_seen) {
    messages.insert(messages.end(), table.messages.begin(), table.messages.end());
    const bool exempt = std::any_of(table.lines.begin(), table.lines.end(),
                                    [](const TInvoiceLine& line) { return line.Category == "E"; });
    // Units beyond the first version's six only a second-version draft can hold.
    const bool unit_version2 = std::any_of(table.lines.begin(), table.lines.end(), [](const TInvoiceLine& line) {
      return !IsVersion1UnitCode(line.UnitCode);
    });
    // So is a quantity below zero: goods returned, a correction.
    if (std::any_of(table.lines.begin(), table.lines.end(), [](const TInvoiceLine& line) { return line.Quantity < 0; })) {
      version2.emplace_back(catalogue::kNegativeQuantityFact);
    }
    for (TInvoiceLine& line : table.lines) invoice.Lines().push_back(std::move(line));
    if (unit_version2) {
      invoice.SetVersion(2);
      messages.emplace_back(catalogue::kDraftVersion2);
    }
    // Exempt lines need the reason the page gives for them.
    if (exempt && invoice.GetValue("exemption_reason").empty()) {
      const std::optional<std::string>& reason = notes.small_business ? notes.small_business : notes.exemption;
      if (reason) Take("exemption_reason", *reason, invoice, messages);
    }
    WriteCategoryReason(notes, invoice, messages, version2);
  }
  WriteCharges(totals, invoice, messages, version2);
  if (!version2.empty()) {
    invoice.SetVersion(2);
    std::string keys;
    for (const std::string& key : version2) keys += (keys.empty() ? "" : ", ") + key;
    messages.push_back(std::string(catalogue::kDraftVersion2Facts) + keys + ".");
  }
  return !table.lines.empty() && !context.lines_seen;
}

}  // namespace rechnung
