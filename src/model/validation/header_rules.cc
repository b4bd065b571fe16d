// The document's own data: its number, its dates and its currency.
#include <string>

#include "model/catalogue.h"
#include "model/validation.h"
#include "model/validation/rules.h"

namespace rechnung::validation {

void CheckNumber(const TRuleContext& context) { context.Require("number", catalogue::kNumberCaption); }

void CheckDates(const TRuleContext& context) {
  for (std::string_view key : {"date", "delivery_date", "due_date"}) {
    if (!IsIsoDate(context.Field(key))) context.Add(std::string(key) + std::string(catalogue::kDateSuffix));
  }
  // Two valid dates of this form compare chronologically as text; the same day passes.
  const std::string_view date = context.Field("date");
  const std::string_view due_date = context.Field("due_date");
  if (IsIsoDate(date) && IsIsoDate(due_date) && due_date < date) context.Add(catalogue::kDueBeforeDate);
}

void CheckDatesVersion2(const TRuleContext& context) {
  if (!IsIsoDate(context.Field("date"))) context.Add(std::string("date") + std::string(catalogue::kDateSuffix));
  // The delivery date and the due date are optional: the due date's need is a payment rule.
  for (std::string_view key : {"delivery_date", "due_date"}) {
    const std::string_view value = context.Field(key);
    if (!value.empty() && !IsIsoDate(value)) context.Add(std::string(key) + std::string(catalogue::kDateSuffix));
  }
  const std::string_view date = context.Field("date");
  const std::string_view due_date = context.Field("due_date");
  if (IsIsoDate(date) && IsIsoDate(due_date) && due_date < date) context.Add(catalogue::kDueBeforeDate);
}

void CheckCurrency(const TRuleContext& context) {
  if (context.Field("currency") != "EUR") context.Add(catalogue::kEuroOnly);
}

}  // namespace rechnung::validation
