// How to pay, in the words of the view page: every means with its account or card, the
// reference, the terms and Skonto; and the documents the XML carries.
#include "model/payment_means.h"
#include "pdf_out/page_sections.h"
#include "view/payment_words.h"
#include "view/german_format.h"
#include "view/view_terms.h"
#include "xml/business_terms.h"

namespace rechnung::page {
namespace {

// A label that comes with the word wins over the name of the term. The result is never empty, even
// for an empty value, so TextBlock always keeps it.
std::string Labelled(std::string_view term, std::string_view label, std::string_view value) {
  return std::string(label.empty() ? TermName(term) : label) + ": " + std::string(value);
}

// Each word becomes a paragraph of its own, added to the texts the caller is still collecting.
void AppendMeans(std::vector<std::string>& texts, const TPaymentMeans& means, std::string_view code) {
  for (const TPaymentWord& word : MeansWords(means, code)) texts.push_back(Labelled(word.term, word.label, word.value));
}

// Returns before the heading, so that an invoice without attachments gets no empty section.
void AppendAttachments(Blocks& blocks, const TInvoice& invoice) {
  if (invoice.Attachments().empty()) return;
  blocks.push_back(TextBlock(TBlockKind::kHeading, {std::string(TermName("BG-24"))}));
  std::vector<std::string> texts;
  for (const TAttachment& attachment : invoice.Attachments()) {
    std::string where;
    // An embedded file goes before a link. With neither, `where` stays empty and Joined leaves out
    // the dash after the description.
    if (!attachment.File.empty()) where = "Datei " + attachment.File + ", in der Rechnungs-XML enthalten";
    else if (!attachment.Uri.empty()) where = attachment.Uri;
    texts.push_back(Joined({Joined({attachment.Id, attachment.Description}, ": "), where}, " – "));
  }
  blocks.push_back(TextBlock(TBlockKind::kParagraphs, texts));
}

}  // namespace

// Collects all sentences in one list and appends them as a single block under the heading; the
// attachments follow under their own.
void AppendPayment(Blocks& blocks, const TInvoice& invoice, const TSettlement& settlement) {
  blocks.push_back(TextBlock(TBlockKind::kHeading, {"Zahlung"}));
  std::vector<std::string> texts;
  // The first means' code is kept because FurtherMeansCode needs it for each further means.
  const std::string_view first = PaymentMeansCode(invoice);
  AppendMeans(texts, FirstPaymentMeans(invoice), first);
  for (const TPaymentMeans& further : invoice.MorePaymentMeans()) {
    AppendMeans(texts, further, FurtherMeansCode(further, first));
  }
  // The empty label makes Labelled fall back to the name of BT-83.
  texts.push_back(Labelled("BT-83", {}, PaymentReference(invoice)));
  // Added unchecked: TextBlock drops the text if it is empty.
  texts.push_back(PaymentTermsWords(invoice));
  // Each tier's sentence names Skonto itself.
  for (std::string& skonto : SkontoWords(invoice, &settlement, DocumentCurrency(invoice))) {
    texts.push_back(std::move(skonto));
  }
  blocks.push_back(TextBlock(TBlockKind::kParagraphs, texts));
  AppendAttachments(blocks, invoice);
}

}  // namespace rechnung::page
