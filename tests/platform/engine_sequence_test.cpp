/*
 * Plays coroutine sequences on a headless app and checks when each resumes, in what order, and
 * what ends it. The test components write to a record on each resume, as times, frame numbers or
 * counts; a test starts their sequences, moves the app on by frames or seconds, then reads that
 * record. Where the owner may already be destroyed by then, the record or the handle is kept
 * outside it. The last test plays one seeded game twice, with and without fast-forward, and
 * compares the two records.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/headless/headless_app.h"

using namespace platform;

namespace {

class Sequencer : public Component {
 public:
  std::vector<double> marks;
  int counter = 3;
  int polls = 0;

  // The mark is made after the wait, so an empty `marks` means that the sequence never resumed.
  Sequence WaitThenMark(float seconds) {
    co_await Wait(seconds);
    marks.push_back(Time::time());
  }
  // Counts every evaluation of the condition, which lets a test tell how often it is checked as
  // well as when it lets go.
  Sequence PollCounter() {
    co_await PollUntil([this] {
      ++polls;
      return counter == 0;
    });
    marks.push_back(Time::time());
  }
  // The negative marks cannot be mistaken for a time, so they show what ran before and after the
  // inner sequence's own mark.
  Sequence Parent() {
    marks.push_back(-1);
    co_await WaitThenMark(0.25f);
    marks.push_back(-2);
  }
  // The pointer is taken by value and lives in the coroutine's frame: its use count tells how many
  // of these frames still exist. The increment would show that one had resumed.
  Sequence Hold(std::shared_ptr<int> held) {
    co_await Wait(100);
    ++*held;
  }
  // Marks are frames since the start, not times.
  Sequence Frames() {
    const int start = Time::frameCount();
    co_await NextFrame();
    marks.push_back(Time::frameCount() - start);
    co_await EndOfFrame();
    marks.push_back(Time::frameCount() - start);
  }
};

class EngineSequences : public ::testing::Test {
 protected:
  // Must stay above `sequencer`: members are initialised in declaration order, and the object has
  // to be created with the app already up.
  HeadlessApp app{1};
  Sequencer* sequencer = GameObject::Create("S")->AddComponent<Sequencer>();
};

TEST_F(EngineSequences, WaitResumesOnTheFirstFrameAtOrPastItsTime) {
  sequencer->StartSequence(sequencer->WaitThenMark(0.5f));
  app.Advance(0.47);  // 29 frames
  EXPECT_TRUE(sequencer->marks.empty());
  // Three more frames, 32 in all, take the clock to about 0.533 s, past the end of the wait.
  app.Advance(0.04);
  ASSERT_EQ(sequencer->marks.size(), 1u);
  // The wait ends on a whole frame, so the mark may be up to one frame late.
  EXPECT_NEAR(sequencer->marks[0], 0.5, 1.0 / 60 + 1e-6);
}

TEST_F(EngineSequences, PollChecksAtOnceThenEveryTenthOfASecond) {
  sequencer->counter = 0;
  sequencer->StartSequence(sequencer->PollCounter());
  // No frame has run since the start: the first check, and the mark after it, happen inside
  // StartSequence.
  EXPECT_EQ(sequencer->marks.size(), 1u) << "a condition that holds does not wait";

  sequencer->marks.clear();
  sequencer->polls = 0;
  sequencer->counter = 1;
  sequencer->StartSequence(sequencer->PollCounter());
  app.Advance(1.0);
  // One check at the start, then one per 0.1 s.
  EXPECT_GE(sequencer->polls, 10);
  // One check at once and ten in the second make 11; the bounds leave one either way for where the
  // frames fall.
  EXPECT_LE(sequencer->polls, 12);
  sequencer->counter = 0;
  // Taken after the last frame that still saw 1, so the next check comes at most one interval
  // later.
  const double released = Time::time();
  app.Advance(0.2);
  ASSERT_EQ(sequencer->marks.size(), 1u);
  EXPECT_LE(sequencer->marks[0] - released, 0.1 + 1e-6);
}

TEST_F(EngineSequences, AwaitingAnotherSequenceWaitsForItsEnd) {
  sequencer->StartSequence(sequencer->Parent());
  // The parent runs up to its first wait inside StartSequence, and the inner sequence has not
  // marked yet.
  EXPECT_EQ(sequencer->marks, (std::vector<double>{-1}));
  app.Advance(0.3);
  ASSERT_EQ(sequencer->marks.size(), 3u);
  // The inner sequence's time is marks[1]; the parent's last mark comes after it.
  EXPECT_EQ(sequencer->marks[2], -2);
}

TEST_F(EngineSequences, NextFrameAndEndOfFrame) {
  sequencer->StartSequence(sequencer->Frames());
  app.Step(3);
  // NextFrame resumes one frame on, and EndOfFrame later in that same frame, so both are 1 frame
  // from the start.
  EXPECT_EQ(sequencer->marks, (std::vector<double>{1, 1}));
}

TEST_F(EngineSequences, StopsWithItsOwnerOrOnRequest) {
  auto handle = sequencer->StartSequence(sequencer->WaitThenMark(0.2f));
  EXPECT_TRUE(handle.IsRunning());
  sequencer->StopSequence(handle);
  app.Advance(0.5);
  EXPECT_TRUE(sequencer->marks.empty());

  sequencer->StartSequence(sequencer->WaitThenMark(0.2f));
  sequencer->gameObject()->SetActive(false);
  // Switched back on before any frame runs: a sequence that was merely paused would go on and
  // leave a mark.
  sequencer->gameObject()->SetActive(true);
  app.Advance(0.5);
  EXPECT_TRUE(sequencer->marks.empty()) << "deactivation stops the object's sequences";

  auto* other = GameObject::Create("Other")->AddComponent<Sequencer>();
  handle = other->StartSequence(other->WaitThenMark(0.2f));
  GameObject::Destroy(other->gameObject());
  app.Advance(0.5);
  EXPECT_FALSE(handle.IsRunning());
  // Counts the whole app's sequences, so it covers the two stopped earlier as well.
  EXPECT_EQ(app.app().sequences().RunningCount(), 0u);
}

// Starts a sequence as it is disabled: on its destroy that sequence outlives it.
class Farewell : public Sequencer {
 public:
  // Must be set before the component is disabled, as OnDisable writes through it unchecked. The
  // handle belongs to the test, which reads it after the component is gone.
  SequenceHandle* farewell = nullptr;

 protected:
  void OnDisable() override { *farewell = StartSequence(WaitThenMark(0.2f)); }
};

TEST_F(EngineSequences, SequencesStopWhenTheirOwnerGoesHoweverItGoes) {
  // Only components that started a sequence have any to stop; one started during a destroy
  // belongs to no live component and is stopped by the next destroy, as it always was.
  enum class Way { Object, Component, Deactivation, StartedAsDestroyed };
  // All rounds share one app, so each has to end with no sequence running or the next one's count
  // would be off.
  for (const Way way : {Way::Object, Way::Component, Way::Deactivation, Way::StartedAsDestroyed}) {
    SCOPED_TRACE(static_cast<int>(way));
    SequenceHandle farewell;
    Sequencer* owner = nullptr;
    if (way == Way::StartedAsDestroyed) {
      auto* leaving = GameObject::Create("Farewell")->AddComponent<Farewell>();
      leaving->farewell = &farewell;
      owner = leaving;
    } else {
      owner = GameObject::Create("Owner")->AddComponent<Sequencer>();
    }
    // Starts no sequence of its own. Its destroy, coming after the owner's, is the one that stops
    // the farewell sequence.
    GameObject* bystander = GameObject::Create("Bystander");
    bystander->AddComponent<Sequencer>();
    const SequenceHandle handle = owner->StartSequence(owner->WaitThenMark(0.2f));
    if (way == Way::Object || way == Way::StartedAsDestroyed)
      GameObject::Destroy(owner->gameObject());
    if (way == Way::Component) GameObject::Destroy(owner);
    if (way == Way::Deactivation) owner->gameObject()->SetActive(false);
    GameObject::Destroy(bystander);  // after the owner, in the same frame
    app.Step();
    EXPECT_FALSE(handle.IsRunning());
    if (way == Way::StartedAsDestroyed) {
      EXPECT_FALSE(farewell.IsRunning()) << "stopped within the frame of the destroy";
    }
    // A deactivated owner still exists: its marks can be read once the 0.2 s are well over, and it
    // has to be destroyed here.
    if (way == Way::Deactivation) {
      app.Advance(0.5);
      EXPECT_TRUE(owner->marks.empty());
      GameObject::Destroy(owner->gameObject());
      app.Step();
    }
    EXPECT_EQ(app.app().sequences().RunningCount(), 0u);
  }
}

TEST_F(EngineSequences, AStoppedSequenceReleasesItsLocalsByTheEndOfTheFrame) {
  // Frames in which nothing runs or stops skip the sweep: a stop must still be swept.
  auto held = std::make_shared<int>(0);
  auto handle = sequencer->StartSequence(sequencer->Hold(held));
  sequencer->StartSequence(sequencer->Hold(held));
  app.Step(5);
  // The test's own pointer and one in each of the two waiting coroutines.
  ASSERT_EQ(held.use_count(), 3);
  sequencer->StopSequence(handle);
  app.Step(1);
  EXPECT_EQ(held.use_count(), 2);
  sequencer->gameObject()->SetActive(false);
  app.Step(1);
  EXPECT_EQ(held.use_count(), 1);
  // Neither sequence got past its 100 s wait: their frames were released without being resumed.
  EXPECT_EQ(*held, 0);
}

// Each wait kind, and the moment of the frame at which it resumes: physics steps, then the
// frame's Update, then its end.
enum class Moment { Physics, Frame, End };

// Kinds without a case of their own, NextFrame among them, give a wait for the next frame.
WaitAwaiter WaitOf(WaitKind kind) {
  switch (kind) {
    case WaitKind::PhysicsStep:
      return PhysicsStep();
    case WaitKind::PhysicsSteps:
      return PhysicsSteps(2);
    case WaitKind::EndOfFrame:
      return EndOfFrame();
    case WaitKind::Seconds:
      // A wait of zero seconds still suspends, and resumes on the next frame.
      return Wait(0);
    case WaitKind::FrameTime:
      return WaitFrameTime(0.02f);
    default:
      return NextFrame();
  }
}

// Seconds, FrameTime and NextFrame all resume in the frame's Update, so they share one moment.
Moment MomentOf(WaitKind kind) {
  if (kind == WaitKind::PhysicsStep || kind == WaitKind::PhysicsSteps) return Moment::Physics;
  return kind == WaitKind::EndOfFrame ? Moment::End : Moment::Frame;
}

struct Resumed {
  int frame;
  Moment moment;
  int id;
  // Compares frame, then moment, then id, in the order of the fields, so the fields and the values
  // of Moment must keep their order. {5, Physics, 3} comes before {5, Frame, 0}, and that before
  // {5, Frame, 1}.
  auto operator<=>(const Resumed&) const = default;
};

class Scripted : public Component {
 public:
  // Has to be set before a sequence starts, as the scripts write through it unchecked.
  std::vector<Resumed>* log = nullptr;
  SequenceHandle victim;

  // The list is taken by value because the coroutine goes on reading it after the caller's own is
  // gone.
  Sequence Script(int id, std::vector<WaitKind> waits) {
    for (const WaitKind kind : waits) {
      co_await WaitOf(kind);
      log->push_back({Time::frameCount(), MomentOf(kind), id});
    }
  }
  // Waits for a moment, then starts a sequence waiting for the same kind and stops the victim.
  Sequence StartAndStop(WaitKind kind) {
    co_await WaitOf(kind);
    log->push_back({Time::frameCount(), MomentOf(kind), 0});
    // Both calls fall while this moment's sequences are being resumed. The new one must not get
    // its turn in the same moment, and the victim, started after this one and still waiting, must
    // lose its turn.
    StartSequence(Script(1, {kind}));
    StopSequence(victim);
  }
};

TEST_F(EngineSequences, EachMomentResumesItsSequencesInStartOrder) {
  // Sequences going from one wait kind to another: every moment resumes those due at it in the
  // order they were started, whatever each waited for before.
  const std::vector<WaitKind> kinds = {WaitKind::PhysicsStep, WaitKind::NextFrame,
                                       WaitKind::EndOfFrame,  WaitKind::Seconds,
                                       WaitKind::FrameTime,   WaitKind::PhysicsSteps};
  std::vector<Resumed> log;
  auto* scripted = sequencer->gameObject()->AddComponent<Scripted>();
  scripted->log = &log;
  constexpr int kSequences = 5, kWaits = 14;
  for (int id = 0; id < kSequences; ++id) {
    std::vector<WaitKind> waits;
    // Each sequence walks the six kinds from its own start with its own stride: id 0 takes 0, 1,
    // 2, 3..., id 1 takes 5, 1, 3, 5..., id 4 takes 2, 1, 0, 5.... Neighbours thus keep changing
    // places between the moments.
    for (int k = 0; k < kWaits; ++k) waits.push_back(kinds[(id * 5 + k * (id + 1)) % kinds.size()]);
    scripted->StartSequence(scripted->Script(id, waits));
  }
  app.Step(120);
  // All 70 resumes must be there, or the order check below could pass on a partial log.
  ASSERT_EQ(log.size(), size_t{kSequences * kWaits});
  for (size_t i = 1; i < log.size(); ++i) {
    // Strictly less, so a sequence resumed twice in one moment fails as well.
    EXPECT_LT(log[i - 1], log[i]) << "at " << i << ": frame " << log[i].frame << ", sequence "
                                  << log[i].id;
  }
}

TEST_F(EngineSequences, ASequenceStartedOrStoppedDuringAMomentIsLeftForTheNext) {
  for (const WaitKind kind : {WaitKind::PhysicsStep, WaitKind::NextFrame, WaitKind::Seconds,
                              WaitKind::EndOfFrame, WaitKind::FrameTime}) {
    SCOPED_TRACE(static_cast<int>(kind));
    std::vector<Resumed> log;
    auto* scripted = GameObject::Create("Scripted")->AddComponent<Scripted>();
    scripted->log = &log;
    scripted->StartSequence(scripted->StartAndStop(kind));
    // Started after the one that will stop it, so it comes later in the same moment. The handle
    // must be stored before the first frame.
    scripted->victim = scripted->StartSequence(scripted->Script(2, {kind}));
    app.Step(8);
    ASSERT_EQ(log.size(), 2u) << "the stopped one never resumes";
    EXPECT_EQ(log[0].id, 0);
    EXPECT_EQ(log[1].id, 1);
    if (kind == WaitKind::PhysicsStep) {
      // Some frames have no physics step, so the exact distance is left open.
      EXPECT_GT(log[1].frame, log[0].frame) << "a physics step comes at most once a frame here";
    } else if (kind == WaitKind::FrameTime) {
      // One frame adds about 0.0167 s, which falls short; the second brings the sum to 0.033 s.
      EXPECT_EQ(log[1].frame, log[0].frame + 2) << "0.02 s takes two frames' times";
    } else {
      EXPECT_EQ(log[1].frame, log[0].frame + 1);
    }
    EXPECT_EQ(app.app().sequences().RunningCount(), 0u);
    GameObject::Destroy(scripted->gameObject());
  }
}

class Timed : public Component {
 public:
  // -1 stands for a wait that has not ended, the same value the test uses for an end not reached.
  int realEnd = -1, gameEnd = -1;
  Sequence Real(float seconds) {
    co_await WaitRealtime(seconds);
    realEnd = Time::frameCount();
  }
  Sequence Game(float seconds) {
    co_await Wait(seconds);
    gameEnd = Time::frameCount();
  }
};

TEST_F(EngineSequences, RealAndGameTimeWaitsEndByTheirOwnClocksWhateverTheTimeScale) {
  // The frame's walk passes over a game-time wait until its time comes and judges a real-time
  // wait at every frame: each ends on the first frame at which its own clock reaches its end.
  constexpr float kSeconds = 0.3f;
  for (const float scale : {1.0f, 0.5f, 2.0f, 0.0f}) {
    SCOPED_TRACE(scale);
    Time::SetTimeScale(scale);
    auto* timed = GameObject::Create("Timed")->AddComponent<Timed>();
    // Both ends are worked out before the sequences start, in the same frame, so they count from
    // the same clocks.
    const double realEnd = Time::unscaledTime() + kSeconds, gameEnd = Time::time() + kSeconds;
    timed->StartSequence(timed->Real(kSeconds));
    timed->StartSequence(timed->Game(kSeconds));
    int realReached = -1, gameReached = -1;
    // One real second. The real-time wait needs about 18 frames at any scale; the game-time wait
    // needs about 36 at 0.5 and 9 at 2, and at 0 both sides stay -1.
    for (int frame = 0; frame < 60; ++frame) {
      app.Step(1);
      // The slack is for rounding: 0.3f lies slightly above 0.3, and eighteen frames must still
      // count as reaching it.
      if (realReached < 0 && Time::unscaledTime() >= realEnd - 1e-6) {
        realReached = Time::frameCount();
      }
      if (gameReached < 0 && Time::time() >= gameEnd - 1e-6) gameReached = Time::frameCount();
    }
    EXPECT_EQ(timed->realEnd, realReached);
    EXPECT_EQ(timed->gameEnd, gameReached) << "never, with the clock stopped";
    Time::SetTimeScale(1);
    GameObject::Destroy(timed->gameObject());
    app.Step(1);
  }
}

// What a waiter saw, kept by the test: the waiter itself is gone when it is looked at.
struct Waited {
  int resumed = 0;  // waits ended, and steps presented while waiting for several
  SequenceHandle handle;
};

class PhysicsWaiter : public Component {
 public:
  // Shared with the coroutine, which gets its own copy, so the counts can be read after the
  // component is destroyed.
  std::shared_ptr<Waited> seen = std::make_shared<Waited>();
  WaitKind kind = WaitKind::PhysicsSteps;
  bool startWhenDisabled = false;

  // `kind` must be set before this: the sequence reads it as soon as it starts, and again on every
  // round.
  void Begin() { seen->handle = StartSequence(WaitForEver(seen)); }

 protected:
  void OnDisable() override {
    if (startWhenDisabled) Begin();
  }

 private:
  Sequence WaitForEver(std::shared_ptr<Waited> seen) {
    // Never returns, so whatever stops running here was stopped from outside.
    for (;;) {
      if (kind == WaitKind::PhysicsSteps) {
        // The callback holds a bare pointer, kept valid by the coroutine's own `seen` for as long
        // as the coroutine exists. It counts each step presented, so even an unfinished wait of
        // three shows up.
        co_await PhysicsSteps(3, [counted = seen.get()](float) { ++counted->resumed; });
      } else {
        co_await WaitOf(kind);
      }
      ++seen->resumed;
    }
  }
};

TEST_F(EngineSequences, AnOwnerGoneWhileItsSequenceWaitsForPhysicsOrTheEndOfTheFrame) {
  // Destroyed while waiting, or started by the owner as it is destroyed (then no destroy stopped
  // it and the next moments find its owner gone). A bystander's waits go on.
  for (const bool startedAsDestroyed : {false, true}) {
    for (const WaitKind kind :
         {WaitKind::PhysicsStep, WaitKind::PhysicsSteps, WaitKind::EndOfFrame}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(kind) << " " << startedAsDestroyed);
      auto* waiter = GameObject::Create("Waiter")->AddComponent<PhysicsWaiter>();
      auto* bystander = GameObject::Create("Bystander")->AddComponent<PhysicsWaiter>();
      waiter->kind = bystander->kind = kind;
      waiter->startWhenDisabled = startedAsDestroyed;
      const std::shared_ptr<Waited> seen = waiter->seen;
      if (!startedAsDestroyed) waiter->Begin();
      bystander->Begin();
      app.Step(3);
      // A waiter that begins only when disabled has no sequence yet, so its count must still be 0.
      EXPECT_EQ(seen->resumed > 0, !startedAsDestroyed);
      GameObject::Destroy(waiter->gameObject());
      app.Step(1);  // the destroy falls at the frame's end (and starts the one started by it)
      EXPECT_EQ(seen->handle.IsRunning(), startedAsDestroyed);
      app.Step(1);
      EXPECT_FALSE(seen->handle.IsRunning());
      // Read once the sequence has stopped; from here one count must stand still while the other
      // grows.
      const int resumed = seen->resumed, bystanderResumed = bystander->seen->resumed;
      app.Step(5);
      EXPECT_EQ(seen->resumed, resumed) << "nothing resumed or presented once its owner is gone";
      EXPECT_GT(bystander->seen->resumed, bystanderResumed);
      EXPECT_EQ(app.app().sequences().RunningCount(), 1u);
      GameObject::Destroy(bystander->gameObject());
      app.Step(1);
      EXPECT_EQ(app.app().sequences().RunningCount(), 0u);
    }
  }
}

}  // namespace

namespace {

class Wanderer : public Component {
 public:
  std::vector<std::pair<double, int>> marks;
  Sequence Walk() {
    for (int i = 0; i < 20; ++i) {
      co_await Wait(Random::Range(0.05f, 0.7f));
      marks.emplace_back(Time::time(), Random::Range(0, 1000));
      // Polls after marks 1, 6, 11 and 16. Nothing adds marks during a poll, so with 1 mark the
      // condition holds only once the clock passes 3 s. The later polls hold at once: 6 and 16 are
      // even, and by 11 the clock is past 3 s.
      if (i % 5 == 0)
        co_await PollUntil([this] { return marks.size() % 2 == 0 || Time::time() > 3; });
    }
  }
};

// Counts calls to Frame, not frames of the game: with fast-forward one call may pass over idle
// frames. The limit of 60 s ends a run whose sequence never finishes.
std::vector<std::pair<double, int>> PlayWanderer(bool fastForward, int* framesRun) {
  HeadlessApp app(99);
  app.SetFastForward(fastForward);
  auto* wanderer = GameObject::Create("W")->AddComponent<Wanderer>();
  wanderer->StartSequence(wanderer->Walk());
  *framesRun = 0;
  while (app.app().sequences().RunningCount() > 0 && Time::time() < 60) {
    app.Frame();
    ++*framesRun;
  }
  return wanderer->marks;
}

TEST(EngineFastForward, SkippingIdleFramesPlaysTheSameGame) {
  int slowFrames = 0, fastFrames = 0;
  const auto slow = PlayWanderer(false, &slowFrames);
  const auto fast = PlayWanderer(true, &fastFrames);
  ASSERT_EQ(slow.size(), 20u);
  // Compared exactly. Waits and marks draw from the same random service, so one extra or missing
  // draw would shift everything after it.
  EXPECT_EQ(slow, fast) << "same times, same draws";
  EXPECT_LT(fastFrames * 3, slowFrames) << "and far fewer frames";
}

}  // namespace
