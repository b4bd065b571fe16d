#ifndef QUITTOR_EXTRACT_LAYOUT_PARTY_BLOCKS_H_
#define QUITTOR_EXTRACT_LAYOUT_PARTY_BLOCKS_H_

// The seller's and the buyer's postal address from the blocks of the page, as German
// invoices print them: a block under a party label in its column («Verkäufer», «Käufer/
// Leistungsempfänger», «Rechnungsempfänger», side by side or one below the other, with
// «Name:» and «Anschrift:» rows or without; side by side in reading order, both heads before
// both rests), the sender line over the window of the envelope («Muster GmbH · Weg 1 ·
// 10115 Berlin», its separators also in cells or on lines of their own) with the buyer's
// address below it, an address that opens with «Herrn», «Frau» or «Firma», and the
// letterhead at the top of the page or, after other text, above the buyer's block, checked
// against the footer and every other printing of its address. Postcodes may carry «D-»,
// «DE-» or «DE ».

#include <optional>
#include <string>
#include <vector>

#include "extract/candidate_checks.h"
#include "extract/layout/layout_page.h"

namespace rechnung {

// Where an address was read, from the surest reading to the least sure.
enum class TAddressSource { kLabelledBlock, kWindow, kSalutation, kLetterhead };

struct TPartyAddress {
  std::string name;  // "" when the block gives none for certain
  std::string street;
  std::string zip;
  std::string city;
  std::size_t postcode_line = 0;    // where its postcode stands on the page: line and column
  std::size_t postcode_column = 0;
  TAddressSource source = TAddressSource::kLabelledBlock;
  bool name_row = false;  // the name stands in a «Name:» row: as the invoice names the party
};

// A block in the shape of an address with a line that cannot be part of one: the field that
// line would have been ("_name", "_street", "_city") and why it is none.
struct TAddressRefusal {
  std::string suffix;
  TRefusal reason = TRefusal::kNoStreet;
};

struct TPartyBlocks {
  std::optional<TPartyAddress> seller;
  std::optional<TPartyAddress> buyer;
  // Per line of the page: whether it belongs to the buyer's block (with the lines that
  // follow it up to a gap), where the buyer's VAT id and tax number would stand.
  std::vector<bool> buyer_lines;
  // The lines that follow the block closely, where the buyer's VAT id stands.
  std::vector<bool> buyer_data_lines;
  // The columns of the buyer's block on those lines: another column beside it is no part of it.
  std::size_t buyer_column = 0;
  std::size_t buyer_column_end = static_cast<std::size_t>(-1);
  // Party fields the page states in two ways (the seller's name over the address and in the
  // footer): not proposed.
  std::vector<std::string> contradictions;
  // The first block of each party that was not taken, and why; reported when the party gets
  // no address at all.
  std::optional<TAddressRefusal> seller_refusal;
  std::optional<TAddressRefusal> buyer_refusal;
};

TPartyBlocks ReadPartyBlocks(const TLayoutPage& page);

// How often the page prints this street over this postcode: an address printed once belongs
// to one party.
std::size_t TimesPrinted(const TLayoutPage& page, std::string_view street, std::string_view zip);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LAYOUT_PARTY_BLOCKS_H_
