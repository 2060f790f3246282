#pragma once
// A single text string in the binary serialization format published by Microsoft as MS-NRBF, the
// form of the progress record file:
//   header record   0x00, root id 1, header id -1, major version 1, minor version 0 (int32 LE)
//   string record   0x06, object id 1 (int32 LE), length of the UTF-8 bytes (7-bit groups, low
//                   group first, high bit = more follows), the UTF-8 bytes
//   end record      0x0B

#include <string>
#include <string_view>

std::string EncodeNrbfString(std::string_view text);

struct NrbfDecodeResult {
  bool ok = false;    // a string was found; problems may still be listed
  std::string text;   // the string, when ok
  std::string error;  // what is wrong with the bytes, empty when they are exactly as written
};

// Reads bytes written by EncodeNrbfString. A string record that can be read is returned even when
// something around it is off (ids, a missing end record, trailing bytes): error says what.
NrbfDecodeResult DecodeNrbfString(std::string_view bytes);
