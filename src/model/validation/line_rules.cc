// The invoice lines: their number, and each line's description, unit, VAT case and amounts.
#include <string>
#include <utility>

#include "errors.h"
#include "model/catalogue.h"
#include "model/code_lists.h"
#include "model/reading_faults.h"
#include "model/settlement.h"
#include "model/validation.h"
#include "model/validation/rules.h"
#include "platform/text.h"

namespace rechnung::validation {
namespace {

// The limit is inclusive: 1000 lines pass, 1001 are refused.
constexpr std::size_t kMaxLines = 1000;
// Category and rate are accepted as a pair: S with 7 or 19, E with 0. S with 0 or E with 19 fails,
// although each value occurs in some accepted pair.
bool IsSupportedVatCase(const TInvoiceLine& line) {
  return (line.Category == "S" && (line.VatRate == 7 || line.VatRate == 19)) ||
         (line.Category == "E" && line.VatRate == 0);
}

// The tests do not stop one another, so one line can give several messages under the same prefix.
void CheckLine(const TRuleContext& context, const TInvoiceLine& line, std::size_t number) {
  const std::string prefix = std::string(catalogue::kLinePrefix) + std::to_string(number) +
                             std::string(catalogue::kLinePrefixEnd);
  // Trimming makes a description of blanks count as missing.
  if (platform::TrimView(line.Description).empty()) {
    context.Add(prefix + std::string(catalogue::kDescriptionMissing));
  }
  if (!IsVersion1UnitCode(line.UnitCode)) context.Add(prefix + std::string(catalogue::kUnitCode));
  if (!IsSupportedVatCase(line)) context.Add(prefix + std::string(catalogue::kVatCase));
  // Once per exempt line, so the message repeats while the reason is missing.
  if (line.Category == "E") context.Require("exemption_reason", catalogue::kExemptionReasonCaption);
  // The range check of the line becomes this line's message; nothing else here is guarded.
  try {
    // The call is made for its range check alone, so the amount is discarded.
    static_cast<void>(line.NetCents());
  } catch (const TRangeError& e) {
    // The exception's text becomes the end of the message. Exceptions of other types pass through
    // to the caller.
    context.Add(prefix + e.what());
  }
  AddPerForbiddenCodeUnit(context, line.Description, prefix + std::string(catalogue::kLineControlChar));
}

void CheckLinePeriod(const TRuleContext& context, const TLineDetails& details, const std::string& prefix) {
  // The pairs hold references to the strings in `details`, so the dates are not copied.
  for (const auto& [key, value] :
       {std::pair<std::string_view, const std::string&>{"period_start", details.PeriodStart},
        std::pair<std::string_view, const std::string&>{"period_end", details.PeriodEnd}}) {
    if (!value.empty() && !IsIsoDate(value)) context.Add(prefix + std::string(key) + std::string(catalogue::kDateSuffix));
  }
  // These flags keep malformed dates out of the comparisons below, so a bad date gives its own
  // message and no misleading one about order.
  const bool has_start = IsIsoDate(details.PeriodStart);
  const bool has_end = IsIsoDate(details.PeriodEnd);
  // ISO dates run from year to day at fixed width, so comparing them as text gives calendar order.
  // Equal dates pass, as a period of one day.
  if (has_start && has_end && details.PeriodEnd < details.PeriodStart) {
    context.Add(prefix + std::string(catalogue::kLinePeriodEndsBeforeStart));
  }
  // A line's period lies within the invoice's, where the invoice states one.
  const std::string_view invoice_start = context.Field("period_start");
  const std::string_view invoice_end = context.Field("period_end");
  // Each end is compared only with the same end of the invoice's period, so an invoice stating
  // just a start still limits the line's start. With an invoice period of 2024-01-01 to
  // 2024-01-31, a line from 2024-01-15 to 2024-02-03 ends late, while one ending on 2024-01-31
  // passes.
  const bool starts_early = has_start && IsIsoDate(invoice_start) && details.PeriodStart < invoice_start;
  const bool ends_late = has_end && IsIsoDate(invoice_end) && details.PeriodEnd > invoice_end;
  // A line outside at both ends still gets one message.
  if (starts_early || ends_late) context.Add(prefix + std::string(catalogue::kLinePeriodOutside));
}

void CheckLineVersion2(const TRuleContext& context, const TInvoiceLine& line, std::size_t number, bool repeated_id) {
  const std::string prefix = std::string(catalogue::kLinePrefix) + std::to_string(number) +
                             std::string(catalogue::kLinePrefixEnd);
  const TLineDetails& details = line.Details();
  const auto read = [&details](std::string_view member) { return !HasReadingFault(details.ReadingFaults, member); };
  if (read("description") && platform::TrimView(line.Description).empty()) {
    context.Add(prefix + std::string(catalogue::kDescriptionMissing));
  }
  if (read("unit") && !IsUnitCode(line.UnitCode)) context.Add(prefix + std::string(catalogue::kUnitCodeVersion2));
  // The rate is judged against its category, so both have to be readable. An empty string stands
  // for no problem.
  const std::string vat_problem =
      read("category") && read("vat") ? CategoryAndRateProblem(context, line.Category, line.VatRate) : "";
  if (!vat_problem.empty()) context.Add(prefix + vat_problem);
  // The range of quantity, price and price quantity; the charges are checked on their own.
  if (read("quantity") && read("price") && read("price_quantity")) {
    try {
      // One unreadable factor would make the product meaningless, hence the guard on all three. As
      // above, only the range check matters and the result is dropped.
      static_cast<void>(LineNetBeforeChargesVersion2(line));
    } catch (const TRangeError& e) {
      context.Add(prefix + e.what());
    }
  }
  // The gross price is optional and may equal the price; only a lower one is refused.
  if (read("price") && details.GrossPrice && *details.GrossPrice < line.UnitPrice) {
    context.Add(prefix + std::string(catalogue::kGrossPriceBelowPrice));
  }
  CheckLinePeriod(context, details, prefix);
  for (std::size_t i = 0; i < details.Charges.size(); ++i) {
    const std::string charge_prefix = std::string(catalogue::kLinePrefix) + std::to_string(number) +
                                      std::string(catalogue::kLineChargeInfix) + std::to_string(i + 1) +
                                      std::string(catalogue::kLinePrefixEnd);
    CheckCharge(context, details.Charges[i], charge_prefix);
    AddPerForbiddenCodeUnit(context, details.Charges[i].Reason,
                            charge_prefix + std::string(catalogue::kLineControlChar));
  }
  CheckLineItem(context, line, number, repeated_id);
  ReportUnknownMembers(context, details.UnknownMembers, prefix);
  const std::string control_message = prefix + std::string(catalogue::kLineControlChar);
  // `CheckLineItem` scans the line's other texts. A new text member belongs in one of the two
  // lists, since in both it would be scanned twice.
  for (std::string_view text : {std::string_view(line.Description), std::string_view(details.Note),
                                std::string_view(details.ItemId), std::string_view(details.OrderLine)}) {
    AddPerForbiddenCodeUnit(context, text, control_message);
  }
}

}  // namespace

void CheckLinesVersion2(const TRuleContext& context) {
  const std::vector<TInvoiceLine>& lines = context.invoice.Lines();
  if (lines.empty()) context.Add(catalogue::kNoLines);
  if (lines.size() > kMaxLines) context.Add(catalogue::kTooManyLines);
  // This needs the whole list, so it runs before the loop. Its flags share the index of `lines`.
  const std::vector<bool> repeated_ids = RepeatedLineIds(lines);
  for (std::size_t i = 0; i < lines.size(); ++i) CheckLineVersion2(context, lines[i], i + 1, repeated_ids[i]);
}

void CheckLines(const TRuleContext& context) {
  const std::vector<TInvoiceLine>& lines = context.invoice.Lines();
  // Without lines this is the sole message, as the loop below has nothing to visit.
  if (lines.empty()) context.Add(catalogue::kNoLines);
  // Every line is still examined, also those beyond the limit.
  if (lines.size() > kMaxLines) context.Add(catalogue::kTooManyLines);
  for (std::size_t i = 0; i < lines.size(); ++i) CheckLine(context, lines[i], i + 1);
}

}  // namespace rechnung::validation
