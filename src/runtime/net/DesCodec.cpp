/*
 * Turns a text into Base64 over DES-enciphered blocks and back again. The constructor checks the
 * key once; both directions test valid_ first, then build the key schedule afresh from key_ on the
 * stack, so calls leave nothing behind in the codec.
 */
#include "runtime/net/DesCodec.h"

#include <nettle/base64.h>
#include <nettle/des.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace net {

DesCodec::DesCodec(std::string_view key) {
  if (key.size() != DES_KEY_SIZE) return;
  std::memcpy(key_, key.data(), DES_KEY_SIZE);
  des_ctx ctx;
  valid_ = des_set_key(&ctx, key_) == 1;
}

std::string DesCodec::encipher(std::string_view plain) const {
  if (!valid_) return {};
  des_ctx ctx;
  des_set_key(&ctx, key_);
  // The pad runs from 1 to 8, never 0: 5 bytes gain three 3s, 8 bytes gain eight 8s. So decipher
  // can read the count from the last byte.
  std::size_t pad = DES_BLOCK_SIZE - plain.size() % DES_BLOCK_SIZE;
  std::vector<std::uint8_t> block(plain.begin(), plain.end());
  block.insert(block.end(), pad, static_cast<std::uint8_t>(pad));
  des_encrypt(&ctx, block.size(), block.data(), block.data());
  std::string out(BASE64_ENCODE_RAW_LENGTH(block.size()), '\0');
  base64_encode_raw(out.data(), block.size(), block.data());
  return out;
}

std::optional<std::string> DesCodec::decipher(std::string_view base64) const {
  if (!valid_) return std::nullopt;
  base64_decode_ctx b64;
  base64_decode_init(&b64);
  std::vector<std::uint8_t> bytes(BASE64_DECODE_LENGTH(base64.size()) + 1);
  std::size_t length = bytes.size();
  if (!base64_decode_update(&b64, &length, bytes.data(), base64.size(), base64.data()) || !base64_decode_final(&b64))
    return std::nullopt;
  // An empty text decodes to length 0 and must stop here, since bytes[length - 1] below needs a
  // byte.
  if (length == 0 || length % DES_BLOCK_SIZE != 0) return std::nullopt;
  des_ctx ctx;
  des_set_key(&ctx, key_);
  des_decrypt(&ctx, length, bytes.data(), bytes.data());
  std::size_t pad = bytes[length - 1];
  if (pad < 1 || pad > DES_BLOCK_SIZE) return std::nullopt;
  for (std::size_t i = length - pad; i < length; ++i)
    if (bytes[i] != pad) return std::nullopt;
  return std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length - pad));
}

}  // namespace net
