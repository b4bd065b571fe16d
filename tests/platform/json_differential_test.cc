// ParseJson against RapidJSON reading the same text unchanged, as a second and strict
// parser: it must accept exactly what RapidJSON accepts and give the same values, numbers
// as written included. ParseJson hides every number from its reader (see json.cc), so this
// is what shows that the hiding neither lets a malformed document through nor refuses a
// well-formed one. Where the two are meant to differ, the reference says so itself:
// nesting beyond 512, strings that are no UTF-8 once decoded (a lone "\udc00"), and numbers
// beyond the double range, which RapidJSON cannot decide on and ParseJson keeps.
#include <gtest/gtest.h>
#include <rapidjson/reader.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "platform/json.h"
#include "platform/text.h"

namespace rechnung::platform {
namespace {

// One form of a value tree that both parsers can be brought to: kinds, texts byte by byte,
// number literals as written, members in file order.
void AppendText(std::string* out, char kind, std::string_view text) {
  out->push_back(kind);
  out->append(std::to_string(text.size()));
  out->push_back(':');
  out->append(text);
}

void Describe(const TJsonValue& value, std::string* out) {
  switch (value.Kind()) {
    case TJsonKind::kNull: out->push_back('n'); return;
    case TJsonKind::kFalse: out->push_back('f'); return;
    case TJsonKind::kTrue: out->push_back('t'); return;
    case TJsonKind::kNumber: AppendText(out, '#', value.Text()); return;
    case TJsonKind::kString: AppendText(out, 's', value.Text()); return;
    case TJsonKind::kObject:
      out->push_back('{');
      for (const TJsonValue::TMember& member : value.Members()) {
        AppendText(out, 'k', member.first);
        Describe(member.second, out);
      }
      out->push_back('}');
      return;
    case TJsonKind::kArray:
      out->push_back('[');
      for (const TJsonValue& element : value.Elements()) Describe(element, out);
      out->push_back(']');
      return;
  }
}

// The same form straight from the reader's events. Read in place and with numbers as
// their text, the reader needs no stack of its own (see json.cc on why that matters).
class TReference : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TReference> {
 public:
  bool Null() { return Put("n"); }
  bool Bool(bool value) { return Put(value ? "t" : "f"); }
  bool RawNumber(const char* text, rapidjson::SizeType length, bool /*copy*/) {
    AppendText(&out_, '#', std::string_view(text, length));
    return true;
  }
  bool String(const char* text, rapidjson::SizeType length, bool /*copy*/) {
    return Text('s', std::string_view(text, length));
  }
  bool Key(const char* text, rapidjson::SizeType length, bool /*copy*/) {
    return Text('k', std::string_view(text, length));
  }
  bool StartObject() { return Open('{'); }
  bool EndObject(rapidjson::SizeType /*count*/) { return Close('}'); }
  bool StartArray() { return Open('['); }
  bool EndArray(rapidjson::SizeType /*count*/) { return Close(']'); }

  const std::string& Out() const { return out_; }

 private:
  bool Put(const char* text) {
    out_ += text;
    return true;
  }
  bool Text(char kind, std::string_view text) {
    if (!IsValidUtf8(text)) return false;  // no UTF-8 text can hold it
    AppendText(&out_, kind, text);
    return true;
  }
  bool Open(char bracket) {
    if (++depth_ > 512) return false;
    out_.push_back(bracket);
    return true;
  }
  bool Close(char bracket) {
    --depth_;
    out_.push_back(bracket);
    return true;
  }

  std::string out_;
  int depth_ = 0;
};

enum class TVerdict { kAccepted, kRefused, kUndecided };

struct TReading {
  TVerdict verdict;
  std::string tree;  // when accepted
};

TReading ReadByReference(const std::string& text) {
  std::string buffer = text;  // read in place: the reader writes decoded strings into it
  rapidjson::InsituStringStream stream(buffer.data());
  TReference handler;
  rapidjson::Reader reader;
  constexpr unsigned kFlags =
      rapidjson::kParseInsituFlag | rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag;
  rapidjson::ParseResult result = reader.Parse<kFlags>(stream, handler);
  if (result.Code() == rapidjson::kParseErrorNumberTooBig) return {TVerdict::kUndecided, ""};
  // The reader takes a NUL byte for the end of the text; what follows it is still text.
  if (result.IsError() || stream.Tell() != text.size()) return {TVerdict::kRefused, ""};
  return {TVerdict::kAccepted, handler.Out()};
}

TReading ReadByLayer(const std::string& text) {
  std::optional<TJsonValue> value = ParseJson(text);
  if (!value) return {TVerdict::kRefused, ""};
  std::string tree;
  Describe(*value, &tree);
  return {TVerdict::kAccepted, tree};
}

// Counts of the texts compared; a reference that cannot decide is counted apart.
struct TTally {
  int compared = 0;
  int accepted = 0;
  int undecided = 0;
};

void ExpectSameReading(const std::string& text, TTally* tally) {
  const TReading reference = ReadByReference(text);
  const TReading layer = ReadByLayer(text);
  if (reference.verdict == TVerdict::kUndecided) {
    ++tally->undecided;
    return;
  }
  ++tally->compared;
  if (reference.verdict == TVerdict::kAccepted) ++tally->accepted;
  EXPECT_EQ(reference.verdict, layer.verdict) << "text: " << text;
  EXPECT_EQ(reference.tree, layer.tree) << "text: " << text;
}

// Every number form in the places a number can stand in a draft.
std::vector<std::string> InContexts(const std::string& number) {
  return {number,
          " " + number + "\n",
          "[" + number + "]",
          "[1," + number + ",2]",
          "[" + number + " ]",
          "{\"a\":" + number + "}",
          "{\"version\": " + number + ", \"fields\": {\"note\": " + number + "}, \"lines\": []}",
          "[\"" + number + "\", " + number + "]"};
}

TEST(JsonAgainstReference, NumberFormsAreReadByTheStandardGrammarOnly) {
  struct Case {
    const char* number;
    bool valid;
  };
  static const Case kCases[] = {
      // Refused: each was once taken for a number, or for two.
      {"-", false}, {"--1", false}, {"--0", false}, {"-01", false}, {"01", false}, {"00", false},
      {"1.", false}, {".5", false}, {"-.5", false}, {"1.e5", false}, {"1..5", false}, {"1.5.2", false},
      {"1e", false}, {"1e+", false}, {"1e-", false}, {"1E+-1", false}, {"1e5.5", false}, {"1e5e5", false},
      {"0x1", false}, {"+1", false}, {"1-1", false}, {"1+1", false}, {"- 1", false}, {"-a", false},
      {"Infinity", false}, {"-Infinity", false}, {"NaN", false}, {"1 2", false}, {"\xEF\xBC\x91", false},
      // Accepted, literal kept.
      {"0", true}, {"-0", true}, {"7", true}, {"-19", true}, {"10", true}, {"1.5", true}, {"-0.0", true},
      {"1e5", true}, {"1E5", true}, {"1e+5", true}, {"1E-5", true}, {"0e0", true}, {"-0.0e-0", true},
      {"123456789012345678901234567890", true}, {"1E400", true}, {"-1e-400", true}, {"2.5E+999999", true},
  };
  TTally tally;
  for (const Case& c : kCases) {
    for (const std::string& text : InContexts(c.number)) {
      SCOPED_TRACE(text);
      const TReading layer = ReadByLayer(text);
      EXPECT_EQ(c.valid ? TVerdict::kAccepted : TVerdict::kRefused, layer.verdict);
      ExpectSameReading(text, &tally);
    }
  }
  // The reference decided on every case but those beyond the double range.
  EXPECT_EQ(2 * 8, tally.undecided);
}

TEST(JsonAgainstReference, FuzzSeedsAndEverySmallChangeOfThemReadAlike) {
  const std::filesystem::path corpus = std::filesystem::path(QUITTOR_EXAMPLES).parent_path() / "fuzz" / "corpus";
  std::vector<std::string> seeds;
  for (const char* target : {"draft_load", "draft_xml"}) {
    for (const auto& entry : std::filesystem::directory_iterator(corpus / target)) {
      seeds.push_back(testing_cli::ReadBytes(entry.path().string()));
    }
  }
  ASSERT_GE(seeds.size(), 5u);
  // What a number, a string and the structure around them can be broken or continued by.
  static const std::string kPieces[] = {"", "-", "--", "0", "1", ".", "e", "+", "\"", "\\", ",", " ", "]", "}",
                                        std::string(1, '\0'), "\xC3"};
  TTally tally;
  for (const std::string& seed : seeds) {
    ExpectSameReading(seed, &tally);
    for (std::size_t pos = 0; pos < seed.size(); ++pos) {
      for (const std::string& piece : kPieces) {
        std::string replaced = seed;
        replaced.replace(pos, 1, piece);
        ExpectSameReading(replaced, &tally);
        std::string inserted = seed;
        inserted.insert(pos, piece);
        ExpectSameReading(inserted, &tally);
      }
    }
    if (HasFailure()) break;  // one seed's worth of differences is enough to read
  }
  EXPECT_GT(tally.compared, 100000);
  EXPECT_GT(tally.accepted, 10000);
  EXPECT_LT(tally.undecided, tally.compared / 100);
}

}  // namespace
}  // namespace rechnung::platform
