#ifndef QUITTOR_XML_BUSINESS_TERMS_H_
#define QUITTOR_XML_BUSINESS_TERMS_H_

// What the CII and the UBL document state alike, whatever the syntax: the published
// identifiers, the code values, and the values made from draft fields. Each writer puts them
// in its own elements; neither spells one of them out itself.

#include <string>
#include <string_view>

#include "model/format.h"
#include "model/invoice.h"

namespace rechnung {

// Published identifiers, exactly as their standards spell them: a new XRechnung release
// changes kXRechnungGuidelineId and nothing else.
// The business process (BT-23): Peppol BIS Billing 3.0.
inline constexpr std::string_view kBusinessProcessId = "urn:fdc:peppol.eu:2017:poacc:billing:01:1.0";
// The specification identifier (BT-24) of XRechnung 3.0 and of the bare core standard.
inline constexpr std::string_view kXRechnungGuidelineId =
    "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0";
inline constexpr std::string_view kEn16931GuidelineId = "urn:cen.eu:en16931:2017";

// BT-24 for a document of this format.
std::string_view GuidelineId(TFormat format);

// Code values.
inline constexpr std::string_view kCommercialInvoiceCode = "380";  // UNTDID 1001, BT-3
inline constexpr std::string_view kCreditTransferCode = "58";      // UNTDID 4461: SEPA, BT-81
inline constexpr std::string_view kEuro = "EUR";                   // ISO 4217, BT-5
inline constexpr std::string_view kVatTypeCode = "VAT";            // UNTDID 5153: the tax of every group
inline constexpr std::string_view kExemptCategory = "E";           // UNTDID 5305, BT-118
inline constexpr std::string_view kEmailScheme = "EM";             // EAS: electronic mail, BT-34 and BT-49
inline constexpr std::string_view kTaxNumberScheme = "FC";         // seller's tax number, BT-32
inline constexpr std::string_view kDirectDebitCode = "59";         // UNTDID 4461: SEPA direct debit
inline constexpr std::string_view kSupportingDocumentCode = "916"; // UNTDID 1001: an attachment, BG-24

// Payment means by kind (UNTDID 4461): transfers state the payee's account, cards their digits.
bool IsCreditTransfer(std::string_view means);
bool IsCardPayment(std::string_view means);

// The payee IBAN (BT-84) as documents carry it: blanks removed, upper case.
std::string DocumentIban(std::string_view iban);

// The payment terms (BT-20) for a due date in yyyy-mm-dd form.
std::string PaymentTermsText(std::string_view due_date);

// The payment terms of a version 2 draft: its own text (payment_terms) or the sentence above,
// followed by one line per Skonto tier in XRechnung's form
// "#SKONTO#TAGE=14#PROZENT=2.00#BASISBETRAG=100.00#", each ended by a line feed.
std::string PaymentTermsVersion2(const TInvoice& invoice);

// The identifier an attachment states (BT-122): its own id, else its file name, else its place.
std::string AttachmentId(const TAttachment& attachment, std::size_t index);

}  // namespace rechnung

#endif  // QUITTOR_XML_BUSINESS_TERMS_H_
