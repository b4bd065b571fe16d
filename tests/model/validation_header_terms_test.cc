// The rules on the further header terms of the second draft version: the code lists of the VAT
// point date code, the note subjects and the object's scheme, the identifier schemes, and the
// keys that make a party's address. Each case breaks one valid draft in one place.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/invoice.h"
#include "model/validation.h"
#include "xml/test_drafts.h"

namespace rechnung {
namespace {

using Messages = std::vector<std::string>;
using Change = std::function<void(TInvoice&)>;

constexpr TFormat kFormats[] = {TFormat::kZugferd, TFormat::kXRechnung, TFormat::kXRechnungUbl};

Messages Validated(const TInvoice& draft, TFormat format) {
  Messages errors = {"left over"};
  draft.Validate(errors, format);
  return errors;
}

Change Set(std::initializer_list<std::pair<const char*, const char*>> fields) {
  const std::vector<std::pair<const char*, const char*>> copied(fields);
  return [copied](TInvoice& draft) {
    for (const auto& [key, value] : copied) draft.SetValue(key, value);
  };
}

Change AddNote(std::string text, std::string subject, std::vector<std::string> unknown = {}) {
  return [=](TInvoice& draft) { draft.Notes().push_back({text, subject, unknown, {}}); };
}

TEST(ValidateHeaderTerms, EveryTermOfAReceivedInvoicePassesEveryFormat) {
  for (TFormat format : kFormats) {
    EXPECT_THAT(Validated(HeaderTermsDraft(), format), testing::IsEmpty());
  }
}

TEST(ValidateHeaderTerms, EachBrokenInOnePlace) {
  struct TCase {
    const char* name;
    Change change;
    Messages zugferd;
    // XRechnung's messages where they differ; the same in both of its syntaxes.
    std::optional<Messages> xrechnung = std::nullopt;
  };
  const std::vector<TCase> kCases = {
      {"each VAT point date code passes", Set({{"tax_point_date", ""}, {"tax_point_code", "432"}}), {}},
      // CII's own codes for the same dates are no codes of the term.
      {"CII's code for the delivery date", Set({{"tax_point_date", ""}, {"tax_point_code", "29"}}),
       {"Code des Steuerzeitpunkts (tax_point_code): 3 (Rechnungsdatum), 35 (Liefer- oder Leistungsdatum) oder "
        "432 (Zahlungsdatum) verwenden."}},
      {"VAT point date and code together", Set({{"tax_point_code", "3"}}),
       {"Steuerzeitpunkt: Datum (tax_point_date) oder Code (tax_point_code) angeben, nicht beides."}},
      {"VAT point date that is no date", Set({{"tax_point_date", "2024-02-30"}}),
       {"tax_point_date: gültiges Datum JJJJ-MM-TT erforderlich."}},
      {"legal registration scheme outside the list", Set({{"seller_legal_id_scheme", "198"}}),
       {"seller_legal_id_scheme: Schema der Kennung aus der ISO-6523-Liste verwenden (z. B. 0088 GLN)."}},
      {"legal registration scheme without the registration", Set({{"seller_legal_id", ""}}),
       {"seller_legal_id_scheme: Schema ohne Kennung."}},
      {"payee schemes without identifiers, one outside the list",
       Set({{"payee_id", ""}, {"payee_legal_id", ""}, {"payee_legal_id_scheme", "GLN"}}),
       {"payee_id_scheme: Schema ohne Kennung.",
        "payee_legal_id_scheme: Schema der Kennung aus der ISO-6523-Liste verwenden (z. B. 0088 GLN).",
        "payee_legal_id_scheme: Schema ohne Kennung."}},
      {"delivery place's scheme without the place", Set({{"delivery_location_id", ""}}),
       {"delivery_location_id_scheme: Schema ohne Kennung."}},
      {"object scheme in small letters", Set({{"object_id_scheme", "abz"}}),
       {"object_id_scheme: Schema der Objektkennung aus UNTDID 1153 verwenden."}},
      {"object scheme without the object", Set({{"object_id", ""}}), {"object_id_scheme: Schema ohne Kennung."}},
      {"note subject outside UNTDID 4451", AddNote("Hinweis", "XYZ"),
       {"Bemerkung 4: Betreffcode (subject) aus UNTDID 4451 verwenden, für XRechnung einen, den auch UBL kennt "
        "(z. B. AAI, SUR, REG, TXD)."}},
      // The CII rules take BAT, the UBL rules do not; XRechnung states a draft in both.
      {"note subject that only CII takes", AddNote("Hinweis", "BAT"), {},
       Messages{"Bemerkung 4: Betreffcode (subject) aus UNTDID 4451 verwenden, für XRechnung einen, den auch UBL "
                "kennt (z. B. AAI, SUR, REG, TXD)."}},
      // The reader has named a member it could not read, and nothing is concluded from it.
      {"note whose text could not be read",
       [](TInvoice& draft) { draft.Notes().push_back({"", "AAI", {}, {{"text", "text: Text erwartet."}}}); },
       {"Bemerkung 4: text: Text erwartet."}},
      {"note without text, with a control character and an unknown member", AddNote("", "A\x01I", {"seite", "x_a"}),
       {"Bemerkung 4: Unbekanntes Feld: seite (eigene Felder beginnen mit x_).",
        "Bemerkung 4: Nicht erlaubtes XML-Steuerzeichen.", "Bemerkung 4: Text (text) fehlt.",
        "Bemerkung 4: Betreffcode (subject) aus UNTDID 4451 verwenden, für XRechnung einen, den auch UBL kennt "
        "(z. B. AAI, SUR, REG, TXD)."}},
      // UBL compares the payee with the seller's trading name; CII with the seller's name and
      // identifiers.
      {"payee under the seller's trading name", Set({{"payee_name", "Müller & Licht"}}),
       {"Zahlungsempfänger (payee_name) ist der Verkäufer: nur einen anderen Empfänger angeben."}},
      {"payee under the seller's legal registration", Set({{"payee_legal_id", "HRB 12345"}}),
       {"Zahlungsempfänger (payee_name) ist der Verkäufer: nur einen anderen Empfänger angeben."}},
      {"payee under the seller's identifier",
       Set({{"seller_id", "4000001000029"}, {"payee_legal_id_scheme", ""}, {"payee_legal_id", ""}}),
       {"Zahlungsempfänger (payee_name) ist der Verkäufer: nur einen anderen Empfänger angeben."}},
      // A third address line or a subdivision alone is an address too.
      {"tax representative of a subdivision alone",
       Set({{"taxrep_name", ""}, {"taxrep_street", ""}, {"taxrep_street2", ""}, {"taxrep_street3", ""},
            {"taxrep_zip", ""}, {"taxrep_city", ""}, {"taxrep_country", ""}, {"taxrep_vat", ""}}),
       {"Name des Steuervertreters (taxrep_name) fehlt.",
        "taxrep_country: Ländercode nach ISO 3166-1 (zwei Buchstaben) verwenden.",
        "USt-IdNr. des Steuervertreters (taxrep_vat) fehlt."}},
      {"delivery address of a third line alone",
       Set({{"delivery_street", ""}, {"delivery_zip", ""}, {"delivery_city", ""}, {"delivery_country", ""},
            {"delivery_subdivision", ""}}),
       {"Lieferadresse: Lieferland (delivery_country) fehlt."},
       Messages{"Lieferadresse: Lieferland (delivery_country) fehlt.", "Lieferadresse: Ort (delivery_city) fehlt.",
                "Lieferadresse: Postleitzahl (delivery_zip) fehlt."}},
  };
  for (const TCase& c : kCases) {
    TInvoice draft = HeaderTermsDraft();
    c.change(draft);
    for (TFormat format : kFormats) {
      const bool xrechnung = format != TFormat::kZugferd;
      SCOPED_TRACE(std::string(c.name) + (format == TFormat::kXRechnungUbl ? ", UBL" : xrechnung ? ", CII" : ""));
      EXPECT_EQ(xrechnung && c.xrechnung ? *c.xrechnung : c.zugferd, Validated(draft, format));
    }
  }
}

// A first-version draft reads none of the keys: it gets the messages it always got.
TEST(ValidateHeaderTerms, AFirstVersionDraftGetsTheMessagesItAlwaysGot) {
  TInvoice plain = MinimalXRechnungDraft();
  plain.SetValue("number", "");
  TInvoice with_terms = HeaderTermsDraft();
  with_terms.SetVersion(1);
  with_terms.SetValue("number", "");
  with_terms.SetValue("tax_point_code", "29");
  with_terms.SetValue("object_id_scheme", "abz");
  with_terms.Notes().push_back({"", "XYZ", {"seite"}, {}});
  for (TFormat format : {TFormat::kZugferd, TFormat::kXRechnung}) {
    EXPECT_EQ(Validated(plain, format), Validated(with_terms, format));
  }
}

}  // namespace
}  // namespace rechnung
