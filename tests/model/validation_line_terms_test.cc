// The rules on a version 2 line's own identifier and on its item's terms: each case changes
// one valid draft in one place.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/invoice.h"
#include "model/make_line.h"
#include "model/validation.h"
#include "xml/test_drafts.h"

namespace rechnung {
namespace {

using Messages = std::vector<std::string>;

// Two lines of the smallest XRechnung draft, in the second version.
TInvoice TwoLineDraft() {
  TInvoice draft = MinimalXRechnungDraft();
  draft.SetVersion(2);
  // Quantity and price are given in ten-thousandths, so this is 1 unit at 5.00. The second line
  // lets a case clash with another position and shows that a message names the right one.
  draft.Lines().push_back(MakeLine("Material", 10000, 50000));
  return draft;
}

// The version stays empty unless a case gives one. The accepted terms below hold one
// classification with a version and one without, so leaving it out draws no message.
TItemClassification Classification(const char* code, const char* scheme, const char* version = "") {
  TItemClassification classification;
  classification.Code = code;
  classification.Scheme = scheme;
  classification.Version = version;
  return classification;
}

// An empty string stands for a missing name or value, which is how the cases below bring about the
// matching message.
TItemAttribute Attribute(const char* name, const char* value) {
  TItemAttribute attribute;
  attribute.Name = name;
  attribute.Value = value;
  return attribute;
}

// The change gets the details of both lines, so that a case can break either one or set one
// against the other. An empty list of messages means that the draft passes.
struct TCase {
  const char* name;
  std::function<void(TLineDetails& first, TLineDetails& second)> change;
  Messages messages;
};

// Runs each case in three formats against the same expected messages, so a rule that differs
// between them cannot be listed here. The draft is built anew in the inner loop; otherwise the
// change of one case would leak into the next.
void CheckCases(const std::vector<TCase>& cases) {
  for (TFormat format : {TFormat::kXRechnung, TFormat::kZugferd, TFormat::kXRechnungUbl}) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.name);
      TInvoice draft = TwoLineDraft();
      c.change(draft.Lines()[0].MutableDetails(), draft.Lines()[1].MutableDetails());
      // The stale entry shows that Validate replaces what the vector held. If it only appended,
      // even the case that changes nothing would fail.
      Messages errors = {"left over"};
      draft.Validate(errors, format);
      // The whole list is compared, so an extra message, a missing one or another order fails. The
      // loop goes on after a failure, and the trace names the case but not the format.
      EXPECT_EQ(c.messages, errors);
    }
  }
}

TEST(ValidateLineTerms, EveryTermThatTheRulesAcceptPasses) {
  CheckCases({
      {"nothing set", [](TLineDetails&, TLineDetails&) {}, {}},
      {"every term",
       [](TLineDetails& first, TLineDetails& second) {
         first.LineId = "1.1";
         second.LineId = "SZ300540";
         first.ItemDescription = "Gruppe von Fahrzeugen";
         first.BuyerItemId = "5034";
         first.StandardId = "4000001123452";
         first.StandardIdScheme = "0160";
         first.Classifications = {Classification("0721-880X", "IB"), Classification("8703", "HS", "2022")};
         // The same name twice is accepted, so attributes need not be unique within a line.
         first.Attributes = {Attribute("Farbe", "rot"), Attribute("Farbe", "blau")};
         first.OriginCountry = "AT";
         first.ObjectId = "ANG987654321";
         first.ObjectIdScheme = "ABZ";
         first.AccountingReference = "KST 4711";
         // An object identifier may stand without a scheme, whereas a standard identifier without
         // one is refused in the next test.
         second.ObjectId = "Objekt ohne Schema";
       },
       {}},
      // A line that states no identifier is numbered by its position, which no other line took.
      {"own identifiers beside positions",
       [](TLineDetails& first, TLineDetails&) { first.LineId = "3"; }, {}},
  });
}

// A message starts with the number of the line, counted from 1, followed by that of the
// classification or attribute where one of these is at fault.
TEST(ValidateLineTerms, EachRuleBrokenInOnePlace) {
  CheckCases({
      {"the same identifier twice",
       [](TLineDetails& first, TLineDetails& second) { first.LineId = second.LineId = "A-1"; },
       {"Position 1: Positionsnummer (line_id) mehrfach vergeben.",
        "Position 2: Positionsnummer (line_id) mehrfach vergeben."}},
      // Only the line that names the taken number can change it.
      {"an identifier that is another line's position",
       [](TLineDetails& first, TLineDetails&) { first.LineId = "2"; },
       {"Position 1: Positionsnummer (line_id) mehrfach vergeben."}},
      {"a standard identifier without its scheme",
       [](TLineDetails& first, TLineDetails&) { first.StandardId = "4000001123452"; },
       {"Position 1: Artikelkennung (standard_id) ohne ihr Schema (standard_id_scheme)."}},
      {"a scheme outside the ICD list",
       [](TLineDetails& first, TLineDetails&) {
         // The identifier is the one that passes above, which leaves the scheme as the only fault.
         first.StandardId = "4000001123452";
         first.StandardIdScheme = "GTIN";
       },
       {"Position 1: standard_id_scheme: Schema der Kennung aus der ISO-6523-Liste verwenden (z. B. 0088 GLN)."}},
      {"a scheme without identifier",
       [](TLineDetails&, TLineDetails& second) { second.StandardIdScheme = "0160"; },
       {"Position 2: standard_id_scheme: Schema ohne Kennung."}},
      {"classifications without code or scheme, or with a scheme outside UNTDID 7143",
       [](TLineDetails& first, TLineDetails&) {
         // The three entries have one fault each in code or scheme: no code, no scheme, and a
         // scheme in small letters. "IB" passes and "ib" does not, so letter case counts.
         first.Classifications = {Classification("", "IB"), Classification("8703", ""),
                                  Classification("8703", "ib", "1")};
         // The unknown member is reported after the missing code of the same classification.
         // x_eigen draws nothing because of its prefix.
         first.Classifications[0].UnknownMembers = {"rang", "x_eigen"};
       },
       {"Position 1, Klassifikation 1: Klassifikationscode (code) fehlt.",
        "Position 1, Klassifikation 1: Unbekanntes Feld: rang (eigene Felder beginnen mit x_).",
        "Position 1, Klassifikation 2: Schema der Klassifikation (scheme) fehlt.",
        "Position 1, Klassifikation 3: Schema der Klassifikation (scheme) aus UNTDID 7143 verwenden "
        "(z. B. HS Zolltarif, IB ISBN)."}},
      {"attributes without name or value",
       [](TLineDetails&, TLineDetails& second) {
         // The third entry lacks both parts and gets a message for each, name before value, so the
         // first finding does not end the check.
         second.Attributes = {Attribute("Farbe", ""), Attribute("", "rot"), Attribute("", "")};
         second.Attributes[2].UnknownMembers = {"wert"};
       },
       {"Position 2, Merkmal 1: Wert des Merkmals (value) fehlt.",
        "Position 2, Merkmal 2: Name des Merkmals (name) fehlt.",
        "Position 2, Merkmal 3: Name des Merkmals (name) fehlt.",
        "Position 2, Merkmal 3: Wert des Merkmals (value) fehlt.",
        "Position 2, Merkmal 3: Unbekanntes Feld: wert (eigene Felder beginnen mit x_)."}},
      {"a country of origin outside ISO 3166",
       [](TLineDetails& first, TLineDetails&) { first.OriginCountry = "Österreich"; },
       {"Position 1: origin_country: Ländercode nach ISO 3166-1 (zwei Buchstaben) verwenden."}},
      {"an object scheme outside UNTDID 1153, and one without object",
       [](TLineDetails& first, TLineDetails& second) {
         first.ObjectId = "ANG-1";
         first.ObjectIdScheme = "XYZ1";
         // ABZ is accepted in the test above, so what is refused here is a scheme that has no
         // identifier to describe.
         second.ObjectIdScheme = "ABZ";
       },
       {"Position 1: object_id_scheme: Schema der Objektkennung aus UNTDID 1153 verwenden.",
        "Position 2: object_id_scheme: Schema ohne Kennung."}},
      {"control characters in the texts, once each",
       [](TLineDetails& first, TLineDetails&) {
         // A hex escape takes in all hex digits that follow it, so the control character stands
         // last in each of these literals. With a letter such as "a" right after \x02, the two
         // would become one character.
         first.LineId = "1\x01";
         first.ItemDescription = "a\x02";
         first.AccountingReference = "\x1f";
         first.Attributes = {Attribute("F\x03", "r")};
         // Code and version each hold a control character, hence the same message twice for
         // Klassifikation 1. The messages of the nested entries come before the three for the
         // line's own identifier, description and accounting reference.
         first.Classifications = {Classification("8\x04", "HS", "\x05")};
       },
       {"Position 1, Klassifikation 1: Nicht erlaubtes XML-Steuerzeichen.",
        "Position 1, Klassifikation 1: Nicht erlaubtes XML-Steuerzeichen.",
        "Position 1, Merkmal 1: Nicht erlaubtes XML-Steuerzeichen.",
        "Position 1: Nicht erlaubtes XML-Steuerzeichen.", "Position 1: Nicht erlaubtes XML-Steuerzeichen.",
        "Position 1: Nicht erlaubtes XML-Steuerzeichen."}},
  });
}

// A thousand lines that each name their own identifier are checked in one pass.
TEST(ValidateLineTerms, RepeatedIdentifiersAmongManyLines) {
  TInvoice draft = TwoLineDraft();
  // The 998 new lines are copies of the first, which saves building each one; the loop then gives
  // all lines their identifiers.
  draft.Lines().resize(1000, draft.Lines()[0]);
  for (std::size_t i = 0; i < draft.Lines().size(); ++i) {
    // The remainder runs from 0 to 998 for the first 999 lines and is 0 again for index 999. So L0
    // is given to positions 1 and 1000, and the other identifiers occur once.
    draft.Lines()[i].MutableDetails().LineId = "L" + std::to_string(i % 999);
  }
  Messages errors;
  draft.Validate(errors, TFormat::kZugferd);
  EXPECT_EQ(Messages({"Position 1: Positionsnummer (line_id) mehrfach vergeben.",
                      "Position 1000: Positionsnummer (line_id) mehrfach vergeben."}),
            errors);
}

}  // namespace
}  // namespace rechnung
