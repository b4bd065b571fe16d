// ParseAmount over the amount texts of a 1000-line draft: quantity and price per line.

#include <benchmark/benchmark.h>

#include "micro/sample_invoice.h"
#include "model/amount.h"

namespace rechnung::bench {
namespace {

void BM_ParseAmount(benchmark::State& state) {
  const std::vector<std::string> texts = SampleAmountTexts(1000);
  for (auto _ : state) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(ParseAmount(text));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_ParseAmount);

}  // namespace
}  // namespace rechnung::bench
