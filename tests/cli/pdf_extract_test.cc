// extract on PDF input: a PDF gives the draft and hits that its pdftotext layout text gives
// as a text file, a PDF without text gets the note on too little text, and every PDF that
// cannot be read fails with one line and leaves the outputs as they were.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "cli/cli_runner.h"
#include "extract/pdf_invoice.h"
#include "platform/pdf_test_support.h"

namespace rechnung::testing_cli {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

std::string Fixture(const std::string& name) { return TestDataFile("pdf/" + name); }

struct TOutputs {
  TRunResult run;
  std::string draft, hits;
};

TOutputs Extract(const std::string& input, const TTempDir& dir, const std::string& prefix) {
  TOutputs outputs;
  outputs.run = RunQuittor({"extract", input, prefix + ".json", prefix + "-treffer.txt"}, dir);
  if (FileExists(dir.File(prefix + ".json"))) outputs.draft = ReadBytes(dir.File(prefix + ".json"));
  if (FileExists(dir.File(prefix + "-treffer.txt"))) outputs.hits = ReadBytes(dir.File(prefix + "-treffer.txt"));
  return outputs;
}

// The PDF and the text file give the same bytes in both outputs.
void ExpectSameAsText(const std::string& pdf, const std::string& text, const TTempDir& dir) {
  SCOPED_TRACE(pdf);
  const TOutputs from_pdf = Extract(pdf, dir, "aus-pdf");
  const TOutputs from_text = Extract(text, dir, "aus-text");
  EXPECT_EQ(0, from_pdf.run.status) << from_pdf.run.stderr_text;
  EXPECT_EQ("", from_pdf.run.stderr_text);
  EXPECT_EQ(from_text.draft, from_pdf.draft);
  EXPECT_EQ(from_text.hits, from_pdf.hits);
}

TEST(ExtractPdf, GivesWhatItsLayoutTextGivesAsATextFile) {
  TTempDir dir;
  const std::string text = dir.Write("text.pdf.txt", testing_pdf::PdftotextLayout(Fixture("text.pdf"), dir));
  ExpectSameAsText(Fixture("text.pdf"), text, dir);
  const TOutputs outputs = Extract(Fixture("text.pdf"), dir, "entwurf");
  EXPECT_THAT(outputs.hits, HasSubstr("\nnumber = RE-2026-0815 [Texttreffer; ungeprüft]\n"));
  EXPECT_THAT(outputs.hits, HasSubstr("\nexpected_gross = 119.00 [Texttreffer; ungeprüft]\n"));
  EXPECT_THAT(outputs.hits, HasSubstr("\nseller_name = Werkstatt Albers GmbH [Layouttreffer; ungeprüft]\n"));
}

// The embedded e-invoice is what counts: it is imported, and its page agrees with it.
TEST(ExtractPdf, ImportsTheEmbeddedInvoiceXml) {
  TTempDir dir;
  const TOutputs outputs = Extract(Fixture("embedded-named.pdf"), dir, "entwurf");
  ASSERT_EQ(0, outputs.run.status) << outputs.run.stderr_text;
  EXPECT_THAT(outputs.hits, HasSubstr("\nPDF mit eingebetteter XML-Rechnung: factur-x.xml\n"));
  EXPECT_THAT(outputs.hits, HasSubstr("\nnumber = RE-2026-0815 [aus XML]\n"));
  EXPECT_THAT(outputs.hits, testing::Not(HasSubstr("Sichtbare Rechnung weicht ab")));
  EXPECT_THAT(outputs.draft, HasSubstr("\"version\": 2"));
}

// Hetzner's invoice carries no XML: its draft comes from the page text alone, as from its
// layout rendering.
TEST(ExtractPdf, GivesForEveryCorpusPdfWithoutXmlWhatItsLayoutRenderingGives) {
  const std::filesystem::path corpus = QUITTOR_CORPUS;
  if (!std::filesystem::is_directory(corpus / "pdf")) GTEST_SKIP() << corpus << " not found";
  TTempDir dir;
  int compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus / "pdf")) {
    if (entry.path().extension() != ".pdf" || ReadPdfInvoice(entry.path().string()).invoice_xml) continue;
    const std::filesystem::path layout = corpus / (entry.path().stem().string() + ".layout.txt");
    if (!std::filesystem::exists(layout)) continue;
    ExpectSameAsText(entry.path().string(), layout.string(), dir);
    ++compared;
  }
  EXPECT_GE(compared, 1);
  ASSERT_TRUE(std::filesystem::exists(corpus / "pdf" / "hetzner-r0005532486.pdf"));
}

// A real ZUGFeRD invoice whose XML is changed after the fact: the page shows one gross amount,
// the XML another, and the hits say so.
TEST(ExtractPdf, SaysWhereThePageAndTheXmlDisagree) {
  const std::filesystem::path original = std::filesystem::path(QUITTOR_CORPUS) / "pdf" / "ferd22-xrechnung-einfach.pdf";
  if (!std::filesystem::exists(original)) GTEST_SKIP() << original << " not found";
  TTempDir dir;
  std::string xml = ReadPdfInvoice(original.string()).invoice_xml->data;
  const std::string gross = "<ram:GrandTotalAmount>529.87</ram:GrandTotalAmount>";
  ASSERT_NE(std::string::npos, xml.find(gross));
  xml.replace(xml.find(gross), gross.size(), "<ram:GrandTotalAmount>592.87</ram:GrandTotalAmount>");
  dir.Write("xrechnung.xml", xml);
  const std::string command = "qpdf '" + original.string() + "' --add-attachment '" + dir.File("xrechnung.xml") +
                              "' --key=xrechnung.xml --replace -- '" + dir.File("geaendert.pdf") + "'";
  ASSERT_EQ(0, std::system(command.c_str())) << command;
  const TOutputs outputs = Extract(dir.File("geaendert.pdf"), dir, "entwurf");
  ASSERT_EQ(0, outputs.run.status) << outputs.run.stderr_text;
  EXPECT_THAT(outputs.hits, HasSubstr("\nSichtbare Rechnung weicht ab: expected_gross: Seite 529.87, XML 592.87\n"));
  // The unchanged invoice shows no such line.
  EXPECT_THAT(Extract(original.string(), dir, "original").hits, testing::Not(HasSubstr("Sichtbare Rechnung")));
}

TEST(ExtractPdf, NotesTooLittleTextOnAPageWithoutText) {
  TTempDir dir;
  for (const char* name : {"no-text.pdf", "bomb-content.pdf"}) {
    SCOPED_TRACE(name);
    const TOutputs outputs = Extract(Fixture(name), dir, "entwurf");
    EXPECT_EQ(0, outputs.run.status) << outputs.run.stderr_text;
    EXPECT_THAT(outputs.hits, EndsWith("\nKein ausreichender Text: vermutlich Scan. OCR ist in dieser Version nicht "
                                       "enthalten; manuell erfassen.\n"));
  }
}

TEST(ExtractPdf, AnUnreadableInputFailsWithOneLineAndLeavesTheOutputs) {
  TTempDir dir;
  struct Case {
    std::string input;
    std::string message;
  };
  const std::string encrypted = testing_pdf::Encrypt(Fixture("text.pdf"), "kunde", "besitzer", dir);
  const std::string huge = testing_pdf::SparsePdf(dir, "500mb.pdf", 500'000'000);
  const Case kCases[] = {
      {Fixture("broken.pdf"), "PDF ist beschädigt und nicht lesbar: " + Fixture("broken.pdf")},
      {encrypted, "PDF ist verschlüsselt und nur mit Kennwort zu öffnen: " + encrypted},
      {huge, "PDF ist größer als 100 MiB und wird nicht gelesen: " + huge},
      {Fixture("bomb-attachment.pdf"),
       "PDF enthält mehr als 256 MiB Text und Anhänge und wird nicht gelesen: " + Fixture("bomb-attachment.pdf")},
      // Neither text nor PDF: the message of any other input that is not UTF-8.
      {dir.Write("bild.png", "\x89PNG\r\n\x1a\n"),
       "No mapping for the Unicode character exists in the target multi-byte code page"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.input);
    // Without outputs none is made; with outputs from an earlier run they stay.
    TOutputs none = Extract(c.input, dir, "neu");
    EXPECT_EQ(1, none.run.status);
    EXPECT_EQ(c.message + "\n", none.run.stderr_text);
    EXPECT_FALSE(FileExists(dir.File("neu.json")));
    EXPECT_FALSE(FileExists(dir.File("neu-treffer.txt")));
    dir.Write("alt.json", "alter Entwurf");
    dir.Write("alt-treffer.txt", "alte Treffer");
    TOutputs kept = Extract(c.input, dir, "alt");
    EXPECT_EQ(1, kept.run.status);
    EXPECT_EQ(c.message + "\n", kept.run.stderr_text);
    EXPECT_EQ("alter Entwurf", kept.draft);
    EXPECT_EQ("alte Treffer", kept.hits);
    EXPECT_EQ("", kept.run.stdout_text);
  }
}

TEST(ExtractPdf, SaysWhereItLookedForAMissingReader) {
  TTempDir dir;
  // The program alone, without the reader beside it or where an installation puts it.
  const std::string program = dir.File("quittor");
  std::filesystem::copy_file(QUITTOR_BINARY, program);
  std::filesystem::permissions(program, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
  const TRunResult run = RunProgram(program, {"extract", Fixture("text.pdf"), "e.json", "t.txt"}, dir);
  EXPECT_EQ(1, run.status);
  const std::string folder = std::filesystem::canonical(dir.Path()).string() + "/";
  EXPECT_EQ("PDF-Leseprogramm quittor-pdf nicht gefunden: " + folder + "quittor-pdf, " + folder +
                "../libexec/quittor/quittor-pdf\n",
            run.stderr_text);
  EXPECT_FALSE(FileExists(dir.File("e.json")));
}

}  // namespace
}  // namespace rechnung::testing_cli
