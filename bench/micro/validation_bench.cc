// Validate on a 1000-line draft that passes, so every rule runs to the end, the totals
// comparison included. The argument is the format: 0 ZUGFeRD, 1 XRechnung.

#include <benchmark/benchmark.h>

#include "micro/sample_invoice.h"
#include "model/invoice.h"
#include "model/messages.h"

namespace rechnung::bench {
namespace {

void BM_Validate(benchmark::State& state) {
  const TInvoice invoice = SampleInvoice(1000);
  const TFormat format = state.range(0) != 0 ? TFormat::kXRechnung : TFormat::kZugferd;
  TMessages errors;
  invoice.Validate(errors, format);
  if (!errors.empty()) {
    state.SkipWithError(("sample draft does not pass: " + errors.front()).c_str());
    return;
  }
  for (auto _ : state) {
    invoice.Validate(errors, format);
    benchmark::DoNotOptimize(errors.data());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Validate)->ArgName("xrechnung")->Arg(0)->Arg(1);

}  // namespace
}  // namespace rechnung::bench
