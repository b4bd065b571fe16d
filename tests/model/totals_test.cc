/*
 * Pins the money arithmetic of an invoice: line nets, tax groups, charges, totals and the due
 * amount. Quantities, prices, charge amounts and percentages go in as ten-thousandths and results
 * come out as whole cents, so a quantity of 15000 is 1.5 and a price of 3300 is 0.33. Line and
 * Amounted build the inputs; the tests pass them to the line functions or, within a TInvoice, to
 * Settle and its shorthands. Invoices left as constructed follow the first version's rules. The
 * SettleVersion2 tests call the version 2 line functions directly or set version 2 before
 * settling, which admits returns, price quantities and charges.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "errors.h"
#include "model/invoice.h"
#include "model/settlement.h"

namespace rechnung {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

// The defaults put a line into the "S" group at 19 %, so a test names category and rate only where
// grouping or a different tax matters. Details stay untouched; tests of the second version add
// them through MutableDetails.
TInvoiceLine Line(Currency quantity, Currency price, const char* category = "S", std::int32_t rate = 19) {
  TInvoiceLine line;
  line.Description = "x";
  line.UnitCode = "C62";
  line.Category = category;
  line.Quantity = quantity;
  line.UnitPrice = price;
  line.VatRate = rate;
  return line;
}

TEST(LineNetCents, RoundsHalfUpToTheCent) {
  struct Case {
    Currency quantity;
    Currency price;
    Cents net;
  };
  // The product of two ten-thousandths is divided by 1000000 to give cents: 15000 x 3300 is
  // 49500000, or 49.5 cents, hence 50. The pair 50 and 49 at quantity 1 sits on either side of the
  // half cent. The last case has both factors at their upper bound; its raw product of 10^18 still
  // fits 64 bits.
  static const Case kCases[] = {
      {15000, 3300, 50},     {30000, 199900, 5997}, {1, 49, 0},
      {10000, 50, 1},        {10000, 49, 0},        {10000, 0, 0},
      {30000, 3333, 100},    {1000000000, 1000000000, 1000000000000},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.quantity << " x " << c.price);
    EXPECT_EQ(c.net, Line(c.quantity, c.price).NetCents());
  }
}

TEST(LineNetCents, RefusesQuantityAndPriceOutOfRange) {
  // Each pair leaves one factor valid and puts the other just outside its range: 1000000001 is
  // 100000.0001. A quantity of 0 is refused, while a price of 0 is accepted, as the rounding cases
  // above show.
  const Currency kCases[][2] = {{0, 10000}, {-1, 10000}, {1000000001, 10000}, {10000, -1}, {10000, 1000000001}};
  for (const auto& c : kCases) {
    EXPECT_THAT([&] { Line(c[0], c[1]).NetCents(); },
                ThrowsMessage<TRangeError>(StrEq("Menge muss > 0 und <= 100000, Preis 0 bis 100000 sein.")));
  }
}

TEST(Taxes, OneGroupPerCategoryAndRateInOrderOfFirstUse) {
  TInvoice invoice;
  // The first and third lines share "S" at 19 % and merge into 1000 + 1001 = 2001 cents, although
  // a 7 % line stands between them. Category is compared by case, so "s" at 19 % opens a group of
  // its own.
  invoice.Lines() = {Line(10000, 100000), Line(10000, 50000, "S", 7), Line(10000, 100100),
                     Line(10000, 10000, "E", 0), Line(10000, 10000, "s", 19)};
  std::vector<TTaxTotal> groups = invoice.Taxes();
  ASSERT_EQ(4u, groups.size());
  EXPECT_EQ("S", groups[0].Category);
  EXPECT_EQ(19, groups[0].Rate);
  EXPECT_EQ(2001, groups[0].Net);
  // 19 % of 2001 cents is 380.19, rounded down to 380.
  EXPECT_EQ(380, groups[0].Tax);
  EXPECT_EQ(7, groups[1].Rate);
  EXPECT_EQ(35, groups[1].Tax);
  EXPECT_EQ("E", groups[2].Category);
  EXPECT_EQ(0, groups[2].Tax);
  EXPECT_EQ("s", groups[3].Category);
  EXPECT_EQ(2501 + 100 + 100, invoice.NetCents());
  EXPECT_EQ(380 + 35 + 0 + 19, invoice.TaxCents());
  EXPECT_EQ(invoice.NetCents() + invoice.TaxCents(), invoice.GrossCents());
}

TEST(Taxes, VatIsComputedPerGroupNotPerLine) {
  TInvoice invoice;
  // Each line is 2 cents. Taxed line by line, 0.38 cents would round to 0 three times and the tax
  // would vanish; the group sum gives 1.
  invoice.Lines() = {Line(10000, 200), Line(10000, 200), Line(10000, 200)};
  EXPECT_EQ(1, invoice.TaxCents());  // 6 cents at 19 % is 1.14 cents
  // A single line of 5 cents carries 0.95 cents of tax, which rounds up to 1; the 2 cents below
  // carry 0.38, which rounds to 0.
  invoice.Lines() = {Line(10000, 500)};
  EXPECT_EQ(1, invoice.TaxCents());
  invoice.Lines() = {Line(10000, 200)};
  EXPECT_EQ(0, invoice.TaxCents());
  EXPECT_EQ(0, TInvoice().GrossCents());
}

TEST(Taxes, GroupNetLimitAndOverflowAreRangeErrors) {
  TInvoice invoice;
  invoice.Lines() = {Line(1000000000, 10000000)};  // 100000 x 1000 = 10^10 cents
  for (int i = 0; i < 9; ++i) invoice.Lines().push_back(Line(1000000000, 10000000));
  EXPECT_EQ(100000000000, invoice.NetCents());  // exactly the limit passes
  // One more cent in the same group takes it past 10^11 cents. The shared category and rate matter
  // here, because the limit applies to a group's net.
  invoice.Lines().push_back(Line(10000, 100));
  EXPECT_THAT([&] { invoice.Taxes(); },
              ThrowsMessage<TRangeError>(StrEq("Rechnungssumme über 1 Milliarde EUR wird nicht unterstützt.")));

  // Each group holds 6 x 10^10 cents and stays below the limit, so the invoice passes although its
  // total of 1.2 x 10^11 is above it.
  TInvoice two_groups;
  for (int i = 0; i < 6; ++i) two_groups.Lines().push_back(Line(1000000000, 10000000, "S", 19));
  for (int i = 0; i < 6; ++i) two_groups.Lines().push_back(Line(1000000000, 10000000, "S", 7));
  EXPECT_EQ(120000000000, two_groups.NetCents());

  TInvoice wild_rate;
  wild_rate.Lines() = {Line(1000000000, 1000000000, "S", 2147483647)};
  EXPECT_THROW(wild_rate.TaxCents(), TRangeError);
}

TEST(Settle, HoldsEveryAmountTheDocumentStates) {
  TInvoice invoice;
  invoice.Lines() = {Line(15000, 3300), Line(10000, 50000, "S", 7), Line(20000, 100000), Line(10000, 1000, "E", 0)};
  const TSettlement settlement = Settle(invoice);
  // The nets keep the order of the lines, one entry per line, so callers can pair them by index.
  EXPECT_EQ((std::vector<Cents>{50, 500, 2000, 10}), settlement.line_nets);
  ASSERT_EQ(3u, settlement.groups.size());
  EXPECT_EQ(2050, settlement.groups[0].Net);
  EXPECT_EQ(390, settlement.groups[0].Tax);  // 389.5 rounded up once for the group
  EXPECT_EQ(2560, settlement.line_total);
  EXPECT_EQ(2560, settlement.tax_basis);
  EXPECT_EQ(390 + 35, settlement.tax);
  EXPECT_EQ(2560 + 425, settlement.gross);
  // With no prepaid amount and no rounding stated, nothing separates the due amount from the
  // gross.
  EXPECT_EQ(settlement.gross, settlement.due);
  // The shorthands of the invoice read the same settlement.
  EXPECT_EQ(settlement.line_total, invoice.NetCents());
  EXPECT_EQ(settlement.tax, invoice.TaxCents());
  EXPECT_EQ(settlement.gross, invoice.GrossCents());
}

TEST(Settle, TheFirstLineOutOfRangeEndsIt) {
  TInvoice invoice;
  // The third line is valid by itself but worth 10^12 cents, which would break the group limit.
  // The message expected below is the line's, so the quantity of 0 in the second line must be
  // reported before any sum is judged.
  invoice.Lines() = {Line(10000, 100), Line(0, 100), Line(1000000000, 1000000000)};
  EXPECT_THAT([&] { Settle(invoice); },
              ThrowsMessage<TRangeError>(StrEq("Menge muss > 0 und <= 100000, Preis 0 bis 100000 sein.")));
}

// Builds a charge with a stated amount; percentage and base are left unset. The empty default
// category suits charges on a line, while charges on the document name the category and rate of
// the group they belong to.
TAllowanceCharge Amounted(const char* kind, Currency amount, const char* category = "", std::int32_t rate = 0) {
  TAllowanceCharge charge;
  charge.Kind = kind;
  charge.Amount = amount;
  charge.Category = category;
  charge.VatRate = rate;
  return charge;
}

TEST(SettleVersion2, LineNetsFollowPriceQuantityChargesAndRoundAwayFromZero) {
  struct Case {
    Currency quantity;
    Currency price;
    // The number of units the price is for. Without it the price is for one unit; with it the
    // product is divided by it before rounding, so 3 x 123.45 / 100 = 3.7035 becomes 370 cents.
    std::optional<Currency> price_quantity;
    Cents net;
  };
  static const Case kCases[] = {
      {15000, 3300, std::nullopt, 50},     // 0.495 rounds up, as in the first version
      {-15000, 3300, std::nullopt, -50},   // a return rounds like the sale it reverses
      {30000, 1234500, 1000000, 370},      // 3 at 123.45 per 100
      {10000, 10000, 30000, 33},           // 1 at 1.00 per 3: 0.333...
      {20000, 10000, 30000, 67},           // 0.666... rounds up
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.quantity << " x " << c.price);
    TInvoiceLine line = Line(c.quantity, c.price);
    line.MutableDetails().PriceQuantity = c.price_quantity;
    EXPECT_EQ(c.net, LineNetVersion2(line));
  }
  TInvoiceLine with_charges = Line(10000, 1000000);
  TAllowanceCharge ten_percent;
  ten_percent.Kind = "allowance";
  // Percentages are ten-thousandths of a percent, so 100000 is 10 %. Of the base of 100.00 that is
  // 1000 cents, taken off before the charge of 2.50 is added: 9250.
  ten_percent.Percent = 100000;
  ten_percent.Base = 1000000;  // 100.00
  with_charges.MutableDetails().Charges = {ten_percent, Amounted("charge", 25000)};
  EXPECT_EQ(10000 - 1000 + 250, LineNetVersion2(with_charges));
}

// A line has no limit of its own beyond its net amount in cents, which 64 bits must hold; the
// quantity and the price are each at most 999999999.9999, the form a draft writes them in.
TEST(SettleVersion2, ALinesRangeIsWhatItsNetInCentsCanHold) {
  const std::string kOutOfRange =
      "Nettobetrag der Position (Menge mal Preis) außerhalb des darstellbaren Bereichs von -92233720368547758.07 bis "
      "92233720368547758.07.";
  // Multiplied by kLastPrice this gives a raw product of about 9.2 x 10^24, far beyond 64 bits,
  // although the net in cents fits. The calculation therefore needs a wider intermediate value
  // than its result.
  constexpr Currency kLargestAmount = 9'999'999'999'999;  // 999999999.9999
  // 999999999.9999 x 92233720.3685 is 92233720368490776.63; one ten-thousandth more is too much.
  constexpr Currency kLastPrice = 922'337'203'685;
  struct Case {
    Currency quantity;
    Currency price;
    std::optional<Currency> price_quantity;
    std::optional<Cents> net;  // none: out of range
  };
  // The first two cases exceed the first version's bound of 100000 for quantity and price, which
  // does not apply here. In the third, the range is judged after the division by the price
  // quantity: without it the same factors would give about 10^20 cents.
  static const Case kCases[] = {
      {2'500'000'000, 10'000, std::nullopt, 25'000'000},              // 250000 kWh at 1.00
      {10'000, 2'500'000'000, std::nullopt, 25'000'000},              // a lump sum of 250000.00
      {kLargestAmount, kLargestAmount, 2'000'000'000, 499'999'999'999'900},  // per 200000 units
      {kLargestAmount, kLastPrice, std::nullopt, 9'223'372'036'849'077'663},
      {kLargestAmount, kLastPrice + 1, std::nullopt, std::nullopt},
      {-kLargestAmount, kLastPrice, std::nullopt, -9'223'372'036'849'077'663},
      {-kLargestAmount, kLastPrice + 1, std::nullopt, std::nullopt},
      {kLargestAmount, kLargestAmount, 1, std::nullopt},              // per 0.0001 units
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.quantity << " x " << c.price);
    TInvoiceLine line = Line(c.quantity, c.price);
    line.MutableDetails().PriceQuantity = c.price_quantity;
    if (c.net) {
      EXPECT_EQ(*c.net, LineNetBeforeChargesVersion2(line));
    } else {
      EXPECT_THAT([&] { LineNetBeforeChargesVersion2(line); }, ThrowsMessage<TRangeError>(StrEq(kOutOfRange)));
    }
  }
  // A charge that takes the net past the bound is the line's range error too.
  TInvoiceLine charged = Line(kLargestAmount, kLastPrice);
  // The net before charges is only 5698144 cents below the 64-bit maximum, and this charge adds
  // 999999999999. The addition has to be checked as well as the product.
  charged.MutableDetails().Charges = {Amounted("charge", 99'999'999'999'900)};
  EXPECT_THAT([&] { LineNetVersion2(charged); }, ThrowsMessage<TRangeError>(StrEq(kOutOfRange)));
  // The sums stay exact within the invoice's limit: 1000 lines of 1000000.00 each.
  TInvoice invoice;
  invoice.SetVersion(2);
  for (int i = 0; i < 1000; ++i) invoice.Lines().push_back(Line(10'000'000, 10'000'000, "E", 0));  // 1000 x 1000.00
  EXPECT_EQ(100'000'000'000, Settle(invoice).tax_basis);
}

TEST(SettleVersion2, ALinesChargesAreReadBeforeItsRangeAndAgreeWithItsNet) {
  TInvoice invoice;
  invoice.SetVersion(2);
  invoice.Lines() = {Line(10000, 1000000)};
  // Neither amount nor percentage is set, and the quantity becomes 0 below, so the line has two
  // faults at once. Which message appears shows the order of the checks: Settle reads the charges
  // first, LineNetVersion2 the quantity.
  TAllowanceCharge no_amount;
  no_amount.Kind = "charge";
  invoice.Lines()[0].MutableDetails().Charges = {no_amount};
  invoice.Lines()[0].Quantity = 0;
  EXPECT_THAT([&] { Settle(invoice); },
              ThrowsMessage<TRangeError>(
                  StrEq("Betrag (amount) oder Prozentsatz mit Basisbetrag (percent, base) erforderlich.")));
  EXPECT_THAT([&] { LineNetVersion2(invoice.Lines()[0]); },
              ThrowsMessage<TRangeError>(StrEq("Menge darf nicht 0 und Preis nicht negativ sein.")));

  invoice.Lines()[0].Quantity = 10000;
  invoice.Lines()[0].MutableDetails().Charges = {Amounted("allowance", 30000), Amounted("charge", 5000)};
  const TSettlement settlement = Settle(invoice);
  // line_charges has one entry per line, holding that line's charges in their stated order.
  // Amounts stay positive; the kind decides whether 300 is taken off or 50 added.
  ASSERT_EQ(1u, settlement.line_charges.size());
  ASSERT_EQ(2u, settlement.line_charges[0].size());
  EXPECT_EQ(300, settlement.line_charges[0][0].amount);
  EXPECT_EQ(50, settlement.line_charges[0][1].amount);
  EXPECT_EQ(std::vector<Cents>{10000 - 300 + 50}, settlement.line_nets);
  EXPECT_EQ(LineNetVersion2(invoice.Lines()[0]), settlement.line_nets[0]);
}

TEST(SettleVersion2, DocumentChargesMoveTheirGroupsBasisAndTheDueAmount) {
  TInvoice invoice;
  invoice.SetVersion(2);
  invoice.Lines() = {Line(10000, 1000000), Line(10000, 500000, "S", 7)};
  // No line uses "E", so the last charge opens a third group by itself, listed after the groups of
  // the lines.
  invoice.Charges() = {Amounted("allowance", 100000, "S", 19), Amounted("charge", 20000, "S", 7),
                       Amounted("charge", 5000, "E", 0)};
  invoice.SetValue("prepaid", "50");
  invoice.SetValue("rounding", "-0.01");
  const TSettlement settlement = Settle(invoice);
  ASSERT_EQ(3u, settlement.groups.size());
  EXPECT_EQ(10000 - 1000, settlement.groups[0].Net);
  EXPECT_EQ(1710, settlement.groups[0].Tax);
  EXPECT_EQ(5000 + 200, settlement.groups[1].Net);
  EXPECT_EQ(364, settlement.groups[1].Tax);  // 7 % of 52.00, lines and charges together
  EXPECT_EQ("E", settlement.groups[2].Category);
  EXPECT_EQ(15000, settlement.line_total);
  EXPECT_EQ(1000, settlement.allowances);
  EXPECT_EQ(250, settlement.charge_total);
  EXPECT_EQ(14250, settlement.tax_basis);
  EXPECT_EQ(2074, settlement.tax);
  EXPECT_EQ(16324, settlement.gross);
  // Prepaid and rounding act on the due amount alone: 16324 less 5000 and less 1 is 11323. Groups,
  // tax and gross stay as they were.
  EXPECT_EQ(16324 - 5000 - 1, settlement.due);
}

TEST(SettleVersion2, APercentageWithoutBaseAndCategoryIsOneChargePerGroupOfTheLines) {
  TInvoice invoice;
  invoice.SetVersion(2);
  // 417 x 4.85 at 7 %; 240 x 1.15 and 85.00 at 19 %.
  invoice.Lines() = {Line(4170000, 48500, "S", 7), Line(2400000, 11500), Line(10000, 850000)};
  TAllowanceCharge three_percent;
  three_percent.Kind = "allowance";
  three_percent.Percent = 30000;
  // A stated charge before it, in a group of its own, is no part of any base.
  invoice.Charges() = {Amounted("charge", 100000, "E", 0), three_percent};  // 10.00 exempt
  const TSettlement settlement = Settle(invoice);
  ASSERT_EQ(3u, settlement.charges.size());
  struct Expected {
    const char* category;
    std::int32_t rate;
    Cents base;
    Cents amount;
  };
  const Expected kShares[] = {{"S", 7, 202245, 6067},  // 60.6735 rounded on its own
                              {"S", 19, 36100, 1083}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const TSettledCharge& share = settlement.charges[i + 1];
    // Each share points at the charge in the invoice it came from, not at a copy. The invoice must
    // outlive the settlement, and its charges must not be replaced while these pointers are in
    // use.
    EXPECT_EQ(&invoice.Charges()[1], share.charge);
    EXPECT_EQ(kShares[i].category, share.category);
    EXPECT_EQ(kShares[i].rate, share.rate);
    EXPECT_EQ(kShares[i].base, share.base);
    EXPECT_EQ(kShares[i].amount, share.amount);
  }
  EXPECT_EQ("E", settlement.charges[0].category);
  // A charge stated as an amount has no base, and the settlement leaves it empty instead of
  // reporting 0.
  EXPECT_EQ(std::nullopt, settlement.charges[0].base);
  ASSERT_EQ(3u, settlement.groups.size());
  EXPECT_EQ(202245 - 6067, settlement.groups[0].Net);
  EXPECT_EQ(13732, settlement.groups[0].Tax);  // 7 % of 1961.78
  EXPECT_EQ(36100 - 1083, settlement.groups[1].Net);
  EXPECT_EQ(6653, settlement.groups[1].Tax);  // 19 % of 350.17
  EXPECT_EQ(1000, settlement.groups[2].Net);
  EXPECT_EQ(6067 + 1083, settlement.allowances);
  EXPECT_EQ(1000, settlement.charge_total);
  EXPECT_EQ(238345 - 7150 + 1000, settlement.tax_basis);
  EXPECT_EQ(13732 + 6653, settlement.tax);

  // A percentage with its base and category is one charge as stated.
  three_percent.Base = 1000000;  // 100.00
  three_percent.Category = "S";
  three_percent.VatRate = 19;
  // Replacing the charges ends the use of the pointers in the earlier settlement, so the invoice
  // is settled afresh. The stated base of 100.00 now counts instead of the group's 361.00: 3 % is
  // 300 cents.
  invoice.Charges() = {three_percent};
  const TSettlement stated = Settle(invoice);
  ASSERT_EQ(1u, stated.charges.size());
  EXPECT_EQ(300, stated.charges[0].amount);
  EXPECT_EQ(std::optional<Cents>(10000), stated.charges[0].base);
  // The 19 % group is the second one, because the first line is at 7 %.
  EXPECT_EQ(36100 - 300, stated.groups[1].Net);
}

}  // namespace
}  // namespace rechnung
