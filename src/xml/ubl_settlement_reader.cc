// Reading the UBL document's payment means and terms, allowances and charges, VAT breakdown
// and totals.
#include <string>

#include "model/vat_categories.h"
#include "model/payment_means.h"
#include "platform/text.h"
#include "xml/business_terms.h"
#include "xml/import_catalogue.h"
#include "xml/ubl_reading.h"

namespace rechnung::reading::ubl {
namespace {

// The network of a card that the UBL writer states, having none from the draft.
constexpr std::string_view kUnknownCardNetwork = "NA";

}  // namespace

// An amount without a currencyID counts as being in the document's currency, because the fallback
// is currency_ itself. currency_ must therefore hold the document's currency before the first
// amount is read. The comparison is on trimmed text and only decides whether the attribute is
// marked read; it neither rejects nor converts the amount.
void TUblReader::UseCurrency(const TXmlElement& amount) {
  if (platform::Trim(amount.Attribute("currencyID").value_or(currency_)) == currency_) {
    context_.UseAttribute(amount, "currencyID");
  }
}

// Whole cents, for the totals and the VAT breakdown. The figure is returned whatever its currency,
// so a caller that must tell currencies apart checks first, as ReadTaxTotal does.
Cents TUblReader::Amount(const TXmlElement& amount) {
  UseCurrency(amount);
  return context_.Money(amount);
}

// The decimal counterpart of Amount, used for the amount and base of an allowance or charge.
Currency TUblReader::AmountDecimal(const TXmlElement& amount) {
  UseCurrency(amount);
  return context_.Decimal(amount);
}

// An absent element gives nullopt rather than zero, so that a total the document leaves out stays
// distinct from one it states as 0.
std::optional<Cents> TUblReader::AmountAt(const TXmlElement& from, std::string_view path) {
  const std::optional<TXmlElement> element = context_.First(from, path);
  if (!element) return std::nullopt;
  return Amount(*element);
}

// Goes through every scheme ID under the parent and marks only those equal to the VAT code;
// another tax's ID stays unread.
void TUblReader::UseVatScheme(const TXmlElement& parent) {
  for (const TXmlElement& scheme : context_.All(parent, "cac:TaxScheme/cbc:ID")) {
    if (platform::Trim(scheme.Text()) == kVatTypeCode) context_.Use(scheme);
  }
}

void TUblReader::NameMeansInWords(const TXmlElement& means) {
  if (const std::optional<TXmlElement> code = context_.First(means, "cbc:PaymentMeansCode")) {
    if (const std::optional<std::string> text = code->Attribute("name")) {
      // Marked read here because NotTaken names the text under its own business term; left unread,
      // the attribute would be named as well.
      context_.UseAttribute(*code, "name");
      context_.NotTaken("BT-82 Zahlungsart als Text", *text);
    }
  }
}

// Takes the first means straight into the draft's own fields, the counterpart of WritePaymentMeans
// with first set. Further means go through ReadFurtherPaymentMeans into a list instead.
void TUblReader::ReadPaymentMeans(const TXmlElement& means) {
  context_.TakeField("payment_means", means, "cbc:PaymentMeansCode");
  if (const std::optional<TXmlElement> code = context_.First(means, "cbc:PaymentMeansCode")) {
    context_.TakeAttribute("payment_means_text", *code, "name");
  }
  // A credit note carries its due date in the payment means, which is where the writer puts it for
  // a type without a due date in the header.
  if (names_.is_credit_note) TakeDate("due_date", means, "cbc:PaymentDueDate");
  context_.TakeField("payment_reference", means, "cbc:PaymentID");
  if (const std::optional<TXmlElement> card = context_.First(means, "cac:CardAccount")) {
    context_.TakeField("card_number", *card, "cbc:PrimaryAccountNumberID");
    context_.TakeField("card_holder", *card, "cbc:HolderName");
    // Only the writer's filler is marked read, since it says nothing about the card. A real
    // network has no place in the draft and stays unread.
    for (const TXmlElement& network : context_.All(*card, "cbc:NetworkID")) {
      if (platform::Trim(network.Text()) == kUnknownCardNetwork) context_.Use(network);
    }
  }
  if (const std::optional<TXmlElement> account = context_.First(means, "cac:PayeeFinancialAccount")) {
    context_.TakeField("iban", *account, "cbc:ID");
    context_.TakeField("account_name", *account, "cbc:Name");
    context_.TakeField("bic", *account, "cac:FinancialInstitutionBranch/cbc:ID");
  }
  // The writer opens a mandate when it has either the reference or the debited account, so either
  // child may be missing here.
  if (const std::optional<TXmlElement> mandate = context_.First(means, "cac:PaymentMandate")) {
    context_.TakeField("mandate_reference", *mandate, "cbc:ID");
    context_.TakeField("debited_iban", *mandate, "cac:PayerFinancialAccount/cbc:ID");
  }
}

// A further means with its own data; the remittance information, which UBL repeats in every
// means, is the draft's one (BT-83) or else named.
void TUblReader::ReadFurtherPaymentMeans(const TXmlElement& element) {
  TPaymentMeans means;
  // Missing elements become empty strings throughout this struct, and empty is what the writer
  // tests for when it decides which blocks to write.
  means.Means = context_.Value(element, "cbc:PaymentMeansCode", "BT-81").value_or("");
  NameMeansInWords(element);
  // The comparison is with the reference already in the draft, so the first means has to be read
  // before any further one.
  for (const TXmlElement& reference : context_.All(element, "cbc:PaymentID")) {
    if (platform::Trim(reference.Text()) == PaymentReference(Invoice())) context_.Use(reference);
  }
  if (const std::optional<TXmlElement> card = context_.First(element, "cac:CardAccount")) {
    means.CardNumber = context_.Value(*card, "cbc:PrimaryAccountNumberID", "BT-87").value_or("");
    means.CardHolder = context_.Value(*card, "cbc:HolderName", "BT-88").value_or("");
    for (const TXmlElement& network : context_.All(*card, "cbc:NetworkID")) {
      if (platform::Trim(network.Text()) == kUnknownCardNetwork) context_.Use(network);
    }
  }
  if (const std::optional<TXmlElement> account = context_.First(element, "cac:PayeeFinancialAccount")) {
    means.Iban = context_.Value(*account, "cbc:ID", "BT-84").value_or("");
    means.AccountName = context_.Value(*account, "cbc:Name", "BT-85").value_or("");
    means.Bic = context_.Value(*account, "cac:FinancialInstitutionBranch/cbc:ID", "BT-86").value_or("");
  }
  if (const std::optional<TXmlElement> mandate = context_.First(element, "cac:PaymentMandate")) {
    means.MandateReference = context_.Value(*mandate, "cbc:ID", "BT-89").value_or("");
    means.DebitedIban = context_.Value(*mandate, "cac:PayerFinancialAccount/cbc:ID", "BT-91").value_or("");
  }
  // The reported index counts from 1: with an empty list the first further means is
  // more_payment_means[1], the next one [2]. The message is built before the push, which would
  // change the size, and before the move, which would empty the struct it summarises.
  std::vector<TPaymentMeans>& more = Invoice().MorePaymentMeans();
  context_.Hit("more_payment_means[" + std::to_string(more.size() + 1) + "] = " + PaymentMeansSummary(means) +
               std::string(catalogue::kFromXml));
  more.push_back(std::move(means));
}

// Terms without a note leave the draft unchanged.
void TUblReader::ReadPaymentTerms(const TXmlElement& terms) {
  if (const std::optional<TXmlElement> note = context_.First(terms, "cbc:Note")) {
    TakePaymentTerms(context_, context_.Text(*note));
  }
}

// Serves both the document and its lines. The result is returned, not stored, so the caller
// decides where it belongs; elements that are absent leave their members empty or unset.
std::optional<TAllowanceCharge> TUblReader::ReadAllowanceCharge(const TXmlElement& element, bool document_level) {
  context_.Use(element);
  TAllowanceCharge charge;
  // xsd:boolean: "true" or "1" for a charge.
  const std::string indicator = context_.Value(element, "cbc:ChargeIndicator", "BG-20").value_or("");
  // Everything but these two values is an allowance, a missing indicator included, since that
  // arrives as an empty string.
  charge.Kind = indicator == "true" || indicator == "1" ? "charge" : "allowance";
  charge.ReasonCode = context_.Value(element, "cbc:AllowanceChargeReasonCode", "BT-98").value_or("");
  charge.Reason = context_.Value(element, "cbc:AllowanceChargeReason", "BT-97").value_or("");
  if (const std::optional<TXmlElement> percent = context_.First(element, "cbc:MultiplierFactorNumeric")) {
    charge.Percent = context_.HeldDecimal(*percent, document_level ? "BT-94 Prozentsatz" : "BT-138 Prozentsatz");
  }
  if (const std::optional<TXmlElement> amount = context_.First(element, "cbc:Amount")) {
    charge.Amount = AmountDecimal(*amount);
  }
  if (const std::optional<TXmlElement> base = context_.First(element, "cbc:BaseAmount")) {
    charge.Base = AmountDecimal(*base);
  }
  // A line's allowance or charge has no category of its own, and the writer states none there
  // either.
  if (document_level) {
    if (const std::optional<TXmlElement> category = context_.First(element, "cac:TaxCategory")) {
      ReadTaxCategory(*category, charge.Category, charge.VatRate, "BT-96 Steuersatz");
    }
  }
  return charge;
}

// A category without a percent is a success and leaves rate as the caller passed it, because the
// writer omits the percent on a document allowance whose category states no rate. A percent that
// WholePercent gives no value for clears rate and returns false.
bool TUblReader::ReadTaxCategory(const TXmlElement& category, std::string& code, std::optional<std::int32_t>& rate,
                                 std::string_view rate_subject) {
  code = context_.Value(category, "cbc:ID", "Steuerkategorie").value_or("");
  UseVatScheme(category);
  const std::optional<TXmlElement> percent = context_.First(category, "cbc:Percent");
  if (!percent) return true;
  rate = context_.WholePercent(*percent, rate_subject);
  return rate.has_value();
}

// The VAT total in the document's currency with its breakdown; a total in the VAT accounting
// currency (BT-111) is the draft's own figure.
void TUblReader::ReadTaxTotal(const TXmlElement& total) {
  const std::optional<TXmlElement> amount = context_.First(total, "cbc:TaxAmount");
  const std::string amount_currency =
      amount ? platform::Trim(amount->Attribute("currencyID").value_or(currency_)) : currency_;
  // With a document in EUR and tax_currency USD, a total in EUR fills totals_, one in USD sets
  // only tax_in_tax_currency, and one in GBP is left with its currencyID unread. A total without
  // an amount counts as the document's, so its subtotals are still read. The draft's tax_currency
  // must be set before this runs.
  if (amount_currency != currency_) {
    if (amount_currency != Invoice().GetValue("tax_currency")) return;
    context_.UseAttribute(*amount, "currencyID");
    context_.SetField("tax_in_tax_currency", FormatCents(context_.Money(*amount)));
    return;
  }
  if (amount) totals_.tax = Amount(*amount);
  for (const TXmlElement& subtotal : context_.All(total, "cac:TaxSubtotal")) ReadTaxSubtotal(subtotal);
}

void TUblReader::ReadTaxSubtotal(const TXmlElement& subtotal) {
  TStatedGroup group;
  group.net = AmountAt(subtotal, "cbc:TaxableAmount");
  group.tax = AmountAt(subtotal, "cbc:TaxAmount");
  if (const std::optional<TXmlElement> category = context_.First(subtotal, "cac:TaxCategory")) {
    std::optional<std::int32_t> rate;
    ReadTaxCategory(*category, group.category, rate, "BT-119 Steuersatz der Gruppe");
    // A group without a percent gets rate 0, matching the writer, which states 0 for categories
    // that have no rate elsewhere.
    group.rate = rate.value_or(0);
    // Documents state why no VAT is due for the categories that need a reason; a reason
    // beside a standard or zero rate stays named.
    if (!group.category.empty() && StatesExemption(group.category)) {
      // The keys carry the category, so that an exemption reason stays with the category it
      // explains.
      const std::string suffix = CategoryKeySuffix(group.category);
      context_.TakeField("exemption_code_" + suffix, *category, "cbc:TaxExemptionReasonCode");
      context_.TakeField("exemption_reason_" + suffix, *category, "cbc:TaxExemptionReason");
    }
  }
  totals_.groups.push_back(std::move(group));
}

// Each figure goes to totals_ as the document states it, absent ones as nullopt. Three of them
// also become draft fields.
void TUblReader::ReadMonetaryTotal(const TXmlElement& total) {
  totals_.line_total = AmountAt(total, "cbc:LineExtensionAmount");
  totals_.tax_basis = AmountAt(total, "cbc:TaxExclusiveAmount");
  totals_.gross = AmountAt(total, "cbc:TaxInclusiveAmount");
  totals_.allowances = AmountAt(total, "cbc:AllowanceTotalAmount");
  totals_.charges = AmountAt(total, "cbc:ChargeTotalAmount");
  totals_.prepaid = AmountAt(total, "cbc:PrepaidAmount");
  totals_.rounding = AmountAt(total, "cbc:PayableRoundingAmount");
  totals_.due = AmountAt(total, "cbc:PayableAmount");
  // The test is for presence, not value: a stated zero still sets the field. The writer emits the
  // prepaid and rounding amounts only when these fields are not empty, so an element the document
  // lacked is not added on writing.
  if (totals_.prepaid) context_.SetField("prepaid", FormatCents(*totals_.prepaid));
  if (totals_.rounding) context_.SetField("rounding", FormatCents(*totals_.rounding));
  if (totals_.gross) context_.SetField("expected_gross", FormatCents(*totals_.gross));
}

}  // namespace rechnung::reading::ubl
