#ifndef QUITTOR_MODEL_VAT_IDENTIFIERS_H_
#define QUITTOR_MODEL_VAT_IDENTIFIERS_H_

// VAT identification numbers: the country prefix the invoice standard asks for, and the
// national form each EU member state publishes for its numbers.

#include <string_view>

namespace rechnung {

// The form of the number for its prefix: an EU member state's published form (Greece writes
// EL, Northern Ireland XI), Switzerland's UID with its VAT suffix, and for any other country of
// the code list its code followed by 2 to 12 letters or digits.
bool IsVatIdentifier(std::string_view vat);

// The form the identifier's country prefix asks for, in German as a message names it, such as
// "ATU gefolgt von 8 Ziffern"; "" for a prefix of no country with a form of its own. The prefix
// is compared without regard to case: a number written in small letters learns its form too.
std::string_view VatIdentifierForm(std::string_view vat);

}  // namespace rechnung

#endif  // QUITTOR_MODEL_VAT_IDENTIFIERS_H_
