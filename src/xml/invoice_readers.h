#ifndef QUITTOR_XML_INVOICE_READERS_H_
#define QUITTOR_XML_INVOICE_READERS_H_

// The reader of each syntax, and what each gives the import besides the draft: the totals
// the document states, to be compared with the draft's settlement.

#include <optional>
#include <string>
#include <vector>

#include "model/amount.h"
#include "model/invoice.h"
#include "xml/invoice_reading.h"

namespace rechnung::reading {

// A VAT breakdown group as the document states it.
struct TStatedGroup {
  std::string category;
  std::int32_t rate = 0;
  std::optional<Cents> net;
  std::optional<Cents> tax;
};

struct TStatedTotals {
  std::optional<Cents> line_total;   // BT-106
  std::optional<Cents> allowances;   // BT-107
  std::optional<Cents> charges;      // BT-108
  std::optional<Cents> tax_basis;    // BT-109
  std::optional<Cents> tax;          // BT-110
  std::optional<Cents> gross;        // BT-112
  std::optional<Cents> prepaid;      // BT-113
  std::optional<Cents> rounding;     // BT-114
  std::optional<Cents> due;          // BT-115
  std::vector<TStatedGroup> groups;  // BG-23
  // The net each taken line states (BT-131), by the line's index in the draft.
  std::vector<std::optional<Cents>> line_nets;
  // The position in the document (from 1) of each taken line, by its index in the draft; empty
  // when the draft took every line.
  std::vector<std::size_t> line_positions;
  // Line items of the document that the draft did not take: texts between the lines, and
  // lines whose values it cannot hold exactly (the totals cannot agree then).
  std::size_t lines_left_out = 0;
};

// What the document says of itself: its syntax in words and its BT-24.
struct TDocumentKind {
  std::string syntax;
  std::string profile;
  bool has_no_lines_by_profile = false;  // MINIMUM, BASIC WL
};

TDocumentKind ReadCiiInvoice(const TXmlElement& root, TReadContext& context, TStatedTotals& totals);
TDocumentKind ReadUblInvoice(const TXmlElement& root, TReadContext& context, TStatedTotals& totals);
TDocumentKind ReadZugferd1Invoice(const TXmlElement& root, TReadContext& context, TStatedTotals& totals);

// The namespaces of each syntax, as its reader's paths spell them.
std::vector<TPrefix> CiiPrefixes();
std::vector<TPrefix> UblPrefixes();
std::vector<TPrefix> Zugferd1Prefixes();

// The business terms that each syntax's paths end in, for naming what is not taken.
std::vector<TTermLabel> CiiTermLabels();
std::vector<TTermLabel> UblTermLabels();
std::vector<TTermLabel> Zugferd1TermLabels();

// The hit lines of a taken line and of a taken allowance or charge.
std::string LineSummary(std::size_t position, const TInvoiceLine& line);
std::string ChargeSummary(const TAllowanceCharge& charge);
// The hit line's text of a taken further means of payment: its code and each of its data.
std::string PaymentMeansSummary(const TPaymentMeans& means);
// A taken note: its text, after its subject as "#AAI#" where it has one, on one line.
std::string NoteSummary(const TNote& note);

// The draft holds three tiers of Skonto: skonto_*, skonto2_* and skonto3_*.
inline constexpr std::size_t kSkontoTiers = 3;
std::string SkontoPrefix(std::size_t tier);

// "#SKONTO#TAGE=14#PROZENT=2.00#BASISBETRAG=100.00#" lines of the payment terms (BT-20) into
// skonto_* fields; the remaining text into payment_terms. Shared by the readers of every syntax.
void TakePaymentTerms(TReadContext& context, std::string_view text);

}  // namespace rechnung::reading

#endif  // QUITTOR_XML_INVOICE_READERS_H_
