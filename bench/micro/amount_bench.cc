// ParseAmount over the amount texts of a 1000-line draft: quantity and price per line; and the
// same texts read as the line phase reads the amounts its pattern captured.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "micro/sample_invoice.h"
#include "extract/line_items.h"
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

void BM_LineAmount(benchmark::State& state) {
  // As the invoice text prints them: a decimal comma.
  std::vector<std::string> texts = SampleAmountTexts(1000);
  for (std::string& text : texts) std::replace(text.begin(), text.end(), '.', ',');
  for (auto _ : state) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(LineAmount(text, false));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_LineAmount);

}  // namespace
}  // namespace rechnung::bench
