// The checks that the property test and the extract fuzz target rely on must catch each kind
// of wrong value in a draft set by hand, and pass the right value on the same text.

#include "extract/wrong_value_classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/invoice.h"
#include "model/messages.h"

namespace rechnung {
namespace {

struct TCase {
  int number;             // the class the wrong value belongs to
  std::string text;
  std::vector<std::pair<std::string, std::string>> wrong;  // fields set to the wrong value
  std::vector<std::pair<std::string, std::string>> right;  // the same fields set right
  bool layout_hit = false;  // the seller's name came from the layout pass
};

std::vector<int> ClassesOf(const TCase& c, const std::vector<std::pair<std::string, std::string>>& fields) {
  TInvoice invoice;
  TMessages messages;
  for (const auto& [key, value] : fields) {
    invoice.SetValue(key, value);
    if (c.layout_hit) messages.push_back(key + " = " + value + " [Layouttreffer; ungeprüft]");
  }
  std::vector<int> classes;
  for (const wrong_values::TViolation& v : wrong_values::Violations(c.text, invoice, messages)) {
    classes.push_back(v.number);
  }
  return classes;
}

TEST(WrongValueClasses, EachCheckCatchesItsKindAndPassesTheRightValue) {
  const TCase kCases[] = {
      {1, "Verkäufer: Muster GmbH\n", {{"seller_name", "Verkäufer: Muster GmbH"}}, {{"seller_name", "Muster GmbH"}}},
      {1, "Referenz:\n", {{"order_reference", "Referenz:"}}, {{"order_reference", "R-17"}}},
      {2, "Summe netto 200,00\n", {{"buyer_name", "Summe netto 200,00"}}, {{"buyer_name", "Muster GmbH"}}},
      {2, "Pos Bezeichnung Menge Einheit Preis\n", {{"seller_name", "Pos Bezeichnung Menge Einheit Preis"}},
       {{"seller_name", "Muster GmbH"}}},
      {2, "Am Markt\n", {{"buyer_street", "Am Markt"}}, {{"buyer_street", "Am Markt 3"}}},
      {3, "Käufer: Muster GmbH, Weg 1, 10115 Berlin\n",
       {{"seller_street", "Weg 1"}, {"seller_zip", "10115"}, {"buyer_street", "Weg 1"}, {"buyer_zip", "10115"}},
       {{"buyer_street", "Weg 1"}, {"buyer_zip", "10115"}}},
      {3, "Muster GmbH\nB\rHauptstraße 1\n10115 Berlin\nKunde\nA\nB\rHauptstraße 1\n10115 Berlin\n", {},
       {{"seller_street", "BHauptstraße 1"}, {"seller_zip", "10115"}, {"buyer_street", "BHauptstraße 1"}, {"buyer_zip", "10115"}}},
      {4, "Petersen & Ahrens GbR     Finanzamt Kiel\n", {{"account_name", "Petersen & Ahrens GbR     Finanzamt Kiel"}},
       {{"account_name", "Petersen & Ahrens GbR"}}},
      {5, "Tel. 0541 33819-0\nAnsprechpartner: Jana Meier\nDurchwahl -14\n", {{"contact_phone", "0541 33819-0"}},
       {{"contact_phone", "0541 33819-14"}}},
      {6, "Summe netto 200,00\nzzgl. 19 % USt 38,00\n", {{"expected_gross", "200.00"}}, {{"expected_gross", "238.00"}}},
      // Under its label in a run of labels, the amount is the first label's; under a label in a page's
      // column, below a line of other columns, it is the label's own.
      {6, "Summe netto\nBruttosumme:\n\n33,61 €\n", {{"expected_gross", "33.61"}}, {}},
      {6, "Tis031         Ka EUR\nBruttosumme:          (     3,4\n\n33,61 €\n", {}, {{"expected_gross", "33.61"}}},
      {6, "zzgl. 19 % USt\nBruttosumme:\n\n33,61 €\n", {{"expected_gross", "33.61"}}, {}},
      {6, "Muster · Sägeweg 3 ·\nBruttosumme:\n\n33,61 €\n", {}, {{"expected_gross", "33.61"}}},
      {7, "OFFSETDRUCK BRENNER\nWeg 1\n\nOffsetdruck Brenner GmbH · IBAN DE02 1203 0000 0000 2020 51\n",
       {{"seller_name", "OFFSETDRUCK BRENNER"}}, {{"seller_name", "Offsetdruck Brenner GmbH"}}, true},
      {7, "Name:\n\nMUSTER-Autovermietung\n\nMUSTER-Autovermietung GMBH\nMusterstr. 99\n", {},
       {{"seller_name", "MUSTER-Autovermietung"}}, true},
      {8, "Gutschrift Nr. G-5 zu Rechnung Nr. R-4711\n", {{"number", "R-4711"}}, {{"number", "G-5"}}},
      {9, "Leitweg-ID: 04011000-1234512345-06\nBestellnummer 4711\n", {{"buyer_reference", "4711"}},
       {{"buyer_reference", "04011000-1234512345-06"}}},
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.text);
    if (!c.wrong.empty()) {
      EXPECT_EQ(std::vector<int>{c.number}, ClassesOf(c, c.wrong));
    }
    EXPECT_EQ(std::vector<int>{}, ClassesOf(c, c.right));
  }
}

}  // namespace
}  // namespace rechnung
