/*
 * Checks the reading of a single value whose kind is known beforehand. ReadValueAt takes the value
 * at the start of a text and lets other words follow, while ReadWholeValue wants the value to fill
 * the text apart from blanks and a currency sign. Both return the value in the normal form of its
 * kind, and an empty optional when there is none.
 */
#include "extract/page_values.h"

#include <gtest/gtest.h>

#include <string>

namespace rechnung {
namespace {

using enum TPageValue;

// What follows a value ends its token, or it is no value: the layout pass never takes part
// of one.
TEST(ReadValueAt, TakesWholeValuesAfterBlanksAndAColon) {
  struct Case {
    TPageValue kind;
    const char* text;
    const char* value;  // "" = none
  };
  // Dates come back as year-month-day, amounts with a decimal point and no grouping dots, IBANs
  // and VAT numbers without blanks; tax numbers, references and phone numbers keep theirs. One
  // digit too many voids the whole value: 1.234,567 is not cut to 1.234,56.
  static const Case kCases[] = {
      {kDate, ": 05.03.2024", "2024-03-05"},
      {kDate, "05.03.2024, 3 % Skonto", "2024-03-05"},
      {kDate, "05.03.20245", ""},
      {kOneDay, "05.03.2024 bis 05.03.2024", "2024-03-05"},
      {kOneDay, "05.03.2024 - 07.03.2024", ""},
      {kOneDay, "5. März 2024", "2024-03-05"},
      {kAmount, "1.234,56 €", "1234.56"},
      {kAmount, "-8,79", "-8.79"},
      {kAmount, "1.234,567", ""},
      {kAmount, "12,34EUR", "12.34"},
      {kIban, "DE08 7009 0100 1234 5678 90", "DE08700901001234567890"},
      {kIban, "DE08 7009 0100 1234 5678 901", ""},
      {kIban, "DE54 5004 **** **** **** 00", ""},
      {kVatId, "DE 123456789", "DE123456789"},
      {kVatId, "DE1234567890", ""},
      {kTaxNumber, "201/113/40209", "201/113/40209"},
      {kTaxNumber, "026 812 34567", "026 812 34567"},
      {kTaxNumber, "12/345", ""},  // too few digits for a tax number
      {kTaxNumber, "DE946280061", ""},
      {kIdentifier, "RK21012345", "RK21012345"},
      {kIdentifier, "2018-471331 vom 01.03.2018", "2018-471331"},
      {kIdentifier, "471102.", "471102"},
      {kIdentifier, "vom", ""},              // no digit
      {kIdentifier, "Kunden-Nr.", ""},       // a label
      {kReference, "05 158 004 - 11023 - 45", "05 158 004 - 11023 - 45"},
      {kName, "Lena Marquardt", "Lena Marquardt"},
      {kName, "4711 GmbH", ""},              // a name starts with a letter
      {kName, "Telefon", ""},                // a label
      {kName, "a@b.de", ""},
      {kPhone, "+49 932 431 500", "+49 932 431 500"},
      {kPhone, "0561 12", ""},               // too few digits
      {kEmail, "max.muster@musterlieferant.de.", "max.muster@musterlieferant.de"},
      {kEmail, "max@muster", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    std::optional<TValueRead> read = ReadValueAt(c.kind, c.text);
    // The empty string stands for no value, so a read that succeeded with an empty value would
    // look the same here.
    EXPECT_EQ(c.value, read ? read->value : "");
  }
}

TEST(ReadValueAt, AValueLongerThanItsStretchIsNone) {
  // A run of 200 digits must not come back shortened, because a cut number would look like a real
  // one.
  EXPECT_FALSE(ReadValueAt(kIdentifier, std::string(200, '7')).has_value());
  EXPECT_FALSE(ReadValueAt(kName, "Muster " + std::string(200, 'x')).has_value());
  // Only the length of the value counts. 7777 ends at the blank, so the long word behind it does
  // no harm.
  EXPECT_EQ("7777", ReadValueAt(kIdentifier, "7777 " + std::string(200, 'x'))->value);
}

TEST(ReadWholeValue, WantsNothingAfterTheValue) {
  EXPECT_EQ("2024-03-05", ReadWholeValue(kDate, " 05.03.2024 ").value_or(""));
  // ReadValueAt lets words follow a date, as in «05.03.2024, 3 % Skonto»; here one more word is
  // enough to refuse it.
  EXPECT_FALSE(ReadWholeValue(kDate, "05.03.2024 Zeit").has_value());
  EXPECT_EQ("198.00", ReadWholeValue(kAmount, "198,00 €").value_or(""));
}

}  // namespace
}  // namespace rechnung
