/*
 * Fixes the German text forms of amounts, numbers, dates, IBANs and byte counts, mostly as tables
 * of input and expected text. Two scales are in play: GermanMoney takes whole cents, while
 * GermanNumber and GermanPrice take ten-thousandths. The same integer therefore means different
 * amounts: 123456 is 1.234,56 as money but would be 12,3456 as a number.
 */
#include "view/german_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace rechnung {
namespace {

TEST(GermanMoney, GroupsThousandsWithDecimalCommaAndCurrency) {
  struct Case { Cents cents; const char* currency; const char* text; };
  static const Case kCases[] = {
      {0, "EUR", "0,00 €"},
      {5, "EUR", "0,05 €"},
      {99999, "EUR", "999,99 €"},
      {100000, "EUR", "1.000,00 €"},
      {123456, "EUR", "1.234,56 €"},
      {-123456, "EUR", "-1.234,56 €"},
      {-5, "EUR", "-0,05 €"},
      {100000000000, "EUR", "1.000.000.000,00 €"},
      {123456, "USD", "1.234,56 USD"},
      // The most negative cent count has no positive counterpart.
      {std::numeric_limits<Cents>::min(), "EUR", "-92.233.720.368.547.758,08 €"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.text, GermanMoney(c.cents, c.currency));
  }
}

TEST(GermanNumber, KeepsUpToFourDecimalsAndDropsTrailingZeros) {
  // The value counts ten-thousandths: 15000 is 1.5 and loses its trailing zeros, while 1 is the
  // smallest step and needs all four decimals.
  struct Case { Currency value; const char* text; };
  static const Case kCases[] = {
      {10000, "1"},       {15000, "1,5"},        {1, "0,0001"},
      {0, "0"},           {-25000, "-2,5"},      {12345000, "1.234,5"},
      {1000000000, "100.000"}, {123456789, "12.345,6789"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.text, GermanNumber(c.value));
  }
}

TEST(GermanPrice, AtLeastTwoDecimalsAtMostFour) {
  // 4895000 ten-thousandths are 489.5, padded to two decimals; 49 are 0.0049 and keep all four,
  // since cutting to cents would show a price of zero.
  EXPECT_EQ("489,50 €", GermanPrice(4895000, "EUR"));
  EXPECT_EQ("1.240,00 €", GermanPrice(12400000, "EUR"));
  EXPECT_EQ("0,0049 €", GermanPrice(49, "EUR"));
  EXPECT_EQ("0,00 CHF", GermanPrice(0, "CHF"));
}

TEST(GermanDate, DayMonthYearForIsoDatesOtherTextAsItIs) {
  EXPECT_EQ("05.03.2025", GermanDate("2025-03-05"));
  // 2024 is a leap year, so this day exists; the same day in 2023 does not, which shows that the
  // calendar is checked and not just the pattern.
  EXPECT_EQ("29.02.2024", GermanDate("2024-02-29"));
  EXPECT_EQ("2023-02-29", GermanDate("2023-02-29"));  // no such day: shown as written
  EXPECT_EQ("14.3.2024", GermanDate("14.3.2024"));
  EXPECT_EQ("", GermanDate(""));
}

TEST(GroupedIban, FoursAfterRemovingBlanksAndUpperCasing) {
  // 22 characters make five groups of four and a rest of two, with no blank at the end. Input that
  // is already grouped comes out the same.
  EXPECT_EQ("DE89 3704 0044 0532 0130 00", GroupedIban("de89370400440532013000"));
  EXPECT_EQ("DE89 3704 0044 0532 0130 00", GroupedIban("DE89 3704 0044 0532 0130 00"));
  EXPECT_EQ("NL91 ABNA 0417 1643 00", GroupedIban("NL91ABNA0417164300"));
  EXPECT_EQ("", GroupedIban(""));
}

TEST(GermanBytes, GroupsTheCount) {
  EXPECT_EQ("0 Byte", GermanBytes(0));
  EXPECT_EQ("10.485.760 Byte", GermanBytes(10485760));
}

}  // namespace
}  // namespace rechnung
