#include "model/settlement.h"

#include <cstdint>
#include <string>
#include <utility>

#include "errors.h"
#include "model/catalogue.h"
#include "model/reading_faults.h"

namespace rechnung {
namespace {

// Products of two amounts need more than 64 bits before they are divided back.
__extension__ typedef __int128 TWide;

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
  // 1050 cents at 7 percent give 7350, plus 50 is 7400, so 73.5 becomes 74 cents. Adding 50 suits
  // version 1, whose nets are never negative.
  return rounded / 100;
}

Cents CheckedSum(Cents a, Cents b) {
  Cents sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) throw TRangeError(std::string(catalogue::kTaxOverflow));
  return sum;
}

// The returned reference points into the vector, so adding another group can invalidate it;
// AddToGroup is done with it before that can happen.
TTaxTotal& GroupOf(std::vector<TTaxTotal>& groups, const std::string& category, std::int32_t rate) {
  for (TTaxTotal& group : groups) {
    if (group.Rate == rate && group.Category == category) return group;
  }
  groups.push_back(TTaxTotal{category, rate, 0, 0});
  return groups.back();
}

// Commercial rounding of a signed quotient: halves go away from zero, so a return rounds
// like the sale it reverses.
TWide WideRoundHalfAwayFromZero(TWide numerator, TWide denominator) {
  const TWide magnitude = numerator < 0 ? -numerator : numerator;
  const TWide rounded = (2 * magnitude + denominator) / (2 * denominator);
  return numerator < 0 ? -rounded : rounded;
}

Cents RoundHalfAwayFromZero(TWide numerator, TWide denominator) {
  const TWide value = WideRoundHalfAwayFromZero(numerator, denominator);
  if (value > INT64_MAX || value < INT64_MIN) throw TRangeError(std::string(catalogue::kTaxOverflow));
  return static_cast<Cents>(value);
}

// A percentage (in ten-thousandths of a percent) of a base, rounded half away from zero to
// the cent: base x percent / 100 / 10000.
Cents PercentOf(Cents base, Currency percent) {
  return RoundHalfAwayFromZero(static_cast<TWide>(base) * percent, 1'000'000);
}

Cents CheckedDifference(Cents a, Cents b) {
  Cents difference = 0;
  if (__builtin_sub_overflow(a, b, &difference)) throw TRangeError(std::string(catalogue::kTaxOverflow));
  return difference;
}

Cents RequiredChargeAmount(const TAllowanceCharge& charge) {
  for (const auto& [key, money] : {std::pair{"amount", charge.Amount}, std::pair{"base", charge.Base}}) {
    // Checked here because ChargeAmount returns the same nullopt for too many decimals as for a
    // missing amount, and does not look at Base at all when Amount is set.
    if (money && !MoneyCents(*money)) throw TRangeError(std::string(key) + std::string(catalogue::kMoneyDecimalsSuffix));
  }
  const std::optional<Cents> amount = ChargeAmount(charge);
  if (!amount) throw TRangeError(std::string(catalogue::kChargeWithoutAmount));
  return *amount;
}

// An allowance or charge with the amount, base, category and rate that the draft states.
TSettledCharge SettledAsStated(const TAllowanceCharge& charge) {
  TSettledCharge settled{&charge, RequiredChargeAmount(charge), std::nullopt, charge.Category,
                         charge.VatRate.value_or(0)};
  if (charge.Percent && charge.Base) settled.base = MoneyCents(*charge.Base);
  return settled;
}

// A header amount of the second version; absent is zero.
Cents HeaderMoney(const TInvoice& invoice, std::string_view key, bool signed_amount) {
  const std::string_view text = invoice.GetValue(key);
  if (text.empty()) return 0;
  const TAmountReading reading = ReadAmount(text, {.minus_allowed = signed_amount, .money = true});
  if (!reading.value) throw TConversionError(std::string(key) + reading.problem);
  const std::optional<Cents> cents = MoneyCents(*reading.value);
  if (!cents) throw TRangeError(std::string(key) + std::string(catalogue::kMoneyDecimalsSuffix));
  return *cents;
}

void AddToGroup(std::vector<TTaxTotal>& groups, const std::string& category, std::int32_t rate, Cents amount) {
  TTaxTotal& group = GroupOf(groups, category, rate);
  group.Net = CheckedSum(group.Net, amount);
  // Tested after each addition and on both sides of zero, so a version 2 group that passes the
  // limit midway fails even if a later negative line would bring it back.
  if (group.Net > kMaxGroupNet || group.Net < -kMaxGroupNet) {
    throw TRangeError(std::string(catalogue::kGroupNetLimit));
  }
}

TSettlement SettleVersion1(const TInvoice& invoice) {
  TSettlement settlement;
  settlement.line_nets.reserve(invoice.Lines().size());
  for (const TInvoiceLine& line : invoice.Lines()) {
    const Cents net = line.NetCents();
    settlement.line_nets.push_back(net);
    AddToGroup(settlement.groups, line.Category, line.VatRate, net);
  }
  // VAT is rounded once per group, never per line.
  for (TTaxTotal& group : settlement.groups) {
    group.Tax = GroupTax(group.Net, group.Rate);
    settlement.line_total = CheckedSum(settlement.line_total, group.Net);
    settlement.tax = CheckedSum(settlement.tax, group.Tax);
  }
  // Version 1 reads no document charges, prepayment or rounding, so the tax basis is the line
  // total and the due amount is the gross.
  settlement.tax_basis = settlement.line_total;
  settlement.gross = CheckedSum(settlement.tax_basis, settlement.tax);
  settlement.due = settlement.gross;
  return settlement;
}

// A version 2 line's net amount, with or without its charges, is bounded only by what its
// cents can hold: every value of 64 bits but the one without a positive counterpart.
Cents CheckedLineNet(TWide net) {
  if (net > INT64_MAX || net < -INT64_MAX) throw TRangeError(std::string(catalogue::kLineNetRange));
  return static_cast<Cents>(net);
}

Cents WithCharge(Cents net, const TSettledCharge& settled) {
  const TWide amount = settled.amount;
  return CheckedLineNet(settled.charge->IsCharge() ? net + amount : net - amount);
}

void AddDocumentCharge(TSettlement& settlement, const TSettledCharge& settled) {
  if (settled.charge->IsCharge()) {
    settlement.charge_total = CheckedSum(settlement.charge_total, settled.amount);
  } else {
    settlement.allowances = CheckedSum(settlement.allowances, settled.amount);
  }
  AddToGroup(settlement.groups, settled.category, settled.rate, settled.charge->IsCharge() ? settled.amount : -settled.amount);
  settlement.charges.push_back(settled);
}

// Group bases take the document's allowances and charges of their category and rate, and
// each group its own share of a percentage of every group; VAT is still rounded once per
// group.
TSettlement SettleVersion2(const TInvoice& invoice) {
  TSettlement settlement;
  for (const TInvoiceLine& line : invoice.Lines()) {
    std::vector<TSettledCharge> line_charges;
    for (const TAllowanceCharge& charge : line.Details().Charges) line_charges.push_back(SettledAsStated(charge));
    Cents net = LineNetBeforeChargesVersion2(line);
    for (const TSettledCharge& settled : line_charges) net = WithCharge(net, settled);
    settlement.line_nets.push_back(net);
    settlement.line_charges.push_back(std::move(line_charges));
    settlement.line_total = CheckedSum(settlement.line_total, net);
    AddToGroup(settlement.groups, line.Category, line.VatRate, net);
  }
  // The groups as the lines alone make them: the bases of a percentage of every group.
  const std::vector<TTaxTotal> line_groups = settlement.groups;
  for (const TAllowanceCharge& charge : invoice.Charges()) {
    if (!AppliesToEveryGroup(charge)) {
      AddDocumentCharge(settlement, SettledAsStated(charge));
      continue;
    }
    for (const TTaxTotal& group : line_groups) {
      AddDocumentCharge(settlement,
                        {&charge, PercentOf(group.Net, *charge.Percent), group.Net, group.Category, group.Rate});
    }
  }
  for (TTaxTotal& group : settlement.groups) {
    group.Tax = RoundHalfAwayFromZero(static_cast<TWide>(group.Net) * group.Rate, 100);
    settlement.tax = CheckedSum(settlement.tax, group.Tax);
  }
  settlement.tax_basis =
      CheckedSum(CheckedDifference(settlement.line_total, settlement.allowances), settlement.charge_total);
  settlement.gross = CheckedSum(settlement.tax_basis, settlement.tax);
  settlement.prepaid = HeaderMoney(invoice, "prepaid", true);
  settlement.rounding = HeaderMoney(invoice, "rounding", true);
  settlement.due = CheckedSum(CheckedDifference(settlement.gross, settlement.prepaid), settlement.rounding);
  return settlement;
}

}  // namespace

std::optional<Cents> MoneyCents(Currency amount) {
  // 123400 (12.34 euros) gives 1234 cents; 123450 has a third decimal and gives nullopt instead of
  // being rounded.
  if (amount % 100 != 0) return std::nullopt;
  return amount / 100;
}

std::optional<Cents> ChargeAmount(const TAllowanceCharge& charge) {
  // A stated Amount wins even when it has too many decimals; there is no fallback to the
  // percentage.
  if (charge.Amount) return MoneyCents(*charge.Amount);
  return PercentChargeAmount(charge);
}

std::optional<Cents> PercentChargeAmount(const TAllowanceCharge& charge) {
  if (!charge.Percent || !charge.Base) return std::nullopt;
  const std::optional<Cents> base = MoneyCents(*charge.Base);
  if (!base) return std::nullopt;
  return PercentOf(*base, *charge.Percent);
}

bool AppliesToEveryGroup(const TAllowanceCharge& charge) {
  return charge.Percent && !charge.Amount && !charge.Base && charge.Category.empty() && !charge.VatRate;
}

Cents LineNetVersion2(const TInvoiceLine& line) {
  Cents net = LineNetBeforeChargesVersion2(line);
  for (const TAllowanceCharge& charge : line.Details().Charges) {
    net = WithCharge(net, SettledAsStated(charge));
  }
  return net;
}

Cents LineNetBeforeChargesVersion2(const TInvoiceLine& line) {
  if (line.Quantity == 0 || line.UnitPrice < 0) throw TRangeError(std::string(catalogue::kLineRangeVersion2));
  const Currency price_quantity = line.Details().PriceQuantity.value_or(10'000);
  if (price_quantity <= 0) throw TRangeError(std::string(catalogue::kPriceQuantityRange));
  // Q x P counts hundred-millionths of a euro per price quantity (in ten-thousandths); two
  // values of 64 bits multiply exactly in 128, and the quotient is rounded once.
  return CheckedLineNet(WideRoundHalfAwayFromZero(static_cast<TWide>(line.Quantity) * line.UnitPrice,
                                                  static_cast<TWide>(price_quantity) * 100));
}

// Unlike version 2, a negative quantity is refused, which lets adding half round correctly: 1.5 x
// 0.33 is 15000 x 3300 = 49500000, and 49.5 becomes 50 cents.
Cents TInvoiceLine::NetCents() const {
  if (Quantity <= 0 || Quantity > kMaxQuantityOrPrice || UnitPrice < 0 || UnitPrice > kMaxQuantityOrPrice) {
    throw TRangeError(std::string(catalogue::kLineRange));
  }
  // Within the limits the product is at most 10^18: no overflow. It counts
  // hundred-millionths of a euro; adding half a cent and dividing rounds half up.
  return (Quantity * UnitPrice + 500'000) / 1'000'000;
}

TSettlement Settle(const TInvoice& invoice) {
  if (invoice.Version() < 2) return SettleVersion1(invoice);
  // A member that could not be read stands as not given: no sum may take that for its value.
  RefuseReadingFaults(invoice);
  return SettleVersion2(invoice);
}

std::vector<TTaxTotal> TInvoice::Taxes() const { return Settle(*this).groups; }

// This is the line total before document allowances and charges, so in version 2 net plus tax need
// not equal gross: lines of 10000, an allowance of 1000 and 19 percent give tax 1710 and gross
// 10710.
Cents TInvoice::NetCents() const { return Settle(*this).line_total; }

Cents TInvoice::TaxCents() const { return Settle(*this).tax; }

Cents TInvoice::GrossCents() const { return Settle(*this).gross; }

}  // namespace rechnung
