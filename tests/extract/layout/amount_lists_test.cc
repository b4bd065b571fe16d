/*
 * Checks that named amounts become invoice lines only when a sum below them and a tax on that sum
 * bear them out. Read turns a text into a page, hands the page and the tax notes found on it to
 * ReadAmountLists, and flattens the lines and then the messages into one string. An empty string
 * therefore means that the page gave neither. Row builds aligned pages, so a case can bend one
 * condition at a time.
 */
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

// A line as the page prints it: the name, and the amount right-aligned in its column.
std::string Row(const std::string& name, const std::string& amount, std::size_t right_edge = 50) {
  std::string line = name;
  const std::size_t width = name.size() + 2 + amount.size();
  // The digits end at right_edge: "Hausratschutz" and "50,00" make a width of 20, so 32 blanks
  // follow the name and the amount fills 45 to 50. The comparison keeps the unsigned subtraction
  // from wrapping, and a name too long still gets the two blanks that part cells. size() counts
  // bytes, so a name with an umlaut would shift its amount left.
  line.append(width < right_edge ? right_edge - width + 2 : 2, ' ');
  return line + amount + " €\n";
}

TEST(AmountLists, ReadsAListOnlyWhereItsSumAndTaxConfirmIt) {
  // 50 + 0 + 12 gives the 62,00 the first case prints, and 19 % of that is 11,78. The zero amount
  // is an item too.
  const std::string items = "Ihr Schutz umfasst:\n" + Row("Hausratschutz", "50,00") + Row("Hundehalter, Zweithund", "0,00") +
                            Row("Fahrradschutz", "12,00");
  const std::string taken = "Position erkannt: Hausratschutz [Layouttreffer; ungeprüft]\n"
                            "Position erkannt: Fahrradschutz [Layouttreffer; ungeprüft]\n";
  const std::string runs = "Hausratschutz\nFahrradschutz\nGesamtbeitrag\nVersicherungsabgabe 19 %\n";
  struct Case {
    const char* name;
    std::string text;
    std::string result;
  };
  // The refusals are not all plain arithmetic errors. 11,40 is 19 % of the printed 60,00, so there
  // only the items disagree. In the totals block 100 + 19 = 119 and 22,61 is 19 % of 119, so the
  // numbers alone would pass.
  const Case kCases[] = {
      {"the sum and its tax",
       items + Row("Gesamtbeitrag", "62,00") + Row("Versicherungsabgabe 19 %", "11,78") + Row("Zahlbetrag", "73,78"),
       "Hausratschutz|1|C62|50|S|19\nHundehalter, Zweithund|1|C62|0|S|19\nFahrradschutz|1|C62|12|S|19\n"
       "Position erkannt: Hausratschutz [Layouttreffer; ungeprüft]\n"
       "Position erkannt: Hundehalter, Zweithund [Layouttreffer; ungeprüft]\n"
       "Position erkannt: Fahrradschutz [Layouttreffer; ungeprüft]\n"},
      {"a tax that is not the rate's share of the sum",
       items + Row("Gesamtbeitrag", "62,00") + Row("Versicherungsabgabe 19 %", "9,50"), ""},
      {"items that do not add up to the sum", items + Row("Gesamtbeitrag", "60,00") + Row("zzgl. 19 % USt", "11,40"), ""},
      {"no tax under the sum", items + Row("Gesamtbeitrag", "62,00"), ""},
      {"an amount out of the column",
       Row("Hausratschutz", "50,00") + Row("Fahrradschutz", "12,00", 44) + Row("Summe", "62,00") +
           Row("zzgl. 19 % USt", "11,78"),
       ""},
      {"a totals block: its net and VAT are no items",
       Row("Nettobetrag", "100,00") + Row("zzgl. 19 % USt", "19,00") + Row("Gesamtbetrag", "119,00") +
           Row("zzgl. 19 % Umsatzsteuer", "22,61"),
       ""},
      {"the names and amounts in runs of their own, as reading order gives them",
       "Ihr Schutz:\n" + runs + "Zahlbetrag\n\n50,00 €\n12,00 €\n62,00 €\n11,78 €\n73,78 €\n",
       "Hausratschutz|1|C62|50|S|19\nFahrradschutz|1|C62|12|S|19\n" + taken},
      {"runs of names and amounts unequally long", runs + "\n50,00 €\n12,00 €\n62,00 €\n11,78 €\n73,78 €\n", ""},
      {"runs whose gross is not sum and tax", runs + "Zahlbetrag\n\n50,00 €\n12,00 €\n62,00 €\n11,78 €\n62,00 €\n", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result, Read(c.text));
  }
}

}  // namespace
}  // namespace rechnung
