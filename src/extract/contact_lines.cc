/*
 * Tells whether the lines about a contact person give a phone number, reads a bare extension from
 * them, and checks whether a full number ends in that extension.
 */
#include "extract/contact_lines.h"

#include <optional>

namespace rechnung {

const platform::TRegex& ContactLabel() {
  static const platform::TRegex kLabel(
      R"re((?:Ansprechpartner(?:in)?|Kontaktperson|Sachbearbeiter(?:in)?|Bearbeiter(?:in)?|Bei\s+Rückfragen|Ihre?\s+Kontakt))re",
      platform::TMatchOptions{.ignore_case = true});
  return kLabel;
}

std::string ExtensionOnly(std::string_view text) {
  // A number without a hyphen counts only after «Durchwahl»; the closing lookahead refuses one
  // that reads on, so «Durchwahl 0541 338» gives nothing.
  static const platform::TRegex kExtension(
      R"re((?<![\p{L}\p{N}])(?:(?:Durchwahl|DW|Tel\.?|Telefon|Fon)\s*+:?\s*+-\s?(\d{1,5})|Durchwahl\s*+:?\s*+(\d{1,5}))(?![\d/-]|\s?\d))re",
      platform::TMatchOptions{.ignore_case = true});
  std::optional<platform::TMatch> match = kExtension.Match(text);
  if (!match) return "";
  return match->Group(1) ? *match->Group(1) : *match->Group(2);
}

bool GivesNumber(std::string_view text) {
  static const platform::TRegex kNumber(R"re((?<![\p{L}\p{N}])(?:Tel\.?|Telefon|Fon|Phone|Mobil|Durchwahl|DW)\s*+:?\s*+[-+(\d])re",
                                        platform::TMatchOptions{.ignore_case = true});
  return kNumber.IsMatch(text);
}

bool EndsWithExtension(std::string_view phone, std::string_view extension) {
  // The extension is the number's last group, after a hyphen, slash or blank: «0541 33819-14».
  const std::size_t separator = phone.find_last_of("-/ ");
  // Without the npos test, npos + 1 would wrap to 0 and compare the whole number. «0541 33819-14»
  // has 11 digits, more than the 2 + 5 that «14» asks for.
  if (extension.empty() || separator == std::string_view::npos || phone.substr(separator + 1) != extension) return false;
  std::size_t digits = 0;
  for (char c : phone) digits += c >= '0' && c <= '9' ? 1 : 0;
  // A whole number, not a fragment that happens to end like the extension.
  return digits >= extension.size() + 5;
}

}  // namespace rechnung
