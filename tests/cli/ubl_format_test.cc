// The format word xrechnung-ubl: XRechnung's checks and totals, byte for byte, and its own
// syntax for the xml command.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "platform/xml_document.h"

namespace rechnung::testing_cli {
namespace {

// The text stops before the closing bracket of the root tag, so more namespace declarations may
// follow the default one.
constexpr char kUblStart[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<Invoice xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\"";

// Bound to the prefix cbc for the path query below, which matches by namespace, so the document's
// own choice of prefix does not matter.
constexpr char kBasicNamespace[] = "urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2";

// Both runs of a pair share a folder under different output names, so their files can be compared
// side by side. The folder is new for each command, so a file left by totals cannot pass for one
// from check.
TEST(UblFormat, TotalsAndCheckAreThoseOfXRechnungForEveryPinnedDraft) {
  const std::vector<std::filesystem::path> drafts = PinnedDrafts();
  // Without a floor, an empty list of drafts would pass with nothing compared.
  ASSERT_GE(drafts.size(), 20u);
  for (const std::filesystem::path& draft : drafts) {
    for (const char* command : {"totals", "check"}) {
      SCOPED_TRACE(draft.filename().string() + " " + command);
      TTempDir dir;
      const TRunResult cii = RunQuittor({command, draft.string(), "cii", "xrechnung"}, dir);
      const TRunResult ubl = RunQuittor({command, draft.string(), "ubl", "xrechnung-ubl"}, dir);
      EXPECT_EQ(cii.status, ubl.status);
      EXPECT_EQ(cii.stderr_text, ubl.stderr_text);
      EXPECT_EQ("", ubl.stdout_text);
      // A pair in which neither run wrote a file is a match too. If just one did, the test stops
      // here before reading a file that is not there.
      ASSERT_EQ(FileExists(dir.File("cii")), FileExists(dir.File("ubl")));
      if (FileExists(dir.File("cii"))) {
        EXPECT_EQ(ReadBytes(dir.File("cii")), ReadBytes(dir.File("ubl")));
      }
    }
  }
}

TEST(UblFormat, XmlFailsAsXRechnungDoesOrWritesAUblDocument) {
  int written = 0;
  for (const std::filesystem::path& draft : PinnedDrafts()) {
    SCOPED_TRACE(draft.filename().string());
    TTempDir dir;
    const TRunResult cii = RunQuittor({"xml", draft.string(), "cii.xml", "xrechnung"}, dir);
    const TRunResult ubl = RunQuittor({"xml", draft.string(), "ubl.xml", "xrechnung-ubl"}, dir);
    EXPECT_EQ(cii.status, ubl.status);
    EXPECT_EQ(cii.stderr_text, ubl.stderr_text);
    EXPECT_EQ("", ubl.stdout_text);
    ASSERT_EQ(FileExists(dir.File("cii.xml")), FileExists(dir.File("ubl.xml")));
    // Both runs failed alike, which the checks above have settled, so there is no document to look
    // at.
    if (!FileExists(dir.File("ubl.xml"))) continue;
    ++written;
    const std::string document = ReadBytes(dir.File("ubl.xml"));
    // Position 0 means the document starts with these bytes; a match further in would fail as
    // well.
    EXPECT_EQ(0u, document.find(std::string(kBom) + kUblStart));
    EXPECT_TRUE(document.ends_with("</Invoice>"));
    // Well-formed, whatever the draft's texts hold.
    const platform::TXmlDocument parsed(document, {{"cbc", kBasicNamespace}});
    // The path takes only children of the root, so an ID nested deeper, such as one inside a line,
    // does not count towards the one expected.
    EXPECT_EQ(1u, parsed.Values("/*/cbc:ID").size());
  }
  // Drafts that fail are skipped above, so this keeps the test from passing when hardly any
  // document was written.
  EXPECT_GE(written, 10);
}

// A draft that uses only the first version's keys gives the same UBL document as version 2.
TEST(UblFormat, AVersion2DraftWithVersion1DataGivesTheSameDocument) {
  int compared = 0;
  for (const std::filesystem::path& draft : PinnedDrafts()) {
    SCOPED_TRACE(draft.filename().string());
    TTempDir dir;
    std::string text = ReadBytes(draft.string());
    const std::size_t version = text.find("\"version\": 1");
    ASSERT_NE(std::string::npos, version);
    // The 12 characters are the length of the text found, quotes, colon, blank and digit included.
    // Only its first occurrence changes.
    text.replace(version, 12, "\"version\": 2");
    const std::string second = dir.Write("entwurf.json", text);
    const TRunResult first_run = RunQuittor({"xml", draft.string(), "first.xml", "xrechnung-ubl"}, dir);
    // A draft that fails as version 1 gives no document to compare with.
    if (first_run.status != 0) continue;
    const TRunResult second_run = RunQuittor({"xml", second, "second.xml", "xrechnung-ubl"}, dir);
    EXPECT_EQ(0, second_run.status) << second_run.stderr_text;
    EXPECT_EQ(ReadBytes(dir.File("first.xml")), ReadBytes(dir.File("second.xml")));
    ++compared;
  }
  EXPECT_GE(compared, 10);
}

TEST(UblFormat, TheWordIsExactAndTheUsageUnchanged) {
  TTempDir dir;
  dir.Write("entwurf.json", ReadBytes(ExampleFile("entwurf.json")));
  // Near misses in case, in the separator and in a missing prefix: each must be turned down rather
  // than read as the closest known word.
  for (const char* word : {"XRechnung-UBL", "xrechnung-UBL", "ubl", "xrechnung_ubl"}) {
    SCOPED_TRACE(word);
    const TRunResult result = RunQuittor({"xml", "entwurf.json", "out.xml", word}, dir);
    EXPECT_EQ(1, result.status);
    EXPECT_EQ("Ausgabeformat fehlt.\n", result.stderr_text);
  }
  // A known format word: the draft is loaded before the command word is looked at.
  TRunResult result = RunQuittor({"frobnicate", "entwurf.json", "out.xml", "xrechnung-ubl"}, dir);
  EXPECT_EQ("Unbekannter Befehl.\n", result.stderr_text);
  // The same unknown command with a draft that is not there reports the file, which shows that
  // loading comes first.
  result = RunQuittor({"frobnicate", "fehlt.json", "out.xml", "xrechnung-ubl"}, dir);
  EXPECT_EQ("The specified file was not found\n", result.stderr_text);
  result = RunQuittor({"xml", "entwurf.json"}, dir);
  // The usage line names two formats and leaves out xrechnung-ubl, although that word is accepted.
  EXPECT_EQ("extract|date|totals|check|xml Eingabe Ausgabe [xrechnung|zugferd]\n", result.stderr_text);
  EXPECT_FALSE(FileExists(dir.File("out.xml")));
}

}  // namespace
}  // namespace rechnung::testing_cli
