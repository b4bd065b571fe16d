#include "extract/layout/payment_terms.h"

#include <map>
#include <vector>
#include <optional>
#include <string>

#include "extract/layout/printed_dates.h"
#include "platform/regex.h"
#include "platform/text.h"

namespace rechnung {
namespace {

constexpr platform::TMatchOptions kIgnoreCase{.ignore_case = true};

// A terms sentence is a line or two; a longer text is something else.
constexpr std::size_t kLongestSentence = 300;

// «2,000» is 2 and «2,5» 2.5; more than two decimals that are not zero no draft holds.
std::optional<std::string> Percent(std::string_view written) {
  std::string text = platform::ReplaceAll(written, ",", ".");
  if (text.find('.') != std::string::npos) {
    while (text.ends_with("0")) text.pop_back();
    if (text.ends_with(".")) text.pop_back();
  }
  const std::size_t point = text.find('.');
  if (point != std::string::npos && text.size() - point - 1 > 2) return std::nullopt;
  if (text.empty() || text == "0") return std::nullopt;
  return text;
}

std::optional<std::string> Days(std::string_view written) {
  std::string_view digits = written;
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  if (digits.empty() || digits == "0" || digits.size() > 3) return std::nullopt;
  return std::string(digits);
}

// Every tier of the discount on the page, by its days.
void ReadSkonto(const TLayoutPage& page, const std::vector<std::string>& sentences, TFieldProposals& proposals) {
  static const platform::TRegex kPercentFirst(
      R"re((?<![\d,])(\d{1,2}(?:,\d{1,3})?)\s?%\s?Skonto\s(?:bei\s(?:Zahlung|Überweisung)\s)?(?:innerhalb\s(?:von\s)?|binnen\s)?(\d{1,3})\s(?:Tag|Kalendertag))re",
      kIgnoreCase);
  static const platform::TRegex kDaysFirst(
      R"re((?:innerhalb\s(?:von\s)?|binnen\s)(\d{1,3})\s(?:Tagen|Tage|Kalendertagen)(?:\s(?:nach\s(?:Rechnungs(?:datum|eingang|erhalt)|Erhalt\sder\sRechnung)))?,?\s(?:abzüglich\s|abzgl\.\s|gewähren\swir\s|erhalten\sSie\s|mit\s)?(\d{1,2}(?:,\d{1,3})?)\s?%\s?Skonto)re",
      kIgnoreCase);
  static const platform::TRegex kLabelFirst(
      R"re(Skonto(?:vereinbarung)?\s?:\s?(\d{1,2}(?:,\d{1,3})?)\s?%\s(?:bei\s(?:Zahlung|Überweisung)\s)?(?:innerhalb\s(?:von\s)?|binnen\s)(\d{1,3})\s(?:Tag|Kalendertag))re",
      kIgnoreCase);
  std::map<int, std::string> tiers;  // days -> percent
  bool contradictory = false;
  auto note = [&](std::string_view days_text, std::string_view percent_text) {
    std::optional<std::string> days = Days(days_text);
    std::optional<std::string> percent = Percent(percent_text);
    if (!days || !percent) return;
    const int key = std::stoi(*days);
    auto [at, fresh] = tiers.emplace(key, *percent);
    if (!fresh && at->second != *percent) contradictory = true;
  };
  auto read = [&](std::string_view text) {
    if (text.size() > kLongestSentence || text.find("konto") == std::string_view::npos) return;
    for (const platform::TMatch& m : kPercentFirst.Matches(text)) note(*m.Group(2), *m.Group(1));
    for (const platform::TMatch& m : kDaysFirst.Matches(text)) note(*m.Group(1), *m.Group(2));
    for (const platform::TMatch& m : kLabelFirst.Matches(text)) note(*m.Group(2), *m.Group(1));
  };
  // A line, and a terms sentence that ran on over two lines; a page without the word has none.
  static const platform::TRegex kWord(R"re(skonto)re", kIgnoreCase);
  if (!kWord.IsMatch(page.Text())) return;
  for (const TPageLine& line : page.Lines()) read(line.text);
  for (const std::string& sentence : sentences) read(sentence);
  // A draft holds two tiers; more, or one stated twice in two ways, is for a person to read.
  if (contradictory || tiers.empty() || tiers.size() > 2) return;
  auto tier = tiers.begin();
  proposals.Add("skonto_days", std::to_string(tier->first));
  proposals.Add("skonto_percent", tier->second);
  if (++tier != tiers.end()) {
    proposals.Add("skonto2_days", std::to_string(tier->first));
    proposals.Add("skonto2_percent", tier->second);
  }
}

// The first sentence of a text: up to a full stop that a blank and a capital follow.
std::string FirstSentence(std::string text) {
  static const platform::TRegex kEnd(R"re(\.\s+(?=\p{Lu}))re");
  if (std::optional<platform::TMatch> end = kEnd.Match(text)) text.resize(end->Start() + 1);
  return text;
}

// The sentences with the terms: «Zahlbar innerhalb von 14 Tagen ohne Abzug.», «Zahlungsbedingungen:
// 30 Tage netto», each on its line or running on to the next.
std::vector<std::string> TermsSentences(const TLayoutPage& page) {
  static const platform::TRegex kTerms(
      R"re(^(?:Zahlbar\s|Zahlungsbedingung(?:en)?\s?:\s?|Zahlungsziel\s?:\s?|Zahlung\sinnerhalb\s|Bitte\s(?:zahlen|überweisen)\sSie\s)re"
      R"re(|Der\s(?:Rechnungs)?betrag\sist\s))re",
      kIgnoreCase);
  static const platform::TRegex kRunsOn(R"re((?:[,%]|\s(?:und|oder|bei|innerhalb|von|bis|zum|mit|ohne))$)re", kIgnoreCase);
  static const platform::TRegex kGoesOn(R"re(^[\p{Ll}\d])re");
  std::vector<std::string> sentences;
  for (std::size_t index = 0; index < page.Size(); ++index) {
    const TPageLine& line = page.Line(index);
    if (line.Empty()) continue;
    const TCell& first = line.cells.front();
    // Every opening of the terms starts with one of these letters.
    if (first.text.empty() || std::string_view("ZzBbDd").find(first.text.front()) == std::string_view::npos ||
        first.text.size() > kLongestSentence || !kTerms.IsMatch(first.text)) {
      continue;
    }
    std::string sentence(first.text);
    const std::size_t next = index + 1;
    if (next < page.Size() && !page.Line(next).Empty()) {
      const std::string_view more = page.Line(next).cells.front().text;
      if (!sentence.ends_with(".") && (kRunsOn.IsMatch(sentence) || kGoesOn.IsMatch(more)) &&
          sentence.size() + more.size() < kLongestSentence) {
        sentence += " ";
        sentence += more;
      }
    }
    sentences.push_back(FirstSentence(std::move(sentence)));
  }
  return sentences;
}

// A sentence that states nothing but the due date says what the first version writes itself.
void ProposeTerms(const std::vector<std::string>& sentences, TFieldProposals& proposals) {
  static const platform::TRegex kSaysMore(R"re(Tag|sofort|netto|Skonto|%|Lastschrift|Abbuchung|Raten)re", kIgnoreCase);
  // «Zahlungsbedingungen: 30 Tage netto»: the label is no part of the terms.
  static const platform::TRegex kLabel(R"re(^(?:Zahlungsbedingung(?:en)?|Zahlungsziel)\s?:\s?)re", kIgnoreCase);
  for (std::string sentence : sentences) {
    if (std::optional<platform::TMatch> label = kLabel.Match(sentence)) sentence.erase(0, label->End());
    if (sentence.empty() || sentence.ends_with(":") || sentence.starts_with("#") || !kSaysMore.IsMatch(sentence)) continue;
    proposals.Add("payment_terms", sentence);
  }
}

}  // namespace

void ReadPaymentTermsOfPage(const TLayoutPage& page, TFieldProposals& proposals) {
  const std::vector<std::string> sentences = TermsSentences(page);
  ReadSkonto(page, sentences, proposals);
  ProposeTerms(sentences, proposals);
}

}  // namespace rechnung
