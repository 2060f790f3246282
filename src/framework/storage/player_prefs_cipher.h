#pragma once
// The enciphered form of the preferences file: the plain text as UTF-8, DES in CBC mode with PKCS#7
// padding, the 8 key bytes used as key and as initialisation vector, written as one standard Base64
// line. This keeps casual editors out of the file; it is not protection against a determined reader
// (DES, and a key that can be rebuilt from the device).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Pellow {

using PrefsKey = std::array<uint8_t, 8>;

// The key: the 4-character build prefix followed by the first 4 characters of the device stamp, as
// ASCII (a character outside ASCII becomes "?", a stamp shorter than 4 characters is padded with
// "0").
PrefsKey MakePrefsKey(std::string_view prefix, std::string_view stamp);

struct CipherResult {
  bool ok = false;
  std::string text;   // Base64 text (Encrypt) or plain text (Decrypt)
  std::string error;  // why it failed, when !ok
};

// Empty input gives empty output (and ok).
CipherResult Encrypt(std::string_view originalString, const PrefsKey& key);
// Accepts Base64 with line breaks or spaces in it; fails on bad Base64, a length that is not whole
// blocks, bad padding or a plain text that is not UTF-8.
CipherResult Decrypt(std::string_view cryptedString, const PrefsKey& key);

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace Pellow
