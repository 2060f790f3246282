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

  Sequence WaitThenMark(float seconds) {
    co_await Wait(seconds);
    marks.push_back(Time::time());
  }
  Sequence PollCounter() {
    co_await PollUntil([this] {
      ++polls;
      return counter == 0;
    });
    marks.push_back(Time::time());
  }
  Sequence Parent() {
    marks.push_back(-1);
    co_await WaitThenMark(0.25f);
    marks.push_back(-2);
  }
  Sequence Hold(std::shared_ptr<int> held) {
    co_await Wait(100);
    ++*held;
  }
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
  HeadlessApp app{1};
  Sequencer* sequencer = GameObject::Create("S")->AddComponent<Sequencer>();
};

TEST_F(EngineSequences, WaitResumesOnTheFirstFrameAtOrPastItsTime) {
  sequencer->StartSequence(sequencer->WaitThenMark(0.5f));
  app.Advance(0.47);  // 29 frames
  EXPECT_TRUE(sequencer->marks.empty());
  app.Advance(0.04);
  ASSERT_EQ(sequencer->marks.size(), 1u);
  EXPECT_NEAR(sequencer->marks[0], 0.5, 1.0 / 60 + 1e-6);
}

TEST_F(EngineSequences, PollChecksAtOnceThenEveryTenthOfASecond) {
  sequencer->counter = 0;
  sequencer->StartSequence(sequencer->PollCounter());
  EXPECT_EQ(sequencer->marks.size(), 1u) << "a condition that holds does not wait";

  sequencer->marks.clear();
  sequencer->polls = 0;
  sequencer->counter = 1;
  sequencer->StartSequence(sequencer->PollCounter());
  app.Advance(1.0);
  // One check at the start, then one per 0.1 s.
  EXPECT_GE(sequencer->polls, 10);
  EXPECT_LE(sequencer->polls, 12);
  sequencer->counter = 0;
  const double released = Time::time();
  app.Advance(0.2);
  ASSERT_EQ(sequencer->marks.size(), 1u);
  EXPECT_LE(sequencer->marks[0] - released, 0.1 + 1e-6);
}

TEST_F(EngineSequences, AwaitingAnotherSequenceWaitsForItsEnd) {
  sequencer->StartSequence(sequencer->Parent());
  EXPECT_EQ(sequencer->marks, (std::vector<double>{-1}));
  app.Advance(0.3);
  ASSERT_EQ(sequencer->marks.size(), 3u);
  EXPECT_EQ(sequencer->marks[2], -2);
}

TEST_F(EngineSequences, NextFrameAndEndOfFrame) {
  sequencer->StartSequence(sequencer->Frames());
  app.Step(3);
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
  sequencer->gameObject()->SetActive(true);
  app.Advance(0.5);
  EXPECT_TRUE(sequencer->marks.empty()) << "deactivation stops the object's sequences";

  auto* other = GameObject::Create("Other")->AddComponent<Sequencer>();
  handle = other->StartSequence(other->WaitThenMark(0.2f));
  GameObject::Destroy(other->gameObject());
  app.Advance(0.5);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(app.app().sequences().RunningCount(), 0u);
}

// Starts a sequence as it is disabled: on its destroy that sequence outlives it.
class Farewell : public Sequencer {
 public:
  SequenceHandle* farewell = nullptr;

 protected:
  void OnDisable() override { *farewell = StartSequence(WaitThenMark(0.2f)); }
};

TEST_F(EngineSequences, SequencesStopWhenTheirOwnerGoesHoweverItGoes) {
  // Only components that started a sequence have any to stop; one started during a destroy
  // belongs to no live component and is stopped by the next destroy, as it always was.
  enum class Way { Object, Component, Deactivation, StartedAsDestroyed };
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
  ASSERT_EQ(held.use_count(), 3);
  sequencer->StopSequence(handle);
  app.Step(1);
  EXPECT_EQ(held.use_count(), 2);
  sequencer->gameObject()->SetActive(false);
  app.Step(1);
  EXPECT_EQ(held.use_count(), 1);
  EXPECT_EQ(*held, 0);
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
      if (i % 5 == 0)
        co_await PollUntil([this] { return marks.size() % 2 == 0 || Time::time() > 3; });
    }
  }
};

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
  EXPECT_EQ(slow, fast) << "same times, same draws";
  EXPECT_LT(fastFrames * 3, slowFrames) << "and far fewer frames";
}

}  // namespace
