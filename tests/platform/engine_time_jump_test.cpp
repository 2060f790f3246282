// Time that jumps: a headless run that merges frames in which tweens only move must land every
// value, every callback and every wait on the same frame and bits as frame-by-frame play.

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/random.h"
#include "platform/tween.h"

using namespace platform;

namespace {

// What is seen at an event: the frame, the time, and the exact bits of every tweened value.
struct Sight {
  int frame;
  double time;
  std::vector<uint32_t> bits;
  bool operator==(const Sight&) const = default;
};

void PrintTo(const Sight& sight, std::ostream* out) {
  *out << "frame " << sight.frame << ", time " << sight.time << ", bits";
  for (uint32_t bits : sight.bits) *out << ' ' << std::hex << bits << std::dec;
}

uint32_t Bits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

class Juggler : public Component {
 public:
  std::vector<Sight> sights;
  std::vector<GameObject*> balls;
  float counted = 0;

  void Look() {
    Sight sight{Time::frameCount(), Time::time(), {}};
    for (GameObject* ball : balls) {
      const Transform& t = ball->transform();
      for (float v : {t.position().x, t.position().y, t.localScale.x, t.localRotation}) {
        sight.bits.push_back(Bits(v));
      }
    }
    sight.bits.push_back(Bits(counted));
    sights.push_back(sight);
  }

  // Tweens of every kind, started at random moments, each end and each wake looked at.
  Sequence Play() {
    for (int round = 0; round < 6; ++round) {
      GameObject* ball = GameObject::Create("Ball");
      balls.push_back(ball);
      const Vec3 to{Random::Range(-3.0f, 3.0f), Random::Range(-3.0f, 3.0f), 0};
      Tweens::Move(ball, to, Random::Range(0.2f, 1.3f))
          .SetEase(Ease::OutBack)
          .SetDelay(Random::Range(0.0f, 0.3f))
          .OnComplete([this] { Look(); });
      Tweens::Scale(ball, {2, 2, 1}, 0.37f).SetLoops(3, LoopType::Yoyo).SetEase(Ease::InOutSine);
      Tweens::ShakeRotation(ball, 0.9f, 30);
      Tweens::Path(ball, {{1, 1, 0}, {2, -1, 0}}, 0.8f, PathType::CatmullRom).SetDelay(1.4f);
      Tweens::Float(
          gameObject(), [this] { return counted; }, [this](float v) { counted = v; },
          static_cast<float>(round + 1), 0.55f)
          .OnComplete([this] { Look(); });
      co_await Wait(Random::Range(0.05f, 0.6f));
      Look();
      co_await PollUntil([this] { return counted >= 0.5f * static_cast<float>(balls.size()); });
      Look();
    }
    co_await Wait(2.5f);
    Look();
  }
};

// Plays a player's sequence to its end, frame by frame or with time jumps: what it saw on the way
// (and, if asked, once more when the last sequence has ended).
template <typename Player>
std::vector<Sight> PlayThrough(uint64_t seed, bool jumps, int* framesRun, bool lookAtTheEnd) {
  HeadlessApp app(seed);
  app.SetFastForward(jumps);
  app.SetTimeJumps(jumps);
  auto* player = GameObject::Create("Player")->AddComponent<Player>();
  player->StartSequence(player->Play());
  *framesRun = 0;
  while (app.app().sequences().RunningCount() > 0 && Time::time() < 60) {
    app.Frame();
    ++*framesRun;
  }
  if (lookAtTheEnd) player->Look();
  return player->sights;
}

TEST(EngineTimeJumps, TweensLandOnTheSameFramesAndBitsAsFrameByFrame) {
  int slowFrames = 0, jumpFrames = 0;
  const auto slow = PlayThrough<Juggler>(17, false, &slowFrames, /*lookAtTheEnd=*/true);
  const auto jumped = PlayThrough<Juggler>(17, true, &jumpFrames, /*lookAtTheEnd=*/true);
  ASSERT_GT(slow.size(), 20u);
  ASSERT_EQ(slow.size(), jumped.size());
  for (size_t k = 0; k < slow.size(); ++k) {
    EXPECT_EQ(slow[k], jumped[k]) << "sight " << k << " at frame " << slow[k].frame;
  }
  EXPECT_LT(jumpFrames * 2, slowFrames) << "frames in which tweens only move are merged";
}

// Polls on a counter the tweens' callbacks count down: while it is not down the fast-forward runs
// over their checks, and each still ends on the frame of its first check after the count is down.
// A poll on the clock is checked as before.
class Dropper : public Component {
 public:
  std::vector<Sight> sights;
  int falling = 0;

  void Look() { sights.push_back({Time::frameCount(), Time::time(), {}}); }

  Sequence Play() {
    for (int round = 0; round < 12; ++round) {
      const int pieces = Random::Range(1, 5);
      for (int k = 0; k < pieces; ++k) {
        ++falling;
        GameObject* piece = GameObject::Create("Piece");
        Tweens::Move(piece, {0, -3, 0}, Random::Range(0.1f, 0.9f))
            .SetDelay(Random::Range(0.0f, 0.2f))
            .OnComplete([this] { --falling; });
      }
      const float interval = round % 3 == 0 ? 0.0f : Random::Range(0.05f, 0.3f);
      co_await PollGameState([this] { return falling <= 0; }, interval);
      Look();
      const double until = Time::time() + Random::Range(0.1f, 0.8f);
      co_await PollUntil([until] { return Time::time() >= until; });
      Look();
    }
  }
};

TEST(EngineTimeJumps, PollsOnGameStateEndOnTheFrameOfTheirFirstCheckThatHolds) {
  int slowFrames = 0, jumpFrames = 0;
  const auto slow = PlayThrough<Dropper>(23, false, &slowFrames, /*lookAtTheEnd=*/false);
  const auto jumped = PlayThrough<Dropper>(23, true, &jumpFrames, /*lookAtTheEnd=*/false);
  ASSERT_EQ(slow.size(), 24u);
  EXPECT_EQ(slow, jumped);
  EXPECT_LT(jumpFrames * 3, slowFrames);
}

// One tween of each row, and a float tween made before it that starts later from the ball's x:
// frame by frame, that start is what the row's tween showed on the step before.
struct MergedRow {
  Ease ease;
  float duration, delay;
  int loops;
  LoopType loopType;
  bool unscaled;
};

// The frame, the time and the bits of the ball's position and of the follower's value, looked at
// every tenth of a second at least (merged frames stop there).
std::vector<Sight> PlayRow(const MergedRow& row, bool jumps, int* framesRun) {
  HeadlessApp app(5);
  app.SetFastForward(jumps);
  app.SetTimeJumps(jumps);
  GameObject* ball = GameObject::Create("Ball");
  float followed = 0;
  Tweens::Float(
      ball, [ball] { return ball->transform().localPosition.x; },
      [&followed](float v) { followed = v; }, 9, 0.8f)
      .SetDelay(row.delay + 0.29f);
  Tweens::MoveLocal(ball, {3.3f, -1.7f, 0}, row.duration)
      .SetEase(row.ease)
      .SetDelay(row.delay)
      .SetLoops(row.loops, row.loopType)
      .SetUnscaled(row.unscaled);
  std::vector<Sight> sights;
  *framesRun = 0;
  while (app.app().tweens().Count() > 0 && *framesRun < 2000) {
    app.Frame(Time::time() + 0.1);
    ++*framesRun;
    const Vec3 at = ball->transform().localPosition;
    sights.push_back({Time::frameCount(), Time::time(), {Bits(at.x), Bits(at.y), Bits(followed)}});
  }
  return sights;
}

TEST(EngineTimeJumps, MergedTweenStepsEndOnTheBitsOfSingleSteps) {
  const MergedRow rows[] = {
      {Ease::Linear, 1.3f, 0, 1, LoopType::Restart, false},
      {Ease::InSine, 0.37f, 0.21f, 1, LoopType::Restart, false},
      {Ease::OutSine, 0.9f, 0.05f, 2, LoopType::Restart, false},
      {Ease::InOutSine, 0.61f, 0, 3, LoopType::Yoyo, false},
      {Ease::InQuad, 0.05f, 0.4f, 1, LoopType::Restart, false},
      {Ease::OutQuad, 2.2f, 0.13f, 1, LoopType::Restart, true},
      {Ease::InOutQuad, 0.7f, 0, 2, LoopType::Yoyo, false},
      {Ease::InCubic, 1.1f, 0.33f, 1, LoopType::Restart, false},
      {Ease::OutCubic, 0.45f, 0, 4, LoopType::Restart, true},
      {Ease::InOutCubic, 0.8f, 0.08f, 1, LoopType::Restart, false},
      {Ease::InBack, 0.25f, 0, 3, LoopType::Yoyo, false},
      {Ease::OutBack, 1.7f, 0.5f, 1, LoopType::Restart, false},
      {Ease::InOutBack, 0.66f, 0.02f, 2, LoopType::Restart, false},
      {Ease::OutBounce, 1.0f, 0, 1, LoopType::Restart, false},
      {Ease::OutElastic, 0.95f, 0.27f, 2, LoopType::Yoyo, true},
  };
  int slowFrames = 0, jumpFrames = 0;
  for (const MergedRow& row : rows) {
    SCOPED_TRACE(::testing::Message() << "ease " << static_cast<int>(row.ease) << ", "
                                      << row.duration << " s after " << row.delay << " s");
    int slowRun = 0, jumpRun = 0;
    const auto slow = PlayRow(row, false, &slowRun);
    const auto jumped = PlayRow(row, true, &jumpRun);
    ASSERT_EQ(slow.back().frame, jumped.back().frame) << "the tweens end on the same frame";
    // Every frame the merged run shows is the frame by frame run's at that frame.
    size_t k = 0;
    for (const Sight& sight : jumped) {
      while (k < slow.size() && slow[k].frame < sight.frame) ++k;
      ASSERT_LT(k, slow.size());
      EXPECT_EQ(slow[k], sight);
    }
    slowFrames += slowRun;
    jumpFrames += jumpRun;
  }
  EXPECT_LT(jumpFrames * 2, slowFrames) << "frames in which tweens only move are merged";
}

// A merged frame whose last step ends a tween: what its callback sees of the tweens listed before
// and after it (they may write the same values), and what it does to them.
struct Stage {
  std::vector<GameObject*> balls;
  std::vector<Sight> sights;
  Tween* later = nullptr;  // tweens a callback changes
  Tween* soon = nullptr;

  GameObject* Ball(GameObject* parent = nullptr) {
    GameObject* ball = GameObject::Create("Ball");
    if (parent) ball->SetParent(parent);
    balls.push_back(ball);
    return ball;
  }
  Sight Seen() const {
    Sight sight{Time::frameCount(), Time::time(), {}};
    for (GameObject* ball : balls) {
      const Transform& t = ball->transform();
      for (float v : {t.localPosition.x, t.localPosition.y, t.position().x, t.localScale.x,
                      t.localRotation}) {
        sight.bits.push_back(Bits(v));
      }
    }
    return sight;
  }
  void Look() { sights.push_back(Seen()); }
};

struct CallbackRow {
  const char* name;
  void (*build)(Stage& stage);
};

// Two tweens on each of two values, and ends in between them.
void TweensAroundAnEnd(Stage& stage, GameObject* a, GameObject* b) {
  Tweens::MoveLocal(a, {2.5f, 1.25f, 0}, 1.13f).SetEase(Ease::InOutSine);
  Tweens::Scale(b, {1.7f, 1.7f, 1}, 0.97f);
  Tweens::Delay(nullptr, 0.31f).OnComplete([&stage] { stage.Look(); });
  Tweens::MoveLocal(a, {-1.5f, 0.5f, 0}, 0.83f).SetEase(Ease::OutBack);
  Tweens::Rotate(b, 75, 0.71f).SetDelay(0.05f).OnComplete([&stage] { stage.Look(); });
}

struct CallbackRun {
  std::vector<Sight> callbacks;  // what the callbacks saw
  std::vector<Sight> frames;     // what each frame showed after its tweens
};

CallbackRun PlayCallbacks(const CallbackRow& row, bool jumps) {
  HeadlessApp app(3);
  app.SetFastForward(jumps);
  app.SetTimeJumps(jumps);
  app.Step(2);
  Stage stage;
  row.build(stage);
  CallbackRun run;
  while (app.app().tweens().Count() > 0 && run.frames.size() < 1000) {
    app.Frame();
    run.frames.push_back(stage.Seen());
  }
  run.callbacks = stage.sights;
  return run;
}

TEST(EngineTimeJumps, MergedFramesShowCallbacksWhatFrameByFrameShows) {
  const CallbackRow rows[] = {
      {"two tweens on one value around an end",
       [](Stage& stage) { TweensAroundAnEnd(stage, stage.Ball(), stage.Ball()); }},
      {"an end that kills tweens before and after it",
       [](Stage& stage) {
         GameObject* a = stage.Ball();
         Tweens::MoveLocal(a, {3, 1, 0}, 1.21f).SetId("before");
         Tweens::Delay(nullptr, 0.29f).OnComplete([&stage] {
           stage.Look();
           Tweens::Kill("before", true);
           Tweens::Kill("after");
           stage.Look();
         });
         Tweens::MoveLocal(a, {-2, 1, 0}, 0.9f).SetId("after");
         Tweens::Rotate(a, 40, 1.4f);
       }},
      {"an end that delays a later tween, gives one a callback and adds one",
       [](Stage& stage) {
         GameObject* a = stage.Ball();
         GameObject* b = stage.Ball();
         Tweens::Scale(a, {0.5f, 0.5f, 1}, 1.05f);
         Tweens::Delay(nullptr, 0.37f).OnComplete([&stage, a, b] {
           stage.Look();
           stage.later->SetDelay(0.2f);
           stage.soon->OnUpdate([&stage] { stage.Look(); });
           Tweens::MoveLocal(b, {0, -2, 0}, 0.43f).OnComplete([&stage] { stage.Look(); });
           Tweens::Rotate(a, -30, 0.6f);
         });
         stage.later = &Tweens::MoveLocal(b, {4, 0, 0}, 1.3f);
         stage.soon = &Tweens::Rotate(a, 20, 0.47f);
       }},
      {"a world move under a moving parent",
       [](Stage& stage) {
         GameObject* parent = stage.Ball();
         GameObject* child = stage.Ball(parent);
         // The child's world position is worked out from where the parent is at that moment.
         Tweens::Move(child, {-3, 0, 0}, 0.8f);
         Tweens::MoveLocal(parent, {1, 2, 0}, 0.95f);
         Tweens::Delay(nullptr, 0.33f).OnComplete([&stage] { stage.Look(); });
         TweensAroundAnEnd(stage, parent, child);
       }},
      {"a float tween that reads a moving value",
       [](Stage& stage) {
         GameObject* a = stage.Ball();
         GameObject* b = stage.Ball();
         Tweens::MoveLocal(a, {2, 2, 0}, 0.9f).OnComplete([&stage] { stage.Look(); });
         Tweens::Delay(nullptr, 0.27f).OnComplete([&stage] { stage.Look(); });
         Tweens::Float(
             b, [b] { return b->transform().localRotation; },
             [a, b](float v) { b->transform().localRotation = v + a->transform().localPosition.x; },
             30, 0.7f);
       }},
  };
  size_t slowFrames = 0, jumpFrames = 0;
  for (const CallbackRow& row : rows) {
    SCOPED_TRACE(row.name);
    const CallbackRun slow = PlayCallbacks(row, false);
    const CallbackRun jumped = PlayCallbacks(row, true);
    ASSERT_GT(slow.callbacks.size(), 1u);
    EXPECT_EQ(slow.callbacks, jumped.callbacks);
    // Every frame the merged run shows is the frame by frame run's at that frame.
    size_t k = 0;
    for (const Sight& sight : jumped.frames) {
      while (k < slow.frames.size() && slow.frames[k].frame < sight.frame) ++k;
      ASSERT_LT(k, slow.frames.size());
      EXPECT_EQ(slow.frames[k], sight);
    }
    slowFrames += slow.frames.size();
    jumpFrames += jumped.frames.size();
  }
  EXPECT_LT(jumpFrames * 2, slowFrames) << "frames in which tweens only move are merged";
}

class Counter : public Component {
 public:
  std::vector<float> loopSums, waitSums;
  int loopEnd = 0, waitEnd = 0, quietEnd = 0, stepsEnd = 0, stepLoopEnd = 0;
  double stepsAt = 0, stepLoopAt = 0;

  Sequence Loop(float seconds) {
    float t = 0;
    while (t < seconds) {
      loopSums.push_back(t);
      co_await NextFrame();
      t += Time::deltaTime();
    }
    loopEnd = Time::frameCount();
  }
  Sequence Waited(float seconds) {
    co_await WaitFrameTime(seconds, [this](float t) { waitSums.push_back(t); });
    waitEnd = Time::frameCount();
  }
  Sequence Quiet(float seconds) {
    co_await WaitFrameTime(seconds);
    quietEnd = Time::frameCount();
  }
  Sequence StepLoop(int steps) {
    for (int k = 0; k < steps; ++k) co_await PhysicsStep();
    stepLoopEnd = Time::frameCount();
    stepLoopAt = App::Current().clock().fixedTime;
  }
  Sequence Stepped(int steps) {
    co_await PhysicsSteps(steps);
    stepsEnd = Time::frameCount();
    stepsAt = App::Current().clock().fixedTime;
  }
};

TEST(EngineTimeJumps, CountedWaitsEndWhereTheirPerFrameLoopsEnd) {
  for (const float seconds : {0.0f, 0.01f, 0.5f, 0.7f, 1.0f / 3}) {
    SCOPED_TRACE(seconds);
    HeadlessApp app(1);
    auto* counter = GameObject::Create("Counter")->AddComponent<Counter>();
    counter->StartSequence(counter->Loop(seconds));
    counter->StartSequence(counter->Waited(seconds));
    app.Step(60);
    EXPECT_EQ(counter->loopSums, counter->waitSums) << "the same sums shown on the same frames";
    EXPECT_EQ(counter->loopEnd, counter->waitEnd);
  }
  for (const int steps : {1, 2, 7, 31}) {
    SCOPED_TRACE(steps);
    HeadlessApp app(1);
    app.Step(3);
    auto* counter = GameObject::Create("Counter")->AddComponent<Counter>();
    counter->StartSequence(counter->StepLoop(steps));
    counter->StartSequence(counter->Stepped(steps));
    app.Step(60);
    EXPECT_EQ(counter->stepLoopEnd, counter->stepsEnd);
    EXPECT_EQ(counter->stepLoopAt, counter->stepsAt);
  }
}

TEST(EngineTimeJumps, CountedWaitsEndOnTheSameFrameWhenFramesAreMerged) {
  for (const bool jumps : {false, true}) {
    HeadlessApp app(1);
    app.SetFastForward(jumps);
    app.SetTimeJumps(jumps);
    app.Step(2);
    auto* counter = GameObject::Create("Counter")->AddComponent<Counter>();
    counter->StartSequence(counter->Waited(0.7f));
    counter->StartSequence(counter->Stepped(23));
    int frames = 0;
    while (app.app().sequences().RunningCount() > 0) {
      app.Frame();
      ++frames;
    }
    EXPECT_EQ(counter->waitEnd, 2 + 42) << "0.7 s of 1/60 s frames, summed in float";
    // Two frames in, one 0.02 s step had run; the 23rd after it, at 0.48 s, runs in frame 29.
    EXPECT_EQ(counter->stepsEnd, 29);
    EXPECT_NEAR(counter->stepsAt, 0.48, 1e-6);
    if (jumps) {
      EXPECT_LE(frames, 3);
    }
  }
}

// A wait that presents nothing is counted ahead instead of summed every frame: it must still end
// where the loop ends when the time scale changes while it waits (another step time), stops the
// clock, and when frames are merged right after such a change.
TEST(EngineTimeJumps, QuietFrameTimeWaitsEndWithTheirLoopsWhateverTheTimeScale) {
  struct Case {
    float seconds;
    std::vector<std::pair<int, float>> scales;  // from this frame on, this time scale
  };
  const std::vector<Case> cases = {
      {0.5f, {}},
      {0.5f, {{10, 0.5f}}},
      {0.7f, {{5, 0.0f}, {20, 1.0f}}},
      {1.0f / 3, {{2, 0.25f}, {12, 1.0f}}},
      {0.5f, {{3, 2.0f}, {9, 1.0f}}},
      {0.02f, {{3, 0.5f}}},
      // Begun at another time scale, then frames merged at 1.
      {0.5f, {{0, 0.5f}, {12, 1.0f}}},
      {0.7f, {{0, 2.0f}, {6, 1.0f}}},
  };
  constexpr int kStartFrame = 2;
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << test.seconds << " s, " << test.scales.size() << " changes");
    int loopEnd = 0;
    for (const bool jumps : {false, true}) {
      SCOPED_TRACE(jumps ? "frames merged" : "frame by frame");
      HeadlessApp app(1);
      app.SetFastForward(jumps);
      app.SetTimeJumps(jumps);
      size_t next = 0;
      const auto frame = [&] {
        for (; next < test.scales.size() && test.scales[next].first <= Time::frameCount(); ++next) {
          Time::SetTimeScale(test.scales[next].second);
        }
        // Frames are merged only at a time scale of 1: never past the next change.
        const double notPast =
            next < test.scales.size()
                ? Time::time() + (test.scales[next].first - Time::frameCount() - 0.5) / 60
                : -1;
        // Frame by frame until the walks have seen a step time.
        if (Time::frameCount() < kStartFrame) {
          app.Step(1);
        } else {
          app.Frame(notPast);
        }
      };
      while (Time::frameCount() < kStartFrame) frame();
      auto* counter = GameObject::Create("Counter")->AddComponent<Counter>();
      // Merged, the quiet wait alone: no other wait bounds the frames merged.
      if (!jumps) {
        counter->StartSequence(counter->Loop(test.seconds));
        counter->StartSequence(counter->Waited(test.seconds));
      }
      counter->StartSequence(counter->Quiet(test.seconds));
      for (int frames = 0; app.app().sequences().RunningCount() > 0 && frames < 200; ++frames) {
        frame();
      }
      ASSERT_GT(counter->quietEnd, kStartFrame);
      if (!jumps) {
        loopEnd = counter->loopEnd;
        EXPECT_EQ(counter->waitEnd, loopEnd) << "the presented wait, summed";
      }
      EXPECT_EQ(counter->quietEnd, loopEnd);
    }
  }
}

// A driver waits on its own deadline (a tap repeated every half second while a popup opens): a
// long tween would carry a jump past it, and the next tap would come on another frame.
TEST(EngineTimeJumps, RunUntilAndAdvanceEndOnTheFrameTheirDeadlineEndsFrameByFrame) {
  for (const double seconds : {0.5, 0.01, 1.0 / 3, 2.05}) {
    SCOPED_TRACE(seconds);
    std::vector<int> ends;
    for (const bool jumps : {false, true}) {
      HeadlessApp app(1);
      app.SetFastForward(jumps);
      app.SetTimeJumps(jumps);
      app.Step(5);
      GameObject* ball = GameObject::Create("Ball");
      Tweens::Move(ball, {4, 0, 0}, 3.0f);
      EXPECT_FALSE(app.RunUntil([] { return false; }, seconds));
      ends.push_back(Time::frameCount());
      app.Advance(seconds);
      ends.push_back(Time::frameCount());
    }
    EXPECT_EQ(ends[0], ends[2]) << "RunUntil";
    EXPECT_EQ(ends[1], ends[3]) << "Advance";
  }
}

}  // namespace
