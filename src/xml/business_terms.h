#ifndef QUITTOR_XML_BUSINESS_TERMS_H_
#define QUITTOR_XML_BUSINESS_TERMS_H_

// What the CII and the UBL document state alike, whatever the syntax: the published
// identifiers, the code values, and the values made from draft fields. Each writer puts them
// in its own elements; neither spells one of them out itself.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/format.h"
#include "model/invoice.h"
#include "model/payment_means.h"
#include "model/settlement.h"

namespace rechnung {

// Published identifiers, exactly as their standards spell them: a new XRechnung release
// changes kXRechnungGuidelineId and nothing else.
// The business process (BT-23): Peppol BIS Billing 3.0.
inline constexpr std::string_view kBusinessProcessId = "urn:fdc:peppol.eu:2017:poacc:billing:01:1.0";
// BT-24, the identifier of the rules a document follows: XRechnung 3.0, or the core standard
// alone.
inline constexpr std::string_view kXRechnungGuidelineId =
    "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0";
inline constexpr std::string_view kEn16931GuidelineId = "urn:cen.eu:en16931:2017";

// BT-24 for a document of this format.
std::string_view GuidelineId(TFormat format);

// Code values.
inline constexpr std::string_view kCommercialInvoiceCode = "380";  // UNTDID 1001, BT-3
inline constexpr std::string_view kSepaCreditorScheme = "SEPA";    // the scheme of BT-90
inline constexpr std::string_view kEuro = "EUR";                   // ISO 4217, BT-5
inline constexpr std::string_view kVatTypeCode = "VAT";            // UNTDID 5153: the tax of every group
inline constexpr std::string_view kExemptCategory = "E";           // UNTDID 5305, BT-118
inline constexpr std::string_view kEmailScheme = "EM";             // EAS: electronic mail, BT-34 and BT-49
inline constexpr std::string_view kTaxNumberScheme = "FC";         // seller's tax number, BT-32
inline constexpr std::string_view kSupportingDocumentCode = "916"; // UNTDID 1001: an attachment, BG-24
inline constexpr std::string_view kInvoicedObjectCode = "130";      // UNTDID 1001: BT-18 and BT-128
inline constexpr std::string_view kTenderOrLotCode = "50";          // UNTDID 1001 in CII: BT-17
// UBL's order reference requires the buyer's order number (BT-13); without one a sales order
// reference (BT-14) stands beside this placeholder, as Peppol BIS Billing prescribes.
inline constexpr std::string_view kNoOrderNumber = "NA";

// An IBAN (BT-84, BT-91) or a SEPA creditor identifier (BT-90) as documents carry it:
// blanks removed, upper case.
std::string DocumentIban(std::string_view iban);

// The payment terms (BT-20) for a due date in yyyy-mm-dd form.
std::string PaymentTermsText(std::string_view due_date);

// Values of the draft as a document states them. A field of the second draft version is read
// only from a version 2 draft: a version 1 draft that happens to hold such a key gives the
// document it always gave.
std::string_view Version2Field(const TInvoice& invoice, std::string_view key);
// BT-3: the draft's type, 380 when it states none.
std::string_view DocumentTypeCode(const TInvoice& invoice);
// BT-5: the draft's currency (always EUR in a version 1 draft).
std::string_view DocumentCurrency(const TInvoice& invoice);
// BT-81: the draft's means of payment, SEPA credit transfer when it states none.
std::string_view PaymentMeansCode(const TInvoice& invoice);
// BT-83: the draft's payment reference, or else the invoice number.
std::string_view PaymentReference(const TInvoice& invoice);
// BT-20 in full: the draft's own payment terms, or else PaymentTermsText where the draft has a
// due date, followed by one line per Skonto tier (up to three) in the form XRechnung's receivers
// read, "#SKONTO#TAGE=14#PROZENT=2.00#" (with "BASISBETRAG=n.nn#" when the draft names the
// discounted amount, for each tier), each ended by a line feed. "" for a draft that has none of
// these, which states no payment terms. For a draft that passed validation.
std::string PaymentTermsNote(const TInvoice& invoice);
// BT-111: the draft's VAT total in the VAT accounting currency (never converted), or none.
std::optional<Cents> TaxInTaxCurrency(const TInvoice& invoice);
// Whether the breakdown of a category states why no VAT is due (BT-120, BT-121): every
// category but the standard and the zero rate.
bool StatesExemption(std::string_view category);
// Whether the document states the total of its allowances (BT-107) or of its charges (BT-108):
// when it has one of that kind.
bool HasDocumentCharges(const TSettlement& settlement, bool charges);
// Whether the document states the seller's contact (BG-6): with its name, or in a version 2
// draft also with a telephone number or an e-mail address alone, which the core standard takes
// without a name (XRechnung's rules ask for the name themselves).
bool StatesSellerContact(const TInvoice& invoice);
// BT-122: the attachment's own identifier, or else its file's name, or else its address.
std::string_view AttachmentReference(const TAttachment& attachment);

// The further header terms of the second draft version.
// BT-23: the draft's business process, or else Peppol BIS Billing 3.0's.
std::string_view BusinessProcessId(const TInvoice& invoice);
// BT-8 as CII states it: the UNTDID 2475 code for the draft's UNTDID 2005 code, which UBL
// states as it is (3 issue date 5, 35 delivery date 29, 432 payment date 72). For a code
// validation admitted.
std::string_view CiiTaxPointCode(std::string_view code);
// The other way: the draft's code for CII's, "" for a code CII does not pair.
std::string_view TaxPointCodeOfCii(std::string_view cii_code);
// BG-1: the field "note" without subject first, then the draft's notes, in order.
struct TDocumentNote {
  std::string_view text;
  std::string_view subject;  // "" for none
};
std::vector<TDocumentNote> DocumentNotes(const TInvoice& invoice);

}  // namespace rechnung

#endif  // QUITTOR_XML_BUSINESS_TERMS_H_
