// What XRechnung asks beyond the core standard (the parties' electronic addresses are checked
// with the parties).
#include "model/catalogue.h"
#include "model/validation/rules.h"
#include "model/validation/text_forms.h"

namespace rechnung::validation {

void CheckXRechnungExtras(const TRuleContext& context) {
  if (!HasXRechnungRules(context.format)) return;
  // The first version's messages name only the business terms; the second's the keys too.
  const bool version1 = context.invoice.Version() < 2;
  context.Require("buyer_reference",
                  version1 ? catalogue::kBuyerReferenceCaption : catalogue::kBuyerReferenceCaptionVersion2);
  context.Require("contact_name", version1 ? catalogue::kContactNameCaption : catalogue::kContactNameCaptionVersion2);
  context.Require("contact_phone",
                  version1 ? catalogue::kContactPhoneCaption : catalogue::kContactPhoneCaptionVersion2);
  if (!IsEmailAddress(context.Field("contact_email"))) {
    context.Add(version1 ? catalogue::kContactEmail : catalogue::kContactEmailVersion2);
  }
}

}  // namespace rechnung::validation
