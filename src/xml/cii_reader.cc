// Reading a CII invoice into a draft, for both generations of the schema (cii_dialect.h): the
// same elements the CII writer writes, read back term by term, and the document's totals. This
// file reads the document's frame and header and the dates and amounts every part reads.
#include <algorithm>
#include <string>
#include <vector>

#include "errors.h"
#include "model/amount.h"
#include "platform/text.h"
#include "xml/business_terms.h"
#include "xml/cii_reader.h"
#include "xml/import_catalogue.h"

namespace rechnung::reading {
namespace cii {
namespace {

constexpr std::string_view kDateFormat = "102";  // UNTDID 2379: yyyymmdd

}  // namespace

std::string In(std::string_view parent, std::string_view child) {
  return std::string(parent) + "/" + std::string(child);
}

// Formats the value and parses the text again, so the parser's own limits decide and are not
// repeated here. The parsed number is dropped; only a TConversionError counts as a no, and any
// other exception passes through. With may_be_negative, -2 goes to the parser that accepts a sign.
bool DraftHolds(Currency value, bool may_be_negative) {
  const std::string text = FormatQuantity(value);
  try {
    may_be_negative ? ParseSignedAmount(text) : ParseAmount(text);
    return true;
  } catch (const TConversionError&) {
    return false;
  }
}

// The order matters. The header comes first because IsInvoiceDate compares later dates with the
// draft's date. The lines come last, although they stand first in the transaction, because
// UseCurrency compares their amounts with the draft's currency, which has to be known by then. A
// missing part is skipped, and without a transaction the result still tells the syntax and
// profile.
TDocumentKind TCiiReader::Read() {
  context_.Use(root_);
  TDocumentKind kind = ReadContext();
  ReadHeader();
  const std::optional<TXmlElement> transaction = context_.First(root_, dialect_.transaction);
  if (transaction) {
    if (const std::optional<TXmlElement> agreement = context_.First(*transaction, dialect_.header_agreement)) {
      ReadAgreement(*agreement);
    }
    if (const std::optional<TXmlElement> delivery = context_.First(*transaction, dialect_.header_delivery)) {
      ReadDelivery(*delivery);
    }
    if (const std::optional<TXmlElement> settlement = context_.First(*transaction, dialect_.header_settlement)) {
      ReadSettlement(*settlement);
    }
    for (const TXmlElement& item : context_.All(*transaction, kLineItem)) ReadLine(item);
  }
  // Has to run after all reading: what has not been marked as used by now is reported, so an
  // earlier call would name elements that are still to be read.
  context_.ReportUnread(root_, kLineItem);
  return kind;
}

// Without a context element the result carries the syntax alone. The profile is compared as a
// whole string, so under the D16B dialect "urn:factur-x.eu:1p0:minimum" counts as a profile
// without lines, while a longer identifier that merely begins so does not.
TDocumentKind TCiiReader::ReadContext() {
  TDocumentKind kind;
  kind.syntax = std::string(dialect_.syntax);
  const std::optional<TXmlElement> context = context_.First(root_, dialect_.document_context);
  if (!context) return kind;
  kind.profile = context_.Value(*context, "ram:GuidelineSpecifiedDocumentContextParameter/ram:ID", "BT-24")
                     .value_or("");
  const std::span<const std::string_view> without_lines = dialect_.profiles_without_lines;
  kind.has_no_lines_by_profile =
      std::find(without_lines.begin(), without_lines.end(), kind.profile) != without_lines.end();
  // A document that is no test says nothing the draft lacks; a test document is named.
  for (const TXmlElement& test : context_.All(*context, "ram:TestIndicator/udt:Indicator")) {
    if (platform::TrimView(test.Text()) == "false") context_.Use(test);
  }
  // BT-23: the draft holds only a business process other than the one it states by default.
  if (const std::optional<std::string> process =
          context_.Value(*context, "ram:BusinessProcessSpecifiedDocumentContextParameter/ram:ID", "process_id")) {
    if (*process != kBusinessProcessId) context_.SetField("process_id", *process);
  }
  return kind;
}

void TCiiReader::ReadHeader() {
  const std::optional<TXmlElement> header = context_.First(root_, dialect_.header);
  if (!header) return;
  context_.TakeField("number", *header, "ram:ID");
  context_.TakeField("type", *header, "ram:TypeCode");
  TakeDate("date", *header, "ram:IssueDateTime/udt:DateTimeString");
  // The field "note" is the first note when it has no subject; the draft states it before
  // the others, which keep their order.
  const std::vector<TXmlElement> notes = context_.All(*header, "ram:IncludedNote");
  // With a first note that has no subject and a second that has one, the first fills the field
  // "note" and the second becomes notes[1]. If the first has a subject, all of them go to the
  // list. A later note without a subject goes there too, with an empty Subject.
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (i == 0 && context_.All(notes[i], "ram:SubjectCode").empty()) {
      context_.TakeField("note", notes[i], "ram:Content");
      continue;
    }
    context_.Use(notes[i]);
    TNote note;
    note.Text = context_.Value(notes[i], "ram:Content", "BT-22").value_or("");
    note.Subject = context_.Value(notes[i], "ram:SubjectCode", "BT-21").value_or("");
    // Reported before the note is stored: the size plus one is then the position it will get,
    // counted from one, and its text has not been moved away yet.
    context_.Hit("notes[" + std::to_string(Invoice().Notes().size() + 1) + "] = " + NoteSummary(note) +
                 std::string(catalogue::kFromXml));
    Invoice().Notes().push_back(std::move(note));
  }
}

// A missing format attribute counts as 102. An element of another format is passed over before
// anything of it is marked as used, so it can still be reported. The first element that fits ends
// the search: after one with format 610, a following one with 102 and 20240131 gives 2024-01-31.
std::optional<std::string> TCiiReader::Date(const TXmlElement& from, std::string_view path) {
  for (const TXmlElement& element : context_.All(from, path)) {
    const std::optional<std::string> format = element.Attribute("format");
    if (format && *format != kDateFormat) continue;
    context_.UseAttribute(element, "format");
    return context_.IsoDate(element, context_.Text(element));
  }
  return std::nullopt;
}

// Without a usable date the field keeps what it had.
void TCiiReader::TakeDate(std::string_view key, const TXmlElement& from, std::string_view path) {
  if (const std::optional<std::string> date = Date(from, path)) context_.SetField(key, *date);
}

// Needs the header to have been read, since it compares with the draft's "date". Both checks come
// before the element is marked as used, so a date that differs stays unread.
bool TCiiReader::IsInvoiceDate(const TXmlElement& element) {
  if (element.Attribute("format").value_or(std::string(kDateFormat)) != kDateFormat ||
      context_.IsoDate(element, element.Text()) != Invoice().GetValue("date")) {
    return false;
  }
  context_.Use(element);
  context_.UseAttribute(element, "format");
  return true;
}

// Marks only the attribute, never the amount. In a EUR invoice "EUR" is marked, also with spaces
// around it, while "USD" stays unread. An amount without the attribute needs nothing.
void TCiiReader::UseCurrency(const TXmlElement& amount) {
  const std::optional<std::string> currency = amount.Attribute("currencyID");
  if (currency && platform::TrimView(*currency) == Invoice().GetValue("currency")) {
    context_.UseAttribute(amount, "currencyID");
  }
}

// The amount is returned whatever its currency; nothing is converted.
Cents TCiiReader::Money(const TXmlElement& amount) {
  UseCurrency(amount);
  return context_.Money(amount);
}

// The counterpart of Money for values kept as Currency, the type that DraftHolds checks.
Currency TCiiReader::Decimal(const TXmlElement& amount) {
  UseCurrency(amount);
  return context_.Decimal(amount);
}

// A missing type code passes as VAT. Another one is only reported under the subject; nothing is
// returned, so the caller goes on reading the same tax element.
void TCiiReader::ReadTaxType(const TXmlElement& tax, const std::string& subject) {
  const std::optional<std::string> type = context_.Value(tax, "ram:TypeCode", subject);
  if (type && *type != kVatTypeCode) context_.NotTaken(subject + std::string(catalogue::kOtherTax), *type);
}

}  // namespace cii
namespace {

// Profiles of ZUGFeRD 2.x and Factur-X that carry no invoice lines.
constexpr std::string_view kProfilesWithoutLines[] = {"urn:factur-x.eu:1p0:minimum", "urn:factur-x.eu:1p0:basicwl"};

// The two members for ZUGFeRD 1.0, mandate_in_payment_means and sales_order_reference_type, keep
// their defaults, false and empty. The initialisers must follow the order of the struct's members.
// The table is static, and so is the array its span points to, because the reader keeps only a
// reference to the dialect.
constexpr TCiiDialect kD16b = {
    .syntax = "CII",
    .document_context = "rsm:ExchangedDocumentContext",
    .header = "rsm:ExchangedDocument",
    .transaction = "rsm:SupplyChainTradeTransaction",
    .header_agreement = "ram:ApplicableHeaderTradeAgreement",
    .header_delivery = "ram:ApplicableHeaderTradeDelivery",
    .header_settlement = "ram:ApplicableHeaderTradeSettlement",
    .header_summation = "ram:SpecifiedTradeSettlementHeaderMonetarySummation",
    .line_agreement = "ram:SpecifiedLineTradeAgreement",
    .line_delivery = "ram:SpecifiedLineTradeDelivery",
    .line_settlement = "ram:SpecifiedLineTradeSettlement",
    .line_summation = "ram:SpecifiedTradeSettlementLineMonetarySummation",
    .line_accounting_account = "ram:ReceivableSpecifiedTradeAccountingAccount",
    .rate = "ram:RateApplicablePercent",
    .document_id = "ram:IssuerAssignedID",
    .profiles_without_lines = kProfilesWithoutLines,
};

}  // namespace

// The reader lives for this one call and holds references only; the results go into the caller's
// context and totals.
TDocumentKind ReadCiiDocument(const TXmlElement& root, TReadContext& context, TStatedTotals& totals,
                              const TCiiDialect& dialect) {
  return cii::TCiiReader(root, context, totals, dialect).Read();
}

// Binds the prefixes used in the dialect's names and in the reader's paths. The namespaces of rsm,
// ram and udt must stay the same as those the writer declares on its root element.
std::vector<TPrefix> CiiPrefixes() {
  return {{"rsm", "urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100"},
          {"ram", "urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100"},
          {"udt", "urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100"},
          {"qdt", "urn:un:unece:uncefact:data:standard:QualifiedDataType:100"}};
}

TDocumentKind ReadCiiInvoice(const TXmlElement& root, TReadContext& context, TStatedTotals& totals) {
  return ReadCiiDocument(root, context, totals, kD16b);
}

}  // namespace rechnung::reading
