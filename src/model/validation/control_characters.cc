// Characters an XML 1.0 document cannot carry.
#include <string>

#include "model/catalogue.h"
#include "model/validation/rules.h"

namespace rechnung::validation {

// XML 1.0 cannot carry the C0 controls other than tab, line feed and carriage return, nor
// U+FFFE and U+FFFF. In UTF-8 the C0 controls are single bytes that never occur inside a
// longer sequence, and U+FFFE / U+FFFF are EF BF BE / EF BF BF, each one UTF-16 code unit.
namespace {

std::size_t CountForbiddenCodeUnits(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20) {
      if (byte != '\t' && byte != '\n' && byte != '\r') ++count;
    } else if (byte == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBF) {
      const auto last = static_cast<unsigned char>(text[i + 2]);
      if (last == 0xBE || last == 0xBF) ++count;
    }
  }
  return count;
}

}  // namespace

void AddPerForbiddenCodeUnit(const TRuleContext& context, std::string_view text, std::string_view message) {
  for (std::size_t n = CountForbiddenCodeUnits(text); n > 0; --n) context.Add(message);
}

// The whole entry is walked, key and "=" included: a key can carry such a character too.
void CheckHeaderControlCharacters(const TRuleContext& context) {
  for (const std::string& entry : context.invoice.Fields().Lines()) {
    AddPerForbiddenCodeUnit(context, entry, catalogue::kHeaderControlChar);
  }
}

}  // namespace rechnung::validation
