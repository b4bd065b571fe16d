#include "extract/layout/party_blocks.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "extract/label_words.h"
#include "extract/line_kinds.h"
#include "platform/regex.h"
#include "platform/text.h"

namespace rechnung {
namespace {

constexpr platform::TMatchOptions kIgnoreCase{.ignore_case = true};
constexpr std::size_t kAnyColumn = static_cast<std::size_t>(-1);
// An address block is a handful of lines, or twice a dozen where each of its rows has a label
// of its own on a line of its own; a block reader never reads more.
constexpr std::size_t kMostBlockLines = 32;
// The lines after a buyer's block that may still hold the buyer's data.
constexpr std::size_t kBuyerLinesReach = 12;
// Cells of one block stand this close to the block's column.
constexpr std::size_t kColumnSlack = 3;
// No line of an address is longer; longer cells are never read as one.
constexpr std::size_t kLongestAddressLine = 120;
// Party labels that may open a block; a text full of them is no address list.
constexpr std::size_t kMostBlockAttempts = 16;

enum class TRole { kSeller, kBuyer, kOther };

// A cell that is nothing but a party label, a colon aside. «Warenempfänger» and the like
// name other parties: they end a block but give no address here.
std::optional<TRole> PartyLabel(std::string_view cell) {
  // One search for all three kinds: this runs on every cell of the page.
  static const platform::TRegex kLabel(
      R"re(^(?:(?<seller>Verk(?:ä|ae)ufer|Rechnungs-?steller|Rechnungs-?ersteller|Lieferant|Leistungserbringer|Auftragnehmer)\s*:?$)re"
      R"re(|(?<buyer>K(?:ä|ae)ufer(?:\s?/\s?Leistungsempf(?:ä|ae)nger)?|Leistungsempf(?:ä|ae)nger|Rechnungsempf(?:ä|ae)nger|Kunden?|Auftraggeber|Rechnungsadresse|Kundenname\s?/\s?Firma)\s*:?$)re"
      R"re(|(?:Abweichender\s)?(?:Waren|Zahlungs)empf(?:ä|ae)nger\s*:?$|Lieferadresse\b|Lieferanschrift\b))re",
      kIgnoreCase);
  if (cell.size() > 48 || cell.empty()) return std::nullopt;
  // Every label opens with one of these letters in either case; a cell that opens with
  // another ASCII character (an amount, a date) needs no search. A character beyond ASCII may
  // fold to one of them.
  const unsigned char first = static_cast<unsigned char>(cell.front());
  if (first < 0x80 && std::string_view("AaKkLlRrVvWwZz").find(static_cast<char>(first)) == std::string_view::npos) {
    return std::nullopt;
  }
  std::optional<platform::TMatch> match = kLabel.Match(cell);
  if (!match) return std::nullopt;
  if (match->Group("seller")) return TRole::kSeller;
  if (match->Group("buyer")) return TRole::kBuyer;
  return TRole::kOther;
}

// «Verkäufer: Muster GmbH»: a party's label and, after its colon, the first row of its block.
struct TLabelWithRow {
  TRole role;
  std::string_view row;
};
std::optional<TLabelWithRow> PartyLabelWithRow(std::string_view cell) {
  static const platform::TRegex kLabel(
      R"re(^(?:(?<seller>Verk(?:ä|ae)ufer|Rechnungs-?steller|Lieferant|Auftragnehmer)|(?<buyer>K(?:ä|ae)ufer|Rechnungsempf(?:ä|ae)nger|Kunden?|Auftraggeber))\s?:\s*+(?=\S))re",
      kIgnoreCase);
  if (cell.size() > kLongestAddressLine || cell.find(':') == std::string_view::npos) return std::nullopt;
  std::optional<platform::TMatch> match = kLabel.Match(cell);
  if (!match) return std::nullopt;
  return TLabelWithRow{match->Group("seller") ? TRole::kSeller : TRole::kBuyer, cell.substr(match->End())};
}

// What a row of a block holds.
enum class TRowKind { kPlain, kName, kStreet, kOther };

// «Name:», «Anschrift:» and the rows a block holds beside the address (numbers, contact,
// tax data). Group 1 is the row's label, group 2 the value after it, if any.
const platform::TRegex& RowLabel() {
  static const platform::TRegex kRowLabel(
      R"re(^(Name|Anschrift|Adresse|Stra(?:ß|ss)e|Nummer|Globale\sNummer|Kunden-?Nr\.?|Kundennummer|Lief-Nr\.?|GLN|ILN|Ansprechpartner(?:in)?|Abteilung|Telefon|Tel\.?|Phone|Fon|Fax\.?|E-?Mail|Internet|Web|USt[\p{L}.-]*|Steuer[\p{L}.-]*|St\.?-?Nr\.?|Handelsregister\p{L}*|Registergericht|Gesch(?:ä|ae)ftsf(?:ü|ue)hr\p{L}*|Einheit)(?![\p{L}\p{N}])\s*+:?\s*+(.*)$)re",
      kIgnoreCase);
  return kRowLabel;
}

// The letterhead's own ways of reaching the firm.
bool IsContactLabel(std::string_view label) {
  static const platform::TRegex kContact(R"re(^(?:Telefon|Tel\.?|Phone|Fon|Fax\.?|E-?Mail|Internet|Web)$)re",
                                         kIgnoreCase);
  return kContact.IsMatch(label);
}

TRowKind KindOfRowLabel(std::string_view label) {
  std::string lower = platform::LowerCase(label);
  if (lower == "name") return TRowKind::kName;
  if (lower == "anschrift" || lower == "adresse" || lower.starts_with("stra")) return TRowKind::kStreet;
  return TRowKind::kOther;
}

struct TPostcode {
  std::string zip;
  std::string city;
};

// «80333 München», «D-80333 München», «DE 80333 München».
std::optional<TPostcode> PostcodeLine(std::string_view text) {
  static const platform::TRegex kPostcode(R"re(^(?:(?:D|DE)[- ]?)?(\d{5})\s++(\p{L}[^\d,]*+)$)re");
  if (text.size() > kLongestAddressLine) return std::nullopt;
  std::optional<platform::TMatch> match = kPostcode.Match(text);
  if (!match) return std::nullopt;
  return TPostcode{*match->Group(1), platform::Trim(*match->Group(2))};
}

bool HasDigit(std::string_view text) { return text.find_first_of("0123456789") != std::string_view::npos; }

bool HasLetter(std::string_view text) {
  static const platform::TRegex kLetter(R"re(\p{L})re");
  return kLetter.IsMatch(text);
}

// «Lieferanten-Strasse 12-17, 98765 Lieferantenstadt, DE»: street, postcode and city on one
// line. The street holds a letter and a digit.
struct TOneLineAddress {
  std::string street;
  TPostcode postcode;
};
std::optional<TOneLineAddress> OneLineAddress(std::string_view text) {
  static const platform::TRegex kAddress(
      R"re(^([^,]++),\s(?:(?:D|DE)[- ]?)?(\d{5})\s(\p{L}[^\d,]*+)(?:,\s(?:DE|D|Deutschland))?$)re");
  if (text.size() > kLongestAddressLine) return std::nullopt;
  std::optional<platform::TMatch> match = kAddress.Match(text);
  if (!match || !HasLetter(*match->Group(1)) || !HasDigit(*match->Group(1))) return std::nullopt;
  return TOneLineAddress{platform::Trim(*match->Group(1)),
                         TPostcode{*match->Group(2), platform::Trim(*match->Group(3))}};
}

bool IsSalutation(std::string_view text) {
  static const platform::TRegex kSalutation(R"re(^(?:Herrn?|Frau|Firma|An)$)re", kIgnoreCase);
  return kSalutation.IsMatch(text);
}

bool IsCountry(std::string_view text) {
  static const platform::TRegex kCountry(R"re(^(?:Deutschland|Germany|DE)$)re", kIgnoreCase);
  return kCountry.IsMatch(text);
}

bool CouldBeName(std::string_view text) {
  static const platform::TRegex kStartsWithLetter(R"re(^\p{L})re");
  return !text.empty() && text.size() <= 80 && kStartsWithLetter.IsMatch(text) && !IsLabelWord(text) &&
         text.find('@') == std::string_view::npos && !PostcodeLine(text) && KindOfLine(text) == TLineKind::kOther;
}

// Why a line of an address block cannot be what it stands for: the reason for the kind of
// line it is instead.
std::optional<TRefusal> RefusalOfKind(std::string_view text) { return RefusalOfLineKind(KindOfLine(text)); }

// How a block is read: where its first row may stand and how far it may run.
struct TBlockShape {
  std::size_t column_begin = 0;
  std::size_t column_end = kAnyColumn;
  std::size_t leading_gap = 2;  // lines without a cell in the column before the first row
  std::size_t empty_run = 2;    // lines without a cell that end the block
  // Lines with cells only in other columns that may stand between two rows; beyond them, and
  // where this is 0, such lines count as lines without a cell.
  std::size_t lines_aside = 0;
  // Whether rows above an empty line that hold a label or a line no address holds are other
  // text: reading order gives the labels beside a window before its address, and a note on
  // the document may stand over the letterhead.
  bool labels_above_gap_aside = false;
  // Whether the letterhead's lines may stand among the rows, as reading order gives a window
  // and the letterhead beside it: its phone and fax rows, its e-mail and web address, and its
  // postcode line before the first row. None of them is a row of the block.
  bool letterhead_lines_aside = false;
};

struct TRow {
  std::string_view text;
  TRowKind kind = TRowKind::kPlain;
};

struct TBlock {
  std::optional<TPartyAddress> address;
  std::optional<TAddressRefusal> refusal;  // an address in shape whose lines are none
  std::vector<TRow> rows;  // the rows read when no postcode line ended them
  std::size_t end_line = 0;  // one past the last line read
  bool cut_by_label = false;  // another party's label came before the postcode line
  bool holds_data = false;  // a row of other data (a VAT id, a phone number) stands among its rows
};

// The cell of a line that continues the block: near the block's column, or near the column
// of the values beside «Name:» and «Anschrift:».
const TCell* BlockCell(const TPageLine& line, std::size_t block_column, std::size_t value_column) {
  auto near = [](std::size_t column, std::size_t anchor) {
    return anchor != kAnyColumn && column + kColumnSlack >= anchor && column <= anchor + kColumnSlack;
  };
  for (const TCell& cell : line.cells) {
    if (near(cell.column, block_column) || near(cell.column, value_column)) return &cell;
  }
  return nullptr;
}

// The row that names the party: the «Name:» row, else the first plain row. Under «Herrn»
// or «Frau» the person's name follows, and which of the two lines is the name is a matter of
// convention, so there is none for certain; under «Firma» the company's name follows.
struct TNameRow {
  std::optional<std::size_t> name;  // the row taken as the name
  std::optional<std::size_t> used;  // the row that is no street, whether taken or not
};
TNameRow NameRowOf(const std::vector<TRow>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].kind == TRowKind::kName) return TNameRow{i, i};
  }
  std::size_t first = 0;
  while (first < rows.size() && rows[first].kind != TRowKind::kPlain) ++first;
  if (first == rows.size()) return {};
  if (!IsSalutation(rows[first].text)) return TNameRow{first, first};
  std::size_t next = first + 1;
  while (next < rows.size() && rows[next].kind != TRowKind::kPlain) ++next;
  if (next == rows.size()) return {};
  if (platform::EqualsIgnoreCase(rows[first].text, "Firma")) return TNameRow{next, next};
  return TNameRow{std::nullopt, next};
}

// The address of a block of rows, once its postcode line is read: the street is the
// «Anschrift:» row or the row right above the postcode line, the lines between name and
// street (for the attention of ...) are left out. Every line taken must be what it stands
// for; a name, street or city that is another kind of line makes the block a refusal.
void AddressOf(const std::vector<TRow>& rows, const TPostcode& postcode, std::string_view one_line_street,
               std::size_t postcode_line, std::size_t postcode_column, TBlock& block) {
  TPartyAddress address;
  address.zip = postcode.zip;
  address.city = postcode.city;
  address.postcode_line = postcode_line;
  address.postcode_column = postcode_column;
  const TNameRow name_row = NameRowOf(rows);
  if (name_row.name) {
    const std::string_view name = rows[*name_row.name].text;
    if (std::optional<TRefusal> reason = RefusalOfKind(name)) {
      block.refusal = TAddressRefusal{"_name", *reason};
      return;
    }
    if (!CouldBeName(name)) return;
    address.name = std::string(name);
    address.name_row = rows[*name_row.name].kind == TRowKind::kName;
  }
  if (!one_line_street.empty()) {
    address.street = std::string(one_line_street);
  } else {
    for (const TRow& row : rows) {
      if (row.kind == TRowKind::kStreet) address.street = std::string(row.text);
    }
    if (address.street.empty() && !rows.empty()) {
      const std::size_t last = rows.size() - 1;
      if (rows[last].kind == TRowKind::kPlain && name_row.used != last && HasDigit(rows[last].text)) {
        address.street = std::string(rows[last].text);
      }
    }
  }
  if (address.street.empty()) return;
  if (std::optional<TRefusal> reason = RefusalOfKind(address.street)) {
    block.refusal = TAddressRefusal{"_street", *reason};
    return;
  }
  if (!LooksLikeStreet(address.street)) {
    block.refusal = TAddressRefusal{"_street", TRefusal::kNoStreet};
    return;
  }
  if (std::optional<TRefusal> reason = RefusalOfKind(address.city)) {
    block.refusal = TAddressRefusal{"_city", *reason};
    return;
  }
  if (!LooksLikeCity(address.city)) {
    block.refusal = TAddressRefusal{"_city", TRefusal::kNoCity};
    return;
  }
  block.address = std::move(address);
}

// Reads a block from line `from` on: its rows up to the postcode line. `rows` are rows that
// stand before them: after its label on the label's line, or read before another block's.
TBlock ReadBlock(const TLayoutPage& page, std::size_t from, const TBlockShape& shape, std::vector<TRow> rows = {}) {
  TBlock block;
  std::size_t block_column = kAnyColumn;
  std::size_t value_column = kAnyColumn;
  TRowKind pending = TRowKind::kPlain;  // set by a row label whose value is the next row
  std::size_t gap = 0;
  std::size_t aside = 0;  // lines with cells in other columns only, since the last row
  // Why the rows set aside above a gap were no address, reported when the rest is none either.
  std::optional<TAddressRefusal> aside_refusal;
  bool label_above = false;  // a row of other data was read since the block began
  std::size_t index = from;
  for (; index < page.Size() && index < from + kMostBlockLines; ++index) {
    const TPageLine& line = page.Line(index);
    const TCell* cell = nullptr;
    if (block_column == kAnyColumn) {
      for (const TCell& each : line.cells) {
        if (each.column + kColumnSlack >= shape.column_begin && each.column < shape.column_end) {
          cell = &each;
          break;
        }
      }
      if (cell != nullptr) block_column = cell->column;
    } else {
      cell = BlockCell(line, block_column, value_column);
    }
    if (cell == nullptr) {
      if (!line.Empty() && !rows.empty() && aside < shape.lines_aside) {
        ++aside;
        continue;
      }
      ++gap;
      if (gap > (rows.empty() ? shape.leading_gap : shape.empty_run - 1)) break;
      if (shape.labels_above_gap_aside && line.Empty()) {
        std::optional<TRefusal> reason;
        if (label_above) reason = TRefusal::kStartsWithLabel;
        for (auto row = rows.begin(); row != rows.end() && !reason; ++row) reason = RefusalOfKind(row->text);
        if (reason) {
          if (!aside_refusal) aside_refusal = TAddressRefusal{"_name", *reason};
          rows.clear();
          pending = TRowKind::kPlain;
          block_column = kAnyColumn;
          label_above = false;
        }
      }
      continue;
    }
    gap = 0;
    aside = 0;
    if (PartyLabel(cell->text)) {
      block.cut_by_label = true;
      break;
    }
    std::string_view text = cell->text;
    // «: GE2020211», the value of a label on the line before: a name or street it announced is
    // that value, any other the value ends.
    if (text.starts_with(":")) {
      text = platform::TrimView(text.substr(1));
      if (pending == TRowKind::kOther || pending == TRowKind::kPlain || text.empty()) {
        pending = TRowKind::kPlain;
        continue;
      }
    }
    if (text.size() > kLongestAddressLine) break;
    if (std::optional<platform::TMatch> label = RowLabel().Match(text)) {
      TRowKind kind = KindOfRowLabel(*label->Group(1));
      // The value ends the match, which may end before a final line break of the cell.
      std::string_view value = text.substr(label->End() - label->Group(2)->size(), label->Group(2)->size());
      if (value.empty() && cell != &line.cells.back()) {
        // The value stands in the next cell of the line, and the rows after it continue there.
        const TCell& next = *(cell + 1);
        value = next.text;
        value_column = next.column;
      }
      if (kind == TRowKind::kOther && !(shape.letterhead_lines_aside && IsContactLabel(*label->Group(1)))) {
        label_above = true;
      }
      if (value.empty()) {
        pending = kind;
        continue;
      }
      text = value;
      if (kind == TRowKind::kOther) continue;
      pending = kind;
    }
    const TRowKind kind = pending;
    pending = TRowKind::kPlain;
    if (kind == TRowKind::kOther) continue;
    if (shape.letterhead_lines_aside &&
        (text.find('@') != std::string_view::npos || KindOfLine(text) == TLineKind::kWebAddress)) {
      continue;
    }
    std::optional<TPostcode> postcode = PostcodeLine(text);
    if (postcode && rows.empty() && shape.letterhead_lines_aside) continue;
    if (postcode) {
      AddressOf(rows, *postcode, "", index, cell->column, block);
      ++index;
      break;
    }
    if (std::optional<TOneLineAddress> address = OneLineAddress(text)) {
      AddressOf(rows, address->postcode, address->street, index, cell->column, block);
      ++index;
      break;
    }
    if (IsCountry(text)) continue;
    rows.push_back(TRow{text, kind});
  }
  block.end_line = index;
  block.holds_data = label_above;
  if (!block.address && !block.refusal) block.refusal = aside_refusal;
  if (!block.address && !block.refusal) block.rows = std::move(rows);
  return block;
}

// The parts of a line that «·», «•», «●» or «|» between blanks separate.
std::vector<std::string_view> SenderParts(std::string_view cell) {
  static constexpr std::string_view kSeparators[] = {" · ", " • ", " ● ", " | "};
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t pos = 0; pos < cell.size(); ++pos) {
    for (std::string_view separator : kSeparators) {
      if (cell.substr(pos, separator.size()) == separator) {
        parts.push_back(platform::TrimView(cell.substr(start, pos - start)));
        start = pos + separator.size();
        pos = start - 1;
        break;
      }
    }
  }
  parts.push_back(platform::TrimView(cell.substr(start)));
  return parts;
}

// The sender line over the envelope's window: «Muster GmbH · Weg 1 · 10115 Berlin», and a
// country after the city.
std::optional<TPartyAddress> SenderLine(std::string_view cell, std::size_t line, std::size_t column) {
  if (cell.size() > kLongestAddressLine) return std::nullopt;
  std::vector<std::string_view> parts = SenderParts(cell);
  if (parts.size() == 4 && IsCountry(parts[3])) parts.pop_back();
  if (parts.size() != 3 || !CouldBeName(parts[0]) || !LooksLikeStreet(parts[1])) return std::nullopt;
  std::optional<TPostcode> postcode = PostcodeLine(parts[2]);
  if (!postcode || !LooksLikeCity(postcode->city)) return std::nullopt;
  return TPartyAddress{std::string(parts[0]), std::string(parts[1]), postcode->zip, postcode->city, line, column,
                       TAddressSource::kWindow};
}

// A sender line whose parts stand apart: the separators in cells of their own («Muster GmbH
// ●  Weg 1  ●  10115 Berlin» with wide gaps) or, in reading order, on lines of their own.
// The window's block starts after `end_line`, in the columns before `end_column`.
struct TSplitSender {
  TPartyAddress address;
  std::size_t end_line = 0;
  std::size_t end_column = 0;
};
std::optional<TSplitSender> SplitSenderLine(const TLayoutPage& page, std::size_t index) {
  static constexpr std::string_view kSeparators[] = {"·", "•", "●", "|"};
  auto separator = [](std::string_view text) {
    return std::find(std::begin(kSeparators), std::end(kSeparators), text) != std::end(kSeparators);
  };
  struct TPiece {
    const TCell* cell;
    std::size_t line;
  };
  // Name, separator, street, separator, postcode: five pieces, and a country after a third.
  constexpr std::size_t kPieces = 5;
  std::vector<TPiece> pieces;
  const TPageLine& line = page.Line(index);
  if (line.cells.size() >= kPieces) {
    if (!separator(line.cells[1].text)) return std::nullopt;
    for (std::size_t i = 0; i < kPieces; ++i) pieces.push_back(TPiece{&line.cells[i], index});
  } else if (line.cells.size() == 1) {
    const std::size_t second = page.NextNonEmpty(index + 1);
    if (second >= page.Size() || page.Line(second).cells.size() != 1 ||
        !separator(page.Line(second).cells.front().text)) {
      return std::nullopt;
    }
    // One blank line at most between the pieces, each alone on its line.
    for (std::size_t at = index; pieces.size() < kPieces && at < page.Size() && at <= index + 2 * kPieces;) {
      const TPageLine& each = page.Line(at);
      if (each.cells.size() != 1) return std::nullopt;
      pieces.push_back(TPiece{&each.cells.front(), at});
      const std::size_t next = page.NextNonEmpty(at + 1);
      if (next > at + 2) break;
      at = next;
    }
  }
  if (pieces.size() != kPieces || !separator(pieces[1].cell->text) || pieces[3].cell->text != pieces[1].cell->text ||
      separator(pieces[0].cell->text) || separator(pieces[2].cell->text)) {
    return std::nullopt;
  }
  std::string joined = std::string(pieces[0].cell->text) + " · " + std::string(pieces[2].cell->text) + " · " +
                       std::string(pieces[4].cell->text);
  std::optional<TPartyAddress> address = SenderLine(joined, pieces[4].line, pieces[4].cell->column);
  if (!address) return std::nullopt;
  return TSplitSender{std::move(*address), pieces[4].line, pieces[4].cell->end_column};
}

// The same line with commas: it marks the window, but where the name ends is not certain.
bool CommaSenderLine(std::string_view cell) {
  if (cell.size() > kLongestAddressLine) return false;
  const std::size_t comma = cell.find(", ");
  return comma != std::string_view::npos && comma > 0 && OneLineAddress(cell.substr(comma + 2)).has_value();
}

void MarkBuyerLines(const TLayoutPage& page, std::size_t from, std::size_t end, std::size_t reach,
                    std::vector<bool>& lines) {
  // The block's own lines and what follows it up to a gap of two empty lines.
  std::size_t empty = 0;
  for (std::size_t index = from; index < page.Size() && index < end + reach; ++index) {
    if (index >= end) {
      if (page.Line(index).Empty()) {
        if (++empty >= 2) break;
        continue;
      }
      empty = 0;
      bool label = false;
      for (const TCell& cell : page.Line(index).cells) label = label || PartyLabel(cell.text).has_value();
      if (label) break;
    }
    lines[index] = true;
  }
}

// Takes a block's address for the party, or notes why the block was none; the first reason
// stands.
void Take(const TBlock& block, TAddressSource source, std::optional<TPartyAddress>& party,
          std::optional<TAddressRefusal>& refusal) {
  if (block.address) {
    party = block.address;
    party->source = source;
  } else if (block.refusal && !refusal) {
    refusal = block.refusal;
  }
}

// Reading order gives two blocks that stand side by side as the head of each, its label and
// the rows above a gap, and then the rest of each in the same order: «Lieferant / Muster GmbH /
// Käufer / Kunde AG / Weg 1 / 10115 Berlin / Gasse 2 / 20095 Hamburg». `first_head` is the
// first block, cut short by the second's label. Both rests must follow whole, each up to its
// postcode line; where one is missing, whose rest the other is is not certain.
struct TInterleavedBlocks {
  TBlock first;
  TBlock second;
  TRole second_role = TRole::kOther;
};
std::optional<TInterleavedBlocks> ReadInterleavedBlocks(const TLayoutPage& page, const TBlock& first_head) {
  const std::size_t label_line = first_head.end_line;
  if (first_head.rows.empty() || label_line >= page.Size() || page.Line(label_line).cells.size() != 1) {
    return std::nullopt;
  }
  const std::optional<TRole> second_role = PartyLabel(page.Line(label_line).cells.front().text);
  if (!second_role) return std::nullopt;
  TBlockShape head_shape;
  head_shape.leading_gap = 0;
  head_shape.empty_run = 1;
  const TBlock second_head = ReadBlock(page, label_line + 1, head_shape);
  if (second_head.rows.empty() || second_head.cut_by_label) return std::nullopt;
  TBlockShape rest_shape;
  rest_shape.empty_run = 1;
  TInterleavedBlocks blocks;
  blocks.second_role = *second_role;
  blocks.first = ReadBlock(page, page.NextNonEmpty(second_head.end_line), rest_shape, first_head.rows);
  if (!blocks.first.address && !blocks.first.refusal) return std::nullopt;
  blocks.second = ReadBlock(page, page.NextNonEmpty(blocks.first.end_line), rest_shape, second_head.rows);
  if (!blocks.second.address && !blocks.second.refusal) return std::nullopt;
  return blocks;
}

// A block cut short by the next party's label means the text runs two columns of addresses
// into one; the lines after that label mix both, so that block is read only where the two
// blocks' rests follow in the order of their labels.
void ReadLabelledBlocks(const TLayoutPage& page, TPartyBlocks& blocks) {
  std::size_t mixed_until = 0;
  std::size_t attempts = 0;
  for (std::size_t index = 0; index < page.Size(); ++index) {
    const TPageLine& line = page.Line(index);
    for (std::size_t i = 0; i < line.cells.size(); ++i) {
      std::optional<TRole> role = PartyLabel(line.cells[i].text);
      // «Verkäufer: Muster GmbH»: the label, and the block's first row after it.
      std::string_view first_row;
      if (!role) {
        if (std::optional<TLabelWithRow> with_row = PartyLabelWithRow(line.cells[i].text)) {
          role = with_row->role;
          first_row = with_row->row;
        }
      }
      if (!role || *role == TRole::kOther) continue;
      std::optional<TPartyAddress>& party = *role == TRole::kSeller ? blocks.seller : blocks.buyer;
      if (party) continue;
      if (index < mixed_until) {
        mixed_until = 0;
        continue;
      }
      if (++attempts > kMostBlockAttempts) return;
      TBlockShape shape;
      shape.column_begin = line.cells[i].column;
      if (i > 0) shape.column_begin = std::max(shape.column_begin, line.cells[i - 1].end_column + kColumnSlack);
      shape.column_end = i + 1 < line.cells.size() ? line.cells[i + 1].column : kAnyColumn;
      std::vector<TRow> first;
      if (!first_row.empty()) first.push_back(TRow{first_row, TRowKind::kPlain});
      TBlock block = ReadBlock(page, index + 1, shape, std::move(first));
      if (block.cut_by_label && line.cells.size() == 1) {
        mixed_until = block.end_line + 1;
        if (std::optional<TInterleavedBlocks> interleaved = ReadInterleavedBlocks(page, block)) {
          Take(interleaved->first, TAddressSource::kLabelledBlock, party,
               *role == TRole::kSeller ? blocks.seller_refusal : blocks.buyer_refusal);
          if (interleaved->second_role != TRole::kOther && interleaved->second_role != *role) {
            const bool seller = interleaved->second_role == TRole::kSeller;
            std::optional<TPartyAddress>& other = seller ? blocks.seller : blocks.buyer;
            if (!other) Take(interleaved->second, TAddressSource::kLabelledBlock, other,
                             seller ? blocks.seller_refusal : blocks.buyer_refusal);
          }
          // What follows the second block may be either party's data: no buyer's area.
          continue;
        }
      }
      Take(block, TAddressSource::kLabelledBlock, party,
           *role == TRole::kSeller ? blocks.seller_refusal : blocks.buyer_refusal);
      if (party && *role == TRole::kBuyer) {
        MarkBuyerLines(page, index, block.end_line, kBuyerLinesReach, blocks.buyer_lines);
        // The buyer's own data follows its address closely.
        blocks.buyer_data_lines.assign(page.Size(), false);
        MarkBuyerLines(page, index, block.end_line, 4, blocks.buyer_data_lines);
        blocks.buyer_column = shape.column_begin >= kColumnSlack ? shape.column_begin - kColumnSlack : 0;
        blocks.buyer_column_end = shape.column_end;
      }
    }
  }
}

void ReadWindow(const TLayoutPage& page, TPartyBlocks& blocks) {
  for (std::size_t index = 0; index < page.Size(); ++index) {
    const TPageLine& line = page.Line(index);
    if (line.Empty()) continue;
    const TCell& first = line.cells.front();
    std::optional<TPartyAddress> sender = SenderLine(first.text, index, first.column);
    std::size_t sender_end_line = index;
    std::size_t sender_end_column = first.end_column;
    if (!sender) {
      if (std::optional<TSplitSender> split = SplitSenderLine(page, index)) {
        sender = std::move(split->address);
        sender_end_line = split->end_line;
        sender_end_column = split->end_column;
      }
    }
    if (!sender && !CommaSenderLine(first.text)) continue;
    if (sender && !blocks.seller) blocks.seller = sender;
    if (!blocks.buyer) {
      TBlockShape shape;
      shape.column_begin = 0;
      shape.column_end = sender_end_column;
      shape.leading_gap = 6;
      // The window's lines stand among the letterhead's lines beside it.
      shape.lines_aside = 4;
      shape.labels_above_gap_aside = true;
      shape.letterhead_lines_aside = true;
      // A text without columns may give the sender's letterhead first; the window holds
      // another address.
      std::size_t from = sender_end_line + 1;
      for (int attempt = 0; attempt < 2 && !blocks.buyer; ++attempt) {
        TBlock block = ReadBlock(page, from, shape);
        if (block.address && sender && block.address->zip == sender->zip && block.address->street == sender->street) {
          from = block.end_line;
          continue;
        }
        Take(block, TAddressSource::kWindow, blocks.buyer, blocks.buyer_refusal);
        break;
      }
    }
    return;
  }
}

void ReadSalutationBlock(const TLayoutPage& page, TPartyBlocks& blocks) {
  if (blocks.buyer) return;
  std::size_t attempts = 0;
  for (std::size_t index = 0; index < page.Size() && attempts < kMostBlockAttempts; ++index) {
    // The salutation opens its line: the address stands at the left of its column.
    const TPageLine& line = page.Line(index);
    if (line.Empty() || !IsSalutation(line.cells.front().text)) continue;
    ++attempts;
    TBlockShape shape;
    shape.column_begin = line.cells.front().column;
    shape.column_end = shape.column_begin + 1;
    shape.leading_gap = 0;
    shape.empty_run = 1;
    Take(ReadBlock(page, index, shape), TAddressSource::kSalutation, blocks.buyer, blocks.buyer_refusal);
    if (blocks.buyer) return;
  }
}

void ReadLetterhead(const TLayoutPage& page, TPartyBlocks& blocks) {
  if (blocks.seller) return;
  const std::size_t first = page.NextNonEmpty(0);
  if (first >= page.Size() || first > 2) return;
  const TCell& cell = page.Line(first).cells.front();
  // An address that opens with «Herrn» or «Firma» is the addressee's.
  if (HasDigit(cell.text) || IsSalutation(cell.text)) return;
  TBlockShape shape;
  shape.column_begin = cell.column;
  shape.column_end = cell.column + 1;
  shape.leading_gap = 0;
  shape.empty_run = 1;
  TBlock block = ReadBlock(page, first, shape);
  // A letterhead is three or four lines at the top; the buyer's window comes later.
  if (block.end_line <= first + 4) Take(block, TAddressSource::kLetterhead, blocks.seller, blocks.seller_refusal);
}

// The footer's address: the last postcode line among the last lines of the page, in the
// first column, under street and name.
std::optional<TPartyAddress> Footer(const TLayoutPage& page) {
  std::size_t seen = 0;
  for (std::size_t index = page.Size(); index-- > 2 && seen < 6;) {
    const TPageLine& line = page.Line(index);
    if (line.Empty()) continue;
    ++seen;
    std::optional<TPostcode> postcode = PostcodeLine(line.cells.front().text);
    if (!postcode) continue;
    const TPageLine& street = page.Line(index - 1);
    const TPageLine& name = page.Line(index - 2);
    if (street.Empty() || name.Empty()) return std::nullopt;
    const std::size_t column = line.cells.front().column;
    auto near = [&](const TCell& cell) {
      return cell.column + kColumnSlack >= column && cell.column <= column + kColumnSlack;
    };
    if (!near(street.cells.front()) || !near(name.cells.front())) return std::nullopt;
    if (!HasDigit(street.cells.front().text) || !CouldBeName(name.cells.front().text)) return std::nullopt;
    return TPartyAddress{std::string(name.cells.front().text), std::string(street.cells.front().text), postcode->zip,
                         postcode->city, index, line.cells.front().column, TAddressSource::kLetterhead};
  }
  return std::nullopt;
}

// «GmbH», «AG», «GmbH & Co. KG», «e. K.», «a.G.» ...: the legal forms German names end with.
constexpr std::string_view kLegalForm =
    R"re((?:GmbH(?:\s&\sCo\.?\s?KG(?:aA)?)?|gGmbH|mbH|AG(?:\s&\sCo\.?\s?KG(?:aA)?)?|KGaA|KG|OHG|GbR|UG(?:\s\(haftungsbeschränkt\))?)re"
    R"re(|e\.\s?K\.|e\.\s?Kfm\.|e\.\s?Kfr\.|e\.\s?V\.|eG|SE|Ltd\.?|Inc\.?|a\.\s?G\.|PartG(?:mbB)?|mbB))re";

bool HasLegalForm(std::string_view name) {
  static const platform::TRegex kForm("(?<![\\p{L}\\p{N}])" + std::string(kLegalForm) + "(?![\\p{L}\\p{N}])",
                                      kIgnoreCase);
  return kForm.IsMatch(name);
}

// «Offsetdruck Brenner GmbH» for «OFFSETDRUCK BRENNER»: the name, then a legal form.
bool IsNameWithLegalForm(std::string_view with_form, std::string_view name) {
  if (with_form.size() <= name.size() + 1 || !platform::EqualsIgnoreCase(with_form.substr(0, name.size()), name) ||
      with_form[name.size()] != ' ') {
    return false;
  }
  static const platform::TRegex kFormOnly("^" + std::string(kLegalForm) + "$", kIgnoreCase);
  return kFormOnly.IsMatch(platform::TrimView(with_form.substr(name.size())));
}

// The pattern text that matches `text` literally.
std::string Literal(std::string_view text) {
  std::string quoted;
  for (char c : text) {
    if (std::string_view("\\^$.|?*+()[]{}/-#").find(c) != std::string_view::npos) quoted += '\\';
    quoted += c;
  }
  return quoted;
}

// A name without its legal form («OFFSETDRUCK BRENNER» over the letterhead) that the page prints
// with one elsewhere («Offsetdruck Brenner GmbH» in the footer or the bank line): the name
// with the legal form is the seller's. Two different ones make the name a contradiction.
void PreferLegalName(const TLayoutPage& page, TPartyBlocks& blocks) {
  // A block's «Name:» row names the party as the invoice wants it named.
  if (!blocks.seller || blocks.seller->name_row || blocks.seller->name.empty() || HasLegalForm(blocks.seller->name)) {
    return;
  }
  std::string words;
  for (char c : blocks.seller->name) {
    if (c == ' ' && words.ends_with("\\s+")) continue;
    words += c == ' ' ? std::string("\\s+") : Literal(std::string_view(&c, 1));
  }
  const platform::TRegex named("(?<![\\p{L}\\p{N}])" + words + "\\s+" + std::string(kLegalForm) + "(?![\\p{L}\\p{N}])",
                               kIgnoreCase);
  std::optional<std::string> legal;
  for (const TPageLine& line : page.Lines()) {
    for (const TCell& cell : line.cells) {
      for (const platform::TMatch& match : named.Matches(cell.text)) {
        if (legal && *legal != match.Value()) {
          blocks.contradictions.emplace_back("seller_name");
          return;
        }
        legal = match.Value();
      }
    }
  }
  if (legal) blocks.seller->name = *legal;
}

// Whether the page prints another name over the seller's street and postcode: a name that
// only adds the legal form is the same name.
bool NamesAnotherSeller(const TPartyAddress& seller, const TPartyAddress& printed) {
  return printed.postcode_line != seller.postcode_line && printed.zip == seller.zip &&
         platform::EqualsIgnoreCase(printed.street, seller.street) && !seller.name.empty() &&
         !platform::EqualsIgnoreCase(printed.name, seller.name) && !IsNameWithLegalForm(seller.name, printed.name) &&
         !IsNameWithLegalForm(printed.name, seller.name);
}

// The address of the lines one above the other whose last is this postcode cell, where the
// postcode is the seller's; whether the top line can be a name is the caller's to ask.
std::optional<TPartyAddress> PrintedAt(const TLayoutPage& page, std::size_t index, const TCell& cell,
                                       std::string_view seller_zip) {
  // Only a cell that opens with the seller's postcode, after the country's letters, is
  // worth the pattern.
  if (index < 2 || seller_zip.empty()) return std::nullopt;
  std::string_view text = cell.text;
  if (text.starts_with("D")) {
    text.remove_prefix(text.starts_with("DE") ? 2 : 1);
    if (text.starts_with("-") || text.starts_with(" ")) text.remove_prefix(1);
  }
  if (!text.starts_with(seller_zip)) return std::nullopt;
  std::optional<TPostcode> postcode = PostcodeLine(cell.text);
  if (!postcode || postcode->zip != seller_zip) return std::nullopt;
  auto above = [&](std::size_t line) -> const TCell* {
    for (const TCell& each : page.Line(line).cells) {
      if (each.column + kColumnSlack >= cell.column && each.column <= cell.column + kColumnSlack) return &each;
    }
    return nullptr;
  };
  const TCell* street = above(index - 1);
  const TCell* name = above(index - 2);
  if (street == nullptr || name == nullptr) return std::nullopt;
  return TPartyAddress{std::string(name->text), std::string(street->text), postcode->zip, postcode->city, index,
                       cell.column, TAddressSource::kLetterhead};
}

// The footer names the seller again, and a text in reading order may print the footer's
// address anywhere: another firm's name over the same address is a contradiction. On its own
// such an address names no one for certain: the last address of a page may be any party's.
void CheckOtherPrintings(const TLayoutPage& page, TPartyBlocks& blocks) {
  if (!blocks.seller) return;
  const TPartyAddress& seller = *blocks.seller;
  if (std::optional<TPartyAddress> footer = Footer(page); footer && NamesAnotherSeller(seller, *footer)) {
    blocks.contradictions.emplace_back("seller_name");
    return;
  }
  for (std::size_t index = 0; index < page.Size(); ++index) {
    for (const TCell& cell : page.Line(index).cells) {
      std::optional<TPartyAddress> printed = PrintedAt(page, index, cell, seller.zip);
      // Over a branch's or a department's line the address names no other firm.
      if (printed && NamesAnotherSeller(seller, *printed) && HasLegalForm(printed->name) &&
          CouldBeName(printed->name)) {
        blocks.contradictions.emplace_back("seller_name");
        return;
      }
    }
  }
}

// A page that opens with other text (a note on the document, a file name) prints the
// sender's block further down, yet above the buyer's labelled block: the first block there
// that ends in an address, names a firm with its legal form and states the firm's own data
// (VAT id, tax number, phone), which no address in a window holds. `buyer_label` is the line
// of the buyer's label.
void ReadLetterheadAboveBuyer(const TLayoutPage& page, std::size_t buyer_label, TPartyBlocks& blocks) {
  if (blocks.seller) return;
  std::size_t attempts = 0;
  for (std::size_t index = page.NextNonEmpty(0); index < buyer_label && attempts < kMostBlockAttempts;) {
    // A block opens after an empty line, at the left of its column.
    if (index > 0 && !page.Line(index - 1).Empty()) {
      index = page.NextNonEmpty(index + 1);
      continue;
    }
    ++attempts;
    const TCell& cell = page.Line(index).cells.front();
    // An address that opens with «Herrn» or «Firma» is an addressee's.
    if (IsSalutation(cell.text)) {
      index = page.NextNonEmpty(index + 1);
      continue;
    }
    TBlockShape shape;
    shape.column_begin = cell.column;
    shape.column_end = cell.column + 1;
    shape.leading_gap = 0;
    // Reading order may part the name from the rows below it by an empty line, and give
    // other text above it with one empty line between.
    shape.empty_run = 2;
    shape.labels_above_gap_aside = true;
    const TBlock block = ReadBlock(page, index, shape);
    if (block.end_line > buyer_label) return;
    if (block.address && block.holds_data && HasLegalForm(block.address->name)) {
      Take(block, TAddressSource::kLetterhead, blocks.seller, blocks.seller_refusal);
      return;
    }
    index = page.NextNonEmpty(std::max(block.end_line, index + 1));
  }
}

// One printed address read for both parties (a letterhead that is the window's address, a
// block read twice): it belongs to the party whose reading is surer.
void SeparateParties(TPartyBlocks& blocks) {
  if (!blocks.seller || !blocks.buyer || blocks.seller->postcode_line != blocks.buyer->postcode_line ||
      blocks.seller->postcode_column != blocks.buyer->postcode_column) {
    return;
  }
  const TAddressRefusal refusal{"_street", TRefusal::kOtherPartysAddress};
  const TAddressSource seller = blocks.seller->source;
  const TAddressSource buyer = blocks.buyer->source;
  if (seller >= buyer) {
    blocks.seller.reset();
    blocks.seller_refusal = refusal;
  }
  if (buyer >= seller) {
    blocks.buyer.reset();
    blocks.buyer_refusal = refusal;
  }
}

}  // namespace

TPartyBlocks ReadPartyBlocks(const TLayoutPage& page) {
  TPartyBlocks blocks;
  blocks.buyer_lines.assign(page.Size(), false);
  ReadLabelledBlocks(page, blocks);
  ReadWindow(page, blocks);
  ReadSalutationBlock(page, blocks);
  ReadLetterhead(page, blocks);
  const auto buyer_label = std::find(blocks.buyer_lines.begin(), blocks.buyer_lines.end(), true);
  if (blocks.buyer && buyer_label != blocks.buyer_lines.end()) {
    ReadLetterheadAboveBuyer(page, static_cast<std::size_t>(buyer_label - blocks.buyer_lines.begin()), blocks);
  }
  SeparateParties(blocks);
  PreferLegalName(page, blocks);
  if (std::find(blocks.contradictions.begin(), blocks.contradictions.end(), "seller_name") == blocks.contradictions.end()) {
    CheckOtherPrintings(page, blocks);
  }
  return blocks;
}

std::size_t TimesPrinted(const TLayoutPage& page, std::string_view street, std::string_view zip) {
  std::size_t times = 0;
  for (std::size_t index = 0; index < page.Size(); ++index) {
    for (const TCell& cell : page.Line(index).cells) {
      if (cell.text.size() > kLongestAddressLine) continue;
      if (platform::EqualsIgnoreCase(cell.text, street)) {
        ++times;
      } else if (std::optional<TOneLineAddress> address = OneLineAddress(cell.text)) {
        if (address->postcode.zip == zip && platform::EqualsIgnoreCase(address->street, street)) ++times;
      } else if (std::optional<TPartyAddress> sender = SenderLine(cell.text, index, cell.column)) {
        if (sender->zip == zip && platform::EqualsIgnoreCase(sender->street, street)) ++times;
      }
    }
  }
  return times;
}

}  // namespace rechnung
