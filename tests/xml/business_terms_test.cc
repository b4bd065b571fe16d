/*
 * Checks the functions that turn a draft's fields into the texts and codes an invoice document
 * states. Most tests build a small TInvoice through the Draft helper, which sets the version
 * before the fields, and then compare the function's result with a literal. The version decides
 * the outcome: further fields such as "currency" or "payment_terms" count in version 2, while a
 * version 1 draft holding the same fields gives the fixed defaults. Pure code lookups are tested
 * on plain strings without a draft.
 */
#include "xml/business_terms.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <utility>

#include "model/code_lists.h"
#include "model/invoice.h"

namespace rechnung {
namespace {

// Both XRechnung syntaxes, CII and UBL, share one identifier, while ZUGFeRD states the bare EN
// 16931 one. The text is compared in full because a receiver picks its rule set by it.
TEST(BusinessTerms, GuidelineIdentifierFollowsTheRules) {
  const char kXRechnungId[] = "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0";
  EXPECT_EQ(kXRechnungId, GuidelineId(TFormat::kXRechnung));
  EXPECT_EQ(kXRechnungId, GuidelineId(TFormat::kXRechnungUbl));
  EXPECT_EQ("urn:cen.eu:en16931:2017", GuidelineId(TFormat::kZugferd));
}

// DocumentIban drops the spaces and raises the letters to upper case, so "de89 3704 ..." and the
// compact form end as the same text. An IBAN that is already compact passes through unchanged.
TEST(BusinessTerms, ValuesMadeFromDraftFields) {
  EXPECT_EQ("DE89370400440532013000", DocumentIban("de89 3704 0044 0532 0130 00"));
  EXPECT_EQ("DE89370400440532013000", DocumentIban("DE89370400440532013000"));
  EXPECT_EQ("Zahlbar ohne Abzug bis 2024-04-30", PaymentTermsText("2024-04-30"));
}

// Builds a draft with number "R-1" and due date 2024-04-30, values that the expected texts below
// rely on. The extra fields are set last and in the order given.
TInvoice Draft(std::int32_t version, std::initializer_list<std::pair<const char*, const char*>> fields) {
  TInvoice draft;
  draft.SetVersion(version);
  draft.SetValue("number", "R-1");
  draft.SetValue("due_date", "2024-04-30");
  for (const auto& [key, value] : fields) draft.SetValue(key, value);
  return draft;
}

// Every Skonto tier on a line of its own, each ended by a line feed; the days as a number, the
// percentage and the base with two decimals.
TEST(BusinessTerms, PaymentTermsWithSkonto) {
  struct TCase {
    const char* name;
    TInvoice draft;
    const char* note;
  };
  // Values are brought into one form: "007" days become 7, "3,5" percent becomes 3.50 and a base
  // of "-120.5" becomes -120.50. The base is given once but repeated in both tiers. Own terms
  // without a discount are left as they are, with no line feed added; with a discount, a line feed
  // parts them from the first tier.
  const TCase kCases[] = {
      {"the fixed sentence", Draft(2, {}), "Zahlbar ohne Abzug bis 2024-04-30"},
      {"own terms", Draft(2, {{"payment_terms", "30 Tage netto.\nDanke!"}}), "30 Tage netto.\nDanke!"},
      // With a discount the fixed sentence no longer says "without deduction".
      {"one tier", Draft(2, {{"skonto_days", "14"}, {"skonto_percent", "2"}}),
       "Zahlbar bis 2024-04-30\n#SKONTO#TAGE=14#PROZENT=2.00#\n"},
      {"two tiers with a base, leading zeros and a decimal comma",
       Draft(2, {{"payment_terms", "Netto 30 Tage."}, {"skonto_days", "007"}, {"skonto_percent", "3,5"},
                 {"skonto_base", "-120.5"}, {"skonto2_days", "14"}, {"skonto2_percent", "1.25"}}),
       "Netto 30 Tage.\n#SKONTO#TAGE=7#PROZENT=3.50#BASISBETRAG=-120.50#\n"
       "#SKONTO#TAGE=14#PROZENT=1.25#BASISBETRAG=-120.50#\n"},
      {"three tiers",
       Draft(2, {{"skonto_days", "7"}, {"skonto_percent", "3"}, {"skonto2_days", "14"}, {"skonto2_percent", "2"},
                 {"skonto3_days", "21"}, {"skonto3_percent", "0,5"}}),
       "Zahlbar bis 2024-04-30\n#SKONTO#TAGE=7#PROZENT=3.00#\n#SKONTO#TAGE=14#PROZENT=2.00#\n"
       "#SKONTO#TAGE=21#PROZENT=0.50#\n"},
      {"a first-version draft reads none of it",
       Draft(1, {{"payment_terms", "x"}, {"skonto_days", "14"}, {"skonto_percent", "2"}}),
       "Zahlbar ohne Abzug bis 2024-04-30"},
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.note, PaymentTermsNote(c.draft));
  }
}

// The same fields go into a draft of each version. Version 1 ignores them and answers 380, EUR, 58
// and the invoice number as payment reference; version 2 takes them, and falls back to those same
// defaults when they are missing.
TEST(BusinessTerms, DocumentValuesOfEitherVersion) {
  const std::initializer_list<std::pair<const char*, const char*>> kFields = {
      {"type", "381"}, {"currency", "CHF"}, {"payment_means", "59"}, {"payment_reference", "VWZ 7"},
      {"tax_in_tax_currency", "-12.3"}};
  const TInvoice first = Draft(1, kFields);
  EXPECT_EQ("380", DocumentTypeCode(first));
  EXPECT_EQ("EUR", DocumentCurrency(first));
  EXPECT_EQ("58", PaymentMeansCode(first));
  EXPECT_EQ("R-1", PaymentReference(first));
  EXPECT_EQ(std::nullopt, TaxInTaxCurrency(first));
  const TInvoice second = Draft(2, kFields);
  EXPECT_EQ("381", DocumentTypeCode(second));
  EXPECT_EQ("CHF", DocumentCurrency(second));
  EXPECT_EQ("59", PaymentMeansCode(second));
  EXPECT_EQ("VWZ 7", PaymentReference(second));
  // The amount is read into cents, with a single decimal counting as tenths: "-12.3" gives -1230.
  // The sign is kept, as a credit needs it.
  EXPECT_EQ(std::optional<Cents>(-1230), TaxInTaxCurrency(second));
  const TInvoice defaults = Draft(2, {});
  EXPECT_EQ("380", DocumentTypeCode(defaults));
  EXPECT_EQ("EUR", DocumentCurrency(defaults));
  EXPECT_EQ("58", PaymentMeansCode(defaults));
  EXPECT_EQ("R-1", PaymentReference(defaults));
}

TEST(BusinessTerms, CodesAndReferences) {
  for (const char* means : {"58", "30"}) EXPECT_TRUE(IsCreditTransfer(means)) << means;
  for (const char* means : {"48", "54", "55"}) EXPECT_TRUE(IsCardPayment(means)) << means;
  // "5" is the start of codes from both lists, so it shows that a code has to match whole.
  for (const char* means : {"59", "10", "57", "68", "5"}) {
    EXPECT_FALSE(IsCreditTransfer(means) || IsCardPayment(means)) << means;
  }
  for (const char* category : {"E", "AE", "K", "G", "O"}) EXPECT_TRUE(StatesExemption(category)) << category;
  EXPECT_FALSE(StatesExemption("S"));
  EXPECT_FALSE(StatesExemption("Z"));
  // The reference is chosen in steps: the Id if there is one, else the last part of the file's
  // path, and the Uri for an attachment that has neither.
  TAttachment attachment;
  attachment.File = "belege/2024/stunden.pdf";
  EXPECT_EQ("stunden.pdf", AttachmentReference(attachment));
  attachment.Id = "Anlage 1";
  EXPECT_EQ("Anlage 1", AttachmentReference(attachment));
  TAttachment link;
  link.Uri = "https://example.org/x";
  EXPECT_EQ("https://example.org/x", AttachmentReference(link));
}

// Each code of the semantic model names a code of CII's list, each a different one.
TEST(BusinessTerms, VatPointCodesInCii) {
  // The set keeps views and not copies, so the text that CiiTaxPointCode returns has to outlive
  // the loop.
  std::set<std::string_view> named;
  for (const char* code : {"3", "35", "432"}) {
    SCOPED_TRACE(code);
    ASSERT_TRUE(IsTaxPointCode(code));
    EXPECT_TRUE(IsCiiTaxPointCode(CiiTaxPointCode(code)));
    EXPECT_EQ(code, TaxPointCodeOfCii(CiiTaxPointCode(code)));
    named.insert(CiiTaxPointCode(code));
  }
  // Three entries mean that no two codes were mapped to the same CII code, which would make the
  // way back ambiguous.
  EXPECT_EQ(3u, named.size());
  EXPECT_EQ("29", CiiTaxPointCode("35"));
  // Each list's codes belong to it alone.
  EXPECT_EQ("", CiiTaxPointCode("5"));
  EXPECT_EQ("", TaxPointCodeOfCii("3"));
}

TEST(BusinessTerms, ProcessAndNotesOfEitherVersion) {
  for (std::int32_t version : {1, 2}) {
    SCOPED_TRACE(version);
    TInvoice draft = Draft(version, {{"process_id", "urn:beispiel:1"}, {"note", "Danke"}});
    // The note goes straight into the list, so the version 1 draft holds it too; DocumentNotes
    // still leaves it out there.
    draft.Notes().push_back({"AGB", "AAI", {}, {}});
    const std::vector<TDocumentNote> notes = DocumentNotes(draft);
    // An assertion that ends the test, since the lines below index into the notes. The "note"
    // field comes first and has no subject; the list follows it.
    ASSERT_EQ(version == 2 ? 2u : 1u, notes.size());
    EXPECT_EQ("Danke", notes[0].text);
    EXPECT_EQ("", notes[0].subject);
    if (version == 2) {
      EXPECT_EQ("AGB", notes[1].text);
      EXPECT_EQ("AAI", notes[1].subject);
    }
    EXPECT_EQ(version == 2 ? "urn:beispiel:1" : kBusinessProcessId, BusinessProcessId(draft));
  }
  // A version 2 draft without "process_id" falls back to the default process, and one without any
  // note gives an empty list instead of one empty note.
  EXPECT_EQ(kBusinessProcessId, BusinessProcessId(Draft(2, {})));
  EXPECT_TRUE(DocumentNotes(Draft(2, {})).empty());
}

}  // namespace
}  // namespace rechnung
