// A version 2 line's own identifier and its item's terms, each in its element of both
// documents: read back by an XML parser from the CII and the UBL document, where a draft
// without them has none of those elements.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/invoice.h"
#include "model/make_line.h"
#include "platform/xml_document.h"
#include "xml/invoice_xml.h"
#include "xml/test_drafts.h"

namespace rechnung {
namespace {

using platform::TXmlDocument;
using Values = std::vector<std::string>;

// Builds invoices from drafts, parses the XML again and compares what an XPath expression selects
// with a fixed list. One table, kPlaces, drives the three tests: a row holds one list of values
// for both syntaxes, so the CII and UBL writers must give the same texts in the same order. The
// last test runs the same paths on a draft without the terms and expects empty lists, BT-126
// aside.
const std::vector<platform::TXmlNamespace> kNamespaces = {
    {"ram", "urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100"},
    {"cac", "urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2"},
    {"cbc", "urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2"},
};

struct TTermPlace {
  const char* term;
  std::string cii;  // below the line items
  std::string ubl;  // below the invoice or credit note lines
  Values values;    // in document order
};

// These strings are built at start-up in the order they stand in, and kPlaces is put together from
// them, so they have to stay above it.
const std::string kCiiLines = "//ram:IncludedSupplyChainTradeLineItem";
const std::string kCiiProduct = kCiiLines + "/ram:SpecifiedTradeProduct";
const std::string kCiiLineSettlement = kCiiLines + "/ram:SpecifiedLineTradeSettlement";
const std::string kCiiObject = kCiiLineSettlement + "/ram:AdditionalReferencedDocument";
// The root is matched by any name because it differs between an invoice and a credit note, as the
// name of the line element does. Only lines directly below the root count.
const std::string kUblLines = "/*/*[local-name()='InvoiceLine' or local-name()='CreditNoteLine']";
const std::string kUblItem = kUblLines + "/cac:Item";
const std::string kUblObject = kUblLines + "/cac:DocumentReference";

// The lists run over the three lines of LineTermsDraft, and a line without the term adds nothing,
// not an empty string. BT-126 gives 1.1 and SZ300540 as set, then 3, the position of the third
// line, which has no identifier. BT-128 has two values but BT-128-1 only ABZ, since the second
// line's object has no scheme.
const TTermPlace kPlaces[] = {
    {"BT-126", kCiiLines + "/ram:AssociatedDocumentLineDocument/ram:LineID", kUblLines + "/cbc:ID",
     {"1.1", "SZ300540", "3"}},
    {"BT-128", kCiiObject + "/ram:IssuerAssignedID", kUblObject + "/cbc:ID", {"ANG987654321", "OBJ-2"}},
    {"BT-128 type", kCiiObject + "/ram:TypeCode", kUblObject + "/cbc:DocumentTypeCode", {"130", "130"}},
    {"BT-128-1", kCiiObject + "/ram:ReferenceTypeCode", kUblObject + "/cbc:ID/@schemeID", {"ABZ"}},
    {"BT-133", kCiiLineSettlement + "/ram:ReceivableSpecifiedTradeAccountingAccount/ram:ID",
     kUblLines + "/cbc:AccountingCost", {"KST 4711"}},
    {"BT-154", kCiiProduct + "/ram:Description", kUblItem + "/cbc:Description", {"Gruppe <XY> & Z"}},
    {"BT-156", kCiiProduct + "/ram:BuyerAssignedID", kUblItem + "/cac:BuyersItemIdentification/cbc:ID", {"5034"}},
    {"BT-157", kCiiProduct + "/ram:GlobalID", kUblItem + "/cac:StandardItemIdentification/cbc:ID",
     {"4000001123452"}},
    {"BT-157-1", kCiiProduct + "/ram:GlobalID/@schemeID",
     kUblItem + "/cac:StandardItemIdentification/cbc:ID/@schemeID", {"0160"}},
    {"BT-158", kCiiProduct + "/ram:DesignatedProductClassification/ram:ClassCode",
     kUblItem + "/cac:CommodityClassification/cbc:ItemClassificationCode", {"0721-880X", "8703"}},
    {"BT-158-1", kCiiProduct + "/ram:DesignatedProductClassification/ram:ClassCode/@listID",
     kUblItem + "/cac:CommodityClassification/cbc:ItemClassificationCode/@listID", {"IB", "HS"}},
    {"BT-158-2", kCiiProduct + "/ram:DesignatedProductClassification/ram:ClassCode/@listVersionID",
     kUblItem + "/cac:CommodityClassification/cbc:ItemClassificationCode/@listVersionID", {"2022"}},
    {"BT-159", kCiiProduct + "/ram:OriginTradeCountry/ram:ID", kUblItem + "/cac:OriginCountry/cbc:IdentificationCode",
     {"AT"}},
    {"BT-160", kCiiProduct + "/ram:ApplicableProductCharacteristic/ram:Description",
     kUblItem + "/cac:AdditionalItemProperty/cbc:Name", {"Farbe", "Leistung"}},
    {"BT-161", kCiiProduct + "/ram:ApplicableProductCharacteristic/ram:Value",
     kUblItem + "/cac:AdditionalItemProperty/cbc:Value", {"rot", "90 kW"}},
};

TEST(LineTermsCii, EachTermInItsElement) {
  for (TFormat format : {TFormat::kXRechnung, TFormat::kZugferd}) {
    const TXmlDocument cii(BuildInvoiceXml(LineTermsDraft(), format), kNamespaces);
    for (const TTermPlace& place : kPlaces) {
      SCOPED_TRACE(place.term);
      EXPECT_EQ(place.values, cii.Values(place.cii));
    }
  }
}

// LineTermsDraft sets no type, which gives an invoice; 381 turns the same lines into a credit
// note.
TInvoice Draft(bool credit_note) {
  TInvoice draft = LineTermsDraft();
  if (credit_note) draft.SetValue("type", "381");
  return draft;
}

TEST(LineTermsUbl, EachTermInItsElementOfAnInvoiceAndACreditNote) {
  for (bool credit_note : {false, true}) {
    const TXmlDocument ubl(BuildInvoiceXml(Draft(credit_note), TFormat::kXRechnungUbl), kNamespaces);
    for (const TTermPlace& place : kPlaces) {
      SCOPED_TRACE(std::string(place.term) + (credit_note ? " credit note" : " invoice"));
      EXPECT_EQ(place.values, ubl.Values(place.ubl));
    }
  }
}

TEST(LineTerms, ADraftWithoutThemWritesNoneOfTheirElements) {
  TInvoice draft = MinimalXRechnungDraft();
  draft.SetVersion(2);
  draft.Lines().push_back(MakeLine("Material", 10000, 50000));
  const TXmlDocument cii(BuildInvoiceXml(draft, TFormat::kXRechnung), kNamespaces);
  const TXmlDocument ubl(BuildInvoiceXml(draft, TFormat::kXRechnungUbl), kNamespaces);
  for (const TTermPlace& place : kPlaces) {
    SCOPED_TRACE(place.term);
    // MinimalXRechnungDraft brings one line and the test adds another, neither with an identifier,
    // so BT-126 falls back to the positions 1 and 2. The term becomes a std::string because == on
    // two char pointers would compare addresses, not texts.
    const Values expected = std::string(place.term) == "BT-126" ? Values{"1", "2"} : Values{};
    EXPECT_EQ(expected, cii.Values(place.cii));
    EXPECT_EQ(expected, ubl.Values(place.ubl));
  }
}

}  // namespace
}  // namespace rechnung
