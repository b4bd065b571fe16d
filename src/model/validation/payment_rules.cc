// The account the buyer pays to.
#include "model/catalogue.h"
#include "model/validation.h"
#include "model/validation/rules.h"

namespace rechnung::validation {

void CheckPaymentAccount(const TRuleContext& context) {
  context.Require("account_name", catalogue::kAccountNameCaption);
  if (!IsValidIban(context.Field("iban"))) context.Add(catalogue::kIban);
}

}  // namespace rechnung::validation
