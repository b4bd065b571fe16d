#include "model/invoice.h"

#include "errors.h"

namespace rechnung {
namespace {

constexpr Currency kMaxQuantityOrPrice = 1'000'000'000;  // 100000 in ten-thousandths
constexpr Cents kMaxGroupNet = 100'000'000'000;          // one thousand million euros

inline constexpr std::string_view kTaxOverflowMessage =
    "Steuerbetrag außerhalb des darstellbaren Bereichs (Steuersatz prüfen).";

// Rounds the tax of a group half up to the cent; a rate the checks never let through can
// overflow, which is a range error rather than a wrapped number.
Cents GroupTax(Cents net, std::int32_t rate) {
  Cents product = 0;
  Cents rounded = 0;
  if (__builtin_mul_overflow(net, static_cast<Cents>(rate), &product) ||
      __builtin_add_overflow(product, Cents{50}, &rounded)) {
    throw TRangeError(std::string(kTaxOverflowMessage));
  }
  return rounded / 100;
}

Cents CheckedSum(Cents a, Cents b) {
  Cents sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) throw TRangeError(std::string(kTaxOverflowMessage));
  return sum;
}

}  // namespace

Cents TInvoiceLine::NetCents() const {
  if (Quantity <= 0 || Quantity > kMaxQuantityOrPrice || UnitPrice < 0 || UnitPrice > kMaxQuantityOrPrice) {
    throw TRangeError(std::string(kLineRangeMessage));
  }
  // Within the limits the product is at most 10^18: no overflow. It counts
  // hundred-millionths of a euro; adding half a cent and dividing rounds half up.
  return (Quantity * UnitPrice + 500'000) / 1'000'000;
}

std::vector<TTaxTotal> TInvoice::Taxes() const {
  std::vector<TTaxTotal> groups;
  for (const TInvoiceLine& line : lines_) {
    TTaxTotal* group = nullptr;
    for (TTaxTotal& candidate : groups) {
      if (candidate.Rate == line.VatRate && candidate.Category == line.Category) {
        group = &candidate;
        break;
      }
    }
    if (group == nullptr) {
      groups.push_back(TTaxTotal{line.Category, line.VatRate, 0, 0});
      group = &groups.back();
    }
    group->Net += line.NetCents();  // both at most 10^11 here: no overflow
    if (group->Net > kMaxGroupNet) throw TRangeError(std::string(kGroupNetLimitMessage));
  }
  for (TTaxTotal& group : groups) group.Tax = GroupTax(group.Net, group.Rate);
  return groups;
}

Cents TInvoice::NetCents() const {
  Cents total = 0;
  for (const TTaxTotal& group : Taxes()) total = CheckedSum(total, group.Net);
  return total;
}

Cents TInvoice::TaxCents() const {
  Cents total = 0;
  for (const TTaxTotal& group : Taxes()) total = CheckedSum(total, group.Tax);
  return total;
}

Cents TInvoice::GrossCents() const { return CheckedSum(NetCents(), TaxCents()); }

}  // namespace rechnung
