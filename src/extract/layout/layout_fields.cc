#include "extract/layout/layout_fields.h"

#include <optional>
#include <string>
#include <string_view>

#include "extract/candidate_checks.h"
#include "extract/catalogue.h"
#include "extract/contact_lines.h"
#include "extract/label_words.h"
#include "extract/line_kinds.h"
#include "extract/page_text.h"
#include "extract/printed_amounts.h"
#include "extract/layout/page_values.h"
#include "platform/regex.h"
#include "platform/text.h"

namespace rechnung {
namespace {

// One label of the page: the fields its value is for and the kind of that value.
struct TPageLabel {
  std::string_view first_key;
  std::string_view second_key;  // "" or a second field the same value is for
  TPageValue kind;
  std::string labels;
  platform::TRegex pattern;
};

platform::TRegex LabelPattern(std::string_view labels) {
  // A label starts a word (not after a letter, a digit or a hyphen: «Bestell-Datum» holds no
  // «Datum») and ends one; a value may follow it without a blank («Fälligkeitsdatum16.09.»).
  return platform::TRegex("(?<![\\p{L}\\p{N}-])(?:" + std::string(labels) + ")(?!\\p{L})",
                          platform::TMatchOptions{.ignore_case = true});
}

const std::vector<TPageLabel>& PageLabels() {
  using enum TPageValue;
  static const std::vector<TPageLabel> kLabels = [] {
    std::vector<TPageLabel> labels;
    auto add = [&](std::string_view key, std::string_view second, TPageValue kind, std::string_view pattern) {
      labels.push_back(TPageLabel{key, second, kind, std::string(pattern), LabelPattern(pattern)});
    };
    add("number", "", kIdentifier,
        R"re(Rechnungs-?nummer|Rechnungs?[- ]?Nr\.?|Rechnung\s#|Beleg-?nummer|Beleg[- ]?Nr\.?|Invoice\s(?:No\.?|Number))re");
    // A date label followed by a period gives a date only when the period is one day.
    add("date", "delivery_date", kOneDay, R"re(Liefer-\s(?:und|u\.)\sRechnungsdatum)re");
    add("date", "", kOneDay, R"re(Rechnungs-?datum|Beleg-?datum|Ausstellungsdatum|Invoice\sDate|Datum)re");
    add("delivery_date", "", kOneDay, R"re(Leistungs-?datum|Liefer-?datum)re");
    add("delivery_date", "", kOneDay,
        R"re((?:Liefer-/)?Leistungs-?zeitraum|Lieferzeitraum|Leistungs-\s(?:und|u\.)\sLieferzeitraum)re");
    add("due_date", "", kOneDay, R"re(Fälligkeits-?datum|Fälligkeitstag|Fälligkeit|Fällig\sam|Zahlbar\sbis(?:\szum)?|Zahlungsziel)re");
    add("seller_vat", "", kVatId,
        R"re(USt\.?[- ]?Id\.?[- ]?Nr\.?|USt\.?-?Ident-?Nr\.?|USt\.?-?ID|Umsatzsteuer-?ID|Umsatzsteuer-Identifikationsnummer)re");
    add("seller_tax", "", kTaxNumber, R"re(Steuer-?nummer|Steuer-?Nr\.?|St\.?-?Nr\.?)re");
    add("iban", "", kIban, R"re(IBAN(?:-Nr\.?)?)re");
    add("account_name", "", kName, R"re(Konto-?inhaber(?:in)?|Kontoname)re");
    add("buyer_reference", "", kReference,
        R"re(Leitwege?-?ID|K(?:ä|ae)uferreferenz|Referenz\sdes\sK(?:ä|ae)ufers|Ihr\sZeichen)re");
    add("order_reference", "", kIdentifier,
        R"re(Bestell-?nummer|Bestell-?Nr\.?|Bestellung(?:\sNr\.?(?:\sKunde)?)?)re");
    add("contact_name", "", kName, R"re(Ansprechpartner(?:in)?|Kontaktperson)re");
    add("contact_phone", "", kPhone, R"re(Telefon|Tel\.?|Phone)re");
    add("contact_email", "", kEmail, R"re(E-?Mail|Mail)re");
    add("expected_gross", "", kAmount,
        R"re(Bruttosumme|Gesamtbetrag(?:\sbrutto)?|Gesamtsumme(?:\sbrutto)?|Rechnungsbetrag|Rechnungssumme\sbrutto(?:\s\(inkl\.\sUSt\.\))?|Summe\sbrutto|Endbetrag|Endsumme|Brutto(?:betrag)?)re");
    return labels;
  }();
  return kLabels;
}

// «Datum: 30.10.2024  Zeit: 04:59:13»: a date with the time of day beside it, or on the next
// lines when the text has no columns, tells when the page was printed, not when the invoice
// was issued.
bool IsPrintStamp(const TLayoutPage& page, std::size_t index) {
  static const platform::TRegex kTime(R"re((?<![\d:])\d{1,2}:\d{2}(?::\d{2})?(?![\d:]))re");
  for (std::size_t seen = 0; seen < 3 && index < page.Size(); ++seen, index = page.NextNonEmpty(index + 1)) {
    if (kTime.IsMatch(page.Line(index).text)) return true;
  }
  return false;
}

// «zzgl. 19 % USt», «Summe netto»: a line of one cell that names an amount without showing it.
bool NamesAnAmount(const TPageLine& line) {
  static const platform::TRegex kAmount(R"re(\d,\d{2})re");
  return line.cells.size() == 1 && line.text.size() <= 48 && !kAmount.IsMatch(line.text) &&
         KindOfLine(line.text) == TLineKind::kTotals;
}

// The amounts printed within some thirty lines of line `index`.
std::vector<Cents> AmountsNear(const TLayoutPage& page, std::size_t index) {
  constexpr std::size_t kNearLines = 30;
  std::vector<Cents> amounts;
  const std::size_t from = index > kNearLines ? index - kNearLines : 0;
  for (std::size_t i = from; i < page.Size() && i <= index + kNearLines; ++i) {
    for (const TCell& cell : page.Line(i).cells) {
      const std::vector<Cents> found = AmountsIn(cell.text);
      amounts.insert(amounts.end(), found.begin(), found.end());
    }
  }
  return amounts;
}

bool IsLabelLike(const TPageLine& line) {
  static const platform::TRegex kDigit(R"re(\d)re");
  return line.cells.size() == 1 && line.text.size() <= 48 && !kDigit.IsMatch(line.text);
}

// The end of a cell before a label: what says whose value it is stands close to the label,
// and a bounded look keeps a long cell with many labels linear.
std::string_view NearBefore(std::string_view cell, std::size_t label_start) {
  const std::size_t from = label_start > 80 ? label_start - 80 : 0;
  return WholeCharacters(cell, from, label_start - from);
}

// «Ihre USt.-IdNr.», «von Ihrem Konto mit IBAN»: a label about the reader's own data.
bool IsAboutTheReader(std::string_view near) {
  static const platform::TRegex kYours(R"re(\bIhr(?:e|em|es|er)?\s+(?:\S+\s+)?$)re",
                                       platform::TMatchOptions{.ignore_case = true});
  return kYours.IsMatch(near) || NamesReadersAccount(near);
}

// The value in the cell below a label that fills its cell, in the label's column: from where
// the label starts (a little left of it, for right-aligned values) to the next cell of the
// label's line. A list of labels on lines of their own, or a value that opens a list of
// values, pairs label and value by position only, which this does not trust.
std::optional<std::string> ValueBelow(const TLayoutPage& page, std::size_t index, std::size_t cell_index,
                                      TPageValue kind) {
  const TPageLine& line = page.Line(index);
  const TCell& label = line.cells[cell_index];
  const std::size_t below = page.NextNonEmpty(index + 1);
  if (below >= page.Size() || below > index + 2) return std::nullopt;
  // The label's column: from the end of the cell before it to the start of the cell after it.
  // The value stands under the label, or starts at most a little left of it.
  const std::size_t region_begin = cell_index > 0 ? line.cells[cell_index - 1].end_column : 0;
  const std::size_t region_end =
      cell_index + 1 < line.cells.size() ? std::size_t{line.cells[cell_index + 1].column} : static_cast<std::size_t>(-1);
  const std::size_t begin = std::max<std::size_t>(region_begin, label.column >= 2 ? label.column - 2 : 0);
  const TCell* cell = page.CellIn(below, begin, region_end);
  if (cell == nullptr || cell->column < region_begin) return std::nullopt;
  const bool under_label = cell->column < label.end_column && cell->end_column > label.column;
  if (!under_label && cell->column < begin) return std::nullopt;
  // A value with more values of its kind under it heads a column of rows.
  const std::size_t after_below = page.NextNonEmpty(below + 1);
  if (after_below < page.Size() && after_below <= below + 2) {
    const TCell* next = page.CellIn(after_below, cell->column, cell->end_column);
    if (next != nullptr && ReadWholeValue(kind, next->text)) return std::nullopt;
  }
  // An amount that shares its line with another is one of a row: the gross only when the sums
  // confirm it.
  if (kind == TPageValue::kAmount && AmountsIn(page.Line(below).text).size() > 1) {
    std::optional<std::string> value = ReadWholeValue(kind, cell->text);
    std::optional<Cents> amount = PrintedAmount(cell->text);
    if (!value || !amount || !IsSumOfTwo(*amount, AmountsNear(page, below))) return std::nullopt;
    return value;
  }
  // A label with other cells on its line still heads a run of labels when a label of its own
  // stands above it: in reading order the amount under it is then merely the next in line.
  const std::size_t above = page.PreviousNonEmpty(index);
  const bool under_a_label = kind == TPageValue::kAmount && above < page.Size() &&
                             (IsLabelLike(page.Line(above)) || NamesAnAmount(page.Line(above)));
  if (line.cells.size() == 1 || under_a_label) {
    if (IsLabelLike(page.Line(below))) return std::nullopt;
    const bool labels_run = above < page.Size() && (IsLabelLike(page.Line(above)) ||
                                                    (kind == TPageValue::kAmount && NamesAnAmount(page.Line(above))));
    const bool values_run = after_below < page.Size() && page.Line(after_below).cells.size() == 1 &&
                            ReadWholeValue(kind, page.Line(after_below).text);
    // Labels listed before their values pair with them by position only. An amount is taken
    // there when the page's amounts confirm it as a sum of two: the gross of a net and its VAT.
    if (labels_run || values_run) {
      if (kind != TPageValue::kAmount) return std::nullopt;
      std::optional<std::string> value = ReadWholeValue(kind, cell->text);
      std::optional<Cents> amount = PrintedAmount(cell->text);
      if (!value || !amount || !IsSumOfTwo(*amount, AmountsNear(page, below))) return std::nullopt;
      return value;
    }
  }
  return ReadWholeValue(kind, cell->text);
}

// A phone number the page shows after a label, and where.
struct TPhoneSeen {
  std::string value;
  std::size_t line = 0;
  std::size_t column = 0;
};

// What the labels of the page give, before the choices that need the whole page.
struct TPageReading {
  TFieldProposals& proposals;
  bool leitweg_on_page = false;  // the page shows a Leitweg-ID's label
  std::vector<TPhoneSeen> phones;
  bool buyers_line = false;      // the line read belongs to the buyer's block, close to it
  bool seller_vat_skipped = false;  // the line belongs to the buyer's block: no seller's VAT id
};

// Why a value read after a label is none after all: a label of its own, a line that is no
// name (a sentence, a line of the totals ...).
std::optional<TRefusal> RefusalOfValue(TPageValue kind, std::string_view value) {
  if (kind != TPageValue::kName && kind != TPageValue::kReference) return std::nullopt;
  if (StartsWithLabel(value)) return TRefusal::kStartsWithLabel;
  if (value.ends_with(":")) return TRefusal::kTrailingPunctuation;
  if (kind != TPageValue::kName) return std::nullopt;
  if (HoldsAnotherLabel(value)) return TRefusal::kMoreThanOneValue;
  return RefusalOfLineKind(KindOfLine(value));
}

// The label the value was found after: the Leitweg-ID's own outranks the buyer's other
// references.
void Propose(const TPageLabel& label, std::string_view found_label, const std::string& value, std::size_t index,
             const TCell& cell, TPageReading& reading) {
  if (std::optional<TRefusal> reason = RefusalOfValue(label.kind, value)) {
    reading.proposals.Refuse(label.first_key, *reason);
    return;
  }
  // Where the page shows a Leitweg-ID, the buyer's reference is that.
  static const platform::TRegex kLeitweg(R"re(^Leitweg)re", platform::TMatchOptions{.ignore_case = true});
  if (label.first_key == "buyer_reference" && reading.leitweg_on_page && !kLeitweg.IsMatch(found_label)) {
    reading.proposals.Refuse(label.first_key, TRefusal::kNotLeitwegId);
    return;
  }
  if (label.first_key == "contact_phone") {
    reading.proposals.Place(label.first_key);
    reading.phones.push_back(TPhoneSeen{value, index, cell.column});
    return;
  }
  reading.proposals.Add(label.first_key, value);
  if (!label.second_key.empty()) reading.proposals.Add(label.second_key, value);
}

void ReadLabel(const TLayoutPage& page, std::size_t index, std::size_t cell_index, const TPageLabel& label,
               TPageReading& reading) {
  const TPageLine& line = page.Line(index);
  const TCell& cell = line.cells[cell_index];
  for (const platform::TMatch& match : label.pattern.Matches(cell.text)) {
    std::string_view near = NearBefore(cell.text, match.Start());
    // «Ihre USt-IdNr.» and a VAT id in the buyer's block are the buyer's, nothing else.
    const bool about_reader = IsAboutTheReader(near);
    // The VAT id's label in the buyer's block, or after «Ihre», names the buyer's, of any country.
    const bool buyers_vat = label.first_key == "seller_vat" && (about_reader || reading.buyers_line);
    if (about_reader && !buyers_vat) continue;
    if (buyers_vat) {
      std::string_view rest = cell.text.substr(match.End());
      if (platform::TrimView(rest).empty() || platform::TrimView(rest) == ":") {
        rest = cell_index + 1 < line.cells.size() ? line.cells[cell_index + 1].text : std::string_view();
      }
      if (std::optional<TValueRead> read = ReadValueAt(TPageValue::kAnyVatId, rest)) {
        reading.proposals.Add("buyer_vat", read->value);
      }
      continue;
    }
    if (reading.seller_vat_skipped && label.first_key == "seller_vat") continue;
    if (label.first_key == "contact_email" && AsksForPaymentAdvice(near)) continue;
    // «Gutschrift zu Rechnung Nr. 4711»: the number of the invoice it refers to.
    if (label.first_key == "number" && RefersToEarlierInvoice(near)) {
      reading.proposals.Refuse("number", TRefusal::kPrecedingInvoice);
      continue;
    }
    std::string_view rest = cell.text.substr(match.End());
    if (!platform::TrimView(rest).empty() && platform::TrimView(rest) != ":") {
      const bool rest_of_cell = label.kind == TPageValue::kName || label.kind == TPageValue::kReference;
      // A name takes the rest of the cell; it is a name only when the label opens the cell.
      if (rest_of_cell && match.Start() != 0) continue;
      if (std::optional<TValueRead> read = ReadValueAt(label.kind, rest)) {
        Propose(label, match.Value(), read->value, index, cell, reading);
      }
      continue;
    }
    // The label ends its cell: its value is the next cell, or the cell below.
    if (cell_index + 1 < line.cells.size()) {
      std::string_view next = line.cells[cell_index + 1].text;
      if (std::optional<TValueRead> read = ReadValueAt(label.kind, next)) {
        const bool whole = platform::TrimView(next.substr(read->length)).empty();
        if (whole || (label.kind != TPageValue::kName && label.kind != TPageValue::kReference)) {
          Propose(label, match.Value(), read->value, index, cell, reading);
          continue;
        }
      }
    }
    if (match.Start() == 0) {
      if (std::optional<std::string> value = ValueBelow(page, index, cell_index, label.kind)) {
        Propose(label, match.Value(), *value, index, cell, reading);
      }
    }
  }
}

// The lines that name the contact, and those right after in the label's column: where the
// contact's own phone number stands.
bool WithContact(const TLayoutPage& page, const std::vector<std::size_t>& contact_lines, const TPhoneSeen& phone) {
  for (std::size_t label_line : contact_lines) {
    if (phone.line < label_line || phone.line > label_line + kContactLinesAfterLabel) continue;
    bool gap = false;
    for (std::size_t between = label_line; between < phone.line; ++between) gap = gap || page.Line(between).Empty();
    if (gap) continue;
    for (const TCell& cell : page.Line(label_line).cells) {
      if (ContactLabel().IsMatch(cell.text) && phone.column + 3 >= cell.column && phone.column <= cell.column + 3) {
        return true;
      }
    }
  }
  return false;
}

// The contact's phone number is the one printed with the contact; the firm's number stands
// in only when the contact has none of their own, and the reviewer is told so.
void ChoosePhone(const TLayoutPage& page, TPageReading& reading) {
  if (reading.phones.empty()) return;
  // The lines that name the contact, found by one search over the text.
  std::vector<std::size_t> contact_lines;
  std::string extension;
  bool own_number = false;
  for (const platform::TMatch& label : ContactLabel().Matches(page.Text())) {
    const std::size_t index = page.LineAt(label.Start());
    if (index >= page.Size() || (!contact_lines.empty() && contact_lines.back() == index)) continue;
    contact_lines.push_back(index);
    for (std::size_t next = index; next < page.Size() && next <= index + kContactLinesAfterLabel; ++next) {
      if (page.Line(next).Empty()) break;
      if (extension.empty()) extension = ExtensionOnly(page.Line(next).text);
      own_number = own_number || GivesNumber(page.Line(next).text);
    }
  }
  std::vector<TPhoneSeen> with_contact;
  for (const TPhoneSeen& phone : reading.phones) {
    // Where the contact gives only an extension, their number is the one that ends with it.
    if (extension.empty() ? WithContact(page, contact_lines, phone) : EndsWithExtension(phone.value, extension)) {
      with_contact.push_back(phone);
    }
  }
  if (with_contact.empty() && (!extension.empty() || own_number)) {
    reading.proposals.Refuse("contact_phone", TRefusal::kSwitchboard);
    return;
  }
  const std::vector<TPhoneSeen>& chosen = with_contact.empty() ? reading.phones : with_contact;
  for (const TPhoneSeen& phone : chosen) reading.proposals.Add("contact_phone", phone.value);
  if (with_contact.empty() && !contact_lines.empty()) {
    reading.proposals.Note("contact_phone", catalogue::kPhoneNotWithContact);
  }
}

// Any label at all: most lines of a page hold none, and one search rules them out.
const platform::TRegex& AnyLabel() {
  static const platform::TRegex kAny = [] {
    std::string all;
    for (const TPageLabel& label : PageLabels()) all += (all.empty() ? "" : "|") + label.labels;
    return LabelPattern(all);
  }();
  return kAny;
}

}  // namespace

void ReadLayoutFields(const TLayoutPage& page, const TBuyerArea& buyer, TFieldProposals& proposals) {
  static const platform::TRegex kLeitweg(R"re(Leitwege?-?ID)re", platform::TMatchOptions{.ignore_case = true});
  TPageReading reading{proposals, false, {}, false, false};
  for (const TPageLine& line : page.Lines()) {
    if (!line.Empty() && kLeitweg.IsMatch(line.text)) {
      reading.leitweg_on_page = true;
      break;
    }
  }
  for (std::size_t index = 0; index < page.Size(); ++index) {
    const TPageLine& line = page.Line(index);
    if (line.Empty() || !AnyLabel().IsMatch(line.text)) continue;
    const bool buyers = index < buyer.lines.size() && buyer.lines[index];
    const bool print_stamp = IsPrintStamp(page, index);
    for (std::size_t cell_index = 0; cell_index < line.cells.size(); ++cell_index) {
      if (line.cells.size() > 1 && !AnyLabel().IsMatch(line.cells[cell_index].text)) continue;
      const TCell& cell = line.cells[cell_index];
      reading.buyers_line = index < buyer.data_lines.size() && buyer.data_lines[index] && cell.column >= buyer.column &&
                            cell.column < buyer.column_end;
      reading.seller_vat_skipped = buyers;
      for (const TPageLabel& label : PageLabels()) {
        if (buyers && label.first_key == "seller_tax") continue;
        if (print_stamp && label.first_key == "date") continue;
        ReadLabel(page, index, cell_index, label, reading);
      }
    }
  }
  ChoosePhone(page, reading);
}

}  // namespace rechnung
