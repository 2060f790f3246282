// Fuzzes the preferences file reader: any bytes parse without a crash, and a table read without
// damage writes back to a text that reads as the same table. The enciphered form is fuzzed too.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "framework/storage/player_prefs_cipher.h"
#include "framework/storage/player_prefs_format.h"

namespace {

void Check(std::string_view text) {
  Pellow::ParseResult first = Pellow::ParsePlayerPrefsText(text);
  if (!first.damage.empty()) return;
  const std::string written = Pellow::Serialize(first.table);
  Pellow::ParseResult second = Pellow::ParsePlayerPrefsText(written);
  if (!second.damage.empty() || Pellow::Serialize(second.table) != written ||
      second.table.size() != first.table.size()) {
    std::fprintf(stderr, "round trip changed the table:\n%s\n", written.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Check(text);
  static const Pellow::PrefsKey key = Pellow::MakePrefsKey("SgFl", "abcd");
  Pellow::CipherResult plain = Pellow::Decrypt(text, key);
  if (plain.ok) Check(plain.text);
  Pellow::CipherResult crypted = Pellow::Encrypt(text, key);
  if (crypted.ok && size > 0) {
    Pellow::CipherResult back = Pellow::Decrypt(crypted.text, key);
    if (Pellow::IsValidUtf8(text) && (!back.ok || back.text != text)) std::abort();
  }
  return 0;
}
