// How to pay: the means in words with its account or card, the reference, the terms and
// Skonto; and the documents the XML carries.
#include "model/amount.h"
#include "pdf_out/page_sections.h"
#include "view/german_format.h"
#include "view/view_terms.h"
#include "xml/business_terms.h"

namespace rechnung::page {
namespace {

struct TPaymentField {
  std::string_view term;
  std::string_view key;
  bool iban = false;
};

// In the order a reader pays by them; validation lets only the means' own fields through.
constexpr TPaymentField kPaymentFields[] = {
    {"BT-85", "account_name"},      {"BT-84", "iban", true},       {"BT-86", "bic"},
    {"BT-89", "mandate_reference"}, {"BT-90", "creditor_id"},      {"BT-91", "debited_iban", true},
    {"BT-87", "card_number"},       {"BT-88", "card_holder"},
};

constexpr std::string_view kSkontoTiers[][2] = {{"skonto_days", "skonto_percent"}, {"skonto2_days", "skonto2_percent"}};

std::string Labelled(std::string_view term, std::string_view value) {
  return std::string(TermName(term)) + ": " + std::string(value);
}

std::string_view WithoutLeadingZeros(std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  return digits;
}

// The discount of `percent` on `base`, rounded half away from zero to the cent.
std::optional<Cents> Discount(Cents base, Currency percent) {
  Cents product = 0;
  if (__builtin_mul_overflow(base, percent, &product)) return std::nullopt;
  const Cents half = product < 0 ? -500000 : 500000;
  Cents rounded = 0;
  if (__builtin_add_overflow(product, half, &rounded)) return std::nullopt;
  return rounded / 1000000;
}

// "2 % Skonto bei Zahlung innerhalb von 10 Tagen: 1.166,20 €": what is paid within the days,
// the discount taken from the Skonto base or else from the amount due.
std::string SkontoText(const TInvoice& invoice, const TSettlement& settlement, std::string_view days,
                       std::string_view percent_text) {
  const Currency percent = ParseSignedAmount(percent_text);
  const std::string_view whole_days = WithoutLeadingZeros(days);
  std::string text = GermanNumber(percent) + " % Skonto bei Zahlung innerhalb von " + std::string(whole_days) +
                     (whole_days == "1" ? " Tag" : " Tagen");
  const std::string_view base_text = Version2Field(invoice, "skonto_base");
  const std::optional<Cents> base = base_text.empty() ? std::optional<Cents>(settlement.due)
                                                      : MoneyCents(ParseSignedAmount(base_text));
  if (!base) return text;
  const std::optional<Cents> discount = Discount(*base, percent);
  if (!discount) return text;
  return text + ": " + GermanMoney(settlement.due - *discount, DocumentCurrency(invoice));
}

std::string PaymentTerms(const TInvoice& invoice) {
  const std::string_view own = Version2Field(invoice, "payment_terms");
  if (!own.empty()) return std::string(own);
  const std::string_view due = invoice.GetValue("due_date");
  if (due.empty()) return {};
  return (Version2Field(invoice, "skonto_days").empty() ? "Zahlbar ohne Abzug bis " : "Zahlbar bis ") + GermanDate(due);
}

void AppendAttachments(Blocks& blocks, const TInvoice& invoice) {
  if (invoice.Attachments().empty()) return;
  blocks.push_back(TextBlock(TBlockKind::kHeading, {std::string(TermName("BG-24"))}));
  std::vector<std::string> texts;
  for (const TAttachment& attachment : invoice.Attachments()) {
    std::string where;
    if (!attachment.File.empty()) where = "Datei " + attachment.File + ", in der Rechnungs-XML enthalten";
    else if (!attachment.Uri.empty()) where = attachment.Uri;
    texts.push_back(Joined({Joined({attachment.Id, attachment.Description}, ": "), where}, " – "));
  }
  blocks.push_back(TextBlock(TBlockKind::kParagraphs, texts));
}

}  // namespace

void AppendPayment(Blocks& blocks, const TInvoice& invoice, const TSettlement& settlement) {
  blocks.push_back(TextBlock(TBlockKind::kHeading, {"Zahlung"}));
  std::vector<std::string> texts;
  const std::string_view means = PaymentMeansCode(invoice);
  texts.push_back(Labelled("BT-81", PaymentMeansName(means)));
  for (const TPaymentField& field : kPaymentFields) {
    const std::string_view value = invoice.GetValue(field.key);
    if (!value.empty()) texts.push_back(Labelled(field.term, field.iban ? GroupedIban(value) : std::string(value)));
  }
  texts.push_back(Labelled("BT-83", PaymentReference(invoice)));
  const std::string terms = PaymentTerms(invoice);
  if (!terms.empty()) texts.push_back(terms);
  for (const auto& tier : kSkontoTiers) {
    const std::string_view days = Version2Field(invoice, tier[0]);
    const std::string_view percent = Version2Field(invoice, tier[1]);
    if (!days.empty() && !percent.empty()) texts.push_back(SkontoText(invoice, settlement, days, percent));
  }
  blocks.push_back(TextBlock(TBlockKind::kParagraphs, texts));
  AppendAttachments(blocks, invoice);
}

}  // namespace rechnung::page
