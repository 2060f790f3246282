// The framework's dialog base: show and hide with their animations, a refused show, a hide while
// showing, and the back key on a canvas shared with the game's popups.

#include "framework/ui/popup.h"

#include <gtest/gtest.h>

#include "framework/ui/ui_animation.h"
#include "map/back_key.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/input.h"
#include "platform/ui.h"

using Orvex::Popup;
using Orvex::UIAnimation;
using platform::GameObject;

namespace {

// Records what a dialog tells its caller on closing. The listener keeps a pointer to this object,
// so a Closed must stay in place and outlive the dialog's close.
struct Closed {
  int calls = 0;
  bool cancelled = false;
  int data = 0;
  Popup::PopupClosed Listener() {
    return [this](bool wasCancelled, const std::any& out) {
      ++calls;
      cancelled = wasCancelled;
      // The pointer form of any_cast gives null instead of throwing when the value is empty or of
      // another type, so a Hide without data leaves 0 here.
      if (const int* value = std::any_cast<int>(&out)) data = *value;
    };
  }
};

class PopupTest : public ::testing::Test {
 protected:
  // A dialog on the canvas: a root that fades, a card that grows.
  Popup* MakeDialog(const char* name) {
    GameObject* root = GameObject::Create(name, canvas);
    root->AddComponent<platform::RectTransform>();
    GameObject* card = GameObject::Create("Card", root);
    card->AddComponent<platform::RectTransform>();
    auto* popup = root->AddComponent<Popup>();
    popup->animContainer = card;
    // At 60 frames a second this is 18 frames. The tests rely on it: 10 steps land inside an
    // animation, 20 or more go past its end.
    popup->animDuration = 0.3f;
    return popup;
  }
  static float Alpha(Popup* popup) {
    // MakeDialog adds no CanvasGroup, so this may be called only after Show, by which time the
    // dialog has one.
    return popup->gameObject()->GetComponent<platform::CanvasGroup>()->alpha;
  }
  static platform::Vec3 CardScale(Popup* popup) {
    return popup->animContainer->transform().localScale;
  }

  // Declared before the canvas because members are built in this order: the app has to be running
  // when the first object is created.
  platform::HeadlessApp app{1};
  GameObject* canvas = GameObject::Create("Canvas");
};

TEST_F(PopupTest, ShowFadesAndGrowsThenHideFadesOutAndRemovesIt) {
  Popup* popup = MakeDialog("Dialog");
  EXPECT_EQ(popup->state, Popup::State::Hidden);
  EXPECT_FALSE(popup->gameObject()->activeSelf()) << "hidden until shown";
  Closed closed;
  ASSERT_TRUE(popup->Show(7, closed.Listener()));
  EXPECT_EQ(popup->state, Popup::State::Showing);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Alpha(popup), 0) << "the start values apply at once";
  EXPECT_FLOAT_EQ(CardScale(popup).x, 0);
  app.Step(10);
  // Ten frames are about 0.17 s of the 0.3 s, so both values have left their start.
  EXPECT_GT(Alpha(popup), 0);
  EXPECT_GT(CardScale(popup).y, 0);
  app.Step(10);
  EXPECT_EQ(popup->state, Popup::State::Shown);
  EXPECT_FLOAT_EQ(Alpha(popup), 1);
  EXPECT_FLOAT_EQ(CardScale(popup).x, 1);
  EXPECT_FLOAT_EQ(CardScale(popup).y, 1);

  popup->Hide(false, 42);
  EXPECT_EQ(popup->state, Popup::State::Hidding);
  // The callback runs inside Hide, before the fade-out has taken a single frame, and the 42
  // travels through std::any.
  EXPECT_EQ(closed.calls, 1);
  EXPECT_FALSE(closed.cancelled);
  EXPECT_EQ(closed.data, 42);
  popup->Hide(true);
  EXPECT_EQ(closed.calls, 1) << "a second hide does nothing";
  // The dialog is destroyed when the fade ends, which leaves plain pointers to it dangling. The
  // Ref turns false instead and can still be tested.
  platform::Ref<GameObject> root = popup->gameObject();
  app.Step(10);
  ASSERT_TRUE(root);
  EXPECT_LT(root->GetComponent<platform::CanvasGroup>()->alpha, 1);
  app.Step(12);
  EXPECT_FALSE(root) << "removed once faded out";
}

TEST_F(PopupTest, ARefusedShowChangesNothingAndKeepsTheCallback) {
  Popup* popup = MakeDialog("Dialog");
  Closed first, second;
  ASSERT_TRUE(popup->Show({}, first.Listener()));
  app.Step(30);
  ASSERT_EQ(popup->state, Popup::State::Shown);
  EXPECT_FALSE(popup->Show({}, second.Listener()));
  EXPECT_EQ(popup->state, Popup::State::Shown);
  // Finished animations remove themselves, so one found here could only come from the refused
  // Show.
  EXPECT_EQ(UIAnimation::GetAnimation(popup->gameObject(), UIAnimation::Type::Alpha), nullptr)
      << "no animation was started";
  popup->Hide(true);
  EXPECT_EQ(first.calls, 1) << "the caller of the accepted show hears the close";
  EXPECT_TRUE(first.cancelled);
  EXPECT_EQ(second.calls, 0);
}

TEST_F(PopupTest, HideWhileShowingCancelsTheGrowAndFadesFromTheCurrentOpacity) {
  Popup* popup = MakeDialog("Dialog");
  popup->Show();
  // Nine frames are half of the 0.3 s, so the fade and the grow are both caught midway.
  app.Step(9);
  const float reached = Alpha(popup);
  const float grown = CardScale(popup).x;
  ASSERT_GT(reached, 0.3f);
  ASSERT_LT(reached, 1);
  popup->Hide(true);
  EXPECT_FLOAT_EQ(Alpha(popup), reached) << "no jump back to full opacity";
  GameObject* card = popup->animContainer.get();
  // The grow is two separate animations, one for each axis, and Hide has to cancel both or the
  // card would go on growing while it fades.
  EXPECT_EQ(UIAnimation::GetAnimation(card, UIAnimation::Type::ScaleX), nullptr);
  EXPECT_EQ(UIAnimation::GetAnimation(card, UIAnimation::Type::ScaleY), nullptr);
  app.Step(5);
  EXPECT_LT(Alpha(popup), reached);
  EXPECT_FLOAT_EQ(CardScale(popup).x, grown) << "the grow stopped where it was";
  EXPECT_EQ(popup->state, Popup::State::Hidding) << "never reported shown";
  app.Step(20);
  // Looked up by path, because the popup pointer no longer refers to a live object once the dialog
  // is removed.
  EXPECT_EQ(GameObject::Find("Canvas/Dialog"), nullptr);
}

TEST_F(PopupTest, TheBackKeyClosesTheTopmostDialogThatAllowsIt) {
  Popup* lower = MakeDialog("Lower");
  // Created after the other dialog under the same canvas, so it lies on top and is the first one
  // the back key meets.
  Popup* banner = MakeDialog("Banner");
  banner->canAndroidBackClose = false;
  Closed lowerClosed, bannerClosed;
  lower->Show({}, lowerClosed.Listener());
  banner->Show({}, bannerClosed.Listener());
  app.Step(30);
  EXPECT_EQ(back_key::CloseTopmostPopup(), lower->gameObject()) << "the banner is passed over";
  EXPECT_EQ(lowerClosed.calls, 1);
  EXPECT_TRUE(lowerClosed.cancelled) << "the back key closes as cancelled";
  EXPECT_EQ(bannerClosed.calls, 0);
  EXPECT_EQ(banner->state, Popup::State::Shown);
  // No frame has passed, so the lower dialog still exists but is hiding, and the banner refuses
  // the key. That leaves nothing to close.
  EXPECT_EQ(back_key::CloseTopmostPopup(), nullptr) << "a dialog already hiding keeps no key";
  EXPECT_EQ(lowerClosed.calls, 1);

  // The start-up screen has no handler of its own: its canvas closes the dialog.
  Popup* terms = MakeDialog("Terms");
  Closed termsClosed;
  terms->Show({}, termsClosed.Listener());
  canvas->AddComponent<Orvex::PopupBackKey>();
  // Gives the new component a frame to come alive before the key arrives; the press is then
  // handled in the step after it.
  app.Step();
  app.PressKey(platform::KeyCode::Escape);
  app.Step();
  EXPECT_EQ(termsClosed.calls, 1);
  EXPECT_EQ(terms->state, Popup::State::Hidding);
}

}  // namespace
