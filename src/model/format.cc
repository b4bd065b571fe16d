#include "model/format.h"

namespace rechnung {

std::optional<TFormat> FormatFromWord(std::string_view word) {
  if (word == "xrechnung") return TFormat::kXRechnung;
  if (word == "zugferd") return TFormat::kZugferd;
  return std::nullopt;
}

bool HasXRechnungRules(TFormat format) { return format == TFormat::kXRechnung; }

}  // namespace rechnung
