/*
 * Pins down the byte layout of a single string in the .NET binary format and how the decoder
 * treats damaged input. An encoded string is a fixed header, a length prefix of variable size, the
 * UTF-8 bytes and a closing byte 0x0B. Expected bytes are spelled out by hand for the encoder, and
 * its output is then decoded, cut or altered to test the way back.
 */
#include "progress/nrbf_string.h"

#include <gtest/gtest.h>

namespace {

// Takes ints so that values above 0x7F need no cast at the call, and appends byte by byte so that
// zeros do not end the string.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

const std::string kHeader =
    Bytes({0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 0x06, 1, 0, 0, 0});

TEST(NrbfString, GoldenBytesOfAShortString) {
  EXPECT_EQ(EncodeNrbfString("{}"), kHeader + Bytes({0x02, '{', '}', 0x0B}));
  EXPECT_EQ(EncodeNrbfString(""), kHeader + Bytes({0x00, 0x0B}));
}

TEST(NrbfString, LengthPrefixUsesSevenBitGroupsLowFirst) {
  const std::pair<size_t, std::string> cases[] = {
      {127, Bytes({0x7F})},
      {128, Bytes({0x80, 0x01})},
      {300, Bytes({0xAC, 0x02})},
      {16384, Bytes({0x80, 0x80, 0x01})},
  };
  // Each byte carries seven bits, and its top bit says that another follows. For 300 = 2 x 128 +
  // 44 the first byte is 44 + 0x80 = 0xAC and the second is 2.
  for (const auto& [length, prefix] : cases) {
    std::string text(length, 'x');
    std::string bytes = EncodeNrbfString(text);
    EXPECT_EQ(bytes.substr(kHeader.size(), prefix.size()), prefix) << length;
    // The extra 1 is the closing byte.
    EXPECT_EQ(bytes.size(), kHeader.size() + prefix.size() + length + 1);
    NrbfDecodeResult decoded = DecodeNrbfString(bytes);
    ASSERT_TRUE(decoded.ok);
    EXPECT_TRUE(decoded.error.empty());
    EXPECT_EQ(decoded.text, text);
  }
}

TEST(NrbfString, LengthCountsUtf8Bytes) {
  std::string text = "caf\xC3\xA9";  // 4 characters, 5 bytes
  EXPECT_EQ(EncodeNrbfString(text)[kHeader.size()], 5);
  EXPECT_EQ(DecodeNrbfString(EncodeNrbfString(text)).text, text);
}

TEST(NrbfString, BrokenBytesAreRefusedWithAReason) {
  const std::string good = EncodeNrbfString("{\"a\":1}");
  const std::string cases[] = {
      "",
      "{\"a\":1}",
      good.substr(0, 10),
      good.substr(0, kHeader.size() - 1),
      kHeader.substr(0, 17) + Bytes({0x07}) + good.substr(18),  // not a string record
      kHeader + Bytes({0x7F}) + "short",                        // announces more than present
      kHeader + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}),    // prefix longer than 5 groups
      kHeader + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x7F}),          // more than 2^31 - 1
  };
  for (const auto& bytes : cases) {
    NrbfDecodeResult decoded = DecodeNrbfString(bytes);
    EXPECT_FALSE(decoded.ok) << testing::PrintToString(bytes);
    EXPECT_FALSE(decoded.error.empty());
  }
}

TEST(NrbfString, ReadableStringWithOdditiesIsReturnedAndFlagged) {
  const std::string good = EncodeNrbfString("{}");
  std::string wrongId = good;
  wrongId[1] = 2;
  // A missing closing byte, a surplus byte and a wrong id leave the text readable. So ok decides
  // whether the text can be used, and a filled error alone does not mean failure.
  const std::string cases[] = {good.substr(0, good.size() - 1), good + "x", wrongId};
  for (const auto& bytes : cases) {
    NrbfDecodeResult decoded = DecodeNrbfString(bytes);
    EXPECT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.text, "{}");
    EXPECT_FALSE(decoded.error.empty());
  }
}

}  // namespace
