#ifndef QUITTOR_PLATFORM_REGEX_H_
#define QUITTOR_PLATFORM_REGEX_H_

// The pattern matcher: Perl-compatible regular expressions run by PCRE2.
//
// Fixed compile options of every pattern: UTF-8 mode and the newline convention "any"
// (CR, LF, CR LF, VT, FF, U+0085, U+2028, U+2029 end a line). Unicode properties are off,
// so \d, \s, \w and \b are ASCII only. Ignore case folds across Unicode (Ä matches ä,
// U+017F matches s, U+212A matches k).
//
// Whether an empty match counts is an option of the pattern like the others; by default it
// does not (PCRE2_NOTEMPTY at match time).
//
// A pattern that does not compile, a match that hits a PCRE2 limit and a subject that is
// not valid UTF-8 throw TRegexError naming the pattern and PCRE2's message; none of them
// ever reads as "no match".
//
// Fixed patterns are function-local `static const TRegex`, compiled once per run.
//
// Threads: a TRegex holds one match data block that every call, const or not, writes, and it
// counts the bytes it has seen; one pattern must therefore not be used by two threads at once.
// The program is single-threaded; a threaded caller needs a pattern per thread.

#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;

namespace rechnung::platform {

class TRegexError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Per-pattern options, all off by default.
struct TMatchOptions {
  bool ignore_case = false;        // fold case across Unicode
  bool multi_line = false;         // ^ and $ also at every line break
  bool allow_empty_match = false;  // an empty match counts as a match
  bool anchored = false;           // a match starts where the search starts, or there is none
};

class TRegex;

// Text checked once to be valid UTF-8: matching it skips PCRE2's own check, which on a
// large text costs as much as the search. Converting throws TRegexError for text that is
// not valid UTF-8, like any match would.
class TUtf8Text {
 public:
  TUtf8Text(std::string_view text);  // NOLINT: implicit, so any text can be passed
  TUtf8Text(const std::string& text) : TUtf8Text(std::string_view(text)) {}  // NOLINT
  TUtf8Text(const char* text) : TUtf8Text(std::string_view(text)) {}  // NOLINT
  std::string_view View() const { return text_; }

 private:
  std::string_view text_;
};

// While one lives, the text it was made from is known to be valid UTF-8 and must not change:
// a subject that lies inside it and starts and ends on a character boundary is valid without
// a check of its own. The lines and cells of a long text are matched one by one, and checking
// each again would read the text once more per search. Scopes nest; they are not shared
// between threads.
class TKnownUtf8Scope {
 public:
  explicit TKnownUtf8Scope(const TUtf8Text& text);
  TKnownUtf8Scope(const TKnownUtf8Scope&) = delete;
  TKnownUtf8Scope& operator=(const TKnownUtf8Scope&) = delete;
  ~TKnownUtf8Scope();
};

// One match: group 0 is the whole match. A group that took no part is std::nullopt;
// a group that matched the empty text is "". Offsets are byte offsets into the subject.
class TMatch {
 public:
  const std::optional<std::string>& Group(std::size_t number) const;
  // A named group; throws TRegexError when the pattern has no group of that name.
  const std::optional<std::string>& Group(std::string_view name) const;
  std::size_t GroupCount() const { return groups_.size(); }
  std::size_t Start() const { return start_; }
  std::size_t End() const { return end_; }
  // The whole match (group 0).
  const std::string& Value() const { return *groups_[0]; }

 private:
  friend class TRegex;
  const TRegex* regex_ = nullptr;
  std::vector<std::optional<std::string>> groups_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
};

class TRegex {
 public:
  explicit TRegex(std::string_view pattern, TMatchOptions options = {});
  TRegex(TRegex&&) noexcept;
  TRegex& operator=(TRegex&&) noexcept;
  TRegex(const TRegex&) = delete;
  TRegex& operator=(const TRegex&) = delete;
  ~TRegex();

  // Test form: does the pattern match anywhere in the subject.
  bool IsMatch(const TUtf8Text& subject) const;
  // First-match form: the leftmost match, or std::nullopt.
  std::optional<TMatch> Match(const TUtf8Text& subject) const;
  // First-match form without copies: fills `groups` (group 0 the whole match, std::nullopt
  // for a group that took no part, nothing beyond the pattern's groups) with views into the
  // subject; false for no match.
  bool MatchInto(const TUtf8Text& subject, std::span<std::optional<std::string_view>> groups) const;
  // First-match form from byte `offset` of the subject on, which must start a character; look-
  // behinds still see the text before it. An anchored pattern gives the match at `offset`.
  std::optional<TMatch> MatchFrom(const TUtf8Text& subject, std::size_t offset) const;
  // All-matches form: non-overlapping, left to right; after an empty match the next search
  // starts one whole character further.
  std::vector<TMatch> Matches(const TUtf8Text& subject) const;
  // Number of matches of the all-matches form, without building them.
  std::size_t CountMatches(const TUtf8Text& subject) const;
  // Replace-all form: every match of the all-matches form replaced by the literal text.
  std::string ReplaceAll(const TUtf8Text& subject, std::string_view replacement) const;

  const std::string& Pattern() const { return pattern_; }
  // Group number of a named group, or -1.
  int GroupNumber(std::string_view name) const;

 private:
  struct TCodeDeleter {
    void operator()(pcre2_real_code_8* code) const;
  };
  struct TMatchDataDeleter {
    void operator()(pcre2_real_match_data_8* data) const;
  };

  // Compiles the pattern to machine code once a subject is large enough for it to pay.
  void UseMachineCodeFor(std::size_t subject_bytes) const;
  // Runs one match from `offset`; returns false for no match, throws on every error.
  bool Run(std::string_view subject, std::size_t offset) const;
  TMatch TakeMatch(std::string_view subject) const;
  std::size_t NextStart(std::string_view subject, std::size_t start, std::size_t end) const;

  std::string pattern_;
  bool not_empty_ = true;
  bool anchored_ = false;
  // Subject bytes seen so far, and whether machine code was tried.
  mutable std::size_t bytes_seen_ = 0;
  mutable bool jit_tried_ = false;
  mutable bool machine_code_ = false;  // compiled to machine code
  std::unique_ptr<pcre2_real_code_8, TCodeDeleter> code_;
  std::unique_ptr<pcre2_real_match_data_8, TMatchDataDeleter> match_data_;
};

}  // namespace rechnung::platform

#endif  // QUITTOR_PLATFORM_REGEX_H_
