// The VAT breakdown of a 1000-line draft. Nothing is cached, so GrossCents pays for two
// breakdowns: it is what the totals line costs.

#include <benchmark/benchmark.h>

#include "micro/sample_invoice.h"
#include "model/invoice.h"

namespace rechnung::bench {
namespace {

void BM_Taxes(benchmark::State& state) {
  const TInvoice invoice = SampleInvoice(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(invoice.Taxes());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Taxes)->Arg(1000);

void BM_GrossCents(benchmark::State& state) {
  const TInvoice invoice = SampleInvoice(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(invoice.GrossCents());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GrossCents)->Arg(1000);

}  // namespace
}  // namespace rechnung::bench
