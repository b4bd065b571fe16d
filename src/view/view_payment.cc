// How to pay: the means in words with its data, the reference, the terms and Skonto.
#include "model/payment_means.h"
#include "view/html_writer.h"
#include "view/payment_words.h"
#include "view/view_sections.h"
#include "view/view_terms.h"
#include "xml/business_terms.h"

namespace rechnung {
namespace {

// One means can give several rows, in the order MeansWords returns them.
void WriteMeans(std::string* html, const TPaymentMeans& means, std::string_view code) {
  for (const TPaymentWord& word : MeansWords(means, code)) WriteTerm(html, word.term, word.label, word.value);
}

}  // namespace

void WritePayment(std::string* html, const TPageContext& page) {
  html::OpenTag(html, "section", "payment", TermTitle("BG-16"));
  html::WriteElement(html, "h2", "Zahlung");
  html::OpenTag(html, "dl");
  // The first means' code is kept because each further means needs it to work out its own.
  const std::string_view first = PaymentMeansCode(page.invoice);
  WriteMeans(html, FirstPaymentMeans(page.invoice), first);
  for (const TPaymentMeans& further : page.invoice.MorePaymentMeans()) {
    WriteMeans(html, further, FurtherMeansCode(further, first));
  }
  WriteTerm(html, "BT-83", {}, PaymentReference(page.invoice));
  WriteTerm(html, "BT-20", {}, PaymentTermsWords(page.invoice));
  // Skonto is part of the payment terms and so shares BT-20 with the row above; its own label
  // tells them apart. The settlement passed on can be null.
  for (const std::string& skonto : SkontoWords(page.invoice, page.settlement, page.currency)) {
    WriteTerm(html, "BT-20", "Skonto", skonto);
  }
  html::CloseTag(html, "dl");
  html::CloseTag(html, "section");
}

}  // namespace rechnung
