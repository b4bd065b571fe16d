#include "extract/layout/unit_words.h"

#include <array>

#include "platform/regex.h"
#include "platform/text.h"

namespace rechnung {
namespace {

struct TUnitSpelling {
  std::string_view written;  // lower case
  std::string_view code;
};

// Every spelling compared in lower case. «h», «m» and «l» are units only as a word of their
// own after a quantity; «St.» is the common short form of «Stück».
constexpr std::array<TUnitSpelling, 44> kSpellings = {{
    {"stk", "C62"},     {"stk.", "C62"},    {"stück", "C62"},   {"st.", "C62"},     {"st", "C62"},
    {"c62", "C62"},     {"std", "HUR"},     {"std.", "HUR"},    {"stunde", "HUR"},  {"stunden", "HUR"},
    {"h", "HUR"},       {"hur", "HUR"},     {"tag", "DAY"},     {"tage", "DAY"},    {"tag(e)", "DAY"},
    {"day", "DAY"},     {"kg", "KGM"},      {"kgm", "KGM"},     {"m", "MTR"},       {"meter", "MTR"},
    {"mtr", "MTR"},     {"l", "LTR"},       {"liter", "LTR"},   {"ltr", "LTR"},     {"ltr.", "LTR"},
    {"m²", "MTK"},      {"m2", "MTK"},      {"qm", "MTK"},      {"m³", "MTQ"},      {"m3", "MTQ"},
    {"psch.", "LS"},    {"psch", "LS"},     {"pauschal", "LS"}, {"monat", "MON"},   {"monate", "MON"},
    {"woche", "WEE"},   {"wochen", "WEE"},  {"jahr", "ANN"},    {"kwh", "KWH"},     {"km", "KMT"},
    {"t", "TNE"},       {"paar", "PR"},     {"g", "GRM"},       {"min", "MIN"},
}};

}  // namespace

std::optional<TUnitWord> UnitOfWord(std::string_view word) {
  if (word.empty() || word.size() > 8) return std::nullopt;  // no unit is longer
  const std::string lower = platform::LowerCase(word);
  for (const TUnitSpelling& spelling : kSpellings) {
    if (spelling.written == lower) return TUnitWord{std::string(spelling.code)};
  }
  return std::nullopt;
}

std::optional<TUnitWord> UnitInDescription(std::string_view description) {
  static const platform::TRegex kPerUnit(
      R"re((?:\bpro\s|\bje\s|\()(Stück|Stunde|Std\.?|Tag|Liter|kg|Meter|Monat|m²|qm|Woche|km|kWh)(?![\p{L}\p{N}]))re",
      platform::TMatchOptions{.ignore_case = true});
  std::optional<platform::TMatch> match = kPerUnit.Match(description);
  if (!match) return std::nullopt;
  return UnitOfWord(*match->Group(1));
}

}  // namespace rechnung
