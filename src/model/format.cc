/*
 * Maps command-line words to output formats; any other word, "ZUGFeRD" in capitals included, gives
 * none. Only kZugferd goes without the extra rules.
 */
#include "model/format.h"

namespace rechnung {

std::optional<TFormat> FormatFromWord(std::string_view word) {
  if (word == "xrechnung") return TFormat::kXRechnung;
  if (word == "zugferd") return TFormat::kZugferd;
  if (word == "xrechnung-ubl") return TFormat::kXRechnungUbl;
  return std::nullopt;
}

bool HasXRechnungRules(TFormat format) {
  return format == TFormat::kXRechnung || format == TFormat::kXRechnungUbl;
}

}  // namespace rechnung
