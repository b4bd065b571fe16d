#ifndef QUITTOR_EXTRACT_LAYOUT_PRINTED_DATES_H_
#define QUITTOR_EXTRACT_LAYOUT_PRINTED_DATES_H_

// Dates as invoices print them: «05.03.2024», «5.3.2024», «5. 3. 2024», «2024-03-05» and
// «24. Januar 2014». Two-digit years are never read: the century would be a guess.

#include <optional>
#include <string>
#include <string_view>

namespace rechnung {

// The forms above as a pattern, without groups, to embed in other patterns.
extern const std::string_view kPrintedDatePattern;

// The ISO date (yyyy-mm-dd) of a text that is one printed date and nothing else, blanks
// around it aside; std::nullopt for anything else, a day the calendar lacks included.
std::optional<std::string> ReadPrintedDate(std::string_view text);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LAYOUT_PRINTED_DATES_H_
