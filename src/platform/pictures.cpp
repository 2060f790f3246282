/*
 * Accepts bytes by their leading signature and keeps them in one process-wide map under numbered
 * paths, through which lookup and removal also go.
 */
#include "platform/pictures.h"

#include <map>

namespace platform {
namespace {

constexpr const char* kPrefix = "picture:";

std::map<std::string, std::string>& Store() {
  static std::map<std::string, std::string> pictures;
  return pictures;
}

bool IsPng(const std::string& bytes) {
  return bytes.size() > 24 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}

bool IsJpeg(const std::string& bytes) {
  return bytes.size() > 4 && bytes.compare(0, 3, "\xff\xd8\xff") == 0;
}

}  // namespace

std::optional<Sprite> Pictures::Add(std::string bytes, std::string& error) {
  if (!IsPng(bytes) && !IsJpeg(bytes)) {
    error = bytes.empty() ? "the picture is empty" : "the picture is no PNG or JPEG";
    return std::nullopt;
  }
  static int next = 0;
  // The counter is never turned back: the first picture is "picture:1", and a removed picture's
  // path is not given out again.
  std::string path = kPrefix + std::to_string(++next);
  Store()[path] = std::move(bytes);
  return Sprite(path);
}

// The pointer leads into the map itself: it survives the adding of other pictures and ends with
// the removal of this one.
const std::string* Pictures::Bytes(const std::string& path) {
  auto found = Store().find(path);
  return found == Store().end() ? nullptr : &found->second;
}

void Pictures::Remove(const std::string& path) {
  Store().erase(path);
}

size_t Pictures::Count() {
  return Store().size();
}

}  // namespace platform
