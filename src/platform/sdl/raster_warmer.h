#pragma once
// Rasterises SVG pictures on a worker thread of its own, for pictures just off the screen (the
// next map background): the main thread asks, the worker rasterises, and the finished surfaces
// wait until the main thread takes them and makes the textures (SDL textures are made on the
// main thread only). A picture already asked for is not asked twice while it is waiting.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct SDL_Surface;

namespace platform {

class RasterCache;

class RasterWarmer {
 public:
  static constexpr size_t kMaxWaiting = 64;  // asks beyond this are dropped, asked again later

  struct Job {
    std::string path;
    int bucket = 0;
    int width = 0;
    std::string svgBytes;
    std::string diskKey;               // read from the disk cache first when there is one
    RasterCache* diskCache = nullptr;  // must outlive the warmer
  };
  struct Finished {
    std::string path;
    int bucket = 0;
    int width = 0;
    SDL_Surface* surface = nullptr;  // the taker's to free; null when it could not be rasterised
    std::string diskKey;
    bool fromDisk = false;  // read back from the disk cache, not rasterised
  };

  RasterWarmer();
  // Finishes the job in hand, drops the rest and frees what was not taken.
  ~RasterWarmer();
  RasterWarmer(const RasterWarmer&) = delete;
  RasterWarmer& operator=(const RasterWarmer&) = delete;

  bool Waiting(const std::string& path, int bucket) const;
  // False when it is waiting already or too many are.
  bool Ask(Job job);
  // What finished since the last call, in the order asked.
  std::vector<Finished> TakeFinished();
  // Waits until nothing is waiting to be rasterised (tests).
  void WaitIdle();

 private:
  void Work();

  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  std::vector<Finished> finished_;
  std::set<std::pair<std::string, int>> waiting_;  // asked and not yet taken
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace platform
