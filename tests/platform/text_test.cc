/*
 * Pins down the plain text helpers: trimming, replacing, UTF-8 checks, lengths in UTF-16 units and
 * Unicode case mapping.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace rechnung::platform {
namespace {

TEST(Text, TrimRemovesEveryControlAndBlankButNothingAbove) {
  // The literal is split after \x01 because a hex escape would otherwise swallow the "a" that
  // follows.
  EXPECT_EQ("a b", Trim(" \t\r\n\x01" "a b\x1F\x20"));
  EXPECT_EQ("", Trim(" \t "));
  EXPECT_EQ("\xC2\xA0" "a", Trim("\xC2\xA0" "a"));  // no-break space is above U+0020
  EXPECT_EQ("\xE2\x80\xA8", Trim("\xE2\x80\xA8"));
}

TEST(Text, ReplaceAllIsLeftToRightWithoutOverlaps) {
  EXPECT_EQ("b.a", ReplaceAll("aa.a", "aa", "b"));
  // The order matters: with the comma changed first, removing the dots would give 123456.
  EXPECT_EQ("1234.56", ReplaceAll(ReplaceAll("1.234,56", ".", ""), ",", "."));
  // Inserted text is not searched again, so the new ampersand stays as it is.
  EXPECT_EQ("&amp;amp;", ReplaceAll("&amp;", "&", "&amp;"));
  EXPECT_EQ("DE12", RemoveChar("DE 1 2", ' '));
}

TEST(Text, Utf8ValidityAndUtf16Length) {
  struct Case {
    std::string text;
    bool valid;
  };
  // Validity is about encoding alone, so an embedded NUL is fine.
  const Case kCases[] = {
      {"a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", true},
      {std::string("a\0b", 3), true},
      {"\xC3", false},              // truncated
      {"\xC0\xAF", false},          // overlong
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xE4rger", false},          // Latin-1 umlaut
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.valid, IsValidUtf8(c.text));
  }
  EXPECT_EQ(5u, Utf16Length("a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80"));  // a ä € 😀(2)
}

TEST(Text, CaseMappingFollowsUnicode) {
  EXPECT_EQ("STK", UpperCase("stk"));
  EXPECT_EQ("STK", UpperCase("\xC5\xBFtk"));                      // long s
  // The Kelvin sign is an upper-case letter already, whereas the long s maps to a plain S.
  EXPECT_EQ("ST\xE2\x84\xAA", UpperCase("st\xE2\x84\xAA"));        // Kelvin sign stays
  EXPECT_EQ("\xC3\x84\xC3\x96\xC3\x9C", UpperCase("\xC3\xA4\xC3\xB6\xC3\xBC"));
  EXPECT_TRUE(EqualsIgnoreCase("Seller_Name", "seller_name"));
  EXPECT_TRUE(EqualsIgnoreCase("W\xC3\x84HRUNG", "w\xC3\xA4hrung"));
  EXPECT_FALSE(EqualsIgnoreCase("seller", "sellers"));
}

}  // namespace
}  // namespace rechnung::platform
