#ifndef QUITTOR_MODEL_DRAFT_KEYS_H_
#define QUITTOR_MODEL_DRAFT_KEYS_H_

// Draft file keys and limits, shared by the writer and both readers of the draft file.
// Renaming a key breaks every saved draft.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rechnung::draft {

inline constexpr std::string_view kVersionKey = "version";
inline constexpr std::string_view kFieldsKey = "fields";
inline constexpr std::string_view kLinesKey = "lines";
inline constexpr std::string_view kDescriptionKey = "description";
inline constexpr std::string_view kQuantityKey = "quantity";
inline constexpr std::string_view kPriceKey = "price";
inline constexpr std::string_view kUnitKey = "unit";
inline constexpr std::string_view kCategoryKey = "category";
inline constexpr std::string_view kVatKey = "vat";

inline constexpr std::string_view kChargesKey = "charges";
inline constexpr std::string_view kAttachmentsKey = "attachments";
inline constexpr std::string_view kMorePaymentMeansKey = "more_payment_means";
inline constexpr std::string_view kNotesKey = "notes";

inline constexpr std::int32_t kFirstVersion = 1;
inline constexpr std::int32_t kSecondVersion = 2;
// More lines than a draft file may hold refuse the whole draft.
inline constexpr std::size_t kMaxLines = 1000;

}  // namespace rechnung::draft

#endif  // QUITTOR_MODEL_DRAFT_KEYS_H_
