/*
 * Checks RecognizeDate, which trims the text, takes off at most one known label and then needs the
 * whole remainder to be a day or a month. A day fills both outputs alike, while a month gives its
 * first and last day, so "Leistungsmonat: 03/2024" becomes 2024-03-01 and 2024-03-31. A refusal
 * returns false and empties both outputs.
 */
#include "model/date_recognition.h"

#include <gtest/gtest.h>

#include <string>

namespace rechnung {
namespace {

TEST(RecognizeDate, GivesTheDayTwiceOrTheWholeMonth) {
  struct Case { const char* text; const char* from; const char* to; };
  // The February rows pin the leap year rule: 2024 and 2000 end on the 29th, 2023 and 1900 on the
  // 28th. "FÄLLIG AM" shows that labels match without regard to case, the umlaut included.
  static const Case kCases[] = {
      {"2024-03-15", "2024-03-15", "2024-03-15"},
      {"15.03.2024", "2024-03-15", "2024-03-15"},
      {"15. 3. 2024", "2024-03-15", "2024-03-15"},
      {"5.3.2024", "2024-03-05", "2024-03-05"},
      {"2024-3-5", "2024-03-05", "2024-03-05"},
      {"Rechnungsdatum: 15.03.2024", "2024-03-15", "2024-03-15"},
      {"Leistungsmonat: 03/2024", "2024-03-01", "2024-03-31"},
      {"Abrechnung für 3.2024", "2024-03-01", "2024-03-31"},
      {"Abrechnungsmonat 2024-03", "2024-03-01", "2024-03-31"},
      {"2024-3", "2024-03-01", "2024-03-31"},
      {"04/2024", "2024-04-01", "2024-04-30"},
      {"2024-02", "2024-02-01", "2024-02-29"},
      {"2023-02", "2023-02-01", "2023-02-28"},
      {"1900-02", "1900-02-01", "1900-02-28"},
      {"2000-02", "2000-02-01", "2000-02-29"},
      {"29.02.2024", "2024-02-29", "2024-02-29"},
      {"rechnungsdatum vom 01.02.2024", "2024-02-01", "2024-02-01"},
      {"FÄLLIG AM 01.02.2024", "2024-02-01", "2024-02-01"},
      {"Zahlbar bis:\t31.12.9999", "9999-12-31", "9999-12-31"},
      {"Lieferdatum : 2024-03-01", "2024-03-01", "2024-03-01"},
      {"Leistungsdatum vom  \t 01.03.2024", "2024-03-01", "2024-03-01"},
      {"Datum:2024-03-01", "2024-03-01", "2024-03-01"},
      {"0999-12-01", "0999-12-01", "0999-12-01"},
      {"0001-01", "0001-01-01", "0001-01-31"},
      {" \r\n\t15.03.2024 \n", "2024-03-15", "2024-03-15"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    // Stale values make sure that success overwrites both outputs.
    std::string from = "old";
    std::string to = "old";
    EXPECT_TRUE(RecognizeDate(c.text, from, to));
    EXPECT_EQ(c.from, from);
    EXPECT_EQ(c.to, to);
  }
}

TEST(RecognizeDate, RefusesEverythingElseWithBothOutputsEmpty) {
  // Extra blanks are fine after a label but not within it, so "Fällig  am" with two blanks fails.
  static const std::string kCases[] = {
      // No form, or not the whole remainder.
      "", "   \t\n", "März 2024", "03/24", "01.03.2024 - 31.03.2024",
      "2024-03-01 bis 2024-03-31", "15 .03.2024", "2024/03", "20240301", "2024-003",
      "15.03.2024.", "Rechnung 15.03.2024",
      // Labels: only the listed ones, only at the start, "für"/"vom" only behind a label.
      "Leistungszeitraum: 03/2024", "Datum2024-03-01", "vom 01.03.2024",
      "Abrechnung für03/2024", "Datum: Datum: 2024-03-01", "Fällig  am 01.02.2024",
      "Datum:: 2024-03-01", "Datum vom für 01.03.2024",
      // The calendar check.
      "2024-02-30", "31.04.2024", "29.02.2023", "29.02.1900", "13/2024", "00/2024",
      "0000-01-01", "0000-01", "2024-00", "2024-01-00", "2024-01-32",
      // Bytes that are not UTF-8.
      "15.03.2024\xFF", "Datum: \xC3",
  };
  for (const std::string& text : kCases) {
    SCOPED_TRACE(text);
    // Without the stale values, outputs left untouched by a refusal would look the same as emptied
    // ones.
    std::string from = "old";
    std::string to = "old";
    EXPECT_FALSE(RecognizeDate(text, from, to));
    EXPECT_EQ("", from);
    EXPECT_EQ("", to);
  }
}

}  // namespace
}  // namespace rechnung
