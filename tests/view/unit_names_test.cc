/*
 * Checks the lookup from unit code and quantity to a German unit name, which gives no value for a
 * code it has no name for.
 */
#include "view/unit_names.h"

#include <gtest/gtest.h>

namespace rechnung {
namespace {

TEST(UnitName, SingularForExactlyOnePluralOtherwise) {
  struct Case { const char* code; Currency quantity; const char* name; };
  // Quantities count ten-thousandths, so 10000 is exactly one. 1.5, zero and minus one all take
  // the plural.
  static const Case kCases[] = {
      {"HUR", 10000, "Stunde"},   {"HUR", 15000, "Stunden"},  {"HUR", 0, "Stunden"},
      {"HUR", -10000, "Stunden"}, {"DAY", 10000, "Tag"},      {"DAY", 20000, "Tage"},
      {"C62", 10000, "Stück"},    {"C62", 30000, "Stück"},    {"H87", 20000, "Stück"},
      {"MTK", 25000, "Quadratmeter"}, {"KGM", 10000, "Kilogramm"}, {"LTR", 20000, "Liter"},
      {"MTR", 10000, "Meter"},    {"MON", 10000, "Monat"},    {"MON", 30000, "Monate"},
      {"KWH", 20000, "Kilowattstunden"},
      // The first and the last code of the sorted table.
      {"2P", 10000, "Kilobyte"},  {"XPP", 10000, "Stück"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.code);
    const std::optional<std::string_view> name = UnitName(c.code, c.quantity);
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(c.name, *name);
  }
}

TEST(UnitName, CodesWithoutAGermanNameAreNone) {
  // The match is exact: lower case fails, and so do C6 and C621, one character shorter and longer
  // than the known C62.
  for (const char* code : {"LS", "hur", "", "ZZZ", "C6", "C621"}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(UnitName(code, 10000).has_value());
  }
}

}  // namespace
}  // namespace rechnung
