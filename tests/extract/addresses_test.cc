/*
 * Checks how a line is recognised as a party label and how the address under it gets into the
 * invoice. PartyRole turns a label line into "seller" or "buyer", and that role is the prefix of
 * the fields ReadAddressBlock sets: name, street, zip and city. The lines after the label are read
 * by position, and a block is taken whole or not at all. Most cases go through TScan, which offers
 * the lines in order against one invoice, so a block read earlier decides what a later label may
 * still do.
 */
#include "extract/addresses.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rechnung {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Letter case is ignored and umlauts may be written as ae or a, but the label may be followed by
// one colon at most. Blanks before that colon are accepted for "Kunde" and refused for
// "Verkäufer". A longer word, a word in front or a value on the same line makes it no label.
TEST(PartyRole, TakesOnlyALabelThatFillsTheWholeLine) {
  struct Case {
    const char* line;
    const char* role;  // nullptr = no label
  };
  static const Case kCases[] = {
      {"Verkäufer:", "seller"},
      {"VERKÄUFER", "seller"},
      {"Verkaeufer:", "seller"},
      {"verkaufer", "seller"},
      {"Rechnungssteller:", "seller"},
      {"Lieferant", "seller"},
      {"Verkäufer :", nullptr},  // no blank before the colon for the seller
      {"Verkäufer::", nullptr},
      {"Kunde", "buyer"},
      {"KUNDE", "buyer"},
      {"Kunde :", "buyer"},
      {"Kunde\t:", "buyer"},
      {"Käufer:", "buyer"},
      {"Rechnungsempfänger:", "buyer"},
      {"RECHNUNGSEMPFAENGER", "buyer"},
      {"Kundennummer: 4711", nullptr},
      {"Kunde: Muster GmbH", nullptr},
      {"Unser Kunde:", nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    std::optional<std::string_view> role = PartyRole(c.line);
    if (c.role == nullptr) {
      EXPECT_FALSE(role.has_value());
    } else {
      // With value_or a missing role fails the comparison as "none" instead of throwing, so the
      // remaining cases still run.
      EXPECT_EQ(c.role, role.value_or("none"));
    }
  }
}

// Every spelling of a label that PartyRole takes opens a block, as the lines of a list and as
// the lines of a text: the letter cases the pattern engine folds as well (Kelvin sign, long s).
TEST(ReadAddressBlock, ReadsABlockAfterEverySpellingOfALabel) {
  static const char* const kLabels[] = {
      "Verkäufer:", "VERKÄUFER", "verkaeufer", "Rechnungssteller:", "RECHNUNGS\xC5\xBFTELLER", "lieferant",
      "Kunde", "\xE2\x84\xAAUNDE :", "K\xC3\x84UFER", "kaufer", "Rechnungsempfänger:", "rechnungsempfaenger",
  };
  for (const char* label : kLabels) {
    SCOPED_TRACE(label);
    // The assertion must come first, because the next line dereferences the optional.
    ASSERT_TRUE(PartyRole(label).has_value());
    const std::string prefix(*PartyRole(label));
    const std::string text = std::string(label) + "\r\n\nMuster GmbH\nHauptstr. 1\n12345 Berlin\n";
    // The same lines as in text, already split: the empty second entry is the blank line after the
    // label, and the last one is what follows the final line break.
    const std::vector<std::string_view> lines = {label, "", "Muster GmbH", "Hauptstr. 1", "12345 Berlin", ""};
    TInvoice from_list;
    TMessages messages;
    EXPECT_EQ(TBlockOutcome::kRead, ReadAddressBlock(lines, 0, from_list, messages));
    TInvoice from_text;
    const TTextLines text_lines(text);
    std::size_t next = 0;
    // Line hands back the label and sets next to where reading goes on, so it has to run before
    // ReadAddressBlock is given next.
    const std::string_view first = text_lines.Line(text_lines.First(), next);
    EXPECT_EQ(TBlockOutcome::kRead, ReadAddressBlock(text_lines, first, next, from_text, messages));
    for (const TInvoice* invoice : {&from_list, &from_text}) {
      EXPECT_EQ("Muster GmbH", invoice->GetValue(prefix + "_name"));
      EXPECT_EQ("Berlin", invoice->GetValue(prefix + "_city"));
    }
  }
}

// Offers every line, as the line phase does.
struct TScan {
  explicit TScan(const std::vector<std::string_view>& lines) {
    // Lines inside a block already read are offered too, and the outcome is ignored. Tests that
    // expect one message thereby also check that no other line opens a block.
    for (std::size_t i = 0; i < lines.size(); ++i) ReadAddressBlock(lines, i, invoice, messages);
  }
  // A field that was never set comes back as "", so four empty strings mean that no seller was
  // read.
  std::vector<std::string> Seller() const {
    return {std::string(invoice.GetValue("seller_name")), std::string(invoice.GetValue("seller_street")),
            std::string(invoice.GetValue("seller_zip")), std::string(invoice.GetValue("seller_city"))};
  }
  TInvoice invoice;
  TMessages messages;
};

constexpr char kSellerBlock[] = "seller: beschrifteter Adressblock [ungeprüft]";

// Lines that are empty or hold only blanks are skipped between label and name, and each value is
// trimmed. The last line is split after the postcode: " 10115   Berlin Mitte " gives "10115" and
// "Berlin Mitte", with the blank inside the city kept.
TEST(ReadAddressBlock, ReadsNameStreetAndPostcodeLineAfterTheLabel) {
  TScan scan({"Verkäufer:", "", "  \t", "  Muster GmbH ", "Hauptstraße 1", " 10115   Berlin Mitte "});
  EXPECT_THAT(scan.Seller(), ElementsAre("Muster GmbH", "Hauptstraße 1", "10115", "Berlin Mitte"));
  EXPECT_THAT(scan.messages, ElementsAre(kSellerBlock));
}

TEST(ReadAddressBlock, SetsTheBuyerFromABuyerLabel) {
  TScan scan({"Kunde :", "Beispiel AG", "Weg 2", "80331 München"});
  EXPECT_EQ("Beispiel AG", scan.invoice.GetValue("buyer_name"));
  EXPECT_EQ("80331", scan.invoice.GetValue("buyer_zip"));
  EXPECT_EQ("München", scan.invoice.GetValue("buyer_city"));
  EXPECT_THAT(scan.messages, ElementsAre("buyer: beschrifteter Adressblock [ungeprüft]"));
}

// Blank lines are skipped only before the name. After it the next line is the street, even if
// empty, and the one after that must be the postcode line.
TEST(ReadAddressBlock, AnEmptyStreetLineStillCountsAsTheStreet) {
  TScan scan({"Verkäufer:", "Muster GmbH", "", "10115 Berlin"});
  EXPECT_THAT(scan.Seller(), ElementsAre("Muster GmbH", "", "10115", "Berlin"));
  // GetValue gives "" for an unset field as well, so only the index shows that no empty street was
  // stored.
  EXPECT_EQ(scan.invoice.Fields().IndexOf("seller_street"), platform::TNameValueList::npos);
}

// In the first block the empty line counts as the street, so "Hauptstraße 1" stands where the
// postcode is expected and the block fails. Name and street were readable there, yet they must not
// be set either, and no message may appear.
TEST(ReadAddressBlock, SetsNothingWhenThePostcodeLineDoesNotRead) {
  const std::vector<std::vector<std::string_view>> kBlocks = {
      {"Verkäufer:", "Muster GmbH", "", "Hauptstraße 1", "10115 Berlin"},  // empty line after name
      {"Verkäufer:", "Muster GmbH", "Hauptstraße 1", "", "10115 Berlin"},  // empty postcode line
      {"Verkäufer:", "Muster GmbH", "Hauptstraße 1", "1011 Berlin"},
      {"Verkäufer:", "Muster GmbH", "Hauptstraße 1", "Berlin 10115"},
      {"Verkäufer:", "Muster GmbH", "Hauptstraße 1", "10115"},
      {"Verkäufer:", "Muster GmbH", "Hauptstraße 1"},  // the text ends too early
      {"Verkäufer:", "", ""},
      {"Verkäufer :", "Muster GmbH", "Hauptstraße 1", "10115 Berlin"},
  };
  for (const auto& block : kBlocks) {
    SCOPED_TRACE(block.size());
    TScan scan(block);
    EXPECT_THAT(scan.Seller(), ElementsAre("", "", "", ""));
    EXPECT_THAT(scan.messages, IsEmpty());
  }
}

TEST(ReadAddressBlock, TheFirstReadableBlockOfARoleWins) {
  // "Berlin" has no postcode, so the first block sets nothing and the seller role stays open for
  // the second label.
  TScan after_failed({"Lieferant", "Alt GmbH", "Weg 1", "Berlin", "Verkäufer:", "Neu GmbH", "Weg 2",
                      "10115 Berlin"});
  EXPECT_THAT(after_failed.Seller(), ElementsAre("Neu GmbH", "Weg 2", "10115", "Berlin"));
  EXPECT_THAT(after_failed.messages, ElementsAre(kSellerBlock));

  // "Rechnungssteller" is also a seller label, but the role has its name by then: the second block
  // changes no field and adds no message.
  TScan after_read({"Verkäufer:", "Erst GmbH", "Weg 1", "10115 Berlin", "Rechnungssteller", "Zweit GmbH",
                    "Weg 2", "20095 Hamburg"});
  EXPECT_THAT(after_read.Seller(), ElementsAre("Erst GmbH", "Weg 1", "10115", "Berlin"));
  EXPECT_THAT(after_read.messages, ElementsAre(kSellerBlock));
}

// The name alone closes the role. The buyer's zip stays empty although the block has one, so an
// address is never mixed with a name from elsewhere.
TEST(ReadAddressBlock, IgnoresTheLabelOfARoleThatAlreadyHasAName) {
  TInvoice invoice;
  invoice.SetValue("buyer_name", "Schon da");
  TMessages messages;
  const std::vector<std::string_view> lines = {"Kunde", "Beispiel AG", "Weg 2", "80331 München"};
  ReadAddressBlock(lines, 0, invoice, messages);
  EXPECT_EQ("Schon da", invoice.GetValue("buyer_name"));
  EXPECT_EQ("", invoice.GetValue("buyer_zip"));
  EXPECT_THAT(messages, IsEmpty());
}

}  // namespace
}  // namespace rechnung
