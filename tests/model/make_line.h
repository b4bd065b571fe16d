#ifndef QUITTOR_TESTS_MODEL_MAKE_LINE_H_
#define QUITTOR_TESTS_MODEL_MAKE_LINE_H_

// An invoice line for tests: hours unless the test says otherwise.

#include <cstdint>
#include <string>

#include "model/invoice.h"

namespace rechnung {

inline TInvoiceLine MakeLine(const std::string& description, Currency quantity, Currency price,
                             const std::string& category = "S", std::int32_t rate = 19) {
  TInvoiceLine line;
  line.Description = description;
  line.UnitCode = "HUR";
  line.Category = category;
  line.Quantity = quantity;
  line.UnitPrice = price;
  line.VatRate = rate;
  return line;
}

}  // namespace rechnung

#endif  // QUITTOR_TESTS_MODEL_MAKE_LINE_H_
