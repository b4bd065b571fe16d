// Reading a received UBL Invoice or CreditNote: what the UBL writer writes comes back as the
// same document, each element of a foreign document lands in its draft key with its hit line,
// what the draft cannot hold is named, and a value that is not what its element must hold
// refuses the document.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "errors.h"
#include "model/invoice.h"
#include "model/messages.h"
#include "xml/invoice_import.h"
#include "xml/invoice_xml.h"
#include "xml/test_drafts.h"

namespace rechnung {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using testing::StrEq;

// The root's start tag on line 2, so that a body without line breaks is line 3.
std::string Document(const char* root, const char* root_namespace, const std::string& body) {
  // The body goes in as it stands, without escaping, so a case that needs an ampersand or a
  // bracket in a value must write the entity itself. The prefixes cac and cbc are bound on the
  // root, which lets the fragments below use them without declaring anything. The root itself has
  // the default namespace, and together with its local name that decides whether the document is
  // accepted.
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<") + root + " xmlns=\"" + root_namespace +
         "\" xmlns:cac=\"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2\""
         " xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\">\n" +
         body + "\n</" + root + ">\n";
}

std::string Invoice(const std::string& body) {
  return Document("Invoice", "urn:oasis:names:specification:ubl:schema:xsd:Invoice-2", body);
}

// The aggregate and basic elements are shared with the invoice, but the body has to use the names
// that belong to a credit note, such as cbc:CreditNoteTypeCode and cac:CreditNoteLine.
std::string CreditNote(const std::string& body) {
  return Document("CreditNote", "urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2", body);
}

// Both wrapping levels show up again in the hit lines: an element left over in the fragment is
// named with the path cac:AccountingSupplierParty/cac:Party/ in front of it.
std::string Seller(const std::string& party) {
  return "<cac:AccountingSupplierParty><cac:Party>" + party + "</cac:Party></cac:AccountingSupplierParty>";
}

// Takes the same kind of fragment as Seller, so one address or tax scheme text can be put under
// either party and must then land in keys with the other prefix, for example buyer_street2 instead
// of seller_street2.
std::string Buyer(const std::string& party) {
  return "<cac:AccountingCustomerParty><cac:Party>" + party + "</cac:Party></cac:AccountingCustomerParty>";
}

// Writes an invoice line whatever the root is; the credit note test therefore spells out its
// cac:CreditNoteLine by hand.
std::string Line(const std::string& members) { return "<cac:InvoiceLine>" + members + "</cac:InvoiceLine>"; }

// Filters the hits down to the complaints about values that were left out. An empty result is the
// proof, used throughout, that the import consumed the whole body; a new wording for such a
// complaint has to be added here, or those checks would pass without seeing it.
std::vector<std::string> NotTakenLines(const TMessages& hits) {
  std::vector<std::string> lines;
  for (const std::string& hit : hits) {
    // Two wordings count. rfind with position 0 is a starts-with test for "Nicht übernommen: ...";
    // the lower-case form with its leading blank catches lines that begin with something else,
    // such as "Position 1 nicht übernommen: ..." or "seller_name: widersprüchliche Angaben im XML,
    // nicht übernommen: A, B".
    if (hit.rfind("Nicht übernommen", 0) == 0 || hit.find(" nicht übernommen") != std::string::npos) {
      lines.push_back(hit);
    }
  }
  return lines;
}

// Binary mode keeps line ends as they are on each platform, since the result is compared byte for
// byte with a decoded attachment. A file that cannot be opened gives an empty string and no error
// here; the comparison in Rewritten is what then reports it.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The document the UBL writer makes of the imported draft; its embedded files are the ones the
// original draft attached, so they are read from the same folder under the same names.
std::string Rewritten(TImportedInvoice& imported, const std::string& folder) {
  // The import hands embedded files over as bytes in a list of their own, each with the index of
  // the attachment it belongs to. This loop turns them back into named files of the draft, which
  // is why the parameter is a reference that is changed.
  for (const TEmbeddedFile& file : imported.files) {
    // An expectation and not an assertion: the loop goes on after a mismatch, so one run names
    // each file that differs.
    EXPECT_EQ(ReadFile(folder + "/" + file.name), file.bytes) << file.name;
    // file.attachment is a zero-based index into Attachments(), not a position in files. The two
    // differ as soon as an attachment that is a mere address stands before an embedded one.
    imported.invoice.Attachments()[file.attachment].File = file.name;
  }
  // The attachments now hold bare file names, so the folder has to be set before the writer is
  // called.
  imported.invoice.SetFolder(folder);
  return BuildInvoiceXml(imported.invoice, TFormat::kXRechnungUbl);
}

// SecondHalfDraft with a third Skonto tier and two more accounts, the second naming the first
// one's means.
TInvoice FurtherMeansDraft() {
  // Starts from a draft that already has its main means of payment and adds to it, so that the
  // round trip covers the plain keys and the list of further means in one document.
  TInvoice draft = SecondHalfDraft();
  // The third tier gets days and a percentage but no base amount: a base belongs to the first
  // tier's key, skonto_base, and a later tier with a different one cannot be held.
  SetFields(draft, {{"skonto3_days", "45"}, {"skonto3_percent", "0.5"}});
  TPaymentMeans second;
  // Means and Bic stay empty here while the entry after it fills both, so the round trip sees an
  // account with the least and one with all of its members.
  second.Iban = "DE75512108001245126199";
  second.AccountName = "Zweitkonto";
  TPaymentMeans third;
  third.Means = "30";
  third.Iban = "AT611904300234573201";
  // The angle brackets are deliberate input: the name survives only if the writer escapes it and
  // the reader undoes the escaping.
  third.AccountName = "Konto <Wien>";
  third.Bic = "BKAUATWW";
  // Assigning replaces whatever list the base draft had. The order counts, because the written
  // documents are compared as text.
  draft.MorePaymentMeans() = {second, third};
  return draft;
}

// Each draft is written, imported and written again, and the two texts must be identical. The
// drafts themselves are not compared, so a member may come back in another form as long as it
// produces the same XML; a member the writer leaves out altogether would go unnoticed here.
TEST(ReadUblInvoice, WhatTheWriterWritesComesBackAsTheSameDocument) {
  // The VAT point as a code; a note with a subject first; UBL's placeholder for the buyer's
  // missing order number beside the sales order; the buyer's legal registration.
  TInvoice header_code = HeaderTermsDraft();
  // The empty strings clear what HeaderTermsDraft may have set. The date has to go when the code
  // is set, as the case is about the VAT point stated as a code alone; the plain note is emptied
  // so that it does not stand beside the other one.
  SetFields(header_code, {{"type", "381"}, {"tax_point_date", ""}, {"tax_point_code", "35"}, {"note", ""},
                          {"buyer_legal_id", "HRB 4711"}, {"buyer_legal_id_scheme", "0204"}});
  struct TCase {
    const char* name;
    TInvoice draft;
  };
  // The table holds the drafts by value, so changing one case cannot affect another. A draft with
  // new members needs a row here, since this is the check that reader and writer agree on them.
  const TCase kCases[] = {
      {"minimal", MinimalXRechnungDraft()},
      {"version 1, every field", FullXRechnungDraft()},
      {"credit note", Version2CreditNoteDraft()},
      {"second half", SecondHalfDraft()},
      {"direct debit", DirectDebitDraft()},
      {"card", CardDraft()},
      {"the terms of lines and items", LineTermsDraft()},
      {"further means of payment and a third Skonto tier", FurtherMeansDraft()},
      {"header terms", HeaderTermsDraft()},
      {"header terms of a credit note with a VAT point code, a sales order alone", header_code},
  };
  for (const TCase& c : kCases) {
    // The trace names the draft in each failure below it; without it a difference between two long
    // XML texts would not tell which row it came from.
    SCOPED_TRACE(c.name);
    const std::string written = BuildInvoiceXml(c.draft, TFormat::kXRechnungUbl);
    // Not const, because Rewritten fills the file names and the folder into this object.
    TImportedInvoice imported = ImportInvoiceXml(written);
    // Needed beside the comparison of the texts: equal output would not show that the import had
    // also complained about a value it did take or that the writer derives anew.
    EXPECT_THAT(NotTakenLines(imported.hits), testing::IsEmpty());
    // The totals in the document were computed by the writer from the same draft. A deviation
    // reported here means that lines, charges or rates were read differently from how they were
    // written.
    EXPECT_THAT(imported.hits, Not(Contains(HasSubstr("Summe weicht ab"))));
    // The first writing is the expected side, the second the actual one. Rewritten also checks the
    // attachment bytes before it writes, so a damaged file shows up under its own name first.
    EXPECT_EQ(written, Rewritten(imported, AttachmentFolder()));
  }
}

TEST(ReadUblInvoice, NamesTheSyntaxAndTheProfile) {
  const TImportedInvoice imported = ImportInvoiceXml(BuildInvoiceXml(MinimalXRechnungDraft(), TFormat::kXRechnungUbl));
  // Must be an assertion, because the next check reads hits[1] and would run past the end of a
  // shorter list.
  ASSERT_GE(imported.hits.size(), 2u);
  // Checked by position and not with Contains: syntax and profile belong in the second hit line.
  // Moving the lines at the head of the list breaks this on purpose.
  EXPECT_EQ("Syntax: UBL, Profil (BT-24): urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0",
            imported.hits[1]);
  // The version belongs to the draft that the import creates and has nothing to do with the
  // version number inside the profile string above.
  EXPECT_EQ(2, imported.invoice.Version());
}

// One row checks one key. A fragment that fills several keys therefore appears in several rows,
// each naming another key. The document is an owned string because it is put together at run time;
// key and value are literals and outlive the table.
struct TFieldCase {
  const char* name;
  std::string document;
  const char* key;
  const char* value;
};

// Each element of the body lands in its key, with its hit line, and nothing of the body is
// left unnamed.
TEST(ReadUblInvoice, TakesEachElementIntoItsKey) {
  // One address serves both parties, which shows that the key prefix comes from the surrounding
  // party and not from the address. AdditionalStreetName has a key of its own, so "Hof" must end
  // up in seller_street2 and not be joined to the street.
  const std::string address =
      "<cac:PostalAddress><cbc:StreetName>Hauptstraße 1</cbc:StreetName><cbc:AdditionalStreetName>Hof"
      "</cbc:AdditionalStreetName><cbc:CityName>Berlin</cbc:CityName><cbc:PostalZone>10115</cbc:PostalZone>"
      "<cac:Country><cbc:IdentificationCode>AT</cbc:IdentificationCode></cac:Country></cac:PostalAddress>";
  // The scheme's ID decides the key: with VAT the CompanyID goes to seller_vat, buyer_vat or
  // taxrep_vat depending on the party around it, while FC in a row further down sends the seller's
  // number to seller_tax.
  const std::string vat =
      "<cac:PartyTaxScheme><cbc:CompanyID>DE123456789</cbc:CompanyID><cac:TaxScheme><cbc:ID>VAT</cbc:ID>"
      "</cac:TaxScheme></cac:PartyTaxScheme>";
  // Start and end are tested in separate rows, yet each row also fails if the other date is left
  // unnamed, since the whole period is in its body.
  const std::string period =
      "<cac:InvoicePeriod><cbc:StartDate>2024-03-01</cbc:StartDate><cbc:EndDate>2024-03-31</cbc:EndDate>"
      "</cac:InvoicePeriod>";
  const std::string preceding =
      "<cac:BillingReference><cac:InvoiceDocumentReference><cbc:ID>R-0</cbc:ID><cbc:IssueDate>2024-01-02"
      "</cbc:IssueDate></cac:InvoiceDocumentReference></cac:BillingReference>";
  // Two identifiers sit side by side and only the schemeID tells them apart: the one with SEPA is
  // the creditor's and goes to creditor_id, the one without a scheme is payee_id. Reading them by
  // position would swap them in a document with the other order.
  const std::string payee =
      "<cac:PayeeParty><cac:PartyIdentification><cbc:ID>F-77</cbc:ID></cac:PartyIdentification>"
      "<cac:PartyIdentification><cbc:ID schemeID=\"SEPA\">DE98ZZZ09999999999</cbc:ID></cac:PartyIdentification>"
      "<cac:PartyName><cbc:Name>Factoring</cbc:Name></cac:PartyName><cac:PartyLegalEntity><cbc:CompanyID>HRB 9"
      "</cbc:CompanyID></cac:PartyLegalEntity></cac:PayeeParty>";
  // Built with the vat fragment from above, so that declaration has to stay before this one. The
  // representative is a party without the inner cac:Party level that seller and buyer have.
  const std::string representative =
      "<cac:TaxRepresentativeParty><cac:PartyName><cbc:Name>Kanzlei</cbc:Name></cac:PartyName>"
      "<cac:PostalAddress><cbc:StreetName>Kai 5</cbc:StreetName><cbc:CityName>Wien</cbc:CityName>"
      "<cbc:PostalZone>1010</cbc:PostalZone><cac:Country><cbc:IdentificationCode>AT</cbc:IdentificationCode>"
      "</cac:Country></cac:PostalAddress>" + vat + "</cac:TaxRepresentativeParty>";
  // Three sources feed the delivery keys: the date is a direct child, the place ID and the address
  // belong to the location, and the name comes from the delivery party.
  const std::string delivery =
      "<cac:Delivery><cbc:ActualDeliveryDate>2024-03-14</cbc:ActualDeliveryDate><cac:DeliveryLocation>"
      "<cbc:ID>LAGER-3</cbc:ID><cac:Address><cbc:StreetName>Kai 1</cbc:StreetName><cbc:CityName>Hamburg"
      "</cbc:CityName><cbc:PostalZone>20095</cbc:PostalZone><cac:Country><cbc:IdentificationCode>DE"
      "</cbc:IdentificationCode></cac:Country></cac:Address></cac:DeliveryLocation><cac:DeliveryParty>"
      "<cac:PartyName><cbc:Name>Lager Nord</cbc:Name></cac:PartyName></cac:DeliveryParty></cac:Delivery>";
  // Three different elements called cbc:ID or close to it meet here: PaymentID is the reference,
  // the ID of the account is the IBAN, and the ID of the branch inside it is the BIC. The reader
  // has to go by the whole path.
  const std::string transfer =
      "<cac:PaymentMeans><cbc:PaymentMeansCode>58</cbc:PaymentMeansCode><cbc:PaymentID>VWZ 1</cbc:PaymentID>"
      "<cac:PayeeFinancialAccount><cbc:ID>DE89370400440532013000</cbc:ID><cbc:Name>Müller</cbc:Name>"
      "<cac:FinancialInstitutionBranch><cbc:ID>COBADEFFXXX</cbc:ID></cac:FinancialInstitutionBranch>"
      "</cac:PayeeFinancialAccount></cac:PaymentMeans>";
  // The network "NA" is taken as no information and passes without a hit line; a real name such as
  // VISA has no key and must be named, which another test below checks.
  const std::string card =
      "<cac:PaymentMeans><cbc:PaymentMeansCode>54</cbc:PaymentMeansCode><cac:CardAccount>"
      "<cbc:PrimaryAccountNumberID>4321</cbc:PrimaryAccountNumberID><cbc:NetworkID>NA</cbc:NetworkID>"
      "<cbc:HolderName>Max Muster</cbc:HolderName></cac:CardAccount></cac:PaymentMeans>";
  // Here the account belongs to the payer and sits inside the mandate, so it must fill
  // debited_iban and leave iban alone.
  const std::string debit =
      "<cac:PaymentMeans><cbc:PaymentMeansCode>59</cbc:PaymentMeansCode><cac:PaymentMandate><cbc:ID>M-1</cbc:ID>"
      "<cac:PayerFinancialAccount><cbc:ID>DE02120300000000202051</cbc:ID></cac:PayerFinancialAccount>"
      "</cac:PaymentMandate></cac:PaymentMeans>";
  // A single note carries free text and the Skonto lines. The text before the first #SKONTO#
  // becomes payment_terms without its line break, and each marked line becomes a tier: 14 days at
  // 2.00 on a base of 100.00, then 30 days at 1.50. Both tiers state the same base, so skonto_base
  // covers both and nothing is left over.
  const std::string terms =
      "<cac:PaymentTerms><cbc:Note>Zahlbar in 30 Tagen.\n#SKONTO#TAGE=14#PROZENT=2.00#BASISBETRAG=100.00#\n"
      "#SKONTO#TAGE=30#PROZENT=1.50#BASISBETRAG=100.00#\n</cbc:Note></cac:PaymentTerms>";
  // The reason belongs to the tax category, and the key ends in the category's letter: category E
  // gives exemption_code_e and exemption_reason_e.
  const std::string exempt =
      "<cac:TaxTotal><cbc:TaxAmount currencyID=\"EUR\">0.00</cbc:TaxAmount><cac:TaxSubtotal>"
      "<cbc:TaxableAmount currencyID=\"EUR\">120.00</cbc:TaxableAmount><cbc:TaxAmount currencyID=\"EUR\">0.00"
      "</cbc:TaxAmount><cac:TaxCategory><cbc:ID>E</cbc:ID><cbc:Percent>0</cbc:Percent>"
      "<cbc:TaxExemptionReasonCode>VATEX-EU-132-1I</cbc:TaxExemptionReasonCode><cbc:TaxExemptionReason>"
      "Steuerfrei</cbc:TaxExemptionReason><cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme></cac:TaxCategory>"
      "</cac:TaxSubtotal></cac:TaxTotal>";
  // Put in front of bodies whose amounts carry a currencyID. An amount in a currency other than
  // the document's is named as not taken, so these rows need the two to agree to keep that list
  // empty.
  const std::string euro = "<cbc:DocumentCurrencyCode>EUR</cbc:DocumentCurrencyCode>";
  // The total is in EUR while the document is in CHF, and EUR is the declared tax currency. That
  // match makes 9.50 the VAT in the accounting currency and not the document's own VAT total.
  const std::string tax_currency =
      "<cbc:DocumentCurrencyCode>CHF</cbc:DocumentCurrencyCode><cbc:TaxCurrencyCode>EUR</cbc:TaxCurrencyCode>"
      "<cac:TaxTotal><cbc:TaxAmount currencyID=\"EUR\">9.50</cbc:TaxAmount></cac:TaxTotal>";
  // The stated gross amount goes to expected_gross, a key for comparison, while prepaid and
  // rounding are real inputs of the draft. The rounding is negative so that a lost sign would
  // show.
  const std::string totals =
      euro + "<cac:LegalMonetaryTotal><cbc:TaxInclusiveAmount currencyID=\"EUR\">119.00</cbc:TaxInclusiveAmount>"
             "<cbc:PrepaidAmount currencyID=\"EUR\">10.00</cbc:PrepaidAmount><cbc:PayableRoundingAmount "
             "currencyID=\"EUR\">-0.01</cbc:PayableRoundingAmount></cac:LegalMonetaryTotal>";
  // The type code 50 is what makes this reference a project; with 130 the same element names the
  // invoiced object, and without a code it is treated as an attachment.
  const std::string project_document =
      "<cac:AdditionalDocumentReference><cbc:ID>PRJ-9</cbc:ID><cbc:DocumentTypeCode>50</cbc:DocumentTypeCode>"
      "</cac:AdditionalDocumentReference>";
  // Most values are compared as the XML text states them, so "2.00" must not come back as "2". The
  // entity in the seller's name is the exception: the document has &amp;amp; in its source form
  // and the key holds the plain character.
  const TFieldCase kCases[] = {
      {"number", Invoice("<cbc:ID>R-1</cbc:ID>"), "number", "R-1"},
      {"date", Invoice("<cbc:IssueDate>2024-03-15</cbc:IssueDate>"), "date", "2024-03-15"},
      {"due date", Invoice("<cbc:DueDate>2024-04-30</cbc:DueDate>"), "due_date", "2024-04-30"},
      {"type", Invoice("<cbc:InvoiceTypeCode>384</cbc:InvoiceTypeCode>"), "type", "384"},
      {"note", Invoice("<cbc:Note>Danke.</cbc:Note>"), "note", "Danke."},
      {"currency", Invoice("<cbc:DocumentCurrencyCode>USD</cbc:DocumentCurrencyCode>"), "currency", "USD"},
      {"tax currency", Invoice("<cbc:TaxCurrencyCode>EUR</cbc:TaxCurrencyCode>"), "tax_currency", "EUR"},
      {"accounting reference", Invoice("<cbc:AccountingCost>KST 1</cbc:AccountingCost>"),
       "buyer_accounting_reference", "KST 1"},
      {"buyer reference", Invoice("<cbc:BuyerReference>04011000-1</cbc:BuyerReference>"), "buyer_reference",
       "04011000-1"},
      {"period start", Invoice(period), "period_start", "2024-03-01"},
      {"period end", Invoice(period), "period_end", "2024-03-31"},
      {"order", Invoice("<cac:OrderReference><cbc:ID>B-7</cbc:ID></cac:OrderReference>"), "order_reference", "B-7"},
      {"preceding number", Invoice(preceding), "preceding_number", "R-0"},
      {"preceding date", Invoice(preceding), "preceding_date", "2024-01-02"},
      {"contract", Invoice("<cac:ContractDocumentReference><cbc:ID>V-1</cbc:ID></cac:ContractDocumentReference>"),
       "contract_reference", "V-1"},
      {"project", Invoice("<cac:ProjectReference><cbc:ID>P-1</cbc:ID></cac:ProjectReference>"), "project_reference",
       "P-1"},
      {"seller e-mail", Invoice(Seller("<cbc:EndpointID schemeID=\"EM\">r@m.example</cbc:EndpointID>")),
       "seller_email", "r@m.example"},
      {"seller endpoint", Invoice(Seller("<cbc:EndpointID schemeID=\"9930\">DE123456789</cbc:EndpointID>")),
       "seller_endpoint", "DE123456789"},
      {"seller endpoint scheme", Invoice(Seller("<cbc:EndpointID schemeID=\"9930\">DE123456789</cbc:EndpointID>")),
       "seller_endpoint_scheme", "9930"},
      {"seller id", Invoice(Seller("<cac:PartyIdentification><cbc:ID schemeID=\"0088\">4000001123452</cbc:ID>"
                                   "</cac:PartyIdentification>")),
       "seller_id", "4000001123452"},
      {"seller id scheme", Invoice(Seller("<cac:PartyIdentification><cbc:ID schemeID=\"0088\">4000001123452"
                                          "</cbc:ID></cac:PartyIdentification>")),
       "seller_id_scheme", "0088"},
      {"creditor on the seller", Invoice(Seller("<cac:PartyIdentification><cbc:ID schemeID=\"SEPA\">"
                                                "DE98ZZZ09999999999</cbc:ID></cac:PartyIdentification>")),
       "creditor_id", "DE98ZZZ09999999999"},
      {"seller street", Invoice(Seller(address)), "seller_street", "Hauptstraße 1"},
      {"seller street 2", Invoice(Seller(address)), "seller_street2", "Hof"},
      {"seller city", Invoice(Seller(address)), "seller_city", "Berlin"},
      {"seller postcode", Invoice(Seller(address)), "seller_zip", "10115"},
      {"seller country", Invoice(Seller(address)), "seller_country", "AT"},
      {"seller VAT", Invoice(Seller(vat)), "seller_vat", "DE123456789"},
      // Any tax scheme but VAT names the seller's tax number.
      {"seller tax number", Invoice(Seller("<cac:PartyTaxScheme><cbc:CompanyID>12/345/67890</cbc:CompanyID>"
                                           "<cac:TaxScheme><cbc:ID>FC</cbc:ID></cac:TaxScheme></cac:PartyTaxScheme>")),
       "seller_tax", "12/345/67890"},
      {"seller name", Invoice(Seller("<cac:PartyLegalEntity><cbc:RegistrationName>Müller &amp; Söhne"
                                     "</cbc:RegistrationName></cac:PartyLegalEntity>")),
       "seller_name", "Müller & Söhne"},
      {"seller registration", Invoice(Seller("<cac:PartyLegalEntity><cbc:CompanyID>HRB 1</cbc:CompanyID>"
                                             "</cac:PartyLegalEntity>")),
       "seller_legal_id", "HRB 1"},
      {"contact name", Invoice(Seller("<cac:Contact><cbc:Name>Erika</cbc:Name></cac:Contact>")), "contact_name",
       "Erika"},
      {"contact phone", Invoice(Seller("<cac:Contact><cbc:Telephone>030 1</cbc:Telephone></cac:Contact>")),
       "contact_phone", "030 1"},
      {"contact e-mail",
       Invoice(Seller("<cac:Contact><cbc:ElectronicMail>e@m.example</cbc:ElectronicMail></cac:Contact>")),
       "contact_email", "e@m.example"},
      {"buyer e-mail", Invoice(Buyer("<cbc:EndpointID schemeID=\"EM\">b@x.example</cbc:EndpointID>")),
       "buyer_email", "b@x.example"},
      {"buyer endpoint", Invoice(Buyer("<cbc:EndpointID schemeID=\"0204\">04011000-1</cbc:EndpointID>")),
       "buyer_endpoint", "04011000-1"},
      {"buyer id", Invoice(Buyer("<cac:PartyIdentification><cbc:ID>K-5</cbc:ID></cac:PartyIdentification>")),
       "buyer_id", "K-5"},
      {"buyer street 2", Invoice(Buyer(address)), "buyer_street2", "Hof"},
      {"buyer country", Invoice(Buyer(address)), "buyer_country", "AT"},
      {"buyer VAT", Invoice(Buyer(vat)), "buyer_vat", "DE123456789"},
      {"buyer name", Invoice(Buyer("<cac:PartyLegalEntity><cbc:RegistrationName>Beispiel AG</cbc:RegistrationName>"
                                   "</cac:PartyLegalEntity>")),
       "buyer_name", "Beispiel AG"},
      {"payee id", Invoice(payee), "payee_id", "F-77"},
      {"creditor on the payee", Invoice(payee), "creditor_id", "DE98ZZZ09999999999"},
      {"payee name", Invoice(payee), "payee_name", "Factoring"},
      {"payee registration", Invoice(payee), "payee_legal_id", "HRB 9"},
      {"tax representative", Invoice(representative), "taxrep_name", "Kanzlei"},
      {"tax representative street", Invoice(representative), "taxrep_street", "Kai 5"},
      {"tax representative city", Invoice(representative), "taxrep_city", "Wien"},
      {"tax representative postcode", Invoice(representative), "taxrep_zip", "1010"},
      {"tax representative country", Invoice(representative), "taxrep_country", "AT"},
      {"tax representative VAT", Invoice(representative), "taxrep_vat", "DE123456789"},
      {"delivery date", Invoice(delivery), "delivery_date", "2024-03-14"},
      {"delivery place", Invoice(delivery), "delivery_location_id", "LAGER-3"},
      {"delivery street", Invoice(delivery), "delivery_street", "Kai 1"},
      {"delivery city", Invoice(delivery), "delivery_city", "Hamburg"},
      {"delivery postcode", Invoice(delivery), "delivery_zip", "20095"},
      {"delivery country", Invoice(delivery), "delivery_country", "DE"},
      {"delivery name", Invoice(delivery), "delivery_name", "Lager Nord"},
      {"means of payment", Invoice(transfer), "payment_means", "58"},
      {"payment reference", Invoice(transfer), "payment_reference", "VWZ 1"},
      {"IBAN", Invoice(transfer), "iban", "DE89370400440532013000"},
      {"account name", Invoice(transfer), "account_name", "Müller"},
      {"BIC", Invoice(transfer), "bic", "COBADEFFXXX"},
      {"card", Invoice(card), "card_number", "4321"},
      {"card holder", Invoice(card), "card_holder", "Max Muster"},
      {"mandate", Invoice(debit), "mandate_reference", "M-1"},
      {"debited account", Invoice(debit), "debited_iban", "DE02120300000000202051"},
      {"payment terms", Invoice(terms), "payment_terms", "Zahlbar in 30 Tagen."},
      {"Skonto days", Invoice(terms), "skonto_days", "14"},
      {"Skonto percent", Invoice(terms), "skonto_percent", "2.00"},
      {"Skonto base", Invoice(terms), "skonto_base", "100.00"},
      {"second Skonto days", Invoice(terms), "skonto2_days", "30"},
      {"second Skonto percent", Invoice(terms), "skonto2_percent", "1.50"},
      {"exemption code", Invoice(euro + exempt), "exemption_code_e", "VATEX-EU-132-1I"},
      {"exemption reason", Invoice(euro + exempt), "exemption_reason_e", "Steuerfrei"},
      {"VAT in the accounting currency", Invoice(tax_currency), "tax_in_tax_currency", "9.50"},
      {"gross", Invoice(totals), "expected_gross", "119.00"},
      {"prepaid", Invoice(totals), "prepaid", "10.00"},
      {"rounding", Invoice(totals), "rounding", "-0.01"},
      {"credit note type", CreditNote("<cbc:CreditNoteTypeCode>381</cbc:CreditNoteTypeCode>"), "type", "381"},
      // A credit note states the due date with its means of payment and its project as a
      // referenced document.
      {"credit note due date",
       CreditNote("<cac:PaymentMeans><cbc:PaymentDueDate>2024-04-30</cbc:PaymentDueDate></cac:PaymentMeans>"),
       "due_date", "2024-04-30"},
      {"credit note project", CreditNote(project_document), "project_reference", "PRJ-9"},
  };
  for (const TFieldCase& c : kCases) {
    // Several rows share a document, so the trace with the row's name is what identifies the key
    // that failed.
    SCOPED_TRACE(c.name);
    const TImportedInvoice imported = ImportInvoiceXml(c.document);
    EXPECT_EQ(c.value, imported.invoice.GetValue(c.key));
    // The complete hit line is compared, for example "due_date = 2024-04-30 [aus XML]". The value
    // passes through ShownName first, so the expectation follows the same display rule as the
    // message and holds for umlauts and longer texts too.
    EXPECT_THAT(imported.hits, Contains(std::string(c.key) + " = " + ShownName(c.value) + " [aus XML]"));
    // This turns each row into a check of its whole body: an element that fills no key makes the
    // row fail even if the key under test is right.
    EXPECT_THAT(NotTakenLines(imported.hits), testing::IsEmpty());
  }
}

TEST(ReadUblInvoice, TakesEveryMemberOfALine) {
  // The two charges of the line write their indicator differently, "false" and "1", as XML Schema
  // allows both forms. The third AllowanceCharge sits inside cac:Price and is no charge of the
  // line: it explains the gross price. Its numbers agree, 90 - 80.1234 = 9.8766, so the import has
  // nothing to report about it.
  const std::string line = Line(
      "<cbc:ID>L-1</cbc:ID><cbc:Note>Vor Ort</cbc:Note><cbc:InvoicedQuantity unitCode=\"HUR\">1.5"
      "</cbc:InvoicedQuantity><cbc:LineExtensionAmount currencyID=\"EUR\">111.00</cbc:LineExtensionAmount>"
      "<cbc:AccountingCost>KST 4711</cbc:AccountingCost><cac:InvoicePeriod><cbc:StartDate>2024-03-01"
      "</cbc:StartDate><cbc:EndDate>2024-03-02</cbc:EndDate></cac:InvoicePeriod><cac:OrderLineReference>"
      "<cbc:LineID>7</cbc:LineID></cac:OrderLineReference><cac:DocumentReference><cbc:ID schemeID=\"ABZ\">"
      "ANG-9</cbc:ID><cbc:DocumentTypeCode>130</cbc:DocumentTypeCode></cac:DocumentReference><cac:AllowanceCharge>"
      "<cbc:ChargeIndicator>false</cbc:ChargeIndicator><cbc:AllowanceChargeReasonCode>95"
      "</cbc:AllowanceChargeReasonCode><cbc:AllowanceChargeReason>Treue</cbc:AllowanceChargeReason>"
      "<cbc:MultiplierFactorNumeric>10</cbc:MultiplierFactorNumeric><cbc:Amount currencyID=\"EUR\">12.00"
      "</cbc:Amount><cbc:BaseAmount currencyID=\"EUR\">120.00</cbc:BaseAmount></cac:AllowanceCharge>"
      "<cac:AllowanceCharge><cbc:ChargeIndicator>1</cbc:ChargeIndicator><cbc:Amount currencyID=\"EUR\">3.00"
      "</cbc:Amount></cac:AllowanceCharge><cac:Item><cbc:Description>Vor Ort &amp; per Telefon</cbc:Description>"
      "<cbc:Name>Beratung</cbc:Name><cac:BuyersItemIdentification><cbc:ID>K-3</cbc:ID></cac:BuyersItemIdentification>"
      "<cac:SellersItemIdentification><cbc:ID>B-1</cbc:ID></cac:SellersItemIdentification>"
      "<cac:StandardItemIdentification><cbc:ID schemeID=\"0160\">4000001123452</cbc:ID>"
      "</cac:StandardItemIdentification><cac:OriginCountry><cbc:IdentificationCode>AT</cbc:IdentificationCode>"
      "</cac:OriginCountry><cac:CommodityClassification><cbc:ItemClassificationCode listID=\"HS\" "
      "listVersionID=\"2022\">8703</cbc:ItemClassificationCode></cac:CommodityClassification>"
      "<cac:CommodityClassification><cbc:ItemClassificationCode listID=\"IB\">0721-880X</cbc:ItemClassificationCode>"
      "</cac:CommodityClassification><cac:ClassifiedTaxCategory><cbc:ID>S</cbc:ID><cbc:Percent>19</cbc:Percent>"
      "<cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme></cac:ClassifiedTaxCategory><cac:AdditionalItemProperty>"
      "<cbc:Name>Farbe</cbc:Name><cbc:Value>rot</cbc:Value></cac:AdditionalItemProperty></cac:Item><cac:Price><cbc:PriceAmount currencyID=\"EUR\">80.1234</cbc:PriceAmount><cbc:BaseQuantity "
      "unitCode=\"HUR\">1</cbc:BaseQuantity><cac:AllowanceCharge><cbc:ChargeIndicator>false</cbc:ChargeIndicator>"
      "<cbc:Amount currencyID=\"EUR\">9.8766</cbc:Amount><cbc:BaseAmount currencyID=\"EUR\">90</cbc:BaseAmount>"
      "</cac:AllowanceCharge></cac:Price>");
  // The document currency is stated because each amount in the line carries EUR; see the check for
  // left-out values that follows.
  const TImportedInvoice imported =
      ImportInvoiceXml(Invoice("<cbc:DocumentCurrencyCode>EUR</cbc:DocumentCurrencyCode>" + line));
  EXPECT_THAT(NotTakenLines(imported.hits), testing::IsEmpty());
  // An assertion, since the reference taken next would be invalid for an empty list.
  ASSERT_EQ(1u, imported.invoice.Lines().size());
  const TInvoiceLine& taken = imported.invoice.Lines()[0];
  EXPECT_EQ("Beratung", taken.Description);
  EXPECT_EQ("HUR", taken.UnitCode);
  // Quantities are integers in ten-thousandths: 1.5 is stored as 15000.
  EXPECT_EQ(15000, taken.Quantity);
  // The price uses the same scale, so the four decimals of 80.1234 fit exactly as 801234. A fifth
  // decimal could not be held, and such a line is refused as a whole.
  EXPECT_EQ(801234, taken.UnitPrice);
  EXPECT_EQ("S", taken.Category);
  // Unlike quantity and price, the rate is a plain whole percentage without a scale.
  EXPECT_EQ(19, taken.VatRate);
  // The expected details are built in full and compared as one object. Members that are not set
  // here must be at their defaults in the import as well, so a value that lands in the wrong
  // member fails twice over.
  TLineDetails details;
  details.LineId = "L-1";
  details.AccountingReference = "KST 4711";
  details.ObjectId = "ANG-9";
  details.ObjectIdScheme = "ABZ";
  details.ItemDescription = "Vor Ort & per Telefon";
  details.BuyerItemId = "K-3";
  details.StandardId = "4000001123452";
  details.StandardIdScheme = "0160";
  details.OriginCountry = "AT";
  // Both classifications are kept in document order. Code is the element's text, Scheme its listID
  // and Version its listVersionID; the second one states no version, so that member stays empty.
  details.Classifications.resize(2);
  details.Classifications[0].Code = "8703";
  details.Classifications[0].Scheme = "HS";
  details.Classifications[0].Version = "2022";
  details.Classifications[1].Code = "0721-880X";
  details.Classifications[1].Scheme = "IB";
  details.Attributes.resize(1);
  details.Attributes[0].Name = "Farbe";
  details.Attributes[0].Value = "rot";
  // The base quantity of the price, 1, on the same scale of ten-thousandths.
  details.PriceQuantity = 10000;
  // Taken from the BaseAmount of the price's allowance, 90. The discount has no member of its own,
  // as it follows from gross price minus net price.
  details.GrossPrice = 900000;
  details.Note = "Vor Ort";
  details.ItemId = "B-1";
  details.OrderLine = "7";
  details.PeriodStart = "2024-03-01";
  details.PeriodEnd = "2024-03-02";
  // Amounts of charges are scaled as well: 12.00 becomes 120000. The kind comes from the
  // indicator, "false" giving an allowance.
  TAllowanceCharge loyalty = MakeCharge("allowance", 120000, "Treue", "95");
  // The percentage is also stored in ten-thousandths, 10 as 100000, although the VAT rate of the
  // line is a plain number. The base of 120.00 becomes 1200000, and 10 percent of it is the 12.00
  // above.
  loyalty.Percent = 100000;
  loyalty.Base = 1200000;
  // The indicator "1" makes the second one a charge. It states neither reason nor code, and both
  // stay empty instead of being filled with a default.
  details.Charges = {loyalty, MakeCharge("charge", 30000, "", "")};
  EXPECT_EQ(details, taken.Details());
  // The summary drops trailing zeros and counts the charges of the line alone: 2, without the
  // allowance inside the price.
  EXPECT_THAT(imported.hits, Contains("Position 1: Beratung = 1.5 HUR x 80.1234, S 19 %, 2 Zu-/Abschläge [aus XML]"));
}

TEST(ReadUblInvoice, ACreditNoteLineStatesItsCreditedQuantity) {
  // The quantity is in cbc:CreditedQuantity and the line in cac:CreditNoteLine; the invoice's
  // names do not occur, so both have to be known to the reader. There is no price, which is no
  // reason to leave the line out.
  const TImportedInvoice imported = ImportInvoiceXml(CreditNote(
      "<cac:CreditNoteLine><cbc:ID>1</cbc:ID><cbc:CreditedQuantity unitCode=\"C62\">-2</cbc:CreditedQuantity>"
      "<cac:Item><cbc:Name>Rücknahme</cbc:Name></cac:Item></cac:CreditNoteLine>"));
  EXPECT_THAT(NotTakenLines(imported.hits), testing::IsEmpty());
  ASSERT_EQ(1u, imported.invoice.Lines().size());
  // The sign is kept as stated: -2 becomes -20000. The reader does not turn the quantity round
  // because the document is a credit note.
  EXPECT_EQ(-20000, imported.invoice.Lines()[0].Quantity);
  EXPECT_EQ("C62", imported.invoice.Lines()[0].UnitCode);
}

TEST(ReadUblInvoice, TakesDocumentChargesAndAttachments) {
  // The indicators use the remaining spellings, "0" and "true". The embedded file's Base64 text is
  // broken by a line end in the middle, which the decoder has to skip, and the second reference
  // has an address in place of a file.
  const TImportedInvoice imported = ImportInvoiceXml(Invoice(
      "<cbc:DocumentCurrencyCode>EUR</cbc:DocumentCurrencyCode>"
      "<cac:AdditionalDocumentReference><cbc:ID>Doc-1</cbc:ID><cbc:DocumentDescription>Stunden"
      "</cbc:DocumentDescription><cac:Attachment><cbc:EmbeddedDocumentBinaryObject mimeCode=\"application/pdf\" "
      "filename=\"stunden.pdf\">JVBERi0x\nLjQK</cbc:EmbeddedDocumentBinaryObject></cac:Attachment>"
      "</cac:AdditionalDocumentReference><cac:AdditionalDocumentReference><cbc:ID>Doc-2</cbc:ID><cac:Attachment>"
      "<cac:ExternalReference><cbc:URI>https://example.org/b</cbc:URI></cac:ExternalReference></cac:Attachment>"
      "</cac:AdditionalDocumentReference>"
      "<cac:AllowanceCharge><cbc:ChargeIndicator>0</cbc:ChargeIndicator><cbc:AllowanceChargeReason>Rabatt"
      "</cbc:AllowanceChargeReason><cbc:Amount currencyID=\"EUR\">5.00</cbc:Amount><cac:TaxCategory><cbc:ID>S"
      "</cbc:ID><cbc:Percent>19</cbc:Percent><cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme></cac:TaxCategory>"
      "</cac:AllowanceCharge><cac:AllowanceCharge><cbc:ChargeIndicator>true</cbc:ChargeIndicator>"
      "<cbc:AllowanceChargeReasonCode>FC</cbc:AllowanceChargeReasonCode><cbc:Amount currencyID=\"EUR\">7.50"
      "</cbc:Amount><cac:TaxCategory><cbc:ID>O</cbc:ID><cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme>"
      "</cac:TaxCategory></cac:AllowanceCharge>"));
  EXPECT_THAT(NotTakenLines(imported.hits), testing::IsEmpty());
  // The amount 5.00 is 50000 in ten-thousandths. Category and rate come from the charge's own
  // cac:TaxCategory, which a charge of a line does not have.
  TAllowanceCharge discount = MakeCharge("allowance", 50000, "Rabatt", "");
  discount.Category = "S";
  discount.VatRate = 19;
  TAllowanceCharge freight = MakeCharge("charge", 75000, "", "FC");
  // Category O comes without a percentage in the document, so VatRate is left at its default here.
  freight.Category = "O";
  EXPECT_EQ((std::vector<TAllowanceCharge>{discount, freight}), imported.invoice.Charges());
  // Hit lines count from 1, the vector from 0: charges[1] is the first element. The amount appears
  // as 5 and not as 5.00.
  EXPECT_THAT(imported.hits, Contains("charges[1] = Abschlag 5 (Rabatt), S 19 % [aus XML]"));
  const std::vector<TAttachment>& attachments = imported.invoice.Attachments();
  ASSERT_EQ(2u, attachments.size());
  EXPECT_EQ("Doc-1", attachments[0].Id);
  EXPECT_EQ("Stunden", attachments[0].Description);
  EXPECT_EQ("application/pdf", attachments[0].Mime);
  // The first attachment is an embedded file, so its address stays empty; the one after it is the
  // reverse.
  EXPECT_EQ("", attachments[0].Uri);
  EXPECT_EQ("https://example.org/b", attachments[1].Uri);
  // Two attachments but one file, because an address brings no bytes along. The import does not
  // fetch it.
  ASSERT_EQ(1u, imported.files.size());
  // This index counts from 0 and points into attachments, in contrast to the numbers in the hit
  // lines, where Doc-2 at index 1 is called attachments[2].
  EXPECT_EQ(0u, imported.files[0].attachment);
  EXPECT_EQ("stunden.pdf", imported.files[0].name);
  // The Base64 text decoded across its line break; the final line end belongs to the file's
  // content and must not be trimmed.
  EXPECT_EQ("%PDF-1.4\n", imported.files[0].bytes);
  EXPECT_THAT(imported.hits, Contains("attachments[2] = Doc-2 [aus XML]"));
}

TEST(ReadUblInvoice, TakesFurtherMeansOfPayment) {
  // The first means of payment fills the plain keys and the other three go to the list. They cover
  // an account, a card and a direct debit, so each kind of entry is read once. The payment
  // reference is repeated in the second, differs in the third and is missing in the fourth.
  const TImportedInvoice imported = ImportInvoiceXml(Invoice(
      "<cbc:ID>R-1</cbc:ID><cac:PaymentMeans><cbc:PaymentMeansCode>58</cbc:PaymentMeansCode>"
      "<cbc:PaymentID>R-1</cbc:PaymentID><cac:PayeeFinancialAccount><cbc:ID>DE89370400440532013000</cbc:ID>"
      "</cac:PayeeFinancialAccount></cac:PaymentMeans><cac:PaymentMeans><cbc:PaymentMeansCode>58"
      "</cbc:PaymentMeansCode><cbc:PaymentID>R-1</cbc:PaymentID><cac:PayeeFinancialAccount><cbc:ID>"
      "AT611904300234573201</cbc:ID><cbc:Name>Konto Wien</cbc:Name><cac:FinancialInstitutionBranch><cbc:ID>BKAUATWW"
      "</cbc:ID></cac:FinancialInstitutionBranch></cac:PayeeFinancialAccount></cac:PaymentMeans><cac:PaymentMeans>"
      "<cbc:PaymentMeansCode>54</cbc:PaymentMeansCode><cbc:PaymentID>Karte R-1</cbc:PaymentID><cac:CardAccount>"
      "<cbc:PrimaryAccountNumberID>4321</cbc:PrimaryAccountNumberID><cbc:NetworkID>NA</cbc:NetworkID>"
      "<cbc:HolderName>Max Muster</cbc:HolderName></cac:CardAccount></cac:PaymentMeans><cac:PaymentMeans>"
      "<cbc:PaymentMeansCode>59</cbc:PaymentMeansCode><cac:PaymentMandate><cbc:ID>M-1</cbc:ID>"
      "<cac:PayerFinancialAccount><cbc:ID>DE02120300000000202051</cbc:ID></cac:PayerFinancialAccount>"
      "</cac:PaymentMandate></cac:PaymentMeans>"));
  // Only the members that fit the kind of payment are set in these three. The rest must stay empty
  // in the import too, as whole entries are compared.
  TPaymentMeans account;
  account.Means = "58";
  account.Iban = "AT611904300234573201";
  account.AccountName = "Konto Wien";
  account.Bic = "BKAUATWW";
  TPaymentMeans card;
  card.Means = "54";
  card.CardNumber = "4321";
  card.CardHolder = "Max Muster";
  TPaymentMeans debit;
  debit.Means = "59";
  debit.MandateReference = "M-1";
  debit.DebitedIban = "DE02120300000000202051";
  // The order is that of the document, and the first means must not appear in the list a second
  // time.
  EXPECT_EQ((std::vector<TPaymentMeans>{account, card, debit}), imported.invoice.MorePaymentMeans());
  // Shows that the later account did not overwrite the key filled by the first one.
  EXPECT_EQ("DE89370400440532013000", imported.invoice.GetValue("iban"));
  // The number counts the further means from 1, so [1] is the second cac:PaymentMeans of the
  // document. Members without a value are left out of the line.
  EXPECT_THAT(imported.hits, Contains("more_payment_means[1] = 58, IBAN AT611904300234573201, BIC BKAUATWW, "
                                      "Kontoinhaber Konto Wien [aus XML]"));
  EXPECT_THAT(imported.hits, Contains("more_payment_means[2] = 54, Karte 4321, Karteninhaber Max Muster [aus XML]"));
  EXPECT_THAT(imported.hits, Contains("more_payment_means[3] = 59, Mandat M-1, belastetes Konto DE02120300000000202051 "
                                      "[aus XML]"));
  // The remittance information each means repeats is the draft's one; another is named.
  EXPECT_EQ((std::vector<std::string>{"Nicht übernommen: BT-83 Verwendungszweck (cac:PaymentMeans/cbc:PaymentID) = "
                                      "Karte R-1"}),
            NotTakenLines(imported.hits));
}

// What the draft cannot hold is named, one line each, with its business term where the path
// tells it.
// EN 16931 gives a line no other document reference: one without a type, as an official sample
// states it, is the invoiced object too.
TEST(ReadUblInvoice, ALineReferenceWithoutTypeIsTheInvoicedObject) {
  // The reference has no DocumentTypeCode at all, unlike the ones with code 130 in the other
  // tests. A document-level reference is treated differently: there the absence of a type means an
  // attachment.
  const TImportedInvoice imported = ImportInvoiceXml(Invoice(
      Line("<cbc:ID>1</cbc:ID><cac:DocumentReference><cbc:ID>Object2</cbc:ID></cac:DocumentReference>")));
  ASSERT_EQ(1u, imported.invoice.Lines().size());
  EXPECT_EQ("Object2", imported.invoice.Lines()[0].Details().ObjectId);
  // Looks at complaints about the reference alone. The line is kept minimal, and other complaints
  // about it would not matter here.
  for (const std::string& line : NotTakenLines(imported.hits)) EXPECT_THAT(line, Not(HasSubstr("DocumentReference")));
}

TEST(ReadUblInvoice, NamesWhatTheDraftCannotHold) {
  // The line is the full expected text, including the path and the value, so the wording of these
  // messages is fixed by the table.
  struct TCase {
    const char* name;
    std::string document;
    const char* line;
  };
  const std::string euro = "<cbc:DocumentCurrencyCode>EUR</cbc:DocumentCurrencyCode>";
  // The lambda is called on the spot and puts its argument behind the price amount. The allowance
  // has an amount of 5 but no BaseAmount: without a stated gross price there is no member for the
  // discount, and it has to be named.
  const std::string price_line = [](const std::string& price) {
    return Line("<cbc:ID>1</cbc:ID><cbc:InvoicedQuantity unitCode=\"HUR\">1</cbc:InvoicedQuantity><cac:Item>"
                "<cbc:Name>Beratung</cbc:Name></cac:Item><cac:Price><cbc:PriceAmount currencyID=\"EUR\">80"
                "</cbc:PriceAmount>" + price + "</cac:Price>");
  }("<cac:AllowanceCharge><cbc:ChargeIndicator>false</cbc:ChargeIndicator><cbc:Amount currencyID=\"EUR\">5"
    "</cbc:Amount></cac:AllowanceCharge>");
  // Some rows depend on their numbers. The tiers have bases 100.00 and 50.00, and the draft holds
  // one, so 50.00 is named. The discount of 5 does not match 90 - 80 = 10. The rate 5.5 is no
  // whole percentage. The price 0.12345 has five decimals where four fit, and there the whole line
  // is dropped and not just the price, because a rounded price would change the amount.
  const TCase kCases[] = {
      {"a later Skonto tier with a base of its own",
       Invoice("<cac:PaymentTerms><cbc:Note>#SKONTO#TAGE=7#PROZENT=3.00#BASISBETRAG=100.00#\n"
               "#SKONTO#TAGE=14#PROZENT=2.00#BASISBETRAG=50.00#\n</cbc:Note></cac:PaymentTerms>"),
       "Nicht übernommen: BT-20 Skonto-Basisbetrag der Stufe 2 = 50.00"},
      {"a reason beside the zero rate",
       Invoice("<cac:TaxTotal><cac:TaxSubtotal><cac:TaxCategory><cbc:ID>Z</cbc:ID><cbc:TaxExemptionReason>Null"
               "</cbc:TaxExemptionReason></cac:TaxCategory></cac:TaxSubtotal></cac:TaxTotal>"),
       "Nicht übernommen: BT-120 Befreiungsgrund (cac:TaxTotal/cac:TaxSubtotal/cac:TaxCategory/cbc:TaxExemptionReason)"
       " = Null"},
      {"an element of no business term", Invoice("<cbc:UBLVersionID>2.1</cbc:UBLVersionID>"),
       "Nicht übernommen: cbc:UBLVersionID = 2.1"},
      {"a second trading name of the seller",
       Invoice(Seller("<cac:PartyName><cbc:Name>Müller</cbc:Name></cac:PartyName><cac:PartyName><cbc:Name>MS"
                      "</cbc:Name></cac:PartyName>")),
       "seller_trading_name: widersprüchliche Angaben im XML, nicht übernommen: Müller, MS"},
      {"a second seller identifier",
       Invoice(Seller("<cac:PartyIdentification><cbc:ID>A</cbc:ID></cac:PartyIdentification>"
                      "<cac:PartyIdentification><cbc:ID>B</cbc:ID></cac:PartyIdentification>")),
       "Nicht übernommen: BT-29 weitere Kennung des Verkäufers "
       "(cac:AccountingSupplierParty/cac:Party/cac:PartyIdentification/cbc:ID) = B"},
      {"a further means of payment in words",
       Invoice("<cac:PaymentMeans><cbc:PaymentMeansCode>58</cbc:PaymentMeansCode></cac:PaymentMeans>"
               "<cac:PaymentMeans><cbc:PaymentMeansCode name=\"Bar\">10</cbc:PaymentMeansCode></cac:PaymentMeans>"),
       "Nicht übernommen: BT-82 Zahlungsart als Text = Bar"},
      {"a second object of a line",
       Invoice(Line("<cbc:ID>1</cbc:ID><cac:DocumentReference><cbc:ID>OBJ-1</cbc:ID><cbc:DocumentTypeCode>130"
                    "</cbc:DocumentTypeCode></cac:DocumentReference><cac:DocumentReference><cbc:ID>OBJ-2</cbc:ID>"
                    "<cbc:DocumentTypeCode>130</cbc:DocumentTypeCode></cac:DocumentReference>")),
       "Nicht übernommen: Position 1: BT-128 Objektkennung der Position "
       "(cac:InvoiceLine/cac:DocumentReference/cbc:ID) = OBJ-2"},
      {"a card network", Invoice("<cac:PaymentMeans><cac:CardAccount><cbc:NetworkID>VISA</cbc:NetworkID>"
                                 "</cac:CardAccount></cac:PaymentMeans>"),
       "Nicht übernommen: Kartennetz (cac:PaymentMeans/cac:CardAccount/cbc:NetworkID) = VISA"},
      {"an amount in another currency",
       Invoice(euro + "<cac:LegalMonetaryTotal><cbc:PayableAmount currencyID=\"USD\">1.00</cbc:PayableAmount>"
                      "</cac:LegalMonetaryTotal>"),
       "Nicht übernommen: cac:LegalMonetaryTotal/cbc:PayableAmount/@currencyID = USD"},
      {"a second invoiced object",
       Invoice("<cac:AdditionalDocumentReference><cbc:ID>OBJ-1</cbc:ID><cbc:DocumentTypeCode>130"
               "</cbc:DocumentTypeCode></cac:AdditionalDocumentReference><cac:AdditionalDocumentReference>"
               "<cbc:ID>OBJ-2</cbc:ID><cbc:DocumentTypeCode>130</cbc:DocumentTypeCode>"
               "</cac:AdditionalDocumentReference>"),
       "Nicht übernommen: BT-18/BT-122 Referenz (cac:AdditionalDocumentReference/cbc:ID) = OBJ-2"},
      // An attachment of the draft is a file or an address.
      {"a reference with neither file nor address",
       Invoice("<cac:AdditionalDocumentReference><cbc:ID>Doc-1</cbc:ID><cbc:DocumentDescription>Liste"
               "</cbc:DocumentDescription></cac:AdditionalDocumentReference>"),
       "Nicht übernommen: BT-123 Beschreibung der Anlage (cac:AdditionalDocumentReference/cbc:DocumentDescription)"
       " = Liste"},
      {"an address beside an embedded file",
       Invoice("<cac:AdditionalDocumentReference><cbc:ID>Doc-1</cbc:ID><cac:Attachment>"
               "<cbc:EmbeddedDocumentBinaryObject mimeCode=\"text/csv\" filename=\"a.csv\">YQ=="
               "</cbc:EmbeddedDocumentBinaryObject><cac:ExternalReference><cbc:URI>https://example.org/a</cbc:URI>"
               "</cac:ExternalReference></cac:Attachment></cac:AdditionalDocumentReference>"),
       "Nicht übernommen: BT-124 Adresse der Anlage neben der eingebetteten Datei "
       "(cac:AdditionalDocumentReference/cac:Attachment/cac:ExternalReference/cbc:URI) = https://example.org/a"},
      {"a price discount alone", Invoice(euro + price_line),
       "Nicht übernommen: Position 1: BT-147 Rabatt auf den Artikelpreis "
       "(cac:InvoiceLine/cac:Price/cac:AllowanceCharge/cbc:Amount) = 5 (currencyID EUR)"},
      {"the scheme of a tax number",
       Invoice(Seller("<cac:PartyTaxScheme><cbc:CompanyID>12/345/67890</cbc:CompanyID><cac:TaxScheme><cbc:ID>LOC"
                      "</cbc:ID></cac:TaxScheme></cac:PartyTaxScheme>")),
       "Nicht übernommen: BT-31/BT-32 Steuerschema "
       "(cac:AccountingSupplierParty/cac:Party/cac:PartyTaxScheme/cac:TaxScheme/cbc:ID) = LOC"},
      {"a discount that is not the difference of the prices",
       Invoice(euro + Line("<cbc:ID>1</cbc:ID><cac:Price><cbc:PriceAmount currencyID=\"EUR\">80</cbc:PriceAmount>"
                           "<cac:AllowanceCharge><cbc:ChargeIndicator>false</cbc:ChargeIndicator><cbc:Amount "
                           "currencyID=\"EUR\">5</cbc:Amount><cbc:BaseAmount currencyID=\"EUR\">90</cbc:BaseAmount>"
                           "</cac:AllowanceCharge></cac:Price>")),
       "Nicht übernommen: Position 1: BT-147 Rabatt (nicht Brutto- minus Nettopreis) = 5"},
      {"a rate a draft cannot hold",
       Invoice(Line("<cbc:ID>1</cbc:ID><cac:Item><cac:ClassifiedTaxCategory><cbc:ID>S</cbc:ID><cbc:Percent>5.5"
                    "</cbc:Percent></cac:ClassifiedTaxCategory></cac:Item>")),
       "Nicht übernommen: Position 1: BT-152 Steuersatz (nur ganze Prozent im Entwurf) = 5.5"},
      {"a price with more decimals than a draft holds",
       Invoice(Line("<cbc:ID>1</cbc:ID><cac:Price><cbc:PriceAmount>0.12345</cbc:PriceAmount></cac:Price>")),
       "Position 1 nicht übernommen: der Entwurf kann ihre Werte nicht genau halten."},
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // Contains, so other hits may stand beside the expected one, and StrEq, so that one must match
    // to the last character.
    EXPECT_THAT(ImportInvoiceXml(c.document).hits, Contains(StrEq(c.line)));
  }
}

TEST(ReadUblInvoice, TwoDifferentValuesForOneTermTakeNeither) {
  // Both conflicts are put into one document to show that they are handled key by key: a direct
  // child of the root and an element deep inside the seller's party.
  const TImportedInvoice conflict = ImportInvoiceXml(
      Invoice("<cbc:BuyerReference>04011000-1</cbc:BuyerReference><cbc:BuyerReference>04011000-2</cbc:BuyerReference>"
              + Seller("<cac:PartyLegalEntity><cbc:RegistrationName>A</cbc:RegistrationName><cbc:RegistrationName>B"
                       "</cbc:RegistrationName></cac:PartyLegalEntity>")));
  // The key stays empty; neither the first nor the last value wins. A choice made silently could
  // send the invoice to the wrong recipient's reference.
  EXPECT_EQ("", conflict.invoice.GetValue("buyer_reference"));
  EXPECT_EQ("", conflict.invoice.GetValue("seller_name"));
  // The message lists both values in document order, so that the user can decide and enter the
  // right one.
  EXPECT_THAT(conflict.hits, Contains("buyer_reference: widersprüchliche Angaben im XML, nicht übernommen: "
                                      "04011000-1, 04011000-2"));
  EXPECT_THAT(conflict.hits, Contains("seller_name: widersprüchliche Angaben im XML, nicht übernommen: A, B"));
  // The same value twice is one value.
  const TImportedInvoice repeated =
      ImportInvoiceXml(Invoice("<cbc:BuyerReference>04011000-1</cbc:BuyerReference><cbc:BuyerReference>04011000-1"
                               "</cbc:BuyerReference>"));
  // Repetition is judged by value and not by the number of elements: two equal references leave
  // the key filled.
  EXPECT_EQ("04011000-1", repeated.invoice.GetValue("buyer_reference"));
}

TEST(ReadUblInvoice, RefusesAValueItsElementCannotHold) {
  // The message doubles as the name of the case, since it already tells the element, the line and
  // the value.
  struct TCase {
    std::string document;
    const char* message;
  };
  const TCase kCases[] = {
      {Invoice("<cac:LegalMonetaryTotal><cbc:PayableAmount currencyID=\"EUR\">12,50</cbc:PayableAmount>"
               "</cac:LegalMonetaryTotal>"),
       "XML-Rechnung: keine Zahl in cbc:PayableAmount (Zeile 3): 12,50"},
      {Invoice("<cac:TaxTotal><cbc:TaxAmount>1e3</cbc:TaxAmount></cac:TaxTotal>"),
       "XML-Rechnung: keine Zahl in cbc:TaxAmount (Zeile 3): 1e3"},
      {Invoice("\n" + Line("<cbc:LineExtensionAmount>10.005</cbc:LineExtensionAmount>")),
       "XML-Rechnung: zu viele Nachkommastellen in cbc:LineExtensionAmount (Zeile 4): 10.005"},
      {Invoice("<cac:AllowanceCharge><cbc:Amount>99999999999999999999</cbc:Amount></cac:AllowanceCharge>"),
       "XML-Rechnung: Zahl zu groß in cbc:Amount (Zeile 3): 99999999999999999999"},
      {Invoice("<cbc:IssueDate>15.03.2024</cbc:IssueDate>"),
       "XML-Rechnung: kein Datum in cbc:IssueDate (Zeile 3): 15.03.2024"},
      {Invoice("<cac:AdditionalDocumentReference><cbc:ID>A</cbc:ID><cac:Attachment>"
               "<cbc:EmbeddedDocumentBinaryObject mimeCode=\"application/pdf\" filename=\"a.pdf\">kein base64!"
               "</cbc:EmbeddedDocumentBinaryObject></cac:Attachment></cac:AdditionalDocumentReference>"),
       "XML-Rechnung: Anlage nicht lesbar (kein Base64) in cbc:EmbeddedDocumentBinaryObject (Zeile 3)"},
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.message);
    // The import is wrapped in a lambda because the matcher has to make the call itself to catch
    // the exception. Type and full message are both checked; a refusal yields no draft at all, in
    // contrast to the hits of the tests above.
    EXPECT_THAT([&] { ImportInvoiceXml(c.document); },
                testing::ThrowsMessage<TConversionError>(StrEq(c.message)));
  }
}

TEST(ReadUblInvoice, ComparesTheStatedTotalsWithTheDraftsSettlement) {
  // Starting from the writer's own output makes all totals consistent, so the one amount changed
  // below is the only deviation.
  std::string document = BuildInvoiceXml(MinimalXRechnungDraft(), TFormat::kXRechnungUbl);
  const std::string due = "<cbc:PayableAmount currencyID=\"EUR\">142.80</cbc:PayableAmount>";
  const std::size_t at = document.find(due);
  // Without this assertion a change in how the writer formats the amount would pass npos to
  // replace, which throws std::out_of_range and hides the cause.
  ASSERT_NE(std::string::npos, at);
  document.replace(at, due.size(), "<cbc:PayableAmount currencyID=\"EUR\">142.00</cbc:PayableAmount>");
  const TImportedInvoice imported = ImportInvoiceXml(document);
  // A wrong total is reported and does not refuse the document: the draft is still imported, and
  // the message shows the stated 142.00 beside the computed 142.80.
  EXPECT_THAT(imported.hits, Contains("Summe weicht ab: BT-115 Zahlbetrag im XML 142.00, berechnet 142.80"));
  // Exactly one such line: the remaining totals still agree and must not be reported along with
  // the changed one.
  EXPECT_EQ(1, std::count_if(imported.hits.begin(), imported.hits.end(),
                             [](const std::string& hit) { return hit.rfind("Summe weicht ab", 0) == 0; }));
}

TEST(ReadUblInvoice, ADocumentOfAnotherUblTypeIsNoInvoice) {
  // The document is well-formed and uses the same UBL component namespaces, so the refusal rests
  // on the root element alone. The message gives it as {namespace}name, which tells an Order apart
  // from an element of that name in another vocabulary.
  EXPECT_THAT([] { ImportInvoiceXml(Document("Order", "urn:oasis:names:specification:ubl:schema:xsd:Order-2", "")); },
              testing::ThrowsMessage<TConversionError>(StrEq(
                  "XML-Datei ist keine unterstützte Rechnung (CII, UBL Invoice/CreditNote oder ZUGFeRD 1.0); "
                  "Wurzelelement: {urn:oasis:names:specification:ubl:schema:xsd:Order-2}Order")));
}

}  // namespace
}  // namespace rechnung
