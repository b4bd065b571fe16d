/*
 * Looks up members of a draft's JSON objects by name and converts them. The required readers go
 * through Member, which throws when the name is absent, while the optional ones call Find
 * themselves and turn absence into an empty result.
 */
#include "model/draft_members.h"

#include "errors.h"
#include "model/catalogue.h"
#include "platform/text.h"

namespace rechnung::draft {

// The reference points into the object, so the object must outlive its use.
const platform::TJsonValue& Member(const platform::TJsonValue& object, std::string_view name) {
  const platform::TJsonValue* value = object.Find(name);
  if (value == nullptr) {
    throw TConversionError(std::string(catalogue::kMemberNotFoundStart) + std::string(name) +
                           std::string(catalogue::kMemberNotFoundEnd));
  }
  return *value;
}

std::string TextMember(const platform::TJsonValue& object, std::string_view name) {
  return Member(object, name).AsText(name);
}

std::int32_t IntegerMember(const platform::TJsonValue& object, std::string_view name) {
  return Member(object, name).AsInteger(name);
}

std::string OptionalText(const platform::TJsonValue& object, std::string_view name) {
  const platform::TJsonValue* value = object.Find(name);
  if (value == nullptr) return std::string();
  std::string text = value->AsText(name);
  // A text of blanks states nothing; written, it would be an element without content.
  if (platform::TrimView(text).empty()) text.clear();
  return text;
}

// A present 0 stays distinct from an absent member.
std::optional<std::int32_t> OptionalInteger(const platform::TJsonValue& object, std::string_view name) {
  const platform::TJsonValue* value = object.Find(name);
  if (value == nullptr) return std::nullopt;
  return value->AsInteger(name);
}

std::optional<Currency> OptionalAmount(const platform::TJsonValue& object, std::string_view name) {
  const std::string text = OptionalText(object, name);
  // Blank text is caught here so that it counts as absent and never reaches ParseAmount.
  if (platform::TrimView(text).empty()) return std::nullopt;
  return ParseAmount(text);
}

}  // namespace rechnung::draft
