#include "extract/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"

namespace rechnung {
namespace {

// The lines as found by removing every carriage return and splitting the rest at each line
// feed; a text that is empty once they are gone has no line.
std::vector<std::string> SplitWithoutCarriageReturns(std::string_view text) {
  const std::string plain = platform::RemoveChar(text, '\r');
  std::vector<std::string> lines;
  if (plain.empty()) return lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = plain.find('\n', start);
    lines.push_back(plain.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

TEST(TextLines, AreTheLinesOfTheTextWithoutCarriageReturns) {
  static const char* const kTexts[] = {
      "", "\r", "\r\r", "\n", "a", "a\n", "a\r\nb\r\n", "\r\na", "a\rb\nc\r", "a\r\r\n\r\nb", "\n\n\r\n", " \r x \n",
  };
  for (const char* text : kTexts) {
    TTextLines lines(text);
    std::vector<std::string> read;
    for (std::size_t start = lines.First(); start < lines.End();) {
      std::size_t next = 0;
      read.emplace_back(lines.Line(start, next));
      EXPECT_GT(next, start) << text;
      start = next;
    }
    EXPECT_EQ(SplitWithoutCarriageReturns(text), read) << "text of " << std::string(text).size() << " bytes";
  }
}

}  // namespace
}  // namespace rechnung
