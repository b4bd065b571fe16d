#ifndef QUITTOR_EXTRACT_PRINTED_AMOUNTS_H_
#define QUITTOR_EXTRACT_PRINTED_AMOUNTS_H_

// Money as a page prints it («1.234,56», «38,00», «-5,00 €») and what the printed amounts
// confirm of each other: an amount under a label in a run of labels is the label's only
// when the page's other amounts add up to it.

#include <optional>
#include <string_view>
#include <vector>

#include "model/amount.h"

namespace rechnung {

// The cents of one printed amount, the whole text (blanks, a minus sign and a currency aside);
// std::nullopt for anything else or an amount of more than twelve digits.
std::optional<Cents> PrintedAmount(std::string_view text);

// Every amount printed in the text, in text order.
std::vector<Cents> AmountsIn(std::string_view text);

// Whether two of `amounts`, both above zero, add up to `total`, as a net and its VAT give the
// gross.
bool IsSumOfTwo(Cents total, const std::vector<Cents>& amounts);

// The same for the amounts printed near `pos` of `text` (some thirty lines either side).
bool NearbySumConfirms(std::string_view text, std::size_t pos, Cents total);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_PRINTED_AMOUNTS_H_
