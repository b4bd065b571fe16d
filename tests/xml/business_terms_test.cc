#include "xml/business_terms.h"

#include <gtest/gtest.h>

namespace rechnung {
namespace {

TEST(BusinessTerms, GuidelineIdentifierFollowsTheRules) {
  const char kXRechnungId[] = "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0";
  EXPECT_EQ(kXRechnungId, GuidelineId(TFormat::kXRechnung));
  EXPECT_EQ(kXRechnungId, GuidelineId(TFormat::kXRechnungUbl));
  EXPECT_EQ("urn:cen.eu:en16931:2017", GuidelineId(TFormat::kZugferd));
}

TEST(BusinessTerms, ValuesMadeFromDraftFields) {
  EXPECT_EQ("DE89370400440532013000", DocumentIban("de89 3704 0044 0532 0130 00"));
  EXPECT_EQ("DE89370400440532013000", DocumentIban("DE89370400440532013000"));
  EXPECT_EQ("Zahlbar ohne Abzug bis 2024-04-30", PaymentTermsText("2024-04-30"));
}

}  // namespace
}  // namespace rechnung
