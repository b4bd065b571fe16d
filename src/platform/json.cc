#include "platform/json.h"

#include <rapidjson/reader.h>

#include <array>
#include <charconv>
#include <limits>

#include "platform/text.h"

namespace rechnung::platform {
namespace {

constexpr std::size_t kMaxDepth = 512;

// RapidJSON 1.1.0 adds an offset to a null pointer on the first push to the reader's own
// stack (undefined behaviour; fixed upstream after that release, which Debian does not
// ship). These flags keep the reader off that stack: strings are decoded in place, numbers
// arrive masked as "0" (see MaskNumbers) so none is ever copied, and nesting is parsed by
// recursion, which the depth limit of TEventAdapter bounds. The iterative parser and the
// numbers-as-strings mode both push to the stack. The text is valid UTF-8 before it gets
// here, so the reader need not check it again.
constexpr unsigned kParseFlags = rapidjson::kParseInsituFlag;

// Where a number of the text stands; the masked text holds "0" and blanks there.
struct TNumberSpan {
  std::size_t offset;
  std::size_t length;
};

// Valid UTF-8 decoded in place stays valid except where an escape of a lone low surrogate
// (\udc00) left bytes that are no UTF-8; the reader refuses a lone high one itself. Every
// such sequence starts with 0xED, which most texts never hold, and a text without a "\u"
// escape holds none at all.
bool DecodedIsUtf8(std::string_view decoded) {
  return decoded.find('\xED') == std::string_view::npos || IsValidUtf8(decoded);
}

// Hands the reader's events on, each number as its literal in the original text, and ends
// the reading at the depth limit, so a deeper document costs nothing more.
class TEventAdapter : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TEventAdapter> {
 public:
  TEventAdapter(std::string_view text, const std::vector<TNumberSpan>& numbers, TJsonEvents& events)
      : text_(text),
        numbers_(numbers),
        events_(events),
        has_unicode_escape_(text.find("\\u") != std::string_view::npos) {}

  bool Null() { return events_.Scalar(TJsonKind::kNull, std::string_view()); }
  bool Bool(bool value) { return events_.Scalar(value ? TJsonKind::kTrue : TJsonKind::kFalse, std::string_view()); }
  bool Int(int /*masked*/) { return Number(); }
  bool Uint(unsigned /*masked*/) { return Number(); }
  bool Int64(std::int64_t /*masked*/) { return Number(); }
  bool Uint64(std::uint64_t /*masked*/) { return Number(); }
  bool Double(double /*masked*/) { return Number(); }
  bool String(const char* text, rapidjson::SizeType length, bool /*copy*/) {
    const std::string_view content(text, length);
    return Decoded(content) && events_.Scalar(TJsonKind::kString, content);
  }
  bool Key(const char* text, rapidjson::SizeType length, bool /*copy*/) {
    const std::string_view name(text, length);
    return Decoded(name) && events_.Key(name);
  }
  bool StartObject() { return Open() && events_.StartObject(); }
  bool EndObject(rapidjson::SizeType /*count*/) {
    --depth_;
    return events_.EndObject();
  }
  bool StartArray() { return Open() && events_.StartArray(); }
  bool EndArray(rapidjson::SizeType /*count*/) {
    --depth_;
    return events_.EndArray();
  }

  bool UsedAllNumbers() const { return next_number_ == numbers_.size(); }

 private:
  bool Number() {
    if (next_number_ == numbers_.size()) return false;
    const TNumberSpan span = numbers_[next_number_++];
    return events_.Scalar(TJsonKind::kNumber, text_.substr(span.offset, span.length));
  }

  bool Decoded(std::string_view text) const { return !has_unicode_escape_ || DecodedIsUtf8(text); }

  bool Open() {
    if (depth_ == kMaxDepth) return false;
    ++depth_;
    return true;
  }

  std::string_view text_;
  const std::vector<TNumberSpan>& numbers_;
  TJsonEvents& events_;
  const bool has_unicode_escape_;
  std::size_t next_number_ = 0;
  std::size_t depth_ = 0;
};

// Builds the document from the events. An open container waits on the stack with the
// member name it will be stored under once it is closed.
class TDocumentBuilder final : public TJsonEvents {
 public:
  bool Scalar(TJsonKind kind, std::string_view text) override {
    switch (kind) {
      case TJsonKind::kNull: return Put(TJsonValue::Null());
      case TJsonKind::kFalse: return Put(TJsonValue::Boolean(false));
      case TJsonKind::kTrue: return Put(TJsonValue::Boolean(true));
      case TJsonKind::kNumber: return Put(TJsonValue::Number(std::string(text)));
      case TJsonKind::kString: return Put(TJsonValue::String(std::string(text)));
      case TJsonKind::kObject:
      case TJsonKind::kArray: break;
    }
    return false;
  }
  bool Key(std::string_view name) override {
    name_.assign(name);
    return true;
  }
  bool StartObject() override { return Open(TJsonValue::Object()); }
  bool EndObject() override { return Close(); }
  bool StartArray() override { return Open(TJsonValue::Array()); }
  bool EndArray() override { return Close(); }

  std::optional<TJsonValue> TakeRoot() { return std::move(root_); }

 private:
  struct TOpen {
    std::string name;
    TJsonValue value;
  };

  bool Put(TJsonValue value) {
    if (open_.empty()) {
      root_ = std::move(value);
    } else if (open_.back().value.IsObject()) {
      open_.back().value.Add(std::move(name_), std::move(value));
    } else {
      open_.back().value.Append(std::move(value));
    }
    return true;
  }

  bool Open(TJsonValue container) {
    open_.push_back(TOpen{std::move(name_), std::move(container)});
    return true;
  }

  bool Close() {
    TOpen closed = std::move(open_.back());
    open_.pop_back();
    name_ = std::move(closed.name);
    return Put(std::move(closed.value));
  }

  std::vector<TOpen> open_;
  std::string name_;
  std::optional<TJsonValue> root_;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// End of the longest JSON number starting at `start`, or `start` when none starts there.
std::size_t NumberEnd(std::string_view text, std::size_t start) {
  std::size_t pos = start;
  auto digits = [&] {
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
  };
  if (pos < text.size() && text[pos] == '-') ++pos;
  if (pos == text.size() || !IsDigit(text[pos])) return start;
  if (text[pos] == '0') {
    ++pos;
  } else {
    digits();
  }
  if (pos + 1 < text.size() && text[pos] == '.' && IsDigit(text[pos + 1])) {
    ++pos;
    digits();
  }
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    std::size_t sign = pos + 1;
    if (sign < text.size() && (text[sign] == '+' || text[sign] == '-')) ++sign;
    if (sign < text.size() && IsDigit(text[sign])) {
      pos = sign;
      digits();
    }
  }
  return pos;
}

// Characters that can continue a number; a run of them stands for one token.
bool InNumber(char c) { return IsDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// The position after the quotation mark that closes the string whose content starts at
// `start`, or beyond the end of an unclosed one. A quotation mark is escaped exactly when
// an odd number of backslashes stands before it, so the content is crossed quote by quote.
std::size_t StringEnd(std::string_view text, std::size_t start) {
  std::size_t quote = start;
  while ((quote = text.find('"', quote)) != std::string_view::npos) {
    std::size_t backslashes = 0;
    while (quote - backslashes > start && text[quote - backslashes - 1] == '\\') ++backslashes;
    if (backslashes % 2 == 0) return quote + 1;
    ++quote;
  }
  return text.size() + 1;
}

// Copies the text with every number outside strings replaced by "0" and blanks of the same
// length, noting where each number stands, in document order. Token boundaries stay where
// they were, so the masked text is well-formed exactly when the original is. Outside
// strings a well-formed document has a minus sign or a digit only where a number starts,
// and the number ends before any of the characters that could continue it; a run of such
// characters that is not one whole number ("--1", "01", "1.", "1e+", "1.5.2") makes the
// document malformed, and false is returned, since the masked text would hide it ("-"
// before a masked "0" reads as -0).
bool MaskNumbers(std::string_view text, std::string* masked, std::vector<TNumberSpan>* numbers) {
  masked->assign(text);
  std::size_t pos = 0;
  // Blanks and brackets, most of a document outside its strings, are passed in one loop
  // that stops at a string or where a number starts (a minus sign or a digit).
  static constexpr std::array<bool, 256> kStops = [] {
    std::array<bool, 256> stops{};
    for (char c : std::string_view("\"-0123456789")) stops[static_cast<unsigned char>(c)] = true;
    return stops;
  }();
  while (pos < text.size()) {
    while (pos < text.size() && !kStops[static_cast<unsigned char>(text[pos])]) ++pos;
    if (pos == text.size()) break;
    if (text[pos] == '"') {
      pos = StringEnd(text, pos + 1);
      continue;
    }
    std::size_t run_end = pos;
    while (run_end < text.size() && InNumber(text[run_end])) ++run_end;
    if (NumberEnd(text, pos) != run_end) return false;
    numbers->push_back(TNumberSpan{pos, run_end - pos});
    (*masked)[pos] = '0';
    if (run_end > pos + 1) masked->replace(pos + 1, run_end - pos - 1, run_end - pos - 1, ' ');
    pos = run_end;
  }
  return true;
}

std::string ConversionMessage(std::string_view member_name, std::string_view target) {
  std::string message = "Could not convert value ";
  if (!member_name.empty()) {
    message += "of '";
    message += member_name;
    message += "' ";
  }
  message += "to ";
  message += target;
  return message;
}

// Decimal digits only: no hexadecimal, fraction or exponent; spaces before the sign.
std::optional<std::int32_t> ParseDecimalInteger(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  if (pos == text.size()) return std::nullopt;
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (; pos < text.size(); ++pos) {
    if (!IsDigit(text[pos])) return std::nullopt;
    magnitude = magnitude * 10 + (text[pos] - '0');
    if (magnitude > kLimit) return std::nullopt;
  }
  std::int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// Whether a byte stands in a JSON string as it is.
bool IsPlainStringByte(char c) { return static_cast<unsigned char>(c) >= 0x20 && c != '"' && c != '\\'; }

void AppendString(std::string* out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out->push_back('"');
  std::size_t pos = 0;
  while (pos < text.size()) {
    // The runs between the bytes to escape are appended whole: most strings are one run.
    std::size_t run = pos;
    while (run < text.size() && IsPlainStringByte(text[run])) ++run;
    out->append(text, pos, run - pos);
    if (run == text.size()) break;
    const char c = text[run];
    pos = run + 1;
    switch (c) {
      case '"': out->append("\\\""); break;
      case '\\': out->append("\\\\"); break;
      case '\b': out->append("\\b"); break;
      case '\t': out->append("\\t"); break;
      case '\n': out->append("\\n"); break;
      case '\f': out->append("\\f"); break;
      case '\r': out->append("\\r"); break;
      default: {
        // A raw control character is not JSON: our own reader would refuse the file.
        const auto byte = static_cast<unsigned char>(c);
        out->append("\\u00");
        out->push_back(kHex[byte >> 4]);
        out->push_back(kHex[byte & 0x0F]);
      }
    }
  }
  out->push_back('"');
}

void WriteValue(TJsonWriter& writer, const TJsonValue& value) {
  switch (value.Kind()) {
    case TJsonKind::kNull: writer.Literal("null"); return;
    case TJsonKind::kFalse: writer.Literal("false"); return;
    case TJsonKind::kTrue: writer.Literal("true"); return;
    case TJsonKind::kNumber: writer.Literal(value.Text()); return;
    case TJsonKind::kString: writer.String(value.Text()); return;
    case TJsonKind::kObject:
      writer.BeginObject();
      for (const TJsonValue::TMember& member : value.Members()) {
        writer.Key(member.first);
        WriteValue(writer, member.second);
      }
      writer.End();
      return;
    case TJsonKind::kArray:
      writer.BeginArray();
      for (const TJsonValue& element : value.Elements()) WriteValue(writer, element);
      writer.End();
      return;
  }
}

}  // namespace

TJsonValue TJsonValue::Null() { return TJsonValue(); }

TJsonValue TJsonValue::Boolean(bool value) {
  TJsonValue result;
  result.kind_ = value ? TJsonKind::kTrue : TJsonKind::kFalse;
  return result;
}

TJsonValue TJsonValue::Number(std::string literal) {
  TJsonValue result;
  result.kind_ = TJsonKind::kNumber;
  result.text_ = std::move(literal);
  return result;
}

TJsonValue TJsonValue::Integer(std::int64_t value) {
  char buffer[24];
  char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return Number(std::string(buffer, end));
}

TJsonValue TJsonValue::String(std::string text) {
  TJsonValue result;
  result.kind_ = TJsonKind::kString;
  result.text_ = std::move(text);
  return result;
}

TJsonValue TJsonValue::Object() {
  TJsonValue result;
  result.kind_ = TJsonKind::kObject;
  return result;
}

TJsonValue TJsonValue::Array() {
  TJsonValue result;
  result.kind_ = TJsonKind::kArray;
  return result;
}

const TJsonValue* TJsonValue::Find(std::string_view name) const {
  for (const TMember& member : members_) {
    if (member.first == name) return &member.second;
  }
  return nullptr;
}

void TJsonValue::Add(std::string name, TJsonValue value) {
  members_.emplace_back(std::move(name), std::move(value));
}

void TJsonValue::Append(TJsonValue value) { elements_.push_back(std::move(value)); }

std::string TJsonValue::AsText() const { return AsText(std::string_view()); }

std::int32_t TJsonValue::AsInteger() const { return AsInteger(std::string_view()); }

std::string TJsonValue::AsText(std::string_view member_name) const {
  switch (kind_) {
    case TJsonKind::kNull: return std::string();
    case TJsonKind::kFalse: return "false";
    case TJsonKind::kTrue: return "true";
    case TJsonKind::kNumber:
    case TJsonKind::kString: return text_;
    case TJsonKind::kObject:
    case TJsonKind::kArray: break;
  }
  throw TJsonError(ConversionMessage(member_name, "text"));
}

std::int32_t TJsonValue::AsInteger(std::string_view member_name) const {
  if (std::optional<std::int32_t> value = JsonInteger(kind_, text_)) return *value;
  throw TJsonError(ConversionMessage(member_name, "an integer"));
}

std::optional<std::int32_t> JsonInteger(TJsonKind kind, std::string_view text) {
  switch (kind) {
    case TJsonKind::kFalse: return 0;
    case TJsonKind::kTrue: return 1;
    case TJsonKind::kNumber:
    case TJsonKind::kString: return ParseDecimalInteger(text);
    case TJsonKind::kNull:
    case TJsonKind::kObject:
    case TJsonKind::kArray: break;
  }
  return std::nullopt;
}

bool ReadJson(std::string_view text, TJsonEvents& events) {
  // The reader sees every number as "0", so none is lost to binary floating point and
  // none is refused for lying beyond the double range.
  std::string masked;
  std::vector<TNumberSpan> numbers;
  if (!MaskNumbers(text, &masked, &numbers)) return false;
  rapidjson::InsituStringStream stream(masked.data());
  TEventAdapter adapter(text, numbers, events);
  rapidjson::Reader reader;
  if (reader.Parse<kParseFlags>(stream, adapter).IsError()) return false;
  // The reader takes a NUL byte for the end of the input, so "{}" followed by NUL and
  // anything at all would otherwise pass.
  return stream.Tell() == masked.size() && adapter.UsedAllNumbers();
}

std::optional<TJsonValue> ParseJson(std::string_view text) {
  // Outside strings every byte of a document is ASCII, so a text that is no UTF-8 is no
  // document either.
  if (!IsValidUtf8(text)) return std::nullopt;
  TDocumentBuilder builder;
  if (!ReadJson(text, builder)) return std::nullopt;
  return builder.TakeRoot();
}

void TJsonWriter::NewLine() {
  if (open_.back().count > 0) out_->push_back(',');
  out_->push_back('\n');
  out_->append(2 * open_.size(), ' ');
  ++open_.back().count;
}

void TJsonWriter::BeforeValue() {
  if (after_key_) {
    after_key_ = false;
  } else if (!open_.empty()) {
    NewLine();  // an array element starts a line of its own
  }
}

void TJsonWriter::Open(char opening, char closing) {
  BeforeValue();
  out_->push_back(opening);
  open_.push_back(TOpen{closing, 0});
}

void TJsonWriter::BeginObject() { Open('{', '}'); }

void TJsonWriter::BeginArray() { Open('[', ']'); }

void TJsonWriter::Key(std::string_view name) {
  NewLine();
  AppendString(out_, name);
  out_->append(": ");
  after_key_ = true;
}

void TJsonWriter::End() {
  char closing = open_.back().closing;
  open_.pop_back();
  // Empty or not, the closing bracket stands on a line of its own.
  out_->push_back('\n');
  out_->append(2 * open_.size(), ' ');
  out_->push_back(closing);
}

void TJsonWriter::String(std::string_view text) {
  BeforeValue();
  AppendString(out_, text);
}

void TJsonWriter::Literal(std::string_view text) {
  BeforeValue();
  out_->append(text);
}

std::string JsonQuoted(std::string_view text) {
  std::string quoted;
  AppendString(&quoted, text);
  return quoted;
}

std::string PrintJson(const TJsonValue& value) {
  std::string out;
  TJsonWriter writer(&out);
  WriteValue(writer, value);
  return out;
}

}  // namespace rechnung::platform
