// What a version 2 draft holds that could not be read: reported before every rule, which
// then passes over the members concerned, since nothing is to be concluded from them.
#include <string>

#include "model/reading_faults.h"
#include "model/validation/rules.h"

namespace rechnung::validation {

void CheckReadingFaults(const TRuleContext& context) {
  for (std::string& message : ReadingFaultMessages(context.invoice)) context.errors.push_back(std::move(message));
}

}  // namespace rechnung::validation
