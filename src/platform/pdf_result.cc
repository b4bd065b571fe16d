/*
 * Turns the content of a PDF, its text and embedded files, into one string of tagged,
 * length-prefixed records and back. The decoder holds a view that shrinks by one record per
 * successful take, so the order of its calls is the order of the format. A missing, cut or
 * misplaced record yields nullopt, not partial content.
 */
#include "platform/pdf_result.h"

#include <cstdint>

#include "platform/text.h"

namespace rechnung::platform {
namespace {

constexpr std::size_t kLengthBytes = 8;

// The length goes out lowest byte first whatever the machine's byte order: 300 bytes give 2C 01
// and six zero bytes.
void AppendRecord(std::string& out, char tag, std::string_view bytes) {
  out.push_back(tag);
  std::uint64_t length = bytes.size();
  for (std::size_t i = 0; i < kLengthBytes; ++i) {
    out.push_back(static_cast<char>(length & 0xFF));
    length >>= 8;
  }
  out.append(bytes);
}

// Takes the next record if it carries `tag` and is whole; else takes nothing.
std::optional<std::string_view> TakeRecord(std::string_view& rest, char tag) {
  if (rest.size() < 1 + kLengthBytes || rest[0] != tag) return std::nullopt;
  std::uint64_t length = 0;
  for (std::size_t i = kLengthBytes; i > 0; --i) {
    length = (length << 8) | static_cast<unsigned char>(rest[i]);
  }
  // The subtraction stays on the right because adding the header size to a huge declared length
  // could wrap around and pass.
  if (length > rest.size() - 1 - kLengthBytes) return std::nullopt;
  const std::string_view bytes = rest.substr(1 + kLengthBytes, static_cast<std::size_t>(length));
  rest.remove_prefix(1 + kLengthBytes + bytes.size());
  return bytes;
}

}  // namespace

std::string EncodePdfResult(const TPdfContent& content) {
  std::string out;
  AppendRecord(out, 'T', content.text);
  for (const TPdfEmbeddedFile& file : content.files) {
    AppendRecord(out, 'N', file.name);
    AppendRecord(out, 'M', file.mime);
    AppendRecord(out, 'D', file.data);
  }
  AppendRecord(out, 'E', {});
  return out;
}

std::optional<TPdfContent> DecodePdfResult(std::string_view bytes) {
  TPdfContent content;
  const std::optional<std::string_view> text = TakeRecord(bytes, 'T');
  if (!text || !IsValidUtf8(*text)) return std::nullopt;
  content.text = *text;
  // A record with another tag ends the loop and stays in `bytes`, where the end record is then
  // expected.
  while (const std::optional<std::string_view> name = TakeRecord(bytes, 'N')) {
    const std::optional<std::string_view> mime = TakeRecord(bytes, 'M');
    if (!IsValidUtf8(*name) || !mime || !IsValidUtf8(*mime)) return std::nullopt;
    const std::optional<std::string_view> data = TakeRecord(bytes, 'D');
    if (!data) return std::nullopt;
    content.files.push_back({std::string(*name), std::string(*mime), std::string(*data)});
  }
  const std::optional<std::string_view> end = TakeRecord(bytes, 'E');
  if (!end || !end->empty() || !bytes.empty()) return std::nullopt;
  return content;
}

}  // namespace rechnung::platform
