#include "xml/business_terms.h"

#include "platform/text.h"

namespace rechnung {
namespace {

constexpr std::string_view kPaymentTermsPrefix = "Zahlbar ohne Abzug bis ";

}  // namespace

std::string_view GuidelineId(TFormat format) {
  return HasXRechnungRules(format) ? kXRechnungGuidelineId : kEn16931GuidelineId;
}

std::string DocumentIban(std::string_view iban) {
  return platform::UpperCase(platform::RemoveChar(iban, ' '));
}

std::string PaymentTermsText(std::string_view due_date) {
  std::string text(kPaymentTermsPrefix);
  text.append(due_date);
  return text;
}

}  // namespace rechnung
