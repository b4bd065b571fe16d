/*
 * Puts the payment data of an invoice into German words. MeansWords walks kMeansTerms and keeps
 * the fields that are set, PaymentTermsWords chooses between the draft's own terms and a sentence
 * for the due date, and SkontoWords builds a line per tier through SkontoText and Discount.
 * Results that cannot be computed shorten a line or fall back to the given text instead of
 * stopping the page.
 */
#include "view/payment_words.h"

#include "errors.h"
#include "model/amount.h"
#include "view/german_format.h"
#include "view/view_terms.h"
#include "xml/business_terms.h"

namespace rechnung {
namespace {

// The data of one means of payment, in the order a reader pays by it.
struct TMeansTerm {
  std::string_view term;
  std::string_view label;
  // A pointer to a member lets one loop in MeansWords read a different field for each row.
  std::string TPaymentMeans::*member;
  bool iban = false;
};

// The row order is the order on the page. An empty label stands for the term's own name, and true
// marks the values that GroupedIban formats.
const TMeansTerm kMeansTerms[] = {
    {"BT-85", {}, &TPaymentMeans::AccountName},
    {"BT-84", "IBAN", &TPaymentMeans::Iban, true},
    {"BT-86", {}, &TPaymentMeans::Bic},
    {"BT-89", {}, &TPaymentMeans::MandateReference},
    {"BT-90", {}, &TPaymentMeans::CreditorId},
    {"BT-91", {}, &TPaymentMeans::DebitedIban, true},
    {"BT-87", {}, &TPaymentMeans::CardNumber},
    {"BT-88", {}, &TPaymentMeans::CardHolder},
};

// Each pair holds the key of the days, then the key of the percentage.
constexpr std::string_view kSkontoTiers[][2] = {
    {"skonto_days", "skonto_percent"},
    {"skonto2_days", "skonto2_percent"},
    {"skonto3_days", "skonto3_percent"},
};

// Keeps the last digit, so "00" becomes "0". SkontoText relies on it to see "01" as one day and
// write "Tag".
std::string_view WithoutLeadingZeros(std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  return digits;
}

// The discount of `percent` (ten-thousandths of a percent point) on `base`, rounded half away
// from zero to the cent; std::nullopt when it does not fit.
std::optional<Cents> Discount(Cents base, Currency percent) {
  // The product is in cents times ten-thousandths of a percent, so dividing by 10000 and by 100
  // brings it back to cents. 1190,00 at 2 % is 119000 * 20000 = 2380000000, which gives 2380
  // cents, or 23,80.
  Cents product = 0;
  if (__builtin_mul_overflow(base, percent, &product)) return std::nullopt;
  // Integer division cuts towards zero, so the half has to carry the sign of the product: 2.5
  // cents become 3 and -2.5 become -3.
  const Cents half = product < 0 ? -500000 : 500000;
  Cents rounded = 0;
  if (__builtin_add_overflow(product, half, &rounded)) return std::nullopt;
  return rounded / 1000000;
}

std::string SkontoText(const TInvoice& invoice, const TSettlement* settlement, std::string_view currency,
                       std::string_view days, std::string_view percent_text) {
  const Currency percent = ParseSignedAmount(percent_text);
  std::string text = GermanNumber(percent) + " % Skonto bei Zahlung innerhalb von " +
                     std::string(WithoutLeadingZeros(days)) + (WithoutLeadingZeros(days) == "1" ? " Tag" : " Tagen");
  if (settlement == nullptr) return text;
  const std::string_view base_text = Version2Field(invoice, "skonto_base");
  // The amount due is the base unless the draft names its own. If no base in cents results, the
  // line stays without an amount.
  std::optional<Cents> base = settlement->due;
  if (!base_text.empty()) base = MoneyCents(ParseSignedAmount(base_text));
  if (!base) return text;
  const std::optional<Cents> discount = Discount(*base, percent);
  if (!discount) return text;
  // The discount comes off the amount due even when it was worked out on another base: 1190,00 due
  // with a base of 1000,00 at 2 % leaves 1.170,00.
  return text + ": " + GermanMoney(settlement->due - *discount, currency);
}

}  // namespace

std::vector<TPaymentWord> MeansWords(const TPaymentMeans& means, std::string_view code) {
  // The code comes first even when the means carries no further data, so the list is never empty.
  std::vector<TPaymentWord> words{{"BT-81", {}, PaymentMeansName(code) + " (" + std::string(code) + ")"}};
  for (const TMeansTerm& row : kMeansTerms) {
    const std::string& value = means.*row.member;
    if (!value.empty()) words.push_back({row.term, row.label, row.iban ? GroupedIban(value) : value});
  }
  return words;
}

std::string PaymentTermsWords(const TInvoice& invoice) {
  const std::string_view own = Version2Field(invoice, "payment_terms");
  if (!own.empty()) return std::string(own);
  const std::string_view due = invoice.GetValue("due_date");
  if (due.empty()) return {};
  // "ohne Abzug" would contradict a Skonto offer, so it is dropped when skonto_days is set.
  return (Version2Field(invoice, "skonto_days").empty() ? "Zahlbar ohne Abzug bis " : "Zahlbar bis ") + GermanDate(due);
}

std::vector<std::string> SkontoWords(const TInvoice& invoice, const TSettlement* settlement, std::string_view currency) {
  std::vector<std::string> lines;
  for (const auto& tier : kSkontoTiers) {
    const std::string_view days = Version2Field(invoice, tier[0]);
    const std::string_view percent = Version2Field(invoice, tier[1]);
    // A tier with one half missing gives no line, but the tiers after it are still tried.
    if (days.empty() || percent.empty()) continue;
    try {
      // The try stands inside the loop, so a number that does not read costs its own tier alone.
      // SkontoText fails before anything is added, which leaves no half-written line.
      lines.push_back(SkontoText(invoice, settlement, currency, days, percent));
    } catch (const TConversionError&) {
      // Not a number: the check names it; the terms show the fields as given.
      lines.push_back(std::string(percent) + " % / " + std::string(days) + " Tage");
    }
  }
  return lines;
}

}  // namespace rechnung
