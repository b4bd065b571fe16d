// Where the goods or services went (the second draft version's delivery address).
#include <string>

#include "model/catalogue.h"
#include "model/code_lists.h"
#include "model/validation/rules.h"
#include "model/validation/text_forms.h"

namespace rechnung::validation {
namespace {

// The deliver-to address (BG-15); the name at it (BT-70) may stand alone.
constexpr std::string_view kAddressKeys[] = {"delivery_street", "delivery_street2", "delivery_zip", "delivery_city",
                                             "delivery_country", "delivery_street3", "delivery_subdivision"};

bool HasDeliveryAddress(const TRuleContext& context) {
  for (std::string_view key : kAddressKeys) {
    if (!context.Field(key).empty()) return true;
  }
  return false;
}

}  // namespace

void CheckDelivery(const TRuleContext& context) {
  if (!HasDeliveryAddress(context)) return;
  const std::string_view country = context.Field("delivery_country");
  if (country.empty()) {
    context.Add(catalogue::kDeliveryCountryMissing);
  } else if (!IsCountryCode(country)) {
    context.Add(std::string("delivery_country") + std::string(catalogue::kCodeListCountry));
  }
  const std::string_view postcode = context.Field("delivery_zip");
  // An empty postcode is let through here and left to the test below, so a German address without
  // one is reported only for a format with XRechnung rules.
  if (country == "DE" && !postcode.empty() && !IsDigits(postcode, 5)) context.Add(catalogue::kDeliveryPostcodeForm);
  if (!HasXRechnungRules(context.format)) return;
  // XRechnung wants a delivery address to be one a carrier can find.
  if (context.Field("delivery_city").empty()) context.Add(catalogue::kDeliveryCityMissing);
  if (postcode.empty()) context.Add(catalogue::kDeliveryPostcodeMissing);
}

}  // namespace rechnung::validation
