/*
 * Supplies the fixed wording, mostly German, that messages are assembled from, as compile-time
 * string views. The punctuation at the edges of a piece is its joint: one that starts with ": "
 * follows a key or caption, one that ends with ": " is followed by the refused text or another
 * piece, and one that ends with a full stop closes the message. An edit must keep these edges, or
 * the composed message gains or loses a colon or blank. One piece also serves as a marker, since
 * amount.cc recognises a failure by its opening words.
 */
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
// ParseSignedAmount and AmountProblem tell this failure from kAmountForm by testing whether the
// exception text starts with it, so neither of the two may become a prefix of the other.
// ParseAmount throws it when the pattern accepts a text that the exact reader then refuses.
inline constexpr std::string_view kInvalidNumber = "Ungültige Zahl: ";

// The draft file. The last two are the wording of the JSON layer the file format names.
inline constexpr std::string_view kNotADraft = "Kein gültiger Rechnungsentwurf.";
inline constexpr std::string_view kUnknownDraftVersion = "Unbekannte Entwurfsversion.";
inline constexpr std::string_view kTooManyDraftLines = "Zu viele Positionen.";
// The draft-file sentences for list elements carry neither index nor key. Messages that say which
// element is meant are built from the numbered prefixes further down, such as kLinePrefix.
inline constexpr std::string_view kInvalidDraftLine = "Ungültige Position.";
inline constexpr std::string_view kInvalidDraftCharge = "Ungültiger Abschlag oder Zuschlag.";
inline constexpr std::string_view kTooManyDraftCharges = "Zu viele Abschläge oder Zuschläge.";
inline constexpr std::string_view kInvalidDraftAttachment = "Ungültige Anlage.";
inline constexpr std::string_view kTooManyDraftAttachments = "Zu viele Anlagen.";
inline constexpr std::string_view kInvalidDraftPaymentMeans = "Ungültige Zahlungsart.";
inline constexpr std::string_view kTooManyDraftPaymentMeans = "Zu viele Zahlungsarten.";
inline constexpr std::string_view kInvalidDraftClassification = "Ungültige Klassifikation.";
inline constexpr std::string_view kTooManyDraftClassifications = "Zu viele Klassifikationen.";
inline constexpr std::string_view kInvalidDraftAttribute = "Ungültiges Merkmal.";
inline constexpr std::string_view kTooManyDraftAttributes = "Zu viele Merkmale.";
inline constexpr std::string_view kInvalidDraftNote = "Ungültige Bemerkung.";
inline constexpr std::string_view kTooManyDraftNotes = "Zu viele Bemerkungen.";
// The name goes between the two quotes, as in "Value 'lines' not found". These pieces are English,
// unlike the German texts around them.
inline constexpr std::string_view kMemberNotFoundStart = "Value '";
inline constexpr std::string_view kMemberNotFoundEnd = "' not found";
inline constexpr std::string_view kWrongMemberKind = "Invalid class typecast";
// After the key, quoted as JSON.
inline constexpr std::string_view kKeyWithEquals = ": Feldname mit \"=\" nicht erlaubt.";

// Reading a version 2 draft: what a member holds in place of what the format asks, after the
// object's prefix and the member's key (a missing member takes kMissingSuffix). The amount
// reasons follow the key and ": " and end with the text as given; a money amount with too many
// decimals takes kMoneyDecimalsSuffix.
inline constexpr std::string_view kTextExpectedSuffix = ": Text erwartet.";
inline constexpr std::string_view kNumberExpectedSuffix = ": Zahl erwartet.";
inline constexpr std::string_view kIntegerExpectedSuffix = ": ganze Zahl erwartet.";
// Ends with a colon so that the refused text can follow, whereas kIntegerExpectedSuffix is a
// finished sentence that quotes nothing.
inline constexpr std::string_view kIntegerFormSuffix = ": ganze Zahl erwartet: ";
inline constexpr std::string_view kObjectExpectedSuffix = ": JSON-Objekt erwartet.";
inline constexpr std::string_view kArrayExpectedSuffix = ": JSON-Array erwartet.";
inline constexpr std::string_view kDuplicateMemberSuffix = ": doppelt angegeben.";
// A header key given twice in different letter case: the later, then the earlier spelling.
inline constexpr std::string_view kDuplicateFieldStart = ": doppelt angegeben (auch als ";
// Closes the bracket that kDuplicateFieldStart opens: "Number: doppelt angegeben (auch als
// number)."
inline constexpr std::string_view kDuplicateFieldEnd = ").";
// AmountProblem looks for signs before units, because the typographic minus U+2212 and the dash
// U+2013 lie beyond ASCII and HoldsUnit would count them as a unit. So "−5" is refused for its
// sign where no minus is allowed.
inline constexpr std::string_view kAmountSign = "Zahl ohne Vorzeichen erwartet: ";
// Chosen only where a minus is allowed, for "+5" and also for "-+5", since one leading hyphen is
// removed first. A typographic minus in that place gets kAmountForm instead.
inline constexpr std::string_view kAmountPlusSign = "Zahl ohne Pluszeichen erwartet: ";
// Tested before decimals and digits, so "1,23456 €" is reported for its unit. An exponent such as
// "1e5" is exempt despite its letter and ends in kAmountForm.
inline constexpr std::string_view kAmountUnit = "Zahl ohne Einheit oder Währung erwartet: ";
// Stands for five or more decimals, as in "1,23456". Where the amount is money, AmountProblem
// returns kMoneyDecimalsSuffix instead.
inline constexpr std::string_view kAmountDecimals = "Zahl mit höchstens 4 Nachkommastellen erwartet: ";
// Leading zeros count, so "0000000001" has ten digits and is refused. A text that also has five or
// more decimals is reported for those first.
inline constexpr std::string_view kAmountDigits = "Zahl mit höchstens 9 Stellen vor dem Komma erwartet: ";
// Reached only by texts that do not read as a number: "1.234,56" and "1 234" get this message, but
// "1.234" is read as one and a fraction, the Currency value 12340.
inline constexpr std::string_view kAmountGrouping = "Zahl ohne Tausendertrennzeichen erwartet: ";

// Money limits.
inline constexpr std::string_view kLineRange = "Menge muss > 0 und <= 100000, Preis 0 bis 100000 sein.";
// Needed beside kLineRange, because one line at both of its limits, 100000 times 100000, already
// comes to 10 billion EUR.
inline constexpr std::string_view kGroupNetLimit = "Rechnungssumme über 1 Milliarde EUR wird nicht unterstützt.";
// The second version's line: no limit of its own but what a net amount in cents can hold.
inline constexpr std::string_view kLineRangeVersion2 = "Menge darf nicht 0 und Preis nicht negativ sein.";
// The bounds are those of a signed 64-bit count of cents: the largest, 9223372036854775807, is
// 92233720368547758.07 EUR. The lower bound is its mirror image, one cent above the most negative
// value the type holds. A change of the Cents type has to change this text.
inline constexpr std::string_view kLineNetRange =
    "Nettobetrag der Position (Menge mal Preis) außerhalb des darstellbaren Bereichs von -92233720368547758.07 bis "
    "92233720368547758.07.";
// The price applies to this many units and is divided by it, so zero would leave the net amount
// without a value.
inline constexpr std::string_view kPriceQuantityRange = "Preisbasismenge muss > 0 sein.";
// A percentage counts only together with its base; an amount is enough alone.
inline constexpr std::string_view kChargeWithoutAmount =
    "Betrag (amount) oder Prozentsatz mit Basisbetrag (percent, base) erforderlich.";
// Brings its own leading ": " and quotes no text, so AmountProblem returns it as it stands;
// passing it through the helper for the other reasons would double the colon. ReadAmount gives it
// from five decimals on. Three or four still read, "1.234" as 12340, so an empty problem does not
// prove whole cents.
inline constexpr std::string_view kMoneyDecimalsSuffix = ": Geldbetrag mit höchstens zwei Nachkommastellen erforderlich.";
inline constexpr std::string_view kTaxOverflow =
    "Steuerbetrag außerhalb des darstellbaren Bereichs (Steuersatz prüfen).";

// Validation: pieces joined to a caption or key.
inline constexpr std::string_view kMissingSuffix = " fehlt.";
inline constexpr std::string_view kDateSuffix = ": gültiges Datum JJJJ-MM-TT erforderlich.";
// Names only what is meant and needs kMissingSuffix to become a sentence, ": Name fehlt."; the
// street and city labels work the same way.
inline constexpr std::string_view kNameLabel = ": Name";
inline constexpr std::string_view kStreetLabel = ": Straße";
inline constexpr std::string_view kCityLabel = ": Ort";
inline constexpr std::string_view kPostcodeSuffix = ": fünfstellige PLZ erforderlich.";
inline constexpr std::string_view kPartyEmailSuffix =
    ": E-Mail als elektronische Adresse (Schema EM) erforderlich.";
inline constexpr std::string_view kLinePrefix = "Position ";
// With the number between them the two pieces give "Position 3: ". An infix such as
// kLineChargeInfix comes before this end, after the line's number.
inline constexpr std::string_view kLinePrefixEnd = ": ";
inline constexpr std::string_view kExpectedGrossPrefix = "Vergleichsbetrag: ";

// Validation: captions of required fields, followed by kMissingSuffix.
inline constexpr std::string_view kNumberCaption = "Rechnungsnummer";
// Captions end without blank or full stop, because kMissingSuffix brings both.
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
// A tax number satisfies kSellerTaxId but not this rule: a seller without a VAT identifier still
// needs BT-29 or BT-30.
inline constexpr std::string_view kSellerIdentifier =
    "Ohne USt-IdNr. ist eine Kennung des Verkäufers (BT-29) oder seine Registernummer (BT-30) "
    "erforderlich.";
// The check works on the whole number: with the first four characters moved to the end and letters
// read as 10 to 35, the remainder modulo 97 must be 1.
inline constexpr std::string_view kIban = "Gültige deutsche IBAN erforderlich (Prüfziffer).";
inline constexpr std::string_view kContactEmail = "E-Mail des Verkäuferkontakts (BT-43) erforderlich.";
inline constexpr std::string_view kNoLines = "Mindestens eine vollständige Rechnungsposition erforderlich.";
inline constexpr std::string_view kTooManyLines = "Maximal 1000 Positionen unterstützt.";
inline constexpr std::string_view kDescriptionMissing = "Bezeichnung fehlt.";
// These are the six codes UnitWordIsVersion1 accepts and the unit table marks as version1, so a
// change to the set touches all three places.
inline constexpr std::string_view kUnitCode = "Einheit: C62, HUR, DAY, KGM, MTR oder LTR verwenden.";
inline constexpr std::string_view kVatCase = "Unterstützt: S mit 7/19 % oder E mit 0 % (steuerbefreit).";
// XML 1.0 forbids most characters below U+0020 even as character references, so they have to be
// refused; escaping cannot carry them.
inline constexpr std::string_view kLineControlChar = "Nicht erlaubtes XML-Steuerzeichen.";
inline constexpr std::string_view kHeaderControlChar = "Nicht erlaubtes XML-Steuerzeichen in den Kopfdaten.";
inline constexpr std::string_view kTotalTooLarge = "Rechnungssumme zu groß.";
inline constexpr std::string_view kGrossMismatch =
    "Bruttosumme stimmt nicht mit dem Vergleichsbetrag aus dem Beleg überein.";

// Validation of the second draft version: prefixes and pieces.
inline constexpr std::string_view kChargePrefix = "Abschlag/Zuschlag ";
// Starts with a comma because it continues a line prefix: "Position 3, Abschlag/Zuschlag 2: ". For
// a charge on the whole invoice, kChargePrefix opens the message itself.
inline constexpr std::string_view kLineChargeInfix = ", Abschlag/Zuschlag ";
inline constexpr std::string_view kUnknownMemberPrefix = "Unbekanntes Feld: ";
// The key stands between prefix and suffix. The x_ beginning is what keeps a draft's own members
// apart from misspelt ones.
inline constexpr std::string_view kUnknownMemberSuffix = " (eigene Felder beginnen mit x_).";
inline constexpr std::string_view kCategoryPrefix = "Kategorie ";
inline constexpr std::string_view kVatexSuffix = ": Code der VATEX-Liste verwenden.";
inline constexpr std::string_view kCodeListCurrency = ": Währungscode nach ISO 4217 verwenden.";
inline constexpr std::string_view kCodeListCountry = ": Ländercode nach ISO 3166-1 (zwei Buchstaben) verwenden.";
inline constexpr std::string_view kPostcodeRequiredSuffix = ": Postleitzahl fehlt.";
// The count excludes the country code, so the whole identifier has 4 to 14 characters.
inline constexpr std::string_view kVatIdPrefixSuffix =
    ": USt-IdNr. muss mit dem Ländercode beginnen und 2 bis 12 Buchstaben oder Ziffern enthalten.";
// Around the form of the number's country (vat_identifiers.h).
inline constexpr std::string_view kVatIdFormStart = ": USt-IdNr. in der Form ";
inline constexpr std::string_view kVatIdFormEnd = " erforderlich.";
// The first version's messages that name business terms, naming the keys beside them.
inline constexpr std::string_view kBuyerReferenceCaptionVersion2 =
    "Käuferreferenz / bei Behörden Leitweg-ID (buyer_reference, BT-10)";
inline constexpr std::string_view kContactNameCaptionVersion2 = "Verkäuferkontakt (contact_name, BT-41)";
inline constexpr std::string_view kContactPhoneCaptionVersion2 = "Telefon des Verkäuferkontakts (contact_phone, BT-42)";
inline constexpr std::string_view kContactEmailVersion2 = "E-Mail des Verkäuferkontakts (contact_email, BT-43) erforderlich.";
inline constexpr std::string_view kSellerIdentifierVersion2 =
    "Ohne USt-IdNr. (seller_vat) ist eine Kennung des Verkäufers (seller_id, BT-29) oder seine Registernummer "
    "(seller_legal_id, BT-30) erforderlich.";

// Validation of the second draft version: whole messages, or pieces after a prefix.
// XRechnung's type codes stand between these two, joined by ", " and " oder ".
inline constexpr std::string_view kDocumentTypeXRechnungStart = "Rechnungsart (type): ";
inline constexpr std::string_view kDocumentTypeXRechnungEnd = " verwenden.";
// Goes before the last code only: 380, 381 and 384 read "380, 381 oder 384". A single code takes
// no separator.
inline constexpr std::string_view kListLastSeparator = " oder ";
inline constexpr std::string_view kDocumentType =
    "Rechnungsart (type): Code einer Rechnung oder Gutschrift aus UNTDID 1001 verwenden (z. B. 380 Rechnung, "
    "381 Gutschrift).";
inline constexpr std::string_view kCorrectionWithoutPreceding =
    "Rechnungskorrektur (384): Nummer der berichtigten Rechnung (preceding_number) fehlt.";
// The reverse of the rule for 384: a date alone does not identify the earlier invoice, whatever
// the document type.
inline constexpr std::string_view kPrecedingDateWithoutNumber =
    "Datum der vorausgegangenen Rechnung (preceding_date) ohne ihre Nummer (preceding_number).";
inline constexpr std::string_view kPeriodEndsBeforeStart = "Abrechnungszeitraum endet vor seinem Beginn.";
inline constexpr std::string_view kLinePeriodEndsBeforeStart = "Leistungszeitraum endet vor seinem Beginn.";
inline constexpr std::string_view kLinePeriodOutside = "Leistungszeitraum liegt außerhalb des Abrechnungszeitraums.";
// Four messages cover the pair tax_currency and tax_in_tax_currency. This one asks for both when
// the invoice is not in EUR; the next refuses a tax currency equal to the invoice's, and the last
// two each name the half that is missing.
inline constexpr std::string_view kTaxCurrencyRequired =
    "Bei einer anderen Währung als EUR sind die Steuerwährung EUR (tax_currency) und die Umsatzsteuer "
    "in EUR (tax_in_tax_currency) erforderlich.";
inline constexpr std::string_view kTaxCurrencySameAsCurrency =
    "Steuerwährung (tax_currency) muss sich von der Rechnungswährung unterscheiden.";
inline constexpr std::string_view kTaxInTaxCurrencyRequired =
    "Umsatzsteuer in der Steuerwährung (tax_in_tax_currency) fehlt.";
inline constexpr std::string_view kTaxInTaxCurrencyWithoutCurrency =
    "Umsatzsteuer in der Steuerwährung (tax_in_tax_currency) ohne Steuerwährung (tax_currency).";
// A credit with a VAT of -19.00 needs a negative amount in the tax currency too.
inline constexpr std::string_view kTaxInTaxCurrencySign =
    "Umsatzsteuer in der Steuerwährung (tax_in_tax_currency) muss dasselbe Vorzeichen haben wie die "
    "Umsatzsteuer.";
inline constexpr std::string_view kUnitCodeVersion2 =
    "Einheit: Code der UN/ECE-Empfehlungen 20 und 21 verwenden (z. B. C62, HUR, DAY).";
inline constexpr std::string_view kCategoryCode = "Umsatzsteuerkategorie: S, Z, E, AE, K, G oder O verwenden.";
inline constexpr std::string_view kGermanStandardRate = "Kategorie S: Steuersatz 19 oder 7 % verwenden.";
// Looser than kGermanStandardRate, which names only 19 and 7. Zero is refused in both, since a
// rate of 0 % belongs to other categories such as Z or E.
inline constexpr std::string_view kStandardRateAbove0 = "Kategorie S: Steuersatz über 0 % erforderlich.";
// Follows kCategoryPrefix and the category's code: "Kategorie Z: Steuersatz 0 % verwenden."
inline constexpr std::string_view kZeroRateSuffix = ": Steuersatz 0 % verwenden.";
// Equal prices are allowed; only a gross price below the net price is refused.
inline constexpr std::string_view kGrossPriceBelowPrice = "Bruttopreis (gross_price) kleiner als der Nettopreis (price).";

// A line's item and references (second draft version), each after "Position n: " or after
// "Position n, Klassifikation m: " and "Position n, Merkmal m: ".
inline constexpr std::string_view kLineClassificationInfix = ", Klassifikation ";
inline constexpr std::string_view kLineAttributeInfix = ", Merkmal ";
inline constexpr std::string_view kDuplicateLineId = "Positionsnummer (line_id) mehrfach vergeben.";
inline constexpr std::string_view kStandardIdWithoutScheme =
    "Artikelkennung (standard_id) ohne ihr Schema (standard_id_scheme).";
inline constexpr std::string_view kObjectSchemeSuffix = ": Schema der Objektkennung aus UNTDID 1153 verwenden.";
inline constexpr std::string_view kClassificationCodeMissing = "Klassifikationscode (code) fehlt.";
inline constexpr std::string_view kClassificationSchemeMissing = "Schema der Klassifikation (scheme) fehlt.";
inline constexpr std::string_view kClassificationScheme =
    "Schema der Klassifikation (scheme) aus UNTDID 7143 verwenden (z. B. HS Zolltarif, IB ISBN).";
inline constexpr std::string_view kAttributeNameMissing = "Name des Merkmals (name) fehlt.";
inline constexpr std::string_view kAttributeValueMissing = "Wert des Merkmals (value) fehlt.";
inline constexpr std::string_view kChargeKind = "Art (kind) muss allowance oder charge sein.";
inline constexpr std::string_view kPercentWithoutBase = "Prozentsatz (percent) ohne Basisbetrag (base).";
inline constexpr std::string_view kBaseWithoutPercent = "Basisbetrag (base) ohne Prozentsatz (percent).";
// With a base of 200.00 and 10 percent the product is 20.00, and a stated amount that differs from
// the product gets this message. The two messages before it cover a percentage or a base that
// stands alone.
inline constexpr std::string_view kChargeAmountMismatch =
    "Betrag (amount) weicht von Basisbetrag (base) mal Prozentsatz (percent) ab.";
inline constexpr std::string_view kChargeReasonMissing = "Grund (reason) oder Grundcode (reason_code) erforderlich.";
// Allowances and charges take their codes from different lists, so the kind has to be known before
// a reason code can be judged.
inline constexpr std::string_view kAllowanceReasonCode = "Grundcode (reason_code) aus UNTDID 5189 verwenden.";
inline constexpr std::string_view kChargeReasonCode = "Grundcode (reason_code) aus UNTDID 7161 verwenden.";
inline constexpr std::string_view kChargeCategoryMissing = "Umsatzsteuerkategorie (category) fehlt.";
inline constexpr std::string_view kChargeRateMissing = "Steuersatz (vat) fehlt.";
inline constexpr std::string_view kBuyerVatRequiredSuffix = ": USt-IdNr. des Käufers (buyer_vat) erforderlich.";
// A whole message instead of kBuyerVatRequiredSuffix, because in category AE the buyer's
// registration number is accepted in place of the VAT identifier.
inline constexpr std::string_view kReverseChargeBuyerIdentity =
    "Kategorie AE: USt-IdNr. (buyer_vat) oder Registernummer des Käufers (buyer_legal_id) erforderlich.";
inline constexpr std::string_view kSellerVatRequiredSuffix = ": USt-IdNr. des Verkäufers (seller_vat) erforderlich.";
inline constexpr std::string_view kDeliveryCountryRequired =
    "Kategorie K: Lieferland (delivery_country) erforderlich.";
// Either the date or the invoicing period is enough, but the delivery country is required in
// addition.
inline constexpr std::string_view kDeliveryDateRequired =
    "Kategorie K: Lieferdatum (delivery_date) oder Abrechnungszeitraum (period_start, period_end) erforderlich.";
inline constexpr std::string_view kDeliveryCountryMissing = "Lieferadresse: Lieferland (delivery_country) fehlt.";
inline constexpr std::string_view kDeliveryCityMissing = "Lieferadresse: Ort (delivery_city) fehlt.";
// Absence and form are separate messages: this one is for an empty postcode, the next for one that
// is not five digits.
inline constexpr std::string_view kDeliveryPostcodeMissing = "Lieferadresse: Postleitzahl (delivery_zip) fehlt.";
inline constexpr std::string_view kDeliveryPostcodeForm = "Lieferadresse: fünfstellige PLZ (delivery_zip) erforderlich.";
inline constexpr std::string_view kNotSubjectWithVatIds =
    "Kategorie O: keine USt-IdNr. des Verkäufers oder Käufers (seller_vat, buyer_vat) angeben.";
// Category O forbids the VAT identifiers that AE and K ask for, so it cannot share an invoice with
// them.
inline constexpr std::string_view kNotSubjectAlone =
    "Kategorie O: keine weiteren Umsatzsteuerkategorien in derselben Rechnung.";
// The category stands before this piece; the key of the reason and the key of the code fill the
// two brackets, in that order.
inline constexpr std::string_view kExemptionMissingInfix = ": Befreiungsgrund (";
inline constexpr std::string_view kExemptionMissingMiddle = ") oder Befreiungscode (";
inline constexpr std::string_view kExemptionMissingEnd = ") fehlt.";
inline constexpr std::string_view kZeroRatedWithExemption =
    "Kategorie Z: kein Befreiungsgrund (exemption_reason_z, exemption_code_z) zulässig.";

inline constexpr std::string_view kEasSuffix =
    ": Schema der elektronischen Adresse aus der EAS-Liste verwenden (z. B. 0204 Leitweg-ID, 9930 USt-IdNr., EM "
    "E-Mail).";
inline constexpr std::string_view kEndpointEmailSuffix = ": E-Mail-Adresse erforderlich (Schema EM).";
inline constexpr std::string_view kSchemeWithoutEndpointSuffix = ": Schema ohne elektronische Adresse.";
inline constexpr std::string_view kElectronicAddressSuffix =
    ": elektronische Adresse (endpoint mit Schema oder email) erforderlich.";
// This list is not the EAS list of kEasSuffix: EM, for instance, is a scheme for electronic
// addresses only.
inline constexpr std::string_view kIcdSuffix = ": Schema der Kennung aus der ISO-6523-Liste verwenden (z. B. 0088 GLN).";
inline constexpr std::string_view kSchemeWithoutIdSuffix = ": Schema ohne Kennung.";
inline constexpr std::string_view kTaxRepNameCaption = "Name des Steuervertreters (taxrep_name)";
inline constexpr std::string_view kTaxRepVatMissing = "USt-IdNr. des Steuervertreters (taxrep_vat) fehlt.";
inline constexpr std::string_view kPayeeNameCaption = "Name des Zahlungsempfängers (payee_name)";
inline constexpr std::string_view kPayeeIsSeller =
    "Zahlungsempfänger (payee_name) ist der Verkäufer: nur einen anderen Empfänger angeben.";

// Payment (second draft version).
inline constexpr std::string_view kPaymentMeans =
    "Zahlungsart (payment_means): Code aus UNTDID 4461 verwenden (z. B. 58 SEPA-Überweisung, 59 SEPA-Lastschrift).";
// Same check digits as kIban, but not limited to German accounts.
inline constexpr std::string_view kForeignIban = "Gültige IBAN erforderlich (Prüfziffer).";
// A BIC is 8 characters, or 11 with a branch code; no length between them is valid. The key is
// already part of the text, so it takes no prefix.
inline constexpr std::string_view kBic = "bic: BIC mit 8 oder 11 Zeichen erforderlich.";
inline constexpr std::string_view kMandateCaption = "Mandatsreferenz der Lastschrift (mandate_reference)";
// Modulo 97 as for an IBAN, except that the three-character business code after the check digits
// is left out of the calculation.
inline constexpr std::string_view kCreditorId =
    "Gläubiger-Identifikationsnummer (creditor_id) mit gültiger Prüfziffer erforderlich.";
inline constexpr std::string_view kDebitedIban = "Belastetes Konto (debited_iban): gültige IBAN erforderlich (Prüfziffer).";
inline constexpr std::string_view kOtherMeansSuffix =
    ": gehört zu einer anderen Zahlungsart als der gewählten (payment_means).";
inline constexpr std::string_view kNoPayeeAccountSuffix = ": kein Empfängerkonto (iban, account_name, bic) angeben.";
// Four, five or six digits pass; a full card number must not reach the invoice, which is passed on
// to others.
inline constexpr std::string_view kCardNumber =
    "Kartennummer (card_number): nur die letzten 4 bis 6 Ziffern angeben, nie die ganze Nummer.";
// Further means of payment, each after "Weitere Zahlungsart n: ".
inline constexpr std::string_view kMorePaymentMeansPrefix = "Weitere Zahlungsart ";
// The means of payment is stated once for the invoice, so further entries add accounts, not other
// ways to pay.
inline constexpr std::string_view kFurtherMeansCode =
    "Zahlungsart (payment_means) der ersten verwenden: eine Rechnung nennt eine Zahlungsart, auch mit mehreren "
    "Konten.";
inline constexpr std::string_view kFurtherMandateOrCard = "Lastschrift (59) und Karte (48, 54, 55) nur einmal je Rechnung.";
inline constexpr std::string_view kSkontoDaysSuffix = ": Anzahl Tage als ganze Zahl von 1 bis 999 erforderlich.";
// Zero is allowed, 100 is not. In the ten-thousandths of Currency, two decimals mean a multiple of
// 100: 2.5 is 25000 and passes, 2.125 is 21250 and does not.
inline constexpr std::string_view kSkontoPercentSuffix =
    ": Prozentsatz von 0 bis unter 100 mit höchstens zwei Nachkommastellen erforderlich.";
inline constexpr std::string_view kSkontoPairSuffix = ": Tage (days) und Prozentsatz (percent) gehören zusammen.";
inline constexpr std::string_view kSecondSkontoAlone = "Zweite Skontostufe (skonto2_days, skonto2_percent) ohne die erste.";
// The steps form a chain: the third needs the second, and the second needs the first, so no gap
// can arise.
inline constexpr std::string_view kThirdSkontoAlone = "Dritte Skontostufe (skonto3_days, skonto3_percent) ohne die zweite.";
inline constexpr std::string_view kDueDateOrTermsMissing =
    "Fälligkeitsdatum (due_date) oder Zahlungsbedingungen (payment_terms) fehlt: ein Betrag ist zu zahlen.";
// XRechnung writes cash discounts into the payment terms as lines that begin with "#", so free
// text starting that way would be taken for one.
inline constexpr std::string_view kPaymentTermsHash =
    "Zahlungsbedingungen (payment_terms): keine Zeile mit # beginnen (dem Skonto vorbehalten).";

// Attachments (second draft version), each after "Anlage n: ".
inline constexpr std::string_view kAttachmentPrefix = "Anlage ";
inline constexpr std::string_view kAttachmentFileOrUri = "Datei (file) oder Adresse (uri) erforderlich.";
// The six types named here must be the ones IsAttachmentMime accepts.
inline constexpr std::string_view kAttachmentMime =
    "MIME-Typ (mime) verwenden: application/pdf, image/png, image/jpeg, text/csv, "
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet oder "
    "application/vnd.oasis.opendocument.spreadsheet.";
inline constexpr std::string_view kAttachmentUri = "absolute Adresse mit Schema erforderlich (z. B. https://...).";
// The file's name follows the colon, here and in the messages for a missing, empty, irregular,
// oversized or unreadable file.
inline constexpr std::string_view kAttachmentNotBelow =
    "Datei muss im Ordner des Entwurfs liegen (kein absoluter Pfad, kein .., keine symbolische Verknüpfung): ";
inline constexpr std::string_view kAttachmentMissing = "Datei nicht gefunden: ";
inline constexpr std::string_view kAttachmentEmpty = "Datei ist leer: ";
inline constexpr std::string_view kAttachmentNotAFile = "keine gewöhnliche Datei: ";
// The 10 MB are kMaxAttachmentBytes, 10485760 bytes; the number in the text does not follow the
// constant.
inline constexpr std::string_view kAttachmentTooLarge = "Datei größer als 10 MB: ";
inline constexpr std::string_view kAttachmentUnreadable = "Datei nicht lesbar: ";
// Names count without their folders, as AttachmentFileName gives them, so "a/plan.pdf" and
// "b/plan.pdf" collide.
inline constexpr std::string_view kAttachmentDuplicateName = "Dateiname schon bei einer anderen Anlage: ";
// The limit is kMaxAttachmentsBytes. Two files at the single limit reach it exactly, and a third,
// however small, exceeds it.
inline constexpr std::string_view kAttachmentsTooLarge = "Anlagen zusammen größer als 20 MB.";

// Header terms (second draft version): the VAT point, identifier schemes and notes.
inline constexpr std::string_view kTaxPointCode =
    "Code des Steuerzeitpunkts (tax_point_code): 3 (Rechnungsdatum), 35 (Liefer- oder Leistungsdatum) oder "
    "432 (Zahlungsdatum) verwenden.";
// The date and the code exclude each other: the code points to another date of the invoice instead
// of stating one.
inline constexpr std::string_view kTaxPointDateAndCode =
    "Steuerzeitpunkt: Datum (tax_point_date) oder Code (tax_point_code) angeben, nicht beides.";
// Each after "Bemerkung n: ".
inline constexpr std::string_view kNotePrefix = "Bemerkung ";
inline constexpr std::string_view kNoteTextMissing = "Text (text) fehlt.";
inline constexpr std::string_view kNoteSubject =
    "Betreffcode (subject) aus UNTDID 4451 verwenden, für XRechnung einen, den auch UBL kennt (z. B. AAI, SUR, "
    "REG, TXD).";

// Default exemption texts where the law gives the wording; a draft can state its own.
inline constexpr std::string_view kReverseChargeReason = "Steuerschuldnerschaft des Leistungsempfängers";
// Wording for category K, as the reason before it is for AE. Both are content of the invoice and
// not error messages, so a change alters the documents produced.
inline constexpr std::string_view kIntraCommunityReason = "Steuerfreie innergemeinschaftliche Lieferung";

}  // namespace rechnung::catalogue

#endif  // QUITTOR_MODEL_CATALOGUE_H_
