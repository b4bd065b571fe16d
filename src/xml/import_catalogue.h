#ifndef QUITTOR_XML_IMPORT_CATALOGUE_H_
#define QUITTOR_XML_IMPORT_CATALOGUE_H_

// Every text that reading a received XML invoice gives a person: the hit lines of the hits
// file and the messages of a document that cannot be read. Callers read the hits file, so a
// change here is a change of the program's interface.

#include <string_view>

namespace rechnung::catalogue {

inline constexpr std::string_view kImportPreamble =
    "Aus der XML-Rechnung übernommen: jeder Wert stammt aus seinem Element. Nicht übernommene Angaben "
    "sind einzeln genannt.";
inline constexpr std::string_view kEmbeddedXmlTaken = "PDF mit eingebetteter XML-Rechnung: ";
inline constexpr std::string_view kPageNotCompared = "Sichtbare Rechnung nicht verglichen: ";
inline constexpr std::string_view kFromXml = " [aus XML]";
inline constexpr std::string_view kNotTaken = "Nicht übernommen: ";
inline constexpr std::string_view kMoreNotTaken = " weitere Angaben (einzeln genannt sind die ersten ";
inline constexpr std::string_view kConflictingValues = ": widersprüchliche Angaben im XML, nicht übernommen: ";
inline constexpr std::string_view kSyntaxPrefix = "Syntax: ";
inline constexpr std::string_view kProfilePrefix = ", Profil (BT-24): ";
inline constexpr std::string_view kNoLinesProfile =
    "Das Profil enthält keine Positionen: Entwurf ohne Positionen, Positionen bei Bedarf ergänzen.";
inline constexpr std::string_view kTotalDiffers = "Summe weicht ab: ";
inline constexpr std::string_view kTotalInDocument = " im XML ";
inline constexpr std::string_view kTotalComputed = ", berechnet ";
inline constexpr std::string_view kTotalsNotComputed = "Summen nicht berechenbar: ";
inline constexpr std::string_view kLinePrefix = "Position ";
// After a line prefix.
inline constexpr std::string_view kTextOnlyLine = " nicht übernommen: eine Textzeile ohne Artikel und Menge.";
inline constexpr std::string_view kNoNetPrice = ": BT-146 Nettopreis fehlt im XML; im Entwurf 0, bitte ergänzen.";
inline constexpr std::string_view kNoLineTax =
    ": BT-151 Umsatzsteuerkategorie und BT-152 Steuersatz fehlen im XML; bitte ergänzen.";
// After a value that the draft file cannot hold.
inline constexpr std::string_view kTooLargeForDraft = " (im Entwurf höchstens neun Stellen vor dem Komma)";
inline constexpr std::string_view kNegativeOrTooLargeForDraft =
    " (im Entwurf nicht negativ, höchstens neun Stellen vor dem Komma)";
// After an allowance or charge.
inline constexpr std::string_view kChargeNotHeld =
    " nicht übernommen: der Entwurf hält Beträge und Prozentsätze von 0 bis 999999999.9999.";
// After the term of a tax's type.
inline constexpr std::string_view kOtherTax = " Steuerart (im Entwurf Umsatzsteuer)";
inline constexpr std::string_view kAttachmentSaved = "Anlage gespeichert als ";
inline constexpr std::string_view kAttachmentRenamed = " (Name im XML: ";

// A document that cannot be imported; each is the whole message.
inline constexpr std::string_view kEmbeddedXmlPrefix = "Eingebettete XML-Rechnung (";
inline constexpr std::string_view kXmlTooLarge =
    "XML-Datei zu groß: mehr als 32 MiB sind für eine Rechnung mit Anlagen nicht vorgesehen.";
inline constexpr std::string_view kXmlUnreadable = "XML-Datei nicht lesbar: ";
inline constexpr std::string_view kXmlNotInvoice =
    "XML-Datei ist keine unterstützte Rechnung (CII, UBL Invoice/CreditNote oder ZUGFeRD 1.0); Wurzelelement: ";
inline constexpr std::string_view kNotANumber = "XML-Rechnung: keine Zahl in ";
inline constexpr std::string_view kAtLine = " (Zeile ";
inline constexpr std::string_view kTooManyDecimals = "XML-Rechnung: zu viele Nachkommastellen in ";
inline constexpr std::string_view kNumberTooLarge = "XML-Rechnung: Zahl zu groß in ";
inline constexpr std::string_view kNotADate = "XML-Rechnung: kein Datum in ";
inline constexpr std::string_view kBadAttachment = "XML-Rechnung: Anlage nicht lesbar (kein Base64) in ";

}  // namespace rechnung::catalogue

#endif  // QUITTOR_XML_IMPORT_CATALOGUE_H_
