#include "platform/delayed_task_thread.h"

#include <unistd.h>

#include <cstdlib>
#include <iterator>

namespace platform {

DelayedTaskThread::~DelayedTaskThread() {
  Stop();
}

DelayedTaskThread& DelayedTaskThread::Shared() {
  // Never freed: an owner destroyed during the process's exit still cancels on a live object.
  static DelayedTaskThread* const shared = [] {
    auto* worker = new DelayedTaskThread();
    std::atexit([] { Shared().Stop(); });
    return worker;
  }();
  return *shared;
}

DelayedTaskThread::Owner DelayedTaskThread::NewOwner() {
  std::lock_guard guard(lock_);
  return nextOwner_++;
}

bool DelayedTaskThread::Post(Owner owner, double delaySeconds, std::function<void()> task) {
  const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(delaySeconds));
  bool first = false;
  {
    std::lock_guard guard(lock_);
    if (stopping_) return false;
    auto at = tasks_.end();
    while (at != tasks_.begin() && std::prev(at)->due > due) --at;
    first = at == tasks_.begin();
    tasks_.insert(at, {due, owner, std::move(task)});
    if (!worker_.joinable()) {
      starter_ = ::getpid();
      worker_ = std::thread([this] { Run(); });
    }
  }
  // A task behind the first changes nothing the worker waits for: no need to wake it.
  if (first) wake_.notify_one();
  return true;
}

void DelayedTaskThread::Cancel(Owner owner) {
  std::unique_lock guard(lock_);
  std::erase_if(tasks_, [owner](const Task& task) { return task.owner == owner; });
  if (worker_.get_id() == std::this_thread::get_id()) return;
  finished_.wait(guard, [&] { return running_ != owner; });
}

void DelayedTaskThread::Stop() {
  std::thread worker;
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
    tasks_.clear();
    worker = std::move(worker_);
  }
  wake_.notify_all();
  if (!worker.joinable()) return;
  if (worker.get_id() == std::this_thread::get_id() || starter_ != ::getpid()) {
    worker.detach();  // a task stopping its own worker, or a forked child without the thread
    return;
  }
  worker.join();
}

size_t DelayedTaskThread::PendingCount() const {
  std::lock_guard guard(lock_);
  return tasks_.size();
}

void DelayedTaskThread::Run() {
  std::unique_lock guard(lock_);
  for (;;) {
    if (stopping_) return;
    if (tasks_.empty()) {
      wake_.wait(guard);
      continue;
    }
    if (Clock::now() < tasks_.front().due) {
      wake_.wait_until(guard, tasks_.front().due);
      continue;
    }
    Task task = std::move(tasks_.front());
    tasks_.pop_front();
    running_ = task.owner;
    guard.unlock();
    task.run();
    task.run = nullptr;  // what the task holds goes before Cancel's wait ends
    guard.lock();
    running_ = 0;
    finished_.notify_all();
  }
}

}  // namespace platform
