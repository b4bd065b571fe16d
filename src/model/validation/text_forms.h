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

// The ISO 7064 MOD 97-10 remainder of letters and digits, a letter standing for two digits
// (A = 10 ... Z = 35): 1 for a right IBAN or creditor identifier.
int Mod97(std::string_view text);

// An IBAN of any country of the code list, blanks allowed and small letters upper-cased: the
// country code, two check digits, 11 to 30 letters or digits (22 characters in all for DE) and
// right ISO 13616 check digits.
bool IsValidIbanOfAnyCountry(std::string_view text);

// A SEPA creditor identifier (for example DE98ZZZ09999999999): country code, check digits, a
// three-character business code that the check leaves out, and the national identifier.
bool IsValidCreditorId(std::string_view text);

// Something without blanks or "@", one "@", and a domain with a full stop in it.
bool IsEmailAddress(std::string_view text);

}  // namespace rechnung::validation

#endif  // QUITTOR_MODEL_VALIDATION_TEXT_FORMS_H_
