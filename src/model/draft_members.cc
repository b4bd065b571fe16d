/*
 * Looks up members of a JSON object by name and turns them into texts, amounts, integers or
 * arrays, in two ways. The free functions throw at the first problem. The reader class collects
 * faults instead and returns an empty value, so that one pass over an object can report several
 * problems. Its faults gather from construction on, and the caller takes them once the last member
 * is read.
 */
#include "model/draft_members.h"

#include <unordered_set>

#include "errors.h"
#include "model/catalogue.h"
#include "model/messages.h"
#include "platform/text.h"

namespace rechnung::draft {
namespace {

using platform::TJsonKind;
using platform::TJsonValue;

bool IsContainer(const TJsonValue& value) { return value.IsObject() || value.IsArray(); }

// Null and a text of blanks state nothing; written, they would be elements without content.
bool StatesNothing(const TJsonValue& value) {
  return value.Kind() == TJsonKind::kNull ||
         (value.Kind() == TJsonKind::kString && platform::TrimView(value.Text()).empty());
}

}  // namespace

// The result refers into the object, so it must not outlive the parsed document.
const TJsonValue& Member(const TJsonValue& object, std::string_view name) {
  const TJsonValue* value = object.Find(name);
  if (value == nullptr) {
    throw TConversionError(std::string(catalogue::kMemberNotFoundStart) + std::string(name) +
                           std::string(catalogue::kMemberNotFoundEnd));
  }
  return *value;
}

std::string TextMember(const TJsonValue& object, std::string_view name) {
  return Member(object, name).AsText(name);
}

std::int32_t IntegerMember(const TJsonValue& object, std::string_view name) {
  return Member(object, name).AsInteger(name);
}

// Two sets keep a repeated name to one fault. With "vat" given three times, the first enters seen,
// the second enters reported and is noted, and the third is in both and passes silently. The
// reader keeps a reference to the object, which must outlive it.
TMemberReader::TMemberReader(const TJsonValue& object) : object_(object) {
  std::unordered_set<std::string_view> seen;
  std::unordered_set<std::string_view> reported;
  for (const TJsonValue::TMember& member : object.Members()) {
    if (!seen.insert(member.first).second && reported.insert(member.first).second) {
      AddFault(member.first, catalogue::kDuplicateMemberSuffix);
    }
  }
}

// The fault keeps the name as it is in the file; only the message uses its shown form.
void TMemberReader::AddFault(std::string_view name, std::string_view message_after_name) {
  faults_.push_back(TReadingFault{std::string(name), ShownName(name) + std::string(message_after_name)});
}

// A blank text passes unchanged here, while Amount treats a blank as missing.
std::string TMemberReader::Text(std::string_view name) {
  const TJsonValue* value = object_.Find(name);
  if (value == nullptr) {
    AddFault(name, catalogue::kMissingSuffix);
    return std::string();
  }
  if (IsContainer(*value)) {
    AddFault(name, catalogue::kTextExpectedSuffix);
    return std::string();
  }
  return value->AsText();
}

std::optional<Currency> TMemberReader::ReadAmountValue(std::string_view name, const TJsonValue& value,
                                                       const TAmountOptions& options) {
  if (IsContainer(value)) {
    AddFault(name, catalogue::kNumberExpectedSuffix);
    return std::nullopt;
  }
  // The problem and the value are handled apart: a problem is noted, and whatever value the
  // reading holds is still returned.
  TAmountReading reading = ReadAmount(value.AsText(), options);
  if (!reading.problem.empty()) AddFault(name, reading.problem);
  return reading.value;
}

std::optional<Currency> TMemberReader::Amount(std::string_view name, const TAmountOptions& options) {
  const TJsonValue* value = object_.Find(name);
  if (value == nullptr || StatesNothing(*value)) {
    AddFault(name, catalogue::kMissingSuffix);
    return std::nullopt;
  }
  return ReadAmountValue(name, *value, options);
}

// 0 stands for a fault as well as for a real 0; only the list of faults tells them apart.
std::int32_t TMemberReader::Integer(std::string_view name) {
  const TJsonValue* value = object_.Find(name);
  if (value == nullptr) {
    AddFault(name, catalogue::kMissingSuffix);
    return 0;
  }
  try {
    return value->AsInteger();
  } catch (const platform::TJsonError&) {
    // A container is given an empty text here, so it gets the plain message; a text such as "abc"
    // is quoted in its message.
    const std::string text = IsContainer(*value) ? std::string() : value->AsText();
    if (platform::TrimView(text).empty()) {
      AddFault(name, catalogue::kIntegerExpectedSuffix);
    } else {
      AddFault(name, std::string(catalogue::kIntegerFormSuffix) + ShownName(text));
    }
    return 0;
  }
}

std::string TMemberReader::OptionalText(std::string_view name) {
  const TJsonValue* value = object_.Find(name);
  if (value == nullptr || StatesNothing(*value)) return std::string();
  // Only a container can still become a fault here; a number comes back as its text.
  return Text(name);
}

std::optional<Currency> TMemberReader::OptionalAmount(std::string_view name, const TAmountOptions& options) {
  const TJsonValue* value = object_.Find(name);
  if (value == nullptr || StatesNothing(*value)) return std::nullopt;
  return ReadAmountValue(name, *value, options);
}

std::optional<std::int32_t> TMemberReader::OptionalInteger(std::string_view name) {
  // A rate is a number: null or a blank text is no rate, not the absence of one.
  if (object_.Find(name) == nullptr) return std::nullopt;
  // The member exists, so a bad value gives 0 and a fault, not std::nullopt.
  return Integer(name);
}

const TJsonValue* TMemberReader::OptionalArray(std::string_view name) {
  const TJsonValue* value = object_.Find(name);
  if (value == nullptr) return nullptr;
  if (!value->IsArray()) {
    AddFault(name, catalogue::kArrayExpectedSuffix);
    return nullptr;
  }
  return value;
}

}  // namespace rechnung::draft
