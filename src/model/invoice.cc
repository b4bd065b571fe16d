#include "model/invoice.h"

#include "platform/text.h"

namespace rechnung {

TInvoice::TInvoice() { Clear(); }

void TInvoice::Clear() {
  fields_.Clear();
  lines_.clear();
  charges_.clear();
  attachments_.clear();
  unknown_members_.clear();
  version_ = 1;
  folder_.clear();
  SetValue("currency", "EUR");
  SetValue("seller_country", "DE");
  SetValue("buyer_country", "DE");
}

std::string_view TInvoice::GetValue(std::string_view key) const { return fields_.Value(key); }

void TInvoice::SetValue(std::string_view key, std::string_view value) {
  std::string_view trimmed = platform::TrimView(value);
  if (trimmed.empty()) {
    fields_.Remove(key);
  } else {
    fields_.Set(key, trimmed);
  }
}

}  // namespace rechnung
