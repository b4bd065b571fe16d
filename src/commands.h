#ifndef QUITTOR_COMMANDS_H_
#define QUITTOR_COMMANDS_H_

// The five commands and the argument checks in front of them.

#include <string>
#include <vector>

namespace rechnung {

// The process arguments after the program name: position 1 is the command word.
class TArguments {
 public:
  TArguments(int argc, char** argv);
  explicit TArguments(std::vector<std::string> values) : values_(std::move(values)) {}

  // Number of positions, the command word included.
  std::size_t Count() const { return values_.size(); }
  // Position 1 to Count().
  const std::string& At(std::size_t position) const { return values_[position - 1]; }

 private:
  std::vector<std::string> values_;
};

// Runs one command; returns the exit status of a completed command (0). Every failure is
// thrown, for main to report.
int RunCommand(const TArguments& arguments);

}  // namespace rechnung

#endif  // QUITTOR_COMMANDS_H_
