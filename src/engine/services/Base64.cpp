/*
 * Encodes bytes to Base64 in bounded chunks, and decodes only text that passes a strict check
 * before OpenSSL sees it.
 */
#include "engine/services/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <limits>

namespace engine {

std::string Base64::Encode(const void* data, size_t size) {
  if (size == 0) return {};
  std::string out;
  // EVP_EncodeBlock takes an int length: encode in whole 3-byte groups of bounded size.
  constexpr size_t kChunk = 3 * (1 << 20);
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t off = 0; off < size; off += kChunk) {
    // Each chunk but the last is a multiple of 3 bytes, so padding can appear only at the very end
    // of the joined text.
    size_t n = std::min(kChunk, size - off);
    // Four characters for each started group of three: n = 4 gives 4 * (6 / 3) = 8.
    std::string part(4 * ((n + 2) / 3), '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(part.data()), p + off, static_cast<int>(n));
    part.resize(written > 0 ? static_cast<size_t>(written) : 0);
    out += part;
  }
  return out;
}

bool Base64::Decode(std::string_view text, std::vector<uint8_t>& out) {
  out.clear();
  if (text.empty()) return true;
  if (text.size() % 4 != 0 || text.size() > size_t(std::numeric_limits<int>::max())) return false;
  // EVP_DecodeBlock itself tolerates surrounding white space, so strictness has to come from this
  // loop.
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    // '=' only as the last one or two characters.
    if (c == '=') ok = i + 2 >= text.size() && (i + 1 == text.size() || text[i + 1] == '=');
    if (!ok) return false;
  }
  out.resize(text.size() / 4 * 3);
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) {
    out.clear();
    return false;
  }
  // EVP_DecodeBlock counts the padding as zero bytes.
  size_t pad = (text.back() == '=') + (text.size() > 1 && text[text.size() - 2] == '=');
  // For "TQ==" n is 3 and pad is 2, leaving one byte.
  out.resize(static_cast<size_t>(n) - pad);
  return true;
}

}  // namespace engine
