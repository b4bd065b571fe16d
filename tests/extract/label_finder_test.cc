/*
 * Checks the two halves of a label search that ignores case: CaselessVariants, which lists the
 * code points equal to a character, and TLabelFinder, which reports per rule the byte offsets
 * where its labels start. The pattern engine serves as the reference for the variants, while the
 * finder is held to offsets worked out by hand.
 */
#include "extract/label_finder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/regex.h"

namespace rechnung {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Expects a code point that is no surrogate; the caller skips those. U+00E4 becomes C3 A4: E4 >> 6
// is 3, and its low six bits are 24.
void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// For every character it is defined for (an upper-case letter through its lower-case one), what
// the pattern engine, ignoring case, takes for it: the engine asked about every code point
// there is, in one search with a group per character.
TEST(CaselessVariants, AreWhatThePatternEngineFoldsForEveryCharacterTheyAreDefinedFor) {
  std::string every;
  std::vector<std::size_t> starts;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    starts.push_back(every.size());
    AppendUtf8(c, every);
  }
  const auto code_point_at = [&](std::size_t offset) {
    // Offsets in starts ascend, so a binary search turns a match position into the character's
    // index. From index D800 on, the 800 (hex) skipped surrogates are added back: index D800 is
    // U+E000.
    const std::size_t index = static_cast<std::size_t>(std::lower_bound(starts.begin(), starts.end(), offset) - starts.begin());
    return static_cast<char32_t>(index < 0xD800 ? index : index + 0x800);
  };
  std::vector<char32_t> domain;
  std::string pattern;
  for (char32_t c = 0; c <= 0xFF; ++c) {
    // Upper-case letters must stay out of the pattern: A would stand before a in the alternation
    // and take every match of both, leaving the group for a empty.
    const bool upper = (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
    if (upper || c == 0xB5 || c == 0xDF || c == 0xFF) continue;
    domain.push_back(c);
    char group[24];
    std::snprintf(group, sizeof group, "%s(\\x{%X})", pattern.empty() ? "" : "|", static_cast<unsigned>(c));
    pattern += group;
  }
  const platform::TRegex caseless(pattern, platform::TMatchOptions{.ignore_case = true});
  std::vector<std::vector<char32_t>> engine(domain.size());
  for (const platform::TMatch& match : caseless.Matches(every)) {
    for (std::size_t i = 0; i < domain.size(); ++i) {
      // Group 0 is the whole match, hence i + 1. Matches arrive in text order, so each list is
      // ascending, which is why the variants are sorted before comparing.
      if (match.Group(i + 1)) engine[i].push_back(code_point_at(match.Start()));
    }
  }
  for (std::size_t i = 0; i < domain.size(); ++i) {
    std::vector<char32_t> variants = CaselessVariants(domain[i]);
    std::sort(variants.begin(), variants.end());
    EXPECT_EQ(engine[i], variants) << "U+" << std::hex << static_cast<unsigned>(domain[i]);
  }
  for (char32_t undefined : {U'\u00B5', U'\u00DF', U'\u00FF', U'\u0100', U'\u017F'}) {
    EXPECT_THROW(CaselessVariants(undefined), std::invalid_argument);
  }
}

TEST(LabelFinder, FindsEachRulesOpeningsInEveryCaseOnceAPlace) {
  const TLabelFinder finder({{"Tel", "Telefon"}, {"\xC3\xA4rger", "Ku"}, {"Rechnung"}});
  struct Case {
    const char* text;
    std::vector<std::size_t> tel, other, rechnung;
  };
  // Offsets count bytes: the capital umlaut takes two, so the second word starts at 7, not 6, and
  // the three-byte Kelvin sign moves the last hit to 19. TELEFON fits both Tel and Telefon but
  // yields a single 5.
  const Case kCases[] = {
      {"Tel. TELEFON tElEfOn", {0, 5, 13}, {}, {}},
      {"\xC3\x84RGER \xC3\xA4rger \xE2\x84\xAAu kU", {}, {0, 7, 14, 19}, {}},
      {"Re\xC5\xBF rechnung RECHNUN", {}, {}, {5}},
      {"Te", {}, {}, {}},
      {"T\xC3\xA9l", {}, {}, {}},
  };
  for (const Case& c : kCases) {
    const std::vector<std::vector<std::size_t>> found = finder.Find(c.text);
    ASSERT_EQ(3u, found.size());
    EXPECT_EQ(c.tel, found[0]) << c.text;
    EXPECT_EQ(c.other, found[1]) << c.text;
    EXPECT_EQ(c.rechnung, found[2]) << c.text;
  }
}

}  // namespace
}  // namespace rechnung
