/*
 * Drives popups through their whole life on a headless app: a template is registered, the opener
 * instantiates it under the canvas with a dimming background, and closing removes both after a
 * delay. The fixture's setup builds the canvas and one shared opener, and a test picks another
 * popup by changing the opener's template name before opening. Time moves only through the app's
 * steps and advances, so the checks between them pin down the fade, scale and removal times.
 */
#include "map/popup.h"

#include <gtest/gtest.h>

#include "map/popup_opener.h"
#include "map/ui_animator.h"
#include "platform/headless/headless_app.h"
#include "platform/resources.h"
#include "platform/ui.h"

using namespace platform;

namespace {

class Popups : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::RegisterTemplate("TestPopup", [](GameObject& root) {
      root.AddComponent<RectTransform>()->sizeDelta = {400, 300};
      root.AddComponent<Image>();
      root.AddComponent<Popup>();
    });
    Resources::RegisterTemplate("StillPopup", [](GameObject& root) {
      root.AddComponent<RectTransform>()->sizeDelta = {400, 300};
      // Set inside the template, so the flag is already in place when the opener returns the
      // popup; its scale is then checked at once, with no frame in between.
      root.AddComponent<Popup>()->animated = false;
    });
    GameObject::Create("Canvas")->AddComponent<Canvas>();
    // A sibling that exists before any popup. Without it, a background placed first under the
    // canvas would look the same as one placed just before the popup.
    GameObject::Create("Earlier", GameObject::Find("Canvas"))->AddComponent<RectTransform>();
    opener = GameObject::Create("Opener")->AddComponent<PopupOpener>();
    opener->popupTemplate = "TestPopup";
    app.Step();
  }

  static float BackgroundAlpha(GameObject* background) {
    return background->GetComponent<CanvasGroup>()->alpha;
  }

  // Built with the fixture, so the app exists before SetUp creates objects in it.
  HeadlessApp app{8};
  PopupOpener* opener = nullptr;
};

TEST_F(Popups, OpensUnderTheCanvasBehindItsDimmingBackground) {
  GameObject* popup = opener->OpenPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->name(), "TestPopup(Clone)");
  GameObject* canvas = GameObject::Find("Canvas");
  EXPECT_EQ(popup->parent(), canvas);
  GameObject* background = popup->GetComponent<Popup>()->m_background.get();
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->name(), "PopupBackground");
  EXPECT_EQ(background->transform().GetSiblingIndex() + 1, popup->transform().GetSiblingIndex())
      << "directly behind the popup";
  EXPECT_GT(background->transform().GetSiblingIndex(),
            GameObject::Find("Canvas/Earlier")->transform().GetSiblingIndex());
  EXPECT_EQ(background->GetComponent<RectTransform>()->rectSize(),
            canvas->GetComponent<Canvas>()->size());
  // Checked before any time passes. At 0.2 s the fade is about half done, and by 0.45 s both fade
  // and growth must have finished.
  EXPECT_FLOAT_EQ(BackgroundAlpha(background), 0);
  EXPECT_EQ(popup->transform().localScale, Vec3::Zero()) << "the opening grows it";
  app.Advance(0.2);
  EXPECT_NEAR(BackgroundAlpha(background), 0.5f, 0.05f);
  app.Advance(0.25);
  EXPECT_FLOAT_EQ(BackgroundAlpha(background), 1);
  EXPECT_EQ(popup->transform().localScale, Vec3::One());
}

TEST_F(Popups, OpeningTwiceMakesTwoCopiesNamedAlike) {
  opener->OpenPopup();
  opener->OpenPopup();
  EXPECT_EQ(GameObject::FindAll("TestPopup(Clone)").size(), 2u);
  EXPECT_EQ(GameObject::FindAll("PopupBackground").size(), 2u);
}

TEST_F(Popups, CloseFadesTheBackgroundAndRemovesBothHalfASecondLater) {
  GameObject* popup = opener->OpenPopup();
  app.Advance(0.5);
  // These references turn false once their objects are destroyed, which a raw pointer can't show.
  // The background's is taken before closing, while the popup that holds it still exists.
  Ref<GameObject> popupRef = popup;
  Ref<GameObject> background = popup->GetComponent<Popup>()->m_background;
  popup->GetComponent<Popup>()->Close();
  app.Advance(0.1);
  EXPECT_NEAR(BackgroundAlpha(background.get()), 0.5f, 0.1f);
  app.Advance(0.12);
  EXPECT_FLOAT_EQ(BackgroundAlpha(background.get()), 0);
  app.Advance(0.1);
  EXPECT_LT(popup->transform().localScale.x, 0.05f) << "the closing animation shrank it";
  // The advances add up from the close: 0.1 + 0.12 + 0.1 + 0.15 = 0.47 s, still present; 0.06 more
  // makes 0.53 s, gone.
  app.Advance(0.15);
  EXPECT_TRUE(popupRef) << "still there before 0.5 s";
  app.Advance(0.06);
  EXPECT_FALSE(popupRef);
  EXPECT_FALSE(background);
}

TEST_F(Popups, PopupWithoutAnimationClosesOnTheSameTimes) {
  opener->popupTemplate = "StillPopup";
  GameObject* popup = opener->OpenPopup();
  EXPECT_EQ(popup->transform().localScale, Vec3::One());
  app.Advance(0.5);
  Ref<GameObject> popupRef = popup;
  popup->GetComponent<Popup>()->Close();
  // With no shrinking to watch, the full scale at 0.3 s and the removal by 0.55 s show that the
  // delay doesn't depend on the animation.
  app.Advance(0.3);
  EXPECT_TRUE(popupRef);
  EXPECT_EQ(popup->transform().localScale, Vec3::One());
  app.Advance(0.25);
  EXPECT_FALSE(popupRef);
}

TEST_F(Popups, PopupWithAnAnimatorPlaysItsCloseState) {
  Resources::RegisterTemplate("AnimatedPopup", [](GameObject& root) {
    root.AddComponent<RectTransform>()->sizeDelta = {400, 300};
    UiAnimator::AddPopupAnimator(root);
    root.AddComponent<Popup>();
  });
  opener->popupTemplate = "AnimatedPopup";
  GameObject* popup = opener->OpenPopup();
  auto* animator = popup->GetComponent<UiAnimator>();
  EXPECT_EQ(animator->currentState(), "Open");
  app.Advance(0.5);
  EXPECT_EQ(popup->transform().localScale, Vec3::One());
  popup->GetComponent<Popup>()->Close();
  // The state changes within the Close call itself, before a frame runs.
  EXPECT_EQ(animator->currentState(), "Close");
  Ref<GameObject> popupRef = popup;
  app.Advance(0.3);
  EXPECT_LT(popup->transform().localScale.x, 0.05f);
  app.Advance(0.25);
  EXPECT_FALSE(popupRef);
}

TEST_F(Popups, UnknownTemplateOpensNothing) {
  opener->popupTemplate = "NoSuchPopup";
  EXPECT_EQ(opener->OpenPopup(), nullptr);
  // A failed open must not leave a dimming background behind, since no popup would exist to close
  // it.
  EXPECT_EQ(GameObject::Find("PopupBackground"), nullptr);
}

}  // namespace
