#ifndef QUITTOR_EXTRACT_CATALOGUE_H_
#define QUITTOR_EXTRACT_CATALOGUE_H_

// Every text of the extraction that reaches a person: the hit lines of the hits file and the
// pieces they are composed of. Callers read the hits file, so a change here is a change of the
// program's interface.

#include <string_view>

namespace rechnung::catalogue {

inline constexpr std::string_view kBlockSuffix = ": beschrifteter Adressblock [ungeprüft]";
inline constexpr std::string_view kInsideLabelWord = "Treffer beginnt mitten im Wort der Beschriftung, nicht übernommen.";
inline constexpr std::string_view kIsLabel = "Treffer ist selbst eine Beschriftung, nicht übernommen.";
inline constexpr std::string_view kCutOff = "Treffer bricht mitten in einer Angabe ab, nicht übernommen.";
inline constexpr std::string_view kTrailingPunctuation = "Treffer endet mit einem Satzzeichen, nicht übernommen.";
inline constexpr std::string_view kOnlyPunctuation = "Treffer ist nur ein Satzzeichen, nicht übernommen.";
inline constexpr std::string_view kOtherColumn = "Treffer steht in einer anderen Spalte als die Beschriftung, nicht übernommen.";
inline constexpr std::string_view kColumnOfValues = "Treffer ist der erste Wert einer Spalte ohne eigene Beschriftung, nicht übernommen.";
inline constexpr std::string_view kReadersAccount = "Treffer ist das Konto des Rechnungsempfängers, nicht übernommen.";
inline constexpr std::string_view kPaymentAdvice = "Treffer ist die Adresse für Zahlungsavise, nicht übernommen.";
inline constexpr std::string_view kStartsWithLabel = "Treffer beginnt mit einer Beschriftung, nicht übernommen.";
inline constexpr std::string_view kTwoColumns = "Treffer reicht über zwei Spalten, nicht übernommen.";
inline constexpr std::string_view kMoreThanOneValue = "Treffer enthält eine weitere beschriftete Angabe, nicht übernommen.";
inline constexpr std::string_view kSentenceWord = "Treffer ist ein Wort eines Satzes, nicht übernommen.";
inline constexpr std::string_view kTotalsLine = "Treffer ist eine Zeile mit Beträgen, nicht übernommen.";
inline constexpr std::string_view kPaymentSentence = "Treffer ist ein Satz zur Zahlung, nicht übernommen.";
inline constexpr std::string_view kSentence = "Treffer ist ein Satz, nicht übernommen.";
inline constexpr std::string_view kTableHeader = "Treffer ist die Kopfzeile einer Tabelle, nicht übernommen.";
inline constexpr std::string_view kWebAddress = "Treffer ist eine Webadresse, nicht übernommen.";
inline constexpr std::string_view kNoStreet = "Treffer ist keine Straße mit Hausnummer und kein Postfach, nicht übernommen.";
inline constexpr std::string_view kNoCity = "Treffer ist kein Ortsname, nicht übernommen.";
inline constexpr std::string_view kOtherPartysAddress = "Treffer gehört der anderen Partei, nicht übernommen.";
inline constexpr std::string_view kSwitchboard =
    "Treffer ist die Nummer der Zentrale, beim Ansprechpartner steht eine eigene, nicht übernommen.";
inline constexpr std::string_view kUncertainPairing =
    "Treffer steht unter einer Reihe von Beschriftungen, nicht sicher bei der eigenen, nicht übernommen.";
inline constexpr std::string_view kUnconfirmedSum =
    "Treffer steht nicht sicher bei seiner Beschriftung, und keine Summe bestätigt ihn, nicht übernommen.";
inline constexpr std::string_view kPrecedingInvoice = "Treffer ist die Nummer der berichtigten Rechnung, nicht übernommen.";
inline constexpr std::string_view kNotLeitwegId = "Treffer ist keine Leitweg-ID, die Seite nennt eine, nicht übernommen.";
// The document type, after "type: ": a «Gutschrift» that says neither, and a type the draft
// does not hold ("type: Treffer 204 (Baurechnung) ist ...").
inline constexpr std::string_view kCreditNoteOfEitherKind =
    "Treffer Gutschrift nennt weder die Rechnung, die sie gutschreibt (381), noch ein Gutschriftsverfahren nach § 14 "
    "Abs. 2 UStG (389), nicht übernommen.";
inline constexpr std::string_view kTypeNotHeld = " ist eine Dokumentart, die der Entwurf nicht hält, nicht übernommen.";
// A draft that holds facts only the second version knows: "Entwurfsversion 2: type, period_start."
inline constexpr std::string_view kDraftVersion2Facts = "Entwurfsversion 2: der Text nennt, was nur sie hält: ";
// A document-level allowance or charge: "charges[1] = allowance 6.00 Rabatt [Layouttreffer; ungeprüft]".
inline constexpr std::string_view kChargesPrefix = "charges[";

// Said after the hit of a contact phone number that stands elsewhere than with the contact.
inline constexpr std::string_view kPhoneNotWithContact =
    "contact_phone: Nummer steht nicht beim Ansprechpartner, sondern im Briefkopf oder in der Fußzeile; bitte prüfen.";
inline constexpr std::string_view kOnlyProposals = "Alle Treffer sind Vorschläge. Fehlende Angaben wurden nicht erfunden.";
inline constexpr std::string_view kDefaultsNote = "Voreinstellungen: EUR, Inland DE. Bitte am Original prüfen.";
inline constexpr std::string_view kNoLineTable = "Keine sicher zuordenbare Positionstabelle: Positionen manuell ergänzen.";
inline constexpr std::string_view kTooLittleText = "Kein ausreichender Text: vermutlich Scan. OCR ist in dieser Version nicht enthalten; " "manuell erfassen.";
inline constexpr std::string_view kHitSuffix = " [Texttreffer; ungeprüft]";
inline constexpr std::string_view kConflictSuffix = ": widersprüchliche Treffer, nicht übernommen.";
inline constexpr std::string_view kSellerEmailSuggested = "Elektronische Verkäuferadresse aus dem Kontakt vorgeschlagen. Bitte die Verwendung als " "Rechnungsadresse bestätigen.";
inline constexpr std::string_view kLayoutHit = " [Layouttreffer; ungeprüft]";
inline constexpr std::string_view kLayoutConflict = ": widersprüchliche Treffer im Seitenbild, nicht übernommen.";
inline constexpr std::string_view kLineTaken = "Position erkannt: ";
inline constexpr std::string_view kUnchecked = " [ungeprüft]";
inline constexpr std::string_view kLineRefused = "Positionsbeträge widersprüchlich: ";
inline constexpr std::string_view kRowRefused = "Position nicht übernommen, ";

// A PDF whose page and embedded XML disagree: "Sichtbare Rechnung weicht ab: number: Seite RE-1, XML RE-2".
inline constexpr std::string_view kPageDiffers = "Sichtbare Rechnung weicht ab: ";
inline constexpr std::string_view kPageSide = ": Seite ";
inline constexpr std::string_view kXmlSide = ", XML ";

// A unit beyond the first draft version's six makes the draft one of the second version.
inline constexpr std::string_view kDraftVersion2 =
    "Entwurfsversion 2: eine Position hat eine Einheit außerhalb von C62, HUR, DAY, KGM, MTR und LTR.";

// What a second-version draft holds of the lines, named among the facts after kDraftVersion2Facts.
inline constexpr std::string_view kNegativeQuantityFact = "negative Menge";

// Why a row that looks like an invoice line is not taken, after "Position nicht übernommen, ".
inline constexpr std::string_view kRowNumbersDisagree = "Menge, Preis und Gesamtbetrag passen nicht zusammen";
inline constexpr std::string_view kRowNegative = "Menge oder Betrag negativ";
inline constexpr std::string_view kRowDescriptionMissing = "Bezeichnung fehlt";
inline constexpr std::string_view kRowUnitMissing = "Einheit fehlt";
inline constexpr std::string_view kRowRateAmbiguous = "Steuersatz nicht eindeutig";
inline constexpr std::string_view kRowRatePrefix = "Steuersatz ";
inline constexpr std::string_view kRowRateUnsupported = " nicht unterstützt";
inline constexpr std::string_view kRowPercentUnsupported = " % nicht unterstützt";
inline constexpr std::string_view kRowRateMissing = "Steuersatz fehlt";
inline constexpr std::string_view kRowZeroRateWithoutReason = "Steuersatz 0 % ohne Befreiungsgrund";
inline constexpr std::string_view kRowRateAgainstSmallBusiness = "Steuersatz widerspricht § 19 UStG";

}  // namespace rechnung::catalogue

#endif  // QUITTOR_EXTRACT_CATALOGUE_H_
