// The UBL document, whole: element order, escaping, currencies, and which elements each
// field brings.
#include "xml/ubl_invoice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "errors.h"
#include "model/invoice.h"
#include "model/settlement.h"
#include "xml/invoice_xml.h"
#include "xml/test_drafts.h"

namespace rechnung {
namespace {

using testing::HasSubstr;
using testing::Not;

// The start that every UBL invoice must have, up to and including the closing bracket of the
// root's start tag. The whole documents below are built by appending to it, and other tests
// compare it with the very first characters of the output. There is no line break between
// declaration and root, so a writer that began to indent or wrap would fail here first.
constexpr char kProlog[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<Invoice xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\""
    " xmlns:cac=\"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2\""
    " xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\">";

// Differs from kProlog only in the root's name and its default namespace. The two component
// namespaces and their prefixes are the same for both kinds of document, which is why the elements
// below the root can share their cac and cbc names.
constexpr char kCreditNoteProlog[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<CreditNote xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2\""
    " xmlns:cac=\"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2\""
    " xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\">";

// The text from the first occurrence of `start` up to the end of the first `end` after it.
std::string Excerpt(const std::string& xml, const std::string& start, const std::string& end) {
  // Both markers are part of the result. In "<a><b>1</b></a>" with the markers "<b>" and "</b>",
  // `from` is 3 and `to` is 7, so 7 + 4 - 3 = 8 characters are taken: "<b>1</b>". A missing marker
  // gives an empty string, which then fails the caller's comparison instead of throwing from
  // substr.
  const std::size_t from = xml.find(start);
  if (from == std::string::npos) return "";
  // The search for the end starts at `from`, so an equal end marker earlier in the document is
  // passed over.
  const std::size_t to = xml.find(end, from);
  return to == std::string::npos ? "" : xml.substr(from, to + end.size() - from);
}

// Pins the document of a draft with little more than the required data. The amounts follow from
// the single line: 1.5 hours at 80 make 120.00, 19 percent of that is 22.80, and 142.80 is
// payable. Several elements are derived and not entered as such: PaymentID repeats the invoice
// number R-1, the payment terms are worded from the due date, and the means of payment falls back
// to code 58.
TEST(BuildUblInvoice, WholeMinimalDocument) {
  // The prolog is wrapped in std::string because two character arrays cannot be joined with a plus
  // sign. The literals after it are joined by the compiler and contain no white space between
  // elements, so the text must match the output byte for byte.
  const std::string expected = std::string(kProlog) +
      "<cbc:CustomizationID>"
      "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0"
      "</cbc:CustomizationID>"
      "<cbc:ProfileID>urn:fdc:peppol.eu:2017:poacc:billing:01:1.0</cbc:ProfileID>"
      "<cbc:ID>R-1</cbc:ID><cbc:IssueDate>2024-03-15</cbc:IssueDate>"
      "<cbc:DueDate>2024-04-30</cbc:DueDate><cbc:InvoiceTypeCode>380</cbc:InvoiceTypeCode>"
      "<cbc:DocumentCurrencyCode>EUR</cbc:DocumentCurrencyCode>"
      "<cbc:BuyerReference>04011000-12345-67</cbc:BuyerReference><cac:AccountingSupplierParty>"
      "<cac:Party><cbc:EndpointID schemeID=\"EM\">rechnung@mueller.example</cbc:EndpointID>"
      "<cac:PostalAddress><cbc:StreetName>Hauptstraße 1</cbc:StreetName>"
      "<cbc:CityName>Berlin</cbc:CityName><cbc:PostalZone>10115</cbc:PostalZone><cac:Country>"
      "<cbc:IdentificationCode>DE</cbc:IdentificationCode></cac:Country></cac:PostalAddress>"
      "<cac:PartyTaxScheme><cbc:CompanyID>DE123456789</cbc:CompanyID><cac:TaxScheme>"
      "<cbc:ID>VAT</cbc:ID></cac:TaxScheme></cac:PartyTaxScheme><cac:PartyLegalEntity>"
      "<cbc:RegistrationName>Müller &amp; Söhne</cbc:RegistrationName></cac:PartyLegalEntity>"
      "<cac:Contact><cbc:Name>Erika Muster</cbc:Name>"
      "<cbc:Telephone>+49 30 1234567</cbc:Telephone>"
      "<cbc:ElectronicMail>erika@mueller.example</cbc:ElectronicMail></cac:Contact></cac:Party>"
      "</cac:AccountingSupplierParty><cac:AccountingCustomerParty><cac:Party>"
      "<cbc:EndpointID schemeID=\"EM\">eingang@beispiel.example</cbc:EndpointID>"
      "<cac:PostalAddress><cbc:StreetName>Ring 2</cbc:StreetName>"
      "<cbc:CityName>München</cbc:CityName><cbc:PostalZone>80331</cbc:PostalZone><cac:Country>"
      "<cbc:IdentificationCode>DE</cbc:IdentificationCode></cac:Country></cac:PostalAddress>"
      "<cac:PartyLegalEntity><cbc:RegistrationName>Beispiel AG</cbc:RegistrationName>"
      "</cac:PartyLegalEntity></cac:Party></cac:AccountingCustomerParty><cac:Delivery>"
      "<cbc:ActualDeliveryDate>2024-03-14</cbc:ActualDeliveryDate></cac:Delivery>"
      "<cac:PaymentMeans><cbc:PaymentMeansCode>58</cbc:PaymentMeansCode>"
      "<cbc:PaymentID>R-1</cbc:PaymentID><cac:PayeeFinancialAccount>"
      "<cbc:ID>DE89370400440532013000</cbc:ID><cbc:Name>Müller &amp; Söhne</cbc:Name>"
      "</cac:PayeeFinancialAccount></cac:PaymentMeans><cac:PaymentTerms>"
      "<cbc:Note>Zahlbar ohne Abzug bis 2024-04-30</cbc:Note></cac:PaymentTerms><cac:TaxTotal>"
      "<cbc:TaxAmount currencyID=\"EUR\">22.80</cbc:TaxAmount><cac:TaxSubtotal>"
      "<cbc:TaxableAmount currencyID=\"EUR\">120.00</cbc:TaxableAmount>"
      "<cbc:TaxAmount currencyID=\"EUR\">22.80</cbc:TaxAmount><cac:TaxCategory><cbc:ID>S</cbc:ID>"
      "<cbc:Percent>19</cbc:Percent><cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme>"
      "</cac:TaxCategory></cac:TaxSubtotal></cac:TaxTotal><cac:LegalMonetaryTotal>"
      "<cbc:LineExtensionAmount currencyID=\"EUR\">120.00</cbc:LineExtensionAmount>"
      "<cbc:TaxExclusiveAmount currencyID=\"EUR\">120.00</cbc:TaxExclusiveAmount>"
      "<cbc:TaxInclusiveAmount currencyID=\"EUR\">142.80</cbc:TaxInclusiveAmount>"
      "<cbc:PayableAmount currencyID=\"EUR\">142.80</cbc:PayableAmount></cac:LegalMonetaryTotal>"
      "<cac:InvoiceLine><cbc:ID>1</cbc:ID>"
      "<cbc:InvoicedQuantity unitCode=\"HUR\">1.5</cbc:InvoicedQuantity>"
      "<cbc:LineExtensionAmount currencyID=\"EUR\">120.00</cbc:LineExtensionAmount><cac:Item>"
      "<cbc:Name>Beratung &lt;vor Ort&gt;</cbc:Name><cac:ClassifiedTaxCategory><cbc:ID>S</cbc:ID>"
      "<cbc:Percent>19</cbc:Percent><cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme>"
      "</cac:ClassifiedTaxCategory></cac:Item><cac:Price>"
      "<cbc:PriceAmount currencyID=\"EUR\">80</cbc:PriceAmount></cac:Price></cac:InvoiceLine>"
      "</Invoice>";
  // Comparing the whole text also catches elements that nobody asked for, which a search for
  // single pieces would miss. Any intended change of the writer's output therefore has to be
  // carried into the expected texts of this and the next whole-document tests.
  EXPECT_EQ(expected, BuildInvoiceXml(MinimalXRechnungDraft(), TFormat::kXRechnungUbl));
}

// Note with a line feed, order reference, seller identifier, tax number beside the VAT
// identifier, legal registration, an exempt group between two lines of the standard rate,
// and texts that need escaping in content and in the unit price's four decimals.
TEST(BuildUblInvoice, WholeDocumentWithEveryField) {
  const std::string expected = std::string(kProlog) +
      "<cbc:CustomizationID>"
      "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0"
      "</cbc:CustomizationID>"
      "<cbc:ProfileID>urn:fdc:peppol.eu:2017:poacc:billing:01:1.0</cbc:ProfileID>"
      "<cbc:ID>R&amp;D-2024/&apos;7&apos;</cbc:ID><cbc:IssueDate>2024-03-15</cbc:IssueDate>"
      "<cbc:DueDate>2024-04-30</cbc:DueDate><cbc:InvoiceTypeCode>380</cbc:InvoiceTypeCode>"
      "<cbc:Note>Zeile 1\nZeile 2 &amp; &quot;mehr&quot;</cbc:Note>"
      "<cbc:DocumentCurrencyCode>EUR</cbc:DocumentCurrencyCode>"
      "<cbc:BuyerReference>04011000-12345-67</cbc:BuyerReference><cac:OrderReference>"
      "<cbc:ID>B-77 &lt;eilt&gt;</cbc:ID></cac:OrderReference><cac:AccountingSupplierParty>"
      "<cac:Party><cbc:EndpointID schemeID=\"EM\">rechnung@mueller.example</cbc:EndpointID>"
      "<cac:PartyIdentification><cbc:ID>LIEF-4711</cbc:ID></cac:PartyIdentification>"
      "<cac:PostalAddress><cbc:StreetName>Hauptstraße 1</cbc:StreetName>"
      "<cbc:CityName>Berlin</cbc:CityName><cbc:PostalZone>10115</cbc:PostalZone><cac:Country>"
      "<cbc:IdentificationCode>DE</cbc:IdentificationCode></cac:Country></cac:PostalAddress>"
      "<cac:PartyTaxScheme><cbc:CompanyID>DE123456789</cbc:CompanyID><cac:TaxScheme>"
      "<cbc:ID>VAT</cbc:ID></cac:TaxScheme></cac:PartyTaxScheme><cac:PartyTaxScheme>"
      "<cbc:CompanyID>12/345/67890</cbc:CompanyID><cac:TaxScheme><cbc:ID>FC</cbc:ID>"
      "</cac:TaxScheme></cac:PartyTaxScheme><cac:PartyLegalEntity>"
      "<cbc:RegistrationName>Müller &amp; Söhne</cbc:RegistrationName>"
      "<cbc:CompanyID>HRB 12345, Amtsgericht Berlin</cbc:CompanyID></cac:PartyLegalEntity>"
      "<cac:Contact><cbc:Name>Erika Muster</cbc:Name>"
      "<cbc:Telephone>+49 30 1234567</cbc:Telephone>"
      "<cbc:ElectronicMail>erika@mueller.example</cbc:ElectronicMail></cac:Contact></cac:Party>"
      "</cac:AccountingSupplierParty><cac:AccountingCustomerParty><cac:Party>"
      "<cbc:EndpointID schemeID=\"EM\">eingang@beispiel.example</cbc:EndpointID>"
      "<cac:PostalAddress><cbc:StreetName>Ring 2</cbc:StreetName>"
      "<cbc:CityName>München</cbc:CityName><cbc:PostalZone>80331</cbc:PostalZone><cac:Country>"
      "<cbc:IdentificationCode>DE</cbc:IdentificationCode></cac:Country></cac:PostalAddress>"
      "<cac:PartyLegalEntity><cbc:RegistrationName>Beispiel AG</cbc:RegistrationName>"
      "</cac:PartyLegalEntity></cac:Party></cac:AccountingCustomerParty><cac:Delivery>"
      "<cbc:ActualDeliveryDate>2024-03-14</cbc:ActualDeliveryDate></cac:Delivery>"
      "<cac:PaymentMeans><cbc:PaymentMeansCode>58</cbc:PaymentMeansCode>"
      "<cbc:PaymentID>R&amp;D-2024/&apos;7&apos;</cbc:PaymentID><cac:PayeeFinancialAccount>"
      "<cbc:ID>DE89370400440532013000</cbc:ID><cbc:Name>Müller &amp; Söhne</cbc:Name>"
      "</cac:PayeeFinancialAccount></cac:PaymentMeans><cac:PaymentTerms>"
      "<cbc:Note>Zahlbar ohne Abzug bis 2024-04-30</cbc:Note></cac:PaymentTerms><cac:TaxTotal>"
      "<cbc:TaxAmount currencyID=\"EUR\">24.38</cbc:TaxAmount><cac:TaxSubtotal>"
      "<cbc:TaxableAmount currencyID=\"EUR\">128.33</cbc:TaxableAmount>"
      "<cbc:TaxAmount currencyID=\"EUR\">24.38</cbc:TaxAmount><cac:TaxCategory><cbc:ID>S</cbc:ID>"
      "<cbc:Percent>19</cbc:Percent><cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme>"
      "</cac:TaxCategory></cac:TaxSubtotal><cac:TaxSubtotal>"
      "<cbc:TaxableAmount currencyID=\"EUR\">120.00</cbc:TaxableAmount>"
      "<cbc:TaxAmount currencyID=\"EUR\">0.00</cbc:TaxAmount><cac:TaxCategory><cbc:ID>E</cbc:ID>"
      "<cbc:Percent>0</cbc:Percent>"
      "<cbc:TaxExemptionReason>Steuerfrei nach § 4 Nr. 21 UStG</cbc:TaxExemptionReason>"
      "<cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme></cac:TaxCategory></cac:TaxSubtotal>"
      "</cac:TaxTotal><cac:LegalMonetaryTotal>"
      "<cbc:LineExtensionAmount currencyID=\"EUR\">248.33</cbc:LineExtensionAmount>"
      "<cbc:TaxExclusiveAmount currencyID=\"EUR\">248.33</cbc:TaxExclusiveAmount>"
      "<cbc:TaxInclusiveAmount currencyID=\"EUR\">272.71</cbc:TaxInclusiveAmount>"
      "<cbc:PayableAmount currencyID=\"EUR\">272.71</cbc:PayableAmount></cac:LegalMonetaryTotal>"
      "<cac:InvoiceLine><cbc:ID>1</cbc:ID>"
      "<cbc:InvoicedQuantity unitCode=\"HUR\">1.5</cbc:InvoicedQuantity>"
      "<cbc:LineExtensionAmount currencyID=\"EUR\">120.00</cbc:LineExtensionAmount><cac:Item>"
      "<cbc:Name>Beratung &lt;vor Ort&gt;</cbc:Name><cac:ClassifiedTaxCategory><cbc:ID>S</cbc:ID>"
      "<cbc:Percent>19</cbc:Percent><cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme>"
      "</cac:ClassifiedTaxCategory></cac:Item><cac:Price>"
      "<cbc:PriceAmount currencyID=\"EUR\">80</cbc:PriceAmount></cac:Price></cac:InvoiceLine>"
      "<cac:InvoiceLine><cbc:ID>2</cbc:ID>"
      "<cbc:InvoicedQuantity unitCode=\"HUR\">1</cbc:InvoicedQuantity>"
      "<cbc:LineExtensionAmount currencyID=\"EUR\">120.00</cbc:LineExtensionAmount><cac:Item>"
      "<cbc:Name>Schulung</cbc:Name><cac:ClassifiedTaxCategory><cbc:ID>E</cbc:ID>"
      "<cbc:Percent>0</cbc:Percent><cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme>"
      "</cac:ClassifiedTaxCategory></cac:Item><cac:Price>"
      "<cbc:PriceAmount currencyID=\"EUR\">120</cbc:PriceAmount></cac:Price></cac:InvoiceLine>"
      "<cac:InvoiceLine><cbc:ID>3</cbc:ID>"
      "<cbc:InvoicedQuantity unitCode=\"MTR\">2.5</cbc:InvoicedQuantity>"
      "<cbc:LineExtensionAmount currencyID=\"EUR\">8.33</cbc:LineExtensionAmount><cac:Item>"
      "<cbc:Name>Kabel &apos;NYM&apos; &amp; Dosen</cbc:Name><cac:ClassifiedTaxCategory>"
      "<cbc:ID>S</cbc:ID><cbc:Percent>19</cbc:Percent><cac:TaxScheme><cbc:ID>VAT</cbc:ID>"
      "</cac:TaxScheme></cac:ClassifiedTaxCategory></cac:Item><cac:Price>"
      "<cbc:PriceAmount currencyID=\"EUR\">3.3333</cbc:PriceAmount></cac:Price></cac:InvoiceLine>"
      "</Invoice>";
  // Three ways of handling text show up in this one comparison: ampersands, quotes, apostrophes
  // and angle brackets are escaped, the line feed in the note stays a real line feed, and the unit
  // price keeps its four decimals while amounts are rounded to two.
  EXPECT_EQ(expected, BuildInvoiceXml(FullXRechnungDraft(), TFormat::kXRechnungUbl));
}

// A credit note: its own root, type code, line and quantity elements; the due date with the
// means of payment; every datum of the second version's first half in its schema place, amounts
// in the document's currency and the VAT total once more in the accounting currency.
TEST(BuildUblInvoice, WholeVersion2CreditNote) {
  const std::string expected = std::string(kCreditNoteProlog) +
      "<cbc:CustomizationID>urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0"
      "</cbc:CustomizationID><cbc:ProfileID>urn:fdc:peppol.eu:2017:poacc:billing:01:1.0</cbc:ProfileID>"
      "<cbc:ID>G-7</cbc:ID><cbc:IssueDate>2024-03-15</cbc:IssueDate><cbc:CreditNoteTypeCode>381"
      "</cbc:CreditNoteTypeCode><cbc:DocumentCurrencyCode>CHF</cbc:DocumentCurrencyCode>"
      "<cbc:TaxCurrencyCode>EUR</cbc:TaxCurrencyCode><cbc:BuyerReference>04011000-12345-67"
      "</cbc:BuyerReference><cac:InvoicePeriod><cbc:StartDate>2024-02-01</cbc:StartDate><cbc:EndDate>"
      "2024-02-29</cbc:EndDate></cac:InvoicePeriod><cac:BillingReference><cac:InvoiceDocumentReference>"
      "<cbc:ID>R-2024-0815</cbc:ID><cbc:IssueDate>2024-02-29</cbc:IssueDate>"
      "</cac:InvoiceDocumentReference></cac:BillingReference><cac:AccountingSupplierParty><cac:Party>"
      "<cbc:EndpointID schemeID=\"EM\">rechnung@mueller.example</cbc:EndpointID><cac:PostalAddress>"
      "<cbc:StreetName>Hauptstraße 1</cbc:StreetName><cbc:CityName>Berlin</cbc:CityName>"
      "<cbc:PostalZone>10115</cbc:PostalZone><cac:Country><cbc:IdentificationCode>DE"
      "</cbc:IdentificationCode></cac:Country></cac:PostalAddress><cac:PartyTaxScheme><cbc:CompanyID>"
      "DE123456789</cbc:CompanyID><cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme>"
      "</cac:PartyTaxScheme><cac:PartyLegalEntity><cbc:RegistrationName>Müller &amp; Söhne"
      "</cbc:RegistrationName></cac:PartyLegalEntity><cac:Contact><cbc:Name>Erika Muster</cbc:Name>"
      "<cbc:Telephone>+49 30 1234567</cbc:Telephone><cbc:ElectronicMail>erika@mueller.example"
      "</cbc:ElectronicMail></cac:Contact></cac:Party></cac:AccountingSupplierParty>"
      "<cac:AccountingCustomerParty><cac:Party><cbc:EndpointID schemeID=\"EM\">eingang@beispiel.example"
      "</cbc:EndpointID><cac:PostalAddress><cbc:StreetName>Ring 2</cbc:StreetName><cbc:CityName>Wien"
      "</cbc:CityName><cbc:PostalZone>1010</cbc:PostalZone><cac:Country><cbc:IdentificationCode>AT"
      "</cbc:IdentificationCode></cac:Country></cac:PostalAddress><cac:PartyTaxScheme><cbc:CompanyID>"
      "ATU12345678</cbc:CompanyID><cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme>"
      "</cac:PartyTaxScheme><cac:PartyLegalEntity><cbc:RegistrationName>Beispiel AG"
      "</cbc:RegistrationName></cac:PartyLegalEntity></cac:Party></cac:AccountingCustomerParty>"
      "<cac:Delivery><cbc:ActualDeliveryDate>2024-03-14</cbc:ActualDeliveryDate><cac:DeliveryLocation>"
      "<cac:Address><cbc:StreetName>Lagerweg 1</cbc:StreetName><cbc:CityName>Wien</cbc:CityName>"
      "<cbc:PostalZone>1010</cbc:PostalZone><cac:Country><cbc:IdentificationCode>AT"
      "</cbc:IdentificationCode></cac:Country></cac:Address></cac:DeliveryLocation><cac:DeliveryParty>"
      "<cac:PartyName><cbc:Name>Lager &lt;Wien&gt;</cbc:Name></cac:PartyName></cac:DeliveryParty>"
      "</cac:Delivery><cac:PaymentMeans><cbc:PaymentMeansCode>58</cbc:PaymentMeansCode>"
      "<cbc:PaymentDueDate>2024-04-30</cbc:PaymentDueDate><cbc:PaymentID>G-7</cbc:PaymentID>"
      "<cac:PayeeFinancialAccount><cbc:ID>DE89370400440532013000</cbc:ID><cbc:Name>Müller &amp; Söhne"
      "</cbc:Name></cac:PayeeFinancialAccount></cac:PaymentMeans><cac:PaymentTerms><cbc:Note>"
      "Zahlbar ohne Abzug bis 2024-04-30</cbc:Note></cac:PaymentTerms><cac:AllowanceCharge>"
      "<cbc:ChargeIndicator>false</cbc:ChargeIndicator><cbc:AllowanceChargeReason>Mengenrabatt"
      "</cbc:AllowanceChargeReason><cbc:MultiplierFactorNumeric>2</cbc:MultiplierFactorNumeric>"
      "<cbc:Amount currencyID=\"CHF\">16.67</cbc:Amount><cbc:BaseAmount currencyID=\"CHF\">833.33"
      "</cbc:BaseAmount><cac:TaxCategory><cbc:ID>S</cbc:ID><cbc:Percent>19</cbc:Percent><cac:TaxScheme>"
      "<cbc:ID>VAT</cbc:ID></cac:TaxScheme></cac:TaxCategory></cac:AllowanceCharge>"
      "<cac:AllowanceCharge><cbc:ChargeIndicator>true</cbc:ChargeIndicator>"
      "<cbc:AllowanceChargeReasonCode>FC</cbc:AllowanceChargeReasonCode><cbc:AllowanceChargeReason>"
      "Fracht</cbc:AllowanceChargeReason><cbc:Amount currencyID=\"CHF\">7.50</cbc:Amount>"
      "<cac:TaxCategory><cbc:ID>AE</cbc:ID><cbc:Percent>0</cbc:Percent><cac:TaxScheme><cbc:ID>VAT"
      "</cbc:ID></cac:TaxScheme></cac:TaxCategory></cac:AllowanceCharge><cac:TaxTotal>"
      "<cbc:TaxAmount currencyID=\"CHF\">155.17</cbc:TaxAmount><cac:TaxSubtotal>"
      "<cbc:TaxableAmount currencyID=\"CHF\">102.50</cbc:TaxableAmount>"
      "<cbc:TaxAmount currencyID=\"CHF\">0.00</cbc:TaxAmount><cac:TaxCategory><cbc:ID>AE</cbc:ID>"
      "<cbc:Percent>0</cbc:Percent><cbc:TaxExemptionReasonCode>VATEX-EU-AE</cbc:TaxExemptionReasonCode>"
      "<cbc:TaxExemptionReason>Steuerschuldnerschaft des Leistungsempfängers</cbc:TaxExemptionReason>"
      "<cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme></cac:TaxCategory></cac:TaxSubtotal>"
      "<cac:TaxSubtotal><cbc:TaxableAmount currencyID=\"CHF\">120.00</cbc:TaxableAmount>"
      "<cbc:TaxAmount currencyID=\"CHF\">0.00</cbc:TaxAmount><cac:TaxCategory><cbc:ID>E</cbc:ID>"
      "<cbc:Percent>0</cbc:Percent><cbc:TaxExemptionReasonCode>VATEX-EU-132-1I"
      "</cbc:TaxExemptionReasonCode><cbc:TaxExemptionReason>Steuerfrei nach § 4 Nr. 21 UStG"
      "</cbc:TaxExemptionReason><cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme></cac:TaxCategory>"
      "</cac:TaxSubtotal><cac:TaxSubtotal><cbc:TaxableAmount currencyID=\"CHF\">816.66"
      "</cbc:TaxableAmount><cbc:TaxAmount currencyID=\"CHF\">155.17</cbc:TaxAmount><cac:TaxCategory>"
      "<cbc:ID>S</cbc:ID><cbc:Percent>19</cbc:Percent><cac:TaxScheme><cbc:ID>VAT</cbc:ID>"
      "</cac:TaxScheme></cac:TaxCategory></cac:TaxSubtotal></cac:TaxTotal><cac:TaxTotal>"
      "<cbc:TaxAmount currencyID=\"EUR\">161.22</cbc:TaxAmount></cac:TaxTotal><cac:LegalMonetaryTotal>"
      "<cbc:LineExtensionAmount currencyID=\"CHF\">1048.33</cbc:LineExtensionAmount>"
      "<cbc:TaxExclusiveAmount currencyID=\"CHF\">1039.16</cbc:TaxExclusiveAmount>"
      "<cbc:TaxInclusiveAmount currencyID=\"CHF\">1194.33</cbc:TaxInclusiveAmount>"
      "<cbc:AllowanceTotalAmount currencyID=\"CHF\">16.67</cbc:AllowanceTotalAmount>"
      "<cbc:ChargeTotalAmount currencyID=\"CHF\">7.50</cbc:ChargeTotalAmount>"
      "<cbc:PrepaidAmount currencyID=\"CHF\">10.00</cbc:PrepaidAmount>"
      "<cbc:PayableRoundingAmount currencyID=\"CHF\">-0.01</cbc:PayableRoundingAmount>"
      "<cbc:PayableAmount currencyID=\"CHF\">1184.32</cbc:PayableAmount></cac:LegalMonetaryTotal>"
      "<cac:CreditNoteLine><cbc:ID>1</cbc:ID><cbc:Note>Fernwartung &amp; Vor-Ort</cbc:Note>"
      "<cbc:CreditedQuantity unitCode=\"HUR\">2</cbc:CreditedQuantity>"
      "<cbc:LineExtensionAmount currencyID=\"CHF\">95.00</cbc:LineExtensionAmount><cac:InvoicePeriod>"
      "<cbc:StartDate>2024-02-05</cbc:StartDate><cbc:EndDate>2024-02-20</cbc:EndDate>"
      "</cac:InvoicePeriod><cac:OrderLineReference><cbc:LineID>3</cbc:LineID></cac:OrderLineReference>"
      "<cac:AllowanceCharge><cbc:ChargeIndicator>false</cbc:ChargeIndicator>"
      "<cbc:AllowanceChargeReasonCode>95</cbc:AllowanceChargeReasonCode><cbc:AllowanceChargeReason>"
      "Treue</cbc:AllowanceChargeReason><cbc:MultiplierFactorNumeric>10</cbc:MultiplierFactorNumeric>"
      "<cbc:Amount currencyID=\"CHF\">10.00</cbc:Amount><cbc:BaseAmount currencyID=\"CHF\">100.00"
      "</cbc:BaseAmount></cac:AllowanceCharge><cac:AllowanceCharge><cbc:ChargeIndicator>true"
      "</cbc:ChargeIndicator><cbc:AllowanceChargeReason>Anfahrt</cbc:AllowanceChargeReason>"
      "<cbc:Amount currencyID=\"CHF\">5.00</cbc:Amount></cac:AllowanceCharge><cac:Item><cbc:Name>"
      "Wartung</cbc:Name><cac:SellersItemIdentification><cbc:ID>W-1</cbc:ID>"
      "</cac:SellersItemIdentification><cac:ClassifiedTaxCategory><cbc:ID>AE</cbc:ID><cbc:Percent>0"
      "</cbc:Percent><cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme></cac:ClassifiedTaxCategory>"
      "</cac:Item><cac:Price><cbc:PriceAmount currencyID=\"CHF\">50</cbc:PriceAmount>"
      "<cac:AllowanceCharge><cbc:ChargeIndicator>false</cbc:ChargeIndicator>"
      "<cbc:Amount currencyID=\"CHF\">5</cbc:Amount><cbc:BaseAmount currencyID=\"CHF\">55"
      "</cbc:BaseAmount></cac:AllowanceCharge></cac:Price></cac:CreditNoteLine><cac:CreditNoteLine>"
      "<cbc:ID>2</cbc:ID><cbc:CreditedQuantity unitCode=\"HUR\">1</cbc:CreditedQuantity>"
      "<cbc:LineExtensionAmount currencyID=\"CHF\">120.00</cbc:LineExtensionAmount><cac:Item><cbc:Name>"
      "Schulung</cbc:Name><cac:ClassifiedTaxCategory><cbc:ID>E</cbc:ID><cbc:Percent>0</cbc:Percent>"
      "<cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme></cac:ClassifiedTaxCategory></cac:Item>"
      "<cac:Price><cbc:PriceAmount currencyID=\"CHF\">120</cbc:PriceAmount></cac:Price>"
      "</cac:CreditNoteLine><cac:CreditNoteLine><cbc:ID>3</cbc:ID>"
      "<cbc:CreditedQuantity unitCode=\"MTR\">250</cbc:CreditedQuantity>"
      "<cbc:LineExtensionAmount currencyID=\"CHF\">833.33</cbc:LineExtensionAmount><cac:Item><cbc:Name>"
      "Kabel</cbc:Name><cac:ClassifiedTaxCategory><cbc:ID>S</cbc:ID><cbc:Percent>19</cbc:Percent>"
      "<cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme></cac:ClassifiedTaxCategory></cac:Item>"
      "<cac:Price><cbc:PriceAmount currencyID=\"CHF\">333.33</cbc:PriceAmount>"
      "<cbc:BaseQuantity unitCode=\"MTR\">100</cbc:BaseQuantity></cac:Price></cac:CreditNoteLine>"
      "</CreditNote>";
  EXPECT_EQ(expected, BuildInvoiceXml(Version2CreditNoteDraft(), TFormat::kXRechnungUbl));
}

// Parties, references, delivery place, payee, tax representative, transfer with BIC, payment
// reference, own terms with two Skonto tiers, an embedded file named by its file name and an
// external document named by its own identifier.
TEST(BuildUblInvoice, WholeDocumentWithTheSecondHalfOfVersion2) {
  // The draft's own terms replace the sentence worded from the due date, though DueDate itself
  // stays in the header. Each Skonto tier follows on a line of its own, with two decimals for
  // percentage and base, and the last one also ends in a line feed. A byte missing there would
  // fail the comparison. The payment reference VWZ R-1 likewise takes the place of the invoice
  // number in PaymentID.
  const std::string expected = std::string(kProlog) +
      "<cbc:CustomizationID>urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0"
      "</cbc:CustomizationID><cbc:ProfileID>urn:fdc:peppol.eu:2017:poacc:billing:01:1.0</cbc:ProfileID>"
      "<cbc:ID>R-1</cbc:ID><cbc:IssueDate>2024-03-15</cbc:IssueDate><cbc:DueDate>2024-04-30"
      "</cbc:DueDate><cbc:InvoiceTypeCode>380</cbc:InvoiceTypeCode><cbc:DocumentCurrencyCode>EUR"
      "</cbc:DocumentCurrencyCode><cbc:AccountingCost>KST 4711</cbc:AccountingCost><cbc:BuyerReference>"
      "04011000-12345-67</cbc:BuyerReference><cac:ContractDocumentReference><cbc:ID>V-12</cbc:ID>"
      "</cac:ContractDocumentReference><cac:AdditionalDocumentReference><cbc:ID>stundennachweis.pdf"
      "</cbc:ID><cbc:DocumentDescription>Stundennachweis</cbc:DocumentDescription><cac:Attachment>"
      "<cbc:EmbeddedDocumentBinaryObject mimeCode=\"application/pdf\" filename=\"stundennachweis.pdf\">"
      "JVBERi0xLjQKJSVFT0YK</cbc:EmbeddedDocumentBinaryObject></cac:Attachment>"
      "</cac:AdditionalDocumentReference><cac:AdditionalDocumentReference><cbc:ID>F-1</cbc:ID>"
      "<cac:Attachment><cac:ExternalReference><cbc:URI>https://example.org/b?x=1&amp;y=2</cbc:URI>"
      "</cac:ExternalReference></cac:Attachment></cac:AdditionalDocumentReference>"
      "<cac:ProjectReference><cbc:ID>PRJ-7</cbc:ID></cac:ProjectReference><cac:AccountingSupplierParty>"
      "<cac:Party><cbc:EndpointID schemeID=\"9930\">DE123456789</cbc:EndpointID>"
      "<cac:PartyIdentification><cbc:ID schemeID=\"0088\">4000001123452</cbc:ID>"
      "</cac:PartyIdentification><cac:PostalAddress><cbc:StreetName>Hauptstraße 1</cbc:StreetName>"
      "<cbc:AdditionalStreetName>Hinterhaus</cbc:AdditionalStreetName><cbc:CityName>Berlin"
      "</cbc:CityName><cbc:PostalZone>10115</cbc:PostalZone><cac:Country><cbc:IdentificationCode>DE"
      "</cbc:IdentificationCode></cac:Country></cac:PostalAddress><cac:PartyTaxScheme><cbc:CompanyID>"
      "DE123456789</cbc:CompanyID><cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme>"
      "</cac:PartyTaxScheme><cac:PartyLegalEntity><cbc:RegistrationName>Müller &amp; Söhne"
      "</cbc:RegistrationName></cac:PartyLegalEntity><cac:Contact><cbc:Name>Erika Muster</cbc:Name>"
      "<cbc:Telephone>+49 30 1234567</cbc:Telephone><cbc:ElectronicMail>erika@mueller.example"
      "</cbc:ElectronicMail></cac:Contact></cac:Party></cac:AccountingSupplierParty>"
      "<cac:AccountingCustomerParty><cac:Party><cbc:EndpointID schemeID=\"0204\">04011000-12345-67"
      "</cbc:EndpointID><cac:PartyIdentification><cbc:ID schemeID=\"0088\">4000001000005</cbc:ID>"
      "</cac:PartyIdentification><cac:PostalAddress><cbc:StreetName>Ring 2</cbc:StreetName>"
      "<cbc:AdditionalStreetName>Postfach 12</cbc:AdditionalStreetName><cbc:CityName>München"
      "</cbc:CityName><cbc:PostalZone>80331</cbc:PostalZone><cac:Country><cbc:IdentificationCode>DE"
      "</cbc:IdentificationCode></cac:Country></cac:PostalAddress><cac:PartyLegalEntity>"
      "<cbc:RegistrationName>Beispiel AG</cbc:RegistrationName></cac:PartyLegalEntity></cac:Party>"
      "</cac:AccountingCustomerParty><cac:PayeeParty><cac:PartyIdentification><cbc:ID>F-77</cbc:ID>"
      "</cac:PartyIdentification><cac:PartyName><cbc:Name>Factoring &amp; Co</cbc:Name></cac:PartyName>"
      "<cac:PartyLegalEntity><cbc:CompanyID>HRB 999</cbc:CompanyID></cac:PartyLegalEntity>"
      "</cac:PayeeParty><cac:TaxRepresentativeParty><cac:PartyName><cbc:Name>Steuerkanzlei Nord"
      "</cbc:Name></cac:PartyName><cac:PostalAddress><cbc:StreetName>Kaiserstraße 5</cbc:StreetName>"
      "<cbc:CityName>Frankfurt am Main</cbc:CityName><cbc:PostalZone>60311</cbc:PostalZone>"
      "<cac:Country><cbc:IdentificationCode>DE</cbc:IdentificationCode></cac:Country>"
      "</cac:PostalAddress><cac:PartyTaxScheme><cbc:CompanyID>DE987654321</cbc:CompanyID>"
      "<cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme></cac:PartyTaxScheme>"
      "</cac:TaxRepresentativeParty><cac:Delivery><cbc:ActualDeliveryDate>2024-03-14"
      "</cbc:ActualDeliveryDate><cac:DeliveryLocation><cbc:ID>LAGER-3</cbc:ID><cac:Address>"
      "<cbc:StreetName>Kai 1</cbc:StreetName><cbc:AdditionalStreetName>Rampe 2"
      "</cbc:AdditionalStreetName><cbc:CityName>Hamburg</cbc:CityName><cbc:PostalZone>20095"
      "</cbc:PostalZone><cac:Country><cbc:IdentificationCode>DE</cbc:IdentificationCode></cac:Country>"
      "</cac:Address></cac:DeliveryLocation></cac:Delivery><cac:PaymentMeans><cbc:PaymentMeansCode>30"
      "</cbc:PaymentMeansCode><cbc:PaymentID>VWZ R-1</cbc:PaymentID><cac:PayeeFinancialAccount><cbc:ID>"
      "DE89370400440532013000</cbc:ID><cbc:Name>Müller &amp; Söhne</cbc:Name>"
      "<cac:FinancialInstitutionBranch><cbc:ID>COBADEFFXXX</cbc:ID></cac:FinancialInstitutionBranch>"
      "</cac:PayeeFinancialAccount></cac:PaymentMeans><cac:PaymentTerms><cbc:Note>"
      "Zahlbar innerhalb von 30 Tagen.\n#SKONTO#TAGE=14#PROZENT=2.00#BASISBETRAG=100.00#\n#SKONTO#TAGE=30#PROZENT=1.50#BASISBETRAG=100.00#\n"
      "</cbc:Note></cac:PaymentTerms><cac:TaxTotal><cbc:TaxAmount currencyID=\"EUR\">22.80"
      "</cbc:TaxAmount><cac:TaxSubtotal><cbc:TaxableAmount currencyID=\"EUR\">120.00"
      "</cbc:TaxableAmount><cbc:TaxAmount currencyID=\"EUR\">22.80</cbc:TaxAmount><cac:TaxCategory>"
      "<cbc:ID>S</cbc:ID><cbc:Percent>19</cbc:Percent><cac:TaxScheme><cbc:ID>VAT</cbc:ID>"
      "</cac:TaxScheme></cac:TaxCategory></cac:TaxSubtotal></cac:TaxTotal><cac:LegalMonetaryTotal>"
      "<cbc:LineExtensionAmount currencyID=\"EUR\">120.00</cbc:LineExtensionAmount>"
      "<cbc:TaxExclusiveAmount currencyID=\"EUR\">120.00</cbc:TaxExclusiveAmount>"
      "<cbc:TaxInclusiveAmount currencyID=\"EUR\">142.80</cbc:TaxInclusiveAmount>"
      "<cbc:PayableAmount currencyID=\"EUR\">142.80</cbc:PayableAmount></cac:LegalMonetaryTotal>"
      "<cac:InvoiceLine><cbc:ID>1</cbc:ID><cbc:InvoicedQuantity unitCode=\"HUR\">1.5"
      "</cbc:InvoicedQuantity><cbc:LineExtensionAmount currencyID=\"EUR\">120.00"
      "</cbc:LineExtensionAmount><cac:Item><cbc:Name>Beratung &lt;vor Ort&gt;</cbc:Name>"
      "<cac:ClassifiedTaxCategory><cbc:ID>S</cbc:ID><cbc:Percent>19</cbc:Percent><cac:TaxScheme>"
      "<cbc:ID>VAT</cbc:ID></cac:TaxScheme></cac:ClassifiedTaxCategory></cac:Item><cac:Price>"
      "<cbc:PriceAmount currencyID=\"EUR\">80</cbc:PriceAmount></cac:Price></cac:InvoiceLine></Invoice>";
  // The embedded file's content is part of the expected text, so this test also depends on the
  // file that the draft refers to: replacing that file means replacing the encoded text above. The
  // external document contributes only its address, in which the ampersand is escaped.
  EXPECT_EQ(expected, BuildInvoiceXml(SecondHalfDraft(), TFormat::kXRechnungUbl));
}

// Each means of payment brings its own data and nothing of the others', whatever else the draft
// holds; only a direct debit names the creditor, as the seller's identifier under scheme SEPA.
TEST(BuildUblInvoice, EachMeansOfPaymentWithItsData) {
  // Builds a draft for a means of payment that needs no data of its own. The account fields have
  // to be emptied because the writer doesn't leave them out on account of the code: with the IBAN
  // still set, a PayeeFinancialAccount would follow PaymentID. Each call starts from a new
  // SecondHalfDraft.
  const auto without_account = [](const char* means) {
    TInvoice draft = SecondHalfDraft();
    SetFields(draft, {{"payment_means", means}, {"iban", ""}, {"account_name", ""}, {"bic", ""}});
    return draft;
  };
  // A draft holding the data of three means at once. The account comes from SecondHalfDraft, while
  // mandate, creditor, debited account and card are added below. Emptying payment_means takes away
  // the code 30 of that draft, so the writer has to choose its default, 58. It must be finished
  // before the table is built, since the table takes a copy.
  TInvoice transfer = SecondHalfDraft();
  SetFields(transfer, {{"payment_means", ""}, {"mandate_reference", "M-1"}, {"creditor_id", "DE98ZZZ09999999999"},
                       {"debited_iban", "DE02120300000000202051"}, {"card_number", "4321"}});
  struct TCase {
    const char* name;
    TInvoice draft;
    // Only what stands between the PaymentMeans tags; the loop adds the tags themselves before it
    // compares.
    const char* means;
  };
  // The rows without account, card or mandate show the least a means of payment consists of: its
  // code and the payment reference. The card rows show that NetworkID is written as NA although no
  // network is entered, and that HolderName appears only when the draft has a holder.
  const TCase kCases[] = {
      // XRechnung refuses this draft; the writer states what it is given, in the schema's order.
      {"SEPA transfer by default, with the other means' data", transfer,
       "<cbc:PaymentMeansCode>58</cbc:PaymentMeansCode><cbc:PaymentID>VWZ R-1</cbc:PaymentID>"
       "<cac:CardAccount><cbc:PrimaryAccountNumberID>4321</cbc:PrimaryAccountNumberID><cbc:NetworkID>NA</cbc:NetworkID>"
       "</cac:CardAccount>"
       "<cac:PayeeFinancialAccount><cbc:ID>DE89370400440532013000</cbc:ID><cbc:Name>Müller &amp; Söhne</cbc:Name>"
       "<cac:FinancialInstitutionBranch><cbc:ID>COBADEFFXXX</cbc:ID></cac:FinancialInstitutionBranch>"
       "</cac:PayeeFinancialAccount><cac:PaymentMandate><cbc:ID>M-1</cbc:ID><cac:PayerFinancialAccount>"
       "<cbc:ID>DE02120300000000202051</cbc:ID></cac:PayerFinancialAccount></cac:PaymentMandate>"},
      {"direct debit", DirectDebitDraft(),
       "<cbc:PaymentMeansCode>59</cbc:PaymentMeansCode><cbc:PaymentID>VWZ R-1</cbc:PaymentID>"
       "<cac:PaymentMandate><cbc:ID>M-1</cbc:ID><cac:PayerFinancialAccount><cbc:ID>DE02120300000000202051</cbc:ID>"
       "</cac:PayerFinancialAccount></cac:PaymentMandate>"},
      {"card", CardDraft(),
       "<cbc:PaymentMeansCode>54</cbc:PaymentMeansCode><cbc:PaymentID>VWZ R-1</cbc:PaymentID>"
       "<cac:CardAccount><cbc:PrimaryAccountNumberID>4321</cbc:PrimaryAccountNumberID><cbc:NetworkID>NA</cbc:NetworkID>"
       "<cbc:HolderName>Max Muster</cbc:HolderName></cac:CardAccount>"},
      {"cash", without_account("10"), "<cbc:PaymentMeansCode>10</cbc:PaymentMeansCode><cbc:PaymentID>VWZ R-1</cbc:PaymentID>"},
      {"standing agreement", without_account("57"),
       "<cbc:PaymentMeansCode>57</cbc:PaymentMeansCode><cbc:PaymentID>VWZ R-1</cbc:PaymentID>"},
      {"online payment service", without_account("68"),
       "<cbc:PaymentMeansCode>68</cbc:PaymentMeansCode><cbc:PaymentID>VWZ R-1</cbc:PaymentID>"},
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // Settles and writes directly instead of calling BuildInvoiceXml, because the validation in
    // there would refuse the first row's draft with its mixed data.
    const std::string xml = BuildUblInvoice(c.draft, Settle(c.draft));
    // The excerpt is compared as a whole, so data of another means or a different order inside
    // PaymentMeans fails, and not only a missing element.
    EXPECT_EQ(std::string("<cac:PaymentMeans>") + c.means + "</cac:PaymentMeans>",
              Excerpt(xml, "<cac:PaymentMeans>", "</cac:PaymentMeans>"));
    // What is expected follows from the draft itself, so the comparison works both ways: the
    // identifier must appear when a creditor is set and must be absent otherwise. The whole
    // document is searched because the identifier belongs to the seller's party and not to
    // PaymentMeans. A further row with a creditor has to use this same identifier, as the text
    // searched for is fixed.
    const bool has_creditor = !c.draft.GetValue("creditor_id").empty();
    EXPECT_EQ(has_creditor, xml.find("<cbc:ID schemeID=\"SEPA\">DE98ZZZ09999999999</cbc:ID>") != std::string::npos);
  }
}

// A credit note has no project reference of its own: it names the project as a referenced
// document of type 50, where an invoice of the same draft has its ProjectReference.
TEST(BuildUblInvoice, ACreditNoteNamesItsProjectAsAReferencedDocument) {
  // The same draft is written twice, first as a credit note and then as an invoice. Since only the
  // type changes in between, every difference checked here comes from the type.
  TInvoice draft = Version2CreditNoteDraft();
  draft.SetValue("project_reference", "PRJ-7");
  // The contract reference serves as a fixed neighbour: the project must directly follow it in
  // both documents, as a referenced document in one and as ProjectReference in the other.
  draft.SetValue("contract_reference", "V-12");
  const std::string credit_note = BuildInvoiceXml(draft, TFormat::kXRechnungUbl);
  EXPECT_THAT(credit_note, HasSubstr("<cac:ContractDocumentReference><cbc:ID>V-12</cbc:ID></cac:ContractDocumentReference>"
                                     "<cac:AdditionalDocumentReference><cbc:ID>PRJ-7</cbc:ID>"
                                     "<cbc:DocumentTypeCode>50</cbc:DocumentTypeCode></cac:AdditionalDocumentReference>"
                                     "<cac:AccountingSupplierParty>"));
  // The bare name without prefix or brackets finds the element in start and end tags alike, so
  // this rules it out anywhere in the credit note.
  EXPECT_THAT(credit_note, Not(HasSubstr("ProjectReference")));
  // Type 384 turns the draft into an invoice without touching any other field, the project and the
  // due date included.
  draft.SetValue("type", "384");
  const std::string invoice = BuildInvoiceXml(draft, TFormat::kXRechnungUbl);
  EXPECT_THAT(invoice, HasSubstr("<cac:ContractDocumentReference><cbc:ID>V-12</cbc:ID></cac:ContractDocumentReference>"
                                 "<cac:ProjectReference><cbc:ID>PRJ-7</cbc:ID></cac:ProjectReference>"));
  // The due date moves with the type as well. The invoice states it in the header, just before the
  // type code, while the credit note has it as PaymentDueDate inside the means of payment; the
  // last check below makes sure that it isn't written in both places.
  EXPECT_THAT(invoice, HasSubstr("<cbc:DueDate>2024-04-30</cbc:DueDate><cbc:InvoiceTypeCode>384</cbc:InvoiceTypeCode>"));
  // The name is not contained in InvoiceTypeCode, so the invoice's own type code doesn't trip this
  // check. The draft has no other reference that would bring a DocumentTypeCode, such as an
  // invoiced object with its type 130.
  EXPECT_THAT(invoice, Not(HasSubstr("DocumentTypeCode")));
  EXPECT_THAT(invoice, Not(HasSubstr("PaymentDueDate")));
}

// The credit note types of the core standard's UBL code list make a CreditNote, every other
// type an Invoice; the writer takes the type as validation let it through for the format.
TEST(BuildUblInvoice, CreditNoteTypesMakeACreditNote) {
  // The types of this loop and the next run through the same draft and the same two calls, so root
  // and type code element can depend on nothing but the type. A type added to the writer's list of
  // credit notes belongs in this loop too.
  for (const char* type : {"381", "261", "81", "396", "532"}) {
    SCOPED_TRACE(type);
    TInvoice draft = Version2CreditNoteDraft();
    draft.SetValue("type", type);
    // Calls the writer directly, without the validation of BuildInvoiceXml, so the choice of root
    // is tested for each type on its own and regardless of which types a format accepts.
    const std::string xml = BuildUblInvoice(draft, Settle(draft));
    EXPECT_THAT(xml, HasSubstr(std::string("<cbc:CreditNoteTypeCode>") + type + "</cbc:CreditNoteTypeCode>"));
    // Position 0 is asked for and not mere presence: the document has to begin with this prolog.
    // If the text were missing, find would return npos and the check would fail as well.
    EXPECT_EQ(0u, xml.find(kCreditNoteProlog));
  }
  // These types must give an Invoice even though the draft was made as a credit note and still has
  // all of its other data. Both the type code element and the root are checked, since a document
  // with one of each would be invalid.
  for (const char* type : {"380", "384", "386", "875", "877"}) {
    SCOPED_TRACE(type);
    TInvoice draft = Version2CreditNoteDraft();
    draft.SetValue("type", type);
    const std::string xml = BuildUblInvoice(draft, Settle(draft));
    EXPECT_THAT(xml, HasSubstr(std::string("<cbc:InvoiceTypeCode>") + type + "</cbc:InvoiceTypeCode>"));
    EXPECT_EQ(0u, xml.find(kProlog));
  }
}

// The category not subject to VAT states no rate on its lines and allowances, but its
// breakdown states 0 as XRechnung asks of every group; S and Z breakdowns state no reason.
TEST(BuildUblInvoice, RatesAndReasonsByCategory) {
  // First part: a draft that lies wholly outside VAT. EN 16931 allows no other VAT category beside
  // O in one invoice, so the line and the added charge are both moved to it.
  TInvoice draft = SecondHalfDraft();
  // EN 16931 allows no VAT identifier of the seller or of a tax representative together with
  // category O. So the seller is identified by the tax number instead, the representative is
  // emptied field by field, and the endpoint, which held the same VAT number, becomes an e-mail
  // address. The reason and its code are set under the keys ending in _o, for this category.
  SetFields(draft, {{"seller_vat", ""}, {"seller_tax", "12/345/67890"}, {"taxrep_name", ""}, {"taxrep_street", ""},
                    {"taxrep_zip", ""}, {"taxrep_city", ""}, {"taxrep_country", ""}, {"taxrep_vat", ""},
                    {"seller_endpoint_scheme", "EM"}, {"seller_endpoint", "rechnung@mueller.example"},
                    {"exemption_reason_o", "Nicht steuerbar"}, {"exemption_code_o", "VATEX-EU-O"}});
  draft.Lines()[0].Category = "O";
  draft.Lines()[0].VatRate = 0;
  TAllowanceCharge charge = MakeCharge("charge", 10000, "Porto", "");
  charge.Category = "O";
  // The list takes a copy, so the category has to be set on the charge before this line; a change
  // to `charge` afterwards would not reach the draft.
  draft.Charges().push_back(charge);
  const std::string xml = BuildInvoiceXml(draft, TFormat::kXRechnungUbl);
  // The closing AllowanceCharge tag at the end ties this piece to the charge and keeps it apart
  // from the breakdown, which has a TaxCategory of the same name. Within it, the scheme directly
  // follows the ID, so no Percent can stand between them.
  EXPECT_THAT(xml, HasSubstr("<cac:TaxCategory><cbc:ID>O</cbc:ID><cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme>"
                             "</cac:TaxCategory></cac:AllowanceCharge>"));
  // In the breakdown the same category does state a rate of 0, followed by the reason's code and
  // then its text. A writer that treated all three places alike would fail either here or at the
  // checks around it.
  EXPECT_THAT(xml, HasSubstr("<cac:TaxCategory><cbc:ID>O</cbc:ID><cbc:Percent>0</cbc:Percent>"
                             "<cbc:TaxExemptionReasonCode>VATEX-EU-O</cbc:TaxExemptionReasonCode>"
                             "<cbc:TaxExemptionReason>Nicht steuerbar</cbc:TaxExemptionReason>"));
  // The line has an element name of its own for the category, so this short beginning is enough to
  // show that its rate is left out.
  EXPECT_THAT(xml, HasSubstr("<cac:ClassifiedTaxCategory><cbc:ID>O</cbc:ID><cac:TaxScheme>"));
  // Second part: the credit note draft with its standard-rated line and the allowance on it moved
  // to Z. Category and rate have to change together, and the allowance has to move along with the
  // line: left at S, it would form a group of its own with nothing but a deduction in it.
  TInvoice zero_rated = Version2CreditNoteDraft();
  zero_rated.Lines()[2].Category = "Z";
  zero_rated.Lines()[2].VatRate = 0;
  zero_rated.Charges()[0].Category = "Z";
  zero_rated.Charges()[0].VatRate = 0;
  // With the document's currency now EUR, the accounting currency and the VAT total stated in it
  // are emptied too. Otherwise the draft would name EUR twice and still state a tax amount
  // although its lines no longer bear any tax.
  SetFields(zero_rated, {{"tax_currency", ""}, {"tax_in_tax_currency", ""}, {"currency", "EUR"}});
  EXPECT_THAT(BuildInvoiceXml(zero_rated, TFormat::kXRechnungUbl),
              HasSubstr("<cac:TaxCategory><cbc:ID>Z</cbc:ID><cbc:Percent>0</cbc:Percent><cac:TaxScheme>"));
}

// A file that validation read and that has gone before the document is written ends it with
// validation's own message.
TEST(BuildUblInvoice, AnAttachmentGoneSinceValidationEndsTheDocument) {
  // The order matters: the draft is settled while its attachment is still in place, and only then
  // is the file name changed. The failure can therefore only come from the writer, which reads the
  // file when it writes the document.
  TInvoice draft = SecondHalfDraft();
  const TSettlement settlement = Settle(draft);
  // A name that doesn't exist stands for a file that has disappeared, so no real file has to be
  // deleted during the test.
  draft.Attachments()[0].File = "fehlt.pdf";
  // Checks type and text together. The error is a TConversionError, while a draft refused by
  // validation gives a TArgumentError. Attachments are counted from 1 in messages, so index 0 is
  // reported as Anlage 1. The text must match exactly, without a line feed at the end.
  EXPECT_THAT([&] { BuildUblInvoice(draft, settlement); },
              testing::ThrowsMessage<TConversionError>(testing::StrEq("Anlage 1: Datei nicht gefunden: fehlt.pdf")));
}

// A version 2 draft with only the first version's data gives the first version's document; a
// version 1 draft gives it too, whatever second-version data it holds.
TEST(BuildUblInvoice, TheFirstVersionsDocumentInBothVersions) {
  // The loop variable is a copy and has to be one: the elements of the braced list are constant,
  // and SetVersion below changes the draft.
  for (TInvoice draft : {MinimalXRechnungDraft(), FullXRechnungDraft()}) {
    // The document is built before the version is raised, so it serves as the reference for the
    // second build of the very same draft.
    const std::string first = BuildInvoiceXml(draft, TFormat::kXRechnungUbl);
    draft.SetVersion(2);
    EXPECT_EQ(first, BuildInvoiceXml(draft, TFormat::kXRechnungUbl));
  }
  // The keys the first version reads; every other key of the second-version drafts is one it
  // keeps without reading.
  const std::set<std::string> kFirstVersionKeys = {
      "number", "date", "delivery_date", "due_date", "note", "currency", "expected_gross", "seller_name",
      "seller_street", "seller_zip", "seller_city", "seller_country", "seller_email", "buyer_name", "buyer_street",
      "buyer_zip", "buyer_city", "buyer_country", "buyer_email", "seller_vat", "seller_tax", "seller_id",
      "seller_legal_id", "account_name", "iban", "buyer_reference", "order_reference", "contact_name",
      "contact_phone", "contact_email", "exemption_reason"};
  // `plain` stays as it is for comparison, while its copy `holding` collects whatever the
  // second-version drafts contain beyond the first version's keys. If the writer read any of that
  // in a version 1 draft, the two documents could differ.
  const TInvoice plain = FullXRechnungDraft();
  TInvoice holding = plain;
  // Counts the fields carried over, so that the test can tell whether it has tried anything at
  // all.
  std::size_t held = 0;
  for (const TInvoice& source :
       {Version2CreditNoteDraft(), SecondHalfDraft(), DirectDebitDraft(), CardDraft(), HeaderTermsDraft()}) {
    const platform::TNameValueList& fields = source.Fields();
    for (std::size_t i = 0; i < fields.Count(); ++i) {
      // The name is copied into a std::string because it is used as a key in the set and in
      // several calls below.
      const std::string key(fields.NameAt(i));
      // Two kinds of keys are passed over. Those the first version reads would rightly change the
      // document. Those that already have a value keep it, so the first draft in the list wins: a
      // type taken from the credit note, for example, is not replaced by the type of a later
      // draft.
      if (kFirstVersionKeys.count(key) > 0 || !holding.GetValue(key).empty()) continue;
      holding.SetValue(key, source.GetValue(key));
      ++held;
    }
    // Allowances, attachments and notes are lists of their own and not fields, so the loop over
    // the names doesn't reach them. They are appended from every source and pile up in `holding`.
    for (const TAllowanceCharge& charge : source.Charges()) holding.Charges().push_back(charge);
    for (const TAttachment& attachment : source.Attachments()) holding.Attachments().push_back(attachment);
    for (const TNote& note : source.Notes()) holding.Notes().push_back(note);
  }
  // A lower bound and not an exact count, so new fields don't break the test. If the drafts lost
  // their fields or the filter above let nothing through, the comparison below would hold without
  // proving anything; this check would then fail.
  EXPECT_GE(held, 80u);
  // The folder belongs to the attachments taken over above. It is set on `holding` alone, so it
  // too is second-version data that must leave the document unchanged.
  holding.SetFolder(AttachmentFolder());
  // ASSERT ends the test at once if the draft is no longer of version 1. In version 2 the added
  // data would be read and the comparisons below would fail for a reason that has nothing to do
  // with what they test.
  ASSERT_EQ(1, holding.Version());
  // All three formats are compared, and not UBL alone, because the rule that version 1 ignores the
  // added data is one of the draft and not of a single writer.
  for (TFormat format : {TFormat::kXRechnungUbl, TFormat::kXRechnung, TFormat::kZugferd}) {
    EXPECT_EQ(BuildInvoiceXml(plain, format), BuildInvoiceXml(holding, format));
  }
}

TEST(BuildUblInvoice, WritesTheSettlementItIsGiven) {
  const TInvoice draft = MinimalXRechnungDraft();
  const TSettlement settlement = Settle(draft);
  // Shows what BuildInvoiceXml does for this format with a valid draft: its result equals settling
  // the draft and passing both to the writer. The other tests rely on this when they call the
  // writer directly to get around validation.
  EXPECT_EQ(BuildInvoiceXml(draft, TFormat::kXRechnungUbl), BuildUblInvoice(draft, settlement));
  // Every amount comes from the settlement: a changed one shows where it is written.
  TSettlement changed = settlement;
  // Amounts are whole cents, so 11111 has to appear as 111.11 and 22222 as 222.22. The two values
  // deliberately don't fit the rest of the settlement.
  changed.tax_basis = 11111;
  changed.due = 22222;
  const std::string xml = BuildUblInvoice(draft, changed);
  // The total with tax stays at 142.80 although 111.11 plus the tax of 22.80 would give 133.91. So
  // the writer neither adds up nor corrects, but copies each amount from its own field; a mistake
  // in the sums has to be looked for in Settle.
  EXPECT_THAT(xml, HasSubstr("<cbc:TaxExclusiveAmount currencyID=\"EUR\">111.11</cbc:TaxExclusiveAmount>"
                             "<cbc:TaxInclusiveAmount currencyID=\"EUR\">142.80</cbc:TaxInclusiveAmount>"
                             "<cbc:PayableAmount currencyID=\"EUR\">222.22</cbc:PayableAmount>"));
}

// The shares of a percentage of every VAT group are the settlement's, each in its group.
TEST(BuildUblInvoice, APercentageOfEveryGroupIsWrittenAsSettledOncePerGroup) {
  // The draft has one allowance of 3 percent on everything and two VAT groups. Settling splits it
  // into a share for each group: 3 percent of 120.00 is 3.60 at the rate of 19, and 3 percent of
  // 49.90 is 1.497, so 1.50, at the rate of 7.
  const TInvoice draft = PercentOfEveryGroupDraft();
  TSettlement settlement = Settle(draft);
  // Gives the expected element for one share. Reason, percentage and category are the same for all
  // shares and stand fixed in the text; only amount, base and rate are passed in. The first
  // literal is made a std::string so that the parts can be joined with plus signs.
  const auto share = [](const char* amount, const char* base, const char* rate) {
    return std::string("<cac:AllowanceCharge><cbc:ChargeIndicator>false</cbc:ChargeIndicator>"
                       "<cbc:AllowanceChargeReason>Treuerabatt</cbc:AllowanceChargeReason>"
                       "<cbc:MultiplierFactorNumeric>3</cbc:MultiplierFactorNumeric><cbc:Amount currencyID=\"EUR\">") +
           amount + "</cbc:Amount><cbc:BaseAmount currencyID=\"EUR\">" + base +
           "</cbc:BaseAmount><cac:TaxCategory><cbc:ID>S</cbc:ID><cbc:Percent>" + rate +
           "</cbc:Percent><cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme></cac:TaxCategory></cac:AllowanceCharge>";
  };
  // Joining the two shares before searching requires that they stand directly one after the other
  // and in this order, and not merely somewhere in the document.
  EXPECT_THAT(BuildUblInvoice(draft, settlement), HasSubstr(share("3.60", "120.00", "19") + share("1.50", "49.90", "7")));

  // Index 1 is the share of the 7 percent group. The new values contradict each other on purpose:
  // 3 percent of 50.00 would be 1.50 and not 1.51, so a writer that worked out the share again
  // would be found out. The rate of 5 occurs nowhere in the draft either.
  settlement.charges[1].base = 5000;
  settlement.charges[1].amount = 151;
  settlement.charges[1].rate = 5;
  // The first share must come out unchanged, which shows that each element takes its values from
  // its own entry in the settlement.
  EXPECT_THAT(BuildUblInvoice(draft, settlement),
              HasSubstr(share("3.60", "120.00", "19") + share("1.51", "50.00", "5")));
}

// The UBL format has to refuse a draft for the same reasons and in the same words as the other
// XRechnung format. Each row changes one otherwise valid draft and names the full message expected
// from both.
TEST(BuildUblInvoice, ValidationAsForXRechnung) {
  struct TCase {
    const char* name;
    std::function<void(TInvoice&)> change;
    // The complete text of the error, in which each finding takes one line and ends in a line
    // feed, the last one included.
    const char* message;
  };
  // The first row has two faults at once and expects both in a single message, the missing number
  // before the missing address: validation goes on after the first finding and reports everything
  // together.
  const TCase kCases[] = {
      {"no number and no buyer e-mail",
       [](TInvoice& d) {
         d.SetValue("number", "");
         d.SetValue("buyer_email", "");
       },
       "Rechnungsnummer fehlt.\n"
       "buyer: E-Mail als elektronische Adresse (Schema EM) erforderlich.\n"},
      {"no buyer reference", [](TInvoice& d) { d.SetValue("buyer_reference", ""); },
       "Käuferreferenz / bei Behörden Leitweg-ID (BT-10) fehlt.\n"},
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new draft for each row keeps the faults of one row out of the messages of the next.
    TInvoice draft = MinimalXRechnungDraft();
    c.change(draft);
    for (TFormat format : {TFormat::kXRechnung, TFormat::kXRechnungUbl}) {
      // Type and text are checked together, and StrEq allows nothing before or after the message,
      // so an additional finding would fail the test too. The document itself is not used: the
      // call has to throw before returning one.
      EXPECT_THAT([&] { BuildInvoiceXml(draft, format); },
                  testing::ThrowsMessage<TArgumentError>(testing::StrEq(c.message)));
    }
  }
}

// Contact, tax registrations and identifiers belong to the seller alone.
TEST(BuildUblInvoice, BuyerPartyCarriesNoSellerData) {
  // FullXRechnungDraft is a version 1 draft and stays one here. That matters for the VAT
  // identifier: in version 2 a buyer does have a tax registration of its own, as the credit note
  // above shows.
  TInvoice draft = FullXRechnungDraft();
  // These keys are the buyer's counterparts of seller data that the draft already has. They all
  // get the same striking value, so a single search at the end covers all of them.
  for (const char* key : {"buyer_vat", "buyer_tax", "buyer_id", "buyer_legal_id", "buyer_contact"}) {
    draft.SetValue(key, "X-1");
  }
  const std::string xml = BuildInvoiceXml(draft, TFormat::kXRechnungUbl);
  const std::size_t buyer = xml.find("<cac:AccountingCustomerParty>");
  // Has to stop the test, because substr below throws when its start position is npos.
  ASSERT_NE(std::string::npos, buyer);
  // Cuts out the text from the buyer's start tag up to the Delivery element that follows it. The
  // comparison covers the complete party and also shows that nothing stands between the buyer and
  // the delivery.
  EXPECT_EQ(
      "<cac:AccountingCustomerParty><cac:Party>"
      "<cbc:EndpointID schemeID=\"EM\">eingang@beispiel.example</cbc:EndpointID>"
      "<cac:PostalAddress><cbc:StreetName>Ring 2</cbc:StreetName>"
      "<cbc:CityName>München</cbc:CityName><cbc:PostalZone>80331</cbc:PostalZone><cac:Country>"
      "<cbc:IdentificationCode>DE</cbc:IdentificationCode></cac:Country></cac:PostalAddress>"
      "<cac:PartyLegalEntity><cbc:RegistrationName>Beispiel AG</cbc:RegistrationName>"
      "</cac:PartyLegalEntity></cac:Party></cac:AccountingCustomerParty>",
      xml.substr(buyer, xml.find("<cac:Delivery>") - buyer));
  // Searches the whole document, so the value is not allowed to turn up in another party or as a
  // reference either.
  EXPECT_THAT(xml, Not(HasSubstr("X-1")));
}

}  // namespace
}  // namespace rechnung
