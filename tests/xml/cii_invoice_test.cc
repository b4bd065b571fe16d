/*
 * Compares the XML that BuildInvoiceXml makes from a draft with expected text, byte for byte or
 * piece by piece. Two tests fix whole documents, one per format, and the others start from a
 * minimal draft, change some fields and look only at the places affected. Validation is part of
 * the call: a draft that breaks the rules of the chosen format gives a TArgumentError instead of
 * XML. The expected pieces often run across the border of two elements, so they fix the order of
 * elements as well as their content.
 */
#include "xml/invoice_xml.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "errors.h"
#include "model/invoice.h"
#include "model/make_line.h"
#include "xml/test_drafts.h"

namespace rechnung {
namespace {

using testing::HasSubstr;
using testing::Not;

// The three namespaces are declared once, on the root, and both whole documents start with this
// same text. It is compared as plain text, so even the order of the declarations counts.
constexpr char kProlog[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<rsm:CrossIndustryInvoice"
    " xmlns:rsm=\"urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100\""
    " xmlns:ram=\"urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100\""
    " xmlns:udt=\"urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100\">";

// Shows the smallest complete document: no buyer reference, no contact and no e-mail addresses.
// Elements without a value are left out instead of being written empty.
TEST(BuildInvoiceXml, WholeZugferdDocument) {
  // The figures follow from the single line: 1.5 at 80 gives 120.00, 19 % of that is 22.80, and
  // together they make 142.80. Quantity, unit price and rate drop their trailing zeros, while
  // amounts keep two decimals. Dates lose their hyphens, except in the payment sentence, which is
  // free text. No white space stands between elements.
  const std::string expected = std::string(kProlog) +
      "<rsm:ExchangedDocumentContext>"
      "<ram:BusinessProcessSpecifiedDocumentContextParameter>"
      "<ram:ID>urn:fdc:peppol.eu:2017:poacc:billing:01:1.0</ram:ID>"
      "</ram:BusinessProcessSpecifiedDocumentContextParameter>"
      "<ram:GuidelineSpecifiedDocumentContextParameter>"
      "<ram:ID>urn:cen.eu:en16931:2017</ram:ID>"
      "</ram:GuidelineSpecifiedDocumentContextParameter>"
      "</rsm:ExchangedDocumentContext>"
      "<rsm:ExchangedDocument>"
      "<ram:ID>R-1</ram:ID><ram:TypeCode>380</ram:TypeCode>"
      "<ram:IssueDateTime><udt:DateTimeString format=\"102\">20240315</udt:DateTimeString>"
      "</ram:IssueDateTime>"
      "</rsm:ExchangedDocument>"
      "<rsm:SupplyChainTradeTransaction>"
      "<ram:IncludedSupplyChainTradeLineItem>"
      "<ram:AssociatedDocumentLineDocument><ram:LineID>1</ram:LineID>"
      "</ram:AssociatedDocumentLineDocument>"
      "<ram:SpecifiedTradeProduct><ram:Name>Beratung &lt;vor Ort&gt;</ram:Name>"
      "</ram:SpecifiedTradeProduct>"
      "<ram:SpecifiedLineTradeAgreement><ram:NetPriceProductTradePrice>"
      "<ram:ChargeAmount>80</ram:ChargeAmount>"
      "</ram:NetPriceProductTradePrice></ram:SpecifiedLineTradeAgreement>"
      "<ram:SpecifiedLineTradeDelivery>"
      "<ram:BilledQuantity unitCode=\"HUR\">1.5</ram:BilledQuantity>"
      "</ram:SpecifiedLineTradeDelivery>"
      "<ram:SpecifiedLineTradeSettlement>"
      "<ram:ApplicableTradeTax><ram:TypeCode>VAT</ram:TypeCode>"
      "<ram:CategoryCode>S</ram:CategoryCode>"
      "<ram:RateApplicablePercent>19</ram:RateApplicablePercent></ram:ApplicableTradeTax>"
      "<ram:SpecifiedTradeSettlementLineMonetarySummation>"
      "<ram:LineTotalAmount>120.00</ram:LineTotalAmount>"
      "</ram:SpecifiedTradeSettlementLineMonetarySummation>"
      "</ram:SpecifiedLineTradeSettlement>"
      "</ram:IncludedSupplyChainTradeLineItem>"
      "<ram:ApplicableHeaderTradeAgreement>"
      "<ram:SellerTradeParty><ram:Name>Müller &amp; Söhne</ram:Name>"
      "<ram:PostalTradeAddress><ram:PostcodeCode>10115</ram:PostcodeCode>"
      "<ram:LineOne>Hauptstraße 1</ram:LineOne><ram:CityName>Berlin</ram:CityName>"
      "<ram:CountryID>DE</ram:CountryID></ram:PostalTradeAddress>"
      "<ram:SpecifiedTaxRegistration><ram:ID schemeID=\"VA\">DE123456789</ram:ID>"
      "</ram:SpecifiedTaxRegistration>"
      "</ram:SellerTradeParty>"
      "<ram:BuyerTradeParty><ram:Name>Beispiel AG</ram:Name>"
      "<ram:PostalTradeAddress><ram:PostcodeCode>80331</ram:PostcodeCode>"
      "<ram:LineOne>Ring 2</ram:LineOne><ram:CityName>München</ram:CityName>"
      "<ram:CountryID>DE</ram:CountryID></ram:PostalTradeAddress>"
      "</ram:BuyerTradeParty>"
      "</ram:ApplicableHeaderTradeAgreement>"
      "<ram:ApplicableHeaderTradeDelivery><ram:ActualDeliverySupplyChainEvent>"
      "<ram:OccurrenceDateTime><udt:DateTimeString format=\"102\">20240314</udt:DateTimeString>"
      "</ram:OccurrenceDateTime>"
      "</ram:ActualDeliverySupplyChainEvent></ram:ApplicableHeaderTradeDelivery>"
      "<ram:ApplicableHeaderTradeSettlement>"
      "<ram:PaymentReference>R-1</ram:PaymentReference>"
      "<ram:InvoiceCurrencyCode>EUR</ram:InvoiceCurrencyCode>"
      "<ram:SpecifiedTradeSettlementPaymentMeans><ram:TypeCode>58</ram:TypeCode>"
      "<ram:PayeePartyCreditorFinancialAccount>"
      "<ram:IBANID>DE89370400440532013000</ram:IBANID>"
      "<ram:AccountName>Müller &amp; Söhne</ram:AccountName>"
      "</ram:PayeePartyCreditorFinancialAccount></ram:SpecifiedTradeSettlementPaymentMeans>"
      "<ram:ApplicableTradeTax><ram:CalculatedAmount>22.80</ram:CalculatedAmount>"
      "<ram:TypeCode>VAT</ram:TypeCode><ram:BasisAmount>120.00</ram:BasisAmount>"
      "<ram:CategoryCode>S</ram:CategoryCode>"
      "<ram:RateApplicablePercent>19</ram:RateApplicablePercent></ram:ApplicableTradeTax>"
      "<ram:SpecifiedTradePaymentTerms>"
      "<ram:Description>Zahlbar ohne Abzug bis 2024-04-30</ram:Description>"
      "<ram:DueDateDateTime><udt:DateTimeString format=\"102\">20240430</udt:DateTimeString>"
      "</ram:DueDateDateTime>"
      "</ram:SpecifiedTradePaymentTerms>"
      "<ram:SpecifiedTradeSettlementHeaderMonetarySummation>"
      "<ram:LineTotalAmount>120.00</ram:LineTotalAmount>"
      "<ram:TaxBasisTotalAmount>120.00</ram:TaxBasisTotalAmount>"
      "<ram:TaxTotalAmount currencyID=\"EUR\">22.80</ram:TaxTotalAmount>"
      "<ram:GrandTotalAmount>142.80</ram:GrandTotalAmount>"
      "<ram:DuePayableAmount>142.80</ram:DuePayableAmount>"
      "</ram:SpecifiedTradeSettlementHeaderMonetarySummation>"
      "</ram:ApplicableHeaderTradeSettlement>"
      "</rsm:SupplyChainTradeTransaction>"
      "</rsm:CrossIndustryInvoice>";
  // Any change to the order, the spacing or the escaping of the output fails here, so a deliberate
  // change must be made in the expected text too.
  EXPECT_EQ(expected, BuildInvoiceXml(MinimalZugferdDraft(), TFormat::kZugferd));
}

// Besides the other guideline, this document covers what the minimal draft for this format adds: a
// buyer reference, the seller's contact and an electronic address for each party. It also covers a
// tax-exempt line.
TEST(BuildInvoiceXml, WholeXRechnungDocument) {
  TInvoice draft = MinimalXRechnungDraft();
  // Quantity and unit price are counted in ten-thousandths: 10000 is 1 and 500000 is 50, so the
  // line amounts to 50.00. The draft's first line is overwritten, not joined by another, so the
  // document has one tax group.
  draft.Lines()[0] = MakeLine("Miete", 10000, 500000, "E", 0);
  // The reason is a field of the draft, not of the line, and appears once, inside the exempt tax
  // group between its type code and its basis amount.
  draft.SetValue("exemption_reason", "Steuerfrei nach § 4 Nr. 12 UStG");
  // An exempt group is still written in full, with a calculated amount of 0.00 and a rate of 0,
  // and the tax total of 0.00 is stated as well. The grand total therefore equals the line total
  // of 50.00.
  const std::string expected = std::string(kProlog) +
      "<rsm:ExchangedDocumentContext>"
      "<ram:BusinessProcessSpecifiedDocumentContextParameter>"
      "<ram:ID>urn:fdc:peppol.eu:2017:poacc:billing:01:1.0</ram:ID>"
      "</ram:BusinessProcessSpecifiedDocumentContextParameter>"
      "<ram:GuidelineSpecifiedDocumentContextParameter>"
      "<ram:ID>urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0</ram:ID>"
      "</ram:GuidelineSpecifiedDocumentContextParameter>"
      "</rsm:ExchangedDocumentContext>"
      "<rsm:ExchangedDocument>"
      "<ram:ID>R-1</ram:ID><ram:TypeCode>380</ram:TypeCode>"
      "<ram:IssueDateTime><udt:DateTimeString format=\"102\">20240315</udt:DateTimeString>"
      "</ram:IssueDateTime>"
      "</rsm:ExchangedDocument>"
      "<rsm:SupplyChainTradeTransaction>"
      "<ram:IncludedSupplyChainTradeLineItem>"
      "<ram:AssociatedDocumentLineDocument><ram:LineID>1</ram:LineID>"
      "</ram:AssociatedDocumentLineDocument>"
      "<ram:SpecifiedTradeProduct><ram:Name>Miete</ram:Name></ram:SpecifiedTradeProduct>"
      "<ram:SpecifiedLineTradeAgreement><ram:NetPriceProductTradePrice>"
      "<ram:ChargeAmount>50</ram:ChargeAmount>"
      "</ram:NetPriceProductTradePrice></ram:SpecifiedLineTradeAgreement>"
      "<ram:SpecifiedLineTradeDelivery>"
      "<ram:BilledQuantity unitCode=\"HUR\">1</ram:BilledQuantity>"
      "</ram:SpecifiedLineTradeDelivery>"
      "<ram:SpecifiedLineTradeSettlement>"
      "<ram:ApplicableTradeTax><ram:TypeCode>VAT</ram:TypeCode>"
      "<ram:CategoryCode>E</ram:CategoryCode>"
      "<ram:RateApplicablePercent>0</ram:RateApplicablePercent></ram:ApplicableTradeTax>"
      "<ram:SpecifiedTradeSettlementLineMonetarySummation>"
      "<ram:LineTotalAmount>50.00</ram:LineTotalAmount>"
      "</ram:SpecifiedTradeSettlementLineMonetarySummation>"
      "</ram:SpecifiedLineTradeSettlement>"
      "</ram:IncludedSupplyChainTradeLineItem>"
      "<ram:ApplicableHeaderTradeAgreement>"
      "<ram:BuyerReference>04011000-12345-67</ram:BuyerReference>"
      "<ram:SellerTradeParty><ram:Name>Müller &amp; Söhne</ram:Name>"
      "<ram:DefinedTradeContact><ram:PersonName>Erika Muster</ram:PersonName>"
      "<ram:TelephoneUniversalCommunication><ram:CompleteNumber>+49 30 1234567</ram:CompleteNumber>"
      "</ram:TelephoneUniversalCommunication>"
      "<ram:EmailURIUniversalCommunication><ram:URIID>erika@mueller.example</ram:URIID>"
      "</ram:EmailURIUniversalCommunication>"
      "</ram:DefinedTradeContact>"
      "<ram:PostalTradeAddress><ram:PostcodeCode>10115</ram:PostcodeCode>"
      "<ram:LineOne>Hauptstraße 1</ram:LineOne><ram:CityName>Berlin</ram:CityName>"
      "<ram:CountryID>DE</ram:CountryID></ram:PostalTradeAddress>"
      "<ram:URIUniversalCommunication>"
      "<ram:URIID schemeID=\"EM\">rechnung@mueller.example</ram:URIID>"
      "</ram:URIUniversalCommunication>"
      "<ram:SpecifiedTaxRegistration><ram:ID schemeID=\"VA\">DE123456789</ram:ID>"
      "</ram:SpecifiedTaxRegistration>"
      "</ram:SellerTradeParty>"
      "<ram:BuyerTradeParty><ram:Name>Beispiel AG</ram:Name>"
      "<ram:PostalTradeAddress><ram:PostcodeCode>80331</ram:PostcodeCode>"
      "<ram:LineOne>Ring 2</ram:LineOne><ram:CityName>München</ram:CityName>"
      "<ram:CountryID>DE</ram:CountryID></ram:PostalTradeAddress>"
      "<ram:URIUniversalCommunication>"
      "<ram:URIID schemeID=\"EM\">eingang@beispiel.example</ram:URIID>"
      "</ram:URIUniversalCommunication>"
      "</ram:BuyerTradeParty>"
      "</ram:ApplicableHeaderTradeAgreement>"
      "<ram:ApplicableHeaderTradeDelivery><ram:ActualDeliverySupplyChainEvent>"
      "<ram:OccurrenceDateTime><udt:DateTimeString format=\"102\">20240314</udt:DateTimeString>"
      "</ram:OccurrenceDateTime>"
      "</ram:ActualDeliverySupplyChainEvent></ram:ApplicableHeaderTradeDelivery>"
      "<ram:ApplicableHeaderTradeSettlement>"
      "<ram:PaymentReference>R-1</ram:PaymentReference>"
      "<ram:InvoiceCurrencyCode>EUR</ram:InvoiceCurrencyCode>"
      "<ram:SpecifiedTradeSettlementPaymentMeans><ram:TypeCode>58</ram:TypeCode>"
      "<ram:PayeePartyCreditorFinancialAccount>"
      "<ram:IBANID>DE89370400440532013000</ram:IBANID>"
      "<ram:AccountName>Müller &amp; Söhne</ram:AccountName>"
      "</ram:PayeePartyCreditorFinancialAccount></ram:SpecifiedTradeSettlementPaymentMeans>"
      "<ram:ApplicableTradeTax><ram:CalculatedAmount>0.00</ram:CalculatedAmount>"
      "<ram:TypeCode>VAT</ram:TypeCode>"
      "<ram:ExemptionReason>Steuerfrei nach § 4 Nr. 12 UStG</ram:ExemptionReason>"
      "<ram:BasisAmount>50.00</ram:BasisAmount>"
      "<ram:CategoryCode>E</ram:CategoryCode>"
      "<ram:RateApplicablePercent>0</ram:RateApplicablePercent></ram:ApplicableTradeTax>"
      "<ram:SpecifiedTradePaymentTerms>"
      "<ram:Description>Zahlbar ohne Abzug bis 2024-04-30</ram:Description>"
      "<ram:DueDateDateTime><udt:DateTimeString format=\"102\">20240430</udt:DateTimeString>"
      "</ram:DueDateDateTime>"
      "</ram:SpecifiedTradePaymentTerms>"
      "<ram:SpecifiedTradeSettlementHeaderMonetarySummation>"
      "<ram:LineTotalAmount>50.00</ram:LineTotalAmount>"
      "<ram:TaxBasisTotalAmount>50.00</ram:TaxBasisTotalAmount>"
      "<ram:TaxTotalAmount currencyID=\"EUR\">0.00</ram:TaxTotalAmount>"
      "<ram:GrandTotalAmount>50.00</ram:GrandTotalAmount>"
      "<ram:DuePayableAmount>50.00</ram:DuePayableAmount>"
      "</ram:SpecifiedTradeSettlementHeaderMonetarySummation>"
      "</ram:ApplicableHeaderTradeSettlement>"
      "</rsm:SupplyChainTradeTransaction>"
      "</rsm:CrossIndustryInvoice>";
  EXPECT_EQ(expected, BuildInvoiceXml(draft, TFormat::kXRechnung));
}

// Builds one draft in both formats, swaps the identifier in the first result and expects the
// second. This proves that nothing else depends on the format, without repeating a whole document.
TEST(BuildInvoiceXml, FormatsDifferOnlyInTheGuidelineIdentifier) {
  // The draft has to satisfy the stricter of the two formats, since both calls must get through
  // validation.
  const TInvoice draft = MinimalXRechnungDraft();
  std::string zugferd = BuildInvoiceXml(draft, TFormat::kZugferd);
  // The closing tag is part of the search text because the longer identifier begins with the
  // shorter one; without the tag, the search would also match the start of the longer one.
  const std::string en16931_id = "<ram:ID>urn:cen.eu:en16931:2017</ram:ID>";
  const std::size_t at = zugferd.find(en16931_id);
  // Without this check, a missing identifier would make replace throw std::out_of_range and hide
  // the real cause.
  ASSERT_NE(std::string::npos, at);
  zugferd.replace(at, en16931_id.size(),
                  "<ram:ID>urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0"
                  "</ram:ID>");
  EXPECT_EQ(zugferd, BuildInvoiceXml(draft, TFormat::kXRechnung));
}

// One draft with two faults shows both that the messages are collected instead of stopping at the
// first, and that the rules depend on the format.
TEST(BuildInvoiceXml, FailedValidationGivesEveryMessageEachWithALineFeed) {
  TInvoice draft = MinimalXRechnungDraft();
  // An empty number is an error in both formats, an empty buyer e-mail only in XRechnung. So the
  // first call reports one message and the second reports two.
  draft.SetValue("number", "");
  draft.SetValue("buyer_email", "");
  // The comparison is exact, so a further message, another order or a missing final line feed
  // would fail.
  EXPECT_THAT([&] { BuildInvoiceXml(draft, TFormat::kZugferd); },
              testing::ThrowsMessage<TArgumentError>(testing::StrEq("Rechnungsnummer fehlt.\n")));
  EXPECT_THAT([&] { BuildInvoiceXml(draft, TFormat::kXRechnung); },
              testing::ThrowsMessage<TArgumentError>(testing::StrEq(
                  "Rechnungsnummer fehlt.\n"
                  "buyer: E-Mail als elektronische Adresse (Schema EM) erforderlich.\n")));
}

// Covers numbering, scaling and tax grouping with three lines, one of them free of charge.
TEST(BuildInvoiceXml, LinesInOrderWithTheirNumbersAndAmounts) {
  TInvoice draft = MinimalZugferdDraft();
  // In ten-thousandths, 20000 at 125000 means 2 at 12.5, which is 25.00, and 5000 at 1000000 means
  // 0.5 at 100, which is 50.00. The third line has a price of zero and must still be written, not
  // skipped.
  draft.Lines() = {MakeLine("Eins", 20000, 125000), MakeLine("Zwei", 5000, 1000000, "S", 7),
                   MakeLine("Drei", 10000, 0)};
  const std::string xml = BuildInvoiceXml(draft, TFormat::kZugferd);
  // Number and name are tested in one piece, so that each number is tied to its own line. The
  // prices and quantities are tested alone and prove only that they occur somewhere.
  for (const char* piece : {
           "<ram:LineID>1</ram:LineID></ram:AssociatedDocumentLineDocument>"
           "<ram:SpecifiedTradeProduct><ram:Name>Eins</ram:Name>",
           "<ram:ChargeAmount>12.5</ram:ChargeAmount>",
           "<ram:BilledQuantity unitCode=\"HUR\">2</ram:BilledQuantity>",
           "<ram:LineTotalAmount>25.00</ram:LineTotalAmount>",
           "<ram:LineID>2</ram:LineID></ram:AssociatedDocumentLineDocument>"
           "<ram:SpecifiedTradeProduct><ram:Name>Zwei</ram:Name>",
           "<ram:ChargeAmount>100</ram:ChargeAmount>",
           "<ram:BilledQuantity unitCode=\"HUR\">0.5</ram:BilledQuantity>",
           "<ram:RateApplicablePercent>7</ram:RateApplicablePercent>",
           "<ram:LineID>3</ram:LineID></ram:AssociatedDocumentLineDocument>"
           "<ram:SpecifiedTradeProduct><ram:Name>Drei</ram:Name>",
           "<ram:ChargeAmount>0</ram:ChargeAmount>",
           "<ram:LineTotalAmount>0.00</ram:LineTotalAmount>",
       }) {
    EXPECT_THAT(xml, HasSubstr(piece));
  }
  // The search above says nothing about order, so the positions are compared too. All three names
  // are known to be present from those pieces; otherwise a name that is not found would give the
  // largest possible position and could pass as the later one.
  EXPECT_LT(xml.find("<ram:Name>Eins"), xml.find("<ram:Name>Zwei"));
  EXPECT_LT(xml.find("<ram:Name>Zwei"), xml.find("<ram:Name>Drei"));
  // Groups in order of first occurrence: 19 % (25.00 + 0.00), then 7 % (50.00).
  EXPECT_THAT(xml, HasSubstr("<ram:CalculatedAmount>4.75</ram:CalculatedAmount>"
                             "<ram:TypeCode>VAT</ram:TypeCode><ram:BasisAmount>25.00</ram:BasisAmount>"
                             "<ram:CategoryCode>S</ram:CategoryCode>"
                             "<ram:RateApplicablePercent>19</ram:RateApplicablePercent>"
                             "</ram:ApplicableTradeTax><ram:ApplicableTradeTax>"
                             "<ram:CalculatedAmount>3.50</ram:CalculatedAmount>"));
  // The lines make 25.00 + 50.00 + 0.00 = 75.00 and the taxes 4.75 + 3.50 = 8.25. The zero line
  // adds to the 19 % group without opening one of its own.
  EXPECT_THAT(xml, HasSubstr("<ram:GrandTotalAmount>83.25</ram:GrandTotalAmount>"));
}

// Moves on by one character after each hit, so overlapping hits count too: "aa" occurs twice in
// "aaa". For the tags searched here this makes no difference, as a tag cannot overlap itself.
std::size_t Occurrences(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
    ++count;
  }
  return count;
}

// One row of the table test below: a change to a fresh minimal draft, and what the resulting XML
// must and must not contain.
struct OptionalCase {
  const char* name;
  // Gets the draft by reference and edits it in place; nothing is returned.
  std::function<void(TInvoice&)> change;
  // Each piece must occur somewhere in the XML. A piece that starts or ends with a neighbour's tag
  // also proves the place of the new element.
  std::vector<std::string> present;
  // None of these may occur anywhere. Bare names without brackets are used so that opening and
  // closing tags are both caught.
  std::vector<std::string> absent;
};

TEST(BuildInvoiceXml, OptionalElementsFollowTheirFields) {
  // Where a case is about an element being optional, its piece shows the neighbours closing up
  // around the gap. The contact without phone and e-mail, for example, goes from the person's name
  // straight to the end of the contact. Several values hold an ampersand, an angle bracket or a
  // quote to show that they are escaped in that very place.
  const std::vector<OptionalCase> cases = {
      {"note with a line feed",
       [](TInvoice& d) { d.SetValue("note", "Zeile 1\nZeile 2 & mehr"); },
       {"</ram:IssueDateTime><ram:IncludedNote><ram:Content>Zeile 1\nZeile 2 &amp; mehr"
        "</ram:Content></ram:IncludedNote></rsm:ExchangedDocument>"},
       {}},
      {"order reference", [](TInvoice& d) { d.SetValue("order_reference", "B-77"); },
       {"</ram:BuyerTradeParty><ram:BuyerOrderReferencedDocument>"
        "<ram:IssuerAssignedID>B-77</ram:IssuerAssignedID></ram:BuyerOrderReferencedDocument>"
        "</ram:ApplicableHeaderTradeAgreement>"},
       {}},
      {"contact without phone and e-mail", [](TInvoice& d) { d.SetValue("contact_name", "Erika"); },
       {"</ram:Name><ram:DefinedTradeContact><ram:PersonName>Erika</ram:PersonName>"
        "</ram:DefinedTradeContact><ram:PostalTradeAddress>"},
       {}},
      {"phone and e-mail without contact",
       [](TInvoice& d) {
         // Phone and e-mail hang on the contact's name: without one the whole contact is dropped,
         // and the two values may not turn up elsewhere either.
         d.SetValue("contact_phone", "030 1");
         d.SetValue("contact_email", "e@x.example");
       },
       {}, {"DefinedTradeContact", "030 1", "e@x.example"}},
      {"buyer e-mail only", [](TInvoice& d) { d.SetValue("buyer_email", "a&b@x.example"); },
       {"</ram:PostalTradeAddress><ram:URIUniversalCommunication>"
        "<ram:URIID schemeID=\"EM\">a&amp;b@x.example</ram:URIID>"
        "</ram:URIUniversalCommunication></ram:BuyerTradeParty>"},
       {}},
      {"VAT id and tax number", [](TInvoice& d) { d.SetValue("seller_tax", "12/345/67890"); },
       {"<ram:SpecifiedTaxRegistration><ram:ID schemeID=\"VA\">DE123456789</ram:ID>"
        "</ram:SpecifiedTaxRegistration><ram:SpecifiedTaxRegistration>"
        "<ram:ID schemeID=\"FC\">12/345/67890</ram:ID></ram:SpecifiedTaxRegistration>"
        "</ram:SellerTradeParty>"},
       {}},
      {"tax number with seller identifier",
       [](TInvoice& d) {
         // The minimal draft comes with a VAT identifier. It is emptied so that the tax number is
         // the only registration, and no element with the VA scheme may remain.
         d.SetValue("seller_vat", "");
         d.SetValue("seller_tax", "12/345/67890");
         // The identifier goes before the seller's name, whereas the legal registration in the
         // next case goes after it and before the contact.
         d.SetValue("seller_id", "K<4711>");
       },
       {"<ram:SellerTradeParty><ram:ID>K&lt;4711&gt;</ram:ID><ram:Name>Müller &amp; Söhne</ram:Name>"
        "<ram:PostalTradeAddress>",
        "<ram:SpecifiedTaxRegistration><ram:ID schemeID=\"FC\">12/345/67890</ram:ID>"
        "</ram:SpecifiedTaxRegistration></ram:SellerTradeParty>"
        "<ram:BuyerTradeParty><ram:Name>"},
       {"SpecifiedLegalOrganization", "schemeID=\"VA\""}},
      {"tax number with legal registration, and a contact",
       [](TInvoice& d) {
         d.SetValue("seller_vat", "");
         d.SetValue("seller_tax", "12/345/67890");
         // The seller identifier stays unset here, so the party starts directly with its name. The
         // ampersand shows that this field is escaped too.
         d.SetValue("seller_legal_id", "HRB 12345, Amtsgericht Berlin & Co");
         // The contact is there to fix the order: the legal organization must end before the
         // contact begins.
         d.SetValue("contact_name", "Erika");
       },
       {"<ram:SellerTradeParty><ram:Name>Müller &amp; Söhne</ram:Name>"
        "<ram:SpecifiedLegalOrganization><ram:ID>HRB 12345, Amtsgericht Berlin &amp; Co</ram:ID>"
        "</ram:SpecifiedLegalOrganization><ram:DefinedTradeContact>"},
       {}},
      {"exempt and standard groups",
       [](TInvoice& d) {
         // Appended after the 19 % line, so its group comes second. One at 10.00 gives a basis of
         // 10.00 with no tax, and the first group keeps its 120.00 and 22.80.
         d.Lines().push_back(MakeLine("Miete", 10000, 100000, "E", 0));
         // The reason belongs to the exempt group alone: in the standard group the basis amount
         // follows the type code directly. Quotes in element text are written as &quot;.
         d.SetValue("exemption_reason", "Steuerfrei \"§ 4\"");
       },
       {"<ram:CalculatedAmount>22.80</ram:CalculatedAmount><ram:TypeCode>VAT</ram:TypeCode>"
        "<ram:BasisAmount>120.00</ram:BasisAmount>",
        "<ram:CalculatedAmount>0.00</ram:CalculatedAmount><ram:TypeCode>VAT</ram:TypeCode>"
        "<ram:ExemptionReason>Steuerfrei &quot;§ 4&quot;</ram:ExemptionReason>"
        "<ram:BasisAmount>10.00</ram:BasisAmount><ram:CategoryCode>E</ram:CategoryCode>"},
       {}},
  };
  for (const OptionalCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new draft, so no change carries over to the next one.
    TInvoice draft = MinimalZugferdDraft();
    c.change(draft);
    // All cases use the format with fewer requirements, so a draft with only one extra field still
    // passes validation.
    const std::string xml = BuildInvoiceXml(draft, TFormat::kZugferd);
    // These are expectations and not assertions, so one run reports every wrong piece of every
    // case.
    for (const std::string& piece : c.present) EXPECT_THAT(xml, HasSubstr(piece));
    for (const std::string& piece : c.absent) EXPECT_THAT(xml, Not(HasSubstr(piece)));
  }
}

// Contact, tax registrations and the new identifiers belong to the seller alone.
TEST(BuildInvoiceXml, BuyerPartyCarriesNoSellerData) {
  // This draft already has a contact, which belongs to the seller, and an e-mail address for each
  // party.
  TInvoice draft = MinimalXRechnungDraft();
  // The VAT identifier of the draft stays, so the seller has two tax registrations, which the
  // count at the end relies on.
  draft.SetValue("seller_tax", "12/345/67890");
  draft.SetValue("seller_id", "4711");
  draft.SetValue("seller_legal_id", "HRB 12345");
  // The buyer gets values of its own for the same four fields. If both parties were written in the
  // same way, these would appear in the buyer's element and break the exact comparison.
  draft.SetValue("buyer_vat", "DE987654321");
  draft.SetValue("buyer_tax", "98/765/43210");
  draft.SetValue("buyer_id", "0815");
  draft.SetValue("buyer_legal_id", "HRB 999");
  const std::string xml = BuildInvoiceXml(draft, TFormat::kXRechnung);
  const std::size_t buyer = xml.find("<ram:BuyerTradeParty>");
  // The text is cut at this position next, and substr throws when the position lies beyond the
  // end.
  ASSERT_NE(std::string::npos, buyer);
  // The cut ends before the buyer's closing tag, so the expected text has none. The e-mail address
  // is the one optional item that remains for the buyer.
  EXPECT_THAT(xml.substr(buyer, xml.find("</ram:BuyerTradeParty>") - buyer),
              testing::StrEq("<ram:BuyerTradeParty><ram:Name>Beispiel AG</ram:Name>"
                             "<ram:PostalTradeAddress><ram:PostcodeCode>80331</ram:PostcodeCode>"
                             "<ram:LineOne>Ring 2</ram:LineOne><ram:CityName>München</ram:CityName>"
                             "<ram:CountryID>DE</ram:CountryID></ram:PostalTradeAddress>"
                             "<ram:URIUniversalCommunication>"
                             "<ram:URIID schemeID=\"EM\">eingang@beispiel.example</ram:URIID>"
                             "</ram:URIUniversalCommunication>"));
  // The counts cover the whole document, so seller data that had slipped in outside the buyer's
  // element would be found as well.
  EXPECT_EQ(1u, Occurrences(xml, "<ram:DefinedTradeContact>"));
  // Both are the seller's, one for the VAT identifier and one for the tax number.
  EXPECT_EQ(2u, Occurrences(xml, "<ram:SpecifiedTaxRegistration>"));
  EXPECT_EQ(1u, Occurrences(xml, "<ram:SpecifiedLegalOrganization>"));
}

}  // namespace
}  // namespace rechnung
