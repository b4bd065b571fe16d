#ifndef QUITTOR_BENCH_MICRO_SAMPLE_INVOICE_H_
#define QUITTOR_BENCH_MICRO_SAMPLE_INVOICE_H_

// Inputs of the micro benchmarks, built in memory so that a run needs no data files: a draft
// that passes every check of both formats, amount texts, invoice text of a chosen size and a
// scratch directory for the file benchmarks.

#include <cstddef>
#include <string>
#include <vector>

#include "model/invoice.h"

namespace rechnung::bench {

// A draft with the header of a complete domestic invoice and `line_count` lines (at most
// 1000) of varied units, quantities, prices and both VAT rates. Its `expected_gross` is
// the computed gross, so the totals rule runs its comparison too.
TInvoice SampleInvoice(std::size_t line_count);

// `count` texts in the forms that drafts and extraction hand to ParseAmount: integers,
// one to four decimals, comma or full stop, with and without blanks around.
std::vector<std::string> SampleAmountTexts(std::size_t count);

// Plain invoice text of at most `bytes` bytes, cut at a line end: pages that repeat the
// labelled header, address blocks, a line table whose totals add up, and running text.
std::string SampleInvoiceText(std::size_t bytes);

// A path inside a private directory under the system's temporary directory; the directory
// goes when the program ends.
std::string ScratchPath(const std::string& file_name);

}  // namespace rechnung::bench

#endif  // QUITTOR_BENCH_MICRO_SAMPLE_INVOICE_H_
