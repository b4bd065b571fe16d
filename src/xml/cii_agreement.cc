// The CII document's parties, references, attachments and delivery.
#include <string>
#include <vector>

#include "model/attachments.h"
#include "xml/cii_writer.h"
#include "xml/embedded_files.h"

namespace rechnung::cii {
namespace {

// The project element carries a name beside its identifier, and the draft is asked only for the
// reference, so this fixed word fills the name.
constexpr std::string_view kProjectName = "Projekt";

}  // namespace

// The CII schema fixes the order of these children, so the order of the calls is part of the
// output: moving one makes the document invalid. Most helpers write nothing for a blank value,
// which lets them be called here without a test.
void TCiiWriter::WriteAgreement() {
  OpenTag(xml_, "ram:ApplicableHeaderTradeAgreement");
  WriteOptionalElement(xml_, "ram:BuyerReference", Field("buyer_reference"));
  WriteTradeParty("ram:SellerTradeParty", "seller", true);
  WriteTradeParty("ram:BuyerTradeParty", "buyer", false);
  WriteTaxRepresentative();
  WriteReferencedDocument("ram:SellerOrderReferencedDocument", Field2("sales_order_reference"));
  WriteReferencedDocument("ram:BuyerOrderReferencedDocument", Field("order_reference"));
  WriteReferencedDocument("ram:ContractReferencedDocument", Field2("contract_reference"));
  // Tender reference, invoiced object and attachments all use the element
  // AdditionalReferencedDocument; a reader tells them apart by type code, 50, 130 and 916. Only
  // the object's identifier has a scheme to pass on.
  WriteTypedReference(Field2("tender_reference"), kTenderOrLotCode, "");
  WriteTypedReference(Field2("object_id"), kInvoicedObjectCode, Field2("object_id_scheme"));
  WriteAttachments();
  WriteProject();
  CloseTag(xml_, "ram:ApplicableHeaderTradeAgreement");
}

// Serves both parties by building field names from the prefix: "seller" and "_zip" give
// "seller_zip". The elements must keep the schema's order, so the parts that differ between seller
// and buyer are chosen in place and not gathered in one branch.
void TCiiWriter::WriteTradeParty(std::string_view element_name, std::string_view prefix,
                     bool is_seller) {
  const std::string key(prefix);
  OpenTag(xml_, element_name);
  // The seller's identifier and legal registration identify a seller that has only a
  // tax number; a version 1 buyer's party never carries them, a version 2 buyer's its own.
  if (is_seller || version2_) WritePartyId(Field(key + "_id"), Field2(key + "_id_scheme"));
  // Name, city and country go through WriteElement and the other address parts through
  // WriteOptionalElement, which keeps absent ones out of the document. Changing one for the other
  // changes which elements a sparse draft yields.
  WriteElement(xml_, "ram:Name", Field(key + "_name"));
  if (is_seller) {
    WriteOptionalElement(xml_, "ram:Description", Field2("seller_legal_info"));
    WriteLegalOrganization(Field("seller_legal_id"), Field2("seller_legal_id_scheme"), Field2("seller_trading_name"));
  } else {
    WriteLegalOrganization(Field2("buyer_legal_id"), Field2("buyer_legal_id_scheme"), Field2("buyer_trading_name"));
  }
  // The seller's contact is tested here because WriteSellerContact opens its element
  // unconditionally, whereas WriteBuyerContact makes its own test.
  if (is_seller && StatesSellerContact(invoice_)) WriteSellerContact();
  if (!is_seller) WriteBuyerContact();
  OpenTag(xml_, "ram:PostalTradeAddress");
  // A party abroad may have no postcode outside XRechnung.
  WriteOptionalElement(xml_, "ram:PostcodeCode", Field(key + "_zip"));
  WriteOptionalElement(xml_, "ram:LineOne", Field(key + "_street"));
  WriteOptionalElement(xml_, "ram:LineTwo", Field2(key + "_street2"));
  WriteOptionalElement(xml_, "ram:LineThree", Field2(key + "_street3"));
  WriteElement(xml_, "ram:CityName", Field(key + "_city"));
  WriteElement(xml_, "ram:CountryID", Field(key + "_country"));
  WriteOptionalElement(xml_, "ram:CountrySubDivisionName", Field2(key + "_subdivision"));
  CloseTag(xml_, "ram:PostalTradeAddress");
  // An electronic address with its scheme takes the place of the e-mail address.
  const std::string_view endpoint = Field2(key + "_endpoint");
  // At most one address is written per party. A draft with both an endpoint and an e-mail address
  // states only the endpoint, under its own scheme; with the e-mail address alone the scheme is
  // "EM".
  const std::string_view email = Field(key + "_email");
  if (!endpoint.empty()) {
    OpenTag(xml_, "ram:URIUniversalCommunication");
    WriteAttributeElement(xml_, "ram:URIID", "schemeID", Field2(key + "_endpoint_scheme"), endpoint);
    CloseTag(xml_, "ram:URIUniversalCommunication");
  } else if (!email.empty()) {
    OpenTag(xml_, "ram:URIUniversalCommunication");
    WriteAttributeElement(xml_, "ram:URIID", "schemeID", kEmailScheme, email);
    CloseTag(xml_, "ram:URIUniversalCommunication");
  }
  // A seller may have a VAT identifier ("VA"), a tax number ("FC") or both, each in a registration
  // of its own. For the buyer only the VAT identifier is read.
  if (is_seller) {
    WriteTaxRegistration("VA", Field("seller_vat"));
    WriteTaxRegistration(kTaxNumberScheme, Field("seller_tax"));
  } else {
    WriteTaxRegistration("VA", Field2("buyer_vat"));
  }
  CloseTag(xml_, element_name);
}

// An identifier with its scheme where the draft names one.
void TCiiWriter::WriteIdentifier(std::string_view name, std::string_view id, std::string_view scheme) {
  // The identifier itself is not tested for being blank; a caller that may have none must check
  // first, as WriteLegalOrganization does.
  if (scheme.empty()) {
    WriteElement(xml_, name, id);
  } else {
    WriteAttributeElement(xml_, name, "schemeID", scheme, id);
  }
}

// An identifier with a scheme (a GLN under 0088, say) is a global one.
void TCiiWriter::WritePartyId(std::string_view id, std::string_view scheme) {
  // Without a scheme the identifier goes into ram:ID, with one into ram:GlobalID and its schemeID
  // attribute. A scheme without an identifier writes nothing.
  if (id.empty()) return;
  if (scheme.empty()) {
    WriteElement(xml_, "ram:ID", id);
  } else {
    WriteAttributeElement(xml_, "ram:GlobalID", "schemeID", scheme, id);
  }
}

// Either value is enough to open the element: a party with only a trading name gets an
// organization without an identifier. A scheme on its own does not count.
void TCiiWriter::WriteLegalOrganization(std::string_view id, std::string_view scheme, std::string_view trading_name) {
  if (id.empty() && trading_name.empty()) return;
  OpenTag(xml_, "ram:SpecifiedLegalOrganization");
  if (!id.empty()) WriteIdentifier("ram:ID", id, scheme);
  WriteOptionalElement(xml_, "ram:TradingBusinessName", trading_name);
  CloseTag(xml_, "ram:SpecifiedLegalOrganization");
}

// Any one of the three values brings the contact into the document; with none the element is left
// out and not written empty.
void TCiiWriter::WriteBuyerContact() {
  const std::string_view name = Field2("buyer_contact_name");
  const std::string_view phone = Field2("buyer_contact_phone");
  const std::string_view email = Field2("buyer_contact_email");
  if (name.empty() && phone.empty() && email.empty()) return;
  OpenTag(xml_, "ram:DefinedTradeContact");
  WriteOptionalElement(xml_, "ram:PersonName", name);
  // Number and address each sit in a wrapper element, so the test has to surround the wrapper too,
  // or a blank value would leave an empty shell behind.
  if (!phone.empty()) {
    OpenTag(xml_, "ram:TelephoneUniversalCommunication");
    WriteElement(xml_, "ram:CompleteNumber", phone);
    CloseTag(xml_, "ram:TelephoneUniversalCommunication");
  }
  if (!email.empty()) {
    OpenTag(xml_, "ram:EmailURIUniversalCommunication");
    // The contact's e-mail address has no schemeID, unlike the party's electronic address in
    // WriteTradeParty.
    WriteElement(xml_, "ram:URIID", email);
    CloseTag(xml_, "ram:EmailURIUniversalCommunication");
  }
  CloseTag(xml_, "ram:DefinedTradeContact");
}

// The name decides whether there is a representative at all: an address or VAT identifier filled
// in without it does not reach the document.
void TCiiWriter::WriteTaxRepresentative() {
  if (Field2("taxrep_name").empty()) return;
  OpenTag(xml_, "ram:SellerTaxRepresentativeTradeParty");
  WriteElement(xml_, "ram:Name", Field2("taxrep_name"));
  OpenTag(xml_, "ram:PostalTradeAddress");
  WriteOptionalElement(xml_, "ram:PostcodeCode", Field2("taxrep_zip"));
  WriteOptionalElement(xml_, "ram:LineOne", Field2("taxrep_street"));
  WriteOptionalElement(xml_, "ram:LineTwo", Field2("taxrep_street2"));
  WriteOptionalElement(xml_, "ram:LineThree", Field2("taxrep_street3"));
  // The city is optional here, unlike that of seller and buyer; the country is written in any
  // case.
  WriteOptionalElement(xml_, "ram:CityName", Field2("taxrep_city"));
  WriteElement(xml_, "ram:CountryID", Field2("taxrep_country"));
  WriteOptionalElement(xml_, "ram:CountrySubDivisionName", Field2("taxrep_subdivision"));
  CloseTag(xml_, "ram:PostalTradeAddress");
  WriteTaxRegistration("VA", Field2("taxrep_vat"));
  CloseTag(xml_, "ram:SellerTaxRepresentativeTradeParty");
}

// Wraps a bare document number in the given element. WriteAgreement uses it for the orders and the
// contract, WriteDelivery for the despatch and receiving advices.
void TCiiWriter::WriteReferencedDocument(std::string_view element, std::string_view id) {
  if (id.empty()) return;
  OpenTag(xml_, element);
  WriteElement(xml_, "ram:IssuerAssignedID", id);
  CloseTag(xml_, element);
}

// An object identifier with scheme "ABT" gets the type code 130 and the reference type code ABT;
// an empty qualifier, as for the tender, leaves that last element out.
void TCiiWriter::WriteTypedReference(std::string_view id, std::string_view type_code, std::string_view qualifier) {
  if (id.empty()) return;
  OpenTag(xml_, "ram:AdditionalReferencedDocument");
  WriteElement(xml_, "ram:IssuerAssignedID", id);
  WriteElement(xml_, "ram:TypeCode", type_code);
  WriteOptionalElement(xml_, "ram:ReferenceTypeCode", qualifier);
  CloseTag(xml_, "ram:AdditionalReferencedDocument");
}

// BG-24: an embedded file, an external address or both; the type code 916 marks supporting
// documents.
void TCiiWriter::WriteAttachments() {
  // A version 1 draft states no attachments, even if the invoice object should hold some.
  if (!version2_) return;
  const std::vector<TAttachment>& attachments = invoice_.Attachments();
  // Counts by index because EncodedAttachmentFile finds the file by its position in the invoice's
  // list, which must be the same list as the one walked here.
  for (std::size_t i = 0; i < attachments.size(); ++i) {
    const TAttachment& attachment = attachments[i];
    OpenTag(xml_, "ram:AdditionalReferencedDocument");
    // An attachment with nothing but an address has that address both as its identifier here and
    // as its URIID on the next line.
    WriteElement(xml_, "ram:IssuerAssignedID", AttachmentReference(attachment));
    WriteOptionalElement(xml_, "ram:URIID", attachment.Uri);
    WriteElement(xml_, "ram:TypeCode", kSupportingDocumentCode);
    WriteOptionalElement(xml_, "ram:Name", attachment.Description);
    // Only an attachment with a file gets the binary object. It does not exclude the address
    // above, so one entry can state both.
    if (!attachment.File.empty()) {
      WriteAttributeElement(xml_, "ram:AttachmentBinaryObject", "mimeCode", attachment.Mime, "filename",
                            AttachmentFileName(attachment), EncodedAttachmentFile(invoice_, i));
    }
    CloseTag(xml_, "ram:AdditionalReferencedDocument");
  }
}

// The reference alone decides: without it no project is written, as the fixed name would mean
// nothing by itself.
void TCiiWriter::WriteProject() {
  if (Field2("project_reference").empty()) return;
  OpenTag(xml_, "ram:SpecifiedProcuringProject");
  WriteElement(xml_, "ram:ID", Field2("project_reference"));
  WriteElement(xml_, "ram:Name", kProjectName);
  CloseTag(xml_, "ram:SpecifiedProcuringProject");
}

// Call it only when StatesSellerContact holds; otherwise it can write an empty contact. That test
// also keeps a version 1 draft's telephone number or e-mail address from appearing without a name.
void TCiiWriter::WriteSellerContact() {
  OpenTag(xml_, "ram:DefinedTradeContact");
  WriteOptionalElement(xml_, "ram:PersonName", Field("contact_name"));
  if (!Field("contact_phone").empty()) {
    OpenTag(xml_, "ram:TelephoneUniversalCommunication");
    WriteElement(xml_, "ram:CompleteNumber", Field("contact_phone"));
    CloseTag(xml_, "ram:TelephoneUniversalCommunication");
  }
  if (!Field("contact_email").empty()) {
    OpenTag(xml_, "ram:EmailURIUniversalCommunication");
    WriteElement(xml_, "ram:URIID", Field("contact_email"));
    CloseTag(xml_, "ram:EmailURIUniversalCommunication");
  }
  CloseTag(xml_, "ram:DefinedTradeContact");
}

// The blank test lets callers pass each number they might have; a seller with only a tax number
// gets one registration, under "FC".
void TCiiWriter::WriteTaxRegistration(std::string_view scheme, std::string_view value) {
  if (value.empty()) return;
  OpenTag(xml_, "ram:SpecifiedTaxRegistration");
  WriteAttributeElement(xml_, "ram:ID", "schemeID", scheme, value);
  CloseTag(xml_, "ram:SpecifiedTaxRegistration");
}

// The outer element is written even when the draft says nothing about delivery. Inside it the
// schema wants the recipient first, then the date, then the advices.
void TCiiWriter::WriteDelivery() {
  OpenTag(xml_, "ram:ApplicableHeaderTradeDelivery");
  // Validation makes a country part of every delivery address; the name and the place's
  // identifier may each stand without one.
  const std::string_view location = Field2("delivery_location_id");
  const std::string_view name = Field2("delivery_name");
  // Any one of country, place identifier and name opens the recipient, so a place known only by
  // its number is still stated.
  if (!Field2("delivery_country").empty() || !location.empty() || !name.empty()) {
    OpenTag(xml_, "ram:ShipToTradeParty");
    WritePartyId(location, Field2("delivery_location_id_scheme"));
    WriteOptionalElement(xml_, "ram:Name", name);
    // The address hangs on the country: a street or city given without one is not written, while
    // name and identifier still are.
    if (!Field2("delivery_country").empty()) {
      OpenTag(xml_, "ram:PostalTradeAddress");
      WriteOptionalElement(xml_, "ram:PostcodeCode", Field2("delivery_zip"));
      WriteOptionalElement(xml_, "ram:LineOne", Field2("delivery_street"));
      WriteOptionalElement(xml_, "ram:LineTwo", Field2("delivery_street2"));
      WriteOptionalElement(xml_, "ram:LineThree", Field2("delivery_street3"));
      WriteOptionalElement(xml_, "ram:CityName", Field2("delivery_city"));
      WriteElement(xml_, "ram:CountryID", Field2("delivery_country"));
      WriteOptionalElement(xml_, "ram:CountrySubDivisionName", Field2("delivery_subdivision"));
      CloseTag(xml_, "ram:PostalTradeAddress");
    }
    CloseTag(xml_, "ram:ShipToTradeParty");
  }
  // A version 2 draft need not state the delivery date; the element stays, empty if need be,
  // as the schema requires it.
  if (!Field("delivery_date").empty()) {
    OpenTag(xml_, "ram:ActualDeliverySupplyChainEvent");
    WriteDateElement(xml_, "ram:OccurrenceDateTime", Field("delivery_date"));
    CloseTag(xml_, "ram:ActualDeliverySupplyChainEvent");
  }
  // Both advices come after the delivery date, in this order, as the schema lists them; each is
  // skipped when its number is blank.
  WriteReferencedDocument("ram:DespatchAdviceReferencedDocument", Field2("despatch_advice"));
  WriteReferencedDocument("ram:ReceivingAdviceReferencedDocument", Field2("receiving_advice"));
  CloseTag(xml_, "ram:ApplicableHeaderTradeDelivery");
}

}  // namespace rechnung::cii
