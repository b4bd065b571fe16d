#include "extract/labelled_fields.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "extract/catalogue.h"
#include "extract/contact_lines.h"
#include "extract/label_finder.h"
#include "extract/preceding_invoice.h"
#include "extract/page_text.h"
#include "platform/text.h"

namespace rechnung {
namespace {

constexpr platform::TMatchOptions kFieldOptions{.ignore_case = true, .multi_line = true};

// The rules are written so that no match attempt backtracks over a run of blanks more than
// once; each finds exactly the matches of its plain form.
//
// Blanks around the optional colon: in the plain form \s*:?\s* every split of a long blank
// run between the two \s* is tried again when the value after it fails, which is quadratic
// in the length of the run. Taken whole (\s*+:?\s*+), the runs end where every split ends,
// and a value that cannot start with a blank finds the same start; the colon itself may
// still be given back, to a value that starts with it.
//
// A value that takes the rest of the line ([^\r\n]+) may itself start with a blank. The
// plain form \s*:?\s*([^\r\n]+) starts it on a blank only when the blanks after the label,
// or after its colon, run to the end of the text: it backtracks to the last of them that is
// no line break, and the value is that one blank. The first two branches find that blank
// directly (without a colon, after a colon); the third is the form above for every other
// case, giving the colon back when only line breaks follow it.
constexpr std::string_view kRestOfLineValue =
    R"re((?|\s*?([\t\x0B\f ])(?=[\r\n]*+\z)|\s*+:\s*?([\t\x0B\f ])(?=[\r\n]*+\z)|\s*+:?\s*+([^\r\n]+)))re";

// How much text a label read again may take for its value.
constexpr std::size_t kRereadStretch = 1024;

// day.month.year as printed on German invoices; the parts are not checked against the
// calendar here, validation does that later.
std::string ConvertGermanDate(std::string value) {
  static const platform::TRegex kGermanDate(R"re(^\d{2}\.\d{2}\.\d{4}$)re");
  if (!kGermanDate.IsMatch(value)) return value;
  return value.substr(6, 4) + "-" + value.substr(3, 2) + "-" + value.substr(0, 2);
}

// Full stops group thousands, the comma separates the decimals.
std::string NormalizeAmount(std::string_view value) {
  return platform::ReplaceAll(platform::RemoveChar(value, '.'), ",", ".");
}

std::string Candidate(std::string_view group, const TFieldRule& rule) {
  std::string value = platform::Trim(group);
  if (rule.convert_date) value = ConvertGermanDate(std::move(value));
  if (rule.normalize_amount) value = NormalizeAmount(value);
  return value;
}

// One match of a rule: its bounds in the whole text and its value (group 1).
struct TRuleMatch {
  std::size_t start = 0;
  std::size_t end = 0;
  std::string value;
};

// Every rule ends with its value, so the value is the tail of the match.
TCandidate CandidateOf(const TRuleMatch& match, const TFieldRule& rule) {
  return TCandidate{.key = rule.key,
                    .shape = rule.shape,
                    .match_start = match.start,
                    .value_start = match.end - match.value.size(),
                    .value_end = match.end};
}

// The rule matched from `pos` on, or std::nullopt. It reads a bounded stretch of the text, so
// that reading refused labels again stays linear; a match that reaches the end of that
// stretch might have read further and is not trusted.
std::optional<TRuleMatch> MatchAt(std::string_view text, std::size_t pos, const TFieldRule& rule) {
  static const std::vector<platform::TRegex> kAnchored = [] {
    std::vector<platform::TRegex> anchored;
    for (const TFieldRule& each : FieldRules()) {
      anchored.emplace_back(R"re(\A(?:)re" + each.pattern.Pattern() + ")", kFieldOptions);
    }
    return anchored;
  }();
  std::size_t index = 0;
  while (FieldRules()[index].key != rule.key) ++index;
  // Cut at a whole character: the stretch must itself be valid UTF-8.
  const std::string_view stretch = WholeCharacters(text, pos, kRereadStretch);
  std::optional<platform::TMatch> match = kAnchored[index].Match(stretch);
  if (!match || (match->End() == stretch.size() && stretch.size() < text.size() - pos)) return std::nullopt;
  return TRuleMatch{pos + match->Start(), pos + match->End(), match->Group(1).value()};
}

bool HasEnoughForSuggestion(const TInvoice& invoice) {
  return !invoice.GetValue("contact_email").empty() && !invoice.GetValue("contact_name").empty() &&
         !invoice.GetValue("seller_vat").empty();
}

// A second "@" anywhere means the address might not be the seller's only one.
bool HasSingleAt(const platform::TUtf8Text& text) {
  static const platform::TRegex kAt("@");
  return kAt.CountMatches(text) == 1;
}

bool EndsContactBlock(const platform::TUtf8Text& text) {
  static const platform::TRegex kContactBlock(
      R"re(^(?:Ansprechpartner|Kontaktperson)[^\r\n]*\r?\n(?:[ \t]*(?:Telefon|Tel\.)[^\r\n]*\r?\n)?[ \t]*E-?Mail[ \t]*+:?[ \t]*+[^\s@]+@[^\s@]+[ \t]*\r?$)re",
      kFieldOptions);
  return kContactBlock.IsMatch(text);
}

// A candidate that passed the checks: its value, rewritten, and where its match starts.
struct TAcceptedCandidate {
  std::string value;
  std::size_t start = 0;
};

bool OpensWithLeitwegLabel(std::string_view text, std::size_t start) {
  static const platform::TRegex kLeitweg(R"re(^Leitweg)re", platform::TMatchOptions{.ignore_case = true});
  return kLeitweg.IsMatch(WholeCharacters(text, start, 16));
}

// The page shows a Leitweg-ID's label in a spelling this rule does not read («Leitwege-ID»),
// whose value the layout pass takes: no other reference is the buyer's then either.
bool ShowsOtherLeitwegLabel(std::string_view text) {
  static const platform::TRegex kLeitwege(R"re((?<![\p{L}])Leitwege-?ID)re", platform::TMatchOptions{.ignore_case = true});
  return kLeitwege.IsMatch(text);
}

// The lines that name the seller's contact person, and the two lines after each: where the
// contact's own phone number stands. At most this many are looked at.
constexpr std::size_t kMostContactBlocks = 32;

struct TContactBlocks {
  std::vector<TLineSpan> spans;
  std::string extension;  // the contact's extension, where a block gives only that («Durchwahl -14»)
  bool own_number = false;  // a block gives a number of the contact's own
};

TContactBlocks ContactBlocks(const platform::TUtf8Text& text) {
  TContactBlocks blocks;
  const std::string_view view = text.View();
  // The labels one after the other, as the search of the whole text finds them, but no
  // further than the last block looked at.
  std::size_t searched_to = 0;
  while (blocks.spans.size() < kMostContactBlocks) {
    const std::optional<platform::TMatch> label = ContactLabel().MatchFrom(text, searched_to);
    if (!label) break;
    const platform::TMatch& found = *label;
    searched_to = found.End();
    // Each line that names the contact opens lines of its own; more labels on one line are one.
    TLineSpan span = LineAround(view, found.Start(), kRereadStretch);
    if (!blocks.spans.empty() && span.begin == blocks.spans.back().begin) continue;
    // The lines after the label up to an empty one.
    for (std::size_t more = 0; more < kContactLinesAfterLabel && span.end < view.size(); ++more) {
      const TLineSpan next = LineAround(view, NextLineStart(view, span.end), kRereadStretch);
      if (platform::TrimView(view.substr(next.begin, next.end - next.begin)).empty()) break;
      span.end = next.end;
    }
    const std::string_view lines = view.substr(span.begin, span.end - span.begin);
    if (blocks.extension.empty()) blocks.extension = ExtensionOnly(lines);
    blocks.own_number = blocks.own_number || GivesNumber(lines);
    blocks.spans.push_back(span);
  }
  return blocks;
}

bool InContactBlock(const TContactBlocks& blocks, std::size_t pos) {
  for (const TLineSpan& span : blocks.spans) {
    if (pos >= span.begin && pos < span.end) return true;
  }
  return false;
}

// What a rule takes from its candidates.
struct TChoice {
  std::string value;                 // "" when none is taken
  bool conflict = false;
  std::optional<TRefusal> refusal;   // every candidate set aside
  bool away_from_contact = false;    // a phone number taken that stands apart from the contact
};

// Equal values are one hit, differing ones a conflict; two rules prefer some candidates to
// others first. The buyer reference is the Leitweg-ID where the page gives one. The contact's
// phone number is the one printed with the contact; the firm's number stands in for it only
// when the contact has none, which the reviewer is told.
TChoice Choose(const platform::TUtf8Text& utf8, const TFieldRule& rule, bool leitweg_seen,
               const std::vector<TPrecedingInvoice>& preceding, std::vector<TAcceptedCandidate>& accepted) {
  const std::string_view text = utf8.View();
  TChoice choice;
  if (rule.key == "buyer_reference" && leitweg_seen) {
    const bool others = !accepted.empty();
    std::erase_if(accepted, [&](const TAcceptedCandidate& c) { return !OpensWithLeitwegLabel(text, c.start); });
    if (accepted.empty() && others) {
      choice.refusal = TRefusal::kNotLeitwegId;
      return choice;
    }
  }
  // The number of the invoice a credit note or correction refers to is not the document's.
  if (rule.key == "number") {
    const bool any = std::any_of(accepted.begin(), accepted.end(), [](const TAcceptedCandidate& c) { return !c.value.empty(); });
    std::erase_if(accepted, [&](const TAcceptedCandidate& c) { return IsPrecedingNumber(preceding, c.value); });
    if (any && accepted.empty()) {
      choice.refusal = TRefusal::kPrecedingInvoice;
      return choice;
    }
  }
  if (rule.key == "contact_phone") {
    const TContactBlocks blocks = ContactBlocks(utf8);
    if (!blocks.extension.empty()) {
      // The contact gives only an extension: a number is theirs when it ends with it.
      std::erase_if(accepted, [&](const TAcceptedCandidate& c) { return !EndsWithExtension(c.value, blocks.extension); });
      if (accepted.empty()) {
        choice.refusal = TRefusal::kSwitchboard;
        return choice;
      }
    } else if (std::any_of(accepted.begin(), accepted.end(),
                           [&](const TAcceptedCandidate& c) { return InContactBlock(blocks, c.start); })) {
      std::erase_if(accepted, [&](const TAcceptedCandidate& c) { return !InContactBlock(blocks, c.start); });
    } else if (blocks.own_number) {
      // The contact's own number is printed but was no value: the firm's is not theirs.
      choice.refusal = TRefusal::kSwitchboard;
      return choice;
    } else if (!blocks.spans.empty()) {
      choice.away_from_contact = true;
    }
  }
  // An empty candidate is none, unless a value came before it.
  for (const TAcceptedCandidate& candidate : accepted) {
    if (choice.value.empty()) {
      choice.value = candidate.value;
    } else if (candidate.value != choice.value) {
      // The text contradicts itself: a person must choose, so neither value is taken.
      choice.conflict = true;
      choice.away_from_contact = false;
      return choice;
    }
  }
  if (choice.value.empty()) choice.away_from_contact = false;
  return choice;
}

}  // namespace

const std::array<TFieldRule, kFieldRuleCount>& FieldRules() {
  using enum TValueShape;
  static const std::array<TFieldRule, kFieldRuleCount> kRules = {{
      {.key = "number",
       .pattern = platform::TRegex(
           R"re((?:Rechnungs(?:nummer|[- ]?Nr\.?)|Invoice\s*(?:No\.?|Number))\s*+[:#]?\s*+([^\s]+))re",
           kFieldOptions),
       .openings = {"Rechnungs", "Invoice"}},
      {.key = "date",
       .pattern = platform::TRegex(
           R"re((?:Rechnungsdatum|Invoice\s*Date)\s*+:?\s*+(\d{2}\.\d{2}\.\d{4}|\d{4}-\d{2}-\d{2}))re",
           kFieldOptions),
       .openings = {"Rechnungsdatum", "Invoice"},
       .convert_date = true,
       .shape = kDate},
      {.key = "delivery_date",
       .pattern = platform::TRegex(
           R"re((?:Leistungsdatum|Lieferdatum)\s*+:?\s*+(\d{2}\.\d{2}\.\d{4}|\d{4}-\d{2}-\d{2}))re",
           kFieldOptions),
       .openings = {"Leistungsdatum", "Lieferdatum"},
       .convert_date = true,
       .shape = kDate},
      {.key = "due_date",
       .pattern = platform::TRegex(
           R"re((?:Fällig(?:keit|\s*am)?|Zahlbar\s*bis)\s*+:?\s*+(\d{2}\.\d{2}\.\d{4}|\d{4}-\d{2}-\d{2}))re",
           kFieldOptions),
       .openings = {"Fällig", "Zahlbar"},
       .convert_date = true,
       .shape = kDate},
      {.key = "buyer_reference",
       .pattern = platform::TRegex(
           R"re((?:Leitweg[- ]?ID|K(?:ä|ae|a)uferreferenz|Buyer\s*Reference)\s*+:?\s*+([^\s]+))re",
           kFieldOptions),
       .openings = {"Leitweg", "Käuferreferenz", "Kaeuferreferenz", "Kauferreferenz", "Buyer"}},
      {.key = "order_reference",
       .pattern = platform::TRegex(R"re((?:Bestellnummer|Bestell[- ]?Nr\.?)\s*+:?\s*+([^\s]+))re", kFieldOptions),
       .openings = {"Bestell"}},
      {.key = "expected_gross",
       .pattern = platform::TRegex(
           R"re((?:Bruttosumme|Gesamtbetrag|Rechnungsbetrag|Endbetrag)\s*+:?\s*+(\d[\d.]*,\d{2})(?!\d))re",
           kFieldOptions),
       .openings = {"Bruttosumme", "Gesamtbetrag", "Rechnungsbetrag", "Endbetrag"},
       .normalize_amount = true,
       .shape = kAmount},
      {.key = "iban",
       .pattern = platform::TRegex(R"re(\bIBAN\s*+:?\s*+(DE\d{2}(?:[ ]?\d){18})\b)re", kFieldOptions),
       .openings = {"IBAN"},
       .shape = kCode},
      {.key = "seller_vat",
       .pattern = platform::TRegex(
           R"re((?:USt[- .]?(?:IdNr\.?|ID)|Umsatzsteuer[- ]?ID)\s*+:?\s*+(DE\d{9})\b)re", kFieldOptions),
       .openings = {"USt", "Umsatzsteuer"},
       .shape = kCode},
      {.key = "seller_tax",
       .pattern = platform::TRegex(R"re((?:Steuernummer|Steuer[- ]?Nr\.?)\s*+:?\s*+([\d/]+))re", kFieldOptions),
       .openings = {"Steuer"}},
      {.key = "contact_name",
       .pattern = platform::TRegex(
           R"re((?:Ansprechpartner|Kontaktperson))re" + std::string(kRestOfLineValue), kFieldOptions),
       .openings = {"Ansprechpartner", "Kontaktperson"},
       .shape = kRestOfLine},
      {.key = "contact_phone",
       .pattern = platform::TRegex(R"re((?:Telefon|Tel\.)\s*+:?\s*+([+\d][\d ()/-]+))re", kFieldOptions),
       .openings = {"Tel"},
       .shape = kCode},
      {.key = "contact_email",
       .pattern = platform::TRegex(R"re((?:E-Mail|Email)\s*+:?\s*+([^\s@]+@[^\s@]+\.[^\s@]+))re", kFieldOptions),
       .openings = {"E-Mail", "Email"},
       .shape = kCode},
      {.key = "account_name",
       .pattern = platform::TRegex(R"re((?:Kontoinhaber))re" + std::string(kRestOfLineValue), kFieldOptions),
       .openings = {"Kontoinhaber"},
       .shape = kRestOfLine},
  }};
  return kRules;
}

const TFieldRule& FieldRule(std::string_view key) {
  for (const TFieldRule& rule : FieldRules()) {
    if (rule.key == key) return rule;
  }
  throw std::out_of_range("no field rule for " + std::string(key));
}

std::vector<std::vector<platform::TMatch>> FieldRuleMatches(const platform::TUtf8Text& text) {
  static const TLabelFinder kFinder = [] {
    std::vector<std::vector<std::string_view>> openings;
    for (const TFieldRule& rule : FieldRules()) openings.push_back(rule.openings);
    return TLabelFinder(openings);
  }();
  static const std::vector<platform::TRegex> kAnchored = [] {
    std::vector<platform::TRegex> anchored;
    platform::TMatchOptions options = kFieldOptions;
    options.anchored = true;
    for (const TFieldRule& rule : FieldRules()) anchored.emplace_back(rule.pattern.Pattern(), options);
    return anchored;
  }();
  const std::vector<std::vector<std::size_t>> places = kFinder.Find(text.View());
  std::vector<std::vector<platform::TMatch>> matches(kFieldRuleCount);
  for (std::size_t rule = 0; rule < kFieldRuleCount; ++rule) {
    // As a search over the whole text does, the next match is looked for after the last one.
    std::size_t searched_to = 0;
    for (std::size_t place : places[rule]) {
      if (place < searched_to) continue;
      std::optional<platform::TMatch> match = kAnchored[rule].MatchFrom(text, place);
      if (!match) continue;
      searched_to = match->End();
      matches[rule].push_back(std::move(*match));
    }
  }
  return matches;
}

TFieldOutcome ExtractField(const platform::TUtf8Text& text, const TFieldRule& rule, TInvoice& invoice,
                           TMessages& messages) {
  std::size_t index = 0;
  while (&FieldRules()[index] != &rule) ++index;
  return ExtractField(text, rule, FieldRuleMatches(text)[index], PrecedingInvoices(text), invoice, messages);
}

TFieldOutcome ExtractField(const platform::TUtf8Text& text, const TFieldRule& rule,
                           const std::vector<platform::TMatch>& matches,
                           const std::vector<TPrecedingInvoice>& preceding, TInvoice& invoice, TMessages& messages) {
  std::vector<TAcceptedCandidate> accepted;
  std::optional<TRefusal> refusal;
  bool leitweg_seen = false;
  // Where the last match read ends; a match found again inside it is skipped, so the matches
  // stay non-overlapping when a refused label was read as a label.
  std::size_t read_to = 0;
  for (const platform::TMatch& found : matches) {
    if (found.Start() < read_to) continue;
    std::optional<TRuleMatch> match = TRuleMatch{found.Start(), found.End(), found.Group(1).value()};
    if (rule.key == "buyer_reference" && OpensWithLeitwegLabel(text.View(), found.Start())) leitweg_seen = true;
    while (match) {
      read_to = match->end;
      const std::optional<TRefusal> reason = CheckCandidate(text.View(), CandidateOf(*match, rule));
      if (!reason) break;
      if (!refusal) refusal = reason;
      // A label taken for a value may be this rule's own label, with its value after it.
      match = *reason == TRefusal::kLabel ? MatchAt(text.View(), match->end - match->value.size(), rule)
                                         : std::nullopt;
    }
    if (!match) continue;
    std::string value = Candidate(match->value, rule);
    accepted.push_back(TAcceptedCandidate{std::move(value), match->start});
  }
  if (rule.key == "buyer_reference" && !leitweg_seen && !accepted.empty()) leitweg_seen = ShowsOtherLeitwegLabel(text.View());
  TChoice choice = Choose(text, rule, leitweg_seen, preceding, accepted);
  if (choice.refusal) {
    messages.push_back(std::string(rule.key) + ": " + std::string(RefusalText(*choice.refusal)));
    return TFieldOutcome::kRefused;
  }
  if (choice.conflict) {
    messages.push_back(std::string(rule.key) + std::string(catalogue::kConflictSuffix));
    return TFieldOutcome::kConflict;
  }
  if (!choice.value.empty()) {
    invoice.SetValue(rule.key, choice.value);
    messages.push_back(std::string(rule.key) + " = " + choice.value + std::string(catalogue::kHitSuffix));
    if (choice.away_from_contact) messages.emplace_back(catalogue::kPhoneNotWithContact);
    return TFieldOutcome::kTaken;
  }
  if (refusal) {
    // Seen, but not taken: the reviewer learns why the field is empty.
    messages.push_back(std::string(rule.key) + ": " + std::string(RefusalText(*refusal)));
    return TFieldOutcome::kRefused;
  }
  return TFieldOutcome::kNothing;
}

void CompactIban(TInvoice& invoice) {
  invoice.SetValue("iban", platform::RemoveChar(invoice.GetValue("iban"), ' '));
}

void SuggestSellerEmail(const platform::TUtf8Text& text, TInvoice& invoice, TMessages& messages) {
  // Cheapest tests first; the last one scans the whole text with a pattern.
  if (!invoice.GetValue("seller_email").empty()) return;
  if (!HasEnoughForSuggestion(invoice)) return;
  if (!HasSingleAt(text)) return;
  if (!EndsContactBlock(text)) return;
  invoice.SetValue("seller_email", std::string(invoice.GetValue("contact_email")));
  messages.emplace_back(catalogue::kSellerEmailSuggested);
}

}  // namespace rechnung
