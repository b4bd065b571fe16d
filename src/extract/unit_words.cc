/*
 * Maps German unit spellings to unit codes, either from a lone word or from a phrase inside an
 * item description. Both ways end in one lookup over a fixed table, so the description pattern
 * only finds a candidate word and the table decides its code. Nothing is kept between calls but
 * the compiled pattern.
 */
#include "extract/unit_words.h"

#include <array>

#include "platform/regex.h"
#include "platform/text.h"

namespace rechnung {
namespace {

struct TUnitSpelling {
  std::string_view written;  // lower case
  std::string_view code;
  // Must agree with UnitWordIsVersion1 for the same code: the two lists are kept by hand, and true
  // stands here for exactly its six codes.
  bool version1;
};

// Every spelling compared in lower case. «h», «m» and «l» are units only as a word of their
// own after a quantity; «St.» is the common short form of «Stück».
constexpr std::array<TUnitSpelling, 44> kSpellings = {{
    {"stk", "C62", true},       {"stk.", "C62", true},      {"stück", "C62", true},
    {"st.", "C62", true},       {"st", "C62", true},        {"c62", "C62", true},
    {"std", "HUR", true},       {"std.", "HUR", true},      {"stunde", "HUR", true},
    {"stunden", "HUR", true},   {"h", "HUR", true},         {"hur", "HUR", true},
    {"tag", "DAY", true},       {"tage", "DAY", true},      {"tag(e)", "DAY", true},
    {"day", "DAY", true},       {"kg", "KGM", true},        {"kgm", "KGM", true},
    {"m", "MTR", true},         {"meter", "MTR", true},     {"mtr", "MTR", true},
    {"l", "LTR", true},         {"liter", "LTR", true},     {"ltr", "LTR", true},
    {"ltr.", "LTR", true},      {"m²", "MTK", false},       {"m2", "MTK", false},
    {"qm", "MTK", false},       {"m³", "MTQ", false},       {"m3", "MTQ", false},
    {"psch.", "LS", false},     {"psch", "LS", false},      {"pauschal", "LS", false},
    {"monat", "MON", false},    {"monate", "MON", false},   {"woche", "WEE", false},
    {"wochen", "WEE", false},   {"jahr", "ANN", false},     {"kwh", "KWH", false},
    {"km", "KMT", false},       {"t", "TNE", false},        {"paar", "PR", false},
    {"g", "GRM", false},        {"min", "MIN", false},
}};

}  // namespace

std::optional<TUnitWord> UnitOfWord(std::string_view word) {
  // The limit counts bytes, not characters: "pauschal" fills all 8, and "stück" takes 6 in UTF-8.
  // A longer spelling added to the table would never be found without a higher limit.
  if (word.empty() || word.size() > 8) return std::nullopt;  // no unit is longer
  const std::string lower = platform::LowerCase(word);
  for (const TUnitSpelling& spelling : kSpellings) {
    if (spelling.written == lower) return TUnitWord{std::string(spelling.code), spelling.version1};
  }
  return std::nullopt;
}

bool UnitWordIsVersion1(std::string_view code) {
  for (std::string_view first : {"C62", "HUR", "DAY", "KGM", "MTR", "LTR"}) {
    if (code == first) return true;
  }
  return false;
}

std::optional<TUnitWord> UnitInDescription(std::string_view description) {
  // "(Std.)" captures "Std." and so gives HUR; "pro Stunden" gives nothing, because the lookahead
  // bars a following letter. Each alternative needs its lower-case spelling in kSpellings.
  static const platform::TRegex kPerUnit(
      R"re((?:\bpro\s|\bje\s|\()(Stück|Stunde|Std\.?|Tag|Liter|kg|Meter|Monat|m²|qm|Woche|km|kWh)(?![\p{L}\p{N}]))re",
      platform::TMatchOptions{.ignore_case = true});
  std::optional<platform::TMatch> match = kPerUnit.Match(description);
  if (!match) return std::nullopt;
  return UnitOfWord(*match->Group(1));
}

}  // namespace rechnung
