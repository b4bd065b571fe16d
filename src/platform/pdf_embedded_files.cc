#include "platform/pdf_embedded_files.h"

#include <Catalog.h>
#include <FileSpec.h>
#include <PDFDoc.h>
#include <Stream.h>
#include <UTF.h>
#include <UnicodeMapFuncs.h>
#include <goo/gmem.h>

#include <memory>
#include <string>

#include "platform/pdf_document.h"
#include "platform/text.h"

namespace rechnung::platform {
namespace {

// The library reads the text string (UTF-16 after its mark, else the document encoding)
// and writes each character in UTF-8.
std::string TextStringToUtf8(const GooString* text) {
  if (text == nullptr) return {};
  Unicode* characters = nullptr;
  const int count = TextStringToUCS4(text->toStr(), &characters);
  std::string utf8;
  for (int i = 0; i < count; ++i) {
    char buffer[8];
    utf8.append(buffer, static_cast<std::size_t>(mapUTF8(characters[i], buffer, sizeof buffer)));
  }
  gfree(characters);
  // A lone surrogate of a broken UTF-16 name comes out as no valid character.
  return IsValidUtf8(utf8) ? utf8 : std::string();
}

std::string StreamData(Stream& stream, std::size_t& left) {
  std::string data;
  stream.reset();
  unsigned char buffer[65536];
  for (;;) {
    const int got = stream.doGetChars(static_cast<int>(sizeof buffer), buffer);
    if (got <= 0) break;
    if (static_cast<std::size_t>(got) > left) {
      stream.close();
      throw TPdfDocumentError(TPdfReaderStatus::kResultTooLarge);
    }
    left -= static_cast<std::size_t>(got);
    data.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(got));
  }
  stream.close();
  return data;
}

}  // namespace

std::vector<TPdfEmbeddedFile> ReadEmbeddedFiles(std::string_view bytes, std::size_t limit) {
  // The document reads the bytes where they are and owns only the stream object over them.
  PDFDoc document(new MemStream(bytes.data(), 0, static_cast<Goffset>(bytes.size()), Object(objNull)));
  std::vector<TPdfEmbeddedFile> files;
  if (!document.isOk()) return files;
  Catalog* catalog = document.getCatalog();
  std::size_t left = limit;
  for (int index = 0; index < catalog->numEmbeddedFiles(); ++index) {
    const std::unique_ptr<FileSpec> spec = catalog->embeddedFile(index);
    EmbFile* embedded = spec && spec->isOk() ? spec->getEmbeddedFile() : nullptr;
    Stream* stream = embedded && embedded->isOk() ? embedded->stream() : nullptr;
    if (stream == nullptr) continue;
    TPdfEmbeddedFile file{TextStringToUtf8(spec->getFileName()), {}, {}};
    if (const GooString* mime = embedded->mimeType(); mime != nullptr && IsValidUtf8(mime->toStr())) {
      file.mime = mime->toStr();
    }
    const std::size_t described = file.name.size() + file.mime.size();
    if (described > left) throw TPdfDocumentError(TPdfReaderStatus::kResultTooLarge);
    left -= described;
    file.data = StreamData(*stream, left);
    files.push_back(std::move(file));
  }
  return files;
}

}  // namespace rechnung::platform
