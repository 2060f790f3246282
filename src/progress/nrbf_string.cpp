/*
 * Writes and reads one string wrapped in a .NET binary serialization stream: a header record, a
 * string record and an end byte. Encoding emits fixed ids and a length prefix of 7-bit groups.
 * Decoding walks the same order through Reader, whose calls return false when the bytes run out.
 * Damage before the end of the text fails the decode, while later or harmless deviations still
 * return the text with a note in error.
 */
#include "progress/nrbf_string.h"

#include <cstdint>

namespace {

void PutInt32(std::string& out, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  // The lowest byte goes first whatever the host's byte order, so 1 becomes 01 00 00 00.
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool Byte(uint8_t& out) {
    if (position_ >= bytes_.size()) return false;
    out = static_cast<uint8_t>(bytes_[position_++]);
    return true;
  }
  bool Int32(int32_t& out) {
    // Comparing with the bytes left, instead of adding to position_, cannot overflow; a failed
    // read leaves the position unchanged.
    if (bytes_.size() - position_ < 4) return false;
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
      bits |= uint32_t{static_cast<uint8_t>(bytes_[position_ + i])} << (8 * i);
    position_ += 4;
    out = static_cast<int32_t>(bits);
    return true;
  }
  // At most 5 groups, and a length that fits a signed 32-bit integer.
  bool Length(uint32_t& out) {
    out = 0;
    for (int group = 0; group < 5; ++group) {
      uint8_t byte = 0;
      if (!Byte(byte)) return false;
      // Four groups fill bits 0 to 27, so the fifth may only add bits 28 to 30; a higher bit or a
      // continuation flag is refused.
      if (group == 4 && (byte & 0xF8) != 0) return false;
      out |= uint32_t{byte & 0x7Fu} << (7 * group);
      if ((byte & 0x80) == 0) return true;
    }
    return false;
  }
  bool Take(size_t count, std::string_view& out) {
    if (bytes_.size() - position_ < count) return false;
    // The result is a view into the input, so it must be copied if it has to outlive those bytes.
    out = bytes_.substr(position_, count);
    position_ += count;
    return true;
  }
  size_t remaining() const { return bytes_.size() - position_; }

 private:
  std::string_view bytes_;
  size_t position_ = 0;
};

}  // namespace

std::string EncodeNrbfString(std::string_view text) {
  std::string out;
  // The 28 extra bytes are 17 for the header, 5 for the record's kind and id, up to 5 for the
  // length and 1 for the end.
  out.reserve(text.size() + 28);
  out.push_back('\x00');
  PutInt32(out, 1);
  PutInt32(out, -1);
  PutInt32(out, 1);
  PutInt32(out, 0);
  out.push_back('\x06');
  PutInt32(out, 1);
  uint32_t length = static_cast<uint32_t>(text.size());
  // The body runs at least once, so an empty text still gets its length byte 0. A length of 300 is
  // written as AC 02: the low seven bits with the continuation flag, then 2.
  do {
    uint8_t group = length & 0x7F;
    length >>= 7;
    if (length) group |= 0x80;
    out.push_back(static_cast<char>(group));
  } while (length);
  out.append(text);
  out.push_back('\x0B');
  return out;
}

NrbfDecodeResult DecodeNrbfString(std::string_view bytes) {
  NrbfDecodeResult result;
  Reader reader(bytes);
  uint8_t kind = 0;
  int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
  if (!reader.Byte(kind) || kind != 0x00) {
    result.error = "it does not start with a serialization header record";
    return result;
  }
  if (!reader.Int32(rootId) || !reader.Int32(headerId) || !reader.Int32(major) ||
      !reader.Int32(minor)) {
    result.error = "the serialization header record is cut short";
    return result;
  }
  std::string oddities;
  // Unexpected header values do not stop the decode; they are only remembered for the note.
  if (rootId != 1 || headerId != -1 || major != 1 || minor != 0) {
    oddities = "the serialization header holds unexpected ids or version";
  }
  int32_t objectId = 0;
  if (!reader.Byte(kind) || kind != 0x06) {
    result.error = "the record after the header is not a string record";
    return result;
  }
  uint32_t length = 0;
  std::string_view text;
  if (!reader.Int32(objectId) || !reader.Length(length)) {
    result.error = "the string record is cut short or has a bad length prefix";
    return result;
  }
  if (!reader.Take(length, text)) {
    // The failed Take consumed nothing, so remaining still counts all the bytes after the length
    // prefix.
    result.error = "the string record is longer than the file (" + std::to_string(length) +
                   " bytes announced, " + std::to_string(reader.remaining()) + " present)";
    return result;
  }
  result.ok = true;
  result.text = std::string(text);
  // Only the first oddity is kept, so a header note is not replaced by a later one.
  if (objectId != 1 && oddities.empty()) oddities = "the string record has an unexpected object id";
  uint8_t end = 0;
  if (!reader.Byte(end) || end != 0x0B) {
    if (oddities.empty()) oddities = "the message end record is missing";
  } else if (reader.remaining() != 0 && oddities.empty()) {
    oddities = std::to_string(reader.remaining()) + " bytes follow the message end record";
  }
  // With ok true a non-empty error is a remark, so callers must test ok to detect failure.
  result.error = oddities;
  return result;
}
