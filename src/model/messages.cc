/*
 * Joins message lines into one text, makes draft names printable in them, and turns a non-empty
 * list into a thrown TArgumentError.
 */
#include "model/messages.h"

#include "errors.h"
#include "platform/json.h"
#include "platform/text.h"

namespace rechnung {

std::string MessagesText(const TMessages& messages) {
  std::string text;
  for (const std::string& line : messages) text.append(line).append("\n");
  return text;
}

std::string ShownName(std::string_view name) {
  for (char c : name) {
    // Without the cast, UTF-8 bytes from 0x80 up would count as negative where char is signed, and
    // umlauts would be quoted.
    if (static_cast<unsigned char>(c) < 0x20) return platform::JsonQuoted(name);
  }
  return std::string(name);
}

void FailOnMessages(const TMessages& messages, TFailureText form) {
  if (messages.empty()) return;
  const std::string text = MessagesText(messages);
  throw TArgumentError(form == TFailureText::kTrimmed ? platform::Trim(text) : text);
}

}  // namespace rechnung
