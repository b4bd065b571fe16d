#ifndef QUITTOR_MODEL_MESSAGES_H_
#define QUITTOR_MODEL_MESSAGES_H_

// The message list: ordered German text lines, duplicates kept. Validation and extraction
// clear it first and then only append.

#include <string>
#include <vector>

namespace rechnung {

using TMessages = std::vector<std::string>;

// Every line followed by one line feed, the last one included.
std::string MessagesText(const TMessages& messages);

}  // namespace rechnung

#endif  // QUITTOR_MODEL_MESSAGES_H_
