#ifndef QUITTOR_CATALOGUE_H_
#define QUITTOR_CATALOGUE_H_

// Every text of the command-line driver that reaches a person. Callers match these texts.

#include <string_view>

namespace rechnung::catalogue {

inline constexpr std::string_view kUsage = "extract|date|totals|check|xml Eingabe Ausgabe [xrechnung|zugferd]";
inline constexpr std::string_view kHitsFileMissing = "Trefferdatei fehlt.";
inline constexpr std::string_view kNoDateRecognized = "Kein eindeutiges Datum erkannt.";
inline constexpr std::string_view kFormatMissing = "Ausgabeformat fehlt.";
inline constexpr std::string_view kUnknownCommand = "Unbekannter Befehl.";
// After the two arguments that name one file, each in quotation marks.
inline constexpr std::string_view kSameFile = " sind dieselbe Datei.";

}  // namespace rechnung::catalogue

#endif  // QUITTOR_CATALOGUE_H_
