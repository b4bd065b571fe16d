#include "extract/page_comparison.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>


namespace rechnung {
namespace {

using testing::ElementsAre;

TEST(ComparePageWithXml, NamesEveryFieldBothStateDifferently) {
  TInvoice page;
  TInvoice xml;
  const char* const kFields[][3] = {
      // key, page, XML
      {"number", "RE-1", "RE-2"},
      {"seller_name", "Muster  GmbH", "muster gmbh"},          // spacing and case only
      {"iban", "DE89 3704 0044 0532 0130 00", "DE89370400440532013000"},
      {"expected_gross", "119.0", "119.00"},                   // the same amount
      {"contact_phone", "+49 (30) 123-45", "+49 30 12345"},
      {"date", "2024-03-15", "2024-03-16"},
      {"buyer_reference", "04011000-1", ""},                   // only the page states it
  };
  for (const auto& field : kFields) {
    page.SetValue(field[0], field[1]);
    xml.SetValue(field[0], field[2]);
  }
  // A draft from a text presets the currency; that is no reading of the page.
  xml.SetValue("currency", "CHF");
  EXPECT_THAT(ComparePageWithXml(page, xml),
              ElementsAre("Sichtbare Rechnung weicht ab: number: Seite RE-1, XML RE-2",
                          "Sichtbare Rechnung weicht ab: date: Seite 2024-03-15, XML 2024-03-16"));
}

}  // namespace
}  // namespace rechnung
