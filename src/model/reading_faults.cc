/*
 * Gathers the faults recorded on an invoice and its nested objects into one flat list of prefixed
 * messages. Refusing a draft builds the same list and throws its first entry, so the order of the
 * loops also decides which fault is reported when Settle stops on a version 2 draft. The lookup by
 * member works on a single object's faults instead and builds no messages.
 */
#include "model/reading_faults.h"

#include "errors.h"
#include "model/catalogue.h"

namespace rechnung {
namespace {

void AddAll(std::vector<std::string>& messages, const std::vector<TReadingFault>& faults, const std::string& prefix) {
  for (const TReadingFault& fault : faults) messages.push_back(prefix + fault.Message);
}

// Turns a zero-based index into the one-based number shown: index 0 gives `start`, then "1", then
// the closing part of the prefix.
std::string Numbered(std::string_view start, std::size_t index) {
  return std::string(start) + std::to_string(index + 1) + std::string(catalogue::kLinePrefixEnd);
}

// The faults of a line's classifications or attributes, "Position 2, Merkmal 1: ".
template <typename T>
void AddEntries(std::vector<std::string>& messages, const std::vector<T>& entries, std::size_t line,
                std::string_view infix) {
  for (std::size_t j = 0; j < entries.size(); ++j) {
    // AddAll would add nothing for an empty list; skipping here saves building the prefix.
    if (entries[j].ReadingFaults.empty()) continue;
    AddAll(messages, entries[j].ReadingFaults,
           std::string(catalogue::kLinePrefix) + std::to_string(line + 1) + Numbered(infix, j));
  }
}

}  // namespace

std::vector<std::string> ReadingFaultMessages(const TInvoice& invoice) {
  std::vector<std::string> messages;
  AddAll(messages, invoice.ReadingFaults(), "");
  for (std::size_t i = 0; i < invoice.MorePaymentMeans().size(); ++i) {
    if (invoice.MorePaymentMeans()[i].ReadingFaults.empty()) continue;
    AddAll(messages, invoice.MorePaymentMeans()[i].ReadingFaults, Numbered(catalogue::kMorePaymentMeansPrefix, i));
  }
  const std::vector<TInvoiceLine>& lines = invoice.Lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A line's faults, its charges' included, are reached through its details, so a line without
    // details adds no message.
    if (!lines[i].HasDetails()) continue;
    const TLineDetails& details = lines[i].Details();
    if (!details.ReadingFaults.empty()) AddAll(messages, details.ReadingFaults, Numbered(catalogue::kLinePrefix, i));
    for (std::size_t j = 0; j < details.Charges.size(); ++j) {
      if (details.Charges[j].ReadingFaults.empty()) continue;
      const std::string prefix = std::string(catalogue::kLinePrefix) + std::to_string(i + 1) +
                                 Numbered(catalogue::kLineChargeInfix, j);
      AddAll(messages, details.Charges[j].ReadingFaults, prefix);
    }
    AddEntries(messages, details.Classifications, i, catalogue::kLineClassificationInfix);
    AddEntries(messages, details.Attributes, i, catalogue::kLineAttributeInfix);
  }
  for (std::size_t i = 0; i < invoice.Charges().size(); ++i) {
    if (invoice.Charges()[i].ReadingFaults.empty()) continue;
    AddAll(messages, invoice.Charges()[i].ReadingFaults, Numbered(catalogue::kChargePrefix, i));
  }
  for (std::size_t i = 0; i < invoice.Attachments().size(); ++i) {
    if (invoice.Attachments()[i].ReadingFaults.empty()) continue;
    AddAll(messages, invoice.Attachments()[i].ReadingFaults, Numbered(catalogue::kAttachmentPrefix, i));
  }
  for (std::size_t i = 0; i < invoice.Notes().size(); ++i) {
    if (invoice.Notes()[i].ReadingFaults.empty()) continue;
    AddAll(messages, invoice.Notes()[i].ReadingFaults, Numbered(catalogue::kNotePrefix, i));
  }
  return messages;
}

void RefuseReadingFaults(const TInvoice& invoice) {
  const std::vector<std::string> messages = ReadingFaultMessages(invoice);
  // The check also guards front(), which must not be called on an empty vector.
  if (!messages.empty()) throw TConversionError(messages.front());
}

// Compares the whole member name and stops at the first match, so several faults on one member
// count once; an empty list gives false.
bool HasReadingFault(const std::vector<TReadingFault>& faults, std::string_view member) {
  for (const TReadingFault& fault : faults) {
    if (fault.Member == member) return true;
  }
  return false;
}

}  // namespace rechnung
