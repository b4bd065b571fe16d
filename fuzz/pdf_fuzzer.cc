// The PDF library's layer (ReadPdfDocument, as the reader program runs it) on any bytes,
// and the decoding of the reader's result on any bytes. A document is read or refused with
// one of the reader's statuses, nothing else; what it yields is valid UTF-8 where it must
// be, survives the way to the program unchanged, and picking its invoice XML looks at any
// file's data without fault. A result is decoded only when it is exactly the encoding of
// what it decodes to.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "extract/pdf_invoice.h"
#include "fuzz_support.h"
#include "platform/pdf_document.h"
#include "platform/pdf_result.h"
#include "platform/text.h"

namespace rechnung::fuzz {
namespace {

void CheckDecoding(std::string_view bytes) {
  const std::optional<platform::TPdfContent> decoded = platform::DecodePdfResult(bytes);
  if (decoded) Check(platform::EncodePdfResult(*decoded) == bytes, "a decoded result is its own encoding");
}

void CheckDocument(std::string_view bytes) {
  platform::TPdfContent content;
  try {
    content = platform::ReadPdfDocument(bytes);
  } catch (const platform::TPdfDocumentError&) {
    return;
  }
  Check(platform::IsValidUtf8(content.text), "the page text is UTF-8");
  for (const platform::TPdfEmbeddedFile& file : content.files) {
    Check(platform::IsValidUtf8(file.name) && platform::IsValidUtf8(file.mime), "names and types are UTF-8", file.name);
    HasInvoiceRoot(file.data);
    IsInvoiceXmlName(file.name);
  }
  const std::optional<platform::TPdfContent> passed = platform::DecodePdfResult(platform::EncodePdfResult(content));
  Check(passed && passed->text == content.text && passed->files.size() == content.files.size(),
        "the result reaches the program unchanged");
  for (std::size_t i = 0; i < content.files.size(); ++i) {
    Check(passed->files[i].name == content.files[i].name && passed->files[i].mime == content.files[i].mime &&
              passed->files[i].data == content.files[i].data,
          "every file reaches the program unchanged", content.files[i].name);
  }
}

}  // namespace
}  // namespace rechnung::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  rechnung::fuzz::CheckDecoding(bytes);
  rechnung::fuzz::CheckDocument(bytes);
  return 0;
}
