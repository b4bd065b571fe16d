/*
 * Finds a unit code in the generated table by binary search and picks the name that fits the
 * quantity.
 */
#include "view/unit_names.h"

#include <algorithm>
#include <iterator>

namespace rechnung {
namespace {

struct TUnitName {
  std::string_view code;
  std::string_view one;
  std::string_view other;
};

#include "view/unit_names_generated.inc"

}  // namespace

std::optional<std::string_view> UnitName(std::string_view code, Currency quantity) {
  const TUnitName* end = std::end(kUnitNames);
  // The search needs kUnitNames sorted by code in ascending byte order; otherwise codes that are
  // present could be missed.
  const TUnitName* found = std::lower_bound(std::begin(kUnitNames), end, code,
                                            [](const TUnitName& name, std::string_view c) { return name.code < c; });
  if (found == end || found->code != code) return std::nullopt;
  // Quantities count ten-thousandths, so 10000 is exactly 1, and 15000 (1,5) takes the other form.
  return quantity == 10000 ? found->one : found->other;
}

}  // namespace rechnung
