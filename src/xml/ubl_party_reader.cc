// Reading the UBL document's parties with their identifiers, addresses, tax registrations and
// contact, the payee, the tax representative and the delivery.
#include <string>

#include "platform/text.h"
#include "xml/business_terms.h"
#include "xml/ubl_reading.h"

namespace rechnung::reading::ubl {
namespace {

std::string SchemeOf(const TXmlElement& element) { return platform::Trim(element.Attribute("schemeID").value_or("")); }

}  // namespace

// Both parties' identifier, legal registration and contact; the tax number and the legal
// information the draft holds for the seller only, the buyer's are named.
void TUblReader::ReadParty(const TXmlElement& party, const std::string& prefix) {
  const bool is_seller = prefix == "seller";
  ReadEndpoint(party, prefix);
  ReadPartyIdentifiers(party, prefix);
  context_.TakeField(prefix + "_trading_name", party, "cac:PartyName/cbc:Name");
  if (const std::optional<TXmlElement> address = context_.First(party, "cac:PostalAddress")) {
    ReadAddress(*address, prefix);
  }
  ReadTaxSchemes(party, prefix);
  if (const std::optional<TXmlElement> legal = context_.First(party, "cac:PartyLegalEntity")) {
    context_.TakeField(prefix + "_name", *legal, "cbc:RegistrationName");
    // BT-30 and BT-47, each with its scheme.
    if (const std::optional<TXmlElement> id = context_.First(*legal, "cbc:CompanyID")) {
      context_.SetField(prefix + "_legal_id", context_.Text(*id));
      context_.TakeAttribute(prefix + "_legal_id_scheme", *id, "schemeID");
    }
    if (is_seller) context_.TakeField("seller_legal_info", *legal, "cbc:CompanyLegalForm");
  }
  ReadContact(party, is_seller ? "contact" : "buyer_contact");
}

// BT-34 and BT-49: an e-mail address under scheme EM, any other endpoint with its scheme.
void TUblReader::ReadEndpoint(const TXmlElement& party, const std::string& prefix) {
  const std::optional<TXmlElement> endpoint = context_.First(party, "cbc:EndpointID");
  if (!endpoint) return;
  if (SchemeOf(*endpoint) == kEmailScheme) {
    context_.UseAttribute(*endpoint, "schemeID");
    context_.SetField(prefix + "_email", context_.Text(*endpoint));
  } else {
    context_.SetField(prefix + "_endpoint", context_.Text(*endpoint));
    context_.TakeAttribute(prefix + "_endpoint_scheme", *endpoint, "schemeID");
  }
}

// BT-29 and BT-46 with their schemes; the seller's identifier under scheme SEPA is the
// creditor identifier of a direct debit (BT-90). A draft holds one identifier of each party.
void TUblReader::ReadPartyIdentifiers(const TXmlElement& party, const std::string& prefix) {
  bool id_taken = false;
  for (const TXmlElement& id : context_.All(party, "cac:PartyIdentification/cbc:ID")) {
    if (prefix == "seller" && SchemeOf(id) == kSepaCreditorScheme) {
      if (!Invoice().GetValue("creditor_id").empty()) continue;
      context_.UseAttribute(id, "schemeID");
      context_.SetField("creditor_id", context_.Text(id));
      continue;
    }
    if (id_taken) continue;
    context_.SetField(prefix + "_id", context_.Text(id));
    context_.TakeAttribute(prefix + "_id_scheme", id, "schemeID");
    id_taken = true;
  }
}

// BT-31, BT-48: the registration under the tax scheme VAT; BT-32: the seller's under any other.
void TUblReader::ReadTaxSchemes(const TXmlElement& party, const std::string& prefix) {
  for (const TXmlElement& registration : context_.All(party, "cac:PartyTaxScheme")) {
    const std::optional<TXmlElement> scheme = context_.First(registration, "cac:TaxScheme/cbc:ID");
    const std::optional<TXmlElement> id = context_.First(registration, "cbc:CompanyID");
    if (!scheme || !id) continue;
    const bool vat = platform::Trim(scheme->Text()) == kVatTypeCode;
    std::string key;
    if (vat) key = prefix + "_vat";
    if (!vat && prefix == "seller") key = "seller_tax";
    if (key.empty() || !Invoice().GetValue(key).empty()) continue;
    // The draft holds the tax number, not its scheme: another scheme than FC stays named.
    if (vat || platform::Trim(scheme->Text()) == kTaxNumberScheme) context_.Use(*scheme);
    context_.SetField(key, context_.Text(*id));
  }
}

void TUblReader::ReadContact(const TXmlElement& party, const std::string& keys) {
  const std::optional<TXmlElement> contact = context_.First(party, "cac:Contact");
  if (!contact) return;
  context_.TakeField(keys + "_name", *contact, "cbc:Name");
  context_.TakeField(keys + "_phone", *contact, "cbc:Telephone");
  context_.TakeField(keys + "_email", *contact, "cbc:ElectronicMail");
}

void TUblReader::ReadAddress(const TXmlElement& address, const std::string& prefix) {
  context_.TakeField(prefix + "_street", address, "cbc:StreetName");
  context_.TakeField(prefix + "_street2", address, "cbc:AdditionalStreetName");
  context_.TakeField(prefix + "_city", address, "cbc:CityName");
  context_.TakeField(prefix + "_zip", address, "cbc:PostalZone");
  context_.TakeField(prefix + "_subdivision", address, "cbc:CountrySubentity");
  context_.TakeField(prefix + "_street3", address, "cac:AddressLine/cbc:Line");
  context_.TakeField(prefix + "_country", address, "cac:Country/cbc:IdentificationCode");
}

// BG-10; UBL may name the creditor identifier (BT-90) on the payee in place of the seller.
void TUblReader::ReadPayee(const TXmlElement& payee) {
  bool id_taken = false;
  for (const TXmlElement& id : context_.All(payee, "cac:PartyIdentification/cbc:ID")) {
    if (SchemeOf(id) == kSepaCreditorScheme) {
      if (!Invoice().GetValue("creditor_id").empty()) continue;
      context_.UseAttribute(id, "schemeID");
      context_.SetField("creditor_id", context_.Text(id));
      continue;
    }
    if (id_taken) continue;
    context_.SetField("payee_id", context_.Text(id));
    context_.TakeAttribute("payee_id_scheme", id, "schemeID");
    id_taken = true;
  }
  context_.TakeField("payee_name", payee, "cac:PartyName/cbc:Name");
  if (const std::optional<TXmlElement> id = context_.First(payee, "cac:PartyLegalEntity/cbc:CompanyID")) {
    context_.SetField("payee_legal_id", context_.Text(*id));
    context_.TakeAttribute("payee_legal_id_scheme", *id, "schemeID");
  }
}

void TUblReader::ReadTaxRepresentative(const TXmlElement& party) {
  context_.TakeField("taxrep_name", party, "cac:PartyName/cbc:Name");
  if (const std::optional<TXmlElement> address = context_.First(party, "cac:PostalAddress")) {
    ReadAddress(*address, "taxrep");
  }
  ReadTaxSchemes(party, "taxrep");
}

// BG-13: the date, the place (BT-71, BG-15) and its name.
void TUblReader::ReadDelivery(const TXmlElement& delivery) {
  TakeDate("delivery_date", delivery, "cbc:ActualDeliveryDate");
  if (const std::optional<TXmlElement> location = context_.First(delivery, "cac:DeliveryLocation")) {
    if (const std::optional<TXmlElement> id = context_.First(*location, "cbc:ID")) {
      context_.SetField("delivery_location_id", context_.Text(*id));
      context_.TakeAttribute("delivery_location_id_scheme", *id, "schemeID");
    }
    if (const std::optional<TXmlElement> address = context_.First(*location, "cac:Address")) {
      ReadAddress(*address, "delivery");
    }
  }
  context_.TakeField("delivery_name", delivery, "cac:DeliveryParty/cac:PartyName/cbc:Name");
}

}  // namespace rechnung::reading::ubl
