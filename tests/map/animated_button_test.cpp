/*
 * Drives a button that animates its press and runs its listeners after a short delay, using
 * simulated taps and clock advances in a headless app. The fixture places one such button on a
 * canvas and records the time of each click, so tests can check both whether and when the action
 * ran. Tests change the button's state before the press or during the delay, then advance past the
 * delay before they count clicks.
 */
#include "map/animated_button.h"

#include <gtest/gtest.h>

#include "map/ui_animator.h"
#include "platform/headless/headless_app.h"
#include "platform/ui.h"

using namespace platform;

namespace {

class AnimatedButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    object = GameObject::Create("Button", canvas);
    object->AddComponent<RectTransform>()->sizeDelta = {200, 100};
    object->AddComponent<Image>();
    UiAnimator::AddButtonAnimator(*object);
    button = object->AddComponent<AnimatedButton>();
    button->onClick().AddListener([this] { clicks.push_back(Time::time()); });
    app.Step();
  }

  HeadlessApp app{5};
  GameObject* object = nullptr;
  AnimatedButton* button = nullptr;
  std::vector<double> clicks;
};

TEST_F(AnimatedButtons, PressRunsTheActionOnceATenthOfASecondLater) {
  ASSERT_TRUE(app.TapUI(object));
  const double pressed = Time::time();
  EXPECT_EQ(object->GetComponent<UiAnimator>()->currentState(), "Pressed");
  EXPECT_TRUE(clicks.empty()) << "the press animation starts before the action";
  app.Advance(1.0);
  ASSERT_EQ(clicks.size(), 1u);
  // The press lands in the frame before the tap's release frame.
  EXPECT_NEAR(clicks[0] - pressed, AnimatedButton::kClickDelay, 1.5 / 60);
  EXPECT_EQ(object->GetComponent<UiAnimator>()->currentState(), "Normal");
  EXPECT_EQ(object->transform().localScale, Vec3::One());
}

TEST_F(AnimatedButtons, ClearedInteractableIgnoresPresses) {
  button->interactable = false;
  app.TapUI(object);
  app.Advance(0.5);
  EXPECT_TRUE(clicks.empty());
  EXPECT_NE(object->GetComponent<UiAnimator>()->currentState(), "Pressed");
}

TEST_F(AnimatedButtons, DirectPressSkipsInteractableButNotActivity) {
  button->interactable = false;
  button->Press();
  // Longer than the click delay, so a press that was accepted has run its action by now.
  app.Advance(0.2);
  EXPECT_EQ(clicks.size(), 1u);

  object->SetActive(false);
  button->Press();
  app.Advance(0.2);
  EXPECT_EQ(clicks.size(), 1u);
}

// The tap is accepted, but the object goes inactive before the delay ends, so the pending action
// is dropped.
TEST_F(AnimatedButtons, ButtonDisabledDuringTheDelayNeverFires) {
  app.TapUI(object);
  object->SetActive(false);
  app.Advance(0.3);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(AnimatedButtons, WorksWithoutAnAnimator) {
  GameObject* plain = GameObject::Create("Plain", GameObject::Find("Canvas"));
  // The 300 unit offset keeps this button clear of the fixture's, so the tap has one target.
  plain->AddComponent<RectTransform>()->Anchor({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {100, 100});
  plain->AddComponent<Image>();
  int plainClicks = 0;
  plain->AddComponent<AnimatedButton>()->onClick().AddListener([&] { ++plainClicks; });
  app.Step();
  app.TapUI(plain);
  app.Advance(0.2);
  EXPECT_EQ(plainClicks, 1);
  EXPECT_TRUE(clicks.empty()) << "a tap reaches only the button under it";
}

}  // namespace
