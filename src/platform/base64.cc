/*
 * Both directions hand libsodium a buffer sized beforehand and then trim the string to what was
 * written.
 */
#include "platform/base64.h"

#include <sodium.h>

#include <stdexcept>

namespace rechnung::platform {

std::string Base64Encode(std::string_view bytes) {
  if (bytes.empty()) return {};
  const std::size_t size = sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  std::string encoded(size, '\0');
  sodium_bin2base64(encoded.data(), encoded.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  encoded.resize(size - 1);  // the terminating NUL
  return encoded;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  // An upper bound, since four characters give at most three bytes: "QQ==" gets 6 and decodes to
  // 1.
  std::string bytes(text.size() / 4 * 3 + 3, '\0');
  std::size_t length = 0;
  const char* end = nullptr;
  // Given an end pointer, libsodium reports success even when it stops at a foreign character, so
  // the end is compared too.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                        " \t\r\n", &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

}  // namespace rechnung::platform
