/*
 * Checks that write requests and writer replies survive encoding and decoding, and that the
 * decoders refuse bytes that are cut short, continued or out of order. Sample supplies the request
 * that the tests encode and then damage, and ExpectSame compares field by field. The damaging
 * tests build records by hand, so they depend on the layout: a tag byte, a length of eight bytes
 * with the low byte first, then the content.
 */
#include "platform/pdf_writer_protocol.h"

#include <gtest/gtest.h>

namespace rechnung::platform {
namespace {

TPdfWriteRequest Sample() {
  TPdfWriteRequest request;
  request.xml = std::string("\xEF\xBB\xBF<a>\0</a>", 10);
  request.xml_name = "factur-x.xml";
  request.conformance_level = "EN 16931";
  request.title = "Rechnung RE-1";
  request.producer = "Quittor 0.1.0";
  request.language = "de";
  request.page.push_back(TBlock{TBlockKind::kTitle, {}, {TRow{{"Rechnung <&> \xC3\xA4"}, false, false}}});
  // The three rows differ in their cells: filled ones, two empty ones and none at all. Decoding
  // must keep the last two apart.
  request.page.push_back(TBlock{TBlockKind::kTable,
                                {{"Pos.", 100, TAlign::kRight}, {"Beschreibung", 0, TAlign::kLeft}},
                                {TRow{{"1", "Regal"}, false, false}, TRow{{"", ""}, true, true}, TRow{{}, false, true}}});
  // This block has to stay last and empty: WithRecord adds its record right behind it, and the
  // results expected in RefusesRecordsOutOfTheirPlace follow from that.
  request.page.push_back(TBlock{TBlockKind::kSums, {}, {}});
  return request;
}

void ExpectSame(const TPdfWriteRequest& expected, const TPdfWriteRequest& actual) {
  EXPECT_EQ(expected.xml, actual.xml);
  EXPECT_EQ(expected.xml_name, actual.xml_name);
  EXPECT_EQ(expected.conformance_level, actual.conformance_level);
  EXPECT_EQ(expected.title, actual.title);
  EXPECT_EQ(expected.producer, actual.producer);
  EXPECT_EQ(expected.language, actual.language);
  EXPECT_EQ(expected.visible_pdf, actual.visible_pdf);
  // The sizes are asserted before the loops index both sides. A failed assertion leaves only this
  // helper, and the calling test goes on.
  ASSERT_EQ(expected.page.size(), actual.page.size());
  for (std::size_t b = 0; b < expected.page.size(); ++b) {
    SCOPED_TRACE(b);
    const TBlock& e = expected.page[b];
    const TBlock& a = actual.page[b];
    EXPECT_EQ(e.kind, a.kind);
    ASSERT_EQ(e.columns.size(), a.columns.size());
    for (std::size_t c = 0; c < e.columns.size(); ++c) {
      EXPECT_EQ(e.columns[c].heading, a.columns[c].heading);
      EXPECT_EQ(e.columns[c].width, a.columns[c].width);
      EXPECT_EQ(e.columns[c].align, a.columns[c].align);
    }
    ASSERT_EQ(e.rows.size(), a.rows.size());
    for (std::size_t r = 0; r < e.rows.size(); ++r) {
      EXPECT_EQ(e.rows[r].cells, a.rows[r].cells);
      EXPECT_EQ(e.rows[r].strong, a.rows[r].strong);
      EXPECT_EQ(e.rows[r].rule_above, a.rows[r].rule_above);
    }
  }
}

TEST(PdfWriteRequest, DecodesWhatItEncodes) {
  const std::optional<TPdfWriteRequest> decoded = DecodePdfWriteRequest(EncodePdfWriteRequest(Sample()));
  ASSERT_TRUE(decoded);
  ExpectSame(Sample(), *decoded);
  TPdfWriteRequest visible = Sample();
  visible.page.clear();
  // The explicit length of 11 carries the bytes past the NUL, where a plain literal would end.
  visible.visible_pdf = std::string("%PDF-1.7\n\0\xFF", 11);
  const std::optional<TPdfWriteRequest> decoded_visible = DecodePdfWriteRequest(EncodePdfWriteRequest(visible));
  ASSERT_TRUE(decoded_visible);
  ExpectSame(visible, *decoded_visible);
}

TEST(PdfWriteRequest, RefusesAnythingButOneWholeRequest) {
  const std::string whole = EncodePdfWriteRequest(Sample());
  // Starts with the empty string and stops one byte before the whole, which alone is valid.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    SCOPED_TRACE(size);
    EXPECT_FALSE(DecodePdfWriteRequest(whole.substr(0, size)));
  }
  EXPECT_FALSE(DecodePdfWriteRequest(whole + "E"));
  EXPECT_FALSE(DecodePdfWriteRequest(whole + whole));
}

// One record in the place of the last block's first one, before the end record.
std::string WithRecord(char tag, std::string_view bytes) {
  TPdfWriteRequest request = Sample();
  std::string encoded = EncodePdfWriteRequest(request);
  std::string record(1, tag);
  std::uint64_t length = bytes.size();
  // Writes the low byte first: for "10" the length 2 becomes 02 and seven zero bytes.
  for (int i = 0; i < 8; ++i, length >>= 8) record.push_back(static_cast<char>(length & 0xFF));
  record.append(bytes);
  // The end record is nine bytes, a tag and a length of zero, so this puts the new record directly
  // before it.
  encoded.insert(encoded.size() - 9, record);
  return encoded;
}

TEST(PdfWriteRequest, RefusesRecordsOutOfTheirPlace) {
  struct Case {
    char tag;
    std::string_view bytes;
    bool accepted;
  };
  // The last block is the sums block, without columns and rows: a row may start, a column
  // may not follow rows, widths and alignments need a column.
  static const Case kCases[] = {
      {'R', "s", true}, {'R', "x", false}, {'D', "a", false}, {'W', "10", false}, {'J', "l", false},
      {'B', "G", true}, {'B', "Z", false}, {'B', "", false},  {'?', "", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(1, c.tag) + std::string(c.bytes));
    // Only acceptance is compared; what an accepted record adds to the request is not looked at.
    EXPECT_EQ(c.accepted, DecodePdfWriteRequest(WithRecord(c.tag, c.bytes)).has_value());
  }
  // A width beyond the page or not a number.
  TPdfWriteRequest request = Sample();
  // "1e3" begins with a valid digit, so reading only the leading digits would wrongly yield 1.
  for (const char* width : {"2101", "-1", "1e3", ""}) {
    std::string encoded = EncodePdfWriteRequest(request);
    // The width record of the column "Pos.", 12 bytes in all: the tag, the length 3 and the digits
    // "100".
    const std::string good = std::string("W") + std::string("\x03\0\0\0\0\0\0\0", 8) + "100";
    const std::size_t at = encoded.find(good);
    ASSERT_NE(std::string::npos, at);
    std::string bad = std::string("W");
    std::uint64_t length = std::string_view(width).size();
    for (int i = 0; i < 8; ++i, length >>= 8) bad.push_back(static_cast<char>(length & 0xFF));
    bad += width;
    // The record is exchanged as a whole because its length changes with the digits, from 3 to 4
    // for "2101". The lengths stay true, so the refusal is due to the width itself.
    encoded.replace(at, good.size(), bad);
    EXPECT_FALSE(DecodePdfWriteRequest(encoded)) << width;
  }
}

TEST(PdfWriterReply, DecodesWhatItEncodesAndNothingElse) {
  // Both fields are filled with different values, so that a mix-up of the two would show, and the
  // document ends in a NUL that must not be lost.
  const TPdfWriterReply reply{std::string("%PDF\0", 5), "Helvetica"};
  const std::string whole = EncodePdfWriterReply(reply);
  const std::optional<TPdfWriterReply> decoded = DecodePdfWriterReply(whole);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(reply.pdf, decoded->pdf);
  EXPECT_EQ(reply.detail, decoded->detail);
  for (std::size_t size = 0; size < whole.size(); ++size) EXPECT_FALSE(DecodePdfWriterReply(whole.substr(0, size)));
  EXPECT_FALSE(DecodePdfWriterReply(whole + "E"));
}

}  // namespace
}  // namespace rechnung::platform
