#ifndef QUITTOR_XML_INVOICE_READING_H_
#define QUITTOR_XML_INVOICE_READING_H_

// What the readers of the three syntaxes share: finding elements along prefixed paths, taking
// a value into the draft with its hit line, reading numbers and dates exactly, and naming at
// the end every element and attribute that no reader took.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/amount.h"
#include "platform/xml_document.h"
#include "xml/invoice_import.h"

namespace rechnung::reading {

using platform::TXmlElement;

// A prefix as a reader's paths spell it, and the namespace it stands for.
struct TPrefix {
  std::string_view prefix;
  std::string_view uri;
};

// A business term that a path ends in, for naming what is not taken: "BT-33 Weitere rechtliche
// Informationen zum Verkäufer".
inline constexpr std::size_t kMaxNotTakenLines = 1000;

struct TTermLabel {
  std::string_view path_end;  // the last steps of the path, "ram:SellerTradeParty/ram:Description"
  std::string_view label;
};

class TReadContext {
 public:
  TReadContext(TImportedInvoice& result, std::vector<TPrefix> prefixes, std::vector<TTermLabel> labels);

  TInvoice& Invoice() { return result_.invoice; }
  TImportedInvoice& Result() { return result_; }

  // The elements below `from` along "p:A/p:B", in document order; "" is `from` itself.
  std::vector<TXmlElement> All(const TXmlElement& from, std::string_view path) const;
  std::optional<TXmlElement> First(const TXmlElement& from, std::string_view path) const;

  // Marks what a reader has read, so that the report of what was not taken leaves it out.
  void Use(const TXmlElement& element);
  void UseAttribute(const TXmlElement& element, std::string_view name);
  // The element, its attributes and everything below it.
  void UseTree(const TXmlElement& element);

  // The element's text without surrounding white space; marks the element read.
  std::string Text(const TXmlElement& element);
  // The one value of the elements at `path` (marked read), std::nullopt when there is none.
  // Several elements with different values are a conflict: a hit line for `subject`, no value.
  std::optional<std::string> Value(const TXmlElement& from, std::string_view path, std::string_view subject);

  // Sets a draft field and writes its hit line "key = value [aus XML]"; an empty value sets
  // nothing.
  void SetField(std::string_view key, std::string_view value);
  // SetField with Value(from, path, key).
  void TakeField(std::string_view key, const TXmlElement& from, std::string_view path);
  // Takes the attribute's value into a field.
  void TakeAttribute(std::string_view key, const TXmlElement& element, std::string_view attribute);

  // xsd:decimal text as Currency (four decimals) or as cents. Throws TConversionError naming the
  // element and its line for a text that is no number, has more decimals than the unit holds
  // (trailing zeros aside) or does not fit.
  Currency Decimal(const TXmlElement& element);
  Cents Money(const TXmlElement& element);
  // Decimal for a value the draft may not hold exactly: more decimals than four give a
  // "Nicht übernommen" line for `subject` and std::nullopt; the other faults throw alike.
  std::optional<Currency> HeldDecimal(const TXmlElement& element, std::string_view subject);
  // A whole number of percent, or std::nullopt (with a hit line for `subject`) for a rate such
  // as 5.5 that a draft cannot hold.
  std::optional<std::int32_t> WholePercent(const TXmlElement& element, std::string_view subject);
  // An ISO date from "yyyy-mm-dd" or "yyyymmdd"; TConversionError otherwise.
  std::string IsoDate(const TXmlElement& element, std::string_view text);

  void Hit(std::string line) { result_.hits.push_back(std::move(line)); }
  // "Nicht übernommen: <what> = <value>".
  void NotTaken(std::string_view what, std::string_view value);

  // One "Nicht übernommen" line for every element with text and every attribute below `root`
  // that no reader marked, in document order. Lines of an invoice line start with its position.
  // After kMaxNotTakenLines of them one line counts the rest: a document made to flood the hits
  // file gets a bounded one.
  void ReportUnread(const TXmlElement& root, std::string_view line_element);

 private:
  bool Matches(const TXmlElement& element, std::string_view step) const;
  std::int64_t Scaled(const TXmlElement& element, int decimals);
  std::string PrefixedName(const TXmlElement& element) const;
  std::string Label(const std::vector<std::string>& path) const;
  void ReportBelow(const TXmlElement& element, std::vector<std::string>& path, std::string_view line_element,
                   std::string& line_prefix, std::size_t& line_count);
  [[noreturn]] void Fail(std::string_view message, const TXmlElement& element, std::string_view text) const;

  TImportedInvoice& result_;
  std::vector<TPrefix> prefixes_;
  std::vector<TTermLabel> labels_;
  std::unordered_set<const void*> used_;
  std::unordered_set<const void*> used_trees_;
  std::set<std::pair<const void*, std::string>> used_attributes_;
  std::size_t not_taken_lines_ = 0;
};

}  // namespace rechnung::reading

#endif  // QUITTOR_XML_INVOICE_READING_H_
