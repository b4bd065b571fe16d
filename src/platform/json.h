#ifndef QUITTOR_PLATFORM_JSON_H_
#define QUITTOR_PLATFORM_JSON_H_

// A small JSON document model, read by RapidJSON's SAX reader and written by our own
// printer. Numbers keep their literal text from the file; object members keep file order,
// duplicates included.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rechnung::platform {

// Conversion failures of the JSON layer (a member that cannot be read as text or integer).
class TJsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TJsonKind { kNull, kFalse, kTrue, kNumber, kString, kObject, kArray };

class TJsonValue {
 public:
  using TMember = std::pair<std::string, TJsonValue>;

  TJsonValue() = default;
  static TJsonValue Null();
  static TJsonValue Boolean(bool value);
  // `literal` is the number as written, for example "19" or "1e2".
  static TJsonValue Number(std::string literal);
  static TJsonValue Integer(std::int64_t value);
  static TJsonValue String(std::string text);
  static TJsonValue Object();
  static TJsonValue Array();

  TJsonKind Kind() const { return kind_; }
  bool IsObject() const { return kind_ == TJsonKind::kObject; }
  bool IsArray() const { return kind_ == TJsonKind::kArray; }

  // String content or number literal.
  const std::string& Text() const { return text_; }
  std::vector<TMember>& Members() { return members_; }
  const std::vector<TMember>& Members() const { return members_; }
  std::vector<TJsonValue>& Elements() { return elements_; }
  const std::vector<TJsonValue>& Elements() const { return elements_; }

  // The first member of exactly that name (case-sensitive), or nullptr.
  const TJsonValue* Find(std::string_view name) const;
  void Add(std::string name, TJsonValue value);
  void Append(TJsonValue value);

  // Text of a scalar: a string its content, a number its literal, true/false "true"/"false",
  // null "" . Throws TJsonError for an object or an array.
  std::string AsText() const;
  // A number or string holding a decimal integer in the signed 32-bit range (leading
  // blanks and a sign allowed); true is 1, false 0. Throws TJsonError for anything else.
  std::int32_t AsInteger() const;
  // As above, the failure message naming the member the value was read from:
  // "Could not convert value of 'vat' to an integer" (an empty name is left out).
  std::string AsText(std::string_view member_name) const;
  std::int32_t AsInteger(std::string_view member_name) const;

 private:
  TJsonKind kind_ = TJsonKind::kNull;
  std::string text_;
  std::vector<TMember> members_;
  std::vector<TJsonValue> elements_;
};

// A scalar's integer as TJsonValue::AsInteger reads it (`text` the string content or number
// literal), or std::nullopt where AsInteger throws.
std::optional<std::int32_t> JsonInteger(TJsonKind kind, std::string_view text);

// What ReadJson reports, in document order. A handler that returns false stops the reading,
// which then fails. The views are valid only during the call.
class TJsonEvents {
 public:
  virtual ~TJsonEvents() = default;
  // null, true, false, a number (`text` its literal as written) or a string (its content).
  virtual bool Scalar(TJsonKind kind, std::string_view text) = 0;
  virtual bool Key(std::string_view name) = 0;
  virtual bool StartObject() = 0;
  virtual bool EndObject() = 0;
  virtual bool StartArray() = 0;
  virtual bool EndArray() = 0;
};

// Reads exactly one JSON value of the form ParseJson accepts and reports it to `events`.
// `text` must be valid UTF-8 (as ReadUtf8File returns it): it is not checked again here.
// Returns false for a text ParseJson refuses or when a handler stopped the reading; the
// events reported before that may then describe any part of the text.
bool ReadJson(std::string_view text, TJsonEvents& events);

// Parses exactly one JSON value with only space, tab, LF and CR around it, nested at most
// 512 deep. Returns std::nullopt for anything else, including every number that is not of
// the standard form -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? and an escape of an
// unpaired surrogate (no UTF-8 text can hold it). Numbers of any size keep their literal.
std::optional<TJsonValue> ParseJson(std::string_view text);

// Writes JSON text straight into a string in the layout of PrintJson, so that a large
// document need not be built as a tree first. Calls must nest properly: Key only inside an
// object and followed by exactly one value; End closes the innermost open container.
class TJsonWriter {
 public:
  explicit TJsonWriter(std::string* out) : out_(out) {}
  void BeginObject();
  void BeginArray();
  void Key(std::string_view name);
  void End();
  void String(std::string_view text);
  // A number as written, or true, false, null.
  void Literal(std::string_view text);

 private:
  struct TOpen {
    char closing;
    std::size_t count;
  };
  void Open(char opening, char closing);
  void BeforeValue();
  void NewLine();

  std::string* out_;
  std::vector<TOpen> open_;
  bool after_key_ = false;
};

// The text as a JSON string, quotes included, escaped as PrintJson escapes it: a text that
// may hold line breaks or quotation marks can so be quoted on one line.
std::string JsonQuoted(std::string_view text);

// Writes the value with two-space indentation and single line feeds: "{", each member on
// its own line as "name": value, "}" on a line of its own; arrays alike; empty containers
// take two lines. Strings escape the quotation mark, backslash, \b \t \n \f \r, and every
// other control character as \u00XX; everything else is written as itself. No line feed
// follows the closing bracket.
std::string PrintJson(const TJsonValue& value);

}  // namespace rechnung::platform

#endif  // QUITTOR_PLATFORM_JSON_H_
