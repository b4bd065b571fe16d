#ifndef QUITTOR_ERRORS_H_
#define QUITTOR_ERRORS_H_

#include <stdexcept>

// The three kinds of failure the program raises itself. Each carries only its message;
// main prints it as the one line on standard error.
namespace rechnung {

// Command-line problems, a failed check, a failed validation before writing XML.
class TArgumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Quantity and price range of a line, the group-net limit, arithmetic that would overflow.
class TRangeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Amount texts and draft files that cannot be read.
class TConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace rechnung

#endif  // QUITTOR_ERRORS_H_
