/*
 * Hashes a buffer in one EVP_Digest call, swapping in a valid pointer when the size is zero.
 */
#include "engine/services/Sha256.h"

#include <openssl/evp.h>

namespace engine {

Sha256::Digest Sha256::Of(const void* data, size_t size) {
  Digest d{};
  unsigned int len = 0;
  static const unsigned char kEmpty = 0;
  EVP_Digest(size ? data : &kEmpty, size, d.data(), &len, EVP_sha256(), nullptr);
  return d;
}

}  // namespace engine
