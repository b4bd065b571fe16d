// The invoice lines: their number, and each line's description, unit, VAT case and amounts.
#include <string>

#include "errors.h"
#include "model/catalogue.h"
#include "model/validation/rules.h"
#include "platform/text.h"

namespace rechnung::validation {
namespace {

constexpr std::size_t kMaxLines = 1000;
constexpr std::string_view kUnitCodes[] = {"C62", "HUR", "DAY", "KGM", "MTR", "LTR"};

bool IsAcceptedUnitCode(std::string_view code) {
  for (std::string_view accepted : kUnitCodes) {
    if (code == accepted) return true;
  }
  return false;
}

bool IsSupportedVatCase(const TInvoiceLine& line) {
  return (line.Category == "S" && (line.VatRate == 7 || line.VatRate == 19)) ||
         (line.Category == "E" && line.VatRate == 0);
}

void CheckLine(const TRuleContext& context, const TInvoiceLine& line, std::size_t number) {
  const std::string prefix = std::string(catalogue::kLinePrefix) + std::to_string(number) +
                             std::string(catalogue::kLinePrefixEnd);
  if (platform::TrimView(line.Description).empty()) {
    context.Add(prefix + std::string(catalogue::kDescriptionMissing));
  }
  if (!IsAcceptedUnitCode(line.UnitCode)) context.Add(prefix + std::string(catalogue::kUnitCode));
  if (!IsSupportedVatCase(line)) context.Add(prefix + std::string(catalogue::kVatCase));
  // Once per exempt line, so the message repeats while the reason is missing.
  if (line.Category == "E") context.Require("exemption_reason", catalogue::kExemptionReasonCaption);
  // The range check of the line becomes this line's message; nothing else here is guarded.
  try {
    static_cast<void>(line.NetCents());
  } catch (const TRangeError& e) {
    context.Add(prefix + e.what());
  }
  const std::string control_message = prefix + std::string(catalogue::kLineControlChar);
  for (std::size_t n = CountForbiddenCodeUnits(line.Description); n > 0; --n) context.Add(control_message);
}

}  // namespace

void CheckLines(const TRuleContext& context) {
  const std::vector<TInvoiceLine>& lines = context.invoice.Lines();
  if (lines.empty()) context.Add(catalogue::kNoLines);
  // Every line is still examined, also those beyond the limit.
  if (lines.size() > kMaxLines) context.Add(catalogue::kTooManyLines);
  for (std::size_t i = 0; i < lines.size(); ++i) CheckLine(context, lines[i], i + 1);
}

}  // namespace rechnung::validation
