#include "extract/layout/tax_notes.h"

#include <charconv>
#include <set>

#include "platform/regex.h"
#include "platform/text.h"

namespace rechnung {
namespace {

constexpr platform::TMatchOptions kIgnoreCase{.ignore_case = true};

// A sentence may run on over two more lines; the cited sentence is what it says.
std::string SentenceFrom(const TLayoutPage& page, std::size_t index, std::size_t cell_index) {
  std::string sentence(page.Line(index).cells[cell_index].text);
  for (std::size_t next = index + 1; next < page.Size() && next <= index + 2; ++next) {
    if (sentence.ends_with(".") || page.Line(next).Empty()) break;
    sentence += " ";
    sentence += page.Line(next).cells.front().text;
  }
  return sentence;
}

}  // namespace

TTaxNotes ReadTaxNotes(const TLayoutPage& page) {
  // «19 % USt», «USt. (19 %)», «zuzüglich 19% MwSt.», «USt. 19,00% auf»: a rate beside the
  // word for VAT, on the same line and near it.
  static const platform::TRegex kRate(
      R"re((?:\b(?:USt|MwSt|Umsatzsteuer|Mehrwertsteuer)\.?\s?\(?(\d{1,2})(?:,0{1,2})?\s?%|(?<![\d,])(\d{1,2})(?:,0{1,2})?\s?%\s?(?:USt|MwSt|Umsatzsteuer|Mehrwertsteuer)\b))re",
      kIgnoreCase);
  static const platform::TRegex kSmallBusiness(R"re(§\s?19\s?(?:Abs\.?\s?1\s?)?UStG)re", kIgnoreCase);
  static const platform::TRegex kExemption(
      R"re(steuerfrei|steuerbefreit|umsatzsteuerfrei|§\s?4\s?Nr\.?\s?\d+\s?\p{L}?\s?UStG)re", kIgnoreCase);
  TTaxNotes notes;
  std::set<int> rates;
  for (std::size_t index = 0; index < page.Size(); ++index) {
    const TPageLine& line = page.Line(index);
    // Cheap tests first: a rate needs its «%», the notes name the tax or its paragraph.
    const bool percent = line.text.find('%') != std::string_view::npos;
    const bool about_tax = line.text.find("§") != std::string_view::npos ||
                           line.text.find("teuer") != std::string_view::npos ||
                           line.text.find("TEUER") != std::string_view::npos;
    if (!percent && !about_tax) continue;
    for (const platform::TMatch& match : kRate.Matches(line.text)) {
      const std::string& digits = match.Group(1) ? *match.Group(1) : *match.Group(2);
      int rate = 0;
      std::from_chars(digits.data(), digits.data() + digits.size(), rate);
      rates.insert(rate);
    }
    for (std::size_t i = 0; i < line.cells.size(); ++i) {
      // A cell that ends like a label introduces something else; it states no reason.
      if (!notes.small_business && kSmallBusiness.IsMatch(line.cells[i].text)) {
        std::string sentence = SentenceFrom(page, index, i);
        if (!sentence.ends_with(":")) notes.small_business = std::move(sentence);
      } else if (!notes.exemption && kExemption.IsMatch(line.cells[i].text)) {
        std::string sentence = SentenceFrom(page, index, i);
        if (!sentence.ends_with(":")) notes.exemption = std::move(sentence);
      }
    }
  }
  if (rates.size() == 1) notes.single_rate = *rates.begin();
  return notes;
}

}  // namespace rechnung
