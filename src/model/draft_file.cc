// The draft file: TInvoice::Save and TInvoice::Load.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "errors.h"
#include "model/amount.h"
#include "model/invoice.h"
#include "platform/json.h"
#include "platform/utf8_file.h"

namespace rechnung {
namespace {

using platform::TJsonError;
using platform::TJsonValue;

// Draft file keys: renaming one breaks every saved draft.
constexpr std::string_view kVersionKey = "version";
constexpr std::string_view kFieldsKey = "fields";
constexpr std::string_view kLinesKey = "lines";
constexpr std::string_view kDescriptionKey = "description";
constexpr std::string_view kQuantityKey = "quantity";
constexpr std::string_view kPriceKey = "price";
constexpr std::string_view kUnitKey = "unit";
constexpr std::string_view kCategoryKey = "category";
constexpr std::string_view kVatKey = "vat";

constexpr std::int32_t kDraftVersion = 1;
constexpr std::size_t kMaxLines = 1000;

constexpr std::string_view kNotADraftMessage = "Kein gültiger Rechnungsentwurf.";
constexpr std::string_view kUnknownVersionMessage = "Unbekannte Entwurfsversion.";
constexpr std::string_view kTooManyLinesMessage = "Zu viele Positionen.";
constexpr std::string_view kInvalidLineMessage = "Ungültige Position.";
constexpr std::string_view kWrongKindMessage = "Invalid class typecast";

TJsonValue LineObject(const TInvoiceLine& line) {
  TJsonValue object = TJsonValue::Object();
  object.Add(std::string(kDescriptionKey), TJsonValue::String(line.Description));
  // Amounts are strings so that no reader ever takes them for binary floating point.
  object.Add(std::string(kQuantityKey), TJsonValue::String(FormatQuantity(line.Quantity)));
  object.Add(std::string(kPriceKey), TJsonValue::String(FormatQuantity(line.UnitPrice)));
  object.Add(std::string(kUnitKey), TJsonValue::String(line.UnitCode));
  object.Add(std::string(kCategoryKey), TJsonValue::String(line.Category));
  object.Add(std::string(kVatKey), TJsonValue::Integer(line.VatRate));
  return object;
}

// The first member of exactly that name; a missing one ends the load.
const TJsonValue& Member(const TJsonValue& object, std::string_view name) {
  const TJsonValue* value = object.Find(name);
  if (value == nullptr) throw TJsonError("Value '" + std::string(name) + "' not found");
  return *value;
}

std::string TextMember(const TJsonValue& object, std::string_view name) {
  return Member(object, name).AsText(name);
}

std::int32_t IntegerMember(const TJsonValue& object, std::string_view name) {
  return Member(object, name).AsInteger(name);
}

// A header field takes any scalar as text; null is the word itself here, unlike in a line,
// and a container stands for no value, which removes the key.
std::string FieldText(const TJsonValue& value) {
  switch (value.Kind()) {
    case platform::TJsonKind::kNull: return "null";
    case platform::TJsonKind::kObject:
    case platform::TJsonKind::kArray: return std::string();
    default: return value.AsText();
  }
}

TInvoiceLine ReadLine(const TJsonValue& element) {
  if (!element.IsObject()) throw TConversionError(std::string(kInvalidLineMessage));
  TInvoiceLine line;
  line.Description = TextMember(element, kDescriptionKey);
  line.Quantity = ParseAmount(TextMember(element, kQuantityKey));
  line.UnitPrice = ParseAmount(TextMember(element, kPriceKey));
  line.UnitCode = TextMember(element, kUnitKey);
  line.Category = TextMember(element, kCategoryKey);
  line.VatRate = IntegerMember(element, kVatKey);
  return line;
}

}  // namespace

void TInvoice::Save(const std::string& file_name) const {
  TJsonValue fields = TJsonValue::Object();
  for (std::size_t i = 0; i < fields_.Count(); ++i) {
    fields.Add(std::string(fields_.NameAt(i)), TJsonValue::String(std::string(fields_.ValueAt(i))));
  }
  TJsonValue lines = TJsonValue::Array();
  for (const TInvoiceLine& line : lines_) lines.Append(LineObject(line));

  TJsonValue document = TJsonValue::Object();
  document.Add(std::string(kVersionKey), TJsonValue::Integer(kDraftVersion));
  document.Add(std::string(kFieldsKey), std::move(fields));
  document.Add(std::string(kLinesKey), std::move(lines));
  platform::WriteUtf8File(file_name, platform::PrintJson(document));
}

void TInvoice::Load(const std::string& file_name) {
  std::optional<TJsonValue> document = platform::ParseJson(platform::ReadUtf8File(file_name));
  if (!document || !document->IsObject()) throw TConversionError(std::string(kNotADraftMessage));

  // Everything is read into a fresh invoice; this one changes only once all of it succeeded.
  TInvoice fresh;
  if (IntegerMember(*document, kVersionKey) != kDraftVersion) {
    throw TConversionError(std::string(kUnknownVersionMessage));
  }

  const TJsonValue& fields = Member(*document, kFieldsKey);
  if (!fields.IsObject()) throw TJsonError(std::string(kWrongKindMessage));
  for (const TJsonValue::TMember& member : fields.Members()) {
    fresh.SetValue(member.first, FieldText(member.second));
  }

  const TJsonValue& lines = Member(*document, kLinesKey);
  if (!lines.IsArray()) throw TJsonError(std::string(kWrongKindMessage));
  if (lines.Elements().size() > kMaxLines) throw TConversionError(std::string(kTooManyLinesMessage));
  for (const TJsonValue& element : lines.Elements()) fresh.lines_.push_back(ReadLine(element));

  // Moving vectors does not throw, so the invoice never ends up half replaced.
  fields_ = std::move(fresh.fields_);
  lines_ = std::move(fresh.lines_);
}

}  // namespace rechnung
