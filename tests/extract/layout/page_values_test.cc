/*
 * Checks how single values are read from the text that follows a label on an invoice page. One
 * table pairs a kind of value and a raw text with the normalized string ReadValueAt must give; the
 * tests after it cover overlong input and ReadWholeValue, which also refuses text left over behind
 * the value.
 */
#include "extract/layout/page_values.h"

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
  // Dates come out as year-month-day and amounts with a decimal point and no grouping, so
  // "1.234,56 €" gives 1234.56, while "1.234,567" gives none rather than a cut 1234.56. IBANs and
  // VAT ids lose their blanks; tax numbers, references and phone numbers keep their separators. A
  // kOneDay range counts only if both ends are the same day.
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
      {kIban, "DE89 3704 0044 0532 0130 00", "DE89370400440532013000"},
      {kIban, "DE89 3704 0044 0532 0130 001", ""},
      {kIban, "DE89 3704 **** **** **** 00", ""},
      {kVatId, "DE 123456789", "DE123456789"},
      {kVatId, "DE1234567890", ""},
      {kTaxNumber, "026/234/56789", "026/234/56789"},
      {kTaxNumber, "026 812 34567", "026 812 34567"},
      {kTaxNumber, "12/345", ""},  // too few digits for a tax number
      {kTaxNumber, "DE276452187", ""},
      {kIdentifier, "BK55012", "BK55012"},
      {kIdentifier, "2025-5512 vom 02.06.2025", "2025-5512"},
      {kIdentifier, "2025117.", "2025117"},
      {kIdentifier, "vom", ""},              // no digit
      {kIdentifier, "Kunden-Nr.", ""},       // a label
      {kReference, "07 311 200 - 55001 - 12", "07 311 200 - 55001 - 12"},
      {kName, "Lena Marquardt", "Lena Marquardt"},
      {kName, "4711 GmbH", ""},              // a name starts with a letter
      {kName, "Telefon", ""},                // a label
      {kName, "a@b.de", ""},
      {kPhone, "+49 561 776 500", "+49 561 776 500"},
      {kPhone, "0561 12", ""},               // too few digits
      {kEmail, "jana.roth@werkstatt.example.", "jana.roth@werkstatt.example"},
      {kEmail, "max@muster", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    std::optional<TValueRead> read = ReadValueAt(c.kind, c.text);
    // No value compares as "", so a row expecting "" would also pass on a value that is present
    // but empty.
    EXPECT_EQ(c.value, read ? read->value : "");
  }
}

TEST(ReadValueAt, AValueLongerThanItsStretchIsNone) {
  EXPECT_FALSE(ReadValueAt(kIdentifier, std::string(200, '7')).has_value());
  EXPECT_FALSE(ReadValueAt(kName, "Muster " + std::string(200, 'x')).has_value());
  // The length limit counts the value alone: the blank ends it after 7777, and the 200 characters
  // behind it do no harm.
  EXPECT_EQ("7777", ReadValueAt(kIdentifier, "7777 " + std::string(200, 'x'))->value);
}

// Blanks around the value and the € of an amount are accepted; a further word is not, though
// ReadValueAt takes a date followed by ", 3 % Skonto".
TEST(ReadWholeValue, WantsNothingAfterTheValue) {
  EXPECT_EQ("2024-03-05", ReadWholeValue(kDate, " 05.03.2024 ").value_or(""));
  EXPECT_FALSE(ReadWholeValue(kDate, "05.03.2024 Zeit").has_value());
  EXPECT_EQ("198.00", ReadWholeValue(kAmount, "198,00 €").value_or(""));
}

}  // namespace
}  // namespace rechnung
