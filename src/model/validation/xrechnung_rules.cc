// What XRechnung asks beyond the core standard (the parties' electronic addresses are checked
// with the parties).
#include "model/catalogue.h"
#include "model/validation/rules.h"
#include "model/validation/text_forms.h"

namespace rechnung::validation {

void CheckXRechnungExtras(const TRuleContext& context) {
  if (!HasXRechnungRules(context.format)) return;
  context.Require("buyer_reference", catalogue::kBuyerReferenceCaption);
  context.Require("contact_name", catalogue::kContactNameCaption);
  context.Require("contact_phone", catalogue::kContactPhoneCaption);
  if (!IsEmailAddress(context.Field("contact_email"))) context.Add(catalogue::kContactEmail);
}

}  // namespace rechnung::validation
