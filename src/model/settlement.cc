#include "model/settlement.h"

#include <string>

#include "errors.h"
#include "model/catalogue.h"

namespace rechnung {
namespace {

constexpr Currency kMaxQuantityOrPrice = 1'000'000'000;  // 100000 in ten-thousandths
constexpr Cents kMaxGroupNet = 100'000'000'000;          // one thousand million euros

// Rounds the tax of a group half up to the cent; a rate the checks never let through can
// overflow, which is a range error rather than a wrapped number.
Cents GroupTax(Cents net, std::int32_t rate) {
  Cents product = 0;
  Cents rounded = 0;
  if (__builtin_mul_overflow(net, static_cast<Cents>(rate), &product) ||
      __builtin_add_overflow(product, Cents{50}, &rounded)) {
    throw TRangeError(std::string(catalogue::kTaxOverflow));
  }
  return rounded / 100;
}

Cents CheckedSum(Cents a, Cents b) {
  Cents sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) throw TRangeError(std::string(catalogue::kTaxOverflow));
  return sum;
}

TTaxTotal& GroupOf(std::vector<TTaxTotal>& groups, const TInvoiceLine& line) {
  for (TTaxTotal& group : groups) {
    if (group.Rate == line.VatRate && group.Category == line.Category) return group;
  }
  groups.push_back(TTaxTotal{line.Category, line.VatRate, 0, 0});
  return groups.back();
}

}  // namespace

Cents TInvoiceLine::NetCents() const {
  if (Quantity <= 0 || Quantity > kMaxQuantityOrPrice || UnitPrice < 0 || UnitPrice > kMaxQuantityOrPrice) {
    throw TRangeError(std::string(catalogue::kLineRange));
  }
  // Within the limits the product is at most 10^18: no overflow. It counts
  // hundred-millionths of a euro; adding half a cent and dividing rounds half up.
  return (Quantity * UnitPrice + 500'000) / 1'000'000;
}

TSettlement Settle(const TInvoice& invoice) {
  TSettlement settlement;
  settlement.line_nets.reserve(invoice.Lines().size());
  for (const TInvoiceLine& line : invoice.Lines()) {
    const Cents net = line.NetCents();
    settlement.line_nets.push_back(net);
    TTaxTotal& group = GroupOf(settlement.groups, line);
    group.Net += net;  // both at most 10^11 here: no overflow
    if (group.Net > kMaxGroupNet) throw TRangeError(std::string(catalogue::kGroupNetLimit));
  }
  // VAT is rounded once per group, never per line.
  for (TTaxTotal& group : settlement.groups) group.Tax = GroupTax(group.Net, group.Rate);
  for (const TTaxTotal& group : settlement.groups) {
    settlement.line_total = CheckedSum(settlement.line_total, group.Net);
  }
  for (const TTaxTotal& group : settlement.groups) settlement.tax = CheckedSum(settlement.tax, group.Tax);
  settlement.tax_basis = settlement.line_total;
  settlement.gross = CheckedSum(settlement.tax_basis, settlement.tax);
  settlement.due = settlement.gross;
  return settlement;
}

std::vector<TTaxTotal> TInvoice::Taxes() const { return Settle(*this).groups; }

Cents TInvoice::NetCents() const { return Settle(*this).line_total; }

Cents TInvoice::TaxCents() const { return Settle(*this).tax; }

Cents TInvoice::GrossCents() const { return Settle(*this).gross; }

}  // namespace rechnung
