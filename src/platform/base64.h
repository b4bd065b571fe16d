#ifndef QUITTOR_PLATFORM_BASE64_H_
#define QUITTOR_PLATFORM_BASE64_H_

// Base64 in its original alphabet with padding (RFC 4648, section 4), as XML's base64Binary
// carries it, written by libsodium.

#include <optional>
#include <string>
#include <string_view>

namespace rechnung::platform {

// One unbroken line of base64 for the bytes.
std::string Base64Encode(std::string_view bytes);

// The bytes of base64 text, white space anywhere ignored (documents break it into lines);
// std::nullopt for any other character outside the alphabet or wrong padding.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace rechnung::platform

#endif  // QUITTOR_PLATFORM_BASE64_H_
