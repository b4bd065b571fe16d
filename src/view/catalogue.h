#ifndef QUITTOR_VIEW_CATALOGUE_H_
#define QUITTOR_VIEW_CATALOGUE_H_

// Every text of the view that reaches a person outside the page: its failures. Callers match
// these texts.

#include <string_view>

namespace rechnung::catalogue {

inline constexpr std::string_view kViewArguments = "view erwartet genau zwei Dateien: Eingabe und Ausgabe.";
inline constexpr std::string_view kViewPdfWithoutXml =
    "Das PDF enthält keine XML-Rechnung: zuerst mit extract einen Entwurf erstellen und diesen anzeigen.";

}  // namespace rechnung::catalogue

#endif  // QUITTOR_VIEW_CATALOGUE_H_
