#ifndef QUITTOR_MODEL_DRAFT_MEMBERS_H_
#define QUITTOR_MODEL_DRAFT_MEMBERS_H_

// Reading the members of a draft file's objects, shared by both draft versions.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

}  // namespace rechnung::draft

#endif  // QUITTOR_MODEL_DRAFT_MEMBERS_H_
