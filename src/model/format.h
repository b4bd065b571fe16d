#ifndef QUITTOR_MODEL_FORMAT_H_
#define QUITTOR_MODEL_FORMAT_H_

// The output formats a draft is checked and written for, named on the command line.

#include <optional>
#include <string_view>

namespace rechnung {

enum class TFormat {
  kXRechnung,     // XRechnung 3.0 in CII: more mandatory data than the core standard
  kZugferd,       // ZUGFeRD in its EN 16931 profile: the core standard's rules
  kXRechnungUbl,  // XRechnung 3.0 in UBL 2.1: the same data and rules as kXRechnung
};

// The format a command-line word names ("xrechnung", "zugferd", "xrechnung-ubl", compared
// exactly), or none.
std::optional<TFormat> FormatFromWord(std::string_view word);

// Whether XRechnung's extra rules (electronic addresses, buyer reference, seller contact)
// apply to a document in this format: in either syntax.
bool HasXRechnungRules(TFormat format);

}  // namespace rechnung

#endif  // QUITTOR_MODEL_FORMAT_H_
