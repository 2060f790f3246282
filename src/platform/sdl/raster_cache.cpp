/*
 * Keeps rasterised pixels in checksummed files and writes them in the background. Store copies a
 * surface into a byte string and queues it; WriteLoop, on the cache's own thread, adds the CRC and
 * writes the file; Load reads the file directly and checks header, length and CRC before it makes
 * a surface. mutex_ guards the queue and the two flags, while the counters are atomic and folder_
 * does not change after construction. Load does not look at the queue, so pixels just stored are
 * not seen until their file is written.
 */
#include "platform/sdl/raster_cache.h"

#include <SDL2/SDL.h>
#include <nettle/sha2.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/log.h"

namespace platform {
namespace {

constexpr char kMagic[8] = {'S', 'F', 'R', 'A', 'S', 'T', '0', '1'};
constexpr int kLargestSide = 16384;  // no shipped raster comes near; a header beyond it is damage

// Copied to and from the file as raw bytes, so its layout is the file format: 8 + 4 * 4 = 24 bytes
// without padding, which the assert below enforces.
struct Header {
  char magic[8];
  uint32_t width;
  uint32_t height;
  uint32_t crc;  // CRC-32 of the pixels that follow
  uint32_t reserved;
};
static_assert(sizeof(Header) == 24);

// zlib takes the length as a uInt, which may be narrower than size_t, so the data goes through in
// chunks of at most 1 GiB, each continuing the sum of the last.
uint32_t Crc(const void* data, size_t size) {
  uLong crc = crc32(0L, Z_NULL, 0);
  const auto* bytes = static_cast<const Bytef*>(data);
  while (size > 0) {
    const auto chunk = static_cast<uInt>(std::min<size_t>(size, 1u << 30));
    crc = crc32(crc, bytes, chunk);
    bytes += chunk;
    size -= chunk;
  }
  return static_cast<uint32_t>(crc);
}

}  // namespace

RasterCache::RasterCache(std::filesystem::path folder) : folder_(std::move(folder)) {
  writer_ = std::thread([this] { WriteLoop(); });
}

// stopping_ is set under the lock so that the writer cannot miss it between testing its condition
// and going to sleep. The join then lasts until WriteLoop has emptied the queue.
RasterCache::~RasterCache() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  writer_.join();
}

std::string RasterCache::Digest(std::string_view pictureBytes) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, pictureBytes.size(),
                reinterpret_cast<const uint8_t*>(pictureBytes.data()));
  uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, SHA256_DIGEST_SIZE, digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string key;
  key.reserve(2 * SHA256_DIGEST_SIZE);
  // Two digits a byte, high half first: 0xAF gives 'a' and then 'f', so 32 bytes make 64
  // characters.
  for (const uint8_t byte : digest) {
    key += kHex[byte >> 4];
    key += kHex[byte & 15];
  }
  return key;
}

std::string RasterCache::Key(const std::string& digest, int width) {
  return digest + "-" + std::to_string(width);
}

std::filesystem::path RasterCache::FileOf(const std::string& key) const {
  return folder_ / (key + ".raster");
}

SDL_Surface* RasterCache::Load(const std::string& key) {
  const auto file = FileOf(key);
  const FileRead read = ReadDataFile(file);
  if (read.missing()) {
    ++misses_;
    return nullptr;
  }
  // Shared exit for content that fails a check: it counts as a miss as well as damaged, and the
  // file is deleted so that it is not read and reported again.
  auto damaged = [&](const std::string& why) -> SDL_Surface* {
    ++misses_;
    ++damaged_;
    Log::Warning("picture cache entry " + file.string() + " is damaged (" + why +
                 "); it is rasterised again");
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return nullptr;
  };
  if (!read.read()) return damaged(read.error);
  const std::string& bytes = read.bytes;
  Header header{};
  if (bytes.size() < sizeof header) return damaged("shorter than its header");
  std::memcpy(&header, bytes.data(), sizeof header);
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return damaged("not a cache entry");
  if (header.width == 0 || header.height == 0 || header.width > kLargestSide ||
      header.height > kLargestSide) {
    return damaged("impossible size");
  }
  // Both sides are at most 16384 here, so the product stays within 2^30 bytes. A 100 x 50 picture
  // needs 20000 bytes of pixels, and its file must be exactly 20024 long.
  const size_t pixels = size_t{header.width} * header.height * 4;
  if (bytes.size() != sizeof header + pixels) return damaged("wrong length");
  const char* data = bytes.data() + sizeof header;
  if (Crc(data, pixels) != header.crc) return damaged("pixels do not match their checksum");
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(header.width),
                                     static_cast<int>(header.height), 32, SDL_PIXELFORMAT_ARGB8888);
  // A failed allocation says nothing about the file, so this is a plain miss and the file stays.
  if (!surface) {
    ++misses_;
    return nullptr;
  }
  // The file holds rows without gaps, but the surface's pitch may be wider than width * 4, so rows
  // are copied one by one.
  const size_t row = size_t{header.width} * 4;
  for (uint32_t y = 0; y < header.height; ++y) {
    std::memcpy(static_cast<char*>(surface->pixels) + y * static_cast<size_t>(surface->pitch),
                data + y * row, row);
  }
  ++hits_;
  return surface;
}

void RasterCache::Store(const std::string& key, SDL_Surface* surface) {
  if (!surface || surface->w <= 0 || surface->h <= 0) return;
  SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return;
  const size_t row = static_cast<size_t>(argb->w) * 4;
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.width = static_cast<uint32_t>(argb->w);
  header.height = static_cast<uint32_t>(argb->h);
  std::string bytes(sizeof header + row * static_cast<size_t>(argb->h), '\0');
  char* pixels = bytes.data() + sizeof header;
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    std::memcpy(pixels + static_cast<size_t>(y) * row,
                static_cast<const char*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch, row);
  }
  SDL_UnlockSurface(argb);
  if (argb != surface) SDL_FreeSurface(argb);
  std::memcpy(bytes.data(), &header, sizeof header);  // the writer adds the CRC
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({key, std::move(bytes)});
  }
  wake_.notify_one();
}

// The empty queue is not enough: WriteLoop takes an entry out before writing it, and writing_
// covers that last write.
void RasterCache::Flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

// Does nothing up to 256 MiB; beyond that it deletes the files written longest ago until at most
// 128 MiB remain, which leaves room before it has to act again. With thirty entries of 10 MiB (300
// MiB) it removes eighteen and stops at 120 MiB.
void RasterCache::Prune() {
  std::error_code error;
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> entries;
  uintmax_t total = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    if (entry.path().extension() != ".raster" || !entry.is_regular_file(error)) continue;
    const uintmax_t size = entry.file_size(error);
    if (error) continue;
    total += size;
    entries.emplace_back(entry.last_write_time(error), entry.path());
  }
  if (total <= kMaxFolderBytes) return;
  std::sort(entries.begin(), entries.end());
  for (const auto& [written, path] : entries) {
    if (total <= kMaxFolderBytes / 2) break;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && std::filesystem::remove(path, error)) total -= size;
  }
}

// Gives up the lock while it works on an entry, so that Store can queue more without waiting for
// the disk. It tests the queue and not stopping_ to leave, so entries queued before the destructor
// are still written.
void RasterCache::WriteLoop() {
  std::unique_lock lock(mutex_);
  bool pruned = false;
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) break;  // stopping, and every entry is written
    Pending next = std::move(queue_.front());
    queue_.pop_front();
    writing_ = true;
    lock.unlock();
    Header header{};
    std::memcpy(&header, next.bytes.data(), sizeof header);
    header.crc = Crc(next.bytes.data() + sizeof header, next.bytes.size() - sizeof header);
    std::memcpy(next.bytes.data(), &header, sizeof header);
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (!pruned && !error) {
      Prune();  // once a run, off the main thread
      pruned = true;
    }
    // A failed write only costs a rasterisation next time; WriteFileAtomically logs it.
    if (!error) (void)WriteFileAtomically(FileOf(next.key), next.bytes);
    lock.lock();
    writing_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
  idle_.notify_all();
}

}  // namespace platform
