// The UBL document, whole: element order, escaping, currencies, and which elements each
// field brings.
#include "xml/ubl_invoice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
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

constexpr char kProlog[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<Invoice xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\""
    " xmlns:cac=\"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2\""
    " xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\">";

TEST(BuildUblInvoice, WholeMinimalDocument) {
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
  EXPECT_EQ(expected, BuildInvoiceXml(FullXRechnungDraft(), TFormat::kXRechnungUbl));
}

TEST(BuildUblInvoice, WritesTheSettlementItIsGiven) {
  const TInvoice draft = MinimalXRechnungDraft();
  const TSettlement settlement = Settle(draft);
  EXPECT_EQ(BuildInvoiceXml(draft, TFormat::kXRechnungUbl), BuildUblInvoice(draft, settlement));
  // Every amount comes from the settlement: a changed one shows where it is written.
  TSettlement changed = settlement;
  changed.tax_basis = 11111;
  changed.due = 22222;
  const std::string xml = BuildUblInvoice(draft, changed);
  EXPECT_THAT(xml, HasSubstr("<cbc:TaxExclusiveAmount currencyID=\"EUR\">111.11</cbc:TaxExclusiveAmount>"
                             "<cbc:TaxInclusiveAmount currencyID=\"EUR\">142.80</cbc:TaxInclusiveAmount>"
                             "<cbc:PayableAmount currencyID=\"EUR\">222.22</cbc:PayableAmount>"));
}

TEST(BuildUblInvoice, ValidationAsForXRechnung) {
  struct TCase {
    const char* name;
    std::function<void(TInvoice&)> change;
    const char* message;
  };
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
    TInvoice draft = MinimalXRechnungDraft();
    c.change(draft);
    for (TFormat format : {TFormat::kXRechnung, TFormat::kXRechnungUbl}) {
      EXPECT_THAT([&] { BuildInvoiceXml(draft, format); },
                  testing::ThrowsMessage<TArgumentError>(testing::StrEq(c.message)));
    }
  }
}

// Contact, tax registrations and identifiers belong to the seller alone.
TEST(BuildUblInvoice, BuyerPartyCarriesNoSellerData) {
  TInvoice draft = FullXRechnungDraft();
  for (const char* key : {"buyer_vat", "buyer_tax", "buyer_id", "buyer_legal_id", "buyer_contact"}) {
    draft.SetValue(key, "X-1");
  }
  const std::string xml = BuildInvoiceXml(draft, TFormat::kXRechnungUbl);
  const std::size_t buyer = xml.find("<cac:AccountingCustomerParty>");
  ASSERT_NE(std::string::npos, buyer);
  EXPECT_EQ(
      "<cac:AccountingCustomerParty><cac:Party>"
      "<cbc:EndpointID schemeID=\"EM\">eingang@beispiel.example</cbc:EndpointID>"
      "<cac:PostalAddress><cbc:StreetName>Ring 2</cbc:StreetName>"
      "<cbc:CityName>München</cbc:CityName><cbc:PostalZone>80331</cbc:PostalZone><cac:Country>"
      "<cbc:IdentificationCode>DE</cbc:IdentificationCode></cac:Country></cac:PostalAddress>"
      "<cac:PartyLegalEntity><cbc:RegistrationName>Beispiel AG</cbc:RegistrationName>"
      "</cac:PartyLegalEntity></cac:Party></cac:AccountingCustomerParty>",
      xml.substr(buyer, xml.find("<cac:Delivery>") - buyer));
  EXPECT_THAT(xml, Not(HasSubstr("X-1")));
}

}  // namespace
}  // namespace rechnung
