#ifndef QUITTOR_XML_CII_DIALECT_H_
#define QUITTOR_XML_CII_DIALECT_H_

// One reader for both generations of the Cross Industry Invoice: UN/CEFACT D16B
// (CrossIndustryInvoice: ZUGFeRD 2.x, Factur-X, XRechnung) and the D12B subset of ZUGFeRD 1.0
// (CrossIndustryDocument). The two place every business term in the same structure and differ
// in the names of some elements only; a dialect lists those names.

#include <span>
#include <string_view>

#include "xml/invoice_readers.h"

namespace rechnung::reading {

struct TCiiDialect {
  std::string_view syntax;  // as the hit line names it
  // Below the root.
  std::string_view document_context;  // BT-23, BT-24
  std::string_view header;            // BT-1, BT-2, BT-3, BG-1
  std::string_view transaction;
  // Below the transaction.
  std::string_view header_agreement;
  std::string_view header_delivery;
  std::string_view header_settlement;
  // Below the header settlement: BT-106 to BT-115.
  std::string_view header_summation;
  // Below a line item.
  std::string_view line_agreement;
  std::string_view line_delivery;
  std::string_view line_settlement;
  // Below the line settlement: BT-131.
  std::string_view line_summation;
  // Below the line settlement: BT-133.
  std::string_view line_accounting_account;
  // Below a tax element: BT-96, BT-119, BT-152.
  std::string_view rate;
  // Below a referenced document: BT-12, BT-13, BT-17, BT-25.
  std::string_view document_id;
  // The profiles (BT-24) whose documents carry no lines.
  std::span<const std::string_view> profiles_without_lines;
  // ZUGFeRD 1.0 states a direct debit's mandate (BT-89) as the ID of the means of payment and
  // the creditor (BT-90) as that ID's schemeAgencyID; D16B has elements of their own for both.
  bool mandate_in_payment_means = false;
  // ZUGFeRD 1.0 states the seller's order reference (BT-14) as a further referenced document of
  // this type (UNTDID 1153, "VN"); D16B has an element of its own for it.
  std::string_view sales_order_reference_type = {};
};

TDocumentKind ReadCiiDocument(const TXmlElement& root, TReadContext& context, TStatedTotals& totals,
                              const TCiiDialect& dialect);

}  // namespace rechnung::reading

#endif  // QUITTOR_XML_CII_DIALECT_H_
