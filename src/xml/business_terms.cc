#include "xml/business_terms.h"

#include "model/amount.h"
#include "model/attachments.h"
#include "platform/text.h"

namespace rechnung {
namespace {

constexpr std::string_view kPaymentTermsPrefix = "Zahlbar ohne Abzug bis ";
// With an early-payment discount "without deduction" would be wrong.
constexpr std::string_view kPaymentTermsWithSkontoPrefix = "Zahlbar bis ";

// One Skonto tier; validation has made days digits and percent an amount of two decimals.
void AppendSkonto(std::string& text, std::string_view days, std::string_view percent, std::string_view base) {
  if (days.empty()) return;
  text.append("#SKONTO#TAGE=").append(days);
  text.append("#PROZENT=").append(FormatCents(ParseAmount(percent) / 100));
  if (!base.empty()) text.append("#BASISBETRAG=").append(FormatCents(ParseSignedAmount(base) / 100));
  text.append("#\n");
}

}  // namespace

std::string_view GuidelineId(TFormat format) {
  return HasXRechnungRules(format) ? kXRechnungGuidelineId : kEn16931GuidelineId;
}

std::string DocumentIban(std::string_view iban) {
  return platform::UpperCase(platform::RemoveChar(iban, ' '));
}

bool IsCreditTransfer(std::string_view means) { return means == "58" || means == "30"; }

bool IsCardPayment(std::string_view means) { return means == "48" || means == "54" || means == "55"; }

std::string PaymentTermsVersion2(const TInvoice& invoice) {
  const std::string_view own = invoice.GetValue("payment_terms");
  const std::string_view days = invoice.GetValue("skonto_days");
  std::string text;
  if (!own.empty()) {
    text = own;
  } else if (!days.empty()) {
    text = std::string(kPaymentTermsWithSkontoPrefix) + std::string(invoice.GetValue("due_date"));
  } else {
    return PaymentTermsText(invoice.GetValue("due_date"));
  }
  if (days.empty()) return text;
  text.push_back('\n');
  const std::string_view base = invoice.GetValue("skonto_base");
  AppendSkonto(text, days, invoice.GetValue("skonto_percent"), base);
  AppendSkonto(text, invoice.GetValue("skonto2_days"), invoice.GetValue("skonto2_percent"), base);
  return text;
}

std::string AttachmentId(const TAttachment& attachment, std::size_t index) {
  if (!attachment.Id.empty()) return attachment.Id;
  if (!attachment.File.empty()) return std::string(AttachmentFileName(attachment));
  return "Anlage " + std::to_string(index + 1);
}

std::string PaymentTermsText(std::string_view due_date) {
  std::string text(kPaymentTermsPrefix);
  text.append(due_date);
  return text;
}

}  // namespace rechnung
