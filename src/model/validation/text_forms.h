#ifndef QUITTOR_MODEL_VALIDATION_TEXT_FORMS_H_
#define QUITTOR_MODEL_VALIDATION_TEXT_FORMS_H_

// The fixed forms of values the rules test. Digit forms are tested by counting characters,
// never by a pattern, so that nothing after the last digit (a line separator a "$" would
// accept) can pass.

#include <cstddef>
#include <string_view>

namespace rechnung::validation {

// Exactly `count` ASCII digits and nothing else.
bool IsDigits(std::string_view text, std::size_t count);

// `prefix` followed by exactly `count` ASCII digits.
bool IsPrefixedDigits(std::string_view text, std::string_view prefix, std::size_t count);

// Something without blanks or "@", one "@", and a domain with a full stop in it.
bool IsEmailAddress(std::string_view text);

}  // namespace rechnung::validation

#endif  // QUITTOR_MODEL_VALIDATION_TEXT_FORMS_H_
