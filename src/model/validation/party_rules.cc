// Seller and buyer: names, addresses, electronic addresses and the seller's tax identity.
#include <string>

#include "model/catalogue.h"
#include "model/code_lists.h"
#include "model/vat_identifiers.h"
#include "model/validation/rules.h"
#include "model/validation/text_forms.h"

namespace rechnung::validation {
namespace {

// Checks who the parties are and how the seller is identified for tax. CheckParties and
// CheckSellerTaxIdentity apply the domestic rules, where both parties must be in Germany; the
// Version2 pair accepts listed countries and adds endpoints, identifier schemes, the tax
// representative and the payee. The party helpers build field keys from the party's name, such as
// "seller" and "_zip", so one function serves seller and buyer. The representative's VAT number
// counts twice: its form is checked with the representative's data, and its presence bears on the
// seller's identification.
std::string Concat(std::string_view a, std::string_view b) {
  // Built by append because both arguments are views, and operator+ does not join two views.
  std::string text(a);
  text.append(b);
  return text;
}

// The message names the form the number's country uses, where it has one of its own.
void CheckVatIdentifier(const TRuleContext& context, std::string_view key) {
  const std::string_view vat = context.Field(key);
  if (vat.empty() || IsVatIdentifier(vat)) return;
  const std::string_view form = VatIdentifierForm(vat);
  if (form.empty()) {
    context.Add(Concat(key, catalogue::kVatIdPrefixSuffix));
  } else {
    context.Add(std::string(key) + std::string(catalogue::kVatIdFormStart) + std::string(form) +
                std::string(catalogue::kVatIdFormEnd));
  }
}

void CheckParty(const TRuleContext& context, std::string_view party) {
  const std::string prefix(party);
  context.Require(prefix + "_name", Concat(party, catalogue::kNameLabel));
  context.Require(prefix + "_street", Concat(party, catalogue::kStreetLabel));
  context.Require(prefix + "_city", Concat(party, catalogue::kCityLabel));
  // No test for emptiness comes first, so the postcode is mandatory here: a blank field is not
  // five digits.
  if (!IsDigits(context.Field(prefix + "_zip"), 5)) context.Add(Concat(party, catalogue::kPostcodeSuffix));
  // The message does not name the party, so it appears twice when both are outside Germany.
  if (context.Field(prefix + "_country") != "DE") context.Add(catalogue::kDomesticOnly);
  // Here the e-mail address is the only electronic address considered; CheckElectronicAddress also
  // accepts an endpoint in its place.
  if (HasXRechnungRules(context.format) && !IsEmailAddress(context.Field(prefix + "_email"))) {
    context.Add(Concat(party, catalogue::kPartyEmailSuffix));
  }
}

// XRechnung asks for an electronic address of each party: an endpoint with its scheme, or an
// e-mail address.
void CheckElectronicAddress(const TRuleContext& context, std::string_view party) {
  const std::string prefix(party);
  const std::string_view endpoint = context.Field(prefix + "_endpoint");
  const std::string_view scheme = context.Field(prefix + "_endpoint_scheme");
  if (!endpoint.empty()) {
    // A given endpoint makes the scheme necessary, so an empty scheme is put to the code list like
    // any other value.
    if (!IsEasCode(scheme)) context.Add(prefix + "_endpoint_scheme" + std::string(catalogue::kEasSuffix));
    // The scheme EM marks the endpoint as an e-mail address, so it has to pass the same test as
    // the party's e-mail field.
    if (scheme == "EM" && !IsEmailAddress(endpoint)) context.Add(prefix + "_endpoint" + std::string(catalogue::kEndpointEmailSuffix));
  } else if (!scheme.empty()) {
    context.Add(prefix + "_endpoint_scheme" + std::string(catalogue::kSchemeWithoutEndpointSuffix));
  }
  // A given endpoint meets this requirement even if its scheme was reported above, so one wrong
  // scheme does not also demand an e-mail address.
  if (HasXRechnungRules(context.format) && endpoint.empty() && !IsEmailAddress(context.Field(prefix + "_email"))) {
    context.Add(Concat(party, catalogue::kElectronicAddressSuffix));
  }
}

// The street (BT-35, BT-50) is optional in every format; the city is XRechnung's (BR-DE-3,
// BR-DE-8) and is required here in all of them.
// An identifier's scheme (key + "_scheme") is an ISO 6523 code, and only beside the identifier.
void CheckIdentifierScheme(const TRuleContext& context, const std::string& key) {
  const std::string scheme_key = key + "_scheme";
  const std::string_view scheme = context.Field(scheme_key);
  if (scheme.empty()) return;
  if (!IsIcdCode(scheme)) context.Add(scheme_key + std::string(catalogue::kIcdSuffix));
  if (context.Field(key).empty()) context.Add(scheme_key + std::string(catalogue::kSchemeWithoutIdSuffix));
}

void CheckPartyVersion2(const TRuleContext& context, std::string_view party) {
  const std::string prefix(party);
  context.Require(prefix + "_name", Concat(party, catalogue::kNameLabel));
  context.Require(prefix + "_city", Concat(party, catalogue::kCityLabel));
  const std::string_view country = context.Field(prefix + "_country");
  const std::string_view postcode = context.Field(prefix + "_zip");
  // A German postcode has five digits; elsewhere it is free text, which XRechnung requires.
  if (country == "DE") {
    if (!IsDigits(postcode, 5)) context.Add(Concat(party, catalogue::kPostcodeSuffix));
  } else if (postcode.empty() && HasXRechnungRules(context.format)) {
    context.Add(Concat(party, catalogue::kPostcodeRequiredSuffix));
  }
  if (!IsCountryCode(country)) context.Add(prefix + "_country" + std::string(catalogue::kCodeListCountry));
  CheckElectronicAddress(context, party);
  CheckIdentifierScheme(context, prefix + "_id");
  if (party == "buyer") CheckIdentifierScheme(context, "buyer_legal_id");
}

void CheckTaxRepresentative(const TRuleContext& context) {
  bool given = false;
  for (std::string_view key : {"taxrep_name", "taxrep_street", "taxrep_zip", "taxrep_city", "taxrep_country", "taxrep_vat",
                               "taxrep_street2", "taxrep_street3", "taxrep_subdivision"}) {
    given = given || !context.Field(key).empty();
  }
  if (!given) return;
  context.Require("taxrep_name", catalogue::kTaxRepNameCaption);
  const std::string_view country = context.Field("taxrep_country");
  if (!IsCountryCode(country)) context.Add(std::string("taxrep_country") + std::string(catalogue::kCodeListCountry));
  if (context.Field("taxrep_vat").empty()) context.Add(catalogue::kTaxRepVatMissing);
  CheckVatIdentifier(context, "taxrep_vat");
}

bool SameNonEmpty(const TRuleContext& context, std::string_view key, std::string_view other_key) {
  const std::string_view value = context.Field(key);
  return !value.empty() && value == context.Field(other_key);
}

// A payee is stated only when it is not the seller: by none of the seller's names (UBL compares
// the trading name) or identifiers.
void CheckPayee(const TRuleContext& context) {
  if (SameNonEmpty(context, "payee_name", "seller_name") || SameNonEmpty(context, "payee_name", "seller_trading_name") ||
      SameNonEmpty(context, "payee_id", "seller_id") || SameNonEmpty(context, "payee_legal_id", "seller_legal_id")) {
    context.Add(catalogue::kPayeeIsSeller);
  }
  if (context.Field("payee_id").empty() && context.Field("payee_legal_id").empty()) return;
  context.Require("payee_name", catalogue::kPayeeNameCaption);
}

}  // namespace

void CheckPartiesVersion2(const TRuleContext& context) {
  // The order of this list puts the seller's messages before the buyer's.
  for (std::string_view party : {"seller", "buyer"}) CheckPartyVersion2(context, party);
  CheckTaxRepresentative(context);
  CheckPayee(context);
}

void CheckTaxIdentitiesVersion2(const TRuleContext& context) {
  const std::string_view vat = context.Field("seller_vat");
  const std::string_view tax = context.Field("seller_tax");
  // A seller abroad may be identified through its tax representative's VAT number.
  if (vat.empty() && tax.empty() && context.Field("taxrep_vat").empty()) context.Add(catalogue::kSellerTaxId);
  if (!vat.empty()) {
    if (context.HasGermanSeller()) {
      if (!IsPrefixedDigits(vat, "DE", 9)) context.Add(catalogue::kVatIdForm);
    } else {
      CheckVatIdentifier(context, "seller_vat");
    }
  }
  // The tax representative's number does not identify the seller itself.
  const bool identified_otherwise = !tax.empty() || !context.Field("taxrep_vat").empty();
  if (vat.empty() && identified_otherwise && context.Field("seller_id").empty() &&
      context.Field("seller_legal_id").empty()) {
    context.Add(catalogue::kSellerIdentifierVersion2);
  }
  CheckVatIdentifier(context, "buyer_vat");
}

void CheckParties(const TRuleContext& context) {
  for (std::string_view party : {"seller", "buyer"}) CheckParty(context, party);
}

void CheckSellerTaxIdentity(const TRuleContext& context) {
  const std::string_view vat = context.Field("seller_vat");
  const std::string_view tax = context.Field("seller_tax");
  if (vat.empty() && tax.empty()) context.Add(catalogue::kSellerTaxId);
  // The German form is demanded whatever the seller's country field says, unlike in
  // CheckTaxIdentitiesVersion2, which asks HasGermanSeller first.
  if (!vat.empty() && !IsPrefixedDigits(vat, "DE", 9)) context.Add(catalogue::kVatIdForm);
  // A tax number is no seller identification in the invoice standard: without a VAT
  // identifier the document needs the seller's identifier or legal registration instead.
  if (vat.empty() && !tax.empty() && context.Field("seller_id").empty() &&
      context.Field("seller_legal_id").empty()) {
    // Because the condition asks for a tax number, a seller with neither number gets only
    // kSellerTaxId and not this message as well.
    context.Add(catalogue::kSellerIdentifier);
  }
}

}  // namespace rechnung::validation
