// Reading a CII invoice into a draft, for both generations of the schema (cii_dialect.h): the
// same elements the CII writer writes, read back term by term, and the document's totals.
#include <algorithm>
#include <string>
#include <vector>

#include "errors.h"
#include "model/amount.h"
#include "platform/base64.h"
#include "platform/text.h"
#include "xml/business_terms.h"
#include "xml/cii_dialect.h"
#include "xml/import_catalogue.h"

namespace rechnung::reading {
namespace {

constexpr std::string_view kLineItem = "ram:IncludedSupplyChainTradeLineItem";
constexpr std::string_view kDateFormat = "102";  // UNTDID 2379: yyyymmdd
constexpr std::string_view kDays = "DAY";         // UN/ECE Recommendation 20

// "parent/child" of a path.
std::string In(std::string_view parent, std::string_view child) {
  return std::string(parent) + "/" + std::string(child);
}

// Whether the draft file holds the number, as its reader reads it back: no more than nine
// whole digits, and a sign only for a line's quantity.
bool DraftHolds(Currency value, bool may_be_negative) {
  const std::string text = FormatQuantity(value);
  try {
    may_be_negative ? ParseSignedAmount(text) : ParseAmount(text);
    return true;
  } catch (const TConversionError&) {
    return false;
  }
}

bool DraftHoldsCharge(const TAllowanceCharge& charge) {
  for (const std::optional<Currency>& value : {charge.Amount, charge.Base, charge.Percent}) {
    if (value && !DraftHolds(*value, false)) return false;
  }
  return true;
}

class TCiiReader {
 public:
  TCiiReader(const TXmlElement& root, TReadContext& context, TStatedTotals& totals, const TCiiDialect& dialect)
      : root_(root), context_(context), totals_(totals), dialect_(dialect) {}

  TDocumentKind Read() {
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
    context_.ReportUnread(root_, kLineItem);
    return kind;
  }

 private:
  TDocumentKind ReadContext() {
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

  void ReadHeader() {
    const std::optional<TXmlElement> header = context_.First(root_, dialect_.header);
    if (!header) return;
    context_.TakeField("number", *header, "ram:ID");
    context_.TakeField("type", *header, "ram:TypeCode");
    TakeDate("date", *header, "ram:IssueDateTime/udt:DateTimeString");
    // The field "note" is the first note when it has no subject; the draft states it before
    // the others, which keep their order.
    const std::vector<TXmlElement> notes = context_.All(*header, "ram:IncludedNote");
    for (std::size_t i = 0; i < notes.size(); ++i) {
      if (i == 0 && context_.All(notes[i], "ram:SubjectCode").empty()) {
        context_.TakeField("note", notes[i], "ram:Content");
        continue;
      }
      context_.Use(notes[i]);
      TNote note;
      note.Text = context_.Value(notes[i], "ram:Content", "BT-22").value_or("");
      note.Subject = context_.Value(notes[i], "ram:SubjectCode", "BT-21").value_or("");
      context_.Hit("notes[" + std::to_string(Invoice().Notes().size() + 1) + "] = " + NoteSummary(note) +
                   std::string(catalogue::kFromXml));
      Invoice().Notes().push_back(std::move(note));
    }
  }

  // The first date element along the path with "yyyymmdd" under format 102, as an ISO date;
  // one of another format (a week, a month) is named, not taken.
  std::optional<std::string> Date(const TXmlElement& from, std::string_view path) {
    for (const TXmlElement& element : context_.All(from, path)) {
      const std::optional<std::string> format = element.Attribute("format");
      if (format && *format != kDateFormat) continue;
      context_.UseAttribute(element, "format");
      return context_.IsoDate(element, context_.Text(element));
    }
    return std::nullopt;
  }

  void TakeDate(std::string_view key, const TXmlElement& from, std::string_view path) {
    if (const std::optional<std::string> date = Date(from, path)) context_.SetField(key, *date);
  }

  // Whether a date element states the invoice's date (BT-2); it is read then.
  bool IsInvoiceDate(const TXmlElement& element) {
    if (element.Attribute("format").value_or(std::string(kDateFormat)) != kDateFormat ||
        context_.IsoDate(element, element.Text()) != Invoice().GetValue("date")) {
      return false;
    }
    context_.Use(element);
    context_.UseAttribute(element, "format");
    return true;
  }

  // An amount's currencyID says nothing the draft lacks when it is the invoice's currency;
  // another currency is left to be named.
  void UseCurrency(const TXmlElement& amount) {
    const std::optional<std::string> currency = amount.Attribute("currencyID");
    if (currency && platform::TrimView(*currency) == Invoice().GetValue("currency")) {
      context_.UseAttribute(amount, "currencyID");
    }
  }
  Cents Money(const TXmlElement& amount) {
    UseCurrency(amount);
    return context_.Money(amount);
  }
  Currency Decimal(const TXmlElement& amount) {
    UseCurrency(amount);
    return context_.Decimal(amount);
  }

  // HeldDecimal for a line's value, which the draft file must hold too; one it cannot hold is
  // named.
  std::optional<Currency> LineDecimal(const TXmlElement& element, const std::string& subject, bool may_be_negative) {
    const std::optional<Currency> value = context_.HeldDecimal(element, subject);
    if (!value || DraftHolds(*value, may_be_negative)) return value;
    const std::string_view why = may_be_negative ? catalogue::kTooLargeForDraft : catalogue::kNegativeOrTooLargeForDraft;
    context_.NotTaken(subject + std::string(why), FormatQuantity(*value));
    return std::nullopt;
  }

  // The draft knows VAT only: another tax (ZUGFeRD 1.0 has insurance tax) is named, and its
  // category and rate are taken as they stand.
  void ReadTaxType(const TXmlElement& tax, const std::string& subject) {
    const std::optional<std::string> type = context_.Value(tax, "ram:TypeCode", subject);
    if (type && *type != kVatTypeCode) context_.NotTaken(subject + std::string(catalogue::kOtherTax), *type);
  }

  void ReadAgreement(const TXmlElement& agreement) {
    context_.TakeField("buyer_reference", agreement, "ram:BuyerReference");
    if (const std::optional<TXmlElement> seller = context_.First(agreement, "ram:SellerTradeParty")) {
      ReadParty(*seller, "seller");
    }
    if (const std::optional<TXmlElement> buyer = context_.First(agreement, "ram:BuyerTradeParty")) {
      ReadParty(*buyer, "buyer");
    }
    if (const std::optional<TXmlElement> representative =
            context_.First(agreement, "ram:SellerTaxRepresentativeTradeParty")) {
      ReadTaxRepresentative(*representative);
    }
    context_.TakeField("sales_order_reference", agreement, In("ram:SellerOrderReferencedDocument", dialect_.document_id));
    context_.TakeField("order_reference", agreement, In("ram:BuyerOrderReferencedDocument", dialect_.document_id));
    context_.TakeField("contract_reference", agreement, In("ram:ContractReferencedDocument", dialect_.document_id));
    for (const TXmlElement& document : context_.All(agreement, "ram:AdditionalReferencedDocument")) {
      ReadAdditionalDocument(document);
    }
    if (const std::optional<TXmlElement> project = context_.First(agreement, "ram:SpecifiedProcuringProject")) {
      context_.TakeField("project_reference", *project, "ram:ID");
      // The project's name is not part of the draft; the writer names every project alike.
      const std::optional<std::string> name = context_.Value(*project, "ram:Name", "BT-11");
      if (name && *name != "Projekt") context_.NotTaken("BT-11 Projektname", *name);
    }
  }

  void ReadParty(const TXmlElement& party, const std::string& prefix) {
    context_.Use(party);
    const bool is_seller = prefix == "seller";
    // BT-29/BT-46: a global identifier with its scheme, or the party's own one.
    bool id_taken = false;
    for (const TXmlElement& id : context_.All(party, "ram:GlobalID")) {
      if (id_taken) break;
      context_.SetField(prefix + "_id", context_.Text(id));
      context_.TakeAttribute(prefix + "_id_scheme", id, "schemeID");
      id_taken = true;
    }
    if (!id_taken) {
      if (const std::optional<TXmlElement> id = context_.First(party, "ram:ID")) {
        context_.SetField(prefix + "_id", context_.Text(*id));
      }
    }
    context_.TakeField(prefix + "_name", party, "ram:Name");
    if (is_seller) context_.TakeField("seller_legal_info", party, "ram:Description");
    if (const std::optional<TXmlElement> legal = context_.First(party, "ram:SpecifiedLegalOrganization")) {
      context_.Use(*legal);
      if (is_seller) TakeIdentifier("seller_legal_id", *legal, "ram:ID");
      context_.TakeField(prefix + "_trading_name", *legal, "ram:TradingBusinessName");
    }
    if (const std::optional<TXmlElement> contact = context_.First(party, "ram:DefinedTradeContact")) {
      const std::string contact_prefix = is_seller ? "contact" : "buyer_contact";
      context_.TakeField(contact_prefix + "_name", *contact, "ram:PersonName");
      context_.TakeField(contact_prefix + "_phone", *contact, "ram:TelephoneUniversalCommunication/ram:CompleteNumber");
      context_.TakeField(contact_prefix + "_email", *contact, "ram:EmailURIUniversalCommunication/ram:URIID");
    }
    if (const std::optional<TXmlElement> address = context_.First(party, "ram:PostalTradeAddress")) {
      ReadAddress(*address, prefix);
    }
    if (const std::optional<TXmlElement> uri = context_.First(party, "ram:URIUniversalCommunication/ram:URIID")) {
      const std::string scheme = platform::Trim(uri->Attribute("schemeID").value_or(""));
      if (scheme == kEmailScheme) {
        context_.UseAttribute(*uri, "schemeID");
        context_.SetField(prefix + "_email", context_.Text(*uri));
      } else {
        context_.SetField(prefix + "_endpoint", context_.Text(*uri));
        context_.TakeAttribute(prefix + "_endpoint_scheme", *uri, "schemeID");
      }
    }
    for (const TXmlElement& registration : context_.All(party, "ram:SpecifiedTaxRegistration/ram:ID")) {
      const std::string scheme = platform::Trim(registration.Attribute("schemeID").value_or(""));
      std::string key;
      if (scheme == "VA") key = prefix + "_vat";
      if (scheme == kTaxNumberScheme && is_seller) key = "seller_tax";
      if (key.empty() || !Invoice().GetValue(key).empty()) continue;
      context_.UseAttribute(registration, "schemeID");
      context_.SetField(key, context_.Text(registration));
    }
  }

  // BG-5, BG-8, BG-12 and BG-15 alike.
  void ReadAddress(const TXmlElement& address, const std::string& prefix) {
    context_.TakeField(prefix + "_zip", address, "ram:PostcodeCode");
    context_.TakeField(prefix + "_street", address, "ram:LineOne");
    context_.TakeField(prefix + "_street2", address, "ram:LineTwo");
    context_.TakeField(prefix + "_street3", address, "ram:LineThree");
    context_.TakeField(prefix + "_city", address, "ram:CityName");
    context_.TakeField(prefix + "_country", address, "ram:CountryID");
    context_.TakeField(prefix + "_subdivision", address, "ram:CountrySubDivisionName");
  }

  // An identifier with its scheme: key and key + "_scheme".
  void TakeIdentifier(const std::string& key, const TXmlElement& from, std::string_view path) {
    const std::optional<TXmlElement> id = context_.First(from, path);
    if (!id) return;
    context_.SetField(key, context_.Text(*id));
    context_.TakeAttribute(key + "_scheme", *id, "schemeID");
  }

  // An identifier of the party's own (ram:ID), or else a global one with its scheme.
  void TakePartyIdentifier(const std::string& key, const TXmlElement& party) {
    if (context_.First(party, "ram:ID")) {
      context_.TakeField(key, party, "ram:ID");
    } else {
      TakeIdentifier(key, party, "ram:GlobalID");
    }
  }

  void ReadTaxRepresentative(const TXmlElement& party) {
    context_.TakeField("taxrep_name", party, "ram:Name");
    if (const std::optional<TXmlElement> address = context_.First(party, "ram:PostalTradeAddress")) {
      ReadAddress(*address, "taxrep");
    }
    for (const TXmlElement& registration : context_.All(party, "ram:SpecifiedTaxRegistration/ram:ID")) {
      if (platform::Trim(registration.Attribute("schemeID").value_or("")) != "VA") continue;
      context_.UseAttribute(registration, "schemeID");
      context_.SetField("taxrep_vat", context_.Text(registration));
    }
  }

  // BG-24: supporting documents (type 916) become attachments; an embedded file is handed to
  // the caller, who stores it beside the draft. The tender (type 50) and the invoiced object
  // (type 130) are references of their own, each taken once; another reference stays unread,
  // its type with it, and is named.
  void ReadAdditionalDocument(const TXmlElement& document) {
    const std::optional<TXmlElement> type = context_.First(document, "ram:TypeCode");
    const std::string type_code = type ? platform::Trim(type->Text()) : std::string();
    if (type_code == kTenderOrLotCode && Invoice().GetValue("tender_reference").empty()) {
      context_.Use(*type);
      context_.TakeField("tender_reference", document, dialect_.document_id);
      return;
    }
    if (type_code == kInvoicedObjectCode && Invoice().GetValue("object_id").empty()) {
      context_.Use(*type);
      context_.TakeField("object_id", document, dialect_.document_id);
      context_.TakeField("object_id_scheme", document, "ram:ReferenceTypeCode");
      return;
    }
    if (type_code != kSupportingDocumentCode) return;
    context_.Use(*type);
    context_.Use(document);
    TAttachment attachment;
    attachment.Id = context_.Value(document, dialect_.document_id, "BT-122").value_or("");
    attachment.Uri = context_.Value(document, "ram:URIID", "BT-124").value_or("");
    attachment.Description = context_.Value(document, "ram:Name", "BT-123").value_or("");
    std::vector<TEmbeddedFile>& files = context_.Result().files;
    const std::size_t index = Invoice().Attachments().size();
    if (const std::optional<TXmlElement> object = context_.First(document, "ram:AttachmentBinaryObject")) {
      attachment.Mime = platform::Trim(object->Attribute("mimeCode").value_or(""));
      context_.UseAttribute(*object, "mimeCode");
      context_.UseAttribute(*object, "filename");
      files.push_back({index, object->Attribute("filename").value_or(""), DecodedAttachment(*object)});
    }
    context_.Hit("attachments[" + std::to_string(index + 1) + "] = " +
                 std::string(AttachmentReference(attachment)) + std::string(catalogue::kFromXml));
    Invoice().Attachments().push_back(std::move(attachment));
  }

  std::string DecodedAttachment(const TXmlElement& object);

  void ReadDelivery(const TXmlElement& delivery) {
    if (const std::optional<TXmlElement> party = context_.First(delivery, "ram:ShipToTradeParty")) {
      TakePartyIdentifier("delivery_location_id", *party);
      context_.TakeField("delivery_name", *party, "ram:Name");
      if (const std::optional<TXmlElement> address = context_.First(*party, "ram:PostalTradeAddress")) {
        ReadAddress(*address, "delivery");
      }
    }
    TakeDate("delivery_date", delivery, "ram:ActualDeliverySupplyChainEvent/ram:OccurrenceDateTime/udt:DateTimeString");
    context_.TakeField("despatch_advice", delivery, In("ram:DespatchAdviceReferencedDocument", dialect_.document_id));
    context_.TakeField("receiving_advice", delivery, In("ram:ReceivingAdviceReferencedDocument", dialect_.document_id));
  }

  void ReadSettlement(const TXmlElement& settlement);
  void ReadPaymentMeans(const TXmlElement& settlement);
  void ReadTaxGroups(const TXmlElement& settlement);
  void ReadTaxPoint(const TXmlElement& tax);
  void ReadSummation(const TXmlElement& summation);
  void ReadPeriod(const TXmlElement& from, std::string_view start_key, std::string_view end_key);
  void ReadDiscountTerms(const std::vector<TXmlElement>& terms);
  std::optional<TAllowanceCharge> ReadAllowanceCharge(const TXmlElement& element, bool document_level,
                                                      std::string_view subject);
  std::optional<TAllowanceCharge> ReadLogisticsCharge(const TXmlElement& element);
  std::optional<TAllowanceCharge> Held(TAllowanceCharge charge, std::string_view subject);
  void ReadChargeTax(const TXmlElement& tax, TAllowanceCharge& charge);
  void AddCharge(TAllowanceCharge charge);
  void ReadLine(const TXmlElement& item);
  bool IsTextOnly(const TXmlElement& item) const;
  bool ReadLineInto(const TXmlElement& item, TInvoiceLine& line, std::optional<Cents>& stated_net);

  TInvoice& Invoice() { return context_.Invoice(); }

  const TXmlElement& root_;
  TReadContext& context_;
  TStatedTotals& totals_;
  const TCiiDialect& dialect_;
};

std::string TCiiReader::DecodedAttachment(const TXmlElement& object) {
  const std::string text = context_.Text(object);
  std::optional<std::string> bytes = platform::Base64Decode(text);
  if (!bytes) {
    throw TConversionError(std::string(catalogue::kBadAttachment) + "ram:AttachmentBinaryObject" +
                           std::string(catalogue::kAtLine) + std::to_string(object.Line()) + ")");
  }
  return std::move(*bytes);
}

void TCiiReader::ReadSettlement(const TXmlElement& settlement) {
  context_.TakeField("creditor_id", settlement, "ram:CreditorReferenceID");
  context_.TakeField("payment_reference", settlement, "ram:PaymentReference");
  context_.TakeField("tax_currency", settlement, "ram:TaxCurrencyCode");
  context_.TakeField("currency", settlement, "ram:InvoiceCurrencyCode");
  if (const std::optional<TXmlElement> payee = context_.First(settlement, "ram:PayeeTradeParty")) {
    TakePartyIdentifier("payee_id", *payee);
    context_.TakeField("payee_name", *payee, "ram:Name");
    TakeIdentifier("payee_legal_id", *payee, "ram:SpecifiedLegalOrganization/ram:ID");
  }
  ReadPaymentMeans(settlement);
  ReadTaxGroups(settlement);
  ReadPeriod(settlement, "period_start", "period_end");
  for (const TXmlElement& element : context_.All(settlement, "ram:SpecifiedTradeAllowanceCharge")) {
    if (std::optional<TAllowanceCharge> charge = ReadAllowanceCharge(element, true, "")) AddCharge(std::move(*charge));
  }
  for (const TXmlElement& element : context_.All(settlement, "ram:SpecifiedLogisticsServiceCharge")) {
    if (std::optional<TAllowanceCharge> charge = ReadLogisticsCharge(element)) AddCharge(std::move(*charge));
  }
  const std::vector<TXmlElement> terms = context_.All(settlement, "ram:SpecifiedTradePaymentTerms");
  if (!terms.empty()) {
    if (const std::optional<std::string> text = context_.Value(terms.front(), "ram:Description", "payment_terms")) {
      TakePaymentTerms(context_, *text);
    }
    // Some documents state their terms in several elements: the due date and the mandate are
    // taken from the first that has them, any further one is named.
    for (const TXmlElement& each : terms) {
      if (Invoice().GetValue("due_date").empty()) TakeDate("due_date", each, "ram:DueDateDateTime/udt:DateTimeString");
      if (Invoice().GetValue("mandate_reference").empty()) {
        context_.TakeField("mandate_reference", each, "ram:DirectDebitMandateID");
      }
    }
    ReadDiscountTerms(terms);
  }
  if (const std::optional<TXmlElement> summation = context_.First(settlement, dialect_.header_summation)) {
    ReadSummation(*summation);
  }
  if (const std::optional<TXmlElement> preceding = context_.First(settlement, "ram:InvoiceReferencedDocument")) {
    context_.TakeField("preceding_number", *preceding, dialect_.document_id);
    TakeDate("preceding_date", *preceding, "ram:FormattedIssueDateTime/qdt:DateTimeString");
  }
  context_.TakeField("buyer_accounting_reference", settlement, "ram:ReceivableSpecifiedTradeAccountingAccount/ram:ID");
}

// The first means of payment; a draft holds one.
void TCiiReader::ReadPaymentMeans(const TXmlElement& settlement) {
  const std::vector<TXmlElement> all = context_.All(settlement, "ram:SpecifiedTradeSettlementPaymentMeans");
  if (all.empty()) return;
  const TXmlElement& means = all.front();
  context_.TakeField("payment_means", means, "ram:TypeCode");
  context_.TakeField("payment_means_text", means, "ram:Information");
  if (dialect_.mandate_in_payment_means) {
    if (const std::optional<TXmlElement> id = context_.First(means, "ram:ID")) {
      context_.SetField("mandate_reference", context_.Text(*id));
      context_.TakeAttribute("creditor_id", *id, "schemeAgencyID");
    }
  }
  if (const std::optional<TXmlElement> card = context_.First(means, "ram:ApplicableTradeSettlementFinancialCard")) {
    context_.TakeField("card_number", *card, "ram:ID");
    context_.TakeField("card_holder", *card, "ram:CardholderName");
  }
  context_.TakeField("debited_iban", means, "ram:PayerPartyDebtorFinancialAccount/ram:IBANID");
  if (const std::optional<TXmlElement> account = context_.First(means, "ram:PayeePartyCreditorFinancialAccount")) {
    context_.TakeField("iban", *account, "ram:IBANID");
    context_.TakeField("account_name", *account, "ram:AccountName");
  }
  context_.TakeField("bic", means, "ram:PayeeSpecifiedCreditorFinancialInstitution/ram:BICID");
}

void TCiiReader::ReadTaxGroups(const TXmlElement& settlement) {
  for (const TXmlElement& tax : context_.All(settlement, "ram:ApplicableTradeTax")) {
    context_.Use(tax);
    TStatedGroup group;
    group.category = context_.Value(tax, "ram:CategoryCode", "BT-118").value_or("");
    ReadTaxType(tax, "BT-118-0");
    if (const std::optional<TXmlElement> rate = context_.First(tax, dialect_.rate)) {
      group.rate = context_.WholePercent(*rate, "BT-119 Steuersatz der Gruppe").value_or(0);
    }
    if (const std::optional<TXmlElement> net = context_.First(tax, "ram:BasisAmount")) group.net = Money(*net);
    if (const std::optional<TXmlElement> amount = context_.First(tax, "ram:CalculatedAmount")) group.tax = Money(*amount);
    const std::string category = platform::LowerCase(group.category);
    if (!category.empty()) {
      context_.TakeField("exemption_reason_" + category, tax, "ram:ExemptionReason");
      context_.TakeField("exemption_code_" + category, tax, "ram:ExemptionReasonCode");
    }
    ReadTaxPoint(tax);
    totals_.groups.push_back(std::move(group));
  }
}

// BT-7 and BT-8, stated in a group of the breakdown, the code in CII's own list.
void TCiiReader::ReadTaxPoint(const TXmlElement& tax) {
  if (Invoice().GetValue("tax_point_date").empty()) TakeDate("tax_point_date", tax, "ram:TaxPointDate/udt:DateString");
  const std::optional<std::string> code = context_.Value(tax, "ram:DueDateTypeCode", "BT-8");
  if (!code) return;
  // CII may repeat the code in every group, as long as it is the same.
  const std::string_view own = TaxPointCodeOfCii(*code);
  const std::string taken(Invoice().GetValue("tax_point_code"));
  if (own.empty() || (!taken.empty() && taken != own)) {
    context_.NotTaken("BT-8 Code des Steuerzeitpunkts", *code);
  } else if (taken.empty()) {
    context_.SetField("tax_point_code", own);
  }
}

void TCiiReader::ReadSummation(const TXmlElement& summation) {
  const std::string currency(Invoice().GetValue("currency"));
  auto money = [&](std::string_view path) -> std::optional<Cents> {
    const std::optional<TXmlElement> element = context_.First(summation, path);
    if (!element) return std::nullopt;
    return Money(*element);
  };
  totals_.line_total = money("ram:LineTotalAmount");
  totals_.charges = money("ram:ChargeTotalAmount");
  totals_.allowances = money("ram:AllowanceTotalAmount");
  totals_.tax_basis = money("ram:TaxBasisTotalAmount");
  for (const TXmlElement& tax : context_.All(summation, "ram:TaxTotalAmount")) {
    const std::string tax_currency = platform::Trim(tax.Attribute("currencyID").value_or(currency));
    context_.UseAttribute(tax, "currencyID");
    const Cents amount = context_.Money(tax);
    if (tax_currency == currency) {
      totals_.tax = amount;
    } else {
      context_.SetField("tax_in_tax_currency", FormatCents(amount));
    }
  }
  totals_.rounding = money("ram:RoundingAmount");
  totals_.gross = money("ram:GrandTotalAmount");
  totals_.prepaid = money("ram:TotalPrepaidAmount");
  totals_.due = money("ram:DuePayableAmount");
  if (totals_.prepaid) context_.SetField("prepaid", FormatCents(*totals_.prepaid));
  if (totals_.rounding) context_.SetField("rounding", FormatCents(*totals_.rounding));
  if (totals_.gross) context_.SetField("expected_gross", FormatCents(*totals_.gross));
}

void TCiiReader::ReadPeriod(const TXmlElement& from, std::string_view start_key, std::string_view end_key) {
  const std::optional<TXmlElement> period = context_.First(from, "ram:BillingSpecifiedPeriod");
  if (!period) return;
  TakeDate(start_key, *period, "ram:StartDateTime/udt:DateTimeString");
  TakeDate(end_key, *period, "ram:EndDateTime/udt:DateTimeString");
}

// Discounts for early payment (ZUGFeRD 1.0 and the EXTENDED profiles state them as elements)
// in days after the invoice date; one counted from another date is named, not taken. Tiers the
// payment terms already stated as "#SKONTO#" lines are not read twice.
void TCiiReader::ReadDiscountTerms(const std::vector<TXmlElement>& terms) {
  if (!Invoice().GetValue("skonto_days").empty()) return;
  std::size_t tier = 0;
  for (const TXmlElement& term : terms) {
    for (const TXmlElement& discount : context_.All(term, "ram:ApplicableTradePaymentDiscountTerms")) {
      const std::optional<TXmlElement> days = context_.First(discount, "ram:BasisPeriodMeasure");
      const std::optional<TXmlElement> percent = context_.First(discount, "ram:CalculationPercent");
      if (tier == kSkontoTiers || !days || !percent ||
          platform::TrimView(days->Attribute("unitCode").value_or("")) != kDays) {
        continue;
      }
      const std::optional<TXmlElement> start = context_.First(discount, "ram:BasisDateTime/udt:DateTimeString");
      if (start && !IsInvoiceDate(*start)) continue;
      const std::string prefix = SkontoPrefix(tier);
      context_.UseAttribute(*days, "unitCode");
      context_.SetField(prefix + "_days", context_.Text(*days));
      context_.SetField(prefix + "_percent", context_.Text(*percent));
      // The draft names one base, for the first tier.
      const std::optional<TXmlElement> base = context_.First(discount, "ram:BasisAmount");
      if (base && tier == 0) context_.SetField("skonto_base", FormatCents(Money(*base)));
      ++tier;
    }
  }
}

std::optional<TAllowanceCharge> TCiiReader::ReadAllowanceCharge(const TXmlElement& element, bool document_level,
                                                                std::string_view subject) {
  context_.Use(element);
  TAllowanceCharge charge;
  const std::string indicator = context_.Value(element, "ram:ChargeIndicator/udt:Indicator", "BG-20").value_or("");
  charge.Kind = indicator == "true" ? "charge" : "allowance";
  if (const std::optional<TXmlElement> percent = context_.First(element, "ram:CalculationPercent")) {
    charge.Percent = context_.HeldDecimal(*percent, "BT-94 Prozentsatz");
  }
  if (const std::optional<TXmlElement> base = context_.First(element, "ram:BasisAmount")) charge.Base = Decimal(*base);
  if (const std::optional<TXmlElement> amount = context_.First(element, "ram:ActualAmount")) {
    charge.Amount = Decimal(*amount);
  }
  charge.ReasonCode = context_.Value(element, "ram:ReasonCode", "BT-98").value_or("");
  charge.Reason = context_.Value(element, "ram:Reason", "BT-97").value_or("");
  if (document_level) {
    if (const std::optional<TXmlElement> tax = context_.First(element, "ram:CategoryTradeTax")) {
      ReadChargeTax(*tax, charge);
    }
  }
  return Held(std::move(charge), subject);
}

// A charge whose numbers the draft file cannot hold (a negative amount) is left out and named.
std::optional<TAllowanceCharge> TCiiReader::Held(TAllowanceCharge charge, std::string_view subject) {
  if (DraftHoldsCharge(charge)) return charge;
  context_.Hit(std::string(subject) + ChargeSummary(charge) + std::string(catalogue::kChargeNotHeld));
  return std::nullopt;
}

// A charge for transport and the like, which ZUGFeRD 1.0 and the EXTENDED profiles state
// apart from the other charges (BG-21), its description the reason.
std::optional<TAllowanceCharge> TCiiReader::ReadLogisticsCharge(const TXmlElement& element) {
  context_.Use(element);
  TAllowanceCharge charge;
  charge.Kind = "charge";
  charge.Reason = context_.Value(element, "ram:Description", "BT-104").value_or("");
  if (const std::optional<TXmlElement> amount = context_.First(element, "ram:AppliedAmount")) {
    charge.Amount = Decimal(*amount);
  }
  if (const std::optional<TXmlElement> tax = context_.First(element, "ram:AppliedTradeTax")) ReadChargeTax(*tax, charge);
  return Held(std::move(charge), "");
}

void TCiiReader::ReadChargeTax(const TXmlElement& tax, TAllowanceCharge& charge) {
  ReadTaxType(tax, "BT-95-0");
  charge.Category = context_.Value(tax, "ram:CategoryCode", "BT-95").value_or("");
  if (const std::optional<TXmlElement> rate = context_.First(tax, dialect_.rate)) {
    charge.VatRate = context_.WholePercent(*rate, "BT-96 Steuersatz");
  }
}

void TCiiReader::AddCharge(TAllowanceCharge charge) {
  context_.Hit("charges[" + std::to_string(Invoice().Charges().size() + 1) + "] = " + ChargeSummary(charge) +
               std::string(catalogue::kFromXml));
  Invoice().Charges().push_back(std::move(charge));
}

void TCiiReader::ReadLine(const TXmlElement& item) {
  TInvoiceLine line;
  std::optional<Cents> stated_net;
  const std::size_t position = Invoice().Lines().size() + totals_.lines_left_out + 1;
  const std::string subject = std::string(catalogue::kLinePrefix) + std::to_string(position);
  if (IsTextOnly(item)) {
    ++totals_.lines_left_out;
    context_.Hit(subject + std::string(catalogue::kTextOnlyLine));
    return;
  }
  if (!ReadLineInto(item, line, stated_net)) {
    ++totals_.lines_left_out;
    context_.UseTree(item);
    context_.Hit(subject + " nicht übernommen: der Entwurf kann ihre Werte nicht genau halten.");
    return;
  }
  context_.Hit(LineSummary(position, line) + std::string(catalogue::kFromXml));
  // A BASIC document of ZUGFeRD 1.0 may state a line's net amount alone.
  if (!context_.First(item, In(dialect_.line_agreement, "ram:NetPriceProductTradePrice/ram:ChargeAmount"))) {
    context_.Hit(subject + std::string(catalogue::kNoNetPrice));
  }
  if (line.Category.empty()) context_.Hit(subject + std::string(catalogue::kNoLineTax));
  Invoice().Lines().push_back(std::move(line));
  totals_.line_nets.push_back(stated_net);
  totals_.line_positions.push_back(position);
}

// A line item without an item and a quantity is a text between the lines, as ZUGFeRD 1.0
// documents carry them; the draft has no such line, so the text is named.
bool TCiiReader::IsTextOnly(const TXmlElement& item) const {
  return !context_.First(item, "ram:SpecifiedTradeProduct") &&
         !context_.First(item, In(dialect_.line_delivery, "ram:BilledQuantity"));
}

bool TCiiReader::ReadLineInto(const TXmlElement& item, TInvoiceLine& line, std::optional<Cents>& stated_net) {
  context_.Use(item);
  TLineDetails details;
  const std::size_t position = Invoice().Lines().size() + totals_.lines_left_out + 1;
  const std::string subject = std::string(catalogue::kLinePrefix) + std::to_string(position);
  if (const std::optional<TXmlElement> document = context_.First(item, "ram:AssociatedDocumentLineDocument")) {
    // The draft numbers its lines 1, 2, ...: another identifier of the document is named.
    if (const std::optional<std::string> id = context_.Value(*document, "ram:LineID", "BT-126")) {
      if (*id != std::to_string(position)) context_.NotTaken(subject + ": BT-126 Positionskennung", *id);
    }
    for (const TXmlElement& note : context_.All(*document, "ram:IncludedNote")) {
      if (details.Note.empty() && context_.All(note, "ram:SubjectCode").empty()) {
        details.Note = context_.Value(note, "ram:Content", "BT-127").value_or("");
      }
    }
  }
  if (const std::optional<TXmlElement> product = context_.First(item, "ram:SpecifiedTradeProduct")) {
    details.ItemId = context_.Value(*product, "ram:SellerAssignedID", "BT-155").value_or("");
    line.Description = context_.Value(*product, "ram:Name", "BT-153").value_or("");
  }
  if (const std::optional<TXmlElement> agreement = context_.First(item, dialect_.line_agreement)) {
    details.OrderLine =
        context_.Value(*agreement, "ram:BuyerOrderReferencedDocument/ram:LineID", "BT-132").value_or("");
    if (const std::optional<TXmlElement> gross = context_.First(*agreement, "ram:GrossPriceProductTradePrice")) {
      const std::optional<TXmlElement> amount = context_.First(*gross, "ram:ChargeAmount");
      if (amount) {
        UseCurrency(*amount);
        details.GrossPrice = LineDecimal(*amount, subject + ": BT-148 Bruttopreis", false);
        if (!details.GrossPrice) return false;
      }
      // The price discount is what the gross price leaves off the net price; the writer
      // writes it from the two prices.
      for (const TXmlElement& discount : context_.All(*gross, "ram:AppliedTradeAllowanceCharge")) {
        context_.Use(discount);
        context_.Value(discount, "ram:ChargeIndicator/udt:Indicator", "BT-147");
        for (const TXmlElement& discount_amount : context_.All(discount, "ram:ActualAmount")) UseCurrency(discount_amount);
        context_.Value(discount, "ram:ActualAmount", "BT-147");
      }
      if (const std::optional<TXmlElement> basis = context_.First(*gross, "ram:BasisQuantity")) {
        context_.Use(*basis);
        context_.UseAttribute(*basis, "unitCode");
      }
    }
    if (const std::optional<TXmlElement> net = context_.First(*agreement, "ram:NetPriceProductTradePrice")) {
      if (const std::optional<TXmlElement> amount = context_.First(*net, "ram:ChargeAmount")) {
        UseCurrency(*amount);
        const std::optional<Currency> price = LineDecimal(*amount, subject + ": BT-146 Nettopreis", false);
        if (!price) return false;
        line.UnitPrice = *price;
      }
      if (const std::optional<TXmlElement> basis = context_.First(*net, "ram:BasisQuantity")) {
        details.PriceQuantity = LineDecimal(*basis, subject + ": BT-149 Basismenge", false);
        context_.UseAttribute(*basis, "unitCode");
        if (!details.PriceQuantity) return false;
      }
    }
  }
  if (const std::optional<TXmlElement> quantity = context_.First(item, In(dialect_.line_delivery, "ram:BilledQuantity"))) {
    const std::optional<Currency> value = LineDecimal(*quantity, subject + ": BT-129 Menge", true);
    if (!value) return false;
    line.Quantity = *value;
    line.UnitCode = platform::Trim(quantity->Attribute("unitCode").value_or(""));
    context_.UseAttribute(*quantity, "unitCode");
  }
  if (const std::optional<TXmlElement> settlement = context_.First(item, dialect_.line_settlement)) {
    if (const std::optional<TXmlElement> tax = context_.First(*settlement, "ram:ApplicableTradeTax")) {
      ReadTaxType(*tax, subject + ": BT-151-0");
      line.Category = context_.Value(*tax, "ram:CategoryCode", "BT-151").value_or("");
      if (const std::optional<TXmlElement> rate = context_.First(*tax, dialect_.rate)) {
        const std::optional<std::int32_t> whole = context_.WholePercent(*rate, subject + ": BT-152 Steuersatz");
        if (!whole) return false;
        line.VatRate = *whole;
      }
    }
    if (const std::optional<TXmlElement> period = context_.First(*settlement, "ram:BillingSpecifiedPeriod")) {
      for (auto [path, member] : {std::pair{"ram:StartDateTime/udt:DateTimeString", &details.PeriodStart},
                                  std::pair{"ram:EndDateTime/udt:DateTimeString", &details.PeriodEnd}}) {
        *member = Date(*period, path).value_or("");
      }
    }
    for (const TXmlElement& element : context_.All(*settlement, "ram:SpecifiedTradeAllowanceCharge")) {
      if (std::optional<TAllowanceCharge> charge = ReadAllowanceCharge(element, false, subject + ": ")) {
        details.Charges.push_back(std::move(*charge));
      }
    }
    if (const std::optional<TXmlElement> net = context_.First(*settlement, In(dialect_.line_summation, "ram:LineTotalAmount"))) {
      stated_net = Money(*net);
    }
  }
  if (details != TLineDetails{}) line.MutableDetails() = std::move(details);
  return true;
}

// Profiles of ZUGFeRD 2.x and Factur-X that carry no invoice lines.
constexpr std::string_view kProfilesWithoutLines[] = {"urn:factur-x.eu:1p0:minimum", "urn:factur-x.eu:1p0:basicwl"};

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
    .rate = "ram:RateApplicablePercent",
    .document_id = "ram:IssuerAssignedID",
    .profiles_without_lines = kProfilesWithoutLines,
};

}  // namespace

TDocumentKind ReadCiiDocument(const TXmlElement& root, TReadContext& context, TStatedTotals& totals,
                              const TCiiDialect& dialect) {
  return TCiiReader(root, context, totals, dialect).Read();
}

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
