// Loads any bytes as a draft file. A draft that loads must save and load back to the same
// fields and lines; a draft that does not load must fail with one of the load errors and
// leave the invoice exactly as it was. Wherever the plain reader reads a draft, the full
// reader must read the same from it.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "errors.h"
#include "fuzz_support.h"
#include "model/invoice.h"
#include "model/plain_draft.h"
#include "platform/json.h"
#include "platform/text.h"
#include "platform/utf8_file.h"

namespace rechnung::fuzz {
namespace {

// A draft that a failed load must leave untouched.
TInvoice Previous() {
  TInvoice invoice;
  invoice.SetValue("number", "vorher");
  TInvoiceLine line;
  line.Description = "alt";
  line.Quantity = 10000;
  invoice.Lines().push_back(line);
  return invoice;
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The plain reader against the full one, on the text as Load hands it on.
void CompareReaders(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
  if (!platform::IsValidUtf8(text)) return;
  const std::optional<TInvoice> plain = draft::ReadPlainDraft(text);
  if (!plain) return;
  try {
    const TInvoice full = TInvoice::ReadDocument(text);
    Check(full.Version() == plain->Version() && full.UnknownMembers().empty() && full.ReadingFaults().empty() &&
              SameDraft(full, *plain),
          "both readers read a plain draft alike", Describe(full) + "\nplain: " + Describe(*plain));
  } catch (const std::exception& e) {
    Fail("the full reader reads every draft the plain reader reads", e.what());
  }
}

}  // namespace
}  // namespace rechnung::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rechnung;
  static const TInvoice kPrevious = fuzz::Previous();
  fuzz::CompareReaders(data, size);
  TInvoice invoice = fuzz::Previous();
  std::optional<std::string> failure;  // the message of a failed load
  try {
    invoice.Load(fuzz::InputPath(data, size));
  } catch (const TConversionError& e) {
    failure = e.what();
  } catch (const platform::TJsonError& e) {
    failure = e.what();
  } catch (const platform::TFileError& e) {
    failure = e.what();
  } catch (const std::exception& e) {
    fuzz::Fail("a draft fails to load only with a load error", e.what());
  }
  if (failure) {
    fuzz::Check(fuzz::SameDraft(invoice, kPrevious), "a failed load leaves the draft as it was", *failure);
    return 0;
  }
  fuzz::CheckSaveLoadRoundTrip(invoice);
  return 0;
}
