/*
 * Decides whether a VAT number has the right form from its first two characters, without asking
 * whether it was ever issued. A table pairs prefixes with patterns, and a second array holds those
 * patterns compiled under the same indexes. A prefix found in the table settles the answer alone;
 * the rest need a known country code and a general pattern.
 */
#include "model/vat_identifiers.h"

#include <array>

#include "model/code_lists.h"
#include "platform/regex.h"

namespace rechnung {
namespace {

struct TNationalForm {
  std::string_view prefix;
  std::string_view pattern;
};

// The forms of the EU's VAT information exchange system, whole numbers only.
constexpr TNationalForm kNationalForms[] = {
    {"AT", R"(^ATU\d{8}\z)"},          {"BE", R"(^BE[01]\d{9}\z)"},
    {"BG", R"(^BG\d{9,10}\z)"},        {"CY", R"(^CY\d{8}[A-Z]\z)"},
    {"CZ", R"(^CZ\d{8,10}\z)"},        {"DE", R"(^DE\d{9}\z)"},
    {"DK", R"(^DK\d{8}\z)"},           {"EE", R"(^EE\d{9}\z)"},
    {"EL", R"(^EL\d{9}\z)"},           {"ES", R"(^ES[0-9A-Z]\d{7}[0-9A-Z]\z)"},
    {"FI", R"(^FI\d{8}\z)"},           {"FR", R"(^FR[0-9A-HJ-NP-Z]{2}\d{9}\z)"},
    {"HR", R"(^HR\d{11}\z)"},          {"HU", R"(^HU\d{8}\z)"},
    {"IE", R"(^IE(?:\d{7}[A-W][A-IW]?|\d[A-Z+*]\d{5}[A-W])\z)"},
    {"IT", R"(^IT\d{11}\z)"},          {"LT", R"(^LT(?:\d{9}|\d{12})\z)"},
    {"LU", R"(^LU\d{8}\z)"},           {"LV", R"(^LV\d{11}\z)"},
    {"MT", R"(^MT\d{8}\z)"},           {"NL", R"(^NL\d{9}B\d{2}\z)"},
    {"PL", R"(^PL\d{10}\z)"},          {"PT", R"(^PT\d{9}\z)"},
    {"RO", R"(^RO\d{2,10}\z)"},        {"SE", R"(^SE\d{10}01\z)"},
    {"SI", R"(^SI\d{8}\z)"},           {"SK", R"(^SK\d{10}\z)"},
    {"XI", R"(^XI(?:\d{9}|\d{12}|GD\d{3}|HA\d{3})\z)"},
    // Switzerland is no member state: its VAT number is the company's UID with MWST, TVA or IVA.
    {"CH", R"(^CHE-?\d{3}\.?\d{3}\.?\d{3} ?(?:MWST|TVA|IVA)\z)"},
};

const platform::TRegex& OtherCountryForm() {
  static const platform::TRegex kPattern(R"(^[A-Z]{2}[0-9A-Za-z]{2,12}\z)");
  return kPattern;
}

}  // namespace

bool IsVatIdentifier(std::string_view vat) {
  // Compiled once, on the first call, and kept for later ones; expanding the table in order keeps
  // kCompiled[i] the pattern of kNationalForms[i].
  static const auto kCompiled = [] {
    std::array<platform::TRegex, std::size(kNationalForms)> compiled = [] <std::size_t... I>(std::index_sequence<I...>) {
      return std::array<platform::TRegex, sizeof...(I)>{platform::TRegex(kNationalForms[I].pattern)...};
    }(std::make_index_sequence<std::size(kNationalForms)>());
    return compiled;
  }();
  // Text shorter than two characters gives a shorter prefix here instead of throwing, and that
  // equals no table entry.
  const std::string_view prefix = vat.substr(0, 2);
  for (std::size_t i = 0; i < std::size(kNationalForms); ++i) {
    // No fallback: "DE12345" fails its nine digits and is refused, though the general pattern
    // would accept it.
    if (kNationalForms[i].prefix == prefix) return kCompiled[i].IsMatch(vat);
  }
  return IsCountryCode(prefix) && OtherCountryForm().IsMatch(vat);
}

}  // namespace rechnung
