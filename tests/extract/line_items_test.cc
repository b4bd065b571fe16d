/*
 * Checks how one line of text becomes an invoice line. ReadInvoiceLine has four outcomes here: it
 * adds the line with a message, refuses it with a message when quantity times price does not give
 * the total, passes over text of another layout in silence, or throws when a number is out of
 * bounds. Only the first outcome changes the invoice. UnitCodeFor and LineAmount, which deal with
 * the unit and the amounts of such a line, are tested by themselves.
 */
#include "extract/line_items.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "errors.h"
#include "model/amount.h"
#include "platform/text.h"

namespace rechnung {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(UnitCodeFor, MapsTheWrittenUnitsToTheirCodes) {
  struct Case {
    const char* unit;
    const char* code;
  };
  // Case and a closing dot make no difference, so «STD.» and «Std» both give HUR, and a unit
  // already written as a code comes back as that code in capitals.
  static const Case kCases[] = {
      {"Stk", "C62"}, {"stk.", "C62"}, {"STD.", "HUR"}, {"Std", "HUR"}, {"c62", "C62"},
      {"hur", "HUR"}, {"Day", "DAY"},  {"kgm", "KGM"},  {"Mtr", "MTR"}, {"LTR", "LTR"},
      {"ſtk", "C62"},  // long s upper-cases to S
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.unit);
    EXPECT_EQ(c.code, UnitCodeFor(c.unit));
  }
}

TEST(ReadInvoiceLine, TakesALineWhoseTotalEqualsItsNetAmount) {
  struct Case {
    const char* line;
    const char* description;
    // Quantity and price are whole numbers of ten-thousandths: 2,5 is 25000 and 1.234,50 is
    // 12345000.
    Currency quantity;
    Currency price;
    const char* unit;
    std::int32_t rate;
  };
  // The product is rounded to cents before it is compared: 3 x 0,3333 = 0,9999 gives 1,00, and 1,5
  // x 0,33 = 0,495 gives 0,50. In «Paket 2 Stk 3 Stk» the first pair cannot be the quantity,
  // because a price has to follow the unit; it stays in the description and 3 is the quantity.
  static const Case kCases[] = {
      {"1 Beratung 2 Std 100,00 19 % 200,00 EUR", "Beratung", 20000, 1000000, "HUR", 19},
      {"2 Schrauben M6 3 Stk 0,3333 7% 1,00", "Schrauben M6", 30000, 3333, "C62", 7},  // rounded
      {"3 Lizenz 1 C62 1.234,50 19 % 1.234,50 €", "Lizenz", 10000, 12345000, "C62", 19},
      {"4 Kabel 2,5 MTR 1,20 19 %  3,00", "Kabel", 25000, 12000, "MTR", 19},
      {"5 Wartung 1,5 std. 0,33 7 % 0,50 eur", "Wartung", 15000, 3300, "HUR", 7},  // half up
      {"10 Paket 2 Stk 3 Stk 1,00 19 % 3,00", "Paket 2 Stk", 30000, 10000, "C62", 19},
      {"6 Gratis 1 DAY 0,00 19 % 0,00", "Gratis", 10000, 0, "DAY", 19},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    TInvoice invoice;
    TMessages messages;
    ReadInvoiceLine(c.line, invoice, messages);
    // Stops the test before the access to element 0, which would be out of bounds on an empty
    // list. The remaining cases are then not run either.
    ASSERT_EQ(1u, invoice.Lines().size());
    const TInvoiceLine& line = invoice.Lines()[0];
    EXPECT_EQ(c.description, line.Description);
    EXPECT_EQ(c.quantity, line.Quantity);
    EXPECT_EQ(c.price, line.UnitPrice);
    EXPECT_EQ(c.unit, line.UnitCode);
    // The category is the same for 19 % and 7 %, and also for a line with a price of zero.
    EXPECT_EQ("S", line.Category);
    EXPECT_EQ(c.rate, line.VatRate);
    EXPECT_THAT(messages, ElementsAre("Position erkannt: " + std::string(c.description) + " [ungeprüft]"));
  }
}

TEST(ReadInvoiceLine, RefusesALineOneCentOffWithTheWholeLine) {
  TInvoice invoice;
  TMessages messages;
  // 2 x 100,00 is 200,00, so a single cent too much is enough; there is no tolerance.
  ReadInvoiceLine("1 Beratung 2 Std 100,00 19 % 200,01 EUR", invoice, messages);
  // 0,49 is what cutting off 0,495 would give. Only the rounded 0,50 is accepted.
  ReadInvoiceLine("2 Wartung 1,5 Std 0,33 7 % 0,49", invoice, messages);
  EXPECT_THAT(invoice.Lines(), IsEmpty());
  EXPECT_THAT(messages, ElementsAre("Positionsbeträge widersprüchlich: 1 Beratung 2 Std 100,00 19 % 200,01 EUR",
                                    "Positionsbeträge widersprüchlich: 2 Wartung 1,5 Std 0,33 7 % 0,49"));
}

TEST(ReadInvoiceLine, PassesOverTextOutsideTheLayout) {
  // Quantity times price gives the total in the rows that have all these numbers, so it is the
  // layout that keeps them out and not the check of the sum. That is also why no message appears:
  // a contradiction is reported only for a line that fits the layout.
  static const char* const kLines[] = {
      "Beratung 2 Std 100,00 19 % 200,00",            // no position number
      "1 Beratung 1.000 Std 1,00 19 % 1.000,00",      // grouped quantity
      "1 Beratung 2 Std 100,00 16 % 200,00",          // rate
      "1 Beratung 2 kg 100,00 19 % 200,00",           // unit
      "1 Beratung 2 Std 100,00 19 % 200,000",         // three decimals in the total
      "1 Beratung 2 Std 100 19 % 200,00",             // price without decimals
      "1 Beratung 2 Std 100,00 19 % 200,00 USD",      // currency
      "1 Beratung 2 Std 100,00 19 % 200,00 EUR x",
      "1  2 Std 100,00 19 % 200,00",                  // no description
      "",
  };
  for (const char* text : kLines) {
    SCOPED_TRACE(text);
    TInvoice invoice;
    TMessages messages;
    ReadInvoiceLine(text, invoice, messages);
    EXPECT_THAT(invoice.Lines(), IsEmpty());
    EXPECT_THAT(messages, IsEmpty());
  }
}

TEST(ReadInvoiceLine, NumbersTheModelCannotHoldThrowAndAddNothing) {
  const std::string range = "Menge muss > 0 und <= 100000, Preis 0 bis 100000 sein.";
  const std::string form = "Zahl ohne Tausendertrennzeichen erwartet (maximal 4 Nachkommastellen): ";
  struct Case {
    const char* line;
    bool range_error;  // otherwise a conversion error
    std::string message;
  };
  // In the first three rows the total fits, for example 0 x 1,00 = 0,00, so nothing but the range
  // can refuse them. The limits are tested one step outside: 100000,0001 is the smallest value
  // above 100000 that four decimals can state.
  const Case kCases[] = {
      {"1 Nichts 0 Stk 1,00 19 % 0,00", true, range},
      {"1 Zuviel 100000,0001 Stk 0,00 19 % 0,00", true, range},
      {"1 Teuer 1 Stk 100.000,0001 19 % 100.000,00", true, range},
      {"1 Riesig 1234567890 Stk 1,00 19 % 1,00", false, form + "1234567890"},
      {"1 Riesig 1 Stk 1.000.000.000,00 19 % 1,00", false, form + "1000000000,00"},
      {"1 Riesig 1 Stk 1,00 19 % 1.000.000.000,00", false, form + "1000000000,00"},
      // Filled in order: the quantity range fails before the total is read.
      {"1 Nichts 0 Stk 1,00 19 % 1.000.000.000,00", true, range},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    TInvoice invoice;
    TMessages messages;
    // ThrowsMessage takes the exception type as a template argument, so the type cannot come from
    // the table and each kind needs its own branch.
    if (c.range_error) {
      EXPECT_THAT([&] { ReadInvoiceLine(c.line, invoice, messages); },
                  ThrowsMessage<TRangeError>(StrEq(c.message)));
    } else {
      EXPECT_THAT([&] { ReadInvoiceLine(c.line, invoice, messages); },
                  ThrowsMessage<TConversionError>(StrEq(c.message)));
    }
    // A throw leaves the invoice and the messages as they were, so a line may be appended only
    // after all its numbers have been read and checked.
    EXPECT_THAT(invoice.Lines(), IsEmpty());
    EXPECT_THAT(messages, IsEmpty());
  }
}

// Read without ParseAmount's pattern, a captured amount still gives ParseAmount's value, or
// its refusal word for word.
TEST(LineAmount, ReadsAsParseAmountReadsTheCapture) {
  // Turns a returned value or the text of an exception into one string, so that both can be
  // compared in the same way. The prefix keeps a value from passing for an error; the type of the
  // exception is not compared.
  const auto outcome = [](auto read) {
    try {
      return "value " + std::to_string(read());
    } catch (const std::exception& e) {
      return std::string("error ") + e.what();
    }
  };
  static const char* const kCaptures[] = {
      "0", "7", "12,5", "1,2345", "1,23456", "123456789", "1234567890", "0000000001", "999999999,9999",
      "1.234,56", "1.000.000.000,00", "123.456.789,00", "1..2,00", "1.5", "1,5.0", "5,", ",5", "", " 5", "1,2,3",
      "12\xC2\x85",
  };
  for (const char* capture : kCaptures) {
    // Each capture is read both ways, also where the flag does not suit it: 1.234,56 without
    // grouping keeps its dot and must end as ParseAmount ends on that text.
    for (bool grouped : {false, true}) {
      const std::string expected = outcome([&] {
        // With grouping the dots go wherever they stand, so the odd 1,5.0 is handed over as 1,50.
        return ParseAmount(grouped ? platform::RemoveChar(capture, '.') : std::string(capture));
      });
      EXPECT_EQ(expected, outcome([&] { return LineAmount(capture, grouped); })) << capture << " " << grouped;
    }
  }
}

TEST(ReadInvoiceLine, AppendsInTextOrder) {
  TInvoice invoice;
  TMessages messages;
  ReadInvoiceLine("1 Erstens 1 Stk 1,00 19 % 1,00", invoice, messages);
  // The second call gets the same invoice and must add behind the first line without replacing it.
  ReadInvoiceLine("2 Zweitens 1 Stk 2,00 7 % 2,00", invoice, messages);
  ASSERT_EQ(2u, invoice.Lines().size());
  EXPECT_EQ("Erstens", invoice.Lines()[0].Description);
  EXPECT_EQ("Zweitens", invoice.Lines()[1].Description);
}

}  // namespace
}  // namespace rechnung
