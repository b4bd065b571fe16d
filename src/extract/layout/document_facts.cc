#include "extract/layout/document_facts.h"

#include <optional>
#include <set>
#include <string>

#include "extract/catalogue.h"
#include "extract/layout/printed_dates.h"
#include "model/code_lists.h"
#include "model/date_recognition.h"
#include "platform/regex.h"
#include "platform/text.h"

namespace rechnung {
namespace {

constexpr platform::TMatchOptions kIgnoreCase{.ignore_case = true};

// A title stands near the top of a document; a text of many documents is read by its first.
constexpr std::size_t kTitleLines = 200;
// No title, label or value read here is longer.
constexpr std::size_t kLongestCell = 120;

constexpr std::string_view kCommercialInvoice = "380";

bool IsHeld(std::string_view code) { return IsDocumentTypeCode(code); }

// What a title names: a code, or a credit note whose kind the rest of the page decides.
struct TTitle {
  std::string code;  // "" for a «Gutschrift»
  std::string word;  // as printed
  bool self_billed = false;
};

// «Rechnungskorrektur», «Gutschrift (Selbst ausgestellte Rechnung) Nr. 471102», «Baurechnung
// (204) Nr. 181301674», «RECHNUNG»: a cell that opens with the word for the document and goes
// on with nothing but its number, its date or what it refers to.
std::optional<TTitle> TitleOf(std::string_view cell) {
  static const platform::TRegex kTitle(
      R"re(^(?<word>Rechnungs-?\s?Korrektur|Korrekturrechnung|Stornorechnung|Rechnungsstorno|Storno|Gutschrift)re"
      R"re(|Teilrechnung|Abschlagsrechnung|Anzahlungsrechnung|Vorauszahlungsrechnung|Pro-?forma-?Rechnung|\p{L}*rechnung))re"
      R"re((?:\s?\((?<paren>[^()]{1,40})\))?)re"
      R"re((?:$|\s?:|\s(?:Nr\.?|Nummer|#|zu[rm]?|vom|über)(?![\p{L}])|\s[^\s]*\d))re",
      kIgnoreCase);
  static const platform::TRegex kCode(R"re(^\d{3}$)re");
  static const platform::TRegex kSelfBilled(R"re(selbst\s?ausgestellt|Gutschriftsverfahren|Selbstfakturierung)re",
                                            kIgnoreCase);
  if (cell.size() > kLongestCell) return std::nullopt;
  std::optional<platform::TMatch> match = kTitle.Match(cell);
  if (!match) return std::nullopt;
  TTitle title;
  title.word = *match->Group("word");
  const std::string lower = platform::LowerCase(title.word);
  const std::optional<std::string>& paren = match->Group("paren");
  title.self_billed = paren && kSelfBilled.IsMatch(*paren);
  if (paren && kCode.IsMatch(*paren)) {
    title.code = *paren;
  } else if (lower.find("korrektur") != std::string::npos) {
    title.code = "384";
  } else if (lower.starts_with("storno") || lower == "rechnungsstorno") {
    title.code = "381";
  } else if (lower == "teilrechnung" || lower == "abschlagsrechnung") {
    title.code = "326";
  } else if (lower == "anzahlungsrechnung" || lower == "vorauszahlungsrechnung") {
    title.code = "386";
  } else if (lower.starts_with("pro")) {
    title.code = "325";
  } else if (lower == "gutschrift") {
    title.code = "";
  } else {
    title.code = std::string(kCommercialInvoice);
  }
  return title;
}

// A «Gutschrift» is a credit note for an earlier invoice (381) or, under § 14 Abs. 2 UStG, the
// invoice that the buyer issues for the seller's supply (389); the page must say which.
void ReadType(const TLayoutPage& page, const std::vector<TPrecedingInvoice>& preceding, TFieldProposals& proposals) {
  static const platform::TRegex kSelfBilling(
      R"re(§\s?14\s?Abs\.?\s?2\s?(?:Satz\s?2\s?)?UStG|Gutschriftsverfahren|selbst\s?ausgestellte\s?Rechnung)re", kIgnoreCase);
  std::set<std::string> codes;
  std::optional<TTitle> named;
  bool credit_note = false;
  bool self_billed = false;
  for (std::size_t index = 0; index < page.Size() && index < kTitleLines; ++index) {
    for (const TCell& cell : page.Line(index).cells) {
      std::optional<TTitle> title = TitleOf(cell.text);
      if (!title) continue;
      if (title->code.empty()) {
        credit_note = true;
        self_billed = self_billed || title->self_billed;
      } else if (title->code != kCommercialInvoice) {
        codes.insert(title->code);
        if (!named) named = title;
      }
    }
    if (!self_billed && kSelfBilling.IsMatch(page.Line(index).text)) self_billed = true;
  }
  if (credit_note) {
    const bool credits_an_invoice = !preceding.empty();
    if (self_billed && !credits_an_invoice) {
      codes.insert("389");
    } else if (credits_an_invoice && !self_billed) {
      codes.insert("381");
    } else {
      proposals.Refuse("type", std::string(catalogue::kCreditNoteOfEitherKind));
      return;
    }
  }
  // The page names itself in two ways: a person must say which.
  if (codes.size() > 1) {
    proposals.Add("type", *codes.begin());
    proposals.Add("type", *codes.rbegin());
    return;
  }
  if (codes.empty()) return;
  const std::string& code = *codes.begin();
  if (!IsHeld(code)) {
    proposals.Refuse("type", "Treffer " + code + " (" + (named ? named->word : code) + ")" +
                                 std::string(catalogue::kTypeNotHeld));
    return;
  }
  proposals.Add("type", code);
}

void ReadPreceding(const std::vector<TPrecedingInvoice>& preceding, TFieldProposals& proposals) {
  for (const TPrecedingInvoice& each : preceding) {
    proposals.Add("preceding_number", each.number);
    if (each.date) proposals.Add("preceding_date", *each.date);
  }
}

// «März 2025», «03/2025», «01.03.2025 - 31.03.2025», «vom 01.03. bis zum 31.03.2025» is not
// read: both dates must be whole.
struct TPeriod {
  std::string start;
  std::string end;
};
std::optional<TPeriod> PeriodOf(std::string_view text) {
  static const platform::TRegex kRange("^(?:vom\\s)?(" + std::string(kPrintedDatePattern) +
                                           R"re()\s*+(?:-|–|bis(?:\szum)?)\s*+()re" + std::string(kPrintedDatePattern) +
                                           R"re()\.?$)re",
                                       kIgnoreCase);
  static const platform::TRegex kMonth(
      R"re(^(Januar|Jänner|Februar|März|April|Mai|Juni|Juli|August|September|Oktober|November|Dezember)\s(\d{4})$)re",
      kIgnoreCase);
  static constexpr std::string_view kMonths[] = {"januar", "februar", "märz", "april", "mai", "juni", "juli",
                                                  "august", "september", "oktober", "november", "dezember"};
  text = platform::TrimView(text);
  if (text.empty() || text.size() > kLongestCell) return std::nullopt;
  if (std::optional<platform::TMatch> range = kRange.Match(text)) {
    std::optional<std::string> start = ReadPrintedDate(*range->Group(1));
    std::optional<std::string> end = ReadPrintedDate(*range->Group(2));
    if (!start || !end || *end < *start) return std::nullopt;
    return TPeriod{*start, *end};
  }
  std::string month_year(text);
  if (std::optional<platform::TMatch> month = kMonth.Match(text)) {
    std::string lower = platform::LowerCase(*month->Group(1));
    if (lower == "jänner") lower = "januar";
    for (std::size_t i = 0; i < std::size(kMonths); ++i) {
      if (kMonths[i] == lower) month_year = std::to_string(i + 1) + "/" + *month->Group(2);
    }
  }
  // A month given as a number goes through the date recogniser as the `date` command reads it.
  static const platform::TRegex kNumericMonth(R"re(^\d{1,2}[./]\d{4}$)re");
  if (!kNumericMonth.IsMatch(month_year)) return std::nullopt;
  std::string from;
  std::string to;
  if (!RecognizeDate(month_year, from, to)) return std::nullopt;
  return TPeriod{from, to};
}

// The period after its label, in the label's cell or the next one; «für den Zeitraum vom ...
// bis ...» in a sentence.
void ReadPeriod(const TLayoutPage& page, TFieldProposals& proposals) {
  static const platform::TRegex kLabel(
      R"re(^(?:(?:Liefer-/)?Leistungs-?zeitraum|Lieferzeitraum|Abrechnungszeitraum|Rechnungszeitraum|Abrechnungsmonat)re"
      R"re(|Leistungsmonat|Leistungs-\s(?:und|u\.)\sLieferzeitraum|Zeitraum)\s*+:?\s*+(.*)$)re",
      kIgnoreCase);
  static const platform::TRegex kInSentence("Zeitraum\\s(vom\\s" + std::string(kPrintedDatePattern) +
                                                R"re(\s(?:bis(?:\szum)?|-)\s)re" + std::string(kPrintedDatePattern) + ")",
                                            kIgnoreCase);
  auto propose = [&](const TPeriod& period) {
    // One day is the delivery date, which the first version holds.
    if (period.start == period.end) return;
    proposals.Add("period_start", period.start);
    proposals.Add("period_end", period.end);
  };
  // Every label of a period holds one of these: one search over the text finds its lines.
  static const platform::TRegex kWord(R"re(zeitraum|monat)re", kIgnoreCase);
  std::size_t last = page.Size();
  for (const platform::TMatch& word : kWord.Matches(page.Text())) {
    const std::size_t index = page.LineAt(word.Start());
    if (index == last || index >= page.Size()) continue;
    last = index;
    const TPageLine& line = page.Line(index);
    for (std::size_t i = 0; i < line.cells.size(); ++i) {
      if (line.cells[i].text.size() > kLongestCell) continue;
      std::optional<platform::TMatch> label = kLabel.Match(line.cells[i].text);
      if (!label) continue;
      std::string_view value = *label->Group(1);
      if (value.empty() && i + 1 < line.cells.size()) value = line.cells[i + 1].text;
      if (std::optional<TPeriod> period = PeriodOf(value)) propose(*period);
    }
    if (line.text.size() <= 4 * kLongestCell) {
      if (std::optional<platform::TMatch> sentence = kInSentence.Match(line.text)) {
        if (std::optional<TPeriod> period = PeriodOf(*sentence->Group(1))) propose(*period);
      }
    }
  }
}

// The currency of the amounts: a code or symbol beside them («1.234,56 CHF», «£ 12,00»), or
// the invoice's currency after its label («Währung: USD»). The euro is the draft's default and
// no finding.
void ReadCurrency(const TLayoutPage& page, TFieldProposals& proposals) {
  static const platform::TRegex kBeside(
      R"re((?<![\p{L}])(EUR|€|CHF|USD|GBP|JPY|SEK|NOK|DKK|PLN|CZK|HUF|CAD|AUD|CNY|£|\$)\s?-?\d[\d.,']*,\d{2}(?!\d))re"
      R"re(|(?<![\d,])\d[\d.,']*,\d{2}\s?(EUR|€|CHF|USD|GBP|JPY|SEK|NOK|DKK|PLN|CZK|HUF|CAD|AUD|CNY|£|\$)(?![\p{L}]))re");
  static const platform::TRegex kLabel(R"re(^(?:Rechnungs)?währung\s*+:*+\s*+([A-Z]{3})$)re", kIgnoreCase);
  // Most pages name no currency but the euro: only cells with another code or symbol, or the
  // label, are read at all; the euro then counts wherever it stands beside an amount.
  static constexpr std::string_view kOthers[] = {"CHF", "USD", "GBP", "JPY", "SEK", "NOK", "DKK", "PLN",
                                                 "CZK", "HUF", "CAD", "AUD", "CNY", "£",   "$"};
  auto names_another = [](std::string_view text) {
    for (std::string_view other : kOthers) {
      if (text.find(other) != std::string_view::npos) return true;
    }
    return false;
  };
  auto names_label = [](std::string_view text) {
    return text.find("ährung") != std::string_view::npos || text.find("ÄHRUNG") != std::string_view::npos;
  };
  static const platform::TRegex kAnyMark(R"re(CHF|USD|GBP|JPY|SEK|NOK|DKK|PLN|CZK|HUF|CAD|AUD|CNY|£|\$|ährung|ÄHRUNG)re");
  if (!kAnyMark.IsMatch(page.Text())) return;
  std::set<std::string> found;
  bool euro = false;
  for (const TPageLine& line : page.Lines()) {
    if (!names_another(line.text) && !names_label(line.text)) continue;
    for (std::size_t i = 0; i < line.cells.size(); ++i) {
      const std::string_view cell = line.cells[i].text;
      if (cell.size() > 4 * kLongestCell) continue;
      if (names_another(cell) && cell.find_first_of("0123456789") != std::string_view::npos) {
        for (const platform::TMatch& match : kBeside.Matches(cell)) {
          std::string code = match.Group(1) ? *match.Group(1) : *match.Group(2);
          if (code == "€") code = "EUR";
          if (code == "£") code = "GBP";
          if (code == "$") code = "USD";
          found.insert(code);
        }
      }
      if (!names_label(cell)) continue;
      std::string labelled(cell);
      if (i + 1 < line.cells.size() && (cell.ends_with(":") || platform::EqualsIgnoreCase(cell, "Währung"))) {
        labelled += " " + std::string(line.cells[i + 1].text);
      }
      if (labelled.size() > kLongestCell) continue;
      if (std::optional<platform::TMatch> label = kLabel.Match(labelled)) {
        if (IsCurrencyCode(*label->Group(1))) found.insert(*label->Group(1));
      }
    }
  }
  // Another currency found: the euro beside an amount anywhere makes it two.
  if (!found.empty() && !found.contains("EUR")) {
    for (const TPageLine& line : page.Lines()) {
      if (line.text.find("EUR") == std::string_view::npos && line.text.find("€") == std::string_view::npos) continue;
      for (const TCell& cell : line.cells) {
        if (cell.text.size() > 4 * kLongestCell) continue;
        for (const platform::TMatch& match : kBeside.Matches(cell.text)) {
          const std::string code = match.Group(1) ? *match.Group(1) : *match.Group(2);
          euro = euro || code == "EUR" || code == "€";
        }
      }
    }
    if (euro) found.insert("EUR");
  }
  if (found.empty() || (found.size() == 1 && *found.begin() == "EUR")) return;
  for (const std::string& code : found) proposals.Add("currency", code);
}

}  // namespace

bool DraftHoldsDocumentType(std::string_view code) { return IsHeld(code); }

void ReadDocumentFacts(const TLayoutPage& page, const std::vector<TPrecedingInvoice>& preceding,
                       TFieldProposals& proposals) {
  ReadType(page, preceding, proposals);
  ReadPreceding(preceding, proposals);
  ReadPeriod(page, proposals);
  ReadCurrency(page, proposals);
}

}  // namespace rechnung
