#ifndef QUITTOR_EXTRACT_CONTACT_LINES_H_
#define QUITTOR_EXTRACT_CONTACT_LINES_H_

// Where an invoice names the seller's contact person: the phone number printed with the
// contact is the contact's, the one in the letterhead the firm's. Both the labelled rules and
// the layout pass prefer the contact's own number for the contact's phone.

#include <string_view>

#include "platform/regex.h"

namespace rechnung {

// «Ansprechpartner», «Kontaktperson», «Sachbearbeiterin», «Bei Rückfragen» ...: the label
// that opens the lines about the contact (ignore case).
const platform::TRegex& ContactLabel();

// The contact's lines are the label's line and this many after it.
inline constexpr std::size_t kContactLinesAfterLabel = 2;

// The contact's own extension without the firm's number before it: «Durchwahl -14»,
// «Tel. -14», «Durchwahl: 14».
bool GivesExtensionOnly(std::string_view text);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_CONTACT_LINES_H_
