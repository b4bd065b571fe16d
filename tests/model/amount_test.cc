/*
 * Pins how text becomes a Currency integer and how such an integer is written again. ParseAmount
 * counts in ten-thousandths, so "12,5" is 125000, and it throws on bad text; ReadAmount reads the
 * same forms but returns either a value or a problem text, and can allow a minus. The two
 * formatters read one integer on different scales: FormatQuantity in ten-thousandths, FormatCents
 * in hundredths. Mixing them up shifts an amount by a factor of one hundred.
 */
#include "model/amount.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "errors.h"

namespace rechnung {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(ParseAmount, AcceptsBothSeparatorsAndSurroundingBlanks) {
  struct Case {
    const char* text;
    Currency value;
  };
  // The bounds are nine digits before the separator and four after it: 999999999.9999 is the
  // largest value, 9999999999999. Leading zeros and blanks around the number, line breaks
  // included, are accepted.
  static const Case kCases[] = {
      {"12,5", 125000},   {"12.5", 125000},     {"1234,56", 12345600},
      {"0.0001", 1},      {"007", 70000},       {" 12,5\t", 125000},
      {"999999999", 9999999990000}, {"999999999.9999", 9999999999999}, {"\n3\r\n", 30000},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.value, ParseAmount(c.text));
  }
}

// The message repeats the text untrimmed, so " 1 2 " keeps its outer blanks. A sign is refused
// here even in front of a valid number.
TEST(ParseAmount, RejectsWithTheTextAsGiven) {
  for (const char* text : {"1.234,56", "-5", "+5", "1234567890", "12.34567", "", "12.", ",5", " 1 2 ",
                           "1e2", "\xEF\xBC\x91"}) {
    SCOPED_TRACE(text);
    EXPECT_THAT([&] { ParseAmount(text); },
                ThrowsMessage<TConversionError>(StrEq(std::string("Zahl ohne Tausendertrennzeichen erwartet (maximal 4 Nachkommastellen): ") + text)));
  }
}

TEST(ParseAmount, FormThatDollarLetThroughIsNoNumber) {
  // "$" matches before a final line separator, which trimming keeps.
  const std::string text = "12,5\xE2\x80\xA8";
  // The message differs from the one above: this text passes the check of its form and fails only
  // when it is converted.
  EXPECT_THAT([&] { ParseAmount(text); },
              ThrowsMessage<TConversionError>(StrEq(std::string("Ungültige Zahl: ") + text)));
}

TEST(ReadAmount, ReadsWhatTheParsersRead) {
  EXPECT_EQ(std::optional<Currency>(125000), ReadAmount(" 12,5 ", {}).value);
  EXPECT_EQ("", ReadAmount(" 12,5 ", {}).problem);
  EXPECT_EQ(std::optional<Currency>(-545000), ReadAmount("-54.50", {.minus_allowed = true}).value);
  // A blank between the minus and the digits is accepted, so "- 5" is -50000.
  EXPECT_EQ(std::optional<Currency>(-50000), ReadAmount("- 5", {.minus_allowed = true}).value);
}

// One reason is given even where several could apply, so the order of the checks shows. "-2 Stk"
// with the minus allowed is refused for its unit, and text that fits no special reason gets the
// parser's general message.
TEST(ReadAmount, NamesTheReasonThatApplies) {
  struct Case {
    const char* text;
    TAmountOptions options;
    const char* problem;
  };
  // With money set, too many decimals get a message of their own that does not repeat the text.
  // Literals are split after an escape such as "\x99" because a hex escape would take the digits
  // that follow as part of itself.
  static const Case kCases[] = {
      {"-54.50", {}, ": Zahl ohne Vorzeichen erwartet: -54.50"},
      {" +3", {}, ": Zahl ohne Vorzeichen erwartet:  +3"},
      {"\xE2\x88\x92" "5", {}, ": Zahl ohne Vorzeichen erwartet: \xE2\x88\x92" "5"},  // U+2212
      {"+3", {.minus_allowed = true}, ": Zahl ohne Pluszeichen erwartet: +3"},
      {"22.5 Std", {}, ": Zahl ohne Einheit oder Währung erwartet: 22.5 Std"},
      {"-2 Stk", {.minus_allowed = true}, ": Zahl ohne Einheit oder Währung erwartet: -2 Stk"},
      {"54,50 \xE2\x82\xAC", {}, ": Zahl ohne Einheit oder Währung erwartet: 54,50 \xE2\x82\xAC"},
      {"EUR 12", {}, ": Zahl ohne Einheit oder Währung erwartet: EUR 12"},
      {"3 %", {}, ": Zahl ohne Einheit oder Währung erwartet: 3 %"},
      {"12.34567", {}, ": Zahl mit höchstens 4 Nachkommastellen erwartet: 12.34567"},
      {"-0,00001", {.minus_allowed = true}, ": Zahl mit höchstens 4 Nachkommastellen erwartet: -0,00001"},
      {"12.34567", {.money = true}, ": Geldbetrag mit höchstens zwei Nachkommastellen erforderlich."},
      {"1234567890", {}, ": Zahl mit höchstens 9 Stellen vor dem Komma erwartet: 1234567890"},
      {"1.234,56", {}, ": Zahl ohne Tausendertrennzeichen erwartet: 1.234,56"},
      {"1,234,567.5", {}, ": Zahl ohne Tausendertrennzeichen erwartet: 1,234,567.5"},
      {"12 345", {}, ": Zahl ohne Tausendertrennzeichen erwartet: 12 345"},
      {"1\xE2\x80\x99" "234.50", {}, ": Zahl ohne Tausendertrennzeichen erwartet: 1\xE2\x80\x99" "234.50"},
      // Neither of the reasons: the form the parser asks for.
      {"1e2", {}, ": Zahl ohne Tausendertrennzeichen erwartet (maximal 4 Nachkommastellen): 1e2"},
      {"--5", {.minus_allowed = true}, ": Zahl ohne Tausendertrennzeichen erwartet (maximal 4 Nachkommastellen): --5"},
      {"zwölf", {}, ": Zahl ohne Tausendertrennzeichen erwartet (maximal 4 Nachkommastellen): zwölf"},
      {"12.", {}, ": Zahl ohne Tausendertrennzeichen erwartet (maximal 4 Nachkommastellen): 12."},
      {"12,5\xE2\x80\xA8", {}, ": Ungültige Zahl: 12,5\xE2\x80\xA8"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const TAmountReading reading = ReadAmount(c.text, c.options);
    // A problem never comes with a value, so a caller may test either one.
    EXPECT_FALSE(reading.value.has_value());
    EXPECT_EQ(c.problem, reading.problem);
  }
}

TEST(FormatAmounts, ExactDecimalsWithoutLocale) {
  struct Case {
    Currency value;
    const char* quantity;
    const char* cents;
  };
  // 15000 is "1.5" as a quantity and "150.00" in cents. A quantity drops trailing zeros, while
  // cents keep two decimals. INT64_MIN is included because its positive counterpart does not fit
  // the type, so negating it first would overflow.
  static const Case kCases[] = {
      {15000, "1.5", "150.00"},        {10000, "1", "100.00"},   {1, "0.0001", "0.01"},
      {0, "0", "0.00"},                {1000000000, "100000", "10000000.00"},
      {123456789, "12345.6789", "1234567.89"}, {5, "0.0005", "0.05"},  {-15000, "-1.5", "-150.00"},
      {INT64_MIN, "-922337203685477.5808", "-92233720368547758.08"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.quantity, FormatQuantity(c.value));
    EXPECT_EQ(c.cents, FormatCents(c.value));
  }
  // Ten digits before the point come out without grouping, more than ParseAmount would read back.
  EXPECT_EQ("1000000000.00", FormatCents(100000000000));
}

}  // namespace
}  // namespace rechnung
