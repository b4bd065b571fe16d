// PDF reading through the reader program: the layout text against pdftotext's, embedded
// files, the refusals with their messages, and the limits the reader runs under. The
// reader is the one built beside the test program; a stand-in takes its place where the
// program's own handling of a misbehaving reader is tested.
#include "platform/pdf.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/cli_runner.h"
#include "platform/catalogue.h"
#include "platform/pdf_document.h"
#include "platform/pdf_test_support.h"

#if defined(__SANITIZE_ADDRESS__)
#define QUITTOR_TEST_ADDRESS_SANITIZER 1
#endif

namespace rechnung::platform {
namespace {

using testing_cli::ReadBytes;
using testing_cli::TestDataFile;
using testing_cli::TTempDir;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::ThrowsMessage;

std::string Fixture(const std::string& name) { return TestDataFile("pdf/" + name); }

struct TFile {
  std::string name, mime, data;
  bool operator==(const TFile&) const = default;
};

std::vector<TFile> Files(const TPdfContent& content) {
  std::vector<TFile> files;
  for (const TPdfEmbeddedFile& file : content.files) files.push_back({file.name, file.mime, file.data});
  return files;
}

void ExpectRefused(const std::string& path, std::string_view message) {
  SCOPED_TRACE(path);
  EXPECT_THAT([&] { ReadPdf(path); }, ThrowsMessage<TPdfError>(std::string(message) + path));
}

TEST(ReadPdf, TextIsWhatPdftotextLayoutGives) {
  TTempDir dir;
  for (const char* name : {"text.pdf", "embedded-named.pdf", "embedded-root.pdf", "no-text.pdf", "nested.pdf"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(testing_pdf::PdftotextLayout(Fixture(name), dir), ReadPdf(Fixture(name)).text);
  }
  const std::string text = ReadPdf(Fixture("text.pdf")).text;
  EXPECT_THAT(text, HasSubstr("Kunde:                         Bäckerei Müller\n"));
  // One form feed after each of the two pages.
  EXPECT_EQ(2, std::count(text.begin(), text.end(), '\f'));
  EXPECT_TRUE(text.ends_with("\f"));
}

TEST(ReadPdf, TextOfEveryCorpusPdfIsItsLayoutRendering) {
  const std::filesystem::path corpus = QUITTOR_CORPUS;
  if (!std::filesystem::is_directory(corpus / "pdf")) GTEST_SKIP() << corpus << " not found";
  int compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus / "pdf")) {
    if (entry.path().extension() != ".pdf") continue;
    const std::filesystem::path layout = corpus / (entry.path().stem().string() + ".layout.txt");
    if (!std::filesystem::exists(layout)) continue;
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(ReadBytes(layout.string()), ReadPdf(entry.path().string()).text);
    ++compared;
  }
  EXPECT_GE(compared, 24);
}

TEST(ReadPdf, ListsEveryEmbeddedFileWithItsNameTypeAndData) {
  const TPdfContent named = ReadPdf(Fixture("embedded-named.pdf"));
  ASSERT_EQ(2u, named.files.size());
  EXPECT_EQ((TFile{"anhang.txt", "text/plain", "Stundennachweis März\n"}), Files(named)[0]);
  EXPECT_EQ("factur-x.xml", named.files[1].name);
  EXPECT_EQ("text/xml", named.files[1].mime);
  EXPECT_THAT(named.files[1].data, StartsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"));
  EXPECT_THAT(named.files[1].data, HasSubstr("<ram:ID>RE-2026-0815</ram:ID>"));
  // Names in UTF-16, in the document encoding and in ASCII, all in UTF-8 here; the name tree
  // lists them in order of their names.
  const std::vector<TFile> root = Files(ReadPdf(Fixture("embedded-root.pdf")));
  ASSERT_EQ(3u, root.size());
  EXPECT_EQ((TFile{"Beleg-März.txt", "text/plain", "Beleg"}), root[0]);
  EXPECT_EQ("notiz.xml", root[1].name);
  EXPECT_EQ("Rechnung-März.xml", root[2].name);
  EXPECT_EQ("application/xml", root[2].mime);
  EXPECT_TRUE(ReadPdf(Fixture("text.pdf")).files.empty());
}

TEST(ReadPdf, ReadsWhatTheLibraryReadsInProcess) {
  const std::string bytes = ReadBytes(Fixture("embedded-named.pdf"));
  const TPdfContent direct = ReadPdfDocument(bytes);
  const TPdfContent read = ReadPdf(Fixture("embedded-named.pdf"));
  EXPECT_EQ(direct.text, read.text);
  EXPECT_EQ(Files(direct), Files(read));
}

TEST(ReadPdf, ReadsADocumentThatOnlyAnOwnerPasswordRestricts) {
  TTempDir dir;
  const std::string restricted = testing_pdf::Encrypt(Fixture("text.pdf"), "", "besitzer", dir);
  EXPECT_EQ(ReadPdf(Fixture("text.pdf")).text, ReadPdf(restricted).text);
}

TEST(ReadPdf, ReadsAPipeAsItReadsAFile) {
  const std::string bytes = ReadBytes(Fixture("embedded-named.pdf"));
  int ends[2];
  ASSERT_EQ(0, pipe(ends));
  // Small enough for the pipe's buffer: written whole before anyone reads.
  ASSERT_EQ(static_cast<ssize_t>(bytes.size()), write(ends[1], bytes.data(), bytes.size()));
  close(ends[1]);
  TInputFile input("/proc/self/fd/" + std::to_string(ends[0]));
  close(ends[0]);
  EXPECT_EQ(bytes.substr(0, kPdfHeadSize), input.Head(kPdfHeadSize));
  const TPdfContent content = ReadPdf(input);
  EXPECT_EQ(ReadPdf(Fixture("embedded-named.pdf")).text, content.text);
  EXPECT_EQ(Files(ReadPdf(Fixture("embedded-named.pdf"))), Files(content));
}

TEST(ReadPdf, RefusesWithOneMessageNamingTheDocument) {
  TTempDir dir;
  ExpectRefused(Fixture("broken.pdf"), catalogue::kPdfBroken);
  ExpectRefused(dir.Write("text.txt", "%PDF-1.7 und dann nur Text\n"), catalogue::kPdfBroken);
  ExpectRefused(testing_pdf::Encrypt(Fixture("text.pdf"), "kunde", "besitzer", dir), catalogue::kPdfLocked);
  // An attachment that inflates to 2 GiB, and three of 100 MiB each: read only up to the
  // limit of a result.
  ExpectRefused(Fixture("bomb-attachment.pdf"), catalogue::kPdfResultTooLarge);
  ExpectRefused(Fixture("bomb-attachments.pdf"), catalogue::kPdfResultTooLarge);
}

TEST(ReadPdf, RefusesAnInputBeyondTheLimitBeforeReadingIt) {
  TTempDir dir;
  // The last size that is read (and found broken) and the first that is not, and a file of
  // 500 MB; all sparse, so nothing is written.
  const std::string at_limit = testing_pdf::SparsePdf(dir, "at-limit.pdf", kPdfInputLimit);
  ExpectRefused(at_limit, catalogue::kPdfBroken);
  ExpectRefused(testing_pdf::SparsePdf(dir, "over-limit.pdf", kPdfInputLimit + 1), catalogue::kPdfTooLarge);
  ExpectRefused(testing_pdf::SparsePdf(dir, "500mb.pdf", 500'000'000), catalogue::kPdfTooLarge);
}

TEST(ReadPdf, RefusesAPipeThatDeliversMoreThanTheLimit) {
  int ends[2];
  ASSERT_EQ(0, pipe(ends));
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    close(ends[0]);
    signal(SIGPIPE, SIG_DFL);
    const std::string block = "%PDF-" + std::string((1 << 20) - 5, '\0');
    for (std::size_t sent = 0; sent <= kPdfInputLimit; sent += block.size()) {
      if (write(ends[1], block.data(), block.size()) != static_cast<ssize_t>(block.size())) _exit(1);
    }
    _exit(0);
  }
  close(ends[1]);
  const std::string path = "/proc/self/fd/" + std::to_string(ends[0]);
  {
    TInputFile input(path);
    close(ends[0]);
    EXPECT_THAT([&] { ReadPdf(input); }, ThrowsMessage<TPdfError>(std::string(catalogue::kPdfTooLarge) + path));
  }
  int status = 0;
  waitpid(writer, &status, 0);
}

TEST(ReadPdf, ReadsAHugeCompressedPageInBoundedMemory) {
  // 256 MiB of blanks once inflated: read as it inflates, never held whole.
  EXPECT_EQ("\f", ReadPdf(Fixture("bomb-content.pdf")).text);
}

// The stand-in reader, told what to do by the bytes after "%PDF-".
TPdfContent ReadWithStandIn(const std::string& order, const TTempDir& dir) {
  TInputFile input(dir.Write("order.pdf", "%PDF-" + order));
  return ReadPdfWith(QUITTOR_STAND_IN_PDF_READER, input);
}

TEST(ReadPdfWith, StartsTheReaderUnderLimitsWithNothingButItsInputAndOutput) {
  TTempDir dir;
  // A descriptor of this process that is not closed on exec must not reach the reader.
  const int inherited = open("/dev/null", O_RDONLY);
  ASSERT_GT(inherited, 2);
  const std::string seen = ReadWithStandIn("limits", dir).text;
  close(inherited);
#ifdef QUITTOR_TEST_ADDRESS_SANITIZER
  const std::string memory = "as=unlimited/unlimited";
  const std::string environment = "environment=1";
#else
  const std::string memory = "as=1073741824/1073741824";
  const std::string environment = "environment=0";
#endif
  EXPECT_EQ(memory + " cpu=30/31 fsize=0/0 core=0/0 nproc=0/0 fds=0,1,2 stderr=/dev/null " + environment, seen);
}

TEST(ReadPdfWith, TurnsEveryFaultOfTheReaderIntoOneMessage) {
  TTempDir dir;
  struct Case {
    const char* order;
    std::string_view message;
  };
  static const Case kCases[] = {
      {"crash", catalogue::kPdfReaderAborted},
      {"garbage", catalogue::kPdfReaderFailed},
      {"flood", catalogue::kPdfResultTooLarge},
      {"status 3", catalogue::kPdfLocked},
      {"status 4", catalogue::kPdfBroken},
      {"status 5", catalogue::kPdfTooLarge},
      {"status 6", catalogue::kPdfResultTooLarge},
      {"status 7", catalogue::kPdfReaderAborted},
      {"status 42", catalogue::kPdfReaderFailed},
      // A reader that ends well but says nothing.
      {"status 0", catalogue::kPdfReaderFailed},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.order);
    EXPECT_THAT([&] { ReadWithStandIn(c.order, dir); },
                ThrowsMessage<TPdfError>(std::string(c.message) + dir.File("order.pdf")));
  }
}

TEST(StartsAsPdf, NeedsTheWholeMarkAtTheStart) {
  EXPECT_TRUE(StartsAsPdf("%PDF-"));
  EXPECT_TRUE(StartsAsPdf("%PDF-1.7\n"));
  for (const char* bytes : {"", "%PDF", "%pdf-1.7", " %PDF-1.7", "\xEF\xBB\xBF%PDF-1.7"}) {
    SCOPED_TRACE(bytes);
    EXPECT_FALSE(StartsAsPdf(bytes));
  }
}

}  // namespace
}  // namespace rechnung::platform
