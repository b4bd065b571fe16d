#ifndef QUITTOR_XML_CII_READER_H_
#define QUITTOR_XML_CII_READER_H_

// The CII reader's own interface, shared by its files: the document, its header and the dates,
// amounts and taxes every part reads (cii_reader.cc), the parties, references, attachments and
// delivery (cii_reader_agreement.cc), payment, tax groups, charges and totals
// (cii_reader_settlement.cc), and the lines (cii_reader_lines.cc).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/amount.h"
#include "model/invoice.h"
#include "xml/cii_dialect.h"
#include "xml/invoice_readers.h"
#include "xml/invoice_reading.h"

namespace rechnung::reading::cii {

inline constexpr std::string_view kLineItem = "ram:IncludedSupplyChainTradeLineItem";

// "parent/child" of a path.
std::string In(std::string_view parent, std::string_view child);

// Whether the draft file holds the number, as its reader reads it back: no more than nine
// whole digits, and a sign only for a line's quantity.
bool DraftHolds(Currency value, bool may_be_negative);

// Reads one document into the context's draft and the totals it states; holds the dialect
// whose element names the paths use.
class TCiiReader {
 public:
  TCiiReader(const TXmlElement& root, TReadContext& context, TStatedTotals& totals, const TCiiDialect& dialect)
      : root_(root), context_(context), totals_(totals), dialect_(dialect) {}

  TDocumentKind Read();

 private:
  // cii_reader.cc
  TDocumentKind ReadContext();
  void ReadHeader();
  // The first date element along the path with "yyyymmdd" under format 102, as an ISO date;
  // one of another format (a week, a month) is named, not taken.
  std::optional<std::string> Date(const TXmlElement& from, std::string_view path);
  void TakeDate(std::string_view key, const TXmlElement& from, std::string_view path);
  // Whether a date element states the invoice's date (BT-2); it is read then.
  bool IsInvoiceDate(const TXmlElement& element);
  // An amount's currencyID says nothing the draft lacks when it is the invoice's currency;
  // another currency is left to be named.
  void UseCurrency(const TXmlElement& amount);
  Cents Money(const TXmlElement& amount);
  Currency Decimal(const TXmlElement& amount);
  // The draft knows VAT only: another tax (ZUGFeRD 1.0 has insurance tax) is named, and its
  // category and rate are taken as they stand.
  void ReadTaxType(const TXmlElement& tax, const std::string& subject);

  // cii_reader_agreement.cc
  void ReadAgreement(const TXmlElement& agreement);
  void ReadParty(const TXmlElement& party, const std::string& prefix);
  // BG-5, BG-8, BG-12 and BG-15 alike.
  void ReadAddress(const TXmlElement& address, const std::string& prefix);
  // An identifier with its scheme: key and key + "_scheme".
  void TakeIdentifier(const std::string& key, const TXmlElement& from, std::string_view path);
  // An identifier of the party's own (ram:ID), or else a global one with its scheme.
  void TakePartyIdentifier(const std::string& key, const TXmlElement& party);
  void ReadTaxRepresentative(const TXmlElement& party);
  // BG-24: supporting documents (type 916) become attachments; an embedded file is handed to
  // the caller, who stores it beside the draft. The tender (type 50) and the invoiced object
  // (type 130) are references of their own, each taken once; another reference stays unread,
  // its type with it, and is named.
  void ReadAdditionalDocument(const TXmlElement& document);
  std::string DecodedAttachment(const TXmlElement& object);
  void ReadDelivery(const TXmlElement& delivery);

  // cii_reader_settlement.cc
  void ReadSettlement(const TXmlElement& settlement);
  void ReadPaymentMeans(const TXmlElement& settlement);
  TPaymentMeans ReadFurtherMeans(const TXmlElement& means, const std::string& subject);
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

  // cii_reader_lines.cc
  void ReadLine(const TXmlElement& item);
  bool IsTextOnly(const TXmlElement& item) const;
  bool ReadLineInto(const TXmlElement& item, TInvoiceLine& line, std::optional<Cents>& stated_net);
  void ReadProduct(const TXmlElement& product, TInvoiceLine& line, TLineDetails& details);
  void ReadInvoicedObject(const TXmlElement& settlement, TLineDetails& details);
  // HeldDecimal for a line's value, which the draft file must hold too; one it cannot hold is
  // named.
  std::optional<Currency> LineDecimal(const TXmlElement& element, const std::string& subject, bool may_be_negative);

  TInvoice& Invoice() { return context_.Invoice(); }

  const TXmlElement& root_;
  TReadContext& context_;
  TStatedTotals& totals_;
  const TCiiDialect& dialect_;
};

}  // namespace rechnung::reading::cii

#endif  // QUITTOR_XML_CII_READER_H_
