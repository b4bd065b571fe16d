#include "model/messages.h"

#include "errors.h"
#include "platform/text.h"

namespace rechnung {

std::string MessagesText(const TMessages& messages) {
  std::string text;
  for (const std::string& line : messages) text.append(line).append("\n");
  return text;
}

void FailOnMessages(const TMessages& messages, TFailureText form) {
  if (messages.empty()) return;
  const std::string text = MessagesText(messages);
  throw TArgumentError(form == TFailureText::kTrimmed ? platform::Trim(text) : text);
}

}  // namespace rechnung
