// The further header terms of the second draft version in the CII document: each lands in its
// element, in the place the schema orders it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/invoice.h"
#include "model/make_line.h"
#include "xml/invoice_xml.h"
#include "xml/test_drafts.h"

namespace rechnung {
namespace {

using Change = std::function<void(TInvoice&)>;

// Makes a change that sets the given fields when it is called. The array behind an
// initializer_list ends with the expression that created it, while the change runs much later,
// inside a test. The pairs are therefore copied into a vector, and the lambda holds that vector by
// value. Only the pointers are copied, not the characters, so the keys and values have to be
// string literals or other text that lives as long as the change.
Change Fields(std::initializer_list<std::pair<const char*, const char*>> fields) {
  const std::vector<std::pair<const char*, const char*>> copied(fields);
  return [copied](TInvoice& draft) {
    for (const auto& [key, value] : copied) draft.SetValue(key, value);
  };
}

// One header term or group of terms: the label shown when the case fails, the edit made to a fresh
// draft, and the stretch of XML expected from it.
struct TCase {
  const char* term;
  Change change;
  // The element with its neighbours, as the document must hold it.
  std::string piece;
};

// The pieces also hold text from MinimalXRechnungDraft, such as "Beispiel AG" or "Ring 2", so a
// change to that draft has to be followed here. Their order is the schema's: in an address
// PostcodeCode comes before LineThree, although the street is entered first. A term that is not
// set leaves no empty element: a buyer's phone alone gives a contact without PersonName, and an
// object_id without scheme gives no ReferenceTypeCode. Values are converted on the way: the date
// 2024-03-10 is written as 20240310 in format 102, and "M & S" is escaped.
const TCase kCases[] = {
    {"BT-23", Fields({{"process_id", "urn:beispiel:prozess:1"}}),
     "<ram:BusinessProcessSpecifiedDocumentContextParameter><ram:ID>urn:beispiel:prozess:1</ram:ID>"},
    {"BG-1", [](TInvoice& draft) {
       // The "note" field is written first and the list follows in its own order, three
       // IncludedNote elements in all. The expected piece runs up to the end tag of
       // ExchangedDocument, so it also shows that no other element comes after the notes.
       draft.SetValue("note", "Danke");
       // The angle brackets have to arrive as &lt; and &gt;, or the note's text would be read as
       // markup.
       draft.Notes().push_back({"AGB <gelten>", "AAI", {}, {}});
       // An empty subject gives a note without SubjectCode, not one with an empty element.
       draft.Notes().push_back({"ohne Betreff", "", {}, {}});
     },
     "<ram:IncludedNote><ram:Content>Danke</ram:Content></ram:IncludedNote><ram:IncludedNote>"
     "<ram:Content>AGB &lt;gelten&gt;</ram:Content><ram:SubjectCode>AAI</ram:SubjectCode></ram:IncludedNote>"
     "<ram:IncludedNote><ram:Content>ohne Betreff</ram:Content></ram:IncludedNote></rsm:ExchangedDocument>"},
    {"BT-28, BT-33", Fields({{"seller_trading_name", "M & S"}, {"seller_legal_info", "Sitz Berlin"}}),
     "<ram:Name>Müller &amp; Söhne</ram:Name><ram:Description>Sitz Berlin</ram:Description>"
     "<ram:SpecifiedLegalOrganization><ram:TradingBusinessName>M &amp; S</ram:TradingBusinessName>"
     "</ram:SpecifiedLegalOrganization><ram:DefinedTradeContact>"},
    {"BT-30-1", Fields({{"seller_legal_id", "HRB 1"}, {"seller_legal_id_scheme", "0198"}}),
     "<ram:SpecifiedLegalOrganization><ram:ID schemeID=\"0198\">HRB 1</ram:ID></ram:SpecifiedLegalOrganization>"},
    {"BT-162, BT-39", Fields({{"seller_street3", "Tor 3"}, {"seller_subdivision", "Berlin"}}),
     "<ram:LineOne>Hauptstraße 1</ram:LineOne><ram:LineThree>Tor 3</ram:LineThree><ram:CityName>Berlin</ram:CityName>"
     "<ram:CountryID>DE</ram:CountryID><ram:CountrySubDivisionName>Berlin</ram:CountrySubDivisionName>"
     "</ram:PostalTradeAddress><ram:URIUniversalCommunication><ram:URIID schemeID=\"EM\">rechnung@"},
    {"BT-45, BG-9",
     Fields({{"buyer_trading_name", "Beispiel Süd"}, {"buyer_contact_name", "Petra Lange"},
             {"buyer_contact_phone", "+49 89 4711"}, {"buyer_contact_email", "p@beispiel.example"}}),
     "<ram:Name>Beispiel AG</ram:Name><ram:SpecifiedLegalOrganization><ram:TradingBusinessName>Beispiel Süd"
     "</ram:TradingBusinessName></ram:SpecifiedLegalOrganization><ram:DefinedTradeContact><ram:PersonName>Petra Lange"
     "</ram:PersonName><ram:TelephoneUniversalCommunication><ram:CompleteNumber>+49 89 4711</ram:CompleteNumber>"
     "</ram:TelephoneUniversalCommunication><ram:EmailURIUniversalCommunication><ram:URIID>p@beispiel.example"
     "</ram:URIID></ram:EmailURIUniversalCommunication></ram:DefinedTradeContact><ram:PostalTradeAddress>"},
    {"BT-57 alone", Fields({{"buyer_contact_phone", "+49 89 4711"}}),
     "<ram:Name>Beispiel AG</ram:Name><ram:DefinedTradeContact><ram:TelephoneUniversalCommunication>"
     "<ram:CompleteNumber>+49 89 4711</ram:CompleteNumber></ram:TelephoneUniversalCommunication>"
     "</ram:DefinedTradeContact>"},
    {"BT-163, BT-54", Fields({{"buyer_street3", "Halle 5"}, {"buyer_subdivision", "Bayern"}}),
     "<ram:LineOne>Ring 2</ram:LineOne><ram:LineThree>Halle 5</ram:LineThree><ram:CityName>München</ram:CityName>"
     "<ram:CountryID>DE</ram:CountryID><ram:CountrySubDivisionName>Bayern</ram:CountrySubDivisionName>"},
    {"BT-65, BT-164, BT-68",
     Fields({{"taxrep_name", "Kanzlei"}, {"taxrep_street2", "Hinterhaus"}, {"taxrep_street3", "2. OG"},
             {"taxrep_country", "DE"}, {"taxrep_subdivision", "Hessen"}, {"taxrep_vat", "DE987654321"}}),
     "<ram:SellerTaxRepresentativeTradeParty><ram:Name>Kanzlei</ram:Name><ram:PostalTradeAddress>"
     "<ram:LineTwo>Hinterhaus</ram:LineTwo><ram:LineThree>2. OG</ram:LineThree><ram:CountryID>DE</ram:CountryID>"
     "<ram:CountrySubDivisionName>Hessen</ram:CountrySubDivisionName></ram:PostalTradeAddress>"},
    {"BT-14", Fields({{"sales_order_reference", "AB-77"}, {"order_reference", "B-1"}}),
     "</ram:BuyerTradeParty><ram:SellerOrderReferencedDocument><ram:IssuerAssignedID>AB-77</ram:IssuerAssignedID>"
     "</ram:SellerOrderReferencedDocument><ram:BuyerOrderReferencedDocument><ram:IssuerAssignedID>B-1"},
    {"BT-17, BT-18",
     Fields({{"tender_reference", "LOS 3"}, {"object_id", "B-MU 123"}, {"object_id_scheme", "ABZ"}}),
     "<ram:AdditionalReferencedDocument><ram:IssuerAssignedID>LOS 3</ram:IssuerAssignedID><ram:TypeCode>50"
     "</ram:TypeCode></ram:AdditionalReferencedDocument><ram:AdditionalReferencedDocument><ram:IssuerAssignedID>"
     "B-MU 123</ram:IssuerAssignedID><ram:TypeCode>130</ram:TypeCode><ram:ReferenceTypeCode>ABZ</ram:ReferenceTypeCode>"
     "</ram:AdditionalReferencedDocument></ram:ApplicableHeaderTradeAgreement>"},
    {"BT-18 without scheme", Fields({{"object_id", "Z-1"}}),
     "<ram:IssuerAssignedID>Z-1</ram:IssuerAssignedID><ram:TypeCode>130</ram:TypeCode>"
     "</ram:AdditionalReferencedDocument>"},
    {"BT-71-1, BT-165, BT-79",
     Fields({{"delivery_location_id", "4000001000012"}, {"delivery_location_id_scheme", "0088"},
             {"delivery_street3", "Rampe 4"}, {"delivery_zip", "20095"}, {"delivery_city", "Hamburg"},
             {"delivery_country", "DE"}, {"delivery_subdivision", "Hamburg"}}),
     "<ram:ShipToTradeParty><ram:GlobalID schemeID=\"0088\">4000001000012</ram:GlobalID><ram:PostalTradeAddress>"
     "<ram:PostcodeCode>20095</ram:PostcodeCode><ram:LineThree>Rampe 4</ram:LineThree><ram:CityName>Hamburg"
     "</ram:CityName><ram:CountryID>DE</ram:CountryID><ram:CountrySubDivisionName>Hamburg</ram:CountrySubDivisionName>"
     "</ram:PostalTradeAddress></ram:ShipToTradeParty>"},
    {"BT-16, BT-15", Fields({{"despatch_advice", "LS-99"}, {"receiving_advice", "WE-88"}}),
     "</ram:ActualDeliverySupplyChainEvent><ram:DespatchAdviceReferencedDocument><ram:IssuerAssignedID>LS-99"
     "</ram:IssuerAssignedID></ram:DespatchAdviceReferencedDocument><ram:ReceivingAdviceReferencedDocument>"
     "<ram:IssuerAssignedID>WE-88</ram:IssuerAssignedID></ram:ReceivingAdviceReferencedDocument>"
     "</ram:ApplicableHeaderTradeDelivery>"},
    {"BT-60-1, BT-61-1",
     Fields({{"payee_name", "Factoring"}, {"payee_id", "4000001000029"}, {"payee_id_scheme", "0088"},
             {"payee_legal_id", "HRB 999"}, {"payee_legal_id_scheme", "0198"}}),
     "<ram:PayeeTradeParty><ram:GlobalID schemeID=\"0088\">4000001000029</ram:GlobalID><ram:Name>Factoring</ram:Name>"
     "<ram:SpecifiedLegalOrganization><ram:ID schemeID=\"0198\">HRB 999</ram:ID></ram:SpecifiedLegalOrganization>"
     "</ram:PayeeTradeParty>"},
    {"BT-82", Fields({{"payment_means_text", "Überweisung <SEPA>"}}),
     "<ram:TypeCode>58</ram:TypeCode><ram:Information>Überweisung &lt;SEPA&gt;</ram:Information>"
     "<ram:PayeePartyCreditorFinancialAccount>"},
    {"BT-7", Fields({{"tax_point_date", "2024-03-10"}}),
     "<ram:CategoryCode>S</ram:CategoryCode><ram:TaxPointDate><udt:DateString format=\"102\">20240310"
     "</udt:DateString></ram:TaxPointDate><ram:RateApplicablePercent>19</ram:RateApplicablePercent>"},
    // CII states BT-8 in its own code list: 35, the delivery date, is its 29.
    {"BT-8", Fields({{"tax_point_code", "35"}}),
     "<ram:CategoryCode>S</ram:CategoryCode><ram:DueDateTypeCode>29</ram:DueDateTypeCode>"
     "<ram:RateApplicablePercent>19</ram:RateApplicablePercent>"},
};

// Counts where `piece` begins in `text`. The search goes on one character after each hit, so
// overlapping hits count as well: "aa" occurs twice in "aaa". The tags counted below cannot
// overlap themselves, so for them it is the plain number of elements.
std::size_t Count(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

// The means of payment in words is the first means' alone; UBL names one means in words.
TInvoice WithFurtherMeans() {
  // Version 2 has to be set for the further terms to be read. The first means of payment comes
  // from the draft's own fields, the second from the MorePaymentMeans list.
  TInvoice draft = MinimalXRechnungDraft();
  draft.SetVersion(2);
  draft.SetValue("payment_means_text", "Überweisung");
  TPaymentMeans second;
  second.Iban = "DE75512108001245126199";
  second.AccountName = "Zweitkonto";
  draft.MorePaymentMeans().push_back(second);
  return draft;
}

TEST(CiiHeaderTerms, OnlyTheFirstMeansOfPaymentIsNamedInWords) {
  const std::string xml = BuildInvoiceXml(WithFurtherMeans(), TFormat::kXRechnung);
  // Two payment means are written, yet the words appear once. Checking both counts matters: a
  // single Information element would prove nothing if the second means had been dropped.
  EXPECT_EQ(2u, Count(xml, "<ram:SpecifiedTradeSettlementPaymentMeans>"));
  EXPECT_EQ(1u, Count(xml, "<ram:Information>Überweisung</ram:Information>"));
}

TEST(CiiHeaderTerms, EachTermLandsInItsElement) {
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.term);
    // Each case starts from a new draft, so the fields set by one case cannot show up in the
    // document of the next.
    TInvoice draft = MinimalXRechnungDraft();
    draft.SetVersion(2);
    c.change(draft);
    // Both formats are CII documents and have to state the header terms alike, so the same piece
    // is looked for in each.
    for (TFormat format : {TFormat::kXRechnung, TFormat::kZugferd}) {
      // The piece is one unbroken stretch of text. The match therefore fails not only when an
      // element is missing, but also when its neighbours stand in another order or something new
      // is written between them.
      EXPECT_THAT(BuildInvoiceXml(draft, format), testing::HasSubstr(c.piece));
    }
  }
}

// CII allows the VAT point date once, in the breakdown: the first group states it.
TEST(CiiHeaderTerms, OnlyTheFirstVatGroupStatesTheVatPoint) {
  TInvoice draft = HeaderTermsDraft();
  // A line at 7 percent adds a second group to the VAT breakdown; without it there would be no
  // later group to leave the date out of.
  draft.Lines().push_back(MakeLine("Buch", 10000, 100000, "S", 7));
  const std::string xml = BuildInvoiceXml(draft, TFormat::kXRechnung);
  // The breakdown's groups, unlike a line's tax, open with the calculated amount.
  const std::string kGroup = "<ram:ApplicableTradeTax><ram:CalculatedAmount>";
  // The places in the text stand for the order of the elements: the date has to lie between the
  // start of the first group and the start of the second.
  const std::size_t first_group = xml.find(kGroup);
  const std::size_t second_group = xml.find(kGroup, first_group + 1);
  // This one check covers both searches. If no group were found at all, first_group would be npos,
  // adding one would wrap it to 0, and the second search would return npos too.
  ASSERT_NE(std::string::npos, second_group);
  const std::size_t date = xml.find("<ram:TaxPointDate>");
  // A missing date needs no check of its own: npos is the largest value of its type, so the
  // comparison with second_group would fail.
  EXPECT_LT(first_group, date);
  EXPECT_LT(date, second_group);
  // The search begins just behind the first date, so a second one anywhere in the rest of the
  // document is found.
  EXPECT_EQ(std::string::npos, xml.find("<ram:TaxPointDate>", date + 1));
}

}  // namespace
}  // namespace rechnung
