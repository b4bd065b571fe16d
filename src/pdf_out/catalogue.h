#ifndef QUITTOR_PDF_OUT_CATALOGUE_H_
#define QUITTOR_PDF_OUT_CATALOGUE_H_

// Every text of the pdf command that reaches a person as a message. Callers match these texts.

#include <string_view>

namespace rechnung::catalogue {

inline constexpr std::string_view kPdfCarriesCii =
    "pdf schreibt ZUGFeRD mit CII-XML: Ausgabeformat zugferd oder xrechnung, nicht xrechnung-ubl.";
inline constexpr std::string_view kPdfTooManyArguments =
    "pdf: zu viele Argumente (Entwurf Ausgabe zugferd|xrechnung [Sichtbares-PDF]).";

}  // namespace rechnung::catalogue

#endif  // QUITTOR_PDF_OUT_CATALOGUE_H_
