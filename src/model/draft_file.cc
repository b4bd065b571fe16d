// The draft file: TInvoice::Save and TInvoice::Load.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "errors.h"
#include "model/amount.h"
#include "model/catalogue.h"
#include "model/draft_keys.h"
#include "model/draft_members.h"
#include "model/draft_version2.h"
#include "model/invoice.h"
#include "model/messages.h"
#include "model/plain_draft.h"
#include "platform/json.h"
#include "platform/name_value_list.h"
#include "platform/text.h"
#include "platform/utf8_file.h"

namespace rechnung {
namespace {

using platform::TJsonValue;

using namespace draft;  // the file's keys and limits

constexpr std::string_view kTopLevelKeys[] = {kVersionKey, kFieldsKey, kLinesKey, kMorePaymentMeansKey, kChargesKey,
                                              kAttachmentsKey, kNotesKey};

void WriteLine(platform::TJsonWriter& writer, const TInvoiceLine& line, std::int32_t version) {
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
  if (version >= kSecondVersion) draft::WriteLineVersion2(writer, line);
  writer.End();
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
  using draft::IntegerMember;
  using draft::TextMember;
  if (!element.IsObject()) throw TConversionError(std::string(catalogue::kInvalidDraftLine));
  TInvoiceLine line;
  line.Description = TextMember(element, kDescriptionKey);
  line.Quantity = ParseAmount(TextMember(element, kQuantityKey));
  line.UnitPrice = ParseAmount(TextMember(element, kPriceKey));
  line.UnitCode = TextMember(element, kUnitKey);
  line.Category = TextMember(element, kCategoryKey);
  line.VatRate = IntegerMember(element, kVatKey);
  return line;
}

// "fields" or "lines", which every draft has: without them there is nothing to check, so even
// the second version refuses a draft that lacks one.
const TJsonValue& Container(const TJsonValue& document, std::string_view key, bool object, std::int32_t version) {
  if (version == kFirstVersion) {
    const TJsonValue& value = draft::Member(document, key);
    if (object ? !value.IsObject() : !value.IsArray()) throw TConversionError(std::string(catalogue::kWrongMemberKind));
    return value;
  }
  const TJsonValue* value = document.Find(key);
  if (value == nullptr) throw TConversionError(std::string(key) + std::string(catalogue::kMissingSuffix));
  if (object ? !value->IsObject() : !value->IsArray()) {
    throw TConversionError(std::string(key) +
                           std::string(object ? catalogue::kObjectExpectedSuffix : catalogue::kArrayExpectedSuffix));
  }
  return *value;
}

// Header keys are compared without regard to case: a later "IBAN" replaces an "iban". The
// second version refuses such a pair, whichever of them was meant.
std::vector<TReadingFault> DuplicateFields(const TJsonValue& fields) {
  std::vector<TReadingFault> faults;
  std::unordered_map<std::string, std::string_view> first_spelling;
  std::unordered_set<std::string> reported;
  for (const TJsonValue::TMember& member : fields.Members()) {
    std::string folded = platform::LowerCase(member.first);
    const auto [first, added] = first_spelling.emplace(folded, member.first);
    if (added || !reported.insert(std::move(folded)).second) continue;
    std::string message = ShownName(member.first);
    if (first->second == member.first) {
      message += catalogue::kDuplicateMemberSuffix;
    } else {
      message += std::string(catalogue::kDuplicateFieldStart) + ShownName(first->second) +
                 std::string(catalogue::kDuplicateFieldEnd);
    }
    faults.push_back(TReadingFault{member.first, std::move(message)});
  }
  return faults;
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
  writer.Literal(std::to_string(version_));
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
    WriteLine(writer, line, version_);
    file.Append(text);
    text.clear();
  }
  writer.End();
  if (version_ >= kSecondVersion && !more_payment_means_.empty()) {
    writer.Key(kMorePaymentMeansKey);
    draft::WritePaymentMeans(writer, more_payment_means_);
  }
  if (version_ >= kSecondVersion && !charges_.empty()) {
    writer.Key(kChargesKey);
    draft::WriteCharges(writer, charges_, true);
  }
  if (version_ >= kSecondVersion && !attachments_.empty()) {
    writer.Key(kAttachmentsKey);
    draft::WriteAttachments(writer, attachments_);
  }
  if (version_ >= kSecondVersion && !notes_.empty()) {
    writer.Key(kNotesKey);
    draft::WriteNotes(writer, notes_);
  }
  writer.End();
  file.Append(text);
  file.Commit();
}

TInvoice TInvoice::ReadDocument(std::string_view text) {
  std::optional<TJsonValue> document = platform::ParseJson(text);
  if (!document || !document->IsObject()) throw TConversionError(std::string(catalogue::kNotADraft));

  TInvoice fresh;
  const std::int32_t version = draft::IntegerMember(*document, kVersionKey);
  if (version != kFirstVersion && version != kSecondVersion) {
    throw TConversionError(std::string(catalogue::kUnknownDraftVersion));
  }
  fresh.version_ = version;

  // The second version reads on past what it cannot read; the faults refuse the draft later.
  std::optional<draft::TMemberReader> top;
  if (version >= kSecondVersion) top.emplace(*document);

  const TJsonValue& fields = Container(*document, kFieldsKey, true, version);
  for (const TJsonValue::TMember& member : fields.Members()) {
    // The field list reads a key up to its first "=": a name holding one could never be
    // found again, so it would be stored anew by every member of that name and saved under
    // another name.
    if (member.first.find('=') != std::string::npos) {
      throw TConversionError(platform::JsonQuoted(member.first) + std::string(catalogue::kKeyWithEquals));
    }
    fresh.SetValue(member.first, FieldText(member.second));
  }

  const TJsonValue& lines = Container(*document, kLinesKey, false, version);
  if (lines.Elements().size() > kMaxLines) throw TConversionError(std::string(catalogue::kTooManyDraftLines));
  for (const TJsonValue& element : lines.Elements()) {
    fresh.lines_.push_back(version >= kSecondVersion ? draft::ReadLineVersion2(element) : ReadLine(element));
  }
  // A version 1 draft ignores the member, as it ignores every member it does not name.
  if (top) {
    fresh.more_payment_means_ = draft::ReadPaymentMeans(top->OptionalArray(kMorePaymentMeansKey));
    fresh.charges_ = draft::ReadCharges(top->OptionalArray(kChargesKey), true);
    fresh.attachments_ = draft::ReadAttachments(top->OptionalArray(kAttachmentsKey));
    fresh.notes_ = draft::ReadNotes(top->OptionalArray(kNotesKey));
    fresh.unknown_members_ = draft::UnknownMembers(*document, kTopLevelKeys);
    fresh.reading_faults_ = top->TakeFaults();
    for (TReadingFault& fault : DuplicateFields(fields)) fresh.reading_faults_.push_back(std::move(fault));
  }
  return fresh;
}

void TInvoice::Load(const std::string& file_name) {
  // Everything is read into a fresh invoice; this one changes only once all of it succeeded.
  const std::string text = platform::ReadUtf8File(file_name);
  std::optional<TInvoice> plain = draft::ReadPlainDraft(text);
  TInvoice fresh = plain ? std::move(*plain) : ReadDocument(text);
  fresh.folder_ = std::filesystem::path(file_name).parent_path().string();

  // Moving vectors does not throw, so the invoice never ends up half replaced.
  fields_ = std::move(fresh.fields_);
  lines_ = std::move(fresh.lines_);
  charges_ = std::move(fresh.charges_);
  attachments_ = std::move(fresh.attachments_);
  more_payment_means_ = std::move(fresh.more_payment_means_);
  notes_ = std::move(fresh.notes_);
  unknown_members_ = std::move(fresh.unknown_members_);
  reading_faults_ = std::move(fresh.reading_faults_);
  version_ = fresh.version_;
  folder_ = std::move(fresh.folder_);
}

}  // namespace rechnung
