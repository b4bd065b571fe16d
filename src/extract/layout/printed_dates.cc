/*
 * Turns one printed date into its ISO form and offers the same forms as a pattern to embed. A
 * month name is first rewritten as a number, so RecognizeDate gets digits for either spelling. The
 * month names stand in both patterns and in kMonths, which must stay in step.
 */
#include "extract/layout/printed_dates.h"

#include <array>

#include "model/date_recognition.h"
#include "platform/regex.h"
#include "platform/text.h"

namespace rechnung {

const std::string_view kPrintedDatePattern =
    R"re((?:\d{1,2}\. ?\d{1,2}\. ?\d{4}|\d{4}-\d{2}-\d{2}|\d{1,2}\. ?(?:Januar|Jänner|Februar|März|April|Mai|Juni|Juli|August|September|Oktober|November|Dezember) \d{4}))re";

std::optional<std::string> ReadPrintedDate(std::string_view text) {
  static const platform::TRegex kNumeric(R"re(^(?:\d{1,2}\. ?\d{1,2}\. ?\d{4}|\d{4}-\d{2}-\d{2})$)re");
  static const platform::TRegex kWithMonthName(
      R"re(^(\d{1,2})\. ?(Januar|Jänner|Februar|März|April|Mai|Juni|Juli|August|September|Oktober|November|Dezember) (\d{4})$)re",
      platform::TMatchOptions{.ignore_case = true});
  static constexpr std::array<std::string_view, 13> kMonths = {
      "januar", "jänner", "februar", "märz", "april", "mai", "juni",
      "juli", "august", "september", "oktober", "november", "dezember"};
  text = platform::TrimView(text);
  std::string numeric;
  if (std::optional<platform::TMatch> match = kWithMonthName.Match(text)) {
    const std::string month = platform::LowerCase(*match->Group(2));
    int number = 0;
    // The index is the month number from «februar» on: «märz» stands at 3, so «5. März 2024»
    // becomes «5.3.2024».
    for (std::size_t i = 0; i < kMonths.size(); ++i) {
      // «Jänner» is January, so the months after it count one less.
      if (kMonths[i] == month) number = i <= 1 ? 1 : static_cast<int>(i);
    }
    numeric = *match->Group(1) + "." + std::to_string(number) + "." + *match->Group(3);
  } else if (kNumeric.IsMatch(text)) {
    numeric = std::string(text);
  } else {
    return std::nullopt;
  }
  std::string from;
  std::string to;
  // RecognizeDate gives two ends; where they differ, the text does not name a single day.
  if (!RecognizeDate(numeric, from, to) || from != to) return std::nullopt;
  return from;
}

}  // namespace rechnung
