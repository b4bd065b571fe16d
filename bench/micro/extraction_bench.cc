// ExtractInvoiceData on invoice text of 10 KB, 1 MB and 10 MB. Bytes per second that stay
// flat from one size to the next mean the work grows linearly with the text.

#include <benchmark/benchmark.h>

#include "extract/extraction.h"
#include "micro/sample_invoice.h"

namespace rechnung::bench {
namespace {

void BM_ExtractInvoiceData(benchmark::State& state) {
  const std::string text = SampleInvoiceText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    TInvoice invoice;
    TMessages messages;
    ExtractInvoiceData(text, invoice, messages);
    benchmark::DoNotOptimize(messages.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ExtractInvoiceData)
    ->Arg(10 << 10)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rechnung::bench
