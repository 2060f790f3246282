#include "framework/core/dispatcher.h"

#include <atomic>
#include <chrono>

namespace Orvex {
namespace {

struct DispatcherState {
  platform::Ref<Dispatcher> instance;
  bool instanceExists = false;
  std::optional<std::thread::id> mainThread;
  std::recursive_mutex lock;  // the main thread's drain may queue more (they run at once)
  std::queue<std::function<void()>> actions;
};

DispatcherState& State() {
  static DispatcherState state;
  return state;
}

}  // namespace

bool Dispatcher::isMainThread() {
  auto& state = State();
  return state.mainThread && *state.mainThread == std::this_thread::get_id();
}

void Dispatcher::InvokeAsync(std::function<void()> action) {
  if (!action) return;
  if (isMainThread()) {
    action();
    return;
  }
  std::lock_guard guard(State().lock);
  State().actions.push(std::move(action));
}

void Dispatcher::Invoke(std::function<void()> action) {
  if (isMainThread()) {
    if (action) action();
    return;
  }
  auto done = std::make_shared<std::atomic<bool>>(false);
  InvokeAsync([action = std::move(action), done] {
    if (action) action();
    done->store(true);
  });
  while (!done->load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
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
  state.instanceExists = true;
  state.mainThread = std::this_thread::get_id();
}

void Dispatcher::Update() {
  auto& state = State();
  if (state.instance.get() != this) return;
  std::lock_guard guard(state.lock);
  while (!state.actions.empty()) {
    auto action = std::move(state.actions.front());
    state.actions.pop();
    action();
  }
}

void Dispatcher::OnDestroy() {
  auto& state = State();
  if (state.instance.get() == this || !state.instance) {
    state.instance.reset();
    state.instanceExists = false;
  }
}

}  // namespace Orvex
