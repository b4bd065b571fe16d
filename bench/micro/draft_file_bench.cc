// Save and Load of a 1000-line draft, each of the two draft readers on its text, and the bare
// safe replacement of a small output file (temporary file, flush, rename) that every command
// pays once.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>

#include "micro/sample_invoice.h"
#include "model/invoice.h"
#include "model/plain_draft.h"
#include "platform/utf8_file.h"

namespace rechnung::bench {
namespace {

void BM_Save(benchmark::State& state) {
  const TInvoice invoice = SampleInvoice(static_cast<std::size_t>(state.range(0)));
  const std::string path = ScratchPath("save.json");
  for (auto _ : state) invoice.Save(path);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Save)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
  const std::string path = ScratchPath("load.json");
  SampleInvoice(static_cast<std::size_t>(state.range(0))).Save(path);
  TInvoice invoice;
  for (auto _ : state) {
    invoice.Load(path);
    benchmark::DoNotOptimize(invoice.Lines().data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Load)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The text of a saved draft of that many lines, as Load reads it.
std::string DraftText(std::size_t lines) {
  const std::string path = ScratchPath("text.json");
  SampleInvoice(lines).Save(path);
  return platform::ReadUtf8File(path);
}

// Straight from the reader's events into the invoice: what Load does with a saved draft.
void BM_ReadPlainDraft(benchmark::State& state) {
  const std::string text = DraftText(static_cast<std::size_t>(state.range(0)));
  if (!draft::ReadPlainDraft(text)) state.SkipWithError("the sample draft is no plain draft");
  for (auto _ : state) {
    std::optional<TInvoice> invoice = draft::ReadPlainDraft(text);
    benchmark::DoNotOptimize(invoice->Lines().data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadPlainDraft)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Through the document tree: what Load does with every other draft.
void BM_ReadDocument(benchmark::State& state) {
  const std::string text = DraftText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    TInvoice invoice = TInvoice::ReadDocument(text);
    benchmark::DoNotOptimize(invoice.Lines().data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadDocument)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The size of a totals line: what `totals` and `check` write.
void BM_WriteSmallFile(benchmark::State& state) {
  const std::string path = ScratchPath("totals.txt");
  for (auto _ : state) platform::WriteUtf8File(path, "18250.35 / 3410.71 / 21661.06");
}
BENCHMARK(BM_WriteSmallFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rechnung::bench
