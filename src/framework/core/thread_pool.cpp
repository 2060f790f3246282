/*
 * Runs queued functions on worker threads that sleep on one condition variable and take items from
 * the front of a shared deque. The lock covers the deque and the stop flag but not the running
 * item, so a work item may itself queue more work.
 */
#include "framework/core/thread_pool.h"

#include <algorithm>

#include "platform/log.h"

namespace Orvex {

ThreadPool::ThreadPool(unsigned workers) {
  workers = std::max(1u, workers);
  workers_.reserve(workers);
  for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
}

ThreadPool::~ThreadPool() {
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
    items_.clear();
  }
  wake_.notify_all();
  for (auto& worker : workers_) worker.join();
}

ThreadPool& ThreadPool::Shared() {
  // hardware_concurrency may answer 0 when the count is unknown; the clamp makes that 1 worker,
  // and 16 cores give 4.
  static ThreadPool pool(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
  return pool;
}

void ThreadPool::Queue(std::function<void()> work) {
  if (!work) return;
  {
    std::lock_guard guard(lock_);
    if (stopping_) return;
    items_.push_back(std::move(work));
  }
  wake_.notify_one();
}

void ThreadPool::Work() {
  for (;;) {
    std::function<void()> work;
    {
      std::unique_lock guard(lock_);
      wake_.wait(guard, [this] { return stopping_ || !items_.empty(); });
      if (stopping_) return;
      work = std::move(items_.front());
      items_.pop_front();
    }
    // An exception that left the thread's function would end the whole process.
    try {
      work();
    } catch (const std::exception& error) {
      platform::Log::Error(std::string("ThreadPool: a work item failed: ") + error.what());
    } catch (...) {
      platform::Log::Error("ThreadPool: a work item failed");
    }
  }
}

}  // namespace Orvex
