#pragma once
// Rasterised pictures kept on disk between runs, so a start after the first one reads pixels
// instead of rasterising SVGs. An entry is keyed by the SHA-256 of the picture's bytes and the
// width it was rasterised at: a changed picture or another size is a new entry. Each file holds a
// small header (magic, size, CRC-32 of the pixels) and the raw ARGB8888 pixels; an entry whose
// header, length or CRC does not match is removed and reported as a miss, so it is rebuilt.
// Entries are written atomically on a writer thread of the cache's own (the main thread never
// waits for the disk); the destructor finishes the writes still queued. Load may be called from
// any thread; Store and Flush from one.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

struct SDL_Surface;

namespace platform {

class RasterCache {
 public:
  explicit RasterCache(std::filesystem::path folder);
  ~RasterCache();
  RasterCache(const RasterCache&) = delete;
  RasterCache& operator=(const RasterCache&) = delete;

  static constexpr uintmax_t kMaxFolderBytes = 256u << 20;  // older entries go beyond this

  // The SHA-256 of a picture's bytes, in hex; with the width it names the entry
  // ("<digest>-<width>").
  static std::string Digest(std::string_view pictureBytes);
  static std::string Key(const std::string& digest, int width);

  // The cached pixels as a new ARGB8888 surface (the caller frees it), or nullptr on a miss.
  SDL_Surface* Load(const std::string& key);
  // Queues the surface's pixels to be written under the key (copied now; the surface stays
  // the caller's).
  void Store(const std::string& key, SDL_Surface* surface);
  // Waits until every queued entry is on disk (tests, and before the folder goes away).
  void Flush();

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path FileOf(const std::string& key) const;
  int hits() const { return hits_; }
  int misses() const { return misses_; }
  int damaged() const { return damaged_; }

 private:
  struct Pending {
    std::string key;
    std::string bytes;
  };
  void WriteLoop();
  // Removes the oldest entries while the folder holds more than kMaxFolderBytes.
  void Prune();

  std::filesystem::path folder_;
  std::atomic<int> hits_ = 0, misses_ = 0, damaged_ = 0;  // Load runs on the warmer's thread too
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Pending> queue_;
  bool writing_ = false;
  bool stopping_ = false;
  std::thread writer_;
};

}  // namespace platform
