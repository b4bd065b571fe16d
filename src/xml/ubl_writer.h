#ifndef QUITTOR_XML_UBL_WRITER_H_
#define QUITTOR_XML_UBL_WRITER_H_

// The UBL writer's own interface, shared by its files: the document frame, references and
// lines (ubl_invoice.cc), the parties and delivery (ubl_parties.cc), and payment, allowances
// and charges, tax and totals (ubl_settlement.cc).

#include <cstddef>
#include <string>
#include <string_view>

#include "model/amount.h"
#include "model/invoice.h"
#include "model/settlement.h"
#include "xml/business_terms.h"
#include "xml/xml_writer.h"

namespace rechnung::ubl {

// The names by which UBL's document types differ; everything else is written alike. The
// root element is in the default namespace, its children in cac and cbc.
struct TUblDocumentType {
  std::string_view root;
  std::string_view root_namespace;
  std::string_view type_code;
  std::string_view line;
  std::string_view line_quantity;
  // An invoice states the due date in its header and has a project reference; a credit note
  // states the due date with the means of payment and the project as a referenced document.
  bool has_header_due_date;
  bool has_project_reference;
  // A credit note states the VAT point date before its type code, and the tender reference
  // after the additional documents; an invoice after its notes and before the contract.
  bool tax_point_date_before_type;
  bool originator_before_contract;
};

// A postal address; empty parts are left out, the country never is.
struct TAddress {
  std::string_view street;
  std::string_view street2;
  std::string_view city;
  std::string_view postcode;
  std::string_view country;
  std::string_view street3;
  std::string_view subdivision;
};

// Writes one document in the element order of the UBL 2.1 schema; holds the text under
// construction, the draft and its settlement.
class TUblWriter {
 public:
  TUblWriter(const TInvoice& invoice, const TSettlement& settlement, const TUblDocumentType& type,
             std::string* xml)
      : invoice_(invoice), settlement_(settlement), type_(type), xml_(xml) {}
  void WriteDocument();

 private:
  std::string_view Field(std::string_view key) const { return invoice_.GetValue(key); }
  std::string_view Field2(std::string_view key) const { return Version2Field(invoice_, key); }

  void WriteRootStartTag();
  // UBL states the currency on every amount.
  void WriteAmount(std::string_view name, Cents cents);
  // Unit prices keep their four decimals: they are not cent amounts.
  void WritePriceAmount(std::string_view name, Currency amount);
  // An aggregate holding nothing but its cbc:ID.
  void WriteIdAggregate(std::string_view name, std::string_view id);
  void WriteTaxScheme(std::string_view scheme);
  // BG-14 and BG-26: a start date, an end date or both; the document's period also carries
  // the VAT point date code (BT-8), which may stand alone.
  void WritePeriod(std::string_view start, std::string_view end, std::string_view description_code = "");
  // BG-1: a note's subject code (BT-21) is written in front of its text as "#AAI#".
  void WriteNotes();
  void WriteHeader();
  // Order, preceding invoice, contract, attachments and project, in the schema's order.
  void WriteReferences();
  // BG-24: a file embedded whole, the address of a document kept elsewhere, or both.
  void WriteAttachment(const TAttachment& attachment, std::size_t index);
  void WriteLine(const TInvoiceLine& line, std::size_t index);
  void WriteItem(const TInvoiceLine& line);
  // The gross price and the discount the net price leaves off it as the price's allowance.
  void WritePrice(const TInvoiceLine& line);

  // The seller's identifiers, tax registrations and contact never appear on the buyer's party.
  void WriteParty(std::string_view role, std::string_view prefix, bool is_seller);
  // The endpoint with its scheme where the draft gives one, else the e-mail.
  void WriteEndpoint(const std::string& key);
  // An identifier with its scheme where the draft names one.
  void WriteIdentifier(std::string_view name, std::string_view id, std::string_view scheme);
  void WritePartyIdentification(std::string_view id, std::string_view scheme);
  void WriteAddress(std::string_view name, const TAddress& address);
  // The VAT identification number under the scheme "VAT", the tax number under any other.
  void WriteTaxRegistration(std::string_view scheme, std::string_view value);
  void WritePartyName(std::string_view name);
  void WriteSellerContact();
  // BG-9: whatever of the buyer's contact the draft names.
  void WriteBuyerContact();
  // BT-15, BT-16 and BT-17: documents named by their identifier alone.
  void WriteDocumentReference(std::string_view name, std::string_view id);
  void WritePayee();
  void WriteTaxRepresentative();
  void WriteDelivery();

  // BG-16 with the data of its means only, each means in its own element, and BT-20.
  void WritePayment();
  void WritePaymentMeans(const TPaymentMeans& data, std::string_view means, bool first);
  // An allowance or charge on a line or on the document; the category only on the document.
  void WriteAllowanceCharge(const TSettledCharge& settled, bool document_level);
  void WriteTaxTotal();
  void WriteTaxSubtotal(const TTaxTotal& group);
  void WriteMonetaryTotal();

  const TInvoice& invoice_;
  const TSettlement& settlement_;
  const TUblDocumentType& type_;
  std::string* xml_;
  const bool version2_ = invoice_.Version() >= 2;
  const std::string_view currency_ = DocumentCurrency(invoice_);
};

}  // namespace rechnung::ubl

#endif  // QUITTOR_XML_UBL_WRITER_H_
