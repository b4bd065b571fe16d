#ifndef QUITTOR_PLATFORM_CATALOGUE_H_
#define QUITTOR_PLATFORM_CATALOGUE_H_

// Every German text of the platform layers that reaches a person. Each is followed by the
// path of the document as given. The limits they name are those of platform/pdf.h.

#include <string_view>

namespace rechnung::catalogue {

inline constexpr std::string_view kPdfTooLarge = "PDF ist größer als 100 MiB und wird nicht gelesen: ";
inline constexpr std::string_view kPdfLocked = "PDF ist verschlüsselt und nur mit Kennwort zu öffnen: ";
inline constexpr std::string_view kPdfBroken = "PDF ist beschädigt und nicht lesbar: ";
inline constexpr std::string_view kPdfResultTooLarge = "PDF enthält mehr als 256 MiB Text und Anhänge und wird nicht gelesen: ";
inline constexpr std::string_view kPdfTimeLimit = "PDF braucht zum Lesen mehr als 30 s und wird nicht gelesen: ";
// Also for memory: the PDF library ends the reader itself when an allocation fails.
inline constexpr std::string_view kPdfReaderAborted = "PDF-Leseprogramm ist abgebrochen (beschädigtes PDF oder mehr als 1 GiB Speicher nötig): ";
inline constexpr std::string_view kPdfReaderFailed = "PDF-Leseprogramm hat kein gültiges Ergebnis geliefert: ";
// Followed by the places where it was looked for, joined by ", ".
inline constexpr std::string_view kPdfReaderMissing = "PDF-Leseprogramm quittor-pdf nicht gefunden: ";

// Writing a PDF invoice in the writer program.
inline constexpr std::string_view kPdfWriterMissing = "PDF-Schreibprogramm quittor-pdf-writer nicht gefunden: ";
inline constexpr std::string_view kPdfWriterFailed = "PDF-Schreibprogramm hat kein gültiges Ergebnis geliefert.";
inline constexpr std::string_view kPdfWriterAborted = "PDF-Schreibprogramm ist abgebrochen (mehr als 2 GiB Speicher nötig).";
inline constexpr std::string_view kPdfWriterTimeLimit = "PDF-Schreibprogramm braucht mehr als 60 s und wurde beendet.";
inline constexpr std::string_view kPdfWriterTooLarge = "PDF würde größer als 256 MiB und wird nicht geschrieben.";
// Followed by the path of the font file.
inline constexpr std::string_view kPdfFontMissing = "Schrift der Rechnungsseite nicht gefunden (Paket fonts-dejavu-core): ";
// A visible PDF that cannot become PDF/A-3: the prefix, one reason (with what the document
// names between its two parts), ": " and the path as given.
inline constexpr std::string_view kVisiblePrefix = "Sichtbares PDF kann nicht PDF/A-3 werden, ";
inline constexpr std::string_view kVisibleNotPdf = "es ist kein PDF";
inline constexpr std::string_view kVisibleTooLarge = "es ist größer als 100 MiB";
inline constexpr std::string_view kVisibleLocked = "es ist verschlüsselt";
inline constexpr std::string_view kVisibleBroken = "es ist beschädigt";
inline constexpr std::string_view kVisibleFontBefore = "es bettet die Schrift ";
inline constexpr std::string_view kVisibleFontAfter = " nicht ein";
inline constexpr std::string_view kVisibleTransparencyBefore = "es nutzt Transparenz (";
inline constexpr std::string_view kVisibleActionBefore = "es enthält eine Aktion, die PDF/A verbietet (";
inline constexpr std::string_view kVisibleInvoiceBefore = "es enthält schon eine Rechnung als Anhang (";
inline constexpr std::string_view kVisibleAttachmentBefore = "sein Anhang ";
inline constexpr std::string_view kVisibleAttachmentAfter = " nennt keinen MIME-Typ oder kein Datum";
inline constexpr std::string_view kVisibleCmykBefore = "es nutzt CMYK-Farben ohne Farbprofil (";
inline constexpr std::string_view kClosingParenthesis = ")";

}  // namespace rechnung::catalogue

#endif  // QUITTOR_PLATFORM_CATALOGUE_H_
