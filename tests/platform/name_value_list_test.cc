/*
 * Checks that a name is matched without regard to case and its entry replaced where it stands.
 */
#include "platform/name_value_list.h"

#include <gtest/gtest.h>

namespace rechnung::platform {
namespace {

TEST(NameValueList, FirstCaseInsensitiveMatchReplacedInPlace) {
  TNameValueList list;
  list.Set("note", "a=b");
  list.Set("date", "2024-01-01");
  list.Set("NOTE", "c");
  ASSERT_EQ(2u, list.Count());
  EXPECT_EQ("NOTE=c", list.Line(0));  // written with the name of the latest call
  EXPECT_EQ("c", list.Value("Note"));
  EXPECT_EQ("", list.Value("missing"));
  // A value with equals signs in it must not shift the border between name and value.
  list.Set("x", "1=2=3");
  EXPECT_EQ("1=2=3", list.Value("x"));
  EXPECT_EQ("x", list.NameAt(2));
  list.Remove("Date");
  EXPECT_EQ(2u, list.Count());
  EXPECT_EQ(TNameValueList::npos, list.IndexOf("date"));
}

}  // namespace
}  // namespace rechnung::platform
