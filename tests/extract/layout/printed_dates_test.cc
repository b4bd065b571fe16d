/*
 * Fixes which printed dates ReadPrintedDate turns into year-month-day form and which it refuses,
 * and checks that kPrintedDatePattern accepts the same kinds of text.
 */
#include "extract/layout/printed_dates.h"

#include <gtest/gtest.h>

#include "platform/regex.h"

namespace rechnung {
namespace {

TEST(ReadPrintedDate, ReadsTheFormsInvoicesPrint) {
  struct Case {
    const char* text;
    const char* date;  // "" = no date
  };
  static const Case kCases[] = {
      {"05.03.2024", "2024-03-05"},   {"5.3.2024", "2024-03-05"},     {"1.2.2025", "2025-02-01"},
      {"5. 3. 2024", "2024-03-05"},   {"2024-03-05", "2024-03-05"},   {"24. Januar 2025", "2025-01-24"},
      {"11. Juli 2025", "2025-07-11"}, {"3. März 2024", "2024-03-03"}, {"1. Jänner 2024", "2024-01-01"},
      {"31. dezember 2024", "2024-12-31"}, {" 05.03.2024\t", "2024-03-05"},
      // Never a guess: two-digit years, a day the calendar lacks, a month, a period.
      {"14.06.25", ""}, {"31.02.2024", ""}, {"03/2024", ""}, {"März 2024", ""}, {"01.03.2024 - 31.03.2024", ""},
      {"32. Mai 2024", ""}, {"5.3.2024x", ""}, {"", ""},
  };
  // No date and an empty string look alike here, since value_or turns the missing result into "".
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.date, ReadPrintedDate(c.text).value_or(""));
  }
}

TEST(ReadPrintedDate, ThePatternFindsTheSameForms) {
  // The anchors force the pattern to cover the whole text. Without them a match on just a part of
  // "5. 3. 2024" would pass as well.
  const platform::TRegex pattern("^" + std::string(kPrintedDatePattern) + "$");
  for (const char* text : {"05.03.2024", "5. 3. 2024", "2024-03-05", "24. Januar 2025"}) {
    EXPECT_TRUE(pattern.IsMatch(text)) << text;
  }
  EXPECT_FALSE(pattern.IsMatch("14.06.25"));
}

}  // namespace
}  // namespace rechnung
