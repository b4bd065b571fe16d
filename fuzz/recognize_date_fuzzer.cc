// RecognizeDate on any text: a result is one real day or one whole month; blanks around the
// text and the letter case of a label change nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "model/date_recognition.h"
#include "model/validation.h"

namespace rechnung::fuzz {
namespace {

struct TPeriod {
  bool recognized = false;
  std::string from;
  std::string to;

  bool operator==(const TPeriod&) const = default;
};

TPeriod Recognize(std::string_view text) {
  TPeriod period;
  // Outputs hold stale text first: they must be emptied, not merely left alone.
  period.from = "stale";
  period.to = "stale";
  period.recognized = RecognizeDate(text, period.from, period.to);
  return period;
}

// Only ASCII letters: the labels ignore case, and digits and separators have none.
std::string AsciiUpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

bool IsLastDayOfMonth(const std::string& date) {
  std::string next = date;
  // The day after the last one is no date, whatever the month.
  const int day = (date[8] - '0') * 10 + (date[9] - '0') + 1;
  next[8] = static_cast<char>('0' + day / 10);
  next[9] = static_cast<char>('0' + day % 10);
  return day <= 99 && !IsIsoDate(next);
}

void CheckPeriod(const TPeriod& period) {
  if (!period.recognized) {
    Check(period.from.empty() && period.to.empty(), "no date leaves both outputs empty");
    return;
  }
  Check(IsIsoDate(period.from) && IsIsoDate(period.to), "a recognised period is two real dates",
        period.from + " " + period.to);
  if (period.from == period.to) return;
  Check(period.from.compare(0, 8, period.to, 0, 8) == 0 && period.from.ends_with("-01") &&
            IsLastDayOfMonth(period.to),
        "a month runs from its first to its last day", period.from + " " + period.to);
}

}  // namespace
}  // namespace rechnung::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rechnung::fuzz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TPeriod period = Recognize(text);
  CheckPeriod(period);
  Check(Recognize(" \t\n" + std::string(text) + "\r\n ") == period, "blanks around the text change nothing");
  Check(Recognize(AsciiUpperCase(text)) == period, "the letter case of a label changes nothing");
  return 0;
}
