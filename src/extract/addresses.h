#ifndef QUITTOR_EXTRACT_ADDRESSES_H_
#define QUITTOR_EXTRACT_ADDRESSES_H_

// Party addresses from labelled blocks: a label line such as «Verkäufer:» or «Kunde:»,
// then name, street and a postcode-and-city line.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "model/invoice.h"
#include "model/messages.h"

namespace rechnung {

// "seller" or "buyer" when the trimmed line is nothing but a party label (a colon may
// follow), otherwise std::nullopt.
std::optional<std::string_view> PartyRole(std::string_view trimmed_line);

// When line `index` is a party label and that party has no name yet, reads the block that
// follows it: the next non-empty line is the name, the two lines after it are street and
// postcode line. Sets the party's name, street, zip and city and appends the block message
// only when the postcode line reads as five digits and a city. `lines` are the text lines,
// untrimmed.
void ReadAddressBlock(std::span<const std::string_view> lines, std::size_t index,
                      TInvoice& invoice, TMessages& messages);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_ADDRESSES_H_
