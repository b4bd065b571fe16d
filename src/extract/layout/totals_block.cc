#include "extract/layout/totals_block.h"

#include "extract/line_kinds.h"
#include "extract/printed_amounts.h"
#include "platform/regex.h"
#include "platform/text.h"

namespace rechnung {
namespace {

constexpr platform::TMatchOptions kIgnoreCase{.ignore_case = true};

// No label of a totals block is longer, and no block has more entries.
constexpr std::size_t kLongestLabel = 60;
constexpr std::size_t kMostEntries = 16;
// A run of labels and its amounts stand within this many lines, empty ones included.
constexpr std::size_t kRunLines = 64;

TTotalsRole RoleOf(std::string_view label) {
  struct TRolePattern {
    TTotalsRole role;
    platform::TRegex pattern;
  };
  static const std::vector<TRolePattern> kRoles = [] {
    std::vector<TRolePattern> roles;
    auto add = [&](TTotalsRole role, std::string_view pattern) {
      roles.push_back(TRolePattern{role, platform::TRegex(pattern, kIgnoreCase)});
    };
    // In this order: «Gesamtbetrag netto» is the net, «abzüglich geleisteter Anzahlungen» paid.
    add(TTotalsRole::kPrepaid,
        R"re((?:Anzahlung|Vorauszahlung|Abschlagszahlung|bereits\s(?:gezahlt|bezahlt|geleistet|erhalten)|geleistete\sZahlung))re");
    add(TTotalsRole::kDue, R"re(^(?:Zahlbetrag|Zahlungsbetrag|zu\szahlen|noch\szu\szahlen|Restbetrag|offener\sBetrag)\b)re");
    add(TTotalsRole::kNet,
        R"re(^(?:Summe\snetto|Nettobetrag|Nettosumme|Netto(?:betrag)?|Gesamt\snetto|Gesamtbetrag\snetto|Rechnungsbetrag\snetto)re"
        R"re(|Rechnungssumme\s(?:netto|ohne\sUSt\.?)|Summe\sohne\s(?:USt|MwSt)\.?|Warenwert\snetto)(?:\s?:)?$)re");
    add(TTotalsRole::kVat,
        R"re(^(?:zzgl\.?\s|zuzüglich\s|inkl\.?\s|enthaltene\s)?(?:\d{1,2}(?:,\d{1,2})?\s?%\s)?(?:USt|MwSt|Umsatzsteuer|Mehrwertsteuer|Steuerbetrag)re"
        R"re((?:\.|\s|$|-?Betrag)))re");
    add(TTotalsRole::kGross,
        R"re(^(?:Bruttosumme|Gesamtbetrag(?:\sbrutto)?|Gesamtsumme(?:\sbrutto)?|Rechnungsbetrag(?:\sbrutto)?|Summe\sbrutto)re"
        R"re(|Rechnungssumme\sbrutto|Endbetrag|Endsumme|Brutto(?:betrag)?|Gesamt\sbrutto)(?:\s\(inkl\.\s(?:USt|MwSt)\.?\))?(?:\s?:)?$)re");
    add(TTotalsRole::kAllowance, R"re(^(?:abzgl\.?\s|abzüglich\s)?(?:\d{1,2}(?:,\d{1,2})?\s?%\s)?(?:Rabatt|Nachlass|Treuerabatt|Mengenrabatt)\b)re");
    add(TTotalsRole::kCharge,
        R"re(^(?:zzgl\.?\s|zuzüglich\s)?(?:Versandkosten|Versand|Porto|Fracht(?:kosten)?|Verpackung|Transportkosten|Mindermengenzuschlag)\b)re");
    add(TTotalsRole::kSubtotal, R"re(^(?:Zwischensumme|Warenwert|Positionssumme|Summe\sPositionen|Summe)(?:\s?:)?$)re");
    return roles;
  }();
  static const platform::TRegex kAnyRole = [] {
    std::string all;
    for (const TRolePattern& role : kRoles) all += (all.empty() ? "" : "|") + std::string("(?:") + role.pattern.Pattern() + ")";
    return platform::TRegex(all, kIgnoreCase);
  }();
  if (label.size() > kLongestLabel || !kAnyRole.IsMatch(label)) return TTotalsRole::kOther;
  for (const TRolePattern& role : kRoles) {
    if (role.pattern.IsMatch(label)) return role.role;
  }
  return TTotalsRole::kOther;
}

bool HasAmount(std::string_view text) {
  static const platform::TRegex kAmount(R"re(\d,\d{2})re");
  return kAmount.IsMatch(text);
}

// «Summe netto      200,00»: a line whose last cell is an amount and whose other cells name it.
void ReadLabelledLines(const TLayoutPage& page, std::vector<TTotalsEntry>& entries) {
  for (const TPageLine& line : page.Lines()) {
    if (line.cells.size() < 2 || entries.size() >= kMostEntries) continue;
    std::optional<Cents> amount = PrintedAmount(line.cells.back().text);
    if (!amount) continue;
    std::string label;
    for (std::size_t i = 0; i + 1 < line.cells.size(); ++i) {
      if (!label.empty()) label += " ";
      label += line.cells[i].text;
    }
    if (label.size() > kLongestLabel || HasAmount(label)) continue;
    const TTotalsRole role = RoleOf(label);
    if (role != TTotalsRole::kOther) entries.push_back(TTotalsEntry{label, role, *amount, false});
  }
}

bool IsCurrencyAlone(std::string_view text) { return text == "EUR" || text == "€"; }

// A text in reading order: the labels of the block on lines of their own, then its amounts,
// blank lines and a currency line aside. Returns the entries paired by position, and moves
// `index` past them; a run that does not pair up leaves it.
std::vector<TTotalsEntry> RunsAt(const TLayoutPage& page, std::size_t& index) {
  // A run opens with a label that names an amount of the block.
  const TPageLine& opening = page.Line(index);
  if (opening.cells.size() != 1 || opening.text.size() > kLongestLabel || RoleOf(opening.text) == TTotalsRole::kOther) {
    return {};
  }
  std::vector<std::string_view> labels;
  std::size_t at = index;
  const std::size_t reach = index + kRunLines;
  for (; at < page.Size() && at < reach && labels.size() < kMostEntries; ++at) {
    const TPageLine& line = page.Line(at);
    if (line.Empty()) continue;
    if (line.cells.size() != 1 || line.text.size() > kLongestLabel || HasAmount(line.text) ||
        IsCurrencyAlone(line.text) || !platform::TrimView(line.text).size()) {
      break;
    }
    // A label of the block names an amount: a role of its own, or a word of the totals.
    const TLineKind kind = KindOfLine(line.text);
    if (RoleOf(line.text) == TTotalsRole::kOther && kind != TLineKind::kTotals && kind != TLineKind::kLabelled) break;
    labels.push_back(line.text);
  }
  std::vector<Cents> amounts;
  for (; at < page.Size() && at < reach && amounts.size() < labels.size(); ++at) {
    const TPageLine& line = page.Line(at);
    if (line.Empty() || (line.cells.size() == 1 && IsCurrencyAlone(line.text))) continue;
    std::optional<Cents> amount = line.cells.size() == 1 ? PrintedAmount(line.text) : std::nullopt;
    if (!amount) break;
    amounts.push_back(*amount);
  }
  std::vector<TTotalsEntry> entries;
  if (labels.size() < 2 || amounts.size() != labels.size()) return entries;
  index = at;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    entries.push_back(TTotalsEntry{std::string(labels[i]), RoleOf(labels[i]), amounts[i], true});
  }
  return entries;
}

std::optional<Cents> Single(const std::vector<TTotalsEntry>& entries, TTotalsRole role) {
  std::optional<Cents> found;
  for (const TTotalsEntry& entry : entries) {
    if (entry.role != role) continue;
    if (found && *found != entry.amount) return std::nullopt;
    found = entry.amount;
  }
  return found;
}

// Net and the VAT lines add up to the gross: the block reads as printed.
std::optional<Cents> ConfirmedGross(const std::vector<TTotalsEntry>& entries) {
  std::optional<Cents> net = Single(entries, TTotalsRole::kNet);
  std::optional<Cents> gross = Single(entries, TTotalsRole::kGross);
  if (!net || !gross) return std::nullopt;
  Cents vat = 0;
  bool any_vat = false;
  for (const TTotalsEntry& entry : entries) {
    if (entry.role != TTotalsRole::kVat) continue;
    any_vat = true;
    vat += entry.amount;
  }
  if (!any_vat || *net + vat != *gross) return std::nullopt;
  return gross;
}

Cents Magnitude(Cents amount) { return amount < 0 ? -amount : amount; }

// The allowances and charges between the lines' sum and the net, when they take the one to
// the other to the cent.
std::vector<TAllowanceCharge> ChargesOf(const std::vector<TTotalsEntry>& entries, std::optional<Cents> lines_net) {
  std::vector<TAllowanceCharge> charges;
  std::optional<Cents> net = Single(entries, TTotalsRole::kNet);
  std::optional<Cents> subtotal = Single(entries, TTotalsRole::kSubtotal);
  const std::optional<Cents> lines = subtotal ? subtotal : lines_net;
  if (!net || !lines) return charges;
  Cents sum = *lines;
  for (const TTotalsEntry& entry : entries) {
    if (entry.role != TTotalsRole::kAllowance && entry.role != TTotalsRole::kCharge) continue;
    const bool allowance = entry.role == TTotalsRole::kAllowance;
    sum += allowance ? -Magnitude(entry.amount) : Magnitude(entry.amount);
    TAllowanceCharge charge;
    charge.Kind = allowance ? "allowance" : "charge";
    charge.Amount = Magnitude(entry.amount) * 100;  // Currency counts ten-thousandths
    charge.Reason = entry.label;
    charges.push_back(std::move(charge));
  }
  if (charges.empty() || sum != *net) return {};
  return charges;
}

}  // namespace

TTotals ReadTotals(const TLayoutPage& page, std::optional<Cents> lines_net) {
  TTotals totals;
  ReadLabelledLines(page, totals.entries);
  std::optional<Cents> gross = ConfirmedGross(totals.entries);
  // A page whose totals stand beside their labels has no runs to pair.
  if (!gross && totals.entries.empty()) {
    // The runs of a text in reading order: the first block whose amounts add up.
    for (std::size_t index = 0; index < page.Size();) {
      const std::size_t start = index;
      std::vector<TTotalsEntry> entries = RunsAt(page, index);
      if (index == start) ++index;
      if (std::optional<Cents> confirmed = ConfirmedGross(entries)) {
        totals.entries = std::move(entries);
        gross = confirmed;
        break;
      }
    }
  }
  totals.gross = gross;
  // Paid in advance: a positive amount, the gross less it the amount due where one is printed.
  if (std::optional<Cents> prepaid = Single(totals.entries, TTotalsRole::kPrepaid); prepaid && *prepaid != 0) {
    std::optional<Cents> due = Single(totals.entries, TTotalsRole::kDue);
    if (!due || (gross && *gross - Magnitude(*prepaid) == *due)) totals.prepaid = Magnitude(*prepaid);
  }
  totals.charges = ChargesOf(totals.entries, lines_net);
  return totals;
}

}  // namespace rechnung
