// ImportInvoiceXml on any text: it either refuses with a German message or gives a version 2
// draft whose hit lines are single lines and whose embedded files belong to its attachments.
// Seeded with documents of every syntax (fuzz/run adds the official samples where they exist).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "errors.h"
#include "fuzz_support.h"
#include "xml/invoice_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const rechnung::TImportedInvoice imported = rechnung::ImportInvoiceXml(text);
    rechnung::fuzz::Check(imported.invoice.Version() == 2, "an imported draft is of version 2");
    for (const std::string& hit : imported.hits) {
      rechnung::fuzz::Check(hit.find('\n') == std::string::npos, "every hit is one line");
    }
    for (const rechnung::TEmbeddedFile& file : imported.files) {
      rechnung::fuzz::Check(file.attachment < imported.invoice.Attachments().size(),
                              "an embedded file belongs to an attachment of the draft");
    }
  } catch (const rechnung::TConversionError& error) {
    rechnung::fuzz::Check(std::string_view(error.what()).find('\n') == std::string_view::npos,
                            "a refusal is one line");
  }
  return 0;
}
