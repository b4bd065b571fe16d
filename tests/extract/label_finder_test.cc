#include "extract/label_finder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "extract/labelled_fields.h"
#include "platform/regex.h"

namespace rechnung {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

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

// The characters of the field rules' openings, each with what the pattern engine, ignoring
// case, takes for it: asked about every code point there is.
TEST(CaselessVariants, AreWhatThePatternEngineFoldsForEveryLabelCharacter) {
  std::string every;
  std::vector<std::size_t> starts;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    starts.push_back(every.size());
    AppendUtf8(c, every);
  }
  std::set<char32_t> label_characters;
  for (const TFieldRule& rule : FieldRules()) {
    for (std::string_view opening : rule.openings) {
      for (std::size_t pos = 0; pos < opening.size(); ++pos) {
        const auto byte = static_cast<unsigned char>(opening[pos]);
        // Latin-1 in two bytes: ä and its like.
        label_characters.insert(byte < 0x80 ? byte : static_cast<char32_t>(((byte & 0x1F) << 6) | (opening[++pos] & 0x3F)));
      }
    }
  }
  ASSERT_TRUE(label_characters.contains(U'\u00E4'));
  for (char32_t c : label_characters) {
    char pattern[16];
    std::snprintf(pattern, sizeof pattern, "\\x{%X}", static_cast<unsigned>(c));
    const platform::TRegex caseless(pattern, platform::TMatchOptions{.ignore_case = true});
    std::vector<char32_t> engine;
    for (const platform::TMatch& match : caseless.Matches(every)) {
      const auto at = std::lower_bound(starts.begin(), starts.end(), match.Start());
      engine.push_back(static_cast<char32_t>((at - starts.begin()) + ((at - starts.begin()) >= 0xD800 ? 0x800 : 0)));
    }
    std::vector<char32_t> variants = CaselessVariants(c);
    std::sort(variants.begin(), variants.end());
    EXPECT_EQ(engine, variants) << "U+" << std::hex << static_cast<unsigned>(c);
  }
}

TEST(LabelFinder, FindsEachRulesOpeningsInEveryCaseOnceAPlace) {
  const TLabelFinder finder({{"Tel", "Telefon"}, {"\xC3\xA4rger", "Ku"}, {"Rechnung"}});
  struct Case {
    const char* text;
    std::vector<std::size_t> tel, other, rechnung;
  };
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
