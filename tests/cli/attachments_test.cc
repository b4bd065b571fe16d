// Attached files end to end: read below the draft's folder only, embedded whole, and a file
// that cannot be read leaves no document.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "cli/cli_runner.h"

namespace rechnung::testing_cli {
namespace {

// The sample draft as version 2 with one attachment naming `file`.
std::string DraftAttaching(const std::string& file) {
  std::string draft = ReadBytes(ExampleFile("entwurf.json"));
  // The text searched for is exactly 12 characters long. If the sample no longer contains it, find
  // gives npos and replace throws, so the test cannot go on with a version 1 draft.
  draft.replace(draft.find("\"version\": 1"), 12, "\"version\": 2");
  // The last brace closes the root object. Cutting there and appending a comma, the new member and
  // a fresh brace keeps the JSON valid.
  const std::size_t end = draft.rfind('}');
  return draft.substr(0, end) + ",\n  \"attachments\": [{\"file\": \"" + file +
         "\", \"mime\": \"application/pdf\", \"description\": \"Stundenzettel\"}]\n}";
}

// Each test gets its own fixture and so its own folder: the draft's folder "entwurf" with the
// attachable files, and one file above it that must stay out of reach.
class AttachmentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because Write creates files but no folders.
    mkdir(dir_.File("entwurf").c_str(), 0755);
    dir_.Write("entwurf/zettel.pdf", "%PDF-1.4 Stunden");
    dir_.Write("geheim.pdf", "%PDF secret");
    dir_.Write("entwurf/leer.pdf", "");
    // The target is resolved from the link's own folder, so it leads to the existing geheim.pdf.
    // The refusal expected below is therefore about the link and not about a missing file.
    symlink("../geheim.pdf", dir_.File("entwurf/link.pdf").c_str());
  }

  TTempDir dir_;
};

TEST_F(AttachmentsTest, AFileBesideTheDraftIsEmbeddedWhole) {
  // The draft is named from another folder: its attachments are still found beside it.
  const std::string draft = dir_.Write("entwurf/entwurf.json", DraftAttaching("zettel.pdf"));
  // The program runs in dir_, one level above the draft, so a search in the working directory
  // would miss zettel.pdf. The relative output name lands in dir_ itself.
  const TRunResult result = RunQuittor({"xml", draft, "rechnung.xml", "xrechnung"}, dir_);
  ASSERT_EQ(0, result.status) << result.stderr_text;
  const std::string xml = ReadBytes(dir_.File("rechnung.xml"));
  // The content is the Base64 form of the 16 bytes written by SetUp: five full groups of three and
  // one byte left over, hence 24 characters ending in "==".
  EXPECT_NE(std::string::npos,
            xml.find("<ram:AttachmentBinaryObject mimeCode=\"application/pdf\" filename=\"zettel.pdf\">"
                     "JVBERi0xLjQgU3R1bmRlbg==</ram:AttachmentBinaryObject>"));
}

TEST_F(AttachmentsTest, AFileOutsideTheDraftsFolderIsNeverRead) {
  struct Case {
    const char* file;
    const char* message;
  };
  // Two ways out of the folder, by ".." and by link, share one message; a missing and an empty
  // file have their own. "Anlage 1" shows that attachments are counted from 1.
  const Case kCases[] = {
      {"../geheim.pdf",
       "Anlage 1: Datei muss im Ordner des Entwurfs liegen (kein absoluter Pfad, kein .., keine symbolische "
       "Verknüpfung): ../geheim.pdf"},
      {"link.pdf",
       "Anlage 1: Datei muss im Ordner des Entwurfs liegen (kein absoluter Pfad, kein .., keine symbolische "
       "Verknüpfung): link.pdf"},
      {"fehlt.pdf", "Anlage 1: Datei nicht gefunden: fehlt.pdf"},
      {"leer.pdf", "Anlage 1: Datei ist leer: leer.pdf"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    // Write truncates, so each case replaces the draft of the one before.
    const std::string draft = dir_.Write("entwurf/entwurf.json", DraftAttaching(c.file));
    // Both commands must refuse the same draft with the same message, which for xml is followed by
    // one more line break.
    TRunResult result = RunQuittor({"check", draft, "summen.txt", "zugferd"}, dir_);
    EXPECT_EQ(1, result.status);
    EXPECT_EQ(std::string(c.message) + "\n", result.stderr_text);
    result = RunQuittor({"xml", draft, "rechnung.xml", "zugferd"}, dir_);
    EXPECT_EQ(1, result.status);
    EXPECT_EQ(std::string(c.message) + "\n\n", result.stderr_text);
    // Holds for each case because no earlier case may have left a document either.
    EXPECT_FALSE(FileExists(dir_.File("rechnung.xml")));
  }
}

TEST_F(AttachmentsTest, TheDocumentNeverReplacesAnAttachedFile) {
  const std::string draft = dir_.Write("entwurf/entwurf.json", DraftAttaching("zettel.pdf"));
  // The output path names the very file the draft attaches, so writing the document would destroy
  // its own source.
  const TRunResult result = RunQuittor({"xml", draft, dir_.File("entwurf/zettel.pdf"), "zugferd"}, dir_);
  EXPECT_EQ(1, result.status);
  EXPECT_EQ("\"" + dir_.File("entwurf") + "/zettel.pdf\" und \"" + dir_.File("entwurf/zettel.pdf") +
                "\" sind dieselbe Datei.\n",
            result.stderr_text);
  // The refusal has to come before the output is opened, since opening it for writing could
  // already have emptied the file.
  EXPECT_EQ("%PDF-1.4 Stunden", ReadBytes(dir_.File("entwurf/zettel.pdf")));
}

}  // namespace
}  // namespace rechnung::testing_cli
