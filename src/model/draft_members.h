#ifndef QUITTOR_MODEL_DRAFT_MEMBERS_H_
#define QUITTOR_MODEL_DRAFT_MEMBERS_H_

// Reading the members of a draft file's objects: the first version's readers, which end the
// load at the first problem, and the second version's, which note each problem and go on.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/amount.h"
#include "model/invoice.h"
#include "platform/json.h"

namespace rechnung::draft {

// The first member of exactly that name; a missing one ends the load ("Value '...' not found").
const platform::TJsonValue& Member(const platform::TJsonValue& object, std::string_view name);
std::string TextMember(const platform::TJsonValue& object, std::string_view name);
std::int32_t IntegerMember(const platform::TJsonValue& object, std::string_view name);

// Reads the members of one object of a version 2 draft, each by the first member of exactly
// that name. Nothing here ends the load: a member that is missing where it is required, of
// the wrong JSON kind, or no amount or integer where one is asked, becomes a reading fault
// and reads as not given ("", std::nullopt, 0); so does every further member of a name the
// object already holds, once per name, noted when the reader is made.
class TMemberReader {
 public:
  explicit TMemberReader(const platform::TJsonValue& object);

  // Required members; a text is read as it is, untrimmed, and a number by its literal.
  std::string Text(std::string_view name);
  std::optional<Currency> Amount(std::string_view name, const TAmountOptions& options);
  std::int32_t Integer(std::string_view name);

  // Optional members: absent, null or a text of nothing but blanks is not given; only an
  // absent integer is, the others are faults.
  std::string OptionalText(std::string_view name);
  std::optional<Currency> OptionalAmount(std::string_view name, const TAmountOptions& options);
  std::optional<std::int32_t> OptionalInteger(std::string_view name);
  // An optional array: nullptr when absent or, a fault, of another kind.
  const platform::TJsonValue* OptionalArray(std::string_view name);

  // The faults so far, in the order found.
  std::vector<TReadingFault> TakeFaults() { return std::move(faults_); }

 private:
  void AddFault(std::string_view name, std::string_view message_after_name);
  // The amount in `value`, or a fault when it is none.
  std::optional<Currency> ReadAmountValue(std::string_view name, const platform::TJsonValue& value,
                                          const TAmountOptions& options);

  const platform::TJsonValue& object_;
  std::vector<TReadingFault> faults_;
};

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
