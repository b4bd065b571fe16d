// The account the buyer pays to, and in the second draft version every means of payment,
// the payment terms and their early-payment discount (Skonto).
#include <string>
#include <utility>

#include "errors.h"
#include "model/amount.h"
#include "model/catalogue.h"
#include "model/payment_means.h"
#include "model/validation.h"
#include "model/validation/rules.h"
#include "model/validation/text_forms.h"
#include "platform/regex.h"

namespace rechnung::validation {
namespace {

constexpr std::string_view kPaymentMeans[] = {"58", "30", "59", "48", "54", "55", "10", "57", "68"};


bool IsBic(std::string_view bic) {
  static const platform::TRegex kPattern(R"(^[A-Z]{6}[A-Z0-9]{2}(?:[A-Z0-9]{3})?\z)");
  return kPattern.IsMatch(bic);
}

// A payment card's number is the holder's secret: a draft states only its last digits.
bool IsCardNumberTail(std::string_view number) {
  return number.size() >= 4 && number.size() <= 6 && IsDigits(number, number.size());
}

void CheckTransferAccount(const TRuleContext& context) {
  context.Require("account_name", catalogue::kAccountNameCaption);
  const std::string_view iban = context.Field("iban");
  const bool german = iban.size() >= 2 && (iban.substr(0, 2) == "DE" || iban.substr(0, 2) == "de");
  if (german || iban.empty()) {
    if (!IsValidIban(iban)) context.Add(catalogue::kIban);
  } else if (!IsValidIbanOfAnyCountry(iban)) {
    context.Add(catalogue::kForeignIban);
  }
  const std::string_view bic = context.Field("bic");
  if (!bic.empty() && !IsBic(bic)) context.Add(catalogue::kBic);
}

// Only transfers state the payee's account; XRechnung refuses it with the other means.
void CheckNoPayeeAccount(const TRuleContext& context, std::string_view means) {
  if (context.Field("iban").empty() && context.Field("account_name").empty() && context.Field("bic").empty()) return;
  context.Add("payment_means " + std::string(means) + std::string(catalogue::kNoPayeeAccountSuffix));
}

void CheckSkontoTier(const TRuleContext& context, std::string_view prefix) {
  const std::string days_key = std::string(prefix) + "_days";
  const std::string percent_key = std::string(prefix) + "_percent";
  const std::string_view days = context.Field(days_key);
  const std::string_view percent = context.Field(percent_key);
  if (days.empty() != percent.empty()) context.Add(std::string(prefix) + std::string(catalogue::kSkontoPairSuffix));
  if (!days.empty() && (days.size() > 3 || !IsDigits(days, days.size()) || days == "0" || days == "00" || days == "000")) {
    context.Add(days_key + std::string(catalogue::kSkontoDaysSuffix));
  }
  if (percent.empty()) return;
  bool valid = false;
  try {
    const Currency value = ParseAmount(percent);
    valid = value > 0 && value < 1'000'000 && value % 100 == 0;
  } catch (const TConversionError&) {
  }
  if (!valid) context.Add(percent_key + std::string(catalogue::kSkontoPercentSuffix));
}

// Data of a means the draft does not use would be left out of the document without a word.
void CheckDataOfOtherMeans(const TRuleContext& context, std::string_view means) {
  const bool debit = means == kSepaDirectDebit;
  const bool card = IsCardPayment(means);
  for (const auto& [key, belongs] : {std::pair<std::string_view, bool>{"mandate_reference", debit},
                                     {"creditor_id", debit}, {"debited_iban", debit},
                                     {"card_number", card}, {"card_holder", card}}) {
    if (!belongs && !context.Field(key).empty()) context.Add(std::string(key) + std::string(catalogue::kOtherMeansSuffix));
  }
}

}  // namespace

void CheckPaymentAccount(const TRuleContext& context) {
  context.Require("account_name", catalogue::kAccountNameCaption);
  if (!IsValidIban(context.Field("iban"))) context.Add(catalogue::kIban);
}

void CheckPaymentVersion2(const TRuleContext& context) {
  const std::string_view given = context.Field("payment_means");
  const std::string_view means = given.empty() ? kSepaCreditTransfer : given;
  bool known = false;
  for (std::string_view code : kPaymentMeans) known = known || means == code;
  if (!known) {
    context.Add(catalogue::kPaymentMeans);
    return;
  }
  CheckDataOfOtherMeans(context, means);
  if (IsCreditTransfer(means)) {
    CheckTransferAccount(context);
    return;
  }
  CheckNoPayeeAccount(context, means);
  // XRechnung requires the direct debit's and the card's data; the core standard only asks
  // that what is given be right.
  const bool required = HasXRechnungRules(context.format);
  if (means == kSepaDirectDebit) {
    if (required) context.Require("mandate_reference", catalogue::kMandateCaption);
    const std::string_view creditor = context.Field("creditor_id");
    if ((required || !creditor.empty()) && !IsValidCreditorId(creditor)) context.Add(catalogue::kCreditorId);
    const std::string_view debited = context.Field("debited_iban");
    if ((required || !debited.empty()) && !IsValidIbanOfAnyCountry(debited)) context.Add(catalogue::kDebitedIban);
  } else if (IsCardPayment(means) && required && context.Field("card_number").empty()) {
    context.Add(catalogue::kCardNumber);
  }
}

// A whole card number must not stay in a draft, whatever the means of payment.
void CheckCardNumber(const TRuleContext& context) {
  const std::string_view number = context.Field("card_number");
  if (!number.empty() && !IsCardNumberTail(number)) context.Add(catalogue::kCardNumber);
}

void CheckPaymentTerms(const TRuleContext& context) {
  CheckSkontoTier(context, "skonto");
  CheckSkontoTier(context, "skonto2");
  if (context.Field("skonto_days").empty() && !context.Field("skonto2_days").empty()) {
    context.Add(catalogue::kSecondSkontoAlone);
  }
  CheckMoneyField(context, "skonto_base", true);
  // Lines that start with "#" are read as Skonto terms by XRechnung's receivers.
  const std::string_view terms = context.Field("payment_terms");
  std::size_t start = 0;
  while (start < terms.size()) {
    std::size_t end = terms.find('\n', start);
    if (end == std::string_view::npos) end = terms.size();
    std::string_view line = terms.substr(start, end - start);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t' || line.front() == '\r')) line.remove_prefix(1);
    if (!line.empty() && line.front() == '#') {
      context.Add(catalogue::kPaymentTermsHash);
      return;
    }
    start = end + 1;
  }
}

}  // namespace rechnung::validation
