#ifndef QUITTOR_EXTRACT_LAYOUT_PARTY_BLOCKS_H_
#define QUITTOR_EXTRACT_LAYOUT_PARTY_BLOCKS_H_

// The seller's and the buyer's postal address from the blocks of the page, as German
// invoices print them: a block under a party label in its column («Verkäufer», «Käufer/
// Leistungsempfänger», «Rechnungsempfänger», side by side or one below the other, with
// «Name:» and «Anschrift:» rows or without), the sender line over the window of the
// envelope («Muster GmbH · Weg 1 · 10115 Berlin») with the buyer's address below it, an
// address that opens with «Herrn», «Frau» or «Firma», and the letterhead at the top of the
// page, checked against the footer. Postcodes may carry «D-», «DE-» or «DE ».

#include <optional>
#include <string>
#include <vector>

#include "extract/layout/layout_page.h"

namespace rechnung {

struct TPartyAddress {
  std::string name;  // "" when the block gives none for certain
  std::string street;
  std::string zip;
  std::string city;
};

struct TPartyBlocks {
  std::optional<TPartyAddress> seller;
  std::optional<TPartyAddress> buyer;
  // Per line of the page: whether it belongs to the buyer's block (with the lines that
  // follow it up to a gap), where the buyer's VAT id and tax number would stand.
  std::vector<bool> buyer_lines;
  // Party fields the page states in two ways (the seller's name over the address and in the
  // footer): not proposed.
  std::vector<std::string> contradictions;
};

TPartyBlocks ReadPartyBlocks(const TLayoutPage& page);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LAYOUT_PARTY_BLOCKS_H_
