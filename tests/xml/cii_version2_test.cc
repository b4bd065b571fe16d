// The second draft version's elements in the CII document: each in its schema place, and
// none of them in a first-version document, whatever its fields hold.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "errors.h"
#include "model/invoice.h"
#include "model/make_line.h"
#include "model/settlement.h"
#include "xml/cii_invoice.h"
#include "xml/invoice_xml.h"
#include "xml/test_drafts.h"

namespace rechnung {
namespace {

// A credit note for a reverse-charge service with an allowance on the document.
TInvoice CreditNote(std::int32_t version) {
  // The version is the only thing the parameter changes. Every field below is set in either case,
  // so a version 1 draft carries the later data too and a test can check that the writer leaves it
  // out.
  TInvoice draft;
  draft.SetVersion(version);
  const char* const kFields[][2] = {
      {"number", "G-1"},           {"date", "2024-03-15"},         {"delivery_date", "2024-03-14"},
      {"due_date", "2024-04-30"},  {"seller_name", "Müller"},      {"seller_street", "Hauptstraße 1"},
      {"seller_zip", "10115"},     {"seller_city", "Berlin"},      {"buyer_name", "Beispiel GmbH"},
      {"buyer_street", "Ring 2"},  {"buyer_zip", "1010"},          {"buyer_city", "Wien"},
      {"buyer_country", "AT"},     {"seller_vat", "DE123456789"},  {"account_name", "Müller"},
      {"iban", "DE89370400440532013000"}, {"type", "381"},         {"preceding_number", "R-9"},
      {"preceding_date", "2024-02-29"}, {"buyer_vat", "ATU12345678"}, {"period_start", "2024-02-01"},
      {"period_end", "2024-02-29"}, {"prepaid", "10"},
  };
  for (const auto& field : kFields) draft.SetValue(field[0], field[1]);
  // Amounts here are in ten-thousandths: 20000 and 500000 stand for 2 and 50, which gives the line
  // net of 100.00 expected in the XML.
  draft.Lines().push_back(MakeLine("Wartung", 20000, 500000, "AE", 0));
  draft.Lines().back().MutableDetails().ItemId = "W-1";
  TAllowanceCharge allowance;
  allowance.Kind = "allowance";
  // 100000 is 10.00 on the same scale. The allowance shares category AE and rate 0 with the line,
  // so it lowers that one group's basis from 100.00 to 90.00.
  allowance.Amount = 100000;
  allowance.Reason = "Kulanz";
  allowance.Category = "AE";
  allowance.VatRate = 0;
  draft.Charges().push_back(allowance);
  return draft;
}

// Where each piece stands in the document; npos when it is missing.
std::vector<std::size_t> Positions(const std::string& xml, const std::vector<std::string>& pieces) {
  // The result has one entry per piece, in the same order. Only the first occurrence counts, so a
  // text that appears more than once must be made long enough to single out the place meant.
  std::vector<std::size_t> positions;
  for (const std::string& piece : pieces) positions.push_back(xml.find(piece));
  return positions;
}

TEST(CiiVersion2, WritesTheSecondVersionsDataInSchemaOrder) {
  const std::string xml = BuildInvoiceXml(CreditNote(2), TFormat::kZugferd);
  // Neighbouring literals without a comma between them join into one piece, which also requires
  // those elements to follow each other directly. The line total of 100.00 is listed twice: alone
  // it is first found in the invoice line, and with the allowance total behind it only in the
  // document's totals. The sums follow from the draft: 100.00 less 10.00 is a basis of 90.00, tax
  // at rate 0 leaves 90.00 as the grand total, and 10.00 prepaid leaves 80.00 due.
  const std::vector<std::string> kInOrder = {
      "<ram:TypeCode>381</ram:TypeCode>",
      "<ram:SellerAssignedID>W-1</ram:SellerAssignedID><ram:Name>Wartung</ram:Name>",
      "<ram:CategoryCode>AE</ram:CategoryCode><ram:RateApplicablePercent>0</ram:RateApplicablePercent>",
      "<ram:LineTotalAmount>100.00</ram:LineTotalAmount>",
      "<ram:SpecifiedTaxRegistration><ram:ID schemeID=\"VA\">ATU12345678</ram:ID>",
      "<ram:ExemptionReason>Steuerschuldnerschaft des Leistungsempfängers</ram:ExemptionReason>"
      "<ram:BasisAmount>90.00</ram:BasisAmount>",
      "<ram:BillingSpecifiedPeriod><ram:StartDateTime><udt:DateTimeString format=\"102\">20240201",
      "<ram:SpecifiedTradeAllowanceCharge><ram:ChargeIndicator><udt:Indicator>false</udt:Indicator>"
      "</ram:ChargeIndicator><ram:ActualAmount>10.00</ram:ActualAmount><ram:Reason>Kulanz</ram:Reason>",
      "<ram:SpecifiedTradePaymentTerms>",
      "<ram:LineTotalAmount>100.00</ram:LineTotalAmount><ram:AllowanceTotalAmount>10.00</ram:AllowanceTotalAmount>"
      "<ram:TaxBasisTotalAmount>90.00</ram:TaxBasisTotalAmount>",
      "<ram:GrandTotalAmount>90.00</ram:GrandTotalAmount><ram:TotalPrepaidAmount>10.00</ram:TotalPrepaidAmount>"
      "<ram:DuePayableAmount>80.00</ram:DuePayableAmount>",
      "<ram:InvoiceReferencedDocument><ram:IssuerAssignedID>R-9</ram:IssuerAssignedID>"
      "<ram:FormattedIssueDateTime><qdt:DateTimeString xmlns:qdt=",
  };
  const std::vector<std::size_t> positions = Positions(xml, kInOrder);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    SCOPED_TRACE(kInOrder[i]);
    // This has to come before the comparison: npos is the largest value of its type, so a missing
    // piece would otherwise pass as standing after its predecessor.
    ASSERT_NE(std::string::npos, positions[i]);
    if (i > 0) {
      EXPECT_LT(positions[i - 1], positions[i]);
    }
  }
}

TEST(CiiVersion2, AFirstVersionDraftWritesNoneOfIt) {
  TInvoice draft = CreditNote(1);
  // The AE line with its item number, the allowance and the Austrian address are replaced here.
  // The type, the buyer's VAT number, the preceding invoice, the period and the prepaid amount
  // stay set, and they are what the checks below are about.
  draft.Lines()[0] = MakeLine("Wartung", 20000, 500000);
  draft.Charges().clear();
  draft.SetValue("buyer_country", "DE");
  draft.SetValue("buyer_zip", "80331");
  const std::string xml = BuildInvoiceXml(draft, TFormat::kZugferd);
  // The pieces are searched for anywhere in the document, so no other value of the draft may
  // contain the digits 381.
  for (const char* piece : {"381", "ATU12345678", "InvoiceReferencedDocument", "BillingSpecifiedPeriod",
                            "TotalPrepaidAmount"}) {
    EXPECT_THAT(xml, testing::Not(testing::HasSubstr(piece)));
  }
  // The draft still holds type 381, yet a version 1 document states 380.
  EXPECT_THAT(xml, testing::HasSubstr("<ram:TypeCode>380</ram:TypeCode>"));
}

// A contact's telephone and e-mail without its name are stated in a version 2 document; the
// first version leaves them out, as it always did.
TEST(CiiVersion2, AContactWithoutNameIsStatedFromTheSecondVersionOn) {
  for (const int version : {1, 2}) {
    SCOPED_TRACE(version);
    TInvoice draft = MinimalZugferdDraft();
    draft.SetVersion(version);
    draft.SetValue("contact_phone", "+49 30 1234567");
    const std::string xml = BuildInvoiceXml(draft, TFormat::kZugferd);
    // The string runs from the contact's opening to its closing tag, so it matches only if the
    // telephone number is the sole content.
    const std::string contact = "<ram:DefinedTradeContact><ram:TelephoneUniversalCommunication><ram:CompleteNumber>"
                                "+49 30 1234567</ram:CompleteNumber></ram:TelephoneUniversalCommunication>"
                                "</ram:DefinedTradeContact>";
    // One check serves both passes: the contact must be found for version 2 and must not be found
    // for version 1.
    EXPECT_EQ(version == 2, xml.find(contact) != std::string::npos);
    EXPECT_EQ(std::string::npos, xml.find("<ram:PersonName>"));
  }
}

// The shares of a percentage of every VAT group are the settlement's, each in its group.
TEST(CiiVersion2, APercentageOfEveryGroupIsWrittenAsSettledOncePerGroup) {
  const TInvoice draft = PercentOfEveryGroupDraft();
  TSettlement settlement = Settle(draft);
  const std::string xml = BuildCiiInvoice(draft, settlement, TFormat::kXRechnung);
  // Builds the complete element for one group's share, from the indicator to the closing tag.
  // Joining two results therefore also demands that the shares stand side by side, in that order.
  const auto share = [](const char* base, const char* amount, const char* rate) {
    return std::string("<ram:SpecifiedTradeAllowanceCharge><ram:ChargeIndicator><udt:Indicator>false</udt:Indicator>"
                       "</ram:ChargeIndicator><ram:CalculationPercent>3</ram:CalculationPercent><ram:BasisAmount>") +
           base + "</ram:BasisAmount><ram:ActualAmount>" + amount +
           "</ram:ActualAmount><ram:Reason>Treuerabatt</ram:Reason><ram:CategoryTradeTax><ram:TypeCode>VAT"
           "</ram:TypeCode><ram:CategoryCode>S</ram:CategoryCode><ram:RateApplicablePercent>" +
           rate + "</ram:RateApplicablePercent></ram:CategoryTradeTax></ram:SpecifiedTradeAllowanceCharge>";
  };
  // 3 % of 120.00 is 3.60, and 3 % of 49.90 is 1.497, rounded to 1.50. Together they make the
  // allowance total of 5.10.
  EXPECT_THAT(xml, testing::HasSubstr(share("120.00", "3.60", "19") + share("49.90", "1.50", "7")));
  EXPECT_THAT(xml, testing::HasSubstr("<ram:AllowanceTotalAmount>5.10</ram:AllowanceTotalAmount>"));

  // The second share is changed, in cents, to figures the draft does not yield: 3 % of 50.00 would
  // be 1.50, not 1.51, and the group's rate was 7, not 5. They appear in the document only if the
  // writer takes them from the settlement instead of working them out again.
  settlement.charges[1].base = 5000;
  settlement.charges[1].amount = 151;
  settlement.charges[1].rate = 5;
  EXPECT_THAT(BuildCiiInvoice(draft, settlement, TFormat::kXRechnung),
              testing::HasSubstr(share("120.00", "3.60", "19") + share("50.00", "1.51", "5")));
}

// A file that validation opened and that has gone before the document is written ends it with
// validation's own message.
TEST(CiiVersion2, AnAttachmentGoneSinceValidationEndsTheDocument) {
  TInvoice draft = SecondHalfDraft();
  const TSettlement settlement = Settle(draft);
  // The name is changed only after settling, so it is the document's builder that meets the
  // missing file. The message counts attachments from 1, so index 0 is reported as "Anlage 1".
  draft.Attachments()[0].File = "fehlt.pdf";
  EXPECT_THAT([&] { BuildCiiInvoice(draft, settlement, TFormat::kXRechnung); },
              testing::ThrowsMessage<TConversionError>(testing::StrEq("Anlage 1: Datei nicht gefunden: fehlt.pdf")));
}

}  // namespace
}  // namespace rechnung
