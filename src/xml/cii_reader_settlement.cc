// The CII reader's settlement: payment, tax groups, allowances and charges, and the totals the
// document states.
#include <string>
#include <utility>
#include <vector>

#include "platform/text.h"
#include "xml/business_terms.h"
#include "xml/cii_reader.h"
#include "xml/import_catalogue.h"

namespace rechnung::reading::cii {
namespace {

// Reads how the invoice is to be paid and what it adds up to: payment means and terms, early
// payment discounts, the tax breakdown, allowances and charges, and the stated totals.
// ReadSettlement runs the steps in an order they depend on, since later ones look at header fields
// that earlier ones filled, such as the currency, the mandate and the discount days. Single values
// go into header fields through context_, repeated ones into the draft's lists, and stated tax
// groups and sums into totals_. Allowances and charges of both levels pass through Held, which
// drops those the draft cannot store.
constexpr std::string_view kDays = "DAY";  // UN/ECE Recommendation 20

// An absent number passes, so a charge with an amount alone is accepted. None of the three may be
// negative, since the direction is expressed by Kind and not by a sign.
bool DraftHoldsCharge(const TAllowanceCharge& charge) {
  for (const std::optional<Currency>& value : {charge.Amount, charge.Base, charge.Percent}) {
    if (value && !DraftHolds(*value, false)) return false;
  }
  return true;
}

}  // namespace

void TCiiReader::ReadSettlement(const TXmlElement& settlement) {
  context_.TakeField("creditor_id", settlement, "ram:CreditorReferenceID");
  context_.TakeField("payment_reference", settlement, "ram:PaymentReference");
  context_.TakeField("tax_currency", settlement, "ram:TaxCurrencyCode");
  // Must be set before ReadSummation, which compares the currency of each tax total with this
  // field.
  context_.TakeField("currency", settlement, "ram:InvoiceCurrencyCode");
  if (const std::optional<TXmlElement> payee = context_.First(settlement, "ram:PayeeTradeParty")) {
    TakePartyIdentifier("payee_id", *payee);
    context_.TakeField("payee_name", *payee, "ram:Name");
    TakeIdentifier("payee_legal_id", *payee, "ram:SpecifiedLegalOrganization/ram:ID");
  }
  // Runs before the payment terms: in a dialect that keeps the mandate in the payment means it
  // fills mandate_reference, and the loop over the terms then leaves that field alone.
  ReadPaymentMeans(settlement);
  ReadTaxGroups(settlement);
  ReadPeriod(settlement, "period_start", "period_end");
  for (const TXmlElement& element : context_.All(settlement, "ram:SpecifiedTradeAllowanceCharge")) {
    if (std::optional<TAllowanceCharge> charge = ReadAllowanceCharge(element, true, "")) AddCharge(std::move(*charge));
  }
  // Logistics charges join the same list, behind the trade allowances and charges.
  for (const TXmlElement& element : context_.All(settlement, "ram:SpecifiedLogisticsServiceCharge")) {
    if (std::optional<TAllowanceCharge> charge = ReadLogisticsCharge(element)) AddCharge(std::move(*charge));
  }
  const std::vector<TXmlElement> terms = context_.All(settlement, "ram:SpecifiedTradePaymentTerms");
  if (!terms.empty()) {
    // Only the first element's description is read as the terms' text. It has to be processed
    // before ReadDiscountTerms, which gives up if the text already supplied discount days.
    if (const std::optional<std::string> text = context_.Value(terms.front(), "ram:Description", "payment_terms")) {
      TakePaymentTerms(context_, *text);
    }
    // Some documents state their terms in several elements: the due date and the mandate are
    // taken from the first that has them, any further one is named.
    for (const TXmlElement& each : terms) {
      // The two fields are tested separately, so they may come from different elements: with a due
      // date in the first and a mandate in the second, both are taken.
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

// The first means of payment into the header fields, every further one into the draft's
// further means.
void TCiiReader::ReadPaymentMeans(const TXmlElement& settlement) {
  const std::vector<TXmlElement> all = context_.All(settlement, "ram:SpecifiedTradeSettlementPaymentMeans");
  if (all.empty()) return;
  const TXmlElement& means = all.front();
  context_.TakeField("payment_means", means, "ram:TypeCode");
  context_.TakeField("payment_means_text", means, "ram:Information");
  // In such a dialect the ID of the payment means is the mandate reference, and its schemeAgencyID
  // carries the creditor identifier.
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
  // Starts at 1 because the first means is already in the header. The second means, i = 1, is
  // called "Zahlungsart 2" in the subject, counted over all means, but "more_payment_means[1]" in
  // the message, counted over the further ones.
  for (std::size_t i = 1; i < all.size(); ++i) {
    TPaymentMeans more = ReadFurtherMeans(all[i], "BT-81 Zahlungsart " + std::to_string(i + 1));
    context_.Hit("more_payment_means[" + std::to_string(i) + "] = " + PaymentMeansSummary(more) +
                 std::string(catalogue::kFromXml));
    Invoice().MorePaymentMeans().push_back(std::move(more));
  }
}

// The same elements as the first means, each into the further means' own member.
TPaymentMeans TCiiReader::ReadFurtherMeans(const TXmlElement& means, const std::string& subject) {
  context_.Use(means);
  TPaymentMeans more;
  more.Means = context_.Value(means, "ram:TypeCode", subject).value_or("");
  if (dialect_.mandate_in_payment_means) {
    if (const std::optional<TXmlElement> id = context_.First(means, "ram:ID")) {
      more.MandateReference = context_.Text(*id);
      more.CreditorId = platform::Trim(id->Attribute("schemeAgencyID").value_or(""));
      context_.UseAttribute(*id, "schemeAgencyID");
    }
  }
  if (const std::optional<TXmlElement> card = context_.First(means, "ram:ApplicableTradeSettlementFinancialCard")) {
    more.CardNumber = context_.Value(*card, "ram:ID", subject).value_or("");
    more.CardHolder = context_.Value(*card, "ram:CardholderName", subject).value_or("");
  }
  more.DebitedIban = context_.Value(means, "ram:PayerPartyDebtorFinancialAccount/ram:IBANID", subject).value_or("");
  if (const std::optional<TXmlElement> account = context_.First(means, "ram:PayeePartyCreditorFinancialAccount")) {
    more.Iban = context_.Value(*account, "ram:IBANID", subject).value_or("");
    more.AccountName = context_.Value(*account, "ram:AccountName", subject).value_or("");
  }
  more.Bic = context_.Value(means, "ram:PayeeSpecifiedCreditorFinancialInstitution/ram:BICID", subject).value_or("");
  return more;
}

// Records each group as the document states it, without calculating anything. Absent net and tax
// amounts stay unset and can be told from a stated zero.
void TCiiReader::ReadTaxGroups(const TXmlElement& settlement) {
  for (const TXmlElement& tax : context_.All(settlement, "ram:ApplicableTradeTax")) {
    context_.Use(tax);
    TStatedGroup group;
    group.category = context_.Value(tax, "ram:CategoryCode", "BT-118").value_or("");
    ReadTaxType(tax, "BT-118-0");
    if (const std::optional<TXmlElement> rate = context_.First(tax, dialect_.rate)) {
      // A rate that WholePercent does not return leaves the group in place with 0, whereas the
      // same result on an invoice line rejects that line.
      group.rate = context_.WholePercent(*rate, "BT-119 Steuersatz der Gruppe").value_or(0);
    }
    if (const std::optional<TXmlElement> net = context_.First(tax, "ram:BasisAmount")) group.net = Money(*net);
    if (const std::optional<TXmlElement> amount = context_.First(tax, "ram:CalculatedAmount")) group.tax = Money(*amount);
    const std::string category = platform::LowerCase(group.category);
    // The lower-case category ends the key, so "AE" fills exemption_reason_ae. Without a category
    // there is no such key, and the reason is not read.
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
  // The first group that gives a date settles it; the code below is read in every group, so that a
  // contradiction is noticed.
  if (Invoice().GetValue("tax_point_date").empty()) TakeDate("tax_point_date", tax, "ram:TaxPointDate/udt:DateString");
  const std::optional<std::string> code = context_.Value(tax, "ram:DueDateTypeCode", "BT-8");
  if (!code) return;
  // CII may repeat the code in every group, as long as it is the same.
  const std::string_view own = TaxPointCodeOfCii(*code);
  const std::string taken(Invoice().GetValue("tax_point_code"));
  // The translated code is compared, not the raw text. If three groups state A, A and B, the first
  // sets the field, the second agrees and does nothing, and the third is reported. A code without
  // a translation is reported too, whatever was taken before.
  if (own.empty() || (!taken.empty() && taken != own)) {
    context_.NotTaken("BT-8 Code des Steuerzeitpunkts", *code);
  } else if (taken.empty()) {
    context_.SetField("tax_point_code", own);
  }
}

// Keeps the stated sums in totals_ and copies the prepaid amount, the rounding and the gross total
// into header fields as well. Relies on the currency field being set already.
void TCiiReader::ReadSummation(const TXmlElement& summation) {
  const std::string currency(Invoice().GetValue("currency"));
  // An absent element gives no value rather than zero, so a sum the document leaves out stays
  // distinguishable from a stated 0.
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
    // An amount without currencyID counts as being in the invoice currency. For an invoice in EUR
    // with one tax total in EUR and one in USD, the first goes to totals_.tax and the second to
    // tax_in_tax_currency.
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
  // Set only when stated, so an omitted sum does not put a zero into the draft.
  if (totals_.prepaid) context_.SetField("prepaid", FormatCents(*totals_.prepaid));
  if (totals_.rounding) context_.SetField("rounding", FormatCents(*totals_.rounding));
  if (totals_.gross) context_.SetField("expected_gross", FormatCents(*totals_.gross));
}

void TCiiReader::ReadPeriod(const TXmlElement& from, std::string_view start_key, std::string_view end_key) {
  const std::optional<TXmlElement> period = context_.First(from, "ram:BillingSpecifiedPeriod");
  // Without a period neither field is touched. Start and end are taken independently, so a period
  // open on one side is possible.
  if (!period) return;
  TakeDate(start_key, *period, "ram:StartDateTime/udt:DateTimeString");
  TakeDate(end_key, *period, "ram:EndDateTime/udt:DateTimeString");
}

// Discounts for early payment (ZUGFeRD 1.0 and the EXTENDED profiles state them as elements)
// in days after the invoice date; one counted from another date is named, not taken. Tiers the
// payment terms already stated as "#SKONTO#" lines are not read twice.
void TCiiReader::ReadDiscountTerms(const std::vector<TXmlElement>& terms) {
  // Works only because ReadSettlement has handed the terms' text to TakePaymentTerms first.
  if (!Invoice().GetValue("skonto_days").empty()) return;
  std::size_t tier = 0;
  for (const TXmlElement& term : terms) {
    for (const TXmlElement& discount : context_.All(term, "ram:ApplicableTradePaymentDiscountTerms")) {
      const std::optional<TXmlElement> days = context_.First(discount, "ram:BasisPeriodMeasure");
      const std::optional<TXmlElement> percent = context_.First(discount, "ram:CalculationPercent");
      // Skips a discount without days or percentage, one measured in another unit than days, and
      // everything after the last tier the draft offers. It is passed over before its unit is
      // marked as read.
      if (tier == kSkontoTiers || !days || !percent ||
          platform::TrimView(days->Attribute("unitCode").value_or("")) != kDays) {
        continue;
      }
      const std::optional<TXmlElement> start = context_.First(discount, "ram:BasisDateTime/udt:DateTimeString");
      // A discount that names no starting date is taken as counted from the invoice date.
      if (start && !IsInvoiceDate(*start)) continue;
      const std::string prefix = SkontoPrefix(tier);
      context_.UseAttribute(*days, "unitCode");
      context_.SetField(prefix + "_days", context_.Text(*days));
      context_.SetField(prefix + "_percent", context_.Text(*percent));
      // The draft names one base, for the first tier.
      const std::optional<TXmlElement> base = context_.First(discount, "ram:BasisAmount");
      if (base && tier == 0) context_.SetField("skonto_base", FormatCents(Money(*base)));
      // Counts accepted discounts only, across all terms, so skipped ones leave no gap: if the
      // first is stated in months and the second in days, the second becomes tier 0.
      ++tier;
    }
  }
}

// Serves both levels: document_level decides whether a tax category is read, and subject is put
// before the message if the charge is dropped. An empty result means dropped, and the caller just
// goes on.
std::optional<TAllowanceCharge> TCiiReader::ReadAllowanceCharge(const TXmlElement& element, bool document_level,
                                                                std::string_view subject) {
  context_.Use(element);
  TAllowanceCharge charge;
  const std::string indicator = context_.Value(element, "ram:ChargeIndicator/udt:Indicator", "BG-20").value_or("");
  // The draft stores the direction as a word. A missing indicator gives an allowance.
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
  // On a line the allowance or charge shares the line's tax, and EN 16931 gives it no category of
  // its own, so the element is not looked at there.
  if (document_level) {
    if (const std::optional<TXmlElement> tax = context_.First(element, "ram:CategoryTradeTax")) {
      ReadChargeTax(*tax, charge);
    }
  }
  // Checked last, when the reasons and the tax are filled in, so that the message can describe the
  // whole charge.
  return Held(std::move(charge), subject);
}

// A charge whose numbers the draft file cannot hold (a negative amount) is left out and named.
std::optional<TAllowanceCharge> TCiiReader::Held(TAllowanceCharge charge, std::string_view subject) {
  if (DraftHoldsCharge(charge)) return charge;
  // For a line the subject is its label followed by a colon, so the message tells which line lost
  // the charge; at document level it is empty.
  context_.Hit(std::string(subject) + ChargeSummary(charge) + std::string(catalogue::kChargeNotHeld));
  return std::nullopt;
}

// A charge for transport and the like, which ZUGFeRD 1.0 and the EXTENDED profiles state
// apart from the other charges (BG-21), its description the reason.
std::optional<TAllowanceCharge> TCiiReader::ReadLogisticsCharge(const TXmlElement& element) {
  context_.Use(element);
  TAllowanceCharge charge;
  // Fixed, because no indicator is read from this element.
  charge.Kind = "charge";
  charge.Reason = context_.Value(element, "ram:Description", "BT-104").value_or("");
  if (const std::optional<TXmlElement> amount = context_.First(element, "ram:AppliedAmount")) {
    charge.Amount = Decimal(*amount);
  }
  // Read without a level test, since logistics charges are taken from the document's settlement
  // and not from its lines.
  if (const std::optional<TXmlElement> tax = context_.First(element, "ram:AppliedTradeTax")) ReadChargeTax(*tax, charge);
  return Held(std::move(charge), "");
}

// Shared by trade and logistics charges. A rate that is absent or not returned by WholePercent
// leaves VatRate without a value and the charge is still kept.
void TCiiReader::ReadChargeTax(const TXmlElement& tax, TAllowanceCharge& charge) {
  ReadTaxType(tax, "BT-95-0");
  charge.Category = context_.Value(tax, "ram:CategoryCode", "BT-95").value_or("");
  if (const std::optional<TXmlElement> rate = context_.First(tax, dialect_.rate)) {
    charge.VatRate = context_.WholePercent(*rate, "BT-96 Steuersatz");
  }
}

void TCiiReader::AddCharge(TAllowanceCharge charge) {
  // The number is the place the charge is about to get, so the first reads "charges[1]"; the
  // message must be built before the push and the move.
  context_.Hit("charges[" + std::to_string(Invoice().Charges().size() + 1) + "] = " + ChargeSummary(charge) +
               std::string(catalogue::kFromXml));
  Invoice().Charges().push_back(std::move(charge));
}

}  // namespace rechnung::reading::cii
