/*
 * Pins which words name a format and which formats share the XRechnung rules; words are compared
 * exactly, so other case, a stray blank or a shortened name gives no format.
 */
#include "model/format.h"

#include <gtest/gtest.h>

#include <optional>

namespace rechnung {
namespace {

TEST(Format, WordsNameTheFormatExactly) {
  struct Case {
    const char* word;
    std::optional<TFormat> format;
  };
  // The trailing blank in "xrechnung-ubl " has to fail, which shows that the word is not trimmed
  // first.
  const Case kCases[] = {
      {"xrechnung", TFormat::kXRechnung},
      {"zugferd", TFormat::kZugferd},
      {"xrechnung-ubl", TFormat::kXRechnungUbl},
      {"XRechnung", std::nullopt},
      {"xrechnung-UBL", std::nullopt},
      {"xrechnung ubl", std::nullopt},
      {"ubl", std::nullopt},
      {"xrechnung-ubl ", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(c.format, FormatFromWord(c.word));
  }
}

TEST(Format, XRechnungRulesInEitherSyntax) {
  EXPECT_TRUE(HasXRechnungRules(TFormat::kXRechnung));
  EXPECT_TRUE(HasXRechnungRules(TFormat::kXRechnungUbl));
  EXPECT_FALSE(HasXRechnungRules(TFormat::kZugferd));
}

}  // namespace
}  // namespace rechnung
