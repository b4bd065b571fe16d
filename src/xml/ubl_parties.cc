// The UBL document's parties with their identifiers, addresses, tax registrations and
// contact, the payee, the tax representative and the delivery.
#include <string>
#include <string_view>

#include "xml/ubl_writer.h"

namespace rechnung::ubl {

// As in CII, the seller's identifiers, tax registrations and contact never appear on the
// buyer's party, whatever fields the draft holds.
void TUblWriter::WriteParty(std::string_view role, std::string_view prefix, bool is_seller) {
  const std::string key(prefix);
  OpenTag(xml_, role);
  OpenTag(xml_, "cac:Party");
  WriteEndpoint(key);
  const std::string_view id = is_seller ? Field("seller_id") : Field2("buyer_id");
  if (!id.empty()) WritePartyIdentification(id, Field2(key + "_id_scheme"));
  // The creditor identifier of a direct debit is the seller's, under its own scheme.
  if (is_seller && !Field2("creditor_id").empty()) {
    WritePartyIdentification(DocumentIban(Field2("creditor_id")), kSepaCreditorScheme);
  }
  if (!Field2(key + "_trading_name").empty()) WritePartyName(Field2(key + "_trading_name"));
  WriteAddress("cac:PostalAddress", {Field(key + "_street"), Field2(key + "_street2"), Field(key + "_city"),
                                     Field(key + "_zip"), Field(key + "_country"), Field2(key + "_street3"),
                                     Field2(key + "_subdivision")});
  if (is_seller) {
    WriteTaxRegistration(kVatTypeCode, Field("seller_vat"));
    WriteTaxRegistration(kTaxNumberScheme, Field("seller_tax"));
  } else {
    WriteTaxRegistration(kVatTypeCode, Field2("buyer_vat"));
  }
  OpenTag(xml_, "cac:PartyLegalEntity");
  WriteElement(xml_, "cbc:RegistrationName", Field(key + "_name"));
  if (is_seller && !Field("seller_legal_id").empty()) {
    WriteIdentifier("cbc:CompanyID", Field("seller_legal_id"), Field2("seller_legal_id_scheme"));
  }
  if (!is_seller && !Field2("buyer_legal_id").empty()) {
    WriteIdentifier("cbc:CompanyID", Field2("buyer_legal_id"), Field2("buyer_legal_id_scheme"));
  }
  if (is_seller) WriteOptionalElement(xml_, "cbc:CompanyLegalForm", Field2("seller_legal_info"));
  CloseTag(xml_, "cac:PartyLegalEntity");
  if (is_seller && StatesSellerContact(invoice_)) WriteSellerContact();
  if (!is_seller) WriteBuyerContact();
  CloseTag(xml_, "cac:Party");
  CloseTag(xml_, role);
}

// BT-34 and BT-49: the endpoint with its scheme where the draft gives one, else the e-mail.
void TUblWriter::WriteEndpoint(const std::string& key) {
  const std::string_view endpoint = Field2(key + "_endpoint");
  if (!endpoint.empty()) {
    WriteAttributeElement(xml_, "cbc:EndpointID", "schemeID", Field2(key + "_endpoint_scheme"), endpoint);
    return;
  }
  const std::string_view email = Field(key + "_email");
  if (!email.empty()) WriteAttributeElement(xml_, "cbc:EndpointID", "schemeID", kEmailScheme, email);
}

// An identifier with its scheme where the draft names one.
void TUblWriter::WriteIdentifier(std::string_view name, std::string_view id, std::string_view scheme) {
  if (scheme.empty()) {
    WriteElement(xml_, name, id);
  } else {
    WriteAttributeElement(xml_, name, "schemeID", scheme, id);
  }
}

void TUblWriter::WritePartyIdentification(std::string_view id, std::string_view scheme) {
  OpenTag(xml_, "cac:PartyIdentification");
  WriteIdentifier("cbc:ID", id, scheme);
  CloseTag(xml_, "cac:PartyIdentification");
}

void TUblWriter::WriteAddress(std::string_view name, const TAddress& address) {
  OpenTag(xml_, name);
  WriteOptionalElement(xml_, "cbc:StreetName", address.street);
  WriteOptionalElement(xml_, "cbc:AdditionalStreetName", address.street2);
  WriteOptionalElement(xml_, "cbc:CityName", address.city);
  WriteOptionalElement(xml_, "cbc:PostalZone", address.postcode);
  WriteOptionalElement(xml_, "cbc:CountrySubentity", address.subdivision);
  if (!address.street3.empty()) {
    OpenTag(xml_, "cac:AddressLine");
    WriteElement(xml_, "cbc:Line", address.street3);
    CloseTag(xml_, "cac:AddressLine");
  }
  OpenTag(xml_, "cac:Country");
  WriteElement(xml_, "cbc:IdentificationCode", address.country);
  CloseTag(xml_, "cac:Country");
  CloseTag(xml_, name);
}

// The VAT identification number under the scheme "VAT", the tax number under any other.
void TUblWriter::WriteTaxRegistration(std::string_view scheme, std::string_view value) {
  if (value.empty()) return;
  OpenTag(xml_, "cac:PartyTaxScheme");
  WriteElement(xml_, "cbc:CompanyID", value);
  WriteTaxScheme(scheme);
  CloseTag(xml_, "cac:PartyTaxScheme");
}

void TUblWriter::WritePartyName(std::string_view name) {
  OpenTag(xml_, "cac:PartyName");
  WriteElement(xml_, "cbc:Name", name);
  CloseTag(xml_, "cac:PartyName");
}

void TUblWriter::WriteSellerContact() {
  OpenTag(xml_, "cac:Contact");
  WriteOptionalElement(xml_, "cbc:Name", Field("contact_name"));
  WriteOptionalElement(xml_, "cbc:Telephone", Field("contact_phone"));
  WriteOptionalElement(xml_, "cbc:ElectronicMail", Field("contact_email"));
  CloseTag(xml_, "cac:Contact");
}

void TUblWriter::WriteBuyerContact() {
  const std::string_view name = Field2("buyer_contact_name");
  const std::string_view phone = Field2("buyer_contact_phone");
  const std::string_view email = Field2("buyer_contact_email");
  if (name.empty() && phone.empty() && email.empty()) return;
  OpenTag(xml_, "cac:Contact");
  WriteOptionalElement(xml_, "cbc:Name", name);
  WriteOptionalElement(xml_, "cbc:Telephone", phone);
  WriteOptionalElement(xml_, "cbc:ElectronicMail", email);
  CloseTag(xml_, "cac:Contact");
}

// BG-10: validation asks for the name wherever an identifier of the payee is given.
void TUblWriter::WritePayee() {
  const std::string_view name = Field2("payee_name");
  if (name.empty()) return;
  OpenTag(xml_, "cac:PayeeParty");
  if (!Field2("payee_id").empty()) WritePartyIdentification(Field2("payee_id"), Field2("payee_id_scheme"));
  WritePartyName(name);
  if (!Field2("payee_legal_id").empty()) {
    OpenTag(xml_, "cac:PartyLegalEntity");
    WriteIdentifier("cbc:CompanyID", Field2("payee_legal_id"), Field2("payee_legal_id_scheme"));
    CloseTag(xml_, "cac:PartyLegalEntity");
  }
  CloseTag(xml_, "cac:PayeeParty");
}

// BG-11: validation asks for name, country and VAT identifier once any of it is given.
void TUblWriter::WriteTaxRepresentative() {
  const std::string_view name = Field2("taxrep_name");
  if (name.empty()) return;
  OpenTag(xml_, "cac:TaxRepresentativeParty");
  WritePartyName(name);
  WriteAddress("cac:PostalAddress", {Field2("taxrep_street"), Field2("taxrep_street2"), Field2("taxrep_city"),
                                     Field2("taxrep_zip"), Field2("taxrep_country"), Field2("taxrep_street3"),
                                     Field2("taxrep_subdivision")});
  WriteTaxRegistration(kVatTypeCode, Field2("taxrep_vat"));
  CloseTag(xml_, "cac:TaxRepresentativeParty");
}

// BG-13: the date, and where the draft names them the place (BT-71, BG-15) and its name.
// Validation makes a country part of every delivery address.
void TUblWriter::WriteDelivery() {
  const std::string_view date = Field("delivery_date");
  const std::string_view location = Field2("delivery_location_id");
  const std::string_view country = Field2("delivery_country");
  // A version 2 draft may state nothing of the delivery.
  if (date.empty() && location.empty() && country.empty() && Field2("delivery_name").empty()) return;
  OpenTag(xml_, "cac:Delivery");
  WriteOptionalElement(xml_, "cbc:ActualDeliveryDate", date);
  if (!location.empty() || !country.empty()) {
    OpenTag(xml_, "cac:DeliveryLocation");
    if (!location.empty()) WriteIdentifier("cbc:ID", location, Field2("delivery_location_id_scheme"));
    if (!country.empty()) {
      WriteAddress("cac:Address", {Field2("delivery_street"), Field2("delivery_street2"), Field2("delivery_city"),
                                   Field2("delivery_zip"), country, Field2("delivery_street3"),
                                   Field2("delivery_subdivision")});
    }
    CloseTag(xml_, "cac:DeliveryLocation");
  }
  if (!Field2("delivery_name").empty()) {
    OpenTag(xml_, "cac:DeliveryParty");
    WritePartyName(Field2("delivery_name"));
    CloseTag(xml_, "cac:DeliveryParty");
  }
  CloseTag(xml_, "cac:Delivery");
}

}  // namespace rechnung::ubl
