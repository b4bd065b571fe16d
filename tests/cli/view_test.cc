// view end to end: the page file, and failures that write nothing and keep what was there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "cli/cli_runner.h"

namespace rechnung::testing_cli {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// A successful run leaves both output streams empty, so the page can be found in the named file
// and nowhere else.
TEST(ViewCommand, WritesOneHtmlPageWithByteOrderMark) {
  TTempDir dir;
  const TRunResult run = RunQuittor({"view", ExampleFile("entwurf.json"), dir.File("seite.html")}, dir);
  // This stops the test on failure, because the checks on the page need the file that a successful
  // run writes. The program's own error text is printed with the failure.
  ASSERT_EQ(0, run.status) << run.stderr_text;
  EXPECT_EQ("", run.stderr_text);
  EXPECT_EQ("", run.stdout_text);
  const std::string page = ReadBytes(dir.File("seite.html"));
  // The first kBom operand is made a std::string so that + can join it to the literal. StartsWith
  // then demands the doctype directly after the mark, with nothing between them.
  EXPECT_THAT(page, StartsWith(std::string(kBom) + "<!DOCTYPE html>\n<html lang=\"de\">"));
  EXPECT_THAT(page, HasSubstr("RE-2026-0142"));
}

TEST(ViewCommand, FailuresWriteNothingAndKeepAnExistingOutput) {
  struct Case {
    const char* name;
    const char* input_name;  // written into the folder with these bytes; "" for a missing file
    // A std::string rather than a C string, since the bytes of a PDF may contain zeros, at which a
    // C string would end.
    std::string input_bytes;
    // Only the start of stderr is compared with this, so an entry such as "XML-Datei nicht lesbar:
    // " can leave the detail after the colon open.
    const char* message;
  };
  const Case kCases[] = {
      {"missing input", "", "", "The specified file was not found"},
      {"broken draft", "entwurf.json", "{\"version\": 1,", "Kein gültiger Rechnungsentwurf."},
      {"unknown version", "entwurf.json", "{\"version\": 7}", "Unbekannte Entwurfsversion."},
      {"XML of another kind", "bestellung.xml", "<?xml version=\"1.0\"?><Order xmlns=\"urn:x\"/>",
       "XML-Datei ist keine unterstützte Rechnung (CII, UBL Invoice/CreditNote oder ZUGFeRD 1.0); "
       "Wurzelelement: {urn:x}Order"},
      {"broken XML", "rechnung.xml", "<?xml version=\"1.0\"?><rsm:CrossIndustryInvoice", "XML-Datei nicht lesbar: "},
      {"PDF without e-invoice", "rechnung.pdf", ReadBytes(TestDataFile("pdf/text.pdf")),
       "Das PDF enthält keine XML-Rechnung: zuerst mit extract einen Entwurf erstellen und diesen anzeigen."},
      {"not UTF-8", "entwurf.json", "{\"version\": 1, \"x\": \"\xFC\"}",
       "No mapping for the Unicode character exists in the target multi-byte code page"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each case gets a folder of its own, otherwise files of an earlier case would upset the entry
    // count at the end of the loop.
    TTempDir dir;
    // The first character of input_name decides: for "" it is the terminating zero, so File only
    // forms a path and no input is created.
    const std::string input = *c.input_name ? dir.Write(c.input_name, c.input_bytes) : dir.File("fehlt.json");
    // The output exists before the run, so a failing view that opened it for writing too early
    // would show as lost or changed bytes.
    const std::string output = dir.Write("seite.html", "alt");
    const TRunResult run = RunQuittor({"view", input, output}, dir);
    EXPECT_EQ(1, run.status);
    EXPECT_THAT(run.stderr_text, StartsWith(c.message));
    // One line break in the whole text means the failure is reported as a single line.
    EXPECT_EQ(1, std::count(run.stderr_text.begin(), run.stderr_text.end(), '\n'));
    EXPECT_EQ("alt", ReadBytes(output));
    // The folder holds the old output plus the input if one was written: 2 entries, or 1 for the
    // missing input. A temporary file left behind would raise the count.
    EXPECT_EQ(*c.input_name ? 2 : 1, std::distance(std::filesystem::directory_iterator(dir.Path()), {}));
  }
}

// A difference between the visible page and the embedded XML is no failure: the status stays 0 and
// the page lists it. A PDF without embedded XML is refused in the table above.
TEST(ViewCommand, PdfShowsTheEmbeddedInvoiceAndWherePageAndXmlDiffer) {
  TTempDir dir;
  const TRunResult run = RunQuittor({"view", TestDataFile("pdf/embedded-differs.pdf"), dir.File("seite.html")}, dir);
  ASSERT_EQ(0, run.status) << run.stderr_text;
  const std::string page = ReadBytes(dir.File("seite.html"));
  EXPECT_THAT(page, HasSubstr("<h2>Empfangene Rechnung</h2>"));
  EXPECT_THAT(page, HasSubstr("<p>PDF mit eingebetteter XML-Rechnung: "));
  EXPECT_THAT(page, HasSubstr("<li>Sichtbare Rechnung weicht ab: "));
}

TEST(ViewCommand, RefusesAFourthArgumentAndAnOutputThatIsAnInput) {
  TTempDir dir;
  // The draft is a copy in the temporary folder, so a run that wrongly wrote over its input could
  // not damage the example file.
  const std::string draft = dir.Write("entwurf.json", ReadBytes(ExampleFile("entwurf.json")));
  TRunResult run = RunQuittor({"view", draft, dir.File("seite.html"), "xrechnung"}, dir);
  EXPECT_EQ(1, run.status);
  EXPECT_EQ("view erwartet genau zwei Dateien: Eingabe und Ausgabe.\n", run.stderr_text);
  EXPECT_FALSE(FileExists(dir.File("seite.html")));

  run = RunQuittor({"view", draft, draft}, dir);
  EXPECT_EQ(1, run.status);
  EXPECT_EQ("\"" + draft + "\" und \"" + draft + "\" sind dieselbe Datei.\n", run.stderr_text);
  EXPECT_EQ(ReadBytes(ExampleFile("entwurf.json")), ReadBytes(draft));
}

// The output here is neither the input nor equal to it, but a file that the draft names under
// attachments. The refusal must therefore look into the draft, not just compare the two arguments.
TEST(ViewCommand, RefusesToReplaceAnAttachedFile) {
  TTempDir dir;
  std::filesystem::create_directories(dir.Path() / "anlagen");
  // These are 21 bytes: 8 for "%PDF-1.4", 1 blank and 12 for "Lieferschein". The size cell
  // expected below depends on that count, so a change of this text needs a change there.
  const std::string pdf = "%PDF-1.4 Lieferschein";
  dir.Write("anlagen/lieferschein.pdf", pdf);
  const std::string draft = dir.Write(
      "entwurf.json", std::string("{\"version\": 2, \"fields\": {\"number\": \"R-1\"}, \"lines\": [], ") +
                          "\"attachments\": [{\"file\": \"anlagen/lieferschein.pdf\", \"mime\": \"application/pdf\"}]}");
  const TRunResult run = RunQuittor({"view", draft, dir.File("anlagen/lieferschein.pdf")}, dir);
  EXPECT_EQ(1, run.status);
  EXPECT_THAT(run.stderr_text, HasSubstr("sind dieselbe Datei."));
  EXPECT_EQ(pdf, ReadBytes(dir.File("anlagen/lieferschein.pdf")));

  // Its name, type and size are listed; its bytes are not in the page.
  ASSERT_EQ(0, RunQuittor({"view", draft, dir.File("seite.html")}, dir).status);
  const std::string page = ReadBytes(dir.File("seite.html"));
  EXPECT_THAT(page, HasSubstr(">lieferschein.pdf</td><td title=\"BT-125 MIME-Code\">application/pdf</td>"
                              "<td class=\"amount\">21 Byte</td>"));
  // The search is case-sensitive: the capital L keeps the listed name lieferschein.pdf from
  // matching, so only the attachment's content could.
  EXPECT_THAT(page, testing::Not(HasSubstr("Lieferschein\"")));
  EXPECT_THAT(page, testing::Not(HasSubstr("%PDF")));
}

}  // namespace
}  // namespace rechnung::testing_cli
