/*
 * Tests whether a VAT identifier has the written form of its country and supplies the German
 * wording of that form. Both functions look up the first two characters in one table: the test
 * runs the row's pattern, the other returns the row's text. A prefix without a row is tested by
 * country code and a general pattern, and has no wording. Only the form is judged; no check digits
 * are computed.
 */
#include "model/vat_identifiers.h"

#include <array>
#include <string>

#include "model/code_lists.h"
#include "platform/regex.h"

namespace rechnung {
namespace {

// Pattern and wording of a row describe the same form and nothing ties them together, so they must
// be changed together.
struct TNationalForm {
  // Exactly two characters, because it is compared with the first two of the identifier; hence
  // "CH" although its pattern asks for "CHE".
  std::string_view prefix;
  std::string_view pattern;
  std::string_view form;  // in German, as a message names it
};

// The forms of the EU's VAT information exchange system, whole numbers only.
constexpr TNationalForm kNationalForms[] = {
    {"AT", R"(^ATU\d{8}\z)", "ATU gefolgt von 8 Ziffern"},
    {"BE", R"(^BE[01]\d{9}\z)", "BE gefolgt von 0 oder 1 und 9 Ziffern"},
    {"BG", R"(^BG\d{9,10}\z)", "BG gefolgt von 9 oder 10 Ziffern"},
    {"CY", R"(^CY\d{8}[A-Z]\z)", "CY gefolgt von 8 Ziffern und einem Buchstaben"},
    {"CZ", R"(^CZ\d{8,10}\z)", "CZ gefolgt von 8 bis 10 Ziffern"},
    {"DE", R"(^DE\d{9}\z)", "DE gefolgt von 9 Ziffern"},
    {"DK", R"(^DK\d{8}\z)", "DK gefolgt von 8 Ziffern"},
    {"EE", R"(^EE\d{9}\z)", "EE gefolgt von 9 Ziffern"},
    {"EL", R"(^EL\d{9}\z)", "EL gefolgt von 9 Ziffern"},
    {"ES", R"(^ES[0-9A-Z]\d{7}[0-9A-Z]\z)",
     "ES gefolgt von einem Buchstaben oder einer Ziffer, 7 Ziffern und einem Buchstaben oder einer Ziffer"},
    {"FI", R"(^FI\d{8}\z)", "FI gefolgt von 8 Ziffern"},
    {"FR", R"(^FR[0-9A-HJ-NP-Z]{2}\d{9}\z)", "FR gefolgt von 2 Buchstaben (außer I und O) oder Ziffern und 9 Ziffern"},
    {"HR", R"(^HR\d{11}\z)", "HR gefolgt von 11 Ziffern"},
    {"HU", R"(^HU\d{8}\z)", "HU gefolgt von 8 Ziffern"},
    {"IE", R"(^IE(?:\d{7}[A-W][A-IW]?|\d[A-Z+*]\d{5}[A-W])\z)",
     "IE gefolgt von 7 Ziffern und 1 oder 2 Buchstaben, oder von einer Ziffer, einem Buchstaben, + oder *, "
     "5 Ziffern und einem Buchstaben"},
    {"IT", R"(^IT\d{11}\z)", "IT gefolgt von 11 Ziffern"},
    {"LT", R"(^LT(?:\d{9}|\d{12})\z)", "LT gefolgt von 9 oder 12 Ziffern"},
    {"LU", R"(^LU\d{8}\z)", "LU gefolgt von 8 Ziffern"},
    {"LV", R"(^LV\d{11}\z)", "LV gefolgt von 11 Ziffern"},
    {"MT", R"(^MT\d{8}\z)", "MT gefolgt von 8 Ziffern"},
    {"NL", R"(^NL\d{9}B\d{2}\z)", "NL gefolgt von 9 Ziffern, B und 2 Ziffern"},
    {"PL", R"(^PL\d{10}\z)", "PL gefolgt von 10 Ziffern"},
    {"PT", R"(^PT\d{9}\z)", "PT gefolgt von 9 Ziffern"},
    {"RO", R"(^RO\d{2,10}\z)", "RO gefolgt von 2 bis 10 Ziffern"},
    {"SE", R"(^SE\d{10}01\z)", "SE gefolgt von 10 Ziffern und 01"},
    {"SI", R"(^SI\d{8}\z)", "SI gefolgt von 8 Ziffern"},
    {"SK", R"(^SK\d{10}\z)", "SK gefolgt von 10 Ziffern"},
    {"XI", R"(^XI(?:\d{9}|\d{12}|GD\d{3}|HA\d{3})\z)", "XI gefolgt von 9 oder 12 Ziffern, oder von GD oder HA und 3 Ziffern"},
    // Switzerland is no member state: its VAT number is the company's UID with MWST, TVA or IVA.
    {"CH", R"(^CHE-?\d{3}\.?\d{3}\.?\d{3} ?(?:MWST|TVA|IVA)\z)",
     "CHE gefolgt von 9 Ziffern und MWST, TVA oder IVA (z. B. CHE-123.456.789 MWST)"},
};

// Four to fourteen characters in all. Small letters pass after the country code, but not within
// it.
const platform::TRegex& OtherCountryForm() {
  static const platform::TRegex kPattern(R"(^[A-Z]{2}[0-9A-Za-z]{2,12}\z)");
  return kPattern;
}

}  // namespace

// Nothing is trimmed or upper-cased first: "DE123456789" passes, "de123456789" finds no row and
// then fails the general pattern's capitals. An empty text fails too.
bool IsVatIdentifier(std::string_view vat) {
  // Compiled on the first call and kept for all later ones.
  static const auto kCompiled = [] {
    // The index pack builds one regex per row in table order, so that element i belongs to row i;
    // a new row is picked up without a change here.
    std::array<platform::TRegex, std::size(kNationalForms)> compiled = [] <std::size_t... I>(std::index_sequence<I...>) {
      return std::array<platform::TRegex, sizeof...(I)>{platform::TRegex(kNationalForms[I].pattern)...};
    }(std::make_index_sequence<std::size(kNationalForms)>());
    return compiled;
  }();
  const std::string_view prefix = vat.substr(0, 2);
  for (std::size_t i = 0; i < std::size(kNationalForms); ++i) {
    // A row decides alone. Falling through to the general pattern would let "DE12" pass.
    if (kNationalForms[i].prefix == prefix) return kCompiled[i].IsMatch(vat);
  }
  return IsCountryCode(prefix) && OtherCountryForm().IsMatch(vat);
}

// The view points at a string literal and stays valid; it is empty for a prefix without a row,
// which the caller has to expect.
std::string_view VatIdentifierForm(std::string_view vat) {
  std::string prefix(vat.substr(0, 2));
  // Folding the prefix lets "de12" still get the German wording, although the test itself rejects
  // small letters.
  for (char& c : prefix) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  for (const TNationalForm& national : kNationalForms) {
    if (national.prefix == prefix) return national.form;
  }
  return {};
}

}  // namespace rechnung
