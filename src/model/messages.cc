#include "model/messages.h"

namespace rechnung {

std::string MessagesText(const TMessages& messages) {
  std::string text;
  for (const std::string& line : messages) text.append(line).append("\n");
  return text;
}

}  // namespace rechnung
