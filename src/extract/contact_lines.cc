#include "extract/contact_lines.h"

namespace rechnung {

const platform::TRegex& ContactLabel() {
  static const platform::TRegex kLabel(
      R"re((?:Ansprechpartner(?:in)?|Kontaktperson|Sachbearbeiter(?:in)?|Bearbeiter(?:in)?|Bei\s+Rückfragen|Ihre?\s+Kontakt))re",
      platform::TMatchOptions{.ignore_case = true});
  return kLabel;
}

bool GivesExtensionOnly(std::string_view text) {
  static const platform::TRegex kExtension(
      R"re((?<![\p{L}\p{N}])(?:Durchwahl|DW|Tel\.?|Telefon|Fon)\s*+:?\s*+-\s?\d{1,5}(?!\d)|Durchwahl\s*+:?\s*+\d{1,5}(?![\d ]))re",
      platform::TMatchOptions{.ignore_case = true});
  return kExtension.IsMatch(text);
}

}  // namespace rechnung
