// Extract given a received XML invoice, end to end: the draft and its hits, the embedded files
// beside the draft under names that stay in its folder and replace nothing, and failures that
// write nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "cli/cli_runner.h"
#include "xml/invoice_xml.h"
#include "xml/test_drafts.h"

namespace rechnung::testing_cli {
namespace {

using testing::HasSubstr;

// Swaps only the first occurrence of `from`. If it is missing, the check records a failure naming
// the searched text and the string comes back unchanged, so a fixture that no longer contains it
// cannot quietly turn a case into a run on the unmodified document. A fatal ASSERT is not possible
// here because the function returns a value.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(std::string::npos, at) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// A document embedding the test attachment under the file name `name`.
std::string DocumentEmbedding(const std::string& name) {
  const std::string document = BuildInvoiceXml(SecondHalfDraft(), TFormat::kXRechnung);
  // The name goes into the attribute as it stands, without escaping, so a name with a quote, `&`
  // or `<` would have to be passed already escaped.
  return Replaced(document, "filename=\"stundennachweis.pdf\"", "filename=\"" + name + "\"");
}

TEST(ImportCommand, WritesAVersion2DraftAndOneHitPerValue) {
  TTempDir dir;
  dir.Write("rechnung.xml", BuildInvoiceXml(FullXRechnungDraft(), TFormat::kXRechnung));
  const TRunResult result = RunQuittor({"extract", "rechnung.xml", "entwurf.json", "treffer.txt"}, dir);
  ASSERT_EQ(0, result.status) << result.stderr_text;
  const std::string hits = ReadBytes(dir.File("treffer.txt"));
  // Position 0 requires the byte order mark to be the very first bytes of the hits file, directly
  // followed by the headline.
  EXPECT_EQ(0u, hits.find(std::string(kBom) + "Aus der XML-Rechnung übernommen: "));
  EXPECT_THAT(hits, HasSubstr("\nSyntax: CII, Profil (BT-24): urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0\n"));
  EXPECT_THAT(hits, HasSubstr("\nnumber = R&D-2024/'7' [aus XML]\n"));
  // The line break in the note is expected as a backslash and an n, and its quotes with
  // backslashes, so a value of several lines still takes one line of the hits file.
  EXPECT_THAT(hits, HasSubstr("\nnote = \"Zeile 1\\nZeile 2 & \\\"mehr\\\"\" [aus XML]\n"));
  EXPECT_THAT(hits, testing::Not(HasSubstr("Nicht übernommen:")));
  const std::string draft = ReadBytes(dir.File("entwurf.json"));
  EXPECT_THAT(draft, HasSubstr("\"version\": 2"));
  // The draft checks as the document it came from, with the same totals.
  ASSERT_EQ(0, RunQuittor({"check", "entwurf.json", "summen.txt", "xrechnung"}, dir).status);
  // The amounts agree with each other: 248.33 + 24.38 = 272.71.
  EXPECT_EQ(std::string(kBom) + "248.33 / 24.38 / 272.71", ReadBytes(dir.File("summen.txt")));
}

TEST(ImportCommand, StoresEmbeddedFilesBesideTheDraftUnderSafeNewNames) {
  struct Case {
    const char* document_name;
    const char* stored_name;
  };
  // Only the last path component survives, a leading dot is dropped, and a space or an umlaut
  // becomes one underscore each. Where nothing usable remains, as with `..` or an empty name, the
  // numbered name is expected.
  const Case kCases[] = {
      {"stundennachweis.pdf", "stundennachweis.pdf"},
      {"../x", "x"},
      {"/etc/passwd", "passwd"},
      {"..", "anlage-1"},
      {"", "anlage-1"},
      {".versteckt", "versteckt"},
      {"Übersicht März.pdf", "_bersicht_M_rz.pdf"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.document_name);
    // A new folder for each case keeps the stored names free; in a shared one the second
    // `anlage-1` would already be taken.
    TTempDir dir;
    dir.Write("rechnung.xml", DocumentEmbedding(c.document_name));
    // The draft goes one level below the XML and the hits file, so a name that climbs out with
    // `../` would land in a folder the test can inspect.
    mkdir(dir.File("ablage").c_str(), 0755);
    const TRunResult result = RunQuittor({"extract", "rechnung.xml", "ablage/entwurf.json", "treffer.txt"}, dir);
    ASSERT_EQ(0, result.status) << result.stderr_text;
    EXPECT_EQ(ReadBytes(TestDataFile("attachments/stundennachweis.pdf")), ReadBytes(dir.File(std::string("ablage/") + c.stored_name)));
    EXPECT_THAT(ReadBytes(dir.File("ablage/entwurf.json")), HasSubstr(std::string("\"file\": \"") + c.stored_name + "\""));
    EXPECT_THAT(ReadBytes(dir.File("treffer.txt")), HasSubstr(std::string("Anlage gespeichert als ") + c.stored_name));
    // This is where `../x` would end up if it were resolved against the draft's folder.
    EXPECT_FALSE(FileExists(dir.File("x")));
  }
}

TEST(ImportCommand, AnExistingFileIsNeverReplaced) {
  TTempDir dir;
  dir.Write("rechnung.xml", DocumentEmbedding("nachweis.pdf"));
  // Both the plain name and the first numbered one are occupied, so the run has to go on counting
  // to 3.
  dir.Write("nachweis.pdf", "schon da");
  dir.Write("nachweis-2.pdf", "auch da");
  const TRunResult result = RunQuittor({"extract", "rechnung.xml", "entwurf.json", "treffer.txt"}, dir);
  ASSERT_EQ(0, result.status) << result.stderr_text;
  EXPECT_EQ("schon da", ReadBytes(dir.File("nachweis.pdf")));
  EXPECT_EQ("auch da", ReadBytes(dir.File("nachweis-2.pdf")));
  EXPECT_EQ(ReadBytes(TestDataFile("attachments/stundennachweis.pdf")), ReadBytes(dir.File("nachweis-3.pdf")));
  EXPECT_THAT(ReadBytes(dir.File("treffer.txt")),
              HasSubstr("\nAnlage gespeichert als nachweis-3.pdf (Name im XML: nachweis.pdf)\n"));
  // The draft checks with the stored file: it is what the document embedded.
  const TRunResult check = RunQuittor({"check", "entwurf.json", "summen.txt", "xrechnung"}, dir);
  EXPECT_EQ(0, check.status) << check.stderr_text;
}

TEST(ImportCommand, FailsWithOneLineAndWritesNothing) {
  const std::string document = BuildInvoiceXml(MinimalZugferdDraft(), TFormat::kZugferd);
  struct Case {
    std::string input;
    const char* message;
  };
  // The first case changes only the start of the element's content and keeps the following `<`, so
  // the document stays well-formed and the amount alone is at fault.
  const Case kCases[] = {
      {Replaced(document, "<ram:GrandTotalAmount>142.80<", "<ram:GrandTotalAmount>teuer<"),
       "XML-Rechnung: keine Zahl in ram:GrandTotalAmount (Zeile 1): teuer\n"},
      {"<?xml version=\"1.0\"?><Rechnung><Betrag>5</Betrag></Rechnung>",
       "XML-Datei ist keine unterstützte Rechnung (CII, UBL Invoice/CreditNote oder ZUGFeRD 1.0); "
       "Wurzelelement: Rechnung\n"},
      {"<?xml version=\"1.0\"?><Rechnung>",
       "XML-Datei nicht lesbar: XML: Premature end of data in tag Rechnung line 1 (line 1)\n"},
      {"<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>",
       "XML-Datei nicht lesbar: XML: document type declaration (DOCTYPE) not accepted\n"},
  };
  std::string huge = "<?xml version=\"1.0\"?><r>";
  // 32 << 20 is 33,554,432 characters, exactly 32 MiB; the tags around them push the input over
  // the limit. The closing tag keeps it well-formed, leaving size as the only reason to refuse it.
  huge.append((std::size_t{32} << 20), 'x');
  huge += "</r>";
  const Case kHuge = {huge, "XML-Datei zu groß: mehr als 32 MiB sind für eine Rechnung mit Anlagen nicht vorgesehen.\n"};
  // Pointers let the loop take in the separately built case without copying its 32 MiB string
  // again.
  for (const Case* each : {&kCases[0], &kCases[1], &kCases[2], &kCases[3], &kHuge}) {
    const Case& c = *each;
    SCOPED_TRACE(c.message);
    TTempDir dir;
    dir.Write("rechnung.xml", c.input);
    // One output exists beforehand and the other does not, so the run must neither overwrite the
    // first nor create the second.
    dir.Write("entwurf.json", "alt");
    const TRunResult result = RunQuittor({"extract", "rechnung.xml", "entwurf.json", "treffer.txt"}, dir);
    EXPECT_EQ(1, result.status);
    EXPECT_EQ(c.message, result.stderr_text);
    EXPECT_EQ("alt", ReadBytes(dir.File("entwurf.json")));
    EXPECT_FALSE(FileExists(dir.File("treffer.txt")));
  }
}

// A text that only starts like markup is a text: the text rules read it as they always did.
TEST(ImportCommand, TextThatIsNoXmlGoesToTheTextRules) {
  TTempDir dir;
  dir.Write("rechnung.txt", "<Firma> Muster GmbH\nRechnungsnummer: RE-7\n");
  const TRunResult result = RunQuittor({"extract", "rechnung.txt", "entwurf.json", "treffer.txt"}, dir);
  ASSERT_EQ(0, result.status) << result.stderr_text;
  // The marker shows the route taken: values from an XML invoice carry `[aus XML]` instead.
  EXPECT_THAT(ReadBytes(dir.File("treffer.txt")), HasSubstr("number = RE-7 [Texttreffer; ungeprüft]"));
}

}  // namespace
}  // namespace rechnung::testing_cli
