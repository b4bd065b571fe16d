#ifndef QUITTOR_XML_CII_WRITER_H_
#define QUITTOR_XML_CII_WRITER_H_

// The CII writer's own interface, shared by its files: the document frame and lines
// (cii_invoice.cc), the parties, references and delivery (cii_agreement.cc), and payment,
// tax and totals (cii_settlement.cc).

#include <cstddef>
#include <string>
#include <string_view>

#include "model/amount.h"
#include "model/format.h"
#include "model/invoice.h"
#include "model/settlement.h"
#include "xml/business_terms.h"
#include "xml/xml_writer.h"

namespace rechnung::cii {

// Writes one document; holds the text under construction, the draft and its settlement.
class TCiiWriter {
 public:
  TCiiWriter(const TInvoice& invoice, const TSettlement& settlement, std::string* xml)
      : invoice_(invoice), settlement_(settlement), xml_(xml) {}
  void WriteDocument(TFormat format);

 private:
  std::string_view Field(std::string_view key) const { return invoice_.GetValue(key); }
  std::string_view Field2(std::string_view key) const { return Version2Field(invoice_, key); }
  void WriteOptionalDateElement(std::string_view name, std::string_view iso_date);
  // BG-14 and BG-26: a start date, an end date or both.
  void WritePeriod(std::string_view start, std::string_view end);
  void WriteAmount(std::string_view name, Cents cents) { WriteElement(xml_, name, FormatCents(cents)); }
  // An allowance or charge on a line or on the document; the category only on the document.
  void WriteAllowanceCharge(const TSettledCharge& settled, bool document_level);
  void WriteContext(TFormat format);
  void WriteHeader();
  void WriteLineItem(const TInvoiceLine& line, std::size_t index);
  void WriteProduct(const TInvoiceLine& line);
  // The price before the price discount; the discount is what the net price leaves off.
  void WriteGrossPrice(const TInvoiceLine& line);
  void WriteBasisQuantity(const TInvoiceLine& line);
  void WriteAgreement();
  void WriteTradeParty(std::string_view element_name, std::string_view prefix,
                       bool is_seller);
  // An identifier with its scheme where the draft names one.
  void WriteIdentifier(std::string_view name, std::string_view id, std::string_view scheme);
  // An identifier with a scheme (a GLN under 0088, say) is a global one.
  void WritePartyId(std::string_view id, std::string_view scheme);
  // The legal registration (BT-30, BT-61) with its scheme, and the trading name (BT-28, BT-45).
  void WriteLegalOrganization(std::string_view id, std::string_view scheme, std::string_view trading_name);
  // BG-9: whatever of the buyer's contact the draft names.
  void WriteBuyerContact();
  // BT-17 (type 50) and BT-18 (type 130, with the scheme of the object's identifier).
  void WriteTypedReference(std::string_view id, std::string_view type_code, std::string_view qualifier);
  void WriteTaxRepresentative();
  void WriteReferencedDocument(std::string_view element, std::string_view id);
  // BG-24: an embedded file, an external address or both; the type code 916 marks supporting
  // documents.
  void WriteAttachments();
  void WriteProject();
  void WriteSellerContact();
  void WriteTaxRegistration(std::string_view scheme, std::string_view value);
  void WriteDelivery();
  void WriteSettlement();
  void WritePayee();
  // BT-20, BT-9 and the direct debit's mandate (BT-89).
  void WritePaymentTerms();
  // The means with the card's last digits, the debited account and the payee's account, each
  // where the draft gives it. The mandate and the creditor are the document's, stated once (the
  // first means'). `text` is the means in words (BT-82).
  void WritePaymentMeans(const TPaymentMeans& data, std::string_view means, std::string_view text);
  // The first group also states the VAT point (BT-7, BT-8), which CII allows once.
  void WriteTaxGroup(const TTaxTotal& group, bool first);
  void WriteMonetarySummation();
  // BG-3: the invoice a correction or credit note refers to.
  void WritePrecedingInvoice();

  const TInvoice& invoice_;
  const TSettlement& settlement_;
  const bool version2_ = invoice_.Version() >= 2;
  std::string* xml_;
  const std::string_view currency_ = DocumentCurrency(invoice_);
};

}  // namespace rechnung::cii

#endif  // QUITTOR_XML_CII_WRITER_H_
