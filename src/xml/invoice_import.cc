/*
 * Turns a received XML invoice into a draft and a list of hit lines for the person who checks it.
 * Text is checked for size and parsed, then the root element selects the reader for its syntax.
 * That reader fills the draft and its hits through a shared context and collects the totals the
 * document states. The draft is then settled afresh, and each difference from the stated totals
 * becomes a further hit line. Differing totals never stop an import, whereas an unknown root
 * element or unreadable XML throws TConversionError.
 */
#include "xml/invoice_import.h"

#include <utility>

#include "errors.h"
#include "model/settlement.h"
#include "platform/text.h"
#include "xml/import_catalogue.h"
#include "xml/invoice_readers.h"

namespace rechnung {
namespace {

// These are compared whole, together with the root's local name. The prefix a document chooses
// plays no part.
constexpr std::string_view kCiiNamespace = "urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100";
constexpr std::string_view kUblInvoiceNamespace = "urn:oasis:names:specification:ubl:schema:xsd:Invoice-2";
constexpr std::string_view kUblCreditNoteNamespace = "urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2";
constexpr std::string_view kZugferd1Namespace = "urn:ferd:CrossIndustryDocument:invoice:1p0";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A stated total beside the settled one: a line when they differ.
void CompareTotal(TMessages& hits, std::string_view term, const std::optional<Cents>& stated, Cents computed) {
  // A total the document does not state is skipped, not taken as zero. The comparison is exact to
  // the cent: 11900 stated against 11901 computed gives a line.
  if (!stated || *stated == computed) return;
  hits.push_back(std::string(catalogue::kTotalDiffers) + std::string(term) + std::string(catalogue::kTotalInDocument) +
                 FormatCents(*stated) + std::string(catalogue::kTotalComputed) + FormatCents(computed));
}

std::string GroupName(std::string_view category, std::int32_t rate) {
  return "BG-23 Steuergruppe " + std::string(category) + " " + std::to_string(rate) + " %";
}

// Groups are matched by category and rate together, in two passes, because either side may have
// one the other lacks. If the document states only S at 19 % and the draft settles to S at 19 %
// and S at 7 %, the first pass compares the amounts at 19 % and the second reports the 7 % group
// as missing from the XML.
void CompareGroups(TMessages& hits, const std::vector<reading::TStatedGroup>& stated,
                   const std::vector<TTaxTotal>& computed) {
  for (const reading::TStatedGroup& group : stated) {
    const TTaxTotal* match = nullptr;
    for (const TTaxTotal& candidate : computed) {
      if (candidate.Category == group.category && candidate.Rate == group.rate) match = &candidate;
    }
    const std::string name = GroupName(group.category, group.rate);
    if (match == nullptr) {
      hits.push_back(std::string(catalogue::kTotalDiffers) + name + ": im XML, nicht in den Positionen des Entwurfs");
      // Without a match there are no amounts to compare, and the lines below would dereference a
      // null pointer.
      continue;
    }
    CompareTotal(hits, name + " Nettobetrag", group.net, match->Net);
    CompareTotal(hits, name + " Steuerbetrag", group.tax, match->Tax);
  }
  for (const TTaxTotal& group : computed) {
    bool found = false;
    for (const reading::TStatedGroup& candidate : stated) {
      found = found || (candidate.category == group.Category && candidate.rate == group.Rate);
    }
    if (!found) {
      hits.push_back(std::string(catalogue::kTotalDiffers) + GroupName(group.Category, group.Rate) +
                     ": berechnet, nicht im XML");
    }
  }
}

// What `totals` would compute from the imported draft, beside what the document states.
void CompareTotals(const TInvoice& invoice, const reading::TStatedTotals& stated, TMessages& hits) {
  // Declared outside the try block so that the comparisons can use it. When settling fails, the
  // reason becomes a hit line and the draft is still returned, only without any comparison.
  TSettlement settlement;
  try {
    settlement = Settle(invoice);
  } catch (const TRangeError& error) {
    hits.push_back(std::string(catalogue::kTotalsNotComputed) + error.what());
    return;
  } catch (const TConversionError& error) {
    hits.push_back(std::string(catalogue::kTotalsNotComputed) + error.what());
    return;
  }
  // Both lists run by the line's index in the draft; the double bound stops at the shorter one.
  for (std::size_t i = 0; i < stated.line_nets.size() && i < settlement.line_nets.size(); ++i) {
    // Names the line as the document counts it. If the second of three lines was not taken,
    // line_positions is {1, 3} and index 1 is reported as position 3. An empty list means that
    // nothing was skipped, so the position is the index plus one.
    const std::size_t position = i < stated.line_positions.size() ? stated.line_positions[i] : i + 1;
    CompareTotal(hits, std::string(catalogue::kLinePrefix) + std::to_string(position) + " BT-131 Nettobetrag",
                 stated.line_nets[i], settlement.line_nets[i]);
  }
  CompareTotal(hits, "BT-106 Summe der Positionen", stated.line_total, settlement.line_total);
  CompareTotal(hits, "BT-107 Summe der Abschläge", stated.allowances, settlement.allowances);
  CompareTotal(hits, "BT-108 Summe der Zuschläge", stated.charges, settlement.charge_total);
  CompareTotal(hits, "BT-109 Nettobetrag", stated.tax_basis, settlement.tax_basis);
  CompareTotal(hits, "BT-110 Umsatzsteuer", stated.tax, settlement.tax);
  CompareTotal(hits, "BT-112 Bruttobetrag", stated.gross, settlement.gross);
  CompareTotal(hits, "BT-115 Zahlbetrag", stated.due, settlement.due);
  CompareGroups(hits, stated.groups, settlement.groups);
}

// The reader of a syntax, with the prefixes its paths spell and the terms they end in.
struct TSyntaxReader {
  reading::TDocumentKind (*read)(const platform::TXmlElement&, reading::TReadContext&, reading::TStatedTotals&);
  std::vector<reading::TPrefix> prefixes;
  std::vector<reading::TTermLabel> labels;
};

std::optional<TSyntaxReader> ReaderOf(TInvoiceSyntax syntax) {
  switch (syntax) {
    case TInvoiceSyntax::kCii:
      return TSyntaxReader{reading::ReadCiiInvoice, reading::CiiPrefixes(), reading::CiiTermLabels()};
    case TInvoiceSyntax::kZugferd1:
      return TSyntaxReader{reading::ReadZugferd1Invoice, reading::Zugferd1Prefixes(), reading::Zugferd1TermLabels()};
    case TInvoiceSyntax::kUbl:
      return TSyntaxReader{reading::ReadUblInvoice, reading::UblPrefixes(), reading::UblTermLabels()};
  }
  // Reached only by a value outside the enumerators. The switch has no default label, so a
  // compiler can warn when a new syntax lacks its case.
  return std::nullopt;
}

// A new invoice presets currency and countries; an imported one states only what the document
// states.
void ClearPresets(TInvoice& invoice) {
  for (std::string_view key : {"currency", "seller_country", "buyer_country"}) invoice.SetValue(key, "");
  invoice.SetVersion(2);
}

}  // namespace

bool LooksLikeXml(std::string_view text) {
  // The mark is removed before trimming so that white space after it is trimmed too. For a text
  // shorter than the mark, substr returns what there is and does not throw.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  text = platform::TrimView(text);
  // The emptiness test must come first, as front() on an empty view is undefined.
  return !text.empty() && text.front() == '<';
}

std::optional<TInvoiceSyntax> InvoiceSyntaxOf(const platform::TXmlElement& root) {
  const std::string_view name = root.LocalName();
  const std::string_view uri = root.NamespaceUri();
  if (name == "CrossIndustryInvoice" && uri == kCiiNamespace) return TInvoiceSyntax::kCii;
  // Name and namespace must belong together: an Invoice root in the CreditNote namespace is not
  // recognised. Both UBL roots share one syntax and hence one reader.
  if ((name == "Invoice" && uri == kUblInvoiceNamespace) || (name == "CreditNote" && uri == kUblCreditNoteNamespace)) {
    return TInvoiceSyntax::kUbl;
  }
  if (name == "CrossIndustryDocument" && uri == kZugferd1Namespace) return TInvoiceSyntax::kZugferd1;
  return std::nullopt;
}

TImportedInvoice ImportInvoiceDocument(const platform::TXmlDocument& document) {
  const platform::TXmlElement root = document.Root();
  const std::optional<TInvoiceSyntax> syntax = InvoiceSyntaxOf(root);
  const std::optional<TSyntaxReader> reader = syntax ? ReaderOf(*syntax) : std::nullopt;
  if (!reader) {
    std::string name(root.LocalName());
    // With the namespace in the message, a root with a familiar name but a foreign namespace can
    // be told from a supported one.
    if (!root.NamespaceUri().empty()) name = "{" + std::string(root.NamespaceUri()) + "}" + name;
    throw TConversionError(std::string(catalogue::kXmlNotInvoice) + ShownName(name));
  }
  TImportedInvoice result;
  // Must run before the reader, or it would wipe the currency and countries just read.
  ClearPresets(result.invoice);
  reading::TStatedTotals totals;
  reading::TReadContext context(result, reader->prefixes, reader->labels);
  const reading::TDocumentKind kind = reader->read(root, context, totals);

  // A new list, because the preamble and syntax line must precede the hits the reader has already
  // put into the result. The reader's hits are moved in next and the totals' differences come
  // last; then the list replaces the old one.
  TMessages hits;
  hits.push_back(std::string(catalogue::kImportPreamble));
  std::string syntax_line = std::string(catalogue::kSyntaxPrefix) + kind.syntax;
  if (!kind.profile.empty()) syntax_line += std::string(catalogue::kProfilePrefix) + ShownName(kind.profile);
  hits.push_back(std::move(syntax_line));
  if (kind.has_no_lines_by_profile) hits.push_back(std::string(catalogue::kNoLinesProfile));
  for (std::string& hit : result.hits) hits.push_back(std::move(hit));
  CompareTotals(result.invoice, totals, hits);
  result.hits = std::move(hits);
  return result;
}

TImportedInvoice ImportInvoiceXml(std::string_view text) {
  // Checked before parsing, since the parsed tree takes far more memory than the text. A text of
  // exactly the maximum size is still read.
  if (text.size() > kMaxInvoiceXmlBytes) throw TConversionError(std::string(catalogue::kXmlTooLarge));
  try {
    // The tree stays alive until the import has returned. A TXmlError raised in parsing or reading
    // gets the German prefix below; a TConversionError from the import passes through with its own
    // message.
    const platform::TXmlDocument document(text);
    return ImportInvoiceDocument(document);
  } catch (const platform::TXmlError& error) {
    throw TConversionError(std::string(catalogue::kXmlUnreadable) + error.what());
  }
}

}  // namespace rechnung
