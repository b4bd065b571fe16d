#include "platform/json.h"

#include <rapidjson/reader.h>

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
// recursion, which the depth limit of the builder bounds. The iterative parser and the
// numbers-as-strings mode both push to the stack.
constexpr unsigned kParseFlags = rapidjson::kParseInsituFlag | rapidjson::kParseValidateEncodingFlag;

// Builds the document from the reader's events. An open container waits on the stack with
// the member name it will be stored under once it is closed.
class TDocumentBuilder
    : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TDocumentBuilder> {
 public:
  // Every number of the masked text takes the next of `literals`, the numbers as written.
  explicit TDocumentBuilder(const std::vector<std::string>& literals) : literals_(literals) {}

  bool Null() { return Put(TJsonValue::Null()); }
  bool Bool(bool value) { return Put(TJsonValue::Boolean(value)); }
  bool Int(int /*masked*/) { return PutNumber(); }
  bool Uint(unsigned /*masked*/) { return PutNumber(); }
  bool Int64(std::int64_t /*masked*/) { return PutNumber(); }
  bool Uint64(std::uint64_t /*masked*/) { return PutNumber(); }
  bool Double(double /*masked*/) { return PutNumber(); }
  bool String(const char* text, rapidjson::SizeType length, bool /*copy*/) {
    std::string_view content(text, length);
    // The reader lets a lone low surrogate escape (\udc00) through as bytes that are not
    // UTF-8; such a string cannot be held, just like a lone high surrogate it refuses.
    if (!IsValidUtf8(content)) return false;
    return Put(TJsonValue::String(std::string(content)));
  }
  bool Key(const char* text, rapidjson::SizeType length, bool /*copy*/) {
    std::string_view name(text, length);
    if (!IsValidUtf8(name)) return false;
    name_.assign(name);
    return true;
  }
  bool StartObject() { return Open(TJsonValue::Object()); }
  bool EndObject(rapidjson::SizeType /*count*/) { return Close(); }
  bool StartArray() { return Open(TJsonValue::Array()); }
  bool EndArray(rapidjson::SizeType /*count*/) { return Close(); }

  bool UsedAllLiterals() const { return next_literal_ == literals_.size(); }
  std::optional<TJsonValue> TakeRoot() { return std::move(root_); }

 private:
  struct TOpen {
    std::string name;
    TJsonValue value;
  };

  bool PutNumber() {
    if (next_literal_ == literals_.size()) return false;
    return Put(TJsonValue::Number(literals_[next_literal_++]));
  }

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
    // Returning false stops the reader, so a deeper document costs nothing more.
    if (open_.size() == kMaxDepth) return false;
    open_.push_back(TOpen{std::move(name_), std::move(container)});
    return true;
  }

  bool Close() {
    TOpen closed = std::move(open_.back());
    open_.pop_back();
    name_ = std::move(closed.name);
    return Put(std::move(closed.value));
  }

  const std::vector<std::string>& literals_;
  std::size_t next_literal_ = 0;
  std::vector<TOpen> open_;
  std::string name_;
  std::optional<TJsonValue> root_;
};

// `masked` comes from MaskNumbers; the in-place reader writes decoded strings into it.
std::optional<TJsonValue> Parse(std::string& masked, const std::vector<std::string>& literals) {
  rapidjson::InsituStringStream stream(masked.data());
  TDocumentBuilder builder(literals);
  rapidjson::Reader reader;
  if (reader.Parse<kParseFlags>(stream, builder).IsError()) return std::nullopt;
  // The reader takes a NUL byte for the end of the input, so "{}" followed by NUL and
  // anything at all would otherwise pass.
  if (stream.Tell() != masked.size() || !builder.UsedAllLiterals()) return std::nullopt;
  return builder.TakeRoot();
}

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

bool StartsNumber(char c) { return c == '-' || IsDigit(c); }

// Characters that can continue a number; a run of them stands for one token.
bool InNumber(char c) { return IsDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// Replaces every number outside strings by "0" and blanks of the same length, collecting
// the numbers in document order. Token boundaries stay where they were, so the masked text
// is well-formed exactly when the original is. Outside strings a well-formed document has a
// minus sign or a digit only where a number starts, and the number ends before any of the
// characters that could continue it; a run of such characters that is not one whole number
// ("--1", "01", "1.", "1e+", "1.5.2") makes the document malformed, and std::nullopt is
// returned, since the masked text would hide it ("-" before a masked "0" reads as -0).
std::optional<std::string> MaskNumbers(std::string_view text, std::vector<std::string>* literals) {
  std::string masked(text);
  std::size_t pos = 0;
  while (pos < text.size()) {
    char c = text[pos];
    if (c == '"') {
      ++pos;
      while (pos < text.size() && text[pos] != '"') pos += text[pos] == '\\' ? 2u : 1u;
      ++pos;
      continue;
    }
    if (!StartsNumber(c)) {
      ++pos;
      continue;
    }
    std::size_t run_end = pos;
    while (run_end < text.size() && InNumber(text[run_end])) ++run_end;
    if (NumberEnd(text, pos) != run_end) return std::nullopt;
    literals->emplace_back(text.substr(pos, run_end - pos));
    masked[pos] = '0';
    for (std::size_t i = pos + 1; i < run_end; ++i) masked[i] = ' ';
    pos = run_end;
  }
  return masked;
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

void AppendString(std::string* out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out->push_back('"');
  for (char c : text) {
    switch (c) {
      case '"': out->append("\\\""); break;
      case '\\': out->append("\\\\"); break;
      case '\b': out->append("\\b"); break;
      case '\t': out->append("\\t"); break;
      case '\n': out->append("\\n"); break;
      case '\f': out->append("\\f"); break;
      case '\r': out->append("\\r"); break;
      default: {
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20) {
          // A raw control character is not JSON: our own reader would refuse the file.
          out->append("\\u00");
          out->push_back(kHex[byte >> 4]);
          out->push_back(kHex[byte & 0x0F]);
        } else {
          out->push_back(c);
        }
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
  switch (kind_) {
    case TJsonKind::kFalse: return 0;
    case TJsonKind::kTrue: return 1;
    case TJsonKind::kNumber:
    case TJsonKind::kString:
      if (std::optional<std::int32_t> value = ParseDecimalInteger(text_)) return *value;
      break;
    case TJsonKind::kNull:
    case TJsonKind::kObject:
    case TJsonKind::kArray: break;
  }
  throw TJsonError(ConversionMessage(member_name, "an integer"));
}

std::optional<TJsonValue> ParseJson(std::string_view text) {
  // The reader sees every number as "0", so none is lost to binary floating point and
  // none is refused for lying beyond the double range.
  std::vector<std::string> literals;
  std::optional<std::string> masked = MaskNumbers(text, &literals);
  if (!masked) return std::nullopt;
  return Parse(*masked, literals);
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
