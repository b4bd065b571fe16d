/*
 * Exercises reading, printing and converting JSON values through the public functions alone.
 * ParseJson hands back an empty optional for bad input, while the conversions AsText and AsInteger
 * throw TJsonError, so the two kinds of failure are checked in different ways. Values for the
 * printing tests are built by hand with the factory functions, and one test joins both directions
 * by reading back what was printed. A rule that runs through the tests is that a number stays the
 * text it was written as and becomes an integer only on request.
 */
#include "platform/json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace rechnung::platform {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

// Puts all openers first and all closers after them, so Nested(2, "[", "]") gives "[[]]". The
// middle lies at depth times the length of the opener, which is where a caller can insert an
// innermost value.
std::string Nested(std::size_t depth, const std::string& open, const std::string& close) {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i) text += open;
  for (std::size_t i = 0; i < depth; ++i) text += close;
  return text;
}

// One input covers the whole value model: literals, nesting, each escape form and a repeated name.
// The raw string literals leave the backslashes for the parser to decode.
TEST(ParseJson, KeepsNumberLiteralsMemberOrderAndDuplicates) {
  std::optional<TJsonValue> value = ParseJson(
      R"({"b": 1e2, "a": [-0.50, true, false, null], "b": "x\u0000y\"\\\/\b\f\n\r\t",)"
      R"( "u": "\u00fc\ud83d\ude00\u20ac", "e": {}})");
  ASSERT_TRUE(value.has_value());
  ASSERT_TRUE(value->IsObject());
  const auto& members = value->Members();
  // A map would give four here; the repeated "b" keeps its own place, so the order is b, a, b, u,
  // e.
  ASSERT_EQ(5u, members.size());
  EXPECT_EQ("b", members[0].first);
  EXPECT_EQ(TJsonKind::kNumber, members[0].second.Kind());
  // The literal stays "1e2" and is not turned into 100, just as "-0.50" below keeps its last zero.
  EXPECT_EQ("1e2", members[0].second.Text());
  EXPECT_EQ("a", members[1].first);
  ASSERT_EQ(4u, members[1].second.Elements().size());
  EXPECT_EQ("-0.50", members[1].second.Elements()[0].Text());
  EXPECT_EQ(TJsonKind::kTrue, members[1].second.Elements()[1].Kind());
  EXPECT_EQ(TJsonKind::kFalse, members[1].second.Elements()[2].Kind());
  EXPECT_EQ(TJsonKind::kNull, members[1].second.Elements()[3].Kind());
  EXPECT_EQ("b", members[2].first);
  // The length 11 is needed because the decoded text holds a NUL after the "x"; without it the
  // expected string would end there.
  EXPECT_EQ(std::string("x\0y\"\\/\b\f\n\r\t", 11), members[2].second.Text());
  EXPECT_EQ("\xC3\xBC\xF0\x9F\x98\x80\xE2\x82\xAC", members[3].second.Text());
  EXPECT_TRUE(members[4].second.IsObject());
  EXPECT_TRUE(members[4].second.Members().empty());
  // The first of two members with one name counts.
  EXPECT_EQ("1e2", value->Find("b")->Text());
  // Lookup respects case, and an absent name gives a null pointer instead of an error.
  EXPECT_EQ(nullptr, value->Find("B"));
}

// Literals that a double would turn into infinity or zero must survive as text, in an array that
// mixes them with ordinary values.
TEST(ParseJson, KeepsNumbersBeyondTheDoubleRange) {
  // Four hundred nines are far above the largest double, about 1.8e308, without any exponent to
  // give it away.
  std::string huge(400, '9');
  std::optional<TJsonValue> value =
      ParseJson("[1e400, \"1e400 \\\" 7\", -2.5E+999999, " + huge + ", 0, -1e-400]");
  ASSERT_TRUE(value.has_value());
  const auto& elements = value->Elements();
  ASSERT_EQ(6u, elements.size());
  EXPECT_EQ("1e400", elements[0].Text());
  // A string that looks like a huge number, with an escaped quote inside, must stay a string and
  // must not upset the handling of the real numbers around it.
  EXPECT_EQ(TJsonKind::kString, elements[1].Kind());
  EXPECT_EQ("1e400 \" 7", elements[1].Text());
  EXPECT_EQ("-2.5E+999999", elements[2].Text());
  EXPECT_EQ(huge, elements[3].Text());
  EXPECT_EQ("0", elements[4].Text());
  EXPECT_EQ("-1e-400", elements[5].Text());
}

// Scalars are accepted at the top level as well as containers, with blanks, tabs, carriage returns
// and line feeds on either side.
TEST(ParseJson, AcceptsAnyValueWithJsonWhitespaceAround) {
  struct Case { const char* text; TJsonKind kind; };
  static const Case kCases[] = {
      {" \t\r\n{}\n\r\t ", TJsonKind::kObject}, {"[]", TJsonKind::kArray},
      {"\"\"", TJsonKind::kString},            {"-0", TJsonKind::kNumber},
      {"null", TJsonKind::kNull},              {"\ntrue\n", TJsonKind::kTrue},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    std::optional<TJsonValue> value = ParseJson(c.text);
    // A failed assertion leaves the whole test, so the value is not read when empty, but the later
    // cases are then not run either.
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(c.kind, value->Kind());
  }
}

TEST(ParseJson, RefusesAnythingButOneWellFormedValue) {
  // The cases are std::string and not char pointers because some hold a NUL. With its explicit
  // length, "{}" followed by NUL is three bytes and must be refused; as a plain C string it would
  // be the valid "{}".
  static const std::string kCases[] = {
      "", " \n", "{} x", "{}{}", "{\"a\":1,}", "[1,]", "[1 2]", "{\"a\"}", "{'a':1}",
      "// note\n{}", "/* note */ {}", "[NaN]", "[Infinity]", "[01]", "[1.]", "[.5]", "[+1]",
      "[1e]", "[-]", "[0x10]", "[True]", "\xEF\xBB\xBF{}", "\v{}", "\f{}", "{}\v",
      "\xC2\xA0{}", std::string("{}\0", 3), std::string("{}\0x", 4),
      std::string("[\"a\0b\"]", 7), "[\"a\x01\"]", "[\"tab\tinside\"]", "[\"\\x41\"]",
      "[\"\\ud800\"]", "[\"\\ud800\\u0041\"]", "[\"\\udc00\"]", "{\"\\udc00\":1}",
      "[\"\xC3\"]", "[\"\xED\xA0\x80\"]", "[\"\xC0\xAF\"]", "[\"unterminated]",
      // Numbers beyond the double range take a second reading; it must refuse alike.
      "[1e400,]", "[1e400 x]", "[1e400]]", "[1e400, 01]", "{\"a\": 1e400, \"b\"}",
  };
  for (const std::string& text : kCases) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseJson(text).has_value());
  }
}

// Depth counts arrays and objects together: 512 open containers pass and 513 fail, whichever kind
// is the outermost.
TEST(ParseJson, NestsAtMost512Deep) {
  EXPECT_TRUE(ParseJson(Nested(512, "[", "]")).has_value());
  EXPECT_FALSE(ParseJson(Nested(513, "[", "]")).has_value());
  // 256 arrays and 256 objects alternating, the innermost member holding 0.
  std::string mixed = Nested(256, "[{\"a\":", "}]").insert(6 * 256, "0");
  // Each repeat opens two containers with six characters, so 256 repeats reach exactly 512 levels,
  // and the 0 goes in at offset 1536, between the openers and the closers.
  EXPECT_TRUE(ParseJson(mixed).has_value());
  EXPECT_FALSE(ParseJson("[" + mixed + "]").has_value());
  EXPECT_FALSE(ParseJson("{\"a\":" + mixed + "}").has_value());
  // Far too deep and never closed: refused at once, without recursion.
  EXPECT_FALSE(ParseJson(std::string(100000, '[')).has_value());
  // This text is well formed, so only its depth can be the reason for the refusal.
  EXPECT_FALSE(ParseJson(Nested(100000, "{\"a\":", "}")).has_value());
}

// Fixes the printed layout to the byte: two spaces per level, one member or element per line, and
// nothing after the last brace.
TEST(PrintJson, WritesTwoSpaceLayoutWithoutFinalLineFeed) {
  // The tree is built from the inside out, because each child is moved into its parent and must be
  // complete by then.
  TJsonValue inner = TJsonValue::Object();
  inner.Add("n", TJsonValue::Integer(-42));
  inner.Add("empty", TJsonValue::Array());
  TJsonValue list = TJsonValue::Array();
  list.Append(std::move(inner));
  list.Append(TJsonValue::Object());
  list.Append(TJsonValue::Null());
  TJsonValue root = TJsonValue::Object();
  // Members are printed in the order they were added, not sorted by name.
  root.Add("version", TJsonValue::Integer(1));
  root.Add("list", std::move(list));
  root.Add("flags", TJsonValue::Boolean(true));
  root.Add("off", TJsonValue::Boolean(false));
  root.Add("literal", TJsonValue::Number("1e2"));
  // Even an empty array or object takes two lines, with the closing bracket at the indentation of
  // the line that opened it.
  EXPECT_EQ(
      "{\n"
      "  \"version\": 1,\n"
      "  \"list\": [\n"
      "    {\n"
      "      \"n\": -42,\n"
      "      \"empty\": [\n"
      "      ]\n"
      "    },\n"
      "    {\n"
      "    },\n"
      "    null\n"
      "  ],\n"
      "  \"flags\": true,\n"
      "  \"off\": false,\n"
      "  \"literal\": 1e2\n"
      "}",
      PrintJson(root));
  EXPECT_EQ("[\n]", PrintJson(TJsonValue::Array()));
  EXPECT_EQ("\"\"", PrintJson(TJsonValue::String("")));
}

TEST(PrintJson, EscapesQuoteBackslashAndControlCharactersOnly) {
  struct Case { std::string text; const char* written; };
  static const Case kCases[] = {
      {"a\"b\\c", R"("a\"b\\c")"},
      {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
      {std::string("\0\x01\x0b\x1f", 4), R"("\u0000\u0001\u000b\u001f")"},
      {"/ \x7F \xC3\xBC \xE2\x80\xA8 \xF0\x9F\x98\x80", "\"/ \x7F \xC3\xBC \xE2\x80\xA8 \xF0\x9F\x98\x80\""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(c.written, PrintJson(TJsonValue::String(c.text)));
  }
}

// Printing and parsing must be inverse for strings, both as member names and as values.
TEST(PrintJson, EveryStringReadsBackUnchanged) {
  std::string text;
  // Runs through all 128 ASCII codes, NUL, quote and backslash included; the line after adds
  // characters of two, three and four bytes.
  for (int c = 0; c < 0x80; ++c) text += static_cast<char>(c);
  text += "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80";
  TJsonValue root = TJsonValue::Object();
  root.Add(text, TJsonValue::String(text));
  std::optional<TJsonValue> read = ParseJson(PrintJson(root));
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(1u, read->Members().size());
  EXPECT_EQ(text, read->Members()[0].first);
  EXPECT_EQ(text, read->Members()[0].second.Text());
}

// Null converts to the empty text and numbers keep their literal, while containers throw. The
// optional argument only adds the field's name to the message.
TEST(TJsonValue, AsTextGivesScalarsAndRefusesContainers) {
  EXPECT_EQ("abc", TJsonValue::String("abc").AsText());
  EXPECT_EQ("1.50", TJsonValue::Number("1.50").AsText());
  EXPECT_EQ("true", TJsonValue::Boolean(true).AsText());
  EXPECT_EQ("false", TJsonValue::Boolean(false).AsText());
  EXPECT_EQ("", TJsonValue::Null().AsText());
  EXPECT_THAT([] { TJsonValue::Object().AsText("description"); },
              ThrowsMessage<TJsonError>(StrEq("Could not convert value of 'description' to text")));
  EXPECT_THAT([] { TJsonValue::Array().AsText(); },
              ThrowsMessage<TJsonError>(StrEq("Could not convert value to text")));
}

TEST(TJsonValue, AsIntegerReadsDecimalIntegersInInt32Range) {
  struct Case { TJsonValue value; std::int32_t expected; };
  // The lowest value is written as -2147483647 - 1 because 2147483648 does not fit an int before
  // the minus applies. Strings may have leading spaces, a plus sign or leading zeros, which a JSON
  // number may not.
  const Case kCases[] = {
      {TJsonValue::Number("19"), 19},
      {TJsonValue::Number("-0"), 0},
      {TJsonValue::Number("2147483647"), 2147483647},
      {TJsonValue::Number("-2147483648"), -2147483647 - 1},
      {TJsonValue::String("19"), 19},
      {TJsonValue::String("  -7"), -7},
      {TJsonValue::String("+7"), 7},
      {TJsonValue::String("007"), 7},
      {TJsonValue::Boolean(true), 1},
      {TJsonValue::Boolean(false), 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.value.Text());
    EXPECT_EQ(c.expected, c.value.AsInteger());
  }
}

TEST(TJsonValue, AsIntegerRefusesEverythingElse) {
  // The first two lie one beyond either end of the range. "19.0" and "1e2" are refused although
  // they equal whole numbers, since only plain digits count. In strings, leading spaces pass but a
  // trailing blank or a tab does not.
  const TJsonValue kCases[] = {
      TJsonValue::Number("2147483648"), TJsonValue::Number("-2147483649"),
      TJsonValue::Number("99999999999999999999"), TJsonValue::Number("19.0"),
      TJsonValue::Number("1e2"),        TJsonValue::String(""),
      TJsonValue::String(" "),          TJsonValue::String("-"),
      TJsonValue::String("19 "),        TJsonValue::String("\t19"),
      TJsonValue::String("1 9"),        TJsonValue::String("0x13"),
      TJsonValue::String("$13"),        TJsonValue::String("- 7"),
      TJsonValue::String("+-7"),        TJsonValue::String("\xEF\xBC\x91"),
      TJsonValue::Null(),               TJsonValue::Object(),
      TJsonValue::Array(),
  };
  for (const TJsonValue& value : kCases) {
    SCOPED_TRACE(value.Text());
    EXPECT_THAT([&] { value.AsInteger("vat"); },
                ThrowsMessage<TJsonError>(StrEq("Could not convert value of 'vat' to an integer")));
  }
  EXPECT_THAT([] { TJsonValue::Null().AsInteger(); },
              ThrowsMessage<TJsonError>(StrEq("Could not convert value to an integer")));
}

}  // namespace
}  // namespace rechnung::platform
