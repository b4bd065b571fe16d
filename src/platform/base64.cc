/*
 * Encodes bytes through libsodium into a string sized beforehand.
 */
#include "platform/base64.h"

#include <sodium.h>

#include <stdexcept>

namespace rechnung::platform {

std::string Base64Encode(std::string_view bytes) {
  if (bytes.empty()) return {};
  // The length counts the closing NUL: 3 bytes give 5, of which 4 are kept.
  const std::size_t size = sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  std::string encoded(size, '\0');
  sodium_bin2base64(encoded.data(), encoded.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  encoded.resize(size - 1);  // the terminating NUL
  return encoded;
}

}  // namespace rechnung::platform
