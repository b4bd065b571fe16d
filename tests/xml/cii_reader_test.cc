// Reading CII documents back: what the writer writes, the reader takes whole, and what it
// cannot hold, cannot read or finds in conflict, it says.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "errors.h"
#include "model/invoice.h"
#include "platform/utf8_file.h"
#include "xml/invoice_import.h"
#include "xml/invoice_xml.h"
#include "xml/test_drafts.h"

namespace rechnung {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// The lines of `hits` that say something is missing or does not add up.
std::vector<std::string> Complaints(const TMessages& hits) {
  std::vector<std::string> complaints;
  for (const std::string& hit : hits) {
    // rfind with position 0 compares only the start of the line, so "Nicht übernommen" counts as a
    // complaint when the line opens with it. The other three phrases count wherever they stand.
    // Lines that merely report a value taken, such as those ending in "[aus XML]", pass.
    if (hit.rfind("Nicht übernommen", 0) == 0 || hit.find("weicht ab") != std::string::npos ||
        hit.find("widersprüchlich") != std::string::npos || hit.find("nicht berechenbar") != std::string::npos) {
      complaints.push_back(hit);
    }
  }
  return complaints;
}

// The document written from the imported draft is the document it was read from, byte for
// byte: every business term the writer states, the reader takes.
TEST(CiiReader, ReadsBackEveryTermTheWriterWrites) {
  // The VAT point as a code, stated in each of two groups; a note with a subject first; the
  // buyer's legal registration.
  TInvoice header_code = HeaderTermsDraft();
  // An empty value clears what HeaderTermsDraft has set. The date has to go when the code is
  // given, because EN 16931 lets an invoice state the VAT point either as a date or as a code, not
  // both. With "note" cleared, the first note written is one from the list.
  SetFields(header_code, {{"tax_point_date", ""}, {"tax_point_code", "35"}, {"note", ""},
                          {"buyer_legal_id", "HRB 4711"}, {"buyer_legal_id_scheme", "0204"}});
  // The second rate gives the breakdown a second group. The code is then read twice with the same
  // value, which must not count as a conflict.
  header_code.Lines().push_back(MakeLine("Buch", 10000, 100000, "S", 7));
  // The format belongs to the case because the draft is written twice, before and after the
  // import, and the two documents can only agree if both are written in the same format.
  struct Case {
    const char* name;
    TInvoice draft;
    TFormat format;
  };
  const Case kCases[] = {
      {"minimal zugferd", MinimalZugferdDraft(), TFormat::kZugferd},
      {"full xrechnung", FullXRechnungDraft(), TFormat::kXRechnung},
      {"version 2 credit note", Version2CreditNoteDraft(), TFormat::kXRechnung},
      {"second half", SecondHalfDraft(), TFormat::kXRechnung},
      {"direct debit", DirectDebitDraft(), TFormat::kXRechnung},
      {"card", CardDraft(), TFormat::kZugferd},
      // Read back as one allowance per group, each with its base and category.
      {"percentage of every group", PercentOfEveryGroupDraft(), TFormat::kXRechnung},
      {"header terms", HeaderTermsDraft(), TFormat::kXRechnung},
      {"header terms with a VAT point code", header_code, TFormat::kZugferd},
      {"line identifiers and item terms", LineTermsDraft(), TFormat::kXRechnung},
      {"line identifiers and item terms, zugferd", LineTermsDraft(), TFormat::kZugferd},
      {"further accounts", FurtherAccountsDraft(), TFormat::kZugferd},
      {"further accounts of a credit note", FurtherAccountsDraft("381"), TFormat::kXRechnung},
      {"three Skonto tiers", ThreeSkontoTiersDraft(), TFormat::kXRechnung},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string original = BuildInvoiceXml(c.draft, c.format);
    // Not const: the attachments and the folder are filled in below before the draft is written
    // again.
    TImportedInvoice imported = ImportInvoiceXml(original);
    // The import gives a second-version draft, since the further terms it takes over are only read
    // in that version.
    EXPECT_EQ(2, imported.invoice.Version());
    // Hits as such are expected, because the import also lists what it has taken. Only lines that
    // report a loss or a contradiction fail the case.
    EXPECT_THAT(Complaints(imported.hits), testing::IsEmpty());
    // The embedded file comes back with its bytes; stored where the draft had it, the
    // attachment writes the same element again.
    for (const TEmbeddedFile& file : imported.files) {
      // The index in file.attachment is used for the source draft and the imported one alike, so
      // the import has to keep the attachments in the order in which they were written.
      const TAttachment& source = c.draft.Attachments()[file.attachment];
      EXPECT_EQ(platform::ReadUtf8File(c.draft.Folder() + "/" + source.File).size(), file.bytes.size());
      EXPECT_EQ(source.File, file.name);
      imported.invoice.Attachments()[file.attachment].File = source.File;
    }
    // The attachment's path is relative to the draft's folder, so the folder has to be set before
    // the draft is written again.
    imported.invoice.SetFolder(c.draft.Folder());
    // Comparing whole documents covers terms that have no check of their own: a value lost,
    // rounded or reordered by the import changes the second document.
    EXPECT_EQ(original, BuildInvoiceXml(imported.invoice, c.format));
  }
}

// Returns a copy of the text with the first occurrence of `from` replaced; later ones stay. Where
// a fragment occurs more than once, the caller has to pass enough of its surroundings to reach the
// right place. A missing fragment fails the test but still returns the text unchanged, since a
// fatal assertion cannot be used in a function that returns a value.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(std::string::npos, at) << from;
  // Without this guard a missing fragment would make replace throw std::out_of_range, as npos lies
  // behind the end of the text.
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(CiiReader, NamesWhatTheDraftCannotHoldAndWhatDoesNotAddUp) {
  // The unchanged document is the base of every case. Its one line has a net of 120.00; 19 percent
  // VAT adds 22.80, which makes the gross of 142.80 that the cases below alter or are measured
  // against.
  const std::string original = BuildInvoiceXml(MinimalZugferdDraft(), TFormat::kZugferd);
  struct Case {
    const char* name;
    std::string document;
    const char* hit;
  };
  // Each case makes one edit and names the hit it must cause. The checks after the loop pick cases
  // by position (1, 3 and 5), so new cases belong at the end or those numbers have to move. The
  // rate of 19 stands both in the line and in the breakdown; the element that follows tells them
  // apart, SpecifiedTradePaymentTerms for the breakdown and
  // SpecifiedTradeSettlementLineMonetarySummation for the line.
  const Case kCases[] = {
      {"the buyer's contact department",
       Replaced(original, "<ram:Name>Beispiel AG</ram:Name>",
                "<ram:Name>Beispiel AG</ram:Name><ram:DefinedTradeContact><ram:DepartmentName>Einkauf"
                "</ram:DepartmentName></ram:DefinedTradeContact>"),
       "Nicht übernommen: BT-41/BT-56 Abteilung "
       "(rsm:SupplyChainTradeTransaction/ram:ApplicableHeaderTradeAgreement/ram:BuyerTradeParty/"
       "ram:DefinedTradeContact/ram:DepartmentName) = Einkauf"},
      // CII's list pairs three codes with those of the semantic model; another one has no place.
      {"a VAT point code outside CII's list",
       Replaced(original, "<ram:CategoryCode>S</ram:CategoryCode><ram:RateApplicablePercent>19</ram:RateApplicablePercent>"
                          "</ram:ApplicableTradeTax><ram:SpecifiedTradePaymentTerms>",
                "<ram:CategoryCode>S</ram:CategoryCode><ram:DueDateTypeCode>3</ram:DueDateTypeCode>"
                "<ram:RateApplicablePercent>19</ram:RateApplicablePercent></ram:ApplicableTradeTax>"
                "<ram:SpecifiedTradePaymentTerms>"),
       "Nicht übernommen: BT-8 Code des Steuerzeitpunkts = 3"},
      // Taken beside the first, for check to say that further means are of the first one's kind.
      {"a second payment means of another kind",
       Replaced(original, "</ram:SpecifiedTradeSettlementPaymentMeans>",
                "</ram:SpecifiedTradeSettlementPaymentMeans><ram:SpecifiedTradeSettlementPaymentMeans>"
                "<ram:TypeCode>10</ram:TypeCode></ram:SpecifiedTradeSettlementPaymentMeans>"),
       "more_payment_means[1] = 10 [aus XML]"},
      {"a gross that the lines do not give",
       Replaced(original, "<ram:GrandTotalAmount>142.80</ram:GrandTotalAmount>",
                "<ram:GrandTotalAmount>142.90</ram:GrandTotalAmount>"),
       "Summe weicht ab: BT-112 Bruttobetrag im XML 142.90, berechnet 142.80"},
      {"a line net that its quantity and price do not give",
       Replaced(original, "<ram:LineTotalAmount>120.00</ram:LineTotalAmount></ram:SpecifiedTradeSettlementLine",
                "<ram:LineTotalAmount>121.00</ram:LineTotalAmount></ram:SpecifiedTradeSettlementLine"),
       "Summe weicht ab: Position 1 BT-131 Nettobetrag im XML 121.00, berechnet 120.00"},
      {"two different numbers",
       Replaced(original, "<ram:ID>R-1</ram:ID>", "<ram:ID>R-1</ram:ID><ram:ID>R-2</ram:ID>"),
       "number: widersprüchliche Angaben im XML, nicht übernommen: R-1, R-2"},
      {"a rate the draft cannot hold",
       Replaced(original, "<ram:RateApplicablePercent>19</ram:RateApplicablePercent></ram:ApplicableTradeTax>"
                          "<ram:SpecifiedTradeSettlementLineMonetarySummation>",
                "<ram:RateApplicablePercent>5.5</ram:RateApplicablePercent></ram:ApplicableTradeTax>"
                "<ram:SpecifiedTradeSettlementLineMonetarySummation>"),
       "Position 1 nicht übernommen: der Entwurf kann ihre Werte nicht genau halten."},
      {"a second account",
       Replaced(original, "</ram:SpecifiedTradeSettlementPaymentMeans>",
                "</ram:SpecifiedTradeSettlementPaymentMeans><ram:SpecifiedTradeSettlementPaymentMeans>"
                "<ram:TypeCode>58</ram:TypeCode><ram:PayeePartyCreditorFinancialAccount>"
                "<ram:IBANID>DE75512108001245126199</ram:IBANID><ram:AccountName>Zweit</ram:AccountName>"
                "</ram:PayeePartyCreditorFinancialAccount></ram:SpecifiedTradeSettlementPaymentMeans>"),
       "more_payment_means[1] = 58, IBAN DE75512108001245126199, Kontoinhaber Zweit [aus XML]"},
      {"a second card",
       Replaced(original, "</ram:SpecifiedTradeSettlementPaymentMeans>",
                "</ram:SpecifiedTradeSettlementPaymentMeans><ram:SpecifiedTradeSettlementPaymentMeans>"
                "<ram:TypeCode>54</ram:TypeCode><ram:ApplicableTradeSettlementFinancialCard><ram:ID>4321</ram:ID>"
                "<ram:CardholderName>Max Muster</ram:CardholderName></ram:ApplicableTradeSettlementFinancialCard>"
                "</ram:SpecifiedTradeSettlementPaymentMeans>"),
       "more_payment_means[1] = 54, Karte 4321, Karteninhaber Max Muster [aus XML]"},
      {"a further account with two names",
       Replaced(original, "</ram:SpecifiedTradeSettlementPaymentMeans>",
                "</ram:SpecifiedTradeSettlementPaymentMeans><ram:SpecifiedTradeSettlementPaymentMeans>"
                "<ram:TypeCode>58</ram:TypeCode><ram:PayeePartyCreditorFinancialAccount>"
                "<ram:IBANID>DE75512108001245126199</ram:IBANID><ram:AccountName>A</ram:AccountName>"
                "<ram:AccountName>B</ram:AccountName>"
                "</ram:PayeePartyCreditorFinancialAccount></ram:SpecifiedTradeSettlementPaymentMeans>"),
       "BT-81 Zahlungsart 2: widersprüchliche Angaben im XML, nicht übernommen: A, B"},
      {"a line's classification under a name the draft cannot hold",
       Replaced(original, "<ram:Name>Beratung &lt;vor Ort&gt;</ram:Name>",
                "<ram:Name>Beratung &lt;vor Ort&gt;</ram:Name><ram:DesignatedProductClassification>"
                "<ram:ClassCode listID=\"HS\">8703</ram:ClassCode><ram:ClassName>Fahrzeuge</ram:ClassName>"
                "</ram:DesignatedProductClassification>"),
       "Nicht übernommen: Position 1: rsm:SupplyChainTradeTransaction/ram:IncludedSupplyChainTradeLineItem/"
       "ram:SpecifiedTradeProduct/ram:DesignatedProductClassification/ram:ClassName = Fahrzeuge"},
      {"a second standard identifier of an item",
       Replaced(original, "<ram:Name>Beratung &lt;vor Ort&gt;</ram:Name>",
                "<ram:GlobalID schemeID=\"0160\">4012345001235</ram:GlobalID>"
                "<ram:GlobalID schemeID=\"0088\">4000001123452</ram:GlobalID>"
                "<ram:Name>Beratung &lt;vor Ort&gt;</ram:Name>"),
       "Nicht übernommen: Position 1: BT-157 Artikelkennung nach Schema (rsm:SupplyChainTradeTransaction/"
       "ram:IncludedSupplyChainTradeLineItem/ram:SpecifiedTradeProduct/ram:GlobalID) = 4000001123452 (schemeID 0088)"},
      {"a line's reference to something other than the invoiced object",
       Replaced(original, "</ram:SpecifiedTradeSettlementLineMonetarySummation>",
                "</ram:SpecifiedTradeSettlementLineMonetarySummation><ram:AdditionalReferencedDocument>"
                "<ram:IssuerAssignedID>A-1</ram:IssuerAssignedID><ram:TypeCode>916</ram:TypeCode>"
                "</ram:AdditionalReferencedDocument>"),
       "Nicht übernommen: Position 1: BT-128 Objektkennung der Position (rsm:SupplyChainTradeTransaction/"
       "ram:IncludedSupplyChainTradeLineItem/ram:SpecifiedLineTradeSettlement/ram:AdditionalReferencedDocument/"
       "ram:IssuerAssignedID) = A-1"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const TImportedInvoice imported = ImportInvoiceXml(c.document);
    // One hit has to equal the expected line in full, including the path and the value. Other hits
    // may stand beside it, since the import also lists what it took.
    EXPECT_THAT(imported.hits, Contains(std::string(c.hit)));
  }
  // The document's gross stays in the draft, so that check reports it as well.
  const TImportedInvoice imported = ImportInvoiceXml(kCases[3].document);
  // The draft keeps the 142.90 stated in the document and not the 142.80 computed from the lines;
  // otherwise the difference would be gone after the import.
  EXPECT_EQ("142.90", imported.invoice.GetValue("expected_gross"));
  // A conflict takes neither value.
  EXPECT_EQ("", ImportInvoiceXml(kCases[5].document).invoice.GetValue("number"));
  // CII's code 3 has no partner in the semantic model, so the field stays empty instead of holding
  // a code that would mean something else there.
  EXPECT_EQ("", ImportInvoiceXml(kCases[1].document).invoice.GetValue("tax_point_code"));
}

// EN 16931 gives a line no other document reference: one without a type is the invoiced object
// too.
TEST(CiiReader, ALineReferenceWithoutTypeIsTheInvoicedObject) {
  // The inserted reference has an identifier but no TypeCode. With type 916, as in a case of the
  // test above, the same element is reported as not taken.
  const TImportedInvoice imported = ImportInvoiceXml(
      Replaced(BuildInvoiceXml(MinimalZugferdDraft(), TFormat::kZugferd),
               "</ram:SpecifiedTradeSettlementLineMonetarySummation>",
               "</ram:SpecifiedTradeSettlementLineMonetarySummation><ram:AdditionalReferencedDocument>"
               "<ram:IssuerAssignedID>Object2</ram:IssuerAssignedID></ram:AdditionalReferencedDocument>"));
  // Ends the test if no line was read, because the next check accesses the first one.
  ASSERT_FALSE(imported.invoice.Lines().empty());
  EXPECT_EQ("Object2", imported.invoice.Lines()[0].Details().ObjectId);
  EXPECT_THAT(Complaints(imported.hits), testing::IsEmpty());
}

// A document made of nothing but unknown elements floods no hits file.
TEST(CiiReader, CountsWhatIsNotTakenBeyondTheFirstThousand) {
  std::string elements;
  // Each element carries its own number as text, counted from 0, so a hit shows which element it
  // came from.
  for (int i = 0; i < 1500; ++i) elements += "<ram:X>" + std::to_string(i) + "</ram:X>";
  const std::string document =
      Replaced(BuildInvoiceXml(MinimalZugferdDraft(), TFormat::kZugferd), "<ram:ID>R-1</ram:ID>",
               "<ram:ID>R-1</ram:ID>" + elements);
  const TImportedInvoice imported = ImportInvoiceXml(document);
  const std::vector<std::string> complaints = Complaints(imported.hits);
  // 1500 unknown elements give 1000 single lines and one line that sums up the rest. The size is
  // asserted first because the last two entries are accessed by index.
  ASSERT_EQ(1001u, complaints.size());
  // Numbering starts at 0, so the thousandth and last element named singly is the one holding 999.
  // That leaves 1500 - 1000 = 500 for the closing line.
  EXPECT_EQ("Nicht übernommen: rsm:ExchangedDocument/ram:X = 999", complaints[999]);
  EXPECT_EQ("Nicht übernommen: 500 weitere Angaben (einzeln genannt sind die ersten 1000).", complaints[1000]);
}

TEST(CiiReader, RefusesWhatIsNotAnInvoiceOrHoldsNoNumberWhereOneMustBe) {
  const std::string original = BuildInvoiceXml(MinimalZugferdDraft(), TFormat::kZugferd);
  struct Case {
    std::string document;
    const char* message;
  };
  // Amounts are plain decimals with at most two places here: an exponent as in 1e3 is refused,
  // 142.805 is refused instead of rounded, and twenty digits are refused instead of overflowing. A
  // date in format 102 is eight digits, year first. "Zeile 1" holds only as long as the writer
  // puts no line breaks before these elements. The last two inputs fail earlier, one by its root
  // element and one because its root is never closed.
  const Case kCases[] = {
      {Replaced(original, "<ram:GrandTotalAmount>142.80<", "<ram:GrandTotalAmount>viel<"),
       "XML-Rechnung: keine Zahl in ram:GrandTotalAmount (Zeile 1): viel"},
      {Replaced(original, "<ram:GrandTotalAmount>142.80<", "<ram:GrandTotalAmount>1e3<"),
       "XML-Rechnung: keine Zahl in ram:GrandTotalAmount (Zeile 1): 1e3"},
      {Replaced(original, "<ram:GrandTotalAmount>142.80<", "<ram:GrandTotalAmount>142.805<"),
       "XML-Rechnung: zu viele Nachkommastellen in ram:GrandTotalAmount (Zeile 1): 142.805"},
      {Replaced(original, "<ram:GrandTotalAmount>142.80<", "<ram:GrandTotalAmount>99999999999999999999<"),
       "XML-Rechnung: Zahl zu groß in ram:GrandTotalAmount (Zeile 1): 99999999999999999999"},
      {Replaced(original, "format=\"102\">20240315<", "format=\"102\">15.03.2024<"),
       "XML-Rechnung: kein Datum in udt:DateTimeString (Zeile 1): 15.03.2024"},
      {"<?xml version=\"1.0\"?><html xmlns=\"http://www.w3.org/1999/xhtml\"/>",
       "XML-Datei ist keine unterstützte Rechnung (CII, UBL Invoice/CreditNote oder ZUGFeRD 1.0); "
       "Wurzelelement: {http://www.w3.org/1999/xhtml}html"},
      {"<rsm:CrossIndustryInvoice xmlns:rsm=\"urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100\">",
       "XML-Datei nicht lesbar: XML: "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.message);
    // The import is wrapped in a lambda because ThrowsMessage calls its argument itself. Only the
    // start of the message is compared, as the unclosed document's message goes on with the XML
    // parser's own words.
    EXPECT_THAT([&] { ImportInvoiceXml(c.document); },
                testing::ThrowsMessage<TConversionError>(StartsWith(c.message)));
  }
}

TEST(CiiReader, AProfileWithoutLinesGivesADraftWithoutLinesAndSaysSo) {
  std::string document = BuildInvoiceXml(MinimalZugferdDraft(), TFormat::kZugferd);
  // Cuts out the line item from its start tag to the end of its end tag; find gives the beginning
  // of the end tag, so its length is added. The minimal draft has a single line, so none is left
  // afterwards.
  const std::size_t start = document.find("<ram:IncludedSupplyChainTradeLineItem>");
  const std::string end_tag = "</ram:IncludedSupplyChainTradeLineItem>";
  const std::size_t end = document.find(end_tag) + end_tag.size();
  document.erase(start, end - start);
  // The identifier has to change as well: the Factur-X MINIMUM profile carries no lines, whereas
  // the EN 16931 profile requires them.
  document = Replaced(document, "<ram:ID>urn:cen.eu:en16931:2017</ram:ID>", "<ram:ID>urn:factur-x.eu:1p0:minimum</ram:ID>");
  const TImportedInvoice imported = ImportInvoiceXml(document);
  EXPECT_TRUE(imported.invoice.Lines().empty());
  // The profile is reported as it stands in the document, next to the syntax, so that a reader of
  // the hits can see why there are no lines.
  EXPECT_THAT(imported.hits, Contains("Syntax: CII, Profil (BT-24): urn:factur-x.eu:1p0:minimum"));
  EXPECT_THAT(imported.hits,
              Contains("Das Profil enthält keine Positionen: Entwurf ohne Positionen, Positionen bei Bedarf ergänzen."));
  // The absent line must not be treated as an empty first one: no hit may speak of a position that
  // the document does not have.
  EXPECT_THAT(imported.hits, Not(Contains(HasSubstr("Position 1"))));
}

}  // namespace
}  // namespace rechnung
