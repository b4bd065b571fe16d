/*
 * Compares Base64Encode with known results for each padding length, from empty input up to six
 * bytes.
 */
#include "platform/base64.h"

#include <gtest/gtest.h>

namespace rechnung::platform {
namespace {

TEST(Base64Encode, OriginalAlphabetWithPadding) {
  struct Case { std::string bytes; const char* encoded; };
  // The explicit length 3 keeps the trailing NUL, where a plain literal would end.
  const Case kCases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"},
      {std::string("\xFB\xFF\x00", 3), "+/8A"},  // the two characters beyond letters and digits
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.encoded);
    EXPECT_EQ(c.encoded, Base64Encode(c.bytes));
  }
}

}  // namespace
}  // namespace rechnung::platform
