// The second draft version's document data: its type, the invoice it corrects, the billing
// period, the currencies and the amounts stated in the header.
#include <span>
#include <string>

#include "errors.h"
#include "model/amount.h"
#include "model/catalogue.h"
#include "model/code_lists.h"
#include "model/settlement.h"
#include "model/validation.h"
#include "model/validation/rules.h"

namespace rechnung::validation {
namespace {

// Checks the header fields of the document one topic at a time, reading them through the context
// and adding a message for each violation. Most of these fields may be empty, and then the checks
// of their form pass; separate rules report a field that another one makes necessary, such as the
// preceding number for type 384. CheckOptionalDate and CheckMoneyField hold the form checks the
// topics share, and TypeCode supplies the document type with its default.
void CheckOptionalDate(const TRuleContext& context, std::string_view key) {
  const std::string_view value = context.Field(key);
  if (!value.empty() && !IsIsoDate(value)) context.Add(std::string(key) + std::string(catalogue::kDateSuffix));
}

}  // namespace

// An empty field passes. Otherwise the text must first read as an amount, and the value must then
// convert to cents, so a field gets at most one message. The key itself opens the message.
void CheckMoneyField(const TRuleContext& context, std::string_view key, bool signed_amount) {
  const std::string_view text = context.Field(key);
  if (text.empty()) return;
  const TAmountReading reading = ReadAmount(text, {.minus_allowed = signed_amount, .money = true});
  if (!reading.value) {
    context.Add(std::string(key) + reading.problem);
  } else if (!MoneyCents(*reading.value)) {
    context.Add(std::string(key) + std::string(catalogue::kMoneyDecimalsSuffix));
  }
}

// An empty type counts as 380, so the type rules below see that code and never an empty text.
std::string_view TRuleContext::TypeCode() const {
  const std::string_view type = Field("type");
  return type.empty() ? "380" : type;
}

void CheckDocumentType(const TRuleContext& context) {
  if (!HasXRechnungRules(context.format)) {
    if (!IsDocumentTypeCode(context.TypeCode())) context.Add(catalogue::kDocumentType);
    return;
  }
  if (IsXRechnungDocumentTypeCode(context.TypeCode())) return;
  // The message lists the codes from the same list, so it never names one the check refuses.
  const std::span<const std::string_view> codes = XRechnungDocumentTypeCodes();
  std::string message(catalogue::kDocumentTypeXRechnungStart);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    // With three codes the first gap gets a comma and the second the closing separator; with two
    // codes only the closing separator appears.
    if (i > 0) message.append(i + 1 == codes.size() ? catalogue::kListLastSeparator : ", ");
    message.append(codes[i]);
  }
  message.append(catalogue::kDocumentTypeXRechnungEnd);
  context.Add(message);
}

void CheckPrecedingInvoice(const TRuleContext& context) {
  const bool has_number = !context.Field("preceding_number").empty();
  if (context.TypeCode() == "384" && !has_number) context.Add(catalogue::kCorrectionWithoutPreceding);
  CheckOptionalDate(context, "preceding_date");
  // The date is tested for its form even without a number, so a malformed date standing alone gets
  // two messages.
  if (!has_number && !context.Field("preceding_date").empty()) context.Add(catalogue::kPrecedingDateWithoutNumber);
}

void CheckInvoicePeriod(const TRuleContext& context) {
  CheckOptionalDate(context, "period_start");
  CheckOptionalDate(context, "period_end");
  const std::string_view start = context.Field("period_start");
  const std::string_view end = context.Field("period_end");
  // An empty or malformed date fails IsIsoDate, so a period with one end only is never compared. A
  // start of 2024-02-01 with an end of 2024-01-31 is reported; equal days pass.
  if (IsIsoDate(start) && IsIsoDate(end) && end < start) context.Add(catalogue::kPeriodEndsBeforeStart);
}

void CheckCurrenciesVersion2(const TRuleContext& context) {
  const std::string_view currency = context.Field("currency");
  if (!IsCurrencyCode(currency)) context.Add(std::string("currency") + std::string(catalogue::kCodeListCurrency));
  const std::string_view tax_currency = context.Field("tax_currency");
  const bool has_tax_amount = !context.Field("tax_in_tax_currency").empty();
  // German VAT is accounted in euro: another invoice currency needs the VAT in euro as well.
  if (context.HasGermanSeller() && IsCurrencyCode(currency) && currency != "EUR" &&
      (tax_currency != "EUR" || !has_tax_amount)) {
    context.Add(catalogue::kTaxCurrencyRequired);
  }
  // Without a tax currency the remaining rules have nothing to compare, but an amount given for it
  // is still reported.
  if (tax_currency.empty()) {
    if (has_tax_amount) context.Add(catalogue::kTaxInTaxCurrencyWithoutCurrency);
    return;
  }
  if (!IsCurrencyCode(tax_currency)) {
    context.Add(std::string("tax_currency") + std::string(catalogue::kCodeListCurrency));
  } else if (tax_currency == currency) {
    context.Add(catalogue::kTaxCurrencySameAsCurrency);
  }
  // The exception keeps one omission from being reported twice: a German seller invoicing in USD
  // without the tax amount already got the message above. A euro invoice with tax currency USD and
  // no amount is reported here.
  if (!has_tax_amount && !(context.HasGermanSeller() && currency != "EUR")) {
    context.Add(catalogue::kTaxInTaxCurrencyRequired);
  }
}

void CheckHeaderAmounts(const TRuleContext& context) {
  CheckMoneyField(context, "prepaid", true);
  CheckMoneyField(context, "rounding", true);
  CheckMoneyField(context, "tax_in_tax_currency", true);
  // Compared to the even cent, so it may have all the decimals an amount has.
  const std::string_view expected_gross = context.Field("expected_gross");
  if (expected_gross.empty()) return;
  const TAmountReading reading = ReadAmount(expected_gross, {.minus_allowed = true});
  if (!reading.value) context.Add("expected_gross" + reading.problem);
}

}  // namespace rechnung::validation
