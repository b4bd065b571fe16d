#include "platform/regex.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace rechnung::platform {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

TEST(Regex, AsciiClassesAndUnicodeCaseFolding) {
  struct Case {
    const char* pattern;
    bool ignore_case;
    const char* subject;
    bool matches;
  };
  static const Case kCases[] = {
      {"^\\d+$", false, "123", true},
      {"^\\d+$", false, "\xEF\xBC\x91", false},          // full-width digit one
      {"^\\s$", false, "\xC2\xA0", false},               // no-break space is not \s
      {"^\\w+$", false, "Stra\xC3\x9F" "e", false},       // \w is ASCII only
      {"F\xC3\xA4llig", true, "F\xC3\x84LLIG", true},     // Ä folds to ä
      {"F\xC3\xA4llig", false, "F\xC3\x84LLIG", false},
      {"^stk$", true, "\xC5\xBFtk", true},                // U+017F long s
      {"^stk$", true, "st\xE2\x84\xAA", true},            // U+212A Kelvin sign
      {"\\bIBAN\\b", false, "\xC3\xA4IBAN", true},        // ä is no word character
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.pattern) + " / " + c.subject);
    TRegex regex = c.ignore_case ? TRegex(c.pattern, TMatchOptions{.ignore_case = true}) : TRegex(c.pattern);
    EXPECT_EQ(c.matches, regex.IsMatch(c.subject));
  }
}

TEST(Regex, NewlineAnyEndsLinesForAnchorsAndDot) {
  TRegex multi("^b$", TMatchOptions{.multi_line = true});
  for (const char* subject : {"a\nb\nc", "a\rb\rc", "a\r\nb", "a\vb", "a\fb", "a\xC2\x85" "b", "a\xE2\x80\xA8" "b"}) {
    SCOPED_TRACE(subject);
    EXPECT_TRUE(multi.IsMatch(subject));
  }
  EXPECT_FALSE(TRegex("a.b").IsMatch("a\xE2\x80\xA9" "b"));
  // Without multi-line, "$" still matches before a final line terminator.
  EXPECT_TRUE(TRegex("^\\d{5}$").IsMatch("12345\xE2\x80\xA8"));
  EXPECT_FALSE(TRegex("^\\d{5}\\z").IsMatch("12345\xE2\x80\xA8"));
}

TEST(Regex, FirstMatchKeepsUnsetGroupsApartFromEmptyOnes) {
  TRegex regex("(?<a>x)?(?<b>y*)z", TMatchOptions{});
  std::optional<TMatch> match = regex.Match("--z");
  ASSERT_TRUE(match.has_value());
  EXPECT_EQ("z", match->Value());
  EXPECT_EQ(std::nullopt, match->Group("a"));
  EXPECT_EQ(std::optional<std::string>(""), match->Group("b"));
  EXPECT_EQ(2u, match->Start());
  EXPECT_THAT([&] { match->Group("missing"); }, ThrowsMessage<TRegexError>(HasSubstr("missing")));
  EXPECT_FALSE(regex.Match("xy").has_value());
}

TEST(Regex, EmptyMatchesCountOnlyWhenAllowedAndStepWholeCharacters) {
  // An allowed empty match counts; after one the search moves a whole character on.
  TRegex with_options("x*", TMatchOptions{.allow_empty_match = true});
  std::vector<TMatch> matches = with_options.Matches("\xC3\xA4x\xC3\xA4");
  std::vector<std::string> values;
  for (const TMatch& m : matches) values.push_back(m.Value());
  EXPECT_EQ((std::vector<std::string>{"", "x", "", ""}), values);
  EXPECT_EQ("-\xC3\xA4--\xC3\xA4-", with_options.ReplaceAll("\xC3\xA4x\xC3\xA4", "-"));

  for (const TRegex& without : {TRegex("x*"), TRegex("x*", TMatchOptions{.ignore_case = true})}) {
    EXPECT_EQ(1u, without.CountMatches("\xC3\xA4x\xC3\xA4"));
    EXPECT_FALSE(without.IsMatch("abc"));
  }
}

TEST(Regex, AMatchNotMadeByAPatternHasNoNamedGroups) {
  const TMatch empty;
  EXPECT_THAT([&] { empty.Group("a"); }, ThrowsMessage<TRegexError>(HasSubstr("\"a\"")));
  EXPECT_EQ(std::nullopt, empty.Group(0));
}

TEST(Regex, AllMatchesAreNonOverlappingLeftToRight) {
  TRegex regex("aa");
  EXPECT_EQ(2u, regex.CountMatches("aaaaa"));
  std::vector<TMatch> matches = regex.Matches("aaaaa");
  ASSERT_EQ(2u, matches.size());
  EXPECT_EQ(2u, matches[1].Start());
  EXPECT_EQ("x-y-", TRegex("@").ReplaceAll("x@y@", "-"));
}

TEST(Regex, FailuresAreErrorsNeverNoMatch) {
  EXPECT_THAT([] { TRegex("(unclosed"); }, ThrowsMessage<TRegexError>(HasSubstr("(unclosed")));
  TRegex regex("a");
  EXPECT_THAT([&] { regex.IsMatch("\xC3"); }, ThrowsMessage<TRegexError>(HasSubstr("not valid UTF-8")));
  EXPECT_THAT([&] { regex.Matches("a\xFF"); }, ThrowsMessage<TRegexError>(HasSubstr("not valid UTF-8")));
  // Catastrophic backtracking hits the match limit and says so.
  TRegex runaway("^(a+)+$");
  std::string subject(40, 'a');
  subject += 'b';
  EXPECT_THAT([&] { runaway.IsMatch(subject); }, ThrowsMessage<TRegexError>(HasSubstr("limit")));
  // However long the subject, a pattern that backtracks out of proportion to it still ends.
  EXPECT_THAT([&] { runaway.IsMatch(std::string(10000, 'a') + "b"); },
              ThrowsMessage<TRegexError>(HasSubstr("match limit exceeded")));
}

// Inside a text known to be valid, a piece that cuts no character is taken unchecked and any
// other piece is still refused; a copy of a piece, or any text after the scope, is checked.
TEST(Regex, PiecesOfAKnownTextAreValidExactlyWhenTheyCutNoCharacter) {
  const std::string text = "a\xC3\xA4" "b";  // a, ä, b
  const std::string_view view = text;
  struct Case {
    std::size_t pos;
    std::size_t length;
    bool valid;
  };
  static const Case kCases[] = {
      {0, 4, true}, {1, 2, true}, {0, 1, true}, {3, 1, true}, {4, 0, true},
      {0, 2, false},  // ends inside ä
      {2, 2, false},  // starts inside ä
      {2, 1, false},
  };
  const TRegex any("x|", TMatchOptions{.allow_empty_match = true});
  {
    const TKnownUtf8Scope known(view);
    for (const Case& c : kCases) {
      const std::string_view piece = view.substr(c.pos, c.length);
      if (c.valid) {
        EXPECT_NO_THROW(any.IsMatch(piece)) << c.pos << "+" << c.length;
      } else {
        EXPECT_THROW(any.IsMatch(piece), TRegexError) << c.pos << "+" << c.length;
      }
    }
    EXPECT_THROW(any.IsMatch(std::string(view.substr(0, 2))), TRegexError);
  }
  std::string changed = text;
  changed[1] = '\xFF';
  const TKnownUtf8Scope known(std::string_view(changed).substr(0, 1));
  EXPECT_THROW(any.IsMatch(std::string_view(changed).substr(0, 2)), TRegexError);
}

TEST(Regex, ALinearPatternHasStepsEnoughForASubjectOfAnySize) {
  // A table row in the way the invoice lines are read: the description ends where a blank
  // run begins, then the columns. Every blank run of the long line tries the columns once,
  // a few steps per byte, however many there are.
  const TRegex row(R"(^\d+\s++(.+?)(?<!\s)\s++(\d+,\d\d)\s+(19|7)\s*%$)");
  std::string line = "1 Beratung";
  while (line.size() < (16u << 20)) line += " 1 Stk 1,00 19 % Text";
  EXPECT_FALSE(row.IsMatch(line + " x"));
  std::optional<TMatch> match = row.Match(line + " 1,00 19 %");
  ASSERT_TRUE(match.has_value());
  EXPECT_EQ(line.substr(2), *match->Group(1));
}

}  // namespace
}  // namespace rechnung::platform
