#include "platform/sequence.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
  if (kind == WaitKind::FrameTime) return seconds <= 0;
  if (kind == WaitKind::PhysicsSteps) return count <= 0;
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
      state.conditionOnGameState = onGameState;
      break;
    case WaitKind::FrameTime:
      state.frameTime = 0;
      state.frameTimeEnd = static_cast<float>(seconds);
      state.each = std::move(each);
      if (state.each) state.each(0);
      break;
    case WaitKind::PhysicsSteps:
      state.stepsLeft = count;
      state.each = std::move(each);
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

namespace {

// The walks that look at a sequence, by its wait: the moment at which it can be due, and, for a
// physics wait, every walk (each notes whether some sequence waits for physics).
constexpr unsigned kAtPhysicsStep = 1, kAtNextFrame = 2, kAtEndOfFrame = 4;
constexpr unsigned kAtEveryMoment = kAtPhysicsStep | kAtNextFrame | kAtEndOfFrame;

unsigned MomentsLookingAt(WaitKind wait) {
  switch (wait) {
    case WaitKind::PhysicsStep:
    case WaitKind::PhysicsSteps:
      return kAtEveryMoment;
    case WaitKind::EndOfFrame:
      return kAtEndOfFrame;
    case WaitKind::None:
      return 0;
    default:
      return kAtNextFrame;
  }
}

}  // namespace

// Waits are given in float seconds (0.1f is a little above 0.1), so a wait ends within this much of
// its time; far less than a frame.
constexpr double kWaitTolerance = 1e-6;

void SequenceScheduler::Listed::Follow(const SequenceState& waiting) {
  lookedAt = MomentsLookingAt(waiting.wait);
  fromFrame = std::numeric_limits<int>::min();
  fromTime = -std::numeric_limits<double>::infinity();
  switch (waiting.wait) {
    case WaitKind::Seconds:
    case WaitKind::Poll:
      fromTime = waiting.until - kWaitTolerance;
      break;
    case WaitKind::NextFrame:
      fromFrame = waiting.frame + 1;
      break;
    case WaitKind::FrameTime:
      fromFrame = waiting.frame + std::max(waiting.frameTimeSteps, 1);
      break;
    case WaitKind::EndOfFrame:
    case WaitKind::None:
      fromFrame = std::numeric_limits<int>::max();  // never due at the frame's walk
      break;
    default:
      break;  // looked at every frame: the walk's own test decides
  }
}

namespace {

// The steps of delta whose float sum from 0, added one at a time, first reaches end; 0 when it
// never does (no positive step or end, or a sum still short after some hours of frames).
int StepsToReach(float delta, float end) {
  constexpr int kMostCountedSteps = 1 << 20;
  if (!(delta > 0) || !(end > 0)) return 0;
  float sum = 0;
  int steps = 0;
  while (sum < end) {
    if (++steps > kMostCountedSteps) return 0;
    sum += delta;
  }
  return steps;
}

}  // namespace

void SequenceScheduler::CountFrameTime(SequenceState& state) {
  state.frameTimeSteps = 0;
  if (state.each) return;  // it presents the sum at every frame: summed as it goes
  if (lastCount_.delta != countedDelta_ || lastCount_.end != state.frameTimeEnd) {
    lastCount_ = {countedDelta_, state.frameTimeEnd,
                  StepsToReach(countedDelta_, state.frameTimeEnd)};
  }
  state.frameTimeSteps = lastCount_.steps;
}

// The sum a counted wait would have after the steps up to toFrame, added as the walks add them.
float SequenceScheduler::CountedSum(const SequenceState& state, int toFrame) const {
  float sum = 0;
  for (int frame = state.frame; frame < toFrame; ++frame) sum += countedDelta_;
  return sum;
}

// The walks' step time changed: counted waits go on summed from what the steps so far added up to.
void SequenceScheduler::SumCountedFrameTimes(int summedToFrame) {
  for (auto& listed : running_) {
    SequenceState& state = *listed.state;
    if (state.wait != WaitKind::FrameTime || state.frameTimeSteps == 0) continue;
    state.frameTime = CountedSum(state, summedToFrame);
    state.frameTimeSteps = 0;
    listed.Follow(state);
  }
}

void SequenceScheduler::Run(const std::shared_ptr<SequenceState>& state) {
  changed_ = true;  // it may end, or start others
  if (!state->scheduled) {
    state->scheduled = true;
    state->slot = running_.size();
    running_.push_back({state});
  }
  // The list may grow while the sequence runs: state may refer into it, the state itself stays.
  SequenceState* resumed = state.get();
  if (!resumed->handle || resumed->done) return;
  resumed->wait = WaitKind::None;
  resumed->running = true;
  resumed->handle.resume();
  resumed->running = false;
  if (resumed->wait == WaitKind::FrameTime) CountFrameTime(*resumed);
  // A frame run from within may have swept the list meanwhile; the slot follows its place.
  running_[resumed->slot].Follow(*resumed);
  changed_ = true;  // also when a Resume ran meanwhile (a frame run from within)
  // Only a sequence that ended leaves the list: a sweep after one that waits again has nothing
  // to do.
  if (resumed->done) sweepPending_ = true;
}

void SequenceScheduler::Stop(const SequenceHandle& handle) {
  if (auto state = handle.state()) {
    state->stopped = true;
    changed_ = sweepPending_ = true;
  }
}

void SequenceScheduler::StopOwnedBy(const Component* owner) {
  for (auto& listed : running_) {
    SequenceState* state = listed.state.get();
    if (state->hasOwner && (!state->owner || state->owner.get() == owner)) {
      state->stopped = true;
      changed_ = sweepPending_ = true;
    }
  }
}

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

// The first entry from i on that the walk looks at. A loop of its own over the entries, which
// stay where they are while it runs (a resumed sequence may add to the list).
size_t SequenceScheduler::NextToLookAt(size_t i, size_t end, unsigned lookAt, bool dueOnly,
                                       const Clock& clock) const {
  const Listed* entries = running_.data();
  if (dueOnly) {
    const int frame = clock.frameCount;
    const double time = clock.time;
    while (i < end && (frame < entries[i].fromFrame || time < entries[i].fromTime)) ++i;
  } else {
    while (i < end && !(entries[i].lookedAt & lookAt)) ++i;
  }
  return i;
}

void SequenceScheduler::Resume(WaitKind moment) {
  // A frame's physics steps follow one another with nothing run in between: once a step found no
  // sequence waiting for physics and changed nothing, the next steps would find the same.
  if (moment == WaitKind::PhysicsStep && physicsQuiet_ && !changed_) return;
  const Clock& clock = App::Current().clock();
  // A sequence is stopped as its owner's destroy begins, so none can be found with its owner gone
  // unless one was started during a destroy; only then does a walk look at every sequence.
  const bool ownersChecked = App::Current().world().OrphanedSequencesPossible();
  const unsigned lookAt = moment == WaitKind::EndOfFrame  ? kAtEndOfFrame
                          : ownersChecked                 ? kAtEveryMoment
                          : moment == WaitKind::NextFrame ? kAtNextFrame
                                                          : kAtPhysicsStep;
  // The frame's walk is where frame times are summed: a new step time ends the counting.
  if (moment == WaitKind::NextFrame && clock.stepDeltaTime != countedDelta_) {
    SumCountedFrameTimes(clock.frameCount - clock.frameSteps);
    countedDelta_ = clock.stepDeltaTime;
  }
  // With owners checked, the frame's walk looks at every sequence.
  const bool dueOnly = moment == WaitKind::NextFrame && !ownersChecked;
  changed_ = false;
  bool physicsWaits = false;
  // Sequences started meanwhile are appended and have already run to their first wait; nothing
  // leaves the list until the sweep, so the states looked at here stay alive.
  ++resuming_;
  const size_t count = running_.size();
  for (size_t i = NextToLookAt(0, count, lookAt, dueOnly, clock); i < count;
       i = NextToLookAt(i + 1, count, lookAt, dueOnly, clock)) {
    SequenceState* state = running_[i].state.get();
    if (state->done || state->stopped || state->running) continue;
    const bool forPhysics =
        state->wait == WaitKind::PhysicsStep || state->wait == WaitKind::PhysicsSteps;
    physicsWaits = physicsWaits || forPhysics;
    // Only an end-of-frame wait can be due at the end of the frame; the frame's other moments
    // look at the rest (and find those whose owner is gone) before it.
    if (moment == WaitKind::EndOfFrame && state->wait != WaitKind::EndOfFrame) continue;
    if (ownersChecked && state->hasOwner && !state->owner) {
      state->stopped = true;
      changed_ = sweepPending_ = true;
      continue;
    }
    if (state->wait == WaitKind::Poll) {
      if (moment != WaitKind::NextFrame) continue;
      if (state->conditionOnGameState && clock.frameSteps > 1) {
        // The checks a merged frame passed over failed (see FramesToWake): the next check is the
        // first of its times after the frame before this one, as those checks would have left it.
        // Frames merge only at a time scale of 1, so the frame before is one step back.
        const double before = (clock.scaledSteps - 1) * App::Current().backend().FixedStep();
        while (state->until <= before + kWaitTolerance) state->until += state->interval;
        running_[i].Follow(*state);
      }
      if (clock.time < state->until - kWaitTolerance) continue;
      if (!state->condition || state->condition()) {
        state->condition = nullptr;
        Run(running_[i].state);
      } else {
        while (state->until <= clock.time + kWaitTolerance) state->until += state->interval;
        running_[i].Follow(*state);
      }
      continue;
    }
    if (state->wait == WaitKind::FrameTime) {
      if (moment != WaitKind::NextFrame || clock.frameCount <= state->frame) continue;
      bool reached = false;
      if (state->frameTimeSteps > 0) {
        reached = clock.frameCount - state->frame >= state->frameTimeSteps;
      } else {
        // Step by step, as frame-by-frame play adds them.
        for (int step = 0; step < clock.frameSteps && !reached; ++step) {
          state->frameTime += clock.stepDeltaTime;
          reached = state->frameTime >= state->frameTimeEnd;
        }
      }
      if (reached) {
        state->each = nullptr;
        Run(running_[i].state);
      } else if (state->each) {
        state->each(state->frameTime);
      }
      continue;
    }
    if (state->wait == WaitKind::PhysicsSteps) {
      if (moment != WaitKind::PhysicsStep) continue;
      if (--state->stepsLeft <= 0) {
        state->each = nullptr;
        Run(running_[i].state);
      } else if (state->each) {
        state->each(static_cast<float>(state->stepsLeft));
      }
      continue;
    }
    if (IsDue(*state, moment, clock)) {
      state->child.reset();
      Run(running_[i].state);
    }
  }
  --resuming_;
  physicsQuiet_ = !physicsWaits && !changed_;
  changed_ = false;
  Sweep();
}

void SequenceScheduler::Sweep() {
  if (resuming_ > 0) return;
  // Nothing ran or stopped since the last sweep: nothing can have ended.
  if (!sweepPending_) return;
  sweepPending_ = false;
  // One stable pass: the order of the rest is the order of resumption.
  size_t kept = 0;
  for (size_t i = 0; i < running_.size(); ++i) {
    SequenceState& state = *running_[i].state;
    if ((state.done || state.stopped) && state.running) sweepPending_ = true;  // once it returns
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
    if (kept != i) {
      running_[kept] = std::move(running_[i]);
      state.slot = kept;
    }
    ++kept;
  }
  running_.resize(kept);
}

size_t SequenceScheduler::RunningCount() const {
  return static_cast<size_t>(std::count_if(running_.begin(), running_.end(), [](auto& listed) {
    return !listed.state->done && !listed.state->stopped;
  }));
}

void SequenceScheduler::StopAll() {
  for (auto& listed : running_) listed.state->stopped = true;
  changed_ = sweepPending_ = true;
  Sweep();
}

namespace {

// The first of the next frames (1 to limit) whose time reaches until, as IsDue compares; the
// frame's time is its step count times frameStep, as the fixed-step clock computes it.
int FramesUntil(double steps, double until, double frameStep, int limit) {
  const double guess = std::ceil((until - kWaitTolerance) / frameStep - steps);
  int k = static_cast<int>(std::clamp(guess - 1, 1.0, static_cast<double>(limit)));
  while (k < limit && (steps + k) * frameStep < until - kWaitTolerance) ++k;
  return k;
}

}  // namespace

int SequenceScheduler::FramesToWake(const Clock& clock, double frameStep, int limit,
                                    bool overPresentation) const {
  const float stepDelta = static_cast<float>(frameStep * clock.timeScale);
  const bool ownersChecked = App::Current().world().OrphanedSequencesPossible();
  for (const auto& entry : running_) {
    if (limit <= 1) return 1;
    const SequenceState& state = *entry.state;
    if (state.done || state.stopped) continue;
    if (ownersChecked && state.hasOwner && !state.owner) return 1;
    if (!overPresentation &&
        (state.wait == WaitKind::FrameTime || state.wait == WaitKind::PhysicsSteps ||
         state.wait == WaitKind::Child)) {
      return 1;
    }
    switch (state.wait) {
      case WaitKind::Poll:
        // A condition on game state that does not hold now holds at no check before the next
        // other event: those checks fail, and Resume rolls them on.
        if (state.conditionOnGameState && state.condition && !state.condition()) break;
        [[fallthrough]];
      case WaitKind::Seconds:
        limit = std::min(limit, FramesUntil(clock.scaledSteps, state.until, frameStep, limit));
        break;
      case WaitKind::RealSeconds:
        limit = std::min(limit, FramesUntil(static_cast<double>(clock.unscaledSteps), state.until,
                                            frameStep, limit));
        break;
      case WaitKind::FrameTime: {
        if (state.frameTimeSteps > 0 && stepDelta == countedDelta_) {
          limit =
              std::min(limit, std::max(1, state.frame + state.frameTimeSteps - clock.frameCount));
          break;
        }
        float sum =
            state.frameTimeSteps > 0 ? CountedSum(state, clock.frameCount) : state.frameTime;
        for (int k = 1; k <= limit; ++k) {
          sum += stepDelta;
          if (sum >= state.frameTimeEnd) {
            limit = k;
            break;
          }
        }
        break;
      }
      case WaitKind::PhysicsSteps: {
        // The same additions as the frame's physics loop.
        double fixedTime = clock.fixedTime;
        int steps = 0;
        for (int k = 1; k <= limit; ++k) {
          const double time = (clock.scaledSteps + k) * frameStep;
          while (fixedTime + Time::fixedDeltaTime <= time + 1e-9) {
            fixedTime += Time::fixedDeltaTime;
            ++steps;
          }
          if (steps >= state.stepsLeft) {
            limit = k;
            break;
          }
        }
        break;
      }
      case WaitKind::Child:
        // The child is listed itself and bounds the wait; once it is over the parent goes on.
        if (!state.child || state.child->done || state.child->stopped) return 1;
        break;
      case WaitKind::PhysicsStep:
      case WaitKind::EndOfFrame:
      case WaitKind::NextFrame:
      case WaitKind::None:
        return 1;
    }
  }
  return std::max(limit, 1);
}

}  // namespace platform
