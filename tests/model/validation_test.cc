/*
 * Checks which messages the first draft version's validation gives, in which order and for which
 * of the two formats, and tests the date and IBAN checks on their own. Most tests take the draft
 * from ValidDraft, break it in one place with small change functions and compare the whole message
 * list, so an extra or reordered message fails too. CheckCases runs a table of such changes
 * against both formats. Later tests cover the rules on totals, which run when nothing else was
 * reported, and a new, empty draft.
 */
#include "model/validation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "errors.h"
#include "model/invoice.h"
#include "model/make_line.h"
#include "model/messages.h"

namespace rechnung {
namespace {

using Messages = std::vector<std::string>;

// U+2028, U+2029 and U+0085 end a line for a pattern's $; U+FFFE and U+FFFF are no XML
// characters; U+FFFD is the last character before them and is allowed.
constexpr char kLineSeparator[] = "\u2028";
constexpr char kParagraphSeparator[] = "\u2029";
// Takes two bytes in UTF-8, so a check that works byte by byte would not see it as one character.
constexpr char kNextLine[] = "\u0085";
// Three bytes that count as one character: the tests below expect one message for it, not three.
constexpr char kNonCharacterFffe[] = "\xEF\xBF\xBE";
constexpr char kNonCharacterFfff[] = "\xEF\xBF\xBF";
constexpr char kReplacementCharacter[] = "\xEF\xBF\xBD";

// One draft that passes in both formats: 2 hours at 100.00, net 200.00, VAT 38.00.
TInvoice ValidDraft() {
  // Currency and both countries are not set here and come from the defaults of a new TInvoice.
  // NewDraftWithoutDefaults shows the messages that follow when they are blank.
  TInvoice draft;
  const char* const kFields[][2] = {
      {"number", "R-2024-001"},
      {"date", "2024-03-01"},
      {"delivery_date", "2024-02-28"},
      {"due_date", "2024-03-31"},
      {"seller_name", "Müller & Söhne GmbH"},
      {"seller_street", "Hauptstraße 1"},
      {"seller_zip", "10115"},
      {"seller_city", "Berlin"},
      {"seller_email", "rechnung@mueller.example"},
      {"buyer_name", "Stadt Musterhausen"},
      {"buyer_street", "Rathausplatz 2"},
      {"buyer_zip", "80331"},
      {"buyer_city", "München"},
      {"buyer_email", "eingang@musterhausen.example"},
      {"seller_vat", "DE123456789"},
      {"account_name", "Müller & Söhne GmbH"},
      {"iban", "DE89370400440532013000"},
      {"buyer_reference", "04011000-12345-67"},
      {"contact_name", "Erika Muster"},
      {"contact_phone", "+49 30 1234567"},
      {"contact_email", "erika@mueller.example"},
  };
  for (const auto& field : kFields) draft.SetValue(field[0], field[1]);
  draft.Lines().push_back(MakeLine("Beratung", 20000, 1000000));
  return draft;
}

// The list starts with a foreign entry, so an implementation that appended to it without clearing
// would fail each comparison made through this helper. The flag picks the format: true for
// XRechnung, false for ZUGFeRD.
Messages Validated(const TInvoice& draft, bool xrechnung) {
  Messages errors = {"left over from before"};
  draft.Validate(errors, xrechnung ? TFormat::kXRechnung : TFormat::kZugferd);
  return errors;
}

// The base of the tables below: if this draft gave a message of its own, it would show up in their
// results as well.
TEST(Validate, ValidDraftPassesBothFormats) {
  const TInvoice draft = ValidDraft();
  EXPECT_THAT(Validated(draft, false), testing::IsEmpty());
  EXPECT_THAT(Validated(draft, true), testing::IsEmpty());
}

// One row of a table: a change to the valid draft and the complete list of messages it must cause,
// in order. An empty list states that the change is allowed.
struct BreakCase {
  const char* name;
  std::function<void(TInvoice&)> breaks;
  Messages messages;
  bool xrechnung_only = false;  // then ZUGFeRD passes the broken draft
};

// The key and value are captured by copy because the returned function outlives the arguments.
std::function<void(TInvoice&)> Set(const std::string& key, const std::string& value) {
  return [key, value](TInvoice& draft) { draft.SetValue(key, value); };
}

// Setting an empty value stands for a missing field, which the rules treat alike.
std::function<void(TInvoice&)> Remove(const std::string& key) { return Set(key, ""); }

// Applies the changes in the order given. The result has the same type as its parts, so calls can
// be nested.
std::function<void(TInvoice&)> Both(std::function<void(TInvoice&)> first,
                                    std::function<void(TInvoice&)> second) {
  return [first, second](TInvoice& draft) {
    first(draft);
    second(draft);
  };
}

// Works on the first line and so needs a draft that has one; the draft from ValidDraft does.
std::function<void(TInvoice&)> OnLine(std::function<void(TInvoiceLine&)> change) {
  return [change](TInvoice& draft) { change(draft.Lines()[0]); };
}

// Each case gets a fresh draft, so changes do not add up. A case marked xrechnung_only is also run
// for ZUGFeRD and must pass there without a message, which keeps the stricter rules from leaking
// into the other format.
void CheckCases(const std::vector<BreakCase>& cases) {
  for (const BreakCase& c : cases) {
    SCOPED_TRACE(c.name);
    TInvoice draft = ValidDraft();
    c.breaks(draft);
    EXPECT_EQ(c.messages, Validated(draft, true));
    EXPECT_EQ(c.xrechnung_only ? Messages{} : c.messages, Validated(draft, false));
  }
}

// Besides missing fields, the cases fix some borders. A due date on the invoice date passes and
// one a day before does not. With the date 2024-04-31, which does not exist, the due date
// 2024-03-31 is not compared, so one mistake gives one message. An IBAN in groups and lower case
// passes, whereas country codes and VAT ids must be in upper case.
TEST(Validate, HeaderRulesEachBrokenInOnePlace) {
  // A tax number does not excuse a malformed VAT id beside it: the id is checked as soon as it is
  // given. The rules for e-mail addresses, buyer reference and seller contact belong to XRechnung,
  // hence the trailing true in those rows. The last row shows that one finding does not stop the
  // checks.
  CheckCases({
      {"number", Remove("number"), {"Rechnungsnummer fehlt."}},
      {"date form", Set("date", "2024-3-01"), {"date: gültiges Datum JJJJ-MM-TT erforderlich."}},
      {"no delivery date", Remove("delivery_date"),
       {"delivery_date: gültiges Datum JJJJ-MM-TT erforderlich."}},
      {"due date no date", Set("due_date", "31.03.2024"),
       {"due_date: gültiges Datum JJJJ-MM-TT erforderlich."}},
      {"due a day early", Set("due_date", "2024-02-29"), {"Fälligkeit liegt vor dem Rechnungsdatum."}},
      {"due on the day", Set("due_date", "2024-03-01"), {}},
      {"no comparison with a bad date", Set("date", "2024-04-31"),
       {"date: gültiges Datum JJJJ-MM-TT erforderlich."}},
      {"seller name", Remove("seller_name"), {"seller: Name fehlt."}},
      {"seller street", Remove("seller_street"), {"seller: Straße fehlt."}},
      {"buyer city", Remove("buyer_city"), {"buyer: Ort fehlt."}},
      {"four-digit postcode", Set("seller_zip", "1234"), {"seller: fünfstellige PLZ erforderlich."}},
      {"six-digit postcode", Set("buyer_zip", "123456"), {"buyer: fünfstellige PLZ erforderlich."}},
      {"lower-case country", Set("seller_country", "de"),
       {"Erste Version unterstützt ausschließlich Inlandsrechnungen (DE)."}},
      {"foreign buyer", Set("buyer_country", "AT"),
       {"Erste Version unterstützt ausschließlich Inlandsrechnungen (DE)."}},
      {"currency", Set("currency", "USD"), {"Erste Version unterstützt ausschließlich EUR."}},
      {"neither VAT id nor tax number", Remove("seller_vat"),
       {"USt-IdNr. oder Steuernummer des Verkäufers erforderlich."}},
      {"lower-case VAT id", Set("seller_vat", "de123456789"),
       {"Deutsche USt-IdNr. muss DE und neun Ziffern enthalten."}},
      {"short VAT id beside a tax number",
       Both(Set("seller_vat", "DE12345678"), Set("seller_tax", "12/345/67890")),
       {"Deutsche USt-IdNr. muss DE und neun Ziffern enthalten."}},
      {"account holder", Remove("account_name"), {"Kontoinhaber fehlt."}},
      {"IBAN check digits", Set("iban", "DE89370400440532013001"),
       {"Gültige deutsche IBAN erforderlich (Prüfziffer)."}},
      {"no IBAN", Remove("iban"), {"Gültige deutsche IBAN erforderlich (Prüfziffer)."}},
      {"IBAN in groups, lower case", Set("iban", "de89 3704 0044 0532 0130 00"), {}},
      {"seller e-mail", Remove("seller_email"),
       {"seller: E-Mail als elektronische Adresse (Schema EM) erforderlich."}, true},
      {"buyer e-mail without dot", Set("buyer_email", "eingang@musterhausen"),
       {"buyer: E-Mail als elektronische Adresse (Schema EM) erforderlich."}, true},
      {"buyer reference", Remove("buyer_reference"),
       {"Käuferreferenz / bei Behörden Leitweg-ID (BT-10) fehlt."}, true},
      {"contact name", Remove("contact_name"), {"Verkäuferkontakt (BT-41) fehlt."}, true},
      {"contact phone", Remove("contact_phone"), {"Telefon des Verkäuferkontakts (BT-42) fehlt."},
       true},
      {"contact e-mail with blank", Set("contact_email", "erika @mueller.example"),
       {"E-Mail des Verkäuferkontakts (BT-43) erforderlich."}, true},
      {"two rules at once", Both(Remove("number"), Set("buyer_zip", "8033")),
       {"Rechnungsnummer fehlt.", "buyer: fünfstellige PLZ erforderlich."}},
  });
}

// A seller with a tax number only needs an identifier the receiver's rules accept.
TEST(Validate, TaxNumberAloneNeedsSellerIdentifierOrLegalRegistration) {
  // Shared by the cases below, which add one identifier each on top of it. The base draft has a
  // VAT id and no tax number, so both have to change.
  const auto tax_number_only = Both(Remove("seller_vat"), Set("seller_tax", "12/345/67890"));
  CheckCases({
      {"tax number alone", tax_number_only,
       {"Ohne USt-IdNr. ist eine Kennung des Verkäufers (BT-29) oder seine Registernummer "
        "(BT-30) erforderlich."}},
      {"with seller identifier", Both(tax_number_only, Set("seller_id", "4711")), {}},
      {"with legal registration",
       Both(tax_number_only, Set("seller_legal_id", "HRB 12345, Amtsgericht Berlin")), {}},
      {"VAT id and tax number", Set("seller_tax", "12/345/67890"), {}},
  });
}

// Line messages start with the position counted from 1. The message about the missing exemption
// reason carries no position although a line causes it.
TEST(Validate, LineRulesCarryTheLineNumber) {
  // In the last case the description is a lone U+0001, which counts both as missing and as a
  // forbidden character, so it gives the first and the last message. The unit code is cleared
  // after the assignment because MakeLine fills it in.
  CheckCases({
      {"blank description", OnLine([](TInvoiceLine& l) { l.Description = " \t "; }),
       {"Position 1: Bezeichnung fehlt."}},
      {"unit code", OnLine([](TInvoiceLine& l) { l.UnitCode = "hur"; }),
       {"Position 1: Einheit: C62, HUR, DAY, KGM, MTR oder LTR verwenden."}},
      {"lower-case category", OnLine([](TInvoiceLine& l) { l.Category = "s"; }),
       {"Position 1: Unterstützt: S mit 7/19 % oder E mit 0 % (steuerbefreit)."}},
      {"rate 16", OnLine([](TInvoiceLine& l) { l.VatRate = 16; }),
       {"Position 1: Unterstützt: S mit 7/19 % oder E mit 0 % (steuerbefreit)."}},
      {"exempt at 7 % without reason",
       OnLine([](TInvoiceLine& l) {
         // Category E at 7 % breaks two rules: the pair of category and rate is not supported, and
         // E asks for a reason, which the base draft lacks.
         l.Category = "E";
         l.VatRate = 7;
       }),
       {"Position 1: Unterstützt: S mit 7/19 % oder E mit 0 % (steuerbefreit).",
        "Steuerbefreiungsgrund fehlt."}},
      {"quantity 0", OnLine([](TInvoiceLine& l) { l.Quantity = 0; }),
       {"Position 1: Menge muss > 0 und <= 100000, Preis 0 bis 100000 sein."}},
      {"quantity 100000.0001", OnLine([](TInvoiceLine& l) { l.Quantity = 1000000001; }),
       {"Position 1: Menge muss > 0 und <= 100000, Preis 0 bis 100000 sein."}},
      {"price 100000.0001", OnLine([](TInvoiceLine& l) { l.UnitPrice = 1000000001; }),
       {"Position 1: Menge muss > 0 und <= 100000, Preis 0 bis 100000 sein."}},
      {"negative price", OnLine([](TInvoiceLine& l) { l.UnitPrice = -1; }),
       {"Position 1: Menge muss > 0 und <= 100000, Preis 0 bis 100000 sein."}},
      {"quantity 100000 at price 0", OnLine([](TInvoiceLine& l) {
         // 1000000000 is 100000.0000, the upper bound itself, and 0 is the lowest price; both ends
         // belong to the range.
         l.Quantity = 1000000000;
         l.UnitPrice = 0;
       }),
       {}},
      {"tab, line feed and carriage return",
       OnLine([](TInvoiceLine& l) { l.Description = "a\tb\nc\rd"; }), {}},
      {"every rule of one line",
       OnLine([](TInvoiceLine& l) { l = MakeLine("\x01", 0, 0, "E", 19); l.UnitCode = ""; }),
       {"Position 1: Bezeichnung fehlt.",
        "Position 1: Einheit: C62, HUR, DAY, KGM, MTR oder LTR verwenden.",
        "Position 1: Unterstützt: S mit 7/19 % oder E mit 0 % (steuerbefreit).",
        "Steuerbefreiungsgrund fehlt.",
        "Position 1: Menge muss > 0 und <= 100000, Preis 0 bis 100000 sein.",
        "Position 1: Nicht erlaubtes XML-Steuerzeichen."}},
  });
}

// Each forbidden character adds a message of its own, so two in one value give the same text
// twice. Keys are checked like values.
TEST(Validate, ControlCharactersGiveOneMessagePerCodeUnit) {
  // Appends a line that is valid apart from its description, which makes the expected position 2
  // and shows that lines after the first are checked.
  const auto second_line = [](const std::string& description) {
    return [description](TInvoice& draft) {
      draft.Lines().push_back(MakeLine(description, 10000, 10000));
    };
  };
  const std::string header_message = "Nicht erlaubtes XML-Steuerzeichen in den Kopfdaten.";
  const std::string line_message = "Position 2: Nicht erlaubtes XML-Steuerzeichen.";
  // The literal "a\x01" "b\x01" is split because a hex escape takes in all hex digits that follow:
  // written in one piece, \x01b would be the single character U+001B and give one message instead
  // of two.
  CheckCases({
      {"two U+0001 in a description", second_line("a\x01" "b\x01"), {line_message, line_message}},
      {"U+001F in a header value", Set("seller_city", "Ber\x1Flin"), {header_message}},
      {"two in one header value", Set("note", "a\x02\x1B z"), {header_message, header_message}},
      {"in a key", Set("no\x7te", "x"), {header_message}},
      {"line feed in a header value", Set("note", "Zeile 1\nZeile 2"), {}},
      {"U+007F is allowed", Set("note", "a\x7F"), {}},
      // XML 1.0 cannot carry the noncharacters U+FFFE and U+FFFF either.
      {"U+FFFE in a description", second_line(std::string("x") + kNonCharacterFffe),
       {line_message}},
      {"U+FFFF twice in a header value",
       Set("note", std::string(kNonCharacterFfff) + "ü" + kNonCharacterFfff),
       {header_message, header_message}},
      {"U+FFFD is allowed", Set("note", kReplacementCharacter), {}},
  });
}

// A value followed by a line terminator is not the value: nothing may follow the last digit.
TEST(Validate, PatternsMatchTheWholeValueOnly) {
  // The text before each terminator is the base draft's own valid value, so the added character
  // alone causes the message.
  CheckCases({
      {"date + U+2028", Set("date", std::string("2024-03-01") + kLineSeparator),
       {"date: gültiges Datum JJJJ-MM-TT erforderlich."}},
      {"postcode + U+0085", Set("seller_zip", std::string("10115") + kNextLine),
       {"seller: fünfstellige PLZ erforderlich."}},
      {"postcode + U+2029", Set("buyer_zip", std::string("80331") + kParagraphSeparator),
       {"buyer: fünfstellige PLZ erforderlich."}},
      {"VAT id + U+2028", Set("seller_vat", std::string("DE123456789") + kLineSeparator),
       {"Deutsche USt-IdNr. muss DE und neun Ziffern enthalten."}},
      {"IBAN + U+2029", Set("iban", std::string("DE89370400440532013000") + kParagraphSeparator),
       {"Gültige deutsche IBAN erforderlich (Prüfziffer)."}},
  });
}

TEST(Validate, LineCountLimitStillVisitsEveryLine) {
  TInvoice draft = ValidDraft();
  draft.Lines().clear();
  EXPECT_EQ(Messages{"Mindestens eine vollständige Rechnungsposition erforderlich."},
            Validated(draft, false));
  draft.Lines().assign(1000, MakeLine("Teil", 10000, 100));
  EXPECT_THAT(Validated(draft, false), testing::IsEmpty());
  draft.Lines().push_back(MakeLine("", 10000, 100));
  // The parentheses around the list protect its comma from the macro; lists with one entry do
  // without them.
  EXPECT_EQ((Messages{"Maximal 1000 Positionen unterstützt.", "Position 1001: Bezeichnung fehlt."}),
            Validated(draft, false));
}

// The message is repeated for each exempt line and not merged. One reason in the header settles
// all three lines.
TEST(Validate, EveryExemptLineRepeatsTheMissingReason) {
  TInvoice draft = ValidDraft();
  draft.Lines().assign(3, MakeLine("Miete", 10000, 10000, "E", 0));
  EXPECT_EQ(Messages(3, "Steuerbefreiungsgrund fehlt."), Validated(draft, false));
  draft.SetValue("exemption_reason", "Steuerfrei nach § 4 Nr. 12 UStG");
  EXPECT_THAT(Validated(draft, false), testing::IsEmpty());
}

// The base draft's gross is 238.00. Ties go to the even cent, so half up would differ on
// 238.005 and 238.015.
TEST(Validate, ExpectedGrossComparedToTheEvenCent) {
  // The comparison value is text: comma and point both work as the decimal sign, and blanks around
  // it are ignored. 237.995 lies halfway between 237.99 and 238.00 and goes to 238.00, whose last
  // digit is even; 238.0051 is past the middle and becomes 238.01. A "0" is compared like any
  // other amount and not taken for a missing value.
  struct Case { const char* expected_gross; bool matches; };
  static const Case kCases[] = {
      {"238", true},       {"238,00", true},     {" 238.0049 ", true}, {"238.005", true},
      {"237.995", true},   {"238.0051", false},  {"238.015", false},   {"238.01", false},
      {"237.99", false},   {"0", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.expected_gross);
    TInvoice draft = ValidDraft();
    draft.SetValue("expected_gross", c.expected_gross);
    const Messages mismatch = {
        "Bruttosumme stimmt nicht mit dem Vergleichsbetrag aus dem Beleg überein."};
    const Messages expected = c.matches ? Messages{} : mismatch;
    EXPECT_EQ(expected, Validated(draft, false));
  }
}

// Text that cannot be read as an amount ends up in the message list, with the field's label in
// front and the text behind, and no exception leaves Validate.
TEST(Validate, ExpectedGrossThatIsNoAmountBecomesItsMessage) {
  TInvoice draft = ValidDraft();
  draft.SetValue("expected_gross", "1.000,00");
  EXPECT_EQ(Messages{"Vergleichsbetrag: Zahl ohne Tausendertrennzeichen erwartet (maximal 4 "
                     "Nachkommastellen): 1.000,00"},
            Validated(draft, true));
}

// Three things are wrong, but the missing number is found first and keeps the rules on totals from
// running. Neither the unreadable comparison value nor the sum is reported.
TEST(Validate, TotalsRulesRunOnlyWithoutEarlierMessages) {
  TInvoice draft = ValidDraft();
  draft.SetValue("expected_gross", "1.000,00");
  draft.SetValue("number", "");
  // 10000 x 60000 is 600 million euros. The two lines differ in rate, so each group stays below
  // its own limit while the invoice as a whole exceeds 1000 million.
  draft.Lines().push_back(MakeLine("Groß", 100000000, 600000000, "S", 7));
  draft.Lines().push_back(MakeLine("Groß", 100000000, 600000000, "S", 19));
  EXPECT_EQ(Messages{"Rechnungsnummer fehlt."}, Validated(draft, false));
}

TEST(Validate, InvoiceNetTotalLimit) {
  // One group at exactly one thousand million euros passes; one cent in another group more
  // than that is refused.
  TInvoice draft = ValidDraft();
  draft.Lines().assign(1, MakeLine("Anlage", 100000000, 1000000000));
  EXPECT_THAT(Validated(draft, false), testing::IsEmpty());
  // The extra cent goes to 7 % on purpose: in the 19 % group it would push that group over its
  // limit, which ends in an exception and not in this message.
  draft.Lines().push_back(MakeLine("Porto", 10000, 100, "S", 7));
  EXPECT_EQ(Messages{"Rechnungssumme zu groß."}, Validated(draft, false));
  // Both totals rules report.
  draft.SetValue("expected_gross", "1");
  // The sum is reported before the comparison, and the first finding does not suppress the second.
  EXPECT_EQ((Messages{"Rechnungssumme zu groß.",
                      "Bruttosumme stimmt nicht mit dem Vergleichsbetrag aus dem Beleg überein."}),
            Validated(draft, false));
}

// 100000 x 100000 is 10^10 euros in one group. Quantity and price are each within their range, so
// the line gives no message, and the error raised while the totals are computed passes through
// Validate to the caller.
TEST(Validate, TaxGroupAboveItsLimitIsAFailureNotAMessage) {
  TInvoice draft = ValidDraft();
  draft.Lines().assign(1, MakeLine("Anlage", 1000000000, 1000000000));
  EXPECT_THAT([&] { Validated(draft, false); },
              testing::ThrowsMessage<TRangeError>(
                  testing::StrEq("Rechnungssumme über 1 Milliarde EUR wird nicht unterstützt.")));
}

// The order is part of the expectation, and NewDraftWithoutDefaults inserts into a copy of this
// list by index. Adding or moving an entry means adjusting the indexes there.
const Messages kNewDraftZugferd = {
    "Rechnungsnummer fehlt.",
    "date: gültiges Datum JJJJ-MM-TT erforderlich.",
    "delivery_date: gültiges Datum JJJJ-MM-TT erforderlich.",
    "due_date: gültiges Datum JJJJ-MM-TT erforderlich.",
    "seller: Name fehlt.",
    "seller: Straße fehlt.",
    "seller: Ort fehlt.",
    "seller: fünfstellige PLZ erforderlich.",
    "buyer: Name fehlt.",
    "buyer: Straße fehlt.",
    "buyer: Ort fehlt.",
    "buyer: fünfstellige PLZ erforderlich.",
    "USt-IdNr. oder Steuernummer des Verkäufers erforderlich.",
    "Kontoinhaber fehlt.",
    "Gültige deutsche IBAN erforderlich (Prüfziffer).",
    "Mindestens eine vollständige Rechnungsposition erforderlich.",
};

TEST(Validate, NewDraftInZugferd) { EXPECT_EQ(kNewDraftZugferd, Validated(TInvoice(), false)); }

// The list for ZUGFeRD with XRechnung's rules in their places: the e-mail address closes each
// party's block, and the buyer reference and seller contact follow the IBAN.
TEST(Validate, NewDraftInXRechnung) {
  const Messages expected = {
      "Rechnungsnummer fehlt.",
      "date: gültiges Datum JJJJ-MM-TT erforderlich.",
      "delivery_date: gültiges Datum JJJJ-MM-TT erforderlich.",
      "due_date: gültiges Datum JJJJ-MM-TT erforderlich.",
      "seller: Name fehlt.",
      "seller: Straße fehlt.",
      "seller: Ort fehlt.",
      "seller: fünfstellige PLZ erforderlich.",
      "seller: E-Mail als elektronische Adresse (Schema EM) erforderlich.",
      "buyer: Name fehlt.",
      "buyer: Straße fehlt.",
      "buyer: Ort fehlt.",
      "buyer: fünfstellige PLZ erforderlich.",
      "buyer: E-Mail als elektronische Adresse (Schema EM) erforderlich.",
      "USt-IdNr. oder Steuernummer des Verkäufers erforderlich.",
      "Kontoinhaber fehlt.",
      "Gültige deutsche IBAN erforderlich (Prüfziffer).",
      "Käuferreferenz / bei Behörden Leitweg-ID (BT-10) fehlt.",
      "Verkäuferkontakt (BT-41) fehlt.",
      "Telefon des Verkäuferkontakts (BT-42) fehlt.",
      "E-Mail des Verkäuferkontakts (BT-43) erforderlich.",
      "Mindestens eine vollständige Rechnungsposition erforderlich.",
  };
  EXPECT_EQ(expected, Validated(TInvoice(), true));
}

TEST(Validate, NewDraftWithoutDefaults) {
  TInvoice draft;
  // Empty values replace the defaults, so the rules on country and currency report here although
  // they are silent for a new draft.
  for (const char* key : {"currency", "seller_country", "buyer_country"}) draft.SetValue(key, "");
  Messages expected = kNewDraftZugferd;
  const std::string domestic = "Erste Version unterstützt ausschließlich Inlandsrechnungen (DE).";
  // The insertions run from back to front so that the smaller index still fits. Index 12 is the
  // message on VAT id or tax number: the currency goes before it, then the buyer's country before
  // the currency. Index 8 is the buyer's name, so the seller's country ends up right behind the
  // seller's postcode.
  expected.insert(expected.begin() + 12, "Erste Version unterstützt ausschließlich EUR.");
  expected.insert(expected.begin() + 12, domestic);
  expected.insert(expected.begin() + 8, domestic);
  EXPECT_EQ(expected, Validated(draft, false));
}

// The calendar counts as well as the form: 2000 is a leap year, being divisible by 400, while 1900
// is not. Year 0000 is refused and 0001 accepted. Digits must be ASCII, so full-width ones fail,
// and blanks are not trimmed.
TEST(IsIsoDate, AcceptsRealCalendarDatesOnly) {
  struct Case { std::string text; bool valid; };
  const Case kCases[] = {
      {"2024-02-29", true},  {"2000-02-29", true},  {"0001-01-01", true},
      {"9999-12-31", true},  {"2024-12-31", true},  {"2023-02-28", true},
      {"2023-02-29", false}, {"1900-02-29", false}, {"2024-04-31", false},
      {"2024-13-01", false}, {"2024-00-10", false}, {"2024-01-00", false},
      {"2024-01-32", false}, {"0000-01-01", false}, {"2024-1-05", false},
      {"24-01-05", false},   {"2024-01-05T10:00", false}, {"05.01.2024", false},
      {"", false},           {" 2024-01-05", false}, {"2024/01/05", false},
      {"２０２４-01-05", false},
      // Nothing may follow the day, not even a line terminator.
      {"2024-01-05\n", false}, {std::string("2024-01-05") + kLineSeparator, false},
      {std::string("2024-01-05") + kNextLine, false},
      {std::string("2024-01-05") + kParagraphSeparator, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.valid, IsIsoDate(c.text));
  }
}

// Blanks are ignored wherever they stand and lower case is accepted, but tabs and hyphens are not.
// By the IBAN scheme the rearranged number must leave remainder 1 modulo 97. Raising the last
// account digit by one adds 10^6, which is 27 modulo 97, so the remainder becomes 28 and the check
// fails. The Austrian number is refused for its country in spite of correct check digits.
TEST(IsValidIban, ChecksGermanIbanCheckDigits) {
  struct Case { std::string text; bool valid; };
  const Case kCases[] = {
      {"DE89370400440532013000", true},
      {"DE02120300000000202051", true},
      {"de89 3704 0044 0532 0130 00", true},
      {"DE89  3704004405320130 00", true},
      {"DE89370400440532013001", false},  // one digit changed
      {"DE98370400440532013000", false},  // check digits swapped
      {"DE89\t370400440532013000", false},
      {"DE89-3704-0044-0532-0130-00", false},
      {"AT611904300234573201", false},    // right check digits, other country
      {"DE8937040044053201300", false},
      {"DE893704004405320130000", false},
      {"", false},
      {std::string("DE89370400440532013000") + kLineSeparator, false},  // nothing after the last digit
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.valid, IsValidIban(c.text));
  }
}

}  // namespace
}  // namespace rechnung
