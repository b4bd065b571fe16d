// A version 2 line's own identifier and what it says about its item: identifiers with their
// schemes, classifications, attributes, the country of origin and the invoiced object.
#include <map>
#include <string>
#include <vector>

#include "model/catalogue.h"
#include "model/code_lists.h"
#include "model/reading_faults.h"
#include "model/validation/rules.h"

namespace rechnung::validation {
namespace {

// Joins line prefix, member key and message ending without separators, so any space or punctuation
// has to come from the pieces themselves.
std::string Keyed(const std::string& prefix, std::string_view key, std::string_view piece) {
  return prefix + std::string(key) + std::string(piece);
}

std::string EntryPrefix(std::size_t number, std::string_view infix, std::size_t index) {
  return std::string(catalogue::kLinePrefix) + std::to_string(number) + std::string(infix) + std::to_string(index + 1) +
         std::string(catalogue::kLinePrefixEnd);
}

void CheckClassification(const TRuleContext& context, const TItemClassification& classification,
                         const std::string& prefix) {
  // Faults are looked up by member name, so an unreadable code silences the test for a missing
  // code but leaves the scheme's tests running.
  const auto read = [&classification](std::string_view member) {
    return !HasReadingFault(classification.ReadingFaults, member);
  };
  if (read("code") && classification.Code.empty()) {
    context.Add(prefix + std::string(catalogue::kClassificationCodeMissing));
  }
  // Every classification names its scheme (BR-65), one of the code list's (BR-CL-13).
  if (read("scheme") && classification.Scheme.empty()) {
    // An empty scheme gets this message alone. The `else` keeps it from being reported as outside
    // the code list too.
    context.Add(prefix + std::string(catalogue::kClassificationSchemeMissing));
  } else if (read("scheme") && !IsItemClassificationScheme(classification.Scheme)) {
    context.Add(prefix + std::string(catalogue::kClassificationScheme));
  }
  ReportUnknownMembers(context, classification.UnknownMembers, prefix);
  const std::string control_message = prefix + std::string(catalogue::kLineControlChar);
  // A scheme outside its code list is refused already, whatever it holds.
  AddPerForbiddenCodeUnit(context, classification.Code, control_message);
  // The version is optional, and this scan is the one test made of its content.
  AddPerForbiddenCodeUnit(context, classification.Version, control_message);
}

// An attribute is a name with its value (BR-54).
void CheckAttribute(const TRuleContext& context, const TItemAttribute& attribute, const std::string& prefix) {
  const auto read = [&attribute](std::string_view member) { return !HasReadingFault(attribute.ReadingFaults, member); };
  // Name and value are tested separately, so an attribute with neither gives two messages.
  if (read("name") && attribute.Name.empty()) context.Add(prefix + std::string(catalogue::kAttributeNameMissing));
  if (read("value") && attribute.Value.empty()) context.Add(prefix + std::string(catalogue::kAttributeValueMissing));
  ReportUnknownMembers(context, attribute.UnknownMembers, prefix);
  const std::string control_message = prefix + std::string(catalogue::kLineControlChar);
  AddPerForbiddenCodeUnit(context, attribute.Name, control_message);
  AddPerForbiddenCodeUnit(context, attribute.Value, control_message);
}

}  // namespace

std::vector<bool> RepeatedLineIds(const std::vector<TInvoiceLine>& lines) {
  std::map<std::string, std::size_t> uses;
  for (std::size_t i = 0; i < lines.size(); ++i) ++uses[LineIdentifier(lines[i], i + 1)];
  std::vector<bool> repeated(lines.size(), false);
  // A line numbered by its position never repeats another's position: only a line that names
  // its own identifier can be the one to change.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Both loops have to pass the same one-based position to `LineIdentifier`. Otherwise a line
    // would be looked up under a key the first loop never counted, and `uses[...]` would insert it
    // with zero.
    repeated[i] = !lines[i].Details().LineId.empty() && uses[LineIdentifier(lines[i], i + 1)] > 1;
  }
  return repeated;
}

// `number` is the one-based position used in messages, not the line's own identifier.
// `repeated_id` comes from outside because a single line cannot show whether another shares its
// identifier.
void CheckLineItem(const TRuleContext& context, const TInvoiceLine& line, std::size_t number, bool repeated_id) {
  const std::string prefix = std::string(catalogue::kLinePrefix) + std::to_string(number) +
                             std::string(catalogue::kLinePrefixEnd);
  const TLineDetails& details = line.Details();
  const auto read = [&details](std::string_view member) { return !HasReadingFault(details.ReadingFaults, member); };
  if (repeated_id) context.Add(prefix + std::string(catalogue::kDuplicateLineId));
  // A standard identifier is read only under its scheme (BR-64), one of the ICD's (BR-CL-21).
  const bool standard_id_read = read("standard_id") && read("standard_id_scheme");
  // Identifier and scheme are judged as a pair, so a fault in reading either one skips this block
  // and the next. Otherwise an unreadable scheme would look like a missing one.
  if (standard_id_read && !details.StandardId.empty() && details.StandardIdScheme.empty()) {
    context.Add(prefix + std::string(catalogue::kStandardIdWithoutScheme));
  }
  if (standard_id_read && !details.StandardIdScheme.empty()) {
    // The list test and the test for a missing identifier both run, so a wrong scheme standing
    // alone gives two messages.
    if (!IsIcdCode(details.StandardIdScheme)) context.Add(Keyed(prefix, "standard_id_scheme", catalogue::kIcdSuffix));
    if (details.StandardId.empty()) {
      context.Add(Keyed(prefix, "standard_id_scheme", catalogue::kSchemeWithoutIdSuffix));
    }
  }
  for (std::size_t i = 0; i < details.Classifications.size(); ++i) {
    CheckClassification(context, details.Classifications[i],
                        EntryPrefix(number, catalogue::kLineClassificationInfix, i));
  }
  for (std::size_t i = 0; i < details.Attributes.size(); ++i) {
    CheckAttribute(context, details.Attributes[i], EntryPrefix(number, catalogue::kLineAttributeInfix, i));
  }
  // The country is optional: an empty one is passed over, and a stated one has to be in the code
  // list.
  if (!details.OriginCountry.empty() && !IsCountryCode(details.OriginCountry)) {
    context.Add(Keyed(prefix, "origin_country", catalogue::kCodeListCountry));
  }
  // Unlike the standard identifier, an object identifier may stand without a scheme. It is the
  // scheme that needs the identifier.
  if (read("object_id") && read("object_id_scheme") && !details.ObjectIdScheme.empty()) {
    if (!IsObjectIdentifierScheme(details.ObjectIdScheme)) {
      context.Add(Keyed(prefix, "object_id_scheme", catalogue::kObjectSchemeSuffix));
    }
    if (details.ObjectId.empty()) context.Add(Keyed(prefix, "object_id_scheme", catalogue::kSchemeWithoutIdSuffix));
  }
  const std::string control_message = prefix + std::string(catalogue::kLineControlChar);
  // Pointers let the loop visit the strings without copying them into the list. The two schemes
  // and the country are not among them, as they are matched against code lists above.
  for (const std::string* text : {&details.LineId, &details.ItemDescription, &details.BuyerItemId, &details.StandardId,
                                  &details.ObjectId, &details.AccountingReference}) {
    AddPerForbiddenCodeUnit(context, *text, control_message);
  }
}

}  // namespace rechnung::validation
