#ifndef QUITTOR_EXTRACT_LABEL_WORDS_H_
#define QUITTOR_EXTRACT_LABEL_WORDS_H_

// The words an invoice uses as labels: those of the labelled field rules and those the
// layout pass reads (the invoice, order and customer numbers and dates, «Seite», «Datum»,
// any «...datum», «...nummer» or «...-Nr.»). A label is never the value of another label.

#include <string_view>

namespace rechnung {

// True when the whole text, one trailing ":" aside, is a label word; any letter case.
bool IsLabelWord(std::string_view text);

// True when the text opens with a label rather than a value: one to four words before a
// colon («Verkäufer: Muster GmbH», «IBAN :», «Kunden:»), or a label word of IsLabelWord or of
// the phone, bank and register data followed by a blank («IBAN DE89 ...», «Tel. 0541 1234»).
bool StartsWithLabel(std::string_view text);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LABEL_WORDS_H_
