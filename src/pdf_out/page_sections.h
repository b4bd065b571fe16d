#ifndef QUITTOR_PDF_OUT_PAGE_SECTIONS_H_
#define QUITTOR_PDF_OUT_PAGE_SECTIONS_H_

// The parts of the invoice page, each appending its blocks; and what they share.

#include <string>
#include <string_view>
#include <vector>

#include "model/invoice.h"
#include "model/settlement.h"
#include "platform/pdf_writer_protocol.h"

namespace rechnung::page {

using platform::TBlock;
using platform::TBlockKind;
using Blocks = std::vector<TBlock>;

// A block of one-cell rows, one per text that is not empty.
TBlock TextBlock(TBlockKind kind, const std::vector<std::string>& texts);
// A row of cells.
platform::TRow Row(std::vector<std::string> cells, bool strong = false, bool rule_above = false);

// The texts joined by `separator`, the empty ones left out.
std::string Joined(const std::vector<std::string>& texts, std::string_view separator);

// "34117 Kassel", with the country code after a line feed where it is not Germany.
std::string CityLine(const TInvoice& invoice, std::string_view party);

// The VAT category of a line or group as the page shows it: "19 %", "Steuerbefreit".
std::string CategoryText(std::string_view category, std::int32_t rate);
// An allowance or charge in words, "Nachlass Treue (3 % von 1.000,00 €)", and its amount with
// the sign it has on the total.
std::string ChargeText(const TSettledCharge& settled, std::string_view currency);
std::string SignedMoney(const TSettledCharge& settled, std::string_view currency);

// Letterhead, sender line, address, facts, title, note and the footer.
void AppendHead(Blocks& blocks, const TInvoice& invoice);
// The line table.
void AppendLines(Blocks& blocks, const TInvoice& invoice, const TSettlement& settlement);
// Allowances and charges, totals down to the amount due and the VAT breakdown.
void AppendTotals(Blocks& blocks, const TInvoice& invoice, const TSettlement& settlement);
// Means of payment, reference, terms and Skonto; the attachments the XML carries.
void AppendPayment(Blocks& blocks, const TInvoice& invoice, const TSettlement& settlement);

}  // namespace rechnung::page

#endif  // QUITTOR_PDF_OUT_PAGE_SECTIONS_H_
