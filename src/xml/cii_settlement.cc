// The CII document's payment, VAT breakdown, allowances and charges, and totals.
#include <string>

#include "model/vat_categories.h"
#include "platform/text.h"
#include "xml/cii_writer.h"

namespace rechnung::cii {
namespace {

// Bound to the qdt prefix in WritePrecedingInvoice. XML compares namespace names character by
// character, so even a small change here makes the date element a different one to a reader.
constexpr std::string_view kQualifiedDataTypeNamespace = "urn:un:unece:uncefact:data:standard:QualifiedDataType:100";

}  // namespace

// Writes the settlement element from the draft and the amounts already settled. CII's schema fixes
// the sequence of child elements, so the calls below stand in document order, and moving one makes
// the output invalid even though each value stays right.
void TCiiWriter::WriteSettlement() {
  OpenTag(xml_, "ram:ApplicableHeaderTradeSettlement");
  // Derived once, because it is both the first means' type code and an input to the code of each
  // further means.
  const std::string_view means = PaymentMeansCode(invoice_);
  WriteOptionalElement(xml_, "ram:CreditorReferenceID", Field2("creditor_id"));
  WriteElement(xml_, "ram:PaymentReference", PaymentReference(invoice_));
  WriteOptionalElement(xml_, "ram:TaxCurrencyCode", Field2("tax_currency"));
  WriteElement(xml_, "ram:InvoiceCurrencyCode", currency_);
  WritePayee();
  // The means of payment in words (BT-82) is the first means' alone.
  WritePaymentMeans(FirstPaymentMeans(invoice_), means, Field2("payment_means_text"));
  // Further means come from version 2 drafts alone. They pass an empty text, since the draft's
  // payment_means_text has already gone out with the first means.
  if (version2_) {
    for (const TPaymentMeans& more : invoice_.MorePaymentMeans()) {
      WritePaymentMeans(more, FurtherMeansCode(more, means), "");
    }
  }
  // The index test marks the first group as the carrier of the VAT point. A settlement without
  // groups therefore writes neither the tax point date nor its code.
  for (std::size_t i = 0; i < settlement_.groups.size(); ++i) WriteTaxGroup(settlement_.groups[i], i == 0);
  WritePeriod(Field2("period_start"), Field2("period_end"));
  for (const TSettledCharge& charge : settlement_.charges) WriteAllowanceCharge(charge, true);
  WritePaymentTerms();
  WriteMonetarySummation();
  WritePrecedingInvoice();
  // The test encloses the wrapper as well as the ID, so a draft without the reference gets no
  // empty account element.
  if (!Field2("buyer_accounting_reference").empty()) {
    OpenTag(xml_, "ram:ReceivableSpecifiedTradeAccountingAccount");
    WriteElement(xml_, "ram:ID", Field2("buyer_accounting_reference"));
    CloseTag(xml_, "ram:ReceivableSpecifiedTradeAccountingAccount");
  }
  CloseTag(xml_, "ram:ApplicableHeaderTradeSettlement");
}

// A version 2 draft may state neither terms nor a due date nor a mandate: then the element,
// which would be empty, is left out.
void TCiiWriter::WritePaymentTerms() {
  const std::string note = PaymentTermsNote(invoice_);
  const std::string_view due_date = Field("due_date");
  const std::string_view mandate = Field2("mandate_reference");
  // Any one of the three is enough. A draft with only a mandate still gets the element, because
  // the mandate has no other place in this output.
  if (note.empty() && due_date.empty() && mandate.empty()) return;
  OpenTag(xml_, "ram:SpecifiedTradePaymentTerms");
  WriteOptionalElement(xml_, "ram:Description", note);
  WriteOptionalDateElement("ram:DueDateDateTime", due_date);
  WriteOptionalElement(xml_, "ram:DirectDebitMandateID", mandate);
  CloseTag(xml_, "ram:SpecifiedTradePaymentTerms");
}

void TCiiWriter::WritePayee() {
  // The name alone decides whether there is a payee: an identifier or legal registration given
  // without payee_name writes nothing.
  if (Field2("payee_name").empty()) return;
  OpenTag(xml_, "ram:PayeeTradeParty");
  WritePartyId(Field2("payee_id"), Field2("payee_id_scheme"));
  WriteElement(xml_, "ram:Name", Field2("payee_name"));
  WriteLegalOrganization(Field2("payee_legal_id"), Field2("payee_legal_id_scheme"), "");
  CloseTag(xml_, "ram:PayeeTradeParty");
}

// The data the draft gives, whatever the means: validation has let through only what the
// format allows beside it (XRechnung gives a transfer, a card and a SEPA direct debit each its
// own data alone).
void TCiiWriter::WritePaymentMeans(const TPaymentMeans& data, std::string_view means, std::string_view text) {
  // The type code comes from the caller and is not checked against the data. Each block below
  // depends only on its own field, so one means can carry a card, a debited account and a payee
  // account together, in this order.
  OpenTag(xml_, "ram:SpecifiedTradeSettlementPaymentMeans");
  WriteElement(xml_, "ram:TypeCode", means);
  WriteOptionalElement(xml_, "ram:Information", text);
  if (!data.CardNumber.empty()) {
    OpenTag(xml_, "ram:ApplicableTradeSettlementFinancialCard");
    WriteElement(xml_, "ram:ID", data.CardNumber);
    WriteOptionalElement(xml_, "ram:CardholderName", data.CardHolder);
    CloseTag(xml_, "ram:ApplicableTradeSettlementFinancialCard");
  }
  if (!data.DebitedIban.empty()) {
    OpenTag(xml_, "ram:PayerPartyDebtorFinancialAccount");
    WriteElement(xml_, "ram:IBANID", DocumentIban(data.DebitedIban));
    CloseTag(xml_, "ram:PayerPartyDebtorFinancialAccount");
  }
  if (!data.Iban.empty()) {
    OpenTag(xml_, "ram:PayeePartyCreditorFinancialAccount");
    WriteElement(xml_, "ram:IBANID", DocumentIban(data.Iban));
    WriteOptionalElement(xml_, "ram:AccountName", data.AccountName);
    CloseTag(xml_, "ram:PayeePartyCreditorFinancialAccount");
    // Nested in the IBAN's block, so a BIC is written only beside the payee's IBAN and never
    // alone.
    if (!data.Bic.empty()) {
      OpenTag(xml_, "ram:PayeeSpecifiedCreditorFinancialInstitution");
      WriteElement(xml_, "ram:BICID", data.Bic);
      CloseTag(xml_, "ram:PayeeSpecifiedCreditorFinancialInstitution");
    }
  }
  CloseTag(xml_, "ram:SpecifiedTradeSettlementPaymentMeans");
}

void TCiiWriter::WriteTaxGroup(const TTaxTotal& group, bool first) {
  OpenTag(xml_, "ram:ApplicableTradeTax");
  WriteElement(xml_, "ram:CalculatedAmount", FormatCents(group.Tax));
  WriteElement(xml_, "ram:TypeCode", kVatTypeCode);
  // A version 1 draft has a single exemption_reason field, used for the exempt category. In
  // version 2 the reason is looked up by category, so two groups can state different ones. The
  // reason precedes the basis amount while its code follows the category, which is why the version
  // is tested twice in this method.
  if (!version2_) {
    if (group.Category == kExemptCategory) WriteElement(xml_, "ram:ExemptionReason", Field("exemption_reason"));
  } else if (StatesExemption(group.Category)) {
    WriteOptionalElement(xml_, "ram:ExemptionReason", ExemptionReason(invoice_, group.Category));
  }
  WriteElement(xml_, "ram:BasisAmount", FormatCents(group.Net));
  WriteElement(xml_, "ram:CategoryCode", group.Category);
  if (version2_) WriteOptionalElement(xml_, "ram:ExemptionReasonCode", ExemptionCode(invoice_, group.Category));
  const std::string_view tax_point_date = Field2("tax_point_date");
  // The date belongs to the document, not to a group, hence the test for the first. Format 102
  // goes with a date without hyphens: 2024-03-31 is written as 20240331.
  if (first && !tax_point_date.empty()) {
    OpenTag(xml_, "ram:TaxPointDate");
    WriteAttributeElement(xml_, "udt:DateString", "format", "102", platform::RemoveChar(tax_point_date, '-'));
    CloseTag(xml_, "ram:TaxPointDate");
  }
  if (first) WriteOptionalElement(xml_, "ram:DueDateTypeCode", CiiTaxPointCode(Field2("tax_point_code")));
  WriteElement(xml_, "ram:RateApplicablePercent", std::to_string(group.Rate));
  CloseTag(xml_, "ram:ApplicableTradeTax");
}

// Nothing is added up here: the amounts come from the settlement, so they agree with the tax
// groups, which are written from the same object. Only the VAT in the accounting currency comes
// from the draft.
void TCiiWriter::WriteMonetarySummation() {
  OpenTag(xml_, "ram:SpecifiedTradeSettlementHeaderMonetarySummation");
  WriteElement(xml_, "ram:LineTotalAmount", FormatCents(settlement_.line_total));
  // The flag selects charges (true) or allowances (false). The charge total has to come first, as
  // the schema orders it.
  if (HasDocumentCharges(settlement_, true)) WriteAmount("ram:ChargeTotalAmount", settlement_.charge_total);
  if (HasDocumentCharges(settlement_, false)) WriteAmount("ram:AllowanceTotalAmount", settlement_.allowances);
  WriteElement(xml_, "ram:TaxBasisTotalAmount", FormatCents(settlement_.tax_basis));
  WriteAttributeElement(xml_, "ram:TaxTotalAmount", "currencyID", currency_, FormatCents(settlement_.tax));
  // The VAT in the accounting currency is the draft's own figure, never converted here.
  if (const std::optional<Cents> tax_in_tax_currency = TaxInTaxCurrency(invoice_)) {
    WriteAttributeElement(xml_, "ram:TaxTotalAmount", "currencyID", Field2("tax_currency"),
                          FormatCents(*tax_in_tax_currency));
  }
  // Whether the element appears depends on the draft's field, its amount on the settlement. A
  // draft that states a rounding of 0.00 still gets the element, while one that leaves the field
  // empty does not. The prepaid amount below follows the same rule.
  if (!Field2("rounding").empty()) WriteAmount("ram:RoundingAmount", settlement_.rounding);
  WriteElement(xml_, "ram:GrandTotalAmount", FormatCents(settlement_.gross));
  if (!Field2("prepaid").empty()) WriteAmount("ram:TotalPrepaidAmount", settlement_.prepaid);
  WriteElement(xml_, "ram:DuePayableAmount", FormatCents(settlement_.due));
  CloseTag(xml_, "ram:SpecifiedTradeSettlementHeaderMonetarySummation");
}


// BG-3: the invoice a correction or credit note refers to.
void TCiiWriter::WritePrecedingInvoice() {
  const std::string_view number = Field2("preceding_number");
  // The number is what makes the reference: a preceding_date without it is not written, while a
  // number without a date is.
  if (number.empty()) return;
  OpenTag(xml_, "ram:InvoiceReferencedDocument");
  WriteElement(xml_, "ram:IssuerAssignedID", number);
  const std::string_view date = Field2("preceding_date");
  if (!date.empty()) {
    OpenTag(xml_, "ram:FormattedIssueDateTime");
    // The qualified data type's prefix is declared here, where alone it is used, so that
    // every other document keeps the root element it always had.
    WriteAttributeElement(xml_, "qdt:DateTimeString", "xmlns:qdt", kQualifiedDataTypeNamespace, "format", "102",
                          platform::RemoveChar(date, '-'));
    CloseTag(xml_, "ram:FormattedIssueDateTime");
  }
  CloseTag(xml_, "ram:InvoiceReferencedDocument");
}

}  // namespace rechnung::cii
