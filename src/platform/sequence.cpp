#include "platform/sequence.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/component.h"
#include "platform/log.h"

namespace platform {

void Sequence::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& error) {
    Log::Error(std::string("a timed sequence failed: ") + error.what());
  } catch (...) {
    Log::Error("a timed sequence failed");
  }
  state->done = true;
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    this->~Sequence();
    state_ = std::move(other.state_);
  }
  return *this;
}

Sequence::~Sequence() {
  // Never started: we still own the coroutine frame.
  if (state_ && state_->handle) {
    state_->handle.destroy();
    state_->handle = nullptr;
  }
}

Sequence::ChildAwaiter Sequence::operator co_await() && {
  return ChildAwaiter{Release()};
}

bool Sequence::ChildAwaiter::await_ready() {
  return !child || !child->handle;
}

void Sequence::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
  auto& parentState = parent.promise().state;
  child->owner = parentState->owner;
  child->hasOwner = parentState->hasOwner;
  parentState->wait = WaitKind::Child;
  parentState->child = child;
  // The child runs now, up to its first wait; if it finishes at once the parent goes on next
  // resumption point without a frame of delay being visible to game logic beyond that.
  App::Current().sequences().Run(child);
}

bool SequenceHandle::IsRunning() const {
  auto state = state_.lock();
  return state && !state->done && !state->stopped;
}

bool WaitAwaiter::await_ready() {
  if (kind == WaitKind::Poll) return !condition || condition();
  return false;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Sequence::promise_type> handle) {
  auto& state = *handle.promise().state;
  auto& clock = App::Current().clock();
  state.wait = kind;
  state.frame = clock.frameCount;
  switch (kind) {
    case WaitKind::Seconds:
      state.until = clock.time + seconds;
      break;
    case WaitKind::RealSeconds:
      state.until = clock.unscaledTime + seconds;
      break;
    case WaitKind::Poll:
      state.interval = seconds > 0 ? seconds : 0.1;
      state.until = clock.time + state.interval;
      state.condition = std::move(condition);
      break;
    default:
      break;
  }
}

SequenceScheduler::~SequenceScheduler() {
  StopAll();
}

SequenceHandle SequenceScheduler::Start(Sequence sequence, Component* owner) {
  auto state = sequence.Release();
  if (!state || !state->handle) return {};
  state->owner = owner;
  state->hasOwner = owner != nullptr;
  Run(state);
  return SequenceHandle(state);
}

void SequenceScheduler::Run(const std::shared_ptr<SequenceState>& state) {
  if (!state->scheduled) {
    state->scheduled = true;
    running_.push_back(state);
  }
  // The list may grow while the sequence runs: state may refer into it, the state itself stays.
  SequenceState* resumed = state.get();
  if (!resumed->handle || resumed->done) return;
  resumed->wait = WaitKind::None;
  resumed->running = true;
  resumed->handle.resume();
  resumed->running = false;
}

void SequenceScheduler::Stop(const SequenceHandle& handle) {
  if (auto state = handle.state()) state->stopped = true;
}

void SequenceScheduler::StopOwnedBy(const Component* owner) {
  for (auto& state : running_) {
    if (state->hasOwner && (!state->owner || state->owner.get() == owner)) state->stopped = true;
  }
}

// Waits are given in float seconds (0.1f is a little above 0.1), so a wait ends within this much of
// its time; far less than a frame.
constexpr double kWaitTolerance = 1e-6;

namespace {

bool IsDue(const SequenceState& state, WaitKind moment, const Clock& clock) {
  switch (state.wait) {
    case WaitKind::PhysicsStep:
      return moment == WaitKind::PhysicsStep;
    case WaitKind::EndOfFrame:
      return moment == WaitKind::EndOfFrame;
    case WaitKind::NextFrame:
      return moment == WaitKind::NextFrame && clock.frameCount > state.frame;
    case WaitKind::Seconds:
      return moment == WaitKind::NextFrame && clock.time >= state.until - kWaitTolerance;
    case WaitKind::RealSeconds:
      return moment == WaitKind::NextFrame && clock.unscaledTime >= state.until - kWaitTolerance;
    case WaitKind::Child:
      return moment == WaitKind::NextFrame &&
             (!state.child || state.child->done || state.child->stopped);
    default:
      return false;
  }
}

}  // namespace

void SequenceScheduler::Resume(WaitKind moment) {
  const Clock& clock = App::Current().clock();
  // Sequences started meanwhile are appended and have already run to their first wait; nothing
  // leaves the list until the sweep, so the states looked at here stay alive.
  ++resuming_;
  const size_t count = running_.size();
  for (size_t i = 0; i < count; ++i) {
    SequenceState* state = running_[i].get();
    if (state->done || state->stopped || state->running) continue;
    if (state->hasOwner && !state->owner) {
      state->stopped = true;
      continue;
    }
    if (state->wait == WaitKind::Poll) {
      if (moment != WaitKind::NextFrame || clock.time < state->until - kWaitTolerance) continue;
      if (!state->condition || state->condition()) {
        state->condition = nullptr;
        Run(running_[i]);
      } else {
        while (state->until <= clock.time + kWaitTolerance) state->until += state->interval;
      }
      continue;
    }
    if (IsDue(*state, moment, clock)) {
      state->child.reset();
      Run(running_[i]);
    }
  }
  --resuming_;
  Sweep();
}

void SequenceScheduler::Sweep() {
  if (resuming_ > 0) return;
  // One stable pass: the order of the rest is the order of resumption.
  size_t kept = 0;
  for (size_t i = 0; i < running_.size(); ++i) {
    SequenceState& state = *running_[i];
    if ((state.done || state.stopped) && !state.running) {
      if (state.handle) {
        auto handle = state.handle;
        state.handle = nullptr;
        state.done = true;
        handle.destroy();
      }
      state.scheduled = false;
      continue;
    }
    if (kept != i) running_[kept] = std::move(running_[i]);
    ++kept;
  }
  running_.resize(kept);
}

size_t SequenceScheduler::RunningCount() const {
  return static_cast<size_t>(std::count_if(running_.begin(), running_.end(),
                                           [](auto& s) { return !s->done && !s->stopped; }));
}

void SequenceScheduler::StopAll() {
  for (auto& state : running_) state->stopped = true;
  Sweep();
}

double SequenceScheduler::NextWakeTime() const {
  double next = 1e300;
  for (const auto& state : running_) {
    if (state->done || state->stopped) continue;
    switch (state->wait) {
      case WaitKind::Seconds:
      case WaitKind::Poll:
        next = std::min(next, state->until);
        break;
      case WaitKind::PhysicsStep:
      case WaitKind::EndOfFrame:
      case WaitKind::NextFrame:
      case WaitKind::RealSeconds:
      case WaitKind::Child:
      case WaitKind::None:
        return -1;
    }
  }
  return next;
}

}  // namespace platform
