// How to pay: the means in words with its data, the reference, the terms and Skonto.
#include "errors.h"
#include "model/amount.h"
#include "model/payment_means.h"
#include "view/german_format.h"
#include "view/html_writer.h"
#include "view/view_sections.h"
#include "view/view_terms.h"
#include "xml/business_terms.h"

namespace rechnung {
namespace {

// The data of one means of payment, in the order a reader pays by it.
struct TMeansTerm {
  std::string_view term;
  std::string_view label;
  std::string TPaymentMeans::*member;
  TShown shown = TShown::kText;
};

const TMeansTerm kMeansTerms[] = {
    {"BT-85", {}, &TPaymentMeans::AccountName},
    {"BT-84", "IBAN", &TPaymentMeans::Iban, TShown::kIban},
    {"BT-86", {}, &TPaymentMeans::Bic},
    {"BT-89", {}, &TPaymentMeans::MandateReference},
    {"BT-90", {}, &TPaymentMeans::CreditorId},
    {"BT-91", {}, &TPaymentMeans::DebitedIban, TShown::kIban},
    {"BT-87", {}, &TPaymentMeans::CardNumber},
    {"BT-88", {}, &TPaymentMeans::CardHolder},
};

constexpr std::string_view kSkontoTiers[][2] = {
    {"skonto_days", "skonto_percent"},
    {"skonto2_days", "skonto2_percent"},
    {"skonto3_days", "skonto3_percent"},
};

std::string_view WithoutLeadingZeros(std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  return digits;
}

// The discount of `percent` (ten-thousandths of a percent point) on `base`, rounded half away
// from zero to the cent; std::nullopt when it does not fit.
std::optional<Cents> Discount(Cents base, Currency percent) {
  Cents product = 0;
  if (__builtin_mul_overflow(base, percent, &product)) return std::nullopt;
  const Cents half = product < 0 ? -500000 : 500000;
  Cents rounded = 0;
  if (__builtin_add_overflow(product, half, &rounded)) return std::nullopt;
  return rounded / 1000000;
}

// "2 % Skonto bei Zahlung innerhalb von 10 Tagen: 1.166,20 €" — the amount to pay within
// the days, the discount taken from the Skonto base or else from the amount due.
std::string SkontoText(const TPageContext& page, std::string_view days, std::string_view percent_text) {
  const Currency percent = ParseSignedAmount(percent_text);
  std::string text = GermanNumber(percent) + " % Skonto bei Zahlung innerhalb von " +
                     std::string(WithoutLeadingZeros(days)) + (WithoutLeadingZeros(days) == "1" ? " Tag" : " Tagen");
  if (page.settlement == nullptr) return text;
  const std::string_view base_text = page.Field("skonto_base", true);
  std::optional<Cents> base = page.settlement->due;
  if (!base_text.empty()) base = MoneyCents(ParseSignedAmount(base_text));
  if (!base) return text;
  const std::optional<Cents> discount = Discount(*base, percent);
  if (!discount) return text;
  return text + ": " + GermanMoney(page.settlement->due - *discount, page.currency);
}

void WriteSkonto(std::string* html, const TPageContext& page) {
  for (const auto& tier : kSkontoTiers) {
    const std::string_view days = page.Field(tier[0], true);
    const std::string_view percent = page.Field(tier[1], true);
    if (days.empty() || percent.empty()) continue;
    try {
      WriteTerm(html, "BT-20", "Skonto", SkontoText(page, days, percent));
    } catch (const TConversionError&) {
      // Not a number: the check above names it; the terms show the fields as given.
      WriteTerm(html, "BT-20", "Skonto", std::string(percent) + " % / " + std::string(days) + " Tage");
    }
  }
}

// BT-20 without its Skonto lines: the draft's own terms, or the sentence the documents state.
std::string PaymentTerms(const TPageContext& page) {
  const std::string_view own = page.Field("payment_terms", true);
  if (!own.empty()) return std::string(own);
  const std::string_view due = page.invoice.GetValue("due_date");
  if (due.empty()) return {};
  return (page.Field("skonto_days", true).empty() ? "Zahlbar ohne Abzug bis " : "Zahlbar bis ") + GermanDate(due);
}

void WriteMeans(std::string* html, const TPaymentMeans& means, std::string_view code) {
  WriteTerm(html, "BT-81", {}, PaymentMeansName(code) + " (" + std::string(code) + ")");
  for (const TMeansTerm& row : kMeansTerms) {
    const std::string& value = means.*row.member;
    if (!value.empty()) WriteTerm(html, row.term, row.label, ShownValue(value, row.shown));
  }
}

}  // namespace

void WritePayment(std::string* html, const TPageContext& page) {
  html::OpenTag(html, "section", "payment", TermTitle("BG-16"));
  html::WriteElement(html, "h2", "Zahlung");
  html::OpenTag(html, "dl");
  const std::string_view first = PaymentMeansCode(page.invoice);
  WriteMeans(html, FirstPaymentMeans(page.invoice), first);
  for (const TPaymentMeans& further : page.invoice.MorePaymentMeans()) {
    WriteMeans(html, further, FurtherMeansCode(further, first));
  }
  WriteTerm(html, "BT-83", {}, PaymentReference(page.invoice));
  WriteTerm(html, "BT-20", {}, PaymentTerms(page));
  WriteSkonto(html, page);
  html::CloseTag(html, "dl");
  html::CloseTag(html, "section");
}

}  // namespace rechnung
