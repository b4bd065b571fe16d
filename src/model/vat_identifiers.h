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

}  // namespace rechnung

#endif  // QUITTOR_MODEL_VAT_IDENTIFIERS_H_
