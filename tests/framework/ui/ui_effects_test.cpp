// Shake, pulse and twist: the steps each effect goes through, where it ends, and that starting an
// effect again replaces the running one.

#include "framework/ui/ui_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/ui.h"

using platform::GameObject;

namespace {

class UIEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    element = GameObject::Create("Button");
    // The shake tests read the position from this rectangle, and the effects component is added
    // after it on the same element.
    rect = element->AddComponent<platform::RectTransform>();
    effects = element->AddComponent<Orvex::UIEffects>();
  }
  // Runs until the condition holds, recording the value at every frame (at most seconds long).
  std::vector<float> Record(const std::function<float()>& value, const std::function<bool()>& done,
                            int maxFrames = 600) {
    std::vector<float> seen;
    // The condition is tested before each step, so an effect that is already over gives an empty
    // series. The limit of 600 frames, 10 s, ends the loop for an effect that never stops.
    for (int frame = 0; frame < maxFrames && !done(); ++frame) {
      app.Step();
      seen.push_back(value());
    }
    return seen;
  }
  // The turning points of a recorded series (where it changes direction; a frame that holds still
  // between two steps does not count), and its last value.
  static std::vector<float> Extremes(const std::vector<float>& values) {
    // For 0, 5, 10, 10, 4 the moves are up, up, none, down. The turn is noticed at the 4 and
    // records the 10 before it, then the last value is added, giving 10, 4. The first value is
    // never reported.
    std::vector<float> turns;
    int direction = 0;
    for (size_t i = 1; i < values.size(); ++i) {
      const float move = values[i] - values[i - 1];
      // Skipping the still frame leaves the direction as it was, so a pause at the top of a swing
      // neither hides the turn nor counts twice.
      if (std::abs(move) < 1e-4f) continue;
      const int now = move > 0 ? 1 : -1;
      if (direction != 0 && now != direction) turns.push_back(values[i - 1]);
      direction = now;
    }
    if (!values.empty()) turns.push_back(values.back());
    return turns;
  }

  platform::HeadlessApp app{1};
  GameObject* element = nullptr;
  platform::RectTransform* rect = nullptr;
  Orvex::UIEffects* effects = nullptr;
};

TEST_F(UIEffectsTest, ShakeSwingsLeftAndRightThenReturns) {
  rect->SetAnchoredPosition({100, 0});
  // Four swings of 10 around x = 100 alternate between 90 and 110, starting on the left, and a
  // last move brings the element back to 100.
  effects->Shake(100, 4, 10, 0.1f);
  const auto seen =
      Record([&] { return rect->anchoredPosition().x; }, [&] { return !effects->IsShaking(); });
  const std::vector<float> expected{90, 110, 90, 110, 100};
  const auto turns = Extremes(seen);
  ASSERT_EQ(turns.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(turns[i], expected[i], 0.01f) << i;
}

TEST_F(UIEffectsTest, PulseGrowsBothAxesAndComesBack) {
  effects->Pulse({1, 1}, 2, 1.2f, 0.4f);
  float largest = 0;
  const auto seen = Record(
      [&] {
        // Record keeps a single series, so the height is tracked on the side while the width is
        // returned.
        largest = std::max(largest, element->transform().localScale.y);
        return element->transform().localScale.x;
      },
      [&] { return !effects->IsPulsing(); });
  // The starting scale of 1 is no turning point, so two pulses give two peaks, the dip between
  // them and the final return.
  const std::vector<float> expected{1.2f, 1, 1.2f, 1};
  const auto turns = Extremes(seen);
  ASSERT_EQ(turns.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(turns[i], expected[i], 0.01f) << i;
  EXPECT_NEAR(largest, 1.2f, 0.01f);
  // Two pulses of 0.4 s each.
  EXPECT_NEAR(static_cast<float>(seen.size()) / 60, 0.8f, 0.1f);
}

TEST_F(UIEffectsTest, TwistSwingsBetweenTheForcesAndSettlesAtZero) {
  struct Case {
    // Counts the swings after the first one, so a twist has amount + 2 entries: the first swing,
    // the extra ones and the return to zero. Each case starts at zero because the one before it
    // ended there.
    int amount;
    std::vector<float> turns;
  };
  const Case cases[] = {
      {0, {-15, 0}},
      {1, {-15, 15, 0}},
      {2, {-15, 15, -15, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    effects->Twist(c.amount, 15, 0.1f);
    const auto turns = Extremes(Record([&] { return element->transform().localRotation; },
                                       [&] { return !effects->IsTwisting(); }));
    ASSERT_EQ(turns.size(), c.turns.size());
    for (size_t i = 0; i < turns.size(); ++i) EXPECT_NEAR(turns[i], c.turns[i], 0.01f) << i;
  }
}

TEST_F(UIEffectsTest, StartingAnEffectAgainReplacesTheRunningOne) {
  rect->SetAnchoredPosition({0, 0});
  effects->Shake(0, 20, 10, 0.1f);
  // Far too short for 20 swings, so the shake is still running when the next effect starts.
  app.Step(12);
  effects->ShakeRight(0, 0.1f, 30);
  const auto turns = Extremes(
      Record([&] { return rect->anchoredPosition().x; }, [&] { return !effects->IsShaking(); }));
  // The element may be off centre when the push begins, which can add one turn at the front, so
  // the checks count from the end.
  ASSERT_GE(turns.size(), 2u);
  EXPECT_NEAR(turns[turns.size() - 2], 30, 0.01f) << "the new push, not the old swings";
  EXPECT_NEAR(turns.back(), 0, 0.01f);
  // Leftover swings of the first shake would add many more turns than this.
  EXPECT_LT(turns.size(), 4u);
  EXPECT_NE(effects->CG(), nullptr);
  EXPECT_EQ(effects->CG(), element->GetComponent<platform::CanvasGroup>());
  EXPECT_EQ(effects->RectT(), rect);
}

}  // namespace
