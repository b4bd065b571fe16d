/*
 * Translates the write request and the writer's reply to and from flat byte strings of tagged,
 * length-prefixed records. A request has its text fields first and then its blocks, flattened: a
 * block record opens a block, and the column, row and cell records after it belong to the latest
 * block, column or row. Decoding therefore needs no nesting, but it depends on that order and
 * refuses a record that has nothing to attach to. A reply has a fixed sequence of three records.
 */
#include "platform/pdf_writer_protocol.h"

#include <charconv>
#include <cstdint>

namespace rechnung::platform {
namespace {

constexpr std::size_t kLengthBytes = 8;
constexpr int kMaxColumnWidth = 2100;  // the width of the page

void PutRecord(std::string& out, char tag, std::string_view bytes) {
  out.push_back(tag);
  std::uint64_t length = bytes.size();
  for (std::size_t i = 0; i < kLengthBytes; ++i) {
    out.push_back(static_cast<char>(length & 0xFF));
    length >>= 8;
  }
  out.append(bytes);
}

// `bytes` views the buffer being decoded, so a record must not outlive it; the decoders copy what
// they keep.
struct TRecord {
  char tag;
  std::string_view bytes;
};

// The next record, or nullopt for bytes that end inside one.
std::optional<TRecord> NextRecord(std::string_view& rest) {
  if (rest.size() < 1 + kLengthBytes) return std::nullopt;
  std::uint64_t length = 0;
  for (std::size_t i = kLengthBytes; i > 0; --i) {
    length = (length << 8) | static_cast<unsigned char>(rest[i]);
  }
  // Compared by subtraction, since a declared length near the 64-bit maximum would wrap around in
  // a sum and look small.
  if (length > rest.size() - 1 - kLengthBytes) return std::nullopt;
  TRecord record{rest[0], rest.substr(1 + kLengthBytes, static_cast<std::size_t>(length))};
  rest.remove_prefix(1 + kLengthBytes + static_cast<std::size_t>(length));
  return record;
}

// Guards the cast to TBlockKind, so a new kind has to be added here too or its blocks make the
// whole request undecodable.
bool IsBlockKind(char kind) {
  for (char known : {'L', 'S', 'A', 'F', 'T', 'H', 'P', 'G', 'M', 'O', 'N'}) {
    if (kind == known) return true;
  }
  return false;
}

// The whole text must be one number from 0 to 2100: "250" gives 250, while "", "25x", "-1" and
// "2101" give nullopt.
std::optional<int> ParseWidth(std::string_view text) {
  int width = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), width);
  if (error != std::errc() || end != text.data() + text.size() || width < 0 || width > kMaxColumnWidth) {
    return std::nullopt;
  }
  return width;
}

// One record of a page block into the blocks read so far; false for one out of place.
bool ReadBlockRecord(const TRecord& record, std::vector<TBlock>& page) {
  if (record.tag == 'B') {
    if (record.bytes.size() != 1 || !IsBlockKind(record.bytes[0])) return false;
    page.push_back(TBlock{static_cast<TBlockKind>(record.bytes[0]), {}, {}});
    return true;
  }
  if (page.empty()) return false;
  TBlock& block = page.back();
  switch (record.tag) {
    case 'C':
      // Columns are complete before the first row, as the encoder writes them.
      if (!block.rows.empty()) return false;
      block.columns.push_back(TColumn{std::string(record.bytes), 0, TAlign::kLeft});
      return true;
    case 'W': {
      const std::optional<int> width = ParseWidth(record.bytes);
      if (block.columns.empty() || !width) return false;
      block.columns.back().width = *width;
      return true;
    }
    case 'J':
      if (block.columns.empty() || record.bytes.size() != 1 || (record.bytes[0] != 'l' && record.bytes[0] != 'r')) {
        return false;
      }
      block.columns.back().align = static_cast<TAlign>(record.bytes[0]);
      return true;
    case 'R':
      // Flags in any order; an empty record is a plain row. "sr" means bold with a line above.
      if (record.bytes.find_first_not_of("sr") != std::string_view::npos) return false;
      block.rows.push_back(TRow{{}, record.bytes.find('s') != std::string_view::npos,
                                record.bytes.find('r') != std::string_view::npos});
      return true;
    case 'D':
      if (block.rows.empty()) return false;
      block.rows.back().cells.emplace_back(record.bytes);
      return true;
    default: return false;
  }
}

}  // namespace

std::string EncodePdfWriteRequest(const TPdfWriteRequest& request) {
  std::string out;
  PutRecord(out, 'x', request.xml);
  PutRecord(out, 'n', request.xml_name);
  PutRecord(out, 'c', request.conformance_level);
  PutRecord(out, 't', request.title);
  PutRecord(out, 'p', request.producer);
  PutRecord(out, 'l', request.language);
  // Left out when empty; the decoder's field then stays empty, so both sides agree.
  if (!request.visible_pdf.empty()) PutRecord(out, 'v', request.visible_pdf);
  for (const TBlock& block : request.page) {
    PutRecord(out, 'B', std::string(1, static_cast<char>(block.kind)));
    for (const TColumn& column : block.columns) {
      // The heading goes first because its record creates the column that the width and alignment
      // records then fill in.
      PutRecord(out, 'C', column.heading);
      PutRecord(out, 'W', std::to_string(column.width));
      PutRecord(out, 'J', std::string(1, static_cast<char>(column.align)));
    }
    for (const TRow& row : block.rows) {
      PutRecord(out, 'R', std::string(row.strong ? "s" : "") + (row.rule_above ? "r" : ""));
      for (const std::string& cell : row.cells) PutRecord(out, 'D', cell);
    }
  }
  PutRecord(out, 'E', {});
  return out;
}

std::optional<TPdfWriteRequest> DecodePdfWriteRequest(std::string_view bytes) {
  TPdfWriteRequest request;
  std::string_view rest = bytes;
  for (;;) {
    const std::optional<TRecord> record = NextRecord(rest);
    if (!record) return std::nullopt;
    // Set for the plain text fields alone. Block records go to ReadBlockRecord and `continue` past
    // the assignment below, which would otherwise dereference null.
    std::string* text = nullptr;
    switch (record->tag) {
      case 'x': text = &request.xml; break;
      case 'n': text = &request.xml_name; break;
      case 'c': text = &request.conformance_level; break;
      case 't': text = &request.title; break;
      case 'p': text = &request.producer; break;
      case 'l': text = &request.language; break;
      case 'v': text = &request.visible_pdf; break;
      case 'E':
        // The end record counts only as the very last bytes; anything after it voids the request.
        if (!rest.empty() || !record->bytes.empty()) return std::nullopt;
        return request;
      default:
        if (!ReadBlockRecord(*record, request.page)) return std::nullopt;
        continue;
    }
    text->assign(record->bytes);
  }
}

std::string EncodePdfWriterReply(const TPdfWriterReply& reply) {
  std::string out;
  // Room for both texts and three record headers of nine bytes each, so a large PDF is not copied
  // again while the string grows.
  out.reserve(reply.pdf.size() + reply.detail.size() + 3 * (1 + kLengthBytes));
  PutRecord(out, 'P', reply.pdf);
  PutRecord(out, 'D', reply.detail);
  PutRecord(out, 'E', {});
  return out;
}

// Both texts are required records even when empty: a refusal still sends its PDF record, with
// length 0.
std::optional<TPdfWriterReply> DecodePdfWriterReply(std::string_view bytes) {
  std::string_view rest = bytes;
  const std::optional<TRecord> pdf = NextRecord(rest);
  if (!pdf || pdf->tag != 'P') return std::nullopt;
  const std::optional<TRecord> detail = NextRecord(rest);
  if (!detail || detail->tag != 'D') return std::nullopt;
  const std::optional<TRecord> end = NextRecord(rest);
  if (!end || end->tag != 'E' || !end->bytes.empty() || !rest.empty()) return std::nullopt;
  return TPdfWriterReply{std::string(pdf->bytes), std::string(detail->bytes)};
}

}  // namespace rechnung::platform
