// Reading a ZUGFeRD 1.0 invoice (rsm:CrossIndustryDocument, the D12B subset of the Cross
// Industry Invoice): the CII reader with the element names of that generation.
#include "xml/cii_dialect.h"

namespace rechnung::reading {
namespace {

constexpr TCiiDialect kZugferd1 = {
    .syntax = "ZUGFeRD 1.0",
    .document_context = "rsm:SpecifiedExchangedDocumentContext",
    .header = "rsm:HeaderExchangedDocument",
    .transaction = "rsm:SpecifiedSupplyChainTradeTransaction",
    .header_agreement = "ram:ApplicableSupplyChainTradeAgreement",
    .header_delivery = "ram:ApplicableSupplyChainTradeDelivery",
    .header_settlement = "ram:ApplicableSupplyChainTradeSettlement",
    .header_summation = "ram:SpecifiedTradeSettlementMonetarySummation",
    .line_agreement = "ram:SpecifiedSupplyChainTradeAgreement",
    .line_delivery = "ram:SpecifiedSupplyChainTradeDelivery",
    .line_settlement = "ram:SpecifiedSupplyChainTradeSettlement",
    .line_summation = "ram:SpecifiedTradeSettlementMonetarySummation",
    .line_accounting_account = "ram:SpecifiedTradeAccountingAccount",
    .rate = "ram:ApplicablePercent",
    .document_id = "ram:ID",
    // BASIC, COMFORT and EXTENDED all carry lines.
    .profiles_without_lines = {},
    .mandate_in_payment_means = true,
    .sales_order_reference_type = "VN",
};

}  // namespace

std::vector<TPrefix> Zugferd1Prefixes() {
  return {{"rsm", "urn:ferd:CrossIndustryDocument:invoice:1p0"},
          {"ram", "urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:12"},
          {"udt", "urn:un:unece:uncefact:data:standard:UnqualifiedDataType:15"}};
}

TDocumentKind ReadZugferd1Invoice(const TXmlElement& root, TReadContext& context, TStatedTotals& totals) {
  return ReadCiiDocument(root, context, totals, kZugferd1);
}

}  // namespace rechnung::reading
