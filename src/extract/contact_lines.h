#ifndef QUITTOR_EXTRACT_CONTACT_LINES_H_
#define QUITTOR_EXTRACT_CONTACT_LINES_H_

// Where an invoice names the seller's contact person: the phone number printed with the
// contact is the contact's, the one in the letterhead the firm's. Both the labelled rules and
// the layout pass prefer the contact's own number for the contact's phone.

#include <string>
#include <string_view>

#include "platform/regex.h"

namespace rechnung {

// «Ansprechpartner», «Kontaktperson», «Sachbearbeiterin», «Bei Rückfragen» ...: the label
// that opens the lines about the contact (ignore case).
const platform::TRegex& ContactLabel();

// The contact's lines are the label's line and this many after it.
inline constexpr std::size_t kContactLinesAfterLabel = 2;

// The contact's own extension without the firm's number before it: «Durchwahl -14»,
// «Tel. -14», «Durchwahl: 14». Its digits, or "" when the text gives none.
std::string ExtensionOnly(std::string_view text);

// A phone number of any form after a phone label («Tel. 0541 ...», «Durchwahl -14»): the
// contact's lines give a number of their own.
bool GivesNumber(std::string_view text);

// Whether a phone number's last group is the extension: the firm's number with the contact's
// extension, the contact's own.
bool EndsWithExtension(std::string_view phone, std::string_view extension);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_CONTACT_LINES_H_
