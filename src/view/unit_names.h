#ifndef QUITTOR_VIEW_UNIT_NAMES_H_
#define QUITTOR_VIEW_UNIT_NAMES_H_

// Units of measure in German words for a quantity, generated (scripts/generate-unit-names)
// from the official unit codes and the German unit names of Unicode CLDR.

#include <optional>
#include <string_view>

#include "model/amount.h"

namespace rechnung {

// The German name of the unit for that quantity: the singular for exactly 1 (German writes
// "1 Stunde", "1,5 Stunden", "0 Stunden"), else the plural; std::nullopt for a code the
// table does not name, which the page then shows as it is.
std::optional<std::string_view> UnitName(std::string_view code, Currency quantity);

}  // namespace rechnung

#endif  // QUITTOR_VIEW_UNIT_NAMES_H_
