/*
 * Backs the fuzz targets with file input and output, draft comparison and a failure report that
 * ends the process. The input descriptor and the scratch directory are function-local statics,
 * created on first use and then reused by later calls, so a new input overwrites the bytes of the
 * one before. The round-trip check ties the rest together: it saves and loads through scratch
 * paths, compares the drafts and the file bytes, and ends in Fail on a mismatch.
 */
#include "fuzz_support.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <system_error>

#include "platform/utf8_file.h"

namespace rechnung::fuzz {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

class TScratchDir {
 public:
  TScratchDir() {
    // With an error code, a missing /dev/shm yields false instead of an exception.
    std::error_code ignored;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ignored)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / "quittor-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X in place, so afterwards the pattern holds the real directory
    // name.
    if (mkdtemp(pattern.data()) == nullptr) Fail("cannot create the scratch directory", pattern);
    path_ = pattern;
  }
  ~TScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same directory a second time, while the other object still uses it.
  TScratchDir(const TScratchDir&) = delete;
  TScratchDir& operator=(const TScratchDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

int InputFd() {
  static const int fd = [] {
    int created = memfd_create("quittor-fuzz-input", MFD_CLOEXEC);
    if (created < 0) Fail("memfd_create failed", std::system_category().message(errno));
    return created;
  }();
  return fd;
}

bool SameLine(const TInvoiceLine& a, const TInvoiceLine& b) {
  return a.Description == b.Description && a.UnitCode == b.UnitCode && a.Category == b.Category &&
         a.Quantity == b.Quantity && a.UnitPrice == b.UnitPrice && a.VatRate == b.VatRate;
}

}  // namespace

std::string Describe(const TInvoice& invoice) {
  std::string text;
  for (const std::string& field : invoice.Fields().Lines()) text += "[" + field + "] ";
  for (const TInvoiceLine& line : invoice.Lines()) {
    text += "\n  line [" + line.Description + "] [" + line.UnitCode + "] [" + line.Category + "] " +
            std::to_string(line.Quantity) + " " + std::to_string(line.UnitPrice) + " " + std::to_string(line.VatRate);
  }
  return text;
}

void Fail(std::string_view what, std::string_view detail) {
  std::fprintf(stderr, "PROPERTY FAILED: %.*s\n", static_cast<int>(what.size()), what.data());
  if (!detail.empty()) std::fprintf(stderr, "  %.*s\n", static_cast<int>(detail.size()), detail.data());
  std::abort();
}

std::string InputPath(const std::uint8_t* data, std::size_t size) {
  const int fd = InputFd();
  // Without this, a 4-byte input after a 10-byte one would keep the old bytes 4 to 9.
  if (ftruncate(fd, 0) != 0) Fail("ftruncate failed");
  std::size_t written = 0;
  while (written < size) {
    // May write less than asked: if 6 of 10 bytes go out, the next round writes the last 4 at
    // offset 6. An empty input skips the loop.
    ssize_t n = pwrite(fd, data + written, size - written, static_cast<off_t>(written));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail("cannot write the input file");
    written += static_cast<std::size_t>(n);
  }
  return "/proc/self/fd/" + std::to_string(fd);
}

std::string ScratchPath(std::string_view name) {
  static const TScratchDir dir;
  return (dir.Path() / std::string(name)).string();
}

std::string ReadWholeFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) Fail("cannot open a written file", path);
  std::string bytes;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
  std::fclose(file);
  return bytes;
}

// Leaves out the version, which CompareReaders therefore checks itself.
bool SameDraft(const TInvoice& a, const TInvoice& b) {
  if (a.Fields().Lines() != b.Fields().Lines()) return false;
  // Equal counts keep the index below valid for both drafts.
  if (a.Lines().size() != b.Lines().size()) return false;
  for (std::size_t i = 0; i < a.Lines().size(); ++i) {
    if (!SameLine(a.Lines()[i], b.Lines()[i])) return false;
  }
  return true;
}

void CheckSaveLoadRoundTrip(const TInvoice& invoice) {
  const std::string first_path = ScratchPath("first.json");
  const std::string second_path = ScratchPath("second.json");
  invoice.Save(first_path);
  const std::string first = ReadWholeFile(first_path);
  // A file shorter than the mark compares unequal and does not throw.
  Check(first.compare(0, kBom.size(), kBom) == 0, "a saved draft starts with the byte-order mark");

  TInvoice reloaded;
  try {
    reloaded.Load(first_path);
  } catch (const std::exception& e) {
    Fail("a saved draft loads again", e.what());
  }
  // The detail text is built on every call, even when the drafts match.
  Check(SameDraft(invoice, reloaded), "a saved draft loads to equal fields and lines",
        Describe(invoice) + "\nreloaded: " + Describe(reloaded) + "\nfile: " + first);
  reloaded.Save(second_path);
  // Comparing bytes also covers saved content that SameDraft does not look at.
  Check(ReadWholeFile(second_path) == first, "saving a reloaded draft writes the same bytes", first);
}

}  // namespace rechnung::fuzz
