#ifndef QUITTOR_EXTRACT_LAYOUT_UNIT_WORDS_H_
#define QUITTOR_EXTRACT_LAYOUT_UNIT_WORDS_H_

// Units as invoices write them after a quantity, and the code each stands for: the six
// codes a draft of version 1 holds («Stück», «Std.», «Tag(e)», «kg», «m», «l» ...) and the
// others that invoices use («m²», «psch.», «Monat», «kWh» ...), which only a draft of
// version 2 holds. Knowing them keeps a line in such a unit from being mistaken for one
// without a unit.

#include <optional>
#include <string>
#include <string_view>

namespace rechnung {

struct TUnitWord {
  std::string code;  // UN/ECE Recommendation 20
};

// The unit a word stands for, any letter case; std::nullopt for a word that is no unit.
std::optional<TUnitWord> UnitOfWord(std::string_view word);

// The unit a description names for its price («Heiße Luft pro Liter», «Gestaltung
// (Stunde)»), when the table has no unit column.
std::optional<TUnitWord> UnitInDescription(std::string_view description);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LAYOUT_UNIT_WORDS_H_
