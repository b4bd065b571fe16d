#ifndef QUITTOR_EXTRACT_ADDRESSES_H_
#define QUITTOR_EXTRACT_ADDRESSES_H_

// Party addresses from labelled blocks: a label line such as «Verkäufer:» or «Kunde:»,
// then name, street and a postcode-and-city line.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "extract/text_lines.h"
#include "model/invoice.h"
#include "model/messages.h"

namespace rechnung {

// "seller" or "buyer" when the trimmed line is nothing but a party label (a colon may
// follow), otherwise std::nullopt.
std::optional<std::string_view> PartyRole(std::string_view trimmed_line);

// What a line gave as an address block.
enum class TBlockOutcome {
  kNone,     // no label, a party with an address already, or no postcode line where it belongs
  kRead,     // the party's address was set
  kRefused   // a name, street or city that is another kind of line: one message says which
};

// When line `index` is a party label and that party has no name yet, reads the block that
// follows it: the next non-empty line is the name, the two lines after it are street and
// postcode line. Sets the party's name, street, zip and city and appends the block message
// only when the postcode line reads as five digits and a city and each line is what it
// stands for (no sentence or line with amounts as the name, a street with its number).
// `lines` are the text lines, untrimmed.
TBlockOutcome ReadAddressBlock(std::span<const std::string_view> lines, std::size_t index,
                               TInvoice& invoice, TMessages& messages);

// The same for `line` of `lines`, the next line starting at `next`.
TBlockOutcome ReadAddressBlock(const TTextLines& lines, std::string_view line, std::size_t next, TInvoice& invoice,
                               TMessages& messages);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_ADDRESSES_H_
