// The interface tween: its styles, loops, zero duration, delays, setup errors, and the static
// helpers that find or add an element's animation.

#include "framework/ui/ui_animation.h"

#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"
#include "platform/ui.h"

using Orvex::UIAnimation;
using platform::GameObject;

namespace {

// The app advances 1/60 s with each step, so the tests convert seconds to frames with this.
constexpr int kFramesPerSecond = 60;

class UIAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Log::Clear();
    element = GameObject::Create("Card");
    rect = element->AddComponent<platform::RectTransform>();
  }
  // The added half rounds to the nearest frame. A plain cast would drop a whole frame whenever the
  // product comes out just below an integer.
  void Seconds(double seconds) { app.Step(static_cast<int>(seconds * kFramesPerSecond + 0.5)); }

  platform::HeadlessApp app{1};
  GameObject* element = nullptr;
  platform::RectTransform* rect = nullptr;
};

TEST_F(UIAnimationTest, EachStyleEasesTheBlendAndLandsOnTheEndValue) {
  struct Case {
    UIAnimation::Style style;
    // The cubic styles give 0.5 * 0.5 * 0.5 = 0.125 for ease-in and 1 - 0.125 = 0.875 for
    // ease-out; the custom curve gives 0.5 * 0.5 = 0.25.
    float halfway;  // progress at half the duration
  };
  const Case cases[] = {
      {UIAnimation::Style::Linear, 0.5f},
      {UIAnimation::Style::EaseIn, 0.125f},
      {UIAnimation::Style::EaseOut, 0.875f},
      {UIAnimation::Style::Custom, 0.25f},  // the curve p * p
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    rect->sizeDelta = {0, 0};
    // Held by a Ref because the animation is destroyed when it ends, and the last check of the
    // loop asks about it after that.
    platform::Ref<UIAnimation> grow = UIAnimation::Width(element, 100, 300, 1);
    grow->style = c.style;
    // Set for all four styles, but only Custom may use it: Linear would otherwise reach 0.25 at
    // the halfway point, not 0.5.
    grow->animationCurve = [](float p) { return p * p; };
    grow->Play();
    EXPECT_TRUE(grow->IsPlaying());
    Seconds(0.5);
    // From 100 to 300 the expected widths are 200, 125, 275 and 150 in the order of the cases.
    EXPECT_NEAR(rect->sizeDelta.x, 100 + 200 * c.halfway, 0.5f);
    EXPECT_NEAR(grow->elapsedTime, 0.5f, 1e-3f);
    // Brings the total to 1.1 s, a little past the duration, so the final value is written and the
    // animation is gone.
    Seconds(0.6);
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 300);
    EXPECT_FALSE(grow) << "a helper's animation removes itself when it ends";
  }
  // A curve may overshoot: the blend is not clamped.
  UIAnimation* custom = UIAnimation::Height(element, 0, 100, 1);
  custom->style = UIAnimation::Style::Custom;
  custom->animationCurve = [](float p) { return p * 1.5f; };
  // Progress is asked directly, so no playing is needed. A result of 1.5 would take this blend
  // from 0 to 100 on to 150.
  EXPECT_FLOAT_EQ(custom->Progress(1), 1.5f);
}

TEST_F(UIAnimationTest, AReverseLoopOfTheOpacityAlternatesForEver) {
  // Added by hand and not through a helper, so the loop type and the values are set here before
  // Play.
  UIAnimation* fade = element->AddComponent<UIAnimation>();
  fade->type = UIAnimation::Type::Alpha;
  fade->loopType = UIAnimation::LoopType::Reverse;
  fade->fromValue = 0;
  fade->toValue = 1;
  fade->duration = 0.5f;
  int finished = 0;
  fade->onAnimationFinished.push_back([&](GameObject*) { ++finished; });
  fade->Play();
  // Fetched after Play, since that is what adds the missing group.
  auto* group = element->GetComponent<platform::CanvasGroup>();
  ASSERT_NE(group, nullptr) << "an opacity group is added when missing";
  EXPECT_TRUE(fade->canvasGroupAdded);
  EXPECT_FALSE(group->blocksRaycasts) << "the added group lets touches through";
  // Each pass lasts 0.5 s, so the opacity is near the middle after 0.25 s and at an end after 0.5
  // s. One frame moves it by 1/30, which the tolerance of 0.05 covers.
  const float ends[] = {1, 0, 1, 0, 1, 0};
  for (float end : ends) {
    Seconds(0.25);
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    Seconds(0.25);
    EXPECT_NEAR(group->alpha, end, 0.05f);
  }
  EXPECT_TRUE(fade->IsPlaying());
  EXPECT_EQ(finished, 0) << "a loop never finishes";
}

TEST_F(UIAnimationTest, ZeroDurationJumpsToTheEndOnItsFirstFrameAndCleansUp) {
  GameObject* seen = nullptr;
  float alphaAtEnd = -1;
  platform::Ref<UIAnimation> fade = UIAnimation::Alpha(element, 0.2f, 0.8f, 0);
  bool destroyedWhenFinished = false;
  // The component can still be read while its listeners run, although it is already marked as
  // destroyed.
  fade->onAnimationFinished.push_back(
      [&](GameObject*) { destroyedWhenFinished = fade->isDestroyed; });
  fade->onAnimationFinished.push_back([&](GameObject* e) {
    seen = e;
    // The opacity has to be read inside the listener, because the group that holds it is removed
    // together with the animation.
    alphaAtEnd = e->GetComponent<platform::CanvasGroup>()->alpha;
  });
  fade->Play();
  app.Step();
  EXPECT_FLOAT_EQ(alphaAtEnd, 0.8f);
  EXPECT_EQ(seen, element);
  EXPECT_TRUE(destroyedWhenFinished) << "marked before the listeners run";
  EXPECT_FALSE(fade);
  EXPECT_EQ(element->GetComponent<UIAnimation>(), nullptr) << "destroyed on finish";
  EXPECT_EQ(element->GetComponent<platform::CanvasGroup>(), nullptr)
      << "with the opacity group it had added";
}

TEST_F(UIAnimationTest, DelayFirstFrameAndCurrentValueStart) {
  element->transform().localScale.x = 0.4f;
  // This overload takes no start value: the blend begins at the 0.4 set above.
  UIAnimation* grow = UIAnimation::ScaleX(element, 1, 0.5f);  // from the current scale
  grow->startDelay = 0.5f;
  grow->Play();
  EXPECT_FALSE(grow->IsPlaying()) << "waits for its delay first";
  Seconds(0.4);
  EXPECT_FLOAT_EQ(element->transform().localScale.x, 0.4f);
  // The total is now 0.75 s, which is 0.25 s after the delay and half of the duration, so the
  // scale should be about 0.4 + 0.6 * 0.5 = 0.7.
  Seconds(0.35);
  EXPECT_TRUE(grow->IsPlaying());
  EXPECT_NEAR(element->transform().localScale.x, 0.4f + 0.6f * 0.5f, 0.05f);

  UIAnimation* turn = UIAnimation::RotationZ(element, 30, 90, 1);
  // Without this flag the element keeps its present value until the animation runs, as the delayed
  // scale above did.
  turn->startOnFirstFrame = true;
  turn->Play();
  EXPECT_FLOAT_EQ(element->transform().localRotation, 30) << "the start value is applied at once";
}

TEST_F(UIAnimationTest, SetupErrorsAreLoggedAndNothingStarts) {
  UIAnimation* custom = UIAnimation::PositionX(element, 0, 10, 1);
  custom->style = UIAnimation::Style::Custom;  // but no curve
  custom->Play();
  EXPECT_FALSE(custom->IsPlaying());
  EXPECT_TRUE(platform::Log::Contains("the PositionX animation of \"Card\": it has no curve"));

  // Has neither a graphic nor a rectangle, so the colour and the position animation each fail for
  // their own reason, and the log names the type and the object.
  GameObject* bare = GameObject::Create("Bare");
  UIAnimation* tint = UIAnimation::Color(bare, platform::Color::White(), 1);
  tint->Play();
  EXPECT_FALSE(tint->IsPlaying());
  EXPECT_TRUE(platform::Log::Contains("the Color animation of \"Bare\": it has no graphic"));
  UIAnimation* move = UIAnimation::PositionY(bare, 5, 1);
  move->Play();
  EXPECT_TRUE(platform::Log::Contains("the PositionY animation of \"Bare\": it has no rectangle"));
}

TEST_F(UIAnimationTest, HelpersReuseTheLiveAnimationAndWorkByGroupName) {
  UIAnimation* first = UIAnimation::PositionX(element, 10, 1);
  EXPECT_TRUE(first->destroyOnFinish);
  EXPECT_TRUE(first->useCurrentFrom);
  // Passing a start value to the same animation switches off the use of the current one, so
  // settings from the first call do not linger.
  UIAnimation* again = UIAnimation::PositionX(element, 0, 20, 2);
  EXPECT_EQ(again, first) << "the first live animation of the type is reused";
  EXPECT_FALSE(again->useCurrentFrom);
  EXPECT_FLOAT_EQ(again->toValue, 20);
  // GetAnimation only searches and gives null when there is none; it does not add one as the other
  // helpers do.
  EXPECT_EQ(UIAnimation::GetAnimation(element, UIAnimation::Type::Width), nullptr);

  // The colour animation needs a graphic on the element to write to.
  auto* image = element->AddComponent<platform::Image>();
  UIAnimation* tint = UIAnimation::Color(element, platform::Color::Black(), 1);
  UIAnimation* wide = UIAnimation::Width(element, 50, 1);
  tint->id = "intro";
  wide->id = "intro";
  EXPECT_EQ(UIAnimation::GetAnimationsById(element, "intro").size(), 2u);
  UIAnimation::PlayAllById(element, "intro");
  EXPECT_TRUE(tint->IsPlaying() && wide->IsPlaying());
  // This one was given no id, so playing the group leaves it idle.
  EXPECT_FALSE(first->IsPlaying());
  Seconds(0.5);
  // Halfway through a linear change from white to black the red channel is at 0.5.
  EXPECT_NEAR(image->color.r, 0.5f, 0.02f);
  UIAnimation::StopAllById(element, "intro");
  EXPECT_FALSE(tint->IsPlaying() || wide->IsPlaying());
  const float stopped = image->color.r;
  Seconds(0.2);
  EXPECT_FLOAT_EQ(image->color.r, stopped) << "a stopped animation no longer writes";

  UIAnimation::DestroyAllAnimations(element);
  EXPECT_EQ(UIAnimation::GetAnimation(element, UIAnimation::Type::Color), nullptr);
  // The destroyed animations are still attached until the frame ends, so the lookup has to skip
  // them and add a new one.
  UIAnimation* fresh = UIAnimation::GetUIAnimation(element, UIAnimation::Type::Color);
  EXPECT_NE(fresh, tint) << "a destroyed animation is not handed out again";
  app.Step();
  // After a frame the destroyed ones are gone and only the new animation is left.
  EXPECT_EQ(element->GetComponents<UIAnimation>().size(), 1u);
}

}  // namespace
