// Seller and buyer: names, addresses, electronic addresses and the seller's tax identity.
#include <string>

#include "model/catalogue.h"
#include "model/code_lists.h"
#include "model/validation/rules.h"
#include "model/validation/text_forms.h"

namespace rechnung::validation {
namespace {

std::string Concat(std::string_view a, std::string_view b) {
  std::string text(a);
  text.append(b);
  return text;
}

void CheckParty(const TRuleContext& context, std::string_view party) {
  const std::string prefix(party);
  context.Require(prefix + "_name", Concat(party, catalogue::kNameLabel));
  context.Require(prefix + "_street", Concat(party, catalogue::kStreetLabel));
  context.Require(prefix + "_city", Concat(party, catalogue::kCityLabel));
  if (!IsDigits(context.Field(prefix + "_zip"), 5)) context.Add(Concat(party, catalogue::kPostcodeSuffix));
  if (context.Field(prefix + "_country") != "DE") context.Add(catalogue::kDomesticOnly);
  if (HasXRechnungRules(context.format) && !IsEmailAddress(context.Field(prefix + "_email"))) {
    context.Add(Concat(party, catalogue::kPartyEmailSuffix));
  }
}

void CheckPartyVersion2(const TRuleContext& context, std::string_view party) {
  const std::string prefix(party);
  context.Require(prefix + "_name", Concat(party, catalogue::kNameLabel));
  context.Require(prefix + "_street", Concat(party, catalogue::kStreetLabel));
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
  if (HasXRechnungRules(context.format) && !IsEmailAddress(context.Field(prefix + "_email"))) {
    context.Add(Concat(party, catalogue::kPartyEmailSuffix));
  }
}

bool IsAsciiAlphanumeric(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A country code of the list (Greece writes EL) and two to twelve letters or digits; a German
// identifier has exactly nine digits.
bool IsVatIdentifier(std::string_view vat) {
  if (vat.size() < 4 || vat.size() > 14) return false;
  const std::string_view country = vat.substr(0, 2);
  if (!IsCountryCode(country) && country != "EL") return false;
  for (char c : vat.substr(2)) {
    if (!IsAsciiAlphanumeric(c)) return false;
  }
  return country != "DE" || IsPrefixedDigits(vat, "DE", 9);
}

}  // namespace

void CheckPartiesVersion2(const TRuleContext& context) {
  for (std::string_view party : {"seller", "buyer"}) CheckPartyVersion2(context, party);
}

void CheckTaxIdentitiesVersion2(const TRuleContext& context) {
  const std::string_view vat = context.Field("seller_vat");
  const std::string_view tax = context.Field("seller_tax");
  if (vat.empty() && tax.empty()) context.Add(catalogue::kSellerTaxId);
  if (!vat.empty()) {
    if (context.HasGermanSeller()) {
      if (!IsPrefixedDigits(vat, "DE", 9)) context.Add(catalogue::kVatIdForm);
    } else if (!IsVatIdentifier(vat)) {
      context.Add(std::string("seller_vat") + std::string(catalogue::kVatIdPrefixSuffix));
    }
  }
  if (vat.empty() && !tax.empty() && context.Field("seller_id").empty() &&
      context.Field("seller_legal_id").empty()) {
    context.Add(catalogue::kSellerIdentifier);
  }
  const std::string_view buyer_vat = context.Field("buyer_vat");
  if (!buyer_vat.empty() && !IsVatIdentifier(buyer_vat)) {
    context.Add(std::string("buyer_vat") + std::string(catalogue::kVatIdPrefixSuffix));
  }
}

void CheckParties(const TRuleContext& context) {
  for (std::string_view party : {"seller", "buyer"}) CheckParty(context, party);
}

void CheckSellerTaxIdentity(const TRuleContext& context) {
  const std::string_view vat = context.Field("seller_vat");
  const std::string_view tax = context.Field("seller_tax");
  if (vat.empty() && tax.empty()) context.Add(catalogue::kSellerTaxId);
  if (!vat.empty() && !IsPrefixedDigits(vat, "DE", 9)) context.Add(catalogue::kVatIdForm);
  // A tax number is no seller identification in the invoice standard: without a VAT
  // identifier the document needs the seller's identifier or legal registration instead.
  if (vat.empty() && !tax.empty() && context.Field("seller_id").empty() &&
      context.Field("seller_legal_id").empty()) {
    context.Add(catalogue::kSellerIdentifier);
  }
}

}  // namespace rechnung::validation
