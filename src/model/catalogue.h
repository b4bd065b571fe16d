#ifndef QUITTOR_MODEL_CATALOGUE_H_
#define QUITTOR_MODEL_CATALOGUE_H_

// Every text of the invoice model that reaches a person: amount and draft-file failures, the
// range limits of the totals and the validation messages. Front ends match these texts, so a
// change here is a change of the program's interface. Composed messages are built from a
// subject and one of these pieces where they are raised.

#include <string_view>

namespace rechnung::catalogue {

// Amount texts.
inline constexpr std::string_view kAmountForm =
    "Zahl ohne Tausendertrennzeichen erwartet (maximal 4 Nachkommastellen): ";
inline constexpr std::string_view kInvalidNumber = "Ungültige Zahl: ";

// The draft file. The last two are the wording of the JSON layer the file format names.
inline constexpr std::string_view kNotADraft = "Kein gültiger Rechnungsentwurf.";
inline constexpr std::string_view kUnknownDraftVersion = "Unbekannte Entwurfsversion.";
inline constexpr std::string_view kTooManyDraftLines = "Zu viele Positionen.";
inline constexpr std::string_view kInvalidDraftLine = "Ungültige Position.";
inline constexpr std::string_view kMemberNotFoundStart = "Value '";
inline constexpr std::string_view kMemberNotFoundEnd = "' not found";
inline constexpr std::string_view kWrongMemberKind = "Invalid class typecast";

// Money limits.
inline constexpr std::string_view kLineRange = "Menge muss > 0 und <= 100000, Preis 0 bis 100000 sein.";
inline constexpr std::string_view kGroupNetLimit = "Rechnungssumme über 1 Milliarde EUR wird nicht unterstützt.";
inline constexpr std::string_view kTaxOverflow =
    "Steuerbetrag außerhalb des darstellbaren Bereichs (Steuersatz prüfen).";

// Validation: pieces joined to a caption or key.
inline constexpr std::string_view kMissingSuffix = " fehlt.";
inline constexpr std::string_view kDateSuffix = ": gültiges Datum JJJJ-MM-TT erforderlich.";
inline constexpr std::string_view kNameLabel = ": Name";
inline constexpr std::string_view kStreetLabel = ": Straße";
inline constexpr std::string_view kCityLabel = ": Ort";
inline constexpr std::string_view kPostcodeSuffix = ": fünfstellige PLZ erforderlich.";
inline constexpr std::string_view kPartyEmailSuffix =
    ": E-Mail als elektronische Adresse (Schema EM) erforderlich.";
inline constexpr std::string_view kLinePrefix = "Position ";
inline constexpr std::string_view kLinePrefixEnd = ": ";
inline constexpr std::string_view kExpectedGrossPrefix = "Vergleichsbetrag: ";

// Validation: captions of required fields, followed by kMissingSuffix.
inline constexpr std::string_view kNumberCaption = "Rechnungsnummer";
inline constexpr std::string_view kAccountNameCaption = "Kontoinhaber";
inline constexpr std::string_view kBuyerReferenceCaption = "Käuferreferenz / bei Behörden Leitweg-ID (BT-10)";
inline constexpr std::string_view kContactNameCaption = "Verkäuferkontakt (BT-41)";
inline constexpr std::string_view kContactPhoneCaption = "Telefon des Verkäuferkontakts (BT-42)";
inline constexpr std::string_view kExemptionReasonCaption = "Steuerbefreiungsgrund";

// Validation: whole messages.
inline constexpr std::string_view kDueBeforeDate = "Fälligkeit liegt vor dem Rechnungsdatum.";
inline constexpr std::string_view kDomesticOnly = "Erste Version unterstützt ausschließlich Inlandsrechnungen (DE).";
inline constexpr std::string_view kEuroOnly = "Erste Version unterstützt ausschließlich EUR.";
inline constexpr std::string_view kSellerTaxId = "USt-IdNr. oder Steuernummer des Verkäufers erforderlich.";
inline constexpr std::string_view kVatIdForm = "Deutsche USt-IdNr. muss DE und neun Ziffern enthalten.";
inline constexpr std::string_view kSellerIdentifier =
    "Ohne USt-IdNr. ist eine Kennung des Verkäufers (BT-29) oder seine Registernummer (BT-30) "
    "erforderlich.";
inline constexpr std::string_view kIban = "Gültige deutsche IBAN erforderlich (Prüfziffer).";
inline constexpr std::string_view kContactEmail = "E-Mail des Verkäuferkontakts (BT-43) erforderlich.";
inline constexpr std::string_view kNoLines = "Mindestens eine vollständige Rechnungsposition erforderlich.";
inline constexpr std::string_view kTooManyLines = "Maximal 1000 Positionen unterstützt.";
inline constexpr std::string_view kDescriptionMissing = "Bezeichnung fehlt.";
inline constexpr std::string_view kUnitCode = "Einheit: C62, HUR, DAY, KGM, MTR oder LTR verwenden.";
inline constexpr std::string_view kVatCase = "Unterstützt: S mit 7/19 % oder E mit 0 % (steuerbefreit).";
inline constexpr std::string_view kLineControlChar = "Nicht erlaubtes XML-Steuerzeichen.";
inline constexpr std::string_view kHeaderControlChar = "Nicht erlaubtes XML-Steuerzeichen in den Kopfdaten.";
inline constexpr std::string_view kTotalTooLarge = "Rechnungssumme zu groß.";
inline constexpr std::string_view kGrossMismatch =
    "Bruttosumme stimmt nicht mit dem Vergleichsbetrag aus dem Beleg überein.";

}  // namespace rechnung::catalogue

#endif  // QUITTOR_MODEL_CATALOGUE_H_
