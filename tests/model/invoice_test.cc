#include "model/invoice.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ((std::vector<std::string>{"seller_country=DE", "buyer_country=DE", "NOTE=neu", "date=2024-01-01"}),
            FieldLines(invoice));
  EXPECT_EQ("neu", invoice.GetValue("Note"));
  EXPECT_EQ("", invoice.GetValue("currency"));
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

}  // namespace
}  // namespace rechnung
