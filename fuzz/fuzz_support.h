#ifndef QUITTOR_FUZZ_FUZZ_SUPPORT_H_
#define QUITTOR_FUZZ_FUZZ_SUPPORT_H_

// What the fuzz targets share: the input as a file, a scratch directory, draft comparison
// and the one way a property failure ends the run.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/invoice.h"

namespace rechnung::fuzz {

// Prints what broke and aborts, so that libFuzzer stores the input as a crash.
[[noreturn]] void Fail(std::string_view what, std::string_view detail = {});

// Aborts with `what` unless `condition` holds.
inline void Check(bool condition, std::string_view what, std::string_view detail = {}) {
  if (!condition) Fail(what, detail);
}

// A path that reads back exactly these bytes: one memory file per process, rewritten on
// every call and named through /proc/self/fd, so no input ever touches the disk.
std::string InputPath(const std::uint8_t* data, std::size_t size);

// A path inside this process's own scratch directory (on /dev/shm where there is one,
// since Save flushes every file it writes). The directory goes when the process exits.
std::string ScratchPath(std::string_view name);

std::string ReadWholeFile(const std::string& path);

// Same fields in the same order, same lines with every member equal.
bool SameDraft(const TInvoice& a, const TInvoice& b);

// Every field line and every line's members, for the report of a failed comparison.
std::string Describe(const TInvoice& invoice);

// Saves the draft, loads it into a fresh invoice and saves that again: the loaded draft
// must equal the original and both files must be the same bytes.
void CheckSaveLoadRoundTrip(const TInvoice& invoice);

}  // namespace rechnung::fuzz

#endif  // QUITTOR_FUZZ_FUZZ_SUPPORT_H_
