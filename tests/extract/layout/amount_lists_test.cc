#include "extract/layout/amount_lists.h"

#include <gtest/gtest.h>

#include <string>

#include "model/amount.h"

namespace rechnung {
namespace {

// Every line as description|quantity|unit|price|category|rate, then the messages.
std::string Read(const std::string& text) {
  const TLayoutPage page(text);
  TTableLines list;
  ReadAmountLists(page, ReadTaxNotes(page), list);
  std::string result;
  for (const TInvoiceLine& line : list.lines) {
    result += line.Description + "|" + FormatQuantity(line.Quantity) + "|" + line.UnitCode + "|" +
              FormatQuantity(line.UnitPrice) + "|" + line.Category + "|" + std::to_string(line.VatRate) + "\n";
  }
  for (const std::string& message : list.messages) result += message + "\n";
  return result;
}

TEST(AmountLists, ReadsAListOnlyWhereItsSumAndTaxConfirmIt) {
  const std::string items = "Folgende Risiken sind versichert:\n"
                            "Privathaftpflicht                               50,00 €\n"
                            "Lebensgefährte/in zur Privathaftpflicht          0,00 €\n"
                            "Glasversicherung                                12,00 €\n";
  struct Case {
    const char* name;
    std::string text;
    std::string result;
  };
  const Case kCases[] = {
      {"the sum and its tax",
       items + "Gesamtbeitrag                                   62,00 €\nVersicherungsteuer 19 %                         11,78 €\n"
               "Rechnungsbeitrag                                73,78 €\n",
       "Privathaftpflicht|1|C62|50|S|19\nLebensgefährte/in zur Privathaftpflicht|1|C62|0|S|19\n"
       "Glasversicherung|1|C62|12|S|19\n"
       "Position erkannt: Privathaftpflicht [Layouttreffer; ungeprüft]\n"
       "Position erkannt: Lebensgefährte/in zur Privathaftpflicht [Layouttreffer; ungeprüft]\n"
       "Position erkannt: Glasversicherung [Layouttreffer; ungeprüft]\n"},
      {"a tax that is not the rate's share of the sum",
       items + "Gesamtbeitrag                                   62,00 €\nVersicherungsteuer 19 %                          9,50 €\n", ""},
      {"items that do not add up to the sum",
       items + "Gesamtbeitrag                                   60,00 €\nzzgl. 19 % USt                                   11,40 €\n", ""},
      {"no tax under the sum", items + "Gesamtbeitrag                                   62,00 €\n", ""},
      {"an amount out of the column",
       "Privathaftpflicht                               50,00 €\nGlasversicherung                       12,00 €\n"
       "Summe                                           62,00 €\nzzgl. 19 % USt                                  11,78 €\n",
       ""},
      {"a totals block: its net and VAT are no items",
       "Nettobetrag                                    100,00 €\nzzgl. 19 % USt                                  19,00 €\n"
       "Gesamtbetrag                                   119,00 €\nzzgl. 19 % Umsatzsteuer                         22,61 €\n",
       ""},
      {"the names and amounts in runs of their own, as reading order gives them",
       "Risiken:\nPrivathaftpflicht\nGlasversicherung\nGesamtbeitrag\nVersicherungsteuer 19 %\nRechnungsbeitrag\n\n"
       "50,00 €\n12,00 €\n62,00 €\n11,78 €\n73,78 €\n",
       "Privathaftpflicht|1|C62|50|S|19\nGlasversicherung|1|C62|12|S|19\n"
       "Position erkannt: Privathaftpflicht [Layouttreffer; ungeprüft]\n"
       "Position erkannt: Glasversicherung [Layouttreffer; ungeprüft]\n"},
      {"runs of names and amounts unequally long",
       "Privathaftpflicht\nGlasversicherung\nGesamtbeitrag\nVersicherungsteuer 19 %\n\n50,00 €\n12,00 €\n62,00 €\n11,78 €\n"
       "73,78 €\n",
       ""},
      {"runs whose gross is not sum and tax",
       "Privathaftpflicht\nGlasversicherung\nGesamtbeitrag\nVersicherungsteuer 19 %\nRechnungsbeitrag\n\n"
       "50,00 €\n12,00 €\n62,00 €\n11,78 €\n62,00 €\n",
       ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result, Read(c.text));
  }
}

}  // namespace
}  // namespace rechnung
