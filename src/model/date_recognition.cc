/*
 * Turns a short text into the first and last ISO date it names. RecognizeDate trims the text,
 * strips a leading label and tries the anchored patterns in order; the first match is read into a
 * TDate, checked against the calendar and formatted. A form without a day stands for the whole
 * month. The label and date patterns are static, so they are built on first use and shared by
 * later calls.
 */
#include "model/date_recognition.h"

#include <array>
#include <charconv>
#include <optional>

#include "platform/regex.h"
#include "platform/text.h"

namespace rechnung {
namespace {

using platform::TRegex;

struct TDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

// The word boundary makes the order of the alternatives harmless: in "Abrechnungsmonat" the
// shorter "Abrechnung" is followed by a letter, so only the longer word can match.
const TRegex& LabelPrefix() {
  static const TRegex kLabel(
      "^(?:Rechnungsdatum|Leistungsdatum|Lieferdatum|Fällig am|Zahlbar bis|Datum|Abrechnung|"
      "Abrechnungsmonat|Leistungsmonat)\\b\\s*:?\\s*(?:(?:für|vom)\\s+)?",
      platform::TMatchOptions{.ignore_case = true, .multi_line = false});
  return kLabel;
}

// Tried in this order; the first that matches decides, valid date or not.
const std::array<TRegex, 3>& DateForms() {
  // Anchors at both ends make leftover text fail the match. The day is optional in the first form
  // and has no group at all in the third.
  static const std::array<TRegex, 3> kForms = {
      TRegex("^(?<year>[0-9]{4})-(?<month>[0-9]{1,2})(?:-(?<day>[0-9]{1,2}))?$"),
      TRegex("^(?<day>[0-9]{1,2})\\.\\s*(?<month>[0-9]{1,2})\\.\\s*(?<year>[0-9]{4})$"),
      TRegex("^(?<month>[0-9]{1,2})[./](?<year>[0-9]{4})$"),
  };
  return kForms;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be 1 to 12, since it indexes the table.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The month range is tested before DaysInMonth is called; short-circuiting keeps an input such as
// month 13 out of its table.
bool IsValidDate(const TDate& date) {
  return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 &&
         date.day >= 1 && date.day <= DaysInMonth(date.year, date.month);
}

// The groups hold one to four ASCII digits, so the value always fits.
int ReadNumber(const std::string& digits) {
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

void AppendPadded(std::string* out, int value, std::size_t width) {
  char buffer[8];
  char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  std::size_t length = static_cast<std::size_t>(end - buffer);
  if (length < width) out->append(width - length, '0');
  out->append(buffer, length);
}

std::string FormatIsoDate(const TDate& date) {
  std::string text;
  AppendPadded(&text, date.year, 4);
  text += '-';
  AppendPadded(&text, date.month, 2);
  text += '-';
  AppendPadded(&text, date.day, 2);
  return text;
}

}  // namespace

bool RecognizeDate(std::string_view text, std::string& from_date, std::string& to_date) {
  // Cleared first so that every false return leaves both empty; text must therefore not be a view
  // into either output.
  from_date.clear();
  to_date.clear();
  std::string_view trimmed = platform::TrimView(text);
  // Bytes that are not UTF-8 can be neither a label nor a date; the matcher would refuse them.
  if (!platform::IsValidUtf8(trimmed)) return false;
  std::string rest = LabelPrefix().ReplaceAll(trimmed, "");

  for (const TRegex& form : DateForms()) {
    std::optional<platform::TMatch> match = form.Match(rest);
    if (!match) continue;
    TDate date;
    date.year = ReadNumber(*match->Group("year"));
    date.month = ReadNumber(*match->Group("month"));
    // The pattern is asked whether it has a day group before the match is, because the month/year
    // form has none.
    bool has_day = form.GroupNumber("day") >= 0 && match->Group("day").has_value();
    date.day = has_day ? ReadNumber(*match->Group("day")) : 1;
    // "2023-02-29" fits the first form but February 2023 has 28 days, so it ends here.
    if (!IsValidDate(date)) return false;
    from_date = FormatIsoDate(date);
    // "02/2024" gives 2024-02-01 above and, 2024 being a leap year, 2024-02-29 here.
    if (!has_day) date.day = DaysInMonth(date.year, date.month);
    to_date = FormatIsoDate(date);
    return true;
  }
  return false;
}

}  // namespace rechnung
