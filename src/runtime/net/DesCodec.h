// DesCodec: enciphers short texts for a URL and reads them back: DES (FIPS 46-3) in ECB mode under
// an 8-byte key, after PKCS#5 padding (a whole block of eights when the length is already a
// multiple of 8), written as standard Base64 with "=" padding and no line breaks. The cipher and
// the Base64 alphabet are nettle's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace net {

class DesCodec {
 public:
  // A codec under `key` (its 8 bytes are the DES key). A key of another length, or one of DES's
  // weak keys, gives a codec that enciphers and deciphers nothing (valid() is false).
  explicit DesCodec(std::string_view key);

  bool valid() const { return valid_; }
  // The Base64 text of the enciphered `plain` bytes; empty for an invalid codec.
  std::string encipher(std::string_view plain) const;
  // The plain bytes behind a Base64 text, or nothing when it is not Base64, not a whole number of
  // blocks, or its padding is wrong.
  std::optional<std::string> decipher(std::string_view base64) const;

 private:
  unsigned char key_[8] = {};
  bool valid_ = false;
};

}  // namespace net
