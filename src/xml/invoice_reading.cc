/*
 * Finds elements of a parsed XML invoice by prefixed paths, turns their text into draft values and
 * accounts for whatever was left over. Reading text marks the element by its identity, while All
 * and First mark nothing. SetField writes to the shared TImportedInvoice and adds a hit line, and
 * malformed numbers or dates leave through Fail as a TConversionError. ReportUnread belongs after
 * all reading, because it walks the tree and reports what is unmarked at that moment.
 */
#include "xml/invoice_reading.h"

#include <charconv>
#include <limits>

#include "errors.h"
#include "model/messages.h"
#include "platform/text.h"
#include "xml/import_catalogue.h"

namespace rechnung::reading {
namespace {

// Powers of ten in the stored integers: "1.5" becomes 15000 as Currency and 150 as Cents.
// WholePercent divides by 10000 and so depends on the first value.
constexpr int kCurrencyDecimals = 4;
constexpr int kCentsDecimals = 2;

// Scaled gives each fault its own message, and HeldDecimal treats kTooManyDecimals alone as
// something other than an error.
enum class TDecimalFault { kNone, kNotANumber, kTooManyDecimals, kTooLarge };

// xsd:decimal: an optional sign, digits with an optional point, no exponent, white space
// around. Scaled to `decimals` places without rounding: a digit that would be lost is a fault.
TDecimalFault ReadDecimal(std::string_view text, int decimals, std::int64_t* value) {
  text = platform::TrimView(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const std::size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  // Refuses "", "-" and ".", while ".5" and "5." pass because one side of the point has digits.
  if (whole.empty() && fraction.empty()) return TDecimalFault::kNotANumber;
  // A second point ends up in the fraction, so "1.2.3" fails here, as do a second sign, an
  // exponent or inner white space.
  for (std::string_view part : {whole, fraction}) {
    for (char c : part) {
      if (c < '0' || c > '9') return TDecimalFault::kNotANumber;
    }
  }
  while (fraction.size() > static_cast<std::size_t>(decimals) && fraction.back() == '0') fraction.remove_suffix(1);
  // Only surplus zeros were dropped above: with four decimals "1.50000" fits, "1.00005" does not.
  if (fraction.size() > static_cast<std::size_t>(decimals)) return TDecimalFault::kTooManyDecimals;
  std::int64_t result = 0;
  // Accumulates the magnitude without its sign and stops at the first overflow, so the negation at
  // the end cannot overflow.
  auto append_digit = [&result](char c) {
    return !__builtin_mul_overflow(result, 10, &result) && !__builtin_add_overflow(result, c - '0', &result);
  };
  for (char c : whole) {
    if (!append_digit(c)) return TDecimalFault::kTooLarge;
  }
  // Pads a short fraction with zeros: "12.5" with four decimals grows from 12 to 125 and then to
  // 125000.
  for (int i = 0; i < decimals; ++i) {
    const char c = static_cast<std::size_t>(i) < fraction.size() ? fraction[static_cast<std::size_t>(i)] : '0';
    if (!append_digit(c)) return TDecimalFault::kTooLarge;
  }
  *value = negative ? -result : result;
  return TDecimalFault::kNone;
}

bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

// Keeps a reference to the result, which must outlive this context. Both tables are taken over by
// move, but their entries are views, so the characters behind them must stay alive too.
TReadContext::TReadContext(TImportedInvoice& result, std::vector<TPrefix> prefixes, std::vector<TTermLabel> labels)
    : result_(result), prefixes_(std::move(prefixes)), labels_(std::move(labels)) {}

bool TReadContext::Matches(const TXmlElement& element, std::string_view step) const {
  const std::size_t colon = step.find(':');
  const std::string_view prefix = colon == std::string_view::npos ? std::string_view() : step.substr(0, colon);
  const std::string_view local = colon == std::string_view::npos ? step : step.substr(colon + 1);
  if (element.LocalName() != local) return false;
  // The first entry with the step's prefix decides by namespace, so the prefix the document itself
  // uses does not matter. An unlisted prefix matches nothing, and a step without one then matches
  // only elements in no namespace.
  for (const TPrefix& known : prefixes_) {
    if (known.prefix == prefix) return element.NamespaceUri() == known.uri;
  }
  return prefix.empty() && element.NamespaceUri().empty();
}

std::vector<TXmlElement> TReadContext::All(const TXmlElement& from, std::string_view path) const {
  // Goes down one level per step. Children are appended parent by parent, which keeps document
  // order, and a step without matches leaves the list empty to the end.
  std::vector<TXmlElement> current{from};
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    std::vector<TXmlElement> next;
    for (const TXmlElement& element : current) {
      for (const TXmlElement& child : element.Children()) {
        if (Matches(child, step)) next.push_back(child);
      }
    }
    current = std::move(next);
  }
  return current;
}

std::optional<TXmlElement> TReadContext::First(const TXmlElement& from, std::string_view path) const {
  std::vector<TXmlElement> all = All(from, path);
  if (all.empty()) return std::nullopt;
  return all.front();
}

void TReadContext::Use(const TXmlElement& element) { used_.insert(element.Identity()); }

void TReadContext::UseAttribute(const TXmlElement& element, std::string_view name) {
  used_attributes_.emplace(element.Identity(), std::string(name));
}

void TReadContext::UseTree(const TXmlElement& element) { used_trees_.insert(element.Identity()); }

std::string TReadContext::Text(const TXmlElement& element) {
  Use(element);
  return platform::Trim(element.Text());
}

std::optional<std::string> TReadContext::Value(const TXmlElement& from, std::string_view path,
                                               std::string_view subject) {
  std::optional<std::string> value;
  bool conflict = false;
  std::string seen;
  // Every element found is marked read even when the values conflict, since the conflict line
  // already shows them all and ReportUnread need not repeat them.
  for (const TXmlElement& element : All(from, path)) {
    std::string text = Text(element);
    if (!seen.empty()) seen += ", ";
    seen += text;
    // Later texts are compared with the first: "A", "A" gives "A", whereas "A", "B" gives a hit
    // line with "A, B" and no value.
    if (!value) {
      value = std::move(text);
    } else if (*value != text) {
      conflict = true;
    }
  }
  if (!conflict) return value;
  Hit(std::string(subject) + std::string(catalogue::kConflictingValues) + seen);
  return std::nullopt;
}

void TReadContext::SetField(std::string_view key, std::string_view value) {
  // An empty value leaves an earlier one in the field untouched and writes no hit line.
  if (value.empty()) return;
  Invoice().SetValue(key, value);
  // Reads the field back, so the line shows what the draft now holds.
  Hit(std::string(key) + " = " + ShownName(Invoice().GetValue(key)) + std::string(catalogue::kFromXml));
}

void TReadContext::TakeField(std::string_view key, const TXmlElement& from, std::string_view path) {
  if (const std::optional<std::string> value = Value(from, path, key)) SetField(key, *value);
}

void TReadContext::TakeAttribute(std::string_view key, const TXmlElement& element, std::string_view attribute) {
  const std::optional<std::string> value = element.Attribute(attribute);
  if (!value) return;
  // Marked before SetField looks at the value, so an attribute that is present but empty also
  // counts as read.
  UseAttribute(element, attribute);
  SetField(key, platform::TrimView(*value));
}

void TReadContext::Fail(std::string_view message, const TXmlElement& element, std::string_view text) const {
  throw TConversionError(std::string(message) + PrefixedName(element) + std::string(catalogue::kAtLine) +
                         std::to_string(element.Line()) + "): " + ShownName(text));
}

std::int64_t TReadContext::Scaled(const TXmlElement& element, int decimals) {
  const std::string text = Text(element);
  std::int64_t value = 0;
  // Fail does not return, so no case runs into the next. The call after the switch covers the path
  // on which no case matches.
  switch (ReadDecimal(text, decimals, &value)) {
    case TDecimalFault::kNone: return value;
    case TDecimalFault::kNotANumber: Fail(catalogue::kNotANumber, element, text);
    case TDecimalFault::kTooManyDecimals: Fail(catalogue::kTooManyDecimals, element, text);
    case TDecimalFault::kTooLarge: Fail(catalogue::kNumberTooLarge, element, text);
  }
  Fail(catalogue::kNotANumber, element, text);
}

Currency TReadContext::Decimal(const TXmlElement& element) { return Scaled(element, kCurrencyDecimals); }

Cents TReadContext::Money(const TXmlElement& element) { return Scaled(element, kCentsDecimals); }

std::optional<Currency> TReadContext::HeldDecimal(const TXmlElement& element, std::string_view subject) {
  const std::string text = platform::Trim(element.Text());
  std::int64_t value = 0;
  // Only surplus decimals are handled here. Any other fault is met again by Decimal below, which
  // parses the text anew, marks the element and throws.
  if (ReadDecimal(text, kCurrencyDecimals, &value) == TDecimalFault::kTooManyDecimals) {
    Use(element);
    NotTaken(std::string(subject) + " (höchstens 4 Nachkommastellen im Entwurf)", text);
    return std::nullopt;
  }
  return Decimal(element);
}

std::optional<std::int32_t> TReadContext::WholePercent(const TXmlElement& element, std::string_view subject) {
  const Currency rate = Decimal(element);
  // 19 % arrives as 190000 and gives 19; 5.5 % arrives as 55000, leaves a remainder of 5000 and is
  // reported. Decimal has already marked the element, so it is not reported a second time.
  if (rate % 10000 != 0 || rate < 0 || rate / 10000 > std::numeric_limits<std::int32_t>::max()) {
    NotTaken(std::string(subject) + " (nur ganze Prozent im Entwurf)", FormatQuantity(rate));
    return std::nullopt;
  }
  return static_cast<std::int32_t>(rate / 10000);
}

std::string TReadContext::IsoDate(const TXmlElement& element, std::string_view text) {
  text = platform::TrimView(text);
  // "20240131" becomes "2024-01-31". The length is tested first, which keeps the fixed offsets
  // here and below inside the text.
  if (text.size() == 8 && IsDigits(text)) {
    return std::string(text.substr(0, 4)) + "-" + std::string(text.substr(4, 2)) + "-" + std::string(text.substr(6, 2));
  }
  if (text.size() == 10 && text[4] == '-' && text[7] == '-' && IsDigits(text.substr(0, 4)) &&
      IsDigits(text.substr(5, 2)) && IsDigits(text.substr(8, 2))) {
    return std::string(text);
  }
  Fail(catalogue::kNotADate, element, text);
}

void TReadContext::NotTaken(std::string_view what, std::string_view value) {
  // Counts on after the limit, because ReportUnread works out the number of suppressed lines from
  // it.
  if (++not_taken_lines_ > kMaxNotTakenLines) return;
  Hit(std::string(catalogue::kNotTaken) + std::string(what) + " = " + ShownName(value));
}

std::string TReadContext::PrefixedName(const TXmlElement& element) const {
  for (const TPrefix& known : prefixes_) {
    if (known.uri == element.NamespaceUri()) return std::string(known.prefix) + ":" + std::string(element.LocalName());
  }
  return std::string(element.LocalName());
}

std::string TReadContext::Label(const std::vector<std::string>& path) const {
  std::string joined;
  // Starts at 1 to leave out the root element, which every path shares.
  for (std::size_t i = 1; i < path.size(); ++i) {
    if (i > 1) joined += "/";
    joined += path[i];
  }
  const TTermLabel* best = nullptr;
  for (const TTermLabel& label : labels_) {
    const std::string_view end = label.path_end;
    // The end must begin at a step boundary, either the start of the path or just after a slash,
    // so that it cannot match the tail of a longer name.
    const bool ends_here = joined.size() >= end.size() && joined.compare(joined.size() - end.size(), end.size(), end) == 0 &&
                           (joined.size() == end.size() || joined[joined.size() - end.size() - 1] == '/');
    // The longest matching end wins, and among equal ones the first in the table.
    if (ends_here && (best == nullptr || end.size() > best->path_end.size())) best = &label;
  }
  if (best == nullptr) return joined;
  return std::string(best->label) + " (" + joined + ")";
}

// Visits the tree depth first. path, line_prefix and line_count are shared by the whole recursion:
// each call restores the first two before it returns, while the count keeps growing.
void TReadContext::ReportBelow(const TXmlElement& element, std::vector<std::string>& path,
                               std::string_view line_element, std::string& line_prefix, std::size_t& line_count) {
  // A line left out whole still counts, so that the later lines keep their positions.
  std::string name = PrefixedName(element);
  const bool is_line = name == line_element;
  if (is_line) ++line_count;
  // Leaves before the push, so path stays balanced.
  if (used_trees_.count(element.Identity()) != 0) return;
  path.push_back(std::move(name));
  const std::string saved_prefix = line_prefix;
  if (is_line) line_prefix = std::string(catalogue::kLinePrefix) + std::to_string(line_count) + ": ";
  const bool leaf = !element.HasChildren();
  const bool used = used_.count(element.Identity()) != 0;
  // An unread leaf gets one line with its attributes in brackets. For read elements and those with
  // children, each unread attribute gets its own line.
  if (leaf && !used) {
    const std::string text = platform::Trim(element.Text());
    std::string value = text;
    for (const platform::TXmlAttribute& attribute : element.Attributes()) {
      if (used_attributes_.count({element.Identity(), std::string(attribute.name)}) != 0) continue;
      value += " (" + std::string(attribute.name) + " " + attribute.value + ")";
    }
    if (!value.empty()) NotTaken(line_prefix + Label(path), value);
  } else {
    for (const platform::TXmlAttribute& attribute : element.Attributes()) {
      if (used_attributes_.count({element.Identity(), std::string(attribute.name)}) != 0) continue;
      NotTaken(line_prefix + Label(path) + "/@" + std::string(attribute.name), attribute.value);
    }
  }
  for (const TXmlElement& child : element.Children()) ReportBelow(child, path, line_element, line_prefix, line_count);
  line_prefix = saved_prefix;
  path.pop_back();
}

void TReadContext::ReportUnread(const TXmlElement& root, std::string_view line_element) {
  std::vector<std::string> path;
  std::string line_prefix;
  std::size_t line_count = 0;
  ReportBelow(root, path, line_element, line_prefix, line_count);
  // Lines that readers passed to NotTaken earlier count as well: with 1003 in total, 1000 were
  // written and this one reports 3.
  if (not_taken_lines_ > kMaxNotTakenLines) {
    Hit(std::string(catalogue::kNotTaken) + std::to_string(not_taken_lines_ - kMaxNotTakenLines) +
        std::string(catalogue::kMoreNotTaken) + std::to_string(kMaxNotTakenLines) + ").");
  }
}

}  // namespace rechnung::reading
