/*
 * Pins down the cipher of the preferences file: MakePrefsKey builds an eight-byte DES key, Encrypt
 * turns text into Base64 and Decrypt reverses it. Both report through a CipherResult, where ok
 * tells success and error explains a failure. A cipher text made with another implementation
 * guards the format itself, which round trips alone could not. The UTF-8 check is tested here as
 * well.
 */
#include "framework/storage/player_prefs_cipher.h"

#include <gtest/gtest.h>

namespace Pellow {
namespace {

const PrefsKey kKey = MakePrefsKey("SgFl", "abcdef");

TEST(PlayerPrefsCipher, KeyIsPrefixAndFirstFourStampCharacters) {
  EXPECT_EQ(std::string(kKey.begin(), kKey.end()), "SgFlabcd");
  // A stamp shorter than four characters is filled up with the character 0, not with zero bytes.
  PrefsKey shortStamp = MakePrefsKey("SgFl", "ab");
  EXPECT_EQ(std::string(shortStamp.begin(), shortStamp.end()), "SgFlab00");
  // Characters are counted, not bytes, and each one outside ASCII becomes a single question mark.
  // The seven bytes of é, t, € and ! therefore fill exactly four places.
  PrefsKey wide = MakePrefsKey("SgFl", "\xC3\xA9t\xE2\x82\xAC!");  // "été€!" minus one é
  EXPECT_EQ(std::string(wide.begin(), wide.end()), "SgFl?t?!");
}

// Cipher text made independently with OpenSSL:
//   printf 'musicON : True : System.Boolean' | openssl enc -des-cbc -K 5367466c61626364
//     -iv 5367466c61626364 -provider legacy -provider default -base64 -A
TEST(PlayerPrefsCipher, MatchesAnIndependentDesCbcImplementation) {
  // The key's bytes serve as the initialization vector too, as in the command above. The 31
  // characters are padded to 32 bytes, which makes 44 characters of Base64.
  CipherResult enciphered = Encrypt("musicON : True : System.Boolean", kKey);
  ASSERT_TRUE(enciphered.ok) << enciphered.error;
  EXPECT_EQ(enciphered.text, "zfkAv8mjEKrkzVLP5FTqYwWUKiFPw2+CYDZb+6PVeqI=");
  CipherResult deciphered = Decrypt(enciphered.text, kKey);
  ASSERT_TRUE(deciphered.ok) << deciphered.error;
  EXPECT_EQ(deciphered.text, "musicON : True : System.Boolean");
}

TEST(PlayerPrefsCipher, RoundTripsEveryPaddingLength) {
  std::string text;
  // Lengths 1 to 33 meet every remainder modulo eight several times. A multiple of eight is the
  // edge case, as the padding then takes a whole block: 8 bytes become 16.
  for (int length = 1; length <= 33; ++length) {
    text.push_back(static_cast<char>('a' + length % 26));
    CipherResult enciphered = Encrypt(text, kKey);
    ASSERT_TRUE(enciphered.ok);
    EXPECT_EQ(enciphered.text.find('\n'), std::string::npos);
    CipherResult deciphered = Decrypt(enciphered.text, kKey);
    ASSERT_TRUE(deciphered.ok) << length;
    EXPECT_EQ(deciphered.text, text);
  }
  // Line breaks inside the Base64 text are tolerated.
  std::string wrapped = Encrypt("hello world, a longer text", kKey).text;
  wrapped.insert(8, "\r\n");
  wrapped += "\n";
  EXPECT_EQ(Decrypt(wrapped, kKey).text, "hello world, a longer text");
}

// Padding would normally turn an empty text into one full block; here both directions succeed and
// return an empty text instead.
TEST(PlayerPrefsCipher, EmptyTextIsNotEnciphered) {
  EXPECT_TRUE(Encrypt("", kKey).ok);
  EXPECT_EQ(Encrypt("", kKey).text, "");
  EXPECT_TRUE(Decrypt("", kKey).ok);
  EXPECT_EQ(Decrypt("", kKey).text, "");
}

TEST(PlayerPrefsCipher, FailuresExplainThemselves) {
  const std::string good = Encrypt("a : 1 : System.Int32", kKey).text;
  struct Case {
    std::string input;
    PrefsKey key;
  };
  const Case cases[] = {
      {"not base64 at all!", kKey},
      {"QUJD", kKey},                                             // 3 bytes: not whole blocks
      {good, MakePrefsKey("SgFl", "zzzz")},                       // another device's key
      {good.substr(0, good.size() - 12) + "AAAAAAAAAAA=", kKey},  // last block damaged
  };
  for (const auto& c : cases) {
    CipherResult result = Decrypt(c.input, c.key);
    EXPECT_FALSE(result.ok) << c.input;
    EXPECT_FALSE(result.error.empty());
    // A failed result carries no partly deciphered text that a caller could take for content.
    EXPECT_TRUE(result.text.empty());
  }
}

TEST(PlayerPrefsCipher, WeakKeysAreRefused) {
  PrefsKey weak{};
  // Eight bytes of 0x01 form one of the known weak DES keys, with which enciphering twice gives
  // back the plain text. Both directions must refuse it.
  weak.fill(0x01);
  EXPECT_FALSE(Encrypt("x", weak).ok);
  EXPECT_FALSE(Decrypt("AAAAAAAAAAA=", weak).ok);
}

TEST(PlayerPrefsCipher, Utf8Check) {
  EXPECT_TRUE(IsValidUtf8("plain \xC3\xA9 \xF0\x9F\x8D\xAC"));
  // In order: a sequence cut short, an overlong form of the slash, a surrogate half, a byte that
  // UTF-8 never uses, and a code point above U+10FFFF.
  for (const char* bad : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xFF", "\xF4\x90\x80\x80"}) {
    EXPECT_FALSE(IsValidUtf8(bad)) << bad;
  }
}

}  // namespace
}  // namespace Pellow
