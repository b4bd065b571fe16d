// BuildInvoiceXml on a 1000-line draft; it validates first, as the xml command does. The
// argument is the format: 0 ZUGFeRD, 1 XRechnung, 2 XRechnung in UBL.

#include <benchmark/benchmark.h>

#include "micro/sample_invoice.h"
#include "xml/invoice_xml.h"

namespace rechnung::bench {
namespace {

void BM_BuildInvoiceXml(benchmark::State& state) {
  const TInvoice invoice = SampleInvoice(1000);
  const TFormat kFormats[] = {TFormat::kZugferd, TFormat::kXRechnung, TFormat::kXRechnungUbl};
  const TFormat format = kFormats[state.range(0)];
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string xml = BuildInvoiceXml(invoice, format);
    bytes = xml.size();
    benchmark::DoNotOptimize(xml.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
  state.counters["xml_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildInvoiceXml)->ArgName("format")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rechnung::bench
