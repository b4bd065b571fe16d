/*
 * Pins the draft file format through TInvoice::Save and TInvoice::Load on real files in a
 * temporary directory. The save tests compare whole files byte for byte; the load tests build a
 * JSON text from small helpers, write it and look at the resulting invoice. Loading starts from
 * the default fields, checks the draft in a set order and reports the first problem it meets. It
 * must be all or nothing, which is checked by loading a run of bad files into one filled invoice
 * and comparing it after each.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "errors.h"
#include "model/invoice.h"
#include "platform/utf8_file.h"

namespace rechnung {
namespace {

using testing_cli::kBom;
using testing_cli::ReadBytes;
using testing_cli::TTempDir;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// The exact text of a draft without lines: two blanks of indent per level, the empty array still
// spread over two lines, and no line break at the end. The byte order mark is not part of it, so
// the test puts that in front.
constexpr char kNewDraft[] =
    "{\n"
    "  \"version\": 1,\n"
    "  \"fields\": {\n"
    "    \"currency\": \"EUR\",\n"
    "    \"seller_country\": \"DE\",\n"
    "    \"buyer_country\": \"DE\"\n"
    "  },\n"
    "  \"lines\": [\n"
    "  ]\n"
    "}";

// Takes amounts as raw ten-thousandths, so 15000 stands for 1.5, and passes everything on
// unchecked. That lets the tests build lines with empty texts or a negative rate.
TInvoiceLine Line(std::string description, Currency quantity, Currency price, std::string unit,
                  std::string category, std::int32_t vat) {
  TInvoiceLine line;
  line.Description = std::move(description);
  line.Quantity = quantity;
  line.UnitPrice = price;
  line.UnitCode = std::move(unit);
  line.Category = std::move(category);
  line.VatRate = vat;
  return line;
}

// Everything Load may change, as one comparable text.
std::string Contents(const TInvoice& invoice) {
  std::string text;
  for (const std::string& entry : invoice.Fields().Lines()) text += entry + "\n";
  for (const TInvoiceLine& line : invoice.Lines()) {
    // Amounts go in as raw integers, so the comparison does not lean on amount formatting.
    text += "[" + line.Description + "|" + std::to_string(line.Quantity) + "|" +
            std::to_string(line.UnitPrice) + "|" + line.UnitCode + "|" + line.Category + "|" +
            std::to_string(line.VatRate) + "]\n";
  }
  return text;
}

// A valid draft around the given "fields" members and "lines" elements.
std::string Draft(const std::string& fields, const std::string& lines) {
  // The pieces go in unescaped, so a caller can pass valid JSON as well as a deliberate break such
  // as a trailing comma.
  return "{\"version\": 1, \"fields\": {" + fields + "}, \"lines\": [" + lines + "]}";
}

// Loads as quantity 20000 and price 500000, and serves wherever a test needs a line that is not
// itself the cause of a failure.
constexpr char kGoodLine[] =
    R"({"description": "Beratung", "quantity": "2", "price": "50", "unit": "HUR",)"
    R"( "category": "S", "vat": 19})";

std::string Repeated(const std::string& element, std::size_t count) {
  std::string text;
  // The comma goes before every element but the first, so the list has no trailing comma, which
  // the loader refuses. A count of zero gives an empty text.
  for (std::size_t i = 0; i < count; ++i) text += (i == 0 ? "" : ",") + element;
  return text;
}

// GoogleTest builds a new fixture for each test, so each one works with its own TTempDir. Within a
// test, every LoadBytes call writes to the same file name, so nothing may rely on the bytes of an
// earlier call.
class DraftFileTest : public ::testing::Test {
 protected:
  // Loads the bytes as a draft file into a new invoice.
  TInvoice LoadBytes(const std::string& bytes) {
    // Starts from a new invoice each time, so the defaults are in place before the load. An
    // exception from Load passes straight through to the matcher in the calling test.
    TInvoice invoice;
    invoice.Load(dir_.Write("draft.json", bytes));
    return invoice;
  }

  TTempDir dir_;
};

TEST_F(DraftFileTest, SavesNewInvoiceByteForByte) {
  TInvoice invoice;
  invoice.Save(dir_.File("new.json"));
  EXPECT_EQ(std::string(kBom) + kNewDraft, ReadBytes(dir_.File("new.json")));
}

TEST_F(DraftFileTest, SavesLinesWithAmountsAsStringsAndEscapes) {
  TInvoice invoice;
  invoice.SetValue("note", "a=b");
  invoice.Lines().push_back(Line("Q\"B\\T\tü\x01", 15000, 1, "C62", "S", 19));
  // Empty texts, a zero price and a negative rate are written as they are; Save does not refuse
  // them.
  invoice.Lines().push_back(Line("", 10000, 0, "", "", -7));
  invoice.Save(dir_.File("lines.json"));
  EXPECT_EQ(std::string(kBom) +
                "{\n"
                "  \"version\": 1,\n"
                "  \"fields\": {\n"
                "    \"currency\": \"EUR\",\n"
                "    \"seller_country\": \"DE\",\n"
                "    \"buyer_country\": \"DE\",\n"
                "    \"note\": \"a=b\"\n"
                "  },\n"
                "  \"lines\": [\n"
                "    {\n"
                "      \"description\": \"Q\\\"B\\\\T\\tü\\u0001\",\n"
                "      \"quantity\": \"1.5\",\n"
                "      \"price\": \"0.0001\",\n"
                "      \"unit\": \"C62\",\n"
                "      \"category\": \"S\",\n"
                "      \"vat\": 19\n"
                "    },\n"
                "    {\n"
                "      \"description\": \"\",\n"
                "      \"quantity\": \"1\",\n"
                "      \"price\": \"0\",\n"
                "      \"unit\": \"\",\n"
                "      \"category\": \"\",\n"
                "      \"vat\": -7\n"
                "    }\n"
                "  ]\n"
                "}",
            ReadBytes(dir_.File("lines.json")));
}

TEST_F(DraftFileTest, SavedDraftLoadsBackEqual) {
  TInvoice saved;
  saved.SetValue("note", "Danke = gern");
  saved.SetValue("number", "R-2024/001");
  saved.SetValue("seller_country", "AT");
  // The quantity 123456789 uses all four decimals, 12345.6789, so any rounding on the way through
  // the text would show. The slash and the delete character must survive too.
  saved.Lines().push_back(Line("Q\"B\\T\tü\x01 /\x7F", 123456789, 1000000000, "HUR", "S", 19));
  saved.Lines().push_back(Line("Zweite", 1, 0, "C62", "E", 0));
  saved.Save(dir_.File("round.json"));

  TInvoice loaded;
  loaded.Load(dir_.File("round.json"));
  EXPECT_EQ(Contents(saved), Contents(loaded));
  // The changed seller_country keeps its default position, and new names follow in the order they
  // were set. A value may hold "=" itself, so whoever reads these entries has to split at the
  // first one.
  EXPECT_THAT(loaded.Fields().Lines(),
              ElementsAre("currency=EUR", "seller_country=AT", "buyer_country=DE", "note=Danke = gern",
                          "number=R-2024/001"));
}

TEST_F(DraftFileTest, LoadsFieldsInFileOrderOverTheDefaults) {
  struct Case { std::string fields; std::vector<std::string> expected; };
  // Field names match without regard to case, and the last member wins with its own spelling, so
  // "note" then "Note" leaves "Note=y". A blank, an object or an array removes the field, default
  // or not. Numbers keep the spelling they have in the file: 1.50 stays 1.50, and 1e400, beyond
  // the range of a double, is not converted.
  const Case kCases[] = {
      {"", {"currency=EUR", "seller_country=DE", "buyer_country=DE"}},
      {R"("note": "x", "currency": "USD")",
       {"currency=USD", "seller_country=DE", "buyer_country=DE", "note=x"}},
      {R"("currency": "", "seller_country": {}, "buyer_country": [1])", {}},
      {R"("Note": "a", "number": " \t 7 \n", "NOTE": "b", "note": " ")",
       {"currency=EUR", "seller_country=DE", "buyer_country=DE", "number=7"}},
      {R"("a": 1.50, "b": true, "c": false, "d": null, "e": 1e400)",
       {"currency=EUR", "seller_country=DE", "buyer_country=DE", "a=1.50", "b=true", "c=false",
        "d=null", "e=1e400"}},
      {R"("note": "x", "Note": "y")",
       {"currency=EUR", "seller_country=DE", "buyer_country=DE", "Note=y"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.fields);
    EXPECT_EQ(c.expected, LoadBytes(Draft(c.fields, "")).Fields().Lines());
  }
}

TEST_F(DraftFileTest, LoadsLineMembersOfEveryScalarKind) {
  struct Case { std::string line; std::string expected; };
  // Line members follow other rules than fields. The first of two equal names wins, so a null
  // description stays empty although "second" follows, and texts are not trimmed, so the category
  // " s " keeps its blanks. Amounts and the rate may be strings or numbers, and true counts as the
  // rate 1.
  const Case kCases[] = {
      {kGoodLine, "[Beratung|20000|500000|HUR|S|19]\n"},
      {R"({"vat": "19", "category": " s ", "unit": 7, "price": "0,5", "quantity": 2,)"
       R"( "description": null, "extra": {}, "description": "second"})",
       "[|20000|5000|7| s |19]\n"},
      {R"({"description": 1.50, "quantity": " 1,5 ", "price": "007", "unit": true,)"
       R"( "category": false, "vat": " -7"})",
       "[1.50|15000|70000|true|false|-7]\n"},
      {R"({"description": "", "quantity": "1", "price": "0", "unit": "", "category": "",)"
       R"( "vat": true})",
       "[|10000|0|||1]\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    TInvoice invoice = LoadBytes(Draft("", c.line));
    EXPECT_EQ("currency=EUR\nseller_country=DE\nbuyer_country=DE\n" + c.expected, Contents(invoice));
  }
}

TEST_F(DraftFileTest, AcceptsFileFormsThatAreStillOneDraft) {
  // A byte order mark, outer whitespace and another member order are all accepted. A repeated
  // version member and an unknown one are tolerated, and the version may also be the string "1" or
  // true.
  const std::string kCases[] = {
      Draft("", kGoodLine),
      std::string(kBom) + Draft("", kGoodLine),
      Draft("", kGoodLine) + "\n",
      " \r\n\t" + Draft("", kGoodLine) + "\r\n",
      R"({"lines": [)" + std::string(kGoodLine) + R"(], "extra": [1], "fields": {},)"
          R"( "version": 1, "version": 2})",
      R"({"version": "1", "fields": {}, "lines": [)" + std::string(kGoodLine) + "]}",
      R"({"version": true, "fields": {}, "lines": [)" + std::string(kGoodLine) + "]}",
  };
  for (const std::string& bytes : kCases) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(1u, LoadBytes(bytes).Lines().size());
  }
}

TEST_F(DraftFileTest, LoadsAtMost1000Lines) {
  // 1000 is the last count that loads. The draft below has 1001 elements, led by a 5 that would
  // otherwise raise "Ungültige Position."
  EXPECT_EQ(1000u, LoadBytes(Draft("", Repeated(kGoodLine, 1000))).Lines().size());
  // Refused before any line is read: the first element is no line at all.
  EXPECT_THAT([&] { LoadBytes(Draft("", "5," + Repeated(kGoodLine, 1000))); },
              ThrowsMessage<TConversionError>(StrEq("Zu viele Positionen.")));
}

TEST_F(DraftFileTest, NestingOf512LoadsAndDeeperIsNoDraft) {
  // The draft object and "fields" make two levels; the note's arrays add the rest.
  auto with_note_depth = [](std::size_t arrays) {
    return Draft("\"note\": " + std::string(arrays, '[') + std::string(arrays, ']'), "");
  };
  // With 510 arrays the depth is 2 + 510 = 512, the deepest that loads; 511 arrays give 513. The
  // count stays at the three defaults because a field holding an array is treated as removed.
  EXPECT_EQ(3u, LoadBytes(with_note_depth(510)).Fields().Count());
  EXPECT_THAT([&] { LoadBytes(with_note_depth(511)); },
              ThrowsMessage<TConversionError>(
                  StrEq("Kein gültiger Rechnungsentwurf.")));
  // Far past the limit the answer has to be the same plain error, where a parser that recursed
  // without a bound could run out of stack.
  EXPECT_THAT([&] { LoadBytes(std::string(100000, '[') + std::string(100000, ']')); },
              ThrowsMessage<TConversionError>(
                  StrEq("Kein gültiger Rechnungsentwurf.")));
}

// Each failing file leaves an already loaded invoice exactly as it was.
TEST_F(DraftFileTest, FailsWithTheFirstProblemInReadingOrderAndChangesNothing) {
  const std::string good = kGoodLine;
  const std::string vat_missing =
      R"({"description": "x", "quantity": "1", "price": "1", "unit": "C62", "category": "S"})";
  struct Case { std::string bytes; std::string message; };
  // The rows follow the order of the checks: JSON syntax and a top-level object, then version,
  // fields and lines, then a line's description, quantity, price, unit, category and vat. Several
  // rows hold a second error further on, such as version -1 with bad fields and lines, to show
  // that the earlier one is reported. A null amount reads as empty text, so its message ends after
  // the colon and blank. 2147483648 is one more than a signed 32-bit rate can hold.
  const Case kCases[] = {
      {"", "Kein gültiger Rechnungsentwurf."},
      {"   \n", "Kein gültiger Rechnungsentwurf."},
      {"[]", "Kein gültiger Rechnungsentwurf."},
      {"\"draft\"", "Kein gültiger Rechnungsentwurf."},
      {Draft("", good) + "x", "Kein gültiger Rechnungsentwurf."},
      {Draft("", good + ","), "Kein gültiger Rechnungsentwurf."},
      {"{\"version\": 1, \"fields\": {\"note\": \"a\x02\"}, \"lines\": []}",
       "Kein gültiger Rechnungsentwurf."},
      {"{}", "Value 'version' not found"},
      {R"({"Version": 1, "fields": {}, "lines": []})", "Value 'version' not found"},
      {R"({"version": 3})", "Unbekannte Entwurfsversion."},
      {R"({"version": -1, "fields": [], "lines": [5]})", "Unbekannte Entwurfsversion."},
      {R"({"version": 1.0})", "Could not convert value of 'version' to an integer"},
      {R"({"version": "0x1"})", "Could not convert value of 'version' to an integer"},
      {R"({"version": null})", "Could not convert value of 'version' to an integer"},
      {R"({"version": 1})", "Value 'fields' not found"},
      {R"({"version": 1, "fields": [], "lines": 5})", "Invalid class typecast"},
      {R"({"version": 1, "fields": "x"})", "Invalid class typecast"},
      {R"({"version": 1, "fields": {}})", "Value 'lines' not found"},
      {R"({"version": 1, "fields": {}, "lines": {}})", "Invalid class typecast"},
      {Draft("", good + ",5"), "Ungültige Position."},
      {Draft("", good + ",[]"), "Ungültige Position."},
      {Draft("", "{}"), "Value 'description' not found"},
      {Draft("", vat_missing), "Value 'vat' not found"},
      {Draft("", R"({"description": [], "quantity": "x"})"),
       "Could not convert value of 'description' to text"},
      {Draft("", R"({"description": "a", "quantity": "1.234,5", "price": "x"})"),
       "Zahl ohne Tausendertrennzeichen erwartet (maximal 4 Nachkommastellen): 1.234,5"},
      {Draft("", R"({"description": "a", "quantity": 1e2})"),
       "Zahl ohne Tausendertrennzeichen erwartet (maximal 4 Nachkommastellen): 1e2"},
      {Draft("", R"({"description": "a", "quantity": 1e400})"),
       "Zahl ohne Tausendertrennzeichen erwartet (maximal 4 Nachkommastellen): 1e400"},
      {Draft("", R"({"description": "a", "quantity": null})"),
       "Zahl ohne Tausendertrennzeichen erwartet (maximal 4 Nachkommastellen): "},
      {Draft("", R"({"description": "a", "quantity": "1", "price": " -5 "})"),
       "Zahl ohne Tausendertrennzeichen erwartet (maximal 4 Nachkommastellen):  -5 "},
      {Draft("", R"({"description": "a", "quantity": "1", "price": "1", "unit": {}})"),
       "Could not convert value of 'unit' to text"},
      {Draft("", R"({"description": "a", "quantity": "1", "price": "1", "unit": "C62",)"
                 R"( "category": ["S"]})"),
       "Could not convert value of 'category' to text"},
      {Draft("", R"({"description": "a", "quantity": "1", "price": "1", "unit": "C62",)"
                 R"( "category": "S", "vat": 19.0})"),
       "Could not convert value of 'vat' to an integer"},
      {Draft("", good + "," + R"({"description": "a", "quantity": "1", "price": "1",)"
                              R"( "unit": "C62", "category": "S", "vat": "2147483648"})"),
       "Could not convert value of 'vat' to an integer"},
  };
  // Filled with a field and a line of its own, so a load that cleared the invoice, or took over a
  // good line before failing on the next one, would show.
  TInvoice invoice;
  invoice.SetValue("number", "A-1");
  invoice.Lines().push_back(Line("alt", 10000, 20000, "C62", "S", 7));
  const std::string before = Contents(invoice);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.bytes);
    std::string path = dir_.Write("bad.json", c.bytes);
    // Matches by the base class, so the message is what counts here; the next test pins the
    // derived type for some of these failures.
    EXPECT_THAT([&] { invoice.Load(path); }, ThrowsMessage<std::runtime_error>(
                                                 StrEq(c.message)));
    EXPECT_EQ(before, Contents(invoice));
  }
}

TEST_F(DraftFileTest, GermanFailuresAreConversionErrors) {
  // The last draft has 1001 elements and so fails on the count before any of them is looked at.
  for (const std::string& bytes : {std::string("[]"), std::string(R"({"version": 3})"),
                                   Draft("", "5"), Draft("", Repeated("5", 1001))}) {
    SCOPED_TRACE(bytes);
    EXPECT_THROW(LoadBytes(bytes), TConversionError);
  }
}

TEST_F(DraftFileTest, FileLayerFailuresPassThrough) {
  TInvoice invoice;
  EXPECT_THAT([&] { invoice.Load(dir_.File("missing.json")); },
              ThrowsMessage<platform::TFileError>(
                  StrEq(std::string(platform::kFileNotFound))));
  // The byte 0xFC is ü in Latin-1 but cannot occur in UTF-8, so the error comes from the file
  // layer rather than from the JSON reader.
  std::string not_utf8 = dir_.Write("latin1.json", Draft("\"note\": \"M\xFC\"", ""));
  EXPECT_THAT([&] { invoice.Load(not_utf8); },
              ThrowsMessage<platform::TFileError>(
                  StrEq(std::string(platform::kNoUnicodeMapping))));
  // The full path depends on the temporary directory, so only the part known here is matched.
  EXPECT_THAT([&] { invoice.Save(dir_.File("no/such/dir.json")); },
              ThrowsMessage<platform::TFileError>(HasSubstr("no/such/dir.json")));
  // Neither the failed loads nor the failed save may leave a trace in the invoice.
  EXPECT_EQ("currency=EUR\nseller_country=DE\nbuyer_country=DE\n", Contents(invoice));
}

}  // namespace
}  // namespace rechnung
