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

}  // namespace rechnung::catalogue

#endif  // QUITTOR_PLATFORM_CATALOGUE_H_
