/*
 * Checks which totals ReadTotals takes from a page, where the arithmetic between the printed
 * amounts decides. One test looks at the gross through GrossOf, the other at charges and the
 * prepaid amount. The second argument is the sum of the invoice lines, or nullopt where the page
 * has to stand on its own amounts.
 */
#include "extract/layout/totals_block.h"

#include <gtest/gtest.h>

#include <string>

#include "model/amount.h"

namespace rechnung {
namespace {

std::string GrossOf(const std::string& text) {
  const TTotals totals = ReadTotals(TLayoutPage(text), std::nullopt);
  return totals.gross ? FormatCents(*totals.gross) : "-";
}

// In the first case 200.00 + 38.00 = 238.00 confirms the gross, with two rates 300.00 + 38.00 +
// 7.00 = 345.00. In the run, five labels meet five amounts in the same order, the currency between
// them not counting, and 473.00 + 56.87 = 529.87.
TEST(TotalsBlock, TakesAGrossThatNetAndVatConfirm) {
  struct Case {
    const char* name;
    const char* text;
    const char* gross;
  };
  static const Case kCases[] = {
      {"beside their labels", "Summe netto       200,00\nzzgl. 19 % USt     38,00\nGesamtbetrag      238,00\n", "238.00"},
      {"two rates", "Nettobetrag   300,00\nUSt 19 %       38,00\nUSt 7 %         7,00\nBruttosumme   345,00\n", "345.00"},
      {"labels in a run, amounts in the next",
       "Positionssumme\nRechnungssumme ohne USt.\nSteuerbetrag\nBruttosumme\nZahlbetrag\n\nEUR\n\n473,00\n473,00\n56,87\n"
       "529,87\n529,87\n",
       "529.87"},
      // Paired by position the amounts do not add up: no gross.
      {"a run that does not add up", "Summe netto\nzzgl. 19 % USt\nGesamtbetrag\n\n200,00\n38,00\n240,00\n", "-"},
      {"one amount short", "Summe netto\nzzgl. 19 % USt\nGesamtbetrag\n\n200,00\n38,00\n", "-"},
      {"no VAT line", "Summe netto     200,00\nGesamtbetrag    200,00\n", "-"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.gross, GrossOf(c.text));
  }
}

// The page adds up at each step: 200.00 - 6.00 + 4.90 = 198.90, then + 37.79 = 236.69, then -
// 100.00 = 136.69.
TEST(TotalsBlock, ReadsAllowancesChargesAndPrepaidAmountsThatAddUp) {
  const TTotals totals = ReadTotals(TLayoutPage("Zwischensumme               200,00\n"
                                                "abzgl. 3 % Rabatt            -6,00\n"
                                                "Versandkosten                 4,90\n"
                                                "Summe netto                 198,90\n"
                                                "zzgl. 19 % USt               37,79\n"
                                                "Gesamtbetrag                236,69\n"
                                                "abzüglich geleisteter Anzahlungen  100,00\n"
                                                "Zahlbetrag                  136,69\n"),
                                    std::nullopt);
  ASSERT_EQ(2u, totals.charges.size());
  EXPECT_EQ("allowance", totals.charges[0].Kind);
  // Charge amounts count ten-thousandths, so 6.00 is 60000, and they stay positive because Kind
  // tells the direction. The prepaid amount below is in cents, so 100.00 is 10000.
  EXPECT_EQ(60000, totals.charges[0].Amount);
  EXPECT_EQ("abzgl. 3 % Rabatt", totals.charges[0].Reason);
  EXPECT_EQ("charge", totals.charges[1].Kind);
  EXPECT_EQ(49000, totals.charges[1].Amount);
  ASSERT_TRUE(totals.prepaid);
  EXPECT_EQ(10000, *totals.prepaid);
  // The lines' own sum serves where the page prints none; one that does not add up takes none.
  const std::string without_subtotal = "Versandkosten     4,90\nSumme netto     204,90\n";
  // With lines of 200.00 the charge fits, as 200.00 + 4.90 = 204.90. With 199.00 the sum is
  // 203.90, so the same row is not taken.
  EXPECT_EQ(1u, ReadTotals(TLayoutPage(without_subtotal), Cents{20000}).charges.size());
  EXPECT_TRUE(ReadTotals(TLayoutPage(without_subtotal), Cents{19900}).charges.empty());
  // Paid in advance but the amount due says otherwise, and nothing paid.
  EXPECT_FALSE(ReadTotals(TLayoutPage("Summe netto  100,00\nUSt 19 %  19,00\nGesamtbetrag  119,00\n"
                                      "Anzahlung  50,00\nZahlbetrag  60,00\n"),
                          std::nullopt)
                   .prepaid);
  EXPECT_FALSE(ReadTotals(TLayoutPage("Erhaltene Anzahlungen     -0,00\n"), std::nullopt).prepaid);
}

}  // namespace
}  // namespace rechnung
