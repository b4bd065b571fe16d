// Load, Validate and BuildInvoiceXml on any draft file, in every format. A draft that fails
// validation yields no document, only its messages; one that passes yields well-formed XML
// (read back by libxml2) whose line, group and document amounts are the model's totals, in
// CII and in UBL (an Invoice or a CreditNote).
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors.h"
#include "fuzz_support.h"
#include "model/amount.h"
#include "model/invoice.h"
#include "model/messages.h"
#include "model/settlement.h"
#include "platform/text.h"
#include "xml/invoice_xml.h"

namespace rechnung::fuzz {
namespace {

// If the writer's identifier changes and this one does not, the replacement in the fuzz target
// finds nothing and its comparison of the two formats fails.
constexpr std::string_view kXRechnungGuidelineId =
    "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0";
constexpr std::string_view kEn16931GuidelineId = "urn:cen.eu:en16931:2017";

// libxml2 allocates its objects itself, so each must go back through its own free function; a
// plain delete would be wrong.
struct TDocDeleter {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct TContextDeleter {
  void operator()(xmlXPathContext* context) const { xmlXPathFreeContext(context); }
};
struct TObjectDeleter {
  void operator()(xmlXPathObject* object) const { xmlXPathFreeObject(object); }
};

// Has the variadic signature that xmlSetGenericErrorFunc expects and drops the message, which
// keeps libxml2 from printing on the fuzzer's output.
void IgnoreXmlMessage(void* /*context*/, const char* /*format*/, ...) {}

// The document read back, asked by XPath with the prefixes of both syntaxes.
class TParsedDocument {
 public:
  // Parses without network access and without printing errors. A parse failure shows as a null
  // document, which is checked before the XPath context is built on it.
  explicit TParsedDocument(const std::string& xml)
      : doc_(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "invoice.xml", "UTF-8",
                           XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING)) {
    Check(doc_ != nullptr, "the document is well-formed XML", xml);
    context_.reset(xmlXPathNewContext(doc_.get()));
    // XPath matches by namespace URI, so these prefixes need not be those the document uses. The
    // root namespaces of UBL are not registered, which is why the UBL paths start at any root
    // element.
    Register("rsm", "urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100");
    Register("ram", "urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100");
    Register("udt", "urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100");
    Register("cac", "urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2");
    Register("cbc", "urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2");
  }

  // The text content of every node the path selects, in document order.
  std::vector<std::string> Texts(const char* path) const {
    std::unique_ptr<xmlXPathObject, TObjectDeleter> result(
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(path), context_.get()));
    // A null result means the expression could not be evaluated, for instance for an unknown
    // prefix. A path that merely selects nothing gives an empty list instead.
    Check(result != nullptr, "an XPath expression of the fuzzer", path);
    std::vector<std::string> texts;
    // libxml2 may leave the node set null when nothing matches, so the loop tests it before
    // reading the count.
    xmlNodeSet* nodes = result->nodesetval;
    for (int i = 0; nodes != nullptr && i < nodes->nodeNr; ++i) {
      // The content is a fresh copy owned by the caller. It goes into a std::string first and is
      // then released with xmlFree.
      xmlChar* content = xmlNodeGetContent(nodes->nodeTab[i]);
      texts.emplace_back(content == nullptr ? "" : reinterpret_cast<const char*>(content));
      xmlFree(content);
    }
    return texts;
  }

  // For elements that must occur exactly once: a missing one and a repeated one both fail here, so
  // callers need no count of their own.
  std::string Text(const char* path) const {
    std::vector<std::string> texts = Texts(path);
    Check(texts.size() == 1, "the document holds this element once", path);
    return texts.front();
  }

 private:
  void Register(const char* prefix, const char* uri) {
    xmlXPathRegisterNs(context_.get(), reinterpret_cast<const xmlChar*>(prefix),
                       reinterpret_cast<const xmlChar*>(uri));
  }

  // The order matters: members are destroyed in reverse, so the context goes before the document
  // it refers to.
  std::unique_ptr<xmlDoc, TDocDeleter> doc_;
  std::unique_ptr<xmlXPathContext, TContextDeleter> context_;
};

// "-?digits.two digits", read without the model's own parser.
Cents AmountCents(const std::string& text) {
  // Works on integers throughout, so no rounding can hide a difference. "-12.30" loses its sign,
  // has its point at 2 and a length of 5, gathers 1230 and returns -1230.
  std::string_view rest = text;
  const bool negative = rest.starts_with('-');
  if (negative) rest.remove_prefix(1);
  const std::size_t point = rest.find('.');
  // Texts such as "5" or ".50" fail here. At most 16 digits before the point and two after it make
  // 18, which a 64-bit integer holds.
  Check(point != std::string_view::npos && point > 0 && point <= 16 && rest.size() == point + 3,
        "an amount has two decimals", text);
  Cents cents = 0;
  for (char c : rest) {
    if (c == '.') continue;
    Check(c >= '0' && c <= '9', "an amount is digits", text);
    cents = cents * 10 + (c - '0');
  }
  return negative ? -cents : cents;
}

// An empty list sums to 0, so a document without such elements is compared with a total of zero.
Cents SumOf(const std::vector<std::string>& amounts) {
  Cents sum = 0;
  for (const std::string& amount : amounts) sum += AmountCents(amount);
  return sum;
}

// XML parsers hand every line break over as a line feed.
std::string AsParsed(std::string_view text) {
  // The pairs have to go first: replacing single carriage returns first would turn one "\r\n" into
  // two line feeds.
  return platform::ReplaceAll(platform::ReplaceAll(text, "\r\n", "\n"), "\r", "\n");
}

// Compares a CII document with the model from the bottom up: lines, then VAT groups, then document
// totals. CheckFormat calls it for version 1 drafts only.
void CheckAmounts(const TInvoice& invoice, const TParsedDocument& doc) {
  const char* kLineItem = "/rsm:CrossIndustryInvoice/rsm:SupplyChainTradeTransaction/ram:IncludedSupplyChainTradeLineItem";
  const char* kSettlement =
      "/rsm:CrossIndustryInvoice/rsm:SupplyChainTradeTransaction/ram:ApplicableHeaderTradeSettlement";
  const std::vector<std::string> names = doc.Texts(
      "/rsm:CrossIndustryInvoice/rsm:SupplyChainTradeTransaction/ram:IncludedSupplyChainTradeLineItem/"
      "ram:SpecifiedTradeProduct/ram:Name");
  const std::vector<std::string> line_totals = doc.Texts(
      "/rsm:CrossIndustryInvoice/rsm:SupplyChainTradeTransaction/ram:IncludedSupplyChainTradeLineItem/"
      "ram:SpecifiedLineTradeSettlement/ram:SpecifiedTradeSettlementLineMonetarySummation/ram:LineTotalAmount");
  const std::vector<TInvoiceLine>& lines = invoice.Lines();
  // The loops below index all these lists by the same i, so equal counts are required before any
  // element is read.
  Check(doc.Texts(kLineItem).size() == lines.size() && names.size() == lines.size() &&
            line_totals.size() == lines.size(),
        "one line item per line");
  // Texts returns document order, so this also requires the line items to stand in the order of
  // the draft's lines.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Check(names[i] == AsParsed(lines[i].Description), "a line's name reads back as its description", names[i]);
    Check(AmountCents(line_totals[i]) == lines[i].NetCents(), "a line total is the line's net", line_totals[i]);
  }

  const std::string settlement(kSettlement);
  const std::vector<TTaxTotal> taxes = invoice.Taxes();
  const std::vector<std::string> tax_amounts = doc.Texts((settlement + "/ram:ApplicableTradeTax/ram:CalculatedAmount").c_str());
  const std::vector<std::string> basis_amounts = doc.Texts((settlement + "/ram:ApplicableTradeTax/ram:BasisAmount").c_str());
  Check(tax_amounts.size() == taxes.size() && basis_amounts.size() == taxes.size(), "one VAT group per tax total");
  // Groups are matched by position as well, so the writer has to keep the order of Taxes().
  for (std::size_t i = 0; i < taxes.size(); ++i) {
    Check(AmountCents(tax_amounts[i]) == taxes[i].Tax && AmountCents(basis_amounts[i]) == taxes[i].Net,
          "a VAT group carries its tax total", tax_amounts[i] + " on " + basis_amounts[i]);
  }

  // Each total is held against the model and against the sum of its parts in the document, so an
  // error made in both places alike can still show.
  const std::string summation = settlement + "/ram:SpecifiedTradeSettlementHeaderMonetarySummation/";
  const Cents net = AmountCents(doc.Text((summation + "ram:LineTotalAmount").c_str()));
  const Cents basis = AmountCents(doc.Text((summation + "ram:TaxBasisTotalAmount").c_str()));
  const Cents tax = AmountCents(doc.Text((summation + "ram:TaxTotalAmount").c_str()));
  const Cents grand = AmountCents(doc.Text((summation + "ram:GrandTotalAmount").c_str()));
  const Cents due = AmountCents(doc.Text((summation + "ram:DuePayableAmount").c_str()));
  // The tax basis must equal the line total here, which leaves no room for allowances or charges
  // at document level.
  Check(net == invoice.NetCents() && basis == net && net == SumOf(line_totals) && net == SumOf(basis_amounts),
        "the net total is the sum of the lines and of the groups");
  Check(tax == invoice.TaxCents() && tax == SumOf(tax_amounts), "the tax total is the sum of the groups");
  // With a net of 18250.35 and a tax of 3410.71, gross and amount due must both be 21661.06.
  Check(grand == invoice.GrossCents() && grand == net + tax && due == grand, "the gross total is net plus tax");
}

// Read against the draft's settlement, which holds for both draft versions: a version 2 line's
// net includes its allowances and charges, and the totals those of the document.
void CheckUblAmounts(const TInvoice& invoice, const TParsedDocument& doc) {
  // Settle works out the expected amounts from the draft alone. Its line_nets run parallel to
  // Lines() and its groups to the tax subtotals, so both are compared by index.
  const TSettlement settlement = Settle(invoice);
  // Matching by local name lets one path serve the Invoice and the CreditNote, whose line elements
  // are named differently.
  const char* kLines = "/*/*[local-name() = 'InvoiceLine' or local-name() = 'CreditNoteLine']";
  const std::string lines_path(kLines);
  const std::vector<std::string> names = doc.Texts((lines_path + "/cac:Item/cbc:Name").c_str());
  const std::vector<std::string> line_totals = doc.Texts((lines_path + "/cbc:LineExtensionAmount").c_str());
  const std::vector<TInvoiceLine>& lines = invoice.Lines();
  Check(doc.Texts(kLines).size() == lines.size() && names.size() == lines.size() &&
            line_totals.size() == lines.size(),
        "one invoice line per line");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Check(names[i] == AsParsed(lines[i].Description), "a line's name reads back as its description", names[i]);
    Check(AmountCents(line_totals[i]) == settlement.line_nets[i], "a line total is the line's net", line_totals[i]);
  }

  const std::vector<TTaxTotal>& taxes = settlement.groups;
  // Both paths go through TaxSubtotal, so a tax total without subtotals adds nothing to these
  // lists.
  const std::vector<std::string> tax_amounts = doc.Texts("/*/cac:TaxTotal/cac:TaxSubtotal/cbc:TaxAmount");
  const std::vector<std::string> basis_amounts = doc.Texts("/*/cac:TaxTotal/cac:TaxSubtotal/cbc:TaxableAmount");
  Check(tax_amounts.size() == taxes.size() && basis_amounts.size() == taxes.size(), "one tax subtotal per tax total");
  for (std::size_t i = 0; i < taxes.size(); ++i) {
    Check(AmountCents(tax_amounts[i]) == taxes[i].Tax && AmountCents(basis_amounts[i]) == taxes[i].Net,
          "a tax subtotal carries its tax total", tax_amounts[i] + " on " + basis_amounts[i]);
  }

  const Cents net = AmountCents(doc.Text("/*/cac:LegalMonetaryTotal/cbc:LineExtensionAmount"));
  const Cents basis = AmountCents(doc.Text("/*/cac:LegalMonetaryTotal/cbc:TaxExclusiveAmount"));
  // The predicate picks the tax total that has a breakdown. A second one in the accounting
  // currency would otherwise make Text find two amounts and fail.
  const Cents tax = AmountCents(doc.Text("/*/cac:TaxTotal[cac:TaxSubtotal]/cbc:TaxAmount"));
  const Cents grand = AmountCents(doc.Text("/*/cac:LegalMonetaryTotal/cbc:TaxInclusiveAmount"));
  const Cents due = AmountCents(doc.Text("/*/cac:LegalMonetaryTotal/cbc:PayableAmount"));
  Check(net == settlement.line_total && net == SumOf(line_totals), "the net total is the sum of the lines");
  // Unlike in CheckAmounts, the basis is not required to equal the line total, because the
  // settlement may place amounts between the two.
  Check(basis == settlement.tax_basis && basis == SumOf(basis_amounts), "the tax basis is the sum of the subtotals");
  Check(tax == settlement.tax && tax == SumOf(tax_amounts), "the tax total is the sum of the subtotals");
  Check(grand == settlement.gross && grand == basis + tax, "the gross total is basis plus tax");
  // The amount due is compared with the settlement only, not with the gross.
  Check(due == settlement.due, "the amount due is the settlement's");
  // For a version 1 draft the expected code is EUR, without a look at its currency field.
  const std::string currency = invoice.Version() >= 2 ? std::string(invoice.GetValue("currency")) : "EUR";
  Check(doc.Text("/*/cbc:DocumentCurrencyCode") == currency, "the document currency is the draft's", currency);
  // The VAT in the accounting currency stands in a tax total of its own.
  Check(doc.Texts("//*[contains(local-name(), 'Amount')][not(ancestor::cac:TaxTotal[not(cac:TaxSubtotal)])]"
                  "[not(@currencyID = /*/cbc:DocumentCurrencyCode)]")
            .empty(),
        "every amount states the document's currency");
}

// The document, or std::nullopt when validation refused the draft (checked to be exactly
// the validation messages).
std::optional<std::string> CheckFormat(const TInvoice& invoice, TFormat format) {
  // Validate runs first to record what BuildInvoiceXml has to agree with: no messages, a list of
  // messages, or a range error. The build below must then end the same way.
  TMessages errors;
  std::optional<std::string> validation_failure;
  try {
    invoice.Validate(errors, format);
  } catch (const TRangeError& e) {
    // Kept rather than reported, since a range error is an accepted outcome as long as the build
    // ends with the same text.
    validation_failure = e.what();
  }
  try {
    std::string xml = BuildInvoiceXml(invoice, format);
    // Catches a build that succeeds although validation objected or threw.
    Check(!validation_failure && errors.empty(), "a document is written only for a draft that passes validation");
    // The amounts are checked against the first version's arithmetic; the second version's is
    // the settlement's own (its tests and the official check cover it).
    if (invoice.Version() == 1) {
      TParsedDocument doc(xml);
      if (format == TFormat::kXRechnungUbl) {
        CheckUblAmounts(invoice, doc);
      } else {
        CheckAmounts(invoice, doc);
      }
    }
    // Drafts of either version return their document, so the caller can compare formats even where
    // the amounts were not read back.
    return xml;
  } catch (const TArgumentError& e) {
    // The text must match in full, so a message that is lost, added or reordered on the way into
    // the exception fails here.
    Check(!errors.empty() && e.what() == MessagesText(errors), "a refused draft reports its validation messages",
          e.what());
  } catch (const TRangeError& e) {
    // An empty optional is unequal to any string, so a range error that first appears during the
    // build fails this check too.
    Check(validation_failure == std::string(e.what()), "only validation's own range error ends the document",
          e.what());
  }
  // Reached after either kind of refusal; the caller reads it as a draft this format does not
  // accept.
  return std::nullopt;
}

// Header keys of the first draft version: a draft holding only these means the same in both.
bool HoldsOnlyFirstVersionKeys(const TInvoice& invoice) {
  // A key missing from this list makes the caller skip the version comparison without a word, so a
  // gap here costs coverage and raises no failure.
  static const std::string_view kKeys[] = {
      "number", "date", "delivery_date", "due_date", "note", "currency", "expected_gross", "seller_name",
      "seller_street", "seller_zip", "seller_city", "seller_country", "seller_email", "buyer_name", "buyer_street",
      "buyer_zip", "buyer_city", "buyer_country", "buyer_email", "seller_vat", "seller_tax", "seller_id",
      "seller_legal_id", "account_name", "iban", "buyer_reference", "order_reference", "contact_name",
      "contact_phone", "contact_email", "exemption_reason"};
  for (std::size_t i = 0; i < invoice.Fields().Count(); ++i) {
    // Names are put into lower case first, so "Number" counts as "number". A draft without fields
    // passes.
    const std::string key = platform::LowerCase(invoice.Fields().NameAt(i));
    if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) return false;
  }
  return true;
}

// The second version holds the first: the same data read as version 2 gives the same document.
void CheckSameAsVersion2(const TInvoice& invoice, TFormat format, const std::string& document) {
  // Works on a copy in which only the version changes, so the caller's draft can be used for the
  // next format.
  TInvoice as_version2 = invoice;
  as_version2.SetVersion(2);
  TMessages errors;
  // Validating separately lets a failure name the first message. The build alone would end in an
  // exception that is not caught here.
  as_version2.Validate(errors, format);
  Check(errors.empty(), "what the first version accepts, the second does", errors.empty() ? "" : errors.front());
  // The comparison is byte for byte, so even a change in layout or element order between the
  // versions fails.
  Check(BuildInvoiceXml(as_version2, format) == document, "the second version writes the first's document");
}

// Changes the first occurrence only and leaves the text alone when there is none. The caller
// notices a missed replacement through the comparison that follows.
void Replace(std::string* text, std::string_view from, std::string_view to) {
  const std::size_t pos = text->find(from);
  if (pos != std::string::npos) text->replace(pos, from.size(), to);
}

}  // namespace
}  // namespace rechnung::fuzz

// libFuzzer calls this once before the first input, so the process-wide setup of libxml2 is not
// repeated per run. The parse flags hold only for reading a document; the handler also silences
// messages from elsewhere, such as XPath.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  xmlInitParser();
  xmlSetGenericErrorFunc(nullptr, rechnung::fuzz::IgnoreXmlMessage);
  return 0;
}

// Each input is a draft file that is loaded once and then written in three formats. The results
// are compared with each other, across syntaxes, draft versions and profiles, after CheckFormat
// has tested each alone.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rechnung;
  TInvoice invoice;
  try {
    invoice.Load(fuzz::InputPath(data, size));
  } catch (const std::exception&) {
    return 0;  // what a load may throw is the draft-load target's concern
  }
  std::optional<std::string> zugferd = fuzz::CheckFormat(invoice, TFormat::kZugferd);
  std::optional<std::string> xrechnung = fuzz::CheckFormat(invoice, TFormat::kXRechnung);
  std::optional<std::string> ubl = fuzz::CheckFormat(invoice, TFormat::kXRechnungUbl);
  // Only acceptance is compared, since the CII and UBL texts differ by nature. A rule applied in
  // just one of the syntaxes shows up here.
  fuzz::Check(ubl.has_value() == xrechnung.has_value(), "XRechnung's rules decide in either syntax");
  // Other drafts are left out because a key from outside the list may mean something in version 2
  // only.
  if (invoice.Version() == 1 && fuzz::HoldsOnlyFirstVersionKeys(invoice)) {
    if (zugferd) fuzz::CheckSameAsVersion2(invoice, TFormat::kZugferd, *zugferd);
    if (xrechnung) fuzz::CheckSameAsVersion2(invoice, TFormat::kXRechnung, *xrechnung);
  }
  // With only one of the two documents present there is nothing to compare, as when XRechnung
  // refuses a draft that ZUGFeRD accepts.
  if (zugferd && xrechnung) {
    // The two documents differ only in the guideline identifier. Tested on the XRechnung
    // text, whose identifier starts with the other one.
    std::string as_zugferd = *xrechnung;
    // The angle brackets tie the match to the whole text of an element, so an identifier that is
    // merely part of a longer text stays as it is.
    fuzz::Replace(&as_zugferd, std::string(">") + std::string(fuzz::kXRechnungGuidelineId) + "<",
                  std::string(">") + std::string(fuzz::kEn16931GuidelineId) + "<");
    fuzz::Check(as_zugferd == *zugferd, "the formats differ only in the guideline identifier");
  }
  return 0;
}
