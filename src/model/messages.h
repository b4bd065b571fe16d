#ifndef QUITTOR_MODEL_MESSAGES_H_
#define QUITTOR_MODEL_MESSAGES_H_

// The message list: ordered German text lines, duplicates kept. Validation and extraction
// clear it first and then only append.

#include <string>
#include <string_view>
#include <vector>

namespace rechnung {

using TMessages = std::vector<std::string>;

// Every line followed by one line feed, the last one included.
std::string MessagesText(const TMessages& messages);

// A name from a draft (a key, a file) as a message shows it: as it is, or quoted as JSON
// when it holds a control character, so that every message stays one line.
std::string ShownName(std::string_view name);

// How a list of findings reads as the one failure of a run.
enum class TFailureText {
  // The lines joined by line feeds, the text trimmed at both ends: what `check` reports.
  kTrimmed,
  // Every line with its line feed, the last included: what `xml` reports, so that standard
  // error shows an empty line after it. Callers that read standard error rely on both forms,
  // so neither is aligned with the other.
  kEveryLineEnded,
};

// Throws TArgumentError with the list's text in that form when the list is not empty.
void FailOnMessages(const TMessages& messages, TFailureText form);

}  // namespace rechnung

#endif  // QUITTOR_MODEL_MESSAGES_H_
