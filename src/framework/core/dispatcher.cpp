#include "framework/core/dispatcher.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace Orvex {
namespace {

struct DispatcherState {
  platform::Ref<Dispatcher> instance;  // main thread only
  std::atomic<bool> instanceExists = false;
  std::atomic<std::thread::id> mainThread{};  // default id: no dispatcher created yet
  std::mutex lock;                            // guards actions
  std::deque<std::function<void()>> actions;
  // Set with actions under the lock; read without it by the per-frame drain, so a frame with
  // nothing queued (nearly every frame) takes no lock. An action queued just after the look is
  // drained at the next frame, as one queued just after the drain always was.
  std::atomic<bool> queued = false;
};

// Never destroyed: worker threads may still queue while the process exits.
DispatcherState& State() {
  static auto* state = new DispatcherState;
  return *state;
}

// What a worker blocked in Invoke waits for.
struct InvokeWait {
  std::mutex lock;
  std::condition_variable changed;
  bool started = false;    // the main thread took the action
  bool done = false;       // the action has run (or thrown)
  bool abandoned = false;  // the worker gave up before the action started
  std::exception_ptr error;
};

}  // namespace

bool Dispatcher::isMainThread() {
  auto main = State().mainThread.load();
  return main != std::thread::id() && main == std::this_thread::get_id();
}

bool Dispatcher::hasMainThread() {
  return State().mainThread.load() != std::thread::id();
}

void Dispatcher::InvokeAsync(std::function<void()> action) {
  if (!action) return;
  if (isMainThread()) {
    action();
    return;
  }
  auto& state = State();
  std::lock_guard guard(state.lock);
  state.actions.push_back(std::move(action));
  state.queued.store(true, std::memory_order_release);
}

void Dispatcher::Invoke(std::function<void()> action) {
  if (isMainThread()) {
    if (action) action();
    return;
  }
  auto& state = State();
  if (!state.instanceExists.load()) {
    throw InvalidOperation("Dispatcher.Invoke: no dispatcher is running to reach the main thread.");
  }
  auto wait = std::make_shared<InvokeWait>();
  InvokeAsync([action = std::move(action), wait] {
    {
      std::lock_guard guard(wait->lock);
      if (wait->abandoned) return;
      wait->started = true;
    }
    try {
      if (action) action();
    } catch (...) {
      std::lock_guard guard(wait->lock);
      wait->error = std::current_exception();
    }
    std::lock_guard guard(wait->lock);
    wait->done = true;
    wait->changed.notify_all();
  });
  std::unique_lock guard(wait->lock);
  // Checked every 5 ms so a dispatcher that goes away does not leave the worker blocked.
  while (!wait->done) {
    wait->changed.wait_for(guard, std::chrono::milliseconds(5));
    if (!wait->done && !wait->started && !state.instanceExists.load()) {
      wait->abandoned = true;
      throw InvalidOperation("Dispatcher.Invoke: the dispatcher went away before the action ran.");
    }
  }
  // Taken out under the lock, so the main thread never holds the last reference to the error.
  if (auto error = std::exchange(wait->error, nullptr)) {
    guard.unlock();
    std::rethrow_exception(error);
  }
}

Dispatcher* Dispatcher::instance() {
  return State().instance.get();
}

size_t Dispatcher::PendingCount() {
  std::lock_guard guard(State().lock);
  return State().actions.size();
}

void Dispatcher::Awake() {
  auto& state = State();
  if (state.instance && state.instance.get() != this) {
    platform::GameObject::Destroy(this);
    return;
  }
  state.instance = this;
  state.mainThread.store(std::this_thread::get_id());
  state.instanceExists.store(true);
}

void Dispatcher::Update() {
  if (State().instance.get() != this) return;
  Drain();
}

void Dispatcher::Drain() {
  auto& state = State();
  if (!state.queued.load(std::memory_order_acquire)) return;
  std::unique_lock taking(state.lock);
  // An empty deque still takes two heap blocks to make.
  if (state.actions.empty()) return;
  std::deque<std::function<void()>> batch;
  batch.swap(state.actions);
  state.queued.store(false, std::memory_order_relaxed);
  taking.unlock();
  while (!batch.empty()) {
    auto action = std::move(batch.front());
    batch.pop_front();
    try {
      action();
    } catch (...) {
      // The error reaches the frame as before; what was not run yet keeps its place in the queue.
      std::lock_guard guard(state.lock);
      for (auto it = batch.rbegin(); it != batch.rend(); ++it) {
        state.actions.push_front(std::move(*it));
      }
      if (!state.actions.empty()) state.queued.store(true, std::memory_order_release);
      throw;
    }
  }
}

void Dispatcher::OnDestroy() {
  auto& state = State();
  if (state.instance.get() == this || !state.instance) {
    state.instance.reset();
    state.instanceExists.store(false);
  }
}

}  // namespace Orvex
