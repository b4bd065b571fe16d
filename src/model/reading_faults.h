#ifndef QUITTOR_MODEL_READING_FAULTS_H_
#define QUITTOR_MODEL_READING_FAULTS_H_

// What could not be read from a version 2 draft file (TReadingFault): `check` reports every
// fault, and nothing computes with a member that was not read.

#include <string>
#include <string_view>
#include <vector>

#include "model/invoice.h"

namespace rechnung {

// Each fault after the prefix of its object: first those of the top level and the header
// fields, without a prefix, and of the further means of payment ("Weitere Zahlungsart 1: "),
// then each line's ("Position 2: ") with those of its allowances and charges ("Position 2,
// Abschlag/Zuschlag 1: "), classifications and attributes ("Position 2, Merkmal 1: "), then
// the document's allowances and charges ("Abschlag/Zuschlag 1: "), the attachments
// ("Anlage 1: ") and the notes ("Bemerkung 1: "); within an object in the order found.
std::vector<std::string> ReadingFaultMessages(const TInvoice& invoice);

// Throws TConversionError with the first of ReadingFaultMessages, if there is one.
void RefuseReadingFaults(const TInvoice& invoice);

// Whether the member has a fault: its value was not read, or the object holds it twice and
// which was meant is not known. Either way nothing is to be concluded from it.
bool HasReadingFault(const std::vector<TReadingFault>& faults, std::string_view member);

}  // namespace rechnung

#endif  // QUITTOR_MODEL_READING_FAULTS_H_
