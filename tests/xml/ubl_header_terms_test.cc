// The further header terms of the second draft version in the UBL document: each lands in its
// element, in the place the schema of an invoice or of a credit note orders it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/invoice.h"
#include "xml/invoice_xml.h"
#include "xml/test_drafts.h"

namespace rechnung {
namespace {

using Change = std::function<void(TInvoice&)>;

// Turns a list of keys and values into a Change that sets them on a draft later, in the order of
// the list. Rows of the table below that need only plain fields use it; a row that also fills a
// list such as Notes() brings its own lambda.
Change Fields(std::initializer_list<std::pair<const char*, const char*>> fields) {
  // An initializer_list only refers to an array that lives until the end of the calling
  // expression, while the Change runs much later, inside the test. So the pairs are copied into a
  // vector that the lambda then owns. The copy holds pointers and not characters: keys and values
  // must be string literals or otherwise outlive the table.
  const std::vector<std::pair<const char*, const char*>> copied(fields);
  return [copied](TInvoice& draft) {
    for (const auto& [key, value] : copied) draft.SetValue(key, value);
  };
}

// One row of the table: `change` is applied to the minimal draft, and `piece` must then stand in
// the document as one unbroken run of text. Since the piece includes neighbouring elements, it
// fixes their order as well: in the first row, anything written between ProfileID and ID would
// break the match.
struct TCase {
  const char* term;
  Change change;
  // The element with its neighbours, as the document must hold it.
  std::string piece;
};

// The rows don't depend on each other, since the test starts each from a new draft. Each changed
// draft must still pass validation for XRechnung: BuildInvoiceXml throws on a refused draft, and
// that would end the test before the rows after it.
const TCase kCases[] = {
    {"BT-23", Fields({{"process_id", "urn:beispiel:prozess:1"}}),
     "<cbc:ProfileID>urn:beispiel:prozess:1</cbc:ProfileID><cbc:ID>R-1</cbc:ID>"},
    {"BG-1, BT-7", [](TInvoice& draft) {
       // The plain note field is written first, then the entries of Notes() in the order they were
       // added. The tax point date follows them in the document although it is set before them
       // here: the order of elements comes from the writer and not from the order of these calls.
       draft.SetValue("note", "Danke");
       draft.SetValue("tax_point_date", "2024-03-10");
       // A note with a subject code gets the code between two number signs in front of its text,
       // so this element starts with #AAI#AGB. The angle brackets of the text must come out
       // escaped.
       draft.Notes().push_back({"AGB <gelten>", "AAI", {}, {}});
       // An empty subject code leaves out the number signs too: the element holds the bare text
       // and not ##ohne Betreff.
       draft.Notes().push_back({"ohne Betreff", "", {}, {}});
     },
     "<cbc:InvoiceTypeCode>380</cbc:InvoiceTypeCode><cbc:Note>Danke</cbc:Note><cbc:Note>#AAI#AGB &lt;gelten&gt;"
     "</cbc:Note><cbc:Note>ohne Betreff</cbc:Note><cbc:TaxPointDate>2024-03-10</cbc:TaxPointDate>"
     "<cbc:DocumentCurrencyCode>"},
    {"BT-7 in a credit note", Fields({{"type", "381"}, {"tax_point_date", "2024-03-10"}}),
     "<cbc:IssueDate>2024-03-15</cbc:IssueDate><cbc:TaxPointDate>2024-03-10</cbc:TaxPointDate>"
     "<cbc:CreditNoteTypeCode>381</cbc:CreditNoteTypeCode>"},
    {"BT-8 alone", Fields({{"tax_point_code", "35"}}),
     "<cbc:BuyerReference>04011000-12345-67</cbc:BuyerReference><cac:InvoicePeriod><cbc:DescriptionCode>35"
     "</cbc:DescriptionCode></cac:InvoicePeriod>"},
    {"BT-8 with the period",
     Fields({{"tax_point_code", "3"}, {"period_start", "2024-03-01"}, {"period_end", "2024-03-31"}}),
     "<cac:InvoicePeriod><cbc:StartDate>2024-03-01</cbc:StartDate><cbc:EndDate>2024-03-31</cbc:EndDate>"
     "<cbc:DescriptionCode>3</cbc:DescriptionCode></cac:InvoicePeriod>"},
    // UBL's order reference needs the buyer's order number: without one it takes Peppol's
    // placeholder.
    {"BT-14 alone", Fields({{"sales_order_reference", "AB-77"}}),
     "<cac:OrderReference><cbc:ID>NA</cbc:ID><cbc:SalesOrderID>AB-77</cbc:SalesOrderID></cac:OrderReference>"},
    {"BT-14 with BT-13", Fields({{"sales_order_reference", "AB-77"}, {"order_reference", "B-1"}}),
     "<cac:OrderReference><cbc:ID>B-1</cbc:ID><cbc:SalesOrderID>AB-77</cbc:SalesOrderID></cac:OrderReference>"},
    {"BT-16, BT-15, BT-17 in an invoice",
     Fields({{"despatch_advice", "LS-99"}, {"receiving_advice", "WE-88"}, {"tender_reference", "LOS 3"},
             {"contract_reference", "V-1"}}),
     "<cac:DespatchDocumentReference><cbc:ID>LS-99</cbc:ID></cac:DespatchDocumentReference>"
     "<cac:ReceiptDocumentReference><cbc:ID>WE-88</cbc:ID></cac:ReceiptDocumentReference>"
     "<cac:OriginatorDocumentReference><cbc:ID>LOS 3</cbc:ID></cac:OriginatorDocumentReference>"
     "<cac:ContractDocumentReference><cbc:ID>V-1</cbc:ID></cac:ContractDocumentReference>"},
    {"BT-17, BT-18 in a credit note",
     Fields({{"type", "381"}, {"tender_reference", "LOS 3"}, {"contract_reference", "V-1"},
             {"object_id", "B-MU 123"}, {"object_id_scheme", "ABZ"}}),
     "<cac:ContractDocumentReference><cbc:ID>V-1</cbc:ID></cac:ContractDocumentReference>"
     "<cac:AdditionalDocumentReference><cbc:ID schemeID=\"ABZ\">B-MU 123</cbc:ID><cbc:DocumentTypeCode>130"
     "</cbc:DocumentTypeCode></cac:AdditionalDocumentReference><cac:OriginatorDocumentReference><cbc:ID>LOS 3"
     "</cbc:ID></cac:OriginatorDocumentReference><cac:AccountingSupplierParty>"},
    {"BT-18 without scheme", Fields({{"object_id", "Z-1"}}),
     "<cac:AdditionalDocumentReference><cbc:ID>Z-1</cbc:ID><cbc:DocumentTypeCode>130</cbc:DocumentTypeCode>"
     "</cac:AdditionalDocumentReference><cac:AccountingSupplierParty>"},
    {"BT-28, BT-162, BT-39", Fields({{"seller_trading_name", "M & S"}, {"seller_street3", "Tor 3"},
                                      {"seller_subdivision", "Berlin"}}),
     "<cbc:EndpointID schemeID=\"EM\">rechnung@mueller.example</cbc:EndpointID><cac:PartyName><cbc:Name>M &amp; S"
     "</cbc:Name></cac:PartyName><cac:PostalAddress><cbc:StreetName>Hauptstraße 1</cbc:StreetName><cbc:CityName>"
     "Berlin</cbc:CityName><cbc:PostalZone>10115</cbc:PostalZone><cbc:CountrySubentity>Berlin</cbc:CountrySubentity>"
     "<cac:AddressLine><cbc:Line>Tor 3</cbc:Line></cac:AddressLine><cac:Country>"},
    {"BT-30-1, BT-33", Fields({{"seller_legal_id", "HRB 1"}, {"seller_legal_id_scheme", "0198"},
                               {"seller_legal_info", "Sitz Berlin"}}),
     "<cbc:RegistrationName>Müller &amp; Söhne</cbc:RegistrationName><cbc:CompanyID schemeID=\"0198\">HRB 1"
     "</cbc:CompanyID><cbc:CompanyLegalForm>Sitz Berlin</cbc:CompanyLegalForm></cac:PartyLegalEntity>"},
    {"BT-45, BT-163, BT-54, BG-9",
     Fields({{"buyer_trading_name", "Beispiel Süd"}, {"buyer_street3", "Halle 5"}, {"buyer_subdivision", "Bayern"},
             {"buyer_contact_name", "Petra Lange"}, {"buyer_contact_phone", "+49 89 4711"},
             {"buyer_contact_email", "p@beispiel.example"}}),
     "<cbc:EndpointID schemeID=\"EM\">eingang@beispiel.example</cbc:EndpointID><cac:PartyName><cbc:Name>Beispiel Süd"
     "</cbc:Name></cac:PartyName><cac:PostalAddress><cbc:StreetName>Ring 2</cbc:StreetName><cbc:CityName>München"
     "</cbc:CityName><cbc:PostalZone>80331</cbc:PostalZone><cbc:CountrySubentity>Bayern</cbc:CountrySubentity>"
     "<cac:AddressLine><cbc:Line>Halle 5</cbc:Line></cac:AddressLine><cac:Country><cbc:IdentificationCode>DE"
     "</cbc:IdentificationCode></cac:Country></cac:PostalAddress><cac:PartyLegalEntity><cbc:RegistrationName>"
     "Beispiel AG</cbc:RegistrationName></cac:PartyLegalEntity><cac:Contact><cbc:Name>Petra Lange</cbc:Name>"
     "<cbc:Telephone>+49 89 4711</cbc:Telephone><cbc:ElectronicMail>p@beispiel.example</cbc:ElectronicMail>"
     "</cac:Contact></cac:Party></cac:AccountingCustomerParty>"},
    {"BT-58 alone", Fields({{"buyer_contact_email", "p@beispiel.example"}}),
     "</cac:PartyLegalEntity><cac:Contact><cbc:ElectronicMail>p@beispiel.example</cbc:ElectronicMail></cac:Contact>"
     "</cac:Party></cac:AccountingCustomerParty>"},
    {"BT-60-1, BT-61-1",
     Fields({{"payee_name", "Factoring"}, {"payee_id", "4000001000029"}, {"payee_id_scheme", "0088"},
             {"payee_legal_id", "HRB 999"}, {"payee_legal_id_scheme", "0198"}}),
     "<cac:PayeeParty><cac:PartyIdentification><cbc:ID schemeID=\"0088\">4000001000029</cbc:ID>"
     "</cac:PartyIdentification><cac:PartyName><cbc:Name>Factoring</cbc:Name></cac:PartyName><cac:PartyLegalEntity>"
     "<cbc:CompanyID schemeID=\"0198\">HRB 999</cbc:CompanyID></cac:PartyLegalEntity></cac:PayeeParty>"},
    {"BT-65, BT-164, BT-68",
     Fields({{"taxrep_name", "Kanzlei"}, {"taxrep_street2", "Hinterhaus"}, {"taxrep_street3", "2. OG"},
             {"taxrep_country", "DE"}, {"taxrep_subdivision", "Hessen"}, {"taxrep_vat", "DE987654321"}}),
     "<cac:TaxRepresentativeParty><cac:PartyName><cbc:Name>Kanzlei</cbc:Name></cac:PartyName><cac:PostalAddress>"
     "<cbc:AdditionalStreetName>Hinterhaus</cbc:AdditionalStreetName><cbc:CountrySubentity>Hessen"
     "</cbc:CountrySubentity><cac:AddressLine><cbc:Line>2. OG</cbc:Line></cac:AddressLine><cac:Country>"},
    {"BT-71-1, BT-165, BT-79",
     Fields({{"delivery_location_id", "4000001000012"}, {"delivery_location_id_scheme", "0088"},
             {"delivery_street3", "Rampe 4"}, {"delivery_zip", "20095"}, {"delivery_city", "Hamburg"},
             {"delivery_country", "DE"}, {"delivery_subdivision", "Hamburg"}}),
     "<cac:DeliveryLocation><cbc:ID schemeID=\"0088\">4000001000012</cbc:ID><cac:Address><cbc:CityName>Hamburg"
     "</cbc:CityName><cbc:PostalZone>20095</cbc:PostalZone><cbc:CountrySubentity>Hamburg</cbc:CountrySubentity>"
     "<cac:AddressLine><cbc:Line>Rampe 4</cbc:Line></cac:AddressLine><cac:Country>"},
    {"BT-82", Fields({{"payment_means_text", "Überweisung <SEPA>"}}),
     "<cac:PaymentMeans><cbc:PaymentMeansCode name=\"Überweisung &lt;SEPA&gt;\">58</cbc:PaymentMeansCode>"},
};

// Counts the positions at which `piece` begins in `text`. The search goes on one character after
// each hit, so overlapping hits count separately: "aa" is found twice in "aaa". The pieces counted
// below cannot overlap themselves. An empty piece would be counted text.size() + 1 times.
std::size_t Count(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

// The means of payment in words is the first means' alone; UBL names one means in words.
TInvoice WithFurtherMeans() {
  TInvoice draft = MinimalXRechnungDraft();
  // The means in words is not among the keys that a version 1 draft has read, so without this call
  // the name attribute would be missing from the document.
  draft.SetVersion(2);
  draft.SetValue("payment_means_text", "Überweisung");
  TPaymentMeans second;
  // The second means is given an account only. The words set above belong to the draft's own
  // fields, which describe the first means.
  second.Iban = "DE75512108001245126199";
  second.AccountName = "Zweitkonto";
  draft.MorePaymentMeans().push_back(second);
  return draft;
}

// Both counts are needed. One name attribute alone would also be found if the second means were
// dropped from the document; two PaymentMeans elements show that it is there and stays without a
// name.
TEST(UblHeaderTerms, OnlyTheFirstMeansOfPaymentIsNamedInWords) {
  const std::string xml = BuildInvoiceXml(WithFurtherMeans(), TFormat::kXRechnungUbl);
  EXPECT_EQ(2u, Count(xml, "<cac:PaymentMeans>"));
  EXPECT_EQ(1u, Count(xml, " name=\"Überweisung\""));
}

// Runs every row against the UBL document. The checks are EXPECT and not ASSERT, so a row whose
// text is missing doesn't keep the later rows from being tested, and the trace tells which term
// failed.
TEST(UblHeaderTerms, EachTermLandsInItsElement) {
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.term);
    TInvoice draft = MinimalXRechnungDraft();
    // The version is set before the row's change, so the change meets a version 2 draft; most of
    // the terms tested here would go unread in version 1.
    draft.SetVersion(2);
    c.change(draft);
    EXPECT_THAT(BuildInvoiceXml(draft, TFormat::kXRechnungUbl), testing::HasSubstr(c.piece));
  }
}

}  // namespace
}  // namespace rechnung
