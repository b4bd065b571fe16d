// check and xml end to end: the message text on standard error, nothing written on failure.
#include <gtest/gtest.h>

#include "cli/cli_runner.h"

namespace rechnung::testing_cli {
namespace {

// The sample draft with one field replaced (or removed with an empty value).
std::string SampleWith(const std::string& field, const std::string& value) {
  std::string draft = ReadBytes(ExampleFile("entwurf.json"));
  // Matches only a string field written with one space after its colon, and its first occurrence
  // in the sample. The new value goes in as raw JSON text, so the caller escapes it; an empty one
  // leaves the key with an empty string.
  std::string key = "\"" + field + "\": \"";
  std::size_t start = draft.find(key);
  std::size_t end = draft.find('"', start + key.size());
  return draft.substr(0, start + key.size()) + value + draft.substr(end);
}

TEST(CheckCommand, AValidDraftGetsTheTotalsLineOfTotalsInBothFormats) {
  TTempDir dir;
  std::string draft = dir.Write("entwurf.json", ReadBytes(ExampleFile("entwurf.json")));
  for (const char* command : {"totals", "check"}) {
    for (const char* format : {"xrechnung", "zugferd"}) {
      SCOPED_TRACE(std::string(command) + " " + format);
      TRunResult result = RunQuittor({command, draft, "summen.txt", format}, dir);
      EXPECT_EQ(0, result.status) << result.stderr_text;
      // 4 x 489.50 + 6.5 x 58 = 2335.00 at 19 %; 2 x 24.90 = 49.80 at 7 %.
      EXPECT_EQ(std::string(kBom) + "2384.80 / 447.14 / 2831.94", ReadBytes(dir.File("summen.txt")));
    }
  }
}

TEST(CheckCommand, MessagesJoinedByLineFeedsAndNothingWritten) {
  TTempDir dir;
  // A single blank, not an empty string: the expected message shows that it counts as missing.
  std::string draft = SampleWith("buyer_reference", " ");
  // The quotes belong to the pattern, so it is 7 characters long and cannot match inside a longer
  // number. Four digits are left to provoke the postcode message.
  draft.replace(draft.find("\"34117\""), 7, "\"3411\"");
  dir.Write("entwurf.json", draft);
  TRunResult result = RunQuittor({"check", "entwurf.json", "summen.txt", "xrechnung"}, dir);
  EXPECT_EQ(1, result.status);
  EXPECT_EQ(
      "seller: fünfstellige PLZ erforderlich.\n"
      "Käuferreferenz / bei Behörden Leitweg-ID (BT-10) fehlt.\n",
      result.stderr_text);
  // ZUGFeRD does not ask for the buyer reference.
  result = RunQuittor({"check", "entwurf.json", "summen.txt", "zugferd"}, dir);
  // Still a failure, because the postcode rule holds for both formats; only the other message goes
  // away.
  EXPECT_EQ(1, result.status);
  EXPECT_EQ("seller: fünfstellige PLZ erforderlich.\n", result.stderr_text);
  EXPECT_FALSE(FileExists(dir.File("summen.txt")));
}

TEST(XmlCommand, WritesOneDocumentPerFormatDifferingOnlyInTheGuideline) {
  TTempDir dir;
  std::string draft = dir.Write("entwurf.json", ReadBytes(ExampleFile("entwurf.json")));
  ASSERT_EQ(0, RunQuittor({"xml", draft, "x.xml", "xrechnung"}, dir).status);
  ASSERT_EQ(0, RunQuittor({"xml", draft, "z.xml", "zugferd"}, dir).status);
  std::string xrechnung = ReadBytes(dir.File("x.xml"));
  std::string zugferd = ReadBytes(dir.File("z.xml"));
  // Position 0 requires the mark, the declaration and the root's start tag to follow each other
  // directly, without a line break.
  EXPECT_EQ(0u, xrechnung.find(std::string(kBom) + "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rsm:"));
  const std::string kXr = "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0";
  const std::string kEn = "urn:cen.eu:en16931:2017<";
  ASSERT_NE(std::string::npos, xrechnung.find(kXr));
  std::string expected = xrechnung;
  // kEn ends in "<", so the replaced stretch is one character longer than kXr and takes in the "<"
  // after it. Equality then proves that the guideline text ends there and that all other bytes of
  // the two documents agree.
  expected.replace(expected.find(kXr), kXr.size() + 1, kEn);
  EXPECT_EQ(expected, zugferd);
  EXPECT_EQ(std::string::npos, zugferd.find('\n'));
  EXPECT_NE(std::string::npos, zugferd.find("<ram:GrandTotalAmount>2831.94</ram:GrandTotalAmount>"));
}

TEST(XmlCommand, FailedValidationEndsWithAnEmptyLineAndKeepsTheOldFile) {
  TTempDir dir;
  std::string draft = dir.Write("entwurf.json", SampleWith("number", ""));
  // The output exists before the run, so the test can tell an untouched file from one emptied or
  // replaced.
  std::string old_output = dir.Write("x.xml", "old");
  TRunResult result = RunQuittor({"xml", draft, old_output, "zugferd"}, dir);
  EXPECT_EQ(1, result.status);
  // The second line feed is the empty line that xml puts after its messages; check ends with just
  // one.
  EXPECT_EQ("Rechnungsnummer fehlt.\n\n", result.stderr_text);
  EXPECT_EQ("old", ReadBytes(old_output));
}

// What a version 2 draft holds that cannot be read: check and xml name all of it with the
// other messages, totals the first, since no total may take a member that was not read.
TEST(DraftCommands, AVersion2DraftWithAnUnreadableAmountFailsEveryCommand) {
  TTempDir dir;
  std::string draft = ReadBytes(ExampleFile("entwurf-v2-reverse-charge.json"));
  // The 13 characters replaced become two price members. This one edit causes two messages: one
  // for the duplicate, and one for the sign that quotes the first value, -54.50.
  draft.replace(draft.find("\"price\": \"64\""), 13, "\"price\": \"-54.50\", \"price\": \"64\"");
  draft.replace(draft.find("\"quantity\": \"400\""), 17, "\"quantity\": \"22.5 Std\"");
  draft.replace(draft.find("\"34123\""), 7, "\"3412\"");
  dir.Write("entwurf.json", draft);
  const std::string first = "Position 1: price: doppelt angegeben.\n";
  // The order is part of the expectation: the unreadable values by line position, then the
  // seller's postcode.
  const std::string all = first +
                          "Position 1: price: Zahl ohne Vorzeichen erwartet: -54.50\n"
                          "Position 2: quantity: Zahl ohne Einheit oder Währung erwartet: 22.5 Std\n"
                          "seller: fünfstellige PLZ erforderlich.\n";
  struct Case {
    const char* command;
    std::string error;
  };
  // check and xml report everything, xml with its extra empty line, while totals and probe stop at
  // the first message.
  const Case kCases[] = {{"check", all}, {"xml", all + "\n"}, {"totals", first}, {"probe", first}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.command);
    const TRunResult result = RunQuittor({c.command, "entwurf.json", "aus", "zugferd"}, dir);
    EXPECT_EQ(1, result.status);
    EXPECT_EQ(c.error, result.stderr_text);
    // The runs share one directory and output name, so a file left by any command would also fail
    // the later cases.
    EXPECT_FALSE(FileExists(dir.File("aus")));
  }
}

}  // namespace
}  // namespace rechnung::testing_cli
