/*
 * Turns queued picture jobs into surfaces on one worker thread. Ask enters a job in waiting_ and
 * jobs_, Work reads it from the disk cache or rasterises it, and TakeFinished hands over the
 * results and clears their waiting_ entries. Results not yet taken therefore still count towards
 * kMaxWaiting. mutex_ guards the shared state and is released while a picture is made.
 */
#include "platform/sdl/raster_warmer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/sdl/raster_cache.h"

namespace platform {

RasterWarmer::RasterWarmer() {
  worker_ = std::thread([this] { Work(); });
}

RasterWarmer::~RasterWarmer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  worker_.join();
  for (const Finished& done : finished_) SDL_FreeSurface(done.surface);
}

bool RasterWarmer::Waiting(const std::string& path, int bucket) const {
  std::lock_guard lock(mutex_);
  return waiting_.contains({path, bucket});
}

bool RasterWarmer::Ask(Job job) {
  {
    std::lock_guard lock(mutex_);
    // The size is tested first so that a job refused for lack of room leaves nothing in waiting_.
    if (waiting_.size() >= kMaxWaiting || !waiting_.insert({job.path, job.bucket}).second) {
      return false;
    }
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
  return true;
}

std::vector<RasterWarmer::Finished> RasterWarmer::TakeFinished() {
  std::lock_guard lock(mutex_);
  std::vector<Finished> taken;
  taken.swap(finished_);
  for (const Finished& done : taken) waiting_.erase({done.path, done.bucket});
  return taken;
}

void RasterWarmer::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void RasterWarmer::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) break;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    SDL_Surface* surface = job.diskCache ? job.diskCache->Load(job.diskKey) : nullptr;
    const bool fromDisk = surface != nullptr;
    if (!surface) {
      // The stream reads job.svgBytes in place, so the job must outlive it. Height 0 lets
      // SDL_image keep the picture's proportions.
      SDL_RWops* rw =
          SDL_RWFromConstMem(job.svgBytes.data(), static_cast<int>(job.svgBytes.size()));
      surface = rw ? IMG_LoadSizedSVG_RW(rw, job.width, 0) : nullptr;
      if (rw) SDL_RWclose(rw);
    }
    lock.lock();
    busy_ = false;
    // A null surface is passed on too; otherwise the picture would stay in waiting_ and could not
    // be asked for again.
    finished_.push_back(
        {std::move(job.path), job.bucket, job.width, surface, std::move(job.diskKey), fromDisk});
    if (jobs_.empty()) idle_.notify_all();
  }
  idle_.notify_all();
}

}  // namespace platform
