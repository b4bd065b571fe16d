#ifndef QUITTOR_MODEL_DRAFT_MEMBERS_H_
#define QUITTOR_MODEL_DRAFT_MEMBERS_H_

// Reading the members of a draft file's objects, shared by both draft versions.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/amount.h"
#include "platform/json.h"

namespace rechnung::draft {

// The first member of exactly that name; a missing one ends the load ("Value '...' not found").
const platform::TJsonValue& Member(const platform::TJsonValue& object, std::string_view name);
std::string TextMember(const platform::TJsonValue& object, std::string_view name);
std::int32_t IntegerMember(const platform::TJsonValue& object, std::string_view name);

// Optional members: absent is std::nullopt (or ""); a present one reads like a required one,
// except that a text of nothing but blanks reads as "".
std::string OptionalText(const platform::TJsonValue& object, std::string_view name);
std::optional<std::int32_t> OptionalInteger(const platform::TJsonValue& object, std::string_view name);
// Read with ParseAmount; an empty text counts as absent.
std::optional<Currency> OptionalAmount(const platform::TJsonValue& object, std::string_view name);

// The names of the object's members that are not among `known`, in file order.
template <std::size_t N>
std::vector<std::string> UnknownMembers(const platform::TJsonValue& object, const std::string_view (&known)[N]) {
  std::vector<std::string> unknown;
  for (const platform::TJsonValue::TMember& member : object.Members()) {
    bool is_known = false;
    for (std::string_view name : known) is_known = is_known || member.first == name;
    if (!is_known) unknown.push_back(member.first);
  }
  return unknown;
}

}  // namespace rechnung::draft

#endif  // QUITTOR_MODEL_DRAFT_MEMBERS_H_
