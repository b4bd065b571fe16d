/*
 * Derives from a draft the codes, identifiers and texts that an electronic invoice states, and
 * fills in a default where the draft leaves an optional one blank. Fields of the second draft
 * version are read through Version2Field, which gives a version 1 draft a blank, so one test for
 * emptiness covers both an old draft and an unfilled field. PaymentTermsNote builds the longest
 * value, joining a sentence on the due date with machine-readable Skonto lines. The functions keep
 * no state, and those returning a string_view hand out a constant or a view into their argument,
 * which must outlive the result.
 */
#include "xml/business_terms.h"

#include "model/amount.h"
#include "model/attachments.h"
#include "platform/text.h"

namespace rechnung {
namespace {

constexpr std::string_view kPaymentTermsPrefix = "Zahlbar ohne Abzug bis ";
// With an early-payment discount "without deduction" would be wrong.
constexpr std::string_view kPaymentTermsWithSkontoPrefix = "Zahlbar bis ";

// "007" and "7" are the same number of days; validation admitted one to three digits.
std::string_view WithoutLeadingZeros(std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  // The loop spares the last digit, so "000" becomes "0" and not an empty string.
  return digits;
}

// A percentage or amount that validation admitted with at most two decimals, with exactly two.
std::string TwoDecimals(std::string_view text) { return FormatCents(ParseSignedAmount(text) / 100); }

// Days "014", percent "2" and no base append "#SKONTO#TAGE=14#PROZENT=2.00#"; a base of "100" adds
// "BASISBETRAG=100.00#". Blank days mean that the tier does not exist, and its other values are
// then not even parsed.
void AppendSkontoTier(std::string* text, std::string_view days, std::string_view percent, std::string_view base) {
  if (days.empty()) return;
  // The line feed goes before a tier, to part it from the text or tier ahead of it, and not after
  // it; PaymentTermsNote adds the closing one.
  if (!text->empty()) text->push_back('\n');
  text->append("#SKONTO#TAGE=");
  text->append(WithoutLeadingZeros(days));
  text->append("#PROZENT=");
  text->append(TwoDecimals(percent));
  text->push_back('#');
  if (!base.empty()) {
    text->append("BASISBETRAG=");
    text->append(TwoDecimals(base));
    text->push_back('#');
  }
}

// EN 16931's binding to CII pairs the two code lists' VAT point dates: UNTDID 2005, UNTDID 2475.
constexpr std::string_view kTaxPointCodePairs[][2] = {{"3", "5"}, {"35", "29"}, {"432", "72"}};

}  // namespace

std::string_view GuidelineId(TFormat format) {
  return HasXRechnungRules(format) ? kXRechnungGuidelineId : kEn16931GuidelineId;
}

// Turns "de12 3456" into "DE123456". Only the blank character is removed; other separators stay.
std::string DocumentIban(std::string_view iban) {
  return platform::UpperCase(platform::RemoveChar(iban, ' '));
}

std::string PaymentTermsText(std::string_view due_date) {
  std::string text(kPaymentTermsPrefix);
  text.append(due_date);
  return text;
}

// The test is "at least 2", so later draft versions have these fields read too.
std::string_view Version2Field(const TInvoice& invoice, std::string_view key) {
  return invoice.Version() >= 2 ? invoice.GetValue(key) : std::string_view();
}

// In a version 1 draft only the name counts: a telephone number or e-mail address without it gives
// no contact.
bool StatesSellerContact(const TInvoice& invoice) {
  return !invoice.GetValue("contact_name").empty() || !Version2Field(invoice, "contact_phone").empty() ||
         !Version2Field(invoice, "contact_email").empty();
}

std::string_view DocumentTypeCode(const TInvoice& invoice) {
  const std::string_view type = Version2Field(invoice, "type");
  return type.empty() ? kCommercialInvoiceCode : type;
}

// Here the version alone decides: a version 2 draft's currency is passed on as it stands, with no
// fallback to EUR for a blank one.
std::string_view DocumentCurrency(const TInvoice& invoice) {
  return invoice.Version() >= 2 ? invoice.GetValue("currency") : kEuro;
}

std::string_view PaymentMeansCode(const TInvoice& invoice) {
  const std::string_view means = Version2Field(invoice, "payment_means");
  return means.empty() ? kSepaCreditTransfer : means;
}


std::string_view PaymentReference(const TInvoice& invoice) {
  const std::string_view reference = Version2Field(invoice, "payment_reference");
  return reference.empty() ? invoice.GetValue("number") : reference;
}

// With due date D and a first tier of 14 days at 2 percent the result is "Zahlbar bis D", a line
// feed, "#SKONTO#TAGE=14#PROZENT=2.00#" and a last line feed. The draft's own terms replace the
// sentence but not the Skonto lines.
std::string PaymentTermsNote(const TInvoice& invoice) {
  const std::string_view own = Version2Field(invoice, "payment_terms");
  const std::string_view base = Version2Field(invoice, "skonto_base");
  const std::string_view days = Version2Field(invoice, "skonto_days");
  const std::string_view due_date = invoice.GetValue("due_date");
  std::string text(own);
  // Without a due date (a version 2 draft may leave it out) the Skonto lines are the terms.
  if (own.empty() && !due_date.empty()) {
    text = days.empty() ? PaymentTermsText(due_date) : std::string(kPaymentTermsWithSkontoPrefix) + std::string(due_date);
  }
  // The tiers share one base amount, as the draft holds a single field for it.
  AppendSkontoTier(&text, days, Version2Field(invoice, "skonto_percent"), base);
  AppendSkontoTier(&text, Version2Field(invoice, "skonto2_days"), Version2Field(invoice, "skonto2_percent"), base);
  AppendSkontoTier(&text, Version2Field(invoice, "skonto3_days"), Version2Field(invoice, "skonto3_percent"), base);
  // The receivers' reading of the last tier ends at its line feed.
  if (!days.empty()) text.push_back('\n');
  return text;
}

// A blank field gives no value, whereas "0" gives an amount of zero, which is stated. An error
// from parsing passes to the caller.
std::optional<Cents> TaxInTaxCurrency(const TInvoice& invoice) {
  const std::string_view text = Version2Field(invoice, "tax_in_tax_currency");
  if (text.empty()) return std::nullopt;
  return MoneyCents(ParseSignedAmount(text));
}

bool StatesExemption(std::string_view category) { return category != "S" && category != "Z"; }

// Stops at the first entry of the wanted kind; each entry must point to its charge, as the pointer
// is followed unchecked.
bool HasDocumentCharges(const TSettlement& settlement, bool charges) {
  for (const TSettledCharge& settled : settlement.charges) {
    if (settled.charge->IsCharge() == charges) return true;
  }
  return false;
}

std::string_view BusinessProcessId(const TInvoice& invoice) {
  const std::string_view process = Version2Field(invoice, "process_id");
  return process.empty() ? kBusinessProcessId : process;
}

// Searches the same table as TaxPointCodeOfCii, in the other direction, so a new pair serves both;
// "432" gives "72" and an unpaired code gives "".
std::string_view CiiTaxPointCode(std::string_view code) {
  for (const auto& pair : kTaxPointCodePairs) {
    if (code == pair[0]) return pair[1];
  }
  return std::string_view();
}

std::string_view TaxPointCodeOfCii(std::string_view cii_code) {
  for (const auto& pair : kTaxPointCodePairs) {
    if (cii_code == pair[1]) return pair[0];
  }
  return std::string_view();
}

// The notes hold views, so the invoice must outlive the vector. A version 1 draft contributes at
// most its single "note" field.
std::vector<TDocumentNote> DocumentNotes(const TInvoice& invoice) {
  std::vector<TDocumentNote> notes;
  if (!invoice.GetValue("note").empty()) notes.push_back({invoice.GetValue("note"), ""});
  if (invoice.Version() < 2) return notes;
  for (const TNote& note : invoice.Notes()) notes.push_back({note.Text, note.Subject});
  return notes;
}

// The first of the three that is filled wins; with neither an identifier nor a file the address is
// returned, blank or not.
std::string_view AttachmentReference(const TAttachment& attachment) {
  if (!attachment.Id.empty()) return attachment.Id;
  if (!attachment.File.empty()) return AttachmentFileName(attachment);
  return attachment.Uri;
}

}  // namespace rechnung
