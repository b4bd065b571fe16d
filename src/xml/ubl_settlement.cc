// The UBL document's payment means and terms, allowances and charges, VAT breakdown and
// totals.
#include <optional>
#include <string>
#include <string_view>

#include "model/vat_categories.h"
#include "xml/ubl_writer.h"

namespace rechnung::ubl {
namespace {

// UBL requires a card's network, which no draft states and no business term carries.
constexpr std::string_view kUnknownCardNetwork = "NA";

}  // namespace

// BG-16 with the data the draft gives: validation has let through only what the format
// allows beside the means (XRechnung refuses an account beside a card or a mandate, and either
// of those beside a transfer). Further means follow the first.
void TUblWriter::WritePayment() {
  const std::string_view means = PaymentMeansCode(invoice_);
  WritePaymentMeans(FirstPaymentMeans(invoice_), means, true);
  if (version2_) {
    for (const TPaymentMeans& more : invoice_.MorePaymentMeans()) {
      WritePaymentMeans(more, FurtherMeansCode(more, means), false);
    }
  }
  // A version 2 draft may state no terms at all.
  const std::string terms = PaymentTermsNote(invoice_);
  if (terms.empty()) return;
  OpenTag(xml_, "cac:PaymentTerms");
  WriteElement(xml_, "cbc:Note", terms);
  CloseTag(xml_, "cac:PaymentTerms");
}

// A credit note's due date is stated once, with the first means (UBL-SR-45); the
// remittance information repeats in each, which UBL allows.
void TUblWriter::WritePaymentMeans(const TPaymentMeans& data, std::string_view means, bool first) {
  OpenTag(xml_, "cac:PaymentMeans");
  // BT-82 is the code's name, which UBL allows once: the first means'.
  const std::string_view means_text = first ? Field2("payment_means_text") : std::string_view();
  if (means_text.empty()) {
    WriteElement(xml_, "cbc:PaymentMeansCode", means);
  } else {
    WriteAttributeElement(xml_, "cbc:PaymentMeansCode", "name", means_text, means);
  }
  if (first && !type_.has_header_due_date) WriteOptionalElement(xml_, "cbc:PaymentDueDate", Field("due_date"));
  WriteElement(xml_, "cbc:PaymentID", PaymentReference(invoice_));
  if (!data.CardNumber.empty()) {
    OpenTag(xml_, "cac:CardAccount");
    WriteElement(xml_, "cbc:PrimaryAccountNumberID", data.CardNumber);
    WriteElement(xml_, "cbc:NetworkID", kUnknownCardNetwork);
    WriteOptionalElement(xml_, "cbc:HolderName", data.CardHolder);
    CloseTag(xml_, "cac:CardAccount");
  }
  if (!data.Iban.empty()) {
    OpenTag(xml_, "cac:PayeeFinancialAccount");
    WriteElement(xml_, "cbc:ID", DocumentIban(data.Iban));
    WriteOptionalElement(xml_, "cbc:Name", data.AccountName);
    if (!data.Bic.empty()) WriteIdAggregate("cac:FinancialInstitutionBranch", data.Bic);
    CloseTag(xml_, "cac:PayeeFinancialAccount");
  }
  if (!data.MandateReference.empty() || !data.DebitedIban.empty()) {
    OpenTag(xml_, "cac:PaymentMandate");
    WriteOptionalElement(xml_, "cbc:ID", data.MandateReference);
    if (!data.DebitedIban.empty()) WriteIdAggregate("cac:PayerFinancialAccount", DocumentIban(data.DebitedIban));
    CloseTag(xml_, "cac:PaymentMandate");
  }
  CloseTag(xml_, "cac:PaymentMeans");
}

// An allowance or charge on a line or on the document; the category only on the document.
void TUblWriter::WriteAllowanceCharge(const TSettledCharge& settled, bool document_level) {
  const TAllowanceCharge& charge = *settled.charge;
  OpenTag(xml_, "cac:AllowanceCharge");
  WriteElement(xml_, "cbc:ChargeIndicator", charge.IsCharge() ? "true" : "false");
  WriteOptionalElement(xml_, "cbc:AllowanceChargeReasonCode", charge.ReasonCode);
  WriteOptionalElement(xml_, "cbc:AllowanceChargeReason", charge.Reason);
  if (settled.base) WriteElement(xml_, "cbc:MultiplierFactorNumeric", FormatQuantity(*charge.Percent));
  WriteAmount("cbc:Amount", settled.amount);
  if (settled.base) WriteAmount("cbc:BaseAmount", *settled.base);
  if (document_level) {
    OpenTag(xml_, "cac:TaxCategory");
    WriteElement(xml_, "cbc:ID", settled.category);
    if (StatesRate(settled.category)) WriteElement(xml_, "cbc:Percent", std::to_string(settled.rate));
    WriteTaxScheme(kVatTypeCode);
    CloseTag(xml_, "cac:TaxCategory");
  }
  CloseTag(xml_, "cac:AllowanceCharge");
}

void TUblWriter::WriteTaxTotal() {
  OpenTag(xml_, "cac:TaxTotal");
  WriteAmount("cbc:TaxAmount", settlement_.tax);
  for (const TTaxTotal& group : settlement_.groups) WriteTaxSubtotal(group);
  CloseTag(xml_, "cac:TaxTotal");
  // BT-111: the VAT in the accounting currency, the draft's own figure, in a total of its own.
  const std::optional<Cents> tax_in_tax_currency = TaxInTaxCurrency(invoice_);
  if (tax_in_tax_currency) {
    OpenTag(xml_, "cac:TaxTotal");
    WriteAttributeElement(xml_, "cbc:TaxAmount", "currencyID", Field2("tax_currency"),
                          FormatCents(*tax_in_tax_currency));
    CloseTag(xml_, "cac:TaxTotal");
  }
}

void TUblWriter::WriteTaxSubtotal(const TTaxTotal& group) {
  OpenTag(xml_, "cac:TaxSubtotal");
  WriteAmount("cbc:TaxableAmount", group.Net);
  WriteAmount("cbc:TaxAmount", group.Tax);
  OpenTag(xml_, "cac:TaxCategory");
  WriteElement(xml_, "cbc:ID", group.Category);
  // XRechnung asks for the rate of every group, 0 for a category that states none elsewhere.
  WriteElement(xml_, "cbc:Percent", std::to_string(group.Rate));
  if (!version2_) {
    if (group.Category == kExemptCategory) {
      WriteElement(xml_, "cbc:TaxExemptionReason", Field("exemption_reason"));
    }
  } else if (StatesExemption(group.Category)) {
    WriteOptionalElement(xml_, "cbc:TaxExemptionReasonCode", ExemptionCode(invoice_, group.Category));
    WriteOptionalElement(xml_, "cbc:TaxExemptionReason", ExemptionReason(invoice_, group.Category));
  }
  WriteTaxScheme(kVatTypeCode);
  CloseTag(xml_, "cac:TaxCategory");
  CloseTag(xml_, "cac:TaxSubtotal");
}

void TUblWriter::WriteMonetaryTotal() {
  OpenTag(xml_, "cac:LegalMonetaryTotal");
  WriteAmount("cbc:LineExtensionAmount", settlement_.line_total);
  WriteAmount("cbc:TaxExclusiveAmount", settlement_.tax_basis);
  WriteAmount("cbc:TaxInclusiveAmount", settlement_.gross);
  if (HasDocumentCharges(settlement_, false)) WriteAmount("cbc:AllowanceTotalAmount", settlement_.allowances);
  if (HasDocumentCharges(settlement_, true)) WriteAmount("cbc:ChargeTotalAmount", settlement_.charge_total);
  if (!Field2("prepaid").empty()) WriteAmount("cbc:PrepaidAmount", settlement_.prepaid);
  if (!Field2("rounding").empty()) WriteAmount("cbc:PayableRoundingAmount", settlement_.rounding);
  WriteAmount("cbc:PayableAmount", settlement_.due);
  CloseTag(xml_, "cac:LegalMonetaryTotal");
}

}  // namespace rechnung::ubl
