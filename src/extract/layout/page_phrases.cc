#include "extract/layout/page_phrases.h"

#include <optional>
#include <string>

#include "extract/layout/page_values.h"
#include "extract/layout/printed_dates.h"
#include "platform/regex.h"
#include "platform/text.h"

namespace rechnung {
namespace {

constexpr platform::TMatchOptions kIgnoreCase{.ignore_case = true};

// The word that titles the document: «Rechnung», «Handelsrechnung», «Gutschrift» ...
constexpr std::string_view kTitleWord = R"re((?:\p{L}*rechnung|Gutschrift|Rechnungskorrektur))re";

// «Handelsrechnung (380) Nr. 471102 vom 05.03.2018», «Rechnung # RE-5 von 09.05.2017», and
// the date on the next line when the title ends in «vom».
void ReadNumberedTitle(const TLayoutPage& page, std::size_t index, TFieldProposals& proposals) {
  static const platform::TRegex kTitle(
      "^" + std::string(kTitleWord) + R"re((?:\s\([^()]{1,60}\))?\s(?:Nr\.?|#)\s?:?\s?(\S+)(?:\s(?:vom|von)(?:\s(.+))?)?$)re",
      kIgnoreCase);
  const TPageLine& line = page.Line(index);
  std::optional<platform::TMatch> match = kTitle.Match(line.cells.front().text);
  if (!match) return;
  std::optional<std::string> number = ReadWholeValue(TPageValue::kIdentifier, *match->Group(1));
  if (!number) return;
  proposals.Add("number", *number);
  if (match->Group(2)) {
    if (std::optional<std::string> date = ReadWholeValue(TPageValue::kDate, *match->Group(2))) {
      proposals.Add("date", *date);
    }
  } else if (match->Value().ends_with("vom") || match->Value().ends_with("von")) {
    const std::size_t next = page.NextNonEmpty(index + 1);
    if (next < page.Size() && next <= index + 2) {
      if (std::optional<std::string> date = ReadWholeValue(TPageValue::kDate, page.Line(next).cells.front().text)) {
        proposals.Add("date", *date);
      }
    }
  }
}

// A line of nothing but «Rechnung RE1001».
void ReadBareTitle(const TPageLine& line, TFieldProposals& proposals) {
  static const platform::TRegex kTitle(R"re(^Rechnung\s(\S+)$)re", kIgnoreCase);
  if (line.cells.size() != 1) return;
  std::optional<platform::TMatch> match = kTitle.Match(line.cells.front().text);
  if (!match) return;
  if (std::optional<std::string> number = ReadWholeValue(TPageValue::kIdentifier, *match->Group(1))) {
    proposals.Add("number", *number);
  }
}

// A title at the left and the date at the right margin of the same line.
void ReadTitleDate(const TPageLine& line, TFieldProposals& proposals) {
  // The title alone, or followed by what the document is about or its number; not a
  // sentence such as «Rechnung gemäß Bestellung vom ...».
  static const platform::TRegex kTitleStart(
      "^" + std::string(kTitleWord) + R"re((?:$|\s(?:zur|zum|für|Nr\.?)\s))re", kIgnoreCase);
  if (line.cells.size() < 2 || !kTitleStart.IsMatch(line.cells.front().text)) return;
  if (std::optional<std::string> date = ReadWholeValue(TPageValue::kDate, line.cells.back().text)) {
    proposals.Add("date", *date);
  }
}

// «München, den 01.11.2024», the date in the same cell or the next one.
void ReadPlaceAndDate(const TPageLine& line, TFieldProposals& proposals) {
  static const platform::TRegex kPlace(R"re(^\p{Lu}[\p{L} .-]{1,40}, den(?:\s(.+))?$)re");
  for (std::size_t i = 0; i < line.cells.size(); ++i) {
    std::optional<platform::TMatch> match = kPlace.Match(line.cells[i].text);
    if (!match) continue;
    std::optional<std::string> date;
    if (match->Group(1)) {
      date = ReadWholeValue(TPageValue::kDate, *match->Group(1));
    } else if (i + 1 < line.cells.size()) {
      date = ReadWholeValue(TPageValue::kDate, line.cells[i + 1].text);
    }
    if (date) proposals.Add("date", *date);
  }
}

// The date by which the invoice is payable without deduction. A discount's date
// («3 % Skonto innerhalb 10 Tagen bis ...») is not it.
void ReadPaymentTerms(const TPageLine& line, TFieldProposals& proposals) {
  static const platform::TRegex kTerms(
      R"re((?:zahlbar|Zahlung)\s(?:rein\s)?(?:innerhalb\s(?:von\s)?\d{1,3}\sTagen\s)?(?:netto|ohne\sAbzug)\sbis\s(?:zum\s)?()re" +
          std::string(kPrintedDatePattern) +
          R"re()|überweisen\sSie\s(?:den\s(?:Rechnungs)?betrag\s)?(?:bitte\s)?bis\s(?:zum\s|spätestens\s)?()re" +
          std::string(kPrintedDatePattern) + ")",
      kIgnoreCase);
  for (const platform::TMatch& match : kTerms.Matches(line.text)) {
    const std::optional<std::string>& found = match.Group(1) ? match.Group(1) : match.Group(2);
    if (!found) continue;
    if (std::optional<std::string> date = ReadPrintedDate(*found)) proposals.Add("due_date", *date);
  }
}

}  // namespace

void ReadPagePhrases(const TLayoutPage& page, TFieldProposals& proposals) {
  for (std::size_t index = 0; index < page.Size(); ++index) {
    const TPageLine& line = page.Line(index);
    if (line.Empty()) continue;
    ReadNumberedTitle(page, index, proposals);
    ReadBareTitle(line, proposals);
    ReadTitleDate(line, proposals);
    ReadPlaceAndDate(line, proposals);
    ReadPaymentTerms(line, proposals);
  }
}

}  // namespace rechnung
