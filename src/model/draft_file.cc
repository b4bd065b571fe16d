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
#include "platform/name_value_list.h"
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
constexpr std::string_view kKeyWithEqualsMessage = ": Feldname mit \"=\" nicht erlaubt.";

void WriteLine(platform::TJsonWriter& writer, const TInvoiceLine& line) {
  writer.BeginObject();
  writer.Key(kDescriptionKey);
  writer.String(line.Description);
  // Amounts are strings so that no reader ever takes them for binary floating point.
  writer.Key(kQuantityKey);
  writer.String(FormatQuantity(line.Quantity));
  writer.Key(kPriceKey);
  writer.String(FormatQuantity(line.UnitPrice));
  writer.Key(kUnitKey);
  writer.String(line.UnitCode);
  writer.Key(kCategoryKey);
  writer.String(line.Category);
  writer.Key(kVatKey);
  writer.Literal(std::to_string(line.VatRate));
  writer.End();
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
  // Written straight to text and handed to the file line by line: an extracted draft can
  // hold many lines, and neither a tree nor the whole text of it need be held.
  platform::TUtf8FileWriter file(file_name);
  std::string text;
  platform::TJsonWriter writer(&text);
  writer.BeginObject();
  writer.Key(kVersionKey);
  writer.Literal(std::to_string(kDraftVersion));
  writer.Key(kFieldsKey);
  writer.BeginObject();
  // A default this draft no longer holds is written empty: left out, loading the file
  // would bring it back.
  const TInvoice fresh;
  const platform::TNameValueList& defaults = fresh.Fields();
  for (std::size_t i = 0; i < defaults.Count(); ++i) {
    if (fields_.IndexOf(defaults.NameAt(i)) != platform::TNameValueList::npos) continue;
    writer.Key(defaults.NameAt(i));
    writer.String("");
  }
  for (std::size_t i = 0; i < fields_.Count(); ++i) {
    writer.Key(fields_.NameAt(i));
    writer.String(fields_.ValueAt(i));
  }
  writer.End();
  writer.Key(kLinesKey);
  writer.BeginArray();
  for (const TInvoiceLine& line : lines_) {
    WriteLine(writer, line);
    file.Append(text);
    text.clear();
  }
  writer.End();
  writer.End();
  file.Append(text);
  file.Commit();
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
    // The field list reads a key up to its first "=": a name holding one could never be
    // found again, so it would be stored anew by every member of that name and saved under
    // another name.
    if (member.first.find('=') != std::string::npos) {
      throw TConversionError(platform::JsonQuoted(member.first) + std::string(kKeyWithEqualsMessage));
    }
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
