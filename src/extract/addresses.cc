#include "extract/addresses.h"

#include <string>
#include <utility>
#include <vector>

#include "extract/candidate_checks.h"
#include "extract/catalogue.h"
#include "extract/label_finder.h"
#include "extract/line_kinds.h"
#include "platform/regex.h"
#include "platform/text.h"

namespace rechnung {
namespace {

// Index of the first line from `from` on that is not empty after trimming, or lines.size().
std::size_t NextNonEmpty(std::span<const std::string_view> lines, std::size_t from) {
  while (from < lines.size() && platform::TrimView(lines[from]).empty()) ++from;
  return from;
}

// The lines a block reads after its label: the name, the street and the postcode line.
struct TBlockLines {
  std::string_view name;
  std::string_view street;
  std::string_view postcode;
};

// Whether a line may be a party label: one of the labels' openings opens it.
bool MayBePartyLabel(std::string_view trimmed_line) {
  static const TLabelFinder kOpenings(
      {{"Rechnungssteller", "Rechnungsempf", "Verk", "Lieferant", "Kunde", "Käufer", "Kaeufer", "Kaufer"}});
  return kOpenings.OpensWithOne(trimmed_line);
}

TBlockOutcome ReadBlock(std::string_view role, const TBlockLines& block, TInvoice& invoice, TMessages& messages) {
  static const platform::TRegex kPostcodeLine(R"re(^(\d{5})\s+(.+)$)re");
  const std::string prefix(role);
  std::optional<platform::TMatch> match = kPostcodeLine.Match(platform::TrimView(block.postcode));
  if (!match) return TBlockOutcome::kNone;

  // Each line must be what it stands for: no sentence, no line of the totals ... as the name,
  // a street with its number (or a PO box) as the street.
  const std::string_view name_line = platform::TrimView(block.name);
  const std::string_view street_line = platform::TrimView(block.street);
  std::optional<std::pair<std::string_view, TRefusal>> refusal;
  // A run of blanks inside a line is a column boundary: the line runs two columns together.
  auto columns = [](std::string_view line) {
    return line.find("  ") != std::string_view::npos || line.find('\t') != std::string_view::npos;
  };
  const std::string_view city = *match->Group(2);
  if (columns(name_line) || columns(street_line) || columns(city)) {
    refusal = {columns(name_line) ? "_name" : columns(street_line) ? "_street" : "_city", TRefusal::kTwoColumns};
  } else if (std::optional<TRefusal> reason = RefusalOfLineKind(KindOfLine(name_line))) {
    refusal = {"_name", *reason};
  } else if (std::optional<TRefusal> street_reason = RefusalOfLineKind(KindOfLine(street_line))) {
    refusal = {"_street", *street_reason};
  } else if (!street_line.empty() && !LooksLikeStreet(street_line)) {
    refusal = {"_street", TRefusal::kNoStreet};
  } else if (std::optional<TRefusal> city_reason = RefusalOfLineKind(KindOfLine(city))) {
    refusal = {"_city", *city_reason};
  } else if (!LooksLikeCity(city)) {
    refusal = {"_city", TRefusal::kNoCity};
  }
  if (refusal) {
    messages.push_back(prefix + std::string(refusal->first) + ": " + std::string(RefusalText(refusal->second)));
    return TBlockOutcome::kRefused;
  }

  invoice.SetValue(prefix + "_name", block.name);
  invoice.SetValue(prefix + "_street", block.street);
  invoice.SetValue(prefix + "_zip", *match->Group(1));
  invoice.SetValue(prefix + "_city", *match->Group(2));
  messages.push_back(prefix + std::string(catalogue::kBlockSuffix));
  return TBlockOutcome::kRead;
}

// The role of a label line whose party has no name yet: the first readable block of a party
// wins, later labels of that party are ignored.
std::optional<std::string_view> RoleToRead(std::string_view line, const TInvoice& invoice) {
  const std::string_view trimmed = platform::TrimView(line);
  if (!MayBePartyLabel(trimmed)) return std::nullopt;
  std::optional<std::string_view> role = PartyRole(trimmed);
  if (!role || !invoice.GetValue(std::string(*role) + "_name").empty()) return std::nullopt;
  return role;
}

}  // namespace

std::optional<std::string_view> PartyRole(std::string_view trimmed_line) {
  static const platform::TRegex kSellerLabel(R"re(^(Rechnungssteller|Verk(?:ä|ae|a)ufer|Lieferant):?$)re",
                                             platform::TMatchOptions{.ignore_case = true});
  static const platform::TRegex kBuyerLabel(
      R"re(^(Rechnungsempf(?:ä|ae|a)nger|Kunde|K(?:ä|ae|a)ufer)\s*:?$)re",
      platform::TMatchOptions{.ignore_case = true});
  std::optional<std::string_view> role;
  if (kSellerLabel.IsMatch(trimmed_line)) role = "seller";
  if (kBuyerLabel.IsMatch(trimmed_line)) role = "buyer";
  return role;
}

TBlockOutcome ReadAddressBlock(std::span<const std::string_view> lines, std::size_t index,
                               TInvoice& invoice, TMessages& messages) {
  const std::optional<std::string_view> role = RoleToRead(lines[index], invoice);
  if (!role) return TBlockOutcome::kNone;
  // Name, street and postcode line are taken by position: an empty street line still
  // counts as the street, so the postcode is looked for where it would stand.
  const std::size_t name = NextNonEmpty(lines, index + 1);
  if (name + 2 >= lines.size()) return TBlockOutcome::kNone;
  return ReadBlock(*role, TBlockLines{lines[name], lines[name + 1], lines[name + 2]}, invoice, messages);
}

TBlockOutcome ReadAddressBlock(const TTextLines& lines, std::string_view line, std::size_t next, TInvoice& invoice,
                               TMessages& messages) {
  const std::optional<std::string_view> role = RoleToRead(line, invoice);
  if (!role) return TBlockOutcome::kNone;
  TBlockLines block;
  std::size_t after = next;
  do {
    if (after >= lines.End()) return TBlockOutcome::kNone;
    block.name = lines.Line(after, after);
  } while (platform::TrimView(block.name).empty());
  if (after >= lines.End()) return TBlockOutcome::kNone;
  block.street = lines.Line(after, after);
  if (after >= lines.End()) return TBlockOutcome::kNone;
  block.postcode = lines.Line(after, after);
  return ReadBlock(*role, block, invoice, messages);
}

}  // namespace rechnung
