#ifndef QUITTOR_MODEL_DRAFT_VERSION2_H_
#define QUITTOR_MODEL_DRAFT_VERSION2_H_

// What a version 2 draft file holds beyond version 1: the optional line members, allowances
// What a version 2 draft file holds beyond version 1: the optional line members, allowances
// and charges on lines and on the document, further means of payment, attachments and notes.
// A version 1 draft never reads or writes these. Reading goes on past a member it cannot read,
// noting a reading fault (draft_members.h); an element of an array that is no object still
// ends the load.

#include <vector>

#include "model/invoice.h"
#include "platform/json.h"

namespace rechnung::draft {

// Reads a line with the second version's members and notes the members no reader knows.
TInvoiceLine ReadLineVersion2(const platform::TJsonValue& object);

// Reads a "charges" array; document-level charges also carry a VAT category and rate. No
// array is no charge.
std::vector<TAllowanceCharge> ReadCharges(const platform::TJsonValue* array, bool document_level);

// Reads an "attachments" array, missing meaning none.
std::vector<TAttachment> ReadAttachments(const platform::TJsonValue* array);
void WriteAttachments(platform::TJsonWriter& writer, const std::vector<TAttachment>& attachments);

// Reads a "more_payment_means" array, missing meaning none.
std::vector<TPaymentMeans> ReadPaymentMeans(const platform::TJsonValue* array);
void WritePaymentMeans(platform::TJsonWriter& writer, const std::vector<TPaymentMeans>& means);
// Reads a "notes" array, missing meaning none.
std::vector<TNote> ReadNotes(const platform::TJsonValue* array);
void WriteNotes(platform::TJsonWriter& writer, const std::vector<TNote>& notes);

// The line members written after "vat", only those set.
void WriteLineVersion2(platform::TJsonWriter& writer, const TInvoiceLine& line);
void WriteCharges(platform::TJsonWriter& writer, const std::vector<TAllowanceCharge>& charges,
                  bool document_level);

}  // namespace rechnung::draft

#endif  // QUITTOR_MODEL_DRAFT_VERSION2_H_
