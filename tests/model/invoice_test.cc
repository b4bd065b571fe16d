/*
 * Checks the invoice's field list and the ownership of line details. Fields form an ordered list
 * of name=value entries that starts with three defaults. Reading a line's details does not create
 * any; copies get details of their own, and moves hand over the existing ones.
 */
#include "model/invoice.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace rechnung {
namespace {

std::vector<std::string> FieldLines(const TInvoice& invoice) { return invoice.Fields().Lines(); }

TEST(Invoice, NewInvoiceHoldsTheThreeDefaults) {
  TInvoice invoice;
  EXPECT_EQ((std::vector<std::string>{"currency=EUR", "seller_country=DE", "buyer_country=DE"}),
            FieldLines(invoice));
  EXPECT_EQ("", invoice.GetValue("number"));
  EXPECT_TRUE(invoice.Lines().empty());
}

TEST(Invoice, SetValueTrimsReplacesInPlaceAndRemovesOnBlank) {
  TInvoice invoice;
  invoice.SetValue("note", "  a=b\t");
  invoice.SetValue("date", "2024-01-01");
  invoice.SetValue("NOTE", "neu");
  invoice.SetValue("currency", "   ");
  // NOTE takes over the place of note along with its new spelling, and the blank value removes
  // currency instead of storing it empty.
  EXPECT_EQ((std::vector<std::string>{"seller_country=DE", "buyer_country=DE", "NOTE=neu", "date=2024-01-01"}),
            FieldLines(invoice));
  EXPECT_EQ("neu", invoice.GetValue("Note"));
  EXPECT_EQ("", invoice.GetValue("currency"));
  // Only the first "=" of an entry separates name and value, so the rest has to come back whole.
  invoice.SetValue("x", "k=v=w");
  EXPECT_EQ("k=v=w", invoice.GetValue("X"));
}

TEST(Invoice, ClearDropsLinesAndRestoresDefaults) {
  TInvoice invoice;
  invoice.SetValue("number", "R-1");
  invoice.SetValue("currency", "USD");
  invoice.Lines().push_back(TInvoiceLine{});
  invoice.Clear();
  EXPECT_EQ(FieldLines(TInvoice()), FieldLines(invoice));
  EXPECT_TRUE(invoice.Lines().empty());
}

TEST(InvoiceLine, ALineWithoutDetailsReadsEmptyOnesAndHoldsNone) {
  const TInvoiceLine line;
  // Reading details from a line that has none must not create them, which the next check and the
  // copy confirm.
  EXPECT_EQ(TLineDetails{}, line.Details());
  EXPECT_FALSE(line.HasDetails());
  const TInvoiceLine copy = line;
  EXPECT_FALSE(copy.HasDetails());
}

TEST(InvoiceLine, ACopyOwnsItsDetails) {
  TInvoiceLine line;
  line.Description = "Regal";
  line.MutableDetails().Note = "Eiche";
  TAllowanceCharge allowance;
  allowance.Kind = "allowance";
  line.MutableDetails().Charges.push_back(allowance);

  TInvoiceLine copy = line;
  EXPECT_EQ(line.Details(), copy.Details());
  copy.MutableDetails().Note = "Buche";
  copy.MutableDetails().Charges.clear();
  EXPECT_EQ("Regal", copy.Description);
  EXPECT_EQ("Eiche", line.Details().Note);
  EXPECT_EQ(1u, line.Details().Charges.size());

  TInvoiceLine assigned;
  assigned = line;
  EXPECT_EQ(line.Details(), assigned.Details());
  // Equal content is not enough: a shared object would let a change to one line reach the other.
  EXPECT_NE(&line.Details(), &assigned.Details());
  const TInvoiceLine plain;
  // Assigning a line without details has to drop the ones already held.
  assigned = plain;
  EXPECT_FALSE(assigned.HasDetails());

  const TInvoiceLine& same = line;
  // Self-assignment must not release the details before copying from them.
  line = same;
  EXPECT_EQ("Eiche", line.Details().Note);
}

TEST(InvoiceLine, MovingAndAGrowingListKeepTheDetailsWhereTheyAre) {
  TInvoiceLine line;
  line.MutableDetails().Note = "Eiche";
  // Kept as an address, so the check below compares identity and not just content. It stays valid
  // only while moves pass on the details object itself.
  const TLineDetails* details = &line.Details();
  std::vector<TInvoiceLine> lines;
  lines.push_back(std::move(line));
  // Each growth of the list moves the lines; a copy would put the details elsewhere.
  for (int i = 0; i < 100; ++i) lines.emplace_back();
  EXPECT_EQ(details, &lines[0].Details());
  EXPECT_EQ("Eiche", lines[0].Details().Note);
}

}  // namespace
}  // namespace rechnung
