// A ZUGFeRD 1.0 document (rsm:CrossIndustryDocument) read into a draft: its own element
// names for the terms of the later generation, every value a hit line, every element the
// draft cannot hold named. One small document, which each case changes in one place.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "errors.h"
#include "xml/invoice_import.h"

namespace rechnung {
namespace {

using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::Not;

// A COMFORT invoice: a text line and one line of 2 x 45.00, a freight charge of 10.00, 19 %
// VAT on 100.00, paid by direct debit with 2 % Skonto within 14 days.
const std::string kDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<rsm:CrossIndustryDocument xmlns:rsm="urn:ferd:CrossIndustryDocument:invoice:1p0" xmlns:ram="urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:12" xmlns:udt="urn:un:unece:uncefact:data:standard:UnqualifiedDataType:15">
<rsm:SpecifiedExchangedDocumentContext>
<ram:TestIndicator><udt:Indicator>true</udt:Indicator></ram:TestIndicator>
<ram:GuidelineSpecifiedDocumentContextParameter><ram:ID>urn:ferd:CrossIndustryDocument:invoice:1p0:comfort</ram:ID></ram:GuidelineSpecifiedDocumentContextParameter>
</rsm:SpecifiedExchangedDocumentContext>
<rsm:HeaderExchangedDocument>
<ram:ID>RE-7</ram:ID><ram:Name>RECHNUNG</ram:Name><ram:TypeCode>380</ram:TypeCode>
<ram:IssueDateTime><udt:DateTimeString format="102">20240305</udt:DateTimeString></ram:IssueDateTime>
<ram:IncludedNote><ram:Content>Danke</ram:Content></ram:IncludedNote>
</rsm:HeaderExchangedDocument>
<rsm:SpecifiedSupplyChainTradeTransaction>
<ram:ApplicableSupplyChainTradeAgreement>
<ram:BuyerReference>04011000-1234</ram:BuyerReference>
<ram:SellerTradeParty><ram:Name>Muster GmbH</ram:Name>
<ram:PostalTradeAddress><ram:PostcodeCode>80333</ram:PostcodeCode><ram:LineOne>Hauptstr. 1</ram:LineOne><ram:CityName>München</ram:CityName><ram:CountryID>DE</ram:CountryID></ram:PostalTradeAddress>
<ram:SpecifiedTaxRegistration><ram:ID schemeID="VA">DE123456789</ram:ID></ram:SpecifiedTaxRegistration>
</ram:SellerTradeParty>
<ram:BuyerTradeParty><ram:Name>Kunde AG</ram:Name>
<ram:PostalTradeAddress><ram:PostcodeCode>10115</ram:PostcodeCode><ram:LineOne>Ring 2</ram:LineOne><ram:CityName>Berlin</ram:CityName><ram:CountryID>DE</ram:CountryID></ram:PostalTradeAddress>
</ram:BuyerTradeParty>
<ram:BuyerOrderReferencedDocument><ram:IssueDateTime>2024-03-01T00:00:00</ram:IssueDateTime><ram:ID>B-77</ram:ID></ram:BuyerOrderReferencedDocument>
</ram:ApplicableSupplyChainTradeAgreement>
<ram:ApplicableSupplyChainTradeDelivery>
<ram:ActualDeliverySupplyChainEvent><ram:OccurrenceDateTime><udt:DateTimeString format="102">20240304</udt:DateTimeString></ram:OccurrenceDateTime></ram:ActualDeliverySupplyChainEvent>
</ram:ApplicableSupplyChainTradeDelivery>
<ram:ApplicableSupplyChainTradeSettlement>
<ram:InvoiceCurrencyCode>EUR</ram:InvoiceCurrencyCode>
<ram:SpecifiedTradeSettlementPaymentMeans><ram:TypeCode>59</ram:TypeCode>
<ram:ID schemeAgencyID="DE98ZZZ09999999999">M-1</ram:ID>
<ram:PayerPartyDebtorFinancialAccount><ram:IBANID>DE21860000000086001055</ram:IBANID></ram:PayerPartyDebtorFinancialAccount>
</ram:SpecifiedTradeSettlementPaymentMeans>
<ram:ApplicableTradeTax><ram:CalculatedAmount currencyID="EUR">19.00</ram:CalculatedAmount><ram:TypeCode>VAT</ram:TypeCode><ram:BasisAmount currencyID="EUR">100.00</ram:BasisAmount><ram:CategoryCode>S</ram:CategoryCode><ram:ApplicablePercent>19.00</ram:ApplicablePercent></ram:ApplicableTradeTax>
<ram:SpecifiedLogisticsServiceCharge><ram:Description>Fracht</ram:Description><ram:AppliedAmount currencyID="EUR">10.00</ram:AppliedAmount>
<ram:AppliedTradeTax><ram:TypeCode>VAT</ram:TypeCode><ram:CategoryCode>S</ram:CategoryCode><ram:ApplicablePercent>19.00</ram:ApplicablePercent></ram:AppliedTradeTax>
</ram:SpecifiedLogisticsServiceCharge>
<ram:SpecifiedTradePaymentTerms><ram:Description>Zahlbar in 30 Tagen</ram:Description>
<ram:DueDateDateTime><udt:DateTimeString format="102">20240404</udt:DateTimeString></ram:DueDateDateTime>
<ram:ApplicableTradePaymentDiscountTerms><ram:BasisDateTime><udt:DateTimeString format="102">20240305</udt:DateTimeString></ram:BasisDateTime><ram:BasisPeriodMeasure unitCode="DAY">14</ram:BasisPeriodMeasure><ram:CalculationPercent>2.00</ram:CalculationPercent></ram:ApplicableTradePaymentDiscountTerms>
</ram:SpecifiedTradePaymentTerms>
<ram:SpecifiedTradeSettlementMonetarySummation>
<ram:LineTotalAmount currencyID="EUR">90.00</ram:LineTotalAmount><ram:ChargeTotalAmount currencyID="EUR">10.00</ram:ChargeTotalAmount><ram:AllowanceTotalAmount currencyID="EUR">0.00</ram:AllowanceTotalAmount><ram:TaxBasisTotalAmount currencyID="EUR">100.00</ram:TaxBasisTotalAmount><ram:TaxTotalAmount currencyID="EUR">19.00</ram:TaxTotalAmount><ram:GrandTotalAmount currencyID="EUR">119.00</ram:GrandTotalAmount><ram:DuePayableAmount currencyID="EUR">119.00</ram:DuePayableAmount>
</ram:SpecifiedTradeSettlementMonetarySummation>
</ram:ApplicableSupplyChainTradeSettlement>
<ram:IncludedSupplyChainTradeLineItem>
<ram:AssociatedDocumentLineDocument><ram:IncludedNote><ram:Content>Wir berechnen:</ram:Content></ram:IncludedNote></ram:AssociatedDocumentLineDocument>
<ram:SpecifiedSupplyChainTradeSettlement/>
</ram:IncludedSupplyChainTradeLineItem>
<ram:IncludedSupplyChainTradeLineItem>
<ram:AssociatedDocumentLineDocument><ram:LineID>2</ram:LineID></ram:AssociatedDocumentLineDocument>
<ram:SpecifiedSupplyChainTradeAgreement><ram:NetPriceProductTradePrice><ram:ChargeAmount currencyID="EUR">45.0000</ram:ChargeAmount></ram:NetPriceProductTradePrice></ram:SpecifiedSupplyChainTradeAgreement>
<ram:SpecifiedSupplyChainTradeDelivery><ram:BilledQuantity unitCode="C62">2.0000</ram:BilledQuantity></ram:SpecifiedSupplyChainTradeDelivery>
<ram:SpecifiedSupplyChainTradeSettlement>
<ram:ApplicableTradeTax><ram:TypeCode>VAT</ram:TypeCode><ram:CategoryCode>S</ram:CategoryCode><ram:ApplicablePercent>19.00</ram:ApplicablePercent></ram:ApplicableTradeTax>
<ram:SpecifiedTradeSettlementMonetarySummation><ram:LineTotalAmount currencyID="EUR">90.00</ram:LineTotalAmount></ram:SpecifiedTradeSettlementMonetarySummation>
</ram:SpecifiedSupplyChainTradeSettlement>
<ram:SpecifiedTradeProduct><ram:SellerAssignedID>W-1</ram:SellerAssignedID><ram:Name>Ware</ram:Name></ram:SpecifiedTradeProduct>
</ram:IncludedSupplyChainTradeLineItem>
</rsm:SpecifiedSupplyChainTradeTransaction>
</rsm:CrossIndustryDocument>
)";

// Hit lines name an element by its path from below the root, so rsm:CrossIndustryDocument does not
// appear here. It must stay defined above kLineItem, because constants of one file are initialized
// in the order they are written and kLineItem is built from this one.
const std::string kTransaction = "rsm:SpecifiedSupplyChainTradeTransaction";
// The path carries no index and is the same for both line items. Which item a hit means is told by
// the "Position 1:" or "Position 2:" in front of the path.
const std::string kLineItem = kTransaction + "/ram:IncludedSupplyChainTradeLineItem";

// The document with each piece replaced once; a piece it does not hold fails the test.
std::string Changed(const std::vector<std::pair<std::string, std::string>>& edits) {
  // Works on a copy, so kDocument stays as it is for the next case and no change leaks from one
  // test into another.
  std::string text = kDocument;
  // The edits run in order, each on the text the earlier ones left. A later piece can therefore
  // match text that an earlier edit inserted, and an earlier edit can destroy what a later one
  // looks for.
  for (const auto& [from, to] : edits) {
    // find stops at the first match, so a piece must be long enough to reach the place meant. The
    // rate 19.00, for example, stands in the VAT breakdown, then in the freight charge and last in
    // the line item. Several pieces span a line break for this reason, so breaking the lines of
    // kDocument differently makes them miss.
    const std::size_t at = text.find(from);
    // An ASSERT would not compile here, since it returns without a value and this function returns
    // a string. EXPECT marks the test as failed and goes on with the remaining edits.
    EXPECT_NE(std::string::npos, at) << from;
    // string::replace throws std::out_of_range at npos. The check keeps a missed piece an ordinary
    // failure that names the piece.
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return text;
}

TEST(Zugferd1Import, TakesEveryTermFromItsOwnElementNames) {
  // The untouched document serves as the base case. Its figures agree with each other: 2 x 45.00 =
  // 90.00, plus 10.00 freight is 100.00, plus 19 % is 119.00. That is why no line about a
  // differing sum is expected below.
  const TImportedInvoice imported = ImportInvoiceXml(kDocument);
  // The expected order is the general notice, the syntax with its profile, the header values, the
  // positions, and last whatever was not taken. Dates arrive as 20240305 and are reported as
  // 2024-03-05. The creditor ID comes from the schemeAgencyID attribute of the mandate's ID. The
  // start of the Skonto period equals the invoice date and gives no line of its own; a case
  // further down moves it to another day.
  const std::vector<std::string> kHits = {
      "Aus der XML-Rechnung übernommen: jeder Wert stammt aus seinem Element. Nicht übernommene Angaben sind "
      "einzeln genannt.",
      "Syntax: ZUGFeRD 1.0, Profil (BT-24): urn:ferd:CrossIndustryDocument:invoice:1p0:comfort",
      "number = RE-7 [aus XML]",
      "type = 380 [aus XML]",
      "date = 2024-03-05 [aus XML]",
      "note = Danke [aus XML]",
      "buyer_reference = 04011000-1234 [aus XML]",
      "seller_name = Muster GmbH [aus XML]",
      "seller_zip = 80333 [aus XML]",
      "seller_street = Hauptstr. 1 [aus XML]",
      "seller_city = München [aus XML]",
      "seller_country = DE [aus XML]",
      "seller_vat = DE123456789 [aus XML]",
      "buyer_name = Kunde AG [aus XML]",
      "buyer_zip = 10115 [aus XML]",
      "buyer_street = Ring 2 [aus XML]",
      "buyer_city = Berlin [aus XML]",
      "buyer_country = DE [aus XML]",
      "order_reference = B-77 [aus XML]",
      "delivery_date = 2024-03-04 [aus XML]",
      "currency = EUR [aus XML]",
      "payment_means = 59 [aus XML]",
      "mandate_reference = M-1 [aus XML]",
      "creditor_id = DE98ZZZ09999999999 [aus XML]",
      "debited_iban = DE21860000000086001055 [aus XML]",
      "charges[1] = Zuschlag 10 (Fracht), S 19 % [aus XML]",
      "payment_terms = Zahlbar in 30 Tagen [aus XML]",
      "due_date = 2024-04-04 [aus XML]",
      "skonto_days = 14 [aus XML]",
      "skonto_percent = 2.00 [aus XML]",
      "expected_gross = 119.00 [aus XML]",
      "Position 1 nicht übernommen: eine Textzeile ohne Artikel und Menge.",
      "Position 2: Ware = 2 C62 x 45, S 19 % [aus XML]",
      "Nicht übernommen: Testkennzeichen (rsm:SpecifiedExchangedDocumentContext/ram:TestIndicator/udt:Indicator) "
      "= true",
      "Nicht übernommen: Bezeichnung des Dokuments (rsm:HeaderExchangedDocument/ram:Name) = RECHNUNG",
      "Nicht übernommen: Datum der Bestellung (" + kTransaction +
          "/ram:ApplicableSupplyChainTradeAgreement/ram:BuyerOrderReferencedDocument/ram:IssueDateTime) = "
          "2024-03-01T00:00:00",
      "Nicht übernommen: Position 1: BT-127 Bemerkung zur Position (" + kLineItem +
          "/ram:AssociatedDocumentLineDocument/ram:IncludedNote/ram:Content) = Wir berechnen:",
  };
  // Compares the whole list, in order and in length, so an additional, missing or moved hit fails
  // as well as a changed one. The later tests look for single lines only, which makes this the one
  // place that notices an unexpected hit.
  EXPECT_THAT(imported.hits, ElementsAreArray(kHits));

  // A reference into imported, which has to outlive it and the references taken from it below.
  const TInvoice& draft = imported.invoice;
  EXPECT_EQ(2, draft.Version());
  // The document has two line items, but the text line yields none in the draft, so position 2 of
  // the report is the first line here. ASSERT ends the test before front() is called on an empty
  // list, which would be undefined.
  ASSERT_EQ(1u, draft.Lines().size());
  const TInvoiceLine& line = draft.Lines().front();
  EXPECT_EQ("Ware", line.Description);
  // Quantities and prices are integers counting ten-thousandths: 2.0000 becomes 20000, and the
  // price 45.0000 becomes 450000.
  EXPECT_EQ(20000, line.Quantity);
  EXPECT_EQ(450000, line.UnitPrice);
  EXPECT_EQ("C62", line.UnitCode);
  EXPECT_EQ("S", line.Category);
  // The rate is a plain whole percentage without that scaling, so 19.00 in the XML is 19 here.
  EXPECT_EQ(19, line.VatRate);
  // The seller's item number reaches the draft without a hit line of its own, as the full list
  // above shows. Only a check on the draft can notice its loss.
  EXPECT_EQ("W-1", line.Details().ItemId);
  // The freight stands in the XML as a SpecifiedLogisticsServiceCharge and has to arrive among the
  // ordinary charges, with its own VAT category and rate.
  ASSERT_EQ(1u, draft.Charges().size());
  const TAllowanceCharge& freight = draft.Charges().front();
  EXPECT_TRUE(freight.IsCharge());
  // The amount is optional, so this also checks that one is set. It uses the scale of the prices:
  // 10.00 x 10000 = 100000.
  EXPECT_EQ(std::optional<Currency>(100000), freight.Amount);
  EXPECT_EQ("Fracht", freight.Reason);
  EXPECT_EQ("S", freight.Category);
  EXPECT_EQ(std::optional<std::int32_t>(19), freight.VatRate);
}

// Skonto tiers after the document's first: 1 % in 30 days, 0.5 % in 45 days, 0.25 % in 60 days.
const std::string kTiers2To4 =
    "<ram:ApplicableTradePaymentDiscountTerms><ram:BasisPeriodMeasure unitCode=\"DAY\">30</ram:BasisPeriodMeasure>"
    "<ram:CalculationPercent>1.00</ram:CalculationPercent></ram:ApplicableTradePaymentDiscountTerms>"
    "<ram:ApplicableTradePaymentDiscountTerms><ram:BasisPeriodMeasure unitCode=\"DAY\">45</ram:BasisPeriodMeasure>"
    "<ram:CalculationPercent>0.50</ram:CalculationPercent></ram:ApplicableTradePaymentDiscountTerms>"
    "<ram:ApplicableTradePaymentDiscountTerms><ram:BasisPeriodMeasure unitCode=\"DAY\">60</ram:BasisPeriodMeasure>"
    "<ram:CalculationPercent>0.25</ram:CalculationPercent></ram:ApplicableTradePaymentDiscountTerms>";

// The terms of the line's item, its accounting reference, a second means of payment with its
// own mandate and the second and third Skonto tier, under the names of this generation.
TEST(Zugferd1Import, TakesTheItemsTermsFurtherMeansOfPaymentAndThreeSkontoTiers) {
  // Each edit adds to the first match of its piece. The accounting reference is anchored on the
  // line's tax followed directly by its LineTotalAmount, a sequence the header does not have. For
  // the Skonto, rfind finds the opening tag of the last tier in kTiers2To4 and substr cuts it off
  // there. The 60 day tier is dropped, and 14, 30 and 45 days remain.
  const TImportedInvoice imported = ImportInvoiceXml(Changed({
      {"<ram:LineID>2</ram:LineID>", "<ram:LineID>A-2</ram:LineID>"},
      {"<ram:SpecifiedTradeProduct><ram:SellerAssignedID>W-1</ram:SellerAssignedID><ram:Name>Ware</ram:Name>",
       "<ram:SpecifiedTradeProduct><ram:GlobalID schemeID=\"0160\">4012345001235</ram:GlobalID>"
       "<ram:SellerAssignedID>W-1</ram:SellerAssignedID><ram:BuyerAssignedID>K-9</ram:BuyerAssignedID>"
       "<ram:Name>Ware</ram:Name><ram:Description>blau, 2 m</ram:Description>"
       "<ram:ApplicableProductCharacteristic><ram:Description>Farbe</ram:Description><ram:Value>blau</ram:Value>"
       "</ram:ApplicableProductCharacteristic><ram:DesignatedProductClassification>"
       "<ram:ClassCode listID=\"HS\" listVersionID=\"2022\">8703</ram:ClassCode></ram:DesignatedProductClassification>"
       "<ram:OriginTradeCountry><ram:ID>AT</ram:ID></ram:OriginTradeCountry>"},
      {"</ram:ApplicableTradeTax>\n<ram:SpecifiedTradeSettlementMonetarySummation><ram:LineTotalAmount currencyID=\"EUR\">"
       "90.00",
       "</ram:ApplicableTradeTax>\n<ram:SpecifiedTradeAccountingAccount><ram:ID>KST 4711</ram:ID>"
       "</ram:SpecifiedTradeAccountingAccount><ram:SpecifiedTradeSettlementMonetarySummation>"
       "<ram:LineTotalAmount currencyID=\"EUR\">90.00"},
      {"</ram:SpecifiedTradeSettlementPaymentMeans>",
       "</ram:SpecifiedTradeSettlementPaymentMeans><ram:SpecifiedTradeSettlementPaymentMeans>"
       "<ram:TypeCode>59</ram:TypeCode><ram:ID schemeAgencyID=\"DE98ZZZ09999999999\">M-2</ram:ID>"
       "<ram:PayerPartyDebtorFinancialAccount><ram:IBANID>DE02120300000000202051</ram:IBANID>"
       "</ram:PayerPartyDebtorFinancialAccount></ram:SpecifiedTradeSettlementPaymentMeans>"},
      {"</ram:ApplicableTradePaymentDiscountTerms>",
       "</ram:ApplicableTradePaymentDiscountTerms>" + kTiers2To4.substr(0, kTiers2To4.rfind("<ram:ApplicableTrade"))},
  }));
  // The numbering starts at 1 with the second means of payment, as the first one fills the plain
  // payment_means values. Percentages keep the spelling of the XML here, 1.00 and 0.50.
  for (const char* hit : {"more_payment_means[1] = 59, Mandat M-2, Gläubiger-ID DE98ZZZ09999999999, belastetes Konto "
                          "DE02120300000000202051 [aus XML]",
                          "skonto2_days = 30 [aus XML]", "skonto2_percent = 1.00 [aus XML]",
                          "skonto3_days = 45 [aus XML]", "skonto3_percent = 0.50 [aus XML]"}) {
    EXPECT_THAT(imported.hits, Contains(std::string(hit)));
  }
  // An element that was not taken is reported with its path. If no hit contains this element name,
  // nothing below the product was left over, including the attribute, the classification and the
  // country of origin.
  for (const std::string& hit : imported.hits) EXPECT_THAT(hit, Not(testing::HasSubstr("SpecifiedTradeProduct")));
  // The search is case-sensitive, so it finds the XML element name but not the draft's own
  // more_payment_means, which has to be there.
  for (const std::string& hit : imported.hits) EXPECT_THAT(hit, Not(testing::HasSubstr("PaymentMeans")));

  const TInvoice& draft = imported.invoice;
  // The text line is still in the changed document and still adds no draft line, so the details
  // below belong to the second line item.
  ASSERT_EQ(1u, draft.Lines().size());
  const TLineDetails& details = draft.Lines().front().Details();
  // The line number is kept as text, so an identifier that is not a number survives.
  EXPECT_EQ("A-2", details.LineId);
  // One GlobalID element fills two fields: its content is the identifier, its schemeID attribute
  // the scheme. The leading zero of 0160 shows that the scheme is kept as text too.
  EXPECT_EQ("4012345001235", details.StandardId);
  EXPECT_EQ("0160", details.StandardIdScheme);
  EXPECT_EQ("K-9", details.BuyerItemId);
  EXPECT_EQ("blau, 2 m", details.ItemDescription);
  // The size is asserted before the element is read, because operator[] on an empty vector is
  // undefined. The same holds for the classifications below.
  ASSERT_EQ(1u, details.Attributes.size());
  EXPECT_EQ("Farbe", details.Attributes[0].Name);
  EXPECT_EQ("blau", details.Attributes[0].Value);
  ASSERT_EQ(1u, details.Classifications.size());
  EXPECT_EQ("8703", details.Classifications[0].Code);
  // The scheme comes from listID and the version from listVersionID, both attributes of ClassCode.
  // Swapping them would still leave a filled entry, hence one check for each.
  EXPECT_EQ("HS", details.Classifications[0].Scheme);
  EXPECT_EQ("2022", details.Classifications[0].Version);
  EXPECT_EQ("AT", details.OriginCountry);
  EXPECT_EQ("KST 4711", details.AccountingReference);
  // The XML now has two means of payment, but this list holds only those after the first. Number 1
  // in the hit line is therefore index 0 here.
  ASSERT_EQ(1u, draft.MorePaymentMeans().size());
  const TPaymentMeans& second = draft.MorePaymentMeans().front();
  EXPECT_EQ("59", second.Means);
  // Both means share type 59 and the same creditor ID. The mandate and the debited account are
  // what show that the second block was read and not the first one again.
  EXPECT_EQ("M-2", second.MandateReference);
  EXPECT_EQ("DE98ZZZ09999999999", second.CreditorId);
  EXPECT_EQ("DE02120300000000202051", second.DebitedIban);
}

// The header terms this generation states: a note with its subject, the buyer's contact, the
// seller's order number as a reference of type VN, the despatch advice and the means of payment
// in words.
TEST(Zugferd1Import, TakesTheHeaderTermsUnderTheNamesOfThisGeneration) {
  // The added note differs from the first by its SubjectCode, so the two must end up in different
  // places. The seller's order number is recognized by its type code VN and not by an element name
  // of its own. The despatch advice is put in just before the end of the delivery block, and the
  // wording of the payment goes right behind its type code.
  const TImportedInvoice imported = ImportInvoiceXml(Changed({
      {"<ram:IncludedNote><ram:Content>Danke</ram:Content></ram:IncludedNote>",
       "<ram:IncludedNote><ram:Content>Danke</ram:Content></ram:IncludedNote><ram:IncludedNote><ram:Content>AGB"
       "</ram:Content><ram:SubjectCode>AAI</ram:SubjectCode></ram:IncludedNote>"},
      {"<ram:BuyerTradeParty><ram:Name>Kunde AG</ram:Name>",
       "<ram:BuyerTradeParty><ram:Name>Kunde AG</ram:Name><ram:DefinedTradeContact><ram:PersonName>Petra Lange"
       "</ram:PersonName></ram:DefinedTradeContact>"},
      {"<ram:ID>B-77</ram:ID></ram:BuyerOrderReferencedDocument>",
       "<ram:ID>B-77</ram:ID></ram:BuyerOrderReferencedDocument><ram:AdditionalReferencedDocument><ram:TypeCode>VN"
       "</ram:TypeCode><ram:ID>A-77</ram:ID></ram:AdditionalReferencedDocument>"},
      {"</ram:ApplicableSupplyChainTradeDelivery>",
       "<ram:DespatchAdviceReferencedDocument><ram:ID>LS-9</ram:ID></ram:DespatchAdviceReferencedDocument>"
       "</ram:ApplicableSupplyChainTradeDelivery>"},
      {"<ram:TypeCode>59</ram:TypeCode>", "<ram:TypeCode>59</ram:TypeCode><ram:Information>Lastschrift</ram:Information>"},
  }));
  // A note with a subject is reported with the code between number signs in front of its text, so
  // AAI and AGB give #AAI#AGB.
  for (const char* hit : {"notes[1] = #AAI#AGB [aus XML]", "buyer_contact_name = Petra Lange [aus XML]",
                          "sales_order_reference = A-77 [aus XML]", "despatch_advice = LS-9 [aus XML]",
                          "payment_means_text = Lastschrift [aus XML]"}) {
    EXPECT_THAT(imported.hits, Contains(std::string(hit)));
  }
  for (const std::string& hit : imported.hits) {
    // Not around AnyOf means that a hit may contain none of these names. They are kept narrow on
    // purpose, since some lines are still expected: the document's name below the header, the
    // order's issue date, and the note of the text line, whose path runs through
    // AssociatedDocumentLineDocument instead.
    EXPECT_THAT(hit, Not(testing::AnyOf(testing::HasSubstr("HeaderExchangedDocument/ram:IncludedNote"),
                                        testing::HasSubstr("BuyerTradeParty"),
                                        testing::HasSubstr("AdditionalReferencedDocument"),
                                        testing::HasSubstr("DespatchAdvice"), testing::HasSubstr("Information"))));
  }
  const TInvoice& draft = imported.invoice;
  // The note without a subject stays the single value "note", and the one with a subject goes into
  // the list. This is why the list holds one entry although the XML has two notes.
  EXPECT_EQ("Danke", draft.GetValue("note"));
  ASSERT_EQ(1u, draft.Notes().size());
  EXPECT_EQ("AGB", draft.Notes()[0].Text);
  EXPECT_EQ("AAI", draft.Notes()[0].Subject);
  EXPECT_EQ("A-77", draft.GetValue("sales_order_reference"));
}

// What the draft cannot hold, or holds only in part, each named where it stands.
TEST(Zugferd1Import, NamesWhatTheDraftCannotHold) {
  const std::string agreement = kTransaction + "/ram:ApplicableSupplyChainTradeAgreement";
  // The Skonto tiers share one path without an index, so a hit tells them apart only by the value
  // behind it, such as 60 days or 0.25.
  const std::string discount =
      kTransaction + "/ram:ApplicableSupplyChainTradeSettlement/ram:SpecifiedTradePaymentTerms/"
                     "ram:ApplicableTradePaymentDiscountTerms";
  // One change to the document and what the report must then say. A new case needs only an entry
  // in the table, as the loop below treats them all alike.
  struct Case {
    const char* what;
    // Applied by Changed in this order. Where a piece would match several places, it includes the
    // neighbouring tags: the insurance tax case runs on into the line's monetary summation,
    // because the freight charge holds the same type, category and rate earlier in the document.
    std::vector<std::pair<std::string, std::string>> edits;
    // Complete hit lines, compared as a whole and in any order. Other hits may stand beside them,
    // so a case lists only what its change brings about.
    std::vector<std::string> present;
    // Lines that must not appear, again compared as a whole. They catch a value that is reported
    // as refused and yet taken as well. An empty list checks nothing.
    std::vector<std::string> absent;
  };
  // Some cases lose one value, others a whole entry. Without a price the line stays with 0, and 2
  // x 0 = 0.00 is set against the stated 90.00. Two differing buyer references give neither of
  // them. The largest amount is 999999999.9999, so 1000000000 has one digit too many, and 16.34 is
  // no whole percentage. With Skonto from 10 March on an invoice of 5 March, the 14 days would
  // count from the wrong day and are not taken. A line break in a name is written as \n in quotes.
  const Case kCases[] = {
      {"two buyer references that disagree",
       {{"<ram:BuyerReference>04011000-1234</ram:BuyerReference>",
         "<ram:BuyerReference>04011000-1234</ram:BuyerReference><ram:BuyerReference>04011000-9</ram:BuyerReference>"}},
       {"buyer_reference: widersprüchliche Angaben im XML, nicht übernommen: 04011000-1234, 04011000-9"},
       {"buyer_reference = 04011000-1234 [aus XML]"}},
      {"a BASIC line that states its net amount alone",
       {{"<ram:SpecifiedSupplyChainTradeAgreement><ram:NetPriceProductTradePrice><ram:ChargeAmount "
         "currencyID=\"EUR\">45.0000</ram:ChargeAmount></ram:NetPriceProductTradePrice>"
         "</ram:SpecifiedSupplyChainTradeAgreement>",
         ""},
        {"<ram:ApplicableTradeTax><ram:TypeCode>VAT</ram:TypeCode><ram:CategoryCode>S</ram:CategoryCode>"
         "<ram:ApplicablePercent>19.00</ram:ApplicablePercent></ram:ApplicableTradeTax>\n"
         "<ram:SpecifiedTradeSettlementMonetarySummation><ram:LineTotalAmount",
         "<ram:SpecifiedTradeSettlementMonetarySummation><ram:LineTotalAmount"}},
       {"Position 2: Ware = 2 C62 x 0,  0 % [aus XML]",
        "Position 2: BT-146 Nettopreis fehlt im XML; im Entwurf 0, bitte ergänzen.",
        "Position 2: BT-151 Umsatzsteuerkategorie und BT-152 Steuersatz fehlen im XML; bitte ergänzen.",
        "Summe weicht ab: Position 2 BT-131 Nettobetrag im XML 90.00, berechnet 0.00"},
       {}},
      {"insurance tax in place of VAT",
       {{"<ram:TypeCode>VAT</ram:TypeCode><ram:CategoryCode>S</ram:CategoryCode><ram:ApplicablePercent>19.00"
         "</ram:ApplicablePercent></ram:ApplicableTradeTax>\n<ram:SpecifiedTradeSettlementMonetarySummation>",
         "<ram:TypeCode>ZF_INSURANCE_TAX</ram:TypeCode><ram:CategoryCode>S</ram:CategoryCode><ram:ApplicablePercent>"
         "19.00</ram:ApplicablePercent></ram:ApplicableTradeTax>\n<ram:SpecifiedTradeSettlementMonetarySummation>"}},
       {"Nicht übernommen: Position 2: BT-151-0 Steuerart (im Entwurf Umsatzsteuer) = ZF_INSURANCE_TAX",
        "Position 2: Ware = 2 C62 x 45, S 19 % [aus XML]"},
       {}},
      {"an amount in another currency than the invoice's",
       {{"<ram:LineTotalAmount currencyID=\"EUR\">90.00</ram:LineTotalAmount></ram:SpecifiedTradeSettlementMonetary",
         "<ram:LineTotalAmount currencyID=\"USD\">90.00</ram:LineTotalAmount></ram:SpecifiedTradeSettlementMonetary"}},
       {"Nicht übernommen: Position 2: " + kLineItem +
        "/ram:SpecifiedSupplyChainTradeSettlement/ram:SpecifiedTradeSettlementMonetarySummation/"
        "ram:LineTotalAmount/@currencyID = USD"},
       {}},
      {"an item name of two lines, which stays one hit line",
       {{"<ram:Name>Ware</ram:Name>", "<ram:Name>Ware\nblau</ram:Name>"}},
       {"Position 2: \"Ware\\nblau\" = 2 C62 x 45, S 19 % [aus XML]"},
       {}},
      {"Skonto counted from another day than the invoice date",
       {{"<udt:DateTimeString format=\"102\">20240305</udt:DateTimeString></ram:BasisDateTime>",
         "<udt:DateTimeString format=\"102\">20240310</udt:DateTimeString></ram:BasisDateTime>"}},
       {"Nicht übernommen: Beginn der Skontofrist (" + discount + "/ram:BasisDateTime/udt:DateTimeString) = "
        "20240310 (format 102)",
        "Nicht übernommen: " + discount + "/ram:BasisPeriodMeasure = 14 (unitCode DAY)"},
       {"skonto_days = 14 [aus XML]"}},
      {"a negative net price and a negative charge, which a draft file cannot hold",
       {{">45.0000<", ">-45.0000<"}, {">10.00</ram:AppliedAmount>", ">-10.00</ram:AppliedAmount>"}},
       {"Nicht übernommen: Position 2: BT-146 Nettopreis (im Entwurf nicht negativ, höchstens neun Stellen vor dem "
        "Komma) = -45",
        "Position 2 nicht übernommen: der Entwurf kann ihre Werte nicht genau halten.",
        "Zuschlag -10 (Fracht), S 19 % nicht übernommen: der Entwurf hält Beträge und Prozentsätze von 0 bis "
        "999999999.9999."},
       {"charges[1] = Zuschlag -10 (Fracht), S 19 % [aus XML]"}},
      {"a quantity of ten whole digits",
       {{">2.0000</ram:BilledQuantity>", ">1000000000</ram:BilledQuantity>"}},
       {"Nicht übernommen: Position 2: BT-129 Menge (im Entwurf höchstens neun Stellen vor dem Komma) = 1000000000"},
       {}},
      // A line left out whole keeps its position, in the report of what was not taken too.
      {"a line whose rate the draft cannot hold, before a line with an item description",
       {{"<ram:IncludedNote><ram:Content>Wir berechnen:</ram:Content></ram:IncludedNote>"
         "</ram:AssociatedDocumentLineDocument>\n<ram:SpecifiedSupplyChainTradeSettlement/>",
         "</ram:AssociatedDocumentLineDocument><ram:SpecifiedSupplyChainTradeDelivery><ram:BilledQuantity unitCode="
         "\"C62\">1</ram:BilledQuantity></ram:SpecifiedSupplyChainTradeDelivery><ram:SpecifiedSupplyChainTrade"
         "Settlement><ram:ApplicableTradeTax><ram:CategoryCode>S</ram:CategoryCode><ram:ApplicablePercent>16.34"
         "</ram:ApplicablePercent></ram:ApplicableTradeTax></ram:SpecifiedSupplyChainTradeSettlement>"},
        {"<ram:Name>Ware</ram:Name>",
         "<ram:Name>Ware</ram:Name><ram:ApplicableProductCharacteristic><ram:TypeCode>F</ram:TypeCode>"
         "<ram:Description>Farbe</ram:Description><ram:Value>blau</ram:Value></ram:ApplicableProductCharacteristic>"}},
       {"Nicht übernommen: Position 1: BT-152 Steuersatz (nur ganze Prozent im Entwurf) = 16.34",
        "Position 1 nicht übernommen: der Entwurf kann ihre Werte nicht genau halten.",
        "Position 2: Ware = 2 C62 x 45, S 19 % [aus XML]",
        "Nicht übernommen: Position 2: Art des Artikelattributs (" + kLineItem +
            "/ram:SpecifiedTradeProduct/ram:ApplicableProductCharacteristic/ram:TypeCode) = F"},
       {}},
      {"a fourth Skonto tier",
       {{"</ram:ApplicableTradePaymentDiscountTerms>", "</ram:ApplicableTradePaymentDiscountTerms>" + kTiers2To4}},
       {"skonto3_days = 45 [aus XML]",
        "Nicht übernommen: " + discount + "/ram:BasisPeriodMeasure = 60 (unitCode DAY)",
        "Nicht übernommen: " + discount + "/ram:CalculationPercent = 0.25"},
       {}},
  };
  for (const Case& c : kCases) {
    // Set before Changed runs, so that a piece missing from the document is also reported with the
    // name of its case.
    SCOPED_TRACE(c.what);
    const TImportedInvoice imported = ImportInvoiceXml(Changed(c.edits));
    // EXPECT instead of ASSERT, so one run shows every wrong line of a case and still reaches the
    // cases after it.
    for (const std::string& line : c.present) EXPECT_THAT(imported.hits, Contains(line));
    for (const std::string& line : c.absent) EXPECT_THAT(imported.hits, Not(Contains(line)));
    // Whatever was taken, the draft file reads back.
    const std::string path = ::testing::TempDir() + "zugferd1-import-draft.json";
    // Every case writes to the same path, which works because they run one after another and each
    // removes its file at the end. The case with the negative price and charge is covered too,
    // where the refused values must not get into the file.
    imported.invoice.Save(path);
    TInvoice loaded;
    // Checks that Load accepts the file, not that the values are equal. An exception is recorded
    // as a failure and the loop goes on, so the file is still removed below.
    EXPECT_NO_THROW(loaded.Load(path));
    std::remove(path.c_str());
  }
}

TEST(Zugferd1Import, RefusesAnAmountThatIsNoNumberNamingItsLine) {
  // The brackets tie the piece to the complete content of an element. With its four decimals,
  // 45.0000 occurs only as the net price of the line.
  const std::string text = Changed({{">45.0000<", ">neun<"}});
  // Everything in front of the bad value. The cut falls on the bracket that closes the start tag,
  // so all line breaks before the amount are included.
  const std::string before = text.substr(0, text.find(">neun<"));
  // Lines are numbered from 1, so the number is the count of line breaks before the value plus
  // one. Working it out from the text keeps the test right when kDocument gains or loses lines
  // above the price.
  const std::string line = std::to_string(std::count(before.begin(), before.end(), '\n') + 1);
  // Unlike the cases above, where a value is named and the import goes on, an amount that is no
  // number ends the import with an exception. The matcher calls the lambda itself and checks both
  // the exception type and, through StrEq, the complete message with element, line and offending
  // text.
  EXPECT_THAT([&] { ImportInvoiceXml(text); },
              testing::ThrowsMessage<TConversionError>(
                  testing::StrEq("XML-Rechnung: keine Zahl in ram:ChargeAmount (Zeile " + line + "): neun")));
}

}  // namespace
}  // namespace rechnung
