// The plain reader against the full one: wherever ReadPlainDraft reads a draft, it must read
// what TInvoice::ReadDocument reads, and a draft it leaves must be one it cannot read alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "errors.h"
#include "model/invoice.h"
#include "model/plain_draft.h"
#include "platform/json.h"
#include "platform/text.h"

namespace rechnung {
namespace {

using testing_cli::kBom;

// Everything a first-version draft can hold, as one comparable text.
std::string Contents(const TInvoice& invoice) {
  std::string text = "version " + std::to_string(invoice.Version()) + "\n";
  for (const std::string& entry : invoice.Fields().Lines()) text += entry + "\n";
  for (const TInvoiceLine& line : invoice.Lines()) {
    text += "[" + line.Description + "|" + std::to_string(line.Quantity) + "|" + std::to_string(line.UnitPrice) +
            "|" + line.UnitCode + "|" + line.Category + "|" + std::to_string(line.VatRate) + "|" +
            (line.HasDetails() ? "details" : "") + "]\n";
  }
  text += std::to_string(invoice.UnknownMembers().size()) + " unknown, " +
          std::to_string(invoice.ReadingFaults().size()) + " faults, " + std::to_string(invoice.Charges().size()) +
          " charges\n";
  return text;
}

// The full reader's invoice, or its message.
std::string FullReading(const std::string& text) {
  try {
    return Contents(TInvoice::ReadDocument(text));
  } catch (const TConversionError& e) {
    return std::string("error: ") + e.what();
  } catch (const platform::TJsonError& e) {
    return std::string("error: ") + e.what();
  }
}

struct TTally {
  int plain = 0;
  int left = 0;
};

// The text as Load hands it on: valid UTF-8 without its byte-order mark, or nothing.
std::optional<std::string> AsLoadReadsIt(std::string text) {
  if (text.starts_with(kBom)) text.erase(0, 3);
  if (!platform::IsValidUtf8(text)) return std::nullopt;
  return text;
}

void ExpectReadAlike(const std::string& bytes, TTally* tally) {
  const std::optional<std::string> text = AsLoadReadsIt(bytes);
  if (!text) return;
  const std::optional<TInvoice> plain = draft::ReadPlainDraft(*text);
  if (!plain) {
    ++tally->left;
    return;
  }
  ++tally->plain;
  EXPECT_EQ(FullReading(*text), Contents(*plain)) << *text;
}

constexpr char kLine[] =
    R"({"description": "Beratung", "quantity": "2", "price": "50", "unit": "HUR", "category": "S", "vat": 19})";

std::string Draft(const std::string& fields, const std::string& lines, const std::string& version = "1") {
  return "{\"version\": " + version + ", \"fields\": {" + fields + "}, \"lines\": [" + lines + "]}";
}

TEST(PlainDraft, ReadsTheFirstVersionAsTheFullReaderDoes) {
  const std::string kCases[] = {
      Draft("", ""),
      Draft(R"("number": "R-1", "Number": " R-2 ", "note": null, "x": 1e2, "y": true, "z": false)", kLine),
      // A container removes the key; whatever it holds is passed over.
      Draft(R"("currency": {"a": [1, {"b": "c"}]}, "seller_country": [])", std::string(kLine) + "," + kLine),
      // Every scalar a line member may be given as, and members no reader knows.
      Draft("", R"({"vat": "19", "category": null, "unit": 7, "price": 1.5, "quantity": "1,5",)"
                R"( "description": false, "extra": {"quantity": "x"}, "vat": []})"),
      // Only the first member of a name counts, at every level.
      R"({"fields": {"a": "1"}, "lines": [], "version": true, "fields": 7, "lines": {}, "version": 9})",
      R"({"other": {"version": 2}, "version": " +1", "fields": {}, "lines": [], "notes": 5})",
      Draft(R"("a": "\u00fc\ud83d\ude00\u0000")", R"({"description": "\"\\\/\b\f\n\r\t", "quantity": "9",)"
                                                 R"( "price": "0", "unit": "", "category": "", "vat": -2147483648})"),
  };
  for (const std::string& text : kCases) {
    SCOPED_TRACE(text);
    const std::optional<TInvoice> plain = draft::ReadPlainDraft(text);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(FullReading(text), Contents(*plain));
  }
}

TEST(PlainDraft, LeavesEveryDraftItCannotReadAlikeToTheFullReader) {
  std::string many_lines;
  for (int i = 0; i < 1001; ++i) many_lines += std::string(i == 0 ? "" : ",") + kLine;
  const std::string kCases[] = {
      Draft("", kLine, "2"),                              // the second version
      Draft("", "", "\"2\""),                             //
      R"({"fields": {}, "lines": [], "version": 2})",   // ... stated last
      Draft("", "", "0"),                                 // no version the program knows
      Draft("", "", "[1]"),                               //
      R"({"fields": {}, "lines": []})",                 // a member missing
      R"({"version": 1, "lines": []})",                 //
      R"({"version": 1, "fields": {}})",                //
      R"({"version": 1, "fields": [], "lines": []})",   // a member of the wrong kind
      R"({"version": 1, "fields": {}, "lines": {}})",   //
      R"({"version": 1, "fields": "", "lines": []})",   //
      Draft(R"("a=b": "c")", ""),                       // a key that could not be found again
      Draft("", "7"),                                   // a line that is no object
      Draft("", R"({"description": "x"})"),             // a line without its members
      Draft("", R"({"description": {}, "quantity": "1", "price": "1", "unit": "", "category": "", "vat": 1})"),
      Draft("", R"({"description": "", "quantity": "-1", "price": "1", "unit": "", "category": "", "vat": 1})"),
      Draft("", R"({"description": "", "quantity": "1", "price": "1", "unit": "", "category": "", "vat": 1.5})"),
      Draft("", many_lines),                            // more lines than a draft may hold
      Draft("", "") + " x",                             // no JSON at all
      "[]",                                             // no object
      R"({"version": 1, "fields": {"a": "\udc00"}, "lines": []})",  // no UTF-8 once decoded
  };
  for (const std::string& text : kCases) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(draft::ReadPlainDraft(text).has_value());
    const std::string full = FullReading(text);
    EXPECT_TRUE(full.starts_with("error: ") || full.starts_with("version 2")) << full;
  }
}

std::vector<std::string> DraftsIn(const std::vector<std::filesystem::path>& folders) {
  std::vector<std::string> drafts;
  for (const std::filesystem::path& folder : folders) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() == ".json") drafts.push_back(testing_cli::ReadBytes(entry.path().string()));
    }
  }
  return drafts;
}

// Every draft of the examples, the pinned outputs and the fuzz seeds read alike, and so does
// every one-byte change of the examples and seeds.
TEST(PlainDraft, EveryDraftOfTheTreeAndEverySmallChangeOfItReadAlike) {
  const std::filesystem::path examples(QUITTOR_EXAMPLES);
  const std::filesystem::path corpus = examples.parent_path() / "fuzz" / "corpus";
  const std::vector<std::string> seeds = DraftsIn({examples, corpus / "draft_load", corpus / "draft_xml"});
  const std::vector<std::string> pinned = DraftsIn(
      {testing_cli::TestDataFile("pinned"), testing_cli::TestDataFile("extract-pinned")});
  ASSERT_GE(seeds.size(), 15u);
  ASSERT_GE(pinned.size(), 30u);
  TTally tally;
  for (const std::string& draft : pinned) ExpectReadAlike(draft, &tally);
  static const std::string kPieces[] = {"", "-", "1", "2", ".", ",", "\"", "\\", "=", "]", "}", " "};
  for (const std::string& draft : seeds) {
    ExpectReadAlike(draft, &tally);
    // The changes of the first 400 bytes reach the version, header fields and a line.
    for (std::size_t pos = 0; pos < std::min<std::size_t>(draft.size(), 400); ++pos) {
      for (const std::string& piece : kPieces) {
        std::string replaced = draft;
        replaced.replace(pos, 1, piece);
        ExpectReadAlike(replaced, &tally);
        std::string inserted = draft;
        inserted.insert(pos, piece);
        ExpectReadAlike(inserted, &tally);
      }
    }
    if (HasFailure()) break;  // one draft's worth of differences is enough to read
  }
  // Both readers must have had their share, or the comparison shows nothing.
  EXPECT_GT(tally.plain, 10000);
  EXPECT_GT(tally.left, 10000);
}

}  // namespace
}  // namespace rechnung
