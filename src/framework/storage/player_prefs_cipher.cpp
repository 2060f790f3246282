/*
 * Turns preference text into one Base64 line and back, with nettle doing the DES and Base64 work.
 * Encrypt pads, enciphers, then encodes; Decrypt undoes those steps in reverse and checks the
 * input at each stage, so a failure returns ok false with a reason. Both take the 8-byte key that
 * MakePrefsKey builds, and nothing is kept between calls.
 */
#include "framework/storage/player_prefs_cipher.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <vector>

namespace Pellow {
namespace {

bool SetKey(des_ctx& context, const PrefsKey& key, std::string& error) {
  // nettle still fills the schedule for a weak key; refusing one keeps the file readable by any
  // conforming DES implementation, which refuses weak keys outright.
  if (des_set_key(&context, key.data()) != 1) {
    error = "the cipher key is a weak DES key";
    return false;
  }
  return true;
}

}  // namespace

// Fills bytes 0-3 from the prefix and 4-7 from the stamp by the same routine, so a short prefix is
// padded with "0" too. A multi-byte character counts once: "é1" (three bytes) gives "?100".
PrefsKey MakePrefsKey(std::string_view prefix, std::string_view stamp) {
  PrefsKey key{};
  auto take = [](std::string_view text, uint8_t* out) {
    size_t count = 0;
    size_t i = 0;
    while (count < 4 && i < text.size()) {
      unsigned char c = static_cast<unsigned char>(text[i]);
      size_t length = 1;
      if (c >= 0x80) {
        // One character outside ASCII, however many bytes its UTF-8 form has.
        length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        c = '?';
      }
      out[count++] = c;
      i += length;
    }
    while (count < 4) out[count++] = '0';
  };
  take(prefix, key.data());
  take(stamp, key.data() + 4);
  return key;
}

// Decodes each sequence to its code point instead of only checking the byte pattern, because some
// well-shaped sequences are still forbidden.
bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t length;
    uint32_t codePoint;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      length = 2;
      codePoint = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3;
      codePoint = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4;
      codePoint = c & 0x07;
    } else {
      return false;
    }
    // Must come before the loop below, which would otherwise read past the end on a sequence cut
    // short.
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Indexed by sequence length: the lowest code point that needs that many bytes. C0 80 decodes
    // to 0, below 0x80, so this overlong form is refused; so are surrogates and anything above
    // 0x10FFFF.
    static constexpr uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

CipherResult Encrypt(std::string_view originalString, const PrefsKey& key) {
  CipherResult result;
  if (originalString.empty()) {
    result.ok = true;
    return result;
  }
  des_ctx context;
  if (!SetKey(context, key, result.error)) return result;

  // Ranges from 1 to 8, never 0: 5 bytes of text get 3 bytes of padding, and 8 bytes get a whole
  // extra block. Decrypt relies on there being at least one padding byte.
  const size_t padding = DES_BLOCK_SIZE - originalString.size() % DES_BLOCK_SIZE;
  std::vector<uint8_t> plain(originalString.begin(), originalString.end());
  plain.insert(plain.end(), padding, static_cast<uint8_t>(padding));
  std::vector<uint8_t> cipher(plain.size());
  // nettle updates the vector in place while chaining blocks, so it works on a copy of the key.
  uint8_t iv[DES_BLOCK_SIZE];
  std::copy(key.begin(), key.end(), iv);
  cbc_encrypt(&context, reinterpret_cast<nettle_cipher_func*>(des_encrypt), DES_BLOCK_SIZE, iv,
              plain.size(), cipher.data(), plain.data());

  // The raw encoder writes no terminating zero, so this size is exact: 16 cipher bytes give 24
  // characters.
  result.text.resize(BASE64_ENCODE_RAW_LENGTH(cipher.size()));
  base64_encode_raw(result.text.data(), cipher.size(), cipher.data());
  result.ok = true;
  return result;
}

CipherResult Decrypt(std::string_view cryptedString, const PrefsKey& key) {
  CipherResult result;
  if (cryptedString.empty()) {
    result.ok = true;
    return result;
  }
  // Whitespace goes first, so that the multiple-of-4 test below counts only Base64 characters.
  std::string compact;
  compact.reserve(cryptedString.size());
  for (char c : cryptedString) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact.push_back(c);
  }
  if (compact.empty()) {
    result.ok = true;
    return result;
  }
  if (compact.size() % 4 != 0) {
    result.error = "the Base64 text has a length that is not a multiple of 4";
    return result;
  }
  std::vector<uint8_t> cipher(BASE64_DECODE_LENGTH(compact.size()));
  base64_decode_ctx base64;
  base64_decode_init(&base64);
  size_t decoded = 0;
  if (base64_decode_update(&base64, &decoded, cipher.data(), compact.size(), compact.data()) != 1 ||
      base64_decode_final(&base64) != 1) {
    result.error = "the text is not valid Base64";
    return result;
  }
  // The buffer was sized for the worst case; 24 characters reserve 18 bytes but may decode to 16.
  // The block test needs the real count.
  cipher.resize(decoded);
  if (cipher.empty() || cipher.size() % DES_BLOCK_SIZE != 0) {
    result.error = "the cipher text is not a whole number of 8-byte blocks";
    return result;
  }
  des_ctx context;
  if (!SetKey(context, key, result.error)) return result;
  std::vector<uint8_t> plain(cipher.size());
  uint8_t iv[DES_BLOCK_SIZE];
  std::copy(key.begin(), key.end(), iv);
  cbc_decrypt(&context, reinterpret_cast<nettle_cipher_func*>(des_decrypt), DES_BLOCK_SIZE, iv,
              cipher.size(), plain.data(), cipher.data());

  // The last byte tells how many to remove: 3 means the final three bytes must all be 3. The
  // cipher text holds at least one block, so neither back() nor the subtraction below can run off
  // the front.
  const uint8_t padding = plain.back();
  if (padding < 1 || padding > DES_BLOCK_SIZE) {
    result.error = "Padding is invalid and cannot be removed.";
    return result;
  }
  for (size_t i = plain.size() - padding; i < plain.size(); ++i) {
    if (plain[i] != padding) {
      result.error = "Padding is invalid and cannot be removed.";
      return result;
    }
  }
  plain.resize(plain.size() - padding);
  result.text.assign(plain.begin(), plain.end());
  // A wrong key can still yield valid padding by chance; this catches most such results, and the
  // text is cleared so that no garbage leaves with the error.
  if (!IsValidUtf8(result.text)) {
    result.text.clear();
    result.error = "the deciphered text is not UTF-8";
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace Pellow
