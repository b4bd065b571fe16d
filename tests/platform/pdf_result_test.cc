#include "platform/pdf_result.h"

#include <gtest/gtest.h>

namespace rechnung::platform {
namespace {

TPdfContent Sample() {
  TPdfContent content;
  content.text = "Seite 1 \xC3\xA4\f\f";
  content.files.push_back({"factur-x.xml", "text/xml", std::string("<a/>\0\xFF", 6)});
  content.files.push_back({"", "", ""});
  return content;
}

TEST(PdfResult, DecodesWhatItEncodes) {
  const std::optional<TPdfContent> decoded = DecodePdfResult(EncodePdfResult(Sample()));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(Sample().text, decoded->text);
  ASSERT_EQ(2u, decoded->files.size());
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(Sample().files[i].name, decoded->files[i].name);
    EXPECT_EQ(Sample().files[i].mime, decoded->files[i].mime);
    EXPECT_EQ(Sample().files[i].data, decoded->files[i].data);
  }
  EXPECT_TRUE(DecodePdfResult(EncodePdfResult(TPdfContent{})));
}

TEST(PdfResult, RefusesAnythingButOneWholeResult) {
  const std::string whole = EncodePdfResult(Sample());
  // Every result cut short, including one cut inside a length.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    SCOPED_TRACE(size);
    EXPECT_FALSE(DecodePdfResult(whole.substr(0, size)));
  }
  EXPECT_FALSE(DecodePdfResult(whole + "E"));
  EXPECT_FALSE(DecodePdfResult(whole + whole));
  TPdfContent bad_text;
  bad_text.text = "M\xFCller";
  EXPECT_FALSE(DecodePdfResult(EncodePdfResult(bad_text)));
  TPdfContent bad_name;
  bad_name.files.push_back({"M\xFCller.xml", "", ""});
  EXPECT_FALSE(DecodePdfResult(EncodePdfResult(bad_name)));
  // A file's length that claims more than follows: the bytes after it are not read as a
  // record of their own.
  std::string claims_more = EncodePdfResult(TPdfContent{});
  claims_more.insert(claims_more.size() - 9, std::string("N\x09\0\0\0\0\0\0\0", 9));
  EXPECT_FALSE(DecodePdfResult(claims_more));
}

}  // namespace
}  // namespace rechnung::platform
