#include "model/plain_draft.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "errors.h"
#include "model/amount.h"
#include "model/draft_keys.h"
#include "platform/json.h"

namespace rechnung::draft {
namespace {

using platform::TJsonKind;

// The members every line of the first version has, each named at its place in kLineMembers.
enum TLineMember : std::size_t { kDescription, kQuantity, kPrice, kUnit, kCategory, kVat };
constexpr std::array<std::string_view, 6> kLineMembers = {kDescriptionKey, kQuantityKey, kPriceKey,
                                                          kUnitKey,        kCategoryKey, kVatKey};

// A scalar's text as TJsonValue::AsText gives it.
std::string_view ScalarText(TJsonKind kind, std::string_view text) {
  switch (kind) {
    case TJsonKind::kFalse: return "false";
    case TJsonKind::kTrue: return "true";
    case TJsonKind::kNull: return std::string_view();
    default: return text;
  }
}

// Follows the document event by event. Where the full reader would fail, or would read the
// draft as another version, it stops the reading; everything else goes straight into the
// invoice. Only the first member of each name counts, as the full reader finds it; a member
// that no reader of the first version knows is passed over, containers and all.
class TPlainDraftReader final : public platform::TJsonEvents {
 public:
  // A saved line takes more than this many bytes of the file; room for the lines a text of
  // that size can hold is made at once, so that a long draft's lines are never moved.
  static constexpr std::size_t kLeastLineBytes = 128;

  explicit TPlainDraftReader(std::size_t text_size) {
    invoice_.Lines().reserve(std::min(kMaxLines, text_size / kLeastLineBytes));
  }

  bool Scalar(TJsonKind kind, std::string_view text) override {
    if (skipped_depth_ > 0) return true;
    switch (place_) {
      case TPlace::kTop: return TopScalar(kind, text);
      // A header field reads null as the word itself.
      case TPlace::kFields: return Field(kind == TJsonKind::kNull ? std::string_view("null") : ScalarText(kind, text));
      case TPlace::kLine: return LineScalar(kind, text);
      default: return false;  // the document or a line that is no object
    }
  }

  bool Key(std::string_view name) override {
    if (skipped_depth_ > 0) return true;
    if (place_ == TPlace::kTop) {
      target_ = TopTarget(name);
    } else if (place_ == TPlace::kFields) {
      // The full reader refuses such a key.
      if (name.find('=') != std::string_view::npos) return false;
      field_name_.assign(name);
    } else if (place_ == TPlace::kLine) {
      target_ = LineTarget(name);
    }
    return true;
  }

  bool StartObject() override { return StartContainer(true); }
  bool StartArray() override { return StartContainer(false); }
  bool EndObject() override { return EndContainer(); }
  bool EndArray() override { return EndContainer(); }

  // The invoice once the whole document was read, or std::nullopt where a member the full
  // reader asks for is missing.
  std::optional<TInvoice> Take() {
    if (place_ != TPlace::kDone || !version_read_ || !fields_read_ || !lines_read_) return std::nullopt;
    return std::move(invoice_);
  }

 private:
  enum class TPlace { kBefore, kTop, kFields, kLines, kLine, kDone };
  // What the value after the current key is for.
  enum class TTarget { kNothing, kVersion, kFields, kLines, kLineMember };

  TTarget TopTarget(std::string_view name) const {
    if (name == kVersionKey && !version_read_) return TTarget::kVersion;
    if (name == kFieldsKey && !fields_read_) return TTarget::kFields;
    if (name == kLinesKey && !lines_read_) return TTarget::kLines;
    return TTarget::kNothing;
  }

  TTarget LineTarget(std::string_view name) {
    for (std::size_t i = 0; i < kLineMembers.size(); ++i) {
      if (name == kLineMembers[i] && !line_read_[i]) {
        member_ = static_cast<TLineMember>(i);
        return TTarget::kLineMember;
      }
    }
    return TTarget::kNothing;
  }

  bool TopScalar(TJsonKind kind, std::string_view text) {
    switch (target_) {
      case TTarget::kVersion: {
        // Any other version, or none, is the full reader's to read or refuse.
        version_read_ = true;
        return platform::JsonInteger(kind, text) == kFirstVersion;
      }
      case TTarget::kNothing: return true;
      default: return false;  // "fields" or "lines" of the wrong kind
    }
  }

  bool Field(std::string_view value) {
    invoice_.SetValue(field_name_, value);
    return true;
  }

  bool LineScalar(TJsonKind kind, std::string_view text) {
    if (target_ != TTarget::kLineMember) return true;
    line_read_[member_] = true;
    const std::string_view value = ScalarText(kind, text);
    TInvoiceLine& line = invoice_.Lines().back();
    try {
      switch (member_) {
        case kDescription: line.Description.assign(value); break;
        case kQuantity: line.Quantity = ParseAmount(value); break;
        case kPrice: line.UnitPrice = ParseAmount(value); break;
        case kUnit: line.UnitCode.assign(value); break;
        case kCategory: line.Category.assign(value); break;
        case kVat: {
          const std::optional<std::int32_t> rate = platform::JsonInteger(kind, text);
          if (!rate) return false;
          line.VatRate = *rate;
        }
      }
    } catch (const TConversionError&) {
      return false;
    }
    return true;
  }

  bool StartContainer(bool object) {
    if (skipped_depth_ > 0) {
      ++skipped_depth_;
      return true;
    }
    switch (place_) {
      case TPlace::kBefore:
        place_ = TPlace::kTop;
        return object;
      case TPlace::kTop:
        if (target_ == TTarget::kNothing) break;
        if (target_ == TTarget::kFields && object) {
          fields_read_ = true;
          place_ = TPlace::kFields;
          return true;
        }
        if (target_ == TTarget::kLines && !object) {
          lines_read_ = true;
          place_ = TPlace::kLines;
          return true;
        }
        return false;
      case TPlace::kFields:
        // A container stands for no value, which removes the key.
        Field(std::string_view());
        break;
      case TPlace::kLines:
        if (!object || invoice_.Lines().size() == kMaxLines) return false;
        invoice_.Lines().emplace_back();
        line_read_.fill(false);
        target_ = TTarget::kNothing;
        place_ = TPlace::kLine;
        return true;
      case TPlace::kLine:
        // No member of a line can be read from a container.
        if (target_ == TTarget::kLineMember) return false;
        break;
      case TPlace::kDone: return false;
    }
    skipped_depth_ = 1;
    return true;
  }

  bool EndContainer() {
    if (skipped_depth_ > 0) {
      --skipped_depth_;
      return true;
    }
    switch (place_) {
      case TPlace::kTop: place_ = TPlace::kDone; return true;
      case TPlace::kFields:
      case TPlace::kLines: place_ = TPlace::kTop; break;
      case TPlace::kLine:
        for (bool read : line_read_) {
          if (!read) return false;
        }
        place_ = TPlace::kLines;
        break;
      default: return false;
    }
    target_ = TTarget::kNothing;
    return true;
  }

  TInvoice invoice_;
  TPlace place_ = TPlace::kBefore;
  TTarget target_ = TTarget::kNothing;
  TLineMember member_ = kDescription;  // when target_ is kLineMember
  std::array<bool, kLineMembers.size()> line_read_{};
  std::string field_name_;
  // The depth inside a value that is passed over; 0 outside one.
  std::size_t skipped_depth_ = 0;
  bool version_read_ = false;
  bool fields_read_ = false;
  bool lines_read_ = false;
};

}  // namespace

std::optional<TInvoice> ReadPlainDraft(std::string_view text) {
  TPlainDraftReader reader(text.size());
  if (!platform::ReadJson(text, reader)) return std::nullopt;
  return reader.Take();
}

}  // namespace rechnung::draft
