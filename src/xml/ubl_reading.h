#ifndef QUITTOR_XML_UBL_READING_H_
#define QUITTOR_XML_UBL_READING_H_

// The UBL reader's own interface, shared by its files: the document frame, references and
// lines (ubl_reader.cc), the parties and delivery (ubl_party_reader.cc), and payment,
// allowances and charges, tax and totals (ubl_settlement_reader.cc). It reads back what the
// UBL writer writes, term by term, into the same draft keys.

#include <optional>
#include <string>
#include <string_view>

#include "model/amount.h"
#include "model/invoice.h"
#include "xml/invoice_readers.h"

namespace rechnung::reading::ubl {

// The names by which an Invoice and a CreditNote differ.
struct TUblDocumentNames {
  std::string_view line;           // "cac:InvoiceLine"
  std::string_view line_quantity;  // "cbc:InvoicedQuantity"
  std::string_view type_code;      // "cbc:InvoiceTypeCode"
  bool is_credit_note;
};

class TUblReader {
 public:
  TUblReader(const TXmlElement& root, TReadContext& context, TStatedTotals& totals);
  TDocumentKind Read();

 private:
  TInvoice& Invoice() { return context_.Invoice(); }

  TDocumentKind ReadCustomization();
  void ReadHeader();
  void ReadNotes();
  // A date element in UBL's own form, yyyy-mm-dd.
  void TakeDate(std::string_view key, const TXmlElement& from, std::string_view path);
  // BG-14 and BG-26: the start and the end date of cac:InvoicePeriod.
  void ReadPeriod(const TXmlElement& period, std::string& start, std::string& end);
  void ReadReferences();
  void ReadAdditionalDocument(const TXmlElement& document);
  std::string DecodedAttachment(const TXmlElement& object);

  void ReadParty(const TXmlElement& party, const std::string& prefix);
  void ReadEndpoint(const TXmlElement& party, const std::string& prefix);
  void ReadPartyIdentifiers(const TXmlElement& party, const std::string& prefix);
  void ReadTaxSchemes(const TXmlElement& party, const std::string& prefix);
  // BG-6 and BG-9 alike: "contact" or "buyer_contact" before "_name", "_phone", "_email".
  void ReadContact(const TXmlElement& party, const std::string& keys);
  // BG-5, BG-8, BG-12 and BG-15 alike.
  void ReadAddress(const TXmlElement& address, const std::string& prefix);
  void ReadPayee(const TXmlElement& payee);
  void ReadTaxRepresentative(const TXmlElement& party);
  void ReadDelivery(const TXmlElement& delivery);

  void ReadPaymentMeans(const TXmlElement& means);
  void ReadFurtherPaymentMeans(const TXmlElement& element);
  // BT-82, the means in words on its code, which the draft holds for the first means only.
  void NameMeansInWords(const TXmlElement& means);
  void ReadPaymentTerms(const TXmlElement& terms);
  std::optional<TAllowanceCharge> ReadAllowanceCharge(const TXmlElement& element, bool document_level);
  // The category and rate of a cac:TaxCategory or cac:ClassifiedTaxCategory; false for a rate
  // the draft cannot hold.
  bool ReadTaxCategory(const TXmlElement& category, std::string& code, std::optional<std::int32_t>& rate,
                       std::string_view rate_subject);
  void ReadTaxTotal(const TXmlElement& total);
  void ReadTaxSubtotal(const TXmlElement& subtotal);
  void ReadMonetaryTotal(const TXmlElement& total);

  void ReadLine(const TXmlElement& line_element);
  bool ReadLineInto(const TXmlElement& line_element, TInvoiceLine& line, std::optional<Cents>& stated_net);
  // BT-128: the invoiced object, a referenced document of type 130.
  void ReadLineObject(const TXmlElement& line_element, TLineDetails& details);
  bool ReadItem(const TXmlElement& item, TInvoiceLine& line, TLineDetails& details, const std::string& subject);
  void ReadItemTerms(const TXmlElement& item, TLineDetails& details);
  bool ReadPrice(const TXmlElement& price, TInvoiceLine& line, TLineDetails& details, const std::string& subject);

  // Amounts state their currency; one in the document's currency has nothing more to say,
  // one in another currency keeps its currencyID unread, so that it is named.
  void UseCurrency(const TXmlElement& amount);
  Cents Amount(const TXmlElement& amount);
  Currency AmountDecimal(const TXmlElement& amount);
  std::optional<Cents> AmountAt(const TXmlElement& from, std::string_view path);
  // Marks cac:TaxScheme/cbc:ID read where it names VAT, the only tax a draft knows.
  void UseVatScheme(const TXmlElement& parent);

  const TXmlElement& root_;
  TReadContext& context_;
  TStatedTotals& totals_;
  TUblDocumentNames names_;
  std::string currency_;
};

}  // namespace rechnung::reading::ubl

#endif  // QUITTOR_XML_UBL_READING_H_
