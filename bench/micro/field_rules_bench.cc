// The labelled rules over invoice text of 1 MB and 10 MB: tried only where one pass over the
// text found a label, against a search of the whole text for each rule.

#include <benchmark/benchmark.h>

#include "extract/labelled_fields.h"
#include "micro/sample_invoice.h"
#include "platform/regex.h"

namespace rechnung::bench {
namespace {

void BM_FieldRulesAtTheirLabels(benchmark::State& state) {
  const std::string text = SampleInvoiceText(static_cast<std::size_t>(state.range(0)));
  const platform::TUtf8Text checked(text);
  for (auto _ : state) benchmark::DoNotOptimize(FieldRuleMatches(checked).data());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_FieldRulesAtTheirLabels)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

void BM_FieldRulesSearchedOneByOne(benchmark::State& state) {
  const std::string text = SampleInvoiceText(static_cast<std::size_t>(state.range(0)));
  const platform::TUtf8Text checked(text);
  for (auto _ : state) {
    for (const TFieldRule& rule : FieldRules()) benchmark::DoNotOptimize(rule.pattern.Matches(checked).data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_FieldRulesSearchedOneByOne)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rechnung::bench
