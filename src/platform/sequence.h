#pragma once
// Timed sequences as C++20 coroutines.
//
//   Sequence Board::DestroyMatches() {
//     co_await Wait(0.2f);                  // game seconds (follows the time scale)
//     co_await PollUntil([this] { return droppingItems == 0; });  // checked now, then every 0.1 s
//     co_await OtherSequence();             // starts it and waits for its end
//   }
//   StartSequence(DestroyMatches());        // from a component
//
// A sequence runs at once up to its first wait. It belongs to the component that started it and is
// stopped (its frame destroyed, locals released) when that component's object is deactivated or
// destroyed, or by StopSequence. Resumption points within a frame:
//   PhysicsStep                 after each fixed 0.02 s physics step, before Update;
//   NextFrame, Wait, WaitRealtime, PollUntil, awaited sequences
//                               after every Update, once per frame;
//   EndOfFrame                  after the frame is drawn.

#include <coroutine>
#include <exception>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/block_pool.h"
#include "platform/fwd.h"
#include "platform/inplace_function.h"
#include "platform/object.h"

namespace platform {

enum class WaitKind {
  None,
  Seconds,
  RealSeconds,
  NextFrame,
  EndOfFrame,
  PhysicsStep,
  Poll,
  Child,
  FrameTime,
  PhysicsSteps,
};

struct SequenceState {
  // What the scheduler looks at for every sequence at every moment comes first, on one cache line.
  std::coroutine_handle<> handle;
  WaitKind wait = WaitKind::None;
  bool hasOwner = false;
  bool running = false;
  bool scheduled = false;  // in the scheduler's list
  bool done = false;
  bool stopped = false;
  int frame = 0;                         // NextFrame: the frame the wait began in
  double until = 0;                      // Seconds/RealSeconds/Poll: time of the next check
  Ref<Component> owner;                  // empty for sequences started on the app itself
  double interval = 0;                   // Poll: time between checks
  std::shared_ptr<SequenceState> child;  // Child
  float frameTime = 0;                   // FrameTime: frame times summed so far, when summed
  float frameTimeEnd = 0;                // FrameTime: the sum that ends the wait
  int frameTimeSteps = 0;                // FrameTime: the steps to its end when counted, else 0
  int stepsLeft = 0;                     // PhysicsSteps
  InplaceFunction<bool()> condition;     // Poll
  bool conditionOnGameState = false;     // Poll: PollGameState
  InplaceFunction<void(float)> each;     // FrameTime, PhysicsSteps: presentation between
  std::string_view name;                 // for logs: a constant, never copied
  size_t slot = 0;                       // its place in the scheduler's list while scheduled
};

class Sequence {
 public:
  struct promise_type {
    // The frame and its state come from recycled blocks: a game runs about a thousand sequences.
    static void* operator new(size_t bytes) { return block_pool::Allocate(bytes); }
    static void operator delete(void* frame, size_t bytes) noexcept {
      block_pool::Free(frame, bytes);
    }
    std::shared_ptr<SequenceState> state =
        std::allocate_shared<SequenceState>(PoolAllocator<SequenceState>{});
    Sequence get_return_object() {
      state->handle = std::coroutine_handle<promise_type>::from_promise(*this);
      return Sequence(state);
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      state->done = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception();
  };

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : state_(std::move(other.state_)) {}
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();  // destroys a sequence that was never started

  std::shared_ptr<SequenceState> Release() { return std::move(state_); }

  // co_await on a sequence starts it (as a child of the same owner) and resumes when it ends.
  struct ChildAwaiter {
    std::shared_ptr<SequenceState> child;
    bool await_ready();
    void await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() {}
  };
  ChildAwaiter operator co_await() &&;

 private:
  explicit Sequence(std::shared_ptr<SequenceState> state) : state_(std::move(state)) {}
  std::shared_ptr<SequenceState> state_;
};

// What StartSequence returns: lets the starter stop it or ask whether it is still running.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::weak_ptr<SequenceState> state) : state_(std::move(state)) {}
  bool IsRunning() const;
  std::shared_ptr<SequenceState> state() const { return state_.lock(); }

 private:
  std::weak_ptr<SequenceState> state_;
};

struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  InplaceFunction<bool()> condition;
  int count = 0;
  InplaceFunction<void(float)> each;
  bool onGameState = false;
  bool await_ready();
  void await_suspend(std::coroutine_handle<Sequence::promise_type> handle);
  void await_resume() {}
};

// Game seconds (scaled by Time's time scale).
inline WaitAwaiter Wait(float seconds) {
  return {WaitKind::Seconds, seconds, {}, 0, {}};
}
// Real seconds, unaffected by the time scale.
inline WaitAwaiter WaitRealtime(float seconds) {
  return {WaitKind::RealSeconds, seconds, {}, 0, {}};
}
inline WaitAwaiter NextFrame() {
  return {WaitKind::NextFrame, 0, {}, 0, {}};
}
inline WaitAwaiter EndOfFrame() {
  return {WaitKind::EndOfFrame, 0, {}, 0, {}};
}
inline WaitAwaiter PhysicsStep() {
  return {WaitKind::PhysicsStep, 0, {}, 0, {}};
}
// Continues at once when the condition already holds, else checks it every interval game seconds.
inline WaitAwaiter PollUntil(InplaceFunction<bool()> condition, float interval = 0.1f) {
  return {WaitKind::Poll, interval, std::move(condition), 0, {}};
}
// The same, for a condition that reads only state changed where something happens (a sequence
// resumed, a tween's callback, input: counters, flags, objects made or destroyed), never the time,
// a value a tween moves or what an Update changes frame by frame: a fast-forward may then run over
// its checks while it does not hold, as none of them can succeed before something else happens.
inline WaitAwaiter PollGameState(InplaceFunction<bool()> condition, float interval = 0.1f) {
  return {WaitKind::Poll, interval, std::move(condition), 0, {}, true};
}

// Continues on the first frame at which the frame times summed since the wait began reach seconds:
// the frame a loop of `co_await NextFrame(); t += Time::deltaTime();` ends on. Before that,
// eachFrame(t) shows the sum so far: at once with 0, then after each frame's Update. It may only
// present: a fast-forward that merges frames calls it once for them all.
inline WaitAwaiter WaitFrameTime(float seconds, InplaceFunction<void(float)> eachFrame = {}) {
  return {WaitKind::FrameTime, seconds, {}, 0, std::move(eachFrame)};
}
// Continues after count physics steps; eachStep(k) runs after the k-th of the steps before the
// last (presentation only, as above).
inline WaitAwaiter PhysicsSteps(int count, InplaceFunction<void(float)> eachStep = {}) {
  return {WaitKind::PhysicsSteps, 0, {}, count, std::move(eachStep)};
}

// Runs every sequence of the app. One per App.
class SequenceScheduler {
 public:
  SequenceScheduler() = default;
  ~SequenceScheduler();
  SequenceHandle Start(Sequence sequence, Component* owner);
  void Stop(const SequenceHandle& handle);
  void StopOwnedBy(const Component* owner);
  // Resumes every sequence waiting for this moment whose wait is over.
  void Resume(WaitKind moment);
  size_t RunningCount() const;
  void StopAll();
  // The frames of frameStep seconds (1 to limit) until the first in which some sequence is due:
  // 1 when one waits for the next frame, limit when none is due before. Waits that present on
  // every frame or step (FrameTime, PhysicsSteps) and waits for a child count by their end only
  // with overPresentation, else as due next frame. The clock's time scale must be 1 (used by
  // the fast-forward of the headless app).
  int FramesToWake(const Clock& clock, double frameStep, int limit, bool overPresentation) const;

  // Runs a state until its next suspension; used by Start and by child awaits.
  void Run(const std::shared_ptr<SequenceState>& state);

 private:
  // A listed sequence and what the walks need to pass over it without reading its state, from its
  // wait: the moments whose walks look at it, and the first frame and game time at which the
  // frame's walk can find it due, compared as the walk's own test compares. A wait that only that
  // test can judge (a child, a real-time wait, the physics waits the walk notes) has both at their
  // lowest; one the frame's walk never resumes has the highest frame.
  struct Listed {
    std::shared_ptr<SequenceState> state;
    unsigned lookedAt = 0;
    int fromFrame = std::numeric_limits<int>::max();
    double fromTime = 0;  // Wait and polls: until - kWaitTolerance
    void Follow(const SequenceState& waiting);
  };
  // A frame-time wait without presentation is counted: the steps its sum takes to reach its end
  // are found once, with countedDelta_ (the step time of every frame's walk since it began), and
  // the frame's walk passes over it until they have gone by.
  void CountFrameTime(SequenceState& state);
  void SumCountedFrameTimes(int summedToFrame);
  float CountedSum(const SequenceState& state, int toFrame) const;
  size_t NextToLookAt(size_t i, size_t end, unsigned lookAt, bool dueOnly,
                      const Clock& clock) const;
  void Sweep();
  // In start order, which is the order of resumption. Sequences started while a moment resumes
  // are appended and wait for the next; finished ones are dropped after the moment.
  std::vector<Listed> running_;
  int resuming_ = 0;           // Resume calls under way: the list is swept only when none is
  bool sweepPending_ = false;  // a sequence ended or was stopped since the last sweep
  bool changed_ = false;       // a sequence ran or stopped since the last Resume began
  bool physicsQuiet_ = false;  // the last Resume found none waiting for physics, changed nothing
  float countedDelta_ = 0;     // the step time of the frame's walks while frame times are counted
  struct {
    float delta = 0, end = 0;
    int steps = 0;
  } lastCount_;  // count-ups are mostly of one length
};

}  // namespace platform
