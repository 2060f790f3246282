#pragma once
// One worker thread that runs tasks after a delay in real time. The desktop stand-ins of outside
// services (the advert network, the test store) answer on it, off the main thread as a real
// library's answers come, and successive objects share the process's one thread (Shared())
// instead of each starting and joining a thread of its own.
//
// Every task belongs to an owner (an id from NewOwner()). Cancel(owner) drops that owner's tasks
// not yet run and returns only once a task of the owner that is running has finished, so an object
// that cancels in its destructor never has one of its tasks run after it is gone. Tasks run one
// at a time, by due time; tasks due at the same time run in the order they were posted.
//
// The thread starts at the first post. Stop() drops every task not yet run and joins the thread;
// the shared one is stopped and joined when the process exits (its object is never freed, so an
// owner destroyed later still cancels safely: after Stop() Post and Cancel do nothing).

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

class DelayedTaskThread {
 public:
  using Owner = uint64_t;
  using Clock = std::chrono::steady_clock;

  DelayedTaskThread() = default;
  ~DelayedTaskThread();
  DelayedTaskThread(const DelayedTaskThread&) = delete;
  DelayedTaskThread& operator=(const DelayedTaskThread&) = delete;

  // The process's worker.
  static DelayedTaskThread& Shared();

  // A new owner id, never 0 and never handed out twice by this worker.
  Owner NewOwner();
  // Runs task on the worker after delaySeconds; false (the task dropped) once stopped.
  bool Post(Owner owner, double delaySeconds, std::function<void()> task);
  // Drops the owner's waiting tasks and waits for one of them that is running (not when called
  // from a task on the worker itself, which would wait for itself).
  void Cancel(Owner owner);
  // Drops every waiting task and joins the thread; later posts are refused.
  void Stop();

  // Tasks waiting to run (tests).
  size_t PendingCount() const;

 private:
  struct Task {
    Clock::time_point due;
    Owner owner = 0;
    std::function<void()> run;
  };
  void Run();

  mutable std::mutex lock_;
  std::condition_variable wake_;      // the worker: a new task, or stop
  std::condition_variable finished_;  // Cancel: the running task is done
  std::deque<Task> tasks_;            // by due time
  Owner running_ = 0;                 // the owner of the task running now; 0 when none
  Owner nextOwner_ = 1;
  bool stopping_ = false;
  std::thread worker_;  // started by the first Post
  pid_t starter_ = 0;   // the process that started it: a child made by fork has no such thread
};

}  // namespace platform
