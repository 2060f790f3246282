/*
 * Runs tweens on one object in a headless app and checks where it stands after a set stretch of
 * game time. The fixture makes a new app and object for each test, and the tests move time on with
 * Advance or Step. Time passes in whole frames, so checks made part way leave some room while end
 * values are compared exactly.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_app.h"
#include "platform/tween.h"

using namespace platform;

namespace {

class EngineTweens : public ::testing::Test {
 protected:
  HeadlessApp app{1};
  GameObject* object = GameObject::Create("T");
};

TEST_F(EngineTweens, MoveLandsExactlyOnTimeAndCallsBack) {
  int starts = 0, completes = 0;
  double completedAt = 0;
  Tweens::Move(object, {3, -2, 0}, 0.5f)
      .SetEase(Ease::OutBack)
      .OnStart([&] { ++starts; })
      .OnComplete([&] {
        ++completes;
        completedAt = Time::time();
      });
  app.Advance(0.25);
  // OutBack runs past its target and comes back, so the object is off the target here and has to
  // end exactly on it.
  EXPECT_NE(object->transform().position(), (Vec3{3, -2, 0}));
  app.Advance(0.3);
  EXPECT_EQ(object->transform().position(), (Vec3{3, -2, 0}));
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completes, 1);
  // Completion can only fall on a frame, hence the slack of one frame.
  EXPECT_NEAR(completedAt, 0.5, 1.0 / 60 + 1e-6);
}

TEST_F(EngineTweens, DelayPathScaleRotate) {
  Tweens::Path(object, {{1, 0, 0}, {1, 1, 0}}, 0.4f).SetDelay(0.2f).SetEase(Ease::Linear);
  app.Advance(0.17);  // 11 frames: still in the delay
  EXPECT_EQ(object->transform().position(), Vec3{});
  app.Advance(0.23);  // 0.2 s into the path of length 2: at the corner
  // 25 frames are about 0.417 s, or 0.217 s of path, so linear motion may be 0.08 past the corner.
  EXPECT_NEAR(object->transform().position().x, 1, 0.1);
  EXPECT_NEAR(object->transform().position().y, 0, 0.1);
  app.Advance(0.3);
  EXPECT_EQ(object->transform().position(), (Vec3{1, 1, 0}));

  Tweens::Scale(object, {2, 2, 1}, 0.1f);
  Tweens::Rotate(object, 90, 0.1f);
  app.Advance(0.2);
  EXPECT_EQ(object->transform().localScale, (Vec3{2, 2, 1}));
  EXPECT_EQ(object->transform().localRotation, 90);
}

TEST_F(EngineTweens, PunchAndShakeReturnToTheStart) {
  object->transform().localScale = {1, 1, 1};
  Tweens::PunchScale(object, {0.5f, 0.5f, 0}, 0.3f);
  Tweens::ShakeRotation(object, 0.3f, 30);
  app.Advance(0.1);
  EXPECT_NE(object->transform().localScale, Vec3::One());
  app.Advance(0.3);
  EXPECT_EQ(object->transform().localScale, Vec3::One());
  EXPECT_EQ(object->transform().localRotation, 0);
}

TEST_F(EngineTweens, NamedTweensCanBeKilledAndDieWithTheirObject) {
  bool completed = false;
  Tweens::Rotate(object, 10, 1).SetId("HintAnimation").SetLoops(-1, LoopType::Yoyo);
  EXPECT_TRUE(Tweens::IsTweening("HintAnimation"));
  EXPECT_EQ(Tweens::Kill("HintAnimation"), 1);
  app.Step();
  EXPECT_FALSE(Tweens::IsTweening("HintAnimation"));

  Tweens::Move(object, {5, 5, 0}, 0.2f).OnComplete([&] { completed = true; });
  GameObject::Destroy(object);
  // Longer than the 0.2 s tween, so one that outlived its object would have completed.
  app.Advance(0.5);
  EXPECT_FALSE(completed) << "no callbacks for a destroyed target";
  EXPECT_EQ(app.app().tweens().Count(), 0u);
}

}  // namespace
