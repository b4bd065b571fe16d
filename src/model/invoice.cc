#include "model/invoice.h"

#include <string>
#include <type_traits>

#include "platform/text.h"

namespace rechnung {

// A vector of lines that grows moves its lines only when moving cannot throw; otherwise it
// copies every line, details and all.
static_assert(std::is_nothrow_move_constructible_v<TInvoiceLine>);
static_assert(std::is_nothrow_move_assignable_v<TInvoiceLine>);

TInvoiceLine::TDetailsOwner::TDetailsOwner(const TDetailsOwner& other)
    : details(other.details ? std::make_unique<TLineDetails>(*other.details) : nullptr) {}

TInvoiceLine::TDetailsOwner& TInvoiceLine::TDetailsOwner::operator=(const TDetailsOwner& other) {
  // The copy is made before the old details go, so assigning a line to itself keeps them.
  details = other.details ? std::make_unique<TLineDetails>(*other.details) : nullptr;
  return *this;
}

const TLineDetails& TInvoiceLine::Details() const {
  static const TLineDetails kNone;
  return details_.details ? *details_.details : kNone;
}

TLineDetails& TInvoiceLine::MutableDetails() {
  if (!details_.details) details_.details = std::make_unique<TLineDetails>();
  return *details_.details;
}

std::string LineIdentifier(const TInvoiceLine& line, std::size_t position) {
  const std::string& own = line.Details().LineId;
  return own.empty() ? std::to_string(position) : own;
}

bool IsVersion1UnitCode(std::string_view code) {
  for (std::string_view first : {"C62", "HUR", "DAY", "KGM", "MTR", "LTR"}) {
    if (code == first) return true;
  }
  return false;
}

TInvoice::TInvoice() { Clear(); }

void TInvoice::Clear() {
  fields_.Clear();
  lines_.clear();
  charges_.clear();
  attachments_.clear();
  more_payment_means_.clear();
  notes_.clear();
  unknown_members_.clear();
  reading_faults_.clear();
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
