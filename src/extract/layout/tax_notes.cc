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
  static const platform::TRegex kReverseCharge(
      R"re(Steuerschuldnerschaft\sdes\sLeistungsempf(?:ä|ae)ngers|Reverse[\s-]Charge|§\s?13\s?b\s?(?:Abs\.?\s?\d\s?)?UStG|Umkehr\sder\sSteuerschuld)re",
      kIgnoreCase);
  static const platform::TRegex kIntraCommunity(
      R"re(innergemeinschaftliche\sLieferung|§\s?4\s?Nr\.?\s?1\s?b\s?(?:i\.\s?V\.\s?m\.\s?§\s?6a\s?)?UStG)re", kIgnoreCase);
  static const platform::TRegex kExport(R"re(Ausfuhrlieferung|steuerfreie\sAusfuhr|§\s?4\s?Nr\.?\s?1\s?a\s?UStG)re", kIgnoreCase);
  TTaxNotes notes;
  std::set<int> rates;
  std::set<std::string> categories;
  for (std::size_t index = 0; index < page.Size(); ++index) {
    const TPageLine& line = page.Line(index);
    // Cheap tests first: a rate needs its «%», the notes name the tax or its paragraph.
    const bool percent = line.text.find('%') != std::string_view::npos;
    const bool about_tax = line.text.find("§") != std::string_view::npos ||
                           line.text.find("teuer") != std::string_view::npos ||
                           line.text.find("TEUER") != std::string_view::npos ||
                           line.text.find("everse") != std::string_view::npos ||
                           line.text.find("meinschaftlich") != std::string_view::npos ||
                           line.text.find("usfuhr") != std::string_view::npos;
    if (!percent && !about_tax) continue;
    for (const platform::TMatch& match : kRate.Matches(line.text)) {
      const std::string& digits = match.Group(1) ? *match.Group(1) : *match.Group(2);
      int rate = 0;
      std::from_chars(digits.data(), digits.data() + digits.size(), rate);
      rates.insert(rate);
    }
    for (std::size_t i = 0; i < line.cells.size(); ++i) {
      // The categories with a code of their own come first: an intra-community supply is
      // «steuerfrei» too, but not exempt in the sense of category E.
      const std::string_view cell = line.cells[i].text;
      auto holds = [&](std::string_view part) { return cell.find(part) != std::string_view::npos; };
      const bool may_name_category = holds("§") || holds("everse") || holds("EVERSE") || holds("chuldnerschaft") ||
                                     holds("meinschaftlich") || holds("usfuhr") || holds("USFUHR") || holds("Umkehr");
      const char* code = !may_name_category               ? nullptr
                         : kReverseCharge.IsMatch(cell)    ? "AE"
                         : kIntraCommunity.IsMatch(cell) ? "K"
                         : kExport.IsMatch(cell)         ? "G"
                                                         : nullptr;
      if (code != nullptr) {
        std::string sentence = SentenceFrom(page, index, i);
        if (sentence.ends_with(":")) continue;
        if (categories.insert(code).second && !notes.category) notes.category = TTaxCategory{code, std::move(sentence)};
        continue;
      }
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
  // Two categories stated: which line is which is not told.
  if (categories.size() > 1) notes.category.reset();
  return notes;
}

}  // namespace rechnung
