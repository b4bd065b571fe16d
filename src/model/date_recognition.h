#ifndef QUITTOR_MODEL_DATE_RECOGNITION_H_
#define QUITTOR_MODEL_DATE_RECOGNITION_H_

// Recognises one date or one billing month in a short expression such as
// «Leistungsmonat: 03/2024» or «Rechnungsdatum vom 05.03.2024».

#include <string>
#include <string_view>

namespace rechnung {

// True when the text names one day (both outputs that day) or one month (its first and
// last day), after an optional leading label. Outputs are "yyyy-mm-dd", or empty on false.
bool RecognizeDate(std::string_view text, std::string& from_date, std::string& to_date);

}  // namespace rechnung

#endif  // QUITTOR_MODEL_DATE_RECOGNITION_H_
