// The CII reader's parties, references, attachments and delivery.
#include <string>
#include <utility>
#include <vector>

#include "errors.h"
#include "platform/base64.h"
#include "platform/text.h"
#include "xml/business_terms.h"
#include "xml/cii_reader.h"
#include "xml/import_catalogue.h"

namespace rechnung::reading::cii {

// Carries the parties, referenced documents, attachments and delivery of a CII invoice into the
// draft. ReadAgreement and ReadDelivery start the work and hand each party to helpers that build
// field keys from a prefix, so "seller" and "_zip" give "seller_zip". Elements are looked up
// through context_, which also stores the header fields, while paths that vary by dialect come
// from dialect_. Several fields are filled only while still empty, so the order of the reads
// decides which source wins. An attachment that cannot be decoded ends the reading with an
// exception.
void TCiiReader::ReadAgreement(const TXmlElement& agreement) {
  context_.TakeField("buyer_reference", agreement, "ram:BuyerReference");
  if (const std::optional<TXmlElement> seller = context_.First(agreement, "ram:SellerTradeParty")) {
    ReadParty(*seller, "seller");
  }
  if (const std::optional<TXmlElement> buyer = context_.First(agreement, "ram:BuyerTradeParty")) {
    ReadParty(*buyer, "buyer");
  }
  if (const std::optional<TXmlElement> representative =
          context_.First(agreement, "ram:SellerTaxRepresentativeTradeParty")) {
    ReadTaxRepresentative(*representative);
  }
  // Has to come before the loop over the additional documents: ReadAdditionalDocument fills
  // sales_order_reference only while it is empty, so the dedicated element wins over a typed
  // additional document.
  context_.TakeField("sales_order_reference", agreement, In("ram:SellerOrderReferencedDocument", dialect_.document_id));
  context_.TakeField("order_reference", agreement, In("ram:BuyerOrderReferencedDocument", dialect_.document_id));
  context_.TakeField("contract_reference", agreement, In("ram:ContractReferencedDocument", dialect_.document_id));
  for (const TXmlElement& document : context_.All(agreement, "ram:AdditionalReferencedDocument")) {
    ReadAdditionalDocument(document);
  }
  if (const std::optional<TXmlElement> project = context_.First(agreement, "ram:SpecifiedProcuringProject")) {
    context_.TakeField("project_reference", *project, "ram:ID");
    // The project's name is not part of the draft; the writer names every project alike.
    const std::optional<std::string> name = context_.Value(*project, "ram:Name", "BT-11");
    // The name "Projekt" passes silently; another one, say "Neubau", is reported because the draft
    // has no field for it.
    if (name && *name != "Projekt") context_.NotTaken("BT-11 Projektname", *name);
  }
}

// The prefix is "seller" or "buyer" and becomes the start of the field keys. It also decides what
// is read at all: the legal description and the tax number belong to the seller alone.
void TCiiReader::ReadParty(const TXmlElement& party, const std::string& prefix) {
  context_.Use(party);
  const bool is_seller = prefix == "seller";
  // BT-29/BT-46: a global identifier with its scheme, or the party's own one.
  bool id_taken = false;
  // The first global identifier is taken and ends the loop, so further ones are not marked as
  // read. Once one exists, the party's own ram:ID is not looked at either, even if the global one
  // has no text.
  for (const TXmlElement& id : context_.All(party, "ram:GlobalID")) {
    if (id_taken) break;
    context_.SetField(prefix + "_id", context_.Text(id));
    context_.TakeAttribute(prefix + "_id_scheme", id, "schemeID");
    id_taken = true;
  }
  if (!id_taken) {
    if (const std::optional<TXmlElement> id = context_.First(party, "ram:ID")) {
      context_.SetField(prefix + "_id", context_.Text(*id));
    }
  }
  context_.TakeField(prefix + "_name", party, "ram:Name");
  if (is_seller) context_.TakeField("seller_legal_info", party, "ram:Description");
  if (const std::optional<TXmlElement> legal = context_.First(party, "ram:SpecifiedLegalOrganization")) {
    context_.Use(*legal);
    // BT-30 and BT-47, each with its scheme.
    TakeIdentifier(prefix + "_legal_id", *legal, "ram:ID");
    context_.TakeField(prefix + "_trading_name", *legal, "ram:TradingBusinessName");
  }
  if (const std::optional<TXmlElement> contact = context_.First(party, "ram:DefinedTradeContact")) {
    const std::string contact_prefix = is_seller ? "contact" : "buyer_contact";
    context_.TakeField(contact_prefix + "_name", *contact, "ram:PersonName");
    context_.TakeField(contact_prefix + "_phone", *contact, "ram:TelephoneUniversalCommunication/ram:CompleteNumber");
    context_.TakeField(contact_prefix + "_email", *contact, "ram:EmailURIUniversalCommunication/ram:URIID");
  }
  if (const std::optional<TXmlElement> address = context_.First(party, "ram:PostalTradeAddress")) {
    ReadAddress(*address, prefix);
  }
  if (const std::optional<TXmlElement> uri = context_.First(party, "ram:URIUniversalCommunication/ram:URIID")) {
    const std::string scheme = platform::Trim(uri->Attribute("schemeID").value_or(""));
    // For e-mail the key itself tells the scheme, so the attribute is merely marked as read; for
    // any other address the scheme is stored beside it in its own field.
    if (scheme == kEmailScheme) {
      context_.UseAttribute(*uri, "schemeID");
      context_.SetField(prefix + "_email", context_.Text(*uri));
    } else {
      context_.SetField(prefix + "_endpoint", context_.Text(*uri));
      context_.TakeAttribute(prefix + "_endpoint_scheme", *uri, "schemeID");
    }
  }
  for (const TXmlElement& registration : context_.All(party, "ram:SpecifiedTaxRegistration/ram:ID")) {
    const std::string scheme = platform::Trim(registration.Attribute("schemeID").value_or(""));
    std::string key;
    if (scheme == "VA") key = prefix + "_vat";
    if (scheme == kTaxNumberScheme && is_seller) key = "seller_tax";
    // A registration without a matching key is skipped before it is marked as read, as is a
    // repeated one: of two "VA" entries the first fills seller_vat and the second finds the field
    // occupied. A buyer's tax number ends here too, since its key stays empty.
    if (key.empty() || !Invoice().GetValue(key).empty()) continue;
    context_.UseAttribute(registration, "schemeID");
    context_.SetField(key, context_.Text(registration));
  }
}

void TCiiReader::ReadAddress(const TXmlElement& address, const std::string& prefix) {
  context_.TakeField(prefix + "_zip", address, "ram:PostcodeCode");
  context_.TakeField(prefix + "_street", address, "ram:LineOne");
  context_.TakeField(prefix + "_street2", address, "ram:LineTwo");
  context_.TakeField(prefix + "_street3", address, "ram:LineThree");
  context_.TakeField(prefix + "_city", address, "ram:CityName");
  context_.TakeField(prefix + "_country", address, "ram:CountryID");
  context_.TakeField(prefix + "_subdivision", address, "ram:CountrySubDivisionName");
}

// Stores the identifier under the key and its schemeID under the key plus "_scheme", so
// "seller_legal_id" is paired with "seller_legal_id_scheme". A missing element leaves both fields
// untouched.
void TCiiReader::TakeIdentifier(const std::string& key, const TXmlElement& from, std::string_view path) {
  const std::optional<TXmlElement> id = context_.First(from, path);
  if (!id) return;
  context_.SetField(key, context_.Text(*id));
  context_.TakeAttribute(key + "_scheme", *id, "schemeID");
}

// Here the party's own ram:ID goes first and the global identifier is the fallback, the reverse of
// ReadParty. A scheme is stored only with the global one.
void TCiiReader::TakePartyIdentifier(const std::string& key, const TXmlElement& party) {
  if (context_.First(party, "ram:ID")) {
    context_.TakeField(key, party, "ram:ID");
  } else {
    TakeIdentifier(key, party, "ram:GlobalID");
  }
}

void TCiiReader::ReadTaxRepresentative(const TXmlElement& party) {
  context_.TakeField("taxrep_name", party, "ram:Name");
  if (const std::optional<TXmlElement> address = context_.First(party, "ram:PostalTradeAddress")) {
    ReadAddress(*address, "taxrep");
  }
  for (const TXmlElement& registration : context_.All(party, "ram:SpecifiedTaxRegistration/ram:ID")) {
    if (platform::Trim(registration.Attribute("schemeID").value_or("")) != "VA") continue;
    context_.UseAttribute(registration, "schemeID");
    context_.SetField("taxrep_vat", context_.Text(registration));
  }
}

// Sorts a document by its type code. The tender, object and sales order fields hold one value
// each, so a second document of such a type fails the emptiness test and falls through to the
// checks below. A document that matches nothing returns without being marked as read.
void TCiiReader::ReadAdditionalDocument(const TXmlElement& document) {
  const std::optional<TXmlElement> type = context_.First(document, "ram:TypeCode");
  const std::string type_code = type ? platform::Trim(type->Text()) : std::string();
  if (type_code == kTenderOrLotCode && Invoice().GetValue("tender_reference").empty()) {
    context_.Use(*type);
    context_.TakeField("tender_reference", document, dialect_.document_id);
    return;
  }
  if (type_code == kInvoicedObjectCode && Invoice().GetValue("object_id").empty()) {
    context_.Use(*type);
    context_.TakeField("object_id", document, dialect_.document_id);
    context_.TakeField("object_id_scheme", document, "ram:ReferenceTypeCode");
    return;
  }
  // A document without a type has an empty type_code, which would equal an empty dialect setting;
  // the first test rules that match out and thereby also guarantees that type can be dereferenced.
  if (!dialect_.sales_order_reference_type.empty() && type_code == dialect_.sales_order_reference_type &&
      Invoice().GetValue("sales_order_reference").empty()) {
    context_.Use(*type);
    context_.TakeField("sales_order_reference", document, dialect_.document_id);
    return;
  }
  if (type_code != kSupportingDocumentCode) return;
  context_.Use(*type);
  context_.Use(document);
  TAttachment attachment;
  attachment.Id = context_.Value(document, dialect_.document_id, "BT-122").value_or("");
  attachment.Uri = context_.Value(document, "ram:URIID", "BT-124").value_or("");
  attachment.Description = context_.Value(document, "ram:Name", "BT-123").value_or("");
  std::vector<TEmbeddedFile>& files = context_.Result().files;
  // Taken before the attachment is appended, so it is the zero-based place the attachment will
  // get. With two attachments present, index is 2 and the message below says "attachments[3]". The
  // file carries this index because an attachment with just a URI adds no entry to files, and the
  // two lists can differ in length.
  const std::size_t index = Invoice().Attachments().size();
  if (const std::optional<TXmlElement> object = context_.First(document, "ram:AttachmentBinaryObject")) {
    attachment.Mime = platform::Trim(object->Attribute("mimeCode").value_or(""));
    context_.UseAttribute(*object, "mimeCode");
    context_.UseAttribute(*object, "filename");
    files.push_back({index, object->Attribute("filename").value_or(""), DecodedAttachment(*object)});
  }
  // The message reads the attachment and must precede the move into the draft.
  context_.Hit("attachments[" + std::to_string(index + 1) + "] = " +
               std::string(AttachmentReference(attachment)) + std::string(catalogue::kFromXml));
  Invoice().Attachments().push_back(std::move(attachment));
}

std::string TCiiReader::DecodedAttachment(const TXmlElement& object) {
  const std::string text = context_.Text(object);
  std::optional<std::string> bytes = platform::Base64Decode(text);
  // Bad Base64 is not noted and skipped like other values: the exception leaves through
  // ReadAdditionalDocument before the file or its attachment is appended, and names the element's
  // line in the document.
  if (!bytes) {
    throw TConversionError(std::string(catalogue::kBadAttachment) + "ram:AttachmentBinaryObject" +
                           std::string(catalogue::kAtLine) + std::to_string(object.Line()) + ")");
  }
  return std::move(*bytes);
}

void TCiiReader::ReadDelivery(const TXmlElement& delivery) {
  if (const std::optional<TXmlElement> party = context_.First(delivery, "ram:ShipToTradeParty")) {
    // The location's identifier, name and address all hang on the ship-to party; the date and the
    // advice references below are read from the delivery itself and do not need that party.
    TakePartyIdentifier("delivery_location_id", *party);
    context_.TakeField("delivery_name", *party, "ram:Name");
    if (const std::optional<TXmlElement> address = context_.First(*party, "ram:PostalTradeAddress")) {
      ReadAddress(*address, "delivery");
    }
  }
  TakeDate("delivery_date", delivery, "ram:ActualDeliverySupplyChainEvent/ram:OccurrenceDateTime/udt:DateTimeString");
  context_.TakeField("despatch_advice", delivery, In("ram:DespatchAdviceReferencedDocument", dialect_.document_id));
  context_.TakeField("receiving_advice", delivery, In("ram:ReceivingAdviceReferencedDocument", dialect_.document_id));
}

}  // namespace rechnung::reading::cii
