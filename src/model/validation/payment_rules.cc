// The account the buyer pays to, and in the second draft version every means of payment,
// the payment terms and their early-payment discount (Skonto).
#include <exception>
#include <string>
#include <vector>

#include "errors.h"
#include "model/amount.h"
#include "model/catalogue.h"
#include "model/code_lists.h"
#include "model/payment_means.h"
#include "model/reading_faults.h"
#include "model/settlement.h"
#include "model/validation.h"
#include "model/validation/rules.h"
#include "model/validation/text_forms.h"
#include "platform/regex.h"

namespace rechnung::validation {
namespace {

bool IsBic(std::string_view bic) {
  static const platform::TRegex kPattern(R"(^[A-Z]{6}[A-Z0-9]{2}(?:[A-Z0-9]{3})?\z)");
  return kPattern.IsMatch(bic);
}

// A payment card's number is the holder's secret: a draft states only its last digits.
bool IsCardNumberTail(std::string_view number) {
  return number.size() >= 4 && number.size() <= 6 && IsDigits(number, number.size());
}

// The account's holder (BT-85) is optional.
void CheckTransferAccount(const TRuleContext& context, const TPaymentMeans& means, const std::string& prefix) {
  const std::string_view iban = means.Iban;
  const bool german = iban.size() >= 2 && (iban.substr(0, 2) == "DE" || iban.substr(0, 2) == "de");
  if (german || iban.empty()) {
    if (!IsValidIban(iban)) context.Add(prefix + std::string(catalogue::kIban));
  } else if (!IsValidIbanOfAnyCountry(iban)) {
    context.Add(prefix + std::string(catalogue::kForeignIban));
  }
  const std::string_view bic = means.Bic;
  if (!bic.empty() && !IsBic(bic)) context.Add(prefix + std::string(catalogue::kBic));
}

bool StatesAccount(const TPaymentMeans& means) {
  return !means.Iban.empty() || !means.AccountName.empty() || !means.Bic.empty();
}

bool StatesDebit(const TPaymentMeans& means) {
  return !means.MandateReference.empty() || !means.CreditorId.empty() || !means.DebitedIban.empty();
}

void CheckNoPayeeAccount(const TRuleContext& context, const TPaymentMeans& means, std::string_view code,
                         const std::string& prefix) {
  if (!StatesAccount(means)) return;
  context.Add(prefix + "payment_means " + std::string(code) + std::string(catalogue::kNoPayeeAccountSuffix));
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
  // XRechnung's receivers read a tier of 0 % as well (BR-DE-18 asks only for the form).
  bool valid = false;
  try {
    const Currency value = ParseAmount(percent);
    valid = value >= 0 && value < 1'000'000 && value % 100 == 0;
  } catch (const TConversionError&) {
  }
  if (!valid) context.Add(percent_key + std::string(catalogue::kSkontoPercentSuffix));
}

// Each key of the direct debit's (debit) or the card's (card) data that the means states.
void RefuseData(const TRuleContext& context, const TPaymentMeans& means, bool debit, bool card,
                const std::string& prefix) {
  struct TData {
    std::string_view key;
    const std::string& value;
    bool refused;
  };
  for (const TData& data : {TData{"mandate_reference", means.MandateReference, debit},
                            TData{"creditor_id", means.CreditorId, debit}, TData{"debited_iban", means.DebitedIban, debit},
                            TData{"card_number", means.CardNumber, card}, TData{"card_holder", means.CardHolder, card}}) {
    if (data.refused && !data.value.empty()) {
      context.Add(prefix + std::string(data.key) + std::string(catalogue::kOtherMeansSuffix));
    }
  }
}

// XRechnung gives a transfer, a card payment and a SEPA direct debit each its own data alone
// (BR-DE-23, BR-DE-24, BR-DE-25); the core standard and the other means take any of it.
void CheckDataOfOtherMeansXRechnung(const TRuleContext& context, const TPaymentMeans& means, std::string_view code) {
  const bool transfer = IsCreditTransfer(code);
  const bool card = IsCardPayment(code);
  const bool debit = code == kSepaDirectDebit;
  if (!transfer && !card && !debit) return;
  if (!transfer) CheckNoPayeeAccount(context, means, code, "");
  RefuseData(context, means, !debit, !card, "");
}

// A direct debit in XRechnung states its mandate (PEPPOL-EN16931-R061), and any of a direct
// debit's data brings the creditor and the debited account (BR-DE-30, BR-DE-31); elsewhere what
// is given must be right.
void CheckDebitData(const TRuleContext& context, const TPaymentMeans& means, std::string_view code) {
  const bool xrechnung = HasXRechnungRules(context.format);
  const bool debit = code == kSepaDirectDebit || code == kDirectDebit;
  if (xrechnung && debit) context.Require("mandate_reference", catalogue::kMandateCaption);
  const bool required = xrechnung && (debit || StatesDebit(means));
  if ((required || !means.CreditorId.empty()) && !IsValidCreditorId(means.CreditorId)) {
    context.Add(catalogue::kCreditorId);
  }
  if ((required || !means.DebitedIban.empty()) && !IsValidIbanOfAnyCountry(means.DebitedIban)) {
    context.Add(catalogue::kDebitedIban);
  }
}

// BR-CO-25: an amount due needs a due date or payment terms; the Skonto is written as terms.
void CheckDueDateOrTerms(const TRuleContext& context) {
  if (!context.Field("due_date").empty() || !context.Field("payment_terms").empty() ||
      !context.Field("skonto_days").empty()) {
    return;
  }
  // A draft that cannot be settled has its faults reported by the rules that find them.
  try {
    if (Settle(context.invoice).due <= 0) return;
  } catch (const std::exception&) {
    return;
  }
  context.Add(catalogue::kDueDateOrTermsMissing);
}

}  // namespace

void CheckPaymentAccount(const TRuleContext& context) {
  context.Require("account_name", catalogue::kAccountNameCaption);
  if (!IsValidIban(context.Field("iban"))) context.Add(catalogue::kIban);
}

void CheckPaymentVersion2(const TRuleContext& context) {
  const TPaymentMeans first = FirstPaymentMeans(context.invoice);
  const std::string_view means = first.Means.empty() ? kSepaCreditTransfer : std::string_view(first.Means);
  if (!IsPaymentMeansCode(means)) {
    context.Add(catalogue::kPaymentMeans);
    return;
  }
  const bool xrechnung = HasXRechnungRules(context.format);
  if (xrechnung) CheckDataOfOtherMeansXRechnung(context, first, means);
  // A transfer names the payee's account, and so may any other means that the draft gives one.
  if (IsCreditTransfer(means) || StatesAccount(first)) CheckTransferAccount(context, first, "");
  CheckDebitData(context, first, means);
  if (xrechnung && IsCardPayment(means) && first.CardNumber.empty()) context.Add(catalogue::kCardNumber);
}

// A whole card number must not stay in a draft, whatever the means of payment.
void CheckCardNumber(const TRuleContext& context) {
  const std::string_view number = context.Field("card_number");
  if (!number.empty() && !IsCardNumberTail(number)) context.Add(catalogue::kCardNumber);
}

// EN 16931 knows one means of payment per invoice (UBL refuses two codes, UBL-SR-47), with any
// number of accounts for a transfer but one card and one mandate at most (UBL-SR-54, -55):
// further means are further accounts of the first one's kind, each checked as the first is.
void CheckMorePaymentMeans(const TRuleContext& context) {
  const std::string_view given = context.Field("payment_means");
  const std::string_view first_code = given.empty() ? kSepaCreditTransfer : given;
  const std::vector<TPaymentMeans>& more = context.invoice.MorePaymentMeans();
  for (std::size_t i = 0; i < more.size(); ++i) {
    const TPaymentMeans& means = more[i];
    const std::string prefix = std::string(catalogue::kMorePaymentMeansPrefix) + std::to_string(i + 1) +
                               std::string(catalogue::kLinePrefixEnd);
    // Its data hang together: with one of them not read, nothing is to be said of the others.
    if (!means.ReadingFaults.empty()) continue;
    const std::string_view code = FurtherMeansCode(means, first_code);
    if (!IsPaymentMeansCode(code)) {
      context.Add(prefix + std::string(catalogue::kPaymentMeans));
    } else {
      if (code != first_code) {
        context.Add(prefix + std::string(catalogue::kFurtherMeansCode));
      } else if (code == kSepaDirectDebit || IsCardPayment(code)) {
        context.Add(prefix + std::string(catalogue::kFurtherMandateOrCard));
      }
      RefuseData(context, means, code != kSepaDirectDebit, !IsCardPayment(code), prefix);
      if (IsCreditTransfer(code) || StatesAccount(means)) CheckTransferAccount(context, means, prefix);
    }
    if (!means.CardNumber.empty() && !IsCardNumberTail(means.CardNumber)) {
      context.Add(prefix + std::string(catalogue::kCardNumber));
    }
    ReportUnknownMembers(context, means.UnknownMembers, prefix);
    const std::string control_message = prefix + std::string(catalogue::kLineControlChar);
    for (const std::string* text : {&means.Iban, &means.AccountName, &means.Bic, &means.MandateReference,
                                    &means.CreditorId, &means.DebitedIban, &means.CardNumber, &means.CardHolder}) {
      AddPerForbiddenCodeUnit(context, *text, control_message);
    }
  }
}

void CheckPaymentTerms(const TRuleContext& context) {
  CheckDueDateOrTerms(context);
  CheckSkontoTier(context, "skonto");
  CheckSkontoTier(context, "skonto2");
  CheckSkontoTier(context, "skonto3");
  if (context.Field("skonto_days").empty() && !context.Field("skonto2_days").empty()) {
    context.Add(catalogue::kSecondSkontoAlone);
  }
  if (context.Field("skonto2_days").empty() && !context.Field("skonto3_days").empty()) {
    context.Add(catalogue::kThirdSkontoAlone);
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
