// Seller and buyer: names, addresses, electronic addresses and the seller's tax identity.
#include <string>

#include "model/catalogue.h"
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

}  // namespace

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
