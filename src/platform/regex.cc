#define PCRE2_CODE_UNIT_WIDTH 8
#include "platform/regex.h"

#include <pcre2.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/text.h"

namespace rechnung::platform {
namespace {

// Explicit bounds on the work of one match call; hitting one is reported, never read as
// "no match". PCRE2 counts the steps from each starting point of a search anew, and from one
// starting point a pattern that runs in linear time takes at most a fixed number of steps
// per byte to the end of the subject: the invoice-line pattern, the busiest, takes at most
// five (measured on lines of table columns, prose and blank runs of up to 4 MB, and the
// whole program on lines of 256 MB in every shape of bench/gen). The budget grants 1000,
// so no size of subject alone exhausts it; only a pattern that backtracks out of proportion
// does. It ends at PCRE2's own ceiling (2^32 - 1 steps, over 800 MB of subject at five
// steps per byte).
constexpr std::uint64_t kMatchStepsBase = 100'000;
constexpr std::uint64_t kMatchStepsPerByte = 1'000;
constexpr std::uint32_t kDepthLimit = 10'000'000;
constexpr std::uint32_t kHeapLimitKib = 256 * 1024;

// Compiling a pattern to machine code costs more than matching a short text; it pays from
// about this many bytes of subject on, summed over the calls. A pattern tried on every line
// of a long text is interpreted for its first lines only: a higher bound let the interpreter
// read 4 MB of a 10 MB text, a lower one compiles for texts of a single invoice.
constexpr std::size_t kJitMinSubject = 16 * 1024;
// What an anchored match is counted as having read towards that bound.
constexpr std::size_t kAnchoredReadBytes = 64;
constexpr std::size_t kJitStackStart = 32 * 1024;
constexpr std::size_t kJitStackMax = 8 * 1024 * 1024;

std::string ErrorText(int code) {
  PCRE2_UCHAR buffer[256];
  int length = pcre2_get_error_message(code, buffer, sizeof buffer);
  if (length < 0) return "PCRE2 error " + std::to_string(code);
  return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

[[noreturn]] void Fail(const std::string& pattern, const std::string& what) {
  throw TRegexError("Pattern \"" + pattern + "\": " + what);
}

pcre2_match_context* MatchContext() {
  static pcre2_match_context* const context = [] {
    pcre2_match_context* created = pcre2_match_context_create(nullptr);
    if (created != nullptr) {
      pcre2_set_depth_limit(created, kDepthLimit);
      pcre2_set_heap_limit(created, kHeapLimitKib);
      // Machine code runs on a stack of its own, grown on demand up to a bound.
      pcre2_jit_stack* stack = pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr);
      if (stack != nullptr) pcre2_jit_stack_assign(created, nullptr, stack);
    }
    return created;
  }();
  return context;
}

std::uint32_t MatchStepsFor(std::size_t subject_bytes) {
  constexpr std::uint64_t kCeiling = std::numeric_limits<std::uint32_t>::max();
  if (subject_bytes >= (kCeiling - kMatchStepsBase) / kMatchStepsPerByte) return static_cast<std::uint32_t>(kCeiling);
  return static_cast<std::uint32_t>(kMatchStepsBase + kMatchStepsPerByte * subject_bytes);
}

std::size_t CharLength(std::string_view subject, std::size_t pos) {
  std::size_t next = pos + 1;
  while (next < subject.size() && (static_cast<unsigned char>(subject[next]) & 0xC0) == 0x80) ++next;
  return next - pos;
}

// The texts of the live TKnownUtf8Scope objects, innermost last.
std::vector<std::string_view>& KnownTexts() {
  thread_local std::vector<std::string_view> texts;
  return texts;
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A piece of a valid text is valid exactly when no character is cut at either end.
bool IsWholePieceOfKnownText(std::string_view text) {
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(text.data());
  for (std::string_view known : KnownTexts()) {
    const std::uintptr_t known_begin = reinterpret_cast<std::uintptr_t>(known.data());
    if (begin < known_begin || begin - known_begin > known.size() ||
        text.size() > known.size() - (begin - known_begin)) {
      continue;
    }
    const std::size_t end = begin - known_begin + text.size();
    return (text.empty() || !IsContinuationByte(text.front())) && (end == known.size() || !IsContinuationByte(known[end]));
  }
  return false;
}

}  // namespace

TUtf8Text::TUtf8Text(std::string_view text) : text_(text) {
  if (text.empty() || IsWholePieceOfKnownText(text)) return;
  if (!IsValidUtf8(text)) throw TRegexError("Text to match is not valid UTF-8");
}

TKnownUtf8Scope::TKnownUtf8Scope(const TUtf8Text& text) { KnownTexts().push_back(text.View()); }

TKnownUtf8Scope::~TKnownUtf8Scope() { KnownTexts().pop_back(); }

void TRegex::TCodeDeleter::operator()(pcre2_real_code_8* code) const { pcre2_code_free(code); }

void TRegex::TMatchDataDeleter::operator()(pcre2_real_match_data_8* data) const {
  pcre2_match_data_free(data);
}

TRegex::TRegex(std::string_view pattern, TMatchOptions options)
    : pattern_(pattern), not_empty_(!options.allow_empty_match), anchored_(options.anchored) {
  pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
  if (context == nullptr) Fail(pattern_, "out of memory");
  pcre2_set_newline(context, PCRE2_NEWLINE_ANY);
  std::uint32_t flags = PCRE2_UTF;
  if (options.ignore_case) flags |= PCRE2_CASELESS;
  if (options.multi_line) flags |= PCRE2_MULTILINE;
  // Anchored when compiled, so that machine code serves it: anchoring a single match call
  // would make PCRE2 interpret the pattern.
  if (options.anchored) flags |= PCRE2_ANCHORED;
  int error = 0;
  PCRE2_SIZE error_offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern_.data()), pattern_.size(), flags,
                                   &error, &error_offset, context);
  pcre2_compile_context_free(context);
  if (code == nullptr) {
    Fail(pattern_, ErrorText(error) + " at offset " + std::to_string(error_offset));
  }
  code_.reset(code);
  match_data_.reset(pcre2_match_data_create_from_pattern(code, nullptr));
  if (!match_data_) Fail(pattern_, "out of memory");
}
TRegex::TRegex(TRegex&&) noexcept = default;
TRegex& TRegex::operator=(TRegex&&) noexcept = default;
TRegex::~TRegex() = default;

void TRegex::UseMachineCodeFor(std::size_t subject_bytes) const {
  if (jit_tried_) return;
  // Many short subjects (the lines of a long text) pay off as well as one long one.
  bytes_seen_ += subject_bytes;
  if (bytes_seen_ < kJitMinSubject) return;
  jit_tried_ = true;
  // Without machine code (no JIT support on this CPU) the interpreter gives the same results.
  machine_code_ = pcre2_jit_compile(code_.get(), PCRE2_JIT_COMPLETE) == 0;
}

bool TRegex::Run(std::string_view subject, std::size_t offset) const {
  // Every subject is a TUtf8Text, checked when it was made.
  std::uint32_t flags = PCRE2_NO_UTF_CHECK;
  if (not_empty_) flags |= PCRE2_NOTEMPTY;
  pcre2_match_context* context = MatchContext();
  pcre2_set_match_limit(context, MatchStepsFor(subject.size() - offset));
  // Machine code is run directly: the checks pcre2_match makes first cost as much as a short
  // match, and the subject is known to be valid UTF-8 and the offset within it.
  const auto* bytes = reinterpret_cast<PCRE2_SPTR>(subject.data());
  int rc = machine_code_ ? pcre2_jit_match(code_.get(), bytes, subject.size(), offset, flags, match_data_.get(), context)
                         : pcre2_match(code_.get(), bytes, subject.size(), offset, flags, match_data_.get(), context);
  if (rc >= 0) return true;
  if (rc == PCRE2_ERROR_NOMATCH) return false;
  Fail(pattern_, ErrorText(rc));
}

TMatch TRegex::TakeMatch(std::string_view subject) const {
  TMatch match;
  match.regex_ = this;
  std::uint32_t pairs = pcre2_get_ovector_count(match_data_.get());
  PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match_data_.get());
  std::uint32_t capture_count = 0;
  pcre2_pattern_info(code_.get(), PCRE2_INFO_CAPTURECOUNT, &capture_count);
  std::size_t groups = std::min<std::size_t>(pairs, capture_count + 1u);
  match.groups_.resize(capture_count + 1u);
  for (std::size_t i = 0; i < groups; ++i) {
    PCRE2_SIZE begin = ovector[2 * i];
    PCRE2_SIZE end = ovector[2 * i + 1];
    if (begin == PCRE2_UNSET || end < begin) continue;
    match.groups_[i] = std::string(subject.substr(begin, end - begin));
  }
  match.start_ = ovector[0];
  match.end_ = ovector[1] < ovector[0] ? ovector[0] : ovector[1];
  return match;
}

std::size_t TRegex::NextStart(std::string_view subject, std::size_t start, std::size_t end) const {
  if (end > start) return end;
  // An empty match: the next search starts one whole character further.
  return end < subject.size() ? end + CharLength(subject, end) : subject.size() + 1;
}

bool TRegex::IsMatch(const TUtf8Text& subject) const {
  UseMachineCodeFor(subject.View().size());
  return Run(subject.View(), 0);
}

std::optional<TMatch> TRegex::Match(const TUtf8Text& subject) const {
  UseMachineCodeFor(subject.View().size());
  if (!Run(subject.View(), 0)) return std::nullopt;
  return TakeMatch(subject.View());
}

bool TRegex::MatchInto(const TUtf8Text& subject, std::span<std::optional<std::string_view>> groups) const {
  UseMachineCodeFor(subject.View().size());
  const std::string_view text = subject.View();
  if (!Run(text, 0)) return false;
  const std::uint32_t pairs = pcre2_get_ovector_count(match_data_.get());
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match_data_.get());
  std::uint32_t capture_count = 0;
  pcre2_pattern_info(code_.get(), PCRE2_INFO_CAPTURECOUNT, &capture_count);
  const std::size_t filled = std::min<std::size_t>({groups.size(), pairs, capture_count + 1u});
  for (std::size_t i = 0; i < groups.size(); ++i) {
    groups[i].reset();
    if (i >= filled) continue;
    const PCRE2_SIZE begin = ovector[2 * i];
    const PCRE2_SIZE end = ovector[2 * i + 1];
    if (begin != PCRE2_UNSET && end >= begin) groups[i] = text.substr(begin, end - begin);
  }
  return true;
}

std::optional<TMatch> TRegex::MatchFrom(const TUtf8Text& subject, std::size_t offset) const {
  const std::string_view text = subject.View();
  if (offset > text.size()) return std::nullopt;
  // An anchored match reads about a label and its value, not the rest of the subject.
  UseMachineCodeFor(anchored_ ? std::min<std::size_t>(text.size() - offset, kAnchoredReadBytes) : text.size() - offset);
  if (!Run(text, offset)) return std::nullopt;
  return TakeMatch(text);
}

std::vector<TMatch> TRegex::Matches(const TUtf8Text& subject) const {
  UseMachineCodeFor(subject.View().size());
  std::string_view text = subject.View();
  std::vector<TMatch> matches;
  std::size_t offset = 0;
  while (offset <= text.size() && Run(text, offset)) {
    matches.push_back(TakeMatch(text));
    offset = NextStart(text, matches.back().start_, matches.back().end_);
  }
  return matches;
}

std::size_t TRegex::CountMatches(const TUtf8Text& subject) const {
  UseMachineCodeFor(subject.View().size());
  std::string_view text = subject.View();
  std::size_t count = 0;
  std::size_t offset = 0;
  while (offset <= text.size() && Run(text, offset)) {
    ++count;
    PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match_data_.get());
    offset = NextStart(text, ovector[0], ovector[1] < ovector[0] ? ovector[0] : ovector[1]);
  }
  return count;
}

std::string TRegex::ReplaceAll(const TUtf8Text& subject, std::string_view replacement) const {
  std::string_view text = subject.View();
  std::string result;
  std::size_t copied = 0;
  for (const TMatch& match : Matches(subject)) {
    result.append(text, copied, match.start_ - copied);
    result.append(replacement);
    copied = match.end_;
  }
  result.append(text, copied, std::string_view::npos);
  return result;
}

int TRegex::GroupNumber(std::string_view name) const {
  std::string key(name);
  int number = pcre2_substring_number_from_name(code_.get(), reinterpret_cast<PCRE2_SPTR>(key.c_str()));
  return number < 0 ? -1 : number;
}

const std::optional<std::string>& TMatch::Group(std::size_t number) const {
  static const std::optional<std::string> kNone;
  return number < groups_.size() ? groups_[number] : kNone;
}

const std::optional<std::string>& TMatch::Group(std::string_view name) const {
  if (regex_ == nullptr) throw TRegexError("Match has no pattern, so no group \"" + std::string(name) + "\"");
  int number = regex_->GroupNumber(name);
  if (number < 0) throw TRegexError("Pattern \"" + regex_->Pattern() + "\" has no group \"" + std::string(name) + "\"");
  return Group(static_cast<std::size_t>(number));
}

}  // namespace rechnung::platform
