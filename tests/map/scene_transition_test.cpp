/*
 * Drives scene fades through a headless app and measures them from outside. The fixture registers
 * two scenes that differ by a marker object, so a test can tell which one is loaded. Tests start a
 * fade, move the app's clock on, and find the overlay by its object path, reading its alpha as the
 * fade's progress.
 */
#include "map/scene_transition.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/headless/headless_app.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scene_manager.h"
#include "platform/ui.h"

using namespace platform;

namespace {

class SceneFade : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::Register("FadeFrom", [] { GameObject::Create("FromMarker"); });
    SceneManager::Register("FadeTo", [] { GameObject::Create("ToMarker"); });
    app.LoadScene("FadeFrom");
  }

  // Gives -1 when no overlay exists, a value outside the 0 to 1 range of a real alpha, so a
  // missing overlay cannot pass as a transparent one.
  static float OverlayAlpha() {
    GameObject* overlay = GameObject::Find("TransitionCanvas/Background Layer");
    if (!overlay) return -1;
    return overlay->GetComponent<Image>()->color.a;
  }

  HeadlessApp app{3};
};

TEST_F(SceneFade, OneSecondFadeIsOpaqueAtHalfTimeThenLoadsAndClears) {
  const double started = Time::time();
  Transition::LoadLevel("FadeTo", 1.0f, Color::FromHex("#201030"));
  ASSERT_NE(GameObject::Find("TransitionCanvas"), nullptr);
  ASSERT_NE(GameObject::Find("TransitionCanvas/Transition"), nullptr);
  EXPECT_LT(OverlayAlpha(), 0.1f);

  double opaqueAt = -1, loadedAt = -1, clearedAt = -1;
  float alphaAtQuarter = -1, alphaAtThreeQuarters = -1;
  while (Time::time() - started < 1.5) {
    app.Step();
    const double t = Time::time() - started;
    // Frames last 1/60 second, so 0.25 falls on frame 15 and 0.75 on frame 45. The tolerance
    // absorbs rounding in the summed times; if no frame matches, the sample stays -1 and the
    // checks after the loop fail.
    if (std::abs(t - 0.25) < 1e-6) alphaAtQuarter = OverlayAlpha();
    if (std::abs(t - 0.75) < 1e-6) alphaAtThreeQuarters = OverlayAlpha();
    if (opaqueAt < 0 && OverlayAlpha() >= 1.0f) opaqueAt = t;
    if (loadedAt < 0 && SceneManager::ActiveScene() == "FadeTo") {
      loadedAt = t;
      EXPECT_FLOAT_EQ(OverlayAlpha(), 1.0f) << "the scene loads under the full cover";
      EXPECT_EQ(GameObject::Find("FromMarker"), nullptr);
      EXPECT_NE(GameObject::Find("ToMarker"), nullptr);
      EXPECT_NE(GameObject::Find("TransitionCanvas"), nullptr) << "the fade survives the load";
    }
    if (clearedAt < 0 && !GameObject::Find("TransitionCanvas")) clearedAt = t;
  }
  const double frame = 1.0 / 60;
  EXPECT_NEAR(alphaAtQuarter, 0.5f, 0.05f);
  EXPECT_NEAR(alphaAtThreeQuarters, 0.5f, 0.05f);
  EXPECT_NEAR(opaqueAt, 0.5, frame + 1e-6);
  EXPECT_NEAR(loadedAt, 0.5, frame + 1e-6);
  // Equality is allowed because opacity and load may be seen after the same step.
  EXPECT_GE(loadedAt, opaqueAt);
  EXPECT_NEAR(clearedAt, 1.0, 2 * frame + 1e-6);
  EXPECT_FALSE(Transition::IsRunning());
}

TEST_F(SceneFade, FadeCoversTheScreenWithTheColourAboveEveryCanvas) {
  const Color colour = Color::FromHex("#ff8800");
  SceneTransition* settings = GameObject::Create("Fader")->AddComponent<SceneTransition>();
  settings->scene = "FadeTo";
  settings->duration = 0.4f;
  settings->color = colour;
  settings->PerformTransition();
  GameObject* overlay = GameObject::Find("TransitionCanvas/Background Layer");
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->transform().GetSiblingIndex(), 0) << "the colour lies under the picture";
  auto* image = overlay->GetComponent<Image>();
  // The fade has just begun, so the alpha is set to 1 on both sides and the comparison covers the
  // colour channels.
  EXPECT_EQ(image->color.WithAlpha(1), colour.WithAlpha(1));
  auto* rect = overlay->GetComponent<RectTransform>();
  EXPECT_EQ(rect->rectSize(), GameObject::Find("TransitionCanvas")->GetComponent<Canvas>()->size());
  EXPECT_GT(GameObject::Find("TransitionCanvas")->GetComponent<Canvas>()->sortingOrder, 100);
}

TEST_F(SceneFade, LoadingPictureFadesWithTheColour) {
  Resources::RegisterTemplate(Transition::kLoadingImage, [](GameObject& root) {
    root.AddComponent<RectTransform>()->sizeDelta = {420, 420};
    root.AddComponent<Image>()->sprite = Transition::kLoadingImage;
  });
  Transition::LoadLevel("FadeTo", 1.0f, Color::Black());
  GameObject* loading = GameObject::Find("TransitionCanvas/Loading Image(Clone)");
  ASSERT_NE(loading, nullptr);
  app.Advance(0.25);
  EXPECT_NEAR(loading->GetComponent<Image>()->color.a, OverlayAlpha(), 1e-5f);
  // This brings the fade to 0.75 seconds, past the load at half time, so the picture must have
  // survived the scene change and be fading out.
  app.Advance(0.5);
  EXPECT_NEAR(loading->GetComponent<Image>()->color.a, OverlayAlpha(), 1e-5f);
}

TEST_F(SceneFade, SecondRequestDuringAFadeIsRefused) {
  int loads = 0;
  SceneManager::Register("Counted", [&loads] { ++loads; });
  Transition::LoadLevel("Counted", 0.5f, Color::Black());
  // Empties the log so that the message below can come from the second request.
  Log::Clear();
  Transition::LoadLevel("Counted", 0.5f, Color::Black());
  EXPECT_TRUE(Log::Contains("already running"));
  EXPECT_EQ(GameObject::FindAll("TransitionCanvas").size(), 1u);
  // Two fades of 0.5 seconds in a row would load at about 0.25 and 0.75, so a queued second
  // request would show as two loads.
  app.Advance(1.0);
  EXPECT_EQ(loads, 1);
  EXPECT_FALSE(Transition::IsRunning());
}

TEST_F(SceneFade, UnknownSceneFadesBackOntoTheCurrentOne) {
  Transition::LoadLevel("NoSuchScene", 0.4f, Color::Black());
  app.Advance(0.6);
  EXPECT_EQ(SceneManager::ActiveScene(), "FadeFrom");
  EXPECT_NE(GameObject::Find("FromMarker"), nullptr);
  EXPECT_FALSE(Transition::IsRunning());
  EXPECT_TRUE(Log::Contains("NoSuchScene"));
}

}  // namespace
