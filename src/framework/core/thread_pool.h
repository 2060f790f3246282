#pragma once
// A few worker threads shared by the framework for work that must not hold up a frame (a future's
// Process). Work items run in the order queued, on whichever worker is free; nothing here touches
// game objects: results come back to the main thread through the Dispatcher.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Orvex {

class ThreadPool {
 public:
  explicit ThreadPool(unsigned workers);
  // Lets the running items finish, drops the ones not started and joins the workers.
  ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  // The process's pool, started on first use with up to four workers.
  static ThreadPool& Shared();

  void Queue(std::function<void()> work);

 private:
  void Work();

  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> items_;  // guarded by lock_
  bool stopping_ = false;                    // guarded by lock_
  std::vector<std::thread> workers_;
};

}  // namespace Orvex
